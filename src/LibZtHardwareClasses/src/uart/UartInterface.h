#pragma once

#include "uart/AbstractUartInterface.h"
#include "zthardwareclasses_export.h"

// Serial line on a device file of the machine's board. The desktop build never opens it.
class ZTHARDWARECLASSES_EXPORT UartInterface : public AbstractUartInterface
{
    Q_OBJECT

public:
    UartInterface(QString name, QString dumpFileName, LogModule module,
        RotatingLogFileConfiguration const &configuration, QObject *parent);
    ~UartInterface() override;

    int interfaceType() const override;
    bool open(QString const &path) override;
    bool close() override;
    bool isOpen() override;
    void clearIncomingData() override;

    bool readByte(quint8 &byte) override;
    bool readByte(quint8 &byte, bool &ninthBit) override;
    [[nodiscard]] bool writeByte(quint8 const &byte) override;
    [[nodiscard]] bool writeByte(quint8 const &byte, bool const &ninthBit) override;
    [[nodiscard]] bool writeBytes(QByteArray const &bytes) override;
    [[nodiscard]] bool writeBytes(QVector<QPair<bool, quint8>> const &bytes) override;

protected:
    bool onSetDatabits(int count) override;
    bool onSetBaudrate(int rate) override;

    int m_fd = -1;

private slots:
    void pollingLoop() override;
};
