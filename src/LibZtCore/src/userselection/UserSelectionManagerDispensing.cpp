// What follows the hand-over of a product to the machine: jugs, multiple dispensing, pre-dispensing, the wait
// for the customer's own cup and the machine going out of service.

#include "userselection/UserSelectionManager.h"

#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/RecipeCustomization.h"
#include "recipes/SyrupPreparationStep.h"

#include <QTimer>

namespace {

// The three delays passed through TimerScale::scaled shrink or grow with its factor; the promotion
// clear below does not.
int const s_preDispensingDelayMs = 100;
int const s_nextJugDelayMs = 1000;
int const s_nextProductDelayMs = 1500;
// Just long enough to leave the current call: the clear runs from the event loop, whatever the
// timer scale is.
int const s_clearPromotionProductDelayMs = 1;

// Looked up anew on each call and null while there is no core environment, so callers check the
// result.
Machine *hub() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

} // namespace

// Decides what follows a finished cycle, in a fixed order: the beverage after a pre-dispensing,
// then the next jug, then the next product of a multiple dispensing. A failed cycle skips the
// first two branches, so it ends in the pending-product checks. The follow-ups start from timers,
// not from inside this call.
void UserSelectionManager::onErogationDone()
{
    bool const failed = previousErogationFailed();
    if (isDoingPreDispensing() && !failed) {
        QTimer::singleShot(
            TimerScale::scaled(s_preDispensingDelayMs), this, &UserSelectionManager::erogateBeverageAfterPreDispensing);
        return;
    }
    Machine const *machine = hub();
    // A missing machine counts as not stopped. A stopped or failed jug goes on to the checks below
    // instead of asking for another cycle.
    if (m_isJugBeverage && !(machine && machine->isStopped()) && !failed) {
        // After the last cycle the selection ends when the machine reports the cup removed.
        Beverage const *beverage = selectedBeverage();
        // With 3 cycles, a count of 2 schedules one more jug and a count of 3 schedules none.
        if (beverage && m_jugCount < beverage->currentNumberOfCycles())
            QTimer::singleShot(TimerScale::scaled(s_nextJugDelayMs), this, &UserSelectionManager::erogateNextJug);
        return;
    }
    if (m_pendingProducts.isEmpty()) {
        scheduleSugarPreselectionReset();
        scheduleCurrentPromotionProductClear();
        return;
    }
    if (multipleDispensingStoppable() && failed) {
        // On Tamber the reset is left to onErogationFailed, which makes it under the same
        // stoppable condition.
        if (!isTamberMachine())
            resetSelectedProduct();
        m_multipleDispensingCancelled = true;
        LogFormatter(LogLevel::Info).log(Log::Product)
            << Q_FUNC_INFO
            << "Stopped in execution of Second product and next products of a multiple dispensing because "
               "Immediate change OFF";
        scheduleCurrentPromotionProductClear();
        emit stopDispensingMultipleProduct();
    } else {
        // Also taken after a failure that does not stop the sequence: the remaining products are
        // still dispensed.
        QTimer::singleShot(
            TimerScale::scaled(s_nextProductDelayMs), this, &UserSelectionManager::dispenseMultipleProducts);
    }
    // Cleared only after multipleDispensingStoppable has read it; cleared any earlier, the branch
    // that stops the sequence could not be reached.
    m_firstProductExecuted = false;
}

void UserSelectionManager::onErogationDoneCupRemoved()
{
    LogFormatter(LogLevel::Info).log(Log::Beverage) << Q_FUNC_INFO;
}

// The availability of cold products is refreshed on every model, while the selection is dropped
// here on Tamber alone; other models get that reset from onErogationDone when a sequence is
// stopped.
void UserSelectionManager::onErogationFailed()
{
    onRefreshColdProductsAvailability();
    if (!isTamberMachine())
        return;
    // A multiple dispensing that goes on after a failure keeps its selection.
    if (!m_pendingProducts.isEmpty() && !multipleDispensingStoppable())
        return;
    resetSelectedProduct();
}

void UserSelectionManager::onOutOfService(bool outOfService)
{
    if (outOfService) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << Q_FUNC_INFO << ": Out of service !";
        // A disabled selection stays disabled; any other state falls back to the beverage page.
        if (m_currentState != DisabledState)
            setCurrentState(BeverageState);
    } else {
        LogFormatter(LogLevel::Debug).log(Log::Beverage) << Q_FUNC_INFO << ": Not more out of service";
    }
    updateProductsAvailability(false);
}

// True when a failure may end the sequence: a coin device is configured, immediate change is off
// and the first product has been executed. Without a payment object immediate change counts as
// off; without a configuration the answer is false, so the sequence goes on.
bool UserSelectionManager::multipleDispensingStoppable() const
{
    // With immediate change the first product is already paid when the next one starts.
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    return configuration && configuration->physicalMachine()->hasCoin() && !(payment && payment->immediateChange())
        && m_firstProductExecuted;
}

// Runs from a timer after the previous jug, so the selection is checked again: it may have gone or
// become invalid during the delay. Each further jug passes through the payment state again rather
// than straight to erogation.
bool UserSelectionManager::erogateNextJug()
{
    Beverage *beverage = selectedBeverage();
    if (!beverage) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << Q_FUNC_INFO << ": Null beverage, erogation aborted";
        return false;
    }
    if (!beverage->isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": Invalid beverage or recipe, erogation aborted";
        resetSelectedProduct();
        return false;
    }
    // Payment's answer leads back to ErogationState.
    setCurrentState(PreAuthorizeVendState);
    return true;
}

bool UserSelectionManager::erogateBeverageAfterPreDispensing()
{
    // Asked again because the pre-dispensing may have ended between the scheduling in
    // onErogationDone and this call.
    if (!isDoingPreDispensing()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": Pre-Delivery was not requested, next beverage erogation is aborted";
        resetSelectedProduct();
        return false;
    }
    Beverage const *beverage = beverageFromSelection();
    if (!beverage || !beverage->isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": Invalid beverage or recipe, erogation aborted";
        resetSelectedProduct();
        return false;
    }
    // The pre-dispensing step lets the same state be entered again.
    setCurrentState(ErogationState);
    return true;
}

// Starts one product per call; onErogationDone schedules the next call while products are pending.
// An empty list here has nothing to dispense, so the selection is reset and the vend is closed as
// failed.
bool UserSelectionManager::dispenseMultipleProducts()
{
    if (m_pendingProducts.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << "Got a promotion with empty product List, abort dispensing";
        resetSelectedProduct();
        closeVendAsFailed();
        return false;
    }
    // Removed before it is dispensed, so the list holds only what is still to come. With two
    // pending, one is left while the first is made and none during the second, which leads
    // onErogationDone to its final branch.
    Product *product = m_pendingProducts.takeFirst();
    m_pCurrentPromotionProduct = product;
    m_currentDispensingType = product->productType();
    emit setDispensingPlaylistForMultipleProductsInExecution(product);
    if (auto *beverage = qobject_cast<Beverage *>(product)) {
        // The recipe is handed over by address, so the syrup steps are added and the possible
        // failures updated before the product is sent. Products that are not beverages go without
        // a recipe.
        addSyrupUpsellingSteps(beverage);
        m_customRecipe.updatePossibleFailures();
        if (gCoreEnv)
            gCoreEnv->erogateProduct(product, &m_customRecipe);
    } else {
        emit setDispensingPlaylistForMultipleProductsInExecution(product);
        if (gCoreEnv)
            gCoreEnv->erogateProduct(product, nullptr);
    }
    return true;
}

void UserSelectionManager::refreshWaitingForCup()
{
    if (!gCoreEnv || !gCoreEnv->cupSensor())
        return;
    // The two checks have opposite cup conditions, so a move to customization here is not undone
    // by the second one in the same call.
    if (m_currentState == WaitingForCupState && (isCupPresent() || !ownCupExpected()))
        setCurrentState(CustomizationState);
    Payment const *payment = gCoreEnv->payment();
    bool const reservationActive = payment && payment->isReservationActive();
    // An active reservation keeps the customer in customization even when the cup is taken away.
    if (m_currentState == CustomizationState && !isCupPresent() && !reservationActive && ownCupExpected())
        setCurrentState(WaitingForCupState);
}

void UserSelectionManager::cupPresenceChanged()
{
    Machine const *machine = hub();
    if (!machine || !machine->cupSensorActive()) {
        // A sensor that the configuration leaves unused goes on reporting (its first reading at start, every
        // cup): ignoring it is no fault.
        LogFormatter(machine ? LogLevel::Debug : LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << ": Cup sensor is not enabled";
        return;
    }
    // The choice follows the sensor, 1 with a cup and 0 without, and is set before the
    // availability and the validations below are refreshed.
    if (m_pCupPreselection)
        m_pCupPreselection->setCurrentChoiceIndex(isCupPresent() ? 1 : 0);
    updateProductsAvailability(false);
    refreshWaitingForCup();
    validateCupPreselection();
    validateCupTypePreselection();
}

bool UserSelectionManager::isTamberMachine() const
{
    return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber;
}

// The short delay keeps the product set until the current call has returned. With the manager as
// context, the timer's call is dropped if the manager is destroyed first.
void UserSelectionManager::scheduleCurrentPromotionProductClear()
{
    QTimer::singleShot(s_clearPromotionProductDelayMs, this, [this] { m_pCurrentPromotionProduct = nullptr; });
}

// Each created step ends up either with the recipe or deleted here. The beverage must not be null.
void UserSelectionManager::addSyrupUpsellingSteps(Beverage const *beverage)
{
    for (SyrupPreparationStep *step : beverage->createUpsellingSyrupPreparationStep()) {
        // A step the recipe refuses stays ours.
        if (!m_customRecipe.addPreparationStep(step, nullptr, true))
            delete step;
    }
}

// Sends the machine's own signals on its behalf, the failure first, so that directly connected
// listeners know of it when the done signal arrives. Without a machine nothing is sent.
void UserSelectionManager::closeVendAsFailed()
{
    // Payment and statistics close the vend as failed.
    if (Machine *machine = hub()) {
        emit machine->erogationFailed();
        emit machine->erogationDone();
        emit machine->deliveryFinished();
    }
}
