// The map element's script: what the generator writes for each kind of map, and the
// small skins whose scripts the map tests (tests/web/skin/map*) run in Chromium.
#include "vistreltest.h"

#include "skintesttools.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/jsskinelementmap.h"
#include "skin/skinelementaction.h"
#include "skin/skinelementmap.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementtext.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqstringtools.h"

#include <QDir>
#include <QFile>
#include <functional>

namespace {

// Every character that must not reach the script raw.
const QString hostile = QStringLiteral("a'b\"c\\d\ne</script>f");

using MapSetup = std::function<void(SkinElementMap&)>;

QSharedPointer<SkinElementMap> addMap(const QSharedPointer<Skin>& skin, const MapSetup& setup)
{
    auto map = addTo<SkinElementMap>(skin->rootElement, QStringLiteral("map"));
    map->width = 400;
    map->height = 300;
    map->mapApi = MapApi(1);
    if (setup)
        setup(*map);
    return map;
}

QString generate(const QSharedPointer<Skin>& skin)
{
    JavaScriptSkin generator(skin, QStringLiteral("images"), false);
    generator.createSkinElements();
    return generator.getCode().join(QLatin1Char('\n'));
}

// With filterButton, a rectangle whose click sets the map's tag filter to "red".
QString mapScript(const MapSetup& setup, bool filterButton = false)
{
    const QSharedPointer<Skin> skin = newSkin();
    auto map = addMap(skin, setup);
    // The marker template: 20 x 30 pixels with a border of 1, anchored at its bottom middle.
    if (map->mapMarkerCloneId == QStringLiteral("pin")) {
        auto pin = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("pin"));
        pin->width = 20;
        pin->height = 30;
        pin->setAnchor(7);
    }
    if (filterButton) {
        auto button = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("filterbutton"));
        button->setXValue(500);
        button->width = 40;
        button->height = 20;
        auto action = QSharedPointer<SkinElementAction>::create(button);
        action->actionSource = ActionSourceClick;
        action->actionType = ActionTypeSettext;
        action->actionTarget = QStringLiteral("map");
        action->actionValue = QStringLiteral("red");
        button->actions << action;
    }
    return generate(skin);
}

struct WebMap {
    QString name;
    MapSetup setup;
    bool filterButton = false;
};

// The skins the map tests load; they know them by name.
QList<WebMap> webMaps()
{
    return {
        {QStringLiteral("leafletweb"), [](SkinElementMap& m) { m.mapId = QStringLiteral("web1"); }, true},
        {QStringLiteral("leafletfit"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("web1");
             m.mapInitZoom = 5;
         }},
        {QStringLiteral("clustered"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("web1");
             m.markerClustering = true;
             m.radarEnabled = false;
         }},
        {QStringLiteral("floorplan"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("fp1");
             m.isFloorplan = true;
             m.simpleFloorplan = false;
         }},
        {QStringLiteral("simple"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("fp1");
             m.isFloorplan = true;
             m.floorplanAlignment = 4;
         }},
        {QStringLiteral("sorted"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("web1");
             m.mapPinOrder = ElementMapPinOrderTopbottom;
             m.radarEnabled = false;
         }},
        {QStringLiteral("template"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("web1");
             m.mapMarkerCloneId = QStringLiteral("pin");
         }},
        {QStringLiteral("googletemplate"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("web1");
             m.mapApi = MapApi(0);
             m.mapMarkerCloneId = QStringLiteral("pin");
         }},
        // Every Google feature at once: it can only be parsed and run against a stand-in.
        {QStringLiteral("google"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("web1");
             m.mapApi = MapApi(0);
             m.markerClustering = true;
             m.disable3D = true;
             m.mapControls = false;
             m.mapInitZoom = 5;
             m.mapCenterNode = true;
         }},
        {QStringLiteral("everything"),
         [](SkinElementMap& m) {
             m.mapId = QStringLiteral("web1");
             m.markerClustering = true;
             m.fractionalZoom = true;
             m.mapInitZoom = 3;
             m.mapCenterNode = true;
             m.mapPinOrder = ElementMapPinOrderRightleft;
         }},
    };
}

} // namespace

class TestJsSkinMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initConfigMaps(); }

    // Writes the scripts of the map tests where they ask for them.
    void scriptsForWebTests()
    {
        VISTREL_WEB_SCRIPT_FOLDER(folder);
        for (const WebMap& web : webMaps()) {
            QVERIFY(writeWebScript(folder, web.name, mapScript(web.setup, web.filterButton)));
        }
    }

    // Which functions each kind of map element gets.
    void functionsByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QStringList tiled{QStringLiteral(".zqTileAvailable=function(x, y, z) {"),
                                QStringLiteral(".zqSetLayer=function(layerIndex) {"),
                                QStringLiteral(".zqCheckBounds=function(mapDetails) {"),
                                QStringLiteral(".zqMarkerArray=[];"), QStringLiteral(".zqFitBounds=function(force) {")};
        QTest::newRow("no map: three stubs only") << 0 << QStringList{QStringLiteral("me._map.zqInitMap=function() {};"),
                                                                    QStringLiteral("el.zqMapId = '_none';")}
                                                  << tiled + QStringList{QStringLiteral("zqMarkerInstances")};
        QTest::newRow("map id in other case is a map") << 1 << tiled << QStringList{QStringLiteral("function() {};")};
        QTest::newRow("simple floor plan") << 2 << QStringList{QStringLiteral(".zqShowSimpleFloorplan=function(mapDetails) {"),
                                                               QStringLiteral(".zqMarkerInstances=[];")}
                                           << tiled;
        QTest::newRow("tiled floor plan on Google is Leaflet") << 3 << tiled + QStringList{QStringLiteral("L.TileLayer.extend")}
                                                               << QStringList{QStringLiteral("google.maps")};
        QTest::newRow("auto api is Leaflet") << 4 << QStringList{QStringLiteral("L.map(")} << QStringList{QStringLiteral("google.maps")};
        QTest::newRow("radar off writes no radar") << 5 << QStringList{QStringLiteral(".zqInitMap=function(keepZoom) {")}
                                                   << QStringList{QStringLiteral("zqRadar")};
        QTest::newRow("clustering drops the template") << 6 << QStringList{QStringLiteral("L.markerClusterGroup")}
                                                       << QStringList{QStringLiteral("new SkinElement_pin_Class")};
        QTest::newRow("radar size 128 is half a tile") << 7 << QStringList{QStringLiteral("var rLng = tileDeg * 0.5;")}
                                                       << QStringList{};
    }
    void functionsByKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QSharedPointer<Skin> skin = newSkin();
        addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("pin"));
        addMap(skin, [kind](SkinElementMap& m) {
            m.mapId = QStringLiteral("web1");
            switch (kind) {
            case 0: m.mapId = QStringLiteral("_none"); break;
            case 1: m.mapId = QStringLiteral("_NONE"); break;
            case 2: m.isFloorplan = true; break;
            case 3: m.isFloorplan = true; m.simpleFloorplan = false; m.mapApi = MapApi(0); break;
            case 4: m.mapApi = MapApi(99); break;
            case 5: m.radarEnabled = false; break;
            case 6: m.markerClustering = true; m.mapMarkerCloneId = QStringLiteral("pin"); break;
            case 7: m.radarSize = 128; break;
            }
        });
        const QString script = generate(skin);
        for (const QString& text : present)
            QVERIFY2(script.contains(text), qPrintable(text));
        for (const QString& text : absent)
            QVERIFY2(!script.contains(text), qPrintable(text));
    }

    // Marker instances follow player events (a text follows through its own listener;
    // the template scope's event code is forwarded to each instance), never its setup.
    void templateEventsForwarded()
    {
        const QSharedPointer<Skin> skin = newSkin();
        addMap(skin, [](SkinElementMap& m) { m.mapMarkerCloneId = QStringLiteral("pin"); });
        auto pin = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("pin"));
        auto label = addTo<SkinElementText>(pin, QStringLiteral("label"));
        label->text = QStringLiteral("$(node)");
        const QString script = generate(skin);
        QVERIFY(script.contains(QStringLiteral("player.addListener('changenode', function() {")));
        QVERIFY(script.contains(QStringLiteral("new L.SkinMarkerLayer(div._pin, markerLocation);")));
        QVERIFY(!script.contains(QStringLiteral("zqMarkerInstances[i].zqEvent__")));
    }

    // Texts of the skin reach the script escaped once.
    void textsEscapedOnce()
    {
        const QSharedPointer<Skin> skin = newSkin();
        auto map = addMap(skin, [](SkinElementMap& m) { m.mapId = hostile; });
        auto action = QSharedPointer<SkinElementAction>::create(map);
        action->actionSource = ActionSourceClick;
        action->actionType = ActionTypeSettext;
        action->actionTarget = QStringLiteral("map");
        action->actionValue = hostile;
        map->actions << action;
        const QString script = generate(skin);
        QVERIFY(script.contains(QStringLiteral("el.zqMapId = '%1';").arg(encodeJson(hostile))));
        QVERIFY(script.contains(QStringLiteral(".zqFilter = '%1';").arg(encodeJson(hostile))));
        QVERIFY(!script.contains(QStringLiteral("</script>")));
    }
};

VISTREL_TEST_MAIN(TestJsSkinMap)
#include "tst_jsskinmap.moc"
