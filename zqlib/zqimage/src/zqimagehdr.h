#pragma once

#include "zqimagereaderwriter.h"

class QIODevice;

// Header record of a Radiance RGBE file.
struct rgbe_header_info
{
    int flags = 0; // 1 program type, 2 gamma, 4 exposure present
    char programType[16] = {};
    float gamma = 1.0f;
    float exposure = 1.0f;
};

enum { RGBE_VALID_PROGRAMTYPE = 1, RGBE_VALID_GAMMA = 2, RGBE_VALID_EXPOSURE = 4 };

// RGBE codec over a Qt device; each returns 0 on success and -1 on failure
// (with its message on the standard error stream).
int RGBE_WriteHeader(QIODevice* device, int width, int height, rgbe_header_info* info);
int RGBE_ReadHeader(QIODevice* device, int* width, int* height, rgbe_header_info* info);
int RGBE_WritePixels_RLE(QIODevice* device, float* data, int width, int scanlineCount);
int RGBE_ReadPixels_RLE(QIODevice* device, float* data, int width, int scanlineCount);

// Radiance HDR files: read into float images, written with run-length coded scanlines.
class ZqImageReaderWriterHdr : public ZqImageReaderWriter
{
public:
    explicit ZqImageReaderWriterHdr(ZqImage* image);
    ~ZqImageReaderWriterHdr() override;

    using ZqImageReaderWriter::load;
    using ZqImageReaderWriter::save;

    QString formatName() override;
    bool load(QIODevice* device, QSharedPointer<ZqProgress> progress) override;
    bool save(QIODevice* device, QSharedPointer<ZqProgress> progress) override;


private:

};
