#include "zqhttpserver.h"

#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace {
const qsizetype kMaxHead = 64 * 1024;
}

bool ZqHttpServerHandler::handlePost(QTcpSocket*, const QString&, const QMap<QString, QString>&)
{
    return false;
}

bool ZqHttpServerHandler::handleGet(QTcpSocket*, const QString&, const QMap<QString, QString>&)
{
    return false;
}

ZqHttpServer::ZqHttpServer(QObject* parent) : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

ZqHttpServer::~ZqHttpServer() = default;

bool ZqHttpServer::start(quint16 port)
{
    return listen(QHostAddress::LocalHost, port);
}

void ZqHttpServer::appendHandler(ZqHttpServerHandler* handler)
{
    // A handler without an owner lives as long as the server.
    if (!handler->parent())
        handler->setParent(this);
    handlers.append(handler);
}

void ZqHttpServer::readRequest(QTcpSocket* socket)
{
    QByteArray head = socket->property("zqhead").toByteArray() + socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxHead)
            socket->abort();
        else
            socket->setProperty("zqhead", head);
        return;
    }
    socket->setProperty("zqhead", QVariant());
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() < 2) {
        socket->abort();
        return;
    }
    const QByteArray method = requestLine.at(0);
    const QUrl url = QUrl::fromEncoded(requestLine.at(1));
    QMap<QString, QString> query;
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        query.insert(item.first, item.second);
    const QString path = url.path();
    bool handled = false;
    for (const QPointer<ZqHttpServerHandler>& handler : handlers) {
        if (!handler)
            continue;
        handled = method == "POST" ? handler->handlePost(socket, path, query)
                                   : method == "GET" && handler->handleGet(socket, path, query);
        if (handled)
            break;
    }
    if (!handled && socket->isOpen()) {
        socket->write("HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        socket->flush();
    }
    socket->disconnectFromHost();
}
