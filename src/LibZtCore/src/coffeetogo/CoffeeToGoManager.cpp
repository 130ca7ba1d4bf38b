#include "coffeetogo/CoffeeToGoManager.h"

namespace CoffeeToGoMachine {

void CoffeeToGoManager::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void CoffeeToGoManager::setDeviceAttached(bool attached)
{
    if (m_deviceAttached == attached)
        return;
    m_deviceAttached = attached;
    emit selectionsStatusesUpdated();
}

bool CoffeeToGoManager::isSelectionAvailable(int planogramId) const
{
    return m_deviceAttached && m_statuses.value(planogramId, false);
}

void CoffeeToGoManager::setSelectionsStatuses(QHash<int, bool> const &statuses, bool lidAvailable)
{
    m_statuses = statuses;
    m_lidAvailable = lidAvailable;
    emit selectionsStatusesUpdated();
}

} // namespace CoffeeToGoMachine
