// Serialized settings of ConfigurationLoader: forwarding to the bound database's cache, and the
// slave-machine and coffee-to-go documents kept on top of it.
#include "database/ConfigurationLoader.h"

#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/SerializedSetting.h"
#include "multimachines/SlaveMachinesSettings.h"

#include "Log.h"
#include "LogFormatter.h"

namespace db = configdb;

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesSettings;

namespace {

QString key(char const *name) { return QLatin1String(name); }

} // namespace

bool ConfigurationLoader::loadSerializedSettings(int configurationId)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    return m_database->loadSerializedSettings(configurationId);
}

bool ConfigurationLoader::reloadSerializeSettings(QString const &name)
{
    if (!checkReady(Q_FUNC_INFO))
        return false;
    return m_database->reloadSerializedSetting(name, m_configurationId);
}

SerializedSetting *ConfigurationLoader::serializedSetting(QString const &name)
{
    if (!m_database) {
        // Never null: without a database the setting belongs to the loader.
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << " NOT ready!";
        for (SerializedSetting *setting : findChildren<SerializedSetting *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (setting->name() == name)
                return setting;
        }
        return new SerializedSetting(name, this);
    }
    return m_database->serializedSetting(name);
}

bool ConfigurationLoader::saveSerializedSetting(SerializedSetting *setting, int configurationId)
{
    if (!checkReady(Q_FUNC_INFO, setting, "setting"))
        return false;
    return m_database->saveSerializedSetting(setting, configurationId);
}

void ConfigurationLoader::clearSerializedSettings()
{
    if (m_database)
        m_database->clearSerializedSettings();
}

bool ConfigurationLoader::saveSlaveMachinesSettings(SlaveMachinesSettings *settings, int configurationId)
{
    if (!checkReady(Q_FUNC_INFO, settings, "settings"))
        return false;
    SerializedSetting *document = serializedSetting(key(db::SlaveMachinesSettings));
    document->setValue(key(db::slave_machine), settings->slaveMachineType(BaseSlaveMachine::FirstSlaveMachine));
    document->setValue(key(db::enabled), settings->isEnabled());
    document->setValue(key(db::second_slave_machine), settings->slaveMachineType(BaseSlaveMachine::SecondSlaveMachine));
    document->setValue(key(db::skip_customization), settings->skipProductCustomization());
    document->setValue(
        key(db::slave_machine_name), QVariant(settings->slaveMachineName(BaseSlaveMachine::FirstSlaveMachine)));
    document->setValue(
        key(db::second_slave_machine_name), QVariant(settings->slaveMachineName(BaseSlaveMachine::SecondSlaveMachine)));
    return saveSerializedSetting(document, configurationId);
}

bool ConfigurationLoader::loadSlaveMachinesSettings(SlaveMachinesSettings *settings, int configurationId)
{
    if (!checkReady(Q_FUNC_INFO, settings, "settings"))
        return false;
    QString const name = key(db::SlaveMachinesSettings);
    bool const stored = m_database && m_database->isSerializedSettingPresent(name);
    SerializedSetting *document = serializedSetting(name);
    settings->setEnabled(document->value(key(db::enabled), false).toBool());
    settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine,
        document->value(key(db::slave_machine), int(SlaveMachinesSettings::Undefined)).toInt());
    settings->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine,
        document->value(key(db::second_slave_machine), int(SlaveMachinesSettings::Undefined)).toInt());
    settings->setSkipProductCustomization(document->value(key(db::skip_customization), false).toBool());
    settings->setSlaveMachineName(
        BaseSlaveMachine::FirstSlaveMachine, document->value(key(db::slave_machine_name), QString()).toString());
    settings->setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine,
        document->value(key(db::second_slave_machine_name), QString()).toString());
    // A configuration without the document gets an empty one of its own; a stored document goes back with
    // its missing members written with their defaults.
    if (stored) {
        if (!document->keyExists(key(db::enabled)))
            document->setValue(key(db::enabled), false);
        if (!document->keyExists(key(db::slave_machine)))
            document->setValue(key(db::slave_machine), int(SlaveMachinesSettings::Undefined));
        if (!document->keyExists(key(db::second_slave_machine)))
            document->setValue(key(db::second_slave_machine), int(SlaveMachinesSettings::Undefined));
        if (!document->keyExists(key(db::skip_customization)))
            document->setValue(key(db::skip_customization), false);
        if (!document->keyExists(key(db::slave_machine_name)))
            document->setValue(key(db::slave_machine_name), QVariant(QString()));
        if (!document->keyExists(key(db::second_slave_machine_name)))
            document->setValue(key(db::second_slave_machine_name), QVariant(QString()));
    }
    return saveSerializedSetting(document, configurationId);
}

bool ConfigurationLoader::saveCoffeeToGoSettings(CoffeeToGoMachine::CoffeeToGoSettings *settings, int configurationId)
{
    if (!checkReady(Q_FUNC_INFO, settings, "settings"))
        return false;
    SerializedSetting *document = serializedSetting(key(db::CoffeeToGoSettings));
    document->setValue(key(db::enabled), settings->isEnabled());
    document->setValue(key(db::fanTime), settings->fanTime());
    document->setValue(key(db::openDoorTime), settings->openDoorTime());
    document->setValue(key(db::rotationSelectionEnabled), settings->rotationSelectionEnabled());
    document->setValue(key(db::lidDisabled), settings->property("lidDisabled").toBool());
    document->setArray(key(db::spiralsGroups), settings->saveSpiralsGroups());
    return saveSerializedSetting(document, configurationId);
}

bool ConfigurationLoader::loadCoffeeToGoSettings(CoffeeToGoMachine::CoffeeToGoSettings *settings)
{
    if (!checkGiven(settings, Q_FUNC_INFO, "settings"))
        return false;
    SerializedSetting *document = serializedSetting(key(db::CoffeeToGoSettings));
    settings->setEnabled(document->value(key(db::enabled), false).toBool());
    settings->setOpenDoorTime(document->value(key(db::openDoorTime), 20).toInt());
    settings->setFanTime(document->value(key(db::fanTime), 5).toInt());
    settings->setRotationSelectionEnabled(document->value(key(db::rotationSelectionEnabled), false).toBool());
    settings->setLidDisabled(document->value(key(db::lidDisabled), false).toBool());
    settings->loadSpiralsGroups(document->array(key(db::spiralsGroups)));
    return true;
}
