#pragma once

#include "zqconfignode.h"
#include "config/keywords/vsrconfigmaps.h"
#include "config/vsrconfigpanoramaaltfile.h"
#include "config/elements/vsrconfigpanoramapatch.h"

#include <QDateTime>
#include <QList>

// The input of a tour node: image or cube face files, levelling, video with its
// alternative files, and the image patches.
class VsrConfigPanoramaInput : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename)
    Q_PROPERTY(QString filenameFront READ filenameFront WRITE setFilenameFront)
    Q_PROPERTY(QString filenameRight READ filenameRight WRITE setFilenameRight)
    Q_PROPERTY(QString filenameBack READ filenameBack WRITE setFilenameBack)
    Q_PROPERTY(QString filenameLeft READ filenameLeft WRITE setFilenameLeft)
    Q_PROPERTY(QString filenameTop READ filenameTop WRITE setFilenameTop)
    Q_PROPERTY(QString filenameBottom READ filenameBottom WRITE setFilenameBottom)
    Q_PROPERTY(bool stereoLR READ stereoLR WRITE setStereoLR)
    Q_PROPERTY(double hFov READ hFov WRITE setHFov)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(int tileSize READ tileSize WRITE setTileSize)
    Q_PROPERTY(QDateTime imageTimestamp READ imageTimestamp WRITE setImageTimestamp)
    Q_PROPERTY(double levelPitch READ levelPitch WRITE setLevelPitch)
    Q_PROPERTY(double levelRoll READ levelRoll WRITE setLevelRoll)
    Q_PROPERTY(QDateTime levelTimestamp READ levelTimestamp WRITE setLevelTimestamp)
    Q_PROPERTY(bool hideInList READ hideInList WRITE setHideInList)
    Q_PROPERTY(QString videoFile READ videoFile WRITE setVideoFile)
    Q_PROPERTY(QString urlSafeVideoFile READ urlSafeVideoFile WRITE setUrlSafeVideoFile)
    Q_PROPERTY(int videoType READ videoType WRITE setVideoType)
    Q_PROPERTY(double videoLevel READ videoLevel WRITE setVideoLevel)
    Q_PROPERTY(bool startOnLoad READ startOnLoad WRITE setStartOnLoad)
    Q_PROPERTY(bool startMutedMobile READ startMutedMobile WRITE setStartMutedMobile)
    Q_PROPERTY(QString nextNodeId READ nextNodeId WRITE setNextNodeId)
    Q_PROPERTY(QString targetView READ targetView WRITE setTargetView)
public:
    explicit VsrConfigPanoramaInput(QDomNode node = QDomNode());
    ~VsrConfigPanoramaInput() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigPanoramaPatch* patch() const { return patchNode; }
    const QList<VsrConfigPanoramaAltFile*>& altVideos() const { return altVideoList; }
    const QList<VsrConfigPanoramaAltFile*>& urlSafeAltVideos() const { return urlSafeAltVideoList; }

    InputType type() { return vsrValue(inputTypeMap, readValueString("type", QString()), InputTypeAuto); }
    VideoEndAction videoEndAction()
    {
        return vsrValue(videoEndActionMap, readValueString("videoendaction", QString()), VideoEndLoop);
    }

    // Faces 0 to 5: front, right, back, left, top, bottom. Any other face is
    // reported as "Illegal cubeface!"; it reads empty and stores nothing.
    QString filenames(int face);
    void setFilenames(int face, const QString& name);

    // Setting an index past the end first appends entries with empty names; an
    // index outside the list reads empty and removes nothing.
    void addAltVideo(const QString& name);
    void setAltVideo(int index, const QString& name);
    QString getAltVideo(int index) const;
    void removeAltVideo(int index);
    void addUrlSafeAltVideo(const QString& name);
    void setUrlSafeAltVideo(int index, const QString& name);
    QString getUrlSafeAltVideo(int index) const;
    void removeUrlSafeAltVideo(int index);

    static QString getTypeString(InputType type);
    static QString getVideoEndActionString(VideoEndAction action);

    QString filename() { return readValueString("filename", QString()); }
    void setFilename(const QString& value) { writeValueString("filename", value); }
    QString filenameFront() { return readValueString("filenamefront", QString()); }
    void setFilenameFront(const QString& value) { writeValueString("filenamefront", value); }
    QString filenameRight() { return readValueString("filenameright", QString()); }
    void setFilenameRight(const QString& value) { writeValueString("filenameright", value); }
    QString filenameBack() { return readValueString("filenameback", QString()); }
    void setFilenameBack(const QString& value) { writeValueString("filenameback", value); }
    QString filenameLeft() { return readValueString("filenameleft", QString()); }
    void setFilenameLeft(const QString& value) { writeValueString("filenameleft", value); }
    QString filenameTop() { return readValueString("filenametop", QString()); }
    void setFilenameTop(const QString& value) { writeValueString("filenametop", value); }
    QString filenameBottom() { return readValueString("filenamebottom", QString()); }
    void setFilenameBottom(const QString& value) { writeValueString("filenamebottom", value); }
    bool stereoLR() { return readValueInteger("stereolr", 1) != 0; }
    void setStereoLR(bool value) { writeValueInteger("stereolr", value ? 1 : 0); }
    double hFov() { return readValueFloat("hfov", 360); }
    void setHFov(double value) { writeValueFloat("hfov", value); }
    int width() { return readValueInteger("width", 0); }
    void setWidth(int value) { writeValueInteger("width", value); }
    int height() { return readValueInteger("height", 0); }
    void setHeight(int value) { writeValueInteger("height", value); }
    int tileSize() { return readValueInteger("tilesize", 0); }
    void setTileSize(int value) { writeValueInteger("tilesize", value); }
    QDateTime imageTimestamp() { return readValueDateTime("imagetimestamp", QDateTime::fromMSecsSinceEpoch(0)); }
    void setImageTimestamp(const QDateTime& value) { writeValueDateTime("imagetimestamp", value); }
    double levelPitch() { return readValueFloat("levelpitch", 0); }
    void setLevelPitch(double value) { writeValueFloat("levelpitch", value); }
    double levelRoll() { return readValueFloat("levelroll", 0); }
    void setLevelRoll(double value) { writeValueFloat("levelroll", value); }
    QDateTime levelTimestamp() { return readValueDateTime("leveltimestamp", QDateTime::fromMSecsSinceEpoch(0)); }
    void setLevelTimestamp(const QDateTime& value) { writeValueDateTime("leveltimestamp", value); }
    bool hideInList() { return readValueInteger("hideinlist", 0) != 0; }
    void setHideInList(bool value) { writeValueInteger("hideinlist", value ? 1 : 0); }
    QString videoFile() { return readValueString("videofile", QString()); }
    void setVideoFile(const QString& value) { writeValueString("videofile", value); }
    QString urlSafeVideoFile() { return readValueString("urlsafevideofile", QString()); }
    void setUrlSafeVideoFile(const QString& value) { writeValueString("urlsafevideofile", value); }
    Projection videoType() { return vsrValue(projectionMap, readValueString("videotype", QStringLiteral("equirectangular")), ProjectionEqui); }
    void setVideoType(int value) { writeValueString("videotype", vsrKeyword(projectionMap, Projection(value))); }
    double videoLevel() { return readValueFloat("videolevel", 1); }
    void setVideoLevel(double value) { writeValueFloat("videolevel", value); }
    bool startOnLoad() { return readValueInteger("startonload", 1) != 0; }
    void setStartOnLoad(bool value) { writeValueInteger("startonload", value ? 1 : 0); }
    bool startMutedMobile() { return readValueInteger("startmutedmobile", 0) != 0; }
    void setStartMutedMobile(bool value) { writeValueInteger("startmutedmobile", value ? 1 : 0); }
    QString nextNodeId() { return readValueString("nextnodeid", QString()); }
    void setNextNodeId(const QString& value) { writeValueString("nextnodeid", value); }
    QString targetView() { return readValueString("targetview", QString()); }
    void setTargetView(const QString& value) { writeValueString("targetview", value); }

private:
    QByteArray faceKey(int face) const;
    void addAltFile(QList<VsrConfigPanoramaAltFile*>& list, const QString& tag, const QString& name);
    void setAltFile(QList<VsrConfigPanoramaAltFile*>& list, const QString& tag, int index, const QString& name);
    void removeAltFile(QList<VsrConfigPanoramaAltFile*>& list, int index);

    VsrConfigPanoramaPatch* patchNode = nullptr;
    QList<VsrConfigPanoramaAltFile*> altVideoList;
    QList<VsrConfigPanoramaAltFile*> urlSafeAltVideoList;
};
