/*
 * Declares the protocol object that AbstractAuditProtocol drives through its virtual hooks. The
 * base feeds it received bytes and asks it to open a session, transmit and close; the private
 * handlers do the work for each state. Master or slave role, block size and data offset are
 * inherited, while the state, the block number and the frames are kept here.
 */
#pragma once

#include "AbstractAuditProtocol.h"
#include "dexucs/Dexucs.h"
#include "ztstatistics_export.h"

#include <memory>

class DexucsDevice;

// The DEX/UCS link: as slave it answers a terminal's read-out or write, as master it sends telemetry events.
class ZTSTATISTICS_EXPORT DexucsProtocol : public AbstractAuditProtocol
{
    Q_OBJECT

public:
    static constexpr int kFrameTimeoutMs = 10000;
    // Data blocks wait half as long as other frames but get two attempts instead of one.
    static constexpr int kBlockTimeoutMs = 5000;
    static constexpr int kBlockAttempts = 2;
    // Counts data only: with DLE STX, DLE ETX and the checksum, a full block is a frame of 249
    // bytes.
    static constexpr quint16 kBlockSize = 243;

    DexucsProtocol(AbstractMachineInterface *machineInterface, QObject *parent);
    ~DexucsProtocol() override;

    int protocolType() override { return AuditProtocolDexucs; }
    QString protocolString() override;
    QString rxFrameToShortString() override;
    QString txRawFrameToShortString(AbstractAuditProtocol::TxFrame &frame) override;
    QString rxFrameToString() override;
    QString txRawFrameToString(AbstractAuditProtocol::TxFrame &frame) override;
    QString currentStateString() override;
    bool isProtocolInIdleState() override;
    int defaultTimeout() const override { return kFrameTimeoutMs; }
    int defaultMaxAttempts() const override { return 1; }

    static QString stateString(int state);
    Dexucs::State state() const { return m_state; }
    int dataSeqNumber() const { return m_dataSeqNumber; }
    DexucsDevice *dexucsDevice() const { return m_pDexucsDevice; }
    // The frame being received.
    Dexucs::Frame const &rxFrame() const { return *m_rxFrame; }

public slots:
    // Connected to the device's progress signal in the constructor. It does nothing unless the
    // state is one of the two that wait for data generation.
    virtual void onDataGenerationProgressChanged(bool bTerminated, int length);

protected:
    void onResetProtocol() override;
    void onResetReadWriteInfo() override;
    bool onRxByte(quint8 rxByte) override;
    bool isRxFrameComplete() override;
    bool onRxFrameComplete() override;
    void openSession() override;
    void closeSession() override;
    void transmitEvent(QVariantMap const &event) override;
    void transmitReport() override;
    qint64 rxToTxMinDelay() override { return 10; }

private:
    void setState(Dexucs::State state);
    void setDataSeqNumber(int number) { m_dataSeqNumber = number; }
    // The number is only ever 0 or 1, so a digit tells a block from its neighbour but not from the
    // one before that.
    void toggleDataSeqNumber() { m_dataSeqNumber = m_dataSeqNumber ? 0 : 1; }
    bool checkDataSeqNumberFromChar(quint8 character) const;
    // The defaults suit handshake frames; data blocks and the closing EOT pass their own values.
    void writeFrame(Dexucs::Frame const &frame, int timeout = kFrameTimeoutMs, int attempts = 1);
    void writeByte(quint8 byte);
    void writeDle(quint8 digit);
    bool handleFrame();
    bool handleHs1Request();
    bool handleDataBlock();
    bool handleReadDLE();
    bool isNextBlockReady() const;
    bool dataSendNextBlock();
    int nextBlockLength() const;

    // Owned through the QObject parent, so it is not deleted by hand.
    DexucsDevice *m_pDexucsDevice;
    std::unique_ptr<Dexucs::Frame> m_rxFrame;
    std::unique_ptr<Dexucs::Frame> m_txFrame;
    // A transmitted buffer read back as a frame for the traffic record.
    std::unique_ptr<Dexucs::Frame> m_shownFrame;
    Dexucs::State m_state = Dexucs::StateIdle;
    // The digit expected in the next acknowledgement when sending, or given in the next one when
    // receiving.
    int m_dataSeqNumber = 0;
};
