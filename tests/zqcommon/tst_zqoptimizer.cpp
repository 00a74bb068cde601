#include "vistreltest.h"

#include "zqoptimizer.h"
#include "zqprogress.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {
// A bowl with its minimum 0 at (3, -1); steps shrink as the search goes on.
class Bowl : public ZqOptimizerValues
{
public:
    double x = 0;
    double y = 0;
    int sleepMs = 0;
    bool initialised = false;

    // Shared by all candidates of a run.
    struct Record
    {
        std::atomic<int> scorings{0};
        QMutex mutex;
        QSet<QThread*> threads;
    };
    QSharedPointer<Record> record = QSharedPointer<Record>::create();

    Bowl(double x_ = 0, double y_ = 0) : x(x_), y(y_) {}

    void init(bool) override { initialised = true; }
    void calcScore() override
    {
        if (sleepMs > 0)
            QThread::msleep(sleepMs);
        score = (x - 3) * (x - 3) + (y + 1) * (y + 1);
        ++record->scorings;
        QMutexLocker lock(&record->mutex);
        record->threads.insert(QThread::currentThread());
    }
    void ramdomizeValues(double fraction, int) override
    {
        const double step = 2.0 * (1.0 - fraction) + 0.01;
        x += (QRandomGenerator::global()->generateDouble() * 2 - 1) * step;
        y += (QRandomGenerator::global()->generateDouble() * 2 - 1) * step;
    }
    QSharedPointer<ZqOptimizerValues> clone() const override { return QSharedPointer<Bowl>::create(*this); }
    void copy(QSharedPointer<ZqOptimizerValues> other) override
    {
        if (const Bowl* bowl = dynamic_cast<const Bowl*>(other.data())) {
            x = bowl->x;
            y = bowl->y;
            score = bowl->score;
        }
    }
};

// A candidate of another kind, for the copy contract.
class Other : public ZqOptimizerValues
{
public:
    void init(bool) override {}
    void calcScore() override { score = 42; }
    void ramdomizeValues(double, int) override {}
    QSharedPointer<ZqOptimizerValues> clone() const override { return QSharedPointer<Other>::create(*this); }
    void copy(QSharedPointer<ZqOptimizerValues>) override {}
};
} // namespace

class TestOptimizer : public QObject
{
    Q_OBJECT
private slots:
    void reachesOptimumOnSeveralThreads()
    {
        auto start = QSharedPointer<Bowl>::create(-4, 5);
        start->sleepMs = 1; // gives every pool thread a share of the work
        ZqOptimizer optimizer;
        optimizer.optimize(start, nullptr, nullptr);
        QVERIFY(start->initialised);
        QVERIFY2(start->score < 0.05, qPrintable(QString::number(start->score)));
        QVERIFY(std::abs(start->x - 3) < 0.25 && std::abs(start->y + 1) < 0.25);
        // The score stored is the score of the parameters handed back.
        QCOMPARE(start->score, (start->x - 3) * (start->x - 3) + (start->y + 1) * (start->y + 1));
        QCOMPARE(start->record->scorings.load(), 1 + 10 * 50);
        if (QThreadPool::globalInstance()->maxThreadCount() > 1)
            QVERIFY2(start->record->threads.size() > 1, "scoring ran on one thread only");
    }

    void progressReportsPassesAndBestScore()
    {
        auto start = QSharedPointer<Bowl>::create(0, 0);
        auto progress = QSharedPointer<ZqProgress>::create();
        ZqOptimizer optimizer;
        optimizer.optimize(start, nullptr, progress);
        QCOMPARE(progress->maximum(), 50);
        QCOMPARE(progress->value(), 50);
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->label(), QString("Optimizing...(%L1)").arg(start->score, 0, 'f', 3));
    }

    void cancelFromAnotherThread()
    {
        auto start = QSharedPointer<Bowl>::create(0, 0);
        start->sleepMs = 5;
        auto progress = QSharedPointer<ZqProgress>::create();
        ZqOptimizer optimizer;
        QThread* worker = QThread::create([&] { optimizer.optimize(start, nullptr, progress); });
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() >= 3, 20000);
        progress->setCanceled(true);
        QVERIFY(worker->wait(20000));
        delete worker;
        QVERIFY(progress->value() < 50);
        // Passes not made are not scored, and the best found so far is kept.
        QVERIFY(start->record->scorings.load() < 1 + 10 * 50);
        QVERIFY(start->score <= 10.0);
    }

    void cancelledBeforeFirstPassHandsBackInitial()
    {
        auto start = QSharedPointer<Bowl>::create(3, -1); // already optimal
        auto initial = QSharedPointer<Bowl>::create(0, 0);
        initial->record = start->record;
        auto progress = QSharedPointer<ZqProgress>::create();
        progress->setCanceled(true);
        ZqOptimizer optimizer;
        optimizer.optimize(start, initial, progress);
        QCOMPARE(start->record->scorings.load(), 2); // start and initial, no pass
        QVERIFY(!initial->initialised);
        QCOMPARE(start->x, 0.0);
        QCOMPARE(start->y, 0.0);
        QCOMPARE(start->score, 10.0);
        QCOMPARE(progress->value(), 1);
        QCOMPARE(progress->label(), QString("Optimizing..."));
    }

    // A second starting point of another kind: copies across kinds are ignored, and the
    // search hands its result back through copy alone, so `start` keeps its own
    // parameters and their own score, never the other kind's.
    void copyIgnoresAnotherKind()
    {
        auto start = QSharedPointer<Bowl>::create(-4, 5);
        auto initial = QSharedPointer<Other>::create();
        ZqOptimizer optimizer;
        optimizer.optimize(start, initial, nullptr);
        QCOMPARE(initial->score, 42.0);
        QCOMPARE(start->x, -4.0);
        QCOMPARE(start->y, 5.0);
        QCOMPARE(start->score, 85.0);
        QVERIFY(start->record->scorings.load() > 1);
    }
};

VISTREL_TEST_MAIN(TestOptimizer)
#include "tst_zqoptimizer.moc"
