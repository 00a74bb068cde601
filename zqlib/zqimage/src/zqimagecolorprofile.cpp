// Metadata blocks (EXIF, XMP) and ICC colour management of an image.
#include "zqimage.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <lcms2.h>

#include <cmath>
#include <limits>
#include <memory>

#include "zqimagereaderwriter.h"
#include "zqimagexmp.h"
#include "zqsettings.h"
#include "zqtiffifd.h"

namespace {
bool exifSetting(const char* name)
{
    return settings.value(QStringLiteral("zqimage/exif/%1").arg(QLatin1String(name)), true).toBool();
}

QByteArray saveProfile(cmsHPROFILE profile)
{
    QByteArray bytes;
    if (!profile)
        return bytes;
    cmsUInt32Number size = 0;
    if (cmsSaveProfileToMem(profile, nullptr, &size) && size > 0) {
        bytes.resize(int(size));
        if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
            bytes.clear();
    }
    return bytes;
}

void setDescription(cmsHPROFILE profile, const char* text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(mlu, "en", "US", text);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

// The output profiles are built from their published primaries, white point
// and tone curves rather than read from shipped files.
QByteArray builtInProfile(const QString& name)
{
    const cmsCIExyY d65 = {0.3127, 0.3290, 1.0};
    cmsHPROFILE profile = nullptr;
    if (name == QLatin1String("sRGB2014")) {
        profile = cmsCreate_sRGBProfile();
    } else if (name == QLatin1String("DisplayP3")) {
        const cmsFloat64Number srgbCurve[5] = {2.4, 1.0 / 1.055, 0.055 / 1.055, 1.0 / 12.92, 0.04045};
        cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
        cmsToneCurve* curves[3] = {curve, curve, curve};
        const cmsCIExyYTRIPLE p3 = {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
        profile = cmsCreateRGBProfile(&d65, &p3, curves);
        cmsFreeToneCurve(curve);
        if (profile)
            setDescription(profile, "Display P3");
    } else if (name == QLatin1String("AdobeRGB1998")) {
        cmsToneCurve* curve = cmsBuildGamma(nullptr, 563.0 / 256.0);
        cmsToneCurve* curves[3] = {curve, curve, curve};
        const cmsCIExyYTRIPLE adobe = {{0.640, 0.330, 1.0}, {0.210, 0.710, 1.0}, {0.150, 0.060, 1.0}};
        profile = cmsCreateRGBProfile(&d65, &adobe, curves);
        cmsFreeToneCurve(curve);
        if (profile)
            setDescription(profile, "Adobe RGB (1998)");
    }
    const QByteArray bytes = saveProfile(profile);
    if (profile)
        cmsCloseProfile(profile);
    return bytes;
}
} // namespace

void ZqImage::copyMetaData(const ZqImage* other)
{
    if (!other)
        return;
    if (other->metadata && metadata)
        metadata->copy(other->metadata.data());
    fileTime = other->fileTime;
}

void ZqImage::copyMetaData(QSharedPointer<ZqImage> other)
{
    copyMetaData(other.data());
}

void ZqImage::decodeExif(const QByteArray& exif)
{
    metadata->rawExif = exif;
    // The directories read the block on demand, so they keep their own copy alive.
    auto bytes = QSharedPointer<QByteArray>::create(exif);
    auto device = QSharedPointer<QBuffer>::create(bytes.data());
    device->open(QIODevice::ReadOnly);
    auto ifd0 = QSharedPointer<ZqTiffIFD>::create(device.data());
    metadata->exifIfd0.reset();
    if (!ifd0->readTIFFHeader())
        return;
    ifd0->keepDevice(device, bytes);
    metadata->exifIfd0 = ifd0;
    metadata->setRawDescription(ifd0->getImageDescription().trimmed());

    auto take = [](const char* setting, const QString& text, auto setter) {
        if (exifSetting(setting) && !text.isEmpty())
            setter(text.trimmed());
    };
    ZqImageMetadata* m = metadata.data();
    take("readtitle", ifd0->getDocumentName(), [m](const QString& t) { m->setTitle(t); });
    take("readdescription", ifd0->getImageDescription(), [m](const QString& t) { m->setDescription(t); });
    take("readartist", ifd0->getArtist(), [m](const QString& t) { m->setAuthor(t); });
    take("readcopyright", ifd0->getCopyright(), [m](const QString& t) { m->setCopyright(t); });
    take("readdatetime", ifd0->getDateTime(), [m](const QString& t) { m->setDateTime(t); });
    if (!ifd0->getMake().isEmpty())
        m->setCreatorTool((ifd0->getMake() + QLatin1Char(' ') + ifd0->getModel()).trimmed());

    m->exifSubIfd = ifd0->getExifIFD();
    m->gpsIfd = ifd0->getGpsIFD();
    if (m->exifSubIfd && exifSetting("readdatetime")) {
        const QDateTime original = m->exifSubIfd->getDateTimeOriginal();
        if (original.isValid()) {
            m->captureDateTime = original;
        } else {
            const QDateTime created = m->exifSubIfd->getCreateDateTime();
            if (created.isValid())
                m->captureDateTime = created;
        }
    }
    if (m->exifSubIfd && exifSetting("readtheta")) {
        const auto makerNote = m->exifSubIfd->getMakerNoteIFD();
        if (const auto theta = makerNote ? makerNote->getThetaIFD() : QSharedPointer<ZqTiffIFD>()) {
            const double compass = theta->getThetaCompass();
            if (std::isfinite(compass))
                m->heading = compass;
            const QList<ZqRational> tilt = theta->getThetaAccelerometer();
            auto angle = [](const ZqRational& r, double& field) {
                if (r.denominator != 0 && std::fabs(r.toDouble()) < 360.0)
                    field = r.toDouble();
            };
            if (tilt.size() >= 2) {
                angle(tilt[0], m->roll);
                angle(tilt[1], m->pitch);
            }
        }
    }
    if (m->gpsIfd && exifSetting("readgps")) {
        m->latitude = m->gpsIfd->getLatitude();
        m->longitude = m->gpsIfd->getLongitude();
        // A zero denominator gives no direction at all.
        if (m->gpsIfd->hasHeading() && std::isfinite(m->gpsIfd->getHeading()))
            m->heading = m->gpsIfd->getHeading();
        const double altitude = m->gpsIfd->getAltitude();
        if (altitude > -10000.0)
            m->altitude = altitude;
        const QDateTime gpsTime = m->gpsIfd->getGpsTimestamp();
        if (gpsTime.isValid()) {
            m->gpsDateTime = gpsTime;
            if (!m->captureDateTime.isValid())
                m->captureDateTime = gpsTime;
        }
    }
    if (auto ifd1 = ifd0->getNextIFD()) {
        QByteArray thumbBytes = ifd1->getThumbnailData();
        if (!thumbBytes.isEmpty()) {
            ZqImage thumb;
            if (thumb.fromData(&thumbBytes, nullptr) && thumb.width() > 0 && thumb.height() > 0)
                setThumb(thumb.toQImage());
        }
    }
}

QByteArray ZqImage::encodeExif()
{
    // EXIF is only edited, never created: every value goes into the bytes it
    // already had, so the block keeps its size and layout.
    QByteArray result = metadata->rawExif;
    if (result.isEmpty())
        return result;
    QBuffer device(&result);
    if (!device.open(QIODevice::ReadWrite))
        return metadata->rawExif;
    ZqTiffIFD ifd0(&device);
    if (!ifd0.readTIFFHeader())
        return metadata->rawExif;
    const ZqImageMetadata* m = metadata.data();
    ifd0.setDocumentName(m->title);
    ifd0.setCopyright(m->copyright);
    ifd0.setImageDescription(m->description);
    ifd0.setArtist(m->author);
    ifd0.setDateTime(m->dateTime);
    ifd0.setSoftware(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    if (const auto exif = ifd0.getExifIFD()) {
        exif->setImageDimension(QSize(width(), height()));
        exif->setDateTimeOriginal(m->captureDateTime);
        exif->setCreateDateTime(m->captureDateTime);
        const auto makerNote = exif->getMakerNoteIFD();
        if (const auto theta = makerNote ? makerNote->getThetaIFD() : QSharedPointer<ZqTiffIFD>()) {
            theta->setThetaCompass(m->heading);
            QList<ZqRational> tilt = theta->getThetaAccelerometer();
            if (tilt.size() >= 2) {
                const double angles[2] = {m->roll, m->pitch};
                for (int i = 0; i < 2; ++i) {
                    const double n = std::floor(angles[i] * tilt[i].denominator + 0.5);
                    if (std::fabs(n) <= double(std::numeric_limits<qint32>::max()))
                        tilt[i].numerator = qint32(n);
                }
                theta->setThetaAccelerometer(tilt);
            }
        }
    }
    if (const auto gps = ifd0.getGpsIFD()) {
        gps->setLatitude(m->latitude);
        gps->setLongitude(m->longitude);
        if (m->altitude > -10000.0)
            gps->setAltitude(m->altitude);
        else
            gps->removeAltitude();
        gps->setHeading(m->heading);
    }
    if (const auto ifd1 = ifd0.getNextIFD()) {
        const qsizetype slot = ifd1->getThumbnailData().size();
        if (slot > 0 && width() > 0 && height() > 0) {
            const quint32 w = quint32(width()), h = quint32(height());
            const QSize size = w > h ? QSize(160, qMax(1, int(h * 160 / w))) : QSize(qMax(1, int(w * 160 / h)), 160);
            const QByteArray thumb = getJpegThumb(size, int(slot));
            if (!thumb.isEmpty() && thumb.size() <= slot)
                ifd1->setThumbnailData(thumb);
        }
    }
    return result;
}

void ZqImage::decodeXmp(const QByteArray& packet)
{
    metadata->rawXmp = packet;
    if (metadata->xmp)
        metadata->xmp->decode(packet, this);
}

QByteArray ZqImage::encodeXmp(bool keepExisting)
{
    if (!metadata->xmp)
        return QByteArray();
    return metadata->xmp->encode(keepExisting ? metadata->rawXmp : QByteArray(), this);
}

QByteArray ZqImage::getJpegThumb(QSize size, int maxBytes)
{
    const QImage source = thumbnailSource();
    if (source.isNull() || !size.isValid())
        return QByteArray();
    ZqImage small(source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    small.saveProperties.map.insert(QStringLiteral("nometadata"), 1);
    small.saveProperties.map.insert(QStringLiteral("subsampling"), true);
    QByteArray bytes;
    int quality = 90;
    do {
        quality -= 5;
        small.saveProperties.map.insert(QStringLiteral("quality"), quality);
        std::unique_ptr<ZqImageReaderWriter> writer(ZqImageReaderWriter::factory(&small, QStringLiteral("jpg")));
        if (!writer)
            return QByteArray();
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!writer->save(&buffer, nullptr))
            return QByteArray();
    } while (quality >= 6 && bytes.size() > maxBytes);
    return bytes.size() <= maxBytes ? bytes : QByteArray();
}

QImage ZqImage::thumbnailSource()
{
    return toQImage();
}

bool ZqImage::convertToIccProfile(QByteArray target)
{
    if (profileData.isEmpty() && target.isEmpty())
        return false;
    cmsHPROFILE source = profileData.isEmpty()
        ? cmsCreate_sRGBProfile()
        : cmsOpenProfileFromMem(profileData.constData(), cmsUInt32Number(profileData.size()));
    if (!source) {
        qDebug() << "error in input color profile";
        return false;
    }
    cmsHPROFILE destination = target.isEmpty()
        ? cmsCreate_sRGBProfile()
        : cmsOpenProfileFromMem(target.constData(), cmsUInt32Number(target.size()));
    if (!destination) {
        cmsCloseProfile(source);
        qDebug() << "error in output color profile";
        return false;
    }
    const cmsUInt32Number type = format == ZqImageFormat8 ? TYPE_RGBA_8
        : format == ZqImageFormat16                       ? TYPE_RGBA_16
                                                          : TYPE_RGBA_FLT;
    // Alpha rides along as an extra channel and is copied unchanged.
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, type, destination, type, INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA);
    if (!transform) {
        qDebug() << "Error: failed to create Transform from cmsCreateTransform";
        cmsCloseProfile(source);
        cmsCloseProfile(destination);
        return false;
    }
    transformPixels(transform);
    cmsDeleteTransform(transform);
    profileData = target.isEmpty() ? saveProfile(destination) : target;
    cmsCloseProfile(source);
    cmsCloseProfile(destination);
    return true;
}

void ZqImage::transformPixels(void* transform)
{
    const int w = width();
    for (int y = 0; y < height(); ++y) {
        const uchar* in = data(0, unsigned(y), false);
        uchar* out = data(0, unsigned(y), true);
        if (!in || !out)
            return;
        cmsDoTransform(static_cast<cmsHTRANSFORM>(transform), in, out, cmsUInt32Number(w));
    }
}

void ZqImage::testForAdobeRGB()
{
    if (!metadata->exifIfd0 || !metadata->exifSubIfd)
        return;
    if (metadata->exifSubIfd->getColorspace() != 0xFFFF)
        return;
    auto matches = [](const QList<ZqRational>& values, const QList<ZqRational>& expected) {
        return values == expected;
    };
    const ZqTiffIFD* ifd = metadata->exifIfd0.data();
    if (!matches(ifd->getWhitepoint(), {{313, 1000}, {329, 1000}}))
        return;
    if (!matches(ifd->getPrimaryChromaticities(),
                 {{64, 100}, {33, 100}, {21, 100}, {71, 100}, {15, 100}, {6, 100}}))
        return;
    if (!matches(ifd->getYCbCrCoefficients(), {{299, 1000}, {587, 1000}, {114, 1000}}))
        return;
    qDebug() << "Assigning Adobe RGB profile";
    profileData = getIccProfile(QStringLiteral("AdobeRGB1998"));
}

QByteArray ZqImage::getIccProfile(const QString& name)
{
    if (name.isEmpty())
        return QByteArray();
    QFile resource(QStringLiteral(":/resources/%1.icc").arg(name));
    if (resource.open(QIODevice::ReadOnly))
        return resource.readAll();
    const QByteArray built = builtInProfile(name);
    if (built.isEmpty())
        qDebug() << "ICC profile missing!" << name;
    return built;
}

QByteArray ZqImage::getIccProfile(OutputProfile profile)
{
    switch (profile) {
    case ProfileSRGB: return getIccProfile(QStringLiteral("sRGB2014"));
    case ProfileDisplayP3: return getIccProfile(QStringLiteral("DisplayP3"));
    case ProfileAdobeRGB: return getIccProfile(QStringLiteral("AdobeRGB1998"));
    case OutputProfileKeep: break;
    }
    return QByteArray();
}

QString ZqImage::iccProfileDescription(const QByteArray& profile)
{
    if (profile.isEmpty())
        return QString();
    cmsHPROFILE handle = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
    if (!handle) {
        qDebug() << "error in color profile";
        return QString();
    }
    QString text;
    const cmsUInt32Number size = cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", nullptr, 0);
    if (size > 0) {
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
        cmsGetProfileInfo(handle, cmsInfoDescription, "en", "US", buffer.data(), size);
        text = QString::fromWCharArray(buffer.data());
    }
    cmsCloseProfile(handle);
    return text.trimmed();
}

QString ZqImage::iccProfileDescription()
{
    return iccProfileDescription(profileData);
}

QByteArray ZqImage::getScreenIccProfile(QWidget* widget)
{
    QScreen* screen = nullptr;
    if (widget && widget->window()) {
        const QRect area = widget->window()->geometry();
        for (QScreen* s : QGuiApplication::screens()) {
            if (s->geometry().intersects(area)) {
                screen = s;
                break;
            }
        }
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QByteArray();
    // Qt reports no display profile on every platform; an empty result means none.
    const QByteArray candidate = screen->property("iccProfile").toByteArray();
    return validScreenProfile(candidate);
}

QByteArray ZqImage::validScreenProfile(const QByteArray& candidate)
{
    if (candidate.isEmpty())
        return candidate;
    bool valid = candidate.size() >= 128 && candidate.mid(36, 4) == "acsp";
    if (valid) {
        cmsHPROFILE handle = cmsOpenProfileFromMem(candidate.constData(), cmsUInt32Number(candidate.size()));
        valid = handle != nullptr;
        if (handle)
            cmsCloseProfile(handle);
    }
    if (!valid) {
        qDebug() << "Ignoring invalid screen ICC profile.";
        return QByteArray();
    }
    return candidate;
}
