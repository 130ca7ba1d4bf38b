/*
 * Carries the audit line over the board client's EVA-DTS channel instead of a local serial port.
 * Methods that need the client fetch it from the core environment and reach it directly on its own
 * thread, or through Qt's event queue from another one. open() enables the channel and follows the
 * server connection, startReception() then connects the data signal, and received blocks are
 * passed on byte by byte. close() undoes both steps. The baud rate is sent when it changes while
 * the server is connected, and again when that connection comes up.
 */
#include "statistics/AuditUartInterfaceOverDodivevav.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "dodivevav/Dodivevav.h"

#include <QThread>

#include <chrono>
#include <thread>

namespace {

// The connection to a client on another thread is queued; on this one it is direct.
Qt::ConnectionType callType(QObject *receiver, bool blocking)
{
    // This test has to come first: a blocking queued call to the caller's own thread would wait
    // for itself. The blocking form is for calls with a return value, since Qt cannot deliver a
    // result through a plain queued call.
    if (receiver->thread() == QThread::currentThread())
        return Qt::DirectConnection;
    return blocking ? Qt::BlockingQueuedConnection : Qt::QueuedConnection;
}

} // namespace

AuditUartInterfaceOverDodivevav::AuditUartInterfaceOverDodivevav(QObject *parent)
    : AbstractAuditUartInterface(parent)
{
}

// Virtual calls made from here still reach this class's overrides. In the base destructor they
// would not, so a teardown that relies on them has to start here.
AuditUartInterfaceOverDodivevav::~AuditUartInterfaceOverDodivevav() { destroyInterface(); }

// The pointer is not cached, so callers get the present client and must handle null, as when
// gCoreEnv is not set.
Dodivevav *AuditUartInterfaceOverDodivevav::client() const { return gCoreEnv ? gCoreEnv->dodivevav() : nullptr; }

bool AuditUartInterfaceOverDodivevav::isServerConnected() const
{
    Dodivevav *dodivevav = client();
    if (!dodivevav)
        return false;
    bool connected = false;
    // The method is found by its name at run time, so renaming the slot still compiles. The call
    // then fails and the result stays at its initial false.
    QMetaObject::invokeMethod(dodivevav, "isOpen", callType(dodivevav, true), Q_RETURN_ARG(bool, connected),
        Q_ARG(Dodivevav::Interface, Dodivevav::InterfaceServer));
    return connected;
}

bool AuditUartInterfaceOverDodivevav::open(QString const &portName)
{
    Q_UNUSED(portName)
    Dodivevav *dodivevav = client();
    if (!dodivevav) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "No Dodivevav client !";
        return false;
    }
    // The unique connection keeps a second open() from having one change handled twice. It needs a
    // member function as the slot and would not work with a lambda.
    connect(dodivevav, &Dodivevav::dodivevavServerConnectedChanged, this,
        &AuditUartInterfaceOverDodivevav::onDodivevavServerConnectedChanged, Qt::UniqueConnection);
    // Read after connecting: a change that falls between the two steps is then still reported by
    // the signal, whereas in the opposite order it could be missed.
    m_serverConnected = isServerConnected();
    // From another thread this is a posted request, so returning true below does not mean that the
    // channel is open yet. A later isOpen() from the same thread is handled after it, because
    // events posted to one receiver keep their order.
    QMetaObject::invokeMethod(dodivevav, "setEnabled", callType(dodivevav, false),
        Q_ARG(Dodivevav::Interface, Dodivevav::InterfaceEvadts), Q_ARG(bool, true));
    return true;
}

// Waits for the client's thread when called from another one. It must not be called while that
// thread waits for this one, or both would stand still.
bool AuditUartInterfaceOverDodivevav::isOpen()
{
    Dodivevav *dodivevav = client();
    if (!dodivevav)
        return false;
    bool open = false;
    QMetaObject::invokeMethod(dodivevav, "isOpen", callType(dodivevav, true), Q_RETURN_ARG(bool, open),
        Q_ARG(Dodivevav::Interface, Dodivevav::InterfaceEvadts));
    return open;
}

void AuditUartInterfaceOverDodivevav::close()
{
    // The flag is tested because stopReception() logs a warning when nothing was started. This
    // comes before the client check, so the flag is reset even when the client is gone.
    if (m_receptionStarted)
        stopReception();
    Dodivevav *dodivevav = client();
    if (!dodivevav)
        return;
    disconnect(dodivevav, &Dodivevav::dodivevavServerConnectedChanged, this,
        &AuditUartInterfaceOverDodivevav::onDodivevavServerConnectedChanged);
    QMetaObject::invokeMethod(dodivevav, "setEnabled", callType(dodivevav, false),
        Q_ARG(Dodivevav::Interface, Dodivevav::InterfaceEvadts), Q_ARG(bool, false));
}

// A second call returns false and leaves the running reception as it is. Without a client the flag
// stays unset, so the call can be repeated later.
bool AuditUartInterfaceOverDodivevav::startReception()
{
    if (m_receptionStarted) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Already started";
        return false;
    }
    Dodivevav *dodivevav = client();
    if (!dodivevav) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "No Dodivevav client !";
        return false;
    }
    m_receptionStarted = true;
    // Queued when the client runs elsewhere: the block is copied into the event.
    connect(dodivevav, &Dodivevav::newDataOnEvadts, this, &AuditUartInterfaceOverDodivevav::onDataReceived,
        Qt::UniqueConnection);
    return true;
}

void AuditUartInterfaceOverDodivevav::stopReception()
{
    if (!m_receptionStarted) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Not started !";
        return;
    }
    m_receptionStarted = false;
    // Stops new blocks. One that was already posted to this object's thread can still reach
    // onDataReceived() afterwards.
    if (Dodivevav *dodivevav = client())
        disconnect(
            dodivevav, &Dodivevav::newDataOnEvadts, this, &AuditUartInterfaceOverDodivevav::onDataReceived);
}

void AuditUartInterfaceOverDodivevav::onDataReceived(QByteArray data)
{
    // qAsConst keeps the loop from detaching the shared array, which would copy it. The cast keeps
    // high bytes positive: 0x90 in a signed char is -112 and becomes 144.
    for (char byte : qAsConst(data))
        emit notifyRxByte(uchar(byte));
}

// On the client's thread, true means that the full count was taken. From another thread it means
// that the bytes were queued, and a later refusal does not come back to the caller.
bool AuditUartInterfaceOverDodivevav::write(quint8 const *buffer, int length)
{
    if (!buffer) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Buffer is NULL !";
        return false;
    }
    if (length == 0) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Length is 0 !";
        return false;
    }
    Dodivevav *dodivevav = client();
    if (!dodivevav) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "No Dodivevav client !";
        return false;
    }
    // Remembered for flushUart(), which turns the length into a waiting time.
    m_lastWriteLength = length;
    // The protocol's buffer is valid only during this call: the bytes are copied.
    QByteArray const bytes(reinterpret_cast<char const *>(buffer), length);
    if (dodivevav->thread() == QThread::currentThread()) {
        qlonglong const written = dodivevav->write(Dodivevav::InterfaceEvadts, bytes);
        // A short count and a negative error value both fail this comparison: for a frame of 20
        // bytes, 12 and -1 are refused alike.
        if (written != bytes.size()) {
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << ": Frame refused by the audit interface, written" << written << "of" << bytes.size();
            return false;
        }
    } else {
        // There the write is the board's thread's, which logs a refused frame.
        QMetaObject::invokeMethod(dodivevav, "writeOnEvadts", Qt::QueuedConnection, Q_ARG(QByteArray, bytes));
    }
    return true;
}

bool AuditUartInterfaceOverDodivevav::flushUart()
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Interface is not opened";
        return false;
    }
    // The time the bytes need on the board's serial line.
    std::this_thread::sleep_for(std::chrono::milliseconds(txTime(m_lastWriteLength)));
    // Cleared so that a second flush without a write in between does not wait for the same frame
    // again.
    m_lastWriteLength = 0;
    return true;
}

bool AuditUartInterfaceOverDodivevav::resetUart()
{
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << ": NOT SUPPORTED on Dodivevav";
    return false;
}

bool AuditUartInterfaceOverDodivevav::setUartRts(bool on)
{
    LogFormatter(LogLevel::Warning).log(Log::Global)
        << Q_FUNC_INFO << (on ? "true" : "false") << ": NOT SUPPORTED on Dodivevav";
    // Reports success although nothing is switched, unlike resetUart(), so a caller that checks
    // the result carries on.
    return true;
}

bool AuditUartInterfaceOverDodivevav::setUartBaudrate(int baudrate, bool log)
{
    // An unchanged rate counts as success and sends nothing. A new one is stored even while the
    // server is not connected.
    if (baudrate == m_baudrate)
        return true;
    int const previous = m_baudrate;
    m_baudrate = baudrate;
    if (m_serverConnected)
        sendSerialLineParameters();
    if (log)
        LogFormatter(LogLevel::Debug).log(Log::Statistics)
            << QStringLiteral("AuditUartInterfaceOverDodivevav: Changing baudrate (%1 => %2)").arg(previous).arg(baudrate);
    return true;
}

void AuditUartInterfaceOverDodivevav::onDodivevavServerConnectedChanged(bool connected)
{
    m_serverConnected = connected;
    // Sent from here regardless of the stored rate, because setUartBaudrate() returns early for an
    // unchanged one and would not repeat it after a reconnection.
    if (connected)
        sendSerialLineParameters();
}

void AuditUartInterfaceOverDodivevav::sendSerialLineParameters()
{
    Dodivevav *dodivevav = client();
    if (!dodivevav)
        return;
    // Data bits, parity and MDB mode are fixed, and the baud rate is cast straight from the
    // integer, so m_baudrate must hold a value that BaudRate knows. A queued call copies its
    // arguments, which requires these enum types to be known to Qt's meta-type system.
    QMetaObject::invokeMethod(dodivevav, "setSerialLineParameters", callType(dodivevav, false),
        Q_ARG(DodivevavInterface::Port, DodivevavInterface::PortEvadts),
        Q_ARG(DodivevavProtocol::BaudRate, DodivevavProtocol::BaudRate(m_baudrate)),
        Q_ARG(DodivevavProtocol::DataBits, DodivevavProtocol::DataBits8),
        Q_ARG(DodivevavProtocol::Parity, DodivevavProtocol::ParityNone),
        Q_ARG(DodivevavProtocol::MDBMode, DodivevavProtocol::MDBModeOff));
}
