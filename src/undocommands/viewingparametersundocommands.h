#pragma once

#include "undoproperties.h"

#include <QDateTime>
#include <QSharedPointer>
#include <QString>
#include <QUndoCommand>
#include <QWeakPointer>

#include <memory>

class VsrPanoramaProject;
class ZqPanoramaNode;
class ZqViewingParameters;

using VsrPanoramaProjectSPtr = QSharedPointer<VsrPanoramaProject>;
using ZqPanoramaNodeSPtr = QSharedPointer<ZqPanoramaNode>;
using ZqViewingParametersSPtr = QSharedPointer<ZqViewingParameters>;

// Writes a new set of viewing parameters into one node. The record handed in
// is kept (not copied) and may be changed by the pan wrap and by merging.
class ModifyViewingParametersUndoCommand : public QUndoCommand
{
public:
    ModifyViewingParametersUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                       ZqViewingParametersSPtr values, ViewingParametersProperty property,
                                       QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    void copyProperties(ZqViewingParametersSPtr values, bool stamped);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    ZqViewingParametersSPtr newValues;
    ZqViewingParametersSPtr oldValues;
    ViewingParametersProperty property;
    QDateTime stamp;
};

// Copies one viewing quantity from a set of values into one target node.
class CopyViewingParameterToTourNodesUndoCommand : public QUndoCommand
{
public:
    CopyViewingParameterToTourNodesUndoCommand(VsrPanoramaProjectSPtr project, ZqPanoramaNodeSPtr node,
                                               ZqViewingParameters* values, ViewingParametersProperty property,
                                               QUndoCommand* parent = nullptr);
    ~CopyViewingParameterToTourNodesUndoCommand() override;
    void undo() override;
    void redo() override;

    static void copyPropery(ViewingParametersProperty property, ZqViewingParameters* destination,
                            ZqViewingParameters* source);

private:
    void apply(ZqViewingParameters* source, bool stamped, const char* signature);

    QWeakPointer<VsrPanoramaProject> project;
    QString nodeId;
    std::unique_ptr<ZqViewingParameters> sourceValues;
    std::unique_ptr<ZqViewingParameters> savedValues;
    ViewingParametersProperty property;
    QDateTime stamp;
};
