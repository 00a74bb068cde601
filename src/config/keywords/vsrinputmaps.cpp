#include "config/keywords/vsrinputmaps.h"

#include "config/keywords/vsrconfigmaps.h"
#include "config/keywords/vsrconfigmaps_p.h"

QMap<InputType, QString> inputTypeMap;
QMap<InputModelType, QString> inputModelTypeMap;
QMap<InputModelType, QString> inputModelTypeName;
QMap<PanoType, QString> panoTypeMap;
QMap<VideoEndAction, QString> videoEndActionMap;
QMap<Projection, QString> projectionMap;
QMap<Projection, QString> projectionName;
QMap<VrHandTracking, QByteArray> vrHandTrackingMap;
QMap<VrHandTracking, QString> vrHandTrackingName;
QMap<CameraMode3D, QByteArray> cameraModeMap;
QMap<CameraMode3D, QString> cameraModeName;
QMap<VideoQuality, QByteArray> videoQualityMap;
QMap<VideoQuality, QString> videoQualityName;
QMap<FovMode, QByteArray> fovModeMap;
QMap<FovMode, QString> fovModeName;
QMap<FovMinUnit, QByteArray> fovMinUnitMap;
QMap<FovMinUnit, QString> fovMinUnitName;
QList<QStringList> cubeFaceSequences;

void fillVsrInputMaps()
{
    vsrFillKeywords(inputTypeMap,
                    {{InputTypeUnknown, "unknown"},
                     {InputTypeAuto, "auto"},
                     {InputTypeEquirectangular, "equirectangular"},
                     {InputTypeQuicktime, "quicktime"},
                     {InputTypeCylindrical, "cylindrical"},
                     {InputTypeFlat, "flat"},
                     {InputTypeCubefaces, "cubefaces"},
                     {InputTypeStrip, "strip"},
                     {InputTypeStripVr, "stripvr"},
                     {InputTypeCross, "cross"},
                     {InputTypeTee, "tee"},
                     {InputTypeVr180, "vr180"},
                     {InputTypeEquirectangularPartial, "equirectangularpartial"}});

    vsrFill(inputModelTypeMap, &inputModelTypeName, "Input Model Type",
            {{InputModelUnknown, "unknown", QT_TRANSLATE_NOOP("Input Model Type", "Unknown")},
             {InputModelAuto, "auto", QT_TRANSLATE_NOOP("Input Model Type", "Auto")},
             {InputModelGlb, "glb", QT_TRANSLATE_NOOP("Input Model Type", "3D Mesh (glTF/GLB)")},
             {InputModelSplat, "splat", QT_TRANSLATE_NOOP("Input Model Type", "Gaussian Splat")},
             {InputModel3dTiles, "3dtiles", QT_TRANSLATE_NOOP("Input Model Type", "3D Tiles")}});

    vsrFillKeywords(panoTypeMap,
                    {{PanoTypeUnknown, "unknown"},
                     {PanoTypeEquirectangular, "equirectangular"},
                     {PanoTypeCubic, "cubic"},
                     {PanoTypeCylindrical, "cylindrical"},
                     {PanoTypeFlat, "flat"},
                     {PanoTypeVr180, "vr180"}});

    vsrFillKeywords(videoEndActionMap,
                    {{VideoEndLoop, "loop"},
                     {VideoEndStop, "stop"},
                     {VideoEndExit, "exit"},
                     {VideoEndOpenNode, "opennode"}});

    vsrFillKeywords(outputProfileMap,
                    {{OutputProfileSrgb, "srgb"},
                     {OutputProfileP3, "p3"},
                     {OutputProfileKeep, "keep"}});

    vsrFill(fovModeMap, &fovModeName, "fovMode",
            {{FovModeVertical, "vertical", QT_TRANSLATE_NOOP("fovMode", "Vertical")},
             {FovModeHorizontal, "horizontal", QT_TRANSLATE_NOOP("fovMode", "Horizontal")},
             {FovModeDiagonal, "diagonal", QT_TRANSLATE_NOOP("fovMode", "Diagonal")},
             {FovModeMax, "nax", QT_TRANSLATE_NOOP("fovMode", "Max")}});

    vsrFill(videoQualityMap, &videoQualityName, "videoquality",
            {{VideoQualityNormal, "normal", QT_TRANSLATE_NOOP("videoquality", "Normal")},
             {VideoQualityHigh, "high", QT_TRANSLATE_NOOP("videoquality", "High")},
             {VideoQualityLossless, "lossless", QT_TRANSLATE_NOOP("videoquality", "Lossless")}});

    cubeFaceSequences.clear();
    cubeFaceSequences << QStringList{"_0", "_1", "_2", "_3", "_4", "_5"}
                      << QStringList{"_1", "_2", "_3", "_4", "_5", "_6"}
                      << QStringList{"00", "01", "02", "03", "04", "05"}
                      << QStringList{"11", "22", "33", "44", "55", "66"}
                      << QStringList{"front", "right", "back", "left", "top", "bottom"}
                      << QStringList{"front", "right", "back", "left", "up", "down"}
                      << QStringList{"f", "r", "b", "l", "u", "d"}
                      << QStringList{"ft", "rt", "bk", "lf", "up", "dn"};

    vsrFill(fovMinUnitMap, &fovMinUnitName, "FovMinUnit",
            {{FovMinUnitDegrees, "degrees", QT_TRANSLATE_NOOP("FovMinUnit", "Degrees")},
             {FovMinUnitPixels, "pixels", QT_TRANSLATE_NOOP("FovMinUnit", "Pixels")}});

    vsrFill(projectionMap, &projectionName, "Projection",
            {{ProjectionKeep, "keep", QT_TRANSLATE_NOOP("Projection", "Keep Current")},
             {ProjectionUnknown, "unknown", QT_TRANSLATE_NOOP("Projection", "Unknown")},
             {ProjectionEqui, "equi", QT_TRANSLATE_NOOP("Projection", "Equirectangular")},
             {ProjectionCube, "cube", QT_TRANSLATE_NOOP("Projection", "Cube Faces")},
             {ProjectionCubeVStrip, "cubevstrip", QT_TRANSLATE_NOOP("Projection", "Cube Faces Vertical Strip")},
             {ProjectionRectilinear, "rectilinear", QT_TRANSLATE_NOOP("Projection", "Rectilinear")},
             {ProjectionMirrorball, "mirrorball", QT_TRANSLATE_NOOP("Projection", "Mirror Ball")},
             {ProjectionOrtho, "ortho", QT_TRANSLATE_NOOP("Projection", "Orthographic")},
             {ProjectionAngular, "angular", QT_TRANSLATE_NOOP("Projection", "Angular Map")},
             {ProjectionCylinder, "cylinder", QT_TRANSLATE_NOOP("Projection", "Cylinder")},
             {ProjectionStereo, "stereo", QT_TRANSLATE_NOOP("Projection", "Stereographic")},
             {ProjectionFlat, "flat", QT_TRANSLATE_NOOP("Projection", "Flat")},
             {ProjectionMercator, "mercator", QT_TRANSLATE_NOOP("Projection", "Mercator")},
             {ProjectionFisheye, "fisheye", QT_TRANSLATE_NOOP("Projection", "Fisheye")},
             {ProjectionCubemap, "cubemap", QT_TRANSLATE_NOOP("Projection", "Cube Map")},
             {ProjectionVideo3x2, "video3x2", QT_TRANSLATE_NOOP("Projection", "Video 3x2")},
             {ProjectionVr180, "vr180", QT_TRANSLATE_NOOP("Projection", "VR180")},
             {ProjectionVr180Stereo, "vr180stereo", QT_TRANSLATE_NOOP("Projection", "VR180 stereo")},
             {ProjectionEquiStereo, "equistereo", QT_TRANSLATE_NOOP("Projection", "Equirectangular Stereo")}});

    vsrFill(vrHandTrackingMap, &vrHandTrackingName, "VR Hand Tracking",
            {{VrHandTrackingNone, "none", QT_TRANSLATE_NOOP("VR Hand Tracking", "None")},
             {VrHandTrackingNoHands, "nohands", QT_TRANSLATE_NOOP("VR Hand Tracking", "No Hands")},
             {VrHandTrackingSimple, "simple", QT_TRANSLATE_NOOP("VR Hand Tracking", "Simple Hands")},
             {VrHandTrackingRealistic, "realistic", QT_TRANSLATE_NOOP("VR Hand Tracking", "Realistic Hands")}});

    vsrFill(cameraModeMap, &cameraModeName, "CameraMode",
            {{CameraModeKeep, "keep", QT_TRANSLATE_NOOP("CameraMode", "Keep Current")},
             {CameraModePanorama, "panorama", QT_TRANSLATE_NOOP("CameraMode", "Panorama")},
             {CameraModeWalk, "walk", QT_TRANSLATE_NOOP("CameraMode", "Walk")},
             {CameraModeFly, "fly", QT_TRANSLATE_NOOP("CameraMode", "Fly")},
             {CameraModeOrbit, "orbit", QT_TRANSLATE_NOOP("CameraMode", "Orbit")},
             {CameraModeFlyOver, "flyover", QT_TRANSLATE_NOOP("CameraMode", "Fly Over")}});
}

CameraMode3D parseCameraMode3d(const QByteArray& text, CameraMode3D defaultMode)
{
    QByteArray keyword = text.trimmed().toLower();
    if (keyword == "over")
        keyword = "flyover";
    return vsrValue(cameraModeMap, keyword, defaultMode);
}

CameraMode3D parseCameraMode3d(const QString& text, CameraMode3D defaultMode)
{
    return parseCameraMode3d(text.toUtf8(), defaultMode);
}
