// An XMP packet as the image readers hand it over: decoded into the image's
// metadata, then written back merged into the same packet.
#include "fuzzsupport.h"
#include "zqimage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QByteArray packet(reinterpret_cast<const char*>(data), qsizetype(size));
    ZqImage image;
    image.decodeXmp(packet);
    (void)image.encodeXmp(true);
    return 0;
}
