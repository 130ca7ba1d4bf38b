#include "SerializedSetting.h"

#include "JsonText.h"

#include <QJsonDocument>

SerializedSetting::SerializedSetting(QString const &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
}

bool SerializedSetting::setJson(QString json)
{
    QJsonDocument const document = JsonText::parse(json.toUtf8());
    if (!document.isObject()) {
        m_valid = false;
        return false;
    }
    m_content = document.object();
    m_valid = true;
    return true;
}

bool SerializedSetting::isEmpty() const { return !m_valid || m_content.isEmpty(); }

QString SerializedSetting::json() const
{
    if (!m_valid)
        return QString();
    return QString::fromUtf8(QJsonDocument(m_content).toJson(QJsonDocument::Compact));
}

void SerializedSetting::setValue(QString const &key, QVariant value)
{
    m_content.insert(key, QJsonValue::fromVariant(value));
}

void SerializedSetting::setValue(QString const &key, bool value) { m_content.insert(key, value); }

void SerializedSetting::setValue(QString const &key, int value) { m_content.insert(key, value); }

void SerializedSetting::setValue(QString const &key, double value) { m_content.insert(key, value); }

void SerializedSetting::setValue(QString const &key, long long value) { m_content.insert(key, value); }

void SerializedSetting::setObject(QString const &key, QJsonObject const &object) { m_content.insert(key, object); }

void SerializedSetting::setArray(QString const &key, QJsonArray const &array) { m_content.insert(key, array); }

bool SerializedSetting::keyExists(QJsonObject const &object, QString const &key, bool *ok) const
{
    // The emptiness test is on this setting's own content, whatever object is searched.
    bool const exists = !isEmpty() && object.keys().contains(key);
    if (ok)
        *ok = exists;
    return exists;
}

bool SerializedSetting::keyExists(QString const &key) const { return keyExists(m_content, key); }

QVariant SerializedSetting::value(QString const &key, QVariant defaultValue, bool *ok) const
{
    if (!keyExists(m_content, key, ok))
        return defaultValue;
    // Every JSON number reads back as a double, however it was written.
    QJsonValue const member = m_content.value(key);
    if (member.isDouble())
        return member.toDouble();
    return member.toVariant();
}

int SerializedSetting::valueInt(QString const &key, int defaultValue, bool *ok) const
{
    return value(key, defaultValue, ok).toInt();
}

QJsonValue SerializedSetting::member(QString const &key, QJsonValue::Type type, bool *ok) const
{
    if (!keyExists(m_content, key, ok))
        return QJsonValue(QJsonValue::Undefined);
    QJsonValue const found = m_content.value(key);
    if (found.type() != type) {
        if (ok)
            *ok = false;
        return QJsonValue(QJsonValue::Undefined);
    }
    return found;
}

QJsonObject SerializedSetting::object(QString const &key, bool *ok) const
{
    return member(key, QJsonValue::Object, ok).toObject();
}

QJsonArray SerializedSetting::array(QString const &key, bool *ok) const
{
    return member(key, QJsonValue::Array, ok).toArray();
}

void SerializedSetting::clear()
{
    QStringList const keys = m_content.keys();
    for (QString const &key : keys)
        m_content.remove(key);
}
