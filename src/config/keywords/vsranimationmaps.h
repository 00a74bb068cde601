#pragma once
// Vocabulary of node transitions, animation tracks and clips, and web maps.
// Transition and map keywords also reach the tour player unchanged.

#include <QByteArray>
#include <QMap>
#include <QString>

enum TransitionType : int {
    TransitionCut = 0,
    TransitionCrossDissolve = 1,
    TransitionDipToColor = 2,
    TransitionIrisRound = 3,
    TransitionIrisRectangular = 4,
    TransitionWipeLeftRight = 5,
    TransitionWipeRightLeft = 6,
    TransitionWipeTopBottom = 7,
    TransitionWipeBottomTop = 8,
    TransitionWipeRandom = 9,
    TransitionIrisRoundCenter = 10,
    TransitionIrisRectangularCenter = 11,
    TransitionMesh = 12,
    TransitionModel = 13,
};

// Stored by the decimal digits of the value. 1 is read and written but never offered.
enum TransitionEffects : int {
    TransitionEffectNone = 0,
    TransitionEffectUnused = 1,
    TransitionEffectZoomIn = 2,
    TransitionEffectZoomOut = 3,
    TransitionEffectFlyIn = 4,
    TransitionEffectFlyOut = 5,
    TransitionEffectZoomInCenter = 6,
    TransitionEffectZoomInPan = 7,
};

enum TransitionDelay : int {
    TransitionDelayNone = 0,
    TransitionDelayPreviewTrack = 1,
    TransitionDelayVideoPano = 2,
};

enum KeyframeProperty : int {
    KeyframePropertyUnknown = -1,
    KeyframePropertyPan = 0,
    KeyframePropertyTilt = 1,
    KeyframePropertyFov = 2,
    KeyframePropertyProjection = 3,
    KeyframePropertyAdditional = 4,
    KeyframePropertyVariableValue = 5,
    KeyframePropertyHotspotPan = 6,
    KeyframePropertyHotspotTilt = 7,
};

enum KeyframeType : int {
    KeyframeTypeLinear = 0,
    KeyframeTypeBezier = 1,
    KeyframeTypeContinuousBezier = 2,
    KeyframeTypeHold = 3,
};

enum AnimationType : int {
    AnimationTypeKeyframe = 0,
    AnimationTypeSimple = 1,
};

enum MapProvider : int {
    MapProviderDefault = 0,
    MapProviderGoogleMap = 1,
    MapProviderOpenStreetMap = 2,
    MapProviderMapQuest = 3,
    MapProviderArcGis = 4,
    MapProviderMapbox = 5,
    MapProviderGoogleCustomStyle = 6,
    MapProviderCustom = 99,
};

enum MapStyle : int {
    MapStyleStreets = 0,
    MapStyleOutdoors = 1,
    MapStyleSatellite = 2,
    MapStyleHybrid = 3,
};

extern QMap<TransitionType, QByteArray> transitionTypeMap;
extern QMap<TransitionType, QString> transitionTypeName;
extern QMap<TransitionEffects, QByteArray> transitionEffectsMap;
extern QMap<TransitionEffects, QString> transitionEffectsName;
extern QMap<TransitionDelay, QByteArray> transitionDelayMap;
extern QMap<TransitionDelay, QString> transitionDelayName;
extern QMap<KeyframeProperty, QByteArray> keyframePropertyMap;
extern QMap<KeyframeProperty, QString> keyframePropertyName;
extern QMap<KeyframeType, QByteArray> keyframeTypeMap;
extern QMap<KeyframeType, QString> keyframeTypeName;
extern QMap<AnimationType, QByteArray> animationTypeMap;
extern QMap<AnimationType, QString> animationTypeName;
extern QMap<MapProvider, QString> mapProviderMap;
extern QMap<MapProvider, QString> mapProviderName;
extern QMap<MapStyle, QString> mapStyleMap;
// Style names are the same in every interface language.
extern QMap<MapStyle, QString> mapStyleName;
extern QMap<MapStyle, QString> googleMapStyleMap;
extern QMap<MapStyle, QString> googleMapStyleName;
// English title of a default world map to its translation; a title that is no
// key is shown unchanged.
extern QMap<QString, QString> defaultMapTitles;
