/*
 * Holds the per-machine types and names in two arrays indexed by slave number, next to two
 * switches and a database id. The first/second accessors exist for the Qt properties and forward
 * to the numbered ones, so range check, comparison and signal sit in one place. Both type
 * properties share one notify signal, as do both name properties, so a change to one machine also
 * makes bindings on the other read again. The enabled flag gates nothing here: types and names can
 * be read and written while it is false.
 */
#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>

#include <array>

namespace MultiMachines {

// Whether slave machines are attached, their types and names, and whether their products skip the
// customisation screen.
class ZTCORE_EXPORT SlaveMachinesSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int firstSlaveMachineType READ firstSlaveMachineType WRITE setFirstSlaveMachineType NOTIFY
            slaveMachineTypeChanged)
    Q_PROPERTY(int secondSlaveMachineType READ secondSlaveMachineType WRITE setSecondSlaveMachineType NOTIFY
            slaveMachineTypeChanged)
    Q_PROPERTY(QString firstSlaveMachineName READ firstSlaveMachineName WRITE setFirstSlaveMachineName NOTIFY
            slaveMachineNameChanged)
    Q_PROPERTY(QString secondSlaveMachineName READ secondSlaveMachineName WRITE setSecondSlaveMachineName NOTIFY
            slaveMachineNameChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool skipProductCustomization READ skipProductCustomization WRITE setSkipProductCustomization NOTIFY
            skipProductCustomizationChanged)

public:
    // A type is the address of a detected slave; the named ones are those of the simulated RQ entries.
    enum SlaveMachineType
    {
        // Starting value of both types, and also the answer for a number that isSlave rejects, so
        // a caller cannot tell the two cases apart by the value.
        Undefined = 65535,
        PirrelRQXX = 1313,
        PirrelRQ6XX = 1314,
        PirrelRQ4XX = 1315
    };
    Q_ENUM(SlaveMachineType)

    using QObject::QObject;

    // Stays -1 until setDbId is called.
    int dbId() const { return m_dbId; }
    // Unlike the other setters it emits nothing, and the id is not a Qt property, so bindings do
    // not learn of a change.
    void setDbId(int dbId) { m_dbId = dbId; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool skipProductCustomization() const { return m_skipProductCustomization; }
    void setSkipProductCustomization(bool skip);

    int firstSlaveMachineType() const { return slaveMachineType(BaseSlaveMachine::FirstSlaveMachine); }
    void setFirstSlaveMachineType(int type) { setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, type); }
    int secondSlaveMachineType() const { return slaveMachineType(BaseSlaveMachine::SecondSlaveMachine); }
    void setSecondSlaveMachineType(int type) { setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, type); }
    Q_INVOKABLE QString firstSlaveMachineName() const { return slaveMachineName(BaseSlaveMachine::FirstSlaveMachine); }
    void setFirstSlaveMachineName(QString const &name)
    {
        setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, name);
    }
    Q_INVOKABLE QString secondSlaveMachineName() const
    {
        return slaveMachineName(BaseSlaveMachine::SecondSlaveMachine);
    }
    void setSecondSlaveMachineName(QString const &name)
    {
        setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine, name);
    }

    // The first and second slave machine; any other number reads Undefined and an empty name, and is not
    // written (Warning).
    int slaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number) const;
    // Takes any int, not just the named enumerators, since a type is an address. Writing the value
    // already held emits nothing.
    void setSlaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number, int type);
    // Takes a plain int so that QML can call it with a number.
    Q_INVOKABLE QString slaveMachineName(int number) const;
    void setSlaveMachineName(BaseSlaveMachine::SlaveMachinesNumber number, QString const &name);

signals:
    // The number tells a slot which machine changed. The enum is written with its full scope
    // because moc records parameter types as spelled, and string-based connections and queued
    // delivery go by that text.
    void slaveMachineTypeChanged(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, int machineType);
    void slaveMachineNameChanged(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber slaveMachineNumber, QString const &machineName);
    void enabledChanged(bool enabled);
    void skipProductCustomizationChanged();

private:
    // The caller text, Q_FUNC_INFO at the call sites, goes into the Warning so that the log shows
    // which accessor got the bad number.
    static bool isSlave(BaseSlaveMachine::SlaveMachinesNumber number, char const *caller);

    int m_dbId = -1;
    bool m_enabled = false;
    bool m_skipProductCustomization = false;
    // Lists one Undefined per machine. With a larger NumberOfSlaveMachines the further elements
    // would start at 0, not Undefined, unless the list grows too.
    std::array<int, BaseSlaveMachine::NumberOfSlaveMachines> m_types { Undefined, Undefined };
    // Names start as null strings. QString compares null and empty as equal, so setting an empty
    // name on a fresh object emits no signal.
    std::array<QString, BaseSlaveMachine::NumberOfSlaveMachines> m_names;
};

} // namespace MultiMachines
