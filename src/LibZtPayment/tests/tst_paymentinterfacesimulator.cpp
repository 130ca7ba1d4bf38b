/*
 * Writes bytes to an in-process payment line and checks what comes back through its incoming
 * queue, its log lines and its reception reports. A write goes to the scripted simulators, whose
 * answers are put in that queue as single byte entries. An MDB byte takes two entries, mode then
 * data, so reads on a 9-bit line work on pairs, while Executive and block bytes take one entry
 * each. Reception runs beside the test and reports through a recorder, so those tests let the
 * event loop run before they count reports.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "LoopRecorder.h"
#include "ScriptedSimulators.h"
#include "TestDumpConfiguration.h"

#include "payment/interface/PaymentInterfaceSimulator.h"

#include "HardwareInterface.h"
#include "Log.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

struct SimulatedLine
{
    SimulatedLine()
        : line(QStringLiteral("payment"), testDumpConfiguration(), sims.factory())
    {
        line.open(QString());
    }

    // Must stay declared before the line: members are built in declaration order, and the line's
    // constructor takes the factory from this set. Destruction runs the other way, so the line
    // goes first.
    ScriptedSet sims;
    PaymentInterfaceSimulator line;
};

} // namespace

// The in-process payment line: its incoming queue, its reads and its reception task.
class TestPaymentInterfaceSimulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void queueEncodings_data();
    void queueEncodings();
    void nineBitReads();
    void dataReady_data();
    void dataReady();
    void badModeEntry();
    void receptionReports_data();
    void receptionReports();
    void timeoutReportedOnce();
    void stopIsSilent();
    void openAndCloseTwice();
    void settingsReachExecutiveSimulator();

private:
    // A member, so that the directory lasts as long as the test object; QTemporaryDir removes it
    // when destroyed.
    QTemporaryDir m_root;
};

void TestPaymentInterfaceSimulator::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // The global pool's default limit follows the number of cores; a fixed 8 gives it the same
    // room on a small machine.
    QThreadPool::globalInstance()->setMaxThreadCount(8);
}

void TestPaymentInterfaceSimulator::queueEncodings_data()
{
    // Picks the write made by the test: 0 for a plain byte, 1 for a byte with its mode bit set,
    // anything else for a block.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QList<quint8>>("entries");
    // Executive bytes one entry each; MDB bytes a mode entry then a data entry; blocks byte by byte.
    QTest::newRow("Executive answer") << 0 << int(Payment::GeneralProtocolExe) << QList<quint8> { 0x07, 0x08 };
    // The script holds only 1, 2 and 3 with the mode bit clear. The last pair is added on the way:
    // the mode bit set and the sum 1 + 2 + 3 = 6.
    QTest::newRow("MDB answer") << 1 << int(Payment::GeneralProtocolMdb)
                                << QList<quint8> { 0, 0x01, 0, 0x02, 0, 0x03, 1, 0x06 };
    QTest::newRow("CCI/CSI block") << 2 << int(Payment::GeneralProtocolCciCsi) << QList<quint8> { 0x02, 0x41, 0x03 };
    QTest::newRow("block under MDB still reaches the router")
        << 2 << int(Payment::GeneralProtocolMdb) << QList<quint8> { 0x02, 0x41, 0x03 };
}

void TestPaymentInterfaceSimulator::queueEncodings()
{
    QFETCH(int, kind);
    QFETCH(int, protocol);
    QFETCH(QList<quint8>, entries);
    SimulatedLine fixture;
    PaymentInterfaceSimulator &line = fixture.line;
    QVERIFY(line.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol)));
    // All three simulators get an answer in every row, so a write routed to the wrong one shows up
    // as wrong entries.
    fixture.sims.executive->answers.insert(0x31, QByteArray("\x07\x08", 2));
    fixture.sims.changeGiver->script.answer = { { false, 0x01 }, { false, 0x02 }, { false, 0x03 } };
    fixture.sims.cciCsi->answer = QByteArray("\x02\x41\x03", 3);
    switch (kind) {
    case 0:
        QVERIFY(line.writeByte(0x31));
        break;
    case 1:
        QVERIFY(line.writeByte(0x0B, true));
        break;
    default:
        QVERIFY(line.writeBytes(QByteArray("\x05\x06", 2)));
        QCOMPARE(fixture.sims.cciCsi->blocks, QList<QByteArray> { QByteArray("\x05\x06", 2) });
        break;
    }
    // The answer is waiting when the write returns.
    QCOMPARE(line.incomingEntries(), entries);
    line.clearIncomingData();
    QCOMPARE(line.incomingEntries(), QList<quint8>());
}

void TestPaymentInterfaceSimulator::nineBitReads()
{
    SimulatedLine fixture;
    PaymentInterfaceSimulator &line = fixture.line;
    line.setDatabits(9);
    MdbMessage const sent { { false, 0x10 }, { false, 0x20 }, { true, 0x30 } };
    for (MdbByte const &byte : sent)
        line.onMdbByteFromDevice(byte);
    // Three bytes at two entries each.
    QCOMPARE(line.incomingEntries().size(), 6);
    MdbMessage read;
    quint8 data = 0;
    bool mode = false;
    // The read answers false once no full pair is left, which ends the loop.
    while (line.readByte(data, mode))
        read.append({ mode, data });
    QCOMPARE(read, sent);
    QVERIFY(!line.readByte(data, mode));

    // Half a pair is never taken.
    line.onExecutiveByteFromDevice(0x01);
    // The refused read must also leave the entry in place, which the next check proves.
    QVERIFY(!line.readByte(data, mode));
    QCOMPARE(line.incomingEntries(), QList<quint8> { 0x01 });
    // The plain read takes single entries.
    QVERIFY(line.readByte(data));
    QCOMPARE(data, quint8(0x01));
    QVERIFY(!line.readByte(data));
}

void TestPaymentInterfaceSimulator::dataReady_data()
{
    QTest::addColumn<int>("databits");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("ready");
    // Readiness follows what a read could take: one entry at 8 bits, a full pair at 9 bits. A lone
    // entry at 9 bits is therefore not ready.
    QTest::newRow("8 bits, empty") << 8 << 0 << false;
    QTest::newRow("8 bits, one entry") << 8 << 1 << true;
    QTest::newRow("9 bits, one entry") << 9 << 1 << false;
    QTest::newRow("9 bits, two entries") << 9 << 2 << true;
}

void TestPaymentInterfaceSimulator::dataReady()
{
    QFETCH(int, databits);
    QFETCH(int, entries);
    QFETCH(bool, ready);
    SimulatedLine fixture;
    QVERIFY(fixture.line.setDatabits(databits));
    // The Executive callback adds exactly one entry a call, so it can leave half a pair on a 9-bit
    // line; the MDB callback could not.
    for (int i = 0; i < entries; ++i)
        fixture.line.onExecutiveByteFromDevice(0x01);
    QCOMPARE(fixture.line.isDataReady(), ready);
}

void TestPaymentInterfaceSimulator::badModeEntry()
{
    SimulatedLine fixture;
    fixture.line.setDatabits(9);
    // Two single entries forge a pair whose mode is 2, a value that the MDB callback cannot
    // produce from a bool.
    fixture.line.onExecutiveByteFromDevice(2);
    fixture.line.onExecutiveByteFromDevice(0x55);
    LogLineCatcher catcher;
    quint8 data = 0;
    bool mode = false;
    QVERIFY(!fixture.line.readByte(data, mode));
    QCOMPARE(
        countLines(catcher, LogLevel::Warning, Log::Payment, QStringLiteral("Mode byte is not address or data byte !")),
        1);
    // Only the bad mode entry is consumed. The 0x55 behind it stays and would be taken as the mode
    // of the next pair.
    QCOMPARE(fixture.line.incomingEntries(), QList<quint8> { 0x55 });
}

void TestPaymentInterfaceSimulator::receptionReports_data()
{
    QTest::addColumn<bool>("queuedBefore");
    QTest::addColumn<int>("timeoutMs");
    // With a time-out of 0, data already queued must still win over the time-out report.
    QTest::newRow("queued before the start, no time to wait") << true << 0;
    QTest::newRow("queued before the start") << true << 2000;
    QTest::newRow("arriving during reception") << false << 5000;
}

void TestPaymentInterfaceSimulator::receptionReports()
{
    QFETCH(bool, queuedBefore);
    QFETCH(int, timeoutMs);
    SimulatedLine fixture;
    fixture.line.setDatabits(9);
    // Attached before the reception starts, so that an early report is not missed.
    LoopRecorder recorder(&fixture.line);
    if (queuedBefore)
        fixture.line.onMdbByteFromDevice({ true, 0x00 });
    // The bound checked at the end is the larger of the time-out and 1000 ms, so the row with 0
    // still gets a second, while the row with 5000 must end before its time-out.
    QElapsedTimer timer;
    timer.start();
    QVERIFY(fixture.line.startReception(timeoutMs));
    if (!queuedBefore) {
        // Lets the event loop run, so that a report sent without any data would be counted here.
        QTest::qWait(20);
        QCOMPARE(recorder.total(), 0);
        fixture.line.onMdbByteFromDevice({ true, 0x00 });
    }
    QTRY_COMPARE(recorder.total(), 1);
    QCOMPARE(recorder.reports().first(), LoopRecorder::DataReady);
    // One report ends the reception; it has to be started again for the next one.
    QVERIFY(!fixture.line.isReceptionRunning());
    // Far from the time-out: the queue is looked at without waiting for it.
    QVERIFY(timer.elapsed() < qMax(timeoutMs, 1000));
}

void TestPaymentInterfaceSimulator::timeoutReportedOnce()
{
    SimulatedLine fixture;
    LoopRecorder recorder(&fixture.line);
    QElapsedTimer timer;
    // Started before the reception, so the measured time cannot come out shorter than the wait
    // itself.
    timer.start();
    QVERIFY(fixture.line.startReception(50));
    QTRY_COMPARE(recorder.total(), 1);
    QVERIFY(timer.elapsed() >= 50);
    QCOMPARE(recorder.reports().first(), LoopRecorder::Timeout);
    QVERIFY(!fixture.line.isReceptionRunning());
    // Leaves time for a second report to be delivered, if one were sent.
    QTest::qWait(30);
    QCOMPARE(recorder.total(), 1);
}

void TestPaymentInterfaceSimulator::stopIsSilent()
{
    SimulatedLine fixture;
    LoopRecorder recorder(&fixture.line);
    QVERIFY(fixture.line.startReception(5000));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(fixture.line.stopReception());
    // The sleeping task is woken, not waited for until its next pass.
    QVERIFY(timer.elapsed() < 1000);
    QVERIFY(!fixture.line.isReceptionRunning());
    // A byte that arrives after the stop must not raise a report either.
    fixture.line.onExecutiveByteFromDevice(0x01);
    QTest::qWait(30);
    QCOMPARE(recorder.total(), 0);
}

void TestPaymentInterfaceSimulator::openAndCloseTwice()
{
    // Built by hand because SimulatedLine opens its line in the constructor, and this test needs
    // it closed at first.
    ScriptedSet sims;
    PaymentInterfaceSimulator line(QStringLiteral("payment"), testDumpConfiguration(), sims.factory());
    QCOMPARE(line.interfaceType(), int(HardwareInterface::TypeInProcessSimulator));
    LogLineCatcher catcher;
    // Queued while the line is still closed; the last check finds it again after the open and the
    // close.
    line.onExecutiveByteFromDevice(0x01);
    QVERIFY(line.open(QStringLiteral("/dev/ignored")));
    QVERIFY(line.isOpen());
    QVERIFY(!line.open(QString()));
    QVERIFY(line.close());
    QVERIFY(!line.isOpen());
    QVERIFY(!line.close());
    // Exactly two errors, from the second open and the second close. The messages are compared
    // untrimmed, hence the trailing spaces.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        (QStringList { QStringLiteral("virtual bool PaymentInterfaceSimulator::open(const QString&) \"payment\" "
                                      "Interface is already opened ! "),
            QStringLiteral(
                "virtual bool PaymentInterfaceSimulator::close() \"payment\" Interface is not opened ! ") }));
    // Opening and closing keep the queue.
    QCOMPARE(line.incomingEntries(), QList<quint8> { 0x01 });
}

void TestPaymentInterfaceSimulator::settingsReachExecutiveSimulator()
{
    SimulatedLine fixture;
    // The line has no effect of its own to show for these settings, so they are read back from the
    // scripted simulator behind it.
    QVERIFY(fixture.line.setExecutiveType(Payment::ExecutiveTypeFAS));
    QVERIFY(fixture.line.setExecutiveAlignmentMode(Payment::ExecutiveAlignmentRequestOnly));
    fixture.line.setIsInJug(true);
    QCOMPARE(fixture.sims.executive->executiveType(), Payment::ExecutiveTypeFAS);
    QCOMPARE(fixture.sims.executive->alignmentMode(), Payment::ExecutiveAlignmentRequestOnly);
    QVERIFY(fixture.sims.executive->isInJug());
    // The protocol is read back from the router, which picks the simulator for a write.
    QVERIFY(fixture.line.setGeneralProtocol(Payment::GeneralProtocolExe));
    QCOMPARE(fixture.line.router().generalProtocol(), Payment::GeneralProtocolExe);
}

// A QCoreApplication is enough: the tests need an event loop but no display.
QTEST_GUILESS_MAIN(TestPaymentInterfaceSimulator)
#include "tst_paymentinterfacesimulator.moc"
