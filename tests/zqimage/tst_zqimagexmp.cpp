#include "vistreltest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>

#include "zqimage.h"
#include "zqimagexmp.h"
#include "zqsettings.h"

namespace {
QByteArray packet(const QByteArray& description, const QByteArray& body = QByteArray())
{
    return "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
           "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/' "
           "xmlns:dc='http://purl.org/dc/elements/1.1/' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
           "xmlns:photoshop='http://ns.adobe.com/photoshop/1.0/' "
           "xmlns:GPano='http://ns.google.com/photos/1.0/panorama/' "
        + description + ">" + body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

QByteArray fullPacket(const QByteArray& projection = "equirectangular")
{
    return packet("xmp:CreatorTool=' Camera X ' xmp:CreateDate='2020-06-01T12:00:00+02:00' "
                  "photoshop:Source='from photoshop' "
                  "exif:GPSLatitude='48,30.5N' exif:GPSLatitudeRef='South' exif:GPSLongitude='2,15.0E' "
                  "exif:GPSAltitude='550/100' exif:GPSAltitudeRef='1' exif:GPSImgDirection='1234/10' "
                  "GPano:ProjectionType='" + projection + "' GPano:PoseHeadingDegrees='45.5' "
                  "GPano:PosePitchDegrees='400' GPano:PoseRollDegrees='-359.9' "
                  "GPano:InitialViewHeadingDegrees='10' GPano:InitialViewPitchDegrees='-5' "
                  "GPano:InitialHorizontalFOVDegrees='75' GPano:FullPanoWidthPixels='8000' "
                  "GPano:FullPanoHeightPixels='3000' GPano:CroppedAreaImageWidthPixels='7999.9' "
                  "GPano:CroppedAreaLeftPixels='12' GPano:CroppedAreaTopPixels='34'",
                  "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'> Old harbour </rdf:li></rdf:Alt></dc:title>"
                  "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>Boats</rdf:li></rdf:Alt></dc:description>"
                  "<dc:rights><rdf:Alt><rdf:li xml:lang='x-default'>(c) Ann</rdf:li></rdf:Alt></dc:rights>"
                  "<dc:creator><rdf:Seq><rdf:li>Ann Artist</rdf:li><rdf:li>Bo</rdf:li></rdf:Seq></dc:creator>"
                  "<dc:subject><rdf:Bag><rdf:li> sea </rdf:li><rdf:li>boats</rdf:li><rdf:li>sea</rdf:li></rdf:Bag></dc:subject>");
}

// Properties of a packet as exiftool reports them, by group and name.
QJsonObject exiftoolRead(const QString& tool, const QString& path)
{
    QByteArray out;
    if (VistrelTest::runTool(tool, {"-j", "-n", "-G1", "-struct", path}, &out) != 0)
        return {};
    return QJsonDocument::fromJson(out).array().at(0).toObject();
}

// The XMP packet of a JPEG's APP1 segment.
QByteArray xmpSegment(const QByteArray& jpeg)
{
    static const QByteArray signature("http://ns.adobe.com/xap/1.0/\0", 29);
    int pos = 2;
    while (pos + 4 <= jpeg.size() && quint8(jpeg[pos]) == 0xFF) {
        const int marker = quint8(jpeg[pos + 1]);
        const int length = (quint8(jpeg[pos + 2]) << 8) | quint8(jpeg[pos + 3]);
        if (marker == 0xE1 && jpeg.mid(pos + 4, signature.size()) == signature)
            return jpeg.mid(pos + 4 + signature.size(), length - 2 - signature.size());
        if (marker == 0xDA)
            break;
        pos += 2 + length;
    }
    return {};
}

bool near(double a, double b, double tolerance = 1e-6) { return std::fabs(a - b) <= tolerance; }
} // namespace

class TestImageXmp : public QObject
{
    Q_OBJECT
private slots:
    void coordinates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("decimal minutes") << "48,30.5N" << true << 48.508333;
        QTest::newRow("rationals") << "48/1 30/1 3000/100" << true << 48.508333;
        QTest::newRow("seconds, south") << "48,30,30S" << true << -48.508333;
        QTest::newRow("west") << "2,15.0W" << true << -2.25;
        QTest::newRow("lower-case letter") << "48,30.5s" << true << 48.508333;
        QTest::newRow("zero denominator") << "48/0 30/1" << true << 0.5;
        QTest::newRow("degrees not whole") << "48.5,30N" << false << 0.0;
        QTest::newRow("fractional seconds") << "48,30,30.5N" << false << 0.0;
        QTest::newRow("plain number") << "48.5" << false << 0.0;
        QTest::newRow("lone letter") << "N" << false << 0.0;
        QTest::newRow("bad minutes") << "48/1 x/1" << false << 0.0;
    }

    void coordinates()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        bool parsed = !ok;
        const double v = ZqImageXmp::decodeGps(text, &parsed);
        QCOMPARE(parsed, ok);
        if (ok)
            QVERIFY2(near(v, value), qPrintable(QString::number(v, 'f', 8)));
    }

    void fractions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("rational") << "1234/10" << true << 123.4;
        QTest::newRow("decimal") << "12.5" << true << 12.5;
        QTest::newRow("zero denominator") << "5/0" << false << 0.0;
        QTest::newRow("one character") << "7" << false << 0.0;
        QTest::newRow("junk") << "ab/cd" << false << 0.0;
    }

    void fractions()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        bool parsed = !ok;
        const double v = ZqImageXmp::decodeFract(text, &parsed);
        QCOMPARE(parsed, ok);
        if (ok)
            QCOMPARE(v, value);
    }

    void formatting()
    {
        QCOMPARE(ZqImageXmp::formatGps(10.5, true), QString("10,30.000000N"));
        QCOMPARE(ZqImageXmp::formatGps(-0.25, false), QString("0,15.000000W"));
        QCOMPARE(ZqImageXmp::formatGps(-33.8568, true), QString("33,51.408000S"));
    }

    void decode()
    {
        ZqImage image;
        image.metadata->tags = {"boats", "old"};
        QTest::ignoreMessage(QtDebugMsg, "No real equi!");
        image.decodeXmp(fullPacket());
        const ZqImageMetadata& m = *image.metadata;
        QCOMPARE(m.rawXmp, fullPacket());
        QCOMPARE(m.creatorTool, QString("Camera X"));
        QCOMPARE(m.title, QString("Old harbour"));
        QCOMPARE(m.description, QString("Boats"));
        QCOMPARE(m.rawDescription, QString("Boats"));
        QCOMPARE(m.copyright, QString("(c) Ann"));
        QCOMPARE(m.author, QString("Ann Artist"));
        QCOMPARE(m.source, QString("from photoshop"));
        QCOMPARE(m.tags, QStringList({"boats", "old", "sea"}));
        QCOMPARE(m.captureDateTime, QDateTime(QDate(2020, 6, 1), QTime(10, 0), QTimeZone::utc()));
        QVERIFY(near(m.latitude, -48.508333)); // "South" forces the sign
        QCOMPARE(m.longitude, 2.25);
        QCOMPARE(m.altitude, -5.5);
        QCOMPARE(m.heading, 45.5); // the pose heading overrides the GPS direction
        QCOMPARE(m.pitch, 0.0);    // 400 is ignored
        QCOMPARE(m.roll, -359.9);
        QCOMPARE(m.initialViewHeading, 10.0);
        QCOMPARE(m.initialViewPitch, -5.0);
        QCOMPARE(m.initialHorizontalFov, 75.0);
        QCOMPARE(m.fullPanoSize, QSize(8000, 3000));   // stored although not 2:1
        QCOMPARE(m.croppedAreaSize, QSize(-1, -1));    // no height: unchanged
        QCOMPARE(m.croppedAreaTopLeft, QPoint(12, 34));
        QVERIFY(!m.equirectangular);

        // Decoding again appends no keyword twice.
        QTest::ignoreMessage(QtDebugMsg, "No real equi!");
        image.decodeXmp(fullPacket());
        QCOMPARE(image.metadata->tags, QStringList({"boats", "old", "sea"}));
    }

    void decodeGates_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("projection");
        QTest::newRow("title off") << "title" << QByteArray("equirectangular");
        QTest::newRow("gps off") << "gps" << QByteArray("equirectangular");
        QTest::newRow("googlepano off") << "googlepano" << QByteArray("equirectangular");
        QTest::newRow("capital E") << "" << QByteArray("Equirectangular");
    }

    void decodeGates()
    {
        QFETCH(QString, setting);
        QFETCH(QByteArray, projection);
        if (!setting.isEmpty())
            settings.setValue("zqimage/xmp/read" + setting, false);
        ZqImage image;
        const bool pano = setting != "googlepano" && projection == "equirectangular";
        if (pano)
            QTest::ignoreMessage(QtDebugMsg, "No real equi!");
        QVERIFY(image.metadata->xmp->decode(fullPacket(projection), &image));
        if (!setting.isEmpty())
            settings.remove("zqimage/xmp/read" + setting);
        const ZqImageMetadata& m = *image.metadata;
        QCOMPARE(m.title.isEmpty(), setting == "title");
        QCOMPARE(m.latitude == 0.0, setting == "gps");
        QCOMPARE(m.fullPanoSize == QSize(-1, -1), !pano);
        QCOMPARE(m.heading, pano ? 45.5 : setting == "gps" ? 0.0 : 123.4);
        QCOMPARE(m.rawDescription, QString("Boats")); // never gated
    }

    void unparsable()
    {
        ZqImage image;
        image.metadata->setTitle("kept");
        QVERIFY(!image.metadata->xmp->decode("<x:xmpmeta><broken", &image));
        QCOMPARE(image.metadata->title, QString("kept"));
        QVERIFY(image.metadata->xmp->encode("<x:xmpmeta><broken", &image).isEmpty());
    }

    void encodeNumbers_data()
    {
        QTest::addColumn<double>("altitude");
        QTest::addColumn<double>("heading");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("below sea") << -5.5 << 359.96 << QByteArray("exif:GPSAltitudeRef=\"1\"|exif:GPSAltitude=\"550/100\"|exif:GPSImgDirection=\"3599/10\"");
        QTest::newRow("rounded") << 123.456 << -90.0 << QByteArray("exif:GPSAltitudeRef=\"0\"|exif:GPSAltitude=\"12346/100\"|exif:GPSImgDirection=\"2700/10\"");
        QTest::newRow("large") << 12345.6 << 360.0 << QByteArray("exif:GPSAltitude=\"1234560/100\"|exif:GPSImgDirection=\"0/10\"");
        QTest::newRow("not set") << -1000000.0 << 0.0 << QByteArray("!exif:GPSAltitude=|!exif:GPSAltitudeRef=");
        QTest::newRow("exactly -1000") << -1000.0 << 0.0 << QByteArray("!exif:GPSAltitude=|!exif:GPSAltitudeRef=");
    }

    void encodeNumbers()
    {
        QFETCH(double, altitude);
        QFETCH(double, heading);
        QFETCH(QByteArray, expected);
        ZqImage image;
        ZqImageMetadata& m = *image.metadata;
        m.latitude = 1.0;
        m.longitude = 2.0;
        m.altitude = altitude;
        m.heading = heading;
        // The base has an altitude, so "not set" has to remove it.
        const QByteArray out = image.metadata->xmp->encode(
            packet("exif:GPSAltitude='1/1' exif:GPSAltitudeRef='0'"), &image);
        QVERIFY(!out.isEmpty());
        for (const QByteArray& part : expected.split('|')) {
            if (part.startsWith('!'))
                QVERIFY2(!out.contains(part.mid(1)), part.constData());
            else
                QVERIFY2(out.contains(part), part.constData());
        }
    }

    void encodeMerge()
    {
        const QByteArray base = packet("GPano:ProjectionType='equirectangular' GPano:SomethingElse='1' "
                                       "exif:GPSLatitude='1,0.0N' exif:GPSLongitude='2,0.0E'",
                                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Old</rdf:li></rdf:Alt></dc:title>"
                                       "<dc:subject><rdf:Bag><rdf:li>sea</rdf:li></rdf:Bag></dc:subject>");
        ZqImage image;
        image.metadata->initialHorizontalFov = 1.0;
        const QByteArray merged = image.metadata->xmp->encode(base, &image);
        // Not equirectangular: every GPano property goes, also ones never written here.
        QVERIFY(!merged.contains("GPano:"));
        // An existing title is emptied, an absent one is not created.
        ZqImage check;
        QVERIFY(check.metadata->xmp->decode(merged, &check));
        QVERIFY(merged.contains("dc:title"));
        QVERIFY(!merged.contains("dc:subject")); // no keywords: none left
        QVERIFY(!merged.contains("dc:description"));
        QCOMPARE(check.metadata->latitude, 1.0); // position 0, 0: GPS left as it was
        QVERIFY(merged.contains("xmp:MetadataDate"));
        QVERIFY(merged.contains("xmp:ModifyDate"));

        image.metadata->setEquirectangular(true, QSize(4000, 2000));
        image.metadata->croppedAreaTopLeft = QPoint(0, 100);
        image.metadata->heading = 12.34;
        const QByteArray pano = image.metadata->xmp->encode(QByteArray(), &image);
        QVERIFY(pano.contains("GPano:PoseHeadingDegrees=\"12.3\""));
        QVERIFY(pano.contains("GPano:CroppedAreaTopPixels=\"100\""));
        QVERIFY(!pano.contains("InitialView")); // a field of view of 1 degree or less is not written
        QVERIFY(pano.startsWith("<?xpacket"));
    }

    void encodeDecodeRoundTrip()
    {
        ZqImage image;
        ZqImageMetadata& m = *image.metadata;
        m.setTitle("Quay");
        m.setDescription("Fishing boats");
        m.setAuthor("Bo Berg");
        m.setCopyright("(c) Bo");
        m.setSource("Survey 7");
        m.tags = {"harbour", "night"};
        m.captureDateTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone(-(3 * 3600 + 30 * 60)));
        m.latitude = -33.8568;
        m.longitude = 151.2153;
        m.altitude = 42.5;
        m.heading = 271.5;
        m.pitch = -2.5;
        m.roll = 1.5;
        m.setEquirectangular(true, QSize(8000, 4000));
        m.initialViewHeading = 90;
        m.initialViewPitch = -10;
        m.initialHorizontalFov = 70;
        m.rawXmp = image.encodeXmp(false);
        QVERIFY(!m.rawXmp.isEmpty());

        ZqImage back;
        back.decodeXmp(m.rawXmp);
        const ZqImageMetadata& n = *back.metadata;
        QCOMPARE(n.title, m.title);
        QCOMPARE(n.description, m.description);
        QCOMPARE(n.author, m.author);
        QCOMPARE(n.copyright, m.copyright);
        QCOMPARE(n.source, m.source);
        QCOMPARE(n.tags, m.tags);
        QCOMPARE(n.captureDateTime, m.captureDateTime);
        QVERIFY(near(n.latitude, m.latitude));
        QVERIFY(near(n.longitude, m.longitude));
        QCOMPARE(n.altitude, 42.5);
        QCOMPARE(n.heading, 271.5);
        QCOMPARE(n.pitch, -2.5);
        QCOMPARE(n.roll, 1.5);
        QCOMPARE(n.fullPanoSize, QSize(8000, 4000));
        QCOMPARE(n.croppedAreaSize, QSize(8000, 4000));
        QCOMPARE(n.initialViewHeading, 90.0);
        QCOMPARE(n.initialHorizontalFov, 70.0);
    }

    // exiftool reads the packets we write, and we read the ones it writes
    // into a JPEG.
    void exiftoolRoundTrip()
    {
        VISTREL_REQUIRE_TOOL(tool, "exiftool");
        QTemporaryDir dir;

        ZqImage image;
        ZqImageMetadata& m = *image.metadata;
        m.setTitle("Quay at night");
        m.setDescription("Fishing boats");
        m.setAuthor("Bo Berg");
        m.setCopyright("(c) Bo Berg");
        m.tags = {"harbour", "night"};
        m.captureDateTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone(-(3 * 3600 + 30 * 60)));
        m.latitude = -33.8568;
        m.longitude = 151.2153;
        m.altitude = -5.5;
        m.heading = 271.5;
        m.pitch = -2.5;
        m.setEquirectangular(true, QSize(8000, 4000));
        m.initialHorizontalFov = 70;
        const QString sidecar = dir.filePath("ours.xmp");
        QFile file(sidecar);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image.encodeXmp(false));
        file.close();
        QJsonObject tags = exiftoolRead(tool, sidecar);
        QCOMPARE(tags.value("XMP-dc:Title").toString(), QString("Quay at night"));
        QCOMPARE(tags.value("XMP-dc:Description").toString(), QString("Fishing boats"));
        QCOMPARE(tags.value("XMP-dc:Rights").toString(), QString("(c) Bo Berg"));
        QCOMPARE(tags.value("XMP-dc:Creator").toArray(), QJsonArray({"Bo Berg"})); // an ordered list
        QCOMPARE(tags.value("XMP-dc:Subject").toArray(), QJsonArray({"harbour", "night"}));
        QCOMPARE(tags.value("XMP-xmp:CreateDate").toString(), QString("2021:03:04 05:06:07-03:30"));
        QVERIFY(near(tags.value("XMP-exif:GPSLatitude").toDouble(), -33.8568, 1e-5));
        QVERIFY(near(tags.value("XMP-exif:GPSLongitude").toDouble(), 151.2153, 1e-5));
        QCOMPARE(tags.value("XMP-exif:GPSAltitude").toDouble(), 5.5);
        QCOMPARE(tags.value("XMP-exif:GPSAltitudeRef").toInt(), 1);
        QCOMPARE(tags.value("XMP-exif:GPSImgDirection").toDouble(), 271.5);
        QCOMPARE(tags.value("XMP-GPano:ProjectionType").toString(), QString("equirectangular"));
        QCOMPARE(tags.value("XMP-GPano:PosePitchDegrees").toDouble(), -2.5);
        QCOMPARE(tags.value("XMP-GPano:FullPanoWidthPixels").toInt(), 8000);
        QCOMPARE(tags.value("XMP-GPano:CroppedAreaImageHeightPixels").toInt(), 4000);
        QCOMPARE(tags.value("XMP-GPano:InitialHorizontalFOVDegrees").toDouble(), 70.0);

        const QString path = dir.filePath("carrier.jpg");
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path, "JPG"));
        const QStringList write{"-overwrite_original",
                                "-XMP-dc:Title=Harbour at dusk",
                                "-XMP-dc:Description=Boats in the old harbour",
                                "-XMP-dc:Creator=Ann Artist",
                                "-XMP-dc:Rights=(c) Ann",
                                "-XMP-dc:Source=Field trip",
                                "-XMP-dc:Subject=sea",
                                "-XMP-dc:Subject=boats",
                                "-XMP-xmp:CreateDate=2020:06:01 12:00:00+02:00",
                                "-XMP-exif:GPSLatitude=48.8583 S",
                                "-XMP-exif:GPSLongitude=2.2945 W",
                                "-XMP-exif:GPSAltitude=123.45",
                                "-XMP-exif:GPSAltitudeRef#=1",
                                "-XMP-exif:GPSImgDirection=123.4",
                                "-XMP-GPano:ProjectionType=equirectangular",
                                "-XMP-GPano:PosePitchDegrees=3.5",
                                "-XMP-GPano:PoseRollDegrees=-1.25",
                                "-XMP-GPano:FullPanoWidthPixels=6000",
                                "-XMP-GPano:FullPanoHeightPixels=3000",
                                "-XMP-GPano:CroppedAreaImageWidthPixels=6000",
                                "-XMP-GPano:CroppedAreaImageHeightPixels=2000",
                                "-XMP-GPano:CroppedAreaLeftPixels=0",
                                "-XMP-GPano:CroppedAreaTopPixels=500",
                                "-XMP-GPano:InitialHorizontalFOVDegrees=80",
                                path};
        QCOMPARE(VistrelTest::runTool(tool, write), 0);
        QFile jpeg(path);
        QVERIFY(jpeg.open(QIODevice::ReadOnly));
        const QByteArray xmp = xmpSegment(jpeg.readAll());
        QVERIFY(!xmp.isEmpty());
        ZqImage read;
        read.decodeXmp(xmp);
        const ZqImageMetadata& r = *read.metadata;
        QCOMPARE(r.title, QString("Harbour at dusk"));
        QCOMPARE(r.description, QString("Boats in the old harbour"));
        QCOMPARE(r.author, QString("Ann Artist"));
        QCOMPARE(r.copyright, QString("(c) Ann"));
        QCOMPARE(r.source, QString("Field trip"));
        QCOMPARE(r.tags, QStringList({"sea", "boats"}));
        QCOMPARE(r.captureDateTime, QDateTime(QDate(2020, 6, 1), QTime(10, 0), QTimeZone::utc()));
        QVERIFY(near(r.latitude, -48.8583, 1e-5));
        QVERIFY(near(r.longitude, -2.2945, 1e-5));
        QVERIFY(near(r.altitude, -123.45));
        QVERIFY(near(r.heading, 123.4));
        QCOMPARE(r.pitch, 3.5);
        QCOMPARE(r.roll, -1.25);
        QCOMPARE(r.fullPanoSize, QSize(6000, 3000));
        QCOMPARE(r.croppedAreaSize, QSize(6000, 2000));
        QCOMPARE(r.croppedAreaTopLeft, QPoint(0, 500));
        QCOMPARE(r.initialHorizontalFov, 80.0);
    }
};

VISTREL_TEST_MAIN(TestImageXmp)
#include "tst_zqimagexmp.moc"
