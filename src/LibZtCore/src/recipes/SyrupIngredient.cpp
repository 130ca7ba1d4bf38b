/*
 * Builds syrup on the shared powder ingredient, supplying its own dose conversion and the failures
 * of its canister.
 */
#include "recipes/SyrupIngredient.h"

SyrupIngredient::SyrupIngredient(QObject *parent)
    : AbstractPowderIngredient(Syrup, parent)
{
}

SyrupIngredient::SyrupIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent)
    : AbstractPowderIngredient(Syrup, canisterId, dose, parent)
{
}

SyrupIngredient::SyrupIngredient(AbstractIngredient const *other, QObject *parent)
    : AbstractPowderIngredient(other, parent)
{
}

// A dose of 3 with factor 1.5 gives 3 * 1.5 * 10 = 45 decigrams.
float SyrupIngredient::doseToDg(float factor, int dose) const { return static_cast<float>(dose) * factor * 10.0f; }

QList<FailureCommonList::FailureID> SyrupIngredient::possibleFailures() const { return powderFailures(canister()); }
