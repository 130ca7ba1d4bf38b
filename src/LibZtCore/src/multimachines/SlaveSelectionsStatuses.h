#pragma once

#include "multimachines/SlaveSelectionsMap.h"
#include "ztcore_export.h"

#include <QString>

namespace MultiMachines {

// The availability of each selection of a slave, one byte per selection.
class ZTCORE_EXPORT SlaveSelectionsStatuses : public SlaveSelectionsMap<unsigned char>
{
public:
    enum SelectionStatus : int
    {
        NotAvailable = 0,
        Available = 1
    };

    // Selections 10 to 79, each NotAvailable.
    SlaveSelectionsStatuses();

    // Empty for a value outside the enumeration.
    static QString statusToString(SelectionStatus status);
    // "selection %1 %2\n" per selection, with the status text.
    QString toString() const override;
};

} // namespace MultiMachines
