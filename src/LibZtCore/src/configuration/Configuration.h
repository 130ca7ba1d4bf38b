#pragma once

#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/NimbexSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/StatsAuditSettings.h"
#include "configuration/TelevendSettings.h"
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

// One configuration of a group: its identity, canisters, physical machine, espresso and payment settings and
// its selectable products.
class ZTCORE_EXPORT Configuration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DSTGeneralSettings *dstGeneralSettings READ dstGeneralSettings CONSTANT)
    Q_PROPERTY(ProductAccessor *productAccessor READ productAccessor CONSTANT)
    Q_PROPERTY(MultiMachines::SlaveMachinesSettings *slaveMachinesSettings READ slaveMachinesSettings CONSTANT)

public:
    Configuration(int id, ConfigurationGroup *group);
    ~Configuration() override;

    int id() const { return m_id; }
    // Set once the configuration's row is first stored.
    void setId(int id) { m_id = id; }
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
    EspressoSettings *espressoSettings() { return m_machineSettings.espressoSettings(); }
    bool saveEspressoSettings();

    // The serialized setting of a module, held in memory until the settings store exists; created empty on
    // first use.
    SerializedSetting *serializedSetting(QString const &module);
    // The small saves of the serialized settings: each stores its values when it answers true.
    bool saveBrewerInitAfterDoorHasBeenClosed(int value);
    bool saveFirstCoffeeBoostTime(int value);
    bool saveStirrerSettings(int dualManagement);
    bool saveSyrupSettings(int frequency, int primingTime);
    bool saveBranchPipeGeneralSettings(
        int positionForColdWater, int positionForHotWater, int delayReturnHomeAfterDrink);
    bool savePositionForHotWater(int position);
    bool savePreDeliveringGeneralSettings(
        bool rinseHotWater, bool rinseWhippers, bool heatHotWater, bool coolColdWater, bool espressoHeating);
    bool saveEspressoBoost(int boostTimeBrewer1, int boostTimeBrewer2);
    bool saveCupCarrierGeneralSettings(int cupDropPositionTimeAdjustment, int dispensingVanePositionTimeAdjustment);
    bool saveSetLayout(int nation);
    // What the saves answer (true by default), and how often each save (named by its module) was asked.
    void setSavesSucceed(bool succeed) { m_savesSucceed = succeed; }
    int saveCount(QString const &module) const { return m_saveCounts.value(module); }
    PaymentSettings *paymentSettings() { return &m_paymentSettings; }
    StatsAuditSettings *statsAuditSettings() { return &m_statsAuditSettings; }
    GeneralSettings *generalSettings() { return &m_generalSettings; }
    EvadtsCustomizationSettings *evadtsCustomizationSettings() { return &m_evadtsCustomizationSettings; }
    CleaningSettings *cleaningSettings() { return m_machineSettings.cleaningSettings(); }
    TelevendSettings *televendSettings() { return &m_televendSettings; }
    NimbexSettings *nimbexSettings() { return &m_nimbexSettings; }

    // The stores below are held in memory until the settings store exists; each counts its calls in saveCount
    // under its own name and answers what setSavesSucceed chose.
    // New copies (caller owns) of the stored tokens of one type.
    QList<Token *> loadTokens(Token::TokenType type) const;
    // Stores copies of the payment settings' coins, bills and parallel coins, then applies the payment
    // settings when asked.
    bool saveTokens(bool applySettings);
    // Replaces the stored tokens by copies of the given ones.
    void setStoredTokens(QList<Token *> const &tokens);
    bool saveGeneralSettings();
    bool saveCleaningSettings();
    bool loadCleaningSettings();
    bool saveInactivityCleaning();
    bool saveCleaningDose();
    bool savePlaylist(VideoPlaylist *playlist);
    // The configuration's playlists, which it owns.
    QList<VideoPlaylist *> playlists() const { return m_playlists; }
    void addPlaylist(VideoPlaylist *playlist);
    VideoPlaylist *playlistForId(int id) const;
    RebootSystemSettings *rebootSystemSettings() { return &m_rebootSystemSettings; }
    DSTGeneralSettings *dstGeneralSettings() { return &m_dstGeneralSettings; }

    // The reboot schedule in the serialized setting "rebootSystemSettings" of the open configuration-group
    // database; loading hands it to the settings' initSchedulation, saving is true when stored.
    void loadRebootSystemSettings(TaskSchedulerSettings *settings);
    bool saveRebootSystemSettings(TaskSchedulerSettings *settings);
    // The daylight-saving rules in the serialized setting "dstGeneralSettings".
    void loadDSTGeneralSettings();
    bool saveDSTGeneralSettings(DSTGeneralSettings *settings);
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
    int espressoSettingsSaves() const { return m_espressoSettingsSaves; }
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

signals:
    void beverageDeleted(int id);
    void canisterProductsChanged();
    // The physical machine's settings changed; recipes announce their validity again.
    void physicalMachineSettingsChanged();

private:
    bool saveSerialized(char const *module, QList<QPair<char const *, QVariant>> const &values);
    bool countSave(QString const &name);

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
    std::vector<std::unique_ptr<Token>> m_storedTokens;
    QList<VideoPlaylist *> m_playlists;
    RebootSystemSettings m_rebootSystemSettings;
    DSTGeneralSettings m_dstGeneralSettings;
    QList<Product *> m_products;
    QList<CanisterProduct *> m_canisterProducts;
    QList<CupType *> m_cupTypes;
    int m_espressoSettingsSaves = 0;
    std::map<QString, std::unique_ptr<SerializedSetting>> m_serializedSettings;
    QMap<QString, int> m_saveCounts;
    bool m_savesSucceed = true;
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
