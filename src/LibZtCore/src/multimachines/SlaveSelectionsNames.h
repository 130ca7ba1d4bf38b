#pragma once

#include "multimachines/SlaveSelectionsMap.h"
#include "ztcore_export.h"

#include <QString>

class Snack;

namespace MultiMachines {

// The name of each selection of a slave, 12 characters.
class ZTCORE_EXPORT SlaveSelectionsNames : public SlaveSelectionsMap<QString>
{
public:
    static constexpr int s_nameLength = 12;
    static const QString s_emptyName;

    // Selections 10 to 79, each with 12 blanks.
    SlaveSelectionsNames();

    // The snack's label cut or filled with blanks to 12 characters.
    static QString snackName(Snack const &snack);
    // Sets the snack's selection, when the map holds it, to its name.
    void setSnackName(Snack const &snack);
};

} // namespace MultiMachines
