#pragma once

#include "FailureCommonList.h"
#include "configuration/CleaningSettings.h"
#include "ztcore_export.h"

#include <QObject>

// A cleaning warning: after a time or a number of cups the machine reminds of, or blocks until, a rinse of
// one module.
class ZTCORE_EXPORT WarningCleaning : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int dbId READ dbId WRITE setDbId NOTIFY dbIdchanged)
    Q_PROPERTY(bool enable READ enable WRITE setEnable NOTIFY enabledChanged)
    Q_PROPERTY(int deltaTime READ deltaTime WRITE setDeltaTime NOTIFY deltaTimeChanged)
    Q_PROPERTY(int deltaCup READ deltaCup WRITE setDeltaCup NOTIFY deltaCupChanged)
    Q_PROPERTY(bool machineBlock READ machineBlock WRITE setMachineBlock NOTIFY machineBlockChanged)
    Q_PROPERTY(CleaningSettings::RinsingType module READ module WRITE setModule NOTIFY moduleChanged)

public:
    explicit WarningCleaning(QObject *parent = nullptr);
    WarningCleaning(WarningCleaning const *other, QObject *parent = nullptr);

    int dbId() const { return m_dbId; }
    void setDbId(int id);
    bool enable() const { return m_enable; }
    // Switched off, the module's failure is cleared when active; so is it when the block is switched off.
    void setEnable(bool enable);
    int deltaTime() const { return m_deltaTime; }
    void setDeltaTime(int time);
    int deltaCup() const { return m_deltaCup; }
    void setDeltaCup(int cups);
    bool machineBlock() const { return m_machineBlock; }
    void setMachineBlock(bool block);
    CleaningSettings::RinsingType module() const { return m_module; }
    void setModule(CleaningSettings::RinsingType module);

    // Takes over the six values of the other warning.
    void clone(WarningCleaning const *other);
    bool operator==(WarningCleaning const &other) const;

    // The must-clean failure of the module; FailureMaxUUID when the module has none.
    FailureCommonList::FailureID failureID() const;
    // The text shown while the warning is due; empty (with an assertion line) for a module without one.
    QString warningMessage() const;

signals:
    void dbIdchanged();
    void enabledChanged();
    void deltaTimeChanged();
    void deltaCupChanged();
    void machineBlockChanged();
    void moduleChanged();

private:
    void clearFailure() const;

    int m_dbId = -1;
    bool m_enable = false;
    int m_deltaTime = 0;
    int m_deltaCup = 0;
    bool m_machineBlock = false;
    CleaningSettings::RinsingType m_module = CleaningSettings::RinsingNotValid;
};
