#include "nimbrelapi.h"

#include "nimbrelauth.h"
#include "zqapplication/zqapplication.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>

NimbrelApi::NimbrelApi() : network(new QNetworkAccessManager(this))
{
}

ZqAsyncProgressPtr NimbrelApi::get(const QString& path, std::function<void(const QJsonDocument&)> store)
{
    ZqAsyncProgressPtr progress(new ZqAsyncProgress);
    QNetworkRequest request(QUrl(ZqApplication::cloudApiBase + path));
    if (globalApp && globalApp->nimbrelAuth)
        request.setRawHeader("Authorization", "Bearer " + globalApp->nimbrelAuth->accessToken(true).toUtf8());
    QNetworkReply* reply = network->get(request);
    connect(reply, &QNetworkReply::finished, this, [reply, progress, store] {
        reply->deleteLater();
        const bool ok = reply->error() == QNetworkReply::NoError;
        if (ok)
            store(QJsonDocument::fromJson(reply->readAll()));
        progress->emitFinished(ok);
    });
    return progress;
}

ZqAsyncProgressPtr NimbrelApi::updateProfileInformation()
{
    return get(QStringLiteral("/v1/profile"), [this](const QJsonDocument& document) { profile = document.object(); });
}

ZqAsyncProgressPtr NimbrelApi::requestAccountList()
{
    return get(QStringLiteral("/v1/accounts"), [this](const QJsonDocument& document) { accounts = document.array(); });
}
