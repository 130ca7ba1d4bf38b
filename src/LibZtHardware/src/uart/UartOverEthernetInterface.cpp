#include "uart/UartOverEthernetInterface.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "ZtAssert.h"
#include "dodivevav/Dodivevav.h"

#include <QMutexLocker>
#include <QThread>

#include <cstdlib>

namespace {

constexpr uchar SerialSetupCommand = 0x30;

void invokeFailed()
{
    printReleaseAssertMsg("invokeResult", "invoke method failed", __FILE__, __LINE__);
    std::exit(EXIT_FAILURE);
}

} // namespace

UartOverEthernetInterface::UartOverEthernetInterface(
    QString name, RotatingLogFileConfiguration const &configuration, QObject *parent)
    : AbstractUartInterface(std::move(name), QStringLiteral("paymentSocket.txt"), Log::Payment, configuration, parent)
{
    qRegisterMetaType<UartOverEthernetInterface::PollResult>("UartOverEthernetInterface::PollResult");
    Dodivevav *client = dodivevav();
    DodivevavInterface *payment = client ? client->paymentInterface() : nullptr;
    if (!payment) {
        printReleaseAssertMsg(
            "gHardwareEnv->dodivevav()->paymentInterface()", "Payment interface not created!", __FILE__, __LINE__);
        std::exit(EXIT_FAILURE);
    }
    // The channels may have come up before this interface: start from their present state.
    m_serverConnected = client->isOpen(Dodivevav::InterfaceServer);
    m_paymentConnected = client->isOpen(Dodivevav::InterfacePayment);

    connect(client, &Dodivevav::dodivevavServerConnectedChanged, this,
        &UartOverEthernetInterface::onDodivevavServerConnectedChanged);
    connect(client, &Dodivevav::paymentConnectedChanged, this, &UartOverEthernetInterface::onPaymentConnectedChanged);
    connect(payment, &DodivevavInterface::dataReceived, this, &UartOverEthernetInterface::onPaymentDataReceived);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] { pollingLoopResult(PollTimeout); });
}

UartOverEthernetInterface::~UartOverEthernetInterface()
{
    stopReceptionForDestruction();
    m_pollTimer.stop();
}

Dodivevav *UartOverEthernetInterface::dodivevav() { return gHardwareEnv ? gHardwareEnv->dodivevav() : nullptr; }

bool UartOverEthernetInterface::isDodivevavAvailable()
{
    if (dodivevav())
        return true;
    LogFormatter(LogLevel::Error).log(Log::Hardware) << "dodivevav pointer incorrect";
    return false;
}

bool UartOverEthernetInterface::open(QString const &)
{
    if (!isDodivevavAvailable())
        return false;
    if (!QMetaObject::invokeMethod(dodivevav(), "setEnabled", Qt::QueuedConnection,
            Q_ARG(Dodivevav::Interface, Dodivevav::InterfacePayment), Q_ARG(bool, true)))
        invokeFailed();
    m_opened = true;
    return true;
}

bool UartOverEthernetInterface::close()
{
    // An interface opened but not yet connected is closed too: its channel would connect later.
    if (!(isOpen() || m_opened.load()) || !isDodivevavAvailable())
        return false;
    if (!QMetaObject::invokeMethod(dodivevav(), "setEnabled", Qt::QueuedConnection,
            Q_ARG(Dodivevav::Interface, Dodivevav::InterfacePayment), Q_ARG(bool, false)))
        invokeFailed();
    m_opened = false;
    return true;
}

bool UartOverEthernetInterface::isOpen() { return m_serverConnected.load() && m_paymentConnected.load(); }

int UartOverEthernetInterface::pendingByteCount() const
{
    QMutexLocker locker(&m_incomingMutex);
    return m_incomingBytes.size();
}

void UartOverEthernetInterface::clearIncomingData()
{
    QMutexLocker locker(&m_incomingMutex);
    if (m_incomingBytes.isEmpty())
        return;
    // Pending bytes may be payment data: debug log only.
    QString bytes;
    for (unsigned char const byte : qAsConst(m_incomingBytes))
        bytes += QStringLiteral(" 0x%1").arg(byte, 0, 16);
    LogFormatter(LogLevel::Debug).log(Log::Hardware).noquote() << Q_FUNC_INFO << "deleting" << bytes;
    m_incomingBytes.clear();
}

bool UartOverEthernetInterface::readByte(quint8 &byte)
{
    QMutexLocker locker(&m_incomingMutex);
    if (m_incomingBytes.isEmpty())
        return false;
    byte = m_incomingBytes.takeFirst();
    return true;
}

bool UartOverEthernetInterface::readByte(quint8 &byte, bool &addressBit)
{
    QMutexLocker locker(&m_incomingMutex);
    if (m_incomingBytes.isEmpty())
        return false;
    unsigned char const mode = m_incomingBytes.first();
    if (mode > 1) {
        locker.unlock();
        LogFormatter(LogLevel::Warning).log(Log::Hardware)
            << Q_FUNC_INFO << "Mode byte is not address or data byte, flushing !";
        clearIncomingData();
        return false;
    }
    // A pair is taken only whole: its second byte may still be on its way.
    if (m_incomingBytes.size() < 2)
        return false;
    m_incomingBytes.removeFirst();
    addressBit = mode == 1;
    byte = m_incomingBytes.takeFirst();
    return true;
}

bool UartOverEthernetInterface::writeByte(quint8 const &byte)
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << "Interface is not opened !";
        return false;
    }
    return writeAndFlushData(QByteArray(1, char(byte)));
}

bool UartOverEthernetInterface::writeBytes(QByteArray const &bytes)
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Hardware) << Q_FUNC_INFO << "Interface is not opened !";
        return false;
    }
    return writeAndFlushData(bytes);
}

bool UartOverEthernetInterface::writeByte(quint8 const &byte, bool const &addressBit)
{
    if (m_databits != 9) {
        LogFormatter(LogLevel::Error).log(Log::Hardware)
            << Q_FUNC_INFO << "Can't write mode bit with" << m_databits << "data bits !";
        return false;
    }
    QByteArray pair;
    pair.append(char(addressBit ? 1 : 0));
    pair.append(char(byte));
    return writeAndFlushData(pair);
}

bool UartOverEthernetInterface::writeBytes(QVector<QPair<bool, quint8>> const &bytes)
{
    if (m_databits != 9) {
        LogFormatter(LogLevel::Error).log(Log::Hardware)
            << Q_FUNC_INFO << "Can't write mode bit with" << m_databits << "data bits !";
        return false;
    }
    QByteArray pairs;
    pairs.reserve(bytes.size() * 2);
    for (auto const &pair : bytes) {
        pairs.append(char(pair.first ? 1 : 0));
        pairs.append(char(pair.second));
    }
    return writeAndFlushData(pairs);
}

bool UartOverEthernetInterface::writeAndFlushData(QByteArray const &bytes)
{
    Dodivevav *client = dodivevav();
    if (!client || !m_serialSetupDone.load() || !isOpen())
        return false;
    DodivevavInterface *payment = client->paymentInterface();
    if (!payment)
        return false;
    qlonglong written = 0;
    Qt::ConnectionType const type
        = payment->thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection;
    if (!QMetaObject::invokeMethod(payment, "write", type, Q_RETURN_ARG(qlonglong, written), Q_ARG(QByteArray, bytes)))
        invokeFailed();
    pollingLoop();
    return true;
}

bool UartOverEthernetInterface::onSetDatabits(int bits)
{
    Dodivevav *client = dodivevav();
    if (!client || !client->isOpen(Dodivevav::InterfaceServer))
        return true;
    bool const nineBits = bits == 9;
    if (!QMetaObject::invokeMethod(client, "setSerialLineParameters", Qt::QueuedConnection,
            Q_ARG(DodivevavInterface::Port, DodivevavInterface::PortPayment),
            Q_ARG(DodivevavProtocol::BaudRate, DodivevavProtocol::BaudRate9600),
            Q_ARG(DodivevavProtocol::DataBits, nineBits ? DodivevavProtocol::DataBits9 : DodivevavProtocol::DataBits8),
            Q_ARG(
                DodivevavProtocol::Parity, nineBits ? DodivevavProtocol::ParityNone : DodivevavProtocol::ParityEnabled),
            Q_ARG(DodivevavProtocol::MDBMode, DodivevavProtocol::MDBModeOff)))
        invokeFailed();
    if (!m_setupConnection)
        m_setupConnection = connect(client, &Dodivevav::lastCommandTerminationStatus, this,
            &UartOverEthernetInterface::onLastCommandTerminationStatus);
    return true;
}

void UartOverEthernetInterface::onLastCommandTerminationStatus(uchar commandId, uchar)
{
    if (commandId != SerialSetupCommand)
        return;
    disconnect(m_setupConnection);
    m_setupConnection = {};
    // A late answer to a set-up sent before the line went down does not set up the line.
    if (!isOpen())
        return;
    m_serialSetupDone = true;
    clearIncomingData();
}

bool UartOverEthernetInterface::onSetBaudrate(int) { return true; }

void UartOverEthernetInterface::onDodivevavServerConnectedChanged(bool connected)
{
    m_serverConnected = connected;
    onConnectionChanged();
}

void UartOverEthernetInterface::onPaymentConnectedChanged(bool connected)
{
    m_paymentConnected = connected;
    onConnectionChanged();
}

void UartOverEthernetInterface::onConnectionChanged()
{
    m_serialSetupDone = false;
    clearIncomingData();
    if (isOpen())
        onSetDatabits(m_databits);
    else
        pollingLoopResult(PollError);
}

void UartOverEthernetInterface::onPaymentDataReceived(uint, QByteArray const &data)
{
    if (data.isEmpty())
        return;
    if (m_databits <= 8) {
        for (char const byte : data) {
            {
                QMutexLocker locker(&m_incomingMutex);
                m_incomingBytes.append(static_cast<unsigned char>(byte));
            }
            pollingLoopResult(PollDataReceived);
        }
        return;
    }
    int pending = 0;
    {
        QMutexLocker locker(&m_incomingMutex);
        for (char const byte : data)
            m_incomingBytes.append(static_cast<unsigned char>(byte));
        pending = m_incomingBytes.size();
    }
    // A lone mode byte is not readable yet: its byte comes with the next chunk.
    if (pending >= 2)
        pollingLoopResult(PollDataReceived);
}

void UartOverEthernetInterface::pollingLoopResult(UartOverEthernetInterface::PollResult result)
{
    m_running.store(false);
    if (!m_serialSetupDone.load() || !isOpen() || result == PollError) {
        emit pollError();
        clearIncomingData();
        return;
    }
    switch (result) {
    case PollTimeout:
        emit pollTimeout();
        clearIncomingData();
        break;
    case PollDataReceived:
        startPollTimer();
        emit pollDataReady();
        break;
    default:
        printAssertMsg("", "Wrong poll result", __FILE__, __LINE__);
        break;
    }
}

void UartOverEthernetInterface::pollingLoop() { startPollTimer(); }

void UartOverEthernetInterface::startPollTimer()
{
    // The loop of the base runs on a pool thread: the timer is started on its own.
    if (!QMetaObject::invokeMethod(&m_pollTimer, "start", Qt::QueuedConnection, Q_ARG(int, timeout())))
        invokeFailed();
}
