#include "vistreltest.h"

#include "zqimageimagetools.h"

#include <QImageWriter>

namespace {
QSharedPointer<ZqImage> numbered(int w, int h, ZqImageFormat format)
{
    auto image = QSharedPointer<ZqImage>::create(w, h, format, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->setPixel(x, y, x * 16 / 256.0f, y * 16 / 256.0f, 0.5f, (x + y) % 2 ? 1.0f : 0.5f);
    return image;
}

bool same(ZqColor a, ZqColor b)
{
    return qAbs(a.r - b.r) < 1e-4f && qAbs(a.g - b.g) < 1e-4f && qAbs(a.b - b.b) < 1e-4f && qAbs(a.a - b.a) < 1e-4f;
}
} // namespace

class TestImageLibraryTools : public QObject
{
    Q_OBJECT
private slots:
    void growBorder_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("8-bit") << int(ZqImageFormat8);
        QTest::newRow("16-bit") << int(ZqImageFormat16);
        QTest::newRow("float") << int(ZqImageFormatFloat);
    }

    void growBorder()
    {
        QFETCH(int, format);
        const auto source = numbered(3, 2, ZqImageFormat(format));
        const auto grown = imageGrowBorder(source, {}, 2, QPoint());
        QVERIFY(grown);
        QCOMPARE(grown->width(), 7);
        QCOMPARE(grown->height(), 6);
        QCOMPARE(grown->format, ZqImageFormat(format));
        const struct { int x, y, sx, sy; } cases[] = {
            {2, 2, 0, 0}, {4, 3, 2, 1}, {0, 2, 0, 0}, {6, 3, 2, 1}, {3, 0, 1, 0},
            {3, 5, 1, 1}, {0, 0, 0, 0}, {6, 0, 2, 0}, {0, 5, 0, 1}, {5, 4, 2, 1},
        };
        for (const auto& c : cases)
            QVERIFY2(same(grown->pixel(c.x, c.y), source->pixel(c.sx, c.sy)),
                     qPrintable(QString("%1,%2").arg(c.x).arg(c.y)));
    }

    void growBorderIntoTarget()
    {
        const auto source = numbered(2, 2, ZqImageFormat8);
        auto target = QSharedPointer<ZqImage>::create(10, 10, ZqImageFormat8, ZqColor(1, 0, 0, 1));
        QCOMPARE(imageGrowBorder(source, target, 1, QPoint(3, 4)), target);
        QVERIFY(same(target->pixel(3, 4), source->pixel(0, 0)));
        QVERIFY(same(target->pixel(6, 7), source->pixel(1, 1)));
        const ZqColor untouched = target->pixel(0, 0);
        QVERIFY(same(target->pixel(2, 4), untouched));
        QVERIFY(same(target->pixel(7, 7), untouched));
        QVERIFY(!same(target->pixel(6, 7), untouched));
        // A grown area beyond the target is refused instead of written past its end.
        QVERIFY(!imageGrowBorder(source, target, 1, QPoint(7, 0)));
        QVERIFY(!imageGrowBorder(source, {}, 1, QPoint(1, 0)));
        QVERIFY(!imageGrowBorder({}, {}, 1, QPoint()));
    }

    void macAndWebP()
    {
        auto image = QSharedPointer<ZqImage>::create(2, 1, ZqImageFormat8, ZqColor(1, 1, 0, 1));
        const QImage mac = convertToMac(*image);
        QCOMPARE(mac.format(), QImage::Format_Indexed8);
        QCOMPARE(mac.pixel(1, 0), qRgb(255, 255, 0));
        const QByteArray webp = getImageWebP(image, 80);
        if (QImageWriter::supportedImageFormats().contains("webp"))
            QVERIFY(webp.startsWith("RIFF"));
        else
            QVERIFY(webp.isEmpty());
        QVERIFY(getImageWebP(QSharedPointer<ZqImage>(), 80).isEmpty());
    }
};

VISTREL_TEST_MAIN(TestImageLibraryTools)
#include "tst_zqimageimagetools.moc"
