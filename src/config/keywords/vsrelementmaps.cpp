#include "config/keywords/vsrelementmaps.h"

#include "config/keywords/vsrconfigmaps_p.h"

QMap<PatchItemType, QByteArray> patchItemTypeMap;
QMap<PatchItemType, QString> patchItemTypeName;
QMap<PatchMaskType, QByteArray> patchMaskTypeMap;
QMap<PatchMaskType, QString> patchMaskTypeName;
QMap<FloorplanItemType, QByteArray> floorplanItemTypeMap;
QMap<HotspotItemType, QByteArray> hotspotItemTypeMap;
QMap<HotspotItemType, QString> hotspotItemTypeName;
QMap<HotspotItemTargetType, QByteArray> hotspotItemTargetTypeMap;
QMap<HotspotItemTargetType, QString> hotspotItemTargetTypeName;
QMap<SoundItemType, QByteArray> soundItemTypeMap;
QMap<SoundItemType, QString> soundItemTypeName;
QMap<int, QString> soundTypeName;
QMap<ClickMode, QByteArray> clickModeMap;
QMap<ClickMode, QString> clickModeName;
QMap<PopBackMode, QByteArray> popBackModeMap;
QMap<PopBackMode, QString> popBackModeName;
QMap<PolygonViewMode, QByteArray> polygonModeMap;
QMap<PolygonViewMode, QString> polygonModeName;
QMap<LensflareType, QByteArray> lensflareTypeMap;
QMap<LensflareType, QString> lensflareTypeName;

void fillVsrElementMaps()
{
    vsrFill(patchItemTypeMap, &patchItemTypeName, "PatchItemType",
            {{PatchItemImage, "image", QT_TRANSLATE_NOOP("PatchItemType", "Image")},
             {PatchItemMirrorball, "mirrorball", QT_TRANSLATE_NOOP("PatchItemType", "Mirror Ball")},
             {PatchItemSphere, "sphere", QT_TRANSLATE_NOOP("PatchItemType", "Sphere")},
             {PatchItemAngular, "angular", QT_TRANSLATE_NOOP("PatchItemType", "Angular Map")},
             {PatchItemBlurSquare, "blursquare", QT_TRANSLATE_NOOP("PatchItemType", "Blurred Square")},
             {PatchItemBlurCircle, "blurcircle", QT_TRANSLATE_NOOP("PatchItemType", "Blurred Circle")},
             {PatchItemBlurNadir, "blurnadir", QT_TRANSLATE_NOOP("PatchItemType", "Blurred Cover")}});

    vsrFill(patchMaskTypeMap, &patchMaskTypeName, "PatchMaskType",
            {{PatchMaskNone, "none", QT_TRANSLATE_NOOP("PatchMaskType", "None")},
             {PatchMaskRect, "rect", QT_TRANSLATE_NOOP("PatchMaskType", "Rectangle")},
             {PatchMaskCircle, "circle", QT_TRANSLATE_NOOP("PatchMaskType", "Circle")}});

    vsrFillKeywords(floorplanItemTypeMap,
                    {{FloorplanItemFile, "file"},
                     {FloorplanItemWeb, "web"}});

    vsrFill(hotspotItemTypeMap, &hotspotItemTypeName, "HotspotItemType",
            {{HotspotItemArea, "area", QT_TRANSLATE_NOOP("HotspotItemType", "Area")},
             {HotspotItemPoint, "point", QT_TRANSLATE_NOOP("HotspotItemType", "Point")},
             {HotspotItemPoly, "poly", QT_TRANSLATE_NOOP("HotspotItemType", "Poly")}});

    vsrFill(hotspotItemTargetTypeMap, &hotspotItemTargetTypeName, "HotspotItemTargetType",
            {{HotspotTargetUrl, "url", QT_TRANSLATE_NOOP("HotspotItemTargetType", "URL")},
             {HotspotTargetPanorama, "panorama", QT_TRANSLATE_NOOP("HotspotItemTargetType", "Panorama")}});

    vsrFill(hotspotLinkTypeMap, &hotspotLinkTypeName, "HotspotLinkType",
            {{HotspotLinkUnknown, "unknown", QT_TRANSLATE_NOOP("HotspotLinkType", "Unknown")},
             {HotspotLinkUrl, "url", QT_TRANSLATE_NOOP("HotspotLinkType", "URL")},
             {HotspotLinkNode, "node", QT_TRANSLATE_NOOP("HotspotLinkType", "Tour Node")},
             {HotspotLinkDetail, "detail", QT_TRANSLATE_NOOP("HotspotLinkType", "Detail")},
             {HotspotLinkImage, "image", QT_TRANSLATE_NOOP("HotspotLinkType", "Image")},
             {HotspotLinkInfo, "info", QT_TRANSLATE_NOOP("HotspotLinkType", "Info")},
             {HotspotLinkVideo, "video", QT_TRANSLATE_NOOP("HotspotLinkType", "Video")},
             {HotspotLinkPdf, "pdf", QT_TRANSLATE_NOOP("HotspotLinkType", "PDF")},
             {HotspotLinkProxy, "proxy", QT_TRANSLATE_NOOP("HotspotLinkType", "Skin Proxy")}});
    // A proxy link draws nothing of its own, so it has no template.
    vsrFillKeywords(hotspotLinkTypeTemplateName,
                    {{HotspotLinkUnknown, ""},
                     {HotspotLinkUrl, "ht_url"},
                     {HotspotLinkNode, "ht_node"},
                     {HotspotLinkDetail, "ht_detail"},
                     {HotspotLinkImage, "ht_image"},
                     {HotspotLinkInfo, "ht_info"},
                     {HotspotLinkVideo, "ht_video"},
                     {HotspotLinkPdf, "ht_pdf"}});

    vsrFillKeywords(hotspotLinkSubTypeMap,
                    {{HotspotLinkSubUnknown, "unknown"},
                     {HotspotLinkSubVideoFile, "videofile"},
                     {HotspotLinkSubVideoUrl, "videourl"},
                     {HotspotLinkSubVideoVimeo, "videovimeo"},
                     {HotspotLinkSubVideoYoutube, "videoyoutube"}});

    vsrFill(soundItemTypeMap, &soundItemTypeName, "SoundItemType",
            {{SoundItemAudio, "audio", QT_TRANSLATE_NOOP("SoundItemType", "Audio")},
             {SoundItemVideo, "video", QT_TRANSLATE_NOOP("SoundItemType", "Video")},
             {SoundItemImage, "image", QT_TRANSLATE_NOOP("SoundItemType", "Image")},
             {SoundItemWebElement, "webelement", QT_TRANSLATE_NOOP("SoundItemType", "Web Element")},
             {SoundItemUnknown, "unknown", QT_TRANSLATE_NOOP("SoundItemType", "Unknown")}});

    vsrFillLabels(soundTypeName, "SoundType",
                  {{1, QT_TRANSLATE_NOOP("SoundType", "Static")},
                   {2, QT_TRANSLATE_NOOP("SoundType", "Surround")},
                   {3, QT_TRANSLATE_NOOP("SoundType", "Directional Rectangular")},
                   {4, QT_TRANSLATE_NOOP("SoundType", "Effect Rectangular")},
                   {5, QT_TRANSLATE_NOOP("SoundType", "Directional Circular")},
                   {6, QT_TRANSLATE_NOOP("SoundType", "Effect Circular")}});

    vsrFill(clickModeMap, &clickModeName, "ClickMode",
            {{ClickModeNone, "none", QT_TRANSLATE_NOOP("ClickMode", "None")},
             {ClickModePopout, "popout", QT_TRANSLATE_NOOP("ClickMode", "Pop Out Fit")},
             {ClickModePlayStop, "playstop", QT_TRANSLATE_NOOP("ClickMode", "Play/Pause")},
             {ClickModePopoutNormal, "popoutnormal", QT_TRANSLATE_NOOP("ClickMode", "Pop Out Original")},
             {ClickModePopoutMax, "popoutmax", QT_TRANSLATE_NOOP("ClickMode", "Pop Out Max")},
             {ClickModePopoutHorizontal, "popouthor", QT_TRANSLATE_NOOP("ClickMode", "Pop Out Horizontal")},
             {ClickModePopoutVertical, "popoutvert", QT_TRANSLATE_NOOP("ClickMode", "Pop Out Vertical")}});

    vsrFill(popBackModeMap, &popBackModeName, "PopBackMode",
            {{PopBackStop, "stop", QT_TRANSLATE_NOOP("PopBackMode", "Stop")},
             {PopBackKeepPlaying, "keepplaying", QT_TRANSLATE_NOOP("PopBackMode", "Keep playing")},
             {PopBackKeepPlayingMuted, "keepplayingmuted", QT_TRANSLATE_NOOP("PopBackMode", "Keep playing muted")}});

    vsrFill(polygonModeMap, &polygonModeName, "PolygonViewMode",
            {{PolygonViewDisabled, "disabled", QT_TRANSLATE_NOOP("PolygonViewMode", "Disabled")},
             {PolygonViewHidden, "hidden", QT_TRANSLATE_NOOP("PolygonViewMode", "Always Hidden")},
             {PolygonViewVisible, "visible", QT_TRANSLATE_NOOP("PolygonViewMode", "Always Visible")},
             {PolygonViewShowCurrent, "showone", QT_TRANSLATE_NOOP("PolygonViewMode", "Show Current")},
             {PolygonViewShowAll, "showall", QT_TRANSLATE_NOOP("PolygonViewMode", "Show All")},
             {PolygonViewShowId, "showid", QT_TRANSLATE_NOOP("PolygonViewMode", "Show One")},
             {PolygonViewHideId, "hideid", QT_TRANSLATE_NOOP("PolygonViewMode", "Hide One")},
             {PolygonViewToggleId, "toggleid", QT_TRANSLATE_NOOP("PolygonViewMode", "Toggle One")}});

    vsrFill(lensflareTypeMap, &lensflareTypeName, "LensflareType",
            {{LensflareNone, "nolensflare", QT_TRANSLATE_NOOP("LensflareType", "No Lens Flare")},
             {LensflareSimple, "simplelensflare", QT_TRANSLATE_NOOP("LensflareType", "Simple Lens Flare")},
             {LensflareColorful, "colorfullensflare", QT_TRANSLATE_NOOP("LensflareType", "Colorful Lens Flare")},
             {LensflareBrightSun, "brightsun", QT_TRANSLATE_NOOP("LensflareType", "Bright Sun")},
             {LensflareWarmSun, "warmsun", QT_TRANSLATE_NOOP("LensflareType", "Warm Sun")},
             {LensflareCoolSun, "coolsun", QT_TRANSLATE_NOOP("LensflareType", "Cool Sun")},
             {LensflareGoldenSpotlight, "goldenspotlight", QT_TRANSLATE_NOOP("LensflareType", "Golden Spotlight")},
             {LensflareBlueSpotlight, "bluespotlight", QT_TRANSLATE_NOOP("LensflareType", "Blue Spotlight")},
             {LensflareRedSpotlight, "redspotlight", QT_TRANSLATE_NOOP("LensflareType", "Red Spotlight")},
             {LensflareGeneric1, "genericlensflare1", QT_TRANSLATE_NOOP("LensflareType", "Generic Lens Flare 1")},
             {LensflareGeneric2, "genericlensflare2", QT_TRANSLATE_NOOP("LensflareType", "Generic Lens Flare 2")},
             {LensflareGeneric3, "genericlensflare3", QT_TRANSLATE_NOOP("LensflareType", "Generic Lens Flare 3")}});
}
