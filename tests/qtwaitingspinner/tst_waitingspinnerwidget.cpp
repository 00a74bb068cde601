#include "vistreltest.h"

#include "waitingspinnerwidget.h"

#include <QTimer>

class TestWaitingSpinner : public QObject
{
    Q_OBJECT
private slots:
    void timerInterval_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("revolutions");
        QTest::addColumn<int>("interval");
        QTest::newRow("defaults") << 20 << 1.5707963267948966 << 31;
        QTest::newRow("10 lines, 1 per second") << 10 << 1.0 << 100;
    }

    void timerInterval()
    {
        QFETCH(int, lines);
        QFETCH(double, revolutions);
        QFETCH(int, interval);
        WaitingSpinnerWidget spinner;
        spinner.setNumberOfLines(lines);
        spinner.setRevolutionsPerSecond(revolutions);
        QCOMPARE(spinner.findChild<QTimer*>()->interval(), interval);
    }

    void trailFades()
    {
        WaitingSpinnerWidget spinner;
        spinner.setColor(QColor(10, 20, 30));
        QCOMPARE(spinner.lineColor(0), QColor(10, 20, 30));
        const double minAlpha = 3.141592653589793 / 100;
        // Threshold 16 with 20 lines and 80 %: 1..16 fade linearly, 17..19 are faintest.
        for (int d = 1; d <= 16; ++d)
            QVERIFY(qAbs(spinner.lineColor(d).alphaF() - (1 - d * (1 - minAlpha) / 17)) < 1e-3);
        for (int d = 17; d < 20; ++d)
            QVERIFY(qAbs(spinner.lineColor(d).alphaF() - minAlpha) < 1e-3);
        QCOMPARE(spinner.lineColor(5).red(), 10);
    }

    void settersKeepGeometry()
    {
        WaitingSpinnerWidget spinner;
        spinner.setRoundness(150);
        QCOMPARE(spinner.roundness(), 100.0);
        spinner.setRoundness(-3);
        QCOMPARE(spinner.roundness(), 0.0);
        QCOMPARE(spinner.size(), QSize(40, 40));
        spinner.setInnerRadius(20);
        spinner.setLineLength(5);
        QCOMPARE(spinner.size(), QSize(50, 50));
    }

    void startCentresDisablesAndTurns()
    {
        QWidget parent;
        parent.resize(301, 200);
        parent.show();
        auto* spinner = new WaitingSpinnerWidget(&parent);
        QVERIFY(!spinner->isVisible());
        spinner->start();
        QVERIFY(spinner->isSpinning());
        QVERIFY(spinner->isVisible());
        QVERIFY(!parent.isEnabled());
        QCOMPARE(spinner->pos(), QPoint(150 - 20, 100 - 20));
        QTRY_VERIFY(spinner->currentCounter() > 0);
        // Lines are drawn around an empty centre.
        QImage image(spinner->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        spinner->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        QVERIFY(dark > 10);
        spinner->stop();
        QVERIFY(!spinner->isSpinning());
        QVERIFY(!spinner->isVisible());
        QVERIFY(parent.isEnabled());
        QCOMPARE(spinner->currentCounter(), 0);
        for (int i = 0; i < 25; ++i)
            spinner->rotate();
        QCOMPARE(spinner->currentCounter(), 5);
    }

    void windowSpinnerIsFramelessAndModal()
    {
        QWidget parent;
        WaitingSpinnerWidget spinner(Qt::ApplicationModal, &parent, true, false);
        QVERIFY(spinner.isWindow());
        QVERIFY(spinner.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(spinner.windowModality(), Qt::ApplicationModal);
        QVERIFY(spinner.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!spinner.isVisible());
    }
};

VISTREL_TEST_MAIN(TestWaitingSpinner)
#include "tst_waitingspinnerwidget.moc"
