/*
 * Bounds a simulated key's credit: with the default maximum, 2500 becomes 2000.
 */
#include "payment/devices/CashlessKey.h"

#include <QtGlobal>

CashlessKey::CashlessKey(QObject *parent)
    : QObject(parent)
{
}

void CashlessKey::setCredit(int value) { credit = qMax(0, qMin(value, maximumCredit)); }
