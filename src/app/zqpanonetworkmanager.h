#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSharedPointer>
#include <QWeakPointer>

class VsrPanoramaProject;

// A network access manager that answers the program's own "vsrt" URLs
// (vsrt://node/thumb?id=ID&w=W&h=H: a node's thumbnail as PNG) from the open
// project; every other request goes to the network.
class ZqPanoNetworkManager : public QNetworkAccessManager
{
    Q_OBJECT
public:
    ZqPanoNetworkManager(QObject* parent, QSharedPointer<VsrPanoramaProject> project);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QWeakPointer<VsrPanoramaProject> project;
};

// The answer to one "vsrt" request, produced on the next turn of the event loop.
class ZqPanoNetworkReply : public QNetworkReply
{
    Q_OBJECT
public:
    ZqPanoNetworkReply(QObject* parent, QSharedPointer<VsrPanoramaProject> project, const QUrl& url);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    void abort() override {}
    virtual qint64 bytesTotal() const { return content.size(); }

    // The content of a "vsrt" URL; empty when it names nothing of the project.
    static QByteArray contentFor(const QSharedPointer<VsrPanoramaProject>& project, const QUrl& url);

public slots:
    void setContent();

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    QByteArray content;
    QWeakPointer<VsrPanoramaProject> project;
};
