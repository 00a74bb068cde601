#pragma once

#include "zqoptimizervalues.h"

#include <QObject>
#include <QSharedPointer>

class ZqProgress;

// Population-based random search: candidates are perturbed, scored on the
// global thread pool and pulled towards the best one, pass after pass.
class ZqOptimizer : public QObject
{
    Q_OBJECT
public:
    explicit ZqOptimizer(QObject* parent = nullptr);

    // Blocks until the search ends; `start` then holds the best parameters
    // found. `initial` (a second starting point) and `progress` may be null.
    void optimize(QSharedPointer<ZqOptimizerValues> start, QSharedPointer<ZqOptimizerValues> initial,
                  QSharedPointer<ZqProgress> progress);

private:
    const int populationSize = 10;
    const int iterations = 50;
};
