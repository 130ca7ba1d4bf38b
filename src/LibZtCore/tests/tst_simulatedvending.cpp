/*
 * Drives a SimulationRemoteVendingManager through availability questions, vends and injected
 * failures, and checks its state, its signals and its log lines. init() builds a fresh manager for
 * each test and each data row and connects its signals to m_events, a list of text entries that
 * the tests compare. Answers and vends finish on timers, so a test checks the immediate state
 * first and then lets QTRY_COMPARE run the event loop until the expected entry appears. The time
 * scale is set through a static call and outlives the manager, which is why init() shortens it and
 * cleanup() puts it back.
 */
#include "LogCatcher.h"

#include "multimachines/SimulationRemoteVendingManager.h"

#include "LogLevel.h"
#include "TimerScale.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace MultiMachines;

// The vend sequence of a simulated slave, without any CAN traffic, under the test time scale.
class TestSimulatedVending : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void availabilityAnswer();
    void setAnswers_data();
    void setAnswers();
    void vendSucceeds();
    void injectedFailure_data();
    void injectedFailure();
    void secondStartRestarts();

private:
    std::unique_ptr<SimulationRemoteVendingManager> m_manager;
    // One entry per signal, in order of arrival, so a repeated or stray signal breaks a comparison
    // just as a missing one does.
    QStringList m_events;
};

void TestSimulatedVending::init()
{
    // Set before the manager exists, hence before it can start a timer: a factor of 1 is the full
    // delay, 0.01 a hundredth of it.
    TimerScale::setFactor(0.01);
    m_events.clear();
    m_manager = std::make_unique<SimulationRemoteVendingManager>();
    SimulationRemoteVendingManager *manager = m_manager.get();
    // The state is read inside the handler, so the entry proves what a receiver sees at the moment
    // of the signal, not merely some time later.
    connect(manager, &AbstractRemoteVendingManager::vendSucceeded, this, [this, manager](int selection) {
        m_events.append(QStringLiteral("succeeded %1 state %2").arg(selection).arg(int(manager->selectionState())));
    });
    connect(manager, &AbstractRemoteVendingManager::vendFailed, this, [this, manager](int selection) {
        m_events.append(QStringLiteral("failed %1 state %2").arg(selection).arg(int(manager->selectionState())));
    });
    connect(manager, &SimulationRemoteVendingManager::selectionStatusReceived, this,
        [this]() { m_events.append(QStringLiteral("status")); });
}

void TestSimulatedVending::cleanup()
{
    m_manager.reset();
    TimerScale::setFactor(1);
}

void TestSimulatedVending::availabilityAnswer()
{
    LogCatcher log;
    QVERIFY(m_manager->isSelectionAvailable(33, true));
    // The answer comes later, on its own timer.
    QVERIFY(m_events.isEmpty());
    // State and selection change within the call itself; only the signal waits for the timer.
    QCOMPARE(m_manager->selectionState(), Dispensing);
    QCOMPARE(m_manager->selection(), 33);
    QTRY_COMPARE(m_events, QStringList { "status" });
    QVERIFY(log.contains(
        QStringLiteral("isSelectionAvailable(int, bool) Selection: 33 is promotion: true"), LogLevel::Info));
}

void TestSimulatedVending::setAnswers_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("answered");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("not dispensing") << true << int(NotDispensing) << true << QStringList { "status" };
    QTest::newRow("dispensing fault") << true << int(DispensingFault) << true << QStringList { "status" };
    // The answered state is Dispensing here, which differs from the NotDispensing the test
    // expects, so a refused question that still applied its answer would be noticed.
    QTest::newRow("unreachable") << false << int(Dispensing) << false << QStringList();
}

// A set answer is the state of the next questions; an unreachable slave refuses the question at once and
// answers nothing, leaving the state and selection as they were.
void TestSimulatedVending::setAnswers()
{
    QFETCH(bool, reachable);
    QFETCH(int, answered);
    QFETCH(bool, sent);
    QFETCH(QStringList, events);
    m_manager->setReachable(reachable);
    m_manager->setAnsweredState(SelectionDispensingState(answered));
    LogCatcher log;
    QCOMPARE(m_manager->isSelectionAvailable(21, false), sent);
    QCOMPARE(int(m_manager->selectionState()), sent ? answered : int(NotDispensing));
    // -1 is the selection of a manager that has not accepted a question yet.
    QCOMPARE(m_manager->selection(), sent ? 21 : -1);
    QCOMPARE(log.contains(QStringLiteral("Slave machine not reachable"), LogLevel::Warning), !sent);
    // Long enough for a pending answer.
    QTest::qWait(100);
    // The unreachable row expects an empty list, which would match at once; only the wait before
    // it gives an unwanted answer the time to show up.
    QTRY_COMPARE(m_events, events);
    // Back to the defaults, the next question is answered Dispensing.
    m_manager->setReachable(true);
    m_manager->setAnsweredState(Dispensing);
    QVERIFY(m_manager->isSelectionAvailable(22, false));
    QCOMPARE(m_manager->selectionState(), Dispensing);
}

void TestSimulatedVending::vendSucceeds()
{
    LogCatcher log;
    QVERIFY(m_manager->startVendSequence(14, 120));
    QCOMPARE(m_manager->selectionState(), Dispensing);
    QVERIFY(m_manager->isVending());
    QTRY_COMPARE(m_events, QStringList { QStringLiteral("succeeded 14 state %1").arg(int(NotDispensing)) });
    QCOMPARE(m_manager->selectionState(), NotDispensing);
    QVERIFY(!m_manager->isVending());
    QVERIFY(log.contains(QStringLiteral("Starting vend sequence, selection 14 , price 120"), LogLevel::Info));
    QVERIFY(log.contains(QStringLiteral("Erogation finished"), LogLevel::Info));
}

void TestSimulatedVending::injectedFailure_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("during a vend") << "vend"
                                   << QStringList { QStringLiteral("failed 14 state %1").arg(int(NotDispensing)) };
    QTest::newRow("after a question only") << "question" << QStringList { "status" };
    QTest::newRow("after a finished vend")
        << "finished vend" << QStringList { QStringLiteral("succeeded 14 state %1").arg(int(NotDispensing)) };
    QTest::newRow("on a new manager") << "nothing" << QStringList();
}

void TestSimulatedVending::injectedFailure()
{
    QFETCH(QString, before);
    QFETCH(QStringList, events);
    if (before == "vend") {
        // The whole dispensing time: the failure comes long before it ends.
        TimerScale::setFactor(1);
        QVERIFY(m_manager->startVendSequence(14, 120));
    } else if (before == "question") {
        QVERIFY(m_manager->isSelectionAvailable(14, false));
        QTRY_COMPARE(m_events, QStringList { "status" });
    } else if (before == "finished vend") {
        QVERIFY(m_manager->startVendSequence(14, 120));
        // Waits for the success entry, so that the failure is injected once the vend is over.
        QTRY_COMPARE(m_events.size(), 1);
    }
    LogCatcher log;
    m_manager->simulateErogationFailure();
    // Compared without waiting: the failure signal has to arrive within simulateErogationFailure()
    // itself.
    QCOMPARE(m_events, events);
    // The selection state alone does not decide. After a question it is Dispensing, yet the
    // failure is turned down with this warning, because no vend is running.
    QCOMPARE(log.contains(QStringLiteral("State is not Dispensing, aborting"), LogLevel::Warning), before != "vend");
    QVERIFY(!m_manager->isVending());
    QCOMPARE(m_manager->selectionState() == Dispensing, before == "question");
}

void TestSimulatedVending::secondStartRestarts()
{
    // The second start is accepted while the first vend is still running and replaces it:
    // selection 14 ends with neither success nor failure, and only 15 reports.
    QVERIFY(m_manager->startVendSequence(14, 120));
    QVERIFY(m_manager->startVendSequence(15, 130));
    QCOMPARE(m_manager->selection(), 15);
    QTRY_COMPARE(m_events.size(), 1);
    QCOMPARE(m_events, QStringList { QStringLiteral("succeeded 15 state %1").arg(int(NotDispensing)) });
    // One timer, restarted: nothing is left to follow.
    QVERIFY(!m_manager->isVending());
}

QTEST_GUILESS_MAIN(TestSimulatedVending)
#include "tst_simulatedvending.moc"
