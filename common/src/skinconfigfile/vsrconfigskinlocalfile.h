#pragma once

#include "zqconfignode.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// A file carried in the skin archive ("localfile").
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinLocalFile : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName)
    Q_PROPERTY(QString binFileName READ binFileName WRITE setBinFileName)
public:
    explicit VsrConfigSkinLocalFile(QDomNode node);
    ~VsrConfigSkinLocalFile() override;

    QString fileName();
    void setFileName(const QString& value);
    QString binFileName();
    void setBinFileName(const QString& value);
};
