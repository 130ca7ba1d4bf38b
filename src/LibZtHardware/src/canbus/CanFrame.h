#pragma once

#include "zthardware_export.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One CAN frame as the interfaces move it: an extended identifier and up to eight data bytes.
class ZTHARDWARE_EXPORT CanFrame
{
public:
    static constexpr int MaxDataSize = 8;

    CanFrame() = default;
    CanFrame(quint32 identifier, QByteArray const &bytes)
        : id(identifier)
        , data(bytes)
    {
    }

    void appendData(char const &byte) { data.append(byte); }
    // Formatted as CanMessage::dataToString.
    QString dataToString() const;

    bool operator==(CanFrame const &other) const { return id == other.id && data == other.data; }
    bool operator!=(CanFrame const &other) const { return !(*this == other); }

    quint32 id = 0;
    QByteArray data;
};

Q_DECLARE_METATYPE(CanFrame)
