#include "bridge/staticsettings/Date.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "bridge/staticsettings/DateConverters.h"
#include "bridge/utils/Reports.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "daylightsaving/SummerTimeGeneral.h"
#include "envvar/EnvVars.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"

#include <exception>

namespace bridge {
namespace staticsettings {

namespace {

// The core's offset in whole hours, with the refusal under the Part's spelling of the signature.
char const *const TimeZoneOffsetSignature
    = "virtual std::chrono::minutes bridge::staticsettings::Date::timeZoneOffset() const";

kio::staticsettings::Date::Transition transitionFromCore(SummerTimeGeneral const &rule)
{
    kio::staticsettings::Date::Transition result;
    result.month = DstMonthConverter::toExternalOrThrow(rule.month());
    result.week = DstWeekConverter::toExternalOrThrow(rule.week());
    result.day = DstDayConverter::toExternalOrThrow(rule.day());
    result.extra = -1;
    return result;
}

void writeRule(SummerTimeGeneral *rule, kio::staticsettings::Date::Transition const &transition)
{
    rule->setDay(DstDayConverter::toInternalOrThrow(transition.day));
    rule->setWeek(DstWeekConverter::toInternalOrThrow(transition.week));
    rule->setMonth(DstMonthConverter::toInternalOrThrow(transition.month));
}

// A rule's day, week and month, the part the interface writes.
struct RuleValues
{
    SummerTimeGeneral::DayNumber day;
    SummerTimeGeneral::WeekNumber week;
    SummerTimeGeneral::MonthNumber month;
};

RuleValues ruleValues(SummerTimeGeneral const &rule) { return { rule.day(), rule.week(), rule.month() }; }

void writeRuleValues(SummerTimeGeneral *rule, RuleValues const &values)
{
    rule->setDay(values.day);
    rule->setWeek(values.week);
    rule->setMonth(values.month);
}

bool dateOnBoard() { return gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard; }

} // namespace

Date::Date(QObject *parent)
    : kio::staticsettings::Date(parent)
{
    if (Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr)
        connect(configuration, &Configuration::timeZoneOffsetChanged, this, &Date::timeZoneOffsetChanged,
            Qt::UniqueConnection);
}

nonstd::optional_lite::optional<Date::Dst> Date::dst() const
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration || !configuration->generalSettings()->automaticSummerTime())
        return nonstd::nullopt;
    DSTGeneralSettings *const settings = configuration->dstGeneralSettings();
    try {
        Dst result;
        result.timeZone = TimeZoneConverter::toExternalOrThrow(settings->timeZone());
        result.start = transitionFromCore(*settings->summerTimeGeneralStart());
        result.end = transitionFromCore(*settings->summerTimeGeneralEnd());
        return result;
    } catch (std::exception const &) {
        // A stored value without counterpart: no rule to report.
        return nonstd::nullopt;
    }
}

void Date::setDst(nonstd::optional_lite::optional<Dst> const &dst)
{
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    GeneralSettings *const general = configuration->generalSettings();
    DSTGeneralSettings *const settings = configuration->dstGeneralSettings();
    bool const automaticBefore = general->automaticSummerTime();
    DSTGeneralSettings::TimeZone const zoneBefore = settings->timeZone();
    RuleValues const startBefore = ruleValues(*settings->summerTimeGeneralStart());
    RuleValues const endBefore = ruleValues(*settings->summerTimeGeneralEnd());
    if (!dst) {
        general->setAutomaticSummerTime(false);
    } else {
        general->setAutomaticSummerTime(true);
        try {
            settings->setTimeZone(TimeZoneConverter::toInternalOrThrow(dst->timeZone));
            writeRule(settings->summerTimeGeneralStart(), dst->start);
            writeRule(settings->summerTimeGeneralEnd(), dst->end);
        } catch (std::exception const &error) {
            // What was written before the refused value stays; summer time is off.
            LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << error.what();
            general->setAutomaticSummerTime(false);
        }
    }
    // The clock computations use the rule at once: store it, so that the next start does too.
    utils::storeOrRestore(Q_FUNC_INFO, ": Failed to store the summer time settings; nothing changed",
        { [configuration, settings] { return configuration->saveDSTGeneralSettings(settings); },
            [configuration] { return configuration->saveGeneralSettings(); } },
        [=] {
            settings->setTimeZone(zoneBefore);
            writeRuleValues(settings->summerTimeGeneralStart(), startBefore);
            writeRuleValues(settings->summerTimeGeneralEnd(), endBefore);
            general->setAutomaticSummerTime(automaticBefore);
        });
}

std::chrono::minutes Date::timeZoneOffset() const
{
    Configuration *const configuration = utils::loadedConfiguration(TimeZoneOffsetSignature);
    if (!configuration)
        return std::chrono::minutes(0);
    return std::chrono::minutes(std::int64_t(configuration->timeZoneOffset()) * 60);
}

QDateTime Date::currentDateTimeUtc() const
{
    QDateTime const now = LocalClock::now().toUTC();
    if (!dateOnBoard())
        return now;
    // The board's clock holds the local reading setCurrentDateTimeFromUtc wrote: standard time, an hour ahead
    // inside summer time. The hour repeated after the end reads as summer time.
    QDateTime utc = now.addSecs(-std::chrono::duration_cast<std::chrono::seconds>(timeZoneOffset()).count());
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !configuration->generalSettings()->automaticSummerTime())
        return utc;
    // The reading an hour back, as a plain local reading: the rule's bounds are local readings too.
    QDateTime const back = now.addSecs(-3600);
    QDateTime const standard(back.date(), back.time(), Qt::LocalTime);
    DSTGeneralSettings const *const settings = configuration->dstGeneralSettings();
    int const year = standard.date().year();
    QDateTime const start = settings->startSummerTime(year);
    QDateTime const end = settings->endSummerTime(year);
    if (start.isValid() && end.isValid() && start <= standard && standard <= end)
        utc = utc.addSecs(-3600);
    return utc;
}

void Date::setCurrentDateTimeFromUtc(QDateTime const &dateTime)
{
    if (!utils::onBoardOrWarn(Q_FUNC_INFO))
        return;
    if (!dateTime.isValid()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Invalid date and time, clock unchanged";
        return;
    }
    Configuration *const configuration = utils::loadedConfiguration(Q_FUNC_INFO);
    Machine *const machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!configuration || !machine)
        return;
    qint64 const offsetSeconds = qint64(configuration->timeZoneOffset()) * 3600;
    QDateTime local = dateTime.toUTC().addSecs(offsetSeconds);
    // Standard time as a plain reading: the rule's bounds are local readings too.
    local = QDateTime(local.date(), local.time(), Qt::LocalTime);
    if (zttools::envvar::EnvVars::IgnoreInternetDate())
        local = QDateTime(LocalClock::now().date(), local.time(), Qt::LocalTime);
    DSTGeneralSettings const *const settings = configuration->dstGeneralSettings();
    int const year = local.date().year();
    QDateTime const start = settings->startSummerTime(year);
    QDateTime const end = settings->endSummerTime(year);
    if (configuration->generalSettings()->automaticSummerTime() && start.isValid() && end.isValid() && start <= local
        && local <= end)
        local = local.addSecs(3600);
    machine->setMachineDateTime(local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
        local.time().minute(), local.time().second(), QString());
}

} // namespace staticsettings
} // namespace bridge
