#pragma once

#include "zttools_export.h"

// One process-wide factor applied to delays when their timers are armed: 1 in production, set lower by tests
// so that delays of seconds pass in milliseconds.
class ZTTOOLS_EXPORT TimerScale
{
public:
    static double factor();
    // A factor of 0 or below restores 1.
    static void setFactor(double factor);
    // The delay to arm for the given one; at least 1 ms for a positive delay, 0 stays 0.
    static int scaled(int milliseconds);
};
