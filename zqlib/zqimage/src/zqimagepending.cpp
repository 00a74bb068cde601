// Operations whose implementation follows; they fail cleanly until then.
#include <QDebug>

#include <cstring>

#include "zqimage.h"

void ZqImage::applyLevels(QSharedPointer<ZqImage>, int, float, int, ZqColor) {}
void ZqImage::applySharpening(QSharedPointer<ZqImage>, float) {}
void ZqImage::applyGaussianBlur(QSharedPointer<ZqImage>, float, QSharedPointer<ZqProgress>) {}
void ZqImage::applyUnsharpMask(QSharedPointer<ZqImage>, float, float, float) {}
void ZqImage::applyUnsharpMask_nothread(QSharedPointer<ZqImage>, float, float, float) {}
void ZqImage::boxBlur(int, QSharedPointer<ZqProgress>) {}
void ZqImage::createCircleBlurCover(QSharedPointer<ZqImage>, QSharedPointer<ZqProgress>) {}
void ZqImage::getHistogram(unsigned (&histogram)[4][256]) { std::memset(histogram, 0, sizeof(histogram)); }
QRect ZqImage::getCropEstimate() { return QRect(0, 0, width(), height()); }
bool ZqImage::scaled(QSharedPointer<ZqImage> source, QSharedPointer<ZqProgress> progress, QSize size)
{
    return scaled(source, progress, unsigned(size.width()), unsigned(size.height()));
}
bool ZqImage::scaled(QSharedPointer<ZqImage>, QSharedPointer<ZqProgress>, unsigned, unsigned) { return false; }
bool ZqImage::scaled_nothread(QSharedPointer<ZqImage>, QSharedPointer<ZqProgress>, unsigned, unsigned) { return false; }
bool ZqImage::scaleImage(QSharedPointer<ZqImage>, QSharedPointer<ZqProgress>, unsigned, unsigned) { return false; }
bool ZqImage::fastScaled(QSharedPointer<ZqImage>, QSharedPointer<ZqProgress>, unsigned, unsigned) { return false; }
bool ZqImage::transform(QSharedPointer<ZqImage>, ZqMatrix3d<float>, QSharedPointer<ZqProgress>, bool) { return false; }
QByteArray ZqImage::encodeExif() { return metadata->rawExif; }
void ZqImage::maskCircle(float) {}
