#include "zqkeychaintokenstore.h"

#include <qt6keychain/keychain.h>

ZqKeychainTokenStore::ZqKeychainTokenStore(const QString& serviceName) : service(serviceName)
{
}

void ZqKeychainTokenStore::writeToken(const QString& key, const QString& token, std::function<void(bool ok)> done)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setAutoDelete(true);
    // Never fall back to a plain-text file when no secret store answers.
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(token);
    QObject::connect(job, &QKeychain::Job::finished, [done](QKeychain::Job* finished) {
        if (done)
            done(finished->error() == QKeychain::NoError);
    });
    job->start();
}

void ZqKeychainTokenStore::readToken(const QString& key, std::function<void(bool ok, const QString& token)> done)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, [done, job](QKeychain::Job*) {
        if (done)
            done(job->error() == QKeychain::NoError, job->textData());
    });
    job->start();
}

void ZqKeychainTokenStore::removeToken(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
}
