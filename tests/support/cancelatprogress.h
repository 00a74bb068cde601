#pragma once

#include "zqprogress.h"

// A progress that asks to cancel once its value reaches a given point, for tests of
// long work that must stop cleanly.
class CancelAt : public ZqProgress
{
public:
    explicit CancelAt(int value) : at(value) {}
    void setValue(int value) override
    {
        ZqProgress::setValue(value);
        if (value >= at)
            setCanceled(true);
    }
    int at;
};
