#include "configuration/InstantSettings.h"

#include "configuration/StoreIfChanged.h"

InstantSettings::InstantSettings(QObject *parent)
    : QObject(parent)
{
}

void InstantSettings::setBoilerInstantTemperature(int value)
{
    if (storeIfChanged(m_boilerInstantTemperature, value))
        emit boilerInstantTemperatureChanged(value);
}

void InstantSettings::setBoilerInstantDeltaTemperature(int value)
{
    if (storeIfChanged(m_boilerInstantDeltaTemperature, value))
        emit boilerInstantDeltaTemperatureChanged();
}

void InstantSettings::setDeliveryLowLimitTemperature(int value)
{
    if (storeIfChanged(m_deliveryLowLimitTemperature, value))
        emit deliveryLowLimitTemperatureChanged();
}

void InstantSettings::setThresoldInstantTLowFailureSolved(int value)
{
    if (value == 0 || value <= m_deliveryLowLimitTemperature + 39) {
        m_thresoldInstantTLowFailureSolved = m_deliveryLowLimitTemperature + 50;
        emit thresoldInstantTLowFailureSolvedChanged();
    } else if (storeIfChanged(m_thresoldInstantTLowFailureSolved, value)) {
        emit thresoldInstantTLowFailureSolvedChanged();
    }
}

void InstantSettings::setTimeForDeltaCirc(int value)
{
    if (storeIfChanged(m_timeForDeltaCirc, value))
        emit timeForDeltaCircChanged();
}

void InstantSettings::setTimeForExtraCirc(int value)
{
    if (storeIfChanged(m_timeForExtraCirc, value))
        emit timeForExtraCircChanged();
}

void InstantSettings::setCirculationTime(int value)
{
    if (storeIfChanged(m_circulationTime, value))
        emit circulationTimeChanged();
}

void InstantSettings::setRecirculationSpeed(int value)
{
    if (storeIfChanged(m_recirculationSpeed, value))
        emit recirculationSpeedChanged();
}

void InstantSettings::setTimeForMinorWaterLeakage(int value)
{
    if (storeIfChanged(m_timeForMinorWaterLeakage, value))
        emit timeForMinorWaterLeakageChanged();
}

void InstantSettings::setTimeForSeriousWaterLeakage(int value)
{
    if (storeIfChanged(m_timeForSeriousWaterLeakage, value))
        emit timeForSeriousWaterLeakageChanged();
}
