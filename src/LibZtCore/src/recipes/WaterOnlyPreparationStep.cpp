/*
 * Builds a step without ingredients and works out which pump id stands for its water. The
 * constructors all end in initWaterOnly, which sets the ingredient limits and resolves the id.
 * possibleFailures then chooses between the cold unit and the boiler from the attached pump.
 */
#include "recipes/WaterOnlyPreparationStep.h"

#include "machine/Machine.h"
#include "recipes/Pump.h"

WaterOnlyPreparationStep::WaterOnlyPreparationStep(QObject *parent)
    : AbstractPreparationStep(WaterOnlyPreparation, parent)
{
    initWaterOnly(InputsOutputs::NoPump);
}

WaterOnlyPreparationStep::WaterOnlyPreparationStep(
    Pump const *pump, InputsOutputs::LogicalPumpId pumpId, QObject *parent)
    : AbstractPreparationStep(WaterOnlyPreparation, pump, parent)
{
    initWaterOnly(pumpId);
}

WaterOnlyPreparationStep::WaterOnlyPreparationStep(
    Pump const *pump, InputsOutputs::LogicalPumpId pumpId, bool isCleaningStep, QObject *parent)
    : AbstractPreparationStep(WaterOnlyPreparation, pump, isCleaningStep, parent)
{
    initWaterOnly(pumpId);
}

WaterOnlyPreparationStep::WaterOnlyPreparationStep(AbstractPreparationStep const *other, QObject *parent)
    : AbstractPreparationStep(other, parent)
{
    // The source may be any kind of step. For one that is not water-only the cast gives null, and
    // NoPump lets initWaterOnly resolve the id anew.
    auto const *waterOnly = qobject_cast<WaterOnlyPreparationStep const *>(other);
    initWaterOnly(waterOnly ? waterOnly->m_waterPumpId : InputsOutputs::NoPump);
}

void WaterOnlyPreparationStep::initWaterOnly(InputsOutputs::LogicalPumpId pumpId)
{
    setAcceptedIngredientType(AbstractIngredient::NoIngredient);
    setMaxIngredientCount(0);
    setMaxIngredientDoseBase(100.0f);
    // An explicit id wins; otherwise the attached pump's id is used, and without a pump the hot
    // water pump. The base constructor must have run already, as pump() is read here.
    if (pumpId == InputsOutputs::NoPump)
        pumpId = pump() ? pump()->logicalId() : InputsOutputs::HotWaterPump;
    m_waterPumpId = pumpId;
}

int WaterOnlyPreparationStep::flowSpeed() const { return pumpFlowSpeed(Machine::WaterOnlySpeed); }

QList<FailureCommonList::FailureID> WaterOnlyPreparationStep::possibleFailures() const
{
    QList<FailureCommonList::FailureID> failures = AbstractPreparationStep::possibleFailures();
    if (pump())
        failures << pumpOutputFailures();
    // A step without a pump takes the boiler branch, which matches the hot water default in
    // initWaterOnly.
    if (pump() && pump()->isColdPump())
        failures << FailureCommonList::FailureColdUnit;
    else
        failures << boilerFailures();
    failures << FailureCommonList::FailureEmptyWater << FailureCommonList::FailureDripTrayFull
             << FailureCommonList::FailureCupCarrier;
    return failures;
}
