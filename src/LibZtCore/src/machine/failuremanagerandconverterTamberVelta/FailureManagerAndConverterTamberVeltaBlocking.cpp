// FailureManagerAndConverterTamberVelta: the failures that stop every sale lose their blocking flag while an
// attached snack machine, coffee-to-go module or the cold-water unit keeps selling, and get it back after.

#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "userselection/UserSelectionManager.h"

using FC = FailureCommonList;

namespace {

struct Context
{
    Machine *machine = nullptr;
    Configuration *configuration = nullptr;
    UserSelectionManager *selection = nullptr;
    PhysicalMachine *physical() const { return configuration->physicalMachine(); }
};

// Empty members when the configuration, the machine or the user selection is missing.
Context context()
{
    Context result;
    if (!gCoreEnv || !gCoreEnv->hasConfiguration())
        return result;
    result.machine = gCoreEnv->machine();
    result.configuration = gCoreEnv->configuration();
    result.selection = gCoreEnv->userSelectionManager();
    return result;
}

bool isComplete(Context const &context) { return context.machine && context.configuration && context.selection; }

QList<FC::FailureID> const &hotDrinkBoilerGroup()
{
    static QList<FC::FailureID> const group { FC::FailureVolumetricCounter, FC::FailureInstantBoiler,
        FC::FailureEspressoBoiler, FC::FailureVolumetricCounter2 };
    return group;
}

bool isNeverUnblocked(FC::FailureID id, bool coffeeToGo)
{
    static QList<FC::FailureID> const never { FC::FailureActuatorBoard, FC::FailureCoinMechanism,
        FC::FailureShortCircuitMosfet, FC::FailureShortCircuit, FC::FailurePaymentInitializationFailed,
        FC::FailureBoilerEspressoMustBeManuallyInstalled, FC::FailureBoilerInstantMustBeManuallyInstalled };
    return never.contains(id) || (coffeeToGo && id == FC::FailureBoilerEspresso2MustBeManuallyInstalled);
}

// The flag changes on the machine's failure and on the physical machine's listed one.
void setBlocker(Context const &context, FC::FailureID id, bool blocking)
{
    if (Failure *own = context.machine->failure(id))
        own->setIsBlocker(blocking);
    for (Failure *listed : context.physical()->availableFailures())
        if (listed && listed->id() == id)
            listed->setIsBlocker(blocking);
}

} // namespace

bool FailureManagerAndConverterTamberVelta::isColdWaterUnitActiveWithColdSelectionsDisplayed() const
{
    Context const current = context();
    if (!current.configuration || !current.selection)
        return false;
    PhysicalMachine const *physical = current.physical();
    if (!physical->hasColdWaterUnit() && !physical->hasColdWaterStill())
        return false;
    return current.selection->isAnyDisplayedBeverageWithColdPreparationAvailable();
}

bool FailureManagerAndConverterTamberVelta::updateBlockingFailuresForMultiMachinesFeature(bool restore)
{
    return updateBlockingFailuresForAttachedMachine(restore, false);
}

bool FailureManagerAndConverterTamberVelta::updateBlockingFailuresForCoffeeToGoFeature(bool restore)
{
    return updateBlockingFailuresForAttachedMachine(restore, true);
}

bool FailureManagerAndConverterTamberVelta::updateBlockingFailuresForAttachedMachine(bool restore, bool coffeeToGo)
{
    Context const current = context();
    if (!isComplete(current))
        return false;
    UserSelectionManager const *selection = current.selection;
    bool const otherDisplayed = coffeeToGo ? selection->isAnySnackDisplayedCategoryAvailable()
                                           : selection->isAnyCoffeeToGoDisplayedCategoryAvailable();
    if (otherDisplayed) {
        LogFormatter(LogLevel::Debug).log(Log::Failure)
            << Q_FUNC_INFO
            << (coffeeToGo ? "Change failures for CoffeeToGo management non done"
                           : "Change failures for MultiMachines management non done");
        return false;
    }
    bool const ownDisplayed = coffeeToGo ? selection->isAnyCoffeeToGoDisplayedCategoryAvailable()
                                         : selection->isAnySnackDisplayedCategoryAvailable();
    Machine *machine = current.machine;
    QList<Failure *> const available = current.physical()->availableFailures();
    bool changed = false;
    if (!restore && ownDisplayed) {
        bool const tank = machine->isAnyTankConfigured();
        for (Failure *entry : available) {
            FC::FailureID const id = FC::FailureID(entry->id());
            bool const waterWithoutTank = !tank && (id == FC::FailureEmptyWater || id == FC::FailureAirbreakLeak);
            if (!entry->isBlocker() || isNeverUnblocked(id, coffeeToGo) || machine->unblockedFailures().contains(id)
                || waterWithoutTank)
                continue;
            machine->appendUnblockedFailure(id);
            setBlocker(current, id, false);
            changed = true;
        }
    } else if (!machine->unblockedFailures().isEmpty()) {
        bool const cold = isColdWaterUnitActiveWithColdSelectionsDisplayed();
        for (Failure *entry : available) {
            FC::FailureID const id = FC::FailureID(entry->id());
            if (!machine->unblockedFailures().contains(id))
                continue;
            // The cold-water unit still sells without the hot-drink boilers.
            if (cold && (hotDrinkBoilerGroup().contains(id) || id == FC::FailureBoilerEspressoMustBeManuallyInstalled))
                continue;
            setBlocker(current, id, true);
            machine->removeUnblockedFailure(id);
            changed = true;
        }
        if (changed && !cold && current.physical()->hasEspressoBoilerForInstant())
            machine->setBoilerFailuresWithBlockingState();
    }
    if (changed)
        machine->updateActiveFailures();
    return changed;
}

bool FailureManagerAndConverterTamberVelta::updateBlockingFailuresStatusForColdUnitFeature(bool restore)
{
    Context const current = context();
    if (!isComplete(current))
        return false;
    if (current.selection->isAnySnackDisplayedCategoryAvailable()
        || current.selection->isAnyCoffeeToGoDisplayedCategoryAvailable()) {
        LogFormatter(LogLevel::Info).log(Log::Failure)
            << Q_FUNC_INFO << "Change blocking failures for Cold unit management non done";
        return false;
    }
    Machine *machine = current.machine;
    QList<Failure *> const available = current.physical()->availableFailures();
    bool changed = false;
    if (!restore && isColdWaterUnitActiveWithColdSelectionsDisplayed()) {
        for (Failure *entry : available) {
            FC::FailureID const id = FC::FailureID(entry->id());
            if (!hotDrinkBoilerGroup().contains(id) || !entry->isBlocker())
                continue;
            if (!machine->unblockedFailures().contains(id))
                machine->appendUnblockedFailure(id);
            setBlocker(current, id, false);
            changed = true;
        }
    } else if (!machine->unblockedFailures().isEmpty()) {
        for (Failure *entry : available) {
            FC::FailureID const id = FC::FailureID(entry->id());
            if (!machine->unblockedFailures().contains(id))
                continue;
            setBlocker(current, id, true);
            machine->removeUnblockedFailure(id);
            changed = true;
        }
    }
    if (changed)
        machine->updateActiveFailures();
    return changed;
}

void FailureManagerAndConverterTamberVelta::onUpdateBlockingFailuresForMultiMachinesFeature()
{
    updateBlockingFailuresForMultiMachinesFeature(false);
}

void FailureManagerAndConverterTamberVelta::onUpdateBlockingFailuresForCoffeeToGoFeature()
{
    updateBlockingFailuresForCoffeeToGoFeature(false);
}

void FailureManagerAndConverterTamberVelta::onColdUnitEnabledChanged()
{
    Context const current = context();
    if (!current.configuration)
        return;
    if (!current.physical()->hasColdWaterUnit() && !current.physical()->hasColdWaterStill())
        updateBlockingFailuresStatusForColdUnitFeature(false);
}

void FailureManagerAndConverterTamberVelta::onCategoriesProductsDisplayedChanged()
{
    Context const current = context();
    if (!current.configuration || !current.machine)
        return;
    if (current.machine->isMultiMachinesActive())
        updateBlockingFailuresForMultiMachinesFeature(false);
    if (current.machine->isCoffeeToGoMachineActive())
        updateBlockingFailuresForCoffeeToGoFeature(false);
    if (current.physical()->hasColdWaterUnit() || current.physical()->hasColdWaterStill())
        updateBlockingFailuresStatusForColdUnitFeature(false);
}

void FailureManagerAndConverterTamberVelta::onFailureChangeStatus(FailureCommonList::FailureID failure)
{
    Context const current = context();
    if (!isComplete(current))
        return;
    Machine *machine = current.machine;
    bool const active = machine->isFailureActiveConst(failure);
    switch (failure) {
    case FC::FailureSlaveMachineCommunicationFailed:
        updateBlockingFailuresForMultiMachinesFeature(active);
        return;
    case FC::FailureCoffeeToGoCommunicationFailed:
    case FC::FailureCoffeeToGoTrapDoor:
    case FC::FailureCoffeeToGoDoor:
    case FC::FailureCoffeeToGoInit:
        updateBlockingFailuresForCoffeeToGoFeature(active);
        return;
    case FC::FailureCapsulesDistributor:
    case FC::FailureNoCoffee3:
        if (active)
            machine->setFailureState(FC::FailureNoCapsuleTossaniCheck, 0, true);
        return;
    default:
        break;
    }
    if (!hotDrinkBoilerGroup().contains(failure) || current.selection->isAnySnackDisplayedCategoryAvailable()
        || current.selection->isAnyCoffeeToGoDisplayedCategoryAvailable())
        return;
    bool const espressoForInstant = current.physical()->hasEspressoBoilerForInstant();
    QList<FC::FailureID> const instantSide { FC::FailureInstantBoiler, FC::FailureBoilerInstantMustBeManuallyInstalled,
        FC::FailureVolumetricCounter2 };
    QList<FC::FailureID> const espressoSide { FC::FailureEspressoBoiler, FC::FailureVolumetricCounter };
    if (isColdWaterUnitActiveWithColdSelectionsDisplayed()) {
        QList<FC::FailureID> lifted = espressoSide;
        if (espressoForInstant)
            lifted += instantSide;
        for (FC::FailureID id : lifted)
            setBlocker(current, id, false);
        machine->setUnblockedFailures(lifted);
    } else if (espressoForInstant) {
        // One boiler feeds both circuits: the other circuit's failures follow this one.
        bool const espressoFailure = failure == FC::FailureVolumetricCounter || failure == FC::FailureEspressoBoiler;
        QList<FC::FailureID> const others = espressoFailure ? instantSide : espressoSide;
        for (FC::FailureID id : others)
            setBlocker(current, id, active);
        if (!active)
            machine->setUnblockedFailures(others);
    }
    machine->updateActiveFailures();
}
