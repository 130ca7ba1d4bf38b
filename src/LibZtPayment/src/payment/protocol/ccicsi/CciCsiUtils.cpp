/*
 * Stateless helpers for CCI/CSI fields: the wording of a refusal code, the check digits of a frame
 * and the digits of a product number.
 */
#include "payment/protocol/ccicsi/CciCsiUtils.h"

#include <QtGlobal>

namespace CciCsi {
namespace utils {

QString getCreditFailureReasonMessage(QByteArray const &code)
{
    if (code == "FFFFFC")
        return QStringLiteral("Exec value invalid");
    if (code == "FFFFFD")
        return QStringLiteral("Price of item cannot be calculated");
    if (code == "FFFFFE")
        return QStringLiteral("Product is locked");
    if (code == "FFFFFF")
        return QStringLiteral("Product index overflow");
    return QStringLiteral("Unhandled code: ") + QString::fromLatin1(code);
}

QByteArray createChecksum(QByteArray const &commandThroughEtx)
{
    // For 'S' (0x53) and ETX (0x03) the result is 0x50, sent as the two characters "50".
    quint8 check = 0;
    for (char const c : commandThroughEtx)
        check ^= quint8(c);
    // Two upper-case digits written straight in: every frame sent and read is checked.
    static char const digits[] = "0123456789ABCDEF";
    char const text[] = { digits[check >> 4], digits[check & 0x0F] };
    return QByteArray(text, 2);
}

QByteArray formatProductId(int productId)
{
    // The clamp keeps the field three characters wide, since rightJustified pads but does not cut
    // here: 7 gives "007".
    return QByteArray::number(qBound(0, productId, 999)).rightJustified(3, '0');
}

} // namespace utils
} // namespace CciCsi
