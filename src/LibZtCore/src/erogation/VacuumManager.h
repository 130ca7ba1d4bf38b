#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

class InputsCheck;

// What the actuator board reports of the vacuum unit: its firmware version and its pressure status word,
// split into the pressure state and the first-pressurisation state, which go on to the input check.
class ZTCORE_EXPORT VacuumManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString firmwareVersion READ firmwareVersion NOTIFY versionChanged)

public:
    enum PressureStatus
    {
        PressureNotOk = 0,
        PressureOk = 1,
        DoorOpened = 2
    };
    Q_ENUM(PressureStatus)

    enum FirstPressurizationStatus
    {
        FirstPressurizationNotOk = 0,
        FirstPressurizationOk = 1
    };
    Q_ENUM(FirstPressurizationStatus)

    // The input check is the machine's; without one the states are only kept here.
    explicit VacuumManager(InputsCheck *inputsCheck = nullptr, QObject *parent = nullptr);

    QString firmwareVersion() const { return m_firmwareVersion; }
    int vacuumPressureStatus() const { return m_vacuumPressureStatus; }
    PressureStatus pressureStatus() const { return m_pressureStatus; }
    FirstPressurizationStatus firstPressurizzationStatus() const { return m_firstPressurizationStatus; }

    // The word's high byte and low byte as "major.minor".
    void setFirmwareVersion(int word);
    // Bits 0 and 1: the pressure status; bit 2: the first-pressurisation status.
    void setVacuumPressureStatus(int word);
    // Values outside the enumerations are kept and passed on as they are.
    void setPressureStatus(PressureStatus status);
    void setFirstPressurizzationStatus(FirstPressurizationStatus status);

signals:
    void versionChanged();
    void vacuumPressureStatusChanged();
    void pressureStatusChanged();
    void firstPressurizzationStatusChanged();

private:
    InputsCheck *m_pInputsCheck;
    QString m_firmwareVersion;
    int m_vacuumPressureStatus = 0;
    PressureStatus m_pressureStatus = PressureNotOk;
    FirstPressurizationStatus m_firstPressurizationStatus = FirstPressurizationNotOk;
};
