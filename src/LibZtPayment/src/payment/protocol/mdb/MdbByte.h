#pragma once

#include "ztpayment_export.h"

#include <QMetaType>
#include <QVector>
#include <QtGlobal>

// One byte of the MDB bus: the mode (9th) bit, set on address bytes and on a peripheral's last byte, and
// the data byte.
struct ZTPAYMENT_EXPORT MdbByte
{
    constexpr MdbByte() = default;
    constexpr MdbByte(bool modeBit, quint8 dataByte)
        : mode(modeBit)
        , data(dataByte)
    {
    }

    bool operator==(MdbByte const &other) const { return mode == other.mode && data == other.data; }
    bool operator!=(MdbByte const &other) const { return !(*this == other); }

    bool mode = false;
    quint8 data = 0;
};

// One MDB frame, address or first byte first.
using MdbMessage = QVector<MdbByte>;

Q_DECLARE_METATYPE(MdbByte)
Q_DECLARE_TYPEINFO(MdbByte, Q_PRIMITIVE_TYPE);
