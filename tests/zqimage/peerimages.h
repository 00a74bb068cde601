#pragma once
// Helpers of the format tests: generated pictures, raw pixel files that the peer
// tools (ImageMagick, libvips) read and write, and pixel comparisons.

#include "vistreltest.h"

#include <QBuffer>
#include <QFile>

#include <cmath>

#include "zqimage.h"

#include <QRegularExpression>

namespace Peer {

// A picture with smooth gradients (so that JPEG keeps it closely) and, when
// `alpha`, a transparency ramp; 8-bit or 16-bit samples.
inline QSharedPointer<ZqImage> gradient(int w, int h, ZqImageFormat format, bool alpha)
{
    auto image = QSharedPointer<ZqImage>::create(w, h, format, ZqColor(0, 0, 0, 1));
    const int pixelBytes = 4 * int(format);
    for (int y = 0; y < h; ++y) {
        uchar* p = image->data(0, unsigned(y), true); // a plain image's row is one piece
        for (int x = 0; x < w; ++x, p += pixelBytes) {
            const double v[4] = {double(x) / (w - 1), double(y) / (h - 1), 0.5 + 0.4 * std::sin(x * 0.05 + y * 0.03),
                                 alpha ? 0.2 + 0.8 * double(x + y) / (w + h - 2) : 1.0};
            for (int c = 0; c < 4; ++c) {
                if (format == ZqImageFormat8)
                    p[c] = uchar(std::lround(v[c] * 255));
                else if (format == ZqImageFormat16)
                    reinterpret_cast<quint16*>(p)[c] = quint16(std::lround(v[c] * 65535));
                else
                    reinterpret_cast<float*>(p)[c] = float(v[c]);
            }
        }
    }
    return image;
}

// Interleaved samples of an image as 8-bit or 16-bit values, `channels` of R, G, B, A.
inline QVector<int> samples(ZqImage* image, int channels)
{
    const int w = image->width();
    const int h = image->height();
    const int pixelBytes = 4 * int(image->format);
    const bool sixteen = image->format == ZqImageFormat16;
    QVector<int> out(qsizetype(w) * h * channels);
    int* o = out.data();
    for (int y = 0; y < h; ++y) {
        // Pixels lie in one piece up to the next multiple of 512 across (a tile's edge).
        for (int start = 0; start < w; start += 512) {
            const uchar* p = image->data(unsigned(start), unsigned(y), false);
            const int end = std::min(w, start + 512);
            for (int x = start; x < end; ++x, p += pixelBytes)
                for (int c = 0; c < channels; ++c)
                    *o++ = sixteen ? int(reinterpret_cast<const quint16*>(p)[c]) : int(p[c]);
        }
    }
    return out;
}

// Samples of a raw file: 8-bit, or 16-bit in the given byte order.
inline QVector<int> rawSamples(const QString& path, bool sixteen, bool bigEndian)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    QVector<int> out;
    if (!sixteen) {
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out << b[i];
    } else {
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            out << (bigEndian ? (b[i] << 8 | b[i + 1]) : (b[i + 1] << 8 | b[i]));
    }
    return out;
}

inline bool writeRaw(const QString& path, const QVector<int>& values, bool sixteen)
{
    QByteArray bytes;
    for (int v : values) {
        if (sixteen)
            bytes += char(v >> 8);
        bytes += char(v & 0xFF);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The largest difference of two sample lists; -1 when their lengths differ.
inline int maxDifference(const QVector<int>& a, const QVector<int>& b)
{
    if (a.size() != b.size() || a.isEmpty())
        return -1;
    const int* p = a.constData();
    const int* q = b.constData();
    int worst = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(p[i] - q[i]));
    return worst;
}

inline double meanDifference(const QVector<int>& a, const QVector<int>& b)
{
    if (a.size() != b.size() || a.isEmpty())
        return 1e9;
    const int* p = a.constData();
    const int* q = b.constData();
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        sum += std::abs(p[i] - q[i]);
    return sum / double(a.size());
}

// Runs a peer tool and fails the test with its error output when it fails.
inline bool run(const QString& tool, const QStringList& arguments)
{
    QByteArray err;
    const int code = VistrelTest::runTool(VistrelTest::findTool(tool), arguments, nullptr, &err);
    if (code != 0)
        qWarning() << tool << arguments << "failed:" << code << err;
    return code == 0;
}

// An encoded XMP packet without the stamps of its writing (metadata and modify dates, the
// creator tool, which follows the application name): two packets of one image differ only there.
inline QByteArray xmpWithoutStamps(QByteArray xmp)
{
    static const QRegularExpression stamp(
        QStringLiteral("\\s*(xmp:MetadataDate|xmp:ModifyDate|xmp:CreatorTool)=\"[^\"]*\"|\\s*<(xmp:MetadataDate|xmp:ModifyDate|xmp:CreatorTool)>[^<]*</\\2>"));
    return QString::fromUtf8(xmp).remove(stamp).toUtf8();
}

} // namespace Peer
