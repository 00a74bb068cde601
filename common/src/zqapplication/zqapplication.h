#pragma once

#include "zqasyncprogress.h"
#include "zqglobalshortcuts/zqglobalshortcuts.h"
#include "zqlogmessage.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QSharedPointer>

class DlgLogMessages;
class NimbrelApi;
class NimbrelAuth;
class QLockFile;
class QNetworkAccessManager;
class QNetworkReply;
class ZqTokenStore;

// The application object of the desktop products: single-instance lock,
// interface language, log, theme, shipped configuration and update check,
// crash-backup restore, the cloud account and skin component installation.
// The product derives from it and answers mainAppWindow().
class ZqApplication : public QApplication
{
    Q_OBJECT
public:
    ZqApplication(int& argc, char** argv);
    ~ZqApplication() override;

    virtual QWidget* mainAppWindow() = 0;
    virtual bool checkForAlphaVersions();
    virtual bool checkForBetaVersions();
    virtual void versionCheck(bool automatic);
    virtual QString getAppcastUrl();
    virtual void openWebServer();
    virtual void openHelp(const QString& page, const QString& anchor = QString());
    virtual QString zqCommitString();
    virtual QString zqBuildRevision();
    virtual QString zqAppVerRev();
    virtual bool useSmallIcons();
    virtual void createNimbrelConnection();
    virtual ZqAsyncProgressPtr nimbrelRequestApiToken();

    // Tries the single-instance lock without waiting; true only for the one
    // attempt that takes it. The taker offers the crash backups.
    bool tryInstanceLock();
    QString lockFilePath() const;

    int units();
    QFileDialog::Options getFileDlgOptions() const;
    QJsonValue getJsonConfig(const QString& key) const;
    QString websiteDomain() const;
    QNetworkAccessManager* networkManager();
    QDir defaultOutputTemplateDirectory() const;

    void readLocalConfig();
    void readOnlineConfig(QNetworkReply* reply);
    // Reads a configuration document's text; false when it held no "settings".
    bool readConfigText(const QByteArray& text);

    static void setupDarkTheme(QPalette& palette);
    static void setupLightTheme(QPalette& palette);

    // The secret store of the cloud tokens; the desktop's keychain unless replaced.
    void setTokenStore(QSharedPointer<ZqTokenStore> store);
    ZqTokenStore* tokenStore();

    // Addresses of the maker's services. Deployment values: production is
    // HTTPS on fixed hosts; only tests point them elsewhere.
    static QString websiteScheme;
    static QString websiteHost;
    static QString stagingHost;
    static QString cloudApiBase;
    static QString websiteBase(bool staging = false);

    ZqGlobalShortcuts shortcuts;
    int windowCount = 0;
    QList<ZqLogMessage> logMessages;
    QSharedPointer<NimbrelApi> zqapi;
    QSharedPointer<NimbrelAuth> nimbrelAuth;

signals:
    void signalNewMessage(ZqLogMessage* message);

public slots:
    void larkwoodConnected();
    void nimbrelConnected();
    void larkwoodRevoked();
    void nimbrelRevoked();
    void checkRestoreBackupProject(QStringList& backupFiles, QStringList& projectFiles, bool& restored);
    void checkRestoreBackupSkin(QString& backupFile, QString& skinFile, bool& restored);
    virtual void setupTheme();
    virtual void bringToFront();
    virtual void setupLanguage(const QString& language);
    virtual void automaticUpdateCheck();
    virtual void versionCheckManual();
    virtual void showLogMessageWindow();
    ZqAsyncProgressPtr connectNimbrelAccount(bool browserLogin);
    bool nimbrelConnectDialog();
    void revokeNimbrelAccess();
    void openComponentFile(const QString& path);
    void addLogMessage(const QString& source, const QString& text, ZqLogLevel level);
    void addLogMessage(const QString& source, const QString& text);
    void closeLogMessageWindow();

protected:
    // The folder whose "vistrel*.qm" files are the interface translations.
    QString defaultLanguageDirectory() const;

private:
    void storeRefreshToken(bool cloudLayer);
    void restoreRefreshTokens();

    QLockFile* lockFile = nullptr;
    QString lockPath;
    int cachedUnits = -1;
    QJsonObject jsonConfig;
    QNetworkAccessManager* netManager = nullptr;
    QPointer<DlgLogMessages> logWindow;
    QSharedPointer<ZqTokenStore> secretStore;
    bool secretStoreWarned = false;
    ZqAsyncProgressPtr tokensRestored;
};

// The one application object; `zqApp` is set by the program entry after construction.
extern ZqApplication* globalApp;
extern ZqApplication* zqApp;
// Code of the installed interface language; "en" when none was found.
extern QString currentLanguage;
