/*
 * Builds a row either with the header's defaults or with all four values, which stay fixed
 * afterwards.
 */
#include "machine/InputsReferenceTable.h"

#include <utility>

InputsReferenceTable::InputsReferenceTable(QObject *parent)
    : QObject(parent)
{
}

InputsReferenceTable::InputsReferenceTable(int type, QString name, Getter getter, int bit, QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_name(std::move(name))
    , m_getter(getter)
    , m_bit(bit)
{
}
