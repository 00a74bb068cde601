// Node pictures asked for by the skins' node image elements: rendered from the
// node's panorama, written in the element's format and reused while current.
#include "htmlpanorama/zqhtmlpanorama.h"

#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqdmfile.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoremap/vsrpanorama.h"
#include "thumbnails/zqthumbparameter.h"
#include "zqimage.h"
#include "zqimageimagetools.h"
#include "zqimagetools.h"
#include "zqprogress.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Missing, or older than the node's input or the request.
bool outdated(const SkinNodeImageRequest& request, const QDateTime& sourceTime)
{
    const QFileInfo info(request.path);
    if (!info.exists())
        return true;
    const QDateTime written = info.lastModified();
    return (sourceTime.isValid() && written < sourceTime) || (request.timestamp.isValid() && written < request.timestamp);
}

ZqThumbParameter thumbParameter(const SkinNodeImageRequest& request)
{
    ZqThumbParameter parameter;
    parameter.type = ThumbnailType(request.thumbnailType);
    parameter.explicitProjection = Projection(request.projection);
    parameter.pan = float(request.pan);
    parameter.tilt = float(request.tilt);
    parameter.fov = float(request.fov);
    parameter.roll = float(request.roll);
    parameter.width = request.size.width();
    parameter.height = request.size.height();
    parameter.timestamp = request.timestamp;
    return parameter;
}
} // namespace

void ZqHtmlPanorama::addNodeImageRequests(const QMultiMap<QString, SkinNodeImageRequest>& requests)
{
    for (auto it = requests.cbegin(); it != requests.cend(); ++it)
        nodeImageRequests.insert(it.key(), it.value());
}

bool ZqHtmlPanorama::probeNodeThumbnails(QSharedPointer<ZqPanoramaNode> node, QDateTime& sourceTime)
{
    const QList<SkinNodeImageRequest> requests = nodeImageRequests.values(node->id());
    if (requests.isEmpty())
        return false;
    const QString model = node->is3dModel() ? node->input()->modelFile->rawName : QString();
    if (!model.isEmpty() && !model.contains(QLatin1String("://"))) {
        const QFileInfo info(node->expandFilename(model, true));
        if (info.exists() && (!sourceTime.isValid() || info.lastModified() > sourceTime))
            sourceTime = info.lastModified();
    }
    bool any = false;
    for (const SkinNodeImageRequest& request : requests) {
        fileList.append(request.path, QStringLiteral("thumbnail"));
        any = outdated(request, sourceTime) || any;
    }
    return any;
}

void ZqHtmlPanorama::createThumbnails(QSharedPointer<ZqPanoramaNode> node, QDateTime sourceTime,
                                      QSharedPointer<ZqProgress> progress)
{
    const QList<SkinNodeImageRequest> requests = nodeImageRequests.values(node->id());
    for (const SkinNodeImageRequest& request : requests) {
        if (!outdated(request, sourceTime))
            continue;
        if (!node->is3dModel() && !waitForNodeImage(node, progress))
            return;
        if (progress && progress->canceled())
            return;
        const QSharedPointer<ZqImage> image = node->getThumbnail(thumbParameter(request), progress);
        if (progress && progress->canceled())
            return;
        if (!image)
            continue;
        const QSharedPointer<ZqImage> source = node->panorama()->metadataImage();
        if (source)
            image->copyImageProfileData(source);
        QDir().mkpath(QFileInfo(request.path).absolutePath());
        saveNodeImage(request, image);
    }
}

void ZqHtmlPanorama::saveNodeImage(const SkinNodeImageRequest& request, QSharedPointer<ZqImage> image)
{
    if (!image || image->width() <= 0 || image->height() <= 0)
        return;
    const auto p = project();
    const OutputProfile profile = p ? p->projectSettings()->outputProfile : OutputProfileSrgb;
    if (profile != OutputProfileKeep)
        image->convertToIccProfile(ZqImage::getIccProfile(profile));
    const QImage picture = image->toQImage();
    if (qAlpha(picture.pixel(0, 0)) == 0)
        qDebug() << "empty image";
    QByteArray bytes;
    if (request.imageFormat == 1)
        bytes = getImageJpeg(picture, request.quality);
    else if (request.imageFormat == 0)
        bytes = getImagePNG(picture);
    else
        bytes = getImageWebP(picture, request.quality);
    QFile file(request.path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

void ZqHtmlPanorama::addNodeThumbnails(QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress)
{
    // A changed input file makes every picture of the node outdated.
    QDateTime sourceTime = node->filesModified() ? QDateTime::currentDateTimeUtc() : node->maxFileModified();
    if (probeNodeThumbnails(node, sourceTime))
        createThumbnails(node, sourceTime, progress);
}
