#pragma once

#include <QDateTime>

#include "config/keywords/vsrinputmaps.h"

#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

#include <memory>

class VsrPanoramaProject;
class ZqPanoInput;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;

// Adds a node made from an image, a video panorama or a 3D model (or an empty
// node), or gives an existing node a new input.
class AddNodeUndoCommand : public QUndoCommand
{
public:
    AddNodeUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, QString fileName,
                       QString videoFileName, Projection projection, QString modelFileName, bool replace,
                       QUndoCommand* parent = nullptr);
    ~AddNodeUndoCommand() override;
    void undo() override;
    void redo() override;

    // The URL-safe name under which a video panorama file is published: its
    // own name, or with "-1", "-2"... added when another file has it already.
    static QString getUniqueVideoFilename(VsrPanoramaProject* project, QString fileName);

private:
    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    QString fileName;
    QString videoFileName;
    QString videoSafeName;
    QString modelFileName;
    Projection projection;
    bool undone = false;
    QDateTime firstImageTimestamp; // the node's stamp at the first redo, given back by later ones
    // Replacing the input of an existing node: undo gives the node its
    // former input back instead of removing it.
    bool replacing = false;
    std::unique_ptr<ZqPanoInput> formerInput;
};

// Adds a copy of a node of another project at the end of the tour.
class AddCloneNodeUndoCommand : public QUndoCommand
{
public:
    AddCloneNodeUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr source, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    QWeakPointer<VsrPanoramaProject> project;
    ZqPanoramaNodeSPtr source;
    QString cloneId;
};
