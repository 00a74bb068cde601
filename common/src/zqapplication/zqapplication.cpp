#include "zqapplication.h"

#include "dlglogmessages.h"
#include "zqapplication/platform/zqkeychaintokenstore.h"
#include "zqapplication/platform/zqwebserverdialog.h"
#include "zqapplication/platform/zqhttpserver.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqapphelpredirect.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QTranslator>
#include <QUrl>

ZqApplication* globalApp = nullptr;
ZqApplication* zqApp = nullptr;
QString currentLanguage = QStringLiteral("en");

QString ZqApplication::websiteScheme = QStringLiteral("https");
QString ZqApplication::websiteHost = QStringLiteral("www.larkwoodsoftware.com");
QString ZqApplication::stagingHost = QStringLiteral("staging.larkwoodsoftware.com");
QString ZqApplication::cloudApiBase = QStringLiteral("https://api.nimbrel.com");

namespace {

QString majorVersion()
{
    return QCoreApplication::applicationVersion().section(QLatin1Char('.'), 0, 0);
}

bool holdsTranslations(const QString& folder)
{
    const QDir dir(folder);
    return dir.exists() && !dir.entryList({QStringLiteral("vistrel*.qm")}, QDir::Files).isEmpty();
}

} // namespace

ZqApplication::ZqApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // The product names itself only later, so this is the executable's name.
    lockPath = QDir::tempPath() + QStringLiteral("/%1.lock").arg(applicationName());
    lockFile = new QLockFile(lockPath);
}

ZqApplication::~ZqApplication()
{
    delete lockFile;
    if (globalApp == this)
        globalApp = nullptr;
    if (zqApp == this)
        zqApp = nullptr;
}

bool ZqApplication::tryInstanceLock()
{
    if (!lockFile || lockFile->isLocked())
        return false;
    // A lock left by a process that no longer runs counts as stale and is taken over.
    return lockFile->tryLock(0);
}

QString ZqApplication::lockFilePath() const
{
    return lockPath;
}

bool ZqApplication::checkForAlphaVersions()
{
    if (applicationVersion().toLower().contains(QLatin1String("alpha")))
        return true;
    return settings.value(QStringLiteral("versioncheck/enabledalpha"), false).toBool();
}

bool ZqApplication::checkForBetaVersions()
{
    const QString version = applicationVersion().toLower();
    if (version.contains(QLatin1String("beta")) || version.contains(QLatin1String("alpha")))
        return true;
    return settings.value(QStringLiteral("versioncheck/enabledbeta"), false).toBool();
}

QString ZqApplication::getAppcastUrl()
{
    return QStringLiteral("/appcast/");
}

QString ZqApplication::zqCommitString()
{
    return QString();
}

QString ZqApplication::zqBuildRevision()
{
    return QString();
}

QString ZqApplication::zqAppVerRev()
{
    return applicationName() + QLatin1Char(' ') + applicationVersion() + QLatin1Char('/') + zqBuildRevision();
}

bool ZqApplication::useSmallIcons()
{
    return settings.value(QStringLiteral("toolbar/smallicons"), false).toBool();
}

int ZqApplication::units()
{
    if (cachedUnits == -1) {
        const int fallback = QLocale::system().measurementSystem() == QLocale::MetricSystem ? 0 : 1;
        cachedUnits = settings.value(QStringLiteral("general/units"), fallback).toInt();
    }
    return cachedUnits;
}

QFileDialog::Options ZqApplication::getFileDlgOptions() const
{
    if (settings.value(QStringLiteral("general/nativedialogs"), true).toBool())
        return QFileDialog::Options();
    return QFileDialog::DontUseNativeDialog;
}

QString ZqApplication::websiteDomain() const
{
    const bool staging = settings.value(QStringLiteral("nimbrel/usestagingserver"), QStringLiteral("false")).toBool();
    return staging ? stagingHost : websiteHost;
}

QString ZqApplication::websiteBase(bool staging)
{
    return websiteScheme + QStringLiteral("://") + (staging ? stagingHost : websiteHost);
}

QNetworkAccessManager* ZqApplication::networkManager()
{
    if (!netManager)
        netManager = new QNetworkAccessManager(this);
    return netManager;
}

QDir ZqApplication::defaultOutputTemplateDirectory() const
{
    const QString stored =
        settings.value(QStringLiteral("general/outputtemplatedir%1").arg(majorVersion()), QString()).toString();
    if (!stored.isEmpty())
        return QDir(stored);
    QDir dir = getAppDataDirectory();
    const QStringList levels = {QStringLiteral("LarkwoodSoftware"), applicationName() + majorVersion(),
                                QStringLiteral("OutputTemplates")};
    for (const QString& level : levels) {
        if (!dir.exists(level))
            dir.mkdir(level);
        if (!dir.cd(level))
            break;
    }
    return dir;
}

void ZqApplication::bringToFront()
{
    QWidget* window = mainAppWindow();
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->activateWindow();
    window->raise();
}

QString ZqApplication::defaultLanguageDirectory() const
{
    const QString own = applicationDirPath() + QStringLiteral("/translations");
    if (holdsTranslations(own))
        return own;
    const QString alternative = getAppDataDirectory().absolutePath() + QStringLiteral("/LarkwoodSoftware/translations");
    qDebug().noquote() << QStringLiteral("Alternative language dir '") + alternative + QLatin1Char('\'');
    if (holdsTranslations(alternative))
        return alternative;
    return QStringLiteral(":/translations");
}

void ZqApplication::setupLanguage(const QString& language)
{
    currentLanguage = QStringLiteral("en");
    const QString folder = settings.value(QStringLiteral("general/languagepath"), defaultLanguageDirectory()).toString();
    qDebug().noquote() << QStringLiteral("Language ") + language;
    qDebug().noquote() << QStringLiteral("Language path '") + folder + QStringLiteral("'.");

    const QString product = QStringLiteral("vistrel");
    auto* translator = new QTranslator(this);
    const bool loaded = translator->load(product + QLatin1Char('_') + language, folder)
        || translator->load(product + QStringLiteral("-app-") + language, folder);
    if (!loaded) {
        delete translator;
        if (language != QLatin1String("en"))
            qDebug().noquote() << QStringLiteral("Language not found in '") + folder + QStringLiteral("'!");
    } else {
        installTranslator(translator);
        currentLanguage = language;
        auto* common = new QTranslator(this);
        if (common->load(QStringLiteral("common_") + language, folder))
            installTranslator(common);
        else
            delete common;
        const QString frameworkFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        for (const QString& base : {QStringLiteral("qt_"), QStringLiteral("qtbase_")}) {
            auto* framework = new QTranslator(this);
            if (framework->load(base + language, folder) || framework->load(base + language, frameworkFolder))
                installTranslator(framework);
            else
                delete framework;
        }
        setLayoutDirection(QLocale(language).textDirection());
    }
    initConfigMaps();
}

void ZqApplication::openWebServer()
{
    if (dlgWebserver)
        return;
    dlgWebserver = new ZqWebServerDialog;
    dlgWebserver->server()->appendHandler(new ZqAppHelpRedirect);
}

void ZqApplication::openHelp(const QString& page, const QString& anchor)
{
    openWebServer();
    if (!dlgWebserver)
        return;
    QString address = QStringLiteral("http://localhost:%1/doc_redir/%2").arg(dlgWebserver->port()).arg(page);
    if (!anchor.isEmpty())
        address += QStringLiteral("/%1").arg(anchor);
    QDesktopServices::openUrl(QUrl(address));
}

void ZqApplication::addLogMessage(const QString& source, const QString& text, ZqLogLevel level)
{
    ZqLogMessage message;
    message.level = level;
    message.time = QDateTime::currentDateTime();
    message.source = source;
    message.text = text;
    logMessages.append(message);
    ZqLogMessage copy = message;
    emit signalNewMessage(&copy);
    qDebug().noquote() << "LOG MESSAGE" << message.time.toString(Qt::TextDate) << source << text;
}

void ZqApplication::addLogMessage(const QString& source, const QString& text)
{
    addLogMessage(source, text, ZqLogLevelInfo);
}

void ZqApplication::showLogMessageWindow()
{
    if (!logWindow) {
        logWindow = new DlgLogMessages;
        connect(this, &ZqApplication::signalNewMessage, logWindow.data(), &DlgLogMessages::updateMessages);
    }
    logWindow->updateMessages();
    logWindow->show();
    logWindow->raise();
}

void ZqApplication::closeLogMessageWindow()
{
    if (!logWindow)
        return;
    logWindow->close();
    logWindow->deleteLater();
    logWindow = nullptr;
}

void ZqApplication::setTokenStore(QSharedPointer<ZqTokenStore> store)
{
    secretStore = store;
}

ZqTokenStore* ZqApplication::tokenStore()
{
    if (!secretStore)
        secretStore = QSharedPointer<ZqTokenStore>(new ZqKeychainTokenStore(applicationName()));
    return secretStore.data();
}
