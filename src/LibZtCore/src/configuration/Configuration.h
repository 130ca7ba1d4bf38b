#pragma once

#include "coffeetogo/CoffeeToGoSettings.h"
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
#include "multimachines/SlaveMachinesSettings.h"
#include "product/ProductAccessor.h"
#include "reboot/RebootSystemSettings.h"
#include "recipes/Canister.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "ztcore_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class Beverage;
class CanisterProduct;
class Category;
class CoffeeToGoProduct;
class ConfigurationGroup;
class CupType;
class Product;
class Promotion;
class Snack;
class SerializedSetting;
class UserManual;
class VideoPlaylist;
class TaskSchedulerSettings;
class ModemParameters;
class Pump;

// One configuration of a group: its identity, canisters, physical machine, espresso and payment settings and
// its selectable products.
class ZTCORE_EXPORT Configuration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DSTGeneralSettings *dstGeneralSettings READ dstGeneralSettings CONSTANT)
    Q_PROPERTY(ProductAccessor *productAccessor READ productAccessor CONSTANT)
    Q_PROPERTY(MultiMachines::SlaveMachinesSettings *slaveMachinesSettings READ slaveMachinesSettings CONSTANT)
    Q_PROPERTY(QStringList allTimeZones READ allTimeZones CONSTANT)
    Q_PROPERTY(int timeZoneOffset READ timeZoneOffset WRITE setTimeZoneOffset NOTIFY timeZoneOffsetChanged)

public:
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

    QMap<int, Canister *> canisters() const;
    Canister *addCanister(int id);
    // The first canister with that logical id, canister product or output; null when none.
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
    VideoPlaylist *playlistForId(int id) const;
    RebootSystemSettings *rebootSystemSettings() { return &m_rebootSystemSettings; }
    DSTGeneralSettings *dstGeneralSettings() { return &m_dstGeneralSettings; }

    // The user manual's QR codes as the open configuration-group database stores them.
    void loadUserManual(UserManual &manual) const;
    bool saveUserManual(UserManual const &manual) const;

    // The products a customer can select, searched by productFromItemNumber; not owned.
    QList<Product *> products() const { return m_products; }
    void addProduct(Product *product) { m_products.append(product); }
    Product *productFromItemNumber(int itemNumber) const;
    // The product with that database id, or null.
    Product *product(int dbId) const;
    // The cup types of the configuration; not owned.
    QList<CupType *> cupTypes() const { return m_cupTypes; }
    void setCupTypes(QList<CupType *> const &cupTypes) { m_cupTypes = cupTypes; }
    // The cup type with the database id, or null.
    CupType *cupTypeInTurret(int cupTypeId) const;
    // The maximum quantity of the cup type in turret 1 or 2; 0 without one.
    int maximumQuantityCupInTurretN(bool turret1);
    // The canister products of the configuration; not owned.
    QList<CanisterProduct *> canisterProducts() const { return m_canisterProducts; }
    void setCanisterProducts(QList<CanisterProduct *> const &products)
    {
        m_canisterProducts = products;
        emit canisterProductsChanged();
    }
    // The categories in display order and the product filters; not owned.
    QList<Category *> categories() const { return m_categories; }
    void setCategories(QList<Category *> const &categories) { m_categories = categories; }
    QList<ProductFilter *> productFilters() const { return m_productFilters; }
    void setProductFilters(QList<ProductFilter *> const &filters) { m_productFilters = filters; }
    // Lookups over the products, categories and product filters as they are at each call.
    ProductAccessor *productAccessor() { return &m_productAccessor; }
    // The first product with the database id, or null.
    Product *productFromDbId(int dbId) const;
    // The products of one kind, in load order.
    QList<Snack *> snacks() const;
    QList<CoffeeToGoProduct *> coffeeToGoProducts() const;
    QList<Promotion *> promotions() const;
    // Rebuilds and answers the products in use: the displayed products, and every snack when a displayed
    // category of the root kind exists.
    QList<Product *> updateProductUsability();
    MultiMachines::SlaveMachinesSettings *slaveMachinesSettings() { return &m_slaveMachinesSettings; }

    // The first product of the list with that selection number; null when none.
    Product *productFromSelectionNumber(int selectionNumber) const;
    // The beverages that are valid and stored, in product order, as loadAvailableBeverages found them.
    QList<Beverage *> availableBeverages() const { return m_availableBeverages; }
    void loadAvailableBeverages();
    // The configuration's upselling items; the model does not own them.
    ListModel *availableUpsellings() { return &m_availableUpsellings; }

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
    Q_INVOKABLE bool saveMachineSettings();
    // The general settings and their members, all or nothing.
    Q_INVOKABLE bool saveGeneralSettings();
    Q_INVOKABLE bool savePaymentSettings();
    Q_INVOKABLE bool saveStatsAuditSettings();
    Q_INVOKABLE bool saveSlaveMachinesSettings();
    Q_INVOKABLE bool saveCoffeeToGoSettings();
    Q_INVOKABLE bool saveEspressoSettings();
    // Stores the given object instead of the configuration's own.
    bool saveEspressoSettings(EspressoSettings *settings);
    Q_INVOKABLE bool saveInstantSettings();
    Q_INVOKABLE bool saveTeaBrewerSettings();
    Q_INVOKABLE bool saveCleaningSettings();
    Q_INVOKABLE bool saveInactivityCleaning();
    Q_INVOKABLE bool saveCleaningDose();
    Q_INVOKABLE bool saveEnergySavingSettings();
    Q_INVOKABLE bool saveLightsSettings();
    Q_INVOKABLE void saveQuickSelectionSettings();
    Q_INVOKABLE void saveDirectSelectionSettings();
    Q_INVOKABLE bool saveDaddSettings();
    Q_INVOKABLE bool saveLoyaltySettings();
    Q_INVOKABLE bool saveTelevendSettings();
    Q_INVOKABLE bool saveNimbexSettings();
    Q_INVOKABLE bool savePlaylist(VideoPlaylist *playlist);

    // E-mail reports and reboots: modules of the configuration, each read with a default for every key.
    bool loadEmailGeneralSettings(EmailGeneralSettings *settings);
    bool loadEmailEventSettings(EmailEventSettings *settings);
    bool loadEmailFailureSettings(EmailFailureSettings *settings);
    bool loadEmailEvadtsSettings(TaskSchedulerSettings *settings);
    bool loadRebootSystemSettings(TaskSchedulerSettings *settings);
    bool saveEmailGeneralSettings(EmailGeneralSettings *settings);
    bool saveEmailEventSettings(EmailEventSettings *settings);
    bool saveEmailFailureSettings(EmailFailureSettings *settings);
    bool saveEmailEvadtsSettings(TaskSchedulerSettings *settings);
    bool saveRebootSystemSettings(TaskSchedulerSettings *settings);

    // Time zone and daylight saving.
    static QStringList allTimeZones();
    int timeZoneOffset() const { return m_timeZoneOffset; }
    void setTimeZoneOffset(int offset);
    Q_INVOKABLE bool loadTimeZoneSettings();
    Q_INVOKABLE bool saveTimeZoneSettings();
    bool loadDSTGeneralSettings();
    bool saveDSTGeneralSettings(DSTGeneralSettings *settings);

    // Technical users and access rights.
    void checkUsersSettings();
    Q_INVOKABLE bool saveUsersSettings(int settingId);
    QMap<int, QList<int>> loadTechnicalUserAccess();
    bool saveUserAccess(QMap<int, QList<int>> const &access);
    QMap<int, QList<int>> userAccess() const { return m_userAccess; }
    bool saveTechMenuFavoriteItems(int action, bool favorite, int userId);
    bool clearMenuFavoriteItems(int userId);

    // Device-side values kept in modules of the configuration.
    Q_INVOKABLE bool loadCupDispenserSettings();
    Q_INVOKABLE bool saveCupDispenserSettings();
    Q_INVOKABLE bool saveCupTypeInTurret(int cupTypeTurret1, int cupTypeTurret2);
    bool loadMulticupSettings(bool reload);
    bool saveMulticupSettings(QMap<QString, QVariant> const &values, bool apply);
    bool loadModemSettings(ModemParameters *parameters);
    bool saveModemSettings(ModemParameters *parameters);
    Q_INVOKABLE bool loadEvadtsCustomizationSettings();
    Q_INVOKABLE bool saveEvadtsCustomizationSettings();
    Q_INVOKABLE bool saveBoilerSettings(
        int firstCoffeeboostTime, int boostTimeBrewer1, int boostTimeBrewer2, bool saveInstant);
    Q_INVOKABLE bool saveBoilerSettings(int firstCoffeeboostTime, int boostTimeBrewer1, int boostTimeBrewer2);
    bool saveBrewerInitAfterDoorHasBeenClosed(int value);
    bool saveFirstCoffeeBoostTime(int value);
    bool saveOwnCup(bool ownCup);
    bool saveSyrupSettings(int frequency, int primingTime);
    bool saveStirrerSettings(int dualManagement);
    bool savePreDeliveringGeneralSettings(
        bool rinseHotWater, bool rinseWhippers, bool heatHotWater, bool coolColdWater, bool espressoHeating);
    bool saveEspressoBoost(int boostTimeBrewer1, int boostTimeBrewer2);
    bool saveBranchPipeGeneralSettings(
        int positionForColdWater, int positionForHotWater, int delayReturnHomeAfterDrink);
    bool savePositionForHotWater(int position);
    bool saveCupCarrierGeneralSettings(int cupDropPositionTimeAdjustment, int dispensingVanePositionTimeAdjustment);
    bool saveSetLayout(int nation);

    // Pumps, canisters, calibrations and coin types.
    bool addPump(Pump *pump);
    bool addCanister(Canister *canister, InputsOutputs::LogicalPumpId pumpId);
    Q_INVOKABLE bool savePump(Pump *pump);
    Q_INVOKABLE bool deletePump(Pump *pump);
    bool saveCanister(Canister *canister, int pumpId, int coldPumpId, int physicalMachineId);
    Q_INVOKABLE bool saveCanisters();
    Q_INVOKABLE bool savePhysicalMachine();
    Q_INVOKABLE bool discardCanisterCalibration(Canister *canister);
    Q_INVOKABLE bool discardCanistersCalibration();
    Q_INVOKABLE bool discardPumpCalibration(Pump *pump);
    // New tokens (caller owns) of the stored rows of one type.
    Q_INVOKABLE QList<Token *> loadTokens(Token::TokenType type);
    // Stores the coins, bills and parallel coins, then applies the payment settings when asked.
    Q_INVOKABLE bool saveTokens(bool apply);
    Q_INVOKABLE bool saveTokens();

signals:
    void generalSettingsChanged();
    void machineSettingsChanged();
    void energySavingSettingsChanged();
    void cupTypeInTurretChanged();
    void timeZoneOffsetChanged();

private:
    // Writes the keys into the cached module and stores the whole module under the configuration id.
    bool saveModuleValues(char const *module, QList<QPair<char const *, QVariant>> const &values);
    bool storeModule(SerializedSetting *setting);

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
    void canisterProductsChanged();
    // The physical machine's settings changed; recipes announce their validity again.
    void physicalMachineSettingsChanged();

private:
    int m_id;
    ConfigurationGroup *m_group;
    QString m_label;
    QString m_description;
    std::map<int, std::unique_ptr<Canister>> m_canisters;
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
    ProductAccessor m_productAccessor { &m_products, &m_categories, &m_productFilters };
    MultiMachines::SlaveMachinesSettings m_slaveMachinesSettings;
    QList<Beverage *> m_availableBeverages;
    ListModel m_availableUpsellings;

    // ---- Lifecycle, post-editor reload and global prices ----------------------------------------------------
    // (ConfigurationLifecycle.cpp)

public slots:
    // Removes the configuration's rows from the group's database.
    bool removeOnDatabase();

signals:
    void labelChanged();
    void descriptionChanged();
    void dbIdChanged();
    // ---- end of lifecycle, post-editor reload and global prices ---------------------------------------------
};
