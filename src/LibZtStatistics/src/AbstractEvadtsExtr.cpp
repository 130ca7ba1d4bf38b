#include "AbstractEvadtsExtr.h"

AbstractEvadtsExtr::AbstractEvadtsExtr(QString const &name)
    : m_name(name)
{
}

AbstractEvadtsExtr::~AbstractEvadtsExtr() = default;
