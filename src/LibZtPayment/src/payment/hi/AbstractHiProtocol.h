#pragma once

#include "payment/hi/HiDefines.h"
#include "payment/hi/HiManager.h"
#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QTimer>

class ProtocolTranslatorHi;

// The Hi protocol base: dispatches each received command to its handler, builds the answers, gives the line
// back to Executive after 10 s of silence and recognises a Hi frame arriving on the Executive line.
class ZTPAYMENT_EXPORT AbstractHiProtocol : public AbstractPaymentProtocol
{
    Q_OBJECT

public:
    static constexpr int HiAnswerTimeoutMs = 10000;
    static constexpr int MasterBytesClearMs = 1000;

    explicit AbstractHiProtocol(Payment::PaymentProtocolType type, QObject *parent = nullptr);

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolExe; }
    AbstractPaymentDevice *abstractDevice() const override { return nullptr; }
    virtual QString telemetryEventPrefix() const { return QStringLiteral("EAU"); }

    ProtocolTranslatorHi *hiTranslator() const;
    // The Executive-line filter.
    bool isMasterProtocolByteForMe(quint8 byte) override;

    static QByteArray createPacketSTS(HiDefines::HiProtDAStatus status);
    static QByteArray createPacketRTR(QByteArray const &txFile);
    static QByteArray createPacketRDP(
        HiDefines::HiReceiveDataType type, quint16 packetNumber, int &txPosition, QByteArray const &txFile);
    static QByteArray createPacketSTE(bool ok);
    static QByteArray createPacketRTS(HiDefines::HiSendDataType type, bool ok);
    static QByteArray createPacketWDP(HiDefines::HiSendDataType type, bool ok, quint16 packetNumber);

public slots:
    void onHiMessageReceived(QByteArray frame);

signals:
    void fileFromHi(payment::hi::HiManager::FileType type, QByteArray file);
    void switchToExecutive();

protected:
    void clearMessageReceived() override { }
    // The line is already released by the base.
    void handleAnswerTimeout() override;
    // The device goes on sending after an error on the line: Hi takes the line back and listens again.
    void handleRxError() override;

    virtual bool handleCmdSTS() = 0;
    virtual bool handleCmdRTR(HiDefines::HiReceiveDataType type) = 0;
    virtual bool handleCmdRDP(HiDefines::HiReceiveDataType type, quint16 packetNumber) = 0;
    virtual bool handleCmdRTS(HiDefines::HiSendDataType type, quint16 size, quint16 signature) = 0;
    virtual bool handleCmdWDP(HiDefines::HiSendDataType type, bool isLast, quint16 packetNumber, QByteArray data) = 0;
    virtual bool handleCmdSTE() = 0;
    virtual void switchToNextState(HiDefines::HiProtCmd cmd) = 0;

private slots:
    void onMasterProtocolBytesClearTimerTimeout();

private:
    ProtocolTranslatorHi *m_pTranslator = nullptr;
    QByteArray m_masterProtocolBytes;
    QTimer m_clearTimer;
};
