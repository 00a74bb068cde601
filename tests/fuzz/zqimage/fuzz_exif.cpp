// An EXIF block (a TIFF structure) read directory by directory with every field
// the program asks of it.
#include "fuzzsupport.h"
#include "zqtiffifd.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    ZqTiffIFD ifd(&device);
    if (!ifd.readTIFFHeader())
        return 0;
    auto visit = [](ZqTiffIFD& dir) {
        (void)dir.getImageDescription();
        (void)dir.getDateTimeOriginal();
        (void)dir.getLatitude();
        (void)dir.getLongitude();
        (void)dir.getAltitude();
        (void)dir.getHeading();
        (void)dir.getGpsTimestamp();
        (void)dir.getWhitepoint();
        (void)dir.getThumbnailData();
    };
    visit(ifd);
    if (auto exif = ifd.getExifIFD())
        visit(*exif);
    if (auto gps = ifd.getGpsIFD())
        visit(*gps);
    // Directory chains may loop: follow a bounded number of them.
    QSharedPointer<ZqTiffIFD> next = ifd.getNextIFD();
    for (int i = 0; next && i < 16; ++i) {
        visit(*next);
        next = next->getNextIFD();
    }
    return 0;
}
