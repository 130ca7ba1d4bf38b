#include "daylightsaving/DSTGeneralSettings.h"

#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/TaskTime.h"

#include <QFileInfo>
#include <QSettings>

namespace {

template <typename Names> QStringList names(int count, Names name)
{
    QStringList strings;
    for (int value = 0; value < count; ++value)
        strings.append(name(value));
    return strings;
}

} // namespace

DSTGeneralSettings::DSTGeneralSettings(QObject *parent)
    : QObject(parent)
{
    QString const file = Path::instance()->timeSettingsFile();
    if (QFileInfo::exists(file))
        m_block = QSettings(file, QSettings::IniFormat).value(m_blockKey, false).toBool();
    if (gCoreEnv) {
        Translator *translator = gCoreEnv->translator();
        connect(translator, &Translator::languageChanged, this, &DSTGeneralSettings::monthsChanged);
        connect(translator, &Translator::languageChanged, this, &DSTGeneralSettings::weeksChanged);
        connect(translator, &Translator::languageChanged, this, &DSTGeneralSettings::daysChanged);
    }
}

void DSTGeneralSettings::setTimeZone(TimeZone timeZone)
{
    if (timeZone == m_timeZone)
        return;
    m_timeZone = timeZone;
    emit timeZoneChanged();
}

void DSTGeneralSettings::setTimeZone(QString const &timeZone) { setTimeZone(timeZoneIntFromString(timeZone)); }

QString DSTGeneralSettings::timeZoneStringFromInt(TimeZone timeZone)
{
    switch (timeZone) {
    case NoZone:
        return QStringLiteral("Custom");
    case NorthAmerica:
        return QStringLiteral("NorthAmerica");
    case EuropeGMT:
        return QStringLiteral("EuropeGMT");
    case EuropeGMT_1:
        return QStringLiteral("EuropeGMT+1");
    case EuropeGMT_2:
        return QStringLiteral("EuropeGMT+2");
    case Australia:
        return QStringLiteral("Australia");
    }
    return QString();
}

DSTGeneralSettings::TimeZone DSTGeneralSettings::timeZoneIntFromString(QString const &timeZone)
{
    for (int value = NoZone; value <= Australia; ++value) {
        if (timeZoneStringFromInt(TimeZone(value)) == timeZone)
            return TimeZone(value);
    }
    return NoZone;
}

QStringList DSTGeneralSettings::weeks()
{
    return names(SummerTimeGeneral::Last + 1, SummerTimeGeneral::weekStringFromInt);
}

QStringList DSTGeneralSettings::days()
{
    return names(SummerTimeGeneral::Sunday + 1, SummerTimeGeneral::dayStringFromInt);
}

QStringList DSTGeneralSettings::months()
{
    return names(SummerTimeGeneral::November + 1, SummerTimeGeneral::monthStringFromInt);
}

// The same lists as the scheduled task times.
QStringList DSTGeneralSettings::hours() { return TaskTime::hourStrings(); }

QStringList DSTGeneralSettings::minutes() { return TaskTime::minStrings(); }

QStringList DSTGeneralSettings::listForAllTimeZone()
{
    return names(Australia + 1, [](int value) { return timeZoneStringFromInt(TimeZone(value)); });
}

QDateTime DSTGeneralSettings::startSummerTime(int year) const
{
    if (isNorthern())
        return m_start.dayXOfTheMonthY(year);
    return LocalClock::now() < m_end.dayXOfTheMonthY(year) ? m_start.dayXOfTheMonthY(year - 1)
                                                           : m_start.dayXOfTheMonthY(year);
}

QDateTime DSTGeneralSettings::endSummerTime(int year) const
{
    if (isNorthern())
        return m_end.dayXOfTheMonthY(year);
    return LocalClock::now() < m_end.dayXOfTheMonthY(year) ? m_end.dayXOfTheMonthY(year)
                                                           : m_end.dayXOfTheMonthY(year + 1);
}

bool DSTGeneralSettings::isDayLightActive() const
{
    QDateTime const now = LocalClock::now();
    QDateTime const start = startSummerTime(now.date().year());
    QDateTime const end = endSummerTime(now.date().year());
    if (!start.isValid() || !end.isValid())
        return false;
    return !(now < start) && !(end < now) && !m_block;
}

QDateTime DSTGeneralSettings::nextTimeChange() const
{
    QDateTime const now = LocalClock::now();
    int const year = now.date().year();
    QDateTime const startThisYear = m_start.dayXOfTheMonthY(year);
    QDateTime const endThisYear = m_end.dayXOfTheMonthY(year);
    if (!startThisYear.isValid() || !endThisYear.isValid())
        return QDateTime();

    bool const northern = isNorthern();
    if (isDayLightActive()) {
        if (northern)
            return endThisYear;
        return startThisYear < now ? m_end.dayXOfTheMonthY(year + 1) : endThisYear;
    }
    if (!northern)
        return startThisYear;
    if (m_block || !(now < endThisYear))
        return m_start.dayXOfTheMonthY(year + 1);
    return startThisYear;
}

QDateTime DSTGeneralSettings::setnewDST()
{
    QDateTime const now = LocalClock::now();
    int const month = now.date().month();
    if (month == SummerTimeGeneral::conversionMonth(m_start.month())) {
        setBlock(false);
        return now.addSecs(3600);
    }
    if (month == SummerTimeGeneral::conversionMonth(m_end.month())) {
        setBlock(true);
        return now.addSecs(-3600);
    }
    return now;
}

void DSTGeneralSettings::setBlock(bool block)
{
    if (block == m_block)
        return;
    m_block = block;
    // QSettings writes the file through a temporary file renamed into place.
    QString const file = Path::instance()->timeSettingsFile();
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(m_blockKey, int(block));
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Cannot write the block flag to" << file << "status:" << settings.status();
        return;
    }
    if (!System::syncFile(file))
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Cannot sync the block flag in" << file;
}

bool DSTGeneralSettings::saveDSTGeneralSettings()
{
    setBlock(false);
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (configuration && configuration->saveDSTGeneralSettings(this))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Error on saving data into confGroup DB";
    return false;
}
