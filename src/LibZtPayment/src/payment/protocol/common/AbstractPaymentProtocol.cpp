#include "payment/protocol/common/AbstractPaymentProtocol.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/common/AbstractProtocolTranslator.h"

AbstractPaymentProtocol::AbstractPaymentProtocol(Payment::PaymentProtocolType type, QObject *parent)
    : QObject(parent)
    , m_protocolType(type)
{
}

AbstractPaymentProtocol::~AbstractPaymentProtocol() { leaveInterfaceManager(); }

InterfaceManager *AbstractPaymentProtocol::interfaceManager() const { return m_pInterfaceManager.data(); }

void AbstractPaymentProtocol::setInterfaceManager(InterfaceManager *manager)
{
    leaveInterfaceManager();
    m_pInterfaceManager = manager;
    if (m_pTranslator)
        m_pTranslator->setInterfaceManager(manager);
}

void AbstractPaymentProtocol::setTranslator(AbstractProtocolTranslator *translator)
{
    m_pTranslator = translator;
    if (m_pTranslator)
        m_pTranslator->setInterfaceManager(m_pInterfaceManager);
}

void AbstractPaymentProtocol::connectToInterfaceManager()
{
    if (!m_pInterfaceManager)
        return;
    connect(m_pInterfaceManager, &InterfaceManager::pollTimeout, this, &AbstractPaymentProtocol::onAnswerTimeout,
        Qt::UniqueConnection);
    connect(m_pInterfaceManager, &InterfaceManager::pollError, this, &AbstractPaymentProtocol::onRxError,
        Qt::UniqueConnection);
}

void AbstractPaymentProtocol::disconnectFromInterfaceManager()
{
    if (!m_pInterfaceManager)
        return;
    disconnect(m_pInterfaceManager, &InterfaceManager::pollTimeout, this, &AbstractPaymentProtocol::onAnswerTimeout);
    disconnect(m_pInterfaceManager, &InterfaceManager::pollError, this, &AbstractPaymentProtocol::onRxError);
    // A protocol that no longer asks must not hold back the ones queued behind it.
    m_pInterfaceManager->dequeueWaitingProtocol(this);
}

void AbstractPaymentProtocol::onAnswerTimeout()
{
    if (!m_pInterfaceManager || m_pInterfaceManager->owner() != this)
        return;
    m_pInterfaceManager->unlock(this);
    handleAnswerTimeout();
}

void AbstractPaymentProtocol::onRxError()
{
    if (!m_pInterfaceManager || m_pInterfaceManager->owner() != this)
        return;
    m_pInterfaceManager->unlock(this);
    handleRxError();
}

void AbstractPaymentProtocol::leaveInterfaceManager()
{
    if (!m_pInterfaceManager)
        return;
    disconnectFromInterfaceManager();
    // The manager would otherwise hand data-ready to a translator that is gone.
    if (m_pInterfaceManager->owner() == this) {
        m_pInterfaceManager->unlock(this);
        m_pInterfaceManager->waitForDataReadyHandOff();
    }
}
