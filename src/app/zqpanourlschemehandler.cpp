#include "zqpanourlschemehandler.h"

#include "app/zqpanonetworkmanager.h"
#include "datamodel/vsrpanoramaproject.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

ZqPanoUrlSchemeHandler::ZqPanoUrlSchemeHandler(QObject* parent, QSharedPointer<VsrPanoramaProject> project_)
    : QWebEngineUrlSchemeHandler(parent), project(project_)
{
}

void ZqPanoUrlSchemeHandler::registerScheme()
{
    if (QWebEngineUrlScheme::schemeByName("vsrt").name() == "vsrt")
        return;
    QWebEngineUrlScheme scheme("vsrt");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure, so that pages served over HTTPS may show the pictures too.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

void ZqPanoUrlSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QByteArray content = ZqPanoNetworkReply::contentFor(project.toStrongRef(), job->requestUrl());
    if (content.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(content);
    job->reply("image/png", buffer);
}
