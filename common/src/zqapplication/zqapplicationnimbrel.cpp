// The cloud account: connection, login, tokens kept across runs, revocation.
// Refresh tokens live in the desktop's secret store, never in the settings
// and never in the log.

#include "zqapplication/platform/dlgnimbrellogin.h"
#include "zqapplication/platform/nimbrelapi.h"
#include "zqapplication/platform/nimbrelauth.h"
#include "zqapplication/platform/zqhttpserver.h"
#include "zqapplication/platform/zqwebserverdialog.h"
#include "zqapplication.h"
#include "zqsettings.h"
#include "zqtokenstore.h"

namespace {

const QString kSiteTokenKey = QStringLiteral("nimbrel/refresh_token");
const QString kCloudTokenKey = QStringLiteral("nimbrel/refresh_token_nimbrel");
const QString kSource = QStringLiteral("zqapi");

QString tokenKey(bool cloudLayer)
{
    return cloudLayer ? kCloudTokenKey : kSiteTokenKey;
}

} // namespace

void ZqApplication::createNimbrelConnection()
{
    if (nimbrelAuth)
        return;
    openWebServer();
    if (!dlgWebserver || !dlgWebserver->server())
        return;
    zqapi = QSharedPointer<NimbrelApi>(new NimbrelApi);
    nimbrelAuth = QSharedPointer<NimbrelAuth>(new NimbrelAuth(dlgWebserver->server()));
    connect(nimbrelAuth.data(), &NimbrelAuth::larkwoodAuthenticated, this, &ZqApplication::larkwoodConnected);
    connect(nimbrelAuth.data(), &NimbrelAuth::refreshed, this, &ZqApplication::larkwoodConnected);
    connect(nimbrelAuth.data(), &NimbrelAuth::nimbrelAuthenticated, this, &ZqApplication::nimbrelConnected);
    connect(nimbrelAuth.data(), &NimbrelAuth::nimbrelRefreshed, this, &ZqApplication::nimbrelConnected);
    connect(nimbrelAuth.data(), &NimbrelAuth::revoked, this, &ZqApplication::larkwoodRevoked);
    connect(nimbrelAuth.data(), &NimbrelAuth::nimbrelRevoked, this, &ZqApplication::nimbrelRevoked);
    restoreRefreshTokens();
}

void ZqApplication::restoreRefreshTokens()
{
    // Earlier versions kept the tokens in the settings: such values are dropped, never read.
    settings.remove(kSiteTokenKey);
    settings.remove(kCloudTokenKey);
    tokensRestored = ZqAsyncProgressPtr(new ZqAsyncProgress);
    auto pending = QSharedPointer<int>::create(2);
    const ZqAsyncProgressPtr done = tokensRestored;
    const QPointer<NimbrelAuth> auth = nimbrelAuth.data();
    for (bool cloudLayer : {false, true}) {
        tokenStore()->readToken(tokenKey(cloudLayer), [auth, cloudLayer, pending, done](bool ok, const QString& token) {
            if (ok && auth && !token.isEmpty() && auth->refreshToken(cloudLayer).isEmpty())
                auth->setRefreshToken(token, cloudLayer);
            if (--*pending == 0)
                done->emitFinished(true);
        });
    }
}

void ZqApplication::storeRefreshToken(bool cloudLayer)
{
    const QString token = nimbrelAuth->refreshToken(cloudLayer);
    if (token.isEmpty())
        return;
    const QPointer<ZqApplication> self = this;
    tokenStore()->writeToken(tokenKey(cloudLayer), token, [self](bool ok) {
        if (ok || !self || self->secretStoreWarned)
            return;
        self->secretStoreWarned = true;
        self->addLogMessage(kSource, tr("No secret store answered: the login is not kept, and the next start "
                                        "asks for it again."));
    });
}

void ZqApplication::larkwoodConnected()
{
    if (nimbrelAuth)
        storeRefreshToken(false);
    addLogMessage(kSource, QStringLiteral("Larkwood connected"));
}

void ZqApplication::nimbrelConnected()
{
    if (nimbrelAuth)
        storeRefreshToken(true);
    if (zqapi) {
        zqapi->updateProfileInformation();
        zqapi->requestAccountList();
    }
    addLogMessage(kSource, QStringLiteral("Nimbrel connected"));
}

void ZqApplication::larkwoodRevoked()
{
    tokenStore()->removeToken(kSiteTokenKey);
    settings.remove(kSiteTokenKey);
    addLogMessage(kSource, QStringLiteral("Revoke Larkwood token"));
}

void ZqApplication::nimbrelRevoked()
{
    tokenStore()->removeToken(kCloudTokenKey);
    settings.remove(kCloudTokenKey);
    addLogMessage(kSource, QStringLiteral("Revoke Nimbrel token"));
}

void ZqApplication::revokeNimbrelAccess()
{
    tokenStore()->removeToken(kSiteTokenKey);
    tokenStore()->removeToken(kCloudTokenKey);
    settings.remove(kSiteTokenKey);
    settings.remove(kCloudTokenKey);
    if (nimbrelAuth) {
        nimbrelAuth->revoke();
        nimbrelAuth->setRefreshToken(QString(), false);
    }
}

ZqAsyncProgressPtr ZqApplication::connectNimbrelAccount(bool browserLogin)
{
    ZqAsyncProgressPtr result(new ZqAsyncProgress);
    createNimbrelConnection();
    if (!nimbrelAuth) {
        QMetaObject::invokeMethod(result.data(), [result] { result->emitFinished(false); }, Qt::QueuedConnection);
        return result;
    }
    const QPointer<ZqApplication> self = this;
    auto interactive = [self, result, browserLogin] {
        if (!self || !self->nimbrelAuth) {
            result->emitFinished(false);
            return;
        }
        self->nimbrelAuth->pendingLogin = result;
        if (browserLogin) {
            // After the website login, the cloud API token completes the connection.
            auto once = QSharedPointer<QMetaObject::Connection>::create();
            *once = QObject::connect(self->nimbrelAuth.data(), &NimbrelAuth::larkwoodAuthenticated, result.data(),
                                     [self, result, once] {
                                         QObject::disconnect(*once);
                                         if (!self) {
                                             result->emitFinished(false);
                                             return;
                                         }
                                         ZqAsyncProgressPtr api = self->nimbrelRequestApiToken();
                                         QObject::connect(api.data(), &ZqAsyncProgress::finished, result.data(),
                                                          [result, api](bool ok) { result->emitFinished(ok); });
                                     });
            self->nimbrelAuth->grant();
        } else {
            auto* dialog = new DlgNimbrelLogin(self->mainAppWindow());
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->exec();
            result->emitFinished(self && self->nimbrelAuth && self->nimbrelAuth->isConnected(true));
        }
    };
    auto start = [self, result, interactive] {
        if (!self || !self->nimbrelAuth) {
            result->emitFinished(false);
            return;
        }
        if (self->nimbrelAuth->refreshToken(false).isEmpty()) {
            interactive();
            return;
        }
        ZqAsyncProgressPtr refresh = self->nimbrelAuth->refreshAccessToken(true);
        QObject::connect(refresh.data(), &ZqAsyncProgress::finished, result.data(),
                         [result, interactive, refresh](bool ok) {
                             if (ok)
                                 result->emitFinished(true);
                             else
                                 interactive();
                         });
    };
    // The stored tokens are read from the secret store first.
    if (!tokensRestored || tokensRestored->isFinished())
        start();
    else
        connect(tokensRestored.data(), &ZqAsyncProgress::finished, result.data(), [start](bool) { start(); });
    return result;
}

ZqAsyncProgressPtr ZqApplication::nimbrelRequestApiToken()
{
    ZqAsyncProgressPtr result(new ZqAsyncProgress);
    if (!nimbrelAuth) {
        QMetaObject::invokeMethod(result.data(), [result] { result->emitFinished(false); }, Qt::QueuedConnection);
        return result;
    }
    ZqAsyncProgressPtr request = nimbrelAuth->requestApiToken();
    const QPointer<ZqApplication> self = this;
    connect(request.data(), &ZqAsyncProgress::finished, result.data(), [self, result, request](bool ok) {
        const QVariantMap object = request->result.toMap();
        if (!ok || !self || !self->nimbrelAuth || object.isEmpty()) {
            result->emitFinished(false);
            return;
        }
        const QString token = object.value(QStringLiteral("token")).toString();
        const QString refreshToken = object.value(QStringLiteral("refreshToken")).toString();
        self->addLogMessage(kSource, QStringLiteral("New Refresh Token"));
        if (!refreshToken.isEmpty())
            self->nimbrelAuth->setRefreshToken(refreshToken, true);
        if (token.isEmpty()) {
            result->emitFinished(false);
            return;
        }
        self->nimbrelAuth->setAccessToken(token, true);
        emit self->nimbrelAuth->nimbrelAuthenticated();
        result->emitFinished(true);
    });
    return result;
}

bool ZqApplication::nimbrelConnectDialog()
{
    auto* dialog = new DlgNimbrelLogin(mainAppWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->exec();
    return nimbrelAuth && nimbrelAuth->isConnected(true);
}
