#include "dodivevav/Dodivevav.h"

#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"

#include <QMetaObject>
#include <QMetaType>

#include <cstdlib>

std::atomic<int> Dodivevav::s_keepAliveInterval { 5000 };
std::atomic<int> Dodivevav::s_watchdogInterval { 20000 };

Dodivevav::Dodivevav(QString const &ipAddress, Mode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_ipAddress(ipAddress)
{
    m_keepAliveTimer.setInterval(s_keepAliveInterval);
    m_serverWatchdog.setInterval(s_watchdogInterval);
    m_validatorTimer.setInterval(ValidatorPollInterval);

    m_ports = { { InterfaceServer,
                    ushort(mode == ModeLocal ? DodivevavInterface::PortLocalServer : DodivevavInterface::PortServer) },
        { InterfaceCanBus, ushort(DodivevavInterface::PortCanBus) },
        { InterfaceEvadts, ushort(DodivevavInterface::PortEvadts) },
        { InterfacePayment, ushort(DodivevavInterface::PortPayment) },
        { InterfaceCoffeeMachine, ushort(DodivevavInterface::PortCoffeeMachine) } };

    qRegisterMetaType<DodivevavInterface::Port>("DodivevavInterface::Port");
    qRegisterMetaType<DodivevavProtocol::BaudRate>("DodivevavProtocol::BaudRate");
    qRegisterMetaType<DodivevavProtocol::DataBits>("DodivevavProtocol::DataBits");
    qRegisterMetaType<DodivevavProtocol::Parity>("DodivevavProtocol::Parity");
    qRegisterMetaType<DodivevavProtocol::MDBMode>("DodivevavProtocol::MDBMode");
    qRegisterMetaType<Dodivevav::Interface>("Dodivevav::Interface");

    addInterface(InterfaceServer, new DodivevavInterface(this));
    addInterface(InterfaceCanBus, new DodivevavInterface(this));
    addInterface(InterfaceEvadts, new DodivevavInterface(this));
    // Owned by the socket thread: deleted when the thread finishes.
    auto *payment = new DodivevavInterface(nullptr);
    payment->setPaymentChannel(true);
    addInterface(InterfacePayment, payment);
    addInterface(InterfaceCoffeeMachine, new DodivevavInterface(this));

    payment->moveToThread(&m_socketThread);
    connect(&m_socketThread, &QThread::started, payment, &DodivevavInterface::init);
    connect(&m_socketThread, &QThread::finished, payment, &QObject::deleteLater);

    connect(m_interfaces.value(InterfaceServer), &DodivevavInterface::isConnectedChanged, this,
        &Dodivevav::onServerInterfaceConnected);
    connect(m_interfaces.value(InterfaceCanBus), &DodivevavInterface::isConnectedChanged, this,
        &Dodivevav::canBusConnectedChanged);
    connect(m_interfaces.value(InterfaceEvadts), &DodivevavInterface::isConnectedChanged, this,
        &Dodivevav::evadtsConnectedChanged);
    connect(payment, &DodivevavInterface::isConnectedChanged, this, &Dodivevav::paymentConnectedChanged);
    connect(m_interfaces.value(InterfaceCoffeeMachine), &DodivevavInterface::isConnectedChanged, this,
        &Dodivevav::coffeeMachineConnectedChanged);

    connect(&m_validatorTimer, &QTimer::timeout, this, &Dodivevav::sendRequestDigitInput);

    connect(&m_protocol, &DodivevavProtocol::dodivevavEvent, this, &Dodivevav::onCommandEvent);
    connect(&m_protocol, &DodivevavProtocol::digitalInputsValue, this, &Dodivevav::onDigitalInputsValue);
    connect(&m_protocol, &DodivevavProtocol::ACK, this, &Dodivevav::onACK);
    connect(
        &m_protocol, &DodivevavProtocol::lastCommandTerminationStatus, this, &Dodivevav::lastCommandTerminationStatus);
    connect(&m_protocol, &DodivevavProtocol::softwareVersionReceived, this, &Dodivevav::setSoftwareVersion);
    connect(&m_protocol, &DodivevavProtocol::motorStatus, this, &Dodivevav::motorStatusChanged);

    connect(&m_keepAliveTimer, &QTimer::timeout, this,
        [this] { sendFrame(InterfaceServer, m_protocol.keepAlive(), Q_FUNC_INFO); });
    connect(&m_serverWatchdog, &QTimer::timeout, this, [this] { onServerInterfaceConnected(false); });

    for (DodivevavInterface *iface : qAsConst(m_interfaces)) {
        if (iface->isInSameThread())
            iface->init();
    }

    m_socketThread.start(QThread::InheritPriority);
    m_socketThread.setPriority(QThread::HighPriority);
}

Dodivevav::~Dodivevav()
{
    m_keepAliveTimer.stop();
    m_serverWatchdog.stop();
    m_validatorTimer.stop();
    m_socketThread.quit();
    m_socketThread.wait();
}

void Dodivevav::setKeepAliveInterval(int milliseconds) { s_keepAliveInterval = milliseconds; }

void Dodivevav::setWatchdogInterval(int milliseconds) { s_watchdogInterval = milliseconds; }

int Dodivevav::keepAliveInterval() { return s_keepAliveInterval; }

int Dodivevav::watchdogInterval() { return s_watchdogInterval; }

void Dodivevav::setInterfacePort(Interface type, ushort port)
{
    if (m_ports.contains(type))
        m_ports[type] = port;
}

ushort Dodivevav::interfacePort(Interface type) const { return m_ports.value(type, 0); }

void Dodivevav::init(bool keepAliveEnabled)
{
    m_keepAliveEnabled = keepAliveEnabled;
    setEnabled(InterfaceServer, true);
    open(InterfaceServer);
}

void Dodivevav::open(Interface type)
{
    ushort const port = interfacePort(type);
    DodivevavInterface *iface = interface(type);
    if (!iface)
        return;
    if (iface->isInSameThread()) {
        iface->open(m_ipAddress, port);
        connect(iface, &DodivevavInterface::dataReceived, this, &Dodivevav::onDataReceived, Qt::UniqueConnection);
        return;
    }
    if (!QMetaObject::invokeMethod(
            iface, "open", Qt::QueuedConnection, Q_ARG(QString, m_ipAddress), Q_ARG(ushort, port))) {
        printReleaseAssertMsg("QMetaObject::invokeMethod(open)", "invoke method failed", __FILE__, __LINE__);
        std::exit(EXIT_FAILURE);
    }
}

void Dodivevav::close(Interface type) { close(interface(type)); }

void Dodivevav::close(DodivevavInterface *iface)
{
    if (!iface)
        return;
    if (iface->isInSameThread()) {
        iface->close();
        return;
    }
    if (!QMetaObject::invokeMethod(iface, "close", Qt::QueuedConnection)) {
        printReleaseAssertMsg("QMetaObject::invokeMethod(close)", "invoke failed", __FILE__, __LINE__);
        std::exit(EXIT_FAILURE);
    }
}

void Dodivevav::closeAll()
{
    for (DodivevavInterface *iface : qAsConst(m_interfaces))
        close(iface);
}

DodivevavInterface *Dodivevav::interface(Interface type) const
{
    DodivevavInterface *iface = m_interfaces.value(type, nullptr);
    if (!iface)
        printAssertMsg("m_interfaces.contains(type)", QStringLiteral("Dodivevav interface %1 not registered").arg(type),
            __FILE__, __LINE__);
    return iface;
}

DodivevavInterface *Dodivevav::addInterface(Interface type, DodivevavInterface *iface)
{
    if (!iface)
        return nullptr;
    if (m_interfaces.contains(type)) {
        printAssertMsg("!m_interfaces.contains(type)", "Dodivevav interface already exists", __FILE__, __LINE__);
        return nullptr;
    }
    m_interfaces.insert(type, iface);
    return iface;
}

void Dodivevav::setEnabled(Interface type, bool enabled)
{
    DodivevavInterface *iface = interface(type);
    if (!iface || iface->isEnabled() == enabled)
        return;
    iface->setEnabled(enabled);
    if (enabled && m_serverState == 1)
        open(type);
}

void Dodivevav::setEnabled(Interface type) { setEnabled(type, true); }

bool Dodivevav::isOpen(Interface type)
{
    DodivevavInterface *iface = interface(type);
    return iface && iface->isConnected();
}

bool Dodivevav::isInLocalMode() { return m_mode == ModeLocal; }

bool Dodivevav::isInDodivevavBoardMode() { return m_mode == ModeDodivevavBoard; }

qlonglong Dodivevav::write(Interface type, QByteArray const &data)
{
    DodivevavInterface *iface = interface(type);
    if (!iface)
        return 0;
    if (!iface->isInSameThread()) {
        printAssertMsg("iface->isInSameThread()",
            QStringLiteral("Cannot write to interface %1 from a different thread").arg(type), __FILE__, __LINE__);
        return 0;
    }
    return iface->write(data);
}

qlonglong Dodivevav::writeOnCanBus(QByteArray const &data) { return write(InterfaceCanBus, data); }

void Dodivevav::writeOnEvadts(QByteArray const &data) { sendFrame(InterfaceEvadts, data, Q_FUNC_INFO); }

void Dodivevav::writeOnCoffeeMachine(QByteArray const &data) { sendFrame(InterfaceCoffeeMachine, data, Q_FUNC_INFO); }

void Dodivevav::sendFrame(Interface type, QByteArray const &frame, char const *signature)
{
    qlonglong const written = write(type, frame);
    if (written == frame.size())
        return;
    LogFormatter(LogLevel::Error).log(Log::Global).noquote()
        << signature
        << QStringLiteral(": Frame refused on dodivevav interface %1, written %2 of %3 bytes")
               .arg(type)
               .arg(written)
               .arg(frame.size());
}

DodivevavInterface *Dodivevav::paymentInterface() { return interface(InterfacePayment); }

void Dodivevav::onServerInterfaceConnected(bool connected)
{
    if (connected == (m_serverState == 1))
        return;

    if (connected) {
        m_serverState = 1;
        if (m_keepAliveEnabled) {
            m_keepAliveTimer.start();
            m_serverWatchdog.start();
        }
        sendFrame(InterfaceServer, m_protocol.softwareReleaseRequest(), Q_FUNC_INFO);
        sendFrame(InterfaceServer, m_protocol.digitalInputsReadMessage(), Q_FUNC_INFO);
        for (auto it = m_interfaces.cbegin(); it != m_interfaces.cend(); ++it) {
            if (it.key() != InterfaceServer && it.value()->isEnabled())
                open(it.key());
        }
        if (m_autoDisconnectTest)
            QTimer::singleShot(AutoDisconnectResetDelay, this, &Dodivevav::test_resetDodivevav);
        emit dodivevavServerConnectedChanged(true);
        return;
    }

    LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": Lost connection with dodivevav server";
    m_serverState = 0;
    m_keepAliveTimer.stop();
    m_serverWatchdog.stop();
    closeAll();
    // Reopened on the next event-loop turn: a loss reported by the socket itself arrives inside the
    // socket's own signal, and the socket would tear down a connection started from there.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_serverState == 0)
                open(InterfaceServer);
        },
        Qt::QueuedConnection);
    emit dodivevavServerConnectedChanged(false);
}

void Dodivevav::onACK(DodivevavProtocol::CommandId commandId)
{
    if (commandId == DodivevavProtocol::CommandKeepAlive && m_serverState == 1 && m_keepAliveEnabled)
        m_serverWatchdog.start();
}

void Dodivevav::onDataReceived(uint port, QByteArray data)
{
    if (port == interfacePort(InterfaceServer))
        m_protocol.decodeData(data);
    else if (port == interfacePort(InterfaceCanBus))
        emit newDataOnCanBus(data);
    else if (port == interfacePort(InterfaceEvadts))
        emit newDataOnEvadts(data);
    else if (port == interfacePort(InterfaceCoffeeMachine))
        emit newDataOnCoffeeMachine(data);
}

void Dodivevav::onCommandEvent(ushort eventId, uchar status)
{
    switch (eventId) {
    case EventChangegiverLever:
        emit changegiverLeverResult(status == 1);
        break;
    case EventChangegiverButton:
        emit changegiverButtonPushed();
        break;
    case EventDoor:
        if (status == 0)
            emit doorOpenChanged(false);
        else if (status == 1)
            emit doorOpenChanged(true);
        break;
    case EventCapDetection:
        if (status == 0)
            emit capDetectionEventChanged(false);
        else if (status == 1)
            emit capDetectionEventChanged(true);
        else if (status == 2)
            emit chuteSensorDisconnected();
        break;
    case EventDaddUpperMicroswitch:
        emit daddUpperMicroswitchStatus(status);
        break;
    case EventDaddLowerMicroswitch:
        emit daddLowerMicroswitchStatus(status);
        break;
    default:
        break;
    }
}

void Dodivevav::onDigitalInputsValue(QByteArray data)
{
    if (data.size() != 8) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Dodivevav digital inputs value message length invalid";
        return;
    }
    checkLineValidator(data);
    auto const byte0 = uchar(data.at(0));
    auto const byte1 = uchar(data.at(1));
    emit doorOpenChanged((byte1 & 0x04) == 0);
    emit daddMicroswitchesStatusReceived((byte0 & 0x08) == 0 ? 1 : 0, (byte0 & 0x10) == 0 ? 1 : 0);
}

void Dodivevav::checkLineValidator(QByteArray const &data)
{
    if (!m_validatorTimer.isActive() || data.size() < 3)
        return;
    static constexpr int CoinLine[ValidatorLineCount] = { 0, 1, 5, 4, 3, 2 };
    auto const lines = uchar(data.at(2));
    QList<bool> current;
    for (int line = 0; line < ValidatorLineCount; ++line) {
        bool const active = (lines >> line) & 1;
        // Before the first poll there is no previous state: a line already active then is not a coin.
        if (active && line < m_validatorLines.size() && !m_validatorLines.at(line))
            emit coinInserted(CoinLine[line]);
        current.append(active);
    }
    m_validatorLines = current;
}

void Dodivevav::readInputForValidator(bool read)
{
    m_validatorTimer.stop();
    setOutputEnabled(ValidatorOutput, !read);
    m_validatorLines.clear();
    if (read)
        m_validatorTimer.start();
}

void Dodivevav::setCapsAreaLightEnabled(bool on)
{
    sendFrame(InterfaceServer, m_protocol.digitalOutputSetMessage(0x40, on ? 0x40 : 0), Q_FUNC_INFO);
}

void Dodivevav::setChuteSensorEnabled(bool on)
{
    sendFrame(InterfaceServer, m_protocol.digitalOutputSetMessage(0x80, on ? 0x80 : 0), Q_FUNC_INFO);
}

void Dodivevav::setSerialLineParameters(DodivevavInterface::Port port, DodivevavProtocol::BaudRate rate,
    DodivevavProtocol::DataBits bits, DodivevavProtocol::Parity parity, DodivevavProtocol::MDBMode mode)
{
    sendFrame(InterfaceServer, m_protocol.serialSetParametersMessage(port, rate, bits, parity, mode), Q_FUNC_INFO);
}

void Dodivevav::setOutputEnabled(int gpio, bool on)
{
    if (gpio < 0 || gpio > 31)
        return;
    uint const mask = 1u << gpio;
    sendFrame(InterfaceServer, m_protocol.digitalOutputSetMessage(mask, on ? mask : 0), Q_FUNC_INFO);
}

void Dodivevav::setBlinkOutput(int gpio, bool on)
{
    if (gpio < 0 || gpio > 31)
        return;
    uint const mask = 1u << gpio;
    QByteArray const blink = m_protocol.digitalPWMOutputSetMessage(mask, on ? mask : 0, BlinkTime, BlinkTime);
    if (write(InterfaceServer, blink) != blink.size()) {
        // The output is left as it was: its steady level is not sent either.
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << ": Blink of output refused" << gpio;
        return;
    }
    if (!on)
        sendFrame(InterfaceServer, m_protocol.digitalOutputSetMessage(mask, 0), Q_FUNC_INFO);
}

void Dodivevav::sendRequestDigitInput()
{
    sendFrame(InterfaceServer, m_protocol.digitalInputsReadMessage(), Q_FUNC_INFO);
}

void Dodivevav::sendPressChangeLeverRequest(uchar timeout) { sendEvent(EventPressChangeLever, timeout); }

void Dodivevav::sendEvent(EventId id, uchar status)
{
    sendFrame(InterfaceServer, m_protocol.event(id, status), Q_FUNC_INFO);
}

void Dodivevav::stopMotor(unsigned char motorId)
{
    sendFrame(InterfaceServer, m_protocol.motorStopMessage(motorId), Q_FUNC_INFO);
}

void Dodivevav::motorStatus(unsigned char motorId)
{
    sendFrame(InterfaceServer, m_protocol.motorStatusMessage(motorId), Q_FUNC_INFO);
}

void Dodivevav::setParameter(unsigned short id, unsigned short value)
{
    sendFrame(InterfaceServer, m_protocol.setParameterMessage(id, value), Q_FUNC_INFO);
}

void Dodivevav::startDaddMotor(DodivevavProtocol::MotorStartPlusParams const &params)
{
    sendFrame(InterfaceServer, m_protocol.motorStartPlusMessage(params), Q_FUNC_INFO);
}

void Dodivevav::setSoftwareVersion(int major, int minor)
{
    if (major == m_softwareVersionMajor && minor == m_softwareVersionMinor)
        return;
    m_softwareVersionMajor = major;
    m_softwareVersionMinor = minor;
    emit softwareVersionChanged(major, minor);
}

void Dodivevav::test_setDodivevavAutoDisconnect(bool state)
{
    m_autoDisconnectTest = state;
    if (state)
        test_resetDodivevav();
}

void Dodivevav::test_resetDodivevav()
{
    LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": Reset dodivevav - TEST function";
    sendEvent(EventReset, 0);
}
