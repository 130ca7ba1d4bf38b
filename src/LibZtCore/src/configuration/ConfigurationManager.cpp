#include "configuration/ConfigurationManager.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/Category.h"

ConfigurationManager::ConfigurationManager(QObject *parent)
    : QObject(parent)
{
}

ConfigurationManager::~ConfigurationManager() = default;

bool ConfigurationManager::decryptConfigurationGroup(QString const &encipheredFile, QString const &plainFile)
{
    return AbstractPhysicalDatabase::decipherFile(encipheredFile, plainFile, dbsecrets::configurationGroupKey());
}

void ConfigurationManager::setConfigurationGroup(ConfigurationGroupDatabase *group)
{
    m_pConfigurationGroup = group;
    emit configurationGroupChanged();
}

void ConfigurationManager::setConfiguration(Configuration *configuration)
{
    m_pConfiguration = configuration;
    disconnect(m_rebootScheduleConnection);
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (configuration && machine) {
        m_rebootScheduleConnection
            = connect(configuration->rebootSystemSettings(), &TaskSchedulerSettings::scheduledTasksChanged,
                machine->rebootManager(), &RebootManager::updateRebootTimers);
    }
    emit configurationChanged(configuration);
}

void ConfigurationManager::updatePaymentExecutiveLines()
{
    if (gCoreEnv)
        gCoreEnv->updatePaymentExecutiveLines();
}
