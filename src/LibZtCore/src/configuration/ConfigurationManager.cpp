#include "configuration/ConfigurationManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/Category.h"

#include <QDir>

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

bool ConfigurationManager::exportConfigurationGroup(QString const &path, QString name)
{
    if (!m_pConfigurationGroup) {
        m_lastError = tr("No configuration group is loaded");
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << "bool ConfigurationManager::exportConfigurationGroup(const QString&, QString)" << m_lastError;
        return false;
    }
    QString error;
    bool const exported = m_pConfigurationGroup->exportDB(QDir(path), name, dbsecrets::configurationGroupKey(), &error);
    System::syncFileSystem();
    if (!exported) {
        m_lastError = error;
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << "bool ConfigurationManager::exportConfigurationGroup(const QString&, QString)" << error;
    }
    return exported;
}
