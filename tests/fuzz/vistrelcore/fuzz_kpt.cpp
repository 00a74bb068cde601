// A foreign .kpt project imported into a new project, as the import does.
#include "fuzzsupport.h"
#include "fuzzvistrelcore.h"
#include "panoramanode/zqpanoramanode.h"
#include "panoramaproject/vsrpanoramaproject.h"
#include "panoramaproject/zqloadthreadwork.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    FuzzVistrelcore::init();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("kpt"));
    VsrPanoramaProject project;
    project.loader()->cancel(); // the images a project names are not part of the input
    auto master = ZqPanoramaNodeSPtr::create(&project);
    master->setId(QStringLiteral("master"));
    project.setMasterNode(master);
    (void)project.loadPtP(path, ZqProgressPtr());
    return 0;
}
