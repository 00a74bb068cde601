#include "zqimagexmp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QTimeZone>

#include <exempi/xmp.h>
#include <exempi/xmpconsts.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>

#include "zqimage.h"
#include "zqsettings.h"

namespace {
const char nsGPano[] = "http://ns.google.com/photos/1.0/panorama/";

class XmpText
{
public:
    XmpText() : s(xmp_string_new()) {}
    ~XmpText() { xmp_string_free(s); }
    XmpText(const XmpText&) = delete;
    XmpText& operator=(const XmpText&) = delete;
    QString text() const { return QString::fromUtf8(xmp_string_cstr(s)); }
    QByteArray bytes() const { return QByteArray(xmp_string_cstr(s)); }
    XmpStringPtr s;
};

class Packet
{
public:
    explicit Packet(const QByteArray& bytes)
        : xmp(bytes.isEmpty() ? xmp_new_empty() : xmp_new(bytes.constData(), size_t(bytes.size())))
    {
    }
    ~Packet()
    {
        if (xmp)
            xmp_free(xmp);
    }
    Packet(const Packet&) = delete;
    Packet& operator=(const Packet&) = delete;
    XmpPtr xmp;
};

void logError(const char* what)
{
    qDebug() << "XMP error" << xmp_get_error() << what;
}

bool readSetting(const char* name)
{
    return settings.value(QStringLiteral("zqimage/xmp/read%1").arg(QLatin1String(name)), true).toBool();
}

std::optional<QString> property(XmpPtr xmp, const char* ns, const char* name)
{
    XmpText value;
    if (!xmp_get_property(xmp, ns, name, value.s, nullptr))
        return std::nullopt;
    return value.text();
}

std::optional<QString> arrayItem(XmpPtr xmp, const char* ns, const char* name, int index)
{
    XmpText value;
    if (!xmp_get_array_item(xmp, ns, name, index, value.s, nullptr))
        return std::nullopt;
    return value.text();
}

// A decimal number in the C locale.
std::optional<double> number(XmpPtr xmp, const char* name)
{
    const auto text = property(xmp, nsGPano, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A pixel count, truncated toward zero; out of the 32-bit range counts as not parsing.
std::optional<int> pixels(XmpPtr xmp, const char* name)
{
    const auto v = number(xmp, name);
    if (!v || !(std::fabs(*v) < double(std::numeric_limits<int>::max())))
        return std::nullopt;
    return int(*v);
}

std::optional<QSize> pixelPair(XmpPtr xmp, const char* first, const char* second)
{
    const auto a = pixels(xmp, first);
    if (!a)
        return std::nullopt;
    const auto b = pixels(xmp, second);
    if (!b)
        return std::nullopt;
    return QSize(*a, *b);
}

XmpDateTime xmpNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc();
    XmpDateTime t{};
    t.year = now.date().year();
    t.month = now.date().month();
    t.day = now.date().day();
    t.hour = now.time().hour();
    t.minute = now.time().minute();
    t.second = now.time().second();
    t.tzSign = offset > 0 ? 1 : offset < 0 ? -1 : 0;
    t.tzHour = std::abs(offset) / 3600;
    t.tzMinute = std::abs(offset) % 3600 / 60;
    t.nanoSecond = now.time().msec() * 1000000;
    return t;
}

// A direction in tenths of a degree within 0 to 3599.
int tenthsOfCircle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    const double tenths = std::trunc(std::fmod(degrees * 10.0, 3600.0));
    const int t = int(tenths);
    return t < 0 ? t + 3600 : t;
}
} // namespace

ZqImageXmp::ZqImageXmp()
{
    static std::once_flag initialised;
    std::call_once(initialised, [] {
        if (!xmp_init()) {
            qCritical() << "XMP toolkit could not be initialised";
            std::exit(1);
        }
        XmpText prefix;
        xmp_register_namespace(nsGPano, "GPano", prefix.s);
    });
}

ZqImageXmp::~ZqImageXmp() = default;

bool ZqImageXmp::decode(const QByteArray& packet, ZqImage* image)
{
    if (!image || !image->metadata)
        return false;
    Packet p(packet);
    if (!p.xmp) {
        logError("parsing the packet");
        return false;
    }
    XmpPtr xmp = p.xmp;
    ZqImageMetadata* m = image->metadata.data();

    if (const auto tool = property(xmp, NS_XAP, "CreatorTool"))
        m->setCreatorTool(*tool);
    if (readSetting("title"))
        if (const auto title = arrayItem(xmp, NS_DC, "title", 1))
            m->setTitle(*title);
    if (const auto description = arrayItem(xmp, NS_DC, "description", 1)) {
        m->setRawDescription(*description);
        if (readSetting("description"))
            m->setDescription(*description);
    }
    if (readSetting("copyright"))
        if (const auto rights = arrayItem(xmp, NS_DC, "rights", 1))
            m->setCopyright(*rights);
    if (readSetting("artist"))
        if (const auto creator = arrayItem(xmp, NS_DC, "creator", 1))
            m->setAuthor(*creator);
    if (readSetting("source")) {
        if (const auto source = property(xmp, NS_DC, "source"))
            m->setSource(*source);
        if (m->source.isEmpty())
            if (const auto source = property(xmp, NS_PHOTOSHOP, "Source"))
                m->setSource(*source);
    }
    if (readSetting("tags") && arrayItem(xmp, NS_DC, "subject", 1)) {
        for (int i = 1;; ++i) {
            const auto item = arrayItem(xmp, NS_DC, "subject", i);
            if (!item)
                break;
            m->tags.append(item->trimmed());
        }
        m->tags.removeDuplicates();
    }
    if (readSetting("gps")) {
        bool ok = false;
        // The reference word forces the sign; it does not flip it.
        auto coordinate = [&](const char* name, const char* refName, const char* negative, double& field) {
            const auto text = property(xmp, NS_EXIF, name);
            if (!text)
                return;
            double v = decodeGps(*text, &ok);
            if (!ok)
                return;
            const auto ref = property(xmp, NS_EXIF, refName);
            if (ref && ref->toLower() == QLatin1String(negative))
                v = -std::fabs(v);
            field = v;
        };
        coordinate("GPSLatitude", "GPSLatitudeRef", "south", m->latitude);
        coordinate("GPSLongitude", "GPSLongitudeRef", "west", m->longitude);
        if (const auto text = property(xmp, NS_EXIF, "GPSImgDirection")) {
            const double v = decodeFract(*text, &ok);
            if (ok)
                m->heading = v;
        }
        if (const auto text = property(xmp, NS_EXIF, "GPSAltitude")) {
            double v = decodeFract(*text, &ok);
            if (ok) {
                const auto ref = property(xmp, NS_EXIF, "GPSAltitudeRef");
                if (ref && *ref == QLatin1String("1"))
                    v = -v;
                m->altitude = v;
            }
        }
    }
    if (readSetting("datetime"))
        if (const auto created = property(xmp, NS_XAP, "CreateDate"))
            m->captureDateTime = QDateTime::fromString(created->trimmed(), Qt::ISODate);
    if (!readSetting("googlepano"))
        return true;
    const auto projection = property(xmp, nsGPano, "ProjectionType");
    if (!projection || *projection != QLatin1String("equirectangular"))
        return true;
    if (const auto v = number(xmp, "PoseHeadingDegrees"))
        m->heading = *v;
    if (const auto v = number(xmp, "PosePitchDegrees"); v && std::fabs(*v) < 360.0)
        m->pitch = *v;
    if (const auto v = number(xmp, "PoseRollDegrees"); v && std::fabs(*v) < 360.0)
        m->roll = *v;
    if (const auto v = number(xmp, "InitialViewHeadingDegrees"))
        m->initialViewHeading = *v;
    if (const auto v = number(xmp, "InitialViewPitchDegrees"))
        m->initialViewPitch = *v;
    if (const auto v = number(xmp, "InitialHorizontalFOVDegrees"))
        m->initialHorizontalFov = *v;
    if (const auto size = pixelPair(xmp, "CroppedAreaImageWidthPixels", "CroppedAreaImageHeightPixels"))
        m->croppedAreaSize = *size;
    if (const auto size = pixelPair(xmp, "FullPanoWidthPixels", "FullPanoHeightPixels")) {
        if (size->width() != 2 * size->height())
            qDebug() << "No real equi!";
        m->fullPanoSize = *size;
    }
    if (const auto offset = pixelPair(xmp, "CroppedAreaLeftPixels", "CroppedAreaTopPixels"))
        m->croppedAreaTopLeft = QPoint(offset->width(), offset->height());
    return true;
}

QByteArray ZqImageXmp::encode(const QByteArray& base, ZqImage* image)
{
    if (!image || !image->metadata)
        return {};
    Packet p(base);
    if (!p.xmp) {
        logError("parsing the packet");
        return {};
    }
    XmpPtr xmp = p.xmp;
    const ZqImageMetadata* m = image->metadata.data();

    const XmpDateTime now = xmpNow();
    xmp_set_property_date(xmp, NS_XAP, "MetadataDate", &now, 0);
    xmp_set_property_date(xmp, NS_XAP, "ModifyDate", &now, 0);
    if (m->captureDateTime.isValid())
        setPropertyValue(xmp, NS_XAP, "CreateDate", m->captureDateTime.toString(Qt::ISODate));
    setPropertyValue(xmp, NS_XAP, "CreatorTool",
                     QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    setLangArrayValue(xmp, NS_DC, "title", m->title);
    setLangArrayValue(xmp, NS_DC, "description", m->description);
    setLangArrayValue(xmp, NS_DC, "rights", m->copyright);
    setArrayValue(xmp, NS_DC, "creator", m->author, XMP_PROP_ARRAY_IS_ORDERED);
    setPropertyValue(xmp, NS_DC, "source", m->source);

    // Both 0 means no position; a NaN counts as a position.
    if (!(m->latitude == 0.0 && m->longitude == 0.0)) {
        setPropertyValue(xmp, NS_EXIF, "GPSLatitude", formatGps(m->latitude, true));
        setPropertyValue(xmp, NS_EXIF, "GPSLongitude", formatGps(m->longitude, false));
        if (m->altitude > -1000.0) {
            setPropertyValue(xmp, NS_EXIF, "GPSAltitudeRef", m->altitude >= 0.0 ? QStringLiteral("0") : QStringLiteral("1"));
            const double hundredths = std::floor(std::fabs(m->altitude) * 100.0 + 0.5);
            setPropertyValue(xmp, NS_EXIF, "GPSAltitude", QString::number(hundredths, 'f', 0) + QLatin1String("/100"));
        } else {
            removePropertyValue(xmp, NS_EXIF, "GPSAltitudeRef");
            removePropertyValue(xmp, NS_EXIF, "GPSAltitude");
        }
        setPropertyValue(xmp, NS_EXIF, "ExifVersion", QStringLiteral("0230"));
        setPropertyValue(xmp, NS_EXIF, "GPSImgDirection", QString::number(tenthsOfCircle(m->heading)) + QLatin1String("/10"));
        setPropertyValue(xmp, NS_EXIF, "GPSImgDirectionRef", QStringLiteral("T"));
        setPropertyValue(xmp, NS_EXIF, "GPSVersionID", QStringLiteral("2.3.0.0"));
        setPropertyValue(xmp, NS_EXIF, "GPSMapDatum", QStringLiteral("WGS84"));
        if (m->gpsDateTime.isValid())
            setPropertyValue(xmp, NS_EXIF, "GPSTimeStamp", m->gpsDateTime.toString(Qt::ISODate));
    }

    xmp_delete_property(xmp, NS_DC, "subject");
    for (const QString& tag : m->tags)
        xmp_append_array_item(xmp, NS_DC, "subject", XMP_PROP_VALUE_IS_ARRAY, tag.toUtf8().constData(), 0);

    if (!m->equirectangular) {
        // Collected first: the tree must not change under the iterator.
        QList<QByteArray> paths;
        if (XmpIteratorPtr it = xmp_iterator_new(xmp, nsGPano, nullptr, XMP_ITER_JUSTCHILDREN)) {
            XmpText schema, path, value;
            uint32_t options = 0;
            while (xmp_iterator_next(it, schema.s, path.s, value.s, &options))
                if (!path.bytes().isEmpty())
                    paths.append(path.bytes());
            xmp_iterator_free(it);
        }
        for (const QByteArray& path : paths)
            xmp_delete_property(xmp, nsGPano, path.constData());
    } else {
        auto decimal = [](double v) { return QString::number(v, 'f', 1); };
        setPropertyValue(xmp, nsGPano, "ProjectionType", QStringLiteral("equirectangular"));
        setPropertyValue(xmp, nsGPano, "UsePanoramaViewer", QStringLiteral("true"));
        setPropertyValue(xmp, nsGPano, "PoseHeadingDegrees", decimal(m->heading));
        setPropertyValue(xmp, nsGPano, "PosePitchDegrees", decimal(m->pitch));
        setPropertyValue(xmp, nsGPano, "PoseRollDegrees", decimal(m->roll));
        if (m->initialHorizontalFov > 1.0) {
            setPropertyValue(xmp, nsGPano, "InitialViewHeadingDegrees", decimal(m->initialViewHeading));
            setPropertyValue(xmp, nsGPano, "InitialViewPitchDegrees", decimal(m->initialViewPitch));
            setPropertyValue(xmp, nsGPano, "InitialViewRollDegrees", QStringLiteral("0"));
            setPropertyValue(xmp, nsGPano, "InitialHorizontalFOVDegrees", decimal(m->initialHorizontalFov));
        }
        setPropertyValue(xmp, nsGPano, "FullPanoWidthPixels", QString::number(m->fullPanoSize.width()));
        setPropertyValue(xmp, nsGPano, "FullPanoHeightPixels", QString::number(m->fullPanoSize.height()));
        setPropertyValue(xmp, nsGPano, "CroppedAreaImageWidthPixels", QString::number(m->croppedAreaSize.width()));
        setPropertyValue(xmp, nsGPano, "CroppedAreaImageHeightPixels", QString::number(m->croppedAreaSize.height()));
        setPropertyValue(xmp, nsGPano, "CroppedAreaLeftPixels", QString::number(m->croppedAreaTopLeft.x()));
        setPropertyValue(xmp, nsGPano, "CroppedAreaTopPixels", QString::number(m->croppedAreaTopLeft.y()));
    }

    XmpText out;
    if (!xmp_serialize_and_format(xmp, out.s, XMP_SERIAL_READONLYPACKET | XMP_SERIAL_USECOMPACTFORMAT, 0, "", "", 0)) {
        logError("writing the packet");
        return {};
    }
    return out.bytes();
}

double ZqImageXmp::decodeGps(const QString& text, bool* ok)
{
    bool parsed = false;
    if (ok)
        *ok = false;
    if (text.size() < 2)
        return 0.0;
    const QChar last = text.back();
    QString rest = text;
    if (last.isLetter())
        rest.chop(1);
    double value = 0.0;
    const QStringList parts = rest.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() == 2) {
        bool a = false, b = false;
        const int degrees = parts[0].toInt(&a, 10);
        const double minutes = parts[1].toDouble(&b);
        value = degrees + minutes / 60.0;
        parsed = a && b;
    } else if (parts.size() >= 3) {
        bool a = false, b = false, c = false;
        const int degrees = parts[0].toInt(&a, 10);
        const int minutes = parts[1].toInt(&b, 10);
        const int seconds = parts[2].toInt(&c, 10);
        value = degrees + minutes / 60.0 + seconds / 3600.0;
        parsed = a && b && c;
    } else {
        const QStringList fields = rest.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (fields.size() < 2)
            return 0.0;
        struct Fraction
        {
            bool isFraction = false, valid = false;
            double n = 0.0, d = 0.0;
        };
        auto fraction = [](const QString& s) {
            Fraction f;
            const QStringList pieces = s.split(QLatin1Char('/'), Qt::KeepEmptyParts);
            if (pieces.size() != 2)
                return f;
            bool a = false, b = false;
            f.isFraction = true;
            f.n = pieces[0].toDouble(&a);
            f.d = pieces[1].toDouble(&b);
            f.valid = a && b;
            return f;
        };
        const Fraction degrees = fraction(fields[0]);
        if (!degrees.valid)
            return 0.0;
        value = degrees.d != 0.0 ? degrees.n / degrees.d : 0.0;
        const Fraction minutes = fraction(fields[1]);
        if (minutes.isFraction) {
            if (!minutes.valid)
                return 0.0;
            if (minutes.d != 0.0)
                value += minutes.n / (60.0 * minutes.d);
        }
        parsed = true;
        if (fields.size() > 2) {
            const Fraction seconds = fraction(fields[2]);
            if (seconds.isFraction) {
                parsed = seconds.valid;
                if (seconds.valid && seconds.d != 0.0)
                    value += seconds.n / (3600.0 * seconds.d);
            }
        }
    }
    if (last == QLatin1Char('S') || last == QLatin1Char('W'))
        value = -value;
    if (ok)
        *ok = parsed;
    return value;
}

double ZqImageXmp::decodeFract(const QString& text, bool* ok)
{
    if (ok)
        *ok = false;
    if (text.size() < 2)
        return 0.0;
    const QStringList parts = text.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (parts.size() == 2) {
        bool a = false, b = false;
        const double denominator = parts[1].toDouble(&b);
        if (denominator == 0.0)
            return 0.0;
        const double numerator = parts[0].toDouble(&a);
        if (ok)
            *ok = a && b;
        return numerator / denominator;
    }
    return text.toDouble(ok);
}

QString ZqImageXmp::formatGps(double degrees, bool latitude)
{
    const QChar letter = latitude ? (degrees < 0 ? QLatin1Char('S') : QLatin1Char('N'))
                                  : (degrees < 0 ? QLatin1Char('W') : QLatin1Char('E'));
    double a = std::fabs(degrees);
    if (!std::isfinite(a))
        a = 0.0;
    const double whole = std::floor(a);
    return QStringLiteral("%1,%2%3")
        .arg(QString::number(whole, 'f', 0), QString::number((a - whole) * 60.0, 'f', 6), QString(letter));
}

void ZqImageXmp::setPropertyValue(_Xmp* xmp, const char* ns, const char* name, const QString& value)
{
    if (xmp_has_property(xmp, ns, name) || !value.isEmpty())
        xmp_set_property(xmp, ns, name, value.toUtf8().constData(), 0);
}

void ZqImageXmp::setLangArrayValue(_Xmp* xmp, const char* ns, const char* name, const QString& value)
{
    if (arrayItem(xmp, ns, name, 1) || !value.isEmpty())
        xmp_set_localized_text(xmp, ns, name, "", "x-default", value.toUtf8().constData(), 0);
}

void ZqImageXmp::setArrayValue(_Xmp* xmp, const char* ns, const char* name, const QString& value, quint32 form)
{
    if (arrayItem(xmp, ns, name, 1))
        xmp_set_array_item(xmp, ns, name, 1, value.toUtf8().constData(), 0);
    else if (!value.isEmpty())
        xmp_append_array_item(xmp, ns, name, form, value.toUtf8().constData(), 0);
}

void ZqImageXmp::removePropertyValue(_Xmp* xmp, const char* ns, const char* name)
{
    if (xmp_has_property(xmp, ns, name))
        xmp_delete_property(xmp, ns, name);
}
