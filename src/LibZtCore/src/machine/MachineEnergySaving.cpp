// Energy saving: how the machine applies a mode (lights, board heating parameters, display brightness), when it
// postpones a change, how a touch wakes it, and its part of the self-learning bookkeeping.

#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "Log.h"
#include "LogFormatter.h"
#include "VirtualDB.h"
#include "canbus/CanMessage.h"
#include "configuration/Configuration.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/TaskTime.h"
#include "machine/TimeBandDataSettings.h"

namespace {

// Gives null while the environment or its configuration is missing, so callers need a single check
// before they reach the settings.
Configuration *loadedConfiguration()
{
    return gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
}

// The configuration must not be null: it is dereferenced unchecked, so callers test
// loadedConfiguration() first.
EnergySavingSettings *energySettings(Configuration *configuration)
{
    return configuration->machineSettings()->energySavingSettings();
}

// UndefinedMode counts as not saving, just like OnMode, so a change to it is announced as the end
// of energy saving.
bool isSavingMode(int mode)
{
    return mode != EnergySavingSettings::OnMode && mode != EnergySavingSettings::UndefinedMode;
}

QString quotedDay(int day) { return QStringLiteral("\"%1\"").arg(TaskTime::dayStringFromInt(day)); }

// Boiler values of the board's parameter message, espresso temperature first.
struct BoilerValues
{
    int espresso;
    int instant;
    int maxDelta;
    int idleTime;
    int minTemperature;
    int threshold;
};

// Goes out unchanged as the last boiler value in the normal and in the saving message.
constexpr int BoilerLastValue = 190;

} // namespace

// The flag alone is enough for true. Otherwise the boiler switch-off setting, DeepMode and the
// absence of a heating phase must all hold. The heating phase is excluded because
// setEnergySavingLightBoiler() then sends real temperatures although the mode is still DeepMode.
bool Machine::deepModeActiveWithBoilersSwitchedOff() const
{
    if (m_deepModeWithBoilersOff)
        return true;
    Configuration *configuration = loadedConfiguration();
    return configuration && energySettings(configuration)->switchOffTheBoiler()
        && m_energyMode == EnergySavingSettings::DeepMode && !m_energySavingTimer.isDeepModeHeating();
}

// The mode is stored before it is applied, because setEnergySavingLightBoiler() takes its mode
// from m_energyMode. A call with the current mode sends nothing, and no signal is emitted here:
// callers that need energySavingFinished() emit it themselves.
void Machine::setEnergyMode(EnergySavingSettings::EnergyMode mode)
{
    if (m_energyMode == mode)
        return;
    m_energyMode = mode;
    setEnergySavingLightBoiler();
}

// Works in two stages: the switch picks the target values for m_energyMode, then the lights, the
// board messages and the display brightness go out in that order. The answer is false without a
// configuration, when the fan or boiler settings are refused, or when the brightness cannot be
// set. Nothing already sent is taken back.
bool Machine::setEnergySavingLightBoiler()
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO << "No configuration loaded";
        return false;
    }
    MachineSettings *settings = configuration->machineSettings();
    InstantSettings *instant = settings->instantSettings();
    EnergySavingSettings *energy = settings->energySavingSettings();
    PhysicalMachine const *physical = configuration->physicalMachine();
    auto const mode = static_cast<EnergySavingSettings::EnergyMode>(m_energyMode);

    // The normal settings are the starting values. OnMode and the default case leave them as they
    // are, so only the saving modes have to replace something.
    int espresso = settings->boilerEspressoTemperature();
    int instantTemperature = instant->boilerInstantTemperature();
    int brightness = settings->displayBacklight();
    bool lights = true;
    bool boilersOff = false;
    // A refused message is logged and makes the answer false; the other settings are still sent.
    bool sent = true;
    // The function signature is captured because Q_FUNC_INFO inside the lambda would name the
    // lambda instead of this method.
    auto updateFan = [this, &sent, signature = Q_FUNC_INFO] {
        if (updateFanForEnergySaving())
            return;
        sent = false;
        LogFormatter(LogLevel::Error).log(Log::EnergySaving) << signature << ": the fan settings were not sent";
    };
    // Outside the saving modes the dispensing light follows the CPU state. The next state counts
    // too, so a call made during the change to StateReady already switches the light on. SoftMode
    // and DeepMode overwrite this with their own light setting.
    bool dispensingLight = m_cpuStateMachine.state() == CpuStateMachine::StateReady
        || m_cpuStateMachine.nextState() == CpuStateMachine::StateReady;
    bool const wakeUpHeating = m_energySavingTimer.isDeepModeHeating();
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << Q_FUNC_INFO << "mode:" << EnergySavingSettings::modeToString(mode);

    switch (mode) {
    case EnergySavingSettings::SoftMode:
        lights = energy->lightEnableSoftMode();
        espresso = energy->boilerTemperatureEspressoSoftMode();
        instantTemperature = energy->boilerTemperatureInstantSoftMode();
        brightness = getBrightnessValueFromEnum(energy->displayContrastValueSoftMode());
        updateFan();
        dispensingLight = lights;
        break;
    case EnergySavingSettings::DeepMode: {
        lights = energy->lightEnableDeepMode();
        // While DeepMode is heating up, the boilers get the normal temperatures, or the soft ones
        // if the current time band is a SoftMode band. Lights and brightness keep their deep
        // values during this phase. Without a current band the normal temperatures stay.
        if (wakeUpHeating) {
            TimeBandDataSettings const *band = m_energySavingTimer.currentTimeBand();
            if (band && band->value() == EnergySavingSettings::SoftMode) {
                espresso = energy->boilerTemperatureEspressoSoftMode();
                instantTemperature = energy->boilerTemperatureInstantSoftMode();
            }
        } else if (energy->switchOffTheBoiler()) {
            // The temperatures keep their normal values here, but they are not used: the branch
            // for switched-off boilers sends no boiler message.
            boilersOff = true;
        } else {
            espresso = energy->boilerTemperatureEspressoDeepMode();
            instantTemperature = energy->boilerTemperatureInstantDeepMode();
        }
        brightness = getBrightnessValueFromEnum(energy->displayContrastValueDeepMode());
        updateFan();
        dispensingLight = lights;
        break;
    }
    case EnergySavingSettings::OnMode:
        updateFan();
        break;
    default:
        break;
    }
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO << "lightMode:" << lights;

    // While the menu page is open the door, guiding and cup lights are left alone; boilers and
    // brightness are still updated.
    if (!m_isInMenuPage) {
        if (lights) {
            setDoorLight(ON);
            // The guiding LEDs are not touched while change is being given.
            if (!m_givingChange)
                setLedsForUserGuiding(true, false);
            // A running cup light timer means that the light is still wanted, so it is not
            // switched off early.
            if (!m_cupLightTimer.isActive())
                setCupLight(OFF, OFF);
        } else {
            turnOffAllLightExceptDispensingLight();
        }
    }

    // These messages travel with the boiler parameters. The list passes to
    // sendBoilerParametersToAB() in the branches that send, and the branch that does not send has
    // to delete them itself.
    QList<CanMessage *> prepared;
    HardwareSettings const *hardware = hardwareSettings();
    AbstractErogationProtocol *protocol = m_erogationManager.erogationProtocol();
    if (hardware && hardware->isDispensingLightOnAB() && protocol)
        prepared.append(protocol->createSetParameterMessage(VirtualDB::VdbDispensingLight, dispensingLight ? 1 : 0));

    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO << "boiler Temperature: " << espresso;
    // The heating phase of DeepMode is treated like OnMode here: it needs the real limits from the
    // settings, not the lowered ones of a saving mode.
    if (mode == EnergySavingSettings::OnMode || wakeUpHeating) {
        // The threshold follows the way instant products get hot water: the instant value applies
        // with a separate instant boiler and also when the espresso boiler serves them.
        int const threshold = physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant()
            ? instant->thresoldInstantTLowFailureSolved()
            : settings->thresoldEsTLowFailureSolved();
        // The stop flag is set before the new parameters go out and cleared afterwards, even when
        // sending fails, so a refused message does not leave it set.
        m_erogationManager.setStopABHeating(true);
        if (!m_erogationManager.sendBoilerParametersToAB(espresso, instantTemperature,
                settings->boilerEspressoMaxDeltaTemperature(), settings->idleTimeBeforeMaxEspressoTemperature(),
                settings->boilerEspressoMinTemperature(), threshold, BoilerLastValue, prepared)) {
            sent = false;
            LogFormatter(LogLevel::Error).log(Log::EnergySaving)
                << Q_FUNC_INFO << ": the boiler settings were not sent";
        }
        m_erogationManager.setStopABHeating(false);
    } else if (boilersOff) {
        // No send call takes over the prepared messages in this case, so they are freed here. The
        // stop flag set next stays set; a later pass through one of the sending branches clears
        // it.
        qDeleteAll(prepared);
        m_erogationManager.setStopABHeating(true);
    } else {
        // The limits are derived from the boiler that exists: espresso if there is one, otherwise
        // instant. With a reference of 700 the minimum becomes 600 and the threshold 640, so both
        // move down with the saving temperature. The maximum delta is 0 in this branch.
        int const reference = physical->hasEspressoBoiler() ? espresso : instantTemperature;
        m_erogationManager.setStopABHeating(true);
        if (!m_erogationManager.sendBoilerParametersToAB(espresso, instantTemperature, 0,
                settings->idleTimeBeforeMaxEspressoTemperature(), reference - 100, reference - 60, BoilerLastValue,
                prepared)) {
            sent = false;
            LogFormatter(LogLevel::Error).log(Log::EnergySaving)
                << Q_FUNC_INFO << ": the energy-saving boiler settings were not sent";
        }
        m_erogationManager.setStopABHeating(false);
    }

    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO << "Display Brightness: " << brightness;
    // A missing hardware environment counts as a failed change. This is only a warning, but it
    // makes the result false even when every message was sent.
    bool const done
        = gHardwareEnv && gHardwareEnv->setDeviceSetting(HardwareEnvironment::DeviceSettingBrightness, brightness);
    if (!done)
        LogFormatter(LogLevel::Warning).log(Log::EnergySaving) << Q_FUNC_INFO << "Error changing display Brightness";
    return done && sent;
}

// Brings the machine in line with the mode of the energy saving timer. The settings are applied
// before the signal, so receivers find the new mode already stored. A change from SoftMode to
// DeepMode emits energySavingStarted() again, because both are saving modes; an unchanged mode
// emits nothing.
void Machine::updateEnergySavingStates()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO;
    int const mode = m_energySavingTimer.actualMode();
    if (mode == m_energyMode)
        return;
    m_energyMode = mode;
    setEnergySavingLightBoiler();
    if (isSavingMode(mode))
        emit energySavingStarted();
    else
        emit energySavingFinished();
}

// The mode argument matters only while a dispensing runs. Otherwise updateEnergySavingStates()
// asks the timer for its current mode, so an argument that is out of date by now cannot be
// applied.
void Machine::changeEnergySavingStatesOrConditions(int mode)
{
    if (!loadedConfiguration())
        return;
    if (isErogating()) {
        if (mode == EnergySavingSettings::DeepMode) {
            LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
                << "EnergySaving DeepMode postponed due to isErogating!";
            // The change is only remembered; startPostponedEnergySaving() takes it up later.
            m_postponedEnergyModes.append(EnergySavingSettings::DeepMode);
        } else {
            LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
                << "EnergySaving SoftMode timer rearmed due to isErogating!";
            // Any mode other than DeepMode ends here. The soft countdown starts afresh instead of
            // being queued, so SoftMode has to wait its full time again.
            rearmSoftModeTimer();
        }
        return;
    }
    // With the menu page open the change is dropped, not queued.
    if (!m_isInMenuPage)
        updateEnergySavingStates();
}

// Only the last postponed mode counts, however many were collected. The list is emptied before the
// call because changeEnergySavingStatesOrConditions() appends to it again if a dispensing is still
// running; clearing it afterwards would lose that entry.
void Machine::startPostponedEnergySaving()
{
    if (m_postponedEnergyModes.isEmpty())
        return;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << "Start EnergySaving that was postponed!";
    int const mode = m_postponedEnergyModes.last();
    m_postponedEnergyModes.clear();
    changeEnergySavingStatesOrConditions(mode);
}

// A touch has an effect only while the timer is in SoftMode; in DeepMode it returns at once. The
// countdown is restarted in either case, and the machine is brought back to OnMode only if the CPU
// state machine has really reached StateEnergySaving.
void Machine::onClickedEnergySaving()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO;
    if (m_energySavingTimer.actualMode() != EnergySavingSettings::SoftMode)
        return;
    rearmSoftModeTimer();
    if (m_cpuStateMachine.state() == CpuStateMachine::StateEnergySaving) {
        setEnergyMode(EnergySavingSettings::OnMode);
        emit energySavingFinished();
    }
}

// Switching the function on needs no action here. Switching it off emits energySavingFinished()
// even if the machine was already in OnMode, where setEnergyMode() does nothing.
void Machine::onEnergySavingEnableChanged(bool enable)
{
    if (enable)
        return;
    setEnergyMode(EnergySavingSettings::OnMode);
    emit energySavingFinished();
}

// Outside SoftMode the countdown is stopped, so one left over from an earlier time band cannot run
// out in another mode.
void Machine::rearmSoftModeTimer()
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO << "No configuration loaded";
        return;
    }
    if (m_energySavingTimer.actualMode() == EnergySavingSettings::SoftMode)
        m_energySavingTimer.startSoftModeTimer(energySettings(configuration)->timeToSoftMode());
    else
        m_energySavingTimer.stopSoftModeTimer();
}

// Does nothing until the dispensing manager has finished its initialization, so it has to be
// called again after that. The unique connection makes repeated calls harmless: a band change
// still arrives once.
void Machine::updateEnergySavingTimers()
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << Q_FUNC_INFO;
    Configuration *configuration = loadedConfiguration();
    if (!configuration || m_erogationManager.state() != ErogationManager::StateInitializationDone)
        return;
    EnergySavingSettings *energy = energySettings(configuration);
    connect(&m_energySavingTimer, &EnergySavingTimer::energySavingTimeBandChanged, this,
        &Machine::changeEnergySavingStatesOrConditions, Qt::UniqueConnection);
    // init() comes before the query, so that actualMode() is read from the initialized timer.
    m_energySavingTimer.init();
    if (m_energySavingTimer.actualMode() == EnergySavingSettings::SoftMode)
        m_energySavingTimer.startSoftModeTimer(energy->timeToSoftMode());
}

// A null configuration detaches the payment timer from its current state. This comes before the
// initialization check, so the pointer is dropped whatever state the dispensing manager is in.
void Machine::updateTimeBandTimers(Configuration const *configuration)
{
    if (!configuration) {
        m_paymentTimeBandTimer.setptrToActualState(nullptr);
        return;
    }
    if (m_erogationManager.state() != ErogationManager::StateInitializationDone)
        return;
    connect(&m_paymentTimeBandTimer, &PaymentTimeBandTimer::paymentTimeBandChanged, this,
        &Machine::paymentTimeBandChanged, Qt::UniqueConnection);
    m_paymentTimeBandTimer.init();
}

// Restores the normal brightness only. The energy mode, lights and boilers stay as they are, and
// no energy saving signal is emitted.
void Machine::turnDisplayOn()
{
    LogFormatter(LogLevel::Debug).log(Log::StateMachine) << Q_FUNC_INFO;
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return;
    if (!gHardwareEnv
        || !gHardwareEnv->setDeviceSetting(
            HardwareEnvironment::DeviceSettingBrightness, configuration->machineSettings()->displayBacklight()))
        LogFormatter(LogLevel::Warning).log(Log::StateMachine) << Q_FUNC_INFO << "Error changing display Brightness";
}

bool Machine::updateFanForEnergySaving() { return m_erogationManager.updateFanForEnergySaving(); }

// Without a configuration the limit is 6.
int Machine::limitOfSelectionsSelfLearningMode() const
{
    Configuration *configuration = loadedConfiguration();
    return configuration ? energySettings(configuration)->limitOfSelectionsSelfLearningMode() : 6;
}

// The count is raised in memory first and the new total is written, not a difference. The
// manager's slot index is passed on plus one: index 0 addresses slot 1 in the table.
void Machine::increaseSelfLearningEnergySavingCountAndUpdateDb()
{
    int const count = m_selfLearning.increaseSelfLearningEnergySavingSelectionsCount();
    // The count goes on in memory: the next update stores the whole count of the slot.
    if (!m_database.updateSelfLearningEnergySavingTable(
            SelfLearningEnergySavingManager::selfLearningEnergySavingIndex() + 1, count))
        LogFormatter(LogLevel::Error).log(Log::EnergySaving)
            << Q_FUNC_INFO << ": the self-learning selection count was not stored" << count;
}

void Machine::shiftsEnergySavingSelfLearningSlots(int day) { m_selfLearning.shiftSlotsOfSelectedDay(day); }

void Machine::checkActualSlotForSelfLearningEnergySavingManagement()
{
    LogFormatter(LogLevel::Info).log(Log::EnergySaving)
        << "Check actual Slot of Self Learning Energy Saving Management";
    m_energySavingTimer.checkTimerForSelfLearningEnergySavingManagement();
}

// The selected day is yesterday, because the shift just after midnight concerns the day that has
// ended. Qt counts Monday as 1 and Sunday as 7, so Wednesday (3) gives 2 and Monday (1) wraps
// round to 7.
int Machine::selectedDaySelfLearningEnergySaving() const
{
    int const today = LocalClock::now().date().dayOfWeek();
    int const day = today == 1 ? 7 : today - 1;
    LogFormatter(LogLevel::Info).log(Log::EnergySaving).noquote()
        << "Selected day for Self Learning Energy saving Shitf Slots " << quotedDay(day);
    return day;
}

// The day is determined once and used for both the memory and the database, so the two cannot work
// on different days.
void Machine::execMidnightOperationsForSelfLearningEnergySaving()
{
    LogFormatter(LogLevel::Info).log(Log::EnergySaving) << "Exec Self Learning Energy Saving Midnight Operations";
    int const day = selectedDaySelfLearningEnergySaving();
    m_selfLearning.shiftSlotsOfSelectedDay(day);
    // The slots stay shifted in memory, the stored ones are not.
    if (!updateSelfLearningEnergySavingDbSlots(day))
        LogFormatter(LogLevel::Error).log(Log::EnergySaving)
            << Q_FUNC_INFO << ": the midnight shift of the self-learning slots was not stored";
}

// The latest shift day moves on only after the slots themselves are stored. If just saving that
// day fails, the error is logged and the answer is still true, because the slots were written.
bool Machine::updateSelfLearningEnergySavingDbSlots(int day)
{
    LogFormatter(LogLevel::Info).log(Log::EnergySaving).noquote()
        << "Going to update Self Learning Energy Saving Slots of Selected day" << quotedDay(day);
    if (!m_database.updateSelfLearningEnergySavingSlotsOfLastDay(day)) {
        LogFormatter(LogLevel::Error).log(Log::EnergySaving).noquote()
            << "Failed of update Self Learning Energy Saving Slots of Selected day" << quotedDay(day);
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::EnergySaving).noquote()
        << "Update Self Learning Energy Saving Slots of Selected day" << quotedDay(day) << "done successfully";
    m_selfLearning.setSelfLearningSlotsShiftLatestDay(day);
    if (!m_database.saveSelfLearningEnergySavingSlotShiftLatestDay(day))
        LogFormatter(LogLevel::Error).log(Log::EnergySaving).noquote()
            << "Failed of update last day of slot shift in machine database" << quotedDay(day);
    return true;
}

// Makes up for shifts missed at midnight, for example while the machine was off. It does nothing
// if no shift was ever made or yesterday's is already done.
void Machine::checkEnergySavingSelfLearningSlotsAndUpdateDb()
{
    LogFormatter(LogLevel::Info).log(Log::EnergySaving) << "Check Energy Saving Slots and update Machine Database";
    // With latest 2 (Tuesday) and today 5 (Friday), the loop shifts days 3 and 4 and yesterday
    // becomes 4. With latest 6 and today 2 the loop starts at 7, shifts nothing, and only the
    // latest day is set to 1.
    int const latest = m_selfLearning.getSelfLearningSlotsShiftLatestDay();
    int const today = LocalClock::now().date().dayOfWeek();
    int const yesterday = today == 1 ? 7 : today - 1;
    if (m_selfLearning.slotsShiftNeverExecuted() || latest == yesterday)
        return;
    // The catch-up stays within the week: it never crosses Sunday.
    for (int day = latest + 1; day < today; ++day) {
        LogFormatter(LogLevel::Info).log(Log::EnergySaving).noquote()
            << "Self Learning Slots Shift for" << quotedDay(day);
        m_selfLearning.shiftSlotsOfSelectedDay(day);
        if (!m_database.updateSelfLearningEnergySavingSlotsOfLastDay(day)) {
            LogFormatter(LogLevel::Error).log(Log::EnergySaving).noquote()
                << "Failed of update Self Learning Energy Saving Slots of Selected day" << quotedDay(day);
            // After a database error the remaining days are skipped. Yesterday is noted as the
            // latest day in memory, while the stored day is not written.
            m_selfLearning.setSelfLearningSlotsShiftLatestDay(yesterday);
            return;
        }
    }
    m_selfLearning.setSelfLearningSlotsShiftLatestDay(yesterday);
    if (!m_database.saveSelfLearningEnergySavingSlotShiftLatestDay(yesterday))
        LogFormatter(LogLevel::Error).log(Log::EnergySaving).noquote()
            << "Failed of update last day of slot shift in machine database" << quotedDay(yesterday);
}
