#pragma once

#include "recipes/AbstractPowderIngredient.h"

// An instant powder. A stored speed of 0 stands for the canister's calibration, and a regular cycle's delay
// reads within 0 to 1000.
class ZTCORE_EXPORT InstantIngredient : public AbstractPowderIngredient
{
    Q_OBJECT
    Q_PROPERTY(int maxPowderDelay READ maxPowderDelay CONSTANT)

public:
    explicit InstantIngredient(QObject *parent = nullptr);
    InstantIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent = nullptr);
    InstantIngredient(AbstractIngredient const *other, QObject *parent = nullptr);

    int powderSpeed() const override;
    int powderDelay() const override;
    int maxPowderDelay() const { return 1000; }
    void setInstantSettings(PowderCycle cycle, int steps, int speed, int delay)
    {
        applySettings(cycle, steps, speed, delay);
    }

    QList<FailureCommonList::FailureID> possibleFailures() const override;
};
