// Import of projects stored in the legacy XML configuration.
#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputanimation.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "config/output/vsrconfigpanoramaoutputthumb.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "zqsettings.h"
#include "zqstringtools.h"
#include "datamodel/zqviewingparameters.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMessageBox>
#include <QVersionNumber>

namespace {

const QString rootTag = QStringLiteral("rizedividuzoz");
const QString defaultTileFilename = QStringLiteral("tiles/$n/cf_%c/l_%l/c_%x/tile_%y.jpg");

int majorVersion(const QString& text)
{
    const QVersionNumber version = QVersionNumber::fromString(text);
    return version.isNull() ? 0 : version.majorVersion();
}

QString generalSetting(const QString& key, const QString& fallback)
{
    return settings.value(QStringLiteral("general/%1").arg(key), fallback).toString();
}

void writeIfEmpty(ZqConfigNode* node, const QByteArray& key, const QString& value)
{
    if (node && node->readValueString(key, QString()).isEmpty())
        node->writeValueString(key, value);
}

} // namespace

// The name under which a node's video goes to the output: its URL-safe base
// name, numbered when another node's different video already has it.
static QString uniqueVideoFilename(VsrPanoramaProject* project, const QString& file)
{
    if (!project)
        return QString();
    const QFileInfo info(project->expandFilename(file, true));
    QString base = urlSafeString(info.completeBaseName());
    if (base.isEmpty())
        base = QStringLiteral("videopanorama");
    const auto takenByOther = [&](const QString& name) {
        for (const ZqPanoramaNodeSPtr& node : project->allNodes()) {
            const QSharedPointer<ZqDMFile> video = node->input()->videoFile;
            if (video && video->safeName == name
                && project->expandFilename(video->rawName, true) != info.absoluteFilePath())
                return true;
        }
        return false;
    };
    QString name = QStringLiteral("%1.%2").arg(base, info.suffix());
    for (int n = 1; takenByOther(name); ++n)
        name = QStringLiteral("%1.%2").arg(QStringLiteral("%1-%2").arg(base).arg(n), info.suffix());
    return name;
}

void VsrPanoramaProject::makeMasterNode(VsrConfigPanorama* cfg, bool withElements)
{
    if (!withElements)
        cfg->setId(QStringLiteral("master"));
    masterNode_ = ZqPanoramaNodeSPtr::create(this);
    masterNode_->readFromConfig(cfg, withElements);
}

int VsrPanoramaProject::configFromString(QString xml, ZqProgressPtr progress)
{
    xml.remove(QChar(0));
    QString message;
    int line = 0, column = 0;
    m_document = QDomDocument();
    if (!m_document.setContent(xml, &message, &line, &column)) {
        emit showErrorMessage(tr("Error: %1\nLine %2, Column %3").arg(message).arg(line).arg(column), true);
        return -2;
    }
    const QDomElement root = m_document.documentElement();
    if (root.isNull())
        return -2;
    tourElement = QDomElement();
    masterPanoramaElement = QDomElement();
    if (root.tagName() != rootTag) {
        emit showErrorMessage(tr("Error: No configuration node!"), true);
        return -3;
    }
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        if (element.isNull())
            continue;
        if (masterPanoramaElement.isNull() && element.tagName() == QLatin1String("panorama"))
            masterPanoramaElement = element;
        else if (tourElement.isNull() && element.tagName() == QLatin1String("tour"))
            tourElement = element;
    }
    if (masterPanoramaElement.isNull()) {
        emit showErrorMessage(tr("Error: No master panorama element found!"), true);
        return -4;
    }

    startNode_.clear();
    masterNode_.clear();
    currentNode_.clear();
    linkHistory.clear();
    nextNodeNumber = -1;
    clearProject();
    // The configuration nodes live until the project has its JSON form.
    QObject configOwner;
    const auto newConfig = [&configOwner](const QDomNode& node) {
        auto* cfg = new VsrConfigPanorama(node);
        cfg->setParent(&configOwner);
        return cfg;
    };

    if (tourElement.isNull()) {
        VsrConfigPanorama* single = newConfig(masterPanoramaElement.cloneNode(true));
        if (single->id().isEmpty() || single->id() == QLatin1String("master"))
            single->setId(newNodeId());
        addNodeList(single, QString());
        makeMasterNode(newConfig(masterPanoramaElement), false);
    } else {
        VsrConfigPanorama* masterCfg = newConfig(masterPanoramaElement);
        makeMasterNode(masterCfg, masterCfg->id() == QLatin1String("master"));
        const QDomNodeList children = tourElement.childNodes();
        if (progress) {
            progress->setMaximum(int(children.count()));
            progress->setValue(0);
            progress->setProcessEvents(true);
            progress->setLabel(tr("Reading project"));
        }
        reserveNodeSpace(int(children.count()) + 10);
        QString startId;
        for (int i = 0; i < children.count(); ++i) {
            if (progress) {
                progress->step();
                if (progress->canceled())
                    break;
            }
            const QDomNode child = children.at(i);
            if (child.nodeName() == QLatin1String("panorama"))
                addNodeList(newConfig(child), QString());
            else if (child.nodeName() == QLatin1String("start"))
                startId = child.toElement().text();
        }
        if (const ZqPanoramaNodeSPtr start = findNode(startId))
            setStartNode(start);
    }

    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        VsrConfigPanorama* cfg = node->configNode();
        if (!cfg)
            continue;
        const QString oldId = node->id();
        if (!oldId.isEmpty() && oldId != QLatin1String("master"))
            continue;
        const QString id = newNodeId();
        cfg->setId(id);
        node->setId(id);
        if (nodeById.value(oldId) == node)
            nodeById.remove(oldId);
        nodeById.insert(id, node);
    }
    assignUqNodeNames();

    VsrConfigPanorama* masterCfg = masterNode_ ? masterNode_->configNode() : nullptr;
    if (masterCfg) {
        settings_->setFromConfig(masterCfg);
        animations_->setFromConfig(masterCfg);
    }
    if (VsrConfigPanoramaOutput* outputs = output()) {
        const QString folder = generalSetting(QStringLiteral("outputfolder"), QStringLiteral("output"));
        const QString file = generalSetting(QStringLiteral("outputfile"), QStringLiteral("pano"));
        for (VsrConfigPanoramaOutputItem* item : std::as_const(outputs->outputs)) {
            auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(item);
            if (!html)
                continue;
            if (html->filename().isEmpty())
                html->setFilename(QStringLiteral("%1/%2.xml").arg(folder, file));
            if (html->html() && html->html()->filename().isEmpty())
                html->html()->setFilename(QStringLiteral("index.html"));
            const int overlap = html->readValueInteger("leveltileoverlap", 1) != 0 ? 2 : 0;
            html->writeValueInteger("outputtilesize", html->readValueInteger("leveltilesize", 510) + overlap);
        }
    }

    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        const QSharedPointer<ZqPanoInput> input = node->input();
        if (input->videoFile && !input->videoFile->rawName.isEmpty()
            && !input->videoFile->rawName.contains(QLatin1String("://"))) {
            input->videoFile->safeName = uniqueVideoFilename(this, input->videoFile->rawName);
            for (const QSharedPointer<ZqDMFile>& alt : std::as_const(input->altVideoFiles)) {
                if (alt && !alt->rawName.isEmpty())
                    alt->safeName = uniqueVideoFilename(this, alt->rawName);
            }
        }
        for (const auto& media : node->panoramaElementsType<ZqPanoramaElementPinnedMedia>()) {
            const QString fallback = mediaFallbackName(media->itemType);
            if (media->urlSafeFileName.isEmpty())
                media->urlSafeFileName = uniqueMediaFilenameOrEmpty(media->fileName, fallback);
            if (media->urlSafePreviewFile.isEmpty())
                media->urlSafePreviewFile = uniqueMediaFilenameOrEmpty(media->previewFile, QStringLiteral("image"));
            while (media->urlSafeAltFiles.size() < 3)
                media->urlSafeAltFiles.append(QString());
            for (int i = 0; i < 3; ++i) {
                if (media->urlSafeAltFiles.at(i).isEmpty())
                    media->urlSafeAltFiles[i] = uniqueMediaFilenameOrEmpty(media->altFiles.value(i), fallback);
            }
        }
        for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementPointHotspot>()) {
            if (hotspot->urlSafeCustomImage.isEmpty())
                hotspot->urlSafeCustomImage = uniqueMediaFilenameOrEmpty(hotspot->customImage, QStringLiteral("image"));
            const bool fileLink = hotspot->linkType == HotspotLinkImage || hotspot->linkType == HotspotLinkVideo
                                  || hotspot->linkType == HotspotLinkPdf;
            if (fileLink && hotspot->safeUrl.isEmpty())
                hotspot->safeUrl = uniqueMediaFilenameOrEmpty(hotspot->url, mediaFallbackName(hotspot->linkType));
        }
    }

    const int fileMajor = majorVersion(root.attribute(QStringLiteral("version")));
    if (fileMajor > majorVersion(QCoreApplication::applicationVersion())) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Shown without blocking: the import goes on while the user reads it.
            auto* box = new QMessageBox(QMessageBox::Warning, tr("Warning"),
                                        tr("This project file was created with a newer version of Vistrel.\n"
                                           "Some features may not work."),
                                        QMessageBox::Ok);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->show();
        } else {
            qWarning() << "This project file was created with a newer version of Vistrel. Some features may not work.";
        }
    }

    if (fileMajor <= 6) {
        const QSharedPointer<ZqDMUserdata> u = masterNode_->userdata();
        settings_->title = u->title();
        settings_->description = u->description;
        settings_->author = u->author;
        settings_->copyright = u->copyright;
        settings_->comment = u->comment;
        if (masterCfg) {
            settings_->useAltitude = masterCfg->userdata()->useAltitude();
            for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
                VsrConfigPanorama* cfg = node->configNode();
                if (!cfg)
                    continue;
                ZqConfigNode* fov = cfg->viewingParameter()->fov();
                if (fov->readValueString("start", QString()).isEmpty())
                    node->viewingParameters()->defaultFov = 70;
                if (fov->readValueString("max", QString()).isEmpty())
                    node->viewingParameters()->maxFov = 120;
            }
            settings_->fovMode = FovModeVertical;
        }
    }
    if (fileMajor <= 7 && masterCfg) {
        VsrConfigPanoramaUserdata* u = masterCfg->userdata();
        settings_->setMutedTags(u->pMutedTags().split(QLatin1Char('|'), Qt::SkipEmptyParts));
        settings_->setExportAutoTags(u->pExportAutoTags());
        settings_->setTagColors(u->pTagColors());
        settings_->setTagSymbols(u->pTagSymbols());
        for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
            if (VsrConfigPanorama* cfg = node->configNode())
                node->userdata()->heading = cfg->viewingParameter()->readValueFloat("pannorth", 0);
        }
    }

    bool revisionOk = false;
    int revision = root.attribute(QStringLiteral("rev"), QStringLiteral("0")).toInt(&revisionOk);
    if (!revisionOk)
        revision = 0;
    convertLegacyOutputs(revision);

    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList))
        node->levelAllElements(false);
    setFovMode(settings_->fovMode);
    emit afterLoad();

    const QJsonObject json = toJson(JsonExports(allGroups));
    m_document = QDomDocument();
    tourElement = QDomElement();
    masterPanoramaElement = QDomElement();
    linkHistory.clear();
    fromJson(json, progress);
    return 0;
}

void VsrPanoramaProject::convertLegacyOutputs(int revision)
{
    VsrConfigPanoramaOutput* outputs = output();
    if (!outputs)
        return;
    for (VsrConfigPanoramaOutputItem* item : std::as_const(outputs->outputs)) {
        if (revision < 15301)
            writeIfEmpty(item, "leveltilefilename", defaultTileFilename);
        if (revision < 16997) {
            if (auto* html = qobject_cast<VsrConfigPanoramaOutputHtmlCss*>(item)) {
                writeIfEmpty(html->transition(), "enabled", QStringLiteral("0"));
                writeIfEmpty(html, "levelswitchbiashidpi", QStringLiteral("0.4"));
                writeIfEmpty(html, "fullscreencontext", QStringLiteral("0"));
                writeIfEmpty(html, "preview", QStringLiteral("grayscale"));
            } else if (qobject_cast<VsrConfigPanoramaOutputThumb*>(item)) {
                writeIfEmpty(item, "type", QStringLiteral("angular"));
                writeIfEmpty(item, "width", QStringLiteral("200"));
                writeIfEmpty(item, "height", QStringLiteral("100"));
            } else if (qobject_cast<VsrConfigPanoramaOutputAnimation*>(item)) {
                writeIfEmpty(item, "width", QStringLiteral("640"));
                writeIfEmpty(item, "height", QStringLiteral("480"));
            }
        }
        if (auto* animation = qobject_cast<VsrConfigPanoramaOutputAnimation*>(item);
            animation && animation->videoQuality() == VideoQualityLossless)
            animation->setVideoQuality(VideoQualityHigh);
        VsrConfigPanoramaOutputHtml* page = item->html();
        if (!page)
            continue;
        QString pageName = page->filename();
        const QString folder = QFileInfo(item->filename()).path();
        if (!pageName.isEmpty() && QFileInfo(pageName).isRelative() && pageName.contains(folder)) {
            pageName.replace(folder, QStringLiteral("."));
            if (pageName.startsWith(QLatin1String("./")))
                pageName.remove(0, 2);
            page->setFilename(pageName);
        }
    }
}
