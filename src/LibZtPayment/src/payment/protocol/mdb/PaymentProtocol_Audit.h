#pragma once

#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QList>

class AuditDevice;
class QTimer;

// The MDB master of the audit peripheral at 0x18: reset, set-up, identification, then polling, while the
// audit device is switched on in the settings. When the peripheral asks for the audit file (a request to
// receive), the payment object is asked for it and the file goes out in blocks as it is produced; the last
// block is always shorter than a whole one, empty when the file fills its blocks exactly, so that the
// peripheral sees where the file ends. The identification reaches the device on its own thread.
class ZTPAYMENT_EXPORT PaymentProtocol_Audit : public AbstractMdbProtocol
{
    Q_OBJECT

public:
    enum State
    {
        StateStopped = 0,
        StateReset = 1,
        StateSetup = 2,
        StateExpansionIdentification = 3,
        StatePoll = 4,
        // The peripheral asked for the file; its next bytes are awaited from the payment object.
        StateFileWait = 5,
        StateFileSend = 6
    };

    static constexpr quint8 Address = 0x18;
    // Missing answers in a row after which the peripheral counts as lost, or a block as undeliverable.
    static constexpr int MaxMissedAnswers = 3;
    static constexpr int DefaultPollPeriodMs = 100;
    // Data bytes of a whole file block, one fewer than MDB allows: the frame of a whole block then keeps to the
    // 35 bytes that the simulated line carries.
    static constexpr int BlockSize = 30;
    // Longest wait for the next bytes of the file.
    static constexpr int DefaultFileWaitMs = 30000;

    explicit PaymentProtocol_Audit(AuditDevice &device, QObject *parent = nullptr);
    ~PaymentProtocol_Audit() override;

    AbstractPaymentDevice *abstractDevice() const override;
    int initState() const override { return StateReset; }
    int disabledState() const override { return StateStopped; }

    int pollPeriod() const { return m_pollPeriodMs; }
    void setPollPeriod(int periodMs) { m_pollPeriodMs = qMax(0, periodMs); }
    int fileWait() const { return m_fileWaitMs; }
    void setFileWait(int waitMs) { m_fileWaitMs = qMax(1, waitMs); }
    bool isFileTransferActive() const { return state() == StateFileWait || state() == StateFileSend; }
    // Blocks the peripheral took in the current or the last transfer.
    int blocksSent() const { return m_blocksSent; }

    // Takes the next bytes of the audit file, only while the peripheral waits for it. The rest of a file whose
    // transfer was abandoned is dropped; a new request waits for its end.
    bool handleEvadtsDataBuffer(bool last, int length, unsigned char *buffer) override;

public slots:
    // Starts the protocol from its reset, or leaves it stopped while the audit device is switched off.
    void start();
    // Stopped, the protocol no longer follows the device's switch until the next start.
    void stop() override;

protected:
    void onStateEnter(int state) override;
    void sendStateRequest(bool retry) override;
    void handleAnswer(MdbMessage const &data, bool ack) override;
    void handleNoAnswer() override;

private:
    void handleSetup(MdbMessage const &data);
    void handleIdentification(MdbMessage const &data);
    void handlePoll(MdbMessage const &data);
    void onDeviceEnabledChanged();
    void startFileTransfer(quint8 fileSource, quint8 fileId);
    // Asks the payment object for the file.
    void requestFile();
    // Cuts the bytes taken so far into blocks; with last, the rest makes the final block.
    void cutBlocks(bool last);
    void finishFileTransfer();
    void abortFileTransfer(QString const &reason);
    void clearFileTransfer();
    void onFileWaitExpired();

    AuditDevice &m_device;
    int m_pollPeriodMs = DefaultPollPeriodMs;
    int m_fileWaitMs = DefaultFileWaitMs;
    int m_missedAnswers = 0;
    bool m_expectJustReset = false;
    // start() was called: the protocol follows the device's switch.
    bool m_started = false;
    // The file transfer: the peripheral's address in its request, bytes not yet in a block, blocks not yet
    // taken, the number of the next block.
    quint8 m_fileSource = Address;
    QByteArray m_fileBytes;
    QList<QByteArray> m_blocks;
    bool m_fileComplete = false;
    // The payment object has been asked for a file whose last piece has not come yet; whether the current
    // transfer asked for it, or a request waits for its end.
    bool m_fileInFlight = false;
    bool m_fileOwned = false;
    bool m_requestWaiting = false;
    quint8 m_blockNumber = 0;
    int m_blocksSent = 0;
    // A child, so that it follows the protocol onto its thread.
    QTimer *m_pFileWaitTimer;
};
