/*
 * Drives the bridge's maintenance, solid waste and configuration objects against one shared
 * BridgeTestEnvironment, and checks each result where it ends up: in the loaded settings objects,
 * in the group's SQLite file, in the log and in the folders of group files. initTestCase()
 * prepares the environment and extra group files, and init() brings every case back to the first
 * group and its first configuration. Cases change process-wide state, namely the encryption
 * switch, the clock source and the unit flag, so cleanup() has to put these back before the next
 * init() opens a plain group.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "SqliteShell.h"
#include "TestGuiSettings.h"

#include "HardwareEnvironment.h"
#include "LogLevel.h"
#include "Path.h"
#include "bridge/maintenance/Configurations.h"
#include "bridge/maintenance/Maintenance.h"
#include "bridge/maintenance/SolidWaste.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using kio::maintenance::SolidWaste;
using Thresholds = SolidWaste::Thresholds;
using OptThresholds = nonstd::optional_lite::optional<Thresholds>;

// Lets the optional pair travel through QVariant, which addColumn() and QFETCH in the solid waste
// case depend on. The macro has to stand outside any namespace and before the first use of the
// type.
Q_DECLARE_METATYPE(OptThresholds)

namespace maintenancesettings {

// The order is full first, then warning, and both are plain ints, so swapped arguments would
// compile. The result is always an engaged optional; a row without a pair uses OptThresholds()
// instead.
OptThresholds thresholds(int full, int warning)
{
    Thresholds result;
    result.full = full;
    result.warning = warning;
    return result;
}

// Drops only the folder and keeps the suffix: a path ending in "/Cafe.sqlite" gives "Cafe.sqlite".
// The expected names in the data tables are therefore written with their suffix.
QString groupBaseName(QString const &file) { return QFileInfo(file).fileName(); }

} // namespace maintenancesettings

// The maintenance reminder, the grounds container and the configuration choice, on the real core and the group
// files the configuration manager opens.
class TestBridgeMaintenanceSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the test slots in the order declared here and takes the rows of a case from the
    // slot of the same name with _data. init() and cleanup() run around each row, not once per
    // case.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void reminderStoredThroughTheCopy();
    void countsLeft_data();
    void countsLeft();
    void signalsRelayedOnce();
    void solidWaste_data();
    void solidWaste();
    void configurationReported();
    void selectConfiguration_data();
    void selectConfiguration();
    void restoreFactory_data();
    void restoreFactory();
    void groupChangeCancelsPendingTasks();
    void refusalsWithoutConfiguration();

private:
    // Null while no group is loaded. Ask again after a group change instead of keeping the
    // pointer, as the cases here do.
    Configuration *configuration() const { return m_environment->gui().configuration(); }
    ::Maintenance *copy() const { return m_environment->gui().manager()->serviceMenuModule()->maintenance(); }
    Machine *machine() const { return m_environment->gui().machine(); }
    ConfigurationManager *manager() const { return m_environment->gui().configurationManager(); }
    // The cases append file names to this path and to the factory one without adding a separator,
    // so both paths have to end in one.
    QString configurationsFolder() const { return Path::instance()->configurationsPath(); }
    QString factoryFolder() const { return Path::instance()->configurationsFactoryPath(); }
    QString machineRow(QString const &file) const;
    void setGrams(bool grams);

    // Holds the core that the accessors above reach into, so none of them may be called before
    // initTestCase() or after cleanupTestCase().
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Group files are built here first and then copied to the folders under test, so half-built
    // files never show up there. The directory is deleted together with the test object.
    QTemporaryDir m_builds;
    QString m_vaultFile;
};

void TestBridgeMaintenanceSettings::initTestCase()
{
    qRegisterMetaType<OptThresholds>();
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    // Files are placed through Path but looked up by the manager, so both must mean the same
    // directory. canonicalPath() resolves links and redundant separators, so two spellings of one
    // folder compare equal.
    QCOMPARE(
        QDir(configurationsFolder()).canonicalPath(), QDir(manager()->configurationGroupsFolder()).canonicalPath());
    // QFile::copy() does not create missing folders, so the factory folder has to exist before the
    // copies below.
    QVERIFY(QDir().mkpath(factoryFolder()));
    // An enciphered group alone in the folder, and factory copies: the same group and one of another signature.
    ConfigurationGroupFixture group;
    // The group takes the model name of the running environment's database, as it is to be opened
    // by this very core.
    group.modelName = m_environment->gui().environment()->databaseModelName();
    group.loadable = true;
    QString error;
    // One build yields an enciphered and a plain file of the same content. Only the enciphered one
    // goes to the configurations folder; the plain one serves as the factory copy under another
    // name, "Restored".
    ConfigurationGroupFixture::Files const vault = group.build(m_builds.path(), QStringLiteral("Vault"), true, &error);
    QVERIFY2(!vault.enciphered.isEmpty(), qPrintable(error));
    m_vaultFile = configurationsFolder() + QStringLiteral("Vault.") + ConfigurationGroup::EncryptedFileSuffix;
    // QFile::copy() refuses to overwrite, so this check also fails if a file of that name is
    // already there.
    QVERIFY(QFile::copy(vault.enciphered, m_vaultFile));
    QVERIFY(QFile::copy(vault.plain, factoryFolder() + QStringLiteral("Restored.sqlite.factory")));
    // Copied from the first fixture, so the two groups differ in nothing but the signature.
    ConfigurationGroupFixture foreign = group;
    foreign.signature = QStringLiteral("ZT-OTHER-SIGNATURE");
    QString const foreignFile = m_builds.filePath(QStringLiteral("Foreign.sqlite"));
    QVERIFY2(foreign.writePlain(foreignFile, &error), qPrintable(error));
    QVERIFY(QFile::copy(foreignFile, factoryFolder() + QStringLiteral("Foreign.sqlite.factory")));
}

void TestBridgeMaintenanceSettings::init()
{
    // The group is reloaded only when a case has left another group, another configuration or
    // none. Values a case sets in the loaded first configuration can thus still be there in the
    // next one, which is why each case sets what it later reads.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile() || !configuration()
        || configuration()->id() != ConfigurationGroupFixture::FirstConfigurationId)
        QVERIFY(m_environment->loadFirstGroup());
    // The technician's copy is refilled on every run, even when the group was not reloaded,
    // because a case may have left unsaved edits in it.
    QVERIFY(copy()->load());
}

void TestBridgeMaintenanceSettings::cleanup()
{
    // The resets are here and not at the end of the cases, because a failed QVERIFY or QCOMPARE
    // returns from the case at once and would skip them.
    zttools::envvar::EnvVars::EncryptedConfig.set(false);
    LocalClock::setSource({});
    setGrams(false);
}

void TestBridgeMaintenanceSettings::cleanupTestCase() { m_environment.reset(); }

// Reads the row from the file itself, so a value that was only set in memory does not pass.
// Columns come back joined by bars in the order of the SELECT, for example "1|45|6000|500|450". On
// failure the error text is returned, so the caller's comparison fails and shows the reason. A
// configuration must be loaded, as its id selects the row.
QString TestBridgeMaintenanceSettings::machineRow(QString const &file) const
{
    QString error;
    QString const row = sqliteshell::run(file,
        QStringLiteral("SELECT maintenance_enable, next_maintenance_time, next_maintenance_count, waste_bucket_full, "
                       "waste_bucket_warning FROM Machine_Settings WHERE id_configuration = %1")
            .arg(configuration()->id()),
        &error);
    return error.isEmpty() ? row.trimmed() : error;
}

void TestBridgeMaintenanceSettings::setGrams(bool grams)
{
    // The flag is a member of the test settings only, hence the cast. If it fails, QVERIFY marks
    // the case as failed but returns from this helper alone.
    auto *const settings = dynamic_cast<TestGuiSettings *>(gHardwareEnv->hardwareSettingsNonConst());
    QVERIFY(settings);
    settings->m_solidWasteCountInGrams = grams;
}

// Follows one setSettings() call through its three results: the loaded machine settings, the row
// in the group file and the technician's copy.
void TestBridgeMaintenanceSettings::reminderStoredThroughTheCopy()
{
    bridge::maintenance::Maintenance maintenance(nullptr);
    kio::maintenance::Maintenance::Settings given;
    given.maintenanceEnabled = true;
    given.numberOfDays = 45;
    given.numberOfErogations = 6000;
    QVERIFY(maintenance.setSettings(given));
    MachineSettings *const stored = configuration()->machineSettings();
    QCOMPARE(stored->maintenanceEnable(), true);
    QCOMPARE(stored->maintenanceTime(), 45);
    QCOMPARE(stored->maintenanceCount(), 6000);
    // Only the start of the row is compared, because the two waste bucket columns that follow do
    // not belong to the reminder.
    QVERIFY2(machineRow(m_environment->firstGroupFile()).startsWith(QStringLiteral("1|45|6000|")),
        qPrintable(machineRow(m_environment->firstGroupFile())));
    // The copy was reloaded from what was stored: no unsaved edit is left on the technician's page.
    QVERIFY(copy()->isInitialState());
    kio::maintenance::Maintenance::Settings const read = maintenance.settings();
    QCOMPARE(read.maintenanceEnabled, true);
    QCOMPARE(int(read.numberOfDays), 45);
    QCOMPARE(int(read.numberOfErogations), 6000);
    QVERIFY(!read.reservedOption1);
    QVERIFY(!read.reservedOption2);
    // The interface keeps 16 bits of what the copy holds.
    copy()->setNumberOfDays(70000);
    // The edit was made on the copy and not saved, yet it shows up here, so settings() reads the
    // copy and not the stored value. 70000 does not fit in 16 bits: 70000 - 65536 = 4464.
    QCOMPARE(int(maintenance.settings().numberOfDays), 4464);
    // Without a group the copy has nothing to store into.
    QVERIFY(m_environment->unloadGroup());
    QVERIFY(!maintenance.setSettings(given));
}

// The expected values are plain differences: the interval minus the dispensed count, and the days
// minus the days since the last maintenance. For "before" that is 1000 - 250 = 750 and 30 - 10 =
// 20.
void TestBridgeMaintenanceSettings::countsLeft_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("dispensed");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("countLeft");
    QTest::addColumn<int>("timeLeft");
    QTest::newRow("before") << 1000 << 250 << 30 << 10 << 750 << 20;
    QTest::newRow("due now") << 250 << 250 << 10 << 10 << 0 << 0;
    // An overdue reminder goes below zero and is not cut off at it: 100 - 340 = -240 dispensings
    // and 7 - 19 = -12 days.
    QTest::newRow("overdue") << 100 << 340 << 7 << 19 << -240 << -12;
}

void TestBridgeMaintenanceSettings::countsLeft()
{
    QFETCH(int, interval);
    QFETCH(int, dispensed);
    QFETCH(int, days);
    QFETCH(int, daysAgo);
    QFETCH(int, countLeft);
    QFETCH(int, timeLeft);
    bridge::maintenance::Maintenance maintenance(nullptr);
    configuration()->machineSettings()->setMaintenanceCount(interval);
    configuration()->machineSettings()->setMaintenanceTime(days);
    machine()->setErogationCount(dispensed);
    // The clock is pinned, so the days left do not depend on when the test runs. The lambda holds
    // its own copy of the time, as the source stays set until cleanup(), after this function's
    // locals are gone.
    QDateTime const now(QDate(2026, 3, 14), QTime(9, 30));
    LocalClock::setSource([now] { return now; });
    // Ten minutes are added to the whole days, so a started day must not count. In "due now" the
    // last maintenance was 10 days and 10 minutes ago, and 10 - 10 still has to give 0, not -1.
    machine()->setLastMaintenanceTime(now.addDays(-daysAgo).addSecs(-600));
    QCOMPARE(maintenance.maintenanceCount(), countLeft);
    QCOMPARE(maintenance.maintenanceTime(), timeLeft);
}

// Checks that the bridge object does not pile up connections. It lives through six group loads,
// and if each one connected it to the machine once more, a single signal would arrive several
// times.
void TestBridgeMaintenanceSettings::signalsRelayedOnce()
{
    bridge::maintenance::Maintenance maintenance(nullptr);
    QSignalSpy counts(&maintenance, &kio::maintenance::Maintenance::erogationsCountChanged);
    QSignalSpy settings(&maintenance, &kio::maintenance::Maintenance::maintenanceSettingsChanged);
    for (int round = 0; round < 3; ++round) {
        QVERIFY(m_environment->loadSecondGroup());
        QVERIFY(m_environment->loadFirstGroup());
    }
    // The loads may have emitted these signals themselves, so counting starts from zero here.
    counts.clear();
    settings.clear();
    emit machine()->erogationsCountChanged();
    // The settings object is fetched after the last load, so the signal comes from the
    // configuration the bridge should now be listening to.
    emit configuration()->machineSettings()->maintenanceSettingsChanged();
    QCOMPARE(counts.count(), 1);
    QCOMPARE(settings.count(), 1);
}

// A pair is stored when it is given in the unit the machine uses. Each of the two assertion texts
// is expected when the presence of its pair does not match that unit, so a pair in the wrong unit
// alone brings both.
void TestBridgeMaintenanceSettings::solidWaste_data()
{
    QTest::addColumn<bool>("grams");
    QTest::addColumn<OptThresholds>("inGrams");
    QTest::addColumn<OptThresholds>("inDispensings");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("assertions");
    QString const gramsLine
        = QStringLiteral("Values must be sent in grams only if the machine is configured to use grams");
    QString const dispensingsLine
        = QStringLiteral("Values must be sent in dispensings only if the machine is configured to use dispensings");
    using maintenancesettings::thresholds;
    QTest::newRow("grams, grams pair") << true << thresholds(1400, 1200) << OptThresholds() << true << QStringList();
    QTest::newRow("grams, dispensings pair")
        << true << OptThresholds() << thresholds(90, 70) << false << QStringList { gramsLine, dispensingsLine };
    // A surplus pair does not block the right one: the grams 1400 and 1200 are stored, and only
    // the dispensings text is logged.
    QTest::newRow("grams, both pairs") << true << thresholds(1400, 1200) << thresholds(90, 70) << true
                                       << QStringList { dispensingsLine };
    QTest::newRow("dispensings, dispensings pair")
        << false << OptThresholds() << thresholds(90, 70) << true << QStringList();
    QTest::newRow("dispensings, grams pair")
        << false << thresholds(1400, 1200) << OptThresholds() << false << QStringList { gramsLine, dispensingsLine };
    // With neither pair the grams side is consistent, as grams are not in use and not given, so
    // only the dispensings text is expected.
    QTest::newRow("dispensings, no pair")
        << false << OptThresholds() << OptThresholds() << false << QStringList { dispensingsLine };
}

void TestBridgeMaintenanceSettings::solidWaste()
{
    QFETCH(bool, grams);
    QFETCH(OptThresholds, inGrams);
    QFETCH(OptThresholds, inDispensings);
    QFETCH(bool, stored);
    QFETCH(QStringList, assertions);
    setGrams(grams);
    bridge::maintenance::SolidWaste waste(nullptr);
    QCOMPARE(waste.unit(), grams ? SolidWaste::Unit::Grams : SolidWaste::Unit::Dispensings);
    MachineSettings *const settings = configuration()->machineSettings();
    // 500 and 450 occur in none of the rows, so afterwards it is clear whether the old values were
    // kept or the given ones stored. They are saved first so that the file starts from the same
    // pair as the object.
    settings->setWasteBucketFull(500);
    settings->setWasteBucketWarning(450);
    QVERIFY(configuration()->saveMachineSettings());
    QString const before = machineRow(m_environment->firstGroupFile());

    SolidWaste::Settings given;
    given.settingsInGramsOpt = inGrams;
    given.settingsInDispensingsOpt = inDispensings;
    LogCatcher catcher;
    waste.setSettings(given);
    // The filter uses the words common to both assertion texts, so the count below also catches a
    // line the row does not expect.
    QStringList const lines = catcher.messages().filter(QStringLiteral("Values must be sent in"));
    QCOMPARE(lines.size(), assertions.size());
    for (QString const &assertion : assertions) {
        QVERIFY2(!lines.filter(assertion).isEmpty(), qPrintable(assertion));
        QVERIFY(!lines.filter(QStringLiteral("..\\..\\..\\src\\RadOrOvoviz\\src\\bridge\\maintenance\\solidwaste"))
                     .isEmpty());
    }
    // A refused request must leave the starting pair in place. Otherwise the pair in the machine's
    // unit counts, even if both were given.
    OptThresholds const expected = !stored ? maintenancesettings::thresholds(500, 450)
        : grams                            ? inGrams
                                           : inDispensings;
    QCOMPARE(settings->wasteBucketFull(), expected->full);
    QCOMPARE(settings->wasteBucketWarning(), expected->warning);
    QString const after = machineRow(m_environment->firstGroupFile());
    // The waste columns are the last two of the row, so a stored pair shows at its end, for
    // example "|1400|1200". When nothing is stored, the whole row must be the same as before,
    // reminder columns included.
    if (stored)
        QVERIFY2(
            after.endsWith(QStringLiteral("|%1|%2").arg(expected->full).arg(expected->warning)), qPrintable(after));
    else
        QCOMPARE(after, before);

    // On reading, exactly one pair is present, the one in the machine's unit. The checks must come
    // before the dereference below, which needs that pair to be engaged.
    SolidWaste::Settings const read = waste.settings();
    QCOMPARE(bool(read.settingsInGramsOpt), grams);
    QCOMPARE(bool(read.settingsInDispensingsOpt), !grams);
    QVERIFY(!read.extraSettingsOpt);
    Thresholds const pair = grams ? *read.settingsInGramsOpt : *read.settingsInDispensingsOpt;
    QCOMPARE(pair.full, expected->full);
    QCOMPARE(pair.warning, expected->warning);

    machine()->setSolidWasteCount(37);
    QCOMPARE(waste.solidWaste(), 37);
}

void TestBridgeMaintenanceSettings::configurationReported()
{
    bridge::maintenance::Configurations configurations(nullptr);
    auto current = configurations.configuration();
    QVERIFY(current);
    QCOMPARE(current->id, std::uint32_t(ConfigurationGroupFixture::FirstConfigurationId));
    QCOMPARE(current->groupName, QStringLiteral("Cafe"));
    // An enciphered group reports its name without the suffix, as a plain one does.
    zttools::envvar::EnvVars::EncryptedConfig.set(true);
    // The encryption switch has to be on before this call, as the file is enciphered. Opening the
    // group and choosing its configuration are two steps, the group first.
    QVERIFY(manager()->setConfigurationGroup(m_vaultFile));
    QVERIFY(manager()->setConfiguration(ConfigurationGroupFixture::SecondConfigurationId));
    current = configurations.configuration();
    QVERIFY(current);
    QCOMPARE(current->id, std::uint32_t(ConfigurationGroupFixture::SecondConfigurationId));
    QCOMPARE(current->groupName, QStringLiteral("Vault"));
    QVERIFY(m_environment->unloadGroup());
    // Having no configuration is an ordinary answer here: the result is empty and no warning is
    // logged, unlike in the maintenance and solid waste objects.
    LogCatcher catcher;
    QVERIFY(!configurations.configuration());
    QVERIFY(catcher.messages().filter(QStringLiteral("Configuration is not loaded")).isEmpty());
}

// The rows fall into three kinds: accepted requests, well-formed names refused because the file or
// the id is not found, and names refused for their form. A row fills either the handed path or the
// refusal text, never both.
void TestBridgeMaintenanceSettings::selectConfiguration_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("answer");
    // The group file open afterwards (its name) and its configuration; "Cafe.sqlite" 7 is where each case starts.
    QTest::addColumn<QString>("openFile");
    QTest::addColumn<int>("openId");
    // The path handed to the manager, empty when it is handed none.
    QTest::addColumn<QString>("handed");
    // The Warning of a request refused before the manager is handed anything.
    QTest::addColumn<QString>("refusal");
    QString const vault = QStringLiteral("Vault.") + ConfigurationGroup::EncryptedFileSuffix;
    QString const badName = QStringLiteral("Refused configuration group name");
    QString const unknownId = QStringLiteral(": no configuration");
    QString const unreadable = QStringLiteral(": configuration group not readable");
    QTest::newRow("plain group") << "Second" << ConfigurationGroupFixture::SecondConfigurationId << true
                                 << "Second.sqlite" << ConfigurationGroupFixture::SecondConfigurationId
                                 << "/Second.sqlite" << QString();
    QTest::newRow("enciphered group") << "Vault" << ConfigurationGroupFixture::SecondConfigurationId << true << vault
                                      << ConfigurationGroupFixture::SecondConfigurationId << "/" + vault << QString();
    QTest::newRow("same group, other configuration")
        << "Cafe" << ConfigurationGroupFixture::SecondConfigurationId << true << "Cafe.sqlite"
        << ConfigurationGroupFixture::SecondConfigurationId << "/Cafe.sqlite" << QString();
    // An id the group lacks is refused before the group is opened: the machine keeps its group and configuration.
    QTest::newRow("unknown configuration id")
        << "Second" << 99 << false << "Cafe.sqlite" << 7 << QString() << unknownId;
    QTest::newRow("enciphered group, unknown id")
        << "Vault" << 99 << false << "Cafe.sqlite" << 7 << QString() << unknownId;
    QTest::newRow("same group, unknown id") << "Cafe" << 99 << false << "Cafe.sqlite" << 7 << QString() << unknownId;
    QTest::newRow("missing file") << "Nowhere" << 7 << false << "Cafe.sqlite" << 7 << QString() << unreadable;
    // A leading dot alone does not make a name malformed. This one passes the name check and is
    // refused only because no such group can be read.
    QTest::newRow("leading dot, missing") << ".Cafe" << 7 << false << "Cafe.sqlite" << 7 << QString() << unreadable;
    for (QString const &name : { QStringLiteral("../configurations/Second"), QStringLiteral("sub/Second"),
             QStringLiteral("..\\Second"), QStringLiteral(".."), QStringLiteral("."), QString(),
             QStringLiteral("Sec") + QChar(0) + QStringLiteral("ond") }) {
        // The row label is passed on as a C string, which would end at the NUL character, so the
        // label shows a 0 in its place: "refused Sec0ond". The replacement works on a copy; the
        // row itself keeps the NUL.
        QTest::newRow(qPrintable(QStringLiteral("refused %1").arg(QString(name).replace(QChar(0), QLatin1Char('0')))))
            << name << 7 << false << "Cafe.sqlite" << 7 << QString() << badName;
    }
}

void TestBridgeMaintenanceSettings::selectConfiguration()
{
    QFETCH(QString, group);
    QFETCH(int, id);
    QFETCH(bool, answer);
    QFETCH(QString, openFile);
    QFETCH(int, openId);
    QFETCH(QString, handed);
    QFETCH(QString, refusal);
    // init() leaves a first group that is already loaded as it is. The detour through the second
    // group makes sure that the first one is opened anew for each row.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    // The process deciphers every group or none: the enciphered group is opened in a deciphering process.
    zttools::envvar::EnvVars::EncryptedConfig.set(group == QLatin1String("Vault"));
    // The group files, without the database's side files.
    auto const groupFiles = [this] {
        // The side files with the suffixes -shm and -wal can come and go while a database is in
        // use, so they would make the comparison before and after unreliable.
        QStringList files = QDir(configurationsFolder()).entryList(QDir::Files);
        files.erase(std::remove_if(files.begin(), files.end(),
                        [](QString const &file) { return file.endsWith("-shm") || file.endsWith("-wal"); }),
            files.end());
        return files;
    };
    QStringList const filesBefore = groupFiles();
    // A configuration task waiting meanwhile: only opening another group cancels it.
    QObject caseScope;
    bool ran = false;
    int canceled = 0;
    connect(manager()->enqueueTask([&ran] { ran = true; }), &ConfigurationTask::canceled, &caseScope,
        [&canceled] { ++canceled; });
    // A task still waiting at the end goes with the next group opened, before it can run.
    auto const dropTask = qScopeGuard([this] {
        // The guard runs on every way out of the case, also after a failed check. It is declared
        // after the locals ran and canceled and is thus destroyed before them, so the task's
        // lambdas, which refer to both, cannot be called once they are gone.
        if (manager()->pendingTaskCount() == 0)
            return;
        // The second group is a plain file, and this runs before cleanup() has reset the switch.
        zttools::envvar::EnvVars::EncryptedConfig.set(false);
        QVERIFY(m_environment->loadSecondGroup());
    });
    bridge::maintenance::Configurations configurations(nullptr);
    kio::maintenance::Configurations::Configuration wanted;
    wanted.id = std::uint32_t(id);
    wanted.groupName = group;
    LogCatcher catcher;
    QCOMPARE(configurations.selectConfiguration(wanted), answer);
    // The manager's own log line, recognised by its function signature, tells whether the request
    // got as far as opening a group.
    QStringList const handedLines
        = catcher.messages().filter(QStringLiteral("ConfigurationManager::setConfigurationGroup(const QString&)"));
    if (handed.isEmpty()) {
        QVERIFY2(handedLines.isEmpty(), qPrintable(handedLines.join('\n')));
        QCOMPARE(catcher.count(refusal, LogLevel::Warning), 1);
    } else {
        // The path is compared as text, quotes included, so it has to be logged exactly as the
        // folder followed by the handed part.
        QCOMPARE(handedLines.size(), 1);
        QVERIFY2(handedLines.first().contains(QLatin1Char('"') + configurationsFolder() + handed + QLatin1Char('"')),
            qPrintable(handedLines.first()));
    }
    // For an unknown id the reason also has to be left in the manager's last error, although no
    // group was opened.
    if (refusal.startsWith(QLatin1String(": no configuration")))
        QVERIFY2(manager()->lastErrorString().contains(QStringLiteral("Configuration doesn't exist")),
            qPrintable(manager()->lastErrorString()));
    QCOMPARE(maintenancesettings::groupBaseName(m_environment->currentGroupFile()), openFile);
    Configuration const *const loaded = configuration();
    QCOMPARE(loaded ? loaded->id() : -1, openId);
    // What counts is whether the group file changed, not whether the request succeeded. Choosing
    // the second configuration of "Cafe" is accepted, yet the task stays: 0 canceled, 1 pending.
    // Opening "Second" gives 1 and 0.
    QCOMPARE(canceled, openFile == QLatin1String("Cafe.sqlite") ? 0 : 1);
    QCOMPARE(manager()->pendingTaskCount(), canceled == 0 ? 1 : 0);
    QVERIFY(!ran);
    // Checking a request leaves the folder as it was.
    if (!answer)
        QCOMPARE(groupFiles(), filesBefore);
    QString const event
        = QStringLiteral("Remote configuration selection: group %1, configuration %2").arg(group).arg(id);
    QCOMPARE(catcher.count(event, LogLevel::Event), answer ? 1 : 0);
}

void TestBridgeMaintenanceSettings::restoreFactory_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("answer");
    // The group file open afterwards; the restored file is the group's file when the answer is true.
    QTest::addColumn<QString>("openFile");
    QTest::newRow("factory copy") << "Restored" << true << "Restored.sqlite";
    // The manager restores a copy of another signature as any other.
    QTest::newRow("another signature") << "Foreign" << true << "Foreign.sqlite";
    QTest::newRow("missing copy") << "Nowhere" << false << "Cafe.sqlite";
    QTest::newRow("refused ..") << ".." << false << "Cafe.sqlite";
    QTest::newRow("refused separator") << "../configfactory/Restored" << false << "Cafe.sqlite";
    QTest::newRow("refused backslash") << "x\\Restored" << false << "Cafe.sqlite";
    QTest::newRow("refused NUL") << QStringLiteral("Rest") + QChar(0) + QStringLiteral("ored") << false
                                 << "Cafe.sqlite";
}

void TestBridgeMaintenanceSettings::restoreFactory()
{
    QFETCH(QString, group);
    QFETCH(bool, answer);
    QFETCH(QString, openFile);
    // Files restored by an earlier row are removed, so a successful row proves that this call
    // created the file. They can be deleted because init() has already gone back to the first
    // group.
    for (QString const &name : { QStringLiteral("Restored.sqlite"), QStringLiteral("Foreign.sqlite") })
        QFile::remove(configurationsFolder() + name);
    QStringList const before = QDir(configurationsFolder()).entryList(QDir::Files);
    QStringList const factoryBefore = QDir(factoryFolder()).entryList(QDir::Files);
    bridge::maintenance::Configurations configurations(nullptr);
    LogCatcher catcher;
    QCOMPARE(configurations.restoreFactory(group), answer);
    // A successful restore also opens the restored group; after a refusal the first group stays
    // open.
    QCOMPARE(maintenancesettings::groupBaseName(m_environment->currentGroupFile()), openFile);
    // The restore copies and does not move, so the factory folder must look the same after every
    // row.
    QCOMPARE(QDir(factoryFolder()).entryList(QDir::Files), factoryBefore);
    if (answer) {
        QVERIFY(QFileInfo::exists(configurationsFolder() + openFile));
    } else {
        QCOMPARE(QDir(configurationsFolder()).entryList(QDir::Files), before);
    }
    QCOMPARE(
        catcher.count(QStringLiteral("Remote factory restore: group %1").arg(group), LogLevel::Event), answer ? 1 : 0);
    // The rows have no column for this warning; the name check itself tells which ones expect it.
    // "Nowhere" is a well-formed name, so that row does not ask for this text.
    if (!bridge::maintenance::Configurations::isPlainFileName(group))
        QCOMPARE(catcher.count(QStringLiteral("Refused configuration group name"), LogLevel::Warning), 1);
}

// The wanted configuration has the same id as the current one but lies in another group, so the
// cancellation comes from the change of group and not from a new id.
void TestBridgeMaintenanceSettings::groupChangeCancelsPendingTasks()
{
    bridge::maintenance::Configurations configurations(nullptr);
    bool ran = false;
    ConfigurationTask *const task = manager()->enqueueTask([&ran] { ran = true; });
    // The spy is attached before the selection, because the task is canceled during that call.
    QSignalSpy canceled(task, &ConfigurationTask::canceled);
    kio::maintenance::Configurations::Configuration wanted;
    wanted.id = ConfigurationGroupFixture::FirstConfigurationId;
    wanted.groupName = QStringLiteral("Second");
    QVERIFY(configurations.selectConfiguration(wanted));
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(manager()->pendingTaskCount(), 0);
    QVERIFY(!ran);
}

// Both bridge objects are created while a configuration is still loaded and then lose it, so their
// calls must cope with its absence at the time of each call.
void TestBridgeMaintenanceSettings::refusalsWithoutConfiguration()
{
    bridge::maintenance::Maintenance maintenance(nullptr);
    bridge::maintenance::SolidWaste waste(nullptr);
    QVERIFY(m_environment->unloadGroup());
    // Started only after the group is unloaded, so warnings logged during the unload are not
    // counted below.
    LogCatcher catcher;
    QCOMPARE(maintenance.maintenanceCount(), 0);
    QCOMPARE(maintenance.maintenanceTime(), 0);
    SolidWaste::Settings const read = waste.settings();
    // Without a configuration both pairs are present and zero, whereas a loaded machine reports
    // only the pair of its own unit.
    QVERIFY(read.settingsInGramsOpt && read.settingsInDispensingsOpt);
    QCOMPARE(read.settingsInGramsOpt->full, 0);
    QCOMPARE(read.settingsInDispensingsOpt->warning, 0);
    // Hands back both pairs, which would log a unit assertion on a loaded machine. That none
    // appears shows that the call returns before reaching those checks.
    waste.setSettings(read);
    // Created without a configuration, this object accounts for the one onConfigurationChanged
    // warning expected below.
    bridge::maintenance::Maintenance later(nullptr);
    QString const suffix = QStringLiteral(" Configuration is not loaded. Operation canceled.");
    for (QString const &signature :
        { QStringLiteral("virtual int bridge::maintenance::Maintenance::maintenanceCount() const"),
            QStringLiteral("virtual kio::maintenance::SolidWaste::Settings bridge::maintenance::SolidWaste::settings() "
                           "const"),
            QStringLiteral("virtual void bridge::maintenance::SolidWaste::setSettings(const "
                           "kio::maintenance::SolidWaste::Settings&)"),
            QStringLiteral("void bridge::maintenance::Maintenance::onConfigurationChanged(const Configuration*)") }) {
        // Each call has to log its warning exactly once. The text contains the full function
        // signature, so renaming a method or changing its types means adapting the list above.
        QCOMPARE(catcher.count(signature + suffix, LogLevel::Warning), 1);
    }
    // The time left needs no line; the soft assertions are not reached.
    QVERIFY(catcher.messages().filter(QStringLiteral("Values must be sent in")).isEmpty());
}

// The test class is defined in this source file and uses Q_OBJECT, so the moc output has to be
// included below, after the class.
QTEST_MAIN(TestBridgeMaintenanceSettings)

#include "tst_bridgemaintenancesettings.moc"
