#pragma once

#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A modifier of an element ("modifier").
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinElementModifier : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(float offset READ offset WRITE setOffset)
    Q_PROPERTY(float factor READ factor WRITE setFactor)
public:
    explicit VsrConfigSkinElementModifier(QDomNode node);
    ~VsrConfigSkinElementModifier() override;

    float offset();
    void setOffset(double value);
    float factor();
    void setFactor(double value);
};
