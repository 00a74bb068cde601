// Opening a project node whose input is a tiled TIFF of about a gigapixel
// (46080 x 23040, its pyramid in the file): the time to open, the level-0
// tiles read, and the peak resident memory against the tile budget (512 MiB),
// after opening and after showing a 4096 x 2048 part at full resolution.
// The file is made by libvips when installed (black, deflate), else by our writer.
// Arguments "width height" take another size.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include "config/keywords/vsrconfigmaps.h"
#include "datamodel/vsrpanoramaproject.h"
#include "datamodel/zqpanoinput.h"
#include "panoramanode/zqpanoramanode.h"
#include "zqtiledimage.h"
#include "zqtiledimagemanager.h"
#include "zqimagetilelevel.h"

namespace {
QTextStream out(stdout);
constexpr int budgetMiB = 512;

qint64 residentKiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines)
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

bool makeFile(const QString& file, int w, int h)
{
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vips"));
    if (!vips.isEmpty()) {
        QProcess process;
        process.start(vips, {"black", file + "[tile,tile-width=512,tile-height=512,pyramid,compression=deflate]",
                             QString::number(w), QString::number(h), "--bands", "4"});
        return process.waitForFinished(1800000) && process.exitCode() == 0;
    }
    ZqTiledImage image;
    image.init(w, h, ZqImageFormat8, ZqColor(0, 0, 0, 1));
    image.saveProperties.map.insert(QStringLiteral("compress"), QStringLiteral("deflate"));
    return image.save(file, nullptr);
}

// Tiles of one level that hold content (read, or made from the levels below).
int readTiles(ZqTiledImage* image, int level = 0)
{
    int count = 0;
    const ZqImageTileLevel* l = image->level(level);
    const int n = int(l->widthTiles * l->heightTiles);
    for (int i = 0; i < n; ++i) {
        const ZqTileState state = image->getTile(int(l->firstTile) + i)->state;
        count += state != TileUnread && state != TileEmpty ? 1 : 0;
    }
    return count;
}

QString tilesPerLevel(ZqTiledImage* image)
{
    QStringList levels;
    for (int l = 0; l < image->levelCount(); ++l)
        levels << QStringLiteral("%1 of %2").arg(readTiles(image, l)).arg(image->level(l)->widthTiles
                                                                          * image->level(l)->heightTiles);
    return levels.join(QStringLiteral(", "));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int w = arguments.size() == 3 ? arguments[1].toInt() : 46080;
    const int h = arguments.size() == 3 ? arguments[2].toInt() : 23040;
    initVsrConfigMaps();
    tiledImageManager->memoryHint = budgetMiB;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("giga.tif"));
    QElapsedTimer timer;
    timer.start();
    if (!makeFile(file, w, h)) {
        out << "could not write the test file\n";
        return 1;
    }
    out << "file: " << w << " x " << h << " (" << QString::number(double(w) * h / 1e9, 'f', 2)
        << " gigapixel), tiled, pyramid, " << QFile(file).size() / 1048576 << " MiB, made in " << timer.elapsed()
        << " ms\n";
    out << "tile budget: " << budgetMiB << " MiB; level 0 holds " << qint64(w) * h * 4 / 1048576 << " MiB\n";
    out << "resident before opening: " << residentKiB("VmRSS:") / 1024 << " MiB\n";
    out.flush();

    VsrPanoramaProject project;
    const auto node = project.addNode(QStringLiteral("node1"));
    node->input()->inputType = InputType(1);
    node->input()->inputFile->rawName = file;
    timer.restart();
    auto progress = QSharedPointer<ZqProgress>::create();
    if (!node->loadImageMetadata(progress) || !node->loadImage(progress)) {
        out << "opening failed: " << progress->lastError() << '\n';
        return 1;
    }
    const qint64 openMs = timer.elapsed();
    const auto image = node->panorama()->image.objectCast<ZqTiledImage>();
    if (!image) {
        out << "the node holds no tiled image\n";
        return 1;
    }
    const int tiles = image->widthTiles() * image->heightTiles();
    out << "opened (metadata pass, load pass, preview) in " << openMs << " ms; level-0 tiles read: "
        << readTiles(image.data()) << " of " << tiles << "; peak resident " << residentKiB("VmHWM:") / 1024
        << " MiB\n";
    out.flush();

    timer.restart();
    const int x0 = w / 2 - 2048, y0 = h / 2 - 1024;
    const int x1 = std::min(w, x0 + 4096) - 1, y1 = std::min(h, y0 + 2048) - 1;
    image->lockRect(std::max(x0, 0), std::max(y0, 0), x1, y1);
    image->unlockRect(std::max(x0, 0), std::max(y0, 0), x1, y1);
    image->cleanCache();
    out << "shown 4096 x 2048 at full resolution in " << timer.elapsed() << " ms; level-0 tiles read: "
        << readTiles(image.data()) << " of " << tiles << "; tile memory in use "
        << tiledImageManager->memoryUsed.load() << " MiB; peak resident " << residentKiB("VmHWM:") / 1024
        << " MiB (budget " << budgetMiB << " MiB)\n";
    out << "tiles with content, level 0 up: " << tilesPerLevel(image.data()) << '\n';
    return 0;
}
