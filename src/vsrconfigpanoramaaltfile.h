#pragma once

#include "zqconfignode.h"

// One alternative file of a video or of a pinned media item.
class VsrConfigPanoramaAltFile : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
public:
    explicit VsrConfigPanoramaAltFile(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    QString filename() { return readValueString("filename", QString()); }
    void setFilename(const QString& value) { writeValueString("filename", value); }
};
