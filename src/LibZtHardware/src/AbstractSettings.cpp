#include "AbstractSettings.h"

#include "JsonText.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdlib>

QJsonObject AbstractSettings::m_settings;

AbstractSettings::AbstractSettings()
    : QObject(nullptr)
{
}

AbstractSettings::~AbstractSettings() = default;

void AbstractSettings::setSettingsFile(QString const &filePath)
{
    if (!QFile::exists(filePath)) {
        printReleaseAssertMsg("QFile::exists(filePath)",
            QStringLiteral("Settings file not accessible %1").arg(filePath), __FILE__, __LINE__);
        std::exit(1);
    }
    QFile file(filePath);
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    setSettings(content);
}

void AbstractSettings::setSettings(QByteArray const &json)
{
    QJsonParseError error;
    QJsonDocument const document = JsonText::parse(json, &error);
    if (error.error != QJsonParseError::NoError) {
        printReleaseAssertMsg("false",
            QStringLiteral("JSON settings parsing failed with error '%1', at character %2")
                .arg(error.errorString())
                .arg(error.offset),
            __FILE__, __LINE__);
        std::exit(1);
    }
    m_settings = document.object();
    if (m_settings.isEmpty()) {
        printReleaseAssertMsg("! m_settings.isEmpty()",
            "Invalid JSON settings file. JSON document is empty, invalid or doesn't have a single root object",
            __FILE__, __LINE__);
        std::exit(1);
    }
}

QJsonValue AbstractSettings::findSetting(QString const &key, bool optional, bool &found, bool *ok) const
{
    QJsonObject current = m_settings;
    found = true;
    QString valueName = key;
    if (key.contains(QLatin1Char('/'))) {
        QStringList parts = key.split(QLatin1Char('/'));
        valueName = parts.takeLast();
        for (QString const &part : qAsConst(parts)) {
            QJsonValue const next = current.value(part);
            if (!next.isObject()) {
                found = false;
                break;
            }
            current = next.toObject();
        }
    }
    QJsonValue result(QJsonValue::Null);
    if (found) {
        found = current.contains(valueName);
        if (found)
            result = current.value(valueName);
    }
    if (!found) {
        if (optional)
            LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << ": Couldn't find setting" << key;
        else
            printAssertMsg(
                "", QStringLiteral("Couldn't find setting '%1' in JSON settings").arg(key), __FILE__, __LINE__);
    }
    if (ok)
        *ok = found;
    return result;
}

QJsonValue AbstractSettings::findSetting(
    QJsonObject object, QString const &key, bool optional, bool &found, bool *ok) const
{
    found = object.contains(key);
    QJsonValue result(QJsonValue::Null);
    if (found) {
        result = object.value(key);
    } else if (optional) {
        LogFormatter(LogLevel::Debug).log(Log::Global)
            << Q_FUNC_INFO << ": Couldn't find value" << key << "in specific json oject"
            << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    } else {
        printAssertMsg(
            "", QStringLiteral("Couldn't find value '%1' in specific json oject").arg(key), __FILE__, __LINE__);
    }
    if (ok)
        *ok = found;
    return result;
}

QString AbstractSettings::stringSetting(QString const &key, bool *ok, bool optional) const
{
    bool found = false;
    return findSetting(key, optional, found, ok).toString();
}

bool AbstractSettings::boolSetting(QString const &key, bool *ok, bool optional) const
{
    bool found = false;
    return findSetting(key, optional, found, ok).toBool();
}

int AbstractSettings::intSetting(QString const &key, bool *ok, bool optional) const
{
    bool found = false;
    return findSetting(key, optional, found, ok).toInt();
}

double AbstractSettings::doubleSetting(QString const &key, bool *ok, bool optional) const
{
    bool found = false;
    return findSetting(key, optional, found, ok).toDouble();
}

QJsonArray AbstractSettings::arraySetting(QString const &key, bool *ok, bool optional) const
{
    bool found = false;
    return findSetting(key, optional, found, ok).toArray();
}

QJsonArray AbstractSettings::arraySetting(QString const &key) const { return arraySetting(key, nullptr, false); }

QList<QJsonObject> AbstractSettings::objectListSetting(QString const &key, bool *ok, bool optional) const
{
    QList<QJsonObject> objects;
    QJsonArray const array = arraySetting(key, ok, optional);
    for (QJsonValue const &element : array)
        objects.append(element.toObject());
    return objects;
}

QList<QJsonObject> AbstractSettings::objectListSetting(QString const &key) const
{
    return objectListSetting(key, nullptr, false);
}

QList<int> AbstractSettings::intListSetting(
    QString const &key, QString const &memberName, bool *ok, bool optional) const
{
    QList<int> values;
    bool found = false;
    QJsonArray const array = findSetting(key, optional, found, ok).toArray();
    if (!found)
        return values;
    for (QJsonValue const &element : array) {
        bool memberFound = false;
        values.append(findSetting(element.toObject(), memberName, optional, memberFound, ok).toInt());
    }
    return values;
}

QList<int> AbstractSettings::intListSetting(QString const &key, QString const &memberName) const
{
    return intListSetting(key, memberName, nullptr, false);
}

QString AbstractSettings::stringSetting(QString const &setting) const { return stringSetting(setting, nullptr, false); }

QString AbstractSettings::stringOptionalSetting(QString const &setting, QString const &defaultValue) const
{
    bool found = false;
    QString const value = stringSetting(setting, &found, true);
    return found ? value : defaultValue;
}

bool AbstractSettings::boolSetting(QString const &setting) const { return boolSetting(setting, nullptr, false); }

bool AbstractSettings::boolOptionalSetting(QString const &setting, bool defaultValue) const
{
    bool found = false;
    bool const value = boolSetting(setting, &found, true);
    return found ? value : defaultValue;
}

int AbstractSettings::intSetting(QString const &setting) const { return intSetting(setting, nullptr, false); }

int AbstractSettings::intOptionalSetting(QString const &setting, int defaultValue) const
{
    bool found = false;
    int const value = intSetting(setting, &found, true);
    return found ? value : defaultValue;
}

double AbstractSettings::doubleSetting(QString const &setting) const { return doubleSetting(setting, nullptr, false); }

double AbstractSettings::doubleOptionalSetting(QString const &setting, double defaultValue) const
{
    bool found = false;
    double const value = doubleSetting(setting, &found, true);
    return found ? value : defaultValue;
}
