#include "GuardedSignalTransition.h"

#include <QState>

namespace zttools::declarativestatemachine {

GuardedSignalTransition::GuardedSignalTransition(
    QObject const *sender, char const *signal, QState *sourceState, std::function<bool()> guard)
    : QSignalTransition(sender, signal, sourceState)
    , m_guard(std::move(guard))
{
}

bool GuardedSignalTransition::eventTest(QEvent *event)
{
    // The guard is consulted only for the transition's own signal.
    if (!QSignalTransition::eventTest(event))
        return false;
    return !m_guard || m_guard();
}

} // namespace zttools::declarativestatemachine
