#pragma once

#include "payment/protocol/common/AbstractPaymentProtocol.h"
#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "payment/protocol/mdb/MdbByte.h"

#include <QAtomicInt>
#include <QAtomicPointer>
#include <QList>
#include <QMutex>
#include <QThread>
#include <QTimer>

class TestProtocol;

// Reads an MDB answer on the reception thread up to its last byte (mode bit set) and hands it, queued, to its
// protocol; resumes reception while the answer is incomplete.
class TestTranslator : public AbstractProtocolTranslator
{
    Q_OBJECT

public:
    explicit TestTranslator(QString name, QObject *parent);

    // How many times data-ready arrived, and the thread of the last one.
    int dataReadyCount() const { return m_dataReadyCount.loadAcquire(); }
    QThread *lastDataReadyThread() const { return m_lastThread.loadAcquire(); }
    // When set, data-ready only counts, reads nothing.
    void setPassive(bool passive) { m_passive = passive; }
    // Blocks data-ready until released, to hold a hand-off under way.
    void setHoldHandOff(bool hold) { m_hold.storeRelease(hold ? 1 : 0); }
    bool isHandOffHeld() const { return m_holding.loadAcquire() == 1; }

public slots:
    void onPollDataReady() override;

signals:
    void answerRead(MdbMessage answer);
    void dataReadyHandled();

private:
    QAtomicInt m_dataReadyCount;
    QAtomicPointer<QThread> m_lastThread;
    QAtomicInt m_hold;
    QAtomicInt m_holding;
    bool m_passive = false;
    MdbMessage m_partial;
};

// A master on the payment line. An exchange: lock (retried on a short timer while the line is taken), flush,
// traffic line, write the command, reception with the answer time-out; the answer is acknowledged with ACK and
// the line released.
class TestProtocol : public AbstractPaymentProtocol
{
    Q_OBJECT

public:
    explicit TestProtocol(
        QString name, Payment::PaymentGeneralProtocol family = Payment::GeneralProtocolMdb, QObject *parent = nullptr);

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return m_family; }
    TestTranslator *testTranslator() const { return m_pTranslator; }

    int timeouts() const { return m_timeouts; }
    int errors() const { return m_errors; }
    QList<MdbMessage> answers() const { return m_answers; }
    int lockAttempts() const { return m_lockAttempts; }

public slots:
    void startExchange(MdbMessage command, int timeoutMs);

signals:
    void exchangeFinished(bool answered);

protected:
    void handleAnswerTimeout() override;
    void handleRxError() override;

private slots:
    void tryExchange();
    void onAnswerRead(MdbMessage answer);

private:
    Payment::PaymentGeneralProtocol m_family;
    TestTranslator *m_pTranslator;
    QTimer m_retry;
    MdbMessage m_command;
    int m_timeoutMs = 0;
    int m_timeouts = 0;
    int m_errors = 0;
    int m_lockAttempts = 0;
    QList<MdbMessage> m_answers;
};
