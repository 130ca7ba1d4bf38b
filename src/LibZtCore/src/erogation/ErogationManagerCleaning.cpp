// ErogationManager: the cleaning queue and the service dispensing path.

#include "erogation/ErogationManager.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/multicup/MulticupManager.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"
#include "recipes/SyrupIngredient.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"
#include "sound/SoundEmitter.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "canbus/CanMessage.h"

#include "Log.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

namespace {

using Rinsing = CleaningSettings::RinsingType;
using Type = AbstractErogationProtocol::ErogationType;

char const *const ErogateTestRecipeSignature = "bool ErogationManager::erogateTestRecipe(Recipe*, "
                                               "AbstractErogationProtocol::ErogationType, "
                                               "ErogationManager::ErogationPrimacy)";
char const *const StartCleaningSignature
    = "bool ErogationManager::startCleaning(CleaningSettings::RinsingType, int, bool, bool)";

Machine *hub() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool isSimulating() { return gCoreEnv && gCoreEnv->isSimulatingActuatorBoard(); }

HardwareEnvironment::MachineModel machineModel()
{
    return gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::MachineModel(0);
}

bool isTamber() { return machineModel() == HardwareEnvironment::Tamber; }

bool hasVeltaMiravelSirkoBoard()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasActuatorBoardVeltaMiravelSirko();
}

int stepLimit()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings ? settings->maxStepsPerRecipe : 7;
}

// The espresso cleaning dose the model uses when the settings give none.
int modelEspressoCleaningDose(Rinsing type)
{
    if (type == CleaningSettings::RinsingBrewerWithTablet)
        return 214;
    int const subtype = gHardwareEnv ? int(gHardwareEnv->modelSubtype()) : -1;
    switch (machineModel()) {
    case HardwareEnvironment::NewFenzo: {
        if (subtype == 12)
            return 210;
        Machine const *machine = hub();
        if (machine && machine->hydraulicCircuit() == Machine::NewFenzoSTD300)
            return 204;
        return 150;
    }
    case HardwareEnvironment::VeltaMiravel:
        return subtype == 6 ? 210 : 150;
    default:
        return 150;
    }
}

bool containsTeaBrewerStep(Recipe const *recipe) { return recipe && recipe->containsTeaBrewerStep(); }

bool hasEspressoStep(Recipe const *recipe) { return recipe && recipe->containsEspressoStep(); }

} // namespace

// Service dispensing.

bool ErogationManager::erogateTestRecipe(
    Recipe *recipe, AbstractErogationProtocol::ErogationType type, ErogationPrimacy primacy)
{
    m_pCurrentBeverage.clear();
    m_pCurrentRecipe = recipe;
    m_pDispensedSpecialProduct.clear();
    if (isErogating()) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << ErogateTestRecipeSignature << ": Cannot erogate recipe while already erogating";
        return false;
    }
    if (isTamber() && !m_cupCarrierInHomePosition && primacy == PrimaryErogation) {
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << ErogateTestRecipeSignature << ": Cannot erogate recipe while the cup carrier moving ";
        return false;
    }
    Machine *machine = hub();
    if (machine)
        machine->clearLastErogatedProduct();
    if (recipe)
        recipe->updateWetSugarStepAvailability();
    if (int(type) == ErogationTypeAnyState) {
        type = AbstractErogationProtocol::ErogationProduct;
    } else {
        if (machine && machine->isOutOfServiceforTestRecipe(type)) {
            LogFormatter(LogLevel::Debug).log(Log::CanBus) << "isOutOfServiceforTestRecipe";
            return false;
        }
        if (failuresAreBlockingForRecipe(recipe, type))
            return false;
    }
    QList<CanMessage *> messages;
    if (m_erogationProtocol && recipe)
        messages = m_erogationProtocol->encodeRecipe(recipe, type);
    bool const sent = startAndSend(messages, ErogateTestRecipeSignature);
    if (sent && isSimulating())
        QTimer::singleShot(TimerScale::scaled(SimulatedServiceEnd), this, &ErogationManager::simulateEndErogation);
    return sent;
}

bool ErogationManager::erogateTestRecipeOfType(Recipe *recipe, AbstractErogationProtocol::ErogationTestType type)
{
    if (!recipe)
        return false;
    auto *copy = new Recipe(this);
    // A recipe without steps has nothing to copy: its test runs on the empty copy.
    if (!copy->copy(recipe, true) && !recipe->sequence().isEmpty()) {
        delete copy;
        LogFormatter(LogLevel::Error).log(Log::Erogation)
            << Q_FUNC_INFO << ": recipe" << recipe->dbId() << "could not be copied for the test";
        return false;
    }
    copy->cleanSyrupSteps();
    m_recipeCopies.append(copy);
    int const erogationType = m_erogationProtocol ? m_erogationProtocol->adaptRecipeForTest(copy, type) : 0;
    return erogateTestRecipe(copy, static_cast<Type>(erogationType), PrimaryErogation);
}

void ErogationManager::cleanRecipeCopies()
{
    for (Recipe *copy : qAsConst(m_recipeCopies))
        copy->deleteLater();
    m_recipeCopies.clear();
}

// The cleaning queue.

QList<Recipe *> ErogationManager::cleaningRecipes() const
{
    QList<Recipe *> recipes;
    for (PendingRecipe const &pending : m_pendingRecipes)
        recipes.append(pending.recipe);
    return recipes;
}

void ErogationManager::appendCleaningRecipe(Recipe *recipe, ErogationPrimacy primacy)
{
    if (recipe)
        m_pendingRecipes.append({ recipe, primacy });
}

void ErogationManager::updateCleaningRecipes()
{
    if (m_pendingRecipes.isEmpty())
        return;
    PendingRecipe const head = m_pendingRecipes.takeFirst();
    head.recipe->deleteLater();
}

void ErogationManager::clearCleaningList()
{
    for (PendingRecipe const &pending : qAsConst(m_pendingRecipes))
        pending.recipe->deleteLater();
    m_pendingRecipes.clear();
}

Recipe *ErogationManager::addCleaningRecipe(QList<Recipe *> &list, Recipe *recipe, bool atFront)
{
    if (isTamber())
        recipe->setHasToMoveCupHolder(false);
    if (atFront && !list.isEmpty())
        list.prepend(recipe);
    else
        list.append(recipe);
    return recipe;
}

Recipe *ErogationManager::addCleaningRecipe(QList<Recipe *> &list, AbstractPreparationStep *step, bool atFront)
{
    auto *recipe = new Recipe;
    recipe->addPreparationStep(step, nullptr, true);
    step->setParent(recipe);
    if (atFront && !list.isEmpty())
        list.prepend(recipe);
    else
        list.append(recipe);
    return recipe;
}

Recipe *ErogationManager::addCleaningPreparationStep(QList<Recipe *> &list, AbstractPreparationStep *step)
{
    Recipe *target = nullptr;
    if (!list.isEmpty()) {
        Recipe const *last = list.last();
        bool const apart = containsTeaBrewerStep(last) || (hasEspressoStep(last) && step->isEspresso());
        if (!apart && list.first()->canAddNewStep(stepLimit()))
            target = list.first();
    }
    if (!target) {
        target = new Recipe;
        list.append(target);
    }
    target->addPreparationStep(step, nullptr, true);
    step->setParent(target);
    return target;
}

namespace {

Recipe *recipeOfOwnAtFront(QList<Recipe *> &list, Pump *pump, AbstractPreparationStep::WaterType waterType)
{
    auto *step = new EspressoPreparationStep(pump, true, nullptr);
    step->setWaterType(waterType);
    auto *recipe = new Recipe;
    recipe->addPreparationStep(step, nullptr, true);
    step->setParent(recipe);
    recipe->setHasCup(false);
    recipe->setHasStirrer(false);
    recipe->setHasToDropDrySugar(false);
    recipe->setHasToMoveCupHolder(false);
    recipe->setDripTimeCS(0);
    list.prepend(recipe);
    return recipe;
}

} // namespace

void ErogationManager::addDropCoffeMovementToCleanQueue(QList<Recipe *> &list, Pump *pump)
{
    recipeOfOwnAtFront(list, pump, AbstractPreparationStep::EspressoDropCoffeeDoseType);
}

void ErogationManager::addBrewerRoundToCleanQueue(QList<Recipe *> &list, Pump *pump)
{
    recipeOfOwnAtFront(list, pump, AbstractPreparationStep::EspressoBrewerRoundype);
}

bool ErogationManager::isTimeToDropAndCleanEspressoBrewer(CleaningSettings::RinsingType type, bool isAutomatic) const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !hasVeltaMiravelSirkoBoard() || !isAutomatic)
        return false;
    if (type != CleaningSettings::RinsingBrewer && type != CleaningSettings::RinsingTossaniBrewer)
        return false;
    EspressoSettings const *espresso = configuration->machineSettings()->espressoSettings();
    return configuration->physicalMachine()->has2Grinder() && espresso->pregrinding()
        && espresso->dropCoffeeOnBrewerRinse();
}

bool ErogationManager::startCleaning(CleaningSettings::RinsingType type, int dose, bool isAutomatic, bool useGivenDose)
{
    if (!m_actuatorBoardConfigured)
        return false;
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << StartCleaningSignature << int(type) << " is automatic " << (isAutomatic ? "true" : "false");
    Machine *machine = hub();
    if (!machine) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << "machine is NULL";
        return false;
    }
    Configuration *configuration = gCoreEnv->configuration();
    CleaningSettings *cleaning = configuration ? configuration->cleaningSettings() : nullptr;
    if (!cleaning) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << "cleaningSetting is NULL";
        return false;
    }
    PhysicalMachine *physical = configuration->physicalMachine();
    if (!physical) {
        LogFormatter(LogLevel::Error).log(Log::Erogation) << "pPhysicalMachine is NULL";
        return false;
    }
    auto isOneOf = [type](std::initializer_list<Rinsing> types) {
        return std::find(types.begin(), types.end(), type) != types.end();
    };
    using C = CleaningSettings;
    bool const espresso = !machine->isFirstEspressoBrewerOutOfServiceForRinse()
        && isOneOf({ C::RinsingCompleteMachine, C::RinsingBrewer, C::RinsingBrewerWithTablet });
    bool const tossani = !machine->isTossaniBrewerOutOfServiceForRinse()
        && isOneOf({ C::RinsingCompleteMachine, C::RinsingTossaniBrewer });
    bool const instant
        = !machine->isInstantPartOutOfServiceForRinse() && isOneOf({ C::RinsingCompleteMachine, C::RinsingMixer });
    bool const hotWater
        = !machine->isHotWaterPartOutOfServiceForRinse() && isOneOf({ C::RinsingCompleteMachine, C::RinsingHotWater });
    bool const coldWater = isOneOf({ C::RinsingCompleteMachine, C::RinsingColdWater });
    bool const teaBrewer = !machine->isTeaBrewerPartOutOfServiceForRinse()
        && isOneOf({ C::RinsingCompleteMachine, C::RinsingTeaBrewer });

    HardwareSettings const *hardware = hardwareSettings();
    bool const settableDose = !useGivenDose && hardware && hardware->hasCleaningDoseSettable();
    auto doseFor = [&](Rinsing named) { return settableDose ? cleaning->cleaningDosage(named) : dose; };
    TimeCleaning *timeCleaning = machine->currentTimeCleaning();

    QList<Recipe *> list;
    QList<Pump *> const pumps = m_erogationProtocol ? m_erogationProtocol->sortPumps() : QList<Pump *>();
    for (Pump *pump : pumps) {
        if (!pump)
            continue;
        if (type == C::RinsingSyrup && pump->logicalId() == InputsOutputs::NoPump) {
            for (auto output : { InputsOutputs::IOSyrup1Output, InputsOutputs::IOSyrup2Output }) {
                Canister *canister = physical->canisterBydbOutput(output);
                if (!timeCleaning || !canister || timeCleaning->module() != C::RinsingSyrup
                    || !timeCleaning->isComponentInCleaningList(int(output)))
                    continue;
                timeCleaning->setComponentRinseStatus(static_cast<InputsOutputs::LogicalPumpId>(output), false);
                auto *step = new SyrupPreparationStep(pump, true, nullptr);
                auto *ingredient = new SyrupIngredient;
                ingredient->setCanister(canister);
                step->addIngredient(ingredient);
                step->setWater(cleaning->cleaningDosage(C::RinsingSyrup), 1);
                addCleaningPreparationStep(list, step);
            }
            if (Pump *hot = physical->pump(InputsOutputs::HotWaterPump)) {
                auto *step = new WaterOnlyPreparationStep(hot, InputsOutputs::HotWaterPump, true, nullptr);
                step->setWater(70, 200);
                addCleaningPreparationStep(list, step);
            }
            continue;
        }
        switch (pump->cycle()) {
        case Pump::EspressoCycle:
        case Pump::EspressoStepCycle:
        case Pump::EspressoQ5100Cycle: {
            bool const wanted = pump->cycle() == Pump::EspressoQ5100Cycle ? tossani : espresso;
            if (!wanted)
                break;
            auto *step = new EspressoPreparationStep(pump, true, nullptr);
            step->setWaterType(AbstractPreparationStep::EspressoType);
            Rinsing const doseType = type == C::RinsingCompleteMachine ? C::RinsingBrewer : type;
            int const espressoDose
                = settableDose ? cleaning->cleaningDosage(doseType) : modelEspressoCleaningDose(type);
            step->setWater(useGivenDose ? dose : espressoDose, 100);
            if (hasVeltaMiravelSirkoBoard() || physical->hasQ6100Horeca()) {
                step->setSqueezeSettings(false, 80, 80, 100);
                step->setCurrentSettings(EspressoPreparationStep::HighCurrent, EspressoPreparationStep::HighCurrent);
            } else if (type == C::RinsingBrewerWithTablet) {
                step->setSqueezeSettings(false, 80, 80, 50);
                step->setCurrentSettings(EspressoPreparationStep::HighCurrent, EspressoPreparationStep::HighCurrent);
            } else {
                step->setSqueezeSettings(true, 80, 80, 45);
                step->setCurrentSettings(EspressoPreparationStep::LowCurrent, EspressoPreparationStep::HighCurrent);
            }
            step->setLimitTachoVal(430);
            step->setPreInfusionDose(0);
            step->setPreInfusionTime(0);
            Recipe *receiving = addCleaningPreparationStep(list, step);
            if (isTimeToDropAndCleanEspressoBrewer(type, isAutomatic)) {
                addBrewerRoundToCleanQueue(list, pump);
                addDropCoffeMovementToCleanQueue(list, pump);
                step->setWaterType(AbstractPreparationStep::EspressoBrewerCleanWithDropType);
                receiving->setDripTimeCS(800);
            }
            break;
        }
        case Pump::SolubWithSolubBoilerCycle:
        case Pump::SolubWithEspressoBoilerCycle:
        case Pump::SolubWithEspresso2BoilerCycle: {
            if (!instant)
                break;
            if (timeCleaning
                && (!isAutomatic
                    || (type == C::RinsingMixer
                        && (timeCleaning->module() != C::RinsingMixer
                            || !timeCleaning->isComponentInCleaningList(int(pump->logicalId()))))))
                break;
            auto *step = new InstantPreparationStep(pump, true, nullptr);
            step->setMixerSettings(0, InstantPreparationStep::MixerSpeedHigh, 0, false, 0);
            step->setWater(doseFor(C::RinsingMixer), 200);
            addCleaningPreparationStep(list, step);
            break;
        }
        case Pump::ColdCycle: {
            if (!coldWater)
                break;
            auto *step = new WaterOnlyPreparationStep(pump, pump->logicalId(), true, nullptr);
            step->setWater(doseFor(C::RinsingColdWater), 10);
            addCleaningPreparationStep(list, step);
            break;
        }
        case Pump::HotWaterWithExpBoilerCycle:
        case Pump::HotWaterWithInstBoilerCycle: {
            if (!hotWater)
                break;
            auto *step = new WaterOnlyPreparationStep(pump, pump->logicalId(), true, nullptr);
            step->setWater(doseFor(C::RinsingHotWater), 200);
            addCleaningPreparationStep(list, step);
            break;
        }
        case Pump::TeaBrewerCycle: {
            if (!teaBrewer)
                break;
            auto *step = new TeapreparationStep(pump, true, nullptr);
            step->setWater(useGivenDose ? dose : 250, 200);
            step->setinfusionTime(500);
            addCleaningRecipe(list, step, false);
            if (!useGivenDose) {
                auto *second = new TeapreparationStep(step, nullptr);
                addCleaningRecipe(list, second, false);
            }
            break;
        }
        default:
            break;
        }
    }

    // The guard asks the board before anything is queued: a refusal leaves the queue as it was.
    physical = configuration->physicalMachine();
    if (physical->hasMulticup() && machine->multicupManager() && !machine->multicupManager()->cupCatcherDisabled()) {
        if (!machine->sendVDBParameter(VirtualDB::VdbQuickStepsMaintenance, 90)
            || !machine->isQuickStepMaintenanceResponseValid(0)) {
            LogFormatter(LogLevel::Event).logEvent(LogEventModule::CleaningEvent) << QCoreApplication::translate(
                "ErogationManager", "Automatic Cleaning") << "Can't start cleaning, multicup cup catcher is in the way";
            qDeleteAll(list);
            return false;
        }
    }

    if (isAutomatic && !m_pendingRecipes.isEmpty()) {
        QList<SequenceStep *> const sequence = m_pendingRecipes.first().recipe->sequence();
        if (!sequence.isEmpty() && sequence.first()->step)
            sequence.first()->step->setInitialDelay(500);
    }

    for (int index = 0; index < list.size(); ++index) {
        Recipe *recipe = list.at(index);
        bool const secondary = index > 0 && containsTeaBrewerStep(recipe);
        m_pendingRecipes.append({ recipe, secondary ? SecondaryErogation : PrimaryErogation });
    }

    bool result = true;
    if (isErogating()) {
        LogFormatter(LogLevel::Warning).log(Log::Erogation)
            << StartCleaningSignature << ": erogation in progress add to queue";
    } else {
        result = startNextCleaningRecipe(type);
        if (!result && machine->technicalUiVisible()) {
            LogFormatter(LogLevel::Error).log(Log::Erogation)
                << "Impossible to start a manual clean, the clenaing list is cleared";
            clearCleaningList();
        }
    }
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::CleaningEvent)
        << (isAutomatic ? QCoreApplication::translate("ErogationManager", "Automatic Cleaning")
                        : QCoreApplication::translate("ErogationManager", "Manual Cleaning "))
        << cleaning->moduleToString(type) << "started with" << (result ? "success" : "failed");
    machine->setLastCleaningTime(QDateTime::currentDateTime());
    return result;
}

bool ErogationManager::startNextCleaningRecipe(CleaningSettings::RinsingType type)
{
    using C = CleaningSettings;
    if (m_pendingRecipes.isEmpty() || m_pendingRecipes.first().recipe->sequence().isEmpty()
        || type == C::RinsingNotValid) {
        LogFormatter(LogLevel::Warning).log(Log::Recipe) << "Cleaning Recipe is empty or not valid";
        emit erogationDone();
        return false;
    }
    PendingRecipe const head = m_pendingRecipes.first();
    int erogationType = 0;
    switch (type) {
    case C::RinsingCompleteMachine:
    case C::RinsingBrewer:
    case C::RinsingTossaniBrewer: {
        AbstractPreparationStep const *step = head.recipe->espressoStep();
        if (!step)
            erogationType = 0;
        else if (step->waterType() == AbstractPreparationStep::EspressoBrewerRoundype)
            erogationType = 2;
        else if (step->waterType() == AbstractPreparationStep::EspressoBrewerCleanWithDropType)
            erogationType = isTamber() ? 46 : 43;
        else if (step->waterType() == AbstractPreparationStep::EspressoDropCoffeeDoseType)
            erogationType = isTamber() ? 46 : 45;
        else
            erogationType = 9;
        break;
    }
    case C::RinsingTeaBrewer:
    case C::RinsingTeaUmount:
    case C::RinsingMulticup:
        erogationType = 9;
        break;
    case C::RinsingBrewerWithTablet: {
        erogationType = 30;
        Machine *machine = hub();
        if (m_erogationProtocol && machine) {
            QList<CanMessage *> messages { m_erogationProtocol->createSetParameterMessage(
                VirtualDB::VdbRinsingTableCycleNumbers, quint16(machine->tabletCleaningNumberOfCycle())) };
            messages.removeAll(nullptr);
            if (!messages.isEmpty() && !sendThroughNode(messages)) {
                LogFormatter(LogLevel::Error).log(Log::Erogation)
                    << Q_FUNC_INFO << ": the number of tablet cleaning cycles was not sent";
                emit erogationDone();
                return false;
            }
        }
        if (isSimulating())
            simulateTabletCleaningNumberOfCycle();
        break;
    }
    default:
        erogationType = 0;
        break;
    }
    if (m_erogationProtocol && m_erogationProtocol->soundBeforeClean())
        if (Machine *machine = hub())
            machine->soundEmitter()->emitSound(1000, 1, 0);
    if (erogateTestRecipe(head.recipe, static_cast<Type>(erogationType), head.primacy))
        return true;
    emit erogationDone();
    return false;
}

void ErogationManager::simulateTabletCleaningNumberOfCycle()
{
    Machine *machine = hub();
    if (!machine || machine->tabletCleaningNumberOfCycle() <= 0) {
        emit erogationDone();
        return;
    }
    QTimer::singleShot(TimerScale::scaled(TabletCycleSimulationStep), this, [this] {
        if (Machine *current = hub()) {
            current->setTabletCleaningNumberOfCycle(current->tabletCleaningNumberOfCycle() - 1, true);
            simulateTabletCleaningNumberOfCycle();
        }
    });
}
