#pragma once

#include "DatabaseImage.h"
#include "LogLevel.h"
#include "database/AbstractDatabase.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/Transaction.h"
#include "database/ZtSqlQuery.h"
#include "payment/devices/Token.h"
#include "product/BeveragePrice.h"
#include "product/Product.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class AbstractCustomizationAdjustment;
class QSqlDriver;
class AbstractUpsellingItem;
class Beverage;
class CoffeeToGoProduct;
class ProductFactory;
class Promotion;
class Snack;
class SpecialProduct;
class VideoPlaylist;
class AbstractIngredient;
class AbstractPreparationStep;
class Canister;
class CleaningDose;
class CleaningSettings;
class CupTypeSettings;
class EnergySavingSettings;
class EspressoSettings;
class GeneralSettings;
class InactivityCleaning;
class InstantSettings;
class LightsSettings;
class MachineSettings;
class ScreenSaverSettings;
class StatsAuditSettings;
class TeaBrewerSettings;
class TechnicalSettings;
class TimeBandDataSettings;
class TimeCleaning;
class WarningCleaning;
class CanisterProduct;
class Category;
class Configuration;
class CupType;
class PlaylistMedia;
class Product;
class QRCodeWithTitle;
class ProductFilter;
class VideoPlaylist;
class CoffeeToGoProduct;
class Snack;
class DatabaseObject;
class DirectSelectionSettings;
class NutritionalInformation;
class PhysicalMachine;
class Pump;
class QSqlRecord;
class Recipe;
class RecipeCustomization;
class SerializedSetting;

namespace core {
namespace banner {
class BannerEntity;
class BannerManager;
class BannerModel;
class BannerTextField;
} // namespace banner
} // namespace core
namespace multicup {
class Column;
class MulticupCup;
} // namespace multicup
namespace CoffeeToGoMachine {
class CoffeeToGoSettings;
}
namespace MultiMachines {
class SlaveMachinesSettings;
}
namespace quickselection {
class QuickSelectionManager;
class QuickSelectionProduct;
}

// Settings saves.
class Category;
class PaymentSettings;

// Reads a configuration out of its configuration-group database and writes it back. The operations are
// spread over one source file per theme:
//   ConfigurationLoader.cpp                    binding, readiness, transactions, ids, deletes, id lists, lookups
//   ConfigurationLoaderImages.cpp              images stored in their object's row, image files
//   ConfigurationLoaderIntegrity.cpp           link checks run before a configuration loads
//   ConfigurationLoaderNutrition.cpp           nutritional catalogue and values
//   ConfigurationLoaderSerializedSettings.cpp  serialized settings, slave-machine and coffee-to-go documents
//   ConfigurationLoaderModuleSettings.cpp      quick-selection, direct-selection, door-device, loyalty rows
//                                              written and applied to their services
//   ConfigurationLoaderPrices.cpp              product and global prices, token rows
//   ConfigurationLoaderGeneralSettings.cpp     general settings, operator data, feeds, web views, screen saver
//   ConfigurationLoaderUsers.cpp               technician users, their favourites, declared tokens
//   ConfigurationLoaderMachineSettings.cpp     machine, unit, lights, audit and cup-type rows; settings deletes
//   ConfigurationLoaderCleaning.cpp            cleaning schedules, warnings, inactivity cleanings and doses
//   ConfigurationLoaderEnergySaving.cpp        energy saving and the weekly states of energy and payment
//   ConfigurationLoaderPhysicalMachine.cpp     machine row, pumps, canisters and their products
//   ConfigurationLoaderRecipes.cpp             recipes, steps and ingredients read and assembled
//   ConfigurationLoaderRecipeSaving.cpp        recipes, steps, ingredients and step links written
//   ConfigurationLoaderCustomizations.cpp      customisations, their recipe links and adjustments
//   ConfigurationLoaderSettingsSaving.cpp      general, cleaning, energy-saving, user and access-right saves
//   ConfigurationLoaderPaymentSettings.cpp     payment settings, their time bands, tokens and global price
//   ConfigurationLoaderCategories.cpp          categories and product filters
//   ConfigurationLoaderCupTypes.cpp            cup types, multicup cup types and columns
//   ConfigurationLoaderRecords.cpp             configuration and group rows, global prices of a copy
//   ConfigurationLoaderBanners.cpp             banners, stored images read back, playlist deletion
//   ConfigurationLoaderProducts.cpp            product rows read into elements, the kinds' own documents
//   ConfigurationLoaderProductComposition.cpp  products linked to recipes, playlists and upselling items
//   ConfigurationLoaderUpsellings.cpp          upselling items and their links, canister products
//   ConfigurationLoaderProductSaving.cpp       product rows, their links, images and prices written
//   ConfigurationLoaderMedia.cpp               playlists, product images, image export, banner entities, QR codes
//   ConfigurationLoaderDuplication.cpp         configuration copies, access rights given to every configuration
//
// Conventions every operation follows, each kept in one place:
// - Readiness: checkReady() logs the caller's signature and " NOT ready!" and the caller returns its
//   failure value without touching the database; checkGiven() does the same for a null argument, and
//   checkReady(signature, argument, what) runs both.
// - Queries: query() makes a ZtSqlQuery on the bound connection labelled with the caller's signature;
//   values are bound through the database layer's builders, only constant names enter statement text.
// - Writes: WriteTransaction opens the operation's own Transaction, nested without effect inside the
//   shared one or a caller's; an enciphered group file is written back on the outermost commit.
// - Ids: giveId()/rememberIdChange() hand a row id to an object; while one of the loader's transactions
//   is the outermost one, the previous id is given back if that transaction rolls back.
// - Image files: ImageFileSource decides which files an image URL may name.
class ZTCORE_EXPORT ConfigurationLoader : public QObject
{
    Q_OBJECT

public:
    using WhereMap = QMultiMap<QString, QVariant>;

    explicit ConfigurationLoader(QObject *parent = nullptr);
    ~ConfigurationLoader() override;

    // Binding and state (ConfigurationLoader.cpp).
    void setDatabase(AbstractPhysicalDatabase *database);
    AbstractPhysicalDatabase *database() const { return m_database; }
    bool isReady() const;
    // The configuration whose rows the operations read and write when they are given no id; -1 for none.
    int configurationId() const { return m_configurationId; }
    void setConfigurationId(int configurationId) { m_configurationId = configurationId; }
    bool reset();
    bool cleanDatabase();

    // Shared transaction: several saves succeed or fail together.
    bool sharedTransactionActive() const { return m_sharedTransaction != nullptr; }
    void startSharedTransaction();
    bool finishSharedTransaction(bool commit);
    void cleanSharedTransaction();

    // Generic rows.
    [[nodiscard]] bool deleteEntry(QString const &table, QMap<QString, QVariant> const &conditions);
    template <typename Element>
    QList<Element *> loadElementsFromTable(
        QString const &table, WhereMap const &conditions, Element *(*factory)(ZtSqlQuery &));

    // Id lists: "12;7;30".
    static QString idListToString(QList<int> ids);
    static QList<int> ObjectsIdFromString(QString text);

    // Lookups by row id; null when none matches.
    static Recipe *findRecipe(int id, QList<Recipe *> recipes);
    static Recipe *findRecipe(QList<Recipe *> recipes, int id);
    static RecipeCustomization *findCustomization(QList<RecipeCustomization *> customizations, int id);
    static AbstractPreparationStep *findPreparationStep(QList<AbstractPreparationStep *> steps, int id);

    // Images (ConfigurationLoaderImages.cpp). The object's own stored image, a file, a copy of another
    // row's image or a removal, written into values (or into the target row for a copy).
    template <typename ProductType>
    [[nodiscard]] static bool saveImage(
        ZtSqlQuery &query, ProductType &object, int targetId, QVariantMap &values, DatabaseImage *image);
    [[nodiscard]] static bool saveImageFileToDatabase(QUrl const &url, QMap<QString, QVariant> *values,
        DatabaseImageProviderModel::ImageType imageType, QString const &prefix, QString const &imageColumn,
        QString const &hashColumn);

    // Integrity checks (ConfigurationLoaderIntegrity.cpp). checkIntegrity() tells whether the database may be
    // loaded: each step and ingredient of exactly one kind, consistent links; read-only.
    bool checkIntegrity();
    bool checkPreparationStepIntegrity();
    bool checkIngredientIntegrity();
    bool checkLinkBetweenRecipeAndStepIntegrity();
    bool checkLinkBetweenBeverageAndRecipeIntegrity();
    bool checkPhysicalMachineLinksIntegrity();
    bool checkNutritionalInformation(QList<NutritionalInformation *> *list);

    // Nutrition (ConfigurationLoaderNutrition.cpp).
    QMap<int, NutritionalInformation *> loadNutritionalInformations();
    bool loadNutritionalInformationData(NutritionalInformation *information, int id, bool resetValue);
    bool loadSnackNutritionalInformation(Snack *snack);
    bool loadCoffeeToGoNutritionalInformation(CoffeeToGoProduct *product);
    bool loadCanisterProductNutritionalInformation(CanisterProduct *product);
    static void setNutritionalInformation(
        QScopedPointer<CanisterProduct, QScopedPointerDeleter<CanisterProduct>> &product, QJsonArray array);
    bool reloadCanisterProductNutritionalInformation(CanisterProduct *product);
    bool loadNutritionalInformation(Canister *canister);
    [[nodiscard]] bool saveNutritionalInformation(Canister *canister);
    static QJsonArray fillNutritionalArray(QList<NutritionalInformation *> informations);
    static QJsonArray fillNutritionalArrayCoffeeToGo(QList<NutritionalInformation *> informations);
    [[nodiscard]] bool saveNutritionalInformationData(NutritionalInformation *information);
    [[nodiscard]] bool saveNutritionalInformationData(QList<NutritionalInformation *> informations);
    bool addNewNutritionalInformationData(NutritionalInformation *information);
    bool addNewNutritionalInformation(int nutritionalId, int canisterProductId);
    [[nodiscard]] bool deleteNutritionalInformationData(int id);

    // Serialized settings (ConfigurationLoaderSerializedSettings.cpp).
    bool loadSerializedSettings(int configurationId);
    bool reloadSerializeSettings(QString const &name);
    SerializedSetting *serializedSetting(QString const &name);
    [[nodiscard]] bool saveSerializedSetting(SerializedSetting *setting, int configurationId);
    void clearSerializedSettings();
    [[nodiscard]] bool saveSlaveMachinesSettings(MultiMachines::SlaveMachinesSettings *settings, int configurationId);
    bool loadSlaveMachinesSettings(MultiMachines::SlaveMachinesSettings *settings, int configurationId);
    [[nodiscard]] bool saveCoffeeToGoSettings(CoffeeToGoMachine::CoffeeToGoSettings *settings, int configurationId);
    bool loadCoffeeToGoSettings(CoffeeToGoMachine::CoffeeToGoSettings *settings);

    // Module settings rows (ConfigurationLoaderModuleSettings.cpp).
    [[nodiscard]] bool saveQuickSelectionSettings(int settingsId, quickselection::QuickSelectionManager const *manager);
    [[nodiscard]] bool saveDirectSelectionSettings(int settingsId, DirectSelectionSettings const *settings);
    [[nodiscard]] bool saveDaddSettings();
    [[nodiscard]] bool saveLoyaltySettings();
    // The configuration's door and loyalty rows applied to the machine's door manager and to the loyalty
    // manager; false only when the row could not be read.
    bool loadDaddSettings();
    bool loadLoyaltySettings();
    void clearOffsets();
    static int setLimits(int value, int *minimum, int *maximum);

    // Quick-selection blocks and settings (ConfigurationLoaderQuickSelection.cpp).
    QMultiMap<int, quickselection::QuickSelectionProduct *> loadQSProduct() const;
    [[nodiscard]] bool saveOffsetsModificationDate(int settingsId, QDateTime const &date);
    bool loadQuickSelectionSettings(int settingsId, quickselection::QuickSelectionManager *manager);
    [[nodiscard]] bool saveFirstFreeQSOffset(int settingsId, int offset);
    // All or nothing: no new block is kept without its customisations. True when everything was written.
    [[nodiscard]] bool saveOffsetModification(QList<quickselection::QuickSelectionProduct *> const &createdBlocks,
        QList<quickselection::QuickSelectionProduct *> const &modifiedBlocks);

    // Prices (ConfigurationLoaderPrices.cpp).
    BeveragePrice loadPrice(int configurationId, int productId);
    QHash<int, BeveragePrice> loadPrices();
    BeveragePrice loadGlobalPrice(int configurationId);
    [[nodiscard]] bool savePrice(int configurationId, int productId, BeveragePrice *prices);
    // Writes only what differs from the stored table (the prices as the file holds them): new entries are
    // inserted, and the entries that only changed price or executive line are updated by one statement
    // per new pair of values. The same rows as savePrice, all or none of them.
    [[nodiscard]] bool savePriceChanges(
        int configurationId, int productId, BeveragePrice *prices, QVector<BeveragePrice::Price> const &stored);
    [[nodiscard]] bool saveGlobalPrice(int configurationId, BeveragePrice &prices);
    [[nodiscard]] bool deletePrice(int priceId);
    QList<int> findTokenIDs(int value, Token::TokenType type, int line);

    // Categories and product filters (ConfigurationLoaderCategories.cpp).
    QList<Category *> loadBeverageCategories(
        int configurationId, QObject *parent, int *rows = nullptr, int *columns = nullptr, bool *enabled = nullptr);
    QList<Category *> loadDisplayedBeverageCategories(
        int configurationId, QObject *parent, int *rows = nullptr, int *columns = nullptr, bool *enabled = nullptr);
    bool loadBeverageCategoriesInformations(QList<Category *> &categories, QObject *parent);
    bool loadBeverageCategoryInformations(Category *category);
    int loadCategoryType(int categoryId);
    // The image hash stored with one category row, read alone. False when it cannot be read; otherwise *found
    // tells whether the configuration and the row exist.
    bool loadCategoryImageHash(int configurationId, int categoryId, bool *found, QString *hash);
    bool loadCategoryDisplay(int configurationId, Category *category);
    [[nodiscard]] bool saveCategoryInfos(Category *category);
    [[nodiscard]] bool deleteBeverageCategory(int categoryId);
    QList<ProductFilter *> loadProductFilters(QObject *parent);
    [[nodiscard]] bool saveProductFilters(QList<ProductFilter *> filters);

    // Cup types and multicup data (ConfigurationLoaderCupTypes.cpp).
    QList<CupType *> loadCupTypes(int configurationId, QObject *parent, bool *ok = nullptr);
    CupType *loadCupType(int configurationId, int cupTypeId);
    [[nodiscard]] bool saveCupType(CupType *cupType, int configurationId);
    [[nodiscard]] bool deleteCupType(CupType *cupType);
    QList<multicup::MulticupCup *> loadMulticupCupTypes();
    QList<multicup::Column *> loadMulticupColumns();
    [[nodiscard]] bool saveMulticupCupType(multicup::MulticupCup &cup);
    [[nodiscard]] bool updateMulticupCupType(multicup::MulticupCup const &cup);
    [[nodiscard]] bool updateMulticupColumn(multicup::Column const &column);
    [[nodiscard]] bool deleteMulticupCupType(multicup::MulticupCup const &cup);
    bool duplicateMulticupData(ZtSqlQuery &query, int sourceId, int targetId) const;
    // Points the turret's cup type of the copied cup-dispenser document (under key) at the target
    // configuration's cup type of the same quantity.
    bool remapTurretCupType(SerializedSetting *setting, int sourceId, int targetId, QString const &key);

    // Configuration records (ConfigurationLoaderRecords.cpp).
    [[nodiscard]] bool saveConfiguration(Configuration *configuration);
    [[nodiscard]] bool saveConfigurationGroupInfo(QString label, QString description, QString signature);
    [[nodiscard]] bool deleteConfiguration(int configurationId);
    bool duplicateGlobalPrices(int sourceId, int targetId);

    // Configuration copies (ConfigurationLoaderDuplication.cpp). Each is all or nothing.
    // A new configuration labelled and described as given, copied from the configuration sourceId whose
    // settings rows the other ids name; true once committed.
    bool duplicateCurrentConfiguration(QString label, QString description, int sourceId, int physicalMachineId,
        int generalSettingsId, int espressoSettingsId, int energySavingSettingsId, int cleaningSettingsId,
        int lightsSettingsId, int teaBrewerSettingsId, int instantSettingsId, int screenSaverId);
    // Banner models, entities and text fields of sourceId copied to targetId, inside the caller's transaction.
    bool duplicateBannerHierarchy(int sourceId, int targetId);
    // The cup-dispenser document of targetId rewritten from sourceId's with targetId's cup types.
    bool duplicateCupDispenserSettings(int sourceId, int targetId);
    // Every other configuration's access rights replaced by those of configurationId.
    bool duplicateUserAccessForAllConfigs(int configurationId);

private:
    // The quick-selection offsets of sourceId copied to targetId, each with its own customisations.
    bool duplicateQuickSelectionOffsets(char const *signature, ZtSqlQuery &copy, int sourceId, int targetId);

public:
    // Banners, stored images and playlists (ConfigurationLoaderBanners.cpp).
    QList<core::banner::BannerModel *> loadBannerModels(core::banner::BannerManager *manager);
    [[nodiscard]] int saveBannerModel(core::banner::BannerModel const *model);
    [[nodiscard]] int saveBannerTextField(core::banner::BannerTextField const *field);
    // Only the table, image-column and id-column triples of the image providers are read.
    QByteArray loadImageFromDb(QString const &table, QString const &imageColumn, QString const &idColumn, int id);
    QByteArray loadBeverageImage(QString const &column, int id);
    QByteArray loadNutritionalImage(QString const &column, int id);
    QByteArray loadCanisterProductImage(QString const &column, int id);
    QByteArray loadCategoryImage(int id);
    QByteArray loadProductFilterImage(int id);
    QByteArray loadCupTypeImage(int id);
    QByteArray loadCanisterImage(QString const &kind, int id);
    [[nodiscard]] bool deletePlaylist(VideoPlaylist *playlist);
    [[nodiscard]] bool deletePlaylistMedia(PlaylistMedia *media);

    // Playlists, stored images, banner entities and user-manual codes (ConfigurationLoaderMedia.cpp).
    QList<VideoPlaylist *> loadPlaylists(QObject *parent);
    [[nodiscard]] bool savePlaylist(VideoPlaylist *playlist);
    [[nodiscard]] bool savePlaylistMedia(PlaylistMedia *media, int position, int playlistId);
    [[nodiscard]] static bool saveProductImages(ZtSqlQuery &query, Product *product, QVariantMap &values, int productId);
    [[nodiscard]] static bool removeImageFromDb(ZtSqlQuery &query, int canisterProductId);
    // Only the image columns of the image providers are read; readOk, when given, tells whether the read
    // succeeded (an empty column and a failed read give the same empty list).
    QVector<QByteArray> loadImagesFromDb(QString const &table, QString const &column, bool *readOk = nullptr);
    [[nodiscard]] int saveBannerEntity(core::banner::BannerEntity *entity);
    // All codes replaced, in list order, or none when a write fails.
    [[nodiscard]] bool saveUserManualQRCodes(QList<QRCodeWithTitle *> const &codes);
    QList<QRCodeWithTitle *> loadUserManualQRCodes();

    // General settings (ConfigurationLoaderGeneralSettings.cpp). Loads by configuration id or by
    // general-settings id as named.
    bool loadGeneralSettings(int configurationId, GeneralSettings *settings);
    static QList<QLocale::Language> languageIdFromString(QString text);
    bool loadOperatorSettings(GeneralSettings *settings);
    [[nodiscard]] bool saveOperatorSettings(GeneralSettings *settings, int configurationId);
    bool loadOperatorInfo(int settingsId, GeneralSettings *settings);
    [[nodiscard]] bool saveOperatorInfo(int settingsId, GeneralSettings *settings);
    bool loadFeedFixedString(int settingsId, GeneralSettings *settings);
    bool loadWebviewsUrls(int configurationId, GeneralSettings *settings);
    bool loadOrbixSettings(int settingsId, GeneralSettings *settings);
    [[nodiscard]] bool saveOrbixSettings(int settingsId, GeneralSettings *settings);
    bool loadScreenSaverSettings(int settingsId, ScreenSaverSettings *settings);
    [[nodiscard]] bool saveScreenSaverSettings(int settingsId, GeneralSettings *settings);

    // Users, favourites and tokens (ConfigurationLoaderUsers.cpp).
    bool loadUsersSettings(int configurationId, TechnicalSettings *settings);
    bool loadTechMenuFavoriteItems(int configurationId, TechnicalSettings *settings);
    [[nodiscard]] bool saveTechMenuFavoriteItem(int action, bool add, int userId);
    [[nodiscard]] bool deleteFavoritesForUser(int configurationId, int userId);
    QList<Token *> loadTokens(int configurationId, Token::TokenType type);
    // The tokens of every type given, in one reading: those of the first type, then of the next, each type's in
    // the order loadTokens(int, Token::TokenType) gives them.
    QList<Token *> loadTokens(int configurationId, QList<Token::TokenType> const &types);

    // Machine, unit, lights, audit and cup-type rows (ConfigurationLoaderMachineSettings.cpp). A new row is
    // given to the current configuration, or to its machine settings for the unit and lights rows.
    bool loadMachineSettings(int configurationId, MachineSettings *settings);
    [[nodiscard]] bool saveMachineSettings(MachineSettings *settings);
    bool loadEspressoSettings(int machineSettingsId, EspressoSettings *settings);
    [[nodiscard]] bool saveEspressoSettings(EspressoSettings *settings);
    bool loadInstantSettings(int machineSettingsId, InstantSettings *settings);
    [[nodiscard]] bool saveInstantSettings(InstantSettings *settings);
    bool loadTeaBrewerSettings(int machineSettingsId, TeaBrewerSettings *settings);
    [[nodiscard]] bool saveTeaBrewerSettings(TeaBrewerSettings *settings);
    bool loadLightsSettings(int machineSettingsId, LightsSettings *settings);
    [[nodiscard]] bool saveLightsSettings(LightsSettings *settings);
    bool loadStatsAuditSettings(int configurationId, StatsAuditSettings *settings);
    [[nodiscard]] bool saveStatsAuditSettings(StatsAuditSettings *settings);
    bool loadCupTypeSettings(CupTypeSettings *settings, int configurationId);
    [[nodiscard]] bool saveCupTypeSettings(CupTypeSettings *settings);
    [[nodiscard]] bool deleteGeneralSettings(GeneralSettings *settings);
    [[nodiscard]] bool deleteEspressoSettings(EspressoSettings *settings);
    [[nodiscard]] bool deleteEnergySettings(EnergySavingSettings *settings);
    [[nodiscard]] bool deleteCleaningSettings(CleaningSettings *settings);
    [[nodiscard]] bool deleteMachineSettings(MachineSettings *settings);
    [[nodiscard]] bool deleteTimeCleaning(TimeCleaning *cleaning);
    [[nodiscard]] bool deleteWarningCleaning(WarningCleaning *warning);

    // Cleaning (ConfigurationLoaderCleaning.cpp).
    bool loadCleaningSettings(int machineSettingsId, CleaningSettings *settings);
    QList<TimeCleaning *> loadTimeCleaning(int cleaningSettingsId, QObject *parent);
    QList<WarningCleaning *> loadWarningCleaning(int cleaningSettingsId, QObject *parent);
    QList<InactivityCleaning *> loadInactivityCleaning(int cleaningSettingsId, QObject *parent);
    QList<CleaningDose *> loadCleaningDose(int cleaningSettingsId, QObject *parent);
    [[nodiscard]] bool saveTimeCleaning(TimeCleaning *cleaning, int cleaningSettingsId);
    [[nodiscard]] bool saveWarningCleaning(WarningCleaning *warning, int cleaningSettingsId);
    [[nodiscard]] bool saveInactivityCleaning(CleaningSettings *settings);
    [[nodiscard]] bool saveCleaningDose(CleaningSettings *settings);

    // Energy saving and payment time bands (ConfigurationLoaderEnergySaving.cpp). The state saves only
    // insert; the states are owned by the loader until a settings object takes them.
    bool loadEnergySavingSettings(int machineSettingsId, EnergySavingSettings *settings);
    QList<TimeBandDataSettings *> loadEnergySavingStates(int energySettingsId);
    [[nodiscard]] bool saveEnergySavingStates(TimeBandDataSettings const *state, int energySettingsId);
    QList<TimeBandDataSettings *> loadPaymentTimeBandStates(int paymentSettingsId);
    [[nodiscard]] bool savePaymentTimeBandStates(TimeBandDataSettings const *state, int paymentSettingsId);

    // Settings saves (ConfigurationLoaderSettingsSaving.cpp, ConfigurationLoaderPaymentSettings.cpp). Each
    // writes in a transaction of its own, joining the shared one; a rolled-back insert gives the id back.
    [[nodiscard]] bool saveGeneralSettings(GeneralSettings *settings);
    [[nodiscard]] bool saveFeedFixedString(int settingsId, GeneralSettings *settings);
    [[nodiscard]] bool saveWebviewsUrls(int configurationId, GeneralSettings *settings);
    [[nodiscard]] bool saveDisplayedCategories(int configurationId, QList<Category *> categories, int rows, int columns, bool enabled);
    [[nodiscard]] bool saveCleaningSettings(CleaningSettings *settings);
    [[nodiscard]] bool saveEnergySavingSettings(EnergySavingSettings *settings);
    [[nodiscard]] bool saveUsersSettings(int configurationId, TechnicalSettings *settings);
    [[nodiscard]] bool saveUserAccess(QMap<int, QList<int>> access, int configurationId);
    QMap<int, QList<int>> loadUserAccess(int configurationId);
    bool loadDirectSelectionSettings(int settingsId, DirectSelectionSettings *settings);
    bool loadPaymentSettings(int configurationId, PaymentSettings *settings);
    [[nodiscard]] bool savePaymentSettings(PaymentSettings *settings);
    [[nodiscard]] bool saveTokens(PaymentSettings *settings, QList<Token *> tokens);

private:
    // Settings rows shared by the general, machine, cleaning and energy-saving operations.
    // Runs "SELECT * FROM table WHERE key = id" (ordered when asked), logging the statement at Debug,
    // after the signature when withSignature is set. False when it failed.
    bool selectRows(char const *signature, ZtSqlQuery &rows, QString const &table, QString const &key, int id,
        bool withSignature, QString const &ordering = QString());
    // The same, positioned on the first row; a missing row logs the signature, missing and the id at
    // Error in module Configuration.
    bool selectFirstRow(char const *signature, ZtSqlQuery &row, QString const &table, QString const &key, int id,
        char const *missing, bool withSignature);
    // Updates the row of a valid id, otherwise inserts it with the owner column added, in a transaction of
    // its own; newId receives the inserted row's id. failure is logged at Warning on a failed statement.
    [[nodiscard]] bool saveSettingsRow(char const *signature, QString const &table, QString const &idColumn, int id,
        AbstractDatabase::Values values, QString const &ownerColumn, QVariant const &owner,
        std::function<void(int)> const &newId, char const *failure);
    // Deletes the row of the id and then gives the object the id -1 through clearId.
    [[nodiscard]] bool deleteSettingsRow(char const *signature, QString const &table, QString const &idColumn, int id,
        char const *failure, std::function<void()> const &clearId);
    // The owner of a unit or lights row of the id: none for a stored row, otherwise the current
    // configuration's machine settings; false (logged) when it has none.
    bool machineSettingsOwner(char const *signature, int id, QVariant *owner);
    // Stores a row id into an object through store, remembering the previous one while the id journal is
    // open; nothing is given back once the object is gone.
    void giveObjectId(QObject *object, int previous, int id, std::function<void(int)> const &store);
    QList<TimeBandDataSettings *> loadStates(
        char const *signature, QString const &table, QString const &key, QString const &modeColumn, int id);
    [[nodiscard]] bool saveState(char const *signature, TimeBandDataSettings const *state, QString const &table, QString const &key,
        QString const &modeColumn, int id, char const *failure);

public:
    // Physical machine (ConfigurationLoaderPhysicalMachine.cpp).
    bool loadPhysicalMachine(int configurationId, PhysicalMachine *machine);
    QList<int> getPumpsIds(int machineId);
    Pump *loadPump(int pumpId, PhysicalMachine *machine);
    QList<int> getCanistersIds(int machineId);
    Canister *loadCanister(int canisterId, int *pumpId, int *coldPumpId);
    bool loadIngredientsAndAllergenic(Canister *canister);
    bool loadDefaultCalibration(Canister *canister, int machineId);
    [[nodiscard]] bool savePhysicalMachine(PhysicalMachine *machine);
    [[nodiscard]] bool savePump(Pump *pump, int machineId);
    [[nodiscard]] bool saveCanister(Canister *canister, int pumpId, int coldPumpId, int machineId);
    [[nodiscard]] bool saveIngredientsAndAllergenic(Canister *canister);
    [[nodiscard]] bool deletePhysicalMachine(PhysicalMachine *machine);
    [[nodiscard]] bool deletePump(int pumpId);
    [[nodiscard]] bool deleteCanister(int canisterId);

    // Recipes read and assembled (ConfigurationLoaderRecipes.cpp).
    QList<Recipe *> loadRecipes();
    Recipe *loadRecipe(int recipeId);
    QList<AbstractPreparationStep *> loadPreparationSteps(PhysicalMachine *machine);
    QMap<int, QList<AbstractIngredient *>> loadIngredients(PhysicalMachine *machine);
    void fillIngredientInSteps(QList<AbstractPreparationStep *> steps, PhysicalMachine &machine);
    QMap<int, int> getRecipeStepIds(int recipeId);
    static void fillRecipe(Recipe *recipe, QMap<int, int> &links, QList<AbstractPreparationStep *> &pool,
        QList<AbstractPreparationStep *> &unclaimed);
    Recipe *loadAndFillRecipe(int recipeId, PhysicalMachine *machine);

    // Recipes written (ConfigurationLoaderRecipeSaving.cpp).
    [[nodiscard]] bool saveRecipe(Recipe *recipe);
    [[nodiscard]] bool savePreparationStep(AbstractPreparationStep *step);
    [[nodiscard]] bool saveIngredient(AbstractIngredient *ingredient, int stepId);
    bool addStepToRecipe(int recipeId, int stepId, int previousStepId);
    [[nodiscard]] bool removeStepFromRecipe(int recipeId, int stepId);
    [[nodiscard]] bool deletePreparatationStep(int stepId);
    [[nodiscard]] bool deleteIngredient(int ingredientId);
    [[nodiscard]] bool deleteRecipe(Recipe *recipe);
    // Every configuration's beverage links but those of keptConfiguration (-1: none kept) stop naming the recipe:
    // an entry of a list becomes -1, and a list of it alone becomes empty unless aloneBecomesNone keeps it as -1;
    // false when a row could not be read or written.
    bool unlinkRecipeFromBeverages(int recipeId, int keptConfiguration = -1, bool aloneBecomesNone = false);

    // Customisations and adjustments (ConfigurationLoaderCustomizations.cpp).
    QList<RecipeCustomization *> loadCustomizations(QObject *parent);
    RecipeCustomization *loadCustomization(int customizationId, QObject *parent);
    static RecipeCustomization *createCustomizationFromDbRecord(QSqlRecord const &record, QObject *parent);
    QList<int> getCustomizationIds(int recipeId);
    void fillCustomizationInRecipes(QList<Recipe *> &recipes, QList<RecipeCustomization *> const &customizations,
        QList<AbstractPreparationStep *> pool, QList<AbstractPreparationStep *> &unclaimed);
    void fillCustomizationInRecipe(
        Recipe *recipe, QList<AbstractPreparationStep *> pool, QList<AbstractPreparationStep *> &unclaimed);
    bool loadCustomizationAdjustments(QList<Recipe *> const &recipes,
        QList<RecipeCustomization *> const &customizations, QList<AbstractPreparationStep *> pool,
        QList<AbstractPreparationStep *> *unclaimed);
    [[nodiscard]] bool saveCustomization(RecipeCustomization *customization, int recipeId);
    [[nodiscard]] bool saveCustomizationAdjustment(AbstractCustomizationAdjustment *adjustment, int recipeId);
    bool addCustomizationToRecipe(int recipeId, int customizationId);
    [[nodiscard]] bool removeCustomizationFromRecipe(int recipeId, int customizationId);
    [[nodiscard]] bool deleteCustomization(int customizationId);
    [[nodiscard]] bool deleteAdjustment(int adjustmentId);
    // The stored links and adjustments of a customisation or a recipe; false when the selection failed.
    bool getCustomizationRecipeIds(int customizationId, QList<int> *recipeIds);
    bool getRecipeAdjustmentIds(int recipeId, QList<int> *adjustmentIds);
    bool getCustomizationAdjustmentIds(int customizationId, QList<int> *adjustmentIds);

public:
    // Product catalogue (ConfigurationLoaderProducts.cpp, ConfigurationLoaderProductComposition.cpp,
    // ConfigurationLoaderUpsellings.cpp, ConfigurationLoaderProductSaving.cpp).

    // One product row between reading and composing: the product made for it and its whole document.
    // Destroying an element never deletes its product; clear() releases it.
    struct ZTCORE_EXPORT ProductElement
    {
        Product *product = nullptr;
        QJsonObject data;

        void clear();
        Beverage *produceBeverage() const;
        Snack *produceSnack(QMap<int, NutritionalInformation *> const &definitions) const;
        CoffeeToGoProduct *produceCoffeeToGo(QMap<int, NutritionalInformation *> const &definitions) const;
        SpecialProduct *produceSpecialProduct() const;
        Promotion *producePromotion() const;
        AbstractUpsellingItem *produceUpselling(QList<Canister *> const &canisters) const;
        // New entries (owned by the caller) for the array's elements whose id names a definition.
        static QList<NutritionalInformation *> prepareNutritionalInformations(QJsonObject const &object,
            QMap<int, NutritionalInformation *> const &definitions, QString const &arrayKey, QString const &idKey,
            QString const &valueKey);
    };
    using ProductElements = QMap<Product::ProductType, QList<ProductElement *>>;

    // The factory of each kind, built on first use and kept for the whole process.
    static QMap<Product::ProductType, ProductFactory const *> const &productFactories();

    // A row id of 0 or more reads that row alone; otherwise the rows of the kinds (all rows for none).
    ProductElements loadProducts(QList<Product::ProductType> types, int productId);
    // Frees the elements of every kind, never their products.
    static void deleteProductElements(ProductElements &elements);

    QList<Beverage *> composeBeverages(QList<Recipe *> const &recipes, QList<VideoPlaylist *> const &playlists,
        QList<AbstractUpsellingItem *> const &upsellings, QList<ProductElement *> const &elements,
        QMap<int, Product::BeverageLinkRecipe *> const &links);
    QList<Snack *> composeSnacks(QList<VideoPlaylist *> const &playlists, QList<ProductElement *> const &elements,
        QMap<int, NutritionalInformation *> const &definitions, QMap<int, Product::BeverageLinkRecipe *> const &links);
    QList<CoffeeToGoProduct *> composeCoffeeToGoProducts(QList<VideoPlaylist *> const &playlists,
        QList<ProductElement *> const &elements, QMap<int, NutritionalInformation *> const &definitions,
        QMap<int, Product::BeverageLinkRecipe *> const &links);
    QList<SpecialProduct *> composeSpecialProducts(QList<ProductElement *> const &elements,
        QMap<int, Product::BeverageLinkRecipe *> const &links, QList<VideoPlaylist *> const &playlists);
    QList<Promotion *> composePromotions(
        QList<ProductElement *> const &elements, QMap<int, Product::BeverageLinkRecipe *> const &links);
    QList<AbstractUpsellingItem *> composeUpsellings(
        QList<Canister *> const &canisters, QList<ProductElement *> const &elements);
    // The current configuration's link records by product id; the caller frees them.
    QMap<int, Product::BeverageLinkRecipe *> loadBeverageLinkRecipe();
    QMap<int, int> getPlaylistsIdForBeverages(int configurationId);
    bool fillUpsellingsForBeverage(Beverage *beverage, QList<AbstractUpsellingItem *> upsellings);

    // One product read again; null when the row is of another kind or cannot be composed.
    Beverage *loadBeverage(QList<Recipe *> recipes, QList<VideoPlaylist *> playlists,
        QList<AbstractUpsellingItem *> upsellings, int productId);
    Snack *loadSnack(QList<VideoPlaylist *> playlists, int productId);
    CoffeeToGoProduct *loadCoffeeToGo(QList<VideoPlaylist *> playlists, int productId);
    SpecialProduct *loadSpecialProduct(int productId, QList<VideoPlaylist *> const &playlists);
    Promotion *loadPromotion(int productId);
    AbstractUpsellingItem *loadUpselling(QList<Canister *> canisters, int productId);

    // Upselling documents of older databases gain the logical id of their canister.
    bool fillCanisterLogicalIds4Upsellings();
    [[nodiscard]] bool saveUpsellingsForBeverage(ZtSqlQuery &query, Beverage *beverage, int configurationId);
    [[nodiscard]] bool deleteUpsellingLinkForBeverage(int upsellingId);

    QList<CanisterProduct *> loadCanisterProductsFromJson(int canisterProductId);
    CanisterProduct *loadCanisterProduct(int canisterProductId);

    [[nodiscard]] bool saveProduct(ZtSqlQuery &query, Product *product, QJsonObject &document);
    [[nodiscard]] bool saveLinkBetweenConfigAndProductsAndRecipes(
        ZtSqlQuery &query, Product *product, int configurationId, int productId, Product::ProductType type);
    [[nodiscard]] bool saveBeverages(QList<Beverage *> beverages, int configurationId);
    [[nodiscard]] bool saveBeverage(Beverage *beverage, int configurationId);
    [[nodiscard]] bool saveSnack(Snack *snack, int configurationId);
    [[nodiscard]] bool saveCoffeeToGo(CoffeeToGoProduct *product, int configurationId);
    [[nodiscard]] bool savePromotion(Promotion *promotion, int configurationId);
    [[nodiscard]] bool saveSpecialProduct(SpecialProduct *product, int configurationId);
    [[nodiscard]] bool saveUpselling(AbstractUpsellingItem *item);
    [[nodiscard]] bool saveCanisterProduct(CanisterProduct *product);
    [[nodiscard]] bool saveProductSelectionNumber(Product const &product);
    [[nodiscard]] bool removePlayListFromProduct(int playlistId);

private:
    // The frame of the savers of one product kind with a link: refusals, own transaction, row and link.
    [[nodiscard]] bool saveLinkedProduct(char const *signature, Product *product, char const *nullText, LogLevel::Level level,
        QString const &key, QJsonObject const &object, int configurationId);
    // Composes the elements of one kind through produce, keeping those whose link record updates them.
    template <typename Kind>
    QList<Kind *> composeLinked(char const *signature, QList<ProductElement *> const &elements,
        QMap<int, Product::BeverageLinkRecipe *> const &links, QList<VideoPlaylist *> const &playlists,
        QList<Recipe *> const &recipes, char const *failure,
        std::function<Kind *(ProductElement const &)> const &produce, std::function<bool(Kind *)> const &finish = {});
    // A product without a valid item number gets one more than the greatest of the configuration's recipe
    // links (0 for none); given back when the save rolls back.
    bool giveItemNumber(ZtSqlQuery &query, Product *product, int configurationId);
    // Releases the products of every kind but the one a single-product loader asked for.
    static void releaseOtherKinds(ProductElements &elements, Product::ProductType kept);

private:
    // Deletes the rows whose key column holds the id in a transaction of its own (the statement logged when
    // asked); a failure is logged at Error with the text, followed by the id when asked.
    [[nodiscard]] bool deleteRowsById(char const *signature, char const *table, char const *key, int id, char const *failure,
        bool logged, bool idInFailure = false);

protected:
    // The operation's own transaction. Outermost, it opens the id journal: a commit keeps the ids given
    // meanwhile, a rollback (or a failed commit) gives the previous ones back. Inside another transaction it
    // joins it; a Step keeps a savepoint there instead, so that its rows and ids are kept or given back alone
    // while the rest of the transaction goes on.
    class WriteTransaction
    {
    public:
        enum Scope
        {
            Joined,
            Step
        };

        explicit WriteTransaction(ConfigurationLoader *loader, Scope scope = Joined);
        ~WriteTransaction();
        WriteTransaction(WriteTransaction const &) = delete;
        WriteTransaction &operator=(WriteTransaction const &) = delete;

        [[nodiscard]] bool commit();

    private:
        [[nodiscard]] bool savepoint(char const *statement) const;
        void giveStepBack();

        ConfigurationLoader *m_loader;
        Transaction m_transaction;
        bool m_journalOwner = false;
        bool m_done = false;
        bool m_step = false;
        bool m_stepOpen = false;
        std::size_t m_journalMark = 0;
        // The connection whose statements the outermost transaction keeps until its end (StatementCache).
        QSqlDriver const *m_statements = nullptr;
    };

    // Logs the signature and " NOT ready!" at the level (module Database) when the loader is not ready.
    bool checkReady(char const *signature, LogLevel::Level level = LogLevel::Warning) const;
    // A product's price table can be stored: a valid configuration id and a ready loader.
    bool acceptsPriceSave(int configurationId, char const *signature) const;
    ZtSqlQuery query(char const *signature) const;
    // A save's one statement: an update of the rows the key selects, or an insert when the key is empty
    // (the object has no valid id yet). An update that finds no row fails with an Error line.
    [[nodiscard]] static bool updateOrInsert(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
        AbstractDatabase::Conditions const &key);
    // An update of whatever rows the conditions select, none included.
    [[nodiscard]] static bool updateRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
        AbstractDatabase::Conditions const &where);
    // Logs the signature and ": No <what> given" at Error when the argument is null.
    static bool checkGiven(void const *argument, char const *signature, char const *what);
    // Both checks, readiness first.
    bool checkReady(char const *signature, void const *argument, char const *what) const
    {
        return checkReady(signature) && checkGiven(argument, signature, what);
    }

    // Gives the object the row id, remembering the previous one while the id journal is open.
    void giveId(DatabaseObject *object, int id);
    // Gives the price entry at the index the row id, the same way.
    void giveId(BeveragePrice *prices, int index, int id);
    // Remembers how to give a previous id back while the id journal is open.
    void rememberIdChange(std::function<void()> giveBack);

private:
    [[nodiscard]] static bool saveImageOfRow(ZtSqlQuery &query, char const *signature, int objectId, int targetId,
        QVariantMap &values, DatabaseImage *image);
    template <typename Object> static int rowId(Object const &object) { return object.dbId(); }

    // Writes one module-settings row keyed by keyColumn in a transaction of its own, keeping the columns
    // that values leave out.
    [[nodiscard]] bool writeModuleRow(
        char const *signature, QString const &table, AbstractDatabase::Values const &values, QString const &keyColumn);
    // Fills a nutritional entry from a row of the catalogue; the value becomes 0 when asked.
    static void fillNutritionalEntry(NutritionalInformation *entry, QSqlQuery const &row, bool resetValue);
    // One fresh entry per id of the product kind's fixed list; failure is logged with the product's id.
    template <typename ProductType>
    bool loadFixedNutritionalInformation(ProductType *product, char const *signature, char const *failure);

    void openIdJournal();
    void closeIdJournal(bool keep);
    // Gives back the ids given since the journal held mark entries, latest first.
    void rewindIdJournal(std::size_t mark);

    QPointer<AbstractPhysicalDatabase> m_database;
    int m_configurationId = -1;
    std::unique_ptr<WriteTransaction> m_sharedTransaction;
    bool m_idJournalOpen = false;
    std::vector<std::function<void()>> m_idJournal;
};

template <typename Element>
QList<Element *> ConfigurationLoader::loadElementsFromTable(
    QString const &table, WhereMap const &conditions, Element *(*factory)(ZtSqlQuery &))
{
    QList<Element *> elements;
    if (!checkReady(Q_FUNC_INFO))
        return elements;
    ZtSqlQuery selection = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTALLQuery(selection, table, conditions, AbstractDatabase::WhereAnd)) {
        selection.logError();
        return elements;
    }
    if (!selection.exec())
        return elements;
    while (selection.next())
        elements.append(factory(selection));
    return elements;
}

template <typename ProductType>
bool ConfigurationLoader::saveImage(
    ZtSqlQuery &query, ProductType &object, int targetId, QVariantMap &values, DatabaseImage *image)
{
    return saveImageOfRow(query, Q_FUNC_INFO, rowId(object), targetId, values, image);
}
