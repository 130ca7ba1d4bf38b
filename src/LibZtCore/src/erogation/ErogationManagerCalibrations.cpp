// ErogationManager: the calibrations of the technician menu.

#include "erogation/ErogationManager.h"

#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "HardwareSettings.h"
#include "VirtualDB.h"
#include "canbus/CanMessage.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QTimer>

namespace {

using FC = FailureCommonList;
using Type = AbstractErogationProtocol::ErogationType;
using Step = AbstractPreparationStep;

// These values are cast to ErogationType in dispenseCalibration. The canister value also serves
// the volumetric grinder calibration when its caller names no type.
constexpr int CanisterCalibrationType = 10;
constexpr int LowSpeedPumpCalibrationType = 100;
constexpr int HighSpeedPumpCalibrationType = 101;
constexpr char CalibrationDescription[] = "Powder calibration fake recipe";

Machine *hub() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

Configuration *activeConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// Null when either the core environment or the configuration is absent. Callers treat that as a
// reason to refuse the calibration or to fall back to defaults.
PhysicalMachine *physicalMachine()
{
    Configuration *configuration = activeConfiguration();
    return configuration ? configuration->physicalMachine() : nullptr;
}

MachineSettings *machineSettings()
{
    Configuration *configuration = activeConfiguration();
    return configuration ? configuration->machineSettings() : nullptr;
}

// Without a machine, or for a failure the machine does not have, the answer is false, so a missing
// entry does not block a calibration.
bool failureActive(FC::FailureID id)
{
    Machine const *machine = hub();
    Failure const *entry = machine ? machine->failure(id) : nullptr;
    return entry && entry->isActive();
}

// The water calibration of the physical machine, to be put back when a store refuses a new one.
struct WaterCalibration
{
    // The copy must be taken before the first new value is written, and the pointer must not be
    // null. A later copy would restore the new values instead of the old ones.
    explicit WaterCalibration(PhysicalMachine const *physical)
        : flowMeter(physical->flowMeterCalibration)
        , lowDose(physical->calibrationInstantLowDoseValue())
        , highDose(physical->calibrationInstantHighDoseValue())
        , lowPwm(physical->instantLowMediumPwm)
        , highPwm(physical->instantHighMediumPwm)
    {
    }

    // Changes memory only. If the configuration has already stored the new values, it must be
    // saved again afterwards.
    void restore(PhysicalMachine *physical) const
    {
        physical->flowMeterCalibration = flowMeter;
        physical->setCalibrationInstantLowDoseValue(lowDose);
        physical->setCalibrationInstantHighDoseValue(highDose);
        physical->instantLowMediumPwm = lowPwm;
        physical->instantHighMediumPwm = highPwm;
    }

    int flowMeter;
    int lowDose;
    int highDose;
    int lowPwm;
    int highPwm;
};

// The values of the physical machine kept in the configuration and in the machine database. A refusal gives the
// previous values back, in memory and in the configuration when it had taken the new ones.
[[nodiscard]] bool saveCalibrationValues(PhysicalMachine *physical, WaterCalibration const &previous, char const *caller)
{
    Configuration *configuration = activeConfiguration();
    // The configuration is written first. If it refuses, nothing has been stored yet and restoring
    // the values in memory is enough.
    if (configuration && !configuration->savePhysicalMachine()) {
        previous.restore(physical);
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << caller << ": the water calibration was not stored in the configuration";
        return false;
    }
    Machine *machine = hub();
    // As the machine's own stores: without an opened machine database the configuration alone keeps them.
    if (machine && machine->machineDatabase()->dbConst().isOpen() && !machine->machineDatabase()->saveWaterCalibration()) {
        // The restore must come before the second save below, which writes whatever the physical
        // machine holds at that moment. In the other order the refused values would be stored
        // again.
        previous.restore(physical);
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << caller << ": the water calibration was not stored in the machine database";
        if (configuration && !configuration->savePhysicalMachine())
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << caller << ": the previous water calibration could not be stored again in the configuration";
        return false;
    }
    // Also reached when neither store is available. The new values then live only in memory, and
    // the caller still gets true.
    return true;
}

} // namespace

// Ends a calibration through finishGrinderCalibration after the scaled delay. The returned delay
// is the unscaled argument, so under time scaling it differs from the real wait.
int ErogationManager::scheduleCalibrationEnd(int delay)
{
    QTimer::singleShot(TimerScale::scaled(delay), this, &ErogationManager::finishGrinderCalibration);
    return delay;
}

// Common last step of the recipe calibrations. It takes over the recipe and releases it on success
// and on failure, so the caller must not use or delete it afterwards. The calibrating state is set
// only when the recipe was sent.
bool ErogationManager::dispenseCalibration(Recipe *recipe, int type, char const *signature, QString const &subject)
{
    bool const sent = erogateTestRecipe(recipe, static_cast<Type>(type), PrimaryErogation);
    // The deletion waits for the event loop, so the recipe is still valid for the rest of this
    // call.
    recipe->deleteLater();
    if (sent) {
        setIsCalibrating(true);
        LogFormatter(LogLevel::Debug).log(Log::Calibration) << signature << subject << "calibration succedded !";
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Calibration) << signature << subject << "calibration FAILED !";
    return false;
}

// First half of the flow meter calibration: the board dispenses, the user measures the volume, and
// inputNewFlowMeterCalibration turns the measurement into a new value. Any active water or
// air-break failure in the list refuses the start.
bool ErogationManager::flowMeterCalibration()
{
    if (isSimulating()) {
        setIsErogating(true);
        // In simulation no recipe is sent, and the scheduled finishGrinderCalibration clears the
        // erogating state.
        scheduleCalibrationEnd(SimulatedCalibrationEnd);
        return true;
    }
    static FC::FailureID const blocking[] = { FC::FailureEmptyWater, FC::FailureAirbreakLeak, FC::FailureAirbreakCdv,
        FC::FailureAirbreakTimeOut, FC::FailureVolumetricCounter, FC::FailureBoilerLeak };
    for (FC::FailureID id : blocking) {
        if (failureActive(id))
            return false;
    }
    PhysicalMachine const *physical = physicalMachine();
    if (!physical || !m_erogationProtocol)
        return false;
    // The starting pulse count is one fifth of the stored calibration: 2000 gives 400. Entering a
    // net volume of 200 later gives 400 * 1000 / 200 = 2000 again, so an exact dose leaves the
    // calibration unchanged. A stored value below 5 gives 0, which the second half refuses.
    m_flowMeterCalibrationReceived = physical->flowMeterCalibration / 5;
    QList<CanMessage *> const messages = m_erogationProtocol->encodeFlowMeterCalibrationRecipe();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << ": Recipe encoding failed, aborting";
        emit erogationFailed();
        return false;
    }
    // Raised before the send and taken back if it fails, so a refused calibration does not leave
    // the manager busy.
    setIsErogating(true);
    if (sendMessagesList(messages)) {
        setIsCalibrating(true);
        LogFormatter(LogLevel::Debug).log(Log::Calibration) << Q_FUNC_INFO << "calibration succedded !";
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Erogation)
        << Q_FUNC_INFO << ": Failed to send messages for erogation, aborting";
    setIsErogating(false);
    return false;
}

// Second half of the flow meter calibration: turns the measured volume into pulses per 1000 units
// of volume and stores the result. It needs a non-zero pulse count from flowMeterCalibration.
bool ErogationManager::inputNewFlowMeterCalibration(int value)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << ": value: " << value;
    Machine const *machine = hub();
    PhysicalMachine *physical = physicalMachine();
    if (!machine || !physical)
        return false;
    // On circuits other than these two, 5 is taken off the measured volume before it is used, so
    // an entry of 205 counts as 200. The check for a positive volume comes after this, so entries
    // of 5 or less are refused there.
    Machine::HydraulicCircuit const circuit = machine->hydraulicCircuit();
    if (circuit != Machine::ESFBPwmPump && circuit != Machine::HydraulicCircuitUndefined)
        value -= 5;
    if (m_flowMeterCalibrationReceived == 0)
        return false;
    // The measured volume divides the pulses: nothing is stored for a volume that is none.
    if (value <= 0) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << Q_FUNC_INFO << ": invalid measured volume, calibration not stored:" << value;
        return false;
    }
    WaterCalibration const previous(physical);
    // Multiplying first keeps the precision of the integer division, which drops the remainder.
    // With 400 pulses, a net volume of 200 gives 2000 and one of 195 gives 2051.
    physical->flowMeterCalibration = m_flowMeterCalibrationReceived * 1000 / value;
    return saveCalibrationValues(physical, previous, Q_FUNC_INFO);
}

// Stores the measured dose together with the PWM received during the pump calibration, then sends
// the instant boiler parameters to the board. It can run once per received PWM, since that value
// is cleared on the way out.
bool ErogationManager::inputNewBoilerInstantCalibration(bool isHighSpeed, int value)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << ": value: " << value;
    // Zero means that no PWM has arrived since calibratePump cleared it. Without this check a dose
    // would be stored beside a PWM of 0.
    if (m_pwmCalibrationReceived == 0) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation) << Q_FUNC_INFO << " pwmCalibrationReceived NOT RECIVED ";
        return false;
    }
    PhysicalMachine *physical = physicalMachine();
    if (!physical)
        return false;
    WaterCalibration const previous(physical);
    if (isHighSpeed)
        calibrationSaveHigh(value);
    else
        calibrationSaveLow(value);
    if (!saveCalibrationValues(physical, previous, Q_FUNC_INFO)) {
        // The PWM is dropped after a refused store as well, so the pump has to be calibrated again
        // before another attempt.
        m_pwmCalibrationReceived = 0;
        return false;
    }
    QList<CanMessage *> const messages
        = m_erogationProtocol ? m_erogationProtocol->encodeSendInstantBoilerParameters() : QList<CanMessage *>();
    // Cleared after the parameters are encoded and before the send is judged. From here on, false
    // means only that the board did not get the parameters: the new values are already stored and
    // are not rolled back.
    m_pwmCalibrationReceived = 0;
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << ": encodeSendInstantBoilerParameters failed";
        return false;
    }
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::CanBus)
            << Q_FUNC_INFO << ": Failed to send encodeSendInstantBoilerParameters messages";
        return false;
    }
    return true;
}

// Writes the dose and its PWM as a pair, in memory only. The caller has to save them, and
// m_pwmCalibrationReceived must still hold the received value.
void ErogationManager::calibrationSaveHigh(int value)
{
    if (PhysicalMachine *physical = physicalMachine()) {
        physical->setCalibrationInstantHighDoseValue(value);
        physical->instantHighMediumPwm = m_pwmCalibrationReceived;
    }
}

// Low-dose counterpart of calibrationSaveHigh, with the same need for a save afterwards.
void ErogationManager::calibrationSaveLow(int value)
{
    if (PhysicalMachine *physical = physicalMachine()) {
        physical->setCalibrationInstantLowDoseValue(value);
        physical->instantLowMediumPwm = m_pwmCalibrationReceived;
    }
}

// After this, inputNewBoilerInstantCalibration refuses until another PWM has been received.
void ErogationManager::pwmCalibrationReceivedClear() { m_pwmCalibrationReceived = 0; }

// Builds a one-step recipe that dispenses powder from the canister at its highest or lowest
// calibration speed. A null canister is refused even in simulation.
bool ErogationManager::calibrateCanister(Canister *canister, bool isHighSpeed)
{
    if (!canister)
        return false;
    if (isSimulating()) {
        scheduleCalibrationEnd(SimulatedCalibrationEnd);
        setIsErogating(true);
        return true;
    }
    PhysicalMachine const *physical = physicalMachine();
    bool const instantBoiler = physical && physical->hasInstantBoiler();
    bool const sugar = canister->canisterGroup() == Canister::SugarGroup;

    auto *recipe = new Recipe;
    // The cup holder must not move and no cup is involved, since the powder is collected for
    // measuring and not served.
    recipe->setHasToMoveCupHolder(false);
    recipe->setHasCup(false);
    // This pump is made for the recipe and not taken from the physical machine. Its cycle follows
    // the boiler that feeds the solubles: the instant boiler if there is one, otherwise the
    // espresso boiler.
    auto *pump = new Pump(InputsOutputs::Instant1Pump, QStringLiteral("calibration"), InputsOutputs::IOValveMixer1,
        instantBoiler ? Pump::SolubWithSolubBoilerCycle : Pump::SolubWithEspressoBoilerCycle, InputsOutputs::NoInput,
        100, 200, instantBoiler ? 1 : 0, Pump::Magenta, recipe);
    Step *step = nullptr;
    AbstractIngredient *ingredient = nullptr;
    // Only the powder speed differs between the two calibrations. The dose and the water settings
    // are the same for both.
    int const speed = isHighSpeed ? canister->calibrationSpeedMax() : canister->calibrationSpeedMin();
    // Sugar needs its own step and ingredient types and gets no mixer settings. Both branches must
    // set step and ingredient, which the shared code below uses without a check.
    if (sugar) {
        step = new DrySugarPreparationStep(pump, recipe);
        auto *sugarIngredient = new DrySugarIngredient(step);
        sugarIngredient->setPowderSpeed(speed);
        ingredient = sugarIngredient;
    } else {
        auto *instant = new InstantPreparationStep(pump, recipe);
        instant->setMixerSettings(60, InstantPreparationStep::MixerSpeedHigh, 0, true, 0);
        step = instant;
        auto *instantIngredient = new InstantIngredient(step);
        instantIngredient->setPowderSpeed(speed);
        ingredient = instantIngredient;
    }
    step->setWater(60, 100);
    step->setWaterType(Step::PowderCalibrationWaterType);
    step->setInitialDelay(0);
    step->setDescription(QString::fromLatin1(CalibrationDescription));
    ingredient->setCanister(canister);
    ingredient->setCanisterId(canister->logicalId());
    // Sugar is calibrated with a smaller dose than the other powders, 200 against 500.
    ingredient->setDose(sugar ? 200 : 500);
    step->addIngredient(ingredient);
    recipe->addPreparationStep(step, nullptr, true);
    return dispenseCalibration(recipe, CanisterCalibrationType, Q_FUNC_INFO, canister->humanReadableLogicalId());
}

bool ErogationManager::highSpeedCanisterCalibration(Canister *canister) { return calibrateCanister(canister, true); }

bool ErogationManager::lowSpeedCanisterCalibration(Canister *canister) { return calibrateCanister(canister, false); }

// Runs the hot water pump without powder, either to calibrate it at one speed or to check the
// result. In simulation it succeeds at once and changes no state.
bool ErogationManager::calibratePump(bool isHighSpeed, bool isCheck)
{
    if (isSimulating())
        return true;
    // A PWM left from an earlier run must not be paired with the dose of this one, so it is
    // cleared before dispensing.
    m_pwmCalibrationReceived = 0;
    PhysicalMachine const *physical = physicalMachine();
    auto *recipe = new Recipe;
    // Without a physical machine the step gets a null pump, and the outcome is left to the
    // dispensing.
    auto *step = new InstantPreparationStep(physical ? physical->pump(InputsOutputs::HotWaterPump) : nullptr, recipe);
    if (isCheck) {
        step->setWater(200, 210);
        step->setWaterType(Step::HotWaterType);
    } else {
        step->setWater(100, 100);
        step->setWaterType(Step::PowderCalibrationWaterType);
    }
    step->setInitialDelay(0);
    step->setDescription(QString::fromLatin1(CalibrationDescription));
    step->setMixerSettings(0, InstantPreparationStep::MixerSpeedHigh, 0, true, 0);
    recipe->addPreparationStep(step, nullptr, true);
    // A check is sent as type 0 and not as a calibration, and it ignores isHighSpeed.
    // checkPumpCalibration passes true for both flags and therefore gets 0, while true and false
    // give 101, and false and false give 100.
    int const type = isCheck ? 0 : (isHighSpeed ? HighSpeedPumpCalibrationType : LowSpeedPumpCalibrationType);
    return dispenseCalibration(recipe, type, Q_FUNC_INFO);
}

bool ErogationManager::highSpeedPumpCalibration() { return calibratePump(true, false); }

bool ErogationManager::lowSpeedPumpCalibration() { return calibratePump(false, false); }

bool ErogationManager::checkPumpCalibration() { return calibratePump(true, true); }

// Calibrates or checks one given pump. In simulation the pump is not looked at, so even a null one
// succeeds.
bool ErogationManager::calibratePumpsWithNozzle(Pump *pump, bool isHighSpeed, bool isCheck)
{
    if (isSimulating()) {
        setIsErogating(true);
        scheduleCalibrationEnd(SimulatedCalibrationEnd);
        return true;
    }
    if (!pump)
        return false;
    // The amounts come from the limits of the pump. With a minimum of 100 and a maximum of 300, a
    // low-speed run uses speed 100 and dose 100, a high-speed run uses speed 300 and dose 150, and
    // a check uses speed 200 and dose 100. A check takes precedence over isHighSpeed.
    int const minimum = pump->calibrationMin();
    int const maximum = pump->calibrationMax();
    int speed = minimum;
    int dose = minimum;
    if (isCheck) {
        speed = (minimum + maximum) / 2;
        dose = (minimum + maximum) / 4;
    } else if (isHighSpeed) {
        speed = maximum;
        dose = maximum * 500 / 1000;
    }
    auto *recipe = new Recipe;
    Step *step = nullptr;
    // The tea brewer pump needs a tea step, here without infusion time so that the water is not
    // held back. Other pumps use an instant step with a mixer time of 0.
    if (pump->logicalId() == InputsOutputs::TeaBrewerPump) {
        auto *tea = new TeapreparationStep(pump, recipe);
        tea->setinfusionTime(0);
        step = tea;
    } else {
        auto *instant = new InstantPreparationStep(pump, recipe);
        instant->setMixerSettings(0, InstantPreparationStep::MixerSpeedHigh, 0, true, 0);
        step = instant;
    }
    step->setWater(dose, speed);
    step->setWaterType(Step::PowderCalibrationWaterType);
    step->setInitialDelay(0);
    step->setDescription(QString::fromLatin1(CalibrationDescription));
    recipe->addPreparationStep(step, nullptr, true);
    bool const lowSpeed = !isCheck && !isHighSpeed;
    if (!lowSpeed && recipe->sequence().isEmpty()) {
        // dispenseCalibration is not reached on this path, so the recipe has to be released here.
        // A low-speed run skips this test and goes straight to dispensing.
        recipe->deleteLater();
        LogFormatter(LogLevel::Error).log(Log::Calibration) << Q_FUNC_INFO << "calibration FAILED !";
        return false;
    }
    // A check shares the high-speed type here, unlike in calibratePump, where it is sent as type
    // 0.
    return dispenseCalibration(
        recipe, lowSpeed ? LowSpeedPumpCalibrationType : HighSpeedPumpCalibrationType, Q_FUNC_INFO);
}

bool ErogationManager::checkPumpForTamber(Pump *pump) { return calibratePumpsWithNozzle(pump, false, true); }

bool ErogationManager::lowPumpCalibrationForTamber(Pump *pump) { return calibratePumpsWithNozzle(pump, false, false); }

bool ErogationManager::highPumpCalibrationForTamber(Pump *pump) { return calibratePumpsWithNozzle(pump, true, false); }

// Dispenses the minimum calibration amount of a cold pump as a water-only recipe. There is no
// simulation shortcut, so the recipe goes through the normal dispensing path there too.
bool ErogationManager::calibrateColdPump(InputsOutputs::LogicalPumpId logicalID)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus) << Q_FUNC_INFO;
    PhysicalMachine const *physical = physicalMachine();
    Pump *pump = physical ? physical->pump(logicalID) : nullptr;
    if (!pump)
        return false;
    auto *recipe = new Recipe;
    auto *step = new WaterOnlyPreparationStep(pump, logicalID, recipe);
    step->setWater(pump->calibrationMin(), 1);
    recipe->addPreparationStep(step, nullptr, true);
    HardwareSettings const *settings = hardwareSettings();
    // The drip time keeps its configured value for this pump only when the hardware settings are
    // available; otherwise it is 0.
    recipe->setDripTimeCS(settings ? settings->coldPumpCalibrationDripTimeCS : 0);
    if (recipe->sequence().isEmpty()) {
        // An empty sequence means that the step was not taken into the recipe. The recipe is
        // released here because dispenseCalibration will not see it.
        recipe->deleteLater();
        LogFormatter(LogLevel::Error).log(Log::Calibration) << Q_FUNC_INFO << "calibration FAILED !";
        return false;
    }
    return dispenseCalibration(recipe, 0, Q_FUNC_INFO);
}

// Grinds the given dose through an espresso step on the main pump of the canister. The caller
// chooses the erogation type, and the shorter overload supplies the canister calibration type.
bool ErogationManager::startGrinderCalibrationVolumetric(
    Canister *canister, int dose, AbstractErogationProtocol::ErogationType erogationType)
{
    if (!canister)
        return false;
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    auto *recipe = new Recipe;
    auto *step = new EspressoPreparationStep(canister->pumpOfType(Canister::MainPump), recipe);
    step->setWater(100, 1);
    step->setSqueezeSettings(false, 80, 80, 100);
    step->setCurrentSettings(EspressoPreparationStep::HighCurrent, EspressoPreparationStep::HighCurrent);
    step->setLimitTachoVal(430);
    // Both pre-infusion values are zero, so the step has no pre-infusion phase.
    step->setPreInfusionDose(0);
    step->setPreInfusionTime(0);
    auto *ingredient = new EspressoIngredient(step);
    ingredient->setDose(dose);
    ingredient->setCanister(canister);
    ingredient->setCanisterId(canister->logicalId());
    step->addIngredient(ingredient);
    recipe->addPreparationStep(step, nullptr, true);
    if (recipe->sequence().isEmpty()) {
        recipe->deleteLater();
        LogFormatter(LogLevel::Error).log(Log::Calibration) << Q_FUNC_INFO << "calibration FAILED !";
        return false;
    }
    return dispenseCalibration(recipe, erogationType, Q_FUNC_INFO);
}

bool ErogationManager::startGrinderCalibrationVolumetric(Canister *canister, int dose)
{
    return startGrinderCalibrationVolumetric(
        canister, dose, AbstractErogationProtocol::ErogationType(CanisterCalibrationType));
}

// Starts a timed grinder run. Machines with a volumetric doser are refused, since their grinders
// are calibrated through startGrinderCalibrationVolumetric.
bool ErogationManager::startGrinderCalibration(CanZt::Grinder grinder)
{
    if (isSimulating()) {
        scheduleCalibrationEnd(SimulatedCalibrationEnd);
        setIsErogating(true);
        return true;
    }
    LogFormatter(LogLevel::Debug).log(Log::Calibration) << Q_FUNC_INFO;
    PhysicalMachine const *physical = physicalMachine();
    if (physical && physical->hasVolumetricDoser())
        return false;
    QList<CanMessage *> const messages
        = m_erogationProtocol ? m_erogationProtocol->encodeStartGrinderCalibration(grinder) : QList<CanMessage *>();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << ": encodeStartGrinderCalibration failed, aborting";
        return false;
    }
    setIsErogating(true);
    // The feedback counter is reset before the start message goes out, so that a value read later
    // by inputGrinderCalibrationValue comes from this run and not from an earlier one.
    if (MachineSettings *settings = machineSettings())
        settings->setQuickStepsMaintenance(0);
    if (sendMessagesList(messages)) {
        setIsCalibrating(true);
        // The end is scheduled only after a successful send. A failed start therefore leaves no
        // late finish message that could disturb the next calibration.
        scheduleCalibrationEnd(GrinderCalibrationEnd);
        return true;
    }
    LogFormatter(LogLevel::Error).log(Log::Calibration)
        << Q_FUNC_INFO << ": Failed to send encodeStartGrinderCalibration messages, aborting";
    setIsErogating(false);
    return false;
}

bool ErogationManager::startLeftGrinderCalibration() { return startGrinderCalibration(CanZt::GrinderLeft); }

bool ErogationManager::startRightGrinderCalibration() { return startGrinderCalibration(CanZt::GrinderRight); }

// Packs the value entered by the user and the board feedback into one word and sends it. A refusal
// gives -1, a successful send gives the truncated reading, and simulation gives the packed word
// without sending.
int ErogationManager::inputGrinderCalibrationValue(CanZt::Grinder grinder, float value)
{
    MachineSettings const *settings = machineSettings();
    int const feedback = settings ? settings->quickStepsMaintenance() : 0;
    LogFormatter(LogLevel::Debug).log(Log::Calibration)
        << Q_FUNC_INFO << " value from user UI:" << value << " quickStepsMaintenance():" << feedback;
    int const reading = static_cast<int>(value);
    // The low 12 bits hold the reading and the bits above them hold the feedback beyond 75. With
    // feedback 80 and a value of 12.7, the reading is 12 and the word is (5 << 12) + 12 = 20492.
    // Feedback of 75 or less adds nothing. The mask keeps a large reading out of the upper bits,
    // so 5000 is sent as 904.
    int const word = ((feedback < 76 ? 0 : feedback - 75) << 12) + (reading & 0xFFF);
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << Q_FUNC_INFO << ": value" << value << "ABfeedbackValue " << feedback;
    if (isSimulating())
        return word;
    QList<CanMessage *> const messages = m_erogationProtocol
        ? m_erogationProtocol->encodeSendNewGrinderCalibrationToAB(grinder, word)
        : QList<CanMessage *>();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << ": encodeSendNewGrinderCalibrationToAB failed, aborting";
        return -1;
    }
    if (!sendMessagesList(messages)) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << ": Failed to send encodeSendNewGrinderCalibrationToAB messages, aborting";
        return -1;
    }
    LogFormatter(LogLevel::Debug).log(Log::Calibration)
        << Q_FUNC_INFO << "grinder calibration, grinder:" << (grinder == CanZt::GrinderRight ? "RIGHT" : "LEFT")
        << " value:" << value;
    return reading;
}

int ErogationManager::storeLeftGrinderCalibration(float value)
{
    return inputGrinderCalibrationValue(CanZt::GrinderLeft, value);
}

int ErogationManager::storeRightGrinderCalibration(float value)
{
    return inputGrinderCalibrationValue(CanZt::GrinderRight, value);
}

// Reached from the timer of scheduleCalibrationEnd and from onQuickStepsMaintenanceChanged. In
// simulation it only clears the erogating state. Otherwise it sends the finish messages and leaves
// that state as it is.
bool ErogationManager::finishGrinderCalibration()
{
    if (isSimulating()) {
        setIsErogating(false);
        return true;
    }
    LogFormatter(LogLevel::Debug).log(Log::Calibration) << Q_FUNC_INFO;
    QList<CanMessage *> const messages
        = m_erogationProtocol ? m_erogationProtocol->encodeFinishGrinderCalibration() : QList<CanMessage *>();
    if (messages.isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Calibration)
            << Q_FUNC_INFO << ": encodeFinishGrinderCalibration failed, aborting";
        return false;
    }
    if (sendMessagesList(messages))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Calibration)
        << Q_FUNC_INFO << ": Failed to send encodeFinishGrinderCalibration messages, aborting";
    return false;
}

// Reacts to two values of the maintenance counter and ignores the others. The counter is read
// once, so both tests below use the value seen on entry.
void ErogationManager::onQuickStepsMaintenanceChanged()
{
    MachineSettings *settings = machineSettings();
    if (!settings)
        return;
    int const value = settings->quickStepsMaintenance();
    if (value == 24) {
        Machine *machine = hub();
        // The counter is set back to 0 through the machine before success is reported. If that is
        // refused, listeners get erogationFailed alone, and the early return keeps erogationDone
        // from following. Without a machine the end is reported directly.
        if (machine && !machine->sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, 0)) {
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << Q_FUNC_INFO << ": the end of the quick-steps maintenance was not sent";
            emit erogationFailed();
            return;
        }
        emit erogationDone();
    }
    PhysicalMachine const *physical = physicalMachine();
    if (physical && physical->hasDualStirrer() && value == 33) {
        // Only machines with a dual stirrer finish at this value. The reset comes before the
        // finish message, and the 0 it writes matches neither test here, so a repeated call caused
        // by it would do nothing.
        settings->setQuickStepsMaintenance(0);
        finishGrinderCalibration();
    }
}
