#include "vistreltest.h"

#include "config/keywords/vsrconfigmaps.h"
#include "modaldialogdriver.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"
#include "platform/sparkleupdater.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "zqapplication/dlglogmessages.h"
#include "zqapplication/platform/zqhttpserver.h"
#include "zqapplication/platform/zqwebserverdialog.h"
#include "zqapplication/zqapphelpredirect.h"
#include "zqapplication/zqapplication.h"
#include "zqapplication/zqdisablewheeloncontrols.h"
#include "datamodel/zqprojectsettings.h"
#include "zqsettings.h"
#include "zqsystemtools.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <csignal>

// The product's application object as far as the base needs it: its feeds
// by channel, and opening a main window, which tries the instance lock and
// offers the crash backups when it takes it.
class TestApp : public ZqApplication
{
    Q_OBJECT
public:
    using ZqApplication::ZqApplication;
    QWidget* mainAppWindow() override { return nullptr; }
    QString getAppcastUrl() override
    {
        const QString base = QStringLiteral("/appcast/vistrel%1").arg(applicationVersion().section('.', 0, 0));
        if (checkForAlphaVersions())
            return QStringLiteral("/appcast/vistrel_alpha.xml");
        return base + (checkForBetaVersions() ? QStringLiteral("beta.xml") : QStringLiteral(".xml"));
    }
    void versionCheck(bool automatic) override
    {
        checks << automatic;
        ZqApplication::versionCheck(automatic);
    }
    QString languageDirectory() const { return defaultLanguageDirectory(); }

    struct Restored
    {
        bool offered = false;
        QStringList backups, projects;
        bool projectRestored = false;
        QString skinBackup = "untouched", skin = "untouched";
        bool skinRestored = false;
    };
    Restored openWindow()
    {
        Restored result;
        ++windowCount;
        if (tryInstanceLock()) {
            result.offered = true;
            checkRestoreBackupProject(result.backups, result.projects, result.projectRestored);
            checkRestoreBackupSkin(result.skinBackup, result.skin, result.skinRestored);
        }
        return result;
    }
    QList<bool> checks;
};

namespace {

TestApp* app()
{
    return static_cast<TestApp*>(zqApp);
}

// A loopback server that answers every GET with a fixed body and notes the paths.
class FeedServer : public QTcpServer
{
public:
    FeedServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                paths << QString::fromLatin1(request.split(' ').value(1));
                socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/xml\r\nContent-Length: "
                              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
        });
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }
    QStringList paths;
    QByteArray status = "200 OK";
    QByteArray body = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Vistrel</title></channel></rss>";
};

// Collects the debug lines written while it lives.
struct DebugLines
{
    DebugLines()
    {
        current = this;
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            current->lines << text;
        });
    }
    ~DebugLines() { qInstallMessageHandler(previous); }
    bool contains(const QString& start) const
    {
        for (const QString& line : lines)
            if (line.startsWith(start))
                return true;
        return false;
    }
    QStringList lines;
    QtMessageHandler previous = nullptr;
    static inline DebugLines* current = nullptr;
};

// A translation catalogue with no messages, which the translator accepts.
void writeCatalogue(const QString& path)
{
    static const unsigned char magic[] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                          0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(magic), sizeof magic);
}

QByteArray helpAnswer(const QString& path, bool* handled)
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!server.waitForNewConnection(5000))
        return "<no connection>";
    QTcpSocket* socket = server.nextPendingConnection();
    ZqAppHelpRedirect redirect;
    *handled = redirect.handleGet(socket, path, {});
    socket->disconnectFromHost();
    QByteArray answer;
    while (client.waitForReadyRead(500))
        answer += client.readAll();
    return answer + client.readAll();
}

} // namespace

class TestZqApplication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void instanceLockAndRestoreOffer();
    void restoreQuestions_data();
    void restoreQuestions();
    void restoredBackupIsTheSavedProject();
    void language_data();
    void language();
    void languageFolderNeedsCatalogues();
    void helpRedirect_data();
    void helpRedirect();
    void openHelpGoesThroughTheLocalServer();
    void accessors();
    void logAndItsWindow();
    void configuration_data();
    void configuration();
    void shippedConfiguration();
    void updateCheckChannels_data();
    void updateCheckChannels();
    void manualCheckReadsTheFeed();
    void componentInstallation();
    void themes_data();
    void themes();
    void wheelOnlyChangesFocusedControls();
    void categoryMenuDrawsWithoutIconColumn();
};

void TestZqApplication::initTestCase()
{
    initConfigMaps();
    initVsrConfigMaps();
    QCOMPARE(app()->getJsonConfig("default-maps"), QJsonValue()); // nothing read yet
}

void TestZqApplication::instanceLockAndRestoreOffer()
{
    const auto record = [] {
        settings.setValue("general/autobackupprojects", QVariantMap{{"0", QStringList{"", "/tmp/backup.vsrt"}}});
    };
    const QStringList childArguments = {"--lock-child"};

    // Another instance holds the lock: this one asks nothing and opens its window.
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), childArguments);
    QVERIFY(holder.waitForReadyRead(20000));
    QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked 1"));
    record();
    ModalDialogDriver driver;
    TestApp::Restored second = app()->openWindow();
    QVERIFY(!second.offered);
    QVERIFY(driver.seen.isEmpty());
    QVERIFY(settings.contains("general/autobackupprojects")); // left for the first instance
    // However long the other instance has been running.
    QFile lock(app()->lockFilePath());
    QVERIFY(lock.open(QIODevice::ReadWrite));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    QVERIFY(!app()->openWindow().offered);
    QVERIFY(driver.seen.isEmpty());

    // The holder dies without releasing: its lock file is stale and is taken over.
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QVERIFY(QFile::exists(app()->lockFilePath()));
    driver.press(QMessageBox::No);
    TestApp::Restored first = app()->openWindow();
    QVERIFY(first.offered);
    QCOMPARE(driver.seen.size(), 1);
    QVERIFY(!settings.contains("general/autobackupprojects"));

    // Taken once per process; another process now gets nothing.
    record();
    QVERIFY(!app()->openWindow().offered);
    QCOMPARE(driver.seen.size(), 1);
    QProcess late;
    late.start(QCoreApplication::applicationFilePath(), childArguments + QStringList{"--once"});
    QVERIFY(late.waitForFinished(20000));
    QCOMPARE(late.readAllStandardOutput().trimmed(), QByteArray("locked 0"));
    settings.remove("general/autobackupprojects");
}

void TestZqApplication::restoreQuestions_data()
{
    QTest::addColumn<QVariantMap>("projects");
    QTest::addColumn<QStringList>("skin"); // empty: no record
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QStringList>("projectFiles");
    QTest::addColumn<QString>("skinBackup");
    QTest::addColumn<QString>("skinFile");

    const QString app = QCoreApplication::applicationName();
    const QString named = QStringLiteral("%1 did not close correctly the last time you used it. Do you want to load the "
                                         "last auto-saved project file for project '%2'?");
    const QString unnamed = QStringLiteral("%1 did not close correctly the last time you used it. Do you want to load "
                                           "the last auto-saved project file?")
                                .arg(app);
    const QString skinNamed = "The skin editor did not close correctly the last time you used it. Do you want to load "
                              "the last auto-saved skin file for skin 'my.zqsk'?";
    const QString skinUnnamed = "The skin editor did not close correctly the last time you used it. Do you want to "
                                "load the last auto-saved skin file?";
    const int yes = QMessageBox::Yes, no = QMessageBox::No;

    QTest::newRow("nothing left") << QVariantMap() << QStringList() << QList<int>() << QStringList() << QStringList()
                                  << QStringList() << "untouched" << "untouched";
    QTest::newRow("two projects in key order, second accepted")
        << QVariantMap{{"2", QStringList{"/p/two.vsrt", "/b/two.vsrt"}}, {"10", QStringList{"/p/ten.vsrt", "/b/ten.vsrt"}}}
        << QStringList() << QList<int>{no, yes} << QStringList{named.arg(app, "ten.vsrt"), named.arg(app, "two.vsrt")}
        << QStringList{"/b/two.vsrt"} << QStringList{"/p/two.vsrt"} << "untouched" << "untouched";
    QTest::newRow("never saved project and skin")
        << QVariantMap{{"0", QStringList{"", "/b/new.vsrt"}}} << QStringList{"", "/b/skin.zqsk"}
        << QList<int>{yes, yes} << QStringList{unnamed, skinUnnamed} << QStringList{"/b/new.vsrt"} << QStringList{"*"}
        << "/b/skin.zqsk" << "";
    QTest::newRow("saved skin declined, broken records skipped")
        << QVariantMap{{"0", QStringList{"/p/a.vsrt"}}, {"1", QStringList{"/p/b.vsrt", ""}}}
        << QStringList{"/s/my.zqsk", "/b/my.zqsk"} << QList<int>{no} << QStringList{skinNamed} << QStringList()
        << QStringList() << "untouched" << "untouched";
}

void TestZqApplication::restoreQuestions()
{
    QFETCH(QVariantMap, projects);
    QFETCH(QStringList, skin);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, backups);
    QFETCH(QStringList, projectFiles);
    QFETCH(QString, skinBackup);
    QFETCH(QString, skinFile);
    if (!projects.isEmpty())
        settings.setValue("general/autobackupprojects", projects);
    if (!skin.isEmpty())
        settings.setValue("general/autobackupskin", skin);
    const QStringList keysBefore = settings.allKeys();
    ModalDialogDriver driver;
    for (int answer : answers)
        driver.press(QMessageBox::StandardButton(answer));
    TestApp::Restored result;
    app()->checkRestoreBackupProject(result.backups, result.projects, result.projectRestored);
    app()->checkRestoreBackupSkin(result.skinBackup, result.skin, result.skinRestored);
    QCOMPARE(driver.seen, questions);
    QCOMPARE(driver.unexpected, 0);
    QCOMPARE(result.backups, backups);
    QCOMPARE(result.projects, projectFiles);
    QCOMPARE(result.projectRestored, !backups.isEmpty());
    QCOMPARE(result.skinBackup, skinBackup);
    QCOMPARE(result.skin, skinFile);
    QCOMPARE(result.skinRestored, skinBackup != "untouched");
    // Every record is offered once, whatever the answer.
    QVERIFY(!settings.contains("general/autobackupprojects"));
    QVERIFY(!settings.contains("general/autobackupskin"));
    if (projects.isEmpty() && skin.isEmpty())
        QCOMPARE(settings.allKeys(), keysBefore);
}

void TestZqApplication::restoredBackupIsTheSavedProject()
{
    QTemporaryDir folder;
    settings.setValue("general/autobackupfolder", folder.filePath("backups"));
    QDir().mkpath(folder.filePath("backups"));
    const QString path = folder.filePath("castle.vsrt");
    QJsonObject saved;
    {
        VsrPanoramaProject project;
        project.loader()->cancel();
        auto master = ZqPanoramaNodeSPtr::create(&project);
        master->setId("master");
        project.setMasterNode(master);
        project.projectSettings()->uuid = QUuid::createUuid();
        project.projectSettings()->title = "Castle tour";
        project.addNode("node1");
        project.addNode("node2");
        QVERIFY(project.save(path, ZqProgressPtr::create()));
        project.projectSettings()->author = "Edited after saving";
        project.autobackup(4); // what the run left behind when it ended abnormally
        saved = project.toJson(VsrPanoramaProject::JsonExports(VsrPanoramaProject::allGroups));
    }
    ModalDialogDriver driver;
    driver.press(QMessageBox::Yes);
    TestApp::Restored result;
    app()->checkRestoreBackupProject(result.backups, result.projects, result.projectRestored);
    QVERIFY(result.projectRestored);
    QCOMPARE(result.projects, QStringList{path});
    QCOMPARE(driver.seen.first().contains("'castle.vsrt'"), true);
    VsrPanoramaProject restored;
    restored.loader()->cancel();
    QVERIFY(restored.load(result.backups.first(), ZqProgressPtr::create(), result.projects.first()));
    QJsonObject back = restored.toJson(VsrPanoramaProject::JsonExports(VsrPanoramaProject::allGroups));
    saved.remove("_created");
    back.remove("_created");
    QCOMPARE(back, saved);
    QCOMPARE(restored.projectSettings()->author, QStringLiteral("Edited after saving"));
    settings.remove("general/autobackupfolder");
}

void TestZqApplication::language_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<bool>("notFoundLine");

    QTest::newRow("German") << "de" << "de" << false;
    QTest::newRow("regional code falls back to German") << "de_AT" << "de_AT" << false;
    QTest::newRow("Brazilian Portuguese has its own") << "pt_BR" << "pt_BR" << false;
    QTest::newRow("unknown language") << "xx" << "en" << true;
    QTest::newRow("English without a file is silent") << "en" << "en" << false;
}

void TestZqApplication::language()
{
    QFETCH(QString, language);
    QFETCH(QString, installed);
    QFETCH(bool, notFoundLine);
    QTemporaryDir folder;
    for (const char* code : {"de", "pt_BR", "ar"})
        writeCatalogue(folder.filePath(QStringLiteral("vistrel_%1.qm").arg(QLatin1String(code))));
    settings.setValue("general/languagepath", folder.path());
    DebugLines debug;
    app()->setupLanguage(language);
    QCOMPARE(currentLanguage, installed);
    QCOMPARE(debug.contains("Language not found in '"), notFoundLine);
    QVERIFY(debug.lines.contains("Language " + language));
    QVERIFY(debug.lines.contains("Language path '" + folder.path() + "'."));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    settings.remove("general/languagepath");
}

void TestZqApplication::languageFolderNeedsCatalogues()
{
    const QString alternative = getAppDataDirectory().absolutePath() + "/LarkwoodSoftware/translations";
    QDir().mkpath(alternative);
    DebugLines debug;
    QCOMPARE(app()->languageDirectory(), QStringLiteral(":/translations"));
    QVERIFY(debug.lines.contains("Alternative language dir '" + alternative + "'"));
    writeCatalogue(alternative + "/vistrel_ar.qm");
    QCOMPARE(app()->languageDirectory(), alternative);
    // A language written right to left turns the layout around.
    app()->setupLanguage("ar");
    QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QFile::remove(alternative + "/vistrel_ar.qm");
}

void TestZqApplication::helpRedirect_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("location"); // empty: not handled

    const QString root = "http://" + ZqApplication::websiteHost + "/doc/vistrel/8/";
    QTest::newRow("bare prefix") << "/doc_redir/" << root;
    QTest::newRow("page and anchor") << "/doc_redir/a/b" << root + "a/b/";
    QTest::newRow("empty parts dropped") << "/doc_redir//a//b/" << root + "a/b/";
    QTest::newRow("line break stays inert") << "/doc_redir/a\r\nSet-Cookie: x=1" << root + "a%0D%0ASet-Cookie%3A%20x%3D1/";
    QTest::newRow("markup stays inert") << "/doc_redir/<script>" << root + "%3Cscript%3E/";
    QTest::newRow("longer prefix") << "/doc_redirect/a" << "";
    QTest::newRow("other case") << "/DOC_REDIR/a" << "";
}

void TestZqApplication::helpRedirect()
{
    QFETCH(QString, path);
    QFETCH(QString, location);
    bool handled = false;
    const QByteArray answer = helpAnswer(path, &handled);
    QCOMPARE(handled, !location.isEmpty());
    if (location.isEmpty()) {
        QVERIFY(answer.isEmpty());
        return;
    }
    const QByteArray address = location.toUtf8();
    QCOMPARE(answer, "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + address
                         + "\r\nConnection: close\r\nContent-Type: text/html; charset=\"utf-8\"\r\n\r\n"
                           "<html><body><pre>\n307 Temporary Redirect\n<a href='"
                         + address + "'>" + address + "</a>\n</pre></body></html>\n");
}

class UrlCatcher : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

void TestZqApplication::openHelpGoesThroughTheLocalServer()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    app()->openHelp("index", QString());
    app()->openHelp("index", "top");
    QDesktopServices::unsetUrlHandler("http");
    QVERIFY(dlgWebserver);
    const int port = dlgWebserver->port();
    QCOMPARE(catcher.urls, QList<QUrl>({QUrl(QStringLiteral("http://localhost:%1/doc_redir/index").arg(port)),
                                        QUrl(QStringLiteral("http://localhost:%1/doc_redir/index/top").arg(port))}));
    // The local server answers the address with the redirect.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/doc_redir/index/top").arg(port)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 307);
    QCOMPARE(reply->rawHeader("Location"), "http://" + ZqApplication::websiteHost.toUtf8() + "/doc/vistrel/8/index/top/");
    delete reply;
}

void TestZqApplication::accessors()
{
    // The output template folder is made level by level under the application data.
    const QDir templates = app()->defaultOutputTemplateDirectory();
    QCOMPARE(templates.absolutePath(), getAppDataDirectory().absolutePath() + "/LarkwoodSoftware/"
                                           + QCoreApplication::applicationName() + "8/OutputTemplates");
    QVERIFY(templates.exists());
    settings.setValue("general/outputtemplatedir8", "/somewhere/else");
    QCOMPARE(app()->defaultOutputTemplateDirectory().absolutePath(), QStringLiteral("/somewhere/else"));
    settings.remove("general/outputtemplatedir8");

    settings.setValue("general/units", 1);
    const int units = app()->units();
    settings.setValue("general/units", 0);
    QCOMPARE(app()->units(), units);

    QCOMPARE(app()->getFileDlgOptions(), QFileDialog::Options());
    settings.setValue("general/nativedialogs", false);
    QCOMPARE(app()->getFileDlgOptions(), QFileDialog::Options(QFileDialog::DontUseNativeDialog));
    settings.remove("general/nativedialogs");

    QCOMPARE(app()->websiteDomain(), ZqApplication::websiteHost);
    settings.setValue("nimbrel/usestagingserver", "true");
    QCOMPARE(app()->websiteDomain(), ZqApplication::stagingHost);
    settings.remove("nimbrel/usestagingserver");
    QCOMPARE(app()->zqAppVerRev(), QCoreApplication::applicationName() + " 8.0.11/");
}

void TestZqApplication::logAndItsWindow()
{
    app()->logMessages.clear();
    QSignalSpy added(app(), &ZqApplication::signalNewMessage);
    app()->showLogMessageWindow();
    DlgLogMessages* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* log = qobject_cast<DlgLogMessages*>(widget); log && log->isVisible())
            shown = log;
    QVERIFY(shown);
    QCOMPARE(shown->label->text(), QStringLiteral("Log Messages\n"));

    app()->addLogMessage("help", "Opened help <index>");
    app()->addLogMessage("zqapi", "Nimbrel connected");
    QCOMPARE(added.count(), 2);
    const QStringList lines = shown->label->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(1).endsWith(" - help - Opened help <index>"));
    QVERIFY(lines.at(2).endsWith(" - zqapi - Nimbrel connected"));
    QCOMPARE(QDateTime::fromString(lines.at(1).section(" - ", 0, 0), Qt::TextDate).isValid(), true);

    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (!folder.isEmpty())
        QVERIFY(shown->grab().save(folder + "/log-window.png"));

    app()->closeLogMessageWindow();
    app()->addLogMessage("zqapi", "Revoke Nimbrel token");
    app()->showLogMessageWindow();
    DlgLogMessages* fresh = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* log = qobject_cast<DlgLogMessages*>(widget); log && log->isVisible())
            fresh = log;
    QVERIFY(fresh);
    QCOMPARE(fresh->label->text().count('\n'), 4);
    QVERIFY(fresh->label->text().endsWith(" - zqapi - Revoke Nimbrel token\n"));
    app()->closeLogMessageWindow();
}

void TestZqApplication::configuration_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");

    QTest::newRow("plain") << QByteArray(R"({"settings": {"k": 1}})") << true;
    QTest::newRow("byte-order mark and comment")
        << QByteArray("\xEF\xBB\xBF// shipped\n{\"settings\": {\"k\": 1}}\n\n") << true;
    QTest::newRow("no settings") << QByteArray(R"({"other": {"k": 1}})") << false;
    QTest::newRow("array") << QByteArray("[1, 2]") << false;
    QTest::newRow("not JSON") << QByteArray("settings") << false;
}

void TestZqApplication::configuration()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    app()->readConfigText(R"({"settings": {"k": 0}})");
    QCOMPARE(app()->readConfigText(text), read);
    QCOMPARE(app()->getJsonConfig("k").toInt(), read ? 1 : 0);
    QVERIFY(app()->getJsonConfig("missing").isUndefined());
}

void TestZqApplication::shippedConfiguration()
{
    app()->readLocalConfig();
    const QJsonArray maps = app()->getJsonConfig("default-maps").toArray();
    QCOMPARE(maps.size(), 2);
    QCOMPARE(maps.at(0)["title"].toString(), QStringLiteral("World Map"));
    QCOMPARE(maps.at(1)["id"].toString(), QStringLiteral("default/topo"));
    QVERIFY(maps.at(0)["url"].toString().contains("{z}"));

    // A failed or unusable download falls back to the shipped copy.
    FeedServer server;
    QNetworkAccessManager network;
    for (const QByteArray& body : {QByteArray(R"({"settings": {"default-maps": []}})"), QByteArray("[1]")}) {
        server.body = body;
        QNetworkReply* reply = network.get(QNetworkRequest(QUrl(server.url("/config.json"))));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        app()->readOnlineConfig(reply);
        delete reply;
        QCOMPARE(app()->getJsonConfig("default-maps").toArray().size(), body.startsWith('[') ? 2 : 0);
    }
}

void TestZqApplication::updateCheckChannels_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("beta");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<bool>("feedSetting");
    QTest::addColumn<int>("ageSeconds"); // of the last check
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("feed"); // empty: no check runs

    const int day = 86400;
    QTest::newRow("stable, a week ago") << "8.0.11" << false << false << false << 8 * day << true << "/appcast/vistrel8.xml";
    QTest::newRow("stable, a day ago") << "8.0.11" << false << false << false << day << true << "";
    QTest::newRow("stable, 1000 s ago") << "8.0.11" << false << false << false << 1000 << true << "";
    QTest::newRow("beta wanted, 4 hours ago") << "8.0.11" << true << false << false << 4 * 3600 << true
                                              << "/appcast/vistrel8beta.xml";
    QTest::newRow("beta wanted, 2 hours ago") << "8.0.11" << true << false << false << 2 * 3600 << true << "";
    QTest::newRow("beta build") << "8.1beta2" << false << false << false << 4 * 3600 << true
                                << "/appcast/vistrel8beta.xml";
    QTest::newRow("alpha wanted, 1000 s ago") << "8.0.11" << false << true << false << 1000 << true
                                              << "/appcast/vistrel_alpha.xml";
    QTest::newRow("alpha build") << "8.2alpha1" << false << false << false << 1000 << true
                                 << "/appcast/vistrel_alpha.xml";
    QTest::newRow("own feed, 1000 s ago") << "8.0.11" << false << false << true << 1000 << true << "/myfeed.xml";
    QTest::newRow("switched off") << "8.0.11" << false << true << false << 8 * day << false << "";
}

void TestZqApplication::updateCheckChannels()
{
    QFETCH(QString, version);
    QFETCH(bool, beta);
    QFETCH(bool, alpha);
    QFETCH(bool, feedSetting);
    QFETCH(int, ageSeconds);
    QFETCH(bool, enabled);
    QFETCH(QString, feed);
    FeedServer server;
    const QString host = ZqApplication::websiteHost;
    // The maker's host is the loopback server here, so nothing leaves the machine.
    ZqApplication::websiteHost = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    QCoreApplication::setApplicationVersion(version);
    settings.setValue("versioncheck/enabledbeta", beta);
    settings.setValue("versioncheck/enabledalpha", alpha);
    settings.setValue("versioncheck/enabled", enabled);
    if (feedSetting)
        settings.setValue("versioncheck/url_v8", server.url("/myfeed.xml"));
    const quint64 last = quint64(QDateTime::currentSecsSinceEpoch() - ageSeconds);
    settings.setValue("versioncheck/lastcheck", last);
    app()->checks.clear();

    app()->automaticUpdateCheck();

    const quint64 stored = settings.value("versioncheck/lastcheck").toULongLong();
    if (feed.isEmpty()) {
        QVERIFY(app()->checks.isEmpty());
        QCOMPARE(stored, last);
    } else {
        QCOMPARE(app()->checks, QList<bool>{true});
        QVERIFY(stored > last);
        const QUrl used = SparkleUpdater::sharedUpdater()->feedURL();
        QCOMPARE(used.path(), feed);
        QCOMPARE(used.scheme(), feedSetting ? QStringLiteral("http") : QStringLiteral("https"));
        if (feedSetting)
            QTRY_COMPARE(server.paths, QStringList{"/myfeed.xml"});
    }
    ZqApplication::websiteHost = host;
    QCoreApplication::setApplicationVersion("8.0.11");
    for (const char* key : {"versioncheck/enabledbeta", "versioncheck/enabledalpha", "versioncheck/enabled",
                            "versioncheck/url_v8", "versioncheck/lastcheck"})
        settings.remove(key);
}

void TestZqApplication::manualCheckReadsTheFeed()
{
    FeedServer server;
    settings.setValue("versioncheck/url_v8", server.url("/feed.xml"));
    settings.setValue("versioncheck/enabled", false);
    ModalDialogDriver driver;
    driver.press(QMessageBox::Ok);
    app()->versionCheckManual();
    QTRY_COMPARE(server.paths, QStringList{"/feed.xml"});
    QTRY_COMPARE(driver.seen, QStringList{"No updates available."});
    QVERIFY(!settings.contains("versioncheck/lastcheck"));
    settings.remove("versioncheck/url_v8");
    settings.remove("versioncheck/enabled");
}

void TestZqApplication::componentInstallation()
{
    QTemporaryDir folder;
    const QString library = folder.filePath("components");
    settings.setValue("general/skin/componentsdir", library);
    QDir().mkpath(library + "/Built-In Buttons");
    QDir().mkpath(library + "/Built-in Maps");
    QDir().mkpath(library + "/.hidden");
    QDir().mkpath(library + "/arrows");
    const QString component = folder.filePath("round button.zqskc");
    QFile file(component);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("component");
    file.close();

    ModalDialogDriver driver;
    QStringList offered;
    driver.custom([&offered](QWidget* widget) {
        auto* input = qobject_cast<QInputDialog*>(widget);
        offered = input->comboBoxItems();
        input->setTextValue("User Defined");
        input->accept();
    });
    driver.press(QMessageBox::Ok);
    app()->openComponentFile(component);
    QCOMPARE(offered, QStringList({"arrows", "User Defined", "New..."}));
    QCOMPARE(driver.seen.last(), QStringLiteral("Component successfully copied!"));
    QVERIFY(QFile::exists(library + "/User Defined/round button.zqskc"));

    // A new category: punctuation only, then a name in use, then a good one.
    driver.enter("New...");
    driver.enter("&&-_!");
    driver.press(QMessageBox::Ok);
    driver.enter("User Defined");
    driver.press(QMessageBox::Ok);
    driver.enter("Big & Round");
    driver.press(QMessageBox::Ok);
    app()->openComponentFile(component);
    QCOMPARE(driver.seen.mid(2), QStringList({"Choose a category:", "Category Title:", "This is not a valid category title.",
                                              "Category Title:", "This category title is already used!",
                                              "Category Title:", "Component successfully copied!"}));
    QVERIFY(QFile::exists(library + "/Big  Round/round button.zqskc"));

    // The same file again: refused, the copy there stays.
    QFile::remove(library + "/arrows/round button.zqskc");
    QFile existing(library + "/arrows/round button.zqskc");
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("mine");
    existing.close();
    driver.enter("arrows");
    driver.press(QMessageBox::Ok);
    app()->openComponentFile(component);
    QVERIFY(driver.seen.last().startsWith("Error copying the component to the desired category!"));
    QFile kept(library + "/arrows/round button.zqskc");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("mine"));

    // Cancelling copies and says nothing.
    const int seen = int(driver.seen.size());
    driver.cancel();
    app()->openComponentFile(component);
    QCOMPARE(driver.seen.size(), seen + 1);
    QCOMPARE(driver.unexpected, 0);
    settings.remove("general/skin/componentsdir");
}

void TestZqApplication::themes_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("system");
    QTest::addColumn<QColor>("disabledText");
    QTest::addColumn<QColor>("window");

    QTest::newRow("dark") << true << false << QColor(0x5a5a5a) << QColor(0x353535);
    QTest::newRow("dark wins over system") << true << true << QColor(0x5a5a5a) << QColor(0x353535);
    QTest::newRow("light") << false << false << QColor(0x787878) << QColor(0xf0f0f0);
}

void TestZqApplication::themes()
{
    QFETCH(bool, dark);
    QFETCH(bool, system);
    QFETCH(QColor, disabledText);
    QFETCH(QColor, window);
    settings.setValue("general/darktheme", dark);
    settings.setValue("general/systemtheme", system);
    app()->setupTheme();
    QVERIFY(qobject_cast<QProxyStyle*>(QApplication::style()));
    QLabel label("disabled");
    label.setEnabled(false);
    QCOMPARE(label.palette().color(QPalette::Disabled, QPalette::WindowText), disabledText);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), window);
    QCOMPARE(QApplication::palette().color(QPalette::Link), QColor(0x548cd9));

    // The platform palette keeps its colours; only the link colour changes.
    settings.setValue("general/darktheme", false);
    settings.setValue("general/systemtheme", true);
    QApplication::setPalette(QApplication::style()->standardPalette());
    const QPalette before = QApplication::palette();
    app()->setupTheme();
    QCOMPARE(QApplication::palette().color(QPalette::Window), before.color(QPalette::Window));
    QCOMPARE(QApplication::palette().color(QPalette::Link), QColor(0x548cd9));
    settings.remove("general/darktheme");
    settings.remove("general/systemtheme");
}

void TestZqApplication::wheelOnlyChangesFocusedControls()
{
    auto* filter = new ZqDisableWheelOnControls(app());
    app()->installEventFilter(filter);
    QScrollArea area;
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    auto* combo = new QComboBox;
    combo->addItems({"one", "two", "three"});
    auto* other = new QLineEdit;
    layout->addSpacing(200);
    layout->addWidget(combo);
    layout->addWidget(other);
    layout->addSpacing(600);
    area.setWidget(panel);
    area.setWidgetResizable(true);
    area.resize(300, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.activateWindow();
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // Sent as the window system does, so that an ignored wheel goes on to the parents.
    const auto roll = [combo] {
        const QPointF at = QPointF(combo->rect().center());
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(combo, &wheel);
    };
    // Not focused: the box keeps its value, the wheel is left to the panel.
    roll();
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    roll();
    QCOMPARE(combo->currentIndex(), 1);
    app()->removeEventFilter(filter);
    delete filter;
}

void TestZqApplication::categoryMenuDrawsWithoutIconColumn()
{
    app()->setupTheme();
    const auto drawn = [](const QString& name) {
        QMenu menu;
        menu.setAccessibleName(name);
        menu.addAction("Landscapes");
        menu.addAction("Interiors");
        menu.adjustSize();
        return menu.grab().toImage();
    };
    const QImage plain = drawn("otherMenu");
    QVERIFY(drawn("categoriesMenu") != plain);
    QCOMPARE(drawn("CategoriesMenu"), plain);
    settings.remove("general/darktheme");
}

int main(int argc, char** argv)
{
    // A second instance started by the lock test: it shares the parent's folders.
    if (argc > 1 && qstrcmp(argv[1], "--lock-child") == 0) {
        TestApp child(argc, argv);
        std::printf("locked %d\n", child.tryInstanceLock() ? 1 : 0);
        std::fflush(stdout);
        if (argc > 2)
            return 0;
        return child.exec(); // held until killed
    }
    VistrelTest::isolateEnvironment();
    TestApp application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    // Named after construction, as the product does: the lock file keeps the executable's name.
    QCoreApplication::setApplicationName("Vistrel");
    QCoreApplication::setApplicationVersion("8.0.11");
    globalApp = zqApp = &application;
    ZqApplication::websiteHost = "docs.example.invalid";
    TestZqApplication tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_zqapplication.moc"
