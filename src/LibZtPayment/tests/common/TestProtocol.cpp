/*
 * Runs one MDB exchange at a time as a master would. tryExchange() takes the line, writes the
 * command and starts reception; the translator gathers the answer on the thread that reports data
 * and passes it on by a queued signal; onAnswerRead() acknowledges it and frees the line. An
 * exchange ends in exchangeFinished(), with true only when the acknowledgement was written.
 */
#include "TestProtocol.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/mdb/Mdb.h"

TestTranslator::TestTranslator(QString name, QObject *parent)
    : AbstractProtocolTranslator(std::move(name), parent)
{
}

void TestTranslator::onPollDataReady()
{
    m_lastThread.storeRelease(QThread::currentThread());
    m_dataReadyCount.fetchAndAddOrdered(1);
    // m_holding tells the test that the hand-off has really been reached, so it can act while this
    // thread is stuck here.
    if (m_hold.loadAcquire()) {
        m_holding.storeRelease(1);
        while (m_hold.loadAcquire())
            QThread::msleep(1);
        m_holding.storeRelease(0);
    }
    if (m_passive || !interfaceManager()) {
        emit dataReadyHandled();
        return;
    }
    quint8 data = 0;
    bool mode = false;
    while (interfaceManager()->readByte(data, mode)) {
        m_partial.append(MdbByte(mode, data));
        if (mode) {
            MdbMessage const answer = m_partial;
            // Emptied before the signals go out, so the next answer starts from nothing.
            m_partial.clear();
            interfaceManager()->logString(name(), Mdb::msgToString(answer), true);
            emit answerRead(answer);
            emit dataReadyHandled();
            return;
        }
    }
    // Bytes read so far stay in m_partial, and the next data-ready appends to them.
    interfaceManager()->continueReception();
    emit dataReadyHandled();
}

TestProtocol::TestProtocol(QString name, Payment::PaymentGeneralProtocol family, QObject *parent)
    : AbstractPaymentProtocol(Payment::ProtocolTypeMdbChangeGiver, parent)
    , m_family(family)
    , m_pTranslator(new TestTranslator(std::move(name), this))
{
    setTranslator(m_pTranslator);
    setObjectName(m_pTranslator->name());
    // Queued, so the acknowledgement and the unlock run on the protocol's thread and not on the
    // one that read the bytes.
    connect(m_pTranslator, &TestTranslator::answerRead, this, &TestProtocol::onAnswerRead, Qt::QueuedConnection);
    m_retry.setInterval(2);
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &TestProtocol::tryExchange);
}

void TestProtocol::startExchange(MdbMessage command, int timeoutMs)
{
    m_command = std::move(command);
    m_timeoutMs = timeoutMs;
    tryExchange();
}

void TestProtocol::tryExchange()
{
    ++m_lockAttempts;
    // Each refused try restarts the single-shot timer, so attempts go on every 2 ms until the line
    // is free.
    if (!interfaceManager()->lock(this)) {
        m_retry.start();
        return;
    }
    interfaceManager()->flush();
    interfaceManager()->logString(m_pTranslator->name(), Mdb::msgToString(m_command), false);
    if (!interfaceManager()->writeBytes(m_command)) {
        // A command that never left is a failed exchange, with no answer to wait for.
        interfaceManager()->unlock(this);
        emit exchangeFinished(false);
        return;
    }
    interfaceManager()->startReception(m_timeoutMs);
}

void TestProtocol::onAnswerRead(MdbMessage answer)
{
    m_answers.append(answer);
    // The answer is kept; an exchange whose ACK never left did not end as the protocol wants.
    bool const acknowledged = interfaceManager()->writeByte(0x00, false);
    interfaceManager()->unlock(this);
    emit exchangeFinished(acknowledged);
}

void TestProtocol::handleAnswerTimeout()
{
    ++m_timeouts;
    emit exchangeFinished(false);
}

void TestProtocol::handleRxError()
{
    ++m_errors;
    emit exchangeFinished(false);
}
