#include "machine/WarningCleaning.h"

#include "configuration/StoreIfChanged.h"

WarningCleaning::WarningCleaning(QObject *parent)
    : QObject(parent)
{
}

WarningCleaning::WarningCleaning(WarningCleaning const *other, QObject *parent)
    : QObject(parent)
{
    clone(other);
}

void WarningCleaning::setDbId(int id)
{
    if (storeIfChanged(m_dbId, id))
        emit dbIdchanged();
}

void WarningCleaning::setEnable(bool enable)
{
    if (storeIfChanged(m_enable, enable))
        emit enabledChanged();
}

void WarningCleaning::setDeltaTime(int time)
{
    if (storeIfChanged(m_deltaTime, time))
        emit deltaTimeChanged();
}

void WarningCleaning::setDeltaCup(int cups)
{
    if (storeIfChanged(m_deltaCup, cups))
        emit deltaCupChanged();
}

void WarningCleaning::setMachineBlock(bool block)
{
    if (storeIfChanged(m_machineBlock, block))
        emit machineBlockChanged();
}

void WarningCleaning::setModule(CleaningSettings::RinsingType module)
{
    if (storeIfChanged(m_module, module))
        emit moduleChanged();
}

void WarningCleaning::clone(WarningCleaning const *other)
{
    if (!other)
        return;
    setDbId(other->m_dbId);
    setEnable(other->m_enable);
    setDeltaTime(other->m_deltaTime);
    setDeltaCup(other->m_deltaCup);
    setMachineBlock(other->m_machineBlock);
    setModule(other->m_module);
}

bool WarningCleaning::operator==(WarningCleaning const &other) const
{
    return m_dbId == other.m_dbId && m_enable == other.m_enable && m_deltaTime == other.m_deltaTime
        && m_deltaCup == other.m_deltaCup && m_machineBlock == other.m_machineBlock && m_module == other.m_module;
}
