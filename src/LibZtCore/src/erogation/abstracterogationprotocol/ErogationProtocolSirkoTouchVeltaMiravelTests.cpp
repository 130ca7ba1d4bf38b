// The machine family's component tests: which motor or payment device comes next, the motor and syrup commands and
// the test dispensings a recipe allows.

#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "payment/Payment.h"
#include "payment/devices/AbstractPaymentDevice.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "VirtualDB.h"
#include "canbus/CanMessage.h"

#include <QCoreApplication>

namespace {

using IO = InputsOutputs;
using VDB = VirtualDB;

// These numbers go to the board as quint16 parameters in createMotorsTestCommand(), so a new value
// must stay within 0 to 65535.
constexpr int DoserSpeed = 4000;
constexpr int DoserTime = 200;
constexpr int MixerFirstCycleSpeed = 250;
constexpr int MixerFirstCycleTime = 100;
constexpr int MixerSpeed = 12000;
constexpr int MixerTime = 200;
constexpr int EspressoGroupTestParameter = 11;

// Null until the core environment exists and holds a configuration. The methods below check for
// that and answer with false or NoInput, so they can be called before loading has finished.
Configuration *loadedConfiguration()
{
    return gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
}

// Translates a logical output into the number the actuator board uses. NoInput stands for both "no
// output given" and "no hardware environment", so a caller has one value to test before it builds
// a command.
int actuatorBoardOutput(int output)
{
    if (output == IO::NoInput || !gHardwareEnv)
        return IO::NoInput;
    return gHardwareEnv->actuatorBoardIO(IO::InputsOutputsUUID(output));
}

// The next output after current in the sequence; none before the first and after the last.
IO::InputsOutputsUUID nextInSequence(QList<IO::InputsOutputsUUID> const &sequence, IO::InputsOutputsUUID current)
{
    if (current == IO::NoInput)
        return sequence.isEmpty() ? IO::NoInput : sequence.first();
    if (sequence.isEmpty() || current == sequence.last())
        return IO::NoInput;
    // Since current differs from the last entry here, a found index is at most size - 2 and index
    // + 1 stays in range. For A, B, C the calls give NoInput to A, A to B, B to C and C to
    // NoInput. An output that is not in the list also ends the walk.
    int const index = sequence.indexOf(current);
    return index < 0 ? IO::NoInput : sequence.at(index + 1);
}

} // namespace

bool ErogationProtocolSirkoTouchVeltaMiravel::isMotorAvailable(TestMotorType type, IO::InputsOutputsUUID output)
{
    switch (type) {
    case TestDosers:
        return isDoserAvailable(output);
    case TestMixers:
        return isMixerAvailable(output);
    default:
        return false;
    }
}

// Steps through the motors of one type without keeping a position: the caller passes NoInput to
// get the first output, then passes each result back in until NoInput returns. The list is rebuilt
// on each call, so a motor that drops out of the configuration during the walk ends it.
IO::InputsOutputsUUID ErogationProtocolSirkoTouchVeltaMiravel::nextMotorToTest(
    TestMotorType type, IO::InputsOutputsUUID current)
{
    switch (type) {
    case TestDosers:
        return nextDoserToTest(current);
    case TestMixers:
        return nextMixerToTest(current);
    default:
        return IO::NoInput;
    }
}

bool ErogationProtocolSirkoTouchVeltaMiravel::isDoserAvailable(IO::InputsOutputsUUID output) const
{
    Configuration *current = loadedConfiguration();
    if (!current)
        return false;
    // The first canister on this output decides, available or not; a later one with the same
    // output is not looked at.
    for (Canister const *canister : current->canisters()) {
        if (canister->physicalOutput() == output)
            return canister->isAvailable();
    }
    return false;
}

bool ErogationProtocolSirkoTouchVeltaMiravel::isMixerAvailable(IO::InputsOutputsUUID output) const
{
    Configuration *current = loadedConfiguration();
    if (!current)
        return false;
    // As with the dosers, the first pump whose mixer sits on this output gives the answer, and an
    // output without a pump counts as not available.
    for (Pump const *pump : current->physicalMachine()->pumps()) {
        if (pump->mixerPhysicalOutput() == output)
            return pump->isAvailable();
    }
    return false;
}

IO::InputsOutputsUUID ErogationProtocolSirkoTouchVeltaMiravel::nextMixerToTest(IO::InputsOutputsUUID current)
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return IO::NoInput;
    QList<Pump *> pumps;
    // Pumps without a mixer output must stay out: NoInput inside the list would read as the end of
    // the walk and hide the mixers after it. Pumps on the cold cycle are left out as well. The
    // sorting below then fixes the test order, whatever order the configuration lists the pumps
    // in.
    for (Pump *pump : configuration->physicalMachine()->pumps()) {
        if (pump->mixerPhysicalOutput() != IO::NoInput && pump->cycle() != Pump::ColdCycle)
            pumps.append(pump);
    }
    sortPumps(pumps);
    QList<IO::InputsOutputsUUID> mixers;
    for (Pump const *pump : qAsConst(pumps))
        mixers.append(pump->mixerPhysicalOutput());
    return nextInSequence(mixers, current);
}

IO::InputsOutputsUUID ErogationProtocolSirkoTouchVeltaMiravel::nextDoserToTest(IO::InputsOutputsUUID current)
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return IO::NoInput;
    HardwareSettings const *settings = hardwareSettings();
    bool const drySugarSupport = settings && settings->hasDrySugarSupport();
    QList<Canister *> canisters;
    Canister *drySugar = nullptr;
    for (Canister *canister : configuration->canisters()) {
        int const group = int(canister->canisterGroup());
        // Espresso and syrup canisters are not walked as dosers. The syrup outputs have a command
        // of their own, createSyrupTestCommand().
        if (group == Canister::EspressoGroup || group == Canister::SyrupGroup)
            continue;
        // Only with dry sugar support is the sugar canister held back from the sorting, to be put
        // in front afterwards. Without it, sugar is sorted among the other canisters like any
        // powder.
        if (drySugarSupport && group == Canister::SugarGroup)
            drySugar = canister;
        else
            canisters.append(canister);
    }
    sortCanisters(canisters);
    // The dry sugar is dosed first, so it is tested first.
    if (drySugar)
        canisters.prepend(drySugar);
    QList<IO::InputsOutputsUUID> dosers;
    for (Canister const *canister : qAsConst(canisters))
        dosers.append(canister->physicalOutput());
    return nextInSequence(dosers, current);
}

AbstractPaymentDevice *ErogationProtocolSirkoTouchVeltaMiravel::nextVendDeviceToTest(AbstractPaymentDevice *current)
{
    Payment const *payment = gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->payment() : nullptr;
    if (!payment)
        return nullptr;
    QList<AbstractPaymentDevice *> candidates;
    // Only devices enabled both by the payment system and by their own configuration take part.
    // The list is built afresh on each call, so a device switched off meanwhile is no longer
    // found.
    for (AbstractPaymentDevice *device : payment->devices()) {
        if (device && device->paymentEnabled() && device->configEnabled())
            candidates.append(device);
    }
    if (!current)
        return candidates.isEmpty() ? nullptr : candidates.first();
    // The device after the current one; none after the last, or when the current one is no longer a candidate.
    int const index = candidates.indexOf(current);
    return index < 0 || index + 1 >= candidates.size() ? nullptr : candidates.at(index + 1);
}

// Builds four parameter messages (speed, time, motor type, board output) followed by the recipe
// message, which comes last so that it finds the parameters set. An output without a board number,
// or a type other than doser and mixer, gives an empty list. A mixer gets speed 250 and time 100
// in cycle 0, then 12000 and 200 from cycle 1 on; a doser gets 4000 and 200 in any cycle.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createMotorsTestCommand(
    TestMotorType type, IO::InputsOutputsUUID output, int cycleNumber)
{
    int const board = actuatorBoardOutput(output);
    if (board == IO::NoInput)
        return {};
    int speed = 0;
    int time = 0;
    if (type == TestDosers) {
        speed = DoserSpeed;
        time = DoserTime;
    } else if (type == TestMixers) {
        // A mixer first turns briefly and slowly.
        speed = cycleNumber == 0 ? MixerFirstCycleSpeed : MixerSpeed;
        time = cycleNumber == 0 ? MixerFirstCycleTime : MixerTime;
    } else {
        return {};
    }
    QList<CanMessage *> messages { createSetParameterMessage(VDB::VDB_VelocitaMotoreLAB, static_cast<quint16>(speed)),
        createSetParameterMessage(VDB::VDB_TempoMotoreLAB, static_cast<quint16>(time)),
        createSetParameterMessage(VDB::VDB_TipoMotoreLAB, static_cast<quint16>(type)),
        createSetParameterMessage(VDB::VDB_OutputMotoreLAB, static_cast<quint16>(board)) };
    messages.append(encodeSpecialRecipe(TestRecipeEspressoGroup, EspressoGroupTestParameter, 1));
    return messages;
}

// Uses the same four parameters as the motor test but with another meaning: speed and time both
// carry 1 to switch on and 0 to switch off. The motor type sent is 10 on a Tamber and 3 on other
// models. Any type other than TestSyrup1 addresses the second syrup output.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createSyrupTestCommand(TestMotorType type, bool start)
{
    int const board = actuatorBoardOutput(type == TestSyrup1 ? IO::IOSyrup1Output : IO::IOSyrup2Output);
    bool const tamber = gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber;
    quint16 const on = start ? 1 : 0;
    QList<CanMessage *> messages { createSetParameterMessage(VDB::VDB_OutputMotoreLAB, static_cast<quint16>(board)),
        createSetParameterMessage(VDB::VDB_VelocitaMotoreLAB, on), createSetParameterMessage(VDB::VDB_TempoMotoreLAB, on),
        createSetParameterMessage(VDB::VDB_TipoMotoreLAB, tamber ? 10 : 3) };
    messages.append(encodeSpecialRecipe(TestRecipeEspressoGroup, EspressoGroupTestParameter, 1));
    return messages;
}

QStringList ErogationProtocolSirkoTouchVeltaMiravel::availableTest(Recipe *pRecipe)
{
    if (!pRecipe)
        return {};
    // The count cuts the list of test types from its end, so the numeric order of
    // ErogationTestType decides what is dropped. A count of 5 offers values 0 to 4, 4 offers 0 to
    // 3, and 3 offers 0 to 2. The espresso check comes first: a recipe that is espresso without an
    // instant step gets 3, even if it also counts as hot water.
    int count = 5;
    if (pRecipe->espressoStep() && !pRecipe->instantStep())
        count = 3;
    else if (pRecipe->isHotWaterRecipe())
        count = 4;
    QStringList tests;
    for (int type = 0; type < count; ++type)
        tests.append(erogationTestTypesToString(ErogationTestType(type)));
    return tests;
}

// The second argument of tr() is the note for translators and part of the lookup key, so changing
// it detaches the existing translations. An unknown type gives an empty string.
QString ErogationProtocolSirkoTouchVeltaMiravel::erogationTestTypesToString(ErogationTestType type)
{
    switch (type) {
    case ErogationTestComplete:
        return tr("Complete Erogation", "Dispense the whole selection");
    case ErogationTestOnlyAccessory:
        return tr("Only Accessory", "Dispense just sugar,stirrer and cup if present");
    case ErogationTestWithoutAccessory:
        return tr("Without Accessory", "Dispense selection without sugar,stirrer and cup");
    case ErogationTestOnlyWaters:
        return tr("Only Waters", "Dispense just the waters of actual selection");
    case ErogationTestOnlyPowders:
        return tr("Only Powders", "Dispense just powders of actual selection");
    default:
        return QString();
    }
}
