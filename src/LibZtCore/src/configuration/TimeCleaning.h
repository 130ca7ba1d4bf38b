#pragma once

#include "InputsOutputs.h"
#include "configuration/CleaningSettings.h"
#include "machine/WeekDays.h"
#include "ztcore_export.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTime>

// One timed cleaning: a module rinsed on a day (or group of days) at a time; for a mixer rinse, the mask of
// the components rinsed (bit per instant pump, bits 30 and 31 the two syrup outputs).
class ZTCORE_EXPORT TimeCleaning : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList days READ days NOTIFY daysChanged)
    Q_PROPERTY(int hour READ hour WRITE setHour NOTIFY startChanged)
    Q_PROPERTY(int minute READ minute WRITE setMinute NOTIFY startChanged)
    Q_PROPERTY(CleaningSettings::RinsingType module READ module WRITE setModule NOTIFY moduleChanged)
    Q_PROPERTY(int day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(bool isRemoved READ isRemoved WRITE setIsRemoved NOTIFY isRemovedChanged)
    Q_PROPERTY(QStringList minutes READ minutes CONSTANT)
    Q_PROPERTY(QStringList hours READ hours CONSTANT)

public:
    explicit TimeCleaning(QObject *parent = nullptr);
    TimeCleaning(TimeCleaning *other, QObject *parent = nullptr);

    // The weekly day codes (WeekDays.h).
    enum RinsingDays
    {
        ZT_WEEK_DAY_CODES
    };
    Q_ENUM(RinsingDays)

    int dbId() const { return m_dbId; }
    QTime start() const { return m_start; }
    int hour() const { return m_start.hour(); }
    int minute() const { return m_start.minute(); }
    CleaningSettings::RinsingType module() const { return m_module; }
    int day() const { return m_day; }
    bool isRemoved() const { return m_isRemoved; }
    // The components rinsed; -1 is every bit.
    int mixers() const { return m_mixers; }

    // The bits of the components this machine has.
    int physicalComponentsBitMask() const;
    Q_INVOKABLE bool setComponentRinseStatus(InputsOutputs::LogicalPumpId id, bool on);
    bool isComponentInCleaningList(int id) const;
    Q_INVOKABLE bool isMixerInList(int id) const;
    Q_INVOKABLE bool isPumpInList(int id) const;
    void setOnAllMixersRinseStatus();

    QString dayStringFromInt(int day) const;
    QStringList days() const;
    QStringList hours() const;
    QStringList minutes() const;

public slots:
    void setHour(int hour);
    void setMinute(int minute);
    void setModule(CleaningSettings::RinsingType module);
    void setDay(int day);
    void setIsRemoved(bool removed);
    void setDbId(int id) { m_dbId = id; }
    void setMixers(int mixers);

signals:
    void startChanged();
    void moduleChanged();
    void dayChanged();
    void isRemovedChanged();
    void daysChanged();
    void enabledMixersListChanged();

private:
    void buildComponentMap();
    void setMask(quint32 mask);

    int m_dbId = -1;
    QTime m_start = QTime(0, 0);
    CleaningSettings::RinsingType m_module = CleaningSettings::RinsingCompleteMachine;
    // Today until a creator sets it.
    int m_day;
    bool m_isRemoved = false;
    int m_mixers = -1;
    // Component id to bit number.
    QMap<int, int> m_components;
};
