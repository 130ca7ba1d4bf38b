#pragma once

#include "zttools_export.h"

#include <QString>

class QObject;

// Checks and names of signals given in SIGNAL() text form ("2timeout()"); the leading "2" is optional.
namespace zttools::signalutils {

ZTTOOLS_EXPORT bool classContainsSignal(QObject *obj, char const *signal);
// "Class::signature()"; with withoutNamespace, the class name after its last "::".
ZTTOOLS_EXPORT QString classAndSignalName(QObject *obj, char const *signal, bool withoutNamespace);

} // namespace zttools::signalutils
