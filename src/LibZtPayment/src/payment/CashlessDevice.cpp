#include "payment/CashlessDevice.h"

#include "payment/Payment.h"

CashlessDevice::CashlessDevice(int index, QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeCashless, parent)
    , m_index(index)
{
    deviceName = index == 0 ? Payment::cashless1DeviceName : Payment::cashless2DeviceName;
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
