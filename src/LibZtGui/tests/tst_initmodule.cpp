/*
 * Drives the first-start wizard's model through its setters, save calls and checks, then reads the
 * outcome by a second route: the databases through a command-line query, the factory settings
 * through QSettings, the board through the words it received. The tests share one fixture, and
 * before each run init puts back the configuration group, the configuration and a neutral machine.
 * What a test stores in the files stays there, so later tests compare with values read beforehand
 * or write their own. The checks that alter the group or the boilers take the answer first,
 * restore the old values and compare last.
 */
#include "StartUpBoardFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "TestDatabase.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/SerializedSetting.h"
#include "database/ConfigurationGroupDatabase.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/InitModule.h"
#include "machine/Machine.h"

#include <QDate>
#include <QQuickWindow>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

using Manager = ErogationManager;
using Voltage = HardwareSettings::SupplyVoltage;

// The machine's general information as the outside judge reads it from the machine database.
QString machineStatus(QString const &file)
{
    // Queries the file itself, so a value that only changed in the machine object does not count
    // as stored. The tool separates columns by "|", and the tests pick them by position with
    // section(): 0 name, 1 serial number, 2 asset number, 3 first start, 4 voltage, 5 circuit.
    return sqliteCli(file,
        QStringLiteral("SELECT machine_name, machine_serial_number, machine_asset_number, is_first_start, "
                       "supply_voltage, hydraulic_circuit FROM Machine_Status"))
        .join('\n');
}

// One row per configuration of the group.
QStringList defaultLanguages(QString const &groupFile)
{
    // Each row reads as user language, then technician language, both as QLocale numbers: "37|37"
    // means French for both.
    return sqliteCli(
        groupFile, QStringLiteral("SELECT default_language, default_language_Technical_UI FROM General_Settings"));
}

} // namespace

// The first-start wizard's model over the real machine, its machine database and the dispensing manager on the
// fake actuator board: what it loads and stores at a field and at a factory first start, the next step, and its
// checks of the chosen voltage and circuit against the loaded configuration.
class TestInitModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void defaultsAndSetters();
    void machineInformation();
    void fieldFirstStart();
    void withoutConfigurationOrLanguage();
    void factoryFirstStart_data();
    void factoryFirstStart();
    void nextStep();
    void powerSupply_data();
    void powerSupply();
    void hydraulicCircuit_data();
    void hydraulicCircuit();
    void modelSubtype_data();
    void modelSubtype();
    void checksWithoutConfiguration();

private:
    // These accessors ask the fixture at each call, so the test keeps no pointers of its own to
    // them.
    InitModule *wizard() const { return m_fixture->wizard(); }
    Machine *machine() const { return m_fixture->machine(); }
    Manager *manager() const { return m_fixture->manager(); }
    ConfigurationManager *configurations() const { return m_fixture->gui()->configurationManager(); }
    // The start-up held for the wizard: a field first start after the board's two power-ons.
    bool waitingForWizard();

    std::unique_ptr<StartUpBoardFixture> m_fixture;
    // Kept, like the group below, so that init can install the same objects again after a test has
    // replaced them with nullptr.
    Configuration *m_configuration = nullptr;
    ConfigurationGroup *m_group = nullptr;
};

void TestInitModule::initTestCase()
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<StartUpBoardFixture>(true);
    QVERIFY(m_fixture->isReady());
    m_configuration = m_fixture->gui()->configuration();
    m_group = configurations()->configurationGroup();
    // The ids are QLocale numbers: 31 English, 37 French and 58 Italian, the three languages that
    // the tests select later.
    m_fixture->gui()->setLanguages({ 31, 37, 58 }, 31, 31);
}

void TestInitModule::cleanupTestCase()
{
    // Checked before the reset because the fixture holds the collected warnings.
    QVERIFY2(m_fixture->gui()->qmlWarnings().isEmpty(), qPrintable(m_fixture->gui()->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestInitModule::init()
{
    // The group goes in before the configuration, since a configuration that arrives without its
    // group does not count as loaded for the start-up module.
    if (!configurations()->configurationGroup())
        configurations()->installConfigurationGroup(m_group);
    if (!configurations()->configuration())
        configurations()->installConfiguration(m_configuration);
    // A machine ready for the board start-up, also after a test reloaded the machine database.
    machine()->setIsFieldFirstStart(false);
    machine()->setIsFactoryFirstStart(false);
    // These two values also show up in the stored status: a field first start has to leave 230 and
    // 0 as they are.
    machine()->setSupplyVoltage(230);
    machine()->setHydraulicCircuit(0);
}

bool TestInitModule::waitingForWizard()
{
    // Set before the board answers, because the start-up decides after the second power-on whether
    // to stop for the wizard. The chain below ends at the first step that fails, and callers have
    // to check the result.
    machine()->setIsFieldFirstStart(true);
    return m_fixture->restart() && m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion())
        && m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion())
        && m_fixture->waitForState(Manager::StateInitMachine);
}

void TestInitModule::defaultsAndSetters()
{
    // A model of its own, so that neither the fixture nor an earlier test can have changed the
    // defaults.
    InitModule fresh;
    QCOMPARE(fresh.machineName(), QStringLiteral("Machine Name"));
    // The serial number starts empty but not null, while the technician's texts start null; the
    // two cases are told apart on purpose.
    QVERIFY(fresh.machineSerialNumber().isEmpty() && !fresh.machineSerialNumber().isNull());
    QCOMPARE(fresh.machineAssetNumber(), QStringLiteral("0"));
    QVERIFY(fresh.technicianName().isNull() && fresh.technicianNumber().isNull());
    QCOMPARE(fresh.supplyVoltage(), HardwareSettings::VoltageUndefined);
    QCOMPARE(fresh.hydraulicCircuit(), Machine::HydraulicCircuitUndefined);
    QCOMPARE(fresh.supplyVoltageString(), QStringLiteral("Undefined"));

    // Through the properties, as the wizard's QML writes them; each signal once, the texts with the new text.
    QSignalSpy name(&fresh, &InitModule::machineNameChanged);
    QSignalSpy technician(&fresh, &InitModule::technicianNumberChanged);
    QSignalSpy voltage(&fresh, &InitModule::supplyVoltageChanged);
    QSignalSpy circuit(&fresh, &InitModule::hydraulicCircuitChanged);
    // The second pass writes the same values again. Each count of 1 below therefore shows that a
    // setter stays silent when nothing changes.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(fresh.setProperty("machineName", QStringLiteral("Lobby")));
        QVERIFY(fresh.setProperty("technicianNumber", QStringLiteral("T-7")));
        // Passed as int, as QML passes it; setProperty returns false if the number cannot be
        // turned into the enum.
        QVERIFY(fresh.setProperty("supplyVoltage", int(HardwareSettings::Voltage120)));
        QVERIFY(fresh.setProperty("hydraulicCircuit", int(Machine::ES600cc)));
    }
    QCOMPARE(name.count(), 1);
    QCOMPARE(name.first().first().toString(), QStringLiteral("Lobby"));
    QCOMPARE(technician.count(), 1);
    QCOMPARE(technician.first().first().toString(), QStringLiteral("T-7"));
    QCOMPARE(voltage.count(), 1);
    QCOMPARE(circuit.count(), 1);
    QCOMPARE(fresh.property("supplyVoltageString").toString(), Machine::voltageToString(HardwareSettings::Voltage120));
    QCOMPARE(fresh.property("hydraulicCircuitString").toString(), QStringLiteral("ES600cc"));
    // The property has to hand out the very object that the other tests reach through wizard(),
    // not a second one.
    QCOMPARE(m_fixture->module()->property("initModule").value<InitModule *>(), wizard());
}

// The serial number stored by the machine replaces what was typed.
void TestInitModule::machineInformation()
{
    // Stored, cleared in memory and loaded again, so the number that comes back can only be the
    // one from the database.
    machine()->setMachineSerialNumber(QStringLiteral("SN-4711"));
    QVERIFY(machine()->saveGeneralInformation());
    machine()->setMachineSerialNumber(QString());
    QVERIFY(machine()->load());
    QCOMPARE(machine()->machineSerialNumber(), QStringLiteral("SN-4711"));
    // Has to differ from the stored number, otherwise replacing it would change nothing and give
    // no signal.
    wizard()->setMachineSerialNumber(QStringLiteral("typed"));
    QSignalSpy serial(wizard(), &InitModule::machineSerialNumberChanged);
    wizard()->loadMachineInformation();
    QCOMPARE(wizard()->machineSerialNumber(), QStringLiteral("SN-4711"));
    QCOMPARE(serial.count(), 1);
    QCOMPARE(serial.first().first().toString(), QStringLiteral("SN-4711"));
}

void TestInitModule::fieldFirstStart()
{
    GuiManager *gui = m_fixture->gui()->manager();
    // French differs from the stored default languages, so the change made by the save becomes
    // visible.
    gui->setCurrentLanguageFromId(QLocale::French);
    QCOMPARE(gui->currentLanguage()->language(), QLocale::French);
    GeneralSettings *general = m_configuration->generalSettings();
    QString const technicianBefore = general->technicianName();
    // The flag is stored as set first, so that the 0 found in the database later must come from
    // the wizard's save.
    machine()->setIsFieldFirstStart(true);
    QVERIFY(machine()->saveGeneralInformation());
    wizard()->setMachineName(QStringLiteral("Lobby"));
    wizard()->setMachineSerialNumber(QStringLiteral("SN-0815"));
    wizard()->setMachineAssetNumber(QStringLiteral("A-12"));
    wizard()->setTechnicianName(QStringLiteral("Rosa"));
    wizard()->setTechnicianNumber(QStringLiteral("T-7"));

    // If "37|37" were already there, finding it after the save would prove nothing.
    QStringList const languagesBefore = defaultLanguages(m_fixture->gui()->groupFile());
    QVERIFY(!languagesBefore.contains(QStringLiteral("37|37")));
    LogLineCatcher log;
    wizard()->saveFieldFirstStart();

    QVERIFY(!machine()->isFieldFirstStart());
    // The installation date is a day without a time: midnight of today in local time, stored as
    // milliseconds since the epoch.
    QDateTime const today(QDate::currentDate(), QTime(0, 0));
    QCOMPARE(machine()->installationDate(), today);
    QVERIFY2(anyContains(caughtMessages(log, LogLevel::Event),
                 "InstallationDate saved " + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))),
        qPrintable(caughtMessages(log, LogLevel::Event).join('\n')));
    QString const file = m_fixture->machineDatabaseFile();
    QCOMPARE(sqliteCli(file, QStringLiteral("SELECT installation_date FROM Installation_Statistics")),
        QStringList { QString::number(today.toMSecsSinceEpoch()) });
    // In column order: the three typed values, first start now 0, then the 230 and 0 from init,
    // which this save does not touch even though the wizard has fields for both.
    QCOMPARE(machineStatus(file), QStringLiteral("Lobby|SN-0815|A-12|0|230|0"));
    QCOMPARE(machine()->machineName(), QStringLiteral("Lobby"));
    QCOMPARE(machine()->machineAssetNumber(), QStringLiteral("A-12"));

    // The current language becomes the default of both interfaces, in the manager and in the group file.
    QCOMPARE(gui->defaultLanguageTechUi(), QLocale::French);
    QCOMPARE(gui->defaultLanguageUserUi(), QLocale::French);
    QCOMPARE(general->defaultLanguage(), QLocale::French);
    QCOMPARE(general->defaultTechnicianLanguage(), QLocale::French);
    // The current configuration's row; the other configuration's stays.
    QStringList const after = defaultLanguages(m_fixture->gui()->groupFile());
    // The same number of rows means that the save updated a row and did not add one.
    QCOMPARE(after.size(), languagesBefore.size());
    QVERIFY2(after.contains(QStringLiteral("37|37")), qPrintable(after.join('\n')));
    // Sets drop duplicates, so this counts the distinct row texts that were not there before.
    // Exactly one is new, "37|37"; a change to another row would raise the count unless it gave
    // the same text.
    QCOMPARE(QSet<QString>(after.begin(), after.end())
                 .subtract(QSet<QString>(languagesBefore.begin(), languagesBefore.end()))
                 .size(),
             1);
    // The technician is not stored.
    QCOMPARE(general->technicianName(), technicianBefore);
    QVERIFY(!machineStatus(file).contains("Rosa"));
    // The current language belongs to the shared GUI manager and is not reset by init.
    gui->setCurrentLanguageFromId(QLocale::English);
}

// Nothing stored, a Warning line: without a configuration, and without a current language.
void TestInitModule::withoutConfigurationOrLanguage()
{
    GuiManager *gui = m_fixture->gui()->manager();
    QString const file = m_fixture->machineDatabaseFile();
    // Italian and the name "Refused" are chosen to stand out, so that a save that went through by
    // mistake would show in the comparisons at the end.
    gui->setCurrentLanguageFromId(QLocale::Italian);
    wizard()->setMachineName(QStringLiteral("Refused"));
    QString const stored = machineStatus(file);
    QStringList const languages = defaultLanguages(m_fixture->gui()->groupFile());
    QLocale::Language const technicianDefault = gui->defaultLanguageTechUi();

    // Only the configuration is missing in this half. It is installed again before the language is
    // removed, so each warning has a single cause.
    configurations()->installConfiguration(nullptr);
    {
        // The catcher lives in its own block, so the warning of the first half cannot satisfy the
        // check of the second.
        LogLineCatcher log;
        wizard()->saveCommonInit();
        QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning),
            QStringLiteral("void InitModule::saveCommonInit() : Nothing saved, missing configuration")));
    }
    configurations()->installConfiguration(m_configuration);

    // A language list without languages leaves no current one.
    gui->createLanguagesList({});
    QVERIFY(!gui->currentLanguage());
    {
        LogLineCatcher log;
        wizard()->saveCommonInit();
        QVERIFY(anyContains(trimmedMessages(log, LogLevel::Warning),
            QStringLiteral("void InitModule::saveCommonInit() : Nothing saved, missing current language")));
    }
    // Compared before setLanguages builds the list again, because that call may set the defaults
    // itself.
    QCOMPARE(gui->defaultLanguageTechUi(), technicianDefault);
    m_fixture->gui()->setLanguages({ 31, 37, 58 }, 31, 31);

    QCOMPARE(machineStatus(file), stored);
    // The machine object has to be unchanged as well, not just its database: its name is still
    // column 0 of the status read at the start.
    QCOMPARE(machine()->machineName(), stored.section('|', 0, 0));
    QCOMPARE(defaultLanguages(m_fixture->gui()->groupFile()), languages);
}

void TestInitModule::factoryFirstStart_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("sent");
    QTest::newRow("start-up waiting for the wizard") << "waiting" << true;
    QTest::newRow("board configured") << "configured" << true;
    // A board that does not answer gets nothing; the factory settings are stored all the same.
    QTest::newRow("board start-up failed") << "failed" << false;
}

// The factory settings in the machine, its database and its factory file; the supply-voltage parameter on
// the board at every call.
void TestInitModule::factoryFirstStart()
{
    QFETCH(QString, board);
    QFETCH(bool, sent);
    // Brings the board into one of three situations: held for the wizard, fully started, or failed
    // because nobody answered the power-on messages.
    if (board == "waiting") {
        QVERIFY(waitingForWizard());
    } else if (board == "configured") {
        QVERIFY(m_fixture->restart());
        QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
        QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
        // The second answer returns before the parameters have gone out, so the test waits until
        // the manager reports the board as configured.
        QTRY_VERIFY(manager()->actuatorBoardConfigured());
    } else {
        QVERIFY(m_fixture->restart());
        QVERIFY(m_fixture->waitForState(Manager::StateInitFailed));
    }
    machine()->setIsFactoryFirstStart(true);
    wizard()->setSupplyVoltage(HardwareSettings::Voltage120);
    wizard()->setHydraulicCircuit(Machine::VeltaMiravelPlus);
    wizard()->setMachineSerialNumber(QStringLiteral("SN-F1"));
    wizard()->setMachineAssetNumber(QStringLiteral("A-F1"));
    // Typed but not expected in the database, as this save must leave the machine name alone.
    wizard()->setMachineName(QStringLiteral("Factory"));
    // Gives messages still under way from the start-up time to arrive before the record is
    // cleared; otherwise they would be counted as sent by the save.
    QTest::qWait(50);
    m_fixture->bench.board().clear();

    LogLineCatcher log;
    wizard()->saveFactoryFirstStart();
    if (sent)
        QTRY_COMPARE(
            m_fixture->bench.wordsSent(StartUpBoardFixture::SetParameterCommand), (QList<QList<int>> { { 56, 0 } }));
    // A repeated save has to send the parameter again, so the list of messages grows from one
    // entry to two.
    wizard()->saveFactoryFirstStart();
    if (sent) {
        QTRY_COMPARE(m_fixture->bench.wordsSent(StartUpBoardFixture::SetParameterCommand),
            (QList<QList<int>> { { 56, 0 }, { 56, 0 } }));
    } else {
        // A message that must not come cannot be waited for, so the test allows 50 ms and then
        // checks that there is none.
        QTest::qWait(50);
        QCOMPARE(m_fixture->bench.board().writesOf(StartUpBoardFixture::SetParameterCommand), 0);
    }
    // One warning per call that could not send: two for the failed board, none for the others.
    QCOMPARE(trimmedMessages(log, LogLevel::Warning)
                 .filter("void InitModule::saveFactoryFirstStart() : Supply voltage parameter not sent")
                 .size(),
        sent ? 0 : 2);

    QVERIFY(!machine()->isFactoryFirstStart());
    QCOMPARE(machine()->supplyVoltage(), int(HardwareSettings::Voltage120));
    QCOMPARE(int(machine()->hydraulicCircuit()), int(Machine::VeltaMiravelPlus));
    QCOMPARE(machine()->machineSerialNumber(), QStringLiteral("SN-F1"));
    QCOMPARE(machine()->machineAssetNumber(), QStringLiteral("A-F1"));
    // Opened only after the save, so the values come from the file that the machine has written.
    // Circuit 4 is VeltaMiravelPlus, the same number as in the database column below.
    QSettings factory(Path::instance()->machineFactorySettingsFile(), QSettings::IniFormat);
    QCOMPARE(factory.value("supply_voltage").toInt(), 120);
    QCOMPARE(factory.value("hydraulic_circuit").toInt(), 4);
    QCOMPARE(factory.value("machine_serial_number").toString(), QStringLiteral("SN-F1"));
    QString const status = machineStatus(m_fixture->machineDatabaseFile());
    // Columns 1 to 2 are serial and asset number, columns 4 to 5 voltage and circuit. Column 3 is
    // left out, so the stored first-start value is not part of this test.
    QCOMPARE(status.section('|', 1, 2), QStringLiteral("SN-F1|A-F1"));
    QCOMPARE(status.section('|', 4, 5), QStringLiteral("120|4"));
    // The machine name is the field start's.
    QVERIFY(status.section('|', 0, 0) != QStringLiteral("Factory"));
    // Saving alone does not move the start-up on; that takes nextStep.
    if (board == "waiting")
        QCOMPARE(manager()->state(), int(Manager::StateInitMachine));
}

// The start-up held for the wizard goes on; while the field first start is not saved it stops there again.
void TestInitModule::nextStep()
{
    InitLoadingModule *screen = m_fixture->module();
    QVERIFY(waitingForWizard());
    QVERIFY(screen->initMachine());
    // No parameters may reach the board while the start-up is held.
    QCOMPARE(m_fixture->bench.board().writesOf(StartUpBoardFixture::SetParameterCommand), 0);

    // Called without saving first: the start-up begins again at the first power-on and, with the
    // field first start still set, stops at the wizard once more.
    wizard()->nextStep();
    QVERIFY(m_fixture->waitForState(Manager::StateWaiting1stPowerOnMsg));
    QVERIFY(!screen->initMachine());
    QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
    QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
    QVERIFY(m_fixture->waitForState(Manager::StateInitMachine));
    QVERIFY(screen->initMachine());

    // Saving clears the field first start, so the next round runs through to done.
    wizard()->saveFieldFirstStart();
    wizard()->nextStep();
    QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
    QVERIFY(m_fixture->answerPowerOn(StartUpBoardFixture::acceptedVersion()));
    QVERIFY(m_fixture->waitForState(Manager::StateInitializationDone));
    // Reaching the done state is not enough for the check of the sent words below; the board also
    // has to be reported as configured.
    QTRY_VERIFY(manager()->actuatorBoardConfigured());
    QVERIFY(!screen->initMachine());
    QVERIFY(screen->commWithABDone() && screen->parametersSent() && screen->initializationDone());
    // Each message holds the parameter's number and its value. All three appear once and in order.
    QCOMPARE(m_fixture->bench.wordsSent(StartUpBoardFixture::SetParameterCommand),
        (QList<QList<int>> { { 100, 0 }, { 101, 1 }, { 102, 2 } }));
}

void TestInitModule::powerSupply_data()
{
    QTest::addColumn<int>("voltage");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("valid");
    // The rows follow one rule: 120 V needs the signature "USA" exactly as written, any other
    // defined voltage needs a different signature, and an undefined voltage fits neither.
    QTest::newRow("120 V, USA") << int(HardwareSettings::Voltage120) << "USA" << true;
    QTest::newRow("230 V, other") << int(HardwareSettings::Voltage230) << "ZT-FIXTURE-SIGNATURE" << true;
    QTest::newRow("230 V, USA") << int(HardwareSettings::Voltage230) << "USA" << false;
    QTest::newRow("120 V, other") << int(HardwareSettings::Voltage120) << "ZT-FIXTURE-SIGNATURE" << false;
    QTest::newRow("120 V, usa in small letters") << int(HardwareSettings::Voltage120) << "usa" << false;
    // Only Voltage120 itself counts as 120 V here, so the M variant is judged like 230 V.
    QTest::newRow("120 V M counts as not 120, USA") << int(HardwareSettings::Voltage120_M) << "USA" << false;
    QTest::newRow("120 V M, other") << int(HardwareSettings::Voltage120_M) << "ZT-FIXTURE-SIGNATURE" << true;
    QTest::newRow("undefined, USA") << int(HardwareSettings::VoltageUndefined) << "USA" << false;
    QTest::newRow("undefined, other") << int(HardwareSettings::VoltageUndefined) << "ZT-FIXTURE-SIGNATURE" << false;
}

void TestInitModule::powerSupply()
{
    QFETCH(int, voltage);
    QFETCH(QString, signature);
    QFETCH(bool, valid);
    QString const stored = m_group->ztSignature();
    m_group->setZtSignature(signature);
    wizard()->setSupplyVoltage(Voltage(voltage));
    bool const answer = wizard()->isCurrentConfigurationValidForPowerSupply();
    // Put back before the comparison, because a failing QCOMPARE leaves the function at once and
    // the changed signature would reach later tests.
    m_group->setZtSignature(stored);
    QCOMPARE(answer, valid);
}

void TestInitModule::hydraulicCircuit_data()
{
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    // The circuits accepted, of every circuit (undefined included).
    QTest::addColumn<QList<int>>("accepted");
    QList<int> every;
    // Counts through the enumerators as consecutive numbers. A circuit added after NewFenzoSTD300
    // is not covered until the end of this loop and of the two like it further down is moved.
    for (int circuit = Machine::HydraulicCircuitUndefined; circuit <= Machine::NewFenzoSTD300; ++circuit)
        every.append(circuit);
    QList<int> notFullInstant = every;
    notFullInstant.removeAll(Machine::VeltaMiravelPlusFullInstant);
    QList<int> const instantCircuits { Machine::VeltaMiravelPlusFullInstant, Machine::ES200cc, Machine::ES600cc };
    // The accepted circuits have to be listed in the order of their numbers, since the test
    // collects its answers in that order and compares the lists entry by entry.
    QTest::newRow("espresso for instant, espresso")
        << true << true << false
        << QList<int> { Machine::VeltaMiravelPlus, Machine::VeltaMiravelTossani, Machine::VeltaMiravelPlus500,
               Machine::TamberTossani };
    QTest::newRow("all three boilers") << true << true << true << QList<int>();
    QTest::newRow("espresso for instant, instant") << true << false << true << instantCircuits;
    // Both demands apply together: of the three instant circuits, the full-instant one is ruled
    // out by the espresso boiler, which leaves ES200cc and ES600cc.
    QTest::newRow("espresso, instant") << false << true << true << QList<int> { Machine::ES200cc, Machine::ES600cc };
    QTest::newRow("instant") << false << false << true << instantCircuits;
    QTest::newRow("espresso") << false << true << false << notFullInstant;
    // The boiler for instant sets no limit by itself, but together with an espresso boiler it
    // narrows the choice to the four circuits of the first row.
    QTest::newRow("espresso for instant") << true << false << false << every;
    QTest::newRow("no boiler") << false << false << false << every;
}

void TestInitModule::hydraulicCircuit()
{
    QFETCH(bool, espressoForInstant);
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(QList<int>, accepted);
    PhysicalMachine *physical = m_configuration->physicalMachine();
    // The boilers belong to the shared configuration and init does not reset them, so the old
    // values are kept here and put back before the comparison.
    bool const before[]
        = { physical->hasEspressoBoilerForInstant(), physical->hasEspressoBoiler(), physical->hasInstantBoiler() };
    physical->setHasEspressoBoilerForInstant(espressoForInstant);
    physical->setHasEspressoBoiler(espresso);
    physical->setHasInstantBoiler(instant);
    QList<int> answered;
    // Asks for each circuit in turn and collects the accepted ones, so one row checks refusals as
    // well as acceptances.
    for (int circuit = Machine::HydraulicCircuitUndefined; circuit <= Machine::NewFenzoSTD300; ++circuit) {
        wizard()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
        if (wizard()->isCurrentConfigurationValidForHydraulic())
            answered.append(circuit);
    }
    physical->setHasEspressoBoilerForInstant(before[0]);
    physical->setHasEspressoBoiler(before[1]);
    physical->setHasInstantBoiler(before[2]);
    QCOMPARE(answered, accepted);
}

void TestInitModule::modelSubtype_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("valid");
    // The model of the fixture answers 3 for VeltaMiravelPlus, 7 for VeltaMiravelPlus500, else -1.
    QTest::newRow("same subtype") << int(Machine::VeltaMiravelPlus) << 3 << true;
    QTest::newRow("other subtype") << int(Machine::VeltaMiravelPlus) << 7 << false;
    QTest::newRow("neither with a subtype") << int(Machine::VeltaMiravelPlusFullInstant) << -1 << true;
    QTest::newRow("configuration without subtype") << int(Machine::VeltaMiravelPlus500) << -1 << false;
}

void TestInitModule::modelSubtype()
{
    QFETCH(int, circuit);
    QFETCH(int, stored);
    QFETCH(bool, valid);
    SerializedSetting *setting = m_group->database()->serializedSetting(configdb::ConfigurationGroup);
    QVariant const before = setting->value(configdb::modelSubtype, -1);
    setting->setValue(configdb::modelSubtype, stored);
    // Makes sure that the manager really reads the value just written; otherwise the answer below
    // would rest on the old subtype.
    QCOMPARE(int(configurations()->configurationModelSubType()), stored);
    wizard()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
    bool const answer = wizard()->isCurrentConfigurationValidForModelSubtype();
    // Restored before the comparison, as the setting is in the shared group's database and init
    // does not reset it.
    setting->setValue(configdb::modelSubtype, before);
    QCOMPARE(answer, valid);
}

// Without a configuration every circuit fits; without a group no voltage and no subtype does.
void TestInitModule::checksWithoutConfiguration()
{
    // Removes the configuration and later the group, in two steps, to show which of them each
    // check depends on. Neither is put back here; init would do so before a further test.
    configurations()->installConfiguration(nullptr);
    for (int circuit = Machine::HydraulicCircuitUndefined; circuit <= Machine::NewFenzoSTD300; ++circuit) {
        wizard()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
        QVERIFY(wizard()->isCurrentConfigurationValidForHydraulic());
    }
    // The group alone answers the voltage check.
    wizard()->setSupplyVoltage(HardwareSettings::Voltage230);
    // The group still carries the fixture's signature, which is not "USA", so 230 V fits.
    QVERIFY(wizard()->isCurrentConfigurationValidForPowerSupply());

    configurations()->installConfigurationGroup(nullptr);
    // With any signature at all, one of these two voltages would be accepted. Refusing both shows
    // that the missing group decides.
    for (Voltage voltage : { HardwareSettings::Voltage230, HardwareSettings::Voltage120 }) {
        wizard()->setSupplyVoltage(voltage);
        QVERIFY(!wizard()->isCurrentConfigurationValidForPowerSupply());
    }
    wizard()->setHydraulicCircuit(Machine::VeltaMiravelPlus);
    QVERIFY(!wizard()->isCurrentConfigurationValidForModelSubtype());
    // A circuit without a subtype matches the manager's answer without a group.
    wizard()->setHydraulicCircuit(Machine::VeltaMiravelPlusFullInstant);
    QVERIFY(wizard()->isCurrentConfigurationValidForModelSubtype());
}

ZT_GUI_TEST_MAIN(TestInitModule)

#include "tst_initmodule.moc"
