#pragma once

#include "zttools_export.h"

#include <QObject>

namespace monitored_threads {

// Ticks the monitor from the main thread on the board; inert in the desktop build.
class ZTTOOLS_EXPORT MainThreadMonitoredTimer : public QObject
{
    Q_OBJECT

public:
    MainThreadMonitoredTimer();
};

} // namespace monitored_threads
