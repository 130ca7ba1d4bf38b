#pragma once

#include "ztpayment_export.h"

#include <QByteArray>
#include <QObject>

class QTimer;

// The device's side of the Hi protocol: reads the machine's complete configuration or writes its own price
// table, then hands the line back with STE. Its owner feeds it the machine's bytes and sends on its own.
class ZTPAYMENT_EXPORT HiDeviceSimulator : public QObject
{
    Q_OBJECT

public:
    explicit HiDeviceSimulator(QObject *parent = nullptr);

    // Set by the owner: the next exchange writes the price table.
    bool fileToSend = false;

    int state() const { return m_state; }
    // A command is scheduled and not sent yet.
    bool isSendPending() const;
    QByteArray const &pricesTable() const { return m_pricesTable; }
    QByteArray const &receivedFile() const { return m_receivedFile; }

    bool startHiProtocol();
    bool handleByte(quint8 byte);
    void switchToExecutive();
    void generatePricesTable();

signals:
    void writeByte(uchar byte);
    void switchedToExecutive();

private slots:
    void sendSTSRequest();
    void sendRTRequest();
    void sendRDPRequest();
    void sendRTSRequest();
    void sendWDPRequest();
    void sendSTERequest();

private:
    void send(QByteArray frame);
    // Schedules the command, in place of one still waiting.
    void after(int milliseconds, void (HiDeviceSimulator::*slot)());
    void onSendTimer();

    // A child: it moves with the simulator to the line's thread.
    QTimer *m_pSendTimer;
    void (HiDeviceSimulator::*m_pendingSend)() = nullptr;
    int m_state = 0;
    QByteArray m_rxBuffer;
    QByteArray m_receivedFile;
    quint16 m_expectedSize = 0;
    quint16 m_expectedSignature = 0;
    quint16 m_readPacketCounter = 0;
    QByteArray m_pricesTable;
    quint16 m_writePacketNumber = 1;
    quint16 m_bytesWritten = 0;
    bool m_lastPacketWritten = false;
    // The price table went out in this exchange: once is enough.
    bool m_tableWritten = false;
};
