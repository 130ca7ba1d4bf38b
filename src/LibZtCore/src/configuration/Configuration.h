#pragma once

#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/CupType.h"
#include "configuration/CupTypeSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/NimbexSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/StatsAuditSettings.h"
#include "configuration/TechnicalSettings.h"
#include "configuration/TelevendSettings.h"
#include "configuration/email/EmailSettings.h"
#include "database/ConfigurationLoader.h"
#include "datamodels/ListModel.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "media/VideoPlaylist.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ProductAccessor.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "reboot/RebootSystemSettings.h"
#include "recipes/Canister.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QStringList>
#include <QVariant>

class AbstractCustomizationAdjustment;
class AbstractIngredient;
class AbstractPreparationStep;
class AbstractUpsellingItem;
class CanisterProduct;
class ConfigurationGroup;
class NutritionalInformation;
class PlaylistMedia;
class Product;
class Promotion;
class Recipe;
class RecipeCustomization;
class Snack;
class SpecialProduct;
class SerializedSetting;
class UserManual;
class VideoPlaylist;
class TaskSchedulerSettings;
namespace multicup {
class Column;
class MulticupCup;
} // namespace multicup
class ModemParameters;
class Pump;

// One configuration of a group: its identity, canisters, physical machine, espresso and payment settings and
// its selectable products.
class ZTCORE_EXPORT Configuration : public QObject
{
    Q_OBJECT
    // Published to QML, in this order.
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(int id READ id NOTIFY dbIdChanged)
    Q_PROPERTY(GeneralSettings *generalSettings READ generalSettings NOTIFY generalSettingsChanged)
    Q_PROPERTY(MultiMachines::SlaveMachinesSettings *slaveMachinesSettings READ slaveMachinesSettings CONSTANT)
    Q_PROPERTY(CoffeeToGoMachine::CoffeeToGoSettings *coffeeToGoSettings READ coffeeToGoSettings CONSTANT)
    Q_PROPERTY(MachineSettings *machineSettings READ machineSettings NOTIFY machineSettingsChanged)
    Q_PROPERTY(PhysicalMachine *physicalMachine READ physicalMachine NOTIFY physicalMachineChanged)
    Q_PROPERTY(PaymentSettings *paymentSettings READ paymentSettings NOTIFY paymentSettingsChanged)
    Q_PROPERTY(TechnicalSettings *technicalSettings READ technicalSettings NOTIFY technicalSettingsChanged)
    Q_PROPERTY(EmailSettings *emailSettings READ emailSettings CONSTANT)
    Q_PROPERTY(CupTypeSettings *cupTypeSettings READ cupTypeSettings CONSTANT)
    Q_PROPERTY(TeaBrewerSettings *teaBrewerSettings READ teaBrewerSettings CONSTANT)
    Q_PROPERTY(DSTGeneralSettings *dstGeneralSettings READ dstGeneralSettings CONSTANT)
    Q_PROPERTY(EvadtsCustomizationSettings *evadtsCustomizationSettings READ evadtsCustomizationSettings CONSTANT)
    Q_PROPERTY(RebootSystemSettings *rebootSystemSettings READ rebootSystemSettings CONSTANT)
    Q_PROPERTY(ListModel *availableBeverages READ availableBeverages CONSTANT)
    Q_PROPERTY(ListModel *availableBeveragesOrderedBySalesCounter READ availableBeveragesOrderedBySalesCounter CONSTANT)
    Q_PROPERTY(ListModel *availableSnacks READ availableSnacks CONSTANT)
    Q_PROPERTY(ListModel *availableCoffeeToGo READ availableCoffeeToGo CONSTANT)
    Q_PROPERTY(ListModel *availableSpecialProducts READ availableSpecialProducts CONSTANT)
    Q_PROPERTY(ListModel *availablePromotions READ availablePromotions CONSTANT)
    Q_PROPERTY(ListModel *availableUpsellings READ availableUpsellings CONSTANT)
    Q_PROPERTY(QQmlListProperty<Category> coldCategories READ coldCategories NOTIFY categoriesChanged)
    Q_PROPERTY(QQmlListProperty<Category> categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(QQmlListProperty<Category> fullCategories READ fullCategories NOTIFY categoriesChanged)
    Q_PROPERTY(int categoriesRows READ categoriesRows NOTIFY categoriesChanged)
    Q_PROPERTY(int categoriesColumns READ categoriesColumns NOTIFY categoriesChanged)
    Q_PROPERTY(bool categoriesEnabled READ categoriesEnabled NOTIFY categoriesChanged)
    Q_PROPERTY(QQmlListProperty<VideoPlaylist> playlistsProperty READ playlistsProperty NOTIFY playlistsChanged)
    Q_PROPERTY(QQmlListProperty<Beverage> orderedAvailableBeverages READ orderedAvailableBeverages NOTIFY
            orderedAvailableBeveragesChanged)
    Q_PROPERTY(
        QQmlListProperty<Snack> orderedAvailableSnacks READ orderedAvailableSnacks NOTIFY orderedAvailableSnacksChanged)
    Q_PROPERTY(QQmlListProperty<CoffeeToGoProduct> orderedAvailableCoffeeToGoProducts READ
            orderedAvailableCoffeeToGoProducts NOTIFY orderedAvailableCoffeeToGoChanged)
    Q_PROPERTY(QQmlListProperty<SpecialProduct> orderedAvailableSpecialProducts READ orderedAvailableSpecialProducts
            NOTIFY orderedAvailableSpecialProductsChanged)
    Q_PROPERTY(QQmlListProperty<Promotion> orderedAvailablePromotions READ orderedAvailablePromotions NOTIFY
            orderedAvailablePromotionsChanged)
    Q_PROPERTY(QQmlListProperty<Product> products READ productsProperty NOTIFY productsChanged)
    Q_PROPERTY(ListModel *productFilters READ productFilters CONSTANT)
    Q_PROPERTY(ProductAccessor *productAccessor READ productAccessor CONSTANT)
    Q_PROPERTY(CupType *cupTypeInTurret1 READ cupTypeInTurret1 NOTIFY cupTypeInTurretChanged)
    Q_PROPERTY(CupType *cupTypeInTurret2 READ cupTypeInTurret2 NOTIFY cupTypeInTurretChanged)
    Q_PROPERTY(bool isAnySubCategoryDisplayed READ isAnySubCategoryDisplayed CONSTANT)
    Q_PROPERTY(TelevendSettings *televendSettings READ televendSettings CONSTANT)
    Q_PROPERTY(NimbexSettings *nimbexSettings READ nimbexSettings CONSTANT)
    Q_PROPERTY(Category *directSelectionCategory READ directSelectionCategory CONSTANT)
    Q_PROPERTY(QStringList allTimeZones READ allTimeZones CONSTANT)
    Q_PROPERTY(int timeZoneOffset READ timeZoneOffset WRITE setTimeZoneOffset NOTIFY timeZoneOffsetChanged)
    Q_PROPERTY(
        bool endLineTestEnabled READ endLineTestEnabled WRITE setEndLineTestEnabled NOTIFY endLineTestEnabledChanged)

public:
    // A new configuration of the group (none when QML declares one), without id (-1).
    explicit Configuration(ConfigurationGroup *group = nullptr);
    // A stored configuration: the id is given through setConfiguration; a configuration without a group takes it
    // as it is.
    Configuration(int id, ConfigurationGroup *group);
    ~Configuration() override;

    int id() const { return m_id; }
    // Set once the configuration's row is first stored.
    void setId(int id)
    {
        m_id = id;
        m_loader.setConfigurationId(id);
    }
    ConfigurationGroup *group() const { return m_group; }
    QString const &label() const { return m_label; }
    QString const &description() const { return m_description; }
    void setLabel(QString const &label);
    void setDescription(QString const &description);

    // The physical machine's canisters, in logical-id order.
    QList<Canister *> canisters() const;
    // Canister lookups in the physical machine; null when none. By logical id the one added last, otherwise the
    // first in logical-id order; a negative product id finds none.
    Canister *canisterByDbId(int dbId) const;
    Canister *canisterByType(Canister::LogicalCanisterId logicalId) const;
    Canister *canisterByProduct(int productId) const;
    Canister *canisterByOutput(InputsOutputs::InputsOutputsUUID output) const;

    // False until the configuration's loading has finished.
    bool isLoaded() const { return m_loaded; }
    void setLoaded(bool loaded) { m_loaded = loaded; }
    PhysicalMachine *physicalMachine() { return &m_physicalMachine; }
    MachineSettings *machineSettings() { return &m_machineSettings; }
    PaymentSettings *paymentSettings() { return &m_paymentSettings; }
    StatsAuditSettings *statsAuditSettings() { return &m_statsAuditSettings; }
    GeneralSettings *generalSettings() { return &m_generalSettings; }
    EvadtsCustomizationSettings *evadtsCustomizationSettings() { return &m_evadtsCustomizationSettings; }
    CleaningSettings *cleaningSettings() { return m_machineSettings.cleaningSettings(); }
    TelevendSettings *televendSettings() { return &m_televendSettings; }
    NimbexSettings *nimbexSettings() { return &m_nimbexSettings; }

    // The configuration's playlists, which it owns.
    QList<VideoPlaylist *> playlists() const { return m_playlists; }
    void addPlaylist(VideoPlaylist *playlist);
    Q_INVOKABLE VideoPlaylist *playlistForId(int id) const;
    RebootSystemSettings *rebootSystemSettings() { return &m_rebootSystemSettings; }
    DSTGeneralSettings *dstGeneralSettings() { return &m_dstGeneralSettings; }

    // The user manual's QR codes as the open configuration-group database stores them.
    void loadUserManual(UserManual &manual) const;
    [[nodiscard]] bool saveUserManual(UserManual const &manual) const;

    // Lookups over the products, categories and product filters as they are at each call.
    ProductAccessor *productAccessor() { return &m_productAccessor; }
    MultiMachines::SlaveMachinesSettings *slaveMachinesSettings() { return &m_slaveMachinesSettings; }

    // ---- Catalogue in memory, derived product lists, categories and product filters ----
    // (ConfigurationCatalogue.cpp, ConfigurationMedia.cpp, ConfigurationProductLists.cpp,
    // ConfigurationCategories.cpp). Catalogue objects belong to the configuration and are released with
    // deleteLater; the lists and models below only point into the catalogue.

public:
    // Catalogue loads; each releases what its list held before.
    bool loadRecipes();
    void unloadRecipes();
    bool loadIngredients();
    bool loadProducts();
    bool loadCanisterProducts();
    void unloadCanisterProducts();
    bool loadCustomizations();
    void loadUpsellings(ConfigurationLoader::ProductElements const &rows);
    void reloadPossibleFailureForRecipe();

    // Single objects after an edit.
    Recipe *loadAndFillRecipe(int recipeId);
    void appendLoadedRecipe(Recipe *recipe);
    void removeLoadedRecipe(Recipe *recipe);
    bool reloadRecipeSteps(Recipe *recipe);
    Product *loadBeverage(int productId);
    void appendLoadedProduct(Product *product);

    // The catalogue. Lookups answer the first match in list order, or null (-1 for an index).
    QList<Recipe *> recipes() const { return m_recipes; }
    QList<Product *> products() const { return m_products; }
    QList<Product *> usedProducts() const { return m_usedProducts; }
    QList<AbstractIngredient *> ingredients() const { return m_ingredients; }
    QList<CanisterProduct *> canisterProducts() const { return m_canisterProducts; }
    QList<CupType *> cupTypes() const { return m_cupTypes; }
    QList<Beverage *> beverages() const;
    QList<Snack *> snacks() const;
    QList<SpecialProduct *> specialproducts() const;
    QList<Promotion *> promotions() const;
    QList<CoffeeToGoProduct *> coffeeToGoProducts() const;
    QList<AbstractUpsellingItem *> upsellings() const;
    QList<RecipeCustomization *> allCustomizations() const;
    Product *product(int id) const;
    Product *productFromDbId(int id) const;
    Product *productFromSelectionNumber(int selectionNumber) const;
    Product *productFromItemNumber(int itemNumber) const;
    Snack *snackFromPlanogramId(int planogramId) const;
    Beverage *beverage(int id) const;
    Snack *snack(int id) const;
    CoffeeToGoProduct *coffeeToGo(int id) const;
    SpecialProduct *specialProduct(int id) const;
    Promotion *promotion(int id) const;
    int beverageIndex(int id);
    Beverage *beverageFromDbId(int id) const;
    Recipe *recipe(int id);
    Pump *pump(InputsOutputs::LogicalPumpId id) const;

    // Stand-ins for tests that build a catalogue by hand: the objects stay the caller's.
    void addProduct(Product *product) { m_products.append(product); }
    void setCupTypes(QList<CupType *> const &cupTypes) { m_cupTypes = cupTypes; }
    void setCanisterProducts(QList<CanisterProduct *> const &products)
    {
        m_canisterProducts = products;
        emit canisterProductsChanged(m_canisterProducts);
    }
    void setCategories(QList<Category *> const &categories) { m_categories = m_fullCategories = categories; }
    void setProductFilters(QList<ProductFilter *> const &filters) { m_productFilters = filters; }

    [[nodiscard]] bool saveCategoryInfos(Category *category);
    [[nodiscard]] bool saveCustomization(RecipeCustomization *customization, int recipeId = -1);
    [[nodiscard]] bool deleteCustomization(int recipeId, int customizationId);
    [[nodiscard]] bool saveAdjustment(AbstractCustomizationAdjustment *adjustment, int customizationId);
    [[nodiscard]] bool deleteAdjustment(int adjustmentId);

    // Physical layout, playlists, cup types, multicup module, banners, user manual, quick selection.
    bool loadPhysicalLayout();
    QQmlListProperty<VideoPlaylist> playlistsProperty();
    bool loadCupTypes();
    CupType *cupTypeInTurret(int id) const;
    // 0 when no configuration is active or the turret's cup type is not in the list.
    int maximumQuantityCupInTurretN(bool turret1);
    // Null when no configuration is active or the turret's cup type is not in the list.
    CupType *cupTypeInTurret1() const;
    CupType *cupTypeInTurret2() const;
    void loadMulticup();
    void loadMulticupCupTypes();
    void loadMulticupColumns();
    [[nodiscard]] bool saveMulticupCupType(multicup::MulticupCup &cup);
    [[nodiscard]] bool updateMulticupCupType(multicup::MulticupCup const &cup);
    [[nodiscard]] bool updateMulticupColumn(multicup::Column const &column);
    [[nodiscard]] bool deleteMulticupCupType(multicup::MulticupCup const &cup);
    void loadBannerManagerData();
    Q_INVOKABLE void loadQuickSelectionData();

    // Derived product lists.
    void updateProductUsability();
    ListModel *availableBeverages() const { return m_pAvailableBeverages; }
    ListModel *availableBeveragesOrderedBySalesCounter() const { return m_pAvailableBeveragesBySales; }
    ListModel *availableSnacks() const { return m_pAvailableSnacks; }
    ListModel *availableCoffeeToGo() const { return m_pAvailableCoffeeToGo; }
    ListModel *availableSpecialProducts() const { return m_pAvailableSpecialProducts; }
    ListModel *availablePromotions() const { return m_pAvailablePromotions; }
    ListModel *availableUpsellings() const { return m_pAvailableUpsellings; }
    QList<Beverage *> availableBeverageList() const { return m_availableBeverages; }
    QList<Snack *> availableSnackList() const { return m_availableSnacks; }
    QList<CoffeeToGoProduct *> availableCoffeeToGoList() const { return m_availableCoffeeToGo; }
    QList<SpecialProduct *> availableSpecialProductList() const { return m_availableSpecialProducts; }
    QList<Promotion *> availablePromotionList() const { return m_availablePromotions; }
    QList<Beverage *> orderedAvailableBeverageList() const { return m_orderedBeverages; }
    QList<Snack *> orderedAvailableSnackList() const { return m_orderedSnacks; }
    QList<CoffeeToGoProduct *> orderedAvailableCoffeeToGoList() const { return m_orderedCoffeeToGo; }
    QList<SpecialProduct *> orderedAvailableSpecialProductList() const { return m_orderedSpecialProducts; }
    QList<Promotion *> orderedAvailablePromotionList() const { return m_orderedPromotions; }
    QQmlListProperty<Beverage> orderedAvailableBeverages();
    QQmlListProperty<Snack> orderedAvailableSnacks();
    QQmlListProperty<CoffeeToGoProduct> orderedAvailableCoffeeToGoProducts();
    QQmlListProperty<SpecialProduct> orderedAvailableSpecialProducts();
    QQmlListProperty<Promotion> orderedAvailablePromotions();
    QQmlListProperty<Product> productsProperty();
    QList<Beverage *> displayedBeverages() const;
    QList<Snack *> displayedSnacks() const;
    QList<CoffeeToGoProduct *> displayedCoffeeToGoProducts() const;
    QList<SpecialProduct *> displayedSpecialProducts() const;
    void enforceProductSelectionNumberOrder();
    void emitDataChangedSignals() const;
    Q_INVOKABLE void updateAvailableBeveragesModelOrderedBySalesCounter();

    // Categories.
    bool loadBeverageCategories();
    void unloadCategories();
    QList<Category *> getAllCategories(bool withParent);
    // The category list the customer interface works with (cold categories moved out under a shown root).
    QList<Category *> categoryList() const { return m_categories; }
    QList<Category *> fullCategoryList() const { return m_fullCategories; }
    QList<Category *> coldCategoryList() const { return m_coldCategories; }
    Category *directSelectionCategory() const;
    QList<Category *> promotionCategoriesList() const;
    QList<Category *> coffeeToGoCategoriesList() const;
    QQmlListProperty<Category> categories();
    QQmlListProperty<Category> fullCategories();
    QQmlListProperty<Category> coldCategories();
    int categoriesRows() const { return m_categoriesRows; }
    int categoriesColumns() const { return m_categoriesColumns; }
    bool categoriesEnabled() const { return m_categoriesEnabled; }
    [[nodiscard]] bool saveDisplayedCategories(
        int configurationId, QList<Category *> categories, int rows, int columns, bool enabled);
    QList<ProductFilter *> productFilterList() const { return m_productFilters; }

public slots:
    [[nodiscard]] bool saveProduct(Product *product);
    [[nodiscard]] bool saveBeverage(Beverage *beverage);
    [[nodiscard]] bool saveSnack(Snack *snack);
    [[nodiscard]] bool saveCoffeeToGo(CoffeeToGoProduct *product);
    [[nodiscard]] bool saveSpecialProduct(SpecialProduct *product);
    [[nodiscard]] bool savePromotion(Promotion *promotion);

    bool reloadPhysicalLayout();
    bool loadPlaylists();
    bool reloadPlaylists();
    int playlistIndexFromId(int id);
    [[nodiscard]] bool removePlaylist(VideoPlaylist *playlist);
    [[nodiscard]] bool saveMedia(PlaylistMedia *media, int order, int playlistId);
    [[nodiscard]] bool removePlayListFromProduct(int playlistId);

    bool loadAvailableBeverages();
    bool loadAvailableSnacks();
    bool loadAvailableCoffeeToGoProducts();
    bool loadAvailableSpecialProducts();
    bool loadAvailablePromotions();
    void orderAvailableBeverages();
    void orderAvailableSnacks();
    void orderAvailableCoffeeToGoProducts();
    void orderAvailableSpecialProducts();
    void orderAvailablePromotions();
    void orderAvailableBeveragesBySalesCounter();

    ListModel *productFilters();
    bool loadProductFilters();
    [[nodiscard]] bool saveProductFilters();
    ProductFilter *addProductFilter(int position);
    bool repositionFilter(ProductFilter *filter, int position);
    [[nodiscard]] bool deleteProductFilter(ProductFilter *filter);

signals:
    void productsChanged(QList<Product *> products);
    void beveragesChanged(QList<Beverage *> beverages);
    void snacksChanged(QList<Snack *> snacks);
    void coffeeToGoProductsChanged(QList<CoffeeToGoProduct *> products);
    void specialProductChanged(QList<SpecialProduct *> products);
    void promotionsChanged(QList<Promotion *> promotions);
    void recipesChanged(QList<Recipe *> recipes);
    void customizationsChanged();
    void playlistsChanged();
    void usedProductsChanged();
    void orderedAvailableBeveragesChanged();
    void orderedAvailableSnacksChanged();
    void orderedAvailableCoffeeToGoChanged();
    void orderedAvailableSpecialProductsChanged();
    void orderedAvailablePromotionsChanged();
    void categoriesChanged(QList<Category *> categories);

private:
    QList<CoffeeToGoProduct *> loadCTG(ConfigurationLoader::ProductElements rows,
        QMap<int, NutritionalInformation *> nutritionalInformations,
        QMap<int, Product::BeverageLinkRecipe *> beverageLinks);
    QList<Snack *> loadSnacks(ConfigurationLoader::ProductElements rows,
        QMap<int, NutritionalInformation *> nutritionalInformations,
        QMap<int, Product::BeverageLinkRecipe *> beverageLinks);
    QList<SpecialProduct *> loadSpecialProducts(
        ConfigurationLoader::ProductElements rows, QMap<int, Product::BeverageLinkRecipe *> beverageLinks);
    QList<Beverage *> loadBeverages(ConfigurationLoader::ProductElements rows,
        QMap<int, Product::BeverageLinkRecipe *> beverageLinks, QList<CoffeeToGoProduct *> coffeeToGoProducts);
    QList<Promotion *> loadPromotions(
        ConfigurationLoader::ProductElements rows, QMap<int, Product::BeverageLinkRecipe *> beverageLinks);
    // The price connections of one product, unique so that a repeated load does not double them.
    void connectProductPrices(Product *product);
    // Deletes at once the steps no recipe claimed.
    static void deleteUnclaimedSteps(QList<AbstractPreparationStep *> &steps);
    void releaseProducts();
    // A model of the kind that does not own its rows.
    static ListModel *catalogueModel(AbstractListItem *prototype, QObject *parent);

    QList<Recipe *> m_recipes;
    QList<AbstractUpsellingItem *> m_upsellingItems;
    QList<AbstractIngredient *> m_ingredients;
    QList<Beverage *> m_availableBeverages;
    QList<Snack *> m_availableSnacks;
    QList<CoffeeToGoProduct *> m_availableCoffeeToGo;
    QList<SpecialProduct *> m_availableSpecialProducts;
    QList<Promotion *> m_availablePromotions;
    QList<Beverage *> m_orderedBeverages;
    QList<Snack *> m_orderedSnacks;
    QList<CoffeeToGoProduct *> m_orderedCoffeeToGo;
    QList<SpecialProduct *> m_orderedSpecialProducts;
    QList<Promotion *> m_orderedPromotions;
    QList<Category *> m_coldCategories;
    QList<Category *> m_fullCategories;
    int m_categoriesRows = 0;
    int m_categoriesColumns = 0;
    bool m_categoriesEnabled = false;
    ListModel *m_pAvailableBeverages = catalogueModel(new Beverage, this);
    ListModel *m_pAvailableBeveragesBySales = catalogueModel(new Beverage, this);
    ListModel *m_pAvailableSnacks = catalogueModel(new Snack, this);
    ListModel *m_pAvailableCoffeeToGo = catalogueModel(new CoffeeToGoProduct, this);
    ListModel *m_pAvailableSpecialProducts = catalogueModel(new SpecialProduct, this);
    ListModel *m_pAvailablePromotions = catalogueModel(new Promotion, this);
    ListModel *m_pAvailableUpsellings = catalogueModel(new AbstractUpsellingItem, this);
    // ---- end of catalogue block ----

public:
    // ---- Settings load and save --------------------------------------------------------------------------
    // The loader bound to the group database, the settings objects the configuration holds, and the
    // operations that read and store them (ConfigurationSettingsIo.cpp, ConfigurationScheduleSettings.cpp,
    // ConfigurationUsers.cpp, ConfigurationDeviceSettings.cpp, ConfigurationMachinePersistence.cpp).
    int dbId() const { return m_id; }
    // Every load and save goes through this loader; at construction it is bound to the core environment's
    // open group database and to this configuration's id.
    ConfigurationLoader *loader() { return &m_loader; }
    void setDatabase(AbstractPhysicalDatabase *database);
    // The cached module of the loader (empty when nothing is stored).
    SerializedSetting *serializedSetting(QString const &module);
    EspressoSettings *espressoSettings() { return m_machineSettings.espressoSettings(); }
    TechnicalSettings *technicalSettings() { return &m_technicalSettings; }
    CupTypeSettings *cupTypeSettings() { return &m_cupTypeSettings; }
    CoffeeToGoMachine::CoffeeToGoSettings *coffeeToGoSettings() { return &m_coffeeToGoSettings; }
    EmailSettings *emailSettings() { return &m_emailSettings; }

    // Every settings object, in a fixed order; stops at the first failure.
    bool loadSettings();
    Q_INVOKABLE bool loadMachineSettings();
    Q_INVOKABLE bool loadGeneralSettings();
    Q_INVOKABLE bool loadPaymentSettings();
    Q_INVOKABLE bool loadStatsAuditSettings();
    Q_INVOKABLE bool loadSlaveMachinesSettings();
    Q_INVOKABLE bool loadCoffeeToGoSettings();
    Q_INVOKABLE bool loadEspressoSettings();
    Q_INVOKABLE bool loadCleaningSettings();
    Q_INVOKABLE bool loadEnergySavingSettings();
    Q_INVOKABLE bool loadLightsSettings();
    bool loadTelevendSettings();
    bool loadNimbexSettings();
    [[nodiscard]] Q_INVOKABLE bool saveMachineSettings();
    // The general settings and their members, all or nothing.
    [[nodiscard]] Q_INVOKABLE bool saveGeneralSettings();
    [[nodiscard]] Q_INVOKABLE bool savePaymentSettings();
    [[nodiscard]] Q_INVOKABLE bool saveStatsAuditSettings();
    [[nodiscard]] Q_INVOKABLE bool saveSlaveMachinesSettings();
    [[nodiscard]] Q_INVOKABLE bool saveCoffeeToGoSettings();
    [[nodiscard]] Q_INVOKABLE bool saveEspressoSettings();
    // Stores the given object instead of the configuration's own.
    [[nodiscard]] bool saveEspressoSettings(EspressoSettings *settings);
    [[nodiscard]] Q_INVOKABLE bool saveInstantSettings();
    [[nodiscard]] Q_INVOKABLE bool saveTeaBrewerSettings();
    [[nodiscard]] Q_INVOKABLE bool saveCleaningSettings();
    [[nodiscard]] Q_INVOKABLE bool saveInactivityCleaning();
    [[nodiscard]] Q_INVOKABLE bool saveCleaningDose();
    [[nodiscard]] Q_INVOKABLE bool saveEnergySavingSettings();
    [[nodiscard]] Q_INVOKABLE bool saveLightsSettings();
    [[nodiscard]] Q_INVOKABLE bool saveQuickSelectionSettings();
    [[nodiscard]] Q_INVOKABLE bool saveDirectSelectionSettings();
    [[nodiscard]] Q_INVOKABLE bool saveDaddSettings();
    [[nodiscard]] Q_INVOKABLE bool saveLoyaltySettings();
    [[nodiscard]] Q_INVOKABLE bool saveTelevendSettings();
    [[nodiscard]] Q_INVOKABLE bool saveNimbexSettings();
    [[nodiscard]] Q_INVOKABLE bool savePlaylist(VideoPlaylist *playlist);

    // E-mail reports and reboots: modules of the configuration, each read with a default for every key.
    bool loadEmailGeneralSettings(EmailGeneralSettings *settings);
    bool loadEmailEventSettings(EmailEventSettings *settings);
    bool loadEmailFailureSettings(EmailFailureSettings *settings);
    bool loadEmailEvadtsSettings(TaskSchedulerSettings *settings);
    bool loadRebootSystemSettings(TaskSchedulerSettings *settings);
    [[nodiscard]] bool saveEmailGeneralSettings(EmailGeneralSettings *settings);
    [[nodiscard]] bool saveEmailEventSettings(EmailEventSettings *settings);
    [[nodiscard]] bool saveEmailFailureSettings(EmailFailureSettings *settings);
    [[nodiscard]] bool saveEmailEvadtsSettings(TaskSchedulerSettings *settings);
    [[nodiscard]] bool saveRebootSystemSettings(TaskSchedulerSettings *settings);

    // Time zone and daylight saving.
    static QStringList allTimeZones();
    int timeZoneOffset() const { return m_timeZoneOffset; }
    void setTimeZoneOffset(int offset);
    Q_INVOKABLE bool loadTimeZoneSettings();
    [[nodiscard]] Q_INVOKABLE bool saveTimeZoneSettings();
    bool loadDSTGeneralSettings();
    [[nodiscard]] bool saveDSTGeneralSettings(DSTGeneralSettings *settings);

    // Technical users and access rights.
    void checkUsersSettings();
    [[nodiscard]] Q_INVOKABLE bool saveUsersSettings(int settingId);
    // Every other configuration of the group gets a copy of this one's access rows, all or none.
    Q_INVOKABLE bool duplicateUserAccessForOthersConfigurations();
    QMap<int, QList<int>> loadTechnicalUserAccess();
    [[nodiscard]] bool saveUserAccess(QMap<int, QList<int>> const &access);
    QMap<int, QList<int>> userAccess() const { return m_userAccess; }
    [[nodiscard]] bool saveTechMenuFavoriteItems(int action, bool favorite, int userId);
    bool clearMenuFavoriteItems(int userId);

    // Device-side values kept in modules of the configuration.
    Q_INVOKABLE bool loadCupDispenserSettings();
    [[nodiscard]] Q_INVOKABLE bool saveCupDispenserSettings();
    [[nodiscard]] Q_INVOKABLE bool saveCupTypeInTurret(int cupTypeTurret1, int cupTypeTurret2);
    bool loadMulticupSettings(bool reload);
    [[nodiscard]] bool saveMulticupSettings(QMap<QString, QVariant> const &values, bool apply);
    bool loadModemSettings(ModemParameters *parameters);
    [[nodiscard]] bool saveModemSettings(ModemParameters *parameters);
    Q_INVOKABLE bool loadEvadtsCustomizationSettings();
    [[nodiscard]] Q_INVOKABLE bool saveEvadtsCustomizationSettings();
    [[nodiscard]] Q_INVOKABLE bool saveBoilerSettings(
        int firstCoffeeboostTime, int boostTimeBrewer1, int boostTimeBrewer2, bool saveInstant);
    [[nodiscard]] Q_INVOKABLE bool saveBoilerSettings(int firstCoffeeboostTime, int boostTimeBrewer1, int boostTimeBrewer2);
    [[nodiscard]] bool saveBrewerInitAfterDoorHasBeenClosed(int value);
    [[nodiscard]] bool saveFirstCoffeeBoostTime(int value);
    [[nodiscard]] bool saveOwnCup(bool ownCup);
    [[nodiscard]] bool saveSyrupSettings(int frequency, int primingTime);
    [[nodiscard]] bool saveStirrerSettings(int dualManagement);
    [[nodiscard]] bool savePreDeliveringGeneralSettings(
        bool rinseHotWater, bool rinseWhippers, bool heatHotWater, bool coolColdWater, bool espressoHeating);
    [[nodiscard]] bool saveEspressoBoost(int boostTimeBrewer1, int boostTimeBrewer2);
    [[nodiscard]] bool saveBranchPipeGeneralSettings(
        int positionForColdWater, int positionForHotWater, int delayReturnHomeAfterDrink);
    [[nodiscard]] bool savePositionForHotWater(int position);
    [[nodiscard]] bool saveCupCarrierGeneralSettings(int cupDropPositionTimeAdjustment, int dispensingVanePositionTimeAdjustment);
    [[nodiscard]] bool saveSetLayout(int nation);

    // Pumps, canisters, calibrations and coin types.
    bool addPump(Pump *pump);
    bool addCanister(Canister *canister, InputsOutputs::LogicalPumpId pumpId);
    [[nodiscard]] Q_INVOKABLE bool savePump(Pump *pump);
    [[nodiscard]] Q_INVOKABLE bool deletePump(Pump *pump);
    [[nodiscard]] bool saveCanister(Canister *canister, int pumpId, int coldPumpId, int physicalMachineId);
    [[nodiscard]] Q_INVOKABLE bool saveCanisters();
    [[nodiscard]] Q_INVOKABLE bool savePhysicalMachine();
    Q_INVOKABLE bool discardCanisterCalibration(Canister *canister);
    Q_INVOKABLE bool discardCanistersCalibration();
    Q_INVOKABLE bool discardPumpCalibration(Pump *pump);
    // New tokens (caller owns) of the stored rows of one type.
    Q_INVOKABLE QList<Token *> loadTokens(Token::TokenType type);
    // Stores the coins, bills and parallel coins, then applies the payment settings when asked.
    [[nodiscard]] Q_INVOKABLE bool saveTokens(bool apply);
    [[nodiscard]] Q_INVOKABLE bool saveTokens();

signals:
    void generalSettingsChanged();
    void machineSettingsChanged();
    void energySavingSettingsChanged();
    void cupTypeInTurretChanged();
    void timeZoneOffsetChanged();

private:
    // Writes the keys into the cached module and stores the whole module under the configuration id.
    [[nodiscard]] bool saveModuleValues(char const *module, QList<QPair<char const *, QVariant>> const &values);
    [[nodiscard]] bool storeModule(SerializedSetting *setting);

    ConfigurationLoader m_loader;
    TechnicalSettings m_technicalSettings;
    CupTypeSettings m_cupTypeSettings;
    CoffeeToGoMachine::CoffeeToGoSettings m_coffeeToGoSettings;
    EmailSettings m_emailSettings;
    QMap<int, QList<int>> m_userAccess;
    int m_timeZoneOffset = 0;
    // ---- end of settings load and save -------------------------------------------------------------------

signals:
    void beverageDeleted(int id);
    void canisterProductsChanged(QList<CanisterProduct *> products);
    // The physical machine's settings changed; recipes announce their validity again.
    void physicalMachineSettingsChanged();

private:
    int m_id;
    ConfigurationGroup *m_group;
    QString m_label;
    QString m_description;
    PhysicalMachine m_physicalMachine;
    MachineSettings m_machineSettings;
    PaymentSettings m_paymentSettings;
    StatsAuditSettings m_statsAuditSettings;
    GeneralSettings m_generalSettings;
    EvadtsCustomizationSettings m_evadtsCustomizationSettings;
    TelevendSettings m_televendSettings;
    NimbexSettings m_nimbexSettings;
    QList<VideoPlaylist *> m_playlists;
    RebootSystemSettings m_rebootSystemSettings;
    DSTGeneralSettings m_dstGeneralSettings;
    QList<Product *> m_products;
    QList<CanisterProduct *> m_canisterProducts;
    QList<CupType *> m_cupTypes;
    bool m_loaded = false;
    QList<Category *> m_categories;
    QList<Product *> m_usedProducts;
    QList<ProductFilter *> m_productFilters;
    ProductAccessor m_productAccessor { &m_products, &m_fullCategories, &m_productFilters };
    MultiMachines::SlaveMachinesSettings m_slaveMachinesSettings;

    // ---- Lifecycle, post-editor reload and global prices ----------------------------------------------------
    // (ConfigurationLifecycle.cpp, ConfigurationPostEditor.cpp, ConfigurationGlobalPrices.cpp)

public:
    // Registers the catalogue's pointer and list types for queued connections and QML.
    static void registerMetaTypes();
    // Binds the loader to the group's database; the parent stays.
    void setGroup(ConfigurationGroup *group);
    // Gives a configuration of a group its id, once.
    bool setConfiguration(int id);
    // The whole configuration from the group's database, in a fixed order; stops at the first failure and keeps
    // what was loaded until then.
    bool load();
    // Releases the catalogue (deferred) and empties every derived list and model.
    void unload();
    // Group information, physical machine, main settings, users and the configuration row; stops at the first
    // failing store.
    [[nodiscard]] bool save();
    bool endLineTestEnabled() const { return m_endLineTestEnabled; }
    TeaBrewerSettings *teaBrewerSettings() { return m_machineSettings.teaBrewerSettings(); }
    // Whether a displayed root page shows other displayed categories.
    bool isAnySubCategoryDisplayed() const;
    void setEndLineTestEnabled(bool enabled);
    bool isReloadingPostEditor() const { return m_reloadingPostEditor; }
    void setIsReloadingPostEditor(bool reloading);
    // The loader's integrity check of the group's database.
    bool checkIntegrity();

public slots:
    bool duplicate(QString name, QString description);
    [[nodiscard]] bool removeOnDatabase();
    // Rebuilds the physical layout and the catalogue in place after the beverages editor.
    Q_INVOKABLE bool reloadPostEditor();

    // Global prices: one price for every product of a kind, in the payment settings.
    void onPaymentDecimalsChanged(int prevDecimals, int newDecimals, bool rescalePrices);
    // The result of storing the global price table; false without storing anything for invalid arguments.
    bool setGlobalPriceOptimize(
        int paymentType, int userGroup, int priceList, int timeBand, int price, uchar executiveLine, int productType);
    [[nodiscard]] bool saveProductPrice(Product *product);
    // Stores only the entries of the product's table that differ from the stored one.
    [[nodiscard]] bool saveProductPriceChanges(Product *product, QVector<BeveragePrice::Price> const &stored);
    int globalPrice(int paymentType, int userGroup, int priceList, int timeBand, int productType);
    bool hasGlobalPrice(int paymentType, int userGroup, int priceList, int timeBand, int productType);
    // Whether at least one product of the kind carries the global price.
    bool isGlobalPriceApplied(int paymentType, int userGroup, int priceList, int timeBand, int productType);
    int biggestPrice();
    int globalExecutiveLine(int timeBand, int productType);
    // Links every product to the products it contains (availability and discounts), uniquely.
    void updateMultipleProductSettings();

signals:
    void labelChanged();
    void descriptionChanged();
    void dbIdChanged();
    void endLineTestEnabledChanged(bool enabled);
    void isReloadingPostEditorChanged();
    // Declared for listeners; the configuration itself never emits them.
    void physicalMachineChanged();
    void paymentSettingsChanged();
    void technicalSettingsChanged();
    void boilerParametersSettingsChanged();

private:
    // The group's database when the group is bound to a file, otherwise the core environment's open group.
    void bindLoader();
    bool reloadCatalogueAfterEditor();
    // Empties the available and ordered lists and their models, deleting nothing.
    void clearDerivedLists();
    // The products whose own prices tell whether a global price of the kind is in force.
    QList<Product *> globalPriceProducts(int productType) const;
    // Replaces the product's entries of every combination by the price and stores them in one transaction;
    // on failure the product keeps the prices that are stored.
    void spreadGlobalPrice(Product *product, BeveragePrice::Price::PaymentType paymentType, int userGroup,
        int priceList, int timeBand, int price, uchar executiveLine);

    bool m_reloadingPostEditor = false;
    bool m_endLineTestEnabled = false;
    // ---- end of lifecycle, post-editor reload and global prices ---------------------------------------------
};

// Sort keys of the ordered product lists: names compared by UTF-16 code units (false when either is null),
// planogram ids ascending, and sales (paid, free and test vends) descending.
ZTCORE_EXPORT bool productNameLessThan(Product *first, Product *second);
ZTCORE_EXPORT bool planogramIdFromLeftToRight(Snack const *first, Snack const *second);
ZTCORE_EXPORT bool coffeeToGoIdFromLeftToRight(CoffeeToGoProduct const *first, CoffeeToGoProduct const *second);
ZTCORE_EXPORT bool beverageSalesCounterMoreThan(Beverage *first, Beverage *second);
