/*
 * Declares a step that is valid only while it has no ingredients and its pump passes the inherited
 * check, and that gives its dose in SIUnityDose.
 */
#pragma once

#include "recipes/AbstractPreparationStep.h"

// Water alone, hot or cold, through the pump it was built for.
class ZTCORE_EXPORT WaterOnlyPreparationStep : public AbstractPreparationStep
{
    Q_OBJECT

public:
    explicit WaterOnlyPreparationStep(QObject *parent = nullptr);
    WaterOnlyPreparationStep(Pump const *pump, InputsOutputs::LogicalPumpId pumpId, QObject *parent = nullptr);
    WaterOnlyPreparationStep(
        Pump const *pump, InputsOutputs::LogicalPumpId pumpId, bool isCleaningStep, QObject *parent = nullptr);
    // Takes the base type, so another kind of step can be turned into a water-only one.
    WaterOnlyPreparationStep(AbstractPreparationStep const *other, QObject *parent = nullptr);

    InputsOutputs::LogicalPumpId waterPumpId() const { return m_waterPumpId; }

    bool isValid() const override { return isPumpValid() && ingredientsCount() == 0; }
    bool hasWaterSpeed() const override { return circuitHasWaterSpeed(); }
    int flowSpeed() const override;
    WaterDoseUnity doseUnity() const override { return SIUnityDose; }
    QList<FailureCommonList::FailureID> possibleFailures() const override;

private:
    void initWaterOnly(InputsOutputs::LogicalPumpId pumpId);

    // This initial value is replaced in every constructor, through initWaterOnly.
    InputsOutputs::LogicalPumpId m_waterPumpId = InputsOutputs::NoPump;
};
