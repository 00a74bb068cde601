#pragma once

#include <QSharedPointer>
#include <QWeakPointer>
#include <QWebEngineUrlSchemeHandler>

class VsrPanoramaProject;

// Answers the program's own "vsrt" URLs in web views (vsrt://node/thumb?id=ID
// with optional w and h: a node's thumbnail as PNG) from one project, as the
// network manager does for network replies. Install it on the profile of the
// views that show the project's pictures.
class ZqPanoUrlSchemeHandler : public QWebEngineUrlSchemeHandler
{
    Q_OBJECT
public:
    ZqPanoUrlSchemeHandler(QObject* parent, QSharedPointer<VsrPanoramaProject> project);

    // Makes the scheme known to the web engine; must run before the application object exists.
    static void registerScheme();

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    QWeakPointer<VsrPanoramaProject> project;
};
