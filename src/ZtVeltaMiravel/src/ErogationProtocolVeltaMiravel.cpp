/*
 * Adapts the base dispensing protocol to this machine family by building board words, ordering
 * pumps and canisters and reacting to two protocol signals. Its values are worked out on each call
 * from the global core and hardware environments, so a changed setting shows in the next word
 * built. Those globals may be null, and the helpers at the top turn that into a null pointer or a
 * default value. The constructor replaces the base's connection for configuration events, so the
 * override slot has to call the base handler itself.
 */
#include "ErogationProtocolVeltaMiravel.h"

#include "configuration/Configuration.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <algorithm>

namespace {

constexpr int PowerOnCommand = 0;

// Asks hasConfiguration before fetching, so callers need to test only for null.
Configuration *loadedConfiguration()
{
    return gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
}

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

int currentSubtype()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings ? int(settings->modelSubtype()) : int(HardwareSettings::SubtypeUndefined);
}

// Subtypes without a case of their own get 0x4002. For 11 and 15 a semiautomatic machine adds bit
// 0x1000, giving 0x9002 instead of 0x8002; with no configuration loaded they get 0x8002.
quint16 powerOnWord(int subtype)
{
    switch (subtype) {
    case 3:
    case 7:
        return 0x8009;
    case 6:
        return 0x4008;
    case 8:
        return 0x800E;
    case 11:
    case 15: {
        Configuration *configuration = loadedConfiguration();
        return configuration && configuration->physicalMachine()->isSemiautomatic() ? 0x9002 : 0x8002;
    }
    case 12:
        return 0x8008;
    case 14:
        return 0x8002;
    default:
        return 0x4002;
    }
}

} // namespace

// Follows std::sort's rule of a strict comparison: equal outputs are neither before nor after each
// other, and their order in the sorted list is not fixed. Both pointers are read unchecked, so a
// list to be sorted must not hold null; orderMixers needs the same.
bool orderCanisters(Canister const *first, Canister const *second)
{
    return first->physicalOutput() < second->physicalOutput();
}

bool orderMixers(Pump const *first, Pump const *second)
{
    return first->mixerPhysicalOutput() < second->mixerPhysicalOutput();
}

ErogationProtocolVeltaMiravel::ErogationProtocolVeltaMiravel(QObject *parent)
    : ErogationProtocolSirkoTouchVeltaMiravel(parent)
{
    // The base's handling runs from this class's slot, once per event.
    disconnect(this, &AbstractErogationProtocol::eventConfigurationChanged, this,
        &ErogationProtocolSirkoTouchVeltaMiravel::onEventConfigurationChanged);
    connect(this, &AbstractErogationProtocol::initializationDone, this,
        &ErogationProtocolVeltaMiravel::onInitializationDone);
    connect(this, &AbstractErogationProtocol::eventConfigurationChanged, this,
        &ErogationProtocolVeltaMiravel::onEventConfigurationChanged);
}

ErogationProtocolVeltaMiravel::~ErogationProtocolVeltaMiravel() = default;

// Builds the message and returns it to the caller; nothing is sent here and no pointer to it is
// kept.
CanMessage *ErogationProtocolVeltaMiravel::sendPowerOnMessage()
{
    int const address = CanZt::Address::actuatorBoard();
    LogFormatter(LogLevel::Warning).log(Log::InitSync) << Q_FUNC_INFO << " to " << address;
    auto *message = new CanMessage(address, PowerOnCommand);
    message->appendDataUnsignedShort(powerOnWord(currentSubtype()));
    return message;
}

int ErogationProtocolVeltaMiravel::createMachineConfiguration(bool boostSelector, bool boostSuppressed)
{
    // Bit 8 is set in every result and is the whole word when no configuration is loaded. Each
    // option adds a bit of its own: with pregrinding and the empty coffee check alone, and boost
    // suppressed, the word is 8 + 1 + 16 = 25.
    int word = 8;
    Configuration *configuration = loadedConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "no configuration loaded, machine configuration" << word;
        return word;
    }
    MachineSettings *settings = configuration->machineSettings();
    EspressoSettings const *espresso = settings->espressoSettings();
    EnergySavingSettings const *energy = settings->energySavingSettings();
    PhysicalMachine const *physical = configuration->physicalMachine();
    Machine const *machine = currentMachine();

    if (espresso->pregrinding())
        word += 1;
    // Without a machine deep mode counts as off. The fan bit is left out of an always-on fan only
    // when the machine is in deep mode and the energy settings switch the fan off there.
    bool const deepMode = machine && machine->energyMode() == EnergySavingSettings::DeepMode;
    if (settings->fanAlwaysOn() && !(deepMode && energy->switchOffTheFan()))
        word += 2;
    if (espresso->emptyCheckCoffee())
        word += 16;
    if (espresso->grinderBlockedAdvancedCheck())
        word += 64;
    if (espresso->grinderSensor())
        word += 256;
    if (!physical->hasColdWaterUnit() && machine && machine->hydraulicCircuit() == Machine::VeltaMiravelSTD)
        word += 0x4000;
    if (espresso->doseVariationEnabled())
        word += 0x8000;
    // The mask is added, not or-ed, so it must not share a bit with those above: a bit added twice
    // would carry into the next one.
    if (!boostSuppressed)
        word += settings->buildBoostMask(boostSelector);
    return word & 0xFFFF;
}

int ErogationProtocolVeltaMiravel::adaptRecipeForTest(Recipe *pRecipe, ErogationTestType type)
{
    // Changes the caller's recipe in place. A null recipe is accepted: the switch still returns
    // the number for the test type. The cup holder flag is only ever set, so the waters test
    // leaves it as the recipe had it.
    auto withoutAccessories = [pRecipe](bool moveCupHolder) {
        if (!pRecipe)
            return;
        pRecipe->setHasCup(false);
        pRecipe->setHasStirrer(false);
        pRecipe->setHasToDropDrySugar(false);
        if (moveCupHolder)
            pRecipe->setHasToMoveCupHolder(true);
    };
    switch (type) {
    case ErogationTestOnlyAccessory:
        return 12;
    case ErogationTestWithoutAccessory:
        withoutAccessories(true);
        return 14;
    case ErogationTestOnlyWaters:
        withoutAccessories(false);
        return 11;
    case ErogationTestOnlyPowders:
        withoutAccessories(true);
        return 1;
    default:
        return 14;
    }
}

QList<CanMessage *> ErogationProtocolVeltaMiravel::createInitCupDispenserParameters()
{
    return { createSetParameterMessage(VirtualDB::VdbCupSettlingTime),
        createSetParameterMessage(VirtualDB::VDB_ePausaPostSgancio) };
}

QList<CanMessage *> ErogationProtocolVeltaMiravel::createInitCupSensorParameters()
{
    return { createSetParameterMessage(VirtualDB::VdbEnableCupSensor) };
}

QList<Pump *> ErogationProtocolVeltaMiravel::sortPumps()
{
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return {};
    // A copy of the list, so sorting it leaves the list the configuration may hold in its own
    // order; the pumps it points to are still the same objects.
    QList<Pump *> pumps = configuration->physicalMachine()->pumpsByLogicalId();
    sortPumps(pumps);
    return pumps;
}

void ErogationProtocolVeltaMiravel::sortPumps(QList<Pump *> &pumps)
{
    std::sort(pumps.begin(), pumps.end(), orderMixers);
}

void ErogationProtocolVeltaMiravel::sortCanisters(QList<Canister *> &canisters)
{
    std::sort(canisters.begin(), canisters.end(), orderCanisters);
}

int ErogationProtocolVeltaMiravel::cpuVersion()
{
    return gHardwareEnv ? int(gHardwareEnv->machineModel()) : int(HardwareEnvironment::NewFenzo);
}

void ErogationProtocolVeltaMiravel::onInitializationDone()
{
    Machine *machine = currentMachine();
    if (!machine)
        return;
    // Light 0 is the left light, light 1 the right one; the setter takes the right one first.
    machine->setCupLightForceState(machine->cupLight(1), machine->cupLight(0), true);
}

void ErogationProtocolVeltaMiravel::onEventConfigurationChanged()
{
    // The base handler runs first and even without a hardware environment, because it stands left
    // of the ||. When it returns false the light's idle state stays as it was.
    if (!ErogationProtocolSirkoTouchVeltaMiravel::onEventConfigurationChanged() || !gHardwareEnv)
        return;
    int const subtype = currentSubtype();
    // Written for both outcomes: subtypes 2 and 6 turn the idle status on, and another subtype
    // turns off what an earlier configuration may have set.
    gHardwareEnv->setDispensingLightIdleStatus(subtype == 2 || subtype == 6);
}
