// The machine's clock: the operating-system commands that set it, the re-arming of the time-based services
// after it moved and the daylight-saving changes where the operating system does not apply them.

#include "machine/Machine.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "WindowsTools.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "machine/LocalClock.h"
#include "system/TimeZoneHelper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaEnum>
#include <QProcess>

namespace {

// hasConfiguration() is asked first, so configuration() is called only when there is one.
Configuration *loadedConfiguration()
{
    return gCoreEnv && gCoreEnv->hasConfiguration() ? gCoreEnv->configuration() : nullptr;
}

// A missing hardware environment counts as "not the board", in which case setMachineDateTime()
// only logs its commands.
bool isBoard() { return gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard; }

// A zone the board may be set to: a plain name whose zone file is installed below the system root.
bool isKnownZone(QString const &zone)
{
    using zttools::system::TimeZoneHelper;
    // The name is tested before it becomes part of a path, so a refused name causes no file
    // lookup. isFile() also rejects a region folder: "Europe" alone fails where "Europe/Rome" can
    // pass.
    return TimeZoneHelper::isSafeZoneName(zone)
        && QFileInfo(TimeZoneHelper::zoneDirectory() + QLatin1Char('/') + zone).isFile();
}

} // namespace

// Reads the names from the enum's meta data, so a value added to StatisticsFilter shows up by
// itself. The index in the list is the position in the enum, not the value.
QStringList Machine::evadtsFilter() const
{
    QMetaEnum const filters = QMetaEnum::fromType<StatisticsFilter>();
    QStringList names;
    for (int i = 0; i < filters.keyCount(); ++i)
        names.append(QString::fromLatin1(filters.key(i)));
    return names;
}

// Only builds the command lines and runs nothing, which lets setMachineDateTime() log them where
// they cannot be executed.
QStringList Machine::parseDateTimeCommands(QDateTime const &dateTime, QString const &timezone) const
{
    HardwareSettings const *hardware = hardwareSettings();
    Configuration *configuration = loadedConfiguration();
    if (hardware && hardware->hasTimeDateCtl()) {
        // With NTP on, the network supplies the time, so the requested date and time are not used
        // and only the zone can change.
        if (configuration && configuration->generalSettings()->isNtpEnabled()) {
            QStringList commands { QStringLiteral("timedatectl set-ntp 1") };
            if (!timezone.isEmpty())
                commands.append(QStringLiteral("timedatectl set-timezone \"%1\"").arg(timezone));
            return commands;
        }
        // Synchronisation has to be switched off first, because timedatectl refuses set-time while
        // it is active. Date and time go in separate commands, each a single word without quotes.
        return { QStringLiteral("timedatectl set-ntp 0"),
            QStringLiteral("timedatectl set-time %1").arg(dateTime.toString(QStringLiteral("yyyy-MM-dd"))),
            QStringLiteral("timedatectl set-time %1").arg(dateTime.toString(QStringLiteral("hh:mm:ss"))) };
    }
    // The digits are month, day, hour, minute, year and seconds: month 7, day 4, 09:05:30 in year
    // 2030 becomes 070409052030.30. hwclock then copies the system clock to the hardware clock, so
    // it must come second.
    return { QStringLiteral("date -u %1").arg(dateTime.toString(QStringLiteral("MMddhhmmyyyy.ss"))),
        QStringLiteral("hwclock -w") };
}

// The zone is checked before the first command, so a refused zone leaves the clock untouched. An
// empty zone skips the check. The result is true only if every command succeeded.
bool Machine::runDateTimeCommands(QStringList const &commands, QString const &timezone)
{
    if (!timezone.isEmpty() && !isKnownZone(timezone)) {
        LogFormatter(LogLevel::Error).log(Log::Machine)
            << Q_FUNC_INFO << "Time zone refused, clock not set:" << timezone;
        return false;
    }
    bool done = true;
    for (QString const &command : commands) {
        // The zone was checked above: the quotes only group it into one argument.
        QStringList arguments = QProcess::splitCommand(command);
        if (arguments.isEmpty())
            continue;
        // The first word is the program and the rest are its arguments: timedatectl set-timezone
        // "Europe/Rome" runs timedatectl with set-timezone and Europe/Rome.
        QString const program = arguments.takeFirst();
        int exitCode = -1;
        if (!WindowsTools::runProgram(program, arguments, QString(), &exitCode)) {
            LogFormatter(LogLevel::Error).log(Log::Machine)
                << Q_FUNC_INFO << "Command failed:" << command << "exit code:" << exitCode;
            // A failure does not end the loop; the remaining commands are still tried.
            done = false;
        }
    }
    return done;
}

void Machine::setMachineDateTime(int year, int month, int day, int hour, int min, int seconds)
{
    setMachineDateTime(year, month, day, hour, min, seconds, QString());
}

void Machine::setMachineDateTime(
    int year, int month, int day, int hour, int min, int seconds, QString const &timezone)
{
    LogFormatter(LogLevel::Debug).log(Log::Machine)
        << Q_FUNC_INFO << "hour:" << hour << " min:" << min << " seconds:" << seconds << " day:" << day
        << " month:" << month << " year:" << year;
    QDateTime const requested(QDate(year, month, day), QTime(hour, min, seconds, 0));
    // Has to be measured before the clock moves, since afterwards the difference would be close to
    // zero. At 10:00:00 a request for 10:05:00 gives 300000 ms; a request for an earlier time
    // gives a negative value.
    qint64 const offset = LocalClock::now().msecsTo(requested);
    QStringList const commands = parseDateTimeCommands(requested, timezone);
    if (isBoard()) {
        runDateTimeCommands(commands, timezone);
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Machine).noquote()
            << Q_FUNC_INFO << "Cannot execute" << QStringLiteral("\"%1\"").arg(commands.join(QLatin1Char(' ')))
            << ". Implemented only for the board";
    }
    // Reads the clock again, so the event records the time the machine really has now, not the one
    // requested.
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::MenuParameter).noquote()
        << QCoreApplication::translate("Machine", "Set Date/Time to ")
            + QStringLiteral("\"%1\"").arg(LocalClock::now().toString(Qt::TextDate));

    // The time-band timers follow the energy-saving timers.
    updateCleaningTimers(offset);
    m_midnightOperations.setTimerForMidnightOperations();
    m_everyHourOperations.setTimerForEveryHourOperations();
    updateEnergySavingTimers();
    checkAutomaticSummerTime();
    updateTimeBandTimers(loadedConfiguration());
}

void Machine::checkAutomaticSummerTime()
{
    // This method runs at every full init and every clock change. Disconnecting first keeps the
    // slot from being connected twice, and leaves nothing connected when the setting has been
    // turned off.
    disconnect(&m_automaticSummerTimer, nullptr, nullptr, nullptr);
    Configuration *configuration = loadedConfiguration();
    if (!configuration || !configuration->generalSettings()->automaticSummerTime())
        return;
    connect(&m_automaticSummerTimer, &AutomaticSummerTimer::stopCurrentTime, this, &Machine::changeDayLightTime);
    m_automaticSummerTimer.updateAutomaticSummerTimer();
}

// setMachineDateTime() ends by calling checkAutomaticSummerTime(), so handling one change also
// arms the timer for the next.
void Machine::changeDayLightTime()
{
    if (!gHardwareEnv || gHardwareEnv->operatingSystem() != HardwareEnvironment::Windows)
        return;
    Configuration *configuration = loadedConfiguration();
    if (!configuration)
        return;
    QDateTime const changed = configuration->dstGeneralSettings()->setnewDST();
    // The empty zone means that only date and time are passed on, with no request to change the
    // zone.
    setMachineDateTime(changed.date().year(), changed.date().month(), changed.date().day(), changed.time().hour(),
        changed.time().minute(), changed.time().second(), QString());
}
