// One 16384 x 8192 equirectangular image to a complete multiresolution cube
// tile set as the HTML5 output writes it (tiles of 510 pixels plus a one-pixel
// border, JPEG quality 90, every level down to one tile, sRGB output profile,
// colour preview strip) on all threads, beside `vips dzsave` tiling the same
// six faces to the same tile size, border and quality in the same run. Each
// side runs in a process of its own so that its peak memory is its own.
// Then the whole road: the same size of image, as a JPEG file, to a complete tour
// by the program's command line, its output set to the same tiles, beside the free
// tools' pipeline (nona to six cube faces, then vips dzsave of each face). Every side
// states the pixels of the tiles it wrote, so that the figures compare like with like.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstring>


#include "benchclock.h"
#include "benchpattern.h"
#include "benchprocess.h"
#include "config/output/vsrconfigpanoramaoutputhtmlcss.h"
#include "datamodel/vsrpanoramaproject.h"
#include "imagetiling/imagetiling.h"
#include "panoremap/vsrpanorama.h"
#include "zqimage.h"
#include "zqsystemtools.h"
#include "zqtiledimage.h"

namespace {
QTextStream out(stdout);
constexpr int sourceWidth = 16384;
constexpr int sourceHeight = 8192;
constexpr int faceSize = sourceWidth / 4; // the node's own face size for an equirectangular image
constexpr int tileSize = 510;             // the output's default tile file of 512 less its border
constexpr int quality = 90;

// The tile files of the six faces below a folder and the pixels they hold, borders
// included. The preview strip of our output (face slot 6) is no face tile.
QString tileFigures(const QString& folder, const QString& pattern)
{
    int files = 0;
    qint64 pixels = 0;
    bool strip = false;
    for (QDirIterator it(folder, {pattern}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        if (file.contains("/cf_6/")) {
            strip = true;
            continue;
        }
        const QSize size = ZqImage::getImageSize(file);
        pixels += qint64(size.width()) * size.height();
        ++files;
    }
    return QString("%1 tile files, %2 tile pixels%3").arg(files).arg(pixels).arg(strip ? " (and a preview strip)" : "");
}

// Our side: the cube faces from the source, then the tiles; with a face
// folder, the faces are also written there for the peer (not timed).
int runOurs(const QString& tiles, const QString& faces)
{
    auto panorama = QSharedPointer<VsrPanorama>::create();
    panorama->setPanoType(PanoTypeEquirectangular);
    panorama->image = VsrPanorama::newImage();
    panorama->image->init(sourceWidth, sourceHeight, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    for (int y = 0; y < sourceHeight; ++y) {
        panorama->image->lockRow(y);
        for (int x = 0; x < sourceWidth; x += 512)
            patternRow(y, panorama->image->data(unsigned(x), unsigned(y), true), x, 512);
        panorama->image->unlockRow(y);
    }
    panorama->image->loadState = 3;
    QElapsedTimer timer;
    timer.start();
    if (panorama->remapEquiToCube({}, faceSize, 0, 0) != 0)
        return 1;
    const double remapMs = double(timer.nsecsElapsed()) / 1e6;
    panorama->setPanoType(PanoTypeCubic);

    ImageTiling tiling;
    tiling.panorama = panorama;
    tiling.panoType = 2;
    tiling.tileSize = tileSize;
    tiling.overlap = 1;
    tiling.quality = quality;
    tiling.outputProfile = 0;
    tiling.preview = 2;
    for (int w = faceSize;; w /= 2) {
        tiling.levels.append(QSize(w, w));
        if (w <= tileSize)
            break;
    }
    tiling.filenamePattern = tiles + "/cf_%c/l_%l/c_%x/tile_%y.jpg";
    const double cpu = double(processCpuMs());
    timer.restart();
    tiling.tileCubic(nullptr, nullptr);
    const double tileMs = double(timer.nsecsElapsed()) / 1e6;
    const double tileCpu = double(processCpuMs()) - cpu;
    if (!tiling.failedFiles().isEmpty())
        return 1;
    if (!faces.isEmpty()) {
        // Plain PPM, which the peer reads without decoding work.
        for (int k = 0; k < 6; ++k) {
            QFile file(QString("%1/face%2.ppm").arg(faces).arg(k));
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(QString("P6\n%1 %1\n255\n").arg(faceSize).toLatin1());
            QByteArray row(faceSize * 3, 0);
            const QSharedPointer<ZqImage>& face = panorama->cubeFaces[k];
            for (int y = 0; y < faceSize; ++y) {
                face->lockRow(y);
                for (int x0 = 0; x0 < faceSize; x0 += 512) {
                    const uchar* p = face->data(unsigned(x0), unsigned(y), false);
                    for (int x = 0; x < 512; ++x)
                        std::memcpy(row.data() + (x0 + x) * 3, p + x * 4, 3);
                }
                face->unlockRow(y);
                file.write(row);
            }
        }
    }
    out << remapMs << ' ' << tileMs << ' ' << tileCpu << ' ' << peakKiB() << '\n';
    return 0;
}

// A template project whose one output is an HTML5 tour in the given folder, tiled as
// the peers tile: the output's tile file size counts the two border pixels.
bool writeTourTemplate(const QString& path, const QString& output)
{
    VsrConfigPanoramaOutputHtmlCss item{QDomNode()};
    item.setFilename(output + "/pano.xml");
    item.writeValueInteger("quality", quality);
    item.setOutputTileSize(tileSize + 2);
    QJsonObject json = item.toJson();
    json.insert(QStringLiteral("type"), QStringLiteral("html5"));
    {
        auto project = QSharedPointer<VsrPanoramaProject>::create();
        if (!project->saveJsonAs(path))
            return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    object.insert(QStringLiteral("outputs"), QJsonArray{json});
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QJsonDocument(object).toJson()) > 0;
}

// The whole road from one JPEG to a tour: our command line against nona and vips.
int benchTour(const QString& vips, double vipsTileMs)
{
    const QString program = QCoreApplication::applicationDirPath() + "/../src/vistrel";
    const QString nona = QStandardPaths::findExecutable("nona");
    QTemporaryDir dir;
    const QString source = dir.filePath("source.jpg");
    double ms = 0;
    long kib = 0;
    // Smooth noise in three bands: no side gains from a picture that compresses to nothing.
    if (!runMeasured(vips, {"gaussnoise", dir.filePath("n.v"), QString::number(sourceWidth), QString::number(sourceHeight),
                            "--sigma", "40"}, ms, kib, nullptr)
        || !runMeasured(vips, {"bandjoin", dir.filePath("n.v") + " " + dir.filePath("n.v") + " " + dir.filePath("n.v"),
                               dir.filePath("c.v")}, ms, kib, nullptr)
        || !runMeasured(vips, {"copy", dir.filePath("c.v"), source + "[Q=95]"}, ms, kib, nullptr)) {
        out << "tour: the source image could not be made\n";
        return 1;
    }
    QFile::remove(dir.filePath("n.v"));
    QFile::remove(dir.filePath("c.v"));
    const QString templ = dir.filePath("template.vsrt");
    if (!writeTourTemplate(templ, dir.filePath("tour"))) {
        out << "tour: the template could not be written\n";
        return 1;
    }
    qputenv("HOME", dir.filePath("home").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    double tourMs = 0;
    long tourKiB = 0;
    if (!runMeasured(program, {"--cli", "--createtour", "--createprojectfile", "-t", templ, source}, tourMs, tourKiB,
                     nullptr)) {
        out << "tour: " << program << " failed\n";
        return 1;
    }
    out << "ours (vistrel --cli --createtour, JPEG to a complete tour): " << seconds(tourMs) << ", "
        << tileFigures(dir.filePath("tour"), "tile_*.jpg") << ", peak memory " << mib(tourKiB) << '\n';
    out << "ratio tour / vips dzsave of the faces alone: " << QString::number(tourMs / vipsTileMs, 'f', 2) << '\n';
    out.flush();
    if (nona.isEmpty()) {
        out << "nona: not installed\n";
        return 0;
    }
    // Six rectilinear views of 90 degrees, one nona run each, then dzsave of each face.
    const int yaw[6] = {0, 90, 180, -90, 0, 0};
    const int pitch[6] = {0, 0, 0, 0, 90, -90};
    double pipeMs = 0;
    long pipeKiB = 0;
    QDir().mkpath(dir.filePath("nonavips"));
    for (int k = 0; k < 6; ++k) {
        const QString script = dir.filePath(QString("face%1.pto").arg(k));
        QFile pto(script);
        if (!pto.open(QIODevice::WriteOnly))
            return 1;
        pto.write(QString("p f0 w%1 h%1 v90 n\"TIFF\"\nm i0\ni w%2 h%3 f4 v360 r0 p%4 y%5 n\"%6\"\n")
                      .arg(faceSize).arg(sourceWidth).arg(sourceHeight).arg(-pitch[k]).arg(-yaw[k]).arg(source)
                      .toUtf8());
        pto.close();
        const QString face = dir.filePath(QString("nona%1").arg(k));
        if (!runMeasured(nona, {"-o", face, script}, ms, kib, nullptr)) {
            out << "nona: failed\n";
            return 1;
        }
        pipeMs += ms;
        pipeKiB = std::max(pipeKiB, kib);
        if (!runMeasured(vips, {"dzsave", face + ".tif", dir.filePath(QString("nonavips/face%1").arg(k)), "--tile-size",
                                QString::number(tileSize), "--overlap", "1", "--suffix",
                                QString(".jpg[Q=%1]").arg(quality), "--depth", "onetile"},
                         ms, kib, nullptr)) {
            out << "vips after nona: failed\n";
            return 1;
        }
        pipeMs += ms;
        pipeKiB = std::max(pipeKiB, kib);
    }
    out << "nona + vips dzsave (six faces, one process after another): " << seconds(pipeMs) << ", "
        << tileFigures(dir.filePath("nonavips"), "*.jpg") << ", peak memory of the largest step " << mib(pipeKiB)
        << '\n';
    out << "ratio tour / nona + vips: " << QString::number(tourMs / pipeMs, 'f', 2) << '\n';
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The libraries' own debug lines (image reads, the project model) are no figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QStringList args = app.arguments();
    if (args.size() > 2 && args[1] == "--ours")
        return runOurs(args[2], args.value(3));
    const QString self = QCoreApplication::applicationFilePath();
    out << "source: " << sourceWidth << " x " << sourceHeight << " 8-bit equirectangular, six faces " << faceSize
        << ", tiles " << tileSize << " + 1-pixel border, JPEG quality " << quality << ", threads: " << getCpuCount()
        << '\n';
    out.flush();

    QTemporaryDir dir;
    const QString faces = dir.filePath("faces");
    QDir().mkpath(faces);
    double ms = 0;
    long kib = 0;
    QByteArray text;
    if (!runMeasured(self, {"--ours", dir.filePath("ours"), faces}, ms, kib, &text)) {
        out << "ours: failed\n";
        return 1;
    }
    const QList<QByteArray> v = text.trimmed().split(' ');
    if (v.size() != 4)
        return 1;
    const double tileMs = v[1].toDouble();
    out << "ours (ImageTiling::tileCubic, all levels, preview strip): " << seconds(tileMs) << " (processor "
        << seconds(v[2].toDouble()) << "), " << tileFigures(dir.filePath("ours"), "tile_*.jpg")
        << "; cube faces before it " << seconds(v[0].toDouble()) << "; peak memory of the whole process "
        << mib(long(v[3].toDouble())) << '\n';
    out.flush();

    const QString vips = QStandardPaths::findExecutable("vips");
    if (vips.isEmpty()) {
        out << "vips: not installed\n";
        return 0;
    }
    double vipsMs = 0;
    long vipsKiB = 0;
    const qint64 vipsCpuBefore = childrenCpuMs();
    for (int k = 0; k < 6; ++k) {
        const QString face = QString("%1/face%2.ppm").arg(faces).arg(k);
        const QString target = dir.filePath(QString("vips/face%1").arg(k));
        QDir().mkpath(dir.filePath("vips"));
        if (!runMeasured(vips,
                         {"dzsave", face, target, "--tile-size", QString::number(tileSize), "--overlap", "1",
                          "--suffix", QString(".jpg[Q=%1]").arg(quality), "--depth", "onetile"},
                         ms, kib, nullptr)) {
            out << "vips: failed\n";
            return 1;
        }
        vipsMs += ms;
        vipsKiB = std::max(vipsKiB, kib);
    }
    out << "vips dzsave (six faces one after another, from uncompressed PPM): " << seconds(vipsMs) << " (processor "
        << seconds(double(childrenCpuMs() - vipsCpuBefore)) << "), " << tileFigures(dir.filePath("vips"), "*.jpg")
        << ", peak memory " << mib(vipsKiB) << '\n';
    out << "ratio ours / vips: " << QString::number(tileMs / vipsMs, 'f', 2) << '\n';
    out.flush();
    return benchTour(vips, vipsMs);
}
