#include "vistreltest.h"

#include "zqapplication/platform/nimbrelapi.h"
#include "zqapplication/platform/nimbrelauth.h"
#include "zqapplication/platform/zqkeychaintokenstore.h"
#include "zqapplication/platform/zqwebserverdialog.h"
#include "zqapplication/zqapplication.h"
#include "zqapplication/zqtokenstore.h"
#include "zqsettings.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

class CloudTestApp : public ZqApplication
{
    Q_OBJECT
public:
    using ZqApplication::ZqApplication;
    QWidget* mainAppWindow() override { return nullptr; }
};

namespace {

CloudTestApp* app()
{
    return static_cast<CloudTestApp*>(zqApp);
}

// Stands in for the maker's website and the cloud API on the loopback address:
// the OAuth endpoints with PKCE, the API token exchange and two API reads.
class ServiceStandIn : public QTcpServer
{
public:
    ServiceStandIn()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

    // What the service holds and how it answers.
    QString siteRefresh = "site-refresh-1";
    QString apiRefresh = "api-refresh-1";
    bool apiSendsToken = true;
    bool apiSendsRefresh = true;
    QStringList requests;
    QStringList revokedTokens;
    QByteArrayList authorizations; // Authorization headers of the API reads

private:
    void read(QTcpSocket* socket)
    {
        QByteArray data = socket->property("data").toByteArray() + socket->readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0) {
            socket->setProperty("data", data);
            return;
        }
        const QByteArray head = data.left(end);
        qsizetype length = 0;
        QByteArray authorization;
        for (const QByteArray& line : head.split('\n')) {
            const QByteArray lower = line.trimmed().toLower();
            if (lower.startsWith("content-length:"))
                length = lower.mid(15).trimmed().toLongLong();
            if (lower.startsWith("authorization:"))
                authorization = line.trimmed().mid(14).trimmed();
        }
        if (data.size() < end + 4 + length) {
            socket->setProperty("data", data);
            return;
        }
        const QByteArray body = data.mid(end + 4, length);
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const QUrl url = QUrl::fromEncoded(requestLine.value(1));
        requests << QString::fromLatin1(requestLine.value(0) + ' ') + url.path();
        answer(socket, url, body, authorization);
    }

    void reply(QTcpSocket* socket, int status, const QByteArray& body, const QByteArray& extra = {})
    {
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\n" + extra
                      + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    void replyJson(QTcpSocket* socket, const QJsonObject& object)
    {
        reply(socket, 200, QJsonDocument(object).toJson(QJsonDocument::Compact));
    }

    void answer(QTcpSocket* socket, const QUrl& url, const QByteArray& body, const QByteArray& authorization)
    {
        const QString path = url.path();
        const QUrlQuery form(QString::fromUtf8(body));
        const auto field = [&form](const char* name) {
            return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
        };
        if (path == "/oauth/authorize") {
            const QUrlQuery query(url);
            challenge = query.queryItemValue("code_challenge").toLatin1();
            QUrl back(query.queryItemValue("redirect_uri", QUrl::FullyDecoded));
            back.setQuery("code=good-code&state=" + query.queryItemValue("state"));
            reply(socket, 302, {}, "Location: " + back.toEncoded() + "\r\n");
        } else if (path == "/oauth/token" && field("grant_type") == "authorization_code") {
            const QByteArray verifierHash =
                QCryptographicHash::hash(field("code_verifier").toLatin1(), QCryptographicHash::Sha256)
                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
            if (field("code") != "good-code" || verifierHash != challenge)
                return reply(socket, 400, "{}");
            replyJson(socket, {{"access_token", "site-access"}, {"refresh_token", siteRefresh}});
        } else if (path == "/oauth/token" && field("grant_type") == "refresh_token") {
            if (field("refresh_token") != siteRefresh)
                return reply(socket, 400, "{}");
            replyJson(socket, {{"access_token", "site-access"}});
        } else if (path == "/oauth/revoke") {
            revokedTokens << field("token");
            reply(socket, 200, "{}");
        } else if (path == "/v1/auth/token") {
            if (authorization != "Bearer site-access")
                return reply(socket, 401, "{}");
            QJsonObject object;
            if (apiSendsToken)
                object["token"] = "api-access";
            if (apiSendsRefresh)
                object["refreshToken"] = apiRefresh;
            replyJson(socket, object);
        } else if (path == "/v1/auth/refresh") {
            if (QJsonDocument::fromJson(body).object().value("refreshToken").toString() != apiRefresh)
                return reply(socket, 401, "{}");
            replyJson(socket, {{"token", "api-access-2"}});
        } else if (path == "/v1/profile" || path == "/v1/accounts") {
            authorizations << authorization;
            reply(socket, 200, path == "/v1/profile" ? R"({"name":"Ann"})" : R"([{"id":1}])");
        } else {
            reply(socket, 404, "{}");
        }
    }

    QByteArray challenge;
};

// The secret store of the tests: a map, or a store that never answers.
class MemoryTokenStore : public ZqTokenStore
{
public:
    void writeToken(const QString& key, const QString& token, std::function<void(bool)> done) override
    {
        if (answers)
            tokens.insert(key, token);
        ++writes;
        done(answers);
    }
    void readToken(const QString& key, std::function<void(bool, const QString&)> done) override
    {
        done(answers && tokens.contains(key), tokens.value(key));
    }
    void removeToken(const QString& key) override { tokens.remove(key); }

    QMap<QString, QString> tokens;
    bool answers = true;
    int writes = 0;
};

// Follows the login address as a browser would: the site redirects to the local server.
struct Browser
{
    Browser()
    {
        NimbrelAuth::openBrowser = [this](const QUrl& url) {
            opened << url;
            QNetworkReply* reply = network.get(QNetworkRequest(url));
            QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
            return true;
        };
    }
    ~Browser() { NimbrelAuth::openBrowser = nullptr; }
    QList<QUrl> opened;
    QNetworkAccessManager network;
};

bool waitFor(const ZqAsyncProgressPtr& progress)
{
    if (!progress->isFinished()) {
        QSignalSpy finished(progress.data(), &ZqAsyncProgress::finished);
        if (!finished.wait(10000))
            return false;
    }
    return true;
}

QStringList logTexts()
{
    QStringList texts;
    for (const ZqLogMessage& message : std::as_const(app()->logMessages)) {
        if (message.source == "zqapi")
            texts << message.text;
    }
    return texts;
}

} // namespace

class TestZqApplicationCloud : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstLoginThroughTheBrowser();
    void storedTokensConnectSilently_data();
    void storedTokensConnectSilently();
    void apiTokenReplies_data();
    void apiTokenReplies();
    void revokeForgetsBothTokens();
    void forgedRedirectIsRefused();
    void withoutSecretStoreNothingIsKept();
    void desktopSecretStore();

private:
    std::unique_ptr<ServiceStandIn> service;
    QSharedPointer<MemoryTokenStore> store;
};

void TestZqApplicationCloud::init()
{
    service = std::make_unique<ServiceStandIn>();
    ZqApplication::websiteScheme = "http";
    ZqApplication::websiteHost = QStringLiteral("127.0.0.1:%1").arg(service->serverPort());
    ZqApplication::cloudApiBase = service->base();
    store = QSharedPointer<MemoryTokenStore>::create();
    app()->setTokenStore(store);
    app()->nimbrelAuth.reset();
    app()->zqapi.reset();
    app()->logMessages.clear();
}

void TestZqApplicationCloud::cleanup()
{
    // Whatever happened, no token may reach the settings or the log.
    for (const QString& key : settings.allKeys())
        QVERIFY2(!settings.value(key).toString().contains("refresh-"), qPrintable(key));
    for (const ZqLogMessage& message : std::as_const(app()->logMessages))
        QVERIFY2(!message.text.contains("refresh-") && !message.text.contains("access"), qPrintable(message.text));
}

void TestZqApplicationCloud::firstLoginThroughTheBrowser()
{
    Browser browser;
    ZqAsyncProgressPtr progress = app()->connectNimbrelAccount(true);
    QVERIFY(waitFor(progress));
    QVERIFY(progress->isSuccess());
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(browser.opened.first().path(), QStringLiteral("/oauth/authorize"));
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue("code_challenge_method"), QStringLiteral("S256"));
    QVERIFY(app()->nimbrelAuth->isConnected(false));
    QVERIFY(app()->nimbrelAuth->isConnected(true));
    QCOMPARE(store->tokens.value("nimbrel/refresh_token"), QStringLiteral("site-refresh-1"));
    QCOMPARE(store->tokens.value("nimbrel/refresh_token_nimbrel"), QStringLiteral("api-refresh-1"));
    QVERIFY(!settings.contains("nimbrel/refresh_token"));
    QVERIFY(!settings.contains("nimbrel/refresh_token_nimbrel"));
    QCOMPARE(logTexts(), QStringList({"Larkwood connected", "New Refresh Token", "Nimbrel connected"}));
    // The profile and the accounts are read with the new API token.
    QTRY_COMPARE(app()->zqapi->profile.value("name").toString(), QStringLiteral("Ann"));
    QTRY_COMPARE(app()->zqapi->accounts.size(), 1);
    QCOMPARE(service->authorizations, QByteArrayList({"Bearer api-access", "Bearer api-access"}));
}

void TestZqApplicationCloud::storedTokensConnectSilently_data()
{
    QTest::addColumn<QString>("apiRefresh");
    QTest::addColumn<bool>("browserLogin");

    QTest::newRow("valid tokens") << "api-refresh-1" << false;
    QTest::newRow("revoked API token") << "api-refresh-old" << true;
}

void TestZqApplicationCloud::storedTokensConnectSilently()
{
    QFETCH(QString, apiRefresh);
    QFETCH(bool, browserLogin);
    store->tokens = {{"nimbrel/refresh_token", "site-refresh-1"}, {"nimbrel/refresh_token_nimbrel", apiRefresh}};
    Browser browser;
    ZqAsyncProgressPtr progress = app()->connectNimbrelAccount(true);
    QVERIFY(waitFor(progress));
    QVERIFY(progress->isSuccess());
    QCOMPARE(browser.opened.isEmpty(), !browserLogin);
    QVERIFY(app()->nimbrelAuth->isConnected(true));
    QCOMPARE(store->tokens.value("nimbrel/refresh_token_nimbrel"), QStringLiteral("api-refresh-1"));
    QVERIFY(logTexts().contains("Nimbrel connected"));
}

void TestZqApplicationCloud::apiTokenReplies_data()
{
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("storedRefresh");

    QTest::newRow("both") << true << true << true << "api-refresh-1";
    QTest::newRow("token only keeps the old refresh token") << true << false << true << "earlier";
    QTest::newRow("refresh token only fails") << false << true << false << "earlier";
}

void TestZqApplicationCloud::apiTokenReplies()
{
    QFETCH(bool, token);
    QFETCH(bool, refresh);
    QFETCH(bool, success);
    QFETCH(QString, storedRefresh);
    service->apiSendsToken = token;
    service->apiSendsRefresh = refresh;
    store->tokens.insert("nimbrel/refresh_token_nimbrel", "earlier");
    app()->createNimbrelConnection();
    QVERIFY(app()->nimbrelAuth);
    app()->nimbrelAuth->setAccessToken("site-access", false);
    ZqAsyncProgressPtr progress = app()->nimbrelRequestApiToken();
    QVERIFY(waitFor(progress));
    QCOMPARE(progress->isSuccess(), success);
    QCOMPARE(app()->nimbrelAuth->isConnected(true), success);
    // A refresh token in a reply without a token is still taken.
    QCOMPARE(app()->nimbrelAuth->refreshToken(true), refresh ? QStringLiteral("api-refresh-1") : QStringLiteral("earlier"));
    QCOMPARE(store->tokens.value("nimbrel/refresh_token_nimbrel"), storedRefresh);
}

void TestZqApplicationCloud::revokeForgetsBothTokens()
{
    store->tokens = {{"nimbrel/refresh_token", "site-refresh-1"}, {"nimbrel/refresh_token_nimbrel", "api-refresh-1"}};
    settings.setValue("nimbrel/refresh_token", "scrambled by an earlier version");
    app()->revokeNimbrelAccess(); // never connected
    QVERIFY(store->tokens.isEmpty());
    QVERIFY(!settings.contains("nimbrel/refresh_token"));

    Browser browser;
    QVERIFY(waitFor(app()->connectNimbrelAccount(true)));
    app()->revokeNimbrelAccess();
    QTRY_COMPARE(service->revokedTokens, QStringList{"site-refresh-1"});
    QTRY_VERIFY(logTexts().contains("Revoke Larkwood token"));
    QVERIFY(store->tokens.isEmpty());
    QVERIFY(app()->nimbrelAuth->refreshToken(false).isEmpty());
    QVERIFY(!app()->nimbrelAuth->isConnected(false));
}

void TestZqApplicationCloud::forgedRedirectIsRefused()
{
    app()->createNimbrelConnection();
    QVERIFY(app()->nimbrelAuth);
    NimbrelAuth::openBrowser = [](const QUrl&) { return true; }; // the user never logs in
    ZqAsyncProgressPtr login(new ZqAsyncProgress);
    app()->nimbrelAuth->pendingLogin = login;
    app()->nimbrelAuth->grant();
    NimbrelAuth::openBrowser = nullptr;
    // Another page sends the browser to the local server with a code of its choosing.
    QNetworkAccessManager network;
    QUrl forged(app()->nimbrelAuth->redirectUri());
    forged.setQuery("code=good-code&state=guessed");
    QNetworkReply* reply = network.get(QNetworkRequest(forged));
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 400);
    delete reply;
    QVERIFY(waitFor(login));
    QVERIFY(!login->isSuccess());
    QVERIFY(!service->requests.contains("POST /oauth/token"));
    QVERIFY(!app()->nimbrelAuth->isConnected(false));
}

void TestZqApplicationCloud::withoutSecretStoreNothingIsKept()
{
    store->answers = false;
    Browser browser;
    QVERIFY(waitFor(app()->connectNimbrelAccount(true)));
    QVERIFY(app()->nimbrelAuth->isConnected(true)); // connected for this run
    QVERIFY(store->tokens.isEmpty());
    QCOMPARE(store->writes, 2);
    const QStringList said = logTexts().filter("secret store");
    QCOMPARE(said.size(), 1);
    // The next run finds nothing and asks for the login again.
    app()->nimbrelAuth.reset();
    store->answers = true;
    Browser again;
    QVERIFY(waitFor(app()->connectNimbrelAccount(true)));
    QCOMPARE(again.opened.size(), 1);
}

void TestZqApplicationCloud::desktopSecretStore()
{
    // A private session bus with an unlocked keyring, where the tools are installed.
    const QString dbus = VistrelTest::findTool("dbus-daemon");
    const QString keyring = VistrelTest::findTool("gnome-keyring-daemon");
    if (dbus.isEmpty() || keyring.isEmpty())
        QSKIP("dbus-daemon or gnome-keyring-daemon is not installed: the desktop secret store is not tested");
    QProcess bus;
    bus.start(dbus, {"--session", "--nofork", "--print-address=1"});
    QVERIFY(bus.waitForReadyRead(10000));
    const QByteArray address = bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    QProcess daemon;
    daemon.start(keyring, {"--unlock", "--components=secrets", "--foreground"});
    QVERIFY(daemon.waitForStarted());
    daemon.write("test-password\n");
    daemon.closeWriteChannel();
    QTest::qWait(1000);

    ZqKeychainTokenStore keychain("VistrelTest");
    bool wrote = false, answered = false;
    keychain.writeToken("nimbrel/refresh_token", "site-refresh-k", [&](bool ok) {
        wrote = ok;
        answered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    if (!wrote) {
        daemon.kill();
        bus.kill();
        daemon.waitForFinished();
        bus.waitForFinished();
        QSKIP("the keyring daemon did not answer here: the desktop secret store is not tested");
    }
    QString read;
    answered = false;
    keychain.readToken("nimbrel/refresh_token", [&](bool ok, const QString& token) {
        read = ok ? token : QString("<failed>");
        answered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    QCOMPARE(read, QStringLiteral("site-refresh-k"));
    keychain.removeToken("nimbrel/refresh_token");
    QTest::qWait(500);
    answered = false;
    bool found = true;
    keychain.readToken("nimbrel/refresh_token", [&](bool ok, const QString&) {
        found = ok;
        answered = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    QVERIFY(!found);
    daemon.kill();
    bus.kill();
    daemon.waitForFinished();
    bus.waitForFinished();
}

int main(int argc, char** argv)
{
    VistrelTest::isolateEnvironment();
    // No desktop session of the caller's may be reached.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    CloudTestApp application(argc, argv);
    QCoreApplication::setApplicationName("Vistrel");
    QCoreApplication::setApplicationVersion("8.0.11");
    globalApp = zqApp = &application;
    TestZqApplicationCloud tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_zqapplicationcloud.moc"
