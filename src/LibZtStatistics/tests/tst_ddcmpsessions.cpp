/*
 * Plays whole sessions against the protocol: as the audit terminal facing a slave that identifies
 * itself, is read, is written to and is dismissed, and as the slave facing a master that delivers
 * events. On a slave wire, identify() leads to state 5, from which commands can be sent.
 * terminalData() and terminalAck() build the partner's frames, and next() returns the answers in
 * the order sent, normally the ACK before the response. The next step waits for its own
 * acknowledgement, so leaving out a next() or a terminalAck() shifts what follows. Signal spies
 * and wire.machine show what reaches the rest of the program.
 */
#include "DdcmpWire.h"
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "Log.h"
#include "LogNode.h"
#include "ddcmp/Ddcmp.h"
#include "ddcmp/DdcmpDevice.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ddcmpterminal;

namespace {

// Reads a 16-bit value with the low byte first: the bytes 64 00 give 100. The casts keep a byte of
// 0x80 or more from being extended as a negative char. Both pos and pos + 1 must lie inside the
// array.
quint16 word(QByteArray const &bytes, int pos)
{
    return quint16(quint8(bytes.at(pos)) | (quint8(bytes.at(pos + 1)) << 8));
}

// Tells a data frame by its first byte. The test for an empty array comes first because at(0)
// needs a byte to read.
bool isData(QByteArray const &frame) { return !frame.isEmpty() && quint8(frame.at(0)) == 0x81; }

// An acknowledgement is a control frame, first byte 05, of type 1, and is eight bytes long with
// its CRC.
bool isAck(QByteArray const &frame) { return frame.size() == 8 && frame.at(0) == 0x05 && frame.at(1) == 1; }

// The top bit of the third byte is the select flag. The low six bits of that byte belong to the
// count. The frame must have at least three bytes, so callers check isData() first.
bool hasSelect(QByteArray const &frame) { return quint8(frame.at(2)) & 0x80; }

// A who-are-you command sent at a moment safely inside its minute.
QDateTime safeNow()
{
    if (QTime::currentTime().second() >= 57)
        QTest::qWait(3500);
    return QDateTime::currentDateTime();
}

} // namespace

// The members readData() and writeData() hide the helpers of the same name inside this class,
// hence the ddcmpterminal:: prefix on the calls below.
class tst_DdcmpSessions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identification_data();
    void identification();
    void wrongLengths_data();
    void wrongLengths();
    void answerDelays();
    void dateSynchronisation_data();
    void dateSynchronisation();
    void nullSerialNumber();
    void readData_data();
    void readData();
    void readRefused_data();
    void readRefused();
    void writeData_data();
    void writeData();
    void finishCommunication();
    void masterEvents_data();
    void masterEvents();
    void masterRefusals_data();
    void masterRefusals();
    void masterReport();
    void delayedStepsEndWithTheProtocol();
    void delayedStepsEndWithTheSession();
    void oneCommandAtATime();
    void ackMovesOnlyItsOwnBlock();
    void longWriteKeepsTheResendListShort();

private:
    // Deleted with the test object, after the last test has used the paths inside it.
    QTemporaryDir m_dir;
};

void tst_DdcmpSessions::initTestCase()
{
    LogNode::instance();
    QVERIFY(m_dir.isValid());
    initTestPaths(m_dir);
}

// A stored pair of zeros means that the slave has no codes yet and takes over those of the
// terminal. In the other rows both codes must match. The lines column lists the Info lines
// expected, one for each code that differs.
void tst_DdcmpSessions::identification_data()
{
    QTest::addColumn<int>("storedPass");
    QTest::addColumn<int>("storedSecu");
    QTest::addColumn<int>("sentPass");
    QTest::addColumn<int>("sentSecu");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("match") << 31337 << 27183 << 31337 << 27183 << true << QStringList();
    QTest::newRow("adoption") << 0 << 0 << 31337 << 27183 << true
                              << QStringList { QStringLiteral("DDCMP: Setting new pass and secu codes from terminal") };
    QTest::newRow("pass code differs") << 31337 << 27183 << 31338 << 27183 << false
                                       << QStringList { QStringLiteral("DDCMP: pass code mismatch") };
    QTest::newRow("security code differs")
        << 31337 << 27183 << 31337 << 27184 << false << QStringList { QStringLiteral("DDCMP: security code mismatch") };
    // Both codes are wrong, and both mismatches must be logged: the check does not stop at the
    // first one.
    QTest::newRow("both differ") << 31337 << 27183 << 1 << 2 << false
                                 << QStringList { QStringLiteral("DDCMP: pass code mismatch"),
                                        QStringLiteral("DDCMP: security code mismatch") };
    QTest::newRow("codes stored, terminal without")
        << 31337 << 27183 << 0 << 0 << false
        << QStringList { QStringLiteral("DDCMP: pass code mismatch"), QStringLiteral("DDCMP: security code mismatch") };
}

// Identifies once with the codes of the row, then checks the response, the state, the signal, the
// stored codes and the log. The last part makes sure that no log line gives a code away.
void tst_DdcmpSessions::identification()
{
    QFETCH(int, storedPass);
    QFETCH(int, storedSecu);
    QFETCH(int, sentPass);
    QFETCH(int, sentSecu);
    QFETCH(bool, accepted);
    QFETCH(QStringList, lines);
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.protocol.m_passCode = quint16(storedPass);
    wire.protocol.m_secuCode = quint16(storedSecu);
    QSignalSpy adopted(&wire.protocol, &DdcmpProtocol::passAndSecuCodesChanged);
    QByteArray const response = payload(wire.identify(quint16(sentPass), quint16(sentSecu)));
    // Adoption needs both stored codes to be zero. It is worked out here from the row, and the
    // signal, the event line and the stored codes are all checked against it.
    bool const adoption = storedPass == 0 && storedSecu == 0;
    if (accepted) {
        // An accepted response has 21 bytes: 3 for the command and the result, 2 for the security
        // code, 2 for the pass code, 8 for the serial number and 6 more. The security code comes
        // before the pass code.
        QCOMPARE(response.size(), 21);
        QCOMPARE(response.left(3).toHex(), QByteArray("88e001"));
        QCOMPARE(int(word(response, 3)), sentSecu);
        QCOMPARE(int(word(response, 5)), sentPass);
        QCOMPARE(response.mid(7, 8), QByteArray("ZT000042"));
        QCOMPARE(response.mid(15).toHex(), QByteArray("010100000002"));
        QCOMPARE(int(wire.protocol.state()), 5);
        QCOMPARE(wire.protocol.readoutTerminalId(), QStringLiteral("1234"));
    } else {
        QCOMPARE(response.toHex(), QByteArray("88e00001"));
        // Reset once the refusal is acknowledged.
        QCOMPARE(int(wire.protocol.state()), 1);
        QCOMPARE(countLines(log, LogLevel::Debug, Log::Statistics,
                     QStringLiteral("Got ack for WhoAreYou rejected response, will reset protocol")),
            1);
        QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics,
                     QStringLiteral("Rejecting WhoAreYou command, bad pass / security code")),
            1);
        // The terminal's number is taken over only when the codes are accepted. After a refusal
        // the initial value stands.
        QCOMPARE(wire.protocol.readoutTerminalId(), QStringLiteral("0000"));
    }
    for (QString const &line : lines)
        QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, line), 1);
    // Guards against extra lines: a refused row must log as many mismatches as it names, and an
    // accepted one none.
    QCOMPARE(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral("mismatch")), accepted ? 0 : lines.size());
    QCOMPARE(countLines(log, LogLevel::Event, QStringLiteral("codes taken from an audit terminal")), adoption ? 1 : 0);
    QCOMPARE(adopted.size(), adoption ? 1 : 0);
    if (adoption) {
        QCOMPARE(adopted.at(0).at(0).value<ushort>(), ushort(sentPass));
        QCOMPARE(adopted.at(0).at(1).value<ushort>(), ushort(sentSecu));
        // From then on the slave insists on them.
        wire.protocol.resetProtocol();
        QCOMPARE(payload(wire.identify(1, 2)).toHex(), QByteArray("88e00001"));
        QCOMPARE(adopted.size(), 1);
    }
    QCOMPARE(int(wire.protocol.m_passCode), adoption ? sentPass : storedPass);
    QCOMPARE(int(wire.protocol.m_secuCode), adoption ? sentSecu : storedSecu);
    // The frames' renderings reach the log with the codes masked.
    QVERIFY(countLines(log, LogLevel::Info, Log::Statistics, QStringLiteral(":0x**:0x**:0x**:0x**:")) >= (accepted ? 2 : 1));
    // No line carries a code, in any form.
    for (LogLineCatcher::Line const &line : log.lines) {
        for (int code : { storedPass, storedSecu, sentPass, sentSecu }) {
            // The codes 0, 1 and 2 are left out because such digits turn up in ordinary log lines.
            // The five-digit codes are unlikely to appear by chance.
            if (code < 10)
                continue;
            QVERIFY2(!line.message.contains(QString::number(code)), qPrintable(line.message));
            // The search covers the hexadecimal form too: 31337 would show up as 7a69.
            QVERIFY2(!line.message.contains(QString::number(code, 16)), qPrintable(line.message));
            // Nor as the bytes of the frames copied from the dump.
            QString const bytes
                = Ddcmp::byteToString(quint8(code & 0xFF)) + QLatin1Char(':') + Ddcmp::byteToString(quint8(code >> 8));
            // In a frame the low byte comes first, so 0x7A69 would appear as 69 followed by 7A.
            // This form is built with the same byteToString() that renders frames.
            QVERIFY2(!line.message.contains(bytes), qPrintable(line.message));
        }
    }
}

// Good lengths are 16 bytes for who-are-you, 9 for read-data and 6 for write-data, and the length
// rows miss them by one. The state column says where the session stands when the command arrives
// and must still stand afterwards.
void tst_DdcmpSessions::wrongLengths_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("warning");
    QByteArray const way = whoAreYou(0, 0, QDateTime::currentDateTime());
    QTest::newRow("who-are-you, 15") << way.left(15) << 3 << QStringLiteral("Got bad length for WhoAreYou command");
    QTest::newRow("who-are-you, 17") << way + char(0) << 3 << QStringLiteral("Got bad length for WhoAreYou command");
    QTest::newRow("read-data, 8") << ddcmpterminal::readData(1).left(8) << 5
                                  << QStringLiteral("Got bad length for ReadData command");
    QTest::newRow("read-data, 10") << ddcmpterminal::readData(1) + char(0) << 5
                                   << QStringLiteral("Got bad length for ReadData command");
    QTest::newRow("write-data, 5") << ddcmpterminal::writeData(1, 10).left(5) << 5
                                   << QStringLiteral("Got bad length for WriteData command");
    // The length is right here. The command is refused because the session is still in state 3.
    QTest::newRow("read-data before identification")
        << ddcmpterminal::readData(1) << 3 << QStringLiteral("Got ReadData command while in state");
    QTest::newRow("unknown command") << QByteArray::fromHex("77e4") << 5 << QStringLiteral("Invalid data command");
    QTest::newRow("unknown class") << QByteArray::fromHex("55e0") << 5 << QStringLiteral("Invalid command type 0x55");
}

// Sends a command that the link accepts and the session refuses. A refusal must leave no trace but
// its warnings: no ACK, no change of state and no number used up.
void tst_DdcmpSessions::wrongLengths()
{
    QFETCH(QByteArray, command);
    QFETCH(int, state);
    QFETCH(QString, warning);
    LogLineCatcher log;
    DdcmpWire wire(true);
    // Brings the session to the state of the row: identified for 5, or just past the handshake for
    // 3.
    if (state == 5) {
        wire.identify(0, 0);
    } else {
        wire.feed(control(6));
        wire.next();
    }
    quint8 const before = wire.protocol.lastRxNumber();
    // The frame has the right number and checksums, so the fault lies in the command alone.
    wire.feed(wire.terminalData(command));
    QVERIFY(wire.quietFor(150));
    QCOMPARE(int(wire.protocol.state()), state);
    // The number of the refused frame is given back. If it were kept, a corrected command sent
    // with the same number would be taken for a duplicate.
    QCOMPARE(wire.protocol.lastRxNumber(), before);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, warning), 1);
    QCOMPARE(
        countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("handleFrameDataXXX returned false !")), 1);
}

// The ACK goes out ahead of the response, which follows 50 ms or more after the command. The upper
// end is left open, as a busy machine may take longer.
void tst_DdcmpSessions::answerDelays()
{
    DdcmpWire wire(true);
    wire.feed(control(6));
    wire.next();
    QElapsedTimer clock;
    // Started before the command is fed, so the 50 ms are counted from the command and not from
    // its ACK.
    clock.start();
    wire.feed(wire.terminalData(whoAreYou(0, 0, QDateTime::currentDateTime())));
    QVERIFY(isAck(wire.next()));
    QVERIFY(isData(wire.next()));
    QVERIFY(clock.elapsed() >= 50);
    // Without this acknowledgement the slave would stay in the state before 5 and refuse the read
    // command.
    wire.feed(wire.terminalAck());
    clock.restart();
    wire.feed(wire.terminalData(ddcmpterminal::readData(1)));
    QVERIFY(isAck(wire.next()));
    // The answer may already be on its way on a busy machine: only its delay is checked.
    QByteArray const response = payload(wire.next());
    QVERIFY(clock.elapsed() >= 50);
    QCOMPARE(response.left(5).toHex(), QByteArray("88e2010101"));
    QCOMPARE(int(wire.protocol.state()), 6);
}

// The minutes column is the offset of the terminal's clock from the machine's. The value -525600
// is 365 days of 1440 minutes, a step backwards.
void tst_DdcmpSessions::dateSynchronisation_data()
{
    QTest::addColumn<bool>("synchronize");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("set");
    QTest::newRow("on, same minute") << true << 0 << false;
    QTest::newRow("on, a minute later") << true << 1 << true;
    QTest::newRow("on, a year earlier") << true << -525600 << true;
    QTest::newRow("off, a minute later") << false << 1 << false;
}

// Identifies with a shifted date and looks at the times handed to the machine. The clock is set
// only with the option on and a difference of at least a minute.
void tst_DdcmpSessions::dateSynchronisation()
{
    QFETCH(bool, synchronize);
    QFETCH(int, minutes);
    QFETCH(bool, set);
    DdcmpWire wire(true);
    wire.protocol.m_synchronizeDate = synchronize;
    // Taken through safeNow(), since a minute that turned over during the identification would
    // make the row with equal minutes set the clock.
    QDateTime const when = safeNow().addSecs(qint64(minutes) * 60);
    QCOMPARE(payload(wire.identify(0, 0, when)).size(), 21);
    if (!set) {
        QVERIFY(wire.machine.dateTimes().isEmpty());
        return;
    }
    QCOMPARE(wire.machine.dateTimes().size(), 1);
    // The seconds are expected as 0 whatever second was sent, since the clock is set to the
    // minute.
    QCOMPARE(wire.machine.dateTimes().at(0),
        (QList<int> {
            when.date().year(), when.date().month(), when.date().day(), when.time().hour(), when.time().minute(), 0 }));
    // Refused codes never set the clock.
    DdcmpWire refused(true);
    refused.protocol.m_synchronizeDate = true;
    // The terminal sends pass code 0 against a stored 5, so the answer is the refusal of four
    // bytes and the date in the command must be ignored.
    refused.protocol.m_passCode = 5;
    QCOMPARE(payload(refused.identify(0, 0, when)).size(), 4);
    QVERIFY(refused.machine.dateTimes().isEmpty());
}

// The serial number fills eight bytes of the response, so a missing one becomes eight zeros and a
// short one is padded with spaces on the left.
void tst_DdcmpSessions::nullSerialNumber()
{
    DdcmpWire wire(true);
    wire.machine.setSerialNumber(QString());
    QCOMPARE(payload(wire.identify(0, 0)).mid(7, 8), QByteArray("00000000"));
    DdcmpWire shortSerial(true);
    shortSerial.machine.setSerialNumber(QStringLiteral("42"));
    QCOMPARE(payload(shortSerial.identify(0, 0)).mid(7, 8), QByteArray("      42"));
}

// The limit column chooses the block size: -1 leaves the setter alone and keeps 512, 0 passes
// false for 256, and 1 passes true for 112.
void tst_DdcmpSessions::readData_data()
{
    QTest::addColumn<bool>("selectFlag");
    QTest::addColumn<int>("limit");
    QTest::newRow("select flag, 512") << true << -1;
    QTest::newRow("select flag, 256") << true << 0;
    QTest::newRow("select flag, 112") << true << 1;
    QTest::newRow("announced length, 512") << false << -1;
    QTest::newRow("announced length, 112") << false << 1;
}

// Reads a whole report as the terminal would, acknowledging block after block. The two ways of
// marking the end are checked: an open length closed by the select flag, and a length announced at
// the start.
void tst_DdcmpSessions::readData()
{
    QFETCH(bool, selectFlag);
    QFETCH(int, limit);
    DdcmpWire wire(true);
    wire.protocol.m_useSelectFlag = selectFlag;
    if (limit >= 0)
        wire.protocol.setLimitBlockSize(limit == 1);
    int const blockSize = wire.protocol.blockSize();
    QSignalSpy done(&wire.protocol, &AbstractAuditProtocol::transmitAuditReportDone);
    QDateTime const before = QDateTime::currentDateTime();
    wire.identify(0, 0);
    wire.feed(wire.terminalData(ddcmpterminal::readData(1)));
    // Drops the ACK of the command, so the next frame taken is the response.
    wire.next();
    QByteArray const response = payload(wire.next());
    QCOMPARE(response.left(7).toHex(), QByteArray("88e20101010000"));
    // With the select flag in use the length field holds 0xFFFF, which leaves it open. Otherwise
    // it is the exact size of the report.
    int const announced = word(response, 7);
    if (selectFlag)
        QCOMPARE(announced, 0xFFFF);
    // The slave sends the first block only after its response has been acknowledged.
    wire.feed(wire.terminalAck());
    QByteArray report;
    QList<bool> selects;
    for (int block = 0;; ++block) {
        QByteArray const frame = wire.next(10000);
        QVERIFY2(isData(frame), qPrintable(QStringLiteral("block %1 missing").arg(block)));
        QByteArray const data = payload(frame);
        // The block number is one byte and starts again at 0 after 255. The first two bytes of a
        // block are not part of the report.
        QCOMPARE(data.left(2).toHex(), QByteArray("99") + QByteArray::number(block & 0xFF, 16).rightJustified(2, '0'));
        report += data.mid(2);
        selects.append(hasSelect(frame));
        wire.feed(wire.terminalAck());
        // A block shorter than the block size ends the report. With an announced length, a full
        // block may also be the last one, for example the second of 224 bytes sent in blocks of
        // 112, and the size check below ends the loop then.
        if (data.size() - 2 < blockSize)
            break;
        QCOMPARE(data.size() - 2, blockSize);
        if (!selectFlag && report.size() == announced)
            break;
    }
    // Makes sure the report really needed several blocks, as a short one would prove nothing about
    // their order.
    QVERIFY(report.size() > 3 * blockSize);
    QVERIFY(report.startsWith("DXS*"));
    QVERIFY(report.contains("\r\nDXE*"));
    if (!selectFlag)
        QCOMPARE(report.size(), announced);
    // The select flag marks the last block, and only with the option on.
    for (int i = 0; i < selects.size(); ++i)
        QCOMPARE(selects.at(i), selectFlag && i == selects.size() - 1);
    QTRY_COMPARE(done.size(), 1);
    // One second of slack keeps the comparison from failing over a fraction of a second.
    QVERIFY(done.at(0).at(0).toDateTime() >= before.addSecs(-1));
    QCOMPARE(done.at(0).at(1).toString(), QStringLiteral("1234"));
    QCOMPARE(int(wire.protocol.state()), 5);
    // The report buffer must be gone once the last block is acknowledged.
    QVERIFY(wire.protocol.auditDevice()->dataBuffer() == nullptr);
}

// Three reads that the slave cannot serve: an offset in either of the two words, and a list
// unknown to the device. The offset 0x100 has a low byte of 0, so the whole word has to be looked
// at.
void tst_DdcmpSessions::readRefused_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("warning");
    QTest::newRow("first offset word") << ddcmpterminal::readData(1, 1, 0)
                                       << QStringLiteral("Read data not supported with byte of segment offset != 0 !");
    QTest::newRow("second offset word") << ddcmpterminal::readData(1, 0, 0x100)
                                        << QStringLiteral("Read data not supported with byte of segment offset != 0 !");
    QTest::newRow("list the device has not")
        << ddcmpterminal::readData(3) << QStringLiteral("Failed in readDataSetupBuffer !");
}

// A read that cannot be served is still acknowledged and answered, with a result of 0 in the
// response. That differs from a command of wrong length, which gets no answer at all.
void tst_DdcmpSessions::readRefused()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, warning);
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.identify(0, 0);
    wire.feed(wire.terminalData(command));
    wire.next();
    QCOMPARE(payload(wire.next()).toHex(), QByteArray("88e20200"));
    QCOMPARE(int(wire.protocol.state()), 6);
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, warning), 1);
    // Nothing to send: the slave waits for data that never comes, until the inactivity reset.
    wire.feed(wire.terminalAck());
    QVERIFY(wire.quietFor(150));
    QCOMPARE(int(wire.protocol.state()), 7);

    // A machine without a generator has no buffer either.
    DdcmpWire bare(true, false);
    bare.identify(0, 0);
    bare.feed(bare.terminalData(ddcmpterminal::readData(1)));
    bare.next();
    QCOMPARE(payload(bare.next()).toHex(), QByteArray("88e20200"));
}

// List 1 is accepted without codes and list 2 is not handled. List 64 needs a code that was stored
// before the session and matched in it: a code adopted during this very identification does not
// count.
void tst_DdcmpSessions::writeData_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("storedPass");
    QTest::addColumn<int>("sentPass");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("list 1, by length") << 1 << 0 << 0 << false << true;
    QTest::newRow("list 1, by select flag") << 1 << 0 << 0 << true << true;
    QTest::newRow("list 2") << 2 << 0 << 0 << false << false;
    QTest::newRow("list 64, codes stored before") << 64 << 4711 << 4711 << false << true;
    // The slave takes the code 4711 over during the identification, so it has compared it with
    // nothing. The write is refused although stored and sent codes are equal by then.
    QTest::newRow("list 64, codes adopted now") << 64 << 0 << 4711 << false << false;
    QTest::newRow("list 64, no codes") << 64 << 0 << 0 << false << false;
}

// Writes a file of 100 bytes in three blocks. A refused write runs through the same states and
// gets the same acknowledgements, but none of its data reaches the signals.
void tst_DdcmpSessions::writeData()
{
    QFETCH(int, list);
    QFETCH(int, storedPass);
    QFETCH(int, sentPass);
    QFETCH(bool, open);
    QFETCH(bool, accepted);
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.protocol.m_passCode = quint16(storedPass);
    QSignalSpy started(&wire.protocol, &AbstractAuditProtocol::startReceivingEvadtsFile);
    QSignalSpy buffers(&wire.protocol, &AbstractAuditProtocol::receivedEvadtsBuffer);
    QSignalSpy finished(&wire.protocol, &AbstractAuditProtocol::finishedReceivingEvadtsFile);
    // The identification succeeds in each row, so a refusal below concerns the list and not the
    // session.
    QCOMPARE(payload(wire.identify(quint16(sentPass), 0)).size(), 21);
    // One line has 11 bytes, so ten make 110, and the cut leaves the 100 bytes announced below.
    QByteArray const file = QByteArray("PA1*1*100\r\n").repeated(10).left(100);
    wire.feed(wire.terminalData(ddcmpterminal::writeData(quint8(list), open ? 0xFFFF : 100)));
    QVERIFY(isAck(wire.next()));
    QCOMPARE(payload(wire.next()).toHex(), accepted ? QByteArray("88e301") : QByteArray("88e300"));
    // The slave waits for blocks after a refusal too.
    QCOMPARE(int(wire.protocol.state()), 8);
    QCOMPARE(started.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(started.at(0).at(0).toInt(), list);
    // The file in three blocks; an open-length file ends with the block carrying the select flag.
    QList<QByteArray> const blocks { file.left(40), file.mid(40, 40), file.mid(80) };
    for (int i = 0; i < blocks.size(); ++i) {
        QCOMPARE(int(wire.protocol.state()), 8);
        bool const last = i == blocks.size() - 1;
        // The flag byte C0 sets select and quick-sync, 40 quick-sync alone. With an announced
        // length the last block needs no select flag, because 40 + 40 + 20 reaches the 100 bytes.
        wire.feed(wire.terminalData(application(quint8(i), blocks.at(i)), open && last ? 0xC0 : 0x40));
        QVERIFY(isAck(wire.next()));
    }
    QCOMPARE(int(wire.protocol.state()), 5);
    // Three blocks give three signals when the list is accepted. After a refusal the blocks are
    // acknowledged and dropped.
    QCOMPARE(buffers.size(), accepted ? 3 : 0);
    QCOMPARE(finished.size(), accepted ? 1 : 0);
    if (accepted) {
        QByteArray received;
        for (QList<QVariant> const &arguments : qAsConst(buffers))
            received += arguments.at(0).toByteArray();
        QCOMPARE(received, file);
    }
    if (list == 64) {
        QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics,
                     QStringLiteral("Refusing write of list 64 without a checked pass and security code")),
            accepted ? 0 : 1);
        // An attempt to write list 64 leaves an event line whether it is accepted or refused.
        QCOMPARE(countLines(log, LogLevel::Event,
                     QString::fromLatin1(accepted ? "configuration list 64 written" : "configuration list 64 refused")),
            1);
    }
    if (list == 2)
        QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Unhandled list number")), 1);
}

// The finish command is acknowledged and ends the session at once. The return to the default rate
// comes later, so that the ACK still goes out at the old one.
void tst_DdcmpSessions::finishCommunication()
{
    DdcmpWire wire(true);
    wire.identify(0, 0);
    QCOMPARE(wire.bauds.size(), 0);
    QElapsedTimer clock;
    clock.start();
    QByteArray const command = wire.terminalData(QByteArray::fromHex("77ff"));
    wire.feed(command);
    QByteArray const ack = wire.next();
    QVERIFY(isAck(ack));
    // Byte 3 of the ACK is the number acknowledged, byte 4 of the command the number it was sent
    // with.
    QCOMPARE(int(quint8(ack.at(3))), int(quint8(command.at(4))));
    // Sent once, no answer awaited.
    QCOMPARE(wire.protocol.currentTxFrame().timeout, 0);
    QCOMPARE(wire.protocol.currentTxFrame().attempts, 0);
    QCOMPARE(int(wire.protocol.state()), 1);
    QCOMPARE(wire.protocol.lastRxNumber(), quint8(0));
    QCOMPARE(wire.protocol.lastTxNumber(), quint8(0));
    QVERIFY(wire.protocol.resendFrames().isEmpty());
    // The default rate 200 ms later, also when the line already runs at it.
    QTRY_COMPARE(wire.bauds.size(), 1);
    QVERIFY(clock.elapsed() >= 200);
    QCOMPARE(wire.bauds.at(0).at(0).toInt(), 9600);
    QVERIFY(wire.quietFor(100));
    // A new session starts from the beginning.
    wire.feed(control(6));
    QCOMPARE(wire.next().toHex(), control(7).toHex());
}

// The open column tells whether the length field must hold 0xFFFF. In the last row the select flag
// option is off, yet the open length is expected because of the size of the event.
void tst_DdcmpSessions::masterEvents_data()
{
    QTest::addColumn<bool>("selectFlag");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<bool>("open");
    QTest::newRow("select flag") << true << 4 << true;
    QTest::newRow("announced length") << false << 4 << false;
    QTest::newRow("large event announces the open length") << false << 33000 << true;
}

// Plays the slave for a master that delivers one event: handshake, identification, write command,
// blocks, finish. The test acknowledges each step, and the master moves on only then.
void tst_DdcmpSessions::masterEvents()
{
    QFETCH(bool, selectFlag);
    QFETCH(int, nameLength);
    QFETCH(bool, open);
    DdcmpWire wire(false);
    wire.protocol.m_useSelectFlag = selectFlag;
    wire.protocol.m_passCode = 0x1234;
    wire.protocol.m_secuCode = 0x5678;
    QSignalSpy done(&wire.protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    QString const name = QStringLiteral("D").repeated(nameLength);
    // Read before the event is queued and kept away from the end of a minute, so the minute in the
    // who-are-you frame can be compared. The seconds are left out of the comparison.
    QDateTime const now = safeNow();
    wire.protocol.enqueueTelemetryEvent({ { QStringLiteral("name"), name }, { QStringLiteral("count"), 3 } });
    QCOMPARE(wire.next().toHex(), control(6).toHex());
    wire.feed(control(7));
    QByteArray const way = payload(wire.next());
    // The master's date is binary: day, year, month, hour, minute, second.
    QCOMPARE(way.left(7).toHex(), QByteArray("77e00078563412"));
    QCOMPARE(int(way.at(7)), now.date().day());
    QCOMPARE(int(way.at(8)), now.date().year() % 100);
    QCOMPARE(int(way.at(9)), now.date().month());
    QCOMPARE(int(way.at(10)), now.time().hour());
    QCOMPARE(int(way.at(11)), now.time().minute());
    QCOMPARE(way.mid(13).toHex(), QByteArray("000041"));
    QCOMPARE(int(wire.protocol.state()), 13);
    wire.feed(wire.terminalAck());
    QCOMPARE(int(wire.protocol.state()), 14);
    // An accepted response of 21 bytes with both codes 0. The master goes on to its write command
    // after it.
    wire.feed(wire.terminalData(
        QByteArray::fromHex("88e001000000005445") + QByteArray("LEM001") + QByteArray::fromHex("010100000002")));
    QVERIFY(isAck(wire.next()));
    QByteArray const command = payload(wire.next());
    QCOMPARE(command.left(4).toHex(), QByteArray("77e30001"));
    int const length = wire.protocol.auditDevice()->dataLen();
    QVERIFY(length > nameLength);
    // The length is the real size of the data when it is announced, and 0xFFFF when the end is
    // marked by the select flag.
    QCOMPARE(int(word(command, 4)), open ? 0xFFFF : length);
    QCOMPARE(int(wire.protocol.state()), 16);
    wire.feed(wire.terminalAck());
    QCOMPARE(int(wire.protocol.state()), 17);
    // Two bytes cannot announce more than 65534, as 0xFFFF stands for the open length. Such an
    // event is followed only up to its command.
    if (length > 65534)
        return;
    wire.feed(wire.terminalData(QByteArray::fromHex("88e301")));
    QByteArray data;
    int blocks = 0;
    // Runs until the announced amount of data is in. A missing block fails isData() and ends the
    // test, so the loop cannot go on for ever.
    while (data.size() < length) {
        QByteArray const frame = wire.next();
        QVERIFY(isData(frame));
        QCOMPARE(int(wire.protocol.state()), 20);
        QByteArray const block = payload(frame);
        QCOMPARE(int(quint8(block.at(1))), blocks & 0xFF);
        data += block.mid(2);
        ++blocks;
        // The size already includes this block, so the flag is expected on the block that
        // completes the data and on no earlier one.
        QCOMPARE(hasSelect(frame), open && data.size() == length);
        wire.feed(wire.terminalAck());
    }
    QCOMPARE(data.size(), length);
    QVERIFY(data.contains(name.toLatin1()));
    // All sent: the finish-communication command, and idle once it is acknowledged.
    QCOMPARE(payload(wire.next()).toHex(), QByteArray("77ff"));
    QCOMPARE(int(wire.protocol.state()), 21);
    wire.feed(wire.terminalAck());
    QCOMPARE(int(wire.protocol.state()), 10);
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    // The event leaves the queue once it has been delivered and the finish is acknowledged.
    QVERIFY(wire.protocol.eventsQueue().isEmpty());
}

void tst_DdcmpSessions::masterRefusals_data()
{
    QTest::addColumn<bool>("refuseWay");
    QTest::newRow("who-are-you refused") << true;
    QTest::newRow("write-data refused") << false;
}

// Opens a master session and refuses one of its two requests. The outcomes differ: a refused
// identification ends the session and reports a failure, a refused write drops the data and
// reports nothing.
void tst_DdcmpSessions::masterRefusals()
{
    QFETCH(bool, refuseWay);
    LogLineCatcher log;
    DdcmpWire wire(false);
    QSignalSpy done(&wire.protocol, &AbstractAuditProtocol::transmitTelemetryEventDone);
    wire.protocol.enqueueTelemetryEvent({ { QStringLiteral("name"), QStringLiteral("DOOR") } });
    wire.next();
    wire.feed(control(7));
    wire.next();
    wire.feed(wire.terminalAck());
    if (refuseWay) {
        wire.feed(wire.terminalData(QByteArray::fromHex("88e00001")));
        QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics,
                     QStringLiteral("Got a WhoAreYou response with accepted set to false !")),
            1);
        QCOMPARE(int(wire.protocol.state()), 10);
        // The failure is reported once, with false as its argument, so the sender of the event
        // learns that it did not go out.
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.at(0).at(0).toBool(), false);
        // The reset empties the transmit queue before the queued ACK leaves.
        QVERIFY(wire.quietFor(200));
        return;
    }
    wire.feed(wire.terminalData(
        QByteArray::fromHex("88e001000000005445") + QByteArray("LEM001") + QByteArray::fromHex("010100000002")));
    // Two frames are taken here: the ACK of the response and the write command.
    wire.next();
    wire.next();
    wire.feed(wire.terminalAck());
    wire.feed(wire.terminalData(QByteArray::fromHex("88e300")));
    QCOMPARE(
        countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("WriteData command rejected by slave !")),
        1);
    QCOMPARE(int(wire.protocol.state()), 17);
    // The event data is released on the refusal, although the state does not change.
    QVERIFY(wire.protocol.auditDevice()->dataBuffer() == nullptr);
    // Nothing answers the refusal; the session waits in state 17.
    QVERIFY(wire.quietFor(150));
    QCOMPARE(int(wire.protocol.state()), 17);
    QCOMPARE(done.size(), 0);
}

// Opens a session for a report and accepts the identification. The master acknowledges that
// response but has no data to announce, so no write command follows and no completion is
// signalled.
void tst_DdcmpSessions::masterReport()
{
    // A report goes out as list 73 only with a device that sets up list 99; the audit devices refuse it.
    LogLineCatcher log;
    DdcmpWire wire(false);
    QSignalSpy done(&wire.protocol, &AbstractAuditProtocol::transmitCustomReportDone);
    QVERIFY(wire.protocol.transmitCustomReport());
    wire.next();
    wire.feed(control(7));
    wire.next();
    wire.feed(wire.terminalAck());
    wire.feed(wire.terminalData(
        QByteArray::fromHex("88e001000000005445") + QByteArray("LEM001") + QByteArray::fromHex("010100000002")));
    QVERIFY(isAck(wire.next()));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("Failed setting write buffer !")), 1);
    QCOMPARE(int(wire.protocol.state()), 15);
    QVERIFY(wire.quietFor(150));
    QCOMPARE(done.size(), 0);
}

void tst_DdcmpSessions::delayedStepsEndWithTheProtocol()
{
    // The who-are-you answer, the read-data answer and the rate change after the finish are pending when the
    // protocol goes; none of them runs afterwards (a use after free would stop the sanitizers here).
    for (int step = 0; step < 3; ++step) {
        // Held by pointer so that the wire, and the protocol in it, can be destroyed in the middle
        // of a step.
        auto wire = std::make_unique<DdcmpWire>(true);
        if (step == 0) {
            wire->feed(control(6));
            wire->next();
            wire->feed(wire->terminalData(whoAreYou(0, 0, QDateTime::currentDateTime())));
        } else {
            // Step 1 leaves the read-data answer pending, step 2 the rate change that follows the
            // finish command.
            wire->identify(0, 0);
            wire->feed(wire->terminalData(step == 1 ? ddcmpterminal::readData(1) : QByteArray::fromHex("77ff")));
        }
        wire.reset();
        // The delays are 50 ms for the answers and 200 ms for the rate, so 250 ms lets each of
        // them run out after the object is gone.
        QTest::qWait(250);
    }
}

// A who-are-you answer still waiting when the session ends (here a START out of turn, then the master's new
// START) does not act on the next session.
void tst_DdcmpSessions::delayedStepsEndWithTheSession()
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        DdcmpWire wire(true);
        wire.feed(control(6));
        wire.next();
        wire.feed(wire.terminalData(whoAreYou(0, 0, QDateTime::currentDateTime())));
        QVERIFY(isAck(wire.next()));
        // Out of turn, this START only resets the slave. The next one opens the new session.
        wire.feed(control(6));
        QCOMPARE(int(wire.protocol.state()), 1);
        wire.feed(control(6));
        QByteArray const first = wire.next();
        // On a loaded machine the answer's delay may run out while the acknowledgement is read: the answer then
        // went out within its own session, before the START, and the case is tried again.
        if (!first.isEmpty() && quint8(first.at(0)) == 0x81)
            continue;
        QCOMPARE(first.toHex(), control(7).toHex());
        QVERIFY(wire.quietFor(200));
        QCOMPARE(int(wire.protocol.state()), 3);
        // A late answer would have used up a number and left 1 here.
        QCOMPARE(wire.protocol.lastTxNumber(), quint8(0));
        return;
    }
    QFAIL("The answer went out before the session ended at every attempt");
}

// A second command before the first one is answered is refused: one answer awaits its acknowledgement.
void tst_DdcmpSessions::oneCommandAtATime()
{
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.feed(control(6));
    wire.next();
    wire.feed(wire.terminalData(whoAreYou(0, 0, QDateTime::currentDateTime())));
    // Sent within the 50 ms before the first answer, so the slave is still in state 3 and only the
    // pending answer tells it to refuse.
    wire.feed(wire.terminalData(whoAreYou(0, 0, QDateTime::currentDateTime())));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics,
                 QStringLiteral("while the answer to the last one is pending")),
        1);
    QVERIFY(isAck(wire.next()));
    QByteArray const response = wire.next();
    QVERIFY(isData(response));
    QVERIFY(wire.quietFor(200));
    // The refused frame gave its number back: the response acknowledges the first command.
    QCOMPARE(int(quint8(response.at(3))), 1);
    int data = 0;
    // The list may hold other frames besides the response. Data frames are counted by their first
    // byte, and two of them would mean two answers.
    for (DdcmpProtocol::ResendFrame const *entry : wire.protocol.resendFrames())
        data += entry->frame.bytes[0] == 0x81 ? 1 : 0;
    QCOMPARE(data, 1);
}

// During a read, an ACK for an earlier block moves nothing on: the block not acknowledged is not skipped.
void tst_DdcmpSessions::ackMovesOnlyItsOwnBlock()
{
    LogLineCatcher log;
    DdcmpWire wire(true);
    wire.protocol.m_useSelectFlag = false;
    // Blocks of 112 bytes make sure that the report takes more than one.
    wire.protocol.setLimitBlockSize(true);
    wire.identify(0, 0);
    wire.feed(wire.terminalData(ddcmpterminal::readData(1)));
    QVERIFY(isAck(wire.next()));
    QVERIFY(isData(wire.next()));
    wire.feed(wire.terminalAck());
    QByteArray const first = wire.next();
    QVERIFY(isData(first));
    // The block's own number less one is that of the read-data response, which has already been
    // acknowledged.
    QByteArray const stale = control(1, quint8(quint8(first.at(4)) - 1));
    wire.feed(stale);
    QVERIFY(wire.quietFor(150));
    QCOMPARE(countLines(log, LogLevel::Warning, Log::Statistics, QStringLiteral("awaits its acknowledgement")), 1);
    // The right acknowledgement still works after the stale one was ignored, and brings the second
    // block.
    wire.feed(wire.terminalAck());
    QByteArray const second = wire.next();
    QVERIFY(isData(second));
    QCOMPARE(int(quint8(second.at(4))), int(quint8(first.at(4)) + 1));
    // Byte 8 begins the payload, so byte 9 is the block number. A value of 2 would mean that block
    // 1 was skipped.
    QCOMPARE(int(quint8(second.at(9))), 1);
}

// The acknowledgements of a long write do not pile up in the resend list: only what answers the last block
// taken stays, for the case that block comes again.
void tst_DdcmpSessions::longWriteKeepsTheResendListShort()
{
    DdcmpWire wire(true);
    QSignalSpy buffers(&wire.protocol, &AbstractAuditProtocol::receivedEvadtsBuffer);
    wire.identify(0, 0);
    // The open length lets the write go on for as many blocks as needed, until one carries the
    // select flag.
    wire.feed(wire.terminalData(ddcmpterminal::writeData(1, 0xFFFF)));
    QVERIFY(isAck(wire.next()));
    QVERIFY(isData(wire.next()));
    for (int i = 0; i < 40; ++i) {
        bool const last = i == 39;
        QByteArray const block = wire.terminalData(application(quint8(i), "PA1*1*100\r\n"), last ? 0xC0 : 0x40);
        wire.feed(block);
        // Checked after each block, since a list growing by one entry a time would pass a limit
        // tested only at the start.
        QVERIFY(wire.protocol.resendFrames().size() <= 2);
        if (i == 20) {
            // The same block again: its acknowledgement goes out again, the block is not taken twice.
            wire.feed(block);
            // Blocks 0 to 20 make 21 signals. The repeat must not add one.
            QCOMPARE(buffers.size(), 21);
        }
    }
    QCOMPARE(int(wire.protocol.state()), 5);
    QCOMPARE(buffers.size(), 40);
}

// The delayed answers run from timers, so the tests need an event loop but no display.
QTEST_GUILESS_MAIN(tst_DdcmpSessions)
#include "tst_ddcmpsessions.moc"
