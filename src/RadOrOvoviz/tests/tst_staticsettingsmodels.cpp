/*
 * Starts a core environment for one machine model after another and checks what the static
 * settings bridge answers about the model, boost modes, lights, texts and update folder. A data
 * table holds the expected values, and one test method sets up the environment for a row, asks the
 * bridge objects and compares. The update folder also depends on a system key version, which a
 * helper writes to a file, asks about and removes again. A separate test installs simulated slave
 * machines and checks which selection types are reported, and in what order.
 */
#include "ActiveConfigurationFixture.h"
#include "SimulatedSlave.h"

#include "HardwareEnvironment.h"
#include "Path.h"
#include "bridge/staticsettings/BoilerCapabilities.h"
#include "bridge/staticsettings/Characteristics.h"
#include "bridge/staticsettings/EnergySavingCapabilities.h"
#include "bridge/staticsettings/Paths.h"
#include "bridge/staticsettings/RollingTextsCapabilities.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "system/SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace staticsettingsmodels {

// The update folder asked with that system key version (null: no versions file).
QString updateFolder(QString const &version)
{
    QString const file = Path::instance()->systemKeyVersionsFile();
    QFile::remove(file);
    if (!version.isNull()) {
        QDir().mkpath(QFileInfo(file).path());
        // Goes out of scope at the end of this block, which flushes and closes the file before the
        // question below is asked.
        QFile out(file);
        // This text equals neither update folder, so the caller's comparison fails and shows it.
        if (!out.open(QIODevice::WriteOnly))
            return QStringLiteral("versions file not written");
        out.write("core_" + version.toUtf8() + "\n");
    }
    // Drops the version remembered from earlier, so that the question below is answered from the
    // file as it is now.
    HardwareEnvironment::forgetSystemKeyVersion();
    QString const answer = bridge::staticsettings::Paths(nullptr).applicationUpdateAtNextBoot();
    // The file and the remembered version are cleared together; leaving either would carry this
    // version into a later question.
    QFile::remove(file);
    HardwareEnvironment::forgetSystemKeyVersion();
    return answer;
}

} // namespace staticsettingsmodels

// The answers that depend on the machine model, one core environment per model.
class TestStaticSettingsModels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this to fill the table, then runs answersByModel() once per row.
    void answersByModel_data();
    void answersByModel();
    void slaveSelections();
};

void TestStaticSettingsModels::answersByModel_data()
{
    // The model travels as an int and is cast back to the enum when the row runs.
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("customerEdition");
    QTest::addColumn<int>("kioModel");
    // Espresso boost without and with an instant boiler; whether it is editable with one.
    QTest::addColumn<QList<bool>>("boost");
    QTest::addColumn<bool>("lights");
    QTest::addColumn<bool>("rss");
    QTest::addColumn<bool>("webViews");
    // System key versions and whether each gives the share folder.
    QTest::addColumn<QStringList>("versions");
    // Read in step with versions: entry i is the answer for version i, so the two lists need the
    // same length.
    QTest::addColumn<QList<bool>>("share");
    using H = HardwareEnvironment;
    // The last one cannot be read: an empty version, which compares as at least any other.
    QStringList const versions { "1.1.8.1", "1.1.8.2", "3.0.13.9", "3.0.14.0", QString() };
    QTest::newRow("Hallvik2300") << int(H::Hallvik2300) << false << 0 << QList<bool> { false, false, false } << true
                                 << true << true << versions << QList<bool> { false, false, false, false, false };
    QTest::newRow("Mursa") << int(H::Mursa) << false << 1 << QList<bool> { false, false, false } << true << true << true
                           << versions << QList<bool> { false, false, false, false, false };
    QTest::newRow("VeltaMiravel") << int(H::VeltaMiravel) << false << 4 << QList<bool> { true, false, false } << true
                                  << true << true << versions << QList<bool> { false, true, true, true, true };
    QTest::newRow("SirkoTouch") << int(H::SirkoTouch) << false << 5 << QList<bool> { false, false, false } << true
                                << true << true << versions << QList<bool> { false, false, false, false, false };
    QTest::newRow("SirkoCapacitiveKeys") << int(H::SirkoCapacitiveKeys) << false << 6
                                         << QList<bool> { false, false, false } << true << true << true << versions
                                         << QList<bool> { false, false, false, false, false };
    QTest::newRow("Tamber") << int(H::Tamber) << false << 7 << QList<bool> { true, true, false } << true << false
                            << false << versions << QList<bool> { false, false, false, true, true };
    QTest::newRow("NewFenzo") << int(H::NewFenzo) << false << 10 << QList<bool> { true, false, false } << false << true
                              << true << versions << QList<bool> { false, false, false, false, false };
    // Same model as the row above, but the edition turns the web views setting off. With an empty
    // version list the folder loop does not run.
    QTest::newRow("NewFenzo customer edition") << int(H::NewFenzo) << true << 10 << QList<bool> { true, false, false }
                                               << false << true << false << QStringList() << QList<bool>();
}

void TestStaticSettingsModels::answersByModel()
{
    QFETCH(int, model);
    QFETCH(bool, customerEdition);
    QFETCH(int, kioModel);
    QFETCH(QList<bool>, boost);
    QFETCH(bool, lights);
    QFETCH(bool, rss);
    QFETCH(bool, webViews);
    QFETCH(QStringList, versions);
    QFETCH(QList<bool>, share);
    // The edition is read on every call: it stays switched while the row runs.
    struct Edition
    {
        // The destructor switches the edition off even when a failed check returns early, so the
        // next row does not inherit it. Declared before the fixture, this object also outlives it.
        explicit Edition(bool on) { zttools::envvar::EnvVars::ModelNewFenzoTossani.set(on); }
        ~Edition() { zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false); }
    } const edition(customerEdition);
    CoreEnvironmentOptions options;
    options.model = HardwareEnvironment::MachineModel(model);
    ActiveConfigurationFixture fixture(options);
    QVERIFY(fixture.isReady());
    QCOMPARE(Machine::isTossani(), customerEdition);

    QCOMPARE(int(bridge::staticsettings::Characteristics(nullptr).software().model), kioModel);

    PhysicalMachine *const physical = fixture.configuration()->physicalMachine();
    // One object answers for both boiler states, so its answers have to follow the configuration
    // at call time, not at construction.
    bridge::staticsettings::BoilerCapabilities boilers(nullptr);
    physical->setHasInstantBoiler(false);
    QCOMPARE(boilers.espressoBoostModeSetting(), boost[0]);
    QCOMPARE(boilers.firstCoffeeBoostTimeSetting(), boost[0]);
    // Without an instant boiler the mode is editable wherever it is offered, so boost[0] serves
    // both checks.
    QCOMPARE(boilers.espressoBoostModeSettingEditable(), boost[0]);
    // Expected in every row, whatever the model: offered without an instant boiler, gone with one.
    QVERIFY(boilers.instantBoostModeSetting());
    physical->setHasInstantBoiler(true);
    QCOMPARE(boilers.espressoBoostModeSetting(), boost[1]);
    QCOMPARE(boilers.firstCoffeeBoostTimeSetting(), boost[1]);
    QCOMPARE(boilers.espressoBoostModeSettingEditable(), boost[2]);
    QVERIFY(!boilers.instantBoostModeSetting());

    bridge::staticsettings::EnergySavingCapabilities energy(nullptr);
    QCOMPARE(energy.softModeLightEnabledSetting(), lights);
    QCOMPARE(energy.deepModeLightEnabledSetting(), lights);
    bridge::staticsettings::RollingTextsCapabilities texts(nullptr);
    QCOMPARE(texts.rssFeedEnableDuringDispensingSetting(), rss);
    // Goes with the rss column, not webViews: for the customer edition it stays true while
    // webViewsSettings() is false.
    QCOMPARE(texts.webViewsUrlTabNamesSetting(), rss);
    QCOMPARE(texts.webViewsSettings(), webViews);

    // The answer carries this path as written, while the directory itself is looked for under the
    // system root.
    QString const fixed = QStringLiteral("/home/root/bin_update_at_next_boot/");
    QString const shared = Path::instance()->shareFolderPath() + QStringLiteral("res/bin_update_at_next_boot/");
    for (int i = 0; i < versions.size(); ++i) {
        // Both folders are removed first, so a directory found after the call was made during that
        // call.
        QDir(shared).removeRecursively();
        QDir(zttools::system::SystemRoot::path(fixed)).removeRecursively();
        QString const answer = staticsettingsmodels::updateFolder(versions[i]);
        QCOMPARE(answer, share[i] ? shared : fixed);
        QVERIFY(QFileInfo(share[i] ? shared : zttools::system::SystemRoot::path(fixed)).isDir());
        // Shows that the system root maps the path elsewhere, so the directory checked above is
        // not the literal /home/root one.
        QVERIFY(zttools::system::SystemRoot::path(fixed) != fixed);
    }
}

// One entry per occupied slot of the slave-machines manager, in slot order.
void TestStaticSettingsModels::slaveSelections()
{
    using Slave = MultiMachines::BaseSlaveMachine;
    using Selection = kio::staticsettings::Characteristics::SlaveSelection;
    CoreEnvironmentOptions options;
    options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::MultiMachinesModule;
    ActiveConfigurationFixture fixture(options);
    QVERIFY(fixture.isReady());
    MultiMachines::SlaveMachinesManager *const slaves = gCoreEnv->machine()->slaveMachinesManager();
    QVERIFY(slaves);
    // The same object is asked before and after each slot is filled, so the list has to reflect
    // the manager's current state.
    bridge::staticsettings::Characteristics characteristics(nullptr);
    QVERIFY(characteristics.configurationSettings().slaveSelections.empty());

    // Only the second slot occupied.
    MultiMachines::AbstractSlaveMachine *const second
        = installSimulatedSlave(slaves, Slave::SecondSlaveMachine, { { 1, 1 } });
    QVERIFY(second);
    second->setSelectionsType(Slave::SlaveSelectionType6XX);
    // One entry, not two: the empty first slot leaves no placeholder.
    QCOMPARE(
        characteristics.configurationSettings().slaveSelections, std::vector<Selection> { Selection::Selection6XX });

    // Both: the first slot's entry comes first.
    MultiMachines::AbstractSlaveMachine *const first
        = installSimulatedSlave(slaves, Slave::FirstSlaveMachine, { { 1, 1 } });
    QVERIFY(first);
    first->setSelectionsType(Slave::SlaveSelectionType4XX);
    // Installed last yet listed first, so the slot decides the order, not the time of
    // installation. The parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(characteristics.configurationSettings().slaveSelections,
        (std::vector<Selection> { Selection::Selection4XX, Selection::Selection6XX }));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestStaticSettingsModels)

#include "tst_staticsettingsmodels.moc"
