#include "zqimagehdr.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>


#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

namespace {
constexpr int maxHeaderLine = 1024;
constexpr int minRleWidth = 8;
constexpr int maxRleWidth = 0x7fff;

// Text of the codec's last failure in this thread, for the reader's message.
thread_local QString codecError;

int rgbeError(const char* kind, const char* message)
{
    char text[256];
    std::snprintf(text, sizeof(text), kind, message);
    std::cerr << text;
    codecError = QString::fromLatin1(text).trimmed();
    return -1;
}

int formatError(const char* message)
{
    return rgbeError("RGBE bad file format: %s\n", message);
}

void floatToRgbe(uchar* rgbe, float red, float green, float blue)
{
    // Negative and non-finite values have no encoding: they are clamped.
    auto clamp = [](float v) { return std::isnan(v) || v < 0.0f ? 0.0f : (v > 1e38f ? 1e38f : v); };
    red = clamp(red);
    green = clamp(green);
    blue = clamp(blue);
    const double v = std::max({red, green, blue});
    if (v < 1e-32) {
        rgbe[0] = rgbe[1] = rgbe[2] = rgbe[3] = 0;
        return;
    }
    int e = 0;
    const double m = std::frexp(v, &e);
    const float s = float(m * 256.0 / v);
    rgbe[0] = uchar(int(red * s));
    rgbe[1] = uchar(int(green * s));
    rgbe[2] = uchar(int(blue * s));
    rgbe[3] = uchar(e + 128);
}

void rgbeToFloat(float* rgb, const uchar* rgbe)
{
    if (rgbe[3] == 0) {
        rgb[0] = rgb[1] = rgb[2] = 0.0f;
        return;
    }
    const float f = float(std::ldexp(1.0, int(rgbe[3]) - 136));
    rgb[0] = rgbe[0] * f;
    rgb[1] = rgbe[1] * f;
    rgb[2] = rgbe[2] * f;
}

bool writeAll(QIODevice* device, const void* data, qint64 size)
{
    if (device->write(static_cast<const char*>(data), size) == size)
        return true;
    codecError = QCoreApplication::translate("ZqImageReaderWriterHdr", "Writing the file failed: %1")
                     .arg(device->errorString());
    return false;
}

bool readAll(QIODevice* device, void* data, qint64 size)
{
    return device->read(static_cast<char*>(data), size) == size;
}

int writePixelsFlat(QIODevice* device, const float* data, qint64 pixels)
{
    std::vector<uchar> bytes(size_t(qMin<qint64>(pixels, 65536)) * 4);
    while (pixels > 0) {
        const qint64 n = qMin<qint64>(pixels, 65536);
        for (qint64 i = 0; i < n; ++i, data += 3)
            floatToRgbe(bytes.data() + 4 * i, data[0], data[1], data[2]);
        if (!writeAll(device, bytes.data(), n * 4))
            return -1;
        pixels -= n;
    }
    return 0;
}

int readPixelsFlat(QIODevice* device, float* data, qint64 pixels)
{
    uchar rgbe[4];
    for (; pixels > 0; --pixels, data += 3) {
        if (!readAll(device, rgbe, 4))
            return rgbeError("RGBE read error: %s\n", "unexpected end of file");
        rgbeToFloat(data, rgbe);
    }
    return 0;
}

// One plane of a run-length scanline (runs of at least 4 equal bytes).
void codePlane(QByteArray& out, const uchar* b, int n)
{
    int cur = 0;
    while (cur < n) {
        int beg = cur;
        int run = 0;
        int oldRun = 0;
        while (run < 4 && beg < n) {
            beg += run;
            oldRun = run;
            run = 1;
            while (beg + run < n && run < 127 && b[beg] == b[beg + run])
                ++run;
        }
        if (oldRun > 1 && oldRun == beg - cur) {
            out += char(128 + oldRun);
            out += char(b[cur]);
            cur = beg;
        }
        while (cur < beg) {
            const int k = qMin(beg - cur, 128);
            out += char(k);
            out.append(reinterpret_cast<const char*>(b + cur), k);
            cur += k;
        }
        if (run >= 4) {
            out += char(128 + run);
            out += char(b[beg]);
            cur += run;
        }
    }
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterHdr", text);
}
} // namespace

int RGBE_WriteHeader(QIODevice* device, int width, int height, rgbe_header_info* info)
{
    QByteArray header("#?");
    if (info && (info->flags & RGBE_VALID_PROGRAMTYPE))
        header += QByteArray(info->programType, int(qstrnlen(info->programType, sizeof(info->programType))));
    else
        header += "RGBE";
    header += '\n';
    if (info && (info->flags & RGBE_VALID_GAMMA))
        header += "GAMMA=" + QByteArray::number(info->gamma, 'g', 6) + '\n';
    if (info && (info->flags & RGBE_VALID_EXPOSURE))
        header += "EXPOSURE=" + QByteArray::number(info->exposure, 'g', 6) + '\n';
    header += "FORMAT=32-bit_rle_rgbe\n\n";
    header += "-Y " + QByteArray::number(height) + " +X " + QByteArray::number(width) + '\n';
    return writeAll(device, header.constData(), header.size()) ? 0 : -1;
}

int RGBE_ReadHeader(QIODevice* device, int* width, int* height, rgbe_header_info* info)
{
    if (info) {
        info->flags = 0;
        info->programType[0] = 0;
        info->gamma = 1.0f;
        info->exposure = 1.0f;
    }
    QByteArray line = device->readLine(maxHeaderLine);
    if (line.startsWith("#?")) {
        if (info) {
            info->flags |= RGBE_VALID_PROGRAMTYPE;
            int i = 0;
            for (; i < int(sizeof(info->programType)) - 1 && i + 2 < line.size(); ++i) {
                const char c = line[i + 2];
                if (c == 0 || std::isspace(uchar(c)))
                    break;
                info->programType[i] = c;
            }
            info->programType[i] = 0;
        }
        line = device->readLine(maxHeaderLine);
    }
    for (;;) {
        if (line.isEmpty() || line == "\n")
            return formatError("no FORMAT specifier found");
        if (line == "FORMAT=32-bit_rle_rgbe\n") {
            for (;;) {
                line = device->readLine(maxHeaderLine);
                if (line.isEmpty())
                    return formatError("missing image size specifier");
                int h = 0, w = 0;
                if (std::sscanf(line.constData(), "-Y %d +X %d", &h, &w) == 2) {
                    *width = w;
                    *height = h;
                    return 0;
                }
            }
        }
        if (info && line.startsWith("GAMMA=")) {
            bool ok = false;
            const float g = line.mid(6).trimmed().toFloat(&ok);
            if (ok) {
                info->gamma = g;
                info->flags |= RGBE_VALID_GAMMA;
            }
        } else if (info && line.startsWith("EXPOSURE=")) {
            bool ok = false;
            const float e = line.mid(9).trimmed().toFloat(&ok);
            if (ok) {
                info->exposure = e;
                info->flags |= RGBE_VALID_EXPOSURE;
            }
        }
        line = device->readLine(maxHeaderLine);
    }
}

int RGBE_WritePixels_RLE(QIODevice* device, float* data, int width, int scanlineCount)
{
    if (width < minRleWidth || width > maxRleWidth)
        return writePixelsFlat(device, data, qint64(width) * scanlineCount);
    std::vector<uchar> planes(size_t(width) * 4);
    QByteArray out;
    for (int s = 0; s < scanlineCount; ++s) {
        out.clear();
        out += char(2);
        out += char(2);
        out += char(width >> 8);
        out += char(width & 0xff);
        for (int x = 0; x < width; ++x, data += 3) {
            uchar rgbe[4];
            floatToRgbe(rgbe, data[0], data[1], data[2]);
            for (int p = 0; p < 4; ++p)
                planes[size_t(p) * width + x] = rgbe[p];
        }
        for (int p = 0; p < 4; ++p)
            codePlane(out, planes.data() + size_t(p) * width, width);
        if (!writeAll(device, out.constData(), out.size()))
            return -1;
    }
    return 0;
}

int RGBE_ReadPixels_RLE(QIODevice* device, float* data, int width, int scanlineCount)
{
    if (width < minRleWidth || width > maxRleWidth)
        return readPixelsFlat(device, data, qint64(width) * scanlineCount);
    if (scanlineCount <= 0)
        return 0;
    std::vector<uchar> planes;
    for (int left = scanlineCount; left > 0; --left) {
        uchar rgbe[4];
        if (!readAll(device, rgbe, 4))
            return rgbeError("RGBE read error: %s\n", "unexpected end of file");
        if (rgbe[0] != 2 || rgbe[1] != 2 || (rgbe[2] & 0x80)) {
            // Not run-length coded: flat pixels from here on.
            rgbeToFloat(data, rgbe);
            return readPixelsFlat(device, data + 3, qint64(width) * left - 1);
        }
        if ((int(rgbe[2]) << 8 | rgbe[3]) != width)
            return formatError("wrong scanline width");
        if (planes.empty())
            planes.resize(size_t(width) * 4);
        uchar* p = planes.data();
        for (int plane = 0; plane < 4; ++plane) {
            uchar* end = planes.data() + size_t(plane + 1) * width;
            while (p < end) {
                uchar buf[2];
                if (!readAll(device, buf, 2))
                    return rgbeError("RGBE read error: %s\n", "unexpected end of file");
                if (buf[0] > 128) {
                    const int count = buf[0] - 128;
                    if (count > end - p)
                        return formatError("bad scanline data");
                    memset(p, buf[1], size_t(count));
                    p += count;
                } else {
                    const int count = buf[0];
                    if (count == 0 || count > end - p)
                        return formatError("bad scanline data");
                    *p++ = buf[1];
                    if (count > 1) {
                        if (!readAll(device, p, count - 1))
                            return rgbeError("RGBE read error: %s\n", "unexpected end of file");
                        p += count - 1;
                    }
                }
            }
        }
        for (int x = 0; x < width; ++x, data += 3) {
            const uchar pixel[4] = {planes[size_t(x)], planes[size_t(width) + x], planes[size_t(2) * width + x],
                                    planes[size_t(3) * width + x]};
            rgbeToFloat(data, pixel);
        }
    }
    return 0;
}

ZqImageReaderWriterHdr::ZqImageReaderWriterHdr(ZqImage* image) : ZqImageReaderWriter(image) {}

ZqImageReaderWriterHdr::~ZqImageReaderWriterHdr() = default;

QString ZqImageReaderWriterHdr::formatName()
{
    return QStringLiteral("Radiance HDR");
}

bool ZqImageReaderWriterHdr::load(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    clearError();
    codecError.clear();
    if (!image || !device || !device->isReadable()) {
        fail(tr("The Radiance HDR data cannot be read."), progress);
        return false;
    }
    int width = 0, height = 0;
    if (RGBE_ReadHeader(device, &width, &height, nullptr) != 0) {
        fail(codecError, progress);
        return false;
    }
    if (width < 1 || height < 1) {
        fail(tr("The Radiance HDR file has an impossible size of %1 x %2 pixels.").arg(width).arg(height), progress);
        return false;
    }
    // A run-length scanline takes at least its header and one run per 127 bytes
    // of each plane, a flat one four bytes a pixel: data too short for that is
    // refused before the image is allocated.
    const qint64 minScanline = width >= minRleWidth && width <= maxRleWidth
        ? 4 + 8 * ((qint64(width) + 126) / 127)
        : 4 * qint64(width);
    if (!device->isSequential() && device->size() - device->pos() < minScanline * height) {
        fail(tr("The Radiance HDR file is truncated: it is too short for %1 x %2 pixels.").arg(width).arg(height),
             progress);
        return false;
    }
    if (!initImage(width, height, ZqImageFormatFloat)) {
        fail(tr("An image of %1 x %2 float pixels cannot be made here.").arg(width).arg(height), progress);
        return false;
    }
    createPyramidTask();
    std::vector<float> row(size_t(width) * 3);
    if (progress) {
        progress->setMaximum(height);
        if (progress->canceled())
            image->inactive = true;
    }
    int y = 0;
    for (; y < height && image->isActive(); ++y) {
        if (progress) {
            progress->setValue(y);
            if (progress->canceled())
                image->inactive = true;
        }
        if (y % 512 == 0)
            lockReadBand(y);
        // A scanline that does not decode ends the load: the rest of the file cannot be trusted.
        if (RGBE_ReadPixels_RLE(device, row.data(), width, 1) != 0) {
            fail(tr("Row %1 of the Radiance HDR file is damaged: %2").arg(y).arg(codecError), progress);
            image->inactive = true;
        } else {
            const float* p = row.data();
            for (int x = 0; x < width; ++x, p += 3)
                image->setPixelPreLocked(x, y, p[0], p[1], p[2], 1.0f);
        }
        if ((y + 1) % 512 == 0)
            releaseReadBand(y);
    }
    if (y % 512 != 0)
        releaseReadBand(y - 1);
    removePyramidTask(progress);
    return image->isActive();
}

bool ZqImageReaderWriterHdr::save(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    clearError();
    codecError.clear();
    if (!image || !device || !device->isWritable()) {
        fail(tr("The Radiance HDR file cannot be written: the device is not open for writing."), progress);
        return false;
    }
    const int width = image->width();
    const int height = image->height();
    rgbe_header_info info;
    info.flags = RGBE_VALID_PROGRAMTYPE | RGBE_VALID_GAMMA | RGBE_VALID_EXPOSURE;
    std::strcpy(info.programType, "RADIANCE");
    bool ok = RGBE_WriteHeader(device, width, height, &info) == 0;
    std::vector<float> row(size_t(qMax(width, 0)) * 3);
    bool canceled = false;
    if (progress) {
        progress->setMaximum(height);
        canceled = progress->canceled();
    }
    int y = 0;
    for (; ok && !canceled && y < height; ++y) {
        if (progress) {
            progress->setValue(y);
            canceled = progress->canceled();
        }
        if (y % 512 == 0)
            image->lockRow(y);
        float* p = row.data();
        for (int x = 0; x < width; ++x, p += 3) {
            const ZqColor c = image->pixelGamma(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
        ok = RGBE_WritePixels_RLE(device, row.data(), width, 1) == 0;
        if ((y + 1) % 512 == 0)
            releaseWriteBand(y);
    }
    if (y % 512 != 0)
        releaseWriteBand(y - 1);
    if (ok) {
        if (auto* f = qobject_cast<QFileDevice*>(device); f && !f->flush()) {
            ok = false;
            codecError = tr("Writing the file failed: %1").arg(f->errorString());
        }
    }
    if (!ok)
        fail(codecError, progress);
    return ok;
}
