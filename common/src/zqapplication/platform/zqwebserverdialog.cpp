#include "zqwebserverdialog.h"

#include "zqhttpserver.h"

#include <QLabel>
#include <QVBoxLayout>

QPointer<ZqWebServerDialog> dlgWebserver;

ZqWebServerDialog::ZqWebServerDialog(QWidget* parent) : QWidget(parent, Qt::Window)
{
    httpServer = new ZqHttpServer(this);
    httpServer->start();
    setWindowTitle(tr("Local Web Server"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(httpServer->isListening()
                                     ? tr("Listening on http://localhost:%1/").arg(httpServer->serverPort())
                                     : tr("The local web server could not start."),
                                 this));
}

int ZqWebServerDialog::port() const
{
    return httpServer->serverPort();
}
