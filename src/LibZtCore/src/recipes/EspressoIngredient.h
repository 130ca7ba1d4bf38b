#pragma once

#include "recipes/AbstractIngredient.h"

// Ground coffee of an espresso step; its effective dose follows a volumetric doser (AbstractIngredient::dose).
class ZTCORE_EXPORT EspressoIngredient : public AbstractIngredient
{
    Q_OBJECT

public:
    explicit EspressoIngredient(QObject *parent = nullptr);
    EspressoIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent = nullptr);
    EspressoIngredient(AbstractIngredient const *other, QObject *parent = nullptr);

    QList<FailureCommonList::FailureID> possibleFailures() const override;
    bool canAdjustPowderDose() const override;
};
