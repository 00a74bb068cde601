#include "zqautoupdater.h"

#include "updaterwebpage.h"
#include "zqsettings.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {
const QString skipVersionKey = QStringLiteral("versioncheck/skipversion");
const QString skipMajorVersionKey = QStringLiteral("versioncheck/skipmajorversion");
const QString skipMajorSubreleaseKey = QStringLiteral("versioncheck/skipmajorsubreleaseversion");

qint32 readInt(const QString& text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

ZqAutoUpdater::ZqAutoUpdater(const QString& feedUrl, const QString& version, QWidget* parent)
    : feedUrl(feedUrl)
{
    Q_UNUSED(parent);
    QString build = version.toLower();
    build.remove('m');
    build.remove('s');
    bool ok = false;
    currentBuild = build.toUInt(&ok, 10);
    if (!ok)
        currentBuild = 0;
}

ZqAutoUpdater::~ZqAutoUpdater()
{
    blankReleaseNotes();
    if (releaseNotesPage)
        releaseNotesPage->deleteLater();
}

QString ZqAutoUpdater::getOsString()
{
    return QStringLiteral("mac64");
}

void ZqAutoUpdater::checkForUpdates()
{
    if (!network) {
        network = new QNetworkAccessManager(this);
        connect(network, &QNetworkAccessManager::finished, this, &ZqAutoUpdater::replyFinished);
    }
    qDebug() << "URL:" << feedUrl;
    ++pendingReplies;
    network->get(QNetworkRequest(feedUrl));
}

void ZqAutoUpdater::replyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    pendingReplies = qMax(0, pendingReplies - 1);
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << reply->errorString();
        if (interactive)
            QMessageBox::information(nullptr, tr("Software Update"), tr("Connection Error: %1").arg(reply->errorString()),
                                     QMessageBox::Ok);
        return;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(reply->readAll(), &message, &line, &column)) {
        qDebug() << "Error:" << message << "in line " << line << "column" << column;
        return;
    }
    QList<ZqUpdateItem> items = parseAppcast(document);
    for (ZqUpdateItem& item : items)
        item.majorUpgrade = currentBuild < quint32(qMax(0, item.minimumAutoupdateVersion));
    loadSkippedVersions(items);
    int best = findBestUpdate(items, false);
    if (best < 0)
        best = findBestUpdate(items, true);
    if (best >= 0) {
        const ZqUpdateItem& item = items.at(best);
        updateVersion = item.version;
        updateMinimumAutoupdateVersion = item.minimumAutoupdateVersion;
        updateIsMajor = item.majorUpgrade;
        updateShortVersion = item.shortVersionString;
        downloadUrl = item.url;
        releaseNotesLink = item.releaseNotesLink;
        updateTitle = item.title;
        updateDescription = item.description;
        showDialog();
    } else if (interactive) {
        QMessageBox::information(nullptr, tr("Software Update"), tr("No updates available."), QMessageBox::Ok);
    }
}

QList<ZqUpdateItem> ZqAutoUpdater::parseAppcast(const QDomDocument& document) const
{
    QList<ZqUpdateItem> items;
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("rss"))
        return items;
    const QDomElement channel = root.firstChildElement(QStringLiteral("channel"));
    for (QDomElement node = channel.firstChildElement(QStringLiteral("item")); !node.isNull();
         node = node.nextSiblingElement(QStringLiteral("item"))) {
        ZqUpdateItem item;
        for (QDomElement child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            const QString name = child.tagName();
            if (name == QLatin1String("title")) {
                item.title = child.text().trimmed();
            } else if (name == QLatin1String("description")) {
                item.description = child.text().trimmed();
            } else if (name == QLatin1String("sparkle:releaseNotesLink")) {
                item.releaseNotesLink = child.text().trimmed();
            } else if (name == QLatin1String("sparkle:minimumAutoupdateVersion")) {
                item.minimumAutoupdateVersion = readInt(child.text());
            } else if (name == QLatin1String("sparkle:ignoreSkippedUpgradesBelowVersion")) {
                item.ignoreSkippedUpgradesBelowVersion = readInt(child.text());
            } else if (name == QLatin1String("enclosure") && child.attribute(QStringLiteral("sparkle:os")).isEmpty()) {
                // Enclosures that name an operating system are not for this build.
                item.version = readInt(child.attribute(QStringLiteral("sparkle:version")));
                item.shortVersionString = child.attribute(QStringLiteral("sparkle:shortVersionString"));
                item.url = child.attribute(QStringLiteral("url"));
            }
        }
        if (item.version <= 0)
            continue;
        if (item.shortVersionString.isEmpty())
            item.shortVersionString = QString::number(item.version);
        items.append(item);
    }
    return items;
}

void ZqAutoUpdater::loadSkippedVersions(const QList<ZqUpdateItem>& items)
{
    skippedVersion = 0;
    skippedMajorVersion = 0;
    skippedMajorSubreleaseVersion = 0;
    if (interactive)
        return;
    skippedVersion = settings.value(skipVersionKey, 0).toInt();
    skippedMajorVersion = settings.value(skipMajorVersionKey, 0).toInt();
    skippedMajorSubreleaseVersion = settings.value(skipMajorSubreleaseKey, 0).toInt();
    if (skippedVersion <= 0)
        return;
    for (const ZqUpdateItem& item : items) {
        if (item.version != skippedVersion || !item.majorUpgrade)
            continue;
        // A plain skip of what turned out to be a major upgrade becomes a major skip.
        if (skippedMajorVersion < item.minimumAutoupdateVersion || skippedMajorSubreleaseVersion < skippedVersion) {
            skippedMajorVersion = item.minimumAutoupdateVersion;
            skippedMajorSubreleaseVersion = skippedVersion;
            settings.setValue(skipMajorVersionKey, skippedMajorVersion);
            settings.setValue(skipMajorSubreleaseKey, skippedMajorSubreleaseVersion);
        }
        skippedVersion = 0;
        settings.setValue(skipVersionKey, 0);
        break;
    }
}

bool ZqAutoUpdater::isSkipped(const ZqUpdateItem& item) const
{
    if (skippedMajorVersion > 0 && currentBuild < quint32(skippedMajorVersion) && item.minimumAutoupdateVersion > 0
        && item.minimumAutoupdateVersion <= skippedMajorVersion
        && (item.ignoreSkippedUpgradesBelowVersion <= 0
            || item.ignoreSkippedUpgradesBelowVersion <= skippedMajorSubreleaseVersion))
        return true;
    return skippedVersion > 0 && skippedVersion >= item.version;
}

int ZqAutoUpdater::findBestUpdate(const QList<ZqUpdateItem>& items, bool allowMajor) const
{
    int best = -1;
    for (int i = 0; i < items.size(); ++i) {
        const ZqUpdateItem& item = items.at(i);
        if (item.version <= 0 || quint32(item.version) <= currentBuild || isSkipped(item))
            continue;
        if (!allowMajor && item.majorUpgrade)
            continue;
        if (best < 0 || item.version > items.at(best).version)
            best = i;
    }
    return best;
}

void ZqAutoUpdater::showDialog()
{
    if (dialog)
        dialog->close();
    dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Software Update"));
    connect(dialog, &QObject::destroyed, this, [this] {
        dialog = nullptr;
        releaseNotesView = nullptr;
        releaseNotesPage = nullptr;
    });

    auto* row = new QHBoxLayout(dialog);
    auto* left = new QVBoxLayout;
    auto* icon = new QLabel(dialog);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    left->addWidget(icon);
    left->addStretch(10);
    row->addLayout(left);

    auto* right = new QVBoxLayout;
    const QString name = QApplication::applicationName();
    right->addWidget(new QLabel(tr("<b>There is a new version of %1 available!</b>").arg(name), dialog));
    right->addWidget(new QLabel(tr("%1 Version %2 is now available.").arg(name, updateShortVersion), dialog));
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    releaseNotesView = new QWebEngineView(dialog);
    releaseNotesPage = new UpdaterWebPage(releaseNotesView);
    releaseNotesPage->setBackgroundColor(dialog->palette().color(QPalette::Base));
    releaseNotesView->setPage(releaseNotesPage);
    scroll->setWidget(releaseNotesView);
    right->addWidget(scroll);

    if (!releaseNotesLink.isEmpty()) {
        releaseNotesView->load(QUrl(releaseNotesLink));
    } else {
        const QPalette palette = dialog->palette();
        updateDescription = QStringLiteral("<style>body { font-family: helvetica, arial, sans-serif;color:%1;"
                                           "background:%2; }</style>")
                                .arg(palette.color(QPalette::Text).name(), palette.color(QPalette::Base).name())
            + updateDescription;
        releaseNotesView->setHtml(updateDescription, feedUrl);
    }

    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* download = buttons->addButton(tr("Download Update"), QDialogButtonBox::YesRole);
    QPushButton* skip = buttons->addButton(tr("Skip This Version"), QDialogButtonBox::DestructiveRole);
    QPushButton* later = buttons->addButton(tr("Remind Me Later"), QDialogButtonBox::RejectRole);
    for (QPushButton* button : {download, skip, later})
        button->setAutoDefault(false);
    later->setDefault(true);
    connect(download, &QPushButton::clicked, this, &ZqAutoUpdater::downloadVersion);
    connect(skip, &QPushButton::clicked, this, &ZqAutoUpdater::skipVersion);
    connect(later, &QPushButton::clicked, dialog, &QDialog::reject);
    right->addWidget(buttons);
    row->addLayout(right);

    dialog->resize(600, 400);
    dialog->show();
}

void ZqAutoUpdater::blankReleaseNotes()
{
    if (releaseNotesView) {
        releaseNotesView->stop();
        releaseNotesView->load(QUrl(QStringLiteral("about:blank")));
    }
    if (releaseNotesPage)
        releaseNotesPage->load(QUrl(QStringLiteral("about:blank")));
}

void ZqAutoUpdater::downloadVersion()
{
    blankReleaseNotes();
    openExternal(QUrl(downloadUrl));
    // The user installs the downloaded version.
    QApplication::closeAllWindows();
}

void ZqAutoUpdater::skipVersion()
{
    blankReleaseNotes();
    if (dialog)
        dialog->reject();
    if (updateIsMajor) {
        settings.setValue(skipMajorVersionKey, updateMinimumAutoupdateVersion);
        settings.setValue(skipMajorSubreleaseKey, updateVersion);
    } else {
        settings.setValue(skipVersionKey, updateVersion);
    }
}

void ZqAutoUpdater::linkClicked(const QUrl& url)
{
    openExternal(url);
}

bool ZqAutoUpdater::openExternal(const QUrl& url)
{
    // Addresses come from the feed: only web and mail links are handed to the
    // desktop, never local files or programs registered for other schemes.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http") && scheme != QLatin1String("mailto")) {
        qDebug() << "Update: refusing to open" << url.toString();
        return false;
    }
    return QDesktopServices::openUrl(url);
}
