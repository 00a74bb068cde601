#include "zqimageexr.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>


#include <Iex.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfRgbaFile.h>
#include <ImfThreading.h>
#include <OpenEXRConfig.h>

#include <cstdint>
#include <exception>
#include <limits>
#include <vector>

namespace {
constexpr int bandRows = 512;

QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterExr", text);
}

// Library input over a Qt device; a short read is the library's input error.
class Q_IStream : public Imf::IStream
{
public:
    explicit Q_IStream(QIODevice* device)
        : Imf::IStream(nameOf(device).constData()), device(device)
    {
    }
    ~Q_IStream() override = default;

    bool isMemoryMapped() const override { return false; }

    bool read(char c[], int n) override
    {
        const qint64 got = device->read(c, n);
        if (got != n)
            throw Iex::InputExc(tr("Unexpected end of the OpenEXR data (%1 of %2 bytes read).")
                                    .arg(qMax<qint64>(got, 0))
                                    .arg(n)
                                    .toStdString());
        return !device->atEnd();
    }

    uint64_t tellg() override { return uint64_t(device->pos()); }

    void seekg(uint64_t pos) override
    {
        if (pos > uint64_t(std::numeric_limits<qint64>::max()) || !device->seek(qint64(pos)))
            throw Iex::InputExc(tr("Cannot seek in the OpenEXR data.").toStdString());
    }

    void clear() override { device->reset(); }

private:
    static QByteArray nameOf(QIODevice* device)
    {
        if (auto* f = qobject_cast<QFile*>(device))
            return f->fileName().toUtf8();
        return QByteArray();
    }

    QIODevice* device;
};

// Library output over a Qt device. A failed write or seek raises the library's
// I/O error and is remembered, since the library drops errors while closing.
class Q_OStream : public Imf::OStream
{
public:
    explicit Q_OStream(QIODevice* device) : Imf::OStream(""), device(device) {}
    ~Q_OStream() override = default;

    void write(const char c[], int n) override
    {
        if (device->write(c, n) != n)
            raise(tr("Writing the OpenEXR file failed: %1").arg(device->errorString()));
    }

    uint64_t tellp() override { return uint64_t(device->pos()); }

    void seekp(uint64_t pos) override
    {
        if (pos > uint64_t(std::numeric_limits<qint64>::max()) || !device->seek(qint64(pos)))
            raise(tr("Seeking in the OpenEXR file failed: %1").arg(device->errorString()));
    }

    QString error;

private:
    void raise(const QString& message)
    {
        if (error.isEmpty())
            error = message;
        throw Iex::IoExc(message.toStdString());
    }

    QIODevice* device;
};
} // namespace

ZqImageReaderWriterExr::ZqImageReaderWriterExr(ZqImage* image) : ZqImageReaderWriter(image) {}

ZqImageReaderWriterExr::~ZqImageReaderWriterExr() = default;

QString ZqImageReaderWriterExr::formatName()
{
    return QStringLiteral("OpenEXR");
}

QString ZqImageReaderWriterExr::libraryVersion()
{
    return QStringLiteral("OpenEXR %1").arg(QLatin1String(OPENEXR_VERSION_STRING));
}

bool ZqImageReaderWriterExr::loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly)
{
    clearError();
    if (!image || !device || !device->isReadable()) {
        fail(tr("The OpenEXR data cannot be read."), progress);
        return false;
    }
    try {
        Q_IStream stream(device);
        Imf::RgbaInputFile in(stream, Imf::globalThreadCount());
        const Imath::Box2i window = in.dataWindow();
        const qint64 w = qint64(window.max.x) - window.min.x + 1;
        const qint64 h = qint64(window.max.y) - window.min.y + 1;
        if (w < 1 || h < 1 || w > std::numeric_limits<int>::max() || h > std::numeric_limits<int>::max()) {
            fail(tr("The OpenEXR file has an impossible data window."), progress);
            image->inactive = true;
            removePyramidTask(progress);
            return false;
        }
        const int width = int(w);
        const int height = int(h);
        if (image->width() == 0 || image->height() == 0) {
            if (!image->init(width, height, ZqImageFormatFloat, ZqColor(0, 0, 0, 0))) {
                fail(tr("An image of %1 x %2 pixels cannot be made.").arg(width).arg(height), progress);
                image->inactive = true;
                return false;
            }
        } else if (image->width() != width || image->height() != height || image->format != ZqImageFormatFloat) {
            fail(tr("The OpenEXR file does not match the size or channel width of the image."), progress);
            image->inactive = true;
            return false;
        }
        if (!in.isComplete()) {
            fail(tr("The OpenEXR file is incomplete."), progress);
            return false;
        }
        if (!metaOnly) {
            createPyramidTask();
            std::vector<Imf::Rgba> buffer(size_t(width) * bandRows);
            if (progress) {
                progress->setMaximum(height);
                if (progress->canceled())
                    image->inactive = true;
            }
            for (int y0 = 0; y0 < height && image->isActive(); y0 += bandRows) {
                if (progress) {
                    progress->setValue(y0);
                    if (progress->canceled())
                        image->inactive = true;
                }
                const int y1 = qMin(y0 + bandRows - 1, height - 1);
                // The frame buffer base is the address of file pixel (0, 0); integer
                // arithmetic keeps the out-of-range base free of pointer overflow.
                const intptr_t origin = reinterpret_cast<intptr_t>(buffer.data())
                    - (intptr_t(window.min.x) + (intptr_t(window.min.y) + y0) * width)
                        * intptr_t(sizeof(Imf::Rgba));
                in.setFrameBuffer(reinterpret_cast<Imf::Rgba*>(origin), 1, size_t(width));
                in.readPixels(window.min.y + y0, window.min.y + y1);
                lockReadBand(y0);
                for (int y = y0; y <= y1; ++y) {
                    const Imf::Rgba* p = buffer.data() + size_t(y - y0) * size_t(width);
                    for (int x = 0; x < width; ++x, ++p) {
                        float r = p->r, g = p->g, b = p->b;
                        const float a = p->a;
                        if (a > 0.0f) {
                            r /= a;
                            g /= a;
                            b /= a;
                        }
                        image->setPixelPreLocked(x, y, r, g, b, a);
                    }
                }
                releaseReadBand(y0);
            }
        }
    } catch (const Iex::InputExc& e) {
        fail(QString::fromStdString(e.what()), progress);
        image->inactive = true;
    } catch (const std::exception& e) {
        fail(QStringLiteral("Exception %1").arg(QString::fromStdString(e.what())), progress);
        image->inactive = true;
    } catch (...) {
        fail(tr("Unknown OpenEXR error."), progress);
        image->inactive = true;
    }
    removePyramidTask(progress);
    return image->isActive();
}

bool ZqImageReaderWriterExr::save(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    clearError();
    if (!image || !device || !device->isWritable()) {
        fail(tr("The OpenEXR file cannot be written: the device is not open for writing."), progress);
        return false;
    }
    const int width = image->width();
    const int height = image->height();
    if (width < 1 || height < 1) {
        fail(tr("An empty image cannot be saved as OpenEXR."), progress);
        return false;
    }
    Q_OStream stream(device);
    QString error;
    try {
        Imf::Header header(width, height, 1.0f, Imath::V2f(0, 0), 1.0f, Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
        Imf::RgbaOutputFile out(stream, header, Imf::WRITE_RGBA, Imf::globalThreadCount());
        bool canceled = false;
        if (progress) {
            progress->setMaximum(height);
            canceled = progress->canceled();
        }
        std::vector<Imf::Rgba> buffer(size_t(width) * bandRows);
        for (int y0 = 0; y0 < height && !canceled; y0 += bandRows) {
            if (progress) {
                progress->setValue(y0);
                canceled = progress->canceled();
            }
            const int y1 = qMin(y0 + bandRows - 1, height - 1);
            image->lockRow(y0);
            for (int y = y0; y <= y1; ++y) {
                Imf::Rgba* p = buffer.data() + size_t(y - y0) * size_t(width);
                for (int x = 0; x < width; ++x, ++p) {
                    const ZqColor c = image->pixelGamma(x, y);
                    *p = Imf::Rgba(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            }
            const intptr_t origin = reinterpret_cast<intptr_t>(buffer.data())
                - intptr_t(y0) * width * intptr_t(sizeof(Imf::Rgba));
            out.setFrameBuffer(reinterpret_cast<Imf::Rgba*>(origin), 1, size_t(width));
            try {
                out.writePixels(y1 - y0 + 1);
            } catch (...) {
                image->unlockRow(y0);
                throw;
            }
            releaseWriteBand(y0);
        }
    } catch (const std::exception& e) {
        error = QString::fromStdString(e.what());
    } catch (...) {
        error = tr("Unknown OpenEXR error.");
    }
    // The library writes the line offsets while closing and drops errors there.
    if (!stream.error.isEmpty())
        error = stream.error;
    if (error.isEmpty()) {
        if (auto* f = qobject_cast<QFileDevice*>(device); f && !f->flush())
            error = tr("Writing the OpenEXR file failed: %1").arg(f->errorString());
    }
    if (!error.isEmpty()) {
        fail(error, progress);
        return false;
    }
    return true;
}
