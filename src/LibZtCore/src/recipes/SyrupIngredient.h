#pragma once

#include "recipes/AbstractPowderIngredient.h"

// A syrup: its dose converts to decigrams through the canister's factor; its dose cannot be adjusted.
class ZTCORE_EXPORT SyrupIngredient : public AbstractPowderIngredient
{
    Q_OBJECT

public:
    explicit SyrupIngredient(QObject *parent = nullptr);
    SyrupIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent = nullptr);
    SyrupIngredient(AbstractIngredient const *other, QObject *parent = nullptr);

    void setSyrupSettings(PowderCycle cycle, int steps, int speed, int delay)
    {
        applySettings(cycle, steps, speed, delay);
    }

    float doseToDg(float factor, int dose) const override;
    QList<FailureCommonList::FailureID> possibleFailures() const override;
    bool canAdjustPowderDose() const override { return false; }
    int minPowderDelay() const override { return 60; }
};
