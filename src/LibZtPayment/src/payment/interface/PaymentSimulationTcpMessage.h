#pragma once

#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QString>

// One message of the payment line simulated over TCP: the payload of one frame of the simulation link, the
// same in both directions. Its first byte tells what follows:
//   'M' (0x4D): MDB bytes, two bytes each, the mode bit (0 or 1) then the data byte;
//   'E' (0x45): plain bytes (Executive);
//   'B' (0x42): one block of raw bytes (CCI/CSI, Hi).
// Each carries at least one byte.
class ZTPAYMENT_EXPORT PaymentSimulationTcpMessage
{
public:
    enum Kind : quint8
    {
        KindInvalid = 0,
        KindMdb = 'M',
        KindPlain = 'E',
        KindBlock = 'B'
    };

    static QByteArray mdb(MdbMessage const &bytes);
    static QByteArray plain(QByteArray const &bytes);
    static QByteArray block(QByteArray const &bytes);

    // Reads a message; one that breaks the format has the kind KindInvalid and says why in error.
    static PaymentSimulationTcpMessage decode(QByteArray const &message);

    // The bytes as the reception queue holds them: an MDB byte as its mode entry then its data entry.
    QByteArray entries() const;

    Kind kind = KindInvalid;
    // KindMdb.
    MdbMessage mdbBytes;
    // KindPlain and KindBlock.
    QByteArray bytes;
    QString error;
};
