#pragma once

#include "configuration/CleaningSettings.h"
#include "ztcore_export.h"

#include <QObject>

// One inactivity rule: after an idle time, rinse a module with a dose.
class ZTCORE_EXPORT InactivityCleaning : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CleaningSettings::RinsingType module READ module WRITE setModule NOTIFY moduleChanged)
    Q_PROPERTY(bool enable READ enable WRITE setEnable NOTIFY enableChanged)
    Q_PROPERTY(int time READ time WRITE setTime NOTIFY timeChanged)
    Q_PROPERTY(int dose READ dose WRITE setDose NOTIFY doseChanged)

public:
    explicit InactivityCleaning(QObject *parent = nullptr);
    InactivityCleaning(InactivityCleaning const *other, QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int id) { m_dbId = id; }
    CleaningSettings::RinsingType module() const { return m_module; }
    void setModule(CleaningSettings::RinsingType module);
    bool enable() const { return m_enable; }
    void setEnable(bool enable);
    int time() const { return m_time; }
    void setTime(int time);
    int dose() const { return m_dose; }
    void setDose(int dose);

signals:
    void moduleChanged();
    void enableChanged();
    void timeChanged();
    void doseChanged();

private:
    int m_dbId = -1;
    CleaningSettings::RinsingType m_module = CleaningSettings::RinsingCompleteMachine;
    bool m_enable = false;
    int m_time = 0;
    int m_dose = 0;
};
