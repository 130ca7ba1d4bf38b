#include "payment/Payment.h"

#include "LogFormatter.h"

QString Payment::LogsFolderPath;
QString const Payment::coinDeviceName = QStringLiteral("CA");
QString const Payment::cashless1DeviceName = QStringLiteral("DA");
QString const Payment::cashless2DeviceName = QStringLiteral("DB");
QString const Payment::billAcceptorDeviceName = QStringLiteral("BA");

namespace {

// Both event types cross queued connections to statistics and the bridge.
int const s_paymentEventTypeId = qRegisterMetaType<Payment::PaymentEvent>("Payment::PaymentEvent");
int const s_vendEventTypeId = qRegisterMetaType<Payment::VendEvent>("Payment::VendEvent");

} // namespace

Payment::Payment(QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(s_paymentEventTypeId)
    Q_UNUSED(s_vendEventTypeId)
}

Payment::~Payment() = default;

QString Payment::repoShortHash() { return QString(); }

void Payment::setFreeVend(bool on)
{
    if (m_deliveryInProgress || m_freeVend == on)
        return;
    m_freeVend = on;
    if (on)
        m_freeVendSingleVend = false;
    emit vendModeChanged();
}

void Payment::setFreeVendSingleVend(bool on)
{
    if (m_deliveryInProgress || m_freeVendSingleVend == on)
        return;
    m_freeVendSingleVend = on;
    if (on && !m_testVend)
        m_freeVend = false;
    emit vendModeChanged();
}

void Payment::setPaidVend(bool on) { setFreeVend(!on); }

void Payment::setTestVend(bool on)
{
    if (m_deliveryInProgress || m_testVend == on)
        return;
    m_testVend = on;
    emit vendModeChanged();
}

void Payment::setupSingleTestVend(int itemNumber, int price)
{
    if (m_deliveryInProgress) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "There is a vend in progress already" << itemNumber << price;
        return;
    }
    m_testVendSingleVend = true;
    emit vendModeChanged();
}

void Payment::onDisplayedExecutiveLinesChanged(QList<int> lines) { m_executiveLines = lines; }

void Payment::onDeliveryFailed() { m_deliveryFailed = true; }

void Payment::onDeliveryFinished()
{
    VendEvent event;
    event.success = !m_deliveryFailed;
    emit notifyVendEvent(event);
}

void Payment::onAllDeliveryFinished()
{
    m_deliveryFailed = false;
    m_testVendSingleVend = false;
}

void Payment::onVendDenied() { }

void Payment::onVendApproved() { }
