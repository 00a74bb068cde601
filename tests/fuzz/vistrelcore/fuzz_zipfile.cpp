// A ZIP archive as skins and components arrive: read, every entry looked up.
#include "fuzzsupport.h"
#include "zipfile/zipfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("zip"));
    ZipFile zip;
    if (zip.load(path) != 0)
        return 0;
    for (const ZipFileEntry* entry : zip.entries)
        (void)zip.getFileData(entry->name);
    return 0;
}
