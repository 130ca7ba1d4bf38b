/*
 * Implements the dry sugar ingredient: its selection flag, its change-reporting doser speed and
 * its list of failures.
 */
#include "recipes/DrySugarIngredient.h"

#include "ChangeValue.h"

DrySugarIngredient::DrySugarIngredient(QObject *parent)
    : AbstractIngredient(DrySugar, parent)
{
    setBlocksSelection(false);
}

DrySugarIngredient::DrySugarIngredient(Canister::LogicalCanisterId canisterId, int dose, QObject *parent)
    : AbstractIngredient(DrySugar, canisterId, dose, parent)
{
    setBlocksSelection(false);
}

DrySugarIngredient::DrySugarIngredient(AbstractIngredient const *other, QObject *parent)
    : AbstractIngredient(other, parent)
{
}

// When changeValue() reports no change, neither status nor signal is touched. Otherwise the status
// is set first, so a directly connected slot already finds Modified.
void DrySugarIngredient::setPowderSpeed(int speed)
{
    if (!changeValue(m_powderSpeed, speed))
        return;
    setStatus(Modified);
    emit powderSpeedChanged();
}

QList<FailureCommonList::FailureID> DrySugarIngredient::possibleFailures() const
{
    // Starts from the failures of the canister's output, then appends the two sugar ones.
    QList<FailureCommonList::FailureID> failures = outputFailures(canister());
    failures << FailureCommonList::FailureSugarPipe << FailureCommonList::FailureSugarAndStirrerModule;
    return failures;
}
