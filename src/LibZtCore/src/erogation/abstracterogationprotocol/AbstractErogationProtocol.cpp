/*
 * Places a recipe step in its sequence for the board family's encoder, converts powder doses, and
 * decides whether a cup or a stirrer is dropped. The step path looks up the positions of the step
 * and of its predecessor, then hands both numbers to the pure virtual overload. The drop decisions
 * combine the recipe, the global core and hardware environments and the pre-dispensing flag. The
 * failure signal sets an already-sent flag on the same object, which stays up until it is reset.
 * The remaining defaults either answer quietly or print an assert message through notSupported.
 */
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "cupsensor/AbstractCupSensor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

namespace {

// Stands in for a parameter builder that the family does not override: the empty list gives the
// caller nothing to send, and the assert message leaves a trace of the call.
QList<CanMessage *> notSupported(char const *text)
{
    // The file and line are those of this helper, so the text is what tells which operation was
    // asked for.
    printAssertMsg("false", text, __FILE__, __LINE__);
    return {};
}

// Whether the recipe's customisation of the type has its second choice selected.
bool customizationSelectsSecond(Recipe const *recipe, RecipeCustomization::CustomizationType type)
{
    // A recipe without this customisation gives null, which counts as not selected. The recipe
    // itself is dereferenced, so both callers rule out a null recipe first.
    RecipeCustomization const *customization = recipe->customizationByType(type);
    return customization && customization->currentChoiceIndex() == 1;
}

} // namespace

AbstractErogationProtocol::AbstractErogationProtocol(QObject *parent)
    : QObject(parent)
{
    // Connecting in the constructor puts this slot ahead of later listeners. With direct
    // connections they therefore already find the already-sent flag set when they handle the
    // failure.
    connect(this, &AbstractErogationProtocol::erogationFailed, this, &AbstractErogationProtocol::onErogationFailed);
}

AbstractErogationProtocol::~AbstractErogationProtocol() = default;

void AbstractErogationProtocol::setFailureEventDuringErogation(bool failure)
{
    // An unchanged value returns early, so listeners hear about real transitions only. The field
    // is written before the signal, so a listener that reads it back gets the new value.
    if (m_failureEventDuringErogation == failure)
        return;
    m_failureEventDuringErogation = failure;
    emit failureEventDuringErogationChanged();
}

// Follows the same pattern as the failure flag, but the signal also carries the new state, so a
// queued listener sees the state it was emitted for even if the field has moved on.
void AbstractErogationProtocol::setEmptyBoilerState(EmptyBoilerState state)
{
    if (m_emptyBoilerState == state)
        return;
    m_emptyBoilerState = state;
    emit emptyBoilerStateChanged(state);
}

void AbstractErogationProtocol::setHeatingOrCoolingPending(bool pending) { m_heatingOrCoolingPending = pending; }

// Lowers the two failure flags left by an earlier dispensing. The pre-dispensing,
// cross-contamination and heating flags are untouched and need their own calls.
void AbstractErogationProtocol::resetErogationVariables()
{
    // Goes through the setter so that listeners are told when the flag really drops; the
    // already-sent flag has no change signal and is written directly.
    setFailureEventDuringErogation(false);
    m_erogationFailedAlreadySent = false;
}

// Runs on each erogationFailed signal, so a family that emits the signal does not have to set the
// flag as well.
void AbstractErogationProtocol::onErogationFailed() { m_erogationFailedAlreadySent = true; }

// Resolves where the step stands in the recipe and which step it must follow, then delegates the
// encoding. Both failure exits come before anything is appended or any flag is raised, so on false
// the message list and the protocol state are as they were.
bool AbstractErogationProtocol::encodePreparationStep(
    QList<CanMessage *> &messages, SequenceStep const *pSequenceStep, Recipe const *pRecipe, ErogationType type)
{
    // A null recipe or a null step becomes -1 here and shares the error exit with a step that the
    // recipe does not know.
    int const parallelIndex = pRecipe && pSequenceStep ? pRecipe->sequenceParallelIndexOf(pSequenceStep) : -1;
    if (parallelIndex < 0) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << "virtual bool AbstractErogationProtocol::encodePreparationStep(QList<CanMessage*>&, const "
               "SequenceStep*, const Recipe*, AbstractErogationProtocol::ErogationType)"
            << "pSequenceStep not valid";
        return false;
    }
    // Zero means that the step waits for no other one. Real predecessors are therefore numbered
    // from one: a previous step at sequence index 0 gives 1, and one at index 2 gives 3.
    int startAfterIndex = 0;
    if (SequenceStep const *previous = pSequenceStep->previous) {
        AbstractPreparationStep const *previousStep = previous->step;
        int const previousIndex = previousStep ? pRecipe->sequenceIndexOf(previousStep) : -1;
        if (previousIndex < 0) {
            LogFormatter(LogLevel::Error).log(Log::Erogation) << "Previous step not found in sequence !";
            return false;
        }
        // A tea brewer step directly after a dry sugar step is sent with 0, as if it had no
        // predecessor, so it is not held back until the sugar is done. With the sugar at index 1,
        // other step types would get 2.
        bool const teaAfterDrySugar = pSequenceStep->step
            && pSequenceStep->step->type() == AbstractPreparationStep::TeaBrewerPreparation
            && previousStep->type() == AbstractPreparationStep::DrySugarPreparation;
        startAfterIndex = teaAfterDrySugar ? 0 : previousIndex + 1;
    }
    // The flag is only ever raised here. A recipe that does not ask for it leaves an earlier
    // request standing until clearAvoidCrossContamination is called. It is set before the encoder
    // runs so that the encoder can already read it.
    if (pRecipe->avoidCrossContamination())
        m_avoidCrossContamination = true;
    // The family's overload returns nothing, so true means that the positions were resolved, not
    // that messages were added.
    encodePreparationStep(messages, pSequenceStep->step, parallelIndex, startAfterIndex, type);
    return true;
}

// Converts the dose of the step's first ingredient into the value for the board, scaled by the
// canister's calibration; further ingredients are ignored. Although const, it also lowers the
// canister's powder level, so encoding the same step twice counts the powder twice.
int AbstractErogationProtocol::encodeDryPowder(AbstractPreparationStep const *pStep, ErogationType type) const
{
    if (!pStep || pStep->ingredients().isEmpty())
        return 0;
    AbstractIngredient const *ingredient = pStep->ingredients().first();
    int const dose = ingredient->dose();
    Canister *canister = ingredient->canister();
    // A missing canister is treated like a calibration of 0, which makes the result 0 and keeps
    // the division below from dividing by zero.
    int const calibration = canister ? canister->calibrationMin() : 0;
    // During a canister calibration the dose is passed on unscaled, because the factor is what is
    // being determined. This exit also comes before the level is reduced, so calibration runs are
    // not subtracted.
    if (type == ErogationCanisterCalibration)
        return dose > 0 && calibration > 0 ? dose : 0;
    // The product is formed before the integer division to keep precision, and the fraction is
    // dropped: a dose of 50 with calibration 400 gives 50000 / 400 = 125, and a dose of 10 with
    // calibration 300 gives 33.
    int const result = dose > 0 && calibration > 0 ? dose * 1000 / calibration : 0;
    if (canister && canister->threshold())
        canister->threshold()->subtractToCurrentDecimalGrams(dose);
    return result;
}

// Answers an empty list without an assert message, so calling it on a family without this recipe
// leaves no trace, unlike the builders that use notSupported.
QList<CanMessage *> AbstractErogationProtocol::encodeInitBrewerRecipe(InputsOutputs::InputsOutputsUUID, int)
{
    return {};
}

QList<CanMessage *> AbstractErogationProtocol::encodeSendInstantBoilerParameters() { return {}; }

// The cup, stirrer and nozzle recipes below are built on this call, so a family that overrides it
// gets those three as well.
QList<CanMessage *> AbstractErogationProtocol::encodeSpecialRecipe(TestRecipeType, int, int) { return {}; }

QList<CanMessage *> AbstractErogationProtocol::encodeMoveCupCarrier(CupCarrierPosition) { return {}; }

QList<CanMessage *> AbstractErogationProtocol::encodeOnlyCupRecipe(int cupUnit)
{
    // Unit 1 selects the first cup recipe and any other number, 0 included, the second. The unit
    // is also passed on as the value, so unit 2 becomes TestRecipeSecondCup with value 2.
    return encodeSpecialRecipe(cupUnit == 1 ? TestRecipeCup : TestRecipeSecondCup, 0, cupUnit);
}

QList<CanMessage *> AbstractErogationProtocol::encodeOnlyStirrerRecipe()
{
    return encodeSpecialRecipe(TestRecipeStirrer, 0, 1);
}

QList<CanMessage *> AbstractErogationProtocol::encodeOnlyNozzleRecipe()
{
    return encodeSpecialRecipe(TestRecipeMovableNozzle, 0, 1);
}

bool AbstractErogationProtocol::soundBeforeClean() { return false; }

QList<CanMessage *> AbstractErogationProtocol::encodeBoostMessage() { return {}; }

// 255 is the answer for an output without a grinder switch; 0 would be open to confusion with a
// real index.
int AbstractErogationProtocol::getGrinderSwitch(InputsOutputs::InputsOutputsUUID) { return 255; }

bool AbstractErogationProtocol::isMotorAvailable(TestMotorType, InputsOutputs::InputsOutputsUUID) { return false; }

// NoInput ends a walk over the motors at once, in agreement with isMotorAvailable, which reports
// none.
InputsOutputs::InputsOutputsUUID AbstractErogationProtocol::nextMotorToTest(
    TestMotorType, InputsOutputs::InputsOutputsUUID)
{
    return InputsOutputs::NoInput;
}

AbstractPaymentDevice *AbstractErogationProtocol::nextVendDeviceToTest(AbstractPaymentDevice *) { return nullptr; }

// From here on most parameter builders print an assert message when a family does not override
// them, so they should be called only for equipment that the family handles.
QList<CanMessage *> AbstractErogationProtocol::createInitEspressoParameters()
{
    return notSupported("Espresso feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createGrinderMoveParameters(GrinderRegulation::GrinderNumber, int)
{
    return notSupported("GrinderMoveParameter feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createGrinderMoveOff()
{
    return notSupported("GrinderMoveParameter feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitStirrerSugarParameters()
{
    return notSupported("Stirrer feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createAutomaticGrinderParameters()
{
    return notSupported("Automatic Grinders feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitTeaBrewerParameters()
{
    return notSupported("Tea brewer feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitCupDispenserParameters()
{
    return notSupported("Cup Dispenser feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitBranchPipeParameters()
{
    return notSupported("Branche Pipe feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitCupCarrierParameters()
{
    return notSupported("Cup carrier feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitDualStirrerManagementParameters(
    MachineSettings::StirrerDualManagementType)
{
    return notSupported("Dual stirrer feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitCupSensorParameters()
{
    return notSupported("Cup Sensor feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitFanParameters()
{
    return notSupported("Fan feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitSyrupParameters()
{
    return notSupported("Syrup feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::encodeRinsingCoolingOrHeatingSelection(Recipe const *, int)
{
    return notSupported("Cooling or Heating of pipes not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createSendCheckWaterLevel()
{
    return notSupported("Reset of water error not handled in  protocol");
}

QList<CanMessage *> AbstractErogationProtocol::encodeGetInputsCommand(InputsCheck::InputsReadingMode)
{
    return notSupported("encodeGetDigitalInputsCommand not handled in  protocol");
}

// The heating, installation and motor test commands return to the quiet form: an empty list and no
// assert message.
QList<CanMessage *> AbstractErogationProtocol::createStopHeatingMessage(bool) { return {}; }

QList<CanMessage *> AbstractErogationProtocol::createStopHeatingMessageForSelectedBoiler(InputsOutputs::Boiler, bool)
{
    return {};
}

QList<CanMessage *> AbstractErogationProtocol::createManualBoilerInstallation(Boilers) { return {}; }

QList<CanMessage *> AbstractErogationProtocol::forceInstallationForVeltaMiravelFullInstant() { return {}; }

bool AbstractErogationProtocol::continueWithInstallation() { return false; }

QList<CanMessage *> AbstractErogationProtocol::createManualAirBreakEmptyCommand(bool) { return {}; }

QList<CanMessage *> AbstractErogationProtocol::createMotorsTestCommand(
    TestMotorType, InputsOutputs::InputsOutputsUUID, int)
{
    return {};
}

QList<CanMessage *> AbstractErogationProtocol::createSyrupTestCommand(TestMotorType, bool) { return {}; }

QList<CanMessage *> AbstractErogationProtocol::createInitMultiCupParameters()
{
    return notSupported("Multi Cup feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitVacuumParameters()
{
    return notSupported("Vacuum feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createInitInstallationInQuote()
{
    return notSupported("Installaiton in quote feature not supported by the protocol");
}

QList<CanMessage *> AbstractErogationProtocol::createCapsuleTypeParameter() { return {}; }

QList<CanMessage *> AbstractErogationProtocol::createUvcLightParameter() { return {}; }

void AbstractErogationProtocol::onClearTemperatureLowError(InputsOutputs::Boiler) { }

int AbstractErogationProtocol::adaptRecipeForTest(Recipe *, ErogationTestType) { return 0; }

bool AbstractErogationProtocol::emptyBoilerOnErogationDone(EmptyBoilerState) { return false; }

void AbstractErogationProtocol::emptyBoilerInstallOkReceived(EmptyBoilerState) { }

void AbstractErogationProtocol::onPreDeliveryDispensingFinished(bool) { }

void AbstractErogationProtocol::onDispensingFinished(Recipe const *, bool) { }

// Answers no for any recipe, null included, since the argument is not looked at. The heating and
// rinsing questions below do the same, in line with their doses of 0.
bool AbstractErogationProtocol::machineNeedCooling(Recipe const *) { return false; }

bool AbstractErogationProtocol::machineNeedHeating(Recipe const *) { return false; }

bool AbstractErogationProtocol::checkHeatingEnabled() { return false; }

bool AbstractErogationProtocol::machineNeedRinsing(Recipe const *) { return false; }

bool AbstractErogationProtocol::checkHotWaterRinseEnabled() { return false; }

// Returns a single message rather than a list, so null takes the place of the empty list and has
// to be checked before use.
CanMessage *AbstractErogationProtocol::createTeaBrewerCommand(int, int) { return nullptr; }

bool AbstractErogationProtocol::waitWaterErrorAnswer() const { return false; }

int AbstractErogationProtocol::heatingDose() const { return 0; }

int AbstractErogationProtocol::rinsingDose() const { return 0; }

QList<CanMessage *> AbstractErogationProtocol::createDigitalOutput(InputsOutputs::InputsOutputsUUID, int) { return {}; }

// Applies the rules in a fixed order: first the reasons to withhold the cup, then the cases that
// drop it without consulting the sensor, and last the sensor reading. Moving a later rule up would
// change the outcome, for instance dropping a cup for a customer who chose none.
bool AbstractErogationProtocol::hasToDropCup(Recipe const *recipe, ErogationType type)
{
    auto info = [](char const *text, LogLevel::Level level = LogLevel::Info) {
        LogFormatter(level).log(Log::Erogation)
            << "bool AbstractErogationProtocol::hasToDropCup(const Recipe*, AbstractErogationProtocol::ErogationType)"
            << text;
    };
    if (!recipe || !recipe->hasCup()) {
        info("Cup is not delivered because cup is not present in recipe");
        return false;
    }
    // Either environment object may be absent. Without a machine the sensor counts as inactive,
    // and without a configuration the machine-wide own-cup setting counts as off.
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    bool const sensorActive = machine && machine->cupSensorActive();
    bool const ownCupSetting = configuration && configuration->machineSettings()->ownCup();
    // An own cup is honoured only while the sensor is active. With the sensor off, an own-cup
    // recipe passes on to the next checks and can still get a cup.
    if (sensorActive && (recipe->ownCup() || ownCupSetting)) {
        info("Cup is not delivered because Own cup is selected in recipe with Cup sensor enabled");
        return false;
    }
    if (customizationSelectsSecond(recipe, RecipeCustomization::NoCup)) {
        info("Cup is not delivered because no Cup customization is selected in recipe (cup sensor off) or Own Cup "
             "is selected in Choose Cup popup");
        return false;
    }
    // This check comes after the refusals, so a missing sensor cannot override a no-cup choice.
    // Without a sensor nothing can report a cup in place, and one is dropped.
    AbstractCupSensor *cupSensor = gHardwareEnv ? gHardwareEnv->cupSensor() : nullptr;
    if (!cupSensor) {
        info("Cup sensor is NULL!", LogLevel::Debug);
        return true;
    }
    // This type skips the sensor reading, but not the own-cup and no-cup rules above.
    if (type == ErogationCompleteNoPhotoCells) {
        info("Cup should be delivered for ErogationCompleteNoPhotoCells required");
        return true;
    }
    if (sensorActive) {
        HardwareSettings const *settings = gHardwareEnv->hardwareSettings();
        // During pre-dispensing a cup is dropped without reading the sensor, unless the machine
        // has a branch pipe. Missing hardware settings count as no branch pipe.
        if (m_isDoingPreDispensing && !(settings && settings->hasBranchPipe())) {
            info("Cup is delivered because forced");
            return true;
        }
        // The sensor decides here: with a cup already in place the answer is false, so a second
        // one is not dropped onto it.
        return !cupSensor->isAnyCupPresent(false);
    }
    info("Cup should be delivered because cup sensor is not active");
    return true;
}

// Needs three things in turn: a stirrer module in the machine, a stirrer in the recipe and no
// customisation against it. Refusals are logged with their reason, while a positive answer is not.
bool AbstractErogationProtocol::hasToDropStirrer(Recipe const *recipe)
{
    auto info = [](char const *text) {
        LogFormatter(LogLevel::Info).log(Log::Erogation)
            << "bool AbstractErogationProtocol::hasToDropStirrer(const Recipe*)" << text;
    };
    // Without a core environment or configuration the answer is no, whereas the cup decision
    // carries on without them.
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !configuration->physicalMachine()->hasStirrer()) {
        info("Stirrer is not delivered because stirrer module is not present");
        return false;
    }
    if (!recipe || !recipe->hasStirrer()) {
        info("Stirrer is not delivered because stirrer is not present into recipe");
        return false;
    }
    if (customizationSelectsSecond(recipe, RecipeCustomization::NoStirrer)) {
        info("Stirrer is not delivered because no Stirrer customization is selected in recipe");
        return false;
    }
    return true;
}
