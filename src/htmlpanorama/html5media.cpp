// Pinned media, lens flares and sounds of the tour description, with the
// media files they bring into the output.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cmath>

#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "datamodel/zqprojectsettings.h"
#include "htmlpanorama/medialeveling.h"
#include "htmlpanorama/zqhtmlpanorama.h"
#include "panoramaelements/zqpanoramaelementpinnedlensflare.h"
#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramanode/zqpanoramanode.h"
#include "skin/skin.h"
#include "skin/skinelementpdf.h"
#include "skin/skinelementvideo.h"
#include "skin/skinsound.h"
#include "zqimage.h"
#include "zqsoundfile.h"
#include "zqstringtools.h"
#include "zqtranslations/zqtranslationsprocessor.h"
#include "zqxmlpanorama/zqxmlpanorama.h"

namespace {
QString mediaFixed3(double value)
{
    return QString::number(value, 'f', 3);
}

QString mediaColorText(const QColor& color)
{
    return color.name().replace('#', QLatin1String("0x"));
}

// Whether a sound file is single channel, remembered per file for the life of
// the program; a file changed since it was scanned is scanned again.
bool isMonoMp3(const QString& path)
{
    struct Entry
    {
        QDateTime modified;
        qint64 size = -1;
        bool mono = false;
    };
    static QMutex mutex;
    static QHash<QString, Entry> cache;
    const QFileInfo info(path);
    QMutexLocker locker(&mutex);
    const auto it = cache.constFind(path);
    if (it != cache.cend() && it->modified == info.lastModified() && it->size == info.size())
        return it->mono;
    ZqSoundFile sound;
    sound.readMp3File(path);
    const bool mono = sound.frameCount() > 0 && sound.channelMode() == 3;
    cache.insert(path, Entry{info.lastModified(), info.size(), mono});
    return mono;
}

// width and height of an image file; an unreadable file gets none.
void setImageSizeAttributes(QDomElement& target, const QString& path)
{
    const QSize size = ZqImage::getImageSize(path);
    if (size.width() >= 0 && size.height() >= 0) {
        target.setAttribute(QStringLiteral("width"), size.width());
        target.setAttribute(QStringLiteral("height"), size.height());
    }
}

bool mediaIsCopied(const ZqPanoramaElementPinnedMedia& element)
{
    return element.copyFile || !element.external;
}
} // namespace

void ZqXmlPanorama::prepareTranslations(VsrConfigPanoramaOutputHtmlCss* output)
{
    const auto p = project();
    if (!p)
        return;
    translations = QSharedPointer<ZqTranslationsProcessor>::create(p.staticCast<ZqProject>());
    translations->createTranslations(output);
}

void ZqXmlPanorama::finishTranslations()
{
    if (!translations)
        return;
    translations->createProjectTranslationsJson();
    if (!translations->projectTranslationsJson.isEmpty())
        projectTranslationsJson = translations->projectTranslationsJson;
}

void ZqXmlPanorama::copyTranslatedMediaFilesToOutput(const QString& file, const QString& outputName,
                                                     const QString& folder)
{
    const auto p = project();
    if (!p || !translations || file.isEmpty())
        return;
    bool added = false;
    for (auto it = translations->translations.begin(); it != translations->translations.end(); ++it) {
        const QString translated = it.value().value(file);
        if (translated.isEmpty() || translated == file)
            continue;
        const QString source = p->expandFilename(translated, true);
        const QString target = folder + QFileInfo(source).fileName();
        copyFileToOutput(source, target, true, QString());
        it.value().insert(outputName, target);
        added = true;
    }
    if (added && !translations->phrases.contains(outputName))
        translations->phrases.append(outputName);
}

QDomElement ZqXmlPanorama::addMediaXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent,
                                       QSharedPointer<ZqProgress> progress)
{
    const auto p = project();
    if (!p || !node)
        return QDomElement();
    QDomElement media = document.createElement(QStringLiteral("media"));
    parent.appendChild(media);
    QList<QSharedPointer<ZqPanoramaNode>> passes;
    if (!node->is3dModel() && p->masterNode() && p->masterNode() != node)
        passes << p->masterNode();
    passes << node;
    for (const auto& pass : passes) {
        for (const auto& element : pass->elements) {
            if (const auto pinned = qSharedPointerDynamicCast<ZqPanoramaElementPinnedMedia>(element)) {
                if (!pinned->fileName.isEmpty() || pinned->itemType == SoundItemWebElement)
                    writeMediaElXml(media, pinned, pass, progress);
            } else if (const auto flare = qSharedPointerDynamicCast<ZqPanoramaElementPinnedLensflare>(element)) {
                QDomElement e = document.createElement(QStringLiteral("lensflare"));
                media.appendChild(e);
                e.setAttribute(QStringLiteral("id"), flare->id);
                e.setAttribute(QStringLiteral("pan"), mediaFixed3(flare->pan));
                e.setAttribute(QStringLiteral("tilt"), mediaFixed3(flare->tilt));
                e.setAttribute(QStringLiteral("blinding"), mediaFixed3(flare->blinding));
                e.setAttribute(QStringLiteral("alpha"), mediaFixed3(flare->alpha));
                e.setAttribute(QStringLiteral("type"), int(flare->lensflareType));
                e.setAttribute(QStringLiteral("color"), mediaColorText(flare->color));
            }
        }
        if (const auto background = p->getBackgroundSound()) {
            const bool masterPass = pass != node;
            if (masterPass ? !p->isTour() : !backgroundSoundWritten)
                writeMediaElXml(media, background, pass, progress);
        }
    }
    for (const auto& [skin, folderSuffix] : std::as_const(mediaSkins)) {
        if (!skin)
            continue;
        const QString suffix = folderSuffix.isEmpty() ? QString() : "_" + folderSuffix;
        for (SkinSound* sound : std::as_const(skin->sounds)) {
            QDomElement e = document.createElement(QStringLiteral("sound"));
            media.appendChild(e);
            e.setAttribute(QStringLiteral("id"), sound->id);
            e.setAttribute(QStringLiteral("level"), mediaFixed3(sound->level));
            e.setAttribute(QStringLiteral("mode"), 7);
            e.setAttribute(QStringLiteral("keep"), 1);
            e.setAttribute(QStringLiteral("loop"), sound->loop);
            addSkinMedia(e, sound);
            hasSounds = true;
        }
        for (const auto& element : skin->elementsBreadthFirst())
            if (const auto video = qSharedPointerDynamicCast<SkinElementVideo>(element))
                if (!video->fileOrUrl.isEmpty() && !video->muted)
                    hasSounds = true;
        addSkinMediaElements(skin, suffix);
    }
    return media;
}

void ZqXmlPanorama::writeMediaElXml(QDomElement& media, QSharedPointer<ZqPanoramaElementPinnedMedia> element,
                                    QSharedPointer<ZqPanoramaNode> node, QSharedPointer<ZqProgress> progress)
{
    const auto p = project();
    if (!p || !element)
        return;
    QString name;
    switch (element->itemType) {
    case SoundItemAudio:
    case SoundItemUnknown:
        name = QStringLiteral("sound");
        hasSounds = true;
        break;
    case SoundItemVideo:
        name = QStringLiteral("video");
        if (element->level > 0)
            hasSounds = true;
        break;
    case SoundItemImage:
        name = QStringLiteral("image");
        break;
    case SoundItemWebElement:
        name = QStringLiteral("webelement");
        break;
    default:
        return;
    }
    const int kind = int(element->itemType);
    const bool sound = kind == SoundItemAudio || kind == SoundItemUnknown;
    QDomElement e = document.createElement(name);
    media.appendChild(e);

    double pan = element->pan, tilt = element->tilt;
    double rotX = element->vrRotX, rotY = element->vrRotY, rotZ = element->vrRotZ;
    if (sound) {
        levelDirection(node, pan, tilt);
    } else {
        const double pitch = node->input()->levelPitch, roll = node->input()->levelRoll;
        if (std::abs(pitch) > 1e-12 || std::abs(roll) > 1e-12)
            bakeLevelingOutOfCSS(pan, tilt, rotX, rotY, rotZ, roll, pitch);
    }

    e.setAttribute(QStringLiteral("id"), element->id);
    if (kind == SoundItemAudio || kind == SoundItemVideo) {
        e.setAttribute(QStringLiteral("level"), mediaFixed3(element->level));
        e.setAttribute(QStringLiteral("mode"), element->mode);
        e.setAttribute(QStringLiteral("nodechangekeep"), element->nodeChangeKeep ? 1 : 0);
        e.setAttribute(QStringLiteral("loop"), element->loop);
        e.setAttribute(QStringLiteral("pansize"), mediaFixed3(element->panSize));
        e.setAttribute(QStringLiteral("tiltsize"), mediaFixed3(element->tiltSize));
        e.setAttribute(QStringLiteral("field"), mediaFixed3(element->fieldSize));
        e.setAttribute(QStringLiteral("ambientlevel"), mediaFixed3(element->ambientLevel));
        e.setAttribute(QStringLiteral("startmutedmobile"), element->startMutedMobile ? 1 : 0);
    }
    if (kind == SoundItemVideo || kind == SoundItemImage || kind == SoundItemWebElement) {
        e.setAttribute(QStringLiteral("rotx"), mediaFixed3(rotX));
        e.setAttribute(QStringLiteral("roty"), mediaFixed3(rotY));
        e.setAttribute(QStringLiteral("rotz"), mediaFixed3(rotZ));
        e.setAttribute(QStringLiteral("stretch"), mediaFixed3(element->vrStretch / 100.0));
        e.setAttribute(QStringLiteral("fov"), mediaFixed3(element->vrFov));
        e.setAttribute(QStringLiteral("width"), element->vrDimensions.width());
        e.setAttribute(QStringLiteral("height"), element->vrDimensions.height());
        e.setAttribute(QStringLiteral("clickmode"), int(element->clickMode));
        e.setAttribute(QStringLiteral("popoutscaling"), element->popoutScaling);
        e.setAttribute(QStringLiteral("popbackmode"), int(element->popBackMode));
        e.setAttribute(QStringLiteral("hidepinned"), element->hidePinned ? 1 : 0);
        e.setAttribute(QStringLiteral("handcursor"), element->handCursor ? 1 : 0);
    }
    if (kind == SoundItemVideo && !element->previewFile.isEmpty())
        addMediaFilePlusTranslationsToOutput(element, element->previewFile, element->urlSafePreviewFile, e,
                                             QStringLiteral("poster"));
    if ((kind == SoundItemVideo || kind == SoundItemImage) && !element->maskFile.isEmpty()) {
        if (!mediaIsCopied(*element)) {
            e.setAttribute(QStringLiteral("maskimage"), element->maskFile);
        } else {
            const QString source = p->expandFilename(element->maskFile, true);
            const QString target = QStringLiteral("media/") + QFileInfo(source).fileName();
            copyFileToOutput(source, target, true, QString());
            e.setAttribute(QStringLiteral("maskimage"), target);
        }
    }
    if (kind == SoundItemWebElement) {
        e.setAttribute(QStringLiteral("code"), element->webContent);
        e.setAttribute(QStringLiteral("permeable"), element->permeable ? 1 : 0);
    }
    e.setAttribute(QStringLiteral("pan"), mediaFixed3(pan));
    e.setAttribute(QStringLiteral("tilt"), mediaFixed3(tilt));

    checkHLS(element->fileName);
    if (element->fileName.isEmpty())
        return;
    if (kind == SoundItemAudio && element->id == QLatin1String("_background"))
        backgroundSoundWritten = true;
    QDomElement source = document.createElement(QStringLiteral("source"));
    e.appendChild(source);
    if (kind == SoundItemImage && element->altFilesAuto && mediaIsCopied(*element)) {
        writeImageSizeVariants(element, e, source, progress);
        return;
    }
    if (element->fileName != QLatin1String("#"))
        addMediaFilePlusTranslationsToOutput(element, element->fileName, element->urlSafeFileName, source,
                                             QStringLiteral("url"));
    for (int i = 0; i < element->altFiles.size(); ++i) {
        const QString alternative = element->altFiles.at(i);
        if (alternative.isEmpty())
            continue;
        checkHLS(alternative);
        QDomElement more = document.createElement(QStringLiteral("source"));
        e.appendChild(more);
        addMediaFilePlusTranslationsToOutput(element, alternative, element->urlSafeAltFiles.value(i), more,
                                             QStringLiteral("url"));
    }
}

void ZqXmlPanorama::addMediaFilePlusTranslationsToOutput(QSharedPointer<ZqPanoramaElementPinnedMedia> element,
                                                         QString file, QString urlSafeName, QDomElement& target,
                                                         QString attribute)
{
    const auto p = project();
    if (!p || !element)
        return;
    if (!mediaIsCopied(*element)) {
        target.setAttribute(attribute, file);
        return;
    }
    const QString source = p->expandFilename(file, true);
    const QString name =
        QStringLiteral("media/") + (urlSafeName.isEmpty() ? QFileInfo(source).fileName() : urlSafeName);
    copyFileToOutput(source, name, true, QString());
    target.setAttribute(attribute, name);
    if (element->itemType == SoundItemImage && attribute == QLatin1String("url") && QFileInfo::exists(source))
        setImageSizeAttributes(target, source);
    if (element->itemType == SoundItemAudio)
        setSoundMonoAttribute(target, source);
    copyTranslatedMediaFilesToOutput(file, name, QStringLiteral("media/"));
}

void ZqXmlPanorama::setSoundMonoAttribute(QDomElement& target, QString path)
{
    target.setAttribute(QStringLiteral("mono"), isMonoMp3(path) ? 1 : 0);
}

void ZqXmlPanorama::addSkinMedia(QDomElement, SkinSound*) {}

void ZqXmlPanorama::addMediaFile(QDomElement, QString, QString, QSharedPointer<ZqPanoramaNode>,
                                 QSharedPointer<ZqPanoramaElementPinnedMedia>)
{
}

void ZqXmlPanorama::addSkinMediaElements(QSharedPointer<Skin> skin, QString suffix)
{
    const auto p = project();
    if (!p || !skin)
        return;
    auto copy = [&](const QString& file) {
        const QString source = p->expandFilename(p->expandVariables(file), true);
        copyFileToOutput(source, "media" + suffix + "/" + QFileInfo(source).fileName(), true, QString());
    };
    for (const auto& element : skin->elementsBreadthFirst()) {
        if (const auto video = qSharedPointerDynamicCast<SkinElementVideo>(element)) {
            if (video->videoType != ElementVideoTypeFile)
                continue;
            if (!video->fileOrUrl.isEmpty())
                copy(video->fileOrUrl);
            if (!video->posterFile.isEmpty())
                copy(video->posterFile);
        } else if (const auto pdf = qSharedPointerDynamicCast<SkinElementPdf>(element)) {
            if (!pdf->pdfFile.isEmpty())
                copy(pdf->pdfFile);
        }
    }
}

void ZqXmlPanorama::writeImageSizeVariants(QSharedPointer<ZqPanoramaElementPinnedMedia> element, QDomElement& image,
                                           QDomElement& source, QSharedPointer<ZqProgress> progress)
{
    const auto p = project();
    if (!p)
        return;
    const QString sourcePath = p->expandFilename(element->fileName, true);
    const QString name = QStringLiteral("media/")
                         + (element->urlSafeFileName.isEmpty() ? QFileInfo(sourcePath).fileName()
                                                               : element->urlSafeFileName);
    copyFileToOutput(sourcePath, name, true, QString());
    source.setAttribute(QStringLiteral("url"), name);
    const QSize size = ZqImage::getImageSize(sourcePath);
    setImageSizeAttributes(source, sourcePath);
    if (size.width() >= 0 && size.height() >= 0 && std::max(size.width(), size.height()) >= 1025) {
        const QDateTime sourceTime = QFileInfo(sourcePath).lastModified();
        const QFileInfo mainCopy(expandFilename(name));
        const QString base = mainCopy.completeBaseName();
        const QString suffix = mainCopy.suffix();
        QSharedPointer<ZqImage> full;
        QMap<QString, QSharedPointer<ZqImage>> translatedImages;
        auto current = [&](const QString& path) {
            const QFileInfo info(path);
            return info.exists() && info.lastModified() >= sourceTime;
        };
        auto writeScaled = [&](QSharedPointer<ZqImage>& cached, const QString& from, const QString& to, int w,
                               int h) {
            if (!cached) {
                cached = QSharedPointer<ZqImage>::create();
                if (!cached->load(from, nullptr))
                    addErrorMsg(QCoreApplication::translate("Export", "Cannot read from file '%1'").arg(from));
            }
            auto scaled = QSharedPointer<ZqImage>::create();
            scaled->saveProperties = cached->saveProperties;
            if (cached->width() <= 0 || !scaled->scaleImage(cached, progress, unsigned(w), unsigned(h))
                || !scaled->save(to, nullptr))
                addErrorMsg(QCoreApplication::translate("Export", "Cannot write to file '%1'").arg(to));
        };
        for (int i = 1;; ++i) {
            const int w = size.width() >> i;
            const int h = size.height() >> i;
            const QString variant = QStringLiteral("media/%1__s%2.%3").arg(base).arg(i).arg(suffix);
            const QString variantPath = expandFilename(variant);
            if (!current(variantPath))
                writeScaled(full, sourcePath, variantPath, w, h);
            fileList.append(variantPath, QString());
            if (translations) {
                for (auto it = translations->translations.begin(); it != translations->translations.end(); ++it) {
                    const QString translated = it.value().value(element->fileName);
                    if (translated.isEmpty())
                        continue;
                    const QFileInfo t(translated);
                    const QString translatedVariant =
                        QStringLiteral("media/%1__s%2.%3").arg(urlSafeString(t.completeBaseName())).arg(i).arg(t.suffix());
                    const QString translatedPath = expandFilename(translatedVariant);
                    if (!current(translatedPath))
                        writeScaled(translatedImages[it.key()], p->expandFilename(translated, true), translatedPath,
                                    w, h);
                    fileList.append(translatedPath, QString());
                    it.value().insert(variant, translatedVariant);
                    if (!translations->phrases.contains(variant))
                        translations->phrases.append(variant);
                }
            }
            QDomElement more = document.createElement(QStringLiteral("source"));
            image.appendChild(more);
            more.setAttribute(QStringLiteral("url"), variant);
            more.setAttribute(QStringLiteral("width"), w);
            more.setAttribute(QStringLiteral("height"), h);
            if (std::max(w, h) <= 1024)
                break;
        }
    }
    copyTranslatedMediaFilesToOutput(element->fileName, name, QStringLiteral("media/"));
}

QDomElement ZqHtmlPanorama::addMediaXml(QSharedPointer<ZqPanoramaNode> node, QDomElement parent,
                                        QSharedPointer<ZqProgress> progress)
{
    return ZqXmlPanorama::addMediaXml(node, parent, progress);
}

void ZqHtmlPanorama::addSkinMedia(QDomElement target, SkinSound* sound)
{
    if (!sound)
        return;
    // Ids outside Latin-1 come out as the player names them; a skin from
    // elsewhere must not place the file outside the media folder.
    QString id = QString::fromUtf8(sound->id.toLatin1());
    id.replace('/', '_').replace('\\', '_');
    const QString name = QStringLiteral("media/skin_snd_%1.mp3").arg(id);
    const QString path = expandFilename(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(sound->data) != sound->data.size())
        addErrorMsg(QCoreApplication::translate("Export", "Cannot write to file '%1'").arg(path));
    target.setAttribute(QStringLiteral("url"), name);
    fileList.append(path, QString());
}

void ZqHtmlPanorama::addMediaFile(QDomElement target, QString file, QString, QSharedPointer<ZqPanoramaNode>,
                                  QSharedPointer<ZqPanoramaElementPinnedMedia> element)
{
    const auto p = project();
    if (!p || !element)
        return;
    const QString source = p->expandFilename(p->expandVariables(file), true);
    if (element->itemType == SoundItemImage && QFileInfo::exists(source))
        setImageSizeAttributes(target, source);
    const QString name = QStringLiteral("media/") + QFileInfo(source).fileName();
    copyFileToOutput(source, name, true, QString());
    target.setAttribute(QStringLiteral("url"), name);
    if (element->itemType == SoundItemAudio)
        setSoundMonoAttribute(target, source);
}
