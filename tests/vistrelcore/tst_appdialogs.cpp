// The application's dialogs driven as a user drives them (no modal run is
// waited on), the news feed read from local files and a refused loopback port,
// and the project URLs of the "vsrt" scheme.

#include "app/appresources.h"
#include "app/dialogcubefacequality.h"
#include "app/dialogpanowelcome.h"
#include "app/dialogsettings.h"
#include "app/dlgpanoabout.h"
#include "app/zqpanonetworkmanager.h"
#include "modaldialogdriver.h"
#include "thumbnailproject.h"
#include "zqapplication/zqapplication.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramanode/zqpanoramanode.h"
#include "vistreltest.h"
#include "zqimagetools.h"
#include "zqsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QNetworkReply>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {

QString rssItem(int i, const QString& date)
{
    return QStringLiteral("<item><title>News %1 &amp; more</title><link>https://example.org/%1</link>"
                          "<pubDate>%2</pubDate></item>")
        .arg(i)
        .arg(date);
}

void saveShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    widget->show();
    QTest::qWait(50);
    widget->grab().save(folder + "/" + name + ".png");
}

} // namespace

class TestAppDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cubeFaceQuality_data();
    void cubeFaceQuality();
    void cubeFaceControlsFollowEachOther();
    void preferencesSurviveRestart();
    void preferencesCancelWritesNothing();
    void welcomeNews_data();
    void welcomeNews();
    void welcomeStartupChoice();
    void aboutText();
    void projectUrls_data();
    void projectUrls();

private:
    QTemporaryDir dir;
};

void TestAppDialogs::initTestCase()
{
    initCubefaceNames();
    QCoreApplication::setApplicationVersion("8.0.11");
}

void TestAppDialogs::cubeFaceQuality_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("tick");    // faces ticked (1) or unticked (0) by the user, -1 untouched
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("all default, OK") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{-1, -1, -1, -1, -1, -1} << true
                                     << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("out of range clamped") << QList<int>{150, 0, 0, 0, 0, -5} << QList<int>{-1, -1, -1, -1, -1, -1}
                                          << true << QList<int>{100, 0, 0, 0, 0, 1};
    QTest::newRow("ticking starts at the output's quality")
        << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{1, -1, -1, -1, -1, -1} << true << QList<int>{70, 0, 0, 0, 0, 0};
    QTest::newRow("unticking stores 0") << QList<int>{90, 50, 0, 0, 0, 0} << QList<int>{0, -1, -1, -1, -1, -1} << true
                                        << QList<int>{0, 50, 0, 0, 0, 0};
    QTest::newRow("cancel keeps all") << QList<int>{90, 50, 0, 0, 0, 0} << QList<int>{0, 0, 1, 1, 1, 1} << false
                                      << QList<int>{90, 50, 0, 0, 0, 0};
}

void TestAppDialogs::cubeFaceQuality()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, tick);
    QFETCH(bool, ok);
    QFETCH(QList<int>, expected);
    int faces[6];
    std::copy(stored.begin(), stored.end(), faces);
    DialogCubefaceQuality dialog(nullptr, 70, faces);
    for (int face = 0; face < 6; ++face) {
        QCOMPARE(dialog.faceCheck[face]->text(), cubefaceName[face]);
        QCOMPARE(dialog.faceSpin[face]->isEnabled(), stored[face] != 0);
        if (stored[face] == 0)
            QCOMPARE(dialog.faceSpin[face]->value(), 70);
        if (tick[face] >= 0)
            dialog.faceCheck[face]->setChecked(tick[face] == 1);
    }
    if (ok)
        dialog.saveAndClose();
    else
        dialog.reject();
    QCOMPARE(QList<int>(faces, faces + 6), expected);
    QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));

    // Without an array nothing is read or written.
    DialogCubefaceQuality empty(nullptr, 55, nullptr);
    QCOMPARE(empty.faceSpin[3]->value(), 55);
    empty.saveAndClose();
}

void TestAppDialogs::cubeFaceControlsFollowEachOther()
{
    int faces[6] = {0, 80, 0, 0, 0, 0};
    DialogCubefaceQuality dialog(nullptr, 70, faces);
    dialog.faceSlider[1]->setValue(33);
    QCOMPARE(dialog.faceSpin[1]->value(), 33);
    dialog.faceSpin[1]->setValue(44);
    QCOMPARE(dialog.faceSlider[1]->value(), 44);
    saveShot(&dialog, "cubefacequality");
}

// Every control of every page changed and stored; a second store on the same
// file, as the next run opens it, reads the new values back.
void TestAppDialogs::preferencesSurviveRestart()
{
    QStringList keys;
    ModalDialogDriver restartMessages; // the theme and icon size changes ask for a restart
    {
        DialogSettings dialog;
        saveShot(&dialog, "preferences");
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            box->setChecked(!box->isChecked());
        for (QSpinBox* box : dialog.findChildren<QSpinBox*>())
            box->setValue(box->minimum() + 7);
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            if (!edit->parent()->inherits("QAbstractSpinBox"))
                edit->setText(QStringLiteral("/tmp/edited"));
        dialog.findChildren<QRadioButton*>().at(1)->setChecked(true);
        QComboBox* units = dialog.findChildren<QComboBox*>().at(1);
        units->setCurrentIndex(1 - units->currentIndex());
        dialog.saveAndClose();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    ZqSettings().sync();
    QSettings nextRun(ZqSettings::store()->fileName(), QSettings::IniFormat);
    const struct {
        const char* key;
        QVariant value;
    } expected[] = {
        {"general/welcomescreen", false},
        {"general/quitlastwindow", false},
        {"general/darktheme", false},
        {"general/systemtheme", false},
        {"general/autobackupinterval", 7},
        {"general/autobackupcount", 8},
        {"general/skin/dir", "/tmp/edited"},
        {"general/html/dir8", "/tmp/edited"},
        {"general/outputfolder", "/tmp/edited"},
        {"general/memory", 57},
        {"general/autoreload", false},
        {"general/compresstiff", true},
        {"webserver/enabled", false},
        {"webserver/port", 7},
        {"versioncheck/enabled", false},
        {"ffmpeg/executable", "/tmp/edited"},
        {"patch/defaultname", "/tmp/edited"},
    };
    for (const auto& entry : expected) {
        const QString key = QString::fromLatin1(entry.key);
        // The next run asks with the same key through the same kind of store.
        const QVariant stored = nextRun.value(ZqSettings::storedKey(key));
        QVERIFY2(stored.toString() == entry.value.toString(), qPrintable(key + " = " + stored.toString()));
    }
    QVERIFY(nextRun.contains(ZqSettings::storedKey("general/units")));
}

void TestAppDialogs::preferencesCancelWritesNothing()
{
    ZqSettings().setValue("general/outputfile", "kept");
    DialogSettings dialog;
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        edit->setText("changed");
    dialog.reject();
    QCOMPARE(ZqSettings().value("general/outputfile").toString(), QString("kept"));
}

void TestAppDialogs::welcomeNews_data()
{
    QTest::addColumn<QString>("feed");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QString five;
    for (int i = 1; i <= 5; ++i)
        five += rssItem(i, "Tue, 15 Dec 2026 12:00:00 +0000");
    QTest::newRow("three of five, dates cut")
        << "<rss><channel><title>Channel</title>" + five + "</channel></rss>"
        << QStringList{"<a href=\"https://example.org/1\">News 1 &amp; more</a><br><small>Tue, 15 Dec 2026<br><br></small>",
                       "News 3", "&lt;more&gt;</a></small>", "</body></html>", "small {color: white}"}
        << QStringList{"News 4", "12:00:00"};
    QTest::newRow("first item takes the channel title")
        << "<rss><channel><title>Channel</title><item><link>https://example.org/x</link><pubDate>short</pubDate></item>"
           "</channel></rss>"
        << QStringList{">Channel</a><br><small>short<br>"} << QStringList{};
    QTest::newRow("markup in titles stays text")
        << "<rss><channel><item><title>&lt;img src=x&gt;</title><link>\"onclick</link></item></channel></rss>"
        << QStringList{"&lt;img src=x&gt;", "href=\"&quot;onclick\""} << QStringList{"<img src=x>"};
    QTest::newRow("unreachable server") << QString() << QStringList{"<h4>Network error</h4>", "&lt;more&gt;"}
                                        << QStringList{};
}

void TestAppDialogs::welcomeNews()
{
    QFETCH(QString, feed);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    // Without a stored theme the page is for the dark one.
    ZqSettings().remove("general/darktheme");
    if (feed.isEmpty()) {
        // A loopback port nobody listens on: refused at once.
        DialogWelcome::feedUrl = QUrl("http://127.0.0.1:9/rss.xml");
    } else {
        QFile file(dir.filePath("rss.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(feed.toUtf8());
        file.close();
        DialogWelcome::feedUrl = QUrl::fromLocalFile(file.fileName());
    }
    QMainWindow window;
    DialogPanoWelcome dialog(&window);
    QSignalSpy finished(&dialog, &DialogWelcome::newsFinished);
    QVERIFY(finished.wait(10000));
    const QString html = dialog.newsHtml();
    for (const QString& text : present)
        QVERIFY2(html.contains(text), qPrintable(html));
    for (const QString& text : absent)
        QVERIFY2(!html.contains(text), qPrintable(html));
    QCOMPARE(html.count("<br><br></small>"), feed.isEmpty() ? 0 : std::min<qsizetype>(3, feed.count("<item>")));
    if (QTest::currentDataTag() == QLatin1String("three of five, dates cut")) {
        dialog.resize(820, 520);
        saveShot(&dialog, "welcome");
    }
}

void TestAppDialogs::welcomeStartupChoice()
{
    DialogWelcome::feedUrl = QUrl::fromLocalFile(dir.filePath("none.xml"));
    ZqSettings().remove("general/welcomescreen");
    QMainWindow window;
    {
        DialogPanoWelcome dialog(&window);
        dialog.findChild<QCheckBox*>()->setChecked(false);
        dialog.reject();
    }
    QVERIFY(!ZqSettings().contains("general/welcomescreen"));
    {
        DialogPanoWelcome dialog(&window);
        dialog.findChild<QCheckBox*>()->setChecked(false);
        dialog.accept();
    }
    QCOMPARE(ZqSettings().value("general/welcomescreen").toBool(), false);
}

void TestAppDialogs::aboutText()
{
    currentLanguage = "en";
    DlgPanoAbout about;
    const QString text = about.getAboutText();
    QVERIFY(text.contains("<h1>Vistrel</h1>"));
    QVERIFY(text.contains("Version:&nbsp;8.0.11 64bit"));
    QVERIFY(text.contains("Revision:&nbsp;22849/"));
    QVERIFY(text.contains("OpenGL:&nbsp;<br>&nbsp;&nbsp;&nbsp;<br>&nbsp;&nbsp;&nbsp;<br>&nbsp;&nbsp;&nbsp;<br>"));
    QVERIFY(!text.contains("white-space:pre"));
    QVERIFY(!text.contains("Commit:"));
    QVERIFY(DlgPanoAbout::getLegal().contains("<html", Qt::CaseInsensitive));
    about.resize(760, 520);
    saveShot(&about, "about");
}

void TestAppDialogs::projectUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("post");
    QTest::addColumn<int>("status");
    QTest::newRow("thumbnail") << "vsrt://node/thumb?id=node1" << false << 200;
    QTest::newRow("thumbnail sized") << "vsrt://node/thumb?id=node1&w=64&h=64" << false << 200;
    QTest::newRow("unknown node") << "vsrt://node/thumb?id=nothere" << false << 404;
    QTest::newRow("other path") << "vsrt://node/preview?id=node1" << false << 404;
    QTest::newRow("post goes to the network") << "vsrt://node/thumb?id=node1" << true << 0;
}

void TestAppDialogs::projectUrls()
{
    QFETCH(QString, url);
    QFETCH(bool, post);
    QFETCH(int, status);
    const auto project = thumbnailProject(dir.path());
    QVERIFY(project);

    ZqPanoNetworkManager manager(nullptr, project);
    QNetworkRequest request{QUrl(url)};
    QScopedPointer<QNetworkReply> reply(post ? manager.post(request, QByteArray("x")) : manager.get(request));
    QCOMPARE(qobject_cast<ZqPanoNetworkReply*>(reply.data()) != nullptr, !post);
    if (post)
        return;
    QSignalSpy finished(reply.data(), &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->rawHeader("Cache-Control"), QByteArray("no-cache, must-revalidate"));
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // Read in uneven pieces: the body comes whole and in order.
    QByteArray body;
    while (reply->bytesAvailable() > 0)
        body += reply->read(7);
    QCOMPARE(qint64(body.size()), length);
    QCOMPARE(static_cast<ZqPanoNetworkReply*>(reply.data())->bytesTotal(), 0);
    if (status == 404) {
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        QCOMPARE(body, QByteArray("no data"));
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QString("text/html"));
        return;
    }
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QString("image/png"));
    const QImage thumb = QImage::fromData(body, "PNG");
    QVERIFY(!thumb.isNull());
    const QSize box = url.contains("w=64") ? QSize(64, 64) : QSize(120, 60);
    QVERIFY2(thumb.width() <= box.width() && thumb.height() <= box.height(), qPrintable(QString::number(thumb.width())));
    QVERIFY(thumb.width() == box.width() || thumb.height() == box.height());
}

VISTREL_TEST_MAIN(TestAppDialogs)
#include "tst_appdialogs.moc"
