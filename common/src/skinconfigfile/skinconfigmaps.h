#pragma once

// The vocabulary of skin files: for each enumeration of the skin model, the
// keyword stored in skin XML, the label shown in the editor and a few fixed
// texts of the player script, in global tables filled by initConfigMaps().
//
// Keywords are compared exactly; a value without a row has the empty keyword
// and a keyword without a row reads as the caller's fallback. A refill (on a
// language change) rewrites only rows whose text differs, so keyword and
// special rows are never written again after the first fill and background
// readers may read them without a lock; label rows change and are read on the
// GUI thread only. The enumerations are based on int, so that any number read
// from a file is a valid value of its type.

#include "zqconfigmaps.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

enum SkinElementType : int {
    ElementTypeNone = 0,
    ElementTypeElement = 2,
    ElementTypeResizeable = 3,
    ElementTypeImage = 4,
    ElementTypeButton = 5,
    ElementTypeNodeimage = 6,
    ElementTypeMap = 7,
    ElementTypeRectangle = 8,
    ElementTypeText = 9,
    ElementTypeContainer = 10,
    ElementTypeScrollarea = 11,
    ElementTypeTimer = 12,
    ElementTypeHotspot = 13,
    ElementTypeSvg = 14,
    ElementTypeSwf = 15,
    ElementTypeExternal = 16,
    ElementTypeMark = 17,
    ElementTypeCloner = 18,
    ElementTypeVideo = 19,
    ElementTypeSeekbar = 20,
    ElementTypePdf = 21,
    ElementTypeLottie = 22,
    ElementTypeCode = 23,
    ElementTypeModel = 24,
};

enum SkinElementUnit : int {
    ElementUnitPixels = 0,
    ElementUnitPercent = 1,
    ElementUnitRows = 2,
    ElementUnitColumns = 3,
    ElementUnitRawcss = 4,
    ElementUnitAuto = 5,
};

enum SkinElementScrollbar : int {
    ElementScrollbarNo = 0,
    ElementScrollbarYes = 1,
    ElementScrollbarAuto = 2,
};

enum SkinElementScaling : int {
    ElementScalingNone = 0,
    ElementScalingMin = 1,
    ElementScalingMax = 2,
    ElementScalingHorizontal = 3,
    ElementScalingVertical = 4,
    ElementScalingFill = 5,
};

enum SkinElementDirection : int {
    ElementDirectionHorizontal = 0,
    ElementDirectionVertical = 1,
    ElementDirectionSinglerow = 2,
    ElementDirectionSinglecolumn = 3,
};

enum SkinElementTimerType : int {
    ElementTimerTypeLoaded = 0,
    ElementTimerTypeInit = 1,
    ElementTimerTypeInactiveplayer = 2,
    ElementTimerTypeManual = 3,
};

enum SkinElementTimerRepeat : int {
    ElementTimerRepeatOneshot = 0,
    ElementTimerRepeatToggle = 1,
};

enum SkinElementTextWeight : int {
    ElementTextWeightNormal = 0,
    ElementTextWeightBold = 1,
    ElementTextWeightBolder = 2,
    ElementTextWeightLighter = 3,
    ElementTextWeight100 = 4,
    ElementTextWeight200 = 5,
    ElementTextWeight300 = 6,
    ElementTextWeight400 = 7,
    ElementTextWeight500 = 8,
    ElementTextWeight600 = 9,
    ElementTextWeight700 = 10,
    ElementTextWeight800 = 11,
    ElementTextWeight900 = 12,
    ElementTextWeightInherit = 13,
};

enum SkinElementCursor : int {
    ElementCursorNone = 0,
    ElementCursorDefault = 1,
    ElementCursorPointer = 2,
    ElementCursorInherit = 3,
};

enum SkinElementVideoType : int {
    ElementVideoTypeFile = 0,
    ElementVideoTypeURL = 1,
    ElementVideoTypeYouTube = 2,
    ElementVideoTypeVimeo = 3,
};

enum SkinElementClonerSource : int {
    ElementClonerSourceNodes = 0,
    ElementClonerSourceTable = 1,
    ElementClonerSourceTranslations = 2,
    ElementClonerSourceHotspots = 3,
    ElementClonerSourceFloorPlans = 4,
    ElementClonerSourceStates = 5,
};

enum SkinElementMapPinOrder : int {
    ElementMapPinOrderTourBrowser = 0,
    ElementMapPinOrderTopbottom = 1,
    ElementMapPinOrderBottomtop = 2,
    ElementMapPinOrderLeftright = 3,
    ElementMapPinOrderRightleft = 4,
};

enum SkinElementNodeImageView : int {
    ElementNodeImageViewDefault = 0,
    ElementNodeImageViewTarget = 1,
    ElementNodeImageViewSpecific = 2,
};

enum SkinElementLottieHoverAction : int {
    ElementLottieHoverActionNone = 0,
    ElementLottieHoverActionPlayOnce = 1,
    ElementLottieHoverActionPlayLoop = 2,
    ElementLottieHoverActionPlayonceandback = 3,
};

enum SkinElementCodeType : int {
    ElementCodeTypeJavascript = 0,
    ElementCodeTypeCss = 1,
};

enum SkinElementActionType : int {
    ActionTypeNone = 0,
    ActionTypePanLeft = 1,
    ActionTypePanRight = 2,
    ActionTypeTiltUp = 3,
    ActionTypeTiltDown = 4,
    ActionTypeZoomIn = 5,
    ActionTypeZoomOut = 6,
    ActionTypeGoToURL = 7,
    ActionTypeGotonext = 8,
    ActionTypeHome = 9,
    ActionTypeMovehome = 10,
    ActionTypeSetView = 11,
    ActionTypeMoveto = 12,
    ActionTypeToggleFullScreen = 13,
    ActionTypeEnterFullScreen = 14,
    ActionTypeExitFullScreen = 15,
    ActionTypeSetposition = 16,
    ActionTypeChangeposition = 17,
    ActionTypeToggleposition = 18,
    ActionTypeSetRelativePosition = 19,
    ActionTypeChangeRelativePosition = 20,
    ActionTypeScrollIntoView = 21,
    ActionTypeSetrotation = 22,
    ActionTypeChangerotation = 23,
    ActionTypeTogglerotation = 24,
    ActionTypeStartAutoRotate = 25,
    ActionTypeStopAutoRotate = 26,
    ActionTypeToggleAutoRotate = 27,
    ActionTypeSetscale = 28,
    ActionTypeChangescale = 29,
    ActionTypeTogglescale = 30,
    ActionTypeSetalpha = 31,
    ActionTypeChangealpha = 32,
    ActionTypeTogglealpha = 33,
    ActionTypeHide = 34,
    ActionTypeShow = 35,
    ActionTypePlay = 36,
    ActionTypeStop = 37,
    ActionTypePause = 38,
    ActionTypeForward = 39,
    ActionTypeRewind = 40,
    ActionTypeStepforward = 41,
    ActionTypeStepbackward = 42,
    ActionTypeTogglevisible = 43,
    ActionTypeTriggerClick = 44,
    ActionTypeSettext = 45,
    ActionTypePlaysound = 46,
    ActionTypeStopsound = 47,
    ActionTypePausesound = 48,
    ActionTypePlaypausesound = 49,
    ActionTypeActivatesound = 50,
    ActionTypeSeeksound = 51,
    ActionTypeMediavisibility = 52,
    ActionTypeMediaspeed = 53,
    ActionTypeSetVolume = 54,
    ActionTypeChangeVolume = 55,
    ActionTypeMute = 56,
    ActionTypeUnmute = 57,
    ActionTypeToggleMuted = 58,
    ActionTypeChangeviewstate = 59,
    ActionTypeChangeviewermode = 60,
    ActionTypeChangepolygonmode = 61,
    ActionTypeSetVariableValue = 62,
    ActionTypePlaystopsound = 63,
    ActionTypeChangeProjection = 64,
    ActionTypeStartanimation = 65,
    ActionTypeLensflares = 66,
    ActionTypeChangepolygoncolor = 67,
    ActionTypeChangeMap = 68,
    ActionTypeMapzoomin = 69,
    ActionTypeMapzoomout = 70,
    ActionTypeMapzoombounds = 71,
    ActionTypeCenterNode = 72,
    ActionTypeMapsetfilter = 73,
    ActionTypeMapsetlayer = 74,
    ActionTypeTransition = 75,
    ActionTypeGyro = 76,
    ActionTypeScrollBy = 77,
    ActionTypeEnterVR = 78,
    ActionTypeExitVR = 79,
    ActionTypeToggleVR = 80,
    ActionTypeAdd = 81,
    ActionTypeRemove = 82,
    ActionTypeSetsize = 83,
    ActionTypeChangesize = 84,
    ActionTypeChangelanguage = 85,
    ActionTypeSetAutoRotateFilter = 86,
    ActionTypeSetZIndex = 87,
    ActionTypeMapsetzoom = 88,
    ActionTypeResumeanimation = 89,
    ActionTypePauseAutoRotate = 90,
    ActionTypeResumeAutoRotate = 91,
    ActionTypeStartautoplay = 92,
    ActionTypeVRSkinVisibility = 93,
    ActionTypeMargin = 94,
    ActionTypeSetZoom = 95,
    ActionTypeSetcolrow = 96,
    ActionTypeMovetocolrow = 97,
    ActionType3DCameraView = 98,
    ActionType3DCameraMode = 99,
    ActionTypeRotatepan = 1000,
    ActionTypeRotatetilt = 1001,
    ActionTypeRotatefov = 1002,
    ActionTypeScalexpan = 1003,
    ActionTypeScaleypan = 1004,
    ActionTypeScalextilt = 1005,
    ActionTypeScaleytilt = 1006,
    ActionTypeScalexfov = 1007,
    ActionTypeScaleyfov = 1008,
    ActionTypeMovexpan = 1009,
    ActionTypeMoveypan = 1010,
    ActionTypeMovextilt = 1011,
    ActionTypeMoveytilt = 1012,
    ActionTypeMovexfov = 1013,
    ActionTypeMoveyfov = 1014,
};

enum SkinElementActionSource : int {
    ActionSourceNone = 0,
    ActionSourceInit = 1,
    ActionSourceViewerinit = 2,
    ActionSourceClick = 3,
    ActionSourceDoubleclick = 4,
    ActionSourcePressed = 5,
    ActionSourceMouseDown = 6,
    ActionSourceMaouseup = 7,
    ActionSourceEnter = 8,
    ActionSourceLeave = 9,
    ActionSourceOver = 10,
    ActionSourceLoaded = 11,
    ActionSourceReload = 12,
    ActionSourceLoadedlevels = 13,
    ActionSourceReloadlevels = 14,
    ActionSourceEnterfullscreen = 15,
    ActionSourceExitfullscreen = 16,
    ActionSourceActivate = 17,
    ActionSourceDeactivate = 18,
    ActionSourceVariableChanged = 19,
    ActionSourceNodeChanged = 20,
    ActionSourceMediaEnded = 21,
    ActionSourcePlayerStateChanged = 22,
    ActionSourceEntervr = 23,
    ActionSourceExitvr = 24,
    ActionSourcePlayerclick = 25,
    ActionSourcePlayerdoubleclick = 26,
    ActionSourcePlayerdown = 27,
    ActionSourcePlayerup = 28,
};

enum SkinElementModifierType : int {
    ModifierTypeRotate = 1,
    ModifierTypeScale = 2,
    ModifierTypeScalex = 3,
    ModifierTypeScaley = 4,
    ModifierTypeMovex = 5,
    ModifierTypeMovey = 6,
};

enum SkinElementModifierSource : int {
    ModifierSourcePan = 1,
    ModifierSourcePannorth = 2,
    ModifierSourceCospan = 3,
    ModifierSourceTilt = 4,
    ModifierSourceCostilt = 5,
    ModifierSourceFov = 6,
    ModifierSourceTanfov = 7,
    ModifierSourceInvtanfov = 8,
    ModifierSourceMousex = 9,
    ModifierSourceMousey = 10,
    ModifierSourceLoading = 11,
    ModifierSourceRoll = 12,
};

enum SkinElementLogicProperty : int {
    LogicPropertyPosition = 0,
    LogicPropertySize = 1,
    LogicPropertyScaling = 2,
    LogicPropertyAngle = 3,
    LogicPropertyVisible = 4,
    LogicPropertyAlpha = 5,
    LogicPropertyBackgroundColor = 6,
    LogicPropertyBorderColor = 7,
    LogicPropertyBorderRadius = 8,
    LogicPropertyImageBorderRadius = 9,
    LogicPropertyText = 10,
    LogicPropertyTextColor = 11,
    LogicPropertyClonerRepeat = 12,
    LogicPropertyExternalURL = 13,
    LogicPropertyVariable = 14,
    LogicPropertyPDFFile = 15,
    LogicPropertyTabIndex = 16,
    LogicPropertyCSSClasses = 17,
    LogicPropertyBorderWidth = 18,
    LogicPropertyZIndex = 19,
};

enum SkinElementLogicTrigger : int {
    LogicTriggerPlayerWidth = 0,
    LogicTriggerPlayerHeight = 1,
    LogicTriggerFullScreen = 2,
    LogicTriggerMouseOver = 3,
    LogicTriggerMouseDown = 4,
    LogicTriggerMouseOverParent = 5,
    LogicTriggerMouseDownParent = 6,
    LogicTriggerPan = 7,
    LogicTriggerTilt = 8,
    LogicTriggerFoV = 9,
    LogicTriggerActive = 10,
    LogicTriggerLoading = 11,
    LogicTriggerLoadingTiles = 12,
    LogicTriggerVisited = 13,
    LogicTriggerTags = 14,
    LogicTriggerViewMode = 15,
    LogicTriggerViewState = 16,
    LogicTriggerPolyMode = 17,
    LogicTriggerVariable = 18,
    LogicTriggerIsMobile = 19,
    LogicTriggerAutoRotating = 20,
    LogicTriggerProjection = 21,
    LogicTriggerPlayerAspectRatio = 22,
    LogicTriggerHost = 23,
    LogicTriggerIsTour = 24,
    LogicTriggerGyroAvailable = 25,
    LogicTriggerGyro = 26,
    LogicTriggerOs = 27,
    LogicTriggerBrowser = 28,
    LogicTriggerNodeID = 29,
    LogicTriggerPlaceholder = 30,
    LogicTriggerClonerCount = 31,
    LogicTriggerClonertag = 32,
    LogicTriggerClonerTitle = 33,
    LogicTriggerClonerIndex = 34,
    LogicTriggerVRAvailable = 35,
    LogicTriggerVRActive = 36,
    LogicTriggerHasTouch = 37,
    LogicTriggerHotspotxpos = 38,
    LogicTriggerHotspotypos = 39,
    LogicTriggerHotspotmargin = 40,
    LogicTriggerIshotspotcenter = 41,
    LogicTriggerHasmap = 42,
    LogicTriggerHasfloorplan = 43,
    LogicTriggerNodeOnFloorPlan = 44,
    LogicTriggerLanguage = 45,
    LogicTriggerNodescount = 46,
    LogicTriggerHasSounds = 47,
    LogicTriggerClonerDescription = 48,
    LogicTriggerBrowserTheme = 49,
    LogicTriggerSoundsPermitted = 50,
    LogicTriggerNumpoinths = 51,
    LogicTriggerNumtranslations = 52,
    LogicTriggerColumn = 53,
    LogicTriggerRow = 54,
    LogicTriggerState = 55,
    LogicTriggerNumcolumns = 56,
    LogicTriggerNumrows = 57,
    LogicTriggerNumstates = 58,
    LogicTriggerZoom = 59,
    LogicTriggerHasZoom = 60,
    LogicTriggerCanPanRight = 61,
    LogicTriggerCanPanLeft = 62,
    LogicTriggerCanTiltUp = 63,
    LogicTriggerCanTiltDown = 64,
    LogicTriggerCanZoomIn = 65,
    LogicTriggerCanZoomOut = 66,
    LogicTrigger3dmodel = 67,
    LogicTrigger3DModelType = 68,
    LogicTrigger3DCameraMode = 69,
    LogicTriggerPlayerMuted = 70,
};

enum SkinElementLogicComparison : int {
    LogicComparisonEqual = 0,
    LogicComparisonNotequal = 1,
    LogicComparisonGreater = 2,
    LogicComparisonGreaterequal = 3,
    LogicComparisonLower = 4,
    LogicComparisonLowerequal = 5,
    LogicComparisonContain = 6,
    LogicComparisonNotcontain = 7,
    LogicComparisonEndwith = 8,
    LogicComparisonStartwith = 9,
    LogicComparisonRegexp = 10,
};

enum SkinElementLogicOperator : int {
    LogicOperatorAnd = 0,
    LogicOperatorOr = 1,
};

enum SkinVariableOperation : int {
    VariableOperationSet = 0,
    VariableOperationAdd = 1,
    VariableOperationSub = 2,
    VariableOperationMul = 3,
    VariableOperationDiv = 4,
    VariableOperationMod = 5,
    VariableOperationMax = 6,
    VariableOperationMin = 7,
    VariableOperationAnd = 8,
    VariableOperationOr = 9,
    VariableOperationNot = 10,
};

enum SkinExternalFileType : int {
    ExternalFileTypeJs = 0,
    ExternalFileTypeCSS = 1,
};

enum SkinColorCategory : int {
    ColorCategoryMaster = 0,
    ColorCategoryRectanglebackground = 1,
    ColorCategoryRectanglebackgroundlb = 2,
    ColorCategoryRectangleborder = 3,
    ColorCategoryRectangleborderlb = 4,
    ColorCategoryTextbackground = 5,
    ColorCategoryTextbackgroundlb = 6,
    ColorCategoryTextborder = 7,
    ColorCategoryTextborderlb = 8,
    ColorCategoryTexttext = 9,
    ColorCategoryTexttextlb = 10,
    ColorCategoryScrollareabackground = 11,
    ColorCategoryScrollareabackgroundlb = 12,
    ColorCategoryScrollareaborder = 13,
    ColorCategoryScrollareascrollbarsbackground = 14,
    ColorCategoryScrollareascrollbarsforeground = 15,
    ColorCategoryScrollareascrollbarscorner = 16,
    ColorCategoryScrollareaborderlb = 17,
    ColorCategoryExternalimagebackground = 18,
    ColorCategoryExternalimagebackgroundlb = 19,
    ColorCategoryExternalimageborder = 20,
    ColorCategoryExternalimageborderlb = 21,
    ColorCategoryMapborder = 22,
    ColorCategoryMapborderlb = 23,
    ColorCategoryMapradar = 24,
    ColorCategorySeekbarbackground = 25,
    ColorCategorySeekbarborder = 26,
    ColorCategorySeekbarplayback = 27,
    ColorCategorySeekbardownload = 28,
    ColorCategorySeekbarplayhead = 29,
    ColorCategorySvgfill = 30,
    ColorCategorySvgstroke = 31,
    ColorCategorySvgstopcolor = 32,
    ColorCategorySvgfloodcolor = 33,
    ColorCategorySvglightingcolor = 34,
};

enum SkinElementTimingFunction : int {
    TimingFunctionEase = 0,
    TimingFunctionLinear = 1,
    TimingFunctionEaseIn = 2,
    TimingFunctionEaseOut = 3,
    TimingFunctionEaseInOut = 4,
    TimingFunctionStep = 5,
};

enum AnimationTimingFunction : int {
    AnimationTimingFunctionEaseOut = 0,
    AnimationTimingFunctionEaseInOut = 1,
    AnimationTimingFunctionEaseOutBack = 2,
    AnimationTimingFunctionLinear = 3,
};

enum PlayerEvent : int {
    PlayerEventSizeChanged = 0,
    PlayerEventImagesReady = 1,
    PlayerEventTilesReady = 2,
    PlayerEventTilesRequested = 3,
    PlayerEventNodeChanged = 4,
    PlayerEventTimer = 5,
    PlayerEventRepaint = 6,
    PlayerEventFullscreenEnter = 7,
    PlayerEventFullscreenExit = 8,
    PlayerEventBeforeChangeNode = 9,
    PlayerEventChangeNode = 10,
    PlayerEventConfigLoaded = 11,
    PlayerEventPositionChanged = 12,
    PlayerEventProjectionChanged = 13,
    PlayerEventViewModeChanged = 14,
    PlayerEventViewStateChanged = 15,
    PlayerEventPolyModeChanged = 16,
    PlayerEventAutorotateChanged = 17,
    PlayerEventMouseOver = 18,
    PlayerEventMouseDown = 19,
    PlayerEventMouseOverParent = 20,
    PlayerEventMouseDownParent = 21,
    PlayerEventActive = 22,
    PlayerEventVideoStarted = 23,
    PlayerEventVideoPaused = 24,
    PlayerEventVideoEnded = 25,
    PlayerEventGyroAvailable = 26,
    PlayerEventGyroChanged = 27,
    PlayerEventClonerChanged = 28,
    PlayerEventDownloadProgress = 29,
    PlayerEventVrChanged = 30,
    PlayerEventChangeVisitedNodes = 31,
    PlayerEventHasTouch = 32,
    PlayerEventActiveHotspotChanged = 33,
    PlayerEventHotspotsUpdated = 34,
    PlayerEventLanguageChanged = 35,
    PlayerEventSoundsPermittedChanged = 36,
    PlayerEventCameraMode3DChanged = 37,
    PlayerEventMutedChanged = 38,
};

enum SkinElementWarning : int {
    ElementWarningIdNotUnique = 0,
    ElementWarningInvalidActionTarget = 1,
    ElementWarningInvalidActionVariable = 2,
    ElementWarningInvalidActionVariable2 = 3,
    ElementWarningInvalidActionFilterVariable = 4,
    ElementWarningInvalidLogicVariable = 5,
    ElementWarningInvalidNormalClone = 6,
    ElementWarningInvalidActiveClone = 7,
    ElementWarningInvalidMarkerClone = 8,
    ElementWarningMissingVideoFile = 9,
    ElementWarningMissingPosterFile = 10,
    ElementWarningMissingPdfFile = 11,
    ElementWarningTextPlaceholderReplaced = 12,
};

enum OperatingSystem : int {
    OperatingSystemUnknown = 0,
    OperatingSystemWindows = 1,
    OperatingSystemMacOS = 2,
    OperatingSystemLinux = 3,
    OperatingSystemIOS = 4,
    OperatingSystemAndroid = 5,
    OperatingSystemIpad = 6,
    OperatingSystemVisionOS = 7,
};

enum Browser : int {
    BrowserUnknown = 0,
    BrowserChrome = 1,
    BrowserFirefox = 2,
    BrowserSafari = 3,
    BrowserEdge = 4,
    BrowserIe = 5,
    BrowserMetaquest = 6,
};

enum BrowserTheme : int {
    BrowserThemeLight = 0,
    BrowserThemeDark = 1,
};

enum ModelType : int {
    ModelTypeNone = 0,
    ModelTypeMesh = 1,
    ModelTypeGaussianSplat = 2,
};

enum ElementModelType : int {
    ElementModelTypeBox = 0,
    ElementModelTypeSphere = 1,
    ElementModelTypeCylinder = 2,
    ElementModelTypeCone = 3,
    ElementModelTypeFile = 4,
};

enum ElementModelProp : int {
    ElementModelPropWidth = 0,
    ElementModelPropHeight = 1,
    ElementModelPropDepth = 2,
    ElementModelPropRadius = 3,
    ElementModelPropColor = 4,
    ElementModelPropModelFile = 5,
};

enum ModelPropType : int {
    ModelPropTypeDouble = 0,
    ModelPropTypeColor = 1,
    ModelPropTypeFile = 2,
};

enum MapGoogleDefault : int {
    MapGoogleDefaultRoadmap = 0,
    MapGoogleDefaultHybrid = 1,
    MapGoogleDefaultSatellite = 2,
    MapGoogleDefaultTerrain = 3,
};

enum MapApi : int {
    MapApiGoogle = 0,
    MapApiLeaflet = 1,
    MapApiAuto = 99,
};

enum SkinImageFormat : int {
    SkinImageFormatPNG = 0,
    SkinImageFormatJPEG = 1,
    SkinImageFormatOriginalFile = 2,
    SkinImageFormatWebP = 3,
};

extern QMap<SkinElementType, QString> elementTypeMap;
extern QMap<SkinElementUnit, QString> elementUnitMap;
extern QMap<SkinElementScrollbar, QString> elementScrollbarMap;
extern QMap<SkinElementScaling, QString> elementScalingMap;
extern QMap<SkinElementDirection, QString> elementDirectionMap;
extern QMap<SkinElementTimerType, QString> elementTimerTypeMap;
extern QMap<SkinElementTimerRepeat, QString> elementTimerRepeatMap;
extern QMap<SkinElementTextWeight, QString> elementTextWeightMap;
extern QMap<SkinElementCursor, QString> elementCursorMap;
extern QMap<SkinElementCursor, QString> elementCursorName;
extern QMap<SkinElementVideoType, QString> elementVideoTypeMap;
extern QMap<SkinElementVideoType, QString> elementVideoTypeName;
extern QMap<SkinElementVideoType, QString> videoTypeSkinId;
extern QMap<SkinElementClonerSource, QString> elementClonerSourceMap;
extern QMap<SkinElementClonerSource, QString> elementClonerSourceName;
extern QMap<SkinElementMapPinOrder, QString> elementMapPinOrderMap;
extern QMap<SkinElementMapPinOrder, QString> elementMapPinOrderName;
extern QMap<SkinElementNodeImageView, QString> elementNodeImageViewMap;
extern QMap<SkinElementNodeImageView, QString> elementNodeImageViewName;
extern QMap<SkinElementLottieHoverAction, QString> elementLottieHoverActionMap;
extern QMap<SkinElementLottieHoverAction, QString> elementLottieHoverActionName;
extern QMap<SkinElementCodeType, QString> elementCodeTypeMap;
extern QMap<SkinElementActionType, QStringList> actionTypeMap;
extern QMap<SkinElementActionType, QString> actionTypeName;
extern QMap<SkinElementActionSource, QString> actionSourceMap;
extern QMap<SkinElementActionSource, QString> actionSourceName;
extern QMap<SkinElementModifierType, QString> modifierTypeMap;
extern QMap<SkinElementModifierSource, QString> modifierSourceMap;
extern QMap<SkinElementLogicProperty, QString> logicPropertyMap;
extern QMap<SkinElementLogicProperty, QString> logicPropertyName;
extern QMap<SkinElementLogicTrigger, QString> logicTriggerMap;
extern QMap<SkinElementLogicTrigger, QString> logicTriggerName;
extern QMap<SkinElementLogicComparison, QString> logicComparisonMap;
extern QMap<SkinElementLogicComparison, QString> logicComparisonName;
extern QMap<SkinElementLogicComparison, QString> logicComparisonString;
extern QMap<SkinElementLogicOperator, QString> logicOperatorMap;
extern QMap<SkinElementLogicOperator, QString> logicOperatorName;
extern QMap<SkinVariableOperation, QString> variableOperationName;
extern QMap<SkinExternalFileType, QString> externalFileTypeMap;
extern QMap<SkinExternalFileType, QString> externalFileTypeName;
extern QMap<SkinColorCategory, QString> skinColorCategoryMap;
extern QMap<SkinElementTimingFunction, QString> timingFunctionMap;
extern QMap<SkinElementTimingFunction, QString> timingFunctionCss;
extern QMap<SkinElementTimingFunction, QString> timingFunctionName;
extern QMap<AnimationTimingFunction, QString> animationTimingFunctionName;
extern QMap<PlayerEvent, QString> playerEventMap;
extern QMap<QString, QString> tagColorMap;
extern QMap<QString, QString> tagColorName;
extern QMap<int, QString> tagColorOrder;
extern QMap<SkinElementWarning, QString> elementWarningName;
extern QMap<SkinElementWarning, QString> variableWarningName;
extern QMap<int, int> mapKeyCode;
extern QMap<int, QString> mapKeyText;
extern QMap<OperatingSystem, QString> operatingSystemMap;
extern QMap<OperatingSystem, QString> operatingSystemName;
extern QMap<Browser, QString> browserMap;
extern QMap<Browser, QString> browserName;
extern QMap<BrowserTheme, QString> browserThemeMap;
extern QMap<BrowserTheme, QString> browserThemeName;
extern QMap<ModelType, QString> modelTypeName;
extern QMap<ElementModelType, QString> elementModelTypeMap;
extern QMap<ElementModelType, QString> elementModelTypeName;
extern QMap<ElementModelType, QString> elementModelTypeFile;
extern QMap<ElementModelType, QList<ElementModelProp>> elementModelTypeProps;
extern QMap<ElementModelProp, QString> elementModelPropMap;
extern QMap<ElementModelProp, QString> elementModelPropName;
extern QMap<ModelPropType, QString> modelPropTypeMap;
extern QMap<ElementModelProp, ModelPropType> elementModelPropType;
extern QMap<MapGoogleDefault, QString> mapGoogleDefaultMap;
extern QMap<MapGoogleDefault, QString> mapGoogleDefaultName;
extern QMap<MapApi, QString> mapApiMap;
extern QMap<MapApi, QString> mapApiName;
extern QMap<SkinImageFormat, QString> skinImageFormatName;

// Fills every table, including the variable tables of zqconfigmaps.h; labels are translated with the translators installed now.
void initConfigMaps();

// Keywords of a value are read with QMap::value (empty when there is no row),
// values of a keyword with keyForKeyword.

// Action types may have a second keyword accepted on reading; the first one is written.
QString actionTypeKeyword(SkinElementActionType type);
SkinElementActionType actionTypeFromKeyword(const QString& keyword, SkinElementActionType fallback);

// Suffix of the script function of a player event: its event name, except for
// the one event that shares "changenode" with another.
QString playerEventFunctionSuffix(PlayerEvent event);
// Whether a logic property sets a colour.
bool logicPropertyColor(SkinElementLogicProperty property);
