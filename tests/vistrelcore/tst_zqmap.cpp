#include "vistreltest.h"

#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "config/floorplans/vsrconfigpanoramamaplayer.h"
#include "config/keywords/vsrconfigmaps.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "undocommands/zqmap.h"

#include <QDomDocument>

// The layers of a map between the floor plan configuration and the map record.
class TestZqMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layersRoundTrip_data();
    void layersRoundTrip();
};

void TestZqMap::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
}

void TestZqMap::layersRoundTrip_data()
{
    QTest::addColumn<bool>("withElement");
    QTest::newRow("item in memory") << false;
    QTest::newRow("item of a legacy configuration") << true;
}

void TestZqMap::layersRoundTrip()
{
    QFETCH(bool, withElement);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("floorplan"));
    document.appendChild(element);
    VsrConfigPanoramaFloorplanItem item(withElement ? QDomNode(element) : QDomNode());
    VsrConfigPanoramaMapLayer* first = item.addNewMapLayer();
    QVERIFY(first);
    first->setName(QStringLiteral("Streets & more"));
    first->setTemplateOrStyle(QStringLiteral("https://tiles/{z}/{x}/{y}.png"));
    first->writeValueInteger("maxzoom", 12);
    item.addNewMapLayer()->setName(QStringLiteral("Satellite"));

    ZqMap map;
    map.layers.append(new ZqMultiMapLayer{QStringLiteral("stale"), QString(), 1});
    map.readMultiLayersFromConfig(&item);
    QCOMPARE(map.layers.size(), 2);
    QCOMPARE(map.layers.at(0)->name, QStringLiteral("Streets & more"));
    QCOMPARE(map.layers.at(0)->maxZoom, 12);
    QCOMPARE(map.layers.at(1)->maxZoom, 18);

    // Written back: the same layers, the default zoom now explicit.
    map.writeMultiLayersToConfig(&item);
    QCOMPARE(item.mapLayers().size(), 2);
    QCOMPARE(item.mapLayers().at(0)->templateOrStyle(), QStringLiteral("https://tiles/{z}/{x}/{y}.png"));
    QCOMPARE(item.mapLayers().at(1)->readValueInteger("maxzoom", -1), 18);

    ZqMap empty;
    empty.writeMultiLayersToConfig(&item);
    QVERIFY(item.mapLayers().isEmpty());
    map.readMultiLayersFromConfig(&item);
    QVERIFY(map.layers.isEmpty());
    map.readMultiLayersFromConfig(nullptr);
    QVERIFY(map.layers.isEmpty());
}

VISTREL_TEST_MAIN(TestZqMap)
#include "tst_zqmap.moc"
