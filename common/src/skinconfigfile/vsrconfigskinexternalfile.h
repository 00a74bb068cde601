#pragma once

#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A file the skin refers to by URL ("externalfile").
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinExternalFile : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl)
public:
    explicit VsrConfigSkinExternalFile(QDomNode node);
    ~VsrConfigSkinExternalFile() override;

    QString url();
    void setUrl(const QString& value);
};
