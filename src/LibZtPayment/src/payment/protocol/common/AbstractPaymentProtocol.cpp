#include "payment/protocol/common/AbstractPaymentProtocol.h"

#include "payment/devices/AbstractPaymentDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/common/AbstractProtocolTranslator.h"

#include "LogFormatter.h"

AbstractPaymentProtocol::AbstractPaymentProtocol(Payment::PaymentProtocolType type, QObject *parent)
    : QObject(parent)
    , m_protocolType(type)
{
    // Once per process: the registration looks the name up each time.
    static int const s_eventType = qRegisterMetaType<Payment::PaymentEvent>("Payment::PaymentEvent");
    Q_UNUSED(s_eventType)
}

AbstractPaymentProtocol::~AbstractPaymentProtocol() { leaveInterfaceManager(); }

QString AbstractPaymentProtocol::protocolString() const { return QString::number(m_protocolType); }

InterfaceManager *AbstractPaymentProtocol::interfaceManager() const { return m_pInterfaceManager.data(); }

void AbstractPaymentProtocol::setInterfaceManager(InterfaceManager *manager)
{
    leaveInterfaceManager();
    m_pInterfaceManager = manager;
    if (m_pTranslator)
        m_pTranslator->setInterfaceManager(manager);
    for (AbstractPaymentProtocol *extension : qAsConst(m_extensionProtocols))
        extension->setInterfaceManager(manager);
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

bool AbstractPaymentProtocol::addState(CommunicationState const &state)
{
    if (m_states.contains(state.state)) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << protocolString() << "State already exists" << state.state;
        return false;
    }
    m_states.insert(state.state, state);
    return true;
}

QString AbstractPaymentProtocol::stateText(int state) const
{
    auto const entry = m_states.constFind(state);
    if (entry == m_states.constEnd())
        return QString::number(state);
    return entry->requestMessage;
}

int AbstractPaymentProtocol::extensionProtocolActiveState(Payment::PaymentProtocolType) const { return -1; }

void AbstractPaymentProtocol::setState(int state, bool silent)
{
    // Every exchange switches state: the line's text is put together only for a line that goes somewhere.
    if (!silent) {
        LogFormatter line(LogLevel::Debug);
        line.log(Log::Payment).noquote();
        if (!line.isDropped())
            line << Q_FUNC_INFO << protocolString() + QStringLiteral(": Switch to state ") + stateText(state);
    }
    clearMessageReceived();
    int const previous = m_state;
    onStateExit(previous);
    m_state = state;
    auto const entry = m_states.constFind(state);
    m_currentState = entry != m_states.constEnd() ? *entry : CommunicationState { state, QString::number(state), 0 };
    onStateEnter(state);
    sendStateRequest(false);
}

void AbstractPaymentProtocol::postSetState(int state, bool silent)
{
    QMetaObject::invokeMethod(
        this, [this, state, silent]() { setState(state, silent); }, Qt::QueuedConnection);
}

void AbstractPaymentProtocol::addExtensionProtocol(AbstractPaymentProtocol *protocol)
{
    if (!protocol || m_extensionProtocols.contains(protocol))
        return;
    m_extensionProtocols.append(protocol);
    protocol->setInterfaceManager(m_pInterfaceManager);
}

AbstractPaymentProtocol *AbstractPaymentProtocol::extensionProtocol(Payment::PaymentProtocolType type) const
{
    for (AbstractPaymentProtocol *extension : m_extensionProtocols) {
        if (extension->protocolType() == type)
            return extension;
    }
    return nullptr;
}

bool AbstractPaymentProtocol::activateExtensionProtocol(Payment::PaymentProtocolType type)
{
    AbstractPaymentProtocol *const extension = extensionProtocol(type);
    if (!extension) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "No extension protocol found with type" << int(type);
        return false;
    }
    disconnectFromInterfaceManager();
    if (m_pInterfaceManager && m_pInterfaceManager->owner() == this)
        m_pInterfaceManager->unlock(this);
    extension->connectToInterfaceManager();
    extension->setState(extension->initState());
    return true;
}

bool AbstractPaymentProtocol::deActivateExtensionProtocol(Payment::PaymentProtocolType type)
{
    AbstractPaymentProtocol *const extension = extensionProtocol(type);
    if (!extension) {
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "No extension protocol found with type" << int(type);
        return false;
    }
    extension->disconnectFromInterfaceManager();
    if (m_pInterfaceManager && m_pInterfaceManager->owner() == extension) {
        if (m_pInterfaceManager->isReceptionStarted())
            m_pInterfaceManager->stopReception();
        m_pInterfaceManager->unlock(extension);
    }
    connectToInterfaceManager();
    return true;
}

bool AbstractPaymentProtocol::isMasterProtocolByteForMe(quint8) { return false; }

bool AbstractPaymentProtocol::isEnabled() const
{
    AbstractPaymentDevice const *const device = abstractDevice();
    return device && device->paymentEnabled() && device->configEnabled();
}

bool AbstractPaymentProtocol::isOperational() const
{
    AbstractPaymentDevice const *const device = abstractDevice();
    return device && device->operational();
}

bool AbstractPaymentProtocol::giveChange(int, bool)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

void AbstractPaymentProtocol::onDeviceTestStart() { refuseRequest(Q_FUNC_INFO); }

void AbstractPaymentProtocol::refuseRequest(char const *signature) const
{
    LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
        << signature << protocolString() << "Not available in this build";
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
    // The manager would otherwise hand data-ready to a translator that is gone. A hand-off under way may still
    // read through this protocol's translator after the line was given up (a stop just before the deletion).
    if (m_pInterfaceManager->owner() == this)
        m_pInterfaceManager->unlock(this);
    m_pInterfaceManager->waitForDataReadyHandOff();
}
