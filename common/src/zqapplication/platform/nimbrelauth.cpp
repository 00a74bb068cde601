#include "nimbrelauth.h"

#include "zqapplication/zqapplication.h"
#include "zqhttpserver.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

std::function<bool(const QUrl&)> NimbrelAuth::openBrowser = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

namespace {

const char kClientId[] = "vistrel";
const char kRedirectPath[] = "/nimbrel_oauth";

QByteArray randomText(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(data.data()), bytes / 4);
    return data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QUrl siteUrl(const QString& path)
{
    const bool staging = globalApp && globalApp->websiteDomain() == ZqApplication::stagingHost;
    return QUrl(ZqApplication::websiteBase(staging) + path);
}

QUrl apiUrl(const QString& path)
{
    return QUrl(ZqApplication::cloudApiBase + path);
}

QJsonObject replyObject(QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return QJsonObject();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Finishes the progress on the next turn of the event loop, so that the caller
// that receives it can still connect to it.
void finishLater(const ZqAsyncProgressPtr& progress, bool ok)
{
    QTimer::singleShot(0, progress.data(), [progress, ok] { progress->emitFinished(ok); });
}

class RedirectHandler : public ZqHttpServerHandler
{
public:
    explicit RedirectHandler(NimbrelAuth* owner) : auth(owner) {}
    bool handleGet(QTcpSocket* socket, const QString& path, const QMap<QString, QString>& query) override
    {
        QByteArray answer;
        if (!auth || !auth->handleRedirect(path, query, answer))
            return false;
        if (socket && socket->isOpen()) {
            socket->write(answer);
            socket->flush();
        }
        return true;
    }
    QPointer<NimbrelAuth> auth;
};

QByteArray htmlAnswer(int status, const QByteArray& reason, const QString& text)
{
    const QByteArray body = "<html><body><p>" + text.toHtmlEscaped().toUtf8() + "</p></body></html>\n";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nConnection: close\r\n"
           "Content-Type: text/html; charset=\"utf-8\"\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

NimbrelAuth::NimbrelAuth(ZqHttpServer* httpServer, QObject* parent)
    : QObject(parent), server(httpServer), network(new QNetworkAccessManager(this))
{
    if (server)
        server->appendHandler(new RedirectHandler(this));
}

NimbrelAuth::~NimbrelAuth() = default;

QString NimbrelAuth::redirectUri() const
{
    return QStringLiteral("http://localhost:%1%2").arg(server ? server->serverPort() : 0).arg(QLatin1String(kRedirectPath));
}

void NimbrelAuth::grant()
{
    {
        QMutexLocker lock(&mutex);
        expectedState = QString::fromLatin1(randomText(24));
        codeVerifier = randomText(48);
    }
    const QByteArray challenge = QCryptographicHash::hash(codeVerifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QUrl url = siteUrl(QStringLiteral("/oauth/authorize"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("client_id"), QLatin1String(kClientId));
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri());
    query.addQueryItem(QStringLiteral("state"), expectedState);
    query.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    url.setQuery(query);
    if (!openBrowser || !openBrowser(url))
        finishPendingLogin(false);
}

bool NimbrelAuth::handleRedirect(const QString& path, const QMap<QString, QString>& query, QByteArray& answer)
{
    if (path != QLatin1String(kRedirectPath))
        return false;
    QString state;
    {
        QMutexLocker lock(&mutex);
        state = expectedState;
        // One answer per login: a replayed or forged redirect finds no state.
        expectedState.clear();
    }
    const QString code = query.value(QStringLiteral("code"));
    if (state.isEmpty() || query.value(QStringLiteral("state")) != state || code.isEmpty()) {
        answer = htmlAnswer(400, "Bad Request", tr("The login could not be completed."));
        if (!state.isEmpty())
            QMetaObject::invokeMethod(this, [this] { finishPendingLogin(false); }, Qt::QueuedConnection);
        return true;
    }
    answer = htmlAnswer(200, "OK", tr("You are logged in. You can close this window."));
    QMetaObject::invokeMethod(this, [this, code] { exchangeCode(code); }, Qt::QueuedConnection);
    return true;
}

void NimbrelAuth::exchangeCode(const QString& code)
{
    QNetworkReply* reply = postForm(siteUrl(QStringLiteral("/oauth/token")),
                                    {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                     {QStringLiteral("code"), code},
                                     {QStringLiteral("redirect_uri"), redirectUri()},
                                     {QStringLiteral("client_id"), QLatin1String(kClientId)},
                                     {QStringLiteral("code_verifier"), QString::fromLatin1(codeVerifier)}});
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const QJsonObject object = replyObject(reply);
        const QString accessToken = object.value(QStringLiteral("access_token")).toString();
        if (accessToken.isEmpty()) {
            finishPendingLogin(false);
            return;
        }
        setAccessToken(accessToken, false);
        setRefreshToken(object.value(QStringLiteral("refresh_token")).toString(), false);
        emit larkwoodAuthenticated();
    });
}

void NimbrelAuth::finishPendingLogin(bool ok)
{
    ZqAsyncProgressPtr progress = pendingLogin;
    pendingLogin.reset();
    if (progress)
        progress->emitFinished(ok);
}

bool NimbrelAuth::isConnected(bool layer) const
{
    QMutexLocker lock(&mutex);
    return !access[layer].isEmpty();
}

QString NimbrelAuth::refreshToken(bool layer) const
{
    QMutexLocker lock(&mutex);
    return refresh[layer];
}

void NimbrelAuth::setRefreshToken(const QString& token, bool layer)
{
    QMutexLocker lock(&mutex);
    refresh[layer] = token;
}

QString NimbrelAuth::accessToken(bool layer) const
{
    QMutexLocker lock(&mutex);
    return access[layer];
}

void NimbrelAuth::setAccessToken(const QString& token, bool layer)
{
    QMutexLocker lock(&mutex);
    access[layer] = token;
}

ZqAsyncProgressPtr NimbrelAuth::refreshAccessToken(bool layer)
{
    ZqAsyncProgressPtr progress(new ZqAsyncProgress);
    const QString token = refreshToken(layer);
    if (token.isEmpty()) {
        finishLater(progress, false);
        return progress;
    }
    QNetworkReply* reply = layer
        ? postJson(apiUrl(QStringLiteral("/v1/auth/refresh")),
                   QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"), token}}).toJson(QJsonDocument::Compact),
                   QString())
        : postForm(siteUrl(QStringLiteral("/oauth/token")),
                   {{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                    {QStringLiteral("refresh_token"), token},
                    {QStringLiteral("client_id"), QLatin1String(kClientId)}});
    connect(reply, &QNetworkReply::finished, this, [this, reply, progress, layer] {
        reply->deleteLater();
        const QJsonObject object = replyObject(reply);
        const QString accessToken =
            object.value(layer ? QStringLiteral("token") : QStringLiteral("access_token")).toString();
        const QString newRefresh =
            object.value(layer ? QStringLiteral("refreshToken") : QStringLiteral("refresh_token")).toString();
        if (accessToken.isEmpty()) {
            progress->emitFinished(false);
            return;
        }
        setAccessToken(accessToken, layer);
        if (!newRefresh.isEmpty())
            setRefreshToken(newRefresh, layer);
        if (layer)
            emit nimbrelRefreshed();
        else
            emit refreshed();
        progress->emitFinished(true);
    });
    return progress;
}

ZqAsyncProgressPtr NimbrelAuth::requestApiToken()
{
    ZqAsyncProgressPtr progress(new ZqAsyncProgress);
    const QString siteToken = accessToken(false);
    if (siteToken.isEmpty()) {
        finishLater(progress, false);
        return progress;
    }
    QNetworkReply* reply = postJson(apiUrl(QStringLiteral("/v1/auth/token")), QByteArray("{}"), siteToken);
    connect(reply, &QNetworkReply::finished, this, [reply, progress] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            progress->emitFinished(false);
            return;
        }
        progress->result = QJsonDocument::fromJson(reply->readAll()).toVariant();
        progress->emitFinished(true);
    });
    return progress;
}

void NimbrelAuth::revoke()
{
    const QString token = refreshToken(false).isEmpty() ? accessToken(false) : refreshToken(false);
    setAccessToken(QString(), false);
    if (token.isEmpty()) {
        emit revoked();
        return;
    }
    QNetworkReply* reply = postForm(siteUrl(QStringLiteral("/oauth/revoke")),
                                    {{QStringLiteral("token"), token},
                                     {QStringLiteral("client_id"), QLatin1String(kClientId)}});
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        emit revoked();
    });
}

QNetworkReply* NimbrelAuth::postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields)
{
    QByteArray body;
    for (const auto& field : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return network->post(request, body);
}

QNetworkReply* NimbrelAuth::postJson(const QUrl& url, const QByteArray& body, const QString& bearer)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    return network->post(request, body);
}
