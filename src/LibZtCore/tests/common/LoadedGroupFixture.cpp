/*
 * The constructor builds the environment, writes a group file, opens it, applies the damage, loads
 * it and installs the group in the configuration manager; isReady() tells whether it got to the
 * end, and error() where it stopped. The manager is handed plain pointers into m_group, which owns
 * the group and its configurations. Replacing or destroying the group therefore starts by
 * installing null in the manager.
 */
#include "LoadedGroupFixture.h"

#include "ConfigurationGroupFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QFile>

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Works on a copy of the options, and the OR keeps the modules the caller asked for.
CoreEnvironmentOptions withConfigurationManager(CoreEnvironmentOptions options)
{
    options.coreModules |= CoreEnvironment::ConfigurationManagerModule;
    return options;
}

// Returns a null pointer when there is nothing to adjust, otherwise fresh settings already passed
// through the callback.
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
    , m_enciphered(options.enciphered)
{
    // Set in both cases, so a plain fixture does not depend on what an earlier one left behind.
    zttools::envvar::EnvVars::EncryptedConfig.set(m_enciphered);
    ConfigurationGroupFixture fixture;
    fixture.products = options.products;
    fixture.loadable = true;
    ConfigurationGroupFixture::Files const files
        = fixture.build(m_dir.path(), QStringLiteral("group"), m_enciphered, &m_error);
    m_file = m_enciphered ? files.enciphered : files.plain;
    // m_ready stays false; the reason is whatever build() wrote to m_error.
    if (m_file.isEmpty())
        return;
    m_ready = openAndLoad(options.damage);
}

bool LoadedGroupFixture::openAndLoad(QStringList const &damage)
{
    m_group = std::make_unique<ConfigurationGroup>();
    if (!m_group->open(m_file, AbstractDatabase::MustExist)) {
        m_error = QStringLiteral("cannot open the group");
        return false;
    }
    // The statements run after open() and before load(), on the group's own connection, so load()
    // is the step that meets the damage. execute() has already filled m_error when it fails.
    if (!execute(damage))
        return false;
    if (!m_group->load()) {
        m_error = QStringLiteral("cannot load the group");
        return false;
    }
    environment()->configurationManager()->installConfigurationGroup(m_group.get());
    return true;
}

bool LoadedGroupFixture::reopen()
{
    if (ConfigurationManager *manager = environment()->configurationManager()) {
        manager->installConfiguration(nullptr);
        manager->installConfigurationGroup(nullptr);
    }
    m_group.reset();
    // The damage is not applied again, but what it changed in the file is still there.
    m_ready = openAndLoad({});
    return m_ready;
}

QString LoadedGroupFixture::readableFile(QString const &name) const
{
    if (!m_enciphered)
        return m_file;
    QString const copy = m_dir.filePath(name);
    // A copy from an earlier call under the same name would be out of date.
    QFile::remove(copy);
    return AbstractPhysicalDatabase::decipherFile(m_file, copy, dbsecrets::configurationGroupKey()) ? copy : QString();
}

LoadedGroupFixture::~LoadedGroupFixture()
{
    if (ConfigurationManager *manager = environment()->configurationManager()) {
        manager->installConfiguration(nullptr);
        manager->installConfigurationGroup(nullptr);
    }
    // The group is closed while "ENCRYPTED_CONFIG" still has the value it was opened with.
    m_group.reset();
    if (m_enciphered)
        zttools::envvar::EnvVars::EncryptedConfig.set(false);
}

// The pointer belongs to the current group, so one fetched before reopen() must not be used after
// it.
Configuration *LoadedGroupFixture::configuration() const
{
    return m_group->configuration(ConfigurationGroupFixture::FirstConfigurationId);
}

bool LoadedGroupFixture::execute(QStringList const &statements)
{
    // No transaction is opened here: statements that ran before a failing one are not undone by
    // this method.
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
