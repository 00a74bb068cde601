// Unique URL-safe names of the media files that outputs copy.
#include "vsrpanoramaproject.h"

#include "panoramaelements/zqpanoramaelementpinnedmedia.h"
#include "panoramaelements/zqpanoramaelementpointhotspot.h"
#include "panoramanode/zqpanoramanode.h"
#include "config/vsrconfigpanorama.h"
#include "zqstringtools.h"

#include <QFileInfo>

QString VsrPanoramaProject::getUniqueMediaFilename(const QString& fileName, const QString& fallback)
{
    const QString source = expandFilename(fileName, true);
    const QFileInfo info(source);
    const QString extension = info.suffix().toLower();
    QString base = urlSafeString(info.completeBaseName());
    if (base.isEmpty())
        base = fallback;

    // Names the elements already hold (a project just read) stay theirs.
    if (mediaNames.isEmpty()) {
        const auto enter = [this](const QString& file, const QString& name) {
            mediaNames.insert(expandFilename(file, true), name);
        };
        for (const ZqPanoramaNodeSPtr& node : std::as_const(nodeList)) {
            for (const ZqPanoramaElementSPtr& element : std::as_const(node->elements)) {
                if (const auto media = element.dynamicCast<ZqPanoramaElementPinnedMedia>()) {
                    if (!media->urlSafeFileName.isEmpty())
                        enter(media->fileName, media->urlSafeFileName);
                    if (!media->urlSafePreviewFile.isEmpty())
                        enter(media->previewFile, media->urlSafePreviewFile);
                    for (int i = 0; i < 3 && i < media->altFiles.size(); ++i) {
                        if (!media->urlSafeAltFiles.value(i).isEmpty())
                            enter(media->altFiles.at(i), media->urlSafeAltFiles.at(i));
                    }
                } else if (const auto hotspot = element.dynamicCast<ZqPanoramaElementPointHotspot>()) {
                    if (!hotspot->customImage.isEmpty() && !hotspot->urlSafeCustomImage.isEmpty())
                        enter(hotspot->customImage, hotspot->urlSafeCustomImage);
                }
            }
        }
    }

    const auto found = mediaNames.constFind(source);
    if (found != mediaNames.cend())
        return found.value();
    const QList<QString> taken = mediaNames.values();
    QString candidate = QStringLiteral("%1.%2").arg(base, extension);
    for (int counter = 1; taken.contains(candidate); ++counter)
        candidate = QStringLiteral("%1-%2.%3").arg(base).arg(counter).arg(extension);
    mediaNames.insert(source, candidate);
    return candidate;
}

QString VsrPanoramaProject::uniqueMediaFilenameOrEmpty(const QString& fileName, const QString& fallback)
{
    return fileName.isEmpty() ? QString() : getUniqueMediaFilename(fileName, fallback);
}

QString VsrPanoramaProject::mediaFallbackName(SoundItemType type)
{
    switch (type) {
    case SoundItemAudio: return QStringLiteral("sound");
    case SoundItemVideo: return QStringLiteral("video");
    case SoundItemImage: return QStringLiteral("image");
    default: return QStringLiteral("media");
    }
}

QString VsrPanoramaProject::mediaFallbackName(HotspotLinkType type)
{
    switch (type) {
    case HotspotLinkImage: return QStringLiteral("image");
    case HotspotLinkVideo: return QStringLiteral("video");
    case HotspotLinkPdf: return QStringLiteral("document");
    default: return QStringLiteral("media");
    }
}
