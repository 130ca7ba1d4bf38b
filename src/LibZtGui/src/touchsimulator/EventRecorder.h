#pragma once

#include "ztgui_export.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>

namespace gui {

// Records touch presses and releases with the time since the previous event.
class ZTGUI_EXPORT EventRecorder : public QObject
{
    Q_OBJECT

public:
    struct Event
    {
        bool press = false;
        int x = 0;
        int y = 0;
        qint64 elapsedMs = 0;
    };

    explicit EventRecorder(QObject *parent = nullptr);

    bool recordingOngoing() const { return m_recording; }
    void setRecordingOngoing(bool recording) { m_recording = recording; }
    QList<Event> events() const { return m_events; }

    void handleMousePress(int x, int y);
    void handleMouseRelease(int x, int y);

private:
    void record(bool press, int x, int y);

    bool m_recording = false;
    QElapsedTimer m_sincePrevious;
    QList<Event> m_events;
};

// Replays recorded touch events.
class ZTGUI_EXPORT EventPlayer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
};

} // namespace gui
