#include "bridge/utils/Reports.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "userselection/UserSelectionManager.h"

#include <QByteArray>

namespace bridge {
namespace utils {

Configuration *loadedConfiguration(char const *signature)
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        refuseWithoutConfiguration(signature);
    return configuration;
}

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

UserSelectionManager *currentSelectionManager() { return gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr; }

ErogationManager *currentErogationManager() { return gCoreEnv->machine()->erogationManager(); }

void refuseWithoutConfiguration(char const *signature)
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "Configuration is not loaded. Operation canceled.";
}

void warnNotProvided(char const *signature, char const *source, int line)
{
    QByteArray const message = QByteArray(signature) + " is not implemented.";
    printWarningMsg(message.constData(), source, line);
}

bool refusedWhileVending(char const *signature, bool reservationCounts)
{
    UserSelectionManager const *const manager = currentSelectionManager();
    Payment const *const payment = gCoreEnv ? gCoreEnv->payment() : nullptr;
    bool const reserved = reservationCounts && payment && payment->isReservationActive();
    bool const vending = (manager && manager->isVendRunning()) || reserved;
    if (vending)
        LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "A vend is in progress. Operation canceled.";
    return vending;
}

bool onBoardOrWarn(char const *signature)
{
    if (gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard)
        return true;
    LogFormatter(LogLevel::Warning).log(Log::Global) << signature << ": Not supported on PC";
    return false;
}

[[nodiscard]] bool storeOrRestore(char const *signature, QString const &failure, std::vector<std::function<bool()>> const &saves,
    std::function<void()> const &restore)
{
    std::size_t accepted = 0;
    while (accepted < saves.size() && saves[accepted]())
        ++accepted;
    if (accepted == saves.size())
        return true;
    restore();
    // The refused save too: a module of serialized settings keeps the refused values in memory until then.
    for (std::size_t index = 0; index <= accepted; ++index)
        saves[index]();
    LogFormatter(LogLevel::Error).log(Log::Global).noquote() << signature << failure;
    return false;
}

void reportHandlerFailure(char const *signature, std::exception const &error)
{
    LogFormatter(LogLevel::Error).log(Log::Global) << signature << error.what();
}

} // namespace utils
} // namespace bridge
