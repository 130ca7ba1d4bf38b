#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

// An enumeration value with a name that is translated on every read, under the class context
// "EnumTranslations" and the given disambiguation ("$Machine" looks the name up in the context "Machine").
class ZTCORE_EXPORT EnumTranslations : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int idEnum READ idEnum NOTIFY idEnumChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY translatedNameChanged)

public:
    explicit EnumTranslations(QObject *parent = nullptr);
    EnumTranslations(QString const &context, int idEnum, QString const &name, QObject *parent = nullptr);

    QString context() const { return m_context; }
    int idEnum() const { return m_idEnum; }
    QString name() const { return m_name; }
    QString translatedName() const;

signals:
    void idEnumChanged();
    void translatedNameChanged();

private:
    QString m_context;
    int m_idEnum = 0;
    QString m_name;
};
