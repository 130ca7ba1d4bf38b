#pragma once

#include <QString>
#include <QStringList>

// The rows of the upgrade tests of steps 1.21 to 1.36, written for the tables of a file of the release: two
// configurations (3 and 8) with category pages, beverages 42 and 57 with recipe links and prices, canister
// products 7 (three nutritional links) and 9 (none), every price value distinct, two physical machines (the last
// with an instant boiler) with hot-water pumps, espresso steps around the squeeze limit, settings rows.
namespace upgraderows {

int const First = 3; // configurations whose ids are neither consecutive nor their positions
int const Second = 8;

QStringList rows(int release);

// The update ids a file holds flagged after the chain, without the edition ids and "12701".
QStringList expectedFlags();

// A file of 1.21.04 to 1.21.11 holds the milk pump and fan columns before those that its ladder adds later,
// while the definition has them last: only their positions differ.
QStringList mursaColumnOrder(int release);

} // namespace upgraderows
