#include "DelayedTransition.h"

#include <QEvent>
#include <QState>
#include <QStateMachine>

namespace zttools::declarativestatemachine {

DelayedTransition::DelayedTransition(QState *sourceState, std::chrono::milliseconds delay)
    : QAbstractTransition(sourceState)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(int(delay.count()));
    connect(sourceState, &QState::entered, this, [this] { m_timer.start(); });
    connect(sourceState, &QState::exited, this, [this] { m_timer.stop(); });
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (QStateMachine *stateMachine = machine())
            stateMachine->postEvent(new QEvent(QEvent::Type(TimeoutEventType)), QStateMachine::NormalPriority);
    });
}

bool DelayedTransition::eventTest(QEvent *event) { return event->type() == QEvent::Type(TimeoutEventType); }

void DelayedTransition::onTransition(QEvent *) { }

} // namespace zttools::declarativestatemachine
