// A project file through the project's own load call, which tells the archive
// (.vsrt), plain project JSON and the legacy XML configuration apart by their
// first bytes: the seeds hold one of each.
#include "fuzzsupport.h"
#include "fuzzvistrelcore.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    FuzzVistrelcore::init();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("vsrt"));
    VsrPanoramaProject project;
    project.loader()->cancel(); // the images a project names are not part of the input
    (void)project.load(path, ZqProgressPtr(), QString());
    return 0;
}
