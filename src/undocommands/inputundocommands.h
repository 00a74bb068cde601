#pragma once

#include "datamodel/zqpanoinput.h"

#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

#include <memory>

class VsrPanoramaProject;
class ZqPanoramaNode;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
using PanoInputPropertySet = QSet<PanoInputProperty>;

// Applies a set of changed input properties to one node. Takes ownership of
// the input record handed in.
class ModifyInputUndoCommand : public QUndoCommand
{
public:
    ModifyInputUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node, ZqPanoInput* input,
                           PanoInputPropertySet properties, QUndoCommand* parent = nullptr);
    ~ModifyInputUndoCommand() override;
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(ZqPanoInput* source, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    std::unique_ptr<ZqPanoInput> newInput;
    std::unique_ptr<ZqPanoInput> savedInput;
    PanoInputPropertySet properties;
};

// Copies one input property from an input record into one target node.
class CopyInputParameterToTourNodesUndoCommand : public QUndoCommand
{
public:
    CopyInputParameterToTourNodesUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                             ZqPanoInput* input, PanoInputProperty property,
                                             QUndoCommand* parent = nullptr);
    ~CopyInputParameterToTourNodesUndoCommand() override;
    void undo() override;
    void redo() override;

private:
    void apply(ZqPanoInput* source, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    std::unique_ptr<ZqPanoInput> sourceInput;
    std::unique_ptr<ZqPanoInput> savedInput;
    PanoInputProperty property;
};
