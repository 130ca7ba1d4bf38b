/*
 * Checks the audit line in two settings. A recording line, which notes the bytes written and the
 * actions on its port, serves for line times, retransmission, the infrared echo count and the
 * programming of the converter. A real AuditUartInterface on one end of a pseudo-terminal pair
 * serves for opening, reception and rate changes, with a plain serial port on the other end where
 * bytes are exchanged. Log lines are part of the expected behaviour: a catcher counts them from
 * its creation on, so the counts add up within a test.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "PtyPair.h"
#include "RecordingAuditLine.h"

#include "Log.h"
#include "LogNode.h"
#include "uart/AuditUartInterface.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_AuditLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lineTime_data();
    void lineTime();
    void retransmissionCopy();
    void irdaDropCount();
    void converterRates_data();
    void converterRates();
    void converterProgramming_data();
    void converterProgramming();
    void converterRefusesRate();
    void converterFrameRefused();
    void converterNeedsOpenLine();
    void openStartStopTwice();
    void badWrites();
    void bytesBothWays();
    void rateChanges();
    void receptionPoll();
    void receptionErrorClosesLine();

private:
    bool openPeer();

    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<QSerialPort> m_peer;
};

void tst_AuditLine::initTestCase()
{
    LogNode::instance();
    // QSKIP in initTestCase() skips all tests of the class, including those that use only the
    // recording line, because init() starts a pair for each of them.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is not installed: the audit line tests need a pseudo-terminal pair");
}

void tst_AuditLine::init()
{
    // init() runs before each test and each data row, so no unread bytes or port settings carry
    // over from the one before.
    m_pty = std::make_unique<PtyPair>();
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
}

void tst_AuditLine::cleanup()
{
    // The peer port is closed before the pair it is opened on goes away.
    m_peer.reset();
    m_pty.reset();
}

bool tst_AuditLine::openPeer()
{
    // The line under test takes the first end of the pair, the peer the second. No rate is set, as
    // a pseudo-terminal carries bytes whatever rate its ends are set to.
    m_peer = std::make_unique<QSerialPort>(m_pty->second());
    return m_peer->open(QIODevice::ReadWrite);
}

void tst_AuditLine::lineTime_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("milliseconds");
    // The expected times count ten bits for a byte, drop the fraction and add one millisecond: 243
    // * 10 * 1000 / 9600 = 253.1 gives 254, and no bytes at all still give 1.
    QTest::newRow("block at 9600") << 9600 << 243 << 254;
    QTest::newRow("one byte at 9600") << 9600 << 1 << 2;
    QTest::newRow("none at 9600") << 9600 << 0 << 1;
    QTest::newRow("block at 115200") << 115200 << 243 << 22;
    // Here the division has no remainder, 16392 * 10000 / 1200 = 136600, and the extra millisecond
    // is still added.
    QTest::newRow("big frame at 1200") << 1200 << 16392 << 136601;
    QTest::newRow("rate 0") << 0 << 243 << 0;
}

void tst_AuditLine::lineTime()
{
    QFETCH(int, rate);
    QFETCH(int, bytes);
    QFETCH(int, milliseconds);
    RecordingAuditLine line;
    QVERIFY(line.open(QStringLiteral("rec")));
    // For the row with rate 0 the line is told no rate at all: baudrate() then has to be 0, and
    // txTime() has to answer 0 for a time it cannot work out.
    if (rate != 0)
        line.onBaudrateChangeRequired(rate);
    QCOMPARE(line.baudrate(), rate);
    QCOMPARE(line.txTime(bytes), milliseconds);
}

void tst_AuditLine::retransmissionCopy()
{
    RecordingAuditLine line;
    QVERIFY(line.open(QStringLiteral("rec")));
    QByteArray small(100, 'a');
    QByteArray big(2000, 'b');
    QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(small.data()), small.size()));
    // The capacity is the frame plus 1024 bytes: 100 + 1024 = 1124. The next frame of 2000 does
    // not fit, so it grows to 2000 + 1024 = 3024.
    QCOMPARE(line.retransmissionBufferSize(), 1124);
    QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(big.data()), big.size()));
    QCOMPARE(line.retransmissionBufferSize(), 3024);
    QCOMPARE(line.retransmissionLength(), 2000);
    // A smaller frame keeps the capacity.
    QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(small.data()), 10));
    QCOMPARE(line.retransmissionBufferSize(), 3024);
    // The length follows the latest frame while the capacity does not, so a rewrite sends 10 bytes
    // and not the whole buffer.
    QCOMPARE(line.retransmissionLength(), 10);
    QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(big.data()), big.size()));

    // Clears the record, so that the entries compared below come from onRewriteBuffer() alone.
    line.written.clear();
    QVERIFY(line.onRewriteBuffer());
    QCOMPARE(line.written.size(), 1);
    QCOMPARE(line.written.first(), big);
    // Sent again, not copied again: a frame changed by its owner afterwards does not reach the copy.
    big.fill('c');
    QVERIFY(line.onRewriteBuffer());
    QCOMPARE(line.written.last(), QByteArray(2000, 'b'));
    QCOMPARE(line.retransmissionLength(), 2000);

    // Capacity and length have to go back to 0 together, or a later rewrite would refer to memory
    // that is gone.
    line.freeRetransmissionBuffer();
    QCOMPARE(line.retransmissionBufferSize(), 0);
    QCOMPARE(line.retransmissionLength(), 0);
}

void tst_AuditLine::irdaDropCount()
{
    LogLineCatcher log;
    RecordingAuditLine line;
    QVERIFY(line.open(QStringLiteral("rec")));
    line.onBaudrateChangeRequired(9600);
    QVERIFY(line.setIrdaEnabled(true));
    QByteArray frame(10, 'x');
    for (int i = 0; i < 3; ++i)
        QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(frame.data()), frame.size()));
    // Each frame adds its length to the echo that reception has to drop: 3 * 10 = 30.
    QCOMPARE(line.irdaRxBytesToDrop(), 30);

    line.failWrites = true;
    QVERIFY(!line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(frame.data()), frame.size()));
    // A failed write clears the whole count, including the 30 bytes of the earlier frames, rather
    // than leaving it as it was.
    QCOMPARE(line.irdaRxBytesToDrop(), 0);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Failed in write !")), 1);

    line.failWrites = false;
    QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(frame.data()), frame.size()));
    QCOMPARE(line.irdaRxBytesToDrop(), 10);
    QVERIFY(line.setIrdaEnabled(false));
    // Switching infrared off discards the 10 bytes still expected; otherwise real input would be
    // dropped in their place.
    QCOMPARE(line.irdaRxBytesToDrop(), 0);
    // Without infrared nothing is counted.
    QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(frame.data()), frame.size()));
    QCOMPARE(line.irdaRxBytesToDrop(), 0);
}

void tst_AuditLine::converterRates_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("control");
    int const rates[] = { 115200, 57600, 38400, 19200, 14400, 12800, 9600, 7200, 4800, 3600, 2400, 1800, 1200 };
    // The control byte is 0x10 combined with the rate's place in the list, so the order of the
    // list matters: 115200 at place 0 gives 0x10, 9600 at 6 gives 0x16 and 1200 at 12 gives 0x1c.
    for (int i = 0; i < 13; ++i)
        QTest::addRow("%d", rates[i]) << rates[i] << (0x10 | i);
}

void tst_AuditLine::converterRates()
{
    QFETCH(int, rate);
    QFETCH(int, control);
    // Starts with a value no rate has, so a lookup that returns true without setting the code
    // fails the comparison.
    quint8 code = 0xff;
    QVERIFY(AbstractAuditUartInterface::toim4232ByteForBaudrate(rate, &code));
    QCOMPARE(0x10 | code, control);

    RecordingAuditLine line;
    QVERIFY(line.open(QStringLiteral("rec")));
    QVERIFY(line.sendToim4232ConfigFrame(rate));
    QCOMPARE(line.written.size(), 1);
    // A single byte goes out, whatever the rate.
    QCOMPARE(line.written.first(), QByteArray(1, char(control)));
    // The control byte is neither kept for retransmission nor counted as echo.
    QCOMPARE(line.retransmissionLength(), 0);
    QCOMPARE(line.irdaRxBytesToDrop(), 0);
}

void tst_AuditLine::converterProgramming_data()
{
    QTest::addColumn<int>("storedRate");
    QTest::addColumn<int>("newRate");
    QTest::addColumn<QStringList>("events");
    // The entries are the actions on the port in their order, with the written byte in
    // hexadecimal. RTS is off while the control byte is sent and comes on again only after the
    // flush.
    QStringList const at9600 { QStringLiteral("rts on"), QStringLiteral("rts off"), QStringLiteral("write 16"),
        QStringLiteral("flush"), QStringLiteral("rts on") };
    QTest::newRow("switched on at 9600") << 9600 << 0 << at9600;
    // The port leaves 9600 for the stored rate after the control byte.
    QTest::newRow("switched on at 19200")
        << 19200 << 0
        << QStringList { QStringLiteral("rts on"), QStringLiteral("rate 9600"), QStringLiteral("rts off"),
               QStringLiteral("write 13"), QStringLiteral("flush"), QStringLiteral("rate 19200"),
               QStringLiteral("rts on") };
    // The port already runs at 9600, so no step to that rate comes first. The change to 2400 has
    // to wait for the flush: made earlier, it would hit the control byte still on its way out.
    QTest::newRow("2400 while on")
        << 9600 << 2400
        << QStringList { QStringLiteral("rts off"), QStringLiteral("write 1a"), QStringLiteral("flush"),
               QStringLiteral("rate 2400"), QStringLiteral("rts on") };
}

void tst_AuditLine::converterProgramming()
{
    QFETCH(int, storedRate);
    QFETCH(int, newRate);
    QFETCH(QStringList, events);
    RecordingAuditLine line;
    QVERIFY(line.open(QStringLiteral("rec")));
    QSignalSpy changes(&line, &AbstractAuditUartInterface::notifyBaudrateChange);
    line.onBaudrateChangeRequired(storedRate);
    // A newRate of 0 marks the rows that test switching on; the other row changes the rate while
    // infrared is already on.
    if (newRate == 0) {
        line.events.clear();
        QVERIFY(line.setIrdaEnabled(true));
        QCOMPARE(line.events, events);
        QCOMPARE(line.uartBaudrate(), storedRate);
        // Switching on again changes nothing.
        line.events.clear();
        QVERIFY(line.setIrdaEnabled(true));
        QVERIFY(line.events.isEmpty());
        return;
    }
    QVERIFY(line.setIrdaEnabled(true));
    // Drops the actions of switching on, so that only those of the rate change are compared.
    line.events.clear();
    QVERIFY(line.onBaudrateChangeRequired(newRate));
    QCOMPARE(line.events, events);
    QCOMPARE(line.baudrate(), newRate);
    QCOMPARE(line.uartBaudrate(), newRate);
    // The signal carries the new rate as its first argument.
    QCOMPARE(changes.last().at(0).toInt(), newRate);

    line.events.clear();
    QVERIFY(line.setIrdaEnabled(false));
    // Switching off only drops RTS: no control byte is sent and the rate stays.
    QCOMPARE(line.events, QStringList { QStringLiteral("rts off") });
}

void tst_AuditLine::converterRefusesRate()
{
    LogLineCatcher log;
    RecordingAuditLine line;
    QVERIFY(line.open(QStringLiteral("rec")));
    quint8 code = 0;
    // 300 is not among the thirteen rates of the converter, so there is no control byte for it and
    // nothing may be written.
    QVERIFY(!AbstractAuditUartInterface::toim4232ByteForBaudrate(300, &code));
    QVERIFY(!line.sendToim4232ConfigFrame(300));
    QVERIFY(line.written.isEmpty());
    // Both calls above fail, and together they leave one line of each message.
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("No byte found for speed 300")), 1);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Bad irda baudrate !")), 1);
}

void tst_AuditLine::converterFrameRefused()
{
    RecordingAuditLine line;
    QVERIFY(line.open(QStringLiteral("rec")));
    QVERIFY(line.setIrdaEnabled(true));
    line.events.clear();
    // Set only after infrared is on, because switching on has to write a control byte itself.
    line.failWrites = true;
    LogLineCatcher log;
    // The converter was not told the new rate: the port stays at the one it speaks.
    QVERIFY(!line.setToim4232Baudrate(2400));
    // No rate entry appears, and RTS comes back on although the write failed, so the line is left
    // as it was before the attempt.
    QCOMPARE(line.events, (QStringList { QStringLiteral("rts off"), QStringLiteral("rts on") }));
    QCOMPARE(line.uartBaudrate(), 9600);
    QCOMPARE(countLines(log, LogLevel::Error, Log::Statistics, QStringLiteral("IrDA configuration frame")), 1);
}

void tst_AuditLine::converterNeedsOpenLine()
{
    LogLineCatcher log;
    RecordingAuditLine line;
    QVERIFY(!line.setToim4232Baudrate(9600));
    // The refusal comes before RTS or the rate is touched.
    QVERIFY(line.events.isEmpty());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Uart is not opened")), 1);
}

void tst_AuditLine::openStartStopTwice()
{
    LogLineCatcher log;
    AuditUartInterface line;
    QVERIFY(!line.startReception());
    // Until setFailuresAreWarnings(true) is called, a failed start does not count as a warning;
    // the same call below then logs one.
    QCOMPARE(countLines(log, LogLevel::Warning, QStringLiteral("interface is not opened")), 0);
    line.setFailuresAreWarnings(true);
    QVERIFY(!line.startReception());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("interface is not opened")), 1);

    QVERIFY(line.open(m_pty->first()));
    QCOMPARE(line.portName(), m_pty->first());
    QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral("Opened audit uart interface")), 1);
    // A second open is refused without closing the port that is already in use.
    QVERIFY(!line.open(m_pty->first()));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("is already open")), 1);
    QVERIFY(line.isOpen());

    QVERIFY(line.startReception());
    QVERIFY(!line.startReception());
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Already started")), 1);
    line.stopReception();
    // The first stop is silent; only the second one, with nothing left to stop, logs a warning.
    QVERIFY(!line.isReceptionStarted());
    line.stopReception();
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Not started !")), 1);

    QVERIFY(line.startReception());
    // close() has to end a running reception by itself, without a stopReception() before it.
    line.close();
    QVERIFY(!line.isOpen());
    QVERIFY(!line.isReceptionStarted());

    AuditUartInterface missing;
    QVERIFY(!missing.open(QStringLiteral("/nonexistent/tty")));
    // The same failure is logged as Info by default and as Warning once the flag is set. The flag
    // belongs to each line: the one set above does not affect this second object.
    QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral("Failed opening audit uart interface")), 1);
    missing.setFailuresAreWarnings(true);
    QVERIFY(!missing.open(QStringLiteral("/nonexistent/tty")));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Failed opening audit uart interface")), 1);
}

void tst_AuditLine::badWrites()
{
    LogLineCatcher log;
    AuditUartInterface line;
    QVERIFY(line.open(m_pty->first()));
    quint8 byte = 0x05;
    // A null buffer with a length and a valid buffer with length 0 are refused separately, each
    // with its own message.
    QVERIFY(!line.write(nullptr, 3));
    QVERIFY(!line.write(&byte, 0));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Buffer is NULL !")), 1);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Length is 0 !")), 1);
    QVERIFY(!line.onWriteBufferToInterface(nullptr, 4));
    // A refused frame is not kept, so a later onRewriteBuffer() has nothing from it to send.
    QCOMPARE(line.retransmissionLength(), 0);
}

void tst_AuditLine::bytesBothWays()
{
    // The peer is opened before anything is sent, so it is there to take the bytes of both
    // directions.
    QVERIFY(openPeer());
    AuditUartInterface line;
    QVERIFY(line.open(m_pty->first()));
    QVERIFY(line.startReception());
    line.onBaudrateChangeRequired(9600);
    QList<uchar> received;
    connect(&line, &AbstractAuditUartInterface::notifyRxByte, this, [&](uchar byte) { received.append(byte); });

    // Includes carriage return, line feed, zero and 0xff, which a port left in text mode or code
    // that treats the data as a string would change or cut short.
    QByteArray const toMachine = QByteArray::fromHex("0510300d0a00ff");
    m_peer->write(toMachine);
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), toMachine.size(), 10000);
    // Compared as uchar, because 0xff read from the byte array is -1 where char is signed.
    for (int i = 0; i < toMachine.size(); ++i)
        QCOMPARE(received.at(i), uchar(toMachine.at(i)));

    QByteArray frame = QByteArray::fromHex("100230313203aabb");
    QVERIFY(line.onWriteBufferToInterface(reinterpret_cast<quint8 *>(frame.data()), frame.size()));
    QVERIFY(line.onRewriteBuffer());
    QByteArray got;
    // The expression is evaluated again on each try and appends what has arrived since, until both
    // copies of the 8 bytes are there. Using >= lets surplus bytes through to the comparison
    // below, which then fails.
    QTRY_VERIFY_WITH_TIMEOUT((got += m_peer->readAll()).size() >= 2 * frame.size(), 10000);
    QCOMPARE(got, frame + frame);
}

void tst_AuditLine::rateChanges()
{
    LogLineCatcher log;
    AuditUartInterface line;
    QVERIFY(line.open(m_pty->first()));
    QSignalSpy changes(&line, &AbstractAuditUartInterface::notifyBaudrateChange);
    QVERIFY(line.onBaudrateChangeRequired(19200));
    QCOMPARE(line.uartBaudrate(), 19200);
    QCOMPARE(line.baudrate(), 19200);
    QCOMPARE(changes.size(), 1);
    // Kept as a reference instead of a fixed number, since only further changes matter below.
    int const changed = countLines(log, LogLevel::Debug, Log::Statistics, QStringLiteral("Changing baudrate"));
    // The same rate again changes nothing on the port, and is still announced.
    QVERIFY(line.setUartBaudrate(19200, true));
    QVERIFY(line.onBaudrateChangeRequired(19200));
    QCOMPARE(countLines(log, LogLevel::Debug, Log::Statistics, QStringLiteral("Changing baudrate")), changed);
    // Of the two calls only onBaudrateChangeRequired() announces the rate, so the count goes from
    // 1 to 2 and not to 3.
    QCOMPARE(changes.size(), 2);
    // setUartBaudrate leaves the stored rate alone.
    QVERIFY(line.setUartBaudrate(2400, false));
    QCOMPARE(line.uartBaudrate(), 2400);
    QCOMPARE(line.baudrate(), 19200);
    // The line time follows the stored rate and not the port's: 243 * 10000 / 19200 = 126.6 gives
    // 127, while 2400 would give 1013.
    QCOMPARE(line.txTime(243), 127);
}

void tst_AuditLine::receptionPoll()
{
    LogLineCatcher log;
    AuditUartInterface line;
    QSignalSpy timeouts(&line, &AbstractAuditUartInterface::notifyRxTimeout);
    QVERIFY(line.open(m_pty->first()));
    // An open line without reception must not poll: three periods pass without a timeout.
    QTest::qWait(3 * AuditUartInterface::kReceptionPollMs);
    QCOMPARE(timeouts.size(), 0);

    QVERIFY(line.startReception());
    // Timeouts keep coming while the line is silent; they are the normal beat of reception and do
    // not end it.
    QTRY_VERIFY_WITH_TIMEOUT(timeouts.size() >= 3, 5000);
    QVERIFY(line.isReceptionStarted());
    QCOMPARE(countLines(log, LogLevel::Warning, QString()), 0);

    line.stopReception();
    // Read right after the stop, so a timer that kept running would raise the count during the
    // wait below.
    int const stopped = timeouts.size();
    QTest::qWait(3 * AuditUartInterface::kReceptionPollMs);
    QCOMPARE(timeouts.size(), stopped);
}

void tst_AuditLine::receptionErrorClosesLine()
{
    LogLineCatcher log;
    AuditUartInterface line;
    QSignalSpy errors(&line, &AbstractAuditUartInterface::notifyRxError);
    QVERIFY(line.open(m_pty->first()));
    QVERIFY(line.startReception());
    // The other side goes away: the port reports an error.
    m_pty.reset();
    // The error must be announced exactly once, although the port stays broken.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 10000);
    // The line closes itself on the error, with no call from the test. cleanup() later resets the
    // pair's pointer again, which does nothing as it is already empty.
    QVERIFY(!line.isOpen());
    QVERIFY(!line.isReceptionStarted());
    QCOMPARE(countLines(
                 log, LogLevel::Warning, Log::Statistics, QStringLiteral("Poll error, stopping reception and closing interface")),
        1);
}

QTEST_GUILESS_MAIN(tst_AuditLine)
#include "tst_auditline.moc"
