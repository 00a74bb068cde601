// Units, direction angles, floor-plan GPS conversions and coordinate texts.
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfloorplancoordinates.h"
#include "datamodel/zqdmuserdata.h"
#include "panoramanode/zqpanoramanode.h"
#include "vistreltest.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/floorplans/vsrconfigpanoramafloorplanitem.h"
#include "zqpanohelpers/platform/zqappconfig.h"
#include "zqpanohelpers/zqpanohelpers.h"
#include "zqsettings.h"

class TestZqPanoHelpers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initVsrConfigMaps(); }
    void units();
    void nodeAngles_data();
    void nodeAngles();
    void elevation();
    void pointAngles_data();
    void pointAngles();
    void floorplanAngle();
    void floorplanGps();
    void coordinateTexts_data();
    void coordinateTexts();
    void smallHelpers();
    void autoPlaceTarget();
    void mapItems();
};

namespace {
QSharedPointer<ZqPanoramaNode> nodeAt(double latitude, double longitude, double altitude = -10000)
{
    auto node = QSharedPointer<ZqPanoramaNode>::create();
    node->userdata()->setLatitude(latitude);
    node->userdata()->setLongitude(longitude);
    node->userdata()->altitude = altitude;
    return node;
}

QSharedPointer<ZqDMFloorplanCoordinates> at(int x, int y)
{
    auto c = QSharedPointer<ZqDMFloorplanCoordinates>::create();
    c->x = x;
    c->y = y;
    return c;
}
} // namespace

void TestZqPanoHelpers::units()
{
    QCOMPARE(metersToFeet(1), 3.28084);
    QVERIFY(qAbs(feetToMeters(metersToFeet(12.5)) - 12.5) < 1e-12);
    QCOMPARE(kilometersToMiles(10), 6.21371);
    QCOMPARE(metersToYards(2), 2.18722);
}

void TestZqPanoHelpers::nodeAngles_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("expected");
    QTest::newRow("same place") << 47.0 << 15.0 << 0.0;
    QTest::newRow("north") << 47.001 << 15.0 << 0.0;
    QTest::newRow("east") << 47.0 << 15.001 << -90.0;
    QTest::newRow("west") << 47.0 << 14.999 << 90.0;
    QTest::newRow("south") << 46.999 << 15.0 << 180.0;
}

void TestZqPanoHelpers::nodeAngles()
{
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(double, expected);
    const double angle = getAngleBetweenNodes(nodeAt(47, 15), nodeAt(lat, lng));
    QVERIFY2(qAbs(angle - expected) < 0.05, qPrintable(QString::number(angle)));

    // Weak pointers to a node that is gone give 0.
    QWeakPointer<ZqPanoramaNode> gone;
    {
        auto temporary = nodeAt(lat, lng);
        gone = temporary;
    }
    auto from = nodeAt(47, 15);
    QCOMPARE(getAngleBetweenNodes(from.toWeakRef(), gone), 0.0);
}

void TestZqPanoHelpers::elevation()
{
    // 100 m up over about 111 m north.
    const double angle = getElevationAngleBetweenNodes(nodeAt(47, 15, 100), nodeAt(47.001, 15, 200));
    QVERIFY(qAbs(angle - 41.99) < 0.1);
    QCOMPARE(getElevationAngleBetweenNodes(nodeAt(47, 15, -10000), nodeAt(47.001, 15, 200)), 0.0);
}

void TestZqPanoHelpers::pointAngles_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<double>("expected");
    QTest::newRow("up") << QPoint(10, 0) << 0.0;
    QTest::newRow("right") << QPoint(20, 10) << -90.0;
    QTest::newRow("left") << QPoint(0, 10) << 90.0;
    QTest::newRow("down") << QPoint(10, 20) << -180.0;
    QTest::newRow("same") << QPoint(10, 10) << -180.0;
}

void TestZqPanoHelpers::pointAngles()
{
    QFETCH(QPoint, to);
    QFETCH(double, expected);
    QCOMPARE(getAngleBetweenPoints(QPoint(10, 10), to), expected);
    QCOMPARE(getAngleBetweenPoints(QPointF(10, 10), QPointF(to)), expected);
}

void TestZqPanoHelpers::floorplanAngle()
{
    // Point direction 90 (left) plus north 170 wraps to -100.
    QCOMPARE(getFloorplanAngleBetweenNodes(at(10, 10), at(0, 10), 170), -100.0);
    QCOMPARE(getFloorplanAngleBetweenNodes(at(10, 10), at(10, 0), -30), -30.0);
}

void TestZqPanoHelpers::floorplanGps()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("plan.png");
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QVERIFY(picture.save(file));
    auto project = QSharedPointer<VsrPanoramaProject>::create();
    VsrConfigPanoramaFloorplanItem plan;
    plan.setFloorplanFileName(file);
    plan.setFloorplanLatitude("47.0");
    plan.setFloorplanLongitude("15.0");
    plan.setFloorplanScale(0);  // 100 m across
    plan.setFloorplanNorth(30);

    const QPointF centre = gpsToFloorplanPos(47.0, 15.0, &plan, project);
    QVERIFY(qAbs(centre.x() - 200) < 1e-6 && qAbs(centre.y() - 100) < 1e-6);
    QCOMPARE(plan.imageWidth, 400);
    const ZqLocation anchor = gpsFromFloorplanPos(200, 100, &plan, project);
    QVERIFY(qAbs(anchor.latitude() - 47) < 1e-9 && qAbs(anchor.longitude() - 15) < 1e-9);

    // There and back.
    const ZqLocation somewhere = gpsFromFloorplanPos(330, 40, &plan, project);
    const QPointF back = gpsToFloorplanPos(somewhere.latitude(), somewhere.longitude(), &plan, project);
    QVERIFY2(qAbs(back.x() - 330) < 0.01 && qAbs(back.y() - 40) < 0.01,
             qPrintable(QString("%1 %2").arg(back.x()).arg(back.y())));
    // 100 pixels right of the centre is 25 m; with north turned 30 degrees the
    // bearing is 60 degrees.
    const ZqLocation right = gpsFromFloorplanPos(300, 100, &plan, project);
    QVERIFY(qAbs(ZqLocation(47, 15).distance(right) * 1000 - 25) < 0.01);
    QVERIFY(qAbs(ZqLocation(47, 15).bearing(right) - 60) < 0.01);

    // No geo position: the failure values.
    plan.setFloorplanLatitude(QString());
    QCOMPARE(gpsFromFloorplanPos(1, 1, &plan, project).latitude(), -1000.0);
    QCOMPARE(gpsToFloorplanPos(47, 15, &plan, project), QPointF(-1, -1));
    VsrConfigPanoramaFloorplanItem missing;
    missing.setFloorplanFileName(dir.filePath("none.png"));
    missing.setFloorplanLatitude("47");
    missing.setFloorplanLongitude("15");
    QCOMPARE(gpsToFloorplanPos(47, 15, &missing, project), QPointF(-1, -1));
}

void TestZqPanoHelpers::coordinateTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("longitude");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "47.5" << false << true << 47.5;
    QTest::newRow("minutes by position") << "47 30" << false << true << 47.5;
    QTest::newRow("marks") << QString::fromUtf8("47°30'36\"N") << false << true << 47.51;
    QTest::newRow("letters south") << "47d 30m 36s S" << false << true << -47.51;
    QTest::newRow("colon") << "12:30" << false << true << 12.5;
    QTest::newRow("own signs") << "-12 30" << false << true << -11.5;
    QTest::newRow("garbage") << "abc" << false << false << 0.0;
    QTest::newRow("west") << QString::fromUtf8("8°15'W") << true << true << -8.25;
    QTest::newRow("west is no latitude") << QString::fromUtf8("8°15'W") << false << false << 0.0;
}

void TestZqPanoHelpers::coordinateTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, longitude);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool parsed = !ok;
    const double result = longitude ? evaluateLongitudeString(text, parsed) : evaluateLatitudeString(text, parsed);
    QCOMPARE(parsed, ok);
    QVERIFY2(qAbs(result - value) < 1e-9, qPrintable(QString::number(result, 'f', 10)));
    QScopedPointer<QRegularExpressionValidator> validator(longitude ? getLongitudeValidator()
                                                                    : getLatitudeValidator());
    int position = 0;
    QString copy = text;
    QCOMPARE(validator->validate(copy, position) == QValidator::Acceptable, ok);
}

void TestZqPanoHelpers::smallHelpers()
{
    QCOMPARE(pointDistSq(QPoint(1, 2), QPoint(4, 6)), 25);
    QVERIFY(almostEqual(1.0, 1.0, 0));
    QVERIFY(!almostEqual(1.0, 1.0000001, 0));
    QVERIFY(almostEqual(1.0, 1.5, 0.5));

    settings.remove("ffmpeg/executable");
    QVERIFY(!ffMpegAvailable());
    settings.setValue("ffmpeg/executable", "/nonexistent/ffmpeg");
    QVERIFY(!ffMpegAvailable());
    QTemporaryDir dir;
    QFile tool(dir.filePath("ffmpeg"));
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();
    settings.setValue("ffmpeg/executable", tool.fileName());
    QVERIFY(ffMpegAvailable());
}

void TestZqPanoHelpers::autoPlaceTarget()
{
    QImage image;
    QImage highlight;
    paintAutoPlaceTarget(image, highlight, true);
    QCOMPARE(image.size(), QSize(140, 100));
    QCOMPARE(highlight.format(), QImage::Format_ARGB32);
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    // The dashed frame is drawn grey on the first image and white on the second.
    bool grey = false;
    bool white = false;
    for (int x = 0; x < 140; ++x) {
        const QColor a = image.pixelColor(x, 5);
        const QColor b = highlight.pixelColor(x, 5);
        grey = grey || (a.alpha() > 200 && a.rgb() == QColor(Qt::gray).rgb());
        white = white || (b.alpha() > 200 && b.red() == 255 && b.blue() == 255);
    }
    QVERIFY(grey);
    QVERIFY(white);
}

void TestZqPanoHelpers::mapItems()
{
    QComboBox box;
    addDefaultMapItems(&box);
    QCOMPARE(box.count(), 5);
    QCOMPARE(box.itemData(1).toString(), QString("googlemaps/roadmap"));
    QCOMPARE(box.itemData(4).toString(), QString("googlemaps/terrain"));

    zqSetAppJsonConfig(QJsonObject{
        {"default-maps", QJsonArray{QJsonObject{{"title", "Street Map"}, {"id", "osm"}}}}});
    QComboBox configured;
    addDefaultMapItems(&configured);
    QCOMPARE(configured.count(), 6);
    QCOMPARE(configured.itemText(0), QString("Street Map"));
    QCOMPARE(configured.itemData(0).toString(), QString("osm"));
    zqSetAppJsonConfig(QJsonObject());
}

VISTREL_TEST_MAIN(TestZqPanoHelpers)
#include "tst_zqpanohelpers.moc"
