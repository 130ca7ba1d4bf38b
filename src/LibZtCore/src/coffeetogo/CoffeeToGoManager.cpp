#include "coffeetogo/CoffeeToGoManager.h"

#include "coffeetogo/CoffeeToGo.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "product/CoffeeToGoProduct.h"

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
    if (attached) {
        m_pCoffeeToGo = new CoffeeToGo(this);
    } else {
        // QML may still be reading it in this event.
        m_pCoffeeToGo->deleteLater();
        m_pCoffeeToGo = nullptr;
    }
    emit coffeeToGoChanged();
    emit selectionsStatusesUpdated();
}

AbstractCoffeeToGo *CoffeeToGoManager::coffeeToGo() const { return m_pCoffeeToGo; }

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

bool CoffeeToGoManager::erogateSelection(bool, int, int, int planogramId, int, int)
{
    if (m_erogating || !isSelectionAvailable(planogramId))
        return false;
    setErogating(true);
    emit erogationStarted();
    return true;
}

bool CoffeeToGoManager::erogateTestCoffeeToGoProduct(::CoffeeToGoProduct *product)
{
    if (!product
        || !erogateSelection(product->isLid(), product->isLid() ? LidErogationModeLid : LidErogationModeNone,
            LidUndefined, product->planogramId(), product->settlingTime(), 0))
        return false;
    m_pCurrentProduct = product;
    return true;
}

::CoffeeToGoProduct *CoffeeToGoManager::currentProduct() const { return m_pCurrentProduct.data(); }

void CoffeeToGoManager::simulateErogationFailure()
{
    if (!m_erogating)
        return;
    setErogating(false);
    emit erogationFailed();
    emit erogationDone();
}

bool CoffeeToGoManager::resetCoffeeToGoError()
{
    if (!m_deviceAttached)
        return false;
    emit resetFailureSent();
    return true;
}

void CoffeeToGoManager::disableCoffeeToGoMachine()
{
    m_received.append(QStringLiteral("disableCoffeeToGoMachine"));
    m_initializationStarted = false;
}

bool CoffeeToGoManager::configureCoffeeToGoMachine()
{
    m_received.append(QStringLiteral("configureCoffeeToGoMachine"));
    m_initializationStarted = m_enabled && m_deviceAttached && !m_initialisationBlocked;
    onCheckCofffeeToGoMachineActivation();
    return m_enabled;
}

void CoffeeToGoManager::onCheckCofffeeToGoMachineActivation()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if (!machine || !m_deviceAttached)
        return;
    // The machine answers true while none of the coffee-to-go blocking failures is active.
    bool const active = m_enabled && machine->isCoffeeToGoMachineBlocked();
    if (active == m_active)
        return;
    m_active = active;
    emit coffeeToGoMachineActiveChanged();
}

void CoffeeToGoManager::setErogating(bool erogating)
{
    if (m_erogating == erogating)
        return;
    m_erogating = erogating;
    emit isErogatingChanged();
}

} // namespace CoffeeToGoMachine
