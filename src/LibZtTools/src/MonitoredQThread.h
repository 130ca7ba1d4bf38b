#pragma once

#include "zttools_export.h"

#include <QString>
#include <QThread>

namespace monitored_threads {

// A named worker thread whose liveness the monitor supervises; in the desktop build a plain thread.
class ZTTOOLS_EXPORT MonitoredQThread : public QThread
{
    Q_OBJECT

public:
    enum AutoTick
    {
        AutoTickOff = 0,
        AutoTickOn = 1
    };
    Q_ENUM(AutoTick)

    MonitoredQThread(QString const &name, AutoTick autoTick);
};

} // namespace monitored_threads
