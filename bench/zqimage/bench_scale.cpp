// Halving an 8192 x 4096 8-bit image with the default kernel on all threads,
// against libvips' resize of the same picture in the same run.
// Argument: the number of runs of each side (default 3).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include "benchclock.h"
#include "zqimage.h"
#include "zqimagethread.h"
#include "zqsystemtools.h"

namespace {
QTextStream out(stdout);

// Wall and CPU milliseconds of one run; on a busy machine the wall time swells
// with the load, the CPU time much less.
struct Figure
{
    qint64 wall = 0;
    qint64 cpu = 0;
};

bool run(const QString& program, const QStringList& arguments, Figure* figure = nullptr)
{
    QProcess process;
    QElapsedTimer timer;
    const qint64 cpuStart = childrenCpuMs();
    timer.start();
    process.start(program, arguments);
    const bool ok = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (figure) {
        figure->wall = timer.elapsed();
        figure->cpu = childrenCpuMs() - cpuStart;
    }
    if (!ok)
        out << "failed: " << program << ' ' << arguments.join(' ') << ": " << process.readAllStandardError() << '\n';
    return ok;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

QString spread(const QList<qint64>& values)
{
    return QStringLiteral("%1 to %2 ms, median %3 ms")
        .arg(*std::min_element(values.begin(), values.end()))
        .arg(*std::max_element(values.begin(), values.end()))
        .arg(median(values));
}

QString ratio(qint64 a, qint64 b)
{
    return QString::number(double(a) / double(std::max<qint64>(b, 1)), 'f', 2);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("3")).toInt());
    const int w = 8192, h = 4096;
    auto source = QSharedPointer<ZqImage>::create(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < h; ++y) {
        uchar* p = source->scanLine(y);
        for (int x = 0; x < w; ++x, p += 4) {
            p[0] = uchar((x * 3 + y) & 255);
            p[1] = uchar((x ^ y) & 255);
            p[2] = uchar((x / 16 + y / 16) * 37 & 255);
            p[3] = 255;
        }
    }
    out << "image: " << w << " x " << h << " 8-bit RGBA, threads: " << getCpuCount() << ", runs: " << runs << '\n';

    const QString vips = QStandardPaths::findExecutable("vips");
    QTemporaryDir folder;
    const QString png = folder.filePath("input.png");
    const QString native = folder.filePath("input.v");
    const QString result = folder.filePath("half.v");
    const QString tinyPng = folder.filePath("tiny.png");
    const QString tiny = folder.filePath("tiny.v");
    if (!vips.isEmpty()
        && (!source->toQImage().save(png, "PNG", 0) || !run(vips, {"copy", png, native})
            || !QImage(64, 32, QImage::Format_RGB32).save(tinyPng) || !run(vips, {"copy", tinyPng, tiny})))
        return 1;

    QList<qint64> oursWall, oursCpu, theirsWall, theirsCpu, startWall;
    for (int k = 0; k < runs; ++k) {
        ZqImage half;
        QElapsedTimer timer;
        const qint64 cpuStart = processCpuMs();
        timer.start();
        if (!half.scaled(source, nullptr, unsigned(w / 2), unsigned(h / 2))) {
            out << "zqimage scaling failed\n";
            return 1;
        }
        oursWall << timer.elapsed();
        oursCpu << processCpuMs() - cpuStart;
        out << "run " << k + 1 << ": zqimage " << oursWall.last() << " ms (CPU " << oursCpu.last() << " ms)";
        if (!vips.isEmpty()) {
            Figure theirs, start;
            if (!run(vips, {"resize", native, result, "0.5"}, &theirs) || !run(vips, {"resize", tiny, result, "0.5"}, &start))
                return 1;
            theirsWall << theirs.wall;
            theirsCpu << theirs.cpu;
            startWall << start.wall;
            out << ", vips " << theirs.wall << " ms (CPU " << theirs.cpu << " ms)";
        }
        out << '\n';
        out.flush();
    }
    out << "zqimage scaled, default kernel " << pDefaultFilterType
        << " (in memory: no file input or output, no process start): " << spread(oursWall) << ", CPU "
        << spread(oursCpu) << '\n';
    if (vips.isEmpty()) {
        out << "vips: not installed\n";
        return 0;
    }
    out << "vips resize 0.5 (process start and .v file input and output included): " << spread(theirsWall)
        << ", CPU " << spread(theirsCpu) << '\n';
    out << "vips resize 0.5 of a 64 x 32 image (process start and file handling alone): " << spread(startWall)
        << '\n';
    out << "ratio zqimage / vips, medians: wall " << ratio(median(oursWall), median(theirsWall)) << ", CPU "
        << ratio(median(oursCpu), median(theirsCpu)) << '\n';
    return 0;
}
