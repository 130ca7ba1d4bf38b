#include "RootWindowFixture.h"

#include "HardwareSettings.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "envvar/EnvVars.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/InitModule.h"
#include "machine/Machine.h"

#include <QFile>
#include <QQmlContext>
#include <QScopeGuard>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace EnvVars = zttools::envvar::EnvVars;

namespace {

// The model's hardware switches that the screens read, reached as the family's other models set them.
struct HardwareSwitches : ProgramModelSettings
{
    using HardwareSettings::m_hasHydraulicCircuitSelection;
    using HardwareSettings::m_hasVoltageSupplySelection;
};

bool HardwareSettings::*const circuitSelection = &HardwareSwitches::m_hasHydraulicCircuitSelection;
bool HardwareSettings::*const voltageSelection = &HardwareSwitches::m_hasVoltageSupplySelection;

// The root-context values the start-up screen reads, as the GUI environment publishes them.
struct BuildFlags
{
    bool debug = false;
    bool simulateBoard = false;
    bool simulateCold = false;
    bool fieldTestLog = false;
    bool labTest = false;
};

} // namespace

Q_DECLARE_METATYPE(BuildFlags)

// The start-up screen and the first-use set-up in the root window of a machine at its first start.
class TestStartupScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void initUiLines_data();
    void initUiLines();
    void initUiStateTextsUntilTheModuleHasThem();

private:
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    InitLoadingModule *loading() const { return m_root->guiManager()->initLoadingModule(); }
    void publish(BuildFlags const &flags);
    // The QML engine's warnings that reached the log (the log's handler stands before the collector's).
    QStringList qmlWarnings() const;
    // The start-up screen's lines, a checklist line as "[x] " or "[ ] " and its text.
    QStringList initLines() const;

    std::unique_ptr<RootWindowFixture> m_root;
    QVariantMap m_publishedFlags;
};

void TestStartupScreens::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
    for (char const *name : { "isDebugMode", "isReleaseMode", "isSimulateActuatorBoard", "isSimulatingColdProducts",
             "isFieldTestLogEnabled", "isLabTestFlagEnabled", "isLinux", "isDesktopPlatform" })
        m_publishedFlags.insert(QString::fromLatin1(name), context()->contextProperty(QString::fromLatin1(name)));
}

void TestStartupScreens::cleanupTestCase() { m_root.reset(); }

void TestStartupScreens::cleanup()
{
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY2(qmlWarnings().isEmpty(), qPrintable(qmlWarnings().join(QLatin1Char('\n'))));
    for (auto flag = m_publishedFlags.cbegin(); flag != m_publishedFlags.cend(); ++flag)
        context()->setContextProperty(flag.key(), flag.value());
}

void TestStartupScreens::publish(BuildFlags const &flags)
{
    context()->setContextProperty(QStringLiteral("isDebugMode"), flags.debug);
    context()->setContextProperty(QStringLiteral("isReleaseMode"), !flags.debug);
    context()->setContextProperty(QStringLiteral("isSimulateActuatorBoard"), flags.simulateBoard);
    context()->setContextProperty(QStringLiteral("isSimulatingColdProducts"), flags.simulateCold);
    context()->setContextProperty(QStringLiteral("isFieldTestLogEnabled"), flags.fieldTestLog);
    context()->setContextProperty(QStringLiteral("isLabTestFlagEnabled"), flags.labTest);
}

QStringList TestStartupScreens::qmlWarnings() const
{
    QStringList warnings;
    for (QString const &line : m_root->logs(LogLevel::Warning)) {
        if (line.contains(QLatin1String("qrc:/")) || line.contains(QLatin1String(".qml")))
            warnings << line;
    }
    return warnings;
}

QStringList TestStartupScreens::initLines() const
{
    QStringList lines;
    QQuickItem *column = m_root->item(QStringLiteral("initLines"));
    if (!column)
        return { QStringLiteral("no initLines") };
    for (QQuickItem *line : column->childItems()) {
        if (!line->objectName().startsWith(QLatin1String("initLine_")))
            continue;
        QString prefix;
        if (line->property("checkable").toBool()) {
            // The box shown is the one the test reads.
            QQuickItem *box = m_root->item(line->objectName().replace(QLatin1String("initLine_"), "initCheck_"));
            bool const checked = box && box->isVisible() && box->property("checked").toBool();
            prefix = checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ");
        }
        lines << prefix + line->property("text").toString();
    }
    return lines;
}

void TestStartupScreens::initUiLines_data()
{
    QTest::addColumn<BuildFlags>("flags");
    QTest::addColumn<bool>("circuitSelection");
    QTest::addColumn<bool>("countersAtPowerOn");
    QTest::addColumn<QStringList>("expected");

    QString const version = QStringLiteral("Software version : ")
        + context()->contextProperty(QStringLiteral("applicationVersionString")).toString();
    QString const voltage = QStringLiteral("Supply Voltage : 230Volt 50Hz");
    QString const circuit = QStringLiteral("Hydraulic Circuit : ")
        + Machine::hydraulicCircuitToString(Machine::NewFenzoSTD300);
    QStringList const identity = { QStringLiteral("Machine ID : A-17"), QStringLiteral("Machine SN : 12345678") };
    QString const wait = QStringLiteral("Machine initialization - Please wait...");
    QStringList const debugLines = { QStringLiteral("Current init state : Sending parameters"),
        QStringLiteral("Current CPU state : Init"), QStringLiteral("[x] Machine database loaded"),
        QStringLiteral("[x] Configuration loaded"), QStringLiteral("[x] Communication with ActuatorBoard started"),
        QStringLiteral("[ ] Parameters sent to ActuatorBoard"), QStringLiteral("[ ] Initialization done") };
    auto name = [](char const *tag) { return QStringLiteral("Machine name : ") + QLatin1String(tag); };

    BuildFlags release;
    QTest::newRow("release") << release << false << false
                             << (QStringList { version, voltage } + identity + QStringList { name("release"), wait });
    QTest::newRow("release, circuit selection")
        << release << true << false
        << (QStringList { version, voltage, circuit } + identity + QStringList { name("release, circuit selection"), wait });
    QTest::newRow("release, counters at power-on")
        << release << false << true
        << (QStringList { version, voltage } + identity
               + QStringList { name("release, counters at power-on"), wait, QStringLiteral("Total counters : 0") });

    BuildFlags both = release;
    both.simulateBoard = true;
    both.simulateCold = true;
    QTest::newRow("both simulated")
        << both << false << false
        << (QStringList { version, QStringLiteral("Simulating ActuatorBoard and ColdProducts!"), voltage } + identity
               + QStringList { name("both simulated"), wait });
    BuildFlags board = release;
    board.simulateBoard = true;
    QTest::newRow("board simulated") << board << false << false
                                     << (QStringList { version, QStringLiteral("Simulating ActuatorBoard!"), voltage }
                                            + identity + QStringList { name("board simulated"), wait });
    BuildFlags cold = release;
    cold.simulateCold = true;
    QTest::newRow("cold products simulated")
        << cold << false << false
        << (QStringList { version, QStringLiteral("Simulating ColdProducts!"), voltage } + identity
               + QStringList { name("cold products simulated"), wait });

    BuildFlags traced = release;
    traced.fieldTestLog = true;
    traced.labTest = true;
    QTest::newRow("trace and lab test")
        << traced << false << false
        << (QStringList { version, QStringLiteral("(Trace logging active)"), QStringLiteral("(LAB TEST)"), voltage }
               + identity + QStringList { name("trace and lab test"), wait });

    BuildFlags debug;
    debug.debug = true;
    QTest::newRow("debug") << debug << false << false
                           << (QStringList { version, QStringLiteral("Debug build!"), voltage } + identity
                                  + QStringList { name("debug") } + debugLines);
    BuildFlags everything = traced;
    everything.debug = true;
    everything.simulateBoard = true;
    QTest::newRow("debug, everything on")
        << everything << true << true
        << (QStringList { version, QStringLiteral("Simulating ActuatorBoard!"), QStringLiteral("(Trace logging active)"),
                QStringLiteral("(LAB TEST)"), QStringLiteral("Debug build!"), voltage, circuit }
               + identity + QStringList { name("debug, everything on") } + debugLines
               + QStringList { QStringLiteral("Total counters : 0") });
}

// The lines in their order, each under its flag; the identity and the module's progress as they stand.
void TestStartupScreens::initUiLines()
{
    QFETCH(BuildFlags, flags);
    QFETCH(bool, circuitSelection);
    QFETCH(bool, countersAtPowerOn);
    QFETCH(QStringList, expected);

    HardwareSettings *settings = m_root->settings();
    bool const offered = settings->*::circuitSelection;
    auto const restore = qScopeGuard([settings, offered] { settings->*::circuitSelection = offered; });
    settings->*::circuitSelection = circuitSelection;
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(configuration);
    bool const counters = configuration->generalSettings()->showCountersPowerOn();
    auto const restoreCounters
        = qScopeGuard([configuration, counters] { configuration->generalSettings()->setShowCountersPowerOn(counters); });
    configuration->generalSettings()->setShowCountersPowerOn(countersAtPowerOn);

    Machine *machine = m_root->machine();
    machine->setSupplyVoltage(HardwareSettings::Voltage230);
    machine->setHydraulicCircuit(Machine::NewFenzoSTD300);
    machine->setMachineAssetNumber(QStringLiteral("A-17"));
    machine->setMachineSerialNumber(QStringLiteral("12345678"));
    machine->setMachineName(QString::fromLatin1(QTest::currentDataTag()));
    InitLoadingModule *module = loading();
    module->setMachineDbLoaded(true);
    module->setConfigurationLoaded(true);
    module->setCommWithABDone(true);
    module->setParametersSent(false);
    module->setInitializationDone(false);
    module->setStateString(QStringLiteral("Sending parameters"));
    module->setCpuStateString(QStringLiteral("Init"));
    module->setInitMachine(false);
    m_root->guiManager()->showInitLoading();
    publish(flags);

    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("initUi"))));
    QVERIFY(!RootWindowFixture::isShown(m_root->item(QStringLiteral("firstUseSetup"))));
    QCOMPARE(initLines(), expected);
}

// "Starting..." stands for each text the module has not given yet.
void TestStartupScreens::initUiStateTextsUntilTheModuleHasThem()
{
    BuildFlags debug;
    debug.debug = true;
    publish(debug);
    loading()->setInitMachine(false);
    loading()->setCpuStateString(QString());
    loading()->setStateString(QStringLiteral("Starting communication with ActuatorBoard ..."));
    m_root->guiManager()->showInitLoading();
    QTRY_VERIFY(RootWindowFixture::isShown(m_root->item(QStringLiteral("initUi"))));
    QStringList lines = initLines();
    QVERIFY2(lines.contains(QStringLiteral("Current init state : Starting communication with ActuatorBoard ...")),
        qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(QStringLiteral("Current CPU state : Starting...")), qPrintable(lines.join(QLatin1Char('\n'))));

    loading()->setStateString(QString());
    loading()->setCpuStateString(QStringLiteral("Heating"));
    lines = initLines();
    QVERIFY2(lines.contains(QStringLiteral("Current init state : Starting...")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(QStringLiteral("Current CPU state : Heating")), qPrintable(lines.join(QLatin1Char('\n'))));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestStartupScreens)
#include "tst_startupscreens.moc"
