/*
 * Turns snack prices into the 16-bit values of the map; snackPrice computes and checks,
 * setSnackPrice stores.
 */
#include "multimachines/SlaveSelectionsPrices.h"

#include "configuration/PhysicalMachine.h"
#include "product/Snack.h"

#include "Log.h"
#include "LogFormatter.h"

#include <limits>

namespace MultiMachines {

SlaveSelectionsPrices::SlaveSelectionsPrices() { fill(0); }

int SlaveSelectionsPrices::snackPrice(Snack const &snack, PhysicalMachine const &physicalMachine, bool *fits)
{
    int price = 0;
    // Without a coin mechanism the price stays 0, which fits.
    if (physicalMachine.hasCoin())
        price = qMax(0, snack.totalPrice());
    bool const fitting = price <= std::numeric_limits<unsigned short>::max();
    if (!fitting) {
        LogFormatter(LogLevel::Error).log(Log::MultiMachines)
            << Q_FUNC_INFO << ": Price of snack" << snack.planogramId() << snack.label()
            << "does not fit in 16 bits:" << price;
    }
    if (fits)
        *fits = fitting;
    // Returned uncut even when it does not fit; the caller decides what to do with it.
    return price;
}

bool SlaveSelectionsPrices::setSnackPrice(Snack const &snack, PhysicalMachine const &physicalMachine)
{
    bool fits = true;
    int const price = snackPrice(snack, physicalMachine, &fits);
    // An oversized price is still stored, cut to its low bits: 70000 becomes 4464. The result
    // speaks only of the fit, so true does not mean that the map held the selection.
    if (snack.planogramId() >= 0)
        setValue(static_cast<unsigned int>(snack.planogramId()), static_cast<unsigned short>(price & 0xFFFF));
    return fits;
}

} // namespace MultiMachines
