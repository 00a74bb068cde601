#pragma once

#include "zqapplication/zqtokenstore.h"

// Tokens in the desktop's secret store (Secret Service, Keychain, Credential
// Manager) through qtkeychain, under one service name.
class ZqKeychainTokenStore : public ZqTokenStore
{
public:
    explicit ZqKeychainTokenStore(const QString& service);

    void writeToken(const QString& key, const QString& token, std::function<void(bool ok)> done) override;
    void readToken(const QString& key, std::function<void(bool ok, const QString& token)> done) override;
    void removeToken(const QString& key) override;

private:
    QString service;
};
