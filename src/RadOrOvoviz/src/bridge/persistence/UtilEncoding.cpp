#include "bridge/persistence/Util.h"

#include "JsonText.h"

#include <QJsonArray>
#include <QSet>

#include <cmath>
#include <limits>
#include <vector>

// The encodings of optional values in columns and JSON numbers; no database access here.
namespace bridge {
namespace persistence {
namespace util {

namespace persistenceencoding {

constexpr double TwoTo32 = 4294967296.0;
constexpr double TwoTo64 = 18446744073709551616.0;

// The integer part of a JSON number as an unsigned 64-bit value; 0 for anything but a finite non-negative
// number, the largest value for numbers beyond it.
std::uint64_t toUint64(QJsonValue const &value)
{
    if (!value.isDouble())
        return 0;
    double const number = std::trunc(value.toDouble());
    if (!std::isfinite(number) || number <= 0.0)
        return 0;
    if (number >= TwoTo64)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(number);
}

} // namespace persistenceencoding

std::uint64_t extractQueryUint64(QSqlQuery const &query, QString const &column)
{
    // Stored as the signed 64-bit number of the same bits (see formatQueryUint64).
    QVariant const value = query.value(column);
    bool isInteger = false;
    qlonglong const stored = value.toLongLong(&isInteger);
    return isInteger && value.type() != QVariant::Double ? static_cast<std::uint64_t>(stored) : value.toULongLong();
}

nonstd::optional_lite::optional<std::uint64_t> extractQueryUint64Opt(QSqlQuery const &query, QString const &column)
{
    qint64 const stored = query.value(column).toLongLong();
    if (stored == -1)
        return nonstd::nullopt;
    return static_cast<std::uint64_t>(stored);
}

nonstd::optional_lite::optional<QDateTime> readQueryDateTimeOpt(QVariant const &value)
{
    qint64 const milliseconds = value.toLongLong();
    if (milliseconds == 0)
        return nonstd::nullopt;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

nonstd::optional_lite::optional<QDateTime> extractQueryDateTimeOpt(QSqlQuery const &query, QString const &column)
{
    return readQueryDateTimeOpt(query.value(column));
}

qint64 formatQueryDateTimeOpt(nonstd::optional_lite::optional<QDateTime> const &value)
{
    return value ? value->toMSecsSinceEpoch() : 0;
}

nonstd::optional_lite::optional<QString> extractQueryStringOpt(QSqlQuery const &query, QString const &column)
{
    QVariant const value = query.value(column);
    if (value.isNull() || value.toString().isEmpty())
        return nonstd::nullopt;
    return value.toString();
}

QString formatQueryString(QString const &value) { return value.isNull() ? QStringLiteral("") : value; }

QString formatQueryStringOpt(nonstd::optional_lite::optional<QString> const &value)
{
    if (!value)
        return QString();
    // An empty text is stored as an empty text, not as NULL.
    return formatQueryString(*value);
}

qint64 formatQueryUint64(std::uint64_t value)
{
    // The SQLite driver would bind an unsigned 64-bit value as text, which a number above the signed range turns
    // into an inexact real: the same bits as a signed number keep every value.
    return static_cast<qint64>(value);
}

qint64 formatQueryUint64Opt(nonstd::optional_lite::optional<std::uint64_t> const &value)
{
    return value ? static_cast<qint64>(*value) : -1;
}

std::uint32_t extractJsonUint32(QJsonObject const &object, QString const &member)
{
    QJsonValue const value = object.value(member);
    if (!value.isDouble())
        return 0;
    double number = std::trunc(value.toDouble());
    if (!std::isfinite(number))
        return 0;
    number = std::fmod(number, persistenceencoding::TwoTo32);
    if (number < 0.0)
        number += persistenceencoding::TwoTo32;
    return static_cast<std::uint32_t>(number);
}

std::uint64_t extractJsonUint64(QJsonObject const &object, QString const &member)
{
    return persistenceencoding::toUint64(object.value(member));
}

nonstd::optional_lite::optional<std::uint64_t> extractJsonUint64Opt(QJsonObject const &object, QString const &member)
{
    QJsonValue const value = object.value(member);
    if (value.isDouble() && value.toDouble() < 0.0)
        return nonstd::nullopt;
    return persistenceencoding::toUint64(value);
}

QJsonValue formatJsonUint32(std::uint32_t value) { return QJsonValue(static_cast<double>(value)); }

QJsonValue formatJsonUint64(std::uint64_t value) { return QJsonValue(static_cast<double>(value)); }

QJsonValue formatJsonUint64Opt(nonstd::optional_lite::optional<std::uint64_t> const &value)
{
    return value ? formatJsonUint64(*value) : QJsonValue(-1);
}

namespace {

// True when an object of the text names a key twice; keys with escapes are compared decoded.
bool hasDuplicateKeys(QByteArray const &text)
{
    struct Level
    {
        bool object;
        bool expectingKey;
        QSet<QString> keys;
    };
    std::vector<Level> levels;
    int const size = text.size();
    for (int i = 0; i < size; ++i) {
        char const c = text.at(i);
        if (c == '"') {
            int const start = i;
            bool escaped = false;
            for (++i; i < size && text.at(i) != '"'; ++i) {
                if (text.at(i) == '\\') {
                    escaped = true;
                    ++i;
                }
            }
            if (i >= size)
                return false; // unterminated: the parser refuses it
            if (levels.empty() || !levels.back().object || !levels.back().expectingKey)
                continue;
            QByteArray const quoted = text.mid(start, i - start + 1);
            QString const key = escaped ? JsonText::parse("[" + quoted + "]").array().at(0).toString()
                                        : QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
            if (levels.back().keys.contains(key))
                return true;
            levels.back().keys.insert(key);
            levels.back().expectingKey = false;
        } else if (c == '{') {
            levels.push_back({ true, true, {} });
        } else if (c == '[') {
            levels.push_back({ false, false, {} });
        } else if (c == '}' || c == ']') {
            if (!levels.empty())
                levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().expectingKey = true;
        }
    }
    return false;
}

} // namespace

QJsonDocument parseStoredJson(QByteArray const &text, bool *ok)
{
    *ok = false;
    if (hasDuplicateKeys(text))
        return QJsonDocument();
    QJsonParseError error {};
    QJsonDocument document = JsonText::parse(text, &error);
    *ok = error.error == QJsonParseError::NoError;
    return document;
}

} // namespace util
} // namespace persistence
} // namespace bridge
