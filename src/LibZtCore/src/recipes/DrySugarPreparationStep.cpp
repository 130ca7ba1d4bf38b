/*
 * Sets up the preparation step for dry sugar: each constructor hands its arguments to the base
 * class and then applies the same limits through initDrySugar().
 */
#include "recipes/DrySugarPreparationStep.h"

#include "recipes/Pump.h"

DrySugarPreparationStep::DrySugarPreparationStep(QObject *parent)
    : AbstractPreparationStep(DrySugarPreparation, parent)
{
    initDrySugar();
}

DrySugarPreparationStep::DrySugarPreparationStep(Pump const *pump, QObject *parent)
    : AbstractPreparationStep(DrySugarPreparation, pump, parent)
{
    initDrySugar();
}

DrySugarPreparationStep::DrySugarPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent)
    : AbstractPreparationStep(DrySugarPreparation, pump, isCleaningStep, parent)
{
    initDrySugar();
}

DrySugarPreparationStep::DrySugarPreparationStep(DrySugarPreparationStep const *other, QObject *parent)
    : AbstractPreparationStep(other, parent)
{
    initDrySugar();
}

// Runs after the base constructor, so these fixed limits also apply to a copied step: one
// ingredient, no water.
void DrySugarPreparationStep::initDrySugar()
{
    setAcceptedIngredientType(AbstractIngredient::DrySugar);
    setMaxIngredientCount(1);
    setAllowWater(false);
    setMaxIngredientDoseBase(100.0f);
}

// Q_FUNC_INFO expands here, so the helper receives this method's name rather than its own.
bool DrySugarPreparationStep::isValid() const { return loggedPumpAndCountValid(Q_FUNC_INFO); }
