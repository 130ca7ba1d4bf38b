#pragma once

#include "kio/products/FlatRecipes.h"

#include <QString>

class Configuration;

// Recipes as a connectivity service sends them to be prepared.
namespace preparedrecipes {

// One instant step of 40 ml on the first canister of the configuration on an instant pump, whose ingredient gives
// the step its pump; no step when the configuration has no such canister.
kio::products::FlatRecipes::Recipe instantRecipe(Configuration const &configuration, QString const &name);

} // namespace preparedrecipes
