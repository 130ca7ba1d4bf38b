#pragma once

#include "configuration/Configuration.h"
#include "product/Product.h"

// The item number of the first used product that has one, -1 when none has: a report names products by
// number, the used products' order is not fixed, and an upselling item has no number of its own.
inline int firstUsedItemNumber(Configuration const *configuration)
{
    for (Product const *used : configuration->usedProducts()) {
        if (used && used->itemNumber() > 0)
            return used->itemNumber();
    }
    return -1;
}
