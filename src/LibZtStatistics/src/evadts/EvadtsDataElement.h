#pragma once

#include "ztstatistics_export.h"

#include <QString>

// One data element of an EVA-DTS block: its position in the block and its text.
class ZTSTATISTICS_EXPORT EvadtsDataElement
{
public:
    explicit EvadtsDataElement(int id);

    int id() const { return m_id; }
    QString value() const { return m_value; }
    void setValue(QString const &value) { m_value = value; }

    QString toString() const { return m_value; }
    // The value as a decimal integer, 0 when it is not one.
    int toInt() const;

private:
    int m_id;
    QString m_value;
};
