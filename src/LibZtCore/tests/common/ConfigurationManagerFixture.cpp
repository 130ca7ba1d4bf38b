#include "ConfigurationManagerFixture.h"

#include "configuration/ConfigurationGroup.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

CoreEnvironmentOptions managerOptions(CoreEnvironmentOptions options)
{
    options.coreModules |= CoreEnvironment::ConfigurationManagerModule;
    return options;
}

CoreEnvironmentOptions managerOptions(int coreModules)
{
    CoreEnvironmentOptions options;
    options.coreModules = coreModules;
    return managerOptions(options);
}

} // namespace

ConfigurationManagerFixture::ConfigurationManagerFixture(bool encrypted, int coreModules)
    : m_core(managerOptions(coreModules))
    , m_previousEncrypted(EnvVars::EncryptedConfig())
    , m_previousSuffix(ConfigurationGroup::EncryptedFileSuffix)
{
    EnvVars::EncryptedConfig.set(encrypted);
}

ConfigurationManagerFixture::ConfigurationManagerFixture(bool encrypted, CoreEnvironmentOptions options)
    : m_core(managerOptions(options))
    , m_previousEncrypted(EnvVars::EncryptedConfig())
    , m_previousSuffix(ConfigurationGroup::EncryptedFileSuffix)
{
    EnvVars::EncryptedConfig.set(encrypted);
}

ConfigurationManagerFixture::~ConfigurationManagerFixture()
{
    m_core.destroyEnvironment();
    EnvVars::EncryptedConfig.set(m_previousEncrypted);
    ConfigurationGroup::setEncryptedExtension(m_previousSuffix);
}

Machine *ConfigurationManagerFixture::machine() const
{
    return environment()->isCoreModuleEnabled(CoreEnvironment::MachineModule) ? environment()->machine() : nullptr;
}

QString ConfigurationManagerFixture::folder() const { return manager()->configurationGroupsFolder(); }

QString ConfigurationManagerFixture::addGroup(QString const &name, bool enciphered, ConfigurationGroupFixture group)
{
    group.modelName = environment()->databaseModelName();
    group.loadable = true;
    QTemporaryDir scratch;
    QString error;
    ConfigurationGroupFixture::Files const files = group.build(scratch.path(), name, enciphered, &error);
    QString const source = enciphered ? files.enciphered : files.plain;
    if (source.isEmpty()) {
        qWarning("addGroup: %s", qPrintable(error));
        return QString();
    }
    QString const fileName = QFileInfo(source).fileName();
    QFile::remove(folder() + fileName);
    if (!QFile::copy(source, folder() + fileName))
        return QString();
    return fileName;
}

void ConfigurationManagerFixture::writeInitFile(QString const &groupFileName, int configurationId)
{
    QSettings settings(manager()->initFile(), QSettings::IniFormat);
    settings.setValue(ConfigurationManager::ConfigurationGroupSetting, groupFileName);
    settings.setValue(ConfigurationManager::ConfigurationIdSetting, configurationId);
}

QVariant ConfigurationManagerFixture::initValue(QString const &key) const
{
    if (!QFile::exists(manager()->initFile()))
        return QVariant();
    return QSettings(manager()->initFile(), QSettings::IniFormat).value(key);
}
