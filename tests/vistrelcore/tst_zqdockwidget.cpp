#include "vistreltest.h"

#include "zqdockwidget/zqdockwidget.h"
#include "zqsettings.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>

class TestZqDockWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void flashFadesFromHighlightToWindow();
    void dockButtonRestoresTheFloatingGeometry();
    void maximiseFollowsTheWindowState();
    void tabsShowTheirDocksIcons();
};

namespace {

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestZqDockWidget::init()
{
    settings.remove("general/darktheme");
}

void TestZqDockWidget::flashFadesFromHighlightToWindow()
{
    QMainWindow window;
    ZqDockWidget dock("History", ":/images/dockdock.png", &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, &dock);
    window.show();
    dock.flash();
    QVERIFY(dock.flashTimer.isActive());
    dock.flashStart = QDateTime::currentMSecsSinceEpoch(); // no time passed yet
    dock.slotFlashTimer();
    QCOMPARE(dock.palette().color(QPalette::Window).rgb(), dock.highlightColour.rgb());
    dock.flashStart -= 600;
    dock.slotFlashTimer();
    QVERIFY(!dock.flashTimer.isActive());
    QCOMPARE(dock.palette().color(QPalette::Window).rgb(), dock.windowColour.rgb());
    // A second flash starts again from the highlight colour.
    dock.flash();
    dock.slotFlashTimer();
    QVERIFY(dock.flashTimer.isActive());
    QVERIFY(dock.palette().color(QPalette::Window) != dock.windowColour);
    QTRY_VERIFY(!dock.flashTimer.isActive());
}

void TestZqDockWidget::dockButtonRestoresTheFloatingGeometry()
{
    QMainWindow window;
    ZqDockWidget dock("Batch", ":/images/dockdock.png", &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, &dock);
    window.show();
    QVERIFY(!dock.maximiseButton->isVisibleTo(&dock));
    // Floated by dragging: no geometry noted yet.
    dock.setFloating(true);
    QTRY_VERIFY(dock.maximiseButton->isVisibleTo(&dock));
    dock.maximised = true;
    dock.dockButton->click();
    QVERIFY(!dock.isFloating());
    QVERIFY(!dock.maximised);
    // Floated by the button: the geometry is noted 200 ms later.
    dock.dockButton->click();
    QVERIFY(dock.isFloating());
    QTRY_COMPARE(dock.floatingGeometry, dock.geometry());
}

void TestZqDockWidget::maximiseFollowsTheWindowState()
{
    settings.setValue("general/darktheme", false);
    QMainWindow window;
    ZqDockWidget dock("Batch", ":/images/dockdock.png", &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, &dock);
    window.show();
    dock.setFloating(true);
    // The theme is read at each state change.
    settings.setValue("general/darktheme", true);
    dock.setWindowState(Qt::WindowMaximized);
    QTRY_VERIFY(dock.maximised);
    QCOMPARE(iconImage(dock.maximiseButton->icon()), iconImage(dock.restoreIcons[1]));
    dock.setWindowState(Qt::WindowNoState);
    QTRY_VERIFY(!dock.maximised);
    QCOMPARE(iconImage(dock.maximiseButton->icon()), iconImage(dock.maximiseIcons[1]));
    // The dock button keeps the image chosen at construction.
    QCOMPARE(iconImage(dock.dockButton->icon()), iconImage(QIcon(":/images/dockdock.png")));
}

void TestZqDockWidget::tabsShowTheirDocksIcons()
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    auto* first = new ZqDockWidget("First", ":/images/dockclose.png", &window);
    auto* second = new ZqDockWidget("Second", ":/images/dockmax.png", &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, first);
    window.addDockWidget(Qt::LeftDockWidgetArea, second);
    window.tabifyDockWidget(first, second);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTabBar* bar = nullptr;
    QTRY_VERIFY([&] {
        for (QTabBar* candidate : window.findChildren<QTabBar*>())
            if (candidate->count() == 2)
                bar = candidate;
        return bar != nullptr;
    }());
    first->sparklePixieDust(Qt::LeftDockWidgetArea);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!bar->tabIcon(i).isNull());
        const bool isFirst = bar->tabText(i) == QStringLiteral("First");
        QCOMPARE(iconImage(bar->tabIcon(i)), iconImage((isFirst ? first : second)->windowIcon()));
    }
    // A dock outside the main window leaves the tabs alone.
    QWidget other;
    ZqDockWidget stray("Stray", ":/images/dockmin.png", &other);
    bar->setTabIcon(0, QIcon());
    stray.sparklePixieDust(Qt::LeftDockWidgetArea);
    QVERIFY(bar->tabIcon(0).isNull());
}

VISTREL_TEST_MAIN(TestZqDockWidget)
#include "tst_zqdockwidget.moc"
