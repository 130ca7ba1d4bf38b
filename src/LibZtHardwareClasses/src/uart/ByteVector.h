#pragma once

#include "uart/Byte.h"
#include "zthardwareclasses_export.h"

#include <QByteArray>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVector>

namespace zthardwareclasses {
namespace uart {
namespace byte {

// UART bytes in order; also the codec of the payment simulation stream (three bytes per UART byte).
class ZTHARDWARECLASSES_EXPORT ByteVector : public QVector<Byte>
{
    Q_GADGET

public:
    ByteVector() = default;
    ByteVector(QVector<Byte> const &bytes); // NOLINT: a plain vector of bytes is a ByteVector

    QByteArray serialize() const;
    // Decodes records from the start of data. An incomplete record at the end stops decoding and, with consume,
    // stays in data for the next call; a record with an invalid data-bit count ends decoding and, with consume,
    // empties data. With consume the decoded records are removed from data; without it data is untouched.
    static ByteVector deserialize(QByteArray &data, bool consume);

    QString toString() const;

    static ByteVector fromUint8(quint8 value);
    static ByteVector fromUint8Vector(QVector<quint8> values);
    static ByteVector fromUint8ByteArray(QByteArray const &values);
    static ByteVector fromBoolUint8(QPair<bool, quint8> pair);
    static ByteVector fromBoolUint8Vector(QVector<QPair<bool, quint8>> pairs);

    // Throw std::out_of_range when a byte has another data-bit count.
    QVector<quint8> toUint8Vector() const;
    QByteArray toUint8ByteArray() const;
    QVector<QPair<bool, quint8>> toBoolUint8Vector() const;

    static int registerMetaType();
};

} // namespace byte
} // namespace uart
} // namespace zthardwareclasses

Q_DECLARE_METATYPE(zthardwareclasses::uart::byte::ByteVector)
