/*
 * Drives an InterfaceManager over a simulated payment line and checks how it shares that line
 * between protocols: who owns it, who waits, who gets the received bytes, time-outs and errors,
 * and what is written or logged. A test builds a line, a manager and one or more test protocols,
 * acts on the manager, then compares the owner, the queue, the counters of the line and the caught
 * log lines. Received data is handled on another thread while time-outs are counted in the test's
 * own thread, so many checks wait with the QTRY macros, which keep the event loop running. The
 * later tests remove the line or the manager while a reception is still running or reporting.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "LoopRecorder.h"
#include "ScriptedSimulators.h"
#include "TestDumpConfiguration.h"
#include "TestLine.h"
#include "TestProtocol.h"

#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"

#include "HardwareInterface.h"
#include "Log.h"
#include "Path.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <thread>

namespace {

// A manager on the simulated line with scripted peripherals and three protocols A, B and C.
struct LineFixture
{
    // The type is a parameter so that typeThreeIsLeftAlone can run the same set-up on a line of
    // type 3.
    explicit LineFixture(int type = HardwareInterface::TypeInProcessSimulator)
    {
        // The line takes its peripherals from sims, so a test can script or inspect them through
        // sims after the line exists.
        line = std::make_unique<TestLine>(type, sims.factory());
        line->open(QString());
        manager.setUartInterface(line.get());
        for (QString const &name : { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }) {
            auto protocol = std::make_unique<TestProtocol>(name);
            protocol->setInterfaceManager(&manager);
            protocol->connectToInterfaceManager();
            protocols.push_back(std::move(protocol));
        }
    }

    // Maps the letter to an index, 'C' to 67 - 65 = 2. Any other letter makes at() throw. The
    // vector keeps ownership, and the result is null once a test has reset that entry.
    TestProtocol *protocol(QChar name) const { return protocols.at(name.unicode() - 'A').get(); }
    // Joins the names of the waiting protocols, head first: "BC" means that B is next in turn and
    // C follows.
    QString queue()
    {
        QString text;
        for (AbstractPaymentProtocol *waiting : manager.waitingProtocols())
            text += waiting->objectName();
        return text;
    }
    // A free line reads as "-", which cannot be mistaken for a protocol name in the data tables.
    QString owner() const { return manager.owner() ? manager.owner()->objectName() : QStringLiteral("-"); }

    // The order of these members matters, because they are destroyed from last to first: the
    // protocols leave while the manager still exists, the manager goes before the line it holds by
    // raw pointer, and the peripherals go last.
    ScriptedSet sims;
    std::unique_ptr<TestLine> line;
    InterfaceManager manager;
    std::vector<std::unique_ptr<TestProtocol>> protocols;
};

} // namespace

// Qt Test runs initTestCase first, then the other private slots in the order of their declaration.
// A slot whose name ends in _data fills the table for the slot it is named after, which then runs
// once per row. Each test builds its own objects, so only the paths and the global thread pool are
// shared.
class TestInterfaceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ownership_data();
    void ownership();
    void leavingProtocolLeavesQueue_data();
    void leavingProtocolLeavesQueue();
    void dataReadyReachesOnlyOwner();
    void bytesWithoutOwnerAreDiscarded();
    void timeoutAndErrorReachEveryoneOnlyOwnerActs();
    void continueKeepsAnswerTimeout();
    void typeThreeIsLeftAlone();
    void unlockAwaitsRunningReception();
    void modesAndWrites();
    void withoutInterface_data();
    void withoutInterface();
    void trafficLines_data();
    void trafficLines();
    void destructionWithLineHeld();
    void destructionAwaitsReportingTask();
    void droppedLineAwaitsHandOff_data();
    void droppedLineAwaitsHandOff();
    void droppedLineReportIsNotHeard_data();
    void droppedLineReportIsNotHeard();

private:
    // Holds the files of the whole run; QTemporaryDir removes the directory when the test object
    // is destroyed.
    QTemporaryDir m_root;
};

void TestInterfaceManager::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    // By default the size of the pool follows the number of cores. A fixed 8 leaves the same room
    // for parallel tasks on a machine with one or two cores.
    QThreadPool::globalInstance()->setMaxThreadCount(8);
}

void TestInterfaceManager::ownership_data()
{
    // Steps: "A+" lock for A (result 1 or 0), "A-" unlock for A (result "." or "E" for the owner error).
    QTest::addColumn<QString>("steps");
    // One result per step, joined by spaces in the same order. The columns owner and queue
    // describe the state after the last step only.
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("queue");
    // B asks twice but takes one place in the queue, not two.
    QTest::newRow("free line, then asked again") << "A+ B+ B+"
                                                 << "1 0 0"
                                                 << "A"
                                                 << "B";
    // After A unlocks, nobody owns the line, yet C is refused because B is at the head of the
    // queue. B then gets it and C stays behind as the only one waiting.
    QTest::newRow("head rule on a free line") << "A+ B+ C+ A- C+ B+"
                                              << "1 0 0 . 0 1"
                                              << "B"
                                              << "C";
    QTest::newRow("queue served in order") << "A+ B+ C+ A- B+ B- C+"
                                           << "1 0 0 . 1 . 1"
                                           << "C"
                                           << "";
    QTest::newRow("head keeps its place on a held line") << "A+ B+ C+ B+ C+"
                                                         << "1 0 0 0 0"
                                                         << "A"
                                                         << "BC";
    // The lock is not recursive: the second request by A fails and puts A in the queue while it
    // still owns the line.
    QTest::newRow("owner locking again queues") << "A+ A+"
                                                << "1 0"
                                                << "A"
                                                << "A";
    // The second A+ leaves A at the head. After A- the line is free, but B+ is refused and queues
    // behind A; the last A+ takes the line and leaves only B waiting.
    QTest::newRow("requeued owner holds the line back") << "A+ A+ A- B+ A+"
                                                        << "1 0 . 0 1"
                                                        << "A"
                                                        << "B";
    // Waiting gives no right to unlock. B gets the same error as C, which never asked, and B keeps
    // its place.
    QTest::newRow("unlock by a non-owner") << "A+ B+ C- B-"
                                           << "1 0 E E"
                                           << "A"
                                           << "B";
    QTest::newRow("unlock of a free line") << "A-"
                                           << "E"
                                           << "-"
                                           << "";
}

void TestInterfaceManager::ownership()
{
    QFETCH(QString, steps);
    QFETCH(QString, results);
    QFETCH(QString, owner);
    QFETCH(QString, queue);

    LineFixture fixture;
    LogLineCatcher catcher;
    QStringList actual;
    int expectedErrors = 0;
    for (QString const &step : steps.split(QLatin1Char(' '))) {
        TestProtocol *const protocol = fixture.protocol(step.at(0));
        if (step.at(1) == QLatin1Char('+')) {
            actual.append(fixture.manager.lock(protocol) ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            // The catcher keeps all lines of the test, so one unlock is judged by whether the
            // count grows. Rows with two refused unlocks, such as "C- B-", depend on this.
            int const before
                = countLines(catcher, LogLevel::Error, Log::Payment, QStringLiteral("Protocol is not the owner !"));
            AbstractPaymentProtocol *const ownerBefore = fixture.manager.owner();
            fixture.manager.unlock(protocol);
            bool const error
                = countLines(catcher, LogLevel::Error, Log::Payment, QStringLiteral("Protocol is not the owner !"))
                > before;
            if (error) {
                ++expectedErrors;
                // A refused unlock must not change the owner.
                QCOMPARE(fixture.manager.owner(), ownerBefore);
            }
            actual.append(error ? QStringLiteral("E") : QStringLiteral("."));
        }
    }
    QCOMPARE(actual.join(QLatin1Char(' ')), results);
    QCOMPARE(fixture.owner(), owner);
    QCOMPARE(fixture.queue(), queue);
    // The total of error lines has to equal the refused unlocks, so a step that returns the right
    // value but logs some other error still fails.
    QCOMPARE(countLines(catcher, LogLevel::Error, QString()), expectedErrors);
}

void TestInterfaceManager::leavingProtocolLeavesQueue_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("disconnect") << false;
    QTest::newRow("destruction") << true;
}

// B waits between the owner A and the last in line C, then leaves in one of two ways. Both have to
// remove it from the middle of the queue.
void TestInterfaceManager::leavingProtocolLeavesQueue()
{
    QFETCH(bool, destroy);
    LineFixture fixture;
    TestProtocol *const a = fixture.protocol('A');
    TestProtocol *const c = fixture.protocol('C');
    QVERIFY(fixture.manager.lock(a));
    QVERIFY(!fixture.manager.lock(fixture.protocol('B')));
    QVERIFY(!fixture.manager.lock(c));
    if (destroy)
        fixture.protocols[1].reset();
    else
        fixture.protocol('B')->disconnectFromInterfaceManager();
    QCOMPARE(fixture.queue(), QStringLiteral("C"));
    fixture.manager.unlock(a);
    // C can lock only if B's place is really gone; by the head rule a leftover entry would block
    // it.
    QVERIFY(fixture.manager.lock(c));
    QCOMPARE(fixture.queue(), QString());

    // An owner that goes away frees the line for the next one.
    QVERIFY(!fixture.manager.lock(a));
    // Index 2 is C, the current owner, so the pointer c must not be used after this step. A was
    // queued just before and is at the head when the line becomes free.
    fixture.protocols[2].reset();
    QCOMPARE(fixture.manager.owner(), nullptr);
    QVERIFY(fixture.manager.lock(a));
}

void TestInterfaceManager::dataReadyReachesOnlyOwner()
{
    LineFixture fixture;
    fixture.manager.setMdbMode(true);
    // Two bytes make up the request sent below, the command and its checksum, so the peripheral
    // answers after the second.
    fixture.sims.changeGiver->script.frameLength = 2;
    fixture.sims.changeGiver->script.answer = { { false, 0x12 }, { false, 0x34 } };
    TestProtocol *const a = fixture.protocol('A');
    TestProtocol *const b = fixture.protocol('B');
    // The exchange takes the lock itself, as the next check shows, and gives it back once the
    // answer is in.
    a->startExchange({ { true, 0x0B }, { false, 0x0B } }, 2000);
    QCOMPARE(fixture.manager.owner(), a);
    // B is now waiting as well as connected, and still must not see any of the data.
    QVERIFY(!fixture.manager.lock(b));
    QTRY_COMPARE(a->answers().size(), 1);
    // The last byte is the checksum, 0x12 + 0x34 = 0x46, and is the one with the mode bit set. The
    // script lists only the two data bytes.
    QCOMPARE(a->answers().first(), (MdbMessage { { false, 0x12 }, { false, 0x34 }, { true, 0x46 } }));
    // The answer may arrive in several portions, so the number of notifications is not fixed; at
    // least one is needed.
    QVERIFY(a->testTranslator()->dataReadyCount() >= 1);
    QCOMPARE(b->testTranslator()->dataReadyCount(), 0);
    QThread *const reception = a->testTranslator()->lastDataReadyThread();
    QVERIFY(reception != nullptr);
    // The owner is called on the thread of the reception, not through the event loop of the test.
    // Code that runs there must not assume the main thread.
    QVERIFY(reception != QThread::currentThread());
    // The ACK after the answer reached the answering peripheral.
    QCOMPARE(fixture.sims.changeGiver->script.signalizations, (QList<MdbByte> { { false, 0x00 } }));
    // The line is free although B is still queued: releasing it does not hand it over, a waiting
    // protocol has to call lock() again.
    QCOMPARE(fixture.manager.owner(), nullptr);
}

void TestInterfaceManager::bytesWithoutOwnerAreDiscarded()
{
    LineFixture fixture;
    LogLineCatcher catcher;
    LoopRecorder recorder(fixture.line.get());
    // The byte is put in before the reception starts, so the loop has something to report without
    // waiting for its 1000 ms.
    fixture.line->onExecutiveByteFromDevice(0x42);
    QVERIFY(fixture.manager.startReception(1000));
    QTRY_COMPARE(
        countLines(catcher, LogLevel::Warning, Log::Payment, QStringLiteral("No owner, will flush interface")), 1);
    QCOMPARE(fixture.line->incomingEntries(), QList<quint8>());
    QTRY_COMPARE(fixture.line->loopsEnded(), 1);
    // Lets queued reports arrive before they are counted, so that a time-out following the data
    // would show up as a second entry.
    QTest::qWait(20);
    QVERIFY(!fixture.manager.isReceptionStarted());
    QCOMPARE(recorder.reports(), QList<LoopRecorder::Report> { LoopRecorder::DataReady });
    for (auto const &protocol : fixture.protocols)
        QCOMPARE(protocol->testTranslator()->dataReadyCount(), 0);
}

void TestInterfaceManager::timeoutAndErrorReachEveryoneOnlyOwnerActs()
{
    LineFixture fixture;
    TestProtocol *const a = fixture.protocol('A');
    TestProtocol *const b = fixture.protocol('B');
    QThread *timeoutThread = nullptr;
    connect(
        &fixture.manager, &InterfaceManager::pollTimeout, this, [&]() { timeoutThread = QThread::currentThread(); });
    int heardByB = 0;
    // A plain listener with B as its context. It shows that the signal is sent out while B is not
    // the owner, and the zero in b->timeouts() then proves that B itself ignored it.
    connect(&fixture.manager, &InterfaceManager::pollTimeout, b, [&]() { ++heardByB; });

    QVERIFY(fixture.manager.lock(a));
    QVERIFY(fixture.manager.startReception(20));
    QTRY_COMPARE(a->timeouts(), 1);
    QCOMPARE(timeoutThread, QThread::currentThread());
    QCOMPARE(heardByB, 1);
    QCOMPARE(b->timeouts(), 0);
    // The owner releases the line when its time-out comes in.
    QCOMPARE(fixture.manager.owner(), nullptr);

    QVERIFY(fixture.manager.lock(b));
    // Emitted from the test's own thread and handled at once, which is why the counters are
    // compared without waiting.
    emit fixture.line->pollError();
    QCOMPARE(b->errors(), 1);
    QCOMPARE(a->errors(), 0);
    QCOMPARE(fixture.manager.owner(), nullptr);

    // A protocol that left no longer hears the line.
    a->disconnectFromInterfaceManager();
    // A disconnected protocol can still lock the line. It does not react to the error below, so it
    // stays the owner until it is unlocked by hand.
    QVERIFY(fixture.manager.lock(a));
    emit fixture.line->pollError();
    QCOMPARE(a->errors(), 0);
    QCOMPARE(fixture.manager.owner(), a);
    fixture.manager.unlock(a);
}

void TestInterfaceManager::continueKeepsAnswerTimeout()
{
    LineFixture fixture;
    TestProtocol *const a = fixture.protocol('A');
    QVERIFY(fixture.manager.lock(a));
    QVERIFY(fixture.manager.startReception(400));
    QVERIFY(fixture.manager.stopReception());
    // Waits longer than the 400 ms allowed for the answer, so that the time is already used up
    // when the reception resumes and the time-out should follow almost immediately.
    QTest::qWait(450);
    QElapsedTimer resumed;
    resumed.start();
    QVERIFY(fixture.manager.continueReception());
    QTRY_COMPARE(a->timeouts(), 1);
    // A restarted timer would have waited the whole 400 ms again.
    QVERIFY2(resumed.elapsed() < 350, qPrintable(QString::number(resumed.elapsed())));
}

// On a line of type 3, continueReception() reports success without starting anything. The short
// wait gives a loop started by mistake the time to show up in the counter.
void TestInterfaceManager::typeThreeIsLeftAlone()
{
    LineFixture fixture(3);
    QVERIFY(fixture.manager.continueReception());
    QVERIFY(!fixture.manager.isReceptionStarted());
    QTest::qWait(20);
    QCOMPARE(fixture.line->loopsEnded(), 0);
}

void TestInterfaceManager::unlockAwaitsRunningReception()
{
    LineFixture fixture;
    LoopRecorder recorder(fixture.line.get());
    TestProtocol *const a = fixture.protocol('A');
    QVERIFY(fixture.manager.lock(a));
    QVERIFY(fixture.manager.startReception(5000));
    QVERIFY(fixture.manager.isReceptionStarted());
    // The loop task may start late on a busy machine; a stop before it starts has no loop to wait for.
    QTRY_COMPARE(fixture.line->loopsStarted(), 1);
    fixture.manager.unlock(a);
    // Checked with no wait in between: unlock() has to return only after the loop has ended,
    // although that loop had up to 5000 ms left.
    QCOMPARE(fixture.line->loopsEnded(), 1);
    QCOMPARE(fixture.manager.owner(), nullptr);
    QVERIFY(!fixture.manager.isReceptionStarted());
    QTest::qWait(20);
    // A loop stopped by unlock() reports nothing, neither data nor a time-out, even after the
    // event loop has run.
    QCOMPARE(recorder.total(), 0);
    QCOMPARE(a->timeouts(), 0);
}

void TestInterfaceManager::modesAndWrites()
{
    LineFixture fixture;
    InterfaceManager &manager = fixture.manager;
    QVERIFY(!manager.mdbMode());
    QVERIFY(manager.setMdbMode(true));
    QVERIFY(manager.mdbMode());
    // MDB bytes carry a mode bit besides their eight data bits, hence nine; leaving the mode goes
    // back to eight.
    QCOMPARE(fixture.line->databits(), 9);
    QVERIFY(manager.setMdbMode(false));
    QVERIFY(!manager.mdbMode());
    QCOMPARE(fixture.line->databits(), 8);

    // The length is given explicitly, so the array holds exactly one byte. The first readByte()
    // below takes it and the second finds nothing and returns false.
    fixture.sims.executive->answers.insert(0x31, QByteArray("\x07", 1));
    QVERIFY(manager.writeByte(0x31));
    QCOMPARE(fixture.sims.executive->received, QByteArray("\x31"));
    quint8 byte = 0;
    QVERIFY(manager.readByte(byte));
    QCOMPARE(byte, quint8(0x07));
    QVERIFY(!manager.readByte(byte));

    // A peripheral that never regards the message as complete keeps collecting. The last offer
    // therefore holds the byte of writeByte() followed by the two of writeBytes(), in the order
    // they were written.
    fixture.sims.changeGiver->script.mode = SimulatorScript::NeverComplete;
    QVERIFY(manager.writeByte(0x0F, true));
    QVERIFY(manager.writeBytes(MdbMessage { { false, 0x01 }, { false, 0x02 } }));
    QCOMPARE(fixture.sims.changeGiver->script.offered.last(),
        (MdbMessage { { true, 0x0F }, { false, 0x01 }, { false, 0x02 } }));
    int const offered = fixture.sims.changeGiver->script.offered.size();
    // An empty message counts as success but must not reach the peripheral, so the number of
    // offers stays the same.
    QVERIFY(manager.writeBytes(MdbMessage()));
    QCOMPARE(fixture.sims.changeGiver->script.offered.size(), offered);

    // With this protocol set on the line, a byte array arrives at the peripheral as one block
    // instead of byte by byte.
    fixture.line->setGeneralProtocol(Payment::GeneralProtocolCciCsi);
    QVERIFY(manager.writeBytes(QByteArray("\x02\x10\x03", 3)));
    QCOMPARE(fixture.sims.cciCsi->blocks, QList<QByteArray> { QByteArray("\x02\x10\x03", 3) });

    // Flushing drops what was not read.
    fixture.line->onMdbByteFromDevice({ true, 0x00 });
    manager.flush();
    QCOMPARE(fixture.line->incomingEntries(), QList<quint8>());
}

void TestInterfaceManager::withoutInterface_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("signature");
    // The position in this list is the operation number in the switch of withoutInterface(), so a
    // new entry needs a case with the same number. The text is compared exactly, so a changed
    // parameter type has to be changed here too.
    QStringList const signatures { "bool InterfaceManager::startReception(int)",
        "bool InterfaceManager::startReception()", "bool InterfaceManager::continueReception()",
        "bool InterfaceManager::stopReception()", "bool InterfaceManager::isReceptionStarted()",
        "bool InterfaceManager::readByte(quint8&)", "bool InterfaceManager::readByte(quint8&, bool&)",
        "bool InterfaceManager::writeByte(const quint8&)",
        "bool InterfaceManager::writeByte(const quint8&, const bool&)",
        "bool InterfaceManager::writeBytes(const QByteArray&)",
        "bool InterfaceManager::writeBytes(const QVector<MdbByte>&)", "bool InterfaceManager::setMdbMode(bool)",
        "bool InterfaceManager::mdbMode()", "void InterfaceManager::flush()",
        "void InterfaceManager::onPollDataReady()", "void InterfaceManager::logString(QString, QString, bool)" };
    for (int i = 0; i < signatures.size(); ++i)
        QTest::newRow(qPrintable(signatures.at(i))) << i << signatures.at(i);
}

void TestInterfaceManager::withoutInterface()
{
    QFETCH(int, operation);
    QFETCH(QString, signature);
    // No line is ever set on this manager. Each operation has to fail cleanly with one log line,
    // for example operation 3 with "bool InterfaceManager::stopReception() Interface is not set !
    // ".
    InterfaceManager manager;
    LogLineCatcher catcher;
    quint8 byte = 0;
    bool mode = false;
    bool result = false;
    switch (operation) {
    case 0:
        result = manager.startReception(100);
        break;
    case 1:
        result = manager.startReception();
        break;
    case 2:
        result = manager.continueReception();
        break;
    case 3:
        result = manager.stopReception();
        break;
    case 4:
        result = manager.isReceptionStarted();
        break;
    case 5:
        result = manager.readByte(byte);
        break;
    case 6:
        result = manager.readByte(byte, mode);
        break;
    case 7:
        result = manager.writeByte(0x01);
        break;
    case 8:
        result = manager.writeByte(0x01, true);
        break;
    case 9:
        result = manager.writeBytes(QByteArray("x"));
        break;
    case 10:
        result = manager.writeBytes(MdbMessage { { true, 0x08 } });
        break;
    case 11:
        result = manager.setMdbMode(true);
        break;
    case 12:
        result = manager.mdbMode();
        break;
    case 13:
        manager.flush();
        break;
    case 14:
        manager.onPollDataReady();
        break;
    case 15:
        manager.logString(QStringLiteral("L"), QStringLiteral("T"), true);
        break;
    }
    // Operations 13 to 15 return nothing and leave result at its initial false, so for them only
    // the log line is a real check.
    QVERIFY(!result);
    // Comparing the whole list also catches a second error, as would appear if one checked method
    // called another without returning first.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { signature + QStringLiteral(" Interface is not set ! ") });
}

void TestInterfaceManager::trafficLines_data()
{
    QTest::addColumn<bool>("dumpToLog");
    QTest::newRow("file only") << false;
    QTest::newRow("file and log") << true;
}

void TestInterfaceManager::trafficLines()
{
    QFETCH(bool, dumpToLog);
    LineFixture fixture;
    QString const dumpName = fixture.line->dumpFile().filename(0);
    // Both rows use the same dump file, and the test waits for exactly two line ends, so text left
    // by the first row would spoil the second.
    QFile::remove(dumpName);
    fixture.line->setDumpToLog(dumpToLog);
    fixture.line->setDumpToFile(true);
    LogLineCatcher catcher;
    // The last argument gives the direction: false is written as TX, true as RX.
    fixture.manager.logString(QStringLiteral("CGV"), QStringLiteral("0b* 0b"), false);
    fixture.manager.logString(QStringLiteral("CLD1"), QStringLiteral("\"odd\" text"), true);

    QVERIFY(dumpName.endsWith(QLatin1String("/paymentSimulator.txt")));
    QString text;
    // The file may be filled after logString() has returned, so it is read again until both lines
    // are there. The assignment inside the condition keeps the last text for the checks below.
    QTRY_VERIFY((text = readTextFile(dumpName)).count(QLatin1Char('\n')) == 2);
    // The callers build a traffic text only while it goes somewhere.
    QVERIFY(fixture.manager.isTrafficLogged());
    fixture.line->setDumpToFile(false);
    // With the file switched off, only the log is left as a destination, so the answer follows
    // dumpToLog. A manager without a line has no destination at all.
    QCOMPARE(fixture.manager.isTrafficLogged(), dumpToLog);
    QVERIFY(!InterfaceManager().isTrafficLogged());
    QStringList const lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QRegularExpression const stamp(QStringLiteral("^%1\\|").arg(timestampPattern()));
    QVERIFY(lines.at(0).contains(stamp));
    // Everything after the first '|' is taken, which drops the time stamp that was checked
    // separately.
    QCOMPARE(lines.at(0).section(QLatin1Char('|'), 1), QStringLiteral("CGV TX 0b* 0b"));
    QCOMPARE(lines.at(1).section(QLatin1Char('|'), 1), QStringLiteral("CLD1 RX \"odd\" text"));

    QStringList const info = caughtMessages(catcher, LogLevel::Info);
    // Accepts the logged line with or without a trailing space. The two texts differ, so one log
    // line is counted once.
    QCOMPARE(
        info.count(QStringLiteral("CGV TX 0b* 0b ")) + info.count(QStringLiteral("CGV TX 0b* 0b")), dumpToLog ? 1 : 0);
}

namespace {

// A manager that the test destroys, its line held by protocol A.
struct HeldLine
{
    // The protocol is given its manager but not connected to its signals; a test that needs
    // time-outs to reach it must call connectToInterfaceManager() itself.
    HeldLine()
    {
        line.open(QString());
        manager->setUartInterface(&line);
        a.setInterfaceManager(manager.get());
        // The result is kept for the test to check, since a failing QVERIFY in here would leave
        // only the constructor and let the test go on.
        locked = manager->lock(&a);
    }

    ScriptedSet sims;
    // Declared before the manager so that it outlives it, whether the test resets the manager
    // early or leaves it to the end of the scope.
    TestLine line { HardwareInterface::TypeInProcessSimulator, sims.factory() };
    std::unique_ptr<InterfaceManager> manager = std::make_unique<InterfaceManager>();
    TestProtocol a { QStringLiteral("A") };
    bool locked = false;
};

} // namespace

void TestInterfaceManager::destructionWithLineHeld()
{
    HeldLine held;
    QVERIFY(held.locked);
    QVERIFY(held.manager->startReception(5000));
    LogLineCatcher catcher;
    // Destroying the manager while A still owns the line is reported as an error, but the
    // reception is stopped all the same, long before its 5000 ms are over.
    held.manager.reset();
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList {
            QStringLiteral("virtual InterfaceManager::~InterfaceManager() Mutex Interface queue is still locked ! ") });
    QVERIFY(!held.line.isReceptionRunning());
    // The protocol outlives the manager without touching it.
    QCOMPARE(held.a.interfaceManager(), nullptr);
}

// A task that has claimed its run (so the reception no longer reads as running) is still on its way to report:
// the manager must not be gone before it has ended.
void TestInterfaceManager::destructionAwaitsReportingTask()
{
    HeldLine held;
    TestLine &line = held.line;
    QVERIFY(held.locked);
    // After 5 ms the loop times out by itself, which brings it to the point of reporting. The
    // polling below is short, 200 microseconds, to catch the moment between the claim and the end
    // of the task.
    QVERIFY(held.manager->startReception(5));
    QElapsedTimer waited;
    waited.start();
    while (line.isReceptionRunning() && waited.elapsed() < 5000)
        QThread::usleep(200);
    QVERIFY(!line.isReceptionRunning());
    held.manager->unlock(&held.a);
    held.manager.reset();
    // Equal counters mean that no loop is left running that could still call the destroyed
    // manager.
    QCOMPARE(line.loopsEnded(), line.loopsStarted());
}

namespace {

// Another line to replace the held one with.
struct OtherLine
{
    OtherLine() { line.open(QString()); }

    ScriptedSet sims;
    TestLine line { HardwareInterface::TypeInProcessSimulator, sims.factory() };
};

// Lets a held hand-off go on from another thread after a while; joined before the line goes.
struct DelayedRelease
{
    // Needed because setUartInterface() blocks the test's thread until the hand-off is over, so
    // that thread cannot release it. The 50 ms give the call time to begin waiting first.
    explicit DelayedRelease(TestTranslator *translator)
        : thread([translator]() {
            QThread::msleep(50);
            translator->setHoldHandOff(false);
        })
    {
    }
    // Destroying a std::thread that was not joined ends the program. Joining also keeps the
    // translator valid for as long as the lambda uses it.
    ~DelayedRelease() { thread.join(); }

    std::thread thread;
};

} // namespace

void TestInterfaceManager::droppedLineAwaitsHandOff_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("cleared") << false;
    QTest::newRow("replaced") << true;
}

// The old line's answer is read on the old line before the manager lets go of it: none of it is lost to a
// missing line, and nothing is taken from the new one.
void TestInterfaceManager::droppedLineAwaitsHandOff()
{
    QFETCH(bool, replace);
    // Declared before held, so that this line outlives the manager that may be pointing to it at
    // the end.
    OtherLine other;
    HeldLine held;
    QVERIFY(held.locked);
    TestTranslator *const translator = held.a.testTranslator();
    QVERIFY(held.manager->setMdbMode(true));
    // The manager sets the mode of its own line only, so the other one is switched to nine bits by
    // hand. Its waiting byte 0x34 would reveal a read from the wrong line.
    other.line.setDatabits(9);
    other.line.onMdbByteFromDevice({ true, 0x34 });
    QList<quint8> const otherPending = other.line.incomingEntries();
    held.line.onMdbByteFromDevice({ true, 0x12 });
    // Must be set before the reception starts, otherwise the byte already waiting could be handed
    // over before the test can hold it.
    translator->setHoldHandOff(true);
    QVERIFY(held.manager->startReception(5000));
    QTRY_VERIFY(translator->isHandOffHeld());

    LogLineCatcher catcher;
    DelayedRelease release(translator);
    held.manager->setUartInterface(replace ? &other.line : nullptr);
    // Read straight after the call, so it shows that setUartInterface() did not return before the
    // hand-off had finished.
    QVERIFY(!translator->isHandOffHeld());
    QCOMPARE(translator->dataReadyCount(), 1);
    QCOMPARE(held.line.loopsEnded(), held.line.loopsStarted());
    QVERIFY(!held.line.isReceptionRunning());
    // An answer read after the line was taken away would log "Interface is not set", so the list
    // must be empty.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error), QStringList());
    QCOMPARE(held.line.incomingEntries(), QList<quint8>());
    QCOMPARE(other.line.incomingEntries(), otherPending);
    // Delivered through the event loop and thus after the line has been changed; it holds 0x12
    // from the old line and not 0x34.
    QTRY_COMPARE(held.a.answers(), QList<MdbMessage> { (MdbMessage { { true, 0x12 } }) });
}

void TestInterfaceManager::droppedLineReportIsNotHeard_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("cleared") << false;
    QTest::newRow("replaced") << true;
}

// A time-out the old line reported just before it was dropped reaches the manager afterwards, queued: the
// owner's exchange on the line now set must not take it for its own.
void TestInterfaceManager::droppedLineReportIsNotHeard()
{
    QFETCH(bool, replace);
    OtherLine other;
    HeldLine held;
    QVERIFY(held.locked);
    held.a.connectToInterfaceManager();
    int heard = 0;
    connect(held.manager.get(), &InterfaceManager::pollTimeout, this, [&heard]() { ++heard; });
    QVERIFY(held.manager->startReception(5));
    // Waited for without an event loop, so that the report stays queued.
    QElapsedTimer waited;
    waited.start();
    while (held.line.loopsEnded() < 1 && waited.elapsed() < 5000)
        QThread::usleep(200);
    QCOMPARE(held.line.loopsEnded(), 1);

    held.manager->setUartInterface(replace ? &other.line : nullptr);
    // Runs the event loop, which would now deliver the report that is still queued.
    QTest::qWait(20);
    QCOMPARE(heard, 0);
    QCOMPARE(held.a.timeouts(), 0);
    // The time-out was not taken as the owner's, so A still holds the lock and has to be unlocked
    // here.
    QCOMPARE(held.manager->owner(), &held.a);
    held.manager->unlock(&held.a);

    // The line now set is heard.
    if (replace) {
        // Also proves that the connections made above do work, so the zeros before were not due to
        // a missing one. The cleared row has no line on which to repeat the exchange.
        QVERIFY(held.manager->lock(&held.a));
        QVERIFY(held.manager->startReception(5));
        QTRY_COMPARE(held.a.timeouts(), 1);
        QCOMPARE(heard, 1);
    }
}

// Creates a QCoreApplication, enough for timers and queued signals without a display. The include
// below is needed because the class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestInterfaceManager)
#include "tst_interfacemanager.moc"
