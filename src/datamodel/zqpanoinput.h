#pragma once

#include "config/keywords/vsrinputmaps.h"
#include "zqdmfile.h"
#include "zqvector3d.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QSize>
#include <QStringList>

class VsrConfigPanoramaInput;
class ZqPanoramaNode;

// One input property that an edit or a copy between nodes carries.
enum PanoInputProperty : qint32 {
    PanoInputModelType = 0,
    PanoInputModelFile = 1,
    PanoInputModelPreviewFile = 2,
    PanoInputModelMobileFile = 3,
    PanoInputBgColor = 4,
    PanoInputOptimizeEnable = 5,
    PanoInputModelPlacement = 6,
    PanoInputUnitsPerMeter = 7,
    PanoInputFlightCameraSpeed = 8,
    PanoInputModelTransitions = 9,
    PanoInputLoadOnStart = 10,
    PanoInputTextures = 11,
    PanoInputRevealType = 12,
    PanoInputRevealSpeed = 13,
    PanoInputModelTags = 14,
    PanoInputOptimizeSettings = 15,
    PanoInputModelLocked = 16,
    PanoInputInputType = 17,
    PanoInputInputFile = 18,
    PanoInputCubeFaceFiles = 19,
    PanoInputStereoOrder = 20,
    PanoInputVideoFile = 21,
    PanoInputAltVideos = 22,
    PanoInputVideoLevel = 23,
    PanoInputVideoProjection = 24,
    PanoInputStartOnLoad = 25,
    PanoInputStartMutedMobile = 26,
    PanoInputEndAction = 27,
    PanoInputTargetView = 28,
    PanoInputHFov = 29,
    PanoInputLevelling = 30,
    PanoInputLevelPitch = 31,
    PanoInputLevelRoll = 32,
    PanoInputHideInList = 33,
};

// The input of one tour node: one image, six cube faces, a video panorama or a
// 3D model, and how it is read and shown. The five single file references are
// never null.
class ZqPanoInput
{
public:
    // Imports the configuration when one is given, else starts from the reset values.
    explicit ZqPanoInput(QPointer<ZqPanoramaNode> node = QPointer<ZqPanoramaNode>(),
                         VsrConfigPanoramaInput* config = nullptr);
    // Copies every field but the owning node; file references are copied deeply.
    ZqPanoInput(const ZqPanoInput& other);
    ZqPanoInput& operator=(const ZqPanoInput& other);

    void initValues();
    // Sets the general and video fields; the 3D model fields stay.
    void setFromConfig(VsrConfigPanoramaInput* config);
    // Moves names between the input file and the cube faces after the input
    // type changed from `previousType` to the current one.
    void setFilenames(QSharedPointer<ZqPanoramaNode> node, InputType previousType);

    static InputModelType modelFileToType(const QString& fileName);
    InputModelType detectedModelType() const;
    static QStringList glbFileExtensions();
    static QStringList splatFileExtensions();
    static QStringList tilesFileExtensions();
    static QStringList modelFileExtensions(bool withSplats);
    static QString modelFileFilterExtensions(bool withSplats);

    QJsonObject toJson() const;
    void fromJson(const QJsonObject& json);
    void copyProperties(ZqPanoInput* source, const QSet<PanoInputProperty>& properties,
                        QSharedPointer<ZqPanoramaNode> node);
    void copyProperty(ZqPanoInput* source, PanoInputProperty property, QSharedPointer<ZqPanoramaNode> node);

    QPointer<ZqPanoramaNode> node;

    // General input
    InputType inputType = InputTypeAuto;
    QSharedPointer<ZqDMFile> inputFile;
    // front, right, back, left, top, bottom
    QStringList cubeFaceFiles = QStringList(6, QString());
    bool stereoLR = true;
    QSize size = QSize(0, 0);
    double hfov = 360;
    double levelPitch = 0;
    double levelRoll = 0;
    QDateTime levelTimestamp;
    bool hideInList = false;
    QDateTime imageTimestamp;
    // "vFov", "hOffset", "vOffset" of a partial equirectangular input, as read.
    QJsonObject partialValues;

    // Video panorama
    QSharedPointer<ZqDMFile> videoFile;
    QList<QSharedPointer<ZqDMFile>> altVideoFiles;
    double videoLevel = 1.0;
    Projection videoType = ProjectionEqui;
    bool startOnLoad = true;
    bool startMutedMobile = false;
    VideoEndAction videoEndAction = VideoEndLoop;
    QString nextNodeId;
    QString targetView;

    // 3D model
    InputModelType modelType = InputModelAuto;
    QSharedPointer<ZqDMFile> modelFile;
    QSharedPointer<ZqDMFile> modelPreviewFile;
    QSharedPointer<ZqDMFile> modelMobileFile;
    QColor bgColor = QColor(0x80, 0x80, 0x80);
    ZqVector3d<double> modelPosition;
    ZqVector3d<double> modelOrientation;
    ZqVector3d<double> modelCenter;
    double modelScale = 1.0;
    double unitsPerMeter = 1.0;
    double flightCameraSpeed = 1.0;
    bool modelTransitions = false;
    bool loadOnStart = false;
    qint32 textures = 0;
    qint32 revealType = 0;
    double revealSpeed = 1.0;
    QString modelTags;
    bool modelLocked = false;

    // Optimisation of the 3D model for the output
    bool optimizeEnable = true;
    QDateTime optimizeTimestamp;
    QString textureFormat = QStringLiteral("webp");
    qint32 textureQuality = 70;
    qint32 desktopMaxTexture = 4096;
    qint32 mobileMaxTexture = 1024;
    bool removeTextures = false;

private:
    void copyFields(const ZqPanoInput& other);
};
