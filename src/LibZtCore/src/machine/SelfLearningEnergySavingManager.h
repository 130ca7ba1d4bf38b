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

private:
    QList<int> m_table;
};
