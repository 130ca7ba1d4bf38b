/*
 * Checks the life of the core environment from construction to shutdown: the process-wide state
 * its constructor sets, the listing of its modules, the order in which they are unloaded, and the
 * simple answers it gives. Most cases build an environment through the fixture and compare log
 * lines with exact texts, so a catcher has to exist before the step it observes. Only one
 * environment may exist at a time; attempts to break that rule end the process and are therefore
 * run in a child by name. Switches and file logging are shared by the whole process and are reset
 * after each row.
 */
#include "DeathTest.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "TestCoreEnvironment.h"

#include "LogManager.h"
#include "LogNode.h"
#include "Path.h"
#include "configuration/ConfigurationManager.h"
#include "cupsensor/AbstractCupSensor.h"
#include "database/DatabaseEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QThreadPool>

#include <functional>

using namespace zttools::envvar;

namespace {

int const allFourModules = CoreEnvironment::ConfigurationManagerModule | CoreEnvironment::UserSelectionManagerModule
    | CoreEnvironment::PaymentModule | CoreEnvironment::MachineModule;

// The lines caught after the first one that contains the text (itself included).
QStringList linesFrom(LogCatcher const &catcher, QString const &first)
{
    QStringList const all = catcher.messages();
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).contains(first))
            return all.mid(i);
    }
    // No match gives an empty list, which unloadOrder() reports together with all caught messages.
    return QStringList();
}

// Pairs an environment variable with the question to the environment that it should turn to true.
struct Switch
{
    // Points to one of the global variables; nothing is owned here.
    EnvVarBool *variable;
    std::function<bool(CoreEnvironment &)> answer;
};

// Builds the same list in the same order on each call, so an index taken in
// environmentSwitches_data() still fits in the test. Three model variables share
// getTossaniVariable(): each of them alone has to turn it on. The last entry is read as a
// property, which checks the name that is visible from outside C++.
QList<Switch> switches()
{
    return {
        { &EnvVars::CanBusSimulation, [](CoreEnvironment &e) { return e.isSimulatingActuatorBoard(); } },
        { &EnvVars::ColdProductsSimulation, [](CoreEnvironment &e) { return e.isSimulatingColdProducts(); } },
        { &EnvVars::CoffeeToGoProductsSimulation,
            [](CoreEnvironment &e) { return e.isSimulatingCoffeeToGoProducts(); } },
        { &EnvVars::FieldTestLog, [](CoreEnvironment &e) { return e.isFieldTestLogsEnabled(); } },
        { &EnvVars::LabTest, [](CoreEnvironment &e) { return e.isLabTest(); } },
        { &EnvVars::EncryptedConfig, [](CoreEnvironment &e) { return e.useEncryptedConfig(); } },
        { &EnvVars::EncryptedMachine, [](CoreEnvironment &e) { return e.useEncryptedMachine(); } },
        { &EnvVars::NoPaymentVisible, [](CoreEnvironment &e) { return e.isPaymentHidden(); } },
        { &EnvVars::ModelVeltaMiravelTossani, [](CoreEnvironment &e) { return e.getTossaniVariable(); } },
        { &EnvVars::ModelTamberTossani, [](CoreEnvironment &e) { return e.getTossaniVariable(); } },
        { &EnvVars::ModelNewFenzoTossani, [](CoreEnvironment &e) { return e.getTossaniVariable(); } },
        { &EnvVars::Tivra, [](CoreEnvironment &e) { return e.property("isTivra").toBool(); } },
    };
}

// Cases that end the process, run in a child.
void deathCase(QString const &name)
{
    // Nothing is deleted in these cases, because the last construction in each is expected to end
    // the process.
    if (name == QLatin1String("secondEnvironment")) {
        // The first construction succeeds. The second is stopped by the hardware level, whose base
        // constructor runs before the core level's.
        new CoreEnvironmentFixture();
        new CoreEnvironmentFixture();
    } else if (name == QLatin1String("secondCoreLevel")) {
        // Only the core level's check remains once the hardware level's pointer is gone.
        new CoreEnvironmentFixture();
        // With this pointer cleared the base constructor finds no earlier environment and lets the
        // second one through, so the core level has to stop it.
        gHardwareEnv = nullptr;
        new CoreEnvironmentFixture();
    } else if (name == QLatin1String("missingSqliteDriver")) {
        // Qt loads its SQL drivers as plugins from these paths. With the list empty it cannot find
        // the SQLite one; this has to happen before the environment looks for it.
        QCoreApplication::setLibraryPaths(QStringList());
        CoreEnvironmentOptions options;
        options.coreModules = allFourModules;
        new CoreEnvironmentFixture(options);
    }
}

} // namespace

class TestCoreEnvironmentLevel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void constructorSteps_data();
    void constructorSteps();
    void destructionClearsTheSingletons();
    void initializeGivesTheTranslationsPrefix();
    void moduleListing_data();
    void moduleListing();
    void unloadOrder();
    void cupSensorLoopEndsBeforeTheModules();
    void environmentSwitches_data();
    void environmentSwitches();
    void tamberVersionTexts();
    void versions();
    void endsTheProcess_data();
    void endsTheProcess();

private:
    QTemporaryDir m_logRoot;
};

// The log manager keeps the folder of the first path table.
void TestCoreEnvironmentLevel::initTestCase()
{
    initTestPaths(m_logRoot);
    LogNode::instance();
}

void TestCoreEnvironmentLevel::cleanup()
{
    // Uses the same list as the tests, so a new entry in switches() is reset here without further
    // work. A row that fails halfway leaves its switch on, and this is where it goes off.
    for (Switch const &entry : switches())
        entry.variable->set(false);
    // The constructor switches file logging on when the field test log is set, and it would stay
    // on for the next test.
    LogManager::instance()->enableLogToFile(false);
}

void TestCoreEnvironmentLevel::constructorSteps_data()
{
    QTest::addColumn<bool>("fieldTestLog");
    QTest::newRow("desktop") << false;
    QTest::newRow("field test log") << true;
}

void TestCoreEnvironmentLevel::constructorSteps()
{
    QFETCH(bool, fieldTestLog);
    // This and the next two lines set process-wide values that differ from what the constructor
    // should leave: 2 threads instead of 8, another codec than UTF-8, and no log file. Otherwise a
    // constructor that skips a step could pass on values left by an earlier test.
    QThreadPool::globalInstance()->setMaxThreadCount(2);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    LogManager::instance()->enableLogToFile(false);
    // The constructor reads the switch, so it has to be set before the fixture is built.
    EnvVars::FieldTestLog.set(fieldTestLog);

    // Must come before the fixture: the creation line and the path table are logged by the
    // constructor.
    LogCatcher catcher;
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture fixture(options);
    TestCoreEnvironment *environment = fixture.environment();

    // Qt offers no way to ask for the current handler. Installing null returns it and the next
    // line puts it back, so no message may be expected in between.
    QtMessageHandler const handler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(handler);
    QVERIFY(handler == &LogManager::messageHandler);
    QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 8);
    // Logging goes to file with the switch only: the desktop build is not in debug mode.
    QCOMPARE(LogManager::instance()->isLogToFileEnabled(), fieldTestLog);
    // Both globals point to the same object, once for each level of the class hierarchy.
    QCOMPARE(gCoreEnv, environment);
    QCOMPARE(gHardwareEnv, environment);
    QCOMPARE(coreSettings(), fixture.settings());
    QVERIFY(environment->translator()->isInstalled());
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("UTF-8"));
    // The fixture was told not to create modules, so the environment exists with none of them and
    // its accessors return null.
    QCOMPARE(environment->coreModules(), int(CoreEnvironment::NoCoreModule));
    QVERIFY(!environment->machine() && !environment->payment() && !environment->configurationManager());

    Path const *paths = Path::instance();
    QList<QPair<QString, QString>> const table = {
        { "ApplicationPath            => ", paths->applicationPath() },
        { "ShareFolderPath            => ", paths->shareFolderPath() },
        { "DataBasesPath              => ", paths->dataBasesPath() },
        { "ConfigurationsPath         => ", paths->configurationsPath() },
        { "MachineDatabasePath        => ", paths->machineDatabasePath() },
        { "TranslationsPath           => ", paths->translationsPath() },
        { "CustomizationFolderPath    => ", paths->customizationFolderPath() },
        { "ResFolderPath              => ", paths->resFolderPath() },
        { "VideosFolderPath           => ", paths->videosFolderPath() },
        { "AppLoadedFile              => ", paths->appLoadedFile() },
        { "SimulatorScriptsPath       => ", paths->simulatorScriptsPath() },
        { "TempPath                   => ", paths->tempPath() },
    };
    QStringList const debugLines = caughtMessages(catcher, LogLevel::Debug);
    // Looks for the complete line, including the quotes and the blank that the debug stream adds
    // around the version. The result is -1 when it is missing.
    int const creation = debugLines.indexOf(
        QStringLiteral("CoreEnvironment::CoreEnvironment(HardwareEnvironment::MachineModel, CoreSettings*) "
                       "CoreEnvironment creation (version  \"1.56.12\" ) "));
    QVERIFY2(creation >= 0, qPrintable(debugLines.join(QLatin1Char('\n'))));
    // The table has to follow the creation line completely; at() in the loop below must not go
    // past the end.
    QVERIFY(debugLines.size() >= creation + 1 + table.size());
    for (int i = 0; i < table.size(); ++i) {
        // An empty path would be logged as empty and so match itself in the comparison below.
        QVERIFY(!table.at(i).second.isEmpty());
        // The label already ends in a blank, and the debug stream puts another between it and the
        // quoted path. A line thus reads label, blank, quote, path, quote, blank, and the order of
        // the table is checked along with the texts.
        QCOMPARE(debugLines.at(creation + 1 + i),
            table.at(i).first + QStringLiteral(" \"") + table.at(i).second + QStringLiteral("\" "));
    }
}

void TestCoreEnvironmentLevel::destructionClearsTheSingletons()
{
    CoreEnvironmentOptions options;
    options.coreModules = allFourModules;
    CoreEnvironmentFixture fixture(options);
    // A QPointer turns null when its object is destroyed, so the checks at the end can tell
    // whether the modules went with the environment.
    QPointer<Machine> machine = fixture.environment()->machine();
    QPointer<Payment> payment = fixture.environment()->payment();
    QVERIFY(machine && payment);
    // Destroys the environment while the fixture itself stays, so that the cleared globals can be
    // looked at from here.
    fixture.destroyEnvironment();
    QVERIFY(!gCoreEnv);
    QVERIFY(!gHardwareEnv);
    QVERIFY(!coreSettings());
    QVERIFY(!machine);
    QVERIFY(!payment);
}

void TestCoreEnvironmentLevel::initializeGivesTheTranslationsPrefix()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture fixture(options, std::make_unique<TestCoreSettings>(QByteArrayLiteral(R"({
        "hardware": { "usbPath": "/run/media" },
        "core": { "specificTranslationsPrefix": "ZT-Fenzo_" }
    })")));
    // The prefix is in the settings from the start but must not reach the translator before
    // initialize().
    QVERIFY(fixture.environment()->translator()->specificTranslationsPrefix().isEmpty());
    fixture.environment()->initialize();
    QCOMPARE(fixture.environment()->translator()->specificTranslationsPrefix(), QStringLiteral("ZT-Fenzo_"));
}

void TestCoreEnvironmentLevel::moduleListing_data()
{
    QTest::addColumn<int>("modules");
    QTest::addColumn<QStringList>("onModules");
    // The names are looked up with contains(), so their order in a row does not matter; the order
    // of the log is fixed by keys in the test.
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("the platform's four") << allFourModules
                                         << QStringList { "ConfigurationManagerModule", "UserSelectionManagerModule",
                                                "PaymentModule", "MachineModule" };
    QTest::newRow("with multi-machines") << (allFourModules | CoreEnvironment::MultiMachinesModule)
                                         << QStringList { "ConfigurationManagerModule", "UserSelectionManagerModule",
                                                "PaymentModule", "MachineModule", "MultiMachinesModule" };
    // A combination that leaves gaps, so a listing that merely counted the modules would be
    // noticed.
    QTest::newRow("coffee-to-go and payment") << int(CoreEnvironment::CoffeeToGoModule | CoreEnvironment::PaymentModule)
                                              << QStringList { "PaymentModule", "CoffeeToGoModule" };
}

void TestCoreEnvironmentLevel::moduleListing()
{
    QFETCH(int, modules);
    QFETCH(QStringList, onModules);
    LogCatcher catcher;
    CoreEnvironmentOptions options;
    options.coreModules = modules;
    CoreEnvironmentFixture fixture(options);

    // The listing is written while the fixture is built. The hardware modules come first, then the
    // header of the core modules and one line for each of them.
    QStringList const info = caughtMessages(catcher, LogLevel::Info);
    int const hardware = info.indexOf(QStringLiteral("[Hardware modules]---------------------- "));
    int const header = info.indexOf(QStringLiteral("[Core modules]-------------------------- "));
    QVERIFY2(hardware >= 0 && header > hardware, qPrintable(info.join(QLatin1Char('\n'))));
    QStringList const keys { "ConfigurationManagerModule", "UserSelectionManagerModule", "PaymentModule",
        "MachineModule", "MultiMachinesModule", "CoffeeToGoModule" };
    // All six modules must have a line, also those that are off.
    QVERIFY(info.size() >= header + 1 + keys.size());
    for (int i = 0; i < keys.size(); ++i) {
        QString const format
            = onModules.contains(keys.at(i)) ? QStringLiteral("%1 [ ON  ] ") : QStringLiteral("%1 [ OFF ] ");
        // The width of 30 pads the name on the left: PaymentModule has 13 characters and gets 17
        // blanks before it, so the brackets stand in one column.
        QCOMPARE(info.at(header + 1 + i), format.arg(keys.at(i), 30));
    }
    // The value for no module is not a module of its own and must not be listed.
    QVERIFY(!info.join(QLatin1Char('\n')).contains(QLatin1String("NoCoreModule")));
}

void TestCoreEnvironmentLevel::unloadOrder()
{
    CoreEnvironmentOptions options;
    options.coreModules = allFourModules;
    CoreEnvironmentFixture fixture(options);
    TestCoreEnvironment *environment = fixture.environment();
    QPointer<Payment> payment = environment->payment();

    LogCatcher catcher;
    environment->onAboutToQuit();
    // Keeps lines that begin with Quitting or contain unloading anywhere; the caret belongs to the
    // first alternative only. Other lines logged during the quit do not disturb the comparison.
    QStringList const lines = linesFrom(catcher, QStringLiteral("Quitting application..."))
                                  .filter(QRegularExpression(QStringLiteral("^Quitting|unloading")));
    QVERIFY2(!lines.isEmpty(), qPrintable(catcher.messages().join(QLatin1Char('\n'))));
    // The order is part of the check: the machine goes first, then the user selection, then the
    // configuration manager, and the hardware controller last, after the core level has finished.
    QCOMPARE(lines,
        (QStringList { "Quitting application... ",
            "virtual void CoreEnvironment::unloadModules() unloading MachineModule ",
            "virtual void CoreEnvironment::unloadModules() unloading UserSelectionManagerModule ",
            "virtual void CoreEnvironment::unloadModules() unloading ConfigurationManagerModule ",
            "virtual void HardwareEnvironment::unloadModules() unloading HardwareController " }));
    // The list of messages and the catcher's lines share their index, which leads from the text
    // back to its level.
    QCOMPARE(catcher.lines.at(catcher.messages().indexOf(lines.first())).level, LogLevel::Info);
    QVERIFY(!environment->machine());
    QVERIFY(!environment->userSelectionManager());
    QVERIFY(!environment->configurationManager());
    QVERIFY(!environment->hardwareController());
    // The payment and the services stay until the environment goes.
    QVERIFY(payment);
    QVERIFY(environment->fileSystemUtility() && environment->monitoringTools() && environment->userManual());

    // A second unload finds the modules already gone and must neither fail nor log them again.
    catcher.clear();
    environment->unloadModules();
    QVERIFY(!catcher.contains(QStringLiteral("unloading")));
}

// The simulated cup sensor's loop reads on a thread of its own and reports to the machine and the screens: the
// quit joins it before the first module goes.
void TestCoreEnvironmentLevel::cupSensorLoopEndsBeforeTheModules()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString const values = folder.filePath(QStringLiteral("cup.txt"));
    {
        QFile file(values);
        // The four bytes are the three digits and the line break. The file is closed at the end of
        // this block, so the content is on disk before the sensor reads it.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("200\n") == 4);
    }
    // Set before the fixture is built, so that the path is known when the sensor is created,
    // whether by the environment or by the call below.
    EnvVars::CupSensorSimulationFilePath.set(values);
    CoreEnvironmentOptions options;
    options.coreModules = allFourModules;
    CoreEnvironmentFixture fixture(options);
    TestCoreEnvironment *environment = fixture.environment();
    // The environment may already have created a sensor of its own; one is made here only if it
    // has not.
    if (!environment->cupSensor())
        QVERIFY(environment->createCupSensor(AbstractCupSensor::CupSensorTypeSimulated, 0));
    // Cleared as soon as the sensor exists. This variable is not in switches(), so cleanup() would
    // not reset it for later tests.
    EnvVars::CupSensorSimulationFilePath.setStringValueOpt(EnvVar::ValueType::Env, {});
    QPointer<AbstractCupSensor> sensor = environment->cupSensor();
    QVERIFY(sensor && sensor->hasPollingLoop());
    QVERIFY(sensor->startMeasureLoop());
    QVERIFY(sensor->isLoopRunning());
    QVERIFY(environment->machine());
    // Starts as true, so the test also fails if the machine's destroyed signal never arrives.
    bool runningWhenTheMachineWent = true;
    // Runs inside onAboutToQuit() below, while the captured locals still exist. A sensor that is
    // already deleted counts as stopped, and the QPointer makes that question possible.
    QObject::connect(environment->machine(), &QObject::destroyed,
        [&] { runningWhenTheMachineWent = sensor && sensor->isLoopRunning(); });

    environment->onAboutToQuit();
    QVERIFY(!environment->machine());
    QVERIFY(!runningWhenTheMachineWent);
    QVERIFY(sensor.isNull());
}

void TestCoreEnvironmentLevel::environmentSwitches_data()
{
    // The row carries only the index into switches(), because a variable pointer with a function
    // is no type a test column knows.
    QTest::addColumn<int>("index");
    QList<Switch> const all = switches();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all.at(i).variable->name())) << i;
}

void TestCoreEnvironmentLevel::environmentSwitches()
{
    QFETCH(int, index);
    Switch const entry = switches().at(index);
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture fixture(options);
    CoreEnvironment &environment = *fixture.environment();
    // The environment is built with the switch off and stays the same object through all three
    // checks. Its answers must follow the variable each time and not be kept from construction.
    QVERIFY(!entry.answer(environment));
    entry.variable->set(true);
    QVERIFY(entry.answer(environment));
    entry.variable->set(false);
    QVERIFY(!entry.answer(environment));
}

void TestCoreEnvironmentLevel::tamberVersionTexts()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture fixture(options);
    CoreEnvironment *environment = fixture.environment();
    QSignalSpy sdk(environment, &CoreEnvironment::tamberSdkVersionChanged);
    QSignalSpy ui(environment, &CoreEnvironment::tamberUiVersionChanged);
    QVERIFY(environment->tamberSdkVersion().isEmpty() && environment->tamberUiVersion().isEmpty());

    // The text is already empty, so setting an empty one is no change and must not signal.
    environment->setTamberSdkVersion(QString());
    QCOMPARE(sdk.count(), 0);
    // The first of two equal settings, made by property name; the direct call after it brings the
    // same text. Together they give one signal.
    QVERIFY(environment->setProperty("tamberSdkVersion", QStringLiteral("2.1.0")));
    environment->setTamberSdkVersion(QStringLiteral("2.1.0"));
    QCOMPARE(sdk.count(), 1);
    QCOMPARE(environment->property("tamberSdkVersion").toString(), QStringLiteral("2.1.0"));
    QCOMPARE(ui.count(), 0);

    environment->setTamberUiVersion(QStringLiteral("7"));
    environment->setTamberUiVersion(QStringLiteral("7"));
    environment->setTamberUiVersion(QStringLiteral("8"));
    // Three calls with 7, 7 and 8 make two changes. The SDK count is checked again below to show
    // that the two texts do not trigger each other's signal.
    QCOMPARE(ui.count(), 2);
    QCOMPARE(environment->tamberUiVersion(), QStringLiteral("8"));
    QCOMPARE(sdk.count(), 1);
}

void TestCoreEnvironmentLevel::versions()
{
    CoreEnvironmentOptions options;
    options.createModules = false;
    CoreEnvironmentFixture fixture(options);
    CoreEnvironment *environment = fixture.environment();
    // The number joins the three parts with two digits each for the last two: 1 * 10000 + 56 * 100
    // + 12 = 15612.
    QCOMPARE(environment->version(), 15612);
    QCOMPARE(environment->versionString(), QStringLiteral("1.56.12"));
    QCOMPARE(environment->versionDescriptionString(), QStringLiteral("1.56.12 Release"));
    QCOMPARE(environment->versionNumber().majorVersionApp(), 1);
    QCOMPARE(environment->versionNumber().minorVersionApp(), 56);
    QCOMPARE(environment->versionNumber().fixVersionApp(), 12);
    // Compares addresses: the environment returns a reference to the library's constant, not to a
    // copy.
    QVERIFY(&environment->versionNumber() == &CoreEnvironment::c_CoreLibVersion);
    // The databases are versioned by the same number.
    QCOMPARE(dbenv::coreVersion(), 15612);
    QCOMPARE(dbenv::coreVersionText(), QStringLiteral("1.56.12"));
    // From here on the core level's own default answers are checked: no information texts, no
    // technical screen, and an image that is refused.
    QCOMPARE(environment->getInformation(CoreEnvironment::UpdaterVersionInformation), QString());
    QCOMPARE(environment->getInformation(CoreEnvironment::GuiPackageInformation), QString());
    QCOMPARE(environment->getApplicationTranslationFolderPath(), Path::instance()->translationsPath());
    QVERIFY(environment->getApplicationTranslationFolderPath().endsWith(QLatin1String("/translations/")));
    QByteArray image = "aW1hZ2U=";
    QVERIFY(!environment->resizeImage(image, 1, 1));
    // A refused resize must leave the caller's bytes as they were, since the image is passed for
    // changing in place.
    QCOMPARE(image, QByteArray("aW1hZ2U="));
    QVERIFY(!environment->isTechnicalUiVisible());
}

void TestCoreEnvironmentLevel::endsTheProcess_data()
{
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QStringList>("lines");
    // Each row lists pieces of text that have to appear in the child's output. The first two name
    // the constructor that stopped, which shows that the right level made the check.
    QTest::newRow("second environment")
        << "secondEnvironment"
        << QStringList { "HardwareEnvironment::HardwareEnvironment(HardwareEnvironment::MachineModel, "
                         "HardwareSettings*) HardwareEnvironment already created !" };
    QTest::newRow("second core level")
        << "secondCoreLevel"
        << QStringList { "CoreEnvironment::CoreEnvironment(HardwareEnvironment::MachineModel, CoreSettings*) "
                         "CoreEnvironment already created !" };
    QTest::newRow("missing SQLite driver")
        << "missingSqliteDriver"
        << QStringList { "RELEASE ASSERT failure:", "QSqlDatabase::isDriverAvailable(\"QSQLITE\")",
               "Qt SQLite database driver not available", "src/LibZtCore/src/coreenvironment/coreenvironment" };
}

void TestCoreEnvironmentLevel::endsTheProcess()
{
    QFETCH(QString, caseName);
    QFETCH(QStringList, lines);
    DeathResult const result = runDeathCase(caseName);
    // Tells a child that hung or did not start apart from one that ended with the wrong code.
    QVERIFY2(result.finished, qPrintable(result.output));
    // A case that came through without being stopped must not pass, so the exit code is compared
    // as well as the text.
    QCOMPARE(result.exitCode, 1);
    // Each piece may stand anywhere in the output; their order is not checked. On failure the
    // message shows the missing piece and then everything the child wrote.
    for (QString const &line : lines)
        QVERIFY2(result.output.contains(line), qPrintable(line + QLatin1String("\n---\n") + result.output));
}

// Takes deathCase as well as the test class, so that the child process can run the case it is
// given by name.
ZT_DEATH_TEST_MAIN(TestCoreEnvironmentLevel, deathCase)

#include "tst_coreenvironment.moc"
