#pragma once

#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// One use of an exposed colour ("subcolor").
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinExternalizedSubColor : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QStringList skinElements READ skinElements WRITE setSkinElements)
public:
    explicit VsrConfigSkinExternalizedSubColor(QDomNode node);
    ~VsrConfigSkinExternalizedSubColor() override;

    QColor color();
    void setColor(const QColor& value);
    QStringList skinElements();
    void setSkinElements(const QStringList& value);
};
