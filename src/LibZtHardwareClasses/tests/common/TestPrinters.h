#pragma once

#include "uart/ByteVector.h"

#include <QtGlobal>

// Readable values in failed comparisons.
namespace zthardwareclasses {
namespace uart {
namespace byte {

inline char *toString(Byte const &byte)
{
    return qstrdup(qPrintable(QStringLiteral("%1 (%2 bits)").arg(byte.toString()).arg(byte.dataBits())));
}

inline char *toString(ByteVector const &bytes)
{
    return qstrdup(qPrintable(QStringLiteral("[%1]").arg(bytes.toString())));
}

} // namespace byte
} // namespace uart
} // namespace zthardwareclasses
