// A skin archive (.zqsk) through the skin's own load call.
#include "fuzzsupport.h"
#include "fuzzvistrelcore.h"
#include "skin/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    FuzzVistrelcore::init();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("zqsk"));
    const QSharedPointer<Skin> skin = FuzzVistrelcore::newSkin();
    (void)skin->load(path, false);
    return 0;
}
