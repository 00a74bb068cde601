#include "vistreltest.h"

#include <QBuffer>

#include "zqcolor.h"
#include "zqimagemetadata.h"
#include "zqimageproperties.h"
#include "zqresample.h"
#include "zqtiffifd.h"

#include <cmath>

namespace {
// Little-endian TIFF structure with IFD 0 (orientation, description, Exif link)
// and an Exif directory holding DateTimeOriginal.
QByteArray makeExif()
{
    QByteArray b;
    auto u16 = [&](quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xff)); };
    b.append("II");
    u16(42);
    u32(8);
    // IFD 0 at 8: three entries -> 2 + 36 + 4 = 42 bytes, data from 50.
    u16(3);
    u16(270); u16(2); u32(12); u32(50);   // ImageDescription "  A\0B text "
    u16(274); u16(3); u32(1); u16(6); u16(0); // Orientation 6
    u16(0x8769); u16(4); u32(1); u32(62); // Exif IFD
    u32(0);
    b.append(QByteArray("  A\0B text \0", 12)); // 50..61
    // Exif IFD at 62: one entry -> 2 + 12 + 4 = 18, data at 80.
    u16(1);
    u16(36867); u16(2); u32(20); u32(80);
    u32(0);
    b.append(QByteArray("2024:05:06 07:08:09\0", 20));
    return b;
}
} // namespace

class TestImageRecords : public QObject
{
    Q_OBJECT
private slots:
    void propertiesJsonMergesMapReplaces()
    {
        ZqImageProperties p;
        p.map.insert("quality", 80);
        p.fromJson(QJsonObject{{"progressive", true}});
        QCOMPARE(p.map.value("quality").toInt(), 80);
        QCOMPARE(p.map.value("progressive").toBool(), true);
        QJsonObject json = p.toJson();
        QCOMPARE(json.value("quality").toInt(), 80);
        QVERIFY(json.value("progressive").isBool());

        p.fromMap(QMap<QString, QVariant>{{"progressive", true}});
        QVERIFY(!p.map.contains("quality"));

        ZqImageProperties empty;
        QVERIFY(empty.toJson().isEmpty());
        empty.fromJson(QJsonObject());
        QVERIFY(empty.map.isEmpty());
    }

    void metadataCleanedCopyAndDefaults()
    {
        QCOMPARE(ZqImageMetadata::cleaned(QString::fromUtf16(u"\0  a\0b  \0", 9)), QString("ab"));
        ZqImageMetadata m;
        QCOMPARE(m.altitude, -1000000.0);
        QVERIFY(!ZqImageMetadata::altitudeIsSet(m.altitude));
        QVERIFY(!ZqImageMetadata::altitudeIsSet(-10000.0));
        QVERIFY(ZqImageMetadata::altitudeIsSet(-9999.0));
        QVERIFY(!m.fullPanoSize.isValid());
        QVERIFY(m.xmp);

        m.setEquirectangular(true, QSize(8000, 4000));
        QCOMPARE(m.fullPanoSize, QSize(8000, 4000));
        QCOMPARE(m.croppedAreaSize, QSize(8000, 4000));
        QCOMPARE(m.croppedAreaTopLeft, QPoint(0, 0));

        ZqImageMetadata target;
        target.setRawDescription("raw");
        target.setCreatorTool("tool");
        target.setInformation("info");
        auto coder = target.xmp;
        m.setTitle(" title ");
        m.setRawDescription("other raw");
        m.tags = QStringList{"a", "b"};
        m.altitude = 12.5;
        target.copy(&m);
        QCOMPARE(target.title, QString("title"));
        QCOMPARE(target.tags, m.tags);
        QCOMPARE(target.altitude, 12.5);
        QVERIFY(target.equirectangular);
        QCOMPARE(target.rawDescription, QString("raw"));
        QCOMPARE(target.creatorTool, QString("tool"));
        QCOMPARE(target.information, QString("info"));
        QCOMPARE(target.xmp, coder);
    }

    void tiffDirectoryReadsExifBlock()
    {
        QByteArray exif = makeExif();
        QBuffer device(&exif);
        QVERIFY(device.open(QIODevice::ReadOnly));
        ZqTiffIFD ifd(&device);
        QVERIFY(ifd.readTIFFHeader());
        QCOMPARE(ifd.getOrientation(), 6);
        QCOMPARE(ZqImageMetadata::cleaned(ifd.getImageDescription()), QString("A"));
        auto sub = ifd.getExifIFD();
        QVERIFY(sub);
        QCOMPARE(sub->getDateTimeOriginal(), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        QVERIFY(!ifd.getGpsIFD());
        QCOMPARE(ifd.getAltitude(), -1000000.0);

        QByteArray junk("not a tiff structure");
        QBuffer bad(&junk);
        QVERIFY(bad.open(QIODevice::ReadOnly));
        QVERIFY(!ZqTiffIFD(&bad).readTIFFHeader());
        // A directory offset past the end is refused, not followed.
        QByteArray cut = exif.left(20);
        QBuffer truncated(&cut);
        QVERIFY(truncated.open(QIODevice::ReadOnly));
        QVERIFY(!ZqTiffIFD(&truncated).readTIFFHeader());
    }

    void kernels_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<float>("support");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("weight");
        QTest::newRow("box inside") << 1 << 0.5f << -0.5f << 1.0f;
        QTest::newRow("box edge") << 1 << 0.5f << 0.5f << 0.0f;
        QTest::newRow("triangle") << 2 << 1.0f << 0.25f << 0.75f;
        QTest::newRow("hermite") << 3 << 1.0f << 0.5f << 0.5f;
        QTest::newRow("gaussian") << 7 << 1.25f << 0.0f << float(std::sqrt(2.0 / M_PI));
        QTest::newRow("quadratic") << 9 << 1.5f << 1.0f << 0.125f;
        QTest::newRow("cubic b-spline") << 10 << 2.0f << 0.0f << float(4.0 / 6.0);
        QTest::newRow("unknown is cubic") << 99 << 2.0f << 1.0f << float(1.0 / 6.0);
        QTest::newRow("zero is cubic") << 0 << 2.0f << 1.0f << float(1.0 / 6.0);
        QTest::newRow("catrom") << 11 << 2.0f << 1.0f << 0.0f;
        QTest::newRow("mitchell centre") << 12 << 2.0f << 0.0f << float(16.0 / 18.0);
        QTest::newRow("mitchell one") << 12 << 2.0f << 1.0f << float(1.0 / 18.0);
        QTest::newRow("lanczos3 integer") << 14 << 3.0f << 2.0f << 0.0f;
        QTest::newRow("blackman-bessel centre") << 15 << 3.2383f << 0.0f << float(M_PI / 4.0);
        QTest::newRow("blackman-sinc centre") << 16 << 4.0f << 0.0f << 1.0f;
    }

    void kernels()
    {
        QFETCH(int, number);
        QFETCH(float, support);
        QFETCH(float, x);
        QFETCH(float, weight);
        float (*kernel)(float, float) = nullptr;
        float s = 0;
        setupFilter(number, kernel, s);
        QCOMPARE(s, support);
        QVERIFY2(std::fabs(kernel(x, s) - weight) < 1e-5f, qPrintable(QString::number(kernel(x, s))));
    }

    void colorTempTint()
    {
        ZqColor c(0, 0, 0, 0.5f);
        c.fromTempTint(0, 0);
        QCOMPARE(c.r, 1.0f);
        QCOMPARE(c.g, 1.0f);
        QCOMPARE(c.b, 1.0f);
        QCOMPARE(c.a, 0.5f);
        float t = 5, n = 5;
        c.toTempTint(t, n);
        QCOMPARE(t, 0.0f);
        QCOMPARE(n, 0.0f);

        ZqColor warm = ZqColor::tempTint(0.7f, -0.3f);
        QCOMPARE(warm.a, 0.0f);
        QVERIFY(std::fabs((warm.r + warm.g + warm.b) / 3 - 1) < 1e-6f);
        warm.toTempTint(t, n);
        QVERIFY(std::fabs(t - 0.7f) < 1e-5f);
        QVERIFY(std::fabs(n + 0.3f) < 1e-5f);
        QCOMPARE(ZqColor(0.5f, 1, 0.25f, 1).toString(), QString("(0.5,1,0.25)"));
    }
};

VISTREL_TEST_MAIN(TestImageRecords)
#include "tst_zqimagerecords.moc"
