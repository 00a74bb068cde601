#include "vistreltest.h"

#include "modalboxanswer.h"
#include "zqasyncprogress.h"
#include "zqasyncprogressdialog.h"
#include "zqprogressdialog.h"
#include "zqprogressdockwidget.h"
#include "zqprogressstatusbar.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QMutex>
#include <QStatusBar>
#include <QtConcurrent>

// The dock, the status bar progress and the asynchronous progress dialog.
class TestProgressViews : public QObject
{
    Q_OBJECT
private slots:
    void dockDrawsAndLogsAtItsTick()
    {
        QMainWindow window;
        auto* dock = new ZqProgressDockWidget(&window);
        window.addDockWidget(Qt::BottomDockWidgetArea, dock);
        window.show();
        QCOMPARE(dock->windowTitle(), QString("Progress"));
        auto row = dock->getProgress();
        QTRY_VERIFY_WITH_TIMEOUT(dock->isVisible(), 1000);
        QProgressBar* bar = dock->findChildren<QProgressBar*>().first();
        row->setMaximum(10);
        row->setValue(4);
        row->setLabel("Tiles");
        // Nothing is drawn before the tick.
        QCOMPARE(bar->value(), 0);
        QTest::ignoreMessage(QtDebugMsg, "Progress: Tiles");
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 4, 1000);
        QCOMPARE(bar->maximum(), 10);
        QCOMPARE(dock->findChildren<QLabel*>().first()->text(), QString("Tiles"));
    }

    void dockRowsNestAndShow()
    {
        QMainWindow window;
        auto* dock = new ZqProgressDockWidget(&window);
        window.addDockWidget(Qt::BottomDockWidgetArea, dock);
        window.show();
        QTRY_VERIFY(dock->isVisible());
        QList<QSharedPointer<ZqProgress>> rows{dock->getProgress()};
        for (int level = 1; level < 5; ++level) {
            rows.append(rows.last()->getSubProgress());
            QVERIFY(rows.last());
        }
        QVERIFY(rows.last()->getSubProgress().isNull());
        const QList<QProgressBar*> bars = dock->findChildren<QProgressBar*>();
        QVERIFY(!bars.at(2)->isVisible());
        rows.at(2)->start();
        QVERIFY(bars.at(2)->isVisible());
        rows.at(2)->stop();
        QVERIFY(!bars.at(2)->isVisible());
        rows.at(0)->stop();
        QVERIFY(bars.at(0)->isVisible());

        auto* cancel = dock->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(rows.at(3)->canceled());
        delete dock;
        QVERIFY(rows.at(0)->canceled());
        QVERIFY(rows.at(0)->getSubProgress().isNull());
    }

    // Workers step one progress object at once: no step is lost, and the view
    // shows the maximum once they are done.
    void stepsFromWorkersReachTheMaximum_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dialog row") << "dialog";
        QTest::newRow("dock row") << "dock";
        QTest::newRow("status bar") << "status bar";
        QTest::newRow("asynchronous job") << "job";
    }

    void stepsFromWorkersReachTheMaximum()
    {
        QFETCH(QString, kind);
        QMainWindow window;
        ZqProgressDialog dialog;
        QSharedPointer<ZqProgress> progress;
        QProgressBar* bar = nullptr;
        if (kind == "dialog") {
            progress = dialog.getProgress();
            dialog.show();
            bar = dialog.findChildren<QProgressBar*>().first();
        } else if (kind == "dock") {
            auto* dock = new ZqProgressDockWidget(&window);
            window.addDockWidget(Qt::BottomDockWidgetArea, dock);
            window.show();
            progress = dock->getProgress();
            bar = dock->findChildren<QProgressBar*>().first();
        } else if (kind == "status bar") {
            auto statusBar = QSharedPointer<ZqProgressStatusBar>::create();
            window.statusBar()->addWidget(statusBar->bar);
            window.show();
            progress = statusBar;
            bar = statusBar->bar;
        } else {
            progress = QSharedPointer<ZqAsyncProgress>::create();
        }
        // The job signals in the workers' threads: the values are collected under a lock.
        QMutex mutex;
        QList<int> reported;
        if (auto job = progress.objectCast<ZqAsyncProgress>())
            connect(job.data(), &ZqAsyncProgress::progress, job.data(), [&](int value, int) {
                QMutexLocker locker(&mutex);
                reported << value;
            }, Qt::DirectConnection);
        const int steps = 20000;
        progress->start();
        progress->setMaximum(steps);
        QList<int> items(steps);
        QtConcurrent::blockingMap(items, [&](int&) { progress->step(); });
        QCOMPARE(progress->value(), steps);
        if (auto statusBar = progress.objectCast<ZqProgressStatusBar>())
            statusBar->updateUI();
        if (bar)
            QTRY_COMPARE_WITH_TIMEOUT(bar->value(), steps, 2000);
        if (progress.objectCast<ZqAsyncProgress>()) {
            // One signal a step, each with its own value.
            QCOMPARE(reported.count(), steps);
            const QSet<int> values(reported.begin(), reported.end());
            QCOMPARE(values.size(), steps);
            QVERIFY(values.contains(steps));
        }
    }

    void statusBarText_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("text");
        QTest::newRow("label only") << QString() << "Loading images";
        QTest::newRow("header") << "Project" << "Project - Loading images";
    }

    void statusBarText()
    {
        QFETCH(QString, header);
        QFETCH(QString, text);
        ZqProgressStatusBar progress;
        progress.labelWidget->setFixedWidth(250);
        progress.setHeader(header);
        progress.setLabel("Loading images");
        progress.setMaximum(20);
        progress.setValue(5);
        QCOMPARE(progress.labelWidget->text(), QString("-"));
        progress.updateUI();
        QCOMPARE(progress.labelWidget->text(), text);
        QCOMPARE(progress.bar->maximum(), 20);
        QCOMPARE(progress.bar->value(), 5);
        QVERIFY(progress.getSubProgress().isNull());
    }

    void statusBarProcessesEventsOnlyWhenAllowed()
    {
        QStatusBar statusBar;
        auto progress = QSharedPointer<ZqProgressStatusBar>::create();
        statusBar.addWidget(progress->bar);
        statusBar.addWidget(progress->labelWidget);
        statusBar.show();
        bool ran = false;
        auto queue = [&] { QMetaObject::invokeMethod(&statusBar, [&] { ran = true; }, Qt::QueuedConnection); };

        progress->stop();
        QVERIFY(!progress->bar->isVisible());
        queue();
        QTest::qSleep(30);
        progress->setValue(1);
        QVERIFY(!ran);

        progress->start(true);
        QVERIFY(progress->isVisible());
        QVERIFY(!progress->bar->isVisible());
        QCOMPARE(progress->value(), 1);
        QTest::qSleep(30);
        QElapsedTimer since;
        since.start();
        progress->setValue(2);
        QVERIFY(ran);
        ran = false;
        queue();
        progress->setValue(3);
        // Only meaningful when the machine did not stall between the two calls.
        if (since.elapsed() < 15)
            QVERIFY(!ran);

        progress->start();
        QVERIFY(progress->bar->isVisible());
        QCOMPARE(progress->value(), 0);
    }

    void asyncDialogFollowsJobs()
    {
        ZqAsyncProgressDialog dialog(nullptr);
        QVERIFY(dialog.parentWidget() == nullptr);
        dialog.setMainMaximum(10);
        QList<QSharedPointer<ZqAsyncProgress>> jobs;
        for (int i = 0; i < 10; ++i) {
            auto job = QSharedPointer<ZqAsyncProgress>::create();
            job->setLabel(QString("file %1").arg(i));
            job->setMaximum(1000);
            job->setValue(500);
            if (i == 0)
                job->setHeader("Upload");
            jobs.append(job);
            dialog.addAsyncProgress(job);
        }
        QTRY_COMPARE_WITH_TIMEOUT(dialog.visibleRowCount(), 8, 1000);
        QCOMPARE(dialog.rowCount(), 8);
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        QCOMPARE(labels.at(1)->text(), QString("Upload: file 0"));
        // The value lies beyond the bar's first range: the range must come first.
        QCOMPARE(dialog.findChildren<QProgressBar*>().at(1)->value(), 500);

        dialog.cancelPressed();
        for (const auto& job : jobs)
            QTRY_VERIFY(job->canceled());

        jobs.at(0)->emitFinished(true);
        jobs.at(3)->emitFinished(false);
        jobs.removeAt(5); // destroyed while followed: counts as ended
        QTRY_COMPARE_WITH_TIMEOUT(dialog.mainValue(), 3, 1000);
        QTRY_COMPARE(dialog.visibleRowCount(), 7);
        QCOMPARE(dialog.rowCount(), 8);

        dialog.setMainValue(0);
        jobs.at(1)->emitFinished(true);
        QTRY_COMPARE(dialog.mainValue(), 1);
        QTRY_COMPARE(dialog.visibleRowCount(), 6);
    }

    void asyncDialogCountsJobGoneBeforeTick()
    {
        ZqAsyncProgressDialog dialog;
        QWeakPointer<ZqAsyncProgress> gone;
        {
            auto job = QSharedPointer<ZqAsyncProgress>::create();
            gone = job;
        }
        dialog.addAsyncProgress(gone);
        QTRY_COMPARE(dialog.mainValue(), 1);
        QCOMPARE(dialog.rowCount(), 0);
    }

    void asyncDialogCollectsErrors()
    {
        ZqAsyncProgressDialog dialog;
        ModalBoxAnswer answer;
        answer.arm();
        dialog.reportError("at once");
        QCOMPARE(answer.text, QString("at once"));
        dialog.setCollectErrors(true);
        dialog.reportError("a");
        dialog.reportError("b");
        QCOMPARE(answer.boxes, 1);
        QVERIFY(dialog.showCollectedErrors());
        QCOMPARE(answer.text, QString("2 errors occurred."));
        QCOMPARE(answer.details, QString("a\nb"));
    }
};

VISTREL_TEST_MAIN(TestProgressViews)
#include "tst_zqprogressviews.moc"
