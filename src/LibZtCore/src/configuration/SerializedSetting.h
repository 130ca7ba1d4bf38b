#pragma once

#include "ztcore_export.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>

// A named JSON object, stored by its database as one row of "Json_Persistent_Settings".
// While the last setJson() failed the content is hidden: readers answer their defaults.
class ZTCORE_EXPORT SerializedSetting : public QObject
{
    Q_OBJECT

public:
    explicit SerializedSetting(QString const &name, QObject *parent = nullptr);

    QString const &name() const { return m_name; }
    bool isValid() const { return m_valid; }

    bool isEmpty() const;
    QString json() const;

    void setValue(QString const &key, QVariant value);
    void setValue(QString const &key, bool value);
    void setValue(QString const &key, int value);
    void setValue(QString const &key, double value);
    void setValue(QString const &key, long long value);
    void setObject(QString const &key, QJsonObject const &object);
    void setArray(QString const &key, QJsonArray const &array);

    bool keyExists(QJsonObject const &object, QString const &key, bool *ok = nullptr) const;
    bool keyExists(QString const &key) const;

    QVariant value(QString const &key, QVariant defaultValue = QVariant(), bool *ok = nullptr) const;
    int valueInt(QString const &key, int defaultValue = 0, bool *ok = nullptr) const;
    QJsonObject object(QString const &key, bool *ok = nullptr) const;
    QJsonArray array(QString const &key, bool *ok = nullptr) const;
    // The whole content; empty while the last setJson() failed.
    QJsonObject content() const { return m_valid ? m_content : QJsonObject(); }

    void clear();

public slots:
    bool setJson(QString json);

private:
    // The member of that JSON type, or Undefined (ok false).
    QJsonValue member(QString const &key, QJsonValue::Type type, bool *ok) const;

    QString const m_name;
    QJsonObject m_content;
    bool m_valid = true;
};
