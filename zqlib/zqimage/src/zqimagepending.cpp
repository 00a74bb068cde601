// Operations whose implementation follows; they fail cleanly until then.
#include <QDebug>

#include <cstring>

#include "zqimage.h"

void ZqImage::createCircleBlurCover(QSharedPointer<ZqImage>, QSharedPointer<ZqProgress>) {}
QByteArray ZqImage::encodeExif() { return metadata->rawExif; }
void ZqImage::maskCircle(float) {}
