/*
 * Holds the catalogue, the physical layout, the pumps and the current selection in memory, and
 * offers them to QML through properties, slots and invokable methods. Work follows a cycle: a load
 * fills the models and lists, a select call sets the current item, and a save or discard call ends
 * the edit. Saves group their rows and translations in one transaction through openStore() and
 * closeStore(), and signals then make QML read the changed properties again. Many members are
 * plain pointers to shared objects, so an item must leave the selections and lists that refer to
 * it before it is deleted.
 */
#pragma once

#include "ztbeverageseditor_export.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "CanisterGroup.h"
#include "editor/Summary.h"
#include "loader/EditorConfigurationLoader.h"
#include "wizard/StepWizardHelper.h"

#include "InputsOutputs.h"
#include "configuration/CupTypeSettings.h"
#include "product/Product.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlListProperty>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <bitset>
#include <memory>
#include <vector>

// Types declared only by name can be used here through pointers alone. A class held by value, such
// as Recipe or CupTypeSettings, or one whose nested types appear in a signature, such as Pump,
// needs its full header above.
class AbstractIngredient;
class AbstractRecipeCustomizationFactory;
class AbstractUpsellingItem;
class Beverage;
class CanisterProduct;
class CanisterProductManager;
class Category;
class CoffeeToGoProduct;
class Configuration;
class ConfigurationGroup;
class CupType;
class GuiLayout;
class ListModel;
class NutritionalInformation;
class Preselection;
class ProductFilter;
class Promotion;
class PromotionManager;
class Snack;
class SpecialProduct;
class VideoPlaylist;

namespace core {
namespace cups {
class CupUnit;
}
}

// The technician's editor of the product catalogue: its own copy of the active configuration's catalogue and
// physical layout, read and written through its own loader in the active group's database.
class ZTBEVERAGESEDITOR_EXPORT BeveragesEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY embeddedChanged)
    Q_PROPERTY(StepWizardHelper *stepWizardHelper READ stepWizardHelper CONSTANT)
    Q_PROPERTY(ListModel *availableForDisplay READ availableForDisplay CONSTANT)
    Q_PROPERTY(ListModel *beverageAndPromotions READ beverageAndPromotions CONSTANT)
    Q_PROPERTY(ListModel *snackAndPromotions READ snackAndPromotions CONSTANT)
    Q_PROPERTY(ListModel *coffeeToGoProductAndPromotions READ coffeeToGoProductAndPromotions CONSTANT)
    Q_PROPERTY(QStringList readablePlaylists READ readablePlaylists NOTIFY playlistsChanged)
    Q_PROPERTY(QStringList specialProductTypes READ specialProductTypes CONSTANT)
    Q_PROPERTY(ListModel *beverages READ beverages CONSTANT)
    Q_PROPERTY(ListModel *snacks READ snacks CONSTANT)
    Q_PROPERTY(ListModel *coffeeToGoProducts READ coffeeToGoProducts CONSTANT)
    Q_PROPERTY(ListModel *specialproducts READ specialproducts CONSTANT)
    Q_PROPERTY(ListModel *upsellingProducts READ upsellingProducts CONSTANT)
    Q_PROPERTY(ListModel *recipes READ recipes CONSTANT)
    Q_PROPERTY(ListModel *canisterProducts READ canisterProducts CONSTANT)
    Q_PROPERTY(ListModel *promotions READ promotions CONSTANT)
    Q_PROPERTY(ListModel *productsForCategory READ productsForCategory CONSTANT)
    Q_PROPERTY(bool isDisplayNotEdited READ isDisplayNotEdited NOTIFY isDisplayNotEditedChanged)
    Q_PROPERTY(Beverage *selectedBeverage READ selectedBeverage NOTIFY selectedBeverageChanged)
    Q_PROPERTY(Snack *selectedSnack READ selectedSnack NOTIFY selectedSnackChanged)
    Q_PROPERTY(
        CoffeeToGoProduct *selectedCoffeeToGoProduct READ selectedCoffeeToGoProduct NOTIFY selectedCoffeeToGoChanged)
    Q_PROPERTY(SpecialProduct *selectedSpecialProduct READ selectedSpecialProduct NOTIFY selectedSpecialProductChanged)
    Q_PROPERTY(Recipe *selectedRecipe READ selectedRecipe NOTIFY selectedRecipeChanged)
    Q_PROPERTY(AbstractPreparationStep *selectedStep READ selectedStep NOTIFY selectedStepChanged)
    Q_PROPERTY(AbstractIngredient *selectedIngredient READ selectedIngredient NOTIFY selectedIngredientChanged)
    Q_PROPERTY(AbstractUpsellingItem *selectedUpselling READ selectedUpselling NOTIFY selectedUpsellingChanged)
    Q_PROPERTY(CupType *selectedCupType READ selectedCupType NOTIFY selectedCupTypeChanged)
    Q_PROPERTY(Category *selectedCategory READ selectedCategory NOTIFY seletedCategoryChanged)
    Q_PROPERTY(
        CanisterProduct *selectedCanisterProduct READ selectedCanisterProduct NOTIFY selectedCanisterProductChanged)
    Q_PROPERTY(Promotion *selectedPromotion READ selectedPromotion NOTIFY selectedPromotionChanged)
    Q_PROPERTY(CanisterGroup *espressoGroup READ espressoGroup NOTIFY espressoGroupChanged)
    Q_PROPERTY(CanisterGroup *teaBrewerGroup READ teaBrewerGroup NOTIFY teaBrewerGroupChanged)
    Q_PROPERTY(CanisterGroup *powderGroup READ powderGroup NOTIFY powderGroupChanged)
    Q_PROPERTY(CanisterGroup *otherGroup READ otherGroup NOTIFY otherGroupChanged)
    Q_PROPERTY(CanisterGroup *syrupGroup READ syrupGroup NOTIFY syrupGroupChanged)
    Q_PROPERTY(CanisterGroup *fakeGroup READ fakeGroup NOTIFY fakeGroupChanged)
    Q_PROPERTY(bool configurationOpened READ configurationOpened NOTIFY configurationOpenedChanged)
    Q_PROPERTY(QStringList canisterNames READ canisterNames NOTIFY espressoGroupChanged)
    Q_PROPERTY(QStringList SyrupCanisterNames READ syrupCanisterNames NOTIFY syrupGroupChanged)
    Q_PROPERTY(QStringList canisterTypes READ canisterTypes CONSTANT)
    Q_PROPERTY(QString ingredientDoseUnit READ ingredientDoseUnit CONSTANT)
    Q_PROPERTY(QString waterDoseUnit READ waterDoseUnit CONSTANT)
    Q_PROPERTY(ConfigurationGroup *configurationGroup READ configurationGroup NOTIFY configurationGroupChanged)
    Q_PROPERTY(Configuration *configuration READ configuration NOTIFY configurationChanged)
    Q_PROPERTY(QQmlListProperty<Pump> pumps READ pumpsProperty NOTIFY pumpsChanged)
    Q_PROPERTY(QQmlListProperty<Pump> pumpsSortedByMixer READ pumpsSortedByMixerProperty NOTIFY pumpsChanged)
    Q_PROPERTY(
        QString currentRecipeTranslatedName READ currentRecipeTranslatedName NOTIFY currentRecipeTranslatedNameChanged)
    Q_PROPERTY(PhysicalMachine *physicalMachine READ physicalMachine CONSTANT)
    Q_PROPERTY(AbstractPhysicalLayoutHelper *physicalLayoutHelper READ physicalLayoutHelper CONSTANT)
    Q_PROPERTY(QQmlListProperty<VideoPlaylist> playlists READ playlistsProperty NOTIFY playlistsChanged)
    Q_PROPERTY(QQmlListProperty<CupType> cupTypeList READ cupTypeListProperty NOTIFY cupTypesChanged)
    Q_PROPERTY(QStringList cupTypes READ cupTypeNames NOTIFY cupTypesChanged)
    Q_PROPERTY(CupTypeSettings *cupTypeSettings READ cupTypeSettings CONSTANT)
    Q_PROPERTY(QQmlListProperty<Category> beverageCategories READ beverageCategoriesProperty NOTIFY categoriesChanged)
    Q_PROPERTY(QQmlListProperty<Category> displayedBeverageCategories READ displayedBeverageCategoriesProperty NOTIFY
            categoriesChanged)
    Q_PROPERTY(int categoriesRows READ categoriesRows NOTIFY categoriesChanged)
    Q_PROPERTY(int categoriesColumns READ categoriesColumns NOTIFY categoriesChanged)
    Q_PROPERTY(bool categoriesEnabled READ categoriesEnabled NOTIFY categoriesEnabledChanged)
    Q_PROPERTY(bool showCategories READ showCategories NOTIFY showCategoriesChanged)
    Q_PROPERTY(bool hasCategories READ hasCategories NOTIFY categoriesChanged)
    Q_PROPERTY(bool hasRootCategoryDisplayed READ hasRootCategoryDisplayed NOTIFY hasRootCategoryDisplayedChanged)
    Q_PROPERTY(QQmlListProperty<Snack> orderedAvailableSnacks READ orderedAvailableSnacksProperty NOTIFY
            orderedAvailableSnacksChanged)
    Q_PROPERTY(QQmlListProperty<CoffeeToGoProduct> orderedAvailableCoffeeToGo READ orderedAvailableCoffeeToGoProperty
            NOTIFY orderedAvailableCoffeeToGoChanged)
    Q_PROPERTY(QStringList availableTest READ availableTest CONSTANT)
    Q_PROPERTY(bool productsAndRecipesLoaded READ productsAndRecipesLoaded NOTIFY productsAndRecipesLoadedChanged)
    Q_PROPERTY(Category *directSelectionCategory READ directSelectionCategory CONSTANT)
    Q_PROPERTY(QVariantList cupUnits READ cupUnits NOTIFY cupUnitsChanged)
    Q_PROPERTY(QQmlListProperty<GuiLayout> productsLayouts READ productsLayoutsProperty NOTIFY productsLayoutsChanged)
    Q_PROPERTY(Preselection *sugarPreselection READ sugarPreselection NOTIFY sugarPreselectionChanged)
    Q_PROPERTY(QStringList customizationTypesVeltMir READ customizationTypesVeltMir CONSTANT)

public:
    // The customisation kinds a recipe may carry, by machine family.
    static QList<RecipeCustomization::CustomizationType> const customizationTemplateVeltMir;
    static QList<RecipeCustomization::CustomizationType> const customizationTemplateTamber;

    // The helper may be null. One without a parent becomes a child of the editor, while one that
    // has a parent stays with it and must outlive the editor, because physicalMachine() uses it at
    // each call.
    explicit BeveragesEditor(AbstractPhysicalLayoutHelper *helper, QObject *parent = nullptr);
    ~BeveragesEditor() override;

    void initialize();
    static void registerTypes();
    static QString fileLocation();

    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    bool configurationOpened() const { return m_configurationOpened; }
    bool setConfigurationOpened(bool opened);
    bool productsAndRecipesLoaded() const { return m_productsAndRecipesLoaded; }
    // Reports the m_loading flag and differs from productsAndRecipesLoaded(): both are false in an
    // editor that has not loaded yet.
    bool isLoading() const { return m_loading; }
    QUrl configurationGroupUrl() const { return m_configurationGroupUrl; }

    // Points to a member held by value, so it is valid for as long as the editor lives and must
    // not be deleted. The same holds for stepWizardHelper() and cupTypeSettings().
    EditorConfigurationLoader *loader() { return &m_loader; }
    StepWizardHelper *stepWizardHelper() { return &m_stepWizardHelper; }
    AbstractPhysicalLayoutHelper *physicalLayoutHelper() const { return m_physicalLayoutHelper; }
    // Has no null check because the constructor guarantees a helper, making one when it was given
    // none.
    PhysicalMachine *physicalMachine() const { return m_physicalLayoutHelper->physicalMachine(); }
    // Null when no GUI settings were available at construction or when a null factory was set, so
    // check it before use.
    AbstractRecipeCustomizationFactory *recipeCustomizationFactory() const { return m_recipeCustomizationFactory; }
    Beverage *placeholderBeverage() const { return m_placeholderBeverage; }
    CupTypeSettings *cupTypeSettings() { return &m_cupTypeSettings; }
    // Created near the end of the constructor. The getters that go through it, canisterProducts()
    // and selectedCanisterProduct(), need it to exist.
    CanisterProductManager *canisterProductManager() const { return m_canisterProductManager; }
    PromotionManager *promotionManager() const { return m_promotionManager; }
    core::cups::CupUnit *cupUnit1() const { return m_cupUnit1; }
    core::cups::CupUnit *cupUnit2() const { return m_cupUnit2; }

    ListModel *availableForDisplay() const;
    ListModel *beverageAndPromotions() const;
    ListModel *snackAndPromotions() const;
    ListModel *coffeeToGoProductAndPromotions() const;
    // The pointer stays the same while rows come and go, so code can connect to the model once.
    // Rows themselves should not be remembered across a reload.
    ListModel *beverages() const { return m_beveragesModel; }
    ListModel *snacks() const { return m_snacksModel; }
    ListModel *coffeeToGoProducts() const { return m_coffeeToGoModel; }
    ListModel *specialproducts() const { return m_specialProductsModel; }
    ListModel *upsellingProducts() const { return m_upsellingModel; }
    ListModel *recipes() const { return m_recipesModel; }
    ListModel *canisterProducts() const;
    ListModel *promotions() const;
    ListModel *productsForCategory() const { return m_productsForCategoryModel; }
    ListModel *listModelByType(int type) const;
    Product *selectedProductByType(int type) const;

    bool isDisplayNotEdited() const;
    // This and the similar getters below lend out a pointer that is null when nothing is selected.
    // The caller does not own the object and should not keep it across a reload or a deletion.
    Beverage *selectedBeverage() const { return m_selectedBeverage; }
    Snack *selectedSnack() const { return m_selectedSnack; }
    CoffeeToGoProduct *selectedCoffeeToGoProduct() const { return m_selectedCoffeeToGo; }
    SpecialProduct *selectedSpecialProduct() const { return m_selectedSpecialProduct; }
    Recipe *selectedRecipe() const { return m_selectedRecipe; }
    AbstractPreparationStep *selectedStep() const { return m_selectedStep; }
    AbstractIngredient *selectedIngredient() const { return m_selectedIngredient; }
    AbstractUpsellingItem *selectedUpselling() const { return m_selectedUpselling; }
    CupType *selectedCupType() const { return m_selectedCupType; }
    Category *selectedCategory() const { return m_selectedCategory; }
    // Taken from the canister product manager, as selectedPromotion() is from the promotion
    // manager, so there is no member for either in this class.
    CanisterProduct *selectedCanisterProduct() const;
    Promotion *selectedPromotion() const;

    CanisterGroup *espressoGroup() const { return m_espressoGroup; }
    CanisterGroup *teaBrewerGroup() const { return m_teaBrewerGroup; }
    CanisterGroup *powderGroup() const { return m_powderGroup; }
    CanisterGroup *otherGroup() const { return m_otherGroup; }
    CanisterGroup *syrupGroup() const { return m_syrupGroup; }
    CanisterGroup *fakeGroup() const { return m_fakeGroup; }
    // The six groups in the order the operations visit them.
    QList<CanisterGroup *> canisterGroups() const;

    QStringList canisterNames() const;
    QStringList syrupCanisterNames() const;
    QStringList canisterTypes() const;
    QString ingredientDoseUnit() const { return m_ingredientDoseUnit; }
    QString waterDoseUnit() const { return m_waterDoseUnit; }
    ConfigurationGroup *configurationGroup() const;
    Configuration *configuration() const;
    QString currentRecipeTranslatedName() const { return m_currentRecipeTranslatedName; }

    // The list is a copy but its pumps are the editor's own. Removing an entry from the result
    // changes nothing here, whereas changing a pump's values does.
    QList<Pump *> pumpList() const { return m_pumps; }
    QList<Pump *> pumpsSortedByMixerList() const { return m_pumpsSortedByMixer; }
    QList<Pump *> calibrationsToDo() const { return m_calibrationsToDo; }
    QQmlListProperty<Pump> pumpsProperty();
    QQmlListProperty<Pump> pumpsSortedByMixerProperty();
    bool hasHotWaterRightOutlet() const { return m_hasHotWaterRightOutlet; }
    bool hasHotWaterLeftOutlet() const { return m_hasHotWaterLeftOutlet; }
    bool hasColdStillWater() const { return m_hasColdStillWater; }
    bool hasColdSparklingWater() const { return m_hasColdSparklingWater; }

    // As with pumpList(), the list is a copy and the canisters in it are shared.
    QList<Canister *> canisterList() const { return m_canisters; }

    QQmlListProperty<VideoPlaylist> playlistsProperty();
    QList<VideoPlaylist *> playlists() const { return m_playlists; }
    QStringList readablePlaylists() const;
    QStringList specialProductTypes() const;
    Q_INVOKABLE int currentBeveragePlaylistToIndex() const;
    Q_INVOKABLE Summary selectedProductsSummary() const;
    QQmlListProperty<CupType> cupTypeListProperty();
    QStringList cupTypeNames() const;
    QQmlListProperty<Category> beverageCategoriesProperty();
    QQmlListProperty<Category> displayedBeverageCategoriesProperty();
    int categoriesRows() const { return m_categoriesRows; }
    int categoriesColumns() const { return m_categoriesColumns; }
    bool categoriesEnabled() const { return m_categoriesEnabled; }
    // Needs the feature switched on and more than one category: with it enabled, one category
    // gives false and two give true. The count covers all loaded categories, not only the
    // displayed ones.
    bool showCategories() const { return m_categoriesEnabled && m_categories.size() > 1; }
    bool hasCategories() const;
    bool hasRootCategoryDisplayed() const;
    QQmlListProperty<Snack> orderedAvailableSnacksProperty();
    QQmlListProperty<CoffeeToGoProduct> orderedAvailableCoffeeToGoProperty();
    QStringList availableTest() const;
    Category *directSelectionCategory() const;
    QVariantList cupUnits() const;
    QQmlListProperty<GuiLayout> productsLayoutsProperty();
    Preselection *sugarPreselection() const;

    // Runs when the editor is hidden and again from the destructor, so it has to cope with being
    // called when nothing is loaded.
    void unload();
    void setLastError(QString const &error);
    void resetLastError();

    // Pump calibration bookkeeping.
    bool pumpCalibratedAtLeastOneSpeed(Pump *pump) const;
    // The attribute makes a C++ compiler warn when the answer is ignored. It has no effect on
    // calls from QML or through a signal, where a refusal is easily lost.
    [[nodiscard]] bool removeCalibratingPumpAtSpeed(Pump *pump, Pump::SpeedPumpCalibration speed);
    void clearCalibratedPump(Pump *pump);

    void canisterGroupsInit();
    void canisterGroupsClean();
    void canisterGroupsSelectFirstCanister();

public slots:
    // Members in the slots sections and those marked Q_INVOKABLE can be called from QML. Plain
    // public methods are reachable from C++ only, so moving a declaration between sections changes
    // what QML can use.
    Product *productFromId(int id) const;
    Beverage *beverageById(int id) const;

public slots:
    bool loadConfigurationGroup(QUrl const &conf);
    bool discardAll();
    QString lastError() const { return m_lastError; }
    // An error exists when its text is not empty, so a failure reported with an empty text would
    // look like success. The text stays until it is replaced or reset, which is why a caller that
    // checks it afterwards should reset it first.
    bool hasLastError() const { return !m_lastError.isEmpty(); }

    // Also connected to the machine's pumpsListChanged signal, so it can run at any time that list
    // changes, not just during a load. Pointers to pumps taken before such a change should be
    // fetched again.
    bool loadPumps();
    [[nodiscard]] bool savePumps();
    void clearPumps();
    Pump *pump(int logicalId) const;
    InputsOutputs::LogicalPumpId coldWaterStillPump() const;
    bool pumpCalibratedAtSpeed(Pump *pump, Pump::SpeedPumpCalibration speed) const;
    bool pumpCalibrated(Pump *pump) const;
    void addPumpCalibratedAtSpeed(Pump *pump, Pump::SpeedPumpCalibration speed);
    void addPumpCalibrationToDo(Pump *pump);
    void removePumpCalibrationToDo(Pump *pump);
    // Depends only on the list of pumps waiting for calibration, which is separate from the record
    // of the speeds already calibrated.
    bool hasCalibrationToDo() const { return !m_calibrationsToDo.isEmpty(); }
    void resetCalibrationToDo();
    QString calibrationToDoInString() const;
    void resetPumpsCalibration();

    // Also runs whenever the layout helper reports a change made by the user, so callers should
    // not count on the canister list staying the same while the layout is being edited.
    bool loadCanisters();
    [[nodiscard]] bool saveCanisterGroup(CanisterGroup *group);
    [[nodiscard]] bool saveCanisters();
    bool discardCanistersChanges();
    // In memory only: which canisters the step wizard offers.
    bool updateVisibleCanister();
    bool updateVisibleCanisterForGroup(CanisterGroup *group, AbstractPreparationStep::PreparationStepType stepType);
    [[nodiscard]] bool removeCanister();
    [[nodiscard]] bool savePhysicalLayout(QString configurationName);
    bool discardPhysicalLayout();
    QString canisterNameFromLogicalId(int logicalId) const;

    // Steps of the selected recipe, its ingredients, the water-step rules, single-step tests and the pickers' lists.
public:
    // Properties may be declared anywhere in the class body, and these stand beside their getters.
    // As CONSTANT properties they have no notify signal, so a QML binding does not read them again
    // by itself.
    Q_PROPERTY(QStringList ingredientsTypes READ ingredientsTypes CONSTANT)
    Q_PROPERTY(QStringList stepsTypes READ stepsTypes CONSTANT)
    Q_PROPERTY(QStringList watersTypes READ watersTypes CONSTANT)
    Q_PROPERTY(QStringList currentsTypes READ currentsTypes CONSTANT)
    Q_PROPERTY(QStringList currentPressureTypes READ currentPressureTypes CONSTANT)
    Q_PROPERTY(QStringList squeezeLevelTypes READ squeezeLevelTypes CONSTANT)
    Q_PROPERTY(QStringList mixerSpeedsTypes READ mixerSpeedsTypes CONSTANT)
    Q_PROPERTY(QStringList powderCyclesTypes READ powderCyclesTypes CONSTANT)
    Q_PROPERTY(QStringList adjustmentsTypes READ adjustmentsTypes CONSTANT)
    Q_PROPERTY(QStringList customizationIcons READ customizationIcons CONSTANT)

public:
    // Not a slot: QML resolves selectPreparationStep to the step overload only.
    bool selectPreparationStep(int stepId);

public slots:
    // This overload is the one QML sees. The int version above is for C++ callers, where a plain 0
    // picks the id and nullptr picks the step.
    bool selectPreparationStep(AbstractPreparationStep *step);
    [[nodiscard]] bool deleteCurrentRecipeStep(AbstractPreparationStep *step);
    [[nodiscard]] bool deleteSelectedStep();
    bool canAddHotWaterRightOutletStep() const;
    bool canAddHotWaterLeftOutletStep() const;
    bool canAddColdWaterStillStep() const;
    bool canAddColdWaterCO2Step() const;
    bool canAddLeftOutletStep() const;
    bool canAddRightOutletStep() const;
    bool canAddHotWaterSeparateOutletStep() const;
    bool canAddIngredient(AbstractPreparationStep *step) const;
    [[nodiscard]] bool deleteIngredient(int index);
    bool erogateTestStep(AbstractPreparationStep *step) const;

public:
    AbstractPreparationStep *constructStep(AbstractPreparationStep const *step, QObject *parent) const;
    bool setIngredientDoseUnit(QString const &unit);
    bool setWaterDoseUnit(QString const &unit);
    QStringList ingredientsTypes() const;
    QStringList stepsTypes() const;
    QStringList watersTypes() const;
    QStringList currentsTypes() const;
    QStringList currentPressureTypes() const;
    QStringList squeezeLevelTypes() const;
    QStringList mixerSpeedsTypes() const;
    QStringList powderCyclesTypes() const;
    QStringList adjustmentsTypes() const;
    QStringList customizationIcons() const;

public slots:

    // Bodies with the product and recipe operations.
    bool loadProductsAndRecipes();
    void unloadProductsAndRecipes();
    // Connected to row insertions and removals of the beverages model, so adding beverages one by
    // one runs it once for each. It must not itself insert or remove beverage rows, or change the
    // roles watched by onBeverageDataChanged(), since that would call it again from within.
    void updateRecipesStates();
    void updateBeveragesAvailable();
    // The selected product's playlist, canister product look-ups, translated names, nutrition and test dispensings.
    bool setPlaylistForCurrentProduct(int index, int type);
    QString canisterProductNameFromId(int id) const;
    QString canisterProductReadableTypeFromId(int id) const;
    void setCurrentProductTranslatedName(QString const &name, int type);
    void setCurrentCanisterProductTranslatedName(QString const &newTranslation);
    void setCurrentProductFilterTranslatedName(QString const &name, ProductFilter *filter);
    bool loadSnackNutritionalInformation(Snack *snack);
    bool loadCoffeeToGoNutritionalInformation(CoffeeToGoProduct *product);
    bool loadCanisterProductNutritionalInformation(CanisterProduct *product);
    bool reloadCanisterProductNutritionalInformation(CanisterProduct *product);
    bool loadNutritionalInformation(Canister *canister);
    [[nodiscard]] bool saveNutritionalInformationData(Canister *canister);
    bool addNewNutritionalInformationData();
    [[nodiscard]] bool deleteNutritionalInformationData(int id);
    bool reloadCanisterProductsNutritionalInformation();
    bool erogateTestBeverageOfType(int type, Beverage *beverage, Recipe *recipe);
    bool erogateTestSnackProduct(Snack *snack);
    bool erogateTestCoffeeToGoProduct(CoffeeToGoProduct *product);
    bool erogateTestSpecialProduct(SpecialProduct *product);
    // Bodies with the category and cup-unit operations.
    void updateDirectSelection();
    // Called on cupTypesChanged, and so must not emit that signal, which would start it again
    // without end. The destructor cuts the connection before it unloads.
    void updateCupUnits();

    // Recipe customisations: the kinds the machine offers, their checks and creation, their names and the sweeps.
    bool canAddCustomization(Recipe *recipe, int index = -1);
    bool createCustomizationForRecipe(int index, Recipe *recipe);
    void setCustomizationTranslatedName(RecipeCustomization *customization, QString const &name);
    bool anyRecipeCustomizations(RecipeCustomization::CustomizationType type) const;
    // The sweeps answer true only when everything they changed was stored; a refused item stays modified.
    [[nodiscard]] bool removeAllRecipeCustomizations(RecipeCustomization::CustomizationType type);
    bool resetAllRecipeCustomizationSteps(RecipeCustomization::CustomizationType type);
    [[nodiscard]] bool updateAllRecipeOwnCup(bool ownCup);
    [[nodiscard]] bool applySugarPreselection();
    [[nodiscard]] bool applyUpsellingtoAllBeverages(int position, AbstractUpsellingItem *item);

public:
    bool isCustomizationSupported(RecipeCustomization::CustomizationType type) const;
    QList<RecipeCustomization::CustomizationType> customizationTypes() const;
    RecipeCustomization::CustomizationType customizationTypesFromIndex(int index) const;
    QStringList customizationTypesVeltMir() const;
    // Replaces the model's factory; the editor owns the new one (null: no customisation can be made).
    void setRecipeCustomizationFactory(AbstractRecipeCustomizationFactory *factory);

public slots:
    // Product editing: selection, creation, duplication, saving, discarding and duplicate checks.
    bool selectBeverage(int row);
    bool selectCoffeeToGo(int row);
    bool selectSpecialProduct(int row);
    bool selectPromotion(int row);
    bool selectUpselling(int row);
    bool selectCanisterProduct(int row);
    // Selects by object where the overload above selects by row. In C++ a plain 0 means row 0 and
    // nullptr means no object, so the two calls look alike but do different things. The pairs for
    // the other product kinds work the same way.
    bool selectBeverage(Beverage *beverage);
    bool selectCoffeeToGo(CoffeeToGoProduct *product);
    bool selectSpecialProduct(SpecialProduct *product);
    bool selectPromotion(Promotion *promotion);
    bool selectUpselling(AbstractUpsellingItem *item);
    bool selectCanisterProduct(CanisterProduct *product);
    bool selectProduct(Product *product);
    bool addNewBeverage();
    bool addNewCoffeeToGo();
    bool addNewSpecialProduct();
    bool addNewPromotion();
    bool addNewCanisterProduct();
    bool duplicateSelectedBeverage();
    bool duplicateSelectedCoffeeToGo();
    bool duplicateSelectedSpecialProduct();
    bool duplicateSelectedPromotion();
    bool duplicateSelectedUpselling();
    bool duplicateSelectedCanisterProduct();
    [[nodiscard]] bool saveCurrentProduct(int type);
    [[nodiscard]] bool saveAsCurrentProduct(QString const &newName, int type);
    [[nodiscard]] bool saveCurrentCanisterProduct();
    [[nodiscard]] bool saveAsCurrentCanisterProduct(QString const &newName);
    [[nodiscard]] bool saveCoffeeToGoProduct(CoffeeToGoProduct *product);
    [[nodiscard]] bool savePromotion(Promotion *promotion);
    [[nodiscard]] bool saveUpselling(AbstractUpsellingItem *item);
    bool discardCurrentProduct(int type);
    bool discardCurrentCanisterProduct();
    bool discardBeverage(Beverage *beverage);
    bool discardCoffeeToGo(CoffeeToGoProduct *product);
    bool discardSpecialProduct(SpecialProduct *product);
    bool discardPromotion(Promotion *promotion);
    bool discardUpselling(AbstractUpsellingItem *item);
    bool discardCanisterProduct(CanisterProduct *product);
    bool checkProductDuplicateName(QString const &name, int type);
    bool checkProductNameAlreadyExists(QString const &name, int type) const;
    bool checkCanisterProductDuplicateName(QString const &name) const;
    bool checkCoffeeToGoDuplicateId(int id);
    bool checkCoffeeToGoDuplicateCode(QString const &code);

    // Recipe selection and the selected recipe's translated name.
    Recipe *recipeById(int id) const;
    bool selectRecipe(Recipe *recipe);
    bool selectRecipeByIndex(int row);
    bool selectRecipeById(int id);
    void setCurrentRecipeTranslatedName(QString const &name);
    // Recipe editing: creation, saving, discarding, deletion, names, usage, layout, test dispensing, dosage checks.
    bool addNewRecipe();
    bool duplicateSelectedRecipe();
    [[nodiscard]] bool saveCurrentRecipe();
    [[nodiscard]] bool saveAsCurrentRecipe(QString const &newName);
    bool discardCurrentRecipe();
    [[nodiscard]] bool deleteRecipe(int row);
    [[nodiscard]] bool deleteSelectedRecipe();
    bool checkRecipeDuplicateName(QString const &name, bool filterSelected);
    void saveCurrentRecipeTranslatedName();
    QVariantList beveragesUsingRecipe(Recipe *recipe) const;
    QString beveragesWhichUseRecipe(Recipe *recipe);
    bool isRecipeValidForLayout(Recipe *recipe) const;
    // Takes an id where the overload above takes the recipe itself. A literal 0 selects this one,
    // so a null recipe has to be passed as nullptr or as a typed pointer.
    bool isRecipeValidForLayout(int id) const;
    bool erogateTestRecipeOfType(int testType, Recipe *recipe) const;
    bool erogateTestRecipe(Recipe *recipe);
    // Qt also registers the slot without its defaulted argument, so QML can call it with no
    // arguments and gets 100.
    bool isCurrentRecipeDosageValid(int thresholdPercentage = 100);
    bool isCurrentIngredientDosageValid(AbstractIngredient *ingredient, int thresholdPercentage = 100);
    bool isCustomizationDosageValid(
        Recipe *recipe, AbstractCustomizationAdjustment *adjustment, int thresholdPercentage = 100);

public:
    Recipe *duplicateRecipe(Recipe *recipe);
    [[nodiscard]] bool saveRecipe(Recipe *recipe);

public:
    Q_INVOKABLE bool addnewUpsellingProduct(int type);
    Beverage *duplicateBeverage(Beverage *source);
    CoffeeToGoProduct *duplicateCoffeeToGo(CoffeeToGoProduct *source);
    SpecialProduct *duplicateSpecialProduct(SpecialProduct *source);
    AbstractUpsellingItem *duplicateUpselling(AbstractUpsellingItem *source);
    Product *duplicateProduct(Product *product);
    // Categories: loading, editing, the display check and order, storing the display, types and direct selection.
    Q_INVOKABLE Category *defaultBeverageCategory() const { return m_defaultCategory; }
    void loadCategories();
    Q_INVOKABLE bool selectBeverageCategory(Category *category);
    Q_INVOKABLE bool addNewBeverageCategory();
    Q_INVOKABLE bool duplicateSelectedCategory();
    Category *duplicateCategory(Category *category);
    [[nodiscard]] Q_INVOKABLE bool saveCurrentCategory();
    [[nodiscard]] bool saveCategory(Category *category);
    [[nodiscard]] Q_INVOKABLE bool saveAsCurrentCategory(QString newTitle);
    Q_INVOKABLE bool discardBeverageCategory(Category *category);
    [[nodiscard]] Q_INVOKABLE bool deleteCategory(Category *category);
    Q_INVOKABLE void setCurrentCategoryTranslatedName(QString const &name);
    Q_INVOKABLE int canDisplayCategory(Category *category) const;
    Q_INVOKABLE QString categoryErrorString(int error) const;
    Q_INVOKABLE int displayCategory(Category *category);
    Q_INVOKABLE void hideCategory(Category *category);
    Q_INVOKABLE void insertCategory(Category *category);
    Q_INVOKABLE void updateVisibleCategory();
    Q_INVOKABLE void moveCategoryToUp(Category *category);
    Q_INVOKABLE void moveCategoryToDown(Category *category);
    Q_INVOKABLE void moveSubCategoryToUp(Category *category);
    Q_INVOKABLE void moveSubCategoryToDown(Category *category);
    Q_INVOKABLE void switchCategories(Category *from, Category *to);
    void moveSubCategoriesBelowRoot(QList<Category *> *categories);
    Q_INVOKABLE bool setCategoriesLayout(int rows, int columns);
    Q_INVOKABLE void setCategoriesEnabled(bool enabled);
    [[nodiscard]] Q_INVOKABLE bool saveCategoriesDisplay();
    Q_INVOKABLE bool discardBeverageCategoriesDisplayed();
    void SortUndisplayedCategories(QList<Category *> &categories) const;
    QList<Category *> allCategoriesList() const;
    // Returns a copy of the list with the editor's own categories in it. Reordering the result
    // does not reorder the editor's categories.
    QList<Category *> categoriesList() const { return m_categories; }
    QList<Category *> displayedCategoriesList() const { return m_displayedCategories; }
    Q_INVOKABLE QVariantList categoryTypeListModel() const;
    static QList<int> availableCategoryTypes();
    Q_INVOKABLE bool hasCategoriesOrderChanged() const;
    Q_INVOKABLE bool updateBeveragesVisibility(); // in memory only: the displayed marks of the products
    Q_INVOKABLE int retrieveInsertIndexByType(int type) const;
    [[nodiscard]] bool saveBeverage(Beverage *beverage);
    [[nodiscard]] bool saveBeverages(QList<Beverage *> beverages);
    bool canSaveBeverage(Beverage const *beverage);
    [[nodiscard]] bool saveSpecialProduct(SpecialProduct *product);
    [[nodiscard]] bool saveCanisterProduct(CanisterProduct *product);
    AbstractUpsellingItem *createCTGUpsellingProduct();
    AbstractUpsellingItem *createSyrupUpsellingProduct();

    // Snacks with the planogram orders of snacks and coffee-to-go products; cup types and the cup units.
    Q_PROPERTY(QStringList listForCupToDrop READ listForCupToDrop CONSTANT)

public slots:
    bool selectSnack(int index);
    // The pointer overload beside the one by index, with the same rule as for beverages: 0 is the
    // first index, nullptr is no snack.
    bool selectSnack(Snack *snack);
    bool addNewSnack();
    bool duplicateSelectedSnack();
    [[nodiscard]] bool saveSnack(Snack *snack);
    bool discardSnack(Snack *snack);
    bool checkSnackDuplicateId(int id);
    bool checkSnackDuplicateCode(QString const &code);
    void orderSnacks();
    void orderDisplayedSnacks();
    void orderCoffeeToGoProducts();
    void orderDisplayedCoffeeToGo();
    bool selectCupType(CupType *cupType);
    bool addNewCupType();
    bool duplicateSelectedCupType();
    [[nodiscard]] bool saveCupType(CupType *cupType);
    [[nodiscard]] bool saveAsCurrentCupType(QString const &newName);
    bool discardCupType(CupType *cupType);
    [[nodiscard]] bool deleteCupType(CupType *cupType);
    void setCurrentCupTypeTranslatedName(QString const &name);
    [[nodiscard]] bool saveCupTypeSettings();
    CupType *suggestCupType() const;
    CupType *cupTypeInTurretFromString(QString const &text) const;

public:
    Snack *duplicateSnack(Snack *snack);
    CupType *duplicateCupType(CupType *cupType);
    QStringList listForCupToDrop() const;
    Q_INVOKABLE QString cupToDropToString(int cupUnit) const;

public:
    Q_INVOKABLE Canister *canisterByType(int logicalId) const;
    Q_INVOKABLE Canister *canisterByProductId(int productId) const;
    Q_INVOKABLE Canister *firstCanister();
    Q_INVOKABLE CanisterGroup *canisterGroup(Canister *canister) const;

    // Products shown in the selected category, their grid and layouts; product and canister-product deletion.
    Q_INVOKABLE void displayBeverage(int beverageId, int toBeverageId, int categoryType);
    Q_INVOKABLE void hideBeverage(int index);
    Q_INVOKABLE void moveDisplayedBeverage(int from, int to);
    [[nodiscard]] Q_INVOKABLE bool saveBeveragesDisplay(Category *category);
    [[nodiscard]] Q_INVOKABLE bool saveBeveragesDisplay();
    Q_INVOKABLE bool discardBeveragesDisplay(Category *category);
    Q_INVOKABLE void setBeveragesLayout(int row, int column);
    QList<GuiLayout *> productsLayouts(Category *category) const;
    void updateLayout4Category(Category *category);
    bool areBeveragesModifiedInSelectedCategory(Category *category) const;
    Q_INVOKABLE QStringList dependentPromotionIds(Product::ProductType type) const;
    [[nodiscard]] Q_INVOKABLE bool deleteSelectedProduct(Product::ProductType type, bool confirmedCascadeDeletion);
    [[nodiscard]] Q_INVOKABLE bool deleteSelectedProduct(Product::ProductType type);
    [[nodiscard]] bool deleteProduct(int row, Product::ProductType type, bool confirmedCascadeDeletion);
    Q_SLOT bool deleteSelectedCanisterProduct();

signals:
    // Carries the new value and is sent after the load or unload has finished. Setting the same
    // value again sends nothing.
    void visibleChanged(bool visible);
    void embeddedChanged();
    void selectedBeverageChanged();
    void selectedSnackChanged();
    void selectedCoffeeToGoChanged();
    void selectedSpecialProductChanged();
    void selectedUpsellingChanged();
    void selectedRecipeChanged();
    void selectedStepChanged();
    void selectedIngredientChanged();
    void selectedCanisterProductChanged();
    void selectedPromotionChanged();
    void beveragesSearchedChanged();
    void recipesSearchedChanged();
    void configurationOpenedChanged();
    void configurationGroupChanged();
    void configurationChanged();
    void powderGroupChanged();
    // Also the notify signal of canisterNames, although that list covers canisters of all groups.
    // A change to any canister's name has to reach this signal for QML to update the names.
    void espressoGroupChanged();
    void teaBrewerGroupChanged();
    // Emit this when several groups changed: it is forwarded to the signals of the six groups, and
    // through them the two name lists are refreshed as well.
    void canisterGroupsChanged();
    void otherGroupChanged();
    // Also the notify signal of SyrupCanisterNames, the list limited to canisters that report the
    // syrup group.
    void syrupGroupChanged();
    void fakeGroupChanged();
    // Serves both pump lists, the plain one and the one sorted by mixer, so both should be up to
    // date before it is sent.
    void pumpsChanged();
    void displayRowsChanged();
    void displayColumnsChanged();
    void customizationsChanged();
    void isDisplayNotEditedChanged();
    void currentRecipeTranslatedNameChanged();
    // Notifies both the list of playlist objects and the list of their readable names.
    void playlistsChanged();
    // Besides refreshing the two cup type properties, this makes the editor update its cup units,
    // so it should be sent only once the list is complete.
    void cupTypesChanged();
    void selectedCupTypeChanged();
    // Covers the two category lists, the rows, the columns and hasCategories. It does not cover
    // showCategories or hasRootCategoryDisplayed, which have signals of their own even though they
    // also depend on the loaded categories.
    void categoriesChanged();
    // The value is computed from the category list at each read, so QML learns of a change only
    // through this signal.
    void hasRootCategoryDisplayedChanged();
    // Also triggers productsLayoutsChanged, so the layouts need no separate signal after a
    // selection. The spelling is shared by the property declaration and the connection in the
    // constructor, and all must match.
    void seletedCategoryChanged();
    void categoriesEnabledChanged();
    // The value depends on two things, the enabled switch and the number of categories. Going from
    // one category to two while enabled turns it from false to true, so both kinds of change need
    // this signal.
    void showCategoriesChanged();
    void orderedAvailableSnacksChanged();
    void orderedAvailableCoffeeToGoChanged();
    void productsAndRecipesLoadedChanged();
    void quickCodeExceededByBeverageChange();
    // The property returns the same two cup unit objects at each read. The signal therefore stands
    // for a change in the units and not for new ones.
    void cupUnitsChanged();
    // The layouts are computed when QML reads them, so sending this signal is enough and nothing
    // has to be prepared beforehand.
    void productsLayoutsChanged();
    void sugarPreselectionChanged();

private slots:
    bool loadAll();
    void onConfigurationChanged(const Configuration *configuration);
    void onConfigurationGroupChanged();
    void onBeverageDataChanged(QModelIndex const &topLeft, QModelIndex const &bottomRight, QVector<int> const &roles);

private:
    // Two flags for one pump, both clear in a new record. The valid positions are 0 and 1: set()
    // and test() throw std::out_of_range beyond them and operator[] has undefined behaviour, so a
    // third speed needs a wider bitset.
    struct PumpCalibrationRecord
    {
        std::bitset<2> speeds;
    };

    void clearSelections();
    // Saves the group's translations; false when the store refused them (without a group there is none to save).
    [[nodiscard]] bool saveTranslations() const;
    // The counterpart of saveTranslations() for an abandoned edit. It is const because the
    // translations belong to the configuration group and not to the editor.
    void discardTranslations() const;
    // A save's rows and translations in one transaction: opened unless a caller's shared one is open (own), and
    // closed with the result, which it answers.
    bool openStore();
    // Pass on what openStore() answered as own, and the outcome of the writes as stored. When one
    // save runs inside another, the inner one gets own as false and leaves the transaction open,
    // so the outer one decides for both whether the rows are kept.
    bool closeStore(bool own, bool stored);
    // The quick-selection check of a beverage about to be saved, with the beverages already accepted for the same
    // save; nothing changes. The offsets of the written beverages are updated once their rows are stored.
    bool canSaveBeverage(Beverage const *beverage, QList<Beverage *> const &accepted);
    [[nodiscard]] bool updateQuickSelection(QList<Beverage *> const &written);
    // The Warning and the signal of a beverage refused by the quick-selection codes limit.
    void reportCodesLimit(Beverage const *beverage);
    // Recipe saving and deletion: the writes inside the loader's shared transaction, what changes after the commit.
    [[nodiscard]] bool writeRecipeParts(Recipe *recipe);
    // Kept apart from the writes so that the objects in memory change only after the commit. If
    // the transaction is refused, the recipe still shows its unsaved state and can be saved again.
    void finishRecipeSave(Recipe *recipe, bool wasNew);
    [[nodiscard]] bool writeRecipeDeletion(Recipe *recipe, QList<Beverage *> const &users);
    // The dosage checks' common preparation: the work recipe as a copy of the recipe at the neutral choices
    // (all customisations, or only those of the id), its doses recomputed; false when it could not be made.
    bool prepareWorkRecipe(Recipe *recipe, bool allCustomizations, int customizationId = -1);
    // Works on the shared work recipe that prepareWorkRecipe() fills, so the recipe being edited
    // keeps its own doses and choices.
    bool isRecipeDosageValid(Recipe *recipe, int thresholdPercentage);
    // The copy's common state: keep-new marker, New, no id, no prices set; put in front of its model.
    void prepareCopy(Product *copy, ListModel *model);
    // Product deletion: what follows a coffee-to-go or upselling deletion, and the work lists let go of an item.
    void deleteSelectedCoffeeToGo();
    void deleteSelectedUpselling();
    // Lists of plain pointers do not notice a deletion. The item has to be taken out of them
    // before it is destroyed, or the next walk through a list would touch freed memory.
    void dropFromWorkLists(Product *item);

    // The catalogue's families, loaded in the order of loadProductsAndRecipes.
    using ProductElementList = QList<ConfigurationLoader::ProductElement *>;
    using LinkRecipes = QMap<int, Product::BeverageLinkRecipe *>;
    void setProductsAndRecipesLoaded(bool loaded);
    void loadRecipes();
    void loadCanisterProducts();
    void loadPlaylist();
    // The elements and links are read through const references, so a loader can look entries up
    // but cannot take them out. The objects they point to are not const and are shared with
    // whoever holds the same list.
    void loadPromotions(ProductElementList const &elements, LinkRecipes const &links);
    void loadUpsellingProducts(ProductElementList const &elements);
    void loadBeverages(ProductElementList const &elements, LinkRecipes const &links);
    void loadCoffeeToGoProducts(ProductElementList const &elements,
        QMap<int, NutritionalInformation *> const &informations, LinkRecipes const &links);
    void loadSpecialProducts(ProductElementList const &elements, LinkRecipes const &links);
    void initializeProductsStatus();
    QList<AbstractUpsellingItem *> upsellingsList() const;
    QList<Recipe *> recipesList() const;
    QList<Beverage *> beveragesList() const;
    // Whether a displayed category, or the default category, lists the product id.
    bool isProductDisplayed(int productId) const;
    // The narrower check of the two. A product listed by the default category satisfies both,
    // while one listed only by another displayed category satisfies just isProductDisplayed().
    bool isProductDisplayedInDefaultCategory(int productId) const;
    // The displayed flag of a promotion, beverage or special product at load.
    bool displayedAtLoad(int productId) const;
    // Categories: the stored display that isDisplayNotEdited compares with, kept until the next store, discard or
    // configuration change; the never-stored categories, left out of the stored display.
    struct StoredDisplay
    {
        // The struct holds plain category pointers, so it should not be copied: two copies would
        // refer to the same categories, and clearing one would affect what the other shows.
        ~StoredDisplay();
        void clear();
        // False in a new object, whose zero rows and columns are then only starting values and not
        // a stored layout to compare with.
        bool valid = false;
        // Together with the group address below it ties the snapshot to one configuration. A
        // snapshot taken for another configuration must not be used in the comparison.
        int configurationId = -1;
        QUrl group;
        QList<Category *> categories;
        int rows = 0;
        int columns = 0;
        bool enabled = false;
    };
    // Returns a reference to the member, so it stays usable only until the snapshot is forgotten
    // or replaced. Copy out what is needed before calling anything that stores or discards
    // categories.
    StoredDisplay const &storedDisplay() const;
    void reloadCategories(bool keepUnsaved);
    // Needed whenever the stored display changes. With an old snapshot left in place, a display
    // that was just saved would still be compared with the one before it and count as edited.
    void forgetStoredDisplay();
    bool isStoredCategory(Category const *category) const;
    // Mutable so that const methods such as isDisplayNotEdited() can obtain the snapshot on demand
    // without giving up their const promise.
    mutable StoredDisplay m_storedDisplay;
    CanisterGroup *groupForCanister(Canister const *canister) const;
    // Snacks and cup types loaded with the catalogue.
    void loadSnacks(ProductElementList const &elements, QMap<int, NutritionalInformation *> const &informations,
        LinkRecipes const &links);
    void loadCupTypes();

    // Declared before the other members and thus destroyed after them, because C++ destroys
    // members in reverse order. Members that are still being released can rely on it.
    EditorConfigurationLoader m_loader;
    // Held by value, so it must not be given a parent that would try to delete it. Its signals
    // decide when the visible canisters are worked out again.
    StepWizardHelper m_stepWizardHelper;
    bool m_embedded = true;
    QList<Category *> m_displayedCategories;
    // The list behind showCategories(), directSelectionCategory() and hasRootCategoryDisplayed().
    // m_displayedCategories is a separate list with its own order, so a change that concerns both
    // has to be made in both.
    QList<Category *> m_categories;
    Category *m_defaultCategory = nullptr;
    ListModel *m_beverageAndPromotionModel = nullptr;
    ListModel *m_snackAndPromotionModel = nullptr;
    ListModel *m_coffeeToGoAndPromotionModel = nullptr;
    ListModel *m_beveragesModel = nullptr;
    ListModel *m_snacksModel = nullptr;
    ListModel *m_coffeeToGoModel = nullptr;
    ListModel *m_upsellingModel = nullptr;
    ListModel *m_productsForCategoryModel = nullptr;
    ListModel *m_specialProductsModel = nullptr;
    ListModel *m_availableForDisplayModel = nullptr;
    ListModel *m_recipesModel = nullptr;
    CanisterGroup *m_espressoGroup = nullptr;
    CanisterGroup *m_teaBrewerGroup = nullptr;
    CanisterGroup *m_powderGroup = nullptr;
    CanisterGroup *m_otherGroup = nullptr;
    CanisterGroup *m_syrupGroup = nullptr;
    CanisterGroup *m_fakeGroup = nullptr;
    // The selected pointers from here on do not own their objects. Setting one to null deletes
    // nothing, and deleting a selected object without resetting its pointer would leave QML with a
    // dangling one.
    Beverage *m_selectedBeverage = nullptr;
    Snack *m_selectedSnack = nullptr;
    CoffeeToGoProduct *m_selectedCoffeeToGo = nullptr;
    AbstractUpsellingItem *m_selectedUpselling = nullptr;
    SpecialProduct *m_selectedSpecialProduct = nullptr;
    Category *m_selectedCategory = nullptr;
    // availableTest() asks the core environment about this recipe and gives an empty list while it
    // is null.
    Recipe *m_selectedRecipe = nullptr;
    AbstractPreparationStep *m_selectedStep = nullptr;
    AbstractIngredient *m_selectedIngredient = nullptr;
    CupType *m_selectedCupType = nullptr;
    bool m_configurationOpened = false;
    QString m_ingredientDoseUnit;
    QString m_waterDoseUnit;
    QUrl m_configurationGroupUrl;
    // Keyed by an int and holding shared records. Looking up a missing key with value() gives a
    // null pointer, and operator[] even inserts one, so test the record before reading its flags.
    QMap<int, QSharedPointer<PumpCalibrationRecord>> m_calibratedPumps;
    // Holds plain pointers to pumps, so it has to be emptied or rebuilt when those pumps are
    // released.
    QList<Pump *> m_calibrationsToDo;
    QList<Pump *> m_pumps;
    // A second list of pumps in another order. Both lists are exposed to QML under the same notify
    // signal and have to be kept in step.
    QList<Pump *> m_pumpsSortedByMixer;
    // Its order is also the order of canisterNames() and syrupCanisterNames(). An index in the
    // syrup list does not match an index here, because canisters of other groups are left out
    // there.
    QList<Canister *> m_canisters;
    // Not null once the constructor has passed its first check, and physicalMachine() depends on
    // that. The editor owns the helper only when it is the helper's parent.
    AbstractPhysicalLayoutHelper *m_physicalLayoutHelper = nullptr;
    bool m_hasHotWaterRightOutlet = false;
    bool m_hasHotWaterLeftOutlet = false;
    bool m_hasColdStillWater = false;
    bool m_hasColdSparklingWater = false;
    bool m_loading = false;
    bool m_visible = false;
    bool m_productsAndRecipesLoaded = false;
    QString m_lastError;
    QString m_currentRecipeTranslatedName;
    // A single scratch recipe reused by the dosage checks, so each preparation overwrites the
    // previous one. Do not keep pointers to its steps or ingredients from one check to the next,
    // and do not run two checks interleaved.
    Recipe m_workRecipe;
    // Taken out of the object tree in the destructor and deleted later by the event loop, so it
    // can briefly outlive the editor and must not refer back to it.
    Beverage *m_placeholderBeverage = nullptr;
    QList<VideoPlaylist *> m_playlists;
    QList<CupType *> m_cupTypes;
    CupTypeSettings m_cupTypeSettings;
    int m_categoriesRows = 0;
    int m_categoriesColumns = 0;
    // One half of the condition in showCategories(), so a change calls for showCategoriesChanged
    // as well as categoriesEnabledChanged.
    bool m_categoriesEnabled = false;
    // Owned by the editor, which deletes it in the destructor after unloading. A replacement has
    // to release the former one, and a factory handed over must not be deleted by its giver.
    AbstractRecipeCustomizationFactory *m_recipeCustomizationFactory = nullptr;
    CanisterProductManager *m_canisterProductManager = nullptr;
    PromotionManager *m_promotionManager = nullptr;
    QList<Snack *> m_orderedSnacks;
    // QML reads this list in place through a property that holds its address, so changes show
    // there at once, but bindings follow only after orderedAvailableSnacksChanged. The
    // coffee-to-go list below works alike with its own signal.
    QList<Snack *> m_orderedAvailableSnacks;
    QList<CoffeeToGoProduct *> m_orderedCoffeeToGo;
    QList<CoffeeToGoProduct *> m_orderedAvailableCoffeeToGo;
    QList<GuiLayout *> m_productsLayouts;
    // The two units are numbered 1 and 2 and stay the same objects for the life of the editor.
    // cupUnits() returns them in that order, so index 0 is unit 1.
    core::cups::CupUnit *m_cupUnit1 = nullptr;
    core::cups::CupUnit *m_cupUnit2 = nullptr;
    // Owns objects of possibly different classes through the virtual destructor of QObject.
    // Clearing the vector deletes them at once, so nothing may still point to an entry by then;
    // the destructor does this before the cup units go.
    std::vector<std::unique_ptr<QObject>> m_cupUnitEntries;
};

// Right-to-left orders of the physical layout and the pumps' name order.
ZTBEVERAGESEDITOR_EXPORT bool physicalOutputPumpFromRightToLeft(Canister const *first, Canister const *second);
// Compares by pump where the function above compares by canister. As an order for std::sort it has
// to answer false for two equal elements, or the sort has undefined behaviour.
ZTBEVERAGESEDITOR_EXPORT bool physicalOutputFromRightToLeft(Pump const *first, Pump const *second);
// Despite its name it only compares two pumps and leaves the sorting to the caller, who passes it
// to a sort function.
ZTBEVERAGESEDITOR_EXPORT bool sortByName(Pump const *first, Pump const *second);
// The planogram orders' name order of snacks and coffee-to-go products; false when either is null.
ZTBEVERAGESEDITOR_EXPORT bool snackNameLessThan(Snack const *first, Snack const *second);
// A null on either side gives false both ways, so it counts as equal to every product, even to two
// whose names differ. A consistent order therefore needs a list without null entries, and the same
// goes for the snack version.
ZTBEVERAGESEDITOR_EXPORT bool coffeeToGoNameLessThan(CoffeeToGoProduct const *first, CoffeeToGoProduct const *second);
