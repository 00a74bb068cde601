#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>

#include "panoramanode/zqpanoramanode.h"

// A record's reference to one project file: the name as given, the form the
// output uses, and the node the file belongs to.
class ZqDMFile
{
public:
    explicit ZqDMFile(QPointer<ZqPanoramaNode> node = QPointer<ZqPanoramaNode>(), const QString& rawName = QString(),
                      const QString& safeName = QString());

    QJsonObject toJson() const;
    // A member that is absent or no string keeps its name; the node is never read.
    void fromJson(const QJsonObject& json);

    QString rawName;
    QString safeName;
    QPointer<ZqPanoramaNode> node;
};
