#include "vistreltest.h"

#include "zqasyncprogress.h"
#include "zqprogress.h"

#include <QSignalSpy>
#include <QtConcurrent>

namespace {
// Counts setter calls to check that copyStatus only touches what differs.
class CountingProgress : public ZqProgress
{
    Q_OBJECT
public:
    int calls = 0;
    void setMaximum(int v) override { ++calls; ZqProgress::setMaximum(v); }
    void setValue(int v) override { ++calls; ZqProgress::setValue(v); }
    void setLabel(const QString& v) override { ++calls; ZqProgress::setLabel(v); }
    void setFactor(int v) override { ++calls; ZqProgress::setFactor(v); }
    void setOffset(int v) override { ++calls; ZqProgress::setOffset(v); }
};
} // namespace

class TestProgress : public QObject
{
    Q_OBJECT
private slots:
    void freshState()
    {
        ZqProgress p;
        QCOMPARE(p.maximum(), 100);
        QCOMPARE(p.value(), 0);
        QCOMPARE(p.factor(), 1);
        QCOMPARE(p.offset(), 0);
        QVERIFY(!p.canceled());
        QVERIFY(!p.isVisible());
        QVERIFY(p.processEvents());
        QCOMPARE(p.completed(), 0.0);
        QVERIFY(p.getSubProgress().isNull());
    }

    void factorAndCompleted_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("factor");
        QTest::addColumn<double>("completed");
        QTest::newRow("cube face 4 of 6 half done") << 100 << 50 << 3 << 6 << 3.5 / 6;
        QTest::newRow("maximum 1") << 1 << 1 << 0 << 1 << 1.0;
        QTest::newRow("maximum 0") << 0 << 1 << 0 << 1 << 1.0;
        QTest::newRow("factor 0 becomes 1") << 10 << 5 << 0 << 0 << 0.5;
        QTest::newRow("negative factor becomes 1") << 10 << 5 << 0 << -3 << 0.5;
    }

    void factorAndCompleted()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, offset);
        QFETCH(int, factor);
        QFETCH(double, completed);
        ZqProgress p;
        p.setMaximum(maximum);
        p.setValue(value);
        p.setOffset(offset);
        p.setFactor(factor);
        QVERIFY(p.factor() >= 1);
        QVERIFY(qAbs(p.completed() - completed) < 1e-9);
    }

    void copyStatusTouchesOnlyDifferences()
    {
        auto source = QSharedPointer<ZqProgress>::create();
        source->setMaximum(7);
        source->setValue(3);
        source->setLabel("Loading");
        source->setFactor(6);
        source->setOffset(2);
        source->setCanceled(true);
        source->setHeader("head");
        CountingProgress target;
        target.copyStatus(source);
        QCOMPARE(target.calls, 5);
        QCOMPARE(target.maximum(), 7);
        QCOMPARE(target.value(), 3);
        QCOMPARE(target.label(), QString("Loading"));
        QCOMPARE(target.factor(), 6);
        QCOMPARE(target.offset(), 2);
        QVERIFY(!target.canceled());
        QVERIFY(target.header().isEmpty());
        target.calls = 0;
        target.copyStatus(source);
        QCOMPARE(target.calls, 0);
    }

    void parallelStepsAndCancelFromAnotherThread()
    {
        auto p = QSharedPointer<ZqProgress>::create();
        QList<int> items(20000);
        QtConcurrent::blockingMap(items, [&](int&) { p->step(); });
        QCOMPARE(p->value(), 20000);

        // A worker polls the flag that another thread sets.
        QAtomicInt rounds;
        QFuture<void> worker = QtConcurrent::run([&] {
            while (!p->canceled())
                rounds.fetchAndAddRelaxed(1);
        });
        QThread::msleep(20);
        QtConcurrent::run([&] { p->setCanceled(true); }).waitForFinished();
        worker.waitForFinished();
        QVERIFY(p->canceled());
    }

    void asyncSignals()
    {
        ZqAsyncProgress job;
        QSignalSpy progress(&job, &ZqAsyncProgress::progress);
        QSignalSpy label(&job, &ZqAsyncProgress::labelChanged);
        job.setValue(0);
        QCOMPARE(progress.count(), 0);
        job.setValue(5);
        QCOMPARE(progress.count(), 1);
        job.step();
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress.last().at(0).toInt(), 6);
        progress.clear();
        job.emitProgress(-1, -1);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.last().at(0).toInt(), 6);
        QCOMPARE(progress.last().at(1).toInt(), 100);
        progress.clear();
        job.emitProgress(8, 50);
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress.first().at(1).toInt(), 100);
        QCOMPARE(progress.last().at(1).toInt(), 50);
        job.setLabel("a");
        job.setLabel("a");
        QCOMPARE(label.count(), 1);

        job.result = QByteArray("{\"a\":1}");
        QCOMPARE(job.returnJson().object().value("a").toInt(), 1);
        job.errorData = "not json";
        QVERIFY(job.errorJson().isNull());
        job.emitFinished(true);
    }

    void asyncFinishesOnce()
    {
        bool finishedSeenInBefore = true;
        QSignalSpy* finished = nullptr;
        QSignalSpy* before = nullptr;
        {
            auto job = QSharedPointer<ZqAsyncProgress>::create();
            finished = new QSignalSpy(job.data(), &ZqAsyncProgress::finished);
            before = new QSignalSpy(job.data(), &ZqAsyncProgress::beforeFinished);
            connect(job.data(), &ZqAsyncProgress::beforeFinished, this,
                    [&, raw = job.data()] { finishedSeenInBefore = raw->isFinished(); });
            job->emitFinished(true);
            job->emitFinished(false);
            QCOMPARE(finished->count(), 1);
            QCOMPARE(finished->first().at(0).toBool(), true);
            QVERIFY(!finishedSeenInBefore);
            QVERIFY(job->isSuccess());
        }
        delete finished;
        delete before;

        // A job dropped while running still reports its (failed) end once.
        int ends = 0;
        bool endOk = true;
        {
            ZqAsyncProgress running;
            connect(&running, &ZqAsyncProgress::finished, this, [&](bool ok) { ++ends; endOk = ok; });
        }
        QCOMPARE(ends, 1);
        QVERIFY(!endOk);
    }

    void syncJoinsJobs()
    {
        ZqAsyncProgressSync sync;
        QSignalSpy spy(&sync, &ZqAsyncProgressSync::finished);
        sync.addAsyncProgress({});
        QCOMPARE(spy.count(), 0);

        auto a = QSharedPointer<ZqAsyncProgress>::create();
        auto b = QSharedPointer<ZqAsyncProgress>::create();
        sync.addAsyncProgress(a);
        sync.addAsyncProgress(b);
        a->emitFinished(true);
        QCOMPARE(spy.count(), 0);
        b->emitFinished(false);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toBool(), false);

        // An already-ended job with nothing pending reports at once, with the
        // success accumulated so far.
        auto c = QSharedPointer<ZqAsyncProgress>::create();
        c->emitFinished(true);
        sync.addAsyncProgress(c);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().at(0).toBool(), false);

        ZqAsyncProgressSync fresh;
        QSignalSpy freshSpy(&fresh, &ZqAsyncProgressSync::finished);
        fresh.addAsyncProgress(c);
        QCOMPARE(freshSpy.count(), 1);
        QCOMPARE(freshSpy.first().at(0).toBool(), true);
    }

    void timer()
    {
        QWeakPointer<ZqAsyncProgressTimer> weak;
        bool ok = false;
        int ends = 0;
        {
            auto job = ZqAsyncProgressTimer::get(0, QString());
            weak = job;
            connect(job.data(), &ZqAsyncProgress::finished, this, [&](bool s) { ok = s; ++ends; });
        }
        // The job keeps itself alive until it has ended, then lets go.
        QVERIFY(weak);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, 2000);
        QVERIFY(ok);
        QTRY_VERIFY_WITH_TIMEOUT(weak.isNull(), 2000);

        auto cancelled = ZqAsyncProgressTimer::get(60000, "Waiting");
        QCOMPARE(cancelled->label(), QString("Waiting"));
        QCOMPARE(cancelled->maximum(), 60000);
        QSignalSpy spy(cancelled.data(), &ZqAsyncProgress::finished);
        QTRY_VERIFY_WITH_TIMEOUT(cancelled->value() > 0, 2000);
        cancelled->setCanceled(true);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 2000);
        QCOMPARE(spy.first().at(0).toBool(), false);
    }
};

VISTREL_TEST_MAIN(TestProgress)
#include "tst_zqprogress.moc"
