/*
 * Runs the master's slave initialisation against a scripted slave on a simulated CAN link and
 * checks which requests reach the slave, which signals come out and what is logged. A typical case
 * calls openLink() to build the link and its slave, adjusts the slave's script or the board's
 * fault, then calls startInitializer(), which records the signals in m_events. Requests are read
 * back from the slave's payloads as short strings, so a whole sequence can be compared as one
 * list. The timer factor, the CAN bus and the core environment are shared by the whole process, so
 * init() and cleanup() bring them back to a known state around the cases. Script and fault have to
 * be set before the initializer starts, because its first request goes out at once.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/SlaveMachineInitializer.h"
#include "multimachines/SlaveSelectionsStatuses.h"
#include "multimachines/commands/VendCommands.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "payment/Payment.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanZt.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

// Used both to add the slave to the link and to start the initializer; the two have to agree for
// the requests to arrive.
constexpr int SlaveAddress = 1313;
// Upper limit in milliseconds for the QTRY waits, not a delay: a wait ends as soon as its
// condition holds.
constexpr int Waiting = 30000;
// The guard shortened so that a silent slave ends a case in about a second.
constexpr double ShortGuard = 0.025;

using Script = ScriptedSlaveMachine::InitScript;
using Board = FakeCanBoard::Fault;

// One status byte per selection 10 to 79, odd selections available.
QByteArray statusesBlock()
{
    // Gives 70 bytes, the first for selection 10: selection 10 yields 0, 11 yields 1 and 79 yields
    // 1. sequence() checks the received statuses with the same parity rule, so the two have to
    // change together.
    QByteArray block;
    for (int selection = 10; selection <= 79; ++selection)
        block.append(char(selection % 2));
    return block;
}

// The master's requests as the slave received them: "23/8", "45", ...
QStringList requests(ScriptedSlaveMachine const &slave)
{
    // The first word of a payload is the command. An EVADTS command also gets its byte at offset
    // 2, since several requests share that command and would look alike without it; the cast
    // through unsigned char keeps a byte above 127 from turning negative. An EVADTS payload of two
    // bytes or fewer is listed by its command alone.
    QStringList result;
    for (QByteArray const &payload : slave.payloads()) {
        int const command = ScriptedSlaveMachine::word(payload, 0);
        if (command == ScriptedSlaveMachine::CommandEvadts && payload.size() > 2)
            result << QStringLiteral("23/%1").arg(int(static_cast<unsigned char>(payload.at(2))));
        else
            result << QString::number(command);
    }
    return result;
}

} // namespace

// QTest::addColumn and QFETCH need the script type to be a known metatype, and the macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ScriptedSlaveMachine::InitScript)
Q_DECLARE_METATYPE(FakeCanBoard::Fault)

// The initialisation of one slave by the master, against a scripted slave over the CAN link.
class TestSlaveMachineInit : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() and cleanupTestCase() once for the whole run, but init() and
    // cleanup() around each data row, so no row sees the link, events or logs of the one before.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sequence_data();
    void sequence();
    void bankMode_data();
    void bankMode();
    void repliesWheneverTheyArrive_data();
    void repliesWheneverTheyArrive();
    void refusal_data();
    void refusal();
    void silence_data();
    void silence();
    void refusedSendWaits();
    void refusedRequestWaits_data();
    void refusedRequestWaits();
    void answersOutsideARequest();
    void foreignAndUnlistedMessages();
    void secondStart();
    void disconnectedAfterTheEnd();
    void destruction_data();
    void destruction();

private:
    void openLink();
    void startInitializer(bool rq);

    // Outlives the single cases; only bankMode() swaps it for a while.
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Not owned: it points to the slave held by m_link and is valid only as long as that link.
    ScriptedSlaveMachine *m_slave = nullptr;
    std::unique_ptr<SlaveMachineInitializer> m_initializer;
    // The initializer's signals in the order they were emitted, so that one comparison checks both
    // their presence and their order.
    QStringList m_events;
    SlaveSelectionsStatuses m_statuses;
    std::unique_ptr<LogCatcher> m_logs;
};

void TestSlaveMachineInit::initTestCase()
{
    // Without modules the environment has no payment.
    CoreEnvironmentOptions options;
    // The "without payment" row of bankMode() relies on this environment being in place.
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestSlaveMachineInit::init()
{
    // The factor is static and some cases shorten it, so it is put back both before and after each
    // row.
    TimerScale::setFactor(1);
    m_events.clear();
    m_statuses = SlaveSelectionsStatuses();
    m_logs = std::make_unique<LogCatcher>();
}

void TestSlaveMachineInit::cleanup()
{
    // The initializer goes first, while the bus still exists; destruction() covers the opposite
    // order. Cases that have already reset these pointers, or never opened a link, are fine here
    // because resetting an empty pointer does nothing.
    m_initializer.reset();
    m_link.reset();
    m_slave = nullptr;
    m_logs.reset();
    TimerScale::setFactor(1);
}

void TestSlaveMachineInit::cleanupTestCase() { m_core.reset(); }

void TestSlaveMachineInit::openLink()
{
    // The slave and its statuses block are in place before the link opens, so the slave can serve
    // the block whenever the master asks for it.
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    m_slave->setBlock(SendSelectionsStatusToMaster, statusesBlock());
    QVERIFY(m_link->open());
}

void TestSlaveMachineInit::startInitializer(bool rq)
{
    m_initializer = std::make_unique<SlaveMachineInitializer>(CanZt::ChannelFirstSlaveMachine);
    m_initializer->setIsSlaveRQ(rq);
    SlaveMachineInitializer *initializer = m_initializer.get();
    // The signals are connected before start() because "started" is emitted during that call:
    // refusedSendWaits() finds it in m_events right afterwards, without waiting.
    connect(initializer, &SlaveMachineInitializer::initializationStarted, this, [this]() { m_events << "started"; });
    connect(initializer, &SlaveMachineInitializer::initializationDone, this, [this]() { m_events << "done"; });
    connect(initializer, &SlaveMachineInitializer::initializationFailed, this, [this]() { m_events << "failed"; });
    connect(initializer, &SlaveMachineInitializer::selectionsStatusesReceived, this,
        [this](SlaveSelectionsStatuses statuses) {
            // The event marks the position of the statuses in the signal order; the content is
            // kept apart for sequence() to check selection by selection.
            m_events << "statuses";
            m_statuses = statuses;
        });
    initializer->start(SlaveAddress);
}

void TestSlaveMachineInit::sequence_data()
{
    QTest::addColumn<bool>("rq");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("version");

    // The two rows differ in the requests by "33" alone, which goes only to an RQ slave, between
    // "46" and "54".
    QTest::newRow("RQ slave") << true << 3 << QStringList { "23/8", "23/10", "45", "46", "33", "54", "38", "38", "40" }
                              << "RQ 2.14";
    QTest::newRow("other slave") << false << 2 << QStringList { "23/8", "23/10", "45", "46", "54", "38", "38", "40" }
                                 << "";
}

void TestSlaveMachineInit::sequence()
{
    QFETCH(bool, rq);
    QFETCH(int, layout);
    QFETCH(QStringList, expected);
    QFETCH(QString, version);

    // Scaled so that the RQ slave's upload delay is long enough to measure, yet no guard expires.
    TimerScale::setFactor(0.2);
    openLink();
    m_slave->setSelectionLayout(layout);
    // The slave and the initializer are told separately whether this is an RQ machine, here and in
    // startInitializer(), so both get the same flag.
    m_slave->setRqSeries(rq);
    QElapsedTimer clock;
    clock.start();
    // Time at which each command last reached the slave. insert() replaces an earlier entry, so a
    // repeated command such as 38 keeps its latest time, while 33 and 54 come once and give an
    // exact gap.
    QHash<int, qint64> receivedAt;
    connect(m_slave, &ScriptedSlaveMachine::payloadReceived, this, [&receivedAt, &clock](QByteArray const &p) {
        receivedAt.insert(ScriptedSlaveMachine::word(p, 0), clock.elapsed());
    });
    startInitializer(rq);
    QVERIFY(m_initializer->isStarted());

    // Waits for either outcome, so a failed initialisation shows up in the next comparison at once
    // rather than after the full waiting time.
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("done") || m_events.contains("failed"), Waiting);
    QCOMPARE(m_events, (QStringList { "started", "statuses", "done" }));
    // The master's close follows the statuses.
    QTRY_COMPARE_WITH_TIMEOUT(requests(*m_slave), expected, Waiting);
    QCOMPARE(int(m_initializer->selectionsType()), layout);
    QCOMPARE(m_initializer->softwareVersion(), version);
    // Selection 11 has to read 1 and selection 12 has to read 0, as statusesBlock() laid them out.
    for (unsigned int selection = 10; selection <= 79; ++selection)
        QCOMPARE(int(m_statuses.value(selection)), int(selection % 2));
    // Done: the guard is off and the sequence stays started.
    QVERIFY(m_initializer->isStarted());
    if (rq) {
        // The delay lies between the arrival of 33 and of 54. Qt's coarse timers may fire up to 5
        // % early, so 95 % of the scaled delay is enough: a delay of 1000 ms would pass from 950
        // ms on. Multiplying before dividing keeps the integer arithmetic from rounding the limit
        // down too far.
        qint64 const gap = receivedAt.value(54) - receivedAt.value(33);
        QVERIFY2(gap >= TimerScale::scaled(SlaveMachineInitializer::RevisionToUploadDelay) * 95 / 100,
            qPrintable(QString::number(gap)));
    }
    QVERIFY(!m_logs->contains(QStringLiteral("timed out")));
}

void TestSlaveMachineInit::bankMode_data()
{
    QTest::addColumn<int>("payment"); // -1 none, else the immediate-change setting
    QTest::addColumn<int>("word");

    QTest::newRow("immediate change on") << 1 << 1;
    QTest::newRow("immediate change off") << 0 << 0;
    // Without a payment object the command still goes out, with 0 as its value, and a warning is
    // logged.
    QTest::newRow("without payment") << -1 << 0;
}

void TestSlaveMachineInit::bankMode()
{
    QFETCH(int, payment);
    QFETCH(int, word);

    if (payment >= 0) {
        // The old environment is released before the new one is built, so that two never exist
        // side by side behind gCoreEnv.
        m_core.reset();
        m_core = std::make_unique<CoreEnvironmentFixture>();
        QVERIFY(gCoreEnv->payment());
        gCoreEnv->payment()->setImmediateChange(payment == 1);
    }
    openLink();
    startInitializer(false);
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("done"), Waiting);
    // No extra wait is needed: the bank mode command precedes the statuses in the sequence, so it
    // has arrived by the time "done" is seen.
    QList<QByteArray> const modes = m_slave->payloads(ScriptedSlaveMachine::CommandBankMode);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(ScriptedSlaveMachine::word(modes.first(), 2), 0xFFFF);
    QCOMPARE(m_slave->bankModeImmediateChanges(), QList<int> { word });
    // Comparing the two conditions checks both directions: the warning has to appear without
    // payment and must be absent with it.
    QCOMPARE(
        m_logs->contains(QStringLiteral("No possibility to update Immediate change value to send Bank Mode command"),
            LogLevel::Warning),
        payment < 0);
    if (payment >= 0) {
        // Read, never changed.
        QCOMPARE(gCoreEnv->payment()->immediateChange(), payment == 1);
        // Link and initializer go before the environment they were running in. The environment
        // without modules is then rebuilt, because the following cases expect the one from
        // initTestCase().
        m_link.reset();
        m_initializer.reset();
        m_core.reset();
        CoreEnvironmentOptions options;
        options.createModules = false;
        m_core = std::make_unique<CoreEnvironmentFixture>(options);
    }
}

void TestSlaveMachineInit::repliesWheneverTheyArrive_data()
{
    QTest::addColumn<Script>("script");

    QTest::newRow("early") << ScriptedSlaveMachine::InitRepliesEarly;
    QTest::newRow("late") << ScriptedSlaveMachine::InitRepliesLate;
    // Duplicate replies must neither advance the sequence nor make a request go out again.
    QTest::newRow("twice") << ScriptedSlaveMachine::InitRepliesTwice;
}

void TestSlaveMachineInit::repliesWheneverTheyArrive()
{
    QFETCH(Script, script);

    openLink();
    m_slave->setInitScript(script);
    m_slave->setSelectionLayout(2);
    // Differs from the "RQ 2.14" that sequence() gets without setting a revision, so the check
    // below proves that the version came from this reply.
    m_slave->setRevision("RQ 3.01");
    startInitializer(true);
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("done"), Waiting);
    QCOMPARE(m_events, (QStringList { "started", "statuses", "done" }));
    // Layout 2, set on the slave above, is the value that maps to this type.
    QCOMPARE(m_initializer->selectionsType(), BaseSlaveMachine::SlaveSelectionType6XX);
    QCOMPARE(m_initializer->softwareVersion(), QStringLiteral("RQ 3.01"));
    // The replies move nothing on: each request goes once.
    QCOMPARE(requests(*m_slave).count("46"), 1);
    QCOMPARE(requests(*m_slave).count("54"), 1);
}

void TestSlaveMachineInit::refusal_data()
{
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QStringList>("expected");

    QStringList const all { "23/8", "23/10", "45", "46", "33", "54" };
    // The counter is the number of requests accepted before the refusal. With 2 the row is
    // "refused 45" and the slave is expected to have received only "23/8" and "23/10"; with 0 the
    // expected list is empty.
    for (int accepted = 0; accepted < all.size(); ++accepted)
        QTest::newRow(qPrintable(QStringLiteral("refused %1").arg(all.at(accepted))))
            << accepted << QStringList(all.mid(0, accepted));
}

void TestSlaveMachineInit::refusal()
{
    QFETCH(int, accepted);
    QFETCH(QStringList, expected);

    openLink();
    m_slave->setBoardFaultAfter(accepted, FakeCanBoard::FaultNack);
    // When nothing is to be accepted, the fault has to be in force before the first request, so it
    // is set directly on the board.
    if (accepted == 0)
        m_slave->board().setFault(FakeCanBoard::FaultNack);
    // The timer factor stays at 1 here, so the guard keeps its full length and a quick failure can
    // only come from the refusal.
    QElapsedTimer clock;
    clock.start();
    startInitializer(true);
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("failed"), Waiting);
    // At once, well before the minute of the guard.
    QVERIFY(clock.elapsed() < SlaveMachineInitializer::SequenceTimeout / 2);
    QCOMPARE(m_events, (QStringList { "started", "failed" }));
    QCOMPARE(requests(*m_slave), expected);
    QVERIFY(m_logs->contains(
        QStringLiteral("SlaveMachineInitializer: Receive an anwser which is not an ACK"), LogLevel::Warning));
    // A negative answer leaves the sequence flagged as started.
    QVERIFY(m_initializer->isStarted());
}

void TestSlaveMachineInit::silence_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("silentAfter"); // -1: the board answers everything
    QTest::addColumn<QString>("last");

    QTest::newRow("no configuration") << ScriptedSlaveMachine::InitNoConfiguration << -1 << "23/8";
    // The number says how many requests get through before the board falls silent, and the last
    // column names the final one of them. With 3, "23/8", "23/10" and "45" arrive; the layout
    // request "46" goes unanswered and is not in the slave's list, so the last entry is "45".
    QTest::newRow("master configuration unanswered") << ScriptedSlaveMachine::InitNormal << 1 << "23/8";
    QTest::newRow("bank mode unanswered") << ScriptedSlaveMachine::InitNormal << 2 << "23/10";
    QTest::newRow("layout request unanswered") << ScriptedSlaveMachine::InitNormal << 3 << "45";
    QTest::newRow("revision request unanswered") << ScriptedSlaveMachine::InitNormal << 4 << "46";
    QTest::newRow("upload request unanswered") << ScriptedSlaveMachine::InitNormal << 5 << "33";
    // The board answers everything in this row and in "no configuration"; what is held back is the
    // slave's own message, which the sequence needs before it can go on.
    QTest::newRow("no upload notice") << ScriptedSlaveMachine::InitNoUploadNotice << -1 << "54";
    QTest::newRow("statuses block unanswered") << ScriptedSlaveMachine::InitNormal << 6 << "54";
}

void TestSlaveMachineInit::silence()
{
    QFETCH(Script, script);
    QFETCH(int, silentAfter);
    QFETCH(QString, last);

    TimerScale::setFactor(ShortGuard);
    openLink();
    m_slave->setInitScript(script);
    // For -1 the board is left alone and only the script causes the silence.
    if (silentAfter >= 0)
        m_slave->setBoardFaultAfter(silentAfter, FakeCanBoard::FaultSilent);
    startInitializer(true);
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("failed"), Waiting);
    QCOMPARE(m_events.first(), QStringLiteral("started"));
    QVERIFY(!m_events.contains("done"));
    QCOMPARE(requests(*m_slave).last(), last);
    QVERIFY(m_logs->contains(
        QStringLiteral("SlaveMachineInitializer: Slave machine init/sync sequence timed out. Init failed !"),
        LogLevel::Error));
    // A time-out clears the started flag, unlike a refusal, which leaves it set as refusal()
    // checks.
    QVERIFY(!m_initializer->isStarted());
}

void TestSlaveMachineInit::refusedSendWaits()
{
    // A bus without an interface refuses every frame.
    TimerScale::setFactor(ShortGuard);
    // openLink() is left out on purpose, so there is no interface to take the frame. The failed
    // send is logged within start() and can be checked without waiting.
    startInitializer(false);
    QVERIFY(m_logs->contains(
        QStringLiteral("SlaveMachineInitializer: Failed to send \"BANK_EVADTS_COMMAND\" command"), LogLevel::Error));
    // A failed send does not end the initialisation by itself; "failed" comes only when the guard
    // expires.
    QCOMPARE(m_events, QStringList { "started" });
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("failed"), Waiting);
    QVERIFY(m_logs->contains(QStringLiteral("timed out"), LogLevel::Error));
    // There is no SlaveLink here to take the bus down, so the bus and its channels are deleted by
    // hand, after the initializer that used them. Otherwise they would still be there for the next
    // case.
    m_initializer.reset();
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
}

void TestSlaveMachineInit::refusedRequestWaits_data()
{
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("line");

    // Nothing is expected at the slave because the very first request is refused.
    QTest::newRow("configuration request")
        << true << QStringList() << "SlaveMachineInitializer: Failed to send the EVADTS configuration request";
    QTest::newRow("master configuration")
        << false << QStringList { "23/8" } << "SlaveMachineInitializer: Failed to send the EVADTS master configuration";
}

// A request the channel refuses is logged and sends nothing more: the guard ends the initialisation, as for a
// silent slave.
void TestSlaveMachineInit::refusedRequestWaits()
{
    QFETCH(bool, atStart);
    QFETCH(QStringList, expected);
    QFETCH(QString, line);

    TimerScale::setFactor(ShortGuard);
    openLink();
    if (atStart) {
        QVERIFY(m_slave->clogMasterChannel());
        startInitializer(false);
    } else {
        // The slave keeps its answer to the configuration request; the test sends it.
        m_slave->setHandler(ScriptedSlaveMachine::CommandEvadts, [](QByteArray const &) { return true; });
        startInitializer(false);
        QTRY_COMPARE_WITH_TIMEOUT(requests(*m_slave), expected, Waiting);
        // The first request has to be off the interface before the channel is clogged, so that it
        // is the clog that stops the next request.
        QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
        // The configuration makes the master send its own configuration. The channel is clogged
        // straight afterwards, so that request is the one refused, while "23/8" has already
        // arrived.
        m_slave->sendConfiguration();
        QVERIFY(m_slave->clogMasterChannel());
    }
    QTRY_VERIFY(m_logs->contains(line, LogLevel::Error));
    QCOMPARE(m_events, QStringList { "started" });
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("failed"), Waiting);
    QCOMPARE(m_events, (QStringList { "started", "failed" }));
    QVERIFY(m_logs->contains(
        QStringLiteral("SlaveMachineInitializer: Slave machine init/sync sequence timed out. Init failed !"),
        LogLevel::Error));
    // Only the clogging questions beside the expected requests.
    QStringList received = requests(*m_slave);
    received.removeAll(QStringLiteral("56"));
    QCOMPARE(received, expected);
}

void TestSlaveMachineInit::answersOutsideARequest()
{
    TimerScale::setFactor(ShortGuard);
    openLink();
    // Without the configuration the sequence rests after its first request, which leaves time to
    // hand in answers directly.
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    startInitializer(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->payloads().size(), 1, Waiting);

    // No request outstanding: a refusal is not the sequence's.
    m_initializer->deletePreviouslySentCommand();
    // The slot is called by name through the meta-object system. Within one thread the call runs
    // at once, so its effect can be checked on the next line; it returns false if the name or the
    // argument types do not match, hence the QVERIFY.
    QVERIFY(QMetaObject::invokeMethod(m_initializer.get(), "onAnswerReceived",
        Q_ARG(CanAnswer, CanAnswer(CanAnswer::NotAcknowledged)), Q_ARG(QSharedPointer<const CanMessage>, {})));
    QCOMPARE(m_events, QStringList { "started" });

    // After the time-out the sequence is over: a late answer is only logged.
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("failed"), Waiting);
    // Makes a request outstanding again, so that the late answer is not passed over for lack of
    // one and gets as far as the check for a started sequence.
    QVERIFY(QMetaObject::invokeMethod(m_initializer.get(), "sendEVADTSConfigurationRequest"));
    m_logs->clear();
    QVERIFY(QMetaObject::invokeMethod(m_initializer.get(), "onAnswerReceived",
        Q_ARG(CanAnswer, CanAnswer(CanAnswer::Acknowledged)), Q_ARG(QSharedPointer<const CanMessage>, {})));
    QVERIFY(m_logs->contains(
        QStringLiteral("A initialization response detected but initialization was not started"), LogLevel::Warning));
    // The late answer must not report the failure a second time.
    QCOMPARE(m_events.count("failed"), 1);
}

void TestSlaveMachineInit::foreignAndUnlistedMessages()
{
    openLink();
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    startInitializer(false);
    // The first request has to be acknowledged before the log is cleared, or its lines could mix
    // with those checked below.
    QTRY_VERIFY_WITH_TIMEOUT(m_logs->contains(QStringLiteral("ACK received for")), Waiting);
    m_logs->clear();

    // Carries the address of the CPU board instead of the slave's, and is handed straight to the
    // slot rather than sent over the bus.
    auto foreign = QSharedPointer<const CanMessage>::create(CanZt::Address::cpuBoard(), 42, QByteArray(4, '\0'));
    QVERIFY(QMetaObject::invokeMethod(
        m_initializer.get(), "onMessageReceived", Q_ARG(QSharedPointer<const CanMessage>, foreign)));
    QCOMPARE(
        m_logs->count(QStringLiteral("Received a message which should be by-passed (command"), LogLevel::Warning), 1);

    // A temperature report and a vend request are none of its business: not a line.
    m_logs->clear();
    m_slave->sendTemperature("4.5 C");
    m_slave->sendVendRequest(12);
    m_slave->sendSelectionState(12, 1);
    // That nothing is logged gives no signal to wait for, so a fixed time lets the event loop
    // deliver the three messages.
    QTest::qWait(200);
    for (QString const &line : m_logs->messages()) {
        QVERIFY2(!line.contains(QStringLiteral("SlaveMachineInitializer: Received")), qPrintable(line));
        QVERIFY2(!line.contains(QStringLiteral("SlaveMachineInitializer::onMessageReceived")), qPrintable(line));
    }
    QCOMPARE(m_events, QStringList { "started" });
    // Still only the first configuration request: none of these messages made the master send
    // anything.
    QCOMPARE(m_slave->payloads().size(), 1);
}

void TestSlaveMachineInit::secondStart()
{
    openLink();
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    startInitializer(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->payloads().size(), 1, Waiting);
    m_logs->clear();
    // Called directly rather than through startInitializer(), which would build a new initializer
    // instead of starting the running one again.
    m_initializer->start(SlaveAddress);
    QVERIFY(m_logs->contains(QStringLiteral("SlaveMachineInitializer already started"), LogLevel::Error));
    QVERIFY(m_logs->contains(QStringLiteral("m_started == false"), LogLevel::Error));
    // It goes on, and the bus keeps the rule once.
    QVERIFY(m_logs->contains(QStringLiteral("Rule is already present"), LogLevel::Warning));
    QVERIFY(m_initializer->isStarted());
}

void TestSlaveMachineInit::disconnectedAfterTheEnd()
{
    openLink();
    startInitializer(false);
    QTRY_VERIFY_WITH_TIMEOUT(m_events.contains("done"), Waiting);
    // The closing request may reach the slave after "done" is emitted. Counting before it arrives
    // would make it look like a reply to the messages sent below.
    QTRY_COMPARE_WITH_TIMEOUT(requests(*m_slave).last(), QStringLiteral("40"), Waiting);
    int const sent = m_slave->payloads().size();
    // A configuration after the end starts nothing: the rule no longer reaches the initializer.
    m_slave->sendConfiguration();
    m_slave->sendUploadNotice();
    QTest::qWait(300);
    QCOMPARE(m_slave->payloads().size(), sent);
    QCOMPARE(m_events, (QStringList { "started", "statuses", "done" }));
}

void TestSlaveMachineInit::destruction_data()
{
    QTest::addColumn<bool>("busFirst");

    QTest::newRow("bus alive") << false;
    QTest::newRow("bus gone first") << true;
}

void TestSlaveMachineInit::destruction()
{
    QFETCH(bool, busFirst);

    openLink();
    m_slave->setInitScript(ScriptedSlaveMachine::InitNoConfiguration);
    startInitializer(false);
    QTRY_COMPARE_WITH_TIMEOUT(m_slave->payloads().size(), 1, Waiting);
    // A QPointer turns null when its object is destroyed, which shows below that the rule goes
    // together with the initializer.
    QPointer<CanDispatchRule> rule = m_initializer->dispatchRule();
    if (busFirst) {
        // Releasing the link also removes the bus. The second check makes sure that the
        // initializer's destructor does not bring a new bus into being just to take its rule off
        // it.
        m_link.reset();
        QVERIFY(!CanBus::hasInstance());
        m_initializer.reset();
        QVERIFY(!CanBus::hasInstance());
    } else {
        m_initializer.reset();
        QVERIFY(!rule);
        // The bus delivers on without the rule.
        m_slave->sendConfiguration();
        QTest::qWait(100);
        // The configuration would have drawn a second request from a live initializer, so the
        // count has to stay at 1.
        QCOMPARE(m_slave->payloads().size(), 1);
    }
}

// Gives the cases a QCoreApplication, whose event loop drives the timers and the simulated bus
// without a display. The moc file is included below because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestSlaveMachineInit)
#include "tst_slavemachineinit.moc"
