/*
 * Declares a step that uses no pump and no water speed, yet still carries a Pump object.
 */
#pragma once

#include "recipes/AbstractPreparationStep.h"

// Dry sugar dropped without water.
class ZTCORE_EXPORT DrySugarPreparationStep : public AbstractPreparationStep
{
    Q_OBJECT

public:
    explicit DrySugarPreparationStep(QObject *parent = nullptr);
    DrySugarPreparationStep(Pump const *pump, QObject *parent = nullptr);
    DrySugarPreparationStep(Pump const *pump, bool isCleaningStep, QObject *parent = nullptr);
    DrySugarPreparationStep(DrySugarPreparationStep const *other, QObject *parent = nullptr);

    bool isValid() const override;
    // A null pump is refused: the step needs a Pump whose id is NoPump, not a missing one.
    bool isPumpValid() const override { return pump() && pump()->logicalId() == InputsOutputs::NoPump; }
    bool hasWaterSpeed() const override { return false; }

private:
    void initDrySugar();
};
