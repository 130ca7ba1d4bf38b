#include "configuration/InactivityCleaning.h"

#include "configuration/StoreIfChanged.h"

InactivityCleaning::InactivityCleaning(QObject *parent)
    : QObject(parent)
{
}

InactivityCleaning::InactivityCleaning(InactivityCleaning const *other, QObject *parent)
    : QObject(parent)
{
    if (!other)
        return;
    m_dbId = other->m_dbId;
    m_module = other->m_module;
    m_enable = other->m_enable;
    m_time = other->m_time;
    m_dose = other->m_dose;
}

void InactivityCleaning::setModule(CleaningSettings::RinsingType module)
{
    if (storeIfChanged(m_module, module))
        emit moduleChanged();
}

void InactivityCleaning::setEnable(bool enable)
{
    if (storeIfChanged(m_enable, enable))
        emit enableChanged();
}

void InactivityCleaning::setTime(int time)
{
    if (storeIfChanged(m_time, time))
        emit timeChanged();
}

void InactivityCleaning::setDose(int dose)
{
    if (storeIfChanged(m_dose, dose))
        emit doseChanged();
}
