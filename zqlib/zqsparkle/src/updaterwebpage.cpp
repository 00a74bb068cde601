#include "updaterwebpage.h"

#include "zqautoupdater.h"

bool UpdaterWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (type == NavigationTypeLinkClicked) {
        ZqAutoUpdater::openExternal(url);
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}
