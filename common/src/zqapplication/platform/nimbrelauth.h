#pragma once

#include "zqasyncprogress.h"

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class ZqHttpServer;

// Login and tokens of the cloud account, in two layers: false = the login on
// the maker's website (OAuth authorisation code with PKCE, redirected to the
// local web server), true = the cloud API token exchanged for that login.
// Tokens are guarded by the object's lock and never written to any log.
class NimbrelAuth : public QObject
{
    Q_OBJECT
public:
    explicit NimbrelAuth(ZqHttpServer* server, QObject* parent = nullptr);
    ~NimbrelAuth() override;

    void grant();
    bool isConnected(bool layer) const;
    QString refreshToken(bool layer) const;
    void setRefreshToken(const QString& token, bool layer);
    QString accessToken(bool layer) const;
    void setAccessToken(const QString& token, bool layer);
    ZqAsyncProgressPtr refreshAccessToken(bool layer);
    ZqAsyncProgressPtr requestApiToken();
    void revoke();

    // Handles the browser's return to the local server; false for another path.
    bool handleRedirect(const QString& path, const QMap<QString, QString>& query, QByteArray& answer);
    QString redirectUri() const;

    // Finished when the interactive login that a caller started ends.
    ZqAsyncProgressPtr pendingLogin;

    // Opens the login page in the user's browser; tests replace it.
    static std::function<bool(const QUrl&)> openBrowser;

signals:
    void larkwoodAuthenticated();
    void nimbrelAuthenticated();
    void refreshed();
    void nimbrelRefreshed();
    void revoked();
    void nimbrelRevoked();

private:
    QNetworkReply* postForm(const QUrl& url, const QList<QPair<QString, QString>>& fields);
    QNetworkReply* postJson(const QUrl& url, const QByteArray& body, const QString& bearer);
    void exchangeCode(const QString& code);
    void finishPendingLogin(bool ok);

    mutable QMutex mutex;
    QString access[2];
    QString refresh[2];
    QString expectedState;
    QByteArray codeVerifier;
    QPointer<ZqHttpServer> server;
    QNetworkAccessManager* network = nullptr;
};
