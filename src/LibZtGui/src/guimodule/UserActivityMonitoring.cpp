/*
 * Looks at events before their receivers do: a touch begin is dropped while inhibition lasts,
 * moves and releases are announced as activity, and the recorder is told where presses and
 * releases happen. The inhibition flag and its single-shot timer go together: inhibitTouchEvent()
 * sets both and deinhibitTouchEvent() clears both, called by the timer or from outside.
 */
#include "guimodule/UserActivityMonitoring.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"
#include "guienvironment/GuiEnvironment.h"
#include "touchsimulator/EventRecorder.h"

#include <QMouseEvent>
#include <QTouchEvent>

UserActivityMonitoring::UserActivityMonitoring(QObject *parent)
    : QObject(parent)
{
    m_inhibitionTimer.setSingleShot(true);
    connect(
        &m_inhibitionTimer, &QTimer::timeout, this, &UserActivityMonitoring::deinhibitTouchEvent, Qt::UniqueConnection);
}

bool UserActivityMonitoring::eventFilter(QObject *watched, QEvent *event)
{
    QEvent::Type const type = event->type();
    // Just the begin is swallowed, ahead of the recording; a touch already under way when
    // inhibition starts still delivers its updates and its end.
    if (m_touchInhibited && type == QEvent::TouchBegin) {
        LogFormatter(LogLevel::Info).log(Log::Global) << "Discarding touch begin event";
        return true;
    }
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseMove || type == QEvent::TouchUpdate
        || type == QEvent::TouchEnd)
        emit activityDetected();
    record(watched, event);
    return QObject::eventFilter(watched, event);
}

void UserActivityMonitoring::record(QObject *watched, QEvent *event)
{
    auto *recorder = gGuiEnv ? qobject_cast<gui::EventRecorder *>(gGuiEnv->eventRecorder()) : nullptr;
    // The same press can pass the filter for the window and again for items inside it; matching
    // the window's class name keeps it from being recorded for each of them.
    if (!recorder || !recorder->recordingOngoing() || !watched
        || !QString::fromLatin1(watched->metaObject()->className()).contains(QLatin1String("QQuickWindow")))
        return;
    QEvent::Type const type = event->type();
    if (gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformDesktop) {
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
            return;
        QPointF const position = static_cast<QMouseEvent *>(event)->localPos();
        if (type == QEvent::MouseButtonPress)
            recorder->handleMousePress(static_cast<int>(position.x()), static_cast<int>(position.y()));
        else
            recorder->handleMouseRelease(static_cast<int>(position.x()), static_cast<int>(position.y()));
        return;
    }
    if (type != QEvent::TouchBegin && type != QEvent::TouchEnd)
        return;
    auto const &points = static_cast<QTouchEvent *>(event)->touchPoints();
    if (points.isEmpty())
        return;
    // Only the first touch point is recorded, and the casts drop fractions: 12.9 becomes 12.
    QPointF const position = points.first().screenPos();
    if (type == QEvent::TouchBegin)
        recorder->handleMousePress(static_cast<int>(position.x()), static_cast<int>(position.y()));
    else
        recorder->handleMouseRelease(static_cast<int>(position.x()), static_cast<int>(position.y()));
}

void UserActivityMonitoring::onActivityDetected() { emit activityDetected(); }

void UserActivityMonitoring::inhibitTouchEvent(int durationMs)
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    m_touchInhibited = true;
    // Starting a running timer restarts it: 500 ms followed 200 ms later by 1000 ms ends, before
    // scaling, 1200 ms after the first call.
    m_inhibitionTimer.start(TimerScale::scaled(durationMs));
}

void UserActivityMonitoring::deinhibitTouchEvent()
{
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO;
    m_inhibitionTimer.stop();
    m_touchInhibited = false;
}
