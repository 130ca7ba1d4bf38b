#include "bridge/maintenance/Configurations.h"

#include "LogFormatter.h"
#include "Path.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace bridge {
namespace maintenance {

namespace {

ConfigurationManager *groupManager() { return gCoreEnv ? gCoreEnv->configurationManager() : nullptr; }

enum class GroupProbe
{
    Holds,
    LacksConfiguration,
    Unreadable
};

// Whether the group file holds the configuration, before the manager is handed anything: opening another group
// unloads the current one and cancels the pending tasks. Another group is read from a copy, since opening a group
// may upgrade its file.
GroupProbe probeGroup(ConfigurationManager *configurations, QString const &path, int id)
{
    ConfigurationGroup const *const current = configurations->configurationGroup();
    if (current && current->database()->isFileTheSame(path))
        return current->configurationExists(id) ? GroupProbe::Holds : GroupProbe::LacksConfiguration;
    if (!QFileInfo(path).isFile()) {
        configurations->setLastError(QCoreApplication::translate("ConfigurationManager",
                                         "Failed to set configuration group : Group is invalid, database probably "
                                         "doesn't exist"),
            ConfigurationManager::NotValid, true);
        return GroupProbe::Unreadable;
    }
    QTemporaryDir work;
    QString const copy = work.filePath(QFileInfo(path).fileName());
    if (!work.isValid() || !QFile::copy(path, copy)) {
        configurations->setLastError(
            QCoreApplication::translate("ConfigurationManager", "Failed to open configuration group file"),
            ConfigurationManager::OperationError, true);
        return GroupProbe::Unreadable;
    }
    ConfigurationGroup probe;
    // The manager's own check, which sets its last error on a refusal.
    bool const readable = probe.setFilePath(copy) && configurations->isConfigurationGroupValidPhysically(&probe);
    bool const holds = readable && probe.configurationExists(id);
    probe.database()->close();
    if (!readable)
        return GroupProbe::Unreadable;
    return holds ? GroupProbe::Holds : GroupProbe::LacksConfiguration;
}

} // namespace

Configurations::Configurations(QObject *parent)
    : kio::maintenance::Configurations(parent)
{
}

bool Configurations::isPlainFileName(QString const &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

nonstd::optional_lite::optional<Configurations::Configuration> Configurations::configuration() const
{
    ::Configuration const *const loaded = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    ConfigurationManager const *const configurations = groupManager();
    if (!loaded || !configurations)
        return nonstd::nullopt;
    Configuration result;
    result.id = utils::idFromCore<std::uint32_t>(loaded->id());
    result.groupName = QFileInfo(configurations->configurationGroupPath().toString()).completeBaseName();
    return result;
}

bool Configurations::selectConfiguration(Configuration const &configuration)
{
    ConfigurationManager *const configurations = groupManager();
    if (!configurations)
        return false;
    if (!isPlainFileName(configuration.groupName)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Refused configuration group name" << configuration.groupName;
        return false;
    }
    QString const base = Path::instance()->configurationsPath() + QLatin1Char('/') + configuration.groupName;
    QString path = base + QStringLiteral(".sqlite");
    // A group kept enciphered has no plain file; its enciphered one is opened instead.
    QString const enciphered = base + QLatin1Char('.') + ConfigurationGroup::EncryptedFileSuffix;
    if (!QFileInfo::exists(path) && QFileInfo::exists(enciphered))
        path = enciphered;
    int const id = int(configuration.id);
    switch (probeGroup(configurations, path, id)) {
    case GroupProbe::Holds:
        break;
    case GroupProbe::LacksConfiguration:
        configurations->setLastError(QCoreApplication::translate("ConfigurationManager",
                                         "Failed to set configuration : Configuration doesn't exist in current "
                                         "configuration group"),
            ConfigurationManager::OpenError, true);
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": no configuration" << configuration.id << "in group" << configuration.groupName;
        return false;
    case GroupProbe::Unreadable:
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": configuration group not readable" << configuration.groupName;
        return false;
    }
    if (!configurations->setConfigurationGroup(path))
        return false;
    bool const selected = configurations->setConfiguration(id);
    if (selected) {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
            << QStringLiteral("Remote configuration selection: group %1, configuration %2")
                   .arg(configuration.groupName)
                   .arg(configuration.id);
    }
    return selected;
}

bool Configurations::restoreFactory(QString const &groupName)
{
    ConfigurationManager *const configurations = groupManager();
    if (!configurations)
        return false;
    if (!isPlainFileName(groupName)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Refused configuration group name" << groupName;
        return false;
    }
    QString const path = Path::instance()->configurationsFactoryPath() + QLatin1Char('/') + groupName
        + QStringLiteral(".sqlite.factory");
    bool const restored = configurations->restoreConfigurationGroupFromFactory(path);
    if (restored) {
        ::Configuration const *const loaded = gCoreEnv->configuration();
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent).noquote()
            << QStringLiteral("Remote factory restore: group %1, configuration %2")
                   .arg(groupName)
                   .arg(loaded ? QString::number(loaded->id()) : QStringLiteral("none"));
    }
    return restored;
}

} // namespace maintenance
} // namespace bridge
