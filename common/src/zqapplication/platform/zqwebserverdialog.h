#pragma once

#include <QPointer>
#include <QWidget>

class ZqHttpServer;

// The local web server's window; constructing it starts the server.
class ZqWebServerDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ZqWebServerDialog(QWidget* parent = nullptr);

    int port() const;
    ZqHttpServer* server() const { return httpServer; }

private:
    ZqHttpServer* httpServer = nullptr;
};

extern QPointer<ZqWebServerDialog> dlgWebserver;
