// Halving an 8192 x 4096 8-bit image with the default kernel on all threads,
// against libvips' resize of the same picture in the same run.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include "zqimage.h"
#include "zqimagethread.h"
#include "zqsystemtools.h"

namespace {
QTextStream out(stdout);

bool run(const QString& program, const QStringList& arguments, qint64* elapsed = nullptr)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    const bool ok = process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
    if (elapsed)
        *elapsed = timer.elapsed();
    if (!ok)
        out << "failed: " << program << ' ' << arguments.join(' ') << ": " << process.readAllStandardError() << '\n';
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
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
    out << "image: " << w << " x " << h << " 8-bit RGBA, threads: " << getCpuCount() << '\n';

    ZqImage half;
    QElapsedTimer timer;
    timer.start();
    if (!half.scaled(source, nullptr, unsigned(w / 2), unsigned(h / 2))) {
        out << "zqimage scaling failed\n";
        return 1;
    }
    const qint64 ours = timer.elapsed();
    out << "zqimage scaled (default kernel " << pDefaultFilterType << "): " << ours << " ms\n";
    out.flush();

    const QString vips = QStandardPaths::findExecutable("vips");
    if (vips.isEmpty()) {
        out << "vips: not installed\n";
        return 0;
    }
    QTemporaryDir folder;
    const QString png = folder.filePath("input.png");
    const QString native = folder.filePath("input.v");
    const QString result = folder.filePath("half.v");
    if (!source->toQImage().save(png, "PNG", 0) || !run(vips, {"copy", png, native}))
        return 1;
    qint64 theirs = 0;
    if (!run(vips, {"resize", native, result, "0.5"}, &theirs))
        return 1;
    out << "vips resize 0.5 (.v in and out, process start included): " << theirs << " ms\n";
    out << "ratio zqimage / vips: " << QString::number(double(ours) / double(std::max<qint64>(theirs, 1)), 'f', 2)
        << '\n';
    return 0;
}
