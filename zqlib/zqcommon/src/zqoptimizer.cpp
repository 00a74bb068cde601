#include "zqoptimizer.h"

#include "zqprogress.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QThreadPool>
#include <QtConcurrent>

#include <cmath>
#include <numeric>

using ValuesPtr = QSharedPointer<ZqOptimizerValues>;

namespace {
// Uniform in 0 .. n - 1 from one 32-bit draw.
int randomBelow(int n)
{
    return int((quint64(QRandomGenerator::global()->generate()) * quint64(n)) >> 32);
}
} // namespace

ZqOptimizer::ZqOptimizer(QObject* parent) : QObject(parent) {}

void ZqOptimizer::optimize(ValuesPtr start, ValuesPtr initial, QSharedPointer<ZqProgress> progress)
{
    if (!start)
        return;
    start->init(true);
    start->calcScore();
    qDebug() << "Start Score " << start->score;
    if (initial) {
        initial->calcScore();
        qDebug() << "Init Score " << initial->score;
    }
    QElapsedTimer timer;
    timer.start();

    QList<ValuesPtr> population;
    for (int i = 0; i < populationSize; ++i)
        population.append(initial && (i & 1) ? initial->clone() : start->clone());
    const ValuesPtr best = initial ? initial->clone() : start->clone();
    int betterCount = 0;
    // Guards best and betterCount while the candidates of a pass run.
    QMutex mutex;

    if (progress) {
        progress->setValue(0);
        progress->setMaximum(iterations);
        progress->setLabel(tr("Optimizing..."));
        progress->start();
    }
    double lastScore = best->score;
    QList<int> indices(populationSize);
    std::iota(indices.begin(), indices.end(), 0);

    for (int pass = 0; pass < iterations; ++pass) {
        if (progress) {
            progress->step();
            if (progress->canceled())
                break;
        }
        // Workers copy from the population as it stood before the pass, never
        // from a member another worker is changing.
        QList<ValuesPtr> snapshot;
        snapshot.reserve(population.size());
        for (const ValuesPtr& candidate : std::as_const(population))
            snapshot.append(candidate->clone());
        const double fraction = double(pass) / double(iterations);

        QtConcurrent::blockingMap(QThreadPool::globalInstance(), indices, [&](int& index) {
            const ValuesPtr& candidate = population.at(index);
            candidate->ramdomizeValues(fraction, pass);
            candidate->calcScore();
            {
                QMutexLocker lock(&mutex);
                if (best->score > candidate->score) {
                    best->copy(candidate);
                    ++betterCount;
                    return;
                }
            }
            const int choice = randomBelow(5);
            if (choice < 3) {
                QMutexLocker lock(&mutex);
                candidate->copy(best);
            } else if (choice == 3) {
                candidate->copy(snapshot.at(randomBelow(populationSize)));
            }
        });

        if (progress) {
            double score;
            {
                QMutexLocker lock(&mutex);
                score = best->score;
            }
            if (score != lastScore || std::isnan(score)) {
                progress->setLabel(tr("Optimizing...(%L1)").arg(score, 0, 'f', 3));
                lastScore = score;
            }
        }
    }
    start->copy(best);
    qDebug() << "Optimizer time " << timer.elapsed() << " ms"
             << "better Cnt " << betterCount;
}
