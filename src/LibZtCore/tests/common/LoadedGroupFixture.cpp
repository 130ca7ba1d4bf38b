#include "LoadedGroupFixture.h"

#include "ConfigurationGroupFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "envvar/EnvVars.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

CoreEnvironmentOptions withConfigurationManager(CoreEnvironmentOptions options)
{
    options.coreModules |= CoreEnvironment::ConfigurationManagerModule;
    return options;
}

std::unique_ptr<TestCoreSettings> preparedSettings(LoadedGroupFixture::Options const &options)
{
    if (!options.prepareSettings)
        return {};
    auto settings = std::make_unique<TestCoreSettings>();
    options.prepareSettings(*settings);
    return settings;
}

} // namespace

LoadedGroupFixture::LoadedGroupFixture()
    : LoadedGroupFixture(Options())
{
}

LoadedGroupFixture::LoadedGroupFixture(Options const &options)
    : m_core(withConfigurationManager(options.core), preparedSettings(options))
    , m_group(std::make_unique<ConfigurationGroup>())
{
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    ConfigurationGroupFixture fixture;
    fixture.products = options.products;
    fixture.loadable = true;
    m_file = fixture.build(m_dir.path(), QStringLiteral("group"), false, &m_error).plain;
    if (m_file.isEmpty())
        return;
    if (!m_group->open(m_file, AbstractDatabase::MustExist)) {
        m_error = QStringLiteral("cannot open the group");
        return;
    }
    if (!execute(options.damage))
        return;
    if (!m_group->load()) {
        m_error = QStringLiteral("cannot load the group");
        return;
    }
    environment()->configurationManager()->installConfigurationGroup(m_group.get());
    m_ready = true;
}

LoadedGroupFixture::~LoadedGroupFixture()
{
    if (ConfigurationManager *manager = environment()->configurationManager()) {
        manager->installConfiguration(nullptr);
        manager->installConfigurationGroup(nullptr);
    }
    m_group.reset();
}

Configuration *LoadedGroupFixture::configuration() const
{
    return m_group->configuration(ConfigurationGroupFixture::FirstConfigurationId);
}

bool LoadedGroupFixture::execute(QStringList const &statements)
{
    for (QString const &statement : statements) {
        QSqlQuery query(m_group->database()->db());
        if (!query.exec(statement)) {
            m_error = statement + QStringLiteral(": ") + query.lastError().text();
            return false;
        }
    }
    return true;
}

void LoadedGroupFixture::makeCurrent(Configuration *configuration)
{
    environment()->configurationManager()->installConfiguration(configuration);
}
