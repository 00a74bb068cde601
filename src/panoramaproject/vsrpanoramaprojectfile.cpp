// The project file: a ZIP archive with "project.json" and one "thumb/" entry
// per node preview; plain project JSON and legacy XML are read too.
#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementhotspot.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramanode/zqpanoramanode.h"
#include "platform/panoramaprojectnimbrelsync.h"
#include "config/vsrconfigpanorama.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "datamodel/zqdmanimations.h"
#include "datamodel/zqkeyframe.h"
#include "zqloadthreadwork.h"
#include "datamodel/zqprojectsettings.h"
#include "zqtiledimagemanager.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonParseError>
#include <QSaveFile>

const QStringList VsrPanoramaProject::knownProjectJsonKeys = {
    QStringLiteral("_version"), QStringLiteral("_created"),   QStringLiteral("app"),
    QStringLiteral("settings"), QStringLiteral("userdata"),   QStringLiteral("outputs"),
    QStringLiteral("floorplans"), QStringLiteral("animations"), QStringLiteral("masternode"),
    QStringLiteral("nodes")};

namespace {

const QString newProjectResource = QStringLiteral(":/resources/new_project.vsrt");
const QString projectEntry = QStringLiteral("project.json");
const QString thumbPrefix = QStringLiteral("thumb/");

// The shell puts its build revision on the application object.
QString buildRevision()
{
    const QVariant revision = qApp ? qApp->property("buildRevision") : QVariant();
    return revision.isValid() ? revision.toString() : QStringLiteral("0");
}

bool clipNeedsVersion2(const ZqPanoramaElementClip& clip)
{
    for (const auto& keyframe : clip.keyframes) {
        if (keyframe && keyframe->needsFormatVersion2())
            return true;
    }
    return false;
}

bool nodeNeedsVersion2(const ZqPanoramaNodeSPtr& node)
{
    if (!node)
        return false;
    for (const auto& clip : node->panoramaElementsType<ZqPanoramaElementClip>()) {
        if (clipNeedsVersion2(*clip))
            return true;
    }
    return false;
}

QString incompatibleMessage()
{
    return VsrPanoramaProject::tr(
        "Project file is not compatible! Please use a newer version of Vistrel to open this project");
}

} // namespace

int VsrPanoramaProject::projectFormatVersion() const
{
    if (nodeNeedsVersion2(masterNode_))
        return 2;
    for (const ZqPanoramaNodeSPtr& node : nodeList) {
        if (nodeNeedsVersion2(node))
            return 2;
    }
    return 1;
}

QJsonObject VsrPanoramaProject::toJson(JsonExports flags)
{
    QJsonObject object;
    object.insert(QStringLiteral("_version"), projectFormatVersion());
    object.insert(QStringLiteral("_created"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    object.insert(QStringLiteral("app"), QJsonObject{{QStringLiteral("name"), QCoreApplication::applicationName()},
                                                     {QStringLiteral("rev"), buildRevision()},
                                                     {QStringLiteral("version"), QCoreApplication::applicationVersion()}});
    if (flags & JsonSettings)
        object.insert(QStringLiteral("settings"), settings_->toJson());
    if (flags & JsonUserdata) {
        object.insert(QStringLiteral("userdata"), QJsonObject{{QStringLiteral("title"), settings_->title},
                                                              {QStringLiteral("description"), settings_->description},
                                                              {QStringLiteral("author"), settings_->author},
                                                              {QStringLiteral("copyright"), settings_->copyright},
                                                              {QStringLiteral("comment"), settings_->comment}});
    }
    if (VsrConfigPanoramaOutput* outputs = output(); outputs && (flags & JsonOutputs)) {
        QJsonArray array;
        for (VsrConfigPanoramaOutputItem* item : std::as_const(outputs->outputs))
            array.append(item->toJson());
        object.insert(QStringLiteral("outputs"), array);
    }
    if (VsrConfigPanoramaFloorplans* list = floorplans(); list && (flags & JsonFloorplans)) {
        QJsonArray array;
        for (VsrConfigPanoramaFloorplanItem* item : list->floorplans())
            array.append(item->toJson());
        object.insert(QStringLiteral("floorplans"), array);
    }
    if ((flags & JsonAnimations) && !animations_->animations.isEmpty())
        object.insert(QStringLiteral("animations"), animations_->toJson());
    if ((flags & JsonMasterNode) && masterNode_)
        object.insert(QStringLiteral("masternode"), masterNode_->toJson(ZqPanoramaNode::ExportAll));
    if (flags & JsonNodes) {
        QJsonArray array;
        for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
            if (node)
                array.append(node->toJson(ZqPanoramaNode::ExportAll));
        }
        object.insert(QStringLiteral("nodes"), array);
    }
    return object;
}

QJsonDocument VsrPanoramaProject::getProjectJsonDocument()
{
    QJsonObject object = toJson(JsonExports(projectFileGroups));
    for (auto it = extraJsonKeys.constBegin(); it != extraJsonKeys.constEnd(); ++it) {
        if (!object.contains(it.key()))
            object.insert(it.key(), it.value());
    }
    return QJsonDocument(object);
}

void VsrPanoramaProject::fromJson(const QJsonObject& object, ZqProgressPtr progress)
{
    clearProject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!knownProjectJsonKeys.contains(it.key()))
            extraJsonKeys.insert(it.key(), it.value());
    }
    settings_->fromJson(object.value(QStringLiteral("settings")).toObject());
    if (object.contains(QStringLiteral("animations")))
        animations_->fromJson(object.value(QStringLiteral("animations")).toArray());

    if (object.contains(QStringLiteral("outputs"))) {
        delete output_.data();
        output_ = new VsrConfigPanoramaOutput(QDomNode());
        output_->setParent(this);
        for (const QJsonValue& value : object.value(QStringLiteral("outputs")).toArray()) {
            if (VsrConfigPanoramaOutputItem* item = VsrConfigPanoramaOutput::createItemFromJson(value.toObject())) {
                item->setParent(output_);
                output_->outputs.append(item);
            }
        }
    }

    masterNode_ = ZqPanoramaNodeSPtr::create(this);
    masterNode_->setId(QStringLiteral("master"));
    if (object.contains(QStringLiteral("masternode")))
        masterNode_->fromJson(object.value(QStringLiteral("masternode")).toObject(), false);

    // clearProject left an empty floor plan list of the project's own.
    for (const QJsonValue& value : object.value(QStringLiteral("floorplans")).toArray()) {
        VsrConfigPanoramaFloorplanItem* item = floorplans_->addNewFloorplan();
        item->fromJson(value.toObject());
        auto map = QSharedPointer<ZqPanoramaElementMap>::create();
        map->cfgToElement(item);
        map->nodeId = QStringLiteral("master");
        masterNode_->elements.append(map);
    }

    const QJsonArray nodes = object.value(QStringLiteral("nodes")).toArray();
    if (progress) {
        progress->setLabel(tr("Adding Nodes"));
        progress->step();
        progress->setMaximum(2 * int(nodes.size()) + 5);
    }
    QList<ZqPanoramaNodeSPtr> renamed;
    for (const QJsonValue& value : nodes) {
        const QJsonObject element = value.toObject();
        const QString readId = element.value(QStringLiteral("id")).toString();
        QString id = readId;
        if (id.isEmpty()) {
            const int number = element.value(QStringLiteral("nodeNumId")).toInt(0);
            if (number > 0)
                id = QStringLiteral("node%1").arg(number);
        }
        const ZqPanoramaNodeSPtr node = addNode(id, false);
        if (node->id() == QLatin1String("master"))
            renamed.append(node);
        node->fromJson(element, false);
        if (progress) {
            progress->setLabel(tr("Adding %1").arg(readId));
            progress->step();
        }
    }
    // "master" names the master node only.
    for (const ZqPanoramaNodeSPtr& node : std::as_const(renamed))
        node->setId(newNodeId());
    nodeById.clear();
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList))
        nodeById.insert(node->id(), node);
    if (!renamed.isEmpty()) {
        const QString target = renamed.first()->id();
        for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
            for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementHotspot>()) {
                if (hotspot->linkType == HotspotLinkNode && hotspot->url == QLatin1String("{master}"))
                    hotspot->url = QLatin1Char('{') + target + QLatin1Char('}');
            }
        }
        if (settings_->startnode == QLatin1String("master"))
            settings_->startnode = target;
    }

    if (const ZqPanoramaNodeSPtr start = findNode(settings_->startnode); start && nodeIndex(start) >= 0)
        setStartNode(nodeIndex(start));
    else if (!nodeList.isEmpty())
        setStartNode(0);
    setCurrentNode(startNode());
}

bool VsrPanoramaProject::saveJsonAs(QString fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(getProjectJsonDocument().toJson(QJsonDocument::Compact));
    return file.commit();
}

bool VsrPanoramaProject::save(QString fileName, ZqProgressPtr progress)
{
    if (fileName.isEmpty())
        fileName = projectFilename();
    writePanoramaElements();
    const QString oldName = projectFilename();
    rebaseFilenames(fileName);
    if (saveJson(fileName, progress))
        return true;
    // The file was not written: the project keeps its place and its names.
    rebaseFilenames(oldName);
    return false;
}

void VsrPanoramaProject::rebaseFilenames(const QString& fileName)
{
    const QString oldName = projectFilename();
    makeFilenamesAbsoluteOrRelative(masterNode_, true);
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList))
        makeFilenamesAbsoluteOrRelative(node, true);
    m_projectFilename = fileName;
    makeFilenamesAbsoluteOrRelative(masterNode_, false);
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList))
        makeFilenamesAbsoluteOrRelative(node, false);
    setProjectFilename(fileName);
    if (fileName != oldName)
        emit basePathChanged();
}

bool VsrPanoramaProject::saveJson(const QString& fileName, ZqProgressPtr progress)
{
    if (progress) {
        progress->setLabel(tr("Saving project"));
        progress->setValue(0);
        progress->setMaximum(int(nodeList.size()) + 1);
    }
    // The archive is written beside the old file and replaces it only once it
    // is complete: a failed or interrupted save leaves the previous project.
    QSaveFile file(fileName);
    QuaZip zip(&file);
    zip.setUtf8Enabled(true);
    zip.setAutoClose(false);
    if (!file.open(QIODevice::WriteOnly) || !zip.open(QuaZip::mdCreate)) {
        qDebug() << "error creating project zip file!";
        emit showErrorMessage(tr("Error creating project file '%1'!").arg(fileName), true);
        return false;
    }
    emit beforeSave();

    bool failed = false;
    const auto writeEntry = [&](const QString& name, const QDateTime& time, const QByteArray& bytes,
                                const char* closeError) {
        QuaZipNewInfo info(name);
        // Archive times have no zone and are read back as local time.
        info.dateTime = time.toLocalTime();
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION, false, -MAX_WBITS,
                        DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY)) {
            qDebug() << "error appending to zip file!" << name;
            failed = true;
            return;
        }
        if (entry.write(bytes) != bytes.size())
            failed = true;
        entry.close();
        if (entry.getZipError() != ZIP_OK || zip.getZipError() != ZIP_OK) {
            qDebug() << closeError << entry.getZipError();
            failed = true;
        }
    };

    writeEntry(projectEntry, QDateTime::currentDateTime(), getProjectJsonDocument().toJson(QJsonDocument::Compact),
               "error closing inner project zip file!");
    if (progress)
        progress->setLabel(tr("Adding thumbnails"));
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        if (progress)
            progress->step();
        const ZqPanoramaNode::PreviewImageSnapshot snapshot = node->previewImageSnapshot();
        if (!snapshot.bytes.isEmpty())
            writeEntry(thumbPrefix + node->id(), snapshot.timeStamp, snapshot.bytes, "error closing inner zip file!");
    }

    zip.close();
    const int error = zip.getZipError();
    if (error != ZIP_OK) {
        qDebug() << "error closing zip file!" << error;
        file.cancelWriting();
        emit showErrorMessage(tr("Error %2 closing project file '%1'!").arg(fileName).arg(error), true);
        return false;
    }
    if (failed || !file.commit()) {
        file.cancelWriting();
        emit showErrorMessage(tr("Error appending to project file '%1'!").arg(fileName), true);
        return false;
    }
    emit panoramaProjectSaved();
    return true;
}

bool VsrPanoramaProject::readProjectObject(const QJsonObject& object, ZqProgressPtr progress)
{
    const int version = object.value(QStringLiteral("_version")).toInt(1);
    if (!zqProjectFormatVersionSupported(version)) {
        emit showErrorMessage(incompatibleMessage(), true);
        return false;
    }
    fromJson(object, progress);
    return true;
}

bool VsrPanoramaProject::loadJson(QIODevice* device, ZqProgressPtr progress)
{
    QuaZip zip(device);
    zip.setUtf8Enabled(true);
    zip.setAutoClose(false);
    if (progress) {
        progress->setLabel(tr("Loading project"));
        progress->setValue(0);
        progress->setMaximum(1000);
        progress->start();
    }
    const auto fail = [&](const QString& message) {
        emit showErrorMessage(message, true);
        if (progress)
            progress->stop();
        return false;
    };
    if (!zip.open(QuaZip::mdUnzip))
        return fail(tr("File can't be opened!"));
    if (!zip.setCurrentFile(projectEntry, QuaZip::csSensitive))
        return fail(tr("project.json is missing in project file"));
    QByteArray bytes;
    {
        QuaZipFile entry(&zip);
        if (entry.open(QIODevice::ReadOnly))
            bytes = entry.readAll();
    }
    if (bytes.isEmpty())
        return fail(tr("project.json can't be opend"));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(tr("Error parsing project file: '%1'").arg(parseError.errorString()));
    if (!document.isObject())
        return fail(tr("File can't be opened!"));
    if (!readProjectObject(document.object(), progress)) {
        if (progress)
            progress->stop();
        return false;
    }

    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo info;
        if (!zip.getCurrentFileInfo(&info) || !info.name.startsWith(thumbPrefix))
            continue;
        const ZqPanoramaNodeSPtr node = findNode(info.name.mid(thumbPrefix.size()));
        if (!node)
            continue;
        if (progress) {
            progress->setLabel(tr("Loading Thumbnail %1").arg(info.name.mid(thumbPrefix.size())));
            progress->step();
        }
        QuaZipFile entry(&zip);
        if (entry.open(QIODevice::ReadOnly))
            node->setPreviewImageRaw(entry.readAll(), info.dateTime);
    }
    if (progress)
        progress->stop();
    return true;
}

bool VsrPanoramaProject::load(QString fileName, ZqProgressPtr progress, QString projectFilename_)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        emit showErrorMessage(tr("File can't be opened!"), true);
        return false;
    }
    if (progress) {
        progress->start();
        progress->setProcessEvents(true);
    }
    const QByteArray head = file.peek(8);
    if (loader_)
        loader_->stopNodeLoading();
    QElapsedTimer timer;
    timer.start();
    const QString oldName = projectFilename();
    const bool oldNeedsSaveAs = needsSaveAs;
    const bool oldLegacyFormat = legacyFormat;
    needsSaveAs = false;
    legacyFormat = false;

    bool ok = false;
    if (fileName == newProjectResource) {
        clearProject();
        settings_->fromJson(QJsonObject());
        masterNode_ = ZqPanoramaNodeSPtr::create(this);
        masterNode_->fromJson(QJsonObject(), false);
        masterNode_->setId(QStringLiteral("master"));
        ok = true;
    } else {
        if (projectFilename_.isEmpty())
            setProjectFilename(fileName);
        else
            setProjectFilename(projectFilename_ == QLatin1String("*") ? QString() : projectFilename_);

        if (head.startsWith("<?xml")) {
            const QString text = QString::fromUtf8(file.readAll());
            needsSaveAs = true;
            legacyFormat = true;
            ok = configFromString(text, progress) == 0;
        } else if (head.startsWith(QByteArray("PK\x03\x04", 4))) {
            ok = loadJson(&file, progress);
        } else if (head.startsWith('{')) {
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
            if (!document.isObject()) {
                emit showErrorMessage(tr("File can't be opened!"), true);
            } else if (readProjectObject(document.object(), progress)) {
                needsSaveAs = true;
                ok = true;
            }
        } else {
            emit showErrorMessage(tr("File can't be opened!"), true);
        }
    }
    file.close();
    tiledImageManager->unloadImages = settings_->unloadImages;

    if (ok) {
        savedPreviewChangeCount.store(previewChangeCount.load());
        setActivePanoramaElement(ZqPanoramaElementSPtr(), true);
        setActiveAnimation(QStringLiteral("Animation01"));
        emit panoramaProjectInitialized();
        if (useNimbrelSource()) {
            // The requests run on their own; one that fails at once means the
            // cloud copy is out of reach and the local copy is what the user sees.
            QString cloudError;
            for (const ZqProgressPtr& request : {sync()->downloadNodes(), sync()->startNotifications()})
                if (request && cloudError.isEmpty())
                    cloudError = request->lastError();
            if (!cloudError.isEmpty())
                emit showErrorMessage(tr("This project is set to open its cloud copy, which could not be reached: "
                                         "%1\nThe local copy '%2' was opened instead.")
                                          .arg(cloudError, QDir::toNativeSeparators(fileName)),
                                      false);
        }
        updateConnections();
        updateControlPointInstances();
        emit nodelistChanged();
    } else {
        setProjectFilename(oldName);
        needsSaveAs = oldNeedsSaveAs;
        legacyFormat = oldLegacyFormat;
    }
    if (progress)
        progress->stop();
    qDebug() << "Loading Project: " << timer.elapsed() << " ms";
    return ok;
}

void VsrPanoramaProject::writePanoramaElements()
{
    QSet<QString> cpids;
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
        node->writePanoramaElements();
        for (const auto& point : node->panoramaElementsType<ZqPanoramaElementControlPoint>())
            cpids.insert(point->id);
    }
    VsrConfigPanorama* masterCfg = masterNode_ ? masterNode_->configNode() : nullptr;
    if (!isTour() || !masterCfg)
        return;
    masterNode_->writePanoramaElements();
    VsrConfigPanoramaProjectSettings* cfgSettings = masterCfg->projectSettings();
    if (!cfgSettings)
        return;
    cfgSettings->pRemoveAllControlPointsData();
    for (const QString& id : std::as_const(cpids)) {
        const QSharedPointer<ZqDMControlPointData> data = settings_->controlPointData.value(id);
        if (!data)
            continue;
        VsrConfigPanoramaControlPointData* entry = cfgSettings->pAddNewControlPointData();
        entry->setId(id);
        entry->setDescription(data->description);
        entry->setSymbol(data->symbol);
    }
}
