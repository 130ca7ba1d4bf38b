#include "touchsimulator/EventRecorder.h"

namespace gui {

EventRecorder::EventRecorder(QObject *parent)
    : QObject(parent)
{
}

void EventRecorder::handleMousePress(int x, int y) { record(true, x, y); }

void EventRecorder::handleMouseRelease(int x, int y) { record(false, x, y); }

void EventRecorder::record(bool press, int x, int y)
{
    if (!m_recording)
        return;
    qint64 const elapsed = m_sincePrevious.isValid() ? m_sincePrevious.restart() : 0;
    if (!m_sincePrevious.isValid())
        m_sincePrevious.start();
    m_events.append({ press, x, y, elapsed });
}

} // namespace gui
