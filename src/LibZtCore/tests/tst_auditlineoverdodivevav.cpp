/*
 * Exercises the audit serial line that reaches a fake board through a Dodivevav client, and
 * watches it from both ends: calls go in at the line, and the tests look at what the board
 * received, at the line's signals and at the log. One StatisticsFixture serves the whole run,
 * while each test starts with a new DodivevavLink that holds client and board. What crosses
 * between the two needs the event loop, so it is awaited with the QTRY macros, whereas return
 * values are checked at once. The last test takes its line from an AuditDevicesManager instead of
 * creating one.
 */
#include "DodivevavLink.h"
#include "LogCatcher.h"
#include "StatisticsFixture.h"
#include "TestCoreEnvironment.h"

#include "LogLevel.h"
#include "dodivevav/DodivevavProtocol.h"
#include "envvar/EnvVars.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/AuditUartInterfaceOverDodivevav.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// The rates of the serial-line parameter frames of the EVA-DTS port, in the order the board got them.
QList<int> evadtsRates(FakeDodivevavBoard const &board)
{
    QList<int> rates;
    for (FakeDodivevavBoard::ReceivedFrame const &frame : board.frames(DodivevavProtocol::CommandSerialSetParameters)) {
        QByteArray const &data = frame.data;
        // Bytes up to index 8 are read below, so a shorter frame has to be passed over first.
        if (data.size() < 9)
            continue;
        // The port is big-endian: 3000 arrives as 0x0B 0xB8. Without the quint8 casts a byte such
        // as 0xB8 could be sign-extended and spoil the sum.
        int const port = (quint8(data.at(0)) << 8) | quint8(data.at(1));
        if (port != 3000)
            continue;
        // The rate takes three bytes, high byte first: 19200 is 0x00 0x4B 0x00. A frame with other
        // line settings adds -1 after its rate, so a comparison with a list of plain rates fails.
        rates.append((quint8(data.at(2)) << 16) | (quint8(data.at(3)) << 8) | quint8(data.at(4)));
        // 8 data bits, parity 0, MDB mode off.
        if (data.at(5) != 8 || data.at(7) != 0 || data.at(8) != 0)
            rates.append(-1);
    }
    return rates;
}

} // namespace

class TestAuditLineOverDodivevav : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the TestCase pair once around the run, init() and
    // cleanup() around each test function.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void channel();
    void reception();
    void writes();
    void rates();
    void unsupported();
    void noClient();
    void managerLine();

private:
    // Declared before the link, and so destroyed after it: the link is built on this fixture's
    // environment.
    std::unique_ptr<StatisticsFixture> m_fixture;
    std::unique_ptr<DodivevavLink> m_link;
};

void TestAuditLineOverDodivevav::initTestCase()
{
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    // A failure here makes Qt Test skip the test functions, so none of them has to check the
    // fixture again.
    QVERIFY(m_fixture->opened);
}

void TestAuditLineOverDodivevav::init()
{
    // A new link brings a new board, so connection counts and received frames of one test don't
    // reach the next. cleanup() has already emptied the pointer; the assignment alone would build
    // the new link while the old one still existed.
    m_link = std::make_unique<DodivevavLink>(m_fixture->group->environment());
    QVERIFY(m_link->connected());
}

void TestAuditLineOverDodivevav::cleanup() { m_link.reset(); }

void TestAuditLineOverDodivevav::cleanupTestCase() { m_fixture.reset(); }

void TestAuditLineOverDodivevav::channel()
{
    FakeDodivevavBoard &board = m_link->board;
    AuditUartInterfaceOverDodivevav line;
    QVERIFY(!line.isOpen());
    // The port name means nothing here: the board's EVA-DTS channel opens.
    QVERIFY(line.open(QStringLiteral("/dev/unused")));
    // open() returns before the board has seen the connection, so both ends are polled while
    // events are processed.
    QTRY_VERIFY(board.connectionCount(Dodivevav::InterfaceEvadts) > 0);
    QTRY_VERIFY(line.isOpen());
    line.close();
    QTRY_COMPARE(board.connectionCount(Dodivevav::InterfaceEvadts), 0);
    QVERIFY(!line.isOpen());
    // And again.
    QVERIFY(line.open(QString()));
    QTRY_VERIFY(line.isOpen());
}

void TestAuditLineOverDodivevav::reception()
{
    FakeDodivevavBoard &board = m_link->board;
    AuditUartInterfaceOverDodivevav line;
    QVERIFY(line.open(QString()));
    QTRY_VERIFY(line.isOpen());
    QSignalSpy bytes(&line, &AbstractAuditUartInterface::notifyRxByte);
    LogCatcher log;
    for (int round = 0; round < 2; ++round) {
        // The second round shows that a stopped reception can be started again. A start while one
        // is running returns false and logs a warning.
        QVERIFY(line.startReception());
        QVERIFY(!line.startReception());
        // The log catcher lives through both rounds, so the count grows by one in each: 1, then 2.
        QCOMPARE(log.count(
                     QStringLiteral("virtual bool AuditUartInterfaceOverDodivevav::startReception() Already started"),
                     LogLevel::Warning),
            round + 1);
        // Forgets the bytes of the round before. The block below needs its explicit length: it
        // contains a zero, at which a plain C string would end after two bytes.
        bytes.clear();
        // A block of five bytes gives five bytes, in order.
        board.sendRaw(Dodivevav::InterfaceEvadts, QByteArray("\x05\x06\x00\x81\xff", 5));
        QTRY_COMPARE(bytes.size(), 5);
        QList<int> values;
        for (QList<QVariant> const &arguments : qAsConst(bytes))
            values.append(arguments.at(0).toInt());
        // The values above 0x7f must come out as 129 and 255, not as negative numbers.
        QCOMPARE(values, (QList<int> { 0x05, 0x06, 0x00, 0x81, 0xff }));
        line.stopReception();
    }
    line.stopReception();
    QVERIFY(log.contains(
        QStringLiteral("virtual void AuditUartInterfaceOverDodivevav::stopReception() Not started !"), LogLevel::Warning));
    // Stopped, nothing arrives: after a new start only the later block does.
    bytes.clear();
    // Waiting for the client's own signal makes sure that 0x01 has come through while the line is
    // stopped. Without the wait it could still be under way at the next start and be counted as
    // received.
    QSignalSpy blocks(&m_link->client, &Dodivevav::newDataOnEvadts);
    board.sendRaw(Dodivevav::InterfaceEvadts, QByteArray("\x01", 1));
    QTRY_COMPARE(blocks.size(), 1);
    QVERIFY(line.startReception());
    board.sendRaw(Dodivevav::InterfaceEvadts, QByteArray("\x02", 1));
    QTRY_COMPARE(bytes.size(), 1);
    QCOMPARE(bytes.at(0).at(0).toInt(), 0x02);
}

void TestAuditLineOverDodivevav::writes()
{
    FakeDodivevavBoard &board = m_link->board;
    AuditUartInterfaceOverDodivevav line;
    LogCatcher log;
    // Without an open line a flush refuses.
    QVERIFY(!line.flushUart());
    // The refusals are told apart by their log text, since the return value is false for each of
    // them.
    QVERIFY(log.contains(
        QStringLiteral("virtual bool AuditUartInterfaceOverDodivevav::flushUart() Interface is not opened"),
        LogLevel::Warning));
    quint8 frame[] = { 0x05, 0x06, 0x40, 0x00, 0x00, 0x01 };
    // Nor does the board's channel take a frame before it is open.
    QVERIFY(!line.write(frame, int(sizeof(frame))));
    QVERIFY(log.contains(QStringLiteral("Frame refused by the audit interface"), LogLevel::Error));
    QVERIFY(line.open(QString()));
    QTRY_VERIFY(line.isOpen());
    QVERIFY(line.setUartBaudrate(9600, false));
    QVERIFY(line.write(frame, int(sizeof(frame))));
    // The protocol's buffer changes once the call is over: the line sent a copy.
    frame[0] = 0x99;
    QVERIFY(line.flushUart());
    // The first byte is still 0x05, although the caller's array held 0x99 before the event loop
    // ran again.
    QTRY_COMPARE(board.received(Dodivevav::InterfaceEvadts), QByteArray("\x05\x06\x40\x00\x00\x01", 6));
    QVERIFY(!line.write(nullptr, 4));
    QVERIFY(log.contains(
        QStringLiteral("virtual bool AuditUartInterfaceOverDodivevav::write(const quint8*, int) Buffer is NULL !")));
    QVERIFY(!line.write(frame, 0));
    QVERIFY(log.contains(
        QStringLiteral("virtual bool AuditUartInterfaceOverDodivevav::write(const quint8*, int) Length is 0 !")));
    // The two refused writes added nothing to the six bytes of the accepted frame.
    QCOMPARE(board.received(Dodivevav::InterfaceEvadts).size(), 6);
}

void TestAuditLineOverDodivevav::rates()
{
    FakeDodivevavBoard &board = m_link->board;
    AuditUartInterfaceOverDodivevav line;
    QVERIFY(line.open(QString()));
    board.clearReceived();
    // Rates are compared from this offset on, so a parameter frame that opening the line may
    // already have caused doesn't count.
    int const before = evadtsRates(board).size();
    LogCatcher log;
    QVERIFY(line.setUartBaudrate(19200, true));
    QTRY_COMPARE(evadtsRates(board).mid(before), QList<int> { 19200 });
    // A line that was never given a rate starts from 0.
    QVERIFY(log.contains(QStringLiteral("AuditUartInterfaceOverDodivevav: Changing baudrate (0 => 19200)"),
        LogLevel::Debug));
    // The same rate again sends nothing: the next frame is the next change's.
    QVERIFY(line.setUartBaudrate(19200, true));
    QVERIFY(line.setUartBaudrate(38400, false));
    // Had the repeated call sent a frame, the list would read 19200, 19200, 38400.
    QTRY_COMPARE(evadtsRates(board).mid(before), (QList<int> { 19200, 38400 }));
    // Every reconnection of the board gets the current rate, and once.
    QSignalSpy server(&m_link->client, &Dodivevav::dodivevavServerConnectedChanged);
    for (int round = 0; round < 2; ++round) {
        // Drops the "connected" of the round before, which would otherwise end the wait below
        // before the board is back.
        server.clear();
        board.dropConnections();
        QTRY_VERIFY_WITH_TIMEOUT(server.contains(QList<QVariant> { true }), 20000);
        // Two frames come from the changes above and one from each reconnection: 3 in the first
        // round, 4 in the second.
        QTRY_COMPARE(evadtsRates(board).mid(before).size(), 3 + round);
        QCOMPARE(evadtsRates(board).mid(before).last(), 38400);
    }
}

void TestAuditLineOverDodivevav::unsupported()
{
    AuditUartInterfaceOverDodivevav line;
    LogCatcher log;
    QVERIFY(!line.resetUart());
    QVERIFY(log.contains(
        QStringLiteral("virtual bool AuditUartInterfaceOverDodivevav::resetUart() : NOT SUPPORTED on Dodivevav"),
        LogLevel::Warning));
    // Unlike resetUart(), which returns false, the RTS call reports success for both levels and
    // leaves only a log entry, so a caller can't tell from the result that nothing was switched.
    QVERIFY(line.setUartRts(true));
    QVERIFY(line.setUartRts(false));
    QVERIFY(log.contains(
        QStringLiteral("virtual bool AuditUartInterfaceOverDodivevav::setUartRts(bool) true : NOT SUPPORTED on Dodivevav")));
    QVERIFY(log.contains(QStringLiteral(
        "virtual bool AuditUartInterfaceOverDodivevav::setUartRts(bool) false : NOT SUPPORTED on Dodivevav")));
}

void TestAuditLineOverDodivevav::noClient()
{
    // The line is handed no client and finds the one the link provides, so the link has to go
    // before open(). The reset in cleanup() then meets an empty pointer, which does no harm.
    m_link.reset();
    AuditUartInterfaceOverDodivevav line;
    LogCatcher log;
    QVERIFY(!line.open(QString()));
    QVERIFY(log.contains(QStringLiteral("No Dodivevav client"), LogLevel::Warning));
    QVERIFY(!line.isOpen());
    quint8 byte = 0;
    QVERIFY(!line.write(&byte, 1));
}

void TestAuditLineOverDodivevav::managerLine()
{
    // With the board the manager's line is the board's.
    AuditDevicesManager manager;
    // The cast gives null for another kind of line, so this also checks which implementation the
    // manager chose.
    QVERIFY(qobject_cast<AuditUartInterfaceOverDodivevav *>(manager.auditInterface()));
    manager.setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    manager.setEvadtsMode(AbstractAuditProtocol::EvadtsModeTelemetry);
    manager.setBaudrate(9600);
    // Repeated on purpose: if each initialisation added another connection to the client's signal,
    // the single emit below would start three transmissions.
    for (int i = 0; i < 3; ++i)
        QVERIFY(manager.initFromSettings());
    manager.setActiveProtocol(AuditDevicesManager::Master);
    LogCatcher log;
    // Emitted by hand in place of a real connection. The result is checked right after it, without
    // running the event loop.
    emit m_link->client.evadtsConnectedChanged(true);
    // However often it was initialised, one transmission starts.
    QCOMPARE(log.count(QStringLiteral("Dodivevav connected, start event transmission..."), LogLevel::Debug), 1);
    QVERIFY(manager.protocol(AuditDevicesManager::Master)->isSessionInProgress());
    // A slave holding the line is not asked to send a queue.
    manager.setActiveProtocol(AuditDevicesManager::Slave);
    emit m_link->client.evadtsConnectedChanged(true);
    QVERIFY(!manager.protocol(AuditDevicesManager::Slave)->isSessionInProgress());
}

// Supplies a main() with a QCoreApplication and no GUI. The moc file has to be included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestAuditLineOverDodivevav)
#include "tst_auditlineoverdodivevav.moc"
