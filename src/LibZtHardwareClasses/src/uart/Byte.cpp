#include "uart/Byte.h"

#include <stdexcept>

namespace zthardwareclasses {
namespace uart {
namespace byte {

Byte::Byte(quint8 value)
    : m_value(value)
{
}

Byte::Byte(quint8 value, bool ninthBit)
    : m_value(value)
    , m_ninthBit(ninthBit)
    , m_dataBits(9)
{
}

QByteArray Byte::serialize() const
{
    QByteArray record(RecordSize, '\0');
    record[0] = static_cast<char>(m_dataBits);
    record[1] = static_cast<char>(m_value);
    record[2] = static_cast<char>(m_ninthBit ? 1 : 0);
    return record;
}

Byte Byte::deserialize(QByteArray const &data, char const *&cursor)
{
    char const *const end = data.constData() + data.size();
    if (end - cursor < RecordSize)
        throw std::out_of_range("Not enough bytes");
    auto const count = static_cast<quint8>(cursor[0]);
    auto const value = static_cast<quint8>(cursor[1]);
    bool const ninthBit = cursor[2] != 0;
    cursor += RecordSize;
    switch (count) {
    case 8:
        return Byte(value);
    case 9:
        return Byte(value, ninthBit);
    default:
        throw std::invalid_argument("Invalid data bits count");
    }
}

QString Byte::toString() const
{
    QString text = QStringLiteral("0x%1").arg(m_value, 2, 16, QLatin1Char('0'));
    if (m_dataBits == 9 && m_ninthBit)
        text += QLatin1Char('*');
    return text;
}

bool Byte::operator==(Byte const &other) const
{
    return m_value == other.m_value && m_ninthBit == other.m_ninthBit && m_dataBits == other.m_dataBits;
}

} // namespace byte
} // namespace uart
} // namespace zthardwareclasses
