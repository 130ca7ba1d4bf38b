/*
 * Drives a RemoteVendingManager against a scripted slave over a CAN link and checks both ends: the
 * signals the manager emits, gathered as text in m_events, and the frames the slave recorded. A
 * vend runs from the master's order to the slave's request, then an approval or denial, and ends
 * with the slave's report. Availability questions share the channel and may overlap a vend. Tests
 * that must hold a vend open choose the VendAskNone script and send the request by hand later.
 * Frames travel through the event loop, so the QTRY macros let it run until the expected state
 * appears.
 */
#include "LogCatcher.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "multimachines/RemoteVendingManager.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include "canbus/CanBus.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace MultiMachines;

namespace {

constexpr int SlaveAddress = 1314;
constexpr int Selection = 12;
constexpr int Price = 250;

// Builds an expected payload from numbers with the scripted slave's own encoder, so the
// comparisons below can be written as lists of values.
QByteArray words(QList<int> const &values) { return ScriptedSlaveMachine::words(values); }

} // namespace

// A remote vend and the availability question against a scripted slave over the CAN link.
class TestRemoteVending : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void exchange_data();
    void exchange();
    void deniedRequests_data();
    void deniedRequests();
    void questionDuringVend();
    void selectionStates_data();
    void selectionStates();
    void secondStartRefused();
    void priceOutsideTheField_data();
    void priceOutsideTheField();
    void silentSlave();
    void refusedFrames();
    void refusedAnswers_data();
    void refusedAnswers();
    void initTwice();

private:
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    std::unique_ptr<SlaveLink> m_link;
    // Points into m_link and is cleared before the link is reset.
    ScriptedSlaveMachine *m_slave = nullptr;
    std::unique_ptr<RemoteVendingManager> m_manager;
    // What the manager reports, in order; an outcome also says whether the vend still counted as running.
    QStringList m_events;
};

void TestRemoteVending::initTestCase()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    m_core = std::make_unique<CoreEnvironmentFixture>(options);
}

void TestRemoteVending::init()
{
    m_events.clear();
    m_link = std::make_unique<SlaveLink>();
    m_slave = &m_link->addSlave(SlaveAddress);
    QVERIFY(m_link->open());
    m_manager = std::make_unique<RemoteVendingManager>(CanZt::ChannelSecondSlaveMachine);
    m_manager->setRemoteMachineAddress(SlaveAddress);
    // The owner's connections come before init, as a slave machine makes them.
    RemoteVendingManager *manager = m_manager.get();
    // The lambda runs during the emission, so isStarted() gives the state the manager shows to its
    // listeners at that moment. A reported success for selection 12 with the vend still marked as
    // started becomes "succeeded 12 running".
    connect(manager, &AbstractRemoteVendingManager::vendSucceeded, this, [this, manager](int selection) {
        m_events.append(QStringLiteral("succeeded %1%2").arg(selection).arg(manager->isStarted() ? " running" : ""));
    });
    connect(manager, &AbstractRemoteVendingManager::vendFailed, this, [this, manager](int selection) {
        m_events.append(QStringLiteral("failed %1%2").arg(selection).arg(manager->isStarted() ? " running" : ""));
    });
    connect(manager, &AbstractRemoteVendingManager::communicationError, this,
        [this]() { m_events.append(QStringLiteral("communicationError")); });
    connect(manager, &RemoteVendingManager::selectionStatusReceived, this,
        [this]() { m_events.append(QStringLiteral("status")); });
    m_manager->init();
}

// The time factor is static, so a value set by one test would carry over into the next unless it
// is put back here. The manager is then destroyed before the link it uses.
void TestRemoteVending::cleanup()
{
    TimerScale::setFactor(1);
    m_manager.reset();
    m_slave = nullptr;
    m_link.reset();
}

void TestRemoteVending::cleanupTestCase() { m_core.reset(); }

// The status decides the outcome, not the kind of frame: report 4 with status 128 is a failed
// vend. Report 5 with status 0 contradicts itself, gives no outcome and leaves the vend running;
// the empty outcome marks that row.
void TestRemoteVending::exchange_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("line");
    QTest::newRow("success frame, succeeded") << 4 << 0 << "succeeded 12 running"
                                              << "successfully delivered";
    QTest::newRow("success frame, failed") << 4 << 128 << "failed 12 running"
                                           << "Vend for selection 12 failed !";
    QTest::newRow("failure frame, failed") << 5 << 128 << "failed 12 running"
                                           << "Vend for selection 12 failed !";
    QTest::newRow("failure frame, succeeded")
        << 5 << 0 << QString() << "Received a vend failure message, but status is success !";
}

void TestRemoteVending::exchange()
{
    QFETCH(int, report);
    QFETCH(int, status);
    QFETCH(QString, outcome);
    QFETCH(QString, line);
    m_slave->setVendOutcome(report, status);
    LogCatcher log;
    QVERIFY(m_manager->startVendSequence(Selection, Price));
    QVERIFY(m_manager->isStarted());
    // Waits for the log line and not for an event, because the contradictory row has a line to
    // wait for but emits nothing.
    QTRY_VERIFY(log.contains(line));
    if (outcome.isEmpty()) {
        QVERIFY(m_events.isEmpty());
        QVERIFY(m_manager->isStarted());
    } else {
        // The recorded text says "running" while isStarted() is false here: the manager signals
        // the outcome first and ends the vend afterwards.
        QCOMPARE(m_events, QStringList { outcome });
        QVERIFY(!m_manager->isStarted());
    }
    // The order carries the selection alone; the price of 250 goes out later, in the approval.
    QCOMPARE(
        m_slave->payloads(ScriptedSlaveMachine::CommandErogateDirect), QList<QByteArray> { words({ 53, Selection }) });
    QCOMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved),
        QList<QByteArray> { words({ 3, Selection, Price }) });
    QVERIFY(m_slave->payloads(ScriptedSlaveMachine::CommandVendDenied).isEmpty());
}

// In the second row selection 12 is being vended and the slave asks for 13, so the expected denial
// holds 2, 13 and 0. In the third row the first request for 12 is approved and the second one
// denied.
void TestRemoteVending::deniedRequests_data()
{
    QTest::addColumn<bool>("vending");
    QTest::addColumn<int>("script");
    QTest::addColumn<int>("requested");
    QTest::newRow("no vend running") << false << int(ScriptedSlaveMachine::VendAskNone) << Selection;
    QTest::newRow("another selection") << true << int(ScriptedSlaveMachine::VendAskOther) << Selection + 1;
    QTest::newRow("a repeat") << true << int(ScriptedSlaveMachine::VendAskTwice) << Selection;
}

// Nothing is approved outside the vend the master started, and never twice: the denial carries price 0.
void TestRemoteVending::deniedRequests()
{
    QFETCH(bool, vending);
    QFETCH(int, script);
    QFETCH(int, requested);
    m_slave->setVendScript(ScriptedSlaveMachine::VendScript(script));
    LogCatcher log;
    if (vending) {
        QVERIFY(m_manager->startVendSequence(Selection, Price));
    } else {
        // A finished vend leaves its selection and price behind; they must not be approved again.
        m_slave->setVendScript(ScriptedSlaveMachine::VendAskTold);
        QVERIFY(m_manager->startVendSequence(Selection, Price));
        QTRY_COMPARE(m_events, QStringList { "succeeded 12 running" });
        // Drops the events and frames of the finished vend, so that the counts below cover the
        // late request alone.
        m_events.clear();
        m_slave->clear();
        m_slave->sendVendRequest(requested);
    }
    QTRY_COMPARE(
        m_slave->payloads(ScriptedSlaveMachine::CommandVendDenied), QList<QByteArray> { words({ 2, requested, 0 }) });
    // The log catcher was in place before the first vend, so a count of 1 also shows that properly
    // approved requests raise no such warning.
    QCOMPARE(log.count(QStringLiteral("vend request"), LogLevel::Warning), 1);
    // Just the repeat row expects an approval at this point, the one for its first request. In the
    // row without a vend the earlier approval was cleared, and the other selection has not been
    // approved.
    QCOMPARE(
        m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved).size(), vending && requested == Selection ? 1 : 0);
    if (!vending) {
        QVERIFY(m_events.isEmpty());
        QVERIFY(!m_manager->isStarted());
        return;
    }
    if (requested != Selection) {
        // The vend goes on and its own request is still approved.
        QVERIFY(m_events.isEmpty());
        m_slave->sendVendRequest(Selection);
    }
    // Reached by both vending rows: a denied request does not end the vend, which still succeeds
    // with a single approval for selection 12.
    QTRY_COMPARE(m_events, QStringList { "succeeded 12 running" });
    QCOMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved),
        QList<QByteArray> { words({ 3, Selection, Price }) });
}

// The question for another selection neither changes the vend's selection nor its outcome.
void TestRemoteVending::questionDuringVend()
{
    // With this script the slave takes the order but sends no request, which keeps the vend open
    // while the question is asked.
    m_slave->setVendScript(ScriptedSlaveMachine::VendAskNone);
    QVERIFY(m_manager->startVendSequence(Selection, Price));
    QTRY_COMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandErogateDirect).size(), 1);
    // The return value says that the question was accepted, not that the selection is available.
    // The answer comes later with selectionStatusReceived, and selectionState() holds it.
    QVERIFY(m_manager->isSelectionAvailable(30, true));
    QTRY_COMPARE(m_events, QStringList { "status" });
    QCOMPARE(m_manager->selectionState(), Dispensing);
    // The second argument of the question travels as the last word: true is sent as 1.
    QCOMPARE(
        m_slave->payloads(ScriptedSlaveMachine::CommandCheckSelection), QList<QByteArray> { words({ 56, 30, 1 }) });
    // The vend of selection 12 resumes after the answer about 30. Had the question replaced the
    // vend's selection, this request would be denied.
    m_slave->sendVendRequest(Selection);
    QTRY_COMPARE(m_events, (QStringList { "status", "succeeded 12 running" }));
    QVERIFY(m_slave->payloads(ScriptedSlaveMachine::CommandVendDenied).isEmpty());
}

// The shift is added to the selection number in the slave's answer: asked about 20 with shift 1,
// it answers for 21. The last two rows expect NotDispensing because their answers are discarded,
// not because the slave said so.
void TestRemoteVending::selectionStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("signalled");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("line");
    QTest::newRow("dispensing") << 1 << 0 << true << int(Dispensing) << "State for selection 20";
    QTest::newRow("not dispensing") << 2 << 0 << true << int(NotDispensing) << "Selection 20 is not available";
    QTest::newRow("dispensing fault") << 0 << 0 << true << int(DispensingFault) << "Selection 20 is not available";
    // The frame decoder refuses a state outside the enumeration.
    QTest::newRow("invalid state") << 5 << 0 << false << int(NotDispensing) << "Failed to decode received message";
    QTest::newRow("another selection")
        << 1 << 1 << false << int(NotDispensing)
        << "Received a selection state for an unexpected selection number. Got 21 expected 20";
}

void TestRemoteVending::selectionStates()
{
    QFETCH(int, state);
    QFETCH(int, shift);
    QFETCH(bool, signalled);
    QFETCH(int, expected);
    QFETCH(QString, line);
    m_slave->setAvailability(state, shift);
    LogCatcher log;
    QVERIFY(m_manager->isSelectionAvailable(20, false));
    // Read before the event loop has run, so no answer can have arrived yet. This is the value a
    // selection has until the slave replies, and the one a discarded reply leaves in place.
    QCOMPARE(m_manager->selectionState(), NotDispensing);
    QTRY_VERIFY(log.contains(line));
    QCOMPARE(m_events, signalled ? QStringList { "status" } : QStringList());
    QCOMPARE(int(m_manager->selectionState()), expected);
    QCOMPARE(m_manager->checkedSelection(), 20);
    // A question on its own does not start a vend.
    QVERIFY(!m_manager->isStarted());
}

void TestRemoteVending::secondStartRefused()
{
    m_slave->setVendScript(ScriptedSlaveMachine::VendAskNone);
    LogCatcher log;
    QVERIFY(m_manager->startVendSequence(Selection, Price));
    QVERIFY(!m_manager->startVendSequence(40, 900));
    // The refusal is signalled inside the call, hence no waiting. The number is that of the
    // refused request, 40, while "running" refers to the vend of 12 that is still under way.
    QCOMPARE(m_events, QStringList { "failed 40 running" });
    QVERIFY(log.contains(QStringLiteral("Already started. Aborting."), LogLevel::Warning));
    // The refused call must not overwrite the running vend with 40 and 900, since the approval is
    // checked against these values and carries this price.
    QCOMPARE(m_manager->selection(), Selection);
    QCOMPARE(m_manager->price(), Price);
    QTRY_COMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandErogateDirect).size(), 1);
    m_slave->sendVendRequest(Selection);
    QTRY_COMPARE(m_events, (QStringList { "failed 40 running", "succeeded 12 running" }));
    QCOMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved),
        QList<QByteArray> { words({ 3, Selection, Price }) });
}

// The price travels in 16 bits, so 0 to 65535 fits. Cut to that width, 65536 would become 0 and
// 70000 would become 4464, a wrong price that looks valid; the manager has to refuse before
// sending.
void TestRemoteVending::priceOutsideTheField_data()
{
    QTest::addColumn<int>("price");
    QTest::newRow("negative") << -1;
    QTest::newRow("one above 16 bits") << 65536;
    QTest::newRow("far above") << 70000;
}

void TestRemoteVending::priceOutsideTheField()
{
    QFETCH(int, price);
    LogCatcher log;
    QVERIFY(!m_manager->startVendSequence(Selection, price));
    // There is no "running" here: the price is checked before the vend counts as started, unlike a
    // failure reported by the slave.
    QCOMPARE(m_events, QStringList { "failed 12" });
    QVERIFY(!m_manager->isStarted());
    QVERIFY(log.contains(QStringLiteral("Price out of range %1").arg(price), LogLevel::Error));
    // Nothing went out: the next vend's order is the slave's first frame.
    QVERIFY(m_manager->startVendSequence(Selection + 1, 65535));
    QTRY_COMPARE(m_events, (QStringList { "failed 12", "succeeded 13 running" }));
    QCOMPARE(m_slave->payloads().first(), words({ 53, Selection + 1 }));
    QCOMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved),
        QList<QByteArray> { words({ 3, Selection + 1, 65535 }) });
}

void TestRemoteVending::silentSlave()
{
    m_slave->setFault(ScriptedSlaveMachine::FaultSilent);
    // Shortens the timers to a thousandth, and must come before the vend starts its own, so that
    // the test need not wait for the full time-out.
    TimerScale::setFactor(0.001);
    LogCatcher log;
    QVERIFY(m_manager->startVendSequence(Selection, Price));
    // The communication error comes before the failure. By then the vend has already ended, so the
    // text lacks "running", in contrast to an outcome reported by the slave.
    QTRY_COMPARE(m_events, (QStringList { "communicationError", "failed 12" }));
    QVERIFY(log.contains(QStringLiteral("Vending sequence timed out ! Vend failed."), LogLevel::Warning));
    QVERIFY(!m_manager->isStarted());
}

// A refused frame fails a running vend; a refused question alone fails nothing.
void TestRemoteVending::refusedFrames()
{
    m_slave->setFault(ScriptedSlaveMachine::FaultRefuse);
    QVERIFY(m_manager->isSelectionAvailable(20, false));
    QTRY_COMPARE(m_events, QStringList { "communicationError" });
    QVERIFY(!m_manager->isStarted());
    m_manager->startVendSequence(Selection, Price);
    // The events add up over both steps: the first error belongs to the question, the second one
    // and the failure to the vend.
    QTRY_COMPARE(m_events, (QStringList { "communicationError", "communicationError", "failed 12" }));
    QVERIFY(!m_manager->isStarted());
}

// Requesting 12 makes the manager try to approve, requesting 13 makes it try to deny. Both answers
// are refused by the channel, and just the lost approval ends the vend.
void TestRemoteVending::refusedAnswers_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("line");
    // The slave would wait for an approval that never comes: the vend fails at once.
    QTest::newRow("approval") << Selection << QStringList { "failed 12 running" }
                              << "Failed to send the vend approval for selection 12";
    // A denial dispenses nothing either way: the vend goes on.
    QTest::newRow("denial") << Selection + 1 << QStringList() << "Failed to send the vend denial for selection 13";
}

// The channel refuses the answer to the slave's vend request: one written question waits for its late
// acknowledgement and another one is queued behind it.
void TestRemoteVending::refusedAnswers()
{
    QFETCH(int, requested);
    QFETCH(QStringList, events);
    QFETCH(QString, line);
    m_slave->setVendScript(ScriptedSlaveMachine::VendAskNone);
    QVERIFY(m_manager->startVendSequence(Selection, Price));
    QTRY_COMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandErogateDirect).size(), 1);
    // The exchange of the order has to be finished first, or the channel could be occupied by it
    // instead of by the two questions sent below.
    QTRY_VERIFY(!CanBus::instance()->isInterfaceBusy());
    LogCatcher log;
    // The request leaves the slave on the next event-loop pass, after the two questions.
    m_slave->sendVendRequest(requested);
    // Holds back the slave's acknowledgements, so that the first question stays pending and the
    // second has to queue.
    m_slave->board().setAnswerDelay(SlaveLink::AnswerTimeout);
    QVERIFY(m_manager->isSelectionAvailable(30, true));
    QVERIFY(m_manager->isSelectionAvailable(31, true));
    // Confirms the precondition before the slave's request is handled: the channel takes no
    // further message, so the manager's answer is bound to be refused.
    QVERIFY(!CanBus::instance()->isAvailable(int(CanZt::ChannelSecondSlaveMachine)));
    QTRY_VERIFY(log.contains(line, LogLevel::Error));
    QCOMPARE(m_events, events);
    // The two rows differ here: with an event the vend is over, without one it is still running.
    QCOMPARE(m_manager->isStarted(), events.isEmpty());
    QVERIFY(m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved).isEmpty());
    QVERIFY(m_slave->payloads(ScriptedSlaveMachine::CommandVendDenied).isEmpty());
}

// The fixture has already called init() once, so this is the second call on the same manager.
void TestRemoteVending::initTwice()
{
    m_manager->init();
    // The bus refuses a rule it already holds, which shows that the manager's rule is still
    // registered after the second call.
    QVERIFY(!CanBus::instance()->addDispatchRule(m_manager->dispatchRule()));
    QVERIFY(m_manager->startVendSequence(Selection, Price));
    QTRY_COMPARE(m_events, QStringList { "succeeded 12 running" });
    // One connection to each frame: one approval, no denial of a second delivery.
    QCOMPARE(m_slave->payloads(ScriptedSlaveMachine::CommandVendApproved).size(), 1);
    QVERIFY(m_slave->payloads(ScriptedSlaveMachine::CommandVendDenied).isEmpty());
    QVERIFY(!m_manager->isStarted());
}

QTEST_GUILESS_MAIN(TestRemoteVending)
#include "tst_remotevending.moc"
