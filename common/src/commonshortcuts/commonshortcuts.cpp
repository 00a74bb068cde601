#include "commonshortcuts.h"

#include "zqglobalshortcuts/zqglobalshortcuts.h"

#include <QCoreApplication>

namespace {

struct ShortcutRow
{
    const char* id;
    const char* defaultKeys; // null: no default binding
    const char* description;
};

// In registration order, which is the order of the settings page.
const ShortcutRow kRows[] = {
    {"SkinEditor_NewFile", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+N"), QT_TRANSLATE_NOOP("Skin Editor", "New File")},
    {"SkinEditor_OpenFile", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+O"), QT_TRANSLATE_NOOP("Skin Editor", "Open File")},
    {"SkinEditor_SaveFile", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+S"), QT_TRANSLATE_NOOP("Skin Editor", "Save File")},
    {"SkinEditor_SaveAsFile", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+S"), QT_TRANSLATE_NOOP("Skin Editor", "Save As File")},
    {"SkinEditor_CloseWindow", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+W"), QT_TRANSLATE_NOOP("Skin Editor", "Close Window")},
    {"SkinEditor_NewWindow", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+N"), QT_TRANSLATE_NOOP("Skin Editor", "New Window")},
    {"SkinEditor_Find", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+F"), QT_TRANSLATE_NOOP("Skin Editor", "Find")},
    {"SkinEditor_FindWarnings", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Alt+F"), QT_TRANSLATE_NOOP("Skin Editor", "Find Warnings")},
    {"SkinEditor_FindElementUsage", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Find Element Usage")},
    {"SkinEditor_RenameElement", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Rename Element")},
    {"SkinEditor_HideCanvas", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+H"), QT_TRANSLATE_NOOP("Skin Editor", "Hide In Canvas")},
    {"SkinEditor_LockCanvas", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+L"), QT_TRANSLATE_NOOP("Skin Editor", "Lock In Canvas")},
    {"SkinEditor_RevealCanvas", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Reveal In Canvas")},
    {"SkinEditor_RevealTree", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Reveal In Tree")},
    {"SkinEditor_ExpandElement", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+E"), QT_TRANSLATE_NOOP("Skin Editor", "Expand Element")},
    {"SkinEditor_AnchorTL", QT_TRANSLATE_NOOP("Skin Editor", "Alt+7"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Top Left")},
    {"SkinEditor_AnchorTC", QT_TRANSLATE_NOOP("Skin Editor", "Alt+8"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Top Center")},
    {"SkinEditor_AnchorTR", QT_TRANSLATE_NOOP("Skin Editor", "Alt+9"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Top Right")},
    {"SkinEditor_AnchorML", QT_TRANSLATE_NOOP("Skin Editor", "Alt+4"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Middle Left")},
    {"SkinEditor_AnchorMC", QT_TRANSLATE_NOOP("Skin Editor", "Alt+5"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Middle Center")},
    {"SkinEditor_AnchorMR", QT_TRANSLATE_NOOP("Skin Editor", "Alt+6"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Middle Right")},
    {"SkinEditor_AnchorBL", QT_TRANSLATE_NOOP("Skin Editor", "Alt+1"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Bottom Left")},
    {"SkinEditor_AnchorBC", QT_TRANSLATE_NOOP("Skin Editor", "Alt+2"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Bottom Center")},
    {"SkinEditor_AnchorBR", QT_TRANSLATE_NOOP("Skin Editor", "Alt+3"), QT_TRANSLATE_NOOP("Skin Editor", "Anchor Element Bottom Right")},
    {"SkinEditor_AlignTop", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Align Top Edges")},
    {"SkinEditor_AlignVertCenter", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Align Vertical Center")},
    {"SkinEditor_AlignBottom", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Align Bottom Edges")},
    {"SkinEditor_AlignLeft", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Align Left Edges")},
    {"SkinEditor_AlignHorCenter", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Align Horizontal Center")},
    {"SkinEditor_AlignRight", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Align Right Edges")},
    {"SkinEditor_DistributeTop", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Distribute Top Edges")},
    {"SkinEditor_DistributeVertCenter", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Distribute Vertical Center")},
    {"SkinEditor_DistributeBottom", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Distribute Bottom Edges")},
    {"SkinEditor_DistributeLeft", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Distribute Left Edges")},
    {"SkinEditor_DistributeHorCenter", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Distribute Horizontal Center")},
    {"SkinEditor_DistributeRight", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Distribute Right Edges")},
    {"SkinEditor_CenterHorizontal", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Center Horizontal")},
    {"SkinEditor_CenterVertical", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Center Vertical")},
    {"SkinEditor_MatchWidth", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Match Width")},
    {"SkinEditor_MatchHeight", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Match Height")},
    {"SkinEditor_MatchBoth", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Match Both")},
    {"SkinEditor_ComponentSkin", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Component From Skin")},
    {"SkinEditor_ComponentSelection", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Component From Selection")},
    {"SkinEditor_ZoomIn", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl++"), QT_TRANSLATE_NOOP("Skin Editor", "Zoom In")},
    {"SkinEditor_ZoomOut", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+-"), QT_TRANSLATE_NOOP("Skin Editor", "Zoom Out")},
    {"SkinEditor_ZoomFit", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+0"), QT_TRANSLATE_NOOP("Skin Editor", "Zoom Fit")},
    {"SkinEditor_Zoom100", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+1"), QT_TRANSLATE_NOOP("Skin Editor", "Zoom 100%")},
    {"SkinEditor_OffCanvas", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+O"), QT_TRANSLATE_NOOP("Skin Editor", "Show Off-Canvas Elements")},
    {"SkinEditor_SnapGrid", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+G"), QT_TRANSLATE_NOOP("Skin Editor", "Snap To Grid")},
    {"SkinEditor_SnapGuides", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+U"), QT_TRANSLATE_NOOP("Skin Editor", "Snap To Guides")},
    {"SkinEditor_ToggleToolbar", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Toggle Toolbar")},
    {"SkinEditor_DetachTree", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Alt+T"), QT_TRANSLATE_NOOP("Skin Editor", "Detach Tree View")},
    {"SkinEditor_DetachProperties", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Alt+P"), QT_TRANSLATE_NOOP("Skin Editor", "Detach Properties View")},
    {"SkinEditor_ToggleProperties", QT_TRANSLATE_NOOP("Skin Editor", "Alt+Tab"), QT_TRANSLATE_NOOP("Skin Editor", "Toggle Properties View")},
    {"SkinEditor_ToggleTree", QT_TRANSLATE_NOOP("Skin Editor", "Alt+Shift+Tab"), QT_TRANSLATE_NOOP("Skin Editor", "Toggle Tree View")},
    {"SkinEditor_CompactTree", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+T"), QT_TRANSLATE_NOOP("Skin Editor", "Compact Tree View")},
    {"SkinEditor_PropertiesSolo", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+P"), QT_TRANSLATE_NOOP("Skin Editor", "Properties Solo Mode")},
    {"SkinEditor_ShowActions", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+A"), QT_TRANSLATE_NOOP("Skin Editor", "Show Actions")},
    {"SkinEditor_ShowModifiers", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+M"), QT_TRANSLATE_NOOP("Skin Editor", "Show Modifiers")},
    {"SkinEditor_StateNormal", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "State Normal")},
    {"SkinEditor_StateHover", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "State Mouse Over")},
    {"SkinEditor_StateActive", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "State Selected")},
    {"SkinEditor_LiveUpdateOnSave", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Live Update On Save Only")},
    {"SkinEditor_RaiseMainWindow", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Alt+K"), QT_TRANSLATE_NOOP("Skin Editor", "Bring Main Window Forward")},
    {"SkinEditor_BgWhite", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Background White")},
    {"SkinEditor_BgBlack", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Background Black")},
    {"SkinEditor_BgGray", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Background Gray")},
    {"SkinEditor_BgCustom", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Background Custom")},
    {"SkinEditor_LivePreview", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+L"), QT_TRANSLATE_NOOP("Skin Editor", "Live Preview")},
    {"SkinEditor_Help", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Help")},
    {"SkinEditor_SupportPackage", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Support Package")},
    {"SkinEditor_ColorTool", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+C"), QT_TRANSLATE_NOOP("Skin Editor", "Color Tool")},
    {"SkinEditor_Translations", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Generate Translations Template")},
    {"SkinEditor_Components", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Shift+X"), QT_TRANSLATE_NOOP("Skin Editor", "Components Toolbox")},
    {"SkinEditor_GenerateOutput", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+Alt+G"), QT_TRANSLATE_NOOP("Skin Editor", "Generate Output")},
    {"SkinEditor_ElementSelect", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Select")},
    {"SkinEditor_ElementContainer", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+K"), QT_TRANSLATE_NOOP("Skin Editor", "Element Container")},
    {"SkinEditor_ElementRectangle", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+R"), QT_TRANSLATE_NOOP("Skin Editor", "Element Rectangle")},
    {"SkinEditor_ElementText", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+T"), QT_TRANSLATE_NOOP("Skin Editor", "Element Text")},
    {"SkinEditor_ElementImage", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+I"), QT_TRANSLATE_NOOP("Skin Editor", "Element Image")},
    {"SkinEditor_ElementButton", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+B"), QT_TRANSLATE_NOOP("Skin Editor", "Element Button")},
    {"SkinEditor_ElementSvg", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+G"), QT_TRANSLATE_NOOP("Skin Editor", "Element SVG")},
    {"SkinEditor_ElementLottie", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Lottie Animation")},
    {"SkinEditor_ElementPdf", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element PDF")},
    {"SkinEditor_ElementExternal", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+E"), QT_TRANSLATE_NOOP("Skin Editor", "Element External")},
    {"SkinEditor_ElementScrollArea", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+R"), QT_TRANSLATE_NOOP("Skin Editor", "Element Scroll Area")},
    {"SkinEditor_ElementCloner", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Cloner")},
    {"SkinEditor_ElementTimer", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Timer")},
    {"SkinEditor_ElementHotspot", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+P"), QT_TRANSLATE_NOOP("Skin Editor", "Element Hotspot")},
    {"SkinEditor_ElementVideo", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Video")},
    {"SkinEditor_ElementSeekbar", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Seekbar")},
    {"SkinEditor_ElementCode", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Code")},
    {"SkinEditor_ElementMarker", QT_TRANSLATE_NOOP("Skin Editor", "Ctrl+M"), QT_TRANSLATE_NOOP("Skin Editor", "Element Marker")},
    {"SkinEditor_ElementNodeImage", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Node Image")},
    {"SkinEditor_ElementModel", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element 3D Model")},
    {"SkinEditor_ElementMap", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Element Map")},
    {"SkinEditor_Sound", nullptr, QT_TRANSLATE_NOOP("Skin Editor", "Sound")},
};

} // namespace

void registerCommonShortcuts(ZqGlobalShortcuts* shortcuts)
{
    if (!shortcuts)
        return;
    const QString category = QCoreApplication::translate("Shortcut Category", "Skin Editor");
    const QString scope = QStringLiteral("SkinEditor");
    for (const ShortcutRow& row : kRows) {
        const QKeySequence sequence = row.defaultKeys
            ? QKeySequence(QCoreApplication::translate("Skin Editor", row.defaultKeys), QKeySequence::NativeText)
            : QKeySequence();
        shortcuts->addShortcutKeySequence(QString::fromLatin1(row.id), sequence,
                                          QCoreApplication::translate("Skin Editor", row.description), category,
                                          scope);
    }
}
