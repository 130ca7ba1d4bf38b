#include "machine/InputsCheck.h"

#include "Log.h"
#include "LogFormatter.h"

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

void InputsCheck::setSteamBoilerMeasuredTemp(int temperature)
{
    if (m_steamBoilerMeasuredTemp != temperature) {
        m_steamBoilerMeasuredTemp = temperature;
        emit steamBoilerMeasuredTempChanged();
    }
    emit newSTTemperatureSampleReady(temperature);
}

void InputsCheck::setESBoilerMeasuredTemp(int temperature)
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << "void InputsCheck::setESBoilerMeasuredTemp(int)" << " eSBoilerMeasuredTemp: " << temperature;
    if (m_eSBoilerMeasuredTemp != temperature) {
        m_eSBoilerMeasuredTemp = temperature;
        emit eSBoilerMeasuredTempChanged();
    }
    emit newESTemperatureSampleReady(temperature);
}

void InputsCheck::setINBoilerMeasuredTemp(int temperature)
{
    if (m_iNBoilerMeasuredTemp != temperature) {
        m_iNBoilerMeasuredTemp = temperature;
        emit iNBoilerMeasuredTempChanged();
    }
    emit newINTemperatureSampleReady(temperature);
}

void InputsCheck::setVacuumPressure(int pressure)
{
    if (m_vacuumPressure == pressure)
        return;
    m_vacuumPressure = pressure;
    emit vacuumPressureChanged(pressure);
}

