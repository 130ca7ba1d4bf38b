/*
 * Implements a list entry that pairs a beverage with a committed and a pending flag, each
 * announcing only real changes. The two flags are independent here: setting one does not update
 * the other, so committing is up to the caller.
 */
#include "quickselection/QSBeverage.h"

#include "product/Beverage.h"

namespace quickselection {

// Both flags start equal, so a new entry has no pending change.
QSBeverage::QSBeverage(Beverage *beverage, bool active, QObject *parent)
    : QObject(parent)
    , m_pBeverage(beverage)
    , m_active(active)
    , m_newActive(active)
{
}

QSBeverage::~QSBeverage() = default;

void QSBeverage::setBeverage(Beverage *beverage)
{
    if (m_pBeverage == beverage)
        return;
    m_pBeverage = beverage;
    emit beverageChanged();
}

void QSBeverage::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void QSBeverage::setNewActive(bool newActive)
{
    if (m_newActive == newActive)
        return;
    m_newActive = newActive;
    emit newActiveChanged();
}

// The beverage is tracked weakly, so this turns to -1 when it is destroyed.
int QSBeverage::productId() const { return m_pBeverage ? m_pBeverage->dbId() : -1; }

} // namespace quickselection
