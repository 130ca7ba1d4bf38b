#pragma once

#include "kio/products/FlatRecipes.h"
#include "kio/products/Recipes.h"
#include "ztbridge_export.h"

#include <memory>

class AbstractPreparationStep;

namespace bridge {
namespace products {

// Core preparation steps and the API's step values; values without counterpart throw std::invalid_argument.
namespace StepConverter {

ZTBRIDGE_EXPORT kio::products::Recipes::Step coreStepToKioStep(AbstractPreparationStep const &step);
// Description, universal identifier, water, mixer and espresso settings, through the step's setters.
ZTBRIDGE_EXPORT void updateCoreStepFromKioStep(
    AbstractPreparationStep &step, kio::products::Recipes::Step const &value);
// A new step with its ingredients (temporary ids -1, -2, ...); a step without ingredients gets the loaded
// machine's pump of its kind. Null for a milk-steam step.
ZTBRIDGE_EXPORT std::unique_ptr<AbstractPreparationStep> kioStepToCoreStep(
    kio::products::FlatRecipes::Step const &value);

} // namespace StepConverter
} // namespace products
} // namespace bridge
