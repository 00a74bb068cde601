#pragma once

#include <QString>

#include <functional>

// Where the cloud account's refresh tokens are kept between runs: the
// desktop's secret store, never the settings file. Operations may answer
// later, on the GUI thread; `ok` is false when the store did not answer.
class ZqTokenStore
{
public:
    virtual ~ZqTokenStore() = default;

    virtual void writeToken(const QString& key, const QString& token, std::function<void(bool ok)> done) = 0;
    virtual void readToken(const QString& key, std::function<void(bool ok, const QString& token)> done) = 0;
    virtual void removeToken(const QString& key) = 0;
};
