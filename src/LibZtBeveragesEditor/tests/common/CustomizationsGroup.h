#pragma once

#include "ConfigurationGroupFixture.h"

#include <QString>

namespace customizationsgroup {

// Five recipes: 0 with a step of every kind (a dry-sugar step among them), 1 espresso and instant, 2 dry sugar and
// water, 3 syrup, 4 tea and Tossani; the dry-sugar ingredients on the sugar canister. The four customisations become
// Milk (its adjustment a step), Coffee water quantity (water dose), Sugar (powder dose) and No cup (total
// quantity), all adjustments of recipe 0. Recipe 0 carries all four, recipe 1 Sugar, recipe 3 Milk; recipes 2 and 4
// none. The customisations have three steps, the powder dose 90 to 110. Every update of a recipe row is recorded in
// the table "written_recipes" (column "id").
ConfigurationGroupFixture group(int products = 12);

// Runs a statement on a database file through a connection of its own (the in-process judge only reads).
bool execute(QString const &file, QString const &statement);

} // namespace customizationsgroup
