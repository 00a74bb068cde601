// The project controller: every edit is one undo step that undo and redo take
// back and forth exactly, node additions from files, videos and folders,
// subtitle keyframes, the element clipboard and automatic linking.
#include "vistreltest.h"

#include "modaldialogdriver.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqdmanimations.h"
#include "undocommands/zqmap.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqprojectmapgrid.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementclip.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqdmcustomproperty.h"
#include "remap/steps/mrxremapaction.h"
#include "skin/skin.h"
#include "skin/skinvariable.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "zqmessagebox/zqcopymessagebox.h"
#include "zqmessagebox/zqmessagebox.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"
#include "zqsettings.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QAction>
#include <QClipboard>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

using Controller = QSharedPointer<ZqPanoProjectController>;
using Edit = std::function<void(ZqPanoProjectController&)>;
Q_DECLARE_METATYPE(Edit)

namespace {

// Drops the levelling's time stamp wherever it is: every change of the levelling, its undo
// and redo included, must stamp the time anew, so that pictures made from the node before
// the change count as stale. True when anything was dropped; only what changes is copied.
bool dropLevellingTime(QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        bool changed = false;
        for (qsizetype i = 0; i < array.size(); ++i) {
            QJsonValue item = array.at(i);
            if (dropLevellingTime(item)) {
                array.replace(i, item);
                changed = true;
            }
        }
        if (changed)
            value = array;
        return changed;
    }
    if (!value.isObject())
        return false;
    QJsonObject object = value.toObject();
    QList<QPair<QString, QJsonValue>> changes;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        QJsonValue inner = it.value();
        bool changed = dropLevellingTime(inner);
        if (it.key() == QLatin1String("levelling") && inner.isObject()
            && inner.toObject().contains(QLatin1String("timestamp"))) {
            QJsonObject levelling = inner.toObject();
            levelling.remove(QStringLiteral("timestamp"));
            inner = levelling;
            changed = true;
        }
        if (changed)
            changes.append({it.key(), inner});
    }
    for (const auto& [key, inner] : std::as_const(changes))
        object.insert(key, inner);
    if (!changes.isEmpty())
        value = object;
    return !changes.isEmpty();
}

// The whole project as its file would hold it, without the time of writing.
QByteArray projectJson(VsrPanoramaProject& project)
{
    QJsonObject object = project.toJson(VsrPanoramaProject::JsonExports(VsrPanoramaProject::projectFileGroups));
    object.remove(QStringLiteral("_created"));
    QJsonValue value(object);
    dropLevellingTime(value);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// Where two project texts part, for the failure message.
QByteArray difference(const QByteArray& a, const QByteArray& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 80);
    return a.mid(from, 200) + "\n  <>  " + b.mid(from, 200);
}

QSharedPointer<ZqPanoramaElementPointHotspot> hotspot(const QString& id, const QString& url)
{
    auto hs = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    hs->id = id;
    hs->linkType = HotspotLinkNode;
    hs->url = url;
    hs->target = QStringLiteral("$fwd");
    hs->pan = 30;
    hs->tilt = -5;
    return hs;
}

// Three nodes with GPS along a parallel, a linked hotspot whose pan and tilt
// a clip animates, a sequence naming that clip twice, tags and a floor plan.
Controller makeTour()
{
    auto controller = Controller::create();
    const auto project = controller->project();
    project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));
    for (int i = 1; i <= 3; ++i) {
        const auto node = project->addNode(QStringLiteral("node%1").arg(i));
        node->userdata()->setTitle(QStringLiteral("%1").arg(QChar(u'd' - i)));
        node->userdata()->setLatitude(47.0);
        node->userdata()->setLongitude(15.0 + i * 1e-4);
        node->userdata()->tags = {QStringLiteral("garden")};
    }
    const auto node1 = project->node(0);
    const auto hs = hotspot(QStringLiteral("Point01"), QStringLiteral("{node2}"));
    hs->nodeId = node1->id();
    node1->elements.append(hs);
    const auto second = hotspot(QStringLiteral("Point02"), QStringLiteral("{node3}"));
    second->nodeId = node1->id();
    node1->elements.append(second);
    auto clip = QSharedPointer<ZqPanoramaElementClip>::create();
    clip->title = QStringLiteral("Clip01");
    clip->length = 50;
    for (const QString& track : {QStringLiteral("Point01|pan"), QStringLiteral("Point01|tilt")}) {
        clip->additionalTrackTitles.insert(track, track);
        clip->additionalTrackTypes.insert(track, SkinVariableHotspot);
        const auto keyframe = clip->addNewKeyframe();
        keyframe->keyframeProperty =
            track.endsWith(QLatin1String("pan")) ? KeyframePropertyHotspotPan : KeyframePropertyHotspotTilt;
        keyframe->additionalTrackId = track;
        keyframe->hotspotId = QStringLiteral("Point01");
        keyframe->time = 10;
        keyframe->value = 12;
    }
    clip->hotspotTrackIds = {QStringLiteral("Point01")};
    for (auto* titles : {&clip->variableTrackTitles, &clip->additionalTrackTitles})
        titles->insert(QStringLiteral("caption"), QStringLiteral("Caption"));
    for (auto* types : {&clip->variableTrackTypes, &clip->additionalTrackTypes})
        types->insert(QStringLiteral("caption"), SkinVariableText);
    node1->elements.append(clip);
    auto sound = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    sound->id = QStringLiteral("_background");
    sound->pan = -1;
    sound->tilt = -1;
    sound->level = 0.5;
    node1->elements.append(sound);
    const auto sequence = project->projectAnimations()->addNewAnimation(QStringLiteral("Walk"));
    sequence->addSequenceElement(QStringLiteral("node1"), QStringLiteral("Clip01"));
    sequence->addSequenceElement(QStringLiteral("node2"), QStringLiteral("Clip01"));
    sequence->addSequenceElement(QStringLiteral("node1"), QStringLiteral("Clip01"));
    VsrConfigPanoramaFloorplanItem* plan = project->floorplans()->addNewFloorplan();
    plan->setId(QStringLiteral("fp1"));
    plan->setType(1);
    plan->setFloorplanTags(QStringLiteral("garden|hall"));
    // Copies to the tour go ahead without asking and without a notice.
    ZqSettings settings;
    settings.setValue(QStringLiteral("ignoremessage/copytotour"), true);
    settings.setValue(QStringLiteral("general/showcopymessage"), false);
    return controller;
}

ZqPanoramaNodeSPtr node(ZqPanoProjectController& c, int index)
{
    return c.project()->node(index);
}

// A custom property declared through the controller, its step forgotten.
void declare(ZqPanoProjectController& c, const QString& name, SkinVariablePropertyType kind)
{
    c.slotCustomPropertiesAddProp(name, SkinVariableText, QStringLiteral("none"), kind, QString(), VarMetaData());
    c.undoStack()->clear();
}

void setValue(ZqPanoProjectController& c, int nodeIndex, const QString& name, const QString& value)
{
    const auto record = node(c, nodeIndex)->userdata()->customValues->addNewCustomPropValue();
    record->variableName = name;
    record->propValue = value;
}

// The third node holds the model: control points placed on it, seen from the
// first node as from a camera at (0.5, 0.5, 0.5), and a camera point of the
// first node at (7, 8, 9) to be aligned.
QSharedPointer<ZqPanoramaElementFeature> placeCameraScene(ZqPanoProjectController& c)
{
    const auto pano = node(c, 0);
    const auto model = node(c, 2);
    const double points[][3] = {{4, 0, 3}, {-3, 2, 5}, {2, 3, -4}, {-4, -1, -2}, {0, 4, 1}};
    for (int i = 0; i < 5; ++i) {
        const double x = points[i][0] - 0.5, y = points[i][1] - 0.5, z = points[i][2] - 0.5;
        auto seen = QSharedPointer<ZqPanoramaElementControlPoint>::create();
        seen->id = QStringLiteral("cp%1").arg(i);
        seen->pan = std::atan2(-x, -z) * 180 / M_PI;
        seen->tilt = std::asin(y / std::sqrt(x * x + y * y + z * z)) * 180 / M_PI;
        seen->nodeId = pano->id();
        pano->elements.append(seen);
        auto placed = QSharedPointer<ZqPanoramaElementControlPoint>::create();
        placed->id = seen->id;
        placed->position3D = ZqVector3d<double>(points[i][0], points[i][1], points[i][2]);
        placed->nodeId = model->id();
        model->elements.append(placed);
    }
    auto camera = QSharedPointer<ZqPanoramaElementFeature>::create();
    camera->id = pano->id();
    camera->featureType = ZqPanoramaElementFeature::FeatureNode;
    camera->position3D = ZqVector3d<double>(7, 8, 9);
    camera->nodeId = model->id();
    model->elements.append(camera);
    return camera;
}

MarkerItemSPtr marker(const QString& nodeId, QPoint position, bool autoPlace)
{
    auto item = MarkerItemSPtr::create();
    item->nodeId = nodeId;
    item->floorplanId = QStringLiteral("fp1");
    item->position = position;
    item->autoPlace = autoPlace;
    return item;
}

QStringList links(const VsrPanoramaProject& project)
{
    QStringList result;
    for (const auto& n : project.allNodes())
        for (const auto& hs : n->panoramaElementsType<ZqPanoramaElementPointHotspot>())
            if (hs->linkType == HotspotLinkNode)
                result.append(n->id() + QLatin1Char('>') + hs->url);
    result.sort();
    return result;
}

void writeImage(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path));
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestZqPanoProjectController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void editsAreOneUndoStep_data();
    void editsAreOneUndoStep();
    void hotspotRenameCarriesItsTracks();
    void stackState();
    void addNodesFromFiles();
    void addNodesFromFolder();
    void folderFrameOrder_data();
    void folderFrameOrder();
    void videoFrameFiles();
    void srtTimecodes_data();
    void srtTimecodes();
    void srtKeyframes_data();
    void srtKeyframes();
    void clipboardRoundTrip();
    void clipboardIgnoresForeignText();
    void automaticLinking();
    void copyToSelectedNodes_data();
    void copyToSelectedNodes();
    void customPropertyDeletion_data();
    void customPropertyDeletion();
    void animationPropertyFollowsItsTracks();
    void customPropertyIndexStaysDistinct();
    void skinVariableMenu();
    void linksDrawnOnMaps();
    void planPositionNeedsThePlanImage_data();
    void planPositionNeedsThePlanImage();
    void copyToTourAsksAndTells_data();
    void copyToTourAsksAndTells();
    void solverFailureKeepsThePose();
};

void TestZqPanoProjectController::editsAreOneUndoStep_data()
{
    QTest::addColumn<Edit>("prepare");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("text");
    const Edit none = [](ZqPanoProjectController&) {};

    const auto hs = [](ZqPanoProjectController& c) {
        return node(c, 0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().first();
    };
    QTest::newRow("create element") << none << Edit([](ZqPanoProjectController& c) {
        c.slotCreatePanoramaElement(node(c, 1), QStringLiteral("Create Point Hotspot"),
                                    hotspot(QStringLiteral("Point01"), QStringLiteral("{node1}")), false);
    }) << "Create Point Hotspot";
    QTest::newRow("first camera point locks the model") << none << Edit([](ZqPanoProjectController& c) {
        auto camera = QSharedPointer<ZqPanoramaElementFeature>::create();
        camera->id = QStringLiteral("node1");
        camera->featureType = ZqPanoramaElementFeature::FeatureNode;
        c.slotCreatePanoramaElement(node(c, 2), QStringLiteral("Create Camera Point"), camera, false);
    }) << "Create Camera Point";
    QTest::newRow("modify element") << none << Edit([hs](ZqPanoProjectController& c) {
        const auto live = hs(c);
        const auto before = live->cloneElement();
        live->pan = 77;
        c.slotModifyPanoramaElement(node(c, 0), QStringLiteral("Move Hotspot"), before, live,
                                    PanoramaElementProperty(2));
    }) << "Move Hotspot";
    QTest::newRow("delete element") << none << Edit([hs](ZqPanoProjectController& c) {
        c.slotDeletePanoramaElement(node(c, 0), QStringLiteral("Delete"), hs(c));
    }) << "Delete";
    QTest::newRow("rearrange elements") << none << Edit([hs](ZqPanoProjectController& c) {
        c.slotRearrangePanoramaElements(node(c, 0), QStringLiteral("Order"), hs(c), 2);
    }) << "Order";
    QTest::newRow("default pan") << none << Edit([](ZqPanoProjectController& c) {
        auto view = QSharedPointer<ZqViewingParameters>::create(*node(c, 0)->viewingParameters());
        view->defaultPan = 45;
        c.slotModifyViewingParameters(node(c, 0), view, ViewingParametersDefaultPan, QStringLiteral("Pan"));
    }) << "Pan";
    QTest::newRow("start node") << none << Edit([](ZqPanoProjectController& c) { c.slotSetStartPano(node(c, 2)); })
                                << "Set Start Panorama";
    QTest::newRow("remove node in a sequence") << none << Edit([](ZqPanoProjectController& c) {
        c.slotRemoveNode(node(c, 0));
    }) << "Remove Node";
    QTest::newRow("rearrange selected nodes") << Edit([](ZqPanoProjectController& c) {
        node(c, 0)->selected = true;
        node(c, 1)->selected = true;
    }) << Edit([](ZqPanoProjectController& c) { c.slotRearrangeNodes(node(c, 2), true); }) << "Rearrange Nodes";
    QTest::newRow("sort by title") << none << Edit([](ZqPanoProjectController& c) {
        c.slotSortNodes(c.project()->getNodeList(), UserDataTitle);
    }) << "Sort Nodes";
    QTest::newRow("user data names its fields") << none << Edit([](ZqPanoProjectController& c) {
        auto data = ZqDMUserdataSPtr::create(*node(c, 0)->userdata());
        data->setTitle(QStringLiteral("Hall"));
        data->author = QStringLiteral("Ann");
        data->setLatitude(46.0);
        data->setLongitude(14.0);
        c.slotModifyUserdata(node(c, 0), data);
    }) << "Modify User Data Title, Author, Node Position";
    QTest::newRow("rename tag") << Edit([](ZqPanoProjectController& c) {
        c.slotAssignTagColor(QStringLiteral("garden"), QStringLiteral("#00ff00"));
        c.slotAssignTagSymbol(QStringLiteral("garden"), QStringLiteral("leaf"), QStringLiteral("#00ff00"));
        c.slotStreetviewAddLevel(QStringLiteral("garden"), QStringLiteral("Ground"), 0);
        c.undoStack()->clear();
    }) << Edit([](ZqPanoProjectController& c) { c.slotRenameTag(QStringLiteral("garden"), QStringLiteral("park")); })
                                << "Rename Tag";
    QTest::newRow("remove tag") << none << Edit([](ZqPanoProjectController& c) {
        c.slotRemoveTagFromProject(QStringLiteral("garden"));
    }) << "Remove Tag from Project";
    QTest::newRow("tag colour") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAssignTagColor(QStringLiteral("garden"), QStringLiteral("#ff0000"));
    }) << "Assign Tag Color";
    QTest::newRow("tag symbol") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAssignTagSymbol(QStringLiteral("garden"), QStringLiteral("leaf"), QStringLiteral("#00ff00"));
    }) << "Assign Tag Symbol";
    QTest::newRow("mute tag") << none << Edit([](ZqPanoProjectController& c) { c.slotMuteTag(QStringLiteral("garden"), true); })
                              << "Mute Tag";
    QTest::newRow("copy default pan to tour") << none << Edit([](ZqPanoProjectController& c) {
        ZqViewingParameters values(*node(c, 0)->viewingParameters());
        values.defaultPan = 120;
        c.slotCopyViewingParameterToTourNodes(node(c, 0), &values, ViewingParametersDefaultPan,
                                              QStringLiteral("Default Pan"));
    }) << "Copy Default Pan to All Tour Nodes";
    QTest::newRow("copy background sound to tour") << none << Edit([](ZqPanoProjectController& c) {
        c.slotCopyBGSoundToTourNodes(node(c, 0));
    }) << "Copy Background Sound to All Tour Nodes";
    QTest::newRow("copy title to tour") << none << Edit([](ZqPanoProjectController& c) {
        c.slotCopyUserdataToTourNodes(node(c, 0), node(c, 0)->userdata(), UserDataTitle, QStringLiteral("Title"));
    }) << "Copy Title to All Tour Nodes";
    QTest::newRow("create clip in a sequence") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationCreateClip(QStringLiteral("node2"), QStringLiteral("Clip02"), QStringLiteral("Walk"), false,
                                  false, 0);
    }) << "Create Animation Clip";
    QTest::newRow("clip length") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationChangeClipLength(QStringLiteral("node1"), QStringLiteral("Clip01"), 80);
    }) << "Change Animation Clip Length";
    QTest::newRow("rename clip used by two steps") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationModifyClip(QStringLiteral("node1"), QStringLiteral("Clip01"), QStringLiteral("Intro"), true);
    }) << "Modify Animation Clip";
    QTest::newRow("remove clip used by two steps") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationRemoveClip(QStringLiteral("node1"), QStringLiteral("Clip01"));
    }) << "Remove Animation Clip";
    QTest::newRow("duplicate clip") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationDuplicateClip(QStringLiteral("node1"), QStringLiteral("Clip01"), QStringLiteral("Clip02"),
                                     QStringLiteral("Walk"));
    }) << "Duplicate Animation Clip";
    QTest::newRow("create keyframe") << none << Edit([](ZqPanoProjectController& c) {
        ZqKeyframe keyframe;
        keyframe.time = 30;
        keyframe.value = 90;
        c.slotAnimationCreateKeyframe(QStringLiteral("node1"), QStringLiteral("Clip01"), &keyframe, true);
    }) << "Create Keyframe";
    QTest::newRow("modify keyframe") << none << Edit([](ZqPanoProjectController& c) {
        const auto clip = node(c, 0)->findAnimationClip(QStringLiteral("Clip01"));
        ZqKeyframe after = *clip->keyframes.first();
        after.value = -40;
        after.time = 20;
        c.slotAnimationModifyKeyframe(QStringLiteral("Move Keyframe"), QStringLiteral("node1"),
                                      QStringLiteral("Clip01"), clip->keyframes.first().data(), &after, true);
    }) << "Move Keyframe";
    QTest::newRow("delete keyframe") << none << Edit([](ZqPanoProjectController& c) {
        const auto clip = node(c, 0)->findAnimationClip(QStringLiteral("Clip01"));
        c.slotAnimationDeleteKeyframe(QStringLiteral("node1"), QStringLiteral("Clip01"), clip->keyframes.first().data());
    }) << "Delete Keyframe";
    QTest::newRow("add sequence") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationAddAnimation(QStringLiteral("Tour"));
    }) << "Create Animation Sequence";
    QTest::newRow("rename sequence") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationModifyAnimation(QStringLiteral("Walk"), QStringLiteral("Run"));
    }) << "Change Sequence Title";
    QTest::newRow("duplicate sequence") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationDuplicateAnimation(QStringLiteral("Walk"));
    }) << "Duplicate Animation Sequence";
    QTest::newRow("remove sequence") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationRemoveAnimation(QStringLiteral("Walk"));
    }) << "Remove Animation Sequence";
    QTest::newRow("move step") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationRearrangeSequenceElement(QStringLiteral("Walk"), 0, 3);
    }) << "Rearrange Animation Sequence Elements";
    QTest::newRow("add track") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationAddAdditionalTrack(QStringLiteral("node1"), QStringLiteral("Clip01"), QStringLiteral("Title"),
                                          QStringLiteral("title"), SkinVariableText);
    }) << "Add Animation Track";
    QTest::newRow("remove track") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationRemoveAdditionalTrack(QStringLiteral("node1"), QStringLiteral("Clip01"),
                                             QStringLiteral("caption"));
    }) << "";
    QTest::newRow("project settings") << none << Edit([](ZqPanoProjectController& c) {
        ZqProjectSettings settings(*c.project()->projectSettings());
        settings.title = QStringLiteral("Harbour");
        c.slotModifyProjectSettings(settings);
    }) << "Modify Project Settings";
    QTest::newRow("remove all links") << none << Edit([](ZqPanoProjectController& c) { c.slotRemoveLinks(); })
                                      << "Remove All Links";
    QTest::newRow("link hotspot") << none << Edit([](ZqPanoProjectController& c) {
        c.createAutolinkHotspot(node(c, 1), node(c, 2));
    }) << "Create Point Hotspot";
    QTest::newRow("add floor plan") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAddFloorplan(QStringLiteral("plan.png"), QStringLiteral("fp2"));
    }) << "Add Floor Plan";
    QTest::newRow("floor plan title") << none << Edit([](ZqPanoProjectController& c) {
        auto* record = new ZqMap;
        record->title = QStringLiteral("Ground floor");
        c.slotModifyFloorplan(c.project()->findFloorplan(QStringLiteral("fp1")), record, MapPropertyTitle,
                              QStringLiteral("Floor Plan Title"));
    }) << "Floor Plan Title";
    QTest::newRow("copy georeference") << Edit([](ZqPanoProjectController& c) {
        VsrConfigPanoramaFloorplanItem* second = c.project()->floorplans()->addNewFloorplan();
        second->setId(QStringLiteral("fp2"));
        second->setType(1);
        VsrConfigPanoramaFloorplanItem* first = c.project()->findFloorplan(QStringLiteral("fp1"));
        first->setFloorplanLatitude(QStringLiteral("47.1"));
        first->setFloorplanLongitude(QStringLiteral("15.2"));
        first->setFloorplanNorth(30);
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotCopyFloorplanGeoref(c.project()->findFloorplan(QStringLiteral("fp1")), true);
    }) << "Copy georeference data to all floor plans";
    QTest::newRow("place node on plan") << none << Edit([](ZqPanoProjectController& c) {
        c.slotPutNodeOnFloorplan(QStringLiteral("node2"), QStringLiteral("fp1"), 40, 60);
    }) << "Place Node on Map";
    QTest::newRow("street view level") << none << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewAddLevel(QStringLiteral("garden"), QStringLiteral("Ground"), 0);
    }) << "Add Level";
    QTest::newRow("place id names an untitled node") << Edit([](ZqPanoProjectController& c) {
        node(c, 1)->userdata()->setTitle(QString());
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewAddPlaceId(node(c, 1), QStringLiteral("ChIJ1"), QStringLiteral("Old Harbour"));
    }) << "Add Place ID";
    QTest::newRow("control point data") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAddControlPointData(QStringLiteral("cp1"), QStringLiteral("star"), QStringLiteral("Tower"),
                                  QStringLiteral("Assign Control Point Symbol"));
    }) << "Assign Control Point Symbol";
    QTest::newRow("add custom property") << none << Edit([](ZqPanoProjectController& c) {
        VarMetaData limits;
        limits.limits = SkinVariableLimitsMinMaxSlider;
        limits.maxValue = 5;
        c.slotCustomPropertiesAddProp(QStringLiteral("speed"), SkinVariableNumber, QStringLiteral("1"),
                                      SkinVariablePropertyAnimation, QStringLiteral("Speed"), limits);
    }) << "Add Custom Property";
    const Edit room = [](ZqPanoProjectController& c) {
        declare(c, QStringLiteral("room"), SkinVariablePropertyUserdata);
        setValue(c, 0, QStringLiteral("room"), QStringLiteral("hall"));
        setValue(c, 2, QStringLiteral("room"), QStringLiteral("porch"));
    };
    QTest::newRow("custom property description") << room << Edit([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesModifyProp(QStringLiteral("room"), QStringLiteral("Room name"), QStringLiteral("hall"),
                                         true);
    }) << "Modify Custom Property Description";
    QTest::newRow("custom property default") << room << Edit([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesModifyProp(QStringLiteral("room"), QString(), QStringLiteral("hall"), false);
    }) << "Modify Custom Property Default Value";
    QTest::newRow("custom property limits") << Edit([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesAddProp(QStringLiteral("size"), SkinVariableNumber, QStringLiteral("1"),
                                      SkinVariablePropertyUserdata, QString(), VarMetaData());
        c.undoStack()->clear();
    }) << Edit([](ZqPanoProjectController& c) {
        VarMetaData limits;
        limits.limits = SkinVariableLimitsMinMaxSpinBox;
        limits.minValue = -3;
        limits.precision = 0;
        c.slotCustomPropertiesModifyMetaData(QStringLiteral("size"), limits);
    }) << "Modify Custom Property";
    QTest::newRow("new custom property value") << room << Edit([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesModifyUserdataCustomProp(QStringLiteral("node2"), QStringLiteral("room"),
                                                       QStringLiteral("kitchen"));
    }) << "Modify Custom Property Value";
    QTest::newRow("changed custom property value") << room << Edit([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesModifyUserdataCustomProp(QStringLiteral("node1"), QStringLiteral("room"),
                                                       QStringLiteral("kitchen"));
    }) << "Modify Custom Property Value";
    QTest::newRow("copy custom property value to tour") << room << Edit([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesCopyUserdataCustomPropToTour(QStringLiteral("room"), QStringLiteral("attic"));
    }) << "Copy Custom Property Value to All Tour Nodes";
    QTest::newRow("delete user data property") << room << Edit([](ZqPanoProjectController& c) {
        c.slotCustomPropertiesDeleteProp(QStringLiteral("room"));
    }) << "Delete Custom Property";
    QTest::newRow("delete hotspot property") << Edit([](ZqPanoProjectController& c) {
        declare(c, QStringLiteral("door"), SkinVariablePropertyHotspot);
        node(c, 0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().first()->addCustomProp(
            QStringLiteral("door"), QStringLiteral("oak"));
    }) << Edit([](ZqPanoProjectController& c) { c.slotCustomPropertiesDeleteProp(QStringLiteral("door")); })
                                             << "Delete Custom Property";
    QTest::newRow("remove clip with the only track of a property") << Edit([](ZqPanoProjectController& c) {
        declare(c, QStringLiteral("caption"), SkinVariablePropertyAnimation);
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationRemoveClip(QStringLiteral("node1"), QStringLiteral("Clip01"));
    }) << "Remove Animation Clip";
    QTest::newRow("cloud id") << none << Edit([](ZqPanoProjectController& c) {
        c.slotSetNimbrelId(QStringLiteral("p-17"), QStringLiteral("acc-3"));
    }) << "Update Nimbrel Project ID";
    QTest::newRow("cloud unlink") << Edit([](ZqPanoProjectController& c) {
        c.project()->setNimbrelId(QStringLiteral("p-17"), QStringLiteral("acc-3"));
    }) << Edit([](ZqPanoProjectController& c) { c.slotSetNimbrelId(QString(), QString()); })
                                  << "Update Nimbrel Project ID";
    QTest::newRow("link drawn on a floor plan") << none << Edit([](ZqPanoProjectController& c) {
        c.slotLinkNodesOnFloorplan(marker(QStringLiteral("node2"), {10, 10}, true),
                                   marker(QStringLiteral("node3"), {40, 50}, false));
    }) << "";
    QTest::newRow("link drawn on a map") << none << Edit([](ZqPanoProjectController& c) {
        c.slotLinkNodesOnMap(marker(QStringLiteral("node3"), {}, true), marker(QStringLiteral("node1"), {}, true));
    }) << "";
    QTest::newRow("link deleted on a map") << none << Edit([](ZqPanoProjectController& c) {
        auto link = LinkItemSPtr::create();
        link->hotspot = node(c, 0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().last();
        link->source = marker(QStringLiteral("node1"), {}, false);
        link->target = marker(QStringLiteral("node3"), {}, false);
        c.slotRemoveLinkFromFloorplan(link);
    }) << "Delete Point Hotspot";
    QTest::newRow("add empty node") << none << Edit([](ZqPanoProjectController& c) { c.slotAddNode({}); })
                                    << "Add empty Node";
    QTest::newRow("remove selected nodes") << Edit([](ZqPanoProjectController& c) {
        node(c, 1)->selected = true;
        node(c, 2)->selected = true;
    }) << Edit([](ZqPanoProjectController& c) { c.slotRemoveSelectedNodes(); }) << "Remove Nodes";
    QTest::newRow("modify input") << none << Edit([](ZqPanoProjectController& c) {
        auto* input = new ZqPanoInput(*node(c, 0)->input());
        input->hfov = 120;
        c.slotModifyInput(node(c, 0), input, PanoInputHFov, QStringLiteral("Field of View"));
    }) << "Field of View";
    QTest::newRow("copy input parameter to tour") << none << Edit([](ZqPanoProjectController& c) {
        ZqPanoInput values(*node(c, 0)->input());
        values.hfov = 120;
        c.slotCopyInputParameterToTourNodes(node(c, 0), &values, PanoInputHFov, QStringLiteral("Field of View"));
    }) << "Copy Field of View to All Tour Nodes";
    QTest::newRow("copy background sound level to tour") << Edit([](ZqPanoProjectController& c) {
        auto sound = node(c, 0)->getBackgroundSound()->cloneElement().staticCast<ZqPanoramaElementPinnedMedia>();
        sound->level = 1;
        sound->nodeId = node(c, 1)->id();
        node(c, 1)->elements.append(sound);
    }) << Edit([](ZqPanoProjectController& c) { c.slotCopyBGSoundLevelToTourNodes(node(c, 0)); })
                                                         << "Copy Background Sound Level to All Tour Nodes";
    QTest::newRow("copy hotspot target") << Edit([](ZqPanoProjectController& c) {
        node(c, 0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().first()->target = QStringLiteral("$cur");
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotCopyHotspotTarget(node(c, 0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().first());
    }) << "Copy Hotspot Target";
    QTest::newRow("create output") << none << Edit([](ZqPanoProjectController& c) {
        c.slotCreateOutput(new VsrConfigPanoramaOutputHtmlCss(QDomNode()), QStringLiteral("Add Output"));
    }) << "Add Output";
    QTest::newRow("delete output") << Edit([](ZqPanoProjectController& c) {
        c.slotCreateOutput(new VsrConfigPanoramaOutputHtmlCss(QDomNode()), QStringLiteral("Add Output"));
        c.undoStack()->clear();
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotDeleteOutput(c.project()->output()->outputs.last(), QStringLiteral("Delete Output"));
    }) << "Delete Output";
    QTest::newRow("modify output") << Edit([](ZqPanoProjectController& c) {
        c.slotCreateOutput(new VsrConfigPanoramaOutputHtmlCss(QDomNode()), QStringLiteral("Add Output"));
        c.undoStack()->clear();
    }) << Edit([](ZqPanoProjectController& c) {
        VsrConfigPanoramaOutputItem* item = c.project()->output()->outputs.last();
        auto* edited = item->clone<VsrConfigPanoramaOutputHtmlCss>();
        edited->setSkinFile(QStringLiteral("skins/plain.zqsk"));
        c.slotModifyOutput(item, edited, PanoOutputSkinFile, QStringLiteral("Skin"));
    }) << "Skin";
    QTest::newRow("modify several input settings") << none << Edit([](ZqPanoProjectController& c) {
        auto* input = new ZqPanoInput(*node(c, 1)->input());
        input->hfov = 90;
        input->levelPitch = 2;
        c.slotModifyInputSet(node(c, 1), input, {PanoInputHFov, PanoInputLevelPitch}, QStringLiteral("Levelling"));
    }) << "Levelling";
    QTest::newRow("auto tag output title") << none << Edit([](ZqPanoProjectController& c) {
        c.slotExportAutoTag(QStringLiteral("garden"), QStringLiteral("Garden"));
    }) << "Set Auto Tag Export Title";
    QTest::newRow("append sequence step") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationAddSequenceElement(QStringLiteral("Walk"), QStringLiteral("node3"), QStringLiteral("Clip01"));
    }) << "Append Animation Sequence Element";
    QTest::newRow("remove sequence step") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationRemoveSequenceElement(QStringLiteral("Walk"), 1);
    }) << "Remove Animation Sequence Element";
    QTest::newRow("edit track") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationEditAdditionalTrack(QStringLiteral("node1"), QStringLiteral("Clip01"),
                                           QStringLiteral("caption"), QStringLiteral("Subtitle"),
                                           QStringLiteral("subtitle"));
    }) << "";
    QTest::newRow("remove the last track of a property") << Edit([](ZqPanoProjectController& c) {
        declare(c, QStringLiteral("caption"), SkinVariablePropertyAnimation);
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotAnimationRemoveAdditionalTrack(QStringLiteral("node1"), QStringLiteral("Clip01"),
                                             QStringLiteral("caption"));
    }) << "Remove Animation Track";
    QTest::newRow("keyframes from subtitles") << none << Edit([](ZqPanoProjectController& c) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cues.srt"));
        writeText(path, "1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nBye\n");
        c.slotAnimationCreateKeyframesFromSRTFile(QStringLiteral("node1"), QStringLiteral("Clip01"),
                                                  QStringLiteral("caption"), path);
    }) << "Create Keyframes from Subtitles";
    QTest::newRow("project background sound") << none << Edit([](ZqPanoProjectController& c) {
        auto sound = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
        sound->fileName = QStringLiteral("music.mp3");
        sound->level = 0.25;
        c.slotModifyProjectBgSound(sound, QStringLiteral("Background Sound"), PanoramaElementLevel);
    }) << "Background Sound";
    QTest::newRow("floor plan grid") << none << Edit([](ZqPanoProjectController& c) {
        ZqProjectMapGrid grid;
        grid.visible = true;
        grid.spacing = 2.5;
        c.slotModifyProjectMapGrid(&grid, true);
    }) << "Modify Floor Plan Grid";
    QTest::newRow("import project") << none << Edit([](ZqPanoProjectController& c) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.vsrt"));
        QVERIFY(makeTour()->saveProjectFile(path));
        c.addProjectFile({}, path);
    }) << "Import Project";
    QTest::newRow("link sequential") << Edit([](ZqPanoProjectController& c) {
        c.slotRemoveLinks();
        c.undoStack()->clear();
    }) << Edit([](ZqPanoProjectController& c) { c.slotLinkNodesSequential(); }) << "Automatic Linking Sequential";
    QTest::newRow("link complete") << none << Edit([](ZqPanoProjectController& c) { c.slotLinkNodesComplete(); })
                                   << "Automatic Linking Complete";
    QTest::newRow("link from current") << Edit([](ZqPanoProjectController& c) {
        c.project()->setCurrentNode(node(c, 2));
    }) << Edit([](ZqPanoProjectController& c) { c.slotLinkNodesFromCurrent(); })
                                       << "Automatic Linking From Current Node";
    QTest::newRow("link on a floor plan") << Edit([](ZqPanoProjectController& c) {
        c.slotRemoveLinks();
        for (int i = 0; i < 3; ++i)
            c.slotPutNodeOnFloorplan(node(c, i)->id(), QStringLiteral("fp1"), 100 * i, 50);
        c.undoStack()->clear();
    }) << Edit([](ZqPanoProjectController& c) { c.slotLinkNodesSpanningTreeFloorplan(QStringLiteral("fp1")); })
                                          << "Automatic Linking Closest Node";
    QTest::newRow("node position from a plan") << Edit([](ZqPanoProjectController& c) {
        const QString file = QDir::temp().filePath(QStringLiteral("controller-plan.png"));
        writeImage(file, 200, 100);
        VsrConfigPanoramaFloorplanItem* plan = c.project()->findFloorplan(QStringLiteral("fp1"));
        plan->setFloorplanFileName(file);
        plan->setFloorplanLatitude(QStringLiteral("47.1"));
        plan->setFloorplanLongitude(QStringLiteral("15.2"));
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotSetNodeLatLngFromFloorplanPos(c.project()->findFloorplan(QStringLiteral("fp1")), QStringLiteral("node2"),
                                            150, 20);
    }) << "Modify User Data Node Position";
    QTest::newRow("add map") << none << Edit([](ZqPanoProjectController& c) {
        c.slotAddMap(QStringLiteral("map1"), MapProviderOpenStreetMap, MapStyleOutdoors);
    }) << "Add Map";
    QTest::newRow("remove floor plan") << Edit([](ZqPanoProjectController& c) {
        c.slotPutNodeOnFloorplan(QStringLiteral("node2"), QStringLiteral("fp1"), 40, 60);
        c.undoStack()->clear();
    }) << Edit([](ZqPanoProjectController& c) { c.slotRemoveFloorplan(QStringLiteral("fp1")); }) << "Remove Map";
    const Edit placed = [](ZqPanoProjectController& c) {
        c.slotPutNodeOnFloorplan(QStringLiteral("node2"), QStringLiteral("fp1"), 40, 60);
        c.undoStack()->clear();
    };
    QTest::newRow("move node on plan") << placed << Edit([](ZqPanoProjectController& c) {
        c.slotMoveNodeOnFloorplan(QStringLiteral("node2"), QStringLiteral("fp1"), 80, 20);
    }) << "Move Node on Map";
    QTest::newRow("node GPS from plan") << placed << Edit([](ZqPanoProjectController& c) {
        c.slotSetNodeAutoPlaceOnFloorplan(QStringLiteral("node2"), QStringLiteral("fp1"), true);
    }) << "Toggle Node GPS from Map";
    QTest::newRow("remove node from plan") << placed << Edit([](ZqPanoProjectController& c) {
        c.slotRemoveNodeFromFloorplan(QStringLiteral("node2"), QStringLiteral("fp1"));
    }) << "Remove Node from Map";
    const Edit levels = [](ZqPanoProjectController& c) {
        c.slotStreetviewAddLevel(QStringLiteral("garden"), QStringLiteral("Ground"), 0);
        c.slotStreetviewAddReplacePlaceId(node(c, 0), QStringLiteral("ChIJ1"), QString());
        c.slotStreetviewAddPlaceId(node(c, 0), QStringLiteral("ChIJ2"), QString());
        c.slotStreetviewAddExternalLink(node(c, 0), QStringLiteral("photo-1"));
        c.undoStack()->clear();
    };
    QTest::newRow("modify level") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewModifyLevel(QStringLiteral("garden"), QStringLiteral("park"), QStringLiteral("Park"), 1);
    }) << "Modify Level";
    QTest::newRow("remove level") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewRemoveLevel(c.project()->projectSettings()->streetView.levels.first());
    }) << "Remove Level";
    QTest::newRow("replace place ids") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewAddReplacePlaceId(node(c, 0), QStringLiteral("ChIJ9"), QStringLiteral("Quay"));
    }) << "Add/Replace Place ID";
    QTest::newRow("edit place id") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewChangePlaceId(node(c, 0), QStringLiteral("ChIJ1"), QStringLiteral("ChIJ7"));
    }) << "Edit Place ID";
    QTest::newRow("rearrange place ids") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewRearrangePlaceId(node(c, 0), 1, 0);
    }) << "Rearrange Place IDs";
    QTest::newRow("remove place id") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewRemovePlaceId(node(c, 0), QStringLiteral("ChIJ2"));
    }) << "Remove Place ID";
    QTest::newRow("modify external link") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewModifyExternalLink(node(c, 0), QStringLiteral("photo-1"), QStringLiteral("photo-2"));
    }) << "Modify External Link";
    QTest::newRow("remove external link") << levels << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewRemoveExternalLink(node(c, 0), QStringLiteral("photo-1"));
    }) << "Remove External Link";
    QTest::newRow("photo id") << none << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewSetPhotoId(node(c, 0), QStringLiteral("CAoS1"), 12.5);
    }) << "Update Street View Photo ID";
    QTest::newRow("google account") << none << Edit([](ZqPanoProjectController& c) {
        c.slotStreetviewSetGoogleAccount(QStringLiteral("acc@example.invalid"));
    }) << "Set Google Account ID";
    QTest::newRow("align all camera points") << Edit([](ZqPanoProjectController& c) {
        placeCameraScene(c);
        c.project()->setCurrentNode(node(c, 2));
    }) << Edit([](ZqPanoProjectController& c) { c.slotAlignAllCameraPoints(ZqProgressPtr::create()); })
                                              << "Optimize all 3D Camera Positions";
    QTest::newRow("remove control points") << Edit([](ZqPanoProjectController& c) {
        for (int i = 0; i < 2; ++i) {
            auto point = QSharedPointer<ZqPanoramaElementControlPoint>::create();
            point->id = QStringLiteral("cp1");
            point->nodeId = node(c, i)->id();
            node(c, i)->elements.append(point);
        }
    }) << Edit([](ZqPanoProjectController& c) {
        c.slotRemoveControlPoints({QStringLiteral("cp1")});
    }) << "Remove Control Point from Project";
}

void TestZqPanoProjectController::editsAreOneUndoStep()
{
    QFETCH(Edit, prepare);
    QFETCH(Edit, edit);
    QFETCH(QString, text);
    const Controller controller = makeTour();
    VsrPanoramaProject& project = *controller->project();
    QUndoStack& stack = *controller->undoStack();
    prepare(*controller);

    const int startIndex = stack.index();
    const QByteArray before = projectJson(project);
    edit(*controller);
    QCOMPARE(stack.index(), startIndex + 1);
    QCOMPARE(stack.text(stack.index() - 1), text);
    const QByteArray after = projectJson(project);
    QVERIFY(after != before);

    for (int round = 0; round < 2; ++round) {
        stack.undo();
        // The project is written out once; the difference only for a failure.
        const QByteArray undone = projectJson(project);
        QVERIFY2(undone == before, undone == before ? "" : difference(undone, before).constData());
        stack.redo();
        const QByteArray redone = projectJson(project);
        QVERIFY2(redone == after, redone == after ? "" : difference(redone, after).constData());
    }
}

void TestZqPanoProjectController::hotspotRenameCarriesItsTracks()
{
    const Controller controller = makeTour();
    const auto node1 = node(*controller, 0);
    const auto live = node1->panoramaElementsType<ZqPanoramaElementPointHotspot>().first();
    const auto before = live->cloneElement();
    live->id = QStringLiteral("Door");
    controller->slotModifyPanoramaElement(node1, QStringLiteral("Rename"), before, live, PanoramaElementProperty(32));
    QCOMPARE(controller->undoStack()->count(), 1);
    const auto clip = node1->findAnimationClip(QStringLiteral("Clip01"));
    QCOMPARE(clip->additionalTrackTypes.keys(), (QStringList{"Door|pan", "Door|tilt", "caption"}));
    QCOMPARE(clip->additionalTrackTypes.value("Door|pan"), SkinVariableHotspot);
    QCOMPARE(clip->hotspotTrackIds, QStringList{"Door"});
    QCOMPARE(clip->variableTrackTitles.keys(), QStringList{"caption"});
    for (const auto& keyframe : std::as_const(clip->keyframes))
        QVERIFY(keyframe->additionalTrackId.startsWith(QLatin1String("Door|")));
    controller->undoStack()->undo();
    QCOMPARE(clip->additionalTrackTypes.keys(), (QStringList{"Point01|pan", "Point01|tilt", "caption"}));
    QCOMPARE(clip->hotspotTrackIds, QStringList{"Point01"});
    for (const auto& keyframe : std::as_const(clip->keyframes))
        QVERIFY(keyframe->additionalTrackId.startsWith(QLatin1String("Point01|")));
}

void TestZqPanoProjectController::stackState()
{
    const Controller controller = makeTour();
    controller->cleanUndoStack();
    controller->slotAddUndoDummy(QStringLiteral("Upload"));
    QCOMPARE(controller->undoStack()->count(), 1);
    QVERIFY(!controller->isClean());
    controller->undoStack()->undo();
    QVERIFY(controller->isClean());

    // One recomputation of the links per direction for a bracketed batch.
    QSignalSpy connections(controller->project().data(), &VsrPanoramaProject::connectionsChanged);
    controller->slotBeginUndoMacro(QStringLiteral("Batch"));
    controller->slotIgnoreConnectionUpdates(true);
    controller->createAutolinkHotspot(node(*controller, 1), node(*controller, 2));
    controller->createAutolinkHotspot(node(*controller, 2), node(*controller, 1));
    controller->slotIgnoreConnectionUpdates(false);
    controller->slotEndUndoMacro();
    const int onDo = int(connections.size());
    connections.clear();
    controller->undoStack()->undo();
    QCOMPARE(int(connections.size()), onDo);

    controller->slotProjectChanged();
    QCOMPARE(controller->undoStack()->count(), 0);
    QVERIFY(controller->undoStack()->isClean());

    const Controller fresh = Controller::create();
    QVERIFY(fresh->isNew());
    fresh->project()->setProjectFilename(QDir::temp().filePath(QStringLiteral("named.vsrt")));
    QVERIFY(!fresh->isNew());
}

void TestZqPanoProjectController::addNodesFromFiles()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    ZqSettings().setValue(QStringLiteral("ffmpeg/executable"), ffmpeg);
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("hall.jpg"));
    writeImage(first, 200, 100);
    QStringList faces;
    for (int i = 0; i < 6; ++i) {
        faces.append(dir.filePath(QStringLiteral("cube_%1.jpg").arg(i)));
        writeImage(faces.last(), 64, 64);
    }
    // A 3:2 video: a cube video of 3 x 2 faces.
    const QString video = dir.filePath(QStringLiteral("clip.mp4"));
    QCOMPARE(QProcess::execute(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "testsrc=size=96x64:rate=5:duration=1",
                                        "-pix_fmt", "yuv420p", video}),
             0);
    const QString model = dir.filePath(QStringLiteral("house.glb"));
    writeText(model, "glTF");

    const Controller controller = Controller::create();
    const auto project = controller->project();
    const QStringList files = QStringList{first} + faces + QStringList{video, model};
    const auto last = controller->addNodes(files, {});
    QCOMPARE(controller->undoStack()->count(), 1);
    QCOMPARE(controller->undoStack()->text(0), QStringLiteral("Adding Nodes"));
    QCOMPARE(project->nodeCount(), 4);
    QCOMPARE(project->currentNode(), project->node(0));
    QCOMPARE(last, project->node(3));

    const auto videoNode = project->node(2)->input();
    QCOMPARE(QFileInfo(project->expandFilename(videoNode->videoFile->rawName, true)).fileName(),
             QStringLiteral("clip.mp4"));
    QCOMPARE(int(videoNode->videoType), 14);
    const QString frame = project->expandFilename(videoNode->inputFile->rawName, true);
    QCOMPARE(QFileInfo(frame).fileName(), QStringLiteral("clip-01.tif"));
    QCOMPARE(QImage(frame).size(), QSize(96, 64));
    QCOMPARE(int(project->node(0)->input()->videoType), 1);

    const auto modelNode = project->node(3)->input();
    QVERIFY(modelNode->inputFile->rawName.isEmpty());
    QCOMPARE(QFileInfo(project->expandFilename(modelNode->modelFile->rawName, true)).fileName(),
             QStringLiteral("house.glb"));

    controller->undoStack()->undo();
    QCOMPARE(project->nodeCount(), 0);
    controller->undoStack()->redo();
    QCOMPARE(project->nodeCount(), 4);
}

void TestZqPanoProjectController::addNodesFromFolder()
{
    QTemporaryDir dir;
    for (const char* name : {"b.jpg", "a.png", "c.JPG"})
        writeImage(dir.filePath(QLatin1String(name)), 40, 20);
    writeText(dir.filePath(QStringLiteral("notes.txt")), "not an image");
    const Controller controller = Controller::create();
    controller->addNodesFromFolder(dir.path(), {});
    const auto project = controller->project();
    QCOMPARE(project->nodeCount(), 3);
    QStringList names;
    for (const auto& n : project->getNodeList())
        names.append(QFileInfo(n->input()->inputFile->rawName).fileName());
    QCOMPARE(names, (QStringList{"a.png", "b.jpg", "c.JPG"}));
    QCOMPARE(controller->undoStack()->count(), 1);
    QCOMPARE(ZqSettings().value(QStringLiteral("general/lastpath")).toString(), QDir(dir.path()).absolutePath());
}

void TestZqPanoProjectController::folderFrameOrder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("frame numbers") << QStringList{"shot.10.jpg", "shot.0.jpg", "shot.2.jpg"}
                                   << QStringList{"shot.0.jpg", "shot.2.jpg", "shot.10.jpg"};
    QTest::newRow("names without frames") << QStringList{"b10.jpg", "b2.jpg", "a.jpg"}
                                          << QStringList{"a.jpg", "b10.jpg", "b2.jpg"};
}

void TestZqPanoProjectController::folderFrameOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    for (const QString& name : files)
        writeImage(dir.filePath(name), 8, 4);
    QStringList names;
    for (const QString& path : ZqPanoProjectController::getImagesFromFolder(dir.path()))
        names.append(QFileInfo(path).fileName());
    QCOMPARE(names, expected);
    QCOMPARE(ZqPanoProjectController::mistikaIndex(QStringLiteral("noframe")), -1);
    QCOMPARE(ZqPanoProjectController::mistikaIndex(QStringLiteral("a.x.jpg")), 0);
}

void TestZqPanoProjectController::videoFrameFiles()
{
    QTemporaryDir dir;
    writeText(dir.filePath(QStringLiteral("clip-01.tif")), "");
    writeText(dir.filePath(QStringLiteral("clip-02.tif")), "");
    QCOMPARE(QFileInfo(ZqPanoProjectController::getPanoFrameFilename(dir.filePath("clip.mp4"))).fileName(),
             QStringLiteral("clip-03.tif"));
    QCOMPARE(QFileInfo(ZqPanoProjectController::getPanoFrameFilename(dir.filePath("shot.final.mp4"))).fileName(),
             QStringLiteral("shot-01.tif"));
    QCOMPARE(ZqPanoProjectController::ffmpegTimestamp(125432.7), QStringLiteral("02:05.432"));
    QCOMPARE(ZqPanoProjectController::ffmpegTimestamp(61005), QStringLiteral("01:01.005"));
}

void TestZqPanoProjectController::srtTimecodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("tenths");
    QTest::newRow("plain") << "00:01:02,345" << 623;
    QTest::newRow("rounds up") << "00:00:00,950" << 10;
    QTest::newRow("rounds down") << "00:00:00,940" << 9;
    QTest::newRow("one-digit hour") << "1:02:03,400" << 1234;
    QTest::newRow("hours") << "02:00:00,000" << 72000;
}

void TestZqPanoProjectController::srtTimecodes()
{
    QFETCH(QString, code);
    QFETCH(int, tenths);
    QCOMPARE(ZqPanoProjectController::getTimeFromSRTTimecode(code), tenths);
}

void TestZqPanoProjectController::srtKeyframes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("cues");
    QTest::newRow("two lines") << QByteArray("1\n00:00:01,000 --> 00:00:02,500\nHello\nWorld\n\n"
                                             "2\n00:00:03,000 --> 00:00:04,000\nBye\n")
                               << QStringList{"10=Hello\nWorld", "25=", "30=Bye", "40="};
    QTest::newRow("crlf") << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\nWorld\r\n\r\n")
                          << QStringList{"10=Hello\nWorld", "20="};
    QTest::newRow("back to back") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
                                                "2\n00:00:02,000 --> 00:00:03,000\nB\n\n\n")
                                  << QStringList{"10=A", "20=B", "30="};
    QTest::newRow("utf-8") << QByteArray("1\n00:00:00,500 --> 00:00:01,000\n\xc3\xa9t\xc3\xa9\n")
                           << QStringList{QString::fromUtf8("5=\xc3\xa9t\xc3\xa9"), "10="};
    QTest::newRow("no blocks") << QByteArray("just text\n") << QStringList{};
}

void TestZqPanoProjectController::srtKeyframes()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, cues);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("subtitles.srt"));
    writeText(path, file);
    const Controller controller = makeTour();
    const auto clip = node(*controller, 0)->findAnimationClip(QStringLiteral("Clip01"));
    const int before = int(clip->keyframes.size());
    for (int run = 0; run < 2; ++run) {
        // A second import replaces the keyframes at the cue times.
        controller->slotAnimationCreateKeyframesFromSRTFile(QStringLiteral("node1"), QStringLiteral("Clip01"),
                                                            QStringLiteral("subtitle"), path);
        QStringList found;
        for (const auto& keyframe : std::as_const(clip->keyframes)) {
            if (keyframe->additionalTrackId != QLatin1String("subtitle"))
                continue;
            QCOMPARE(keyframe->keyframeProperty, KeyframePropertyVariableValue);
            QCOMPARE(keyframe->keyframeType, KeyframeTypeHold);
            QCOMPARE(keyframe->variableName, QStringLiteral("subtitle"));
            found.append(QStringLiteral("%1=%2").arg(keyframe->time).arg(keyframe->valueString));
        }
        QCOMPARE(found, cues);
        QCOMPARE(int(clip->keyframes.size()), before + int(cues.size()));
    }
}

void TestZqPanoProjectController::clipboardRoundTrip()
{
    const Controller source = makeTour();
    const auto from = node(*source, 0);
    auto ordinary = QSharedPointer<ZqPanoramaElementClip>::create();
    const auto hs = from->panoramaElementsType<ZqPanoramaElementPointHotspot>().first();
    hs->title = QStringLiteral("To the \"garden\"");
    hs->uid = QStringLiteral("u-17");
    source->slotCopyElements({hs}, from);

    // Another window's project: the hotspot arrives whole, with a fresh id
    // and at the clicked place.
    const Controller target = makeTour();
    const auto to = node(*target, 2);
    const QByteArray before = projectJson(*target->project());
    target->slotPasteElements({to}, true, 150, 20);
    QCOMPARE(target->undoStack()->count(), 1);
    QCOMPARE(target->undoStack()->text(0), QStringLiteral("Paste Point Hotspot"));
    const auto pasted = to->panoramaElementsType<ZqPanoramaElementPointHotspot>();
    QCOMPARE(pasted.size(), 1);
    QCOMPARE(pasted.first()->url, QStringLiteral("{node2}"));
    QCOMPARE(pasted.first()->title, hs->title);
    QCOMPARE(pasted.first()->target, QStringLiteral("$fwd"));
    QCOMPARE(pasted.first()->uid, QStringLiteral("u-17"));
    QCOMPARE(pasted.first()->pan, 150.0);
    QCOMPARE(pasted.first()->tilt, 20.0);
    QVERIFY(!pasted.first()->id.isEmpty());
    target->undoStack()->undo();
    QCOMPARE(projectJson(*target->project()), before);

    // A clip pastes under a fresh title with its length, loop, tracks and keyframes.
    const auto clip = from->findAnimationClip(QStringLiteral("Clip01"));
    clip->loop = true;
    source->slotCopyElements({clip}, from);
    target->slotPasteElements({to});
    QCOMPARE(target->undoStack()->text(target->undoStack()->index() - 1), QStringLiteral("Paste Animation Clip"));
    const auto copy = to->findAnimationClip(QStringLiteral("Clip01"));
    QVERIFY(copy);
    QCOMPARE(copy->length, 50);
    QVERIFY(copy->loop);
    QCOMPARE(copy->additionalTrackTypes, clip->additionalTrackTypes);
    for (const auto& keyframe : std::as_const(clip->keyframes)) {
        const auto match = copy->findKeyframe(keyframe->keyframeProperty, keyframe->time, keyframe->additionalTrackId);
        QVERIFY(match);
        QCOMPARE(match->value, keyframe->value);
    }
    // Clips never go to the master node.
    const int steps = target->undoStack()->count();
    target->slotPasteElements({target->project()->masterNode(), to});
    QVERIFY(target->project()->masterNode()->panoramaElementsType<ZqPanoramaElementClip>().isEmpty());
    QCOMPARE(to->panoramaElementsType<ZqPanoramaElementClip>().size(), 1);
    QCOMPARE(target->undoStack()->count(), steps + 1);
}

void TestZqPanoProjectController::clipboardIgnoresForeignText()
{
    const Controller controller = makeTour();
    for (const char* text : {"", "plain words", "[1,2]", "{\"other\":1}"}) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        controller->slotPasteElements({node(*controller, 1), node(*controller, 2)});
        QCOMPARE(controller->undoStack()->count(), 0);
    }
}

void TestZqPanoProjectController::automaticLinking()
{
    const Controller controller = makeTour();
    const auto project = controller->project();
    controller->slotRemoveLinks();
    controller->undoStack()->clear();
    QVERIFY(links(*project).isEmpty());

    controller->slotLinkNodesSpanningTree();
    const QStringList chain{"node1>{node2}", "node2>{node1}", "node2>{node3}", "node3>{node2}"};
    QCOMPARE(links(*project), chain);
    QCOMPARE(controller->undoStack()->count(), 1);
    QCOMPARE(controller->undoStack()->text(0), QStringLiteral("Automatic Linking Closest Node"));
    for (const auto& hs : node(*controller, 1)->panoramaElementsType<ZqPanoramaElementPointHotspot>()) {
        QCOMPARE(hs->title, QStringLiteral("$(ut)"));
        QCOMPARE(hs->target, QStringLiteral("$fwd"));
    }
    controller->undoStack()->undo();
    QVERIFY(links(*project).isEmpty());
    controller->undoStack()->redo();
    QCOMPARE(links(*project), chain);

    // Selected nodes: links to nodes outside the selection stay.
    node(*controller, 0)->selected = true;
    node(*controller, 1)->selected = true;
    controller->slotRemoveLinks();
    QCOMPARE(links(*project), (QStringList{"node2>{node3}", "node3>{node2}"}));
}

void TestZqPanoProjectController::copyToSelectedNodes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<double>>("pans");
    QTest::addColumn<int>("steps");
    QTest::newRow("selected nodes") << "Selected nodes" << QList<double>{0, 120, 0} << 1;
    QTest::newRow("all nodes") << "All nodes" << QList<double>{0, 120, 120} << 1;
    QTest::newRow("cancel") << "Cancel" << QList<double>{0, 0, 0} << 0;
}

void TestZqPanoProjectController::copyToSelectedNodes()
{
    QFETCH(QString, button);
    QFETCH(QList<double>, pans);
    QFETCH(int, steps);
    const Controller controller = makeTour();
    node(*controller, 0)->selected = true;
    node(*controller, 1)->selected = true;
    // Two of three nodes selected: the user chooses where the copy goes.
    QString shown;
    QTimer::singleShot(0, [&]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shown = box->windowTitle() + QLatin1Char('|') + box->text();
        const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
        if (!folder.isEmpty())
            box->grab().save(folder + QStringLiteral("/copytoselection.png"));
        for (QAbstractButton* candidate : box->buttons()) {
            if (candidate->text() == button)
                candidate->click();
        }
    });
    ZqViewingParameters values(*node(*controller, 0)->viewingParameters());
    values.defaultPan = 120;
    controller->slotCopyViewingParameterToTourNodes(node(*controller, 0), &values, ViewingParametersDefaultPan,
                                                    QStringLiteral("Default Pan"));
    QCOMPARE(shown, QStringLiteral("Copy to selection|Do you want to copy to all nodes in the tour\nor just the "
                                   "currently selected nodes?"));
    QList<double> found;
    for (const auto& n : controller->project()->getNodeList())
        found.append(n->viewingParameters()->defaultPan);
    QCOMPARE(found, pans);
    QCOMPARE(controller->undoStack()->count(), steps);
}

void TestZqPanoProjectController::customPropertyDeletion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("commands");
    // The declaration, then one command per value: two nodes, one hotspot, none.
    QTest::newRow("user data") << int(SkinVariablePropertyUserdata) << 3;
    QTest::newRow("hotspot") << int(SkinVariablePropertyHotspot) << 2;
    QTest::newRow("animation") << int(SkinVariablePropertyAnimation) << 1;
}

void TestZqPanoProjectController::customPropertyDeletion()
{
    QFETCH(int, kind);
    QFETCH(int, commands);
    const Controller controller = makeTour();
    const QString name = QStringLiteral("room");
    declare(*controller, name, SkinVariablePropertyType(kind));
    // Values of that name everywhere: only those of the property's kind go.
    setValue(*controller, 0, name, QStringLiteral("hall"));
    setValue(*controller, 2, name, QStringLiteral("porch"));
    const auto hotspots = node(*controller, 0)->panoramaElementsType<ZqPanoramaElementPointHotspot>();
    hotspots.first()->addCustomProp(name, QStringLiteral("oak"));
    const auto hotspotValues = [&]() {
        QStringList found;
        for (const auto& hs : hotspots)
            found.append(hs->findCustomPropValue(name) ? hs->findCustomPropValue(name)->propValue : QString());
        return found;
    };
    const auto nodeValues = [&]() {
        QStringList found;
        for (const auto& n : controller->project()->getNodeList()) {
            const auto value = n->userdata()->customValues->findCustomPropValue(name);
            found.append(value ? value->propValue : QString());
        }
        return found;
    };
    const QStringList nodesBefore = nodeValues();
    const QStringList hotspotsBefore = hotspotValues();
    controller->slotCustomPropertiesDeleteProp(QStringLiteral("unknown"));
    QCOMPARE(controller->undoStack()->count(), 0);

    controller->slotCustomPropertiesDeleteProp(name);
    QCOMPARE(controller->undoStack()->count(), 1);
    QCOMPARE(controller->undoStack()->command(0)->childCount(), commands);
    QVERIFY(!controller->project()->findCustomProperty(name));
    const bool userdata = kind == SkinVariablePropertyUserdata;
    const bool hotspot = kind == SkinVariablePropertyHotspot;
    QCOMPARE(nodeValues(), (userdata ? QStringList{"", "", ""} : nodesBefore));
    QCOMPARE(hotspotValues(), (hotspot ? QStringList{"", ""} : hotspotsBefore));
    controller->undoStack()->undo();
    QVERIFY(controller->project()->findCustomProperty(name));
    QCOMPARE(nodeValues(), nodesBefore);
    QCOMPARE(hotspotValues(), hotspotsBefore);
}

void TestZqPanoProjectController::animationPropertyFollowsItsTracks()
{
    const Controller controller = makeTour();
    const auto project = controller->project();
    QUndoStack& stack = *controller->undoStack();
    declare(*controller, QStringLiteral("caption"), SkinVariablePropertyAnimation);
    controller->slotAnimationCreateClip(QStringLiteral("node2"), QStringLiteral("Clip02"), QString(), false, false, 0);
    controller->slotAnimationAddAdditionalTrack(QStringLiteral("node2"), QStringLiteral("Clip02"),
                                                QStringLiteral("Caption"), QStringLiteral("caption"),
                                                SkinVariableText);
    // Another clip still has the track: the property stays.
    controller->slotAnimationRemoveClip(QStringLiteral("node1"), QStringLiteral("Clip01"));
    QVERIFY(project->findCustomProperty(QStringLiteral("caption")));
    // The last track of that id takes the property with it, in the same step.
    const int steps = stack.count();
    controller->slotBeginUndoMacro(QStringLiteral("Remove Animation Track"));
    controller->slotAnimationRemoveAdditionalTrack(QStringLiteral("node2"), QStringLiteral("Clip02"),
                                                   QStringLiteral("caption"));
    controller->slotEndUndoMacro();
    QCOMPARE(stack.count(), steps + 1);
    QVERIFY(!project->findCustomProperty(QStringLiteral("caption")));
    stack.undo();
    QVERIFY(project->findCustomProperty(QStringLiteral("caption")));
    QVERIFY(project->node(1)->findAnimationClip(QStringLiteral("Clip02"))->additionalTrackTitles.contains("caption"));
}

void TestZqPanoProjectController::customPropertyIndexStaysDistinct()
{
    const Controller controller = makeTour();
    for (const char* name : {"a", "b", "c"})
        declare(*controller, QLatin1String(name), SkinVariablePropertyUserdata);
    controller->slotCustomPropertiesDeleteProp(QStringLiteral("b"));
    // Three declared, one deleted: a new one must not take the index of "c".
    controller->slotCustomPropertiesAddProp(QStringLiteral("d"), SkinVariableText, QString(),
                                            SkinVariablePropertyUserdata, QString(), VarMetaData());
    const ZqProjectSettings& settings = *controller->project()->projectSettings();
    QCOMPARE(settings.customPropertyIndex.values(), (QStringList{"a", "c", "d"}));
    QCOMPARE(settings.customProperties.value(QStringLiteral("d"))->index, 3);
}

void TestZqPanoProjectController::skinVariableMenu()
{
    QTemporaryDir dir;
    const QString skinFile = dir.filePath(QStringLiteral("menu.zqsk"));
    {
        QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
        skin->skinWPtr = skin;
        skin->clear();
        const std::tuple<const char*, SkinVariableType, const char*> variables[] = {
            {"musicVolume", SkinVariableNumber, "Volume of the music"},
            {"Zoom", SkinVariableBoolean, ""},
            {"angle", SkinVariableNumber, ""},
            {"caption", SkinVariableText, "Already animated"}};
        for (const auto& [name, type, description] : variables) {
            auto* variable = new SkinVariable;
            variable->name = QLatin1String(name);
            variable->type = type;
            variable->description = QLatin1String(description);
            skin->variables.append(variable);
        }
        QCOMPARE(skin->save(skinFile, false), 0);
    }
    const Controller controller = makeTour();
    // Two outputs with the same skin, one with a skin that is not there.
    for (const QString& file : {skinFile, skinFile, dir.filePath(QStringLiteral("missing.zqsk"))}) {
        auto* html = new VsrConfigPanoramaOutputHtmlCss(QDomNode());
        html->setSkinFile(QDir::toNativeSeparators(file));
        controller->slotCreateOutput(html, QStringLiteral("Add Output"));
    }
    controller->slotCustomPropertiesAddProp(QStringLiteral("speed"), SkinVariableNumber, QString(),
                                            SkinVariablePropertyAnimation, QStringLiteral("Speed"), VarMetaData());
    for (const char* name : {"angle", "caption"})
        controller->slotCustomPropertiesAddProp(QLatin1String(name), SkinVariableText, QString(),
                                                SkinVariablePropertyAnimation, QString(), VarMetaData());
    controller->slotCustomPropertiesAddProp(QStringLiteral("room"), SkinVariableText, QString(),
                                            SkinVariablePropertyUserdata, QString(), VarMetaData());

    QVERIFY(controller->getSkinVarsAndCustPropsActions({}).isEmpty());
    const auto clip = node(*controller, 0)->findAnimationClip(QStringLiteral("Clip01"));
    QMap<QAction*, SkinVariableType> actions = controller->getSkinVarsAndCustPropsActions(clip);
    QStringList texts;
    QAction* music = nullptr;
    for (QAction* action : ZqPanoProjectController::getSortedSkinVarList(&actions)) {
        texts.append(action->text());
        if (action->data().toString() == QLatin1String("musicVolume"))
            music = action;
    }
    QCOMPARE(texts, (QStringList{"Zoom", "angle", "musicVolume (Volume of the music)", "speed (Speed)"}));
    QVERIFY(music);
    QCOMPARE(music->toolTip(), QStringLiteral("Volume of the music"));
    QCOMPARE(actions.value(music), SkinVariableNumber);
    for (auto it = actions.cbegin(); it != actions.cend(); ++it) {
        // The skin declares angle first: its type wins over the property's.
        if (it.key()->data().toString() == QLatin1String("angle"))
            QCOMPARE(it.value(), SkinVariableNumber);
    }
    qDeleteAll(actions.keys());
}

void TestZqPanoProjectController::linksDrawnOnMaps()
{
    const Controller controller = makeTour();
    const auto project = controller->project();
    QUndoStack& stack = *controller->undoStack();
    for (const auto& n : project->getNodeList())
        n->userdata()->heading = 170;
    project->findFloorplan(QStringLiteral("fp1"))->setFloorplanNorth(10);
    // Of the two directions along the parallel, the one that passes 180 with the heading.
    ZqPanoramaNodeSPtr from = node(*controller, 1);
    ZqPanoramaNodeSPtr to = node(*controller, 2);
    if (getAngleBetweenNodes(from, to) < 10)
        std::swap(from, to);
    const double direction = getAngleBetweenNodes(from, to) + 170;
    QVERIFY(direction > 180);

    // A web map link keeps the raw direction; the automatic link normalises it.
    controller->slotLinkNodesOnMap(marker(from->id(), {}, false), marker(to->id(), {}, false));
    QCOMPARE(stack.count(), 1);
    const auto onMap = from->panoramaElementsType<ZqPanoramaElementPointHotspot>().last();
    QCOMPARE(onMap->url, QStringLiteral("{%1}").arg(to->id()));
    QCOMPARE(onMap->pan, direction);
    QVERIFY(onMap->autoPlace);
    QCOMPARE(controller->createAutolinkHotspot(from, to)->pan, normAngle(direction));

    // A floor plan link turns by the plan's north, is not normalised either,
    // and follows the markers only when both place their nodes.
    // Westward on the plan is 90 degrees, plus north 10, plus the heading 170.
    const QPoint a(120, 30), b(20, 30);
    const double onPlan = 270;
    for (const bool bothAuto : {true, false}) {
        controller->slotLinkNodesOnFloorplan(marker(QStringLiteral("node1"), a, true),
                                             marker(QStringLiteral("node3"), b, bothAuto));
        const auto link = node(*controller, 0)->panoramaElementsType<ZqPanoramaElementPointHotspot>().last();
        QCOMPARE(link->url, QStringLiteral("{node3}"));
        QCOMPARE(link->pan, onPlan);
        QCOMPARE(link->autoPlace, bothAuto);
        QCOMPARE(link->title, QStringLiteral("$(ut)"));
        QCOMPARE(link->target, QStringLiteral("$fwd"));
    }

    // Markers of nodes that are not there change nothing.
    const int steps = stack.count();
    controller->slotLinkNodesOnMap(marker(QStringLiteral("node1"), {}, true), marker(QStringLiteral("gone"), {}, true));
    controller->slotLinkNodesOnFloorplan(marker(QStringLiteral("gone"), a, true), marker(QStringLiteral("node1"), b, true));
    controller->slotLinkNodesOnFloorplan({}, marker(QStringLiteral("node1"), b, true));
    controller->slotRemoveLinkFromFloorplan({});
    QCOMPARE(stack.count(), steps);
}

void TestZqPanoProjectController::planPositionNeedsThePlanImage_data()
{
    QTest::addColumn<bool>("image");
    QTest::newRow("plan image") << true;
    QTest::newRow("plan image missing") << false;
}

void TestZqPanoProjectController::planPositionNeedsThePlanImage()
{
    QFETCH(bool, image);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.png"));
    if (image)
        writeImage(file, 200, 100);
    const Controller controller = makeTour();
    VsrConfigPanoramaFloorplanItem* plan = controller->project()->findFloorplan(QStringLiteral("fp1"));
    plan->setFloorplanFileName(file);
    plan->setFloorplanLatitude(QStringLiteral("47.1"));
    plan->setFloorplanLongitude(QStringLiteral("15.2"));
    const auto data = node(*controller, 1)->userdata();
    const double latitude = data->latitude;
    controller->slotSetNodeLatLngFromFloorplanPos(plan, QStringLiteral("node2"), 50, 50);
    // Without the plan's size there is no position: the node keeps its own.
    QCOMPARE(controller->undoStack()->count(), image ? 1 : 0);
    if (image) {
        QVERIFY(std::abs(data->latitude - 47.1) < 0.01);
        QVERIFY(std::abs(data->longitude - 15.2) < 0.01);
    } else {
        QCOMPARE(data->latitude, latitude);
    }
}

void TestZqPanoProjectController::copyToTourAsksAndTells_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("steps");
    QTest::newRow("yes") << true << false << 1;
    QTest::newRow("yes, do not ask again") << true << true << 1;
    QTest::newRow("no") << false << true << 0;
}

void TestZqPanoProjectController::copyToTourAsksAndTells()
{
    QFETCH(bool, ok);
    QFETCH(bool, tick);
    QFETCH(int, steps);
    const Controller controller = makeTour();
    ZqSettings settings;
    settings.remove(QStringLiteral("ignoremessage/copytotour"));
    settings.setValue(QStringLiteral("general/showcopymessage"), true);
    QStringList texts;
    ModalDialogDriver driver;
    driver.custom([&](QWidget* widget) {
        auto* box = qobject_cast<ZqMessageBox*>(widget);
        QVERIFY(box);
        texts.append(box->textLabel->text() + QLatin1Char('|') + box->doNotWarnCheckBox->text());
        box->doNotWarnCheckBox->setChecked(tick);
        const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
        if (!folder.isEmpty())
            box->grab().save(folder + QStringLiteral("/copytotour.png"));
        box->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    driver.custom([&](QWidget* widget) {
        auto* notice = qobject_cast<ZqCopyMessageBox*>(widget);
        QVERIFY(notice);
        texts.append(notice->textLabel->text());
        const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
        if (!folder.isEmpty())
            notice->grab().save(folder + QStringLiteral("/copynotice.png"));
        notice->accept();
    });
    controller->slotCustomPropertiesCopyUserdataCustomPropToTour(QStringLiteral("room"), QStringLiteral("hall"));
    QStringList expected{QStringLiteral("Copy data to tour?|Do not show this message again")};
    if (ok)
        expected << QStringLiteral("Custom property value has been copied to all tour nodes.");
    QCOMPARE(texts, expected);
    QCOMPARE(driver.unexpected, 0);
    QCOMPARE(controller->undoStack()->count(), steps);
    QCOMPARE(settings.value(QStringLiteral("ignoremessage/copytotour"), false).toBool(), ok && tick);
    // The notice is shown once per copy; a silenced question copies at once.
    if (ok && tick) {
        settings.setValue(QStringLiteral("general/showcopymessage"), false);
        controller->slotCustomPropertiesCopyUserdataCustomPropToTour(QStringLiteral("room"), QStringLiteral("porch"));
        QCOMPARE(controller->undoStack()->count(), 2);
        QCOMPARE(driver.seen.size(), 2);
    }
}

void TestZqPanoProjectController::solverFailureKeepsThePose()
{
    const Controller controller = makeTour();
    const auto camera = placeCameraScene(*controller);
    // A point the solver cannot evaluate: the points are not degenerate, but
    // the fit does not end in convergence.
    const auto broken = node(*controller, 2)->findControlPointById(QStringLiteral("cp3"));
    broken->position3D = ZqVector3d<double>(std::nan(""), 0, 0);
    // The user is told why.
    ModalDialogDriver driver;
    driver.press(QMessageBox::Ok);
    QVERIFY(!controller->slotFind3dCameraPosition(node(*controller, 0), node(*controller, 2), {}, true));
    QCOMPARE(driver.seen, QStringList{QStringLiteral("The 3D camera position could not be found from these control "
                                                     "points; the camera point keeps its position.")});
    QCOMPARE(controller->undoStack()->count(), 0);
    QCOMPARE(camera->position3D.x, 7.0);
    QCOMPARE(camera->position3D.z, 9.0);
    QVERIFY(!camera->locked);
}

VISTREL_TEST_MAIN(TestZqPanoProjectController)
#include "tst_zqpanoprojectcontroller.moc"
