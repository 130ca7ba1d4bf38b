/*
 * Adds a gripper position and a read-only flag to Cup; setting the position it already has emits
 * nothing.
 */
#include "machine/multicup/MulticupCup.h"

namespace multicup {

MulticupCup::MulticupCup(QString const &name, int gripperPosition, bool isReadOnly, int id, QObject *parent)
    : Cup(name, id)
    , m_gripperPosition(gripperPosition)
    , m_isReadOnly(isReadOnly)
{
    // The Cup constructor is given only name and id, so the parent is set afterwards.
    setParent(parent);
}

void MulticupCup::setGripperPosition(int position)
{
    if (position == m_gripperPosition)
        return;
    m_gripperPosition = position;
    emit gripperPositionChanged();
}

} // namespace multicup
