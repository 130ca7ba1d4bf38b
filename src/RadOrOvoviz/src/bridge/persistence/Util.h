#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/Optional.h"
#include "kio/persistence/FileDownloadsLog.h"
#include "ztbridge_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMultiMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

// Encodings of the bridge's own tables: -1 for an absent 64-bit number, 0 for an absent date, NULL for an
// absent text; and the way every log reaches the current configuration group's database.
namespace bridge {
namespace persistence {
namespace util {

enum class DbSource : std::int32_t
{
    Cloud = 0,
    Telemetry = 1,
    Local = 2
};

using SourceConverter = kuvim::SecureEnumConverter<DbSource, kio::persistence::FileDownloadsLog::Source>;

ZTBRIDGE_EXPORT std::uint64_t extractQueryUint64(QSqlQuery const &query, QString const &column);
ZTBRIDGE_EXPORT nonstd::optional_lite::optional<std::uint64_t> extractQueryUint64Opt(
    QSqlQuery const &query, QString const &column);
ZTBRIDGE_EXPORT nonstd::optional_lite::optional<QDateTime> readQueryDateTimeOpt(QVariant const &value);
ZTBRIDGE_EXPORT nonstd::optional_lite::optional<QDateTime> extractQueryDateTimeOpt(
    QSqlQuery const &query, QString const &column);
ZTBRIDGE_EXPORT qint64 formatQueryDateTimeOpt(nonstd::optional_lite::optional<QDateTime> const &value);
ZTBRIDGE_EXPORT nonstd::optional_lite::optional<QString> extractQueryStringOpt(
    QSqlQuery const &query, QString const &column);
// A text of a NOT NULL column: never the null text, which the driver would bind as NULL.
ZTBRIDGE_EXPORT QString formatQueryString(QString const &value);
ZTBRIDGE_EXPORT QString formatQueryStringOpt(nonstd::optional_lite::optional<QString> const &value);
ZTBRIDGE_EXPORT qint64 formatQueryUint64(std::uint64_t value);
ZTBRIDGE_EXPORT qint64 formatQueryUint64Opt(nonstd::optional_lite::optional<std::uint64_t> const &value);
ZTBRIDGE_EXPORT std::uint32_t extractJsonUint32(QJsonObject const &object, QString const &member);
ZTBRIDGE_EXPORT std::uint64_t extractJsonUint64(QJsonObject const &object, QString const &member);
ZTBRIDGE_EXPORT nonstd::optional_lite::optional<std::uint64_t> extractJsonUint64Opt(
    QJsonObject const &object, QString const &member);
ZTBRIDGE_EXPORT QJsonValue formatJsonUint32(std::uint32_t value);
// A stored JSON text parsed; *ok false for a text that does not parse or whose objects name a key twice (the
// platform's parser leaks the value it replaces then).
ZTBRIDGE_EXPORT QJsonDocument parseStoredJson(QByteArray const &text, bool *ok);
ZTBRIDGE_EXPORT QJsonValue formatJsonUint64(std::uint64_t value);
ZTBRIDGE_EXPORT QJsonValue formatJsonUint64Opt(nonstd::optional_lite::optional<std::uint64_t> const &value);

// How the conditions of a select combine, as the database layer's rules number them.
enum Rule : int
{
    AllEqual = 0,
    AnyEqual = 1,
    AllDifferent = 2,
    AllGreater = 3
};

using Values = QMap<QString, QVariant>;
using Conditions = QMultiMap<QString, QVariant>;

// The connection of the current configuration group's database; false without a group.
ZTBRIDGE_EXPORT bool currentDatabase(QSqlDatabase *database);

// Inserts one row, in a transaction of its own or the caller's; the new identifier. Without a group or on failure
// (the commit included): the Error line (label, then failureText) and std::runtime_error with failureText without
// its leading ": ".
ZTBRIDGE_EXPORT std::uint32_t insertRow(
    char const *label, char const *table, Values const &values, char const *failureText);
// Updates the row whose "id" is the identifier, the same way; an identifier that names no row is a failure too.
ZTBRIDGE_EXPORT void updateRow(
    char const *label, char const *table, std::uint32_t id, Values const &values, char const *failureText);
// Runs a select of every column with the conditions and hands the executed query to readRows; false when it
// did not run (no group, or the statement failed to prepare or run: the Error lines of the labelled query).
ZTBRIDGE_EXPORT bool selectRows(char const *label, char const *table, Conditions const &conditions, Rule rule,
    std::function<void(QSqlQuery &)> const &readRows);

// The rows of an executed query keyed by their "id" column; a second row with an identifier already read is
// dropped.
template <typename Map, typename ReadRow> Map rowsById(QSqlQuery &query, ReadRow readRow)
{
    Map result;
    while (query.next()) {
        auto entry = readRow(query);
        using Id = typename Map::key_type;
        result.emplace(Id(static_cast<std::uint32_t>(query.value(QStringLiteral("id")).toInt())), std::move(entry));
    }
    return result;
}

// The entries a select finds, empty when it did not run.
template <typename Map, typename Extract>
Map readAll(char const *label, char const *table, Conditions const &conditions, Rule rule, Extract extract)
{
    Map result;
    selectRows(label, table, conditions, rule, [&result, &extract](QSqlQuery &query) { result = extract(query); });
    return result;
}

} // namespace util
} // namespace persistence
} // namespace bridge

template <>
struct kuvim::SecureEnumTable<bridge::persistence::util::DbSource, kio::persistence::FileDownloadsLog::Source, void>
{
    static constexpr EnumPair<bridge::persistence::util::DbSource, kio::persistence::FileDownloadsLog::Source> pairs[]
        = {
              { bridge::persistence::util::DbSource::Cloud, kio::persistence::FileDownloadsLog::Source::Cloud },
              { bridge::persistence::util::DbSource::Telemetry, kio::persistence::FileDownloadsLog::Source::Telemetry },
              { bridge::persistence::util::DbSource::Local, kio::persistence::FileDownloadsLog::Source::Local },
          };
};
