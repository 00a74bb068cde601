#include "vistreltest.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramafloorplans.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/output/vsrconfigpanoramaoutput.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/zqdmcontrolpointdata.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmstreetview.h"
#include "datamodel/zqdmstreetviewlevel.h"
#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectmapgrid.h"
#include "datamodel/zqprojectsettings.h"
#include "datamodel/zqviewingparameters.h"
#include "panoramaelements/zqpanoramaelementcontrolpoint.h"
#include "panoramaelements/zqpanoramaelementfeature.h"
#include "panoramaelements/zqpanoramaelementmap.h"
#include "panoramaelements/zqpanoramaelementpatch.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/platform/panoramaprojectnimbrelsync.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "undocommands/addnodeundocommands.h"
#include "undocommands/connectionundocommands.h"
#include "undocommands/floorplanplacementundocommands.h"
#include "undocommands/floorplanundocommands.h"
#include "undocommands/inputundocommands.h"
#include "undocommands/nodeorderundocommands.h"
#include "undocommands/outputundocommands.h"
#include "undocommands/panoramaelementundocommands.h"
#include "undocommands/projectsettingsundocommands.h"
#include "undocommands/rearrangepanoramaelementsundocommand.h"
#include "undocommands/removenodeundocommand.h"
#include "undocommands/streetviewundocommands.h"
#include "undocommands/tagundocommands.h"
#include "undocommands/userdataundocommands.h"
#include "undocommands/viewingparametersundocommands.h"
#include "undocommands/zqmap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QUndoStack>

#include <functional>

using Project = QSharedPointer<VsrPanoramaProject>;
using CommandMaker = std::function<QUndoCommand*(const Project&)>;
Q_DECLARE_METATYPE(CommandMaker)

namespace {

QStringList undoLines;
QtMessageHandler previousHandler = nullptr;

void collectUndoLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("UndoLog: ")) || message.contains(QLatin1String("MISSING!!!")))
        undoLines.append(message);
    else if (previousHandler)
        previousHandler(type, context, message);
}

// Time stamps that every apply renews, and the save time of the JSON. The
// default-view stamp stays: undo and redo must give it back unchanged.
void dropVolatile(QJsonValueRef value);

void dropVolatileObject(QJsonObject& object)
{
    for (const char* key : {"_created", "lastmodified", "lastModified", "timestamp"})
        object.remove(QLatin1String(key));
    for (auto it = object.begin(); it != object.end(); ++it)
        dropVolatile(it.value());
}

void dropVolatile(QJsonValueRef value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        dropVolatileObject(object);
        value = object;
    } else if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            dropVolatile(*it);
        value = array;
    }
}

// Where two project states part, for the failure message.
QByteArray difference(const QByteArray& a, const QByteArray& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    const qsizetype from = std::max<qsizetype>(0, i - 300);
    return a.mid(from, 600) + "\n  <>  " + b.mid(from, 600);
}

// The whole project as its file holds it, plus the editing state the file
// leaves out (node order, start node, connection switch, grids of settings).
QByteArray state(const Project& project)
{
    QJsonObject object = project->toJson(VsrPanoramaProject::JsonExports(VsrPanoramaProject::allGroups));
    dropVolatileObject(object);
    QJsonArray order;
    for (const auto& node : project->getNodeList())
        order.append(node->id());
    object.insert(QStringLiteral("_order"), order);
    object.insert(QStringLiteral("_start"), project->startNode() ? project->startNode()->id() : QString());
    object.insert(QStringLiteral("_ignoreConnections"), project->ignoreConnectionUpdates);
    QJsonObject places;
    for (const auto& node : project->getNodeList()) {
        for (auto it = node->userdata()->floorplanCoordinates.cbegin(); it != node->userdata()->floorplanCoordinates.cend(); ++it)
            places.insert(node->id() + QLatin1Char('/') + it.key(),
                          QStringLiteral("%1,%2,%3").arg(it.value()->x).arg(it.value()->y).arg(it.value()->autoPlace));
    }
    object.insert(QStringLiteral("_places"), places);
    QJsonObject elementOrder;
    for (const auto& node : project->getNodeList()) {
        QStringList ids;
        for (const auto& element : node->elements)
            ids.append(element->id);
        elementOrder.insert(node->id(), ids.join(QLatin1Char(',')));
    }
    object.insert(QStringLiteral("_elements"), elementOrder);
    QJsonObject cp;
    for (auto it = project->projectSettings()->controlPointData.cbegin(); it != project->projectSettings()->controlPointData.cend(); ++it)
        cp.insert(it.key(), it.value()->symbol + QLatin1Char('|') + it.value()->description);
    object.insert(QStringLiteral("_cp"), cp);
    QJsonArray masterElements;
    if (project->masterNode()) {
        for (const auto& element : project->masterNode()->elements)
            masterElements.append(element->id);
    }
    object.insert(QStringLiteral("_master"), masterElements);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QSharedPointer<ZqPanoramaElementPointHotspot> hotspot(const QString& id, const QString& target)
{
    auto element = QSharedPointer<ZqPanoramaElementPointHotspot>::create();
    element->id = id;
    element->title = id + QLatin1String(" title");
    element->linkType = HotspotLinkNode;
    element->url = QLatin1Char('{') + target + QLatin1Char('}');
    return element;
}

// Three nodes; node1 holds a hotspot to node2, a generated patch and a medium;
// a floor plan fp1 with node1 on it; one web output; tag, Street View and
// control point records.
Project makeProject()
{
    auto project = Project::create();
    project->setMasterNode(ZqPanoramaNodeSPtr::create(project.data(), QStringLiteral("master")));
    for (const char* id : {"node1", "node2", "node3"})
        project->addNode(QLatin1String(id), true)->userdata()->setTitle(QLatin1String(id) + QLatin1String(" title"));
    project->setStartNode(0);
    const ZqPanoramaNodeSPtr node1 = project->findNode(QStringLiteral("node1"));
    node1->elements.append(hotspot(QStringLiteral("h1"), QStringLiteral("node2")));
    auto patch = QSharedPointer<ZqPanoramaElementPatch>::create();
    patch->id = QStringLiteral("p1");
    patch->itemType = PatchItemType(1);
    node1->elements.append(patch);
    auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
    media->id = QStringLiteral("m1");
    media->itemType = SoundItemImage;
    media->fileName = QStringLiteral("picture.jpg");
    node1->elements.append(media);

    VsrConfigPanoramaFloorplanItem* item = project->floorplans()->addNewFloorplan();
    item->setId(QStringLiteral("fp1"));
    item->setTitle(QStringLiteral("Ground"));
    item->setType(1);
    auto mapElement = QSharedPointer<ZqPanoramaElementMap>::create();
    mapElement->cfgToElement(item);
    project->masterNode()->elements.append(mapElement);
    auto place = QSharedPointer<ZqDMFloorplanCoordinates>::create();
    place->x = 10;
    place->y = 10;
    node1->userdata()->addNewFloorplanCoordinates(QStringLiteral("fp1"), place);

    auto* output = new VsrConfigPanoramaOutputHtmlCss(QDomNode());
    output->setFilename(QStringLiteral("out/index.html"));
    project->output()->outputs.append(output);

    project->projectSettings()->getTagData(QStringLiteral("red"))->color = QStringLiteral("#ff0000");
    project->projectSettings()->getTagData(QStringLiteral("red"))->symbol = QStringLiteral("dot|#000000");
    node1->streetView()->placeIds = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")};
    node1->streetView()->externalLinks = {QStringLiteral("x1")};
    auto level = QSharedPointer<ZqDMStreetViewLevel>::create();
    level->tag = QStringLiteral("L0");
    level->title = QStringLiteral("Ground");
    project->projectSettings()->streetView.levels.append(level);
    auto cp = QSharedPointer<ZqDMControlPointData>::create();
    cp->symbol = QStringLiteral("A");
    cp->description = QStringLiteral("Door");
    project->projectSettings()->controlPointData.insert(QStringLiteral("cp1"), cp);
    return project;
}

ZqPanoramaNodeSPtr node(const Project& project, const char* id)
{
    return project->findNode(QLatin1String(id));
}

QString redoLine(const char* cls, const QString& fields = QString())
{
    return QStringLiteral("UndoLog:  virtual void %1::redo() %2").arg(QLatin1String(cls), fields).trimmed();
}

QString undoLine(const char* cls, const QString& fields = QString())
{
    return QStringLiteral("UndoLog:  virtual void %1::undo() %2").arg(QLatin1String(cls), fields).trimmed();
}

QString nodeField(const char* id)
{
    return QStringLiteral(" | NodeId:  \"%1\"").arg(QLatin1String(id));
}

} // namespace

// Every project undo command: apply, undo and redo leave the project exactly
// as before and after, merges combine edits, log lines, vanished nodes.
class TestProjectUndoCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void roundTrip_data();
    void roundTrip();
    void nodeGone_data();
    void nodeGone();
    void merges_data();
    void merges();
    void projectGoneDoesNothing();
    void elementGrouping();
    void deleteElementIndex();
    void viewingPanWrap_data();
    void viewingPanWrap();
    void userdataSignalsAndIds();
    void removeNodeRestoresLinksAndStart();
    void rearrangeNode_data();
    void rearrangeNode();
    void uniqueVideoFilename_data();
    void uniqueVideoFilename();
    void redoneNodeKeepsItsId();
    void addNodeInputs_data();
    void addNodeInputs();
    void outputOwnership();
    void connectionBatch();
    void cloudForwarding();
    void streetviewLists();
    void tagDefaults();
    void settingsLanguageName();
};

void TestProjectUndoCommands::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
    previousHandler = qInstallMessageHandler(collectUndoLog);
}

void TestProjectUndoCommands::init()
{
    undoLines.clear();
}

void TestProjectUndoCommands::roundTrip_data()
{
    QTest::addColumn<CommandMaker>("make");
    // The exact line of the redo and of the undo; empty for commands that write none.
    QTest::addColumn<QString>("redo");
    QTest::addColumn<QString>("undo");
    // The constructor's line when its fields differ from the redo's.
    QTest::addColumn<QString>("ctor");

    const QString elementFields = nodeField("node1") + QStringLiteral("  | Panorama Element Type:  2");
    QTest::newRow("create element")
        << CommandMaker([](const Project& p) {
               return new CreatePanoramaElementUndoCommand(p, node(p, "node1"), hotspot(QStringLiteral("h2"), QStringLiteral("node3")));
           })
        << redoLine("CreatePanoramaElementUndoCommand", elementFields)
        << undoLine("CreatePanoramaElementUndoCommand", elementFields) << QString();
    QTest::newRow("modify element")
        << CommandMaker([](const Project& p) {
               const ZqPanoramaElementSPtr live = node(p, "node1")->elements.first();
               const ZqPanoramaElementSPtr before = live->cloneElement();
               live.staticCast<ZqPanoramaElementPointHotspot>()->title = QStringLiteral("Kitchen");
               return new ModifyPanoramaElementUndoCommand(p, node(p, "node1"), before, live, PanoramaElementProperty(2));
           })
        << redoLine("ModifyPanoramaElementUndoCommand", elementFields + QStringLiteral("  | Panorama Element Property:  2"))
        << undoLine("ModifyPanoramaElementUndoCommand", elementFields + QStringLiteral("  | Panorama Element Property:  2")) << QString();
    QTest::newRow("delete element")
        << CommandMaker([](const Project& p) {
               return new DeletePanoramaElementUndoCommand(p, node(p, "node1"), node(p, "node1")->elements.first());
           })
        << redoLine("DeletePanoramaElementUndoCommand", elementFields)
        << undoLine("DeletePanoramaElementUndoCommand", elementFields) << QString();
    const QString viewFields = nodeField("node2") + QStringLiteral("  | Viewing Parameters Property:  8");
    QTest::newRow("modify viewing parameters")
        << CommandMaker([](const Project& p) {
               auto values = ZqViewingParametersSPtr::create(*node(p, "node2")->viewingParameters());
               values->maxPan = 200;
               return new ModifyViewingParametersUndoCommand(p, node(p, "node2"), values, ViewingParametersMaxPan);
           })
        << QStringLiteral("UndoLog:  void ModifyViewingParametersUndoCommand::copyProperties(ZqViewingParametersSPtr) ") + viewFields
        << QStringLiteral("UndoLog:  void ModifyViewingParametersUndoCommand::copyProperties(ZqViewingParametersSPtr) ") + viewFields << QString();
    const QString panFields = nodeField("node2") + QStringLiteral("  | Viewing Parameters Property:  2");
    QTest::newRow("default pan")
        << CommandMaker([](const Project& p) {
               auto values = ZqViewingParametersSPtr::create(*node(p, "node2")->viewingParameters());
               values->defaultPan = 45;
               return new ModifyViewingParametersUndoCommand(p, node(p, "node2"), values, ViewingParametersDefaultPan);
           })
        << QStringLiteral("UndoLog:  void ModifyViewingParametersUndoCommand::copyProperties(ZqViewingParametersSPtr) ") + panFields
        << QStringLiteral("UndoLog:  void ModifyViewingParametersUndoCommand::copyProperties(ZqViewingParametersSPtr) ") + panFields << QString();
    QTest::newRow("copy default pan")
        << CommandMaker([](const Project& p) {
               ZqViewingParameters values;
               values.defaultPan = 45;
               return new CopyViewingParameterToTourNodesUndoCommand(p, node(p, "node3"), &values, ViewingParametersDefaultPan);
           })
        << redoLine("CopyViewingParameterToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Viewing Parameters Property:  2"))
        << undoLine("CopyViewingParameterToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Viewing Parameters Property:  2")) << QString();
    QTest::newRow("copy viewing parameter")
        << CommandMaker([](const Project& p) {
               ZqViewingParameters values;
               values.minFov = 300;
               values.fovMinUnit = FovMinUnit(1);
               return new CopyViewingParameterToTourNodesUndoCommand(p, node(p, "node3"), &values, ViewingParametersMinFov);
           })
        << redoLine("CopyViewingParameterToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Viewing Parameters Property:  12"))
        << undoLine("CopyViewingParameterToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Viewing Parameters Property:  12")) << QString();
    QTest::newRow("modify input")
        << CommandMaker([](const Project& p) {
               auto* input = new ZqPanoInput(*node(p, "node2")->input());
               input->levelPitch = 4.5;
               return new ModifyInputUndoCommand(p, node(p, "node2"), input, {PanoInputLevelPitch});
           })
        << redoLine("ModifyInputUndoCommand", nodeField("node2") + QStringLiteral("  | Input Property:  QSet(31)"))
        << undoLine("ModifyInputUndoCommand", nodeField("node2") + QStringLiteral("  | Input Property:  QSet(31)")) << QString();
    QTest::newRow("copy input parameter")
        << CommandMaker([](const Project& p) {
               ZqPanoInput input;
               input.hideInList = true;
               return new CopyInputParameterToTourNodesUndoCommand(p, node(p, "node3"), &input, PanoInputHideInList);
           })
        << redoLine("CopyInputParameterToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Input Property:  33"))
        << undoLine("CopyInputParameterToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Input Property:  33")) << QString();
    QTest::newRow("modify user data")
        << CommandMaker([](const Project& p) {
               auto values = ZqDMUserdataSPtr::create(*node(p, "node2")->userdata());
               values->setTitle(QStringLiteral("Hall \"east\""));
               values->tags = {QStringLiteral("red")};
               values->setLatitude(48.1);
               values->setLongitude(16.3);
               return new ModifyUserdataUndoCommand(p, node(p, "node2"), values);
           })
        << QStringLiteral("UndoLog:  void ModifyUserdataUndoCommand::copyProperties(ZqDMUserdataSPtr) ") + nodeField("node2")
        << QStringLiteral("UndoLog:  void ModifyUserdataUndoCommand::copyProperties(ZqDMUserdataSPtr) ") + nodeField("node2") << QString();
    QTest::newRow("copy user data")
        << CommandMaker([](const Project& p) {
               auto values = ZqDMUserdataSPtr::create();
               values->description = QStringLiteral("Grüße\nzweite Zeile");
               return new CopyUserdataToTourNodesUndoCommand(p, node(p, "node3"), values, UserDataDescription);
           })
        << redoLine("CopyUserdataToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Userdata Property:  1"))
        << undoLine("CopyUserdataToTourNodesUndoCommand", nodeField("node3") + QStringLiteral("  | Userdata Property:  1")) << QString();
    const QString orderFields = elementFields + QStringLiteral("  | Old Index:  0  | New Index:  2");
    QTest::newRow("rearrange elements")
        << CommandMaker([](const Project& p) {
               return new RearrangePanoramaElementsUndoCommand(p, node(p, "node1"), node(p, "node1")->elements.first(), 2);
           })
        << redoLine("RearrangePanoramaElementsUndoCommand", orderFields)
        << undoLine("RearrangePanoramaElementsUndoCommand", orderFields) << QString();
    QTest::newRow("add node")
        << CommandMaker([](const Project& p) {
               return new AddNodeUndoCommand(p, ZqPanoramaNodeSPtr(), QString(), QString(), ProjectionEqui, QString(), false);
           })
        << redoLine("AddNodeUndoCommand", nodeField("node4") + QStringLiteral("  | Filename:  \"\""))
        << undoLine("AddNodeUndoCommand", nodeField("node4") + QStringLiteral("  | Filename:  \"\"")) << QStringLiteral("UndoLog:  AddNodeUndoCommand::AddNodeUndoCommand(VsrPanoramaProjectSPtr, ZqPanoramaNodeSPtr, QString, QString, Projection, QString, bool, QUndoCommand *)  | NodeId:  null  | Filename:  \"\"");
    QTest::newRow("replace node input")
        << CommandMaker([](const Project& p) {
               return new AddNodeUndoCommand(p, node(p, "node2"), QString(), QStringLiteral("/videos/hall.mp4"),
                                             ProjectionEqui, QString(), true);
           })
        << redoLine("AddNodeUndoCommand", nodeField("node2") + QStringLiteral("  | Filename:  \"\""))
        << undoLine("AddNodeUndoCommand", nodeField("node2") + QStringLiteral("  | Filename:  \"\"")) << QString();
    QTest::newRow("add copy of node")
        << CommandMaker([](const Project& p) {
               auto other = makeProject();
               return new AddCloneNodeUndoCommand(p, node(other, "node1"));
           })
        << redoLine("AddCloneNodeUndoCommand", QStringLiteral(" | Node Filename:  \"\""))
        << undoLine("AddCloneNodeUndoCommand", QStringLiteral(" | Node Filename:  \"\"")) << QString();
    QTest::newRow("remove node")
        << CommandMaker([](const Project& p) { return new RemoveNodeUndoCommand(p, node(p, "node2")); })
        << redoLine("RemoveNodeUndoCommand", nodeField("node2"))
        << undoLine("RemoveNodeUndoCommand", nodeField("node2")) << QString();
    QTest::newRow("rearrange node")
        << CommandMaker([](const Project& p) { return new RearrangeNodeUndoCommand(p, node(p, "node3"), node(p, "node1"), false); })
        << redoLine("RearrangeNodeUndoCommand", nodeField("node3") + QStringLiteral("  | New Index:  0  | After:  false"))
        << undoLine("RearrangeNodeUndoCommand", nodeField("node3") + QStringLiteral("  | New Index:  0  | After:  false")) << QString();
    QTest::newRow("swap nodes")
        << CommandMaker([](const Project& p) { return new SwapNodesUndoCommand(p, node(p, "node1"), node(p, "node3")); })
        << redoLine("SwapNodesUndoCommand") << undoLine("SwapNodesUndoCommand") << QString();
    QTest::newRow("start node")
        << CommandMaker([](const Project& p) { return new SetStartPanoUndoCommand(p, node(p, "node3")); })
        << redoLine("SetStartPanoUndoCommand", nodeField("node3")) << undoLine("SetStartPanoUndoCommand", nodeField("node3")) << QString();
    QTest::newRow("create output")
        << CommandMaker([](const Project& p) {
               auto* item = new VsrConfigPanoramaOutputHtmlCss(QDomNode());
               item->setFilename(QStringLiteral("second/index.html"));
               return new CreateOutputUndoCommand(p, item);
           })
        << redoLine("CreateOutputUndoCommand", QStringLiteral(" | Filename:  \"second/index.html\""))
        << undoLine("CreateOutputUndoCommand", QStringLiteral(" | Filename:  \"second/index.html\"")) << QString();
    QTest::newRow("remove output")
        << CommandMaker([](const Project& p) { return new RemoveOutputUndoCommand(p, p->output()->outputs.first()); })
        << redoLine("RemoveOutputUndoCommand", QStringLiteral(" | Filename:  \"out/index.html\""))
        << undoLine("RemoveOutputUndoCommand", QStringLiteral(" | Filename:  \"out/index.html\"")) << QString();
    QTest::newRow("modify output")
        << CommandMaker([](const Project& p) {
               auto* old = p->output()->outputs.first();
               auto* edited = old->clone<VsrConfigPanoramaOutputHtmlCss>();
               edited->setSkinFile(QStringLiteral("skins/neto.zqsk"));
               return new ModifyOutputUndoCommand(p, old, edited, PanoOutputSkinFile);
           })
        << redoLine("ModifyOutputUndoCommand", QStringLiteral(" | Filename:  \"out/index.html\"  | Modified Property:  29"))
        << undoLine("ModifyOutputUndoCommand", QStringLiteral(" | Filename:  \"out/index.html\"  | Modified Property:  29")) << QString();
    QTest::newRow("add floor plan")
        << CommandMaker([](const Project& p) { return new AddFloorplanUndoCommand(p, QStringLiteral("/plans/upper.png"), QStringLiteral("fp2")); })
        << QString() << QString() << QString();
    QTest::newRow("add map")
        << CommandMaker([](const Project& p) { return new AddMapUndoCommand(p, QStringLiteral("map1"), MapProviderOpenStreetMap, MapStyleStreets); })
        << QString() << QString() << QString();
    QTest::newRow("add copy of map")
        << CommandMaker([](const Project& p) {
               VsrConfigPanoramaFloorplanItem source;
               source.setId(QStringLiteral("fp9"));
               source.setTitle(QStringLiteral("Imported"));
               return new AddCloneMapUndoCommand(p, &source);
           })
        << QString() << QString() << QString();
    QTest::newRow("remove floor plan")
        << CommandMaker([](const Project& p) { return new RemoveFloorplanUndoCommand(p, QStringLiteral("fp1")); })
        << QString() << QString() << QString();
    QTest::newRow("modify floor plan id")
        << CommandMaker([](const Project& p) {
               auto* after = new ZqMap;
               after->id = QStringLiteral("fpX");
               return new ModifyFloorplanUndoCommand(p, p->findFloorplan(QStringLiteral("fp1")), after, MapPropertyId);
           })
        << QString() << QString() << QString();
    QTest::newRow("modify floor plan layers")
        << CommandMaker([](const Project& p) {
               auto* after = new ZqMap;
               after->id = QStringLiteral("fp1");
               after->layers.append(new ZqMultiMapLayer{QStringLiteral("Streets"), QStringLiteral("https://t/{z}"), 12});
               return new ModifyFloorplanUndoCommand(p, p->findFloorplan(QStringLiteral("fp1")), after, MapPropertyLayers);
           })
        << QString() << QString() << QString();
    QTest::newRow("change floor plan file")
        << CommandMaker([](const Project& p) {
               return new ChangeFloorplanFileUndoCommand(p, QStringLiteral("fp1"), QString(), QStringLiteral("/plans/b.png"));
           })
        << QString() << QString() << QString();
    QTest::newRow("change floor plan north")
        << CommandMaker([](const Project& p) { return new ChangeFloorplanNorthUndoCommand(p, QStringLiteral("fp1"), 45); })
        << QString() << QString() << QString();
    QTest::newRow("put node on floor plan")
        << CommandMaker([](const Project& p) { return new PutNodeOnFloorplanUndoCommand(p, QStringLiteral("node2"), QStringLiteral("fp1"), 120, 45); })
        << QString() << QString() << QString();
    QTest::newRow("move node on floor plan")
        << CommandMaker([](const Project& p) { return new MoveNodeOnFloorplanUndoCommand(p, QStringLiteral("node1"), QStringLiteral("fp1"), 30, 40); })
        << QString() << QString() << QString();
    QTest::newRow("remove node from floor plan")
        << CommandMaker([](const Project& p) { return new RemoveNodeFromFloorplanUndoCommand(p, QStringLiteral("node1"), QStringLiteral("fp1")); })
        << QString() << QString() << QString();
    QTest::newRow("auto place on floor plan")
        << CommandMaker([](const Project& p) { return new SetNodeAutoPlaceOnFloorplanUndoCommand(p, QStringLiteral("node1"), QStringLiteral("fp1"), true); })
        << QString() << QString() << QString();
    QTest::newRow("tag colour")
        << CommandMaker([](const Project& p) { return new AssignTagColorUndoCommand(p, QStringLiteral("red"), QStringLiteral("#00ff00")); })
        << QString() << QString() << QString();
    QTest::newRow("tag symbol")
        << CommandMaker([](const Project& p) { return new AssignTagSymbolUndoCommand(p, QStringLiteral("red"), QStringLiteral("star"), QStringLiteral("#ff0000")); })
        << QString() << QString() << QString();
    QTest::newRow("mute tag")
        << CommandMaker([](const Project& p) { return new MuteTagUndoCommand(p, QStringLiteral("red"), true); })
        << QString() << QString() << QString();
    QTest::newRow("export automatic tag")
        << CommandMaker([](const Project& p) { return new ExportAutoTagUndoCommand(p, QStringLiteral("red"), QStringLiteral("Red rooms")); })
        << QString() << QString() << QString();
    QTest::newRow("street view add place id")
        << CommandMaker([](const Project& p) { return new StreetviewAddPlaceIdUndoCommand(p, node(p, "node1"), QStringLiteral("c")); })
        << QString() << QString() << QString();
    QTest::newRow("street view add-replace place id")
        << CommandMaker([](const Project& p) { return new StreetviewAddReplacePlaceIdUndoCommand(p, node(p, "node1"), QStringLiteral("x")); })
        << QString() << QString() << QString();
    QTest::newRow("street view change place id")
        << CommandMaker([](const Project& p) { return new StreetviewChangePlaceIdUndoCommand(p, node(p, "node1"), QStringLiteral("a"), QStringLiteral("x")); })
        << QString() << QString() << QString();
    QTest::newRow("street view rearrange place ids")
        << CommandMaker([](const Project& p) { return new StreetviewRearrangePlaceIdUndoCommand(p, node(p, "node1"), 0, 2); })
        << QString() << QString() << QString();
    QTest::newRow("street view add external link")
        << CommandMaker([](const Project& p) { return new StreetviewAddExternalLinkUndoCommand(p, node(p, "node1"), QStringLiteral("x2")); })
        << QString() << QString() << QString();
    QTest::newRow("street view modify external link")
        << CommandMaker([](const Project& p) { return new StreetviewModifyExternalLinkUndoCommand(p, node(p, "node1"), QStringLiteral("x1"), QStringLiteral("x9")); })
        << QString() << QString() << QString();
    QTest::newRow("street view photo id")
        << CommandMaker([](const Project& p) {
               return new StreetviewSetPhotoIdUndoCommand(p, node(p, "node1"), QStringLiteral("photo"),
                                                          QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC), 12.5);
           })
        << QString() << QString() << QString();
    QTest::newRow("street view account")
        << CommandMaker([](const Project& p) { return new StreetviewSetGoogleAccountUndoCommand(p, QStringLiteral("me@example.org")); })
        << QString() << QString() << QString();
    QTest::newRow("street view add level")
        << CommandMaker([](const Project& p) { return new StreetviewAddLevelUndoCommand(p, QStringLiteral("L1"), QStringLiteral("First"), 1); })
        << QString() << QString() << QString();
    QTest::newRow("street view modify level")
        << CommandMaker([](const Project& p) { return new StreetviewModifyLevelUndoCommand(p, QStringLiteral("L0"), QStringLiteral("G"), QStringLiteral("Garden"), -1); })
        << QString() << QString() << QString();
    QTest::newRow("street view remove level")
        << CommandMaker([](const Project& p) {
               return new StreetviewRemoveLevelUndoCommand(p, p->projectSettings()->streetView.levels.first());
           })
        << QString() << QString() << QString();
    QTest::newRow("project settings")
        << CommandMaker([](const Project& p) {
               auto* settings = new ZqProjectSettings(*p->projectSettings());
               settings->title = QStringLiteral("Villa «Rosa»");
               settings->useAltitude = true;
               settings->translation.language = QStringLiteral("fr");
               return new ModifyProjectSettingsUndoCommand(p, settings);
           })
        << redoLine("ModifyProjectSettingsUndoCommand") << undoLine("ModifyProjectSettingsUndoCommand") << QString();
    QTest::newRow("background sound")
        << CommandMaker([](const Project& p) {
               auto sound = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
               sound->itemType = SoundItemAudio;
               sound->fileName = QStringLiteral("music.mp3");
               return new ModifyProjectBgSoundUndoCommand(p, sound, PanoramaElementProperty(1));
           })
        << QString() << QString() << QString();
    QTest::newRow("map grid")
        << CommandMaker([](const Project& p) {
               ZqProjectMapGrid grid;
               grid.visible = true;
               grid.spacing = 5;
               return new ModifyProjectMapGridUndoCommand(p, &grid, true);
           })
        << redoLine("ModifyProjectMapGridUndoCommand") << undoLine("ModifyProjectMapGridUndoCommand") << QString();
    QTest::newRow("connection updates off")
        << CommandMaker([](const Project& p) { return new ConnectionUpdatesCommand(p, true); })
        << QString() << QString() << QString();
    QTest::newRow("add control point data")
        << CommandMaker([](const Project& p) { return new AddControlPointDataUndoCommand(p, QStringLiteral("cp2"), QStringLiteral("B"), QStringLiteral("Window")); })
        << redoLine("AddControlPointDataUndoCommand") << undoLine("AddControlPointDataUndoCommand") << QString();
    QTest::newRow("remove control point data")
        << CommandMaker([](const Project& p) { return new RemoveControlPointDataUndoCommand(p, QStringLiteral("cp1")); })
        << redoLine("RemoveControlPointDataUndoCommand") << undoLine("RemoveControlPointDataUndoCommand") << QString();
}

void TestProjectUndoCommands::roundTrip()
{
    QFETCH(CommandMaker, make);
    QFETCH(QString, redo);
    QFETCH(QString, undo);
    QFETCH(QString, ctor);
    const Project project = makeProject();
    QUndoStack stack;
    const QByteArray before = state(project);
    undoLines.clear();
    stack.push(make(project));
    const QByteArray after = state(project);
    QVERIFY2(after != before, "the command changed nothing");
    if (redo.isEmpty()) {
        QVERIFY2(undoLines.isEmpty(), qPrintable(undoLines.join(QLatin1Char('\n'))));
    } else {
        // The constructor's line: its own signature, then the same fields.
        QCOMPARE(undoLines.size(), 2);
        const qsizetype signatureEnd = redo.indexOf(QLatin1String(") ")) + 1;
        const QString fields = signatureEnd > 0 ? redo.mid(signatureEnd) : QString();
        const QString cls = redo.section(QLatin1String("::"), 0, 0).section(QLatin1Char(' '), -1);
        const QString line = undoLines.first();
        if (!ctor.isEmpty()) {
            QCOMPARE(line, ctor);
        } else {
            QVERIFY2(line.startsWith(QStringLiteral("UndoLog:  %1::%1(VsrPanoramaProjectSPtr").arg(cls)), qPrintable(line));
            QVERIFY2(fields.isEmpty() ? line.endsWith(QLatin1Char(')')) : line.endsWith(QLatin1String(")") + fields),
                     qPrintable(line));
        }
        QCOMPARE(undoLines.last(), redo);
    }
    for (int round = 0; round < 2; ++round) {
        undoLines.clear();
        stack.undo();
        // The state is written out once; the difference only for a failure.
        const QByteArray undone = state(project);
        QVERIFY2(undone == before, undone == before ? "" : difference(undone, before).constData());
        if (undo.isEmpty())
            QVERIFY2(undoLines.isEmpty(), qPrintable(undoLines.join(QLatin1Char('\n'))));
        else
            QCOMPARE(undoLines.last(), undo);
        undoLines.clear();
        stack.redo();
        const QByteArray redone = state(project);
        QVERIFY2(redone == after, redone == after ? "" : difference(redone, after).constData());
        if (redo.isEmpty())
            QVERIFY2(undoLines.isEmpty(), qPrintable(undoLines.join(QLatin1Char('\n'))));
        else
            QCOMPARE(undoLines.value(0), redo);
    }
}

void TestProjectUndoCommands::nodeGone_data()
{
    QTest::addColumn<CommandMaker>("make");
    QTest::newRow("create element") << CommandMaker([](const Project& p) {
        return new CreatePanoramaElementUndoCommand(p, node(p, "node2"), hotspot(QStringLiteral("h9"), QStringLiteral("node3")));
    });
    QTest::newRow("modify element") << CommandMaker([](const Project& p) {
        const auto live = hotspot(QStringLiteral("h9"), QStringLiteral("node3"));
        node(p, "node2")->elements.append(live);
        const ZqPanoramaElementSPtr before = live->cloneElement();
        live->title = QStringLiteral("changed");
        return new ModifyPanoramaElementUndoCommand(p, node(p, "node2"), before, live, PanoramaElementProperty(2));
    });
    QTest::newRow("viewing parameters") << CommandMaker([](const Project& p) {
        auto values = ZqViewingParametersSPtr::create();
        values->maxTilt = 40;
        return new ModifyViewingParametersUndoCommand(p, node(p, "node2"), values, ViewingParametersMaxTilt);
    });
    QTest::newRow("input") << CommandMaker([](const Project& p) {
        auto* input = new ZqPanoInput(*node(p, "node2")->input());
        input->unitsPerMeter = 3;
        return new ModifyInputUndoCommand(p, node(p, "node2"), input, {PanoInputUnitsPerMeter});
    });
    QTest::newRow("user data") << CommandMaker([](const Project& p) {
        auto values = ZqDMUserdataSPtr::create(*node(p, "node2")->userdata());
        values->setTitle(QStringLiteral("changed"));
        return new ModifyUserdataUndoCommand(p, node(p, "node2"), values);
    });
    QTest::newRow("copy user data") << CommandMaker([](const Project& p) {
        auto values = ZqDMUserdataSPtr::create();
        values->comment = QStringLiteral("c");
        return new CopyUserdataToTourNodesUndoCommand(p, node(p, "node2"), values, UserDataComment);
    });
    QTest::newRow("rearrange node") << CommandMaker([](const Project& p) {
        return new RearrangeNodeUndoCommand(p, node(p, "node2"), node(p, "node3"), true);
    });
    QTest::newRow("place on floor plan") << CommandMaker([](const Project& p) {
        return new PutNodeOnFloorplanUndoCommand(p, QStringLiteral("node2"), QStringLiteral("fp1"), 1, 2);
    });
    QTest::newRow("street view place id") << CommandMaker([](const Project& p) {
        return new StreetviewAddPlaceIdUndoCommand(p, node(p, "node2"), QStringLiteral("z"));
    });
}

// A command that finds its node again by id: once the node has left the
// project by other means, undo and redo change nothing and log nothing.
void TestProjectUndoCommands::nodeGone()
{
    QFETCH(CommandMaker, make);
    const Project project = makeProject();
    QUndoStack stack;
    stack.push(make(project));
    project->deleteNode(node(project, "node2"), true);
    const QByteArray without = state(project);
    undoLines.clear();
    stack.undo();
    QCOMPARE(state(project), without);
    stack.redo();
    QCOMPARE(state(project), without);
    QVERIFY2(undoLines.isEmpty(), qPrintable(undoLines.join(QLatin1Char('\n'))));
}

void TestProjectUndoCommands::merges_data()
{
    QTest::addColumn<CommandMaker>("first");
    QTest::addColumn<CommandMaker>("second");
    QTest::addColumn<int>("steps");

    const auto elementTitle = [](const char* nodeId, int index, const char* title, int property) {
        return CommandMaker([=](const Project& p) {
            const ZqPanoramaElementSPtr live = node(p, nodeId)->elements.at(index);
            const ZqPanoramaElementSPtr before = live->cloneElement();
            live.staticCast<ZqPanoramaElementPointHotspot>()->title = QLatin1String(title);
            return new ModifyPanoramaElementUndoCommand(p, node(p, nodeId), before, live, PanoramaElementProperty(property));
        });
    };
    QTest::newRow("element, mergeable property") << elementTitle("node1", 0, "A", 2) << elementTitle("node1", 0, "B", 2) << 1;
    QTest::newRow("element, property 7") << elementTitle("node1", 0, "A", 7) << elementTitle("node1", 0, "B", 7) << 2;

    const auto maxTilt = [](const char* nodeId, double value, ViewingParametersProperty property) {
        return CommandMaker([=](const Project& p) {
            auto values = ZqViewingParametersSPtr::create(*node(p, nodeId)->viewingParameters());
            values->maxTilt = value;
            values->scaleToFit = value > 50;
            return new ModifyViewingParametersUndoCommand(p, node(p, nodeId), values, property);
        });
    };
    QTest::newRow("viewing, max tilt") << maxTilt("node1", 60, ViewingParametersMaxTilt) << maxTilt("node1", 50, ViewingParametersMaxTilt) << 1;
    QTest::newRow("viewing, two nodes") << maxTilt("node1", 60, ViewingParametersMaxTilt) << maxTilt("node2", 50, ViewingParametersMaxTilt) << 2;
    QTest::newRow("viewing, scale to fit") << maxTilt("node1", 60, ViewingParametersScaleToFit) << maxTilt("node1", 40, ViewingParametersScaleToFit) << 2;

    const auto input = [](PanoInputPropertySet set, double value) {
        return CommandMaker([=](const Project& p) {
            auto* changed = new ZqPanoInput(*node(p, "node1")->input());
            changed->levelPitch = value;
            changed->hfov = value * 10;
            changed->levelRoll = -value;
            return new ModifyInputUndoCommand(p, node(p, "node1"), changed, set);
        });
    };
    QTest::newRow("input, pitch") << input({PanoInputLevelPitch}, 1) << input({PanoInputLevelPitch}, 2) << 1;
    QTest::newRow("input, field of view then roll") << input({PanoInputHFov}, 1) << input({PanoInputLevelRoll}, 2) << 2;
    QTest::newRow("input, input type") << input({PanoInputHideInList}, 1) << input({PanoInputHideInList}, 2) << 2;

    const auto userdata = [](double altitude, double heading, const char* title) {
        return CommandMaker([=](const Project& p) {
            auto values = ZqDMUserdataSPtr::create(*node(p, "node1")->userdata());
            values->altitude = altitude;
            values->heading = heading;
            values->setTitle(QLatin1String(title));
            return new ModifyUserdataUndoCommand(p, node(p, "node1"), values);
        });
    };
    QTest::newRow("user data, altitude") << userdata(100, 0, "node1 title") << userdata(120, 0, "node1 title") << 1;
    QTest::newRow("user data, heading") << userdata(0, 10, "node1 title") << userdata(0, 20, "node1 title") << 1;
    QTest::newRow("user data, altitude then heading") << userdata(100, 0, "node1 title") << userdata(100, 20, "node1 title") << 2;
    QTest::newRow("user data, title") << userdata(0, 0, "one") << userdata(0, 0, "two") << 2;

    const auto output = [](int property, int quality) {
        return CommandMaker([=](const Project& p) {
            auto* old = p->output()->outputs.first();
            auto* edited = old->clone<VsrConfigPanoramaOutputHtmlCss>();
            edited->setQuality(quality);
            edited->setFilename(QStringLiteral("out%1/index.html").arg(quality));
            return new ModifyOutputUndoCommand(p, old, edited, PanoOutputProperty(property));
        });
    };
    QTest::newRow("output, preview quality") << output(27, 50) << output(27, 60) << 1;
    QTest::newRow("output, file name") << output(1, 50) << output(1, 60) << 2;

    const auto floorplan = [](MapProperty property, double value) {
        return CommandMaker([=](const Project& p) {
            auto* after = new ZqMap;
            after->readFromConfig(p->findFloorplan(QStringLiteral("fp1")));
            after->north = value;
            after->title = QString::number(value);
            return new ModifyFloorplanUndoCommand(p, p->findFloorplan(QStringLiteral("fp1")), after, property);
        });
    };
    QTest::newRow("floor plan, north") << floorplan(MapPropertyNorth, 10) << floorplan(MapPropertyNorth, 20) << 1;
    QTest::newRow("floor plan, title") << floorplan(MapPropertyTitle, 10) << floorplan(MapPropertyTitle, 20) << 2;

    const auto north = [](double value) {
        return CommandMaker([=](const Project& p) { return new ChangeFloorplanNorthUndoCommand(p, QStringLiteral("fp1"), value); });
    };
    QTest::newRow("floor plan north command") << north(10) << north(30) << 1;

    const auto sound = [](int property, double level, int loop) {
        return CommandMaker([=](const Project& p) {
            auto media = QSharedPointer<ZqPanoramaElementPinnedMedia>::create();
            media->fileName = QStringLiteral("music.mp3");
            media->level = level;
            media->loop = loop;
            return new ModifyProjectBgSoundUndoCommand(p, media, PanoramaElementProperty(property));
        });
    };
    QTest::newRow("background sound, volume") << sound(53, 0.5, 1) << sound(53, 0.2, 1) << 1;
    QTest::newRow("background sound, volume then loop") << sound(53, 0.5, 1) << sound(54, 0.5, 3) << 2;
    QTest::newRow("background sound, other property") << sound(1, 0.5, 1) << sound(1, 0.2, 1) << 2;
}

// Merged edits are one step that undoes to the state before the first and
// redoes to the state after the last.
void TestProjectUndoCommands::merges()
{
    QFETCH(CommandMaker, first);
    QFETCH(CommandMaker, second);
    QFETCH(int, steps);
    const Project project = makeProject();
    QUndoStack stack;
    const QByteArray before = state(project);
    stack.push(first(project));
    stack.push(second(project));
    const QByteArray after = state(project);
    QCOMPARE(stack.count(), steps);
    while (stack.canUndo())
        stack.undo();
    QCOMPARE(state(project), before);
    while (stack.canRedo())
        stack.redo();
    QCOMPARE(state(project), after);
}

void TestProjectUndoCommands::projectGoneDoesNothing()
{
    Project project = makeProject();
    QUndoStack stack;
    stack.push(new RemoveNodeUndoCommand(project, node(project, "node2")));
    stack.push(new AssignTagColorUndoCommand(project, QStringLiteral("red"), QStringLiteral("blue")));
    stack.push(new CreateOutputUndoCommand(project, new VsrConfigPanoramaOutputHtmlCss(QDomNode())));
    project.clear();
    undoLines.clear();
    while (stack.canUndo())
        stack.undo();
    while (stack.canRedo())
        stack.redo();
    QVERIFY(undoLines.isEmpty());
}

// A new element goes after the last element of its type.
void TestProjectUndoCommands::elementGrouping()
{
    const Project project = makeProject();
    const ZqPanoramaNodeSPtr node1 = node(project, "node1");
    node1->elements.insert(1, hotspot(QStringLiteral("h1b"), QStringLiteral("node3")));
    QUndoStack stack;
    QSignalSpy connections(project.data(), &VsrPanoramaProject::connectionsChanged);
    const auto added = hotspot(QStringLiteral("h2"), QStringLiteral("node3"));
    stack.push(new CreatePanoramaElementUndoCommand(project, node1, added));
    QCOMPARE(node1->elements.indexOf(added), 2);
    QCOMPARE(added->nodeId, QStringLiteral("node1"));
    QCOMPARE(connections.count(), 1);

    auto urlLink = hotspot(QStringLiteral("h3"), QStringLiteral("node3"));
    urlLink->linkType = HotspotLinkUrl;
    stack.push(new CreatePanoramaElementUndoCommand(project, node1, urlLink));
    QCOMPARE(connections.count(), 1);

    auto flare = QSharedPointer<ZqPanoramaElementControlPoint>::create();
    flare->id = QStringLiteral("cpA");
    stack.push(new CreatePanoramaElementUndoCommand(project, node1, flare));
    QCOMPARE(node1->elements.last(), flare);
    QVERIFY(project->controlPointInstances(QStringLiteral("cpA")).contains(QStringLiteral("node1")));
    project->setActivePanoramaElement(flare, true);
    stack.undo();
    QVERIFY(!project->activeElement());
    QVERIFY(project->controlPointInstances(QStringLiteral("cpA")).isEmpty());
}

void TestProjectUndoCommands::deleteElementIndex()
{
    const Project project = makeProject();
    const ZqPanoramaNodeSPtr node1 = node(project, "node1");
    const ZqPanoramaElementSPtr middle = node1->elements.at(1);
    QUndoStack stack;
    stack.push(new DeletePanoramaElementUndoCommand(project, node1, middle));
    QCOMPARE(node1->elements.size(), 2);
    // The list shrank meanwhile: the element goes back at the end.
    node1->elements.removeLast();
    node1->elements.removeLast();
    stack.undo();
    QCOMPARE(node1->elements, QList<ZqPanoramaElementSPtr>{middle});

    // An element edit whose element has gone reports it and changes nothing.
    const ZqPanoramaElementSPtr live = node1->elements.first();
    const ZqPanoramaElementSPtr before = live->cloneElement();
    stack.push(new ModifyPanoramaElementUndoCommand(project, node1, before, live, PanoramaElementProperty(7)));
    node1->elements.clear();
    undoLines.clear();
    stack.undo();
    QCOMPARE(undoLines, QStringList{QStringLiteral("ELEMENT MISSING!!!")});
}

void TestProjectUndoCommands::viewingPanWrap_data()
{
    QTest::addColumn<double>("minPan");
    QTest::addColumn<double>("maxPan");
    QTest::addColumn<int>("property");
    QTest::addColumn<double>("pan");
    QTest::addColumn<double>("newMin");
    QTest::addColumn<double>("newMax");
    QTest::newRow("below") << 100.0 << 260.0 << 2 << -170.0 << -260.0 << -100.0;
    QTest::newRow("inside") << 100.0 << 260.0 << 2 << 180.0 << 100.0 << 260.0;
    QTest::newRow("above") << -100.0 << -20.0 << 1 << 300.0 << 260.0 << 340.0;
    QTest::newRow("unlimited") << 0.0 << 360.0 << 2 << 500.0 << 0.0 << 360.0;
    QTest::newRow("tilt edit") << 100.0 << 260.0 << 3 << -170.0 << 100.0 << 260.0;
}

void TestProjectUndoCommands::viewingPanWrap()
{
    QFETCH(double, minPan);
    QFETCH(double, maxPan);
    QFETCH(int, property);
    QFETCH(double, pan);
    QFETCH(double, newMin);
    QFETCH(double, newMax);
    const Project project = makeProject();
    const ZqPanoramaNodeSPtr node1 = node(project, "node1");
    node1->viewingParameters()->minPan = minPan;
    node1->viewingParameters()->maxPan = maxPan;
    auto values = ZqViewingParametersSPtr::create(*node1->viewingParameters());
    values->defaultPan = pan;
    QUndoStack stack;
    QSignalSpy changed(node1.data(), &ZqPanoramaNode::viewingParametersChanged);
    const QDateTime stampBefore = node1->viewingParameters()->defaultViewTimestamp;
    stack.push(new ModifyViewingParametersUndoCommand(project, node1, values, ViewingParametersProperty(property)));
    QCOMPARE(node1->viewingParameters()->minPan, newMin);
    QCOMPARE(node1->viewingParameters()->maxPan, newMax);
    QCOMPARE(changed.count(), 1);
    const QDateTime stampAfter = node1->viewingParameters()->defaultViewTimestamp;
    QCOMPARE(stampAfter != stampBefore, property <= 4);
    stack.undo();
    QCOMPARE(node1->viewingParameters()->minPan, minPan);
    QCOMPARE(node1->viewingParameters()->defaultViewTimestamp, stampBefore);
    stack.redo();
    QCOMPARE(node1->viewingParameters()->defaultViewTimestamp, stampAfter);
}

void TestProjectUndoCommands::userdataSignalsAndIds()
{
    const Project project = makeProject();
    const ZqPanoramaNodeSPtr node1 = node(project, "node1");
    QSignalSpy updated(node1.data(), &ZqPanoramaNode::userdataUpdated);
    QSignalSpy heading(node1.data(), &ZqPanoramaNode::headingUpdated);
    QSignalSpy tags(project.data(), &VsrPanoramaProject::tagsUpdated);
    QSignalSpy connections(project.data(), &VsrPanoramaProject::connectionsChanged);
    QUndoStack stack;

    auto onlyHeading = ZqDMUserdataSPtr::create(*node1->userdata());
    onlyHeading->heading = 90;
    auto* command = new ModifyUserdataUndoCommand(project, node1, onlyHeading);
    QCOMPARE(command->id(), 0x30001);
    stack.push(command);
    QCOMPARE(heading.count(), 1);
    QCOMPARE(updated.count(), 0);

    auto located = ZqDMUserdataSPtr::create(*node1->userdata());
    located->setLatitude(48.123456789);
    located->setLongitude(16.5);
    located->tags = {QStringLiteral("red")};
    auto* second = new ModifyUserdataUndoCommand(project, node1, located);
    QCOMPARE(second->id(), -1);
    stack.push(second);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(tags.count(), 1);
    QCOMPARE(connections.count(), 1);
    QCOMPARE(node1->userdata()->latitude, 48.12345679);
    stack.undo();
    QCOMPARE(tags.count(), 2);
    QCOMPARE(connections.count(), 2);
    QVERIFY(!node1->userdata()->hasGps());

    // Copying the position to another node leaves its altitude and heading.
    const ZqPanoramaNodeSPtr node2 = node(project, "node2");
    node2->userdata()->altitude = 7;
    stack.push(new CopyUserdataToTourNodesUndoCommand(project, node2, located, UserDataLatLng));
    QCOMPARE(node2->userdata()->longitude, 16.5);
    QCOMPARE(node2->userdata()->altitude, 7.0);
}

// Hotspots of other nodes that link to a removed node leave with it and come
// back at their places; the start node follows.
void TestProjectUndoCommands::removeNodeRestoresLinksAndStart()
{
    const Project project = makeProject();
    const ZqPanoramaNodeSPtr node1 = node(project, "node1");
    node1->elements.insert(2, hotspot(QStringLiteral("h3"), QStringLiteral("node2")));
    const auto order = node1->elements;
    const ZqPanoramaNodeSPtr node2 = node(project, "node2");
    project->setStartNode(node2);
    QUndoStack stack;
    stack.push(new RemoveNodeUndoCommand(project, node2));
    QCOMPARE(node1->elements.size(), order.size() - 2);
    QCOMPARE(project->startNode(), node1);
    QVERIFY(!project->findNode(QStringLiteral("node2")));
    stack.undo();
    QCOMPARE(node1->elements, order);
    QCOMPARE(project->startNode(), node2);
    QCOMPARE(project->nodeIndex(node2), 1);
    stack.redo();
    stack.undo();
    QCOMPARE(node1->elements, order);

    // The only node of a project: none is left, and undo makes it current again.
    auto single = Project::create();
    const ZqPanoramaNodeSPtr only = single->addNode(QStringLiteral("only"), true);
    single->setStartNode(0);
    QUndoStack own;
    own.push(new RemoveNodeUndoCommand(single, only));
    QCOMPARE(single->nodeCount(), 0);
    QVERIFY(!single->startNode());
    own.undo();
    QCOMPARE(single->currentNode(), only);
    QCOMPARE(single->startNode(), only);
}

void TestProjectUndoCommands::rearrangeNode_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("order");
    QTest::newRow("D before B") << "D" << "B" << false << "ADBC";
    QTest::newRow("A after C") << "A" << "C" << true << "BCAD";
    QTest::newRow("D after A") << "D" << "A" << true << "ADBC";
    QTest::newRow("B after itself") << "B" << "B" << true << "ABCD";
    QTest::newRow("A after last") << "A" << "D" << true << "BCDA";
}

void TestProjectUndoCommands::rearrangeNode()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(bool, after);
    QFETCH(QString, order);
    auto project = Project::create();
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        project->addNode(id, true);
    const auto orderOf = [&project] {
        QString text;
        for (const auto& n : project->getNodeList())
            text += n->id();
        return text;
    };
    QUndoStack stack;
    stack.push(new RearrangeNodeUndoCommand(project, project->findNode(moved), project->findNode(target), after));
    QCOMPARE(orderOf(), order);
    stack.undo();
    QCOMPARE(orderOf(), QStringLiteral("ABCD"));
}

void TestProjectUndoCommands::uniqueVideoFilename_data()
{
    QTest::addColumn<QStringList>("published");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");
    QTest::newRow("space kept") << QStringList() << "/v/Hall Way.mp4" << "Hall Way.mp4";
    QTest::newRow("reserved removed") << QStringList() << "/v/Hall#1.mp4" << "Hall1.mp4";
    QTest::newRow("only reserved") << QStringList() << "/v/#?.mp4" << "videopanorama.mp4";
    QTest::newRow("no suffix") << QStringList() << "/v/clip" << "clip.";
    QTest::newRow("second file") << QStringList{"/a/tour.mp4"} << "/b/tour.mp4" << "tour-1.mp4";
    QTest::newRow("third file") << QStringList{"/a/tour.mp4", "/b/tour.mp4"} << "/c/tour.mp4" << "tour-2.mp4";
    QTest::newRow("same file again") << QStringList{"/a/tour.mp4"} << "/a/tour.mp4" << "tour.mp4";
    QTest::newRow("letter case") << QStringList{"/a/Tour.mp4"} << "/b/tour.mp4" << "tour.mp4";
}

void TestProjectUndoCommands::uniqueVideoFilename()
{
    QFETCH(QStringList, published);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    auto project = Project::create();
    QUndoStack stack;
    for (const QString& video : published)
        stack.push(new AddNodeUndoCommand(project, ZqPanoramaNodeSPtr(), QString(), video, ProjectionEqui, QString(), false));
    QCOMPARE(AddNodeUndoCommand::getUniqueVideoFilename(project.data(), file), expected);

    // A URL gets no published name; a video makes an equirectangular input.
    stack.push(new AddNodeUndoCommand(project, ZqPanoramaNodeSPtr(), QString(), QStringLiteral("https://v/x.mp4"),
                                      ProjectionEqui, QString(), false));
    const ZqPanoramaNodeSPtr last = project->node(project->nodeCount() - 1);
    QVERIFY(last->input()->videoFile->safeName.isEmpty());
    QCOMPARE(last->input()->inputType, InputTypeEquirectangular);
}

// Commands after an add name the added node by id: a redo of the whole step
// must bring the node back under that id, or their edits are lost.
void TestProjectUndoCommands::redoneNodeKeepsItsId()
{
    const Project project = makeProject();
    const Project other = makeProject();
    QUndoStack stack;
    stack.beginMacro(QStringLiteral("import"));
    stack.push(new AddCloneNodeUndoCommand(project, node(other, "node3")));
    const ZqPanoramaNodeSPtr copy = project->node(project->nodeCount() - 1);
    stack.push(new CreatePanoramaElementUndoCommand(project, copy, hotspot(QStringLiteral("hx"), QStringLiteral("node1"))));
    stack.push(new AddNodeUndoCommand(project, ZqPanoramaNodeSPtr(), QString(), QString(), ProjectionEqui, QString(), false));
    const ZqPanoramaNodeSPtr added = project->node(project->nodeCount() - 1);
    stack.push(new CreatePanoramaElementUndoCommand(project, added, hotspot(QStringLiteral("hy"), QStringLiteral("node1"))));
    stack.endMacro();
    const QByteArray after = state(project);
    stack.undo();
    stack.redo();
    QCOMPARE(state(project), after);
}

void TestProjectUndoCommands::addNodeInputs_data()
{
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("fovMode");
    QTest::addColumn<int>("inputType");
    QTest::addColumn<double>("fov");
    QTest::newRow("image, vertical field of view") << QString() << QString() << 0 << 1 << 70.0;
    QTest::newRow("video") << "/v/hall.mp4" << QString() << 2 << 2 << 100.0;
    QTest::newRow("3D model") << QString() << "/m/house.glb" << 1 << 0 << 100.0;
}

void TestProjectUndoCommands::addNodeInputs()
{
    QFETCH(QString, video);
    QFETCH(QString, model);
    QFETCH(int, fovMode);
    QFETCH(int, inputType);
    QFETCH(double, fov);
    const Project project = makeProject();
    project->projectSettings()->fovMode = FovMode(fovMode);
    QUndoStack stack;
    stack.push(new AddNodeUndoCommand(project, ZqPanoramaNodeSPtr(), QString(), video, ProjectionEqui, model, false));
    const ZqPanoramaNodeSPtr added = project->node(project->nodeCount() - 1);
    QCOMPARE(int(added->input()->inputType), inputType);
    QCOMPARE(added->viewingParameters()->defaultFov, fov);
    QCOMPARE(added->panoramaElementsType<ZqPanoramaElementFeature>().isEmpty(), model.isEmpty());
    // Undo of the last node makes the one before it current.
    stack.undo();
    QCOMPARE(project->currentNode(), node(project, "node3"));
}

void TestProjectUndoCommands::outputOwnership()
{
    const Project project = makeProject();
    QPointer<VsrConfigPanoramaOutputItem> created = new VsrConfigPanoramaOutputHtmlCss(QDomNode());
    {
        QUndoStack stack;
        stack.push(new CreateOutputUndoCommand(project, created));
        stack.undo();
        stack.redo();
        QCOMPARE(project->output()->outputs.last(), created.data());
        stack.undo();
    }
    // The stack went while the item was out of the list: the command deleted it.
    QVERIFY(created.isNull());

    QSignalSpy skins(project.data(), &ZqProject::outputSkinsChanged);
    QSignalSpy edited(project.data(), &VsrPanoramaProject::activeOutputEdited);
    QUndoStack stack;
    auto* old = project->output()->outputs.first();
    auto* first = old->clone<VsrConfigPanoramaOutputHtmlCss>();
    first->writeValueInteger("previewquality", 50);
    stack.push(new ModifyOutputUndoCommand(project, old, first, PanoOutputProperty(27)));
    auto* second = first->clone<VsrConfigPanoramaOutputHtmlCss>();
    second->writeValueInteger("previewquality", 70);
    stack.push(new ModifyOutputUndoCommand(project, first, second, PanoOutputProperty(27)));
    QCOMPARE(stack.count(), 1);
    QCOMPARE(skins.count(), 0);
    stack.undo();
    QCOMPARE(project->output()->outputs.first(), old);
    stack.redo();
    // The merged step puts in a copy of the last edited item.
    QVERIFY(project->output()->outputs.first() != second);
    QCOMPARE(project->output()->outputs.first()->readValueInteger("previewquality", 0), 70);
    QCOMPARE(edited.count(), 4);
}

void TestProjectUndoCommands::connectionBatch()
{
    const Project project = makeProject();
    QSignalSpy connections(project.data(), &VsrPanoramaProject::connectionsChanged);
    QUndoStack stack;
    stack.beginMacro(QStringLiteral("links"));
    stack.push(new ConnectionUpdatesCommand(project, true));
    for (const char* id : {"h7", "h8", "h9"})
        stack.push(new CreatePanoramaElementUndoCommand(project, node(project, "node3"), hotspot(QLatin1String(id), QStringLiteral("node1"))));
    stack.push(new ConnectionUpdatesCommand(project, false));
    stack.endMacro();
    QCOMPARE(connections.count(), 1);
    stack.undo();
    QCOMPARE(connections.count(), 2);
    QVERIFY(!project->ignoreConnectionUpdates);
}

void TestProjectUndoCommands::cloudForwarding()
{
    const Project project = makeProject();
    QUndoStack stack;
    const auto edit = [&] {
        stack.push(new CreatePanoramaElementUndoCommand(project, node(project, "node2"), hotspot(QStringLiteral("hc"), QStringLiteral("node1"))));
        stack.push(new PutNodeOnFloorplanUndoCommand(project, QStringLiteral("node2"), QStringLiteral("fp1"), 1, 1));
        stack.undo();
        stack.undo();
    };
    edit();
    project->setNimbrelId(QStringLiteral("cloud-1"), QStringLiteral("account"));
    edit();
    QCOMPARE(project->sync()->requestCount(), 0);
    project->projectSettings()->nimbrel.inNimbrel = true;
    edit();
    QCOMPARE(project->sync()->requestCount(), 4);
}

void TestProjectUndoCommands::streetviewLists()
{
    const Project project = makeProject();
    const ZqPanoramaNodeSPtr node1 = node(project, "node1");
    QSignalSpy changed(project.data(), &VsrPanoramaProject::streetviewDataChanged);
    QUndoStack stack;
    stack.push(new StreetviewChangePlaceIdUndoCommand(project, node1, QStringLiteral("a"), QStringLiteral("x")));
    QCOMPARE(node1->streetView()->placeIds, (QStringList{"x", "b", "a"}));
    stack.push(new StreetviewRemovePlaceIdUndoCommand(project, node1, QStringLiteral("b")));
    stack.undo();
    // Undo appends: the old position is not kept.
    QCOMPARE(node1->streetView()->placeIds, (QStringList{"x", "a", "b"}));
    stack.push(new StreetviewSetPhotoIdUndoCommand(project, node1, QString(), QDateTime(), -99999));
    QCOMPARE(node1->streetView()->panOffset, 0.0);
    // The link commands hold their node: it changes after leaving the project.
    project->deleteNode(node1, true);
    stack.push(new StreetviewAddExternalLinkUndoCommand(project, node1, QStringLiteral("x5")));
    QVERIFY(node1->streetView()->externalLinks.contains(QStringLiteral("x5")));
    QCOMPARE(changed.count(), 5);
}

void TestProjectUndoCommands::tagDefaults()
{
    const Project project = makeProject();
    ZqProjectSettings* settings = project->projectSettings();
    QUndoStack stack;
    // Undo removes the record its redo made.
    stack.push(new AssignTagColorUndoCommand(project, QStringLiteral("new"), QStringLiteral("#123456")));
    stack.push(new AssignTagSymbolUndoCommand(project, QStringLiteral("new"), QStringLiteral("star"), QStringLiteral("#ff0000")));
    stack.push(new MuteTagUndoCommand(project, QStringLiteral("new"), true));
    stack.push(new ExportAutoTagUndoCommand(project, QStringLiteral("new"), QStringLiteral("New")));
    QCOMPARE(settings->tagData().value(QStringLiteral("new"))->toJson().size(), 4);
    stack.undo();
    stack.undo();
    QCOMPARE(settings->tagData().value(QStringLiteral("new"))->symbol, QStringLiteral("star|#ff0000"));
    stack.undo();
    QCOMPARE(settings->tagData().value(QStringLiteral("new"))->toJson(), (QJsonObject{{QStringLiteral("color"), QStringLiteral("#123456")}}));
    stack.undo();
    QVERIFY(!settings->tagData().contains(QStringLiteral("new")));
    // A symbol without its colour comes back as it was; no symbol and no colour is no symbol.
    settings->getTagData(QStringLiteral("plain"))->symbol = QStringLiteral("dot");
    stack.push(new AssignTagSymbolUndoCommand(project, QStringLiteral("plain"), QString(), QStringLiteral("#00ff00")));
    QCOMPARE(settings->tagData().value(QStringLiteral("plain"))->symbol, QStringLiteral("|#00ff00"));
    stack.undo();
    QCOMPARE(settings->tagData().value(QStringLiteral("plain"))->symbol, QStringLiteral("dot"));
    stack.push(new AssignTagSymbolUndoCommand(project, QStringLiteral("plain"), QString(), QString()));
    QVERIFY(settings->tagData().value(QStringLiteral("plain"))->symbol.isEmpty());
    // Muting a muted tag changes nothing, and neither does its undo.
    QSignalSpy muted(project.data(), &VsrPanoramaProject::mutedTagsChanged);
    project->muteTag(QStringLiteral("red"), true);
    stack.push(new MuteTagUndoCommand(project, QStringLiteral("red"), true));
    stack.undo();
    QCOMPARE(muted.count(), 1);
    QVERIFY(settings->tagData().value(QStringLiteral("red"))->muted);
    stack.push(new MuteTagUndoCommand(project, QStringLiteral("red"), false));
    stack.undo();
    QCOMPARE(muted.count(), 3);
    QVERIFY(settings->tagData().value(QStringLiteral("red"))->muted);
    QVERIFY(settings->tagData().contains(QStringLiteral("Red")) == false);
}

void TestProjectUndoCommands::settingsLanguageName()
{
    const Project project = makeProject();
    project->projectSettings()->translation.language = QStringLiteral("de");
    QSignalSpy fov(project.data(), &VsrPanoramaProject::fovModeChanged);
    QSignalSpy altitude(project.data(), &VsrPanoramaProject::useAltitudeChanged);
    auto* settings = new ZqProjectSettings(*project->projectSettings());
    settings->translation.language = QStringLiteral("fr");
    QUndoStack stack;
    stack.push(new ModifyProjectSettingsUndoCommand(project, settings));
    QCOMPARE(project->projectSettings()->translation.names.value(QStringLiteral("Project")).toString(),
             QStringLiteral("français"));
    stack.undo();
    QVERIFY(project->projectSettings()->translation.names.isEmpty());
    QCOMPARE(project->projectSettings()->translation.language, QStringLiteral("de"));
    QCOMPARE(fov.count(), 2);
    QCOMPARE(altitude.count(), 0);
}

VISTREL_TEST_MAIN(TestProjectUndoCommands)
#include "tst_projectundocommands.moc"
