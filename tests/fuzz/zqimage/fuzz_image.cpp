// One image format through the program's own load call (the suffix chooses the
// reader): any bytes give a loaded image or a failure, nothing else.
#include "fuzzsupport.h"
#include "zqimage.h"

#include <QSharedPointer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral(VISTREL_FUZZ_SUFFIX));
    ZqImage image;
    if (image.load(path, QSharedPointer<ZqProgress>()) && image.width() > 0 && image.height() > 0) {
        // Touch the corners so that a reader that reports more pixels than it filled is caught.
        (void)image.pixelRgb(0, 0);
        (void)image.pixelRgb(image.width() - 1, image.height() - 1);
    }
    return 0;
}
