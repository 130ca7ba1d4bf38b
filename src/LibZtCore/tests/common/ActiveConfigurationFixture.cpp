#include "ActiveConfigurationFixture.h"

#include "ConfigurationGroupFixture.h"

#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"

ActiveConfigurationFixture::ActiveConfigurationFixture(CoreEnvironmentOptions options)
    : m_core(withConfigurationManager(options))
    , m_configuration(std::make_unique<Configuration>(ConfigurationGroupFixture::FirstConfigurationId, &m_group))
{
    QString const file = m_folder.filePath(QStringLiteral("group.sqlite"));
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    m_ready = ConfigurationGroupFixture().writePlain(file) && m_group.open(file, AbstractDatabase::MustExist);
    ConfigurationManager *manager = environment()->configurationManager();
    manager->installConfigurationGroup(&m_group);
    activate(m_configuration.get());
}

ActiveConfigurationFixture::~ActiveConfigurationFixture()
{
    if (ConfigurationManager *manager = environment()->configurationManager()) {
        manager->installConfiguration(nullptr);
        manager->installConfigurationGroup(nullptr);
    }
}

CoreEnvironmentOptions ActiveConfigurationFixture::withConfigurationManager(CoreEnvironmentOptions options)
{
    options.coreModules |= CoreEnvironment::ConfigurationManagerModule;
    return options;
}

std::unique_ptr<Configuration> ActiveConfigurationFixture::sameConfiguration() const
{
    return std::make_unique<Configuration>(m_configuration->id(), const_cast<ConfigurationGroup *>(&m_group));
}

void ActiveConfigurationFixture::activate(Configuration *configuration)
{
    environment()->configurationManager()->installConfiguration(configuration);
}
