#pragma once

#include <QList>
#include <QStringList>

class QSignalSpy;

// What a spy on the payment object's signals recorded, in a form a test compares at a glance.
namespace paymentspies {

// The payment events of a spy as "type device amount" texts (hexadecimal type).
QStringList eventTexts(QSignalSpy const &spy);
// The success flags of a spy on vend events, in order.
QList<bool> vendResults(QSignalSpy const &spy);

} // namespace paymentspies
