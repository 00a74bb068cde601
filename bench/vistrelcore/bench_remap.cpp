// An 8192 x 4096 equirectangular image to six 2048 x 2048 cube faces with the
// Catmull-Rom kernel on all threads, beside hugin's nona (cubic interpolator,
// six 90-degree rectilinear views, one process each, reading its source each
// time) and OpenCV (maps computed, then cv::remap with cubic interpolation) in
// the same run. Each side runs in a process of its own so that its peak memory
// is its own. Also times the overlap cube faces of the tile writer.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>


#include "benchclock.h"
#include "benchpattern.h"
#include "benchprocess.h"
#include "panoremap/vsrpanorama.h"
#include "zqsystemtools.h"
#include "zqtiledimage.h"

namespace {
QTextStream out(stdout);
constexpr int sourceWidth = 8192;
constexpr int sourceHeight = 4096;
constexpr int faceSize = 2048;

QSharedPointer<ZqImage> makeTiledSource()
{
    QSharedPointer<ZqImage> image = VsrPanorama::newImage();
    image->init(sourceWidth, sourceHeight, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < sourceHeight; ++y) {
        image->lockRow(y);
        for (int x = 0; x < sourceWidth; x += 512)
            patternRow(y, image->data(unsigned(x), unsigned(y), true), x, 512);
        image->unlockRow(y);
    }
    image->loadState = 3;
    return image;
}

cv::Mat makeMatSource()
{
    cv::Mat mat(sourceHeight, sourceWidth, CV_8UC4);
    for (int y = 0; y < sourceHeight; ++y)
        patternRow(y, mat.ptr<uchar>(y), 0, sourceWidth);
    return mat;
}

// Our side on a panorama of the source: the cube cache as a node makes it
// (`overlap` false), or the overlap faces of the tile writer (92-degree views).
int runOurs(bool overlap)
{
    VsrPanorama pano;
    pano.setPanoType(PanoTypeEquirectangular);
    pano.image = makeTiledSource();
    QElapsedTimer timer;
    const double cpu = double(processCpuMs());
    timer.start();
    const int result = overlap ? pano.remapCubeOverlap({}, faceSize, 92.0f) : pano.remapEquiToCube({}, faceSize, 0, 0);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (result != 0)
        return 1;
    out << ms << ' ' << double(processCpuMs()) - cpu << ' ' << peakKiB() << '\n';
    return 0;
}

// OpenCV: a map per face from the view direction of each pixel, then cv::remap.
int runOpenCv()
{
    const cv::Mat source = makeMatSource();
    cv::setNumThreads(getCpuCount());
    // Face directions as the cube cache orders them: front, right, back, left, up, down.
    const double axes[6][3][3] = {
        {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}}};
    // The map of one face row by row, from the view direction of each pixel.
    auto mapRows = [&](int face, cv::Mat& mapX, cv::Mat& mapY, int first, int last) {
        const auto& a = axes[face];
        for (int y = first; y < last; ++y) {
            auto* mx = mapX.ptr<float>(y);
            auto* my = mapY.ptr<float>(y);
            const double v = (y + 0.5) / faceSize * 2 - 1;
            for (int x = 0; x < faceSize; ++x) {
                const double u = (x + 0.5) / faceSize * 2 - 1;
                const double dx = a[0][0] * u + a[1][0] * v + a[2][0];
                const double dy = a[0][1] * u + a[1][1] * v + a[2][1];
                const double dz = a[0][2] * u + a[1][2] * v + a[2][2];
                const double lon = std::atan2(dx, -dz);
                const double lat = std::atan2(dy, std::hypot(dx, dz));
                mx[x] = float((lon / (2 * M_PI) + 0.5) * sourceWidth - 0.5);
                my[x] = float((0.5 - lat / M_PI) * sourceHeight - 0.5);
            }
        }
    };
    double mapMs = 0, remapMs = 0;
    const double cpu = double(processCpuMs());
    std::vector<cv::Mat> faces(6);
    for (int face = 0; face < 6; ++face) {
        QElapsedTimer timer;
        timer.start();
        cv::Mat mapX(faceSize, faceSize, CV_32FC1), mapY(faceSize, faceSize, CV_32FC1);
        mapRows(face, mapX, mapY, 0, faceSize);
        mapMs += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        cv::remap(source, faces[size_t(face)], mapX, mapY, cv::INTER_CUBIC, cv::BORDER_WRAP);
        remapMs += double(timer.nsecsElapsed()) / 1e6;
    }
    const double cpuUsed = double(processCpuMs()) - cpu;
    // The maps again, spread over all threads, to show what they cost there.
    QElapsedTimer timer;
    timer.start();
    for (int face = 0; face < 6; ++face) {
        cv::Mat mapX(faceSize, faceSize, CV_32FC1), mapY(faceSize, faceSize, CV_32FC1);
        cv::parallel_for_(cv::Range(0, faceSize),
                          [&](const cv::Range& rows) { mapRows(face, mapX, mapY, rows.start, rows.end); });
    }
    const double parallelMapMs = double(timer.nsecsElapsed()) / 1e6;
    out << mapMs << ' ' << remapMs << ' ' << parallelMapMs << ' ' << cpuUsed << ' ' << peakKiB() << ' '
        << cv::getNumThreads() << '\n';
    return 0;
}

bool parse(const QByteArray& text, std::vector<double>& values, int count)
{
    const QList<QByteArray> parts = text.trimmed().split(' ');
    if (parts.size() != count)
        return false;
    for (const QByteArray& p : parts)
        values.push_back(p.toDouble());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 1) {
        if (args[1] == "--ours" || args[1] == "--overlap")
            return runOurs(args[1] == "--overlap");
        if (args[1] == "--opencv")
            return runOpenCv();
    }
    const QString self = QCoreApplication::applicationFilePath();
    out << "source: " << sourceWidth << " x " << sourceHeight << " 8-bit equirectangular, six faces " << faceSize
        << " x " << faceSize << ", threads: " << getCpuCount() << '\n';
    out.flush();

    double ms = 0;
    long kib = 0;
    QByteArray text;
    std::vector<double> ours, opencv;
    // Times are wall-clock times of the work alone (the source is made before
    // and not counted), except nona's, which include its process start and
    // the reading of its source file; processor times are summed over threads.
    if (!runMeasured(self, {"--ours"}, ms, kib, &text) || !parse(text, ours, 3)) {
        out << "ours: failed\n";
        return 1;
    }
    out << "ours (remapEquiToCube, Catmull-Rom, face pyramids included): " << seconds(ours[0]) << " (processor "
        << seconds(ours[1]) << "), peak memory " << mib(long(ours[2])) << '\n';
    out.flush();

    if (!runMeasured(self, {"--opencv"}, ms, kib, &text) || !parse(text, opencv, 6)) {
        out << "opencv: failed\n";
        return 1;
    }
    const double cvTotal = opencv[0] + opencv[1];
    out << "opencv (maps on one thread " << seconds(opencv[0]) << " + cv::remap INTER_CUBIC on " << opencv[5]
        << " threads "
        << seconds(opencv[1]) << "): " << seconds(cvTotal) << " (processor " << seconds(opencv[3])
        << "), peak memory " << mib(long(opencv[4])) << '\n';
    out << "ratio ours / opencv: " << QString::number(ours[0] / cvTotal, 'f', 2) << '\n';
    out << "opencv with the maps on all threads (" << seconds(opencv[2]) << "): " << seconds(opencv[2] + opencv[1])
        << ", ratio ours / that: " << QString::number(ours[0] / (opencv[2] + opencv[1]), 'f', 2) << '\n';
    out.flush();

    const QString nona = QStandardPaths::findExecutable("nona");
    if (nona.isEmpty()) {
        out << "nona: not installed\n";
    } else {
        QTemporaryDir dir;
        const QString png = dir.filePath("source.png");
        const cv::Mat mat = makeMatSource();
        QImage picture(mat.data, sourceWidth, sourceHeight, int(mat.step), QImage::Format_RGBA8888);
        if (!picture.convertToFormat(QImage::Format_RGB888).save(png, "PNG", 0)) {
            out << "nona: cannot write the source\n";
            return 1;
        }
        // Yaw and pitch that bring each cube face to the view centre.
        const int yaws[6] = {0, 90, 180, -90, 0, 0};
        const int pitches[6] = {0, 0, 0, 0, 90, -90};
        double nonaMs = 0, nonaCpu = 0;
        long nonaKiB = 0;
        for (int face = 0; face < 6; ++face) {
            const QString script = dir.filePath(QString("face%1.pto").arg(face));
            QFile file(script);
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(QString("p f0 w%1 h%1 v90 n\"TIFF\" E0 R0\n"
                               "m i0\n"
                               "i w%2 h%3 f4 v360 r0 p%4 y%5 Eev0 Er1 Eb1 Ra0 Rb0 Rc0 Rd0 Re0 Va1 Vb0 Vc0 Vd0 Vx0 "
                               "Vy0 a0 b0 c0 d0 e0 g0 t0 n\"%6\"\n")
                           .arg(faceSize)
                           .arg(sourceWidth)
                           .arg(sourceHeight)
                           .arg(-pitches[face])
                           .arg(-yaws[face])
                           .arg(png)
                           .toUtf8());
            file.close();
            double cpu = 0;
            if (!runMeasured(nona, {"-o", dir.filePath(QString("face%1").arg(face)), script}, ms, kib, nullptr,
                             &cpu)) {
                out << "nona: failed\n";
                return 1;
            }
            nonaMs += ms;
            nonaCpu += cpu;
            nonaKiB = std::max(nonaKiB, kib);
        }
        out << "nona (interpolator 0, cubic poly3; six processes, source read by each): " << seconds(nonaMs)
            << " (processor " << seconds(nonaCpu) << "), peak memory " << mib(nonaKiB) << '\n';
        out << "ratio ours / nona: " << QString::number(ours[0] / nonaMs, 'f', 2) << '\n';
    }
    out.flush();

    std::vector<double> overlap;
    if (!runMeasured(self, {"--overlap"}, ms, kib, &text) || !parse(text, overlap, 3)) {
        out << "overlap faces: failed\n";
        return 1;
    }
    out << "overlap faces (remapCubeOverlap, six 92-degree faces, tile writer's kernel): " << seconds(overlap[0])
        << " (processor " << seconds(overlap[1]) << "), peak memory " << mib(long(overlap[2])) << '\n';
    return 0;
}
