#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>

class QTcpSocket;

// A route of the local web server. Handlers are offered each request in the
// order they were appended; the first that answers it returns true.
class ZqHttpServerHandler : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool handlePost(QTcpSocket* socket, const QString& path, const QMap<QString, QString>& query);
    virtual bool handleGet(QTcpSocket* socket, const QString& path, const QMap<QString, QString>& query);
};

// The application's local HTTP server, on the loopback address only: the
// routes other components hang on it (help redirect, login redirect).
// Requests are parsed on the GUI thread; a request with a head over 64 KiB is refused.
class ZqHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit ZqHttpServer(QObject* parent = nullptr);
    ~ZqHttpServer() override;

    bool start(quint16 port = 0);
    void appendHandler(ZqHttpServerHandler* handler);
    QList<QPointer<ZqHttpServerHandler>> handlers;

private:
    void readRequest(QTcpSocket* socket);
};
