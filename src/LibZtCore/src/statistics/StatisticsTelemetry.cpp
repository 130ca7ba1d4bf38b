/*
 * Records telemetry events in a database row looked up by event name, and turns the EA1 and EA2
 * blocks of a report into such events. Logging an occurrence finds or inserts the row, writes
 * start or end data, reads the row back and commits; after that the result goes to the machine
 * and, depending on mode and protocol, to the audit devices. A start stores its local date and
 * time as text and a later end parses them to get the duration, so the written and the parsed
 * formats must stay in step. Database errors are logged and returned as false or an empty list.
 */
#include "statistics/Statistics.h"

#include "LogFormatter.h"
#include "configuration/StatisticsNames.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/Transaction.h"
#include "database/ZtSqlQuery.h"
#include "evadts/EvadtsReport.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"

#include <QSqlRecord>
#include <QTimeZone>

#include <algorithm>

namespace {

QString name(char const *text) { return QString::fromLatin1(text); }

// These two values go into the Activity column; they differ from the 0 and 1 that fromReport()
// accepts for the activity in a report.
constexpr int ActivityStarted = 2;
constexpr int ActivityEnded = 3;
constexpr qint64 MsPerMinute = 60000;

AbstractDatabase::Conditions byName(QString const &eventName)
{
    AbstractDatabase::Conditions conditions;
    conditions.insert(name(statsdb::Name), eventName);
    return conditions;
}

// The instant of a local date and time under the zone's rules; of an hour that happens twice, the first.
QDateTime localInstant(QDate const &date, QTime const &time)
{
    QTimeZone const zone = QTimeZone::systemTimeZone();
    // The wall time is first taken as if it were UTC, so that subtracting a zone offset gives the
    // real instant. The offsets of the day before and the day after are tried, which covers both
    // sides of a clock change.
    QDateTime const wall(date, time, Qt::UTC);
    if (!zone.isValid())
        return QDateTime(date, time, Qt::LocalTime);
    QList<qint64> instants;
    for (int days : { -1, 1 }) {
        int const offset = zone.offsetFromUtc(wall.addDays(days));
        QDateTime const instant = wall.addSecs(-offset);
        // A candidate counts if the zone really has that offset at the resulting instant. With +2
        // h changing to +1 h at 01:00 UTC, 02:30 gives 00:30 UTC and 01:30 UTC; both hold, and the
        // smaller one, 00:30, is returned below. Without a change nearby both passes give the same
        // instant.
        if (zone.offsetFromUtc(instant) == offset)
            instants.append(instant.toMSecsSinceEpoch());
    }
    // A time that the clock skips when it goes forward fits neither offset; Qt's own local time
    // handling then decides.
    if (instants.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    return QDateTime::fromMSecsSinceEpoch(*std::min_element(instants.cbegin(), instants.cend()), Qt::UTC);
}

// Milliseconds between the stored start and now; 0 when the stored text is not a date and time.
quint64 elapsedSince(QString const &date, QString const &timeWithMs, QDateTime const &now)
{
    QDateTime const parsed = QDateTime::fromString(
        date + QLatin1Char('/') + timeWithMs, QStringLiteral("yyyyMMdd/hhmmsszzz"));
    if (!parsed.isValid())
        return 0;
    QDateTime const start = localInstant(parsed.date(), parsed.time());
    // The absolute difference matters when the clock was set back after the start: a start at
    // 10:05 and an end at 10:00 give 300000 instead of a huge wrapped unsigned number.
    return quint64(qAbs(now.toMSecsSinceEpoch() - start.toMSecsSinceEpoch()));
}

// Serves both as the SELECT list and as the keys of the map for the audit devices, so a column
// added here reaches both.
QStringList const &readBackColumns()
{
    static QStringList const columns { name(statsdb::Name), name(statsdb::Date), name(statsdb::Time),
        name(statsdb::DurationMins), name(statsdb::DurationMs), name(statsdb::UserDefined1),
        name(statsdb::CountLastReset), name(statsdb::CountSinceInit), name(statsdb::UserDefined2),
        name(statsdb::Activity), name(statsdb::TotalDurationMins) };
    return columns;
}

} // namespace

// False stands for a missing row as well as for a failed query; logTelemetryEvent() answers both
// by trying an insert.
bool Statistics::findTelemetryEvent(TelemetryEvent const &event)
{
    if (!m_pPlugin)
        return false;
    ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTQuery(
            query, name(statsdb::Evadts_Telemetry), name(statsdb::Name), byName(event.name))
        || !query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in SELECT !";
        return false;
    }
    return query.first();
}

// Writes the name and the slave flag. The later update in logTelemetryEvent() does not touch the
// flag, so it stays as first inserted.
bool Statistics::addTelemetryEvent(TelemetryEvent const &event)
{
    if (!m_pPlugin)
        return false;
    ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
    if (!AbstractDatabase::prepareINSERTQuery(query, name(statsdb::Evadts_Telemetry),
            { { name(statsdb::Name), event.name }, { name(statsdb::IsSlaveEvent), event.isSlaveEvent ? 1 : 0 } })
        || !query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in INSERT !";
        return false;
    }
    return true;
}

// An empty list can mean that there are no events, no plugin or a failed query; of these, the
// failed query is logged.
QStringList Statistics::telemetryEventNames()
{
    QStringList names;
    if (!m_pPlugin)
        return names;
    ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTQuery(query, name(statsdb::Evadts_Telemetry), name(statsdb::Name))
        || !query.exec()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed in SELECT !";
        return names;
    }
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

bool Statistics::logTelemetryEvent(TelemetryEvent const &event)
{
    if (!isDatabaseReady()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": Database failure !";
        return false;
    }
    // Taken once, so that the stored date, both time columns and the dateTime passed on belong to
    // the same moment. It is local because elapsedSince() reads the stored text as local time.
    QDateTime const now = LocalClock::now().toLocalTime();
    // One occurrence is one transaction: a failed step leaves the row as it was and nothing is passed on.
    Transaction transaction(m_pPlugin);
    if (!findTelemetryEvent(event) && !addTelemetryEvent(event)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed adding event to database !";
        transaction.rollback();
        return false;
    }

    QString const table = name(statsdb::Evadts_Telemetry);
    AbstractDatabase::Conditions const key = byName(event.name);
    // User data are texts, empty ones included.
    auto const text = [](QString const &data) { return data.isNull() ? QStringLiteral("") : data; };
    AbstractDatabase::Values values { { name(statsdb::UserDefined1), text(event.userDefined1) },
        { name(statsdb::UserDefined2), text(event.userDefined2) } };
    bool stepOk = false;
    if (event.active) {
        values.insert(name(statsdb::Activity), ActivityStarted);
        values.insert(name(statsdb::Date), now.toString(QStringLiteral("yyyyMMdd")));
        values.insert(name(statsdb::Time), now.toString(QStringLiteral("hhmmss")));
        values.insert(name(statsdb::TimeWithMs), now.toString(QStringLiteral("hhmmsszzz")));
        // The counters are raised apart from the values map, but in the same transaction as the
        // update below, so count and start time are stored together or not at all.
        stepOk = m_pPlugin->incrementColumns(table,
            { { name(statsdb::CountLastReset), 1 }, { name(statsdb::CountSinceInit), 1 } },
            { { name(statsdb::Name), event.name } });
    } else {
        values.insert(name(statsdb::Activity), ActivityEnded);
        quint64 duration = 0;
        quint64 total = 0;
        ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
        // The start is read from TimeWithMs, because the Time column holds whole seconds.
        stepOk = AbstractDatabase::prepareSELECTQuery(query, table,
                     { name(statsdb::Date), name(statsdb::TimeWithMs), name(statsdb::TotalDurationMs) }, key)
            && query.exec();
        // A row without a stored start, such as one just inserted for this very end event, is no
        // error: duration and total stay 0 and are written as such.
        if (stepOk && query.first()) {
            QString const date = query.value(0).toString();
            QString const time = query.value(1).toString();
            if (!date.isEmpty() && !time.isEmpty()) {
                duration = elapsedSince(date, time, now);
                total = query.value(2).toULongLong() + duration;
            }
        }
        values.insert(name(statsdb::DurationMs), duration);
        // Minutes are cut down from the milliseconds and not summed on their own: a stored total
        // of 100000 and a duration of 90000 give 190000, so 1 and 3 minutes are written. Adding
        // the cut minutes would give 2.
        values.insert(name(statsdb::DurationMins), duration / MsPerMinute);
        values.insert(name(statsdb::TotalDurationMs), total);
        values.insert(name(statsdb::TotalDurationMins), total / MsPerMinute);
    }

    ZtSqlQuery query(m_pPlugin->db(), Q_FUNC_INFO);
    // After a failed step the update and the read are skipped, and the check of the read result
    // below rolls everything back.
    bool const updated = stepOk && AbstractDatabase::prepareUPDATEQuery(query, table, values, key) && query.exec();
    if (!updated)
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Database error for event" << event.name << "!";

    query.clear();
    // Reading inside the transaction already shows the raised counters. TotalDurationMs is fetched
    // for the connectivity event and stays out of the map for the audit devices.
    bool const read = updated
        && AbstractDatabase::prepareSELECTQuery(
            query, table, readBackColumns() + QStringList { name(statsdb::TotalDurationMs) }, key)
        && query.exec();
    bool const found = read && query.first();
    // The record keeps the values, so the query can be finished before the commit and no result
    // set is open at that point.
    QSqlRecord const row = found ? query.record() : QSqlRecord();
    query.finish();
    // The commit is tried after a successful read; the rollback below covers a failed read and a
    // failed commit.
    if (!read || !transaction.commit()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed reading back event from database";
        transaction.rollback();
        return false;
    }
    if (!found)
        return true;

    ConnectivityTelemetryEvent connectivity;
    connectivity.name = event.name;
    connectivity.active = event.active;
    connectivity.userDefined1 = event.userDefined1;
    connectivity.userDefined2 = event.userDefined2;
    connectivity.dateTime = now;
    connectivity.countSinceInit = row.value(name(statsdb::CountSinceInit)).toUInt();
    connectivity.countLastReset = row.value(name(statsdb::CountLastReset)).toUInt();
    // A start does not write durations, so for a start these are the values already in the row.
    connectivity.durationMs = row.value(name(statsdb::DurationMs)).toULongLong();
    connectivity.totalDurationMs = row.value(name(statsdb::TotalDurationMs)).toULongLong();
    QVariantMap columns;
    for (QString const &column : readBackColumns())
        columns.insert(column, row.value(column));
    // Reached after the commit, so the receivers are not told of an occurrence that was rolled
    // back.
    if (Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr)
        machine->enqueueTelevendEvent(connectivity);
    if (m_evadtsMode == AbstractAuditProtocol::EvadtsModeTelemetry
        && m_auditProtocol != AbstractAuditProtocol::AuditProtocolDisabled)
        m_auditDevicesManager.addTelemetryEvent(columns);
    return true;
}

void Statistics::emitConnectivityEvent(ConnectivityTelemetryEvent const &event)
{
    emit notifyConnectivityTelemetryEvent(event);
}

// All or nothing: one bad block discards the whole report. The empty list returned then is the
// same as for a report without EA1 and EA2 blocks.
QList<Statistics::TelemetryEvent> Statistics::TelemetryEvent::fromReport(EvadtsReport const &report)
{
    // The report lists the last block of an identifier first: reversed, the events come in text order.
    QList<EvadtsBlock *> starts = report.getBlocks(QStringLiteral("EA1"));
    QList<EvadtsBlock *> activities = report.getBlocks(QStringLiteral("EA2"));
    std::reverse(starts.begin(), starts.end());
    std::reverse(activities.begin(), activities.end());
    // Names and activities are paired by position, so the counts must match. Both lists have to be
    // reversed; with just one reversed, the first name would meet the last activity.
    if (starts.size() != activities.size()) {
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << "Invalid report" << report.toString() << "." << "EA1/EA2 inconsistency !";
        return {};
    }
    QList<TelemetryEvent> events;
    for (int i = 0; i < starts.size(); ++i) {
        TelemetryEvent event;
        event.isSlaveEvent = true;
        EvadtsDataElement const *eventName = starts.at(i)->findDataElement(1);
        if (!eventName || eventName->value().isEmpty()) {
            LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Invalid report. No EA101.";
            return {};
        }
        event.name = eventName->value();
        EvadtsDataElement const *activity = activities.at(i)->findDataElement(5);
        if (!activity) {
            LogFormatter(LogLevel::Error).log(Log::Statistics) << Q_FUNC_INFO << "Invalid report. No EA205.";
            return {};
        }
        bool isNumber = false;
        int const value = activity->value().toInt(&isNumber);
        // The flag tells a real 0 from text that is empty or not a number, for which toInt() also
        // returns 0.
        if (!isNumber || (value != 0 && value != 1)) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << "Invalid EA205 field. Expected 0 or 1.";
            return {};
        }
        event.active = value == 1;
        // Both user data elements are optional; a missing one leaves the field at its default and
        // does not reject the report.
        if (EvadtsDataElement const *data = starts.at(i)->findDataElement(6))
            event.userDefined1 = data->value();
        if (EvadtsDataElement const *data = activities.at(i)->findDataElement(4))
            event.userDefined2 = data->value();
        events.append(event);
    }
    return events;
}
