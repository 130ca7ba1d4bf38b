#pragma once

#include "zttools_export.h"

#include <QObject>

namespace zttools {

// An object whose only purpose is its signal.
class ZTTOOLS_EXPORT SignalEmitter : public QObject
{
    Q_OBJECT
signals:
    void notify();
};

} // namespace zttools
