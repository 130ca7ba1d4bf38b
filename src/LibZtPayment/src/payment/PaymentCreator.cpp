#include "payment/PaymentCreator.h"

#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "payment/interface/PaymentInterfaceUart.h"
#include "payment/interface/PaymentInterfaceVspProtocol.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "LogFormatter.h"
#include "RotatingLogFileConfiguration.h"

#include <QCoreApplication>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace {

// Makes the protocol class on its device class; null for a device of another kind.
template <typename Protocol, typename Device> PaymentCreator::ProtocolFactory factoryOf()
{
    return [](AbstractPaymentDevice *device) -> AbstractPaymentProtocol * {
        auto *const typed = qobject_cast<Device *>(device);
        if (!typed)
            return nullptr;
        return new Protocol(*typed);
    };
}

QMap<int, PaymentCreator::ProtocolFactory> defaultFactories()
{
    return {
        { Payment::ProtocolTypeMdbChangeGiver, factoryOf<PaymentProtocol_ChangeGiver, ChangeGiverDevice>() },
        { Payment::ProtocolTypeMdbCashless, factoryOf<PaymentProtocol_Cashless, CashlessDevice>() },
        { Payment::ProtocolTypeMdbBillValidator, factoryOf<PaymentProtocol_BillValidator, BillValidatorDevice>() },
        { Payment::ProtocolTypeExecutiveChangeGiver,
            factoryOf<PaymentProtocol_ExecutiveChangeGiver, ExecutiveChangeGiverDevice>() },
        { Payment::ProtocolTypeMdbAudit, factoryOf<PaymentProtocol_Audit, AuditDevice>() },
        { Payment::ProtocolTypeCciCsi, factoryOf<PaymentProtocol_CciCsiDevice, CciCsiDevice>() },
    };
}

QMutex s_factoriesLock;

PaymentCreator::InterfaceManagerFactory &interfaceManagerFactory()
{
    static PaymentCreator::InterfaceManagerFactory factory;
    return factory;
}

QMap<int, PaymentCreator::ProtocolFactory> &factories()
{
    static QMap<int, PaymentCreator::ProtocolFactory> table = defaultFactories();
    return table;
}

} // namespace

PaymentCreator::PaymentCreator()
    : QObject(nullptr)
{
    qRegisterMetaType<AbstractPaymentDevice *>("AbstractPaymentDevice*");
    {
        // Publishes the new list to the protocols thread's first use of the lock.
        std::lock_guard<std::mutex> locker(m_listLock);
        m_createdObjects.clear();
    }
    // Connected by signature: the slot is found through the meta-object, with no functor object shared with the
    // protocols thread.
    connect(this, SIGNAL(notifyInterfaceManagerCreationRequest()), this, SLOT(onInterfaceManagerCreationRequest()),
        Qt::BlockingQueuedConnection);
    connect(this, SIGNAL(notifyProtocolCreationRequest(int, int, AbstractPaymentDevice *)), this,
        SLOT(onProtocolCreationRequest(int, int, AbstractPaymentDevice *)), Qt::BlockingQueuedConnection);
    connect(this, SIGNAL(notifyInterfaceCreationRequest(int)), this, SLOT(onInterfaceCreationRequest(int)),
        Qt::BlockingQueuedConnection);
    connect(this, SIGNAL(notifyDeletionRequest()), this, SLOT(onDeletionRequest()), Qt::BlockingQueuedConnection);
    connect(this, SIGNAL(notifySingleDeletionRequest(QObject *)), this, SLOT(onSingleDeletionRequest(QObject *)),
        Qt::BlockingQueuedConnection);
}

PaymentCreator::~PaymentCreator()
{
    std::lock_guard<std::mutex> locker(m_listLock);
    m_createdObjects.clear();
}

bool PaymentCreator::isOnCallingThread() const { return thread() == QThread::currentThread(); }

QList<QObject *> PaymentCreator::createdObjects() const
{
    std::lock_guard<std::mutex> locker(m_listLock);
    return m_createdObjects;
}

QObject *PaymentCreator::lastCreatedObject() const
{
    std::lock_guard<std::mutex> locker(m_listLock);
    return m_createdObjects.isEmpty() ? nullptr : m_createdObjects.last();
}

void PaymentCreator::appendCreatedObject(QObject *object)
{
    std::lock_guard<std::mutex> locker(m_listLock);
    m_createdObjects.append(object);
}

InterfaceManager *PaymentCreator::createInterfaceManager()
{
    if (isOnCallingThread())
        onInterfaceManagerCreationRequest();
    else
        emit notifyInterfaceManagerCreationRequest();
    return qobject_cast<InterfaceManager *>(lastCreatedObject());
}

AbstractUartInterface *PaymentCreator::createInterface(int interfaceType)
{
    if (isOnCallingThread())
        onInterfaceCreationRequest(interfaceType);
    else
        emit notifyInterfaceCreationRequest(interfaceType);
    return qobject_cast<AbstractUartInterface *>(lastCreatedObject());
}

AbstractPaymentProtocol *PaymentCreator::createProtocol(
    int protocolType, int deviceIndex, AbstractPaymentDevice *device)
{
    if (isOnCallingThread())
        onProtocolCreationRequest(protocolType, deviceIndex, device);
    else
        emit notifyProtocolCreationRequest(protocolType, deviceIndex, device);
    return qobject_cast<AbstractPaymentProtocol *>(lastCreatedObject());
}

void PaymentCreator::deleteCreatedObjects()
{
    if (isOnCallingThread() || thread()->isFinished()) {
        onDeletionRequest();
        return;
    }
    if (!QCoreApplication::instance()) {
        // Past the application's end no event reaches another thread: a request would return with nothing
        // deleted. The objects go on their thread as it finishes, which the caller makes it do next.
        connect(thread(), &QThread::finished, this, &PaymentCreator::onDeletionRequest,
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
        return;
    }
    emit notifyDeletionRequest();
}

bool PaymentCreator::deleteCreatedObject(QObject *object)
{
    {
        std::lock_guard<std::mutex> locker(m_listLock);
        m_singleDeletionResult = false;
    }
    if (isOnCallingThread())
        onSingleDeletionRequest(object);
    else
        emit notifySingleDeletionRequest(object);
    std::lock_guard<std::mutex> locker(m_listLock);
    return m_singleDeletionResult;
}

void PaymentCreator::setProtocolFactory(int protocolType, ProtocolFactory factory)
{
    QMutexLocker locker(&s_factoriesLock);
    if (factory)
        factories().insert(protocolType, std::move(factory));
    else
        factories().insert(protocolType, defaultFactories().value(protocolType));
}

void PaymentCreator::resetProtocolFactories()
{
    QMutexLocker locker(&s_factoriesLock);
    factories() = defaultFactories();
}

void PaymentCreator::setInterfaceManagerFactory(InterfaceManagerFactory factory)
{
    QMutexLocker locker(&s_factoriesLock);
    interfaceManagerFactory() = std::move(factory);
}

void PaymentCreator::onInterfaceManagerCreationRequest()
{
    InterfaceManagerFactory factory;
    {
        QMutexLocker locker(&s_factoriesLock);
        factory = interfaceManagerFactory();
    }
    appendCreatedObject(factory ? factory() : new InterfaceManager);
}

void PaymentCreator::onProtocolCreationRequest(int iProtocolType, int, AbstractPaymentDevice *pDevice)
{
    if (!pDevice) {
        appendCreatedObject(nullptr);
        return;
    }
    ProtocolFactory factory;
    {
        QMutexLocker locker(&s_factoriesLock);
        factory = factories().value(iProtocolType);
    }
    if (!factory) {
        LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid protocol" << iProtocolType;
        appendCreatedObject(nullptr);
        return;
    }
    AbstractPaymentProtocol *const protocol = factory(pDevice);
    if (!protocol)
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "Invalid device for protocol" << iProtocolType << pDevice->type();
    appendCreatedObject(protocol);
}

void PaymentCreator::onInterfaceCreationRequest(int iInterfaceType)
{
    QString const name = QStringLiteral("payment");
    RotatingLogFileConfiguration const serialDump { 10.0f, 25, false };
#ifndef PLATFORM_BOARD
    RotatingLogFileConfiguration const simulatorDump { 2.5f, 1, false };
#endif
    AbstractUartInterface *interface = nullptr;
    switch (iInterfaceType) {
    case HardwareInterface::TypeBoardSerial:
        interface = new PaymentInterfaceUart(name, serialDump);
        interface->dumpFile().enableDeletedFilesStorage(true);
        break;
        // A machine must never sell on simulated money: the simulated lines exist on the desktop only.
#ifndef PLATFORM_BOARD
    case HardwareInterface::TypeInProcessSimulator:
        interface = new PaymentInterfaceSimulator(name, simulatorDump);
        break;
    case HardwareInterface::TypeTcpSimulator:
        interface = new PaymentInterfaceSimulatorTcp(name, simulatorDump);
        break;
#endif
    case HardwareInterface::TypeRemoteSelection:
        interface = new PaymentInterfaceVspProtocol(name, serialDump);
        interface->dumpFile().enableDeletedFilesStorage(true);
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "Invalid or unavailable interface" << iInterfaceType;
        break;
    }
    appendCreatedObject(interface);
}

void PaymentCreator::onDeletionRequest()
{
    forever
    {
        QObject *object = nullptr;
        {
            std::lock_guard<std::mutex> locker(m_listLock);
            if (m_createdObjects.isEmpty())
                return;
            object = m_createdObjects.takeLast();
        }
        delete object;
    }
}

void PaymentCreator::onSingleDeletionRequest(QObject *object)
{
    bool removed = false;
    {
        std::lock_guard<std::mutex> locker(m_listLock);
        removed = object && m_createdObjects.removeOne(object);
        m_singleDeletionResult = removed;
    }
    if (removed)
        delete object;
}
