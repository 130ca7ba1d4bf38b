/*
 * Drives a serial interface that runs over a network channel against a fake board on the local
 * host: set-up, 8-bit and 9-bit traffic, lost connections and failed construction. init() builds a
 * fresh board, settings, environment and client for each test and data row, and the PaymentUart
 * last, since it takes its channel from the environment. Most tests then call up(), which connects
 * and waits for the serial set-up, before they send or write bytes. Events arrive through the
 * event loop, so results that depend on the board are awaited with a time limit.
 */
#include "DeathTest.h"
#include "FakeDodivevavBoard.h"
#include "LogLineCount.h"
#include "LogTestHelpers.h"
#include "TestHardware.h"

#include "Log.h"
#include "uart/UartOverEthernetInterface.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString const Host = QStringLiteral("127.0.0.1");

// Fixes the base constructor's arguments so that tests can build it with none. The channel is not
// among them: it comes from the global hardware environment, which must be ready beforehand.
class PaymentUart : public UartOverEthernetInterface
{
public:
    PaymentUart()
        : UartOverEthernetInterface(QStringLiteral("payment"), RotatingLogFileConfiguration { 1.0f, 1, false }, nullptr)
    {
    }
    int interfaceType() const override { return 99; }
};

// "00-41" for (false, 0x41): the 9-bit bytes read, in order.
QStringList spelled(QVector<QPair<bool, quint8>> const &pairs)
{
    // Two padded hex digits keep the entries uniform: (true, 0x05) becomes 1-05. Strings also make
    // a failed list comparison readable.
    QStringList items;
    for (auto const &pair : pairs)
        items.append(QStringLiteral("%1-%2").arg(pair.first ? 1 : 0).arg(pair.second, 2, 16, QLatin1Char('0')));
    return items;
}

// Expected payload of a 0x30 frame, nine bytes: five fixed ones, then data bits, 1, parity and 0.
// serialSetup(9, 0) ends in 09 01 00 00. The casts to char append raw byte values and not digits.
QByteArray serialSetup(int bits, int parity)
{
    return QByteArray::fromHex("0fa0002580") + char(bits) + char(1) + char(parity) + char(0);
}

} // namespace

class TestUartOverEthernet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void setupFollowsTheChannels();
    void otherTerminationStatusIsNoSetup();
    void nineBitSplits_data();
    void nineBitSplits();
    void eightBitBytesOneByOne();
    void badModeByteFlushes();
    void writes_data();
    void writes();
    void losingThePaymentChannel();
    void pollTimeoutAndError();
    void closeDisablesTheChannel();
    void missingPaymentInterfaceEndsTheProcess();

private:
    void up();
    // Sets 9 data bits and waits until the board acknowledged the new set-up.
    void nineBits();
    // Sends bytes on the payment channel and waits until the client handed them on.
    void sendAndWait(QByteArray const &bytes);

    QTemporaryDir m_dir;
    std::unique_ptr<FakeDodivevavBoard> m_board;
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
    std::unique_ptr<Dodivevav> m_client;
    std::unique_ptr<PaymentUart> m_uart;
    // Advanced by the connection made in init(); sendAndWait() derives its target from it.
    int m_receivedByClient = 0;
};

void TestUartOverEthernet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    initTestPaths(m_dir);
    // Set before the first client exists. Tests that drop a connection wait at most ten seconds
    // for it to come back, so the delay must stay well below that.
    DodivevavInterface::setReconnectDelay(100);
}

void TestUartOverEthernet::init()
{
    m_board = std::make_unique<FakeDodivevavBoard>();
    // The board must be running before a test initialises the client that connects to it.
    QVERIFY(m_board->start());
    m_settings = std::make_unique<TestHardwareSettings>();
    // The environment receives a plain pointer, so m_settings has to outlive it; cleanup() keeps
    // to that.
    m_environment = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
    m_client = std::make_unique<Dodivevav>(Host, Dodivevav::ModeDodivevavBoard);
    m_board->attach(*m_client);
    // Must precede the PaymentUart, whose constructor ends the process when it finds no payment
    // interface here.
    m_environment->setDodivevav(m_client.get());
    m_uart = std::make_unique<PaymentUart>();
    m_receivedByClient = 0;
    // Queued to this thread after the interface's own connection: counted once the interface has them.
    connect(m_client->paymentInterface(), &DodivevavInterface::dataReceived, this,
        [this](uint, QByteArray const &data) { m_receivedByClient += data.size(); });
}

void TestUartOverEthernet::cleanup()
{
    // The order follows use: the UART goes before the client whose channel it uses, the
    // environment before the client and settings it points to, and the board last, so the client
    // still has its peer while it shuts down.
    m_uart.reset();
    m_environment.reset();
    m_client.reset();
    m_settings.reset();
    m_board.reset();
}

// Waits in two steps because a connected line is not yet usable: writes are refused until the
// board has acknowledged the set-up. A failed check in this helper returns only from the helper,
// so the calling test carries on and fails later.
void TestUartOverEthernet::up()
{
    m_client->init(false);
    // The name has no effect on which channel is opened; other tests pass an empty one.
    QVERIFY(m_uart->open(QStringLiteral("unused")));
    QTRY_VERIFY_WITH_TIMEOUT(m_uart->isOpen(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_uart->isSerialSetupDone(), 10000);
}

void TestUartOverEthernet::nineBits()
{
    // Created before the width changes, so the acknowledgement cannot slip past it.
    QSignalSpy status(m_client.get(), &Dodivevav::lastCommandTerminationStatus);
    QVERIFY(m_uart->setDatabits(9));
    QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), 10000);
    // The signal's first argument is the command being acknowledged, here the 0x30 set-up.
    QCOMPARE(status.first().first().value<uchar>(), uchar(0x30));
    QVERIFY(m_uart->isSerialSetupDone());
}

void TestUartOverEthernet::sendAndWait(QByteArray const &bytes)
{
    // Bytes are counted instead of signals, because a stream may deliver them in other pieces than
    // they were sent in.
    int const target = m_receivedByClient + bytes.size();
    m_board->sendRaw(Dodivevav::InterfacePayment, bytes);
    QTRY_COMPARE_WITH_TIMEOUT(m_receivedByClient, target, 10000);
}

void TestUartOverEthernet::setupFollowsTheChannels()
{
    LogLineCatcher log;
    QVERIFY(!m_uart->isOpen());
    // Writing before open() is refused and logs exactly one error.
    QVERIFY(!m_uart->writeBytes(QByteArray("x")));
    QCOMPARE(countLines(log, LogLevel::Error,
                 QStringLiteral("virtual bool UartOverEthernetInterface::writeBytes(const QByteArray&) Interface is "
                                "not opened !")),
        1);
    up();
    // Opening alone triggers the first set-up, with 8 data bits and parity value 1.
    QList<FakeDodivevavBoard::ReceivedFrame> setups = m_board->frames(0x30);
    QCOMPARE(setups.size(), 1);
    QCOMPARE(setups.first().data.toHex(), serialSetup(8, 1).toHex());

    // A new width is set up on the board again before the line is usable.
    QVERIFY(m_uart->setDatabits(9));
    // The new width is reported at once, while the frame reaches the board later and has to be
    // awaited. With 9 bits the parity byte becomes 0.
    QCOMPARE(m_uart->databits(), 9);
    QTRY_COMPARE_WITH_TIMEOUT(m_board->frames(0x30).size(), 2, 10000);
    QCOMPARE(m_board->frames(0x30).last().data.toHex(), serialSetup(9, 0).toHex());
    QVERIFY(m_uart->setBaudrate(19200)); // the line always runs at 9600
    QCOMPARE(m_board->frames(0x30).size(), 2);

    // A board that reconnects its payment channel is set up anew.
    m_board->dropConnections(Dodivevav::InterfacePayment);
    // The loss must be seen before waiting for the new set-up; otherwise the flag left from the
    // old connection could satisfy that wait.
    QTRY_VERIFY_WITH_TIMEOUT(!m_uart->isOpen(), 10000);
    QVERIFY(!m_uart->isSerialSetupDone());
    QTRY_VERIFY_WITH_TIMEOUT(m_uart->isSerialSetupDone(), 10000);
    // One frame for 8 bits, one for 9 bits and one after the reconnect, which repeats the 9-bit
    // set-up and not the initial one.
    QCOMPARE(m_board->frames(0x30).size(), 3);
    QCOMPARE(m_board->frames(0x30).last().data.toHex(), serialSetup(9, 0).toHex());
}

void TestUartOverEthernet::otherTerminationStatusIsNoSetup()
{
    // A silent board still records the set-up frame but does not acknowledge it, so the test can
    // send the replies by hand.
    m_board->setFault(FakeDodivevavBoard::FaultSilent);
    m_client->init(false);
    QVERIFY(m_uart->open(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_uart->isOpen(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_board->frames(0x30).size(), 1, 10000);
    QSignalSpy status(m_client.get(), &Dodivevav::lastCommandTerminationStatus);
    // The first payload byte names the acknowledged command. The spy shows that this reply for
    // 0x4a arrived, yet the set-up stays pending because only 0x30 completes it.
    m_board->sendFrame(0x40, QByteArray::fromHex("4a00"));
    QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 10000);
    QVERIFY(!m_uart->isSerialSetupDone());
    QVERIFY(!m_uart->writeBytes(QByteArray("x")));
    m_board->sendFrame(0x40, QByteArray::fromHex("3001")); // the status byte is not looked at
    QTRY_VERIFY_WITH_TIMEOUT(m_uart->isSerialSetupDone(), 10000);
    QVERIFY(m_uart->writeBytes(QByteArray("x")));
}

void TestUartOverEthernet::nineBitSplits_data()
{
    QTest::addColumn<QList<int>>("chunks");
    // Three pairs of mode byte and data byte: 00 41, 01 42 and 00 43 read as 0-41, 1-42 and 0-43.
    QByteArray const stream = QByteArray::fromHex("004101420043");
    // Cuts the six bytes at positions 1 to 5. Odd positions part a mode byte from its data byte,
    // so the half pair has to be kept until the rest arrives.
    for (int split = 1; split < stream.size(); ++split)
        QTest::addRow("split after %d", split) << QList<int> { split, int(stream.size()) - split };
    QTest::newRow("byte by byte") << QList<int> { 1, 1, 1, 1, 1, 1 };
    QTest::newRow("whole") << QList<int> { int(stream.size()) };
}

void TestUartOverEthernet::nineBitSplits()
{
    QFETCH(QList<int>, chunks);
    up();
    nineBits();

    QVector<QPair<bool, quint8>> read;
    connect(m_uart.get(), &AbstractHardwareInterface::pollDataReady, this, [this, &read] {
        quint8 byte = 0;
        bool address = false;
        // Reads until nothing complete is left, as one signal may stand for several pairs. A lone
        // mode byte must yield no pair.
        while (m_uart->readByte(byte, address))
            read.append({ address, byte });
    });
    QSignalSpy errors(m_uart.get(), &AbstractHardwareInterface::pollError);

    QByteArray const stream = QByteArray::fromHex("004101420043");
    int offset = 0;
    for (int const size : qAsConst(chunks)) {
        // Waiting after each chunk keeps neighbours from merging into one delivery, which would
        // hide the split under test.
        sendAndWait(stream.mid(offset, size));
        offset += size;
    }
    QTRY_COMPARE_WITH_TIMEOUT(spelled(read), (QStringList { "0-41", "1-42", "0-43" }), 10000);
    QCOMPARE(m_uart->pendingByteCount(), 0);
    // A half pair is a normal state while more data is on its way and must not be reported as an
    // error.
    QCOMPARE(errors.count(), 0);
    // The lambda refers to the local list, but m_uart lives on until cleanup(); a signal after
    // this function returned would write to a dead object.
    disconnect(m_uart.get(), &AbstractHardwareInterface::pollDataReady, this, nullptr);
}

void TestUartOverEthernet::eightBitBytesOneByOne()
{
    up();
    QSignalSpy ready(m_uart.get(), &AbstractHardwareInterface::pollDataReady);
    sendAndWait("ABC");
    // Each byte is announced on its own with 8 data bits, however the bytes were grouped on the
    // network.
    QCOMPARE(ready.count(), 3);
    QByteArray read;
    quint8 byte = 0;
    while (m_uart->readByte(byte))
        read.append(char(byte));
    QCOMPARE(read, QByteArray("ABC"));
    bool address = false;
    // The loop above drained the buffer, so the form that also returns the mode bit finds nothing
    // either.
    QVERIFY(!m_uart->readByte(byte, address));
}

void TestUartOverEthernet::badModeByteFlushes()
{
    up();
    nineBits();
    LogLineCatcher log;
    // 02 is neither of the two mode values. From there on the pairing cannot be relied on, so the
    // whole buffer is dropped, even the well-formed 00 42 at its end.
    sendAndWait(QByteArray::fromHex("02410042"));
    quint8 byte = 0;
    bool address = false;
    QVERIFY(!m_uart->readByte(byte, address));
    QCOMPARE(m_uart->pendingByteCount(), 0);
    QCOMPARE(
        countLines(log, LogLevel::Warning, QStringLiteral("Mode byte is not address or data byte, flushing !")), 1);
}

void TestUartOverEthernet::writes_data()
{
    QTest::addColumn<int>("bits");
    // Selects the branch of the switch in writes(): 0 is a byte with mode bit, 1 a list of pairs,
    // 2 a byte array and 3 a single plain byte.
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("error");
    QString const modeError = QStringLiteral("Can't write mode bit with 8 data bits !");
    QTest::newRow("9-bit address byte") << 9 << 0 << true << QByteArray::fromHex("0141") << QString();
    // Each pair is sent as mode byte then data byte: (false, 0x10) and (true, 0x20) become 00 10
    // 01 20.
    QTest::newRow("9-bit pairs") << 9 << 1 << true << QByteArray::fromHex("00100120") << QString();
    QTest::newRow("plain bytes") << 8 << 2 << true << QByteArray("xyz") << QString();
    QTest::newRow("plain byte") << 8 << 3 << true << QByteArray("x") << QString();
    // With 8 data bits there is no place for a mode bit, so both forms that carry one are refused
    // and send nothing.
    QTest::newRow("mode bit with 8 bits") << 8 << 0 << false << QByteArray() << modeError;
    QTest::newRow("pairs with 8 bits") << 8 << 1 << false << QByteArray() << modeError;
}

void TestUartOverEthernet::writes()
{
    QFETCH(int, bits);
    QFETCH(int, operation);
    QFETCH(bool, ok);
    QFETCH(QByteArray, sent);
    QFETCH(QString, error);
    up();
    if (bits == 9) {
        nineBits();
    }
    // Created after the set-up, so that only the write itself is judged.
    LogLineCatcher log;
    bool result = false;
    switch (operation) {
    case 0:
        result = m_uart->writeByte(quint8(0x41), true);
        break;
    case 1:
        result = m_uart->writeBytes(QVector<QPair<bool, quint8>> { { false, 0x10 }, { true, 0x20 } });
        break;
    case 2:
        result = m_uart->writeBytes(QByteArray("xyz"));
        break;
    default:
        result = m_uart->writeByte(quint8('x'));
        break;
    }
    QCOMPARE(result, ok);
    if (ok) {
        QTRY_COMPARE_WITH_TIMEOUT(m_board->received(Dodivevav::InterfacePayment), sent, 10000);
    } else {
        QCOMPARE(countLines(log, LogLevel::Error, error), 1);
        // That nothing arrives cannot be awaited, so a short pause gives stray bytes time to reach
        // the board before the check.
        QTest::qWait(100);
        QCOMPARE(m_board->received(Dodivevav::InterfacePayment), QByteArray());
    }
}

void TestUartOverEthernet::losingThePaymentChannel()
{
    up();
    // Left unread on purpose, so that the lost connection has pending bytes to discard.
    sendAndWait("AB");
    QCOMPARE(m_uart->pendingByteCount(), 2);
    QSignalSpy errors(m_uart.get(), &AbstractHardwareInterface::pollError);
    LogLineCatcher log;
    m_board->dropConnections(Dodivevav::InterfacePayment);
    // At least one error is asked for, not an exact number. The pending count is then 0 because
    // bytes from before the break are not handed out after it.
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 1, 10000);
    QCOMPARE(m_uart->pendingByteCount(), 0);
    QVERIFY(!m_uart->writeByte(quint8(1)));
    // Payment bytes stay out of the Info log.
    QCOMPARE(countLines(log, LogLevel::Debug,
                 QStringLiteral("virtual void UartOverEthernetInterface::clearIncomingData() deleting  0x41 0x42")),
        1);
    QCOMPARE(countLines(log, LogLevel::Info, QStringLiteral("deleting")), 0);
}

void TestUartOverEthernet::pollTimeoutAndError()
{
    // The spies exist before the connection is made, so errors signalled while connecting are
    // counted as well; errorsAtStart takes them out of the later comparison.
    QSignalSpy errors(m_uart.get(), &AbstractHardwareInterface::pollError);
    QSignalSpy timeouts(m_uart.get(), &AbstractHardwareInterface::pollTimeout);
    QSignalSpy ready(m_uart.get(), &AbstractHardwareInterface::pollDataReady);
    up();
    int const errorsAtStart = errors.count();
    // With nothing sent, the wait must end in a timeout only, with neither data nor a new error
    // signalled.
    QVERIFY(m_uart->startReception(50));
    QTRY_VERIFY_WITH_TIMEOUT(timeouts.count() >= 1, 10000);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(errors.count(), errorsAtStart);
    // A timeout does not end reception: after continuing, the next byte is announced as usual.
    QVERIFY(m_uart->continueReception());
    sendAndWait("Z");
    QCOMPARE(ready.count(), 1);
}

void TestUartOverEthernet::closeDisablesTheChannel()
{
    up();
    QVERIFY(m_uart->close());
    // close() takes the client's channel out of use, and the effect is awaited because it does not
    // have to be immediate. Opening again must enable the same channel.
    QTRY_VERIFY_WITH_TIMEOUT(!m_client->paymentInterface()->isEnabled(), 10000);
    QVERIFY(m_uart->open(QString()));
    QTRY_VERIFY_WITH_TIMEOUT(m_client->paymentInterface()->isEnabled(), 10000);
}

namespace {

// The constructor is the whole case: it needs the payment interface of the environment, and none
// has been set up when this runs.
void deathCase(QString const &name)
{
    if (name == QLatin1String("noPaymentInterface")) {
        PaymentUart uart; // no hardware environment
    }
}

} // namespace

void TestUartOverEthernet::missingPaymentInterfaceEndsTheProcess()
{
    DeathResult const result = runDeathCase(QStringLiteral("noPaymentInterface"));
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 1);
    // The output must name the failed condition too, so changing how the constructor reaches the
    // interface changes this text.
    QVERIFY2(result.output.contains(QStringLiteral("RELEASE ASSERT failure: Payment interface not created! ( "
                                                   "gHardwareEnv->dodivevav()->paymentInterface() )")),
        qPrintable(result.output));
}

ZT_DEATH_TEST_MAIN(TestUartOverEthernet, deathCase)
#include "tst_uartoverethernet.moc"
