// Panorama image set: lifecycle, cube layouts, remap entry points, image
// insertion, view limits and thumbnail requests.
#include <QSignalSpy>

#include <cmath>

#include "vistreltest.h"
#include "equirectpattern.h"
#include "config/keywords/vsrconfigmaps_p.h"
#include "panoremap/vsrpanorama.h"
#include "zqimagethread.h"
#include "zqprogress.h"
#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"
#include "thumbnails/zqthumbparameter.h"

#include <QFile>

#include <atomic>

namespace {
QSharedPointer<ZqImage> blank(int width, int height, ZqColor fill = ZqColor(0, 0, 0, 0),
                              ZqImageFormat format = ZqImageFormat8)
{
    auto image = QSharedPointer<ZqImage>::create();
    image->init(width, height, format, fill);
    image->loadState = 3;
    return image;
}

// Each face different and without symmetry, so that a turn or mirror shows.
QSharedPointer<ZqImage> facePattern(int size, int face)
{
    auto image = blank(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image->setPixel(x, y, (x * 7 + face * 31) % 256 / 256.0f, (y * 5 + face * 17) % 256 / 256.0f,
                            ((x * y) % 13 + face * 20) / 256.0f, 1.0f);
    return image;
}

QSharedPointer<ZqImage> equirect(int width)
{
    auto image = QSharedPointer<ZqImage>::create();
    paintEquirect(*image, width, smoothPatternColor);
    image->loadState = 3;
    return image;
}

bool sameImage(ZqImage* a, ZqImage* b)
{
    if (a->width() != b->width() || a->height() != b->height())
        return false;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x)
            if (a->pixelRgb(x, y) != b->pixelRgb(x, y))
                return false;
    return true;
}

double meanDifference(ZqImage* a, ZqImage* b)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x) {
            const QRgb p = a->pixelRgb(x, y), q = b->pixelRgb(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            ++count;
        }
    return sum / (3.0 * count);
}

void fillFaces(VsrPanorama& pano, int size, bool stereo)
{
    for (int k = 0; k < (stereo ? 12 : 6); ++k)
        pano.cubeFaces[k] = facePattern(size, k);
    pano.stereo = stereo;
    pano.setPanoType(PanoTypeCubic);
}

class LabelProgress : public ZqProgress
{
};

// Counts the uses taken on tiles of the image: how often its readers lock.
class CountingTiles : public ZqTiledImage
{
public:
    void loadTile(ZqImageTile* tile, bool addUse, bool keepLocked, bool alreadyLocked) override
    {
        if (addUse)
            ++uses;
        ZqTiledImage::loadTile(tile, addUse, keepLocked, alreadyLocked);
    }
    std::atomic<int> uses{0};
};

// Notes whether the image core's pool was busy whenever the waiting code reported progress.
class PoolWatch : public ZqProgress
{
public:
    void setValue(int value) override
    {
        ZqProgress::setValue(value);
        if (zqImageThreadPool.activeThreadCount() > 0)
            poolBusy = true;
    }
    bool poolBusy = false;
};
} // namespace

class TestVsrPanorama : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { fillVsrThumbnailTypes(); }
    void newPanorama();
    void stereoStateAndCompleteness();
    void unloadKeepsSizeAndMetadata();
    void placeholderPanorama();
    void layoutRoundTrip_data();
    void layoutRoundTrip();
    void stripProportions_data();
    void stripProportions();
    void layoutDetails();
    void stereoEquirectangular();
    void shortSourceIsClipped();
    void entryPointResults();
    void lostSourcePixelsFailTheRemap();
    void cubeRoundTrip();
    void destinationChains();
    void autoSize();
    void insertImage();
    void overlapFaces();
    void overlapTasksHoldTiles();
    void viewLimits_data();
    void viewLimits();
    void thumbParameters();
};

void TestVsrPanorama::newPanorama()
{
    VsrPanorama pano;
    QVERIFY(pano.isEmpty());
    QVERIFY(!pano.panoIsSingleImage());
    QCOMPARE(pano.state(), 0);
    QCOMPARE(pano.format(), ZqImageFormat8);
    QVERIFY(!pano.metadataImage());
    QVERIFY(!pano.maxFileModified().isValid());
    QVERIFY(!pano.isFileModified());
    QVERIFY(pano.image && pano.image2 && pano.cubeFaces[11]);
    QVERIFY(!pano.overlapFaces[0]);
}

void TestVsrPanorama::stereoStateAndCompleteness()
{
    VsrPanorama pano;
    pano.setMapType(ThumbStereoHorizontalStrip);
    QVERIFY(pano.stereo);
    pano.setMapType(ThumbHorizontalStrip);
    QVERIFY(!pano.stereo);
    pano.setMapType(ThumbStereoHorizontalStrip);
    fillFaces(pano, 4, true);
    pano.loadComplete = true;
    pano.cubeFaces[8]->loadState = 1;
    QCOMPARE(pano.state(), 1);  // twelve faces count
    QVERIFY(pano.isComplete());  // six faces count
    pano.cubeFaces[2]->loadState = 1;
    QVERIFY(!pano.isComplete());
    pano.cubeFaces[2]->loadState = 3;
    pano.loadComplete = false;
    QVERIFY(!pano.isComplete());
}

void TestVsrPanorama::unloadKeepsSizeAndMetadata()
{
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    pano.image = equirect(64);
    pano.image->metadata->setTitle(QStringLiteral("Harbour"));
    pano.loadComplete = true;
    QVERIFY(pano.isComplete());
    pano.overlapFaces[3] = blank(2, 2);
    QSignalSpy invalid(&pano, &VsrPanorama::imageInvalid);
    pano.unload();
    QCOMPARE(invalid.count(), 1);
    QVERIFY(!pano.isEmpty());
    QCOMPARE(pano.image->width(), 64);
    QCOMPARE(pano.state(), 1);
    QCOMPARE(pano.metadataImage()->metadata->title, QStringLiteral("Harbour"));
    QVERIFY(!pano.isComplete());
    QVERIFY(pano.unloaded);
    QVERIFY(!pano.overlapFaces[3]);
    pano.clear();
    QVERIFY(pano.isEmpty());
    QVERIFY(!pano.unloaded);
    QCOMPARE(invalid.count(), 2);
}

void TestVsrPanorama::placeholderPanorama()
{
    QSharedPointer<VsrPanorama> a = getHolodeckPano();
    VsrPanorama* raw = a.data();
    a.reset();
    QSharedPointer<VsrPanorama> b = getHolodeckPano();
    QCOMPARE(b.data(), raw);
    QCOMPARE(b->panoType(), PanoTypeCubic);
    QCOMPARE(b->cubeFaces[5]->width(), 1024);
    QCOMPARE(b->cubeFaces[5]->format, ZqImageFormat8);
}

void TestVsrPanorama::layoutRoundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QSize>("packed");  // in faces
    for (int type : {8, 9, 10, 11, 12, 13, 14, 15, 19, 21, 23, 25}) {
        const QSize sizes[] = {{4, 3}, {3, 4}, {6, 1}, {1, 6}, {3, 2}, {3, 2}, {4, 3}, {3, 4}, {3, 2}, {6, 1},
                               {6, 1}, {6, 1}};
        const int index = type == 19 ? 8 : type == 21 ? 9 : type == 23 ? 10 : type == 25 ? 11 : type - 8;
        QTest::newRow(qPrintable(QString("type %1").arg(type))) << type << false << sizes[index];
    }
    QTest::newRow("stereo horizontal strip") << 10 << true << QSize(12, 1);
    QTest::newRow("stereo vertical strip") << 11 << true << QSize(2, 6);
    QTest::newRow("stereo VR strip") << 25 << true << QSize(12, 1);
}

void TestVsrPanorama::layoutRoundTrip()
{
    QFETCH(int, type);
    QFETCH(bool, stereo);
    QFETCH(QSize, packed);
    const int s = 16;
    for (bool inOrder : {true, false}) {
        VsrPanorama pano;
        fillFaces(pano, s, stereo);
        pano.stereoPairInOrder = inOrder;
        auto target = blank(1, 1);
        pano.encodeCube(target, ThumbnailType(type), QColor(Qt::red));
        const int gap = type == 19 ? 10 : 0;
        QCOMPARE(target->width(), packed.width() * s + (packed.width() - 1) * gap);
        QCOMPARE(target->height(), packed.height() * s + (packed.height() - 1) * gap);

        VsrPanorama back;
        back.stereoPairInOrder = inOrder;
        back.stereo = stereo;
        back.decodeCube(ThumbnailType(type), target);
        QCOMPARE(back.stereo, stereo);
        for (int k = 0; k < (stereo ? 12 : 6); ++k)
            QVERIFY2(sameImage(pano.cubeFaces[k].data(), back.cubeFaces[k].data()), qPrintable(QString::number(k)));
        // Packing the decoded faces again gives the same image, bit for bit.
        auto again = blank(1, 1);
        back.encodeCube(again, ThumbnailType(type), QColor(Qt::red));
        QVERIFY(sameImage(target.data(), again.data()));
    }
}

void TestVsrPanorama::stripProportions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("stereoBefore");
    QTest::addColumn<bool>("stereoAfter");
    QTest::addColumn<int>("face");
    QTest::newRow("3:1 is two rows") << 10 << QSize(48, 16) << false << true << 8;
    QTest::newRow("12:1 is twelve cells") << 10 << QSize(192, 16) << false << true << 16;
    QTest::newRow("13:1 is twelve cells") << 10 << QSize(208, 16) << false << true << 16;
    QTest::newRow("6:1 is mono") << 10 << QSize(96, 16) << true << false << 16;
    QTest::newRow("1:3 is two columns") << 11 << QSize(16, 48) << false << true << 8;
    QTest::newRow("1:12 is twelve cells") << 11 << QSize(16, 192) << false << true << 16;
    QTest::newRow("1:6 keeps the flag") << 11 << QSize(16, 96) << true << true << 16;
    QTest::newRow("VR 6:1 is mono") << 21 << QSize(96, 16) << true << false << 16;
}

void TestVsrPanorama::stripProportions()
{
    QFETCH(int, type);
    QFETCH(QSize, size);
    QFETCH(bool, stereoBefore);
    QFETCH(bool, stereoAfter);
    QFETCH(int, face);
    VsrPanorama pano;
    pano.stereo = stereoBefore;
    pano.decodeCube(ThumbnailType(type), blank(size.width(), size.height(), ZqColor(0, 0, 1, 1)));
    QCOMPARE(pano.stereo, stereoAfter);
    QCOMPARE(pano.cubeFaces[0]->width(), face);
}

void TestVsrPanorama::layoutDetails()
{
    // A horizontal cross one column too wide: faces of width / 4.
    VsrPanorama cross;
    cross.decodeCube(ThumbHorizontalCross, blank(4 * 10 + 1, 30, ZqColor(0, 1, 0, 1)));
    QCOMPARE(cross.cubeFaces[5]->width(), 10);
    // Unknown layout: nothing decoded.
    VsrPanorama none;
    none.decodeCube(ThumbEquirectangular, blank(60, 30));
    QCOMPARE(none.cubeFaces[0]->width(), 0);
    // With the pair out of order the first six cells are the second set.
    VsrPanorama pano;
    fillFaces(pano, 8, true);
    pano.stereoPairInOrder = true;
    auto strip = blank(1, 1);
    pano.encodeHStrip(strip, true);
    VsrPanorama swapped;
    swapped.decodeHStrip(strip, false);
    QVERIFY(sameImage(swapped.cubeFaces[6].data(), pano.cubeFaces[0].data()));
    QVERIFY(sameImage(swapped.cubeFaces[0].data(), pano.cubeFaces[6].data()));
    // Types without an encoder of their own write a horizontal strip.
    for (int type : {24, 22, 0}) {
        auto target = blank(1, 1);
        pano.encodeCube(target, ThumbnailType(type), QColor());
        QCOMPARE(target->width(), 12 * 8);
        QCOMPARE(target->height(), 8);
    }
    // The VR strip: right, left, up, down, back, front; sides mirrored, up and down flipped.
    VsrPanorama mono;
    fillFaces(mono, 8, false);
    auto vr = blank(1, 1);
    mono.encodeStripVR(vr, true);
    QCOMPARE(vr->pixelRgb(0, 0), mono.cubeFaces[1]->pixelRgb(7, 0));
    QCOMPARE(vr->pixelRgb(16, 0), mono.cubeFaces[4]->pixelRgb(0, 7));
    QCOMPARE(vr->pixelRgb(40, 0), mono.cubeFaces[0]->pixelRgb(7, 0));
    // The vertical cross holds the back face turned.
    auto vcross = blank(1, 1);
    mono.encodeVCross(vcross, QColor(Qt::red));
    QCOMPARE(vcross->pixelRgb(8, 24), mono.cubeFaces[2]->pixelRgb(7, 7));
    QCOMPARE(vcross->pixelRgb(0, 0), qRgba(255, 0, 0, 255));
    QCOMPARE(vcross->pixelRgb(23, 31), qRgba(255, 0, 0, 255));
    // The grid with gaps: transparent gaps, faces at pitch s + 10.
    VsrPanorama big;
    fillFaces(big, 512, false);
    auto grid = blank(1, 1);
    big.encodeCube(grid, ThumbCubeFaces, QColor(Qt::red));
    QCOMPARE(grid->width(), 1556);
    QCOMPARE(grid->height(), 1034);
    for (QPoint p : {QPoint(512, 100), QPoint(1043, 700), QPoint(100, 521), QPoint(1555, 512)})
        QCOMPARE(grid->pixelRgb(p.x(), p.y()), qRgba(0, 0, 0, 0));
    QCOMPARE(grid->pixelRgb(522, 522), big.cubeFaces[4]->pixelRgb(0, 0));
    // An empty face 0 gives an empty target.
    VsrPanorama empty;
    auto target = blank(5, 5);
    empty.encodeCube(target, ThumbHorizontalCross, QColor(Qt::red));
    QCOMPARE(target->width(), 0);
}

void TestVsrPanorama::stereoEquirectangular()
{
    // Top/bottom 40 x 40 and side by side 40 x 10; other proportions give nothing.
    auto topBottom = blank(40, 40, ZqColor(1, 0, 0, 1));
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            topBottom->setPixel(x, y, 0, 0, 1, 1);
    VsrPanorama pano;
    pano.decodeStereoEqui(topBottom, true);
    QCOMPARE(pano.image->width(), 40);
    QCOMPARE(pano.image->height(), 20);
    QCOMPARE(qRed(pano.image->pixelRgb(5, 19)), 255);
    QCOMPARE(qBlue(pano.image2->pixelRgb(5, 0)), 255);
    QCOMPARE(pano.image2->loadState, 3);
    pano.decodeStereoEqui(topBottom, false);
    QCOMPARE(qBlue(pano.image->pixelRgb(5, 5)), 255);
    QCOMPARE(qRed(pano.image2->pixelRgb(5, 5)), 255);
    // Joined again (always top/bottom) it is the source.
    auto joined = blank(1, 1);
    pano.encodeStereoEqui(joined, false);
    QVERIFY(sameImage(joined.data(), topBottom.data()));

    auto sideBySide = blank(40, 10, ZqColor(0, 1, 0, 1));
    pano.decodeStereoEqui(sideBySide, true);
    QCOMPARE(pano.image->width(), 20);
    QCOMPARE(pano.image2->height(), 10);
    pano.decodeStereoEqui(blank(40, 20), true);
    QCOMPARE(pano.image->width(), 0);
    QCOMPARE(pano.image2->width(), 0);

    auto vr180 = blank(41, 10, ZqColor(1, 1, 1, 1));
    pano.decodeStereoVr180(vr180, true);
    QCOMPARE(pano.image->width(), 20);
    QCOMPARE(qRed(pano.image2->pixelRgb(19, 9)), 255);
}

void TestVsrPanorama::shortSourceIsClipped()
{
    // A "vertical strip" shorter than six faces: the faces beyond the source stay transparent.
    VsrPanorama pano;
    pano.decodeCube(ThumbVerticalStrip, blank(10, 35, ZqColor(1, 1, 1, 1)));
    QCOMPARE(pano.cubeFaces[3]->width(), 10);
    QCOMPARE(qAlpha(pano.cubeFaces[3]->pixelRgb(0, 4)), 255);
    QCOMPARE(qAlpha(pano.cubeFaces[3]->pixelRgb(0, 5)), 0);
    QCOMPARE(qAlpha(pano.cubeFaces[5]->pixelRgb(5, 5)), 0);
}

void TestVsrPanorama::entryPointResults()
{
    // Empty panorama: 99, progress untouched.
    VsrPanorama empty;
    auto progress = QSharedPointer<ZqProgress>::create();
    progress->setLabel(QStringLiteral("before"));
    ZqRemapParameter p;
    p.destination[0] = blank(16, 16);
    QCOMPARE(empty.remapPanoramaNew(progress, p), 99);
    QCOMPARE(progress->label(), QStringLiteral("before"));

    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    pano.image = equirect(256);
    p.projection = ProjectionCubemap;
    p.fov = 90;
    QCOMPARE(pano.remapPanoramaNew(progress, p), 2);
    QCOMPARE(progress->label(), QObject::tr("Remapping..."));

    // A cubic panorama with a face still loading.
    VsrPanorama cubic;
    fillFaces(cubic, 32, false);
    cubic.cubeFaces[3]->loadState = 1;
    p.projection = ProjectionRectilinear;
    QCOMPARE(cubic.remapPanoramaNew({}, p), 12);

    // Cancelled before the run: 10.
    auto canceled = QSharedPointer<ZqProgress>::create();
    canceled->setCanceled(true);
    QCOMPARE(pano.remapPanoramaNew(canceled, p), 10);

    // A zero-sized destination cannot be written.
    ZqRemapParameter z;
    z.projection = ProjectionRectilinear;
    z.fov = 90;
    z.destination[0] = blank(0, 0);
    QCOMPARE(pano.remapPanoramaNew({}, z), 1001);

    VsrPanorama faces;
    fillFaces(faces, 32, false);
    QCOMPARE(faces.remapCubeToEqui({}, 1001, 0, 0), 0);
    QCOMPARE(faces.image->width(), 1001);
    QCOMPARE(faces.image->height(), 500);
}

// A source tile that the swap file cannot give back (the file was cut short)
// fails the remap with the reason on the progress, instead of remapping stale pixels.
void TestVsrPanorama::lostSourcePixelsFailTheRemap()
{
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    auto source = QSharedPointer<ZqTiledImage>::create();
    source->init(1024, 512, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    source->insertImage(0, 0, equirect(1024), false, false);
    source->loadState = 3;
    pano.image = source;
    ZqRemapParameter p;
    p.projection = ProjectionRectilinear;
    p.fov = 90;
    p.destination[0] = blank(64, 64);
    QCOMPARE(pano.remapPanoramaNew({}, p), int(VsrPanorama::RemapOk));

    tiledImageManager->swapOutAllForTest();
    const QString swapName = tiledImageManager->swapFileName;
    const qint64 swapSize = QFileInfo(swapName).size();
    QVERIFY(QFile::resize(swapName, 0));
    auto progress = QSharedPointer<ZqProgress>::create();
    QCOMPARE(pano.remapPanoramaNew(progress, p), int(VsrPanorama::RemapPixelsLost));
    QVERIFY2(progress->lastError().contains("swap file"), qPrintable(progress->lastError()));
    QVERIFY(tiledImageManager->swapError);

    QVERIFY(QFile::resize(swapName, swapSize));
    tiledImageManager->swapError = false;
}

void TestVsrPanorama::cubeRoundTrip()
{
    // Equirectangular to the cube cache and back reproduces the image.
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    auto source = equirect(512);
    pano.image = source;
    QCOMPARE(pano.remapEquiToCube({}, 160, 0, 0), 0);
    QCOMPARE(pano.cubeFaces[5]->width(), 160);
    QVERIFY(pano.cubeCacheTime.isValid());
    // The front face looks along the image centre.
    const QRgb centre = pano.cubeFaces[0]->pixelRgb(80, 80);
    QVERIFY(std::abs(qRed(centre) - qRed(source->pixelRgb(256, 128))) <= 2);
    pano.setPanoType(PanoTypeCubic);
    QCOMPARE(pano.remapCubeToEqui({}, 512, 0, 0), 0);
    QVERIFY2(meanDifference(source.data(), pano.image.data()) < 1.5,
             qPrintable(QString::number(meanDifference(source.data(), pano.image.data()))));

    // Levelling: the cube cache remembers it.
    VsrPanorama level;
    level.setPanoType(PanoTypeEquirectangular);
    level.image = source;
    QCOMPARE(level.remapEquiToCube({}, 32, 5, -3), 0);
    QCOMPARE(level.cubeCachePitch, 5.0f);
    QCOMPARE(level.cubeCacheRoll, -3.0f);
}

void TestVsrPanorama::destinationChains()
{
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    pano.image = equirect(256);
    // A mirror ball is cropped to its disc: the corners stay untouched.
    ZqRemapParameter p;
    p.projection = ProjectionMirrorball;
    p.destination[0] = blank(64, 64);
    QCOMPARE(pano.remapPanoramaNew({}, p), 0);
    QCOMPARE(qAlpha(p.destination[0]->pixelRgb(0, 0)), 0);
    QCOMPARE(qAlpha(p.destination[0]->pixelRgb(32, 32)), 255);
    // Without the crop the corners get the zero direction, which samples nothing usable either.
    // A 360 degree cylinder wraps; a narrower one leaves what lies outside it.
    VsrPanorama cylinder;
    cylinder.setPanoType(PanoTypeCylindrical);
    cylinder.image = equirect(256);
    ZqRemapParameter back;
    back.projection = ProjectionRectilinear;
    back.fov = 60;
    back.pan = 180;
    back.destination[0] = blank(32, 32);
    QCOMPARE(cylinder.remapPanoramaNew({}, back), 0);
    QCOMPARE(qAlpha(back.destination[0]->pixelRgb(16, 16)), 255);
    cylinder.hfov = 120;
    back.destination[0] = blank(32, 32);
    QCOMPARE(cylinder.remapPanoramaNew({}, back), 0);
    QCOMPARE(qAlpha(back.destination[0]->pixelRgb(16, 16)), 0);
    // A blend of a projection with itself is that projection.
    ZqRemapParameter a, b;
    a.projection = b.projection = ProjectionRectilinear;
    b.projection2 = ProjectionRectilinear;
    a.fov = b.fov = 70;
    a.destination[0] = blank(40, 30);
    b.destination[0] = blank(40, 30);
    QCOMPARE(pano.remapPanoramaNew({}, a), 0);
    QCOMPARE(pano.remapPanoramaNew({}, b), 0);
    QVERIFY(sameImage(a.destination[0].data(), b.destination[0].data()));
    // Blending rectilinear with stereographic half way changes the picture.
    b.projection2 = ProjectionStereo;
    b.blend = 0.5f;
    b.destination[0] = blank(40, 30);
    QCOMPARE(pano.remapPanoramaNew({}, b), 0);
    QVERIFY(!sameImage(a.destination[0].data(), b.destination[0].data()));
}

void TestVsrPanorama::autoSize()
{
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    pano.image = equirect(200);
    ZqRemapParameter p;
    p.projection = ProjectionEqui;
    p.fov = 360;
    p.fovMode = FovModeHorizontal;
    p.autoSize = true;
    p.backgroundColor = QColor(Qt::blue);
    p.destination[0] = blank(10, 10);
    QCOMPARE(pano.remapPanoramaNew({}, p), 0);
    // Equirectangular to itself: factor 1, the source's size, aspect 2.
    QCOMPARE(p.destination[0]->height(), 100);
    QCOMPARE(p.destination[0]->width(), 200);
    // A narrow view of a small source: the size is capped at four times the source height.
    p.projection = ProjectionRectilinear;
    p.fov = 170;
    p.fovMode = FovModeVertical;
    p.destination[0] = blank(10, 10);
    QCOMPARE(pano.remapPanoramaNew({}, p), 0);
    QCOMPARE(p.destination[0]->height(), 400);
    QCOMPARE(p.destination[0]->width(), 400);
}

void TestVsrPanorama::insertImage()
{
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    auto original = equirect(720);
    pano.image = blank(720, 360);
    pano.image->insertImage(0, 0, original, false, false);
    pano.image2 = blank(720, 360);
    pano.image2->insertImage(0, 0, original, false, false);
    auto patch = blank(100, 100, ZqColor(1, 1, 1, 1));
    ZqRemapParameter p;
    p.fov = 30;
    p.pan = 0;
    QCOMPARE(pano.insertImage({}, p, patch), 0);
    // The footprint (30 degrees, 60 pixels, about the centre) is white, the rest unchanged.
    QCOMPARE(pano.image->pixelRgb(360, 180), qRgba(255, 255, 255, 255));
    QCOMPARE(pano.image->pixelRgb(335, 160), qRgba(255, 255, 255, 255));
    int changed = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 720; ++x)
            if (pano.image->pixelRgb(x, y) != original->pixelRgb(x, y)) {
                ++changed;
                QVERIFY(std::abs(x - 360) <= 32 && std::abs(y - 180) <= 32);
            }
    QVERIFY(changed > 55 * 55);
    QVERIFY(sameImage(pano.image2.data(), original.data()));

    // A circular mask: full weight within 0.4, nothing beyond 0.5 (patch plane units).
    pano.image->insertImage(0, 0, original, false, false);
    p.insertCircle = 0.4f;
    p.feather = 0.1f;
    p.secondImageSet = true;
    QCOMPARE(pano.insertImage({}, p, patch), 0);
    QVERIFY(sameImage(pano.image.data(), original.data()));
    // 30 degrees over the patch width 2: 0.4 is about 6 degrees, 12 pixels.
    QCOMPARE(pano.image2->pixelRgb(360 + 10, 180), qRgba(255, 255, 255, 255));
    QCOMPARE(pano.image2->pixelRgb(360 + 17, 180), original->pixelRgb(360 + 17, 180));

    // A flat panorama is left alone; the progress is started and stopped.
    VsrPanorama flat;
    flat.setPanoType(PanoTypeFlat);
    flat.image = blank(20, 20);
    auto progress = QSharedPointer<ZqProgress>::create();
    QCOMPARE(flat.insertImage(progress, p, patch), 0);
    QCOMPARE(progress->label(), QObject::tr("Remapping..."));
    QCOMPARE(flat.image->pixelRgb(10, 10), qRgba(0, 0, 0, 0));
}

void TestVsrPanorama::overlapFaces()
{
    // Unknown type: 99 after the first face was made and filled black.
    VsrPanorama unknown;
    unknown.image = blank(64, 32);
    QCOMPARE(unknown.remapCubeOverlap({}, 16, 90), 99);
    QVERIFY(unknown.overlapFaces[0]);
    QCOMPARE(unknown.overlapFaces[0]->pixelRgb(3, 3), qRgba(0, 0, 0, 255));
    QVERIFY(!unknown.overlapFaces[1]);

    // At 90 degrees the direct path gives the faces of the cube cache, levelled
    // the same way; wider faces overlap.
    for (float pitch : {0.0f, 12.0f}) {
        VsrPanorama pano;
        pano.setPanoType(PanoTypeEquirectangular);
        pano.image = equirect(512);
        QCOMPARE(pano.remapEquiToCube({}, 96, pitch, pitch / 2), 0);
        QCOMPARE(pano.remapCubeOverlap({}, 96, 90), 0);
        for (int k = 0; k < 6; ++k) {
            const double d = meanDifference(pano.cubeFaces[k].data(), pano.overlapFaces[k].data());
            QVERIFY2(d < 2.0, qPrintable(QString("face %1 pitch %2: %3").arg(k).arg(pitch).arg(d)));
        }
        QVERIFY(!pano.overlapFaces[6]);
    }

    // Stereo: twelve faces, the second six from the second image.
    VsrPanorama stereo;
    stereo.setPanoType(PanoTypeEquirectangular);
    stereo.stereo = true;
    stereo.image = blank(64, 32, ZqColor(1, 0, 0, 1));
    stereo.image2 = blank(64, 32, ZqColor(0, 0, 1, 1));
    QCOMPARE(stereo.remapCubeOverlap({}, 16, 100), 0);
    QVERIFY(qRed(stereo.overlapFaces[2]->pixelRgb(8, 8)) >= 250);
    QVERIFY(qBlue(stereo.overlapFaces[8]->pixelRgb(8, 8)) >= 250);

    // A 120 degree cylinder leaves the back black.
    VsrPanorama cylinder;
    cylinder.setPanoType(PanoTypeCylindrical);
    cylinder.hfov = 120;
    cylinder.image = blank(120, 40, ZqColor(1, 1, 1, 1));
    QCOMPARE(cylinder.remapCubeOverlap({}, 16, 90), 0);
    QVERIFY(qRed(cylinder.overlapFaces[0]->pixelRgb(8, 8)) >= 250);
    QCOMPARE(cylinder.overlapFaces[2]->pixelRgb(8, 8), qRgba(0, 0, 0, 255));
}

void TestVsrPanorama::overlapTasksHoldTiles()
{
    // The overlap tasks run on the image core's pool and hold the source tile
    // by tile: far fewer tile uses than destination pixels (one per filter tap
    // would be sixteen per pixel and more).
    auto source = QSharedPointer<CountingTiles>::create();
    source->init(1024, 512, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    const QSharedPointer<ZqImage> pattern = equirect(1024);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 1024; ++x) {
            const ZqColor c = pattern->pixel(x, y);
            source->setPixel(x, y, c.r, c.g, c.b, c.a);
        }
    source->loadState = 3;
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    pano.image = source;
    const int size = 600;
    auto face = VsrPanorama::newImage();
    face->init(size, size, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    auto progress = QSharedPointer<PoolWatch>::create();
    source->uses = 0;
    // Looking back and 60 degrees up: the kernel crosses tiles, the seam and the pole.
    ZqMatrix3d<float> matrix(-0.5f, 0.0f, 0.8660254f, 0.0f, 1.0f, 0.0f, -0.8660254f, 0.0f, -0.5f);
    QCOMPARE(pano.remapPanorama(progress, ProjectionRectilinear, face, true, matrix, 100, false), 0);
    QVERIFY(progress->poolBusy);
    QVERIFY2(source->uses < size * size / 10, qPrintable(QString::number(source->uses.load())));
    // The result is the panorama's: the centre of the view shows the pattern there, not black.
    QVERIFY(qGreen(face->pixelRgb(size / 2, size / 2)) > 100);
    QCOMPARE(qAlpha(face->pixelRgb(size / 2, size / 2)), 255);
}

void TestVsrPanorama::viewLimits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<double>("hfov");
    QTest::addColumn<QList<double>>("limits");  // min pan, min tilt, max pan, max tilt, max fov
    QTest::addColumn<QList<double>>("view");
    QTest::addColumn<double>("aspect");
    QTest::addColumn<bool>("fit");
    QTest::addColumn<bool>("onePass");
    QTest::addColumn<QList<double>>("expected");
    const QList<double> sphere = {-180, -90, 180, 90, 120};
    QTest::newRow("full sphere") << 1 << QSize(100, 50) << 360.0 << sphere << QList<double>{33, -20, 150} << 1.0
                                 << false << false << QList<double>{33, -20, 120};
    QTest::newRow("tilt range") << 1 << QSize(100, 50) << 360.0 << QList<double>{-180, -30, 180, 30, 120}
                                << QList<double>{0, 0, 90} << 1.0 << false << false << QList<double>{0, 0, 60};
    QTest::newRow("tilt range one pass") << 1 << QSize(100, 50) << 360.0 << QList<double>{-180, -30, 180, 30, 120}
                                         << QList<double>{0, 0, 90} << 1.0 << false << true
                                         << QList<double>{0, 15, 60};
    QTest::newRow("pan wraps") << 1 << QSize(100, 50) << 360.0 << QList<double>{-90, -90, 90, 90, 120}
                               << QList<double>{350, 0, 10} << 1.0 << false << true << QList<double>{-10, 0, 10};
    // Pan and tilt of the cylinder row settle where the passes leave them; the
    // pan stays within the 120 degrees whatever the node allows.
    const double any = std::nan("");
    QTest::newRow("cylinder 120") << 3 << QSize(1000, 2000) << 120.0 << QList<double>{-180, -90, 180, 90, 170}
                                  << QList<double>{100, 0, 150} << 1.0 << false << false
                                  << QList<double>{any, any, 120};
    QTest::newRow("flat fov") << 4 << QSize(4000, 2000) << 360.0 << sphere << QList<double>{0, 20, 100} << 1.0
                              << false << true << QList<double>{0, 0, 100};
    QTest::newRow("flat pan") << 4 << QSize(4000, 2000) << 360.0 << sphere << QList<double>{80, 0, 100} << 1.0
                              << false << true << QList<double>{100 * 4000 / 2000.01 / 2 - 50, 0, 100};
    QTest::newRow("flat tall") << 4 << QSize(1000, 2000) << 360.0 << sphere << QList<double>{0, 0, 100} << 1.0
                               << false << true << QList<double>{0, 0, 100 * 1000 / 2000.01};
    QTest::newRow("flat tall fit") << 4 << QSize(1000, 2000) << 360.0 << sphere << QList<double>{0, 0, 100} << 1.0
                                   << true << true << QList<double>{0, 0, 100};
}

void TestVsrPanorama::viewLimits()
{
    QFETCH(int, type);
    QFETCH(QSize, imageSize);
    QFETCH(double, hfov);
    QFETCH(QList<double>, limits);
    QFETCH(QList<double>, view);
    QFETCH(double, aspect);
    QFETCH(bool, fit);
    QFETCH(bool, onePass);
    QFETCH(QList<double>, expected);
    VsrPanorama pano;
    pano.setPanoType(PanoType(type));
    pano.hfov = hfov;
    pano.image = blank(imageSize.width(), imageSize.height());
    ZqPanTiltFov v(view[0], view[1], view[2]);
    const ZqPanTiltFov min(limits[0], limits[1], 0), max(limits[2], limits[3], limits[4]);
    if (onePass)
        pano.checkLimitsOnePass(&v, min, max, aspect, fit);
    else
        pano.checkLimits(&v, min, max, aspect, fit);
    const QString got = QString("%1 %2 %3").arg(v.pan).arg(v.tilt).arg(v.fov);
    if (std::isnan(expected[0]))
        QVERIFY2(std::fabs(v.pan) <= 60.0, qPrintable(got));
    else
        QVERIFY2(std::fabs(v.pan - expected[0]) < 1e-6, qPrintable(got));
    if (!std::isnan(expected[1]))
        QVERIFY2(std::fabs(v.tilt - expected[1]) < 1e-6, qPrintable(got));
    QVERIFY2(std::fabs(v.fov - expected[2]) < 1e-4, qPrintable(got));
}

void TestVsrPanorama::thumbParameters()
{
    ZqThumbParameter t;
    t.type = ThumbEquirectangular;
    t.fov = 33;
    t.pan = 12;
    ZqRemapParameter r = t.toRemap();
    QCOMPARE(r.projection, ProjectionEqui);
    QCOMPARE(r.fovMode, FovModeHorizontal);
    QCOMPARE(r.fov, 33.0f);
    QCOMPARE(r.pan, 12.0f);
    QCOMPARE(r.projectionParameter, 1.0f);
    QVERIFY(r.insertRect.isEmpty() && std::isnan(r.insertCircle) && r.circleCrop);
    t.type = ThumbHorizontalCross;
    t.explicitProjection = ProjectionRectilinear;
    r = t.toRemap();
    QCOMPARE(r.projection, ProjectionRectilinear);
    QCOMPARE(r.fovMode, FovModeVertical);
    QCOMPARE(aspectProjection(90, ProjectionRectilinear, 1), 90.0);
    QVERIFY(std::fabs(aspectProjection(90, ProjectionRectilinear, 2) - 126.8699) < 1e-3);
    QVERIFY(std::fabs(aspectProjection(180, ProjectionStereo, 1) - 180) < 1e-9);
    QCOMPARE(aspectProjection(60, ProjectionEqui, 2), 120.0);
}

VISTREL_TEST_MAIN(TestVsrPanorama)
#include "tst_vsrpanorama.moc"
