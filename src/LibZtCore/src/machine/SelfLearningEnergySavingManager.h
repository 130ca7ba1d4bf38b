#pragma once

#include "ztcore_export.h"

#include <QList>

// Counts the beverages sold per hour of the week, in three blocks of 168 counters.
class ZTCORE_EXPORT SelfLearningEnergySavingManager
{
public:
    static constexpr int TableSize = 504;

    SelfLearningEnergySavingManager()
    {
        m_table.reserve(TableSize);
        for (int i = 0; i < TableSize; ++i)
            m_table.append(0);
    }

    QList<int> selfLearningEnergySavingTable() const { return m_table; }
    void setSelfLearningEnergySavingTable(QList<int> const &table) { m_table = table; }

    // The index of the current hour of the local clock in the current week's block (336 to 503).
    static int selfLearningEnergySavingIndex();
    // One more selection in the current hour; the new count.
    int increaseSelfLearningEnergySavingSelectionsCount();
    // Moves the day's counts (1 Monday .. 7 Sunday) one week back; this week's become 0.
    void shiftSlotsOfSelectedDay(int day);
    // SoftMode (1) unless both previous weeks sold more than the limit in the current hour, then OnMode (0).
    int getModeInSelfLearningTimeBand(int limit) const;
    // The weekday whose counts were shifted last; 0 when none ever was.
    int getSelfLearningSlotsShiftLatestDay() const { return m_slotsShiftLatestDay; }
    void setSelfLearningSlotsShiftLatestDay(int day) { m_slotsShiftLatestDay = day; }
    bool slotsShiftNeverExecuted() const { return m_slotsShiftLatestDay == 0; }

private:
    QList<int> m_table;
    int m_slotsShiftLatestDay = 0;
};
