/*
 * Drives the building and editing of one preparation step at a time. The mode decides what
 * selectCanister() does with a pick: build a new step through buildSelectedStep(), or add an
 * ingredient to the held one. Steps from createStep() have the wizard as parent, and setStep()
 * looks at that parent to decide whether a step it lets go has to be deleted. applyToRecipe()
 * offers the finished step to a recipe, and reset() returns to IdleMode, which lets the step go.
 */
#include "wizard/StepWizardHelper.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "recipes/AbstractPowderIngredient.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include "Log.h"
#include "LogFormatter.h"

#include <tuple>

using Step = AbstractPreparationStep;

namespace {

Machine const *machineHub() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

bool isFullInstantCircuit()
{
    Machine const *machine = machineHub();
    return machine && machine->hydraulicCircuit() == Machine::VeltaMiravelPlusFullInstant;
}

bool isTamberWithEsAndInstantBoiler()
{
    Machine const *machine = machineHub();
    return machine && machine->isTamberWithEsAndInstantBoiler();
}

} // namespace

StepWizardHelper::StepWizardHelper(QObject *parent)
    : QObject(parent)
{
}

Step::PreparationStepType StepWizardHelper::stepType() const
{
    return m_step ? m_step->type() : Step::InvalidPreparation;
}

bool StepWizardHelper::canAddIngredient() const { return m_canAddIngredient && m_step && m_step->canAddIngredient(); }

// Lets the held step go and takes the new one, or none for null. Setting the same step again is
// allowed: it keeps the step, renews the connection and selects its last ingredient.
void StepWizardHelper::setStep(AbstractPreparationStep *step)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO;
    if (m_step) {
        // Needed even when the same step comes back, since a second connection would call the slot
        // twice per change.
        disconnect(m_step.data(), &Step::ingredientsChanged, this, &StepWizardHelper::onIngredientsChanged);
        // A step the wizard built and no recipe took; holding it again keeps it.
        if (m_step->parent() == this && m_step != step)
            m_step->deleteLater();
    }
    m_step = nullptr;
    // Cleared first, because selectLastIngredient() leaves the selection alone when the new step
    // has no ingredient.
    m_selectedIngredient = nullptr;
    if (step) {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Selected step" << Step::typeToString(step->type());
        m_step = step;
        connect(step, &Step::ingredientsChanged, this, &StepWizardHelper::onIngredientsChanged);
        selectLastIngredient();
    }
    emit stepChanged();
    emit selectedIngredientChanged();
    emit canAddIngredientChanged();
}

void StepWizardHelper::onIngredientsChanged()
{
    if (m_step)
        selectLastIngredient();
    emit ingredientsListChanged();
    emit selectedIngredientChanged();
}

void StepWizardHelper::selectLastIngredient()
{
    if (m_step && m_step->ingredientsCount() > 0)
        m_selectedIngredient = m_step->ingredients().last();
}

void StepWizardHelper::setMode(Mode mode)
{
    bool const wasEnabled = enabled();
    m_mode = mode;
    // Idle holds no step, and setStep() deletes one that still has the wizard as parent.
    if (mode == IdleMode)
        setStep(nullptr);
    emit modeChanged();
    if (wasEnabled != enabled())
        emit enabledChanged();
}

void StepWizardHelper::setEditMode(EditMode mode)
{
    if (m_editMode == mode)
        return;
    m_editMode = mode;
    emit editModeChanged();
}

void StepWizardHelper::setCanAddIngredient(bool canAdd)
{
    if (m_canAddIngredient == canAdd)
        return;
    m_canAddIngredient = canAdd;
    emit canAddIngredientChanged();
}

void StepWizardHelper::reset()
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO;
    setEditMode(BasicMode);
    setMode(IdleMode);
    emit reseted();
}

// Builds a step and asks it for a first ingredient, except for a water-only step. The result has
// the wizard as parent, so setStepType() passes it to setStep(), which sees to its release. Null
// for a type without a case.
AbstractPreparationStep *StepWizardHelper::createStep(Step::PreparationStepType type, Canister *canister, Pump *pump)
{
    Step *step = nullptr;
    switch (type) {
    case Step::DrySugarPreparation:
        step = new DrySugarPreparationStep(this);
        step->addIngredient();
        break;
    case Step::EspressoPreparation:
    case Step::EspressoFBPreparation:
        step = new EspressoPreparationStep(type, this);
        // With a roast-and-ground canister the espresso step gets instant powder; it is told to
        // accept that type before it is asked to add one.
        if (canister && canister->isRoastAndGround()) {
            step->setAcceptedIngredientType(AbstractIngredient::InstantPowder);
            step->addIngredient(AbstractIngredient::InstantPowder);
        } else {
            step->addIngredient();
        }
        break;
    case Step::InstantPreparation:
        step = new InstantPreparationStep(this);
        step->addIngredient();
        break;
    case Step::WaterOnlyPreparation:
        step = new WaterOnlyPreparationStep(pump, pump ? pump->logicalId() : InputsOutputs::NoPump, this);
        break;
    case Step::TeaBrewerPreparation:
        step = new TeapreparationStep(this);
        if (step->addIngredient()) {
            if (auto *powder = qobject_cast<AbstractPowderIngredient *>(step->ingredients().last()))
                powder->setPowderCycle(AbstractPowderIngredient::PowderCycle(0));
        }
        break;
    case Step::SyrupPreparation:
        step = new SyrupPreparationStep(this);
        step->addIngredient();
        break;
    case Step::EspressoTossaniPreparation:
        step = new EspressoPreparationStep(type, this);
        step->addIngredient();
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Invalid preparation !";
        break;
    }
    return step;
}

// Replaces the held step by a new one of the given type. A type createStep() does not know yields
// no step, and the old one is let go all the same.
bool StepWizardHelper::setStepType(Step::PreparationStepType type, Canister *canister, Pump *pump)
{
    if (m_mode == StepEditionMode) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO
            << "you can't set the step type (which will create a new step) when editing an existing step. Aborting...";
        return false;
    }
    Step *step = createStep(type, canister, pump);
    setStep(step);
    return step != nullptr;
}

// Writes the canister and its ids into the selected ingredient and moves the step to the
// canister's cold or main pump. Does nothing without a selected ingredient.
void StepWizardHelper::setCanister(Canister *canister, bool useColdPump)
{
    if (!canister || !m_selectedIngredient)
        return;
    m_selectedIngredient->setCanister(canister);
    m_selectedIngredient->setCanisterId(canister->logicalId());
    m_selectedIngredient->setProductId(canister->productId());
    if (m_step)
        m_step->setPump(canister->pumpOfType(useColdPump ? Canister::ColdPump : Canister::MainPump));
}

bool StepWizardHelper::stepValid() { return !m_step.isNull(); }

// Returns true in each case, even if no step could be made; stepValid() tells whether there is
// one. The step has to come first, since its creation selects the ingredient that setCanister()
// fills.
bool StepWizardHelper::buildSelectedStep(
    Step::PreparationStepType type, Canister *canister, QString const &name, Pump *pump, bool useColdPump)
{
    setStepType(type, canister, pump);
    if (m_step) {
        m_step->setDescription(name);
        setCanister(canister, useColdPump);
        if (useColdPump)
            m_step->setWaterType(Step::ColdStillType);
        // Later settings win: a syrup step ends with FlavorsType and a water-only step with
        // HotWaterType, also when useColdPump is set.
        if (m_step->type() == Step::SyrupPreparation)
            m_step->setWaterType(Step::FlavorsType);
        if (m_step->type() == Step::WaterOnlyPreparation) {
            m_step->setWaterType(Step::HotWaterType);
            // The pump comes from the argument, as createStep() gave this step no ingredient for
            // setCanister() to work on.
            m_step->setPump(pump);
            if (isFullInstantCircuit())
                m_step->water()->setSpeed(180);
        }
        if ((m_step->type() == Step::InstantPreparation || m_step->type() == Step::TeaBrewerPreparation)
            && (isFullInstantCircuit() || isTamberWithEsAndInstantBoiler()))
            m_step->water()->setSpeed(100);
    }
    emit ingredientsListChanged();
    return true;
}

// Needs a canister, except for a water-only step. With no step held, only NewStepMode goes on. A
// held step with ingredients must share a pump with the canister: in NewStepMode a mismatch starts
// a fresh step, in the other modes it returns false and changes nothing.
bool StepWizardHelper::selectCanister(Canister *canister, int type, QString name, Pump *pump, bool useColdPump)
{
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor) << Q_FUNC_INFO;
    auto const stepType = Step::PreparationStepType(type);
    if (!canister && stepType != Step::WaterOnlyPreparation) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Canister pointer is null";
        return false;
    }
    if (!m_step) {
        if (m_mode != NewStepMode) {
            LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "Wizard have no step selected to edit";
            return false;
        }
        if (!canister)
            return buildSelectedStep(stepType, canister, name, pump, useColdPump);
    }
    if (canister) {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "pCanister->name():" << canister->name() << "type:" << type << "name:" << name;
        if (canister->pump()) {
            LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "pCanister->pump()->name():" << canister->pump()->name();
        }
        if (m_step) {
            LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "m_step IS NOT NULL! m_step->ingredientsCount():" << m_step->ingredientsCount()
                << "m_step->pump():" << static_cast<void const *>(m_step->pump())
                << "pCanister->pump():" << static_cast<void const *>(canister->pump());
        } else {
            LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "m_step IS NULL! pCanister->pump() IS NULL! m_mode:" << int(m_mode);
        }
        // A further ingredient has to come from the pump the step already uses. For a step on pump
        // A, a canister with main pump B and cold pump A fits, one with B and C does not; a step
        // without ingredients takes either.
        bool const fits = !m_step || m_step->ingredientsCount() == 0
            || m_step->pump() == canister->pumpOfType(Canister::MainPump)
            || m_step->pump() == canister->pumpOfType(Canister::ColdPump);
        if (!fits) {
            if (m_mode == NewStepMode)
                return buildSelectedStep(stepType, canister, name, pump, useColdPump);
            return false;
        }
    }

    // Outside NewStepMode m_step is non-null here, as the check above turned a missing step away.
    // NewStepMode returns at once because buildSelectedStep() sends ingredientsListChanged itself.
    switch (m_mode) {
    case NewStepMode:
        return buildSelectedStep(stepType, canister, name, pump, useColdPump);
    case NewIngredientMode:
        if (m_step->addIngredient()) {
            m_selectedIngredient = m_step->ingredients().last();
            if (canister)
                m_selectedIngredient->setCanisterId(canister->logicalId());
            setCanister(canister, useColdPump);
        } else {
            LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "NewIngredientMode addIngredient() returned false! Canister not set";
        }
        break;
    case StepEditionMode: {
        bool added = false;
        if (canister && canister->isRoastAndGround()) {
            m_step->setAcceptedIngredientType(AbstractIngredient::InstantPowder);
            added = m_step->addIngredient(AbstractIngredient::InstantPowder);
        } else {
            // An earlier roast-and-ground pick can have left the step accepting InstantPowder, so
            // the type is set back before a plain ingredient is added.
            if (m_step->type() == Step::EspressoPreparation || m_step->type() == Step::EspressoTossaniPreparation)
                m_step->setAcceptedIngredientType(AbstractIngredient::Espresso);
            added = m_step->addIngredient();
        }
        if (added) {
            AbstractIngredient *ingredient = m_step->ingredients().last();
            m_selectedIngredient = ingredient;
            if (canister) {
                ingredient->setCanister(canister);
                ingredient->setCanisterId(canister->logicalId());
                ingredient->setProductId(canister->productId());
                m_step->setPump(canister->pumpOfType(useColdPump ? Canister::ColdPump : Canister::MainPump));
            }
        } else {
            LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
                << Q_FUNC_INFO << "StepEditionMode addIngredient() returned false! Canister not set";
        }
        break;
    }
    case IdleMode:
        break;
    }
    // Reached also when the step refused the ingredient; the refusal shows only in the log.
    emit ingredientsListChanged();
    return true;
}

// Only a water-only step gets its pump this way; steps with ingredients take it from their
// canister.
bool StepWizardHelper::selectPump(AbstractPreparationStep *step, Pump *pump)
{
    if (!step || !pump || step->type() != Step::WaterOnlyPreparation)
        return false;
    // The step's logical pump id is its pump's.
    step->setPump(pump);
    return true;
}

// Maps the canister's pumps to a step type: no pump gives InvalidPreparation, a hot pump on the
// tea-brewer cycle TeaBrewerPreparation, and the rest, a cold pump alone included,
// InstantPreparation.
int StepWizardHelper::getAssignedPreparationStep(Canister *canister)
{
    if (!canister || (!canister->pump() && !canister->pumpCold()))
        return Step::InvalidPreparation;
    // Without a hot pump no tea-brewer cycle runs: the canister's powder is mixed.
    Pump const *hot = canister->pump();
    if (hot && hot->cycle() == Pump::TeaBrewerCycle)
        return Step::TeaBrewerPreparation;
    return Step::InstantPreparation;
}

// In StepEditionMode there is nothing to add, as edits went straight into the held step. Otherwise
// the recipe's answer to the offered step is returned.
bool StepWizardHelper::applyToRecipe(Recipe *recipe)
{
    if (m_mode == StepEditionMode)
        return true;
    if (!recipe || !m_step)
        return false;
    // A refused step stays with the wizard, to be applied again or released at the next reset.
    return recipe->addPreparationStep(m_step.data(), nullptr, true);
}

void StepWizardHelper::deleteLastIngredient()
{
    // With no ingredients the index would be -1.
    if (m_step && m_step->ingredientsCount() > 0)
        std::ignore = m_step->deleteIngredient(m_step->ingredientsCount() - 1); // in memory; the index is in range
}
