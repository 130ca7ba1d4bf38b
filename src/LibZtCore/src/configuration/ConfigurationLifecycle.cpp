// Lifecycle of Configuration: the group binding and the id, the whole load in its fixed order, the unload with
// deferred release, the save, duplication and removal.
#include "configuration/Configuration.h"

#include "configuration/ConfigurationGroup.h"
#include "database/ConfigurationLoader.h"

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

bool Configuration::removeOnDatabase()
{
    ConfigurationLoader loader;
    loader.setDatabase(m_group ? m_group->database() : nullptr);
    return loader.deleteConfiguration(m_id);
}
