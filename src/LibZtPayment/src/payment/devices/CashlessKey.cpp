#include "payment/devices/CashlessKey.h"

#include <QtGlobal>

CashlessKey::CashlessKey(QObject *parent)
    : QObject(parent)
{
}

void CashlessKey::setCredit(int credit) { m_credit = qBound(0, credit, m_maximumCredit); }
