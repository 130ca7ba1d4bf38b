// Lifecycle of Configuration: the group binding and the id, the whole load in its fixed order, the unload with
// deferred release, the save, duplication and removal.
#include "configuration/Configuration.h"

#include "configuration/ConfigurationGroup.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"

#include "Log.h"
#include "LogFormatter.h"

void Configuration::setLabel(QString const &label)
{
    if (m_label == label)
        return;
    m_label = label;
    emit labelChanged();
}

void Configuration::setDescription(QString const &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged();
}

void Configuration::bindLoader()
{
    ConfigurationGroupDatabase *database = m_group ? m_group->database() : nullptr;
    if (!database || database->fileInfoConst().filePath().isEmpty())
        database = gCoreEnv ? gCoreEnv->configurationGroup() : nullptr;
    m_loader.setDatabase(database);
}

void Configuration::setGroup(ConfigurationGroup *group)
{
    m_group = group;
    bindLoader();
}

bool Configuration::setConfiguration(int id)
{
    if (!m_group) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": No group associated with configuration. Aborting.";
        return false;
    }
    if (m_id != -1) {
        LogFormatter(LogLevel::Error).log(Log::Configuration)
            << Q_FUNC_INFO << ": Configuration id already set. Aborting.";
        return false;
    }
    m_id = id;
    m_loader.setConfigurationId(id);
    emit dbIdChanged();
    return true;
}

bool Configuration::removeOnDatabase() { return m_loader.deleteConfiguration(m_id); }
