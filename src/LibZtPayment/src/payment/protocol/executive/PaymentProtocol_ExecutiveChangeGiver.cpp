#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/executive/ProtocolTranslatorExecutive.h"

#include "LogFormatter.h"

namespace {

// Answers to a status command.
quint8 const s_statusNothing = 0x00;
quint8 const s_statusSwitchToHi = 0x5F;
quint8 const s_statusInhibited = 0x40;
// Answers to a switch-to-Hi command.
quint8 const s_switchAccepted = 0xEE;
quint8 const s_switchRefused = 0x00;

int const s_lockRetryMs = 50;

// Whether the byte is a command to the change giver, and its code.
bool readChangeGiverCommand(quint8 byte, Executive::CmdCode &code)
{
    unsigned char command = byte;
    Executive::setPeripheralId(command, Executive::PeriphIdChangeGiver);
    Executive::setCmdMode(command, true);
    if (command != byte)
        return false;
    unsigned char value = 0;
    Executive::setCmdOrData(value, byte);
    code = static_cast<Executive::CmdCode>(value);
    return true;
}

} // namespace

PaymentProtocol_ExecutiveChangeGiver::PaymentProtocol_ExecutiveChangeGiver(
    ExecutiveChangeGiverDevice &device, QObject *parent)
    : AbstractPaymentProtocol(Payment::ProtocolTypeExecutiveChangeGiver, parent)
    , m_device(device)
    , m_pTranslator(new ProtocolTranslatorExecutive(this))
    , m_pHiProtocol(new PaymentProtocol_Hi(this))
{
    qRegisterMetaType<Executive::RemoteSelection>("Executive::RemoteSelection");
    setObjectName(protocolString());
    addState({ StateWaitCommand, QStringLiteral("WAIT COMMAND STATE"), AnswerTimeoutMs });
    addState({ StateWaitHiReadyToSwitch, QStringLiteral("WAIT HI READY TO SWITCH"), AnswerTimeoutMs });
    addState({ StateHiExtensionActive, QStringLiteral("HI EXTENSION ACTIVE STATE"), 0 });
    setTranslator(m_pTranslator);
    connect(m_pTranslator, &ProtocolTranslatorExecutive::executiveByteReceived, this,
        &PaymentProtocol_ExecutiveChangeGiver::onExecutiveByteReceived);
    addExtensionProtocol(m_pHiProtocol);
    connect(m_pHiProtocol, &AbstractHiProtocol::switchToExecutive, this,
        &PaymentProtocol_ExecutiveChangeGiver::onExitHiProtocol);
    m_lockRetryTimer.setSingleShot(true);
    m_lockRetryTimer.setInterval(s_lockRetryMs);
    connect(&m_lockRetryTimer, &QTimer::timeout, this, &PaymentProtocol_ExecutiveChangeGiver::listen);
}

int PaymentProtocol_ExecutiveChangeGiver::extensionProtocolActiveState(Payment::PaymentProtocolType type) const
{
    return type == Payment::ProtocolTypeHi ? int(StateHiExtensionActive) : -1;
}

void PaymentProtocol_ExecutiveChangeGiver::start() { setState(StateWaitCommand); }

void PaymentProtocol_ExecutiveChangeGiver::onStateEnter(int state)
{
    switch (state) {
    case StateWaitCommand:
    case StateWaitHiReadyToSwitch:
        listen();
        break;
    case StateHiExtensionActive:
        m_switchToHiRequested = false;
        activateExtensionProtocol(Payment::ProtocolTypeHi);
        break;
    default:
        break;
    }
}

void PaymentProtocol_ExecutiveChangeGiver::listen()
{
    InterfaceManager *const manager = interfaceManager();
    if (!manager || state() == StateHiExtensionActive)
        return;
    if (manager->owner() != this && !manager->lock(this)) {
        m_lockRetryTimer.start();
        return;
    }
    if (!manager->isReceptionStarted())
        manager->startReception(AnswerTimeoutMs);
}

void PaymentProtocol_ExecutiveChangeGiver::handleAnswerTimeout() { listen(); }

void PaymentProtocol_ExecutiveChangeGiver::handleRxError()
{
    LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Reception error, listening again";
    listen();
}

void PaymentProtocol_ExecutiveChangeGiver::onExecutiveByteReceived(quint8 byte)
{
    bool claimed = false;
    // Only while Hi is allowed may a device take the line for Hi.
    if (m_hiProtocolEnabled) {
        for (AbstractPaymentProtocol *const extension : extensionProtocols()) {
            if (extension->state() != -1 && extension->state() != extension->disabledState())
                continue;
            if (!extension->isMasterProtocolByteForMe(byte))
                continue;
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << Q_FUNC_INFO << "Extension protocol is claiming received data, switching to it";
            activateExtensionProtocol(extension->protocolType());
            postSetState(extensionProtocolActiveState(extension->protocolType()));
            claimed = true;
            break;
        }
    }
    // A frame that the filter recognised is consumed by the switch: the line is the extension's now.
    if (claimed)
        return;
    if (state() != disabledState())
        handleExecutiveByte(byte);
    InterfaceManager *const manager = interfaceManager();
    if (manager && manager->owner() == this && !manager->isReceptionStarted())
        manager->startReception(AnswerTimeoutMs);
}

void PaymentProtocol_ExecutiveChangeGiver::handleExecutiveByte(quint8 byte)
{
    Executive::CmdCode code = Executive::CmdStatus;
    // Data bytes and other peripherals' commands are not answered in this build.
    if (!readChangeGiverCommand(byte, code))
        return;
    switch (code) {
    case Executive::CmdStatus: {
        unsigned char answer = s_statusNothing;
        if (m_switchToHiRequested && m_hiProtocolEnabled) {
            LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Sending a switch to hi request";
            answer = s_statusSwitchToHi;
            if (state() != StateWaitHiReadyToSwitch)
                postSetState(StateWaitHiReadyToSwitch);
        } else if (m_device.isInhibited()) {
            answer |= s_statusInhibited;
        }
        m_pTranslator->writeByte(answer);
        break;
    }
    case Executive::CmdSwitchToHi: {
        LogFormatter(LogLevel::Info).log(Log::Payment) << Q_FUNC_INFO << "Got a switchToHi command from Hi device";
        if (m_hiProtocolEnabled && state() == StateWaitHiReadyToSwitch) {
            m_pTranslator->writeByte(s_switchAccepted);
            postSetState(StateHiExtensionActive);
        } else {
            m_pTranslator->writeByte(s_switchRefused);
        }
        break;
    }
    default:
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << Q_FUNC_INFO << Executive::cmdCodeToString(code) << "not answered in this build";
        break;
    }
}

AbstractPaymentDevice *PaymentProtocol_ExecutiveChangeGiver::abstractDevice() const { return &m_device; }

bool PaymentProtocol_ExecutiveChangeGiver::isAlignmentEnabled() const { return false; }

int PaymentProtocol_ExecutiveChangeGiver::priceForLine(int) const
{
    refuseRequest(Q_FUNC_INFO);
    return 0;
}

bool PaymentProtocol_ExecutiveChangeGiver::requestAlignment()
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

void PaymentProtocol_ExecutiveChangeGiver::setExecutiveLines(QList<int>) { refuseRequest(Q_FUNC_INFO); }

bool PaymentProtocol_ExecutiveChangeGiver::sendVendRequest(int, int, int, int)
{
    refuseRequest(Q_FUNC_INFO);
    return false;
}

void PaymentProtocol_ExecutiveChangeGiver::abortPendingVend() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_ExecutiveChangeGiver::setIsHiProtocolEnabled(bool enabled) { m_hiProtocolEnabled = enabled; }

void PaymentProtocol_ExecutiveChangeGiver::onManagerSwitchToHiRequest()
{
    if (state() != StateHiExtensionActive)
        m_switchToHiRequested = true;
}

void PaymentProtocol_ExecutiveChangeGiver::onDeliverySuccessDelayed() { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_ExecutiveChangeGiver::onDeliveryFinished(bool) { refuseRequest(Q_FUNC_INFO); }

void PaymentProtocol_ExecutiveChangeGiver::onExitHiProtocol()
{
    deActivateExtensionProtocol(Payment::ProtocolTypeHi);
    InterfaceManager *const manager = interfaceManager();
    if (manager) {
        if (manager->owner() == this || manager->lock(this)) {
            manager->flush();
            if (!manager->isReceptionStarted())
                manager->startReception(AnswerTimeoutMs);
        }
    }
    postSetState(StateWaitCommand);
}
