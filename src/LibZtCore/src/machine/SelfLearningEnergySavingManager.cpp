#include "machine/SelfLearningEnergySavingManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "machine/LocalClock.h"
#include "machine/TaskTime.h"

namespace {
constexpr int WeekHours = 168;
} // namespace

int SelfLearningEnergySavingManager::selfLearningEnergySavingIndex()
{
    QDateTime const now = LocalClock::now();
    return 2 * WeekHours + (now.date().dayOfWeek() - 1) * 24 + now.time().hour();
}

int SelfLearningEnergySavingManager::increaseSelfLearningEnergySavingSelectionsCount()
{
    int const index = selfLearningEnergySavingIndex();
    while (m_table.size() <= index)
        m_table.append(0);
    return ++m_table[index];
}

void SelfLearningEnergySavingManager::shiftSlotsOfSelectedDay(int day)
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << "Shift slot of selected day:" << TaskTime::dayStringFromInt(day);
    if (day < 1 || day > 7 || m_table.size() < TableSize)
        return;
    for (int hour = 0; hour < 24; ++hour) {
        int const offset = (day - 1) * 24 + hour;
        m_table[offset] = m_table.at(offset + WeekHours);
        m_table[offset + WeekHours] = m_table.at(offset + 2 * WeekHours);
        m_table[offset + 2 * WeekHours] = 0;
    }
}

int SelfLearningEnergySavingManager::getModeInSelfLearningTimeBand(int limit) const
{
    int const index = selfLearningEnergySavingIndex();
    int const middle = m_table.value(index - WeekHours);
    int const first = m_table.value(index - 2 * WeekHours);
    bool const soft = middle <= limit || first <= limit;
    char const *signature
        = "EnergySavingSettings::EnergyMode SelfLearningEnergySavingManager::getModeInSelfLearningTimeBand()";
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << signature << "Selections in middle slot:" << middle;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << signature << "Selections in first slot:" << first;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << signature << (soft ? "SoftMode" : "OnMode");
    return soft ? 1 : 0;
}
