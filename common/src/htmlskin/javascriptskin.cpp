#include "javascriptskin.h"

#include "htmlskin/javascriptskinbase.h"
#include "htmlskin/javascriptskinclone.h"
#include "htmlskin/javascriptskinhotspot.h"
#include "htmlskin/jsskinelement.h"
#include "htmlskin/jsskinelementnodeimage.h"
#include "htmlskin/jsskinhelpers.h"
#include "skin/skin.h"
#include "skin/skinelement.h"
#include "skin/skinelementcloner.h"
#include "skin/skinelementcode.h"
#include "skin/skinelementexternal.h"
#include "skin/skinelementhotspot.h"
#include "skin/skinelementlogicblock.h"
#include "skin/skinelementlogiccondition.h"
#include "skin/skinelementlogicexpression.h"
#include "skin/skinelementmarker.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementtext.h"
#include "skin/skinvariable.h"
#include "skin/zqskinimage.h"
#include "zipfile/zipfile.h"
#include "zqimageimagetools.h"
#include "zqprogress.h"
#include "zqstringtools.h"

#include <QCoreApplication>

#include <algorithm>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>
#include <QQueue>

#include <zlib.h>

const QString JavaScriptSkin::onInitEv = QStringLiteral("_init");
const QString JavaScriptSkin::onLateInitEv = QStringLiteral("_lateinit");
const QString JavaScriptSkin::onTimerEv = QStringLiteral("_timer");
const QString JavaScriptSkin::onViewerInitEv = QStringLiteral("viewerinit");
const QString JavaScriptSkin::onLoadedEv = QStringLiteral("configloaded");
const QString JavaScriptSkin::onBeforeNodeChangeEv = QStringLiteral("beforechangenode");
const QString JavaScriptSkin::onChangeNodeIdEv = QStringLiteral("changenode");
const QString JavaScriptSkin::onLoadedLevelsEv = QStringLiteral("tilesready");
const QString JavaScriptSkin::onReloadLevelsEv = QStringLiteral("tilesrequested");
const QString JavaScriptSkin::onEnterFullscreenEv = QStringLiteral("fullscreenenter");
const QString JavaScriptSkin::onExitFullscreenEv = QStringLiteral("fullscreenexit");
const QString JavaScriptSkin::onUpdateSizeEv = QStringLiteral("sizechanged");
const QString JavaScriptSkin::onPlayerStateChangedEv = QStringLiteral("playerstatechanged");
const QString JavaScriptSkin::onPositionChangedEv = QStringLiteral("positionchanged");
const QString JavaScriptSkin::onImagesReadyEv = QStringLiteral("imagesready");
const QString JavaScriptSkin::onTilesRequestedEv = QStringLiteral("tilesrequested");
const QString JavaScriptSkin::onTilesReadyEv = QStringLiteral("tilesready");
const QString JavaScriptSkin::onVisitedNodesChangedEv = QStringLiteral("changevisitednodes");
const QString JavaScriptSkin::onViewModeChangedEv = QStringLiteral("viewmodechanged");
const QString JavaScriptSkin::onProjectionChangedEv = QStringLiteral("projectionchanged");
const QString JavaScriptSkin::onPolyModeChangedEv = QStringLiteral("polymodechanged");
const QString JavaScriptSkin::onAutoRotateChangedEv = QStringLiteral("autorotatechanged");
const QString JavaScriptSkin::onGyroAvailableEv = QStringLiteral("gyroavailable");
const QString JavaScriptSkin::onGyroChangedEv = QStringLiteral("gyrochanged");
const QString JavaScriptSkin::onHasTouchEv = QStringLiteral("hastouch");
const QString JavaScriptSkin::onVrChangedEv = QStringLiteral("vrchanged");
const QString JavaScriptSkin::onVrEnterEv = QStringLiteral("entervr");
const QString JavaScriptSkin::onVrExitEv = QStringLiteral("exitvr");
const QString JavaScriptSkin::onClonerChangedEv = QStringLiteral("clonerchanged");
const QString JavaScriptSkin::onPlayerClickEv = QStringLiteral("playerclick");
const QString JavaScriptSkin::onPlayerDoubleClickEv = QStringLiteral("playerdblclick");
const QString JavaScriptSkin::onPlayerDownEv = QStringLiteral("playerdown");
const QString JavaScriptSkin::onPlayerUpEv = QStringLiteral("playerup");
const QString JavaScriptSkin::onHotspotsUpdatedEv = QStringLiteral("hotspotsupdated");
const QString JavaScriptSkin::onActiveHotspotChangedEv = QStringLiteral("activehotspotchanged");
const QString JavaScriptSkin::onSoundsPermittedChangedEv = QStringLiteral("soundspermittedchanged");
const QString JavaScriptSkin::onLanguageChangedEv = QStringLiteral("languagechanged");
const QString JavaScriptSkin::on3dCameraModeChangedEv = QStringLiteral("3dcameramodechanged");
const QString JavaScriptSkin::onMutedChangedEv = QStringLiteral("mutedchanged");
const QString JavaScriptSkin::onVariableChangedEv = QStringLiteral("varchanged_");
const QString JavaScriptSkin::onHotspotProxyClickEv = QStringLiteral("hsproxyclick");
const QString JavaScriptSkin::onHotspotProxyDoubleClickEv = QStringLiteral("hsproxydblclick");
const QString JavaScriptSkin::onHotspotProxyOverEv = QStringLiteral("hsproxyover");
const QString JavaScriptSkin::onHotspotProxyOutEv = QStringLiteral("hsproxyout");
const QString JavaScriptSkin::onConditionTimerEv = QStringLiteral("c_timer");
const QString JavaScriptSkin::onConditionResizeEv = QStringLiteral("c_sizechanged");
const QString JavaScriptSkin::onConditionNodeChangeEv = QStringLiteral("c_changenode");
const QString JavaScriptSkin::onClickEv = QStringLiteral("click");
const QString JavaScriptSkin::onDoubleClickEv = QStringLiteral("dblclick");
const QString JavaScriptSkin::onMouseDownEv = QStringLiteral("mousedown");
const QString JavaScriptSkin::onMouseUpEv = QStringLiteral("mouseup");
const QString JavaScriptSkin::onMouseEnterEv = QStringLiteral("mouseover");
const QString JavaScriptSkin::onMouseHoverEv = QStringLiteral("mousehover");
const QString JavaScriptSkin::onMouseMoveEv = QStringLiteral("mousemove");
const QString JavaScriptSkin::onMouseOutEv = QStringLiteral("mouseout");
const QString JavaScriptSkin::onTouchEndEv = QStringLiteral("touchend");
const QString JavaScriptSkin::onPressedEv = QStringLiteral("pressed");
const QString JavaScriptSkin::onActivateEv = QStringLiteral("activate");
const QString JavaScriptSkin::onDeactivateEv = QStringLiteral("deactivate");
const QString JavaScriptSkin::onMediaEndedEv = QStringLiteral("mediaended");

JavaScriptSkin::JavaScriptSkin(QSharedPointer<Skin> skinDocument, QString folder, bool previewFlag)
    : skin(skinDocument), preview(previewFlag)
{
    if (skinDocument) {
        skinDocument->assignUid();
        skinDocument->markCloneParentElements();
        skinDocument->checkElementsKeyText();
    }
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    imageFolder = folder;
}

JavaScriptSkin::~JavaScriptSkin()
{
    for (JavaScriptSkinBase* scope : getBaseList())
        delete scope;
    delete mainScope;
}

void JavaScriptSkin::createSkinElements()
{
    const QSharedPointer<Skin> document = skin.toStrongRef();
    if (!document || mainScope)
        return;
    mainScope = new JavaScriptSkinBase(this);
    if (document->rootElement)
        createSkinElement(mainScope, document->rootElement);
    findDuplicateNodeImages();
}

void JavaScriptSkin::createSkinElement(JavaScriptSkinBase* scope, QSharedPointer<SkinElement> element)
{
    if (element->ignoreOnOutput())
        return;
    JavaScriptSkinBase* s = scope;
    const auto hotspot = element.dynamicCast<SkinElementHotspot>();
    const auto cloner = element.dynamicCast<SkinElementCloner>();
    if (hotspot) {
        if (element->id.endsWith(QLatin1String("__3d")))
            return;
        s = new JavaScriptSkinHotspot(scope, hotspot.data());
    } else if (cloner) {
        s = new JavaScriptSkinCloneElement(scope, cloner.data());
    } else if (element->cloneParent) {
        s = new JavaScriptSkinCloneParent(scope, element.data());
    }
    const QSharedPointer<JsSkinElement> generator = JsSkinElement::factory(s, element, preview);
    if (cloner)
        scope->jsElements.insert(element, generator);
    s->jsElements.insert(element, generator);
    for (const QSharedPointer<SkinElement>& child : std::as_const(element->children))
        createSkinElement(s, child);
}

QList<JavaScriptSkinBase*> JavaScriptSkin::getBaseList() const
{
    QList<JavaScriptSkinBase*> result;
    if (!mainScope)
        return result;
    QQueue<JavaScriptSkinBase*> queue;
    for (JavaScriptSkinBase* child : mainScope->childScopes)
        queue.enqueue(child);
    while (!queue.isEmpty()) {
        JavaScriptSkinBase* scope = queue.dequeue();
        for (JavaScriptSkinBase* child : std::as_const(scope->childScopes))
            queue.enqueue(child);
        result << scope;
    }
    return result;
}

JavaScriptSkinBase* JavaScriptSkin::findBase(QSharedPointer<SkinElement> element) const
{
    for (JavaScriptSkinBase* scope : getBaseList()) {
        if (scope->rootElement == element)
            return scope;
    }
    return nullptr;
}

void JavaScriptSkin::findDuplicateNodeImages()
{
    QList<JsSkinElementNodeImage*> sets;
    QList<JavaScriptSkinBase*> scopes = getBaseList();
    if (mainScope)
        scopes << mainScope;
    for (JavaScriptSkinBase* scope : std::as_const(scopes)) {
        for (const QSharedPointer<JsSkinElement>& generator : std::as_const(scope->jsElements)) {
            auto* nodeImage = dynamic_cast<JsSkinElementNodeImage*>(generator.data());
            if (!nodeImage)
                continue;
            nodeImage->duplicateOf = nullptr;
            if (nodeImage->useImageSet() && !sets.contains(nodeImage))
                sets << nodeImage;
        }
    }
    std::sort(sets.begin(), sets.end(), [](JsSkinElementNodeImage* a, JsSkinElementNodeImage* b) { return a->uid() < b->uid(); });
    // Elements that would render the same pictures share the first one's files.
    QList<JsSkinElementNodeImage*> owners;
    for (JsSkinElementNodeImage* nodeImage : std::as_const(sets)) {
        const auto same = std::find_if(owners.cbegin(), owners.cend(), [nodeImage](JsSkinElementNodeImage* owner) {
            return owner->isImageEqual(nodeImage->skinElement());
        });
        if (same != owners.cend())
            nodeImage->duplicateOf = *same;
        else
            owners << nodeImage;
    }
}

void JavaScriptSkin::addImage(const QString& name, const QByteArray& data)
{
    files.insert(name, data);
}

void JavaScriptSkin::addSvgImage(const QString& name, QByteArray data, QSize size)
{
    if (data.startsWith("\x1f\x8b"))
        data = makeUngzip(data);
    QString pngName = name;
    pngName.replace(QLatin1String(".svgz"), QLatin1String(".png"));
    pngName.replace(QLatin1String(".svg"), QLatin1String(".png"));
    files.insert(pngName, getImagePNG(svgToImage(data, size)));
    if (svgAsPng)
        return;
    if (compressSvg)
        data = makeGzip(data);
    files.insert(name, data);
}

bool JavaScriptSkin::generateImages(QSharedPointer<ZqProgress> progress)
{
    QList<JavaScriptSkinBase*> scopes = getBaseList();
    if (mainScope)
        scopes << mainScope;
    QSharedPointer<ZqProgress> sub;
    if (progress) {
        int total = 0;
        for (JavaScriptSkinBase* scope : std::as_const(scopes))
            total += int(scope->jsElements.size());
        progress->setMaximum(total);
        progress->start();
        sub = progress->getSubProgress();
        if (!sub)
            sub = progress;
    }
    for (JavaScriptSkinBase* scope : std::as_const(scopes)) {
        for (auto it = scope->jsElements.constBegin(); it != scope->jsElements.constEnd(); ++it) {
            if (progress) {
                progress->step();
                if (progress->canceled())
                    break;
            }
            it.value()->generateImages(sub);
        }
    }
    if (progress)
        progress->stop();
    return true;
}

void JavaScriptSkin::saveFiles(QStringList* writtenFiles)
{
    const QDir folder(outputFolder);
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QString path = folder.absoluteFilePath(it.key());
        // Names come from skin files: none may lead outside the output folder.
        if (!QDir::cleanPath(path).startsWith(QDir::cleanPath(folder.absolutePath()) + QLatin1Char('/')))
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (writtenFiles)
            *writtenFiles << path;
        QFile existing(path);
        if (existing.exists() && existing.size() == it.value().size() && existing.open(QIODevice::ReadOnly)) {
            const bool same = existing.readAll() == it.value();
            existing.close();
            if (same)
                continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            continue;
        file.write(it.value());
    }
}

QByteArray makeGzip(const QByteArray& data)
{
    if (data.startsWith("\x1f\x8b"))
        return data;
    QByteArray deflated = qCompress(data, 9);
    // qCompress: 4-byte length, 2-byte zlib header, raw stream, 4-byte Adler-32.
    deflated = deflated.mid(6, deflated.size() - 10);
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x00", 10);
    out += deflated;
    ZipFile zip;
    out += baUInt32(zip.getCrc(data));
    out += baUInt32(quint32(data.size()));
    return out;
}

quint32 readUInt32(const QByteArray& data, int position)
{
    if (position < 0 || position + 4 > data.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + position);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

QByteArray makeUngzip(const QByteArray& data)
{
    if (!data.startsWith("\x1f\x8b"))
        return data;
    if (data.size() < 18)
        return {};
    // The trailer's size is the data's own claim: bounded so that a crafted file
    // cannot ask for more than a skin image may hold.
    const quint32 size = readUInt32(data, int(data.size()) - 4);
    constexpr quint32 limit = 256u * 1024u * 1024u;
    if (size > limit)
        return {};
    QByteArray out(int(size), '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + 10));
    stream.avail_in = uInt(data.size() - 10);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return out;
}
