/*
 * Follows the payment method from credit, cashless session and reservation, re-evaluated on
 * activation changes and credit changes. Every write ends in storeMethod, which emits only when
 * the value really differs.
 */
#include "payment/Selection.h"

namespace payment {

Selection::Selection(Getters getters, QObject *parent)
    : QObject(parent)
    , m_getters(std::move(getters))
{
}

void Selection::storeMethod(Method method)
{
    if (m_method == method)
        return;
    m_method = method;
    emit currentMethodChanged();
}

void Selection::setMode(Mode mode)
{
    if (m_mode != 0)
        storeMethod(0);
    m_mode = mode;
}

void Selection::setCurrentMethod(Method method)
{
    if (m_mode != 0)
        storeMethod(method);
}

bool Selection::selectMethod(Method method)
{
    if (!m_active || m_getters.credit() > 0)
        return false;
    setCurrentMethod(method);
    return true;
}

void Selection::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    updateMethod();
}

int Selection::currentStatus() const
{
    if (m_mode == 0)
        return 0;
    return m_active ? 1 : 2;
}

void Selection::updateMethod()
{
    // An open session outranks credit. With no session, credit 0 and a reservation active, no
    // branch applies, so the method chosen earlier stays.
    if (!m_active)
        setCurrentMethod(0);
    else if (m_getters.cashlessSessionOpen())
        setCurrentMethod(2);
    else if (m_getters.credit() > 0)
        setCurrentMethod(1);
    else if (!m_getters.reservationActive())
        setCurrentMethod(0);
}

} // namespace payment
