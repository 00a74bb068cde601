// Decoding and encoding a 16384 x 8192 JPEG with our reader/writer, against
// libvips' copy of the same file (decode and encode) in the same run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include "zqimage.h"
#include "zqimagejpeg.h"

namespace {
QTextStream out(stdout);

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

bool save(ZqImage* image, const QString& path, qint64* elapsed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QElapsedTimer timer;
    timer.start();
    ZqImageReaderWriterJpeg writer(image, 90, true);
    const bool ok = writer.save(&file, nullptr) && file.flush();
    *elapsed = timer.elapsed();
    if (!ok)
        out << "our encoding failed: " << writer.errorString() << '\n';
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int w = 16384, h = 8192;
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
    QElapsedTimer timer;
    timer.start();
    if (!decoded.load(input, nullptr)) {
        out << "our decoding failed\n";
        return 1;
    }
    const qint64 decodeTime = timer.elapsed();
    decoded.saveProperties.map.insert("quality", 90);
    qint64 encodeTime = 0;
    if (!save(&decoded, folder.filePath("ours.jpg"), &encodeTime))
        return 1;
    out << "zqimage decode: " << decodeTime << " ms\n";
    out << "zqimage encode: " << encodeTime << " ms\n";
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
