#include "vistreltest.h"

#include "../zqcommon/modalboxanswer.h"
#include "sparkleautoupdater.h"
#include "zqautoupdater.h"
#include "zqsettings.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDomDocument>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEnginePage>
#include <QWebEngineView>

// One update of a generated feed.
struct Item
{
    int version;
    int minimumAutoupdate = 0;
    int ignoreBelow = 0;
    QString shortVersion = QString();
};
Q_DECLARE_METATYPE(Item)

namespace {
// The release-notes view needs the web engine: set up before the application exists.
const bool webEngineReady = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();


QByteArray appcast(const QList<Item>& items)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<rss xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                     "<channel><title>Updates</title>";
    for (const Item& item : items) {
        xml += "<item><title>Build " + QByteArray::number(item.version) + "</title>";
        if (item.minimumAutoupdate)
            xml += "<sparkle:minimumAutoupdateVersion> " + QByteArray::number(item.minimumAutoupdate)
                + " </sparkle:minimumAutoupdateVersion>";
        if (item.ignoreBelow)
            xml += "<sparkle:ignoreSkippedUpgradesBelowVersion>" + QByteArray::number(item.ignoreBelow)
                + "</sparkle:ignoreSkippedUpgradesBelowVersion>";
        xml += "<description><![CDATA[<p>Notes</p>]]></description>";
        xml += "<enclosure url=\"https://downloads.example.com/vistrel-" + QByteArray::number(item.version)
            + ".dmg\" sparkle:version=\"" + QByteArray::number(item.version) + "\"";
        if (!item.shortVersion.isEmpty())
            xml += " sparkle:shortVersionString=\"" + item.shortVersion.toUtf8() + "\"";
        xml += "/></item>";
    }
    return xml + "</channel></rss>";
}

// Serves one document over HTTP on the loopback address.
class FeedServer : public QTcpServer
{
public:
    explicit FeedServer(QByteArray body = {}) : body(std::move(body))
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
                    socket->setProperty("request", request);
                    if (!request.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: "
                                  + QByteArray::number(this->body.size()) + "\r\nConnection: close\r\n\r\n" + this->body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QString("http://127.0.0.1:%1/appcast.xml").arg(serverPort()); }
    QByteArray body;
    int requests = 0;
};

void clearSkips()
{
    for (const char* key : {"versioncheck/skipversion", "versioncheck/skipmajorversion",
                            "versioncheck/skipmajorsubreleaseversion"})
        settings.remove(key);
}

QDialog* updateWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->windowTitle() == "Software Update")
            return d;
    return nullptr;
}

QPushButton* button(QDialog* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void closeUpdateWindows()
{
    while (QDialog* d = updateWindow())
        d->close();
    QTest::qWait(10);
}
} // namespace

class TestAutoUpdater : public QObject
{
    Q_OBJECT
public slots:
    void openUrl(const QUrl& url) { opened.append(url); }

private:
    QList<QUrl> opened;

    // Runs one check against the feed and waits for its answer.
    void check(ZqAutoUpdater& updater)
    {
        updater.checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(!updater.isChecking(), 10000);
    }

private slots:
    void init()
    {
        clearSkips();
        closeUpdateWindows();
        opened.clear();
    }

    void buildNumberFromVersionText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<uint>("build");
        QTest::newRow("plain") << "4711" << 4711u;
        QTest::newRow("m suffix") << "4711m" << 4711u;
        QTest::newRow("capital S") << "4711S" << 4711u;
        QTest::newRow("not a number") << "1.2.3" << 0u;
        QTest::newRow("too large") << "99999999999" << 0u;
        QTest::newRow("empty") << "" << 0u;
    }

    void buildNumberFromVersionText()
    {
        QFETCH(QString, version);
        QFETCH(uint, build);
        QCOMPARE(ZqAutoUpdater("http://127.0.0.1/", version).build(), build);
    }

    void parsesAppcast()
    {
        QDomDocument document;
        QVERIFY(document.setContent(QByteArray(
            "<rss><channel><item><title> A </title>"
            "<enclosure url=\"u1\" sparkle:version=\"5\"/>"
            "<enclosure url=\"mac\" sparkle:version=\"9\" sparkle:os=\"macos\"/>"
            "<enclosure url=\"u2\" sparkle:version=\"6\" sparkle:shortVersionString=\"1.6\"/>"
            "<sparkle:minimumAutoupdateVersion>abc</sparkle:minimumAutoupdateVersion></item>"
            "<item><enclosure url=\"only-os\" sparkle:version=\"8\" sparkle:os=\"windows\"/></item>"
            "<item><enclosure url=\"u3\" sparkle:version=\"7\"/></item>"
            "<item><enclosure url=\"zero\" sparkle:version=\"0\"/></item></channel></rss>")));
        ZqAutoUpdater updater("http://127.0.0.1/", "1");
        const QList<ZqUpdateItem> items = updater.parseAppcast(document);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).title, QString("A"));
        QCOMPARE(items.at(0).version, 6);
        QCOMPARE(items.at(0).url, QString("u2"));
        QCOMPARE(items.at(0).shortVersionString, QString("1.6"));
        QCOMPARE(items.at(0).minimumAutoupdateVersion, 0);
        QCOMPARE(items.at(1).shortVersionString, QString("7"));

        QVERIFY(document.setContent(QByteArray("<feed><channel><item><enclosure sparkle:version=\"5\"/></item>"
                                               "</channel></feed>")));
        QVERIFY(updater.parseAppcast(document).isEmpty());
    }

    void picksBestUpdate_data()
    {
        QTest::addColumn<QString>("build");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QList<int>>("skips"); // skipversion, skipmajorversion, skipmajorsubreleaseversion
        QTest::addColumn<bool>("interactive");
        QTest::addColumn<int>("offered");
        QTest::addColumn<QString>("shortVersion");
        const QList<int> none{0, 0, 0};
        QTest::newRow("ordinary before newer major")
            << "90" << QList<Item>{{100}, {120, 115}, {110}} << none << false << 110 << "110";
        QTest::newRow("major when nothing else")
            << "112" << QList<Item>{{110}, {120, 115}} << none << false << 120 << "120";
        QTest::newRow("same version: first wins")
            << "90" << QList<Item>{{100, 0, 0, "first"}, {100, 0, 0, "second"}} << none << false << 100 << "first";
        QTest::newRow("nothing newer") << "130" << QList<Item>{{100}, {120}} << none << false << 0 << "";
        QTest::newRow("skipped and older")
            << "90" << QList<Item>{{100}, {110}} << QList<int>{110, 0, 0} << false << 0 << "";
        QTest::newRow("newer than skipped")
            << "90" << QList<Item>{{110}, {111}} << QList<int>{110, 0, 0} << false << 111 << "111";
        QTest::newRow("interactive ignores skips")
            << "90" << QList<Item>{{110}} << QList<int>{110, 0, 0} << true << 110 << "110";
        QTest::newRow("major skip")
            << "100" << QList<Item>{{118, 115}, {119, 110}} << QList<int>{0, 115, 120} << false << 0 << "";
        QTest::newRow("major skip overridden by item")
            << "100" << QList<Item>{{118, 115}, {125, 115, 121}} << QList<int>{0, 115, 120} << false << 125 << "125";
        QTest::newRow("major skip over once build passes it")
            << "116" << QList<Item>{{118, 115}} << QList<int>{0, 115, 120} << false << 118 << "118";
    }

    void picksBestUpdate()
    {
        QFETCH(QString, build);
        QFETCH(QList<Item>, items);
        QFETCH(QList<int>, skips);
        QFETCH(bool, interactive);
        QFETCH(int, offered);
        QFETCH(QString, shortVersion);
        settings.setValue("versioncheck/skipversion", skips.at(0));
        settings.setValue("versioncheck/skipmajorversion", skips.at(1));
        settings.setValue("versioncheck/skipmajorsubreleaseversion", skips.at(2));
        FeedServer server(appcast(items));
        ZqAutoUpdater updater(server.url(), build);
        updater.interactive = interactive;
        ModalBoxAnswer answer;
        answer.arm();
        check(updater);
        QCOMPARE(server.requests, 1);
        QCOMPARE(updater.offeredVersion(), offered);
        QDialog* dialog = updateWindow();
        QCOMPARE(dialog != nullptr, offered != 0);
        if (dialog) {
            bool found = false;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                found = found || label->text().endsWith("Version " + shortVersion + " is now available.");
            QVERIFY(found);
        }
        QCOMPARE(answer.boxes, interactive && !offered ? 1 : 0);
    }

    void plainSkipOfMajorBecomesMajorSkip()
    {
        settings.setValue("versioncheck/skipversion", 120);
        FeedServer server(appcast({{120, 115}}));
        ZqAutoUpdater updater(server.url(), "100");
        updater.interactive = false;
        check(updater);
        QCOMPARE(updater.offeredVersion(), 0);
        QCOMPARE(settings.value("versioncheck/skipversion").toInt(), 0);
        QCOMPARE(settings.value("versioncheck/skipmajorversion").toInt(), 115);
        QCOMPARE(settings.value("versioncheck/skipmajorsubreleaseversion").toInt(), 120);
    }

    void skipButtonStoresSkip_data()
    {
        QTest::addColumn<Item>("item");
        QTest::addColumn<QList<int>>("skips");
        QTest::newRow("ordinary") << Item{110} << QList<int>{110, 0, 0};
        QTest::newRow("major") << Item{120, 115} << QList<int>{0, 115, 120};
    }

    void skipButtonStoresSkip()
    {
        QFETCH(Item, item);
        QFETCH(QList<int>, skips);
        FeedServer server(appcast({item}));
        ZqAutoUpdater updater(server.url(), "100");
        updater.interactive = false;
        check(updater);
        QDialog* dialog = updateWindow();
        QVERIFY(dialog);
        QTest::mouseClick(button(dialog, "Skip This Version"), Qt::LeftButton);
        QTRY_VERIFY(!updateWindow());
        QTRY_VERIFY(!updater.updateDialog());
        QCOMPARE(settings.value("versioncheck/skipversion", 0).toInt(), skips.at(0));
        QCOMPARE(settings.value("versioncheck/skipmajorversion", 0).toInt(), skips.at(1));
        QCOMPARE(settings.value("versioncheck/skipmajorsubreleaseversion", 0).toInt(), skips.at(2));
        // The next background check stays silent; an interactive one offers it again.
        check(updater);
        QVERIFY(!updateWindow());
        updater.interactive = true;
        check(updater);
        QVERIFY(updateWindow());
    }

    void remindMeLaterStoresNothing()
    {
        FeedServer server(appcast({{110}}));
        ZqAutoUpdater updater(server.url(), "100");
        updater.interactive = false;
        check(updater);
        QTest::mouseClick(button(updateWindow(), "Remind Me Later"), Qt::LeftButton);
        QTRY_VERIFY(!updateWindow());
        QVERIFY(!settings.contains("versioncheck/skipversion"));
        check(updater);
        QVERIFY(updateWindow());
    }

    void downloadOpensOnlyWebLinks_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QByteArray("https://downloads.example.com/vistrel-110.dmg") << true;
        QTest::newRow("local program") << QByteArray("file:///bin/sh") << false;
    }

    void downloadOpensOnlyWebLinks()
    {
        QFETCH(QByteArray, url);
        QFETCH(bool, opened);
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        QDesktopServices::setUrlHandler("file", this, "openUrl");
        QByteArray feed = appcast({{110}});
        feed.replace("https://downloads.example.com/vistrel-110.dmg", url);
        FeedServer server(feed);
        ZqAutoUpdater updater(server.url(), "100");
        check(updater);
        QTest::mouseClick(button(updateWindow(), "Download Update"), Qt::LeftButton);
        QTRY_VERIFY(!updateWindow());
        QCOMPARE(this->opened, opened ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("file");
    }

    void noNetworkIsReportedPlainly_data()
    {
        QTest::addColumn<bool>("interactive");
        QTest::newRow("interactive") << true;
        QTest::newRow("background") << false;
    }

    void noNetworkIsReportedPlainly()
    {
        QFETCH(bool, interactive);
        quint16 port = 0;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        ZqAutoUpdater updater(QString("http://127.0.0.1:%1/appcast.xml").arg(port), "100");
        updater.interactive = interactive;
        ModalBoxAnswer answer;
        answer.arm();
        check(updater);
        QCOMPARE(answer.boxes, interactive ? 1 : 0);
        if (interactive)
            QVERIFY2(answer.text.startsWith("Connection Error: "), qPrintable(answer.text));
        QVERIFY(!updateWindow());
    }

    void unreadableFeedShowsNothing()
    {
        FeedServer server("<rss><channel><item>");
        ZqAutoUpdater updater(server.url(), "100");
        updater.interactive = true;
        ModalBoxAnswer answer;
        answer.arm();
        check(updater);
        QCOMPARE(answer.boxes, 0);
        QVERIFY(!updateWindow());
    }

    void emptyNotesShowOnlyTheStyle()
    {
        QByteArray feed = appcast({{110}});
        feed.replace("<description><![CDATA[<p>Notes</p>]]></description>", "");
        FeedServer server(feed);
        ZqAutoUpdater updater(server.url(), "100");
        check(updater);
        QDialog* dialog = updateWindow();
        QVERIFY(dialog);
        auto* view = dialog->findChild<QWebEngineView*>();
        QVERIFY(view);
        // The page as the engine holds it, asked for again until the notes have loaded.
        // Shared with the callback, which may come after this test is over.
        auto html = QSharedPointer<QString>::create();
        const auto current = [&] {
            view->page()->toHtml([html](const QString& text) { *html = text; });
            return *html;
        };
        QTRY_VERIFY_WITH_TIMEOUT(current().contains("</style>"), 10000);
        static const QRegularExpression onlyStyle(
            QStringLiteral("^<html><head><style>body \\{[^<]*\\}</style></head><body></body></html>$"));
        QVERIFY2(onlyStyle.match(*html).hasMatch(), qPrintable(*html));
    }

    void sparkleInterfaceUsesOwnFeedReader()
    {
        FeedServer server(appcast({{110}}));
        QCoreApplication::setApplicationVersion("100");
        std::unique_ptr<AutoUpdater> updater = std::make_unique<SparkleAutoUpdater>(server.url());
        updater->interactive = false;
        updater->checkForUpdates();
        QTRY_VERIFY_WITH_TIMEOUT(updateWindow(), 10000);
        QCOMPARE(server.requests, 1);
    }

    void feedAddressIsASetting()
    {
        QVERIFY(AutoUpdater::feedUrlSetting().isEmpty());
        settings.setValue("versioncheck/feedurl", " https://updates.example.com/appcast.xml ");
        QCOMPARE(AutoUpdater::feedUrlSetting(), QString("https://updates.example.com/appcast.xml"));
        settings.remove("versioncheck/feedurl");
    }

    void cleanupTestCase() { closeUpdateWindows(); }
};

VISTREL_TEST_MAIN(TestAutoUpdater)
#include "tst_zqautoupdater.moc"
