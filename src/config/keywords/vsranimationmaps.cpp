#include "config/keywords/vsranimationmaps.h"

#include "config/keywords/vsrconfigmaps_p.h"

QMap<TransitionType, QByteArray> transitionTypeMap;
QMap<TransitionType, QString> transitionTypeName;
QMap<TransitionEffects, QByteArray> transitionEffectsMap;
QMap<TransitionEffects, QString> transitionEffectsName;
QMap<TransitionDelay, QByteArray> transitionDelayMap;
QMap<TransitionDelay, QString> transitionDelayName;
QMap<KeyframeProperty, QByteArray> keyframePropertyMap;
QMap<KeyframeProperty, QString> keyframePropertyName;
QMap<KeyframeType, QByteArray> keyframeTypeMap;
QMap<KeyframeType, QString> keyframeTypeName;
QMap<AnimationType, QByteArray> animationTypeMap;
QMap<AnimationType, QString> animationTypeName;
QMap<MapProvider, QString> mapProviderMap;
QMap<MapProvider, QString> mapProviderName;
QMap<MapStyle, QString> mapStyleMap;
QMap<MapStyle, QString> mapStyleName;
QMap<MapStyle, QString> googleMapStyleMap;
QMap<MapStyle, QString> googleMapStyleName;
QMap<QString, QString> defaultMapTitles;

void fillVsrAnimationMaps()
{
    vsrFill(transitionTypeMap, &transitionTypeName, "transition",
            {{TransitionCut, "cut", QT_TRANSLATE_NOOP("transition", "Cut")},
             {TransitionCrossDissolve, "crossdissolve", QT_TRANSLATE_NOOP("transition", "Cross Dissolve")},
             {TransitionDipToColor, "diptocolor", QT_TRANSLATE_NOOP("transition", "Dip to Color")},
             {TransitionIrisRound, "irisround", QT_TRANSLATE_NOOP("transition", "Iris Round from Click Position")},
             {TransitionIrisRectangular, "irisrectangular",
              QT_TRANSLATE_NOOP("transition", "Iris Rectangular from Click Position")},
             {TransitionWipeLeftRight, "wipeleftright", QT_TRANSLATE_NOOP("transition", "Wipe from Left")},
             {TransitionWipeRightLeft, "wiperightleft", QT_TRANSLATE_NOOP("transition", "Wipe from Right")},
             {TransitionWipeTopBottom, "wipetopbottom", QT_TRANSLATE_NOOP("transition", "Wipe from Top")},
             {TransitionWipeBottomTop, "wipebottomtop", QT_TRANSLATE_NOOP("transition", "Wipe from Bottom")},
             {TransitionWipeRandom, "wiperandom", QT_TRANSLATE_NOOP("transition", "Wipe Random")},
             {TransitionIrisRoundCenter, "irisroundcenter", QT_TRANSLATE_NOOP("transition", "Iris Round from Center")},
             {TransitionIrisRectangularCenter, "irisrectangularcenter",
              QT_TRANSLATE_NOOP("transition", "Iris Rectangular from Center")},
             {TransitionMesh, "mesh", QT_TRANSLATE_NOOP("transition", "Morph")},
             {TransitionModel, "model", QT_TRANSLATE_NOOP("transition", "Model")}});

    vsrFill(transitionEffectsMap, &transitionEffectsName, "transitionEffects",
            {{TransitionEffectNone, "0", QT_TRANSLATE_NOOP("transitionEffects", "None")},
             {TransitionEffectUnused, "1", nullptr},
             {TransitionEffectZoomIn, "2", QT_TRANSLATE_NOOP("transitionEffects", "Zoom In")},
             {TransitionEffectZoomOut, "3", QT_TRANSLATE_NOOP("transitionEffects", "Zoom Out")},
             {TransitionEffectFlyIn, "4", QT_TRANSLATE_NOOP("transitionEffects", "Fly In")},
             {TransitionEffectFlyOut, "5", QT_TRANSLATE_NOOP("transitionEffects", "Fly Out")},
             {TransitionEffectZoomInCenter, "6", QT_TRANSLATE_NOOP("transitionEffects", "Zoom In to Center")},
             {TransitionEffectZoomInPan, "7", QT_TRANSLATE_NOOP("transitionEffects", "Zoom In to Pan")}});

    vsrFill(transitionDelayMap, &transitionDelayName, "transitionDelay",
            {{TransitionDelayNone, "none", QT_TRANSLATE_NOOP("transitionDelay", "Do Not Wait")},
             {TransitionDelayPreviewTrack, "previewtrack", QT_TRANSLATE_NOOP("transitionDelay", "Wait for Preview Track")},
             {TransitionDelayVideoPano, "videopano", QT_TRANSLATE_NOOP("transitionDelay", "Wait for Video Panorama")}});

    vsrFill(keyframePropertyMap, &keyframePropertyName, "KeyframeProperty",
            {{KeyframePropertyUnknown, "unknown", QT_TRANSLATE_NOOP("KeyframeProperty", "Unknown")},
             {KeyframePropertyPan, "pan", QT_TRANSLATE_NOOP("KeyframeProperty", "Pan")},
             {KeyframePropertyTilt, "tilt", QT_TRANSLATE_NOOP("KeyframeProperty", "Tilt")},
             {KeyframePropertyFov, "fov", QT_TRANSLATE_NOOP("KeyframeProperty", "FoV")},
             {KeyframePropertyProjection, "projection", QT_TRANSLATE_NOOP("KeyframeProperty", "Projection")},
             {KeyframePropertyAdditional, "additional", QT_TRANSLATE_NOOP("KeyframeProperty", "Additional")},
             {KeyframePropertyVariableValue, "variablevalue", QT_TRANSLATE_NOOP("KeyframeProperty", "Variable Value")},
             {KeyframePropertyHotspotPan, "hotspotpan", QT_TRANSLATE_NOOP("KeyframeProperty", "Hotspot Pan")},
             {KeyframePropertyHotspotTilt, "hotspottilt", QT_TRANSLATE_NOOP("KeyframeProperty", "Hotspot Tilt")}});

    vsrFill(keyframeTypeMap, &keyframeTypeName, "KeyframeType",
            {{KeyframeTypeLinear, "linear", QT_TRANSLATE_NOOP("KeyframeType", "Linear")},
             {KeyframeTypeBezier, "bezier", QT_TRANSLATE_NOOP("KeyframeType", "Bezier")},
             {KeyframeTypeContinuousBezier, "continuousbezier", QT_TRANSLATE_NOOP("KeyframeType", "Continuous Bezier")},
             {KeyframeTypeHold, "hold", QT_TRANSLATE_NOOP("KeyframeType", "Hold")}});

    vsrFill(animationTypeMap, &animationTypeName, "AnimationType",
            {{AnimationTypeKeyframe, "keyframe", QT_TRANSLATE_NOOP("AnimationType", "Keyframe")},
             {AnimationTypeSimple, "simple", QT_TRANSLATE_NOOP("AnimationType", "Simple")}});

    vsrFill(mapProviderMap, &mapProviderName, "MapProvider",
            {{MapProviderDefault, "default", QT_TRANSLATE_NOOP("MapProvider", "Default")},
             {MapProviderGoogleMap, "googlemap", QT_TRANSLATE_NOOP("MapProvider", "Google Maps")},
             {MapProviderOpenStreetMap, "openstreetmap", QT_TRANSLATE_NOOP("MapProvider", "OpenStreetMap")},
             {MapProviderMapQuest, "mapquest", QT_TRANSLATE_NOOP("MapProvider", "MapQuest")},
             {MapProviderArcGis, "arcgis", QT_TRANSLATE_NOOP("MapProvider", "ArcGIS")},
             {MapProviderMapbox, "mapbox", QT_TRANSLATE_NOOP("MapProvider", "Mapbox")},
             {MapProviderGoogleCustomStyle, "googlecustomstyle",
              QT_TRANSLATE_NOOP("MapProvider", "Google Custom Style Map")},
             {MapProviderCustom, "custom", QT_TRANSLATE_NOOP("MapProvider", "Custom")}});

    // The names are keywords of a kind too: plain English, never translated.
    vsrFillKeywords(mapStyleMap,
                    {{MapStyleStreets, "streets"},
                     {MapStyleOutdoors, "outdoors"},
                     {MapStyleSatellite, "satellite"},
                     {MapStyleHybrid, "hybrid"}});
    vsrFillKeywords(mapStyleName,
                    {{MapStyleStreets, "Streets"},
                     {MapStyleOutdoors, "Terrain"},
                     {MapStyleSatellite, "Satellite"},
                     {MapStyleHybrid, "Hybrid"}});
    vsrFillKeywords(googleMapStyleMap,
                    {{MapStyleStreets, "roadmap"},
                     {MapStyleOutdoors, "terrain"},
                     {MapStyleSatellite, "satellite"},
                     {MapStyleHybrid, "hybrid"}});
    vsrFillKeywords(googleMapStyleName,
                    {{MapStyleStreets, "Map"},
                     {MapStyleOutdoors, "Terrain"},
                     {MapStyleSatellite, "Satellite"},
                     {MapStyleHybrid, "Hybrid"}});

    for (const char* title : {QT_TRANSLATE_NOOP("Default Map", "World Map"),
                              QT_TRANSLATE_NOOP("Default Map", "World Map Topo"),
                              QT_TRANSLATE_NOOP("Default Map", "World Map Satellite"),
                              QT_TRANSLATE_NOOP("Default Map", "World Map Hybrid")})
        defaultMapTitles.insert(QString::fromUtf8(title), QCoreApplication::translate("Default Map", title));
}
