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

public:
    enum SlaveMachineType
    {
        Undefined = 65535
    };
    Q_ENUM(SlaveMachineType)

    using QObject::QObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled)
    {
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        emit enabledChanged(enabled);
    }
    bool skipProductCustomization() const { return m_skipProductCustomization; }
    void setSkipProductCustomization(bool skip) { m_skipProductCustomization = skip; }

    // The first and second slave machine; any other number reads Undefined and an empty name, and is not
    // written.
    int slaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number) const;
    void setSlaveMachineType(BaseSlaveMachine::SlaveMachinesNumber number, int type);
    QString slaveMachineName(BaseSlaveMachine::SlaveMachinesNumber number) const;
    void setSlaveMachineName(BaseSlaveMachine::SlaveMachinesNumber number, QString name);

signals:
    void enabledChanged(bool enabled);

private:
    static bool isSlave(BaseSlaveMachine::SlaveMachinesNumber number);

    bool m_enabled = false;
    bool m_skipProductCustomization = false;
    std::array<int, BaseSlaveMachine::NumberOfSlaveMachines> m_types { Undefined, Undefined };
    std::array<QString, BaseSlaveMachine::NumberOfSlaveMachines> m_names;
};

} // namespace MultiMachines
