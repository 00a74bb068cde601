#pragma once

#include <QWebEnginePage>

// Release-notes page: links the user clicks open in the user's browser.
class UpdaterWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
};
