#include "payment/devices/AbstractPaymentDevice.h"

#include "LogFormatter.h"
#include "payment/Payment.h"

#include <QTimer>

#include <limits>

namespace {

QByteArray capabilityLine(char const *label, bool set) { return QByteArray(label) + (set ? "true" : "false"); }

} // namespace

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
    m_operational = operational;
    onSetOperational();
    emit operationalChanged();
}

int AbstractPaymentDevice::credit(int decimals) const
{
    if (!m_operational)
        return 0;
    return Payment::convertDecimalPlaces(m_credit, m_decimals, decimals);
}

int AbstractPaymentDevice::maximumCredit(int decimals) const
{
    return Payment::convertDecimalPlaces(m_maximumCredit, m_decimals, decimals);
}

void AbstractPaymentDevice::setCredit(int value, int decimals, bool emitSignal)
{
    int const converted = Payment::convertDecimalPlaces(value, decimals, m_decimals);
    onSetCredit(converted);
    if (converted == m_credit)
        return;
    m_credit = converted;
    if (emitSignal)
        emit creditChanged();
}

void AbstractPaymentDevice::increaseCredit(int value, int decimals)
{
    int const credit = m_credit;
    qint64 const sum = qint64(credit) + Payment::convertDecimalPlaces(value, decimals, m_decimals);
    // Past the range of int the sum would be undefined: the credit saturates.
    if (sum > std::numeric_limits<int>::max()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "Credit" << credit << "increased by" << value << "is out of range, saturated to"
            << std::numeric_limits<int>::max();
        setCredit(std::numeric_limits<int>::max(), -1, true);
        return;
    }
    setCredit(int(sum), -1, true);
}

void AbstractPaymentDevice::decreaseCredit(int value, int decimals)
{
    setCredit(qMax(0, m_credit - Payment::convertDecimalPlaces(value, decimals, m_decimals)), -1, true);
}

void AbstractPaymentDevice::setMaximumCredit(int value, int decimals)
{
    int const converted = Payment::convertDecimalPlaces(value, decimals, m_decimals);
    if (converted == m_maximumCredit)
        return;
    m_maximumCredit = converted;
    emit maximumCreditChanged();
}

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
    m_deviceTestTimer->start(timeoutMs);
    emit deviceTestStart();
}

bool AbstractPaymentDevice::isDeviceTestRunning() const { return m_deviceTestTimer->isActive(); }

void AbstractPaymentDevice::stopDeviceTest() { m_deviceTestTimer->stop(); }

void AbstractPaymentDevice::displayCapabilities()
{
    struct Label
    {
        quint32 bit;
        char const *text;
    };
    static Label const cashlessLabels[] = { { CapabilityRestoreFunds, "  - Restore funds     : " },
        { CapabilityMultivend, "  - Multivend         : " }, { CapabilityDisplay, "  - Display           : " },
        { CapabilityVendCashSale, "  - Vend/Cash sale    : " }, { CapabilityAlwaysIdle, "  - Always idle       : " },
        { CapabilityFakeAlwaysIdle, "  - Fake Always idle  : " },
        { CapabilityRemoteVend, "  - Remote Vend       : " } };
    if (m_type != PaymentDevice::TypeChangeGiver && m_type != PaymentDevice::TypeCashless)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "Device capabilites :";
    if (m_type == PaymentDevice::TypeChangeGiver) {
        QByteArray const line = capabilityLine("  - Give change       : ", hasCapability(CapabilityGiveChange));
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << line.constData();
        return;
    }
    for (Label const &label : cashlessLabels) {
        QByteArray const line = capabilityLine(label.text, hasCapability(label.bit));
        LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << line.constData();
    }
}

int AbstractPaymentDevice::maximumChange(int) const { return 0; }
int AbstractPaymentDevice::changeAlreadyGiven(int) const { return 0; }
void AbstractPaymentDevice::onSetPaymentEnabled() { }
void AbstractPaymentDevice::onSetConfigEnabled() { }
void AbstractPaymentDevice::onSetInhibited() { }
void AbstractPaymentDevice::onSetOperational() { }
void AbstractPaymentDevice::onSetCredit(int) { }
