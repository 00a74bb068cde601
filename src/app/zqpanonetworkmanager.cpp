#include "zqpanonetworkmanager.h"

#include "datamodel/vsrpanoramaproject.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqimagetools.h"

#include <QDebug>
#include <QTimer>
#include <QUrlQuery>

#include <cstring>

ZqPanoNetworkManager::ZqPanoNetworkManager(QObject* parent, QSharedPointer<VsrPanoramaProject> project_)
    : QNetworkAccessManager(parent), project(project_)
{
}

QNetworkReply* ZqPanoNetworkManager::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    const QSharedPointer<VsrPanoramaProject> strong = project.toStrongRef();
    if (request.url().scheme() == QLatin1String("vsrt") && op == GetOperation && strong)
        return new ZqPanoNetworkReply(nullptr, strong, request.url());
    return QNetworkAccessManager::createRequest(op, request, outgoingData);
}

ZqPanoNetworkReply::ZqPanoNetworkReply(QObject* parent, QSharedPointer<VsrPanoramaProject> project_, const QUrl& url)
    : QNetworkReply(parent), project(project_)
{
    qDebug() << "vsrt request" << url;
    setUrl(url);
    QTimer::singleShot(0, this, &ZqPanoNetworkReply::setContent);
}

QByteArray ZqPanoNetworkReply::contentFor(const QSharedPointer<VsrPanoramaProject>& project, const QUrl& url)
{
    if (!project || url.host() != QLatin1String("node") || url.path() != QLatin1String("/thumb"))
        return QByteArray();
    const QUrlQuery query(url);
    const ZqPanoramaNodeSPtr node = project->findNode(query.queryItemValue(QStringLiteral("id")));
    if (!node)
        return QByteArray();
    auto size = [&](const char* name, int fallback) {
        const QString key = QString::fromLatin1(name);
        return query.hasQueryItem(key) ? query.queryItemValue(key).toInt(nullptr, 10) : fallback;
    };
    return getImageQtPNG(node->getSourceThumbnail(size("w", 120), size("h", 60)));
}

void ZqPanoNetworkReply::setContent()
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // A project gone before the answer still ends the reply, as "no data".
    const QSharedPointer<VsrPanoramaProject> strong = project.toStrongRef();
    qDebug() << url().host() << url().path();
    content = contentFor(strong, url());
    setRawHeader("Cache-Control", "no-cache, must-revalidate");
    if (!content.isEmpty()) {
        setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("image/png"));
    } else {
        content = "no data";
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 404);
        setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    }
    setHeader(QNetworkRequest::ContentLengthHeader, content.size());
    emit readyRead();
    emit finished();
}

qint64 ZqPanoNetworkReply::bytesAvailable() const
{
    return content.size() + QNetworkReply::bytesAvailable();
}

qint64 ZqPanoNetworkReply::readData(char* data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, qint64(content.size()));
    std::memcpy(data, content.constData(), size_t(count));
    content.remove(0, count);
    return count;
}
