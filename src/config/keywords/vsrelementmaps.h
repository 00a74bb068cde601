#pragma once
// Vocabulary of the elements placed in a tour node: patches, floor plans,
// hotspots, pinned media, polygon visibility and lens flares.

#include <QByteArray>
#include <QMap>
#include <QString>

// The hotspot link tables (hotspotLinkTypeMap, hotspotLinkTypeName,
// hotspotLinkTypeTemplateName, hotspotLinkSubTypeMap) live in the foundation
// library, keyed by int.
#include "zqconfigmaps.h"

enum PatchItemType : int {
    PatchItemImage = 0,
    PatchItemMirrorball = 1,
    PatchItemSphere = 2,
    PatchItemAngular = 3,
    PatchItemBlurSquare = 4,
    PatchItemBlurCircle = 5,
    PatchItemBlurNadir = 6,
};

enum PatchMaskType : int {
    PatchMaskNone = 0,
    PatchMaskRect = 1,
    PatchMaskCircle = 2,
};

enum FloorplanItemType : int {
    FloorplanItemNone = 0,
    FloorplanItemFile = 1,
    FloorplanItemWeb = 2,
};

enum HotspotItemType : int {
    HotspotItemArea = 0,
    HotspotItemPoint = 1,
    HotspotItemPoly = 2,
};

enum HotspotItemTargetType : int {
    HotspotTargetUrl = 0,
    HotspotTargetPanorama = 1,
};

enum HotspotLinkType : int {
    HotspotLinkUnknown = 0,
    HotspotLinkUrl = 1,
    HotspotLinkNode = 2,
    HotspotLinkDetail = 3,
    HotspotLinkImage = 4,
    HotspotLinkInfo = 5,
    HotspotLinkVideo = 6,
    HotspotLinkPdf = 7,
    HotspotLinkProxy = 8,
};

enum HotspotLinkSubType : int {
    HotspotLinkSubUnknown = 0,
    HotspotLinkSubVideoFile = 1,
    HotspotLinkSubVideoUrl = 2,
    HotspotLinkSubVideoVimeo = 3,
    HotspotLinkSubVideoYoutube = 4,
};

enum SoundItemType : int {
    SoundItemAudio = 0,
    SoundItemVideo = 1,
    SoundItemImage = 2,
    SoundItemWebElement = 3,
    SoundItemUnknown = 4,
};

// 3 is not used.
enum ClickMode : int {
    ClickModeNone = 0,
    ClickModePopout = 1,
    ClickModePlayStop = 2,
    ClickModePopoutNormal = 4,
    ClickModePopoutMax = 5,
    ClickModePopoutHorizontal = 6,
    ClickModePopoutVertical = 7,
};

enum PopBackMode : int {
    PopBackStop = 0,
    PopBackKeepPlaying = 1,
    PopBackKeepPlayingMuted = 2,
};

enum PolygonViewMode : int {
    PolygonViewDisabled = -1,
    PolygonViewHidden = 0,
    PolygonViewVisible = 1,
    PolygonViewShowCurrent = 2,
    PolygonViewShowAll = 3,
    PolygonViewShowId = 4,
    PolygonViewHideId = 5,
    PolygonViewToggleId = 6,
};

enum LensflareType : int {
    LensflareNone = 0,
    LensflareSimple = 1,
    LensflareColorful = 2,
    LensflareBrightSun = 3,
    LensflareWarmSun = 4,
    LensflareCoolSun = 5,
    LensflareGoldenSpotlight = 6,
    LensflareBlueSpotlight = 7,
    LensflareRedSpotlight = 8,
    LensflareGeneric1 = 9,
    LensflareGeneric2 = 10,
    LensflareGeneric3 = 11,
};

extern QMap<PatchItemType, QByteArray> patchItemTypeMap;
extern QMap<PatchItemType, QString> patchItemTypeName;
extern QMap<PatchMaskType, QByteArray> patchMaskTypeMap;
extern QMap<PatchMaskType, QString> patchMaskTypeName;
extern QMap<FloorplanItemType, QByteArray> floorplanItemTypeMap;
extern QMap<HotspotItemType, QByteArray> hotspotItemTypeMap;
extern QMap<HotspotItemType, QString> hotspotItemTypeName;
extern QMap<HotspotItemTargetType, QByteArray> hotspotItemTargetTypeMap;
extern QMap<HotspotItemTargetType, QString> hotspotItemTargetTypeName;
extern QMap<SoundItemType, QByteArray> soundItemTypeMap;
extern QMap<SoundItemType, QString> soundItemTypeName;
// Labels of the sound mode of pinned media, which is stored as a number (1 to 6).
extern QMap<int, QString> soundTypeName;
extern QMap<ClickMode, QByteArray> clickModeMap;
extern QMap<ClickMode, QString> clickModeName;
extern QMap<PopBackMode, QByteArray> popBackModeMap;
extern QMap<PopBackMode, QString> popBackModeName;
extern QMap<PolygonViewMode, QByteArray> polygonModeMap;
extern QMap<PolygonViewMode, QString> polygonModeName;
extern QMap<LensflareType, QByteArray> lensflareTypeMap;
extern QMap<LensflareType, QString> lensflareTypeName;
