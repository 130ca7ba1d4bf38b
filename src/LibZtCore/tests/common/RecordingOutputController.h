#pragma once

#include "TestHardware.h"
#include "gpio/BoardDigitalIO.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>

#include <functional>

// A controller whose device outputs switch their mapped GPIO through the board's digital outputs (below the
// path table's GPIO folder) and record each switch with its time, from whichever thread switches them.
class RecordingOutputController : public TestOutputController
{
public:
    struct Switch
    {
        int output;
        bool on;
        qint64 nsecs; // since the controller was made
        unsigned int tag;
    };

    explicit RecordingOutputController(QMap<int, int> gpios);

    bool setDeviceEnabled(HardwareEnvironment::Output output, bool enabled) override;

    QList<Switch> switches() const;
    // Waits until at least count switches are recorded; false after the time-out.
    bool waitForSwitches(int count, int timeoutMs = 10000) const;

    // Called at each switch; its answer is recorded as the switch's tag.
    std::function<unsigned int()> tagger;

private:
    mutable QMutex m_mutex;
    QList<Switch> m_switches;
    QElapsedTimer m_clock;
    BoardDigitalIO m_io;
};
