// Painter base: level choice, tile lists, tile records and tile rectangles,
// and the release of records that went out of view (no GL context needed).
#include <cmath>

#include "glpanowidget/glpanoviewer.h"
#include "glpanowidget/glpanoviewerpaintercube.h"
#include "glpanowidget/glpanoviewerpainterflat.h"
#include "glpanowidget/glpanoviewerpainterremap.h"
#include "vistreltest.h"
#include "zqtiledimage.h"

namespace {
QSharedPointer<VsrPanorama> panorama(PanoType type, int width, int height)
{
    auto pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(type);
    pano->image = VsrPanorama::newImage();
    pano->image->init(width, height, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    pano->image->buildPyramid({});
    pano->image->loadState = 3;
    return pano;
}

ZqTiledImage* tiled(const QSharedPointer<VsrPanorama>& pano)
{
    return qobject_cast<ZqTiledImage*>(pano->image.data());
}
} // namespace

class TestGlPanoViewerPainter : public QObject
{
    Q_OBJECT
private slots:
    void levelFromWidth_data();
    void levelFromWidth();
    void flatLevel();
    void textureRect();
    void childrenThatExist();
    void recordsPerFaceAreCapped();
    void releaseUnused();
    void cubePainterMarksSeenTiles();
};

void TestGlPanoViewerPainter::levelFromWidth_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("hfov");
    QTest::addColumn<double>("wanted");
    QTest::addColumn<int>("level");
    // Levels of 4096 x 2048: 4096, 2048, 1024, 512 wide.
    QTest::newRow("fine view") << int(PanoTypeEquirectangular) << 360.0 << 1000.0 << 0;
    QTest::newRow("level exactly as wide keeps the finer one") << int(PanoTypeEquirectangular) << 360.0
                                                               << 2048.0 / M_PI << 0;
    QTest::newRow("just below") << int(PanoTypeEquirectangular) << 360.0 << 2047.0 / M_PI << 1;
    QTest::newRow("coarse view") << int(PanoTypeEquirectangular) << 360.0 << 10.0 << 3;
    QTest::newRow("cylinder of 90 degrees") << int(PanoTypeCylindrical) << 90.0 << 2047.0 / M_PI / 4 << 1;
    QTest::newRow("cylinder without extent") << int(PanoTypeCylindrical) << 0.0 << 2047.0 << 1;
    QTest::newRow("flat has no level choice here") << int(PanoTypeFlat) << 360.0 << 10.0 << 0;
}

void TestGlPanoViewerPainter::levelFromWidth()
{
    QFETCH(int, type);
    QFETCH(double, hfov);
    QFETCH(double, wanted);
    QFETCH(int, level);
    GlPanoViewer viewer;
    const QSharedPointer<VsrPanorama> pano = panorama(PanoType(type), 4096, 2048);
    pano->hfov = hfov;
    QCOMPARE(tiled(pano)->levelCount(), 4);
    GlPanoViewerPainter painter(&viewer);
    painter.setupShader(pano);
    QCOMPARE(painter.findMultiresLevelFromWidth(wanted), level);
}

void TestGlPanoViewerPainter::flatLevel()
{
    // Heights 2000, 1000, 500: at vFov 100 a 600-pixel viewport wants 600, level 1.
    GlPanoViewer viewer;
    viewer.resize(900, 600);
    viewer.useDevicePixelRatio = false;
    const QSharedPointer<VsrPanorama> pano = panorama(PanoTypeFlat, 4000, 2000);
    viewer.setupPanorama(pano);
    viewer.setFovRange(1, 1000, false);
    viewer.setFov(100, true);
    QCOMPARE(viewer.vFov(), 100.0);
    GlPanoViewerPainterFlat painter(&viewer);
    painter.GlPanoViewerPainter::setupShader(pano);
    painter.viewportSize = QSize(900, 600);
    QCOMPARE(painter.findMultiresLevel(), 1);
}

void TestGlPanoViewerPainter::textureRect()
{
    GlPanoViewer viewer;
    GlPanoViewerPainter painter(&viewer);
    painter.panoType = PanoTypeEquirectangular;
    ZqImageTileLevel level(1000, 500);
    const QRectF r = painter.getTextureRect(&level, 1, 0);
    QCOMPARE(r, QRectF(0.512, 0, 0.488, 0.5));
    // Normalised to the whole image: -1..1 across, -0.5..0.5 down.
    QCOMPARE(painter.getNormlizedRect(&level, 0, 0, 1), QRectF(-1, -0.5, 1.024, 1.0));
    // In degrees for a full sphere: pan falls from 180 at the left edge.
    const QRectF degrees = painter.getNormlizedRect(&level, 0, 0, -180);
    QCOMPARE(degrees.x(), 180.0);
    QCOMPARE(degrees.y(), 90.0);
    // A whole video frame is the image upside down.
    QCOMPARE(painter.getTextureRect(nullptr, 0, 0), QRectF(0, 0.5, 1, -0.5));
}

void TestGlPanoViewerPainter::childrenThatExist()
{
    GlPanoViewer viewer;
    // 1536 x 768: level 0 has 3 x 2 tiles, level 1 (768 x 384) 2 x 1.
    const QSharedPointer<VsrPanorama> pano = panorama(PanoTypeEquirectangular, 1536, 768);
    GlPanoViewerPainter painter(&viewer);
    painter.resetTileStack();
    for (QList<QPoint>* stack : painter.tileStacks)
        QCOMPARE(*stack, QList<QPoint>{QPoint(0, 0)});
    const QSharedPointer<ZqTiledImage> image = pano->image.objectCast<ZqTiledImage>();
    painter.addNextLevelTiles(image, 1, 1, 0);
    QCOMPARE(*painter.nextTiles, (QList<QPoint>{QPoint(2, 0), QPoint(2, 1)}));
    painter.nextTiles->clear();
    painter.addNextLevelTiles(image, 1, 0, 0);
    QCOMPARE(*painter.nextTiles, (QList<QPoint>{QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}));
}

void TestGlPanoViewerPainter::recordsPerFaceAreCapped()
{
    GlPanoViewer viewer;
    // 16384 x 8192 holds more than 500 tiles at level 0 (32 x 16).
    const QSharedPointer<VsrPanorama> pano = panorama(PanoTypeEquirectangular, 16384, 8192);
    const QSharedPointer<ZqTiledImage> image = pano->image.objectCast<ZqTiledImage>();
    GlPanoViewerPainter painter(&viewer);
    ZqImageTileLevel* level = image->level(0);
    QMutexLocker locker(&viewer.tileImages[0].mutex);
    int made = 0;
    for (unsigned row = 0; row < level->heightTiles; ++row)
        for (unsigned column = 0; column < level->widthTiles; ++column)
            made += painter.loadGlTile(level, column, row, 1, image, 0) ? 1 : 0;
    QCOMPARE(made, 500);
    QCOMPARE(viewer.tileImages[0].tiles.size(), 500);
    // A record already made is still found; a tile of the coarsest level is marked.
    QVERIFY(painter.loadGlTile(level, 0, 0, 1, image, 0));
    const QSharedPointer<ZqImageTileGl> record = viewer.tileImages[0].tiles.value(int(level->firstTile));
    QVERIFY(record->wanted && record->visible && !record->baseLevel);
    QCOMPARE(record->tile->useCount.load(), 1);
}

void TestGlPanoViewerPainter::releaseUnused()
{
    GlPanoViewer viewer;
    const QSharedPointer<VsrPanorama> pano = panorama(PanoTypeEquirectangular, 2048, 1024);
    viewer.setupPanorama(pano);
    const QSharedPointer<ZqTiledImage> image = pano->image.objectCast<ZqTiledImage>();
    GlPanoViewerPainter painter(&viewer);
    {
        QMutexLocker locker(&viewer.tileImages[0].mutex);
        painter.loadGlTile(image->level(image->levelCount() - 1), 0, 0, 0, image, 0);  // coarsest
        painter.loadGlTile(image->level(0), 0, 0, 3, image, 0);
        painter.loadGlTile(image->level(0), 1, 0, 3, image, 0);
    }
    QSharedPointer<ZqImageTile> finest = image->getTileSPtr(int(image->level(0)->firstTile));
    painter.resetGlTileVisibility();
    viewer.tileImages[0].tiles.value(int(image->level(0)->firstTile) + 1)->visible = true;
    viewer.releaseUnusedTextures(0, pano->image);
    // Kept: the coarsest record and the one drawn this frame.
    QCOMPARE(viewer.tileImages[0].tiles.size(), 2);
    QVERIFY(!viewer.tileImages[0].tiles.contains(int(image->level(0)->firstTile)));
    QCOMPARE(finest->useCount.load(), 0);
    // Another image: every record goes and the set serves the new image.
    const QSharedPointer<VsrPanorama> other = panorama(PanoTypeEquirectangular, 1024, 512);
    viewer.releaseUnusedTextures(0, other->image);
    QVERIFY(viewer.tileImages[0].tiles.isEmpty());
    QCOMPARE(viewer.tileImages[0].rawImage, other->image.data());
}

void TestGlPanoViewerPainter::cubePainterMarksSeenTiles()
{
    GlPanoViewer viewer;
    viewer.resize(400, 300);
    auto pano = QSharedPointer<VsrPanorama>::create();
    pano->setPanoType(PanoTypeCubic);
    for (int face = 0; face < 6; ++face) {
        pano->cubeFaces[face] = VsrPanorama::newImage();
        pano->cubeFaces[face]->init(2048, 2048, ZqImageFormat8, ZqColor(0, 0, 0, 1));
        pano->cubeFaces[face]->buildPyramid({});
        pano->cubeFaces[face]->loadState = 3;
    }
    viewer.setupPanorama(pano);
    viewer.setFovMode(FovModeVertical);
    viewer.setFov(30, true);
    viewer.setPan(0);
    viewer.setTilt(0);
    viewer.cubePainter->paint(QSize(400, 300));
    // Straight ahead at 30 degrees: the front face only, the middle four of its
    // 4 x 4 finest tiles and the coarser tiles above them; nothing of the back face.
    const auto* front = qobject_cast<ZqTiledImage*>(pano->cubeFaces[0].data());
    QVERIFY(!viewer.tileImages[0].tiles.isEmpty());
    QVERIFY(viewer.tileImages[2].tiles.isEmpty());
    int finest = 0;
    for (const QSharedPointer<ZqImageTileGl>& record : std::as_const(viewer.tileImages[0].tiles)) {
        QVERIFY(record->wanted && record->visible);
        int column = -1, row = -1, level = -1;
        const_cast<ZqTiledImage*>(front)->findTileLevel(record->tile->index, &column, &row, &level);
        if (level == 0) {
            ++finest;
            QVERIFY2(column >= 1 && column <= 2 && row >= 1 && row <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(column).arg(row)));
        }
    }
    QCOMPARE(finest, 4);
    QCOMPARE(viewer.tileImages[0].tiles.size(), 4 + 4 + 1);  // levels of 4 x 4, 2 x 2 and 1 tile
}

VISTREL_TEST_MAIN(TestGlPanoViewerPainter)
#include "tst_glpanoviewerpainter.moc"
