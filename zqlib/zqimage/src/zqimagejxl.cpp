#include "zqimagejxl.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QIODevice>

#include <Imath/half.h>
#include <jxl/decode.h>
#include <jxl/encode.h>
#include <jxl/resizable_parallel_runner.h>
#include <jxl/thread_parallel_runner.h>

#include <cstring>
#include <new>
#include <vector>

#include "zqimagemeta.h"

namespace {
constexpr size_t inputChunk = 65536;
constexpr size_t outputChunk = 1 << 20;

QString tr(const char* text)
{
    return QCoreApplication::translate("ZqImageReaderWriterJxl", text);
}

QString encoderError(JxlEncoder* encoder)
{
    switch (JxlEncoderGetError(encoder)) {
    case JXL_ENC_ERR_OOM:
        return tr("out of memory");
    case JXL_ENC_ERR_BAD_INPUT:
        return tr("bad input");
    case JXL_ENC_ERR_NOT_SUPPORTED:
        return tr("not supported");
    case JXL_ENC_ERR_API_USAGE:
        return tr("wrong use of the library");
    default:
        return tr("encoder error");
    }
}

JxlDataType dataType(int channelWidth)
{
    return channelWidth == 4 ? JXL_TYPE_FLOAT : channelWidth == 2 ? JXL_TYPE_UINT16 : JXL_TYPE_UINT8;
}

struct Decoder
{
    JxlDecoder* decoder = JxlDecoderCreate(nullptr);
    void* runner = JxlResizableParallelRunnerCreate(nullptr);
    ~Decoder()
    {
        JxlDecoderDestroy(decoder);
        JxlResizableParallelRunnerDestroy(runner);
    }
};

struct Encoder
{
    JxlEncoder* encoder = JxlEncoderCreate(nullptr);
    void* runner = JxlThreadParallelRunnerCreate(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads());
    ~Encoder()
    {
        JxlThreadParallelRunnerDestroy(runner);
        JxlEncoderDestroy(encoder);
    }
};
} // namespace

ZqImageReaderWriterJxl::ZqImageReaderWriterJxl(ZqImage* image) : ZqImageReaderWriter(image)
{
    withAlpha = !(image && image->saveProperties.map.value(QStringLiteral("noalpha"), false).toBool());
}

ZqImageReaderWriterJxl::~ZqImageReaderWriterJxl() = default;

QString ZqImageReaderWriterJxl::formatName()
{
    return QStringLiteral("JPEG XL");
}

QString ZqImageReaderWriterJxl::libraryVersion()
{
    const uint32_t v = JxlDecoderVersion();
    return QStringLiteral("libjxl v%1.%2.%3").arg(v / 1000000).arg((v / 1000) % 1000).arg(v % 1000);
}

float ZqImageReaderWriterJxl::distanceFromQuality(int quality)
{
    // libjxl's own mapping (as its tools use it); the 0.7 library does not export it.
    if (quality >= 100)
        return 0.0f;
    if (quality >= 30)
        return 0.1f + float(100 - quality) * 0.09f;
    const float q = float(quality);
    return 53.0f / 3000.0f * q * q - 23.0f / 20.0f * q + 25.0f;
}

bool ZqImageReaderWriterJxl::load(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    const bool result = loadIntern(device, progress, false);
    if (image)
        image->buildPyramid(progress);
    return result;
}

void ZqImageReaderWriterJxl::pixelCallback(void* opaque, size_t x, size_t y, size_t count, const void* pixels)
{
    auto* image = static_cast<ZqImage*>(opaque);
    const size_t pixelBytes = 4 * size_t(image->format);
    const auto* from = static_cast<const uchar*>(pixels);
    image->lockRow(int(y));
    uchar* to = nullptr;
    for (size_t i = 0; i < count; ++i, from += pixelBytes) {
        const size_t column = x + i;
        // Pixels are contiguous only within one 512-pixel tile.
        if (i == 0 || column % 512 == 0)
            to = image->data(unsigned(column), unsigned(y), true);
        if (to) {
            memcpy(to, from, pixelBytes);
            to += pixelBytes;
        }
    }
    image->unlockRow(int(y));
}

bool ZqImageReaderWriterJxl::loadIntern(QIODevice* device, QSharedPointer<ZqProgress> progress, bool metaOnly)
{
    clearError();
    if (!image || !device || !device->isReadable())
        return fail(tr("The JPEG XL data cannot be read."), progress);
    Decoder d;
    if (!d.decoder || !d.runner)
        return fail(tr("The JPEG XL decoder cannot be created."), progress);
    int events = JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING;
    if (!metaOnly)
        events |= JXL_DEC_FULL_IMAGE;
    if (JxlDecoderSubscribeEvents(d.decoder, events) != JXL_DEC_SUCCESS)
        return fail(QStringLiteral("JxlDecoderSubscribeEvents failed"), progress);
    if (JxlDecoderSetParallelRunner(d.decoder, JxlResizableParallelRunner, d.runner) != JXL_DEC_SUCCESS)
        return fail(QStringLiteral("JxlDecoderSetParallelRunner failed"), progress);

    JxlPixelFormat format = {4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    JxlBasicInfo info;
    // The decoder keeps no input of its own: unconsumed bytes stay at the front
    // of the buffer, which grows when a section needs more than it holds.
    std::vector<uint8_t> buffer(inputChunk);
    size_t filled = size_t(qMax<qint64>(device->read(reinterpret_cast<char*>(buffer.data()), qint64(buffer.size())), 0));
    JxlDecoderSetInput(d.decoder, buffer.data(), filled);
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(d.decoder);
        switch (status) {
        case JXL_DEC_SUCCESS:
        case JXL_DEC_NEED_MORE_INPUT:
        case JXL_DEC_FULL_IMAGE: {
            const size_t kept = JxlDecoderReleaseInput(d.decoder);
            memmove(buffer.data(), buffer.data() + (filled - kept), kept);
            if (kept == buffer.size())
                buffer.resize(buffer.size() * 2);
            const qint64 got = device->read(reinterpret_cast<char*>(buffer.data()) + kept, qint64(buffer.size() - kept));
            filled = kept + size_t(qMax<qint64>(got, 0));
            if (got > 0) {
                JxlDecoderSetInput(d.decoder, buffer.data(), filled);
                continue;
            }
            if (status == JXL_DEC_NEED_MORE_INPUT)
                return fail(tr("Error, already provided all input"), progress);
            if (status == JXL_DEC_SUCCESS || metaOnly)
                return image->isActive();
            // Full image with the input used up: the decoder still reports its end.
            JxlDecoderSetInput(d.decoder, buffer.data(), filled);
            JxlDecoderCloseInput(d.decoder);
            continue;
        }
        case JXL_DEC_BASIC_INFO: {
            if (JxlDecoderGetBasicInfo(d.decoder, &info) != JXL_DEC_SUCCESS)
                return fail(QStringLiteral("JxlDecoderGetBasicInfo failed"), progress);
            const int channelWidth = info.exponent_bits_per_sample ? 4 : info.bits_per_sample == 16 ? 2 : 1;
            format.data_type = dataType(channelWidth);
            if (info.xsize > 0x7fffffffu || info.ysize > 0x7fffffffu
                || !initImage(int(info.xsize), int(info.ysize), ZqImageFormat(channelWidth))) {
                image->inactive = true;
                return fail(tr("The JPEG XL image of %1 x %2 pixels does not fit the image or cannot be made here.")
                                .arg(info.xsize)
                                .arg(info.ysize),
                            progress);
            }
            if (progress) {
                progress->setMaximum(int(info.ysize));
                if (progress->canceled())
                    image->inactive = true;
            }
            JxlResizableParallelRunnerSetThreads(d.runner,
                                                 JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            continue;
        }
        case JXL_DEC_COLOR_ENCODING: {
            // Pixels of lossy files are converted, to sRGB for integer images and
            // to linear sRGB for float images; the profile taken is that of the pixels.
            if (!info.uses_original_profile) {
                JxlColorEncoding wanted;
                if (format.data_type == JXL_TYPE_FLOAT)
                    JxlColorEncodingSetToLinearSRGB(&wanted, info.num_color_channels == 1);
                else
                    JxlColorEncodingSetToSRGB(&wanted, info.num_color_channels == 1);
                JxlDecoderSetPreferredColorProfile(d.decoder, &wanted);
            }
            // Grey pixels arrive as RGB, which a grey profile would not describe: they keep none.
            if (info.num_color_channels == 1) {
                image->profileData.clear();
                if (metaOnly)
                    return true;
                continue;
            }
            size_t size = 0;
            if (JxlDecoderGetICCProfileSize(d.decoder, &format, JXL_COLOR_PROFILE_TARGET_DATA, &size)
                != JXL_DEC_SUCCESS)
                return fail(QStringLiteral("JxlDecoderGetICCProfileSize failed"), progress);
            QByteArray icc(qsizetype(size), 0);
            if (JxlDecoderGetColorAsICCProfile(d.decoder, &format, JXL_COLOR_PROFILE_TARGET_DATA,
                                               reinterpret_cast<uint8_t*>(icc.data()), size)
                != JXL_DEC_SUCCESS)
                return fail(QStringLiteral("JxlDecoderGetColorAsICCProfile failed"), progress);
            image->profileData = icc;
            if (metaOnly)
                return true;
            continue;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            if (qobject_cast<ZqImageMeta*>(image))
                return fail(tr("The image holds no pixels to decode into."), progress);
            size_t size = 0;
            if (JxlDecoderImageOutBufferSize(d.decoder, &format, &size) != JXL_DEC_SUCCESS)
                return fail(QStringLiteral("JxlDecoderImageOutBufferSize failed"), progress);
            if (JxlDecoderSetImageOutCallback(d.decoder, &format, &ZqImageReaderWriterJxl::pixelCallback, image)
                != JXL_DEC_SUCCESS)
                return fail(QStringLiteral("JxlDecoderSetImageOutCallback failed"), progress);
            continue;
        }
        case JXL_DEC_ERROR:
            image->inactive = true;
            return fail(QStringLiteral("Decoder error"), progress);
        default:
            image->inactive = true;
            return fail(QStringLiteral("Unknown decoder status"), progress);
        }
    }
}

JxlPixelFormat ZqImageReaderWriterJxl::pixelFormat() const
{
    // Half floats are handed over as such: lossless coding needs values the file can hold exactly.
    const bool half = image->format == ZqImageFormatFloat
        && image->saveProperties.map.value(QStringLiteral("usehalf"), false).toBool();
    return JxlPixelFormat{withAlpha ? 4u : 3u, half ? JXL_TYPE_FLOAT16 : dataType(image->format), JXL_NATIVE_ENDIAN,
                          0};
}

bool ZqImageReaderWriterJxl::save(QIODevice* device, QSharedPointer<ZqProgress> progress)
{
    clearError();
    if (!image || !device || !device->isWritable())
        return fail(tr("The JPEG XL file cannot be written: the device is not open for writing."), progress);
    const int width = image->width();
    const int height = image->height();
    if (width < 1 || height < 1)
        return fail(tr("An empty image cannot be saved as JPEG XL."), progress);
    const auto& options = image->saveProperties.map;
    const int quality = options.value(QStringLiteral("quality"), 90).toInt();
    // libjxl 0.7 knows efforts 1 to 9.
    const int effort = qBound(1, options.value(QStringLiteral("effort"), 7).toInt(), 9);
    const bool useHalf = options.value(QStringLiteral("usehalf"), false).toBool();

    Encoder e;
    if (!e.encoder || !e.runner)
        return fail(tr("The JPEG XL encoder cannot be created."), progress);
    if (JxlEncoderSetParallelRunner(e.encoder, JxlThreadParallelRunner, e.runner) != JXL_ENC_SUCCESS)
        return fail(QStringLiteral("JxlEncoderSetParallelRunner failed"), progress);

    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = uint32_t(width);
    info.ysize = uint32_t(height);
    switch (image->format) {
    case ZqImageFormat8:
        info.bits_per_sample = 8;
        info.exponent_bits_per_sample = 0;
        break;
    case ZqImageFormat16:
        info.bits_per_sample = 16;
        info.exponent_bits_per_sample = 0;
        break;
    case ZqImageFormatFloat:
        info.bits_per_sample = useHalf ? 16 : 32;
        info.exponent_bits_per_sample = useHalf ? 5 : 8;
        break;
    }
    info.uses_original_profile = quality >= 100 ? JXL_TRUE : JXL_FALSE;
    if (withAlpha) {
        info.num_extra_channels = 1;
        info.alpha_bits = info.bits_per_sample;
        info.alpha_exponent_bits = info.exponent_bits_per_sample;
    }
    if (JxlEncoderSetBasicInfo(e.encoder, &info) != JXL_ENC_SUCCESS)
        return fail(QStringLiteral("JxlEncoderSetBasicInfo failed: %1").arg(encoderError(e.encoder)), progress);
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(e.encoder, nullptr);
    JxlEncoderFrameSettingsSetOption(settings, JXL_ENC_FRAME_SETTING_EFFORT, effort);
    if (!image->profileData.isEmpty()) {
        if (JxlEncoderSetICCProfile(e.encoder, reinterpret_cast<const uint8_t*>(image->profileData.constData()),
                                    size_t(image->profileData.size()))
            != JXL_ENC_SUCCESS)
            return fail(QStringLiteral("JxlEncoderSetICCProfile failed: %1").arg(encoderError(e.encoder)), progress);
    } else {
        JxlColorEncoding colour;
        if (image->format == ZqImageFormatFloat)
            JxlColorEncodingSetToLinearSRGB(&colour, JXL_FALSE);
        else
            JxlColorEncodingSetToSRGB(&colour, JXL_FALSE);
        if (JxlEncoderSetColorEncoding(e.encoder, &colour) != JXL_ENC_SUCCESS)
            return fail(QStringLiteral("JxlEncoderSetColorEncoding failed: %1").arg(encoderError(e.encoder)), progress);
    }
    if (quality >= 100)
        JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    else
        JxlEncoderSetFrameDistance(settings, distanceFromQuality(quality));

    // libjxl 0.7 takes a frame only whole: the pixels are gathered band by band
    // into one interleaved buffer, which the encoder copies.
    const JxlPixelFormat format = pixelFormat();
    const size_t channelWidth = size_t(image->format);
    const bool toHalf = format.data_type == JXL_TYPE_FLOAT16;
    const size_t pixelBytes = format.num_channels * (toHalf ? 2 : channelWidth);
    const size_t rowBytes = size_t(width) * pixelBytes;
    {
        std::vector<uchar> pixels;
        try {
            pixels.resize(rowBytes * size_t(height));
        } catch (const std::bad_alloc&) {
            return fail(tr("Not enough memory to encode %1 x %2 pixels as JPEG XL.").arg(width).arg(height), progress);
        }
        if (progress)
            progress->setMaximum(height);
        for (int y = 0; y < height; ++y) {
            if (progress) {
                progress->setValue(y);
                if (progress->canceled())
                    return fail(tr("Saving was cancelled."), progress);
            }
            if (y % 512 == 0)
                image->lockRow(y);
            uchar* to = pixels.data() + size_t(y) * rowBytes;
            for (int x0 = 0; x0 < width; x0 += 512) {
                const uchar* from = image->data(unsigned(x0), unsigned(y), false);
                const int n = qMin(512, width - x0);
                for (int i = 0; i < n; ++i, to += pixelBytes) {
                    if (!from)
                        continue;
                    const uchar* pixel = from + size_t(i) * 4 * channelWidth;
                    if (toHalf) {
                        const auto* f = reinterpret_cast<const float*>(pixel);
                        auto* h = reinterpret_cast<Imath::half*>(to);
                        for (unsigned c = 0; c < format.num_channels; ++c)
                            h[c] = Imath::half(f[c]);
                    } else {
                        memcpy(to, pixel, pixelBytes);
                    }
                }
            }
            if ((y + 1) % 512 == 0 || y + 1 == height) {
                image->unlockRow(y);
                image->cleanCache();
            }
        }
        if (JxlEncoderAddImageFrame(settings, &format, pixels.data(), pixels.size()) != JXL_ENC_SUCCESS)
            return fail(QStringLiteral("JxlEncoderAddImageFrame failed: %1").arg(encoderError(e.encoder)), progress);
    }
    JxlEncoderCloseInput(e.encoder);

    std::vector<uint8_t> out(outputChunk);
    JxlEncoderStatus status = JXL_ENC_NEED_MORE_OUTPUT;
    while (status == JXL_ENC_NEED_MORE_OUTPUT) {
        uint8_t* next = out.data();
        size_t avail = out.size();
        status = JxlEncoderProcessOutput(e.encoder, &next, &avail);
        const qint64 produced = qint64(next - out.data());
        if (produced > 0 && device->write(reinterpret_cast<const char*>(out.data()), produced) != produced)
            return fail(tr("Writing the JPEG XL file failed: %1").arg(device->errorString()), progress);
    }
    if (status != JXL_ENC_SUCCESS)
        return fail(QStringLiteral("JxlEncoderProcessOutput failed: %1").arg(encoderError(e.encoder)), progress);
    if (auto* f = qobject_cast<QFileDevice*>(device); f && !f->flush())
        return fail(tr("Writing the JPEG XL file failed: %1").arg(f->errorString()), progress);
    return true;
}
