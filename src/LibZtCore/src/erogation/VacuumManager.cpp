/*
 * Unpacks the vacuum unit's report words and passes on changes only: every setter returns early
 * when its value is unchanged, and a new state reaches the input check before its signal is
 * emitted.
 */
#include "erogation/VacuumManager.h"

#include "machine/InputsCheck.h"

VacuumManager::VacuumManager(InputsCheck *inputsCheck, QObject *parent)
    : QObject(parent)
    , m_pInputsCheck(inputsCheck)
{
}

void VacuumManager::setFirmwareVersion(int word)
{
    // 0x0205 becomes "2.5"; bits above the low sixteen are ignored.
    QString const version = QStringLiteral("%1.%2").arg((word >> 8) & 0xFF).arg(word & 0xFF);
    if (m_firmwareVersion == version)
        return;
    m_firmwareVersion = version;
    emit versionChanged();
}

void VacuumManager::setVacuumPressureStatus(int word)
{
    if (m_vacuumPressureStatus == word)
        return;
    m_vacuumPressureStatus = word;
    emit vacuumPressureStatusChanged();
    // A word of 6, binary 110, gives pressure status 2 and first-pressurisation status 1. The
    // word's own signal goes out before these two are updated.
    setPressureStatus(static_cast<PressureStatus>(word & 3));
    setFirstPressurizzationStatus(static_cast<FirstPressurizationStatus>((word >> 2) & 1));
}

void VacuumManager::setPressureStatus(PressureStatus status)
{
    if (m_pressureStatus == status)
        return;
    m_pressureStatus = status;
    if (m_pInputsCheck)
        m_pInputsCheck->setVacuumPressureStatus(status);
    emit pressureStatusChanged();
}

void VacuumManager::setFirstPressurizzationStatus(FirstPressurizationStatus status)
{
    if (m_firstPressurizationStatus == status)
        return;
    m_firstPressurizationStatus = status;
    if (m_pInputsCheck)
        m_pInputsCheck->setFirstPressurizzationStatus(status);
    emit firstPressurizzationStatusChanged();
}
