// Image metadata into the node's records and back into output images.
#include "zqpanoramanode.h"
#include "zqpanoramanode_p.h"

#include "datamodel/zqdmuserdata.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqviewingparameters.h"
#include "zqimagemetadata.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// Same as the remapper's angle wrap: above -180 up to 180.
double wrapAngle(double angle)
{
    const double x = angle / 360.0 + 0.5 - std::floor(angle / 360.0 + 0.5);
    return x == 0 ? 180.0 : (x - 0.5) * 360.0;
}
} // namespace

// The first cube face when it has a size, else the main image.
static QSharedPointer<ZqImage> metadataSource(VsrPanorama* set)
{
    if (hasSize(set->cubeFaces[0]))
        return set->cubeFaces[0];
    return set->image;
}

void ZqPanoramaNode::readImageMetaData()
{
    const QSharedPointer<ZqImage> image = metadataSource(m_panorama.data());
    if (!hasSize(image) || !image->metadata)
        return;
    const ZqImageMetadata& meta = *image->metadata;
    ZqDMUserdata& u = *m_userdata;
    if (meta.latitude != 0 || meta.longitude != 0) {
        u.setLatitude(meta.latitude);
        u.setLongitude(meta.longitude);
        u.altitude = std::clamp(meta.altitude, -10000.0, 10000.0);
    }
    u.heading = meta.heading;
    if (meta.initialHorizontalFov > 1) {
        m_viewingParameters->defaultPan = -meta.initialViewHeading;
        m_viewingParameters->defaultTilt = meta.initialViewPitch;
        m_viewingParameters->defaultFov = meta.initialHorizontalFov;
    }
    if (u.title().isEmpty()) {
        if (!meta.title.isEmpty()) {
            u.setTitle(meta.title);
            if (u.description.isEmpty())
                u.description = meta.description;
        } else {
            u.setTitle(meta.description);
        }
    }
    if (u.author.isEmpty())
        u.author = meta.author;
    if (u.copyright.isEmpty())
        u.copyright = meta.copyright;
    if (u.source.isEmpty())
        u.source = meta.source;
    if (u.information.isEmpty())
        u.information = meta.information;
    const QDateTime reference = meta.gpsDateTime.isValid() ? meta.gpsDateTime : meta.captureDateTime;
    if (u.dateTime.isEmpty() && reference.isValid())
        u.dateTime = QLocale::system().toString(reference, QLocale::ShortFormat);
    if (u.dateTime.isEmpty())
        u.dateTime = meta.dateTime;
    if (u.captureDateTime.isNull() && reference.isValid())
        u.captureDateTime = reference;
    for (const QString& tag : meta.tags)
        u.addTag(tag);
    m_input->levelPitch = meta.pitch;
    m_input->levelRoll = meta.roll;
}

void ZqPanoramaNode::addImageCaptureDateTime()
{
    if (!m_userdata->captureDateTime.isNull())
        return;
    const QSharedPointer<ZqImage> image = metadataSource(m_panorama.data());
    if (hasSize(image) && image->metadata && image->metadata->captureDateTime.isValid()) {
        m_userdata->captureDateTime = image->metadata->captureDateTime;
        return;
    }
    const QString file = imageFilename(true);
    if (!file.isEmpty())
        m_userdata->captureDateTime = QFileInfo(file).lastModified();
}

void ZqPanoramaNode::applyMetaDataToImage(QSharedPointer<ZqImage> image)
{
    if (!hasSize(image))
        return;
    if (!image->metadata)
        image->metadata = QSharedPointer<ZqImageMetadata>::create();
    ZqImageMetadata& meta = *image->metadata;
    const ZqDMUserdata& u = *m_userdata;
    if (u.hasGps()) {
        meta.latitude = u.latitude;
        meta.longitude = u.longitude;
        meta.altitude = u.altitude > -10000 ? u.altitude : -100000;
    }
    meta.heading = u.heading;
    meta.initialViewHeading = -m_viewingParameters->defaultPan;
    meta.initialViewPitch = m_viewingParameters->defaultTilt;
    meta.initialHorizontalFov = m_viewingParameters->defaultFov;
    meta.setTitle(u.title());
    meta.setDescription(u.description);
    meta.setAuthor(u.author);
    meta.setCopyright(u.copyright);
    meta.setSource(u.source);
    meta.setInformation(u.information);
    meta.setDateTime(u.dateTime);
    meta.captureDateTime = u.captureDateTime;
}

QSharedPointer<ZqImage> ZqPanoramaNode::applyGoogleMetadata(QSharedPointer<ZqImage> image, ZqRemapParameter parameter,
                                                            bool crop, QSharedPointer<ZqProgress> progress)
{
    if (!image)
        return image;
    if (!image->metadata)
        image->metadata = QSharedPointer<ZqImageMetadata>::create();
    double minPan = m_viewingParameters->minPan;
    double maxPan = m_viewingParameters->maxPan;
    double minTilt = m_viewingParameters->minTilt;
    double maxTilt = m_viewingParameters->maxTilt;
    if (m_panorama->panoType() == PanoTypeCylindrical) {
        const double a = m_panorama->hfov;
        if (a < 360) {
            minPan = -a / 2;
            maxPan = a / 2;
        }
        const double w = m_panorama->image->width();
        const double h = m_panorama->image->height();
        if (w > 0 && a > 0) {
            const double t = std::atan(h * M_PI / ((360.0 / a) * w)) * 180.0 / M_PI;
            minTilt = std::max(-t, minTilt);
            maxTilt = std::min(t, maxTilt);
        }
    }
    const int W = image->width();
    const int H = image->height();
    const double panRange = maxPan - minPan;
    const double tiltRange = maxTilt - minTilt;
    const bool equi = parameter.projection == ProjectionEqui;
    double shift = 0;
    QSharedPointer<ZqImage> result = image;
    if (crop && equi && (panRange < 360 || tiltRange < 180) && W > 0 && H > 0) {
        int left = 0;
        int cropWidth = W;
        if (panRange < 360) {
            left = int((180.0 + parameter.pan - maxPan) * W / 360.0);
            cropWidth = int(panRange * W / 360.0);
        }
        int top = 0;
        int cropHeight = H;
        if (tiltRange < 180) {
            top = int((90.0 - maxTilt) * H / 180.0);
            cropHeight = int(tiltRange * H / 180.0);
        }
        while (left < 0)
            left += W;
        result = image->getSubImage(left, top, unsigned(std::max(cropWidth, 0)), unsigned(std::max(cropHeight, 0)),
                                    ZqColor(0, 0, 0, 0));
        if (left + cropWidth > W)
            result->insertImage(W - left, -top, image, false, false);
        result->copyMetaData(image);
        result->copyImageProfileData(image);
        if (!result->metadata)
            result->metadata = QSharedPointer<ZqImageMetadata>::create();
        result->metadata->equirectangular = true;
        result->buildPyramid(progress);
        result->metadata->fullPanoSize = QSize(W, H);
        result->metadata->croppedAreaSize = QSize(cropWidth, cropHeight);
        result->metadata->croppedAreaTopLeft = QPoint((W - cropWidth) / 2, top);
        shift = ((W - cropWidth) / 2 - left) * 360.0 / W;
    } else {
        image->metadata->equirectangular = equi;
        image->metadata->fullPanoSize = QSize(W, H);
        image->metadata->croppedAreaSize = QSize(W, H);
        image->metadata->croppedAreaTopLeft = QPoint(0, 0);
    }
    ZqImageMetadata& meta = *result->metadata;
    meta.heading = wrapAngle(m_userdata->heading - parameter.pan - shift);
    meta.initialViewHeading = meta.initialViewHeading + parameter.pan + shift;
    return result;
}

void ZqPanoramaNode::patchesModified()
{
    patchesModifiedTime = QDateTime::currentDateTimeUtc();
}
