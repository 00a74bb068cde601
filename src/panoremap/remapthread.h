#pragma once

#include <vector>

#include "config/keywords/vsrinputmaps.h"
#include "zqimage.h"
#include "zqimagethread.h"
#include "zqmatrix3d.h"

// One task of the direct remap path of the overlap cube faces, run on the image
// core's pool: maps its share of the destination tiles straight to source
// pixels with built-in formulas and an area filter, without a remap chain. The
// source is held tile-wise under the kernel's rectangle, one per face.
class RemapThread : public ZqImageThread
{
public:
    RemapThread();
    ~RemapThread() override;

    void run() override;
    // Lets the source, the destination and the source faces trim their tile caches.
    void cleanCache() override;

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

private:
    void render();
    // Source image and normalised position of a view direction; false when the
    // source does not show it.
    bool sourcePosition(const float* d, ZqImage*& image, double& u, double& v, float& scaleX, float scaleY) const;
    ZqColor sample(ZqImage* image, double u, double v, float scaleX, float scaleY);
    // Moves the held rectangle of `image` to the taps x0.., y0.. (columns wrapped with wrapX).
    void holdTaps(ZqImage* image, int x0, int y0, int nx, int ny);
    void releaseTaps();

    // Source rectangle held per cube face (index 0 for a single source).
    ZqRect lockedRects[6];
    std::vector<float> weightsX;
    std::vector<float> weightsY;
};
