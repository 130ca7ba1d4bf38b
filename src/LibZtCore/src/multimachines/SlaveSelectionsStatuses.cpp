/*
 * Starts every selection as unavailable and prints the map with status words in place of the
 * stored bytes.
 */
#include "multimachines/SlaveSelectionsStatuses.h"

namespace MultiMachines {

SlaveSelectionsStatuses::SlaveSelectionsStatuses() { fill(NotAvailable); }

QString SlaveSelectionsStatuses::statusToString(SelectionStatus status)
{
    switch (status) {
    case NotAvailable:
        return QStringLiteral("Not Available");
    case Available:
        return QStringLiteral("Available");
    }
    // Reached when a byte outside the enumeration was cast to the type, for example 2; toString
    // then ends that line after the selection number and a blank.
    return QString();
}

QString SlaveSelectionsStatuses::toString() const
{
    QString text;
    for (auto it = begin(); it != end(); ++it)
        text += QStringLiteral("selection %1 %2\n").arg(it.key()).arg(statusToString(SelectionStatus(it.value())));
    return text;
}

} // namespace MultiMachines
