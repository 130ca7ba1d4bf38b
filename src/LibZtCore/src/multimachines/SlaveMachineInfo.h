#pragma once

#include "multimachines/MultiMachinesTypes.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>

namespace MultiMachines {

// One machine that answered discovery on CAN (or one simulated entry), as the technician menu lists it.
class ZTCORE_EXPORT SlaveMachineInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(int address READ address CONSTANT)

public:
    using QObject::QObject;

    int baseAddress() const { return m_baseAddress; }
    void setBaseAddress(int baseAddress);
    QString name() const { return m_name; }
    void setName(QString const &name);
    int address() const { return m_address; }
    void setAddress(int address);
    MachineMode mode() const { return m_mode; }
    void setMode(MachineMode mode);
    MachineType type() const { return m_type; }
    void setType(MachineType type);
    bool isSlaveRq() const { return m_isSlaveRq; }
    void setIsSlaveRq(bool isSlaveRq);

signals:
    void baseAddressChanged();
    void nameChanged();
    void addressChanged();
    void modeChanged();
    void typeChanged();
    void isSlaveRqChanged();

private:
    int m_baseAddress = 0xFFFF;
    QString m_name;
    int m_address = 0xFFFF;
    MachineMode m_mode = MachineModeSlaveRQXX;
    MachineType m_type = MachineTypeSnackAndFood;
    bool m_isSlaveRq = false;
};

// The accessors of a read-only QML list whose data is a QList<SlaveMachineInfo *>; an index outside the list
// answers null.
ZTCORE_EXPORT int slaveMachinesInfoList_count(QQmlListProperty<SlaveMachineInfo> *property);
ZTCORE_EXPORT SlaveMachineInfo *slaveMachinesInfoList_at(QQmlListProperty<SlaveMachineInfo> *property, int index);

} // namespace MultiMachines
