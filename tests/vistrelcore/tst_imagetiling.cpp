// The multiresolution tiler: tile names (patterned and hashed), the tiles of
// every level against our own scaling of the faces, their borders, the probe
// that finds tiles already written, and writes that fail.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>

#include <cmath>

#include "imagetiling/imagetiling.h"
#include "panoremap/vsrpanorama.h"
#include "vistreltest.h"
#include "zqfilelist.h"
#include "zqimage.h"
#include "zqstringtools.h"

namespace {
// Each face its own gradient, so that a border taken from the wrong
// neighbour or the wrong edge shows.
QSharedPointer<ZqImage> face(int size, int index)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, qRgb(40 * index, x * 255 / size, y * 255 / size));
    auto result = QSharedPointer<ZqImage>::create();
    result->fromQImage(image, ZqImageFormat8);
    return result;
}

QSharedPointer<VsrPanorama> cube(int size)
{
    auto panorama = QSharedPointer<VsrPanorama>::create();
    panorama->setPanoType(PanoTypeCubic);
    for (int k = 0; k < 6; ++k)
        panorama->cubeFaces[k] = face(size, k);
    return panorama;
}

QImage load(const QString& file)
{
    ZqImage image;
    return image.load(file, nullptr) ? image.toQImage() : QImage();
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}
} // namespace

class TestImageTiling : public QObject
{
    Q_OBJECT
private slots:
    void tileNames_data();
    void tileNames();
    void hashedNames();
    void cubeLevelsMatchOwnScaling();
    void flatBordersRepeatEdges_data();
    void flatBordersRepeatEdges();
    void probeFindsWrittenTiles();
    void unwritableTileFolderIsReported();
    void levelMarks();
};

void TestImageTiling::tileNames_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("face");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("expected");
    QTest::newRow("default") << "tiles/node1/cf_%c/l_%l/c_%x/tile_%y.jpg" << 0 << 2 << 3 << 0
                             << "tiles/node1/cf_0/l_2/c_3/tile_0.jpg";
    QTest::newRow("second eye") << "tiles/node1/cf_%c/l_%l/c_%x/tile_%y.jpg" << 6 << 2 << 3 << 0
                                << "tiles/node1/cf_0l/l_2/c_3/tile_0.jpg";
    QTest::newRow("upper case counts from one") << "t/cf_%C/l%L/%00Y_%00X" << 5 << 0 << 0 << 11
                                                << "t/cf_6/l1/012_001";
    QTest::newRow("letters") << "t/%s_%S" << 4 << 0 << 0 << 0 << "t/u_U";
    QTest::newRow("unknown letter") << "t/%q_%0q" << 0 << 0 << 0 << 0 << "t/0_00";
}

void TestImageTiling::tileNames()
{
    QFETCH(QString, pattern);
    QFETCH(int, face);
    QFETCH(int, level);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, expected);
    ImageTiling tiling;
    tiling.filenamePattern = pattern;
    TilePlaceholders p;
    ImageTiling::cubeFaceToMap(p, face);
    p['l'] = level;
    p['x'] = x;
    p['y'] = y;
    QCOMPARE(tiling.getTileFilename(p), expected);
}

void TestImageTiling::hashedNames()
{
    ImageTiling tiling;
    tiling.filenamePattern = QStringLiteral("tiles/%k.jpg");
    tiling.projectId = QStringLiteral("{6f1c0a4e-0000-4000-8000-123456789abc}");
    tiling.nodeId = QStringLiteral("node1");
    auto name = [&](int face, int level, int x, int y) {
        TilePlaceholders p;
        ImageTiling::cubeFaceToMap(p, face);
        p['l'] = level;
        p['x'] = x;
        p['y'] = y;
        return tiling.getTileFilename(p);
    };
    const QString base = name(1, 2, 3, 4);
    // The key the tour player hashes: project|node|face|level|column|row|.
    const QByteArray key = "{6f1c0a4e-0000-4000-8000-123456789abc}|node1|1|2|3|4|";
    QCOMPARE(base, "tiles/" + zqBase32Encode(QCryptographicHash::hash(key, QCryptographicHash::Md5)) + ".jpg");
    QCOMPARE(base.size(), 6 + 26 + 4);
    QVERIFY(QRegularExpression("^tiles/[a-z2-7]{26}\\.jpg$").match(base).hasMatch());
    const QStringList others{name(0, 2, 3, 4), name(1, 1, 3, 4), name(1, 2, 2, 4), name(1, 2, 3, 5)};
    for (const QString& other : others)
        QVERIFY2(other != base, qPrintable(other));
}

void TestImageTiling::cubeLevelsMatchOwnScaling()
{
    QTemporaryDir dir;
    ImageTiling tiling;
    tiling.panorama = cube(1000);
    tiling.panoType = 2;
    tiling.tileSize = 512;
    tiling.overlap = 1;
    tiling.quality = 90;
    tiling.outputProfile = -1;
    tiling.preview = 2;
    tiling.previewQuality = 30;
    tiling.levels = {QSize(1000, 1000), QSize(500, 500), QSize(250, 250)};
    tiling.filenamePattern = dir.filePath("t/cf_%c/l_%l/c_%x/tile_%y.png");
    ZqFileList list;
    tiling.fileList = &list;
    tiling.fileGroup = QStringLiteral("tiles_n");
    auto progress = QSharedPointer<ZqProgress>::create();
    tiling.tileCubic(progress, QSharedPointer<ZqProgress>::create());
    QVERIFY(tiling.failedFiles().isEmpty());

    // 2 x 2 tiles on the largest level, one on each other level, per face,
    // and the preview strip, named like a tile of face 6.
    int files = 0;
    for (QDirIterator it(dir.path(), {"tile_*.png"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++files;
    QCOMPARE(files, 6 * (4 + 1 + 1) + 1);
    QVERIFY(tiling.generateFileList(0));
    QCOMPARE(list.list().size(), 6 * 6 + 1);
    for (const QString& file : list.list())
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    // Sizes with the one-pixel border: 514 and 490 on the largest level.
    QCOMPARE(load(dir.filePath("t/cf_0/l_2/c_0/tile_0.png")).size(), QSize(514, 514));
    QCOMPARE(load(dir.filePath("t/cf_0/l_2/c_1/tile_0.png")).size(), QSize(490, 514));
    QCOMPARE(load(dir.filePath("t/cf_0/l_2/c_1/tile_1.png")).size(), QSize(490, 490));
    QCOMPARE(load(dir.filePath("t/cf_0/l_0/c_0/tile_0.png")).size(), QSize(252, 252));

    for (int k = 0; k < 6; ++k) {
        // The largest level is the face itself, tile by tile.
        const QImage source = tiling.panorama->cubeFaces[k]->toQImage();
        const QImage tile = load(dir.filePath(QStringLiteral("t/cf_%1/l_2/c_1/tile_1.png").arg(k)));
        QCOMPARE(tile.copy(1, 1, 488, 488), source.copy(512, 512, 488, 488));
        // Smaller levels match our own scaling of the face.
        auto scaled = QSharedPointer<ZqImage>::create();
        scaled->scaled(tiling.panorama->cubeFaces[k], nullptr, 500u, 500u);
        const QImage expected = scaled->toQImage();
        const QImage level = load(dir.filePath(QStringLiteral("t/cf_%1/l_1/c_0/tile_0.png").arg(k)));
        int worst = 0;
        for (int y = 0; y < 500; y += 7)
            for (int x = 0; x < 500; x += 7)
                worst = std::max(worst, channelDistance(level.pixel(x + 1, y + 1), expected.pixel(x, y)));
        QVERIFY2(worst <= 8, qPrintable(QStringLiteral("face %1 differs by %2").arg(k).arg(worst)));
    }

    // Borders outside the face come from the neighbours: the left border of
    // the front face is the right edge of the left face (face 3, red 120).
    const QImage front = load(dir.filePath("t/cf_0/l_2/c_0/tile_0.png"));
    QVERIFY(std::abs(qRed(front.pixel(0, 200)) - 120) <= 2);
    QVERIFY(qGreen(front.pixel(0, 200)) >= 250);
    // The top border is the bottom edge of the up face (face 4, red 160).
    QVERIFY(std::abs(qRed(front.pixel(200, 0)) - 160) <= 2);
    // Inside the face the border is the face's own neighbouring pixel.
    const QImage inner = load(dir.filePath("t/cf_0/l_2/c_1/tile_0.png"));
    QCOMPARE(inner.pixel(0, 100), tiling.panorama->cubeFaces[0]->toQImage().pixel(511, 99));

    // The preview strip: six faces of the smallest level / 4, rounded up to 16.
    ZqImage strip;
    QVERIFY(strip.load(dir.filePath("t/cf_6/l_0/c_0/tile_0.png"), nullptr));
    QCOMPARE(QSize(strip.width(), strip.height()), QSize(64, 6 * 64));
}

void TestImageTiling::flatBordersRepeatEdges_data()
{
    QTest::addColumn<int>("panoType");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("equirectangular wraps") << 1 << true;
    QTest::newRow("flat repeats its edges") << 4 << false;
}

void TestImageTiling::flatBordersRepeatEdges()
{
    QFETCH(int, panoType);
    QFETCH(bool, wraps);
    QTemporaryDir dir;
    ImageTiling tiling;
    tiling.panoType = panoType;
    tiling.tileSize = 64;
    tiling.overlap = 1;
    tiling.outputProfile = -1;
    tiling.levels = {QSize(100, 50)};
    tiling.filenamePattern = dir.filePath("f/%l_%x_%y.png");
    const QSharedPointer<ZqImage> image = face(100, 1);
    auto wide = QSharedPointer<ZqImage>::create();
    wide->fromQImage(image->toQImage().scaled(100, 50), ZqImageFormat8);
    tiling.tileFlat(wide, nullptr, nullptr, true, 0);
    const QImage source = wide->toQImage();
    const QImage first = load(dir.filePath("f/0_0_0.png"));
    const QImage last = load(dir.filePath("f/0_1_0.png"));
    QCOMPARE(first.size(), QSize(66, 52));
    QCOMPARE(last.size(), QSize(38, 52));
    QCOMPARE(first.pixel(0, 10), source.pixel(wraps ? 99 : 0, 9));
    QCOMPARE(last.pixel(37, 10), source.pixel(wraps ? 0 : 99, 9));
    // Top and bottom borders repeat the tile's own first and last rows.
    QCOMPARE(first.pixel(20, 0), first.pixel(20, 1));
    QCOMPARE(first.pixel(20, 51), first.pixel(20, 50));
}

void TestImageTiling::probeFindsWrittenTiles()
{
    QTemporaryDir dir;
    ImageTiling tiling;
    tiling.panorama = cube(300);
    tiling.panoType = 2;
    tiling.tileSize = 128;
    tiling.quality = 80;
    tiling.outputProfile = -1;
    tiling.preview = 1;
    tiling.levels = {QSize(300, 300), QSize(150, 150)};
    tiling.filenamePattern = dir.filePath("p/%c/%l/%x_%y.jpg");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    QVERIFY(!tiling.probeAllImageFiles(before, false));
    tiling.tileCubic(nullptr, nullptr);
    QVERIFY(tiling.probeAllImageFiles(before, false));
    QVERIFY(tiling.probeAllImageFiles(before, true));
    // Tiles older than their source are written again.
    QVERIFY(!tiling.probeAllImageFiles(QDateTime::currentDateTime().addSecs(5), false));
    // Another quality or preview kind is a change.
    tiling.quality = 70;
    QVERIFY(!tiling.probeAllImageFiles(before, false));
    tiling.quality = 80;
    tiling.preview = 3;
    QVERIFY(!tiling.probeAllImageFiles(before, false));
    tiling.preview = 1;
    // A missing sampled tile: the last tile of the largest level of face 5.
    QVERIFY(QFile::remove(dir.filePath("p/5/1/2_2.jpg")));
    QVERIFY(!tiling.probeAllImageFiles(before, false));
    QVERIFY(tiling.probeAllImageFiles(before, true));
}

void TestImageTiling::unwritableTileFolderIsReported()
{
    QTemporaryDir dir;
    // A file where the tile folder should be: nothing can be written below it.
    QFile blocker(dir.filePath("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ImageTiling tiling;
    tiling.panoType = 4;
    tiling.tileSize = 32;
    tiling.outputProfile = -1;
    tiling.levels = {QSize(40, 40)};
    tiling.filenamePattern = dir.filePath("blocked/%l/%x_%y.jpg");
    tiling.tileFlat(face(40, 2), nullptr, nullptr, true, 0);
    QCOMPARE(tiling.failedFiles().size(), 4);
    QVERIFY(tiling.failedFiles().contains(dir.filePath("blocked/0/1_1.jpg")));
}

void TestImageTiling::levelMarks()
{
    ImageTiling tiling;
    tiling.levels = {QSize(800, 800), QSize(400, 400), QSize(200, 200), QSize(100, 100)};
    tiling.embeddedLevels = 1;
    tiling.cachedLevels = 1;
    tiling.decodedLevels = 2;
    QList<bool> embedded, cached, decoded;
    for (int i = 0; i < 4; ++i) {
        embedded << tiling.isEmbedded(i);
        cached << tiling.isCached(i);
        decoded << tiling.isDecoded(i);
    }
    QCOMPARE(embedded, QList<bool>({false, false, false, true}));
    QCOMPARE(cached, QList<bool>({false, false, true, true}));
    QCOMPARE(decoded, QList<bool>({false, true, true, true}));
    // The preview strip's face: the smallest level / 4, rounded up to 16.
    tiling.previewResolution = 4;
    QCOMPARE(tiling.getPreviewWidth(), 32);
    tiling.previewResolution = 0;
    QCOMPARE(tiling.getPreviewWidth(), 112);
}

VISTREL_TEST_MAIN(TestImageTiling)
#include "tst_imagetiling.moc"
