/*
 * Stores the data of one listed machine, signalling a change only when a setter brings a different
 * value, and gives QML bounds-checked access to a list of such machines.
 */
#include "multimachines/SlaveMachineInfo.h"

namespace MultiMachines {

void SlaveMachineInfo::setBaseAddress(int baseAddress)
{
    if (m_baseAddress == baseAddress)
        return;
    m_baseAddress = baseAddress;
    emit baseAddressChanged();
}

void SlaveMachineInfo::setName(QString const &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void SlaveMachineInfo::setAddress(int address)
{
    if (m_address == address)
        return;
    m_address = address;
    emit addressChanged();
}

void SlaveMachineInfo::setMode(MachineMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void SlaveMachineInfo::setType(MachineType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void SlaveMachineInfo::setIsSlaveRq(bool isSlaveRq)
{
    if (m_isSlaveRq == isSlaveRq)
        return;
    m_isSlaveRq = isSlaveRq;
    emit isSlaveRqChanged();
}

namespace {

// The property carries its list as an untyped pointer and the cast is unchecked, so data must
// point to a QList<SlaveMachineInfo *> or be null. A null result makes the count 0 and each
// element null.
QList<SlaveMachineInfo *> const *listOf(QQmlListProperty<SlaveMachineInfo> *property)
{
    return property ? static_cast<QList<SlaveMachineInfo *> const *>(property->data) : nullptr;
}

} // namespace

int slaveMachinesInfoList_count(QQmlListProperty<SlaveMachineInfo> *property)
{
    QList<SlaveMachineInfo *> const *list = listOf(property);
    return list ? list->size() : 0;
}

SlaveMachineInfo *slaveMachinesInfoList_at(QQmlListProperty<SlaveMachineInfo> *property, int index)
{
    QList<SlaveMachineInfo *> const *list = listOf(property);
    // With three entries the indexes 0 to 2 are served, while -1 and 3 give null instead of
    // reaching QList::at(), which requires a valid index.
    if (!list || index < 0 || index >= list->size())
        return nullptr;
    return list->at(index);
}

} // namespace MultiMachines
