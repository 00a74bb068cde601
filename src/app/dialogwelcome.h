#pragma once

#include <QDialog>
#include <QList>
#include <QNetworkReply>
#include <QSslError>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

class QCheckBox;
class QFrame;
class QListWidgetItem;
class QMainWindow;
class QNetworkAccessManager;
class QTextBrowser;
class QTextDocument;

// Base of the welcome screen: the maker's news feed rendered as a short page,
// and the footer with "Show on startup".
class DialogWelcome : public QDialog
{
    Q_OBJECT
public:
    DialogWelcome(QMainWindow* parent, bool unused);

    // Where the news feed is read from; tests point it at a local file or server.
    static QUrl feedUrl;
    QString newsHtml() const { return newsParts.join(QString()); }

public slots:
    void accept() override;
    void reject() override;
    virtual void parseXml();
    virtual QFrame* createFooterFrame();
    virtual void newProject();
    virtual void openProject();
    virtual void openRecentProject(QListWidgetItem* item);
    virtual void linkActivated(const QString& url);
    virtual void showGettingStarted();
    virtual void showDocumentation();
    virtual void slotReadyRead();
    virtual void slotReadFinished();
    virtual void slotError(QNetworkReply::NetworkError code);
    virtual void slotSslErrors(const QList<QSslError>& errors);

signals:
    void newsFinished();

protected:
    QCheckBox* showOnStartup = nullptr;
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    QXmlStreamReader xml;
    QString currentTag;
    QString linkString;
    QString titleString;
    QString dateString;
    QTextDocument* newsDocument = nullptr;
    QTextBrowser* newsBrowser = nullptr;
    QStringList newsParts;
    qint32 itemCount = 0;
    QFrame* footerFrame = nullptr;
};
