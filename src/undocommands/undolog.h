#pragma once

#include "panoramaproject/vsrpanoramaproject.h"

#include <QDateTime>
#include <QDebug>
#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>

class ZqPanoramaNode;

// The debug line that project commands write at construction, undo and redo,
// so that a support log shows the edits a user made. Callers append their
// labelled fields to the returned stream.
inline QDebug undoLog(const char* signature)
{
    QDebug line = qDebug();
    line << "UndoLog: " << signature;
    return line;
}

namespace UndoCommandTools {

// The node with `id` in a live project, else null.
QSharedPointer<ZqPanoramaNode> findNode(const QSharedPointer<VsrPanoramaProject>& project, const QString& id);

// Whether edits are to be forwarded to the project's hosted copy.
bool forwardToCloud(const QSharedPointer<VsrPanoramaProject>& project);

// A time stamp taken at a command's first redo and given back by every later one,
// so that a redo leaves the project exactly as the first did.
inline const QDateTime& stampOfFirstRedo(QDateTime& stamp)
{
    if (!stamp.isValid())
        stamp = QDateTime::currentDateTimeUtc();
    return stamp;
}

} // namespace UndoCommandTools
