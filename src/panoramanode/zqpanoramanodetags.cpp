// Tags of a node: user data, automatic, floor-plan and model tags.
#include "zqpanoramanode.h"
#include "zqpanoramanode_p.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramaelements/zqpanoramaelementpolyhotspot.h"
#include "platform/zqfiletags.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QString suffixOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot + 1);
}

void appendParts(QStringList& list, const QString& text)
{
    for (const QString& part : text.split(QLatin1Char('|')))
        if (!part.isEmpty())
            list.append(part);
}
} // namespace

void ZqPanoramaNode::expandUserdata()
{
    ZqDMUserdata& u = *m_userdata;
    u.setTitle(expandVariables(u.title()));
    u.description = expandVariables(u.description);
    u.author = expandVariables(u.author);
    u.dateTime = expandVariables(u.dateTime);
    u.copyright = expandVariables(u.copyright);
    u.source = expandVariables(u.source);
    u.information = expandVariables(u.information);
    u.comment = expandVariables(u.comment);
}

void ZqPanoramaNode::createTagsFromFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const QUrl url = resolveMacFileUrl(QUrl::fromLocalFile(fileName));
    for (const QString& tag : readMacFileTags(url))
        m_userdata->addTag(tag);
    const QString folder = QFileInfo(fileName).absoluteDir().dirName();
    if (!folder.isEmpty())
        m_userdata->addTag(folder);
}

QStringList ZqPanoramaNode::userdataTags() const
{
    return m_userdata->tags;
}

QStringList ZqPanoramaNode::autoTags()
{
    QStringList tags;
    if (m_project && m_project->isTour() && isMasterNode())
        return tags;
    const QList<QString> muted = m_project ? m_project->mutedTags() : QList<QString>();
    auto add = [&](const char* tag, bool mutable_ = true) {
        const QString text = QString::fromLatin1(tag);
        if (!mutable_ || !muted.contains(text))
            tags.append(text);
    };
    const int nodeCount = m_project ? m_project->nodeCount() : 0;
    const QString title = m_userdata->title();

    if (hasGpsData())
        add("#hasGps");
    const bool noTitle = title.isEmpty() && !muted.contains(QStringLiteral("#noTitle"));
    if (title.isEmpty())
        add("#noTitle");

    // One pass over the project's nodes serves the duplicate titles and the
    // camera points that 3D models hold for nodes.
    bool duplicate = false;
    QStringList cameraNodeIds;
    const QString ownId = id();
    if (m_project) {
        bool titleOpen = !noTitle && !muted.contains(QStringLiteral("#duplTitle"));
        for (const auto& node : m_project->allNodes()) {
            if (node->is3dModel()) {
                for (const auto& point : node->panoramaElementsType<ZqPanoramaElementFeature>())
                    if (int(point->featureType) == featureTypeNode)
                        cameraNodeIds.append(point->id);
            }
            if (titleOpen && node.data() != this && node->userdata()->title() == title) {
                duplicate = true;
                titleOpen = false;
            }
        }
    }
    if (duplicate)
        add("#duplTitle");

    const QString input = m_input->inputType == InputTypeCubefaces ? m_input->cubeFaceFiles.value(0)
                                                                   : m_input->inputFile->rawName;
    if (input.isEmpty())
        add("#noInputImage");
    if (nodeCount >= 2 && incomingHS == 0)
        add("#noInLinks");
    if (nodeCount >= 2 && outgoingHS == 0)
        add("#noOutLinks");
    if (!m_input->videoFile->rawName.isEmpty())
        add("#hasInputVideo");
    for (const auto& element : elements) {
        if (auto media = element.dynamicCast<ZqPanoramaElementPinnedMedia>()) {
            switch (int(media->itemType)) {
            case 0: add("#hasSounds"); break;
            case 1: add("#hasVideos"); break;
            case 2: add("#hasImages"); break;
            default: break;
            }
        } else if (element.dynamicCast<ZqPanoramaElementPatch>()) {
            add("#hasPatches");
        } else if (element.dynamicCast<ZqPanoramaElementPointHotspot>()) {
            add("#hasPointHS");
        } else if (element.dynamicCast<ZqPanoramaElementPolyHotspot>()) {
            add("#hasPolyHS");
        }
    }
    if (cameraNodeIds.contains(ownId))
        add("#has3dCamera");
    switch (m_panorama->panoType()) {
    case PanoTypeEquirectangular: add("#panoEqui"); break;
    case PanoTypeCubic: add("#panoCubic"); break;
    case PanoTypeCylindrical: add("#panoCyl"); break;
    case PanoTypeFlat: add("#panoFlat"); break;
    case PanoTypeVr180: add("#panoVR180"); break;
    default: break;
    }
    if (!m_streetView->shareLink.isEmpty())
        add("#streetviewLink", false);
    if (!m_streetView->photoId.isEmpty())
        add("#streetviewUploaded", false);
    if (!panoramaElementsType<ZqPanoramaElementClip>().isEmpty())
        add("#animation", false);
    if (is3dModel()) {
        add("#3dModel", false);
        const QString suffix = suffixOf(m_input->modelFile->rawName).toLower();
        if ((ZqPanoInput::glbFileExtensions() + ZqPanoInput::tilesFileExtensions()).contains(suffix))
            add("#3dMesh", false);
        if (ZqPanoInput::splatFileExtensions().contains(suffix))
            add("#3dSplat", false);
    }
    tags.removeDuplicates();
    return tags;
}

QStringList ZqPanoramaNode::floorplanTags() const
{
    QStringList tags;
    if (!m_project || !m_project->floorplans())
        return tags;
    for (const QString& floorplanId : m_userdata->floorplanCoordinates.keys()) {
        VsrConfigPanoramaFloorplanItem* floorplan = m_project->floorplans()->findFloorplanById(floorplanId);
        if (!floorplan || floorplan->type() != FloorplanItemFile)
            continue;
        appendParts(tags, floorplan->floorplanTags());
    }
    tags.removeDuplicates();
    return tags;
}

QStringList ZqPanoramaNode::modelTags()
{
    QStringList tags;
    if (!m_project)
        return tags;
    const QString ownId = id();
    for (const auto& node : m_project->allNodes()) {
        if (!node->is3dModel() || node->input()->modelTags.isEmpty() || node->id() == ownId)
            continue;
        for (const auto& point : node->panoramaElementsType<ZqPanoramaElementFeature>()) {
            if (int(point->featureType) == featureTypeNode && point->id == ownId)
                appendParts(tags, node->input()->modelTags);
        }
    }
    tags.removeDuplicates();
    return tags;
}

QStringList ZqPanoramaNode::nodeTags()
{
    QStringList tags = userdataTags() + autoTags() + floorplanTags() + modelTags();
    tags.removeDuplicates();
    return tags;
}
