// Decoding and encoding a 16384 x 8192 JPEG with our reader/writer, against
// libjpeg-turbo's djpeg decoding the same file (the codec's own limit) and
// libvips' copy of it (decode and encode) in the same run.
// Arguments "width height [runs]" take another size (a small one suits callgrind)
// and another number of runs (default 3).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include "benchclock.h"
#include "zqimage.h"
#include "zqimagejpeg.h"

namespace {
QTextStream out(stdout);

bool run(const QString& program, const QStringList& arguments, qint64* elapsed, qint64* cpu)
{
    QProcess process;
    QElapsedTimer timer;
    const qint64 cpuStart = childrenCpuMs();
    timer.start();
    process.start(program, arguments);
    const bool ok = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    *elapsed = timer.elapsed();
    *cpu = childrenCpuMs() - cpuStart;
    if (!ok)
        out << "failed: " << program << ' ' << arguments.join(' ') << ": " << process.readAllStandardError() << '\n';
    return ok;
}

bool save(ZqImage* image, const QString& path, qint64* elapsed, qint64* cpu = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QElapsedTimer timer;
    timer.start();
    ZqImageReaderWriterJpeg writer(image, 90, true);
    const qint64 cpuStart = processCpuMs();
    const bool ok = writer.save(&file, nullptr) && file.flush();
    *elapsed = timer.elapsed();
    if (cpu)
        *cpu = processCpuMs() - cpuStart;
    if (!ok)
        out << "our encoding failed: " << writer.errorString() << '\n';
    return ok;
}

bool load(ZqImage* image, const QString& path, qint64* elapsed, qint64* cpu)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuStart = processCpuMs();
    const bool ok = image->load(path, nullptr);
    *elapsed = timer.elapsed();
    *cpu = processCpuMs() - cpuStart;
    if (!ok)
        out << "our decoding failed\n";
    return ok;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Wall times of the runs, then the CPU times.
struct Series
{
    QList<qint64> wall, cpu;

    void add(qint64 w, qint64 c)
    {
        wall << w;
        cpu << c;
    }
    QString text() const
    {
        return QStringLiteral("%1 to %2 ms, median %3 ms (CPU median %4 ms)")
            .arg(*std::min_element(wall.begin(), wall.end()))
            .arg(*std::max_element(wall.begin(), wall.end()))
            .arg(median(wall))
            .arg(median(cpu));
    }
};

QString ratio(qint64 a, qint64 b)
{
    return QString::number(double(a) / double(std::max<qint64>(b, 1)), 'f', 2);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int w = arguments.size() >= 3 ? arguments[1].toInt() : 16384;
    const int h = arguments.size() >= 3 ? arguments[2].toInt() : 8192;
    const int runs = arguments.size() >= 4 ? arguments[3].toInt() : 3;
    if (w < 1 || h < 1 || runs < 1) {
        out << "usage: bench_jpeg [width height [runs]]\n";
        return 1;
    }
    QTemporaryDir folder;
    const QString input = folder.filePath("input.jpg");
    {
        ZqImage source(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
        if (source.width() != w) {
            out << "not enough memory for the source image\n";
            return 1;
        }
        // A panorama-like picture: smooth gradients with some texture, so that the
        // entropy coder has real work.
        for (int y = 0; y < h; ++y) {
            uchar* p = source.scanLine(y);
            for (int x = 0; x < w; ++x, p += 4) {
                p[0] = uchar((x / 64 + ((x * y) >> 12)) & 255);
                p[1] = uchar((y / 32 + (x ^ y) % 7) & 255);
                p[2] = uchar(((x + y) / 96) & 255);
                p[3] = 255;
            }
        }
        source.saveProperties.map.insert("quality", 90);
        qint64 firstEncode = 0;
        if (!save(&source, input, &firstEncode))
            return 1;
    }
    out << "image: " << w << " x " << h << " 8-bit, quality 90, runs: " << runs << '\n';
    out << "file: " << QFile(input).size() / 1024 << " KiB\n";

    const QString djpeg = QStandardPaths::findExecutable("djpeg");
    const QString vips = QStandardPaths::findExecutable("vips");
    Series decode, again, encode, both, theirDecode, theirCopy;
    for (int k = 0; k < runs; ++k) {
        qint64 wall = 0, cpu = 0, wall2 = 0, cpu2 = 0, wall3 = 0, cpu3 = 0;
        {
            ZqImage decoded;
            // Fresh memory is slow to touch in some virtual machines; a second decode into the
            // same image shows what the reader itself costs.
            if (!load(&decoded, input, &wall, &cpu) || !load(&decoded, input, &wall2, &cpu2))
                return 1;
            decoded.saveProperties.map.insert("quality", 90);
            if (!save(&decoded, folder.filePath("ours.jpg"), &wall3, &cpu3))
                return 1;
        }
        decode.add(wall, cpu);
        again.add(wall2, cpu2);
        encode.add(wall3, cpu3);
        both.add(wall + wall3, cpu + cpu3);
        out << "run " << k + 1 << ": zqimage decode " << wall << " ms, again " << wall2 << " ms, encode " << wall3
            << " ms";
        if (!djpeg.isEmpty()) {
            if (!run(djpeg, {"-outfile", "/dev/null", input}, &wall, &cpu))
                return 1;
            theirDecode.add(wall, cpu);
            out << ", djpeg " << wall << " ms";
        }
        if (!vips.isEmpty()) {
            if (!run(vips, {"copy", input, folder.filePath("vips.jpg") + "[Q=90]"}, &wall, &cpu))
                return 1;
            theirCopy.add(wall, cpu);
            out << ", vips copy " << wall << " ms";
        }
        out << '\n';
        out.flush();
    }
    out << "zqimage decode (in memory, no process start): " << decode.text() << '\n';
    out << "zqimage decode into the image's touched memory: " << again.text() << '\n';
    out << "zqimage encode: " << encode.text() << '\n';
    out << "zqimage decode + encode: " << both.text() << '\n';
    if (djpeg.isEmpty()) {
        out << "djpeg: not installed\n";
    } else {
        out << "djpeg to /dev/null (process start and file input included): " << theirDecode.text() << '\n';
        out << "ratio zqimage decode / djpeg, medians: " << ratio(median(decode.wall), median(theirDecode.wall))
            << " (touched memory " << ratio(median(again.wall), median(theirDecode.wall)) << ", CPU "
            << ratio(median(decode.cpu), median(theirDecode.cpu)) << ")\n";
    }
    if (vips.isEmpty()) {
        out << "vips: not installed\n";
    } else {
        out << "vips copy jpg to jpg (process start and file input and output included): " << theirCopy.text() << '\n';
        out << "ratio zqimage decode + encode / vips copy, medians: " << ratio(median(both.wall), median(theirCopy.wall))
            << " (CPU " << ratio(median(both.cpu), median(theirCopy.cpu)) << ")\n";
    }
    return 0;
}
