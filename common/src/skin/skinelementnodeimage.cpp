#include "skinelementnodeimage.h"

#include "skin.h"
#include "skinkeywords.h"
#include "skinconfigfile/vsrconfigskinelement.h"
#include "datamodel/vsrpanoramaproject.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqimage.h"

#include <QPainter>
#include <QPainterPath>

SkinElementNodeImage::SkinElementNodeImage(QSharedPointer<Skin> skin)
    : SkinElementImage(skin)
{
    images.value(0)->setImage(placeholderImage(), -1);
}

QImage SkinElementNodeImage::placeholderImage()
{
    // A grey landscape: sky, sun, mountains and their reflection in water.
    QImage picture(570, 375, QImage::Format_RGB32);
    picture.fill(QColor(200, 200, 200));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(235, 235, 235));
    painter.drawEllipse(QPointF(430, 80), 40, 40);
    QPainterPath mountains;
    mountains.moveTo(0, 250);
    mountains.lineTo(150, 110);
    mountains.lineTo(260, 200);
    mountains.lineTo(360, 130);
    mountains.lineTo(570, 250);
    mountains.closeSubpath();
    painter.setBrush(QColor(120, 120, 120));
    painter.drawPath(mountains);
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRect(0, 250, 570, 125);
    painter.setOpacity(0.4);
    painter.setBrush(QColor(110, 110, 110));
    painter.drawPath(QTransform(1, 0, 0, -1, 0, 500).map(mountains));
    return picture;
}

void SkinElementNodeImage::save(VsrConfigSkinElement* node, ZipFile* archive, int* counter)
{
    const bool own = *counter >= 0;
    SkinElementResizable::save(node, archive, counter);
    if (!own)
        return;
    SkinKeywords::setElementType(node, ElementTypeNodeimage);
    node->writeValueInteger("firstframe", firstFrame);
    node->writeValueInteger("quality", quality);
    node->writeValueInteger("imageformat", imageFormat);
    node->writeValueString("alttext", altText);
    node->writeValueInteger("lazyloading", lazyLoading);
    node->writeValueString("nodeimagenodeid", nodeImageNodeId);
    SkinKeywords::setNodeImageThumbnailType(node, nodeImageThumbnailType);
    SkinKeywords::write(node, "nodeimageview", elementNodeImageViewMap, SkinElementNodeImageView(nodeImageView));
    node->writeValueFloat("nodeimagepan", nodeImagePan);
    node->writeValueFloat("nodeimagetilt", nodeImageTilt);
    node->writeValueFloat("nodeimageroll", nodeImageRoll);
    node->writeValueFloat("nodeimagefov", nodeImageFov);
    node->writeValueDateTime("timestamp", timestamp);
}

void SkinElementNodeImage::load(VsrConfigSkinElement* node, ZipFile* archive)
{
    const QSharedPointer<Skin> s = skinSPtr();
    if (!s)
        return;
    SkinElementResizable::load(node, archive);
    firstFrame = node->readValueInteger("firstframe", 0) != 0;
    quality = node->readValueInteger("quality", 90);
    imageFormat = node->readValueInteger("imageformat", 0);
    altText = node->readValueString("alttext", QString());
    lazyLoading = node->readValueInteger("lazyloading", 0) != 0;
    nodeImageNodeId = node->readValueString("nodeimagenodeid", QString());
    nodeImageThumbnailType = SkinKeywords::nodeImageThumbnailType(node);
    if (s->version > 3)
        nodeImageView = SkinKeywords::read(node, "nodeimageview", elementNodeImageViewMap, QStringLiteral("default"),
                                           ElementNodeImageViewDefault);
    else
        nodeImageView = node->readValueInteger("nodeimagedefaultview", 1) != 0 ? 0 : 2;
    nodeImagePan = float(node->readValueFloat("nodeimagepan", 0));
    nodeImageTilt = float(node->readValueFloat("nodeimagetilt", 0));
    nodeImageRoll = float(node->readValueFloat("nodeimageroll", 0));
    nodeImageFov = float(node->readValueFloat("nodeimagefov", 0));
    timestamp = node->readValueDateTime("timestamp", QDateTime());
    generateNodeImage();
}

void SkinElementNodeImage::generateNodeImage()
{
    if (!skinSPtr())
        return;
    const QSharedPointer<VsrPanoramaProject> project = skinSPtr()->project().dynamicCast<VsrPanoramaProject>();
    QImage picture;
    if (nodeImageNodeId.isEmpty()) {
        picture = placeholderImage();
    } else if (project) {
        const ZqPanoramaNodeSPtr node = project->findNode(nodeImageNodeId);
        if (!node || node->isEmpty()) {
            picture = placeholderImage();
        } else {
            // The node's own default view ignores the angles passed.
            const bool defaultView = nodeImageView == ElementNodeImageViewDefault;
            const QSharedPointer<ZqImage> thumbnail = node->getThumbnail(
                ThumbnailType(nodeImageThumbnailType), int(w()), int(h()), defaultView, defaultView ? 0 : nodeImagePan,
                defaultView ? 0 : nodeImageTilt, defaultView ? 0 : nodeImageRoll, defaultView ? 70 : nodeImageFov, nullptr);
            if (thumbnail)
                picture = thumbnail->toQImage();
        }
    }
    // Without a tour project a named node cannot be rendered: the picture stays empty.
    images.value(0)->setImage(picture, -1);
}
