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

} // namespace

Configuration::Configuration(int id, ConfigurationGroup *group)
    : QObject(group)
    , m_id(id)
    , m_group(group)
    , m_machineSettings(*this)
{
    m_availableUpsellings.ownsItems = false;
    m_loader.setDatabase(gCoreEnv ? gCoreEnv->configurationGroup() : nullptr);
    m_loader.setConfigurationId(id);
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
