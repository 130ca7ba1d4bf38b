/*
 * Gathers payment events from the followed protocols into one list and turns them into number
 * texts that a test can compare.
 */
#include "MoneyEventLog.h"

#include "payment/protocol/common/AbstractPaymentProtocol.h"

MoneyEventLog::MoneyEventLog() { qRegisterMetaType<payment::Cme>(); }

void MoneyEventLog::follow(AbstractPaymentProtocol *protocol)
{
    // With m_context as receiver, an event raised on a protocol's thread is queued to the thread
    // that created the log.
    QObject::connect(protocol, &AbstractPaymentProtocol::notifyCme, &m_context,
        [this](payment::Cme const &event) { events.append(event); });
}

QString MoneyEventLog::text(payment::Cme const &event)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(int(event.type))
        .arg(event.sourceDeviceIndex)
        .arg(event.quantity)
        .arg(event.tokenIndex)
        .arg(event.amount)
        .arg(event.tokenCount);
}

QStringList MoneyEventLog::texts(QList<payment::CmeType> const &types) const
{
    QStringList found;
    for (payment::Cme const &event : events) {
        if (types.isEmpty() || types.contains(event.type))
            found << text(event);
    }
    return found;
}
