/*
 * Emits cupChanged only when setCup receives another pointer than the one held, null included.
 */
#include "machine/cups/CupUnit.h"

namespace core {
namespace cups {

CupUnit::CupUnit(CupUnitId id, Cup *cup)
    : QObject(nullptr)
    , m_id(id)
    , m_cup(cup)
{
}

void CupUnit::setCup(Cup *cup)
{
    if (cup == m_cup)
        return;
    m_cup = cup;
    emit cupChanged();
}

} // namespace cups
} // namespace core
