/*
 * Drives the MDB cashless master against simulated readers, in the same process or over TCP, and
 * checks sessions, vends, revalues, remote selections, faults and refusals. ReaderLine builds one
 * such pair: calls to the master go through run() and get() on its worker thread, calls to the
 * simulators through sim(), and the device stays on the test's thread. A usual test calls
 * bringUp(), then openSession(), then vend(), and reports the delivery with onErogationDone().
 * Results come back as signals collected in lists, so they are awaited with the QTRY macros while
 * the event loop runs. RecordingLine keeps the frames sent, for checks on the bytes themselves.
 */
#include "LogTestHelpers.h"
#include "MdbTcpLoopback.h"
#include "MoneyEventLog.h"

#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CashlessKey.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/interface/PaymentInterfaceSimulatorTcp.h"
#include "payment/protocol/mdb/Mdb.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/simulators/CashlessDeviceSimulator.h"

#include "HardwareInterface.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <mutex>

namespace {

// The longest wait for a step: a loaded machine under the sanitizers may take many poll periods.
int const s_wait = 30000;

using Wire = MdbWire;

// The machine's end: the simulated line, which keeps the frames the master writes; with a socket its MDB bytes
// travel over TCP instead of reaching the in-process peripherals.
class RecordingLine : public MdbTcpLine
{
public:
    RecordingLine()
        : MdbTcpLine(QStringLiteral("cashless-line"))
    {
    }
    // With a factory the simulators behind the line come from the test, which can then use readers
    // that give unusual answers.
    explicit RecordingLine(InterfaceReaderSimulator::SimulatorFactory const &factory)
        : MdbTcpLine(QStringLiteral("cashless-line"), factory)
    {
    }

    // A byte with the mode bit starts a new frame, as in MDB the master marks the address byte
    // this way. Bytes before the first such mark are sent but not recorded.
    bool writeByte(quint8 const &byte, bool const &modeBit) override
    {
        {
            // The master's thread writes the frames while the test's thread reads them. The inner
            // block releases the lock before the byte is sent on.
            std::lock_guard<std::mutex> locker(m_lock);
            if (modeBit)
                m_frames.append(MdbMessage());
            // last() must not be called on an empty list.
            if (!m_frames.isEmpty())
                m_frames.last().append(MdbByte(modeBit, byte));
        }
        return MdbTcpLine::writeByte(byte, modeBit);
    }
    using MdbTcpLine::writeByte;

    // The frames sent to the reader at that address, without their checksum.
    QList<MdbMessage> framesTo(quint8 address, quint8 command)
    {
        std::lock_guard<std::mutex> locker(m_lock);
        QList<MdbMessage> frames;
        // Taken by value, so that cutting off the checksum leaves the recorded frame whole.
        for (MdbMessage frame : qAsConst(m_frames)) {
            // Address and command share the first byte: 0x10 with command 0x03 is 0x13, and 0x60
            // with 0x02 is 0x62. A frame needs this byte and a checksum, so shorter ones are
            // passed over.
            if (frame.size() < 2 || frame.first().data != quint8(address | command))
                continue;
            frame.removeLast();
            frames.append(frame);
        }
        return frames;
    }

private:
    std::mutex m_lock;
    QList<MdbMessage> m_frames;
};

// Drops the mode bits, so that a frame can be compared with plain hexadecimal text.
QByteArray bytesOf(MdbMessage const &frame)
{
    QByteArray bytes;
    for (MdbByte const &byte : frame)
        bytes.append(char(byte.data));
    return bytes;
}

// A reader that can answer a POLL with VEND APPROVED (price 1.00) of its own accord.
class ApprovingReader : public CashlessDeviceSimulator
{
public:
    using CashlessDeviceSimulator::CashlessDeviceSimulator;
    // Set on the test's thread and read on the thread of the simulator, hence atomic.
    std::atomic<bool> approveAtNextPoll { false };

protected:
    bool onHandleCommand(MdbMessage frame, bool *ok) override
    {
        // A POLL is the address byte and its checksum, with 2 in the low three bits: 0x12 & 0x07
        // is 0x02. The exchange stands last, so the flag is used up by a poll and not by another
        // command, and one setting gives one approval.
        if (frame.size() == 2 && (frame.first().data & 0x07) == 0x02 && approveAtNextPoll.exchange(false)) {
            *ok = true;
            clearAnswer();
            // 0x0064 is 100, that is 1.00 with two decimals.
            appendAnswer(0x05);
            appendAnswer(0x00);
            appendAnswer(0x64);
            return true;
        }
        // Everything else gets the normal simulator's answer, so the rest of the dialogue goes on
        // as usual.
        return CashlessDeviceSimulator::onHandleCommand(frame, ok);
    }
};

// A reader that gives a prepared answer at its next poll.
class InjectingReader : public CashlessDeviceSimulator
{
public:
    using CashlessDeviceSimulator::CashlessDeviceSimulator;
    // A second call before the next poll replaces the waiting answer. An empty array means that
    // nothing is waiting.
    void answerAtNextPoll(QByteArray const &bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answer = bytes;
    }

protected:
    bool onHandleCommand(MdbMessage frame, bool *ok) override
    {
        if (frame.size() == 2 && (frame.first().data & 0x07) == 0x02) {
            QByteArray answer;
            {
                // The swap takes the answer and empties the store in one step under the lock, so
                // an answer goes out once.
                std::lock_guard<std::mutex> lock(m_mutex);
                answer.swap(m_answer);
            }
            // Without a prepared answer the poll falls through to the normal simulator below.
            if (!answer.isEmpty()) {
                *ok = true;
                clearAnswer();
                // The bytes go out as given, with no check of their meaning; the master has to
                // cope with them.
                for (char byte : answer)
                    appendAnswer(quint8(byte));
                return true;
            }
        }
        return CashlessDeviceSimulator::onHandleCommand(frame, ok);
    }

private:
    std::mutex m_mutex;
    QByteArray m_answer;
};

using VendResult = QList<int>;

// A cashless master on a line made on a worker thread standing for the payment protocols thread; the device
// stays on the test's thread. Over the loopback TCP line the simulators run on a thread of their own.
struct ReaderLine : MdbLineThreads
{
    ReaderLine(Wire wire, int index, CashlessDeviceSimulator::CashlessModel model, uint maxInitRetries = 0,
        InterfaceReaderSimulator::SimulatorFactory const &factory = {})
        : device(index)
    {
        // The loopback peripherals have to run before the line is made, because the line connects
        // to their server's port.
        if (wire == Wire::TcpLoopback) {
            startPeripherals();
            router = &peripherals->router;
        }
        creator = new PaymentCreator;
        creator->moveToThread(&worker);
        manager = creator->createInterfaceManager();
        // This wire uses the interface from the creator; for the other two a RecordingLine is made
        // below.
        if (wire == Wire::TcpSimulatorLine)
            line = creator->createInterface(HardwareInterface::TypeTcpSimulator);
        protocol = qobject_cast<PaymentProtocol_Cashless *>(
            creator->createProtocol(Payment::ProtocolTypeMdbCashless, index, &device));
        run([&]() {
            // On the simulated TCP line recording stays null, so framesTo() and waitForPolls()
            // cannot be used with it.
            if (wire != Wire::TcpSimulatorLine) {
                recording = factory ? new RecordingLine(factory) : new RecordingLine;
                // Kept for bringUp() and the fault tests, which check that the connection was made
                // before they rely on it.
                if (wire == Wire::TcpLoopback)
                    connected = recording->connectTo(peripherals->server.serverPort(), s_wait);
                else
                    router = &recording->router();
                recording->setGeneralProtocol(Payment::GeneralProtocolMdb);
                line = recording;
            }
            // Port 0 lets the system choose a free port, so that tests running side by side do not
            // collide.
            line->open(wire == Wire::TcpSimulatorLine ? QStringLiteral("tcpserver/127.0.0.1/0") : QString());
            attachMdbMaster(protocol, manager, line, 10, maxInitRetries);
        });
        if (wire == Wire::TcpSimulatorLine) {
            // Has to follow open(): the peripherals connect to the line that was opened above.
            startLinkPeripherals(qobject_cast<PaymentInterfaceSimulatorTcp *>(line), s_wait);
            router = &linkPeripherals->router;
        }
        if (router) {
            // The router holds a simulator for each of the two readers; the one at the device's
            // index is the one the test works with.
            simulator = sim<CashlessDeviceSimulator *>(
                [this]() { return router->cashlessDeviceSimulatorAtIndex(device.deviceIndex); });
            sim<bool>([this, model]() { return simulator->setModel(model); });
        }
        // The context object belongs to the test's thread, so these handlers run there even when
        // the signal comes from the master's thread. The lists need no lock for that reason, but
        // they fill only while the test's event loop runs.
        QObject::connect(
            &device, &CashlessDevice::cashlessVendRequestResult, &context, [this](int reader, int price, int result) {
                vendResults.append(VendResult { reader, price, result });
            });
        QObject::connect(&device, &CashlessDevice::cashlessRevalueResult, &context,
            [this](int, bool success) { revalueResults.append(success); });
        QObject::connect(
            &device, &CashlessDevice::cashlessSessionComplete, &context, [this](int) { ++sessionsComplete; });
        QObject::connect(protocol, &PaymentProtocol_Cashless::remoteSelection, &context,
            [this](Mdb::SelectionRequest request) { selections.append(request); });
        // Connected before start(), so that the log also holds the first events.
        money.follow(protocol);
    }
    // The destructor's body runs before the members are destroyed, so the device still exists
    // while tearDown() works.
    ~ReaderLine() { tearDown(creator, recording); }
    // The handlers above captured this object's address, so a copy would not receive their
    // results.
    ReaderLine(ReaderLine const &) = delete;
    ReaderLine &operator=(ReaderLine const &) = delete;

    void start()
    {
        // Started on the master's own thread.
        run([this]() { protocol->start(); });
    }
    // Enabled and set up.
    void bringUp()
    {
        // The connection matters where loopback peripherals run; without them there is nothing to
        // check. A failed check in a helper leaves the helper, not the calling test.
        QVERIFY(!peripheralsRunner || connected);
        // The limit lies well above the keys' credits of 250 to 1000, so it does not interfere
        // unless a test lowers it afterwards. The device is enabled before the start because the
        // wait below is for an operational reader.
        device.setMaximumCredit(5000, -1);
        device.setPaymentEnabled(true);
        start();
        QTRY_VERIFY_WITH_TIMEOUT(device.operational(), s_wait);
    }
    bool insertKey(int id)
    {
        return sim<bool>([this, id]() { return router->simulateKeyInsertion(device.deviceIndex, id); });
    }
    bool ejectKey(int id)
    {
        return sim<bool>([this, id]() { return router->simulateKeyEjection(device.deviceIndex, id); });
    }
    int keyCredit(int id)
    {
        // The pointer from the router is used without a check, so the key has to exist. The tests
        // use keys 0 to 3, which start with 250, 500, 750 and 1000.
        return sim<int>([this, id]() { return router->cashlessKeyWithId(id)->credit; });
    }
    int simulatorState()
    {
        return sim<int>([this]() { return int(simulator->state()); });
    }
    // Inserted, with its session open and its funds read.
    void openSession(int id)
    {
        QVERIFY(insertKey(id));
        QTRY_VERIFY_WITH_TIMEOUT(device.isCashlessSessionStarted(), s_wait);
        // Compared without waiting: key and credit have to be in place once the session is seen as
        // started.
        QCOMPARE(device.keyId(), id);
        QCOMPARE(device.credit(-1), keyCredit(id));
    }
    // Returns once the master has polled the reader that many more times.
    void waitForPolls(int count)
    {
        // Reader 1 answers at 0x60, reader 0 at 0x10.
        quint8 const address = device.deviceIndex == 1 ? 0x60 : 0x10;
        // Counted from the polls already recorded: with 40 polls so far and a count of 5, the wait
        // ends at 45. Used before a check that something did not happen, so that the reader has
        // had its chances to cause it.
        int const target = recording->framesTo(address, 0x02).size() + count;
        QTRY_VERIFY_WITH_TIMEOUT(recording->framesTo(address, 0x02).size() >= target, s_wait);
    }
    bool vend(int price, int productId)
    {
        // The price has two decimals. True means that the request was taken; the reader's decision
        // arrives later in vendResults.
        return get<bool>([&]() { return protocol->sendVendRequest(price, 2, productId); });
    }

    // The protocol works with the address of this device, so the device has to outlive it.
    CashlessDevice device;
    PaymentCreator *creator = nullptr;
    InterfaceManager *manager = nullptr;
    AbstractUartInterface *line = nullptr;
    RecordingLine *recording = nullptr;
    PaymentProtocol_Cashless *protocol = nullptr;
    // Live on their thread: reach them through sim().
    InterfaceReaderSimulator *router = nullptr;
    CashlessDeviceSimulator *simulator = nullptr;
    // Receiver of the connections made in the constructor; it decides the thread on which their
    // handlers run.
    QObject context;
    QList<VendResult> vendResults;
    QList<bool> revalueResults;
    int sessionsComplete = 0;
    QList<Mdb::SelectionRequest> selections;
    MoneyEventLog money;
};

using Model = CashlessDeviceSimulator::CashlessModel;
using Request = std::function<QVariant(PaymentProtocol_Cashless &)>;

} // namespace

// Needed to use these types as columns of the test tables. The macro specializes a Qt template and
// therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Wire)
Q_DECLARE_METATYPE(CashlessDeviceSimulator::CashlessModel)

// The cashless reader master against the simulated readers at 0x10 and 0x60.
class TestCashlessProtocol : public QObject
{
    Q_OBJECT

private slots:
    // Called by QTest once, before the first test.
    void initTestCase();
    void vendInSession_data();
    void vendInSession();
    void vendDenied_data();
    void vendDenied();
    void alwaysIdle_data();
    void alwaysIdle();
    void fakeAlwaysIdle_data();
    void fakeAlwaysIdle();
    void revalue_data();
    void revalue();
    void cashSale_data();
    void cashSale();
    void remoteSelection_data();
    void remoteSelection();
    void modelChangeDropsRemoteVend();
    void approvalOutsideVendRefused();
    void unsolicitedDuringVend_data();
    void unsolicitedDuringVend();
    void readerDisabledAndEnabled();
    void refundWhileReaderDisabled_data();
    void refundWhileReaderDisabled();
    void cancelRequestIgnoredInJug();
    void cancelRequestDuringSetup_data();
    void cancelRequestDuringSetup();
    void setupAnnouncesDisplay_data();
    void setupAnnouncesDisplay();
    void faults_data();
    void faults();
    void paidVendThroughPayment_data();
    void paidVendThroughPayment();
    void refusedWithoutReader_data();
    void refusedWithoutReader();

private:
    // The directory is removed together with the test object, after the last test.
    QTemporaryDir m_root;
};

void TestCashlessProtocol::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The common preparation gets the temporary directory, so it must be valid by now.
    initMdbProtocolTestCase(m_root);
    // Set before the first simulator exists. A test then chooses its reader's model through
    // ReaderLine, which calls setModel().
    qputenv("CL_MODEL_0", "Microtronic");
    qputenv("CL_MODEL_1", "Microtronic");
}

void TestCashlessProtocol::vendInSession_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<int>("index");
    QTest::addColumn<Model>("model");

    // Microtronic takes its set-up commands only at the second attempt; Nayax acknowledges five polls before its
    // answer; AlwaysIdle ends its session at the poll after SESSION COMPLETE.
    QTest::newRow("reader 0, Microtronic, in-process") << Wire::InProcess << 0 << CashlessDeviceSimulator::Microtronic;
    QTest::newRow("reader 1, Microtronic, in-process") << Wire::InProcess << 1 << CashlessDeviceSimulator::Microtronic;
    QTest::newRow("reader 0, Nayax, TCP") << Wire::TcpLoopback << 0 << CashlessDeviceSimulator::Nayax;
    QTest::newRow("reader 1, Mizip, TCP") << Wire::TcpLoopback << 1 << CashlessDeviceSimulator::Mizip;
    QTest::newRow("reader 1, AlwaysIdle, in-process") << Wire::InProcess << 1 << CashlessDeviceSimulator::AlwaysIdle;
}

void TestCashlessProtocol::vendInSession()
{
    QFETCH(Wire, wire);
    QFETCH(int, index);
    QFETCH(Model, model);

    // The master is built but not started here; bringUp() starts it.
    ReaderLine reader(wire, index, model);
    reader.bringUp();
    reader.openSession(2);
    // Key 2 holds 750, the amount from which the sums below start.
    QCOMPARE(reader.device.credit(-1), 750);
    // A price beyond what the reader counts is refused, not wrapped.
    QVERIFY(!reader.vend(std::numeric_limits<int>::max(), 5));
    // A refused price must leave no request behind, or the vend that follows could not be told
    // apart from it.
    QVERIFY(reader.get<bool>([&]() { return !reader.protocol->vendRequestPending(); }));

    QVERIFY(reader.vend(120, 5));
    QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
    QCOMPARE(reader.vendResults.first(), (VendResult { index, 120, int(CashlessDevice::Approved) }));
    // The statistics read the approved amount for the cashless discount.
    QCOMPARE(reader.device.approvedVendAmount.load(), 120);
    // The credit falls with the approval, before the delivery is reported: 750 - 120 = 630.
    QCOMPARE(reader.device.credit(-1), 630);
    QVERIFY(reader.get<bool>([&]() { return !reader.protocol->vendRequestPending(); }));

    // Reports the delivery to the reader; the key's own credit is then awaited, because it changes
    // on the simulator's side.
    reader.run([&]() { reader.protocol->onErogationDone(true); });
    QTRY_COMPARE_WITH_TIMEOUT(reader.keyCredit(2), 630, s_wait);
    // A vend does not end the session while the key stays in.
    QCOMPARE(reader.sessionsComplete, 0);

    // The key taken out: the reader asks for the end of the session.
    QVERIFY(reader.ejectKey(2));
    QTRY_COMPARE_WITH_TIMEOUT(reader.sessionsComplete, 1, s_wait);
    QVERIFY(!reader.device.isCashlessSessionStarted());
    QCOMPARE(reader.device.credit(-1), 0);
    QCOMPARE(reader.device.keyId(), -1);
    // The simulator gets back to its enabled state in its own time after the master has seen the
    // end, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled), s_wait);
    QVERIFY(reader.device.operational());
    // The session with key 2 and its credit, the vend at its price, the end with what the key kept.
    QCOMPARE(reader.money.texts(),
        (QStringList { QStringLiteral("12 %1 1 2 750 0").arg(index), QStringLiteral("16 %1 1 2 120 0").arg(index),
            QStringLiteral("13 %1 1 2 630 0").arg(index) }));
}

void TestCashlessProtocol::vendDenied_data()
{
    // Decides whether a refusal ends the session. The third row has no refusal, so its false there
    // only leaves the session open for the second vend.
    QTest::addColumn<bool>("closeOnDenied");
    QTest::addColumn<bool>("failedDelivery");

    QTest::newRow("denied, session closed") << true << false;
    QTest::newRow("denied, session kept") << false << false;
    QTest::newRow("approved, delivery failed") << false << true;
}

void TestCashlessProtocol::vendDenied()
{
    QFETCH(bool, closeOnDenied);
    QFETCH(bool, failedDelivery);

    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::Mizip);
    reader.device.setCloseSessionOnVendDenied(closeOnDenied);
    reader.bringUp();
    // The key holds 250.
    reader.openSession(0);
    // From a key with 250, a price of 300 is denied and a price of 200 is approved.
    QVERIFY(reader.vend(failedDelivery ? 200 : 300, 5));
    QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
    if (failedDelivery) {
        QCOMPARE(reader.vendResults.first().at(2), int(CashlessDevice::Approved));
        // 250 - 200 = 50 until the delivery is known to have failed.
        QCOMPARE(reader.device.credit(-1), 50);
        reader.run([&]() { reader.protocol->onErogationDone(false); });
        // The reader gives the amount back to the medium.
        QTRY_COMPARE_WITH_TIMEOUT(reader.device.credit(-1), 250, s_wait);
        // The reader has to be back in its idle session before the second vend is asked of it.
        QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateIdle), s_wait);
    } else {
        QCOMPARE(reader.vendResults.first(), (VendResult { 0, 300, int(CashlessDevice::Denied) }));
    }
    // The key holds 250 in every row: a denial takes nothing, and a failed delivery has been given
    // back by now.
    QCOMPARE(reader.keyCredit(0), 250);
    // One session is complete, and the flag is then awaited as started again, since the key never
    // left the reader.
    if (closeOnDenied) {
        QTRY_COMPARE_WITH_TIMEOUT(reader.sessionsComplete, 1, s_wait);
        // The key is still in a Mizip reader: a new session begins with it.
        QTRY_VERIFY_WITH_TIMEOUT(reader.device.isCashlessSessionStarted(), s_wait);
    } else {
        // A second vend in the same session.
        QVERIFY(reader.vend(100, 6));
        QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 2, s_wait);
        QCOMPARE(reader.vendResults.at(1), (VendResult { 0, 100, int(CashlessDevice::Approved) }));
        // No session ended in between, so the second vend ran in the first one.
        QCOMPARE(reader.sessionsComplete, 0);
    }
}

void TestCashlessProtocol::alwaysIdle_data()
{
    QTest::addColumn<int>("price");
    // The key inserted after the vend request; -1 for none.
    QTest::addColumn<int>("keyId");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("keyCredit");

    // 750 - 120 = 630 stays on key 2.
    QTest::newRow("key inserted, approved") << 120 << 2 << false << int(CashlessDevice::Approved) << 630;
    // The simulated reader refuses keys with an odd identifier.
    QTest::newRow("key refused") << 120 << 1 << false << int(CashlessDevice::Denied) << 500;
    // Without a key the last column is not compared; it only fills the row.
    QTest::newRow("cancelled by the machine") << 120 << -1 << true << int(CashlessDevice::Cancelled) << 750;
    // Nothing to take: approved without asking the reader.
    QTest::newRow("zero price") << 0 << -1 << false << int(CashlessDevice::Approved) << 750;
}

void TestCashlessProtocol::alwaysIdle()
{
    QFETCH(int, price);
    QFETCH(int, keyId);
    QFETCH(bool, cancel);
    QFETCH(int, result);
    QFETCH(int, keyCredit);

    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::AlwaysIdle);
    // Set before the reader is brought up, so that the master can enable the option during the
    // set-up.
    reader.device.setAlwaysIdleEnabled(true);
    reader.bringUp();
    // Both ends are awaited: the simulator must hold the enabled option, and the device must
    // report the capability.
    QTRY_COMPARE_WITH_TIMEOUT(
        reader.sim<quint32>([&]() { return reader.simulator->enabledOptions(); }), quint32(0x20), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.hasCapability(AbstractPaymentDevice::CapabilityAlwaysIdle), s_wait);

    QVERIFY(reader.vend(price, 5));
    // A price of 0 is answered without the reader, so there is no pending request and no waiting
    // state to look at.
    if (price > 0) {
        QVERIFY(reader.get<bool>([&]() { return reader.protocol->vendRequestPending(); }));
        // The key or the cancellation must come after the reader has taken the request and waits
        // for a key. Done earlier, it would test another order of events.
        QTRY_COMPARE_WITH_TIMEOUT(
            reader.simulatorState(), int(CashlessDeviceSimulator::StateVendRequestedWaitingKey), s_wait);
        if (keyId >= 0)
            QVERIFY(reader.insertKey(keyId));
        if (cancel)
            reader.run([&]() { reader.protocol->cancelVendRequest(); });
    }
    QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
    QCOMPARE(reader.vendResults.first(), (VendResult { 0, price, result }));
    // Whatever the outcome, the request is closed once its result has been told.
    QVERIFY(!reader.get<bool>([&]() { return reader.protocol->vendRequestPending(); }));
    // Only an approval that took money has a delivery to report: a zero price took nothing, and a
    // refusal has nothing to deliver.
    if (result == int(CashlessDevice::Approved) && price > 0) {
        QCOMPARE(reader.device.approvedVendAmount.load(), price);
        reader.run([&]() { reader.protocol->onErogationDone(true); });
    }
    if (keyId >= 0) {
        // What the reader opened for the vend is closed after it; the reader drops the key.
        QTRY_COMPARE_WITH_TIMEOUT(
            reader.sim<bool>([&]() { return reader.simulator->currentKey() == nullptr; }), true, s_wait);
        // Compared once the reader has dropped the key, when the amount is settled: 630 after the
        // approval, 500 after the refusal.
        QCOMPARE(reader.keyCredit(keyId), keyCredit);
    }
    QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled), s_wait);
    // The device is left without an open session, though a key was used in two of the rows.
    QVERIFY(!reader.device.isCashlessSessionStarted());
    QVERIFY(reader.device.operational());
}

void TestCashlessProtocol::fakeAlwaysIdle_data()
{
    // As with the always idle reader, the simulator accepts even key identifiers and refuses odd
    // ones: 750 - 120 = 630 for key 2, and 500 untouched for key 1.
    QTest::addColumn<int>("keyId");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("keyCredit");

    QTest::newRow("even key, approved") << 2 << int(CashlessDevice::Approved) << 630;
    QTest::newRow("odd key, denied") << 1 << int(CashlessDevice::Denied) << 500;
}

void TestCashlessProtocol::fakeAlwaysIdle()
{
    QFETCH(int, keyId);
    QFETCH(int, result);
    QFETCH(int, keyCredit);

    ReaderLine reader(Wire::InProcess, 1, CashlessDeviceSimulator::FakeAlwaysIdle);
    // Another switch than the one for always idle, with a capability of its own to wait for.
    reader.device.setFakeAlwaysIdleEnabled(true);
    reader.bringUp();
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.hasCapability(AbstractPaymentDevice::CapabilityFakeAlwaysIdle), s_wait);

    // The reader opens a session of unknown funds before any key is there.
    QVERIFY(reader.sim<bool>([&]() { return reader.simulator->simulateFAIStartVendSession(); }));
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.isCashlessSessionStarted(), s_wait);
    // The funds are unknown, so the session shows a credit of 0, and yet the vend that follows is
    // accepted.
    QCOMPARE(reader.device.credit(-1), 0);
    QVERIFY(reader.vend(120, 5));
    // The reader is in that state already before the request reaches it: first the request taken, then the
    // session of unknown funds opened again at a poll.
    QTRY_COMPARE_WITH_TIMEOUT(reader.sim<int>([&]() { return reader.simulator->vendPrice(); }), 120, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateFAISessionIdle), s_wait);
    // Three more polls give the reader the chance to answer; the result must still be missing,
    // because no key has come.
    reader.waitForPolls(3);
    QVERIFY(reader.vendResults.isEmpty());

    // The key settles the request that is already waiting; the test does not send it again.
    QVERIFY(reader.insertKey(keyId));
    QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
    QCOMPARE(reader.vendResults.first(), (VendResult { 1, 120, result }));
    // After an approval the session is closed by the call below; after a denial it ends without
    // one. Either way one session is complete.
    if (result == int(CashlessDevice::Approved)) {
        reader.run([&]() { reader.protocol->onErogationDone(true); });
        QTRY_COMPARE_WITH_TIMEOUT(reader.keyCredit(keyId), keyCredit, s_wait);
        reader.run([&]() { reader.protocol->closeSession(); });
    }
    QTRY_COMPARE_WITH_TIMEOUT(reader.sessionsComplete, 1, s_wait);
    QCOMPARE(reader.keyCredit(keyId), keyCredit);
    QVERIFY(reader.device.operational());
}

void TestCashlessProtocol::revalue_data()
{
    // The columns queued and results differ in meaning: queued is whether revalue() takes the
    // request at once, results is what the reader's answer brings later.
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<int>("maximumCredit");
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("queued");
    QTest::addColumn<bool>("ejectKey");
    // Empty when nothing is asked of the reader.
    QTest::addColumn<QList<bool>>("results");
    QTest::addColumn<int>("keyCredit");
    // The maximum credit lowered once the request is queued; 0 keeps it.
    QTest::addColumn<int>("loweredTo");

    // Key 3 holds 1000 of at most 2000: the reader's revalue limit is 1000.
    QTest::newRow("within the limit") << Wire::InProcess << 5000 << 400 << true << false << QList<bool> { true } << 1400
                                      << 0;
    QTest::newRow("within the limit, TCP")
        << Wire::TcpLoopback << 5000 << 1000 << true << false << QList<bool> { true } << 2000 << 0;
    // Refused at once, as the key has room for 1000 and not for 1001.
    QTest::newRow("above the reader's limit")
        << Wire::InProcess << 5000 << 1001 << false << false << QList<bool> {} << 1000 << 0;
    // The reader would take 300, but 1000 + 300 = 1300 passes the machine's maximum of 1200.
    QTest::newRow("above the maximum credit")
        << Wire::InProcess << 1200 << 300 << false << false << QList<bool> {} << 1000 << 0;
    QTest::newRow("key taken out before the answer")
        << Wire::InProcess << 5000 << 400 << true << true << QList<bool> { false } << 1000 << 0;
    // The key takes the whole revalue; the credit stops at the new maximum.
    QTest::newRow("maximum lowered before the answer")
        << Wire::InProcess << 5000 << 400 << true << false << QList<bool> { true } << 1400 << 1200;
}

void TestCashlessProtocol::revalue()
{
    QFETCH(Wire, wire);
    QFETCH(int, maximumCredit);
    QFETCH(int, amount);
    QFETCH(bool, queued);
    QFETCH(bool, ejectKey);
    QFETCH(QList<bool>, results);
    QFETCH(int, keyCredit);
    QFETCH(int, loweredTo);

    LogLineCatcher catcher;
    ReaderLine reader(wire, 0, CashlessDeviceSimulator::Microtronic);
    reader.bringUp();
    // Has to follow bringUp(), which sets the maximum to 5000 and would overwrite the row's value.
    reader.device.setMaximumCredit(maximumCredit, -1);
    reader.openSession(3);
    // The limit becomes known after the session has started, so it is awaited separately.
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.isRevalueLimitAvailable(), s_wait);
    QCOMPARE(reader.get<int>([&]() { return reader.protocol->revalueLimit(); }), 1000);
    QVERIFY(reader.device.hasCapability(AbstractPaymentDevice::CapabilityRevalue));

    bool sent = false;
    // The steps share one call on the master's thread, so the reader's answer cannot be handled
    // between them. The row that takes the key out uses the in-process line, where the router can
    // be called from this thread.
    reader.run([&]() {
        sent = reader.protocol->revalue(amount);
        if (loweredTo > 0)
            reader.device.setMaximumCredit(loweredTo, -1);
        if (ejectKey)
            reader.router->simulateKeyEjection(0, 3);
    });
    QCOMPARE(sent, queued);
    // For a refused amount the expected list is empty, and the comparison holds at once.
    QTRY_COMPARE_WITH_TIMEOUT(reader.revalueResults, results, s_wait);
    QCOMPARE(reader.keyCredit(3), keyCredit);
    // Each revalue asked ends with one money event of its outcome, whoever ended it.
    QStringList revalues;
    // Builds the expected event: 14 for an approval and 15 for a denial, so an approved 400 on key
    // 3 reads 14 0 1 3 400 0.
    for (bool approved : results)
        revalues << QStringLiteral("%1 0 1 3 %2 0").arg(approved ? 14 : 15).arg(amount);
    // The filter leaves out the events of the session itself.
    QCOMPARE(reader.money.texts({ payment::CmeType::CashlessRevalueApproved, payment::CmeType::CashlessRevalueDenied }),
        revalues);
    // With the key gone the session ends, and the credit and limit checks below no longer apply.
    if (ejectKey) {
        QTRY_COMPARE_WITH_TIMEOUT(reader.sessionsComplete, 1, s_wait);
        return;
    }
    if (loweredTo > 0) {
        // The key went from 1000 to 1400, but the credit stops at 1200. Only 1200 - 1000 = 200 of
        // the 400 is counted, which the warning names.
        QCOMPARE(reader.device.credit(-1), loweredTo);
        QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning),
                                     QStringLiteral("Revalue 400 above the maximum credit, taken as 200")),
            s_wait);
    } else {
        QCOMPARE(reader.device.credit(-1), keyCredit);
    }
    if (queued) {
        // The limit shrinks by what was taken.
        QCOMPARE(reader.get<int>([&]() { return reader.protocol->revalueLimit(); }), 2000 - keyCredit);
        QVERIFY(!reader.get<bool>([&]() { return reader.protocol->revalue(2001 - keyCredit); }));
    }
    // A revalue, taken or refused, leaves the session open.
    QVERIFY(reader.device.isCashlessSessionStarted());
}

void TestCashlessProtocol::cashSale_data()
{
    QTest::addColumn<int>("price");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("mode");
    // The expected log line holds price, item and mode together, so one comparison covers the
    // three.
    QTest::addColumn<QString>("logged");

    QTest::newRow("paid") << 150 << 2 << int(Payment::VendModePaid)
                          << "Got a cash sale command, price 150, itemNumber 7, vend mode Paid Vend";
    // The price is converted to the reader's two decimals.
    QTest::newRow("paid, three decimals") << 1500 << 3 << int(Payment::VendModePaid)
                                          << "Got a cash sale command, price 150, itemNumber 7, vend mode Paid Vend";
    // Free and test vends carry a price of 0 and differ in the mode.
    QTest::newRow("free") << 0 << 2 << int(Payment::VendModeFree)
                          << "Got a cash sale command, price 0, itemNumber 7, vend mode Free Vend";
    QTest::newRow("test") << 0 << 2 << int(Payment::VendModeTest)
                          << "Got a cash sale command, price 0, itemNumber 7, vend mode Test Vend";
}

void TestCashlessProtocol::cashSale()
{
    QFETCH(int, price);
    QFETCH(int, decimals);
    QFETCH(int, mode);
    QFETCH(QString, logged);

    LogLineCatcher catcher;
    ReaderLine reader(Wire::InProcess, 1, CashlessDeviceSimulator::Nayax);
    reader.bringUp();
    // The reader has to offer cash sales, so the test uses a model that does.
    QVERIFY(reader.device.hasCapability(AbstractPaymentDevice::CapabilityVendCashSale));
    // True means that the command was queued; its arrival is seen in the log and in the recorded
    // frames.
    QVERIFY(reader.get<bool>(
        [&]() { return reader.protocol->sendCashSaleCommand(price, decimals, 7, Payment::VendMode(mode)); }));
    QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Debug), logged), s_wait);
    // Sent once, and no session opened for it.
    QTRY_COMPARE_WITH_TIMEOUT(reader.recording->framesTo(0x60, 0x03).size(), 1, s_wait);
    QVERIFY(!reader.device.isCashlessSessionStarted());
    // The reader records the sale without leaving its enabled state.
    QCOMPARE(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled));
}

void TestCashlessProtocol::remoteSelection_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<bool>("enabled");
    // Without remote selection enabled the machine gets nothing to decide, so this column has no
    // effect in the last row.
    QTest::addColumn<bool>("vend");

    QTest::newRow("taken and paid") << Wire::InProcess << true << true;
    QTest::newRow("taken and paid, TCP") << Wire::TcpLoopback << true << true;
    QTest::newRow("taken and denied by the machine") << Wire::InProcess << true << false;
    QTest::newRow("refused: not enabled on the machine") << Wire::InProcess << false << false;
}

void TestCashlessProtocol::remoteSelection()
{
    QFETCH(Wire, wire);
    QFETCH(bool, enabled);
    QFETCH(bool, vend);

    ReaderLine reader(wire, 0, CashlessDeviceSimulator::RemoteSel);
    // Set before bringUp(), because the option is offered to the reader during the set-up.
    reader.device.remoteSelectionEnabled = enabled;
    reader.bringUp();
    quint32 const options = enabled ? 0x40 : 0;
    // The reader holds option 0x40 when the machine allows remote selection, and no option
    // otherwise.
    QTRY_COMPARE_WITH_TIMEOUT(
        reader.sim<quint32>([&]() { return reader.simulator->enabledOptions(); }), options, s_wait);
    QCOMPARE(reader.device.hasCapability(AbstractPaymentDevice::CapabilityRemoteVend), enabled);
    // Outside a selection nothing is denied.
    QVERIFY(!reader.get<bool>([&]() { return reader.protocol->sendSelectionDenied(); }));

    QVERIFY(reader.sim<bool>([&]() { return reader.simulator->simulateRemoteSelection(12, 0x01020304); }));
    if (!enabled) {
        // The machine answers with a denial and tells nobody.
        QTRY_COMPARE_WITH_TIMEOUT(reader.recording->framesTo(0x10, 0x03).size(), 1, s_wait);
        // 0x13 is address 0x10 with command 0x03; 07 is the sub-command of the denial.
        QCOMPARE(bytesOf(reader.recording->framesTo(0x10, 0x03).first()), QByteArray::fromHex("1307"));
        QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled), s_wait);
        QVERIFY(reader.selections.isEmpty());
        QVERIFY(!reader.get<bool>([&]() { return reader.protocol->isInSelectionRequestedState(); }));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(reader.selections.size(), 1, s_wait);
    Mdb::SelectionRequest const request = reader.selections.first();
    // Item and options have to arrive with their bytes in the right order; four different bytes in
    // the options would show a swap.
    QCOMPARE(request.itemNumber, quint16(12));
    QCOMPARE(request.itemOptions, quint32(0x01020304));
    // The simulator's own key: id 1, group 1, credit 500.
    QCOMPARE(request.fundsAvailable, 500);
    QCOMPARE(request.paymentMediaId, quint32(1));
    QCOMPARE(request.userGroup, quint8(1));
    // The master stays in this state until the machine answers with a vend or with a denial.
    QVERIFY(reader.get<bool>([&]() { return reader.protocol->isInSelectionRequestedState(); }));
    QVERIFY(reader.device.remoteSelectionPending);

    if (!vend) {
        QVERIFY(reader.get<bool>([&]() { return reader.protocol->sendSelectionDenied(); }));
        // The state is left at once with the denial, before the reader has reacted.
        QVERIFY(!reader.get<bool>([&]() { return reader.protocol->isInSelectionRequestedState(); }));
        QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled), s_wait);
        // A denial by the machine is no vend result, and it opens no session.
        QVERIFY(reader.vendResults.isEmpty());
        QVERIFY(!reader.device.isCashlessSessionStarted());
        return;
    }
    // The vend request is the machine's acceptance of the selection; it takes the master out of
    // the waiting state without a further call.
    QVERIFY(reader.vend(100, 12));
    QVERIFY(!reader.get<bool>([&]() { return reader.protocol->isInSelectionRequestedState(); }));
    QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
    QCOMPARE(reader.vendResults.first(), (VendResult { 0, 100, int(CashlessDevice::Approved) }));
    QCOMPARE(reader.device.approvedVendAmount.load(), 100);
    QVERIFY(reader.device.isCashlessSessionStarted());
    // Reporting the delivery is enough here: no key is taken out and closeSession() is not called
    // by the test.
    reader.run([&]() { reader.protocol->onErogationDone(true); });
    // The session the reader opened for its selection ends with the vend.
    QTRY_COMPARE_WITH_TIMEOUT(reader.sessionsComplete, 1, s_wait);
    // The reader's own key pays: 500 - 100 = 400.
    QCOMPARE(reader.sim<int>([&]() { return reader.simulator->remoteSelection().key.credit; }), 400);
    QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled), s_wait);
}

void TestCashlessProtocol::modelChangeDropsRemoteVend()
{
    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::RemoteSel);
    reader.device.remoteSelectionEnabled = true;
    reader.bringUp();
    // The capability must be there first, or its absence at the end would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.hasCapability(AbstractPaymentDevice::CapabilityRemoteVend), s_wait);

    // A reader without remote vend in its place: it reports its reset, is set up again and offers no feature.
    int const setups = reader.recording->framesTo(0x10, 0x01).size();
    // Changes the model under a running master, without telling the device.
    QVERIFY(reader.sim<bool>([&]() { return reader.simulator->setModel(CashlessDeviceSimulator::Microtronic); }));
    // Out of operation from the new SETUP CONFIG DATA on, until the reader is enabled again.
    QTRY_VERIFY_WITH_TIMEOUT(reader.recording->framesTo(0x10, 0x01).size() > setups, s_wait);
    // Waiting for a new set-up frame first is essential: the reader was operational before the
    // change, so this check alone could pass on the old state.
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.operational(), s_wait);
    // The features of the former reader must not survive: neither the master's record, nor the
    // capability, nor the options in the reader.
    QCOMPARE(reader.get<quint32>([&]() { return reader.protocol->readerFeatures(); }), 0u);
    QVERIFY(!reader.device.hasCapability(AbstractPaymentDevice::CapabilityRemoteVend));
    QCOMPARE(reader.sim<quint32>([&]() { return reader.simulator->enabledOptions(); }), 0u);
}

void TestCashlessProtocol::approvalOutsideVendRefused()
{
    LogLineCatcher catcher;
    // Filled by the factory while ReaderLine is being built, and therefore declared before it and
    // captured by reference.
    ApprovingReader *approving = nullptr;
    auto factory = [&approving](QObject *parent) {
        InterfaceReaderSimulator::Simulators simulators;
        // The object is kept under its own type as well, to reach the flag that the base class
        // does not have.
        simulators.cashless1 = approving = new ApprovingReader(0, parent);
        simulators.cashless2 = new CashlessDeviceSimulator(1, parent);
        return simulators;
    };
    // The 0 for the retries is there to reach the factory parameter after it.
    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::Mizip, 0, factory);
    // Makes sure that the reader under test is the one from the factory.
    QCOMPARE(reader.simulator, approving);
    reader.bringUp();
    reader.openSession(2);

    // A vend the machine did not ask for is not taken: the reader is told that nothing was vended.
    approving->approveAtNextPoll = true;
    QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning),
                                 QStringLiteral("Vend approved without a vend request, refused")),
        s_wait);
    // One frame with command 0x03, and not a second one, answers the approval.
    QTRY_COMPARE_WITH_TIMEOUT(reader.recording->framesTo(0x10, 0x03).size(), 1, s_wait);
    QCOMPARE(bytesOf(reader.recording->framesTo(0x10, 0x03).first()), QByteArray::fromHex("1303"));
    // The approval leaves no trace: no result is told, credit and key keep their 750, and the
    // session goes on.
    QVERIFY(reader.vendResults.isEmpty());
    QCOMPARE(reader.device.credit(-1), 750);
    QCOMPARE(reader.keyCredit(2), 750);
    QVERIFY(reader.device.isCashlessSessionStarted());
}

void TestCashlessProtocol::unsolicitedDuringVend_data()
{
    // Whether the vend of 120 is approved before the reader's unexpected answer.
    QTest::addColumn<bool>("approved");
    // 0: none.
    QTest::addColumn<int>("maximum");
    // Empty where the row tests the lowered maximum and the reader says nothing unexpected.
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("warning");
    // The credit after the failed delivery.
    QTest::addColumn<int>("refunded");

    // A configuration with other decimals would turn the credit's digits into another amount.
    QTest::newRow("reader configuration in session")
        << false << 0 << QByteArray::fromHex("0101197801000500")
        << QStringLiteral("Reader configuration during a session ignored") << 750;
    QTest::newRow("reader configuration in an approved vend")
        << true << 0 << QByteArray::fromHex("0101197801000500")
        << QStringLiteral("Reader configuration during a session ignored") << 750;
    // A new session's funds plus the refund of the failed delivery would pass what the reader holds.
    QTest::newRow("begin session in an approved vend")
        << true << 0 << QByteArray::fromHex("030100") << QStringLiteral("Begin session during an approved vend ignored")
        << 750;
    // The maximum lowered below the credit: the refund stops at it.
    QTest::newRow("refund above a lowered maximum")
        << true << 700 << QByteArray() << QStringLiteral("above the maximum credit, taken as") << 700;
}

void TestCashlessProtocol::unsolicitedDuringVend()
{
    QFETCH(bool, approved);
    QFETCH(int, maximum);
    QFETCH(QByteArray, answer);
    QFETCH(QString, warning);
    QFETCH(int, refunded);

    LogLineCatcher catcher;
    InjectingReader *injecting = nullptr;
    auto factory = [&injecting](QObject *parent) {
        InterfaceReaderSimulator::Simulators simulators;
        // The reader at index 0 can give prepared answers; the other one is the ordinary
        // simulator.
        simulators.cashless1 = injecting = new InjectingReader(0, parent);
        simulators.cashless2 = new CashlessDeviceSimulator(1, parent);
        return simulators;
    };
    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::Mizip, 0, factory);
    reader.bringUp();
    reader.openSession(2);
    // Kept from before the injected answer, to compare with afterwards.
    int const decimals = reader.device.decimals();
    // The common start for every row: 750, from which an approved vend of 120 leaves 630.
    QCOMPARE(reader.device.credit(-1), 750);
    if (maximum > 0)
        reader.device.setMaximumCredit(maximum, -1);
    // The vend stays open, approved and not yet delivered, while the answer is injected.
    if (approved) {
        QVERIFY(reader.vend(120, 5));
        QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
        QCOMPARE(reader.vendResults.first().at(2), int(CashlessDevice::Approved));
        QCOMPARE(reader.device.credit(-1), 630);
    }
    if (!answer.isEmpty()) {
        // The warning is awaited next, because it shows that the answer was received and handled;
        // only then do unchanged values mean something.
        injecting->answerAtNextPoll(answer);
        QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning), warning), s_wait);
        QCOMPARE(reader.device.decimals(), decimals);
        // The ignored answer moves neither amount: 630 with a vend approved, 750 without.
        QCOMPARE(reader.device.credit(-1), approved ? 630 : 750);
    }
    if (approved) {
        // The failed delivery gives back only what the vend took.
        reader.run([&]() { reader.protocol->onErogationDone(false); });
        // 630 + 120 = 750, the amount before the vend. With the maximum lowered to 700, 50 of it
        // is not given back.
        QTRY_COMPARE_WITH_TIMEOUT(reader.device.credit(-1), refunded, s_wait);
        // For the injected answers this text is already in the log and is found at once; for the
        // lowered maximum it comes with the refund.
        QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning), warning), s_wait);
    }
    QCOMPARE(reader.device.decimals(), decimals);
    QVERIFY(reader.device.isCashlessSessionStarted());
}

void TestCashlessProtocol::readerDisabledAndEnabled()
{
    ReaderLine reader(Wire::InProcess, 1, CashlessDeviceSimulator::Microtronic);
    reader.bringUp();
    QCOMPARE(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled));

    reader.device.setPaymentEnabled(false);
    QTRY_VERIFY_WITH_TIMEOUT(!reader.device.operational(), s_wait);
    // The device leaves operation on the machine's side; the reader's own state is checked
    // separately.
    QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateDisabled), s_wait);
    // A disabled reader opens no session.
    QVERIFY(reader.insertKey(2));
    // A disabled reader is still polled, so five polls are enough chances for it to begin a
    // session.
    reader.waitForPolls(5);
    QVERIFY(!reader.device.isCashlessSessionStarted());
    // The request is refused at once and not kept for later.
    QVERIFY(!reader.vend(100, 5));

    // Microtronic takes READER ENABLE at the second attempt.
    reader.device.setPaymentEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.operational(), s_wait);
    // The key has been in the reader since before the enabling, and the session begins without
    // inserting it again.
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.isCashlessSessionStarted(), s_wait);
    QCOMPARE(reader.device.credit(-1), 750);
}

void TestCashlessProtocol::refundWhileReaderDisabled_data()
{
    // Decides whether the approval comes before or after the reader is disabled.
    QTest::addColumn<bool>("approvedFirst");
    // Lowered after the approval; 0 keeps it.
    QTest::addColumn<int>("maximum");
    // The session's credit after the failed delivery.
    QTest::addColumn<int>("credit");
    // Empty when no warning is expected; it is then not searched for.
    QTest::addColumn<QString>("warning");

    // A disabled reader shows no credit, but keeps it: the refund still stops at the maximum.
    QTest::newRow("approved, disabled, maximum lowered")
        << true << 700 << 700 << QStringLiteral("above the maximum credit, taken as");
    // Approved while disabled: the failed delivery gives back what the vend took.
    QTest::newRow("disabled, then approved") << false << 0 << 750 << QString();
}

void TestCashlessProtocol::refundWhileReaderDisabled()
{
    QFETCH(bool, approvedFirst);
    QFETCH(int, maximum);
    QFETCH(int, credit);
    QFETCH(QString, warning);

    LogLineCatcher catcher;
    // Used in the second row only, where the test decides when the approval arrives.
    InjectingReader *injecting = nullptr;
    auto factory = [&injecting](QObject *parent) {
        InterfaceReaderSimulator::Simulators simulators;
        simulators.cashless1 = injecting = new InjectingReader(0, parent);
        simulators.cashless2 = new CashlessDeviceSimulator(1, parent);
        return simulators;
    };
    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::Mizip, 0, factory);
    reader.bringUp();
    reader.openSession(2);
    if (approvedFirst) {
        QVERIFY(reader.vend(120, 5));
        QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
        // 750 - 120 = 630, read while the reader still shows its credit.
        QCOMPARE(reader.device.credit(-1), 630);
        if (maximum > 0)
            reader.device.setMaximumCredit(maximum, -1);
        // Disabled with the approved vend still waiting for its delivery.
        reader.device.setPaymentEnabled(false);
        QTRY_VERIFY_WITH_TIMEOUT(!reader.device.operational(), s_wait);
    } else {
        // The vend request goes out first, then the reader is disabled; it approves later.
        QVERIFY(reader.get<bool>([&]() {
            // Request and disabling share one call on the master's thread, so no answer from the
            // reader can be handled between the two.
            bool const queued = reader.protocol->sendVendRequest(120, 2, 5);
            reader.device.setPaymentEnabled(false);
            return queued;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!reader.device.operational(), s_wait);
        // The vend is still undecided now that the reader is out of operation.
        QVERIFY(reader.vendResults.isEmpty());
        // An approval of 0x0078, which is 120, the price asked for.
        injecting->answerAtNextPoll(QByteArray::fromHex("050078"));
        QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
    }
    QCOMPARE(reader.vendResults.first().at(2), int(CashlessDevice::Approved));
    // sessionCredit() gives the session's amount even out of operation, so it shows that the
    // approval was counted.
    QCOMPARE(reader.device.sessionCredit(), 630);
    QVERIFY(reader.device.isCashlessSessionStarted());

    reader.run([&]() { reader.protocol->onErogationDone(false); });
    // Read without waiting, as run() has returned and the refund is made within the call: 630 +
    // 120 = 750, or 700 where the maximum stops it.
    QCOMPARE(reader.device.sessionCredit(), credit);
    // The same credit read the public way stays 0, because the reader is still disabled.
    QCOMPARE(reader.device.credit(-1), 0);
    if (!warning.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning), warning), s_wait);
}

void TestCashlessProtocol::cancelRequestIgnoredInJug()
{
    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::Mizip);
    int ignored = 0;
    // A report for another reader would add 100, so the comparison with 1 also covers the index.
    QObject::connect(reader.protocol, &PaymentProtocol_Cashless::sessionCancelRequestIgnored, &reader.context,
        [&](int index) { ignored += index == 0 ? 1 : 100; });
    // Two things are set for the request to be ignored: the device's permission here and the
    // master's jug state in the next call.
    reader.device.setCanIgnoreCancelSessionRequest(true);
    // The field belongs to the master, so it is written on the master's thread, before the start.
    reader.run([&]() { reader.protocol->isInJug = true; });
    reader.bringUp();
    reader.openSession(2);

    // The key taken out during a jug: the session stays open for the rest of the jug, reported once although
    // the reader asks at every poll.
    QVERIFY(reader.ejectKey(2));
    QTRY_COMPARE_WITH_TIMEOUT(ignored, 1, s_wait);
    // The reader repeats its request at these polls, and the count must not grow.
    reader.waitForPolls(5);
    QCOMPARE(ignored, 1);
    QVERIFY(reader.device.isCashlessSessionStarted());
    QCOMPARE(reader.sessionsComplete, 0);

    // After the deliveries the payment object closes it.
    reader.run([&]() {
        // The jug state is dropped before the session is closed, in the same call, so no poll
        // falls between the two.
        reader.protocol->isInJug = false;
        reader.protocol->closeSession();
    });
    QTRY_COMPARE_WITH_TIMEOUT(reader.sessionsComplete, 1, s_wait);
    QTRY_COMPARE_WITH_TIMEOUT(reader.simulatorState(), int(CashlessDeviceSimulator::StateEnabled), s_wait);
    // With the session completed the reader lets go of the key that was taken out long before.
    QVERIFY(reader.sim<bool>([&]() { return reader.simulator->currentKey() == nullptr; }));
}

void TestCashlessProtocol::cancelRequestDuringSetup_data()
{
    QTest::addColumn<Wire>("wire");
    QTest::addColumn<int>("index");
    QTest::addColumn<Model>("model");

    // Mizip ends the session at once; Microtronic answers its configuration at once, so the cancel request
    // comes as the answer to SETUP CONFIG DATA; Nayax ends it at the poll after SESSION COMPLETE.
    QTest::newRow("reader 0, Mizip, in-process") << Wire::InProcess << 0 << CashlessDeviceSimulator::Mizip;
    // Reader 1 brings in the other address as well, which the expected frame below is built from.
    QTest::newRow("reader 1, Microtronic, in-process") << Wire::InProcess << 1 << CashlessDeviceSimulator::Microtronic;
    QTest::newRow("reader 0, Nayax, TCP") << Wire::TcpLoopback << 0 << CashlessDeviceSimulator::Nayax;
}

void TestCashlessProtocol::cancelRequestDuringSetup()
{
    QFETCH(Wire, wire);
    QFETCH(int, index);
    QFETCH(Model, model);

    ReaderLine reader(wire, index, model);
    // A key taken out before the reader is set up: the reader asks at every poll for the end of a session that
    // the machine never saw.
    QVERIFY(reader.insertKey(2));
    // The master has not been started yet, so it knows nothing of this key or its session.
    QVERIFY(reader.ejectKey(2));
    reader.bringUp();
    // The reader has let go of the key and no longer reports it as removed: its request was
    // answered during the set-up.
    QVERIFY(reader.sim<bool>([&]() { return reader.simulator->currentKey() == nullptr; }));
    QVERIFY(!reader.sim<bool>([&]() { return reader.simulator->isKeyRemoved(); }));
    QVERIFY(!reader.device.isCashlessSessionStarted());
    // The frames can be checked only where the line records them.
    if (reader.recording) {
        quint8 const address = index == 1 ? 0x60 : 0x10;
        QList<MdbMessage> const vends = reader.recording->framesTo(address, 0x03);
        // SESSION COMPLETE, once.
        QCOMPARE(vends.size(), 1);
        // The first byte is address and command, 0x13 for reader 0 or 0x63 for reader 1, followed
        // by sub-command 04.
        QCOMPARE(bytesOf(vends.first()).left(2), QByteArray(1, char(address | 0x03)) + QByteArray::fromHex("04"));
    }

    // Set up whole: the next key opens its session with its funds.
    reader.openSession(2);
    // An end of session mishandled during the set-up would show here, in a session that does not
    // open or has the wrong funds.
    QCOMPARE(reader.device.credit(-1), 750);
}

void TestCashlessProtocol::setupAnnouncesDisplay_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("setup");

    // Address, sub-command, feature level, columns, rows, display type.
    QTest::newRow("no display") << 0 << QByteArray::fromHex("110003000000");
    // The display type and the 0x10 (16) columns are sent along with the rows; without rows these
    // three bytes are 0.
    QTest::newRow("four rows") << 4 << QByteArray::fromHex("110003100401");
}

void TestCashlessProtocol::setupAnnouncesDisplay()
{
    QFETCH(int, rows);
    QFETCH(QByteArray, setup);

    ReaderLine reader(Wire::InProcess, 0, CashlessDeviceSimulator::Mizip);
    // Set before the start, because the very first set-up frame carries it.
    reader.run([&]() { reader.protocol->numDisplayRows = rows; });
    reader.bringUp();
    QList<MdbMessage> const frames = reader.recording->framesTo(0x10, 0x01);
    QVERIFY(!frames.isEmpty());
    // The first frame to command 0x01 is the configuration; its order before the price range is
    // part of the check.
    QCOMPARE(bytesOf(frames.first()), setup);
    // Then the price range: maximum unknown, minimum 0.
    QVERIFY(frames.size() >= 2);
    QCOMPARE(bytesOf(frames.at(1)), QByteArray::fromHex("1101ffff0000"));
    // Taken from the reader during the set-up; a new device starts with level 1.
    QCOMPARE(reader.device.featureLevel.load(), 3);
    QCOMPARE(reader.device.decimals(), 2);
}

void TestCashlessProtocol::faults_data()
{
    QTest::addColumn<Wire>("wire");
    // Silent from the start (with a retry limit), or silent inside an open session, or silent after a vend
    // request.
    QTest::addColumn<QString>("fault");

    QTest::newRow("never answers, in-process") << Wire::InProcess << "never";
    QTest::newRow("never answers, TCP") << Wire::TcpLoopback << "never";
    // This wire has no recorded frames, so the fault test looks at states, signals and log lines
    // alone.
    QTest::newRow("never answers, TCP simulated line") << Wire::TcpSimulatorLine << "never";
    QTest::newRow("lost in session, in-process") << Wire::InProcess << "session";
    QTest::newRow("lost in session, TCP") << Wire::TcpLoopback << "session";
    QTest::newRow("lost in session, TCP simulated line") << Wire::TcpSimulatorLine << "session";
    QTest::newRow("lost after the vend request") << Wire::InProcess << "vend";
}

void TestCashlessProtocol::faults()
{
    QFETCH(Wire, wire);
    QFETCH(QString, fault);

    LogLineCatcher catcher;
    bool const never = fault == QLatin1String("never");
    // With a limit of 3 the master gives up on a reader that never answers; the other faults run
    // with 0 and expect the reader to be set up again.
    ReaderLine reader(wire, 1, CashlessDeviceSimulator::Mizip, never ? 3 : 0);
    // The in-process line has no connection that could be missing.
    QVERIFY(wire == Wire::InProcess || reader.connected);
    if (never) {
        // Silenced before the start, so that not even the first command gets an answer.
        if (reader.simulator)
            reader.sim<bool>([&]() { return reader.simulator->simulateCommTimeout(60000); });
        reader.device.setPaymentEnabled(true);
        reader.start();
        // The end of polling comes first; the log line, the state and the release of the line are
        // checked after it.
        QTRY_VERIFY_WITH_TIMEOUT(reader.get<bool>([&]() { return reader.protocol->isPollingStopped(); }), s_wait);
        QTRY_VERIFY_WITH_TIMEOUT(anyContains(trimmedMessages(catcher, LogLevel::Warning),
                                     QStringLiteral("MDB: Stop to poll CLD1 because never answered")),
            s_wait);
        QCOMPARE(
            reader.get<int>([&]() { return reader.protocol->state(); }), int(PaymentProtocol_Cashless::StateStopped));
        // The pointer is turned into 1 or 0 on the master's thread. 0 means that the stopped
        // master no longer holds the line.
        QCOMPARE(reader.get<int>([&]() { return reader.manager->owner() ? 1 : 0; }), 0);
        QVERIFY(!reader.device.operational());
        // After giving up, a vend is refused at once.
        QVERIFY(!reader.vend(100, 5));
        return;
    }
    reader.bringUp();
    reader.openSession(2);
    if (fault == QLatin1String("vend")) {
        // The silence begins before the request is sent, so the request itself goes unanswered.
        reader.sim<bool>([&]() { return reader.simulator->simulateCommTimeout(3000); });
        QVERIFY(reader.vend(100, 5));
        // Never approved: the vend ends with a refusal.
        QTRY_COMPARE_WITH_TIMEOUT(reader.vendResults.size(), 1, s_wait);
        // Any result but an approval is accepted here; the row does not fix which refusal it is.
        QVERIFY(reader.vendResults.first().at(2) != int(CashlessDevice::Approved));
    } else {
        reader.sim<bool>([&]() { return reader.simulator->simulateCommTimeout(3000); });
    }
    // The reader is lost: its session ends and it leaves operation, then it is set up again.
    QTRY_COMPARE_WITH_TIMEOUT(reader.sessionsComplete, 1, s_wait);
    // Leaving operation is awaited before the return to it, as the reader was operational until
    // the fault and the second wait could otherwise pass on the old state.
    QTRY_VERIFY_WITH_TIMEOUT(!reader.device.operational(), s_wait);
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.operational(), s_wait);
    // The lost vend took nothing from the key.
    QCOMPARE(reader.keyCredit(2), 750);
    // The key is still in the reader: a new session.
    QTRY_VERIFY_WITH_TIMEOUT(reader.device.isCashlessSessionStarted(), s_wait);
    // The new session reads the funds afresh and shows the same 750.
    QCOMPARE(reader.device.credit(-1), 750);
    // The lost session ended with the credit it had; nothing was vended.
    QTRY_COMPARE_WITH_TIMEOUT(
        reader.money.texts(), (QStringList { "12 1 1 2 750 0", "13 1 1 2 750 0", "12 1 1 2 750 0" }), s_wait);
}

void TestCashlessProtocol::paidVendThroughPayment_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("reader 0") << 0;
    QTest::newRow("reader 1") << 1;
}

// The same sale through the whole payment object, which creates its own line, protocol and device;
// the test speaks to neither the master nor the simulator directly.
void TestCashlessProtocol::paidVendThroughPayment()
{
    QFETCH(int, index);
    // A static setting, made before the object it applies to exists.
    Payment::setDestructionWaitLimitMs(1000);
    Payment payment;
    QVERIFY(
        payment.setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbCashless, index));
    payment.setFreeVend(false);
    // Above the key's 750, so the credit is shown in full.
    payment.setMaxCashlessCredit(5000);
    payment.onMachineLeftInitState();
    QVERIFY(payment.setGeneralProtocol(Payment::GeneralProtocolMdb));
    CashlessDevice *const reader = payment.cashlessDevice(index);
    QVERIFY(reader);
    // The payment object starts the reader on its own, so the test waits for it to come into
    // operation before the key goes in.
    QTRY_VERIFY_WITH_TIMEOUT(reader->operational(), s_wait);
    // Created before the purchase, so that its answer cannot be missed.
    QSignalSpy answered(&payment, &Payment::preAuthorizeVendFinished);

    QVERIFY(payment.debug_insertKey(index, 2));
    QTRY_VERIFY_WITH_TIMEOUT(reader->isCashlessSessionStarted(), s_wait);
    // The session flag and the credit of the payment object are awaited one after the other, since
    // the second follows from the device's.
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 750, s_wait);
    payment.buySelectedProduct(150, 150, 0, 7, false);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, s_wait);
    // The signal's first argument is the outcome.
    QCOMPARE(answered.first().first().toBool(), true);
    QCOMPARE(reader->approvedVendAmount.load(), 150);
    // The order is that of a sale: authorization, start of the vend, the end of the delivery, then
    // the end of all deliveries.
    QVERIFY(payment.startVend());
    payment.onDeliveryFinished();
    payment.onAllDeliveryFinished();
    // 750 - 150 = 600 is left in the session, which stays open until the key is taken out.
    QTRY_COMPARE_WITH_TIMEOUT(payment.credit(), 600, s_wait);
    QVERIFY(payment.debug_ejectKey(index, 2));
    QTRY_VERIFY_WITH_TIMEOUT(!reader->isCashlessSessionStarted(), s_wait);
    // The credit is gone together with the session, though the key keeps its money.
    QCOMPARE(payment.credit(), 0);
}

void TestCashlessProtocol::refusedWithoutReader_data()
{
    // Each row holds the call itself; the result is wrapped in a QVariant, so calls of different
    // kinds fit one column.
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("warning");

    QTest::newRow("vend") << Request([](PaymentProtocol_Cashless &p) { return QVariant(p.sendVendRequest(100, 2, 5)); })
                          << "Reader is not operational, vend request refused";
    QTest::newRow("revalue") << Request([](PaymentProtocol_Cashless &p) { return QVariant(p.revalue(100)); })
                             << "Revalue not possible now";
    QTest::newRow("cash sale") << Request([](PaymentProtocol_Cashless &p) {
        return QVariant(p.sendCashSaleCommand(100, 2, 5, Payment::VendModePaid));
    }) << "Cash sale not possible now";
    QTest::newRow("selection denied") << Request([](PaymentProtocol_Cashless &p) {
        return QVariant(p.sendSelectionDenied());
    }) << "No remote selection waits for an answer";
    QTest::newRow("vend done") << Request([](PaymentProtocol_Cashless &p) {
        p.onErogationDone(true);
        // onErogationDone() returns nothing to compare, so the row supplies the false that the
        // test expects.
        return QVariant(false);
    }) << "No approved vend to report";
}

void TestCashlessProtocol::refusedWithoutReader()
{
    QFETCH(Request, request);
    QFETCH(QString, warning);

    // Declared before the protocol, which keeps working with it and so must be destroyed first.
    CashlessDevice device(0);
    // Built directly, with no line and never started, so the reader cannot be operational.
    PaymentProtocol_Cashless protocol(device);
    QCOMPARE(protocol.protocolString(), QStringLiteral("CLD0"));
    QCOMPARE(protocol.address(), quint8(0x10));
    // Created after the protocol, so that the count below holds only the warnings of the request.
    LogLineCatcher catcher;
    QCOMPARE(request(protocol), QVariant(false));
    QStringList const warnings = trimmedMessages(catcher, LogLevel::Warning);
    // One refusal gives exactly one warning.
    QCOMPARE(warnings.size(), 1);
    // On a failure the actual text is printed, which a plain QVERIFY would not show.
    QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
    // A refused request must not leave the master waiting for an answer that will not come.
    QVERIFY(!protocol.vendRequestPending());
    QVERIFY(!protocol.isInSelectionRequestedState());
}

QTEST_GUILESS_MAIN(TestCashlessProtocol)
#include "tst_cashlessprotocol.moc"
