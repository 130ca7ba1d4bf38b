// The selected recipe's steps and ingredients: selection, deletion with the customisations that lose their purpose,
// copies, the water steps the wizard may still offer, single-step tests and the pickers' choice lists.
#include "BeveragesEditor.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "Log.h"
#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPowderIngredient.h"
#include "recipes/DrySugarPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SequenceStep.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QMetaEnum>

#include <memory>
#include <tuple>

namespace {

using Step = AbstractPreparationStep;
using Customization = RecipeCustomization;
using IO = InputsOutputs;

// Reads a yes/no method of the hardware settings through a member function pointer, for example
// &HardwareSettings::allowHotWaterWithAnyStep. Without settings the answer is false, so a
// permission counts as not granted.
bool setting(bool (HardwareSettings::*read)() const)
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && (settings->*read)();
}

// A plain data member, which the member function pointer of setting() cannot address; hence this
// reader of its own with the same null rule.
bool leftOutletOverride()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->editorAllowsLeftOutletStep;
}

bool twoSqueezeLevels()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasTwoSqueezeLevels;
}

// The logical id of the pump of a step of the sequence; NoPump for a step without one.
IO::LogicalPumpId pumpOf(SequenceStep const *entry)
{
    // A null entry, an entry without a step and a step without a pump all end as NoPump, so
    // callers need no null checks of their own.
    Step const *step = entry ? entry->step : nullptr;
    Pump const *pump = step ? step->pump() : nullptr;
    return pump ? pump->logicalId() : IO::NoPump;
}

// Whether a step of the recipe's sequence has a pump that the predicate refuses; steps without a pump do not count.
template <typename Refused> bool anyPumpRefused(Recipe const *recipe, Refused refused)
{
    for (SequenceStep const *entry : recipe->sequence()) {
        IO::LogicalPumpId const id = pumpOf(entry);
        if (id != IO::NoPump && refused(id))
            return true;
    }
    return false;
}

bool isColdPumpBesides(IO::LogicalPumpId id, IO::LogicalPumpId excluded)
{
    // Both ends of the range belong to it. The test relies on the cold water pumps being
    // neighbours in the enum: a new cold pump has to be placed between ColdWaterStill1 and
    // ColdWaterCO2 to be recognised.
    return id >= IO::ColdWaterStill1 && id <= IO::ColdWaterCO2 && id != excluded;
}

// The customisation kinds that lose what they act on when a step of that type leaves the recipe.
QList<Customization::CustomizationType> orphanedCustomizations(Step::PreparationStepType removed, Recipe const *recipe)
{
    // Has to be called after the step has left the recipe, since the checks look at what remains.
    // Example: of two instant steps, one with milk and one with chocolate, the chocolate step is
    // removed; Chocolate is returned, while Milk and InstantPowderStrength stay because the milk
    // step still needs them. A kind may be returned that the recipe has no customisation for; the
    // caller only removes those it finds.
    QList<Customization::CustomizationType> types;
    auto const without
        = [recipe](Canister::LogicalCanisterId canister) { return !recipe->containsIngredient(canister); };
    switch (removed) {
    case Step::DrySugarPreparation:
        if (without(Canister::SugarCanister))
            types << Customization::Sugar;
        break;
    case Step::EspressoPreparation:
    case Step::EspressoFBPreparation:
        // Strength and water quantity both act on the espresso step, so they go together, and only
        // when no espresso step is left.
        if (!recipe->espressoStep())
            types << Customization::CoffeeStrength << Customization::CoffeeWaterQuantity;
        break;
    case Step::InstantPreparation:
        // Sugar can still be adjusted while either instant sugar or a dry powder remains; both
        // have to be gone.
        if (without(Canister::InstantSugarCanister) && !recipe->hasDryPowder())
            types << Customization::Sugar;
        // The two milk kinds act on the same canister and are dropped together.
        if (without(Canister::MilkCanister))
            types << Customization::Milk << Customization::MilkFourSteps;
        if (without(Canister::ChocolateCanister))
            types << Customization::Chocolate;
        if (without(Canister::SoupCanister))
            types << Customization::Soup;
        if (without(Canister::TeaCanister))
            types << Customization::Tea;
        if (without(Canister::InstantCoffeeCanister))
            types << Customization::InstantCoffee;
        // Other instant-like ingredients in steps of other types do not keep the strength.
        if (recipe->instantPreparationSteps().isEmpty())
            types << Customization::InstantPowderStrength;
        break;
    default:
        break;
    }
    return types;
}

template <typename Copy> Step *copyAs(Step const *step, QObject *parent)
{
    // The cast checks the object's real class. If it does not fit the type that led here, the
    // result is null and constructStep reports it, instead of a copy being made from the wrong
    // class.
    auto const *source = qobject_cast<Copy const *>(step);
    return source ? new Copy(source, parent) : nullptr;
}

// Returns whether the text changed. False for an equal text is not an error; it tells the caller
// that there is nothing new.
bool storeText(QString &member, QString const &text)
{
    if (member == text)
        return false;
    member = text;
    return true;
}

} // namespace

// Selection

bool BeveragesEditor::selectPreparationStep(AbstractPreparationStep *step)
{
    // The wizard helper is moved to the same step and into edition mode, so that it and
    // m_selectedStep stay in line. Null is accepted and clears both.
    m_stepWizardHelper.setStep(step);
    m_stepWizardHelper.setMode(StepWizardHelper::StepEditionMode);
    m_selectedStep = step;
    if (step) {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << ": Selected preparation step" << step->description() << "(#" << step->dbId() << ")";
    } else {
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << ": Resetted selected preparation step";
    }
    emit selectedStepChanged();
    return true;
}

// Looks for the id among the steps of the selected recipe only and hands the match to the overload
// above. If there is no recipe or no match, the earlier selection stays as it was.
bool BeveragesEditor::selectPreparationStep(int stepId)
{
    if (!m_selectedRecipe) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Can't select a step without having previously selecting a recipe.";
        return false;
    }
    for (AbstractPreparationStep *step : m_selectedRecipe->preparationStepsConst()) {
        if (step->dbId() == stepId)
            return selectPreparationStep(step);
    }
    LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "Step id" << stepId << "not exits.";
    return false;
}

// Deletion

bool BeveragesEditor::deleteCurrentRecipeStep(AbstractPreparationStep *step)
{
    if (!step) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": Step to delete is null";
        return false;
    }
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << "Recipe Step " << step->description() << "is going to be removed";
    if (!m_selectedRecipe) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": Current recipe is null";
        return false;
    }
    // The step is released by the removal: its type is read first.
    Step::PreparationStepType const removedType = step->type();
    // The removal comes before the customisations are checked. If the recipe refuses it, the
    // customisations are left untouched.
    if (!m_selectedRecipe->deletePreparationStep(step)) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": Failed delete preparation step";
        return false;
    }
    QList<Customization::CustomizationType> const orphaned = orphanedCustomizations(removedType, m_selectedRecipe);
    // Only customisations whose kind has lost its last purpose are removed; those served by
    // another step stay.
    for (RecipeCustomization *customization : m_selectedRecipe->customizations()) {
        if (!orphaned.contains(customization->type()))
            continue;
        LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Customization " << customization->name() << "is going to be removed";
        // In memory only: it fails only for a customization the recipe does not hold, and this one is its own.
        std::ignore = m_selectedRecipe->removeCustomization(customization);
    }
    return true;
}

bool BeveragesEditor::deleteSelectedStep()
{
    if (!m_selectedStep) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << "m_selectedStep is NULL";
        return false;
    }
    // The pointer is kept in a local variable because the selection is cleared before the removal.
    // The removal releases the step, and pages bound to the selected step must have let go of it
    // by then.
    AbstractPreparationStep *step = m_selectedStep;
    LogFormatter(LogLevel::Debug).log(Log::BeveragesEditor)
        << Q_FUNC_INFO << "Going to delete step " << step->description();
    m_selectedStep = nullptr;
    emit selectedStepChanged();
    return deleteCurrentRecipeStep(step);
}

// Copies

AbstractPreparationStep *BeveragesEditor::constructStep(AbstractPreparationStep const *step, QObject *parent) const
{
    // Returns a copy that belongs to the given parent, or to the caller if the parent is null.
    // Null comes back for a null step, a type without a copy and a class that does not match the
    // type.
    if (!step) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": Null step";
        return nullptr;
    }
    Step *copy = nullptr;
    switch (step->type()) {
    case Step::DrySugarPreparation:
        copy = copyAs<DrySugarPreparationStep>(step, parent);
        break;
    // These three types share one class, so a single copy constructor serves them all.
    case Step::EspressoPreparation:
    case Step::EspressoFBPreparation:
    case Step::EspressoTossaniPreparation:
        copy = copyAs<EspressoPreparationStep>(step, parent);
        break;
    case Step::InstantPreparation:
        copy = copyAs<InstantPreparationStep>(step, parent);
        break;
    case Step::WaterOnlyPreparation:
        // Built from the base class pointer without a cast, so this branch does not check the
        // object's class.
        copy = new WaterOnlyPreparationStep(step, parent);
        break;
    case Step::TeaBrewerPreparation:
        copy = copyAs<TeapreparationStep>(step, parent);
        break;
    case Step::SyrupPreparation:
        copy = copyAs<SyrupPreparationStep>(step, parent);
        break;
    default:
        break;
    }
    // A type without a copy, or an object whose class does not match its type.
    if (!copy) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << ": Invalid preparation step type" << step->readableType() << "for step"
            << step->description();
        return nullptr;
    }
    // The copy must not pass for its stored source: with the same id, selectPreparationStep would
    // pick whichever of the two comes first. The ingredients have ids of their own and are reset
    // as well.
    copy->setDbId(-1);
    for (AbstractIngredient *ingredient : copy->ingredients())
        ingredient->setDbId(-1);
    return copy;
}

// The water steps the wizard may still offer

bool BeveragesEditor::canAddHotWaterRightOutletStep() const
{
    // The hardware is asked first: no setting can offer an outlet the machine does not have.
    if (!m_hasHotWaterRightOutlet)
        return false;
    if (setting(&HardwareSettings::allowHotWaterWithAnyStep) || !m_selectedRecipe)
        return true;
    // Without the setting, hot water at the right outlet is only possible as the first step; any
    // entry in the sequence rules it out.
    return m_selectedRecipe->sequence().isEmpty();
}

bool BeveragesEditor::canAddColdWaterStillStep() const
{
    if (!m_hasColdStillWater)
        return false;
    if (setting(&HardwareSettings::allowColdWaterWithAnyStep) || !m_selectedRecipe)
        return true;
    // A recipe may already use ColdWaterStill2, ColdWaterStill3 or ColdWaterCO2. Any other pump
    // refuses the step, ColdWaterStill1 included, so a second step on that pump is not offered.
    return !anyPumpRefused(m_selectedRecipe, [](IO::LogicalPumpId id) {
        return id != IO::ColdWaterStill2 && id != IO::ColdWaterStill3 && id != IO::ColdWaterCO2;
    });
}

bool BeveragesEditor::canAddColdWaterCO2Step() const
{
    if (!m_hasColdSparklingWater)
        return false;
    if (setting(&HardwareSettings::allowColdWaterWithAnyStep) || !m_selectedRecipe)
        return true;
    // The counterpart of the still water check: the cold pumps in the range are accepted except
    // ColdWaterCO2 itself. A recipe with only ColdWaterStill1 may get a sparkling step; one that
    // already has ColdWaterCO2, or a pump outside the cold range, may not.
    return !anyPumpRefused(
        m_selectedRecipe, [](IO::LogicalPumpId id) { return !isColdPumpBesides(id, IO::ColdWaterCO2); });
}

bool BeveragesEditor::canAddRightOutletStep() const
{
    // One possible water is enough for the outlet to be offered, so the three water checks are
    // joined by "or". A new kind of water at the right outlet has to be added here too.
    if (setting(&HardwareSettings::allowRightOutletStepAlways) || canAddColdWaterCO2Step()
        || canAddColdWaterStillStep())
        return true;
    return canAddHotWaterRightOutletStep();
}

bool BeveragesEditor::canAddLeftOutletStep() const
{
    // Either setting lifts the restriction. With no recipe selected there are no steps that could
    // conflict.
    if (setting(&HardwareSettings::allowLeftOutletStepAlways) || leftOutletOverride() || !m_selectedRecipe)
        return true;
    // The loop is written out because anyPumpRefused skips steps without a pump, whereas here such
    // a step has to refuse as well. Example: a recipe with one step that has no pump gives false
    // here but would pass the cold water checks.
    for (SequenceStep const *entry : m_selectedRecipe->sequence()) {
        IO::LogicalPumpId const id = pumpOf(entry);
        // A step without a pump yet may still go to the right outlet.
        if (id == IO::NoPump || id == IO::HotWaterPump || (id >= IO::ColdWaterStill1 && id <= IO::ColdWaterCO2))
            return false;
    }
    return true;
}

bool BeveragesEditor::canAddHotWaterLeftOutletStep() const
{
    if (!m_hasHotWaterLeftOutlet)
        return false;
    if (setting(&HardwareSettings::allowHotWaterWithAnyStep))
        return true;
    // The general rule for the left outlet applies first; the check on the second hot water pump
    // only narrows it further.
    if (!canAddLeftOutletStep())
        return false;
    // canAddLeftOutletStep also says yes when no recipe is selected, so null can reach this point
    // and has to be caught before the sequence is read.
    if (!m_selectedRecipe)
        return true;
    // A recipe takes only one step on this pump unless the setting above allows more.
    return !anyPumpRefused(m_selectedRecipe, [](IO::LogicalPumpId id) { return id == IO::SecondHotWater; });
}

bool BeveragesEditor::canAddHotWaterSeparateOutletStep() const { return false; }

// Ingredients

bool BeveragesEditor::canAddIngredient(AbstractPreparationStep *step) const
{
    // The maximum itself is allowed but cannot be exceeded: with a maximum of 3, a step with 2
    // ingredients accepts another and a step with 3 does not. A null step gives false.
    return step && step->ingredientsCount() < step->maxIngredientCount();
}

bool BeveragesEditor::deleteIngredient(int index)
{
    if (!m_selectedStep)
        return false;
    // The index is passed on unchecked, and the step's own answer is returned. The visible
    // canisters are refreshed in either case, after the deletion, so that they reflect the
    // ingredients that remain.
    bool const deleted = m_selectedStep->deleteIngredient(index);
    updateVisibleCanister();
    return deleted;
}

// Dose units

bool BeveragesEditor::setIngredientDoseUnit(QString const &unit) { return storeText(m_ingredientDoseUnit, unit); }

bool BeveragesEditor::setWaterDoseUnit(QString const &unit) { return storeText(m_waterDoseUnit, unit); }

// Test dispensing of one step

bool BeveragesEditor::erogateTestStep(AbstractPreparationStep *step) const
{
    // A step without a copy (null, milk steam) would dispense an empty recipe: nothing is dispensed.
    std::unique_ptr<Step> copy(constructStep(step, nullptr));
    if (!copy) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor) << Q_FUNC_INFO << ": No step to dispense";
        return false;
    }
    // A temporary recipe holds only this step. It receives a copy because it takes ownership of
    // what it is given; with the edited step itself, that step would be deleted along with the
    // recipe.
    Recipe recipe;
    // If the recipe refuses the copy, the smart pointer still owns it and frees it on return.
    if (!recipe.addPreparationStep(copy.get(), nullptr, true)) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << ": The test recipe refused the step" << copy->description();
        return false;
    }
    // The recipe owns the copy from here on.
    copy.release();
    // Without a core environment nothing is dispensed and the result is false.
    return gCoreEnv && gCoreEnv->erogateTestRecipeOfType(AbstractErogationProtocol::ErogationTestComplete, &recipe);
}

// The pickers' choice lists

QStringList BeveragesEditor::ingredientsTypes() const
{
    QStringList types;
    // The texts follow the enum, both ends included, so an entry's position is its distance from
    // NoIngredient. A new type appears here only if its value lies between the two bounds; one
    // added after Syrup needs a new upper bound.
    for (int type = AbstractIngredient::NoIngredient; type <= AbstractIngredient::Syrup; ++type)
        types << AbstractIngredient::typeToString(AbstractIngredient::IngredientType(type));
    return types;
}

QStringList BeveragesEditor::stepsTypes() const
{
    QStringList types;
    // The list stops at InstantPreparation; step types with a higher value do not appear in it.
    // The loop visits each integer in between, so the enum must have no gaps there.
    for (int type = Step::InvalidPreparation; type <= Step::InstantPreparation; ++type)
        types << Step::typeToString(Step::PreparationStepType(type));
    return types;
}

QStringList BeveragesEditor::watersTypes() const
{
    QStringList types;
    // Covers the values from FreeWaterType to TeaBrewerType, both included, in enum order.
    for (int type = Step::FreeWaterType; type <= Step::TeaBrewerType; ++type)
        types << Step::waterTypeToString(Step::WaterType(type));
    return types;
}

QStringList BeveragesEditor::currentsTypes() const
{
    // The texts and the limit depend on the model's espresso settings, read through a step.
    EspressoPreparationStep const probe;
    QStringList types;
    // The limit is itself a valid value: a limit of 4 gives five texts, for 0 to 4.
    for (int value = 0; value <= probe.currentProfileValueLimit(); ++value)
        types << probe.currentToStringWithEsOrFb(value);
    return types;
}

QStringList BeveragesEditor::currentPressureTypes() const
{
    // A fixed choice of two, medium first. The position in this list is not the enum value, so a
    // picked index has to be translated back.
    return { EspressoPreparationStep::currentToString(EspressoPreparationStep::MediumCurrent),
        EspressoPreparationStep::currentToString(EspressoPreparationStep::HighCurrent) };
}

QStringList BeveragesEditor::squeezeLevelTypes() const
{
    // The highest level is included: two-level machines offer 0 and 1, others 0, 1 and 2. Without
    // hardware settings twoSqueezeLevels is false, and three levels are listed.
    int const highest = twoSqueezeLevels() ? 1 : 2;
    QStringList types;
    for (int level = 0; level <= highest; ++level)
        types << EspressoPreparationStep::squeezeToString(level);
    return types;
}

QStringList BeveragesEditor::mixerSpeedsTypes() const
{
    QStringList types;
    // Runs from low to high, both included, so the position in the list is the distance from
    // MixerSpeedLow.
    for (int speed = InstantPreparationStep::MixerSpeedLow; speed <= InstantPreparationStep::MixerSpeedHigh; ++speed)
        types << InstantPreparationStep::mixerSpeedToString(InstantPreparationStep::MixerSpeed(speed));
    return types;
}

QStringList BeveragesEditor::powderCyclesTypes() const
{
    QStringList types;
    // The undefined cycle is part of the list and comes first, so the entry of a defined cycle is
    // shifted by the values before it.
    for (int cycle = AbstractPowderIngredient::CycleUndefined; cycle <= AbstractPowderIngredient::CycleRegular; ++cycle)
        types << InstantIngredient::powderCycleToString(AbstractPowderIngredient::PowderCycle(cycle));
    return types;
}

QStringList BeveragesEditor::adjustmentsTypes() const
{
    // Walks the declared keys instead of a range of values, so gaps in the enum do no harm and a
    // new adjustment type appears without a change here. fromType needs the enum to stay
    // registered with Qt's meta-object system.
    QMetaEnum const adjustments = QMetaEnum::fromType<AbstractCustomizationAdjustment::AdjustmentType>();
    QStringList types;
    for (int key = 0; key < adjustments.keyCount(); ++key) {
        // The loop counter is only the key's position in the declaration; value() turns it into
        // the enum value, which may be a different number.
        types << AbstractCustomizationAdjustment::readableType(
            AbstractCustomizationAdjustment::AdjustmentType(adjustments.value(key)));
    }
    return types;
}

QStringList BeveragesEditor::customizationIcons() const
{
    QStringList icons;
    // The order of the enum decides the order of the icons. An icon added after IconCoffeeStrength
    // is not listed until this bound is moved.
    for (int icon = Customization::IconStrength; icon <= Customization::IconCoffeeStrength; ++icon)
        icons << Customization::iconTypeToString(Customization::IconType(icon));
    return icons;
}
