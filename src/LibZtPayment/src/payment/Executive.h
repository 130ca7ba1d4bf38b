#pragma once

#include "ztpayment_export.h"

// The Executive price lines: a change giver holds one price per line, from 0 to 250.
class ZTPAYMENT_EXPORT Executive
{
public:
    static constexpr int MinLine = 0;
    static constexpr int MaxLine = 250;

    // The line clamped to the lines a change giver holds.
    static int trimLine(int line);
};
