/*
 * Carries MDB traffic between a master and simulated peripherals that may live on another thread,
 * either as raw two-byte pairs on a socket or as messages of a simulation link. On both paths
 * incoming bytes go into a peripheral router, and the router's signals are turned back into
 * traffic the other way. The thread holder creates and deletes each peripherals' end on the
 * peripherals' thread, because sockets belong to the thread that made them. Start the peripherals
 * before connecting to them, and tear down while both threads still run.
 */
#include "MdbTcpLoopback.h"

#include "LogTestHelpers.h"
#include "TestDumpConfiguration.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "payment/interface/PaymentSimulationTcpMessage.h"
#include "simulationinterface/SimulationInterfaceAddress.h"
#include "simulationinterface/TcpClientSimulationInterface.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <tuple>

namespace mdbtcploopback {

// Hands on each whole (mode bit, data) pair of the buffer and keeps what is left of a pair.
void takePairs(QByteArray &buffer, std::function<void(MdbByte)> const &take)
{
    // TCP keeps no pair boundaries, so a read may end between mode and data. With 01 08 00 in the
    // buffer, (true, 0x08) is handed on and the last 00 stays until its data byte arrives.
    while (buffer.size() >= 2) {
        take(MdbByte(buffer.at(0) != 0, quint8(buffer.at(1))));
        buffer.remove(0, 2);
    }
}

} // namespace mdbtcploopback

char const *mdbWireName(MdbWire wire)
{
    switch (wire) {
    case MdbWire::InProcess:
        return "in-process line";
    case MdbWire::TcpLoopback:
        return "TCP line";
    case MdbWire::TcpSimulatorLine:
        return "TCP simulated line";
    }
    return "";
}

void initMdbProtocolTestCase(QTemporaryDir const &root)
{
    initTestPaths(root);
    QThreadPool::globalInstance()->setMaxThreadCount(8);
    // A queued signal stores copies of its arguments, which needs their types registered under the
    // names the signal uses; without this the log lines from another thread would not be
    // delivered.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

QByteArray mdbWirePair(quint8 data, bool mode)
{
    QByteArray pair;
    pair.append(char(mode ? 1 : 0));
    pair.append(char(data));
    return pair;
}

MdbTcpPeripherals::MdbTcpPeripherals()
{
    router.setGeneralProtocol(Payment::GeneralProtocolMdb);
    // Port 0 lets the system pick a free port, so parallel runs do not collide;
    // server.serverPort() then tells which one it is.
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this]() {
        m_pSocket = server.nextPendingConnection();
        connect(m_pSocket, &QTcpSocket::readyRead, this, &MdbTcpPeripherals::onReadyRead);
    });
    connect(&router, &InterfaceReaderSimulator::mdbByteFromDevice, this, [this](MdbByte byte) {
        // Answers given before a client has connected are dropped, not kept for later.
        if (m_pSocket)
            m_pSocket->write(mdbWirePair(byte.data, byte.mode));
    });
}

void MdbTcpPeripherals::onReadyRead()
{
    m_buffer += m_pSocket->readAll();
    mdbtcploopback::takePairs(m_buffer, [this](MdbByte byte) { router.onMdbByteWritten(byte); });
}

LinkPeripherals::LinkPeripherals(quint16 port)
{
    using namespace zttools::simulationinterface;
    router.setGeneralProtocol(Payment::GeneralProtocolMdb);
    // The link is a child of this object and is deleted with it.
    m_pLink = new TcpClientSimulationInterface(
        SimulationInterfaceAddress(QStringLiteral("tcpclient/127.0.0.1/%1").arg(port)), this);
    connect(m_pLink, &SimulationInterface::dataReceived, this, &LinkPeripherals::onMessage);
    connect(&router, &InterfaceReaderSimulator::mdbByteFromDevice, this,
        [this](MdbByte byte) { send(PaymentSimulationTcpMessage::mdb(MdbMessage { byte })); });
    connect(&router, &InterfaceReaderSimulator::executiveByteFromDevice, this,
        [this](quint8 byte) { send(PaymentSimulationTcpMessage::plain(QByteArray(1, char(byte)))); });
    connect(&router, &InterfaceReaderSimulator::bytesFromDevice, this,
        [this](QByteArray const &bytes) { send(PaymentSimulationTcpMessage::block(bytes)); });
}

bool LinkPeripherals::connected() const { return m_pLink->connected(); }

void LinkPeripherals::send(QByteArray const &message)
{
    // The simulated peripherals answer like a device on the wire: a lost answer is what the master must survive.
    std::ignore = m_pLink->write(message);
}

void LinkPeripherals::onMessage(QByteArray const &message)
{
    // One message may hold several bytes; they reach the router one at a time and in order, except
    // a block, which is passed whole. A message that does not decode is kept for the test to
    // inspect and nothing of it reaches the router.
    PaymentSimulationTcpMessage const decoded = PaymentSimulationTcpMessage::decode(message);
    switch (decoded.kind) {
    case PaymentSimulationTcpMessage::KindMdb:
        for (MdbByte const byte : decoded.mdbBytes)
            router.onMdbByteWritten(byte);
        break;
    case PaymentSimulationTcpMessage::KindPlain:
        for (char const byte : decoded.bytes)
            router.onExecutiveByteWritten(quint8(byte));
        break;
    case PaymentSimulationTcpMessage::KindBlock:
        router.onRawByteWritten(decoded.bytes);
        break;
    case PaymentSimulationTcpMessage::KindInvalid:
        invalidMessages.append(message);
        break;
    }
}

MdbTcpLine::MdbTcpLine(QString const &name)
    : PaymentInterfaceSimulator(name, testDumpConfiguration())
{
}

MdbTcpLine::MdbTcpLine(QString const &name, InterfaceReaderSimulator::SimulatorFactory const &factory)
    : PaymentInterfaceSimulator(name, testDumpConfiguration(), factory)
{
}

bool MdbTcpLine::connectTo(quint16 port, int timeoutMs)
{
    // The socket is made a child of the line, so this must run on the line's own thread. From here
    // on writeByte uses the socket, even if the connection then fails.
    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QTcpSocket::readyRead, this, [this]() {
        m_buffer += m_pSocket->readAll();
        mdbtcploopback::takePairs(m_buffer, [this](MdbByte byte) { onMdbByteFromDevice(byte); });
    });
    m_pSocket->connectToHost(QHostAddress::LocalHost, port);
    // Blocks the calling thread for up to timeoutMs; false means the connection was not
    // established in that time.
    return m_pSocket->waitForConnected(timeoutMs);
}

bool MdbTcpLine::writeByte(quint8 const &byte, bool const &modeBit)
{
    // Until connectTo is called the line behaves as the ordinary in-process one.
    if (!m_pSocket)
        return PaymentInterfaceSimulator::writeByte(byte, modeBit);
    QByteArray const pair = mdbWirePair(byte, modeBit);
    // True means that the socket accepted both bytes into its buffer, not that the peripherals
    // have received them.
    bool const written = m_pSocket->write(pair) == pair.size();
    if (flushEachByte)
        m_pSocket->flush();
    return written;
}

MdbLineThreads::MdbLineThreads()
{
    worker.setObjectName(QStringLiteral("Payment protocols thread"));
    worker.start();
}

MdbLineThreads::~MdbLineThreads()
{
    stopWorker();
    stopPeripherals();
}

void MdbLineThreads::startPeripherals()
{
    peripheralsThread.setObjectName(QStringLiteral("Peripherals thread"));
    peripheralsThread.start();
    peripheralsRunner.reset(new ThreadRunner(&peripheralsThread));
    // The object is constructed inside the runner so that it, its router and its server belong to
    // the peripherals' thread, where their events are then handled.
    peripheralsRunner->run([this]() { peripherals = new MdbTcpPeripherals; });
}

bool MdbLineThreads::startLinkPeripherals(PaymentInterfaceSimulatorTcp *line, int timeoutMs)
{
    peripheralsThread.setObjectName(QStringLiteral("Peripherals thread"));
    peripheralsThread.start();
    peripheralsRunner.reset(new ThreadRunner(&peripheralsThread));
    // Read before changing threads, so that the work on the peripherals' thread does not touch the
    // line.
    quint16 const port = line->serverPort();
    peripheralsRunner->run([this, port]() { linkPeripherals = new LinkPeripherals(port); });
    // qWaitFor keeps processing this thread's events while it polls, which a plain sleep would not
    // do.
    connected = QTest::qWaitFor(
        [this, line]() {
            // The line's end is checked first; the client's state is then read on the thread that
            // owns the client.
            return line->isPeerConnected() && sim<bool>([this]() { return linkPeripherals->connected(); });
        },
        timeoutMs);
    return connected;
}

void MdbLineThreads::stopWorker()
{
    worker.quit();
    worker.wait();
}

void MdbLineThreads::stopPeripherals()
{
    // A null runner means never started or already stopped, which lets the destructor follow
    // tearDown without harm.
    if (!peripheralsRunner)
        return;
    // Both ends are deleted on their own thread, so this has to precede quit(). At most one start
    // function is normally used, and deleting the pointer left null does nothing.
    peripheralsRunner->run([this]() {
        delete peripherals;
        delete linkPeripherals;
    });
    peripherals = nullptr;
    linkPeripherals = nullptr;
    peripheralsRunner.reset();
    peripheralsThread.quit();
    peripheralsThread.wait();
}

void MdbLineThreads::tearDown(PaymentCreator *creator, QObject *ownLine)
{
    creator->deleteCreatedObjects();
    // The line is deleted on the protocols thread, which therefore must still be running;
    // stopWorker comes after it.
    if (ownLine)
        run([ownLine]() { delete ownLine; });
    stopWorker();
    delete creator;
    stopPeripherals();
    // Objects released with deleteLater on this thread would otherwise wait for an event loop that
    // may not run again before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MdbLineThreads::sim(std::function<void()> const &work)
{
    // Without a peripherals' thread the simulators sit inside the line itself, so their work goes
    // to the protocols thread.
    if (peripheralsRunner)
        peripheralsRunner->run(work);
    else
        run(work);
}
