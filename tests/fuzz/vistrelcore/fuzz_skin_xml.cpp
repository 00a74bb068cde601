// The skin document itself, without the archive around it (whose checksums
// would stop most changes the fuzzer makes before the XML is read).
#include "fuzzsupport.h"
#include "fuzzvistrelcore.h"
#include "skin/skin.h"
#include "zipfile/zipfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    FuzzVistrelcore::init();
    const QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
    const QSharedPointer<Skin> skin = FuzzVistrelcore::newSkin();
    ZipFile empty;
    (void)skin->loadXml(xml, &empty);
    return 0;
}
