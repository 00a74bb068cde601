#pragma once

#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <functional>

// The application's surroundings: the offline help bundle, translated fixed
// strings, the built-in content installed into the user's folders, the update
// feed path and the online help address.
namespace AppResources {

// Registers the external resource bundle `name` found beside the program or in
// the maker's data folder; a missing bundle is not an error.
void setupResourceFile(const QString& name);
void setupResources();

// Folder holding the built-in content ("skins", "vrskins", "skincomponents",
// "Vistrel/HtmlTemplates", "3rdparty"): the compiled-in resources; tests give their own.
extern QString contentRoot;

// Installs the built-in skins, VR skins, components, templates and template
// libraries; a build whose content was already installed copies only into
// folders the user emptied.
void installSkinsTemplates();
void copySkins(bool updateResources, bool vr);
// The subfolder of the components library that holds the built-in components.
QString builtinComponentsFolderName();

QString appcastUrl(bool beta, bool alpha);
QUrl helpUrl(const QString& page, const QString& fragment);

} // namespace AppResources

// The interface language's name for itself.
extern QString currentLanguageName;
// Refills the translated cube face names and the language name.
void i18nInitializeStrings();
// Opens a page of the online help in the desktop's browser.
void openHelp(const QString& page, const QString& fragment);

// The swap file and free-space messages. Each is shown at most once per
// process; the message sink and the volume probe can be replaced.
class TempSpaceCheck
{
public:
    using MessageSink = std::function<void(QMessageBox::Icon icon, const QString& title, const QString& text)>;
    // Available bytes of the volume holding `folder`; false when the volume is not valid or not ready.
    using VolumeProbe = std::function<bool(const QString& folder, qint64* available)>;

    TempSpaceCheck();

    // At start: removes stale swap files, opens the swap file, says when that failed.
    void startupCheck();
    // Periodic: corrupted swap file and low free space.
    void check();

    static constexpr qint64 lowSpaceLimit = 999999999;

    MessageSink showMessage;
    VolumeProbe volumeProbe;
    bool corruptSwapShown = false;
    bool memoryWarningShown = false;
};
