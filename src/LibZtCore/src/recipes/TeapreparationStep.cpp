/*
 * Models the tea brewer step: which powder it accepts, how long it infuses and which failures can
 * stop it. The failure list grows from the base class's entries, with machine and pump entries
 * added only when those objects exist.
 */
#include "recipes/TeapreparationStep.h"

#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "recipes/Pump.h"
#include "recipes/RecipeEnvironment.h"

TeapreparationStep::TeapreparationStep(QObject *parent)
    : AbstractPreparationStep(TeaBrewerPreparation, parent)
{
    initTea();
}

TeapreparationStep::TeapreparationStep(Pump const *pump, QObject *parent)
    : AbstractPreparationStep(TeaBrewerPreparation, pump, parent)
{
    initTea();
}

TeapreparationStep::TeapreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent)
    : AbstractPreparationStep(TeaBrewerPreparation, pump, isCleaningStep, parent)
{
    initTea();
}

TeapreparationStep::TeapreparationStep(TeapreparationStep const *other, QObject *parent)
    : AbstractPreparationStep(other, parent)
{
    initTea();
    // The infusion time belongs to this class, so the base copy does not carry it over.
    if (other)
        m_infusionTime = other->m_infusionTime;
}

void TeapreparationStep::initTea()
{
    setAcceptedIngredientType(AbstractIngredient::InstantPowder);
    setMaxIngredientCount(3);
    setMaxIngredientDoseBase(15.0f);
}

void TeapreparationStep::setinfusionTime(int time)
{
    // An unchanged value must not mark the step Modified or notify listeners.
    if (m_infusionTime == time)
        return;
    m_infusionTime = time;
    // Set before the signal, so receivers already see the new status.
    setStatus(Modified);
    emit infusionTimeChanged();
}

bool TeapreparationStep::isPumpValid() const { return pump() && pump()->logicalId() == InputsOutputs::TeaBrewerPump; }

QList<FailureCommonList::FailureID> TeapreparationStep::possibleFailures() const
{
    QList<FailureCommonList::FailureID> failures = AbstractPreparationStep::possibleFailures();
    Machine const *machine = recipeenv::machine();
    // Without a machine the tea brewer's own failures are left out.
    if (machine && machine->failureManagerAndConverter())
        failures << machine->failureManagerAndConverter()->teaBrewerFailures();
    if (pump()) {
        failures << pumpOutputFailures() << boilerFailures() << FailureCommonList::FailureEmptyWater
                 << FailureCommonList::FailureDripTrayFull << FailureCommonList::FailureCupCarrier;
    }
    // A cleaning step omits this entry, so a due cleaning is not listed against the step that
    // performs it.
    if (!isCleaningStep())
        failures << FailureCommonList::FailureTeaBrewerMustClean;
    return failures;
}
