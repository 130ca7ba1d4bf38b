#include "MdbTcpLoopback.h"

#include "LogTestHelpers.h"
#include "TestDumpConfiguration.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThreadPool>

namespace mdbtcploopback {

// Hands on each whole (mode bit, data) pair of the buffer and keeps what is left of a pair.
void takePairs(QByteArray &buffer, std::function<void(MdbByte)> const &take)
{
    while (buffer.size() >= 2) {
        take(MdbByte(buffer.at(0) != 0, quint8(buffer.at(1))));
        buffer.remove(0, 2);
    }
}

} // namespace mdbtcploopback

void initMdbProtocolTestCase(QTemporaryDir const &root)
{
    initTestPaths(root);
    QThreadPool::globalInstance()->setMaxThreadCount(8);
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
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this]() {
        m_pSocket = server.nextPendingConnection();
        connect(m_pSocket, &QTcpSocket::readyRead, this, &MdbTcpPeripherals::onReadyRead);
    });
    connect(&router, &InterfaceReaderSimulator::mdbByteFromDevice, this, [this](MdbByte byte) {
        if (m_pSocket)
            m_pSocket->write(mdbWirePair(byte.data, byte.mode));
    });
}

void MdbTcpPeripherals::onReadyRead()
{
    m_buffer += m_pSocket->readAll();
    mdbtcploopback::takePairs(m_buffer, [this](MdbByte byte) { router.onMdbByteWritten(byte); });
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
    m_pSocket = new QTcpSocket(this);
    connect(m_pSocket, &QTcpSocket::readyRead, this, [this]() {
        m_buffer += m_pSocket->readAll();
        mdbtcploopback::takePairs(m_buffer, [this](MdbByte byte) { onMdbByteFromDevice(byte); });
    });
    m_pSocket->connectToHost(QHostAddress::LocalHost, port);
    return m_pSocket->waitForConnected(timeoutMs);
}

bool MdbTcpLine::writeByte(quint8 const &byte, bool const &modeBit)
{
    if (!m_pSocket)
        return PaymentInterfaceSimulator::writeByte(byte, modeBit);
    QByteArray const pair = mdbWirePair(byte, modeBit);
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
    peripheralsRunner->run([this]() { peripherals = new MdbTcpPeripherals; });
}

void MdbLineThreads::stopWorker()
{
    worker.quit();
    worker.wait();
}

void MdbLineThreads::stopPeripherals()
{
    if (!peripheralsRunner)
        return;
    peripheralsRunner->run([this]() { delete peripherals; });
    peripherals = nullptr;
    peripheralsRunner.reset();
    peripheralsThread.quit();
    peripheralsThread.wait();
}

void MdbLineThreads::tearDown(PaymentCreator *creator, QObject *ownLine)
{
    creator->deleteCreatedObjects();
    if (ownLine)
        run([ownLine]() { delete ownLine; });
    stopWorker();
    delete creator;
    stopPeripherals();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MdbLineThreads::sim(std::function<void()> const &work)
{
    if (peripheralsRunner)
        peripheralsRunner->run(work);
    else
        run(work);
}
