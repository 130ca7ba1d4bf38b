#pragma once

#include "uart/AbstractUartInterface.h"
#include "zthardware_export.h"

#include <QList>
#include <QMetaObject>
#include <QMutex>
#include <QTimer>

#include <atomic>

class Dodivevav;

// A UART whose bytes travel through the Dodivevav board's payment channel instead of a local serial port.
// The board's serial line is set up (9600 baud, 8 or 9 data bits) each time both the board's server channel
// and its payment channel are connected; until the board acknowledges it, every poll ends in an error.
// 9-bit bytes travel as pairs in both directions: a mode byte (0 data, 1 address), then the byte.
class ZTHARDWARE_EXPORT UartOverEthernetInterface : public AbstractUartInterface
{
    Q_OBJECT

public:
    enum PollResult
    {
        PollDataReceived = 0,
        PollTimeout = 1,
        PollError = 2
    };
    Q_ENUM(PollResult)

    UartOverEthernetInterface(QString name, RotatingLogFileConfiguration const &configuration, QObject *parent);
    ~UartOverEthernetInterface() override;

    bool open(QString const &name) override;
    bool close() override;
    bool isOpen() override;
    void clearIncomingData() override;

    bool readByte(quint8 &byte) override;
    bool readByte(quint8 &byte, bool &addressBit) override;
    [[nodiscard]] bool writeByte(quint8 const &byte) override;
    [[nodiscard]] bool writeByte(quint8 const &byte, bool const &addressBit) override;
    [[nodiscard]] bool writeBytes(QByteArray const &bytes) override;
    [[nodiscard]] bool writeBytes(QVector<QPair<bool, quint8>> const &bytes) override;

    bool isSerialSetupDone() const { return m_serialSetupDone.load(); }
    int pendingByteCount() const;

protected:
    bool onSetDatabits(int bits) override;
    bool onSetBaudrate(int rate) override;

private slots:
    void pollingLoop() override;
    void pollingLoopResult(UartOverEthernetInterface::PollResult result);
    void onDodivevavServerConnectedChanged(bool connected);
    void onPaymentConnectedChanged(bool connected);

private:
    static bool isDodivevavAvailable();
    static Dodivevav *dodivevav();

    void onPaymentDataReceived(uint port, QByteArray const &data);
    void onConnectionChanged();
    void onLastCommandTerminationStatus(uchar commandId, uchar status);
    void startPollTimer();
    [[nodiscard]] bool writeAndFlushData(QByteArray const &bytes);

    mutable QMutex m_incomingMutex; // the owner thread appends, the protocol's thread reads
    QList<unsigned char> m_incomingBytes;
    QTimer m_pollTimer;
    std::atomic<bool> m_serverConnected { false };
    std::atomic<bool> m_paymentConnected { false };
    std::atomic<bool> m_serialSetupDone { false };
    std::atomic<bool> m_opened { false };
    QMetaObject::Connection m_setupConnection;
};
