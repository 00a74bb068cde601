// One image format through the program's own load call (the suffix chooses the
// reader): any bytes give a loaded image or a failure, nothing else.
#include "fuzzsupport.h"
#include "zqimage.h"
#include "zqimagemeta.h"

#include <QSharedPointer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral(VISTREL_FUZZ_SUFFIX));
    // The header alone first. Past a pixel budget only the header is read: a
    // few bytes can declare an image of gigabytes, and decoding all of it under
    // the sanitizers takes minutes without reaching any new code. The size counts
    // even when the header read fails, as the reader may have learned it first.
    ZqImageMeta probe;
    (void)probe.loadMeta(path);
    if (qint64(probe.width()) * probe.height() > (qint64(1) << 22))
        return 0;
    ZqImage image;
    if (image.load(path, QSharedPointer<ZqProgress>()) && image.width() > 0 && image.height() > 0) {
        // Touch the corners so that a reader that reports more pixels than it filled is caught.
        (void)image.pixelRgb(0, 0);
        (void)image.pixelRgb(image.width() - 1, image.height() - 1);
    }
    return 0;
}
