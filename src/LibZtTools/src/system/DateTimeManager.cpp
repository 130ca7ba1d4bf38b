#include "system/DateTimeManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "WindowsTools.h"

namespace zttools {
namespace system {

DateTimeManager::DateTimeManager(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<std::chrono::milliseconds>();
    m_minuteTimer.setSingleShot(true);
    connect(&m_timeZoneHelper, &TimeZoneHelper::currentTimeZoneChanged, this, &DateTimeManager::dateTimeChanged,
        Qt::DirectConnection);
    connect(&m_minuteTimer, &QTimer::timeout, this, [this]() {
        restartMinuteTimer();
        emit dateTimeChanged();
    });
    // After construction, so that a derived class's clock is in place.
    QTimer::singleShot(0, this, &DateTimeManager::restartMinuteTimer);
}

QDateTime DateTimeManager::currentDateTime() const { return QDateTime::currentDateTime(); }

void DateTimeManager::setDateTime(QDateTime const &dateTime, bool syncRtc)
{
    LogFormatter(LogLevel::Info).log(Log::Machine)
        << "setDateTime, dateTime:" << dateTime.toString(Qt::TextDate) << ", syncRtc:" << syncRtc;
    QDateTime const before = QDateTime::currentDateTime();
#ifdef PLATFORM_BOARD
    setSystemClock(dateTime);
#else
    LogFormatter(LogLevel::Info).log(Log::Machine) << "(doing nothing on desktop)";
#endif
    restartMinuteTimer();
    emit dateTimeSet(std::chrono::milliseconds(dateTime.toMSecsSinceEpoch() - before.toMSecsSinceEpoch()));
    emit dateTimeChanged();
    if (syncRtc)
        emit writeDateTimeToRtc(dateTime.toUTC());
}

void DateTimeManager::setLocalDateTime(int year, int month, int day, int hour, int minute, int second, bool syncRtc)
{
    setDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, 0), Qt::LocalTime), syncRtc);
}

int DateTimeManager::currentLocalYear() const { return QDate::currentDate().year(); }
int DateTimeManager::currentLocalMonth() const { return QDate::currentDate().month(); }
int DateTimeManager::currentLocalDay() const { return QDate::currentDate().day(); }
int DateTimeManager::currentLocalHour() const { return QTime::currentTime().hour(); }
int DateTimeManager::currentLocalMinute() const { return QTime::currentTime().minute(); }
int DateTimeManager::currentLocalSecond() const { return QTime::currentTime().second(); }

void DateTimeManager::restartMinuteTimer()
{
    int const remaining = 60 - currentDateTime().time().second();
    m_minuteTimer.start(remaining == 0 ? 60000 : remaining * 1000);
}

bool DateTimeManager::setSystemClock(QDateTime const &dateTime)
{
    if (!dateTime.isValid()) {
        LogFormatter(LogLevel::Error).log(Log::Machine) << Q_FUNC_INFO << ": invalid date and time, clock not set";
        return false;
    }
    return WindowsTools::runProgram(QStringLiteral("date"),
        { QStringLiteral("-u"), QStringLiteral("-s"), dateTime.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) });
}

} // namespace system
} // namespace zttools
