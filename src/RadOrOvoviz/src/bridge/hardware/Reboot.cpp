#include "bridge/hardware/Reboot.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "reboot/RebootManager.h"

#include "Log.h"
#include "LogFormatter.h"

namespace bridge {
namespace hardware {

namespace {

enum class Switch
{
    Machine,
    Application
};

// True while the loaded configuration's switch allows the remote restart; otherwise the Warning.
bool allowed(char const *signature, Switch which)
{
    char const *const name = which == Switch::Machine ? "remoteMachineRebootEnabled" : "remoteAppRebootEnabled";
    Configuration *const configuration = gCoreEnv->configuration();
    if (!configuration) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << signature << QStringLiteral("Configuration is not loaded, %1 unknown. Operation canceled.").arg(name);
        return false;
    }
    GeneralSettings const *const settings = configuration->generalSettings();
    bool const on
        = which == Switch::Machine ? settings->remoteMachineRebootEnabled() : settings->remoteAppRebootEnabled();
    if (!on) {
        LogFormatter(LogLevel::Warning).log(Log::Global).noquote()
            << signature << QStringLiteral("Remote reboot refused: %1 is off. Operation canceled.").arg(name);
    }
    return on;
}

RebootManager *rebootManager() { return gCoreEnv->machine()->rebootManager(); }

// The announced forms wait five seconds: refused while a sale runs, as leaving the application is.
bool refusedDuringTheSale(char const *signature)
{
    if (!RebootManager::saleInProgress())
        return false;
    LogFormatter(LogLevel::Warning).log(Log::Global) << signature << ": A vend is in progress. Operation canceled.";
    return true;
}

} // namespace

Reboot::Reboot(QObject *parent)
    : kio::hardware::Reboot(parent)
{
}

void Reboot::rebootSoon()
{
    if (allowed(Q_FUNC_INFO, Switch::Machine) && !refusedDuringTheSale(Q_FUNC_INFO))
        rebootManager()->rebootSystem();
}

void Reboot::rebootImmediately()
{
    if (allowed(Q_FUNC_INFO, Switch::Machine))
        rebootManager()->rebootSystemImmediately();
}

void Reboot::applicativeRebootSoon()
{
    if (allowed(Q_FUNC_INFO, Switch::Application) && !refusedDuringTheSale(Q_FUNC_INFO))
        rebootManager()->rebootApplication();
}

void Reboot::applicativeRebootImmediately()
{
    if (allowed(Q_FUNC_INFO, Switch::Application))
        rebootManager()->rebootApplicationImmediately();
}

} // namespace hardware
} // namespace bridge
