#pragma once

#include "config/keywords/vsrelementmaps.h"
#include "zqpanoramaelementpinned.h"

#include <QSize>
#include <QStringList>

class VsrConfigPanoramaSoundItem;

// Pinned sound, image, video or web content; also the project's background sound.
class ZqPanoramaElementPinnedMedia : public ZqPanoramaElementPinned
{
    Q_OBJECT
public:
    ZqPanoramaElementPinnedMedia();
    ZqPanoramaElementPinnedMedia(const ZqPanoramaElementPinnedMedia& other);
    ZqPanoramaElementPinnedMedia& operator=(const ZqPanoramaElementPinnedMedia& other);

    PanoramaElementType type() const override;
    QSharedPointer<ZqPanoramaElement> cloneElement() const override;
    QFrame* getTooltipWidget(QSharedPointer<VsrPanoramaProject> project) override;
    void transformToWorld(ZqVector3d<double>* point, double halfWidth) override;
    using ZqPanoramaElement::toJson;
    QJsonObject toJson(ZqPanoramaNode* node) const override;
    bool fromJson(const QJsonObject& json) override;
    void elementToCfg(VsrConfigPanoramaSoundItem* item) const;
    void cfgToElement(VsrConfigPanoramaSoundItem* item);

    // File setters: with a project the URL-safe twin is renewed as well.
    void setFilename(const QString& name, VsrPanoramaProject* project);
    void setAltFilename(int slot, const QString& name, VsrPanoramaProject* project);
    void setPreviewFile(const QString& name, VsrPanoramaProject* project);
    QString generateUrlSafeFilename(VsrPanoramaProject* project, const QString& name) const;
    void removeAllAltFiles();
    bool isBackgroundSound() const;
    // Video, image and web elements have a plane, a click mode and pop-out options.
    bool isVisualMedia() const;

    QString fileName;
    QString urlSafeFileName;
    bool altFilesAuto = true;
    QStringList altFiles;
    QStringList urlSafeAltFiles;
    QString previewFile;
    QString urlSafePreviewFile;
    QString maskFile;
    SoundItemType itemType = SoundItemUnknown;
    bool external = true;
    bool copyFile = true;
    int mode = 0;
    ClickMode clickMode = ClickModeNone;
    int popoutScaling = 100;
    PopBackMode popBackMode = PopBackStop;
    bool hidePinned = false;
    bool handCursor = false;
    // Number of plays; 0 endless, -1 not started automatically.
    int loop = 1;
    double panSize = 10;
    double tiltSize = 10;
    double fieldSize = 90;
    double level = 1;
    double ambientLevel = 0;
    double vrRotX = 0;
    double vrRotY = 0;
    double vrRotZ = 0;
    double vrFov = 30;
    double vrStretch = 100;
    QSize vrDimensions = QSize(100, 100);
    bool startMutedMobile = false;
    bool nodeChangeKeep = false;
    QString webContent;
    bool permeable = false;
};
