#include "jsskinelementnodeimage.h"

#include "htmlskin/javascriptskin.h"
#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/jsskinhelpers.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "datamodel/zqviewingparameters.h"
#include "skin/skinelementnodeimage.h"
#include "thumbnails/thumbnailproperty.h"
#include "zqprogress.h"
#include "zqstringtools.h"

#include <QCoreApplication>
#include <QDir>

JsCommonSkinElementNodeImage::~JsCommonSkinElementNodeImage() = default;

bool JsCommonSkinElementNodeImage::isImageEqual(const SkinElementNodeImage* other) const
{
    const SkinElementNodeImage* e = skinElement();
    if (!e || !other)
        return false;
    const bool same = e->w() == other->w() && e->h() == other->h() && e->imageFormat == other->imageFormat
                      && e->quality == other->quality && e->nodeImageThumbnailType == other->nodeImageThumbnailType
                      && e->nodeImageView == other->nodeImageView;
    if (!same || e->nodeImageView != ElementNodeImageViewSpecific)
        return same;
    return e->nodeImagePan == other->nodeImagePan && e->nodeImageTilt == other->nodeImageTilt
           && e->nodeImageRoll == other->nodeImageRoll && e->nodeImageFov == other->nodeImageFov;
}

void JsCommonSkinElementNodeImage::addSingleNodeImage(const QSharedPointer<ZqPanoramaNode>& node, const QString& fileName,
                                                      const SkinNodeImageRequest& parameters)
{
    JavaScriptSkin* script = skinScript();
    const SkinElementNodeImage* e = skinElement();
    if (!script || !e || !node || !script->project)
        return;
    const QString id = node->id();
    const QDateTime latest = qMax(parameters.timestamp, e->timestamp);
    for (auto it = script->nodeImageRequests.find(id); it != script->nodeImageRequests.end() && it.key() == id; ++it) {
        if (it->fileName == fileName) {
            it->timestamp = qMax(it->timestamp, latest);
            return;
        }
    }
    SkinNodeImageRequest request = parameters;
    request.timestamp = latest;
    request.fileName = fileName;
    request.path = QDir(script->outputFolder).filePath(fileName);
    request.quality = e->quality;
    request.imageFormat = e->imageFormat;
    script->nodeImageRequests.insert(id, request);
}

// The node's default view replaces the element's direction.
static void useDefaultView(SkinNodeImageRequest& request, const QSharedPointer<ZqPanoramaNode>& node)
{
    const QSharedPointer<ZqViewingParameters> view = node ? node->viewingParameters() : nullptr;
    if (!view)
        return;
    request.projection = int(view->projection);
    request.pan = view->defaultPan;
    request.tilt = view->defaultTilt;
    request.fov = view->defaultFov;
    request.roll = 0;
    request.timestamp = view->defaultViewTimestamp;
}

bool JsCommonSkinElementNodeImage::generateCommonImages(QSharedPointer<ZqProgress> progress)
{
    JavaScriptSkin* script = skinScript();
    const SkinElementNodeImage* e = skinElement();
    const QSharedPointer<VsrPanoramaProject> project = script ? script->project.toStrongRef() : nullptr;
    if (!e || !project)
        return true;
    SkinNodeImageRequest base;
    base.thumbnailType = e->nodeImageThumbnailType;
    base.projection = 0;
    base.pan = e->nodeImagePan;
    base.tilt = e->nodeImageTilt;
    base.fov = e->nodeImageFov;
    base.roll = e->nodeImageRoll;
    base.size = getImageSize();
    const QString extension = nodeImageExtension(e->imageFormat);
    const QString stem = nodeImageFolder() + QLatin1Char('/') + nodeImageUid();
    const bool defaultView = e->nodeImageView == ElementNodeImageViewDefault;
    const bool targetView = e->nodeImageView == ElementNodeImageViewTarget;
    const QList<QSharedPointer<ZqPanoramaNode>> nodes = project->getNodeList();
    // Per node step of the progress; false once the user has cancelled.
    const auto step = [&](const QString& label, int index) {
        if (!progress)
            return true;
        progress->setLabel(label);
        progress->setMaximum(int(nodes.size()));
        progress->setValue(index);
        return !progress->canceled();
    };
    const auto* hotspotOwner = dynamic_cast<const JsSkinElement*>(this);
    const bool hotspotCloner = hotspotOwner && hotspotOwner->inCloner() && hotspotOwner->clonerSource() == ElementClonerSourceHotspots;
    if (useImageSet() && !duplicateOf && !targetView) {
        if (progress) {
            progress->setMaximum(int(nodes.size()));
            progress->setValue(0);
            progress->start();
        }
        for (int i = 0; i < nodes.size(); ++i) {
            if (!step(QCoreApplication::translate("JsSkinElementNodeImage", "Generating Node Images"), i))
                break;
            SkinNodeImageRequest request = base;
            if (defaultView)
                useDefaultView(request, nodes[i]);
            addSingleNodeImage(nodes[i], stem + QLatin1Char('_') + nodes[i]->id() + extension, request);
        }
        if (progress)
            progress->stop();
    } else if (targetView || hotspotCloner) {
        for (int i = 0; i < nodes.size(); ++i) {
            if (!step(QCoreApplication::translate("JsSkinElementNodeImage", "Generating Hotspot Images"), i))
                break;
            const QSharedPointer<ZqPanoramaNode>& node = nodes[i];
            for (const auto& hotspot : node->panoramaElementsType<ZqPanoramaElementPointHotspot>()) {
                QSharedPointer<ZqPanoramaNode> target;
                if (hotspot->linkType == HotspotLinkDetail)
                    target = node;
                else if (hotspot->linkType == HotspotLinkNode && targetView)
                    target = project->findNode(hotspot->url);
                if (!target)
                    continue;
                SkinNodeImageRequest request = base;
                useDefaultView(request, target);
                const ZqPanTiltFov view = hotspot->calcTargetView(node, target);
                if (view.fov > 0) {
                    request.pan = view.pan;
                    request.tilt = view.tilt;
                    request.fov = view.fov;
                }
                addSingleNodeImage(target, stem + QLatin1Char('_') + node->id() + QLatin1Char('_') + hotspot->id + extension,
                                   request);
            }
        }
    } else {
        const QSharedPointer<ZqPanoramaNode> node = project->findNode(e->nodeImageNodeId);
        if (node) {
            SkinNodeImageRequest request = base;
            if (defaultView)
                useDefaultView(request, node);
            addSingleNodeImage(node, stem + extension, request);
        }
    }
    return true;
}

JsSkinElementNodeImage::JsSkinElementNodeImage(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element, bool preview)
    : JsSkinElementImage(scope, std::move(element)), preview(preview)
{
}

JsSkinElementNodeImage::~JsSkinElementNodeImage() = default;

SkinElementNodeImage* JsSkinElementNodeImage::skinElement() const
{
    return dynamic_cast<SkinElementNodeImage*>(element.data());
}

JavaScriptSkin* JsSkinElementNodeImage::skinScript() const
{
    return scope ? scope->owner : nullptr;
}

QString JsSkinElementNodeImage::nodeImageFolder() const
{
    return scope ? scope->imageFolder : QString();
}

QString JsSkinElementNodeImage::nodeImageUid() const
{
    return uid();
}

QString JsCommonSkinElementNodeImage::nodeImageExtension(int format)
{
    return format == 0 ? QStringLiteral(".png") : format == 1 ? QStringLiteral(".jpg") : QStringLiteral(".webp");
}

QString JsSkinElementNodeImage::extension() const
{
    const SkinElementNodeImage* e = skinElement();
    return nodeImageExtension(e ? e->imageFormat : 0);
}

bool JsSkinElementNodeImage::useImageSet()
{
    const int source = clonerSource();
    return (inCloner() && (source == ElementClonerSourceNodes || source == ElementClonerSourceTable)) || inHotspotTemplate()
           || inCloneParent();
}

QSize JsSkinElementNodeImage::getImageSize()
{
    const SkinElementNodeImage* e = skinElement();
    if (!e)
        return {};
    const int w = int(e->w());
    int h = getThumbnailHeight(ThumbnailType(e->nodeImageThumbnailType), w);
    if (h <= 0)
        h = int(e->h());
    return QSize(2 * w, 2 * h);
}

bool JsSkinElementNodeImage::generateImages(QSharedPointer<ZqProgress> progress)
{
    return generateCommonImages(progress);
}

QMap<QString, QString> JsSkinElementNodeImage::getCssProperties()
{
    QMap<QString, QString> css = JsSkinElementResizable::getCssProperties();
    if (preview) {
        css.insert(QStringLiteral("background-image"), QStringLiteral("url(\"media/emptypano.png\")"));
        css.insert(QStringLiteral("background-size"), QStringLiteral("100% 100%"));
        css.insert(QStringLiteral("background-repeat"), QStringLiteral("no-repeat"));
    }
    return css;
}

QStringList JsSkinElementNodeImage::getInitCreateCode()
{
    QStringList lines = JsSkinElementResizable::getInitCreateCode();
    const SkinElementNodeImage* e = skinElement();
    if (!e || preview)
        return lines;
    lines << QStringLiteral("els=%1__img=document.createElement('img');").arg(elementObject())
          << QStringLiteral("els.className='zqskin zqskin_%1';").arg(elementTypeMap.value(e->elementType()));
    if (e->lazyLoading)
        lines << QStringLiteral("els.loading = 'lazy';");
    const QString folder = encodeJson(nodeImageFolder());
    const int source = clonerSource();
    // Cloners of translations, floor plans and view states stand for no node and
    // have no nodeId in their scope.
    const bool nodeless = inCloner() && source != ElementClonerSourceNodes && source != ElementClonerSourceTable
                          && source != ElementClonerSourceHotspots;
    if (nodeless) {
        lines << QStringLiteral("el.zqNodeId='';");
    } else if (inCloner() || inHotspotTemplate() || inCloneParent()) {
        const auto* owner = dynamic_cast<const JsSkinElementNodeImage*>(duplicateOf);
        const QString name = encodeJson(owner ? owner->uid() : uid());
        if (e->nodeImageView == ElementNodeImageViewTarget) {
            // Only hotspot templates and hotspot cloners have a hotspot to look from.
            const bool hotspotScope = inCloner() ? source == ElementClonerSourceHotspots : inHotspotTemplate();
            lines << QStringLiteral("%1els.setAttribute('src',basePath + \"%2/%3_\" + player.getCurrentNode() + \"_\" + "
                                    "me.hotspot.id + \"%4\");")
                         .arg(hotspotScope ? QString() : QStringLiteral("if (me.hotspot) "), folder, name, extension());
        } else {
            lines << QStringLiteral("if (nodeId) els.setAttribute('src',basePath + \"%1/%2_\" + nodeId + \"%3\");")
                         .arg(folder, name, extension());
        }
        lines << QStringLiteral("el.zqNodeId=nodeId;");
    } else {
        lines << QStringLiteral("els.setAttribute('src',basePath + '%1/%2%3');").arg(folder, uid(), extension());
        const QString id = e->nodeImageNodeId.size() < 3 ? QString() : e->nodeImageNodeId.mid(1, e->nodeImageNodeId.size() - 2);
        lines << QStringLiteral("el.zqNodeId='%1';").arg(encodeJson(id));
    }
    appendImageTail(lines, false);
    return lines;
}

QStringList JsSkinElementNodeImage::getNodeIdCode()
{
    return {QStringLiteral("el.zqElementNodeId=function() {"), QStringLiteral("\treturn this.zqNodeId;"), QStringLiteral("}")};
}

QStringList JsSkinElementNodeImage::getIsActiveCode()
{
    return {elementObject() + QStringLiteral(".zqIsActive=function() {"),
            QStringLiteral("\treturn player.getCurrentNode()==this.zqElementNodeId();"), QStringLiteral("}")};
}
