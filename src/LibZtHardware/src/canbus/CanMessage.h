#pragma once

#include "zthardware_export.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>

// One message of the machine's CAN protocol. Multi-byte values in the data are big-endian. A message built
// for sending carries its payload from index 0; a message decoded from the bus keeps the 16-bit data length
// it travelled with in bytes 0 and 1, so its payload starts at index 2.
class ZTHARDWARE_EXPORT CanMessage
{
public:
    static constexpr int MaxCommand = 2047;

    CanMessage() = default;
    CanMessage(int destinationAddress, int command);
    CanMessage(int destinationAddress, int command, QList<unsigned char> const &data);
    CanMessage(int destinationAddress, int command, char const *text);
    CanMessage(int destinationAddress, int command, QByteArray bytes);
    // Destination, command and data of the other message; source unset, not simulated.
    explicit CanMessage(CanMessage *other);

    void init();

    int sourceAddress() const { return m_sourceAddress; }
    void setSourceAddress(int address) { m_sourceAddress = address; }
    int destinationAddress() const { return m_destinationAddress; }
    void setDestinationAddress(int address) { m_destinationAddress = address; }
    int command() const { return m_command; }
    // Accepts -1 (unset) to 2047; any other value is logged and leaves the command unset.
    void setCommand(int command);

    bool isSimulated() const { return m_isSimulated; }
    void setSimulated(bool simulated) { m_isSimulated = simulated; }

    QList<unsigned char> const &data() const { return m_data; }
    int dataSize() const { return m_data.size(); }
    // The characters of the text, without its terminating null.
    void setData(char const *text);
    void setData(QByteArray const &bytes);

    void appendDataUnsignedChar(unsigned char value);
    void appendDataUnsignedShort(unsigned short value);
    void appendDataUnsignedInt(unsigned int value);

    // Readers report an index whose bytes are not all inside the data and return 0.
    int dataUnsignedCharAt(int index) const;
    int dataSignedCharAt(int index) const;
    int dataUnsignedShortAt(int index) const;
    // No sign extension: the same value as dataUnsignedShortAt.
    int dataSignedShortAt(int index) const;
    unsigned int dataUnsignedIntAt(int index) const;

    // " 0x%1" per byte, leading blank removed: "0x0a 0xff".
    QString dataToString() const;
    static QString bytesToString(QByteArray const &bytes);

    bool operator==(CanMessage const &other) const;
    bool operator!=(CanMessage const &other) const { return !(*this == other); }

private:
    bool isReadable(int index, int size) const;

    int m_sourceAddress = -1;
    int m_destinationAddress = -1;
    int m_command = -1;
    QList<unsigned char> m_data;
    bool m_isSimulated = false;
};

Q_DECLARE_METATYPE(CanMessage)
Q_DECLARE_METATYPE(QSharedPointer<const CanMessage>)
