/*
 * Holds the state shared by the payment peripherals: flags, credit, credit limit, identification
 * and a test time-out. A flag setter ignores an unchanged value; otherwise it stores, runs the
 * subclass hook and then signals. Amounts pass through Payment::convertDecimalPlaces on the way in
 * and out, so the stored numbers are in the device's decimals. Relative credit changes go through
 * changeCredit(), which copes with two threads changing the credit at once. The identification
 * texts are cleaned first and then swapped under a mutex.
 */
#include "payment/devices/AbstractPaymentDevice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

QByteArray capabilityLine(char const *label, bool set) { return QByteArray(label) + (set ? "true" : "false"); }

} // namespace

// The timer is a child of the device, so it is destroyed with it and follows it to another thread.
AbstractPaymentDevice::AbstractPaymentDevice(PaymentDevice::Type type, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_deviceTestTimer(new QTimer(this))
{
    m_deviceTestTimer->setSingleShot(true);
    connect(m_deviceTestTimer, &QTimer::timeout, this, &AbstractPaymentDevice::deviceTestFailed);
    // A reaction of the device ends its test: the time-out must not report it failed afterwards.
    connect(this, &AbstractPaymentDevice::deviceTestPassed, this, &AbstractPaymentDevice::stopDeviceTest);
}

AbstractPaymentDevice::~AbstractPaymentDevice() = default;

void AbstractPaymentDevice::setPaymentEnabled(bool enabled)
{
    if (m_paymentEnabled == enabled)
        return;
    // Stored before the hook runs, so an override that reads paymentEnabled() sees the new value.
    m_paymentEnabled = enabled;
    onSetPaymentEnabled();
    emit enabledChanged();
}

void AbstractPaymentDevice::setConfigEnabled(bool enabled)
{
    if (m_configEnabled == enabled)
        return;
    m_configEnabled = enabled;
    onSetConfigEnabled();
    // The same signal as for the payment flag: a receiver has to read both flags to know which one
    // changed.
    emit enabledChanged();
}

void AbstractPaymentDevice::setInhibited(bool inhibited)
{
    if (m_inhibited == inhibited)
        return;
    m_inhibited = inhibited;
    onSetInhibited();
    emit inhibitedChanged();
}

void AbstractPaymentDevice::setOperational(bool operational)
{
    if (m_operational == operational)
        return;
    // The stored credit is not touched here. credit() reads 0 while the device is not operational
    // and shows the stored amount again afterwards.
    m_operational = operational;
    onSetOperational();
    emit operationalChanged();
}

QString AbstractPaymentDevice::printableIdentification(QString const &text)
{
    // The test runs per UTF-16 unit, so a character outside the basic plane becomes two question
    // marks.
    auto const unfit = [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('*'); };
    // A text without such a character is kept as it is, a null text stays null: the reports read it as "0".
    if (std::none_of(text.cbegin(), text.cend(), unfit))
        return text;
    // Replacement is one for one and keeps the length: "AB*1" becomes "AB?1".
    QString printable = text;
    std::replace_if(printable.begin(), printable.end(), unfit, QLatin1Char('?'));
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << Q_FUNC_INFO << "Identification text with characters a report cannot carry, received as hex"
        << text.toUtf8().toHex().constData() << "kept as" << printable;
    return printable;
}

void AbstractPaymentDevice::setIdentification(QString const &manufacturerCode, QString const &serialNumber,
    QString const &modelRevision, QString const &softwareRevision)
{
    // Cleaning may write a log line, so it is done before the lock is taken and readers wait only
    // for the four assignments.
    QString const manufacturer = printableIdentification(manufacturerCode);
    QString const serial = printableIdentification(serialNumber);
    QString const model = printableIdentification(modelRevision);
    QString const software = printableIdentification(softwareRevision);
    std::lock_guard<std::mutex> const guard(m_identificationLock);
    m_manufacturerCode = manufacturer;
    m_serialNumber = serial;
    m_modelRevision = model;
    m_softwareRevision = software;
}

QString AbstractPaymentDevice::manufacturerCode() const
{
    // The returned copy is made while the guard is still held, so the caller's string is
    // independent of a later setIdentification().
    std::lock_guard<std::mutex> const guard(m_identificationLock);
    return m_manufacturerCode;
}

QString AbstractPaymentDevice::serialNumber() const
{
    std::lock_guard<std::mutex> const guard(m_identificationLock);
    return m_serialNumber;
}

QString AbstractPaymentDevice::modelRevision() const
{
    std::lock_guard<std::mutex> const guard(m_identificationLock);
    return m_modelRevision;
}

QString AbstractPaymentDevice::softwareRevision() const
{
    std::lock_guard<std::mutex> const guard(m_identificationLock);
    return m_softwareRevision;
}

int AbstractPaymentDevice::credit(int decimals) const
{
    if (!m_operational)
        return 0;
    return Payment::convertDecimalPlaces(m_credit, m_decimals, decimals);
}

// Unlike credit(), the limit is reported whether or not the device is operational.
int AbstractPaymentDevice::maximumCredit(int decimals) const
{
    return Payment::convertDecimalPlaces(m_maximumCredit, m_decimals, decimals);
}

void AbstractPaymentDevice::setCredit(int value, int decimals, bool emitSignal)
{
    int const converted = Payment::convertDecimalPlaces(value, decimals, m_decimals);
    // The hook runs even for an unchanged credit, and before the store: storedCredit() still gives
    // the old amount inside it. In changeCredit() the hook runs after the store.
    onSetCredit(converted);
    // The exchange stores and returns the previous value in one step, so the comparison cannot
    // miss a write by another thread in between.
    if (m_credit.exchange(converted) == converted)
        return;
    if (emitSignal)
        emit creditChanged();
}

// next may run several times for one change, so its result must depend on the credit passed in and
// not on earlier runs.
int AbstractPaymentDevice::changeCredit(std::function<int(int)> const &next)
{
    // The facade adds the coins on the main thread while a payout takes the change off on the protocols thread:
    // the new credit is stored only over the credit it was computed from.
    int credit = m_credit;
    int updated = next(credit);
    // A failed exchange reloads credit with the current value, and next is applied again. With
    // credit 100 and 50 to add, a payout that leaves 70 in the meantime makes the exchange fail;
    // the second round stores 120 instead of 150, and the payout is not lost.
    while (!m_credit.compare_exchange_weak(credit, updated))
        updated = next(credit);
    onSetCredit(updated);
    if (updated != credit)
        emit creditChanged();
    // After the loop this is the value that was really replaced, which increaseCredit() puts in
    // its warning.
    return credit;
}

void AbstractPaymentDevice::increaseCredit(int value, int decimals)
{
    // Held in 64 bits so that the addition below is done in 64 bits: 2147483600 plus 100 gives
    // 2147483700, which is above the int maximum of 2147483647 and is stored as that maximum.
    qint64 const amount = Payment::convertDecimalPlaces(value, decimals, m_decimals);
    bool saturated = false;
    // The lambda sets saturated on every run, so a retry with a lower credit clears a flag left by
    // the first attempt.
    int const credit = changeCredit([amount, &saturated](int credit) {
        qint64 const sum = credit + amount;
        // Past the range of int the sum would be undefined: the credit saturates.
        saturated = sum > std::numeric_limits<int>::max();
        return saturated ? std::numeric_limits<int>::max() : int(sum);
    });
    if (saturated)
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Credit" << credit << "increased by" << value << "is out of range, saturated to"
            << std::numeric_limits<int>::max();
}

void AbstractPaymentDevice::decreaseCredit(int value, int decimals)
{
    int const amount = Payment::convertDecimalPlaces(value, decimals, m_decimals);
    // The credit stops at zero: taking 50 from 30 leaves 0, not a negative amount.
    changeCredit([amount](int credit) { return qMax(0, credit - amount); });
}

void AbstractPaymentDevice::setMaximumCredit(int value, int decimals)
{
    int const converted = Payment::convertDecimalPlaces(value, decimals, m_decimals);
    if (converted == m_maximumCredit)
        return;
    m_maximumCredit = converted;
    emit maximumCreditChanged();
}

// Changes the meaning of the amounts, not their digits: a credit of 150 is 1.50 with two decimals
// and 150 whole units after a change to none.
void AbstractPaymentDevice::setDecimals(int decimals)
{
    if (m_decimals == decimals)
        return;
    m_decimals = decimals;
    emit decimalsChanged();
    // The stored digits are kept and read with the new decimals.
    setCredit(m_credit, m_decimals, true);
    setMaximumCredit(m_maximumCredit, m_decimals);
}

void AbstractPaymentDevice::startDeviceTest(int timeoutMs)
{
    // Armed before the signal: a slot that answers at once with deviceTestPassed must find the
    // timer running in order to stop it. In the other order the timer would start after the pass
    // and later report a failure.
    m_deviceTestTimer->start(timeoutMs);
    emit deviceTestStart();
}

// True from the start of a test until it passes or times out.
bool AbstractPaymentDevice::isDeviceTestRunning() const { return m_deviceTestTimer->isActive(); }

void AbstractPaymentDevice::stopDeviceTest() { m_deviceTestTimer->stop(); }

void AbstractPaymentDevice::displayCapabilities()
{
    struct Label
    {
        quint32 bit;
        char const *text;
    };
    // The labels are padded to one width so that the values line up in the log.
    static Label const cashlessLabels[] = { { CapabilityRestoreFunds, "  - Restore funds     : " },
        { CapabilityMultivend, "  - Multivend         : " }, { CapabilityDisplay, "  - Display           : " },
        { CapabilityVendCashSale, "  - Vend/Cash sale    : " }, { CapabilityAlwaysIdle, "  - Always idle       : " },
        { CapabilityFakeAlwaysIdle, "  - Fake Always idle  : " },
        { CapabilityRemoteVend, "  - Remote Vend       : " } };
    // Other device types have no lines to show, so they leave before the heading is written.
    if (m_type != PaymentDevice::TypeChangeGiver && m_type != PaymentDevice::TypeCashless)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Device capabilites :";
    if (m_type == PaymentDevice::TypeChangeGiver) {
        // The named array keeps the text alive while the log statement reads its raw pointer.
        QByteArray const line = capabilityLine("  - Give change       : ", hasCapability(CapabilityGiveChange));
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << line.constData();
        return;
    }
    for (Label const &label : cashlessLabels) {
        QByteArray const line = capabilityLine(label.text, hasCapability(label.bit));
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << line.constData();
    }
}

// A device that pays out no change keeps these zeros; one that does overrides them.
int AbstractPaymentDevice::maximumChange(int) const { return 0; }
int AbstractPaymentDevice::changeAlreadyGiven(int) const { return 0; }
// Empty rather than pure, so a subclass overrides just the hooks it needs.
void AbstractPaymentDevice::onSetPaymentEnabled() { }
void AbstractPaymentDevice::onSetConfigEnabled() { }
void AbstractPaymentDevice::onSetInhibited() { }
void AbstractPaymentDevice::onSetOperational() { }
void AbstractPaymentDevice::onSetCredit(int) { }
