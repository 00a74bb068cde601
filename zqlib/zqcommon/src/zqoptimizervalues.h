#pragma once

#include <QSharedPointer>

// One candidate parameter set of ZqOptimizer. The optimiser knows nothing of
// the parameters: the candidate perturbs, scores, clones and copies itself.
// Different candidates are used from different threads at the same time, so
// these operations must not share unguarded state between candidates.
class ZqOptimizerValues
{
public:
    // Lower is better; set by calcScore.
    double score = 0;

    // Prepares the parameters for a run; called once on the start set.
    virtual void init(bool start) = 0;
    virtual void calcScore() = 0;
    // `fraction` rises from 0 on the first pass towards 1 on the last.
    virtual void ramdomizeValues(double fraction, int pass) = 0;
    virtual QSharedPointer<ZqOptimizerValues> clone() const = 0;
    virtual ~ZqOptimizerValues();
    // Takes over the parameters and score of `other`; ignores another kind.
    virtual void copy(QSharedPointer<ZqOptimizerValues> other) = 0;
};
