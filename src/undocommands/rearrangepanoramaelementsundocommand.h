#pragma once

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

class VsrPanoramaProject;
class ZqPanoramaElement;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
using ZqPanoramaElementSPtr = QSharedPointer<ZqPanoramaElement>;

// Moves one element to another position in its node's element list. Works on
// positions: undo moves whatever stands at the new index back.
class RearrangePanoramaElementsUndoCommand : public QUndoCommand
{
public:
    RearrangePanoramaElementsUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                         ZqPanoramaElementSPtr element, int newIndex, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void move(int from, int to, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    ZqPanoramaElementSPtr element;
    int newIndex = -1;
    int oldIndex = -1;
};
