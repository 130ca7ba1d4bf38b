// The audit hand-off: an MDB protocol asks for the EVA-DTS file, the statistics produce it, and the payment
// object passes it back to that protocol block by block. The requester is only touched on the payment
// object's thread; each block reaches the protocol on its own thread as a copy, in order.
#include "payment/Payment.h"

#include "payment/protocol/mdb/AbstractMdbProtocol.h"

#include "LogFormatter.h"

#include <QByteArray>

void Payment::requestEvadtsFile(AbstractMdbProtocol *protocol)
{
    // Recorded from the event loop of the payment object's thread, whichever thread asks.
    QPointer<AbstractMdbProtocol> const requester(protocol);
    QMetaObject::invokeMethod(
        this,
        [this, requester] {
            if (requester)
                recordEvadtsRequester(requester.data());
        },
        Qt::QueuedConnection);
}

void Payment::recordEvadtsRequester(AbstractMdbProtocol *protocol)
{
    if (!m_auditRequester.isNull()) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << "void Payment::requestEvadtsFile(AbstractMdbProtocol*)"
            << "Several payment protocols are requesting EVADTS file at the same time, this is not supported.";
        return;
    }
    m_auditRequester = protocol;
    emit evadtsFileRequested();
}

void Payment::passEvadtsDataBuffer(bool last, int length, unsigned char *buffer)
{
    AbstractMdbProtocol *const requester = m_auditRequester.data();
    if (!requester) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << "void Payment::passEvadtsDataBuffer(bool, int, unsigned char*)"
            << "Trying to pass data buffer to payment when no protocol requested Evadts file";
        return;
    }
    if (length < 0 || (length > 0 && !buffer)) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << "void Payment::passEvadtsDataBuffer(bool, int, unsigned char*)"
            << "Invalid data buffer of length" << length;
        return;
    }
    // The statistics may reuse their buffer once this returns: the protocol gets its own copy.
    QByteArray block(reinterpret_cast<char const *>(buffer), length);
    QPointer<AbstractMdbProtocol> const target(requester);
    QMetaObject::invokeMethod(
        requester,
        [target, last, block]() mutable {
            if (target)
                target->handleEvadtsDataBuffer(last, block.size(), reinterpret_cast<unsigned char *>(block.data()));
        },
        Qt::QueuedConnection);
    if (last)
        m_auditRequester = nullptr;
}
