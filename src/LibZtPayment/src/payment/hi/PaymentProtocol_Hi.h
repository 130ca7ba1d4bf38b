#pragma once

#include "payment/hi/AbstractHiProtocol.h"
#include "ztpayment_export.h"

#include <QMutex>

#include <atomic>

// The Hi protocol: serves the staged file to the device, takes the price table the device writes, and hands
// the line back to the Executive protocol that owns it as an extension.
class ZTPAYMENT_EXPORT PaymentProtocol_Hi : public AbstractHiProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateDisabled = 0,
        StateEnabled = 1
    };

    static constexpr int MaxFileSize = 0xFFFF;

    explicit PaymentProtocol_Hi(QObject *parent = nullptr);

    QString protocolString() const override { return QStringLiteral("HI"); }
    int initState() const override { return StateEnabled; }
    int disabledState() const override { return StateDisabled; }
    virtual bool isStateAllowed(int state) const;
    QString stateString(int state) const;

    void setDumpFilesToLog(bool dump) { m_dumpFiles = dump; }
    bool dumpFilesToLog() const { return m_dumpFiles; }
    void dumpTransferredFile(payment::hi::HiManager::FileType type, QByteArray const &file, bool isRx) const;

    // Read under the tx mutex.
    QByteArray txFile() const;
    bool isTransferInProgress() const;

public slots:
    void setFileToSend(payment::hi::HiManager::FileType type, QByteArray data);
    void clearTxFile();
    void onDeviceOperationalChanged() override { }
    void onDeviceInhibitedChanged() override { }

signals:
    void fileTransferProgressChanged(int transferred, int total, bool isRx);
    void fileSentToDevice(payment::hi::HiManager::FileType type, QByteArray file);
    void enteredDisabledState();

protected:
    void initStates();
    void onStateEnter(int state) override;
    void onStateExit(int state) override { Q_UNUSED(state) }

    bool handleCmdSTS() override;
    bool handleCmdRTR(HiDefines::HiReceiveDataType type) override;
    bool handleCmdRDP(HiDefines::HiReceiveDataType type, quint16 packetNumber) override;
    bool handleCmdRTS(HiDefines::HiSendDataType type, quint16 size, quint16 signature) override;
    bool handleCmdWDP(HiDefines::HiSendDataType type, bool isLast, quint16 packetNumber, QByteArray data) override;
    bool handleCmdSTE() override;
    void switchToNextState(HiDefines::HiProtCmd cmd) override;

private:
    [[nodiscard]] bool writeFrame(QByteArray const &frame);
    // Whether the packet can join the received file; logs why not.
    bool acceptsPacketData(int length) const;
    // The end of an upload: true when the file is whole and handed on.
    bool finishUpload(HiDefines::HiSendDataType type);

    mutable QMutex m_txMutex { QMutex::Recursive };
    QByteArray m_txFile;
    payment::hi::HiManager::FileType m_txFileType = payment::hi::HiManager::CompleteConfig;
    bool m_transferInProgress = false;
    int m_txPosition = 0;

    QByteArray m_rxFile;
    quint16 m_rxExpectedSize = 0;
    quint16 m_rxExpectedSignature = 0;
    quint16 m_lastPacketNumber = 0;
    // The last packet was answered Denied: every packet is, until the next RTS.
    bool m_rxRefused = false;
    // An RTS announced a file whose last packet has not come yet: only then may a packet add to it.
    bool m_rxOpen = false;
    // Set from the main thread.
    std::atomic<bool> m_dumpFiles { false };
};
