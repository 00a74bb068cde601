#include "vistreltest.h"

#include <QWidget>

#include "zqimage.h"
#include "zqsettings.h"
#include "zqtiffifd.h"

#include <lcms2.h>

#include <cmath>

namespace {
// Little-endian TIFF structures for EXIF blocks: IFD 0, then an Exif and a GPS directory.
struct Entry
{
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray value;
};

QByteArray le16(quint16 v) { return QByteArray(1, char(v & 0xff)) + char(v >> 8); }
QByteArray le32(quint32 v) { return le16(quint16(v & 0xffff)) + le16(quint16(v >> 16)); }
Entry ascii(quint16 tag, const QByteArray& text) { return {tag, 2, quint32(text.size() + 1), text + '\0'}; }
Entry shortValue(quint16 tag, quint16 v) { return {tag, 3, 1, le16(v)}; }
Entry longValue(quint16 tag, quint32 v) { return {tag, 4, 1, le32(v)}; }
Entry rationals(quint16 tag, QList<QPair<quint32, quint32>> values)
{
    QByteArray bytes;
    for (const auto& v : values)
        bytes += le32(v.first) + le32(v.second);
    return {tag, 5, quint32(values.size()), bytes};
}

int blockSize(const QList<Entry>& entries)
{
    int size = 2 + 12 * int(entries.size()) + 4;
    for (const Entry& e : entries)
        if (e.value.size() > 4)
            size += int(e.value.size() + (e.value.size() & 1));
    return size;
}

QByteArray block(QList<Entry> entries, quint32 at)
{
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    QByteArray table = le16(quint16(entries.size()));
    QByteArray extra;
    quint32 dataAt = at + 2 + 12 * quint32(entries.size()) + 4;
    for (const Entry& e : entries) {
        table += le16(e.tag) + le16(e.type) + le32(e.count);
        if (e.value.size() <= 4) {
            table += e.value + QByteArray(4 - int(e.value.size()), 0);
        } else {
            table += le32(dataAt + quint32(extra.size()));
            extra += e.value;
            if (e.value.size() & 1)
                extra += char(0);
        }
    }
    return table + le32(0) + extra;
}

QByteArray exifBlock(QList<Entry> ifd0, const QList<Entry>& exif, const QList<Entry>& gps)
{
    const quint32 exifAt = 8 + quint32(blockSize(ifd0) + 24);
    const quint32 gpsAt = exifAt + quint32(blockSize(exif));
    if (!exif.isEmpty())
        ifd0.append(longValue(0x8769, exifAt));
    if (!gps.isEmpty())
        ifd0.append(longValue(0x8825, gpsAt));
    QByteArray bytes = "II" + le16(42) + le32(8) + block(ifd0, 8);
    bytes.resize(int(exifAt), 0);
    if (!exif.isEmpty())
        bytes += block(exif, exifAt);
    bytes.resize(int(gpsAt), 0);
    if (!gps.isEmpty())
        bytes += block(gps, gpsAt);
    return bytes;
}

QByteArray sampleExif(const QByteArray& description = "  A view  ")
{
    return exifBlock({ascii(269, "Doc title"), ascii(270, description), ascii(271, "Maker"), ascii(272, ""),
                      ascii(306, "2020:01:02 03:04:05"), ascii(315, "Ann Artist"), ascii(33432, "(c) Ann")},
                     {ascii(36868, "2019:05:06 07:08:09")},
                     {ascii(1, "S"), rationals(2, {{33, 1}, {30, 1}, {0, 1}}), ascii(3, "E"),
                      rationals(4, {{151, 1}, {12, 1}, {36, 1}}), {5, 1, 1, QByteArray(1, 0)},
                      rationals(6, {{125, 10}}), rationals(17, {{90, 1}}),
                      rationals(7, {{10, 1}, {20, 1}, {30, 1}}), ascii(29, "2021:02:03")});
}
} // namespace

class TestImageMetadata : public QObject
{
    Q_OBJECT
private slots:
    void decodeExif()
    {
        ZqImage image;
        image.metadata->setCreatorTool("kept when Make is empty");
        image.decodeExif(sampleExif());
        ZqImageMetadata& m = *image.metadata;
        QVERIFY(m.exifIfd0 && m.exifSubIfd && m.gpsIfd);
        QCOMPARE(m.title, QString("Doc title"));
        QCOMPARE(m.description, QString("A view"));
        QCOMPARE(m.rawDescription, QString("A view"));
        QCOMPARE(m.author, QString("Ann Artist"));
        QCOMPARE(m.copyright, QString("(c) Ann"));
        QCOMPARE(m.dateTime, QString("2020:01:02 03:04:05")); // kept as text
        QCOMPARE(m.creatorTool, QString("Maker"));             // Make with an empty Model
        QCOMPARE(m.captureDateTime, QDateTime(QDate(2019, 5, 6), QTime(7, 8, 9))); // CreateDate
        QVERIFY(std::fabs(m.latitude + 33.5) < 1e-9);
        QVERIFY(std::fabs(m.longitude - (151 + 12 / 60.0 + 36 / 3600.0)) < 1e-9);
        QCOMPARE(m.altitude, 12.5);
        QCOMPARE(m.heading, 90.0);
        QCOMPARE(m.gpsDateTime, QDateTime(QDate(2021, 2, 3), QTime(10, 20, 30), QTimeZone::utc()));
        QCOMPARE(m.rawExif, sampleExif());
    }

    void exifSettings()
    {
        settings.setValue("zqimage/exif/readtitle", false);
        settings.setValue("zqimage/exif/readgps", false);
        ZqImage image;
        image.decodeExif(sampleExif());
        settings.remove("zqimage/exif/readtitle");
        settings.remove("zqimage/exif/readgps");
        QVERIFY(image.metadata->title.isEmpty());
        QCOMPARE(image.metadata->rawDescription, QString("A view"));
        QCOMPARE(image.metadata->latitude, 0.0);
        QVERIFY(!image.metadata->gpsDateTime.isValid());

        // Blanks only: not empty before trimming, so the description becomes empty.
        ZqImage blank;
        blank.metadata->setDescription("old");
        blank.decodeExif(sampleExif("   "));
        QVERIFY(blank.metadata->description.isEmpty());

        // Not a TIFF structure: only the raw bytes are taken.
        ZqImage junk;
        junk.metadata->setTitle("kept");
        junk.decodeExif("junk");
        QCOMPARE(junk.metadata->title, QString("kept"));
        QVERIFY(!junk.metadata->exifIfd0);
        QCOMPARE(junk.orientation(), 0);
    }

    void adobeRgbFromExifTags_data()
    {
        QTest::addColumn<quint16>("colorSpace");
        QTest::addColumn<quint32>("whiteDenominator");
        QTest::addColumn<bool>("assigned");
        QTest::newRow("uncalibrated, reduced rationals") << quint16(0xFFFF) << 2000u << true;
        QTest::newRow("says sRGB") << quint16(1) << 1000u << false;
    }

    void adobeRgbFromExifTags()
    {
        QFETCH(quint16, colorSpace);
        QFETCH(quint32, whiteDenominator);
        QFETCH(bool, assigned);
        const quint32 f = whiteDenominator / 1000;
        const QByteArray exif = exifBlock(
            {rationals(318, {{313 * f, whiteDenominator}, {329 * f, whiteDenominator}}),
             rationals(319, {{64, 100}, {33, 100}, {21, 100}, {71, 100}, {15, 100}, {6, 100}}),
             rationals(529, {{299, 1000}, {587, 1000}, {114, 1000}})},
            {shortValue(40961, colorSpace)}, {});
        ZqImage image;
        image.decodeExif(exif);
        image.testForAdobeRGB();
        QCOMPARE(!image.profileData.isEmpty(), assigned);
        if (assigned)
            QCOMPARE(image.iccProfileDescription(), QString("Adobe RGB (1998)"));
    }

    void profiles()
    {
        QVERIFY(ZqImage::getIccProfile(OutputProfile(3)).isEmpty());
        QVERIFY(ZqImage::getIccProfile(QString()).isEmpty());
        QCOMPARE(ZqImage::iccProfileDescription(ZqImage::getIccProfile(ProfileDisplayP3)), QString("Display P3"));
        QVERIFY(!ZqImage::iccProfileDescription(ZqImage::getIccProfile(ProfileSRGB)).isEmpty());
        QVERIFY(ZqImage::iccProfileDescription(QByteArray("broken")).isEmpty());

        QVERIFY(ZqImage::validScreenProfile(QByteArray(100, 'x')).isEmpty());
        QByteArray fake(200, 0);
        QVERIFY(ZqImage::validScreenProfile(fake).isEmpty());
        const QByteArray srgb = ZqImage::getIccProfile(ProfileSRGB);
        QCOMPARE(ZqImage::validScreenProfile(srgb), srgb);
        QWidget window;
        ZqImage::getScreenIccProfile(&window); // offscreen: no profile, and no failure
    }

    void convertToProfile()
    {
        // No profile and an empty target: nothing to do.
        ZqImage plain(2, 1, ZqImageFormat8, ZqColor(0.5f, 0.5f, 0.5f, 0.5f));
        const QImage before = plain.toQImage();
        QVERIFY(!plain.convertToIccProfile(QByteArray()));
        QCOMPARE(plain.toQImage(), before);

        // sRGB to Adobe RGB: saturated green loses saturation, alpha stays.
        ZqImage green(2, 1, ZqImageFormat16, ZqColor(0, 1, 0, 0.5f));
        const QByteArray adobe = ZqImage::getIccProfile(ProfileAdobeRGB);
        QVERIFY(green.convertToIccProfile(adobe));
        QCOMPARE(green.profileData, adobe);
        QVERIFY(green.pixel(1, 0).r > 0.2f);
        QCOMPARE(green.pixel(1, 0).a, 0.5f);
        // Back to sRGB with an empty target: the colour returns and the built-in sRGB is stored.
        QVERIFY(green.convertToIccProfile(QByteArray()));
        QVERIFY(green.pixel(0, 0).r < 0.03f); // within the rounding of two 16-bit transforms
        QVERIFY(green.pixel(0, 0).g > 0.98f);
        QVERIFY(!green.profileData.isEmpty());

        ZqImage broken(1, 1, ZqImageFormat8, ZqColor());
        broken.profileData = "broken";
        QVERIFY(!broken.convertToIccProfile(adobe));
        QCOMPARE(broken.profileData, QByteArray("broken"));
    }

    void copyMetaDataAndXmp()
    {
        ZqImage target;
        target.metadata->setTitle("mine");
        target.copyMetaData(static_cast<const ZqImage*>(nullptr));
        target.copyMetaData(QSharedPointer<ZqImage>());
        QCOMPARE(target.metadata->title, QString("mine"));

        auto source = QSharedPointer<ZqImage>::create();
        source->metadata->setTitle("theirs");
        source->fileTime = QDateTime(QDate(2022, 1, 1), QTime(0, 0));
        target.copyMetaData(source);
        QCOMPARE(target.metadata->title, QString("theirs"));
        QCOMPARE(target.fileTime, source->fileTime);

        target.decodeXmp("<x:xmpmeta/>");
        QCOMPARE(target.metadata->rawXmp, QByteArray("<x:xmpmeta/>"));
    }
};

VISTREL_TEST_MAIN(TestImageMetadata)
#include "tst_zqimagemetadata.moc"
