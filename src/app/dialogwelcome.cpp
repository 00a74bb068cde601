#include "dialogwelcome.h"

#include "zqapplication/zqapplication.h"
#include "zqsettings.h"

#include <QCheckBox>
#include <QDebug>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPushButton>
#include <QSysInfo>
#include <QTextDocument>

QUrl DialogWelcome::feedUrl = QUrl(QStringLiteral("https://www.larkwoodsoftware.com/rss.xml"));

DialogWelcome::DialogWelcome(QMainWindow* parent, bool unused)
    : QDialog(parent, Qt::WindowFlags(0x1000))
{
    Q_UNUSED(unused)
    const QPalette colors = palette();
    const bool dark = ZqSettings().value(QStringLiteral("general/darktheme"), true).toBool();
    newsParts << QStringLiteral("<html><head><title>Larkwood News</title>\n")
              << QStringLiteral("<style>body {font-family: Arial, Helvetica, sans-serif; margin: 0; border: 0; "
                                "background-color:")
                     + colors.color(QPalette::Window).name() + QStringLiteral("} a:link {color: ")
                     + colors.color(QPalette::Link).name()
                     + QStringLiteral("; text-decoration: none;} a:hover {text-decoration: underline;} small {color: ")
                     + (dark ? QStringLiteral("white") : QStringLiteral("black")) + QStringLiteral("}; </style>\n")
              << QStringLiteral("</head>\n") << QStringLiteral("<body>\n");

    manager = new QNetworkAccessManager(this);
    QNetworkRequest request(feedUrl);
    const QString agent = (zqApp ? zqApp->zqAppVerRev() : QCoreApplication::applicationName()) + QLatin1Char(' ')
                          + QSysInfo::prettyProductName() + QStringLiteral(" (") + currentLanguage + QLatin1Char(')');
    request.setRawHeader("User-Agent", agent.toLatin1());
    reply = manager->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &DialogWelcome::slotReadyRead);
    connect(reply, &QNetworkReply::finished, this, &DialogWelcome::slotReadFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &DialogWelcome::slotError);
    connect(reply, &QNetworkReply::sslErrors, this, &DialogWelcome::slotSslErrors);
}

QFrame* DialogWelcome::createFooterFrame()
{
    footerFrame = new QFrame(this);
    footerFrame->setFrameShape(QFrame::NoFrame);
    auto* layout = new QHBoxLayout(footerFrame);
    showOnStartup = new QCheckBox(tr("Show on startup"), footerFrame);
    showOnStartup->setChecked(true);
    layout->addWidget(showOnStartup);
    layout->addStretch();
    auto* close = new QPushButton(tr("Close"), footerFrame);
    connect(close, &QPushButton::clicked, this, &DialogWelcome::accept);
    layout->addWidget(close);
    return footerFrame;
}

void DialogWelcome::accept()
{
    if (showOnStartup)
        ZqSettings().setValue(QStringLiteral("general/welcomescreen"), showOnStartup->isChecked());
    QDialog::accept();
    if (zqApp)
        zqApp->automaticUpdateCheck();
}

void DialogWelcome::reject()
{
    QDialog::reject();
    if (zqApp)
        zqApp->automaticUpdateCheck();
}

void DialogWelcome::newProject() { accept(); }
void DialogWelcome::openProject() { accept(); }

void DialogWelcome::openRecentProject(QListWidgetItem* item)
{
    Q_UNUSED(item)
    accept();
}

void DialogWelcome::linkActivated(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}

void DialogWelcome::showGettingStarted()
{
    QString version = QCoreApplication::applicationVersion();
    version.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('.'), QLatin1Char('_'));
    QDesktopServices::openUrl(QUrl(QStringLiteral("http://www.larkwoodsoftware.com/tutorial/%1/%2")
                                       .arg(version.section(QLatin1Char('_'), 0, 0), version)));
}

void DialogWelcome::showDocumentation()
{
    if (zqApp)
        zqApp->openHelp(QString(), QString());
}

void DialogWelcome::slotReadyRead()
{
    xml.addData(reply->readAll());
    parseXml();
}

void DialogWelcome::parseXml()
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            currentTag = xml.name().toString();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            if (currentTag == QLatin1String("title"))
                titleString = xml.text().toString();
            else if (currentTag == QLatin1String("link"))
                linkString = xml.text().toString();
            else if (currentTag == QLatin1String("pubDate"))
                dateString = xml.text().toString();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("item")) {
            if (itemCount < 3) {
                // The feed is outside input: its texts are escaped so nothing in them becomes markup.
                newsParts << QStringLiteral("<a href=\"%1\">").arg(linkString.toHtmlEscaped()) << titleString.toHtmlEscaped()
                          << QStringLiteral("</a><br><small>") << dateString.left(16).toHtmlEscaped()
                          << QStringLiteral("<br><br></small>");
            }
            ++itemCount;
            titleString.clear();
            linkString.clear();
            dateString.clear();
        }
    }
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        qDebug() << "XML ERROR:" << xml.lineNumber() << ": " << xml.errorString();
}

void DialogWelcome::slotReadFinished()
{
    newsParts << QStringLiteral("<small><a href=\"%1\">&lt;").arg(QStringLiteral("https://www.larkwoodsoftware.com/blog"))
                     + tr("more") + QStringLiteral("&gt;</a></small>")
              << QStringLiteral("</body></html>");
    if (newsDocument)
        newsDocument->setHtml(newsHtml());
    emit newsFinished();
}

void DialogWelcome::slotError(QNetworkReply::NetworkError code)
{
    newsParts << QStringLiteral("<h4>Network error</h4>");
    qDebug() << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
}

void DialogWelcome::slotSslErrors(const QList<QSslError>& errors)
{
    for (const QSslError& error : errors)
        qDebug() << error.errorString();
}
