/*
 * Stores a message's addresses, command and data bytes, and converts between those bytes and
 * larger integers. Commands are range-checked in setCommand(), which the constructors use too.
 * Writers append at the end, while readers take an index and check it through isReadable() before
 * touching the data.
 */
#include "canbus/CanMessage.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <cstring>

CanMessage::CanMessage(int destinationAddress, int command)
    : m_destinationAddress(destinationAddress)
{
    setCommand(command);
}

CanMessage::CanMessage(int destinationAddress, int command, QList<unsigned char> const &data)
    : m_destinationAddress(destinationAddress)
    , m_data(data)
{
    setCommand(command);
}

CanMessage::CanMessage(int destinationAddress, int command, char const *text)
    : m_destinationAddress(destinationAddress)
{
    setCommand(command);
    setData(text);
}

CanMessage::CanMessage(int destinationAddress, int command, QByteArray bytes)
    : m_destinationAddress(destinationAddress)
{
    setCommand(command);
    setData(bytes);
}

CanMessage::CanMessage(CanMessage *other)
{
    // A null pointer gives the same message as the default constructor.
    if (!other)
        return;
    m_destinationAddress = other->m_destinationAddress;
    setCommand(other->m_command);
    m_data = other->m_data;
}

// Resets addresses, command and simulation flag; the data bytes stay as they are.
void CanMessage::init()
{
    m_sourceAddress = -1;
    m_destinationAddress = -1;
    m_command = -1;
    m_isSimulated = false;
}

void CanMessage::setCommand(int command)
{
    // -1 passes as the unset value, so copying a message without a command logs no error.
    if (command < -1 || command > MaxCommand) {
        LogFormatter(LogLevel::Error).log(Log::CanBus) << Q_FUNC_INFO << "Invalid command" << command;
        m_command = -1;
        return;
    }
    m_command = command;
}

void CanMessage::setData(char const *text)
{
    m_data.clear();
    if (!text)
        return;
    // Stops at the first zero byte; data that may contain zeros needs the QByteArray overload.
    size_t const length = std::strlen(text);
    m_data.reserve(int(length));
    for (size_t i = 0; i < length; ++i)
        m_data.append(static_cast<unsigned char>(text[i]));
}

void CanMessage::setData(QByteArray const &bytes)
{
    m_data.clear();
    m_data.reserve(bytes.size());
    for (char const byte : bytes)
        m_data.append(static_cast<unsigned char>(byte));
}

void CanMessage::appendDataUnsignedChar(unsigned char value) { m_data.append(value); }

void CanMessage::appendDataUnsignedShort(unsigned short value)
{
    // High byte first: 0x1234 is appended as 0x12, 0x34. The cast drops the upper bits.
    m_data.append(static_cast<unsigned char>(value >> 8));
    m_data.append(static_cast<unsigned char>(value));
}

void CanMessage::appendDataUnsignedInt(unsigned int value)
{
    m_data.append(static_cast<unsigned char>(value >> 24));
    m_data.append(static_cast<unsigned char>(value >> 16));
    m_data.append(static_cast<unsigned char>(value >> 8));
    m_data.append(static_cast<unsigned char>(value));
}

bool CanMessage::isReadable(int index, int size) const
{
    // The whole value must fit, not just its first byte: with 5 data bytes, a 4-byte read may
    // start at index 0 or 1. When the data is shorter than size the limit is negative and no index
    // passes. Subtracting from the data size also avoids the overflow that index + size could
    // cause for a huge index.
    if (index >= 0 && index <= dataSize() - size)
        return true;
    printAssertMsg("index >= 0 && index < dataSize()",
        QStringLiteral("Reading invalid index (%1) from CAN message").arg(index), __FILE__, __LINE__);
    return false;
}

int CanMessage::dataUnsignedCharAt(int index) const { return isReadable(index, 1) ? m_data.at(index) : 0; }

int CanMessage::dataSignedCharAt(int index) const
{
    // The cast makes the byte signed before it is widened: 0xff reads as -1, where
    // dataUnsignedCharAt gives 255.
    return isReadable(index, 1) ? int(static_cast<signed char>(m_data.at(index))) : 0;
}

int CanMessage::dataUnsignedShortAt(int index) const
{
    if (!isReadable(index, 2))
        return 0;
    // Bytes 0x12, 0x34 give 0x1200 + 0x34 = 0x1234.
    return (int(m_data.at(index)) << 8) + m_data.at(index + 1);
}

int CanMessage::dataSignedShortAt(int index) const { return dataUnsignedShortAt(index); }

unsigned int CanMessage::dataUnsignedIntAt(int index) const
{
    if (!isReadable(index, 4))
        return 0;
    // Widened to unsigned before the shift, because a top byte of 0x80 or more would not fit a
    // signed int once shifted by 24.
    return (static_cast<unsigned int>(m_data.at(index)) << 24) | (static_cast<unsigned int>(m_data.at(index + 1)) << 16)
        | (static_cast<unsigned int>(m_data.at(index + 2)) << 8) | static_cast<unsigned int>(m_data.at(index + 3));
}

QString CanMessage::dataToString() const
{
    QString text;
    // Five characters per byte: a blank, 0x and two digits.
    text.reserve(dataSize() * 5);
    for (unsigned char const byte : m_data)
        text += QStringLiteral(" 0x%1").arg(int(byte), 2, 16, QLatin1Char('0'));
    if (!text.isEmpty())
        text.remove(0, 1);
    return text;
}

QString CanMessage::bytesToString(QByteArray const &bytes)
{
    QString text;
    text.reserve(bytes.size() * 5);
    for (char const byte : bytes)
        text += QStringLiteral(" 0x%1").arg(int(static_cast<unsigned char>(byte)), 2, 16, QLatin1Char('0'));
    if (!text.isEmpty())
        text.remove(0, 1);
    return text;
}

bool CanMessage::operator==(CanMessage const &other) const
{
    // The simulation flag counts too: a simulated message differs from a real one with the same
    // content.
    return m_sourceAddress == other.m_sourceAddress && m_destinationAddress == other.m_destinationAddress
        && m_command == other.m_command && m_data == other.m_data && m_isSimulated == other.m_isSimulated;
}
