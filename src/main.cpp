// Program entry: version query, environment sanitising, then the windowed or the
// command-line start-up with their shared argument vocabulary and log handlers.

#include "app/appresources.h"
#include "app/commandlinetools.h"
#include "app/dlgpanomainwindow.h"
#include "app/vistrelapplication.h"
#include "app/vistrelversion.h"
#include "app/zqpanourlschemehandler.h"
#include "app/zqservedfolders.h"
#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/zqpanoinput.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqimage.h"
#include "zqprogressdialog.h"
#include "zqprogresswidget.h"
#include "zqsettings.h"
#include "zqtiledimage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QOpenGLContext>
#include <QPixmapCache>
#include <QPointer>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Variables that could redirect Qt or the dynamic loader to foreign code.
const char* const kSanitizedVariables[] = {
    "QT_PLUGIN_PATH",   "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORM", "QT_OPENGL",
    "QT_QUICK_BACKEND", "QML_IMPORT_PATH",             "QML2_IMPORT_PATH", "QT_DEBUG_PLUGINS",
    "DYLD_LIBRARY_PATH", "DYLD_FRAMEWORK_PATH",
};

void nullMessageOutput(QtMsgType, const QMessageLogContext&, const QString&) {}

void messageOutputFile(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const char* format = nullptr;
    switch (type) {
    case QtDebugMsg: format = "Debug: %1\n"; break;
    case QtInfoMsg: format = "Info: %1\n"; break;
    case QtWarningMsg: format = "Warning: %1\n"; break;
    case QtCriticalMsg: format = "Critical: %1\n"; break;
    case QtFatalMsg: format = "Fatal: %1\n"; break;
    }
    QFile file(QStringLiteral("./vistrel.log"));
    if (!format || !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write(QString::fromLatin1(format).arg(message).toUtf8());
    file.close();
}

// A browser leaving the local web server must not end the process.
void catch_signal(int signal)
{
    std::signal(signal, catch_signal);
}

void setLibraryPath()
{
    QDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    QCoreApplication::setLibraryPaths({dir.absolutePath() + QStringLiteral("/plugins")});
}

// The long option's word: dashes removed, lower-cased.
QString optionWord(const QString& argument)
{
    return argument.mid(2).toLower();
}

bool applyExportOption(const QString& word, int& flags)
{
    static const struct {
        const char* word;
        int bit;
    } options[] = {{"askvp", ExportAskViewingParameters}, {"askud", ExportAskUserdata},
                   {"createprojectfile", ExportCreateProjectFile}, {"nogui", ExportNoGui},
                   {"createtour", ExportCreateTour}, {"autolink", ExportAutoLink}};
    for (const auto& option : options) {
        if (word == QLatin1String(option.word)) {
            flags |= option.bit;
            return true;
        }
    }
    if (word == QLatin1String("debug")) {
        qInstallMessageHandler(messageOutputFile);
        return true;
    }
    return false;
}

void step(const QSharedPointer<ZqProgress>& progress)
{
    if (progress)
        progress->step();
}

int mainCli(int argc, char** argv)
{
    auto* app = new QCoreApplication(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(VISTREL_ORGANIZATION_NAME));
    QCoreApplication::setOrganizationDomain(QStringLiteral(VISTREL_ORGANIZATION_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VISTREL_APP_VERSION));
    app->setProperty("buildRevision", QStringLiteral(VISTREL_APP_BUILD_REVISION));
    ZqImage::setupDefaults();
    ZqTiledImage::cleanTempFiles();
    qInstallMessageHandler(nullMessageOutput);
    globalApp = nullptr;
    std::signal(SIGPIPE, catch_signal);
    initConfigMaps();
    initVsrConfigMaps();
    setLibraryPath();
    // The page templates and skins the outputs read from the user's folders: on a
    // machine that never ran the windowed program they are not there yet.
    AppResources::installSkinsTemplates();

    int flags = 0;
    QString templatePath;
    QStringList files;
    bool outputList = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        qDebug() << "arg " << argument;
        if (argument.startsWith(QLatin1Char('-')) && argument.size() >= 2) {
            if (argument.at(1) == QLatin1Char('-')) {
                const QString word = optionWord(argument);
                if (!applyExportOption(word, flags) && word == QLatin1String("outputlist"))
                    outputList = true;
            } else if (argument.at(1) == QLatin1Char('t')) {
                if (i + 1 < argc)
                    templatePath = QString::fromLocal8Bit(argv[++i]);
            }
            continue;
        }
        files << QFileInfo(argument).absoluteFilePath();
    }

    int result = 0;
    if (flags & ExportCreateTour) {
        if (!templatePath.isEmpty()) {
            qDebug() << "Export Tour: Template " << templatePath;
            result = exportAll(templatePath, nullptr, files, flags, nullptr);
            qDebug() << "Result:" << result;
        }
    } else {
        for (const QString& file : files) {
            if (QFileInfo(file).suffix().toLower() != QLatin1String("vsrt")) {
                if (templatePath.isEmpty())
                    continue;
                qDebug() << "Export All : Template " << templatePath;
                const int r = exportAll(templatePath, nullptr, {file}, flags, nullptr);
                if (r != 0) {
                    result = r;
                    break;
                }
            } else if (outputList) {
                const int r = exportListOutputs(file);
                if (result == 0)
                    result = r;
            } else {
                qDebug() << "Export All: " << file;
                const int r = exportAll(file, nullptr, {},
                                        flags & ~(ExportCreateProjectFile | ExportCreateTour | ExportAutoLink), nullptr);
                if (result == 0)
                    result = r;
            }
        }
    }
    delete app;
    return exportExitCode(result);
}

int mainGui(int argc, char** argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QPixmapCache::setCacheLimit(50000000);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    qInstallMessageHandler(nullMessageOutput);
    ZqPanoUrlSchemeHandler::registerScheme();

    VistrelApplication app(argc, argv);
    zqApp = &app;
    ZqImage::setupDefaults();
    QCoreApplication::setAttribute(Qt::AA_DontShowIconsInMenus);
    std::signal(SIGPIPE, catch_signal);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/icon_flat_1024_mac.png")));
    setLibraryPath();

    QStringList extensions = ZqImage::imageFileExtentions();
    extensions += ZqPanoInput::modelFileExtensions(true);
    auto accepted = [&](const QString& path) { return extensions.contains(QFileInfo(path).suffix().toLower()); };

    int flags = 0;
    QString templatePath;
    QStringList files;
    QStringList images;
    bool exportMode = false;
    bool foreground = false;
    bool serve = false;
    QString servedPath;
    QPointer<DlgPanoMainWindow> lastWindow;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        qDebug() << "arg " << argument;
        if (argument.isEmpty())
            continue;
        if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (argument.at(1) == QLatin1Char('-')) {
                const QString word = optionWord(argument);
                if (applyExportOption(word, flags))
                    continue;
                if (word == QLatin1String("nows"))
                    app.noWelcome = true;
                else if (word == QLatin1String("foreground"))
                    foreground = true;
                else if (word == QLatin1String("swf"))
                    ++i;
                continue;
            }
            const QChar option = argument.at(1);
            if (option == QLatin1Char('x')) {
                exportMode = true;
            } else if (option == QLatin1Char('s')) {
                serve = true;
                if (i + 1 < argc)
                    servedPath = QString::fromLocal8Bit(argv[++i]);
            } else if (option == QLatin1Char('t')) {
                if (i + 1 < argc)
                    templatePath = QString::fromLocal8Bit(argv[++i]);
            }
            continue;
        }
        const QFileInfo info(argument);
        if (info.isDir()) {
            const QFileInfoList entries = QDir(argument).entryInfoList(QDir::Files, QDir::Name);
            for (const QFileInfo& entry : entries) {
                if (accepted(entry.fileName()) && !entry.fileName().contains(QLatin1String(".preview."))) {
                    files << entry.absoluteFilePath();
                    images << entry.absoluteFilePath();
                }
            }
        } else {
            files << info.absoluteFilePath();
            if (accepted(argument))
                images << info.absoluteFilePath();
        }
        if (!exportMode) {
            app.noWelcome = true;
            lastWindow = app.newPanoramaWindow(argument, true);
        }
    }

    if (exportMode) {
        app.noWelcome = true;
        ZqProgressDialog* dialog = nullptr;
        QSharedPointer<ZqProgress> counter, progress, exportProgress;
        if (!(flags & ExportNoGui)) {
            dialog = new ZqProgressDialog(nullptr);
            if (foreground) {
                dialog->setFocus(Qt::OtherFocusReason);
                dialog->raise();
                dialog->activateWindow();
            }
            ZqProgressWidget* rows = dialog->progressWidget();
            counter = dialog->getProgress();
            rows->setCurrentIndex(rows->currentIndex() + 1);
            progress = dialog->getProgress();
            rows->setCurrentIndex(rows->currentIndex() + 1);
            exportProgress = dialog->getProgress();
            if (counter && !files.isEmpty()) {
                counter->start();
                counter->setMaximum(int(files.size()));
            }
        }
        int result = 0;
        bool handled = false;
        if ((flags & ExportCreateTour) && images.size() >= 2) {
            if (!templatePath.isEmpty()) {
                qDebug() << "Export All : Tour Template " << templatePath;
                if (counter)
                    counter->setLabel(QCoreApplication::translate("Main", "Processing Images"));
                result = exportAll(templatePath, progress, images, flags, exportProgress);
                handled = true;
            }
            step(counter);
        } else {
            for (const QString& file : files) {
                const QString label = QCoreApplication::translate("Main", "Processing Input: %1").arg(file);
                if (QFileInfo(file).suffix().toLower() == QLatin1String("vsrt")) {
                    qDebug() << "Export All: " << file;
                    if (counter)
                        counter->setLabel(label);
                    const int r = exportAll(file, progress, {}, flags & ~(ExportCreateProjectFile | ExportAutoLink),
                                            exportProgress);
                    handled = true;
                    if (result == 0)
                        result = r;
                    step(counter);
                } else if (!templatePath.isEmpty()) {
                    qDebug() << "Export All : Temp " << templatePath;
                    if (counter)
                        counter->setLabel(label);
                    const int r = exportAll(templatePath, progress, {file}, flags, exportProgress);
                    handled = true;
                    if (r != 0) {
                        if (result == 0)
                            result = r;
                        break;
                    }
                    step(counter);
                } else {
                    step(counter);
                }
            }
        }
        if (dialog) {
            if (counter)
                counter->stop();
            dialog->deleteLater();
        }
        if (handled)
            return exportExitCode(result);
    } else {
        if (!files.isEmpty())
            app.noWelcome = true;
        if (lastWindow) {
            QPointer<DlgPanoMainWindow> target = lastWindow;
            QTimer::singleShot(100, &app, [target, files, images] {
                if (!target)
                    return;
                if (images.size() >= 2)
                    target->loadDroppedFile(images, false);
                else if (!files.isEmpty())
                    target->loadFile(files.first(), QString());
            });
        }
    }

    QPointer<DlgPanoMainWindow> window = lastWindow;
    if (!window)
        window = qobject_cast<DlgPanoMainWindow*>(app.mainAppWindow());
    if (!window)
        window = app.newPanoramaWindow(QString(), false);
    if (window && !templatePath.isEmpty() && window->isNew())
        window->loadFile(templatePath, QString());
    if (window)
        window->show();
    if (!ZqSettings().value(QStringLiteral("general/quitlastwindow"), true).toBool()) {
        QApplication::setQuitOnLastWindowClosed(false);
        app.createDefaultMenu();
    }
    if (serve && window) {
        window->openWebServer();
        // Made absolute here: a folder typed relative to the working directory is what the user means.
        const QUrl address = serveFolder(servedPath);
        if (address.isEmpty())
            std::fprintf(stderr, "%s\n",
                         qPrintable(QCoreApplication::translate("Main", "Cannot serve '%1': not a folder, or the local web server could not start.")
                                        .arg(servedPath)));
        else
            std::printf("%s\n", qPrintable(QCoreApplication::translate("Main", "Serving %1 at %2")
                                               .arg(QDir::toNativeSeparators(QFileInfo(servedPath).absoluteFilePath()),
                                                    address.toString())));
        std::fflush(stdout);
    }
    const int code = QApplication::exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QImageReader::setAllocationLimit(1500);
    bool cli = false;
    bool sanitize = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cli") == 0)
            cli = true;
        else if (std::strcmp(argv[i], "--nosanitize") == 0)
            sanitize = false;
        else if (std::strcmp(argv[i], "-V") == 0) {
            std::printf("Vistrel %s/%s %s, %s\n", VISTREL_APP_VERSION, VISTREL_APP_BUILD_REVISION, __DATE__, __TIME__);
            return 0;
        }
    }
    if (sanitize) {
        for (const char* name : kSanitizedVariables)
            qputenv(name, QByteArray());
    }
    qSetMessagePattern(QStringLiteral("%{file}(%{line}): %{message}"));
    return cli ? mainCli(argc, argv) : mainGui(argc, argv);
}
