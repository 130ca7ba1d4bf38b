// ErogationProtocolSirkoTouchVeltaMiravel: board parameters, machine settings, layout, outputs, inputs, special
// recipes and the start-up parameter list.

#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/InstantSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/MulticupManager.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {

using IO = InputsOutputs;
using VDB = VirtualDB;

// Codes passed to newMessage as the command of an actuator board message.
// SetMachineSettingsCommand has two builders, createSetMachineMessage and createWaterTankMessage,
// so a change to its payload must be made in both.
enum Command
{
    SetParameterCommand = 3,
    SetMachineSettingsCommand = 5,
    SetRecipeDescriptionCommand = 6,
    StartRecipeDispensingCommand = 10,
    SetDigitalOutputCommand = 14,
    RequestInputCommand = 16,
    SetLayoutCommand = 35
};

// Returned by fromIoNumberToBitPosition when an output has no place in a mask. It lies far beyond
// the width of an int, so callers must compare against it before shifting: 1 << 186 would be
// undefined.
constexpr int NoBit = 186;
// Closes the machine settings payload, both in createWaterTankMessage and in the boiler message
// sent at start-up.
constexpr int BoilerParameterLast = 190;

// Null while the core environment does not exist. The builders below test the result and then fall
// back to a null message, an empty list or a zero mask.
Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

PhysicalMachine *physicalMachine()
{
    Configuration *current = configuration();
    return current ? current->physicalMachine() : nullptr;
}

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// False without a hardware environment, so a caller that gets true may dereference gHardwareEnv in
// the same condition, as createInitEspressoParameters does.
bool isModel(HardwareEnvironment::MachineModel model) { return gHardwareEnv && gHardwareEnv->machineModel() == model; }

int boardIO(IO::InputsOutputsUUID output) { return gHardwareEnv ? gHardwareEnv->actuatorBoardIO(output) : IO::NoInput; }

// Without a configuration the boost counts as off. The result is the first argument of
// createMachineConfiguration wherever VdbMachineConfiguration is built.
bool boostOnFirstInstant()
{
    Configuration *current = configuration();
    return current && current->machineSettings()->boostInstantType() == MachineSettings::BoostOnFirstInstant;
}

// Joins the lists by copying pointers only; both lists then refer to the same CanMessage objects.
void append(QList<CanMessage *> &messages, QList<CanMessage *> const &more) { messages.append(more); }

} // namespace

CanMessage *ErogationProtocolSirkoTouchVeltaMiravel::createSetMachineMessage(int a, int b, int c, int d, int e) const
{
    // The third argument travels second and the second third.
    return newMessage(SetMachineSettingsCommand, { a, c, b, d, e });
}

// The arguments are swapped on the wire with a zero between them: the machine type passed first
// travels last. Layout 2 with machine type 12419 becomes { 2, 0, 12419 }.
CanMessage *ErogationProtocolSirkoTouchVeltaMiravel::createSetLayoutMessage(int a, int b) const
{
    return newMessage(SetLayoutCommand, { b, 0, a });
}

// Builds the same five words as encodeSendBoilerParameters, but reads the temperatures from the
// current settings. The payload is written here directly, so the instant temperature already
// stands before the espresso one and does not pass through the swap in createSetMachineMessage.
// Returns null without a configuration.
CanMessage *ErogationProtocolSirkoTouchVeltaMiravel::createWaterTankMessage()
{
    Configuration *current = configuration();
    if (!current)
        return nullptr;
    MachineSettings *settings = current->machineSettings();
    return newMessage(SetMachineSettingsCommand,
        { createMachineType(), settings->instantSettings()->boilerInstantTemperature(),
            settings->boilerEspressoTemperature(), createMachineRemoteDevicesConfiguration(), BoilerParameterLast });
}

// Neither argument affects the result. The reset is built only for a machine with a tea brewer;
// otherwise the result is null, which the caller has to expect.
CanMessage *ErogationProtocolSirkoTouchVeltaMiravel::createTeaBrewerCommand(int, int)
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical || !physical->hasTeaBrewer())
        return nullptr;
    return createSetParameterMessage(VDB::VDB_eTeaBewerReset, 1);
}

// Collects the fitted devices for the overload below. With no physical machine every flag is
// false, which still yields a valid non-zero word: bits 7, 12 and 13, or 12416.
int ErogationProtocolSirkoTouchVeltaMiravel::createMachineType()
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return createMachineType(false, false, false, false, false, false, false);
    return createMachineType(physical->hasBrewer1(), physical->hasInstantBoiler(), false, physical->hasTeaBrewer(),
        false, physical->hasDualCup(), physical->hasTossaniBrewer());
}

// Packs the machine into one word. Bits 7 and 12 are set for every machine, and the unnamed
// arguments leave the word unchanged. Example: brewer 1 plus instant boiler, no tea brewer and no
// Tossani brewer, gives 128 + 4096 + 1 + 2 + 8192 = 12419.
int ErogationProtocolSirkoTouchVeltaMiravel::createMachineType(
    bool brewer1, bool instantBoiler, bool, bool teaBrewer, bool, bool, bool tossaniBrewer)
{
    int word = (1 << 7) | (1 << 12);
    if (instantBoiler)
        word |= 1 << 0;
    if (brewer1)
        word |= 1 << 1;
    if (teaBrewer)
        word |= 1 << 11;
    // The two brewer families exclude each other here: a Tossani brewer sets bits 2 and 14, any
    // other machine sets bit 13 instead.
    word |= tossaniBrewer ? (1 << 2) | (1 << 14) : (1 << 13);
    return word;
}

// Adds the tank setting and the multicup flag into one word. The flag is added, not or-ed, so the
// sum can be split again only while the tank value stays below 32. Tank value 1 with a multicup
// gives 33.
int ErogationProtocolSirkoTouchVeltaMiravel::createMachineRemoteDevicesConfiguration()
{
    Configuration *current = configuration();
    if (!current)
        return 0;
    return int(current->machineSettings()->tank()) + (current->physicalMachine()->hasMulticup() ? 32 : 0);
}

// Both directions of a grinder motor share one switch output. An output that is not a grinder
// motor gives NoInput.
int ErogationProtocolSirkoTouchVeltaMiravel::getGrinderSwitch(IO::InputsOutputsUUID output)
{
    switch (output) {
    case IO::IOGrinder1Open:
    case IO::IOGrinder1Close:
        return IO::IOSwitchGrinder1;
    case IO::IOGrinder2Open:
    case IO::IOGrinder2Close:
        return IO::IOSwitchGrinder2;
    case IO::IOGrinder3Open:
    case IO::IOGrinder3Close:
        return IO::IOSwitchGrinder3;
    default:
        return IO::NoInput;
    }
}

// An output the board does not have yields an empty list instead of a message, so callers can
// append the result without checking whether the output exists on this machine.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createDigitalOutput(
    IO::InputsOutputsUUID output, int value)
{
    int const boardOutput = gHardwareEnv ? gHardwareEnv->actuatorBoardDigitalIO(output) : IO::NoInput;
    if (boardOutput == IO::NoInput)
        return {};
    return { newMessage(SetDigitalOutputCommand, { boardOutput, value }) };
}

// The reading mode makes no difference: the request carries the command alone, with no payload.
// The message is built directly with the actuator board address instead of through newMessage.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeGetInputsCommand(InputsCheck::InputsReadingMode)
{
    return { new CanMessage(CanZt::Address::actuatorBoard(), RequestInputCommand) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeSendCPUInMenuState(bool inMenu)
{
    return { createSetParameterMessage(VDB::VdbInMenuState, inMenu ? 1 : 0) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeSendLayoutParameters(int layout)
{
    return { createSetLayoutMessage(createMachineType(), layout) };
}

// Sends two messages: the machine settings, then the machine configuration word.
// createSetMachineMessage swaps the temperatures, so on the wire the order is machine type,
// instant, espresso, remote devices, last.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeSendBoilerParameters(
    int espressoTemperature, int instantTemperature, int, int, int, int, int last)
{
    return { createSetMachineMessage(createMachineType(), espressoTemperature, instantTemperature,
                 createMachineRemoteDevicesConfiguration(), last),
        createSetParameterMessage(VDB::VdbMachineConfiguration,
            static_cast<quint16>(createMachineConfiguration(boostOnFirstInstant(), false))) };
}

// One message per threshold. Each value is narrowed to 16 bits, so a negative input wraps: -1
// would travel as 65535.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeSendBoilerThresholdParametrs(
    int temperature, int time, int lowerLimit, int failureSolved)
{
    return { createSetParameterMessage(VDB::VdbBoilerThresholdTemperature, static_cast<quint16>(temperature)),
        createSetParameterMessage(VDB::VdbBoilerThresholdTime, static_cast<quint16>(time)),
        createSetParameterMessage(VDB::VdbTemperatureLowerLimit, static_cast<quint16>(lowerLimit)),
        createSetParameterMessage(VDB::VdbThresoldTLowFailureSolved, static_cast<quint16>(failureSolved)) };
}

// Grinder 0 selects 13, every other grinder 14. The same parameter is set back to 0 by
// encodeFinishGrinderCalibration, so a start should be paired with a finish.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeStartGrinderCalibration(CanZt::Grinder grinder)
{
    return { createSetParameterMessage(VDB::VdbQuickStepsMaintenance, grinder == CanZt::Grinder(0) ? 13 : 14) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeFinishGrinderCalibration()
{
    return { createSetParameterMessage(VDB::VdbQuickStepsMaintenance, 0) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeSendNewGrinderCalibrationToAB(
    CanZt::Grinder grinder, int value)
{
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Calibration | Log::Erogation)
        << Q_FUNC_INFO << " value:" << value;
    // Grinder 0 writes the first constant and any other grinder the second, the same split as in
    // encodeStartGrinderCalibration.
    VDB::VDB_Parameter const parameter = grinder == CanZt::Grinder(0) ? VDB::VdbKGrinder1 : VDB::VdbKGrinder2;
    return { createSetParameterMessage(parameter, static_cast<quint16>(value)) };
}

// Positions are requested as recipe starts: 47 for cup drop, 48 for dispensing. Any other position
// sends the start command with an empty payload.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeMoveCupCarrier(CupCarrierPosition position)
{
    if (position == CupCarrierInCupDropPosition)
        return { newMessage(StartRecipeDispensingCommand, { 47 }) };
    if (position == CupCarrierInDispensigPosition)
        return { newMessage(StartRecipeDispensingCommand, { 48 }) };
    return { newMessage(StartRecipeDispensingCommand, {}) };
}

// Runs as a special recipe with start word 42. The espresso group kind drops neither cup nor
// stirrer, so the description word is 8 + 4 = 12 and the messages are { 12, 0, 0 } followed by {
// 42 }.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createManualAirBreakEmptyCommand(bool)
{
    return encodeSpecialRecipe(TestRecipeEspressoGroup, 42, 1);
}

// The configuration word is repeated here with the same arguments as in createInitParameters and
// encodeSendBoilerParameters. All three must agree, because the start-up list contains each of
// them and the later message would otherwise replace the earlier value.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitFanParameters()
{
    return { createSetParameterMessage(VDB::VdbMachineConfiguration,
                 static_cast<quint16>(createMachineConfiguration(boostOnFirstInstant(), false))),
        createSetParameterMessage(VDB::VdbFanDuration) };
}

// Only the presence flag has its value fixed here; the calls with one argument name a parameter
// and leave its value to createSetParameterMessage.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitSyrupParameters()
{
    return { createSetParameterMessage(VDB::VDB_ePresenteSciroppoDarea, 1),
        createSetParameterMessage(VDB::VDB_FREQ_SCIROPPI), createSetParameterMessage(VDB::VDB_DURATA_SCIROPPI),
        createSetParameterMessage(VDB::VDB_TIME_NEXT_SIRUP1), createSetParameterMessage(VDB::VDB_TIME_NEXT_SIRUP2) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitStirrerSugarParameters()
{
    return { createSetParameterMessage(VDB::VDB_ePal2, 300), createSetParameterMessage(VDB::VDB_ePal3, 300),
        createSetParameterMessage(VDB::VDB_eStatoSgZuccPal, 10) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitBranchPipeParameters()
{
    return { createSetParameterMessage(VDB::VDB_CHILLER_XTAMIN), createSetParameterMessage(VDB::VDB_H2OCALDA_XTAMIN),
        createSetParameterMessage(VDB::VDB_ePausaStartUgelli) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitCupCarrierParameters()
{
    return { createSetParameterMessage(VDB::VDB_CupCarrierCupDropPosTimeAdj),
        createSetParameterMessage(VDB::VDB_CupCarrierDispensingVanePosTimeAdj) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitVacuumParameters()
{
    return { createSetParameterMessage(VDB::VDB_VacuumEnableInit, 1) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitInstallationInQuote()
{
    return { createSetParameterMessage(VDB::VDB_installationInQuote) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createCapsuleTypeParameter()
{
    return { createSetParameterMessage(VDB::VDB_CapsuleType) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createUvcLightParameter()
{
    return { createSetParameterMessage(VDB::VDB_UVCLightSetting) };
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitTeaBrewerParameters()
{
    QList<CanMessage *> messages;
    // 307 and 308 stay the board's own.
    for (int parameter = VDB::VDB_CONFIG_TEABREWER_1; parameter <= VDB::VDB_CONFIG_TEABREWER_13; ++parameter) {
        if (parameter == VDB::VDB_CONFIG_TEABREWER_11 || parameter == VDB::VDB_CONFIG_TEABREWER_12)
            continue;
        messages.append(createSetParameterMessage(VDB::VDB_Parameter(parameter)));
    }
    messages.append(createSetParameterMessage(VDB::VdbTeaBrewerRestPosition));
    return messages;
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createAutomaticGrinderParameters()
{
    return { createSetParameterMessage(VDB::VDB_eDatiAlgMacina1), createSetParameterMessage(VDB::VDB_eDatiAlgMacina2),
        createSetParameterMessage(VDB::VDB_eDatiAlgMacinaTempo1),
        createSetParameterMessage(VDB::VDB_eDatiAlgMacinaTempo2), createSetParameterMessage(VDB::VDB_eRegolareMacina1),
        createSetParameterMessage(VDB::VDB_eRegolareMacina2) };
}

// Tossani machines get two more parameters after the common one. createInitEspressoParameters
// calls this again for brewer 1, so on such machines the start-up list carries the boost
// parameters twice.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeBoostMessage()
{
    QList<CanMessage *> messages { createSetParameterMessage(VDB::VDB_eC14) };
    PhysicalMachine const *physical = physicalMachine();
    if (physical && physical->hasTossaniBrewer())
        append(messages, encodeTossaniBoostParameters());
    return messages;
}

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeTossaniBoostParameters()
{
    return { createSetParameterMessage(VDB::VDB_TempoPrgBoostAcquaQ6100),
        createSetParameterMessage(VDB::VDB_TempoPrgBoostAcquaTSI) };
}

// The multicup device builds its own parameters. Without a machine the list is empty; with one, a
// multicup manager and its device must exist, which createInitParameters relies on after checking
// hasMulticup.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitMultiCupParameters()
{
    Machine *hub = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return hub ? hub->multicupManager()->device()->createInitDeviceParameters() : QList<CanMessage *> {};
}

// Works in two stages. The general configuration, and for one New Fenzo subtype the capsule type
// and doser flag, go to every machine that gets here; the long list that follows is for brewer 1
// only. createInitParameters also calls this for a machine with only a Tossani brewer, which
// leaves at the early return.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitEspressoParameters()
{
    QList<CanMessage *> messages { createSetParameterMessage(VDB::VdbQ6100Configurations) };
    // isModel is false without a hardware environment, so gHardwareEnv is dereferenced only when
    // it exists. Swapping the two conditions would lose that protection.
    if (isModel(HardwareEnvironment::NewFenzo)
        && gHardwareEnv->modelSubtype() == HardwareSettings::SubtypeNewFenzoTossani) {
        append(messages, createCapsuleTypeParameter());
        messages.append(createSetParameterMessage(VDB::VdbEspressoVolumetricDoserPresent));
    }
    PhysicalMachine const *physical = physicalMachine();
    if (!physical || !physical->hasBrewer1())
        return messages;
    // Two helpers separate the sources of the values: set sends the number given here, narrowed to
    // 16 bits, while local passes only the parameter name.
    auto set = [this, &messages](VDB::VDB_Parameter parameter, int value) {
        messages.append(createSetParameterMessage(parameter, static_cast<quint16>(value)));
    };
    auto local
        = [this, &messages](VDB::VDB_Parameter parameter) { messages.append(createSetParameterMessage(parameter)); };
    local(VDB::VdbKGrinder1);
    local(VDB::VdbKGrinder2);
    set(VDB::VDB_K_MACININO_3, 40);
    local(VDB::VdbEspressoVolumetricDoserPresent);
    set(VDB::VDB_eC4, 10);
    set(VDB::VDB_PistonMotorStartTime, 560);
    set(VDB::VDB_PistonMotorStartCurrent, 2500);
    set(VDB::VDB_PistonMotorCurrentAtReset, 800);
    set(VDB::VDB_PistonMotorCompleteBackCurrent, 500);
    set(VDB::VDB_PistonBackTachoOffset, 100);
    // The brewer size changes just one value in this list, the scraper offset: 470 for the big
    // type and 376 for the others.
    bool const bigBrewer = physical->espressoBrewerType() == EspressoSettings::BrewerQ6100BigType;
    set(VDB::VdbPistonBackToScraperTachoOffset, bigBrewer ? 470 : 376);
    set(VDB::VDB_ScraperNearCloseAdjustment, 650);
    set(VDB::VdbScraperStartTime, 100);
    set(VDB::VdbPistonBackCurrentWithScraper, 500);
    set(VDB::VdbScraperNearCloseCurrent, 1010);
    // These parameters are sent explicitly as zero rather than left out, so the board does not
    // keep whatever value it held before.
    for (VDB::VDB_Parameter parameter : { VDB::VDB_ScraperMotorStopTime, VDB::VDB_eOffsetSwitchQ6100,
             VDB::VDB_DatoQ6100_2, VDB::VDB_DatoQ6100_3, VDB::VdbQ6100Data4, VDB::VDB_DatoQ6100_5 })
        set(parameter, 0);
    set(VDB::VDB_eDoseExpPrimoCaffe, 8);
    set(VDB::VDB_eTimeoutErogazionePrimoCaffe, 60);
    set(VDB::VDB_eCicloPrimoCaffe, 2);
    set(VDB::VDB_eTacho2PrimoCaffe, 1);
    for (VDB::VDB_Parameter parameter :
        { VDB::VDB_ePositionScarico, VDB::VDB_eTempoAttesaScarico, VDB::VDB_CicliQ6100_1, VDB::VDB_CicliQ6100_2,
            VDB::VDB_CicliQ6100_3, VDB::VDB_CicliQ6100_4, VDB::VDB_CicliQ6100_5 })
        set(parameter, 0);
    local(VDB::VdbPositionOfGroupForGrinderLeft);
    local(VDB::VdbPositionOfGroupForGrinderRight);
    set(VDB::VdbGrinderFlags, 530);
    append(messages, encodeBoostMessage());
    append(messages, createAutomaticGrinderParameters());
    return messages;
}

// Only the sign of steps matters: positive closes, negative opens, zero sends nothing. The count
// itself is not transmitted, so the caller has to end the movement, for which createGrinderMoveOff
// builds the messages.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createGrinderMoveParameters(
    GrinderRegulation::GrinderNumber grinder, int steps)
{
    LogFormatter(LogLevel::Debug).log(Log::GrinderRegulation)
        << Q_FUNC_INFO << "grinder" << int(grinder) << "steps" << steps;
    if (steps == 0)
        return {};
    // Anything but Grinder1 is driven through the outputs of grinder 2.
    bool const first = grinder == GrinderRegulation::Grinder1;
    IO::InputsOutputsUUID const motor = first ? (steps > 0 ? IO::IOGrinder1Close : IO::IOGrinder1Open)
                                              : (steps > 0 ? IO::IOGrinder2Close : IO::IOGrinder2Open);
    auto const switchOutput = IO::InputsOutputsUUID(getGrinderSwitch(motor));
    QList<CanMessage *> messages;
    PhysicalMachine const *physical = physicalMachine();
    // With two grinders the switch output that belongs to the motor is turned on as well, and it
    // stands before the motor in the list. A single grinder needs only its motor output.
    if (physical && physical->has2Grinder())
        append(messages, createDigitalOutput(switchOutput, 1));
    append(messages, createDigitalOutput(motor, 1));
    // Closing additionally writes 80 plus the grinder's enum value and starts recipe 3; opening
    // just drives the motor. createGrinderMoveOff puts the parameter back to 80.
    if (steps > 0) {
        messages.append(createSetParameterMessage(VDB::VDB_eC3, static_cast<quint16>(80 + int(grinder))));
        messages.append(newMessage(StartRecipeDispensingCommand, { 3 }));
    }
    return messages;
}

// Takes no grinder or direction, so it clears both directions of each fitted grinder. Grinder 2
// and the switches are touched only on a machine with two grinders, matching the condition under
// which createGrinderMoveParameters turns a switch on; the motors go off before the switches.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createGrinderMoveOff()
{
    QList<CanMessage *> messages { createSetParameterMessage(VDB::VDB_eC3, 80) };
    append(messages, createDigitalOutput(IO::IOGrinder1Close, 0));
    append(messages, createDigitalOutput(IO::IOGrinder1Open, 0));
    PhysicalMachine const *physical = physicalMachine();
    if (physical && physical->has2Grinder()) {
        for (IO::InputsOutputsUUID output :
            { IO::IOGrinder2Close, IO::IOGrinder2Open, IO::IOSwitchGrinder2, IO::IOSwitchGrinder1 })
            append(messages, createDigitalOutput(output, 0));
    }
    return messages;
}

// The order of the list matters: the cup value, when a cup is dropped, comes first, then the
// recipe description, and last the start command that uses them.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeSpecialTestRecipe(
    bool dropCup, int cupValue, bool dropStirrer, bool moveCupHolder, int startWord)
{
    QList<CanMessage *> messages;
    if (dropCup)
        messages.append(createSetParameterMessage(VDB::VDB_eSgancioBL, static_cast<quint16>(cupValue)));
    // The description word starts at 8 and gains one bit per option. A cup drop with value 1 and
    // start word 42 gives 8 + 2 + 4 = 14; a stirrer gives 8 + 1 + 4 = 13; moving the cup holder
    // alone leaves 8.
    int word = 8;
    if (dropStirrer)
        word += 1;
    if (dropCup)
        word += 2;
    // The 4 is left out when the cup holder moves and also for start word 11, whatever the flag
    // says. A cup drop with value 1 and start word 11 is therefore 8 + 2 = 10.
    if (!moveCupHolder && startWord != 11)
        word += 4;
    PhysicalMachine const *physical = physicalMachine();
    // Value 2 on a dual cup machine adds 32, so a cup drop with start word 42 becomes 14 + 32 =
    // 46. Without dual cup it stays 14 and only the cup parameter carries the 2.
    if (cupValue == 2 && physical && physical->hasDualCup())
        word += 32;
    messages.append(newMessage(SetRecipeDescriptionCommand, { word, 0, 0 }));
    messages.append(newMessage(StartRecipeDispensingCommand, { startWord }));
    return messages;
}

// Translates a test kind into the flags of encodeSpecialTestRecipe. The value counts for the two
// cup kinds only; the others pass 1, which keeps the dual cup bit out of their word. A kind not
// listed moves the cup holder.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeSpecialRecipe(
    TestRecipeType kind, int startWord, int value)
{
    switch (kind) {
    case TestRecipeCup:
    case TestRecipeSecondCup: {
        int cupValue = value;
        PhysicalMachine const *physical = physicalMachine();
        Machine *hub = machine();
        // With a multicup the requested value is replaced by what useNextColumn returns, and that
        // result goes to the board. Otherwise the value is passed on unchanged.
        if (physical && physical->hasMulticup() && hub && hub->multicupManager())
            cupValue = hub->multicupManager()->useNextColumn(value);
        return encodeSpecialTestRecipe(true, cupValue, false, false, startWord);
    }
    case TestRecipeStirrer:
    case TestRecipeSecondStirrer:
        return encodeSpecialTestRecipe(false, 1, true, false, startWord);
    case TestRecipeEspressoGroup:
        return encodeSpecialTestRecipe(false, 1, false, false, startWord);
    default:
        return encodeSpecialTestRecipe(false, 1, false, true, startWord);
    }
}

// Turns a board output number into a bit for the pump, whipper and doser masks. Three ranges start
// again at bit 0: 81 to 86, 71 to 76 and 51 to 58, so 84 gives 3, 73 gives 2 and 58 gives 7.
// Outputs of different ranges can share a bit, which is why each kind has its own mask.
int ErogationProtocolSirkoTouchVeltaMiravel::fromIoNumberToBitPosition(IO::InputsOutputsUUID output) const
{
    // No output (a pump without mixer): no bit, and nothing to look up on the board.
    if (output == IO::NoInput)
        return NoBit;
    int const b = boardIO(output);
    if (b >= 81 && b <= 86)
        return b - 81;
    // Outputs 87 and 99 do not follow the subtraction rule; the bit for 87 also depends on the
    // model.
    if (b == 87)
        return isModel(HardwareEnvironment::NewFenzo) ? 4 : 6;
    if (b == 99)
        return 3;
    // Tested by logical output, not by board number, and only after the 81 to 87 and 99 checks. If
    // the valve has one of those board numbers, the earlier rule decides.
    if (output == IO::IOValveBoilerTossani)
        return isModel(HardwareEnvironment::NewFenzo) ? 3 : 4;
    if (b >= 71 && b <= 76)
        return b - 71;
    if (b >= 51 && b <= 58)
        return b - 51;
    return NoBit;
}

// Serves two masks from the same pump list: with pumps true it uses the pump outputs, with false
// the mixer outputs. Two pumps that share a mixer set the same bit, which the or-ing makes
// harmless.
int ErogationProtocolSirkoTouchVeltaMiravel::createWhippersAndPumpsMask(bool pumps) const
{
    Configuration *current = configuration();
    if (!current)
        return 0;
    int mask = 0;
    PhysicalMachine *physical = current->physicalMachine();
    // Syrup outputs are matched by logical output and get bits 7 and 8 directly. They come from
    // the canisters, not from the pump list, and belong only in the pump mask.
    if (pumps && physical->hasSyrup()) {
        for (Canister const *canister : current->canisters()) {
            if (canister->physicalOutput() == IO::IOSyrup1Output)
                mask |= 0x80;
            else if (canister->physicalOutput() == IO::IOSyrup2Output)
                mask |= 0x100;
        }
    }
    for (Pump const *pump : physical->pumps()) {
        int const bit = fromIoNumberToBitPosition(pumps ? pump->output() : pump->mixerPhysicalOutput());
        if (bit != NoBit)
            mask |= 1 << bit;
    }
    return mask;
}

int ErogationProtocolSirkoTouchVeltaMiravel::createDosersMask() const
{
    Configuration *current = configuration();
    if (!current)
        return 0;
    int mask = 0;
    // Canisters whose output has no bit are skipped, so they do not disturb the mask.
    for (Canister const *canister : current->canisters()) {
        int const bit = fromIoNumberToBitPosition(canister->physicalOutput());
        if (bit != NoBit)
            mask |= 1 << bit;
    }
    return mask;
}

// The narrowing to 16 bits loses nothing: the highest bit the mask builders can set is 0x100, for
// the second syrup.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createOutputABMaskPrameters()
{
    return { createSetParameterMessage(VDB::VDB_eEnablePump, static_cast<quint16>(createWhippersAndPumpsMask(true))),
        createSetParameterMessage(VDB::VDB_eEnableWhipper, static_cast<quint16>(createWhippersAndPumpsMask(false))),
        createSetParameterMessage(VDB::VDB_eEnableDoser, static_cast<quint16>(createDosersMask())) };
}

// Builds the whole start-up list in order: output masks, shared failures, general parameters, the
// groups for fitted devices, then layout and boiler settings. Without a configuration it logs an
// error and returns an empty list, so the caller must not take an empty list for a finished
// set-up.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::createInitParameters()
{
    Configuration *current = configuration();
    if (!current) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "No configuration";
        return {};
    }
    PhysicalMachine *physical = current->physicalMachine();
    MachineSettings *settings = current->machineSettings();
    InstantSettings *instant = settings->instantSettings();
    HardwareSettings const *hardware = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    Machine *hub = machine();

    QList<CanMessage *> messages = createOutputABMaskPrameters();
    // The active failures the board shares.
    if (hub) {
        // Walks every identifier in the range; gaps return null and are skipped. The failure
        // identifier doubles as the parameter number, so the two numberings must stay aligned.
        for (int id = FailureCommonList::FailureEmptyWater; id <= FailureCommonList::FailureMaxUUID; ++id) {
            Failure const *entry = hub->failure(FailureCommonList::FailureID(id));
            if (!entry || !entry->isAvailableForThisMachine() || !entry->isActive()
                || !entry->isSharedWithActuatorBoard())
                continue;
            // The blocked state has no parameter of its own here: it is sent under the vacuum
            // pressure failure with value 2.
            if (id == FailureCommonList::FailureVacuumPressureBlocked)
                messages.append(
                    createSetParameterMessage(VDB::VDB_Parameter(FailureCommonList::FailureVacuumPressure), 2));
            else
                messages.append(createSetParameterMessage(VDB::VDB_Parameter(id)));
        }
    }
    if (physical->hasSyrup())
        append(messages, createInitSyrupParameters());
    messages.append(createSetParameterMessage(VDB::VdbCountrySupplyVoltage));
    messages.append(createSetParameterMessage(VDB::VDB_eNuova_svuotamento_caldaia, 0));
    append(messages, encodeBoostMessage());
    messages.append(createSetParameterMessage(
        VDB::VdbMachineConfiguration, static_cast<quint16>(createMachineConfiguration(boostOnFirstInstant(), false))));
    messages.append(createSetParameterMessage(VDB::VdbTimeEndErogation));
    messages.append(createSetParameterMessage(VDB::VDB_eTempoAttesaDeflusso, 300));
    for (VDB::VDB_Parameter parameter : { VDB::VDB_eAbilitazioneCicloTAlta, VDB::VDB_eTemperaturaDelta,
             VDB::VDB_eDeltaTempoTemperaturaAlta, VDB::VDB_eStepTempoTemperaturaAlta })
        messages.append(createSetParameterMessage(parameter, 0));
    messages.append(createSetParameterMessage(VDB::VdbCanChillerId));
    append(messages, createInitFanParameters());
    append(messages, createInitCupSensorParameters());
    if (physical->hasBrewer1() || physical->hasTossaniBrewer())
        append(messages, createInitEspressoParameters());
    if (physical->hasStirrer())
        append(messages, createInitStirrerSugarParameters());
    append(messages, createInitCupDispenserParameters());
    append(messages, createInitBranchPipeParameters());
    if (hardware && hardware->hasCupCarrier())
        append(messages, createInitCupCarrierParameters());
    if (physical->hasDualStirrer())
        append(messages, createInitDualStirrerManagementParameters(settings->stirrerDualManagement()));
    if (physical->hasTeaBrewer())
        append(messages, createInitTeaBrewerParameters());
    if (physical->hasMulticup())
        append(messages, createInitMultiCupParameters());
    if (physical->hasVacuum())
        append(messages, createInitVacuumParameters());
    append(messages, encodeSendLayoutParameters(settings->loadSetLayout()));
    bool const instantHeated = physical->hasInstantBoiler() || physical->hasEspressoBoilerForInstant();
    int const failureSolved
        = instantHeated ? instant->thresoldInstantTLowFailureSolved() : settings->thresoldEsTLowFailureSolved();
    append(messages,
        encodeSendBoilerParameters(settings->boilerEspressoTemperature(), instant->boilerInstantTemperature(),
            settings->boilerEspressoMaxDeltaTemperature(), settings->idleTimeBeforeMaxEspressoTemperature(),
            settings->boilerEspressoMinTemperature(), failureSolved, BoilerParameterLast));
    // At 110 the setting is sent with an explicit 1 or 0. For any other supply voltage this step
    // adds nothing.
    if (hub && hub->supplyVoltage() == 110)
        messages.append(
            createSetParameterMessage(VDB::VDB_installationInQuote, settings->installationInQuote() ? 1 : 0));
    append(messages, createUvcLightParameter());
    // Some builders return null when they have nothing to send. Dropping nulls here means the
    // receiver can use each entry without testing it, and the logged count covers real messages
    // only.
    messages.removeAll(nullptr);
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << messages.size();
    return messages;
}
