#pragma once

#include "ztcore_export.h"

#include <QMap>
#include <QObject>

// The machine's watch over the board's inputs and measures. This first form holds the reading mode and the
// micro-switch states the board reported last.
class ZTCORE_EXPORT InputsCheck : public QObject
{
    Q_OBJECT

public:
    enum InputsReadingMode
    {
        NoReading = 0,
        OnlyTemperatures = 1,
        AllInputs = 2,
        OnlyCpuTemperatures = 3
    };
    Q_ENUM(InputsReadingMode)

    using QObject::QObject;

    InputsReadingMode inputsReadingMode() const { return m_inputsReadingMode; }
    void setInputsReadingMode(InputsReadingMode mode) { m_inputsReadingMode = mode; }

    bool wasteBucketFull() const { return m_wasteBucketFull; }
    bool dripTrayFull() const { return m_dripTrayFull; }
    bool dripTrayPresent() const { return m_dripTrayPresent; }
    bool stirrerMicro() const { return m_stirrerMicro; }
    // The micro-switch states of the board's last input report.
    void setMicroSwitches(bool wasteBucketFull, bool dripTrayFull, bool dripTrayPresent, bool stirrerMicro);

    // The vacuum unit's states; each change is announced as (value != 0).
    int vacuumPressureStatus() const { return m_vacuumPressureStatus; }
    int firstPressurizationStatus() const { return m_firstPressurizationStatus; }
    void setVacuumPressureStatus(int status);
    void setFirstPressurizationStatus(int status);

    // Used by the machine-family protocol (kept minimal for now)
    // The actuator board's three digital-input words, in order.
    struct SingleBitsABInputsData
    {
        int word0 = 0;
        int word1 = 0;
        int word2 = 0;
    };
    SingleBitsABInputsData singleBitsABInputs() const { return m_singleBitsABInputs; }
    int steamBoilerMeasuredTemp() const { return m_steamBoilerMeasuredTemp; }
    int eSBoilerMeasuredTemp() const { return m_eSBoilerMeasuredTemp; }
    int iNBoilerMeasuredTemp() const { return m_iNBoilerMeasuredTemp; }
    int vacuumPressure() const { return m_vacuumPressure; }
    // Stores the words; emits nothing.
    void setSingleBitsABInputs(SingleBitsABInputsData const &inputs) { m_singleBitsABInputs = inputs; }
    void setSteamBoilerMeasuredTemp(int temperature);
    void setESBoilerMeasuredTemp(int temperature);
    void setINBoilerMeasuredTemp(int temperature);
    void setVacuumPressure(int pressure);
    // After each input answer of the board; the input list that reacts to it comes later.
    void refreshNotifyChangedSignals() { }
    // Rebuilds the input list for the configuration's machine; the list itself comes later.
    void init() { }

    // Whether the CPU's temperature is near its trip point; each change is announced.
    bool isCPUTempNearTripPoint() const { return m_cpuTempNearTripPoint; }
    void setCPUTempNearTripPoint(bool near)
    {
        if (m_cpuTempNearTripPoint == near)
            return;
        m_cpuTempNearTripPoint = near;
        emit cpuTempNearTripPointChanged();
    }

    // The cup sensor's reading while the technician checks the inputs; each change is announced.
    int cupSensor() const { return m_cupSensor ? 1 : 0; }
    void setCupSensor(bool present)
    {
        if (m_cupSensor == present)
            return;
        m_cupSensor = present;
        emit cupSensorChanged();
    }

    // The last value (1 high, 0 low) of a GPIO the machine reported; -1 before the first.
    void setGpioCurrentVal(int gpioId, int value) { m_gpioValues.insert(gpioId, value); }
    int gpioCurrentVal(int gpioId) const { return m_gpioValues.value(gpioId, -1); }

signals:
    void vacuumPressureStatusChanged(bool status);
    void vacuumFirstPressurizationStatusChanged(bool status);
    void steamBoilerMeasuredTempChanged();
    void eSBoilerMeasuredTempChanged();
    void iNBoilerMeasuredTempChanged();
    void newSTTemperatureSampleReady(int temperature);
    void newESTemperatureSampleReady(int temperature);
    void newINTemperatureSampleReady(int temperature);
    void vacuumPressureChanged(int pressure);
    void cpuTempNearTripPointChanged();
    void cupSensorChanged();

private:
    InputsReadingMode m_inputsReadingMode = NoReading;
    bool m_cpuTempNearTripPoint = false;
    bool m_cupSensor = false;
    bool m_wasteBucketFull = false;
    bool m_dripTrayFull = false;
    bool m_dripTrayPresent = true;
    bool m_stirrerMicro = false;
    int m_vacuumPressureStatus = 0;
    int m_firstPressurizationStatus = 0;
    SingleBitsABInputsData m_singleBitsABInputs;
    int m_steamBoilerMeasuredTemp = 0;
    int m_eSBoilerMeasuredTemp = 0;
    int m_iNBoilerMeasuredTemp = 0;
    int m_vacuumPressure = 0;
    QMap<int, int> m_gpioValues;
};
