#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// Typed reads of a serialized module's JSON members: an absent member or one of another JSON type gives the
// default.
namespace modulevalues {

inline QJsonValue member(QJsonObject const &object, char const *key) { return object.value(QLatin1String(key)); }

inline int readInt(QJsonObject const &object, char const *key, int defaultValue)
{
    QJsonValue const value = member(object, key);
    return value.isDouble() ? value.toInt(defaultValue) : defaultValue;
}

inline qint64 readInt64(QJsonObject const &object, char const *key, qint64 defaultValue)
{
    QJsonValue const value = member(object, key);
    return value.isDouble() ? qint64(value.toDouble()) : defaultValue;
}

inline bool readBool(QJsonObject const &object, char const *key, bool defaultValue)
{
    QJsonValue const value = member(object, key);
    return value.isBool() ? value.toBool() : defaultValue;
}

inline QString readString(QJsonObject const &object, char const *key, QString const &defaultValue)
{
    QJsonValue const value = member(object, key);
    return value.isString() ? value.toString() : defaultValue;
}

inline QJsonArray readArray(QJsonObject const &object, char const *key) { return member(object, key).toArray(); }

} // namespace modulevalues
