#include "vistreltest.h"

#include "zqlocation.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

Q_DECLARE_METATYPE(ZqLocation)

namespace {
// Degrees and minutes as the navigation tables give them.
double dm(int degrees, int minutes)
{
    return degrees + minutes / 60.0;
}

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// LAX and JFK as in the worked examples of the Aviation Formulary (Ed Williams):
// distance 0.623585 rad, initial course 1.150035 rad.
const ZqLocation lax(dm(33, 57), -dm(118, 24));
const ZqLocation jfk(dm(40, 38), -dm(73, 47));
} // namespace

class TestLocation : public QObject
{
    Q_OBJECT
private slots:
    void defaults()
    {
        const ZqLocation none;
        QCOMPARE(none.latitude(), -1000.0);
        QCOMPARE(none.longitude(), 0.0);
        QCOMPARE(none.altitude(), -1000000.0);
        QVERIFY(none.toGeoJson().isEmpty());
        QCOMPARE(ZqLocation(1.5, -2.25).latitudeStr(), QString("1.50000000"));
        QCOMPARE(ZqLocation(1.5, -2.25).longitudeStr(), QString("-2.25000000"));
        ZqLocation a(1, 2, 3);
        QVERIFY(a == ZqLocation(1, 2, 3));
        QVERIFY(a != ZqLocation(1, 2, 4));
        a.setLatLng(qQNaN(), 2, 3);
        QVERIFY(a != a);
    }

    void distances_data()
    {
        QTest::addColumn<ZqLocation>("from");
        QTest::addColumn<ZqLocation>("to");
        QTest::addColumn<double>("km");
        QTest::addColumn<double>("tolerance");
        // One degree of a great circle is 2 * pi * 6371 / 360 km.
        QTest::newRow("same point") << ZqLocation(47.1, 9.5) << ZqLocation(47.1, 9.5) << 0.0 << 1e-9;
        QTest::newRow("equator degree") << ZqLocation(0, 0) << ZqLocation(0, 1) << 111.19492664 << 1e-6;
        QTest::newRow("meridian degree") << ZqLocation(45, 7) << ZqLocation(46, 7) << 111.19492664 << 1e-6;
        QTest::newRow("antipodes") << ZqLocation(30, 40) << ZqLocation(-30, -140) << M_PI * 6371 << 1e-6;
        QTest::newRow("LAX-JFK") << lax << jfk << 0.623585 * 6371 << 0.01;
        // London (51.5074 N, 0.1278 W) to Paris (48.8566 N, 2.3522 E): about 343.5 km.
        QTest::newRow("London-Paris") << ZqLocation(51.5074, -0.1278) << ZqLocation(48.8566, 2.3522) << 343.5 << 0.5;
    }
    void distances()
    {
        QFETCH(ZqLocation, from);
        QFETCH(ZqLocation, to);
        QFETCH(double, km);
        QFETCH(double, tolerance);
        QVERIFY2(std::abs(from.distance(to) - km) <= tolerance, qPrintable(QString::number(from.distance(to), 'f', 6)));
        QCOMPARE(from.distance(&to), from.distance(to));
        QCOMPARE(to.distance(QSharedPointer<ZqLocation>::create(from)), from.distance(to));
        QVERIFY(std::isnan(from.distance(static_cast<const ZqLocation*>(nullptr))));
    }

    void distanceWithHeight()
    {
        const ZqLocation low(48.2, 16.37, 0);
        const ZqLocation high(48.2, 16.37, 1000);
        QVERIFY(std::abs(low.distanceWithAltitude(high) - 1.0) < 1e-12);
        const ZqLocation noHeight(48.3, 16.37, -1000000);
        QCOMPARE(low.distanceWithAltitude(noHeight), low.distance(noHeight));
        QCOMPARE(ZqLocation(48.3, 16.37, -10000).distanceWithAltitude(low), low.distance(noHeight));
        // Two points one degree apart, 3 km height difference: chord and height.
        const ZqLocation a(0, 0, 0), b(0, 1, 3000);
        const double chord = 2 * 6371 * std::sin(M_PI / 360);
        QVERIFY(std::abs(a.distanceWithAltitude(b) - std::hypot(chord, 3.0)) < 1e-9);
    }

    void bearings_data()
    {
        QTest::addColumn<ZqLocation>("from");
        QTest::addColumn<ZqLocation>("to");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("east") << ZqLocation(0, 0) << ZqLocation(0, 1) << 90.0 << 1e-9;
        QTest::newRow("north") << ZqLocation(0, 0) << ZqLocation(1, 0) << 0.0 << 1e-9;
        QTest::newRow("west") << ZqLocation(0, 0) << ZqLocation(0, -1) << -90.0 << 1e-9;
        QTest::newRow("south") << ZqLocation(0, 0) << ZqLocation(-1, 0) << 180.0 << 1e-9;
        QTest::newRow("LAX-JFK") << lax << jfk << 1.150035 * 180 / M_PI << 1e-4;
    }
    void bearings()
    {
        QFETCH(ZqLocation, from);
        QFETCH(ZqLocation, to);
        QFETCH(double, degrees);
        QFETCH(double, tolerance);
        QVERIFY2(std::abs(from.bearing(to) - degrees) <= tolerance, qPrintable(QString::number(from.bearing(to), 'f', 6)));
        QCOMPARE(from.bearing(&to), from.bearing(to));
        QCOMPARE(from.bearing(QSharedPointer<ZqLocation>::create(to)), from.bearing(to));
    }

    void destination()
    {
        // Aviation Formulary: 100 nm from LAX along the course to JFK
        // (1.150035 rad) ends at 0.604180 rad N, 2.034206 rad W.
        const double hundredNm = 100.0 / (180 * 60 / M_PI) * 6371000;
        const ZqLocation p = lax.pointFromCurrent(hundredNm, 1.150035 * 180 / M_PI);
        QVERIFY2(std::abs(p.latitude() - 0.604180 * 180 / M_PI) < 1e-4, qPrintable(p.latitudeStr()));
        QVERIFY2(std::abs(p.longitude() + 2.034206 * 180 / M_PI) < 1e-4, qPrintable(p.longitudeStr()));
        QCOMPARE(p.altitude(), -1000000.0);

        // Going back the reverse way returns to the start.
        const ZqLocation vienna(48.2082, 16.3738, 170);
        const ZqLocation far = vienna.pointFromCurrent(250000, 30);
        QVERIFY(std::abs(vienna.distance(far) - 250.0) < 1e-6);
        QVERIFY(std::abs(vienna.bearing(far) - 30.0) < 1e-9);
        const ZqLocation back = far.pointFromCurrent(250000, far.bearing(vienna));
        QVERIFY(std::abs(back.latitude() - vienna.latitude()) < 1e-9);
        QVERIFY(std::abs(back.longitude() - vienna.longitude()) < 1e-9);

        const ZqLocation same = vienna.pointFromCurrent(0, 123);
        QVERIFY(std::abs(same.latitude() - vienna.latitude()) < 1e-12);
        QCOMPARE(same.longitude(), vienna.longitude());
        QCOMPARE(same.altitude(), -1000000.0);
        // The longitude is not wrapped.
        QVERIFY(ZqLocation(0, 179.9).pointFromCurrent(111195, 90).longitude() > 180);
    }

    void sphereFrame()
    {
        const ZqVector3d<double> v = ZqLocation(0, 0).asZqVector3d();
        QCOMPARE(v, ZqVector3d<double>(-0.0, 0, -6371));
        const ZqVector3d<double> east = ZqLocation(0, 90).asZqVector3d();
        QVERIFY(std::abs(east.y - 6371) < 1e-9 && std::abs(east.z) < 1e-9);
        const ZqVector3d<double> pole = ZqLocation(90, 0, 500).asZqVector3d();
        QVERIFY(std::abs(pole.x + 6371) < 1e-9 && std::abs(pole.z) < 1e-9);
    }

    void headings()
    {
        const ZqLocation origin(0, 0);
        const ZqLocation north(1, 0), east(0, 1), west(0, -1), south(-1, 0);
        QVERIFY(std::abs(origin.heading(&north)) < 1e-9);
        QVERIFY(std::abs(origin.heading(&east) - 90) < 1e-9);
        QVERIFY(std::abs(origin.heading(&west) + 90) < 1e-9);
        QVERIFY(std::abs(std::abs(origin.heading(&south)) - 180) < 1e-9);
        QVERIFY(std::isnan(origin.heading(nullptr)));
    }

    void geoJson()
    {
        const QJsonObject point = ZqLocation(48.21, 16.37, 200).toGeoJson();
        QCOMPARE(point, json(R"({"type":"Point","coordinates":[16.37,48.21]})"));
        QVERIFY(ZqLocation(-90, 0).toGeoJson().isEmpty());
        QVERIFY(ZqLocation(0, -180).toGeoJson().isEmpty());
        QVERIFY(!ZqLocation(90, 180).toGeoJson().isEmpty());

        ZqLocation read(1, 2, 3);
        QVERIFY(read.fromGeoJson(point));
        QCOMPARE(read, ZqLocation(48.21, 16.37, -1000000));
    }

    void geoJsonRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("{}");
        QTest::newRow("lower-case type") << QByteArray(R"({"type":"point","coordinates":[16.37,48.21]})");
        QTest::newRow("texts") << QByteArray(R"({"type":"Point","coordinates":["16.37","48.21"]})");
        QTest::newRow("with height") << QByteArray(R"({"type":"Point","coordinates":[16.37,48.21,100]})");
        QTest::newRow("one number") << QByteArray(R"({"type":"Point","coordinates":[16.37]})");
        QTest::newRow("not an array") << QByteArray(R"({"type":"Point","coordinates":16.37})");
        QTest::newRow("other type") << QByteArray(R"({"type":"LineString","coordinates":[16.37,48.21]})");
    }
    void geoJsonRefused()
    {
        QFETCH(QByteArray, text);
        ZqLocation location(1, 2, 3);
        QVERIFY(!location.fromGeoJson(QJsonDocument::fromJson(text).object()));
        QCOMPARE(location, ZqLocation(1, 2, 3));
    }
};

VISTREL_TEST_MAIN(TestLocation)
#include "tst_zqlocation.moc"
