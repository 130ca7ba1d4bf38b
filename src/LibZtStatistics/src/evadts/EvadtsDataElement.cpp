/*
 * Builds an element with empty text and reads text as decimal.
 */
#include "evadts/EvadtsDataElement.h"

EvadtsDataElement::EvadtsDataElement(int id)
    : m_id(id)
{
}

int EvadtsDataElement::toInt() const
{
    bool ok = false;
    int const value = m_value.toInt(&ok, 10);
    return ok ? value : 0;
}
