/*
 * Checks which sound emitter the machine builds for the speaker setting, and that beeps requested
 * by method name reach the buzzer output in order and for their full length. Each test fills its
 * settings object first, because the fixture takes it over by move. The beep test swaps in a
 * recording output controller and judges the result by the recorded switches and the gpio value
 * file.
 */
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RecordingOutputController.h"
#include "TestCoreEnvironment.h"

#include "machine/Machine.h"
#include "sound/Buzzer.h"
#include "sound/Speaker.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

// Shared by the controller's output map, the gpio directory and the value file read at the end;
// all three must name the same pin.
constexpr int BuzzerGpio = 21;

} // namespace

// The machine hub's one sound emitter and the beeps that QML asks of it.
class TestMachineSound : public QObject
{
    Q_OBJECT

private slots:
    void emitterFollowsTheSpeakerSetting_data();
    void emitterFollowsTheSpeakerSetting();
    void beepsAskedByQml();
};

void TestMachineSound::emitterFollowsTheSpeakerSetting_data()
{
    QTest::addColumn<bool>("hasSpeaker");

    QTest::newRow("buzzer") << false;
    QTest::newRow("speaker") << true;
}

void TestMachineSound::emitterFollowsTheSpeakerSetting()
{
    QFETCH(bool, hasSpeaker);

    auto settings = std::make_unique<TestCoreSettings>();
    settings->m_hasSpeaker = hasSpeaker;
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    CoreEnvironmentFixture fixture(options, std::move(settings));
    SoundEmitter *emitter = fixture.environment()->machine()->soundEmitter();
    QVERIFY(emitter);
    // The two casts are checked as a pair, so an emitter that is neither type, or the wrong one,
    // fails in both rows.
    QCOMPARE(dynamic_cast<Speaker *>(emitter) != nullptr, hasSpeaker);
    QCOMPARE(dynamic_cast<Buzzer *>(emitter) != nullptr, !hasSpeaker);
}

void TestMachineSound::beepsAskedByQml()
{
    // Filled by the factory below through a reference capture, so it must be declared before the
    // fixture. It stays null unless the fixture's construction calls the factory.
    RecordingOutputController *controller = nullptr;
    auto settings = std::make_unique<TestCoreSettings>();
    settings->controllerFactory = [&controller] {
        return controller = new RecordingOutputController({ { HardwareEnvironment::OutputBuzzer, BuzzerGpio } });
    };
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule;
    options.platform = HardwareEnvironment::PlatformBoard;
    CoreEnvironmentFixture fixture(options, std::move(settings));
    QVERIFY(controller);
    QVERIFY(QDir().mkpath(Path::instance()->gpioPath() + QStringLiteral("gpio%1").arg(BuzzerGpio)));
    Machine *machine = fixture.environment()->machine();

    // Negative numbers are refused: as counts they would be billions of beeps.
    LogCatcher catcher;
    // invokeMethod returns true once the method is found and called, even if the request is then
    // refused; the refusal shows only in the log.
    QVERIFY(QMetaObject::invokeMethod(machine, "emitBuzzersSound", Q_ARG(int, -1), Q_ARG(int, 50), Q_ARG(int, 0)));
    QVERIFY(QMetaObject::invokeMethod(machine, "emitBuzzerSound", Q_ARG(int, -50)));
    // The second line reads "1 -50 0": a single beep goes through emitBuzzersSound as one beep
    // with no pause.
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        (QStringList { "void Machine::emitBuzzersSound(int, int, int) : Negative beep request refused: -1 50 0 ",
            "void Machine::emitBuzzersSound(int, int, int) : Negative beep request refused: 1 -50 0 " }));

    // Two beeps and then one make three, each an on and an off, hence the six switches awaited.
    QVERIFY(QMetaObject::invokeMethod(machine, "emitBuzzersSound", Q_ARG(int, 2), Q_ARG(int, 40), Q_ARG(int, 20)));
    QVERIFY(QMetaObject::invokeMethod(machine, "emitBuzzerSound", Q_ARG(int, 30)));
    QVERIFY(controller->waitForSwitches(6));
    QList<RecordingOutputController::Switch> const switches = controller->switches();
    QCOMPARE(switches.size(), 6);
    QList<qint64> const durations { 40, 40, 30 };
    // Beep n owns switches 2n and 2n+1: the last one is 4 and 5 and must span at least 30 ms, or
    // 30000000 ns. Only the lower bound is checked, since a loaded machine may stretch a beep.
    for (int beep = 0; beep < 3; ++beep) {
        QVERIFY(switches.at(2 * beep).on);
        QVERIFY(!switches.at(2 * beep + 1).on);
        QVERIFY(switches.at(2 * beep + 1).nsecs - switches.at(2 * beep).nsecs >= durations.at(beep) * 1000000);
    }
    QCOMPARE(readTextFile(Path::instance()->gpioPath() + QStringLiteral("gpio%1/value").arg(BuzzerGpio)),
        QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestMachineSound)
#include "tst_machinesound.moc"
