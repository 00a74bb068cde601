// The image library's door to files: type lists, size limits, load and save.
#include "zqimage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>

#include <memory>

#include "zqimagemeta.h"
#include "zqimagereaderwriter.h"
#include "zqreplacefile.h"

namespace {
constexpr int psbWarningSide = 300000;

QString joinedFilter(const QStringList& extensions)
{
    return QStringLiteral("*.") + extensions.join(QStringLiteral(" *."));
}
} // namespace

QStringList ZqImage::imageFileExtentions()
{
    QStringList list;
    for (const ZqImageFileFormat& f : ZqImageReaderWriter::formats())
        if (f.offered)
            list += f.extensions;
    list.removeDuplicates();
    list.sort(Qt::CaseSensitive);
    return list;
}

QStringList ZqImage::imageFileWebExtentions()
{
    return {"gif", "jpeg", "jpg", "jxl", "png", "webp"};
}

QString ZqImage::imageFileFilterExtentions(bool web)
{
    return joinedFilter(web ? imageFileWebExtentions() : imageFileExtentions());
}

QString ZqImage::imageFileFilter(bool web)
{
    return QCoreApplication::translate("ZqImage", "Images (%1)").arg(imageFileFilterExtentions(web));
}

QString ZqImage::imageFileFilterWebSvg()
{
    return QCoreApplication::translate("ZqImage", "Images (%1)")
        .arg(imageFileFilterExtentions(true) + QStringLiteral(" *.svg"));
}

QString ZqImage::imageFileLoslessExtentions()
{
    return QStringLiteral("*.tif *.tiff *.png *.psb *.psd");
}

QString ZqImage::imageFileFormatName(const QString& extension)
{
    for (const ZqImageFileFormat& f : ZqImageReaderWriter::formats())
        if (f.extensions.contains(extension, Qt::CaseSensitive))
            return f.displayName;
    static const QList<QPair<QString, QString>> cameraRaw = {
        {"nef", "Nikon RAW"}, {"cr2", "Canon RAW"}, {"crw", "Canon RAW"}, {"mrw", "Minolta RAW"},
        {"raf", "Fuji RAW"},  {"raw", "RAW"}};
    for (const auto& entry : cameraRaw)
        if (entry.first == extension)
            return entry.second;
    return QString();
}

QSize ZqImage::maxImageSize(const QString& extension)
{
    const QString ext = extension.toLower();
    if (ext == "jpg" || ext == "jpeg")
        return QSize(65500, 65500);
    if (ext == "png")
        return QSize(1000000, 1000000);
    if (ext == "psd")
        return QSize(30000, 30000);
    if (ext == "webp")
        return QSize(16383, 16383);
    return QSize(-1, -1);
}

QString ZqImage::imageSizeError(QSize size, const QString& extension)
{
    const QSize limit = maxImageSize(extension);
    if (!limit.isValid() || size.width() < 1 || size.height() < 1)
        return QString();
    if (size.width() <= limit.width() && size.height() <= limit.height())
        return QString();
    const QString ext = extension.toLower();
    return QCoreApplication::translate("ZqImage",
                                       "The image would be %L1 × %L2 pixels, but %3 (.%4) files can be at most "
                                       "%L5 × %L6 pixels. Choose a smaller size or a different file format.")
        .arg(size.width())
        .arg(size.height())
        .arg(imageFileFormatName(ext), ext)
        .arg(limit.width())
        .arg(limit.height());
}

QString ZqImage::imageSizeWarning(QSize size, const QString& extension)
{
    if (extension.toLower() != "psb" || !size.isValid())
        return QString();
    if (size.width() <= psbWarningSide && size.height() <= psbWarningSide)
        return QString();
    return QCoreApplication::translate("ZqImage",
                                       "The image will be %L1 × %L2 pixels. Photoshop opens PSB files only up to "
                                       "%L3 × %L4 pixels, but other programs can still read the file.")
        .arg(size.width())
        .arg(size.height())
        .arg(psbWarningSide)
        .arg(psbWarningSide);
}

bool ZqImage::load(const QString& name, QSharedPointer<ZqProgress> progress)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().toLower();
    inactive = false;
    fileTime = info.lastModified();
    qDebug() << "Loading image " << info.absoluteFilePath();
    QElapsedTimer timer;
    timer.start();
    if (progress)
        progress->start();
    bool ok = false;
    ZqImageReaderWriter* reader = ZqImageReaderWriter::factory(this, suffix);
    if (reader) {
        fileName = info.absoluteFilePath();
        fileFormat = suffix;
        ok = reader->load(info.absoluteFilePath(), progress);
        if (!ok)
            inactive = true;
        if (!reader->keep())
            delete reader;
    } else {
        QImage decoded;
        ok = decoded.load(name);
        if (ok && decoded.width() > 0 && decoded.height() > 0)
            fromQImage(decoded, ZqImageFormat8);
    }
    ensureGamma();
    if (progress)
        progress->stop();
    qDebug() << "Loading time " << timer.elapsed() << " ms";
    if (ok) {
        buildPyramid(progress);
        loadState = 3;
    }
    return ok;
}

bool ZqImage::loadMeta(const QString& name)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().toLower();
    qDebug() << "Loading metadata " << info.absoluteFilePath();
    fileTime = info.lastModified();
    std::unique_ptr<ZqImageReaderWriter> reader(ZqImageReaderWriter::factory(this, suffix));
    if (!reader)
        return false;
    fileName = info.absoluteFilePath();
    fileFormat = suffix;
    return reader->loadMeta(info.absoluteFilePath());
}

bool ZqImage::save(const QString& name, QSharedPointer<ZqProgress> progress)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().toLower();
    const QString error = imageSizeError(QSize(width(), height()), suffix);
    if (!error.isEmpty()) {
        qWarning() << "Save image:" << name << error;
        return false;
    }
    {
        QMutexLocker locker(&zqimageCreatePathMutex);
        QDir().mkpath(info.absolutePath());
    }
    QElapsedTimer timer;
    timer.start();
    if (progress)
        progress->start();
    bool result = false;
    std::unique_ptr<ZqImageReaderWriter> writer(ZqImageReaderWriter::factory(this, suffix));
    if (writer) {
        result = writer->save(info.absoluteFilePath(), progress);
    } else {
        const QImage q = toQImage();
        // As the format writers do: the old file is replaced only by a complete new one.
        ZqReplaceFile file(info.absoluteFilePath());
        QImageWriter out(&file, suffix.toLatin1());
        out.setQuality(saveProperties.map.value(QStringLiteral("quality"), 90).toInt());
        if (!saveProperties.map.value(QStringLiteral("subsampling"), true).toBool())
            out.setCompression(1);
        QString problem;
        if (!file.open()) {
            problem = file.errorString();
        } else if (!out.write(q)) {
            problem = out.errorString();
        } else if (!(progress && progress->canceled())) {
            problem = pixelError();
            if (problem.isEmpty() && !file.commit())
                problem = file.errorString();
            result = problem.isEmpty();
        }
        if (!problem.isEmpty()) {
            qWarning() << "Save image:" << name << problem;
            if (progress)
                progress->reportError(problem);
        }
    }
    if (progress)
        progress->stop();
    if (timer.elapsed() >= 500)
        qDebug() << "Save image time " << timer.elapsed() << " ms";
    return result;
}

bool ZqImage::fromData(QByteArray* bytes, QSharedPointer<ZqProgress> progress)
{
    if (!bytes)
        return false;
    if (progress)
        progress->start();
    QElapsedTimer timer;
    timer.start();
    QBuffer buffer(bytes);
    buffer.open(QIODevice::ReadOnly);
    bool result = false;
    std::unique_ptr<ZqImageReaderWriter> reader(ZqImageReaderWriter::factoryForData(this, bytes->left(16)));
    if (reader) {
        result = reader->load(&buffer, progress);
    } else {
        QImage decoded;
        result = decoded.loadFromData(*bytes);
        fromQImage(decoded, ZqImageFormat8);
    }
    if (progress)
        progress->stop();
    buffer.close();
    qDebug() << "Load from data time " << timer.elapsed() << " ms";
    return result;
}

QSize ZqImage::getImageSize(const QString& name)
{
    ZqImageMeta meta;
    if (meta.loadMeta(name))
        return QSize(meta.width(), meta.height());
    if (meta.load(name, nullptr))
        return QSize(meta.width(), meta.height());
    return QSize(-1, -1);
}

bool ZqImage::combineImagesGamma(QList<QSharedPointer<ZqImage>> images, QSharedPointer<ZqProgress> progress)
{
    const int n = int(images.size());
    if (n == 0) {
        qDebug() << "Combine Images:No source images!";
        return false;
    }
    for (const auto& image : images) {
        if (!image || image->width() != images[0]->width() || image->height() != images[0]->height()
            || image->format != images[0]->format) {
            qDebug() << "Combine Images:Source sizes don't match!";
            return false;
        }
    }
    const QSharedPointer<ZqImage> first = images[0];
    if (width() == 0 || height() == 0) {
        init(first->width(), first->height(), first->format, ZqColor(0, 0, 0, 0));
    } else if (width() != first->width() || height() != first->height() || format != first->format) {
        qDebug() << "Combine Images: Output image doesn't match source size!";
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    if (progress) {
        progress->setLabel(QCoreApplication::translate("ZqImage", "Merging images..."));
        progress->setMaximum(heightTiles() * widthTiles());
        progress->start();
    }
    ZqImage accumulator(512, 512, ZqImageFormatFloat, ZqColor(0, 0, 0, 0));
    auto* acc = reinterpret_cast<float*>(accumulator.data(0, 0, true));
    const float inv = float(1.0 / n);
    bool canceled = false;
    for (int y0 = 0; y0 < height(); y0 += 512) {
        for (int x0 = 0; x0 < width(); x0 += 512) {
            lock(x0, y0);
            if (progress) {
                progress->step();
                if (progress->canceled())
                    canceled = true;
            }
            if (canceled) {
                unlock(x0, y0);
                break;
            }
            const int x1 = std::min(x0 + 512, width());
            const int y1 = std::min(y0 + 512, height());
            for (int i = 0; i < n; ++i) {
                ZqImage* source = images[i].data();
                source->lock(x0, y0);
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        ZqColor c = source->pixelGamma(x, y);
                        float* a = acc + (size_t(y - y0) * 512 + size_t(x - x0)) * 4;
                        if (i > 0) {
                            c.r += a[0];
                            c.g += a[1];
                            c.b += a[2];
                            c.a += a[3];
                        }
                        if (i < n - 1) {
                            a[0] = std::max(c.r, 0.0f);
                            a[1] = std::max(c.g, 0.0f);
                            a[2] = std::max(c.b, 0.0f);
                            a[3] = std::max(c.a, 0.0f);
                        } else {
                            storePixel(data(unsigned(x), unsigned(y), true), c.r * inv, c.g * inv, c.b * inv,
                                       c.a * inv, true);
                        }
                    }
                }
                source->unlock(x0, y0);
            }
            unlock(x0, y0);
        }
    }
    qDebug() << "Combine time " << timer.elapsed() << " ms";
    if (progress)
        progress->stop();
    return true;
}
