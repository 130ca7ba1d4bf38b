/*
 * Exchanges real bytes between the serial-port UART and a plain QSerialPort at the two ends of a
 * pseudo-terminal pair, and checks settings, logging and the reception loop on the way. init()
 * builds a new pair before each test function and data row, and cleanup() drops the peer port
 * before the pair that carries it. Tests that need the far end call openPeer(), which depends on
 * the pair being started. QSerialPort moves its data through the event loop, so the tests wait for
 * bytes with QTRY macros instead of reading straight away.
 */
#include "LogCounting.h"
#include "LoopRecorder.h"
#include "PtyPair.h"
#include "TestDumpConfiguration.h"

#include "Log.h"
#include "uart/QSerialPortUartInterface.h"

#include <QDir>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

using zthardwareclasses::uart::QSerialPortUartInterface;
using zthardwareclasses::uart::byte::ByteVector;

namespace {

// Returns the interface closed, so that each test can choose the path to open or make settings
// first.
std::unique_ptr<QSerialPortUartInterface> makeUart()
{
    return std::make_unique<QSerialPortUartInterface>(
        QStringLiteral("serial"), QStringLiteral("serial.txt"), Log::Hardware, testDumpConfiguration(), nullptr);
}

} // namespace

// The serial-port UART over a real pseudo-terminal pair: the interface on one side, a plain port on the other.
class TestSerialPort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openAndClose();
    void bytesBothWays();
    void receivedBytesWakeTheLoop();
    void dataBitsAreLimitedToEight();
    void baudrateRange_data();
    void baudrateRange();
    void settingsWhileClosed();
    void destructionWhileReceiving();

private:
    bool openPeer();

    std::unique_ptr<PtyPair> m_pty;
    // Stays null in tests that never call openPeer(); resetting a null pointer in cleanup() does
    // nothing.
    std::unique_ptr<QSerialPort> m_peer;
};

void TestSerialPort::initTestCase()
{
    // A skip in initTestCase() skips every test function of the class, so none of them runs
    // without a pair.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is not installed: the serial-port tests need it for a pseudo-terminal pair "
              "(scripts/install-deps.sh installs it)");
    QThreadPool::globalInstance()->setMaxThreadCount(8);
}

void TestSerialPort::init()
{
    m_pty = std::make_unique<PtyPair>();
    // A failed check in init() keeps the test function from running, so tests may use m_pty
    // without looking at it again.
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
}

void TestSerialPort::cleanup()
{
    // The interface under test is a local of the test function and is already destroyed here, so
    // neither end is in use when the pair goes.
    m_peer.reset();
    m_pty.reset();
}

// Replaces the port of an earlier call, if there was one. The caller has to check the result,
// since the port object exists even when opening failed.
bool TestSerialPort::openPeer()
{
    m_peer = std::make_unique<QSerialPort>(m_pty->second());
    return m_peer->open(QIODevice::ReadWrite);
}

void TestSerialPort::openAndClose()
{
    LogLineCatcher log;
    auto uart = makeUart();
    QCOMPARE(uart->interfaceType(), 6);
    QVERIFY(!uart->isOpen());

    QTemporaryDir dir;
    // A name inside a newly created, empty directory, so the path is sure not to exist.
    QString const missing = QDir(dir.path()).filePath(QStringLiteral("no-such-tty"));
    QVERIFY(!uart->open(missing));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Failed opening serial port")), 1);
    QVERIFY(hasLine(log, missing));

    QVERIFY(uart->open(m_pty->first()));
    QVERIFY(uart->isOpen());
    // Drops the warning left by the failed open, so that the size check below sees only what the
    // second open on an open interface logs, which is nothing.
    log.lines.clear();
    QVERIFY(!uart->open(m_pty->first()));
    QCOMPARE(log.lines.size(), 0);

    QVERIFY(uart->close());
    QVERIFY(!uart->isOpen());
    QVERIFY(!uart->close());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Interface is not opened")), 1);

    // Writing while closed reaches nothing.
    QVERIFY(!uart->writeByte(0x01));
}

void TestSerialPort::bytesBothWays()
{
    auto uart = makeUart();
    QVERIFY(uart->open(m_pty->first()));
    QVERIFY(openPeer());

    // The values cover a zero byte, which must not end the transfer, and bytes with the top bit
    // set, which need all eight data bits.
    QByteArray const request = QByteArray::fromHex("00017f80ff");
    QVERIFY(uart->writeBytes(request));
    QVERIFY(uart->writeByte(0x42));
    QByteArray atPeer;
    // The expression runs again on each retry and adds what has arrived since. It waits for six
    // bytes: five of the request and the single 0x42.
    QTRY_VERIFY((atPeer += m_peer->readAll()).size() >= request.size() + 1);
    QCOMPARE(atPeer, request + QByteArray("\x42"));

    // The ninth-bit forms are never available on this line.
    QVERIFY(!uart->writeByte(0x01, true));
    QVERIFY(!uart->writeBytes(QVector<QPair<bool, quint8>> { { true, 0x01 } }));

    QByteArray const answer = QByteArray::fromHex("a55a0010");
    m_peer->write(answer);
    QByteArray atUart;
    quint8 byte = 0;
    bool ninth = false;
    // The lambda is called on the spot at each retry, so an answer that arrives in pieces builds
    // up in atUart until all four bytes are there.
    QTRY_VERIFY([&] {
        while (uart->readByte(byte))
            atUart.append(char(byte));
        return atUart.size() >= answer.size();
    }());
    QCOMPARE(atUart, answer);

    m_peer->write("\x01");
    // Once the peer has passed the byte on, the 50 ms below let it reach the interface. The
    // ninth-bit read is then refused although a byte is there.
    QTRY_VERIFY(!m_peer->bytesToWrite());
    QTest::qWait(50);
    QVERIFY(!uart->readByte(byte, ninth));

    // clearIncomingData drops both what was queued and what the port still holds.
    uart->clearIncomingData();
    QVERIFY(!uart->readByte(byte));
}

void TestSerialPort::receivedBytesWakeTheLoop()
{
    auto uart = makeUart();
    QVERIFY(uart->open(m_pty->first()));
    QVERIFY(openPeer());
    LoopRecorder recorder(uart.get());

    QVERIFY(uart->startReception(60000));
    // Lets the loop fall asleep first, so that the bytes have to wake it.
    QTest::qWait(20);
    m_peer->write("\x10\x11");
    QTRY_COMPARE(recorder.total(), 1);
    QCOMPARE(recorder.reports().first(), LoopRecorder::DataReady);

    // An exchange whose answer comes in two parts: the owner resumes for the rest.
    QByteArray received;
    quint8 byte = 0;
    while (uart->readByte(byte))
        received.append(char(byte));
    // Only a short read resumes. If both bytes came with the first report, a resumed loop would
    // wait for data that never comes and no second report would follow.
    if (received.size() < 2) {
        QVERIFY(uart->continueReception());
        QTRY_COMPARE(recorder.total(), 2);
        while (uart->readByte(byte))
            received.append(char(byte));
    }
    QCOMPARE(received, QByteArray("\x10\x11"));

    QVERIFY(uart->startReception(30));
    // Compares the last report instead of a total, because one or two reports have been made by
    // now. The last one was DataReady, so the check passes only after the new exchange has timed
    // out.
    QTRY_COMPARE(recorder.reports().last(), LoopRecorder::Timeout);
}

void TestSerialPort::dataBitsAreLimitedToEight()
{
    LogLineCatcher log;
    auto uart = makeUart();
    QVERIFY(uart->open(m_pty->first()));
    QVERIFY(openPeer());
    LoopRecorder recorder(uart.get());
    QVERIFY(uart->startReception(60000));
    m_peer->write("\x01\x02");
    QTRY_COMPARE(recorder.total(), 1); // the bytes are queued

    QVERIFY(!uart->setDatabits(9));
    QVERIFY(hasLine(log, QStringLiteral("Unsupported databits 9")));
    QCOMPARE(countLines(log, LogLevel::Error, Log::Hardware, QStringLiteral("Unsupported databits")), 1);
    QCOMPARE(uart->databits(), 8);
    // The software part flushed the 8-bit bytes first.
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("flushing data")), 1);
    quint8 byte = 0;
    bool ninth = false;
    // Both read forms must find the queue empty, so the flushed bytes did not turn up in ninth-bit
    // form either.
    QVERIFY(!uart->readByte(byte));
    QVERIFY(!uart->readByte(byte, ninth));

    // Asking for the width already in force succeeds, even right after a refusal.
    QVERIFY(uart->setDatabits(8));
}

void TestSerialPort::baudrateRange_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1200") << 1200 << true;
    QTest::newRow("19200") << 19200 << true;
    QTest::newRow("115200") << 115200 << true;
    // The refused rows lie one below the lowest accepted rate and at the next common rate above
    // the highest.
    QTest::newRow("1199") << 1199 << false;
    QTest::newRow("230400") << 230400 << false;
}

void TestSerialPort::baudrateRange()
{
    QFETCH(int, rate);
    QFETCH(bool, accepted);
    LogLineCatcher log;
    auto uart = makeUart();
    QVERIFY(uart->open(m_pty->first()));
    QCOMPARE(uart->setBaudrate(rate), accepted);
    // A refused rate leaves the initial 9600 in place.
    QCOMPARE(uart->baudrate(), accepted ? rate : 9600);
    QCOMPARE(countLines(log, LogLevel::Error, Log::Hardware, QStringLiteral("Unsupported baudrate")), accepted ? 0 : 1);
}

// Settings made while closed are kept by the port; the software part still says it is not opened.
void TestSerialPort::settingsWhileClosed()
{
    LogLineCatcher log;
    auto uart = makeUart();
    QVERIFY(uart->setBaudrate(19200));
    QVERIFY(uart->setDatabits(7));
    // One warning for each of the two setters, although both return true and their values are
    // kept.
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Hardware, QStringLiteral("Not opened")), 2);
    QCOMPARE(uart->baudrate(), 19200);
    QCOMPARE(uart->databits(), 7);
    QVERIFY(uart->open(m_pty->first()));
}

void TestSerialPort::destructionWhileReceiving()
{
    QVERIFY(openPeer());
    auto uart = makeUart();
    QVERIFY(uart->open(m_pty->first()));
    LoopRecorder recorder(uart.get());
    QVERIFY(uart->startReception(60000));
    m_peer->write("\x01");
    QTRY_COMPARE(recorder.total(), 1);
    quint8 byte = 0;
    // The byte must be taken out before resuming, or the new loop would report it at once instead
    // of sleeping.
    QVERIFY(uart->readByte(byte));
    QVERIFY(uart->continueReception());
    QTest::qWait(20);
    uart.reset(); // closes the port and stops the running loop first
    QTest::qWait(20);
    // The interrupted exchange adds neither a DataReady nor a Timeout report.
    QCOMPARE(recorder.total(), 1);
}

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
