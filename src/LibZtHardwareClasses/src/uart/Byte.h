#pragma once

#include "zthardwareclasses_export.h"

#include <QByteArray>
#include <QString>

namespace zthardwareclasses {
namespace uart {
namespace byte {

// One UART byte: its value, its ninth (mode) bit and its data-bit count (8 or 9).
// On the payment simulation stream it is a three-byte record: data-bit count, value, ninth bit.
class ZTHARDWARECLASSES_EXPORT Byte
{
public:
    Byte() = default;
    explicit Byte(quint8 value);
    Byte(quint8 value, bool ninthBit);

    quint8 value() const { return m_value; }
    bool ninthBit() const { return m_ninthBit; }
    int dataBits() const { return m_dataBits; }

    QByteArray serialize() const;
    // Reads the record at cursor, a position inside data, and moves the cursor past it.
    // Throws std::out_of_range "Not enough bytes" (cursor unchanged) or std::invalid_argument
    // "Invalid data bits count" (cursor moved).
    static Byte deserialize(QByteArray const &data, char const *&cursor);

    QString toString() const;

    bool operator==(Byte const &other) const;
    bool operator!=(Byte const &other) const { return !(*this == other); }

    static constexpr int RecordSize = 3;

private:
    quint8 m_value = 0;
    bool m_ninthBit = false;
    int m_dataBits = 8;
};

} // namespace byte
} // namespace uart
} // namespace zthardwareclasses
