#pragma once

#include "AbstractPhysicalLayoutHelper.h"

#include <QString>
#include <QStringList>

// The rules both physical layout helpers of the family share.
namespace familylayout {

// The texts of the pump layouts 0 to count - 1, in order.
QStringList pumpsLayoutTexts(AbstractPhysicalLayoutHelper const &helper, int count);
// The first of the layouts 0 to count - 1 with that text; the current layout otherwise.
int pumpsLayoutFromText(AbstractPhysicalLayoutHelper const &helper, QString const &text, int count);

// The arrow picture of the canister on the output: its place in the left group, the door canister (when the
// model has one), else the picture of its pump.
QString arrowDirection(AbstractPhysicalLayoutHelper &helper, int output, bool withDoorCanister);
// The right group's left and right canisters, off their cold pumps, on mixers A and D.
void relinkRightGroup(AbstractPhysicalLayoutHelper &helper);
// The dry-sugar canister on its output when the model supports one.
Canister *drySugarCanister(AbstractPhysicalLayoutHelper const &helper);

} // namespace familylayout
