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
        slot->id = id;
    }
    return slot.get();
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
