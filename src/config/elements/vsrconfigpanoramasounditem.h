#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanoramaaltfile.h"
#include "config/vsrconfigpanoramaposition.h"
#include "config/elements/vsrconfigpanoramasounditemvideorect.h"

#include <QList>

// One pinned media item (sound, video, image or web element) with its position,
// video rectangle and alternative files; also the project's background sound.
class VsrConfigPanoramaSoundItem : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(int itemType READ itemType WRITE setItemType)
    Q_PROPERTY(int clickMode READ clickMode WRITE setClickMode)
    Q_PROPERTY(int popoutScaling READ popoutScaling WRITE setPopoutScaling)
    Q_PROPERTY(int popBackMode READ popBackMode WRITE setPopBackMode)
    Q_PROPERTY(bool hidePinned READ hidePinned WRITE setHidePinned)
    Q_PROPERTY(bool handCursor READ handCursor WRITE setHandCursor)
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
    Q_PROPERTY(QString urlSafefilename READ urlSafefilename WRITE setUrlSafeFilename)
    Q_PROPERTY(bool external READ external WRITE setExternal)
    Q_PROPERTY(bool copyfile READ copyfile WRITE setCopyFile)
    Q_PROPERTY(int mode READ mode WRITE setMode)
    Q_PROPERTY(int loop READ loop WRITE setLoop)
    Q_PROPERTY(double panSize READ panSize WRITE setPanSize)
    Q_PROPERTY(double tiltSize READ tiltSize WRITE setTiltSize)
    Q_PROPERTY(double fieldSize READ fieldSize WRITE setFieldSize)
    Q_PROPERTY(double level READ level WRITE setLevel)
    Q_PROPERTY(double ambientLevel READ ambientLevel WRITE setAmbientLevel)
    Q_PROPERTY(bool startMutedMobile READ startMutedMobile WRITE setStartMutedMobile)
    Q_PROPERTY(int nodeChangeKeep READ nodeChangeKeep WRITE setNodeChangeKeep)
    Q_PROPERTY(bool locked READ locked WRITE setLocked)
    Q_PROPERTY(bool altFilesAuto READ altFilesAuto WRITE setAltFilesAuto)
    Q_PROPERTY(QString previewfile READ previewfile WRITE setPreviewfile)
    Q_PROPERTY(QString urlSafePreviewfile READ urlSafePreviewfile WRITE setUrlSafePreviewfile)
    Q_PROPERTY(QString webContent READ webContent WRITE setWebContent)
    Q_PROPERTY(bool permeable READ permeable WRITE setPermeable)
    Q_PROPERTY(QString maskFile READ maskFile WRITE setMaskfile)
public:
    explicit VsrConfigPanoramaSoundItem(QDomNode node = QDomNode());
    ~VsrConfigPanoramaSoundItem() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaPosition* position() const { return positionNode; }
    VsrConfigPanoramaSoundItemVideoRect* videoRect() const { return videoRectNode; }
    const QList<VsrConfigPanoramaAltFile*>& altFiles() const { return altFileList; }
    const QList<VsrConfigPanoramaAltFile*>& urlSafeAltFiles() const { return urlSafeAltFileList; }

    void addAltFile(const QString& name);
    void addUrlSafeAltFile(const QString& name);
    // Empty for an index outside the list.
    QString getAltFile(int index) const;
    QString getUrlSafeAltFile(int index) const;
    void removeAllAltFiles();

    SoundItemType itemType() { return vsrValue(soundItemTypeMap, readValueByteArray("type", "unknown"), SoundItemUnknown); }
    void setItemType(int value) { writeValueByteArray("type", vsrKeyword(soundItemTypeMap, SoundItemType(value))); }
    ClickMode clickMode() { return vsrValue(clickModeMap, readValueByteArray("clickmode", "none"), ClickModeNone); }
    void setClickMode(int value) { writeValueByteArray("clickmode", vsrKeyword(clickModeMap, ClickMode(value))); }
    int popoutScaling() { return readValueInteger("popoutscaling", 100); }
    void setPopoutScaling(int value) { writeValueInteger("popoutscaling", value); }
    PopBackMode popBackMode() { return vsrValue(popBackModeMap, readValueByteArray("popbackmode", "stop"), PopBackStop); }
    void setPopBackMode(int value) { writeValueByteArray("popbackmode", vsrKeyword(popBackModeMap, PopBackMode(value))); }
    bool hidePinned() { return readValueInteger("hidepinned", 0) != 0; }
    void setHidePinned(bool value) { writeValueInteger("hidepinned", value ? 1 : 0); }
    bool handCursor() { return readValueInteger("handcursor", 0) != 0; }
    void setHandCursor(bool value) { writeValueInteger("handcursor", value ? 1 : 0); }
    QString id() { return readValueString("id", QString()); }
    void setId(const QString& value) { writeValueString("id", value); }
    QString filename() { return readValueString("filename", QString()); }
    void setFilename(const QString& value) { writeValueString("filename", value); }
    QString urlSafefilename() { return readValueString("urlsafefilename", QString()); }
    void setUrlSafeFilename(const QString& value) { writeValueString("urlsafefilename", value); }
    bool external() { return readValueInteger("external", 1) != 0; }
    void setExternal(bool value) { writeValueInteger("external", value ? 1 : 0); }
    bool copyfile() { return readValueInteger("copyfile", 1) != 0; }
    void setCopyFile(bool value) { writeValueInteger("copyfile", value ? 1 : 0); }
    int mode() { return readValueInteger("mode", 0); }
    void setMode(int value) { writeValueInteger("mode", value); }
    int loop() { return readValueInteger("loop", 1); }
    void setLoop(int value) { writeValueInteger("loop", value); }
    double panSize() { return readValueFloat("pansize", 0); }
    void setPanSize(double value) { writeValueFloat("pansize", value); }
    double tiltSize() { return readValueFloat("tiltsize", 0); }
    void setTiltSize(double value) { writeValueFloat("tiltsize", value); }
    double fieldSize() { return readValueFloat("fieldsize", 90); }
    void setFieldSize(double value) { writeValueFloat("fieldsize", value); }
    double level() { return readValueFloat("level", 1); }
    void setLevel(double value) { writeValueFloat("level", value); }
    double ambientLevel() { return readValueFloat("ambientlevel", 0); }
    void setAmbientLevel(double value) { writeValueFloat("ambientlevel", value); }
    bool startMutedMobile() { return readValueInteger("startmutedmobile", 0) != 0; }
    void setStartMutedMobile(bool value) { writeValueInteger("startmutedmobile", value ? 1 : 0); }
    int nodeChangeKeep() { return readValueInteger("nodechangekeep", nodeChangeKeepDefault()); }
    void setNodeChangeKeep(int value) { writeValueInteger("nodechangekeep", value); }
    bool locked() { return readValueInteger("locked", 0) != 0; }
    void setLocked(bool value) { writeValueInteger("locked", value ? 1 : 0); }
    bool altFilesAuto() { return readValueInteger("altfilesauto", 0) != 0; }
    void setAltFilesAuto(bool value) { writeValueInteger("altfilesauto", value ? 1 : 0); }
    QString previewfile() { return readValueString("previewfile", QString()); }
    void setPreviewfile(const QString& value) { writeValueString("previewfile", value); }
    QString urlSafePreviewfile() { return readValueString("urlsafepreviewfile", QString()); }
    void setUrlSafePreviewfile(const QString& value) { writeValueString("urlsafepreviewfile", value); }
    QString webContent() { return readValueString("webcontent", QString()); }
    void setWebContent(const QString& value) { writeValueString("webcontent", value); }
    bool permeable() { return readValueInteger("permeable", 0) != 0; }
    void setPermeable(bool value) { writeValueInteger("permeable", value ? 1 : 0); }
    QString maskFile() { return readValueString("maskfile", QString()); }
    void setMaskfile(const QString& value) { writeValueString("maskfile", value); }

private:
    // A node's background sound keeps playing across node changes unless told otherwise.
    int nodeChangeKeepDefault() { return id() == QLatin1String("_background") ? 1 : -1; }

    VsrConfigPanoramaPosition* positionNode = nullptr;
    VsrConfigPanoramaSoundItemVideoRect* videoRectNode = nullptr;
    QList<VsrConfigPanoramaAltFile*> altFileList;
    QList<VsrConfigPanoramaAltFile*> urlSafeAltFileList;
};
