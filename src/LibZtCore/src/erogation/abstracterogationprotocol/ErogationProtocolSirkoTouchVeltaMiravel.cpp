/*
 * Translates recipes into the CAN messages of the actuator board and turns the board's replies
 * into signals and stored readings. encodeRecipe sends a description, then water and powder
 * messages per step, and closes with the start message; the encode helpers each build one 16-bit
 * word of those messages. The decode methods run the other way and update the version, the local
 * parameter database, the input readings and the end-of-dispensing signals. Two maps keyed by the
 * board's mixer number tie drinks together: m_whipperUsage holds each mixer's last use,
 * m_preDeliveryUsage the mixers picked for a flush. The machineNeed methods fill the second map,
 * encodeRinsingCoolingOrHeatingSelection builds the flush from it, and
 * onPreDeliveryDispensingFinished moves it into the first.
 */
#include "erogation/abstracterogationprotocol/ErogationProtocolSirkoTouchVeltaMiravel.h"

#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TeaBrewerSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "machine/multicup/MulticupManager.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPowderIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/PowderLevel.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanMessage.h"
#include "cupsensor/AbstractCupSensor.h"
#include "envvar/EnvVars.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "LogNode.h"

#include <QTimer>

#include <algorithm>

namespace {

using IO = InputsOutputs;
using Step = AbstractPreparationStep;
using Ingredient = AbstractIngredient;
using Protocol = ErogationProtocolSirkoTouchVeltaMiravel;

// Command numbers as they travel on the bus, so a value may change only together with the board.
// SetParameter is used in both directions: encodeRecipe sends it and decodeCanMessage receives it.
enum Command
{
    PowerOn = 0,
    SetParameter = 3,
    GetParameter = 4,
    SetRecipeDescription = 6,
    SetRecipePowder = 7,
    SetRecipeWater = 9,
    StartRecipeDispensing = 10,
    EndRecipeDispensing = 11,
    WrongVersion = 15,
    SendInput = 17,
    ResetBoard = 36,
    ChillerStatus = 131
};

Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

PhysicalMachine *physicalMachine()
{
    Configuration *current = configuration();
    return current ? current->physicalMachine() : nullptr;
}

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// The actuator board's number of a machine output; 255 when the board has none.
int boardIO(int output)
{
    if (output == IO::NoInput || !gHardwareEnv)
        return IO::NoInput;
    return gHardwareEnv->actuatorBoardIO(IO::InputsOutputsUUID(output));
}

bool isModel(HardwareEnvironment::MachineModel model) { return gHardwareEnv && gHardwareEnv->machineModel() == model; }

// Reads as false while no machine is configured, so the encoders then take their branches for a
// machine without this boiler.
bool hasInstantBoiler()
{
    PhysicalMachine const *physical = physicalMachine();
    return physical && physical->hasInstantBoiler();
}

// The flow meter factor for the step's type, counted per 1000 units of dose. Without a machine it
// is 0, which turns the doses computed from it in convertDoseToValue into 0.
int flowMeter(Step const *pStep)
{
    PhysicalMachine const *physical = physicalMachine();
    return physical && pStep ? physical->calibrationFlowMeter(pStep->type()) : 0;
}

// The key of m_whipperUsage and m_preDeliveryUsage. A step without a pump or mixer gets NoInput,
// which onEventConfigurationChanged keeps out of m_whipperUsage, so a contains() check is enough
// to skip such steps.
int mixerKey(Pump const *pump) { return pump ? boardIO(pump->mixerPhysicalOutput()) : IO::NoInput; }

bool pumpOnInstantBoiler(Step const *pStep) { return pStep->pump() && pStep->pump()->boiler() == IO::InstantBoiler; }

Pump::WaterCycle pumpCycle(Step const *pStep) { return pStep->pump() ? pStep->pump()->cycle() : Pump::Invalid; }

bool isEspressoType(Step const *pStep)
{
    return pStep->type() == Step::EspressoPreparation || pStep->type() == Step::EspressoFBPreparation;
}

// Cycles that run water through a mixer for soluble powder. The hot water rinse looks for these,
// and the flush builder answers them with an instant step.
bool isSolubleCycle(Pump::WaterCycle cycle)
{
    return cycle == Pump::SolubWithSolubBoilerCycle || cycle == Pump::SolubWithEspressoBoilerCycle;
}

bool isHotWaterCycle(Pump::WaterCycle cycle)
{
    return cycle == Pump::HotWaterWithExpBoilerCycle || cycle == Pump::HotWaterWithInstBoilerCycle;
}

int firstDose(Step const *pStep) { return pStep->hasIngredient() ? pStep->ingredients().first()->dose() : 0; }

Canister::LogicalCanisterId firstCanisterOfPump(Pump const *pump)
{
    QList<Canister const *> const canisters = pump ? pump->constCanisters() : QList<Canister const *>();
    return canisters.isEmpty() || !canisters.first() ? Canister::NoCanister : canisters.first()->logicalId();
}

Canister::LogicalCanisterId firstIngredientCanister(Step const *pStep)
{
    return pStep->hasIngredient() ? pStep->ingredients().first()->canisterId() : Canister::NoCanister;
}

TeaBrewerSettings *teaBrewerSettings()
{
    Configuration *current = configuration();
    return current ? current->teaBrewerSettings() : nullptr;
}

GrinderRegulation *grinderRegulation()
{
    Machine *current = machine();
    return current ? current->grinderRegulation() : nullptr;
}

// The physical canister of an ingredient, looked up by the database id of the ingredient's canister.
Canister *physicalCanister(Ingredient const *pIngredient)
{
    PhysicalMachine const *physical = physicalMachine();
    Canister const *canister = pIngredient->canister();
    return physical && canister ? physical->canisterBydbID(canister->dbId()) : nullptr;
}

// Prefers the configured machine's canister and falls back to the ingredient's own one. The dose
// encoder has no such fallback: it gives up with 0 when the physical canister is missing.
Canister const *speedCanister(Ingredient const *pIngredient)
{
    Canister const *physical = physicalCanister(pIngredient);
    return physical ? physical : pIngredient->canister();
}

// The motor speed of an instant doser interpolated between its calibrated speeds: canister calibration
// minimum C and maximum X, speed S (at least C).
int instantDoserSpeed(Canister const *canister, int speed)
{
    // With C 200, X 1000 and motor speeds 150 to 950, a speed of 600 gives 150 + 800 * 400 / 800 =
    // 550. The result is not limited here: a speed above X goes past the top motor speed, and the
    // callers deal with that.
    int const c = canister->calibrationMin();
    int const x = canister->calibrationMax();
    int const speedMin = canister->calibrationSpeedMin();
    int const speedMax = canister->calibrationSpeedMax();
    // Swapped motor speeds give a span of 0, so the result stays at the minimum instead of falling
    // as the requested speed rises.
    int const span = speedMin < speedMax ? speedMax - speedMin : 0;
    long long value = speedMin;
    // Guards the division: with an empty or reversed calibration range the minimum motor speed is
    // returned.
    if (x - c > 0)
        value += static_cast<long long>(span) * (speed - c) / (x - c);
    return static_cast<int>(value);
}

int instantStoredSpeed(Ingredient const *pIngredient, Canister const *canister)
{
    auto const *powder = qobject_cast<AbstractPowderIngredient const *>(pIngredient);
    int const stored = powder ? powder->storedPowderSpeed() : 0;
    // The stored speed counts in tens and is capped at 1000, then raised to the calibration
    // minimum: 45 gives 450, or 500 if the minimum is 500. The minimum is applied last and so wins
    // over the cap. The result is 0 only when there is no positive stored speed and the minimum is
    // 0, a case the dose encoder checks before it divides.
    return std::max(std::min(stored * 10, 1000), canister->calibrationMin());
}

// Whether a Debug line of the module would be written at all, so that a costly text is made only then.
bool debugWanted(LogModule const &module)
{
    LogNode *node = LogNode::s_instance;
    // A listener that does not filter may want the line whatever the level settings say, so the
    // switched-off test counts only when all listeners filter.
    if (!node || !node->hasOnlyFilteringListeners())
        return true;
    return !LogManager::isSwitchedOff(LogLevel::Debug, module.id());
}

void logCanisterCalibration(char const *signature, Canister const *canister, char const *what)
{
    LogFormatter(LogLevel::Error).log(Log::Erogation)
        << signature << "Canister" << (canister ? canister->name() : QString()) << "output"
        << (canister ? int(canister->physicalOutput()) : int(IO::NoInput)) << what;
}

} // namespace

ErogationProtocolSirkoTouchVeltaMiravel::ErogationProtocolSirkoTouchVeltaMiravel(QObject *parent)
    : BasicErogationProtocol(parent)
{
    // A new configuration can change pumps and mixers, so the usage maps are rebuilt on this
    // signal. Until it has arrived with a machine present, m_whipperUsage is empty and no mixer
    // qualifies for a flush.
    connect(this, &AbstractErogationProtocol::eventConfigurationChanged, this,
        &ErogationProtocolSirkoTouchVeltaMiravel::onEventConfigurationChanged);
    connectBoilerControls();
}

ErogationProtocolSirkoTouchVeltaMiravel::~ErogationProtocolSirkoTouchVeltaMiravel() = default;

// Builds a message to the actuator board from 16-bit words in the order given. Each value is cut
// to its low 16 bits, so -1 goes out as 0xFFFF and 65536 as 0. The message is allocated here and
// passes to the caller, who has to delete it if it is not sent.
CanMessage *ErogationProtocolSirkoTouchVeltaMiravel::newMessage(int command, QList<int> const &words) const
{
    auto *message = new CanMessage(CanZt::Address::actuatorBoard(), command);
    for (int word : words)
        message->appendDataUnsignedShort(static_cast<unsigned short>(word & 0xFFFF));
    return message;
}

CanMessage *ErogationProtocolSirkoTouchVeltaMiravel::createSetParameterMessage(
    VirtualDB::VDB_Parameter parameter, quint16 value) const
{
    return newMessage(SetParameter, { parameter, value });
}

// Sends the value held in the local virtual database, or 0 when there is no machine or database.
CanMessage *ErogationProtocolSirkoTouchVeltaMiravel::createSetParameterMessage(VirtualDB::VDB_Parameter parameter) const
{
    Machine const *current = machine();
    AbstractLocalVirtualDatabase *database = current ? current->localVirtualDatabase() : nullptr;
    int const value = database ? database->readLocalValue(parameter) : 0;
    LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::CanBus)
        << Q_FUNC_INFO << "VDBReadLocalValue Parameter:" << int(parameter) << "return: " << value;
    return createSetParameterMessage(parameter, static_cast<quint16>(value & 0xFFFF));
}

// ---- Recipe encoding ----

QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeRecipe(Recipe const *pRecipe, ErogationType type)
{
    // Encoding has side effects: it counts tea brews, deducts powder from the canisters, records
    // grinder data and may add mixers to m_preDeliveryUsage. Encode a recipe once for each
    // dispensing, not to inspect it. A null recipe or a step that can't be encoded gives an empty
    // list.
    int const kind = type;
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << kind;
    QList<CanMessage *> messages;
    if (!pRecipe)
        return messages;
    PhysicalMachine const *physical = physicalMachine();

    Step const *tea = findTeabrewerStep(pRecipe);
    // Counted before the steps are encoded, so the emptying speed computed in
    // computeWaterEmptyingSpeed already includes this brew.
    if (tea && tea->hasIngredient() && machine())
        machine()->increaseTeaBrewerCount();

    // The word of the closing start message. Tests without powder, water or photocells and pump
    // calibrations send 0, while types not listed go out as their own number, which makes those
    // enum values part of the protocol.
    auto startWord = [&]() {
        switch (kind) {
        case TypeTestNoPowder:
        case TypeTestNoWater:
        case TypeTestNoPhotoCells:
        case TypePumpCalibrationLow:
        case TypePumpCalibrationHigh:
            return 0;
        case TypeCanisterCalibration:
            // The order decides: dry powder wins over espresso, and the Tossani check has to come
            // before the general espresso check to give 16 rather than 3.
            if (pRecipe->hasDryPowder())
                return 0;
            if (pRecipe->containsEspressoTossaniStep())
                return 16;
            return pRecipe->containsEspressoStep() ? 3 : 1;
        case TypeStartWord16:
            return 16;
        default:
            return kind;
        }
    };

    // Calibrating espresso powder needs no water and no recipe description: the grinder messages
    // and the start message are the whole sequence. Tossani recipes are left to the normal path.
    if (kind == TypeCanisterCalibration && pRecipe->containsEspressoStep() && !pRecipe->containsEspressoTossaniStep()) {
        messages = encodeEspressoPowderCalibration(pRecipe);
        messages.append(newMessage(StartRecipeDispensing, { startWord() }));
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << "END convertRecipeToCan = " << messages.size();
        return messages;
    }

    // The machine configuration goes first, ahead of the recipe it applies to. A flush is also
    // encoded as TypeProduct, so the pre-dispensing check is what keeps it from sending a
    // configuration and from running instantBoost on its own steps.
    if (kind == TypeProduct && !isDoingPreDispensing()) {
        bool boost = false;
        MachineSettings const *settings = configuration() ? configuration()->machineSettings() : nullptr;
        if (physical && !physical->hasInstantBoiler() && settings
            && settings->boostInstantType() == MachineSettings::BoostOnFirstInstant) {
            // The recipe without its espresso steps, as a copy of it would be, without copying it.
            QList<Step *> steps = pRecipe->preparationStepsConst();
            steps.erase(
                std::remove_if(steps.begin(), steps.end(), [](Step const *step) { return isEspressoType(step); }),
                steps.end());
            // Besides answering, instantBoost adds the mixers it accepts to m_preDeliveryUsage,
            // which later makes onDispensingFinished leave the mixer usage alone.
            boost = instantBoost(steps);
        }
        messages.append(createSetParameterMessage(
            VirtualDB::VdbMachineConfiguration, static_cast<quint16>(createMachineConfiguration(boost, false))));
    }

    bool const dropCup = hasToDropCup(pRecipe, type);
    bool const dualCup = physical && physical->hasDualCup();
    if (dropCup) {
        // Cup 1 is the default. Dual cup is tested first and so takes precedence over multicup,
        // and a multicup machine without a manager also falls back to cup 1.
        int cup = 1;
        if (dualCup)
            cup = pRecipe->checkSwitchCupAndSetCupForDrop();
        else if (physical && physical->hasMulticup() && machine() && machine()->multicupManager())
            cup = machine()->multicupManager()->useNextColumn(pRecipe->multicupColumn());
        // The cup to release has to reach the board before the description, whose flag 2 asks for
        // the drop.
        messages.append(createSetParameterMessage(VirtualDB::VDB_eSgancioBL, static_cast<quint16>(cup)));
    }

    if (kind == TypeDropCoffeeDose)
        messages.append(createSetParameterMessage(VirtualDB::VDB_eC3, 81));

    // Three words: flags, dry powder, drip time. The flags are 1 stirrer, 2 cup, 4 cup holder
    // stays, 8 set in each case, 16 dry powder, 32 cup from the second turret. A drink with
    // stirrer and cup whose holder moves sends 8 + 1 + 2 = 11.
    QList<int> description;
    if (kind == TypeCanisterCalibration) {
        bool const dry = pRecipe->hasDryPowder();
        // 12 is 8 + 4, so the cup holder stays where it is, and dry powder adds 16. On Tamber a
        // dry calibration starts from 8 instead and sends 24, where other models send 28.
        int const base = isModel(HardwareEnvironment::Tamber) ? (dry ? 8 : 12) : 12;
        description = { dry ? base + 16 : base, encodeDryPowder(pRecipe->dryPowder(), type), 0 };
    } else if (kind == TypePumpCalibrationLow || kind == TypePumpCalibrationHigh) {
        bool const veltaMiravel = isModel(HardwareEnvironment::VeltaMiravel);
        // The last word takes the place of the drip time, in the same unit as dripTimeCS.
        description = { veltaMiravel ? 8 : 12, 0, veltaMiravel ? 500 : 200 };
    } else {
        bool const dry = pRecipe->hasDryPowder();
        int flags = 8;
        if (hasToDropStirrer(pRecipe))
            flags |= 1;
        if (dropCup)
            flags |= 2;
        if (!pRecipe->hasToMoveCupHolder())
            flags |= 4;
        if (dry)
            flags |= 16;
        if (dualCup && pRecipe->checkSwitchCupAndSetCupForDrop() == Product::CupFromTurret2)
            flags |= 32;
        // Dry powder travels in the description, which is why dry sugar steps are skipped in the
        // sequence below. A test without water sends the word as 0.
        int const dryWord = kind != TypeTestNoWater && dry ? encodeDryPowder(pRecipe->dryPowder(), type) : 0;
        description = { flags, dryWord, pRecipe->dripTimeCS() };
    }
    messages.append(newMessage(SetRecipeDescription, description));

    // These two types consist of the description and the start message alone; the recipe's steps
    // are not sent.
    if (kind != TypeBrewerRound && kind != TypeDropCoffeeDose) {
        QList<SequenceStep *> const sequence = pRecipe->sequence();
        for (SequenceStep const *entry : sequence) {
            Step const *step = entry ? entry->step : nullptr;
            // Only a step that exists can be skipped here. An entry without a step goes on to
            // encodePreparationStep, whose result decides whether the recipe fails.
            if (step && (!step->isEnabled() || step->isDrySugar()))
                continue;
            if (!encodePreparationStep(messages, entry, pRecipe, type)) {
                // All or nothing: the messages built so far are deleted and an empty list is
                // returned, so a caller can't send half a recipe. Powder already deducted from the
                // canisters is not given back.
                qDeleteAll(messages);
                return {};
            }
        }
    }

    // Has to come last, because it sets off the recipe that the messages before it describe.
    messages.append(newMessage(StartRecipeDispensing, { startWord() }));
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "END convertRecipeToCan = " << messages.size();
    return messages;
}

// Appends at most one water message for the step, followed by one message per powder that has
// something to dose. parallelIndex ties them together as the first word of each, and
// startAfterIndex says which step the water waits for.
void ErogationProtocolSirkoTouchVeltaMiravel::encodePreparationStep(QList<CanMessage *> &messages,
    AbstractPreparationStep const *pStep, int parallelIndex, int startAfterIndex, ErogationType type)
{
    if (!pStep)
        return;
    int const kind = type;
    // Water needs a dose and a pump. Espresso steps also go without water in TypeTest and in the
    // test without powder, while other steps still get theirs there.
    bool const water = kind != TypeTestNoWater && pStep->water()->dose() > 0 && pStep->pump()
        && !(pStep->isEspresso() && (kind == TypeTestNoPowder || kind == TypeTest));
    if (water) {
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::Customization) << "preparing SET_ACQUA";
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::Customization)
            << "WORD2 eNumAcqua:" << parallelIndex;
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::Customization)
            << "StartAcqua:" << startAfterIndex;
        // The board reads these twelve words by position, so the order is fixed.
        // encodeWaterDescription reads the cross-contamination flag, so this list has to be built
        // before the flag is cleared below.
        messages.append(newMessage(SetRecipeWater,
            { parallelIndex, encodeStartWater(pStep, startAfterIndex, type), encodeWaterDescription(pStep, type),
                encodeWaterOutput(pStep, type), encodeWaterDose(pStep, type), encodeWaterSpeed(pStep, type),
                encodeWaterMotorSpeed(pStep, type), encodeMixerDelay(pStep, type), encodeMixerDose(pStep, type),
                encodeMixerSpeed(pStep, type), encodeMixerQueue(pStep, type), encodeValveBoiler(pStep, type) }));
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::Customization)
            << "setWater water dose: " << pStep->water()->dose();
        // The flag works once: the first step that sends water uses it up, and a step without
        // water leaves it for the next one.
        clearAvoidCrossContamination();
    }

    // Tossani steps send water only, as do all steps in the test without powder.
    if (kind == TypeTestNoPowder || kind == TypeTestNoWater || pStep->isTossani())
        return;
    // Numbers the powders that are sent. It advances only after a message is appended, so a
    // skipped ingredient leaves no gap in the numbering.
    int n = 0;
    QList<Ingredient const *> const ingredients = pStep->ingredientsConst();
    for (Ingredient const *ingredient : ingredients) {
        // A trial run with consume false, so the canister level isn't touched; the call that
        // builds the message passes true and deducts the dose. Dropping this difference would
        // deduct each powder twice. Espresso steps skip the trial and send their powder message
        // even for a dose of 0.
        if (!pStep->isEspresso() && encodeIngredientDose(ingredient, type, false) <= 0)
            continue;
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::Customization)
            << "preparing SET_POLVERE";
        // Seven words read by position. Building them also records the grinder, dose and current
        // of an espresso powder in the grinder regulation.
        messages.append(newMessage(SetRecipePowder,
            { parallelIndex, n, encodeIngredientDescription(ingredient, type), encodeIngredientType(ingredient, type),
                encodeIngredientDelay(ingredient, type), encodeIngredientDose(ingredient, type, true),
                encodeIngredientSpeed(pStep, ingredient, type) }));
        ++n;
        LogFormatter(LogLevel::Debug).log(LogModules() | Log::Erogation | Log::Customization)
            << "setPowder powder dose: " << ingredient->dose();
    }
}

// A fixed recipe that runs water through the first mixer's valve to calibrate the flow meter. It
// reads no Recipe, moves no cup and doses no powder.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeFlowMeterCalibrationRecipe()
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    PhysicalMachine const *physical = physicalMachine();
    // Without a machine 1300 stands in for the factor. The dose word below is f / 5, which is what
    // convertDoseToValue gives for a dose of 200: 1300 / 5 = 260 and 1300 * 200 / 1000 = 260.
    int const f = physical ? physical->calibrationFlowMeter(Step::InstantPreparation) : 1300;
    // Cut to one byte because it becomes the high byte of the water description.
    int const cycle = encodeSolubileWaterCycle(Pump::SolubWithEspressoBoilerCycle, Step::InstantPreparation) & 0xFF;
    QList<CanMessage *> messages {
        newMessage(SetRecipeDescription, { 8, 0, 400 }),
        newMessage(SetRecipeWater,
            { 0, 0, cycle * 256 + 4, boardIO(IO::IOMixer1) * 256 + boardIO(IO::IOValveMixer1), f / 5, f, 1, 0, 0, 0, 0,
                87 }),
        newMessage(StartRecipeDispensing, { 0 }),
    };
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "END convertRecipeToCan = " << messages.size();
    return messages;
}

// Returns only the messages that prepare the grinder; encodeRecipe adds the start message. Without
// an espresso step that has an ingredient the list is empty.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeEspressoPowderCalibration(Recipe const *pRecipe)
{
    auto const *espresso = qobject_cast<EspressoPreparationStep const *>(pRecipe ? findEspressoStep(pRecipe) : nullptr);
    if (!espresso || !espresso->hasIngredient())
        return {};
    QList<CanMessage *> messages;
    PhysicalMachine const *physical = physicalMachine();
    bool const grinder1 = espresso->hasGrinder1();
    if (physical && physical->espressoBrewerType() == EspressoSettings::BrewerQ6100BigType) {
        // The dose goes into the high byte and the grinder's number into the low byte: a dose of 7
        // on the first grinder gives 7 * 256 + 80 = 1872. The dose must stay below 256 or its
        // upper bits are lost in the cast.
        int const value = espresso->ingredients().first()->dose() * 256 + (grinder1 ? 80 : 81);
        messages.append(createSetParameterMessage(VirtualDB::VDB_eC3, static_cast<quint16>(value & 0xFFFF)));
    }
    messages.append(encodeStartGrinderCalibration(grinder1 ? CanZt::Grinder(0) : CanZt::Grinder(1)));
    return messages;
}

// Brings the espresso brewer to its starting state. Without a grinder a lone start message with
// word 2 is enough; otherwise a small fixed recipe with water, and powder if a dose is given, is
// sent. The configuration message comes first, as in encodeRecipe.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeInitBrewerRecipe(
    InputsOutputs::InputsOutputsUUID grinderOutput, int powderDose)
{
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO;
    if (grinderOutput == IO::NoInput)
        return { newMessage(StartRecipeDispensing, { 2 }) };
    // Without a hardware environment the subtype is -1, which matches neither model below, so the
    // espresso boiler valve is used.
    int const subtype = gHardwareEnv ? int(gHardwareEnv->modelSubtype()) : -1;
    bool const mixerValve = (isModel(HardwareEnvironment::VeltaMiravel) && subtype == 6)
        || (isModel(HardwareEnvironment::NewFenzo) && subtype == 12);
    int const valve = boardIO(mixerValve ? IO::IOValveMixer2 : IO::IOValveBoilerEspresso);
    QList<CanMessage *> messages {
        createSetParameterMessage(
            VirtualDB::VdbMachineConfiguration, static_cast<quint16>(createMachineConfiguration(false, true))),
        newMessage(SetRecipeDescription, { 12, 0, 100 }),
        newMessage(SetRecipeWater, { 0, 0, waterCycleForBrewerInit() * 256 + 5, valve, 1, 250, 0, 0, 0, 0, 0, 86 }),
    };
    // Powder is added only for a positive dose on one of the two espresso outputs. The words
    // follow encodePreparationStep: 0x1200 marks espresso powder, and 0x8000 is current profile 2
    // in the layout of encodeIngredientSpeed.
    if (powderDose > 0 && (grinderOutput == IO::IOEspresso1Output || grinderOutput == IO::IOEspresso2Output))
        messages.append(
            newMessage(SetRecipePowder, { 0, 0, boardIO(grinderOutput) + 0x1200, 0, 1, powderDose, 0x8000 }));
    messages.append(newMessage(StartRecipeDispensing, { 0 }));
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "END convertRecipeToCan = " << messages.size();
    return messages;
}

AbstractPreparationStep *ErogationProtocolSirkoTouchVeltaMiravel::findTeabrewerStep(Recipe const *pRecipe)
{
    return pRecipe ? pRecipe->firstStepOfType(Step::TeaBrewerPreparation) : nullptr;
}

// Finds the first step of either espresso type. Tossani steps are a type of their own and are not
// found here.
AbstractPreparationStep *ErogationProtocolSirkoTouchVeltaMiravel::findEspressoStep(Recipe const *pRecipe)
{
    if (!pRecipe)
        return nullptr;
    QList<Step *> const steps = pRecipe->preparationStepsConst();
    auto const it = std::find_if(steps.cbegin(), steps.cend(), [](Step const *step) { return isEspressoType(step); });
    return it == steps.cend() ? nullptr : *it;
}

// Adds up the volumes of the instant steps only; water-only, tea and espresso steps don't count,
// and a null recipe gives 0.
int ErogationProtocolSirkoTouchVeltaMiravel::getInstantWaterDose(Recipe const *pRecipe)
{
    int sum = 0;
    QList<Step *> const steps = pRecipe ? pRecipe->preparationStepsConst() : QList<Step *>();
    for (Step const *step : steps) {
        if (step->type() == Step::InstantPreparation)
            sum += step->volume();
    }
    return sum;
}

// Scales the water dose by a factor in thousandths and returns it, leaving the step itself
// unchanged: factor 1100 on 150 gives 165. Fractions are cut off, and a null step gives 0.
int ErogationProtocolSirkoTouchVeltaMiravel::adjustWaterDose(AbstractPreparationStep const *pStep, unsigned long factor)
{
    int const dose = pStep ? pStep->water()->dose() : 0;
    int const adjusted = static_cast<int>(static_cast<long long>(factor) * dose / 1000);
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "changeWaterQuantity OldValue:" << dose << " ml";
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "changeWaterQuantity NewValue:" << adjusted;
    return adjusted;
}

// ---- Water words ----

int ErogationProtocolSirkoTouchVeltaMiravel::encodeStartWater(
    AbstractPreparationStep const *pStep, int startAfterIndex, ErogationType) const
{
    // The delay takes the low 12 bits and the index of the step to wait for the top 4: delay 300
    // after step 2 gives 0x2000 + 300 = 8492. Only 0 to 4095 fit as a delay, as 4096 would wrap to
    // 0, and an index of -1 becomes 15.
    int const word = (pStep->initialDelay() & 0xFFF) | ((startAfterIndex & 0xF) << 12);
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeWaterDescription(
    AbstractPreparationStep const *pStep, ErogationType) const
{
    Pump::WaterCycle const cycle = pumpCycle(pStep);
    int const code = encodeSolubileWaterCycle(cycle, pStep->type());
    // The water cycle is the high byte. The low byte starts at 7 for espresso and 0 otherwise, and
    // plain water or a pending cross-contamination flag adds 16. Cold plain water ends up as 16 +
    // 5 = 21.
    int word = code * 256 + (pStep->isEspresso() ? 7 : 0);
    if (pStep->type() == Step::WaterOnlyPreparation || avoidCrossContamination()) {
        word += 16;
        if (cycle == Pump::ColdCycle)
            word += 5;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation)
        << Q_FUNC_INFO << "encodeWaterDescription" << code << "desc " << word;
    return word;
}

// Maps a pump's cycle to the board's cycle number. The checks form a priority list, and the first
// match wins, so moving one changes the result on machines that have several of these devices.
int ErogationProtocolSirkoTouchVeltaMiravel::encodeSolubileWaterCycle(
    Pump::WaterCycle cycle, AbstractPreparationStep::PreparationStepType stepType) const
{
    PhysicalMachine const *physical = physicalMachine();
    bool const tamber = isModel(HardwareEnvironment::Tamber);
    if (physical && physical->hasSyrup() && stepType == Step::SyrupPreparation)
        return tamber ? 6 : 4;
    // An instant boiler takes over all cycles except espresso, cold and tea brewer. The tea brewer
    // check comes later, so a tea step whose pump runs some other cycle also gets 2 on such a
    // machine.
    if (hasInstantBoiler() && cycle != Pump::EspressoCycle && cycle != Pump::ColdCycle && cycle != Pump::TeaBrewerCycle)
        return 2;
    if (physical && physical->hasTeaBrewer()
        && (stepType == Step::TeaBrewerPreparation || cycle == Pump::TeaBrewerCycle))
        return 14;
    if (cycle == Pump::EspressoQ5100Cycle)
        return tamber ? 7 : 8;
    if (isHotWaterCycle(cycle) || isSolubleCycle(cycle) || cycle == Pump::SolubWithEspresso2BoilerCycle) {
        if (!physical || !physical->hasEspressoBoilerForInstant())
            return 5;
        return tamber ? 11 : 9;
    }
    // Cycles not handled above go out as their enum value, so renumbering Pump::WaterCycle would
    // change what the board receives.
    return cycle;
}

// The valve is the low byte and, for instant steps, the mixer the high byte: valve 12 with mixer 5
// gives 5 * 256 + 12 = 1292. A mixer unknown to the board leaves the high byte 0.
int ErogationProtocolSirkoTouchVeltaMiravel::encodeWaterOutput(
    AbstractPreparationStep const *pStep, ErogationType) const
{
    Pump const *pump = pStep->pump();
    int output = pump ? int(pump->output()) : int(IO::NoInput);
    // Syrup doesn't flow through the pump's output but through its canister's. The list is
    // searched from the end, so the last syrup ingredient decides; with none the output is
    // NoInput.
    if (pStep->isSyrup()) {
        output = IO::NoInput;
        QList<Ingredient const *> const ingredients = pStep->ingredientsConst();
        for (auto it = ingredients.crbegin(); it != ingredients.crend(); ++it) {
            if ((*it)->type() == Ingredient::Syrup) {
                output = (*it)->canister() ? int((*it)->canister()->physicalOutput()) : int(IO::NoInput);
                break;
            }
        }
    }
    int word = boardIO(output);
    if (pStep->type() == Step::InstantPreparation && pump) {
        int const mixer = boardIO(pump->mixerPhysicalOutput());
        if (mixer != IO::NoInput)
            word += 256 * mixer;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeWaterDose(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    int dose = pStep->water()->dose();
    // The pressed tea keeps some water back, so a real tea drink gets extra, as a percentage of
    // the powder dose: 200 of water, a powder dose of 10 and a loss of 150 give 200 + 10 * 150 /
    // 100 = 215. Tests and calibrations send the plain dose.
    if (pStep->type() == Step::TeaBrewerPreparation && int(type) == TypeProduct && pStep->hasIngredient()) {
        TeaBrewerSettings const *tea = teaBrewerSettings();
        dose += firstDose(pStep) * (tea ? tea->waterLossInCake : 0) / 100;
    } else if (int(type) == TypeTestNoWater) {
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << 0;
        return 0;
    }
    int const word = convertDoseToValue(dose, pStep, type);
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

// Converts an amount of water into the unit the board measures it in, which depends on where the
// water comes from. Mixer delays, mixer times, queues and the pre-infusion dose go through here as
// well, so they stay comparable with the water dose of the same step. The products are formed in
// 64 bits and fractions are cut off.
int ErogationProtocolSirkoTouchVeltaMiravel::convertDoseToValue(
    int dose, AbstractPreparationStep const *pStep, ErogationType type) const
{
    Step::PreparationStepType const stepType = pStep->type();
    long long value = 0;
    if (hasInstantBoiler() && pumpOnInstantBoiler(pStep)
        && (stepType == Step::InstantPreparation || stepType == Step::WaterOnlyPreparation
            || stepType == Step::TeaBrewerPreparation)) {
        // On the instant boiler the amount becomes a duration, dose divided by speed: 150 at speed
        // 15 gives 10000. It has to use checkSpeed, because encodeWaterSpeed sends that same
        // corrected speed.
        value = static_cast<long long>(dose) * 1000 / checkSpeed(pStep, type);
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "INSTANT_BOILER" << value;
    } else if (pStep->isSyrup()) {
        value = static_cast<long long>(dose) * 10;
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << value;
    } else if (pStep->isColdWater()) {
        int const calibration = pStep->pump() ? pStep->pump()->calibrationMin() : 0;
        // Cold water is divided by the pump's calibration; a missing pump or a calibration of 0
        // counts as 1, which avoids a division by zero.
        value = calibration ? static_cast<long long>(dose) * 1000 / calibration : static_cast<long long>(dose) * 1000;
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << value;
    } else {
        // Water from the espresso boiler is counted by the flow meter: factor 1300 and dose 100
        // give 130.
        value = static_cast<long long>(flowMeter(pStep)) * dose / 1000;
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "ESPRESSO_BOILER" << value;
    }
    return static_cast<int>(value);
}

// Returns the step's water speed, at least 1, if it lies within the pump's calibrated range, and
// the middle of the range otherwise: with 8 to 20, a speed of 30 becomes 14. Pump calibrations
// keep the requested speed as it is, since they are what establishes the range.
int ErogationProtocolSirkoTouchVeltaMiravel::checkSpeed(AbstractPreparationStep const *pStep, ErogationType type) const
{
    int const speed = std::max(pStep->water()->speed(), 1);
    int const kind = type;
    if (kind == TypePumpCalibrationLow || kind == TypePumpCalibrationHigh || !hasInstantBoiler() || !pStep->pump())
        return speed;
    int const low = pStep->pump()->commonValueCalibrationMinNozzle();
    int const high = pStep->pump()->commonValueCalibrationMaxNozzle();
    return low <= speed && speed <= high ? speed : (low + high) / 2;
}

// The word has two meanings: the water speed for a pump on the instant boiler, and the flow meter
// factor for the others. Tossani steps send 1 in place of the factor, and TypeTest sends 0.
int ErogationProtocolSirkoTouchVeltaMiravel::encodeWaterSpeed(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    int word = 0;
    int const kind = type;
    if (pStep->isSyrup()) {
        word = 0;
    } else if (pumpOnInstantBoiler(pStep)) {
        word = checkSpeed(pStep, type);
    } else {
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "ESPRESSO_BOILER";
        if (kind == TypeTestNoWater || kind == TypeTest)
            word = 0;
        else if (pStep->type() == Step::EspressoTossaniPreparation)
            word = 1;
        else
            word = flowMeter(pStep);
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

// Picks the pump motor's speed. Pumps that aren't on the instant boiler get 1 and syrup 0. Where
// the pump is assigned to that boiler but the machine reports none, the two calibrations use the
// fixed speeds 1100 and 2200.
int ErogationProtocolSirkoTouchVeltaMiravel::encodeWaterMotorSpeed(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    int speed = 0;
    int const kind = type;
    if (pStep->isSyrup())
        speed = 0;
    else if (!pumpOnInstantBoiler(pStep))
        speed = 1;
    else if (hasInstantBoiler())
        speed = trimMotorSpeed(pStep, type);
    else if (kind == TypePumpCalibrationLow)
        speed = 1100;
    else if (kind == TypePumpCalibrationHigh)
        speed = 2200;
    else {
        // trimMotorSpeed extends its line below the low calibration point and can reach 0 or less
        // there, so such results are raised to 1100.
        speed = trimMotorSpeed(pStep, type);
        if (speed <= 0)
            speed = 1100;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "return motorSpeed:" << speed;
    return speed;
}

// Turns a water speed into a motor speed along a straight line between two calibration points. The
// points come from the machine's low and high doses without an instant boiler, and from the pump's
// own calibration with one.
int ErogationProtocolSirkoTouchVeltaMiravel::trimMotorSpeed(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    if (!hasInstantBoiler()) {
        PhysicalMachine const *physical = physicalMachine();
        int const low = physical ? physical->calibrationInstantLowDoseValue() : 0;
        int const high = physical ? physical->calibrationInstantHighDoseValue() : 0;
        // Equal points would divide by zero. Otherwise the low point maps to 1100 and the high one
        // to 2200, the speeds used by the two pump calibrations: with 10 and 20, a speed of 15
        // gives 5 * 1100 / 10 + 1100 = 1650.
        if (high == low)
            return 1100;
        int const speed = std::max(pStep->water()->speed(), 1);
        return static_cast<int>(static_cast<long long>(speed - low) * 1100 / (high - low) + 1100);
    }
    Pump const *pump = pStep->pump();
    if (!pump)
        return 0;
    int const speed = checkSpeed(pStep, type);
    int const minSpeed = pump->commonValueMinSpeed();
    int const maxSpeed = pump->commonValueMaxSpeed();
    long long value = minSpeed;
    // Equal calibration points would divide by zero, so the error is logged and the pump's minimum
    // speed is used.
    if (pump->calibrationMax() == pump->calibrationMin()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << "Pump" << pump->name() << "output" << int(pump->output())
            << "has equal calibration minimum and maximum" << pump->calibrationMin() << ", motor speed" << minSpeed;
    } else {
        int const evMin = pump->commonValueCalibrationMinSpeedEv();
        int const evMax = pump->commonValueCalibrationMaxSpeedEv();
        // Calibrated from 10 to 20 with motor speeds 1000 to 2000, a water speed of 14 gives 1000
        // + 4 * 1000 / 10 = 1400.
        value = evMin
            + static_cast<long long>(speed - pump->calibrationMin()) * (evMax - evMin)
                / (pump->calibrationMax() - pump->calibrationMin());
    }
    // The upper limit is applied first, so the minimum speed wins if the two limits contradict
    // each other.
    value = std::max<long long>(minSpeed, std::min<long long>(value, maxSpeed));
    return static_cast<int>(value);
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeMixerDelay(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    int word = 0;
    if (auto const *instant = qobject_cast<InstantPreparationStep const *>(pStep);
        instant && pStep->type() == Step::InstantPreparation) {
        // The mixer's delay is sent as an amount of water, so it is converted like a dose;
        // mixerDelay() holds ten times that amount. For espresso the same word carries the double
        // shot flag instead.
        word = convertDoseToValue(instant->mixerDelay() / 10, pStep, type);
    } else if (auto const *espresso = qobject_cast<EspressoPreparationStep const *>(pStep);
               espresso && isEspressoType(pStep)) {
        word = espresso->isDoubleShot() ? 1 : 0;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeMixerDose(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    int word = 0;
    if (auto const *espresso = qobject_cast<EspressoPreparationStep const *>(pStep);
        espresso && isEspressoType(pStep)) {
        // Three fields in one word: pre-infusion time in bits 0 to 6, its dose in bits 8 to 14 and
        // the squeeze flag in bit 15. Time 5, converted dose 20 and squeeze give 0x8000 + 20 * 256
        // + 5 = 37893. Time and dose wrap above 127.
        word = (espresso->preInfusionTime() & 0x7F)
            | ((convertDoseToValue(espresso->preInfusionDose(), pStep, type) & 0x7F) << 8)
            | (espresso->squeezeEnabled() ? 0x8000 : 0);
    } else if (auto const *instant = qobject_cast<InstantPreparationStep const *>(pStep);
               instant && pStep->type() == Step::InstantPreparation) {
        // Brought to the unit of the water dose so that delay and dose can be compared. In all
        // three cases below a delay that outlasts the water leaves the mixer off with 0.
        int const delay = instant->mixerDelay() / 10;
        int const dose = pStep->water()->dose();
        int const time = instant->mixerTime();
        int const timeFactor = hasInstantBoiler() ? 10 : 1;
        // A relative time of 0 or less stops the mixer before the water ends and is subtracted as
        // water: dose 100, delay 20 and time -10 leave 70, which at flow meter factor 1300 is 91.
        // A positive time runs on after the water and is added unconverted: with 15, the 80 left
        // become 104, plus 15 is 119. An absolute time is sent on its own. With an instant boiler
        // times count tenfold.
        if (!instant->mixerAbsoluteMixTime() && time <= 0)
            word = delay < time + dose ? convertDoseToValue(time + dose - delay, pStep, type) : 0;
        else if (!instant->mixerAbsoluteMixTime())
            word = delay < dose ? convertDoseToValue(dose - delay, pStep, type) + time * timeFactor : 0;
        else
            word = delay < dose ? time * timeFactor : 0;
    } else if (auto const *tea = qobject_cast<TeapreparationStep const *>(pStep);
               tea && pStep->type() == Step::TeaBrewerPreparation) {
        word = tea->infusionTime();
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeMixerSpeed(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    int word = 1;
    if (auto const *instant = qobject_cast<InstantPreparationStep const *>(pStep);
        instant && pStep->type() == Step::InstantPreparation) {
        // The three levels come from the protocol's mixer speeds, and any other setting sends 0.
        // Step types other than instant and tea keep the initial 1.
        switch (instant->mixerSpeed()) {
        case InstantPreparationStep::MixerSpeedLow:
            word = getMixerLowSpeed();
            break;
        case InstantPreparationStep::MixerSpeedMedium:
            word = getMixerMediumSpeed();
            break;
        case InstantPreparationStep::MixerSpeedHigh:
            word = getMixerHighSpeed();
            break;
        default:
            word = 0;
        }
    } else if (pStep->type() == Step::TeaBrewerPreparation) {
        int const kind = type;
        // For tea the word holds the speed at which the brewer empties, and bit 15 asks for the
        // second scraper pass. That is requested only in real drinks and in the test without
        // photocells, and only when the step has powder.
        word = computeWaterEmptyingSpeed(pStep);
        if ((kind == TypeProduct || kind == TypeTestNoPhotoCells) && pStep->hasIngredient()
            && compute2ndScraper(firstDose(pStep)))
            word |= 0x8000;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

// Computes how fast the tea brewer should empty: the configured speed minus a loss for wear, which
// grows with every 100 brews, and a loss for the powder dose. Speeds are scaled by the flow meter
// factor for pumps on the espresso boiler and by 1000 for others.
int ErogationProtocolSirkoTouchVeltaMiravel::computeWaterEmptyingSpeed(AbstractPreparationStep const *pStep) const
{
    TeaBrewerSettings const *tea = teaBrewerSettings();
    long long const f = pStep->isPumpBoilerEspresso() ? flowMeter(pStep) : 1000;
    long long const g = firstDose(pStep);
    long long const k1 = tea ? tea->kDrinkSpeedLoss : 0;
    long long const k2 = tea ? tea->kGramsSpeedLoss : 0;
    long long const e = tea ? tea->emptySpeed : 110;
    // Brews count in whole hundreds, so the wear loss stays 0 for the first 99.
    long long const n = machine() ? machine()->teaBrewerCount() / 100 : 0;
    long long const loss = (k1 * f / 1000) * n / 10 + g * (k2 * f / 1000) / 10;
    long long const top = e * f / 1000;
    // The speed never drops below a twentieth of f. With f 1000, empty speed 110, losses per unit
    // of 10 and 5, a dose of 10 and 500 brews, the loss is 10 * 5 / 10 + 10 * 5 / 10 = 10 and the
    // result 100; a loss of 80 would end at the floor of 50.
    long long const result = loss < top - f / 20 ? top - loss : f / 20;
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << int(result);
    return static_cast<int>(result);
}

bool ErogationProtocolSirkoTouchVeltaMiravel::compute2ndScraper(int dose) const
{
    TeaBrewerSettings const *tea = teaBrewerSettings();
    // Bit 0 of the configuration enables the second pass, and a dose equal to the threshold
    // already asks for it.
    return tea && (tea->bitsConfiguration() & 1) && dose >= tea->powderThresholdGrams;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeMixerQueue(
    AbstractPreparationStep const *pStep, ErogationType type) const
{
    int word = 0;
    auto const *instant = qobject_cast<InstantPreparationStep const *>(pStep);
    if (instant && pStep->type() == Step::InstantPreparation) {
        // Hydraulic circuit 1 sends the queue derived from the dose as it is; other circuits
        // convert the configured water queue like a dose.
        if (machine() && machine()->hydraulicCircuit() == 1)
            word = instant->queueFromDose();
        else
            word = convertDoseToValue(instant->waterQueue(), pStep, type);
    } else {
        // A dose of 0 converts to 0 whichever unit applies, so steps without a mixer queue send 0.
        word = convertDoseToValue(0, pStep, type);
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeValveBoiler(
    AbstractPreparationStep const *pStep, ErogationType) const
{
    // This word is the machine's own output number, without the boardIO translation used in
    // encodeWaterOutput. Espresso, tea and the remaining types share the espresso boiler valve.
    int word = IO::IOValveBoilerEspresso;
    if (pStep->type() == Step::InstantPreparation)
        word = IO::IOValveBoilerSolub;
    else if (pStep->type() == Step::WaterOnlyPreparation)
        word = pStep->pump() ? int(pStep->pump()->output()) : int(IO::NoInput);
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

// ---- Powder words ----

int ErogationProtocolSirkoTouchVeltaMiravel::encodeIngredientDescription(
    AbstractIngredient const *pIngredient, ErogationType) const
{
    // The low byte is the doser's output on the board, and 0x1200 is added to mark espresso
    // powder.
    Canister const *canister = pIngredient->canister();
    IO::InputsOutputsUUID const output = canister ? canister->physicalOutput() : IO::NoInput;
    int word = boardIO(output);
    if (pIngredient->type() == Ingredient::Espresso) {
        word += 0x1200;
        // Remembers the grinder for the grinder regulation. Any output other than the first
        // espresso one counts as the second grinder, including a missing canister.
        if (GrinderRegulation *regulation = grinderRegulation())
            regulation->setLastGrinderUsed(
                output == IO::IOEspresso1Output ? GrinderRegulation::Grinder1 : GrinderRegulation::Grinder2);
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeIngredientType(
    AbstractIngredient const *pIngredient, ErogationType type) const
{
    int word = 0;
    if (int(type) == TypeTest) {
        word = 257;
    } else if (pIngredient->type() == Ingredient::InstantPowder) {
        auto const *powder = qobject_cast<AbstractPowderIngredient const *>(pIngredient);
        int const steps = powder ? powder->powderSteps() : 0;
        // The high byte is the powder cycle and the low byte the number of steps. Three steps give
        // 256 + 3 = 259, and 0 steps count as one, 257. Decaf sends a plain 1, with the high byte
        // 0, and ignores its steps.
        if (powder && powder->powderCycle() == AbstractPowderIngredient::CycleDecaf)
            word = 1;
        else
            word = steps == 0 ? 257 : 256 + steps;
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << "powderSteps + powderCycle(MSB):" << word;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeIngredientDelay(
    AbstractIngredient const *pIngredient, ErogationType type) const
{
    int word = 0;
    // Espresso powder has a fixed delay of 1. A canister calibration drops the powder delay, so
    // dosing is not held back by the drink's setting.
    if (pIngredient->type() == Ingredient::Espresso) {
        word = 1;
    } else if (pIngredient->type() == Ingredient::InstantPowder && int(type) != TypeCanisterCalibration) {
        auto const *powder = qobject_cast<AbstractPowderIngredient const *>(pIngredient);
        word = powder ? powder->powderDelay() : 0;
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

// Converts a powder dose into the board's word: a running time for instant powder and dry sugar,
// an amount for espresso. With consume set, the dose is also taken off the canister's level, so
// this may be set only once per powder sent.
int ErogationProtocolSirkoTouchVeltaMiravel::encodeIngredientDose(
    AbstractIngredient const *pIngredient, ErogationType type, bool consume) const
{
    Canister *canister = physicalCanister(pIngredient);
    // Returns 0 before anything is deducted. In steps other than espresso, encodePreparationStep
    // then leaves the ingredient out.
    if (!canister) {
        Canister const *own = pIngredient->canister();
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << Q_FUNC_INFO << "Canister with id" << (own ? own->dbId() : -1) << "not found !";
        return 0;
    }
    // Syrup is dosed through the water message, so it sends no powder and isn't deducted from the
    // canister here.
    if (pIngredient->type() == Ingredient::Syrup)
        return 0;
    int const dose = pIngredient->dose();
    // The recipe's dose is deducted before any conversion or limit, so an espresso dose above 200
    // still counts in full.
    if (consume && canister->threshold())
        canister->threshold()->subtractToCurrentDecimalGrams(dose);

    int const c = canister->calibrationMin();
    switch (pIngredient->type()) {
    case Ingredient::InstantPowder: {
        long long word = 0;
        // Motors without speed control run at their calibrated rate, so the dose is divided by
        // that rate: dose 80 at calibration 400 gives 200. A canister calibration is computed the
        // same way for both motor types.
        if (int(type) == TypeCanisterCalibration || canister->motorType() != Canister::MotorTypePwm) {
            if (c == 0) {
                logCanisterCalibration(Q_FUNC_INFO, canister, "has calibration minimum 0, dose sent unscaled");
                word = dose;
            } else {
                word = static_cast<long long>(dose) * 1000 / c;
            }
        } else {
            int const speed = instantStoredSpeed(pIngredient, canister);
            if (speed == 0) {
                logCanisterCalibration(
                    Q_FUNC_INFO, canister, "has powder speed 0 and calibration minimum 0, dose sent unscaled");
                word = dose;
            } else {
                long long const r = static_cast<long long>(dose) * 1000 / speed;
                long long const v = instantDoserSpeed(canister, speed);
                // encodeIngredientSpeed limits the motor to 150 to 1000, so the running time makes
                // up for the speed that was cut. With r 200, a wanted speed of 1200 runs 240 at
                // 1000, and one of 75 runs 100 at 150. Limits changed here have to change there
                // too.
                word = v > 1000 ? v * r / 1000 : (v < 150 ? v * r / 150 : r);
            }
        }
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << "Instant powder dose:" << int(word);
        return static_cast<int>(word);
    }
    case Ingredient::DrySugar:
        if (c == 0) {
            logCanisterCalibration(Q_FUNC_INFO, canister, "has calibration minimum 0, dose sent unscaled");
            return dose;
        }
        return static_cast<int>(static_cast<long long>(dose) * 1000 / c);
    case Ingredient::Espresso:
        // The regulation gets the dose as requested, before the limit of 200.
        if (GrinderRegulation *regulation = grinderRegulation())
            regulation->setLastPowderDose(dose);
        // The limit keeps the dose within the low byte, since the high byte carries the additional
        // parameter. A limited dose is sent without that parameter.
        if (dose > 200) {
            LogFormatter(LogLevel::Debug).log(Log::Erogation) << "Espresso powder dose:" << 200;
            return 200;
        }
        break;
    default:
        break;
    }
    // Reached by espresso up to 200 and by the ingredient types not listed above.
    int const word = encodeEspressoAdditionalParameters(pIngredient);
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << "Espresso powder dose:" << word;
    return word;
}

// For the large Q6100 brewer with a volumetric doser, adds a step number in the high byte that
// grows with the dose; other machines get the plain dose. The calibration minimum c and maximum x
// are in tenths of the dose unit, hence the divisions by 10. The bands below are tested in rising
// order. The examples use c 200, x 380 and m 60.
int ErogationProtocolSirkoTouchVeltaMiravel::encodeEspressoAdditionalParameters(
    AbstractIngredient const *pIngredient) const
{
    int const d = pIngredient->dose();
    PhysicalMachine const *physical = physicalMachine();
    Canister const *canister = pIngredient->canister();
    if (!physical || !canister || !physical->hasVolumetricDoser()
        || physical->espressoBrewerType() != EspressoSettings::BrewerQ6100BigType)
        return d;
    long long const c = canister->calibrationMin();
    long long const x = canister->calibrationMax();
    long long const m = canister->calibrationSpeedMax();
    // The spans are divided by 10 before they serve as divisor, so one below 10 would divide by
    // zero. The plain dose is sent then, with an error in the log.
    auto smallSpan = [&](long long span) {
        logCanisterCalibration(Q_FUNC_INFO, canister,
            QStringLiteral("has a calibration span of %1, below 10: dose sent without additional parameters")
                .arg(span)
                .toUtf8()
                .constData());
        return d;
    };
    // Doses up to slightly above the minimum need no step: up to 24 in the example.
    if (d <= c / 10 + 4)
        return d;
    // The next five doses, 25 to 29, get step 1.
    if (d <= c / 10 + 9)
        return d + 256;
    if (d < x / 10) {
        long long const l = c + 100;
        long long const span = l < x ? x - l : 0;
        if (m < 2 || d < l / 10 || span == 0 || m == 1)
            return 0;
        if (span / 10 == 0)
            return smallSpan(span);
        // From 1 the step climbs towards m as the dose nears the maximum. Dose 34 has l 300 and
        // span 80, so 59 * 1000 / 8 = 7375, times 4 / 1000 = 29, plus 1 is 30, and the word is 34
        // + 256 * 30 = 7714.
        return static_cast<int>(d + 256 * (((m - 1) * 1000 / (span / 10)) * (d - l / 10) / 1000 + 1));
    }
    // Past the maximum a second slope leads from m to 100, reached at twice the minimum. If the
    // maximum already lies at or beyond that point the span is 0 and the plain dose is returned.
    long long const span2 = x < 2 * c ? 2 * c - x : 0;
    if (m < 100 && span2 != 0) {
        // Beyond twice the minimum the step stays at its top of 100, as 25600 is 100 * 256: dose
        // 41 gives 25641.
        if (d > c / 5)
            return d + 25600;
        if (span2 / 10 == 0)
            return smallSpan(span2);
        // Dose 39 has span 20, so 40 * 1000 / 2 = 20000, times 1 / 1000 = 20, plus 60 is step 80,
        // and the word is 39 + 20480 = 20519. The cap of 100 below keeps the step from running
        // past the top.
        long long const steps = ((100 - m) * 1000 / (span2 / 10)) * (d - x / 10) / 1000 + m;
        return static_cast<int>(d + 256 * std::min<long long>(100, steps));
    }
    return d;
}

int ErogationProtocolSirkoTouchVeltaMiravel::encodeIngredientSpeed(
    AbstractPreparationStep const *pStep, AbstractIngredient const *pIngredient, ErogationType type) const
{
    int word = 0;
    if (pIngredient->type() == Ingredient::Espresso) {
        auto const *espresso = qobject_cast<EspressoPreparationStep const *>(pStep);
        // The chosen current profile is held to the step's limit, and the value actually used is
        // recorded for the grinder regulation.
        int const current = espresso ? std::min(espresso->currentProfile(), espresso->currentProfileValueLimit()) : 0;
        if (GrinderRegulation *regulation = grinderRegulation())
            regulation->setLastCurrentUsed(current);
        // Places the profile in the top two bits, so 2 gives 0x8000. Only 0 to 3 fit into the
        // word.
        word = current * 16384;
    } else if (pIngredient->type() == Ingredient::InstantPowder) {
        auto const *powder = qobject_cast<AbstractPowderIngredient const *>(pIngredient);
        Canister const *canister = speedCanister(pIngredient);
        // A calibration runs at the recipe's raw powder speed, and motors without speed control
        // send their calibration minimum. Others get the interpolated speed within 150 to 1000,
        // and the dose encoder lengthens or shortens the running time to match.
        if (int(type) == TypeCanisterCalibration)
            word = powder ? powder->powderSpeed() : 0;
        else if (!canister)
            word = 0;
        else if (canister->motorType() != Canister::MotorTypePwm)
            word = canister->calibrationMin();
        else
            word
                = std::max(150, std::min(instantDoserSpeed(canister, instantStoredSpeed(pIngredient, canister)), 1000));
    }
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << word;
    return word;
}

// ---- Board messages ----

bool ErogationProtocolSirkoTouchVeltaMiravel::decodeCanMessage(QSharedPointer<const CanMessage> pMessage)
{
    // A return of false means a malformed input report and nothing else. Null messages, unknown
    // commands and other messages that are too short are ignored, the last two with a warning, and
    // count as handled.
    if (!pMessage)
        return true;
    int const command = pMessage->command();
    int const size = pMessage->dataSize();
    if (debugWanted(Log::CanBus)) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << " command = " << command << "-" << CanZt::commandCanToString(command)
            << " data:" << pMessage->dataToString();
    }
    auto tooShort = [&](int needed) {
        LogFormatter(LogLevel::Warning).log(Log::CanBus)
            << Q_FUNC_INFO << "message" << CanZt::commandCanToString(command)
            << "too short, ignored: data.size():" << size << "needed:" << needed;
    };

    switch (command) {
    case PowerOn: {
        if (size < 4) {
            tooShort(4);
            break;
        }
        int const version = pMessage->dataUnsignedShortAt(2);
        setActuatorBoardVersionInt(version);
        // The version alone is enough: a 4-byte message is accepted without a revision. With 5
        // bytes the version is kept, the revision is left as it was and a warning is logged.
        if (size >= 6)
            setActuatorBoardRevisionInt(pMessage->dataUnsignedShortAt(4));
        else if (size > 4)
            tooShort(6);
        LogFormatter(LogLevel::Warning).log(LogModules() | Log::CanBus | Log::Erogation | Log::InitSync)
            << "init eventPowerOnMsgReceived "
            << " m_actuatorBoardVersion" << version;
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << "m_actuatorBoardVersion" << version;
        // Emitted after version and revision are stored, so receivers that read them see the new
        // values.
        emit eventPowerOnMsgReceived();
        break;
    }
    case SetParameter: {
        bool const simulated
            = gCoreEnv ? gCoreEnv->isSimulatingActuatorBoard() : zttools::envvar::EnvVars::CanBusSimulation();
        // The real board puts two bytes in front of the parameter and the simulated one does not,
        // so a message needs 6 or 4 bytes. Without a core environment an environment variable
        // decides which layout applies.
        int const first = simulated ? 0 : 2;
        if (size < first + 4) {
            tooShort(first + 4);
            break;
        }
        int const parameter = pMessage->dataUnsignedShortAt(first);
        int const value = pMessage->dataUnsignedShortAt(first + 2);
        Machine const *current = machine();
        AbstractLocalVirtualDatabase *database = current ? current->localVirtualDatabase() : nullptr;
        if (database)
            database->storeLocalValue(VirtualDB::VDB_Parameter(parameter), value);
        else
            LogFormatter(LogLevel::Warning).log(Log::CanBus)
                << Q_FUNC_INFO << "no local virtual database, parameter" << parameter << "=" << value << "not stored";
        break;
    }
    // Known commands that need no action, listed so that they don't end up in the unknown command
    // warning.
    case GetParameter:
    case ResetBoard:
        break;
    case EndRecipeDispensing:
        if (size < 4) {
            tooShort(4);
            break;
        }
        // The result code is byte 3, hence the minimum size of 4.
        decodeErogationEndMessage(static_cast<unsigned char>(pMessage->dataUnsignedCharAt(3)));
        break;
    case WrongVersion:
        LogFormatter(LogLevel::Warning).log(LogModules() | Log::CanBus | Log::StateMachine | Log::Global)
            << Q_FUNC_INFO << " WrongVersion Received! emit eventWrongVersionFromAB";
        emit eventWrongVersionFromAB();
        break;
    case SendInput: {
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << " SendInput CMD received! data.size():" << size;
        // Three words of input bits and three boiler temperatures, after two leading bytes, end at
        // byte 13.
        if (size < 14) {
            LogFormatter(LogLevel::Error).log(Log::CanBus)
                << Q_FUNC_INFO << " received Can Message size doesn't match!";
            return false;
        }
        InputsCheck::SingleBitsABInputsData const words { pMessage->dataUnsignedShortAt(2),
            pMessage->dataUnsignedShortAt(4), pMessage->dataUnsignedShortAt(6) };
        int const steam = pMessage->dataUnsignedShortAt(8);
        int const espresso = pMessage->dataUnsignedShortAt(10);
        int const instant = pMessage->dataUnsignedShortAt(12);
        // Byte 15: bit 7 the sign, bits 0 to 6 the magnitude; a 14- or 15-byte report has none.
        int const vacuum = size >= 16 ? pMessage->dataUnsignedCharAt(15) : -1;
        Machine *current = machine();
        if (InputsCheck *inputs = current ? current->inputsCheck() : nullptr) {
            inputs->setSingleBitsABInputs(words);
            inputs->setSteamBoilerMeasuredTemp(steam);
            inputs->setESBoilerMeasuredTemp(espresso);
            inputs->setINBoilerMeasuredTemp(instant);
            // Byte value 0x85 has the sign bit set and magnitude 5, so it is stored as -5. Without
            // the byte the last pressure stays in place.
            if (vacuum >= 0)
                inputs->setVacuumPressure(vacuum & 0x80 ? -(vacuum & 0x7F) : (vacuum & 0x7F));
            // Comes after all the setters, so that listeners are told about changes once the whole
            // report is stored.
            inputs->refreshNotifyChangedSignals();
        }
        // Sent even when no inputs object took the values: the signal says that a report has
        // arrived, not that something changed.
        emit sendInputReceived();
        break;
    }
    default:
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << " unknown CMD received! Cmd: " << command;
    }
    return true;
}

// Messages from the cold unit are only logged. The chiller's status is expected and triggers
// nothing, other commands give a warning, and each message counts as handled.
bool ErogationProtocolSirkoTouchVeltaMiravel::decodeCanMessageColdUnit(QSharedPointer<const CanMessage> pMessage)
{
    if (!pMessage)
        return true;
    int const command = pMessage->command();
    if (debugWanted(Log::CanBus)) {
        LogFormatter(LogLevel::Debug).log(Log::CanBus)
            << Q_FUNC_INFO << " command = " << command << "-" << CanZt::commandCanToString(command)
            << " data:" << pMessage->dataToString();
    }
    if (command != ChillerStatus)
        LogFormatter(LogLevel::Warning).log(Log::CanBus) << Q_FUNC_INFO << " unknown CMD received! Cmd: " << command;
    return true;
}

// Turns the board's result code into signals: 1 means the cup can be taken and 2 that the
// selection has ended. Both are ignored while the machine isn't dispensing, so a late or repeated
// message has no effect then. The return value is true for every code.
bool ErogationProtocolSirkoTouchVeltaMiravel::decodeErogationEndMessage(unsigned char result)
{
    Machine const *current = machine();
    bool const erogating = current && current->isErogating();
    LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "res= " << int(result) << erogating;
    // True when a failure occurred during this dispensing and has not been reported yet, so the
    // failure signal isn't sent twice.
    bool const failurePending = failureEventDuringErogation() && !erogationFailedAlreadySent();
    switch (result) {
    case 0:
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << "ErogationProtocolSirkoTouchVeltaMiravel::SELECTION_START";
        break;
    case 1:
        // A flush is no drink, so its take-cup message is dropped. The end message below has no
        // such check, as the end of a flush has to be reported too.
        if (!erogating || isDoingPreDispensing())
            break;
        if (failurePending) {
            LogFormatter(LogLevel::Debug).log(Log::Erogation) << "emit erogationFailed";
            emit erogationFailed();
        } else {
            LogFormatter(LogLevel::Debug).log(Log::Erogation)
                << "ErogationProtocolVeltaMiravel::TAKE_CUP emit erogationTakeCup";
            // The delay lets this decode call finish before receivers react. Passing this as
            // context cancels the signal if the protocol is destroyed in the meantime.
            QTimer::singleShot(100, this, [this] { emit erogationTakeCup(); });
        }
        break;
    case 2:
        if (!erogating)
            break;
        // A failure is reported at once, and erogationDone still follows 100 ms later, so
        // receivers get both signals in that order.
        if (failurePending) {
            LogFormatter(LogLevel::Debug).log(Log::Erogation) << "emit erogationFailed";
            emit erogationFailed();
        }
        LogFormatter(LogLevel::Debug).log(Log::Erogation)
            << "ErogationProtocolSirkoTouchVeltaMiravel::END_SELECTION emit erogationDone";
        QTimer::singleShot(100, this, [this] { emit erogationDone(); });
        break;
    default:
        break;
    }
    return true;
}

// After a successful drink, records what went through each mixer and clears the error counters of
// the motors that took part. Failed or invalid recipes change nothing, so the next decision rests
// on the last good drink.
void ErogationProtocolSirkoTouchVeltaMiravel::onDispensingFinished(Recipe const *pRecipe, bool success)
{
    if (!pRecipe || !pRecipe->isValid() || !success)
        return;
    QList<Step *> const steps = pRecipe->preparationStepsConst();
    // Entries waiting in m_preDeliveryUsage mean that the usage belongs to
    // onPreDeliveryDispensingFinished, so the drink must not overwrite it here.
    if (m_preDeliveryUsage.isEmpty()) {
        qint64 const now = LocalClock::now().toMSecsSinceEpoch();
        for (Step const *step : steps) {
            int const key = mixerKey(step->pump());
            // Only mixers registered by onEventConfigurationChanged are tracked. Writing without
            // this check would add keys such as NoInput to the map.
            if (!m_whipperUsage.contains(key))
                continue;
            // The last ingredient is recorded because it is what stays behind in the mixer.
            // usageOf leaves the time at 0, so it is set separately.
            WhipperUsage usage = usageOf(
                step, step->hasIngredient() ? step->ingredients().last()->canisterId() : Canister::NoCanister);
            usage.lastUseMs = now;
            m_whipperUsage[key] = usage;
        }
    }
    Machine const *current = machine();
    AbstractFailureManagerAndConverter *converter = current ? current->failureManagerAndConverter() : nullptr;
    if (!converter)
        return;
    for (Step const *step : steps) {
        // These motors have just worked, so errors counted earlier no longer add up with later
        // ones.
        if (Pump const *pump = step->pump()) {
            converter->resetMotorErrorCounter(pump->output());
            converter->resetMotorErrorCounter(pump->mixerPhysicalOutput());
        }
        QList<Ingredient const *> const ingredients = step->ingredientsConst();
        for (Ingredient const *ingredient : ingredients) {
            if (Canister const *canister = ingredient->canister())
                converter->resetMotorErrorCounter(canister->physicalOutput());
        }
    }
}

// ---- Pre-dispensing ----

ErogationProtocolSirkoTouchVeltaMiravel::WhipperUsage ErogationProtocolSirkoTouchVeltaMiravel::usageOf(
    AbstractPreparationStep const *pStep, Canister::LogicalCanisterId canister)
{
    // The time is left at 0, which isTimeElapsed reads as long ago; callers set it once the water
    // has really run.
    return { pumpCycle(pStep), pStep->type(), 0, canister };
}

bool ErogationProtocolSirkoTouchVeltaMiravel::checkHeatingEnabled()
{
    Configuration *current = configuration();
    if (!current)
        return false;
    // Without an instant boiler, the boost on the first instant drink takes the place of the
    // heating flush; encodeRecipe tests the same two settings to request it.
    if (!current->physicalMachine()->hasInstantBoiler()
        && current->machineSettings()->boostInstantType() == MachineSettings::BoostOnFirstInstant)
        return false;
    return current->machineSettings()->hotWaterHeating();
}

bool ErogationProtocolSirkoTouchVeltaMiravel::checkCooolingEnabled() const
{
    Configuration *current = configuration();
    return current && current->machineSettings()->coldWaterCooling();
}

bool ErogationProtocolSirkoTouchVeltaMiravel::checkHotWaterRinseEnabled()
{
    Configuration *current = configuration();
    return current && current->machineSettings()->hotWaterRinsing();
}

bool ErogationProtocolSirkoTouchVeltaMiravel::checkMixersWaterRinseEnabled() const
{
    Configuration *current = configuration();
    return current && current->machineSettings()->whippersRinsing();
}

// Returns true when a flush has to be skipped because a cup is in place. A machine with a branch
// pipe, or one without a cup sensor, is not held back.
bool ErogationProtocolSirkoTouchVeltaMiravel::cupGateCloses(char const *signature) const
{
    HardwareSettings const *settings = gHardwareEnv ? gHardwareEnv->hardwareSettings() : nullptr;
    AbstractCupSensor const *sensor = gHardwareEnv ? gHardwareEnv->cupSensor() : nullptr;
    if ((settings && settings->hasBranchPipe()) || !sensor || !sensor->isCupPresent())
        return false;
    LogFormatter(LogLevel::Info).log(Log::Erogation)
        << signature << "Heating or Cooling pre-delivery is skypped because a cup is present";
    return true;
}

bool ErogationProtocolSirkoTouchVeltaMiravel::isTimeElapsed(qint64 time, int minutes)
{
    // 0 stands for no recorded use and counts as elapsed.
    if (time == 0)
        return true;
    qint64 const now = LocalClock::now().toMSecsSinceEpoch();
    // A time in the future, as after the clock has been set back, counts as not elapsed. At
    // exactly the given number of minutes the answer is already true.
    if (time >= now)
        return false;
    return now - time >= static_cast<qint64>(minutes) * 60000;
}

// Canister 0 means no powder. Going from 3 to 0 needs no rinse, while 0 to 3 and 3 to 5 do, and 3
// to 3 doesn't.
bool ErogationProtocolSirkoTouchVeltaMiravel::mixerNeedRinse(int previousCanister, int currentCanister)
{
    if (previousCanister != 0 && currentCanister == 0)
        return false;
    return previousCanister != currentCanister;
}

bool ErogationProtocolSirkoTouchVeltaMiravel::isPumpInCleaningOrHeatingList(InputsOutputs::InputsOutputsUUID output)
{
    return output != IO::NoInput && output != IO::IOValveBoilerEspresso;
}

// Decides whether the mixers of a hot drink need a warming flush, and leaves the ones that do in
// m_preDeliveryUsage. The setting and the recipe are checked first, so a refusal at that point
// leaves the map untouched.
bool ErogationProtocolSirkoTouchVeltaMiravel::machineNeedHeating(Recipe const *pRecipe)
{
    if (!checkHeatingEnabled()) {
        LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO << "Heating machine is not enabled";
        return false;
    }
    if (!pRecipe) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "pRecipe is null";
        return false;
    }
    // One cold step is enough to rule out heating for the whole recipe, and the same test is what
    // lets machineNeedCooling go on.
    if (pRecipe->isColdWaterRecipe() || pRecipe->isRecipeWithColdWaterPreparationSteps()) {
        LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO << "Heating not requested on a cold recipe";
        return false;
    }
    bool const needed = machineNeedHeatingOrCooling(pRecipe, PreDeliveryHeating);
    if (needed)
        LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO << "Requested heating accepted";
    return needed;
}

bool ErogationProtocolSirkoTouchVeltaMiravel::machineNeedCooling(Recipe const *pRecipe)
{
    if (!checkCooolingEnabled()) {
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "Cooling machine is not enabled";
        return false;
    }
    if (!pRecipe) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "pRecipe is null";
        return false;
    }
    if (!pRecipe->isColdWaterRecipe() && !pRecipe->isRecipeWithColdWaterPreparationSteps()) {
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "Cooling not requested on a hot recipe";
        return false;
    }
    bool const needed = machineNeedHeatingOrCooling(pRecipe, PreDeliveryCooling);
    if (needed)
        LogFormatter(LogLevel::Debug).log(Log::Erogation) << Q_FUNC_INFO << "Requested cooling accepted";
    return needed;
}

// Checks each step's mixer against its last use and adds those to flush to m_preDeliveryUsage,
// which is both the result and the input for building the flush. Returns whether the map holds
// anything.
bool ErogationProtocolSirkoTouchVeltaMiravel::machineNeedHeatingOrCooling(
    Recipe const *pRecipe, CycleRequiredForPreDelivery kind)
{
    if (cupGateCloses(Q_FUNC_INFO) || !pRecipe)
        return false;
    QList<Step *> const steps = pRecipe->preparationStepsConst();
    for (Step const *step : steps) {
        Pump const *pump = step->pump();
        if (!pump || pump->logicalId() == IO::NoPump || pump->mixerPhysicalOutput() == IO::NoInput) {
            LogFormatter(LogLevel::Info).log(Log::Erogation)
                << Q_FUNC_INFO << "Step not related to any mixer/pump, skipping it";
            continue;
        }
        int const key = mixerKey(pump);
        // An untracked mixer, or one already in the list, cancels the flush for the whole recipe
        // and empties the list. Two steps through the same mixer therefore end here if the first
        // was selected, as do entries left from an earlier check.
        if (!m_whipperUsage.contains(key) || m_preDeliveryUsage.contains(key)) {
            LogFormatter(LogLevel::Info).log(Log::Erogation)
                << Q_FUNC_INFO << "Heating or cooling machine not possible because output" << key
                << "is not present into mixer list"
                << "or already present into updating list";
            m_preDeliveryUsage.clear();
            return false;
        }
        WhipperUsage const &last = m_whipperUsage[key];
        bool const never = last.cycle == Pump::Invalid;
        bool const cold = last.cycle == Pump::ColdCycle;
        bool const small = step->volume() < PreDeliveryVolumeLimit;
        bool select = false;
        char const *text = nullptr;
        // Heating: an unused mixer is flushed for small drinks only. After a cold drink it is
        // flushed within 5 minutes whatever the volume, later only for small ones. After a hot
        // drink it is left alone for 3 minutes, then flushed for small ones. Two minutes after a
        // cold drink a large hot one gets a flush; after ten it does not.
        if (kind == PreDeliveryHeating) {
            if (never) {
                select = small;
                text = "Heating required for first Hot selection or previous selection was Cold, heating not required "
                       "for output";
            } else if (cold) {
                if (!isTimeElapsed(last.lastUseMs, 5)) {
                    select = true;
                    text = "Hot beverage dispensed, previous was cold and 5 minutes are not elapsed, heating required "
                           "for output";
                } else if (small) {
                    select = true;
                    text = "Hot beverage dispensed, previous was cold and volume is less than 60cc, heating required "
                           "for output";
                }
            } else if (!isTimeElapsed(last.lastUseMs, 3)) {
                text = "Hot beverage dispensed, previous was hot and and 3 minutes are not elapsed, heating not "
                       "required for output";
            } else if (small) {
                select = true;
                text = "Hot beverage dispensed, previous was hot and and 3 minutes are elapsed, heating required for "
                       "output";
            } else {
                text = "Hot beverage dispensed, previous was hot and volume is more or equal than 60cc, heating not "
                       "required for output";
            }
        } else {
            // Cooling flushes by default, and the volume plays no part. Only a mixer that carried
            // cold water less than 5 minutes ago is spared; after a hot drink the elapsed time
            // changes the log text and not the decision.
            select = true;
            if (never) {
                text = "Cold beverage erogated the first time, cooling required for output";
            } else if (cold) {
                select = isTimeElapsed(last.lastUseMs, 5);
                text = select ? "Cold beverage dispensed, previous was cold and 5 minutes are elapsed, cooling "
                                "required for output"
                              : "Cold beverage dispensed, previous was cold and 5 minutes are not elapsed, cooling not "
                                "required for output";
            } else if (!isTimeElapsed(last.lastUseMs, 3)) {
                text = "Cold beverage dispensed, previous was hot and 3 minutes are not elapsed, cooling required for "
                       "output";
            } else {
                text = "Cold beverage dispensed, previous was hot and more than 3 minutes are elapsed, cooling "
                       "required for output";
            }
        }
        if (text)
            LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO << text << key;
        // Stores what the mixer will have carried after the flush. m_whipperUsage stays as it is
        // until the flush has succeeded.
        if (select)
            m_preDeliveryUsage.insert(key, usageOf(step, firstCanisterOfPump(pump)));
    }
    return !m_preDeliveryUsage.isEmpty();
}

// Both checks run before their results are combined, because each adds its mixers to
// m_preDeliveryUsage. Joining the calls directly with || would skip the mixer check whenever the
// hot water check succeeds.
bool ErogationProtocolSirkoTouchVeltaMiravel::machineNeedRinsing(Recipe const *pRecipe)
{
    bool const hotWater = checkHotWaterRinseEnabled() && machineNeedHotWaterRinsing(pRecipe);
    bool const mixers = checkMixersWaterRinseEnabled() && machineNeedMixersRinsing(pRecipe);
    return hotWater || mixers;
}

// Keeps powder remains out of a cup of plain hot water. Only steps that draw their water through a
// mixer with a soluble cycle matter.
bool ErogationProtocolSirkoTouchVeltaMiravel::machineNeedHotWaterRinsing(Recipe const *pRecipe)
{
    if (cupGateCloses(Q_FUNC_INFO))
        return false;
    if (!pRecipe) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "pRecipe is null";
        return false;
    }
    if (!pRecipe->isHotWaterRecipe()) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << Q_FUNC_INFO << "Hot water rinsing not possible on a not water recipe";
        return false;
    }
    bool selected = false;
    QList<Step *> const steps = pRecipe->preparationStepsConst();
    for (Step const *step : steps) {
        int const key = mixerKey(step->pump());
        if (!m_whipperUsage.contains(key) || !isSolubleCycle(pumpCycle(step)))
            continue;
        WhipperUsage const &last = m_whipperUsage[key];
        // Rinse if the mixer has no recorded use, or if its last use involved a powder canister
        // and was not hot water.
        if (last.cycle == Pump::Invalid || (!isHotWaterCycle(last.cycle) && last.canisterId != Canister::NoCanister)) {
            m_preDeliveryUsage.insert(key, usageOf(step, firstIngredientCanister(step)));
            selected = true;
        }
    }
    LogFormatter(LogLevel::Info).log(Log::Erogation)
        << Q_FUNC_INFO << "Hot water rinsing " << (selected ? "requested" : "not requested");
    return selected;
}

// Asks for a rinse when the powder changes between two drinks in the same mixer. Plain water steps
// are left to the hot water check.
bool ErogationProtocolSirkoTouchVeltaMiravel::machineNeedMixersRinsing(Recipe const *pRecipe)
{
    if (cupGateCloses(Q_FUNC_INFO))
        return false;
    if (!pRecipe) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << Q_FUNC_INFO << "pRecipe is null";
        return false;
    }
    bool selected = false;
    QList<Step *> const steps = pRecipe->preparationStepsConst();
    for (Step const *step : steps) {
        int const key = mixerKey(step->pump());
        if (step->type() == Step::WaterOnlyPreparation || !m_whipperUsage.contains(key))
            continue;
        WhipperUsage const &last = m_whipperUsage[key];
        int const current = firstIngredientCanister(step);
        // A step without powder counts as canister 0: the powder left in the mixer needs no rinse then.
        bool const rinse = last.cycle == Pump::Invalid
            || (last.stepType == Step::InstantPreparation && mixerNeedRinse(last.canisterId, current));
        if (rinse) {
            // Inserting a key again replaces its entry, so with two steps on one mixer the later
            // one is kept, and an entry from the hot water check may be replaced as well.
            m_preDeliveryUsage.insert(key, usageOf(step, Canister::LogicalCanisterId(current)));
            selected = true;
        }
    }
    LogFormatter(LogLevel::Info).log(Log::Erogation)
        << Q_FUNC_INFO << "Mixer rinsing " << (selected ? "requested" : "not requested");
    return selected;
}

bool ErogationProtocolSirkoTouchVeltaMiravel::machineNeedInstantBoost(Recipe const *pRecipe)
{
    return instantBoost(pRecipe ? pRecipe->preparationStepsConst() : QList<Step *>());
}

// True when every tracked mixer of the steps has been idle for 5 minutes and its drink is small.
// Steps without a tracked mixer, or whose mixer is already listed, are passed over, so an empty
// list gives true.
bool ErogationProtocolSirkoTouchVeltaMiravel::instantBoost(QList<AbstractPreparationStep *> const &steps)
{
    bool boost = true;
    for (Step const *step : steps) {
        int const key = mixerKey(step->pump());
        if (!m_whipperUsage.contains(key) || m_preDeliveryUsage.contains(key))
            continue;
        // One mixer that fails settles the answer: boost stays false and no further mixers are
        // added, though those accepted before it remain in the list.
        if (!boost || !isTimeElapsed(m_whipperUsage[key].lastUseMs, 5) || step->volume() >= PreDeliveryVolumeLimit)
            boost = false;
        else
            m_preDeliveryUsage.insert(key, usageOf(step, firstCanisterOfPump(step->pump())));
    }
    return boost;
}

// Builds a temporary recipe that runs the given dose of water through each mixer in
// m_preDeliveryUsage, and encodes it like a product. One of the machineNeed checks has to fill the
// map first, and pre-dispensing should already be set, since encodeRecipe would otherwise add a
// machine configuration.
QList<CanMessage *> ErogationProtocolSirkoTouchVeltaMiravel::encodeRinsingCoolingOrHeatingSelection(
    Recipe const *pRecipe, int dose)
{
    LogFormatter(LogLevel::Info).log(Log::Erogation) << Q_FUNC_INFO;
    Recipe selection;
    selection.setDripTimeCS(100);
    // The cup holder stays put, which sets flag 4 in the description.
    selection.setHasToMoveCupHolder(false);
    QList<Step *> const steps = pRecipe ? pRecipe->preparationStepsConst() : QList<Step *>();
    for (Step const *step : steps) {
        Pump const *pump = step->pump();
        if (!pump || !m_preDeliveryUsage.contains(mixerKey(pump)))
            continue;
        Step *flush = nullptr;
        // The flush follows the pump's cycle: a soluble cycle gets an instant step without powder
        // so that the mixer turns, hot and cold water get a plain water step. Pumps with other
        // cycles are not flushed.
        if (isSolubleCycle(pump->cycle())) {
            auto *instant = new InstantPreparationStep(pump);
            instant->setMixerSettings(0, InstantPreparationStep::MixerSpeedMedium, 0, false, 0);
            flush = instant;
        } else if (isHotWaterCycle(pump->cycle()) || pump->cycle() == Pump::ColdCycle) {
            flush = new WaterOnlyPreparationStep(pump, pump->logicalId());
        }
        if (!flush)
            continue;
        flush->setWater(dose, PreDeliveryWaterSpeed);
        // A step the recipe refuses still belongs to this method and has to be deleted here.
        if (!selection.addPreparationStep(flush))
            delete flush;
    }
    return encodeRecipe(&selection, ErogationType(TypeProduct));
}

// Closes a flush. On success the planned entries become the mixers' last use, stamped with one
// common time. The pre-dispensing flag must still be set at this point, or the flush is not
// recorded.
void ErogationProtocolSirkoTouchVeltaMiravel::onPreDeliveryDispensingFinished(bool success)
{
    if (success && isDoingPreDispensing()) {
        qint64 const now = LocalClock::now().toMSecsSinceEpoch();
        for (auto it = m_preDeliveryUsage.cbegin(); it != m_preDeliveryUsage.cend(); ++it) {
            WhipperUsage usage = it.value();
            usage.lastUseMs = now;
            m_whipperUsage[it.key()] = usage;
        }
    }
    // Emptied after a failure too: the mixers keep their old record, so the next drink can ask for
    // the flush again, and onDispensingFinished needs an empty list to record the drink itself.
    m_preDeliveryUsage.clear();
}

// Starts the mixer tracking over for a new configuration. The keys inserted here are the ones the
// other methods accept, so a mixer left out is neither recorded nor flushed. Without a machine the
// old state is kept and false is returned.
bool ErogationProtocolSirkoTouchVeltaMiravel::onEventConfigurationChanged()
{
    PhysicalMachine const *physical = physicalMachine();
    if (!physical)
        return false;
    m_whipperUsage.clear();
    m_preDeliveryUsage.clear();
    setIsDoingPreDispensing(false);
    QList<Pump *> const pumps = physical->pumps();
    for (Pump const *pump : pumps) {
        IO::InputsOutputsUUID const mixer = pump->mixerPhysicalOutput();
        // Outputs without a separate mixer are left out: the espresso boiler's valve and pumps
        // that have none.
        if (mixer == IO::IOValveBoilerEspresso || mixer == IO::NoInput)
            continue;
        int const key = boardIO(mixer);
        // Several pumps can share a mixer, which then gets a single entry. The test for NoInput
        // drops mixers unknown to the board, which would otherwise all share one key.
        if (key != IO::NoInput && !m_whipperUsage.contains(key))
            m_whipperUsage.insert(key, WhipperUsage());
    }
    return true;
}
