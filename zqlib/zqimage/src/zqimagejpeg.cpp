#include "zqimagejpeg.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDevice>
#include <QFuture>
#include <QIODevice>
#include <QThreadPool>
#include <QtConcurrent>

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "zqimagemeta.h"
#include "zqimagethread.h"
#include "zqmemoryadvice.h"

namespace {
const QByteArray exifHeader("Exif\0\0", 6);
const QByteArray xmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
const QByteArray iccHeader("ICC_PROFILE\0", 12);
const QByteArray attributeHeader("ZQImage\0", 8);
constexpr int bufferSize = 4096;
constexpr int maxChunk = 65519;
constexpr int maxMetadataBlock = 63999;
// A progressive file needs a few dozen scans; thousands only make decoding endless.
constexpr int maxScans = 1000;
// Coefficient buffers of progressive files stay within what one plain image may take.
constexpr long maxLibraryMemory = 4096L * 1024 * 1024;
// Rows asked of the library at once: one iMCU row of the usual sampling factors.
constexpr int rowsPerRead = 16;
// Side of an image tile: the bands readers lock and the runs of a row that are contiguous.
constexpr int tileSide = 512;

QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterJpeg", text);
}

// The library's error record with what the exit routine needs to get back.
struct ErrorRecord
{
    jpeg_error_mgr pub;
    ZqImage* image = nullptr;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
    bool dataEndedEarly = false; // the entropy data stopped at a marker before the image was complete
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorRecord*>(info->err);
    if (err->image)
        err->image->inactive = true;
    longjmp(err->jump, 1);
}

[[noreturn]] void my_error_exit(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorRecord*>(info->err);
    char buffer[200];
    (*info->err->format_message)(info, buffer);
    qstrncpy(err->message, buffer, sizeof(err->message));
    qWarning("LibJPEG Message:%s", buffer);
    jumpBack(info);
}

// The text is copied before the jump: nothing with a destructor may live in the frames it skips.
void setMessage(j_common_ptr info, const QString& text)
{
    auto* err = reinterpret_cast<ErrorRecord*>(info->err);
    qstrncpy(err->message, text.toUtf8().constData(), sizeof(err->message));
    qWarning("LibJPEG Message:%s", err->message);
}

// Warnings (corrupt but decodable data) go to the debug log instead of stderr.
void outputMessage(j_common_ptr info)
{
    char buffer[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, buffer);
    qDebug("LibJPEG Message:%s", buffer);
}

void emitMessage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto* err = reinterpret_cast<ErrorRecord*>(info->err);
    if (err->pub.msg_code == JWRN_HIT_MARKER)
        err->dataEndedEarly = true;
    if (err->pub.num_warnings++ == 0)
        outputMessage(info);
}

void installErrorRecord(ErrorRecord* err, ZqImage* image)
{
    jpeg_std_error(&err->pub);
    err->pub.error_exit = my_error_exit;
    err->pub.output_message = outputMessage;
    err->pub.emit_message = emitMessage;
    err->image = image;
}

struct SourceManager
{
    jpeg_source_mgr pub;
    QIODevice* device = nullptr;
    JOCTET buffer[bufferSize];
    bool dry = false;      // the device had no more bytes: the buffer holds a made-up end marker
    bool truncated = false; // ... and that happened before the last row was decoded
};

void qt_init_source(j_decompress_ptr) {}

boolean qt_fill_input_buffer(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
    const qint64 n = src->device->read(reinterpret_cast<char*>(src->buffer), bufferSize);
    if (n <= 0) {
        // An end-of-image marker lets the library finish what it has.
        src->buffer[0] = JOCTET(0xFF);
        src->buffer[1] = JOCTET(JPEG_EOI);
        src->pub.bytes_in_buffer = 2;
        src->dry = true;
        if (cinfo->global_state > 0 && (cinfo->output_height == 0 || cinfo->output_scanline < cinfo->output_height))
            src->truncated = true;
    } else {
        src->pub.bytes_in_buffer = size_t(n);
        src->dry = false;
    }
    src->pub.next_input_byte = src->buffer;
    return TRUE;
}

void qt_skip_input_data(j_decompress_ptr cinfo, long numBytes)
{
    auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
    if (numBytes < 1)
        return;
    while (numBytes > long(src->pub.bytes_in_buffer)) {
        numBytes -= long(src->pub.bytes_in_buffer);
        qt_fill_input_buffer(cinfo);
        if (src->dry)
            return; // leave the end marker to be read
    }
    src->pub.next_input_byte += numBytes;
    src->pub.bytes_in_buffer -= size_t(numBytes);
}

void qt_term_source(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<SourceManager*>(cinfo->src);
    if (!src->dry && !src->device->isSequential() && src->pub.bytes_in_buffer > 0)
        src->device->seek(src->device->pos() - qint64(src->pub.bytes_in_buffer));
}

struct ProgressMonitor
{
    jpeg_progress_mgr pub;
};

void scanLimit(j_common_ptr info)
{
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > maxScans) {
        setMessage(info, tr("The file has more than %1 progressive scans.").arg(maxScans));
        jumpBack(info);
    }
}

struct DestinationManager
{
    jpeg_destination_mgr pub;
    QIODevice* device = nullptr;
    JOCTET buffer[bufferSize];
};

void qt_init_destination(j_compress_ptr) {}

void writeOut(j_compress_ptr cinfo, qint64 bytes)
{
    auto* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    if (bytes <= 0)
        return;
    // A short write loses data just as a failed one does.
    if (dest->device->write(reinterpret_cast<const char*>(dest->buffer), bytes) != bytes) {
        setMessage(reinterpret_cast<j_common_ptr>(cinfo), tr("Writing failed: %1").arg(dest->device->errorString()));
        jumpBack(reinterpret_cast<j_common_ptr>(cinfo));
    }
}

boolean qt_empty_output_buffer(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    writeOut(cinfo, bufferSize);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = bufferSize;
    return TRUE;
}

void qt_term_destination(j_compress_ptr cinfo)
{
    auto* dest = reinterpret_cast<DestinationManager*>(cinfo->dest);
    writeOut(cinfo, qint64(bufferSize) - qint64(dest->pub.free_in_buffer));
}

// State of one read; lives on the heap so that it is intact after a long jump.
// Fresh memory is slow to touch the first time, in some virtual machines slower
// than decoding into it. While the decoder fills one band of a plain image, a
// helper thread has the system map the next band's pages; the pages' contents are
// never touched, so the helper and the decoder do not race.
class PageWarmer
{
public:
    ~PageWarmer() { pending.waitForFinished(); }

    void warm(uchar* start, size_t bytes)
    {
        pending.waitForFinished();
        pending = QtConcurrent::run(pool(), [start, bytes] {
#if defined(MADV_POPULATE_WRITE)
            // Older kernels refuse the advice; the decoder then maps the pages itself.
            adviseMemoryPages(start, bytes, MADV_POPULATE_WRITE);
#else
            (void)start;
            (void)bytes;
#endif
        });
    }

private:
    // Its own pool: the image pool's waits are for the whole pool.
    static QThreadPool* pool()
    {
        static QThreadPool warmers;
        return &warmers;
    }

    QFuture<void> pending;
};

struct Decoder
{
    jpeg_decompress_struct cinfo;
    ErrorRecord err;
    SourceManager src;
    ProgressMonitor monitor;
    std::vector<JSAMPLE> staging; // rows of a tiled image, before they go to their tiles
    std::vector<std::pair<int, QByteArray>> markers; // copied out before the library frees them
    bool created = false;
    int openBand = -1; // a row of the band that is locked and being filled, -1 for none
    bool metadataOnly = false;
    PageWarmer warmer; // last: waited for before the rest goes
};

struct Encoder
{
    bool canceled = false;
    jpeg_compress_struct cinfo;
    ErrorRecord err;
    DestinationManager dest;
    std::vector<JSAMPLE> row;
    std::vector<std::pair<int, QByteArray>> markers; // whole payloads, headers included
    bool created = false;
    int openBand = -1;
};

QByteArray attributeText(const QMap<QString, QString>& entries)
{
    QStringList pairs;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value();
    return pairs.join(QLatin1Char(',')).toUtf8();
}

QMap<QString, QString> parseAttributes(const QByteArray& text)
{
    QMap<QString, QString> entries;
    const QStringList parts = QString::fromUtf8(text).split(QLatin1Char(','));
    for (const QString& part : parts) {
        const int eq = int(part.indexOf(QLatin1Char('=')));
        if (eq > 0)
            entries.insert(part.left(eq), part.mid(eq + 1));
    }
    return entries;
}

// The row's pixels when they lie in one piece of memory, else null.
uchar* contiguousRow(ZqImage* image, int y, int width, bool forWriting)
{
    uchar* start = image->data(0, unsigned(y), forWriting);
    if (!start)
        return nullptr;
    for (int x = tileSide; x < width; x += tileSide)
        if (image->data(unsigned(x), unsigned(y), forWriting) != start + size_t(x) * 4)
            return nullptr;
    return start;
}

bool opaque8(const uchar* row, int width)
{
    uchar all = 255;
    for (int x = 0; x < width; ++x)
        all &= row[size_t(x) * 4 + 3];
    return all == 255;
}

// 8-bit RGB of one pixel, alpha multiplied in (the picture laid over black).
inline void toRgb8(const uchar* p, ZqImageFormat format, JSAMPLE* out)
{
    switch (format) {
    case ZqImageFormat8:
        if (p[3] == 255) {
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
        } else {
            for (int c = 0; c < 3; ++c)
                out[c] = JSAMPLE(unsigned(p[c]) * p[3] / 255u);
        }
        break;
    case ZqImageFormat16: {
        const auto* s = reinterpret_cast<const quint16*>(p);
        for (int c = 0; c < 3; ++c)
            out[c] = JSAMPLE(quint64(s[c]) * s[3] / 16776960u);
        break;
    }
    case ZqImageFormatFloat: {
        const auto* f = reinterpret_cast<const float*>(p);
        for (int c = 0; c < 3; ++c) {
            const float v = std::pow(f[c] * f[3], 0.45454544f) * 255.0f;
            out[c] = v >= 255.0f ? JSAMPLE(255) : (v > 0.0f ? JSAMPLE(int(v + 0.5f)) : JSAMPLE(0));
        }
        break;
    }
    }
}

// What every compressor of one file is set to; strips encoded apart share it.
struct EncodeSettings
{
    int width = 0;
    int quality = 90;
    bool subsampling = false;
    bool progressive = false;
    int dpi = 96;
};

void configureCompressor(jpeg_compress_struct* cinfo, const EncodeSettings& s, int rows)
{
    cinfo->image_width = JDIMENSION(s.width);
    cinfo->image_height = JDIMENSION(rows);
    // Four bytes a pixel, the fourth ignored: opaque 8-bit rows go to the library as they are.
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(cinfo);
    cinfo->density_unit = 1;
    cinfo->X_density = UINT16(s.dpi);
    cinfo->Y_density = UINT16(s.dpi);
    if (s.progressive)
        jpeg_simple_progression(cinfo);
    if (!s.subsampling) {
        for (int c = 0; c < cinfo->num_components; ++c) {
            cinfo->comp_info[c].h_samp_factor = 1;
            cinfo->comp_info[c].v_samp_factor = 1;
        }
    }
    jpeg_set_quality(cinfo, s.quality < 0 ? 75 : std::min(s.quality, 100), TRUE);
}

// Row y as the library takes it: the image's own memory for opaque 8-bit rows in one
// piece, else converted into scratch. The row's tiles are locked by the caller.
JSAMPROW encoderRow(ZqImage* image, int y, int width, std::vector<JSAMPLE>& scratch)
{
    const ZqImageFormat format = image->format;
    JSAMPROW row = format == ZqImageFormat8 ? contiguousRow(image, y, width, false) : nullptr;
    if (row && opaque8(row, width))
        return row;
    scratch.resize(size_t(width) * 4);
    JSAMPLE* out = scratch.data();
    const int pixelBytes = 4 * int(format);
    const uchar* p = nullptr;
    for (int x = 0; x < width; ++x, out += 4) {
        if (x % tileSide == 0)
            p = image->data(unsigned(x), unsigned(y), false);
        if (p) {
            toRgb8(p, format, out);
            p += pixelBytes;
        } else {
            out[0] = out[1] = out[2] = 0;
        }
    }
    return scratch.data();
}

// Large images are encoded in horizontal strips on the image pool and joined into one
// baseline stream with a restart marker between strips: a restart resets exactly what
// starting a new image resets (the DC predictions, the bit buffer), so each strip can be
// coded on its own with the same tables, and the result decodes to the same pixels as a
// file coded in one piece.
constexpr qint64 stripMinimumPixels = qint64(1) << 22;
constexpr int stripTargetRows = 128;

// Rows of a strip: whole MCU rows, with the MCUs of a strip within the 16-bit restart interval.
int stripRows(const EncodeSettings& s)
{
    const int mcu = s.subsampling ? 16 : 8;
    const int mcusPerRow = (s.width + mcu - 1) / mcu;
    const int mcuRows = std::clamp(std::min(stripTargetRows / mcu, 65535 / mcusPerRow), 1, stripTargetRows / mcu);
    return mcuRows * mcu;
}

// Encodes rows y0 .. y0 + rows - 1 as a file of their own into device (markers only in
// the first strip). Nothing with a destructor lives in this frame: the library may jump back.
bool encodeStrip(ZqImage* image, const EncodeSettings& s, int y0, int rows,
                 const std::vector<std::pair<int, QByteArray>>* markers, QIODevice* device,
                 std::vector<JSAMPLE>& scratch, ErrorRecord& err, jpeg_compress_struct& cinfo,
                 DestinationManager& dest)
{
    installErrorRecord(&err, nullptr);
    cinfo.err = &err.pub;
    dest.device = device;
    dest.pub.init_destination = qt_init_destination;
    dest.pub.empty_output_buffer = qt_empty_output_buffer;
    dest.pub.term_destination = qt_term_destination;
    dest.pub.next_output_byte = dest.buffer;
    dest.pub.free_in_buffer = bufferSize;
    image->lockRect(0, y0, s.width - 1, y0 + rows - 1);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        image->unlockRect(0, y0, s.width - 1, y0 + rows - 1);
        return false;
    }
    jpeg_create_compress(&cinfo);
    cinfo.dest = &dest.pub;
    configureCompressor(&cinfo, s, rows);
    jpeg_start_compress(&cinfo, TRUE);
    if (markers)
        for (const auto& [marker, payload] : *markers)
            jpeg_write_marker(&cinfo, marker, reinterpret_cast<const JOCTET*>(payload.constData()),
                              unsigned(payload.size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = encoderRow(image, y0 + int(cinfo.next_scanline), s.width, scratch);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    image->unlockRect(0, y0, s.width - 1, y0 + rows - 1);
    return true;
}

struct StripPieces
{
    qsizetype sos = -1;       // the start-of-scan segment
    qsizetype scan = -1;      // the entropy-coded data after it
    qsizetype frameHeight = -1; // the height field of the frame header
};

// Finds the segments of a file our own compressor just wrote.
StripPieces findPieces(const QByteArray& data)
{
    StripPieces p;
    const auto byteAt = [&data](qsizetype i) { return uchar(data.at(i)); };
    qsizetype i = 2;
    while (i + 4 <= data.size() && byteAt(i) == 0xFF) {
        const uchar marker = byteAt(i + 1);
        const qsizetype length = (qsizetype(byteAt(i + 2)) << 8) | byteAt(i + 3);
        if (marker >= 0xC0 && marker <= 0xC2)
            p.frameHeight = i + 5;
        if (marker == 0xDA) {
            p.sos = i;
            p.scan = i + 2 + length;
            break;
        }
        i += 2 + length;
    }
    if (p.scan < 0 || p.frameHeight < 0 || data.size() < p.scan + 2 || byteAt(data.size() - 2) != 0xFF ||
        byteAt(data.size() - 1) != 0xD9)
        return {};
    return p;
}

// Shared by the saving thread and the pool's workers; lives as long as the last of them.
struct StripJob
{
    ZqImage* image = nullptr;
    EncodeSettings settings;
    const std::vector<std::pair<int, QByteArray>>* markers = nullptr;
    int rowsPerStrip = 0;
    int strips = 0;
    int window = 0; // strips coded ahead of the writer at most

    std::mutex mutex;
    std::condition_variable changed;
    int next = 0;    // the next strip to code
    int written = 0; // strips passed to the device
    int coding = 0;  // strips being coded now
    bool stop = false;
    QString error;
    std::vector<QByteArray> coded;
    std::vector<char> ready;

    // Codes claimed strips until none is left or the job stops. With wait false it codes
    // at most one and returns at once when none can be claimed.
    void work(bool wait)
    {
        std::vector<JSAMPLE> scratch;
        auto ctx = std::make_unique<std::tuple<ErrorRecord, jpeg_compress_struct, DestinationManager>>();
        for (;;) {
            int strip = -1;
            {
                std::unique_lock lock(mutex);
                for (;;) {
                    if (stop || next >= strips)
                        return;
                    if (next < written + window)
                        break;
                    if (!wait)
                        return;
                    changed.wait(lock);
                }
                strip = next++;
                ++coding;
            }
            const int y0 = strip * rowsPerStrip;
            const int rows = std::min(rowsPerStrip, image->height() - y0);
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            auto& [err, cinfo, dest] = *ctx;
            const bool ok = encodeStrip(image, settings, y0, rows, strip == 0 ? markers : nullptr, &buffer, scratch,
                                        err, cinfo, dest);
            buffer.close();
            {
                std::lock_guard lock(mutex);
                --coding;
                if (!ok) {
                    stop = true;
                    if (error.isEmpty())
                        error = QString::fromUtf8(err.message);
                } else {
                    coded[size_t(strip)] = std::move(data);
                    ready[size_t(strip)] = 1;
                }
            }
            changed.notify_all();
            if (!wait)
                return;
        }
    }
};

// Writes strip `index` of the job to the device: the first with the file's header, the
// rest after a restart marker. Empty string on success, else the reason.
QString writeStrip(QIODevice* device, const StripJob& job, int index, const QByteArray& data)
{
    const StripPieces p = findPieces(data);
    if (p.scan < 0)
        return tr("Writing failed: %1").arg(QStringLiteral("malformed strip"));
    QByteArray out;
    if (index == 0) {
        QByteArray header = data.left(p.sos);
        const int height = job.image->height();
        header[p.frameHeight] = char(height >> 8);
        header[p.frameHeight + 1] = char(height & 0xFF);
        const int mcu = job.settings.subsampling ? 16 : 8;
        const int interval = (job.settings.width + mcu - 1) / mcu * (job.rowsPerStrip / mcu);
        const char restart[] = {char(0xFF), char(0xDD), 0, 4, char(interval >> 8), char(interval & 0xFF)};
        out = header + QByteArray(restart, 6) + data.mid(p.sos, p.scan - p.sos);
    } else {
        out.append(char(0xFF)).append(char(0xD0 + (index - 1) % 8));
    }
    out += QByteArrayView(data).sliced(p.scan, data.size() - 2 - p.scan);
    if (index == job.strips - 1)
        out.append(char(0xFF)).append(char(0xD9));
    if (device->write(out) != out.size())
        return tr("Writing failed: %1").arg(device->errorString());
    return {};
}
// Codes the image in strips on the pool and this thread and writes them in order. False
// with the reason in error, or with canceled set.
bool saveInStrips(ZqImage* image, QIODevice* device, const EncodeSettings& settings,
                  const std::vector<std::pair<int, QByteArray>>& markers, QSharedPointer<ZqProgress> progress,
                  QString* error, bool* canceled)
{
    auto job = std::make_shared<StripJob>();
    job->image = image;
    job->settings = settings;
    job->markers = &markers;
    job->rowsPerStrip = stripRows(settings);
    job->strips = (image->height() + job->rowsPerStrip - 1) / job->rowsPerStrip;
    const int helpers = std::max(1, zqImageThreadPool.maxThreadCount() - 1);
    job->window = 2 * (helpers + 1);
    job->coded.resize(size_t(job->strips));
    job->ready.assign(size_t(job->strips), 0);
    // This thread codes too, so the file is written even when the pool is busy with
    // other work (or this is one of its threads).
    for (int i = 0; i < helpers; ++i)
        zqImageThreadPool.start([job] { job->work(true); });

    QString failure;
    *canceled = false;
    for (;;) {
        QByteArray data;
        int index = -1;
        {
            std::unique_lock lock(job->mutex);
            if (job->stop || job->written == job->strips)
                break;
            if (job->ready[size_t(job->written)]) {
                index = job->written;
                data = std::move(job->coded[size_t(index)]);
                job->ready[size_t(index)] = 0;
            }
        }
        if (index < 0) {
            job->work(false);
            std::unique_lock lock(job->mutex);
            if (!job->stop && !job->ready[size_t(job->written)] && job->next >= std::min(job->strips, job->written + job->window))
                job->changed.wait_for(lock, std::chrono::milliseconds(50));
        } else {
            failure = writeStrip(device, *job, index, data);
            std::lock_guard lock(job->mutex);
            if (failure.isEmpty())
                ++job->written;
            else
                job->stop = true;
        }
        job->changed.notify_all();
        if (progress) {
            progress->setValue(std::min(image->height(), job->written * job->rowsPerStrip) - 1);
            if (progress->canceled()) {
                *canceled = true;
                std::lock_guard lock(job->mutex);
                job->stop = true;
            }
        }
        image->cleanCache();
    }
    {
        // Workers still coding use the image and the markers: wait for them.
        std::unique_lock lock(job->mutex);
        job->stop = true;
        job->changed.notify_all();
        job->changed.wait(lock, [&job] { return job->coding == 0; });
        if (failure.isEmpty())
            failure = job->error;
    }
    if (*canceled && job->written < job->strips)
        return false;
    *canceled = false;
    if (failure.isEmpty() && job->written < job->strips)
        failure = tr("Writing failed: %1").arg(QStringLiteral("incomplete"));
    *error = failure;
    if (!failure.isEmpty())
        return false;
    // Buffered devices report a full disk only when they pass the bytes on.
    if (auto* file = qobject_cast<QFileDevice*>(device); file && !file->flush()) {
        *error = tr("Writing failed: %1").arg(file->errorString());
        return false;
    }
    return true;
}

} // namespace

ZqImageReaderWriterJpeg::ZqImageReaderWriterJpeg(ZqImage* image, int quality, bool subsampling)
    : ZqImageReaderWriter(image), quality(quality), subsampling(subsampling)
{
}

ZqImageReaderWriterJpeg::~ZqImageReaderWriterJpeg() = default;

QString ZqImageReaderWriterJpeg::libraryVersion()
{
    const int v = LIBJPEG_TURBO_VERSION_NUMBER;
    return QStringLiteral("JPEG-Turbo version: %1.%2.%3").arg(v / 1000000).arg(v / 1000 % 1000).arg(v % 1000);
}

QString ZqImageReaderWriterJpeg::formatName()
{
    return QStringLiteral("JPEG");
}

bool ZqImageReaderWriterJpeg::loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly)
{
    clearError();
    if (!device || !image)
        return false;
    auto d = std::make_unique<Decoder>();
    // An image without pixels takes the size and metadata only.
    d->metadataOnly = metaOnly || dynamic_cast<ZqImageMeta*>(image) != nullptr;
    jpeg_decompress_struct* cinfo = &d->cinfo;
    d->src.device = device;
    d->src.pub.init_source = qt_init_source;
    d->src.pub.fill_input_buffer = qt_fill_input_buffer;
    d->src.pub.skip_input_data = qt_skip_input_data;
    d->src.pub.resync_to_restart = jpeg_resync_to_restart;
    d->src.pub.term_source = qt_term_source;
    d->src.pub.bytes_in_buffer = 0;
    d->src.pub.next_input_byte = nullptr;
    installErrorRecord(&d->err, image);
    cinfo->err = &d->err.pub;
    d->monitor.pub.progress_monitor = scanLimit;
    const QString fileLabel = tr("The JPEG data cannot be read: %1");

    if (setjmp(d->err.jump)) {
        if (d->openBand >= 0)
            releaseReadBand(d->openBand, false);
        if (d->created)
            jpeg_destroy_decompress(cinfo);
        removePyramidTask(progress);
        fail(fileLabel.arg(QString::fromUtf8(d->err.message)), progress);
        return false;
    }

    jpeg_create_decompress(cinfo);
    d->created = true;
    cinfo->src = &d->src.pub;
    cinfo->progress = &d->monitor.pub;
    cinfo->mem->max_memory_to_use = maxLibraryMemory;
    jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(cinfo, JPEG_APP0 + 2, 0xFFFF);
    jpeg_save_markers(cinfo, JPEG_APP0 + 10, 0xFFFF);

    jpeg_read_header(cinfo, TRUE);
    jpeg_calc_output_dimensions(cinfo);
    if (cinfo->out_color_components != 1 && cinfo->out_color_components != 3) {
        jpeg_abort_decompress(cinfo);
        jpeg_destroy_decompress(cinfo);
        fail(tr("CMYK and YCCK JPEG files are not supported."), progress);
        return false;
    }
    const int width = int(cinfo->output_width);
    const int height = int(cinfo->output_height);
    // Sized before the library allocates for the rows, so that the image's limits apply first.
    if (!initImage(width, height, ZqImageFormat8)) {
        jpeg_abort_decompress(cinfo);
        jpeg_destroy_decompress(cinfo);
        image->inactive = true;
        fail(sizeRefusal(
                 width, height,
                 tr("The file holds %L1 × %L2 pixels, the image has another size or channel width.")
                     .arg(width)
                     .arg(height)),
             progress);
        return false;
    }
    // The library expands grey and adds the opaque alpha itself, so its rows are the image's rows.
    cinfo->out_color_space = JCS_EXT_RGBA;

    if (!d->metadataOnly) {
        jpeg_start_decompress(cinfo);
        createPyramidTask();
        image->loadState = 2;
        const size_t rowBytes = size_t(width) * 4;
        const bool plain = !image->inherits("ZqTiledImage") && image->data(0, 0, false);
        JSAMPROW rows[rowsPerRead];
        if (progress)
            progress->setMaximum(height);
        int lastRow = -1;
        while (cinfo->output_scanline < cinfo->output_height) {
            // Rows past the end of the data would only be filler.
            if (!image->isActive() || d->src.truncated || d->err.dataEndedEarly)
                break;
            if (progress) {
                progress->setValue(int(cinfo->output_scanline));
                if (progress->canceled())
                    image->inactive = true;
            }
            const int y = int(cinfo->output_scanline);
            if (y % tileSide == 0) {
                lockReadBand(y);
                d->openBand = y;
                if (plain && y + tileSide < height) {
                    const int rows = std::min(tileSide, height - y - tileSide);
                    d->warmer.warm(image->data(0, unsigned(y + tileSide), true), rowBytes * size_t(rows));
                }
            }
            // A read stays within the band; the image's rows take the library's output
            // directly where they are contiguous (a plain image, a tiled one of one tile column).
            const int wanted = std::min({rowsPerRead, tileSide - y % tileSide, height - y});
            bool staged[rowsPerRead];
            for (int i = 0; i < wanted; ++i) {
                rows[i] = contiguousRow(image, y + i, width, true);
                staged[i] = !rows[i];
                if (staged[i]) {
                    if (d->staging.empty())
                        d->staging.resize(rowBytes * rowsPerRead);
                    rows[i] = d->staging.data() + rowBytes * size_t(i);
                }
            }
            const int got = int(jpeg_read_scanlines(cinfo, rows, JDIMENSION(wanted)));
            for (int i = 0; i < got; ++i)
                if (staged[i])
                    putRow(image, y + i, rows[i]);
            if (got > 0)
                lastRow = y + got - 1;
            if (got > 0 && lastRow % tileSide == tileSide - 1) {
                releaseReadBand(lastRow);
                d->openBand = -1;
            }
        }
        if (d->openBand >= 0 && lastRow >= 0) {
            releaseReadBand(lastRow);
            d->openBand = -1;
        }
        if ((d->src.truncated || d->err.dataEndedEarly) && image->isActive()) {
            image->inactive = true;
            jpeg_abort_decompress(cinfo);
            jpeg_destroy_decompress(cinfo);
            removePyramidTask(progress);
            fail(fileLabel.arg(tr("the file ends before the image data is complete.")), progress);
            return false;
        }
    }

    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next)
        d->markers.emplace_back(int(m->marker),
                                QByteArray(reinterpret_cast<const char*>(m->data), int(m->data_length)));
    if (d->metadataOnly || !image->isActive())
        jpeg_abort_decompress(cinfo);
    else
        jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    d->created = false;

    // Markers, in file order.
    std::map<int, QByteArray> iccChunks;
    for (const auto& [marker, payload] : d->markers) {
        if (marker == JPEG_APP0 + 1 && payload.startsWith(exifHeader)) {
            image->decodeExif(payload.mid(exifHeader.size()));
        } else if (marker == JPEG_APP0 + 1 && payload.startsWith(xmpHeader)) {
            image->decodeXmp(payload.mid(xmpHeader.size()));
        } else if (marker == JPEG_APP0 + 2 && payload.startsWith("ICC_PROFILE") && payload.size() >= 14) {
            iccChunks[uchar(payload[12])] = payload.mid(14);
        } else if (marker == JPEG_APP0 + 10 && payload.startsWith(attributeHeader)) {
            image->textEntries = parseAttributes(payload.mid(attributeHeader.size()));
        }
    }
    if (!iccChunks.empty()) {
        QByteArray profile;
        for (const auto& chunk : iccChunks)
            profile += chunk.second;
        image->profileData = profile;
    } else {
        image->testForAdobeRGB();
    }
    removePyramidTask(progress);
    if (!image->isActive())
        fail(tr("Loading was canceled."));
    return image->isActive();
}

QList<QByteArray> ZqImageReaderWriterJpeg::markerPayloads(const QByteArray& header, const QByteArray& payload)
{
    QList<QByteArray> chunks;
    for (qsizetype at = 0; at < payload.size(); at += maxChunk)
        chunks << header + payload.mid(at, maxChunk);
    return chunks;
}

bool ZqImageReaderWriterJpeg::save(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    clearError();
    if (!device || !image)
        return false;
    const int width = image->width();
    const int height = image->height();
    if (width < 1 || height < 1 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
        fail(tr("JPEG files hold 1 to %L1 pixels on each side; the image is %L2 × %L3.")
                 .arg(JPEG_MAX_DIMENSION)
                 .arg(width)
                 .arg(height),
             progress);
        return false;
    }
    if (progress)
        progress->setMaximum(height);

    auto e = std::make_unique<Encoder>();
    jpeg_compress_struct* cinfo = &e->cinfo;
    e->dest.device = device;
    e->dest.pub.init_destination = qt_init_destination;
    e->dest.pub.empty_output_buffer = qt_empty_output_buffer;
    e->dest.pub.term_destination = qt_term_destination;
    e->dest.pub.next_output_byte = e->dest.buffer;
    e->dest.pub.free_in_buffer = bufferSize;
    installErrorRecord(&e->err, image);
    cinfo->err = &e->err.pub;

    const ZqImageProperties& props = image->saveProperties;
    auto option = [&props](const char* key, const QVariant& fallback) {
        return props.map.value(QLatin1String(key), fallback);
    };
    quality = option("quality", quality).toInt();
    subsampling = option("subsampling", subsampling).toBool();
    const bool progressive = option("progressive", false).toBool();
    const bool noMetadata = option("nometadata", false).toBool();
    const bool noExif = option("noexif", false).toBool();
    const bool noXmp = option("noxmp", false).toBool();

    // Every marker is made before the library may jump back from a failed write.
    auto addMarkers = [&e](int marker, const QByteArray& header, const QByteArray& payload) {
        for (const QByteArray& chunk : markerPayloads(header, payload))
            e->markers.emplace_back(marker, chunk);
    };
    const QByteArray& icc = image->profileData;
    const int iccCount = int((icc.size() + maxChunk - 1) / maxChunk);
    for (int i = 0; i < iccCount; ++i)
        addMarkers(JPEG_APP0 + 2, iccHeader + char(i + 1) + char(iccCount), icc.mid(qsizetype(i) * maxChunk, maxChunk));
    if (!image->textEntries.isEmpty())
        addMarkers(JPEG_APP0 + 10, attributeHeader, attributeText(image->textEntries));
    if (!noMetadata) {
        if (!noExif) {
            const QByteArray exif = image->encodeExif();
            if (!exif.isEmpty() && exif.size() <= maxMetadataBlock)
                addMarkers(JPEG_APP0 + 1, exifHeader, exif);
        }
        if (!noXmp) {
            QByteArray xmp = image->encodeXmp(true);
            if (xmp.size() > maxMetadataBlock)
                xmp = image->encodeXmp(false);
            if (!xmp.isEmpty() && xmp.size() <= maxMetadataBlock)
                addMarkers(JPEG_APP0 + 1, xmpHeader, xmp);
        }
    }

    EncodeSettings settings;
    settings.width = width;
    settings.quality = quality;
    settings.subsampling = subsampling && quality < 90;
    settings.progressive = progressive;
    settings.dpi = std::clamp(option("dpi", 96).toInt(), 1, 65535);
    if (!progressive && qint64(width) * height >= stripMinimumPixels && zqImageThreadPool.maxThreadCount() > 1 &&
        height >= 4 * stripRows(settings)) {
        QString error;
        bool canceled = false;
        if (saveInStrips(image, device, settings, e->markers, progress, &error, &canceled))
            return true;
        qDebug() << (canceled ? "JPEG canceled" : "JPEG error");
        qDebug() << "Save image failed!";
        fail(canceled ? tr("Saving was canceled.") : tr("The JPEG file could not be written: %1").arg(error), progress);
        return false;
    }

    if (setjmp(e->err.jump)) {
        if (e->openBand >= 0)
            releaseWriteBand(e->openBand);
        if (e->created)
            jpeg_destroy_compress(cinfo);
        qDebug() << "JPEG error";
        qDebug() << "Save image failed!";
        fail(tr("The JPEG file could not be written: %1").arg(QString::fromUtf8(e->err.message)), progress);
        return false;
    }

    jpeg_create_compress(cinfo);
    e->created = true;
    cinfo->dest = &e->dest.pub;
    configureCompressor(cinfo, settings, height);
    jpeg_start_compress(cinfo, TRUE);

    for (const auto& [marker, payload] : e->markers)
        jpeg_write_marker(cinfo, marker, reinterpret_cast<const JOCTET*>(payload.constData()),
                          unsigned(payload.size()));

    int lastRow = -1;
    while (cinfo->next_scanline < cinfo->image_height) {
        const int y = int(cinfo->next_scanline);
        if (progress) {
            progress->setValue(y == 0 ? 0 : lastRow);
            e->canceled = progress->canceled();
        }
        if (y % tileSide == 0) {
            image->lockRow(y);
            e->openBand = y;
        }
        JSAMPROW rowPointer = encoderRow(image, y, width, e->row);
        jpeg_write_scanlines(cinfo, &rowPointer, 1);
        if (y % tileSide == tileSide - 1) {
            releaseWriteBand(y);
            e->openBand = -1;
        }
        lastRow = y;
        if (e->canceled)
            break;
    }
    if (e->openBand >= 0) {
        releaseWriteBand(e->openBand);
        e->openBand = -1;
    }
    if (e->canceled && cinfo->next_scanline < cinfo->image_height) {
        jpeg_abort_compress(cinfo);
        jpeg_destroy_compress(cinfo);
        qDebug() << "JPEG canceled";
        qDebug() << "Save image failed!";
        fail(tr("Saving was canceled."), progress);
        return false;
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    e->created = false;
    // Buffered devices report a full disk only when they pass the bytes on.
    if (auto* file = qobject_cast<QFileDevice*>(device); file && !file->flush()) {
        qDebug() << "Save image failed!";
        fail(tr("The JPEG file could not be written: %1").arg(tr("Writing failed: %1").arg(file->errorString())),
             progress);
        return false;
    }
    if (e->canceled) {
        qDebug() << "JPEG canceled";
        qDebug() << "Save image failed!";
        fail(tr("Saving was canceled."), progress);
        return false;
    }
    return true;
}
