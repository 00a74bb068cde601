#pragma once

#include "zqconfignode.h"

#include <QList>

// One alternative file of a video or of a pinned media item.
class VsrConfigPanoramaAltFile : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
public:
    explicit VsrConfigPanoramaAltFile(QDomNode node = QDomNode()) : ZqConfigNode(node) {}

    // The file name at the index, empty for an index outside the list.
    static QString filenameAt(const QList<VsrConfigPanoramaAltFile*>& list, int index)
    {
        return index >= 0 && index < list.size() ? list.at(index)->filename() : QString();
    }

    QString filename() { return readValueString("filename", QString()); }
    void setFilename(const QString& value) { writeValueString("filename", value); }
};
