#include "payment/BillValidatorDevice.h"

#include "LogFormatter.h"

BillValidatorDevice::~BillValidatorDevice() { qDeleteAll(m_bills); }

void BillValidatorDevice::setBills(QList<Token *> const &bills)
{
    QMutexLocker locker(&m_lock);
    qDeleteAll(m_bills);
    m_bills = bills;
}

bool BillValidatorDevice::updateBillsFromPaymentSettings(QList<Token *> bills)
{
    record(QStringLiteral("updateBillsFromPaymentSettings(%1)").arg(bills.size()));
    {
        QMutexLocker locker(&m_lock);
        if (bills.size() != m_bills.size()) {
            LogFormatter(LogLevel::Error).log(Log::Payment)
                << Q_FUNC_INFO << "Settings and BVD bills lists have different sizes !";
            return false;
        }
        for (int i = 0; i < bills.size(); ++i) {
            Token *own = m_bills.at(i);
            Token const *given = bills.at(i);
            if (own->value() != given->value()) {
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Bills have different values !";
                continue;
            }
            if (own->type() != given->type()) {
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Bills have different types !";
                continue;
            }
            own->setAccepted(given->accepted());
            own->setAcceptedExactChange(given->acceptedExactChange());
            if (own->routable())
                own->setChangeEnabled(given->changeEnabled());
        }
    }
    emit billsChangedFromSettings();
    return true;
}
