#pragma once

#include "zqapplication/platform/zqhttpserver.h"

// Route "/doc_redir/" of the local web server: redirects to the online
// documentation of this version. Uses only its arguments, so any connection
// thread may run it.
class ZqAppHelpRedirect : public ZqHttpServerHandler
{
    Q_OBJECT
public:
    using ZqHttpServerHandler::ZqHttpServerHandler;
    bool handleGet(QTcpSocket* socket, const QString& path, const QMap<QString, QString>& query) override;

    // The documentation address a request path leads to.
    static QString targetAddress(const QString& path);
};
