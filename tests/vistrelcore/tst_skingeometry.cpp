#include "vistreltest.h"

#include "skintesttools.h"

#include "skin/skin.h"
#include "skin/skinelementcontainer.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementimage.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementrectangle.h"
#include "skin/skinelementscrollarea.h"
#include "skinconfigfile/skinconfigmaps.h"

// Canvas 800 x 600; P under the root at (10, 20), 200 x 100 with a border of 2;
// C a child of P without border.
struct Fixture
{
    QSharedPointer<Skin> skin = newSkin();
    QSharedPointer<SkinElementRectangle> p;
    QSharedPointer<SkinElementContainer> c;
    Fixture()
    {
        skin->setWindowSize(800, 600);
        p = addTo<SkinElementRectangle>(skin->rootElement, QStringLiteral("P"));
        p->m_dx = 10;
        p->m_dy = 20;
        p->width = 200;
        p->height = 100;
        p->m_borderWidth = 2;
        c = addTo<SkinElementContainer>(p, QStringLiteral("C"));
        c->width = 50;
        c->height = 30;
    }
};

class TestSkinGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initConfigMaps(); }

    void positions_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("xUnit");
        QTest::addColumn<double>("dx");
        QTest::addColumn<int>("yUnit");
        QTest::addColumn<double>("dy");
        QTest::addColumn<int>("wUnit");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("w");
        // P's content box starts at (12, 22) and is 200 x 100.
        QTest::newRow("top left px") << 0 << 0 << 5.0 << 0 << 6.0 << 0 << 50.0f << 17.0f << 28.0f << 50.0f;
        QTest::newRow("centre") << 4 << 0 << 0.0 << 0 << 0.0 << 0 << 50.0f << 87.0f << 57.0f << 50.0f;
        QTest::newRow("top right px") << 2 << 0 << 10.0 << 0 << 0.0 << 0 << 50.0f << 152.0f << 22.0f << 50.0f;
        QTest::newRow("bottom right") << 8 << 0 << 0.0 << 0 << 10.0 << 0 << 50.0f << 162.0f << 82.0f << 50.0f;
        QTest::newRow("bottom centre %") << 7 << 1 << 10.0 << 1 << 10.0 << 0 << 50.0f << 107.0f << 82.0f << 50.0f;
        QTest::newRow("left % width %") << 0 << 1 << 50.0 << 0 << 0.0 << 1 << 25.0f << 112.0f << 22.0f << 50.0f;
        QTest::newRow("centre % width %") << 4 << 1 << 0.0 << 0 << 0.0 << 1 << 50.0f << 62.0f << 57.0f << 100.0f;
    }

    void positions()
    {
        QFETCH(int, anchor);
        QFETCH(int, xUnit);
        QFETCH(double, dx);
        QFETCH(int, yUnit);
        QFETCH(double, dy);
        QFETCH(int, wUnit);
        QFETCH(float, width);
        Fixture f;
        QCOMPARE(f.p->x(), 10.0f);
        QCOMPARE(f.p->y(), 20.0f);
        f.c->anchor = anchor;
        f.c->m_xUnit = SkinElementUnit(xUnit);
        f.c->m_yUnit = SkinElementUnit(yUnit);
        f.c->m_dx = dx;
        f.c->m_dy = dy;
        f.c->wUnit = SkinElementUnit(wUnit);
        f.c->width = width;
        QTEST(f.c->x(), "x");
        QTEST(f.c->y(), "y");
        QTEST(f.c->w(), "w");

        // Neither another anchor nor another unit moves the element.
        const float x = f.c->x();
        const float y = f.c->y();
        for (int a = 0; a < 9; ++a) {
            f.c->setAnchor(a);
            QVERIFY2(qAbs(f.c->x() - x) < 0.011f && qAbs(f.c->y() - y) < 0.011f, qPrintable(QString::number(a)));
        }
        f.c->setAnchor(anchor);
        for (SkinElementUnit u : {ElementUnitPercent, ElementUnitPixels, ElementUnitPercent}) {
            f.c->changeXUnit(u);
            f.c->changeYUnit(u);
            QVERIFY(qAbs(f.c->x() - x) < 0.011f);
            QVERIFY(qAbs(f.c->y() - y) < 0.011f);
        }
    }

    void placingAndRounding()
    {
        Fixture f;
        f.c->anchor = 4;
        QCOMPARE(f.c->ax(), 112.0f);
        QCOMPARE(f.c->ay(), 72.0f);
        f.c->anchor = 0;
        f.c->m_xUnit = ElementUnitPercent;
        f.c->setX(45.3333f);
        QCOMPARE(f.c->m_dx, 16.67);
        QCOMPARE(float(f.c->dxInPx()), 33.34f);
        QCOMPARE(f.c->x(), 45.34f);
        QCOMPARE(f.c->xInUnits(), 22.67f);
        f.c->m_xUnit = ElementUnitPixels;
        f.c->setX(24.5f);
        QCOMPARE(f.c->m_dx, 13.0);
        f.c->setX(-0.5f);
        QCOMPARE(f.c->m_dx, -13.0);
        f.c->m_dx = 30;
        f.c->setAnchor(2);
        QCOMPARE(f.c->m_dx, 120.0);
        QCOMPARE(f.c->x(), 42.0f);
        f.c->setAnchor(9);
        f.c->setAnchor(-1);
        QCOMPARE(f.c->anchor, 2);
        f.c->anchor = 0;
        f.c->m_dx = 33;
        f.c->changeXUnit(ElementUnitPercent);
        QCOMPARE(f.c->m_dx, 16.5);
        QCOMPARE(f.c->xUnitStr(), QStringLiteral("%"));
    }

    void sizes()
    {
        Fixture f;
        f.c->setW(5, false);
        QCOMPARE(f.c->width, 50.0f);
        f.c->setW(5.5f, false);
        QCOMPARE(f.c->width, 5.5f);
        f.c->setW(3, true);
        QCOMPARE(f.c->width, 3.0f);
        f.c->wUnit = ElementUnitPercent;
        f.c->width = 20;
        f.c->setRect(QRectF(12, 22, 8, 30));
        QCOMPARE(f.c->width, 20.0f);
        f.c->setRect(QRectF(12, 22, 12, 30));
        QCOMPARE(f.c->width, 6.0f);
        auto top = addTo<SkinElementContainer>(f.skin->rootElement, QStringLiteral("top"));
        top->wUnit = ElementUnitPercent;
        top->width = 50;
        QCOMPARE(top->w(), 400.0f);
        QCOMPARE(top->wInPercent(), 50.0f);
        QCOMPARE(f.skin->rootElement->w(), 800.0f);
        QCOMPARE(f.skin->rootElement->wInPercent(), 0.0f);
        auto hotspot = addTo<SkinElementHotspot>(f.skin->rootElement, QStringLiteral("hs"));
        QCOMPARE(hotspot->w(), 0.0f);
        // Percentages inside an element without size stay numbers.
        auto inside = addTo<SkinElementContainer>(hotspot, QStringLiteral("in"));
        inside->m_dx = 7;
        inside->changeXUnit(ElementUnitPercent);
        inside->setX(30);
        inside->wUnit = ElementUnitPercent;
        inside->setRect(QRectF(0, 0, 50, 50));
        inside->setWInPixel(40);
        QCOMPARE(inside->m_dx, 7.0);
        QVERIFY(qIsFinite(inside->width));
        QCOMPARE(inside->w(), 0.0f);
    }

    void rectangles()
    {
        Fixture f;
        f.c->m_dx = -1.3;  // x 10.7
        f.c->m_dy = -1.8;  // y 20.2
        f.c->width = 50.9f;
        QCOMPARE(f.c->rect(), QRect(10, 20, 50, 30));
        QCOMPARE(f.c->selectRect(false), QRect(8, 18, 54, 34));
        QVERIFY(f.c->hitTest(61, 18, false, {}));
        QVERIFY(!f.c->hitTest(62, 18, false, {}));
        QCOMPARE(f.p->rect(), QRect(10, 20, 204, 104));
        QCOMPARE(f.p->selectRect(false), QRect(8, 18, 206, 106));
        QVERIFY(f.p->overlapTest(QRect(213, 0, 5, 50)));
        QVERIFY(!f.p->overlapTest(QRect(214, 0, 5, 50)));
        QVERIFY(!f.p->overlapTest(QRect()));
        f.c->m_dx = 190;
        QCOMPARE(f.p->outlineRect(false), QRect(QPoint(10, 20), QPoint(251, 123)));
    }

    void hitTestingWithScrollAreaAndLocks()
    {
        auto skin = newSkin();
        auto area = addTo<SkinElementScrollarea>(skin->rootElement, QStringLiteral("area"));
        area->setRect(QRectF(100, 100, 100, 100));
        auto inner = addTo<SkinElementContainer>(area, QStringLiteral("inner"));
        inner->width = 300;
        inner->height = 50;
        auto deep = addTo<SkinElementContainer>(inner, QStringLiteral("deep"));
        deep->m_dx = 250;
        const int insideX = 150;
        const int outsideX = 360;  // inside the children, outside the scroll area
        QVERIFY(inner->hitTest(insideX, 120, false, {}));
        QVERIFY(!inner->hitTest(outsideX, 120, false, {}));
        QVERIFY(!deep->hitTest(outsideX, 110, false, {}));
        // The expanded scroll area no longer clips; nor anything above the expanded parent.
        QVERIFY(inner->hitTest(outsideX, 120, false, area));
        QVERIFY(deep->hitTest(outsideX, 110, false, inner));
        QCOMPARE(skin->rootElement->findElement(outsideX, 120, false, {}), skin->rootElement);
        QCOMPARE(skin->rootElement->findElement(insideX, 120, false, {}), inner.staticCast<SkinElement>());
        inner->guiLock = true;
        QVERIFY(!inner->hitTest(insideX, 120, false, area));
        QCOMPARE(skin->rootElement->findElement(insideX, 120, false, {}), area.staticCast<SkinElement>());

        // Automatic extents measure descendants, but not inside nested scroll areas.
        area->m_borderWidth = 0;
        QCOMPARE(area->getAutoMinX(), 0.0f);
        QCOMPARE(area->getAutoMaxX(), 349.0f);
        area->innerWidthUnit = ElementUnitPercent;
        area->innerWidth = 150;
        QCOMPARE(area->getAutoMaxX(), 150.0f);
    }

    void pixelHitTest()
    {
        auto skin = newSkin();
        auto image = addTo<SkinElementImage>(skin->rootElement, QStringLiteral("img"));
        image->setRect(QRectF(0, 0, 20, 20));
        QVERIFY(image->hitTest(5, 5, true, {}));
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixel(1, 1, 0xff00ff00);
        image->images[0]->setImage(picture, -1);
        QVERIFY(!image->hitTest(5, 5, true, {}));
        QVERIFY(image->hitTest(15, 15, true, {}));
        QVERIFY(image->hitTest(5, 5, false, {}));
    }

    void markerOutline()
    {
        auto skin = newSkin();
        auto source = addTo<SkinElementContainer>(skin->rootElement, QStringLiteral("src"));
        source->width = 40;
        source->height = 30;
        auto marker = addTo<SkinElementMarker>(skin->rootElement, QStringLiteral("m"));
        marker->m_dx = 200;
        marker->m_dy = 100;
        marker->normalCloneId = QStringLiteral("src");
        marker->activeCloneId = QStringLiteral("missing");
        QCOMPARE(marker->outlineRect(false), QRect(200, 100, 40, 30));
        QCOMPARE(marker->selectRect(false), QRect(QPoint(193, 93), QPoint(241, 131)));
        marker->normalCloneId.clear();
        QCOMPARE(marker->selectRect(false).size(), QSize(29, 29));
    }

    void scriptPositions()
    {
        Fixture f;
        QCOMPARE(f.c->property("pos").toMap().value(QStringLiteral("x")).toString(), QString());
        f.c->setProperty("pos", QVariantMap{{QStringLiteral("x"), 12}});
        QVERIFY(!f.c->m_useXPosCSS);
        QCOMPARE(f.c->m_dx, 12.0);
        f.c->setProperty("pos", QVariantMap{{QStringLiteral("y"), QStringLiteral("calc(50% - 2px)")}});
        QVERIFY(f.c->m_useYPosCSS);
        QCOMPARE(f.c->property("posY").toString(), QStringLiteral("calc(50% - 2px)"));
        f.c->setProperty("posX", true);
        f.c->setProperty("pos", 5);
        QCOMPARE(f.c->m_dx, 12.0);
        QVERIFY(!f.c->m_useXPosCSS);
    }
};

VISTREL_TEST_MAIN(TestSkinGeometry)
#include "tst_skingeometry.moc"
