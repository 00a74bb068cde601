#include "vistreltest.h"

#include "filesizelimit.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "zqimage.h"
#include "zqimagemeta.h"
#include "zqimagereaderwriter.h"
#include "zqtiledimage.h"

#include <lcms2.h>
#include <memory>

namespace {
// A tiny format of the test's own: "ZQTF", width and height big-endian, then 8-bit RGBA rows.
class TestFormat : public ZqImageReaderWriter
{
public:
    using ZqImageReaderWriter::ZqImageReaderWriter;
    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::loadMeta;
    using ZqImageReaderWriter::save;

    static inline int rowsRead = 0;

    QString formatName() override { return "Test Format"; }

    bool readHeader(QIODevice* device, int& w, int& h)
    {
        const QByteArray header = device->read(12);
        if (header.size() < 12 || !header.startsWith("ZQTF"))
            return false;
        w = readBaInt32(header, 4);
        h = readBaInt32(header, 8);
        return true;
    }

    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override
    {
        int w = 0, h = 0;
        if (!readHeader(device, w, h) || !initImage(w, h, ZqImageFormat8))
            return false;
        createPyramidTask();
        if (progress)
            progress->setMaximum(h);
        for (int y = 0; y < h && image->isActive(); ++y) {
            const QByteArray row = device->read(qint64(w) * 4);
            if (uchar* p = image->data(0, unsigned(y), true))
                memcpy(p, row.constData(), size_t(row.size()));
            ++rowsRead;
            if (progress) {
                progress->step();
                if (progress->canceled())
                    image->inactive = true;
            }
        }
        removePyramidTask(progress);
        return image->isActive();
    }

    bool loadMeta(QIODevice* device) override
    {
        int w = 0, h = 0;
        if (!readHeader(device, w, h) || !initImage(w, h, ZqImageFormat8))
            return false;
        image->metadata->setTitle("from header");
        image->loadState = 1;
        return true;
    }

    bool save(QIODevice* device, QSharedPointer<ZqProgress>) override
    {
        device->write("ZQTF" + baInt32(image->width()) + baInt32(image->height()));
        for (int y = 0; y < image->height(); ++y)
            device->write(reinterpret_cast<const char*>(image->data(0, unsigned(y), false)),
                          qint64(image->width()) * 4);
        return true;
    }
};

QSharedPointer<ZqImage> pattern(int w, int h)
{
    auto image = QSharedPointer<ZqImage>::create(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->setPixel(x, y, x / 256.0f, y / 256.0f, 0.5f, 1);
    return image;
}

// Noise that no codec squeezes much, in a plain or a tiled image.
QSharedPointer<ZqImage> noise(int w, int h, bool tiled)
{
    QSharedPointer<ZqImage> image;
    if (tiled)
        image = QSharedPointer<ZqTiledImage>::create();
    else
        image = QSharedPointer<ZqImage>::create();
    image->init(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    QRandomGenerator random(7);
    image->lockRect(0, 0, w - 1, h - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->setPixelPreLocked(x, y, float(random.generateDouble()), float(random.generateDouble()),
                                     float(random.generateDouble()), 1.0f);
    image->unlockRect(0, 0, w - 1, h - 1);
    return image;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CancelAfter : public ZqProgress
{
public:
    explicit CancelAfter(int steps) : left(steps) {}
    void step() override
    {
        ZqProgress::step();
        if (--left <= 0)
            setCanceled(true);
    }
    int left;
};
} // namespace

class TestImageFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ZqImageFileFormat f;
        f.key = "TEST";
        f.extensions = {"zqtf"};
        f.displayName = "Test Format";
        f.signatures = {"ZQTF"};
        f.offered = false;
        f.create = [](ZqImage* image, const QString&) { return new TestFormat(image); };
        ZqImageReaderWriter::registerFormat(f);
    }

    void listsAndNames()
    {
        QCOMPARE(ZqImage::imageFileExtentions(),
                 QStringList({"btf", "exr", "hdr", "jpeg", "jpg", "jxl", "kro", "png", "psb", "psd", "tif", "tiff",
                              "webp"}));
        QCOMPARE(ZqImage::imageFileFilter(false),
                 QString("Images (*.btf *.exr *.hdr *.jpeg *.jpg *.jxl *.kro *.png *.psb *.psd *.tif *.tiff *.webp)"));
        QCOMPARE(ZqImage::imageFileFilterExtentions(true), QString("*.gif *.jpeg *.jpg *.jxl *.png *.webp"));
        QVERIFY(ZqImage::imageFileFilterWebSvg().endsWith("*.webp *.svg)"));
        QCOMPARE(ZqImage::imageFileLoslessExtentions(), QString("*.tif *.tiff *.png *.psb *.psd"));
        QCOMPARE(ZqImage::imageFileFormatName("crw"), QString("Canon RAW"));
        QCOMPARE(ZqImage::imageFileFormatName("psb"), QString("Photoshop PSD/PSB"));
        QCOMPARE(ZqImage::imageFileFormatName("hdr"), QString("Radiance HDR"));
        QCOMPARE(ZqImage::imageFileFormatName("webp"), QString("WebP"));
        QCOMPARE(ZqImage::imageFileFormatName("JPG"), QString());
        QCOMPARE(ZqImage::imageFileFormatName("bin"), QString());
    }

    void sizeLimits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("error");
        QTest::newRow("jpeg over") << QSize(70000, 100) << "jpg" << true;
        QTest::newRow("jpeg at limit") << QSize(65500, 65500) << "jpg" << false;
        QTest::newRow("upper case extension") << QSize(100, 65501) << "JPEG" << true;
        QTest::newRow("webp over") << QSize(16384, 10) << "webp" << true;
        QTest::newRow("psd over") << QSize(30001, 10) << "psd" << true;
        QTest::newRow("png within") << QSize(1000000, 5) << "png" << false;
        QTest::newRow("tiff unlimited") << QSize(10000000, 10000000) << "tif" << false;
        QTest::newRow("invalid size") << QSize(0, 100000) << "jpg" << false;
    }

    void sizeLimits()
    {
        QFETCH(QSize, size);
        QFETCH(QString, extension);
        QFETCH(bool, error);
        const QString text = ZqImage::imageSizeError(size, extension);
        QCOMPARE(!text.isEmpty(), error);
        QVERIFY(!ZqImage::maxImageSize("tif").isValid());
        QCOMPARE(ZqImage::maxImageSize("JPG"), QSize(65500, 65500));
    }

    void sizeMessages()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString error = ZqImage::imageSizeError(QSize(70000, 100), "JPG");
        QCOMPARE(error, QString("The image would be 70,000 × 100 pixels, but JPEG (.jpg) files can be at most "
                                "65,500 × 65,500 pixels. Choose a smaller size or a different file format."));
        QVERIFY(!ZqImage::imageSizeWarning(QSize(300001, 10), "PSB").isEmpty());
        QVERIFY(ZqImage::imageSizeWarning(QSize(300000, 300000), "psb").isEmpty());
        QVERIFY(ZqImage::imageSizeWarning(QSize(400000, 10), "tif").isEmpty());
    }

    void oversizedSaveRefusedBeforeAnything()
    {
        // A metadata-only image carries the size without allocating it.
        ZqImageMeta huge;
        huge.init(20000, 20000, ZqImageFormat8, ZqColor());
        const QString folder = QDir::temp().filePath("never");
        QVERIFY(!huge.save(folder + "/big.webp", nullptr));
        QVERIFY(!QFileInfo::exists(folder));
    }

    void registryAndRoundTrip()
    {
        auto image = pattern(70, 40);
        QVERIFY(!ZqImageReaderWriter::factory(image.data(), "ZQTF"));
        std::unique_ptr<ZqImageReaderWriter> rw(ZqImageReaderWriter::factory(image.data(), "zqtf"));
        QVERIFY(rw);
        QCOMPARE(rw->formatName(), QString("Test Format"));

        const QString path = QDir::temp().filePath("sub/dir/picture.ZQTF");
        QVERIFY(image->save(path, nullptr));
        QVERIFY(QFileInfo::exists(path));

        ZqImage loaded;
        auto progress = QSharedPointer<ZqProgress>::create();
        QVERIFY(loaded.load(path, progress));
        QCOMPARE(loaded.loadState, 3);
        QCOMPARE(loaded.fileFormat, QString("zqtf"));
        QCOMPARE(loaded.fileName, QFileInfo(path).absoluteFilePath());
        QCOMPARE(loaded.toQImage(), image->toQImage());
        QVERIFY(loaded.gammaTable);
        QVERIFY(!loaded.isFileModified());

        ZqImage meta;
        QVERIFY(meta.loadMeta(path));
        QCOMPARE(meta.width(), 70);
        QCOMPARE(meta.loadState, 1);
        QCOMPARE(meta.metadata->title, QString("from header"));
        QCOMPARE(ZqImage::getImageSize(path), QSize(70, 40));

        // Saving over the file replaces it.
        auto other = pattern(3, 2);
        QVERIFY(other->save(path, nullptr));
        QCOMPARE(ZqImage::getImageSize(path), QSize(3, 2));
    }

    // A save over an existing file that fails half way (the disk is full) or is
    // cancelled keeps the old bytes and leaves no temporary file behind.
    void failedSaveKeepsOldFile_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("tiled");
        QTest::addColumn<bool>("cancel");
        for (const bool cancel : {false, true}) {
            const char* how = cancel ? "cancelled" : "full disk";
            for (const char* extension : {"jpg", "png", "tif", "exr", "jxl", "psd", "hdr", "kro", "bmp"})
                QTest::addRow("%s %s", extension, how) << QString(extension) << false << cancel;
            QTest::addRow("tiled tif %s", how) << QString("tif") << true << cancel;
        }
    }

    void failedSaveKeepsOldFile()
    {
        QFETCH(QString, extension);
        QFETCH(bool, tiled);
        QFETCH(bool, cancel);
        QTemporaryDir dir;
        const QString path = dir.filePath("picture." + extension);
        const QByteArray old("the user's own retouched picture");
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write(old);
        existing.close();

        const auto image = noise(1100, 600, tiled);
        bool saved = true;
        if (cancel) {
            auto progress = QSharedPointer<ZqProgress>::create();
            progress->setCanceled(true);
            saved = image->save(path, progress);
        } else {
            const auto result =
                VistrelTest::underFileSizeLimit(64 * 1024, [&] { return image->save(path, nullptr); });
            if (!result)
                QSKIP("the file size limit cannot be set here");
            saved = *result;
        }
        QVERIFY(!saved);
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture." + extension});
    }

    // A complete save replaces the file behind a link, keeps the link and the
    // file's permissions.
    void saveOverExistingFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath("target.tif");
        const QString link = dir.filePath("link.tif");
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("old");
        existing.close();
        const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(target, permissions));
        QVERIFY(QFile::link(target, link));

        // A tiled TIFF has a directory per level: the writer reads back the links it wrote.
        const auto image = noise(700, 600, true);
        QVERIFY(image->save(link, nullptr));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), permissions);
        ZqImage loaded;
        QVERIFY(loaded.load(target, nullptr));
        QCOMPARE(loaded.pixelRgb(699, 599), image->pixelRgb(699, 599));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"link.tif", "target.tif"}));
    }

    void cancelledLoadStopsAndMarksInactive()
    {
        const QString path = QDir::temp().filePath("cancel.zqtf");
        QVERIFY(pattern(10, 50)->save(path, nullptr));
        TestFormat::rowsRead = 0;
        ZqImage image;
        QVERIFY(!image.load(path, QSharedPointer<CancelAfter>::create(5)));
        QVERIFY(!image.isActive());
        QCOMPARE(TestFormat::rowsRead, 5);
        QVERIFY(image.load(path, nullptr)); // a later load makes it active again
        QVERIFY(image.isActive());
        QVERIFY(!image.load(QDir::temp().filePath("missing.zqtf"), nullptr));
    }

    void fromDataBySignature()
    {
        auto image = pattern(5, 4);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TestFormat(image.data()).save(&buffer, nullptr);
        ZqImage decoded;
        QVERIFY(decoded.fromData(&bytes, nullptr));
        QCOMPARE(decoded.toQImage(), image->toQImage());
        QVERIFY(decoded.fileName.isEmpty());

        // Unknown first bytes go to Qt's decoders.
        QByteArray bmp;
        QBuffer bmpBuffer(&bmp);
        bmpBuffer.open(QIODevice::WriteOnly);
        QVERIFY(image->toQImage().convertToFormat(QImage::Format_RGB32).save(&bmpBuffer, "BMP"));
        ZqImage viaQt;
        QVERIFY(viaQt.fromData(&bmp, nullptr));
        QCOMPARE(viaQt.width(), 5);
        QByteArray junk("junk");
        QVERIFY(!viaQt.fromData(&junk, nullptr));
        QCOMPARE(viaQt.width(), 0);
    }

    void qtFallbackForOtherExtensions()
    {
        auto image = pattern(9, 7);
        const QString path = QDir::temp().filePath("fallback.bmp");
        QVERIFY(image->save(path, nullptr));
        QCOMPARE(ZqImage::getImageSize(path), QSize(9, 7));
        ZqImage loaded;
        QVERIFY(loaded.load(path, nullptr));
        QCOMPARE(loaded.pixelRgb(8, 6), image->pixelRgb(8, 6));
        QVERIFY(loaded.fileName.isEmpty());
        QVERIFY(!loaded.loadMeta(path));
        QCOMPARE(ZqImage::getImageSize(QDir::temp().filePath("none.bmp")), QSize(-1, -1));
    }

    void webpThroughQt()
    {
        if (!QImageWriter::supportedImageFormats().contains("webp"))
            QSKIP("Qt has no WebP plugin here");
        auto image = pattern(16, 8);
        image->saveProperties.map.insert("quality", 100);
        const QString path = QDir::temp().filePath("picture.webp");
        QVERIFY(image->save(path, nullptr));
        ZqImage loaded;
        QVERIFY(loaded.load(path, nullptr));
        QCOMPARE(loaded.fileFormat, QString("webp"));
        QVERIFY(qAbs(qRed(loaded.pixelRgb(15, 0)) - 15) <= 3);
    }

    void combineInLinearLight()
    {
        auto black = QSharedPointer<ZqImage>::create(600, 3, ZqImageFormat8, ZqColor(0, 0, 0, 0));
        auto white = QSharedPointer<ZqImage>::create(600, 3, ZqImageFormat8, ZqColor(1, 1, 1, 1));
        ZqImage out;
        QVERIFY(out.combineImagesGamma({black, white}, nullptr));
        QCOMPARE(out.pixelRgb(599, 2), qRgba(186, 186, 186, 128));

        auto p = pattern(600, 3);
        ZqImage single;
        QVERIFY(single.combineImagesGamma({p}, nullptr));
        QCOMPARE(single.toQImage(), p->toQImage());

        QVERIFY(!out.combineImagesGamma({}, nullptr));
        auto small = QSharedPointer<ZqImage>::create(2, 2, ZqImageFormat8, ZqColor());
        QVERIFY(!out.combineImagesGamma({black, small}, nullptr));
        QVERIFY(!out.combineImagesGamma({small}, nullptr));
        QCOMPARE(out.width(), 600);

        // Cancelled after the first tile: the second tile stays untouched.
        ZqImage partial(600, 3, ZqImageFormat8, ZqColor(0, 0, 0, 0));
        QVERIFY(partial.combineImagesGamma({white}, QSharedPointer<CancelAfter>::create(2)));
        QCOMPARE(partial.pixelRgb(0, 0), qRgba(255, 255, 255, 255));
        QCOMPARE(partial.pixelRgb(599, 0), 0u);
    }

    void imageResources()
    {
        QCOMPARE(baInt32(16909060), QByteArray("\x01\x02\x03\x04"));
        QCOMPARE(readBaInt32(QByteArray("\x01\x02\x03\x04"), 0), 16909060);
        QCOMPARE(baInt16(-2), QByteArray("\xFF\xFE"));
        QCOMPARE(baInt64(1).size(), 8);
        QCOMPARE(generateImgResource(1039, "abc").size(), 16);
        QCOMPARE(generateImgResource(1039, "abcd").size(), 16);

        ZqImage image(4, 4, ZqImageFormat8, ZqColor());
        ZqImageReaderWriter rw(&image);
        QByteArray blocks = rw.encodeImageResources(false);
        QCOMPARE(blocks.mid(4, 2), baInt16(1060));
        QCOMPARE(blocks.indexOf("8BIM", 4), -1);

        image.profileData = "profile bytes";
        image.setThumb(QImage(160, 120, QImage::Format_RGB32));
        blocks = rw.encodeImageResources(false);
        QCOMPARE(blocks.mid(4, 2), baInt16(1039));
        const int second = int(blocks.indexOf("8BIM", 4));
        QCOMPARE(blocks.mid(second + 4, 2), baInt16(1060));
        const int third = int(blocks.indexOf("8BIM", second + 4));
        QCOMPARE(blocks.mid(third + 4, 2), baInt16(1036));
        QCOMPARE(readBaInt32(blocks, third + 12 + 12), 480);
        QCOMPARE(readBaInt32(blocks, third + 12 + 16), 57600);
        QCOMPARE(rw.encodeImageResources(true).mid(4, 2), baInt16(1036));

        // Decoding: a named block, then a block with another signature that ends the walk.
        ZqImage target;
        ZqImageReaderWriter reader(&target);
        QByteArray named = "8BIM" + baInt16(1039) + QByteArray("\x02" "ab", 3) + QByteArray(1, 0) + baInt32(3) + "icc"
            + QByteArray(1, 0);
        QCOMPARE(named.mid(10, 4), baInt32(3));
        QByteArray section = named + generateImgResource(1036, QByteArray(40, 'x'));
        section += "XBIM" + baInt16(1039) + QByteArray(2, 0) + baInt32(2) + "zz";
        reader.decodeImageResources(section);
        QCOMPARE(target.profileData, QByteArray("icc"));
        reader.decodeImageResources(generateImgResource(1039, "abc") + "8BIM" + baInt16(1039) + QByteArray(2, 0)
                                    + baInt32(1000) + "short");
        QCOMPARE(target.profileData, QByteArray("short"));

        // The thumbnail resource round trip through the JPEG of Qt.
        ZqImage withThumb;
        QImage thumb(20, 10, QImage::Format_RGB32);
        thumb.fill(Qt::red);
        withThumb.setThumb(thumb);
        ZqImage back;
        ZqImageReaderWriter(&back).decodeImageResources(ZqImageReaderWriter(&withThumb).encodeImageResources(true));
        QCOMPARE(back.thumb().size(), QSize(20, 10));
        QVERIFY(qRed(back.thumb().pixel(5, 5)) > 240);
    }

    void initImageRules()
    {
        ZqImage empty;
        ZqImageReaderWriter rw(&empty);
        QVERIFY(rw.initImage(0, 0, ZqImageFormat8));
        QVERIFY(!empty.data(0, 0, false));
        QVERIFY(rw.initImage(10, 10, ZqImageFormat8));
        QVERIFY(!rw.initImage(10, 10, ZqImageFormat16));
        QVERIFY(rw.initImage(10, 10, ZqImageFormat8));
        QVERIFY(!rw.initImage(11, 10, ZqImageFormat8));
    }

    void versions()
    {
        const QStringList versions = ZqImageReaderWriter::libVersions();
        QVERIFY(versions.contains(QString("Little CMS: %1").arg(cmsGetEncodedCMMversion() / 1000.0)));
    }
};

VISTREL_TEST_MAIN(TestImageFiles)
#include "tst_zqimagefiles.moc"
