#include "zqpanoprojectcontroller.h"

#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "undocommands/connectionundocommands.h"
#include "undocommands/inputundocommands.h"
#include "undocommands/nodeorderundocommands.h"
#include "undocommands/outputundocommands.h"
#include "undocommands/panoramaelementundocommands.h"
#include "undocommands/rearrangepanoramaelementsundocommand.h"
#include "undocommands/removenodeundocommand.h"
#include "undocommands/viewingparametersundocommands.h"
#include "undocommandsanim/additionaltrackundocommands.h"
#include "undocommandsanim/keyframeundocommands.h"
#include "zqapplication/zqconsolemessage.h"
#include "zqautolinking/zqautomaticlinking.h"
#include "zqsettings.h"

#include <QMessageBox>
#include <QWidget>

#include <algorithm>

namespace {

// An undo step that only names itself in the history (after an import or an
// upload) and marks the project modified.
class UndoDummyCommand : public QUndoCommand
{
public:
    explicit UndoDummyCommand(const QString& text) { setText(text); }
    void undo() override {}
    void redo() override {}
};

} // namespace

ZqPanoProjectController::ZqPanoProjectController(QObject* parent)
    : QObject(parent), project_(QSharedPointer<VsrPanoramaProject>::create()), undoStack_(new QUndoStack(this))
{
    connect(project_.data(), &VsrPanoramaProject::showErrorMessage, this,
            &ZqPanoProjectController::slotEmitShowErrorMessage);
    dialogParent = qobject_cast<QWidget*>(parent);
    ffmpegExecutable = ZqSettings().value(QStringLiteral("ffmpeg/executable")).toString();
    ffmpegProcess = new QProcess(this);
    ffmpegProcess->setProcessChannelMode(QProcess::MergedChannels);
    connect(ffmpegProcess, &QProcess::errorOccurred, this, &ZqPanoProjectController::ffmpegError);
    connect(ffmpegProcess, &QProcess::finished, this, &ZqPanoProjectController::ffmpegFinished);
}

ZqPanoProjectController::~ZqPanoProjectController()
{
    // The stack's commands hold the project weakly: free them first.
    delete undoStack_.data();
    project_.reset();
}

void ZqPanoProjectController::push(QUndoCommand* command, const QString& text)
{
    if (!text.isNull())
        command->setText(text);
    undoStack_->push(command);
}

void ZqPanoProjectController::warn(const QString& title, const QString& text, bool critical)
{
    if (!zqHasWidgetApplication()) {
        zqConsoleMessage(title, text);
        return;
    }
    QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Warning, title, text, QMessageBox::Ok,
                    dialogParent);
    box.exec();
}

bool ZqPanoProjectController::askYesNo(const QString& title, const QString& text, bool defaultYes)
{
    if (!zqHasWidgetApplication()) {
        zqConsoleMessage(title, text + (defaultYes ? tr(" Yes") : tr(" No")));
        return defaultYes;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, dialogParent);
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void ZqPanoProjectController::slotEmitShowErrorMessage(QString msg, bool critical)
{
    emit signalShowErrorMessage(msg, critical);
}

void ZqPanoProjectController::slotBeginUndoMacro(QString text)
{
    undoStack_->beginMacro(text);
}

void ZqPanoProjectController::slotEndUndoMacro()
{
    undoStack_->endMacro();
}

void ZqPanoProjectController::slotAddUndoDummy(QString text)
{
    undoStack_->push(new UndoDummyCommand(text));
}

void ZqPanoProjectController::slotProjectChanged()
{
    clearUndoStack();
}

void ZqPanoProjectController::slotIgnoreConnectionUpdates(bool ignore)
{
    undoStack_->push(new ConnectionUpdatesCommand(project_, ignore));
}

void ZqPanoProjectController::clearUndoStack()
{
    undoStack_->clear();
}

void ZqPanoProjectController::cleanUndoStack()
{
    undoStack_->setClean();
}

bool ZqPanoProjectController::isNew() const
{
    return undoStack_->isClean() && project_->isEmpty() && project_->projectFilename().isEmpty();
}

bool ZqPanoProjectController::isClean() const
{
    return undoStack_->isClean() && project_->previewChangeCount.load() == project_->savedPreviewChangeCount.load();
}

void ZqPanoProjectController::ffmpegFinished(int, QProcess::ExitStatus status)
{
    if (!ffmpegDialog)
        return;
    if (status == QProcess::NormalExit)
        ffmpegDialog->accept();
    else
        ffmpegDialog->reject();
}

void ZqPanoProjectController::ffmpegError(QProcess::ProcessError)
{
    if (ffmpegDialog)
        ffmpegDialog->reject();
}

// Elements, viewing parameters, inputs, start node, outputs

void ZqPanoProjectController::slotCreatePanoramaElement(ZqPanoramaNodeSPtr node, QString text,
                                                        ZqPanoramaElementSPtr panoEl, bool openProperties)
{
    // Placing the first camera point locks the node's 3D model in the same step.
    bool macro = false;
    if (panoEl && panoEl->type() == ZqPanoramaElement::ElementTypeCameraPoint
        && node->panoramaElementsType<ZqPanoramaElementFeature>().isEmpty()) {
        macro = true;
        slotBeginUndoMacro(text);
        auto* input = new ZqPanoInput(*node->input());
        input->modelLocked = true;
        undoStack_->push(new ModifyInputUndoCommand(project_, node, input, {PanoInputModelLocked}));
    }
    push(new CreatePanoramaElementUndoCommand(project_, node, panoEl), text);
    if (macro)
        slotEndUndoMacro();
    if (openProperties)
        emit signalOpenProperties();
}

void ZqPanoProjectController::slotModifyPanoramaElement(ZqPanoramaNodeSPtr node, QString text,
                                                        ZqPanoramaElementSPtr panoElOld,
                                                        ZqPanoramaElementSPtr panoElNew,
                                                        PanoramaElementProperty panoElProp)
{
    const auto oldHs = panoElOld.dynamicCast<ZqPanoramaElementPointHotspot>();
    const bool macro = panoElProp == PanoramaElementProperty(32) && oldHs;
    if (macro)
        slotBeginUndoMacro(text);
    push(new ModifyPanoramaElementUndoCommand(project_, node, panoElOld, panoElNew, panoElProp), text);
    const auto newHs = panoElNew.dynamicCast<ZqPanoramaElementPointHotspot>();
    if (macro && newHs) {
        // The hotspot's animation tracks are keyed by its id: they follow it.
        for (const auto& clip : node->panoramaElementsType<ZqPanoramaElementClip>()) {
            const QStringList keys = clip->additionalTrackTitles.keys();
            for (const QString& key : keys) {
                if (clip->additionalTrackTypes.value(key) != SkinVariableHotspot)
                    continue;
                QStringList parts = key.split(QLatin1Char('|'));
                if (parts.size() < 2 || parts.first() != oldHs->id)
                    continue;
                parts.first() = newHs->id;
                const QString newKey = parts.join(QLatin1Char('|'));
                undoStack_->push(new EditAdditionalTrackUndoCommand(project_, node->id(), clip->title, key,
                                                                    clip->additionalTrackTitles.value(key), newKey));
                const auto keyframes = clip->keyframes;
                for (const ZqKeyframeSPtr& keyframe : keyframes) {
                    if (keyframe->additionalTrackId != key)
                        continue;
                    ZqKeyframe copy = *keyframe;
                    copy.additionalTrackId = newKey;
                    copy.variableName = newKey;
                    undoStack_->push(
                        new ModifyKeyframeUndoCommand(project_, node->id(), clip->title, keyframe.data(), &copy, true));
                }
            }
        }
    }
    if (macro)
        slotEndUndoMacro();
}

void ZqPanoProjectController::slotDeletePanoramaElement(ZqPanoramaNodeSPtr node, QString text,
                                                        ZqPanoramaElementSPtr panoEl)
{
    const auto camera = panoEl.dynamicCast<ZqPanoramaElementFeature>();
    if (camera) {
        slotBeginUndoMacro(tr("Delete Camera Point"));
        for (const auto& other : node->panoramaElementsType<ZqPanoramaElementFeature>()) {
            if (other == camera || !other->connections.contains(camera->id))
                continue;
            auto copy = other->cloneElement().staticCast<ZqPanoramaElementFeature>();
            copy->connections.removeOne(camera->id);
            slotModifyPanoramaElement(node, tr("Modify Camera Point"), other, copy, PanoramaElementProperty(96));
        }
    }
    push(new DeletePanoramaElementUndoCommand(project_, node, panoEl), text);
    if (camera)
        slotEndUndoMacro();
}

void ZqPanoProjectController::slotRearrangePanoramaElements(ZqPanoramaNodeSPtr node, QString text,
                                                            ZqPanoramaElementSPtr rearrangeEl, int newIndex)
{
    push(new RearrangePanoramaElementsUndoCommand(project_, node, rearrangeEl, newIndex), text);
}

void ZqPanoProjectController::slotModifyViewingParameters(ZqPanoramaNodeSPtr node,
                                                          QSharedPointer<ZqViewingParameters> edited,
                                                          ViewingParametersProperty vpProp, QString text)
{
    push(new ModifyViewingParametersUndoCommand(project_, node, edited, vpProp), text);
    static const QList<int> defaultView = {1, 2, 3, 4, 18};
    if (defaultView.contains(int(vpProp)))
        project_->emitUpdateDefaultView();
}

void ZqPanoProjectController::slotModifyInput(ZqPanoramaNodeSPtr node, ZqPanoInput* editedInput,
                                              PanoInputProperty editedProperty, QString text)
{
    push(new ModifyInputUndoCommand(project_, node, editedInput, {editedProperty}), text);
}

void ZqPanoProjectController::slotModifyInputSet(ZqPanoramaNodeSPtr node, ZqPanoInput* editedInput,
                                                 QSet<PanoInputProperty> editedProperties, QString text)
{
    push(new ModifyInputUndoCommand(project_, node, editedInput, editedProperties), text);
}

void ZqPanoProjectController::slotSetStartPano(ZqPanoramaNodeSPtr node)
{
    push(new SetStartPanoUndoCommand(project_, node), tr("Set Start Panorama"));
}

void ZqPanoProjectController::slotCreateOutput(VsrConfigPanoramaOutputItem* outputConfig, QString text)
{
    push(new CreateOutputUndoCommand(project_, outputConfig), text);
}

void ZqPanoProjectController::slotDeleteOutput(VsrConfigPanoramaOutputItem* outputConfig, QString text)
{
    push(new RemoveOutputUndoCommand(project_, outputConfig), text);
}

void ZqPanoProjectController::slotModifyOutput(VsrConfigPanoramaOutputItem* outputConfig,
                                               VsrConfigPanoramaOutputItem* modified,
                                               PanoOutputProperty editedProperty, QString text)
{
    push(new ModifyOutputUndoCommand(project_, outputConfig, modified, editedProperty), text);
}

// Node list and selection

void ZqPanoProjectController::removeOneNode(ZqPanoramaNodeSPtr node)
{
    const auto sequences = project_->projectAnimations()->animations;
    for (const auto& sequence : sequences) {
        for (int index = int(sequence->sequenceElements.size()) - 1; index >= 0; --index) {
            if (sequence->sequenceElements.at(index)->nodeId == node->id())
                slotAnimationRemoveSequenceElement(sequence->title, index);
        }
    }
    undoStack_->push(new RemoveNodeUndoCommand(project_, node));
}

void ZqPanoProjectController::slotRemoveNode(ZqPanoramaNodeSPtr node)
{
    slotBeginUndoMacro(tr("Remove Node"));
    removeOneNode(node);
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotRemoveSelectedNodes()
{
    const ZqPanoramaNodeList selected = project_->selectedNodes();
    if (selected.isEmpty())
        return;
    slotBeginUndoMacro(selected.size() == 1 ? tr("Remove Node") : tr("Remove Nodes"));
    for (const auto& node : selected)
        removeOneNode(node);
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotRearrangeNodes(ZqPanoramaNodeSPtr targetNode, bool after)
{
    const ZqPanoramaNodeList selected = project_->selectedNodes();
    if (!targetNode || selected.isEmpty() || project_->nodeIndex(targetNode) < 0)
        return;
    slotBeginUndoMacro(selected.size() == 1 ? tr("Rearrange Node") : tr("Rearrange Nodes"));
    undoStack_->push(new RearrangeNodeUndoCommand(project_, selected.first(), targetNode, after));
    for (int i = 1; i < selected.size(); ++i)
        undoStack_->push(new RearrangeNodeUndoCommand(project_, selected.at(i), selected.at(i - 1), true));
    slotEndUndoMacro();
}

QString ZqPanoProjectController::getCompareValue(const ZqPanoramaNodeSPtr& node, UserDataField field)
{
    switch (int(field)) {
    case 0:
    case 1:
    case 5:
    case 14:
        return node->getUserdata(field, true);
    case 13:
        return node->id().mid(4);
    case 15:
        return node->userdata()->captureDateTime.toString(QStringLiteral("yyMMddhhmmss"));
    default:
        return {};
    }
}

bool ZqPanoProjectController::lowerThan(const QString& a, const QString& b, UserDataField field)
{
    if (int(field) == 13)
        return a.toInt() < b.toInt();
    return a.compare(b) < 0;
}

void ZqPanoProjectController::swapNodes(ZqPanoramaNodeList& list, int a, int b)
{
    if (a == b)
        return;
    undoStack_->push(new SwapNodesUndoCommand(project_, list.at(a), list.at(b)));
    list.swapItemsAt(a, b);
}

int ZqPanoProjectController::partitionNodes(ZqPanoramaNodeList& list, UserDataField field, int first, int last)
{
    const QString pivot = getCompareValue(list.at(last), field);
    int store = first - 1;
    for (int i = first; i < last; ++i) {
        if (lowerThan(getCompareValue(list.at(i), field), pivot, field))
            swapNodes(list, ++store, i);
    }
    swapNodes(list, ++store, last);
    return store;
}

void ZqPanoProjectController::sortNodes(ZqPanoramaNodeList& list, UserDataField field, int first, int last)
{
    while (first < last) {
        const int p = partitionNodes(list, field, first, last);
        sortNodes(list, field, first, p - 1);
        first = p + 1;
    }
}

void ZqPanoProjectController::slotSortNodes(ZqPanoramaNodeList nodes, UserDataField sortCriterion)
{
    slotBeginUndoMacro(tr("Sort Nodes"));
    sortNodes(nodes, sortCriterion, 0, int(nodes.size()) - 1);
    slotEndUndoMacro();
}

void ZqPanoProjectController::slotPanoSelected(ZqPanoramaNodeSPtr node)
{
    if (!node)
        return;
    project_->setCurrentNode(node);
    project_->setActivePanoramaElement({}, true);
    project_->setActiveOutput({}, false);
}

void ZqPanoProjectController::slotPanoSelectedId(QString id)
{
    if (const auto node = project_->findNode(id))
        slotPanoSelected(node);
}
