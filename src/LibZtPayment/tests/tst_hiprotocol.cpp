/*
 * Drives the machine's side of the Hi protocol, and a simulated Hi device, over an in-memory line,
 * and checks frames byte by byte. Most tests build a HiLine, put the line in Hi's hands or switch
 * to it from Executive, send raw command frames and compare what the machine wrote, its signals
 * and its log lines. Later tests pass the machine's answers on to the simulator, so that both ends
 * run whole exchanges, one of them across two threads. Reception runs on pool threads, so effects
 * that may come later are awaited with the QTRY macros. The timer factor and the module debugging
 * are shared by the whole process and are put back between tests.
 */
#include "HiLoopbackLine.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "ThreadRunner.h"

#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/HiDefines.h"
#include "payment/hi/HiDeviceSimulator.h"
#include "payment/hi/HiManager.h"
#include "payment/hi/PaymentProtocol_Hi.h"
#include "payment/hi/ProtocolTranslatorHi.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"

#include "LogManager.h"
#include "TimerScale.h"

#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

using payment::hi::HiManager;
using Executive_ = PaymentProtocol_ExecutiveChangeGiver;

namespace {

// Spaces in the literals only group the bytes: "2B DD" gives the two bytes 0x2B and 0xDD.
QByteArray bytes(char const *hex) { return QByteArray::fromHex(QByteArray(hex).replace(' ', "")); }

// Builds a frame as the device sends it: header 3B, command byte, the words with the high byte
// first, an optional tail, then the checksum. That is the 16-bit sum of all bytes before it: RTR
// for type 2 is 3B DC 00 02 and sums to 0x0119, so the frame ends in 01 19.
QByteArray command(HiDefines::HiProtCmd cmd, std::initializer_list<quint16> words = {}, QByteArray tail = {})
{
    QByteArray frame;
    frame.append(char(HiDefines::HeaderCommand));
    frame.append(char(cmd));
    for (quint16 const word : words)
        HiDefines::appendUInt16ToByteArray(word, frame);
    frame.append(tail);
    // Must come last, since the sum covers the header, the words and the tail.
    HiDefines::addChecksum(frame);
    return frame;
}

// One upload packet: type, number, length byte, data. The length is a single byte, so data may
// hold at most 255 bytes; the tests send up to 240. The last packet is marked in the number word
// itself: number 2 with the flag becomes 0x1002. Around the data a packet has 9 bytes.
QByteArray wdp(quint16 number, QByteArray const &data, bool last, quint16 type = HiDefines::SendPricesTable)
{
    return command(HiDefines::CmdWDP, { type, quint16(number | (last ? HiDefines::LastPacketFlag : 0)) },
        QByteArray(1, char(data.size())) + data);
}

QByteArray sts() { return command(HiDefines::CmdSTS); }

// Test content that shows misplaced blocks. The letters repeat every 23 bytes, and 240 is no
// multiple of 23, so the blocks at offsets 0, 240 and 480 start with 'A', 'K' and 'U'. Blocks
// swapped or sent twice therefore change the file.
QByteArray counting(int size)
{
    QByteArray file(size, '\0');
    for (int i = 0; i < size; ++i)
        file[i] = char('A' + i % 23);
    return file;
}

// The Executive protocol with its Hi extension on a loopback line to a simulated Hi device, all on the test's
// thread; the line's reception runs on the pool as in the machine.
struct HiLine
{
    // Wires the parts from the line upwards: the manager needs the line, Executive needs the
    // manager before it connects to it. Hi is enabled here, so a test that wants it off has to say
    // so.
    HiLine()
    {
        line.open(QString());
        manager.setUartInterface(&line);
        executive.setInterfaceManager(&manager);
        executive.connectToInterfaceManager();
        executive.setIsHiProtocolEnabled(true);
        line.setDevice(&device);
        // The device is attached but gets nothing of what the machine writes, so tests can send
        // frames by hand and read the answers. Tests that let the simulator talk set this to true
        // first.
        line.toDevice = false;
    }

    PaymentProtocol_Hi *hi() const { return executive.hiProtocol(); }
    // Tells who holds the line as "EXE" or "HI", or "-" when nobody does, so that a failed
    // comparison prints a readable name.
    QString owner() const { return manager.owner() ? manager.owner()->protocolString() : QStringLiteral("-"); }

    // Hi owns the line, as after an accepted switch.
    void enterHi()
    {
        // Executive has to be started before the state is forced. This skips the 31 and 3D
        // handshake, which has its own tests, and leaves Hi enabled and owning the line.
        executive.start();
        executive.setState(Executive_::StateHiExtensionActive);
    }

    // What the machine wrote after the device sent the bytes, once that many bytes came.
    QByteArray answer(QByteArray const &sent, int length, int timeoutMs = 5000)
    {
        // Drops what earlier steps left written, so that the result holds only bytes written from
        // here on.
        line.takeWritten();
        line.deviceSends(sent);
        // The result of the wait is ignored on purpose: after a timeout the caller gets the bytes
        // that did come, and its comparison shows them. With length 0 the condition holds at once,
        // and the 50 ms below are the time in which an unwanted answer can show up.
        static_cast<void>(QTest::qWaitFor([&] { return line.written().size() >= length; }, timeoutMs));
        // A longer answer than expected shows.
        QTest::qWait(length == 0 ? 50 : 5);
        return line.takeWritten();
    }

    // Members are destroyed in reverse order, so the line and the manager outlive the protocol
    // that uses them. The change giver device has to stand before executive, which is constructed
    // with a reference to it.
    HiLoopbackLine line;
    InterfaceManager manager;
    ExecutiveChangeGiverDevice executiveDevice;
    Executive_ executive { executiveDevice };
    HiDeviceSimulator device;
};

// Gives lower-case pairs with spaces, as in "2b dd 00". Literals compared with it directly have to
// be written the same way.
QString hex(QByteArray const &bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

} // namespace

// The machine's side of the Hi protocol on the Executive line: receiver, command handlers, switches.
class TestHiProtocol : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, and init and cleanup around each test function and each of
    // its data rows. A slot ending in _data fills the table for the slot of the same name without
    // that ending.
    void initTestCase();
    void init();
    void cleanup();
    void statusForEachStaging_data();
    void statusForEachStaging();
    void readOfStagedConfiguration();
    void unservedDataTypes();
    void unwrittenReadPacketGoesOutAgain_data();
    void unwrittenReadPacketGoesOutAgain();
    void refusedReadAndTransferFlag();
    void refusedAnswers_data();
    void refusedAnswers();
    void uploadOfPriceTable();
    void uploadFaults_data();
    void uploadFaults();
    void tooLargeFileIsNotStaged();
    void packetsOutsideAnAnnouncedFile_data();
    void packetsOutsideAnAnnouncedFile();
    void uploadRefusedOnceHiIsSwitchedOff();
    void receiver_data();
    void receiver();
    void steGivesTheLineBack();
    void silenceGivesTheLineBack();
    void receptionErrorWhileHiHoldsTheLine_data();
    void receptionErrorWhileHiHoldsTheLine();
    void filter_data();
    void filter();
    void filterOnTheLine_data();
    void filterOnTheLine();
    void switchOnManagerRequest_data();
    void switchOnManagerRequest();
    void unheardSwitchAcceptanceKeepsExecutive();
    void switchAskedWhileHiHoldsTheLine_data();
    void switchAskedWhileHiHoldsTheLine();
    void executiveCommandBytes_data();
    void executiveCommandBytes();
    void simulatorReadsStagedConfiguration();
    void simulatorWritesItsPriceTable();
    void simulatorsShareOnePriceTable();
    void simulatorWritesOnPartialStatus();
    void simulatorAnswers();
    void simulatorSendsNothingAfterItsExchange();
    void exchangesOnTheProtocolsThread();

private:
    // Holds the files written during the run. As a member it lives until the last test is done,
    // and the directory is removed when the object is destroyed.
    QTemporaryDir m_root;
};

void TestHiProtocol::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // The pool's default limit is the number of cores. Reception runs on the pool, so on a machine
    // with one or two cores a running reception could keep other pool work waiting; a fixed limit
    // makes the tests independent of the machine.
    QThreadPool::globalInstance()->setMaxThreadCount(8);
    // Signals carry this type to spies and across threads. A spy needs the type registered to
    // record its value, and a queued connection needs it to copy the argument.
    qRegisterMetaType<HiManager::FileType>("payment::hi::HiManager::FileType");
    // Lines logged on the reception thread reach the catcher queued.
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

// Each test starts in real time, whatever factor the one before it used.
void TestHiProtocol::init() { TimerScale::setFactor(1); }

// A failed QVERIFY or QCOMPARE leaves the test function at once, so a reset at the end of a test
// would be skipped. Done here, neither a shortened timer nor the debugging that uploadOfPriceTable
// turns on leaks into the next test.
void TestHiProtocol::cleanup()
{
    TimerScale::setFactor(1);
    LogManager::instance()->disableModuleDebugging(Log::Payment);
}

// The status is the word after the command byte: 1 with nothing to read, 2 for a complete and 3
// for a partial configuration. The header and command sum to 0x0108, so the checksums run 01 09,
// 01 0A, 01 0B.
void TestHiProtocol::statusForEachStaging_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing staged") << int(HiManager::CompleteConfig) << QByteArray() << bytes("2B DD 00 01 01 09")
                                    << QString();
    QTest::newRow("complete configuration")
        << int(HiManager::CompleteConfig) << QByteArray("conf") << bytes("2B DD 00 02 01 0A") << QString();
    QTest::newRow("partial configuration")
        << int(HiManager::PartialConfig) << QByteArray("conf") << bytes("2B DD 00 03 01 0B") << QString();
    // A price table goes from the device to the machine, so staging one to send leaves the status
    // at 1 and logs one Error.
    QTest::newRow("price table") << int(HiManager::PricesTable) << QByteArray("prices") << bytes("2B DD 00 01 01 09")
                                 << QStringLiteral("Don't know how to send file of type 0");
}

void TestHiProtocol::statusForEachStaging()
{
    QFETCH(int, type);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    QFETCH(QString, error);
    HiLine fixture;
    fixture.enterHi();
    fixture.hi()->setFileToSend(HiManager::FileType(type), file);
    // Created after the file was staged, so the error it catches comes from answering the status,
    // not from setFileToSend.
    LogLineCatcher catcher;
    QCOMPARE(hex(fixture.answer(sts(), expected.size())), hex(expected));
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    // Exactly one error or none: a complaint logged twice would fail here as well.
    QCOMPARE(errors.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty())
        QVERIFY2(errors.first().endsWith(error), qPrintable(errors.first()));
}

// Walks through a whole read: the request answered with size and signature, three data packets,
// one read past the end, and then the same exchange as lines in the dump file.
void TestHiProtocol::readOfStagedConfiguration()
{
    HiLine fixture;
    QString const dumpName = fixture.line.dumpFile().filename(0);
    // The dump goes to a path that other tests may use too; an older file would spoil the line
    // count at the end.
    QFile::remove(dumpName);
    fixture.line.setDumpToFile(true);
    fixture.enterHi();
    QByteArray const file = counting(500);
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, file);
    QSignalSpy progress(fixture.hi(), &PaymentProtocol_Hi::fileTransferProgressChanged);
    QSignalSpy sent(fixture.hi(), &PaymentProtocol_Hi::fileSentToDevice);

    // An accepted read request is answered with 11 bytes: header, command, OK, type, size,
    // signature and checksum. The size 500 appears as 01 F4.
    QByteArray const rtr = fixture.answer(command(HiDefines::CmdRTR, { 2 }), 11);
    QByteArray expected = bytes("2B DC 01 00 02 01 F4");
    HiDefines::appendUInt16ToByteArray(HiDefines::computeFileSignature(file), expected);
    HiDefines::addChecksum(expected);
    QCOMPARE(hex(rtr), hex(expected));
    // An accepted request alone starts the transfer, before the first packet is read.
    QVERIFY(fixture.hi()->isTransferInProgress());

    QByteArray read;
    QList<int> words;
    for (quint16 packet = 0; packet < 3; ++packet) {
        // 500 bytes make two full blocks of 240 and a rest of 20.
        int const block = packet < 2 ? 240 : 20;
        // A read answer has 10 bytes around its data: the result at index 2, the packet number at
        // 5 and 6, the length at 7, the data from 8, and two checksum bytes at the end.
        QByteArray const answer = fixture.answer(command(HiDefines::CmdRDP, { 2, packet }), 10 + block);
        QCOMPARE(answer.size(), 10 + block);
        QVERIFY(HiDefines::msgVerifyChecksum(answer));
        QCOMPARE(quint8(answer.at(2)), quint8(HiDefines::AnswerOk));
        words << HiDefines::convertBytesToUInt16(answer.at(5), answer.at(6));
        read += answer.mid(8, quint8(answer.at(7)));
    }
    // Read packets are counted from 0, unlike the packets of an upload, which start at 1. The
    // third one carries the last packet flag: 2 with 0x1000 is 0x1002.
    QCOMPARE(words, (QList<int> { 0, 1, 0x1002 }));
    QCOMPARE(read, file);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).value<HiManager::FileType>(), HiManager::CompleteConfig);
    QCOMPARE(sent.at(0).at(1).toByteArray(), file);
    // Once the last packet is out, the machine drops the staged file, so the next status would no
    // longer offer it.
    QVERIFY(fixture.hi()->txFile().isEmpty());
    QVERIFY(!fixture.hi()->isTransferInProgress());
    QStringList reports;
    for (QList<QVariant> const &report : qAsConst(progress))
        reports << QStringLiteral("%1/%2 %3")
                       .arg(report.at(0).toInt())
                       .arg(report.at(1).toInt())
                       .arg(report.at(2).toBool() ? "true" : "false");
    // The first report comes with the answer to the request, the others after each packet with the
    // bytes sent so far. The last field is false because the machine sends; uploads report true.
    QCOMPARE(reports, (QStringList { "0/500 false", "240/500 false", "480/500 false", "500/500 false" }));

    // A read past the end: Denied, flagged last, and no file reported sent.
    QCOMPARE(
        hex(fixture.answer(command(HiDefines::CmdRDP, { 2, 3 }), 11)), hex(bytes("2B DA 00 00 02 10 03 00 01 01 1B")));
    // Still one: the denied read must not announce the file a second time.
    QCOMPARE(sent.count(), 1);

    // Every frame as one traffic line in the dump file.
    QString text;
    // The denied answer is the last frame of the exchange, so once its line is in the file, the
    // lines of all earlier frames can be checked.
    QTRY_VERIFY((text = readTextFile(dumpName)).contains(QStringLiteral("ReadDataPacket, Denied")));
    fixture.line.setDumpToFile(false);
    QStringList lines;
    // Keeps what follows the first '|', so that the comparisons do not depend on what the logger
    // puts before it.
    for (QString const &line : text.split('\n', Qt::SkipEmptyParts))
        lines << line.section('|', 1);
    QVERIFY(lines.contains("HI RX 0x3b0xdc0x000x020x010x19 ReadyToReceive, CompleteConfig"));
    QVERIFY(
        lines.contains(QStringLiteral("HI TX 0x2b0xdc0x010x000x020x01 ReadyToReceive, OK, CompleteConfig, len: 500, "
                                      "csum: 0x%1")
                           .arg(HiDefines::computeFileSignature(file), 4, 16, QLatin1Char('0'))));
    // The hex part shows the first six bytes of a frame. For this packet they stop before the
    // checksum, while the shorter RTR command above fits in whole.
    QVERIFY(lines.contains("HI RX 0x3b0xda0x000x020x000x02 ReadDataPacket, CompleteConfig, packet number 2"));
    QVERIFY(lines.contains(
        "HI TX 0x2b0xda0x010x000x020x10 ReadDataPacket, OK, CompleteConfig, packet number 2, isLast 1, block len 20"));
    // Five commands and five answers: one RTR, three reads and the read past the end.
    QCOMPARE(lines.filter(QStringLiteral("HI ")).size(), 10);
}

void TestHiProtocol::unwrittenReadPacketGoesOutAgain_data()
{
    // The packet whose answer the line refuses, of a 500-byte file read in packets of 240, 240 and 20 bytes.
    QTest::addColumn<int>("refused");
    // Here the retry must give the same block again: had the machine moved on, bytes 240 to 479
    // would be missing from the file.
    QTest::newRow("middle packet") << 1;
    // Here the end of the file is at stake: an answer that did not go out must neither report the
    // file as sent nor drop it.
    QTest::newRow("last packet") << 2;
}

void TestHiProtocol::unwrittenReadPacketGoesOutAgain()
{
    QFETCH(int, refused);
    HiLine fixture;
    fixture.enterHi();
    QByteArray const file = counting(500);
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, file);
    QSignalSpy sent(fixture.hi(), &PaymentProtocol_Hi::fileSentToDevice);
    QCOMPARE(fixture.answer(command(HiDefines::CmdRTR, { 2 }), 11).size(), 11);
    QByteArray read;
    for (quint16 packet = 0; packet < 3; ++packet) {
        int const block = packet < 2 ? 240 : 20;
        if (packet == refused) {
            LogLineCatcher catcher;
            fixture.line.refuseWrites = true;
            fixture.line.deviceSends(command(HiDefines::CmdRDP, { 2, packet }));
            // The warning shows that the refused write has happened. Letting writes through any
            // sooner could let this answer out, and the packet would not be refused at all.
            QTRY_VERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), "Failed in writeBytes !"));
            fixture.line.refuseWrites = false;
            // Nothing is reported and the file stays staged, also when the refused packet was the
            // last one.
            QCOMPARE(sent.count(), 0);
            QCOMPARE(fixture.hi()->txFile(), file);
        }
        // The device asks again for the packet it did not get.
        QByteArray const answer = fixture.answer(command(HiDefines::CmdRDP, { 2, packet }), 10 + block);
        QCOMPARE(answer.size(), 10 + block);
        read += answer.mid(8, quint8(answer.at(7)));
    }
    QCOMPARE(read, file);
    // One report for the whole read, although one packet was asked for twice.
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(1).toByteArray(), file);
    QVERIFY(fixture.hi()->txFile().isEmpty());
}

// Requests for other types get no answer at all, not even a Denied; they leave just a Warning.
// Type 3 is tried with a read request and type 4 with a packet read, so both handlers are covered.
void TestHiProtocol::unservedDataTypes()
{
    HiLine fixture;
    fixture.enterHi();
    // Even with a partial configuration announced by the status, only the complete one is served.
    fixture.hi()->setFileToSend(HiManager::PartialConfig, "partial");
    QCOMPARE(hex(fixture.answer(sts(), 6)), hex(bytes("2B DD 00 03 01 0B")));
    LogLineCatcher catcher;
    QSignalSpy progress(fixture.hi(), &PaymentProtocol_Hi::fileTransferProgressChanged);
    // Counts the warnings that name the given type, so that a request refused twice shows as 2.
    auto refusals = [&](int type) {
        return trimmedMessages(catcher, LogLevel::Warning)
            .filter(QStringLiteral("Request not supported %1").arg(type))
            .size();
    };
    // A request is refused when the reception hands it over, which may come after the look for an answer.
    QByteArray written = fixture.answer(command(HiDefines::CmdRTR, { 3 }), 0);
    QTRY_COMPARE(refusals(3), 1);
    // Joins both looks at the line, because answer() has already taken what was written until
    // then. An answer that came between its return and the warning is found too.
    QCOMPARE(written + fixture.line.takeWritten(), QByteArray());
    written = fixture.answer(command(HiDefines::CmdRDP, { 4, 0 }), 0);
    QTRY_COMPARE(refusals(4), 1);
    QCOMPARE(written + fixture.line.takeWritten(), QByteArray());
    QCOMPARE(progress.count(), 0);
    // Counted again after both requests: a late second refusal of the first one would show here.
    QCOMPARE(refusals(3), 1);
    QCOMPARE(refusals(4), 1);
    QVERIFY(!fixture.hi()->isTransferInProgress());
    // The line stays Hi's and the next command is answered.
    QCOMPARE(fixture.owner(), QStringLiteral("HI"));
    QCOMPARE(fixture.answer(sts(), 6).size(), 6);
}

// Follows the transfer flag through its cases: a denied request does not set it, an accepted one
// does, and the end of the session clears it. While it is set, a newly staged file is ignored, so
// the device cannot get blocks of two different files.
void TestHiProtocol::refusedReadAndTransferFlag()
{
    HiLine fixture;
    fixture.enterHi();
    QSignalSpy sent(fixture.hi(), &PaymentProtocol_Hi::fileSentToDevice);
    // Nothing staged: Denied, and no transfer holds back the next file.
    QCOMPARE(hex(fixture.answer(command(HiDefines::CmdRTR, { 2 }), 9)), hex(bytes("2B DC 00 00 02 00 01 01 0A")));
    QVERIFY(!fixture.hi()->isTransferInProgress());
    QCOMPARE(
        hex(fixture.answer(command(HiDefines::CmdRDP, { 2, 0 }), 11)), hex(bytes("2B DA 00 00 02 10 00 00 01 01 18")));
    // The denied packet is flagged as last (10 00), and still no file counts as sent.
    QCOMPARE(sent.count(), 0);
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, "first");
    QCOMPARE(fixture.hi()->txFile(), QByteArray("first"));

    // A read started holds back a new file until the exchange ends early with STE.
    QCOMPARE(fixture.answer(command(HiDefines::CmdRTR, { 2 }), 11).size(), 11);
    QVERIFY(fixture.hi()->isTransferInProgress());
    LogLineCatcher catcher;
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, "second");
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), "A file transfer is in progress, ignoring"));
    // The file being read stays in place; the second one is dropped with an Error, not kept for
    // later.
    QCOMPARE(fixture.hi()->txFile(), QByteArray("first"));
    QSignalSpy disabled(fixture.hi(), &PaymentProtocol_Hi::enteredDisabledState);
    QCOMPARE(fixture.answer(command(HiDefines::CmdSTE), 5).size(), 5);
    // The answer to STE can be on the line before Hi is disabled, so the signal is awaited.
    // Checking the transfer flag without this wait could come too early.
    QTRY_COMPARE(disabled.count(), 1);
    QVERIFY(!fixture.hi()->isTransferInProgress());
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, "second");
    QCOMPARE(fixture.hi()->txFile(), QByteArray("second"));
    // The exchange ended before a packet was read, so "first" was replaced without having been
    // reported as sent.
    QCOMPARE(sent.count(), 0);
}

void TestHiProtocol::refusedAnswers_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("warning");
    // Progress told of by the handler all the same: a packet's refusal is its own answer.
    QTest::addColumn<int>("progress");
    QTest::newRow("STS") << sts() << "STS answer refused by the line" << 0;
    QTest::newRow("RTR") << command(HiDefines::CmdRTR, { 2 }) << "RTR answer refused by the line" << 0;
    // The size 4 and the signature match "data", so nothing but the unwritten answer keeps this
    // upload from beginning.
    QTest::newRow("RTS") << command(HiDefines::CmdRTS, { 2, 4, HiDefines::computeFileSignature("data") })
                         << "RTS answer refused by the line" << 0;
    // No request to send came before it, so the packet itself is denied. Its progress is reported
    // although the Denied does not reach the device.
    QTest::newRow("WDP") << wdp(1, "data", true) << "WDP answer refused by the line" << 1;
    QTest::newRow("STE") << command(HiDefines::CmdSTE) << "STE answer refused by the line" << 0;
}

// An answer the line refuses is named in a Warning; a read or an upload the device never heard of does not begin.
void TestHiProtocol::refusedAnswers()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, warning);
    QFETCH(int, progress);
    HiLine fixture;
    fixture.enterHi();
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, "conf");
    QSignalSpy progressed(fixture.hi(), &PaymentProtocol_Hi::fileTransferProgressChanged);
    LogLineCatcher catcher;
    fixture.line.refuseWrites = true;
    fixture.line.deviceSends(frame);
    // Wait for the warning before writes are allowed again, otherwise the answer could still go
    // out.
    QTRY_VERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), warning));
    fixture.line.refuseWrites = false;
    QCOMPARE(progressed.count(), progress);
    QVERIFY(!fixture.hi()->isTransferInProgress());
    // The staged file survives each of these failures, so the device can ask for it again.
    QCOMPARE(fixture.hi()->txFile(), QByteArray("conf"));
    if (QLatin1String(QTest::currentDataTag()) == QLatin1String("RTS")) {
        // The unheard acceptance opened no file: its first packet is refused.
        QCOMPARE(hex(fixture.answer(wdp(1, "data", true), 9)).mid(0, 8), QStringLiteral("2b ca 00"));
        QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), "No file announced by a request to send"));
    }
}

// Sends the simulator's own table by hand: 2592 bytes, ten packets of 240 and one of 192. The file
// has to be handed over once and unchanged, and its content may be logged at Debug level only.
void TestHiProtocol::uploadOfPriceTable()
{
    HiLine fixture;
    fixture.enterHi();
    fixture.hi()->setDumpFilesToLog(true);
    // The dump is written at Debug level, so debugging has to be on for the module or the last
    // check would find nothing. cleanup() turns it off again.
    LogManager::instance()->enableModuleDebugging(Log::Payment);
    QByteArray const table = fixture.device.pricesTable();
    QSignalSpy files(fixture.hi(), &AbstractHiProtocol::fileFromHi);
    QSignalSpy progress(fixture.hi(), &PaymentProtocol_Hi::fileTransferProgressChanged);
    LogLineCatcher catcher;
    // An accepted request to send is answered with 7 bytes. 2B, CD, 01 and 02 sum to 0x00FB.
    QCOMPARE(hex(fixture.answer(
                 command(HiDefines::CmdRTS, { 2, quint16(table.size()), HiDefines::computeFileSignature(table) }), 7)),
        hex(bytes("2B CD 01 00 02 00 FB")));
    // Upload packets are numbered from 1.
    quint16 packet = 1;
    for (int offset = 0; offset < table.size(); offset += 240, ++packet) {
        QByteArray const block = table.mid(offset, 240);
        // True for the block at offset 2400, where 2400 + 192 reaches 2592.
        bool const last = offset + block.size() >= table.size();
        // The answer repeats the plain packet number without the last packet flag: packet 11 goes
        // out as 0x100B and is confirmed as 00 0B.
        QByteArray expected = bytes("2B CA 01 00 02");
        HiDefines::appendUInt16ToByteArray(packet, expected);
        HiDefines::addChecksum(expected);
        QCOMPARE(hex(fixture.answer(wdp(packet, block, last), 9)), hex(expected));
    }
    // The loop leaves the counter one past the last packet, so 12 means that 11 were sent.
    QCOMPARE(packet, quint16(12));
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.at(0).at(0).value<HiManager::FileType>(), HiManager::PricesTable);
    QCOMPARE(files.at(0).at(1).toByteArray(), table);
    // The first report comes with the accepted request, at 0 bytes, and its true marks a file
    // being received.
    QCOMPARE(progress.first().at(0).toInt(), 0);
    QVERIFY(progress.first().at(2).toBool());
    QCOMPARE(progress.last().at(0).toInt(), table.size());
    QCOMPARE(progress.last().at(1).toInt(), table.size());
    // The dump goes to Debug, never to Info.
    QVERIFY(!anyContains(caughtMessages(catcher, LogLevel::Info), "transferred a file"));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Debug),
        "Hi protocol, transferred a file of type PricesTable ,isRx true ,length  2592 , data:\n NL1*1*10*10"));
}

// The number in an answer tells the device where the machine stands. Packets that do not fit the
// sequence get OK with the last number taken, so the device goes on from there; Denied is kept for
// data that can't be accepted.
void TestHiProtocol::uploadFaults_data()
{
    // Packets "number:offset:length" of a 30-byte file, the last one with "L"; answers "OK n" or "D n".
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("goodSignature");
    QTest::addColumn<QStringList>("packets");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("handed");
    QTest::addColumn<QString>("log");
    QTest::newRow("whole file") << 30 << true << QStringList { "1:0:20", "2:20:10L" } << QStringList { "OK 1", "OK 2" }
                                << true << QString();
    // The first 20 bytes fit into the announced 25, the next 10 would make 30. The packet is
    // refused whole, and the answer still names packet 1.
    QTest::newRow("past the announced size")
        << 25 << true << QStringList { "1:0:20", "2:20:10L" } << QStringList { "OK 1", "D 1" } << false
        << "Packet data past the announced size (30 > 25), packet refused";
    // The second packet 1 is confirmed again but its data is not added, otherwise the file would
    // grow to 40 bytes.
    QTest::newRow("repeated packet") << 30 << true << QStringList { "1:0:20", "1:0:20", "2:20:10L" }
                                     << QStringList { "OK 1", "OK 1", "OK 2" } << true
                                     << "Last packet number received != expected (1 != 2)";
    // Packet 3 comes while 2 is expected: its data is dropped and the answer repeats number 1. The
    // device then sends 2 and 3 in order and the file is complete.
    QTest::newRow("out of sequence, then sent again")
        << 30 << true << QStringList { "1:0:10", "3:20:10L", "2:10:10", "3:20:10L" }
        << QStringList { "OK 1", "OK 1", "OK 2", "OK 3" } << true << "Last packet number received != expected (3 != 2)";
    // The signature can be checked only with the whole file there, so packet 1 is still confirmed
    // and the refusal falls on the last packet.
    QTest::newRow("wrong signature") << 30 << false << QStringList { "1:0:20", "2:20:10L" }
                                     << QStringList { "OK 1", "D 2" } << false << "Wrong checksum, received: 0x";
    QTest::newRow("file shorter than announced")
        << 40 << true << QStringList { "1:0:20", "2:20:10L" } << QStringList { "OK 1", "D 2" } << false
        << "Received file size 30 differs from the announced 40";
    // A device that sends the refused last packet again must not read the second answer as stored.
    QTest::newRow("wrong signature, last packet sent again")
        << 30 << false << QStringList { "1:0:20", "2:20:10L", "2:20:10L" } << QStringList { "OK 1", "D 2", "D 2" }
        << false << "Received file was refused, packet 2 refused until the next request to send";
    QTest::newRow("file shorter than announced, last packet sent again")
        << 40 << true << QStringList { "1:0:20", "2:20:10L", "2:20:10L" } << QStringList { "OK 1", "D 2", "D 2" }
        << false << "Received file was refused, packet 2 refused until the next request to send";
}

// Replays the packets of a row and notes each answer as a short text, so that a failure shows the
// whole course. After that it uploads the file once more without faults, to prove that no state is
// left over from the failed attempt.
void TestHiProtocol::uploadFaults()
{
    QFETCH(int, announced);
    QFETCH(bool, goodSignature);
    QFETCH(QStringList, packets);
    QFETCH(QStringList, answers);
    QFETCH(bool, handed);
    QFETCH(QString, log);
    QByteArray const file = counting(30);
    HiLine fixture;
    fixture.enterHi();
    QSignalSpy files(fixture.hi(), &AbstractHiProtocol::fileFromHi);
    // Flips one bit in each byte of the signature, so it is certain to differ from the right one.
    quint16 const signature = HiDefines::computeFileSignature(file) ^ (goodSignature ? 0 : 0x0101);
    QCOMPARE(fixture.answer(command(HiDefines::CmdRTS, { 2, quint16(announced), signature }), 7).size(), 7);
    LogLineCatcher catcher;
    QStringList got;
    for (QString const &packet : packets) {
        // "2:20:10L" is packet 2 with 10 bytes from offset 20. The L is cut off before the split,
        // so that the length can be read as a number.
        QStringList const parts = QString(packet).remove('L').split(':');
        QByteArray const answer = fixture.answer(
            wdp(quint16(parts.at(0).toInt()), file.mid(parts.at(1).toInt(), parts.at(2).toInt()), packet.endsWith('L')),
            9);
        QVERIFY(HiDefines::msgVerifyChecksum(answer));
        bool const ok = answer.at(2) == HiDefines::AnswerOk;
        // A Denied answer is two bytes longer, since a word with the value 1 stands between the
        // packet number and the checksum.
        QCOMPARE(answer.size(), ok ? 9 : 11);
        if (!ok)
            QCOMPARE(HiDefines::convertBytesToUInt16(answer.at(7), answer.at(8)), quint16(1));
        got << QStringLiteral("%1 %2")
                   .arg(ok ? "OK" : "D")
                   .arg(HiDefines::convertBytesToUInt16(answer.at(5), answer.at(6)));
    }
    QCOMPARE(got, answers);
    // A refused file is not handed on at all, not even in part.
    QCOMPARE(files.count(), handed ? 1 : 0);
    if (handed)
        QCOMPARE(files.at(0).at(1).toByteArray(), file);
    QStringList const lines = trimmedMessages(catcher, LogLevel::Warning) + trimmedMessages(catcher, LogLevel::Error);
    if (log.isEmpty())
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    else
        QVERIFY2(anyContains(lines, log), qPrintable(lines.join('\n')));

    // Whatever came before, a new request to send starts a clean upload.
    QCOMPARE(fixture.answer(command(HiDefines::CmdRTS, { 2, 30, HiDefines::computeFileSignature(file) }), 7).size(), 7);
    QCOMPARE(fixture.answer(wdp(1, file, true), 9).at(2), char(HiDefines::AnswerOk));
    // The clean upload adds exactly one file to the count of the row.
    QCOMPARE(files.count(), handed ? 2 : 1);
    QCOMPARE(files.last().at(1).toByteArray(), file);
}

// The protocol gives the file size in one 16-bit word, so 65535 bytes is the most it can announce;
// 65536 would wrap to 0. The larger file is refused when it is staged, and the status stays at 1.
void TestHiProtocol::tooLargeFileIsNotStaged()
{
    HiLine fixture;
    fixture.enterHi();
    LogLineCatcher catcher;
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, QByteArray(65536, 'x'));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), "File too large for Hi, not staged: 65536 bytes"));
    QVERIFY(fixture.hi()->txFile().isEmpty());
    QCOMPARE(hex(fixture.answer(sts(), 6)), hex(bytes("2B DD 00 01 01 09")));
    // The largest file that fits is staged.
    fixture.hi()->setFileToSend(HiManager::CompleteConfig, QByteArray(65535, 'x'));
    QCOMPARE(fixture.hi()->txFile().size(), 65535);
}

// Data counts only after an accepted request to send. A Denied here names the last packet taken: 0
// if there was none, 1 after the announced file has ended.
void TestHiProtocol::packetsOutsideAnAnnouncedFile_data()
{
    // Packets "number:offset:length" of a 30-byte file, the last one with "L"; answers "OK n" or "D n".
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QStringList>("packets");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("handed");
    // An empty file has the signature the machine starts with: without its RTS it must still not be taken.
    QTest::newRow("empty last packet before any request to send")
        << false << QStringList { "1:0:0L" } << QStringList { "D 0" } << 0;
    QTest::newRow("whole file before any request to send")
        << false << QStringList { "1:0:30L" } << QStringList { "D 0" } << 0;
    // The 30 announced bytes arrived with packet 1, which closed the file. Packet 2 belongs to no
    // file, even though it is next in number and empty.
    QTest::newRow("packet after the announced file ended")
        << true << QStringList { "1:0:30L", "2:30:0L" } << QStringList { "OK 1", "D 1" } << 1;
    // The last packet sent again, its answer lost: taken as a repeat, not as a second file.
    QTest::newRow("last packet sent again")
        << true << QStringList { "1:0:30L", "1:0:30L" } << QStringList { "OK 1", "OK 1" } << 1;
}

void TestHiProtocol::packetsOutsideAnAnnouncedFile()
{
    QFETCH(bool, announced);
    QFETCH(QStringList, packets);
    QFETCH(QStringList, answers);
    QFETCH(int, handed);
    QByteArray const file = counting(30);
    HiLine fixture;
    fixture.enterHi();
    QSignalSpy files(fixture.hi(), &AbstractHiProtocol::fileFromHi);
    if (announced)
        QCOMPARE(
            fixture.answer(command(HiDefines::CmdRTS, { 2, 30, HiDefines::computeFileSignature(file) }), 7).size(), 7);
    LogLineCatcher catcher;
    QStringList got;
    for (QString const &packet : packets) {
        QStringList const parts = QString(packet).remove('L').split(':');
        QByteArray const answer = fixture.answer(
            wdp(quint16(parts.at(0).toInt()), file.mid(parts.at(1).toInt(), parts.at(2).toInt()), packet.endsWith('L')),
            9);
        QVERIFY(HiDefines::msgVerifyChecksum(answer));
        bool const ok = answer.at(2) == HiDefines::AnswerOk;
        got << QStringLiteral("%1 %2")
                   .arg(ok ? "OK" : "D")
                   .arg(HiDefines::convertBytesToUInt16(answer.at(5), answer.at(6)));
    }
    QCOMPARE(got, answers);
    // Tells a confirmed repeat from a second file: the last row gets OK twice but hands the file
    // over once.
    QCOMPARE(files.count(), handed);
    if (answers.last().startsWith('D'))
        QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), "No file announced by a request to send"));
}

// The file is split into 240 and 60 bytes, and Hi is switched off between the two packets. The
// device still gets its answer, a Denied, but the file does not leave the protocol.
void TestHiProtocol::uploadRefusedOnceHiIsSwitchedOff()
{
    QByteArray const file = counting(300);
    HiLine fixture;
    fixture.enterHi();
    QSignalSpy files(fixture.hi(), &AbstractHiProtocol::fileFromHi);
    QCOMPARE(
        fixture.answer(command(HiDefines::CmdRTS, { 2, 300, HiDefines::computeFileSignature(file) }), 7).size(), 7);
    QCOMPARE(fixture.answer(wdp(1, file.left(240), false), 9).at(2), char(HiDefines::AnswerOk));
    // The operator switches Hi off while the device is writing.
    fixture.executive.setIsHiProtocolEnabled(false);
    LogLineCatcher catcher;
    QByteArray const answer = fixture.answer(wdp(2, file.mid(240), true), 11);
    QCOMPARE(answer.size(), 11);
    QCOMPARE(answer.at(2), char(HiDefines::AnswerDenied));
    QCOMPARE(files.count(), 0);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), "Hi is switched off, received file refused"));
    // On again, the next upload is taken.
    fixture.executive.setIsHiProtocolEnabled(true);
    QCOMPARE(
        fixture.answer(command(HiDefines::CmdRTS, { 2, 30, HiDefines::computeFileSignature(file.left(30)) }), 7).size(),
        7);
    QCOMPARE(fixture.answer(wdp(1, file.left(30), true), 9).at(2), char(HiDefines::AnswerOk));
    QCOMPARE(files.count(), 1);
}

void TestHiProtocol::receiver_data()
{
    // Chunks sent one after another (each waits for the reception to take it); the answers expected in all, and
    // the bytes the machine had written as each frame was handed over.
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<int>("answers");
    QTest::addColumn<QList<int>>("answeredBefore");
    QTest::addColumn<QString>("warning");
    // The receiver has to keep a partly received frame over several calls: one byte, then two,
    // then the last.
    QTest::newRow("split across data-ready calls")
        << QList<QByteArray> { bytes("3B"), bytes("DD 01"), bytes("18") } << 1 << QList<int> { 0 } << QString();
    // The second frame waits on the line until the first is answered and reception restarts.
    QTest::newRow("two frames in one write")
        << QList<QByteArray> { sts() + sts() } << 2 << QList<int> { 0, 6 } << QString();
    // The stray byte is skipped and the frame right behind it is still found.
    QTest::newRow("wrong header") << QList<QByteArray> { bytes("00") + sts() } << 1 << QList<int> { 0 }
                                  << "Byte received (0x00) is not the expected header (0x3b)";
    QTest::newRow("wrong command byte") << QList<QByteArray> { bytes("3B 00") + sts() } << 1 << QList<int> { 0 }
                                        << "Byte received (0x00) is not a command, dropping the frame start";
    // The right checksum is 01 18. The frame is dropped without an answer, and the next one is
    // sent as a chunk of its own.
    QTest::newRow("bad checksum") << QList<QByteArray> { bytes("3B DD 01 19"), sts() } << 1 << QList<int> { 0 }
                                  << "Got a bad checksum in frame !";
    // A packet head that announces 250 data bytes (FA), followed by all of them: 257 bytes before
    // any checksum. The receiver gives the run up as too long and must be ready for the next
    // frame.
    QByteArray overlong = bytes("3B CA 00 02 00 01 FA") + QByteArray(250, '\0');
    QTest::newRow("overlong run") << QList<QByteArray> { overlong, sts() } << 1 << QList<int> { 0 }
                                  << "Frame is too long, dropping received bytes !";
}

void TestHiProtocol::receiver()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(int, answers);
    QFETCH(QList<int>, answeredBefore);
    QFETCH(QString, warning);
    HiLine fixture;
    fixture.enterHi();
    LogLineCatcher catcher;
    QSignalSpy frames(fixture.hi()->hiTranslator(), &ProtocolTranslatorHi::hiMessageReceived);
    // Read on the reception thread, as the frame leaves the translator.
    QMutex answeredLock;
    QList<int> gotAnswered;
    // The direct connection is the point of this check. The test object lives on the test's
    // thread, so a queued call would run later and might count an answer already written. Here the
    // lambda runs on the emitting thread, which is why the list needs the lock.
    connect(
        fixture.hi()->hiTranslator(), &ProtocolTranslatorHi::hiMessageReceived, this,
        [&](QByteArray const &) {
            int const written = fixture.line.written().size();
            QMutexLocker locker(&answeredLock);
            gotAnswered << written;
        },
        Qt::DirectConnection);
    for (QByteArray const &chunk : chunks) {
        fixture.line.deviceSends(chunk);
        QTRY_VERIFY(fixture.line.incomingEntries().isEmpty());
        // An empty line means just that the bytes were taken. The short pause gives the receiver
        // time to work on them before the next chunk comes.
        QTest::qWait(20);
    }
    // A status answer has 6 bytes, so two frames need 12.
    QTRY_COMPARE(fixture.line.written().size(), 6 * answers);
    // Gives an answer too many the time to show up before the exact comparison.
    QTest::qWait(50);
    QCOMPARE(hex(fixture.line.written()), hex(QByteArray(bytes("2B DD 00 01 01 09")).repeated(answers)));
    QCOMPARE(frames.count(), answers);
    {
        QMutexLocker locker(&answeredLock);
        // For two frames in one write this is 0 and 6: the second frame is handed over only when
        // the whole answer to the first is on the line.
        QCOMPARE(gotAnswered, answeredBefore);
    }
    if (!warning.isEmpty())
        QVERIFY2(anyContains(trimmedMessages(catcher, LogLevel::Warning), warning),
            qPrintable(trimmedMessages(catcher, LogLevel::Warning).join('\n')));
    QCOMPARE(fixture.owner(), QStringLiteral("HI"));
}

// Ends a session from the device's side and follows the line from Hi back to Executive, up to the
// first Executive byte answered.
void TestHiProtocol::steGivesTheLineBack()
{
    HiLine fixture;
    fixture.enterHi();
    QCOMPARE(fixture.owner(), QStringLiteral("HI"));
    QCOMPARE(fixture.hi()->state(), int(PaymentProtocol_Hi::StateEnabled));
    QSignalSpy back(fixture.hi(), &AbstractHiProtocol::switchToExecutive);
    QSignalSpy disabled(fixture.hi(), &PaymentProtocol_Hi::enteredDisabledState);
    LogLineCatcher catcher;
    QCOMPARE(hex(fixture.answer(command(HiDefines::CmdSTE), 5)), hex(bytes("2B EE 01 01 1A")));
    QCOMPARE(back.count(), 1);
    QTRY_COMPARE(disabled.count(), 1);
    QCOMPARE(fixture.hi()->state(), int(PaymentProtocol_Hi::StateDisabled));
    QTRY_COMPARE(fixture.executive.state(), int(Executive_::StateWaitCommand));
    QCOMPARE(fixture.owner(), QStringLiteral("EXE"));
    // Hi must not stay in the queue for the line, or it would get it back as soon as Executive let
    // go.
    QVERIFY(fixture.manager.waitingProtocols().isEmpty());
    // Executive answers at once: Hi restarted no reception of its own.
    QCOMPARE(hex(fixture.answer(bytes("31"), 1, 500)), QStringLiteral("00"));
    QVERIFY(!anyContains(trimmedMessages(catcher, LogLevel::Error), "Reception is already running"));
    // Hi frames now reach no Hi handler.
    QCOMPARE(fixture.answer(sts(), 0), QByteArray());
}

// A device that falls silent in the middle of a frame must not hold the line for good. With the
// factor 0.01 the 10 s limit lasts about 100 ms, while the warning still names the unscaled 10000
// ms.
void TestHiProtocol::silenceGivesTheLineBack()
{
    TimerScale::setFactor(0.01);
    HiLine fixture;
    QSignalSpy disabled(fixture.hi(), &PaymentProtocol_Hi::enteredDisabledState);
    LogLineCatcher catcher;
    fixture.enterHi();
    QCOMPARE(fixture.owner(), QStringLiteral("HI"));
    // A WDP of 240 bytes cut off after its head.
    fixture.line.deviceSends(bytes("3B CA 00 02 00 01 F0"));
    QTRY_COMPARE(disabled.count(), 1);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning),
        "No Hi data received since 10000 ms, switching back to executive"));
    QCOMPARE(fixture.hi()->state(), int(PaymentProtocol_Hi::StateDisabled));
    QTRY_COMPARE(fixture.executive.state(), int(Executive_::StateWaitCommand));
    QCOMPARE(fixture.owner(), QStringLiteral("EXE"));
    QVERIFY(fixture.manager.waitingProtocols().isEmpty());
    QCOMPARE(hex(fixture.answer(bytes("31"), 1)), QStringLiteral("00"));

    // The next Hi session starts clean: the cut frame does not swallow its first command.
    TimerScale::setFactor(1);
    // The cut frame still lacks 240 data bytes and a checksum. Had it been kept, the four bytes of
    // the STS would be taken as part of its data and get no answer.
    fixture.enterHi();
    QCOMPARE(fixture.owner(), QStringLiteral("HI"));
    QCOMPARE(hex(fixture.answer(sts(), 6)), hex(bytes("2B DD 00 01 01 09")));
}

void TestHiProtocol::receptionErrorWhileHiHoldsTheLine_data()
{
    QTest::addColumn<bool>("lineAskedFor");
    QTest::newRow("line free") << false;
    QTest::newRow("line asked for by another") << true;
}

// After a reception error Hi tries to listen again, which works only if nobody else waits for the
// line. Otherwise it gives up and hands over to Executive, which has to queue behind the other
// protocol.
void TestHiProtocol::receptionErrorWhileHiHoldsTheLine()
{
    QFETCH(bool, lineAskedFor);

    HiLine fixture;
    fixture.enterHi();
    QCOMPARE(fixture.owner(), QStringLiteral("HI"));
    ExecutiveChangeGiverDevice otherDevice;
    // Only a rival for the lock: it is connected to no interface manager, so it sends and receives
    // nothing.
    Executive_ other { otherDevice };
    if (lineAskedFor)
        QVERIFY(!fixture.manager.lock(&other));
    LogLineCatcher catcher;
    // Raised by hand in place of a real failure of the line.
    emit fixture.line.pollError();
    if (!lineAskedFor) {
        // Hi keeps the line and answers the device's next command.
        QCOMPARE(fixture.owner(), QStringLiteral("HI"));
        QVERIFY(fixture.line.isReceptionRunning());
        QCOMPARE(hex(fixture.answer(sts(), 6)), hex(bytes("2B DD 00 01 01 09")));
        QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), "Reception error, listening again"));
        return;
    }
    // Another protocol is first in line: Executive takes over from Hi once that one is done.
    QTRY_COMPARE(fixture.hi()->state(), int(PaymentProtocol_Hi::StateDisabled));
    QTRY_COMPARE(fixture.executive.state(), int(Executive_::StateWaitCommand));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning),
        "Reception error and the line is taken, switching back to executive"));
    // The rival now gets the line that was refused to it before, and its release passes the line
    // on to Executive.
    QVERIFY(fixture.manager.lock(&other));
    fixture.manager.unlock(&other);
    QTRY_COMPARE(fixture.owner(), QStringLiteral("EXE"));
    // Owning the line is not enough: without a running reception the status byte below would get
    // no answer.
    QTRY_VERIFY(fixture.line.isReceptionRunning());
    QCOMPARE(hex(fixture.answer(bytes("31"), 1)), QStringLiteral("00"));
}

// One digit for each byte sent, 1 where the filter claims it for Hi. A claim comes on the last
// checksum byte, because only a complete and correct frame tells Hi from Executive traffic.
void TestHiProtocol::filter_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("claims");
    QTest::newRow("STS command claimed at its fourth byte") << bytes("3B DD 01 18") << "0001";
    QTest::newRow("header then no command, then a frame") << bytes("3B 00 3B DD 01 18") << "000001";
    // 19 is wrong where 18 was due. The 01 after it shows that the filter starts over and does not
    // claim a late byte.
    QTest::newRow("bad checksum, the next byte tried again") << bytes("3B DD 01 19 01") << "00000";
    // 31 and 3D are Executive commands and pass unclaimed; the STE frame behind them is still
    // found.
    QTest::newRow("bytes before the header") << bytes("31 3D 3B EE 01 29") << "000001";
    QTest::newRow("RTR command") << bytes("3B DC 00 02 01 19") << "000001";
}

void TestHiProtocol::filter()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, claims);
    HiLine fixture;
    QString got;
    // The filter remembers earlier bytes, so one fixture has to get the whole sequence in order.
    for (char const byte : sent)
        got += fixture.hi()->isMasterProtocolByteForMe(quint8(byte)) ? '1' : '0';
    QCOMPARE(got, claims);
}

void TestHiProtocol::filterOnTheLine_data()
{
    QTest::addColumn<bool>("hiEnabled");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("claimed");
    QTest::newRow("frame on the Executive line") << true << 0 << true;
    // With the factor 0.1 the header is kept for 100 ms, and the pause of 300 ms is well past
    // that. The rest of the frame then looks like plain bytes.
    QTest::newRow("lone header forgotten after 1 s") << true << 300 << false;
    QTest::newRow("Hi disabled") << false << 0 << false;
}

// The same filter with Executive listening on the line: a complete Hi frame makes Executive hand
// over without the 31 and 3D handshake. The frame is sent in two parts, so the header has to be
// remembered between two receptions.
void TestHiProtocol::filterOnTheLine()
{
    QFETCH(bool, hiEnabled);
    QFETCH(int, pauseMs);
    QFETCH(bool, claimed);
    // The header is kept one second, shortened only where it is to be forgotten: a loaded machine may take
    // longer than the shortened second between the two writes of a frame sent without a pause.
    TimerScale::setFactor(pauseMs > 0 ? 0.1 : 1);
    HiLine fixture;
    fixture.executive.setIsHiProtocolEnabled(hiEnabled);
    fixture.executive.start();
    QCOMPARE(fixture.owner(), QStringLiteral("EXE"));
    LogLineCatcher catcher;
    fixture.line.deviceSends(bytes("3B"));
    QTRY_VERIFY(fixture.line.incomingEntries().isEmpty());
    QTest::qWait(pauseMs);
    fixture.line.deviceSends(bytes("DD 01 18"));
    QTRY_VERIFY(fixture.line.incomingEntries().isEmpty());
    // Needed for the rows that expect no switch: their checks below pass at once, so a wrong
    // switch must get time to happen first.
    QTest::qWait(50);
    // The reception hands the bytes over after it took them: a switch may come later still.
    QTRY_COMPARE(anyContains(trimmedMessages(catcher, LogLevel::Warning),
                     "Extension protocol is claiming received data, switching to it"),
        claimed);
    QTRY_COMPARE(fixture.owner(), claimed ? QStringLiteral("HI") : QStringLiteral("EXE"));
    QTRY_COMPARE(fixture.executive.state(),
        claimed ? int(Executive_::StateHiExtensionActive) : int(Executive_::StateWaitCommand));
    // The claimed frame was consumed by the switch: nothing answered it; Hi answers the next one.
    QCOMPARE(fixture.line.written(), QByteArray());
    if (claimed)
        QCOMPARE(hex(fixture.answer(sts(), 6)), hex(bytes("2B DD 00 01 01 09")));
}

// The device asks for the status with 31 and for the switch with 3D. 5F tells it that the machine
// wants Hi and EE accepts the switch; without a request, or with Hi disabled, both get the plain
// 00.
void TestHiProtocol::switchOnManagerRequest_data()
{
    QTest::addColumn<bool>("hiEnabled");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("statusAnswer");
    QTest::addColumn<QString>("switchAnswer");
    QTest::newRow("requested and allowed") << true << true << "5f"
                                           << "ee";
    QTest::newRow("not requested") << true << false << "00"
                                   << "00";
    QTest::newRow("requested, Hi disabled") << false << true << "00"
                                            << "00";
}

void TestHiProtocol::switchOnManagerRequest()
{
    QFETCH(bool, hiEnabled);
    QFETCH(bool, requested);
    QFETCH(QString, statusAnswer);
    QFETCH(QString, switchAnswer);
    HiLine fixture;
    fixture.executive.setIsHiProtocolEnabled(hiEnabled);
    fixture.executive.start();
    if (requested)
        fixture.executive.onManagerSwitchToHiRequest();
    LogLineCatcher catcher;
    QCOMPARE(hex(fixture.answer(bytes("31"), 1)), statusAnswer);
    QCOMPARE(hex(fixture.answer(bytes("3D"), 1)), switchAnswer);
    // The command is logged in all three cases, so the log line alone does not mean that a switch
    // took place.
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Info), "Got a switchToHi command from Hi device"));
    bool const switched = switchAnswer == QLatin1String("ee");
    QCOMPARE(anyContains(trimmedMessages(catcher, LogLevel::Info), "Sending a switch to hi request"), switched);
    QTRY_COMPARE(fixture.owner(), switched ? QStringLiteral("HI") : QStringLiteral("EXE"));
    // A Hi protocol that has not been entered yet reports -1, which is neither its enabled nor its
    // disabled state.
    QCOMPARE(fixture.hi()->state(), switched ? int(PaymentProtocol_Hi::StateEnabled) : -1);
    // The switch uses the request up. With Hi disabled the request stays set.
    QCOMPARE(fixture.executive.isSwitchToHiRequested(), requested && !switched);
}

// The machine may change over only if its EE went out. Otherwise the device would go on in
// Executive while the machine spoke Hi, and neither would understand the other.
void TestHiProtocol::unheardSwitchAcceptanceKeepsExecutive()
{
    HiLine fixture;
    fixture.executive.start();
    fixture.executive.onManagerSwitchToHiRequest();
    QCOMPARE(hex(fixture.answer(bytes("31"), 1)), QStringLiteral("5f"));
    QTRY_COMPARE(fixture.executive.state(), int(Executive_::StateWaitHiReadyToSwitch));
    // The line refuses the acceptance: the device stays on Executive, and so does the machine.
    LogLineCatcher catcher;
    fixture.line.refuseWrites = true;
    fixture.line.deviceSends(bytes("3D"));
    QTRY_VERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), "Failed in writeByte !"));
    fixture.line.refuseWrites = false;
    // Leaves time for a wrong switch, since the three checks below already hold before one could
    // happen.
    QTest::qWait(50);
    QCOMPARE(fixture.executive.state(), int(Executive_::StateWaitHiReadyToSwitch));
    QCOMPARE(fixture.owner(), QStringLiteral("EXE"));
    QCOMPARE(fixture.hi()->state(), -1);
    // Asked again, the switch goes through.
    QCOMPARE(hex(fixture.answer(bytes("3D"), 1)), QStringLiteral("ee"));
    QTRY_COMPARE(fixture.owner(), QStringLiteral("HI"));
}

void TestHiProtocol::switchAskedWhileHiHoldsTheLine_data()
{
    QTest::addColumn<bool>("deviceReads");
    QTest::addColumn<QString>("statusAnswer");
    // The device hands the line back without a status after the file was staged: the next exchange is asked for.
    QTest::newRow("file still staged at the hand-back") << false << "5f";
    QTest::newRow("file read before the hand-back") << true << "00";
}

// A file staged while Hi already holds the line needs no switch. Whether one is needed is decided
// at the hand-back: if the file has not been read by then, Executive answers the next status with
// 5F.
void TestHiProtocol::switchAskedWhileHiHoldsTheLine()
{
    QFETCH(bool, deviceReads);
    QFETCH(QString, statusAnswer);
    HiLine fixture;
    HiManager manager;
    connect(&manager, &HiManager::fileToDevice, fixture.hi(), &PaymentProtocol_Hi::setFileToSend);
    connect(&manager, &HiManager::switchToHiRequest, &fixture.executive, &Executive_::onManagerSwitchToHiRequest);
    QSignalSpy deviceBack(&fixture.device, &HiDeviceSimulator::switchedToExecutive);
    fixture.enterHi();
    QTRY_COMPARE(fixture.owner(), QStringLiteral("HI"));
    QByteArray const configuration = counting(300);
    manager.sendFileToDevice(HiManager::CompleteConfig, configuration);
    QCOMPARE(fixture.hi()->txFile(), configuration);
    // No request is kept, because the session in which the device can read the file is already
    // running.
    QVERIFY(!fixture.executive.isSwitchToHiRequested());
    if (deviceReads) {
        fixture.line.toDevice = true;
        QVERIFY(fixture.device.startHiProtocol());
        // The device reports its return to Executive when its exchange is over; 300 bytes take two
        // read packets.
        QTRY_COMPARE_WITH_TIMEOUT(deviceBack.count(), 1, 10000);
        QCOMPARE(fixture.device.receivedFile(), configuration);
        // The next answers belong to bytes sent by hand. The device is in its Executive state
        // again and would log an error for each byte passed to it.
        fixture.line.toDevice = false;
    } else {
        QCOMPARE(hex(fixture.answer(command(HiDefines::CmdSTE), 5)), hex(bytes("2B EE 01 01 1A")));
    }
    QTRY_COMPARE(fixture.owner(), QStringLiteral("EXE"));
    QTRY_COMPARE(fixture.hi()->state(), int(PaymentProtocol_Hi::StateDisabled));
    QCOMPARE(hex(fixture.answer(bytes("31"), 1)), statusAnswer);
    if (deviceReads)
        return;
    // The device switches again and reads the file.
    QCOMPARE(hex(fixture.answer(bytes("3D"), 1)), QStringLiteral("ee"));
    QTRY_COMPARE(fixture.owner(), QStringLiteral("HI"));
    fixture.line.toDevice = true;
    QVERIFY(fixture.device.startHiProtocol());
    QTRY_COMPARE_WITH_TIMEOUT(deviceBack.count(), 1, 10000);
    QCOMPARE(fixture.device.receivedFile(), configuration);
    QVERIFY(fixture.hi()->txFile().isEmpty());
}

// The top three bits name the peripheral and the next one marks a command: 31 is 001 1 0001, a
// command to the change giver. 51 (010) and 11 (000) address others and must get silence, since an
// answer would disturb their exchange. 21 has the change giver's address but is data.
void TestHiProtocol::executiveCommandBytes_data()
{
    // One byte from the line and the change giver protocol's answer ("" for none).
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("answer");
    QTest::newRow("change giver status") << bytes("31") << "00";
    QTest::newRow("change giver switch to Hi, not requested") << bytes("3D") << "00";
    QTest::newRow("status to another peripheral") << bytes("51") << "";
    QTest::newRow("status to peripheral 0") << bytes("11") << "";
    QTest::newRow("data nibble to the change giver") << bytes("21") << "00";
    // A change giver that has not reported its data is asked for it.
    QTest::newRow("credit before the change giver reported") << bytes("32") << "ff";
}

void TestHiProtocol::executiveCommandBytes()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, answer);
    HiLine fixture;
    fixture.executive.start();
    // An empty expectation asks for 0 bytes, which makes answer() watch the line for 50 ms.
    QCOMPARE(hex(fixture.answer(sent, answer.isEmpty() ? 0 : 1)), answer);
    QCOMPARE(fixture.owner(), QStringLiteral("EXE"));
}

// Runs the path of a configuration from the manager to the device and back: staging, switch
// request, handshake, read, hand-back, and the manager's return to Idle. The dump file then proves
// the order of the commands.
void TestHiProtocol::simulatorReadsStagedConfiguration()
{
    HiLine fixture;
    HiManager manager;
    QObject::connect(&manager, &HiManager::fileToDevice, fixture.hi(), &PaymentProtocol_Hi::setFileToSend);
    QObject::connect(
        &manager, &HiManager::switchToHiRequest, &fixture.executive, &Executive_::onManagerSwitchToHiRequest);
    // These three connections bring the outcome back to the manager: file sent, progress and end
    // of the session.
    QObject::connect(fixture.hi(), &PaymentProtocol_Hi::fileSentToDevice, &manager, &HiManager::onFileSentToDevice);
    QObject::connect(
        fixture.hi(), &PaymentProtocol_Hi::fileTransferProgressChanged, &manager, &HiManager::onFileTransferProgress);
    QObject::connect(
        fixture.hi(), &PaymentProtocol_Hi::enteredDisabledState, &manager, &HiManager::onHiEnteredDisabledState);
    QSignalSpy sent(&manager, &HiManager::fileSentToDevice);
    QSignalSpy back(&fixture.device, &HiDeviceSimulator::switchedToExecutive);
    QString const dumpName = fixture.line.dumpFile().filename(0);
    QFile::remove(dumpName);
    fixture.line.setDumpToFile(true);
    fixture.executive.start();
    QByteArray const configuration = counting(500);
    // One call does two things: it stages the file in Hi and asks Executive for the switch. That
    // is why the next status is answered with 5F.
    manager.sendFileToDevice(HiManager::CompleteConfig, configuration);

    // The change giver's side of the Executive switch, then the device takes over.
    QCOMPARE(hex(fixture.answer(bytes("31"), 1)), QStringLiteral("5f"));
    QCOMPARE(hex(fixture.answer(bytes("3D"), 1)), QStringLiteral("ee"));
    QTRY_COMPARE(fixture.owner(), QStringLiteral("HI"));
    // Set only after the handshake, so that the device does not get the bytes 5F and EE, which are
    // no Hi answers.
    fixture.line.toDevice = true;
    QVERIFY(fixture.device.startHiProtocol());
    QTRY_COMPARE_WITH_TIMEOUT(back.count(), 1, 10000);
    QCOMPARE(fixture.device.receivedFile(), configuration);
    QCOMPARE(fixture.device.state(), 0);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(1).toByteArray(), configuration);
    QTRY_COMPARE(fixture.owner(), QStringLiteral("EXE"));
    QTRY_COMPARE(fixture.hi()->state(), int(PaymentProtocol_Hi::StateDisabled));
    QCOMPARE(manager.state(), HiManager::Idle);

    QString text;
    // The answer to the hand-back is the last Hi frame; once it is in the file, the exchange is
    // there as a whole.
    QTRY_VERIFY((text = readTextFile(dumpName)).contains(QStringLiteral("SwitchToExe, OK")));
    fixture.line.setDumpToFile(false);
    QStringList commands;
    QStringList executiveAnswers;
    for (QString const &line : text.split('\n', Qt::SkipEmptyParts)) {
        // Executive lines hold their byte in the third field. Hi lines hold the frame head there,
        // and the command name in the fourth, up to the comma.
        QString const traffic = line.section('|', 1);
        // The device's side: "EXE RX <byte>" and "HI RX <head> <name>, <fields>"; the machine's "EXE TX <byte>".
        if (traffic.startsWith(QLatin1String("EXE RX")))
            commands << traffic.section(' ', 2);
        else if (traffic.startsWith(QLatin1String("HI RX")))
            commands << traffic.section(' ', 3).section(',', 0, 0);
        else if (traffic.startsWith(QLatin1String("EXE TX")))
            executiveAnswers << traffic.section(' ', 2);
    }
    // Only the first two are compared.
    QCOMPARE(executiveAnswers.mid(0, 2), (QStringList { "0x5f", "0xee" }));
    QCOMPARE(commands.first(), QStringLiteral("0x31"));
    QVERIFY(commands.contains(QStringLiteral("STatuS")));
    // 500 bytes in blocks of 240 take three reads.
    QCOMPARE(commands.filter(QStringLiteral("ReadDataPacket")).size(), 3);
    // A read ends with a status (nothing left: Ready) and the hand-back.
    QCOMPARE(commands.mid(commands.size() - 2), (QStringList { "STatuS", "SwitchToExe" }));
}

// Records every byte the device writes and takes the stream apart by the length fields, so that
// the number and size of the packets and the end of the exchange are checked without any log.
void TestHiProtocol::simulatorWritesItsPriceTable()
{
    HiLine fixture;
    QSignalSpy files(fixture.hi(), &AbstractHiProtocol::fileFromHi);
    QSignalSpy back(&fixture.device, &HiDeviceSimulator::switchedToExecutive);
    QByteArray deviceBytes;
    QObject::connect(&fixture.device, &HiDeviceSimulator::writeByte, &fixture.device,
        [&deviceBytes](uchar byte) { deviceBytes.append(char(byte)); });
    fixture.enterHi();
    fixture.line.toDevice = true;
    // Makes the device begin with a request to send instead of asking for the status first.
    fixture.device.fileToSend = true;
    QVERIFY(fixture.device.startHiProtocol());
    QTRY_COMPARE_WITH_TIMEOUT(back.count(), 1, 10000);
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.at(0).at(1).toByteArray(), fixture.device.pricesTable());
    QCOMPARE(fixture.device.pricesTable().size(), 2592);
    QVERIFY(!fixture.device.fileToSend);
    // RTS, 11 WDP packets (ten of 240 bytes and one of 192, the last flagged 0x100B), STS, STE.
    QVERIFY(deviceBytes.startsWith(bytes("3B CD 00 02 0A 20 A9 C8 02 A5")));
    int offset = 10;
    QList<int> words;
    QList<int> lengths;
    // Walks from packet to packet until another command byte turns up; here that is the final STS.
    while (offset < deviceBytes.size() && quint8(deviceBytes.at(offset + 1)) == HiDefines::CmdWDP) {
        words << HiDefines::convertBytesToUInt16(deviceBytes.at(offset + 4), deviceBytes.at(offset + 5));
        int const length = quint8(deviceBytes.at(offset + 6));
        lengths << length;
        // 9 bytes around the data: header, command, type (2), number (2), length and checksum (2).
        offset += 9 + length;
    }
    QCOMPARE(words.size(), 11);
    QCOMPARE(words.last(), 0x100B);
    QCOMPARE(words.first(), 1);
    QCOMPARE(lengths.last(), 192);
    QCOMPARE(lengths.count(240), 10);
    // Compares all that is left, so a further packet or a second hand-back would fail here.
    QCOMPARE(deviceBytes.mid(offset), sts() + command(HiDefines::CmdSTE));
    QTRY_COMPARE(fixture.owner(), QStringLiteral("EXE"));
}

// Every simulator (one per Executive change giver, one per input of a fuzz run) holds the same table: built
// once, not per simulator.
void TestHiProtocol::simulatorsShareOnePriceTable()
{
    HiDeviceSimulator first;
    HiDeviceSimulator second;
    QCOMPARE(second.pricesTable(), first.pricesTable());
    // The same bytes in memory, not a copy of them.
    QVERIFY(second.pricesTable().constData() == first.pricesTable().constData());
    // Asking for the table again must not build a new one.
    second.generatePricesTable();
    QVERIFY(second.pricesTable().constData() == first.pricesTable().constData());
    // The table has one line per article, numbered from 1 to 100 and each ended by CR LF.
    QVERIFY(first.pricesTable().startsWith("NL1*1*10*10*10*10*10*10\r\nNL1*2*10*"));
    QVERIFY(first.pricesTable().endsWith("\r\nNL1*100*10*10*10*10*10*10\r\n"));
}

// fileToSend stays unset: the status alone decides that the device writes.
void TestHiProtocol::simulatorWritesOnPartialStatus()
{
    HiLine fixture;
    QSignalSpy files(fixture.hi(), &AbstractHiProtocol::fileFromHi);
    QSignalSpy back(&fixture.device, &HiDeviceSimulator::switchedToExecutive);
    fixture.enterHi();
    fixture.hi()->setFileToSend(HiManager::PartialConfig, "partial");
    fixture.line.toDevice = true;
    QVERIFY(fixture.device.startHiProtocol());
    // Status 3 made the device write its table instead of reading. The machine never serves the partial
    // configuration, so the status stays 3: the device writes once and hands the line back.
    QTRY_COMPARE_WITH_TIMEOUT(back.count(), 1, 10000);
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.at(0).at(1).toByteArray(), fixture.device.pricesTable());
    QVERIFY(fixture.device.receivedFile().isEmpty());
    // The upload does not touch the staged file, which is why the status remains 3.
    QCOMPARE(fixture.hi()->txFile(), QByteArray("partial"));
    QTRY_COMPARE(fixture.owner(), QStringLiteral("EXE"));
    QTRY_COMPARE(fixture.hi()->state(), int(PaymentProtocol_Hi::StateDisabled));

    // The next exchange may write again.
    fixture.enterHi();
    QVERIFY(fixture.device.startHiProtocol());
    QTRY_COMPARE_WITH_TIMEOUT(back.count(), 2, 10000);
    QCOMPARE(files.count(), 2);
}

// Feeds the answers one byte at a time, as the line would. The device's states show up as numbers:
// 1 waits for a status, 4 for the answer to RTS, 5 for the answer to a packet, 6 for the answer to
// STE, and 0 is Executive.
void TestHiProtocol::simulatorAnswers()
{
    // The simulator alone, fed the machine's answers by hand.
    HiDeviceSimulator device;
    QByteArray out;
    connect(&device, &HiDeviceSimulator::writeByte, &device, [&out](uchar byte) { out.append(char(byte)); });
    auto feed = [&device](QByteArray const &answer) {
        for (char const byte : answer)
            device.handleByte(quint8(byte));
    };
    LogLineCatcher catcher;
    QVERIFY(device.startHiProtocol());
    QCOMPARE(device.state(), 1);
    // Commands leave the device through the event loop, not inside the call that caused them, so
    // each one has to be awaited.
    QTRY_COMPARE(out, sts());
    out.clear();
    // Status 2 announces a complete configuration, which the device answers with a read request
    // for type 2.
    feed(bytes("2B DD 00 02 01 0A"));
    QTRY_COMPARE(hex(out), hex(bytes("3B DC 00 02 01 19")));
    out.clear();
    // A configuration "AB" announced with a wrong signature.
    QByteArray rtr = bytes("2B DC 01 00 02 00 02 12 34");
    HiDefines::addChecksum(rtr);
    feed(rtr);
    QTRY_COMPARE(hex(out), hex(bytes("3B DA 00 02 00 00 01 17")));
    out.clear();
    // Packet 0 with the last packet flag (10 00), two data bytes "AB", and the sum 0x019D.
    feed(bytes("2B DA 01 00 02 10 00 02 41 42 01 9D"));
    QTRY_COMPARE(out, sts());
    // The device keeps the received bytes although the signature does not match; it only logs an
    // Error, with both values in decimal.
    QCOMPARE(device.receivedFile(), QByteArray("AB"));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error),
        QStringLiteral("file checksum %1 is different than expected %2")
            .arg(HiDefines::computeFileSignature("AB"))
            .arg(0x1234)));
    out.clear();

    // A denied read packet, 11 bytes as the machine sends it, ends the read with STE; the STE answer OK
    // returns the device to Executive.
    feed(bytes("2B DD 00 02 01 0A"));
    QTRY_VERIFY(!out.isEmpty());
    out.clear();
    // The same announcement as before brings the device to its first packet read, so that this one
    // can be denied.
    feed(rtr);
    QTRY_VERIFY(!out.isEmpty());
    out.clear();
    int position = 0;
    // Empty data makes the machine build its Denied form.
    QByteArray const deniedRead
        = AbstractHiProtocol::createPacketRDP(HiDefines::ReceiveCompleteConfig, 0, position, QByteArray());
    QCOMPARE(hex(deniedRead), hex(bytes("2B DA 00 00 02 10 00 00 01 01 18")));
    feed(deniedRead);
    QTRY_COMPARE(out, command(HiDefines::CmdSTE));
    QSignalSpy back(&device, &HiDeviceSimulator::switchedToExecutive);
    feed(AbstractHiProtocol::createPacketSTE(true));
    QCOMPARE(back.count(), 1);
    QCOMPARE(device.state(), 0);
    // The device must take the denial to its last byte. Left-over bytes would be read as the start
    // of the STE answer and show up as one of these two messages.
    QStringList problems = trimmedMessages(catcher, LogLevel::Warning) + trimmedMessages(catcher, LogLevel::Error);
    QVERIFY2(!anyContains(problems, "DA refused to switch to executive!"), qPrintable(problems.join('\n')));
    QVERIFY2(!anyContains(problems, "state not managed"), qPrintable(problems.join('\n')));

    // A denied read request (9 bytes) ends the exchange too; a denied STE answer is logged.
    out.clear();
    QVERIFY(device.startHiProtocol());
    QTRY_COMPARE(out, sts());
    out.clear();
    feed(bytes("2B DD 00 02 01 0A"));
    QTRY_COMPARE(hex(out), hex(bytes("3B DC 00 02 01 19")));
    out.clear();
    // Without a file the machine's answer is the 9-byte Denied, two bytes shorter than an accepted
    // one.
    feed(AbstractHiProtocol::createPacketRTR(QByteArray()));
    QTRY_COMPARE(out, command(HiDefines::CmdSTE));
    feed(bytes("2B EE 00 01 19"));
    // The device goes back to Executive even though its STE was denied; the refusal leaves just a
    // Warning.
    QCOMPARE(back.count(), 2);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Warning), "DA refused to switch to executive!"));

    // A refused write: the RTS and the first WDP answered Denied with the machine's frames (9 and 11 bytes), each
    // logged; the table is written all the same and the exchange ends in step.
    LogLineCatcher writeCatcher;
    out.clear();
    device.fileToSend = true;
    QVERIFY(device.startHiProtocol());
    QTRY_VERIFY(out.startsWith(bytes("3B CD")));
    out.clear();
    QByteArray const deniedRts = AbstractHiProtocol::createPacketRTS(HiDefines::SendPricesTable, false);
    QCOMPARE(hex(deniedRts), hex(bytes("2B CD 00 00 02 00 01 00 FB")));
    // An accepted answer to RTS would be complete after 7 bytes. The device has to see from the
    // Denied that two more follow, so it stays in state 4 until they are in.
    feed(deniedRts.left(7));
    QCOMPARE(device.state(), 4);
    feed(deniedRts.mid(7));
    QCOMPARE(device.state(), 5);
    QVERIFY(anyContains(trimmedMessages(writeCatcher, LogLevel::Error), "DA refused to receive file!"));
    QList<int> words;
    for (quint16 packet = 1; packet <= 11; ++packet) {
        // The length byte at index 6 tells when the packet is complete. The check for 9 bytes
        // comes first, so that the index exists.
        QTRY_VERIFY(out.size() >= 9 && out.size() == 9 + quint8(out.at(6)));
        QCOMPARE(quint8(out.at(1)), quint8(HiDefines::CmdWDP));
        words << HiDefines::convertBytesToUInt16(out.at(4), out.at(5));
        out.clear();
        // Only packet 1 is denied; the others are confirmed with their plain number.
        feed(AbstractHiProtocol::createPacketWDP(HiDefines::SendPricesTable, packet != 1, packet));
    }
    QCOMPARE(words.first(), 1);
    QCOMPARE(words.last(), 0x100B);
    QTRY_COMPARE(out, sts());
    // One for the RTS and one for the first packet.
    QCOMPARE(trimmedMessages(writeCatcher, LogLevel::Error).filter("DA refused to receive file!").size(), 2);
    out.clear();
    // Nothing to read and the table written, so the device ends the exchange.
    feed(AbstractHiProtocol::createPacketSTS(HiDefines::StatusReady));
    QTRY_COMPARE(out, command(HiDefines::CmdSTE));
    feed(AbstractHiProtocol::createPacketSTE(true));
    QCOMPARE(back.count(), 3);
    problems = trimmedMessages(writeCatcher, LogLevel::Warning) + trimmedMessages(writeCatcher, LogLevel::Error);
    // No more than the two refusals: a hand-back refused by mistake would make it three.
    QCOMPARE(problems.filter("DA refused").size(), 2);
    QVERIFY2(!anyContains(problems, "state not managed"), qPrintable(problems.join('\n')));

    // A byte in the Executive state is not managed.
    device.switchToExecutive();
    device.handleByte(0x00);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), "state not managed 0"));
}

// Commands are scheduled, not sent at once, so answers that come early can end an exchange while
// commands still wait. Ending it has to cancel them, because the line belongs to Executive from
// then on.
void TestHiProtocol::simulatorSendsNothingAfterItsExchange()
{
    HiDeviceSimulator device;
    QByteArray out;
    connect(&device, &HiDeviceSimulator::writeByte, &device, [&out](uchar byte) { out.append(char(byte)); });
    auto feed = [&device](QByteArray const &answer) {
        for (char const byte : answer)
            device.handleByte(quint8(byte));
    };
    // Answers that come before the device sent its command: the exchange ends on the STE answer, and the commands
    // still scheduled (STS, then STE) must not follow it onto the Executive line.
    QVERIFY(device.startHiProtocol());
    QVERIFY(device.isSendPending());
    feed(bytes("2B DD 00 01 01 09"));
    // Status 1 leaves nothing to do, so the device already waits for the answer to an STE that has
    // not gone out yet.
    QCOMPARE(device.state(), 6);
    QSignalSpy back(&device, &HiDeviceSimulator::switchedToExecutive);
    feed(AbstractHiProtocol::createPacketSTE(true));
    QCOMPARE(back.count(), 1);
    QCOMPARE(device.state(), 0);
    QVERIFY(!device.isSendPending());
    QVERIFY(out.isEmpty());

    // Bytes that reach the device between exchanges do not spoil the next one.
    feed(bytes("2B DD 00"));
    QVERIFY(device.startHiProtocol());
    QTRY_COMPARE(out, sts());
    out.clear();
    feed(bytes("2B DD 00 01 01 09"));
    QTRY_COMPARE(out, command(HiDefines::CmdSTE));
}

// The only test in which signals cross threads: between the manager here and Hi on the worker the
// connections are queued. It covers one read and one upload, and reads the simulator's state
// through the runner.
void TestHiProtocol::exchangesOnTheProtocolsThread()
{
    // The protocols and the device on a thread standing for the payment protocols thread, the manager on this one.
    QThread worker;
    worker.start();
    ThreadRunner runner(&worker);
    HiLine *fixture = nullptr;
    // Created on the worker, so that the fixture's objects belong to that thread and have their
    // events handled there. The pointer is used right after the call, which relies on run()
    // returning only once the function is done.
    runner.run([&fixture] {
        fixture = new HiLine;
        fixture->line.toDevice = true;
        fixture->enterHi();
    });
    PaymentProtocol_Hi *const hi = fixture->hi();
    HiManager manager;
    connect(&manager, &HiManager::fileToDevice, hi, &PaymentProtocol_Hi::setFileToSend);
    connect(hi, &PaymentProtocol_Hi::fileSentToDevice, &manager, &HiManager::onFileSentToDevice);
    connect(hi, &AbstractHiProtocol::fileFromHi, &manager, &HiManager::onFileFromDevice);
    connect(hi, &PaymentProtocol_Hi::fileTransferProgressChanged, &manager, &HiManager::onFileTransferProgress);
    connect(hi, &PaymentProtocol_Hi::enteredDisabledState, &manager, &HiManager::onHiEnteredDisabledState);
    QSignalSpy sent(&manager, &HiManager::fileSentToDevice);
    QSignalSpy from(&manager, &HiManager::fileFromDevice);
    QByteArray const configuration = counting(1000);
    manager.sendFileToDevice(HiManager::CompleteConfig, configuration);
    // The staging travels as a queued call. Starting the device before it has arrived would let it
    // find nothing to read.
    QTRY_COMPARE(hi->txFile(), configuration);
    runner.run([fixture] { fixture->device.startHiProtocol(); });
    QTRY_COMPARE_WITH_TIMEOUT(sent.count(), 1, 10000);
    QCOMPARE(sent.at(0).at(1).toByteArray(), configuration);
    // Both values are read on the worker, between its events. The device's state and the owner are
    // checked together, since the device is back in Executive before the machine's side has to be.
    auto backToExecutive = [&runner, fixture] {
        bool done = false;
        runner.run([&done, fixture] { done = fixture->device.state() == 0 && fixture->owner() == "EXE"; });
        return done;
    };
    QTRY_VERIFY_WITH_TIMEOUT(backToExecutive(), 10000);
    QByteArray received;
    runner.run([&received, fixture] { received = fixture->device.receivedFile(); });
    QCOMPARE(received, configuration);

    // The first exchange gave the line back, so Hi is entered again before the device writes its
    // table.
    runner.run([fixture] {
        fixture->enterHi();
        fixture->device.fileToSend = true;
        fixture->device.startHiProtocol();
    });
    QTRY_COMPARE_WITH_TIMEOUT(from.count(), 1, 10000);
    QCOMPARE(from.at(0).at(1).toByteArray(), fixture->device.pricesTable());
    QTRY_VERIFY_WITH_TIMEOUT(backToExecutive(), 10000);
    // The manager goes Idle through a queued signal, so it is awaited here, while the sender still
    // exists.
    QTRY_COMPARE(manager.state(), HiManager::Idle);
    // Deleted on the thread it lives on and before that thread's event loop ends.
    runner.run([fixture] { delete fixture; });
    worker.quit();
    // The QThread object is local and must not be destroyed while its thread still runs, which Qt
    // treats as a fatal error.
    worker.wait();
}

// Provides a main() with a QCoreApplication, which the event loop and the queued signals need, but
// no GUI. The moc file is included below because the class with Q_OBJECT is defined in a source
// file, not in a header.
QTEST_GUILESS_MAIN(TestHiProtocol)
#include "tst_hiprotocol.moc"
