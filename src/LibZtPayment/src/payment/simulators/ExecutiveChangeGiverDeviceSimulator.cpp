#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include "envvar/EnvVars.h"

#include "Log.h"
#include "LogFormatter.h"
#include "TimerScale.h"

#include <QThread>
#include <QTimer>

namespace {

char const s_simulatorName[] = "SIM-ECGD";
char const s_defaultModel[] = "DEFAULT";
char const s_statusBeforeVend[] = "status_before_vend";
char const s_creditBeforeVend[] = "credit_before_vend";

quint8 const s_vendFailed = 0x80;
quint8 const s_freeVendRequest = 0x80;
quint8 const s_inhibitRequest = 0x40;
int const s_highestPrice = 250;

// Three customisations follow the product of an accept-selection block.
int const s_selectionCustomisations = 3;

} // namespace

ExecutiveChangeGiverDeviceSimulator::ExecutiveChangeGiverDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
    // Children, so that they move with the simulator to the line's thread.
    , m_device(this)
    , m_hiSimulator(this)
    , m_answerTimer(new QTimer(this))
    , m_sendTimer(new QTimer(this))
    , m_priceDisplayTimer(new QTimer(this))
{
    setScalingFactor(5);
    setDeviceName(QLatin1String(s_simulatorName));
    m_device.deviceName = QLatin1String(s_simulatorName);
    initModelsParams();
    QByteArray const variable = zttools::envvar::EnvVars::PaymentSimulationExeModel.name().toLatin1();
    if (!setModelFromEnv(variable.constData()))
        setModel(QLatin1String(s_defaultModel));

    m_answerTimer->setSingleShot(true);
    m_answerTimer->setInterval(TimerScale::scaled(AnswerWaitMs));
    m_sendTimer->setSingleShot(true);
    m_sendTimer->setInterval(TimerScale::scaled(SendAfterMs));
    m_priceDisplayTimer->setSingleShot(true);
    m_priceDisplayTimer->setInterval(TimerScale::scaled(PriceDisplayMs));
    connect(m_answerTimer, &QTimer::timeout, this, &ExecutiveChangeGiverDeviceSimulator::onRxTimeoutTimer);
    connect(m_sendTimer, &QTimer::timeout, this, &ExecutiveChangeGiverDeviceSimulator::onTxTimerTimeout);
    connect(
        m_priceDisplayTimer, &QTimer::timeout, this, &ExecutiveChangeGiverDeviceSimulator::onPriceDisplayTimerTimeout);
    connect(&m_hiSimulator, &HiDeviceSimulator::switchedToExecutive, this,
        &ExecutiveChangeGiverDeviceSimulator::onHiDeviceSwitchedToExecutive);
    connect(&m_hiSimulator, &HiDeviceSimulator::writeByte, this,
        &ExecutiveChangeGiverDeviceSimulator::executiveByteWritten);
}

ExecutiveChangeGiverDeviceSimulator::~ExecutiveChangeGiverDeviceSimulator()
{
    disconnect(&m_hiSimulator, &HiDeviceSimulator::switchedToExecutive, this,
        &ExecutiveChangeGiverDeviceSimulator::onHiDeviceSwitchedToExecutive);
    disconnect(&m_hiSimulator, &HiDeviceSimulator::writeByte, this,
        &ExecutiveChangeGiverDeviceSimulator::executiveByteWritten);
}

QString ExecutiveChangeGiverDeviceSimulator::stateToString(int state)
{
    switch (state) {
    case StateInit:
        return QStringLiteral("INIT");
    case StateStatus:
        return QStringLiteral("STATUS");
    case StateCredit:
        return QStringLiteral("CREDIT");
    case StateSendingCreditData:
        return QStringLiteral("SENDING CREDIT DATA");
    case StateSendingPriceDataStart:
        return QStringLiteral("SENDING PRICE DATA START");
    case StateSendingPriceDataEnd:
        return QStringLiteral("SENDING PRICE DATA END");
    case StateVendInProgress:
        return QStringLiteral("VEND IN PROGRESS");
    case StateSendingAcceptSelection:
        return QStringLiteral("SENDING ACCEPT SELECTION");
    case StateSendingAcceptSelectionData:
        return QStringLiteral("SENDING ACCEPT SELECTION DATA");
    case StateHiActive:
        return QStringLiteral("HI ACTIVE");
    default:
        return QStringLiteral("Bad state !");
    }
}

quint8 ExecutiveChangeGiverDeviceSimulator::forgeCmdByte(Executive::CmdCode code)
{
    unsigned char byte = 0;
    Executive::setPeripheralId(byte, Executive::PeriphIdChangeGiver);
    Executive::setCmdCode(byte, code);
    return byte;
}

quint8 ExecutiveChangeGiverDeviceSimulator::forgeDataByte(quint8 nibble)
{
    unsigned char byte = 0;
    Executive::setPeripheralId(byte, Executive::PeriphIdChangeGiver);
    Executive::setDataNibble(byte, nibble);
    return byte;
}

quint8 ExecutiveChangeGiverDeviceSimulator::nibble8FromDevice() const
{
    quint8 flags = 0;
    if (m_device.exactChangeMode())
        flags |= 0x01;
    if (m_device.modifiedPrices)
        flags |= 0x02;
    if (m_device.cashlessKeyWithBonus())
        flags |= 0x04;
    if (m_device.cashlessKeyInserted())
        flags |= 0x08;
    return flags;
}

int ExecutiveChangeGiverDeviceSimulator::priceForLine(int line) { return line * 10; }

void ExecutiveChangeGiverDeviceSimulator::setExecutiveType(Payment::ExecutiveType type)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, type] { m_device.setExecutiveType(type); }, Qt::QueuedConnection);
        return;
    }
    m_device.setExecutiveType(type);
}

void ExecutiveChangeGiverDeviceSimulator::setAlignmentMode(Payment::ExecutiveAlignmentMode mode)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, mode] { m_device.setAlignmentMode(mode); }, Qt::QueuedConnection);
        return;
    }
    m_device.setAlignmentMode(mode);
}

void ExecutiveChangeGiverDeviceSimulator::setIsInJug(bool inJug)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, inJug] { m_isInJug = inJug; }, Qt::QueuedConnection);
        return;
    }
    m_isInJug = inJug;
}

bool ExecutiveChangeGiverDeviceSimulator::isSendTimerActive() const { return m_sendTimer->isActive(); }

bool ExecutiveChangeGiverDeviceSimulator::isAnswerTimerActive() const { return m_answerTimer->isActive(); }

int ExecutiveChangeGiverDeviceSimulator::answerTimerInterval() const { return m_answerTimer->interval(); }

bool ExecutiveChangeGiverDeviceSimulator::isPriceDisplayTimerActive() const { return m_priceDisplayTimer->isActive(); }

bool ExecutiveChangeGiverDeviceSimulator::onHandleCommand(MdbMessage, bool *) { return true; }

void ExecutiveChangeGiverDeviceSimulator::onSetEnabled(bool enabled)
{
    if (enabled) {
        if (!m_sendTimer->isActive())
            QTimer::singleShot(0, this, &ExecutiveChangeGiverDeviceSimulator::onDelayedSetEnabled);
        return;
    }
    m_sendTimer->stop();
    // A byte still awaiting its answer must not be sent again once the line is another protocol's.
    m_answerTimer->stop();
}

void ExecutiveChangeGiverDeviceSimulator::onDelayedSetEnabled()
{
    if (isEnabled() && !m_sendTimer->isActive())
        m_sendTimer->start();
}

void ExecutiveChangeGiverDeviceSimulator::onSimulateCommTimeout(int) { }

void ExecutiveChangeGiverDeviceSimulator::onCommTimeoutExpired()
{
    AbstractDeviceSimulator::onCommTimeoutExpired();
    m_sendTimer->start();
}

QStringList ExecutiveChangeGiverDeviceSimulator::models() const
{
    return { QLatin1String(s_defaultModel), QStringLiteral("MIZIP"), QStringLiteral("UIC_180") };
}

QMap<QString, int> ExecutiveChangeGiverDeviceSimulator::modelsParams(QString const &model) const
{
    int status = 0;
    int credit = 0;
    if (model == QLatin1String("MIZIP"))
        credit = 20;
    else if (model == QLatin1String("UIC_180"))
        status = 40;
    else if (model != QLatin1String(s_defaultModel))
        return {};
    return { { QLatin1String(s_statusBeforeVend), status }, { QLatin1String(s_creditBeforeVend), credit } };
}

void ExecutiveChangeGiverDeviceSimulator::startSendTimer(int intervalMs)
{
    m_sendTimer->start(TimerScale::scaled(intervalMs));
}

void ExecutiveChangeGiverDeviceSimulator::onTxTimerTimeout()
{
    // Also called directly: a pending expiry would send twice.
    m_sendTimer->stop();
    if (isCommTimeoutActive() || !isEnabled())
        return;
    LogFormatter(LogLevel::Debug).log(Log::Payment) << "Sending command in state" << stateToString(m_state);
    bool send = true;
    quint8 byte = 0;
    int wait = AnswerWaitMs;
    switch (m_state) {
    case StateInit:
        send = false;
        break;
    case StateStatus:
        if (m_statusCountdown > 0)
            --m_statusCountdown;
        if (m_switchCountdown > 0)
            --m_switchCountdown;
        if (m_switchCountdown == 0) {
            byte = forgeCmdByte(Executive::CmdSwitchToHi);
            m_switchCountdown = SwitchToHiEvery;
        } else {
            byte = forgeCmdByte(Executive::CmdStatus);
        }
        break;
    case StateCredit:
        if (m_creditCountdown > 0)
            --m_creditCountdown;
        byte = forgeCmdByte(Executive::CmdCredit);
        break;
    case StateSendingCreditData:
    case StateSendingPriceDataStart:
    case StateSendingPriceDataEnd:
    case StateSendingAcceptSelectionData:
        if (m_dataBytes.isEmpty()) {
            LogFormatter(LogLevel::Warning).log(Log::Payment) << "No more data to send !";
            send = false;
        } else {
            byte = m_dataBytes.first();
        }
        break;
    case StateVendInProgress:
        m_vendPending = false;
        byte = forgeCmdByte(Executive::CmdVend);
        wait = VendAnswerWaitMs;
        break;
    case StateSendingAcceptSelection:
        byte = forgeCmdByte(Executive::CmdAcceptSelection);
        break;
    case StateHiActive:
        // The line is the Hi device's until it switches back.
        m_disabledForHi = true;
        setEnabled(false);
        m_answerTimer->stop();
        m_hiSimulator.startHiProtocol();
        return;
    }
    // Armed before the byte leaves, so that an answer given at once finds it awaited.
    m_answerExpected = true;
    m_answerTimer->start(TimerScale::scaled(wait));
    if (send)
        emit executiveByteWritten(byte);
}

void ExecutiveChangeGiverDeviceSimulator::onRxTimeoutTimer()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << QStringLiteral("%1, RX Timeout timer").arg(deviceName());
    m_sendTimer->start();
}

void ExecutiveChangeGiverDeviceSimulator::onPriceDisplayTimerTimeout()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << deviceName() << "Price display timer timeout";
    m_priceDisplayExpired = true;
}

bool ExecutiveChangeGiverDeviceSimulator::handleByte(quint8 byte)
{
    if (m_state == StateHiActive) {
        m_hiSimulator.handleByte(byte);
        return true;
    }
    if (isCommTimeoutActive())
        return true;
    if (m_answerExpected) {
        m_answerExpected = false;
        m_answerTimer->stop();
        if (byte == Pnak) {
            handlePNAK();
            enterDeferredRemoteSelection();
            m_sendTimer->start();
            return true;
        }
        bool result = true;
        int next = SendAfterMs;
        switch (m_state) {
        case StateInit:
            result = handleInitResp(byte);
            next = QuickSendAfterMs;
            break;
        case StateStatus:
            result = handleStatusResp(byte);
            break;
        case StateCredit:
            result = handleCreditResp(byte);
            break;
        case StateSendingCreditData:
        case StateSendingPriceDataStart:
        case StateSendingPriceDataEnd:
        case StateSendingAcceptSelectionData:
            result = handleSendDataResp(byte);
            next = QuickSendAfterMs;
            break;
        case StateVendInProgress:
            result = handleVendResp(byte);
            next = QuickSendAfterMs;
            break;
        case StateSendingAcceptSelection:
            result = handleAcceptSelectionResp(byte);
            break;
        case StateHiActive:
            break;
        }
        enterDeferredRemoteSelection();
        startSendTimer(next);
        return result;
    }
    bool result = true;
    if (byte == Pnak) {
        LogFormatter(LogLevel::Info).log(Log::Payment) << "Got PNAK while not expected, will init device";
        handlePNAK();
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "Got RX byte while not expected !";
        result = false;
    }
    if (!m_sendTimer->isActive())
        m_sendTimer->start();
    return result;
}

bool ExecutiveChangeGiverDeviceSimulator::handlePNAK()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment)
        << "bool ExecutiveChangeGiverDeviceSimulator::handlePNAK()"
        << QStringLiteral("Got PNAK response in state %1").arg(stateToString(m_state));
    // The machine asks for the whole block again, also in the middle of it.
    if (m_state == StateSendingCreditData)
        enterSendingCreditData();
    else
        setState(StateSendingCreditData);
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::handleInitResp(quint8 byte)
{
    LogFormatter(LogLevel::Warning).log(Log::Payment)
        << "bool ExecutiveChangeGiverDeviceSimulator::handleInitResp(quint8)"
        << QStringLiteral("Got unexpected byte %1 in init state !").arg(byte);
    return false;
}

bool ExecutiveChangeGiverDeviceSimulator::handleStatusResp(quint8 byte)
{
    if (byte == HiRequested) {
        m_switchCountdown = 0;
        return true;
    }
    if (byte == SwitchAccepted) {
        setState(StateHiActive);
        return true;
    }
    bool const inhibit = (byte & s_inhibitRequest) != 0;
    if (inhibit != m_device.isInhibited()) {
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << (inhibit ? "EXE-CGD inhibited by VMC" : "EXE-CGD deinhibited by VMC");
        m_device.setInhibited(inhibit);
    }
    if (m_device.isInhibited() && m_device.executiveType() != Payment::ExecutiveTypeFAS)
        return true;
    if (m_vendPending) {
        int const creditBeforeVend = modelParam(QLatin1String(s_creditBeforeVend), 0);
        int const statusBeforeVend = modelParam(QLatin1String(s_statusBeforeVend), 0);
        if (creditBeforeVend != 0) {
            if (m_creditCountdown == 0) {
                setState(StateVendInProgress);
            } else {
                LogFormatter(LogLevel::Info).log(Log::Payment) << "Waiting more credit frames" << m_creditCountdown;
                setState(StateCredit);
            }
            return true;
        }
        if (statusBeforeVend != 0) {
            if (m_statusCountdown == 0) {
                setState(StateVendInProgress);
            } else {
                LogFormatter(LogLevel::Info).log(Log::Payment) << "Waiting more status frames" << m_statusCountdown;
                setState(StateStatus);
            }
            return true;
        }
    }
    if ((byte & s_freeVendRequest) != 0) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "Got a free vend request";
        setState(StateCredit);
    } else if (creditOrFlagsChanged()) {
        setState(StateSendingCreditData);
    } else if (m_priceDisplayExpired) {
        setState(StateSendingPriceDataEnd);
    } else if (m_device.credit(-1) != 0 || m_device.executiveType() != Payment::ExecutiveTypeStandard) {
        setState(StateCredit);
    } else {
        setState(StateStatus);
    }
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::creditOrFlagsChanged()
{
    return m_device.credit(-1) != m_lastCreditSent || m_device.modifiedPrices || nibble8FromDevice() != m_lastFlagsSent;
}

bool ExecutiveChangeGiverDeviceSimulator::handleCreditResp(quint8 byte)
{
    if (byte == NoVendRequest || m_vendPending) {
        setState(StateStatus);
        return true;
    }
    if (byte > s_highestPrice) {
        setState(StateStatus);
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "bool ExecutiveChangeGiverDeviceSimulator::handleCreditResp(quint8)"
            << QStringLiteral("Got invalid credit response %1").arg(byte);
        return false;
    }
    if (m_device.executiveType() == Payment::ExecutiveTypeStandard) {
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << deviceName() << QStringLiteral("Got a vend request, price %1").arg(byte);
        m_vendPrice = byte * scalingFactor();
    } else {
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << deviceName() << QStringLiteral("Got a vend request, line %1").arg(byte);
        m_vendPrice = priceForLine(byte);
    }
    if (m_device.credit(-1) >= m_vendPrice) {
        // A free vend changes no credit: the block must follow all the same.
        if (m_vendPrice == 0)
            m_lastCreditSent = -1;
        m_statusCountdown = modelParam(QLatin1String(s_statusBeforeVend), 0);
        m_creditCountdown = modelParam(QLatin1String(s_creditBeforeVend), 0);
        m_vendPending = true;
        m_device.decreaseCredit(m_vendPrice, -1);
        setState(StateSendingCreditData);
    } else if (m_device.alignmentMode() != Payment::ExecutiveAlignmentDisabled) {
        setState(StateSendingPriceDataStart);
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "bool ExecutiveChangeGiverDeviceSimulator::handleCreditResp(quint8)"
            << "Insufficient credit for vend request !";
        setState(StateStatus);
    }
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::handleSendDataResp(quint8 byte)
{
    if (byte != Ack) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "handleSendDataResp, didn't get a ACK, TODO !";
        return false;
    }
    if (m_dataBytes.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "handleRespAck: Got ack but no data in list !";
        return false;
    }
    m_dataBytes.removeFirst();
    if (m_dataBytes.isEmpty()) {
        if (m_state == StateSendingCreditData && m_vendPending && m_statusCountdown == 0 && m_creditCountdown == 0)
            setState(StateVendInProgress);
        else
            setState(StateStatus);
    }
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::handleVendResp(quint8 byte)
{
    if ((byte & s_vendFailed) != 0) {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << "bool ExecutiveChangeGiverDeviceSimulator::handleVendResp(quint8)"
            << "Got a vend failure response";
        m_device.increaseCredit(m_vendPrice, -1);
        m_lastCreditSent = -1;
    } else {
        LogFormatter(LogLevel::Info).log(Log::Payment)
            << "bool ExecutiveChangeGiverDeviceSimulator::handleVendResp(quint8)"
            << QStringLiteral("Got a vend success response, dispensing %1").arg(m_device.credit(-1));
        // The change giver pays the rest out, unless the jug goes on.
        if (!m_isInJug)
            m_device.setCredit(0, -1);
    }
    setState(StateStatus);
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::handleAcceptSelectionResp(quint8 byte)
{
    if (byte != Ack) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "bool ExecutiveChangeGiverDeviceSimulator::handleAcceptSelectionResp(quint8)"
            << "didn't get a ACK, TODO !";
        return false;
    }
    m_dataBytes.clear();
    setupAcceptSelectionData(m_remoteSelection);
    setState(StateSendingAcceptSelectionData);
    return true;
}

void ExecutiveChangeGiverDeviceSimulator::setState(State state)
{
    if (state == m_state) {
        LogFormatter(LogLevel::Debug).log(Log::Payment)
            << QStringLiteral("EXE-CGD, state is already %1").arg(stateToString(state));
        return;
    }
    State const previous = m_state;
    m_state = state;
    if (previous == StateInit) {
        m_device.setOperational(true);
        m_lastCreditSent = 0;
    }
    if (previous == StateSendingPriceDataStart) {
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "Starting price display timer";
        m_priceDisplayTimer->start(TimerScale::scaled(PriceDisplayMs));
    }
    switch (state) {
    case StateSendingCreditData:
        enterSendingCreditData();
        break;
    case StateSendingPriceDataStart:
        setupCreditData(m_vendPrice);
        break;
    case StateSendingPriceDataEnd:
        m_priceDisplayExpired = false;
        setupCreditData(0);
        break;
    case StateHiActive:
        m_switchCountdown = -1;
        break;
    default:
        break;
    }
    emit stateChanged();
}

void ExecutiveChangeGiverDeviceSimulator::enterSendingCreditData()
{
    int const credit = m_device.credit(-1);
    setupCreditData(credit);
    m_lastCreditSent = credit;
    m_lastFlagsSent = nibble8FromDevice();
    m_device.modifiedPrices = false;
}

void ExecutiveChangeGiverDeviceSimulator::setupCreditData(int amount)
{
    if (!m_dataBytes.isEmpty()) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << "setupCreditData: Some data are already present !";
        m_dataBytes.clear();
    }
    auto const value = static_cast<quint16>(amount / scalingFactor());
    quint16 const factor = scalingFactor() & 0xFF;
    m_dataBytes << forgeCmdByte(Executive::CmdAcceptData);
    for (int shift = 0; shift < 16; shift += 4)
        m_dataBytes << forgeDataByte(static_cast<quint8>((value >> shift) & 0x0F));
    m_dataBytes << forgeDataByte(static_cast<quint8>(factor & 0x0F))
                << forgeDataByte(static_cast<quint8>((factor >> 4) & 0x0F))
                << forgeDataByte(static_cast<quint8>((1u << m_device.decimals()) & 0x0F))
                << forgeDataByte(nibble8FromDevice()) << forgeCmdByte(Executive::CmdDataSync);
}

void ExecutiveChangeGiverDeviceSimulator::setupAcceptSelectionData(int productId)
{
    auto const product = static_cast<quint16>(productId);
    auto const nibble = [](quint16 value, int shift) { return static_cast<quint8>((value >> shift) & 0x0F); };
    // Operation type 0, then the product's nibbles in the line's order, then the customisations.
    QList<quint8> nibbles { 0, 0, nibble(product, 8), nibble(product, 12), nibble(product, 0), nibble(product, 4),
        quint8(s_selectionCustomisations), 0 };
    for (quint8 k = 0; k < s_selectionCustomisations; ++k)
        nibbles << 0 << 0 << k << 0 << 0 << 0 << k << 0;
    for (quint8 const n : qAsConst(nibbles))
        m_dataBytes << forgeDataByte(n);
    m_dataBytes << forgeCmdByte(Executive::CmdDataSync);
}

void ExecutiveChangeGiverDeviceSimulator::onHiDeviceSwitchedToExecutive()
{
    setState(StateStatus);
    // Back on the line: on again when it went off for the Hi device, so that a later switch-off silences it.
    if (m_disabledForHi) {
        m_disabledForHi = false;
        setEnabled(true);
    }
    m_sendTimer->start();
}

bool ExecutiveChangeGiverDeviceSimulator::simulateCoinsInsertionWithValue(int value, int decimals)
{
    m_device.increaseCredit(value, decimals);
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::simulateEscrowRequested()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << "EXE-CGD: escrow requested, dispensing" << m_device.credit(-1);
    m_device.setCredit(0, -1);
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::simulateHiFileTransfer()
{
    m_hiSimulator.fileToSend = true;
    m_switchCountdown = 0;
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::simulatePricesChanged()
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << deviceName() << "Simulating prices change";
    m_device.modifiedPrices = true;
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::simulateRemoteSelection(int productId)
{
    // The line is the Hi device's, and this simulator is off until it comes back: taking the line now would
    // leave both silent for good, the Hi device's commands still going out.
    if (m_state == StateHiActive) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << Q_FUNC_INFO << "A Hi exchange holds the line, remote selection refused";
        return false;
    }
    m_remoteSelection = productId;
    // The answer awaited is the one to the byte of the current state: read by the accept-selection state, the
    // machine's answer would pass for the acknowledgement of a command it never received. A block under way is
    // finished first, so that the machine reads it whole.
    if (m_state != StateSendingAcceptSelection && (m_answerExpected || isSendingBlock())) {
        m_remoteSelectionDeferred = true;
        return true;
    }
    setState(StateSendingAcceptSelection);
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::isSendingBlock() const
{
    return m_state == StateSendingCreditData || m_state == StateSendingPriceDataStart
        || m_state == StateSendingPriceDataEnd || m_state == StateSendingAcceptSelectionData;
}

void ExecutiveChangeGiverDeviceSimulator::enterDeferredRemoteSelection()
{
    if (!m_remoteSelectionDeferred || isSendingBlock() || m_state == StateInit)
        return;
    m_remoteSelectionDeferred = false;
    if (m_state == StateHiActive) {
        LogFormatter(LogLevel::Warning).log(Log::Payment)
            << "virtual bool ExecutiveChangeGiverDeviceSimulator::simulateRemoteSelection(int)"
            << "A Hi exchange holds the line, remote selection refused";
        return;
    }
    setState(StateSendingAcceptSelection);
}

bool ExecutiveChangeGiverDeviceSimulator::simulateSetExactChange(bool exactChange)
{
    LogFormatter(LogLevel::Info).log(Log::Payment) << deviceName() << "Simulating exact change" << exactChange;
    m_device.setExactChangeMode(exactChange);
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::simulateKeyInsertion(int keyId)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << deviceName() << "Simulating cashless key insertion";
    m_device.setCashlessKeyInserted(true);
    if (keyId == 1)
        m_device.setCashlessKeyWithBonus(true);
    return true;
}

bool ExecutiveChangeGiverDeviceSimulator::simulateKeyEjection(int)
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << deviceName() << "Simulating cashless key ejection";
    m_device.setCashlessKeyInserted(false);
    m_device.setCashlessKeyWithBonus(false);
    return true;
}
