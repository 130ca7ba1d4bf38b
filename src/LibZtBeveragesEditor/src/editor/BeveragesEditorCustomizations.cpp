// Recipe customisations: the kinds the machine offers, the checks and the creation of a customisation for a
// recipe, the translated name of a customisation and the sweeps over every recipe or beverage.
#include "BeveragesEditor.h"

#include "preselection/Preselection.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/CoreSettings.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/CustomizationSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "quickselection/CodesLimitReachedException.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/PreparationStepAdjustment.h"
#include "settings/AbstractRecipeCustomizationFactory.h"
#include "translation/TranslationsManager.h"
#include "translation/Translator.h"

#include <QCoreApplication>
#include <QPointer>

// Named, as the library is built in unity batches.
namespace editorcustomizations {
namespace {

LogModules const CustomizationLog = Log::Beverage | Log::Customization;

CustomizationSettings modelCustomizationSettings()
{
    // Without core settings the default values apply, so callers need no check of their own.
    CoreSettings const *settings = coreSettings();
    return settings ? settings->customizationSettings() : CustomizationSettings();
}

// The language of the user interface: the GUI manager's, or the translator's that it sets.
QLocale::Language currentLanguage()
{
    if (gGuiEnv && gGuiEnv->guiManager()) {
        if (GuiLanguage const *language = gGuiEnv->guiManager()->currentLanguage())
            return language->language();
    }
    // English is the last resort, when there is no core environment either.
    return gCoreEnv ? gCoreEnv->translator()->language() : QLocale::English;
}

// Loads the catalogue for a sweep when it is not loaded, and unloads it again when it goes.
class CatalogueForSweep
{
public:
    // The state is noted before anything is loaded, so a sweep started on a loaded catalogue, or
    // inside another sweep, leaves it loaded.
    explicit CatalogueForSweep(BeveragesEditor *editor)
        : m_editor(editor)
        , m_loadedHere(!editor->productsAndRecipesLoaded())
    {
        if (m_loadedHere)
            m_editor->loadProductsAndRecipes();
    }
    // Runs on every way out of the sweep. Recipes taken from the list must not be used after this
    // object is gone, as the unload may have released them.
    ~CatalogueForSweep()
    {
        if (m_loadedHere)
            m_editor->unloadProductsAndRecipes();
    }
    // Not copyable, because the destructor of a copy would unload the catalogue a second time.
    CatalogueForSweep(CatalogueForSweep const &) = delete;
    CatalogueForSweep &operator=(CatalogueForSweep const &) = delete;

private:
    BeveragesEditor *m_editor;
    bool m_loadedHere;
};

// Saves one recipe of a sweep; a refusal, the quick-selection codes limit included, does not stop the sweep.
[[nodiscard]] bool saveInSweep(BeveragesEditor *editor, Recipe *recipe, char const *caller)
{
    // The exception is caught for each recipe, so the limit reached by one ends neither the loop
    // nor the caller.
    try {
        if (editor->saveRecipe(recipe))
            return true;
    } catch (quickselection::CodesLimitReachedException const &) {
        // The text carries its own quotation marks; without noquote the log would quote the whole
        // string and escape them.
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor).noquote()
            << caller
            << QStringLiteral("Recipe (id=%1 name=\"%2\") could not be saved. QuickSelection codes limit reached!")
                   .arg(recipe->dbId())
                   .arg(recipe->name());
        return false;
    }
    LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
        << caller << "Recipe" << recipe->name() << "could not be saved";
    return false;
}

// A removal of the kind that an earlier sweep could not store: the recipe no longer shows it, yet its rows stay.
bool removalPending(Recipe const *recipe, RecipeCustomization::CustomizationType type)
{
    // An unmodified recipe has nothing waiting to be stored, whatever its list of removed
    // customizations still holds.
    if (recipe->status() == DatabaseObject::NotModified)
        return false;
    for (RecipeCustomization const *removed : recipe->removedCustomizations()) {
        // Only a customization with a row matters: a removed one with id 12 is still to be deleted
        // from the database, one with id -1 never got there.
        if (removed->type() == type && removed->dbId() >= 0)
            return true;
    }
    return false;
}

} // namespace
} // namespace editorcustomizations

using namespace editorcustomizations;

// Offered kinds

bool BeveragesEditor::isCustomizationSupported(RecipeCustomization::CustomizationType type) const
{
    Configuration *current = configuration();
    PhysicalMachine *machine = current ? current->physicalMachine() : nullptr;
    bool const tossani = Machine::isTossani();
    switch (type) {
    case RecipeCustomization::CoffeeStrength:
        // The grinder calibration counts only for a selected recipe with an espresso step. Without
        // a machine, a selection or such a step the kind stays on offer.
        if (!machine || !m_selectedRecipe || !m_selectedRecipe->containsEspressoStep())
            return true;
        return machine->useNewGrinderCalibration();
    case RecipeCustomization::Sugar:
        return machine && !machine->isSemiautomatic();
    case RecipeCustomization::SyrupChoice: {
        HardwareSettings const *settings = hardwareSettings();
        if (!gHardwareEnv || !settings)
            return false;
        // Model and subtype have to fit together; the right subtype on another model does not
        // offer the syrup choice.
        HardwareEnvironment::MachineModel const model = gHardwareEnv->machineModel();
        HardwareSettings::MachineModelSubtype const subtype = settings->modelSubtype();
        return (model == HardwareEnvironment::VeltaMiravel && subtype == HardwareSettings::SubtypeVeltaMiravelTossani)
            || (model == HardwareEnvironment::NewFenzo && subtype == HardwareSettings::SubtypeNewFenzoTossani);
    }
    case RecipeCustomization::CupSize:
        return machine && machine->hasDualCup();
    case RecipeCustomization::NoCup: {
        if (!machine || tossani || machine->isSemiautomatic())
            return false;
        // An active cup sensor rules the kind out. Without a machine object that check is passed
        // over.
        Machine const *hub = gCoreEnv ? gCoreEnv->machine() : nullptr;
        if (hub && hub->cupSensorActive())
            return false;
        // The configuration needs no check here, as the machine tested above was taken from it.
        return !current->machineSettings()->cupDispenserSettings()->chooseWhereDelivery();
    }
    case RecipeCustomization::CupType:
        return machine && machine->hasMulticup();
    case RecipeCustomization::MilkFourSteps:
        return !tossani;
    case RecipeCustomization::NoStirrer:
        return machine && !tossani && !machine->isSemiautomatic();
    // Kinds without a condition of their own are on offer everywhere.
    default:
        return true;
    }
}

QList<RecipeCustomization::CustomizationType> BeveragesEditor::customizationTypes() const
{
    // Without a hardware environment the model is taken as NewFenzo, which leads to the second
    // template list.
    HardwareEnvironment::MachineModel const model
        = gHardwareEnv ? gHardwareEnv->machineModel() : HardwareEnvironment::NewFenzo;
    QList<RecipeCustomization::CustomizationType> const &choices
        = model == HardwareEnvironment::Tamber ? customizationTemplateTamber : customizationTemplateVeltMir;
    QList<RecipeCustomization::CustomizationType> offered;
    // Filtering keeps the order but moves the positions: of A, B and C with B unsupported, index 1
    // is C. An index is therefore good only as long as the set of offered kinds stays the same.
    for (RecipeCustomization::CustomizationType type : choices) {
        if (isCustomizationSupported(type))
            offered.append(type);
    }
    return offered;
}

RecipeCustomization::CustomizationType BeveragesEditor::customizationTypesFromIndex(int index) const
{
    // An index outside the list, -1 included, yields CoffeeStrength. The result alone cannot tell
    // that from a real choice, so the range is checked in canAddCustomization.
    return customizationTypes().value(index, RecipeCustomization::CoffeeStrength);
}

QStringList BeveragesEditor::customizationTypesVeltMir() const
{
    QStringList names;
    // Same order as customizationTypes, so that a position in these names can be passed on as the
    // index of a kind.
    for (RecipeCustomization::CustomizationType type : customizationTypes())
        names.append(tr(qPrintable(RecipeCustomization::typeToString(type))));
    return names;
}

void BeveragesEditor::setRecipeCustomizationFactory(AbstractRecipeCustomizationFactory *factory)
{
    // Setting the same factory again must not reach the delete below, which would destroy the one
    // being kept.
    if (factory == m_recipeCustomizationFactory)
        return;
    // The editor owns its factory, so the former one is destroyed when another, or null, takes its
    // place.
    delete m_recipeCustomizationFactory;
    m_recipeCustomizationFactory = factory;
}

// Checks and creation

bool BeveragesEditor::canAddCustomization(Recipe *recipe, int index)
{
    // Cleared first, so that an error read after the call belongs to this call.
    resetLastError();
    if (!recipe) {
        setLastError(tr("Recipe not found!"));
        return false;
    }
    if (recipe->preparationStepsConst().isEmpty()) {
        setLastError(tr("Recipe has no preparation steps"));
        return false;
    }
    QList<RecipeCustomization::CustomizationType> const offered = customizationTypes();
    // An index past the end reads as CoffeeStrength here, which skips the syrup checks; the range
    // check further down refuses it.
    if (index >= 0 && offered.value(index, RecipeCustomization::CoffeeStrength) == RecipeCustomization::SyrupChoice) {
        Configuration *current = configuration();
        PhysicalMachine const *machine = current ? current->physicalMachine() : nullptr;
        if (!machine || machine->hasSyrupMode() != PhysicalMachine::SyrupTwo) {
            LogFormatter(LogLevel::Warning).log(CustomizationLog)
                << Q_FUNC_INFO << "Physical machine don't have two syrup canisters";
            setLastError(tr("Physical machine don't have two syrup canister"));
            return false;
        }
        HardwareSettings const *settings = hardwareSettings();
        // The syrup choice needs room for another step, so a recipe already at the limit is
        // refused.
        if (!settings || !recipe->canAddNewStep(settings->maxStepsPerRecipe)) {
            LogFormatter(LogLevel::Warning).log(CustomizationLog)
                << Q_FUNC_INFO << "Recipe already have reached maximum step count";
            setLastError(tr("Recipe already have reached maximum step count"));
            return false;
        }
    }
    // With -1 no kind is named: the question is only whether the recipe can take customizations at
    // all, and having a step is enough for that.
    if (index == -1)
        return true;
    if (index >= 0 && index < offered.size()) {
        // A supported NoCup does not use up a place and may itself be added when the places are
        // full. With a maximum of 3, NoCup and two others count as 2, so one more fits; NoCup and
        // three others count as 3, and a further kind is refused.
        int count = recipe->customizations().size();
        if (isCustomizationSupported(RecipeCustomization::NoCup)
            && recipe->customizationByType(RecipeCustomization::NoCup))
            --count;
        int const maximum = modelCustomizationSettings().reservedValue;
        if (count < maximum || offered.at(index) == RecipeCustomization::NoCup)
            return true;
        LogFormatter(LogLevel::Warning).log(CustomizationLog) << Q_FUNC_INFO << "too many customizations in recipe";
        setLastError(tr("You can't add more than %1 other customizations").arg(maximum));
        return false;
    }
    LogFormatter(LogLevel::Warning).log(CustomizationLog)
        << Q_FUNC_INFO << "Desired customization type " << index << "not available!";
    setLastError(tr("Desired customization type not available"));
    return false;
}

bool BeveragesEditor::createCustomizationForRecipe(int index, Recipe *recipe)
{
    if (!recipe)
        return false;
    resetLastError();
    RecipeCustomization::CustomizationType const type = customizationTypesFromIndex(index);
    if (recipe->preparationStepsConst().isEmpty()) {
        setLastError(tr("Recipe has no preparation steps"));
        return false;
    }
    // A recipe holds one customization of a kind at most, and this is checked before the factory
    // makes anything.
    if (recipe->customizationByType(type)) {
        LogFormatter(LogLevel::Warning).log(CustomizationLog)
            << Q_FUNC_INFO << "customizationWithTotalQuantityParameter is already present in recipe"
            << QStringLiteral("\"%1\"").arg(recipe->name());
        setLastError(tr("This adjustment is already present in recipe."));
        return false;
    }
    // The reason is already in the last error, set by canAddCustomization, so only the log is
    // written here.
    if (!canAddCustomization(recipe, index)) {
        LogFormatter(LogLevel::Warning).log(CustomizationLog)
            << Q_FUNC_INFO << "Can't add customization in recipe" << recipe->name() << index;
        return false;
    }
    if (!m_recipeCustomizationFactory) {
        LogFormatter(LogLevel::Warning).log(CustomizationLog) << Q_FUNC_INFO << "No customization factory";
        return false;
    }
    // The parameters own what the factory made until it is released below, so each early return
    // also disposes of it.
    AbstractRecipeCustomizationFactory::CustomizationParameters parameters
        = m_recipeCustomizationFactory->addRecipeCustomization(type, recipe);
    // A missing adjustment is a failure only for the kinds that require one.
    if (!parameters.customization || (!parameters.adjustment && parameters.customization->isAdjustmentRequired())) {
        LogFormatter(LogLevel::Warning).log(CustomizationLog)
            << Q_FUNC_INFO << "Customization" << RecipeCustomization::typeToString(type) << "not made for recipe"
            << recipe->name();
        return false;
    }
    // The added step is stored first, so that a recipe never refers to a step without a row.
    auto *stepAdjustment = qobject_cast<PreparationStepAdjustment *>(parameters.adjustment.get());
    if (stepAdjustment && stepAdjustment->preparationStep()
        && !m_loader.savePreparationStep(stepAdjustment->preparationStep())) {
        LogFormatter(LogLevel::Error).log(CustomizationLog)
            << Q_FUNC_INFO << "Failed to store the step of customization" << RecipeCustomization::typeToString(type);
        return false;
    }
    RecipeCustomization *customization = parameters.customization.get();
    // Ownership passes to the recipe only after it has accepted the customization; after a refusal
    // the parameters still own it.
    if (!recipe->addCustomization(customization))
        return false;
    parameters.customization.release();
    if (parameters.adjustment)
        recipe->addCustomizationAdjustment(parameters.adjustment.release());
    // Comes last, so that the displayed adjustments take in the one just attached.
    recipe->updateDisplayedAdjustments(customization);
    return true;
}

// Translated name

void BeveragesEditor::setCustomizationTranslatedName(RecipeCustomization *customization, QString const &name)
{
    if (!customization)
        return;
    ConfigurationGroup *group = configurationGroup();
    TranslationsManager *translations = group ? group->translationsManager() : nullptr;
    if (!translations) {
        LogFormatter(LogLevel::Warning).log(CustomizationLog) << Q_FUNC_INFO << "No configuration group";
        return;
    }
    QLocale::Language const language = currentLanguage();
    // An unchanged name ends here, so the recipe is not marked as modified for nothing.
    if (translations->translate(customization->name(), language, TypedString::CustomizationNames) == name)
        return;
    // The translation is stored under the customization's own name, so customizations with the
    // same name share it.
    translations->addTranslation(customization->name(), TypedString::CustomizationNames, language, name, false);
    emit customization->translatedNameChanged();
    if (m_selectedRecipe)
        m_selectedRecipe->setStatus(DatabaseObject::Modified);
}

// Sweeps over every recipe

bool BeveragesEditor::anyRecipeCustomizations(RecipeCustomization::CustomizationType type) const
{
    // Looks at the recipes listed at the moment and loads nothing itself, unlike the sweeps that
    // hold a CatalogueForSweep.
    for (Recipe const *recipe : recipesList()) {
        if (recipe->customizationByType(type))
            return true;
    }
    return false;
}

bool BeveragesEditor::removeAllRecipeCustomizations(RecipeCustomization::CustomizationType type)
{
    CatalogueForSweep const catalogue(this);
    bool stored = true;
    for (Recipe *recipe : recipesList()) {
        // A recipe whose earlier removal was refused no longer shows the kind, so it is picked up
        // by its pending removal and saved again.
        if (!recipe->customizationByType(type) && !removalPending(recipe, type))
            continue;
        recipe->removeCustomizations(type);
        // The save stands to the left of the && on purpose: the other way round, the first refusal
        // would keep the remaining recipes from being saved.
        stored = saveInSweep(this, recipe, Q_FUNC_INFO) && stored;
    }
    return stored;
}

bool BeveragesEditor::resetAllRecipeCustomizationSteps(RecipeCustomization::CustomizationType type)
{
    // Sugar is the one kind whose steps are reset here; for the others there is nothing to do,
    // which counts as success.
    if (type != RecipeCustomization::Sugar)
        return true;
    int const steps = modelCustomizationSettings().sugarStepCount;
    // A step count of zero leaves the recipes as they are.
    if (steps == 0)
        return true;
    bool stored = true;
    for (Recipe *recipe : recipesList()) {
        RecipeCustomization *sugar = recipe->customizationByType(RecipeCustomization::Sugar);
        if (!sugar)
            continue;
        sugar->setStepsCount(steps);
        stored = saveInSweep(this, recipe, Q_FUNC_INFO) && stored;
    }
    return stored;
}

bool BeveragesEditor::updateAllRecipeOwnCup(bool ownCup)
{
    CatalogueForSweep const catalogue(this);
    bool stored = true;
    for (Recipe *recipe : recipesList()) {
        // Set and saved for each recipe in the list, also where the value was the same before.
        recipe->setOwnCup(ownCup);
        stored = saveInSweep(this, recipe, Q_FUNC_INFO) && stored;
    }
    return stored;
}

// Carries the sugar preselection over to the recipes with a dry sugar step, adding the
// customization where it is missing. Without a preselection, a customization in it or a powder
// dosage there is nothing to apply, and the answer is true.
bool BeveragesEditor::applySugarPreselection()
{
    Preselection const *preselection = sugarPreselection();
    RecipeCustomization const *model = preselection ? preselection->customization() : nullptr;
    if (!model)
        return true;
    PowderDosageAdjustment const *dose = nullptr;
    for (AbstractCustomizationAdjustment const *adjustment : preselection->adjustments()) {
        // The first adjustment that is a powder dosage by both its type and its class supplies the
        // limits.
        if (adjustment && adjustment->type() == AbstractCustomizationAdjustment::PowderDosage) {
            dose = qobject_cast<PowderDosageAdjustment const *>(adjustment);
            if (dose)
                break;
        }
    }
    if (!dose)
        return true;

    // Events run during the sweep: a recipe released meanwhile is passed over.
    QList<QPointer<Recipe>> recipes;
    for (Recipe *recipe : recipesList()) {
        if (recipe->containsPreparationStep(AbstractPreparationStep::DrySugarPreparation))
            recipes.append(recipe);
    }
    // Counts the successful saves: after 10, 20, 30 and so on the waiting events are handled, so
    // that the interface does not freeze during a long sweep.
    int saved = 0;
    bool stored = true;
    for (QPointer<Recipe> const &guarded : qAsConst(recipes)) {
        Recipe *recipe = guarded.data();
        if (!recipe)
            continue;
        RecipeCustomization *sugar = recipe->customizationByType(RecipeCustomization::Sugar);
        if (!sugar) {
            int const index = customizationTypes().indexOf(RecipeCustomization::Sugar);
            // The negative index has to be caught here, because canAddCustomization takes -1 as a
            // general question and may answer true. A recipe that cannot take the customization is
            // left out without making the result false.
            if (index < 0 || !canAddCustomization(recipe, index) || !m_recipeCustomizationFactory)
                continue;
            AbstractRecipeCustomizationFactory::CustomizationParameters parameters
                = m_recipeCustomizationFactory->addRecipeCustomization(RecipeCustomization::Sugar, recipe);
            // As in createCustomizationForRecipe, the customization is released only after the
            // recipe has taken it.
            if (!parameters.customization || !recipe->addCustomization(parameters.customization.get()))
                continue;
            sugar = parameters.customization.release();
            if (parameters.adjustment)
                recipe->addCustomizationAdjustment(parameters.adjustment.release());
        }
        // Existing and newly added customizations both get the values of the preselection, so the
        // recipes end up alike.
        sugar->setStepsCount(model->stepsCount());
        sugar->setDefaultValue(model->defaultValue());
        sugar->setCostVariation(model->costVariation());
        sugar->setHundredPercentIndex(model->hundredPercentIndex());
        sugar->setName(model->name());
        // The dosage limits sit in the adjustments rather than in the customization, so each
        // powder adjustment belonging to it is updated too.
        for (AbstractCustomizationAdjustment *adjustment : recipe->adjustmentsForCustomization(sugar)) {
            if (auto *powder = qobject_cast<PowderDosageAdjustment *>(adjustment)) {
                powder->setPowderDeltaMin(dose->powderDeltaMin());
                powder->setPowderDeltaMax(dose->powderDeltaMax());
            }
        }
        if (!saveInSweep(this, recipe, Q_FUNC_INFO))
            stored = false;
        else if (++saved % 10 == 0)
            QCoreApplication::processEvents();
    }
    return stored;
}

// Puts the item at the position in every listed beverage, or with a null item clears that
// position. All beverages are changed first and then saved in one call.
bool BeveragesEditor::applyUpsellingtoAllBeverages(int position, AbstractUpsellingItem *item)
{
    QList<Beverage *> const beverages = beveragesList();
    if (beverages.isEmpty())
        return true;
    for (Beverage *beverage : beverages) {
        if (item) {
            // Adding an item also switches upselling on; clearing a position leaves that switch as
            // it was.
            beverage->setUpsellingEnabled(true);
            beverage->addUpsellingItem(item, position);
        } else {
            beverage->deleteUpsellingItem(position);
        }
    }
    // The save stores what it accepts and answers true beside a refused one, which stays modified.
    bool stored = saveBeverages(beverages);
    // One beverage that is still modified after the save is enough to make the answer false.
    for (Beverage const *beverage : beverages) {
        if (beverage->status() != DatabaseObject::NotModified)
            stored = false;
    }
    return stored;
}
