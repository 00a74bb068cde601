#include "zqimagemeta.h"

ZqImageMeta::ZqImageMeta() = default;
ZqImageMeta::~ZqImageMeta() = default;

bool ZqImageMeta::init(int width, int height, ZqImageFormat fmt, ZqColor)
{
    initFields(width, height, fmt);
    if (!imageData)
        imageData = new ZqImageData;
    // Keeps the metadata: a metadata-only reader sizes the image after or while filling it.
    if (imageData->refCount <= 1)
        std::free(imageData->buffer);
    imageData->buffer = nullptr;
    return true;
}

uchar* ZqImageMeta::data(unsigned, unsigned, bool)
{
    return nullptr;
}
