#include "uart/ByteVector.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QStringList>

#include <stdexcept>

namespace zthardwareclasses {
namespace uart {
namespace byte {

namespace {
char const notEightBits[] = "Can't convert byte to an 8 bits byte, invalid data bits count";
char const notNineBits[] = "Can't convert byte to a 9 bits byte, invalid data bits count";

// Registered at load time so that queued connections of any library can carry the type.
int const s_metaTypeId = ByteVector::registerMetaType();
} // namespace

ByteVector::ByteVector(QVector<Byte> const &bytes)
    : QVector<Byte>(bytes)
{
}

int ByteVector::registerMetaType()
{
    return qRegisterMetaType<ByteVector>("zthardwareclasses::uart::byte::ByteVector");
}

QByteArray ByteVector::serialize() const
{
    QByteArray stream;
    stream.reserve(size() * Byte::RecordSize);
    for (Byte const &byte : *this)
        stream.append(byte.serialize());
    return stream;
}

ByteVector ByteVector::deserialize(QByteArray &data, bool consume)
{
    ByteVector result;
    char const *const begin = data.constData();
    char const *const end = begin + data.size();
    char const *cursor = begin;
    while (cursor < end) {
        try {
            result.append(Byte::deserialize(data, cursor));
        } catch (std::out_of_range const &) {
            break; // incomplete record: it stays for the next call
        } catch (std::invalid_argument const &) {
            LogFormatter(LogLevel::Warning).log(Log::Hardware)
                << Q_FUNC_INFO << ": Invalid data bits count at offset"
                << static_cast<int>(cursor - begin) - Byte::RecordSize
                << (consume ? "discarding the rest of the stream, bytes:" : "bytes:") << data.size();
            if (consume)
                data.clear(); // the stream cannot be resynchronised
            return result;
        }
    }
    if (consume)
        data.remove(0, static_cast<int>(cursor - begin));
    return result;
}

QString ByteVector::toString() const
{
    QStringList parts;
    parts.reserve(size());
    for (Byte const &byte : *this)
        parts.append(byte.toString());
    return parts.join(QLatin1Char(':'));
}

ByteVector ByteVector::fromUint8(quint8 value)
{
    ByteVector bytes;
    bytes.append(Byte(value));
    return bytes;
}

ByteVector ByteVector::fromUint8Vector(QVector<quint8> values)
{
    ByteVector bytes;
    bytes.reserve(values.size());
    for (quint8 const value : values)
        bytes.append(Byte(value));
    return bytes;
}

ByteVector ByteVector::fromUint8ByteArray(QByteArray const &values)
{
    ByteVector bytes;
    bytes.reserve(values.size());
    for (char const value : values)
        bytes.append(Byte(static_cast<quint8>(value)));
    return bytes;
}

ByteVector ByteVector::fromBoolUint8(QPair<bool, quint8> pair)
{
    ByteVector bytes;
    bytes.append(Byte(pair.second, pair.first));
    return bytes;
}

ByteVector ByteVector::fromBoolUint8Vector(QVector<QPair<bool, quint8>> pairs)
{
    ByteVector bytes;
    bytes.reserve(pairs.size());
    for (auto const &pair : pairs)
        bytes.append(Byte(pair.second, pair.first));
    return bytes;
}

QVector<quint8> ByteVector::toUint8Vector() const
{
    QVector<quint8> values;
    values.reserve(size());
    for (Byte const &byte : *this) {
        if (byte.dataBits() != 8)
            throw std::out_of_range(notEightBits);
        values.append(byte.value());
    }
    return values;
}

QByteArray ByteVector::toUint8ByteArray() const
{
    QByteArray values;
    values.reserve(size());
    for (Byte const &byte : *this) {
        if (byte.dataBits() != 8)
            throw std::out_of_range(notEightBits);
        values.append(static_cast<char>(byte.value()));
    }
    return values;
}

QVector<QPair<bool, quint8>> ByteVector::toBoolUint8Vector() const
{
    QVector<QPair<bool, quint8>> pairs;
    pairs.reserve(size());
    for (Byte const &byte : *this) {
        if (byte.dataBits() != 9)
            throw std::out_of_range(notNineBits);
        pairs.append(qMakePair(byte.ninthBit(), byte.value()));
    }
    return pairs;
}

} // namespace byte
} // namespace uart
} // namespace zthardwareclasses
