#pragma once

#include "AbstractAuditProtocol.h"
#include "ddcmp/Ddcmp.h"
#include "ztstatistics_export.h"

#include <QList>

#include <functional>
#include <memory>

class DdcmpDevice;

// The DDCMP link, plain or enhanced: as slave it identifies the machine to an audit terminal, lets it read a
// list and accepts the files it writes; as master it opens a session of its own to send telemetry events.
class ZTSTATISTICS_EXPORT DdcmpProtocol : public AbstractAuditProtocol
{
    Q_OBJECT

public:
    // A frame sent and not yet acknowledged, with what it was handed to the transmit queue with.
    struct ResendFrame
    {
        Ddcmp::Frame frame;
        int attempts = 0;
        int timeout = 0;
    };

    static constexpr int kControlTimeoutMs = 2000;
    static constexpr int kAttempts = 5;
    static constexpr int kAnswerDelayMs = 50;
    static constexpr int kBaudrateSwitchDelayMs = 200;
    static constexpr int kStartRepeatDelayMs = 1000;
    static constexpr quint16 kOpenLength = 0xFFFF;
    // A frame whose bytes pause this long is given up: a peer sends a frame's bytes back to back.
    static constexpr int kReceptionPauseMs = 1000;

    DdcmpProtocol(AbstractMachineInterface *machineInterface, QObject *parent);
    ~DdcmpProtocol() override;

    int protocolType() override { return AuditProtocolDdcmp; }
    QString protocolString() override;
    QString rxFrameToShortString() override;
    QString rxFrameToString() override;
    QString txRawFrameToShortString(AbstractAuditProtocol::TxFrame &frame) override;
    QString txRawFrameToString(AbstractAuditProtocol::TxFrame &frame) override;
    QString currentStateString() override;
    bool isProtocolInIdleState() override;
    int defaultTimeout() const override { return kControlTimeoutMs; }
    int defaultMaxAttempts() const override { return kAttempts; }

    void enableEddcmp(bool enable) { m_eddcmpEnabled = enable; }
    bool isEddcmpEnabled() const { return m_eddcmpEnabled; }
    void setSelectFlag(bool select);
    void setQuickSyncFlag(bool quickSync);
    quint8 flags() const { return m_flags; }
    void setLimitBlockSize(bool limit);
    quint16 blockSize() const { return m_blockSize; }
    void setExtendACKTimeout(bool extend);
    int ackTimeout() const { return m_ackTimeout; }

    static QString stateString(int state);
    void setState(Ddcmp::State state);
    Ddcmp::State state() const { return m_state; }
    quint8 lastRxNumber() const { return m_lastRxNumber; }
    quint8 lastTxNumber() const { return m_lastTxNumber; }
    bool isBaudStepPending() const { return m_baudStepPending; }
    bool isWhoAreYouAccepted() const { return m_whoAreYouAccepted; }
    DdcmpDevice *ddcmpDevice() const { return m_pDevice; }
    QList<ResendFrame *> const &resendFrames() const { return m_resendFrames; }
    // The frame being received.
    Ddcmp::Frame const &rxFrame() const { return *m_rxFrame; }

    // Queues the frame and keeps it for a resend; always true.
    bool writeFrame(Ddcmp::Frame const &frame, int timeout, int attempts);
    void resetCounters();
    void clearResendFrames();
    void removeTxFramesSentBeforeTxNumber(int number);
    void resendFramesWithRxNumber(int number);
    // Drops what answered the peer's data frames before the last one taken.
    void dropAnswersToEarlierFrames();

    bool checkAndUpdateCodes(quint16 passcode, quint16 secucode);

    // Control-frame handlers; true when the frame is accepted.
    bool handleCtrlFrame(Ddcmp::Frame const &frame);
    bool handleCtrlStart(Ddcmp::Frame const &frame);
    bool handleCtrlStack(Ddcmp::Frame const &frame);
    bool handleCtrlAck(Ddcmp::Frame const &frame);
    bool handleCtrlNak(Ddcmp::Frame const &frame);

    // Written directly by the audit devices manager.
    quint16 m_passCode = 0;
    quint16 m_secuCode = 0;
    bool m_useSelectFlag = true;
    bool m_synchronizeDate = false;

signals:
    void passAndSecuCodesChanged(ushort passcode, ushort secucode);

public slots:
    void onDataGenerationProgressChanged(bool bTerminated, int length);
    // Queues the start frame; always true.
    bool sendCtrlStart();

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
    qint64 rxToTxMinDelay() override { return 40; }

private:
    bool handleDataFrame(Ddcmp::Frame const &frame);
    bool handleDataCmd(Ddcmp::Frame const &frame);
    bool handleDataCmdResp(Ddcmp::Frame const &frame);
    bool handleDataApp(Ddcmp::Frame const &frame);
    bool handleDataCmdWhoAreYou(Ddcmp::Frame const &frame);
    bool handleDataCmdReadData(Ddcmp::Frame const &frame);
    bool handleDataCmdWriteData(Ddcmp::Frame const &frame);
    bool handleDataCmdFinishComm(Ddcmp::Frame const &frame);
    bool handleDataCmdRespWhoAreYou(Ddcmp::Frame const &frame);
    bool handleDataCmdRespWriteData(Ddcmp::Frame const &frame);
    bool isNextBlockReady() const;
    bool dataSendNextBlock();
    bool dataHandleAck(Ddcmp::Frame const &frame);
    void sendDataCmdWhoAreYou();
    void sendDataCmdFinishComm();
    void sendAck(int timeout = kControlTimeoutMs, int attempts = kAttempts);
    void answerWhoAreYou(quint16 passCode, quint16 secuCode, Ddcmp::Frame const &command, QString const &serialNumber);
    void answerReadData(quint8 listNumber, bool offsetsZero);
    // Drops the frame being received, with a warning in the log and the dump file.
    void dropRxFrame(QString const &reason);
    // Whether an ACK acknowledges the data frame awaiting it: the last one sent, not acknowledged yet.
    bool acknowledgesAwaitedFrame(Ddcmp::Frame const &ack) const;
    // Runs step ms later, unless the session that asked for it has ended by then.
    void later(int ms, std::function<void()> step);
    bool wrongState(char const *function, char const *text);

    DdcmpDevice *m_pDevice;
    QList<ResendFrame *> m_resendFrames;
    std::unique_ptr<Ddcmp::Frame> m_rxFrame;
    std::unique_ptr<Ddcmp::Frame> m_txFrame;
    // A transmitted buffer read back as a frame for the traffic record.
    std::unique_ptr<Ddcmp::Frame> m_shownFrame;
    Ddcmp::State m_state = Ddcmp::StateDisabled;
    quint8 m_lastRxNumber = 0;
    quint8 m_lastTxNumber = 0;
    quint8 m_flags = Ddcmp::kFlagQuickSync;
    quint8 m_address = 1;
    bool m_eddcmpEnabled = false;
    bool m_whoAreYouAccepted = false;
    // The identification of this session matched codes stored before it (not both 0).
    bool m_codesChecked = false;
    // The write in progress was accepted: its blocks go to the layer above.
    bool m_writeAccepted = false;
    quint8 m_blockCounter = 0;
    bool m_openLength = false;
    quint16 m_expectedLength = 0;
    int m_receivedLength = 0;
    int m_ackTimeout = 170;
    quint8 m_masterBaudCode = 0;
    bool m_baudStepPending = false;
    // Counts the sessions: a reset, a first START, the end of a session and a master's opening each begin one.
    quint32 m_session = 0;
    // A command was taken and its answer waits for its delay.
    bool m_answerPending = false;
    // When the last byte was received, on the protocols' clock.
    qint64 m_lastRxByteMs = 0;
};
