/*
 * Switches outputs through the board's digital I/O and appends each switch to a mutex-guarded
 * list, which waitForSwitches() polls from the waiting thread.
 */
#include "RecordingOutputController.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

RecordingOutputController::RecordingOutputController(QMap<int, int> gpios)
    : TestOutputController(std::move(gpios))
{
    m_clock.start();
    m_io.setHardwareController(this);
}

bool RecordingOutputController::setDeviceEnabled(HardwareEnvironment::Output output, bool enabled)
{
    // The switch comes first, so the recorded time lies after it; a switch that fails is recorded
    // too.
    bool const result = m_io.setDigitalOutputState(output, enabled);
    QMutexLocker lock(&m_mutex);
    // The tagger runs with the mutex held, so it must not call switches() or waitForSwitches(),
    // which would deadlock.
    m_switches.append({ int(output), enabled, m_clock.nsecsElapsed(), tagger ? tagger() : 0u });
    return result;
}

QList<RecordingOutputController::Switch> RecordingOutputController::switches() const
{
    QMutexLocker lock(&m_mutex);
    return m_switches;
}

bool RecordingOutputController::waitForSwitches(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (switches().size() < count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
    return true;
}
