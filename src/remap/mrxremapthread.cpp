#include "remap/mrxremapthread.h"

#include "remap/mrxremap.h"

MrxRemapThread::MrxRemapThread(MrxRemap* remap_) : remap(remap_)
{
    remap->incThread();
}

void MrxRemapThread::run()
{
    remap->execute();
    if (remap->decThread())
        delete remap;
    running = false;
}
