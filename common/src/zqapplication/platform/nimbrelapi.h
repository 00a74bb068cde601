#pragma once

#include "zqasyncprogress.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

class QNetworkAccessManager;

// REST client of the cloud service; authorises with the cloud API token of
// the application's login object.
class NimbrelApi : public QObject
{
    Q_OBJECT
public:
    NimbrelApi();

    ZqAsyncProgressPtr updateProfileInformation();
    ZqAsyncProgressPtr requestAccountList();

    QJsonObject profile;
    QJsonArray accounts;

private:
    ZqAsyncProgressPtr get(const QString& path, std::function<void(const QJsonDocument&)> store);
    QNetworkAccessManager* network = nullptr;
};
