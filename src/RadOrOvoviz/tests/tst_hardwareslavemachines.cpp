/*
 * Runs the accessor for slave machine temperatures against two scripted peers and checks the
 * tenths of a degree it returns and the signals it sends. One board is brought up in initTestCase
 * and shared by the tests. A test usually calls report(), which sends a text from a peer and waits
 * until the master's temperature manager announces it, then reads a fresh accessor or counts its
 * signals. Nothing clears the readings between tests, so a test that compares values sends its own
 * first, while cleanup() restores the active flags and the simulation variable.
 */
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "LoopbackCanInterface.h"
#include "ScriptedSlaveMachine.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "bridge/hardware/SlaveMachines.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/RemoteTemperatureManager.h"
#include "multimachines/SlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "multimachines/commands/SlaveConfigurationCommands.h"
#include "product/Snack.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using MultiMachines::BaseSlaveMachine;
using MultiMachines::RemoteTemperatureManager;
using MultiMachines::SlaveMachinesManager;
using namespace zttools::envvar;

namespace {

// Each number serves twice, as the address its peer is built with and as the slave type written to
// the settings, so both uses must keep the same value.
constexpr int FirstAddress = 1313;
constexpr int SecondAddress = 1314;
// Upper limit in milliseconds. The waits end as soon as their condition holds, so a large value
// costs time mainly when something fails.
constexpr int Waiting = 20000;

// Copies the accessor's tenths into the list type of the expected values. The order is kept
// because the tests compare it too.
QList<int> readings(bridge::hardware::SlaveMachines const &accessor)
{
    QList<int> list;
    for (int const tenths : accessor.temperatures_dC())
        list << tenths;
    return list;
}

} // namespace

// The fridge temperatures of two real slave machines, initialised by the machine from its configuration over the
// loopback CAN link they share with the actuator board, each played by a scripted peer.
class TestHardwareSlaveMachines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void temperatures_data();
    void temperatures();
    void notANumber();
    void signalOncePerReading();
    void slaveActiveLater();
    void coldProductsSimulated();

private:
    SlaveMachinesManager *slaves() const { return m_board->machine()->slaveMachinesManager(); }
    ScriptedSlaveMachine *peer(BaseSlaveMachine::SlaveMachinesNumber number) const
    {
        return number == BaseSlaveMachine::FirstSlaveMachine ? m_first.get() : m_second.get();
    }
    // The master's side of a slave, where peer() is the far end of the link. The slot must hold a
    // MultiMachines::SlaveMachine, as the cast result is used directly.
    RemoteTemperatureManager *core(BaseSlaveMachine::SlaveMachinesNumber number) const
    {
        return qobject_cast<MultiMachines::SlaveMachine *>(slaves()->instance(number))->remoteTemperatureManager();
    }
    // Changes the flag on the master only. The peer is not told and stays attached, so an inactive
    // slave can still send readings.
    void setActive(BaseSlaveMachine::SlaveMachinesNumber number, bool active)
    {
        slaves()->instance(number)->setIsInitialized(active);
    }
    // The slave reports the text in its five bytes, zero-padded, and the master has it.
    bool report(BaseSlaveMachine::SlaveMachinesNumber number, QByteArray const &text)
    {
        // The spy has to exist before the peer sends, or a signal emitted during sendTemperature()
        // would be lost.
        QSignalSpy received(core(number), &RemoteTemperatureManager::fridgeTemperatureChanged);
        QByteArray padded = text;
        // A text may have five bytes at most: "4.1" gets two zeros, "-4.25" none.
        padded.append(QByteArray(5 - text.size(), '\0'));
        peer(number)->sendTemperature(padded);
        // wait() counts only signals that arrive after it starts; the count covers one that came
        // while sending.
        return received.wait(Waiting) || received.count() > 0;
    }

    // Before the fixture: the peers leave the link after the bus.
    std::unique_ptr<ScriptedSlaveMachine> m_first;
    std::unique_ptr<ScriptedSlaveMachine> m_second;
    std::unique_ptr<LoadedBoardFixture> m_board;
};

void TestHardwareSlaveMachines::initTestCase()
{
    // The notices must come back within the initialisation's sequence, on a loaded machine too.
    TimerScale::setFactor(0.25);
    LoadedBoardFixture::Options options;
    options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule
        | CoreEnvironment::UserSelectionManagerModule | CoreEnvironment::MultiMachinesModule;
    // Works on the fixture passed in, because m_board is assigned only after the constructor has
    // returned. The peers made here must exist by then, as the loop below uses them.
    options.prepareMachine = [this](LoadedBoardFixture &fixture) {
        int const master = CanZt::Address::cpuBoard();
        m_first = std::make_unique<ScriptedSlaveMachine>(FirstAddress, master);
        m_second = std::make_unique<ScriptedSlaveMachine>(SecondAddress, master);
        fixture.bench.canInterface()->attach(&m_first->board());
        fixture.bench.canInterface()->attach(&m_second->board());
        CanBusChannel::setGlobalTimeoutValue(30000);
    };
    m_board = std::make_unique<LoadedBoardFixture>(options);
    for (ScriptedSlaveMachine *slave : { m_first.get(), m_second.get() }) {
        // The handler is in place before the slaves are configured, so the first request is
        // already answered. The pointer is captured by value because the loop variable does not
        // outlive its round.
        slave->setHandler(CanZt::BANK_COMM_PARAMETER, [slave](QByteArray const &) {
            slave->sendPayload(ScriptedSlaveMachine::payTypeNotice());
            return true;
        });
    }
    QVERIFY(slaves());
    slaves()->setSlaveMachineInitialisationBlockedforABInit(false);
    // Types, names and the enabled flag are written before configureSlaveMachines is invoked,
    // since the machine sets up its slaves from them.
    MultiMachines::SlaveMachinesSettings *settings = m_board->group->configuration()->slaveMachinesSettings();
    settings->setSlaveMachineType(BaseSlaveMachine::FirstSlaveMachine, FirstAddress);
    settings->setSlaveMachineType(BaseSlaveMachine::SecondSlaveMachine, SecondAddress);
    settings->setSlaveMachineName(BaseSlaveMachine::FirstSlaveMachine, QStringLiteral("Snacks"));
    settings->setSlaveMachineName(BaseSlaveMachine::SecondSlaveMachine, QStringLiteral("Cold"));
    settings->setEnabled(true);
    // The method is looked up by name at run time, so renaming it fails here and not in the build.
    QVERIFY(QMetaObject::invokeMethod(m_board->machine(), "configureSlaveMachines"));
    QTRY_VERIFY_WITH_TIMEOUT(slaves()->isFirstSlaveMachineActive() && slaves()->isSecondSlaveMachineActive(), Waiting);
    // Active slaves alone do not show that the startup sequence has ended, so its flag is awaited
    // separately before the timers return to normal speed.
    QTRY_VERIFY_WITH_TIMEOUT(!slaves()->isSlaveMachineInitialisationAtMasterStartup(), Waiting);
    TimerScale::setFactor(1);
    // The timer's own requests stay out of the way.
    slaves()->stopRemoteTemperaturesTimer();
}

// Qt Test calls this after a failed test too, so an early return cannot leave a slave inactive or
// the simulation on for the next one.
void TestHardwareSlaveMachines::cleanup()
{
    EnvVars::ColdProductsSimulation.set(false);
    setActive(BaseSlaveMachine::FirstSlaveMachine, true);
    setActive(BaseSlaveMachine::SecondSlaveMachine, true);
}

void TestHardwareSlaveMachines::cleanupTestCase()
{
    // The board goes first because its CAN interface was given plain pointers to the peers'
    // boards.
    m_board.reset();
    m_second.reset();
    m_first.reset();
}

void TestHardwareSlaveMachines::temperatures_data()
{
    QTest::addColumn<bool>("firstActive");
    QTest::addColumn<bool>("secondActive");
    QTest::addColumn<QByteArray>("firstText");
    QTest::addColumn<QByteArray>("secondText");
    QTest::addColumn<QList<int>>("expected");
    // Two different values show a swap of the slots, and "7" shows that a text without a decimal
    // point still gives 70 tenths.
    QTest::newRow("both, first slot first")
        << true << true << QByteArray("4.1") << QByteArray("7") << QList<int> { 41, 70 };
    // The inactive slave sends its text as well, so 80 is missing because of the flag and not for
    // lack of a reading.
    QTest::newRow("first only") << true << false << QByteArray("3.5") << QByteArray("8.0") << QList<int> { 35 };
    QTest::newRow("second only") << false << true << QByteArray("3.5") << QByteArray("8.0") << QList<int> { 80 };
    QTest::newRow("none") << false << false << QByteArray("3.5") << QByteArray("8.0") << QList<int> {};
    QTest::newRow("negative") << true << true << QByteArray("-2.5") << QByteArray("-12") << QList<int> { -25, -120 };
    // Guards the sign: taking the whole part "-0" as an integer would lose the minus and give 1 in
    // place of -1.
    QTest::newRow("a tenth below zero") << true << true << QByteArray("-0.1") << QByteArray("0")
                                        << QList<int> { -1, 0 };
    // Halves round away from zero: 42.5 gives 43 and -42.5 gives -43, where cutting off would give
    // 42 and -42.
    QTest::newRow("rounded to the tenth")
        << true << true << QByteArray("4.25") << QByteArray("-4.25") << QList<int> { 43, -43 };
}

// Each active slot reports its last reading, first slot first; an inactive slave's reading is left out.
void TestHardwareSlaveMachines::temperatures()
{
    QFETCH(bool, firstActive);
    QFETCH(bool, secondActive);
    QFETCH(QByteArray, firstText);
    QFETCH(QByteArray, secondText);
    QFETCH(QList<int>, expected);
    QVERIFY(report(BaseSlaveMachine::FirstSlaveMachine, firstText));
    QVERIFY(report(BaseSlaveMachine::SecondSlaveMachine, secondText));
    // The manager keeps the text without its zero padding and with the unit added, "4.1 °C" for
    // "4.1", so the accessor has to get its number out of that form.
    QCOMPARE(core(BaseSlaveMachine::FirstSlaveMachine)->fridgeTemperature(),
        QString::fromLatin1(firstText) + QStringLiteral(" \u00B0C"));
    setActive(BaseSlaveMachine::FirstSlaveMachine, firstActive);
    setActive(BaseSlaveMachine::SecondSlaveMachine, secondActive);
    // Confirms that the flags took effect before the accessor's list is judged by them.
    QCOMPARE(slaves()->isFirstSlaveMachineActive(), firstActive);
    QCOMPARE(slaves()->isSecondSlaveMachineActive(), secondActive);
    bridge::hardware::SlaveMachines accessor(nullptr);
    QCOMPARE(readings(accessor), expected);
}

// A reading that is no number is left out with a Warning naming its slave; the other slave's still counts.
void TestHardwareSlaveMachines::notANumber()
{
    QVERIFY(report(BaseSlaveMachine::FirstSlaveMachine, "5.5"));
    QVERIFY(report(BaseSlaveMachine::SecondSlaveMachine, "--.-"));
    bridge::hardware::SlaveMachines accessor(nullptr);
    // The catcher must be there before readings() is called, as the warning is expected during
    // that read.
    LogCatcher log;
    // No placeholder stands for the unreadable value: the list is just shorter, so a position in
    // it does not identify a slot.
    QCOMPARE(readings(accessor), QList<int> { 55 });
    QString const slave = SlaveMachinesManager::slaveMachinesNumberToString(BaseSlaveMachine::SecondSlaveMachine);
    QVERIFY2(
        log.contains(
            QStringLiteral("Slave machine %1 reports a fridge temperature that is no number: --.- \u00B0C").arg(slave),
            LogLevel::Warning),
        qPrintable(log.messages().join('\n')));
}

// However often the connections are asked for, and across activity changes, one reading gives one signal.
void TestHardwareSlaveMachines::signalOncePerReading()
{
    bridge::hardware::SlaveMachines accessor(nullptr);
    QSignalSpy changed(&accessor, &kio::hardware::SlaveMachines::slaveMachineTemperatureChanged);
    // A second connection to the same manager would make one report count twice below.
    accessor.connectAllTemperatureManagers();
    accessor.connectAllTemperatureManagers();
    setActive(BaseSlaveMachine::FirstSlaveMachine, false);
    setActive(BaseSlaveMachine::FirstSlaveMachine, true);
    QVERIFY(report(BaseSlaveMachine::FirstSlaveMachine, "4.0"));
    // Checked right after report() with no wait of its own, so the accessor must have signalled by
    // the time the manager's signal has been seen. The counts add up over the test.
    QCOMPARE(changed.count(), 1);
    QVERIFY(report(BaseSlaveMachine::SecondSlaveMachine, "4.0"));
    QCOMPARE(changed.count(), 2);
    // The same text again is a reading of its own.
    QVERIFY(report(BaseSlaveMachine::SecondSlaveMachine, "4.0"));
    QCOMPARE(changed.count(), 3);
}

// A slave inactive when the accessor is made is connected once it becomes active.
void TestHardwareSlaveMachines::slaveActiveLater()
{
    setActive(BaseSlaveMachine::SecondSlaveMachine, false);
    bridge::hardware::SlaveMachines accessor(nullptr);
    QSignalSpy changed(&accessor, &kio::hardware::SlaveMachines::slaveMachineTemperatureChanged);
    // report() succeeds because the manager takes readings from an inactive slave too; only the
    // accessor stays silent.
    QVERIFY(report(BaseSlaveMachine::SecondSlaveMachine, "6.0"));
    QCOMPARE(changed.count(), 0);
    setActive(BaseSlaveMachine::SecondSlaveMachine, true);
    // connectAllTemperatureManagers() is not called here, so the accessor must make the connection
    // itself when the slave becomes active.
    QVERIFY(report(BaseSlaveMachine::SecondSlaveMachine, "6.5"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(report(BaseSlaveMachine::FirstSlaveMachine, "3.0"));
    QCOMPARE(changed.count(), 2);
    // The later 6.5 has replaced 6.0, giving 65. The extra parentheses keep the macro from
    // splitting the list at its comma.
    QCOMPARE(readings(accessor), (QList<int> { 30, 65 }));
}

// While cold products are simulated no slave's temperature is read or followed.
void TestHardwareSlaveMachines::coldProductsSimulated()
{
    // Gives the manager a reading first, so the empty list below comes from the simulation and not
    // from missing data.
    QVERIFY(report(BaseSlaveMachine::FirstSlaveMachine, "2.0"));
    // Set before the accessor is made, so its construction already runs under simulation.
    EnvVars::ColdProductsSimulation.set(true);
    bridge::hardware::SlaveMachines accessor(nullptr);
    QSignalSpy changed(&accessor, &kio::hardware::SlaveMachines::slaveMachineTemperatureChanged);
    accessor.connectAllTemperatureManagers();
    QVERIFY(accessor.temperatures_dC().empty());
    QVERIFY(!accessor.remoteTemperatureManager(BaseSlaveMachine::FirstSlaveMachine));
    // Still arrives, since report() listens to the manager directly and not through the accessor.
    QVERIFY(report(BaseSlaveMachine::FirstSlaveMachine, "2.5"));
    QCOMPARE(changed.count(), 0);
}

// Provides the core event loop that the waits need, without a GUI.
QTEST_GUILESS_MAIN(TestHardwareSlaveMachines)
#include "tst_hardwareslavemachines.moc"
