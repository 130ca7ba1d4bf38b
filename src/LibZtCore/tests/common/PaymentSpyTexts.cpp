/*
 * Unpacks the first argument of each recorded signal into its payment struct and gives one list
 * entry per emission, in the order of the spy.
 */
#include "PaymentSpyTexts.h"

#include "payment/Payment.h"

#include <QSignalSpy>

namespace paymentspies {

QStringList eventTexts(QSignalSpy const &spy)
{
    QStringList texts;
    for (QList<QVariant> const &arguments : spy) {
        auto const event = arguments.first().value<Payment::PaymentEvent>();
        // Type 0x1A from device "coin" with amount 50 gives "1a coin 50".
        texts << QStringLiteral("%1 %2 %3").arg(event.type, 0, 16).arg(event.deviceName).arg(event.amount);
    }
    return texts;
}

QList<bool> vendResults(QSignalSpy const &spy)
{
    QList<bool> results;
    for (QList<QVariant> const &arguments : spy)
        results << arguments.first().value<Payment::VendEvent>().success;
    return results;
}

} // namespace paymentspies
