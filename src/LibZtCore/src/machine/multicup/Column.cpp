#include "machine/multicup/Column.h"

namespace multicup {

Column::Column(int number, QObject *parent)
    : QObject(parent)
    , m_number(number)
{
}

Column::~Column() = default;

} // namespace multicup
