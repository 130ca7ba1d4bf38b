/*
 * Gives each selection a name of fixed width, so that a blank entry and a snack's label have the
 * same length.
 */
#include "multimachines/SlaveSelectionsNames.h"

#include "product/Snack.h"

namespace MultiMachines {

const QString SlaveSelectionsNames::s_emptyName = QString(SlaveSelectionsNames::s_nameLength, QLatin1Char(' '));

SlaveSelectionsNames::SlaveSelectionsNames() { fill(s_emptyName); }

QString SlaveSelectionsNames::snackName(Snack const &snack)
{
    // The final true turns on truncation: a 15-character label keeps its first 12, while "Cola"
    // gets 8 blanks appended.
    return snack.label().leftJustified(s_nameLength, QLatin1Char(' '), true);
}

void SlaveSelectionsNames::setSnackName(Snack const &snack)
{
    // Keeps a negative id from becoming a huge unsigned key; setValue ignores ids the map lacks,
    // such as 80 in a fresh map.
    if (snack.planogramId() >= 0)
        setValue(static_cast<unsigned int>(snack.planogramId()), snackName(snack));
}

} // namespace MultiMachines
