#include "zqimagepng.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDevice>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <vector>

#include <png.h>

#include "zqimagemeta.h"

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterPng", text);
}

const char* const xmpKey = "XML:com.adobe.xmp";

// What the callbacks reach through the library: the device and the last error text.
struct PngIo
{
    QIODevice* device = nullptr;
    char message[256] = {};
    char warning[256] = {}; // the last warning, which often says what the error is about
};

[[noreturn]] void pngErrorHandler(png_structp png, png_const_charp message)
{
    auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
    if (io && io->message != message)
        qstrncpy(io->message, message, sizeof(io->message));
    qDebug("PNG Error %s", message);
    // Jumps here so that the library's own handler does not print to stderr.
    png_longjmp(png, 1);
}

void pngWarningHandler(png_structp png, png_const_charp message)
{
    if (auto* io = static_cast<PngIo*>(png_get_error_ptr(png)))
        qstrncpy(io->warning, message, sizeof(io->warning));
    qDebug("PNG Warning %s", message);
}

QString errorText(const PngIo& io)
{
    QString text = QString::fromUtf8(io.message);
    if (io.warning[0])
        text += QStringLiteral(" (%1)").arg(QString::fromUtf8(io.warning));
    return text;
}

void iod_read_fn(png_structp png, png_bytep data, size_t length)
{
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    size_t got = 0;
    while (got < length) {
        const qint64 n = io->device->read(reinterpret_cast<char*>(data) + got, qint64(length - got));
        if (n <= 0)
            png_error(png, "Read Error");
        got += size_t(n);
    }
}

void iod_write_fn(png_structp png, png_bytep data, size_t length)
{
    auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
    if (io->device->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length)) {
        // The text is copied first: the library jumps away and skips every destructor on the way.
        {
            const QByteArray text = ("Write Error: " + io->device->errorString()).toUtf8();
            qstrncpy(io->message, text.constData(), sizeof(io->message));
        }
        png_error(png, io->message);
    }
}

void iod_flush_fn(png_structp) {}

// The metadata text fields a PNG file carries, by key.
struct TextField
{
    const char* key;
    QString ZqImageMetadata::*field;
    void (ZqImageMetadata::*setter)(const QString&);
};

const TextField textFields[] = {
    {"Title", &ZqImageMetadata::title, &ZqImageMetadata::setTitle},
    {"Description", &ZqImageMetadata::description, &ZqImageMetadata::setDescription},
    {"Author", &ZqImageMetadata::author, &ZqImageMetadata::setAuthor},
    {"Copyright", &ZqImageMetadata::copyright, &ZqImageMetadata::setCopyright},
    {"Creation Time", &ZqImageMetadata::dateTime, &ZqImageMetadata::setDateTime},
    {"Source", &ZqImageMetadata::source, &ZqImageMetadata::setSource},
};

// State of one read; on the heap so that it is intact after the library's long jump.
struct Decoder
{
    bool metadataOnly = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngIo io;
    std::vector<png_byte> row;
    png_bytep interlaced = nullptr; // the whole image, for files stored in passes
    QList<QPair<QString, QString>> texts;
    QByteArray xmp;
    bool hasXmp = false;
    QByteArray exif;
    QByteArray icc;
    int openBand = -1;

    ~Decoder()
    {
        std::free(interlaced);
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

struct Encoder
{
    bool srgb = false;
    bool canceled = false;
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngIo io;
    std::vector<png_byte> row;
    std::vector<QByteArray> textKeys;
    std::vector<QByteArray> textValues;
    std::vector<bool> textInternational;
    std::vector<png_text> texts;
    QByteArray exif;
    QByteArray iccName;
    int openBand = -1;

    ~Encoder()
    {
        if (png)
            png_destroy_write_struct(&png, info ? &info : nullptr);
    }
};

inline quint16 bigEndian16(const png_byte* s)
{
    return quint16((s[0] << 8) | s[1]);
}

// One row of library samples into RGBA pixels of the image's channel width.
void storeRow(ZqImage* image, int y, int width, const png_byte* s, int colours, bool alpha, bool sixteen)
{
    uchar* p = nullptr;
    const int sampleBytes = sixteen ? 2 : 1;
    const int step = (colours + (alpha ? 1 : 0)) * sampleBytes;
    for (int x = 0; x < width; ++x, s += step) {
        if (x % 512 == 0 && !(p = image->data(unsigned(x), unsigned(y), true)))
            return;
        if (sixteen) {
            auto* q = reinterpret_cast<quint16*>(p);
            for (int c = 0; c < 3; ++c)
                q[c] = bigEndian16(s + (colours == 3 ? c : 0) * 2);
            q[3] = alpha ? bigEndian16(s + colours * 2) : 65535;
            p += 8;
        } else {
            for (int c = 0; c < 3; ++c)
                p[c] = s[colours == 3 ? c : 0];
            p[3] = alpha ? s[colours] : 255;
            p += 4;
        }
    }
}

void fetchRow(ZqImage* image, int y, int width, png_byte* out)
{
    const ZqImageFormat format = image->format;
    const uchar* p = nullptr;
    for (int x = 0; x < width; ++x) {
        if (x % 512 == 0)
            p = image->data(unsigned(x), unsigned(y), false);
        if (!p) {
            std::memset(out, 0, format == ZqImageFormat8 ? 4 : 8);
            out += format == ZqImageFormat8 ? 4 : 8;
            continue;
        }
        switch (format) {
        case ZqImageFormat8:
            std::memcpy(out, p, 4);
            out += 4;
            p += 4;
            break;
        case ZqImageFormat16: {
            const auto* s = reinterpret_cast<const quint16*>(p);
            for (int c = 0; c < 4; ++c) {
                *out++ = png_byte(s[c] >> 8);
                *out++ = png_byte(s[c] & 0xFF);
            }
            p += 8;
            break;
        }
        case ZqImageFormatFloat: {
            const auto* f = reinterpret_cast<const float*>(p);
            for (int c = 0; c < 4; ++c) {
                const double v = std::floor(std::pow(double(f[c]), 0.45454547) * 65536.0);
                const quint16 s = v >= 65535.0 ? 65535 : (v > 0.0 ? quint16(v) : 0);
                *out++ = png_byte(s >> 8);
                *out++ = png_byte(s & 0xFF);
            }
            p += 16;
            break;
        }
        }
    }
}

// A profile name libpng accepts: 1 to 79 printable Latin-1 characters without outer blanks.
QByteArray profileKeyword(const QString& description)
{
    QByteArray name = description.toLocal8Bit();
    for (char& c : name)
        if (uchar(c) < 32 || (uchar(c) > 126 && uchar(c) < 161))
            c = ' ';
    name = name.simplified().left(79).trimmed();
    return name.isEmpty() ? QByteArray("ICC profile") : name;
}
} // namespace

ZqImageReaderWriterPng::ZqImageReaderWriterPng(ZqImage* image) : ZqImageReaderWriter(image) {}

ZqImageReaderWriterPng::~ZqImageReaderWriterPng() = default;

QString ZqImageReaderWriterPng::libraryVersion()
{
    return QString::fromLatin1(PNG_HEADER_VERSION_STRING).trimmed();
}

QString ZqImageReaderWriterPng::formatName()
{
    return QStringLiteral("PNG");
}

bool ZqImageReaderWriterPng::loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly)
{
    clearError();
    if (!device || !image)
        return false;
    auto d = std::make_unique<Decoder>();
    // An image without pixels takes the size and metadata only.
    d->metadataOnly = metaOnly || dynamic_cast<ZqImageMeta*>(image) != nullptr;
    d->io.device = device;
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d->io, pngErrorHandler, pngWarningHandler);
    if (!d->png)
        return false;
    d->info = png_create_info_struct(d->png);
    if (!d->info)
        return false;
    const QString damaged = tr("The PNG data cannot be read: %1");
    if (setjmp(png_jmpbuf(d->png))) {
        if (d->openBand >= 0)
            releaseReadBand(d->openBand, false);
        image->inactive = true;
        const QString reason = errorText(d->io);
        d.reset();
        removePyramidTask(progress);
        fail(damaged.arg(reason), progress);
        return false;
    }
    png_structp png = d->png;
    png_infop info = d->info;
    png_set_read_fn(png, &d->io, iod_read_fn);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        fail(tr("Grey PNG files with an alpha channel are not supported."), progress);
        return false;
    }
    const bool sixteen = bitDepth > 8;
    if (!initImage(int(width), int(height), sixteen ? ZqImageFormat16 : ZqImageFormat8)) {
        image->inactive = true;
        fail(sizeRefusal(
                 int(width), int(height),
                 tr("The file holds %L1 × %L2 pixels of %3 bits, the image has another size or channel width.")
                     .arg(width)
                     .arg(height)
                     .arg(bitDepth)),
             progress);
        return false;
    }

    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    bool alpha = colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(png);
        alpha = true;
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int colours = colorType == PNG_COLOR_TYPE_GRAY ? 1 : 3;

    png_textp text = nullptr;
    int textCount = 0;
    png_get_text(png, info, &text, &textCount);
    for (int i = 0; i < textCount; ++i) {
        const bool international = text[i].compression >= PNG_ITXT_COMPRESSION_NONE;
        const QString key = QString::fromLatin1(text[i].key).remove(QChar(0));
        if (key == QLatin1String(xmpKey)) {
            d->hasXmp = true;
            d->xmp = international ? QByteArray(text[i].text, qsizetype(text[i].itxt_length)) : QByteArray();
            continue;
        }
        const QString value = international ? QString::fromUtf8(text[i].text, qsizetype(text[i].itxt_length))
                                            : QString::fromLatin1(text[i].text, qsizetype(text[i].text_length));
        d->texts.append({key, QString(value).remove(QChar(0))});
    }
    png_uint_32 exifLength = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &exifLength, &exif) && exif && exifLength > 0)
        d->exif = QByteArray(reinterpret_cast<const char*>(exif), qsizetype(exifLength));
    png_charp iccName = nullptr;
    int iccCompression = 0;
    png_bytep icc = nullptr;
    png_uint_32 iccLength = 0;
    if (png_get_iCCP(png, info, &iccName, &iccCompression, &icc, &iccLength) && icc && iccLength > 0)
        d->icc = QByteArray(reinterpret_cast<const char*>(icc), qsizetype(iccLength));

    if (!d->metadataOnly) {
        const size_t rowBytes = png_get_rowbytes(png, info);
        createPyramidTask();
        image->loadState = 2;
        if (progress)
            progress->setMaximum(int(height));
        if (passes > 1) {
            // Passes fill rows piecewise, so the rows are gathered before they go to the image.
            d->interlaced = static_cast<png_bytep>(std::calloc(height, rowBytes));
            if (!d->interlaced)
                png_error(png, "Out of memory for an interlaced image");
            for (int pass = 0; pass < passes && image->isActive(); ++pass)
                for (png_uint_32 y = 0; y < height; ++y)
                    png_read_row(png, d->interlaced + size_t(y) * rowBytes, nullptr);
        } else {
            d->row.resize(rowBytes);
        }
        int lastRow = -1;
        for (int y = 0; y < int(height); ++y) {
            if (!image->isActive())
                break;
            if (progress) {
                progress->setValue(y);
                if (progress->canceled())
                    image->inactive = true;
            }
            png_bytep row = d->interlaced ? d->interlaced + size_t(y) * rowBytes : d->row.data();
            if (!d->interlaced)
                png_read_row(png, row, nullptr);
            if (y % 512 == 0) {
                lockReadBand(y);
                d->openBand = y;
            }
            storeRow(image, y, int(width), row, colours, alpha, sixteen);
            lastRow = y;
            if ((y + 1) % 512 == 0) {
                releaseReadBand(y);
                d->openBand = -1;
            }
        }
        if (d->openBand >= 0 && lastRow >= 0) {
            releaseReadBand(lastRow);
            d->openBand = -1;
        }
        if (image->isActive())
            png_read_end(png, nullptr);
    }
    // The library is done; what it found goes to the image.
    ZqImageMetadata* m = image->metadata.data();
    for (const auto& [key, value] : std::as_const(d->texts))
        for (const TextField& f : textFields)
            if (m && key == QLatin1String(f.key))
                (m->*f.setter)(value);
    if (!d->exif.isEmpty())
        image->decodeExif(d->exif);
    if (d->hasXmp)
        image->decodeXmp(d->xmp);
    if (!d->icc.isEmpty())
        image->profileData = d->icc;
    d.reset();
    removePyramidTask(progress);
    if (!image->isActive())
        fail(tr("Loading was canceled."));
    return image->isActive();
}

bool ZqImageReaderWriterPng::save(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    clearError();
    if (!device || !image)
        return false;
    const int width = image->width();
    const int height = image->height();
    if (width < 1 || height < 1) {
        fail(tr("An empty image cannot be saved."), progress);
        return false;
    }
    const int bitDepth = image->format == ZqImageFormat8 ? 8 : 16;
    if (progress)
        progress->setMaximum(height);

    auto e = std::make_unique<Encoder>();
    e->io.device = device;
    // Everything the chunks need is made before the library may jump back from a failed write.
    if (const ZqImageMetadata* m = image->metadata.data()) {
        for (const TextField& f : textFields) {
            const QString value = m->*f.field;
            if (value.isEmpty())
                continue;
            const bool latin1 = std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 256; });
            e->textKeys.push_back(QByteArray(f.key));
            e->textValues.push_back(latin1 ? value.toLatin1() : value.toUtf8());
            e->textInternational.push_back(!latin1);
        }
    }
    const QByteArray xmp = image->encodeXmp(true);
    if (!xmp.isEmpty()) {
        e->textKeys.push_back(QByteArray(xmpKey));
        e->textValues.push_back(xmp);
        e->textInternational.push_back(true);
    }
    e->exif = image->encodeExif();
    const QByteArray& icc = image->profileData;
    const QString description = icc.isEmpty() ? QString() : image->iccProfileDescription();
    e->srgb = !icc.isEmpty() && (description.isEmpty() || description.startsWith(QLatin1String("sRGB")));
    if (!icc.isEmpty() && !e->srgb)
        e->iccName = profileKeyword(description);
    e->texts.resize(e->textKeys.size());
    for (size_t i = 0; i < e->textKeys.size(); ++i) {
        png_text& t = e->texts[i];
        t = png_text{};
        t.compression = e->textInternational[i] ? PNG_ITXT_COMPRESSION_NONE : PNG_TEXT_COMPRESSION_NONE;
        t.key = e->textKeys[i].data();
        t.text = e->textValues[i].data();
        if (e->textInternational[i])
            t.itxt_length = size_t(e->textValues[i].size());
        else
            t.text_length = size_t(e->textValues[i].size());
    }
    e->row.resize(size_t(width) * 4 * size_t(bitDepth / 8));

    e->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &e->io, pngErrorHandler, pngWarningHandler);
    if (!e->png)
        return false;
    e->info = png_create_info_struct(e->png);
    if (!e->info)
        return false;
    if (setjmp(png_jmpbuf(e->png))) {
        if (e->openBand >= 0)
            releaseWriteBand(e->openBand);
        const QString reason = errorText(e->io);
        e.reset();
        fail(tr("The PNG file could not be written: %1").arg(reason), progress);
        return false;
    }
    png_structp png = e->png;
    png_infop info = e->info;
    png_set_write_fn(png, &e->io, iod_write_fn, iod_flush_fn);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (e->srgb)
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    else if (!icc.isEmpty())
        png_set_iCCP(png, info, e->iccName.constData(), PNG_COMPRESSION_TYPE_BASE,
                     reinterpret_cast<png_const_bytep>(icc.constData()), png_uint_32(icc.size()));
    if (!e->texts.empty())
        png_set_text(png, info, e->texts.data(), int(e->texts.size()));
    if (!e->exif.isEmpty())
        png_set_eXIf_1(png, info, png_uint_32(e->exif.size()), reinterpret_cast<png_bytep>(e->exif.data()));
    png_write_info(png, info);

    for (int y = 0; y < height; ++y) {
        if (progress) {
            progress->setValue(y);
            e->canceled = progress->canceled();
        }
        if (y % 512 == 0) {
            image->lockRow(y);
            e->openBand = y;
        }
        fetchRow(image, y, width, e->row.data());
        png_write_row(png, e->row.data());
        if ((y + 1) % 512 == 0) {
            releaseWriteBand(y);
            e->openBand = -1;
        }
        if (e->canceled)
            break;
    }
    if (e->openBand >= 0) {
        releaseWriteBand(e->openBand);
        e->openBand = -1;
    }
    if (e->canceled) {
        e.reset();
        fail(tr("Saving was canceled."), progress);
        return false;
    }
    png_write_end(png, nullptr);
    e.reset();
    // Buffered devices report a full disk only when they pass the bytes on.
    if (auto* file = qobject_cast<QFileDevice*>(device); file && !file->flush()) {
        fail(tr("The PNG file could not be written: %1").arg(file->errorString()), progress);
        return false;
    }
    return true;
}
