// Configuration: the e-mail reports, reboot schedule, time-zone offset and daylight-saving rule, each kept in
// a module of the configuration.
#include "configuration/Configuration.h"

#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/ModuleValues.h"
#include "configuration/SerializedSetting.h"
#include "machine/TaskSchedulerSettings.h"

#include <QMetaEnum>

namespace cs = configsettings;
using namespace modulevalues;

namespace {

// The setting names and JSON keys are plain ASCII char arrays, so Latin-1 decoding keeps each
// character as it is.
QString key(char const *name) { return QString::fromLatin1(name); }

// Entries that are not objects read as objects without keys.
QList<TaskTime *> readSchedule(QJsonArray const &entries)
{
    // The tasks are allocated here and handed out as raw pointers; this function keeps none of
    // them, so the caller must pass them on. Order and length follow the array, with no sorting
    // and no removal of duplicates.
    QList<TaskTime *> tasks;
    for (QJsonValue const &entry : entries) {
        QJsonObject const task = entry.toObject();
        // A missing key reads as 0, so an entry with only day 3 and hour 5 becomes TaskTime(3, 5,
        // 0), and an entry that is not an object becomes TaskTime(0, 0, 0) instead of being
        // dropped.
        tasks.append(new TaskTime(readInt(task, "day", 0), readInt(task, "hour", 0), readInt(task, "min", 0)));
    }
    return tasks;
}

// Counterpart of readSchedule: the keys "day", "hour" and "min" are spelled out in both, so a
// change to one has to be made in the other or stored schedules read back as zeros.
QJsonArray writeSchedule(TaskSchedulerSettings const *settings)
{
    QJsonArray entries;
    for (TaskTime const *task : settings->schedulationList()) {
        // Null tasks are skipped, so the array can be shorter than the working list.
        if (task)
            entries.append(QJsonObject { { QStringLiteral("day"), task->day() },
                { QStringLiteral("hour"), task->hour() }, { QStringLiteral("min"), task->min() } });
    }
    return entries;
}

// Where a schedule is kept: the array of its task times in a module of the configuration.
struct ScheduleModule
{
    char const *module;
    char const *entries;
};

// Loading and saving share these pairs, which keeps both sides on the same module and the same
// array.
constexpr ScheduleModule kEmailEvadtsSchedule { cs::emailEvadtsSettings, cs::emailEvadtsTime };
constexpr ScheduleModule kRebootSchedule { cs::rebootSystemSettings, cs::rebootSystemTime };

bool loadSchedule(Configuration &configuration, ScheduleModule const &where, TaskSchedulerSettings *settings)
{
    // Checked before the tasks are allocated, because without a settings object nobody would take
    // them over.
    if (!settings)
        return false;
    QJsonObject const module = configuration.serializedSetting(key(where.module))->content();
    settings->initSchedulation(readSchedule(readArray(module, where.entries)));
    return true;
}

// The module with the settings' working list in place of its array, ready to be stored.
SerializedSetting *withSchedule(
    Configuration &configuration, ScheduleModule const &where, TaskSchedulerSettings const *settings)
{
    // The module is edited in memory only. The change reaches the database when the caller passes
    // the returned pointer to storeModule.
    SerializedSetting *module = configuration.serializedSetting(key(where.module));
    module->setArray(key(where.entries), writeSchedule(settings));
    return module;
}

// Elements that are not numbers read as 0.
template <typename Enum> QList<Enum> readNumbers(QJsonArray const &values)
{
    // Positions are kept and nothing is range-checked: [4, "x", 2.5] gives 4, 0, 0, since toInt()
    // also yields 0 for a number that is not whole. A number without an enumerator is cast as it
    // stands.
    QList<Enum> numbers;
    for (QJsonValue const &value : values)
        numbers.append(Enum(value.isDouble() ? value.toInt() : 0));
    return numbers;
}

// Yields 24 names in ascending order, so the name of an offset is at index offset + 11: "GMT-11"
// at 0, "GMT" at 11, "GMT+12" at 23.
QStringList buildTimeZones()
{
    QStringList zones;
    for (int offset = -11; offset <= 12; ++offset) {
        // Zero carries no number. A negative offset brings its own minus sign, so only positive
        // ones need the plus added.
        if (offset == 0)
            zones.append(QStringLiteral("GMT"));
        else
            zones.append(QStringLiteral("GMT%1%2").arg(offset > 0 ? QStringLiteral("+") : QString()).arg(offset));
    }
    return zones;
}

} // namespace

// False means only that there was no target object. Missing keys fall back to the defaults given
// below and still count as a successful load.
bool Configuration::loadEmailGeneralSettings(EmailGeneralSettings *settings)
{
    if (!settings)
        return false;
    QJsonObject const module = serializedSetting(key(cs::emailGlobalSettings))->content();
    // The recipients are built first and handed over in a single initRecipientList call, as raw
    // pointers this method does not keep.
    QList<Recipient *> recipients;
    for (QJsonValue const &entry : readArray(module, cs::recipients)) {
        QJsonObject const recipient = entry.toObject();
        recipients.append(new Recipient(readString(recipient, "address", QString()),
            readBool(recipient, "mailOnEvents", false), readBool(recipient, "mailOnFailureRaised", false),
            readBool(recipient, "mailOnFailureSolved", false), readBool(recipient, "mailOnEvadts", false)));
    }
    settings->setIsEmailActive(readBool(module, cs::isEmailActive, false));
    // A missing preset reads as PresetCustom. A stored number is cast without a check against the
    // known presets.
    settings->setPreset(
        EmailGeneralSettings::PresetID(readInt(module, cs::preset, EmailGeneralSettings::PresetCustom)));
    settings->initRecipientList(recipients);
    return true;
}

bool Configuration::loadEmailEventSettings(EmailEventSettings *settings)
{
    if (!settings)
        return false;
    QJsonObject const module = serializedSetting(key(cs::emailEventSettings))->content();
    // Events are stored by their enum number, so renumbering EventModule would change the meaning
    // of arrays already stored.
    settings->initEventModules(readNumbers<LogEventModule::EventModule>(readArray(module, cs::enabledEvents)));
    settings->setSlaveMachinesEnabled(readBool(module, cs::slaveMachinesEnabled, false));
    return true;
}

bool Configuration::loadEmailFailureSettings(EmailFailureSettings *settings)
{
    if (!settings)
        return false;
    QJsonObject const module = serializedSetting(key(cs::emailFailureSettings))->content();
    // As with the events, the stored numbers are the FailureID values themselves and must stay
    // stable.
    settings->initEnabledFailures(readNumbers<FailureCommonList::FailureID>(readArray(module, cs::enabledFailures)));
    return true;
}

bool Configuration::loadEmailEvadtsSettings(TaskSchedulerSettings *settings)
{
    return loadSchedule(*this, kEmailEvadtsSchedule, settings);
}

bool Configuration::loadRebootSystemSettings(TaskSchedulerSettings *settings)
{
    return loadSchedule(*this, kRebootSchedule, settings);
}

bool Configuration::saveEmailGeneralSettings(EmailGeneralSettings *settings)
{
    if (!settings)
        return false;
    // The object keys must match those read in loadEmailGeneralSettings, where a misspelt one
    // would silently read as its default.
    QJsonArray recipients;
    for (Recipient const *recipient : settings->recipients()) {
        recipients.append(QJsonObject { { QStringLiteral("address"), recipient->address() },
            { QStringLiteral("mailOnEvents"), recipient->mailOnEvents() },
            { QStringLiteral("mailOnFailureRaised"), recipient->mailOnFailureRaised() },
            { QStringLiteral("mailOnFailureSolved"), recipient->mailOnFailureSolved() },
            { QStringLiteral("mailOnEvadts"), recipient->mailOnEvadts() } });
    }
    // All three values are set on the module before the one storeModule call, so they are written
    // together.
    SerializedSetting *module = serializedSetting(key(cs::emailGlobalSettings));
    module->setArray(key(cs::recipients), recipients);
    module->setValue(key(cs::isEmailActive), settings->isEmailActive());
    module->setValue(key(cs::preset), int(settings->preset()));
    return storeModule(module);
}

bool Configuration::saveEmailEventSettings(EmailEventSettings *settings)
{
    if (!settings)
        return false;
    QJsonArray events;
    // Walks the full list of events and asks the settings about each, so the array follows the
    // order of allEvents() and holds nothing outside it.
    for (LogEventModule::EventModule const event : EmailEventSettings::allEvents()) {
        if (settings->isEnabled(event))
            events.append(int(event));
    }
    SerializedSetting *module = serializedSetting(key(cs::emailEventSettings));
    module->setArray(key(cs::enabledEvents), events);
    module->setValue(key(cs::slaveMachinesEnabled), settings->slaveMachinesEnabled());
    return storeModule(module);
}

bool Configuration::saveEmailFailureSettings(EmailFailureSettings *settings)
{
    if (!settings)
        return false;
    QJsonArray failures;
    // The meta-enum lets the loop reach every declared failure without a second list to maintain.
    // It needs FailureID to be registered with Qt's meta-object system.
    QMetaEnum const failureIds = QMetaEnum::fromType<FailureCommonList::FailureID>();
    for (int index = 0; index < failureIds.keyCount(); ++index) {
        // The index counts enumerators and is not the failure number; value(index) translates it,
        // so gaps in the numbering do no harm.
        auto const failure = FailureCommonList::FailureID(failureIds.value(index));
        if (settings->isEnabled(failure))
            failures.append(int(failure));
    }
    SerializedSetting *module = serializedSetting(key(cs::emailFailureSettings));
    module->setArray(key(cs::enabledFailures), failures);
    return storeModule(module);
}

bool Configuration::saveEmailEvadtsSettings(TaskSchedulerSettings *settings)
{
    // The null test must come first: withSchedule dereferences the settings, and && keeps it from
    // running without them.
    return settings && storeModule(withSchedule(*this, kEmailEvadtsSchedule, settings));
}

bool Configuration::saveRebootSystemSettings(TaskSchedulerSettings *settings)
{
    return settings && storeModule(withSchedule(*this, kRebootSchedule, settings));
}

QStringList Configuration::allTimeZones()
{
    // Built on the first call and kept; later calls return a cheap, implicitly shared copy.
    static QStringList const zones = buildTimeZones();
    return zones;
}

void Configuration::setTimeZoneOffset(int offset)
{
    // An unchanged offset emits no signal, which also stops a listener that sets the same value
    // again from looping.
    if (offset == m_timeZoneOffset)
        return;
    // Assigned before the signal so that listeners read the new offset. This changes memory only;
    // saveTimeZoneSettings stores it.
    m_timeZoneOffset = offset;
    emit timeZoneOffsetChanged();
}

bool Configuration::loadTimeZoneSettings()
{
    // Written straight to the member, so loading emits no timeZoneOffsetChanged. With nothing
    // stored the offset is 0.
    m_timeZoneOffset = readInt(serializedSetting(key(cs::timeZoneSettings))->content(), cs::timeZoneOffset, 0);
    return true;
}

bool Configuration::saveTimeZoneSettings()
{
    return saveModuleValues(cs::timeZoneSettings, { { cs::timeZoneOffset, m_timeZoneOffset } });
}

// Needs the general settings loaded beforehand, because automaticSummerTime() decides whether the
// fallback rule applies.
bool Configuration::loadDSTGeneralSettings()
{
    QJsonObject const module = serializedSetting(key(cs::dstGeneralSettings))->content();
    m_dstGeneralSettings.setTimeZone(DSTGeneralSettings::TimeZone(readInt(module, cs::dstZone, 0)));
    // Week, day and month default to -1, outside the usual values, so that a missing rule can be
    // recognised further down. Hour and minute default to 0, a valid time, and so cannot serve for
    // that test.
    auto const readRule = [&module](SummerTimeGeneral *rule, char const *week, char const *day, char const *month,
                              char const *hour, char const *minute) {
        rule->setWeek(SummerTimeGeneral::WeekNumber(readInt(module, week, -1)));
        rule->setDay(SummerTimeGeneral::DayNumber(readInt(module, day, -1)));
        rule->setMonth(SummerTimeGeneral::MonthNumber(readInt(module, month, -1)));
        rule->setHour(readInt(module, hour, 0));
        rule->setMinute(readInt(module, minute, 0));
    };
    SummerTimeGeneral *start = m_dstGeneralSettings.summerTimeGeneralStart();
    SummerTimeGeneral *end = m_dstGeneralSettings.summerTimeGeneralEnd();
    readRule(start, cs::dstStartWeek, cs::dstStartDay, cs::dstStartMonth, cs::dstStartHour, cs::dstStartMinute);
    readRule(end, cs::dstEndWeek, cs::dstEndDay, cs::dstEndMonth, cs::dstEndHour, cs::dstEndMinute);
    // Nothing stored: the European rule, kept in memory until the next save.
    if (m_generalSettings.automaticSummerTime() && start->week() == SummerTimeGeneral::NoWeek) {
        // Only the start week is tested, yet zone, start and end are all replaced, so the two ends
        // always belong to the same rule. Summer time then runs from the last Sunday of March at
        // 02:00 to the last Sunday of October at 03:00, both in local time.
        m_dstGeneralSettings.setTimeZone(DSTGeneralSettings::EuropeGMT_1);
        start->setWeek(SummerTimeGeneral::Last);
        start->setDay(SummerTimeGeneral::Sunday);
        start->setMonth(SummerTimeGeneral::March);
        start->setHour(2);
        start->setMinute(0);
        end->setWeek(SummerTimeGeneral::Last);
        end->setDay(SummerTimeGeneral::Sunday);
        end->setMonth(SummerTimeGeneral::October);
        end->setHour(3);
        end->setMinute(0);
    }
    return true;
}

bool Configuration::saveDSTGeneralSettings(DSTGeneralSettings *settings)
{
    if (!settings)
        return false;
    SummerTimeGeneral const *start = settings->summerTimeGeneralStart();
    SummerTimeGeneral const *end = settings->summerTimeGeneralEnd();
    // The values come from the object passed in, which need not be m_dstGeneralSettings. Enums are
    // stored as ints, the form loadDSTGeneralSettings reads back, and the whole rule goes out in
    // one store.
    return saveModuleValues(cs::dstGeneralSettings,
        { { cs::dstZone, int(settings->timeZone()) }, { cs::dstStartWeek, int(start->week()) },
            { cs::dstStartDay, int(start->day()) }, { cs::dstStartMonth, int(start->month()) },
            { cs::dstStartHour, start->hour() }, { cs::dstStartMinute, start->minute() },
            { cs::dstEndWeek, int(end->week()) }, { cs::dstEndDay, int(end->day()) },
            { cs::dstEndMonth, int(end->month()) }, { cs::dstEndHour, end->hour() },
            { cs::dstEndMinute, end->minute() } });
}
