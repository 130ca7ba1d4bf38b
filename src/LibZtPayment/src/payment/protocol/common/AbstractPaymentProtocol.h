#pragma once

#include "payment/Payment.h"
#include "ztpayment_export.h"

#include <QObject>
#include <QPointer>

class AbstractProtocolTranslator;
class InterfaceManager;

// Base of every payment protocol: a master on the shared payment line. It takes the line from its
// interface manager, exchanges through it and releases it; its translator hears the answers.
class ZTPAYMENT_EXPORT AbstractPaymentProtocol : public QObject
{
    Q_OBJECT

public:
    explicit AbstractPaymentProtocol(Payment::PaymentProtocolType type, QObject *parent = nullptr);
    // Leaves the interface manager; an owner releases the line first.
    ~AbstractPaymentProtocol() override;

    Payment::PaymentProtocolType protocolType() const { return m_protocolType; }
    // The family of protocols this one belongs to.
    virtual Payment::PaymentGeneralProtocol generalProtocolType() const = 0;

    InterfaceManager *interfaceManager() const;
    // Leaves the previous manager, stores the new one and gives it to the translator.
    void setInterfaceManager(InterfaceManager *manager);
    AbstractProtocolTranslator *translator() const { return m_pTranslator; }
    // Not owned; give it a parent.
    void setTranslator(AbstractProtocolTranslator *translator);

    // Listens to the line's time-out and error (unique connections).
    void connectToInterfaceManager();
    // Stops listening and leaves the manager's wait queue.
    void disconnectFromInterfaceManager();

public slots:
    // Only the owner acts: it releases the line, then handles the missing answer or the error.
    void onAnswerTimeout();
    void onRxError();

protected:
    virtual void handleAnswerTimeout() { }
    virtual void handleRxError() { }

private:
    void leaveInterfaceManager();

    Payment::PaymentProtocolType m_protocolType;
    QPointer<InterfaceManager> m_pInterfaceManager;
    AbstractProtocolTranslator *m_pTranslator = nullptr;
};
