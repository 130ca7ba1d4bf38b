#include "machine/InputsCheck.h"

void InputsCheck::setMicroSwitches(bool wasteBucketFull, bool dripTrayFull, bool dripTrayPresent, bool stirrerMicro)
{
    m_wasteBucketFull = wasteBucketFull;
    m_dripTrayFull = dripTrayFull;
    m_dripTrayPresent = dripTrayPresent;
    m_stirrerMicro = stirrerMicro;
}

void InputsCheck::setVacuumPressureStatus(int status)
{
    if (m_vacuumPressureStatus == status)
        return;
    m_vacuumPressureStatus = status;
    emit vacuumPressureStatusChanged(status != 0);
}

void InputsCheck::setFirstPressurizationStatus(int status)
{
    if (m_firstPressurizationStatus == status)
        return;
    m_firstPressurizationStatus = status;
    emit vacuumFirstPressurizationStatusChanged(status != 0);
}
