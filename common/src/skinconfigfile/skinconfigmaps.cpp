#include "skinconfigmaps.h"

#include <QCoreApplication>

#include <initializer_list>

QMap<SkinElementType, QString> elementTypeMap;
QMap<SkinElementUnit, QString> elementUnitMap;
QMap<SkinElementScrollbar, QString> elementScrollbarMap;
QMap<SkinElementScaling, QString> elementScalingMap;
QMap<SkinElementDirection, QString> elementDirectionMap;
QMap<SkinElementTimerType, QString> elementTimerTypeMap;
QMap<SkinElementTimerRepeat, QString> elementTimerRepeatMap;
QMap<SkinElementTextWeight, QString> elementTextWeightMap;
QMap<SkinElementCursor, QString> elementCursorMap;
QMap<SkinElementCursor, QString> elementCursorName;
QMap<SkinElementVideoType, QString> elementVideoTypeMap;
QMap<SkinElementVideoType, QString> elementVideoTypeName;
QMap<SkinElementVideoType, QString> videoTypeSkinId;
QMap<SkinElementClonerSource, QString> elementClonerSourceMap;
QMap<SkinElementClonerSource, QString> elementClonerSourceName;
QMap<SkinElementMapPinOrder, QString> elementMapPinOrderMap;
QMap<SkinElementMapPinOrder, QString> elementMapPinOrderName;
QMap<SkinElementNodeImageView, QString> elementNodeImageViewMap;
QMap<SkinElementNodeImageView, QString> elementNodeImageViewName;
QMap<SkinElementLottieHoverAction, QString> elementLottieHoverActionMap;
QMap<SkinElementLottieHoverAction, QString> elementLottieHoverActionName;
QMap<SkinElementCodeType, QString> elementCodeTypeMap;
QMap<SkinElementActionType, QStringList> actionTypeMap;
QMap<SkinElementActionType, QString> actionTypeName;
QMap<SkinElementActionSource, QString> actionSourceMap;
QMap<SkinElementActionSource, QString> actionSourceName;
QMap<SkinElementModifierType, QString> modifierTypeMap;
QMap<SkinElementModifierSource, QString> modifierSourceMap;
QMap<SkinElementLogicProperty, QString> logicPropertyMap;
QMap<SkinElementLogicProperty, QString> logicPropertyName;
QMap<SkinElementLogicTrigger, QString> logicTriggerMap;
QMap<SkinElementLogicTrigger, QString> logicTriggerName;
QMap<SkinElementLogicComparison, QString> logicComparisonMap;
QMap<SkinElementLogicComparison, QString> logicComparisonName;
QMap<SkinElementLogicComparison, QString> logicComparisonString;
QMap<SkinElementLogicOperator, QString> logicOperatorMap;
QMap<SkinElementLogicOperator, QString> logicOperatorName;
QMap<SkinVariableOperation, QString> variableOperationName;
QMap<SkinExternalFileType, QString> externalFileTypeMap;
QMap<SkinExternalFileType, QString> externalFileTypeName;
QMap<SkinColorCategory, QString> skinColorCategoryMap;
QMap<SkinElementTimingFunction, QString> timingFunctionMap;
QMap<SkinElementTimingFunction, QString> timingFunctionCss;
QMap<SkinElementTimingFunction, QString> timingFunctionName;
QMap<AnimationTimingFunction, QString> animationTimingFunctionName;
QMap<PlayerEvent, QString> playerEventMap;
QMap<QString, QString> tagColorMap;
QMap<QString, QString> tagColorName;
QMap<int, QString> tagColorOrder;
QMap<SkinElementWarning, QString> elementWarningName;
QMap<SkinElementWarning, QString> variableWarningName;
QMap<int, int> mapKeyCode;
QMap<int, QString> mapKeyText;
QMap<OperatingSystem, QString> operatingSystemMap;
QMap<OperatingSystem, QString> operatingSystemName;
QMap<Browser, QString> browserMap;
QMap<Browser, QString> browserName;
QMap<BrowserTheme, QString> browserThemeMap;
QMap<BrowserTheme, QString> browserThemeName;
QMap<ModelType, QString> modelTypeName;
QMap<ElementModelType, QString> elementModelTypeMap;
QMap<ElementModelType, QString> elementModelTypeName;
QMap<ElementModelType, QString> elementModelTypeFile;
QMap<ElementModelType, QList<ElementModelProp>> elementModelTypeProps;
QMap<ElementModelProp, QString> elementModelPropMap;
QMap<ElementModelProp, QString> elementModelPropName;
QMap<ModelPropType, QString> modelPropTypeMap;
QMap<ElementModelProp, ModelPropType> elementModelPropType;
QMap<MapGoogleDefault, QString> mapGoogleDefaultMap;
QMap<MapGoogleDefault, QString> mapGoogleDefaultName;
QMap<MapApi, QString> mapApiMap;
QMap<MapApi, QString> mapApiName;
QMap<SkinImageFormat, QString> skinImageFormatName;

namespace {

struct Row
{
    int value;
    const char* text;
};

// Writes only what differs, so that rows that stay the same are never touched
// while other threads read them.
template<typename K, typename V>
void assign(QMap<K, V>& table, const K& key, const V& value)
{
    const auto it = table.constFind(key);
    if (it == table.cend() || !(it.value() == value))
        table.insert(key, value);
}

template<typename E>
void fillKeywords(QMap<E, QString>& table, std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        assign(table, E(row.value), QString::fromLatin1(row.text));
}

template<typename E>
void fillLabels(QMap<E, QString>& table, const char* context, std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        assign(table, E(row.value), QCoreApplication::translate(context, row.text));
}

template<typename E>
void fillUntranslated(QMap<E, QString>& table, std::initializer_list<Row> rows)
{
    for (const Row& row : rows)
        assign(table, E(row.value), QString::fromUtf8(row.text));
}

} // namespace

QString actionTypeKeyword(SkinElementActionType type)
{
    return actionTypeMap.value(type).value(0);
}

SkinElementActionType actionTypeFromKeyword(const QString& keyword, SkinElementActionType fallback)
{
    for (auto it = actionTypeMap.cbegin(); it != actionTypeMap.cend(); ++it)
        if (it.value().contains(keyword))
            return it.key();
    return fallback;
}

QString playerEventFunctionSuffix(PlayerEvent event)
{
    if (event == PlayerEventActive)
        return QStringLiteral("active");
    return playerEventMap.value(event);
}

bool logicPropertyColor(SkinElementLogicProperty property)
{
    return property == LogicPropertyBackgroundColor || property == LogicPropertyBorderColor
        || property == LogicPropertyTextColor;
}

void initConfigMaps()
{
    // The variable tables are kept with the shared configuration code.
    initVariableConfigMaps();

    fillKeywords(elementTypeMap, {
        {0, "none"},
        {2, "element"},
        {3, "resizeable"},
        {4, "image"},
        {5, "button"},
        {6, "nodeimage"},
        {7, "map"},
        {8, "rectangle"},
        {9, "text"},
        {10, "container"},
        {11, "scrollarea"},
        {12, "timer"},
        {13, "hotspot"},
        {14, "svg"},
        {15, "swf"},
        {16, "external"},
        {17, "mark"},
        {18, "cloner"},
        {19, "video"},
        {20, "seekbar"},
        {21, "pdf"},
        {22, "lottie"},
        {23, "code"},
        {24, "model"},
    });

    fillKeywords(elementUnitMap, {
        {0, "pixels"},
        {1, "percent"},
        {2, "rows"},
        {3, "columns"},
        {4, "rawcss"},
        {5, "auto"},
    });

    fillKeywords(elementScrollbarMap, {
        {0, "no"},
        {1, "yes"},
        {2, "auto"},
    });

    fillKeywords(elementScalingMap, {
        {0, "none"},
        {1, "min"},
        {2, "max"},
        {3, "horizontal"},
        {4, "vertical"},
        {5, "fill"},
    });

    fillKeywords(elementDirectionMap, {
        {0, "horizontal"},
        {1, "vertical"},
        {2, "singlerow"},
        {3, "singlecolumn"},
    });

    fillKeywords(elementTimerTypeMap, {
        {0, "loaded"},
        {1, "init"},
        {2, "inactiveplayer"},
        {3, "manual"},
    });

    fillKeywords(elementTimerRepeatMap, {
        {0, "oneshot"},
        {1, "toggle"},
    });

    fillKeywords(elementTextWeightMap, {
        {0, "normal"},
        {1, "bold"},
        {2, "bolder"},
        {3, "lighter"},
        {4, "100"},
        {5, "200"},
        {6, "300"},
        {7, "400"},
        {8, "500"},
        {9, "600"},
        {10, "700"},
        {11, "800"},
        {12, "900"},
        {13, "inherit"},
    });

    fillKeywords(elementCursorMap, {
        {0, "none"},
        {1, "default"},
        {2, "pointer"},
        {3, "inherit"},
    });

    fillLabels(elementCursorName, "Skin Element Cursor", {
        {0, QT_TRANSLATE_NOOP("Skin Element Cursor", "None")},
        {1, QT_TRANSLATE_NOOP("Skin Element Cursor", "Default")},
        {2, QT_TRANSLATE_NOOP("Skin Element Cursor", "Hand")},
        {3, QT_TRANSLATE_NOOP("Skin Element Cursor", "Inherit")},
    });

    fillKeywords(elementVideoTypeMap, {
        {0, "file"},
        {1, "url"},
        {2, "youtube"},
        {3, "vimeo"},
    });

    fillLabels(elementVideoTypeName, "Video Type", {
        {0, QT_TRANSLATE_NOOP("Video Type", "File")},
        {1, QT_TRANSLATE_NOOP("Video Type", "URL")},
        {2, QT_TRANSLATE_NOOP("Video Type", "YouTube")},
        {3, QT_TRANSLATE_NOOP("Video Type", "Vimeo")},
    });

    fillKeywords(videoTypeSkinId, {
        {0, "ht_video_file"},
        {1, "ht_video_url"},
        {2, "ht_video_youtube"},
        {3, "ht_video_vimeo"},
    });

    fillKeywords(elementClonerSourceMap, {
        {0, "nodes"},
        {1, "table"},
        {2, "translations"},
        {3, "hotspots"},
        {4, "floorplans"},
        {5, "states"},
    });

    fillLabels(elementClonerSourceName, "Cloner Source", {
        {0, QT_TRANSLATE_NOOP("Cloner Source", "Nodes")},
        {1, QT_TRANSLATE_NOOP("Cloner Source", "Table")},
        {2, QT_TRANSLATE_NOOP("Cloner Source", "Translations")},
        {3, QT_TRANSLATE_NOOP("Cloner Source", "Hotspots")},
        {4, QT_TRANSLATE_NOOP("Cloner Source", "Floor Plans")},
        {5, QT_TRANSLATE_NOOP("Cloner Source", "View States")},
    });

    fillKeywords(elementMapPinOrderMap, {
        {0, "tourbrowser"},
        {1, "topbottom"},
        {2, "bottomtop"},
        {3, "leftright"},
        {4, "rightleft"},
    });

    fillLabels(elementMapPinOrderName, "Map Pin Order", {
        {0, QT_TRANSLATE_NOOP("Map Pin Order", "Tour Browser")},
        {1, QT_TRANSLATE_NOOP("Map Pin Order", "Top to Bottom")},
        {2, QT_TRANSLATE_NOOP("Map Pin Order", "Bottom to Top")},
        {3, QT_TRANSLATE_NOOP("Map Pin Order", "Left to Right")},
        {4, QT_TRANSLATE_NOOP("Map Pin Order", "Right to Left")},
    });

    fillKeywords(elementNodeImageViewMap, {
        {0, "default"},
        {1, "target"},
        {2, "specific"},
    });

    fillLabels(elementNodeImageViewName, "Node Image View", {
        {0, QT_TRANSLATE_NOOP("Node Image View", "Default")},
        {1, QT_TRANSLATE_NOOP("Node Image View", "Target")},
        {2, QT_TRANSLATE_NOOP("Node Image View", "Specific")},
    });

    fillKeywords(elementLottieHoverActionMap, {
        {0, "none"},
        {1, "playonce"},
        {2, "playloop"},
        {3, "playonceandback"},
    });

    fillLabels(elementLottieHoverActionName, "Lottie Hover Action", {
        {0, QT_TRANSLATE_NOOP("Lottie Hover Action", "None")},
        {1, QT_TRANSLATE_NOOP("Lottie Hover Action", "Play Once")},
        {2, QT_TRANSLATE_NOOP("Lottie Hover Action", "Play Loop")},
        {3, QT_TRANSLATE_NOOP("Lottie Hover Action", "Play Once and Backwards on Leave")},
    });

    fillKeywords(elementCodeTypeMap, {
        {0, "javascript"},
        {1, "css"},
    });

    // The first keyword is written; a second one is an older spelling still read.
    const std::initializer_list<Row> actionRows = {
        {0, "none"},
        {1, "panleft"},
        {2, "panright"},
        {3, "tiltup"},
        {4, "tiltdown"},
        {5, "zoomin"},
        {6, "zoomout"},
        {7, "gotourl"},
        {8, "gotonext"},
        {9, "home"},
        {10, "movehome"},
        {11, "setview"},
        {12, "moveto"},
        {13, "togglefullscreen"},
        {14, "enterfullscreen"},
        {15, "exitfullscreen"},
        {16, "setposition"},
        {17, "changeposition"},
        {18, "toggleposition"},
        {19, "setrelativeposition"},
        {20, "changerelativeposition"},
        {21, "scrollintoview"},
        {22, "setrotation"},
        {23, "changerotation"},
        {24, "togglerotation"},
        {25, "startautorotate"},
        {26, "stopautorotate"},
        {27, "toggleautorotate"},
        {28, "setscale"},
        {29, "changescale"},
        {30, "togglescale"},
        {31, "setalpha"},
        {32, "changealpha"},
        {33, "togglealpha"},
        {34, "hide"},
        {35, "show"},
        {36, "play"},
        {37, "stop"},
        {38, "pause"},
        {39, "forward"},
        {40, "rewind"},
        {41, "stepforward"},
        {42, "stepbackward"},
        {43, "tooglevisible"},
        {44, "triggerclick"},
        {45, "settext"},
        {46, "playsound"},
        {47, "stopsound"},
        {48, "pausesound"},
        {49, "playpausesound"},
        {50, "activatesound"},
        {51, "seeksound"},
        {52, "mediavisibility"},
        {53, "mediaspeed"},
        {54, "setvolume"},
        {55, "changevolume"},
        {56, "mute"},
        {57, "unmute"},
        {58, "togglemuted"},
        {59, "changeviewstate"},
        {60, "changeviewermode"},
        {61, "changepolygonmode"},
        {62, "setvariablevalue"},
        {63, "playstopsound"},
        {64, "changeprojection"},
        {65, "startanimation"},
        {66, "lensflares"},
        {67, "changepolygoncolor"},
        {68, "changemap"},
        {69, "mapzoomin"},
        {70, "mapzoomout"},
        {71, "mapzoombounds"},
        {72, "centernode"},
        {73, "mapsetfilter"},
        {74, "mapsetlayer"},
        {75, "transition"},
        {76, "gyro"},
        {77, "scrollby"},
        {78, "entervr"},
        {79, "exitvr"},
        {80, "togglevr"},
        {81, "add"},
        {82, "remove"},
        {83, "setsize"},
        {84, "changesize"},
        {85, "changelanguage"},
        {86, "setautorotatefilter"},
        {87, "setzindex"},
        {88, "mapsetzoom"},
        {89, "resumeanimation"},
        {90, "pauseautorotate"},
        {91, "resumeautorotate"},
        {92, "startautoplay"},
        {93, "vrskinvisibility"},
        {94, "margin"},
        {95, "setzoom"},
        {96, "setcolrow"},
        {97, "movetocolrow"},
        {98, "3dcameraview"},
        {99, "3dcameramode"},
        {1000, "rotatepan"},
        {1001, "rotatetilt"},
        {1002, "rotatefov"},
        {1003, "scalexpan"},
        {1004, "scaleypan"},
        {1005, "scalextilt"},
        {1006, "scaleytilt"},
        {1007, "scalexfov"},
        {1008, "scaleyfov"},
        {1009, "movexpan"},
        {1010, "moveypan"},
        {1011, "movextilt"},
        {1012, "moveytilt"},
        {1013, "movexfov"},
        {1014, "moveyfov"},
    };
    const QMap<int, const char*> olderSpellings = {
        {13, "tooglefullscreen"},
        {18, "toogleposition"},
        {27, "toogleautorotate"},
        {43, "togglevisible"},
    };
    for (const Row& row : actionRows) {
        QStringList keywords(QString::fromLatin1(row.text));
        if (const char* older = olderSpellings.value(row.value))
            keywords.append(QString::fromLatin1(older));
        assign(actionTypeMap, SkinElementActionType(row.value), keywords);
    }

    fillLabels(actionTypeName, "Action Type", {
        {0, QT_TRANSLATE_NOOP("Action Type", "None")},
        {1, QT_TRANSLATE_NOOP("Action Type", "Pan Left")},
        {2, QT_TRANSLATE_NOOP("Action Type", "Pan Right")},
        {3, QT_TRANSLATE_NOOP("Action Type", "Tilt Up")},
        {4, QT_TRANSLATE_NOOP("Action Type", "Tilt Down")},
        {5, QT_TRANSLATE_NOOP("Action Type", "Zoom In")},
        {6, QT_TRANSLATE_NOOP("Action Type", "Zoom Out")},
        {7, QT_TRANSLATE_NOOP("Action Type", "Go to URL")},
        {8, QT_TRANSLATE_NOOP("Action Type", "Open Next Panorama")},
        {9, QT_TRANSLATE_NOOP("Action Type", "Default View")},
        {10, QT_TRANSLATE_NOOP("Action Type", "Move to Default View")},
        {11, QT_TRANSLATE_NOOP("Action Type", "Set View")},
        {12, QT_TRANSLATE_NOOP("Action Type", "Move to View")},
        {13, QT_TRANSLATE_NOOP("Action Type", "Toggle Full Screen")},
        {14, QT_TRANSLATE_NOOP("Action Type", "Enter Full Screen")},
        {15, QT_TRANSLATE_NOOP("Action Type", "Exit Full Screen")},
        {16, QT_TRANSLATE_NOOP("Action Type", "Set Element Position")},
        {17, QT_TRANSLATE_NOOP("Action Type", "Change Element Position")},
        {18, QT_TRANSLATE_NOOP("Action Type", "Toggle Element Position")},
        {19, QT_TRANSLATE_NOOP("Action Type", "Set Relative Position")},
        {20, QT_TRANSLATE_NOOP("Action Type", "Change Relative Position")},
        {21, QT_TRANSLATE_NOOP("Action Type", "Scroll Into View")},
        {22, QT_TRANSLATE_NOOP("Action Type", "Set Element Angle")},
        {23, QT_TRANSLATE_NOOP("Action Type", "Change Element Angle")},
        {24, QT_TRANSLATE_NOOP("Action Type", "Toggle Element Angle")},
        {25, QT_TRANSLATE_NOOP("Action Type", "Start Auto Rotate")},
        {26, QT_TRANSLATE_NOOP("Action Type", "Stop Auto Rotate")},
        {27, QT_TRANSLATE_NOOP("Action Type", "Toggle Auto Rotate")},
        {28, QT_TRANSLATE_NOOP("Action Type", "Set Element Scale")},
        {29, QT_TRANSLATE_NOOP("Action Type", "Change Element Scale")},
        {30, QT_TRANSLATE_NOOP("Action Type", "Toggle Element Scale")},
        {31, QT_TRANSLATE_NOOP("Action Type", "Set Element Alpha")},
        {32, QT_TRANSLATE_NOOP("Action Type", "Change Element Alpha")},
        {33, QT_TRANSLATE_NOOP("Action Type", "Toggle Element Alpha")},
        {34, QT_TRANSLATE_NOOP("Action Type", "Hide Element")},
        {35, QT_TRANSLATE_NOOP("Action Type", "Show Element")},
        {36, QT_TRANSLATE_NOOP("Action Type", "Play Video")},
        {37, QT_TRANSLATE_NOOP("Action Type", "Stop Video")},
        {38, QT_TRANSLATE_NOOP("Action Type", "Pause Video")},
        {39, QT_TRANSLATE_NOOP("Action Type", "Fast Forward Video")},
        {40, QT_TRANSLATE_NOOP("Action Type", "Rewind Video")},
        {43, QT_TRANSLATE_NOOP("Action Type", "Toggle Element Visibility")},
        {44, QT_TRANSLATE_NOOP("Action Type", "Trigger Click")},
        {45, QT_TRANSLATE_NOOP("Action Type", "Set Value")},
        {46, QT_TRANSLATE_NOOP("Action Type", "Play Media")},
        {47, QT_TRANSLATE_NOOP("Action Type", "Stop Media")},
        {48, QT_TRANSLATE_NOOP("Action Type", "Pause Media")},
        {49, QT_TRANSLATE_NOOP("Action Type", "Play/Pause Media")},
        {50, QT_TRANSLATE_NOOP("Action Type", "Activate Media")},
        {51, QT_TRANSLATE_NOOP("Action Type", "Seek Media")},
        {52, QT_TRANSLATE_NOOP("Action Type", "Visibility Media")},
        {53, QT_TRANSLATE_NOOP("Action Type", "Set Media Speed")},
        {54, QT_TRANSLATE_NOOP("Action Type", "Set Volume")},
        {55, QT_TRANSLATE_NOOP("Action Type", "Change Volume")},
        {56, QT_TRANSLATE_NOOP("Action Type", "Mute")},
        {57, QT_TRANSLATE_NOOP("Action Type", "Unmute")},
        {58, QT_TRANSLATE_NOOP("Action Type", "Toggle Muted")},
        {59, QT_TRANSLATE_NOOP("Action Type", "Set View State")},
        {60, QT_TRANSLATE_NOOP("Action Type", "Set View Mode")},
        {61, QT_TRANSLATE_NOOP("Action Type", "Set Polygon Mode")},
        {62, QT_TRANSLATE_NOOP("Action Type", "Set Variable Value")},
        {63, QT_TRANSLATE_NOOP("Action Type", "Play/Stop Media")},
        {64, QT_TRANSLATE_NOOP("Action Type", "Change Projection")},
        {65, QT_TRANSLATE_NOOP("Action Type", "Play/Restart Animation")},
        {66, QT_TRANSLATE_NOOP("Action Type", "Set Lens Flares")},
        {67, QT_TRANSLATE_NOOP("Action Type", "Set Polygon Color")},
        {68, QT_TRANSLATE_NOOP("Action Type", "Change Map")},
        {69, QT_TRANSLATE_NOOP("Action Type", "Zoom In")},
        {70, QT_TRANSLATE_NOOP("Action Type", "Zoom Out")},
        {71, QT_TRANSLATE_NOOP("Action Type", "Zoom Bounds")},
        {72, QT_TRANSLATE_NOOP("Action Type", "Center Node")},
        {73, QT_TRANSLATE_NOOP("Action Type", "Set Filter Tag")},
        {74, QT_TRANSLATE_NOOP("Action Type", "Set Map Layer")},
        {75, QT_TRANSLATE_NOOP("Action Type", "Set Transition")},
        {76, QT_TRANSLATE_NOOP("Action Type", "Gyro")},
        {77, QT_TRANSLATE_NOOP("Action Type", "Scroll By")},
        {78, QT_TRANSLATE_NOOP("Action Type", "Enter VR")},
        {79, QT_TRANSLATE_NOOP("Action Type", "Exit VR")},
        {80, QT_TRANSLATE_NOOP("Action Type", "Toggle VR")},
        {81, QT_TRANSLATE_NOOP("Action Type", "Add Element")},
        {82, QT_TRANSLATE_NOOP("Action Type", "Remove Element")},
        {83, QT_TRANSLATE_NOOP("Action Type", "Set Element Size")},
        {84, QT_TRANSLATE_NOOP("Action Type", "Change Element Size")},
        {85, QT_TRANSLATE_NOOP("Action Type", "Set Language")},
        {86, QT_TRANSLATE_NOOP("Action Type", "Set Auto Rotate Filter")},
        {87, QT_TRANSLATE_NOOP("Action Type", "Set Z-Index")},
        {88, QT_TRANSLATE_NOOP("Action Type", "Set Zoom")},
        {89, QT_TRANSLATE_NOOP("Action Type", "Play/Resume Animation")},
        {90, QT_TRANSLATE_NOOP("Action Type", "Pause Auto Rotate")},
        {91, QT_TRANSLATE_NOOP("Action Type", "Resume Auto Rotate")},
        {92, QT_TRANSLATE_NOOP("Action Type", "Start Autoplay Media")},
        {93, QT_TRANSLATE_NOOP("Action Type", "VR Skin Visibility")},
        {94, QT_TRANSLATE_NOOP("Action Type", "Change Margin")},
        {95, QT_TRANSLATE_NOOP("Action Type", "Set Zoom")},
        {96, QT_TRANSLATE_NOOP("Action Type", "Set Column / Row")},
        {97, QT_TRANSLATE_NOOP("Action Type", "Move to Column / Row")},
        {98, QT_TRANSLATE_NOOP("Action Type", "3D Camera View")},
        {99, QT_TRANSLATE_NOOP("Action Type", "3D Camera Mode")},
    });

    fillKeywords(actionSourceMap, {
        {0, "none"},
        {1, "init"},
        {2, "viewerinit"},
        {3, "click"},
        {4, "doubleclick"},
        {5, "pressed"},
        {6, "mousedown"},
        {7, "maouseup"},
        {8, "enter"},
        {9, "leave"},
        {10, "over"},
        {11, "loaded"},
        {12, "reload"},
        {13, "loadedlevels"},
        {14, "reloadlevels"},
        {15, "enterfullscreen"},
        {16, "exitfullscreen"},
        {17, "activate"},
        {18, "deactivate"},
        {19, "variablechanged"},
        {20, "nodechanged"},
        {21, "mediaended"},
        {22, "playerstatechanged"},
        {23, "entervr"},
        {24, "exitvr"},
        {25, "playerclick"},
        {26, "playerdoubleclick"},
        {27, "playerdown"},
        {28, "playerup"},
    });

    fillLabels(actionSourceName, "Action Source", {
        {0, QT_TRANSLATE_NOOP("Action Source", "None")},
        {1, QT_TRANSLATE_NOOP("Action Source", "Start")},
        {2, QT_TRANSLATE_NOOP("Action Source", "Config Loaded")},
        {3, QT_TRANSLATE_NOOP("Action Source", "Mouse Click")},
        {4, QT_TRANSLATE_NOOP("Action Source", "Mouse Double-Click")},
        {5, QT_TRANSLATE_NOOP("Action Source", "Pressed")},
        {6, QT_TRANSLATE_NOOP("Action Source", "Mouse Down")},
        {7, QT_TRANSLATE_NOOP("Action Source", "Mouse Up")},
        {8, QT_TRANSLATE_NOOP("Action Source", "Mouse Enter")},
        {9, QT_TRANSLATE_NOOP("Action Source", "Mouse Leave")},
        {10, QT_TRANSLATE_NOOP("Action Source", "Mouse Hover")},
        {11, QT_TRANSLATE_NOOP("Action Source", "Images Ready")},
        {12, QT_TRANSLATE_NOOP("Action Source", "Before Node Change")},
        {13, QT_TRANSLATE_NOOP("Action Source", "Tiles Ready")},
        {14, QT_TRANSLATE_NOOP("Action Source", "Tiles Requested")},
        {15, QT_TRANSLATE_NOOP("Action Source", "Full Screen Enter")},
        {16, QT_TRANSLATE_NOOP("Action Source", "Full Screen Exit")},
        {17, QT_TRANSLATE_NOOP("Action Source", "Activate")},
        {18, QT_TRANSLATE_NOOP("Action Source", "Deactivate")},
        {19, QT_TRANSLATE_NOOP("Action Source", "Variable Changed")},
        {20, QT_TRANSLATE_NOOP("Action Source", "Node Changed")},
        {21, QT_TRANSLATE_NOOP("Action Source", "Media Ended")},
        {22, QT_TRANSLATE_NOOP("Action Source", "Player State Changed")},
        {23, QT_TRANSLATE_NOOP("Action Source", "VR Enter")},
        {24, QT_TRANSLATE_NOOP("Action Source", "VR Exit")},
        {25, QT_TRANSLATE_NOOP("Action Source", "Player Mouse Click")},
        {26, QT_TRANSLATE_NOOP("Action Source", "Player Mouse Double-Click")},
        {27, QT_TRANSLATE_NOOP("Action Source", "Player Mouse Down")},
        {28, QT_TRANSLATE_NOOP("Action Source", "Player Mouse Up")},
    });

    fillKeywords(modifierTypeMap, {
        {1, "rotate"},
        {2, "scale"},
        {3, "scalex"},
        {4, "scaley"},
        {5, "movex"},
        {6, "movey"},
    });

    fillKeywords(modifierSourceMap, {
        {1, "pan"},
        {2, "pannorth"},
        {3, "cospan"},
        {4, "tilt"},
        {5, "costilt"},
        {6, "fov"},
        {7, "tanfov"},
        {8, "invtanfov"},
        {9, "mousex"},
        {10, "mousey"},
        {11, "loading"},
        {12, "roll"},
    });

    fillKeywords(logicPropertyMap, {
        {0, "position"},
        {1, "size"},
        {2, "scaling"},
        {3, "angle"},
        {4, "visible"},
        {5, "alpha"},
        {6, "backgroundcolor"},
        {7, "bordercolor"},
        {8, "borderradius"},
        {9, "imageborderradius"},
        {10, "text"},
        {11, "textcolor"},
        {12, "clonerrepeat"},
        {13, "externalurl"},
        {14, "variable"},
        {15, "pdffile"},
        {16, "tabindex"},
        {17, "cssclasses"},
        {18, "borderwidth"},
        {19, "zindex"},
    });

    fillLabels(logicPropertyName, "Logic Property", {
        {0, QT_TRANSLATE_NOOP("Logic Property", "Position")},
        {1, QT_TRANSLATE_NOOP("Logic Property", "Size")},
        {2, QT_TRANSLATE_NOOP("Logic Property", "Scaling")},
        {3, QT_TRANSLATE_NOOP("Logic Property", "Angle")},
        {4, QT_TRANSLATE_NOOP("Logic Property", "Visible")},
        {5, QT_TRANSLATE_NOOP("Logic Property", "Alpha")},
        {6, QT_TRANSLATE_NOOP("Logic Property", "Background Color")},
        {7, QT_TRANSLATE_NOOP("Logic Property", "Border Color")},
        {8, QT_TRANSLATE_NOOP("Logic Property", "Border Radius")},
        {9, QT_TRANSLATE_NOOP("Logic Property", "Image Border Radius")},
        {10, QT_TRANSLATE_NOOP("Logic Property", "Text")},
        {11, QT_TRANSLATE_NOOP("Logic Property", "Text Color")},
        {12, QT_TRANSLATE_NOOP("Logic Property", "Cloner Repeat")},
        {13, QT_TRANSLATE_NOOP("Logic Property", "External URL")},
        {14, QT_TRANSLATE_NOOP("Logic Property", "Variable")},
        {15, QT_TRANSLATE_NOOP("Logic Property", "PDF File")},
        {16, QT_TRANSLATE_NOOP("Logic Property", "Tab Index")},
        {17, QT_TRANSLATE_NOOP("Logic Property", "CSS Classes")},
        {18, QT_TRANSLATE_NOOP("Logic Property", "Border Width")},
        {19, QT_TRANSLATE_NOOP("Logic Property", "Z-Index")},
    });

    fillKeywords(logicTriggerMap, {
        {0, "playerwidth"},
        {1, "playerheight"},
        {2, "fullscreen"},
        {3, "mouseover"},
        {4, "mousedown"},
        {5, "mouseoverparent"},
        {6, "mousedownparent"},
        {7, "pan"},
        {8, "tilt"},
        {9, "fov"},
        {10, "active"},
        {11, "loading"},
        {12, "loadingtiles"},
        {13, "visited"},
        {14, "tags"},
        {15, "viewmode"},
        {16, "viewstate"},
        {17, "polymode"},
        {18, "variable"},
        {19, "ismobile"},
        {20, "autorotating"},
        {21, "projection"},
        {22, "playeraspectratio"},
        {23, "host"},
        {24, "istour"},
        {25, "gyroavailable"},
        {26, "gyro"},
        {27, "os"},
        {28, "browser"},
        {29, "nodeid"},
        {30, "placeholder"},
        {31, "clonercount"},
        {32, "clonertag"},
        {33, "clonertitle"},
        {34, "clonerindex"},
        {35, "vravailable"},
        {36, "vractive"},
        {37, "hastouch"},
        {38, "hotspotxpos"},
        {39, "hotspotypos"},
        {40, "hotspotmargin"},
        {41, "ishotspotcenter"},
        {42, "hasmap"},
        {43, "hasfloorplan"},
        {44, "nodeonfloorplan"},
        {45, "language"},
        {46, "nodescount"},
        {47, "hassounds"},
        {48, "clonerdescription"},
        {49, "browsertheme"},
        {50, "soundspermitted"},
        {51, "numpoinths"},
        {52, "numtranslations"},
        {53, "column"},
        {54, "row"},
        {55, "state"},
        {56, "numcolumns"},
        {57, "numrows"},
        {58, "numstates"},
        {59, "zoom"},
        {60, "haszoom"},
        {61, "canpanright"},
        {62, "canpanleft"},
        {63, "cantiltup"},
        {64, "cantiltdown"},
        {65, "canzoomin"},
        {66, "canzoomout"},
        {67, "3dmodel"},
        {68, "3dmodeltype"},
        {69, "3dcameramode"},
        {70, "playermuted"},
    });

    fillLabels(logicTriggerName, "Logic Trigger", {
        {0, QT_TRANSLATE_NOOP("Logic Trigger", "Player Width")},
        {1, QT_TRANSLATE_NOOP("Logic Trigger", "Player Height")},
        {2, QT_TRANSLATE_NOOP("Logic Trigger", "Full Screen")},
        {3, QT_TRANSLATE_NOOP("Logic Trigger", "Mouse Over")},
        {4, QT_TRANSLATE_NOOP("Logic Trigger", "Mouse Down")},
        {5, QT_TRANSLATE_NOOP("Logic Trigger", "Mouse Over Parent")},
        {6, QT_TRANSLATE_NOOP("Logic Trigger", "Mouse Down Parent")},
        {7, QT_TRANSLATE_NOOP("Logic Trigger", "Pan")},
        {8, QT_TRANSLATE_NOOP("Logic Trigger", "Tilt")},
        {9, QT_TRANSLATE_NOOP("Logic Trigger", "FoV")},
        {10, QT_TRANSLATE_NOOP("Logic Trigger", "Active")},
        {11, QT_TRANSLATE_NOOP("Logic Trigger", "Loading")},
        {12, QT_TRANSLATE_NOOP("Logic Trigger", "Loading Tiles")},
        {13, QT_TRANSLATE_NOOP("Logic Trigger", "Visited")},
        {14, QT_TRANSLATE_NOOP("Logic Trigger", "Tags")},
        {15, QT_TRANSLATE_NOOP("Logic Trigger", "View Mode")},
        {16, QT_TRANSLATE_NOOP("Logic Trigger", "View State")},
        {17, QT_TRANSLATE_NOOP("Logic Trigger", "Poly Mode")},
        {18, QT_TRANSLATE_NOOP("Logic Trigger", "Variable")},
        {19, QT_TRANSLATE_NOOP("Logic Trigger", "Is Mobile")},
        {20, QT_TRANSLATE_NOOP("Logic Trigger", "Auto Rotating")},
        {21, QT_TRANSLATE_NOOP("Logic Trigger", "Projection")},
        {22, QT_TRANSLATE_NOOP("Logic Trigger", "Player Aspect Ratio")},
        {23, QT_TRANSLATE_NOOP("Logic Trigger", "Host")},
        {24, QT_TRANSLATE_NOOP("Logic Trigger", "Is Tour")},
        {25, QT_TRANSLATE_NOOP("Logic Trigger", "Gyro Available")},
        {26, QT_TRANSLATE_NOOP("Logic Trigger", "Gyro Active")},
        {27, QT_TRANSLATE_NOOP("Logic Trigger", "Operating System")},
        {28, QT_TRANSLATE_NOOP("Logic Trigger", "Browser")},
        {29, QT_TRANSLATE_NOOP("Logic Trigger", "Node ID")},
        {30, QT_TRANSLATE_NOOP("Logic Trigger", "Placeholder")},
        {31, QT_TRANSLATE_NOOP("Logic Trigger", "Cloner Count")},
        {32, QT_TRANSLATE_NOOP("Logic Trigger", "Cloner Tag/ID")},
        {33, QT_TRANSLATE_NOOP("Logic Trigger", "Cloner Title")},
        {34, QT_TRANSLATE_NOOP("Logic Trigger", "Cloner Index")},
        {35, QT_TRANSLATE_NOOP("Logic Trigger", "VR Available")},
        {36, QT_TRANSLATE_NOOP("Logic Trigger", "VR Active")},
        {37, QT_TRANSLATE_NOOP("Logic Trigger", "Has Touch")},
        {38, QT_TRANSLATE_NOOP("Logic Trigger", "Hotspot Player X (%)")},
        {39, QT_TRANSLATE_NOOP("Logic Trigger", "Hotspot Player Y (%)")},
        {40, QT_TRANSLATE_NOOP("Logic Trigger", "Hotspot Distance from Edges (%)")},
        {41, QT_TRANSLATE_NOOP("Logic Trigger", "Is Closest to Center")},
        {42, QT_TRANSLATE_NOOP("Logic Trigger", "Tour Has Map")},
        {43, QT_TRANSLATE_NOOP("Logic Trigger", "Tour Has Floor Plan")},
        {44, QT_TRANSLATE_NOOP("Logic Trigger", "Node On Floor Plan")},
        {45, QT_TRANSLATE_NOOP("Logic Trigger", "Language")},
        {46, QT_TRANSLATE_NOOP("Logic Trigger", "Node Count")},
        {47, QT_TRANSLATE_NOOP("Logic Trigger", "Has Sounds")},
        {48, QT_TRANSLATE_NOOP("Logic Trigger", "Cloner Description")},
        {49, QT_TRANSLATE_NOOP("Logic Trigger", "Browser Theme")},
        {50, QT_TRANSLATE_NOOP("Logic Trigger", "Sounds Permitted")},
        {51, QT_TRANSLATE_NOOP("Logic Trigger", "Point Hotspots Count")},
        {52, QT_TRANSLATE_NOOP("Logic Trigger", "Translations Count")},
        {53, QT_TRANSLATE_NOOP("Logic Trigger", "Column")},
        {54, QT_TRANSLATE_NOOP("Logic Trigger", "Row")},
        {55, QT_TRANSLATE_NOOP("Logic Trigger", "View State")},
        {56, QT_TRANSLATE_NOOP("Logic Trigger", "Columns Count")},
        {57, QT_TRANSLATE_NOOP("Logic Trigger", "Rows Count")},
        {58, QT_TRANSLATE_NOOP("Logic Trigger", "View States Count")},
        {59, QT_TRANSLATE_NOOP("Logic Trigger", "Zoom")},
        {60, QT_TRANSLATE_NOOP("Logic Trigger", "Has Zoom")},
        {61, QT_TRANSLATE_NOOP("Logic Trigger", "Can Pan Right")},
        {62, QT_TRANSLATE_NOOP("Logic Trigger", "Can Pan Left")},
        {63, QT_TRANSLATE_NOOP("Logic Trigger", "Can Tilt Up")},
        {64, QT_TRANSLATE_NOOP("Logic Trigger", "Can Tilt Down")},
        {65, QT_TRANSLATE_NOOP("Logic Trigger", "Can Zoom In")},
        {66, QT_TRANSLATE_NOOP("Logic Trigger", "Can Zoom Out")},
        {67, QT_TRANSLATE_NOOP("Logic Trigger", "Is 3D Model")},
        {68, QT_TRANSLATE_NOOP("Logic Trigger", "3D Model Type")},
        {69, QT_TRANSLATE_NOOP("Logic Trigger", "3D Camera Mode")},
        {70, QT_TRANSLATE_NOOP("Logic Trigger", "Player Muted")},
    });

    fillKeywords(logicComparisonMap, {
        {0, "equal"},
        {1, "notequal"},
        {2, "greater"},
        {3, "greaterequal"},
        {4, "lower"},
        {5, "lowerequal"},
        {6, "contain"},
        {7, "notcontain"},
        {8, "endwith"},
        {9, "startwith"},
        {10, "regexp"},
    });

    fillLabels(logicComparisonName, "Logic Comparison", {
        {0, QT_TRANSLATE_NOOP("Logic Comparison", "=")},
        {2, QT_TRANSLATE_NOOP("Logic Comparison", ">")},
        {3, QT_TRANSLATE_NOOP("Logic Comparison", ">=")},
        {4, QT_TRANSLATE_NOOP("Logic Comparison", "<")},
        {5, QT_TRANSLATE_NOOP("Logic Comparison", "<=")},
        {6, QT_TRANSLATE_NOOP("Logic Comparison", "contain")},
        {7, QT_TRANSLATE_NOOP("Logic Comparison", "not contain")},
        {8, QT_TRANSLATE_NOOP("Logic Comparison", "end with")},
        {9, QT_TRANSLATE_NOOP("Logic Comparison", "start with")},
        {10, QT_TRANSLATE_NOOP("Logic Comparison", "regular expression")},
    });
    // The sign is no translatable text.
    assign(logicComparisonName, LogicComparisonNotequal, QString(QChar(0x2260)));

    fillKeywords(logicComparisonString, {
        {0, "=="},
        {1, "!="},
        {2, ">"},
        {3, ">="},
        {4, "<"},
        {5, "<="},
        {6, "contain"},
        {7, "notcontain"},
        {8, "endwith"},
        {9, "startwith"},
        {10, "regexp"},
    });

    fillKeywords(logicOperatorMap, {
        {0, "and"},
        {1, "or"},
    });

    fillLabels(logicOperatorName, "Logic Operator", {
        {0, QT_TRANSLATE_NOOP("Logic Operator", "And")},
        {1, QT_TRANSLATE_NOOP("Logic Operator", "Or")},
    });

    // Operations 6 to 10 are named with a logic sign put into the text before translation.
    fillLabels(variableOperationName, "Variable Operation", {
        {0, QT_TRANSLATE_NOOP("Variable Operation", "Set(=)")},
        {1, QT_TRANSLATE_NOOP("Variable Operation", "Add(+)")},
        {2, QT_TRANSLATE_NOOP("Variable Operation", "Sub(-)")},
        {3, QT_TRANSLATE_NOOP("Variable Operation", "Mul(*)")},
        {4, QT_TRANSLATE_NOOP("Variable Operation", "Div(/)")},
        {5, QT_TRANSLATE_NOOP("Variable Operation", "Mod(%)")},
    });
    const QChar logicalOr(0x2228), logicalAnd(0x2227), notSign(0x00AC);
    const QList<QPair<SkinVariableOperation, QString>> composed = {
        {VariableOperationMax, QStringLiteral("Max(%1)").arg(logicalOr)},
        {VariableOperationMin, QStringLiteral("Min(%1)").arg(logicalAnd)},
        {VariableOperationAnd, QStringLiteral("And(%1)").arg(logicalAnd)},
        {VariableOperationOr, QStringLiteral("Or(%1)").arg(logicalOr)},
        {VariableOperationNot, QStringLiteral("Not(%1)").arg(notSign)},
    };
    for (const auto& op : composed)
        assign(variableOperationName, op.first,
               QCoreApplication::translate("Variable Operation", op.second.toUtf8().constData()));

    fillKeywords(externalFileTypeMap, {
        {0, "js"},
        {1, "css"},
    });

    fillLabels(externalFileTypeName, "External File Type", {
        {0, QT_TRANSLATE_NOOP("External File Type", "JavaScript")},
        {1, QT_TRANSLATE_NOOP("External File Type", "CSS")},
    });

    fillKeywords(skinColorCategoryMap, {
        {0, "master"},
        {1, "rectanglebackground"},
        {2, "rectanglebackgroundlb"},
        {3, "rectangleborder"},
        {4, "rectangleborderlb"},
        {5, "textbackground"},
        {6, "textbackgroundlb"},
        {7, "textborder"},
        {8, "textborderlb"},
        {9, "texttext"},
        {10, "texttextlb"},
        {11, "scrollareabackground"},
        {12, "scrollareabackgroundlb"},
        {13, "scrollareaborder"},
        {14, "scrollareascrollbarsbackground"},
        {15, "scrollareascrollbarsforeground"},
        {16, "scrollareascrollbarscorner"},
        {17, "scrollareaborderlb"},
        {18, "externalimagebackground"},
        {19, "externalimagebackgroundlb"},
        {20, "externalimageborder"},
        {21, "externalimageborderlb"},
        {22, "mapborder"},
        {23, "mapborderlb"},
        {24, "mapradar"},
        {25, "seekbarbackground"},
        {26, "seekbarborder"},
        {27, "seekbarplayback"},
        {28, "seekbardownload"},
        {29, "seekbarplayhead"},
        {30, "svgfill"},
        {31, "svgstroke"},
        {32, "svgstopcolor"},
        {33, "svgfloodcolor"},
        {34, "svglightingcolor"},
    });

    fillKeywords(timingFunctionMap, {
        {0, "ease"},
        {1, "linear"},
        {2, "easein"},
        {3, "easeout"},
        {4, "easeinout"},
        {5, "step"},
    });

    fillKeywords(timingFunctionCss, {
        {0, "ease"},
        {1, "linear"},
        {2, "ease-in"},
        {3, "ease-out"},
        {4, "ease-in-out"},
        {5, "step-end"},
    });

    fillLabels(timingFunctionName, "Timing Function", {
        {0, QT_TRANSLATE_NOOP("Timing Function", "Ease")},
        {1, QT_TRANSLATE_NOOP("Timing Function", "Linear")},
        {2, QT_TRANSLATE_NOOP("Timing Function", "Ease In")},
        {3, QT_TRANSLATE_NOOP("Timing Function", "Ease Out")},
        {4, QT_TRANSLATE_NOOP("Timing Function", "Ease In Out")},
        {5, QT_TRANSLATE_NOOP("Timing Function", "Step")},
    });

    fillLabels(animationTimingFunctionName, "Animation Timing Function", {
        {0, QT_TRANSLATE_NOOP("Animation Timing Function", "Ease Out")},
        {1, QT_TRANSLATE_NOOP("Animation Timing Function", "Ease In Out")},
        {2, QT_TRANSLATE_NOOP("Animation Timing Function", "Ease Out Back")},
        {3, QT_TRANSLATE_NOOP("Animation Timing Function", "Linear")},
    });

    fillKeywords(playerEventMap, {
        {0, "sizechanged"},
        {1, "imagesready"},
        {2, "tilesready"},
        {3, "tilesrequested"},
        {4, "nodechanged"},
        {5, "timer"},
        {6, "repaint"},
        {7, "fullscreenenter"},
        {8, "fullscreenexit"},
        {9, "beforechangenode"},
        {10, "changenode"},
        {11, "configloaded"},
        {12, "positionchanged"},
        {13, "projectionchanged"},
        {14, "viewmodechanged"},
        {15, "viewstatechanged"},
        {16, "polymodechanged"},
        {17, "autorotatechanged"},
        {18, "mouseover"},
        {19, "mousedown"},
        {20, "mouseover"},
        {21, "mousedown"},
        {22, "changenode"},
        {23, "videostarted"},
        {24, "videopaused"},
        {25, "videoended"},
        {26, "gyroavailable"},
        {27, "gyrochanged"},
        {28, "clonerchanged"},
        {29, "downloadprogress"},
        {30, "vrchanged"},
        {31, "changevisitednodes"},
        {32, "hastouch"},
        {33, "activehotspotchanged"},
        {34, "hotspotsupdated"},
        {35, "languagechanged"},
        {36, "soundspermittedchanged"},
        {37, "3dcameramodechanged"},
        {38, "mutedchanged"},
    });

    const QList<QPair<const char*, const char*>> tagColors = {
        {"nocolor", "#00000000"},
        {"orange", "#ffc427"},
        {"lightblue", "#7ecef1"},
        {"lightgreen", "#a0ff64"},
        {"yellow", "#ffe700"},
        {"pink", "pink"},
        {"khaki", "darkkhaki"},
        {"darkblue", "#4570ad"},
        {"violet", "#d4a1e3"},
    };
    for (const auto& tag : tagColors)
        assign(tagColorMap, QString::fromLatin1(tag.first), QString::fromLatin1(tag.second));

    const QList<QPair<const char*, const char*>> tagLabels = {
        {"nocolor", QT_TRANSLATE_NOOP("TagColor", "No Color")},
        {"orange", QT_TRANSLATE_NOOP("TagColor", "Orange")},
        {"lightblue", QT_TRANSLATE_NOOP("TagColor", "Light Blue")},
        {"lightgreen", QT_TRANSLATE_NOOP("TagColor", "Light Green")},
        {"yellow", QT_TRANSLATE_NOOP("TagColor", "Yellow")},
        {"pink", QT_TRANSLATE_NOOP("TagColor", "Pink")},
        {"khaki", QT_TRANSLATE_NOOP("TagColor", "Khaki")},
        {"darkblue", QT_TRANSLATE_NOOP("TagColor", "Dark Blue")},
        {"violet", QT_TRANSLATE_NOOP("TagColor", "Violet")},
    };
    for (const auto& tag : tagLabels)
        assign(tagColorName, QString::fromLatin1(tag.first), QCoreApplication::translate("TagColor", tag.second));

    fillKeywords(tagColorOrder, {
        {0, "nocolor"},
        {1, "orange"},
        {2, "lightblue"},
        {3, "lightgreen"},
        {4, "yellow"},
        {5, "pink"},
        {6, "khaki"},
        {7, "darkblue"},
        {8, "violet"},
    });

    fillLabels(elementWarningName, "Skin Element Warning", {
        {0, QT_TRANSLATE_NOOP("Skin Element Warning", "The ID of this element is not unique.")},
        {1, QT_TRANSLATE_NOOP("Skin Element Warning", "This element contains actions with invalid target elements.")},
        {2, QT_TRANSLATE_NOOP("Skin Element Warning", "This element contains actions with invalid variables.")},
        {3, QT_TRANSLATE_NOOP("Skin Element Warning", "This element contains actions with invalid variables.")},
        {4, QT_TRANSLATE_NOOP("Skin Element Warning", "This element contains actions with invalid variables in the action filter.")},
        {5, QT_TRANSLATE_NOOP("Skin Element Warning", "This element contains logic blocks with invalid variables.")},
        {6, QT_TRANSLATE_NOOP("Skin Element Warning", "The 'Clone as Normal' element is invalid.")},
        {7, QT_TRANSLATE_NOOP("Skin Element Warning", "The 'Clone as Active' element is invalid.")},
        {8, QT_TRANSLATE_NOOP("Skin Element Warning", "The 'Clone as Marker' element is invalid.")},
        {9, QT_TRANSLATE_NOOP("Skin Element Warning", "The video file does not exist.")},
        {10, QT_TRANSLATE_NOOP("Skin Element Warning", "The posterframe file does not exist.")},
        {11, QT_TRANSLATE_NOOP("Skin Element Warning", "The PDF file does not exist.")},
        {12, QT_TRANSLATE_NOOP("Skin Element Warning", "This element contains actions that replace the text of a text box, which contains a placeholder. This may lead to unintended behavior.")},
    });

    fillLabels(variableWarningName, "Skin Variable Warning", {
        {5, QT_TRANSLATE_NOOP("Skin Variable Warning", "This variable has a logic block with invalid variables.")},
    });

    const QList<QPair<int, int>> keyCodes = {
        {0x1000000, 27},
        {0x1000001, 9},
        {0x1000003, 8},
        {0x1000004, 13},
        {0x1000006, 45},
        {0x1000007, 46},
        {0x1000010, 36},
        {0x1000011, 35},
        {0x1000012, 37},
        {0x1000013, 38},
        {0x1000014, 39},
        {0x1000015, 40},
        {0x1000016, 33},
        {0x1000017, 34},
        {0x1000020, 16},
        {0x1000021, 17},
        {0x1000023, 18},
        {0x1000030, 112},
        {0x1000031, 113},
        {0x1000032, 114},
        {0x1000033, 115},
        {0x1000034, 116},
        {0x1000035, 117},
        {0x1000036, 118},
        {0x1000037, 119},
        {0x1000038, 120},
        {0x1000039, 121},
        {0x100003a, 122},
        {0x100003b, 123},
        {42, 106},
        {43, 107},
        {44, 188},
        {45, 109},
        {46, 190},
        {47, 111},
    };
    for (const auto& key : keyCodes)
        assign(mapKeyCode, key.first, key.second);

    fillKeywords(mapKeyText, {
        {0x1000000, "Escape"},
        {0x1000001, "Tab"},
        {0x1000003, "Backspace"},
        {0x1000004, "Enter"},
        {0x1000006, "Insert"},
        {0x1000007, "Delete"},
        {0x1000010, "Home"},
        {0x1000011, "End"},
        {0x1000012, "ArrowLeft"},
        {0x1000013, "ArrowUp"},
        {0x1000014, "ArrowRight"},
        {0x1000015, "ArrowDown"},
        {0x1000016, "PageUp"},
        {0x1000017, "PageDown"},
        {0x1000020, "Shift"},
        {0x1000021, "Control"},
        {0x1000023, "Alt"},
        {0x1000024, "CapsLock"},
        {0x1000030, "F1"},
        {0x1000031, "F2"},
        {0x1000032, "F3"},
        {0x1000033, "F4"},
        {0x1000034, "F5"},
        {0x1000035, "F6"},
        {0x1000036, "F7"},
        {0x1000037, "F8"},
        {0x1000038, "F9"},
        {0x1000039, "F10"},
        {0x100003a, "F11"},
        {0x100003b, "F12"},
    });

    fillKeywords(operatingSystemMap, {
        {0, "unknown"},
        {1, "windows"},
        {2, "macos"},
        {3, "linux"},
        {4, "ios"},
        {5, "android"},
        {6, "ipad"},
        {7, "visionos"},
    });

    fillLabels(operatingSystemName, "Operating System", {
        {0, QT_TRANSLATE_NOOP("Operating System", "Unknown")},
        {1, QT_TRANSLATE_NOOP("Operating System", "Windows")},
        {2, QT_TRANSLATE_NOOP("Operating System", "MacOS")},
        {3, QT_TRANSLATE_NOOP("Operating System", "Linux")},
        {4, QT_TRANSLATE_NOOP("Operating System", "iOS")},
        {5, QT_TRANSLATE_NOOP("Operating System", "Android")},
        {6, QT_TRANSLATE_NOOP("Operating System", "iPadOS")},
        {7, QT_TRANSLATE_NOOP("Operating System", "visionOS")},
    });

    fillKeywords(browserMap, {
        {0, "unknown"},
        {1, "chrome"},
        {2, "firefox"},
        {3, "safari"},
        {4, "edge"},
        {5, "ie"},
        {6, "metaquest"},
    });

    fillLabels(browserName, "Browser", {
        {0, QT_TRANSLATE_NOOP("Browser", "Unknown")},
        {1, QT_TRANSLATE_NOOP("Browser", "Chrome")},
        {2, QT_TRANSLATE_NOOP("Browser", "Firefox")},
        {3, QT_TRANSLATE_NOOP("Browser", "Safari")},
        {4, QT_TRANSLATE_NOOP("Browser", "Edge")},
        {5, QT_TRANSLATE_NOOP("Browser", "Internet Explorer")},
        {6, QT_TRANSLATE_NOOP("Browser", "Meta Quest Browser")},
    });

    fillKeywords(browserThemeMap, {
        {0, "light"},
        {1, "dark"},
    });

    fillLabels(browserThemeName, "Browser Theme", {
        {0, QT_TRANSLATE_NOOP("Browser Theme", "Light")},
        {1, QT_TRANSLATE_NOOP("Browser Theme", "Dark")},
    });

    fillLabels(modelTypeName, "3D Model Type", {
        {0, QT_TRANSLATE_NOOP("3D Model Type", "None")},
        {1, QT_TRANSLATE_NOOP("3D Model Type", "3D Mesh")},
        {2, QT_TRANSLATE_NOOP("3D Model Type", "Gaussian Splat")},
    });

    fillKeywords(elementModelTypeMap, {
        {0, "box"},
        {1, "sphere"},
        {2, "cylinder"},
        {3, "cone"},
        {4, "file"},
    });

    fillLabels(elementModelTypeName, "Model Type", {
        {0, QT_TRANSLATE_NOOP("Model Type", "Box")},
        {1, QT_TRANSLATE_NOOP("Model Type", "Sphere")},
        {2, QT_TRANSLATE_NOOP("Model Type", "Cylinder")},
        {3, QT_TRANSLATE_NOOP("Model Type", "Cone")},
        {4, QT_TRANSLATE_NOOP("Model Type", "Model File")},
    });

    fillKeywords(elementModelTypeFile, {
        {int(ElementModelTypeBox), ":/images/shape_box.svg"},
        {int(ElementModelTypeSphere), ":/images/shape_sphere.svg"},
        {int(ElementModelTypeCylinder), ":/images/shape_cylinder.svg"},
        {int(ElementModelTypeCone), ":/images/shape_cone.svg"},
        {int(ElementModelTypeFile), ":/images/shape_file.svg"},
    });

    assign(elementModelTypeProps, ElementModelTypeBox, QList<ElementModelProp>({ElementModelPropWidth, ElementModelPropHeight, ElementModelPropDepth, ElementModelPropColor}));
    assign(elementModelTypeProps, ElementModelTypeSphere, QList<ElementModelProp>({ElementModelPropRadius, ElementModelPropColor}));
    assign(elementModelTypeProps, ElementModelTypeCylinder, QList<ElementModelProp>({ElementModelPropRadius, ElementModelPropHeight, ElementModelPropColor}));
    assign(elementModelTypeProps, ElementModelTypeCone, QList<ElementModelProp>({ElementModelPropRadius, ElementModelPropHeight, ElementModelPropColor}));
    assign(elementModelTypeProps, ElementModelTypeFile, QList<ElementModelProp>({ElementModelPropModelFile, ElementModelPropColor}));

    fillKeywords(elementModelPropMap, {
        {0, "width"},
        {1, "height"},
        {2, "depth"},
        {3, "radius"},
        {4, "color"},
        {5, "modelfile"},
    });

    fillLabels(elementModelPropName, "Model Property", {
        {0, QT_TRANSLATE_NOOP("Model Property", "Width")},
        {1, QT_TRANSLATE_NOOP("Model Property", "Height")},
        {2, QT_TRANSLATE_NOOP("Model Property", "Depth")},
        {3, QT_TRANSLATE_NOOP("Model Property", "Radius")},
        {4, QT_TRANSLATE_NOOP("Model Property", "Color")},
        {5, QT_TRANSLATE_NOOP("Model Property", "File")},
    });

    fillKeywords(modelPropTypeMap, {
        {0, "double"},
        {1, "color"},
        {2, "file"},
    });

    assign(elementModelPropType, ElementModelPropWidth, ModelPropTypeDouble);
    assign(elementModelPropType, ElementModelPropHeight, ModelPropTypeDouble);
    assign(elementModelPropType, ElementModelPropDepth, ModelPropTypeDouble);
    assign(elementModelPropType, ElementModelPropRadius, ModelPropTypeDouble);
    assign(elementModelPropType, ElementModelPropColor, ModelPropTypeColor);
    assign(elementModelPropType, ElementModelPropModelFile, ModelPropTypeFile);

    fillKeywords(mapGoogleDefaultMap, {
        {0, "googleroadmap"},
        {1, "googlehybrid"},
        {2, "googlesatellite"},
        {3, "googleterrain"},
    });

    // Product names, not translated.
    fillUntranslated(mapGoogleDefaultName, {
        {0, "Google Roadmap"},
        {1, "Google Hybrid"},
        {2, "Google Satellite"},
        {3, "Google Terrain"},
    });

    fillKeywords(mapApiMap, {
        {0, "googleapi"},
        {1, "leafjsapi"},
        {99, "autoapi"},
    });

    // Product names, not translated.
    fillUntranslated(mapApiName, {
        {0, "Google"},
        {1, "Leaflet"},
        {99, "Auto"},
    });

    fillLabels(skinImageFormatName, "Skin Image Format", {
        {0, QT_TRANSLATE_NOOP("Skin Image Format", "PNG")},
        {1, QT_TRANSLATE_NOOP("Skin Image Format", "JPEG")},
        {2, QT_TRANSLATE_NOOP("Skin Image Format", "Original File")},
        {3, QT_TRANSLATE_NOOP("Skin Image Format", "WebP")},
    });

}
