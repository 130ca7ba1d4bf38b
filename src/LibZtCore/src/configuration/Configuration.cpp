#include "configuration/Configuration.h"

#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/CupType.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "machine/TaskSchedulerSettings.h"
#include "media/VideoPlaylist.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "usermanual/UserManual.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

// The open configuration-group database of the core environment, or null.
ConfigurationGroupDatabase *openGroupDatabase()
{
    ConfigurationGroupDatabase *database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    return database && database->dbConst().isOpen() ? database : nullptr;
}

// The setting as stored for the configuration; empty when it is not stored or nothing is open.
std::unique_ptr<SerializedSetting> loadSetting(char const *name, int idConfiguration)
{
    auto setting = std::make_unique<SerializedSetting>(QString::fromLatin1(name));
    if (ConfigurationGroupDatabase *database = openGroupDatabase())
        database->loadSerializedSetting(setting.get(), idConfiguration);
    return setting;
}

bool storeSetting(SerializedSetting const &setting, int idConfiguration)
{
    ConfigurationGroupDatabase *database = openGroupDatabase();
    return database && database->saveSerializedSetting(&setting, idConfiguration);
}

} // namespace

namespace cs = configsettings;

Configuration::Configuration(int id, ConfigurationGroup *group)
    : QObject(group)
    , m_id(id)
    , m_group(group)
    , m_machineSettings(*this)
{
    m_availableUpsellings.ownsItems = false;
}

Configuration::~Configuration() = default;

QMap<int, Canister *> Configuration::canisters() const
{
    QMap<int, Canister *> result;
    for (auto const &entry : m_canisters)
        result.insert(entry.first, entry.second.get());
    return result;
}

Canister *Configuration::addCanister(int id)
{
    auto &slot = m_canisters[id];
    if (!slot) {
        slot = std::make_unique<Canister>();
        slot->setDbId(id);
    }
    return slot.get();
}

Canister *Configuration::canisterByType(Canister::LogicalCanisterId logicalId) const
{
    for (auto const &entry : m_canisters) {
        if (entry.second->logicalId() == logicalId)
            return entry.second.get();
    }
    return nullptr;
}

// A canister without a canister product (-1) is bound to none.
Canister *Configuration::canisterByProduct(int productId) const
{
    if (productId < 0)
        return nullptr;
    for (auto const &entry : m_canisters) {
        if (entry.second->productId() == productId)
            return entry.second.get();
    }
    return nullptr;
}

Canister *Configuration::canisterByOutput(InputsOutputs::InputsOutputsUUID output) const
{
    for (auto const &entry : m_canisters) {
        if (entry.second->physicalOutput() == output)
            return entry.second.get();
    }
    return nullptr;
}

// Saving to the configuration database belongs to the configuration loader; counted until it exists.
bool Configuration::saveEspressoSettings()
{
    ++m_espressoSettingsSaves;
    return true;
}

Product *Configuration::productFromItemNumber(int itemNumber) const
{
    for (Product *product : m_products) {
        if (product && product->itemNumber() == itemNumber)
            return product;
    }
    return nullptr;
}

Product *Configuration::product(int dbId) const
{
    for (Product *product : m_products) {
        if (product && product->dbId() == dbId)
            return product;
    }
    return nullptr;
}

SerializedSetting *Configuration::serializedSetting(QString const &module)
{
    auto &slot = m_serializedSettings[module];
    if (!slot)
        slot = std::make_unique<SerializedSetting>(module);
    return slot.get();
}

bool Configuration::saveSerialized(char const *module, QList<QPair<char const *, QVariant>> const &values)
{
    QString const name = QString::fromLatin1(module);
    m_saveCounts[name] += 1;
    if (!m_savesSucceed)
        return false;
    SerializedSetting *setting = serializedSetting(name);
    for (auto const &value : values)
        setting->setValue(QString::fromLatin1(value.first), value.second);
    return true;
}

bool Configuration::saveBrewerInitAfterDoorHasBeenClosed(int value)
{
    return saveSerialized(cs::espressoSettings, { { cs::brewerInitAfterDoorHasBeenClosed, value } });
}

bool Configuration::saveFirstCoffeeBoostTime(int value)
{
    return saveSerialized(cs::espressoSettings, { { cs::firstCoffeeBoostTime, value } });
}

bool Configuration::saveStirrerSettings(int dualManagement)
{
    return saveSerialized(cs::stirrer, { { cs::dualManagement, dualManagement } });
}

bool Configuration::saveSyrupSettings(int frequency, int primingTime)
{
    return saveSerialized(
        cs::syrupSettings, { { cs::syrupFrequency, frequency }, { cs::syrupPrimingTime, primingTime } });
}

bool Configuration::saveBranchPipeGeneralSettings(
    int positionForColdWater, int positionForHotWater, int delayReturnHomeAfterDrink)
{
    return saveSerialized(cs::branchPipeSettings,
        { { cs::branchPipePositionForColdWater, positionForColdWater },
            { cs::branchPipePositionForHotWater, positionForHotWater },
            { cs::branchReturnToHomeAfterDrink, delayReturnHomeAfterDrink } });
}

bool Configuration::savePositionForHotWater(int position)
{
    return saveSerialized(cs::branchPipeSettings, { { cs::branchPipePositionForHotWater, position } });
}

bool Configuration::savePreDeliveringGeneralSettings(
    bool rinseHotWater, bool rinseWhippers, bool heatHotWater, bool coolColdWater, bool espressoHeating)
{
    return saveSerialized(cs::PreDeliveringSettings,
        { { cs::hotWaterRinse, rinseHotWater }, { cs::whipperRinse, rinseWhippers },
            { cs::hotWaterHeating, heatHotWater }, { cs::coldWaterCooling, coolColdWater },
            { cs::espressoWaterHeating, espressoHeating } });
}

bool Configuration::saveEspressoBoost(int boostTimeBrewer1, int boostTimeBrewer2)
{
    return saveSerialized(cs::PreDeliveringSettings,
        { { cs::espressoBrewer1StartBoostTime, boostTimeBrewer1 },
            { cs::espressoBrewer2StartBoostTime, boostTimeBrewer2 } });
}

bool Configuration::saveCupCarrierGeneralSettings(
    int cupDropPositionTimeAdjustment, int dispensingVanePositionTimeAdjustment)
{
    return saveSerialized(cs::cupCarrierSettings,
        { { cs::cupCarrierCupDropPosTimeAdj, cupDropPositionTimeAdjustment },
            { cs::cupCarrierDispensingVanePosTimeAdj, dispensingVanePositionTimeAdjustment } });
}

bool Configuration::saveSetLayout(int nation) { return saveSerialized(cs::setLayout, { { cs::Nation, nation } }); }

bool Configuration::countSave(QString const &name)
{
    m_saveCounts[name] += 1;
    return m_savesSucceed;
}

QList<Token *> Configuration::loadTokens(Token::TokenType type) const
{
    QList<Token *> stored;
    QList<Token *> tokens;
    for (auto const &token : m_storedTokens) {
        if (token->type() == type)
            stored.append(token.get());
    }
    Token::deepCopyTokensList(&tokens, stored, false);
    return tokens;
}

void Configuration::setStoredTokens(QList<Token *> const &tokens)
{
    QList<Token *> copies;
    Token::deepCopyTokensList(&copies, tokens, false);
    m_storedTokens.clear();
    for (Token *copy : copies)
        m_storedTokens.emplace_back(copy);
}

bool Configuration::saveTokens(bool applySettings)
{
    if (!countSave(QStringLiteral("tokens")))
        return false;
    setStoredTokens(m_paymentSettings.coins() + m_paymentSettings.bills() + m_paymentSettings.parallelCoins());
    return !applySettings || m_paymentSettings.applyPaymentSettings();
}

bool Configuration::saveGeneralSettings() { return countSave(QStringLiteral("generalSettings")); }
bool Configuration::saveCleaningSettings() { return countSave(QStringLiteral("cleaningSettings")); }
bool Configuration::loadCleaningSettings() { return countSave(QStringLiteral("loadCleaningSettings")); }
bool Configuration::saveInactivityCleaning() { return countSave(QStringLiteral("inactivityCleaning")); }
bool Configuration::saveCleaningDose() { return countSave(QStringLiteral("cleaningDose")); }

bool Configuration::savePlaylist(VideoPlaylist *playlist) { return playlist && countSave(QStringLiteral("playlist")); }

void Configuration::addPlaylist(VideoPlaylist *playlist)
{
    if (!playlist || m_playlists.contains(playlist))
        return;
    playlist->setParent(this);
    m_playlists.append(playlist);
}

VideoPlaylist *Configuration::playlistForId(int id) const
{
    for (VideoPlaylist *playlist : m_playlists) {
        if (playlist->dbId() == id)
            return playlist;
    }
    return nullptr;
}

void Configuration::loadRebootSystemSettings(TaskSchedulerSettings *settings)
{
    if (!settings)
        return;
    std::unique_ptr<SerializedSetting> const setting = loadSetting(configsettings::rebootSystemSettings, m_id);
    QList<TaskTime *> tasks;
    for (QJsonValue const &value : setting->array(QString::fromLatin1(configsettings::rebootSystemTime))) {
        QJsonObject const task = value.toObject();
        tasks.append(new TaskTime(task.value(QStringLiteral("day")).toInt(), task.value(QStringLiteral("hour")).toInt(),
            task.value(QStringLiteral("min")).toInt()));
    }
    settings->initSchedulation(tasks);
}

bool Configuration::saveRebootSystemSettings(TaskSchedulerSettings *settings)
{
    if (!settings)
        return false;
    QJsonArray tasks;
    for (TaskTime *task : settings->schedulationList()) {
        if (!task)
            continue;
        tasks.append(QJsonObject { { QStringLiteral("day"), task->day() }, { QStringLiteral("hour"), task->hour() },
            { QStringLiteral("min"), task->min() } });
    }
    SerializedSetting setting(QString::fromLatin1(configsettings::rebootSystemSettings));
    setting.setArray(QString::fromLatin1(configsettings::rebootSystemTime), tasks);
    return storeSetting(setting, m_id);
}

void Configuration::loadDSTGeneralSettings()
{
    using namespace configsettings;
    std::unique_ptr<SerializedSetting> const setting = loadSetting(configsettings::dstGeneralSettings, m_id);
    auto const value
        = [&setting](char const *key, int missing) { return setting->valueInt(QString::fromLatin1(key), missing); };
    m_dstGeneralSettings.setTimeZone(DSTGeneralSettings::TimeZone(value(dstZone, 0)));
    SummerTimeGeneral *start = m_dstGeneralSettings.summerTimeGeneralStart();
    start->setWeek(SummerTimeGeneral::WeekNumber(value(dstStartWeek, -1)));
    start->setDay(SummerTimeGeneral::DayNumber(value(dstStartDay, -1)));
    start->setMonth(SummerTimeGeneral::MonthNumber(value(dstStartMonth, -1)));
    start->setHour(value(dstStartHour, 0));
    start->setMinute(value(dstStartMinute, 0));
    SummerTimeGeneral *end = m_dstGeneralSettings.summerTimeGeneralEnd();
    end->setWeek(SummerTimeGeneral::WeekNumber(value(dstEndWeek, -1)));
    end->setDay(SummerTimeGeneral::DayNumber(value(dstEndDay, -1)));
    end->setMonth(SummerTimeGeneral::MonthNumber(value(dstEndMonth, -1)));
    end->setHour(value(dstEndHour, 0));
    end->setMinute(value(dstEndMinute, 0));
}

bool Configuration::saveDSTGeneralSettings(DSTGeneralSettings *settings)
{
    using namespace configsettings;
    if (!settings)
        return false;
    SerializedSetting setting(QString::fromLatin1(configsettings::dstGeneralSettings));
    auto const set = [&setting](char const *key, int value) { setting.setValue(QString::fromLatin1(key), value); };
    set(dstZone, settings->timeZone());
    SummerTimeGeneral const *start = settings->summerTimeGeneralStart();
    set(dstStartWeek, start->week());
    set(dstStartDay, start->day());
    set(dstStartMonth, start->month());
    set(dstStartHour, start->hour());
    set(dstStartMinute, start->minute());
    SummerTimeGeneral const *end = settings->summerTimeGeneralEnd();
    set(dstEndWeek, end->week());
    set(dstEndDay, end->day());
    set(dstEndMonth, end->month());
    set(dstEndHour, end->hour());
    set(dstEndMinute, end->minute());
    return storeSetting(setting, m_id);
}

CupType *Configuration::cupTypeInTurret(int cupTypeId) const
{
    for (CupType *cupType : m_cupTypes) {
        if (cupType && cupType->dbId() == cupTypeId)
            return cupType;
    }
    return nullptr;
}

int Configuration::maximumQuantityCupInTurretN(bool turret1)
{
    CupType const *cupType = cupTypeInTurret(m_machineSettings.cupTypeIdInTurretN(turret1));
    return cupType ? cupType->maximumQuantity() : 0;
}

namespace {

template <typename Kind> QList<Kind *> productsOfKind(QList<Product *> const &products)
{
    QList<Kind *> found;
    for (Product *product : products) {
        if (auto *kind = qobject_cast<Kind *>(product))
            found.append(kind);
    }
    return found;
}

} // namespace

QList<Snack *> Configuration::snacks() const { return productsOfKind<Snack>(m_products); }

QList<CoffeeToGoProduct *> Configuration::coffeeToGoProducts() const
{
    return productsOfKind<CoffeeToGoProduct>(m_products);
}

QList<Promotion *> Configuration::promotions() const { return productsOfKind<Promotion>(m_products); }

QList<Product *> Configuration::updateProductUsability()
{
    bool const rootDisplayed = std::any_of(m_categories.begin(), m_categories.end(), [](Category const *category) {
        return category->isDisplayed() && category->categoryType() == Category::RootType;
    });
    m_usedProducts.clear();
    for (Product *product : qAsConst(m_products)) {
        if (product->isDisplayed() || (rootDisplayed && qobject_cast<Snack *>(product)))
            m_usedProducts.append(product);
    }
    return m_usedProducts;
}

Product *Configuration::productFromDbId(int dbId) const { return product(dbId); }

void Configuration::loadUserManual(UserManual &manual) const
{
    ConfigurationLoader loader;
    loader.setDatabase(openGroupDatabase());
    manual.setQRCodes(loader.loadUserManualQRCodes());
}

bool Configuration::saveUserManual(UserManual const &manual) const
{
    ConfigurationLoader loader;
    loader.setDatabase(openGroupDatabase());
    return loader.saveUserManualQRCodes(manual.codes());
}

Product *Configuration::productFromSelectionNumber(int selectionNumber) const
{
    for (Product *product : m_products) {
        if (product && product->selectionNumber() == selectionNumber)
            return product;
    }
    return nullptr;
}

void Configuration::loadAvailableBeverages()
{
    m_availableBeverages.clear();
    for (Product *product : qAsConst(m_products)) {
        auto *beverage = qobject_cast<Beverage *>(product);
        if (!beverage)
            continue;
        beverage->setIsAvailable(beverage->isValid());
        if (beverage->isValid() && beverage->dbId() >= 0)
            m_availableBeverages.append(beverage);
    }
}
