/*
 * Uses a single-shot timer as the activity state: running means active, run out means idle. An
 * event filter on the application restarts it on mouse and key input.
 */
#include "UserActivityMonitor.h"

#include <QCoreApplication>
#include <QEvent>

UserActivityMonitor::UserActivityMonitor(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(30000);
    // A single-shot timer has already stopped when it emits timeout, so listeners read isActive()
    // as false.
    connect(&m_timer, &QTimer::timeout, this, &UserActivityMonitor::activeChanged);
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
    m_timer.start();
}

UserActivityMonitor::~UserActivityMonitor()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void UserActivityMonitor::restart()
{
    // Read before start(), which would hide that the user had been idle.
    bool const wasActive = m_timer.isActive();
    m_timer.start();
    if (!wasActive)
        emit activeChanged();
}

void UserActivityMonitor::setTimeout(int seconds)
{
    if (seconds == timeout())
        return;
    // On a running timer this starts the wait anew; a stopped one stays stopped.
    m_timer.setInterval(seconds * 1000);
    emit timeoutChanged(seconds);
}

bool UserActivityMonitor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        restart();
        break;
    default:
        break;
    }
    // The base class returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
