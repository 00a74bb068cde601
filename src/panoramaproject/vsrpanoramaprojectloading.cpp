// The project's entry points to its background image loader.
#include "vsrpanoramaproject.h"

#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "datamodel/zqdmfile.h"
#include "zqloadthreadwork.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"

#include <QImage>

void VsrPanoramaProject::addLoadImageQueue(ZqPanoramaNodeSPtr node, bool toFront, bool unloadAfterLoading)
{
    if (node && loader_)
        loader_->addNode(node, toFront, unloadAfterLoading);
}

bool VsrPanoramaProject::jumpLoadingQueue(ZqPanoramaNodeSPtr node, bool force)
{
    return loader_ && loader_->jumpQueue(node, force);
}

bool VsrPanoramaProject::isInLoadingQueue(ZqPanoramaNodeSPtr node) const
{
    return loader_ && loader_->queueContains(node);
}

bool VsrPanoramaProject::isLoading(ZqPanoramaNodeSPtr node) const
{
    return loader_ && node && loader_->isLoading(node);
}

bool VsrPanoramaProject::loadImages(ZqProgressPtr progress)
{
    ZqProgressPtr sub;
    if (progress) {
        sub = progress->getSubProgress();
        progress->setMaximum(int(nodeList.size()));
        progress->setValue(1);
    }
    bool result = true;
    const QList<ZqPanoramaNodeSPtr> nodes = nodeList;
    for (const ZqPanoramaNodeSPtr& node : nodes) {
        const QSharedPointer<ZqPanoInput> input = node->input();
        if (input->size.width() <= 0 || input->size.height() <= 0 || node->panorama()->panoType() == 0
            || node->panorama()->mapType() == 0)
            node->loadImageMetadata(sub);
        if (node->panorama()->mapType() != 0) {
            if (!node->queueLoadImages(false))
                result = false;
        } else if (node->hasImage()) {
            result = false; // the image was not identified
        }
        if (progress) {
            progress->setLabel(tr("Node: %1").arg(node->displayName(0)));
            progress->step();
            if (progress->canceled())
                break;
        }
    }
    return result;
}

void VsrPanoramaProject::waitForImagesLoaded(ZqProgressPtr progress)
{
    const QList<ZqPanoramaNodeSPtr> nodes = nodeList;
    for (const ZqPanoramaNodeSPtr& node : nodes) {
        node->waitForImageLoaded(progress);
        if (progress && progress->canceled())
            break;
    }
}

void VsrPanoramaProject::clearCache()
{
    for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList))
        node->clearCache();
}

QImage VsrPanoramaProject::getPreviewImage(int width, int height, ZqProgressPtr progress)
{
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    const QSharedPointer<ZqDMFile> custom = settings_->customPreview;
    if (custom && !custom->rawName.isEmpty() && !custom->rawName.contains(QLatin1String("://"))) {
        QImage image(expandFilename(custom->rawName, true));
        if (!image.isNull()) {
            image = image.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            if (!image.isNull())
                return image;
        }
    }
    if (const ZqPanoramaNodeSPtr start = startNode())
        return start->getPreviewImage(width, height, true, progress);
    return ZqProject::getPreviewImage(width, height, progress);
}
