/*
 * Limits a syrup step to one syrup ingredient and decides which pump setting counts as valid for
 * the configured syrup mode. The constructors share one setup routine.
 */
#include "recipes/SyrupPreparationStep.h"

#include "configuration/Configuration.h"
#include "recipes/Pump.h"
#include "recipes/RecipeEnvironment.h"

SyrupPreparationStep::SyrupPreparationStep(QObject *parent)
    : AbstractPreparationStep(SyrupPreparation, parent)
{
    initSyrup();
}

SyrupPreparationStep::SyrupPreparationStep(Pump const *pump, QObject *parent)
    : AbstractPreparationStep(SyrupPreparation, pump, parent)
{
    initSyrup();
}

SyrupPreparationStep::SyrupPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent)
    : AbstractPreparationStep(SyrupPreparation, pump, isCleaningStep, parent)
{
    initSyrup();
}

SyrupPreparationStep::SyrupPreparationStep(SyrupPreparationStep const *other, QObject *parent)
    : AbstractPreparationStep(other, parent)
{
    // Applies the syrup limits again after the base class has copied the other step.
    initSyrup();
}

void SyrupPreparationStep::initSyrup()
{
    setAcceptedIngredientType(AbstractIngredient::Syrup);
    setMaxIngredientCount(1);
    setMaxIngredientDoseBase(100.0f);
}

bool SyrupPreparationStep::isValid() const { return loggedPumpAndCountValid(Q_FUNC_INFO); }

bool SyrupPreparationStep::isPumpValid() const
{
    if (Configuration *configuration = recipeenv::configuration()) {
        PhysicalMachine::SyrupMode const mode = configuration->physicalMachine()->hasSyrupMode();
        if (mode == PhysicalMachine::SyrupOFF)
            return true;
        // Matches the exact description text, so renaming that step sends it to the pump test
        // below.
        if (mode == PhysicalMachine::SyrupOne && description() == QLatin1String("Syrup Caramel"))
            return true;
    }
    // A null pump is invalid; the step needs a pump object whose logical id is NoPump.
    return pump() && pump()->logicalId() == InputsOutputs::NoPump;
}
