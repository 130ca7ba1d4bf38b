/*
 * Decides from past selections whether the current hour is quiet enough for the soft energy mode.
 * New selections are counted in the third block, while the decision reads the two older ones.
 * shiftSlotsOfSelectedDay() is the link between them: until it runs for a weekday, that day's new
 * counts have no influence on the mode.
 */
#include "machine/SelfLearningEnergySavingManager.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/TaskTime.h"

namespace {
// The limit without a configuration.
constexpr int DefaultLimit = 6;
} // namespace

SelfLearningEnergySavingManager::SelfLearningEnergySavingManager(QObject *parent)
    : QObject(parent)
{
    m_table.reserve(TableSize);
    for (int i = 0; i < TableSize; ++i)
        m_table.append(0);
}

void SelfLearningEnergySavingManager::setSelfLearningEnergySavingTable(QList<int> const &table)
{
    // The other methods address the table by fixed offsets up to 503, so a table of another length
    // leaves the current one in place.
    if (table.size() != TableSize) {
        LogFormatter(LogLevel::Warning).log(Log::EnergySaving)
            << Q_FUNC_INFO << "Table of" << table.size() << "counts refused, expected" << TableSize;
        return;
    }
    if (table == m_table)
        return;
    m_table = table;
    emit selfLearningEnergySavingTableChanged(m_table);
}

int SelfLearningEnergySavingManager::selfLearningEnergySavingIndex()
{
    QDateTime const now = LocalClock::now();
    // Qt numbers the days from Monday 1 to Sunday 7: Wednesday at 14:xx gives 336 + 2 * 24 + 14 =
    // 398.
    return 2 * WeekHours + (now.date().dayOfWeek() - 1) * 24 + now.time().hour();
}

int SelfLearningEnergySavingManager::increaseSelfLearningEnergySavingSelectionsCount()
{
    int const index = selfLearningEnergySavingIndex();
    if (index < 0 || index >= m_table.size())
        return 0;
    return ++m_table[index];
}

void SelfLearningEnergySavingManager::shiftSlotsOfSelectedDay(int day)
{
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving)
        << "Shift slot of selected day:" << TaskTime::dayStringFromInt(day);
    // Codes above 7 have no counters of their own; 8 would start at offset 168, which is last
    // week's Monday.
    if (day < 1 || day > 7 || m_table.size() != TableSize)
        return;
    for (int hour = 0; hour < 24; ++hour) {
        // The oldest block is written first, so each count is copied on before it is overwritten.
        // Tuesday 05:00 has offset 29: 197 goes to 29, 365 goes to 197, then 365 becomes 0.
        int const offset = (day - 1) * 24 + hour;
        m_table[offset] = m_table.at(offset + WeekHours);
        m_table[offset + WeekHours] = m_table.at(offset + 2 * WeekHours);
        m_table[offset + 2 * WeekHours] = 0;
    }
}

EnergySavingSettings::EnergyMode SelfLearningEnergySavingManager::getModeInSelfLearningTimeBand() const
{
    int limit = DefaultLimit;
    if (gCoreEnv && gCoreEnv->hasConfiguration())
        limit
            = gCoreEnv->configuration()->machineSettings()->energySavingSettings()->limitOfSelectionsSelfLearningMode();
    return getModeInSelfLearningTimeBand(limit);
}

EnergySavingSettings::EnergyMode SelfLearningEnergySavingManager::getModeInSelfLearningTimeBand(int limit) const
{
    int const index = selfLearningEnergySavingIndex();
    int const middle = count(index - WeekHours);
    int const first = count(index - 2 * WeekHours);
    // One quiet week is enough, and a count equal to the limit is still quiet: with a limit of 6,
    // counts of 7 and 6 give SoftMode, 7 and 7 give OnMode.
    bool const soft = middle <= limit || first <= limit;
    char const *signature
        = "EnergySavingSettings::EnergyMode SelfLearningEnergySavingManager::getModeInSelfLearningTimeBand()";
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << signature << "Selections in middle slot:" << middle;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << signature << "Selections in first slot:" << first;
    LogFormatter(LogLevel::Debug).log(Log::EnergySaving) << signature << (soft ? "SoftMode" : "OnMode");
    return soft ? EnergySavingSettings::SoftMode : EnergySavingSettings::OnMode;
}
