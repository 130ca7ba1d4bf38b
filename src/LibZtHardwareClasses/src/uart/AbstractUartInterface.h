#pragma once

#include "AbstractHardwareInterface.h"
#include "zthardwareclasses_export.h"

#include <QByteArray>
#include <QPair>
#include <QVector>

// Contract of every serial line: baud rate, 8 or 9 data bits, and single-byte reads and writes. A 9-bit byte
// travels as a pair (ninth bit, byte); the 8-bit forms belong to 8 data bits and the pair forms to 9.
class ZTHARDWARECLASSES_EXPORT AbstractUartInterface : public AbstractHardwareInterface
{
    Q_OBJECT

public:
    AbstractUartInterface(QString name, QString dumpFileName, LogModule module,
        RotatingLogFileConfiguration const &configuration, QObject *parent);

    int baudrate() const { return m_baudrate; }
    int databits() const { return m_databits; }

    // Apply a value only when it differs from the recorded one; the value is recorded only when applied.
    virtual bool setDatabits(int count);
    virtual bool setBaudrate(int rate);

    // Return false when no byte is waiting.
    virtual bool readByte(quint8 &byte) = 0;
    virtual bool readByte(quint8 &byte, bool &ninthBit) = 0;
    [[nodiscard]] virtual bool writeByte(quint8 const &byte) = 0;
    [[nodiscard]] virtual bool writeByte(quint8 const &byte, bool const &ninthBit) = 0;
    // Stop at the first byte that cannot be written.
    [[nodiscard]] virtual bool writeBytes(QByteArray const &bytes);
    [[nodiscard]] virtual bool writeBytes(QVector<QPair<bool, quint8>> const &bytes);

protected:
    virtual bool onSetDatabits(int count) = 0;
    virtual bool onSetBaudrate(int rate) = 0;

    int m_baudrate = 9600;
    int m_databits = 8;
};
