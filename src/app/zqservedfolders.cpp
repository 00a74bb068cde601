#include "zqservedfolders.h"

#include "zqapplication/platform/zqwebserverdialog.h"
#include "zqapplication/zqapplication.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTcpSocket>

namespace {

void sendAnswer(QTcpSocket* socket, const QByteArray& status, const QByteArray& type, const QByteArray& body)
{
    QByteArray answer = "HTTP/1.1 " + status + "\r\n";
    answer += "Content-Type: " + type + "\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    answer += "Cache-Control: no-cache, must-revalidate\r\n";
    answer += "Connection: close\r\n\r\n";
    socket->write(answer + body);
    socket->flush();
}

// A list of links; each is an address and the text shown for it.
QByteArray htmlPage(const QString& title, const QList<QPair<QString, QString>>& links)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n"
                                  "<h1>%1</h1>\n<ul>\n")
                       .arg(title.toHtmlEscaped());
    for (const auto& link : links)
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(link.first, "/~")).toHtmlEscaped(),
                         link.second.toHtmlEscaped());
    html += QStringLiteral("</ul>\n</body></html>\n");
    return html.toUtf8();
}

void refuse(QTcpSocket* socket, const QString& prefix, bool unknownPrefix)
{
    QString body = QStringLiteral("<html><body><pre>\n403 Not Allowed\n");
    if (unknownPrefix && !prefix.isEmpty())
        body += QStringLiteral("unknown prefix '%1'\n").arg(prefix.toHtmlEscaped());
    body += QStringLiteral("<a href='/'>go to index</a>\n</pre></body></html>\n");
    sendAnswer(socket, "403 Forbidden", "text/html; charset=utf-8", body.toUtf8());
}

} // namespace

ZqServedFolders* ZqServedFolders::of(ZqHttpServer* server)
{
    if (!server)
        return nullptr;
    if (auto* existing = server->findChild<ZqServedFolders*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* handler = new ZqServedFolders(server);
    server->appendHandler(handler);
    return handler;
}

QString ZqServedFolders::createPrefix(const QString& path)
{
    QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toBase64();
    digest.replace('+', '-').replace('/', '_').replace("=", "");
    return QString::fromLatin1(digest.left(8));
}

QString ZqServedFolders::setBasePath(const QString& path, const QString& fixedPrefix)
{
    if (path.isEmpty() || QDir::isRelativePath(path))
        return QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isDir())
        return QString();
    for (auto it = folders.cbegin(); it != folders.cend(); ++it)
        if (it.value() == canonical)
            return it.key();
    const QString prefix = fixedPrefix.isEmpty() ? createPrefix(canonical) : fixedPrefix;
    folders.insert(prefix, canonical);
    qDebug() << "New base path: " + canonical + " -> " + prefix;
    return prefix;
}

bool ZqServedFolders::handleGet(QTcpSocket* socket, const QString& path, const QMap<QString, QString>&)
{
    if (!socket || !socket->isOpen() || !path.startsWith(QLatin1Char('/')))
        return false;
    const qsizetype slash = path.indexOf(QLatin1Char('/'), 1);
    if (slash < 0) {
        // Other top-level addresses belong to routes that may be added later (a login's redirect).
        if (path != QLatin1String("/"))
            return false;
        // The root address lists the served folders.
        QList<QPair<QString, QString>> links;
        for (auto it = folders.cbegin(); it != folders.cend(); ++it)
            links.append({QStringLiteral("/%1/").arg(it.key()), it.value()});
        sendAnswer(socket, "200 OK", "text/html; charset=utf-8", htmlPage(tr("Served folders"), links));
        return true;
    }
    // A "~" suffix on the prefix only makes a fresh address for the same folder.
    const QString prefix = path.mid(1, slash - 1).section(QLatin1Char('~'), 0, 0);
    const QString rest = path.mid(slash + 1);
    const QString base = folders.value(prefix);
    if (base.isEmpty()) {
        refuse(socket, prefix, true);
        return true;
    }
    // The containment test is made on the resolved path, so that neither ".."
    // segments nor an absolute rest can leave the folder.
    const QString local = QDir::cleanPath(QDir(base).absoluteFilePath(rest));
    if (local != base && !local.startsWith(base + QLatin1Char('/'))) {
        qDebug() << socket->peerAddress().toString() + " - GET " + rest + " not found";
        refuse(socket, prefix, false);
        return true;
    }
    const QFileInfo info(local);
    if (info.isDir()) {
        QList<QPair<QString, QString>> links;
        const QString here = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        const QFileInfoList entries =
            QDir(local).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::DirsFirst | QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString());
            links.append({here + name, name});
        }
        sendAnswer(socket, "200 OK", "text/html; charset=utf-8", htmlPage(rest.isEmpty() ? prefix : rest, links));
        return true;
    }
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << socket->peerAddress().toString() + " - GET " + path + " not found";
        const QString body = QStringLiteral("<html><body><pre>File not found: %1<br>\n<a href='/'>index</a></pre></body></html>\n")
                                 .arg(rest.toHtmlEscaped());
        sendAnswer(socket, "404 Not Found", "text/html; charset=utf-8", body.toUtf8());
        return true;
    }
    qDebug() << socket->peerAddress().toString() + " - GET " + path + " --> " + local;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    sendAnswer(socket, "200 OK", type.name().toUtf8(), file.readAll());
    return true;
}

QUrl serveFolder(const QString& folder)
{
    if (!dlgWebserver && zqApp)
        zqApp->openWebServer();
    if (!dlgWebserver || !dlgWebserver->server() || !dlgWebserver->server()->isListening())
        return QUrl();
    ZqHttpServer* server = dlgWebserver->server();
    const QString prefix = ZqServedFolders::of(server)->setBasePath(QFileInfo(folder).absoluteFilePath(), QString());
    if (prefix.isEmpty())
        return QUrl();
    return QUrl(QStringLiteral("http://%1:%2/%3/").arg(server->serverAddress().toString()).arg(server->serverPort()).arg(prefix));
}
