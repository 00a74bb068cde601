#include "vistreltest.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

#include "zqexif.h"
#include "zqimage.h"
#include "zqsettings.h"
#include "zqtiffifd.h"

namespace {
using Pairs = QList<QPair<quint32, quint32>>;

// One entry for the block builder; `make` fills values that must know where they lie.
struct Field
{
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray value;
    std::function<QByteArray(quint32 at)> make;
};

// Builds TIFF-structured EXIF blocks in either byte order: IFD 0 with optional
// Exif, GPS and thumbnail directories, values right behind their directory.
struct Builder
{
    bool le = true;

    QByteArray u16(quint16 v) const
    {
        return le ? QByteArray(1, char(v & 0xFF)) + char(v >> 8) : QByteArray(1, char(v >> 8)) + char(v & 0xFF);
    }
    QByteArray u32(quint32 v) const
    {
        return le ? u16(quint16(v & 0xFFFF)) + u16(quint16(v >> 16)) : u16(quint16(v >> 16)) + u16(quint16(v & 0xFFFF));
    }
    Field ascii(quint16 tag, const QByteArray& text, int length = -1) const
    {
        QByteArray bytes = text;
        bytes.resize(length < 0 ? text.size() + 1 : length, '\0');
        return {tag, 2, quint32(bytes.size()), bytes, {}};
    }
    Field rationals(quint16 tag, const Pairs& values, quint16 type = 5) const
    {
        QByteArray bytes;
        for (const auto& v : values)
            bytes += u32(v.first) + u32(v.second);
        return {tag, type, quint32(values.size()), bytes, {}};
    }
    Field byte(quint16 tag, quint8 v) const { return {tag, 1, 1, QByteArray(1, char(v)), {}}; }
    Field shortValue(quint16 tag, quint16 v) const { return {tag, 3, 1, u16(v), {}}; }
    Field longValue(quint16 tag, quint32 v) const { return {tag, 4, 1, u32(v), {}}; }

    static int valueSize(const Field& f)
    {
        const int size = f.make ? int(f.make(0).size()) : int(f.value.size());
        return size <= 4 ? 0 : size + (size & 1);
    }
    static int dirSize(const QList<Field>& fields)
    {
        int size = 2 + 12 * int(fields.size()) + 4;
        for (const Field& f : fields)
            size += valueSize(f);
        return size;
    }
    QByteArray dir(QList<Field> fields, quint32 at, quint32 next = 0) const
    {
        std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.tag < b.tag; });
        QByteArray table = u16(quint16(fields.size()));
        QByteArray extra;
        const quint32 dataAt = at + 2 + 12 * quint32(fields.size()) + 4;
        for (const Field& f : fields) {
            const quint32 valueAt = dataAt + quint32(extra.size());
            const QByteArray value = f.make ? f.make(valueAt) : f.value;
            table += u16(f.tag) + u16(f.type) + u32(f.count);
            if (value.size() <= 4) {
                table += value + QByteArray(4 - int(value.size()), '\0');
            } else {
                table += u32(valueAt);
                extra += value;
                if (value.size() & 1)
                    extra += '\0';
            }
        }
        return table + u32(next) + extra;
    }
    // A maker note with a signature, its directory and a 360° camera directory.
    Field makerNote(const Pairs& tilt, QPair<quint32, quint32> compass) const
    {
        auto make = [this, tilt, compass](quint32 at) {
            const QList<Field> theta{rationals(3, tilt, 10), rationals(4, {compass})};
            const quint32 makerAt = at + 5;
            const quint32 thetaAt = makerAt + 18;
            return QByteArray("AB\0\0x", 5) + dir({longValue(16385, thetaAt)}, makerAt) + dir(theta, thetaAt);
        };
        return {37500, 7, quint32(make(0).size()), {}, make};
    }
    QByteArray block(QList<Field> ifd0, const QList<Field>& exif, const QList<Field>& gps,
                     const QList<Field>& ifd1 = {}) const
    {
        if (!exif.isEmpty())
            ifd0.append(longValue(34665, 0));
        if (!gps.isEmpty())
            ifd0.append(longValue(34853, 0));
        const quint32 exifAt = 8 + quint32(dirSize(ifd0));
        const quint32 gpsAt = exifAt + quint32(exif.isEmpty() ? 0 : dirSize(exif));
        const quint32 ifd1At = gpsAt + quint32(gps.isEmpty() ? 0 : dirSize(gps));
        for (Field& f : ifd0) {
            if (f.tag == 34665)
                f.value = u32(exifAt);
            if (f.tag == 34853)
                f.value = u32(gpsAt);
        }
        QByteArray bytes = (le ? QByteArray("II") : QByteArray("MM")) + u16(42) + u32(8)
            + dir(ifd0, 8, ifd1.isEmpty() ? 0 : ifd1At);
        if (!exif.isEmpty())
            bytes += dir(exif, exifAt);
        if (!gps.isEmpty())
            bytes += dir(gps, gpsAt);
        if (!ifd1.isEmpty())
            bytes += dir(ifd1, ifd1At);
        return bytes;
    }
};

QByteArray sampleBlock(bool le = true)
{
    Builder b{le};
    return b.block({b.ascii(269, "Harbour at dusk"), b.ascii(270, "Boats in the old harbour"), b.ascii(271, "Acme"),
                    b.ascii(272, "Cam 1"), b.ascii(305, "Some Software 1.0 with room"),
                    b.ascii(306, "2020:06:01 12:00:00"), b.ascii(315, "Ann Artist"),
                    b.ascii(33432, "(c) Ann Artist 2020"), b.shortValue(274, 6)},
                   {b.ascii(36867, "2020:06:01 12:00:00"), b.ascii(36868, "2020:06:01 12:00:01"),
                    b.ascii(36881, "+02:00"), b.ascii(36882, "-05:30"), b.longValue(40962, 4000),
                    b.shortValue(40963, 2000), b.makerNote({{15, 10}, {quint32(-25), 10}}, {1234, 10})},
                   {b.ascii(1, "N"), b.rationals(2, {{48, 1}, {51, 1}, {2988, 100}}), b.ascii(3, "E"),
                    b.rationals(4, {{2, 1}, {17, 1}, {4020, 100}}), b.byte(5, 0), b.rationals(6, {{12346, 100}}),
                    b.rationals(7, {{10, 1}, {30, 1}, {1550, 100}}), b.rationals(17, {{9025, 100}}),
                    b.ascii(29, "2016:05:04")});
}

// A block whose IFD 1 holds a thumbnail slot of `slot` bytes filled with 'T'.
QByteArray thumbnailBlock(int slot, bool le = true)
{
    Builder b{le};
    QByteArray bytes = b.block({b.ascii(269, "x")}, {}, {});
    // IFD 1 goes after IFD 0; patch IFD 0's next link (after its single entry).
    const quint32 ifd1At = quint32(bytes.size());
    bytes.replace(8 + 2 + 12, 4, b.u32(ifd1At));
    const quint32 thumbAt = ifd1At + 2 + 2 * 12 + 4;
    bytes += b.dir({b.longValue(513, thumbAt), b.longValue(514, quint32(slot))}, ifd1At);
    bytes += QByteArray(slot, 'T');
    return bytes;
}

struct Parsed
{
    QByteArray bytes;
    QBuffer device;
    ZqTiffIFD ifd0{&device};
    explicit Parsed(const QByteArray& block, QIODevice::OpenMode mode = QIODevice::ReadWrite) : bytes(block)
    {
        device.setBuffer(&bytes);
        device.open(mode);
        ifd0.readTIFFHeader();
    }
};

// The payload of the JPEG APP1 segment that holds the EXIF block: its position and length.
QPair<int, int> exifSegment(const QByteArray& jpeg)
{
    int pos = 2;
    while (pos + 4 <= jpeg.size() && quint8(jpeg[pos]) == 0xFF) {
        const int marker = quint8(jpeg[pos + 1]);
        const int length = (quint8(jpeg[pos + 2]) << 8) | quint8(jpeg[pos + 3]);
        if (marker == 0xE1 && jpeg.mid(pos + 4, 6) == QByteArray("Exif\0\0", 6))
            return {pos + 10, length - 8};
        if (marker == 0xDA)
            break;
        pos += 2 + length;
    }
    return {-1, 0};
}

QJsonObject exiftoolRead(const QString& tool, const QString& path)
{
    QByteArray out;
    if (VistrelTest::runTool(tool, {"-j", "-n", "-G1", path}, &out) != 0)
        return {};
    return QJsonDocument::fromJson(out).array().at(0).toObject();
}

bool near(double a, double b, double tolerance = 1e-6) { return std::fabs(a - b) <= tolerance; }
} // namespace

class TestExif : public QObject
{
    Q_OBJECT
private slots:
    void headerAndByteOrder_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint32>("shortValue");
        QTest::newRow("little-endian") << QByteArray("II\x2a\0\x08\0\0\0", 8) << true << 513u;
        QTest::newRow("big-endian") << QByteArray("MM\0\x2a\0\0\0\x08", 8) << true << 258u;
        QTest::newRow("magic 43") << QByteArray("II\x2b\0\x08\0\0\0", 8) << false << 0u;
        QTest::newRow("mixed mark") << QByteArray("IM\x2a\0\x08\0\0\0", 8) << false << 0u;
    }

    void headerAndByteOrder()
    {
        QFETCH(QByteArray, header);
        QFETCH(bool, valid);
        QFETCH(quint32, shortValue);
        const bool le = header.startsWith("II");
        // One SHORT entry whose value field holds the bytes 01 02 00 00.
        QByteArray block = header + (le ? QByteArray("\x01\0", 2) : QByteArray("\0\x01", 2))
            + (le ? QByteArray("\x12\x01\x03\0\x01\0\0\0", 8) : QByteArray("\x01\x12\0\x03\0\0\0\x01", 8))
            + QByteArray("\x01\x02\0\0", 4) + QByteArray(4, '\0');
        QBuffer device(&block);
        device.open(QIODevice::ReadOnly);
        ZqTiffIFD ifd(&device);
        QCOMPARE(ifd.readTIFFHeader(), valid);
        if (valid) {
            QCOMPARE(ifd.tag(274)->dataUInt32(), shortValue);
            QCOMPARE(ifd.getOrientation(), int(shortValue));
        } else {
            QVERIFY(!ifd.tag(274));
        }
    }

    void directoryReading()
    {
        Builder b;
        // Values of 4 bytes sit in the entry, of 5 bytes at an offset; 2-byte ASCII keeps all 4 field bytes.
        Parsed p(b.block({b.longValue(256, 7), b.ascii(269, "abcd"), b.ascii(1, "N"),
                          b.rationals(318, {{1, 2}, {3, 4}}), b.rationals(6, {{1, 2}}),
                          b.rationals(2, {{1, 1}, {2, 1}, {3, 1}})},
                         {}, {}),
                 QIODevice::ReadOnly);
        QCOMPARE(p.ifd0.tag(256)->data.size(), 4);
        QCOMPARE(p.ifd0.tag(269)->data, QByteArray("abcd\0", 5));
        QCOMPARE(p.ifd0.tag(269)->dataPos, qint64(p.bytes.indexOf("abcd")));
        QCOMPARE(p.ifd0.tag(1)->data, QByteArray("N\0\0\0", 4));
        QCOMPARE(p.ifd0.getAsciiTag(1), QString("N"));
        QTest::ignoreMessage(QtDebugMsg, "Exif: Invalid format");
        QCOMPARE(p.ifd0.tag(318)->dataRational(), (ZqRational{0, 1}));
        QCOMPARE(p.ifd0.tag(318)->dataRationals().size(), 2);
        QCOMPARE(p.ifd0.tag(6)->dataRational(), (ZqRational{1, 2}));
        QCOMPARE(p.ifd0.tag(2)->dataRationals().size(), 3);
        QCOMPARE(p.ifd0.getOrientation(), -1);

        // 16 bytes behind a count of 3: the list is refused.
        ZqTiffTag short3(&p.ifd0);
        short3.type = 5;
        short3.count = 3;
        short3.data = QByteArray(16, '\0');
        QTest::ignoreMessage(QtDebugMsg, "Exif: Invalid format");
        QVERIFY(short3.dataRationals().isEmpty());
    }

    void directoryLimits_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<quint16>("type");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("kept");
        QTest::newRow("1000 entries") << 1000 << quint16(3) << 1u << true << 1000;
        QTest::newRow("1001 entries") << 1001 << quint16(3) << 1u << false << 0;
        QTest::newRow("type 0") << 3 << quint16(0) << 1u << false << 0;
        QTest::newRow("type 13") << 3 << quint16(13) << 1u << false << 0;
        QTest::newRow("count 100000") << 3 << quint16(4) << 100000u << false << 0;
        QTest::newRow("count 99999") << 3 << quint16(4) << 99999u << true << 3;
    }

    void directoryLimits()
    {
        QFETCH(int, entries);
        QFETCH(quint16, type);
        QFETCH(quint32, count);
        QFETCH(bool, read);
        QFETCH(int, kept);
        Builder b;
        QByteArray block = "II" + b.u16(42) + b.u32(8) + b.u16(quint16(entries));
        for (int i = 0; i < entries; ++i) {
            // The odd entry out comes second; the others are plain SHORTs.
            const bool odd = i == 1 && entries < 1000;
            block += b.u16(quint16(1000 + i)) + b.u16(odd ? type : 3) + b.u32(odd ? count : 1) + b.u32(0);
        }
        block += b.u32(0);
        if (!read && entries < 1000)
            kept = 1; // the entry before the bad one stays
        block += QByteArray(8, '\0');
        QBuffer device(&block);
        device.open(QIODevice::ReadOnly);
        ZqTiffIFD ifd(&device, 8);
        if (entries > 1000)
            QTest::ignoreMessage(QtDebugMsg, "EXIF IFD Entries: RLY?  1001");
        QCOMPARE(ifd.readIFD(), read);
        int found = 0;
        for (int i = 0; i < entries; ++i)
            found += ifd.hasTag(quint16(1000 + i)) ? 1 : 0;
        QCOMPARE(found, kept);
    }

    void makerNoteShapes_data()
    {
        QTest::addColumn<QByteArray>("note");
        QTest::addColumn<bool>("found");
        const QByteArray dir = QByteArray("\x01\0\x01\0\x03\0\x01\0\0\0\x05\0\0\0", 14) + QByteArray(26, '\0');
        QTest::newRow("signature, two NULs") << QByteArray("AB\0\0x", 5) + dir << true;
        QTest::newRow("starts with NUL") << QByteArray("\0\0\0\0x", 5) + dir << false;
        QTest::newRow("one NUL only") << QByteArray("AB\0xx", 5) + dir << false;
        QTest::newRow("12 bytes, NUL at 2") << QByteArray("AB\0\0xxxxxxxx", 12) << false;
    }

    void makerNoteShapes()
    {
        QFETCH(QByteArray, note);
        QFETCH(bool, found);
        Builder b;
        Parsed p(b.block({b.ascii(269, "x")}, {{37500, 7, quint32(note.size()), note, {}}}, {}), QIODevice::ReadOnly);
        auto exif = p.ifd0.getExifIFD();
        QVERIFY(exif);
        auto maker = exif->getMakerNoteIFD();
        QCOMPARE(bool(maker), found);
        if (found) {
            QCOMPARE(qint64(maker->offset()), exif->tag(37500)->dataPos + 5);
            QCOMPARE(maker->tag(1)->dataUInt32(), 5u);
            QVERIFY(!maker->getThetaIFD());
        }
        QVERIFY(!p.ifd0.getMakerNoteIFD()); // IFD 0 has no maker note
    }

    void writeInPlace()
    {
        for (bool le : {true, false}) {
            Builder b{le};
            Parsed p(b.block({b.shortValue(274, 1), b.rationals(6, {{1, 2}})}, {}, {}));
            const QByteArray before = p.bytes;
            p.device.seek(3);
            ZqTiffTag* orientation = p.ifd0.tag(274);
            orientation->setDataUInt32(8);
            QVERIFY(orientation->writeData());
            QCOMPARE(p.device.pos(), qint64(3));
            QCOMPARE(p.bytes.mid(orientation->entryPos + 8, 2), b.u16(8));
            ZqTiffTag* altitude = p.ifd0.tag(6);
            altitude->setDataRational({7, 9});
            QVERIFY(altitude->writeData());
            QCOMPARE(p.bytes.mid(altitude->dataPos, 8), b.u32(7) + b.u32(9));
            QVERIFY(altitude->writeNewTag(4102));
            QCOMPARE(p.bytes.mid(altitude->entryPos, 2), le ? QByteArray("\x06\x10") : QByteArray("\x10\x06"));
            QCOMPARE(p.bytes.size(), before.size());

            // Read-only: memory changes, the block does not.
            Parsed ro(before, QIODevice::ReadOnly);
            QTest::ignoreMessage(QtDebugMsg, "Can not write EXIF data");
            ro.ifd0.tag(274)->setDataUInt32(3);
            QVERIFY(!ro.ifd0.tag(274)->writeData());
            QTest::ignoreMessage(QtDebugMsg, "Can not write EXIF data");
            QVERIFY(!ro.ifd0.tag(6)->writeNewTag(4102));
            QCOMPARE(ro.bytes, before);
            QCOMPARE(ro.ifd0.getOrientation(), 3);
        }
        QByteArray small(2, '\0');
        Builder b;
        Parsed p(b.block({b.shortValue(274, 1)}, {}, {}));
        QTest::ignoreMessage(QtDebugMsg, "Exif: Field to short!");
        QVERIFY(!p.ifd0.tag(274)->setDataUInt32(small, 0, 1));
    }

    void rationalEquality()
    {
        QCOMPARE((ZqRational{2, 4}), (ZqRational{1, 2}));
        QCOMPARE((ZqRational{313, 1000}), (ZqRational{626, 2000}));
        QVERIFY((ZqRational{1, 3}) != (ZqRational{1, 2}));
    }

    void latitudeLongitude_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("latitude");
        QTest::addColumn<QList<quint32>>("stored");
        QTest::addColumn<char>("ref");
        QTest::newRow("south") << -48.8583 << true << QList<quint32>{48, 1, 51, 1, 2988, 100} << 'S';
        QTest::newRow("east") << 2.2945 << false << QList<quint32>{2, 1, 17, 1, 4020, 100} << 'E';
        QTest::newRow("west") << -0.25 << false << QList<quint32>{0, 1, 15, 1, 0, 100} << 'W';
        QTest::newRow("seconds round to 60") << 10.9999999 << true << QList<quint32>{10, 1, 59, 1, 6000, 100} << 'N';
    }

    void latitudeLongitude()
    {
        QFETCH(double, value);
        QFETCH(bool, latitude);
        QFETCH(QList<quint32>, stored);
        QFETCH(char, ref);
        for (bool le : {true, false}) {
            Parsed p(sampleBlock(le));
            auto gps = p.ifd0.getGpsIFD();
            QVERIFY(gps);
            latitude ? gps->setLatitude(value) : gps->setLongitude(value);
            Parsed again(p.bytes);
            auto reread = again.ifd0.getGpsIFD();
            const ZqTiffTag* t = reread->tag(latitude ? 2 : 4);
            Builder b{le};
            QByteArray expected;
            for (quint32 v : stored)
                expected += b.u32(v);
            QCOMPARE(t->data, expected);
            QCOMPARE(reread->tag(latitude ? 1 : 3)->data.at(0), ref);
            const double back = latitude ? reread->getLatitude() : reread->getLongitude();
            QVERIFY2(near(back, value, 1e-5), qPrintable(QString::number(back)));
        }
    }

    void latitudeDecoding()
    {
        Builder b;
        Parsed p(b.block({b.ascii(269, "x")}, {},
                         {b.rationals(2, {{48, 1}, {51, 1}, {0, 0}}), b.rationals(4, {{48, 1}, {51, 1}})}));
        auto gps = p.ifd0.getGpsIFD();
        QVERIFY(near(gps->getLatitude(), 48.85));
        QTest::ignoreMessage(QtDebugMsg, "Exif: Invalid format");
        QCOMPARE(gps->getLongitude(), 0.0);
        QCOMPARE(gps->getAltitude(), -1000000.0);
        QVERIFY(!gps->hasHeading());
        QCOMPARE(gps->getHeading(), 0.0);
    }

    void gpsTimestamp_data()
    {
        QTest::addColumn<Pairs>("time");
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime half(QDate(2016, 5, 4), QTime(10, 30, 15, 500), QTimeZone::utc());
        QTest::newRow("plain") << Pairs{{10, 1}, {30, 1}, {1550, 100}} << QByteArray("2016:05:04") << half;
        QTest::newRow("year 0016") << Pairs{{10, 1}, {30, 1}, {1550, 100}} << QByteArray("0016:05:04") << half;
        QTest::newRow("malformed time") << Pairs{{10, 1}, {30, 1}} << QByteArray("2016:05:04")
                                        << QDateTime(QDate(2016, 5, 4), QTime(0, 0), QTimeZone::utc());
        QTest::newRow("bad date") << Pairs{{10, 1}, {30, 1}, {0, 1}} << QByteArray("2016-05-04")
                                  << QDateTime();
    }

    void gpsTimestamp()
    {
        QFETCH(Pairs, time);
        QFETCH(QByteArray, date);
        QFETCH(QDateTime, expected);
        Builder b;
        Parsed p(b.block({b.ascii(269, "x")}, {}, {b.rationals(7, time), b.ascii(29, date)}));
        if (time.size() != 3)
            QTest::ignoreMessage(QtDebugMsg, "Exif: Invalid format");
        QCOMPARE(p.ifd0.getGpsIFD()->getGpsTimestamp(), expected);
    }

    void altitude()
    {
        for (bool le : {true, false}) {
            Builder b{le};
            Parsed p(sampleBlock(le));
            auto gps = p.ifd0.getGpsIFD();
            QCOMPARE(gps->getAltitude(), 123.46);
            gps->setAltitude(-5);
            QCOMPARE(gps->tag(6)->data, b.u32(500) + b.u32(100));
            QCOMPARE(gps->tag(5)->data.at(0), char(1));
            gps->setAltitude(0);
            QCOMPARE(gps->tag(6)->data, b.u32(0) + b.u32(100));
            QCOMPARE(gps->tag(5)->data.at(0), char(1));
            gps->setAltitude(-5);
            QCOMPARE(Parsed(p.bytes).ifd0.getGpsIFD()->getAltitude(), -5.0); // the reference reads in both orders

            gps->removeAltitude();
            Parsed removed(p.bytes);
            auto hidden = removed.ifd0.getGpsIFD();
            QVERIFY(hidden->hasTag(4102) && hidden->hasTag(4101) && !hidden->hasTag(6) && !hidden->hasTag(5));
            QCOMPARE(hidden->getAltitude(), -1000000.0);
            hidden->setAltitude(10);
            auto restored = Parsed(removed.bytes).ifd0.getGpsIFD();
            QVERIFY(restored->hasTag(6) && restored->hasTag(5) && !restored->hasTag(4102));
            QCOMPARE(restored->tag(6)->data, b.u32(1000) + b.u32(100));
            QCOMPARE(restored->getAltitude(), 10.0);
            QCOMPARE(removed.bytes.size(), p.bytes.size());
        }
    }

    void headingAndCompass_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<quint32>("denominator");
        QTest::addColumn<quint32>("numerator");
        QTest::newRow("compass /100") << 123.4 << 100u << 12340u;
        QTest::newRow("compass /1") << 123.4 << 1u << 123u;
        // West stays west: a direction is folded into [0, 360), not made positive.
        QTest::newRow("negative") << -90.0 << 10u << 2700u;
    }

    void headingAndCompass()
    {
        QFETCH(double, value);
        QFETCH(quint32, denominator);
        QFETCH(quint32, numerator);
        Builder b;
        Parsed p(b.block({b.ascii(269, "x")}, {b.makerNote({{1, 1}, {2, 1}}, {0, denominator})},
                         {b.rationals(17, {{0, 1}})}));
        auto theta = p.ifd0.getExifIFD()->getMakerNoteIFD()->getThetaIFD();
        QVERIFY(theta);
        theta->setThetaCompass(value);
        auto reread = Parsed(p.bytes).ifd0.getExifIFD()->getMakerNoteIFD()->getThetaIFD();
        QCOMPARE(reread->tag(4)->dataRational().numerator, qint32(numerator));
        QCOMPARE(reread->tag(4)->dataRational().denominator, qint32(denominator));
        auto gps = p.ifd0.getGpsIFD();
        gps->setHeading(value);
        QVERIFY(near(Parsed(p.bytes).ifd0.getGpsIFD()->getHeading(), value < 0 ? value + 360 : value, 0.005));
    }

    void timeZones_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2020, 6, 1);
        QTest::newRow("+02:00") << QByteArray("+02:00") << QDateTime(day, QTime(10, 0), QTimeZone::utc());
        QTest::newRow("-05:30") << QByteArray("-05:30") << QDateTime(day, QTime(17, 30), QTimeZone::utc());
        QTest::newRow("+15:00 ignored") << QByteArray("+15:00") << QDateTime(day, QTime(12, 0));
        QTest::newRow("+0200 ignored") << QByteArray("+0200") << QDateTime(day, QTime(12, 0));
    }

    void timeZones()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, expected);
        Builder b;
        Parsed p(b.block({b.ascii(269, "x")}, {b.ascii(36867, "2020:06:01 12:00:00"), b.ascii(36881, zone)}, {}));
        const QDateTime read = p.ifd0.getExifIFD()->getDateTimeOriginal();
        QCOMPARE(read.toUTC(), expected.toUTC());
        QCOMPARE(read.time(), QTime(12, 0)); // the wall-clock time is kept
    }

    void writeDatesAndTexts()
    {
        Builder b;
        Parsed p(b.block({b.ascii(269, "12345678", 8), b.ascii(270, "long description"), b.ascii(305, "SW")},
                         {b.ascii(36867, "2020:06:01 12:00:00"), b.ascii(36868, "2020:06:01", 11),
                          b.ascii(36881, "+02:00")},
                         {}));
        const int size = p.bytes.size();
        p.ifd0.setDocumentName("Hello World");
        QCOMPARE(p.ifd0.tag(269)->data, QByteArray("Hello W\0", 8));
        p.ifd0.setImageDescription("  Hi  ");
        QCOMPARE(p.ifd0.tag(270)->data, QByteArray("Hi") + QByteArray(15, '\0'));
        p.ifd0.setArtist("absent entries are not added");
        auto exif = p.ifd0.getExifIFD();
        // Written in its own zone, with the zone entry following it.
        const QDateTime capture(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone(-(5 * 3600 + 30 * 60)));
        exif->setDateTimeOriginal(capture);
        exif->setCreateDateTime(capture); // an 11-byte entry is left alone
        Parsed again(p.bytes);
        QCOMPARE(p.bytes.size(), size);
        QCOMPARE(again.ifd0.getDocumentName(), QString("Hello W"));
        QCOMPARE(again.ifd0.getImageDescription(), QString("Hi"));
        QVERIFY(!again.ifd0.hasTag(315));
        auto exifAgain = again.ifd0.getExifIFD();
        QCOMPARE(exifAgain->getAsciiTag(36867), QString("2021:03:04 05:06:07"));
        QCOMPARE(exifAgain->getAsciiTag(36881), QString("-05:30"));
        QCOMPARE(exifAgain->getDateTimeOriginal(), capture);
        QCOMPARE(exifAgain->getAsciiTag(36868), QString("2020:06:01"));
    }

    void thumbnail()
    {
        Parsed p(thumbnailBlock(1200));
        auto ifd1 = p.ifd0.getNextIFD();
        QVERIFY(ifd1);
        QCOMPARE(ifd1->getThumbnailData(), QByteArray(1200, 'T'));
        QVERIFY(ifd1->setThumbnailData(QByteArray(1000, 'N')));
        const QByteArray written = Parsed(p.bytes).ifd0.getNextIFD()->getThumbnailData();
        QCOMPARE(written, QByteArray(1000, 'N') + QByteArray(200, '\0'));
        QVERIFY(ifd1->setThumbnailData(QByteArray(1300, 'L')));
        QCOMPARE(p.bytes.size(), thumbnailBlock(1200).size());

        // A slot that runs past the end of the block is read and written only as far as it goes.
        QByteArray cut = thumbnailBlock(1200).left(thumbnailBlock(1200).size() - 200);
        Parsed shortened(cut);
        auto shortIfd1 = shortened.ifd0.getNextIFD();
        QCOMPARE(shortIfd1->getThumbnailData().size(), 1000);
        QVERIFY(shortIfd1->setThumbnailData(QByteArray(1200, 'N')));
        QCOMPARE(shortened.bytes.size(), cut.size());
    }

    void imageCoreRoundTrip()
    {
        ZqImage image(40, 20, ZqImageFormat8, ZqColor(0.2f, 0.3f, 0.4f, 1.0f));
        const QByteArray block = sampleBlock(false);
        image.decodeExif(block);
        ZqImageMetadata& m = *image.metadata;
        QCOMPARE(m.title, QString("Harbour at dusk"));
        QCOMPARE(m.creatorTool, QString("Acme Cam 1"));
        QCOMPARE(m.captureDateTime, QDateTime(QDate(2020, 6, 1), QTime(12, 0), QTimeZone(7200)));
        QVERIFY(near(m.latitude, 48.8583, 1e-5));
        QVERIFY(near(m.longitude, 2.2945, 1e-5));
        QCOMPARE(m.altitude, 123.46);
        QCOMPARE(m.heading, 90.25); // the GPS direction wins over the camera compass
        QCOMPARE(m.roll, 1.5);
        QCOMPARE(m.pitch, -2.5);
        QCOMPARE(m.gpsDateTime, QDateTime(QDate(2016, 5, 4), QTime(10, 30, 15, 500), QTimeZone::utc()));

        m.setTitle("New title");
        m.setDescription("A shorter one");
        m.setAuthor("Bo");
        m.latitude = -33.8568;
        m.longitude = 151.2153;
        m.altitude = -5.5;
        m.heading = 271.5;
        m.roll = -3.25;
        m.pitch = 12.0;
        m.captureDateTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone(-(5 * 3600 + 30 * 60)));
        const QByteArray encoded = image.encodeExif();
        QCOMPARE(encoded.size(), block.size());
        QCOMPARE(m.rawExif, block); // the stored block stays as read

        ZqImage back;
        back.decodeExif(encoded);
        const ZqImageMetadata& n = *back.metadata;
        QCOMPARE(n.title, QString("New title"));
        QCOMPARE(n.description, QString("A shorter one"));
        QCOMPARE(n.author, QString("Bo"));
        QVERIFY(near(n.latitude, -33.8568, 1e-5));
        QVERIFY(near(n.longitude, 151.2153, 1e-5));
        QCOMPARE(n.altitude, -5.5);
        QCOMPARE(n.heading, 271.5);
        QCOMPARE(n.roll, -3.2);  // tenths: the denominator stays
        QCOMPARE(n.pitch, 12.0);
        QCOMPARE(n.captureDateTime, m.captureDateTime);
        QCOMPARE(back.metadata->exifSubIfd->getCreateDateTime(), m.captureDateTime);
        QCOMPARE(back.metadata->exifSubIfd->tag(40962)->dataUInt32(), 40u);
        QCOMPARE(back.metadata->exifSubIfd->tag(40963)->dataUInt32(), 20u);

        // Without an altitude the entries are hidden; with one again they come back.
        back.metadata->altitude = -1000000.0;
        ZqImage hidden;
        hidden.decodeExif(back.encodeExif());
        QCOMPARE(hidden.metadata->altitude, -1000000.0);
        hidden.metadata->altitude = 8848.86;
        ZqImage restored;
        restored.decodeExif(hidden.encodeExif());
        QCOMPARE(restored.metadata->altitude, 8848.86);

        // No block: none is made.
        ZqImage none;
        QVERIFY(none.encodeExif().isEmpty());
        none.metadata->rawExif = "junk";
        QCOMPARE(none.encodeExif(), QByteArray("junk"));
    }

    void brokenBlocks_data()
    {
        QTest::addColumn<QByteArray>("block");
        Builder b;
        const QByteArray good = sampleBlock();
        const QByteArray thumb = thumbnailBlock(300);
        auto patched = [](QByteArray bytes, int at, const QByteArray& with) { return bytes.replace(at, with.size(), with); };
        Parsed p(good, QIODevice::ReadOnly);
        const qint64 ifd0Entries = 8 + 2;
        auto entryOf = [&](ZqTiffIFD* ifd, int tag) { return ifd->tag(tag)->entryPos; };
        auto exif = p.ifd0.getExifIFD();
        auto gps = p.ifd0.getGpsIFD();
        const int exifPointer = int(entryOf(&p.ifd0, 34665)) + 8;
        const int gpsPointer = int(entryOf(&p.ifd0, 34853)) + 8;
        const int nextLink = int(ifd0Entries + 12 * 11);

        QTest::newRow("first directory far out") << patched(good, 4, b.u32(0xFFFFFFF0));
        QTest::newRow("first directory at 0") << patched(good, 4, b.u32(0));
        QTest::newRow("exif pointer far out") << patched(good, exifPointer, b.u32(0x7FFFFFF0));
        QTest::newRow("value offset far out") << patched(good, int(entryOf(&p.ifd0, 269)) + 8, b.u32(0xFFFFFF00));
        QTest::newRow("value half out") << patched(good, int(entryOf(&p.ifd0, 269)) + 8, b.u32(quint32(good.size() - 3)));
        QTest::newRow("next links to itself") << patched(good, nextLink, b.u32(8));
        QTest::newRow("exif points at IFD 0") << patched(good, exifPointer, b.u32(8));
        QTest::newRow("gps points at exif") << patched(good, gpsPointer, b.u32(exif->offset()));
        QTest::newRow("entry count 65535") << patched(good, 8, b.u16(0xFFFF));
        QTest::newRow("huge rational count") << patched(good, int(entryOf(gps.data(), 2)) + 4, b.u32(0x7FFFFFFF));
        QTest::newRow("huge ascii count at 0")
            << patched(patched(good, int(entryOf(&p.ifd0, 269)) + 4, b.u32(9999999)), int(entryOf(&p.ifd0, 269)) + 8,
                       b.u32(0));
        QTest::newRow("thumbnail length 4G") << patched(thumb, int(thumb.size()) - 300 - 4 - 12 + 8, b.u32(0xFFFFFFFF));
        QTest::newRow("thumbnail offset out") << patched(thumb, int(thumb.size()) - 300 - 4 - 24 + 8, b.u32(0xFFFFFFF0));
        QTest::newRow("maker note points out")
            << patched(good, int(entryOf(exif.data(), 37500)) + 8, b.u32(quint32(good.size() - 20)));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << good.left(8);
        // Every truncation of a good block.
        for (int length = 9; length < good.size(); length += 7)
            QTest::addRow("truncated to %d", length) << good.left(length);
        // Every byte of the directories set to all ones, one at a time.
        for (int at = 8; at < good.size(); at += 3)
            QTest::addRow("byte %d all ones", at) << patched(good, at, QByteArray(1, char(0xFF)));
    }

    void brokenBlocks()
    {
        QFETCH(QByteArray, block);
        // Messages about the damage are expected; only their absence of harm is checked.
        QTest::failOnWarning(QRegularExpression("QBuffer"));
        ZqImage image(16, 8, ZqImageFormat8, ZqColor(0, 0, 0, 1));
        image.decodeExif(block);
        QCOMPARE(image.metadata->rawExif, block);
        if (auto ifd0 = image.metadata->exifIfd0) {
            for (auto ifd : {ifd0, ifd0->getNextIFD(), image.metadata->exifSubIfd, image.metadata->gpsIfd}) {
                if (!ifd)
                    continue;
                QVERIFY(ifd->getThumbnailData().size() <= block.size());
                if (auto maker = ifd->getMakerNoteIFD())
                    maker->getThetaIFD();
            }
        }
        image.metadata->altitude = 12.0;
        const QByteArray encoded = image.encodeExif();
        QCOMPARE(encoded.size(), block.size()); // edited in place, never grown
    }

    void largeValuesStayBounded()
    {
        // A large device (as a TIFF file is) whose directory has 1000 entries that
        // each claim 800 KB at offset 0: a directory loads at most 16 MB in all.
        Builder b;
        QByteArray bytes = "II" + b.u16(42) + b.u32(8) + b.u16(1000);
        for (int i = 0; i < 1000; ++i)
            bytes += b.u16(quint16(1000 + i)) + b.u16(12) + b.u32(99999) + b.u32(0);
        bytes += b.u32(0);
        bytes.resize(24 * 1024 * 1024, '\0');
        Parsed p(bytes, QIODevice::ReadOnly);
        qint64 loaded = 0;
        int entries = 0;
        for (int i = 0; i < 1000; ++i) {
            if (const ZqTiffTag* t = p.ifd0.tag(1000 + i)) {
                loaded += t->data.size();
                ++entries;
            }
        }
        QCOMPARE(entries, 1000);
        QVERIFY(loaded <= 16 * 1024 * 1024);
        QVERIFY(loaded > 0);
    }

    // exiftool writes the EXIF block into a JPEG; we read it, change it and
    // write it back; exiftool reads our values.
    void exiftoolRoundTrip()
    {
        VISTREL_REQUIRE_TOOL(tool, "exiftool");
        QTemporaryDir dir;
        const QString path = dir.filePath("carrier.jpg");
        const QString thumbPath = dir.filePath("thumb.jpg");
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(path, "JPG"));
        QVERIFY(picture.scaled(16, 8).save(thumbPath, "JPG"));
        const QStringList write{"-overwrite_original",
                                "-EXIF:DocumentName=Harbour at dusk",
                                "-EXIF:ImageDescription=Boats in the old harbour",
                                "-EXIF:Artist=Ann Artist",
                                "-EXIF:Copyright=(c) Ann Artist 2020",
                                "-EXIF:Make=Acme",
                                "-EXIF:Model=Cam 1",
                                "-EXIF:Software=Some Software 1.0 with room",
                                "-ExifImageWidth=1",
                                "-ExifImageHeight=1",
                                "-DateTimeOriginal=2020:06:01 12:00:00",
                                "-OffsetTimeOriginal=+02:00",
                                "-CreateDate=2019:01:02 03:04:05",
                                "-OffsetTimeDigitized=-05:30",
                                "-GPSLatitude=48.8583",
                                "-GPSLatitudeRef=S",
                                "-GPSLongitude=2.2945",
                                "-GPSLongitudeRef=W",
                                "-GPSAltitude=123.45",
                                "-GPSAltitudeRef#=1",
                                "-GPSImgDirection=271.5",
                                "-GPSImgDirectionRef=T",
                                "-GPSDateStamp=2016:05:04",
                                "-GPSTimeStamp=10:30:15.5",
                                "-ThumbnailImage<=" + thumbPath,
                                path};
        QByteArray err;
        QCOMPARE(VistrelTest::runTool(tool, write, nullptr, &err), 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray jpeg = file.readAll();
        file.close();
        const auto [at, length] = exifSegment(jpeg);
        QVERIFY(at > 0);
        const QByteArray block = jpeg.mid(at, length);

        ZqImage image(64, 32, ZqImageFormat8, ZqColor(0, 0, 0, 1));
        image.decodeExif(block);
        ZqImageMetadata& m = *image.metadata;
        QCOMPARE(m.title, QString("Harbour at dusk"));
        QCOMPARE(m.description, QString("Boats in the old harbour"));
        QCOMPARE(m.author, QString("Ann Artist"));
        QCOMPARE(m.copyright, QString("(c) Ann Artist 2020"));
        QCOMPARE(m.creatorTool, QString("Acme Cam 1"));
        QCOMPARE(m.captureDateTime, QDateTime(QDate(2020, 6, 1), QTime(12, 0), QTimeZone(7200)));
        QCOMPARE(m.exifSubIfd->getCreateDateTime(), QDateTime(QDate(2019, 1, 2), QTime(3, 4, 5), QTimeZone(-19800)));
        QVERIFY(near(m.latitude, -48.8583, 1e-5));
        QVERIFY(near(m.longitude, -2.2945, 1e-5));
        QVERIFY(near(m.altitude, -123.45));
        QVERIFY(near(m.heading, 271.5));
        QCOMPARE(m.gpsDateTime, QDateTime(QDate(2016, 5, 4), QTime(10, 30, 15, 500), QTimeZone::utc()));
        QFile thumbFile(thumbPath);
        QVERIFY(thumbFile.open(QIODevice::ReadOnly));
        QCOMPARE(image.metadata->exifIfd0->getNextIFD()->getThumbnailData(), thumbFile.readAll());
        QCOMPARE(image.thumb().size(), QSize(16, 8));

        m.setTitle("Quay at night");
        m.setDescription("Fishing boats");
        m.setAuthor("Bo Berg");
        m.setCopyright("(c) Bo Berg");
        m.latitude = 33.8568;
        m.longitude = 151.2153;
        m.altitude = 42.5;
        m.heading = -45.5;
        m.captureDateTime = QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7), QTimeZone(-(3 * 3600 + 30 * 60)));
        const QByteArray encoded = image.encodeExif();
        QCOMPARE(encoded.size(), block.size());
        jpeg.replace(at, length, encoded);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        file.close();

        QJsonObject tags = exiftoolRead(tool, path);
        QCOMPARE(tags.value("IFD0:DocumentName").toString(), QString("Quay at night"));
        QCOMPARE(tags.value("IFD0:ImageDescription").toString(), QString("Fishing boats"));
        QCOMPARE(tags.value("IFD0:Artist").toString(), QString("Bo Berg"));
        QCOMPARE(tags.value("IFD0:Copyright").toString(), QString("(c) Bo Berg"));
        QCOMPARE(tags.value("ExifIFD:DateTimeOriginal").toString(), QString("2021:03:04 05:06:07"));
        QCOMPARE(tags.value("ExifIFD:OffsetTimeOriginal").toString(), QString("-03:30"));
        QCOMPARE(tags.value("ExifIFD:ExifImageWidth").toInt(), 64);
        QVERIFY(near(tags.value("Composite:GPSLatitude").toDouble(), 33.8568, 1e-5));
        QVERIFY(near(tags.value("Composite:GPSLongitude").toDouble(), 151.2153, 1e-5));
        QCOMPARE(tags.value("GPS:GPSLatitudeRef").toString(), QString("N"));
        QCOMPARE(tags.value("GPS:GPSLongitudeRef").toString(), QString("E"));
        QVERIFY(near(tags.value("GPS:GPSAltitude").toDouble(), 42.5));
        QCOMPARE(tags.value("GPS:GPSAltitudeRef").toInt(), 0);
        QVERIFY(near(tags.value("GPS:GPSImgDirection").toDouble(), 314.5));
        QVERIFY(tags.value("IFD0:Software").toString().startsWith(QCoreApplication::applicationName()));

        // An unset altitude disappears for exiftool too.
        ZqImage second(64, 32, ZqImageFormat8, ZqColor(0, 0, 0, 1));
        second.decodeExif(encoded);
        second.metadata->altitude = -1000000.0;
        jpeg.replace(at, length, second.encodeExif());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        file.close();
        tags = exiftoolRead(tool, path);
        QVERIFY(!tags.contains("GPS:GPSAltitude"));
        QVERIFY(near(tags.value("Composite:GPSLatitude").toDouble(), 33.8568, 1e-5));
    }
};

VISTREL_TEST_MAIN(TestExif)
#include "tst_zqexif.moc"
