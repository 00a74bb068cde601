#include "addnodeundocommands.h"

#include "undolog.h"

#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqstringtools.h"

#include <QFileInfo>

namespace {

const char* const nullNodeText = "null";

void logNode(QDebug line, const ZqPanoramaNodeSPtr& node, const QString& fileName)
{
    line << " | NodeId: ";
    if (node)
        line << node->id();
    else
        line << nullNodeText;
    line << " | Filename: " << fileName;
}

} // namespace

AddNodeUndoCommand::AddNodeUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr node, QString fileName_,
                                       QString videoFileName_, Projection projection_, QString modelFileName_,
                                       bool, QUndoCommand* parent)
    : QUndoCommand(parent)
    , project(project_)
    , nodeId(node ? node->id() : QStringLiteral("+"))
    , projection(projection_)
    , replacing(!node.isNull())
{
    const bool relative = !project_->projectFilename().isEmpty();
    fileName = relative ? project_->getRelativeFilename(fileName_) : fileName_;
    videoFileName = relative ? project_->getRelativeFilename(videoFileName_) : videoFileName_;
    modelFileName = relative ? project_->getRelativeFilename(modelFileName_) : modelFileName_;
    if (!videoFileName.isEmpty() && !videoFileName.contains(QLatin1String("://")))
        videoSafeName = getUniqueVideoFilename(project_.data(), videoFileName_);
    logNode(undoLog("AddNodeUndoCommand::AddNodeUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, QString, "
                    "QString, Projection, QString, bool, QUndoCommand *)"),
            node, fileName_);
}

AddNodeUndoCommand::~AddNodeUndoCommand() = default;

QString AddNodeUndoCommand::getUniqueVideoFilename(VsrPanoramaProject* project, QString file)
{
    if (!project)
        return QString();
    const QFileInfo info(project->expandFilename(file, true));
    QString base = urlSafeString(info.completeBaseName());
    if (base.isEmpty())
        base = QStringLiteral("videopanorama");
    const QString suffix = info.suffix();
    const QString ownPath = info.filePath();
    for (int n = 0;; ++n) {
        const QString candidate = n == 0 ? QStringLiteral("%1.%2").arg(base, suffix)
                                         : QStringLiteral("%1-%2.%3").arg(base).arg(n).arg(suffix);
        bool taken = false;
        for (const ZqPanoramaNodeSPtr& node : project->getNodeList()) {
            const QSharedPointer<ZqDMFile> video = node->input() ? node->input()->videoFile : nullptr;
            if (video && !video->safeName.isEmpty() && video->safeName == candidate
                && QFileInfo(project->expandFilename(video->rawName, true)).filePath() != ownPath) {
                taken = true;
                break;
            }
        }
        if (!taken)
            return candidate;
    }
}

void AddNodeUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    const QString basePath = p->basePath(true);
    ZqPanoramaNodeSPtr node;
    if (!replacing && (nodeId == QLatin1String("+") || undone)) {
        // A redo brings the node back under its former id, so that later
        // commands that name the node find it again.
        const bool reuse = undone && nodeId != QLatin1String("+") && !p->findNode(nodeId);
        node = p->addNode(reuse ? nodeId : QString(), true);
        nodeId = node->id();
    } else {
        node = p->findNode(nodeId);
    }
    if (node) {
        const QSharedPointer<ZqPanoInput> input = node->input();
        // A node made again by a redo is the node of the first redo, stamp included.
        if (!replacing) {
            if (firstImageTimestamp.isValid())
                input->imageTimestamp = firstImageTimestamp;
            else
                firstImageTimestamp = input->imageTimestamp;
        }
        if (replacing && !formerInput)
            formerInput = std::make_unique<ZqPanoInput>(*input);
        if (p->projectSettings()->fovMode == FovModeVertical)
            node->viewingParameters()->defaultFov = 70;
        input->inputType = videoFileName.isEmpty() ? InputTypeAuto : InputTypeEquirectangular;
        input->inputFile->rawName = fileName;
        input->videoFile->rawName = videoFileName;
        input->videoFile->safeName = videoSafeName;
        input->videoType = projection;
        if (!modelFileName.isEmpty()) {
            input->modelFile->rawName = modelFileName;
            input->modelType = input->detectedModelType();
            input->inputType = InputTypeUnknown;
            node->addDefaultViewCamera();
        }
        if (node->isEmpty() && !fileName.isEmpty()) {
            node->loadImageMetadata(QSharedPointer<ZqProgress>());
            node->expandUserdata();
            node->readImageMetaData();
            node->addImageCaptureDateTime();
            node->createTagsFromFile(fileName);
            emit node->userdataUpdated(node->id());
            emit p->nodeMetaDataReady(node);
            emit p->tourPixelsChanged();
            if (!p->imageLoadingDisabled && p->projectSettings()->loadAllImages)
                node->queueLoadImages(false);
            node->updateNodePreviewImage(false);
        } else {
            node->expandUserdata();
            emit node->userdataUpdated(node->id());
        }
        undone = false;
    }
    if (p->basePath(true) != basePath)
        emit p->basePathChanged();
    logNode(undoLog("virtual void AddNodeUndoCommand::redo()"), node, fileName);
}

void AddNodeUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    const QString basePath = p->basePath(true);
    const ZqPanoramaNodeSPtr node = p->findNode(nodeId);
    if (node && replacing) {
        if (formerInput)
            *node->input() = *formerInput;
        emit p->nodeInputReplaced(node);
        emit node->userdataUpdated(node->id());
    } else if (node) {
        const int index = p->nodeIndex(nodeId);
        p->deleteNode(node, true);
        p->setCurrentNode(index >= 1 ? index - 1 : 0);
        emit p->nodeMetaDataReady(node);
        emit p->nodeInputReplaced(node);
        emit node->userdataUpdated(node->id());
    }
    undone = true;
    if (p->basePath(true) != basePath)
        emit p->basePathChanged();
    emit p->tourPixelsChanged();
    logNode(undoLog("virtual void AddNodeUndoCommand::undo()"), node, fileName);
}

AddCloneNodeUndoCommand::AddCloneNodeUndoCommand(VsrPanoramaProjectSPtr project_, ZqPanoramaNodeSPtr source_,
                                                 QUndoCommand* parent)
    : QUndoCommand(parent), project(project_), source(source_)
{
    const QSharedPointer<ZqPanoInput> input = source->input();
    input->inputFile->rawName = project_->getRelativeFilename(source->imageFilename(true));
    if (input->inputType == InputTypeCubefaces) {
        for (QString& face : input->cubeFaceFiles)
            face = project_->getRelativeFilename(source->expandFilename(face, true));
    }
    source->setId(project_->newNodeId());
    undoLog("AddCloneNodeUndoCommand::AddCloneNodeUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, "
            "QUndoCommand *)")
        << " | Node Filename: " << input->inputFile->rawName;
}

void AddCloneNodeUndoCommand::redo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    // The copy keeps the id of its first redo, so that later commands that
    // name it find it again after an undo.
    if (cloneId.isEmpty() || p->findNode(cloneId))
        cloneId = p->newNodeId();
    const ZqPanoramaNodeSPtr node = p->addNode(cloneId, true);
    node->fromJson(source->toJson(ZqPanoramaNode::ExportAll), false);
    node->setPreviewImageRaw(source->previewImageRaw(), QDateTime());
    node->loadImageMetadata(QSharedPointer<ZqProgress>());
    emit p->tourPixelsChanged();
    p->updateConnections();
    undoLog("virtual void AddCloneNodeUndoCommand::redo()") << " | Node Filename: " << source->input()->inputFile->rawName;
}

void AddCloneNodeUndoCommand::undo()
{
    const VsrPanoramaProjectSPtr p = project.toStrongRef();
    if (!p)
        return;
    // The copy is the last node: commands after this one were undone first.
    p->deleteNode(p->nodeCount() - 1, false);
    emit p->tourPixelsChanged();
    p->updateConnections();
    undoLog("virtual void AddCloneNodeUndoCommand::undo()") << " | Node Filename: " << source->input()->inputFile->rawName;
}
