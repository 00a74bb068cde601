#pragma once

#include "skin/skin.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "config/keywords/vsrconfigmaps.h"

#include <QSharedPointer>

#include <sched.h>

// Set-up the readers of the core library expect of the program.
namespace FuzzVistrelcore {

// The vocabulary tables, filled once on the main thread as the program does.
// The process keeps to one processor: every project starts a loader thread per
// processor, and starting threads under the sanitizers costs more than a whole
// load, so a run would otherwise measure thread start-up.
inline void init()
{
    static const bool done = [] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof(one), &one);
        initConfigMaps();
        initVsrConfigMaps();
        return true;
    }();
    (void)done;
}

// A skin as its owner makes it: shared, with its self reference, then cleared.
inline QSharedPointer<Skin> newSkin()
{
    QSharedPointer<Skin> skin(new Skin(QSharedPointer<ZqProject>()));
    skin->skinWPtr = skin;
    skin->clear();
    return skin;
}

} // namespace FuzzVistrelcore
