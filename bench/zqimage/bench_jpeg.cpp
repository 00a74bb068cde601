// Decoding and encoding a 16384 x 8192 JPEG with our reader/writer, against
// libvips' copy of the same file (decode and encode) in the same run.
// Arguments "width height" take another size (a small one suits callgrind).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

#include "zqimage.h"
#include "zqimagejpeg.h"

namespace {
QTextStream out(stdout);

// CPU time of the process: on a busy machine the wall times above swell with the load, this does not.
qint64 cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool run(const QString& program, const QStringList& arguments, qint64* elapsed)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    const bool ok = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    *elapsed = timer.elapsed();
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
    const qint64 cpuStart = cpuMs();
    const bool ok = writer.save(&file, nullptr) && file.flush();
    *elapsed = timer.elapsed();
    if (cpu)
        *cpu = cpuMs() - cpuStart;
    if (!ok)
        out << "our encoding failed: " << writer.errorString() << '\n';
    return ok;
}

bool load(ZqImage* image, const QString& path, qint64* elapsed, qint64* cpu)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 cpuStart = cpuMs();
    const bool ok = image->load(path, nullptr);
    *elapsed = timer.elapsed();
    *cpu = cpuMs() - cpuStart;
    if (!ok)
        out << "our decoding failed\n";
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int w = arguments.size() == 3 ? arguments[1].toInt() : 16384;
    const int h = arguments.size() == 3 ? arguments[2].toInt() : 8192;
    if (w < 1 || h < 1) {
        out << "usage: bench_jpeg [width height]\n";
        return 1;
    }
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
    out << "image: " << w << " x " << h << " 8-bit, quality 90\n";

    QTemporaryDir folder;
    const QString input = folder.filePath("input.jpg");
    qint64 firstEncode = 0;
    if (!save(&source, input, &firstEncode))
        return 1;
    source.clear();
    out << "file: " << QFile(input).size() / 1024 << " KiB\n";

    ZqImage decoded;
    qint64 decodeTime = 0;
    qint64 decodeCpu = 0;
    // Fresh memory is slow to touch in some virtual machines; a second decode into the same
    // image shows what the reader itself costs.
    qint64 againTime = 0;
    qint64 againCpu = 0;
    if (!load(&decoded, input, &decodeTime, &decodeCpu) || !load(&decoded, input, &againTime, &againCpu))
        return 1;
    decoded.saveProperties.map.insert("quality", 90);
    qint64 encodeTime = 0;
    qint64 encodeCpu = 0;
    if (!save(&decoded, folder.filePath("ours.jpg"), &encodeTime, &encodeCpu))
        return 1;
    out << "zqimage decode: " << decodeTime << " ms (CPU " << decodeCpu << " ms)\n";
    out << "zqimage decode into the image's touched memory: " << againTime << " ms (CPU " << againCpu << " ms)\n";
    out << "zqimage encode: " << encodeTime << " ms (CPU " << encodeCpu << " ms)\n";
    out << "zqimage decode + encode: " << decodeTime + encodeTime << " ms\n";
    out.flush();

    const QString vips = QStandardPaths::findExecutable("vips");
    if (vips.isEmpty()) {
        out << "vips: not installed\n";
        return 0;
    }
    qint64 theirs = 0;
    if (!run(vips, {"copy", input, folder.filePath("vips.jpg") + "[Q=90]"}, &theirs))
        return 1;
    out << "vips copy jpg to jpg (process start included): " << theirs << " ms\n";
    out << "ratio zqimage / vips: "
        << QString::number(double(decodeTime + encodeTime) / double(std::max<qint64>(theirs, 1)), 'f', 2) << '\n';
    return 0;
}
