#pragma once

#include <QRunnable>

#include <atomic>
#include <vector>

#include "config/keywords/vsrinputmaps.h"
#include "zqimage.h"
#include "zqmatrix3d.h"

// One task of the direct remap path of the overlap cube faces: maps its share
// of the destination tiles straight to source pixels with built-in formulas
// and an area filter, without a remap chain.
class RemapThread : public QRunnable
{
public:
    RemapThread();
    ~RemapThread() override;

    void run() override;
    // Lets the source and destination trim their tile caches.
    virtual void cleanCache();

    ZqImage* source = nullptr;
    ZqImage* destination = nullptr;
    int sourceWidth = 0;
    int sourceHeight = 0;
    int destinationWidth = 0;
    int destinationHeight = 0;
    ZqImage* sourceFaces[6] = {};
    int sourceType = 0;
    Projection destinationProjection = ProjectionUnknown;
    ZqMatrix3d<float> matrix;
    float sourceFov = 90.0f;
    float destinationFov = 90.0f;
    float sourceHfov = 360.0f;
    bool filter = true;
    bool antialiasing = true;
    bool wrapX = false;
    int threadIndex = 0;
    int threadCount = 1;
    int lastTile = 0;
    // Tiles done, read by the waiting thread; abort set by it.
    std::atomic<int> progressCount{0};
    std::atomic<bool> abort{false};
    std::atomic<bool> finished{false};

private:
    void render();
    // Source image and normalised position of a view direction; false when the
    // source does not show it.
    bool sourcePosition(const float* d, ZqImage*& image, double& u, double& v, float& scaleX, float scaleY) const;
    ZqColor sample(ZqImage* image, double u, double v, float scaleX, float scaleY);

    ZqFilterFunction kernel = nullptr;
    float support = 2.0f;
    std::vector<float> weightsX;
    std::vector<float> weightsY;
};
