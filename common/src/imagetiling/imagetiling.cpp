#include "imagetiling/imagetiling.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <memory>

#include <lcms2.h>

#include "panoremap/vsrpanorama.h"
#include "zqfilelist.h"
#include "zqfilenamepattern.h"
#include "zqimage.h"
#include "zqimagereaderwriter.h"
#include "zqimagethread.h"
#include "zqimagetools.h"
#include "zqstringtools.h"
#include "zqtiledimage.h"
#include "zqimagetilelevel.h"
#include "zqtiledlevelimage.h"

namespace {

const QString faceLetters = QStringLiteral("frblud");

// Tiles go into a fresh output folder by the thousand: each is encoded in
// memory and written in one plain write, without the flush-and-rename that
// protects files being replaced.
bool saveTileFile(ZqImage* tile, const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    std::unique_ptr<ZqImageReaderWriter> writer(ZqImageReaderWriter::factory(tile, suffix));
    if (!writer)
        return tile->save(fileName, nullptr);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !writer->save(&buffer, nullptr))
            return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

void makeFolderOf(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
}

} // namespace

void hashedTilename(const QString& projectId, const QString& nodeId, const TilePlaceholders& placeholders,
                    QString& name)
{
    QString key = projectId + "|" + nodeId + "|%c|%l|%x|%y|";
    expandPatternFilename(placeholders, key);
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    name.replace(QStringLiteral("%k"), zqBase32Encode(digest), Qt::CaseSensitive);
}

ImageTiling::ImageTiling() = default;

ImageTiling::~ImageTiling()
{
    clearColorTransformation();
}

void ImageTiling::clearColorTransformation()
{
    if (colorTransform)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(colorTransform));
    if (sourceCmsProfile)
        cmsCloseProfile(static_cast<cmsHPROFILE>(sourceCmsProfile));
    if (targetCmsProfile)
        cmsCloseProfile(static_cast<cmsHPROFILE>(targetCmsProfile));
    colorTransform = nullptr;
    sourceCmsProfile = nullptr;
    targetCmsProfile = nullptr;
}

int ImageTiling::faceCount() const
{
    if (panoType == 2)
        return panorama && panorama->stereo ? 12 : 6;
    return 1;
}

QString ImageTiling::getTileFilename(const TilePlaceholders& placeholders) const
{
    QString name = filenamePattern;
    if (name.contains(QLatin1String("%k")))
        hashedTilename(projectId, nodeId, placeholders, name);
    expandPatternFilename(placeholders, name);
    return name;
}

void ImageTiling::cubeFaceToMap(TilePlaceholders& placeholders, int face)
{
    const QString eye = face > 5 ? QStringLiteral("l") : QString();
    placeholders['c'] = QString::number(face % 6) + eye;
    placeholders['s'] = QString(faceLetters.at(face % 6)) + eye;
}

TilePlaceholders ImageTiling::previewPlaceholders() const
{
    TilePlaceholders p;
    p['c'] = 6;
    p['s'] = QStringLiteral("p");
    p['r'] = int(levels.size()) - 1;
    p['l'] = 0;
    p['x'] = 0;
    p['y'] = 0;
    return p;
}

QString ImageTiling::groupFor(const TilePlaceholders& placeholders) const
{
    QString group = fileGroup;
    expandPatternFilename(placeholders, group);
    return group;
}

int ImageTiling::getPreviewWidth() const
{
    const int w = levels.last().width();
    const int d = previewResolution >= 2 ? previewResolution : 1;
    return (w / d + 15) & 0xffff0;
}

bool ImageTiling::probeAllImageFiles(const QDateTime& sourceTime, bool quickCheck)
{
    if (levels.isEmpty())
        return false;
    QElapsedTimer timer;
    timer.start();
    const int faces = faceCount();
    for (int face = quickCheck ? faces - 1 : 0; face < faces; face += 5) {
        if (!probeCubeFaceImageFiles(sourceTime, face, quickCheck))
            return false;
    }
    if (panoType == 2 && preview != 0) {
        const QString file = getTileFilename(previewPlaceholders());
        const QFileInfo info(file);
        if (!info.exists()) {
            qDebug() << "Preview file missing: " + file;
            return false;
        }
        if (info.lastModified() < sourceTime) {
            qDebug() << "Preview too old";
            return false;
        }
        if (!quickCheck) {
            ZqImage image;
            if (!image.loadMeta(file))
                image.load(file, nullptr);
            const int pw = getPreviewWidth();
            if (image.width() != pw || image.height() != 6 * pw) {
                qDebug() << "Preview size wrong";
                return false;
            }
            if (!image.textEntries.isEmpty()) {
                if (image.textEntries.value(QStringLiteral("q")).toInt() != previewQuality) {
                    qDebug() << "Preview quality wrong";
                    return false;
                }
                const QString stored = image.textEntries.value(QStringLiteral("pt"));
                if (stored != QString::number(preview)) {
                    qDebug() << "Preview flag missing" << stored << preview;
                    return false;
                }
            }
        }
    }
    qDebug() << QStringLiteral("Probing images: %1 ms").arg(timer.elapsed());
    return true;
}

bool ImageTiling::probeCubeFaceImageFiles(const QDateTime& sourceTime, int face, bool quickCheck)
{
    const int count = int(levels.size());
    QList<int> probed;
    if (!quickCheck && count > 1)
        probed << 0;
    probed << count - 1;
    for (int index : probed) {
        TilePlaceholders p;
        cubeFaceToMap(p, face);
        p['r'] = index;
        p['l'] = count - 1 - index + (mapTiles ? 7 : 0);
        const int offset = mapTiles ? 1 << (count - 1 - index + 6) : 0;
        if (!probeImageFiles(index, p, sourceTime, offset, offset))
            return false;
    }
    return true;
}

bool ImageTiling::probeImageFiles(int levelIndex, TilePlaceholders placeholders, const QDateTime& sourceTime,
                                  int columnOffset, int rowOffset)
{
    const QSize size = levels.value(levelIndex);
    const int t = tileSize;
    if (t <= 0)
        return false;
    const int columns = (size.width() + t - 1) / t;
    const int rows = (size.height() + t - 1) / t;
    QList<QPoint> probed;
    if (columns <= 1 && rows <= 1) {
        probed << QPoint(0, 0);
    } else {
        if (levelIndex == 0)
            probed << QPoint(0, 0);
        probed << QPoint(columns - 1, rows - 1);
    }
    bool first = levelIndex == 0;
    for (const QPoint& tile : probed) {
        const int vw = std::min(t, size.width() - t * tile.x());
        const int vh = std::min(t, size.height() - t * tile.y());
        placeholders['x'] = tile.x() + columnOffset;
        placeholders['y'] = tile.y() + rowOffset;
        const QString file = getTileFilename(placeholders);
        const QFileInfo info(file);
        if (!info.exists()) {
            qDebug() << "Tile missing: " + file;
            return false;
        }
        if (info.lastModified() < sourceTime) {
            qDebug() << "Tiles too old";
            return false;
        }
        QSize found;
        if (first) {
            ZqImage image;
            if (image.load(file, nullptr))
                found = QSize(image.width(), image.height());
            if (!image.textEntries.isEmpty() && image.textEntries.value(QStringLiteral("q")).toInt() != quality) {
                qDebug() << "Quality changed";
                return false;
            }
            first = false;
        } else {
            found = ZqImage::getImageSize(file);
        }
        const QSize expected = mapTiles ? QSize(t, t) : QSize(vw + 2 * overlap, vh + 2 * overlap);
        if (found != expected) {
            qDebug() << "Size doesn't match  " << found << " (file) != " << expected << " (target)";
            return false;
        }
    }
    return true;
}

bool ImageTiling::generateFileList(int levelBase)
{
    if (filenamePattern.contains(QLatin1String("://")))
        return false;
    for (int face = 0; face < faceCount(); ++face)
        generateCubeFaceFileList(face, levelBase);
    if (panoType != 4 && preview != 0 && fileList && !levels.isEmpty()) {
        const TilePlaceholders p = previewPlaceholders();
        fileList->append(getTileFilename(p), groupFor(p));
    }
    return true;
}

void ImageTiling::generateCubeFaceFileList(int face, int levelBase)
{
    if (!fileList || tileSize <= 0)
        return;
    const int count = int(levels.size());
    for (int index = 0; index < count; ++index) {
        TilePlaceholders p;
        cubeFaceToMap(p, face);
        p['r'] = index;
        const int level = count - 1 - index + levelBase;
        p['l'] = level;
        const int offset = levelBase > 0 ? (1 << level) / 2 : 0;
        const QSize size = levels.at(index);
        const int columns = (size.width() + tileSize - 1) / tileSize;
        const int rows = (size.height() + tileSize - 1) / tileSize;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                p['x'] = x + offset;
                p['y'] = y + offset;
                fileList->append(getTileFilename(p), groupFor(p));
            }
        }
    }
}

bool ImageTiling::setTargetProfile(QSharedPointer<ZqImage> image, const QByteArray& target)
{
    clearColorTransformation();
    const QByteArray source = image->iccProfile();
    if (source.isEmpty() && target.isEmpty())
        return false;
    cmsHPROFILE in = source.isEmpty() ? cmsCreate_sRGBProfile()
                                      : cmsOpenProfileFromMem(source.constData(), cmsUInt32Number(source.size()));
    if (!in) {
        qDebug() << "error in input color profile " << ZqImage::iccProfileDescription(source);
        return false;
    }
    sourceCmsProfile = in;
    cmsHPROFILE out = target.isEmpty() ? cmsCreate_sRGBProfile()
                                       : cmsOpenProfileFromMem(target.constData(), cmsUInt32Number(target.size()));
    if (!out) {
        cmsCloseProfile(in);
        sourceCmsProfile = nullptr;
        qDebug() << "error in output color profile";
        return false;
    }
    targetCmsProfile = out;
    const cmsUInt32Number layout = image->format == ZqImageFormatFloat ? TYPE_RGBA_FLT
                                   : image->format == ZqImageFormat16  ? TYPE_RGBA_16
                                                                       : TYPE_RGBA_8;
    colorTransform = cmsCreateTransform(in, layout, out, layout, INTENT_PERCEPTUAL, 0);
    if (!colorTransform)
        qDebug() << "Error: failed to create Transform from cmsCreateTransform";
    cmsUInt32Number bytes = 0;
    targetProfile.clear();
    if (cmsSaveProfileToMem(out, nullptr, &bytes) && bytes > 0) {
        targetProfile.resize(qsizetype(bytes));
        cmsSaveProfileToMem(out, targetProfile.data(), &bytes);
    }
    return colorTransform != nullptr;
}

void ImageTiling::tileImage(QSharedPointer<ZqImage> image, int tileQuality, const TilePlaceholders& placeholders,
                            QSharedPointer<ZqProgress> progress, int levelIndex, QSharedPointer<ZqImage>* neighbours,
                            int faceIndex, int columnOffset, int rowOffset)
{
    if (!image || tileSize <= 0 || image->width() <= 0 || image->height() <= 0)
        return;
    bool convert = false;
    if (outputProfile != -1) {
        const QByteArray own = image->iccProfile();
        if (outputProfile == 0 && !own.isEmpty()
            && !ZqImage::iccProfileDescription(own).startsWith(QLatin1String("sRGB"))) {
            convert = setTargetProfile(image, QByteArray());
        } else {
            const QByteArray target = ZqImage::getIccProfile(OutputProfile(outputProfile));
            if (own != target)
                convert = setTargetProfile(image, target);
        }
    }
    const int t = tileSize;
    const unsigned columns = (unsigned(image->width()) + unsigned(t) - 1) / unsigned(t);
    const unsigned rows = (unsigned(image->height()) + unsigned(t) - 1) / unsigned(t);
    if (progress) {
        progress->start();
        progress->setLabel(panoType == 2
                               ? QCoreApplication::translate("Tiling", "Saving Level %1, %2").arg(levelIndex).arg(faceIndex)
                               : QCoreApplication::translate("Tiling", "Saving Level %1").arg(levelIndex));
        progress->setMaximum(int(columns * rows));
    }
    const bool wrap = panoType == 1 || (panoType == 3 && panorama && panorama->hfov == 360.0);
    QList<QPoint> positions;
    positions.reserve(qsizetype(columns * rows));
    for (unsigned y = 0; y < rows; ++y)
        for (unsigned x = 0; x < columns; ++x)
            positions.append(QPoint(int(x), int(y)));

    std::atomic<bool> cancel{false};
    QFuture<void> future = QtConcurrent::map(&zqImageThreadPool, positions, [&](const QPoint& tile) {
        if (cancel.load())
            return;
        writeTile(image, tile.x(), tile.y(), tileQuality, placeholders, neighbours, faceIndex, columnOffset,
                  rowOffset, convert, wrap);
    });
    // The caller's thread keeps its events going; a short sleep between polls
    // leaves the processor to the workers.
    while (!future.isFinished()) {
        QCoreApplication::processEvents();
        if (progress) {
            progress->setValue(future.progressValue());
            if (progress->canceled())
                cancel = true;
        }
        QThread::msleep(2);
    }
    future.waitForFinished();
    if (progress) {
        progress->setValue(int(columns * rows));
        progress->stop();
    }
}

void ImageTiling::writeTile(const QSharedPointer<ZqImage>& sourceRef, int x, int y, int tileQuality, const TilePlaceholders& placeholders,
                            QSharedPointer<ZqImage>* neighbours, int faceIndex, int columnOffset, int rowOffset,
                            bool convert, bool wrap)
{
    ZqImage* image = sourceRef.data();
    const int t = tileSize;
    const int ov = overlap;
    const int w = image->width();
    const int h = image->height();
    QSharedPointer<ZqImage> tile = (t < 2000 || convert) ? QSharedPointer<ZqImage>::create() : ZqImage::createTiledImage();
    const int vw = std::min(t, w - t * x);
    const int vh = std::min(t, h - t * y);
    const int tw = vw + 2 * ov;
    const int th = vh + 2 * ov;
    tile->init(tw, th, image->format, ZqColor(1, 0, 0, 1));

    const int sx = t * x - ov;
    const int sy = t * y - ov;
    const int copyX = std::max(sx, 0);
    const int copyY = std::max(sy, 0);
    const int copyW = std::min(tw + std::min(sx, 0), w - copyX);
    const int copyH = std::min(th + std::min(sy, 0), h - copyY);
    tile->copyFrom(sourceRef, copyX, copyY, copyW, copyH, std::max(-sx, 0), std::max(-sy, 0));

    const bool left = sx < 0;
    const bool right = sx + tw > w;
    const bool top = sy < 0;
    const bool bottom = sy + th > h;
    if (panoType == 2 && neighbours) {
        const float n = float(h);
        const float ratio = float(h) / float(h + 1);
        auto squeeze = [&](int p) { return ratio * (float(p) - n / 2) + n / 2; };
        // (neighbour, x, y) for a border position s, per face and side: left, right, top, bottom.
        auto sample = [&](int side, float s, int& face, float& fx, float& fy) {
            const float m = n - 1;
            switch (faceIndex) {
            case 0: {
                const int f[4] = {3, 1, 4, 5};
                const float px[4] = {m, 0, s, s}, py[4] = {s, s, m, 0};
                face = f[side]; fx = px[side]; fy = py[side];
                break;
            }
            case 1: {
                const int f[4] = {0, 2, 4, 5};
                const float px[4] = {m, 0, m, m}, py[4] = {s, s, m - s, s};
                face = f[side]; fx = px[side]; fy = py[side];
                break;
            }
            case 2: {
                const int f[4] = {1, 3, 4, 5};
                const float px[4] = {m, 0, m - s, m - s}, py[4] = {s, s, 0, m};
                face = f[side]; fx = px[side]; fy = py[side];
                break;
            }
            case 3: {
                const int f[4] = {2, 0, 4, 5};
                const float px[4] = {m, 0, 0, 0}, py[4] = {s, s, s, m - s};
                face = f[side]; fx = px[side]; fy = py[side];
                break;
            }
            case 4: {
                const int f[4] = {3, 1, 2, 0};
                const float px[4] = {s, m - s, m - s, s}, py[4] = {0, 0, 0, 0};
                face = f[side]; fx = px[side]; fy = py[side];
                break;
            }
            default: {
                const int f[4] = {3, 1, 0, 2};
                const float px[4] = {m - s, s, s, m - s}, py[4] = {m, m, m, m};
                face = f[side]; fx = px[side]; fy = py[side];
                break;
            }
            }
        };
        auto fill = [&](int side, int count, auto position) {
            for (int i = 0; i < count; ++i) {
                const int p = (side < 2 ? t * y : t * x) - ov + i;
                int face = 0;
                float fx = 0, fy = 0;
                sample(side, squeeze(p), face, fx, fy);
                const QSharedPointer<ZqImage>& nb = neighbours[face];
                if (!nb)
                    continue;
                const ZqColor c = nb->pixelFiltered(fx, fy, false);
                const QPoint at = position(i);
                tile->setPixelGamma(at.x(), at.y(), c.r, c.g, c.b, c.a);
            }
        };
        if (left)
            fill(0, th, [](int i) { return QPoint(0, i); });
        if (right)
            fill(1, th, [&](int i) { return QPoint(tw - 1, i); });
        if (top)
            fill(2, tw, [](int i) { return QPoint(i, 0); });
        if (bottom)
            fill(3, tw, [&](int i) { return QPoint(i, th - 1); });
    } else if (left || right || top || bottom) {
        if (left)
            tile->copyFrom(sourceRef, wrap ? w - 1 : 0, copyY, 1, copyH, 0, copyY - sy);
        if (right)
            tile->copyFrom(sourceRef, wrap ? 0 : w - 1, copyY, 1, copyH, tw - 1, copyY - sy);
        if (top)
            tile->copyFrom(tile, 0, 1, tw, 1, 0, 0);
        if (bottom)
            tile->copyFrom(tile, 0, th - 2, tw, 1, 0, th - 1);
    }
    if (convert && colorTransform) {
        cmsDoTransform(static_cast<cmsHTRANSFORM>(colorTransform), tile->data(0, 0, false), tile->data(0, 0, true),
                       cmsUInt32Number(tw) * cmsUInt32Number(th));
        tile->profileData = targetProfile;
    }
    TilePlaceholders p = placeholders;
    p['x'] = x + columnOffset;
    p['y'] = y + rowOffset;
    const QString file = getTileFilename(p);
    makeFolderOf(file);
    tile->saveProperties.map.insert(QStringLiteral("quality"), tileQuality);
    tile->textEntries.insert(QStringLiteral("q"), QString::number(tileQuality));
    if (mapTiles && (tw != t || th != t)) {
        auto padded = QSharedPointer<ZqImage>::create();
        const QColor pad = padColor.isValid() ? padColor : QColor(Qt::black);
        padded->init(t, t, tile->format, ZqColor(pad.redF(), pad.greenF(), pad.blueF(), pad.alphaF()));
        padded->copyFrom(tile, 0, 0, tw, th, 0, 0);
        padded->saveProperties = tile->saveProperties;
        padded->textEntries = tile->textEntries;
        tile = padded;
    }
    tile->saveProperties.map.insert(QStringLiteral("nometadata"), 1);
    if (!saveTileFile(tile.data(), file)) {
        qDebug() << "Save tile failed, retry: " + file;
        if (!saveTileFile(tile.data(), file)) {
            QMutexLocker locker(&failedMutex);
            failed.append(file);
        }
    }
}

QStringList ImageTiling::failedFiles() const
{
    QMutexLocker locker(&failedMutex);
    return failed;
}

void ImageTiling::tileCubic(QSharedPointer<ZqProgress> progress, QSharedPointer<ZqProgress> levelProgress)
{
    QElapsedTimer timer;
    timer.start();
    if (!panorama)
        return;
    const int faces = panorama->stereo ? 12 : 6;
    QSharedPointer<ZqImage> current[12];
    for (int k = 0; k < faces; ++k) {
        const QSharedPointer<ZqImage>& face = panorama->cubeFaces[k];
        if (!face || face->width() == 0 || face->height() == 0)
            return;
        current[k] = face;
    }
    int last = int(levels.size()) - 1;
    if (embeddedLevels > 0 && panoType != 4 && preview != 0)
        last = int(levels.size()) - 2;
    bool canceled = false;
    for (int index = 0; index <= last && !canceled; ++index) {
        const int w = levels.at(index).width();
        for (int k = 0; k < faces; ++k) {
            if (progress) {
                progress->step();
                if (progress->canceled()) {
                    canceled = true;
                    break;
                }
            }
            if (current[k]->width() == w)
                continue;
            const QSharedPointer<ZqImage>& source = panorama->cubeFaces[k];
            const int h = int(quint64(source->height()) * quint64(w) / quint64(source->width()));
            QSharedPointer<ZqImage> next;
            if (source->hasPyramid()) {
                auto* tiled = qobject_cast<ZqTiledImage*>(source.data());
                for (int l = 0; tiled && l < tiled->levelCount(); ++l) {
                    const ZqImageTileLevel* level = tiled->level(l);
                    if (level && int(level->width) == w && int(level->height) == h) {
                        next = QSharedPointer<ZqImage>(new ZqTiledLevelImage(tiled, l));
                        break;
                    }
                }
            }
            if (!next) {
                next = ZqImage::createTiledImage();
                if (!next)
                    next = QSharedPointer<ZqImage>::create();
                next->scaled(current[k], levelProgress, unsigned(w), unsigned(h));
            }
            current[k] = next;
        }
        if (canceled)
            break;
        const int levelNumber = int(levels.size()) - 1 - index;
        for (int k = 0; k < faces; ++k) {
            TilePlaceholders p;
            cubeFaceToMap(p, k);
            p['r'] = index;
            p['l'] = levelNumber;
            QSharedPointer<ZqImage>* neighbours = k < 6 ? current : current + 6;
            tileImage(current[k], quality, p, levelProgress, index, neighbours, k % 6, 0, 0);
        }
    }
    createCubePreview(progress, levelProgress);
    if (progress)
        progress->stop();
    qDebug() << QStringLiteral("Tiling cube: %1 ms").arg(timer.elapsed());
}

void ImageTiling::tileFlat(QSharedPointer<ZqImage> image, QSharedPointer<ZqProgress> progress,
                           QSharedPointer<ZqProgress> levelProgress, bool retileAll, int faceNumber)
{
    if (levels.isEmpty() || !image)
        return;
    QSharedPointer<ZqImage> current = image;
    const int count = int(levels.size());
    for (int i = 0; i < count; ++i) {
        if (progress) {
            progress->step();
            if (progress->canceled())
                return;
        }
        if (!retileAll && i < count - embeddedLevels)
            continue;
        const QSize size = levels.at(i);
        if (current->width() != size.width()) {
            QSharedPointer<ZqImage> next = ZqImage::createTiledImage();
            if (!next)
                next = QSharedPointer<ZqImage>::create();
            next->scaled(current, levelProgress, unsigned(size.width()), unsigned(size.height()));
            current = next;
        }
        TilePlaceholders p;
        p['c'] = faceNumber;
        p['s'] = QStringLiteral("f");
        p['r'] = i;
        p['l'] = count - 1 - i;
        tileImage(current, quality, p, levelProgress, i, nullptr, 0, 0, 0);
    }
}

void ImageTiling::createCubePreview(QSharedPointer<ZqProgress> progress, QSharedPointer<ZqProgress> levelProgress)
{
    if (preview == 0 || levels.isEmpty() || !panorama)
        return;
    const int pw = getPreviewWidth();
    if (pw <= 0)
        return;
    VsrPanorama local;
    local.setPanoType(panorama->panoType());
    if (panorama->panoType() == PanoTypeCubic) {
        for (int k = 0; k < 6; ++k) {
            if (progress) {
                progress->step();
                if (progress->canceled())
                    return;
            }
            const QSharedPointer<ZqImage>& face = panorama->cubeFaces[k];
            if (!face)
                return;
            auto* tiled = qobject_cast<ZqTiledImage*>(face.data());
            const QImage small = tiled ? tiled->toQImage(tiled->levelCount() - 1) : face->toQImage();
            auto eight = QSharedPointer<ZqImage>::create();
            eight->fromQImage(small, ZqImageFormat8);
            auto scaled = VsrPanorama::newImage();
            scaled->scaled(eight, levelProgress, unsigned(pw), unsigned(pw));
            local.cubeFaces[k] = scaled;
        }
    } else {
        const QSharedPointer<ZqImage>& single = panorama->image;
        if (!single)
            return;
        auto* tiled = qobject_cast<ZqTiledImage*>(single.data());
        QImage picture;
        if (tiled)
            picture = tiled->toQImage(tiled->levelCount() < 3 ? 0 : tiled->levelCount() - 2);
        else
            picture = single->toQImage();
        local.image = VsrPanorama::newImage();
        local.image->fromQImage(picture, ZqImageFormat8);
        local.remapEquiToCube(progress, pw, panorama->cubeCachePitch, panorama->cubeCacheRoll);
    }
    for (int k = 0; k < 6; ++k) {
        if (progress && progress->canceled())
            return;
        QSharedPointer<ZqImage>& face = local.cubeFaces[k];
        if (!face)
            return;
        if (preview == 1 || preview == 3) {
            QImage q = face->toQImage();
            if (preview == 1)
                convertToGrayscale(&q);
            else
                convertToSepia(&q);
            face->fromQImage(q, ZqImageFormat8);
        } else if (preview == 4) {
            auto blurred = VsrPanorama::newImage();
            blurred->init(face->width(), face->height(), face->format, ZqColor(0, 0, 0, 0));
            face->applyGaussianBlur(blurred, 3.0f, nullptr);
            face->copyFrom(blurred, 0, 0, -1, -1, 0, 0);
        }
    }
    auto strip = QSharedPointer<ZqImage>::create();
    local.encodeVStrip(strip, false);
    const QString file = getTileFilename(previewPlaceholders());
    makeFolderOf(file);
    strip->saveProperties.map.insert(QStringLiteral("quality"), previewQuality);
    strip->saveProperties.map.insert(QStringLiteral("subsampling"), 0);
    strip->textEntries.insert(QStringLiteral("q"), QString::number(previewQuality));
    strip->textEntries.insert(QStringLiteral("pt"), QString::number(preview));
    saveTileFile(strip.data(), file);
}

bool ImageTiling::isEmbedded(int index) const
{
    return index >= int(levels.size()) - embeddedLevels;
}

bool ImageTiling::isCached(int index) const
{
    return index >= int(levels.size()) - cachedLevels - embeddedLevels;
}

bool ImageTiling::isDecoded(int index) const
{
    return index >= int(levels.size()) - decodedLevels - embeddedLevels;
}
