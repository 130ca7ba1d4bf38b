/*
 * Works out the speed and delay an instant powder really uses from its stored values, its canister
 * and its cycle.
 */
#include "recipes/InstantIngredient.h"

#include <QtGlobal>

InstantIngredient::InstantIngredient(QObject *parent)
    : AbstractPowderIngredient(InstantPowder, parent)
{
}

InstantIngredient::InstantIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent)
    : AbstractPowderIngredient(InstantPowder, canisterId, dose, parent)
{
}

InstantIngredient::InstantIngredient(AbstractIngredient const *other, QObject *parent)
    : AbstractPowderIngredient(other, parent)
{
}

int InstantIngredient::powderSpeed() const
{
    // A stored speed wins over the calibration; with neither a stored speed nor a canister the
    // result is 0.
    if (storedPowderSpeed() != 0)
        return storedPowderSpeed();
    Canister const *found = canister();
    return found ? found->calibrationMin() : 0;
}

int InstantIngredient::powderDelay() const
{
    // Only the reading is bounded: a stored 1500 reads as 1000 and -20 as 0 in a regular cycle,
    // while other cycles return the stored delay unchanged.
    if (powderCycle() == CycleRegular)
        return qBound(0, storedPowderDelay(), maxPowderDelay());
    return storedPowderDelay();
}

QList<FailureCommonList::FailureID> InstantIngredient::possibleFailures() const { return powderFailures(canister()); }
