// A web page shows a node's thumbnail through the program's "vsrt" URLs, as a
// view of the project would. Runs under Xvfb: the web engine needs a display.

#include "app/zqpanourlschemehandler.h"
#include "thumbnailproject.h"
#include "vistreltest.h"

#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// The image's natural size, or -1 when it failed to load; read once the page has settled.
QSize imageSize(QWebEnginePage* page, const QString& id)
{
    // Shared with the callback, which may come after a timed-out wait.
    auto size = QSharedPointer<QSize>::create(-2, -2);
    page->runJavaScript(QStringLiteral("(function(){var i=document.getElementById('%1');"
                                       "return i.complete ? [i.naturalWidth || -1, i.naturalHeight || -1] : null;})()")
                            .arg(id),
                        [size](const QVariant& result) {
                            const QVariantList list = result.toList();
                            *size = list.size() == 2 ? QSize(list.at(0).toInt(), list.at(1).toInt()) : QSize(-3, -3);
                        });
    QDeadlineTimer deadline(10000);
    while (*size == QSize(-2, -2) && !deadline.hasExpired())
        QTest::qWait(20);
    return *size;
}

} // namespace

class TestAppProjectUrls : public QObject
{
    Q_OBJECT
private slots:
    void pageLoadsThumbnails();
};

void TestAppProjectUrls::pageLoadsThumbnails()
{
    QTemporaryDir dir;
    const auto project = thumbnailProject(dir.path());
    QVERIFY(project);
    const QString nodeId = project->node(0)->id();

    // The handler outlives the profile that uses it.
    ZqPanoUrlSchemeHandler handler(nullptr, project);
    QWebEngineProfile profile;
    profile.installUrlSchemeHandler("vsrt", &handler);
    QWebEnginePage page(&profile);
    QWebEngineView view;
    view.setPage(&page);
    view.resize(400, 200);
    view.show();
    QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
    const QString html = QStringLiteral("<html><body style='background:#333'>"
                                        "<img id='plain' src='vsrt://node/thumb?id=%1'>"
                                        "<img id='sized' src='vsrt://node/thumb?id=%1&amp;w=64&amp;h=64'>"
                                        "<img id='missing' src='vsrt://node/thumb?id=nothere'>"
                                        "</body></html>")
                             .arg(nodeId);
    page.setHtml(html, QUrl("http://localhost/"));
    QVERIFY(loaded.wait(30000));
    QVERIFY(loaded.first().first().toBool());
    // The thumbnail has the size of its box: 120 by 60 unless the URL asks otherwise.
    QTRY_COMPARE_WITH_TIMEOUT(imageSize(&page, "plain"), QSize(120, 60), 10000);
    QCOMPARE(imageSize(&page, "sized"), QSize(64, 64));
    QCOMPARE(imageSize(&page, "missing"), QSize(-1, -1));
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        view.grab().save(folder + "/projecturls.png");
    view.setPage(nullptr);
}

// The scheme is made known before the application object, as the program does.
int main(int argc, char** argv)
{
    VistrelTest::isolateEnvironment();
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ZqPanoUrlSchemeHandler::registerScheme();
    QApplication app(argc, argv);
    TestAppProjectUrls tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_appprojecturls.moc"
