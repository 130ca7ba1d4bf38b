#pragma once

#include "payment/Payment.h"
#include "payment/protocol/common/Cme.h"
#include "ztpayment_export.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class AbstractPaymentDevice;
class AbstractProtocolTranslator;
class InterfaceManager;

// Base of every payment protocol: a master on the shared payment line. It takes the line from its
// interface manager, exchanges through it and releases it; its translator hears the answers. A protocol is
// a table of states; each state sends its request when it is entered. An extension protocol may borrow the
// line from its master and give it back.
class ZTPAYMENT_EXPORT AbstractPaymentProtocol : public QObject
{
    Q_OBJECT

public:
    // One entry of the state table: the state number, the name of the request sent on entering it and the
    // state's timing in milliseconds (the delay before its request, or its answer time-out).
    struct CommunicationState
    {
        int state = -1;
        QString requestMessage;
        int timing = 0;
    };

    explicit AbstractPaymentProtocol(Payment::PaymentProtocolType type, QObject *parent = nullptr);
    // Leaves the interface manager; an owner releases the line first.
    ~AbstractPaymentProtocol() override;

    Payment::PaymentProtocolType protocolType() const { return m_protocolType; }
    // The family of protocols this one belongs to.
    virtual Payment::PaymentGeneralProtocol generalProtocolType() const = 0;
    // Short name of the protocol in log lines.
    virtual QString protocolString() const;
    // The device the protocol drives; none by default.
    virtual AbstractPaymentDevice *abstractDevice() const { return nullptr; }

    InterfaceManager *interfaceManager() const;
    // Leaves the previous manager, stores the new one and gives it to the translator and the extensions.
    void setInterfaceManager(InterfaceManager *manager);
    AbstractProtocolTranslator *translator() const { return m_pTranslator; }
    // Not owned; give it a parent.
    void setTranslator(AbstractProtocolTranslator *translator);

    // Listens to the line's time-out and error (unique connections).
    void connectToInterfaceManager();
    // Stops listening and leaves the manager's wait queue.
    void disconnectFromInterfaceManager();

    // The state table. A number registered twice is refused with "State already exists".
    bool addState(CommunicationState const &state);
    bool hasState(int state) const { return m_states.contains(state); }
    int state() const { return m_state; }
    CommunicationState currentState() const { return m_currentState; }
    QString stateText(int state) const;
    virtual int initState() const { return 0; }
    virtual int disabledState() const { return -1; }
    // The state a master enters while the extension of that type holds the line; -1 without one.
    virtual int extensionProtocolActiveState(Payment::PaymentProtocolType type) const;

    // Logs the switch (unless silent), clears the received message, leaves the old state, loads the new
    // one's entry, enters it and sends its request.
    void setState(int state, bool silent = false);
    // The same change later, from the event loop of the protocol's thread.
    void postSetState(int state, bool silent = false);

    // Extension protocols share this protocol's line; they are not owned.
    void addExtensionProtocol(AbstractPaymentProtocol *protocol);
    QList<AbstractPaymentProtocol *> extensionProtocols() const { return m_extensionProtocols; }
    AbstractPaymentProtocol *extensionProtocol(Payment::PaymentProtocolType type) const;
    // The extension of that type takes the line: the master stops listening and releases it, the extension
    // listens and enters its initial state at once.
    bool activateExtensionProtocol(Payment::PaymentProtocolType type);
    // The extension gives the line back: it stops listening and releases the line it owns, the master
    // listens again. The extension's state is kept.
    bool deActivateExtensionProtocol(Payment::PaymentProtocolType type);

    // Asked by a master for each byte it receives while this extension is idle: true when the bytes seen so
    // far are this protocol's, and it wants the line.
    virtual bool isMasterProtocolByteForMe(quint8 byte);

    // The device's payment-enabled and configuration-enabled flags together.
    virtual bool isEnabled() const;
    // True while the device answers and is usable.
    virtual bool isOperational() const;
    // Pays the amount (device decimals) as change; only change givers can.
    virtual bool giveChange(int amount, bool flag);

public slots:
    // Only the owner acts: it releases the line, then handles the missing answer or the error.
    void onAnswerTimeout();
    void onRxError();
    virtual void onDeviceTestStart();
    virtual void onDeviceOperationalChanged() { }
    virtual void onDeviceInhibitedChanged() { }

signals:
    // The event's amount is in the given decimals.
    void notifyPaymentEvent(Payment::PaymentEvent event, int decimals);
    void notifyTelemetryEvent(QString name, bool bIsActive, QString userData1, QString userData2);
    // A money event of the protocol's peripheral.
    void notifyCme(payment::Cme cme);

protected:
    virtual void handleAnswerTimeout() { }
    virtual void handleRxError() { }

    virtual void clearMessageReceived() { }
    virtual void onStateExit(int state) { Q_UNUSED(state) }
    virtual void onStateEnter(int state) { Q_UNUSED(state) }
    // Sends the request of the current state; retry when the same request goes again.
    virtual void sendStateRequest(bool retry) { Q_UNUSED(retry) }

    // One Warning line for a request this build cannot carry out.
    void refuseRequest(char const *signature) const;

private:
    void leaveInterfaceManager();

    Payment::PaymentProtocolType m_protocolType;
    QPointer<InterfaceManager> m_pInterfaceManager;
    AbstractProtocolTranslator *m_pTranslator = nullptr;
    QMap<int, CommunicationState> m_states;
    int m_state = -1;
    CommunicationState m_currentState;
    QList<AbstractPaymentProtocol *> m_extensionProtocols;
};
