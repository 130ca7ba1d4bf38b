#include "configuration/Configuration.h"

#include "product/Product.h"

Configuration::Configuration(int id, ConfigurationGroup *group)
    : m_id(id)
    , m_group(group)
{
}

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
