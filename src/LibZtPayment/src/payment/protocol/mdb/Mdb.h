#pragma once

#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <QMetaType>
#include <QObject>
#include <QString>

// Functions over MDB messages shared by the MDB protocols and the peripheral simulators.
namespace Mdb {

// The 8-bit sum of the data bytes, without the last byte when asked.
ZTPAYMENT_EXPORT quint8 msgComputeChecksum(MdbMessage const &msg, bool skipLast = false);

// Appends the byte with its mode bit clear.
ZTPAYMENT_EXPORT void msgAppendByte(MdbMessage &msg, quint8 byte);
// Append 2 or 4 bytes, most significant first, mode bits clear.
ZTPAYMENT_EXPORT void msgAppendUint16(MdbMessage &msg, quint16 value);
ZTPAYMENT_EXPORT void msgAppendUint32(MdbMessage &msg, quint32 value);
// Appends the text's UTF-8 bytes up to the first NUL, mode bits clear; no terminator.
ZTPAYMENT_EXPORT void msgAppendString(MdbMessage &msg, QString const &text);
// The big-endian value of the four bytes from index; 0 with *ok false (and an Error line) when the message is
// too short.
ZTPAYMENT_EXPORT quint32 msgReadUint32(MdbMessage const &msg, uint index, bool *ok = nullptr);

// The Latin-1 text of the bytes from offset, at most length of them and up to the first NUL (the padding of
// identification texts), trimmed; bytes past the message's end are not read.
ZTPAYMENT_EXPORT QString msgReadText(MdbMessage const &msg, int offset, int length);

// Each byte as two lower-case hexadecimal digits, followed by '*' when its mode bit is set, the bytes
// separated by one blank: "0b* 0b". An empty message gives an empty text.
ZTPAYMENT_EXPORT QString msgToString(MdbMessage const &msg);

// Remote selection request of a cashless reader. QML reads what the customer screens need of it.
struct SelectionRequest
{
    Q_GADGET
    Q_PROPERTY(int fundsAvailable MEMBER fundsAvailable)

public:
    // 0 when the customer pays in cash.
    int fundsAvailable = 0;
    quint32 paymentMediaId = 0;
    quint8 userGroup = 0;
    quint8 priceList = 0;
    quint16 itemNumber = 0;
    quint32 itemOptions = 0;
};

} // namespace Mdb

Q_DECLARE_METATYPE(Mdb::SelectionRequest)
