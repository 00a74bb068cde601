#include "vistreltest.h"

#include "zqexception.h"
#include "zqrect.h"
#include "zqvector2d.h"

#include <cmath>

class TestBasicTypes : public QObject
{
    Q_OBJECT
private slots:
    void rectEmptyAndInclude()
    {
        ZqRect r;
        QVERIFY(r.isEmpty());
        QVERIFY(!r.contains(-1, -1));
        QVERIFY(!r.contains(0, 0));
        r.include(5, 7);
        QCOMPARE(r.asQRect(), QRect(5, 7, 1, 1));
        r.include(2, 9);
        QCOMPARE(r.asQRect(), QRect(QPoint(2, 7), QPoint(5, 9)));
        QVERIFY(r.contains(2, 7) && r.contains(5, 9));
        QVERIFY(!r.contains(6, 9));
    }

    void rectSetCoordsOrderAndUnion()
    {
        ZqRect r;
        r.setCoords(1, 2, 3, 4);
        QCOMPARE(r.x1, 1);
        QCOMPARE(r.y1, 2);
        QCOMPARE(r.x2, 3);
        QCOMPARE(r.y2, 4);

        ZqRect empty;
        empty.united(r);
        QCOMPARE(empty, r);

        ZqRect other;
        other.setCoords(0, 3, 2, 10);
        r.united(other);
        QCOMPARE(r.asQRect(), QRect(QPoint(0, 2), QPoint(3, 10)));

        ZqRect size;
        size.setCoords(0, 0, 9, 4);
        QCOMPARE(size.asQRect().size(), QSize(10, 5));
        ZqRectF sizeF;
        sizeF.setCoords(0, 0, 9, 4);
        QCOMPARE(sizeF.asQRectF().size(), QSizeF(9, 4));
    }

    void rectFNaNHandling()
    {
        ZqRectF r;
        QVERIFY(r.isEmpty());
        QVERIFY(!r.contains(0, 0));
        r.include(1.5, 2.5);
        QVERIFY(r.contains(1.5, 2.5));
        r.include(-1.0, 4.0);
        QCOMPARE(r.asQRectF(), QRectF(-1.0, 2.5, 2.5, 1.5));

        ZqRectF withNaN;
        withNaN.x1 = -10;
        withNaN.x2 = std::nan("");
        withNaN.y1 = std::nan("");
        withNaN.y2 = 100;
        r.united(withNaN);
        QCOMPARE(r.x1, -10.0);
        QCOMPARE(r.x2, 1.5);
        QCOMPARE(r.y1, 2.5);
        QCOMPARE(r.y2, 100.0);

        r.include(std::nan(""), 50);
        QCOMPARE(r.x1, -10.0);
        QCOMPARE(r.x2, 1.5);
    }

    void bezier()
    {
        const ZqVector2D p0(0, 1), p1(4, 3), c0(1, 5), c1(3, -2);
        QCOMPARE(ZqVector2D::bezier2D(p0, p1, c0, c1, 0.0), p0);
        QCOMPARE(ZqVector2D::bezier2D(p0, p1, c0, c1, 1.0), p1);
        // Reference: Bernstein form of the control polygon p0, c0, c1, p1.
        const double t = 0.3, u = 1 - t;
        const ZqVector2D mid = ZqVector2D::bezier2D(p0, p1, c0, c1, t);
        QVERIFY(qFuzzyCompare(mid.x, u * u * u * 0 + 3 * u * u * t * 1 + 3 * u * t * t * 3 + t * t * t * 4));
        QVERIFY(qFuzzyCompare(mid.y, u * u * u * 1 + 3 * u * u * t * 5 + 3 * u * t * t * -2 + t * t * t * 3));
        QCOMPARE(ZqVector2D::interpolate({0, 0}, {2, 4}, 1.5), ZqVector2D(3, 6));
    }

    void bezierForX_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("middle") << 0.5 << 0.5 << 0.0;
        QTest::newRow("quarter") << 0.25 << 0.25 << 0.01;
        QTest::newRow("beyond end") << 3.0 << 1.0 << 1e-9;
        QTest::newRow("before start") << -2.0 << 0.0 << 1e-9;
    }

    void bezierForX()
    {
        QFETCH(double, x);
        QFETCH(double, expectedX);
        QFETCH(double, tolerance);
        const ZqVector2D r =
            ZqVector2D::bezier2DForX({0, 0}, {1, 1}, {1.0 / 3, 1.0 / 3}, {2.0 / 3, 2.0 / 3}, x);
        QVERIFY2(std::fabs(r.x - expectedX) <= tolerance, qPrintable(QString::number(r.x)));
        QVERIFY(std::fabs(r.y - r.x) < 1e-9); // on the straight curve
    }

    void bezierForXEases()
    {
        // Ease-in-out between two keyframes: the value at the time midpoint is the midpoint.
        const ZqVector2D r = ZqVector2D::bezier2DForX({0, 10}, {2, 20}, {1, 10}, {1, 20}, 1.0);
        QVERIFY(std::fabs(r.x - 1.0) <= 0.01);
        QVERIFY(std::fabs(r.y - 15.0) < 0.1);
        // NaN target stops at once.
        const ZqVector2D n = ZqVector2D::bezier2DForX({0, 0}, {1, 1}, {0, 0}, {1, 1}, std::nan(""));
        QCOMPARE(n.x, 0.5);
    }

    void exception()
    {
        QCOMPARE(ZqException().message(), QString("Exception"));
        try {
            throw ZqException("template failed");
        } catch (const ZqException& e) {
            QCOMPARE(e.message(), QString("template failed"));
        }
    }
};

VISTREL_TEST_MAIN(TestBasicTypes)
#include "tst_zqbasictypes.moc"
