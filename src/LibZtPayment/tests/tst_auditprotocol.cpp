/*
 * Drives PaymentProtocol_Audit, the MDB audit master, against the simulated audit peripheral.
 * AuditLine builds line, manager and master on a worker thread while the device stays on the
 * test's thread, so master and simulator are reached through run(), get() and sim(). A file starts
 * with the peripheral's request, which comes out as Payment::evadtsFileRequested; passFile() hands
 * the pieces back, and the master sends them as numbered blocks. The last two tests let Payment
 * build line and master itself.
 */
#include "LogTestHelpers.h"
#include "MdbTcpLoopback.h"
#include "TestDumpConfiguration.h"
#include "TestProtocol.h"

#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/simulators/AuditDeviceSimulator.h"

#include "HardwareInterface.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace {

// An upper bound in milliseconds. The QTRY macros return as soon as their condition holds, so a
// large value costs time only in a failing run.
int const s_wait = 10000;

// The lines the master is driven over.
using Wire = MdbWire;

// The simulated line, which can refuse the machine's writes as a line whose adapter is gone. Over TCP the bytes
// of one frame leave together when the protocols thread returns to its event loop.
class RefusingLine : public MdbTcpLine
{
public:
    explicit RefusingLine(QString const &name)
        : MdbTcpLine(name)
    {
        flushEachByte = false;
    }

    // Overriding this overload hides the other writeByte() functions of the base, which the using
    // declaration below brings back.
    bool writeByte(quint8 const &byte, bool const &modeBit) override
    {
        // Refused before the base sees the byte, so nothing reaches the peripheral and the master
        // learns of the failure from the return value.
        if (refuse)
            return false;
        return MdbTcpLine::writeByte(byte, modeBit);
    }
    using MdbTcpLine::writeByte;

    // Atomic because the test's thread sets it while the worker thread is writing.
    std::atomic<bool> refuse { false };
};

// The audit master on a line made on a worker thread standing for the payment protocols thread; the device
// stays on the test's thread. Over the loopback TCP line the simulators run on a thread of their own.
class AuditLine : public MdbLineThreads
{
public:
    explicit AuditLine(Wire wire = Wire::InProcess, uint maxInitRetries = 0)
    {
        // The simulators come first, as the line needs the port of their server to connect.
        if (wire == Wire::TcpLoopback) {
            startPeripherals();
            simulator = peripherals->router.auditDeviceSimulator();
        }
        // Everything is created inside run(), so that the line, the manager and the master belong
        // to the worker thread, with their timers and queued slots.
        run([&]() {
            switch (wire) {
            case Wire::InProcess:
                refusingLine = new RefusingLine(QStringLiteral("audit"));
                line = refusingLine;
                break;
            case Wire::TcpLoopback:
                tcpLine = new RefusingLine(QStringLiteral("audit-tcp"));
                connected = tcpLine->connectTo(peripherals->server.serverPort(), s_wait);
                line = tcpLine;
                break;
            case Wire::TcpSimulatorLine:
                line = new PaymentInterfaceSimulatorTcp(QStringLiteral("audit-tcp-sim"), testDumpConfiguration());
                break;
            }
            manager = new InterfaceManager;
            protocol = new PaymentProtocol_Audit(device);
            // Port 0 lets the system choose a free port, so runs side by side do not collide.
            line->open(wire == Wire::TcpSimulatorLine ? QStringLiteral("tcpserver/127.0.0.1/0") : QString());
            if (auto *simulated = qobject_cast<PaymentInterfaceSimulator *>(line)) {
                simulated->setGeneralProtocol(Payment::GeneralProtocolMdb);
                // Over the loopback line the simulator is already set and lives on the far side of
                // the connection. The line's own router must not replace it.
                if (!simulator)
                    simulator = simulated->router().auditDeviceSimulator();
            }
            attachMdbMaster(protocol, manager, line, 5, maxInitRetries);
        });
        // Done after the line is open, since these peripherals connect to it. Until then simulator
        // may point into the line's own router, and here it is replaced.
        if (wire == Wire::TcpSimulatorLine) {
            startLinkPeripherals(qobject_cast<PaymentInterfaceSimulatorTcp *>(line), s_wait);
            simulator = linkPeripherals->router.auditDeviceSimulator();
        }
    }
    ~AuditLine()
    {
        // Deleted on the thread they live on, users before what they use: the master first, then
        // the manager, then the line. The worker can stop only after this, because run() needs it.
        run([&]() {
            delete protocol;
            delete manager;
            delete line;
        });
        stopWorker();
        stopPeripherals();
    }
    // The destructor deletes through raw pointers, so a copy would delete the same objects twice.
    AuditLine(AuditLine const &) = delete;
    AuditLine &operator=(AuditLine const &) = delete;

    void start()
    {
        run([this]() { protocol->start(); });
    }
    int state()
    {
        // Read on the worker thread, so the value is not taken in the middle of a state change.
        return get<int>([this]() { return protocol->state(); });
    }
    bool transferActive()
    {
        return get<bool>([this]() { return protocol->isFileTransferActive(); });
    }
    bool fileReceived()
    {
        bool received = false;
        // sim() has to finish the work before it returns, as the lambda writes to a local variable
        // by reference. The two getters below rely on the same.
        sim([&]() { received = simulator->isFileReceived(); });
        return received;
    }
    QByteArray receivedFile()
    {
        QByteArray file;
        sim([&]() { file = simulator->receivedFile(); });
        return file;
    }
    QList<int> receivedBlocks()
    {
        QList<int> blocks;
        sim([&]() { blocks = simulator->receivedBlockNumbers(); });
        return blocks;
    }
    void askForFile()
    {
        sim([this]() { simulator->simulateFileRequest(); });
    }
    void silence(int durationMs)
    {
        // A duration of 0 keeps the peripheral quiet until the next call. The tests end such a
        // silence with 1, which is over almost at once.
        sim([this, durationMs]() { simulator->simulateCommTimeout(durationMs); });
    }
    void refuseWrites(bool refuse)
    {
        // At most one of the two pointers is set. On the TCP simulated line both are null and the
        // call does nothing.
        if (refusingLine)
            refusingLine->refuse = refuse;
        if (tcpLine)
            tcpLine->refuse = refuse;
    }

    // Outlives the master, which holds a reference to it: the destructor body deletes the master
    // before members are destroyed.
    AuditDevice device;
    RefusingLine *tcpLine = nullptr;
    RefusingLine *refusingLine = nullptr;
    AbstractUartInterface *line = nullptr;
    InterfaceManager *manager = nullptr;
    PaymentProtocol_Audit *protocol = nullptr;
    // Lives on its thread: reach it through sim().
    AuditDeviceSimulator *simulator = nullptr;
};

// A file with every byte value, in a fixed order.
QByteArray fileOfLength(int length)
{
    QByteArray file;
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    quint32 seed = 0x2545F491u;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after a few
        // steps. The unsigned multiplication above wraps by definition.
        file.append(char((seed >> 16) & 0xFF));
    }
    return file;
}

// Hands the file to the payment object in pieces of that size, from one buffer reused at once, as the
// statistics do.
void passFile(Payment &payment, QByteArray const &file, int piece, bool last = true)
{
    // At least one byte, so that an empty file with piece 0 still has a buffer to pass. For a file
    // with content, piece must be above 0, or the offset never moves and the loop does not end.
    QByteArray buffer(qMax(1, piece), '#');
    int offset = 0;
    // Runs at least once, so an empty file still reports its end with a piece of length 0. Ten
    // bytes in pieces of 4 go out as 4, 4 and 2.
    do {
        int const length = qMin(piece, file.size() - offset);
        memcpy(buffer.data(), file.constData() + offset, size_t(length));
        offset += length;
        // The end is flagged on the final piece alone. With last set to false no piece carries it,
        // and the file stays open for a later call.
        payment.passEvadtsDataBuffer(
            last && offset >= file.size(), length, reinterpret_cast<unsigned char *>(buffer.data()));
        // Overwritten at once, so a receiver that kept the pointer and not the bytes would send
        // '#' and fail the comparison of the files.
        buffer.fill('#');
    } while (offset < file.size());
}

QStringList warningsOf(LogLineCatcher const &catcher, QString const &text)
{
    // Returns all matches and not just a yes or no, so the tests can require that a warning was
    // logged exactly once.
    QStringList found;
    for (QString const &line : trimmedMessages(catcher, LogLevel::Warning)) {
        if (line.contains(text))
            found.append(line);
    }
    return found;
}

} // namespace

// Needed for QFETCH and the data columns to carry this type. It must stand outside the namespace
// above.
Q_DECLARE_METATYPE(Wire)

// The audit master against the simulated audit peripheral, over the simulated lines on a protocols thread.
class TestAuditProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identifiesAndPolls_data();
    void identifiesAndPolls();
    void sendsWholeFile_data();
    void sendsWholeFile();
    void blocksOnlyWhileAFileIsAsked();
    void faultEndsTransfer_data();
    void faultEndsTransfer();
    void requestDuringAbandonedFileWaitsForItsEnd();
    void followsTheAuditSwitch();
    void switchedOffBlockWaitingForLineStaysUnsent();
    void lostPeripheralIsSetUpAgain();
    void retryLimitStopsPolling_data();
    void retryLimitStopsPolling();
    void reportThroughPayment();
    void paymentEndStopsTheMaster();

private:
    QTemporaryDir m_root;
};

void TestAuditProtocol::initTestCase()
{
    // A failure here makes Qt Test skip all test functions, so none runs without its directory.
    QVERIFY(m_root.isValid());
    initMdbProtocolTestCase(m_root);
}

void TestAuditProtocol::identifiesAndPolls_data()
{
    QTest::addColumn<Wire>("wire");
    for (Wire wire : { Wire::InProcess, Wire::TcpLoopback, Wire::TcpSimulatorLine })
        QTest::newRow(mdbWireName(wire)) << wire;
}

void TestAuditProtocol::identifiesAndPolls()
{
    QFETCH(Wire, wire);
    AuditLine audit(wire);
    // The in-process line makes no connection, so the flag is not checked for it.
    QVERIFY(wire == Wire::InProcess || audit.connected);
    QVERIFY(!audit.device.operational());
    audit.start();
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);
    // The identity is waited for on its own, as being operational does not by itself say that the
    // texts have arrived.
    QTRY_COMPARE_WITH_TIMEOUT(audit.device.manufacturerCode(), QStringLiteral("KST"), s_wait);
    QCOMPARE(audit.device.serialNumber(), QStringLiteral("CGKST000SIMU"));
    // Twelve bytes of the simulated model.
    QCOMPARE(audit.device.modelNumber(), QStringLiteral("SimulatedKes"));
    QCOMPARE(audit.device.serialNumberWithPrefix(), QStringLiteral("KSTCGKST000SIMU"));
    QCOMPARE(audit.device.softwareVersion(), QStringLiteral("00"));
    QCOMPARE(audit.device.optFeatures(), 0u);
    QCOMPARE(audit.state(), int(PaymentProtocol_Audit::StatePoll));
    QVERIFY(!audit.transferActive());
    // These peripherals exist only for the TCP simulated line, where they also list messages they
    // could not accept.
    if (audit.linkPeripherals)
        QVERIFY(audit.sim<bool>([&]() { return audit.linkPeripherals->invalidMessages.isEmpty(); }));
}

void TestAuditProtocol::sendsWholeFile_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("blocks");

    int const whole = PaymentProtocol_Audit::BlockSize;
    QByteArray const report = QByteArrayLiteral("DXS*ZT00000001*VA*V1/1*1\r\nST*001*0001\r\nID1*123456**1234\r\n"
                                                "CA1*KST*CGKST000SIMU*0\r\nG85*1234\r\nSE*6*0001\r\nDXE*1*1\r\n");
    // The block 1F FC 18 00 01 34 ..., whose first five bytes add up to the sixth: its end shows only by the
    // silence after it.
    QByteArray const lookalike = QByteArray::fromHex("01344b7a");
    for (Wire wire : { Wire::InProcess, Wire::TcpLoopback, Wire::TcpSimulatorLine }) {
        char const *const over = mdbWireName(wire);
        // Integer division counts the full blocks, and the added one is the short or empty block
        // that marks the end.
        QTest::addRow("EVA-DTS report in small pieces, %s", over) << wire << report << 7 << report.size() / whole + 1;
        // An empty file still takes one block, which carries no data.
        QTest::addRow("empty file, %s", over) << wire << QByteArray() << 0 << 1;
        // 1F + FC + 18 + 00 + 01 is 0x134, and its low byte 34 is just the sixth byte. A receiver
        // that stopped at the first matching checksum would cut the block there.
        QTest::addRow("last block looks complete early, %s", over) << wire << lookalike << 4 << 1;
        // 260 full blocks and one with the last 5 bytes make 261. The number is one byte wide, so
        // blocks 256 to 260 are sent as 0 to 4.
        QTest::addRow("more than 256 blocks, %s", over) << wire << fileOfLength(whole * 260 + 5) << 1000 << 261;
    }
    QTest::newRow("EVA-DTS report in one piece")
        << Wire::InProcess << report << int(report.size()) << report.size() / whole + 1;
    // One byte short of full is enough to end the file, so no empty block follows.
    QTest::newRow("shorter than a block") << Wire::InProcess << fileOfLength(whole - 1) << whole << 1;
    // A file that fills its blocks ends with an empty one.
    QTest::newRow("one whole block") << Wire::InProcess << fileOfLength(whole) << whole << 2;
    // Three full blocks and the empty one make 4. The pieces of 40 do not line up with the blocks,
    // so bytes left from one piece must be joined with the next.
    QTest::newRow("whole blocks in pieces across them") << Wire::InProcess << fileOfLength(whole * 3) << 40 << 4;
}

void TestAuditProtocol::sendsWholeFile()
{
    QFETCH(Wire, wire);
    QFETCH(QByteArray, file);
    QFETCH(int, piece);
    QFETCH(int, blocks);

    // Nothing in this test connects the master to this object. That it exists is enough for
    // requests to come out of it and for pieces to find the master.
    Payment payment;
    AuditLine audit(wire);
    // The statistics answer the request with the file, as they do on the machine.
    QObject::connect(&payment, &Payment::evadtsFileRequested, &payment,
        [&payment, file, piece]() { passFile(payment, file, piece); });
    QSignalSpy requested(&payment, &Payment::evadtsFileRequested);
    audit.start();
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);

    audit.askForFile();
    QTRY_VERIFY_WITH_TIMEOUT(audit.fileReceived(), s_wait);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(audit.receivedFile(), file);
    QList<int> expected;
    // Comparing the whole list catches a lost, repeated or reordered block, which the file content
    // alone might not explain.
    for (int n = 0; n < blocks; ++n)
        expected.append(n % 256);
    QCOMPARE(audit.receivedBlocks(), expected);
    // The peripheral can have the whole file before the master is back to polling, so the state is
    // waited for.
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
    QCOMPARE(audit.get<int>([&]() { return audit.protocol->blocksSent(); }), blocks);
    QVERIFY(!payment.evadtsFileRequestPending());

    // A second request gets the whole file again.
    audit.askForFile();
    // Waiting for the second request first keeps a result left from the first transfer from ending
    // the wait below too early.
    QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 2, s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(audit.fileReceived(), s_wait);
    QCOMPARE(audit.receivedFile(), file);
    QVERIFY(audit.device.operational());
}

void TestAuditProtocol::blocksOnlyWhileAFileIsAsked()
{
    AuditLine audit;
    audit.start();
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
    LogLineCatcher catcher;
    unsigned char block[4] = { 'D', 'X', 'S', '*' };
    // The master is polling and nobody asked for a file, so the piece is refused, one warning is
    // logged and the state stays as it was.
    QVERIFY(!audit.get<bool>([&]() { return audit.protocol->handleEvadtsDataBuffer(true, 4, block); }));
    QTRY_COMPARE_WITH_TIMEOUT(
        warningsOf(catcher, QStringLiteral("No audit file transfer waits for data")).size(), 1, s_wait);
    QCOMPARE(audit.state(), int(PaymentProtocol_Audit::StatePoll));
    QVERIFY(audit.receivedFile().isEmpty());

    // Once the file has ended, a late piece is dropped too.
    Payment payment;
    audit.askForFile();
    // No handler is connected to the request here, so it stays pending until the test passes the
    // file itself.
    QTRY_VERIFY_WITH_TIMEOUT(payment.evadtsFileRequestPending(), s_wait);
    // The text is 9 bytes long, so it goes out as one piece that is also the last.
    passFile(payment, QByteArrayLiteral("DXE*1*1\r\n"), 9);
    QTRY_VERIFY_WITH_TIMEOUT(audit.fileReceived(), s_wait);
    QVERIFY(!audit.get<bool>([&]() { return audit.protocol->handleEvadtsDataBuffer(false, 4, block); }));
    QCOMPARE(audit.receivedFile(), QByteArrayLiteral("DXE*1*1\r\n"));
    // A piece that claims bytes it does not hold.
    audit.askForFile();
    // The transfer must be active for the next two checks, or the pieces would be refused merely
    // because no file is asked for.
    QTRY_VERIFY_WITH_TIMEOUT(audit.transferActive(), s_wait);
    QVERIFY(!audit.get<bool>([&]() { return audit.protocol->handleEvadtsDataBuffer(false, 4, nullptr); }));
    // A negative length is refused in the same way, though the pointer is valid this time.
    QVERIFY(!audit.get<bool>([&]() { return audit.protocol->handleEvadtsDataBuffer(false, -1, block); }));
}

void TestAuditProtocol::faultEndsTransfer_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("retryWorks");

    for (Wire wire : { Wire::InProcess, Wire::TcpLoopback }) {
        char const *const over = mdbWireName(wire);
        QTest::addRow("peripheral silent mid-file, %s", over)
            << wire << "silent"
            << "Audit file transfer aborted: block 2 not taken" << true;
        QTest::addRow("line refuses writes mid-file, %s", over)
            << wire << "refuse"
            << "Audit file transfer aborted: block 2 not taken" << true;
    }
    // The payment object keeps waiting for the end of that file: no second request gets through.
    QTest::newRow("file never ends") << Wire::InProcess << "unfinished"
                                     << "Audit file transfer aborted: no data from the audit" << false;
}

void TestAuditProtocol::faultEndsTransfer()
{
    QFETCH(Wire, wire);
    QFETCH(QString, fault);
    QFETCH(QString, logged);
    QFETCH(bool, retryWorks);

    Payment payment;
    AuditLine audit(wire);
    // Kept short so that the row whose file never ends gives up well within s_wait. It is set on
    // the worker thread, before the master starts.
    audit.run([&]() { audit.protocol->setFileWait(300); });
    audit.start();
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
    LogLineCatcher catcher;
    int const whole = PaymentProtocol_Audit::BlockSize;
    // Four full blocks and 10 bytes more, so that plenty of the file is left when block 2 fails.
    QByteArray const file = fileOfLength(whole * 4 + 10);

    audit.askForFile();
    QTRY_VERIFY_WITH_TIMEOUT(payment.evadtsFileRequestPending(), s_wait);
    // Exactly two blocks and no end flag: the master sends 0 and 1 and then has nothing more to
    // send.
    passFile(payment, file.left(2 * whole), 2 * whole, false);
    QTRY_COMPARE_WITH_TIMEOUT(audit.receivedBlocks(), (QList<int> { 0, 1 }), s_wait);
    // The fault must strike while no block is under way. Then block 2 is the one that fails, as
    // the expected warning says.
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StateFileWait), s_wait);
    if (fault == QLatin1String("silent"))
        audit.silence(0);
    else if (fault == QLatin1String("refuse"))
        audit.refuseWrites(true);
    // The rest goes out with its end flag even though the master cannot deliver it, so the payment
    // object sees this file end. The unfinished row leaves it open.
    if (fault != QLatin1String("unfinished"))
        passFile(payment, file.mid(2 * whole), 100);

    QTRY_COMPARE_WITH_TIMEOUT(warningsOf(catcher, logged).size(), 1, s_wait);
    QVERIFY(!audit.fileReceived());
    // Block 2 must not have reached the peripheral, not even after the abort was logged.
    QCOMPARE(audit.receivedBlocks(), (QList<int> { 0, 1 }));
    // Back to polling.
    QTRY_VERIFY_WITH_TIMEOUT(!audit.transferActive(), s_wait);
    // Both faults are undone whichever row is running; undoing one that was never set changes
    // nothing.
    audit.refuseWrites(false);
    audit.silence(1);
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);
    // A piece after the end of the transfer goes nowhere.
    QVERIFY(!audit.get<bool>([&]() {
        unsigned char late[2] = { 'x', 'y' };
        return audit.protocol->handleEvadtsDataBuffer(true, 2, late);
    }));

    // The end of that file was never passed, so the payment object still counts the request as
    // open and the retry below cannot be tried.
    if (!retryWorks) {
        QVERIFY(payment.evadtsFileRequestPending());
        return;
    }
    // The peripheral asks again and gets the whole file.
    QObject::connect(
        &payment, &Payment::evadtsFileRequested, &payment, [&payment, file]() { passFile(payment, file, 50); });
    // The handler was connected just before this request, so it answers this one and not the
    // first.
    audit.askForFile();
    QTRY_VERIFY_WITH_TIMEOUT(audit.fileReceived(), s_wait);
    QCOMPARE(audit.receivedFile(), file);
}

void TestAuditProtocol::requestDuringAbandonedFileWaitsForItsEnd()
{
    Payment payment;
    AuditLine audit;
    audit.start();
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
    LogLineCatcher catcher;
    int const whole = PaymentProtocol_Audit::BlockSize;
    QByteArray const file = fileOfLength(whole * 4 + 10);
    QSignalSpy requested(&payment, &Payment::evadtsFileRequested);

    // The peripheral goes silent while the statistics are still producing the file: the transfer ends.
    audit.askForFile();
    QTRY_VERIFY_WITH_TIMEOUT(payment.evadtsFileRequestPending(), s_wait);
    passFile(payment, file.left(2 * whole), 2 * whole, false);
    QTRY_COMPARE_WITH_TIMEOUT(audit.receivedBlocks(), (QList<int> { 0, 1 }), s_wait);
    audit.silence(0);
    // The third block goes out into the silence and makes the transfer fail. It carries no end
    // flag, so the payment object still regards the old file as being produced.
    passFile(payment, file.mid(2 * whole, whole), whole, false);
    QTRY_COMPARE_WITH_TIMEOUT(
        warningsOf(catcher, QStringLiteral("Audit file transfer aborted: block 2 not taken")).size(), 1, s_wait);
    audit.silence(1);
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);

    // It asks again before that file ends: the rest of the old file is not the start of the new one.
    audit.askForFile();
    QTRY_VERIFY_WITH_TIMEOUT(audit.transferActive(), s_wait);
    // The master has started a new transfer, but the statistics have not been asked again, since
    // the old file is still open.
    QCOMPARE(requested.count(), 1);
    // Connected only now, so that it answers the held-back request. The pieces of the first file
    // were passed by hand.
    QObject::connect(
        &payment, &Payment::evadtsFileRequested, &payment, [&payment, file]() { passFile(payment, file, 45); });
    // The remaining bytes carry the end flag. They close the old file, and only then does the
    // second request come out.
    passFile(payment, file.mid(3 * whole), 100);
    QTRY_VERIFY_WITH_TIMEOUT(audit.fileReceived(), s_wait);
    QCOMPARE(requested.count(), 2);
    // Equal to the whole file, so none of the old remainder was sent at the front.
    QCOMPARE(audit.receivedFile(), file);
    QCOMPARE(audit.receivedBlocks().size(), file.size() / whole + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!payment.evadtsFileRequestPending(), s_wait);
}

void TestAuditProtocol::followsTheAuditSwitch()
{
    AuditLine audit;
    // Switched off before the start, so the master must take in the setting when it starts and not
    // only when it changes.
    audit.device.setConfigEnabled(false);
    LogLineCatcher catcher;
    audit.start();
    QTRY_COMPARE_WITH_TIMEOUT(
        trimmedMessages(catcher, LogLevel::Info).filter(QStringLiteral("Audit device switched off, not polled")).size(),
        1, s_wait);
    QCOMPARE(audit.state(), int(PaymentProtocol_Audit::StateStopped));
    QVERIFY(!audit.device.operational());

    // start() is not called again: the master has to follow the change of the setting by itself.
    audit.device.setConfigEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);

    audit.device.setConfigEnabled(false);
    QTRY_VERIFY_WITH_TIMEOUT(!audit.device.operational(), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StateStopped), s_wait);
    // Switched off, the peripheral is not polled: its request is seen at the first poll once switched on.
    Payment payment;
    QSignalSpy requested(&payment, &Payment::evadtsFileRequested);
    // The request is made at the peripheral, which can report it only in answer to a poll, so it
    // must survive there until polling resumes.
    audit.askForFile();
    QCOMPARE(audit.state(), int(PaymentProtocol_Audit::StateStopped));
    QVERIFY(!payment.evadtsFileRequestPending());
    audit.device.setConfigEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 1, s_wait);
    QVERIFY(audit.device.operational());
}

void TestAuditProtocol::switchedOffBlockWaitingForLineStaysUnsent()
{
    AuditLine audit;
    audit.start();
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
    audit.askForFile();
    // There is no Payment object in this test, so the request brings no data and the master stays
    // here until the test hands it a block directly.
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StateFileWait), s_wait);

    // Another master holds the line when the first block is ready: the block waits in the line's queue.
    TestProtocol *holder = nullptr;
    // Runs on an early return from a failed check too. It is declared after the AuditLine and so
    // runs before it is destroyed, while the worker and the manager still exist. The holder leaves
    // the queue before it is deleted, so no pointer to it stays there.
    auto const dropHolder = qScopeGuard([&]() {
        audit.run([&]() {
            audit.manager->dequeueWaitingProtocol(holder);
            delete holder;
        });
    });
    QByteArray file = fileOfLength(PaymentProtocol_Audit::BlockSize * 2);
    // All steps run in one call on the worker thread, so the master cannot handle an event between
    // them. The order matters: the lock has to be held before the data arrives, or the block would
    // go out at once.
    QVERIFY(audit.get<bool>([&]() {
        holder = new TestProtocol(QStringLiteral("HOLDER"));
        return audit.manager->lock(holder)
            && audit.protocol->handleEvadtsDataBuffer(
                false, file.size(), reinterpret_cast<unsigned char *>(file.data()))
            && audit.protocol->state() == PaymentProtocol_Audit::StateFileSend
            && audit.manager->waitingProtocols().contains(audit.protocol);
    }));

    // Switched off meanwhile, the master leaves the queue and its block never goes out.
    audit.device.setConfigEnabled(false);
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StateStopped), s_wait);
    QVERIFY(!audit.get<bool>([&]() { return audit.manager->waitingProtocols().contains(audit.protocol); }));
    // The line is freed only after the master has left the queue. A block still waiting would be
    // sent at this point.
    audit.run([&]() { audit.manager->unlock(holder); });
    // The holder gets the line back only once nothing is queued before it.
    QTRY_VERIFY_WITH_TIMEOUT(audit.get<bool>([&]() {
        // Each try asks for the lock again, and a successful one gives it straight back, so the
        // master finds the line free later on.
        if (!audit.manager->lock(holder))
            return false;
        audit.manager->unlock(holder);
        return true;
    }),
        s_wait);
    QCOMPARE(audit.receivedBlocks(), QList<int>());

    // Switched on, the peripheral is set up again and polled.
    audit.device.setConfigEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
    // Still empty after the new setup: the old block was dropped and not merely delayed until the
    // master came back.
    QCOMPARE(audit.receivedBlocks(), QList<int>());
}

void TestAuditProtocol::lostPeripheralIsSetUpAgain()
{
    AuditLine audit;
    audit.start();
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);
    LogLineCatcher catcher;
    // The master has already been operational, so this is the loss of a working peripheral and not
    // a failed first contact.
    audit.silence(0);
    QTRY_VERIFY_WITH_TIMEOUT(!audit.device.operational(), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(
        warningsOf(catcher, QStringLiteral("Audit device does not answer any more")).size(), 1, s_wait);
    // The answers come back without any call to the master, which must have kept trying during the
    // silence.
    audit.silence(1);
    QTRY_VERIFY_WITH_TIMEOUT(audit.device.operational(), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(audit.state(), int(PaymentProtocol_Audit::StatePoll), s_wait);
}

void TestAuditProtocol::retryLimitStopsPolling_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::newRow("silent peripheral, in-process line") << Wire::InProcess;
    QTest::newRow("silent peripheral, TCP line") << Wire::TcpLoopback;
    QTest::newRow("silent peripheral, TCP simulated line") << Wire::TcpSimulatorLine;
}

void TestAuditProtocol::retryLimitStopsPolling()
{
    QFETCH(Wire, wire);
    // The second argument limits the tries for a peripheral that never answers. The other tests
    // leave it at its default of 0.
    AuditLine audit(wire, 2);
    QVERIFY(wire == Wire::InProcess || audit.connected);
    LogLineCatcher catcher;
    // Silenced before the start, so the master never gets a first answer. The pointer is tested
    // because the simulator may be missing.
    if (audit.simulator)
        audit.silence(0);
    audit.start();
    QTRY_VERIFY_WITH_TIMEOUT(audit.get<bool>([&]() { return audit.protocol->isPollingStopped(); }), s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(
        warningsOf(catcher, QStringLiteral("MDB: Stop to poll AUD because never answered")).size(), 1, s_wait);
    QCOMPARE(audit.state(), int(PaymentProtocol_Audit::StateStopped));
    // The master must not keep the line when it gives up, or another master could never lock it.
    QCOMPARE(audit.get<bool>([&]() { return audit.manager->owner() != nullptr; }), false);
    QVERIFY(!audit.device.operational());
}

void TestAuditProtocol::reportThroughPayment()
{
    // Static, so it applies to the objects of later tests as well. It limits how long the
    // destructor of a Payment waits.
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    // setup() makes the line, the master and their thread here, in place of AuditLine.
    QVERIFY(payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    AuditDevice *const device = payment.auditDevice();
    QTRY_VERIFY_WITH_TIMEOUT(device->operational(), s_wait);
    QCOMPARE(device->serialNumberWithPrefix(), QStringLiteral("KSTCGKST000SIMU"));

    auto *const line = qobject_cast<PaymentInterfaceSimulator *>(payment.currentInterface());
    QVERIFY(line);
    AuditDeviceSimulator *const simulator = line->router().auditDeviceSimulator();
    // The simulator lives on another thread, so the work is queued there and waited for. Called
    // from the simulator's own thread, this would block forever.
    auto onSimulator = [simulator](std::function<void()> const &work) {
        QMetaObject::invokeMethod(simulator, work, Qt::BlockingQueuedConnection);
    };
    QByteArray report;
    // Ten records of 28 bytes and thirty of 29 make 1150 bytes, and the closing line brings the
    // report to 1159. In pieces of 256 that is four full ones and a last one of 135.
    for (int n = 0; n < 40; ++n)
        report += QByteArrayLiteral("PA1*") + QByteArray::number(n) + QByteArrayLiteral("*150\r\nPA2*3*450*3*450\r\n");
    report += QByteArrayLiteral("DXE*1*1\r\n");
    QObject::connect(
        &payment, &Payment::evadtsFileRequested, &payment, [&payment, report]() { passFile(payment, report, 256); });
    onSimulator([simulator]() { simulator->simulateFileRequest(); });
    auto received = [&]() {
        bool done = false;
        onSimulator([&]() { done = simulator->isFileReceived(); });
        return done;
    };
    QTRY_VERIFY_WITH_TIMEOUT(received(), s_wait);
    QByteArray file;
    onSimulator([&]() { file = simulator->receivedFile(); });
    QCOMPARE(file, report);
    QVERIFY(!payment.evadtsFileRequestPending());
}

void TestAuditProtocol::paymentEndStopsTheMaster()
{
    // The production bound: a device left operational would hold the end that long, then log an Error.
    Payment::setDestructionWaitLimitMs(10000);
    // The limit is shared by all Payment objects, so it is put back even when a check below
    // returns early.
    auto const restore = qScopeGuard([] { Payment::setDestructionWaitLimitMs(1000); });
    // Held by pointer so that the test decides when the destructor runs and can look at the
    // results afterwards.
    auto payment = std::make_unique<Payment>();
    QVERIFY(payment->setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    QVERIFY(payment->setGeneralProtocol(Payment::GeneralProtocolMdb));
    AuditDevice *const device = payment->auditDevice();
    QTRY_VERIFY_WITH_TIMEOUT(device->operational(), s_wait);
    // Payment disabled: the audit device, switched on, stays polled and operational.
    QVERIFY(!payment->paidVend());
    QVERIFY(device->configEnabled());

    // Fetched while the payment object exists. After its end the pointer is compared and never
    // followed.
    QThread *const protocols = payment->protocolsThread();
    QThread *leftOn = nullptr;
    // The connection ends with this object, before the variable the lambda writes to goes away.
    QObject context;
    QObject::connect(
        device, &AbstractPaymentDevice::operationalChanged, &context,
        [device, &leftOn] {
            // Direct connection makes this run on the thread that changes the device, so
            // currentThread() names the one that took it out of operation.
            if (!device->operational())
                leftOn = QThread::currentThread();
        },
        Qt::DirectConnection);
    LogLineCatcher catcher;
    // The destructor runs here and has to bring the master to a stop before it returns. The
    // catcher was created just before, so it sees the messages of the shutdown.
    payment.reset();
    // Its master, stopped on its own thread, took it out of operation.
    QCOMPARE(leftOn, protocols);
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Info),
        QStringLiteral("No more devices are operational, will destroy payment threaded objects")));
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    // The messages are joined into the failure text, so a failing run shows which errors were
    // logged.
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestAuditProtocol)
#include "tst_auditprotocol.moc"
