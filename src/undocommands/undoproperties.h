#pragma once

// What an edit changed. The panels report these values; the undo commands use
// them as merge keys and write them into their log lines, so the numbers are
// fixed.

// A viewing quantity of a node (ZqViewingParameters).
enum ViewingParametersProperty : int {
    ViewingParametersAll = 0,
    ViewingParametersDefaultView = 1,
    ViewingParametersDefaultPan = 2,
    ViewingParametersDefaultTilt = 3,
    ViewingParametersDefaultFov = 4,
    ViewingParametersUnused = 5,
    ViewingParametersPanTiltLimits = 6,
    ViewingParametersMinPan = 7,
    ViewingParametersMaxPan = 8,
    ViewingParametersMinTilt = 9,
    ViewingParametersMaxTilt = 10,
    ViewingParametersFovLimits = 11,
    ViewingParametersMinFov = 12,
    ViewingParametersMaxFov = 13,
    ViewingParametersMaxFovStereographic = 14,
    ViewingParametersMaxFovFisheye = 15,
    ViewingParametersScaleToFit = 16,
    ViewingParametersMinFovUnit = 17,
    ViewingParametersProjection = 18,
    ViewingParametersFlyIn = 19,
    ViewingParametersFlyInProjection = 20,
    ViewingParametersFlyInPan = 21,
    ViewingParametersFlyInTilt = 22,
    ViewingParametersFlyInFov = 23,
    ViewingParametersCamera3d = 24,
    ViewingParametersCameraMode3d = 25,
};

// A property of a panorama element as the element editors report it. Only the
// values that code outside the editors names have a name here.
enum PanoramaElementProperty : int {
    PanoramaElementLevel = 53,
    PanoramaElementLoop = 54,
};

// A setting of an output item as the output panels report it.
enum PanoOutputProperty : int {
    PanoOutputFilename = 1,
    PanoOutputPreviewQuality = 27,
    PanoOutputSkinFile = 29,
    PanoOutputVrSkinFile = 60,
};

// A setting of a floor plan or map item.
enum MapProperty : int {
    MapPropertyId = 1,
    MapPropertyTitle = 2,
    MapPropertyNorth = 3,
    MapPropertyFileName = 4,
    MapPropertyTags = 5,
    MapPropertyLatitude = 6,
    MapPropertyLongitude = 7,
    MapPropertyLatLng = 8,
    MapPropertyAnchorNodes = 9,
    MapPropertyGeoReference = 10,
    MapPropertyScale = 11,
    MapPropertyOutputFormat = 12,
    MapPropertyOutputQuality = 13,
    MapPropertyOutputCrispEdges = 14,
    MapPropertyOutputBackgroundColor = 15,
    MapPropertyProvider = 16,
    MapPropertyStyle = 17,
    MapPropertyUrlTemplate = 18,
    MapPropertyMaxZoom = 19,
    MapPropertyUseMultiLayer = 20,
    MapPropertyLayers = 21,
    MapPropertyMapKey = 22,
    MapPropertyStyleUrl = 23,
    MapPropertyGoogleApiKey = 24,
    MapPropertyGoogleCustomStyle = 25,
    MapPropertyMapLimits = 26,
};
