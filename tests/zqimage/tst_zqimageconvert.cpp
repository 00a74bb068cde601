#include "vistreltest.h"

#include "zqimage.h"
#include "zqtiledimage.h"

#include <lcms2.h>

#include <cmath>

Q_DECLARE_METATYPE(ZqImageFormat)

namespace {
// Image whose pixel (x, y) has red x * 10, green y * 10, blue 7 and alpha 255 (8-bit values).
QSharedPointer<ZqImage> numbered(int w, int h, ZqImageFormat format = ZqImageFormat8)
{
    QImage q(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            q.setPixel(x, y, qRgba(x * 10, y * 10, 7, 255));
    auto image = QSharedPointer<ZqImage>::create();
    image->fromQImage(q, format);
    return image;
}

// Every pixel of an image up to 4096 pixels square has its own colour.
QImage distinct(int w, int h, int seed)
{
    QImage q(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            q.setPixel(x, y, qRgba(x & 255, y & 255, ((x >> 8) << 4) | (y >> 8), 255 - seed));
    return q;
}

template <typename T>
QSharedPointer<T> imageFrom(const QImage& q)
{
    auto image = QSharedPointer<T>::create();
    image->fromQImage(q, ZqImageFormat8);
    return image;
}

QByteArray profileBytes(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(int(size), 0);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// sRGB primaries with a linear tone curve.
QByteArray linearSrgbProfile()
{
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(linear);
    return profileBytes(profile);
}

double srgbToLinear(double v)
{
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
} // namespace

class TestImageConvert : public QObject
{
    Q_OBJECT
private slots:
    void qimageRoundTrip_data()
    {
        QTest::addColumn<ZqImageFormat>("format");
        QTest::newRow("8-bit") << ZqImageFormat8;
        QTest::newRow("16-bit") << ZqImageFormat16;
    }

    void qimageRoundTrip()
    {
        QFETCH(ZqImageFormat, format);
        QImage q(3, 2, QImage::Format_ARGB32);
        q.setPixel(0, 0, qRgba(255, 0, 1, 255));
        q.setPixel(1, 0, qRgba(12, 34, 56, 78));
        q.setPixel(2, 0, qRgba(0, 0, 0, 0));
        q.setPixel(0, 1, qRgba(200, 100, 50, 128));
        q.setPixel(1, 1, qRgba(1, 2, 3, 4));
        q.setPixel(2, 1, qRgba(250, 251, 252, 253));
        ZqImage image(q);
        image.fromQImage(q, format);
        QCOMPARE(image.format, format);
        QCOMPARE(image.toQImage(), q);
        if (format == ZqImageFormat16)
            QCOMPARE(reinterpret_cast<quint16*>(image.data(0, 0, false))[0], quint16(0xFF00));
        // Another QImage format is converted first.
        ZqImage fromRgb(q.convertToFormat(QImage::Format_RGB888));
        QCOMPARE(fromRgb.pixelRgb(1, 1), qRgba(1, 2, 3, 255));
    }

    void floatToQImage()
    {
        ZqImage image(2, 1, ZqImageFormatFloat, ZqColor(0.5f, 0, 2.0f, 0.5f));
        image.setPixel(1, 0, 1, 1, 1, 1);
        const QImage q = image.toQImage();
        QCOMPARE(q.pixel(0, 0), qRgba(186, 0, 255, 186));
        QCOMPARE(q.pixel(1, 0), qRgba(255, 255, 255, 255));
        ZqImage back;
        back.fromQImage(q, ZqImageFormatFloat);
        QCOMPARE(back.pixel(0, 0).r, float(186 / 255.0)); // no gamma decode on the way in
    }

    void colourManaged()
    {
        auto image = numbered(20, 2);
        image->setPixel(5, 1, 0.5f, 0.5f, 0.5f, 0.5f);
        // No profiles at all: the plain conversion.
        QCOMPARE(image->toQImageCms(QByteArray()), image->toQImage());

        // sRGB to a linear profile with the same primaries: values follow the sRGB curve.
        const QImage linear = image->toQImageCms(linearSrgbProfile());
        QCOMPARE(linear.size(), QSize(20, 2));
        for (int x : {0, 5, 13, 19}) {
            const int expected = int(std::lround(srgbToLinear(x * 10 / 255.0) * 255.0));
            QVERIFY2(std::abs(qRed(linear.pixel(x, 0)) - expected) <= 2,
                     qPrintable(QString("%1: %2 vs %3").arg(x).arg(qRed(linear.pixel(x, 0))).arg(expected)));
            QCOMPARE(qAlpha(linear.pixel(x, 0)), 255);
        }
        QCOMPARE(qAlpha(linear.pixel(5, 1)), 128);

        // And back: the image in the linear profile shown in sRGB gives the original.
        auto inLinear = QSharedPointer<ZqImage>::create(linear);
        inLinear->profileData = linearSrgbProfile();
        const QImage srgb = inLinear->toQImageCms(QByteArray());
        for (int x : {13, 19})
            QVERIFY(std::abs(qRed(srgb.pixel(x, 0)) - x * 10) <= 3);

        // 16-bit and float sources take the same road.
        auto deep = numbered(20, 1, ZqImageFormat16);
        QVERIFY(std::abs(qRed(deep->toQImageCms(linearSrgbProfile()).pixel(13, 0))
                         - qRed(linear.pixel(13, 0))) <= 1);

        // A broken profile falls back to the plain conversion.
        image->profileData = "not a profile";
        QCOMPARE(image->toQImageCms(QByteArray()), image->toQImage());
    }

    void copyNewFromTurnAndMirror_data()
    {
        QTest::addColumn<bool>("turn");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<QPoint>("sourceOfTopLeft");
        QTest::newRow("plain") << false << false << QPoint(1, 1);
        QTest::newRow("mirror") << false << true << QPoint(3, 1);
        QTest::newRow("turn 180") << true << false << QPoint(3, 2);
        QTest::newRow("flip rows") << true << true << QPoint(1, 2);
    }

    void copyNewFromTurnAndMirror()
    {
        QFETCH(bool, turn);
        QFETCH(bool, mirror);
        QFETCH(QPoint, sourceOfTopLeft);
        auto source = numbered(6, 5);
        source->profileData = "icc";
        ZqImage block;
        block.copyNewFrom(source, 1, 1, 3, 2, turn, mirror);
        QCOMPARE(block.width(), 3);
        QCOMPARE(block.height(), 2);
        QCOMPARE(block.loadState, 3);
        QCOMPARE(block.profileData, QByteArray("icc"));
        QCOMPARE(block.pixelRgb(0, 0), source->pixelRgb(sourceOfTopLeft.x(), sourceOfTopLeft.y()));
        // The opposite corner maps to the opposite source corner.
        QCOMPARE(block.pixelRgb(2, 1), source->pixelRgb(4 - sourceOfTopLeft.x(), 3 - sourceOfTopLeft.y()));
    }

    void copyFromAndInsert()
    {
        auto source = numbered(20, 4);
        ZqImage target(10, 10, ZqImageFormat8, ZqColor(0, 0, 0, 0));
        target.copyFrom(source, 2, 1, 3, 2, 5, 6);
        QCOMPARE(target.pixelRgb(5, 6), source->pixelRgb(2, 1));
        QCOMPARE(target.pixelRgb(7, 7), source->pixelRgb(4, 2));
        QCOMPARE(target.pixelRgb(8, 7), 0u);

        // Source sticking out on the left, mirrored: only the columns inside are written.
        auto wide = numbered(20, 2);
        ZqImage narrow(8, 3, ZqImageFormat8, ZqColor(0, 0, 0, 0));
        narrow.insertImage(-10, 1, wide, false, true);
        QCOMPARE(narrow.pixelRgb(0, 1), wide->pixelRgb(17, 0));
        QCOMPARE(narrow.pixelRgb(7, 1), wide->pixelRgb(10, 0));
        QCOMPARE(narrow.pixelRgb(0, 0), 0u);
        narrow.insertImage(-10, 1, wide, false, false);
        QCOMPARE(narrow.pixelRgb(0, 2), wide->pixelRgb(10, 1));

        // Entirely outside on either side: nothing is read or written.
        ZqImage untouched(8, 3, ZqImageFormat8, ZqColor(0, 0, 0, 0));
        untouched.insertImage(-30, 0, wide, false, false);
        untouched.insertImage(9, 0, wide, true, false);
        untouched.insertImage(0, -5, wide, false, false);
        QCOMPARE(untouched.toQImage(), ZqImage(8, 3, ZqImageFormat8, ZqColor(0, 0, 0, 0)).toQImage());
    }

    // Block copies take the rows of both images under their locks across the
    // 512-row band; tiled images must end up as plain ones do, with no tile in use.
    void blockCopiesOnTiledImages_data()
    {
        QTest::addColumn<bool>("turn");
        QTest::addColumn<bool>("mirror");
        QTest::newRow("plain") << false << false;
        QTest::newRow("mirror") << false << true;
        QTest::newRow("turn 180") << true << false;
        QTest::newRow("flip rows") << true << true;
    }

    void blockCopiesOnTiledImages()
    {
        QFETCH(bool, turn);
        QFETCH(bool, mirror);
        const QImage picture = distinct(700, 600, 0);
        auto tiled = imageFrom<ZqTiledImage>(picture);
        auto plain = imageFrom<ZqImage>(picture);

        auto tiledBlock = QSharedPointer<ZqTiledImage>::create();
        auto plainBlock = QSharedPointer<ZqImage>::create();
        tiledBlock->copyNewFrom(tiled, 20, 30, 650, 560, turn, mirror);
        plainBlock->copyNewFrom(plain, 20, 30, 650, 560, turn, mirror);
        QCOMPARE(tiledBlock->toQImage(), plainBlock->toQImage());

        const QImage background = distinct(700, 600, 1);
        auto tiledTarget = imageFrom<ZqTiledImage>(background);
        auto plainTarget = imageFrom<ZqImage>(background);
        tiledTarget->insertImage(-40, 25, tiledBlock, turn, mirror);
        plainTarget->insertImage(-40, 25, plainBlock, turn, mirror);
        QCOMPARE(tiledTarget->toQImage(), plainTarget->toQImage());
        tiledTarget->copyFrom(tiled, 100, 0, 300, 600, 350, 0);
        plainTarget->copyFrom(plain, 100, 0, 300, 600, 350, 0);
        QCOMPARE(tiledTarget->toQImage(), plainTarget->toQImage());
        QCOMPARE(plainTarget->pixelRgb(350, 599), picture.pixel(100, 599));

        for (ZqTiledImage* image : {tiled.data(), tiledBlock.data(), tiledTarget.data()})
            for (int i = 0; i < image->totalTiles; ++i)
                QCOMPARE(image->getTile(i)->useCount.load(), 0);
    }

    // The whole-image conversions read a tiled image through its tiles: the same
    // picture held either way gives the same result.
    void tiledMatchesPlain_data()
    {
        QTest::addColumn<ZqImageFormat>("format");
        QTest::newRow("8-bit") << ZqImageFormat8;
        QTest::newRow("16-bit") << ZqImageFormat16;
        QTest::newRow("float") << ZqImageFormatFloat;
    }

    void tiledMatchesPlain()
    {
        QFETCH(ZqImageFormat, format);
        // Three by two tiles, the last ones partly filled.
        QImage picture = distinct(1100, 530, 3);
        for (int y = 0; y < picture.height(); y += 7)
            picture.setPixel(y % picture.width(), y, qRgba(200, 100, 50, 128));
        auto plain = QSharedPointer<ZqImage>::create();
        plain->fromQImage(picture, format);
        auto tiled = QSharedPointer<ZqTiledImage>::create();
        tiled->fromQImage(picture, format);

        const QImage turned = plain->rot180().toQImage();
        QCOMPARE(turned.pixel(0, 0), plain->toQImage().pixel(1099, 529));
        QCOMPARE(tiled->rot180().toQImage(), turned);

        QCOMPARE(tiled->toQImageCms(linearSrgbProfile()), plain->toQImageCms(linearSrgbProfile()));
        plain->profileData = linearSrgbProfile();
        tiled->profileData = linearSrgbProfile();
        const QImage shown = plain->toQImageCms(QByteArray());
        QVERIFY(shown != plain->toQImage());
        QCOMPARE(tiled->toQImageCms(QByteArray()), shown);
    }

    void rotations()
    {
        auto image = numbered(3, 2);
        image->profileData = "icc";
        auto r1 = image->rotate(1, nullptr);
        QCOMPARE(QSize(r1->width(), r1->height()), QSize(2, 3));
        QCOMPARE(r1->pixelRgb(1, 0), image->pixelRgb(0, 0));
        QCOMPARE(r1->pixelRgb(0, 2), image->pixelRgb(2, 1));
        QCOMPARE(r1->profileData, QByteArray("icc"));
        auto r3 = image->rotate(3, nullptr);
        QCOMPARE(r3->pixelRgb(0, 2), image->pixelRgb(0, 0));
        auto r2 = image->rotate(2, nullptr);
        QCOMPARE(r2->toQImage(), image->rot180().toQImage());
        QCOMPARE(r2->pixelRgb(0, 0), image->pixelRgb(2, 1));
        QCOMPARE(image->rotate(0, nullptr)->toQImage(), image->toQImage());
        auto r4 = image->rotate(4, nullptr);
        QCOMPARE(QSize(r4->width(), r4->height()), QSize(3, 2));
        QCOMPARE(r4->pixelRgb(0, 0), 0u);
    }

    void subImage()
    {
        auto image = numbered(20, 20);
        image->profileData = "icc";
        image->metadata->setTitle("not copied");
        auto sub = image->getSubImage(-2, -3, 6, 6, ZqColor(1, 0, 0, 1));
        QCOMPARE(QSize(sub->width(), sub->height()), QSize(6, 6));
        QCOMPARE(sub->pixelRgb(0, 0), qRgba(255, 0, 0, 255));
        QCOMPARE(sub->pixelRgb(1, 5), qRgba(255, 0, 0, 255));
        QCOMPARE(sub->pixelRgb(2, 3), image->pixelRgb(0, 0));
        QCOMPARE(sub->pixelRgb(5, 5), image->pixelRgb(3, 2));
        QCOMPARE(sub->profileData, QByteArray("icc"));
        QVERIFY(sub->metadata->title.isEmpty());

        auto edge = image->getSubImage(QRect(17, 18, 5, 5));
        QCOMPARE(edge->pixelRgb(2, 1), image->pixelRgb(19, 19));
        QCOMPARE(edge->pixelRgb(3, 1), 0u);
        QCOMPARE(edge->pixelRgb(0, 2), 0u);
        auto outside = image->getSubImage(40, 40, 2, 2, ZqColor(0, 1, 0, 1));
        QCOMPARE(outside->pixelRgb(1, 1), qRgba(0, 255, 0, 255));
    }

    void rowConverters_data()
    {
        QTest::addColumn<ZqImageFormat>("format");
        QTest::newRow("8-bit") << ZqImageFormat8;
        QTest::newRow("16-bit") << ZqImageFormat16;
        QTest::newRow("float") << ZqImageFormatFloat;
    }

    void rowConverters()
    {
        QFETCH(ZqImageFormat, format);
        ZqImage image(1, 1, format, ZqColor());
        const double max = format == ZqImageFormat8 ? 255 : format == ZqImageFormat16 ? 65535 : 1.0;
        const int size = int(format);
        QByteArray buffer(2 * 4 * size, 0);
        auto set = [&](int i, double v) {
            if (size == 1) reinterpret_cast<uchar*>(buffer.data())[i] = uchar(v);
            else if (size == 2) reinterpret_cast<quint16*>(buffer.data())[i] = quint16(v);
            else reinterpret_cast<float*>(buffer.data())[i] = float(v);
        };
        auto get = [&](int i) -> double {
            if (size == 1) return reinterpret_cast<uchar*>(buffer.data())[i];
            if (size == 2) return reinterpret_cast<quint16*>(buffer.data())[i];
            return reinterpret_cast<float*>(buffer.data())[i];
        };
        const double half = size == 4 ? 0.5 : std::floor(max / 2);
        // Two packed RGB pixels become RGBA with opaque alpha, and back.
        for (int i = 0; i < 6; ++i)
            set(i, size == 4 ? i / 10.0 : i + 1);
        image.RGBtoRGBA(buffer.data(), 2);
        QCOMPARE(get(3), max);
        QCOMPARE(get(4), size == 4 ? double(0.3f) : 4.0);
        image.RGBAtoRGB(buffer.data(), 2);
        QCOMPARE(get(5), size == 4 ? double(0.5f) : 6.0);

        // Premultiply and undo: half alpha halves the colour, alpha 0 clears it.
        set(0, max); set(1, max); set(2, 0); set(3, half);
        set(4, max); set(5, max); set(6, max); set(7, 0);
        image.RGBAtoRGBAmul(buffer.data(), 2);
        QCOMPARE(get(0), size == 4 ? 0.5 : std::floor(max * half / max));
        QCOMPARE(get(3), half);
        image.RGBAmulToRGBA(buffer.data(), 2);
        QVERIFY(std::fabs(get(0) - max) <= 1);
        QCOMPARE(get(4), 0.0);
        image.RGBAinv(buffer.data(), 2);
        QCOMPARE(get(7), max);

        set(0, 1);
        image.RGBASwapByte(buffer.data(), 2);
        image.RGBASwapByte(buffer.data(), 2);
        QCOMPARE(get(0), 1.0);
        if (size == 2) {
            image.RGBASwapByte(buffer.data(), 1);
            QCOMPARE(get(0), 256.0);
        }
    }
};

VISTREL_TEST_MAIN(TestImageConvert)
#include "tst_zqimageconvert.moc"
