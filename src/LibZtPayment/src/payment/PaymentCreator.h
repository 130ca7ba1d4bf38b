#pragma once

#include "ztpayment_export.h"

#include <QList>
#include <QObject>

#include <functional>
#include <mutex>

class AbstractPaymentDevice;
class AbstractPaymentProtocol;
class AbstractUartInterface;
class InterfaceManager;

// Makes the objects that live on the payment protocols thread: the interface manager, the payment line and
// the protocols. Moved onto that thread, it makes them there from birth through blocking queued requests,
// and deletes them there again, newest first. On its caller's thread the same requests run directly.
class ZTPAYMENT_EXPORT PaymentCreator : public QObject
{
    Q_OBJECT

public:
    // Makes the protocol of one type on its device; null when the device is not of the right kind.
    using ProtocolFactory = std::function<AbstractPaymentProtocol *(AbstractPaymentDevice *device)>;

    PaymentCreator();
    // Frees the list, not the objects in it.
    ~PaymentCreator() override;

    InterfaceManager *createInterfaceManager();
    // HardwareInterface::Type; null for a type that cannot be made here.
    AbstractUartInterface *createInterface(int interfaceType);
    // Payment::PaymentProtocolType; null without a device or for an unknown type.
    AbstractPaymentProtocol *createProtocol(int protocolType, int deviceIndex, AbstractPaymentDevice *device);
    // Deletes every object made so far, newest first, on the creator's thread. Once the application has ended,
    // only when that thread finishes: the caller ends it.
    void deleteCreatedObjects();
    // Removes one object from the list and deletes it on the creator's thread; false when it is not there.
    [[nodiscard]] bool deleteCreatedObject(QObject *object);

    // The objects made so far, in creation order; null entries for refusals.
    QList<QObject *> createdObjects() const;

    // The function that makes one protocol type, the real class unless replaced; an empty function restores
    // the real class. For every creator of the process.
    static void setProtocolFactory(int protocolType, ProtocolFactory factory);
    static void resetProtocolFactories();
    // The function that makes the interface manager, the real class unless replaced (null restores it).
    using InterfaceManagerFactory = std::function<InterfaceManager *()>;
    static void setInterfaceManagerFactory(InterfaceManagerFactory factory);

signals:
    void notifyInterfaceManagerCreationRequest();
    void notifyProtocolCreationRequest(int iProtocolType, int deviceIndex, AbstractPaymentDevice *pDevice);
    void notifyInterfaceCreationRequest(int iInterfaceType);
    void notifyDeletionRequest();
    void notifySingleDeletionRequest(QObject *object);

private slots:
    void onInterfaceManagerCreationRequest();
    void onProtocolCreationRequest(int iProtocolType, int deviceIndex, AbstractPaymentDevice *pDevice);
    void onInterfaceCreationRequest(int iInterfaceType);
    void onDeletionRequest();
    void onSingleDeletionRequest(QObject *object);

private:
    bool isOnCallingThread() const;
    QObject *lastCreatedObject() const;
    void appendCreatedObject(QObject *object);

    // Calls come one at a time; the lock only makes the hand-offs between the two threads visible to thread
    // checkers, which do not see the event queue's own.
    mutable std::mutex m_listLock;
    QList<QObject *> m_createdObjects;
    bool m_singleDeletionResult = false;
};
