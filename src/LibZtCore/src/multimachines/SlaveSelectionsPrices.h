#pragma once

#include "multimachines/SlaveSelectionsMap.h"
#include "ztcore_export.h"

class PhysicalMachine;
class Snack;

namespace MultiMachines {

// The price of each selection of a slave, 16 bits unsigned.
class ZTCORE_EXPORT SlaveSelectionsPrices : public SlaveSelectionsMap<unsigned short>
{
public:
    // Selections 10 to 79, each with price 0.
    SlaveSelectionsPrices();

    // The price a slave is given for the snack: its total price, 0 when negative, 0 for every snack of a
    // machine without coin mechanism. A price above 65535 is logged and reported through fits.
    static int snackPrice(Snack const &snack, PhysicalMachine const &physicalMachine, bool *fits = nullptr);
    // Sets the snack's selection, when the map holds it, to the low 16 bits of its price. False when the price
    // does not fit in 16 bits: such a map must not be sent.
    bool setSnackPrice(Snack const &snack, PhysicalMachine const &physicalMachine);
};

} // namespace MultiMachines
