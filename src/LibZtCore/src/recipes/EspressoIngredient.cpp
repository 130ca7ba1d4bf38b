/*
 * Builds coffee ingredients and answers two questions about them from the machine: which failures
 * can stop them, and whether their dose may be adjusted.
 */
#include "recipes/EspressoIngredient.h"

#include "configuration/Configuration.h"
#include "recipes/RecipeEnvironment.h"

EspressoIngredient::EspressoIngredient(QObject *parent)
    : AbstractIngredient(Espresso, parent)
{
}

EspressoIngredient::EspressoIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent)
    : AbstractIngredient(Espresso, canisterId, dose, parent)
{
}

EspressoIngredient::EspressoIngredient(AbstractIngredient const *other, QObject *parent)
    : AbstractIngredient(other, parent)
{
}

QList<FailureCommonList::FailureID> EspressoIngredient::possibleFailures() const
{
    QList<FailureCommonList::FailureID> failures
        = { FailureCommonList::FailureWasteSolidFull, FailureCommonList::FailureWasteSolidNotPresent };
    Canister const *found = canister();
    failures << outputFailures(found);
    // The grinder failures depend on the canister's output, so without a canister the list ends
    // with the general ones.
    if (!found)
        return failures;
    // The two outputs have separate coffee and grinder failures, and the vacuum failures belong to
    // the first output alone.
    if (found->physicalOutput() == InputsOutputs::IOEspresso1Output) {
        failures << FailureCommonList::FailureNoCoffee << FailureCommonList::FailureGrinder
                 << FailureCommonList::FailureVacuumSgancio << FailureCommonList::FailureVacuumPressureBlocked
                 << FailureCommonList::FailureVacuumCommunication;
    } else if (found->physicalOutput() == InputsOutputs::IOEspresso2Output) {
        failures << FailureCommonList::FailureNoCoffee2 << FailureCommonList::FailureGrinder2;
    }
    return failures;
}

bool EspressoIngredient::canAdjustPowderDose() const
{
    // With no configuration loaded the dose counts as adjustable; with one, it takes the big
    // brewer.
    Configuration *configuration = recipeenv::loadedConfiguration();
    return !configuration
        || configuration->espressoSettings()->espressoBrewerType() == EspressoSettings::BrewerQ6100BigType;
}
