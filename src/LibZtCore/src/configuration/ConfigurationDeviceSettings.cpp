// Configuration: the device-side values kept in modules of the configuration (cup dispenser, multi-cup,
// modem, EVA-DTS customisation and the small unit values) and the boiler save.
#include "configuration/Configuration.h"

#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/ModuleValues.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include "Log.h"
#include "LogFormatter.h"

#include <tuple>

namespace cs = configsettings;
using namespace modulevalues;

namespace {

QString key(char const *name) { return QString::fromLatin1(name); }

Machine *machine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// How each cup-dispenser time is stored: its key, its default and milliseconds per stored unit (10 for
// hundredths of a second, 100 for tenths).
struct StoredTime
{
    CupDispenserSettings::Duration duration;
    char const *key;
    // Counted in stored units, not milliseconds: 180 with a unit of 10 loads as 1800 ms.
    int missing;
    // Must not be zero: loading multiplies by it and saving divides by it.
    int unit;
};

// Loading and saving both walk this table, so a time added here is read and written with the same
// unit. A stored 25 becomes 2500 ms for a carrier time in tenths, but 250 ms for a settling time.
StoredTime const storedTimes[] = {
    { CupDispenserSettings::CupSettling, cs::cupDispenserSettlingTime, 180, 10 },
    { CupDispenserSettings::WaitingCupPresence, cs::cupDispenserWaitingCupPresenceTime, 0, 10 },
    { CupDispenserSettings::Cup2Settling, cs::cup2DispenserSettlingTime, 40, 10 },
    { CupDispenserSettings::Cup1Carrier, cs::cupCarrierTimeFirst, 0, 100 },
    { CupDispenserSettings::Cup2Carrier, cs::cupCarrierTimeSecond, 0, 100 },
    { CupDispenserSettings::Cup2CarrierDelay, cs::cup2CarrierTime, 150, 10 },
};

} // namespace

// Fills the cup-dispenser settings from their module. A key that is not stored gives its default,
// so an empty module loads too and the result is true.
bool Configuration::loadCupDispenserSettings()
{
    CupDispenserSettings *cups = m_machineSettings.cupDispenserSettings();
    QJsonObject const module = serializedSetting(key(cs::cupDispenserSettings))->content();
    for (StoredTime const &time : storedTimes)
        cups->setMilliseconds(time.duration, readInt64(module, time.key, time.missing) * time.unit);
    cups->setCupSwitch(readBool(module, cs::cupSwitch, false));
    cups->setCrossContamination(readBool(module, cs::crossContamination, false));
    cups->setChooseWhereDelivery(readBool(module, cs::chooseWhereDelivery, false));
    // The constraint key decides whenever it is stored. Without it the older yes/no key is
    // translated: true becomes OwnCup, false or absent becomes None.
    if (module.contains(key(cs::cupConstraints))) {
        cups->setCupConstraints(
            CupDispenserSettings::CupConstraints(readInt(module, cs::cupConstraints, CupDispenserSettings::None)));
    } else {
        cups->setCupConstraints(
            readBool(module, cs::ownCupMandatory, false) ? CupDispenserSettings::OwnCup : CupDispenserSettings::None);
    }
    return true;
}

// Puts the values into the module one by one and stores the module once at the end. The constraint
// key is written on each save, so later loads no longer fall back on the older key.
bool Configuration::saveCupDispenserSettings()
{
    CupDispenserSettings const *cups = m_machineSettings.cupDispenserSettings();
    SerializedSetting *module = serializedSetting(key(cs::cupDispenserSettings));
    // The integer division drops what is smaller than one stored unit: 1855 ms at 10 ms per unit
    // is stored as 185 and loads back as 1850 ms.
    for (StoredTime const &time : storedTimes)
        module->setValue(key(time.key), static_cast<long long>(cups->milliseconds(time.duration) / time.unit));
    module->setValue(key(cs::cupSwitch), cups->cupSwitch());
    module->setValue(key(cs::crossContamination), cups->crossContamination());
    module->setValue(key(cs::chooseWhereDelivery), cups->chooseWhereDelivery());
    // The older key is kept up to date only where it is stored already.
    if (module->keyExists(key(cs::ownCupMandatory)))
        module->setValue(key(cs::ownCupMandatory), cups->cupConstraints() == CupDispenserSettings::OwnCup);
    module->setValue(key(cs::cupConstraints), int(cups->cupConstraints()));
    return storeModule(module);
}

bool Configuration::saveCupTypeInTurret(int cupTypeTurret1, int cupTypeTurret2)
{
    if (!saveModuleValues(cs::cupDispenserSettings,
            { { cs::cupTypeTurret1, cupTypeTurret1 }, { cs::cupTypeTurret2, cupTypeTurret2 } }))
        return false;
    // Sent after the store has succeeded, so listeners are not told of turret types that were
    // refused.
    emit cupTypeInTurretChanged();
    return true;
}

// Hands the multi-cup values to the manager. With reload set the module is first read again from
// storage, which is how saveMulticupSettings throws away values already put in memory. Without a
// machine or manager the result is still true: there is nobody to hand the values to.
bool Configuration::loadMulticupSettings(bool reload)
{
    QString const name = key(cs::MulticupSettings);
    // A module that is not stored reloads as empty, so nothing written since survives.
    if (reload && !m_loader.reloadSerializeSettings(name))
        serializedSetting(name)->clear();
    Machine *owner = machine();
    multicup::MulticupManager *manager = owner ? owner->multicupManager() : nullptr;
    if (!manager)
        return true;
    QJsonObject const module = serializedSetting(name)->content();
    manager->setTimeAfterRemoveCup(readInt(module, cs::timeAfterRemoveCup, 200));
    manager->setCupCatcherDisabled(readBool(module, cs::cupCatcherDisabled, false));
    // This flag governs the blocking flag below. Without the sensor a multi-cup failure blocks
    // whatever the module says; with it the stored value counts, and an absent one means no
    // blocking.
    bool const useCupSensor = readBool(module, cs::useCupSensor, false);
    manager->setUseCupSensor(useCupSensor);
    manager->setBlockOnMulticupFailure(useCupSensor ? readBool(module, cs::blockOnMulticupFailure, false) : true);
    return true;
}

// Takes the keys of the map as key names of the module, unchecked. The order is memory, device,
// storage: the module is stored last, so a device that refuses the values keeps them from being
// stored.
bool Configuration::saveMulticupSettings(QMap<QString, QVariant> const &values, bool apply)
{
    SerializedSetting *module = serializedSetting(key(cs::MulticupSettings));
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        module->setValue(value.key(), value.value());
    Machine *owner = machine();
    // With apply set, a missing machine counts as a refusal. The reload undoes the values just
    // written into the module.
    if (apply && (!owner || !owner->updateMulticupDeviceParameters())) {
        loadMulticupSettings(true);
        return false;
    }
    if (storeModule(module))
        return true;
    // Not stored: the manager and the device go back to the stored values.
    loadMulticupSettings(true);
    // The owner cannot be null here: with apply set, a null machine has already led to the return
    // above.
    if (apply) {
        // Best effort: the device follows the stored values back; the refused store is the failure reported.
        std::ignore = owner->updateMulticupDeviceParameters();
    }
    return false;
}

bool Configuration::loadModemSettings(ModemParameters *parameters)
{
    if (!parameters)
        return false;
    QJsonObject const module = serializedSetting(key(cs::ModemSettings))->content();
    parameters->setIsEnabled(readBool(module, cs::Enabled, false));
    // The value the parameters already hold serves as the default, so a module without this key
    // leaves it unchanged; the two flags fall back to false instead.
    parameters->setApn(readString(module, cs::APN, parameters->apn()));
    parameters->setRoaming(readBool(module, cs::Roaming, false));
    if (Machine *owner = machine())
        emit owner->modemManager()->modemSettingsChanged();
    return true;
}

bool Configuration::saveModemSettings(ModemParameters *parameters)
{
    if (!parameters)
        return false;
    return saveModuleValues(cs::ModemSettings,
        { { cs::Enabled, parameters->isEnabled() }, { cs::APN, parameters->apn() },
            { cs::Roaming, parameters->roaming() } });
}

// Both numbers are checked before the cast to their enum, each on its own, so an unknown one does
// not reset the other. The replacement is not written back to the module by this load.
bool Configuration::loadEvadtsCustomizationSettings()
{
    using Settings = BaseEvadtsCustomizationSettings;
    QJsonObject const module = serializedSetting(key(cs::evadtsCustomization))->content();
    // A stored value that is no mode reads as the default: the menus have no text for it.
    int mode = readInt(module, cs::CustomizationMode, Settings::Off);
    // Both limits are accepted values. A mode added after the last one would load as Off until
    // this test is widened.
    if (mode < Settings::Off || mode > Settings::Pa7ToLa1CashLess1_2) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": the stored customization mode" << mode << "is unknown, Off used";
        mode = Settings::Off;
    }
    int resetMode = readInt(module, cs::ResetMode, Settings::AutoResetMode);
    if (resetMode < Settings::AutoResetMode || resetMode > Settings::SaveMode) {
        LogFormatter(LogLevel::Warning).log(Log::Configuration)
            << Q_FUNC_INFO << ": the stored reset mode" << resetMode << "is unknown, Auto mode used";
        resetMode = Settings::AutoResetMode;
    }
    m_evadtsCustomizationSettings.setCustomizationMode(Settings::EvadtsCustomizationMode(mode));
    m_evadtsCustomizationSettings.setEvadtsResetMode(Settings::EvadtsIntervalResetMode(resetMode));
    return true;
}

// The enums are stored as plain numbers, so renumbering their values would change the meaning of
// what is already stored.
bool Configuration::saveEvadtsCustomizationSettings()
{
    return saveModuleValues(cs::evadtsCustomization,
        { { cs::CustomizationMode, int(m_evadtsCustomizationSettings.customizationMode()) },
            { cs::ResetMode, int(m_evadtsCustomizationSettings.evadtsResetMode()) } });
}

bool Configuration::saveBoilerSettings(int firstCoffeeboostTime, int boostTimeBrewer1, int boostTimeBrewer2)
{
    return saveBoilerSettings(firstCoffeeboostTime, boostTimeBrewer1, boostTimeBrewer2, true);
}

// Runs as a chain that stops at the first refused store; the steps done before it are not undone
// here. The boiler parameters are sent last, once the values are stored. With saveInstant false
// the instant settings are left out.
bool Configuration::saveBoilerSettings(
    int firstCoffeeboostTime, int boostTimeBrewer1, int boostTimeBrewer2, bool saveInstant)
{
    MachineSettings &settings = m_machineSettings;
    // When boost on the first instant meets hot water heating, the heating is switched off: false
    // takes its place in the call and the other four flags are passed on as they are. A failure
    // here is logged and does not stop the chain.
    if (settings.boostInstantType() == MachineSettings::BoostOnFirstInstant && settings.hotWaterHeating()) {
        bool const stored = settings.preDeliveringSaveSettings(settings.hotWaterRinsing(), settings.whippersRinsing(),
            false, settings.coldWaterCooling(), settings.espressoWaterHeating());
        LogFormatter(LogLevel::Info).log(Log::Configuration)
            << Q_FUNC_INFO
            << (stored ? "Pre-delivery heating instant disabled"
                       : "Failed to save Machine Settings-Pre-delivery heating instant enabled");
    }
    if (!espressoSettings()->saveFirstCoffeeBoostTime(firstCoffeeboostTime))
        return false;
    if (!m_loader.saveMachineSettings(&settings))
        return false;
    // For a machine without this brewer the two boost times are ignored and the chain goes on.
    if (m_physicalMachine.hasTossaniBrewer()
        && !settings.saveEspressoStartBoostTime(boostTimeBrewer1, boostTimeBrewer2))
        return false;
    if (saveInstant && !m_loader.saveInstantSettings(settings.instantSettings()))
        return false;
    EnergySavingSettings *energy = settings.energySavingSettings();
    if (energy->boilerTempStandardImpact()) {
        energy->setBoilerTempStandardImpact(false);
        if (!saveEnergySavingSettings())
            return false;
    }
    // Without a machine the result is false although the values above are stored, because the
    // parameters could not be sent.
    Machine *owner = machine();
    return owner && owner->erogationManager()->sendBoilerParametersToAB();
}

bool Configuration::saveBrewerInitAfterDoorHasBeenClosed(int value)
{
    return saveModuleValues(cs::espressoSettings, { { cs::brewerInitAfterDoorHasBeenClosed, value } });
}

bool Configuration::saveFirstCoffeeBoostTime(int value)
{
    return saveModuleValues(cs::espressoSettings, { { cs::firstCoffeeBoostTime, value } });
}

bool Configuration::saveOwnCup(bool ownCup)
{
    return saveModuleValues(cs::cupDispenserSettings, { { cs::cupDispenserOwnCup, ownCup } });
}

bool Configuration::saveSyrupSettings(int frequency, int primingTime)
{
    return saveModuleValues(
        cs::syrupSettings, { { cs::syrupFrequency, frequency }, { cs::syrupPrimingTime, primingTime } });
}

bool Configuration::saveStirrerSettings(int dualManagement)
{
    return saveModuleValues(cs::stirrer, { { cs::dualManagement, dualManagement } });
}

// Shares its module with saveEspressoBoost; each method names its own keys, so neither has to pass
// the values of the other.
bool Configuration::savePreDeliveringGeneralSettings(
    bool rinseHotWater, bool rinseWhippers, bool heatHotWater, bool coolColdWater, bool espressoHeating)
{
    return saveModuleValues(cs::PreDeliveringSettings,
        { { cs::hotWaterRinse, rinseHotWater }, { cs::whipperRinse, rinseWhippers },
            { cs::hotWaterHeating, heatHotWater }, { cs::coldWaterCooling, coolColdWater },
            { cs::espressoWaterHeating, espressoHeating } });
}

bool Configuration::saveEspressoBoost(int boostTimeBrewer1, int boostTimeBrewer2)
{
    return saveModuleValues(cs::PreDeliveringSettings,
        { { cs::espressoBrewer1StartBoostTime, boostTimeBrewer1 },
            { cs::espressoBrewer2StartBoostTime, boostTimeBrewer2 } });
}

bool Configuration::saveBranchPipeGeneralSettings(
    int positionForColdWater, int positionForHotWater, int delayReturnHomeAfterDrink)
{
    return saveModuleValues(cs::branchPipeSettings,
        { { cs::branchPipePositionForColdWater, positionForColdWater },
            { cs::branchPipePositionForHotWater, positionForHotWater },
            { cs::branchReturnToHomeAfterDrink, delayReturnHomeAfterDrink } });
}

// Writes the same key as saveBranchPipeGeneralSettings, for a caller that has just the hot water
// position to change.
bool Configuration::savePositionForHotWater(int position)
{
    return saveModuleValues(cs::branchPipeSettings, { { cs::branchPipePositionForHotWater, position } });
}

bool Configuration::saveCupCarrierGeneralSettings(
    int cupDropPositionTimeAdjustment, int dispensingVanePositionTimeAdjustment)
{
    return saveModuleValues(cs::cupCarrierSettings,
        { { cs::cupCarrierCupDropPosTimeAdj, cupDropPositionTimeAdjustment },
            { cs::cupCarrierDispensingVanePosTimeAdj, dispensingVanePositionTimeAdjustment } });
}

bool Configuration::saveSetLayout(int nation) { return saveModuleValues(cs::setLayout, { { cs::Nation, nation } }); }
