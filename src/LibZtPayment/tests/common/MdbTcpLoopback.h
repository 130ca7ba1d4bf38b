#pragma once

#include "ThreadRunner.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/mdb/MdbByte.h"

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QThread>

#include <functional>
#include <memory>

class PaymentCreator;
class PaymentInterfaceSimulatorTcp;
class QTcpSocket;
class QTemporaryDir;

namespace zttools {
namespace simulationinterface {
class TcpClientSimulationInterface;
} // namespace simulationinterface
} // namespace zttools

// The lines the master is driven over.
enum class MdbWire
{
    // The in-process simulated line.
    InProcess,
    // The MDB bytes carried on a loopback TCP socket to the peripherals on a thread of their own.
    TcpLoopback,
    // The payment object's line simulated over TCP, the peripherals behind a simulation link client on a thread of
    // their own.
    TcpSimulatorLine
};

// "in-process line", "TCP line", "TCP simulated line": for the rows' names.
char const *mdbWireName(MdbWire wire);

// Puts the master on the line through the manager, in MDB mode, polling every pollMs.
template <typename Protocol>
void attachMdbMaster(
    Protocol *protocol, InterfaceManager *manager, AbstractUartInterface *line, int pollMs, uint maxInitRetries)
{
    manager->setUartInterface(line);
    manager->setMdbMode(true);
    protocol->setPollPeriod(pollMs);
    protocol->setMaxInitRetries(maxInitRetries);
    protocol->setInterfaceManager(manager);
    protocol->connectToInterfaceManager();
}

// The test paths under that folder, and the log lines of the protocols thread reaching the catchers queued.
void initMdbProtocolTestCase(QTemporaryDir const &root);

// One MDB byte on the TCP line: its mode bit (0 or 1), then its data.
QByteArray mdbWirePair(quint8 data, bool mode);

// The peripherals' end of the TCP line: a loopback server whose bytes, two a byte (mode bit, data), go to the
// peripheral router; the simulators' answers go back the same way.
class MdbTcpPeripherals : public QObject
{
public:
    MdbTcpPeripherals();

    InterfaceReaderSimulator router;
    QTcpServer server;

private:
    void onReadyRead();

    QTcpSocket *m_pSocket = nullptr;
    QByteArray m_buffer;
};

// The peripherals behind the payment line simulated over TCP: a simulation link client of the line's server,
// whose messages go to the peripheral router; each byte or block the simulators answer goes back as one message.
class LinkPeripherals : public QObject
{
public:
    explicit LinkPeripherals(quint16 port);

    bool connected() const;
    void send(QByteArray const &message);

    InterfaceReaderSimulator router;
    // The machine's messages that broke the format.
    QList<QByteArray> invalidMessages;

private:
    void onMessage(QByteArray const &message);

    zttools::simulationinterface::TcpClientSimulationInterface *m_pLink = nullptr;
};

// The machine's end: the simulated line; once connected, its MDB bytes travel over TCP instead of reaching the
// in-process peripherals, and its reception is what comes back on the socket.
class MdbTcpLine : public PaymentInterfaceSimulator
{
public:
    explicit MdbTcpLine(QString const &name);
    MdbTcpLine(QString const &name, InterfaceReaderSimulator::SimulatorFactory const &factory);

    bool connectTo(quint16 port, int timeoutMs);

    bool writeByte(quint8 const &byte, bool const &modeBit) override;
    using PaymentInterfaceSimulator::writeByte;

    // Off: the bytes of one frame leave together when the protocols thread returns to its event loop.
    bool flushEachByte = true;

private:
    QTcpSocket *m_pSocket = nullptr;
    QByteArray m_buffer;
};

// The threads of a master under test: a worker standing for the payment protocols thread and, over the loopback
// TCP line, the peripherals' end on a thread of its own.
class MdbLineThreads
{
public:
    MdbLineThreads();
    ~MdbLineThreads();
    MdbLineThreads(MdbLineThreads const &) = delete;
    MdbLineThreads &operator=(MdbLineThreads const &) = delete;

    // Starts the peripherals' thread and makes their end of the TCP line on it.
    void startPeripherals();
    // Starts the peripherals' thread with the simulators behind a link client of the line (opened as a server on
    // the loopback address); true once both ends see the connection.
    bool startLinkPeripherals(PaymentInterfaceSimulatorTcp *line, int timeoutMs);
    // Each does nothing the second time.
    void stopWorker();
    void stopPeripherals();
    // Deletes what the creator made, then the line of the test's own on the protocols thread, the creator once
    // the protocols thread has stopped, and the peripherals' end; posted deletions are then done on this thread.
    void tearDown(PaymentCreator *creator, QObject *ownLine);

    // On the protocols thread.
    void run(std::function<void()> const &work) { runner.run(work); }
    template <typename T> T get(std::function<T()> const &function)
    {
        T value {};
        run([&]() { value = function(); });
        return value;
    }
    // On the simulators' thread.
    void sim(std::function<void()> const &work);
    template <typename T> T sim(std::function<T()> const &function)
    {
        T value {};
        sim(std::function<void()>([&]() { value = function(); }));
        return value;
    }

    QThread worker;
    ThreadRunner runner { &worker };
    QThread peripheralsThread;
    std::unique_ptr<ThreadRunner> peripheralsRunner;
    MdbTcpPeripherals *peripherals = nullptr;
    LinkPeripherals *linkPeripherals = nullptr;
    bool connected = false;
};
