#pragma once

#include "zthardware_export.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// Root of the settings chain: read access to the model settings file, one JSON document with a
// "hardware", a "core" and a "gui" section, loaded once at start and shared by every settings object.
// Keys are paths of member names joined by "/" ("hardware/usbPath").
class ZTHARDWARE_EXPORT AbstractSettings : public QObject
{
    Q_OBJECT

public:
    AbstractSettings();
    ~AbstractSettings() override;

    // A missing file, a JSON error or a root that is not a non-empty object end the process.
    static void setSettingsFile(QString const &filePath);
    static void setSettings(QByteArray const &json);

    QJsonValue findSetting(QString const &key, bool optional, bool &found, bool *ok) const;
    // One member of an object (an element of an array of objects).
    QJsonValue findSetting(QJsonObject object, QString const &key, bool optional, bool &found, bool *ok) const;

    QString stringSetting(QString const &key, bool *ok, bool optional) const;
    bool boolSetting(QString const &key, bool *ok, bool optional) const;
    int intSetting(QString const &key, bool *ok, bool optional) const;
    double doubleSetting(QString const &key, bool *ok, bool optional) const;
    QJsonArray arraySetting(QString const &key, bool *ok, bool optional) const;
    QJsonArray arraySetting(QString const &key) const;
    QList<QJsonObject> objectListSetting(QString const &key, bool *ok, bool optional) const;
    QList<QJsonObject> objectListSetting(QString const &key) const;
    QList<int> intListSetting(QString const &key, QString const &memberName, bool *ok, bool optional) const;
    QList<int> intListSetting(QString const &key, QString const &memberName) const;

public slots:
    QString stringSetting(QString const &setting) const;
    QString stringOptionalSetting(QString const &setting, QString const &defaultValue) const;
    bool boolSetting(QString const &setting) const;
    bool boolOptionalSetting(QString const &setting, bool defaultValue) const;
    int intSetting(QString const &setting) const;
    int intOptionalSetting(QString const &setting, int defaultValue) const;
    double doubleSetting(QString const &setting) const;
    double doubleOptionalSetting(QString const &setting, double defaultValue) const;

protected:
    static QJsonObject m_settings;
};
