#pragma once

#include "zqimage.h"

// An image that knows its size, format and metadata but holds no pixels: used
// to learn about an image file without decoding it.
class ZqImageMeta : public ZqImage
{
    Q_OBJECT
public:
    ZqImageMeta();
    ~ZqImageMeta() override;

    bool init(int width, int height, ZqImageFormat format, ZqColor fill) override;
    uchar* data(unsigned x, unsigned y, bool forWriting) override;
};
