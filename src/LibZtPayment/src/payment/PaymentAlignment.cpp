// The payment object's side of the Executive price alignment and of the CCI/CSI inquiry: the Executive type
// and alignment mode, the relay of the alignment's progress, the prices of the Executive lines, and the
// reservation stretched while the CCI/CSI device waits for an inquiry answer.
#include "payment/Payment.h"

#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include "LogFormatter.h"
#include "uart/AbstractUartInterface.h"

#include <QDebug>
#include <QTimer>

namespace {
// The progress dialog stays a moment after the alignment ended.
int const s_alignmentEndDelayMs = 3000;
// The reservation time-out before the configuration sets one.
int const s_firstReservationMs = 7000;
} // namespace

void Payment::setExecutiveType(ExecutiveType type)
{
    // A value from a damaged configuration reaches neither the line nor the device.
    if (int(type) < ExecutiveTypeStandard || int(type) > ExecutiveTypePriceHolding) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "void Payment::setExecutiveType(Payment::ExecutiveType)"
                                                          << "Invalid executive type" << int(type);
        return;
    }
    m_executiveType = type;
    if (auto *const simulator = qobject_cast<PaymentInterfaceSimulator *>(m_pCurrentInterface))
        callOnThreadOf<bool>(simulator, [simulator, type] { return simulator->setExecutiveType(type); });
    if (ExecutiveChangeGiverDevice *const executive = executiveChangeGiverDevice())
        executive->setExecutiveType(type);
    emit executiveTypeChanged();
    emit executiveAlignmentEnabledChanged();
}

void Payment::setExecutiveAlignmentMode(ExecutiveAlignmentMode mode)
{
    if (int(mode) < ExecutiveAlignmentDisabled || int(mode) > ExecutiveAlignmentPriceForKey) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "void Payment::setExecutiveAlignmentMode(Payment::ExecutiveAlignmentMode)"
            << "Invalid executive alignment mode" << int(mode);
        return;
    }
    m_executiveAlignmentMode = mode;
    if (auto *const simulator = qobject_cast<PaymentInterfaceSimulator *>(m_pCurrentInterface))
        callOnThreadOf<bool>(simulator, [simulator, mode] { return simulator->setExecutiveAlignmentMode(mode); });
    if (ExecutiveChangeGiverDevice *const executive = executiveChangeGiverDevice())
        executive->setAlignmentMode(mode);
    emit executiveTypeChanged();
    emit executiveAlignmentEnabledChanged();
}

void Payment::executiveAlignPrices()
{
    PaymentProtocol_ExecutiveChangeGiver *const protocol = executiveChangeGiverProtocol();
    if (!executiveChangeGiverDevice() || !protocol) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "void Payment::executiveAlignPrices()"
                                                          << "Executive CGD or protocol is NULL !";
        return;
    }
    if (m_freeVendSingleVend || m_freeVend || m_testVend || m_generalProtocol != GeneralProtocolExe)
        return;
    callOnThreadOf<bool>(protocol, [protocol] { return protocol->requestAlignment(); });
}

bool Payment::executiveAlignmentInProgress() const
{
    PaymentProtocol_ExecutiveChangeGiver *const protocol = executiveChangeGiverProtocol();
    return protocol && callOnThreadOf<bool>(protocol, [protocol] { return protocol->isAlignmentInProgress(); });
}

bool Payment::executiveAlignmentEnabled() const
{
    PaymentProtocol_ExecutiveChangeGiver *const protocol = executiveChangeGiverProtocol();
    if (!protocol || m_generalProtocol != GeneralProtocolExe)
        return false;
    return callOnThreadOf<bool>(protocol, [protocol] { return protocol->isAlignmentEnabled(); });
}

void Payment::executiveSetLines(QList<int> lines)
{
    PaymentProtocol_ExecutiveChangeGiver *const protocol = executiveChangeGiverProtocol();
    // Only the general protocol in use gets the lines; a switch to Executive hands them over.
    if (!protocol || m_generalProtocol != GeneralProtocolExe)
        return;
    callOnThreadOf<bool>(protocol, [protocol, lines] {
        protocol->setExecutiveLines(lines);
        return true;
    });
}

int Payment::executivePriceForLine(int line) const
{
    PaymentProtocol_ExecutiveChangeGiver *const protocol = executiveChangeGiverProtocol();
    ExecutiveChangeGiverDevice *const executive = executiveChangeGiverDevice();
    if (!protocol)
        return 0;
    int const price = callOnThreadOf<int>(protocol, [protocol, line] { return protocol->priceForLine(line); });
    return convertDecimalPlaces(price, executive ? executive->decimals() : m_decimals, m_decimals);
}

void Payment::cancelExecutiveVendRequest()
{
    PaymentProtocol_ExecutiveChangeGiver *const protocol = executiveChangeGiverProtocol();
    if (!protocol)
        return;
    callOnThreadOf<bool>(protocol, [protocol] {
        protocol->abortPendingVend();
        return true;
    });
}

void Payment::onExecutiveAlignmentEvent(
    Payment::ExecutiveAlignmentEventType type, int progression, int line, int price, int priceDecimals)
{
    switch (type) {
    case ExecutiveAlignmentEventStarted:
        emit executiveAlignmentInProgressChanged();
        break;
    case ExecutiveAlignmentEventSuccess:
        emit priceUpdateRequested();
        QTimer::singleShot(s_alignmentEndDelayMs, this, &Payment::emitExecutiveAlignmentInProgressChanged);
        break;
    case ExecutiveAlignmentEventFailure:
        QTimer::singleShot(s_alignmentEndDelayMs, this, &Payment::emitExecutiveAlignmentInProgressChanged);
        break;
    case ExecutiveAlignmentEventLine:
        break;
    }
    emit beveragePriceDeviceChanged();
    emit executiveAlignmentEvent(type, progression, line, price, priceDecimals);
}

void Payment::emitExecutiveAlignmentInProgressChanged() { emit executiveAlignmentInProgressChanged(); }

void Payment::onExecutiveCashlessStateChanged()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << "void Payment::onExecutiveCashlessStateChanged()"
                                                   << "Executive cashless key state changed";
    emit priceUpdateRequested();
}

void Payment::handleWaitingForInquiryAnswer()
{
    CciCsiDevice *const cciCsi = cciCsiDevice();
    // The device keeps its inquiry time-out in milliseconds, as decoded from its status answer.
    if (cciCsi && cciCsi->waitingForInquiryAnswer())
        m_reservationTimer.setInterval(cciCsi->inquiryTimeout());
    else
        // Before the configuration gave a reservation time the timer keeps its first interval.
        m_reservationTimer.setInterval(m_reservationTime > 0 ? m_reservationTime * 1000 : s_firstReservationMs);
    if (m_isReservationActive) {
        qDebug() << "void Payment::handleWaitingForInquiryAnswer()"
                 << "isReservationActive";
        m_reservationTimer.stop();
        m_reservationTimer.start();
    }
    emit waitingForPaymentTransactionChanged();
}
