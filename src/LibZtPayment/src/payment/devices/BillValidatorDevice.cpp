/*
 * Manages the validator's list of bill tokens and works out what the recycler can pay from it.
 * setBillsFromMDB() installs the list, updateBillsFromPaymentSettings() then lays the configured
 * acceptance over it, and the credit methods read the counts. Losing the operational state empties
 * the list, and settings are refused until the device is operational again. The list is guarded by
 * one recursive lock, while the escrow and exact-change values are atomics outside it.
 */
#include "payment/devices/BillValidatorDevice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"

#include <QThread>

BillValidatorDevice::BillValidatorDevice(QObject *parent)
    : AbstractPaymentDevice(PaymentDevice::TypeBillValidator, parent)
{
    // Replaces the base class default of two decimals: the bill values are summed as whole units.
    setDecimals(0);
    deviceName = Payment::billAcceptorDeviceName;
}

// The device owns the tokens in its list and deletes them directly here, not through the event
// loop as dropBills() does.
BillValidatorDevice::~BillValidatorDevice()
{
    qDeleteAll(m_bills);
    m_bills.clear();
}

QList<Token *> BillValidatorDevice::bills() const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    return m_bills;
}

QList<TokenValue> BillValidatorDevice::billTypeValues() const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    QList<TokenValue> values;
    values.reserve(m_bills.size());
    for (Token const *bill : m_bills)
        values.append(bill->fields());
    return values;
}

bool BillValidatorDevice::billTypeValue(int type, TokenValue *value) const
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    // An unknown type leaves *value untouched, so the caller must check the result before using
    // it.
    if (type < 0 || type >= m_bills.size())
        return false;
    *value = m_bills.at(type)->fields();
    return true;
}

void BillValidatorDevice::setEscrowPosition(bool escrowPosition)
{
    if (m_escrowPosition.exchange(escrowPosition) == escrowPosition)
        return;
    emit billsChangedFromSettings();
}

int BillValidatorDevice::escrowCredit(int decimals) const
{
    if (!operational())
        return 0;
    // Escrow credit is kept apart from credit(): setting it does not change the device's credit.
    return Payment::convertDecimalPlaces(m_escrowCredit, this->decimals(), decimals);
}

void BillValidatorDevice::setEscrowCredit(int value, int decimals)
{
    int const converted = Payment::convertDecimalPlaces(value, decimals, this->decimals());
    if (m_escrowCredit.exchange(converted) == converted)
        return;
    emit escrowCreditChanged();
}

void BillValidatorDevice::setExactChangeMode(bool exactChangeMode)
{
    if (m_exactChangeMode.exchange(exactChangeMode) == exactChangeMode)
        return;
    emit exactChangeModeChanged(exactChangeMode);
}

// The caller must hold m_lock. Deletion is deferred to the event loop of each token's own thread,
// because this may run on another one.
void BillValidatorDevice::dropBills()
{
    for (Token *bill : qAsConst(m_bills))
        bill->deleteLater();
    m_bills.clear();
}

// Takes over the tokens passed in. They must be new ones, since those already in the list are
// scheduled for deletion first.
bool BillValidatorDevice::setBillsFromMDB(QList<Token *> bills)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "BillValidatorDevice::setBillsFromMDB++";
    dropBills();
    // The tokens live where the device lives, so that their deletion and bindings happen there.
    for (Token *bill : bills) {
        // Qt lets an object be pushed to another thread only from the thread it lives in, so a
        // token living elsewhere stays where it is.
        if (bill->thread() == QThread::currentThread() && bill->thread() != thread())
            bill->moveToThread(thread());
    }
    m_bills = bills;
    return true;
}

// Matches the two lists by position and copies the settings into the device's own tokens; the
// tokens passed in are only read.
bool BillValidatorDevice::updateBillsFromPaymentSettings(QList<Token *> bills)
{
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    if (!operational())
        return false;
    if (bills.size() != m_bills.size()) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "Settings and BVD bills lists have different sizes !";
        return false;
    }
    // The sizes are equal at this point, so both lists are empty; listeners are still told that
    // the settings were applied.
    if (bills.isEmpty()) {
        emit billsChangedFromSettings();
        return true;
    }
    // Every pair is checked before any bill changes: a refused list leaves the bills as they were.
    for (int i = 0; i < bills.size(); ++i) {
        Token const *configured = bills.at(i);
        Token const *bill = m_bills.at(i);
        // A vend token is matched by its type and takes its value from the settings below. Any
        // other bill must already have the configured value.
        if (configured->isVendToken()) {
            if (bill->type() != configured->type()) {
                LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Bills have different types !";
                return false;
            }
        } else if (configured->value() != bill->value()) {
            LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Bills have different values !";
            return false;
        }
    }
    for (int i = 0; i < bills.size(); ++i) {
        Token const *configured = bills.at(i);
        Token *bill = m_bills.at(i);
        if (configured->isVendToken())
            bill->setValue(configured->value());
        bill->setAccepted(configured->accepted());
        bill->setAcceptedExactChange(configured->acceptedExactChange());
        bill->setChangeEnabled(false);
    }
    emit billsChangedFromSettings();
    return true;
}

int BillValidatorDevice::recyclerCredit(int decimals) const
{
    if (!operational())
        return 0;
    std::unique_lock<std::recursive_mutex> locker(m_lock);
    int total = 0;
    // Counts every bill, routable or not, so the total can exceed what getRecyclableCredit()
    // offers.
    for (Token const *bill : m_bills)
        total += bill->count() * bill->value();
    return Payment::convertDecimalPlaces(total, this->decimals(), decimals);
}

int BillValidatorDevice::getRecyclableCredit(int requestedChange, int decimals) const
{
    if (!operational())
        return 0;
    // The request comes in the caller's decimals; the walk is in the device's.
    int const requested = Payment::convertDecimalPlaces(requestedChange, decimals, this->decimals());
    int remaining = requested;
    int total = 0;
    {
        std::unique_lock<std::recursive_mutex> locker(m_lock);
        // Walks from the last bill type to the first, taking as many of each as fit. For a request
        // of 35 with three 5s, two 10s and one 20 in that order, it takes the 20, one 10 and one
        // 5. With just the 20 in stock the answer is 20, so the result may be less than the
        // request.
        for (int i = m_bills.size() - 1; i >= 0 && remaining > 0; --i) {
            Token const *bill = m_bills.at(i);
            // The check for a value of zero or less also protects the division below.
            if (!bill->routable() || bill->count() <= 0 || bill->value() <= 0 || bill->value() > remaining)
                continue;
            int const taken = qMin(bill->count(), remaining / bill->value());
            total += taken * bill->value();
            remaining -= taken * bill->value();
        }
    }
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << Q_FUNC_INFO << QStringLiteral("Recycler can dispense %1 for requested change %2").arg(total).arg(requested);
    return Payment::convertDecimalPlaces(total, this->decimals(), decimals);
}

void BillValidatorDevice::onSetOperational()
{
    // The base class has stored the new state before calling this hook, so operational() is
    // already the new value.
    if (!operational()) {
        std::unique_lock<std::recursive_mutex> locker(m_lock);
        dropBills();
    }
    // Sent in both directions and after the lock is released; operationalChanged follows once the
    // hook returns.
    emit billsChangedFromMdb();
}
