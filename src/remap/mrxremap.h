#pragma once

#include <QList>
#include <QSharedPointer>
#include <QSize>

#include <atomic>

#include "remap/steps/mrxremapaction.h"
#include "remap/mrxremapjob.h"
#include "zqimage.h"

// Computes a destination image (or six cube faces) from a source image (or six
// faces) through a chain of steps: for every destination pixel the chain gives
// a source position, sampled with a Catmull-Rom kernel. Work is cut into
// 512 x 512 destination tiles that the workers (MrxRemapThread) take from one
// job, so no stage needs a whole image at once. Without running, the engine
// holds the chain the viewer turns into shader text.
class MrxRemap
{
public:
    MrxRemap();
    MrxRemap(const MrxRemap&) = delete;
    MrxRemap& operator=(const MrxRemap&) = delete;
    ~MrxRemap();

    void reset();
    // The engine owns the step from here on.
    void addAction(MrxRemapAction* action);
    void setSource(int index, QSharedPointer<ZqImage> image, bool updateSize);
    void setDestination(int index, QSharedPointer<ZqImage> image);
    void setDestinationSize(QSize size);
    // Readies a run; call after the last change of chain, images or flags.
    void prepare();
    float scalingFactor();
    // Shader text of the whole chain, each step in a block of its own so that
    // the local names of two steps (ph, r ...) cannot collide.
    QByteArray getGLShaderCode(MrxRemapperShaderState* state);
    // Body of one worker; several run at once on one engine.
    void execute();
    void incThread();
    // Drops one reference; true when it was the last.
    bool decThread();

    QSharedPointer<MrxRemapJob> job() const { return remapJob; }
    const QList<MrxRemapAction*>& actions() const { return actionList; }
    QSharedPointer<ZqImage> source(int index) const { return sources[index]; }
    QSharedPointer<ZqImage> destination(int index) const { return destinations[index]; }
    QSize sourceSize() const { return QSize(sourceWidth, sourceHeight); }
    QSize destinationSize() const { return QSize(destinationWidth, destinationHeight); }
    int firstColumn() const { return tileFirstColumn; }
    int firstRow() const { return tileFirstRow; }
    int lastColumn() const { return tileLastColumn; }
    int lastRow() const { return tileLastRow; }

    float sourceAspect = 1.0f;
    float destinationAspect = 1.0f;
    bool destinationWraps = false;
    bool sourceWraps = false;
    bool limitToSourceRect = false;

private:
    // Limits the tile range to what the source can reach, running the chain backward.
    void estimateFootprint();
    bool chainRunsBackward() const;

    int sourceWidth = -1;
    int sourceHeight = -1;
    int destinationWidth = -1;
    int destinationHeight = -1;
    QSharedPointer<ZqImage> sources[6];
    QSharedPointer<ZqImage> destinations[6];
    int tileFirstColumn = 0;
    int tileFirstRow = 0;
    int tileLastColumn = -1;
    int tileLastRow = -1;
    QSharedPointer<MrxRemapJob> remapJob;
    QList<MrxRemapAction*> actionList;
    std::atomic<int> threadCount{0};
};
