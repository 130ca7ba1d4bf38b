#pragma once

#include "configuration/EnergySavingSettings.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

// Counts the beverages sold per hour of the week, in three blocks of 168 counters: two weeks ago, last week and
// the current week.
class ZTCORE_EXPORT SelfLearningEnergySavingManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int WeekHours = 168;
    static constexpr int TableSize = 3 * WeekHours;

    // The table holds TableSize zeros until the machine database loads it.
    explicit SelfLearningEnergySavingManager(QObject *parent = nullptr);

    QList<int> selfLearningEnergySavingTable() const { return m_table; }
    // Takes a table of TableSize counts that differs from the current one; another length is refused.
    void setSelfLearningEnergySavingTable(QList<int> const &table);

    // The index of the current hour of the local clock in the current week's block (336 to 503).
    static int selfLearningEnergySavingIndex();
    // One more selection in the current hour; the new count.
    int increaseSelfLearningEnergySavingSelectionsCount();
    // Moves the day's counts (1 Monday .. 7 Sunday) one week back; this week's become 0.
    void shiftSlotsOfSelectedDay(int day);
    // SoftMode unless both previous weeks sold more than the limit in the current hour, then OnMode. Without a
    // limit, the configuration's (6 without one).
    EnergySavingSettings::EnergyMode getModeInSelfLearningTimeBand() const;
    EnergySavingSettings::EnergyMode getModeInSelfLearningTimeBand(int limit) const;
    // The weekday whose counts were shifted last; 0 when none ever was.
    int getSelfLearningSlotsShiftLatestDay() const { return m_slotsShiftLatestDay; }
    void setSelfLearningSlotsShiftLatestDay(int day) { m_slotsShiftLatestDay = day; }
    bool slotsShiftNeverExecuted() const { return m_slotsShiftLatestDay == 0; }

signals:
    void selfLearningEnergySavingTableChanged(QList<int> selfLearningEnergySavingTable);

private:
    int count(int index) const { return index >= 0 && index < m_table.size() ? m_table.at(index) : 0; }

    QList<int> m_table;
    int m_slotsShiftLatestDay = 0;
};
