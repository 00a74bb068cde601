#include "vistreltest.h"

#include "modalboxanswer.h"
#include "zqasyncprogress.h"
#include "zqprogressdialog.h"
#include "zqprogresswidget.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QtConcurrent>

#include <atomic>

namespace {
// Counts every event and value change that reaches a widget outside the GUI thread.
class ThreadWatch : public QObject
{
public:
    explicit ThreadWatch(QWidget* root) : gui(QThread::currentThread())
    {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            w->installEventFilter(this);
            if (auto* bar = qobject_cast<QProgressBar*>(w))
                connect(bar, &QProgressBar::valueChanged, bar, [this] { check(); }, Qt::DirectConnection);
        }
    }
    bool eventFilter(QObject*, QEvent*) override
    {
        check();
        return false;
    }
    void check()
    {
        if (QThread::currentThread() != gui)
            ++foreign;
    }
    QThread* gui;
    std::atomic<int> foreign{0};
};

QList<QProgressBar*> bars(QWidget* w) { return w->findChildren<QProgressBar*>(); }
QList<QLabel*> labels(QWidget* w) { return w->findChildren<QLabel*>(); }
} // namespace

class TestProgressWidget : public QObject
{
    Q_OBJECT
private slots:
    void showsAtFirstTickUnlessStartedHidden()
    {
        QWidget window;
        window.show();
        auto* visible = new ZqProgressWidget(&window, false);
        auto* hidden = new ZqProgressWidget(&window, true);
        QVERIFY(!visible->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(visible->isVisible(), 1000);
        QTest::qWait(120);
        QVERIFY(!hidden->isVisible());
        // Once shown by its timer, a widget hidden by its owner stays hidden.
        visible->hide();
        QTest::qWait(120);
        QVERIFY(!visible->isVisible());
    }

    void rowsNestFiveLevels()
    {
        ZqProgressWidget widget(nullptr, false);
        QSharedPointer<ZqProgress> row = widget.getProgress();
        QVERIFY(row);
        QList<QSharedPointer<ZqProgress>> chain{row};
        for (int level = 1; level < 5; ++level) {
            chain.append(chain.last()->getSubProgress());
            QVERIFY2(chain.last(), qPrintable(QString::number(level)));
            QVERIFY(chain.last() != chain.at(level - 1));
        }
        QVERIFY(chain.last()->getSubProgress().isNull());
        // Sub rows are handed out with event processing on.
        chain.at(2)->setProcessEvents(false);
        QVERIFY(chain.at(1)->getSubProgress()->processEvents());
    }

    void cancelButtonSetsFlagOfEveryRow()
    {
        ZqProgressDialog dialog;
        auto row = dialog.getProgress();
        auto sub = row->getSubProgress();
        QVERIFY(!row->canceled());
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QVERIFY(row->canceled());
        QVERIFY(sub->canceled());
        // Cancel leaves the window open.
        QVERIFY(dialog.isVisible());
        row->setCanceled(false);
        QVERIFY(!sub->canceled());
    }

    void disabledCancelCannotCancel()
    {
        ZqProgressDialog dialog;
        dialog.disableCancel();
        auto* box = dialog.findChild<QDialogButtonBox*>();
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QVERIFY(!dialog.getProgress()->canceled());
    }

    void barCountsOffsetInValueUnits()
    {
        ZqProgressWidget widget(nullptr, false);
        auto row = widget.getProgress();
        row->setFactor(6);
        row->setOffset(3);
        row->setMaximum(100);
        row->setValue(50);
        QProgressBar* bar = bars(&widget).first();
        QTRY_COMPARE(bar->maximum(), 600);
        QTRY_COMPARE(bar->value(), 53);
        // A later factor change reaches the bar too, else offset + value would
        // lie beyond its range and the bar would freeze.
        row->setFactor(12);
        row->setOffset(10);
        row->setValue(60);
        QTRY_COMPARE(bar->maximum(), 1200);
        QTRY_COMPARE(bar->value(), 70);
    }

    void headerAndElision_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("elided");
        QTest::newRow("label only") << QString() << "Loading" << 400 << "Loading" << false;
        QTest::newRow("header") << "Node 3" << "Loading" << 400 << "Node 3</br>Loading" << false;
        QTest::newRow("too narrow") << "A long header for a narrow window" << "and a long label" << 60
                                    << "A long header for a narrow window</br>and a long label" << true;
    }

    void headerAndElision()
    {
        QFETCH(QString, header);
        QFETCH(QString, label);
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(bool, elided);
        ZqProgressWidget widget(nullptr, false);
        QLabel* labelWidget = labels(&widget).first();
        labelWidget->setFixedWidth(width);
        auto row = widget.getProgress();
        row->setHeader(header);
        row->setLabel(label);
        if (elided) {
            QTRY_COMPARE(labelWidget->toolTip(), text);
            QVERIFY(labelWidget->text() != text);
        } else {
            QTRY_COMPARE(labelWidget->text(), text);
            QVERIFY(labelWidget->toolTip().isEmpty());
        }
    }

    void stopHidesDeeperRows()
    {
        ZqProgressWidget widget(nullptr, false);
        widget.show();
        QList<QSharedPointer<ZqProgress>> rows{widget.getProgress()};
        for (int level = 1; level < 5; ++level)
            rows.append(rows.last()->getSubProgress());
        const QList<QProgressBar*> barList = bars(&widget);
        QCOMPARE(barList.size(), 5);
        for (const auto& row : rows)
            row->start();
        for (auto* bar : barList)
            QVERIFY(bar->isVisible());
        rows.at(1)->stop();
        QVERIFY(barList.at(0)->isVisible());
        for (int level = 1; level < 5; ++level)
            QVERIFY(!barList.at(level)->isVisible());
        rows.at(1)->start();
        rows.at(0)->stop();
        QVERIFY(barList.at(0)->isVisible());
        QVERIFY(!barList.at(1)->isVisible());
    }

    void eventsRunOnlyAfterStartAndAtMostEvery100ms()
    {
        ZqProgressWidget widget(nullptr, false);
        auto row = widget.getProgress();
        bool ran = false;
        auto queue = [&] { QMetaObject::invokeMethod(&widget, [&] { ran = true; }, Qt::QueuedConnection); };
        queue();
        row->setValue(1);
        QTest::qSleep(150);
        row->setValue(2);
        QVERIFY(!ran);
        QElapsedTimer since;
        since.start();
        row->start();
        QVERIFY(ran);
        ran = false;
        queue();
        row->setValue(3);
        // Only meaningful when the machine did not stall between the two calls.
        if (since.elapsed() < 90)
            QVERIFY(!ran);
        QTest::qSleep(120);
        row->setValue(4);
        QVERIFY(ran);
    }

    void collectedErrorsShownTogether()
    {
        ZqProgressDialog dialog;
        dialog.setCollectErrors(true);
        QVERIFY(dialog.collectErrors());
        ModalBoxAnswer answer;
        answer.arm();
        QVERIFY(!dialog.showCollectedErrors());
        auto row = dialog.getProgress();
        row->reportError("first");
        row->getSubProgress()->reportError("second");
        row->reportError("third");
        QTest::qWait(50);
        QCOMPARE(answer.boxes, 0);
        QVERIFY(row->lastError().isEmpty());
        QVERIFY(dialog.showCollectedErrors());
        QCOMPARE(answer.boxes, 1);
        QCOMPARE(answer.text, QString("3 errors occurred."));
        QCOMPARE(answer.details, QString("first\nsecond\nthird"));
        QVERIFY(dialog.showCollectedErrors());
        QCOMPARE(answer.boxes, 2);
    }

    void errorShownAtOnceWhenNotCollecting()
    {
        ZqProgressWidget widget(nullptr, false);
        ModalBoxAnswer answer;
        answer.arm();
        widget.getProgress()->reportError("Disk full");
        QCOMPARE(answer.boxes, 1);
        QCOMPARE(answer.text, QString("Disk full"));
    }

    void rowOutlivingItsWidgetReportsCanceled()
    {
        auto* dialog = new ZqProgressDialog;
        auto row = dialog->getProgress();
        auto sub = row->getSubProgress();
        delete dialog;
        QVERIFY(row->canceled());
        QVERIFY(sub->canceled());
        QVERIFY(row->getSubProgress().isNull());
        // Nothing left to draw into: these must neither crash nor show anything.
        row->setValue(10);
        row->setLabel("gone");
        row->start();
        row->stop();
        row->reportError("dropped");
    }

    void workerThreadOnlyStoresAndGuiDraws()
    {
        ZqProgressDialog dialog;
        dialog.setCollectErrors(true);
        auto row = dialog.getProgress();
        row->start();
        ThreadWatch watch(&dialog);
        std::atomic<bool> started{false};
        QFuture<int> work = QtConcurrent::run([row, &started] {
            auto sub = row->getSubProgress();
            int i = 0;
            while (!row->canceled() && i < 1000000) {
                row->setMaximum(1000 + i % 7);
                row->setLabel(QString("Tile %1").arg(i));
                row->step();
                sub->start();
                sub->setValue(i % 100);
                sub->stop();
                if (++i == 50) {
                    row->reportError("tile 50 failed");
                    started = true;
                }
                QThread::usleep(100);
            }
            row->setValue(77);
            row->setLabel("done");
            return i;
        });
        QTRY_VERIFY(started.load());
        QTest::qWait(200);
        QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(work.isFinished(), 10000);
        QVERIFY(work.result() < 1000000);
        QTRY_COMPARE(bars(&dialog).first()->value(), 77);
        QTRY_COMPARE(labels(&dialog).first()->text(), QString("done"));
        QTRY_VERIFY(!bars(&dialog).at(1)->isVisible());
        QCOMPARE(watch.foreign.load(), 0);
        QCOMPARE(dialog.progressWidget()->errors(), QStringList{"tile 50 failed"});
    }

    void followsAsyncJob_data()
    {
        QTest::addColumn<bool>("deleteWhenFinished");
        QTest::newRow("kept") << false;
        QTest::newRow("deleted") << true;
    }

    void followsAsyncJob()
    {
        QFETCH(bool, deleteWhenFinished);
        QPointer<ZqProgressWidget> widget = new ZqProgressWidget(nullptr, true);
        auto job = QSharedPointer<ZqAsyncProgress>::create();
        job->setLabel("Uploading");
        job->setMaximum(400);
        widget->connectToAsync(job, deleteWhenFinished);
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->getProgress()->label(), QString("Uploading"));
        job->emitProgress(300, 1000);
        QCOMPARE(widget->getProgress()->maximum(), 1000);
        QCOMPARE(widget->getProgress()->value(), 300);
        job->emitFinished(true);
        QVERIFY(!widget->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(widget.isNull(), deleteWhenFinished);
        delete widget.data();
    }
};

VISTREL_TEST_MAIN(TestProgressWidget)
#include "tst_zqprogresswidget.moc"
