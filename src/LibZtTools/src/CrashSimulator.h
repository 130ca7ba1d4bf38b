#pragma once

#include "zttools_export.h"

#include <QObject>

namespace crash_simulator {

// Developer tool: simulates a crash of the process, a stalled main thread and a stalled worker thread.
class ZTTOOLS_EXPORT CrashSimulator : public QObject
{
    Q_OBJECT

public:
    explicit CrashSimulator(QObject *parent);

    [[noreturn]] static void stall();

public slots:
    void simulateApplicationCrash();
    void simulateStallMainThread();
    void simulateStallSecondaryThread();
};

} // namespace crash_simulator
