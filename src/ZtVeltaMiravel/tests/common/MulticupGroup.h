#pragma once

#include <QList>

class ConfigurationGroupFixture;

// The multicup pages' factory group (RootWindowOptions::group), over the machine-content group (MachineContentGroup,
// applied first, without the customer firm's brewer so that both espresso grinders count): the multicup kit with
// the cup types cupTypes() lists and five columns holding the types columnCups() gives, each column connected to
// itself ("==") and to the next one (">=1"), use of the electromagnets everywhere; the valid recipe of the group
// dispenses from the first column. The espresso settings hold plain grinder targets.
namespace MulticupGroup {

struct CupTypeRow
{
    char const *name;
    int gripperPosition; // 0: not set
    bool readOnly;
};

QList<CupTypeRow> cupTypes();
// The cup type (index into cupTypes()) of each column, -1 for none.
QList<int> columnCups();

void apply(ConfigurationGroupFixture &group);

} // namespace MulticupGroup
