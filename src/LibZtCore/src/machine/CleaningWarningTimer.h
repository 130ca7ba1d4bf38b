#pragma once

#include "ztcore_export.h"

#include <QDateTime>

// Watches one cleaning: when it was last done and how many products were dispensed since.
class ZTCORE_EXPORT CleaningWarningTimer
{
public:
    static constexpr int RinsingNotValid = 13;

    explicit CleaningWarningTimer(int cleaningType = RinsingNotValid)
        : m_cleaningType(cleaningType)
    {
    }

    int cleaningType() const { return m_cleaningType; }
    int cleaningId = -1;

    QDateTime lastTimeCleaned() const { return m_lastTimeCleaned; }
    int numberOfErogations() const { return m_numberOfErogations; }
    void setnumberOfErogations(int count) { m_numberOfErogations = count; }
    void setlastTimeCleaned(QDateTime const &time) { m_lastTimeCleaned = time; }
    void settype(int) { }

private:
    int m_cleaningType;
    QDateTime m_lastTimeCleaned;
    int m_numberOfErogations = 0;
};
