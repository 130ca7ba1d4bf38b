#include "payment/CashlessDevice.h"

CashlessDevice::CashlessDevice(int index, QObject *parent)
    : AbstractPaymentDevice(parent)
    , m_index(index)
{
}

void CashlessDevice::startSession(int userGroup, int priceList)
{
    m_sessionStarted = true;
    m_userGroup = userGroup;
    m_priceList = priceList;
}

void CashlessDevice::endSession()
{
    m_sessionStarted = false;
    m_userGroup = 0;
    m_priceList = 0;
}
