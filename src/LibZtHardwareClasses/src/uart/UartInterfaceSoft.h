#pragma once

#include "uart/AbstractUartInterface.h"
#include "uart/ByteVector.h"
#include "zthardwareclasses_export.h"

#include <QMutex>
#include <QWaitCondition>

#include <atomic>

namespace zthardwareclasses {
namespace uart {

// A UART without a device: another transport feeds it the received bytes through onBytesFromRemote() and
// carries away what is written, which leaves as bytesToRemote().
class ZTHARDWARECLASSES_EXPORT UartInterfaceSoft : public AbstractUartInterface
{
    Q_OBJECT

public:
    UartInterfaceSoft(QString name, QString dumpFileName, LogModule module,
        RotatingLogFileConfiguration const &configuration, QObject *parent);
    ~UartInterfaceSoft() override;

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
    [[nodiscard]] bool writeBytes(QVector<QPair<bool, quint8>> const &pairs) override;

signals:
    void bytesToRemote(zthardwareclasses::uart::byte::ByteVector const &bytes);

public slots:
    void onBytesFromRemote(zthardwareclasses::uart::byte::ByteVector const &bytes);

protected:
    bool onSetDatabits(int count) override;
    bool onSetBaudrate(int rate) override;
    void wakeReceptionLoop() override;

private slots:
    void pollingLoop() override;

private:
    // Longest sleep of the loop between two looks at the queue and the running flag.
    static constexpr qint64 WaitSliceMs = 100;

    // The open test of every operation; a closed interface logs the caller's signature and "Not opened".
    bool isOpenOrWarn(char const *signature);
    bool takeByte(int dataBits, byte::Byte &byte);

    byte::ByteVector m_bytes;
    QMutex m_bytesMutex;
    QMutex m_waitMutex;
    QWaitCondition m_waitCondition;
    // Read on the transport's thread, set on the protocol's.
    std::atomic<bool> m_opened { false };
};

} // namespace uart
} // namespace zthardwareclasses
