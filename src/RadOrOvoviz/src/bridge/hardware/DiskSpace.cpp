#include "bridge/hardware/DiskSpace.h"

#include "HardwareEnvironment.h"
#include "TimerScale.h"
#include "WindowsTools.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QStringList>

namespace bridge {
namespace hardware {

namespace {

void warn(char const *text) { LogFormatter(LogLevel::Warning).log(Log::Global) << text; }

QString commandLine()
{
    QString const partition = gHardwareEnv->machineModel() == HardwareEnvironment::Tamber ? QStringLiteral("mmcblk0p3")
                                                                                          : QStringLiteral("mmcblk0p7");
    return QStringLiteral("df -P | grep %1 | tr -s ' ' | cut -d' ' -f 2-4 | tr -d '\\n'").arg(partition);
}

} // namespace

DiskSpace::DiskSpace(QObject *parent)
    : kio::hardware::DiskSpace(parent)
{
}

nonstd::optional_lite::optional<DiskSpace::Usage> DiskSpace::read() const
{
    if (gHardwareEnv->platform() == HardwareEnvironment::PlatformDesktop) {
        Usage fixed;
        fixed.total = 3088115470ULL;
        fixed.used = 2495818042ULL;
        fixed.available = 592297428ULL;
        return fixed;
    }
    WindowsTools::Invocation invocation;
    invocation.program = QStringLiteral("bash");
    invocation.arguments = QStringList { QStringLiteral("-c"), commandLine() };
    invocation.captureOutput = true;
    invocation.timeoutMs = TimerScale::scaled(ProcessTimeout);
    WindowsTools::Outcome const outcome = WindowsTools::execute(invocation);
    if (outcome.timedOut) {
        warn("Reading disk space failed: process timed out");
        return nonstd::nullopt;
    }
    // A program that could not start has given no output.
    return parse(outcome.started ? outcome.standardOutput : QByteArray());
}

nonstd::optional_lite::optional<DiskSpace::Usage> DiskSpace::parse(QByteArray const &output)
{
    if (output.isEmpty()) {
        warn("Reading disk space failed: process returned an empty set");
        return nonstd::nullopt;
    }
    // The whole output: a stray NUL byte must not cut it short.
    QStringList const parts = QString::fromLocal8Bit(output.constData(), output.size()).split(QLatin1Char(' '));
    if (parts.size() != 3) {
        warn("Reading disk space failed: process returned an invalid set");
        return nonstd::nullopt;
    }
    Usage result;
    result.total = parts.at(0).toULongLong() * 1024U;
    result.used = parts.at(1).toULongLong() * 1024U;
    result.available = parts.at(2).toULongLong() * 1024U;
    return result;
}

} // namespace hardware
} // namespace bridge
