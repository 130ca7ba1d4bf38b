/*
 * Ties a lower and an upper water percentage to one step type. The setters drop unchanged or
 * out-of-range values without a signal, and otherwise emit their own signal and then dataChanged.
 * The constructors store what they are given without those range checks.
 */
#include "recipes/WaterDosageAdjustment.h"

#include <QMetaEnum>

WaterDosageAdjustment::WaterDosageAdjustment(RecipeCustomization const *customization,
    AbstractPreparationStep::PreparationStepType stepType, int waterDeltaMin, int waterDeltaMax, QObject *parent)
    : AbstractCustomizationAdjustment(WaterDosage, customization, parent)
    , m_stepType(stepType)
    , m_waterDeltaMin(waterDeltaMin)
    , m_waterDeltaMax(waterDeltaMax)
{
}

WaterDosageAdjustment::WaterDosageAdjustment(WaterDosageAdjustment const *other, QObject *parent)
    : AbstractCustomizationAdjustment(other, parent)
    , m_stepType(other->m_stepType)
    , m_waterDeltaMin(other->m_waterDeltaMin)
    , m_waterDeltaMax(other->m_waterDeltaMax)
{
}

QStringList WaterDosageAdjustment::stepTypes()
{
    QStringList texts;
    // Walks the enum by key index, not by value, so gaps between the values do not matter.
    QMetaEnum const types = QMetaEnum::fromType<AbstractPreparationStep::PreparationStepType>();
    for (int i = 0; i < types.keyCount(); ++i)
        texts << AbstractPreparationStep::typeToString(
            static_cast<AbstractPreparationStep::PreparationStepType>(types.value(i)));
    return texts;
}

void WaterDosageAdjustment::setWaterDeltaMin(int value)
{
    // 80 is taken, while 0 and 101 are ignored and the old value stays.
    if (value < 1 || value > 100 || value == m_waterDeltaMin)
        return;
    m_waterDeltaMin = value;
    emit waterDeltaMinChanged();
    emit dataChanged();
}

void WaterDosageAdjustment::setWaterDeltaMax(int value)
{
    // 100 belongs to both ranges, so values that went through the setters can never cross.
    if (value < 100 || value > 199 || value == m_waterDeltaMax)
        return;
    m_waterDeltaMax = value;
    emit waterDeltaMaxChanged();
    emit dataChanged();
}

void WaterDosageAdjustment::setStepType(AbstractPreparationStep::PreparationStepType stepType)
{
    if (m_stepType == stepType)
        return;
    m_stepType = stepType;
    emit stepTypeChanged();
    emit dataChanged();
}
