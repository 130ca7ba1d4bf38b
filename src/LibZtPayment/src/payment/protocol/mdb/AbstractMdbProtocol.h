#pragma once

#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

class AbstractPaymentDevice;
class MdbProtocolTranslator;

// Base of the MDB peripheral protocols. One exchange: lock the line (retried on the protocol's own timer
// while another protocol holds it), flush, traffic line, write the command with its address byte and
// checksum, reception with the state's answer time-out, read up to the peripheral's last byte, check the
// checksum, ACK a data answer, release the line. A command that cannot be written, or whose reception cannot
// start, counts as unanswered once the answer time-out has passed, as a silent peripheral's would.
class ZTPAYMENT_EXPORT AbstractMdbProtocol : public AbstractPaymentProtocol
{
    Q_OBJECT

public:
    // Wait before asking for a line that another protocol holds.
    static constexpr int LockRetryMs = 5;
    static constexpr int DefaultAnswerTimeoutMs = 100;

    AbstractMdbProtocol(Payment::PaymentProtocolType type, quint8 address, QString name, QObject *parent = nullptr);
    ~AbstractMdbProtocol() override;

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolMdb; }
    QString protocolString() const override { return m_name; }
    quint8 address() const { return m_address; }

    // 0: no limit; otherwise a peripheral that never answered is asked that many times, then left alone.
    uint maxInitRetries() const { return m_maxInitRetries; }
    void setMaxInitRetries(uint retries) { m_maxInitRetries = retries; }
    // Extra pause after the transmission of the previous message, in ms; 0 for none.
    qint64 minimumMessageDelay() const { return m_minimumMessageDelay; }
    void setMinimumMessageDelay(qint64 delayMs) { m_minimumMessageDelay = delayMs; }
    bool hasAnswered() const { return m_hasAnswered; }
    bool isPollingStopped() const { return m_pollingStopped; }
    // A command is out and its answer, or its time-out, not handled yet.
    bool isWaitingForAnswer() const { return m_waitingForAnswer; }

    // Sends one block of the audit file to the peripheral; last marks the final block.
    virtual bool handleEvadtsDataBuffer(bool last, int length, unsigned char *buffer);
    // Leaves the line to another general protocol: the disabled state, nothing more sent, and the line released
    // at once, since a detached protocol no longer hears the answer time-out that would end its exchange.
    virtual void stop();

    // Transmission time of a message of that many bytes at 9600 baud, 11 bits a byte, in ms.
    static qint64 transmissionTimeMs(int bytes);

protected:
    // The identification of an answer from offset on (manufacturer code 3, serial number 12, model 12, software
    // version 2 bytes), stored on the device, printable; the texts in that order, for the caller's log line.
    static QStringList storeIdentification(MdbMessage const &data, int offset, AbstractPaymentDevice &device);
    // The command's bytes, the first holding the address and command bits; the checksum is added here. The
    // exchange starts after delayMs and after the minimum delay since the previous message.
    void sendCommand(MdbMessage const &command, int delayMs = 0);
    // A data answer (without its checksum), or ack set for a lone ACK.
    virtual void handleAnswer(MdbMessage const &data, bool ack) = 0;
    // No answer, a NAK or a damaged answer.
    virtual void handleNoAnswer() = 0;

    // Enters the file transport: the payment object is asked for the audit file and the time-out stops.
    void enterFileTransport();
    // Sends nothing more: the command waiting for its delay or for the line is dropped, the line's queue left and
    // a failed exchange no longer counts as missed. An exchange under way still ends with its answer or time-out.
    void stopSending();

    void handleAnswerTimeout() override;
    void handleRxError() override;

private slots:
    void tryExchange();
    void onAnswerRead(MdbMessage answer, bool tooLong);

private:
    void missedAnswer();
    // Releases the line after a failed exchange; the miss is handled when the answer time-out has passed.
    void failExchange(int timeoutMs);
    // Drops the command waiting for the line and leaves the line's queue, where a protocol that no longer
    // sends would hold back every other one.
    void leaveLineQueue();

    quint8 m_address;
    QString m_name;
    MdbProtocolTranslator *m_pMdbTranslator;
    // A child, so that it follows the protocol onto its thread.
    QTimer *m_pSendTimer;
    // Counts a failed exchange as missed. Handled at once, the retries of a line that refuses every write would
    // call each other without end.
    QTimer *m_pMissTimer;
    MdbMessage m_pendingFrame;
    QElapsedTimer m_lastSend;
    int m_lastSendBytes = 0;
    qint64 m_minimumMessageDelay = 0;
    uint m_maxInitRetries = 0;
    uint m_triesWithoutAnswer = 0;
    bool m_hasAnswered = false;
    bool m_pollingStopped = false;
    bool m_waitingForAnswer = false;
};
