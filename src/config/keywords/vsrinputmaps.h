#pragma once
// Vocabulary of node inputs, projections, cameras, video, output profiles and
// field of view.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// outputProfileMap lives in the foundation library, keyed by int.
#include "zqconfigmaps.h"
#include "zqoutputprofile.h"

enum InputType : int {
    InputTypeUnknown = 0,
    InputTypeAuto = 1,
    InputTypeEquirectangular = 2,
    InputTypeQuicktime = 3,
    InputTypeCylindrical = 4,
    InputTypeFlat = 5,
    InputTypeCubefaces = 6,
    InputTypeStrip = 7,
    InputTypeStripVr = 8,
    InputTypeCross = 9,
    InputTypeTee = 10,
    InputTypeVr180 = 11,
    InputTypeEquirectangularPartial = 12,
};

enum InputModelType : int {
    InputModelUnknown = 0,
    InputModelAuto = 1,
    InputModelGlb = 2,
    InputModelSplat = 3,
    InputModel3dTiles = 4,
};

enum PanoType : int {
    PanoTypeUnknown = 0,
    PanoTypeEquirectangular = 1,
    PanoTypeCubic = 2,
    PanoTypeCylindrical = 3,
    PanoTypeFlat = 4,
    PanoTypeVr180 = 5,
};

enum VideoEndAction : int {
    VideoEndLoop = 0,
    VideoEndStop = 1,
    VideoEndExit = 2,
    VideoEndOpenNode = 100,
};

enum Projection : int {
    ProjectionKeep = -1,
    ProjectionUnknown = 0,
    ProjectionEqui = 1,
    ProjectionCube = 2,
    ProjectionCubeVStrip = 3,
    ProjectionRectilinear = 4,
    ProjectionMirrorball = 5,
    ProjectionOrtho = 6,
    ProjectionAngular = 7,
    ProjectionCylinder = 8,
    ProjectionStereo = 9,
    ProjectionFlat = 10,
    ProjectionMercator = 11,
    ProjectionFisheye = 12,
    ProjectionCubemap = 13,
    ProjectionVideo3x2 = 14,
    ProjectionVr180 = 15,
    ProjectionVr180Stereo = 16,
    ProjectionEquiStereo = 17,
};

enum VrHandTracking : int {
    VrHandTrackingNone = 0,
    VrHandTrackingNoHands = 1,
    VrHandTrackingSimple = 2,
    VrHandTrackingRealistic = 3,
};

// Orbit and fly-over keep the numbers stored by older projects.
enum CameraMode3D : int {
    CameraModeKeep = -1,
    CameraModePanorama = 0,
    CameraModeWalk = 1,
    CameraModeFly = 2,
    CameraModeOrbit = 16,
    CameraModeFlyOver = 17,
};

enum VideoQuality : int {
    VideoQualityNormal = 0,
    VideoQualityHigh = 1,
    VideoQualityLossless = 2,
};


enum FovMode : int {
    FovModeVertical = 0,
    FovModeHorizontal = 1,
    FovModeDiagonal = 2,
    FovModeMax = 3,
};

enum FovMinUnit : int {
    FovMinUnitDegrees = 0,
    FovMinUnitPixels = 1,
};

extern QMap<InputType, QString> inputTypeMap;
extern QMap<InputModelType, QString> inputModelTypeMap;
extern QMap<InputModelType, QString> inputModelTypeName;
extern QMap<PanoType, QString> panoTypeMap;
extern QMap<VideoEndAction, QString> videoEndActionMap;
extern QMap<Projection, QString> projectionMap;
extern QMap<Projection, QString> projectionName;
extern QMap<VrHandTracking, QByteArray> vrHandTrackingMap;
extern QMap<VrHandTracking, QString> vrHandTrackingName;
extern QMap<CameraMode3D, QByteArray> cameraModeMap;
extern QMap<CameraMode3D, QString> cameraModeName;
extern QMap<VideoQuality, QByteArray> videoQualityMap;
extern QMap<VideoQuality, QString> videoQualityName;
extern QMap<FovMode, QByteArray> fovModeMap;
extern QMap<FovMode, QString> fovModeName;
extern QMap<FovMinUnit, QByteArray> fovMinUnitMap;
extern QMap<FovMinUnit, QString> fovMinUnitName;

// Naming schemes of six cube-face files, faces in the order front, right, back,
// left, up, down. Stored settings name a scheme by its sixth name, which no two
// schemes share.
extern QList<QStringList> cubeFaceSequences;

// Tolerant reading of a camera mode: blanks trimmed, letter case ignored, and
// "over" taken for "flyover"; the default when nothing matches.
CameraMode3D parseCameraMode3d(const QByteArray& text, CameraMode3D defaultMode);
CameraMode3D parseCameraMode3d(const QString& text, CameraMode3D defaultMode);
