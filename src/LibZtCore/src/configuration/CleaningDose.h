/*
 * Pairs a rinse module with its water quantity as an object QML can bind to. Both setters emit
 * only on a real change, so writing back a value that is already set ends there instead of looping
 * through the bindings.
 */
#pragma once

#include "configuration/CleaningSettings.h"
#include "ztcore_export.h"

#include <QObject>

// The water quantity of one module's rinse.
class ZTCORE_EXPORT CleaningDose : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CleaningSettings::RinsingType module READ module WRITE setModule NOTIFY moduleChanged)
    Q_PROPERTY(int dose READ dose WRITE setDose NOTIFY doseChanged)

public:
    explicit CleaningDose(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // Neither a property nor announced by a signal, so QML bindings do not see it.
    int dbId() const { return m_dbId; }
    void setDbId(int id) { m_dbId = id; }
    CleaningSettings::RinsingType module() const { return m_module; }
    void setModule(CleaningSettings::RinsingType module)
    {
        if (m_module == module)
            return;
        m_module = module;
        emit moduleChanged();
    }
    int dose() const { return m_dose; }
    void setDose(int dose)
    {
        if (m_dose == dose)
            return;
        m_dose = dose;
        emit doseChanged();
    }

signals:
    void moduleChanged();
    void doseChanged();

private:
    int m_dbId = -1;
    CleaningSettings::RinsingType m_module = CleaningSettings::RinsingCompleteMachine;
    // An entry left at 0 still counts as an entry: CleaningSettings::cleaningDosage then returns
    // 0, not the module's default.
    int m_dose = 0;
};
