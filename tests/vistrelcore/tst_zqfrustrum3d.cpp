// View frustum planes, their turns and polygon clipping, as geometry tables.
#include <cmath>

#include "glpanowidget/zqfrustrum3d.h"
#include "vistreltest.h"

using Polygon = ZqPolygon3d<double>;
Q_DECLARE_METATYPE(Polygon)

namespace {
bool near(const ZqVector3d<double>& a, const ZqVector3d<double>& b, double eps = 1e-4)
{
    return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps && std::abs(a.z - b.z) < eps;
}

QString text(const Polygon& polygon)
{
    QStringList corners;
    for (const ZqClipPoint<double>& p : polygon)
        corners << QStringLiteral("(%1,%2,%3|%4,%5)").arg(p.x).arg(p.y).arg(p.z).arg(p.u).arg(p.v);
    return corners.join(QLatin1Char(' '));
}
} // namespace

class TestZqFrustrum3d : public QObject
{
    Q_OBJECT
private slots:
    void planes();
    void turns_data();
    void turns();
    void clipPolygon_data();
    void clipPolygon();
    void keptSideMirrorsInside_data();
    void keptSideMirrorsInside();
};

void TestZqFrustrum3d::planes()
{
    ZqFrustrum3d<double> f;
    f.setCamValues(90, 800, 600, 0.1, 10);
    QVERIFY(near(f.planes[f.Top].normal, {0, 0.70711, 0.70711}));
    QVERIFY(near(f.planes[f.Left].normal, {-0.6, 0, 0.8}));
    QVERIFY(near(f.planes[f.Near].point, {0, 0, -0.1}));
    QCOMPARE(f.planes[f.Near].equation[3], 0.1);
    QCOMPARE(f.planes[f.Far].equation[3], -10.0);
    f.setCamValues(60, 800, 600, 0.1, 10);
    QVERIFY(std::abs(f.focal - 519.615) < 0.001);
    QVERIFY(std::abs(f.nearHalfWidth - 800.0 / 600 * 0.1 * std::tan(M_PI / 6)) < 1e-12);
}

void TestZqFrustrum3d::turns_data()
{
    QTest::addColumn<double>("fov");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("plane");
    QTest::addColumn<QList<double>>("normal");
    QTest::newRow("x turn lifts the near normal") << 60.0 << 0 << 90.0 << int(ZqFrustrum3d<double>::Near)
                                                  << QList<double>{0, 1, 0};
    QTest::newRow("z turn of the top normal") << 60.0 << 2 << 30.0 << int(ZqFrustrum3d<double>::Top)
                                              << QList<double>{0.433, 0.75, 0.5};
    QTest::newRow("y turn of the near normal") << 60.0 << 1 << 90.0 << int(ZqFrustrum3d<double>::Near)
                                               << QList<double>{-1, 0, 0};
}

void TestZqFrustrum3d::turns()
{
    QFETCH(double, fov);
    QFETCH(int, axis);
    QFETCH(double, degrees);
    QFETCH(int, plane);
    QFETCH(QList<double>, normal);
    ZqFrustrum3d<double> f;
    f.setCamValues(fov, 800, 800, 0.1, 10);
    const double before[4] = {f.planes[plane].equation[0], f.planes[plane].equation[1], f.planes[plane].equation[2],
                              f.planes[plane].equation[3]};
    if (axis == 0)
        f.rotXDeg(degrees);
    else if (axis == 1)
        f.rotYDeg(degrees);
    else
        f.rotZDeg(degrees);
    QVERIFY2(near(f.planes[plane].normal, {normal[0], normal[1], normal[2]}, 1e-3),
             qPrintable(QStringLiteral("%1 %2 %3")
                            .arg(f.planes[plane].normal.x)
                            .arg(f.planes[plane].normal.y)
                            .arg(f.planes[plane].normal.z)));
    // Turns leave the equation as made.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.planes[plane].equation[i], before[i]);
}

void TestZqFrustrum3d::clipPolygon_data()
{
    QTest::addColumn<Polygon>("polygon");
    QTest::addColumn<Polygon>("expected");
    const Polygon square = {{-1, -1, 1, 0, 0}, {1, -1, 1, 1, 0}, {1, 1, 1, 1, 1}, {-1, 1, 1, 0, 1}};
    QTest::newRow("wholly kept") << square << square;
    QTest::newRow("wholly cut") << Polygon{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}} << Polygon{};
    QTest::newRow("empty stays empty") << Polygon{} << Polygon{};
    // The plane z = 0 through the middle of a square standing across it; the
    // two further values are interpolated with the corners.
    QTest::newRow("crossed through the middle")
        << Polygon{{0, -1, -1, 0, 0}, {0, -1, 1, 1, 0}, {0, 1, 1, 1, 1}, {0, 1, -1, 0, 1}}
        << Polygon{{0, -1, 0, 0.5, 0}, {0, -1, 1, 1, 0}, {0, 1, 1, 1, 1}, {0, 1, 0, 0.5, 1}};
    QTest::newRow("corner on the plane is kept") << Polygon{{0, 0, 0}, {1, 0, 1}, {-1, 0, 1}}
                                                 << Polygon{{0, 0, 0}, {1, 0, 1}, {-1, 0, 1}};
}

void TestZqFrustrum3d::clipPolygon()
{
    QFETCH(Polygon, polygon);
    QFETCH(Polygon, expected);
    const ZqPlane3d<double> plane({0, 0, 0}, {0, 0, 1});
    plane.clipPolygon(polygon);
    QCOMPARE(polygon.size(), expected.size());
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        QVERIFY2(near(polygon[i], expected[i]) && std::abs(polygon[i].u - expected[i].u) < 1e-9 &&
                     std::abs(polygon[i].v - expected[i].v) < 1e-9,
                 qPrintable(text(polygon)));
    }
    plane.clipPolygon(polygon);
    QCOMPARE(polygon.size(), expected.size());
}

void TestZqFrustrum3d::keptSideMirrorsInside_data()
{
    QTest::addColumn<QList<double>>("point");
    QTest::addColumn<bool>("inside");
    QTest::newRow("straight ahead") << QList<double>{0, 0, -1} << true;
    QTest::newRow("behind") << QList<double>{0, 0, 1} << false;
    QTest::newRow("just inside the top edge") << QList<double>{0, 0.55, -1} << true;
    QTest::newRow("beyond the top edge") << QList<double>{0, 0.6, -1} << false;
    QTest::newRow("beyond the right edge") << QList<double>{1.1, 0, -1} << false;
}

void TestZqFrustrum3d::keptSideMirrorsInside()
{
    QFETCH(QList<double>, point);
    QFETCH(bool, inside);
    // 60 degrees tall: the top edge at 1 unit ahead is tan(30) = 0.577 high.
    ZqFrustrum3d<double> f;
    f.setCamValues(60, 600, 600, 0.01, 10);
    const ZqVector3d<double> p(point[0], point[1], point[2]);
    const ZqVector3d<double> mirrored(-point[0], -point[1], -point[2]);
    QCOMPARE(f.keeps(mirrored), inside);
    bool equationsInside = true;
    for (const ZqPlane3d<double>& plane : f.planes)
        equationsInside &= plane.equation[0] * p.x + plane.equation[1] * p.y + plane.equation[2] * p.z +
                               plane.equation[3] <= 0;
    QCOMPARE(equationsInside, inside);
    // A small square around the point survives clipping exactly when it is seen.
    Polygon square = {{-p.x - 0.01, -p.y - 0.01, -p.z}, {-p.x + 0.01, -p.y - 0.01, -p.z},
                      {-p.x + 0.01, -p.y + 0.01, -p.z}, {-p.x - 0.01, -p.y + 0.01, -p.z}};
    f.clip(square);
    QCOMPARE(!square.isEmpty(), inside);
}

VISTREL_TEST_MAIN(TestZqFrustrum3d)
#include "tst_zqfrustrum3d.moc"
