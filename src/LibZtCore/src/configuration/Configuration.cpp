#include "configuration/Configuration.h"

#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/SerializedSetting.h"
#include "product/Product.h"

namespace cs = configsettings;

Configuration::Configuration(int id, ConfigurationGroup *group)
    : m_id(id)
    , m_group(group)
    , m_machineSettings(*this)
{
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
    return saveSerialized(cs::syrupSettings, { { cs::syrupFrequency, frequency }, { cs::syrupPrimingTime, primingTime } });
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
