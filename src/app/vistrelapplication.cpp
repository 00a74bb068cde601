#include "vistrelapplication.h"

#include "app/dialogpanowelcome.h"
#include "app/dialogsettings.h"
#include "app/dlgpanoabout.h"
#include "app/mainshortcuts.h"
#include "app/vistrelversion.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "zqapplication/platform/zqwebserverdialog.h"
#include "zqapplication/zqdisablewheeloncontrols.h"
#include "zqimage.h"
#include "zqsettings.h"

#include <QClipboard>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QStandardPaths>

DialogSettings* dialogSettings = nullptr;

namespace {
const char* const kCommitString = "000000000000";
}

QString getAppNameVersion()
{
    return QStringLiteral("%1 pro %2").arg(QStringLiteral("Vistrel"), QStringLiteral(VISTREL_APP_VERSION));
}

VistrelApplication::VistrelApplication(int& argc, char** argv) : ZqApplication(argc, argv)
{
    globalApp = this;
    setOrganizationName(QStringLiteral(VISTREL_ORGANIZATION_NAME));
    setOrganizationDomain(QStringLiteral(VISTREL_ORGANIZATION_DOMAIN));
    setApplicationName(QStringLiteral("Vistrel"));
    setApplicationVersion(QStringLiteral(VISTREL_APP_VERSION));
    setProperty("buildRevision", buildRevision());
    if (ZqSettings().value(QStringLiteral("settingsfile/includeversion"), false).toBool())
        setOrganizationDomain(QStringLiteral("v%1.").arg(applicationVersion()) + QStringLiteral(VISTREL_ORGANIZATION_DOMAIN));

    QString language = ZqSettings().value(QStringLiteral("general/language"), QString()).toString();
    if (language.isEmpty())
        language = QLocale::system().name();
    setupLanguage(language);
    setupResources();
    setupShortcuts();
    setupTheme();
    QFontDatabase::addApplicationFont(QStringLiteral(":/resources/Symbola.ttf"));
    installEventFilter(new ZqDisableWheelOnControls(this));
    tempSpace.startupCheck();
    installSkinsTemplates();
    readLocalConfig();
    openFilesTimer.setSingleShot(true);
    openFilesTimer.setInterval(10);
    connect(&openFilesTimer, &QTimer::timeout, this, &VistrelApplication::flushPendingOpenFiles);
    connect(this, &QCoreApplication::aboutToQuit, this,
            [] { qDebug() << QCoreApplication::applicationName() + QStringLiteral(" is about to quit!"); });
}

VistrelApplication::~VistrelApplication()
{
    delete defaultMenu;
}

QWidget* VistrelApplication::mainAppWindow()
{
    return mainWindow.data();
}

QString VistrelApplication::getAppcastUrl()
{
    return AppResources::appcastUrl(checkForBetaVersions(), checkForAlphaVersions());
}

QString VistrelApplication::zqCommitString()
{
    return QString::fromLatin1(kCommitString);
}

QString VistrelApplication::zqBuildRevision()
{
    return buildRevision();
}

QString VistrelApplication::buildRevision()
{
    return QStringLiteral(VISTREL_APP_BUILD_REVISION);
}

void VistrelApplication::setupResources()
{
    AppResources::setupResources();
}

void VistrelApplication::setupShortcuts()
{
    // Stored bindings first: registering an entry takes its stored binding over the default.
    shortcuts.readShortcutsFromRegistry();
    registerShortcuts(&shortcuts);
}

void VistrelApplication::setupLanguage(const QString& lang)
{
    ZqApplication::setupLanguage(lang);
    initVsrConfigMaps();
    i18nInitializeStrings();
}

void VistrelApplication::copySkins(bool updateResources, bool vr)
{
    AppResources::copySkins(updateResources, vr);
}

void VistrelApplication::installSkinsTemplates()
{
    AppResources::installSkinsTemplates();
}

void VistrelApplication::checkTempSpace()
{
    tempSpace.check();
}

DlgPanoMainWindowPtr VistrelApplication::newPanoramaWindow()
{
    return newPanoramaWindow(QString(), true);
}

DlgPanoMainWindowPtr VistrelApplication::newPanoramaWindow(QString filename)
{
    return newPanoramaWindow(filename, true);
}

DlgPanoMainWindowPtr VistrelApplication::newPanoramaWindow(QString filename, bool show)
{
    ++windowCreationDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{windowCreationDepth};

    if (QFileInfo(filename).suffix() == QLatin1String("zqskc")) {
        noWelcome = true;
        for (const DlgPanoMainWindowPtr& window : std::as_const(mainWindows)) {
            if (window && window->isActiveWindow()) {
                window->loadFile(filename, QString());
                return window;
            }
        }
        if (!mainWindows.isEmpty()) {
            const DlgPanoMainWindowPtr first = mainWindows.first();
            if (first)
                first->loadFile(filename, QString());
            return first;
        }
    }
    DlgPanoMainWindowPtr window;
    if (!filename.isEmpty()) {
        for (const DlgPanoMainWindowPtr& listed : std::as_const(mainWindows))
            if (listed && listed->panoProject() && listed->panoProject()->projectFilename() == filename)
                window = listed;
    }
    bool projectRestored = false;
    bool skinRestored = false;
    QString skinBackup, skinFile;
    if (window) {
        window->activateWindow();
    } else {
        window = new DlgPanoMainWindow(windowCount++, nullptr);
        if (!mainWindows.isEmpty() && mainWindows.last())
            window->move(mainWindows.last()->pos() + QPoint(30, 30));
        mainWindows.append(window);
        if (!mainWindow) {
            mainWindow = window;
            connect(window, &QObject::destroyed, this, &VistrelApplication::clearMainWindow);
        }
        connect(window, &DlgPanoMainWindow::windowActivated, this, &VistrelApplication::mainWindowActivated);
        if (tryInstanceLock()) {
            QStringList backups, projects;
            checkRestoreBackupProject(backups, projects, projectRestored);
            if (!backups.isEmpty()) {
                window->loadFile(backups.first(), projects.value(0));
                for (int i = 1; i < backups.size(); ++i) {
                    DlgPanoMainWindowPtr extra = new DlgPanoMainWindow(windowCount++, nullptr);
                    mainWindows.append(extra);
                    connect(extra, &DlgPanoMainWindow::windowActivated, this, &VistrelApplication::mainWindowActivated);
                    extra->loadFile(backups.at(i), projects.value(i));
                }
            }
            checkRestoreBackupSkin(skinBackup, skinFile, skinRestored);
        }
        if (!projectRestored && !filename.isEmpty() && window)
            window->loadFile(filename, QString());
        if (show && window)
            window->show();
    }
    if (!projectRestored && !skinRestored && ZqSettings().value(QStringLiteral("general/welcomescreen"), true).toBool()
        && !noWelcome)
        QTimer::singleShot(500, this, &VistrelApplication::openWelcomeDialog);
    if (skinRestored) {
        const DlgPanoMainWindowPtr target = window;
        QTimer::singleShot(50, this, [target, skinBackup, skinFile] {
            if (target)
                target->openBackupSkinFile(skinBackup, skinFile);
        });
    }
    return window;
}

bool VistrelApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        noWelcome = true;
        const QString file = static_cast<QFileOpenEvent*>(event)->file();
        if (!file.isEmpty()) {
            if (!pendingOpenFiles.contains(file))
                pendingOpenFiles.append(file);
            openFilesTimer.start();
        }
        return true;
    }
    if (event->type() == QEvent::Quit && !mainWindows.isEmpty()) {
        quitPending = true;
        closeAllMainWindows();
        event->ignore();
        return true;
    }
    return ZqApplication::event(event);
}

void VistrelApplication::flushPendingOpenFiles()
{
    if (windowCreationDepth > 0) {
        openFilesTimer.start();
        return;
    }
    if (pendingOpenFiles.isEmpty())
        return;
    const QStringList files = std::exchange(pendingOpenFiles, QStringList());
    DlgPanoMainWindowPtr target = mainWindow;
    for (const DlgPanoMainWindowPtr& window : std::as_const(mainWindows))
        if (window && window->isActiveWindow())
            target = window;

    QStringList mediaExtensions = ZqImage::imageFileExtentions();
    mediaExtensions += ZqPanoInput::modelFileExtensions(true);
    mediaExtensions << QStringLiteral("mp4") << QStringLiteral("m4v") << QStringLiteral("mov") << QStringLiteral("mpg")
                    << QStringLiteral("mpeg") << QStringLiteral("webm") << QStringLiteral("avi");
    QStringList media, documents;
    for (const QString& file : files)
        (mediaExtensions.contains(QFileInfo(file).suffix().toLower()) ? media : documents) << file;

    bool reusable = false;
    if (target) {
        reusable = target->isNew() && media.isEmpty();
        if (!media.isEmpty())
            target->loadDroppedFile(media, false);
    } else if (!media.isEmpty()) {
        target = newPanoramaWindow(QString(), true);
        if (target)
            target->loadDroppedFile(media, false);
    }
    for (int i = 0; i < documents.size(); ++i) {
        if (i == 0 && reusable && target)
            target->loadFile(documents.first(), QString());
        else
            newPanoramaWindow(documents.at(i), true);
    }
}

void VistrelApplication::closeAllMainWindows()
{
    for (const DlgPanoMainWindowPtr& window : std::as_const(mainWindows)) {
        if (!window)
            continue;
        const DlgPanoMainWindowPtr target = window;
        QTimer::singleShot(10, [target] {
            if (target)
                target->close();
        });
    }
}

void VistrelApplication::cancelQuit()
{
    quitPending = false;
}

void VistrelApplication::removeWindow(QObject* obj)
{
    for (qsizetype i = 0; i < mainWindows.size(); ++i) {
        if (mainWindows.at(i) && static_cast<QObject*>(mainWindows.at(i).data()) == obj) {
            mainWindows.removeAt(i);
            qDebug() << "window removed";
            break;
        }
    }
    // A window being destroyed no longer reads as a main window: its entry is dead by now.
    mainWindows.removeIf([obj](const DlgPanoMainWindowPtr& window) {
        return !window || static_cast<QObject*>(window.data()) == obj;
    });
    if (!mainWindows.isEmpty())
        return;
    if (quitOnLastWindowClosed() && dlgWebserver)
        dlgWebserver->close();
    if (quitPending)
        QCoreApplication::quit();
}

void VistrelApplication::clearMainWindow()
{
    mainWindow = nullptr;
    qDebug() << "mainWindow cleared";
}

void VistrelApplication::mainWindowActivated()
{
    auto* active = qobject_cast<DlgPanoMainWindow*>(sender());
    if (!active)
        return;
    for (const DlgPanoMainWindowPtr& window : std::as_const(mainWindows)) {
        if (!window)
            continue;
        if (window == active)
            window->showFloatingWindows();
        else
            window->hideFloatingWindows();
    }
}

void VistrelApplication::openWelcomeDialog()
{
    if (noWelcome)
        return;
    if (mainWindow && mainWindow->isVisible() && mainWindow->hasBeenShown()) {
        noWelcome = true;
        auto* dialog = new DialogPanoWelcome(mainWindow);
        welcomeDialog = dialog;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->exec();
        return;
    }
    QTimer::singleShot(100, this, &VistrelApplication::openWelcomeDialog);
}

void VistrelApplication::openAbout()
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (modifiers & Qt::ShiftModifier) {
        const auto answer = QMessageBox::information(nullptr, QStringLiteral("Copy System Info"),
                                                     QStringLiteral("Copy System Informations to the Clipboard?"),
                                                     QMessageBox::Ok | QMessageBox::Cancel);
        if (answer == QMessageBox::Ok) {
            QStringList lines{QStringLiteral("Environment Variables:")};
            lines += QProcessEnvironment::systemEnvironment().toStringList();
            QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
        }
        return;
    }
    if (modifiers & Qt::AltModifier) {
        openWelcomeDialog();
        return;
    }
    DlgPanoAbout about(mainWindow);
    about.exec();
}

void VistrelApplication::openFile()
{
    QString folder = ZqSettings().value(QStringLiteral("general/lastpath")).toString();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getOpenFileName(nullptr, tr("Open File"), folder,
                                                      tr("Vistrel project file (*.vsrt)"), nullptr,
                                                      getFileDlgOptions());
    if (!file.isEmpty())
        newPanoramaWindow(file, true);
}

void VistrelApplication::openSettings()
{
    if (dialogSettings)
        return;
    dialogSettings = new DialogSettings(nullptr);
    dialogSettings->exec();
    delete dialogSettings;
    dialogSettings = nullptr;
}

void VistrelApplication::createDefaultMenu()
{
    if (defaultMenu)
        return;
    defaultMenu = new QMenuBar(nullptr);
    QMenu* file = defaultMenu->addMenu(tr("File"));
    file->addAction(tr("Settings"), this, &VistrelApplication::openSettings);
    QAction* newAction = file->addAction(QIcon(QStringLiteral(":/images/filenew.png")), tr("&New"));
    newAction->setShortcut(shortcuts.shortcutKeySequence(QStringLiteral("Main_NewProject")));
    newAction->setStatusTip(tr("Create a new project."));
    connect(newAction, &QAction::triggered, this, [this] { newPanoramaWindow(); });
    QAction* open = file->addAction(QIcon(QStringLiteral(":/images/project_open.png")), tr("&Open..."));
    open->setShortcut(shortcuts.shortcutKeySequence(QStringLiteral("Main_OpenProject")));
    open->setStatusTip(tr("Open project."));
    connect(open, &QAction::triggered, this, &VistrelApplication::openFile);
    QAction* about = file->addAction(QIcon(QStringLiteral(":/images/about.png")), tr("About Vistrel"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &VistrelApplication::openAbout);
}
