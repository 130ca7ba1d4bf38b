#include "machine/multicup/MulticupCup.h"

namespace multicup {

MulticupCup::MulticupCup(QString const &name, int gripperPosition, bool isReadOnly, int id, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_gripperPosition(gripperPosition)
    , m_isReadOnly(isReadOnly)
    , m_id(id)
{
}

} // namespace multicup
