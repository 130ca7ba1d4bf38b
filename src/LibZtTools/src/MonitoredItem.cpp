/*
 * Constructs a plain child object of the given parent; the name is dropped.
 */
#include "MonitoredItem.h"

namespace monitored_threads {

MonitoredItem::MonitoredItem(QObject *parent, QString const &)
    : QObject(parent)
{
}

} // namespace monitored_threads
