// Dock and panel bases: they reach the window's controller and its project
// without keeping either alive.
#include "vistreltest.h"

#include "panoramaproject/vsrpanoramaproject.h"
#include "zqpanodockwidget/zqpanodockwidget.h"
#include "zqpanoprojectcontroller/zqpanoprojectcontroller.h"

#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

// Saved only on request, for looking at the widgets by eye.
void screenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VISTREL_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QCoreApplication::processEvents();
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

} // namespace

class TestZqPanoDockWidget : public QObject
{
    Q_OBJECT
private slots:
    void reachesControllerWithoutOwningIt();
};

void TestZqPanoDockWidget::reachesControllerWithoutOwningIt()
{
    QMainWindow window;
    window.resize(480, 320);
    auto controller = QSharedPointer<ZqPanoProjectController>(new ZqPanoProjectController(&window));
    auto* dock = new ZqPanoDockWidget(controller, QStringLiteral("Tour Browser"), QStringLiteral("tourbrowser"), &window);
    auto* container = new QWidget(dock);
    auto* panel = new ZqPanoWidget(controller, container);
    (new QVBoxLayout(container))->addWidget(panel);
    (new QVBoxLayout(panel))->addWidget(new QLabel(QStringLiteral("Node properties"), panel));
    dock->setWidget(container);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.setCentralWidget(new QLabel(QStringLiteral("Viewer"), &window));

    QCOMPARE(dock->objectName(), QStringLiteral("tourbrowser"));
    QCOMPARE(dock->windowTitle(), QStringLiteral("Tour Browser"));
    QCOMPARE(dock->controller(), controller);
    QCOMPARE(panel->project(), controller->project());
    window.show();
    // A panel waits hidden until its container shows it.
    QVERIFY(!panel->isVisible());
    panel->show();
    QVERIFY(panel->isVisible());
    screenshot(&window, QStringLiteral("zqpanodockwidget"));

    // The window lets go of its controller while it is torn down.
    controller.reset();
    QVERIFY(!dock->controller());
    QVERIFY(!dock->project());
    QVERIFY(!panel->controller());
    QVERIFY(!panel->project());
}

VISTREL_TEST_MAIN(TestZqPanoDockWidget)
#include "tst_zqpanodockwidget.moc"
