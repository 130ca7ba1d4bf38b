/*
 * Translates failures between the actuator board's numbers and the machine's own, and decides what
 * a failure does to dispensing, motor retries, boiler heating and the buzzer. One board failure
 * can become several machine failures or none, and the way back can merge two into one number.
 * Machine, configuration and hardware are looked up through globals at each call, and a missing
 * one leads to a default answer. m_skippedCounter ties two steps together:
 * failureRaiseSelectionFailed sets it, and a later resetMotorErrorCounter uses it up. Stirrer
 * answers and the buzzer run on timers, so their effects come after the call that started them.
 */
#include "machine/failuremanagerandconverterTamberVelta/FailureManagerAndConverterTamberVelta.h"

#include "HardwareEnvironment.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "sound/SoundEmitter.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <algorithm>

using FC = FailureCommonList;
using IO = InputsOutputs;

namespace {

constexpr int GetParameterCommand = 4;
constexpr int StartRecipeDispensingCommand = 10;

// Asked of gCoreEnv anew at each call and possibly null, so callers test the result before use.
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

Configuration *loadedConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

PhysicalMachine *physicalMachine()
{
    Configuration *configuration = loadedConfiguration();
    return configuration ? configuration->physicalMachine() : nullptr;
}

HardwareEnvironment::MachineModel machineModel()
{
    // Without a hardware environment the model counts as Hallvik2300; convertFromABFailure then
    // adds no carrier detail to FailureCupCarrier and turns FailureVacuumPressure into an empty
    // list.
    return gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::Hallvik2300;
}

bool isFailureActive(FC::FailureID id)
{
    Machine *machine = currentMachine();
    Failure const *entry = machine ? machine->failure(id) : nullptr;
    // A failure without an entry counts as inactive, and so does every failure while there is no
    // machine.
    return entry && entry->isActive();
}

// Both ends belong to the range. The test relies on the numbers between first and last belonging
// to the same family of failures.
bool inRange(FC::FailureID id, FC::FailureID first, FC::FailureID last) { return id >= first && id <= last; }

bool grinderAdvancedCheck()
{
    Configuration *configuration = loadedConfiguration();
    return configuration && configuration->espressoSettings()->grinderBlockedAdvancedCheck();
}

// One actuator-board message of 16-bit words, high byte first.
CanMessage *boardMessage(int command, QList<int> const &words)
{
    QList<unsigned char> data;
    // Each word becomes two bytes and bits above the lower 16 are cut off: 2 gives 0 and 2, 300
    // gives 1 and 44.
    for (int word : words) {
        data.append(static_cast<unsigned char>((word >> 8) & 0xFF));
        data.append(static_cast<unsigned char>(word & 0xFF));
    }
    return new CanMessage(CanZt::Address::actuatorBoard(), command, data);
}

// The machine output of a board output, turned into its motor failure.
FC::FailureID boardOutputFailure(AbstractFailureManagerAndConverter const *converter, int boardOutput)
{
    // Two steps: the hardware environment maps the board output to a machine uuid, and the
    // converter maps the uuid to a failure. Without hardware, NoInput goes into the second step.
    int const uuid = gHardwareEnv ? gHardwareEnv->actuatorBoardUUID(boardOutput) : IO::NoInput;
    return converter->convertIOfailure(static_cast<IO::InputsOutputsUUID>(uuid));
}

// The failure of a board output range (first board output for the first failure), or the failure itself.
FC::FailureID toBoardMotorFailure(
    FC::FailureID failure, int boardOutput, int firstBoardOutput, int count, FC::FailureID firstFailure)
{
    // The upper end is excluded. With first output 51 and count 9, outputs 51 to 59 match: 53
    // gives firstFailure + 2, while 60 returns the failure unchanged.
    if (boardOutput >= firstBoardOutput && boardOutput < firstBoardOutput + count)
        return static_cast<FC::FailureID>(firstFailure + boardOutput - firstBoardOutput);
    return failure;
}

// The failures that stop each component test; a test without a row is stopped by every failure.
bool failsComponentTest(int test, FC::FailureID f)
{
    using M = ErogationManager;
    switch (test) {
    case M::ComponentsTestDosers:
        return inRange(f, FC::FailureDoser1, FC::FailureDoser9);
    case M::ComponentsTestMixers:
        return inRange(f, FC::FailureMixer1, FC::FailureMixer6);
    case M::ComponentsTestCupDrop:
        return f == FC::FailureCupCarrier || f == FC::FailureReleaseCup7oz;
    case M::ComponentsTestCupDrop2:
        return f == FC::FailureSgancioBic2;
    case M::ComponentsTestStirrerDrop:
    case M::ComponentsTestStirrerDrop2:
        return f == FC::FailureSugarAndStirrerModule;
    case M::ComponentsTestBrewersGrinder1:
    case M::ComponentsTestBrewersGrinder2:
        return f == FC::FailureGrinder || f == FC::FailureGrinder2 || f == FC::FailureGrinder3;
    case M::ComponentsTestBrewersEspressoBrewer:
        return f == FC::FailureEspressoGroup
            || FailureManagerAndConverterTamberVelta::EspressoBrewerErrorDetails.contains(f);
    case M::ComponentsTestBoilersTemperature:
        return f == FC::FailureEspressoBoiler;
    case M::ComponentsTestNozzle:
        return f == FC::FailureCupCarrier || f == FC::FailureFirstCupCarrier || f == FC::FailureSecondCupCarrier;
    case M::ComponentsTestTossaniCaps:
    case M::ComponentsTestTossaniCapsFast:
    case M::ComponentsSingleCapsuleEject:
        return f == FC::FailureCapsulesDistributor;
    case M::ComponentsTestCupAndStirrer:
        return f == FC::FailureReleaseCup7oz || f == FC::FailureSugarAndStirrerModule;
    case M::ComponentsTestCupAndStirrer2:
        return f == FC::FailureSgancioBic2 || f == FC::FailureSugarAndStirrerModule;
    default:
        return true;
    }
}

// Failures that let the dispensing in progress go on.
bool letsDispensingGoOn(FC::FailureID f)
{
    switch (f) {
    case FC::FailureNoCups7oz:
    case FC::FailureActuatorBoard:
    case FC::FailureNoCups7ozCheck:
    case FC::FailureNoCups12oz:
    case FC::FailureActuatorBoardWrongVersion:
    case FC::FailureVuotoBic2:
    case FC::FailureMustClean:
    case FC::FailureEsMustClean:
    case FC::FailureInstantMustClean:
    case FC::FailureTeaBrewerMustClean:
    case FC::FailureNeedTabletRinsing:
    case FC::FailureCapsulesDistributor:
    case FC::FailureSugarAndStirrerModule:
    case FC::FailureMilkMustClean:
    case FC::FailureMilkMustCleanComplete:
    case FC::FailureInstantTemperatureLow:
    case FC::FailureEspressoTemperatureLow:
    case FC::FailureVacuumSgancio:
    case FC::FailureVacuumPressure:
    case FC::FailureVacuumPressureBlocked:
    case FC::FailureNoCapsuleTossaniCheck:
    case FC::FailureNoCoffee3:
    case FC::FailureMulticupMustClean:
    case FC::FailureDaddMicroSwitchPositionError:
        return true;
    // A failure not listed above stops the selection when failureRaiseSelectionFailed reaches this
    // test, so a new id blocks until it is added to the list.
    default:
        return false;
    }
}

} // namespace

// The order is part of the board protocol: a detail of 1 to 6 picks the entry at detail minus 1,
// so 2 means FailureEspressoBrewerMicro. An entry inserted in the middle would shift the meaning
// of the details after it.
QList<FC::FailureID> const FailureManagerAndConverterTamberVelta::EspressoBrewerErrorDetails {
    FC::FailureEspressoBrewerOnStart, FC::FailureEspressoBrewerMicro, FC::FailureEspressoBrewerOnInfusion,
    FC::FailureEspressoBrewerOnDispensing, FC::FailureEspressoBrewerOnIdle, FC::FailureEspressoBrewerOnDump
};

FailureManagerAndConverterTamberVelta::FailureManagerAndConverterTamberVelta(QObject *parent)
    : AbstractFailureManagerAndConverter(parent)
{
    m_stirrerSugarTimer.setSingleShot(true);
    m_stirrerSugarTimer.stop();
    // Single shot because onBuzzerChangeState starts the timer again itself; this allows a first
    // delay of 0 followed by steps of BuzzerPeriod.
    m_buzzerTimer.setSingleShot(true);
    // The qualified name fixes the call to this class's version; from a constructor an override in
    // a derived class would not be reached in any case.
    FailureManagerAndConverterTamberVelta::initFailureConversion();
    using Self = FailureManagerAndConverterTamberVelta;
    // The object listens to its own signals, so an emission from outside and one from its own
    // code, such as the stirrer time-out, end in the same slot.
    connect(this, &Self::stirrerSugarAnswered, this, &Self::onStirrerSugarAnswered);
    connect(this, &Self::eventConfigurationChanged, this, &Self::onEventConfigurationChanged);
    connect(&m_stirrerSugarTimer, &QTimer::timeout, this, &Self::onStirrerSugarAnsweredTimeout);
    connect(&m_buzzerTimer, &QTimer::timeout, this, &Self::onBuzzerChangeState);
    connect(this, &Self::multiMachinesEnabledChanged, this, &Self::onUpdateBlockingFailuresForMultiMachinesFeature);
    connect(this, &Self::slaveMachineActiveChanged, this, &Self::onUpdateBlockingFailuresForMultiMachinesFeature);
    connect(this, &Self::slaveMachineSelectionsStatusesUpdated, this,
        &Self::onUpdateBlockingFailuresForMultiMachinesFeature);
    // The braced list needs one common pointer type, so only signals with the same signature can
    // join this loop.
    for (auto signal : { &Self::coffeeToGoMachineEnabledChanged, &Self::coffeeToGoMachineActiveChanged,
             &Self::coffeeToGoMachineSelectionsStatusesUpdated })
        connect(this, signal, this, &Self::onUpdateBlockingFailuresForCoffeeToGoFeature);
    connect(this, &Self::coldUnitEnabledChanged, this, &Self::onColdUnitEnabledChanged);
    connect(this, &Self::categoriesProductsDisplayedChanged, this, &Self::onCategoriesProductsDisplayedChanged);
    connect(this, &Self::failureChangeStatus, this, &Self::onFailureChangeStatus);
}

// The timer that would switch the buzzer off is destroyed with the object, so a sounding alarm has
// to be ended here.
FailureManagerAndConverterTamberVelta::~FailureManagerAndConverterTamberVelta() { stopBuzzerAlarm(); }

void FailureManagerAndConverterTamberVelta::initFailureConversion()
{
    // Every number between the two ends becomes a motor failure with a count of 0. isAMotorFailure
    // only asks whether an id is in this table, so the loop also defines what counts as a motor.
    for (int id = FC::FailureDoser1; id <= FC::FailurePump7; ++id)
        addFailuresMotorToCheck(static_cast<FC::FailureID>(id));
}

void FailureManagerAndConverterTamberVelta::addFailuresMotorToCheck(FC::FailureID failure)
{
    // insert leaves an existing entry alone and reports false; the duplicate is then reported and
    // its count put back to 0.
    if (!m_motorFailuresNumber.insert({ failure, 0 }).second) {
        printAssertMsg("!m_motorFailuresNumber.contains(failure)", "Duplicated Error uuid in failures number Table",
            __FILE__, __LINE__);
        m_motorFailuresNumber[failure] = 0;
    }
}

QList<FC::FailureID> FailureManagerAndConverterTamberVelta::convertFromABFailure(FC::FailureID number, int detail) const
{
    HardwareEnvironment::MachineModel const model = machineModel();
    if (number == FC::FailureCupCarrier) {
        QList<FC::FailureID> result { FC::FailureCupCarrier };
        // The general failure stays in the list on every model. On Tamber, detail 0 adds both
        // carriers, 1 the first, and any other value the second.
        if (model == HardwareEnvironment::Tamber) {
            if (detail == 0)
                result << FC::FailureFirstCupCarrier << FC::FailureSecondCupCarrier;
            else if (detail == 1)
                result << FC::FailureFirstCupCarrier;
            else
                result << FC::FailureSecondCupCarrier;
        }
        return result;
    }
    if (number == FC::FailureEspressoGroup) {
        QList<FC::FailureID> result { FC::FailureEspressoGroup };
        // Detail 0 adds all six entries and 3 adds FailureEspressoBrewerOnInfusion. A detail
        // outside 0 to 6 adds nothing, which leaves the group failure alone.
        if (detail == 0)
            result << EspressoBrewerErrorDetails;
        else if (detail >= 1 && detail <= EspressoBrewerErrorDetails.size())
            result << EspressoBrewerErrorDetails.at(detail - 1);
        return result;
    }
    // The board counts its own outputs, which need not match the machine's dosers. FailureDoser1 +
    // 2 is board output 53, and the uuid found for 53 decides which failure is returned. Mixers
    // start at 71 and pumps at 81 in the same way.
    if (inRange(number, FC::FailureDoser1, FC::FailureDoser9))
        return { boardOutputFailure(this, 51 + number - FC::FailureDoser1) };
    if (inRange(number, FC::FailureMixer1, FC::FailureMixer6))
        return { boardOutputFailure(this, 71 + number - FC::FailureMixer1) };
    if (inRange(number, FC::FailurePump1, FC::FailurePump7))
        return { boardOutputFailure(this, 81 + number - FC::FailurePump1) };
    // The board's second espresso boiler is the machine's instant boiler. convertToABFailure turns
    // it back when hasEspressoBoilerForInstant holds.
    if (number == FC::FailureEspressoBoiler2)
        return { FC::FailureInstantBoiler };
    if (number == FC::FailureBoilerEspresso2TemperatureLow)
        return { FC::FailureInstantTemperatureLow };
    if (number == FC::FailureVacuumPressure) {
        // Other models get an empty list, so a caller cannot count on a first element.
        if (model != HardwareEnvironment::VeltaMiravel && model != HardwareEnvironment::NewFenzo)
            return {};
        if (detail == 0)
            return { FC::FailureVacuumPressure, FC::FailureVacuumPressureBlocked };
        if (detail == 1)
            return { FC::FailureVacuumPressure };
        return { FC::FailureVacuumPressureBlocked };
    }
    return { number };
}

QList<int> FailureManagerAndConverterTamberVelta::convertToABFailure(FC::FailureID failure, int) const
{
    if (failure == FC::FailureInstantBoiler) {
        PhysicalMachine const *physical = physicalMachine();
        // Without a physical machine the boiler counts as not shared, and FailureInstantBoiler
        // keeps its own number.
        bool const shared = physical && physical->hasEspressoBoilerForInstant();
        return { shared ? int(FC::FailureEspressoBoiler2) : int(FC::FailureInstantBoiler) };
    }
    // Both vacuum failures share one board number, so the detail is lost on the way back.
    if (failure == FC::FailureVacuumPressureBlocked)
        return { int(FC::FailureVacuumPressure) };
    if (isAMotorFailure(failure)) {
        // Without hardware the output is -1, which lies in none of the board ranges, so the
        // failure passes through unchanged.
        int const board = gHardwareEnv ? gHardwareEnv->actuatorBoardIO(convertFailureIO(failure)) : -1;
        FC::FailureID result = toBoardMotorFailure(failure, board, 51, 9, FC::FailureDoser1);
        // An unchanged result means no match, or a match on the same number. The ranges 51 to 59,
        // 71 to 76 and 81 to 87 do not overlap, so trying the next one alters nothing in the
        // second case.
        if (result == failure)
            result = toBoardMotorFailure(failure, board, 71, 6, FC::FailureMixer1);
        if (result == failure)
            result = toBoardMotorFailure(failure, board, 81, 7, FC::FailurePump1);
        return { int(result) };
    }
    return { int(failure) };
}

bool FailureManagerAndConverterTamberVelta::isAMotorFailure(FC::FailureID failure) const
{
    return m_motorFailuresNumber.count(failure) != 0;
}

int FailureManagerAndConverterTamberVelta::getMotorErrorNumber(FC::FailureID failure) const
{
    // find is used because operator[] would add an unknown failure to the table and so make
    // isAMotorFailure true for it.
    auto const found = m_motorFailuresNumber.find(failure);
    if (found == m_motorFailuresNumber.end()) {
        LogFormatter(LogLevel::Warning).log(Log::Failure)
            << Q_FUNC_INFO << "Failed to find Motor Error " << int(failure);
        return 0;
    }
    return found->second;
}

void FailureManagerAndConverterTamberVelta::setMotorErrorNumber(FC::FailureID failure, int number)
{
    auto const found = m_motorFailuresNumber.find(failure);
    if (found == m_motorFailuresNumber.end()) {
        LogFormatter(LogLevel::Warning).log(Log::Failure)
            << Q_FUNC_INFO << "Failed to find Motor Erorr " << int(failure);
        return;
    }
    found->second = number;
}

bool FailureManagerAndConverterTamberVelta::incrementMotorError(FC::FailureID failure)
{
    int const count = getMotorErrorNumber(failure);
    // If MotorErrorRetries were 2, the first two errors would raise the count to 1 and 2 and
    // return false, and the third would return true. The count then stays at the limit until it is
    // reset.
    if (count >= MotorErrorRetries)
        return true;
    setMotorErrorNumber(failure, count + 1);
    return false;
}

bool FailureManagerAndConverterTamberVelta::setMotorError(FC::FailureID failure, int value)
{
    if (value == 0)
        return true;
    // Only value 2 on a motor failure gets retries; here false means the error was counted but has
    // not used up its retries. Every other case returns true and leaves the count alone.
    if (value == 2 && isAMotorFailure(failure))
        return incrementMotorError(failure);
    return true;
}

// Clears the count even while the failure is active and logs a warning for an unknown id, unlike
// resetMotorErrorCounter, which ignores both cases silently.
void FailureManagerAndConverterTamberVelta::resetMotorError(FC::FailureID failure) { setMotorErrorNumber(failure, 0); }

void FailureManagerAndConverterTamberVelta::resetMotorErrorCounter(FC::FailureID failure)
{
    // An active failure keeps its count. The table test is needed because operator[] below would
    // create an entry for a failure that is not a motor's.
    if (!isAMotorFailure(failure) || isFailureActive(failure))
        return;
    m_motorFailuresNumber[failure] = 0;
}

void FailureManagerAndConverterTamberVelta::resetMotorErrorCounter(IO::InputsOutputsUUID io)
{
    // A flag set by failureRaiseSelectionFailed for a sugar canister's motor makes this output's
    // next reset have no effect, so the error count survives it. The flag is used up here, and the
    // reset after that works normally.
    if (io == IO::IOSoluble9Output && m_skippedCounter) {
        m_skippedCounter = false;
        return;
    }
    resetMotorErrorCounter(convertIOfailure(io));
}

QList<CanMessage *> FailureManagerAndConverterTamberVelta::resetFailure(FC::FailureID failure)
{
    Machine *machine = currentMachine();
    AbstractErogationProtocol *protocol = machine ? machine->erogationProtocol() : nullptr;
    QList<CanMessage *> messages;
    switch (failure) {
    case FC::FailureSugarAndStirrerModule:
        // Starts the wait for the module's answer, or begins it anew if one is running. If no
        // answer comes, the time-out supplies a 0 through the same signal.
        m_stirrerSugarTimer.start(TimerScale::scaled(StirrerSugarWaitTimeout));
        if (protocol)
            messages << protocol->createInitStirrerSugarParameters();
        emit startStirrerSugarWaitStatusChanged();
        break;
    case FC::FailureEspressoGroup:
        if (machine && machine->soundEmitter())
            machine->soundEmitter()->emitSound(1000, 1, 0);
        messages << boardMessage(StartRecipeDispensingCommand, { 2 });
        break;
    case FC::FailureEmptyWater:
    case FC::FailureDripTrayFull:
    case FC::FailureCupCarrier:
    case FC::FailureVolumetricCounter:
    case FC::FailureInstantBoiler:
    case FC::FailureEspressoBoiler:
    case FC::FailureAirbreakLeak:
    case FC::FailureAirbreakCdv:
    case FC::FailureAirbreakTimeOut:
    case FC::FailureWasteSolidFull:
    case FC::FailureBoilerInstantMustBeManuallyInstalled:
    case FC::FailureWasteSolidNotPresent:
    case FC::FailureVolumetricCounter2:
    case FC::FailureDripTrayPresence:
    case FC::FailureBoilerEspressoMustBeManuallyInstalled:
        // A request for the board's phase (parameter 0).
        messages << boardMessage(GetParameterCommand, { 0 });
        break;
    default:
        break;
    }
    // Tested after the switch, which has no case for the tea brewer failures; a null command is
    // not added to the list.
    if (protocol && teaBrewerFailures().contains(failure)) {
        if (CanMessage *message = protocol->createTeaBrewerCommand(1, 0))
            messages << message;
    }
    return messages;
}

bool FailureManagerAndConverterTamberVelta::failureRaiseSelectionFailed(FC::FailureID f, int value)
{
    Machine *machine = currentMachine();
    ErogationManager *manager = machine ? machine->erogationManager() : nullptr;
    int const test = manager ? manager->activeTest() : 0;
    // A running component test takes precedence: the recipe is not looked at, and
    // failsComponentTest alone decides.
    if (test != 0)
        return failsComponentTest(test, f);
    Recipe const *recipe = manager ? manager->currentRecipe() : nullptr;
    bool const validRecipe = recipe && recipe->isValid();
    if (isAMotorFailure(f)) {
        // Without a valid recipe no motor is in use for a drink, so a motor failure fails nothing.
        if (!validRecipe)
            return false;
        IO::InputsOutputsUUID const io = convertFailureIO(f);
        // Cleared before the search so that the flag speaks of this failure alone. The loops run
        // to the end instead of returning on the first match, because a later sugar canister must
        // still be able to set it.
        m_skippedCounter = false;
        bool result = false;
        for (AbstractPreparationStep const *step : recipe->preparationStepsConst()) {
            if (Pump const *pump = step->pump()) {
                // A pump step depends on two motors, its own and the mixer's, and a failure of
                // either fails the selection.
                if (pump->output() == io || pump->mixerPhysicalOutput() == io)
                    result = true;
            }
            for (AbstractIngredient const *ingredient : step->ingredientsConst()) {
                Canister const *canister = ingredient->canister();
                if (!canister || canister->physicalOutput() != io)
                    continue;
                // A sugar motor does not fail the selection by itself; it only sets the flag that
                // resetMotorErrorCounter uses. If the same output also serves another use in the
                // recipe, the result is still true.
                if (canister->canisterGroup() == Canister::SugarGroup)
                    m_skippedCounter = true;
                else
                    result = true;
            }
        }
        return result;
    }
    // These count only if the recipe names them among its possible failures, so a drink that does
    // not need the part goes on.
    if (f == FC::FailureEspressoGroup || f == FC::FailureVolumetricCounter || f == FC::FailureEspressoBoiler
        || f == FC::FailureVolumetricCounter2 || f == FC::FailureVolumetricCounterTossani
        || EspressoBrewerErrorDetails.contains(f) || teaBrewerFailures().contains(f))
        return validRecipe && recipe->possibleFailures().contains(f);
    // Value 2 under the advanced check is the one grinder case that lets the selection go on.
    // failureShouldCleared uses the same condition to clear the failure, so the two have to change
    // together.
    if (f == FC::FailureGrinder || f == FC::FailureGrinder2 || f == FC::FailureGrinder3)
        return !(value == 2 && grinderAdvancedCheck());
    // These two fail the work in progress during tablet rinsing only; a drink being dispensed goes
    // on.
    if (f == FC::FailureEmptyWater || f == FC::FailureAirbreakLeak)
        return machine && machine->isTabletRinsing();
    return !letsDispensingGoOn(f);
}

void FailureManagerAndConverterTamberVelta::setCupDispenserAnswer(int answer)
{
    // Only the bit worth 16 counts: answers 16 and 17 both give 1, and 15 gives 0. Without a
    // machine the answer is dropped.
    if (Machine *machine = currentMachine())
        machine->setFailureState(FC::FailureNoCups7ozCheck, (answer & 16) ? 1 : 0, true);
}

void FailureManagerAndConverterTamberVelta::setCapsuleTossaniAnswer(int answer)
{
    if (Machine *machine = currentMachine())
        machine->setFailureState(FC::FailureNoCapsuleTossaniCheck, (answer & 16) ? 1 : 0, true);
}

bool FailureManagerAndConverterTamberVelta::failureShouldCleared(FC::FailureID failure, int value)
{
    // FailureReleaseCup7oz qualifies with any value, FailureSgancioBic2 only with 1. Without a
    // physical machine neither is cleared.
    if (failure == FC::FailureReleaseCup7oz || (failure == FC::FailureSgancioBic2 && value == 1)) {
        PhysicalMachine const *physical = physicalMachine();
        return physical && physical->cupSensorMode() == PhysicalMachine::CupSensorNotBlockingFailure;
    }
    if (failure == FC::FailureGrinder || failure == FC::FailureGrinder2 || failure == FC::FailureGrinder3)
        return value == 2 && grinderAdvancedCheck();
    // The question has a side effect: while the check is on, each call counts one report, so
    // asking twice about the same failure would reach the limit sooner.
    if (failure == FC::FailureVolumetricCounterTossani)
        return tossaniVolumetricCounterErrorsReceived();
    return false;
}

void FailureManagerAndConverterTamberVelta::setCheckTossaniVolumetricCounterErrorsReceived(int check)
{
    m_checkVolumetricCounter = check != 0;
}

bool FailureManagerAndConverterTamberVelta::tossaniVolumetricCounterErrorsReceived()
{
    if (!m_checkVolumetricCounter)
        return false;
    // With a limit of 3, for example, the first two reports return true and are cleared, and the
    // third returns false and stands. While the check is off nothing is counted.
    ++m_volumetricCounterReports;
    return m_volumetricCounterReports < m_volumetricCounterLimit;
}

void FailureManagerAndConverterTamberVelta::resetTossaniVolumetricCounter()
{
    // A count still below the limit is kept, so reports go on adding up across calls of this
    // method.
    if (m_volumetricCounterReports >= m_volumetricCounterLimit)
        m_volumetricCounterReports = 0;
}

void FailureManagerAndConverterTamberVelta::handleSpecialManagement(FC::FailureID failure, bool active)
{
    Machine *machine = currentMachine();
    if (!loadedConfiguration() || !machine)
        return;
    switch (failure) {
    case FC::FailureActuatorBoardWrongVersion:
        if (active)
            startBuzzerAlarm();
        else
            stopBuzzerAlarm();
        break;
    case FC::FailureEspressoBoiler:
        // The low-temperature failure gets the opposite number of the boiler's state: 0 when the
        // boiler failure becomes active, 1 when it ends. The instant boiler below follows the same
        // rule.
        machine->setFailureState(FC::FailureEspressoTemperatureLow, active ? 0 : 1, false);
        break;
    case FC::FailureInstantBoiler:
        machine->setFailureState(FC::FailureInstantTemperatureLow, active ? 0 : 1, false);
        break;
    case FC::FailureVacuumPressureBlocked:
        // Works in one direction: the end of the blocked failure leaves FailureVacuumPressure as
        // it is.
        if (active)
            machine->setFailureState(FC::FailureVacuumPressure, 0, true);
        break;
    default:
        break;
    }
}

// A second activation while the alarm runs starts no second chain.
void FailureManagerAndConverterTamberVelta::startBuzzerAlarm()
{
    if (m_buzzerTimer.isActive())
        return;
    // The toggle holds the value to apply next, so the first step, run from the event loop with no
    // delay, switches the buzzer on.
    m_buzzerToggle = true;
    m_buzzerTimer.start(0);
}

void FailureManagerAndConverterTamberVelta::stopBuzzerAlarm()
{
    // Read before stop(), after which it would be false. The output is switched off only if an
    // alarm was running, so a stop without an alarm does not touch it.
    bool const running = m_buzzerTimer.isActive();
    m_buzzerTimer.stop();
    m_buzzerToggle = false;
    if (running && gHardwareEnv)
        gHardwareEnv->setDeviceEnabled(HardwareEnvironment::OutputBuzzer, false);
}

void FailureManagerAndConverterTamberVelta::onBuzzerChangeState()
{
    if (gHardwareEnv)
        gHardwareEnv->setDeviceEnabled(HardwareEnvironment::OutputBuzzer, m_buzzerToggle);
    // Flipping the value and starting the timer again keep the alarm going on, off, on, one
    // BuzzerPeriod apart. The running timer is also the mark by which the start and stop methods
    // recognise an alarm.
    m_buzzerToggle = !m_buzzerToggle;
    m_buzzerTimer.start(TimerScale::scaled(BuzzerPeriod));
}

void FailureManagerAndConverterTamberVelta::onStirrerSugarAnswered(int answer)
{
    // Stopped first, so that an answer in time is not followed by the 0 of the time-out.
    m_stirrerSugarTimer.stop();
    Machine *machine = currentMachine();
    ErogationManager *manager = machine ? machine->erogationManager() : nullptr;
    // Outside the test that waits for this reset, the answer does no more than end the wait.
    if (!manager || manager->activeTest() != ErogationManager::ComponentsTestStirrerDropWaitResetError)
        return;
    // 100 repeats the stirrer drop test; any other answer, the time-out's 0 included, takes the
    // stop path. With this object as context, the delayed call is dropped if the object is deleted
    // meanwhile.
    if (answer == 100)
        QTimer::singleShot(TimerScale::scaled(StirrerComponentDelay), this,
            &FailureManagerAndConverterTamberVelta::onStirrerComponentRestart);
    else
        QTimer::singleShot(TimerScale::scaled(StirrerComponentDelay), this,
            &FailureManagerAndConverterTamberVelta::onStirrerComponentStop);
}

void FailureManagerAndConverterTamberVelta::onStirrerSugarAnsweredTimeout() { emit stirrerSugarAnswered(0); }

void FailureManagerAndConverterTamberVelta::onStirrerComponentRestart()
{
    // Looked up again because the delay has passed since onStirrerSugarAnswered tested it.
    Machine *machine = currentMachine();
    if (machine)
        machine->erogationManager()->testComponents(ErogationManager::ComponentsTestStirrerDrop);
}

void FailureManagerAndConverterTamberVelta::onStirrerComponentStop()
{
    Machine *machine = currentMachine();
    if (machine)
        machine->erogationManager()->testComponentStirrerDropTimeot();
}

void FailureManagerAndConverterTamberVelta::onEventConfigurationChanged()
{
    Machine *machine = currentMachine();
    if (!loadedConfiguration() || !machine)
        return;
    // Goes one way: with an active cup sensor the blocker flag is left as it was, not set to
    // false.
    if (!machine->cupSensorActive()) {
        if (Failure *entry = machine->failure(FC::FailureNoCups7oz))
            entry->setIsBlocker(true);
    }
    if (machine->isAnyTankConfigured()) {
        for (FC::FailureID id : { FC::FailureEmptyWater, FC::FailureAirbreakLeak }) {
            if (Failure *entry = machine->failure(id)) {
                entry->setIsSolveByUser(false);
                entry->setCanBeResetByUser(false);
            }
        }
    }
    for (FC::FailureID id : { FC::FailureEspressoTemperatureLow, FC::FailureInstantTemperatureLow }) {
        if (Failure *entry = machine->failure(id))
            entry->setIsResettable(false);
    }
    // Comes last so that the update sees the flags set above.
    machine->updateActiveFailures();
}

bool FailureManagerAndConverterTamberVelta::espressoBoilerCouldBeHeated()
{
    Machine *machine = currentMachine();
    PhysicalMachine const *physical = physicalMachine();
    if (!machine || !physical || !physical->hasEspressoBoiler())
        return false;
    // One active failure that forbids heating is enough. Each id is judged separately, though some
    // of the judgements also look at other active failures.
    for (Failure const *entry : machine->failures()) {
        if (entry->isActive() && !espressoBoilerCouldHeatedForFailureId(entry->id()))
            return false;
    }
    return true;
}

bool FailureManagerAndConverterTamberVelta::instantBoilerCouldBeHeated()
{
    PhysicalMachine const *physical = physicalMachine();
    if (!currentMachine() || !physical)
        return false;
    if (!physical->hasInstantBoiler() && !physical->hasEspressoBoilerForInstant())
        return false;
    // The same rule as in instantBoilerCouldHeatedForFailureId, applied to the current state
    // instead of a given id; a change to one belongs in the other.
    return !isFailureActive(FC::FailureVolumetricCounter2);
}

bool FailureManagerAndConverterTamberVelta::instantBoilerCouldHeatedForFailureId(FC::FailureID failure) const
{
    return failure != FC::FailureVolumetricCounter2;
}

bool FailureManagerAndConverterTamberVelta::espressoBoilerCouldHeatedForFailureId(FC::FailureID f) const
{
    PhysicalMachine const *physical = physicalMachine();
    Machine const *machine = currentMachine();
    // With no machine or configuration a single failure forbids nothing;
    // espressoBoilerCouldBeHeated has already returned false in that case.
    if (!physical || !machine)
        return true;
    // Decides the coffee cases below once the alternative coffee path is missing or in error:
    // heating is then refused if this is true and allowed if it is false.
    bool const instantFed = physical->hasEspressoBoilerForInstant() || physical->hasInstantBoiler();
    bool const second = isSecondEspressoBrewerPresent();
    // Both lists are built once, at the first call. Without a second brewer, group1 is weighed
    // against coffee 2 and group2 against coffee 1.
    static QList<FC::FailureID> const group1 { FC::FailureDoseRelease, FC::FailureNoCoffee, FC::FailureGrinder,
        FC::FailureEmptyDoserExp1, FC::FailureVacuumSgancio, FC::FailureVacuumPressure, FC::FailureVacuumCommunication,
        FC::FailureVacuumPressureBlocked };
    static QList<FC::FailureID> const group2 { FC::FailureDoseRelease2, FC::FailureNoCoffee2, FC::FailureGrinder2,
        FC::FailureEmptyDoserExp2 };
    // The two counters stand in for each other: with a second brewer, one may fail while the other
    // works. With both failures active, both tests return false and heating stops.
    if (f == FC::FailureVolumetricCounter)
        return second && !isFailureActive(FC::FailureVolumetricCounterTossani);
    if (f == FC::FailureVolumetricCounterTossani)
        return second && !isFailureActive(FC::FailureVolumetricCounter);
    if (f == FC::FailureEspressoGroup)
        return second || !instantFed;
    if (group1.contains(f)) {
        if (second)
            return isSecondEspressoBrewerWithRelatedCoffeeInError() ? !instantFed : true;
        // With two grinders and coffee 2 working, a failure of this group still allows heating.
        // With coffee 2 in error as well, it is allowed only if instantFed is false.
        return (!physical->has2Grinder() || machine->isInErrorCoffee2()) ? !instantFed : true;
    }
    if (group2.contains(f)) {
        if (second)
            return !instantFed;
        return (!physical->has2Grinder() || machine->isInErrorCoffee1()) ? !instantFed : true;
    }
    // Failures on this side allow heating as long as the first brewer and its coffees are free of
    // errors.
    if (f == FC::FailureCapsulesDistributor || f == FC::FailureEspressoGroup2 || f == FC::FailureDoseRelease3
        || f == FC::FailureNoCoffee3 || f == FC::FailureGrinder3)
        return !isFirstEspressoBrewerInError();
    // A failure named nowhere above has no say in heating, so one that should stop it needs its
    // own case.
    return true;
}

QList<FC::FailureID> FailureManagerAndConverterTamberVelta::teaBrewerFailures() const
{
    return { FC::FailureFB1Pistone, FC::FailureFB1Spazzola, FC::FailureFB2Pistone, FC::FailureFB2Spazzola };
}

namespace {

// The motor and empty failures of the canisters with that logical identifier, in logical-identifier order.
QList<FC::FailureID> canisterFailures(
    AbstractFailureManagerAndConverter const *converter, Canister::LogicalCanisterId id)
{
    QList<FC::FailureID> result;
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return result;
    for (Canister const *canister : physical->canistersByLogicalId()) {
        // The search does not end at the first match, since several canisters may share a logical
        // id; two of them give four entries.
        if (canister->logicalId() != id)
            continue;
        result << converter->convertIOfailure(canister->physicalOutput())
               << converter->convertEmptyfailure(canister->physicalOutput());
    }
    return result;
}

} // namespace

QList<FC::FailureID> FailureManagerAndConverterTamberVelta::drySugarFailures() const
{
    // The module and pipe failures are in the list even without a physical machine, when
    // canisterFailures adds nothing.
    return QList<FC::FailureID> { FC::FailureSugarAndStirrerModule, FC::FailureSugarPipe }
    + canisterFailures(this, Canister::SugarCanister);
}

QList<FC::FailureID> FailureManagerAndConverterTamberVelta::wetSugarFailures() const
{
    return canisterFailures(this, Canister::InstantSugarCanister);
}

bool FailureManagerAndConverterTamberVelta::isSecondEspressoBrewerPresent() const
{
    PhysicalMachine const *physical = physicalMachine();
    return physical && (physical->hasBrewer2 || physical->hasTossaniBrewer());
}

bool FailureManagerAndConverterTamberVelta::isSecondEspressoBrewerInError() const
{
    return isSecondEspressoBrewerPresent() && isFailureActive(FC::FailureEspressoGroup2);
}

bool FailureManagerAndConverterTamberVelta::isSecondEspressoBrewerWithRelatedCoffeeInError() const
{
    // Wider than isSecondEspressoBrewerInError: a coffee error alone is enough, though
    // isInErrorCoffee3 reports one only when hasTossaniBrewer holds.
    return isSecondEspressoBrewerPresent() && (isFailureActive(FC::FailureEspressoGroup2) || isInErrorCoffee3());
}

bool FailureManagerAndConverterTamberVelta::isInErrorCoffee1() const
{
    PhysicalMachine const *physical = physicalMachine();
    Machine const *machine = currentMachine();
    // The grinder test keeps a machine without that grinder from reporting a coffee error. The
    // next two methods pair their own hardware test with the machine's state in the same way.
    return physical && machine && physical->has1Grinder() && machine->isInErrorCoffee1();
}

bool FailureManagerAndConverterTamberVelta::isInErrorCoffee2() const
{
    PhysicalMachine const *physical = physicalMachine();
    Machine const *machine = currentMachine();
    return physical && machine && physical->has2Grinder() && machine->isInErrorCoffee2();
}

bool FailureManagerAndConverterTamberVelta::isInErrorCoffee3() const
{
    PhysicalMachine const *physical = physicalMachine();
    Machine const *machine = currentMachine();
    return physical && machine && physical->hasTossaniBrewer() && machine->isInErrorCoffee3();
}

bool FailureManagerAndConverterTamberVelta::isFirstEspressoBrewerInError() const
{
    PhysicalMachine const *physical = physicalMachine();
    // A machine without the first brewer reports no error here, so in
    // espressoBoilerCouldHeatedForFailureId the failures that rely on this answer do not stop
    // heating.
    if (!physical || !physical->hasBrewer1())
        return false;
    // One coffee in error is enough, even while the other grinder still works.
    return isFailureActive(FC::FailureEspressoGroup) || isInErrorCoffee1() || isInErrorCoffee2();
}
