// Peak resident memory of a tiled image far larger than its tile budget:
// 32768 x 16384 8-bit (512 MiB of level 0) written band by band, its pyramid
// built and everything read back under a 512 MiB budget. The peak must stay
// within the budget plus 256 MiB.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"

namespace {
constexpr int width = 32768;
constexpr int height = 16384;
constexpr int budgetMiB = 512;

inline uchar value(int x, int y, int c)
{
    return uchar((x * 3 + y * 7 + c * 61 + (x >> 9) * 13) & 255);
}

qint64 peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines)
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    tiledImageManager->memoryHint = budgetMiB;
    ZqTiledImage::cleanTempFiles();
    tiledImageManager->testTempFile();
    const qint64 startKiB = peakResidentKiB();

    ZqTiledImage image;
    image.init(width, height, ZqImageFormat8, ZqColor(0, 0, 0, 0));
    QElapsedTimer timer;
    timer.start();
    for (int band = 0; band < height; band += 512) {
        image.lockRow(band);
        for (int y = band; y < band + 512; ++y)
            for (int x = 0; x < width; x += 512) {
                uchar* p = image.data(unsigned(x), unsigned(y), true);
                for (int i = 0; i < 512; ++i, p += 4)
                    for (int c = 0; c < 4; ++c)
                        p[c] = value(x + i, y, c);
            }
        image.unlockRow(band);
        image.cleanCache();
    }
    const qint64 writeMs = timer.restart();
    const qint64 afterWriteKiB = peakResidentKiB();
    image.buildPyramid(nullptr);
    const qint64 pyramidMs = timer.restart();
    const qint64 afterPyramidKiB = peakResidentKiB();

    qint64 mismatches = 0;
    for (int band = 0; band < height; band += 512) {
        image.lockRow(band);
        for (int y = band; y < band + 512; ++y)
            for (int x = 0; x < width; x += 512) {
                const uchar* p = image.data(unsigned(x), unsigned(y), false);
                for (int i = 0; i < 512; ++i, p += 4)
                    for (int c = 0; c < 4; ++c)
                        mismatches += p[c] != value(x + i, y, c);
            }
        image.unlockRow(band);
        image.cleanCache();
    }
    const qint64 readMs = timer.elapsed();
    const qint64 peakKiB = peakResidentKiB();
    const qint64 limitKiB = qint64(budgetMiB + 256) * 1024;

    out << "image: " << width << " x " << height << " 8-bit, " << image.totalTiles << " tiles on "
        << image.levelCount() << " levels\n";
    out << "tile budget: " << budgetMiB << " MiB\n";
    out << "write: " << writeMs << " ms\n";
    out << "pyramid: " << pyramidMs << " ms\n";
    out << "read back: " << readMs << " ms\n";
    out << "mismatched bytes: " << mismatches << "\n";
    out << "swap file: " << QFileInfo(tiledImageManager->swapFileName).size() / (1024 * 1024) << " MiB\n";
    out << "swap errors: " << (tiledImageManager->swapError ? "yes" : "no") << "\n";
    out << "resident at start: " << startKiB / 1024 << " MiB\n";
    out << "peak resident after writing: " << afterWriteKiB / 1024 << " MiB, after the pyramid: "
        << afterPyramidKiB / 1024 << " MiB\n";
    out << "peak resident memory (VmHWM): " << peakKiB / 1024 << " MiB\n";
    out << "limit (budget + 256 MiB): " << limitKiB / 1024 << " MiB: "
        << (peakKiB >= 0 && peakKiB <= limitKiB ? "within" : "EXCEEDED") << "\n";
    out.flush();
    return mismatches == 0 && peakKiB <= limitKiB && !tiledImageManager->swapError ? 0 : 1;
}
