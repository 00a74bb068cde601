#pragma once

#include "vsrconfigskinelementaction.h"
#include "vsrconfigskinelementlogic.h"
#include "vsrconfigskinelementmodifier.h"
#include "vsrconfigskinexternalfile.h"
#include "vsrconfigskinlocalfile.h"
#include "zqconfignode.h"
#include "skinconfigmaps.h"
#include "zqvector3d.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// One element of a skin ("element", and the root's "elements") with every value of
// every element kind; each kind uses its own groups and leaves the others at their defaults.
// Values are read from and written to the XML at once; nothing is cached.
class VsrConfigSkinElement : public ZqConfigNode
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(float x READ x WRITE setX)
    Q_PROPERTY(float y READ y WRITE setY)
    Q_PROPERTY(QString xPosCSS READ xPosCSS WRITE setXPosCSS)
    Q_PROPERTY(QString yPosCSS READ yPosCSS WRITE setYPosCSS)
    Q_PROPERTY(bool useXPosCSS READ useXPosCSS WRITE setUseXPosCSS)
    Q_PROPERTY(bool useYPosCSS READ useYPosCSS WRITE setUseYPosCSS)
    Q_PROPERTY(float width READ width WRITE setWidth)
    Q_PROPERTY(float height READ height WRITE setHeight)
    Q_PROPERTY(QString widthCSS READ widthCSS WRITE setWidthCSS)
    Q_PROPERTY(QString heightCSS READ heightCSS WRITE setHeightCSS)
    Q_PROPERTY(bool useWidthCSS READ useWidthCSS WRITE setUseWidthCSS)
    Q_PROPERTY(bool useHeightCSS READ useHeightCSS WRITE setUseHeightCSS)
    Q_PROPERTY(int anchor READ anchor WRITE setAnchor)
    Q_PROPERTY(bool visible READ visible WRITE setVisible)
    Q_PROPERTY(float alpha READ alpha WRITE setAlpha)
    Q_PROPERTY(float angle READ angle WRITE setAngle)
    Q_PROPERTY(float scaleX READ scaleX WRITE setScaleX)
    Q_PROPERTY(float scaleY READ scaleY WRITE setScaleY)
    Q_PROPERTY(int center READ center WRITE setCenter)
    Q_PROPERTY(int zIndex READ zIndex WRITE setZIndex)
    Q_PROPERTY(QVariantMap modelProps READ modelProps WRITE setModelProps)
    Q_PROPERTY(ZqVector3d<double> position3d READ position3d WRITE setPosition3d)
    Q_PROPERTY(ZqVector3d<double> rotation3d READ rotation3d WRITE setRotation3d)
    Q_PROPERTY(ZqVector3d<double> scale3d READ scale3d WRITE setScale3d)
    Q_PROPERTY(QString imageNormal READ imageNormal WRITE setImageNormal)
    Q_PROPERTY(QString imageOver READ imageOver WRITE setImageOver)
    Q_PROPERTY(QString imageActive READ imageActive WRITE setImageActive)
    Q_PROPERTY(QString imageNormalSourceFile READ imageNormalSourceFile WRITE setImageNormalSourceFile)
    Q_PROPERTY(QString imageOverSourceFile READ imageOverSourceFile WRITE setImageOverSourceFile)
    Q_PROPERTY(QString imageActiveSourceFile READ imageActiveSourceFile WRITE setImageActiveSourceFile)
    Q_PROPERTY(int quality READ quality WRITE setQuality)
    Q_PROPERTY(QString altText READ altText WRITE setAltText)
    Q_PROPERTY(bool lazyLoading READ lazyLoading WRITE setLazyLoading)
    Q_PROPERTY(bool svgConvertToShapes READ svgConvertToShapes WRITE setSvgConvertToShapes)
    Q_PROPERTY(int imageBorderRadius READ imageBorderRadius WRITE setImageBorderRadius)
    Q_PROPERTY(bool splitImageBorderRadius READ splitImageBorderRadius WRITE setSplitImageBorderRadius)
    Q_PROPERTY(QStringList imageBorderRadiusSplitValues READ imageBorderRadiusSplitValues WRITE setImageBorderRadiusSplitValues)
    Q_PROPERTY(QString nodeImageNodeId READ nodeImageNodeId WRITE setNodeImageNodeId)
    Q_PROPERTY(bool nodeImageDefaultView READ nodeImageDefaultView WRITE setNodeImageDefaultView)
    Q_PROPERTY(float nodeImagePan READ nodeImagePan WRITE setNodeImagePan)
    Q_PROPERTY(float nodeImageTilt READ nodeImageTilt WRITE setNodeImageTilt)
    Q_PROPERTY(float nodeImageRoll READ nodeImageRoll WRITE setNodeImageRoll)
    Q_PROPERTY(float nodeImageFov READ nodeImageFov WRITE setNodeImageFov)
    Q_PROPERTY(QString mapId READ mapId WRITE setMapId)
    Q_PROPERTY(QString mapProvider READ mapProvider WRITE setMapProvider)
    Q_PROPERTY(QString mapType READ mapType WRITE setMapType)
    Q_PROPERTY(bool isFloorplan READ isFloorplan WRITE setIsFloorplan)
    Q_PROPERTY(bool disable3D READ disable3D WRITE setDisable3D)
    Q_PROPERTY(bool fractionalZoom READ fractionalZoom WRITE setFractionalZoom)
    Q_PROPERTY(bool mapControls READ mapControls WRITE setMapControls)
    Q_PROPERTY(bool simpleFloorplan READ simpleFloorplan WRITE setSimpleFloorplan)
    Q_PROPERTY(bool mapCenterNode READ mapCenterNode WRITE setMapCenterNode)
    Q_PROPERTY(bool mapSwitchFloorplans READ mapSwitchFloorplans WRITE setMapSwitchFloorplans)
    Q_PROPERTY(int mapInitZoom READ mapInitZoom WRITE setMapInitZoom)
    Q_PROPERTY(int mapMaxZoom READ mapMaxZoom WRITE setMapMaxZoom)
    Q_PROPERTY(bool radarEnabled READ radarEnabled WRITE setRadarEnabled)
    Q_PROPERTY(QColor radarColor READ radarColor WRITE setRadarColor)
    Q_PROPERTY(int radarSize READ radarSize WRITE setRadarSize)
    Q_PROPERTY(bool markerClustering READ markerClustering WRITE setMarkerClustering)
    Q_PROPERTY(QString apiKey READ apiKey WRITE setApiKey)
    Q_PROPERTY(int floorplanAlignment READ floorplanAlignment WRITE setFloorplanAlignment)
    Q_PROPERTY(QString floorplanOverlay READ floorplanOverlay WRITE setFloorplanOverlay)
    Q_PROPERTY(double floorplanOverlayAlpha READ floorplanOverlayAlpha WRITE setFloorplanOverlayAlpha)
    Q_PROPERTY(bool clonerInvert READ clonerInvert WRITE setClonerInvert)
    Q_PROPERTY(bool clonerCenter READ clonerCenter WRITE setClonerCenter)
    Q_PROPERTY(bool clonerInvertOrder READ clonerInvertOrder WRITE setClonerInvertOrder)
    Q_PROPERTY(bool clonerAutoSize READ clonerAutoSize WRITE setClonerAutoSize)
    Q_PROPERTY(bool clonerTransition READ clonerTransition WRITE setClonerTransition)
    Q_PROPERTY(double clonerTransitionTime READ clonerTransitionTime WRITE setClonerTransitionTime)
    Q_PROPERTY(float clonerRepeat READ clonerRepeat WRITE setClonerRepeat)
    Q_PROPERTY(QString clonerFilterTags READ clonerFilterTags WRITE setClonerFilterTags)
    Q_PROPERTY(QString clonerFilterHsSkinId READ clonerFilterHsSkinId WRITE setClonerFilterHsSkinId)
    Q_PROPERTY(bool clonerScrollToView READ clonerScrollToView WRITE setClonerScrollToView)
    Q_PROPERTY(QStringList clonerTableContent READ clonerTableContent WRITE setClonerTableContent)
    Q_PROPERTY(bool clonerExpose READ clonerExpose WRITE setClonerExpose)
    Q_PROPERTY(QString clonerExposeDescription READ clonerExposeDescription WRITE setClonerExposeDescription)
    Q_PROPERTY(bool clonerInheritTags READ clonerInheritTags WRITE setClonerInheritTags)
    Q_PROPERTY(bool clonerSkipEmpty READ clonerSkipEmpty WRITE setClonerSkipEmpty)
    Q_PROPERTY(QString normalCloneId READ normalCloneId WRITE setNormalCloneId)
    Q_PROPERTY(QString activeCloneId READ activeCloneId WRITE setActiveCloneId)
    Q_PROPERTY(QString mapMarkerCloneId READ mapMarkerCloneId WRITE setMapMarkerCloneId)
    Q_PROPERTY(bool expose READ expose WRITE setExpose)
    Q_PROPERTY(QString exposeDescription READ exposeDescription WRITE setExposeDescription)
    Q_PROPERTY(QString exposeScaling READ exposeScaling WRITE setExposeScaling)
    Q_PROPERTY(int exposeImageQuality READ exposeImageQuality WRITE setExposeImageQuality)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(int textAlign READ textAlign WRITE setTextAlign)
    Q_PROPERTY(int textAlignVert READ textAlignVert WRITE setTextAlignVert)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(bool defaultFont READ defaultFont WRITE setDefaultFont)
    Q_PROPERTY(int fontSize READ fontSize WRITE setFontSize)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool scrollBar READ scrollBar WRITE setScrollBar)
    Q_PROPERTY(bool elide READ elide WRITE setElide)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(bool splitBorderWidth READ splitBorderWidth WRITE setSplitBorderWidth)
    Q_PROPERTY(QStringList borderWidthSplitValues READ borderWidthSplitValues WRITE setBorderWidthSplitValues)
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
    Q_PROPERTY(bool splitBorderRadius READ splitBorderRadius WRITE setSplitBorderRadius)
    Q_PROPERTY(QStringList borderRadiusSplitValues READ borderRadiusSplitValues WRITE setBorderRadiusSplitValues)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(bool splitBorderColor READ splitBorderColor WRITE setSplitBorderColor)
    Q_PROPERTY(QStringList borderColorSplitValues READ borderColorSplitValues WRITE setBorderColorSplitValues)
    Q_PROPERTY(bool backgroundEnabled READ backgroundEnabled WRITE setBackgroundEnabled)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(int paddingTB READ paddingTB WRITE setPaddingTB)
    Q_PROPERTY(int paddingLR READ paddingLR WRITE setPaddingLR)
    Q_PROPERTY(int padding READ padding WRITE setPadding)
    Q_PROPERTY(bool splitPadding READ splitPadding WRITE setSplitPadding)
    Q_PROPERTY(QStringList paddingSplitValues READ paddingSplitValues WRITE setPaddingSplitValues)
    Q_PROPERTY(int innerWidthLegacy READ innerWidthLegacy WRITE setInnerWidthLegacy)
    Q_PROPERTY(int innerHeightLegacy READ innerHeightLegacy WRITE setInnerHeightLegacy)
    Q_PROPERTY(bool innerSizeAuto READ innerSizeAuto WRITE setInnerSizeAuto)
    Q_PROPERTY(float innerWidth READ innerWidth WRITE setInnerWidth)
    Q_PROPERTY(float innerHeight READ innerHeight WRITE setInnerHeight)
    Q_PROPERTY(QString innerWidthCss READ innerWidthCss WRITE setInnerWidthCss)
    Q_PROPERTY(QString innerHeightCss READ innerHeightCss WRITE setInnerHeightCss)
    Q_PROPERTY(int alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool useSafeArea READ useSafeArea WRITE setUseSafeArea)
    Q_PROPERTY(QColor scrollbarForeground READ scrollbarForeground WRITE setScrollbarForeground)
    Q_PROPERTY(QColor scrollbarBackground READ scrollbarBackground WRITE setScrollbarBackground)
    Q_PROPERTY(QColor scrollbarsCorner READ scrollbarsCorner WRITE setScrollbarsCorner)
    Q_PROPERTY(int scrollbarsWidth READ scrollbarsWidth WRITE setScrollbarsWidth)
    Q_PROPERTY(bool distort READ distort WRITE setDistort)
    Q_PROPERTY(float distortDistance READ distortDistance WRITE setDistortDistance)
    Q_PROPERTY(QString url READ url WRITE setUrl)
    Q_PROPERTY(bool externalEnlarge READ externalEnlarge WRITE setExternalEnlarge)
    Q_PROPERTY(bool externalClip READ externalClip WRITE setExternalClip)
    Q_PROPERTY(bool externalScrollbars READ externalScrollbars WRITE setExternalScrollbars)
    Q_PROPERTY(int externalAlignment READ externalAlignment WRITE setExternalAlignment)
    Q_PROPERTY(bool firstFrame READ firstFrame WRITE setFirstFrame)
    Q_PROPERTY(bool permeable READ permeable WRITE setPermeable)
    Q_PROPERTY(QString hotspotProxy READ hotspotProxy WRITE setHotspotProxy)
    Q_PROPERTY(bool handCursor READ handCursor WRITE setHandCursor)
    Q_PROPERTY(bool unloadOnHide READ unloadOnHide WRITE setUnloadOnHide)
    Q_PROPERTY(bool mask READ mask WRITE setMask)
    Q_PROPERTY(QString nodeId READ nodeId WRITE setNodeId)
    Q_PROPERTY(bool notInHTML5 READ notInHTML5 WRITE setNotInHTML5)
    Q_PROPERTY(QString cssClasses READ cssClasses WRITE setCssClasses)
    Q_PROPERTY(QString cssStyles READ cssStyles WRITE setCssStyles)
    Q_PROPERTY(QString cssStylesInner READ cssStylesInner WRITE setCssStylesInner)
    Q_PROPERTY(int keyCode READ keyCode WRITE setKeyCode)
    Q_PROPERTY(QString keyText READ keyText WRITE setKeyText)
    Q_PROPERTY(bool noTranslation READ noTranslation WRITE setNoTranslation)
    Q_PROPERTY(int tabIndex READ tabIndex WRITE setTabIndex)
    Q_PROPERTY(QString ariaLabel READ ariaLabel WRITE setAriaLabel)
    Q_PROPERTY(QString ariaDescription READ ariaDescription WRITE setAriaDescription)
    Q_PROPERTY(QString ariaDetails READ ariaDetails WRITE setAriaDetails)
    Q_PROPERTY(QString ariaRole READ ariaRole WRITE setAriaRole)
    Q_PROPERTY(bool ariaHidden READ ariaHidden WRITE setAriaHidden)
    Q_PROPERTY(QString notes READ notes WRITE setNotes)
    Q_PROPERTY(int timeout READ timeout WRITE setTimeout)
    Q_PROPERTY(QDateTime timestamp READ timestamp WRITE setTimestamp)
    Q_PROPERTY(QString fileOrUrl READ fileOrUrl WRITE setFileOrUrl)
    Q_PROPERTY(QString videoId READ videoId WRITE setVideoId)
    Q_PROPERTY(QString posterFile READ posterFile WRITE setPosterFile)
    Q_PROPERTY(bool autoplay READ autoplay WRITE setAutoplay)
    Q_PROPERTY(bool videoControls READ videoControls WRITE setVideoControls)
    Q_PROPERTY(bool loop READ loop WRITE setLoop)
    Q_PROPERTY(bool muted READ muted WRITE setMuted)
    Q_PROPERTY(QColor downloadProgressColor READ downloadProgressColor WRITE setDownloadProgressColor)
    Q_PROPERTY(QColor playbackProgressColor READ playbackProgressColor WRITE setPlaybackProgressColor)
    Q_PROPERTY(bool playheadEnabled READ playheadEnabled WRITE setPlayheadEnabled)
    Q_PROPERTY(QColor playheadColor READ playheadColor WRITE setPlayheadColor)
    Q_PROPERTY(int playheadSize READ playheadSize WRITE setPlayheadSize)
    Q_PROPERTY(QString mediaElement READ mediaElement WRITE setMediaElement)
    Q_PROPERTY(QString pdfFile READ pdfFile WRITE setPdfFile)
    Q_PROPERTY(bool pdfToolbar READ pdfToolbar WRITE setPdfToolbar)
    Q_PROPERTY(bool pdfSidebar READ pdfSidebar WRITE setPdfSidebar)
    Q_PROPERTY(bool pdfTextSearch READ pdfTextSearch WRITE setPdfTextSearch)
    Q_PROPERTY(bool pdfAllowFullscreen READ pdfAllowFullscreen WRITE setPdfAllowFullscreen)
    Q_PROPERTY(bool pdfAllowPrinting READ pdfAllowPrinting WRITE setPdfAllowPrinting)
    Q_PROPERTY(bool pdfAllowDownload READ pdfAllowDownload WRITE setPdfAllowDownload)
    Q_PROPERTY(bool pdfTools READ pdfTools WRITE setPdfTools)
    Q_PROPERTY(bool pdfEnableLinks READ pdfEnableLinks WRITE setPdfEnableLinks)
    Q_PROPERTY(int pdfStartPage READ pdfStartPage WRITE setPdfStartPage)
    Q_PROPERTY(QString lottieFile READ lottieFile WRITE setLottieFile)
    Q_PROPERTY(QString lottieSourceFile READ lottieSourceFile WRITE setLottieSourceFile)
    Q_PROPERTY(bool lottieAutoPlay READ lottieAutoPlay WRITE setLottieAutoPlay)
    Q_PROPERTY(int lottieLoop READ lottieLoop WRITE setLottieLoop)
    Q_PROPERTY(QColor lottieBackground READ lottieBackground WRITE setLottieBackground)
    Q_PROPERTY(bool lottieBackwards READ lottieBackwards WRITE setLottieBackwards)
    Q_PROPERTY(double lottieSpeed READ lottieSpeed WRITE setLottieSpeed)
    Q_PROPERTY(int lottieAlignment READ lottieAlignment WRITE setLottieAlignment)
    Q_PROPERTY(QString code READ code WRITE setCode)
    Q_PROPERTY(QString codeFile READ codeFile WRITE setCodeFile)
    Q_PROPERTY(bool codeFromFile READ codeFromFile WRITE setCodeFromFile)
    Q_PROPERTY(QVariantMap codeProps READ codeProps WRITE setCodeProps)
    Q_PROPERTY(QVariantMap codePropsTypes READ codePropsTypes WRITE setCodePropsTypes)
    Q_PROPERTY(QVariantMap codePropsDefaults READ codePropsDefaults WRITE setCodePropsDefaults)
    Q_PROPERTY(bool guiHide READ guiHide WRITE setGuiHide)
    Q_PROPERTY(bool guiTreeClose READ guiTreeClose WRITE setGuiTreeClose)
    Q_PROPERTY(bool guiLock READ guiLock WRITE setGuiLock)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor)
public:
    explicit VsrConfigSkinElement(QDomNode node);
    ~VsrConfigSkinElement() override;

    void deleteCfgChilds() override;
    void createCfgChilds() override;

    VsrConfigSkinElement* addChildElement();
    VsrConfigSkinElementAction* addChildAction();
    VsrConfigSkinElementModifier* addChildModifier();
    VsrConfigSkinElementLogic* addChildLogicBlock();
    VsrConfigSkinExternalFile* addExternalFile();
    VsrConfigSkinLocalFile* addLocalFile();

    // Default property map of a 3D model element of the given shape.
    static QMap<QString, QVariant> modelPropsInit(ElementModelType type);

    QString id();
    void setId(const QString& value);
    float x();
    void setX(double value);
    float y();
    void setY(double value);
    QString xPosCSS();
    void setXPosCSS(const QString& value);
    QString yPosCSS();
    void setYPosCSS(const QString& value);
    bool useXPosCSS();
    void setUseXPosCSS(bool value);
    bool useYPosCSS();
    void setUseYPosCSS(bool value);
    float width();
    void setWidth(double value);
    float height();
    void setHeight(double value);
    QString widthCSS();
    void setWidthCSS(const QString& value);
    QString heightCSS();
    void setHeightCSS(const QString& value);
    bool useWidthCSS();
    void setUseWidthCSS(bool value);
    bool useHeightCSS();
    void setUseHeightCSS(bool value);
    int anchor();
    void setAnchor(int value);
    bool visible();
    void setVisible(bool value);
    float alpha();
    void setAlpha(double value);
    float angle();
    void setAngle(double value);
    float scaleX();
    void setScaleX(double value);
    float scaleY();
    void setScaleY(double value);
    int center();
    void setCenter(int value);
    int zIndex();
    void setZIndex(int value);
    QVariantMap modelProps();
    void setModelProps(const QVariantMap& value);
    ZqVector3d<double> position3d();
    void setPosition3d(const ZqVector3d<double>& value);
    ZqVector3d<double> rotation3d();
    void setRotation3d(const ZqVector3d<double>& value);
    ZqVector3d<double> scale3d();
    void setScale3d(const ZqVector3d<double>& value);
    QString imageNormal();
    void setImageNormal(const QString& value);
    QString imageOver();
    void setImageOver(const QString& value);
    QString imageActive();
    void setImageActive(const QString& value);
    QString imageNormalSourceFile();
    void setImageNormalSourceFile(const QString& value);
    QString imageOverSourceFile();
    void setImageOverSourceFile(const QString& value);
    QString imageActiveSourceFile();
    void setImageActiveSourceFile(const QString& value);
    int quality();
    void setQuality(int value);
    QString altText();
    void setAltText(const QString& value);
    bool lazyLoading();
    void setLazyLoading(bool value);
    bool svgConvertToShapes();
    void setSvgConvertToShapes(bool value);
    int imageBorderRadius();
    void setImageBorderRadius(int value);
    bool splitImageBorderRadius();
    void setSplitImageBorderRadius(bool value);
    QStringList imageBorderRadiusSplitValues();
    void setImageBorderRadiusSplitValues(const QStringList& value);
    QString nodeImageNodeId();
    void setNodeImageNodeId(const QString& value);
    bool nodeImageDefaultView();
    void setNodeImageDefaultView(bool value);
    float nodeImagePan();
    void setNodeImagePan(double value);
    float nodeImageTilt();
    void setNodeImageTilt(double value);
    float nodeImageRoll();
    void setNodeImageRoll(double value);
    float nodeImageFov();
    void setNodeImageFov(double value);
    QString mapId();
    void setMapId(const QString& value);
    QString mapProvider();
    void setMapProvider(const QString& value);
    QString mapType();
    void setMapType(const QString& value);
    bool isFloorplan();
    void setIsFloorplan(bool value);
    bool disable3D();
    void setDisable3D(bool value);
    bool fractionalZoom();
    void setFractionalZoom(bool value);
    bool mapControls();
    void setMapControls(bool value);
    bool simpleFloorplan();
    void setSimpleFloorplan(bool value);
    bool mapCenterNode();
    void setMapCenterNode(bool value);
    bool mapSwitchFloorplans();
    void setMapSwitchFloorplans(bool value);
    int mapInitZoom();
    void setMapInitZoom(int value);
    int mapMaxZoom();
    void setMapMaxZoom(int value);
    bool radarEnabled();
    void setRadarEnabled(bool value);
    QColor radarColor();
    void setRadarColor(const QColor& value);
    int radarSize();
    void setRadarSize(int value);
    bool markerClustering();
    void setMarkerClustering(bool value);
    QString apiKey();
    void setApiKey(const QString& value);
    int floorplanAlignment();
    void setFloorplanAlignment(int value);
    QString floorplanOverlay();
    void setFloorplanOverlay(const QString& value);
    double floorplanOverlayAlpha();
    void setFloorplanOverlayAlpha(double value);
    bool clonerInvert();
    void setClonerInvert(bool value);
    bool clonerCenter();
    void setClonerCenter(bool value);
    bool clonerInvertOrder();
    void setClonerInvertOrder(bool value);
    bool clonerAutoSize();
    void setClonerAutoSize(bool value);
    bool clonerTransition();
    void setClonerTransition(bool value);
    double clonerTransitionTime();
    void setClonerTransitionTime(double value);
    float clonerRepeat();
    void setClonerRepeat(double value);
    QString clonerFilterTags();
    void setClonerFilterTags(const QString& value);
    QString clonerFilterHsSkinId();
    void setClonerFilterHsSkinId(const QString& value);
    bool clonerScrollToView();
    void setClonerScrollToView(bool value);
    QStringList clonerTableContent();
    void setClonerTableContent(const QStringList& value);
    bool clonerExpose();
    void setClonerExpose(bool value);
    QString clonerExposeDescription();
    void setClonerExposeDescription(const QString& value);
    bool clonerInheritTags();
    void setClonerInheritTags(bool value);
    bool clonerSkipEmpty();
    void setClonerSkipEmpty(bool value);
    QString normalCloneId();
    void setNormalCloneId(const QString& value);
    QString activeCloneId();
    void setActiveCloneId(const QString& value);
    QString mapMarkerCloneId();
    void setMapMarkerCloneId(const QString& value);
    bool expose();
    void setExpose(bool value);
    QString exposeDescription();
    void setExposeDescription(const QString& value);
    QString exposeScaling();
    void setExposeScaling(const QString& value);
    int exposeImageQuality();
    void setExposeImageQuality(int value);
    QString text();
    void setText(const QString& value);
    int textAlign();
    void setTextAlign(int value);
    int textAlignVert();
    void setTextAlignVert(int value);
    QColor textColor();
    void setTextColor(const QColor& value);
    bool defaultFont();
    void setDefaultFont(bool value);
    int fontSize();
    void setFontSize(int value);
    bool autoSize();
    void setAutoSize(bool value);
    bool wordWrap();
    void setWordWrap(bool value);
    bool scrollBar();
    void setScrollBar(bool value);
    bool elide();
    void setElide(bool value);
    int borderWidth();
    void setBorderWidth(int value);
    bool splitBorderWidth();
    void setSplitBorderWidth(bool value);
    QStringList borderWidthSplitValues();
    void setBorderWidthSplitValues(const QStringList& value);
    int borderRadius();
    void setBorderRadius(int value);
    bool splitBorderRadius();
    void setSplitBorderRadius(bool value);
    QStringList borderRadiusSplitValues();
    void setBorderRadiusSplitValues(const QStringList& value);
    QColor borderColor();
    void setBorderColor(const QColor& value);
    bool splitBorderColor();
    void setSplitBorderColor(bool value);
    QStringList borderColorSplitValues();
    void setBorderColorSplitValues(const QStringList& value);
    bool backgroundEnabled();
    void setBackgroundEnabled(bool value);
    QColor backgroundColor();
    void setBackgroundColor(const QColor& value);
    int paddingTB();
    void setPaddingTB(int value);
    int paddingLR();
    void setPaddingLR(int value);
    int padding();
    void setPadding(int value);
    bool splitPadding();
    void setSplitPadding(bool value);
    QStringList paddingSplitValues();
    void setPaddingSplitValues(const QStringList& value);
    int innerWidthLegacy();
    void setInnerWidthLegacy(int value);
    int innerHeightLegacy();
    void setInnerHeightLegacy(int value);
    bool innerSizeAuto();
    void setInnerSizeAuto(bool value);
    float innerWidth();
    void setInnerWidth(double value);
    float innerHeight();
    void setInnerHeight(double value);
    QString innerWidthCss();
    void setInnerWidthCss(const QString& value);
    QString innerHeightCss();
    void setInnerHeightCss(const QString& value);
    int alignment();
    void setAlignment(int value);
    bool useSafeArea();
    void setUseSafeArea(bool value);
    QColor scrollbarForeground();
    void setScrollbarForeground(const QColor& value);
    QColor scrollbarBackground();
    void setScrollbarBackground(const QColor& value);
    QColor scrollbarsCorner();
    void setScrollbarsCorner(const QColor& value);
    int scrollbarsWidth();
    void setScrollbarsWidth(int value);
    bool distort();
    void setDistort(bool value);
    float distortDistance();
    void setDistortDistance(double value);
    QString url();
    void setUrl(const QString& value);
    bool externalEnlarge();
    void setExternalEnlarge(bool value);
    bool externalClip();
    void setExternalClip(bool value);
    bool externalScrollbars();
    void setExternalScrollbars(bool value);
    int externalAlignment();
    void setExternalAlignment(int value);
    bool firstFrame();
    void setFirstFrame(bool value);
    bool permeable();
    void setPermeable(bool value);
    QString hotspotProxy();
    void setHotspotProxy(const QString& value);
    bool handCursor();
    void setHandCursor(bool value);
    bool unloadOnHide();
    void setUnloadOnHide(bool value);
    bool mask();
    void setMask(bool value);
    QString nodeId();
    void setNodeId(const QString& value);
    bool notInHTML5();
    void setNotInHTML5(bool value);
    QString cssClasses();
    void setCssClasses(const QString& value);
    QString cssStyles();
    void setCssStyles(const QString& value);
    QString cssStylesInner();
    void setCssStylesInner(const QString& value);
    int keyCode();
    void setKeyCode(int value);
    QString keyText();
    void setKeyText(const QString& value);
    bool noTranslation();
    void setNoTranslation(bool value);
    int tabIndex();
    void setTabIndex(int value);
    QString ariaLabel();
    void setAriaLabel(const QString& value);
    QString ariaDescription();
    void setAriaDescription(const QString& value);
    QString ariaDetails();
    void setAriaDetails(const QString& value);
    QString ariaRole();
    void setAriaRole(const QString& value);
    bool ariaHidden();
    void setAriaHidden(bool value);
    QString notes();
    void setNotes(const QString& value);
    int timeout();
    void setTimeout(int value);
    QDateTime timestamp();
    void setTimestamp(const QDateTime& value);
    QString fileOrUrl();
    void setFileOrUrl(const QString& value);
    QString videoId();
    void setVideoId(const QString& value);
    QString posterFile();
    void setPosterFile(const QString& value);
    bool autoplay();
    void setAutoplay(bool value);
    bool videoControls();
    void setVideoControls(bool value);
    bool loop();
    void setLoop(bool value);
    bool muted();
    void setMuted(bool value);
    QColor downloadProgressColor();
    void setDownloadProgressColor(const QColor& value);
    QColor playbackProgressColor();
    void setPlaybackProgressColor(const QColor& value);
    bool playheadEnabled();
    void setPlayheadEnabled(bool value);
    QColor playheadColor();
    void setPlayheadColor(const QColor& value);
    int playheadSize();
    void setPlayheadSize(int value);
    QString mediaElement();
    void setMediaElement(const QString& value);
    QString pdfFile();
    void setPdfFile(const QString& value);
    bool pdfToolbar();
    void setPdfToolbar(bool value);
    bool pdfSidebar();
    void setPdfSidebar(bool value);
    bool pdfTextSearch();
    void setPdfTextSearch(bool value);
    bool pdfAllowFullscreen();
    void setPdfAllowFullscreen(bool value);
    bool pdfAllowPrinting();
    void setPdfAllowPrinting(bool value);
    bool pdfAllowDownload();
    void setPdfAllowDownload(bool value);
    bool pdfTools();
    void setPdfTools(bool value);
    bool pdfEnableLinks();
    void setPdfEnableLinks(bool value);
    int pdfStartPage();
    void setPdfStartPage(int value);
    QString lottieFile();
    void setLottieFile(const QString& value);
    QString lottieSourceFile();
    void setLottieSourceFile(const QString& value);
    bool lottieAutoPlay();
    void setLottieAutoPlay(bool value);
    int lottieLoop();
    void setLottieLoop(int value);
    QColor lottieBackground();
    void setLottieBackground(const QColor& value);
    bool lottieBackwards();
    void setLottieBackwards(bool value);
    double lottieSpeed();
    void setLottieSpeed(double value);
    int lottieAlignment();
    void setLottieAlignment(int value);
    QString code();
    void setCode(const QString& value);
    QString codeFile();
    void setCodeFile(const QString& value);
    bool codeFromFile();
    void setCodeFromFile(bool value);
    QVariantMap codeProps();
    void setCodeProps(const QVariantMap& value);
    QVariantMap codePropsTypes();
    void setCodePropsTypes(const QVariantMap& value);
    QVariantMap codePropsDefaults();
    void setCodePropsDefaults(const QVariantMap& value);
    bool guiHide();
    void setGuiHide(bool value);
    bool guiTreeClose();
    void setGuiTreeClose(bool value);
    bool guiLock();
    void setGuiLock(bool value);
    QColor highlightColor();
    void setHighlightColor(const QColor& value);

    // Child nodes in document order, owned by this node.
    QList<VsrConfigSkinElement*> childElements;
    QList<VsrConfigSkinElementAction*> actions;
    QList<VsrConfigSkinElementModifier*> modifiers;
    QList<VsrConfigSkinElementLogic*> logicBlocks;
    QList<VsrConfigSkinExternalFile*> externalFiles;
    QList<VsrConfigSkinLocalFile*> localFiles;
};
