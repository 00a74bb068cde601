#pragma once

#include "zqapplication/platform/zqhttpserver.h"

#include <QMap>
#include <QUrl>

// The folders the local web server serves, each under a prefix that is the
// first segment of its URLs (/PREFIX/page.html). A request never reaches a
// file outside its folder. GUI thread only, like the server.
class ZqServedFolders : public ZqHttpServerHandler
{
    Q_OBJECT
public:
    using ZqHttpServerHandler::ZqHttpServerHandler;

    // The handler of `server`, appended to it on first use.
    static ZqServedFolders* of(ZqHttpServer* server);

    // Registers an existing folder and returns its prefix: the fixed one when
    // given, else one made from the folder's path, the same in every run. A
    // folder registered before keeps its prefix. Empty for a relative path or
    // a folder that does not exist.
    QString setBasePath(const QString& path, const QString& fixedPrefix);
    // Eight URL-safe characters of the path's digest.
    static QString createPrefix(const QString& path);
    QMap<QString, QString> basePaths() const { return folders; }

    bool handleGet(QTcpSocket* socket, const QString& path, const QMap<QString, QString>& query) override;

private:
    QMap<QString, QString> folders;
};

// Serves `folder` through the application's local web server, starting the
// server when needed; returns the folder's address, empty when it cannot be served.
QUrl serveFolder(const QString& folder);
