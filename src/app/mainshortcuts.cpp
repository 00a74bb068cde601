#include "mainshortcuts.h"

#include "commonshortcuts/commonshortcuts.h"
#include "zqglobalshortcuts/zqglobalshortcuts.h"

#include <QCoreApplication>

namespace {

struct MainShortcutRow
{
    const char* id;
    const char* keyText; // parsed as native text after translation
    int keyCode;         // a plain key without modifier, when there is no key text
    const char* description;
};

// In registration order, which is the order of the settings page. Key texts are
// also the source texts a translation may localise.
const MainShortcutRow kMainRows[] = {
    {"Main_NewProject", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+N"), 0, QT_TRANSLATE_NOOP("Main Menu", "New Project")},
    {"Main_NewWizard", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "New Project Wizard")},
    {"Main_NewWindow", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+Alt+N"), 0, QT_TRANSLATE_NOOP("Main Menu", "New Window")},
    {"Main_OpenProject", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+O"), 0, QT_TRANSLATE_NOOP("Main Menu", "Open Project")},
    {"Main_ImportProject", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Import Project")},
    {"Main_SaveProject", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+S"), 0, QT_TRANSLATE_NOOP("Main Menu", "Save Project")},
    {"Main_SaveProjectAs", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+Shift+S"), 0, QT_TRANSLATE_NOOP("Main Menu", "Save Project As")},
    {"Main_SaveProjectAssets", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Save Project with Assets")},
    {"Main_RelocateFiles", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Relocate missing Files")},
    {"Main_AddPanorama", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+Shift+A"), 0, QT_TRANSLATE_NOOP("Main Menu", "Add Panorama(s)")},
    {"Main_AddProject", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Add Project")},
    {"Main_CloseWindow", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+W"), 0, QT_TRANSLATE_NOOP("Main Menu", "Close Window")},
    {"Main_SaveDefault", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Save as Default")},
    {"Main_ResetDefault", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Reset Default")},
    {"Main_SaveDroplet", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Save as Droplet")},
    {"Main_Settings", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Settings")},
    {"Main_Help", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Help")},
    {"Main_VideoTutorials", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Video Tutorials")},
    {"Main_Updates", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Check for Updates")},
    {"Main_SupportPackage", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Create Support Package")},
    {"Main_Deselect", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+D"), 0, QT_TRANSLATE_NOOP("Main Menu", "Deselect All")},
    {"Main_GoDefaultView", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+Shift+U"), 0, QT_TRANSLATE_NOOP("Main Menu", "Go to Default View")},
    {"Main_SetDefaultView", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+U"), 0, QT_TRANSLATE_NOOP("Main Menu", "Set Default View")},
    {"Main_CaptureCustomPreview", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Capture Custom Preview")},
    {"Main_3dModelManipulate", nullptr, Qt::Key_M, QT_TRANSLATE_NOOP("Main Menu", "3D Model Manipulate")},
    {"Main_3dSelect", nullptr, Qt::Key_0, QT_TRANSLATE_NOOP("Main Menu", "3D Model Select Mode")},
    {"Main_3dMove", nullptr, Qt::Key_1, QT_TRANSLATE_NOOP("Main Menu", "3D Model Move Mode")},
    {"Main_3dRotate", nullptr, Qt::Key_2, QT_TRANSLATE_NOOP("Main Menu", "3D Model Rotate Mode")},
    {"Main_3dScale", nullptr, Qt::Key_3, QT_TRANSLATE_NOOP("Main Menu", "3D Model Scale Mode")},
    {"Main_3dLink", nullptr, Qt::Key_4, QT_TRANSLATE_NOOP("Main Menu", "3D Model Link Mode")},
    {"Main_3dToggleSpace", nullptr, Qt::Key_5, QT_TRANSLATE_NOOP("Main Menu", "3D Model Toggle World/Local Space")},
    {"Main_3dToggleSnapping", nullptr, Qt::Key_6, QT_TRANSLATE_NOOP("Main Menu", "3D Model Toggle Rotation Snapping")},
    {"Main_3dCaptureCamera", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "3D Model Capture Target Camera")},
    {"Main_3dCapturePreview", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "3D Model Capture Preview Image")},
    {"Main_3dCameraOrbit", QT_TRANSLATE_NOOP("Main Menu", "Alt+O"), 0, QT_TRANSLATE_NOOP("Main Menu", "3D Camera Mode Orbit")},
    {"Main_3dCameraWalk", QT_TRANSLATE_NOOP("Main Menu", "Alt+W"), 0, QT_TRANSLATE_NOOP("Main Menu", "3D Camera Mode Walk")},
    {"Main_3dCameraFly", QT_TRANSLATE_NOOP("Main Menu", "Alt+F"), 0, QT_TRANSLATE_NOOP("Main Menu", "3D Camera Mode Fly")},
    {"Main_3dCameraFlyOver", QT_TRANSLATE_NOOP("Main Menu", "Alt+V"), 0, QT_TRANSLATE_NOOP("Main Menu", "3D Camera Mode Fly Over")},
    {"Main_3dCameraPanorama", QT_TRANSLATE_NOOP("Main Menu", "Alt+P"), 0, QT_TRANSLATE_NOOP("Main Menu", "3D Camera Mode Panorama")},
    {"Main_UpdateImage", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Update Image")},
    {"Main_ReloadImage", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Reload Image")},
    {"Main_GenerateOutput", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+Alt+G"), 0, QT_TRANSLATE_NOOP("Main Menu", "Generate Output")},
    {"Main_SkinEditor", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+K"), 0, QT_TRANSLATE_NOOP("Main Menu", "Skin Editor")},
    {"Main_SkinEditorOutput", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+Alt+K"), 0, QT_TRANSLATE_NOOP("Main Menu", "Skin Editor (Current Output)")},
    {"Main_QuickShare", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Quick Share")},
    {"Main_WebServer", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Web Server")},
    {"Main_NextPano", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+]"), 0, QT_TRANSLATE_NOOP("Main Menu", "Next Panorama")},
    {"Main_PreviousPano", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+["), 0, QT_TRANSLATE_NOOP("Main Menu", "Previous Panorama")},
    {"Main_MasterNode", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Edit Master Node")},
    {"Main_LinkSequential", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Link Sequential")},
    {"Main_LinkClosest", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Link Closest")},
    {"Main_LinkFromCurrent", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Link From Current Node")},
    {"Main_LinkComplete", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Link Complete")},
    {"Main_RemoveLinks", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Remove All Links")},
    {"Main_CreateStandardTag", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Create Standard Tag")},
    {"Main_DeleteStandardTag", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Delete Standard Tag")},
    {"Main_HidePanels", QT_TRANSLATE_NOOP("Main Menu", "Alt+Tab"), 0, QT_TRANSLATE_NOOP("Main Menu", "Hide Panels")},
    {"Main_AnimationPlayPause", nullptr, Qt::Key_Space, QT_TRANSLATE_NOOP("Main Menu", "Play/Pause Animation")},
    {"Main_AnimationBegin", nullptr, Qt::Key_PageUp, QT_TRANSLATE_NOOP("Main Menu", "Begin Animation")},
    {"Main_AnimationEnd", nullptr, Qt::Key_PageDown, QT_TRANSLATE_NOOP("Main Menu", "End Animation")},
    {"Main_AnimationRepeatCurrent", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Animation Repeat Current Clip")},
    {"Main_AnimationRepeatAll", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Animation Repeat All Clips")},
    {"Main_AnimationRepeatOff", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Animation Repeat Off")},
    {"Main_AnimationMute", QT_TRANSLATE_NOOP("Main Menu", "Ctrl+M"), 0, QT_TRANSLATE_NOOP("Main Menu", "Animation Mute")},
    {"Main_AnimationToggleProjections", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Animation Toggle Projections Track")},
    {"Main_AnimationToggleAdditional", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Animation Toggle Additional Tracks")},
    {"Main_CloudBrowser", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Cloud Browser")},
    {"Main_CloudDashboard", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Cloud Dashboard")},
    {"Main_CloudLogin", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Cloud Login")},
    {"Main_CloudLogout", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Cloud Logout")},
    {"Main_TourBrowser", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+T"), 0, QT_TRANSLATE_NOOP("Main Menu", "Tour Browser")},
    {"Main_Properties", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+P"), 0, QT_TRANSLATE_NOOP("Main Menu", "Properties")},
    {"Main_ListView", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+L"), 0, QT_TRANSLATE_NOOP("Main Menu", "List View")},
    {"Main_ViewerSettings", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+S"), 0, QT_TRANSLATE_NOOP("Main Menu", "Viewer Settings")},
    {"Main_TourMap", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+M"), 0, QT_TRANSLATE_NOOP("Main Menu", "Tour Map")},
    {"Main_Animation", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Animation")},
    {"Main_Input", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+I"), 0, QT_TRANSLATE_NOOP("Main Menu", "Input")},
    {"Main_Output", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+O"), 0, QT_TRANSLATE_NOOP("Main Menu", "Output")},
    {"Main_StreetView", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+G"), 0, QT_TRANSLATE_NOOP("Main Menu", "Google Street View")},
    {"Main_History", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+H"), 0, QT_TRANSLATE_NOOP("Main Menu", "History")},
    {"Main_Overview", QT_TRANSLATE_NOOP("Main Menu", "Shift+Alt+V"), 0, QT_TRANSLATE_NOOP("Main Menu", "Overview")},
    {"Main_ElementPanorama", nullptr, Qt::Key_X, QT_TRANSLATE_NOOP("Main Menu", "Element Panorama")},
    {"Main_ElementPatches", nullptr, Qt::Key_A, QT_TRANSLATE_NOOP("Main Menu", "Element Patches")},
    {"Main_ElementPointHotspots", nullptr, Qt::Key_P, QT_TRANSLATE_NOOP("Main Menu", "Element Point Hotspots")},
    {"Main_ElementPolyHotspots", nullptr, Qt::Key_O, QT_TRANSLATE_NOOP("Main Menu", "Element Polygon Hotspots")},
    {"Main_ElementSounds", nullptr, Qt::Key_S, QT_TRANSLATE_NOOP("Main Menu", "Element Sounds")},
    {"Main_ElementImages", nullptr, Qt::Key_I, QT_TRANSLATE_NOOP("Main Menu", "Element Images")},
    {"Main_ElementVideos", nullptr, Qt::Key_V, QT_TRANSLATE_NOOP("Main Menu", "Element Videos")},
    {"Main_ElementWebElements", nullptr, Qt::Key_W, QT_TRANSLATE_NOOP("Main Menu", "Element Web Elements")},
    {"Main_ElementLensFlare", nullptr, Qt::Key_F, QT_TRANSLATE_NOOP("Main Menu", "Element Lens Flare")},
    {"Main_ElementControlPoints", nullptr, Qt::Key_C, QT_TRANSLATE_NOOP("Main Menu", "Control Points Mode")},
    {"Main_ElementCameraPoints", nullptr, Qt::Key_T, QT_TRANSLATE_NOOP("Main Menu", "Camera Points Mode")},
    {"Main_WindowStateStandard", QT_TRANSLATE_NOOP("Main Menu", "Alt+1"), 0, QT_TRANSLATE_NOOP("Main Menu", "Window State Standard")},
    {"Main_WindowStateSave", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Window State Save")},
    {"Main_WindowStateDelete", nullptr, 0, QT_TRANSLATE_NOOP("Main Menu", "Window State Delete")},
};

const struct
{
    const char* id;
    int key;
    const char* description;
} kViewerRows[] = {
    {"Viewer_SetNorth", Qt::Key_N, QT_TRANSLATE_NOOP("Viewer", "Set North")},
    {"Viewer_Level", Qt::Key_L, QT_TRANSLATE_NOOP("Viewer", "Level")},
    {"Viewer_TurnAround", Qt::Key_Z, QT_TRANSLATE_NOOP("Viewer", "Turn Around")},
};

} // namespace

void registerShortcuts(ZqGlobalShortcuts* shortcuts)
{
    if (!shortcuts)
        return;
    const QString scope = QStringLiteral("Main/Viewer");
    const QString mainCategory = QCoreApplication::translate("Shortcut Category", "Main Menu");
    for (const MainShortcutRow& row : kMainRows) {
        QKeySequence sequence;
        if (row.keyText)
            sequence = QKeySequence(QCoreApplication::translate("Main Menu", row.keyText), QKeySequence::NativeText);
        else if (row.keyCode)
            sequence = QKeySequence(row.keyCode);
        shortcuts->addShortcutKeySequence(QString::fromLatin1(row.id), sequence,
                                          QCoreApplication::translate("Main Menu", row.description), mainCategory,
                                          scope);
    }
    const QString viewerCategory = QCoreApplication::translate("Shortcut Category", "Viewer");
    for (const auto& row : kViewerRows)
        shortcuts->addShortcutKey(QString::fromLatin1(row.id), row.key,
                                  QCoreApplication::translate("Viewer", row.description), viewerCategory, scope);
    registerCommonShortcuts(shortcuts);
}
