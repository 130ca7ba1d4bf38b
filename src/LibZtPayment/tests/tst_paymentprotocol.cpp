#include "LogTestHelpers.h"
#include "TestDumpConfiguration.h"
#include "ThreadRunner.h"

#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/interface/InterfaceManager.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/ccicsi/PaymentProtocol_CciCsiDevice.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/AbstractMdbProtocol.h"
#include "payment/protocol/mdb/MdbProtocolTranslator.h"
#include "payment/protocol/mdb/PaymentProtocol_Audit.h"
#include "payment/protocol/mdb/PaymentProtocol_BillValidator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <vector>

namespace {

// A protocol that records the steps of its state changes and the answer time-outs it handles.
class StepProtocol : public AbstractPaymentProtocol
{
public:
    explicit StepProtocol(Payment::PaymentProtocolType type, int initialState = 1)
        : AbstractPaymentProtocol(type)
        , m_initState(initialState)
    {
        addState({ 1, QStringLiteral("INIT"), 100 });
        addState({ 2, QStringLiteral("POLL"), 50 });
        addState({ 3, QStringLiteral("LATER"), 0 });
    }

    Payment::PaymentGeneralProtocol generalProtocolType() const override { return Payment::GeneralProtocolExe; }
    QString protocolString() const override { return QStringLiteral("STEP%1").arg(protocolType()); }
    int initState() const override { return m_initState; }

    QStringList steps;
    QThread *enterThread = nullptr;
    int timeouts = 0;

protected:
    void clearMessageReceived() override { steps.append(QStringLiteral("clear")); }
    void onStateExit(int state) override { steps.append(QStringLiteral("exit %1").arg(state)); }
    void onStateEnter(int state) override
    {
        steps.append(QStringLiteral("enter %1 %2").arg(state).arg(currentState().requestMessage));
        enterThread = QThread::currentThread();
    }
    void sendStateRequest(bool retry) override { steps.append(QStringLiteral("request %1").arg(retry)); }
    void handleAnswerTimeout() override { ++timeouts; }

private:
    int m_initState;
};

// An MDB protocol that enters its file transport on demand.
class FileTransportProtocol : public AbstractMdbProtocol
{
public:
    FileTransportProtocol()
        : AbstractMdbProtocol(Payment::ProtocolTypeMdbAudit, 0x18, QStringLiteral("FT"))
    {
    }
    using AbstractMdbProtocol::enterFileTransport;
    using AbstractMdbProtocol::sendCommand;

protected:
    void handleAnswer(MdbMessage const &, bool) override { }
    void handleNoAnswer() override { }
};

// An MDB protocol that counts the answers it takes and the ones it misses.
class CountingMdbProtocol : public AbstractMdbProtocol
{
public:
    CountingMdbProtocol()
        : AbstractMdbProtocol(Payment::ProtocolTypeMdbChangeGiver, 0x08, QStringLiteral("CNT"))
    {
    }
    using AbstractMdbProtocol::sendCommand;

    int answers = 0;
    int misses = 0;

protected:
    void handleAnswer(MdbMessage const &, bool) override { ++answers; }
    void handleNoAnswer() override { ++misses; }
};

// A peripheral on the simulated line that answers every command with one data byte; the machine's ACK after
// it can be refused, as by a line whose adapter is gone.
class AnsweringLine : public PaymentInterfaceSimulator
{
public:
    AnsweringLine()
        : PaymentInterfaceSimulator(QStringLiteral("answering"), testDumpConfiguration())
    {
    }

    bool writeBytes(QVector<QPair<bool, quint8>> const &bytes) override
    {
        Q_UNUSED(bytes)
        onMdbByteFromDevice(MdbByte(false, 0x05));
        onMdbByteFromDevice(MdbByte(true, 0x05));
        return true;
    }
    bool writeByte(quint8 const &, bool const &) override { return !refuseAck; }
    using PaymentInterfaceSimulator::writeByte;
    using PaymentInterfaceSimulator::writeBytes;

    std::atomic<bool> refuseAck { false };
};

// The simulated line without peripherals behind it, recording the 8-bit bytes the machine writes.
class RecordingLine : public PaymentInterfaceSimulator
{
public:
    RecordingLine()
        : PaymentInterfaceSimulator(QStringLiteral("recording"), testDumpConfiguration())
    {
    }

    bool writeByte(quint8 const &byte) override
    {
        written.append(char(byte));
        return true;
    }
    using PaymentInterfaceSimulator::writeByte;

    QByteArray written;
};

// The stand-in protocols and their devices.
struct StandIns
{
    CashlessDevice cashlessDevice { 1 };
    BillValidatorDevice validatorDevice;
    AuditDevice auditDevice;
    ExecutiveChangeGiverDevice executiveDevice;
    CciCsiDevice cciCsiDevice;
    PaymentProtocol_Cashless cashless { cashlessDevice };
    PaymentProtocol_BillValidator validator { validatorDevice };
    PaymentProtocol_Audit audit { auditDevice };
    PaymentProtocol_ExecutiveChangeGiver executive { executiveDevice };
    PaymentProtocol_CciCsiDevice cciCsi { cciCsiDevice };
};

using Request = std::function<QVariant(StandIns &)>;

} // namespace

Q_DECLARE_METATYPE(Request)

class TestPaymentProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stateTable();
    void setStateSteps();
    void postedStateOnProtocolThread();
    void extensionTakesAndReturnsLine();
    void missingExtension();
    void fileTransportAsksForAuditFile();
    void fileTransportLeavesTheLineQueue();
    void stoppedProtocolLeavesTheLineQueue();
    void unwrittenAckLeavesTheAnswerToItsRepeat_data();
    void unwrittenAckLeavesTheAnswerToItsRepeat();
    void translatorHandsAnswersOverUnlocked();
    void executiveListensAfterReceptionError();
    void standInsRefuse_data();
    void standInsRefuse();
    void standInsNotOperational();

private:
    QTemporaryDir m_root;
};

void TestPaymentProtocol::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    qRegisterMetaType<LogLevel::Level>("LogLevel::Level");
    qRegisterMetaType<LogModules>("Log::Modules");
}

void TestPaymentProtocol::stateTable()
{
    LogLineCatcher catcher;
    StepProtocol protocol(Payment::ProtocolTypeHi);
    QCOMPARE(protocol.state(), -1);
    QVERIFY(!protocol.addState({ 2, QStringLiteral("AGAIN"), 10 }));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("State already exists")));
    // The first entry stays.
    protocol.setState(2);
    QCOMPARE(protocol.currentState().requestMessage, QStringLiteral("POLL"));
    QCOMPARE(protocol.currentState().timing, 50);
    QVERIFY(protocol.addState({ 4, QStringLiteral("NEW"), 10 }));
}

void TestPaymentProtocol::setStateSteps()
{
    LogLineCatcher catcher;
    StepProtocol protocol(Payment::ProtocolTypeHi);
    protocol.setState(1);
    protocol.setState(2);
    QCOMPARE(protocol.steps,
        (QStringList {
            "clear", "exit -1", "enter 1 INIT", "request 0", "clear", "exit 1", "enter 2 POLL", "request 0" }));
    QCOMPARE(protocol.state(), 2);
    QStringList const debug = trimmedMessages(catcher, LogLevel::Debug);
    QVERIFY(debug.contains(
        QStringLiteral("void AbstractPaymentProtocol::setState(int, bool) STEP6: Switch to state POLL")));

    // A silent change leaves no line.
    int const lines = caughtMessages(catcher, LogLevel::Debug).size();
    protocol.setState(1, true);
    QCOMPARE(caughtMessages(catcher, LogLevel::Debug).size(), lines);
}

void TestPaymentProtocol::postedStateOnProtocolThread()
{
    QThread worker;
    ThreadRunner runner(&worker);
    worker.start();
    StepProtocol *protocol = nullptr;
    int stateRightAfter = 0;
    runner.run([&]() {
        protocol = new StepProtocol(Payment::ProtocolTypeHi);
        protocol->postSetState(3);
        stateRightAfter = protocol->state();
    });
    QCOMPARE(stateRightAfter, -1);
    int state = -1;
    QThread *enterThread = nullptr;
    QTRY_VERIFY([&]() {
        runner.run([&]() {
            state = protocol->state();
            enterThread = protocol->enterThread;
        });
        return state == 3;
    }());
    QCOMPARE(enterThread, &worker);
    runner.run([&]() { delete protocol; });
    worker.quit();
    worker.wait();
}

void TestPaymentProtocol::extensionTakesAndReturnsLine()
{
    InterfaceManager manager;
    StepProtocol master(Payment::ProtocolTypeExecutiveChangeGiver);
    StepProtocol extension(Payment::ProtocolTypeHi, 3);
    StepProtocol other(Payment::ProtocolTypeMdbChangeGiver);
    master.setInterfaceManager(&manager);
    master.addExtensionProtocol(&extension);
    QCOMPARE(extension.interfaceManager(), &manager);
    other.setInterfaceManager(&manager);
    master.connectToInterfaceManager();

    // The master waits behind another owner, then hands over: it leaves the wait queue.
    QVERIFY(manager.lock(&other));
    QVERIFY(!manager.lock(&master));
    QCOMPARE(manager.waitingProtocols(), QList<AbstractPaymentProtocol *> { &master });
    QVERIFY(master.activateExtensionProtocol(Payment::ProtocolTypeHi));
    QVERIFY(manager.waitingProtocols().isEmpty());
    // Entered at once, not posted.
    QCOMPARE(extension.state(), 3);
    manager.unlock(&other);

    // Only the extension hears the line now.
    QVERIFY(manager.lock(&master));
    manager.onPollTimeout();
    QCOMPARE(master.timeouts, 0);
    QCOMPARE(manager.owner(), &master);
    manager.unlock(&master);
    QVERIFY(manager.lock(&extension));
    manager.onPollTimeout();
    QCOMPARE(extension.timeouts, 1);
    QVERIFY(!manager.owner());

    // The extension gives back a line it holds; its state stays.
    QVERIFY(manager.lock(&extension));
    QVERIFY(master.deActivateExtensionProtocol(Payment::ProtocolTypeHi));
    QVERIFY(!manager.owner());
    QCOMPARE(extension.state(), 3);
    QVERIFY(manager.lock(&master));
    manager.onPollTimeout();
    QCOMPARE(master.timeouts, 1);

    // A master that holds the line releases it on activation.
    QVERIFY(manager.lock(&master));
    QVERIFY(master.activateExtensionProtocol(Payment::ProtocolTypeHi));
    QVERIFY(!manager.owner());
    QVERIFY(master.deActivateExtensionProtocol(Payment::ProtocolTypeHi));
}

void TestPaymentProtocol::missingExtension()
{
    LogLineCatcher catcher;
    InterfaceManager manager;
    StepProtocol master(Payment::ProtocolTypeExecutiveChangeGiver);
    master.setInterfaceManager(&manager);
    master.connectToInterfaceManager();
    QVERIFY(!master.activateExtensionProtocol(Payment::ProtocolTypeHi));
    QVERIFY(!master.deActivateExtensionProtocol(Payment::ProtocolTypeCciCsi));
    QCOMPARE(trimmedMessages(catcher, LogLevel::Error),
        (QStringList {
            "bool AbstractPaymentProtocol::activateExtensionProtocol(Payment::PaymentProtocolType) No extension "
            "protocol found with type 6",
            "bool AbstractPaymentProtocol::deActivateExtensionProtocol(Payment::PaymentProtocolType) No extension "
            "protocol found with type 7" }));
    // The master still hears its line.
    QVERIFY(manager.lock(&master));
    manager.onPollTimeout();
    QCOMPARE(master.timeouts, 1);
}

void TestPaymentProtocol::fileTransportAsksForAuditFile()
{
    FileTransportProtocol protocol;
    // Without a payment object nothing is asked.
    protocol.enterFileTransport();
    Payment payment;
    QSignalSpy requested(&payment, &Payment::evadtsFileRequested);
    protocol.enterFileTransport();
    QCOMPARE(requested.count(), 0);
    QTRY_COMPARE(requested.count(), 1);
}

void TestPaymentProtocol::fileTransportLeavesTheLineQueue()
{
    InterfaceManager manager;
    StepProtocol holder(Payment::ProtocolTypeMdbChangeGiver);
    StepProtocol next(Payment::ProtocolTypeMdbCashless);
    FileTransportProtocol audit;
    audit.setInterfaceManager(&manager);
    QVERIFY(manager.lock(&holder));
    // The audit's command waits for the line in the queue.
    audit.sendCommand({ MdbByte(true, 0x1A) });
    QCOMPARE(manager.waitingProtocols(), QList<AbstractPaymentProtocol *> { &audit });

    // In its file transport the audit protocol sends that command no more: it must not hold the line back from
    // the others.
    audit.enterFileTransport();
    QVERIFY(manager.waitingProtocols().isEmpty());
    manager.unlock(&holder);
    QVERIFY(manager.lock(&next));
    manager.unlock(&next);
}

void TestPaymentProtocol::stoppedProtocolLeavesTheLineQueue()
{
    RecordingLine line;
    QVERIFY(line.open(QString()));
    InterfaceManager manager;
    manager.setUartInterface(&line);
    manager.setMdbMode(true);
    StepProtocol next(Payment::ProtocolTypeMdbCashless);
    {
        FileTransportProtocol audit;
        audit.setMaxInitRetries(1);
        audit.setInterfaceManager(&manager);
        audit.connectToInterfaceManager();
        audit.sendCommand({ MdbByte(true, 0x1A) });
        QCOMPARE(manager.owner(), &audit);
        // The next command waits in the line's queue for the end of this exchange.
        audit.sendCommand({ MdbByte(true, 0x1B) });
        QCOMPARE(manager.waitingProtocols(), QList<AbstractPaymentProtocol *> { &audit });

        // The peripheral never answers: the protocol stops polling, and leaves the queue to the others.
        emit line.pollTimeout();
        QVERIFY(audit.isPollingStopped());
        QVERIFY(manager.waitingProtocols().isEmpty());
        QVERIFY(manager.lock(&next));
        manager.unlock(&next);
    }
}

void TestPaymentProtocol::unwrittenAckLeavesTheAnswerToItsRepeat_data()
{
    QTest::addColumn<bool>("ackWritten");
    QTest::newRow("ACK written") << true;
    QTest::newRow("ACK refused by the line") << false;
}

void TestPaymentProtocol::unwrittenAckLeavesTheAnswerToItsRepeat()
{
    QFETCH(bool, ackWritten);
    AnsweringLine line;
    QVERIFY(line.open(QString()));
    line.refuseAck = !ackWritten;
    InterfaceManager manager;
    manager.setUartInterface(&line);
    manager.setMdbMode(true);
    CountingMdbProtocol protocol;
    protocol.setInterfaceManager(&manager);
    protocol.connectToInterfaceManager();
    protocol.sendCommand({ MdbByte(true, 0x0B) });
    QTRY_COMPARE(protocol.answers + protocol.misses, 1);
    // Nothing else follows: neither the answer nor its time-out.
    QTest::qWait(2 * AbstractMdbProtocol::DefaultAnswerTimeoutMs);
    QCOMPARE(protocol.answers, ackWritten ? 1 : 0);
    QCOMPARE(protocol.misses, ackWritten ? 0 : 1);
    // The peripheral is there, and the line free for the next command.
    QVERIFY(protocol.hasAnswered());
    QCOMPARE(manager.owner(), nullptr);
}

// A receiver on the reading thread (a direct connection) starts its next exchange as the answer arrives, and that
// clears the translator's partial answer: the answer comes with the translator's lock released, or the clear would
// wait for the reader that waits for it. Each answer comes whole and alone.
void TestPaymentProtocol::translatorHandsAnswersOverUnlocked()
{
    PaymentInterfaceSimulator line(QStringLiteral("answers"), testDumpConfiguration());
    QVERIFY(line.open(QString()));
    InterfaceManager manager;
    manager.setUartInterface(&line);
    manager.setMdbMode(true);
    MdbProtocolTranslator translator(QStringLiteral("TRN"));
    translator.setInterfaceManager(&manager);
    QList<MdbMessage> answers;
    QList<bool> tooLong;
    bool clearWaited = false;
    // Kept past the handler: a clear that waits for the lock ends once the reader has let it go.
    std::vector<std::future<void>> clears;
    connect(
        &translator, &MdbProtocolTranslator::answerRead, &translator,
        [&](MdbMessage answer, bool overrun) {
            answers.append(answer);
            tooLong.append(overrun);
            // Cleared from another thread, so that a lock still held shows as a wait rather than a deadlock.
            clears.push_back(std::async(std::launch::async, [&translator] { translator.clear(); }));
            clearWaited = clearWaited || clears.back().wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        },
        Qt::DirectConnection);

    MdbMessage const data { MdbByte(false, 0x03), MdbByte(false, 0x01), MdbByte(true, 0x04) };
    MdbMessage const ack { MdbByte(true, 0x00) };
    MdbMessage overrun;
    for (int i = 0; i < MdbProtocolTranslator::MaxAnswerLength; ++i)
        overrun.append(MdbByte(false, quint8(i)));
    for (MdbMessage const &answer : { data, ack, overrun }) {
        for (MdbByte const &byte : answer)
            line.onMdbByteFromDevice(byte);
        translator.onPollDataReady();
    }

    QVERIFY(!clearWaited);
    QCOMPARE(answers, (QList<MdbMessage> { data, ack, overrun }));
    QCOMPARE(tooLong, (QList<bool> { false, false, true }));
}

void TestPaymentProtocol::executiveListensAfterReceptionError()
{
    RecordingLine line;
    QVERIFY(line.open(QString()));
    InterfaceManager manager;
    manager.setUartInterface(&line);
    ExecutiveChangeGiverDevice device;
    {
        PaymentProtocol_ExecutiveChangeGiver executive(device);
        executive.setInterfaceManager(&manager);
        executive.connectToInterfaceManager();
        executive.start();
        QVERIFY(line.isReceptionRunning());

        // After an error on the line the protocol listens on to the change giver, as after a time-out.
        emit line.pollError();
        QCOMPARE(manager.owner(), &executive);
        QVERIFY(line.isReceptionRunning());
        line.onExecutiveByteFromDevice(0x31);
        QTRY_COMPARE(line.written, QByteArray(1, '\0'));
    }
}

void TestPaymentProtocol::standInsRefuse_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("signature");
    // An invalid QVariant for an operation without result.
    QTest::addColumn<QVariant>("result");

    auto add = [](char const *name, Request request, char const *signature, QVariant result) {
        QTest::newRow(name) << request << QString::fromLatin1(signature) << result;
    };
    add(
        "cashless change", [](StandIns &s) { return QVariant(s.cashless.giveChange(50, false)); },
        "virtual bool AbstractPaymentProtocol::giveChange(int, bool)", false);
    add(
        "device test",
        [](StandIns &s) {
            s.audit.onDeviceTestStart();
            return QVariant();
        },
        "virtual void AbstractPaymentProtocol::onDeviceTestStart()", QVariant());
    add(
        "Executive change", [](StandIns &s) { return QVariant(s.executive.giveChange(50, false)); },
        "virtual bool AbstractPaymentProtocol::giveChange(int, bool)", false);
}

void TestPaymentProtocol::standInsRefuse()
{
    QFETCH(Request, request);
    QFETCH(QString, signature);
    QFETCH(QVariant, result);

    StandIns standIns;
    LogLineCatcher catcher;
    QVariant const answer = request(standIns);
    QCOMPARE(answer, result);
    QStringList const warnings = trimmedMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(signature), qPrintable(warnings.first()));
    QVERIFY2(warnings.first().endsWith(QStringLiteral("Not available in this build")), qPrintable(warnings.first()));
}

void TestPaymentProtocol::standInsNotOperational()
{
    StandIns standIns;
    // Even a device marked operational from elsewhere is not driven by Executive.
    standIns.executiveDevice.setOperational(true);
    QVERIFY(!standIns.cashless.isOperational());
    QVERIFY(!standIns.validator.isOperational());
    QVERIFY(!standIns.audit.isOperational());
    QCOMPARE(standIns.cashless.protocolString(), QStringLiteral("CLD1"));
    QCOMPARE(standIns.cashless.address(), quint8(0x60));
    QVERIFY(!standIns.cashless.isInSelectionRequestedState());
    QVERIFY(!standIns.executive.isAlignmentEnabled());
    QCOMPARE(standIns.cciCsi.priceAlignmentState(), 0);
}

QTEST_GUILESS_MAIN(TestPaymentProtocol)
#include "tst_paymentprotocol.moc"
