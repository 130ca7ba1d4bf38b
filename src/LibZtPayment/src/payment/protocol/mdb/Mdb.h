#pragma once

#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <QString>

// Functions over MDB messages shared by the MDB protocols and the peripheral simulators.
namespace Mdb {

// The 8-bit sum of the data bytes, without the last byte when asked.
ZTPAYMENT_EXPORT quint8 msgComputeChecksum(MdbMessage const &msg, bool skipLast = false);

// Each byte as two lower-case hexadecimal digits, followed by '*' when its mode bit is set, the bytes
// separated by one blank: "0b* 0b". An empty message gives an empty text.
ZTPAYMENT_EXPORT QString msgToString(MdbMessage const &msg);

} // namespace Mdb
