#include "zqapphelpredirect.h"

#include "zqapplication.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QUrl>

QString ZqAppHelpRedirect::targetAddress(const QString& path)
{
    const QString version = QCoreApplication::applicationVersion();
    const QString segment = version.contains(QLatin1String("beta")) ? QStringLiteral("beta")
                                                                    : version.section(QLatin1Char('.'), 0, 0);
    QString address = QStringLiteral("http://%1/doc/%2/%3/")
                          .arg(ZqApplication::websiteHost, QCoreApplication::applicationName().toLower(), segment);
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 2; i < parts.size(); ++i)
        if (!parts.at(i).isEmpty())
            // Encoded, so that a request cannot put line breaks or markup into the answer.
            address += QString::fromLatin1(QUrl::toPercentEncoding(parts.at(i))) + QLatin1Char('/');
    return address;
}

bool ZqAppHelpRedirect::handleGet(QTcpSocket* socket, const QString& path, const QMap<QString, QString>&)
{
    if (!path.startsWith(QLatin1String("/doc_redir/")))
        return false;
    if (!socket || !socket->isOpen())
        return false;
    const QByteArray address = targetAddress(path).toUtf8();
    QByteArray answer;
    answer += "HTTP/1.1 307 Temporary Redirect\r\n";
    answer += "Location: " + address + "\r\n";
    answer += "Connection: close\r\n";
    answer += "Content-Type: text/html; charset=\"utf-8\"\r\n";
    answer += "\r\n";
    answer += "<html><body><pre>\n";
    answer += "307 Temporary Redirect\n";
    answer += "<a href='" + address + "'>" + address + "</a>\n";
    answer += "</pre></body></html>\n";
    socket->write(answer);
    socket->flush();
    return true;
}
