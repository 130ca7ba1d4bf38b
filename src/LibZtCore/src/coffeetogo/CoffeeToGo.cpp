/*
 * Answers availability by asking the manager; a vend with a lid also needs the manager to report a
 * lid as available.
 */
#include "coffeetogo/CoffeeToGo.h"

#include "coffeetogo/CoffeeToGoManager.h"

namespace CoffeeToGoMachine {

CoffeeToGo::CoffeeToGo(CoffeeToGoManager *manager)
    : AbstractCoffeeToGo(manager)
    , m_pManager(manager)
{
}

bool CoffeeToGo::isSelectionAvailable(int selectionNumber, bool isLid) const
{
    return m_pManager->isSelectionAvailable(selectionNumber) && (!isLid || m_pManager->isLidAvailable());
}

} // namespace CoffeeToGoMachine
