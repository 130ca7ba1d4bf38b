// MulticupManager: which columns can serve a cup, following the column failures and the board's reports.

#include "machine/multicup/MulticupManager.h"

#include "coreenvironment/CoreEnvironment.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"

namespace multicup {

namespace {

using FC = FailureCommonList;

// An unknown failure, or one asked for before the machine exists, counts as inactive.
bool failureActive(FC::FailureID id)
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    Failure const *entry = machine ? machine->failure(id) : nullptr;
    return entry && entry->isActive();
}

} // namespace

void MulticupManager::onFailureStatusChanged()
{
    auto const *failure = qobject_cast<Failure const *>(sender());
    if (!failure)
        return;
    // Happens for a cleared failure of any kind, before the column ids are looked at.
    if (!failure->isActive() && !m_columns.isEmpty())
        m_wheelPosition = m_columns.first()->number();
    int const id = failure->id();
    int index = -1;
    // Both kinds of failure lead to the same index from 0 to 4: the release failure of C3 gives 2,
    // as does its empty failure.
    if (id >= FC::FailureMCDEmptyCupsC1 && id <= FC::FailureMCDEmptyCupsC5)
        index = id - FC::FailureMCDEmptyCupsC1;
    else if (id >= FC::FailureMCDReleaseCupC1 && id <= FC::FailureMCDReleaseCupC5)
        index = id - FC::FailureMCDReleaseCupC1;
    if (index < 0)
        return;
    // Both failures are passed, since clearing one must not free a column the other still holds
    // back.
    updateColumnAvailablity(FC::FailureID(FC::FailureMCDEmptyCupsC1 + index),
        FC::FailureID(FC::FailureMCDReleaseCupC1 + index), index, index + 1);
}

void MulticupManager::onColumnStatusChanged(int index, int state)
{
    if (index < 0 || index >= m_columnStates.size())
        return;
    // A state other than 1 counts as no cups.
    m_columnStates[index] = state == 1;
    updateColumnAvailablity(FC::FailureID(FC::FailureMCDEmptyCupsC1 + index),
        FC::FailureID(FC::FailureMCDReleaseCupC1 + index), index, index + 1);
}

void MulticupManager::updateColumnAvailablity(
    FailureCommonList::FailureID emptyFailure, FailureCommonList::FailureID releaseFailure, int index, int number)
{
    if (m_columns.isEmpty())
        return;
    bool const available = !failureActive(emptyFailure) && !failureActive(releaseFailure) && index >= 0
        && index < m_columnStates.size() && m_columnStates.at(index);
    // The column is taken by its place in the list, not looked up by number, so the list has to
    // stay in column-number order.
    if (number >= 1 && number <= m_columns.size())
        m_columns.at(number - 1)->setAvailable(available);
    bool any = false;
    for (Column const *column : qAsConst(m_columns))
        any = any || column->available();
    // Signals only when the overall answer flips, not for each column that changes.
    if (any == m_anyColumnAvailable)
        return;
    m_anyColumnAvailable = any;
    emit anyColumnAvailableChanged();
}

} // namespace multicup
