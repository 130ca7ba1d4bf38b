#pragma once

#include "ztpayment_export.h"

#include <QByteArray>
#include <QString>

namespace CciCsi {

namespace utils {

// The text of a price or credit the device refused to give ("FFFFFC" to "FFFFFF").
ZTPAYMENT_EXPORT QString getCreditFailureReasonMessage(QByteArray const &code);

// The two upper-case hexadecimal check digits of a frame: the exclusive-or of the given bytes, which run from
// the command letter through ETX.
ZTPAYMENT_EXPORT QByteArray createChecksum(QByteArray const &commandThroughEtx);

// A product number as the three digits of a request, zero-padded; numbers beyond 999 are sent as 999 and
// negative ones as 0.
ZTPAYMENT_EXPORT QByteArray formatProductId(int productId);

} // namespace utils
} // namespace CciCsi
