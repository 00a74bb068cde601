#include "vistreltest.h"

#include "zqimagetools.h"

#include <QTemporaryDir>

namespace {
// A screen of ratio 2, set up before the application exists.
const bool highResolutionScreen = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    return true;
}();

QImage onePixel(QRgb word, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(1, 1, format);
    image.setPixel(0, 0, word);
    return image;
}

// An image whose every pixel is distinct, so that moved pixels can be traced.
QImage numbered(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(x * 10, y * 10, 7, 255));
    return image;
}
} // namespace

class TestImageTools : public QObject
{
    Q_OBJECT
private slots:
    void tones_data()
    {
        QTest::addColumn<uint>("in");
        QTest::addColumn<uint>("grey");
        QTest::addColumn<uint>("sepia");
        QTest::newRow("white") << 0xFFFFFFFFu << 0xFFFEFEFEu << 0xFFFEB13Fu;
        QTest::newRow("red, half alpha") << 0x80FF0000u << 0x804F4F4Fu << 0xFF4F3713u;
        QTest::newRow("transparent black") << 0x00000000u << 0x00000000u << 0xFF000000u;
    }

    void tones()
    {
        QFETCH(uint, in);
        QFETCH(uint, grey);
        QFETCH(uint, sepia);
        QImage a = onePixel(in);
        convertToGrayscale(&a);
        QCOMPARE(a.pixel(0, 0), grey);
        QImage b = onePixel(in);
        convertToSepia(&b);
        QCOMPARE(b.pixel(0, 0), sepia);
    }

    void tonesOnOtherFormatsStayInsideTheImage()
    {
        QImage image(3, 3, QImage::Format_Grayscale8);
        image.fill(200);
        convertToGrayscale(&image);
        QCOMPARE(image.width(), 3);
        QCOMPARE(qRed(image.pixel(2, 2)), (255 * 200) >> 8);
    }

    void macPalette()
    {
        QCOMPARE(MacPalette[0], (std::array<int, 3>{255, 255, 255}));
        QCOMPARE(MacPalette[5], (std::array<int, 3>{255, 255, 0}));
        QCOMPARE(MacPalette[214], (std::array<int, 3>{0, 0, 51}));
        QCOMPARE(MacPalette[215], (std::array<int, 3>{238, 0, 0}));
        QCOMPARE(MacPalette[254], (std::array<int, 3>{17, 17, 17}));
        QCOMPARE(MacPalette[255], (std::array<int, 3>{0, 0, 0}));
        QImage image(2, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(250, 250, 2));
        image.setPixel(1, 0, qRgb(0, 0, 50));
        const QImage mac = convertToMac(image);
        QCOMPARE(mac.format(), QImage::Format_Indexed8);
        QCOMPARE(mac.colorCount(), 256);
        QCOMPARE(mac.pixel(0, 0), qRgb(255, 255, 0));
        QCOMPARE(mac.pixel(1, 0), qRgb(0, 0, 51));
        QVERIFY(convertToMac(QImage()).isNull());
    }

    void quarterTurns()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0x80AAAAAA); // A, with alpha that the turns drop
        image.setPixel(1, 0, 0xFFBBBBBB); // B
        const QImage r90 = imageRot90(image);
        QCOMPARE(r90.size(), QSize(1, 2));
        QCOMPARE(r90.format(), QImage::Format_ARGB32);
        QCOMPARE(r90.pixel(0, 0), 0xFFBBBBBBu);
        QCOMPARE(r90.pixel(0, 1), 0xFFAAAAAAu);
        const QImage r270 = imageRot270(image);
        QCOMPARE(r270.pixel(0, 0), 0xFFAAAAAAu);
        QCOMPARE(r270.pixel(0, 1), 0xFFBBBBBBu);

        const QImage big = numbered(5, 3);
        const QImage r180 = imageRot180(big);
        QCOMPARE(r180.pixel(0, 0), big.pixel(4, 2));
        QCOMPARE(r180.pixel(4, 0), big.pixel(0, 2));
        QCOMPARE(imageRot90(imageRot270(big)), big);
        QCOMPARE(imageRot90(imageRot90(big)), r180);
        QCOMPARE(imageRot90(big).pixel(2, 4), big.pixel(0, 2));
    }

    void insertAndFillAreClipped()
    {
        QImage target(4, 4, QImage::Format_ARGB32);
        target.fill(0);
        insertImage(target, 1, 2, numbered(2, 2));
        QCOMPARE(target.pixel(1, 2), numbered(2, 2).pixel(0, 0));
        QCOMPARE(target.pixel(2, 3), numbered(2, 2).pixel(1, 1));
        QCOMPARE(target.pixel(0, 2), 0u);
        // Reaching past the edges writes only what lies inside.
        insertImage(target, 3, -1, numbered(3, 3));
        QCOMPARE(target.pixel(3, 0), numbered(3, 3).pixel(0, 1));
        insertImage(target, 100, 100, numbered(3, 3));
        fillRectangle(target, -2, 3, 10, 5, 0xFF123456u);
        for (int x = 0; x < 4; ++x)
            QCOMPARE(target.pixel(x, 3), 0xFF123456u);
        QCOMPARE(target.pixel(0, 2), 0u);
        fillRectangle(target, 0, 0, 0, 3, 0xFFFFFFFFu);
        QCOMPARE(target.pixel(0, 0), 0u);
    }

    void growBorderRepeatsEdges()
    {
        QImage image = numbered(3, 2);
        image.setPixel(2, 1, qRgba(1, 2, 3, 40)); // a translucent corner keeps its alpha in the border
        const QImage grown = imageGrowBorder(image, 2);
        QCOMPARE(grown.size(), QSize(7, 6));
        QCOMPARE(grown.pixel(2, 2), image.pixel(0, 0));
        QCOMPARE(qAlpha(grown.pixel(4, 3)), 255); // the inserted centre is opaque
        QCOMPARE(grown.pixel(0, 2), image.pixel(0, 0));
        QCOMPARE(grown.pixel(6, 2), image.pixel(2, 0));
        QCOMPARE(grown.pixel(3, 0), image.pixel(1, 0));
        QCOMPARE(grown.pixel(3, 5), image.pixel(1, 1));
        QCOMPARE(grown.pixel(0, 0), image.pixel(0, 0));
        QCOMPARE(grown.pixel(6, 5), image.pixel(2, 1));
        QCOMPARE(grown.pixel(5, 4), image.pixel(2, 1));
        QCOMPARE(imageGrowBorder(image, 0).size(), image.size());
    }

    void holodeck()
    {
        const QImage face = getHolodeck(1);
        QCOMPARE(face.size(), QSize(1024, 1024));
        const QColor background = face.pixelColor(40, 40);
        QVERIFY(background.green() > background.red() && background.green() > background.blue());
        QVERIFY(background.lightness() < 60);
        for (int p : {0, 512, 1023}) {
            QVERIFY2(face.pixel(p, 40) != background.rgb(), qPrintable(QString::number(p)));
            QVERIFY(face.pixel(40, p) != background.rgb());
        }
        QCOMPARE(face.pixel(511, 40), background.rgb());
        QVERIFY(getHolodeck(6).isNull());
        QVERIFY(getHolodeck(-1).isNull());
    }

    void keyMasks_data()
    {
        QTest::addColumn<bool>("high");
        QTest::addColumn<uint>("in");
        QTest::addColumn<uint>("out");
        QTest::newRow("high near white") << true << 0xFFFFFAF0u << 0x00FF5500u;
        QTest::newRow("high white copied") << true << 0xFFFFFFFFu << 0xFFFFFFFFu;
        QTest::newRow("high not near white") << true << 0xFFEFFFFFu << 0xFF000000u;
        QTest::newRow("low near black") << false << 0xFF0F0100u << 0x00FF0800u;
        QTest::newRow("low black copied") << false << 0xFF000000u << 0xFF000000u;
        QTest::newRow("low not near black") << false << 0xFF100000u << 0x00FFFFFFu;
    }

    void keyMasks()
    {
        QFETCH(bool, high);
        QFETCH(uint, in);
        QFETCH(uint, out);
        const QImage mask = high ? highKeyMask(onePixel(in)) : lowKeyMask(onePixel(in));
        QCOMPARE(mask.format(), QImage::Format_RGB32);
        QCOMPARE(reinterpret_cast<const QRgb*>(mask.constBits())[0], QRgb(out));
    }

    void fadeAndLighten()
    {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0xFF102030);
        image.setPixel(1, 0, 0x01102030);
        fadeImage(&image, 0.5f);
        QCOMPARE(image.pixel(0, 0), 0x7F102030u);
        QCOMPARE(image.pixel(1, 0), 0x00102030u);

        QImage light = onePixel(qRgb(100, 50, 0), QImage::Format_RGB32);
        lighterImage(&light, 150);
        QCOMPARE(light.pixelColor(0, 0), QColor(100, 50, 0).lighter(150));
    }

    void encoders()
    {
        const QImage image = numbered(6, 4);
        const QByteArray base64 = imageToBase64(image);
        QVERIFY(!base64.isEmpty());
        QCOMPARE(imageFromBase64(base64), image);
        QVERIFY(imageFromBase64("bm90IGFuIGltYWdl").isNull());
        const QByteArray png = getImageQtPNG(image);
        QVERIFY(png.startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(png), image);
        QVERIFY(getImageQtPNG(QImage()).isEmpty());
        QVERIFY(getImageWebP(QImage(), 80).isEmpty());
    }

    void hiDpiPixmap()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("icon.png");
        QVERIFY(numbered(10, 10).save(file));
        QWidget widget;
        QCOMPARE(widget.devicePixelRatioF(), 2.0);
        const QPixmap pixmap = zqHiDPIPixmap(&widget, file, QSize(16, 16), true);
        QCOMPARE(pixmap.size(), QSize(32, 32));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QVERIFY(zqHiDPIPixmap(&widget, dir.filePath("missing.png"), QSize(16, 16), true).isNull());
        // Without a widget the application's ratio counts.
        const QPixmap kept = zqHiDPIPixmap(nullptr, numbered(10, 5), QSize(8, 8), true);
        QCOMPARE(kept.size(), QSize(16, 8));
        const QPixmap stretched = zqHiDPIPixmap(nullptr, numbered(10, 5), QSize(7, 7), false);
        QCOMPARE(stretched.size(), QSize(14, 14));
    }
};

VISTREL_TEST_MAIN(TestImageTools)
#include "tst_zqimagetools.moc"
