/*
 * Drives one HardwareEnvironment through its life: built once with a settings object, given
 * modules, subtypes, a controller, a client and a cup sensor, then torn down. Tests run in the
 * order of their slots and share that instance, its settings and a temporary system root, so what
 * one leaves behind is what the next one meets. Output is checked by catching log lines around a
 * call. Because a second environment ends the process, other machine models and fatal cases run in
 * a child process that answers through its exit code and output.
 */
#include "DeathTest.h"
#include "FakeDodivevavBoard.h"
#include "Log.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "TestHardware.h"
#include "VersionNumber.h"
#include "canbus/CanZt.h"
#include "cupsensor/SimulatedCupSensor.h"
#include "envvar/EnvVars.h"
#include "physicalbuttons/PhysicalButtons.h"

#include <QDir>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Keeps Info lines logged under the global module, so that lines of other levels or modules do not
// disturb a test that compares the whole list. Order is that of logging.
QStringList infoLines(LogLineCatcher const &catcher)
{
    QStringList lines;
    for (LogLineCatcher::Line const &line : catcher.lines) {
        if (line.level == LogLevel::Info && line.modules.contains(Log::Global))
            lines.append(line.message);
    }
    return lines;
}

// Cases that end the process, run in a child copy of this program.
void deathCase(QString const &name)
{
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    // Static and created ahead of the environments below, so it outlives them: statics are
    // destroyed in reverse order of construction, and the environments hold a plain pointer to it.
    static TestHardwareSettings settings;
    if (name == QLatin1String("secondEnvironment")) {
        static HardwareEnvironment first(HardwareEnvironment::NewFenzo, &settings);
        // The first environment is complete and registered at this point; this second construction
        // is the step expected to end the process.
        static HardwareEnvironment second(HardwareEnvironment::NewFenzo, &settings);
    } else if (name == QLatin1String("nullSettings")) {
        static HardwareEnvironment environment(HardwareEnvironment::NewFenzo, nullptr);
    } else if (name == QLatin1String("nullController")) {
        // Construction succeeds with an empty factory. The null controller is noticed in
        // createEnvironment(), which is why that call is part of this case while the null settings
        // case needs the constructor alone.
        settings.controllerFactory = nullptr;
        static HardwareEnvironment environment(HardwareEnvironment::NewFenzo, &settings);
        environment.createEnvironment();
    } else if (name == QLatin1String("i2cModule")) {
        static HardwareEnvironment environment(HardwareEnvironment::NewFenzo, &settings);
        environment.setHardwareModules(HardwareEnvironment::I2CModule);
        environment.createEnvironment();
    } else if (name.startsWith(QLatin1String("veltaMiravelSubtype"))) {
        // Answers the two flags the subtype adjusts through the exit code: jug + 2 x parallel steps.
        static HardwareEnvironment environment(HardwareEnvironment::VeltaMiravel, &settings);
        // The prefix "veltaMiravelSubtype" is 19 characters long, so mid(19) leaves the number:
        // "veltaMiravelSubtype8" gives 8. With jug and parallel steps both on, the exit code is
        // then 1 + 2 = 3.
        environment.setModelSubtype(HardwareSettings::MachineModelSubtype(name.mid(19).toInt()));
        std::exit((settings.hasJugSupport() ? 1 : 0) + (settings.hasParallelStepSupport() ? 2 : 0));
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, and that order matters.
// Moving, adding or removing a slot can change the modules, subtype, client or cup sensor that
// later slots start from.
class TestHardwareEnvironment_ : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void constructionFillsTheHost();
    // Has to stay ahead of moduleListing: it expects dodivevavChanged once for the creation of the
    // client, and the client survives unloading. If a listing row with the Dodivevav module ran
    // first, the client would already exist and the count would be 0.
    void modulesCreatedAndUnloaded();
    void moduleListing_data();
    void moduleListing();
    void controllerSignalsAreRelayed();
    void modelAndSubtype();
    void veltaMiravelSubtypeAdjustsSettings_data();
    void veltaMiravelSubtypeAdjustsSettings();
    void deviceOperationsForwardToTheController();
    void tamberOutputs_data();
    void tamberOutputs();
    void tamberOutputsReachTheBoardOnlyOnBoardPlatform();
    void actuatorBoardLookups();
    void systemKeyVersion();
    void noSystemKeyOnTheDesktop();
    // Leaves its simulated sensor in the environment on purpose; the next slot begins by unloading
    // it.
    void cupSensorCreatedOnce();
    void cupSensorLoopEndsWithTheModules();
    void canStackReadsTheEnvironment();
    void revisionString_data();
    void revisionString();
    void fatalConstruction_data();
    void fatalConstruction();

private:
    // The name starts with a slash and is appended to the root, so "/proc/cpuinfo" lands inside
    // the temporary folder. With an empty root it would be the real system path, so a test that
    // clears the root must put it back.
    QString systemFile(QString const &name) const { return Path::instance()->systemRoot() + name; }

    // Members are destroyed in reverse order, which puts the environment first, then the settings
    // it points to, and the folder that holds their files last.
    QTemporaryDir m_root;
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
};

void TestHardwareEnvironment_::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Comes before the settings and the environment are built, so that paths resolved from then on
    // lie in the temporary folder.
    initTestPaths(m_root);
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    m_settings = std::make_unique<TestHardwareSettings>();
    // The constructor refuses to run while another environment is registered, so the global
    // pointer must still be null here.
    QVERIFY(!gHardwareEnv);
    m_environment = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
}

void TestHardwareEnvironment_::cleanupTestCase()
{
    // The environment goes before the settings because it keeps a raw pointer to them. Its
    // destruction also clears gHardwareEnv, which the next line confirms.
    m_environment.reset();
    QVERIFY(!gHardwareEnv);
    m_settings.reset();
}

void TestHardwareEnvironment_::constructionFillsTheHost()
{
    QCOMPARE(gHardwareEnv, m_environment.get());
    QCOMPARE(hardwareSettings(), m_settings.get());
    QCOMPARE(m_environment->platform(), 1);
    QCOMPARE(m_environment->operatingSystem(), HardwareEnvironment::Linux);
    QVERIFY(!m_environment->isDebugMode());
    QVERIFY(m_environment->isDesktopCustomerApp());
    QVERIFY(!m_environment->isStandaloneMode());
    QCOMPARE(m_environment->hardwareModules(), HardwareEnvironment::HardwareModules());
    // Construction alone creates no controller. One appears with instantiateModules() and is gone
    // again after unloadModules().
    QVERIFY(!m_environment->hardwareController());
    QCOMPARE(HardwareEnvironment::systemKeyFamily(), 2);

    m_environment->setApplicationVersion(1, 4, 13);
    QCOMPARE(m_environment->applicationVersionString(), QStringLiteral("1.4.13"));
    QCOMPARE(m_environment->applicationVersionDescriptionString(), QStringLiteral("1.4.13 Release"));
}

void TestHardwareEnvironment_::moduleListing_data()
{
    // Flags are carried as int and cast back in the test. The states follow the fixed order of the
    // names listed there: buttons, SPI, digital outputs, I2C, Dodivevav. "ON " has a trailing
    // blank so that it is as wide as "OFF".
    QTest::addColumn<int>("modules");
    QTest::addColumn<QStringList>("states");

    QTest::newRow("buttons and dodivevav")
        << int(HardwareEnvironment::PhysicalButtonsModule | HardwareEnvironment::DodivevavModule)
        << QStringList { "ON ", "OFF", "OFF", "OFF", "ON " };
    QTest::newRow("none") << 0 << QStringList { "OFF", "OFF", "OFF", "OFF", "OFF" };
    // As the last row, this one decides the module set that later tests start from, since
    // moduleListing does not reset it.
    QTest::newRow("digital outputs") << int(HardwareEnvironment::BoardDigitalOutputModule)
                                     << QStringList { "OFF", "OFF", "ON ", "OFF", "OFF" };
}

void TestHardwareEnvironment_::moduleListing()
{
    QFETCH(int, modules);
    QFETCH(QStringList, states);

    m_environment->setHardwareModules(HardwareEnvironment::HardwareModules(modules));
    // Catching starts after the flags are set, and the lines are copied before unloading, so the
    // list holds just what instantiateModules() logs and can be compared whole.
    LogLineCatcher catcher;
    m_environment->instantiateModules();
    QStringList const lines = infoLines(catcher);
    m_environment->unloadModules();

    QStringList const names { "PhysicalButtonsModule", "SpiModule", "BoardDigitalOutputModule", "I2CModule",
        "DodivevavModule" };
    QStringList expected { QStringLiteral("[Hardware modules]---------------------- "),
        QStringLiteral("           Hardware controller [ \"newfenzo\" ] ") };
    // A module that is off is still listed. Names are right-aligned to 30 characters, and the
    // blank after the closing bracket belongs to the logged text.
    for (int i = 0; i < names.size(); ++i)
        expected.append(QStringLiteral("%1 [ %2 ] ").arg(names.at(i), 30).arg(states.at(i)));
    QCOMPARE(lines, expected);
    // Index 2 is the first module line, after the two header lines. "PhysicalButtonsModule" has 21
    // characters, so in a field of 30 it starts at column 9.
    QCOMPARE(lines.at(2).indexOf(QStringLiteral("PhysicalButtonsModule")), 30 - 21);
}

void TestHardwareEnvironment_::modulesCreatedAndUnloaded()
{
    TestOutputController *controller = nullptr;
    // The lambda writes to a local variable of this test, so it must not stay in the shared
    // settings once the function returns. The last line of the test replaces it with one that
    // captures nothing.
    m_settings->controllerFactory = [&controller] { return controller = new TestOutputController(); };
    m_environment->setHardwareModules(HardwareEnvironment::PhysicalButtonsModule
        | HardwareEnvironment::BoardDigitalOutputModule | HardwareEnvironment::DodivevavModule);
    // Connected before the modules are created; otherwise the signal for the new client would be
    // missed.
    QSignalSpy dodivevavChanged(m_environment.get(), &HardwareEnvironment::dodivevavChanged);

    m_environment->instantiateModules();
    QCOMPARE(m_environment->hardwareController(), controller);
    QCOMPARE(controller->boardDigitalIOCreations, 1);
    QCOMPARE(m_environment->physicalButtons(), PhysicalButtons::instance());
    QVERIFY(!PhysicalButtons::instance()->reader());
    Dodivevav *client = m_environment->dodivevav();
    QVERIFY(client);
    QCOMPARE(client->parent(), m_environment.get());
    QVERIFY(client->isInLocalMode());
    QCOMPARE(dodivevavChanged.count(), 1);
    // Reads the client through the meta-object system, which proves that the property is declared
    // and returns the same pointer as the getter.
    QCOMPARE(m_environment->property("dodivevav").value<Dodivevav *>(), client);

    LogLineCatcher catcher;
    m_environment->unloadModules();
    QVERIFY(!m_environment->hardwareController());
    QVERIFY(!m_environment->physicalButtons());
    QStringList const debug = caughtMessages(catcher, LogLevel::Debug);
    // Exactly two lines, in this order: the buttons are unloaded before the controller. The client
    // has no line because it is not unloaded.
    QCOMPARE(debug.size(), 2);
    QCOMPARE(
        debug.at(0), QStringLiteral("virtual void HardwareEnvironment::unloadModules() unloading PhysicalButtons "));
    QVERIFY(debug.at(1).endsWith(QStringLiteral("unloading HardwareController ")));

    // The client stays: a second instantiation does not create another one.
    m_environment->instantiateModules();
    QCOMPARE(m_environment->dodivevav(), client);
    QCOMPARE(dodivevavChanged.count(), 1);
    m_environment->unloadModules();
    // Undoes the shared changes, so that the following tests begin without modules and with a
    // factory of their own type.
    m_environment->setHardwareModules(HardwareEnvironment::NoHardwareModule);
    m_settings->controllerFactory = [] { return new TestOutputController(); };
}

void TestHardwareEnvironment_::controllerSignalsAreRelayed()
{
    m_environment->instantiateModules();
    AbstractHardwareController *controller = m_environment->hardwareController();
    // The spies sit on the environment while the signals are emitted on the controller, so a
    // recorded value proves the relay. The environment, not the controller, is what listeners
    // connect to.
    QSignalSpy pressed(m_environment.get(), &HardwareEnvironment::buttonPressed);
    QSignalSpy longPressed(m_environment.get(), &HardwareEnvironment::buttonLongPressed);
    QSignalSpy rising(m_environment.get(), &HardwareEnvironment::gpioRising);
    QSignalSpy falling(m_environment.get(), &HardwareEnvironment::gpioFalling);
    emit controller->buttonPressed(3);
    emit controller->buttonLongPressed(4);
    emit controller->gpioRising(5);
    emit controller->gpioFalling(6);
    // The four numbers differ, so two crossed connections would show up. value(0) on an empty spy
    // yields an invalid variant that converts to 0, so a lost signal fails the comparison instead
    // of reading past the end.
    QCOMPARE(pressed.value(0).value(0).toInt(), 3);
    QCOMPARE(longPressed.value(0).value(0).toInt(), 4);
    QCOMPARE(rising.value(0).value(0).toInt(), 5);
    QCOMPARE(falling.value(0).value(0).toInt(), 6);
    m_environment->unloadModules();
}

void TestHardwareEnvironment_::modelAndSubtype()
{
    HardwareEnvironment &environment = *m_environment;
    QCOMPARE(environment.modelName(), QStringLiteral("newfenzo"));
    QCOMPARE(environment.databaseModelName(), QStringLiteral("newfenzo"));
    // A name in the settings takes precedence over the model name. While it is empty,
    // databaseModelName() falls back to the model, as the comparison above shows, so clearing it
    // restores the default.
    m_settings->databaseModelName = QStringLiteral("fenzo");
    QCOMPARE(environment.databaseModelName(), QStringLiteral("fenzo"));
    m_settings->databaseModelName.clear();

    QVERIFY(environment.isNewFenzo());
    QVERIFY(!environment.isTamber());
    QVERIFY(!environment.isVeltaMiravel());

    // The subtype is stored in the settings, not just in the environment, and may switch feature
    // flags there as a side effect.
    environment.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QCOMPARE(m_settings->modelSubtype(), HardwareSettings::SubtypeNewFenzoStd);
    QVERIFY(environment.isNewFenzoStd());
    QVERIFY(!environment.isNewFenzoTossani());
    QVERIFY(m_settings->hasJugSupport());

    // Subtype 8 only means full instant on the VeltaMiravel.
    environment.setModelSubtype(HardwareSettings::SubtypeVeltaMiravelFullInstant);
    QVERIFY(!m_settings->hasParallelStepSupport());
    // The predicate looks at the model as well as the subtype: the stored number is the full
    // instant one, yet the answer is false on a NewFenzo.
    QVERIFY(!environment.isVeltaMiravelFullInstant());

    environment.setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    QVERIFY(environment.isNewFenzoTossani());
    QVERIFY(!m_settings->hasJugSupport());
    // The Tossani subtype has switched the jug off in the settings shared by all tests, so the
    // flag is put back by hand.
    m_settings->m_hasJugSupport = true;

    environment.setDispensingLightIdleStatus(true);
    QVERIFY(m_settings->dispensingLightIdleStatus);
    environment.setDispensingLightIdleStatus(false);
}

void TestHardwareEnvironment_::veltaMiravelSubtypeAdjustsSettings_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("flags"); // jug + 2 x parallel steps

    // Read as bits: 1 is the jug alone, 0 neither flag, and 3 the jug plus parallel steps (1 + 2).
    QTest::newRow("standard") << 2 << 1;
    QTest::newRow("tossani: no jug") << 6 << 0;
    QTest::newRow("full instant: parallel steps") << 8 << 3;
}

void TestHardwareEnvironment_::veltaMiravelSubtypeAdjustsSettings()
{
    QFETCH(int, subtype);
    QFETCH(int, flags);

    // The model is fixed at construction and this process already holds a NewFenzo environment, so
    // a VeltaMiravel one needs a child process. The subtype travels in the case name.
    DeathResult const result = runDeathCase(QStringLiteral("veltaMiravelSubtype%1").arg(subtype));
    // Checked before the exit code, because a child that did not finish has no meaningful code to
    // compare. Its output is shown as the reason.
    QVERIFY2(result.finished, qPrintable(result.output));
    QCOMPARE(result.exitCode, flags);
}

void TestHardwareEnvironment_::deviceOperationsForwardToTheController()
{
    // Relies on the preceding tests having unloaded their modules, so that there is no controller
    // yet.
    HardwareEnvironment &environment = *m_environment;
    // Without a controller every operation is neutral.
    QVERIFY(!environment.setDeviceEnabled(HardwareEnvironment::OutputDispensingLight, true));
    QVERIFY(!environment.setParallelCoinValidatorDeviceEnabled(true));
    QCOMPARE(environment.deviceSetting(HardwareEnvironment::DeviceSettingSpeakerVolume), 0);

    m_environment->instantiateModules();
    LogLineCatcher catcher;
    // The controller exists now but the operations still answer false: having a controller is not
    // enough, it must also support the device.
    QVERIFY(!environment.setDeviceEnabled(HardwareEnvironment::OutputDispensingLight, true));
    QVERIFY(!environment.setParallelCoinValidatorDeviceEnabled(true));
    QVERIFY(environment.setDeviceSetting(HardwareEnvironment::DeviceSettingBrightness, 50)); // desktop: nothing done
    QVERIFY(!environment.setDeviceSetting(HardwareEnvironment::DeviceSettingContrast, 5));
    QVERIFY(!environment.setDeviceSetting(HardwareEnvironment::DeviceSetting(9), 5));
    // Still 0 after the accepted 50 above, because on the desktop that call reports success
    // without changing anything.
    QCOMPARE(environment.deviceSetting(HardwareEnvironment::DeviceSettingBrightness), 0);
    QCOMPARE(environment.settingScale(HardwareEnvironment::DeviceSettingSpeakerVolume), std::make_pair(0, 0));
    // The comparison is exact, so it also shows that the accepted brightness, the refused setting
    // 9 and the device calls log nothing at debug level.
    QCOMPARE(caughtMessages(catcher, LogLevel::Debug),
        (QStringList { "virtual bool AbstractHardwareController::setContrast(int) Contrast adjustment not implemented "
                       "yet ",
            "virtual std::pair<int, int> AbstractHardwareController::speakerVolumeScale() const Speaker volume scale "
            "unavailable " }));
    m_environment->unloadModules();
}

void TestHardwareEnvironment_::tamberOutputs_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("gpio");

    // Known outputs 0 to 4 map to consecutive pins, output + 9: the LED, output 2, is on pin 11.
    // Values on either side of that range give -1.
    QTest::newRow("dispensing light") << 0 << 9;
    QTest::newRow("counter") << 1 << 10;
    QTest::newRow("led") << 2 << 11;
    QTest::newRow("led 2") << 3 << 12;
    QTest::newRow("spare") << 4 << 13;
    QTest::newRow("unknown") << 5 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestHardwareEnvironment_::tamberOutputs()
{
    QFETCH(int, output);
    QFETCH(int, gpio);

    LogLineCatcher catcher;
    QCOMPARE(m_environment->gpioTamber(HardwareEnvironment::OutputTamber(output)), gpio);
    // Taken before setOutputEnabled() below, so that an error logged by that call could not be
    // counted here. Output 5 gives -1 and expects one error; output 2 gives 11 and expects none.
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.filter(QStringLiteral("Device unknown, impossible get gpio")).size(), gpio < 0 ? 1 : 0);
    // Succeeds even for the unknown outputs, since on the desktop the call has nothing to send.
    QVERIFY(m_environment->setOutputEnabled(HardwareEnvironment::OutputTamber(output), true));
}

void TestHardwareEnvironment_::tamberOutputsReachTheBoardOnlyOnBoardPlatform()
{
    FakeDodivevavBoard board;
    QVERIFY(board.start());
    Dodivevav client(QStringLiteral("127.0.0.1"), Dodivevav::ModeLocal);
    board.attach(client);
    client.init(false);
    // The connection is made asynchronously, so the test waits for the board to see it before it
    // switches any output.
    QTRY_VERIFY_WITH_TIMEOUT(board.connectionCount(Dodivevav::InterfaceServer) > 0, 20000);
    // Remembered because the client used here lives on the stack; the environment must get its
    // former one back before this function returns.
    Dodivevav *previous = m_environment->dodivevav();
    m_environment->setDodivevav(&client);

    // On the desktop nothing is sent; the same socket then carries the board platform's frame.
    QVERIFY(m_environment->setOutputEnabled(HardwareEnvironment::OutputTamberLed1, true));
    m_environment->setPlatform(HardwareEnvironment::PlatformBoard);
    QVERIFY(m_environment->setOutputEnabled(HardwareEnvironment::OutputTamberDispensingLight, true));
    // The bit position is the pin number from tamberOutputs_data: pin 9 gives 512. The comparison
    // is exact, so bit 11 of LED 1, requested earlier on the desktop, must not be set.
    QTRY_COMPARE_WITH_TIMEOUT(board.outputs(), quint32(1u << 9), 20000);
    QVERIFY(m_environment->setOutputEnabled(HardwareEnvironment::OutputTamberDispensingLight, false));
    QVERIFY(m_environment->setOutputEnabled(HardwareEnvironment::OutputTamberLed2, true));
    // The light is switched off and LED 2 on, so bit 9 must have gone and bit 12 alone remains,
    // which is 4096.
    QTRY_COMPARE_WITH_TIMEOUT(board.outputs(), quint32(1u << 12), 20000);

    // Later tests count on the desktop platform and on a client that still exists, so both are
    // restored here.
    m_environment->setPlatform(HardwareEnvironment::PlatformDesktop);
    m_environment->setDodivevav(previous);
}

void TestHardwareEnvironment_::actuatorBoardLookups()
{
    HardwareEnvironment &environment = *m_environment;
    auto *board = new ActuatorBoardSettings();
    board->addIO(InputsOutputs::IOEspresso1Output, 21);
    board->addRemoteIO(InputsOutputs::IODoorLight, 3);
    // Board settings are filed under a subtype, and the lookups use the entry of the subtype that
    // is current at the time of the call.
    m_settings->addActuatorBoardSettings(HardwareSettings::SubtypeNewFenzoStd, board);
    environment.setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QCOMPARE(environment.actuatorBoardIO(InputsOutputs::IOEspresso1Output), 21);
    QCOMPARE(environment.actuatorBoardDigitalIO(InputsOutputs::IODoorLight), 3);
    // The reverse lookup: number 21 leads back to the identifier it was registered for above.
    QCOMPARE(environment.actuatorBoardUUID(21), int(InputsOutputs::IOEspresso1Output));

    LogLineCatcher catcher;
    // No board is registered for this subtype. Callers then get 255 from all three lookups, so 255
    // has to be treated as "no such input or output", and an error is logged for each of the three
    // calls.
    environment.setModelSubtype(HardwareSettings::SubtypeTamberTossani);
    QCOMPARE(environment.actuatorBoardIO(InputsOutputs::IOEspresso1Output), 255);
    QCOMPARE(environment.actuatorBoardDigitalIO(InputsOutputs::IODoorLight), 255);
    QCOMPARE(environment.actuatorBoardUUID(21), 255);
    QCOMPARE(caughtMessages(catcher, LogLevel::Error)
                 .filter(QStringLiteral("Model subtype not set or supported in HardwareSettings"))
                 .size(),
        3);
}

void TestHardwareEnvironment_::cupSensorCreatedOnce()
{
    LogLineCatcher catcher;
    // A type that cannot be created here leaves the environment without a sensor, so a later
    // request with another type can still succeed.
    QVERIFY(!m_environment->createCupSensor(AbstractCupSensor::CupSensorTypeVl6180x, 0));
    QVERIFY(!m_environment->cupSensor());
    QVERIFY(caughtMessages(catcher, LogLevel::Error).filter(QStringLiteral("Invalid cup sensor type !")).size() == 1);

    QVERIFY(m_environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated, 0));
    AbstractCupSensor *sensor = m_environment->cupSensor();
    QVERIFY(qobject_cast<SimulatedCupSensor *>(sensor));
    QCOMPARE(sensor->parent(), m_environment.get());

    // The existing sensor wins: the request fails whatever its type, and the pointer handed out
    // earlier stays valid.
    QVERIFY(!m_environment->createCupSensor(AbstractCupSensor::CupSensorTypeVeltMirAB, 0));
    QCOMPARE(m_environment->cupSensor(), sensor);
    QVERIFY(
        caughtMessages(catcher, LogLevel::Error).filter(QStringLiteral(": Cup sensor already created !")).size() == 1);
}

// The simulated sensor's loop reads on a thread of its own and reports into the modules: unloading them ends the
// loop, joined, and the sensor before anything else.
void TestHardwareEnvironment_::cupSensorLoopEndsWithTheModules()
{
    using zttools::envvar::EnvVar;
    using zttools::envvar::EnvVars::CupSensorSimulationFilePath;
    // The sensor of the test before goes with it.
    m_environment->unloadModules();
    QVERIFY(!m_environment->cupSensor());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString const values = folder.filePath(QStringLiteral("cup.txt"));
    QVERIFY(writeFile(values, "200\n"));
    // The path is needed just while the sensor is created. It is taken away right afterwards, and
    // the sensor still reads 200 from the file, so it does not look the variable up again.
    CupSensorSimulationFilePath.set(values);
    QVERIFY(m_environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated, 0));
    CupSensorSimulationFilePath.setStringValueOpt(EnvVar::ValueType::Env, {});
    // A QPointer turns null when its object is destroyed, so the check after unloading can tell
    // that the sensor is really gone and not merely forgotten by the environment.
    QPointer<AbstractCupSensor> sensor = m_environment->cupSensor();
    QVERIFY(sensor && sensor->hasPollingLoop());
    QVERIFY(sensor->startMeasureLoop());
    // The value arrives from the loop's own thread, so it is polled for up to ten seconds instead
    // of being read once.
    QTRY_COMPARE_WITH_TIMEOUT(int(sensor->rawValue()), 200, 10000);

    LogLineCatcher catcher;
    m_environment->unloadModules();
    QVERIFY(sensor.isNull());
    QVERIFY(!m_environment->cupSensor());
    QStringList const debug = caughtMessages(catcher, LogLevel::Debug);
    QVERIFY2(!debug.isEmpty(), "nothing unloaded");
    QCOMPARE(debug.first(), QStringLiteral("virtual void HardwareEnvironment::unloadModules() unloading CupSensor "));
    QCOMPARE(caughtMessages(catcher, LogLevel::Info).filter(QStringLiteral("stopMeasureLoop() : Got it")).size(), 1);
}

void TestHardwareEnvironment_::canStackReadsTheEnvironment()
{
    // The address functions take no argument here and ask the global environment at the time of
    // the call. That is why the second subtype gives 1075 after 1076 without anything being
    // rebuilt.
    m_environment->setModelSubtype(HardwareSettings::SubtypeNewFenzoTossani);
    QCOMPARE(CanZt::Address::actuatorBoard(), 1076);
    QCOMPARE(CanZt::Address::cpuBoard(), CanZt::Address::cpuBoard(HardwareEnvironment::NewFenzo));
    m_environment->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    QCOMPARE(CanZt::Address::actuatorBoard(), 1075);
}

void TestHardwareEnvironment_::systemKeyVersion()
{
    QString const file = Path::instance()->systemKeyVersionsFile();
    // The failing inputs have to come first. An empty result is not kept, so the file is read
    // again on the next call, whereas the first valid version stops further reading.
    QFile::remove(file);
    {
        LogLineCatcher catcher;
        QCOMPARE(HardwareEnvironment::systemKeyVersion().size(), 0);
        QStringList const errors = caughtMessages(catcher, LogLevel::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors.first().startsWith(
            QStringLiteral("static VersionNumber HardwareEnvironment::systemKeyVersion() Failed opening systemkey "
                           "versions file  ")));
    }

    QVERIFY(writeFile(file, "kernel_4-1\nrootfs_2-0-0-1\n"));
    // Must be announced before the call. Qt Test also fails the test if the expected warning never
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, "Reached end of file, no core version found !");
    QCOMPARE(HardwareEnvironment::systemKeyVersion().size(), 0);

    // The first core line has three numbers where four are needed. It ends in an empty version,
    // and the well-formed core line after it is not used in its place.
    QVERIFY(writeFile(file, "kernel_4-1\ncore_1-0-15\ncore_1-0-16-0\n"));
    {
        LogLineCatcher catcher;
        QCOMPARE(HardwareEnvironment::systemKeyVersion().size(), 0);
        QVERIFY(!m_environment->hasCpuInfoUpdated());
        QStringList const errors = caughtMessages(catcher, LogLevel::Error);
        // Counted over both calls in this block, the direct one and hasCpuInfoUpdated().
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors.first().endsWith(QStringLiteral("Invalid version string format: \"core_1-0-15\" ")));
    }

    QVERIFY(writeFile(file, "kernel_4-1\ncore_1-0-14-9\n"));
    QCOMPARE(HardwareEnvironment::systemKeyVersion().toString(), QStringLiteral("1.0.14.9"));
    QVERIFY(!m_environment->hasCpuInfoUpdated());

    // The first valid version is kept for the life of the process.
    QVERIFY(writeFile(file, "core_1-0-15-1\n"));
    QCOMPARE(HardwareEnvironment::systemKeyVersion().toString(), QStringLiteral("1.0.14.9"));
}

// A desktop without a system root has no board image: nothing is read, nothing reported as an error.
void TestHardwareEnvironment_::noSystemKeyOnTheDesktop()
{
    HardwareEnvironment::forgetSystemKeyVersion();
    QVERIFY(writeFile(Path::instance()->systemKeyVersionsFile(), "core_1-0-24-3\n"));
    // The file is written while the root is set, because its path lies below it. The root is
    // cleared afterwards for the two calls under test.
    QString const root = Path::instance()->systemRoot();
    Path::instance()->setSystemRoot(QString());
    LogLineCatcher catcher;
    VersionNumber const version = HardwareEnvironment::systemKeyVersion();
    bool const cpuInfo = m_environment->hasCpuInfoUpdated();
    // Restored before the first comparison: a failing QCOMPARE returns from the function at once
    // and would leave the following tests without a root.
    Path::instance()->setSystemRoot(root);
    QCOMPARE(version.size(), 0);
    QVERIFY(!cpuInfo);
    QCOMPARE(caughtMessages(catcher, LogLevel::Error), QStringList());
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning), QStringList());

    // With the root the same file is read.
    QCOMPARE(HardwareEnvironment::systemKeyVersion().toString(), QStringLiteral("1.0.24.3"));
    // Drops the version just read, so that no later caller gets it from the cache.
    HardwareEnvironment::forgetSystemKeyVersion();
}

void TestHardwareEnvironment_::revisionString_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("revision");

    QTest::newRow("tab and colon") << QByteArray(
        "processor\t: 0\nHardware\t: Freescale\nRevision\t: 63012a\nSerial\t: 0\n")
                                   << "63012a";
    QTest::newRow("no revision") << QByteArray("processor\t: 0\n") << "";
    // The length is given explicitly because QByteArray would otherwise stop at the first NUL. The
    // bytes are 14 for the first line, 1 for the NUL, 13 for the second line and 1 for the
    // literal's own terminator, 29 in all. Nothing behind the first NUL is searched.
    QTest::newRow("after a NUL") << QByteArray("processor\t: 0\n\0Revision : 1\n", 29) << "";
    // Also shows that blanks around the value are trimmed: "a1 " becomes "a1".
    QTest::newRow("first one wins") << QByteArray("Revision: a1 \nRevision: b2\n") << "a1";
}

void TestHardwareEnvironment_::revisionString()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, revision);

    QVERIFY(writeFile(systemFile(QStringLiteral("/proc/cpuinfo")), content));
    QCOMPARE(HardwareEnvironment::revisionString(), revision);

    // The revision is not cached, so removing the file makes the next call return an empty string
    // and log an error, even right after a successful read.
    QFile::remove(systemFile(QStringLiteral("/proc/cpuinfo")));
    LogLineCatcher catcher;
    QCOMPARE(HardwareEnvironment::revisionString(), QString());
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { "QString HardwareEnvironment::revisionString() Could not open the /proc/cpuinfo file. " });
}

void TestHardwareEnvironment_::fatalConstruction_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("message");

    // The first column must match a name handled in deathCase. The second is a part of the child's
    // output, so it must follow the wording of the assertion exactly.
    QTest::newRow("second environment")
        << "secondEnvironment"
        << "HardwareEnvironment::HardwareEnvironment(HardwareEnvironment::MachineModel, HardwareSettings*) "
           "HardwareEnvironment already created !";
    QTest::newRow("null settings") << "nullSettings"
                                   << "RELEASE ASSERT failure: Setting a valid Settings instance is mandatory for "
                                      "AbstractEnvironment ( settings )";
    QTest::newRow("no controller") << "nullController"
                                   << "RELEASE ASSERT failure: Hardware controller is null ( m_pHardwareController )";
    QTest::newRow("i2c module") << "i2cModule"
                                << "RELEASE ASSERT failure: I2C is not available under Windows";
}

void TestHardwareEnvironment_::fatalConstruction()
{
    QFETCH(QString, caseName);
    QFETCH(QString, message);

    DeathResult const result = runDeathCase(caseName);
    QVERIFY(result.finished);
    // The code tells an orderly fatal exit from a crash or a normal end; the message then tells
    // which check caused it, since the four cases share the same code.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.output.contains(message), qPrintable(result.output));
}

// Provides main() for both roles of this program: the normal test run, and the child copy that
// runs deathCase with the name given to runDeathCase().
ZT_DEATH_TEST_MAIN(TestHardwareEnvironment_, deathCase)

#include "tst_hardwareenvironment.moc"
