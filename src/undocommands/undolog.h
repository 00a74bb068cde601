#pragma once

#include "panoramaproject/vsrpanoramaproject.h"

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

} // namespace UndoCommandTools
