#pragma once

#include "skin/skin.h"
#include "skinconfigfile/skinconfigmaps.h"
#include "vsrconfigmaps.h"

#include <QSharedPointer>

// Set-up the readers of the core library expect of the program.
namespace FuzzVistrelcore {

// The vocabulary tables, filled once on the main thread as the program does.
inline void init()
{
    static const bool done = [] {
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
