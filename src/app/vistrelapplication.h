#pragma once

#include "app/appresources.h"
#include "app/dlgpanomainwindow.h"
#include "zqapplication/zqapplication.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>

class DialogSettings;
class QDialog;
class QMenuBar;

// The application object of the windowed mode: start-up order, the list of
// project windows, files handed over by the operating system, quitting, and
// the application-wide dialogs.
class VistrelApplication : public ZqApplication
{
    Q_OBJECT
public:
    VistrelApplication(int& argc, char** argv);
    ~VistrelApplication() override;

    bool event(QEvent* event) override;
    QWidget* mainAppWindow() override;
    QString getAppcastUrl() override;
    QString zqCommitString() override;
    QString zqBuildRevision() override;
    static QString buildRevision();

    const QList<DlgPanoMainWindowPtr>& windows() const { return mainWindows; }
    bool isQuitPending() const { return quitPending; }

    bool noWelcome = false;
    QString openGLVendor;
    QString openGLRenderer;
    QString openGLNotes;
    TempSpaceCheck tempSpace;

public slots:
    void openWelcomeDialog();
    void setupResources();
    void setupShortcuts();
    void mainWindowActivated();
    void flushPendingOpenFiles();
    DlgPanoMainWindowPtr newPanoramaWindow(QString filename, bool show);
    DlgPanoMainWindowPtr newPanoramaWindow(QString filename);
    DlgPanoMainWindowPtr newPanoramaWindow();
    void clearMainWindow();
    void removeWindow(QObject* obj);
    static void openSettings();
    void openFile();
    void openAbout();
    void createDefaultMenu();
    void copySkins(bool updateResources, bool vr);
    void installSkinsTemplates();
    void setupLanguage(const QString& lang) override;
    void checkTempSpace();
    void closeAllMainWindows();
    void cancelQuit();

private:
    QList<DlgPanoMainWindowPtr> mainWindows;
    bool quitPending = false;
    QStringList pendingOpenFiles;
    QTimer openFilesTimer;
    int windowCreationDepth = 0;
    QPointer<QDialog> welcomeDialog;
    DlgPanoMainWindowPtr mainWindow;
    QMenuBar* defaultMenu = nullptr;
};

// The product name with "pro" and the version, for titles and generator notes.
QString getAppNameVersion();
// The open preferences dialog; only one exists at a time.
extern DialogSettings* dialogSettings;
