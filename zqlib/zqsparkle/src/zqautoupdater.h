#pragma once

#include "autoupdater.h"
#include "zqupdateitem.h"

#include <QList>
#include <QObject>
#include <QUrl>

class QDialog;
class QDomDocument;
class QNetworkAccessManager;
class QNetworkReply;
class QWebEngineView;
class QWidget;
class UpdaterWebPage;

// Checks the appcast feed itself: downloads it, picks the best update under the
// user's skip settings and offers it in a dialog with the release notes.
class ZqAutoUpdater : public QObject, public AutoUpdater
{
    Q_OBJECT
public:
    // The version text's build number: lower-cased, every "m" and "s" removed.
    ZqAutoUpdater(const QString& feedUrl, const QString& version, QWidget* parent = nullptr);
    ~ZqAutoUpdater() override;

    void checkForUpdates() override;

    QList<ZqUpdateItem> parseAppcast(const QDomDocument& document) const;
    void loadSkippedVersions(const QList<ZqUpdateItem>& items);
    bool isSkipped(const ZqUpdateItem& item) const;
    // Index of the newest update that is not skipped, -1 when there is none.
    int findBestUpdate(const QList<ZqUpdateItem>& items, bool allowMajor) const;
    void showDialog();
    static QString getOsString();

    quint32 build() const { return currentBuild; }
    // The update offered by the last check, and its dialog while it is open.
    qint32 offeredVersion() const { return updateVersion; }
    QDialog* updateDialog() const { return dialog; }
    bool isChecking() const { return pendingReplies > 0; }

    // Opens a web or mail link in the user's programs; anything else is refused.
    static bool openExternal(const QUrl& url);

public slots:
    void replyFinished(QNetworkReply* reply);
    void downloadVersion();
    void skipVersion();
    void linkClicked(const QUrl& url);

private:
    void blankReleaseNotes();

    QDialog* dialog = nullptr;
    QWebEngineView* releaseNotesView = nullptr;
    UpdaterWebPage* releaseNotesPage = nullptr;
    QNetworkAccessManager* network = nullptr;
    QUrl feedUrl;
    QString releaseNotesLink;
    QString downloadUrl;
    QString updateTitle;
    QString updateDescription;
    QString updateShortVersion;
    qint32 updateVersion = 0;
    qint32 updateMinimumAutoupdateVersion = 0;
    bool updateIsMajor = false;
    quint32 currentBuild = 0;
    qint32 skippedVersion = 0;
    qint32 skippedMajorVersion = 0;
    qint32 skippedMajorSubreleaseVersion = 0;
    int pendingReplies = 0;
};
