/*
 * Drives the cup, door and dispensing lights and the guiding LEDs, follows cup presence, and turns
 * door and safety switch changes into signals. A selection handler sets its selected flag, ends
 * the wait for cup removal and calls updateCupLights(); the request then passes through
 * setCupLight(), which applies the light settings, to setCupLightForceState(), which switches the
 * outputs. isAnyCupPresent() reads the same flags to decide what to check. The last requested
 * light states are kept in members, so an output is normally switched only on a change, and code
 * that drives an output directly must update them too. Opening the door stops a running erogation
 * and raises technicalInterventionStarted, an input of the CPU state machine. The environment,
 * configuration and sensor can each be absent, so they are looked up on every use.
 */
#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/LightsSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "machine/multicup/MulticupManager.h"
#include "multimachines/SlaveMachinesManager.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "product/SpecialProduct.h"
#include "userselection/UserSelectionManager.h"

#include "envvar/EnvVars.h"

#include <QTimer>

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

AbstractCupSensor *cupSensor() { return gCoreEnv ? gCoreEnv->cupSensor() : nullptr; }

UserSelectionManager *selection() { return gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr; }

LightsSettings *lightsSettings()
{
    Configuration *configuration = loadedConfiguration();
    return configuration ? configuration->machineSettings()->lightsSettings() : nullptr;
}

// Missing settings count as UVC off.
bool uvcLightOn()
{
    LightsSettings const *lights = lightsSettings();
    return lights && lights->UVCLightSetting();
}

// Without a hardware environment the request is dropped silently, so a stored light state can
// change although nothing was switched.
void switchDevice(int device, bool on)
{
    if (gHardwareEnv)
        gHardwareEnv->setDeviceEnabled(static_cast<HardwareEnvironment::Output>(device), on);
}

bool isTamber() { return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber; }

bool secondDoorLightFitted()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasCupLightDevice;
}

char const *lightName(Machine::LightState state)
{
    switch (state) {
    case Machine::OFF:
        return "OFF";
    case Machine::ON:
        return "ON";
    default:
        return "UNDEFINED";
    }
}

} // namespace

// Can be called again for the same manager: Qt::UniqueConnection keeps a slot from being connected
// twice. A change in cup sensor use also raises cupPositionOkChanged, because the cup position
// answer depends on whether the sensor is active.
void Machine::connectMulticupManager()
{
    connect(m_pMulticupManager.get(), &multicup::MulticupManager::useCupSensorChanged, this,
        &Machine::cupSensorActiveChanged, Qt::UniqueConnection);
    connect(m_pMulticupManager.get(), &multicup::MulticupManager::useCupSensorChanged, this,
        &Machine::cupPositionOkChanged, Qt::UniqueConnection);
    connect(m_pMulticupManager.get(), &multicup::MulticupManager::blockOnMulticupFailureChanged, this,
        &Machine::updateMulticupModuleFailureBlocking, Qt::UniqueConnection);
}

// False means either that there is no protocol yet or that the messages could not be sent.
bool Machine::updateMulticupDeviceParameters()
{
    AbstractErogationProtocol *protocol = m_erogationManager.erogationProtocol();
    return protocol && m_erogationManager.sendMessagesList(protocol->createInitMultiCupParameters());
}

// Cup sensor and cup presence.

void Machine::createCupSensor()
{
    // Comes before cupSensor() is read, so that a simulated sensor created here can be picked up
    // by the rest of the setup.
    if (EnvVars::CupSensorSimulation() && gHardwareEnv)
        gHardwareEnv->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated, 0);
    AbstractCupSensor *sensor = cupSensor();
    if (!sensor)
        return;
    auto applyDump = [sensor] { sensor->setLogInFile(EnvVars::CupSensorDumpToFile()); };
    connect(&EnvVars::CupSensorDumpToFile, &zttools::envvar::EnvVar::changed, sensor, applyDump, Qt::UniqueConnection);
    // The signal reports only later changes, so the present value is applied once by hand.
    applyDump();
    connect(sensor, &AbstractCupSensor::cupPresenceChanged, this, &Machine::onCupSensorChanged, Qt::UniqueConnection);
    // Started after the presence handler is connected, so that the first change found by the loop
    // is not lost.
    sensor->startMeasureLoop();
    bool const simulatedBoard = gCoreEnv && gCoreEnv->isSimulatingActuatorBoard();
    HardwareEnvironment::MachineModel const model
        = gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::MachineModel(0);
    // In these cases the carrier's home position is set to true from here, through the same entry
    // that takes the protocol's reports.
    if (simulatedBoard || model == HardwareEnvironment::VeltaMiravel || model == HardwareEnvironment::NewFenzo)
        sensor->onIsCupCarrierPositionHomeChangedFromProtocol(true);
}

// Has no effect until both a configuration and a sensor exist, so it has to be called again once
// they do.
void Machine::onCupSensorSensibilityChanged()
{
    Configuration *configuration = loadedConfiguration();
    AbstractCupSensor *sensor = cupSensor();
    if (configuration && sensor)
        sensor->setSensibility(static_cast<AbstractCupSensor::CupSensorSensibility>(
            configuration->machineSettings()->cupSensorSensibility()));
}

bool Machine::isCupSensorSimulated() const
{
    AbstractCupSensor const *sensor = cupSensor();
    return sensor && sensor->cupSensorType() == AbstractCupSensor::CupSensorTypeSimulated;
}

// An inactive or missing sensor gives false here, whereas isAnyCupPresent() gives true in the same
// case.
bool Machine::isUserCupPresent() const
{
    AbstractCupSensor const *sensor = cupSensor();
    return sensor && cupSensorActive() && sensor->isCupPresent();
}

// Without a configuration or an active sensor the answer is true, so a machine that cannot detect
// cups is not held up. With a beverage or special product selected, the result is whether a cup is
// there and checkPositionOk has no effect; it matters only before a selection.
bool Machine::isAnyCupPresent(bool checkPositionOk) const
{
    AbstractCupSensor *sensor = cupSensor();
    if (!loadedConfiguration() || !cupSensorActive() || !sensor)
        return true;
    UserSelectionManager *user = selection();
    Beverage *beverage = nullptr;
    SpecialProduct *special = nullptr;
    if (user) {
        if (m_beverageSelected)
            beverage = user->selectedBeverage();
        // A promotion's beverage replaces the plain selection, and further down a beverage takes
        // precedence over a special product.
        if (m_promotionSelected)
            beverage = user->selectedBeverageInPromotion();
        if (m_specialProductSelected)
            special = user->selecteSpecialProduct();
    }
    if (beverage)
        return isCupPresentForBeverageOutlet(beverage);
    if (special)
        return isCupPresentForSpecialProductOutlet(special);
    // Before a selection the position is right when the delivery area is empty.
    bool const present = sensor->isAnyCupPresent(false);
    // With an empty delivery area, checkPositionOk true gives true and false gives false; with a
    // cup standing there, the two answers swap.
    return checkPositionOk ? !present : present;
}

// A missing sensor or a null beverage gives false, unlike the permissive answer of
// isAnyCupPresent() when it finds no sensor.
bool Machine::isCupPresentForBeverageOutlet(Beverage *beverage) const
{
    AbstractCupSensor *sensor = cupSensor();
    if (!sensor)
        return false;
    if (!beverage) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": no beverage specified !";
        return false;
    }
    return sensor->isAnyCupPresent(false);
}

bool Machine::isCupPresentForSpecialProductOutlet(SpecialProduct *product) const
{
    AbstractCupSensor *sensor = cupSensor();
    if (!sensor)
        return false;
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": no Special product specified !";
        return false;
    }
    return sensor->isAnyCupPresent(false);
}

// True means the published cup position must not change now: during an erogation, a delivery or an
// active payment reservation. Without a payment object the position is held too.
bool Machine::holdCupPosition() const
{
    Payment const *payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    if (!payment) {
        LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << "payment is NULL";
        return true;
    }
    if (m_state == CpuStateMachine::StateBeverageErogation || payment->deliveryInProgress())
        return true;
    return payment->isReservationActive();
}

// Emits cupPositionOkChanged only when the reading differs from the stored 0 or 1. While the
// position is held the sensor is not even read, so a cup placed meanwhile shows up at the first
// call after the hold ends.
void Machine::updateCupPosition()
{
    if (holdCupPosition())
        return;
    AbstractCupSensor *sensor = cupSensor();
    if (!sensor) {
        LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << "cupSensor() is NULL";
        return;
    }
    int const present = sensor->isAnyCupPresent(false) ? 1 : 0;
    if (present == m_cupPresentFiltered)
        return;
    m_cupPresentFiltered = present;
    emit cupPositionOkChanged();
}

void Machine::onCupSensorSettingChanged()
{
    if (!loadedConfiguration())
        return;
    // Running out of cups blocks the machine only when the cup sensor is inactive and no
    // multi-machine set-up is active. With the sensor active, for example, the failure remains but
    // does not block.
    if (Failure *noCups = failure(FailureCommonList::FailureNoCups7oz))
        noCups->setIsBlocker(!cupSensorActive() && !isMultiMachinesActive());
    // Must follow the change above, so that the list is worked out with the new blocking flag.
    updateActiveFailures();
}

// Selection.

void Machine::onSelectedBeverageChanged(Product *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << ": Product is NULL !";
        return;
    }
    // Other product types are ignored, so each selection handler reacts only to its own kind.
    if (product->productType() != Product::BeverageType || !loadedConfiguration())
        return;
    // A valid beverage is a selection; an invalid one is treated as a deselection by the code
    // below.
    if (product->isValid()) {
        m_beverageSelected = true;
        setIsWaitingCupRemoval(false);
        updateCupLights();
        return;
    }
    // The lights stay as they are while the customer still has to take the cup or while either
    // light timer is running.
    if (!m_waitingCupRemoval && !m_cupLightTimer.isActive() && !m_uvcLampTimer.isActive())
        setCupLight(OFF, OFF);
    // A deselection clears all three flags, so isAnyCupPresent() returns to its answer for the
    // time before a selection.
    m_beverageSelected = false;
    m_specialProductSelected = false;
    m_promotionSelected = false;
}

void Machine::onSelectedSpecialProductChanged(Product *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << ": Product is NULL !";
        return;
    }
    if (product->productType() != Product::SpecialType || !loadedConfiguration())
        return;
    UserSelectionManager *user = selection();
    // The selection manager must already hold the special product; otherwise neither the flag nor
    // the lights change.
    if (!user || !user->selecteSpecialProduct())
        return;
    m_specialProductSelected = true;
    setIsWaitingCupRemoval(false);
    updateCupLights();
}

void Machine::onSelectedPromotionChanged(Product *product)
{
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << ": Product is NULL !";
        return;
    }
    if (product->productType() != Product::PromotionType || !loadedConfiguration())
        return;
    UserSelectionManager *user = selection();
    // Cup handling applies only to a promotion with a selected beverage. Otherwise the case is
    // logged and the flags and lights stay untouched.
    if (user && user->selectedBeverageInPromotion()) {
        m_promotionSelected = true;
        setIsWaitingCupRemoval(false);
        updateCupLights();
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Machine)
        << Q_FUNC_INFO << ": First product of the Promotion is not a Beverage!";
}

// Also false when nothing is selected, so false does not prove a left outlet.
bool Machine::isBeverageRightOutlet() const
{
    UserSelectionManager *user = selection();
    Beverage *beverage = user ? user->selectedBeverage() : nullptr;
    return beverage && beverage->isRightOutletBeverage();
}

// Lights.

Machine::LightState Machine::cupLight(int channel) const
{
    // Channel 0 is left and 1 is right; another number is logged and gives UNDEFINED. The value is
    // the state last requested, not one read back from the hardware.
    if (channel == 0)
        return m_leftCupLight;
    if (channel == 1)
        return m_rightCupLight;
    LogFormatter(LogLevel::Warning).log(Log::Machine) << Q_FUNC_INFO << ": Bad channel";
    return UNDEFINED;
}

// Mind the argument order, right before left: setCupLight(OFF, ON) lights the left side. This is
// the entry that respects the light settings; setCupLightForceState() does not look at them.
void Machine::setCupLight(LightState rightState, LightState leftState)
{
    if (isCupSensorSimulated())
        LogFormatter(LogLevel::Info).log(Log::Machine).noquote()
            << Q_FUNC_INFO
            << QStringLiteral("Setting cup light L:%1, R:%2")
                   .arg(QLatin1String(lightName(leftState)), QLatin1String(lightName(rightState)));
    if (LightsSettings const *lights = lightsSettings()) {
        // The always-off setting counts only while UVC is off; with UVC on, the requested states
        // pass unchanged.
        if (!lights->UVCLightSetting() && lights->cupLightSetting() == LightsSettings::CupLightsAlwaysOff) {
            rightState = OFF;
            leftState = OFF;
        }
        // Runs even if both lights are already on, so each such request starts the lamp time
        // afresh.
        if (lights->UVCLightSetting() && rightState == ON && leftState == ON)
            startUVCLampTimer(UVCLampMinutes);
    }
    setCupLightForceState(rightState, leftState, false);
}

// Switches a side only when its requested state differs from the stored one, or when force is set.
// A forced call therefore also emits cupLightChanged without a real change.
void Machine::setCupLightForceState(LightState rightState, LightState leftState, bool force)
{
    bool changed = false;
    if (leftState != m_leftCupLight || force) {
        m_leftCupLight = leftState;
        changed = true;
        if (loadedConfiguration()) {
            // The board drives the left light, inverted by the dispensing light's idle status.
            HardwareSettings const *settings = hardwareSettings();
            // The board output is the requested state flipped when the idle status is on. With
            // idleOn true, ON sends false and OFF sends true; with idleOn false, ON sends true.
            bool const idleOn = settings && settings->dispensingLightIdleStatus;
            // The state is the one asked for: the next switch sends it again.
            if (!m_erogationManager.sendDigitalOutput(21, (leftState == ON) != idleOn))
                LogFormatter(LogLevel::Error).log(Log::CanBus)
                    << Q_FUNC_INFO << ": the left cup light was not switched";
        } else {
            // Without a configuration the left light is switched as a local device instead of
            // through the erogation manager.
            switchDevice(DeviceLeftCupLight, leftState == ON);
        }
        // The second door light gives way to the left cup light: with the door light on, it goes
        // off when the left light comes on and returns when that goes off.
        if (secondDoorLightFitted())
            switchDevice(DeviceSecondDoorLight, leftState != ON && m_doorLightState == ON);
    }
    if (rightState != m_rightCupLight || force) {
        m_rightCupLight = rightState;
        changed = true;
        switchDevice(DeviceRightCupLight, rightState == ON);
    }
    if (changed)
        emit cupLightChanged();
}

// UVC lights both sides. Otherwise the right side stays off, and the left side is on for a
// selection or, without one, follows the cup.
void Machine::updateCupLights()
{
    if (uvcLightOn()) {
        setCupLight(ON, ON);
        return;
    }
    LightState left = OFF;
    if (cupLightExpected()) {
        left = ON;
    } else {
        // With no selection and no active sensor there is nothing to follow, so the lights keep
        // their state.
        if (!cupSensorActive())
            return;
        AbstractCupSensor const *sensor = cupSensor();
        left = sensor && sensor->isCupPresent() ? ON : OFF;
    }
    setCupLight(OFF, left);
    // Sent even if setCupLight() changed nothing, so listeners must tolerate repeated signals.
    emit cupLightChanged();
}

bool Machine::cupLightExpected() const
{
    UserSelectionManager *user = selection();
    return user && (user->beverageFromSelection() || user->selecteSpecialProduct());
}

// Gives milliseconds. With an active sensor the value comes from the hardware settings, otherwise
// from the cup removal time multiplied by 10: a setting of 500 gives 5000. Missing settings give
// 0, meaning no waiting.
qint64 Machine::cupLightDelay() const
{
    if (cupSensorActive()) {
        HardwareSettings const *settings = hardwareSettings();
        return settings ? settings->cupLightDelayWithCupSensor : 0;
    }
    Configuration *configuration = loadedConfiguration();
    return configuration ? qint64(configuration->machineSettings()->cupRemovalTime()) * 10 : 0;
}

// The delay is narrowed to int, so it must fit that range before scaling.
void Machine::startCupLightTimer(qint64 delay) { m_cupLightTimer.start(TimerScale::scaled(int(delay))); }

// With UVC on, the cup lights belong to the lamp timer and this expiry leaves them lit.
void Machine::turnOffCupLightAfterTimer()
{
    if (loadedConfiguration() && !uvcLightOn())
        setCupLight(OFF, OFF);
}

void Machine::startUVCLampTimer(int minutes)
{
    if (!uvcLightOn())
        return;
    // The product is computed as int: 30 minutes give 1800000 ms, and values above 35791 minutes
    // would overflow.
    m_uvcLampTimer.start(TimerScale::scaled(minutes * 60000));
}

// Has no UVC test, unlike turnOffCupLightAfterTimer(), because it is this timer that ends the UVC
// lighting.
void Machine::turnOffUVCLightAfterTimer()
{
    if (loadedConfiguration())
        setCupLight(OFF, OFF);
}

// The state is a request: it becomes OFF when the settings are missing or disable the door light,
// and also when the machine is out of service and the settings want it dark there.
// byPassOutOfService lifts only the out-of-service rule.
void Machine::setDoorLight(LightState state, bool byPassOutOfService)
{
    LightsSettings const *lights = lightsSettings();
    if (!lights || !lights->doorLightSetting())
        state = OFF;
    else if (!lights->doorLightSettingInOutOfService() && state == ON && !byPassOutOfService && isOutOfService())
        state = OFF;
    if (state != m_doorLightState) {
        m_doorLightState = state;
        // On this model the door light hangs on the output named for the dispensing light, so
        // testLight() has to make the same distinction.
        if (isTamber()) {
            if (gHardwareEnv)
                gHardwareEnv->setOutputEnabled(HardwareEnvironment::OutputTamberDispensingLight, state == ON);
        } else {
            switchDevice(DeviceDoorLight, state == ON);
        }
    }
    // Refreshed on each call, even when the door light did not change, because the result also
    // depends on whether the cup light timer is running.
    if (secondDoorLightFitted())
        switchDevice(DeviceSecondDoorLight, state == ON && !m_cupLightTimer.isActive());
}

void Machine::setSecondDoorLight(LightState state) { switchDevice(DeviceSecondDoorLight, state == ON); }

// Keeps no stored state, so each call is sent, either as a parameter to the board or to the local
// device, depending on the hardware settings.
void Machine::setDispensingLight(bool lightOn)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << "value: " << lightOn;
    HardwareSettings const *settings = hardwareSettings();
    if (settings && settings->isDispensingLightOnAB()) {
        if (!sendVDBParameter(VirtualDB::VdbDispensingLight, lightOn ? 1 : 0))
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << ": the dispensing light was not switched" << lightOn;
    } else
        switchDevice(DeviceDispensingLight, lightOn);
}

void Machine::turnOffAllLight(bool doorlight)
{
    turnOffAllLightExceptDispensingLight(doorlight);
    setDispensingLight(false);
}

void Machine::turnOffAllLightExceptDispensingLight() { turnOffAllLightExceptDispensingLight(false); }

// Passing true only asks for the door light; setDoorLight() can still turn it off according to the
// settings.
void Machine::turnOffAllLightExceptDispensingLight(bool doorlight)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO << false;
    setCupLightForceState(OFF, OFF, false);
    setDoorLight(doorlight ? ON : OFF, false);
    if (!m_givingChange)
        setLedsForUserGuiding(false, false);
}

void Machine::testLight(bool turnOffAfterTimer)
{
    // The outputs below are driven directly, past the light settings. Storing ON here matters for
    // the end of the test: turnOffAllLight() would otherwise find the lights stored as OFF and
    // skip switching them.
    m_leftCupLight = ON;
    m_rightCupLight = ON;
    switchDevice(DeviceLeftCupLight, true);
    switchDevice(DeviceRightCupLight, true);
    switchDevice(DeviceLightTest, true);
    if (m_doorLightState != ON) {
        m_doorLightState = ON;
        if (isTamber()) {
            if (gHardwareEnv)
                gHardwareEnv->setOutputEnabled(HardwareEnvironment::OutputTamberDispensingLight, true);
        } else {
            switchDevice(DeviceDoorLight, true);
        }
    }
    setDispensingLight(true);
    if (turnOffAfterTimer)
        QTimer::singleShot(TimerScale::scaled(LightTestDuration), this, [this] { turnOffAllLight(); });
}

// Acts only on the Tamber board. While change is being given, calls are ignored, so that other
// events cannot disturb the change LED.
void Machine::setLedsForUserGuiding(bool moneyLed, bool changeGiverLed)
{
    if (m_givingChange || !isTamber() || !gHardwareEnv
        || gHardwareEnv->platform() != HardwareEnvironment::PlatformBoard)
        return;
    Configuration *configuration = loadedConfiguration();
    // Without a coin device, or out of service, both LEDs are forced off whatever was asked.
    if (!configuration || !configuration->physicalMachine()->hasCoin() || isOutOfService()) {
        moneyLed = false;
        changeGiverLed = false;
    }
    if (moneyLed != m_moneyLed) {
        m_moneyLed = moneyLed;
        gHardwareEnv->setBlinkOutputEnabled(HardwareEnvironment::OutputTamberLed1, moneyLed);
    }
    if (changeGiverLed != m_changeGiverLed) {
        m_changeGiverLed = changeGiverLed;
        gHardwareEnv->setBlinkOutputEnabled(HardwareEnvironment::OutputTamberLed2, changeGiverLed);
    }
}

void Machine::onGiveChangeStarted()
{
    // The LEDs must be set before the flag, since setLedsForUserGuiding() returns at once when
    // m_givingChange is true.
    if (!m_givingChange)
        setLedsForUserGuiding(false, true);
    m_givingChange = true;
}

void Machine::onGiveChangeEnded()
{
    QTimer::singleShot(TimerScale::scaled(ChangeGivenLedDelay), this, [this] {
        // Here the flag is cleared first, for the same reason: with it still set, the switch back
        // to the money LED would be ignored. Until the delay ends, the change LED keeps its state.
        m_givingChange = false;
        setLedsForUserGuiding(true, false);
    });
}

// Door and safety switch.

void Machine::setDoorOpened(bool opened)
{
    // Repeated reports of the same position stop here, so signals and telemetry go out once per
    // change.
    if (m_doorOpened == opened)
        return;
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Machine | Log::EnergySaving)
        << Q_FUNC_INFO << " doorOpened: " << opened;
    m_doorOpened = opened;
    emit doorOpenedChanged();
    // The two events carry opposite values: opening sends EGS true and EGT false, closing the
    // reverse.
    emit notifyTelemetryEvent(QStringLiteral("EGS"), opened, QString(), QString());
    emit notifyTelemetryEvent(QStringLiteral("EGT"), !opened, QString(), QString());
    HardwareSettings const *settings = hardwareSettings();
    // The canister failure is hidden while the door is open and shown again when it closes.
    if (settings && settings->hideEspressoCanisterFailureIfDoorOpened())
        if (Failure *canister = failure(FailureCommonList::FailureEspressoCanisterNotPresent))
            canister->setIsHidden(opened);
    // Only with this switch does canEnterInServiceMenu() take the door position into account.
    if (settings && settings->hasABDoorSwitch())
        emit canEnterInServiceMenuChanged();
    // The rest belongs to opening; closing the door does not end the technical intervention here.
    if (!opened)
        return;
    if (isErogating())
        stopErogation();
    if (!m_erogationManager.sendCPUInMenuStateToAB(true))
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": the menu state was not sent to the actuator board";
    // Set before the signal, so that a listener testing the flag finds it true. The signal feeds
    // the CPU state machine.
    m_technicalIntervention = true;
    emit technicalInterventionStarted();
}

// Lights the left cup side when the delivery door opens on demand and there is a selection or a
// cup. Without an active cup sensor isAnyCupPresent() answers true, so the light comes on then
// too.
void Machine::handleDoorStatusChanged()
{
    core::dadd::DeliveryAreaDoorDeviceManager const *door = m_erogationManager.daddManager();
    if (!door->doorOpening() || !door->recentOpeningOnDemand())
        return;
    if (!cupLightExpected() && !isAnyCupPresent(false))
        return;
    setCupLight(OFF, ON);
    // When the delay ends, a running cup light timer takes precedence and the light is left to it.
    QTimer::singleShot(TimerScale::scaled(int(cupLightDelay())), this, [this] {
        if (!m_cupLightTimer.isActive())
            setCupLight(OFF, OFF);
    });
}

// The door counts as opened only if the service menu may be entered; otherwise it is reported
// closed. The simulated closing is scheduled either way.
void Machine::simulateDoorOpened()
{
    setDoorOpened(canEnterInServiceMenu());
    QTimer::singleShot(TimerScale::scaled(SimulatedDoorClosingDelay), this, &Machine::simulateDoorClosed);
}

// A rising edge on the safety pin means connected, a falling edge disconnected. The level of each
// reported pin, the safety pin included, also goes to m_inputsCheck.
void Machine::onGpioRising(int gpio)
{
    if (gpio == SafetySwitchGpio)
        m_safetySwitch.setSwitchConnected(true);
    m_inputsCheck.setGpioCurrentVal(gpio, 1);
}

void Machine::onGpioFalling(int gpio)
{
    if (gpio == SafetySwitchGpio)
        m_safetySwitch.setSwitchConnected(false);
    m_inputsCheck.setGpioCurrentVal(gpio, 0);
}

// On board builds emulation is accepted only with a simulated actuator board or a machine known to
// have no safety switch; missing hardware settings lead to a refusal. Other builds accept it every
// time.
void Machine::emulateSafetySwitch(bool status)
{
    bool allowed = true;
#ifdef PLATFORM_BOARD
    HardwareSettings const *settings = hardwareSettings();
    allowed = (gCoreEnv && gCoreEnv->isSimulatingActuatorBoard()) || (settings && !settings->hasSafetySwitch());
#endif
    if (!allowed) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Safety switch emulation refused: the machine has a real safety switch";
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Emulating safety switch changing to:" << status;
    m_safetySwitchEmulated = status;
    m_safetySwitch.setSwitchConnected(status);
}

// Windows and desktop platforms always get access. Elsewhere it depends on debug mode, the logo
// setting, a simulated board, and either the door position or the safety switch.
bool Machine::canEnterInServiceMenu() const
{
    HardwareEnvironment const *hardware = gHardwareEnv;
    if (hardware
        && (hardware->operatingSystem() == HardwareEnvironment::Windows
            || hardware->platform() == HardwareEnvironment::PlatformDesktop))
        return true;
    bool const debugMode = hardware && hardware->isDebugMode();
    Configuration *configuration = loadedConfiguration();
    bool const simulated = gCoreEnv && gCoreEnv->isSimulatingActuatorBoard();
    // The answer with and without the grants that only a test set-up gives.
    auto decide = [&](bool debug, bool simulatedBoard) {
        if (debug)
            return true;
        if (!configuration)
            return false;
        bool const a = configuration->generalSettings()->accessInMenuWithLogo() || simulatedBoard;
        HardwareSettings const *settings = hardwareSettings();
        // With a door switch on the board, an open door grants access and the safety switch is not
        // consulted. Without one, a safety switch in any state other than connected grants it.
        if (settings && settings->hasABDoorSwitch())
            return m_doorOpened || a || simulatedBoard;
        return a || m_safetySwitch.state() != ConnectivitySwitch::StateConnected;
    };
    bool const granted = decide(debugMode, simulated);
#ifdef PLATFORM_BOARD
    // The second evaluation leaves the answer as it is; it only finds out whether the access rests
    // on the test grants alone, so that this can be logged.
    if (granted && !decide(false, false))
        LogFormatter(LogLevel::Warning).log(Log::Machine)
            << Q_FUNC_INFO << "Technician menu granted by the debug mode or the simulated board only";
#endif
    return granted;
}

// Follows m_state, which cpuStateMachineOnEnter() updates after the entry actions, so it is still
// false while those run.
bool Machine::isTechicalMenuOpened() const { return m_state == CpuStateMachine::StateTechnicalIntervention; }

bool Machine::technicalUiVisible() const { return gCoreEnv && gCoreEnv->isTechnicalUiVisible(); }

// Multi-cup gripper and cup catcher.

bool Machine::sendGripperPositionInColumn(int colNumber)
{
    // Columns 1 to 5 map to consecutive parameters starting at that of column 1, so column 3 uses
    // an offset of 2. The identifiers must stay consecutive.
    if (colNumber < 1 || colNumber > 5)
        return false;
    return sendVDBParameter(VirtualDB::VDB_eMCD_Set_TipoColBicch_Col1 + colNumber - 1);
}

bool Machine::testGripperPositionWithCol(int gripperPosition, int colNumber)
{
    AbstractCupSensor *sensor = cupSensor();
    // Asks the sensor directly, because Machine::isAnyCupPresent() also answers true or false by
    // selection state. A missing sensor refuses the test, since a free path cannot be confirmed.
    if (!sensor || sensor->isAnyCupPresent(false)) {
        LogFormatter(LogLevel::Warning).log(Log::Machine)
            << Q_FUNC_INFO << "Unable to perform test, cup could be in the way";
        return false;
    }
    if (gripperPosition < 1 || gripperPosition > 3600)
        return false;
    // The values of all five columns are sent before the first movement step; one failed send
    // abandons the test.
    for (int column = 1; column <= 5; ++column) {
        if (!sendGripperPositionInColumn(column)) {
            LogFormatter(LogLevel::Error).log(Log::Machine)
                << Q_FUNC_INFO << ": the gripper position of column" << column << "was not sent";
            return false;
        }
    }
    // A step succeeds only if the command was sent and the reply matches the expected value, so
    // the chains below stop at the first failure.
    auto step = [this](int value, int expected) {
        return sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, value)
            && isQuickStepMaintenanceResponseValid(expected);
    };
    // The position travels with 1000 added: 1200 is sent as 2200. The accepted range thus becomes
    // 1001 to 4600, clear of the small step codes such as 80 and 91.
    if (!step(80, 81) || !step(gripperPosition + 1000, 0))
        return false;
    if (colNumber < 1 || colNumber > 5)
        return false;
    // Columns 1 to 5 become step codes 82 to 86; column 3, for example, sends 84.
    return step(81 + colNumber, 0);
}

bool Machine::closeCupCatcher()
{
    Configuration *configuration = loadedConfiguration();
    // Configuration and multi-cup fitting are tested before the manager is used, so the manager is
    // needed only on machines that have the unit.
    if (!configuration || !configuration->physicalMachine()->hasMulticup() || m_pMulticupManager->cupCatcherDisabled())
        return false;
    return sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, 91) && isQuickStepMaintenanceResponseValid(0);
}
