#pragma once

#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/commands/MultiMachineCommand.h"
#include "ztcore_export.h"

#include <QFlags>
#include <QString>

// Records of the discovery, configuration and bank-mode frames.

namespace MultiMachines {
namespace Commands {

// Id 13: the address given to a slave and the master's own.
class ZTCORE_EXPORT ConfigurationSlave : public MultiMachineCommand
{
public:
    ConfigurationSlave();

    int slaveAddress() const { return m_slaveAddress; }
    void setSlaveAddress(int slaveAddress) { m_slaveAddress = slaveAddress; }
    int masterAddress() const { return m_masterAddress; }
    void setMasterAddress(int masterAddress) { m_masterAddress = masterAddress; }

private:
    int m_slaveAddress = -1;
    int m_masterAddress = -1;
};

// Id 14: switches a slave's display strings on the bus, sent to the target address.
class ZTCORE_EXPORT EnableStringsOnCan : public MultiMachineCommand
{
public:
    EnableStringsOnCan();

    bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool isEnabled) { m_isEnabled = isEnabled; }
    quint16 targetAddress() const { return m_targetAddress; }
    void setTargetAddress(quint16 targetAddress) { m_targetAddress = targetAddress; }

private:
    bool m_isEnabled = false;
    quint16 m_targetAddress = 0;
};

// Id 19.
class ZTCORE_EXPORT SlavePayType : public MultiMachineCommand
{
public:
    SlavePayType();

    PaymentSystemType paymentSystemType() const { return m_paymentSystemType; }
    void setPaymentSystemType(PaymentSystemType paymentSystemType) { m_paymentSystemType = paymentSystemType; }

private:
    PaymentSystemType m_paymentSystemType = PaymentSystemNone;
};

// Id 22.
class ZTCORE_EXPORT CommParameter : public MultiMachineCommand
{
public:
    // The only value the master sends is 1; any received number is held.
    enum PaymentSystemParameter : int
    {
        PaymentSystemParameterDefault = 1
    };

    CommParameter();

    PaymentSystemParameter paymentSystemParameter() const { return m_paymentSystemParameter; }
    void setPaymentSystemParameter(PaymentSystemParameter parameter) { m_paymentSystemParameter = parameter; }

private:
    PaymentSystemParameter m_paymentSystemParameter = PaymentSystemParameterDefault;
};

// Id 26: a machine's answer to the discovery request.
class ZTCORE_EXPORT GetMachineOnCanReply : public MultiMachineCommand
{
public:
    GetMachineOnCanReply();

    quint32 address() const { return m_address; }
    void setAddress(quint32 address) { m_address = address; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    MachineMode mode() const { return m_mode; }
    void setMode(MachineMode mode) { m_mode = mode; }
    MachineType type() const { return m_type; }
    void setType(MachineType type) { m_type = type; }

private:
    quint32 m_address = 0;
    QString m_name;
    MachineMode m_mode = static_cast<MachineMode>(-1);
    MachineType m_type = static_cast<MachineType>(-1);
};

// Id 27: the discovery request.
class ZTCORE_EXPORT GetMachineOnCanRequest : public MultiMachineCommand
{
public:
    GetMachineOnCanRequest();
};

// Id 28.
class ZTCORE_EXPORT SlaveStartUp : public MultiMachineCommand
{
public:
    SlaveStartUp();
};

// Id 33.
class ZTCORE_EXPORT SlaveSoftwareRevisionRequest : public MultiMachineCommand
{
public:
    SlaveSoftwareRevisionRequest();
};

// Id 34.
class ZTCORE_EXPORT SlaveSoftwareRevisionReply : public MultiMachineCommand
{
public:
    SlaveSoftwareRevisionReply();

    QString revision() const { return m_revision; }
    void setRevision(const QString &revision) { m_revision = revision; }

private:
    QString m_revision;
};

// Id 45: puts a slave into bank mode.
class ZTCORE_EXPORT BankMode : public MultiMachineCommand
{
public:
    // Sixteen bits on the wire: one flag, or every bit (the value the master sends).
    enum TouchPatternMode : int
    {
        TouchPattern1 = 0x0001,
        TouchPattern2 = 0x0002,
        TouchPattern3 = 0x0004,
        TouchPattern4 = 0x0008,
        TouchPattern5 = 0x0010,
        TouchPattern6 = 0x0020,
        TouchPattern7 = 0x0040,
        TouchPatternAll = 0xFFFF
    };
    Q_DECLARE_FLAGS(TouchPatternModes, TouchPatternMode)

    BankMode();

    TouchPatternModes touchPatternMode() const { return m_touchPatternMode; }
    void setTouchPatternMode(TouchPatternModes touchPatternMode) { m_touchPatternMode = touchPatternMode; }
    bool masterImediateChange() const { return m_masterImediateChange; }
    void setMasterImediateChange(bool masterImediateChange) { m_masterImediateChange = masterImediateChange; }

private:
    TouchPatternModes m_touchPatternMode;
    bool m_masterImediateChange = false;
};

// Id 46.
class ZTCORE_EXPORT Master4xx6xxSlavesTypesRequest : public MultiMachineCommand
{
public:
    Master4xx6xxSlavesTypesRequest();
};

// Id 47: the selection layout a slave reports.
class ZTCORE_EXPORT Master4xx6xxSlavesTypesReply : public MultiMachineCommand
{
public:
    Master4xx6xxSlavesTypesReply();

    BaseSlaveMachine::SlaveSelectionType selectionType() const { return m_selectionType; }
    void setSelectionType(BaseSlaveMachine::SlaveSelectionType selectionType) { m_selectionType = selectionType; }

private:
    BaseSlaveMachine::SlaveSelectionType m_selectionType = BaseSlaveMachine::SlaveSelectionTypeUndefined;
};

// Id 71: wakes a slave from energy saving.
class ZTCORE_EXPORT ForceExitFromEnergySaving : public MultiMachineCommand
{
public:
    ForceExitFromEnergySaving();
};

} // namespace Commands
} // namespace MultiMachines

Q_DECLARE_OPERATORS_FOR_FLAGS(MultiMachines::Commands::BankMode::TouchPatternModes)
