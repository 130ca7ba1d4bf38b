#include "bridge/maintenance/Configurations.h"

#include "LogFormatter.h"
#include "Path.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"

#include <QFileInfo>

namespace bridge {
namespace maintenance {

namespace {

ConfigurationManager *groupManager() { return gCoreEnv ? gCoreEnv->configurationManager() : nullptr; }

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
    if (!configurations->setConfigurationGroup(path))
        return false;
    bool const selected = configurations->setConfiguration(int(configuration.id));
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
