#pragma once

#include "payment/protocol/mdb/MdbByte.h"
#include "uart/AbstractUartInterface.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <mutex>

class AbstractPaymentProtocol;

// The single door of every payment protocol to the payment line. One protocol owns the line at a time; the
// others ask without waiting and take their turn in the order they first asked. Only the owner's translator
// hears that bytes arrived.
class ZTPAYMENT_EXPORT InterfaceManager : public QObject
{
    Q_OBJECT

public:
    explicit InterfaceManager(QObject *parent = nullptr);
    ~InterfaceManager() override;

    // Not owned.
    void setUartInterface(AbstractUartInterface *interface);
    AbstractUartInterface *uartInterface() const { return m_pInterface; }

    // Never waits: true when the protocol now owns the line, otherwise it stands in the wait queue.
    bool lock(AbstractPaymentProtocol *protocol);
    // Releases the line when the protocol owns it, after stopping a running reception.
    void unlock(AbstractPaymentProtocol *protocol);
    bool isNextProtocolInQueue(AbstractPaymentProtocol *protocol);
    void enqueueWaitingProtocol(AbstractPaymentProtocol *protocol);
    void dequeueWaitingProtocol(AbstractPaymentProtocol *protocol);
    QList<AbstractPaymentProtocol *> waitingProtocols();
    AbstractPaymentProtocol *owner() const { return m_owner.load(); }
    // Returns once a data-ready hand-off under way has ended.
    void waitForDataReadyHandOff();

    bool startReception(int timeoutMs);
    bool startReception();
    // Resumes reception after a partial read; the answer time-out keeps counting from the first start.
    bool continueReception();
    bool stopReception();
    bool isReceptionStarted();

    bool readByte(quint8 &byte);
    bool readByte(quint8 &byte, bool &modeBit);
    [[nodiscard]] bool writeByte(quint8 const &byte);
    [[nodiscard]] bool writeByte(quint8 const &byte, bool const &modeBit);
    [[nodiscard]] bool writeBytes(QByteArray const &bytes);
    [[nodiscard]] bool writeBytes(QVector<MdbByte> const &message);
    // Discards the received bytes not read yet.
    void flush();

    // 9 data bits when on, 8 when off.
    bool setMdbMode(bool on);
    bool mdbMode();

    // One traffic line in the line's dump: the label, "RX " or "TX ", then the text.
    void logString(QString label, QString text, bool received);
    // Whether the line's traffic goes anywhere (debug log or dump file): a caller builds its text only then.
    bool isTrafficLogged() const;

signals:
    void pollTimeout();
    void pollError();
    // Never emitted: data-ready goes straight to the owner's translator.
    void pollDataReady();

public slots:
    void onPollTimeout();
    void onPollDataReady();
    void onPollError();

private:
    bool hasInterface(char const *signature) const;
    // Stops the line's reception and waits until no task of it reports and no hand-off runs.
    void endReception(AbstractUartInterface *interface);

    QPointer<AbstractUartInterface> m_pInterface;
    QList<AbstractPaymentProtocol *> m_waitQueue;
    QMutex m_lineLock;
    // A standard mutex, whose hand-offs between the main and the protocols threads thread checkers can follow.
    std::mutex m_queueLock;
    // Written on the protocols thread, read by the data-ready hand-off on the reception thread.
    std::atomic<AbstractPaymentProtocol *> m_owner { nullptr };
    // Held by a data-ready hand-off, so that destruction waits for one under way.
    QMutex m_handOffLock;
};
