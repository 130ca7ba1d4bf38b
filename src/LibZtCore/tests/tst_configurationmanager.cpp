/*
 * Checks how the manager opens a configuration group from its folder, makes one configuration of
 * it current, and remembers both in an init file. Each test builds a fixture with its own manager,
 * adds group files, switches or resets, and then compares the current objects, the signals, the
 * last error and the stored values. A group has to be current before a configuration can be
 * chosen. Much of the code deals with refusals: a switch that fails must leave the previous group
 * and configuration current and loaded, with no change signal sent. Hooks and recorders are taken
 * down before the objects they refer to go.
 */
#include "configuration/ConfigurationManager.h"

#include "ConfigurationManagerFixture.h"
#include "LogCatcher.h"
#include "ReceiverCount.h"

#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/PaymentSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/MachineDatabase.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using Fixture = ConfigurationManagerFixture;
// Ids of the two configurations that each added group file is expected to hold.
int const firstId = ConfigurationGroupFixture::FirstConfigurationId;
int const secondId = ConfigurationGroupFixture::SecondConfigurationId;

// Deletes at once the objects waiting after deleteLater. The tests run no event loop of their own
// here, so without this call such objects would stay alive. The null receiver means the events of
// any object in this thread are delivered.
void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

class TestConfigurationManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, so it isn't a test
    // itself.
    void cleanup();

    void construction();
    void folderPath();
    void startUp_data();
    void startUp();
    void startUpOpensOnlyGroupsOfTheFolder();
    void startUpFindsRenamedSuffix_data();
    void startUpFindsRenamedSuffix();
    void groupSwitchOrder();
    void groupSwitchRefused_data();
    void groupSwitchRefused();
    void refusedInitFileKeepsTheCurrentChoice_data();
    void refusedInitFileKeepsTheCurrentChoice();
    void sameGroupPath();
    void configurationSwitch();
    void configurationSelectionErrors();
    void sameConfigurationChangesNothing();
    void failedLoadKeepsPrevious();
    void connectionsFollowTheCurrentConfiguration();
    void requestFlags();
    void resetSettings();
};

// The fixture of the finished test is already destroyed here. Objects it left for later deletion
// go now and can't reach into the next test.
void TestConfigurationManager::cleanup() { flushDeferredDeletes(); }

void TestConfigurationManager::construction()
{
    Fixture fixture;
    ConfigurationManager *manager = fixture.manager();
    // File names are appended to the folder as they are, throughout these tests, so the closing
    // slash is required.
    QVERIFY(fixture.folder().endsWith(QLatin1Char('/')));
    // Canonical paths are compared, so a symbolic link or a closing slash makes no difference.
    QCOMPARE(QDir(fixture.folder()).canonicalPath(), QDir(Path::instance()->configurationsPath()).canonicalPath());
    QCOMPARE(manager->initFile(), fixture.folder() + QStringLiteral("init.ini"));
    QVERIFY(!manager->hasConfigurationGroup());
    QVERIFY(!manager->hasConfiguration());
    QCOMPARE(manager->configurationGroupPath(), QUrl());
    QCOMPARE(manager->lastErrorCode(), ConfigurationManager::NoError);
    QCOMPARE(manager->backupFileExt(), QStringLiteral(".backup"));
    QCOMPARE(manager->unencryptedExtension(), QStringLiteral("sqlite"));
    QCOMPARE(manager->oldEncryptedExtension(), QStringLiteral("confGroup"));
    // The fixture's model has no group name: the suffix stays as it was.
    QVERIFY(fixture.environment()->coreSettings()->configurationGroupName.isEmpty());
    QCOMPARE(manager->encryptedGroupExtension(), QStringLiteral("confGroup"));
    // The machine database follows the configuration through the manager.
    QCOMPARE(ReceiverCount::of(manager, SIGNAL(configurationChanged(const Configuration *))) > 0, true);
}

void TestConfigurationManager::folderPath()
{
    Fixture fixture;
    ConfigurationManager *manager = fixture.manager();
    // No such group file is added; the test only looks at whether the id 3 travels with the init
    // file.
    fixture.writeInitFile(QStringLiteral("Cafe.sqlite"), 3);
    QTemporaryDir other;
    // Neither level of a/b exists yet, so the setter has to create both. The path is given without
    // a closing slash, and the manager is expected to add it.
    QString const moved = other.filePath(QStringLiteral("a/b"));
    QSignalSpy spy(manager, &ConfigurationManager::configurationGroupsFolderPathChanged);
    QVERIFY(manager->setConfigurationGroupsFolderPath(moved));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(manager->configurationGroupsFolder(), moved + QLatin1Char('/'));
    QVERIFY(QDir(moved).exists());
    // The remembered selection moved with it.
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationIdSetting).toInt(), 3);
    QCOMPARE(manager->configurationGroupsFolderPath(), QUrl::fromLocalFile(moved + QLatin1Char('/')));
    // The same folder again changes nothing.
    QVERIFY(manager->setConfigurationGroupsFolderPath(moved + QLatin1Char('/')));
    QCOMPARE(spy.count(), 1);

    // A copy of the init file that cannot be flushed is not left behind.
    QString const again = other.filePath(QStringLiteral("c"));
    QString const copied = again + QStringLiteral("/init.ini");
    // The hook refuses the flush of this one path and lets others pass. It compares plain text, so
    // the path must be spelled just as the manager builds it: folder, slash, init.ini.
    System::setSyncHook([copied](QString const &name) { return name != copied; });
    // The hook is shared by the whole process. The guard removes it even when a failing check
    // returns early, since it would otherwise stay in force for the following tests.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    QVERIFY(!manager->setConfigurationGroupsFolderPath(again));
    // The call reports failure, but the new folder stays set; only the copied init file is taken
    // away.
    QCOMPARE(manager->configurationGroupsFolder(), again + QLatin1Char('/'));
    QVERIFY(!QFile::exists(copied));
}

void TestConfigurationManager::startUp_data()
{
    QTest::addColumn<bool>("withGroup");
    QTest::addColumn<QString>("initGroup"); // "-": no init file
    QTest::addColumn<int>("initId");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("groupCurrent");
    QTest::addColumn<QString>("expectedInitGroup"); // "-": no init file afterwards
    // Not looked at when no init file is expected afterwards.
    QTest::addColumn<int>("expectedInitId");

    // Without a group file the start ends before an init file is written.
    QTest::newRow("no group file") << false << "-" << 0 << false << int(ConfigurationManager::NoDBFileError) << false
                                   << "-" << 0;
    // A group file exists but nothing says which one to take. The start still fails, but leaves an
    // init file with an empty group and the id -1.
    QTest::newRow("no init file") << true << "-" << 0 << false << int(ConfigurationManager::NoInitFileError) << false
                                  << "" << -1;
    // The group opens and stays current although its configuration can't be found, so this is the
    // row where group and result differ.
    QTest::newRow("unknown id") << true << "Cafe.sqlite" << -1 << false << int(ConfigurationManager::OpenError) << true
                                << "Cafe.sqlite" << -1;
    QTest::newRow("stored id") << true << "Cafe.sqlite" << secondId << true << int(ConfigurationManager::NoError)
                               << true << "Cafe.sqlite" << secondId;
    // The stored choice survives the failure: Tea.sqlite and its id are still in the init file
    // afterwards.
    QTest::newRow("missing group") << true << "Tea.sqlite" << firstId << false << int(ConfigurationManager::OpenError)
                                   << false << "Tea.sqlite" << firstId;
}

void TestConfigurationManager::startUp()
{
    QFETCH(bool, withGroup);
    QFETCH(QString, initGroup);
    QFETCH(int, initId);
    QFETCH(bool, result);
    QFETCH(int, code);
    QFETCH(bool, groupCurrent);
    QFETCH(QString, expectedInitGroup);
    QFETCH(int, expectedInitId);

    Fixture fixture;
    if (withGroup)
        QCOMPARE(fixture.addGroup(QStringLiteral("Cafe")), QStringLiteral("Cafe.sqlite"));
    if (initGroup != QLatin1String("-"))
        fixture.writeInitFile(initGroup, initId);
    ConfigurationManager *manager = fixture.manager();

    QCOMPARE(manager->loadFromLastSettings(), result);
    QCOMPARE(int(manager->lastErrorCode()), code);
    QCOMPARE(manager->hasConfigurationGroup(), groupCurrent);
    // A configuration is current exactly when the start succeeded. The group has a column of its
    // own because it can be current without one.
    QCOMPARE(manager->hasConfiguration(), result);
    // On failure there is no current configuration whose id could be asked for.
    if (result)
        QCOMPARE(manager->configuration()->id(), initId);
    if (expectedInitGroup == QLatin1String("-")) {
        QVERIFY(!QFile::exists(manager->initFile()));
    } else {
        QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationGroupSetting).toString(), expectedInitGroup);
        QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationIdSetting).toInt(), expectedInitId);
    }
}

void TestConfigurationManager::startUpOpensOnlyGroupsOfTheFolder()
{
    Fixture fixture;
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    // A group file beside the folder, named by the init file through a path.
    QDir const folder(fixture.folder());
    // The copy is a complete group file that exists under the name given, so the refusal can only
    // come from its place outside the folder.
    QVERIFY(QFile::copy(folder.filePath(cafe), QDir::cleanPath(folder.filePath(QStringLiteral("../Outside.sqlite")))));
    fixture.writeInitFile(QStringLiteral("../Outside.sqlite"), firstId);
    ConfigurationManager *manager = fixture.manager();

    LogCatcher log;
    QVERIFY(!manager->loadFromLastSettings());
    QCOMPARE(int(manager->lastErrorCode()), int(ConfigurationManager::OpenError));
    QVERIFY(!manager->hasConfigurationGroup());
    QVERIFY(log.contains(
        QStringLiteral(": The init file names no file of the configuration groups folder:"), LogLevel::Warning));
    // The refused name is left in the init file and not replaced.
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationGroupSetting).toString(),
        QStringLiteral("../Outside.sqlite"));
}

void TestConfigurationManager::startUpFindsRenamedSuffix_data()
{
    // Tells how the file on disk is stored; the name in the init file gets the opposite suffix.
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("plain name, enciphered file") << true;
    QTest::newRow("enciphered name, plain file") << false;
}

void TestConfigurationManager::startUpFindsRenamedSuffix()
{
    QFETCH(bool, encrypted);
    Fixture fixture(encrypted);
    QString const file = fixture.addGroup(QStringLiteral("Cafe"), encrypted);
    QVERIFY(!file.isEmpty());
    // For an enciphered file the init file says Cafe.sqlite, for a plain one it uses the suffix of
    // enciphered files. In both cases the named file doesn't exist, but its counterpart does.
    QString const stored
        = encrypted ? QStringLiteral("Cafe.sqlite") : QStringLiteral("Cafe.") + ConfigurationGroup::EncryptedFileSuffix;
    fixture.writeInitFile(stored, firstId);
    ConfigurationManager *manager = fixture.manager();

    QVERIFY(manager->loadFromLastSettings());
    QCOMPARE(manager->configurationGroup()->fileName(), file);
    QCOMPARE(manager->configuration()->id(), firstId);
    // The init file is corrected to the name that was really found, so the next start needs no
    // search.
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationGroupSetting).toString(), file);
}

void TestConfigurationManager::groupSwitchOrder()
{
    Fixture fixture;
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    QString const bar = fixture.addGroup(QStringLiteral("Bar"));
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + cafe));
    QVERIFY(manager->setConfiguration(firstId));
    // QPointer turns null when its object is deleted, which lets the test tell a closed group from
    // a deleted one.
    QPointer<ConfigurationGroup> previous = manager->configurationGroup();
    QPointer<Configuration> previousConfiguration = manager->configuration();

    QStringList order;
    QObject recorders; // goes with the list, before the fixture unloads
    // Makes a slot that appends one name. The inner lambda keeps only the char pointer, so it must
    // be given string literals, which live as long as the program.
    auto record = [&order](char const *name) { return [&order, name]() { order.append(name); }; };
    // A null configuration is written differently, since the group switch has to announce that
    // none is current.
    connect(manager, &ConfigurationManager::configurationChanged, &recorders, [&order](Configuration const *configuration) {
        order.append(
            configuration ? QStringLiteral("configurationChanged") : QStringLiteral("configurationChanged(null)"));
    });
    connect(manager, &ConfigurationManager::hasConfigurationChanged, &recorders, record("hasConfigurationChanged"));
    connect(manager, &ConfigurationManager::hasConfigurationGroupChanged, &recorders, record("hasConfigurationGroupChanged"));
    connect(manager, &ConfigurationManager::configurationGroupChanged, &recorders, record("configurationGroupChanged"));
    connect(
        manager, &ConfigurationManager::configurationGroupPathChanged, &recorders, record("configurationGroupPathChanged"));
    connect(manager, &ConfigurationManager::productsChanged, &recorders, record("productsChanged"));

    QVERIFY(manager->setConfigurationGroup(fixture.folder() + bar));
    // One group replaces another, so there is a group before and after and
    // hasConfigurationGroupChanged must be missing. The configuration signals come first, before
    // the new group is announced.
    QCOMPARE(order,
        QStringList({ "configurationChanged(null)", "hasConfigurationChanged", "productsChanged",
            "configurationGroupChanged", "configurationGroupPathChanged" }));
    QCOMPARE(manager->configurationGroup()->fileName(), bar);
    QVERIFY(!manager->hasConfiguration());
    QCOMPARE(QFileInfo(manager->configurationGroupPath().toLocalFile()).canonicalFilePath(),
        QFileInfo(fixture.folder() + bar).canonicalFilePath());
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationGroupSetting).toString(), bar);
    // The id in the init file is still the one from the old group, although no configuration is
    // current now.
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationIdSetting).toInt(), firstId);
    // The previous group was closed and goes on the next turn of the event loop, its configuration with it.
    QVERIFY(previous);
    // The old group still exists at this point, but its database is closed and its configuration
    // unloaded.
    QVERIFY(!previous->database()->dbConst().isOpen());
    QVERIFY(!previousConfiguration->isLoaded());
    flushDeferredDeletes();
    QVERIFY(!previous);

    order.clear();
    // No configuration was current in the second group, so this time only the group signals are
    // sent, with hasConfigurationGroupChanged among them.
    QVERIFY(manager->resetConfigurationGroup());
    QCOMPARE(order,
        QStringList({ "hasConfigurationGroupChanged", "configurationGroupChanged", "configurationGroupPathChanged" }));
    QVERIFY(!manager->hasConfigurationGroup());
}

void TestConfigurationManager::groupSwitchRefused_data()
{
    QTest::addColumn<QString>("target"); // file name in the folder
    QTest::addColumn<bool>("dispensing");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");

    // Bar.sqlite exists and would open otherwise, so the dispensing flag is the reason for this
    // refusal.
    QTest::newRow("while dispensing") << "Bar.sqlite" << true << int(ConfigurationManager::OperationError)
                                      << "Failed to set configuration group : Modification not allowed";
    QTest::newRow("missing file") << "None.sqlite" << false << int(ConfigurationManager::OpenError)
                                  << "Failed to set configuration group : open database error";
    // This file opens, but its model name differs, which gives LoadError and not OpenError.
    QTest::newRow("other model") << "Other.sqlite" << false << int(ConfigurationManager::LoadError)
                                 << "The configuration group isn't compatible with this model";
    // Here an empty string is passed, without the folder in front of it.
    QTest::newRow("empty path") << "" << false << int(ConfigurationManager::OperationError)
                                << "Configuration group path is empty";
}

void TestConfigurationManager::groupSwitchRefused()
{
    QFETCH(QString, target);
    QFETCH(bool, dispensing);
    QFETCH(int, code);
    QFETCH(QString, error);

    Fixture fixture;
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    fixture.addGroup(QStringLiteral("Bar"));
    ConfigurationGroupFixture other;
    fixture.addGroup(QStringLiteral("Other"), false, other);
    {
        // Another model's group: its stored model name differs.
        QString const path = fixture.folder() + QStringLiteral("Other.sqlite");
        // The inner lambda runs before the save is called: it reads the group's information,
        // changes only the model name and returns the rest as it was. Everything else in the file
        // stays valid, so the model is the one cause of refusal.
        QVERIFY(ConfigurationGroupDatabase::saveInformationFromDatabase(path, [&] {
            ConfigurationGroupInfo info = ConfigurationGroupDatabase::loadInformationFromDatabase(path);
            info.modelName = QStringLiteral("Hallvik2300");
            return info;
        }()));
    }
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + cafe));
    QVERIFY(manager->setConfiguration(firstId));
    Configuration *current = manager->configuration();
    bool cancelled = false;
    QObject recorder;
    // An empty task serves as a probe: its cancellation shows how far the switch got before it was
    // refused. The recorder is declared after the flag it writes to, so the connection ends first.
    connect(manager->enqueueTask([] {}), &ConfigurationTask::canceled, &recorder, [&cancelled] { cancelled = true; });
    fixture.machine()->erogationManager()->setIsErogating(dispensing);

    QSignalSpy groupSpy(manager, &ConfigurationManager::configurationGroupChanged);
    QSignalSpy configurationSpy(manager, &ConfigurationManager::configurationChanged);
    QVERIFY(!manager->setConfigurationGroup(target.isEmpty() ? QString() : fixture.folder() + target));
    // Dispensing ends straight after the attempt, before any check that could leave the function
    // early.
    fixture.machine()->erogationManager()->setIsErogating(false);

    QCOMPARE(int(manager->lastErrorCode()), code);
    QCOMPARE(manager->lastErrorString(), error);
    // A refused switch must be silent: no signal, the same objects current, the configuration
    // still loaded and the init file unchanged.
    QCOMPARE(groupSpy.count(), 0);
    QCOMPARE(configurationSpy.count(), 0);
    QCOMPARE(manager->configurationGroup()->fileName(), cafe);
    QCOMPARE(manager->configuration(), current);
    QVERIFY(current->isLoaded());
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationGroupSetting).toString(), cafe);
    // Pending tasks are cancelled by every group switch that gets as far as the permission.
    QCOMPARE(cancelled, !target.isEmpty());
}

void TestConfigurationManager::refusedInitFileKeepsTheCurrentChoice_data()
{
    // The two columns cover the four combinations of what is switched and how storing the choice
    // fails.
    QTest::addColumn<bool>("groupSwitch"); // otherwise a configuration switch
    QTest::addColumn<bool>("folderInPlace"); // the init file replaced by a folder; otherwise its flush refused

    QTest::newRow("group, unwritable") << true << true;
    QTest::newRow("group, flush refused") << true << false;
    QTest::newRow("configuration, unwritable") << false << true;
    QTest::newRow("configuration, flush refused") << false << false;
}

void TestConfigurationManager::refusedInitFileKeepsTheCurrentChoice()
{
    QFETCH(bool, groupSwitch);
    QFETCH(bool, folderInPlace);

    Fixture fixture;
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    QString const bar = fixture.addGroup(QStringLiteral("Bar"));
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + cafe));
    QVERIFY(manager->setConfiguration(firstId));
    ConfigurationGroup *group = manager->configurationGroup();
    Configuration *current = manager->configuration();
    // Fetched beforehand, so the test can see at the end that the refused target isn't left
    // loaded.
    Configuration *second = group->configuration(secondId);
    QString const initFile = manager->initFile();
    // A folder under the name of the init file can't be opened for writing, so the write itself
    // fails. In the other rows the file can be written and only the flush is refused.
    if (folderInPlace) {
        QVERIFY(QFile::remove(initFile));
        QVERIFY(QDir().mkpath(initFile));
    } else {
        System::setSyncHook([initFile](QString const &name) { return name != initFile; });
    }
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });

    QSignalSpy groupSpy(manager, &ConfigurationManager::configurationGroupChanged);
    QSignalSpy configurationSpy(manager, &ConfigurationManager::configurationChanged);
    // Made after the first successful switch, so the event of that load isn't caught and can't
    // disturb the check for "New configuration loaded".
    LogLineCatcher log;
    if (groupSwitch)
        QVERIFY(!manager->setConfigurationGroup(fixture.folder() + bar));
    else
        QVERIFY(!manager->setConfiguration(secondId));

    // One line names the refused init file.
    QStringList const errors = caughtMessages(log, LogLevel::Error);
    // Counts the error lines that contain the path. Exactly one is expected: none would hide which
    // file failed, and two would report the same failure twice.
    QCOMPARE(std::count_if(
                 errors.cbegin(), errors.cend(), [&initFile](QString const &line) { return line.contains(initFile); }),
        1);
    QVERIFY(!anyContains(trimmedMessages(log, LogLevel::Event), QStringLiteral("New configuration loaded")));
    QCOMPARE(manager->lastErrorString(), QStringLiteral("Failed to set configuration"));
    QCOMPARE(groupSpy.count(), 0);
    QCOMPARE(configurationSpy.count(), 0);
    QCOMPARE(manager->configurationGroup(), group);
    QCOMPARE(manager->configuration(), current);
    QVERIFY(current->isLoaded());
    QVERIFY(!second->isLoaded());
    // The group's own database remembers the last configuration as well, and it must not run ahead
    // of the init file.
    QCOMPARE(
        ConfigurationGroupDatabase::loadInformationFromDatabase(fixture.folder() + cafe).lastConfigurationId, firstId);
    // In the other rows a folder stands in place of the init file, so there are no values to read.
    if (!folderInPlace) {
        // The value written before the refused flush was taken back.
        QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationGroupSetting).toString(), cafe);
        QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationIdSetting).toInt(), firstId);
    }
}

void TestConfigurationManager::sameGroupPath()
{
    Fixture fixture;
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    ConfigurationManager *manager = fixture.manager();
    // Opened through the URL form and afterwards through the plain path, so both must lead to the
    // same file.
    QVERIFY(manager->setConfigurationGroup(QUrl::fromLocalFile(fixture.folder() + cafe)));
    ConfigurationGroup *group = manager->configurationGroup();
    QSignalSpy groupSpy(manager, &ConfigurationManager::configurationGroupChanged);
    // The call returns true because the wanted group is current, yet it still sets OperationError
    // and a text. The return value and the last error therefore have to be read separately.
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + cafe));
    QCOMPARE(manager->configurationGroup(), group);
    QCOMPARE(groupSpy.count(), 0);
    QCOMPARE(manager->lastErrorString(), QStringLiteral("Configuration group is already opened"));
    QCOMPARE(manager->lastErrorCode(), ConfigurationManager::OperationError);
    // The object form with the current group changes nothing either.
    QVERIFY(manager->setConfigurationGroup(group));
    QCOMPARE(groupSpy.count(), 0);
}

void TestConfigurationManager::configurationSwitch()
{
    Fixture fixture;
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + cafe));
    // The failure is raised by hand first, so that the check below proves the switch cleared it.
    fixture.machine()->setFailureState(FailureCommonList::FailureNoConfigurationLoaded, 1, true);

    QStringList order;
    // The recorders go with the list, before the fixture unloads.
    QObject recorders;
    // A failing check in here returns from the lambda only. Qt Test still records the failure, and
    // the test goes on.
    connect(manager, &ConfigurationManager::configurationChanged, &recorders,
        [&order, manager](Configuration const *configuration) {
            // The new configuration is already current and loaded when the signal goes out (null on reset).
            QCOMPARE(manager->configuration(), configuration);
            QVERIFY(!configuration || configuration->isLoaded());
            order.append(QStringLiteral("configurationChanged"));
        });
    connect(manager, &ConfigurationManager::hasConfigurationChanged, &recorders,
        [&order] { order.append(QStringLiteral("hasConfigurationChanged")); });
    connect(manager, &ConfigurationManager::productsChanged, &recorders,
        [&order] { order.append(QStringLiteral("productsChanged")); });
    connect(manager, &ConfigurationManager::lastErrorChanged, &recorders,
        [&order] { order.append(QStringLiteral("lastErrorChanged")); });

    QVERIFY(manager->setConfiguration(firstId));
    // The first two places and the last are fixed. The signals in between may come in a different
    // order, so productsChanged is only looked for.
    QCOMPARE(order.first(), QStringLiteral("configurationChanged"));
    QCOMPARE(order.at(1), QStringLiteral("hasConfigurationChanged"));
    QVERIFY(order.contains(QStringLiteral("productsChanged")));
    QCOMPARE(order.last(), QStringLiteral("lastErrorChanged"));
    QVERIFY(!fixture.machine()->failure(FailureCommonList::FailureNoConfigurationLoaded)->isActive());
    // The choice is stored twice: in the init file, and in the group's database as its last
    // configuration.
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationIdSetting).toInt(), firstId);
    QCOMPARE(
        ConfigurationGroupDatabase::loadInformationFromDatabase(fixture.folder() + cafe).lastConfigurationId, firstId);

    // The next configuration is loaded before the previous one is unloaded; the previous stays in its group.
    Configuration *first = manager->configuration();
    order.clear();
    QVERIFY(manager->setConfiguration(secondId));
    QCOMPARE(manager->configuration()->id(), secondId);
    // Unloaded but not deleted: the group still lists it, so it can be chosen again.
    QVERIFY(!first->isLoaded());
    QVERIFY(manager->configurationGroup()->configurations().contains(first));
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationIdSetting).toInt(), secondId);
    QCOMPARE(
        ConfigurationGroupDatabase::loadInformationFromDatabase(fixture.folder() + cafe).lastConfigurationId, secondId);

    // Resetting: the configuration goes, the lists are emptied.
    QList<Configuration const *> announced;
    // A second connection beside the first, made just before the reset, so it sees nothing of the
    // earlier switches.
    connect(manager, &ConfigurationManager::configurationChanged, &recorders,
        [&announced](Configuration const *configuration) { announced.append(configuration); });
    QList<int> productCounts;
    connect(manager, &ConfigurationManager::productsChanged, &recorders,
        [&productCounts](QList<Product *> const &products) { productCounts.append(products.size()); });
    QVERIFY(manager->resetConfiguration());
    // One signal with a null configuration and one empty product list are expected, so listeners
    // drop what they held. The group stays current.
    QCOMPARE(announced, QList<Configuration const *> { nullptr });
    QCOMPARE(productCounts, QList<int> { 0 });
    QVERIFY(!manager->hasConfiguration());
    QVERIFY(manager->hasConfigurationGroup());
}

void TestConfigurationManager::configurationSelectionErrors()
{
    Fixture fixture;
    ConfigurationManager *manager = fixture.manager();
    // Without a group there is nothing to search for the id, which gives OpenError.
    QVERIFY(!manager->setConfiguration(firstId));
    QCOMPARE(manager->lastErrorCode(), ConfigurationManager::OpenError);
    // The text is compared character by character, including the two blanks behind the colon.
    QCOMPARE(manager->lastErrorString(),
        QStringLiteral(
            "Failed to set configuration :  Trying to set a configuration while no configuration group is set"));
    QCOMPARE(manager->lastErrorCodeToString(), QStringLiteral("OpenError"));

    QVERIFY(manager->setConfigurationGroup(fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"))));
    // The group is current now but holds no configuration with the id 99, so the text names a
    // different reason.
    QVERIFY(!manager->setConfiguration(99));
    QCOMPARE(manager->lastErrorString(),
        QStringLiteral("Failed to set configuration : Configuration doesn't exist in current configuration group"));
    // Without a configuration, the reset is a success that changes nothing.
    QSignalSpy configurationSpy(manager, &ConfigurationManager::configurationChanged);
    QVERIFY(manager->resetConfiguration());
    QCOMPARE(configurationSpy.count(), 0);

    // A successful switch clears the error.
    QVERIFY(manager->setConfiguration(firstId));
    QVERIFY(manager->lastErrorString().isEmpty());
    QCOMPARE(manager->lastErrorCodeToString(), QString());
}

void TestConfigurationManager::sameConfigurationChangesNothing()
{
    Fixture fixture;
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"))));
    QVERIFY(manager->setConfiguration(firstId));
    Configuration *current = manager->configuration();

    // Every signal of the manager and of the configuration.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The casts give both entries the same type, which the braced list needs.
    for (QObject *sender : { static_cast<QObject *>(manager), static_cast<QObject *>(current) }) {
        QMetaObject const *meta = sender->metaObject();
        // Inherited methods come first in the numbering, so starting at QObject's own count leaves
        // out its signals, such as destroyed. Signals of classes in between are still included.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies.push_back(std::make_unique<QSignalSpy>(sender, meta->method(i)));
        }
    }
    // Tried by id and by pointer; both must succeed without sending anything, the error signal
    // included.
    QVERIFY(manager->setConfiguration(firstId));
    QVERIFY(manager->setConfiguration(current));
    QCOMPARE(manager->configuration(), current);
    QVERIFY(current->isLoaded());
    // On failure the message is the signature of the signal that was sent.
    for (auto const &spy : spies)
        QVERIFY2(spy->isEmpty(), spy->signal().constData());
}

void TestConfigurationManager::failedLoadKeepsPrevious()
{
    Fixture fixture;
    QString const cafe = fixture.addGroup(QStringLiteral("Cafe"));
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + cafe));
    QVERIFY(manager->setConfiguration(firstId));
    Configuration *first = manager->configuration();
    // Every later load fails: a table the load reads is gone.
    QSqlQuery query(manager->configurationGroup()->database()->db());
    QVERIFY(query.exec(QStringLiteral("ALTER TABLE Recipe RENAME TO Recipe_gone")));

    QSignalSpy configurationSpy(manager, &ConfigurationManager::configurationChanged);
    QVERIFY(!manager->setConfiguration(secondId));
    QCOMPARE(manager->lastErrorCode(), ConfigurationManager::NotValid); // the machine's circuit is undefined
    // The next configuration has to be loaded before the current one is given up. That order is
    // what leaves the first one loaded here.
    QCOMPARE(manager->configuration(), first);
    QVERIFY(first->isLoaded());
    QCOMPARE(configurationSpy.count(), 0);
    QCOMPARE(fixture.initValue(ConfigurationManager::ConfigurationIdSetting).toInt(), firstId);

    // With a defined circuit the reason is the load.
    fixture.machine()->setHydraulicCircuit(Machine::VeltaMiravelSTD);
    QVERIFY(!manager->setConfiguration(secondId));
    // Either code is accepted, as both show that the first obstacle, NotValid, is gone.
    QVERIFY(manager->lastErrorCode() == ConfigurationManager::LoadError
        || manager->lastErrorCode() == ConfigurationManager::HydraulicCircuitError);
    QCOMPARE(manager->configuration(), first);
}

void TestConfigurationManager::connectionsFollowTheCurrentConfiguration()
{
    Fixture fixture;
    Payment *payment = fixture.environment()->payment();
    ChangeGiverDevice *changeGiver = payment->changeGiverDevice();
    BillValidatorDevice *billValidator = payment->billValidatorDevice();
    ConfigurationManager *manager = fixture.manager();
    QVERIFY(manager->setConfigurationGroup(fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"))));
    QVERIFY(manager->setConfiguration(firstId));
    Configuration *first = manager->configuration();
    Machine *machine = fixture.machine();

    // A sender with one of its signals in the text form that SIGNAL makes, which is what the
    // receiver count takes.
    struct Link
    {
        QObject const *sender;
        char const *signal;
    };
    // The order matters to the code below. Entries 0 to 2 are the payment and its devices, which
    // stay the same across a switch; from 3 on the senders belong to the configuration. A new
    // entry put before index 3 would shift the numbers used in the loops and checks.
    auto links = [&](Configuration *configuration) {
        return QList<Link> {
            { payment, SIGNAL(decimalsChanged(int, int, bool)) },
            { changeGiver, SIGNAL(coinsChangedFromMdb()) },
            { billValidator, SIGNAL(billsChangedFromMdb()) },
            { configuration->emailSettings()->evadtsSettings(), SIGNAL(scheduledTasksChanged()) },
            { configuration->emailSettings()->generalSettings(), SIGNAL(isEmailActiveChanged()) },
            { configuration->rebootSystemSettings(), SIGNAL(scheduledTasksChanged()) },
            { configuration, SIGNAL(energySavingSettingsChanged()) },
            { configuration, SIGNAL(productsChanged(QList<Product *>)) },
            { configuration, SIGNAL(categoriesChanged(QList<Category *>)) },
        };
    };
    Q_UNUSED(machine)
    QList<int> firstCounts;
    for (Link const &link : links(first))
        firstCounts.append(ReceiverCount::of(link.sender, link.signal));
    // Each signal must have a receiver at the start, or the later comparisons would prove nothing.
    // The message is the index in the list.
    for (int i = 0; i < firstCounts.size(); ++i)
        QVERIFY2(firstCounts.at(i) >= 1, qPrintable(QString::number(i)));

    // Decimals reach only the current configuration.
    int const decimalsReceivers = firstCounts.first();
    QVERIFY(manager->setConfiguration(secondId));
    Configuration *second = manager->configuration();
    // The same count after the switch means the first configuration was disconnected when the
    // second was connected. If it had stayed connected, the number would have grown.
    QCOMPARE(ReceiverCount::of(payment, SIGNAL(decimalsChanged(int, int, bool))), decimalsReceivers);
    // The first configuration is unloaded but still in its group, so its settings objects can be
    // asked. None of their listed signals may have a receiver left.
    QList<Link> const firstLinks = links(first);
    for (int i = 3; i < firstLinks.size(); ++i)
        QCOMPARE(ReceiverCount::of(firstLinks.at(i).sender, firstLinks.at(i).signal), 0);
    QList<Link> const secondLinks = links(second);
    // The same signals of the new configuration must be connected instead.
    for (int i = 3; i < secondLinks.size(); ++i)
        QVERIFY(ReceiverCount::of(secondLinks.at(i).sender, secondLinks.at(i).signal) >= 1);
    // The devices are wired once, to the current configuration's payment settings.
    QCOMPARE(ReceiverCount::of(changeGiver, SIGNAL(coinsChangedFromMdb())), firstCounts.at(1));
    QCOMPARE(ReceiverCount::of(billValidator, SIGNAL(billsChangedFromMdb())), firstCounts.at(2));
}

void TestConfigurationManager::requestFlags()
{
    // The flags need no group file, so none is added here.
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    using Setter = void (ConfigurationManager::*)(bool);
    using Getter = bool (ConfigurationManager::*)() const;
    // Holds pointers to a setter and its getter, so one loop can put each flag through the same
    // steps.
    struct Flag
    {
        Setter set;
        Getter get;
        char const *signal;
    };
    QList<Flag> const flags {
        { &ConfigurationManager::setResetStatistics, &ConfigurationManager::resetStatistics,
            SIGNAL(resetStatisticsChanged()) },
        { &ConfigurationManager::setResetMaintenance, &ConfigurationManager::resetMaintenance,
            SIGNAL(resetMaintenanceChanged()) },
        { &ConfigurationManager::setResetCalibrations, &ConfigurationManager::resetCalibrations,
            SIGNAL(resetCalibrationsChanged()) },
        { &ConfigurationManager::setWaterCalibrationFromMachineDb, &ConfigurationManager::waterCalibrationFromMachineDb,
            SIGNAL(waterCalibrationFromMachineDbChanged()) },
        { &ConfigurationManager::setCanisterCalibrationFromMachineDb,
            &ConfigurationManager::canisterCalibrationFromMachineDb,
            SIGNAL(canisterCalibrationFromMachineDbChanged()) },
    };
    for (Flag const &flag : flags) {
        QSignalSpy spy(manager, flag.signal);
        // Each flag starts as false; the count below depends on it.
        QVERIFY(!(manager->*flag.get)());
        (manager->*flag.set)(true);
        (manager->*flag.set)(true);
        QVERIFY((manager->*flag.get)());
        (manager->*flag.set)(false);
        // Three calls give two signals: false to true sends one, true to true none, and true to
        // false the second.
        QCOMPARE(spy.count(), 2);
    }
}

void TestConfigurationManager::resetSettings()
{
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    // Called before the test writes an init file: having nothing to remove counts as success.
    QVERIFY(manager->resetSettings());
    fixture.writeInitFile(QStringLiteral("Cafe.sqlite"), 1);
    // Makes sure the file is there first, so its absence after the reset means it was removed.
    QVERIFY(QFile::exists(manager->initFile()));
    QVERIFY(manager->resetSettings());
    QVERIFY(!QFile::exists(manager->initFile()));
}

// Runs the tests on a QCoreApplication, which also supplies the event queue that deferred deletion
// needs.
QTEST_GUILESS_MAIN(TestConfigurationManager)
#include "tst_configurationmanager.moc"
