// The end of a dispensing: the counters, the cup at the outlet, the end of a cleaning and the signals on which
// the customer's selection, payment and the CPU state machine move on.

#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/LocalClock.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "product/SpecialProduct.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "userselection/UserSelectionManager.h"

#include <QTimer>

namespace {

using C = CleaningSettings;

// The result may be null, and so may those of the next two helpers, so every caller has to check
// it.
Configuration *configurationNow() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

UserSelectionManager *selectionManager() { return gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr; }

AbstractCupSensor *sensorNow() { return gCoreEnv ? gCoreEnv->cupSensor() : nullptr; }

bool uvcLightSetting()
{
    Configuration *configuration = configurationNow();
    return configuration && configuration->machineSettings()->lightsSettings()->UVCLightSetting();
}

bool puxIraTelemetry()
{
    Configuration *configuration = configurationNow();
    return configuration
        && configuration->evadtsCustomizationSettings()->customizationMode()
        == BaseEvadtsCustomizationSettings::Pux_Ira;
}

// A null product matches no type, so callers need no check of their own.
bool isType(Product const *product, Product::ProductType type) { return product && product->productType() == type; }

} // namespace

// RinsingNotValid in m_module stands for "no cleaning". Code that still needs the module, such as
// the rinse notification, must read it before this call.
void Machine::endRunningCleaning()
{
    m_cleaningRunning = false;
    setModule(C::RinsingNotValid);
}

// Tells the caller whether the customer's dispensing is finished now. False means that a cup
// stands at the outlet and onCupSensorChanged() will emit erogationDoneCupRemoved() later; true
// lets onErogationDone() emit it at once. A beverage takes precedence over a special product when
// looking for the cup.
bool Machine::followCupAfterErogation()
{
    UserSelectionManager *selection = selectionManager();
    Beverage *beverage = selection ? selection->beverageFromSelection() : nullptr;
    SpecialProduct *special = selection ? selection->selecteSpecialProduct() : nullptr;
    bool cupPresent = false;
    if (beverage)
        cupPresent = isCupPresentForBeverageOutlet(beverage);
    else if (special)
        cupPresent = isCupPresentForSpecialProductOutlet(special);
    bool const sensorActive = cupSensorActive();
    bool const uvc = uvcLightSetting();
    if (sensorActive && (beverage || special) && cupPresent) {
        // The customer takes the cup: the cup sensor ends the wait.
        setIsWaitingCupRemoval(true);
        if (uvc)
            setCupLight(ON, ON);
        else
            startCupLightTimer(cupLightDelay());
        return false;
    }
    // There is no cup to wait for, or no active sensor to report it. The UVC setting keeps the
    // light on; a sensor that sees no cup lets it go out after its timer; without a sensor the
    // usual light delay runs.
    if (uvc)
        setCupLight(ON, ON);
    else if (sensorActive && !cupPresent)
        turnOffCupLightAfterTimer();
    else
        startCupLightTimer(cupLightDelay());
    return true;
}

// Runs at the end of each dispensing, including cleaning steps, pre-dispensing and component
// tests, and sorts these out with flags. The order matters: counters first, then the signals, then
// the end of a cleaning, and the protocol's variables are reset last because the cleaning result
// is read from them.
void Machine::onErogationDone()
{
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus) << "void Machine::onErogationDone()";
    m_lastErogationEndTime = LocalClock::now();
    UserSelectionManager *selection = selectionManager();
    AbstractErogationProtocol *protocol = m_erogationManager.erogationProtocol();
    Product *product = lastErogatedProduct();
    // Taken before any signal is emitted, since the slots may change the selection. The cleaning
    // part further down deliberately asks again.
    bool const last = isLastErogation();
    bool const coffeeToGo = isType(product, Product::CoffeeToGoType);
    bool const snack = isType(product, Product::SnackType);
    bool const multipleDispensing = selection && selection->isFirstProductExecutedOfMultipleDispensing();
    bool served = false;
    // Snacks and coffee-to-go have no cup to follow at the outlet. For them, and for a dispensing
    // that is not the last, served becomes true only with a selected promotion whose first product
    // has been executed.
    if (last && product && !snack && !coffeeToGo)
        served = true;
    else
        served = m_promotionSelected && multipleDispensing;
    if (coffeeToGo && !(selection && selection->coffeeToGoTypeInPromo()))
        openDoorCoffeeToGoModule();

    updateCleaningRecipes();
    bool const preStep = protocol && protocol->isDoingPreDispensing();
    bool const componentTest = m_erogationManager.activeTest() != 0;
    if (!preStep && m_module == C::RinsingNotValid)
        updateNumberOfSelectionsDone();
    // From here served has a narrower meaning: it stays true only if no cup removal has to be
    // awaited.
    if (served)
        served = followCupAfterErogation();
    // Pre-dispensing and component tests are not counted as dispensings.
    if (!preStep && !componentTest) {
        // Raised before saving, because the machine itself is handed over and its count is what
        // gets stored.
        ++m_erogationCount;
        // Without an open machine database only the memory counts.
        if (m_database.dbConst().isOpen() && !m_database.saveGeneralInformation(this)) {
            --m_erogationCount; // memory and file agree again
            LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": the dispensing count was not stored";
        } else {
            emit erogationsCountChanged();
        }
    }

    // The selection's queue is read after the counters, before the selection hears of the end.
    bool const queueEmpty = !selection || selection->pendingProducts().isEmpty();
    // While the tea brewer is being rinsed, the signal is held back until the last dispensing of
    // that rinse.
    if (!(m_module == C::RinsingTeaBrewer && !isLastErogation()))
        emit erogationDone();
    // Delivery is finished only for a customer's product: no cleaning, no pre-dispensing, no
    // calibration, no component test and nothing left in the queue. The calibration flag is
    // cleared just after this test, which still needs it.
    if (m_module == C::RinsingNotValid && queueEmpty && !preStep && !m_erogationManager.isCalibrating()
        && !componentTest) {
        emit deliveryFinished();
        if (last)
            emit allErogationDone();
    }
    m_erogationManager.setIsCalibrating(false);
    if (queueEmpty) {
        // Snacks and coffee-to-go get a delayed reset instead of the cup signal. If
        // followCupAfterErogation() left a cup waiting, neither happens here.
        if (served)
            emit erogationDoneCupRemoved();
        else if (coffeeToGo || snack)
            QTimer::singleShot(TimerScale::scaled(3000), this, &Machine::resetSelectedColdProduct);
    }

    // A cleaning ends with its last dispensing, or when the customer stopped it.
    bool const lastNow = isLastErogation();
    // Both flags are copied because they are cleared just below, while the rinse notification
    // after that still has to report how the cleaning was started.
    bool const scheduled = m_hasCurrentTimeCleaning;
    bool const teaBrewerAutomatic = m_automaticTeaBrewerCleaning;
    if ((scheduled || teaBrewerAutomatic) && (lastNow || m_erogationManager.isStoppedByUser())) {
        setCurrentTimeCleaning(nullptr);
        m_automaticTeaBrewerCleaning = false;
        m_cleaningRunning = false;
        emit automaticCleaningFinished();
    }
    rearmSoftModeTimer();
    if (m_module != C::RinsingNotValid && lastNow) {
        auto const module = static_cast<C::RinsingType>(m_module);
        // A cleaning that ran to its end can still have failed on the way. The warning timer is
        // cleared only after success, so the warning for this module remains after a failure.
        if (protocol && protocol->failureEventDuringErogation()) {
            emitNotifyCleanRinseEvent(module, C::RinsingStateFailed, scheduled, teaBrewerAutomatic);
        } else {
            emitNotifyCleanRinseEvent(module, isCleaningModule(module) ? C::RinsingStateFinished : C::RinsingStateRinseFinished,
                scheduled, teaBrewerAutomatic);
            clearWarningTimer(module);
        }
        endRunningCleaning();
        closeCupCatcher();
    }
    if (protocol)
        protocol->resetErogationVariables();
    updateActiveFailures();
    // Uses the value from the start of the method, so a product queued by one of the slots in
    // between does not suppress these updates.
    if (last) {
        QTimer::singleShot(TimerScale::scaled(1000), this, &Machine::onPriceChanged);
        if (coffeeToGo || snack || served)
            QTimer::singleShot(TimerScale::scaled(7000), this, &Machine::categoriesDisplayedChanged);
    }
    // Only a running dispensing becomes done; an outcome that was already set, such as a failure,
    // is kept.
    if (m_erogationOutcome == ErogationRunning)
        m_erogationOutcome = ErogationOutcomeDone;
}

// Closes a cleaning first, then reports the failure to telemetry, the display and the selection.
// As in onErogationDone(), the cleaning flags are copied before they are cleared, because the
// notification needs them.
void Machine::onErogationFailed()
{
    bool const scheduled = m_hasCurrentTimeCleaning;
    bool const teaBrewerAutomatic = m_automaticTeaBrewerCleaning;
    if (m_state == CpuStateMachine::StateCleaning) {
        setCurrentTimeCleaning(nullptr);
        m_automaticTeaBrewerCleaning = false;
        m_cleaningRunning = false;
        emit automaticCleaningFinished();
    }
    if (m_module != C::RinsingNotValid) {
        emitNotifyCleanRinseEvent(
            static_cast<C::RinsingType>(m_module), C::RinsingStateFailed, scheduled, teaBrewerAutomatic);
        endRunningCleaning();
        closeCupCatcher();
    }
    AbstractErogationProtocol *protocol = m_erogationManager.erogationProtocol();
    // The failure has been handled here, so the mark is removed; otherwise the end of a later
    // cleaning could be reported as failed.
    if (protocol)
        protocol->setFailureEventDuringErogation(false);
    UserSelectionManager *selection = selectionManager();
    Product *product = lastErogatedProduct();
    // Within a multiple dispensing the event names the promotion instead of the single product.
    // Item number 12 gives "IRA_12"; without a product nothing is sent.
    if (puxIraTelemetry()) {
        bool const inMultiple = selection && selection->isInPromotionDispensing();
        Product const *named = inMultiple ? lastErogatedPromotion() : product;
        if (named)
            emit notifyTelemetryEvent(
                QStringLiteral("IRA_") + QString::number(named->itemNumber()), true, QString(), QString());
    }
    emit showErogationFailed();
    Product const *selected = selection ? selection->selectedProduct() : nullptr;
    // A later product of a multiple dispensing: the selection goes on with the next one.
    if (selected && selected->hasMultipleProducts() && !selection->isFirstProductExecutedOfMultipleDispensing())
        return;
    if (isLastErogation())
        emitErogationDoneSound(product);
    // Reached for single products and for the first product of a multiple dispensing. The early
    // return above leaves the outcome unchanged as well as the signal unsent.
    emit erogationFailed();
    m_erogationOutcome = ErogationOutcomeFailed;
}

// Decides by the CPU state what a cup change means. StateReady and StateBeverageErogation go on to
// the cup handling, StateTechnicalIntervention only records the input for its check, and the other
// states ignore it.
void Machine::onCupSensorChanged()
{
    LogFormatter(LogLevel::Debug).log(Log::Machine) << "void Machine::onCupSensorChanged()";
    AbstractCupSensor *sensor = sensorNow();
    if (!sensor || !configurationNow())
        return;
    if (gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber && !isAnyCupPresent(false))
        m_erogationManager.onDoorWaySingleCupStatus();
    switch (m_state) {
    case CpuStateMachine::StateReady:
        if (cupSensorActive() && !uvcLightSetting()) {
            HardwareSettings const *settings = hardwareSettings();
            qint64 const delay = settings ? settings->cupLightDelayWithCupSensor : 0;
            // A cup that arrives starts the light timer if a positive delay is set. With no cup,
            // or a delay of 0, a timer still running is stopped.
            if (sensor->isCupPresent() && delay > 0)
                startCupLightTimer(delay);
            else
                m_cupLightTimer.stop();
        }
        break;
    case CpuStateMachine::StateTechnicalIntervention:
        m_inputsCheck.setCupSensor(sensor->isCupPresent());
        return;
    case CpuStateMachine::StateBeverageErogation:
        break;
    default:
        return;
    }
    UserSelectionManager *selection = selectionManager();
    Beverage *beverage = nullptr;
    SpecialProduct *special = nullptr;
    if (selection) {
        // The flags are tested in turn, so with both set the beverage of the promotion replaces
        // the one selected directly.
        if (m_beverageSelected)
            beverage = selection->selectedBeverage();
        if (m_promotionSelected)
            beverage = selection->selectedBeverageInPromotion();
        if (m_specialProductSelected)
            special = selection->selecteSpecialProduct();
    }
    // A jug taken away during the dispensing ends the jug mode, unless the machine is already
    // waiting for the cup's removal.
    if (isErogating() && !isAnyCupPresent(true) && !m_waitingCupRemoval && selection && selection->isJugBeverage())
        selection->setIsJugBeverage(false);
    // Completes the wait begun in followCupAfterErogation(). The first cup change ends it, and the
    // flag is cleared before the signals so that slots no longer see a wait.
    if (m_waitingCupRemoval) {
        m_waitingCupRemoval = false;
        emit isWaitingCupRemovalChanged();
        // Within a multiple dispensing an empty outlet does not count as the end, because more
        // products may follow.
        bool const beverageTaken = beverage && !isCupPresentForBeverageOutlet(beverage) && selection
            && !selection->isInPromotionDispensing();
        bool const specialTaken = special && !isCupPresentForSpecialProductOutlet(special);
        if (beverageTaken || specialTaken) {
            emit erogationDoneCupRemoved();
            if (uvcLightSetting())
                setCupLight(ON, ON);
        }
    }
    updateCupPosition();
    checkCleaningAndEnergySaving();
    updateCupLights();
}
