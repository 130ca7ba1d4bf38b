/*
 * Drives a ConfigurationManager over real SQLite and tar files, then checks return values, error
 * texts, folder listings and file bytes. Before a test function or data row runs, init() builds a
 * new fixture and an outside folder, which cleanup() drops again. A typical test places files with
 * addGroup() or outsideGroup(), opens one with makeCurrent(), calls an import, export, backup,
 * restore or deletion, and compares the folder with what it held before. The enciphered extension,
 * the EncryptedConfig setting and the sync hook are not members of the test object, so they must
 * be set before the call they influence, and the hook must be cleared afterwards.
 */
#include "ConfigurationManagerFixture.h"
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"
#include "TarTestHelpers.h"

#include "Path.h"
#include "SimpleCrypt.h"
#include "System.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "envvar/EnvVars.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using zttools::envvar::EnvVars::EncryptedConfig;

namespace {

// Extension of enciphered group files, without the dot: code that builds a name adds it. init()
// registers the same text with ConfigurationGroup, so names built here match those the manager
// works with.
QString const c_suffix = QStringLiteral("newfenzogroup");
qint64 const MiB = 1048576;

// Statements run on the file outside any group object; with keepJournal the
// write-ahead journal of the last one is copied aside (to the file's name +
// "-wal" and "-shm" + ".kept") before the connection closes.
bool execute(QString const &file, QStringList const &statements, bool keepJournal = false)
{
    bool executed = true;
    {
        // db and query live in this inner block because removeDatabase() below must run after both
        // are destroyed; otherwise Qt warns that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("execute"));
        db.setDatabaseName(file);
        executed = db.open();
        QSqlQuery query(db);
        // The first failure skips the remaining statements through the short circuit, but the
        // connection is still finished, closed and removed.
        for (QString const &statement : statements)
            executed = executed && query.exec(statement);
        // This has to happen while the connection is open: when the last connection to a database
        // in WAL mode closes, SQLite writes the journal back into the file and deletes "-wal" and
        // "-shm". QFile::copy() does not overwrite, so a ".kept" file from an earlier call makes
        // the result false.
        if (keepJournal) {
            for (QString const &journal : { QStringLiteral("-wal"), QStringLiteral("-shm") })
                executed = executed && QFile::copy(file + journal, file + journal + QStringLiteral(".kept"));
        }
        // Ends the active statement so that it does not hold the database when the connection
        // closes.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("execute"));
    return executed;
}

// Builds one INSERT per configuration with distinct labels: a count of 22 gives "Extra 0" to
// "Extra 21". The other columns are left to the table's defaults.
QStringList extraConfigurations(int count)
{
    QStringList statements;
    for (int i = 0; i < count; ++i)
        statements << QStringLiteral("INSERT INTO Configuration (label, "
                                     "description) VALUES ('Extra %1', 'x')")
                          .arg(i);
    return statements;
}

// Blocks until the tar found on the machine ends. A program that cannot start or crashes gives a
// negative code, so it counts as failure like any non-zero exit.
bool tar(QStringList const &arguments) { return QProcess::execute(QStringLiteral("tar"), arguments) == 0; }

} // namespace

// The configuration manager's group files: limits, folder and name tests,
// importability of each kind of file, import with and without replacement,
// duplication, deletion, export and deciphering; group backups counted per
// signature, restores into another file and in place, and the entry points'
// signature rules.
class TestConfigurationGroupFiles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and around each row of a
    // data-driven one, so rows do not see each other's files.
    void init();
    void cleanup();

    void groupLimit_data();
    void groupLimit();
    void configurationLimitAndDuplication();
    void folderAndNameTests();
    void importability_data();
    void importability();
    void importReplacingThreeTimes();
    void importOverTheCurrentGroup();
    void failingImportCopyKeepsTheCurrentGroup();
    void transportFileCustomisation_data();
    void transportFileCustomisation();
    void customisationThatCannotReplaceIsKept_data();
    void customisationThatCannotReplaceIsKept();
    void refusedNames_data();
    void refusedNames();
    void confinedDeletion();
    void groupDuplication();
    void exportAndDecipher();
    void backupCountPerSignature();
    void restoreIntoAnotherFile();
    void backupOfEncipheredGroup();
    void restoreInPlace_data();
    void restoreInPlace();
    void restoreThatDoesNotOpenKeepsTheGroups_data();
    void restoreThatDoesNotOpenKeepsTheGroups();
    void tooShortFileIsRefusedAsItIs_data();
    void tooShortFileIsRefusedAsItIs();
    void entryPointSignatureRules();

private:
    // The path ends with a separator, so tests append a file name directly: folder() +
    // "Cafe.sqlite".
    QString folder() const { return m_fixture->folder(); }
    ConfigurationManager *manager() const { return m_fixture->manager(); }
    // An enciphered group file (or a transport file holding it) outside the
    // groups folder.
    QString outsideGroup(QString const &name, bool transport = false, ConfigurationGroupFixture group = {});
    void makeCurrent(QString const &fileName);
    QString backupFolder() const { return path->configurationsBackupPath(); }

    std::unique_ptr<ConfigurationManagerFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_outside;
};

void TestConfigurationGroupFiles::init()
{
    m_fixture = std::make_unique<ConfigurationManagerFixture>(false);
    ConfigurationGroup::setEncryptedExtension(c_suffix);
    // The system object answers df with the scripted text set below, while tar is mapped to the
    // real program because transport files have to be packed and unpacked for real.
    m_fixture->core().system()->setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    // Room for copies everywhere.
    for (QString const &where : { folder(), backupFolder() })
        m_fixture->core().system()->setOutput(
            QStringLiteral("df -k -- ") + where, FileSystemFixture::dfOutput(1024 * 1024));
    // Tests copy files straight into this folder, and QFile::copy() does not create missing
    // directories.
    QDir().mkpath(backupFolder());
    // Stands for any place outside the groups folder: import sources, export targets and files
    // that must not be deleted. It removes itself when reset.
    m_outside = std::make_unique<QTemporaryDir>();
}

void TestConfigurationGroupFiles::cleanup()
{
    // Without this reset, the assignment in init() would build the next fixture while the previous
    // one still exists.
    m_fixture.reset();
    m_outside.reset();
}

QString TestConfigurationGroupFiles::outsideGroup(QString const &name, bool transport, ConfigurationGroupFixture group)
{
    // A group left with the fixture's default model name gets the machine's model, so it is
    // accepted on import. A caller that sets another name, such as "SomeOtherModel", keeps it and
    // gets a file the manager refuses.
    group.modelName = group.modelName == ConfigurationGroupFixture().modelName
        ? m_fixture->environment()->databaseModelName()
        : group.modelName;
    // Deleted on return, so the result is copied or packed into m_outside before then.
    QTemporaryDir scratch;
    // An empty path means the group could not be built; it is passed on as an empty string for the
    // caller to notice.
    QString const enciphered = group.build(scratch.path(), name, true).enciphered;
    if (enciphered.isEmpty())
        return QString();
    QString const fileName = name + QLatin1Char('.') + c_suffix;
    QString const target = m_outside->filePath(fileName);
    // The copy does not overwrite: a second call with the same name in one test returns an empty
    // string.
    if (!transport)
        return QFile::copy(enciphered, target) ? target : QString();
    QString const staging = scratch.filePath(QStringLiteral("staging"));
    FileSystemFixture::writeFile(staging + QStringLiteral("/share/customizations/theme.json"), "from the group");
    // The group inside the archive carries the archive's own file name, for example
    // Cafe.newfenzogroup within Cafe.newfenzogroup. The "renamed transport" case of
    // importability() breaks this match and is refused.
    QFile::copy(enciphered, staging + QLatin1Char('/') + fileName);
    // With -C the members are stored relative to the staging folder, as
    // "share/customizations/theme.json" and the bare group name, with no scratch path in the
    // archive.
    return tar({ "-c", "-f", target, "-C", staging, "share/customizations/theme.json", fileName }) ? target : QString();
}

void TestConfigurationGroupFiles::makeCurrent(QString const &fileName)
{
    // Takes a bare file name. A failing check here marks the test as failed but returns from this
    // helper only, so the calling test goes on.
    QVERIFY(manager()->setConfigurationGroup(folder() + fileName));
    QCOMPARE(manager()->configurationGroup()->fileName(), fileName);
}

void TestConfigurationGroupFiles::groupLimit_data()
{
    QTest::addColumn<int>("plainFiles");
    QTest::addColumn<int>("encipheredFiles");
    QTest::addColumn<bool>("reached");

    // The first two rows sit on either side of the limit: 19 stored groups leave room for one
    // more, 20 do not.
    QTest::newRow("19 plain") << 19 << 0 << false;
    QTest::newRow("20 plain") << 20 << 0 << true;
    // 21 files in all, but one of them is plain, and groups are stored plain here, so the limit is
    // far away.
    QTest::newRow("20 enciphered do not count") << 1 << 20 << false;
}

void TestConfigurationGroupFiles::groupLimit()
{
    QFETCH(int, plainFiles);
    QFETCH(int, encipheredFiles);
    QFETCH(bool, reached);
    QString const first = m_fixture->addGroup(QStringLiteral("Group0"));
    // Starts at 1 because Group0 is already one of the plain files: for 19, the copies are Group1
    // to Group18.
    for (int i = 1; i < plainFiles; ++i)
        QVERIFY(QFile::copy(folder() + first, folder() + QStringLiteral("Group%1.sqlite").arg(i)));
    for (int i = 0; i < encipheredFiles; ++i)
        QVERIFY(FileSystemFixture::writeFile(folder() + QStringLiteral("Cipher%1.").arg(i) + c_suffix, "x"));
    makeCurrent(first);
    // Built outside the groups folder, so it does not add to the count checked next.
    QString const importable = outsideGroup(QStringLiteral("Imported"));

    QCOMPARE(manager()->isConfigurationGroupLimitReached(), reached);
    // Reaching the limit also sets the error text; with room left the text stays empty.
    QCOMPARE(manager()->lastErrorString(),
        reached ? QStringLiteral("The maximum size for configuration groups "
                                 "is reached, can't add a new one")
                : QString());
    // Duplication and import stop at the limit.
    QCOMPARE(manager()->duplicateCurrentConfigurationGroup(QStringLiteral("Twin"), QString()), !reached);
    // Checks whether the twin was written and removes it in one step. The removal matters for the
    // first row: 19 groups plus the twin make 20, and the import that follows would then be
    // refused.
    QCOMPARE(QFile::remove(folder() + QStringLiteral("Twin.sqlite")), !reached);
    QCOMPARE(manager()->importConfigurationGroup(importable, false), !reached);
    // The enciphered source ends up under the plain extension, as groups are stored plain in this
    // test.
    QCOMPARE(QFile::exists(folder() + QStringLiteral("Imported.sqlite")), !reached);
}

void TestConfigurationGroupFiles::configurationLimitAndDuplication()
{
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    // The fixture holds two configurations: 22 more make 24.
    QVERIFY(execute(folder() + file, extraConfigurations(22)));
    // The group is opened after the rows were inserted directly into its file, so that it loads
    // all 24.
    makeCurrent(file);
    // Duplication works on the current configuration, so one has to be selected first.
    QVERIFY(manager()->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QCOMPARE(manager()->configurationGroup()->configurationCount(), 24);

    // Go by the value, not the name: this returns true while there is still room (24) and false,
    // with the limit error, once there is none (25). isConfigurationGroupLimitReached() answers
    // the other way round.
    QVERIFY(manager()->isConfigurationsLimitReached());
    QVERIFY(manager()->duplicateCurrentConfiguration(QStringLiteral("Copy"), QStringLiteral("copied")));
    // The configurations are read again, so the count that follows reflects what the duplication
    // stored.
    QVERIFY(manager()->reloadConfigurations());
    QCOMPARE(manager()->configurationGroup()->configurationCount(), 25);

    QVERIFY(!manager()->isConfigurationsLimitReached());
    QCOMPARE(manager()->lastErrorString(),
        QStringLiteral("The maximum size for configurations is reached, "
                       "can't add a new one"));
    QVERIFY(!manager()->duplicateCurrentConfiguration(QStringLiteral("Again"), QString()));
    // Reading again shows that the refused duplication stored nothing: the count is still 25.
    QVERIFY(manager()->reloadConfigurations());
    QCOMPARE(manager()->configurationGroup()->configurationCount(), 25);
}

void TestConfigurationGroupFiles::folderAndNameTests()
{
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    // The groups folder itself is refused both as a source and as a destination.
    QVERIFY(!manager()->canImportFrom(folder()));
    QVERIFY(!manager()->canExportTo(folder()));
    // The whole path is compared: the folder's path behind a "C:" prefix is a different location,
    // although it ends in the same text.
    QVERIFY(manager()->canImportFrom(QStringLiteral("C:") + folder()));
    QVERIFY(manager()->canExportTo(m_outside->path() + QLatin1Char('/')));
    // The folder as a file browser names it, without the final separator.
    QVERIFY(!manager()->canImportFrom(QDir::cleanPath(folder())));
    QVERIFY(!manager()->canExportTo(QDir::cleanPath(folder())));

    QString const exportFolder = m_outside->path() + QLatin1Char('/');
    // Takes the name of the stored group but looks for the exported one: for Cafe.sqlite it is
    // Cafe.newfenzogroup that must exist in the export folder.
    QVERIFY(!manager()->isAlreadyExported(exportFolder, QStringLiteral("Cafe.sqlite")));
    QVERIFY(FileSystemFixture::writeFile(exportFolder + QStringLiteral("Cafe.") + c_suffix, "x"));
    QVERIFY(manager()->isAlreadyExported(exportFolder, QStringLiteral("Cafe.sqlite")));

    // Neither the folder nor the extension of the argument counts: the base name "Cafe" matches
    // the stored Cafe.sqlite, and the given path does not have to exist.
    QVERIFY(manager()->isGroupFileWithSameNamePresent(QStringLiteral("/anywhere/Cafe.") + c_suffix));
    QVERIFY(!manager()->isGroupFileWithSameNamePresent(QStringLiteral("/anywhere/Bar.sqlite")));

    // Checked before the factory file appears below, which proves that the later refusal of the
    // same group comes from that file.
    QVERIFY(manager()->canRemoveConfigurationGroup(folder() + file));
    QVERIFY(!manager()->canRemoveConfigurationGroup(folder() + QStringLiteral("Missing.sqlite")));
    QCOMPARE(
        manager()->lastErrorString(), QStringLiteral("Fail to remove configuration group : The file doesn't exists"));
    // A file named after the group plus ".factory" in the factory folder marks the group as an
    // original. The name decides: the content is a single letter.
    QVERIFY(FileSystemFixture::writeFile(path->configurationsFactoryPath() + file + QStringLiteral(".factory"), "f"));
    QVERIFY(!manager()->canRemoveConfigurationGroup(folder() + file));
    QCOMPARE(manager()->lastErrorString(),
        QStringLiteral("This configuration group cannot be removed, as it "
                       "is an original database"));
}

void TestConfigurationGroupFiles::importability_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<bool>("importable");
    QTest::addColumn<QString>("error");

    QTest::newRow("enciphered group") << QStringLiteral("group") << false << true << QString();
    // The same source must be accepted whether the machine stores its own groups plain or
    // enciphered.
    QTest::newRow("enciphered group, groups stored enciphered") << QStringLiteral("group") << true << true << QString();
    QTest::newRow("transport file") << QStringLiteral("transport") << false << true << QString();
    // Besides the registered extension, files ending in ".confGroup" are still accepted.
    QTest::newRow("older suffix") << QStringLiteral("old suffix") << false << true << QString();
    QTest::newRow("plain group") << QStringLiteral("plain") << false << false
                                 << QStringLiteral("Import failed : The file is not an original file");
    QTest::newRow("not deciphered") << QStringLiteral("garbage") << false << false
                                    << QStringLiteral("Import failed : Can't decrypt current file.");
    // The "%1" is filled in with the machine's model name when the test compares the error.
    QTest::newRow("another model") << QStringLiteral("other model") << false << false
                                   << QStringLiteral("Configuration group model name SomeOtherModel doesn't match "
                                                     "machine database model name %1");
    // The archive is renamed but the group inside keeps its old name, so no group is found under
    // the archive's name and the deciphering error results.
    QTest::newRow("transport member under another name") << QStringLiteral(
        "renamed transport") << false << false << QStringLiteral("Import failed : Can't decrypt current file.");
}

void TestConfigurationGroupFiles::importability()
{
    QFETCH(QString, kind);
    QFETCH(bool, encrypted);
    QFETCH(bool, importable);
    QFETCH(QString, error);
    // Set before the manager looks at the file, since it decides the form in which groups are
    // stored.
    EncryptedConfig.set(encrypted);
    QString file;
    if (kind == QLatin1String("plain")) {
        file = m_outside->filePath(QStringLiteral("Plain.sqlite"));
        // The content is a complete group database, so the refusal can come only from the file not
        // being enciphered.
        QVERIFY(
            FileSystemFixture::writeFile(file, FileSystemFixture::readFile(folder() + m_fixture->addGroup("Plain"))));
    } else if (kind == QLatin1String("garbage")) {
        file = m_outside->filePath(QStringLiteral("Garbage.") + c_suffix);
        // The extension is right but the bytes are no enciphered group, so the test gets past the
        // name and fails at deciphering.
        QVERIFY(FileSystemFixture::writeFile(file, QByteArray(5000, 'g')));
    } else if (kind == QLatin1String("other model")) {
        ConfigurationGroupFixture other;
        other.modelName = QStringLiteral("SomeOtherModel");
        file = outsideGroup(QStringLiteral("Other"), false, other);
    } else if (kind == QLatin1String("old suffix")) {
        file = m_outside->filePath(QStringLiteral("Old.confGroup"));
        // If the group could not be built, the source name is empty, the rename fails and the test
        // stops here.
        QVERIFY(QFile::rename(outsideGroup(QStringLiteral("Old")), file));
    } else if (kind == QLatin1String("renamed transport")) {
        file = m_outside->filePath(QStringLiteral("Renamed.") + c_suffix);
        QVERIFY(QFile::rename(outsideGroup(QStringLiteral("Inner"), true), file));
    } else {
        file = outsideGroup(QStringLiteral("Cafe"), kind == QLatin1String("transport"));
    }
    QVERIFY(!file.isEmpty());
    // Kept to show after the call that the check left the chosen file byte for byte as it was.
    QByteArray const before = FileSystemFixture::readFile(file);

    QCOMPARE(manager()->isConfigurationGroupImportable(file), importable);
    // Error texts without a "%1" come back from arg() unchanged, so one comparison serves all
    // rows.
    QCOMPARE(manager()->lastErrorString(), error.arg(m_fixture->environment()->databaseModelName()));
    // The chosen file is never opened itself.
    QCOMPARE(FileSystemFixture::readFile(file), before);
}

void TestConfigurationGroupFiles::importReplacingThreeTimes()
{
    QString const file = outsideGroup(QStringLiteral("Cafe"));
    QVERIFY(manager()->importConfigurationGroup(file, false));
    QString const destination = folder() + QStringLiteral("Cafe.sqlite");
    // An import also makes the new group current. Its path is normalised, hence the cleanPath() on
    // the expected side.
    QCOMPARE(manager()->configurationGroup()->filePath(), QDir::cleanPath(destination));

    // Without permission to replace, the existing file stops the import.
    QVERIFY(!manager()->importConfigurationGroup(file, false));
    QCOMPARE(manager()->lastErrorString(), QStringLiteral("Import failed : The file already exists"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(manager()->importConfigurationGroup(file, true));
    QStringList const files = QDir(folder()).entryList({ QStringLiteral("Cafe*") }, QDir::Files, QDir::Name);
    // Every replacement keeps the file it displaced. The first is named Cafe.sqlite.old; when that
    // name is taken, a number goes in before ".old", giving Cafe.sqlite1.old and then
    // Cafe.sqlite2.old.
    QCOMPARE(files.filter(QStringLiteral(".old")),
        (QStringList { "Cafe.sqlite.old", "Cafe.sqlite1.old", "Cafe.sqlite2.old" }));
    QVERIFY(QFile::exists(destination));
    // Nothing of the copies in progress is left.
    QCOMPARE(QDir(folder()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".Cafe")), QStringList());

    // The third argument names the stored group. "Renamed" does not clash with Cafe, so the import
    // succeeds although replacing is not allowed.
    QVERIFY(manager()->importConfigurationGroup(file, false, QStringLiteral("Renamed")));
    QCOMPARE(manager()->configurationGroup()->fileName(), QStringLiteral("Renamed.sqlite"));
}

void TestConfigurationGroupFiles::importOverTheCurrentGroup()
{
    makeCurrent(m_fixture->addGroup(QStringLiteral("Cafe")));
    // QPointer turns null when the object is destroyed, which lets the test see the old group go
    // without touching freed memory.
    QPointer<ConfigurationGroup> previous = manager()->configurationGroup();
    ConfigurationGroupFixture replacement;
    // A label of its own tells the imported file from the one it replaces.
    replacement.label = QStringLiteral("Replacement");

    QVERIFY(manager()->importConfigurationGroup(outsideGroup(QStringLiteral("Cafe"), false, replacement), true));
    // The group was dropped before its file was replaced; the new group is current, without configuration.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // No event loop runs inside a test, so an object released with deleteLater() would still exist
    // here without the explicit delivery of deferred deletions above.
    QVERIFY(previous.isNull());
    QVERIFY(!manager()->hasConfiguration());
    QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("Replacement"));
    // The displaced file still holds the original label: it was moved aside, not lost.
    QCOMPARE(
        ConfigurationGroupDatabase::loadInformationFromDatabase(folder() + QStringLiteral("Cafe.sqlite.old")).label,
        ConfigurationGroupFixture().label);
}

void TestConfigurationGroupFiles::failingImportCopyKeepsTheCurrentGroup()
{
    // With enciphered storage the current group is Cafe.newfenzogroup, the same name the folder
    // below gets, so the import aims at the current group's own file.
    EncryptedConfig.set(true);
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"), true);
    makeCurrent(file);
    QByteArray const before = FileSystemFixture::readFile(folder() + file);
    // A folder that carries the current group's name: nothing can be copied from it.
    QString const unreadable = m_outside->filePath(file);
    // A directory at that path exists but cannot be read as a file, so the import fails at the
    // copy and not at a missing source.
    QVERIFY(QDir().mkpath(unreadable));

    // Replacing is allowed, which rules out the "already exists" refusal as the cause.
    QVERIFY(!manager()->importConfigurationGroup(unreadable, true));
    QCOMPARE(manager()->configurationGroup()->fileName(), file);
    // The group must still be usable, not merely still set: its database connection is open.
    QVERIFY(manager()->configurationGroup()->database()->dbConst().isOpen());
    QCOMPARE(FileSystemFixture::readFile(folder() + file), before);
    // No ".old" file means the current group's file was not left moved aside.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".old")), QStringList());
}

void TestConfigurationGroupFiles::transportFileCustomisation_data()
{
    QTest::addColumn<bool>("alreadyThere");
    QTest::addColumn<QByteArray>("expected");

    // The archive's theme.json replaces the machine's when the group is imported, and must not
    // touch it when the group is refused.
    QTest::newRow("imported") << false << QByteArray("from the group");
    QTest::newRow("refused") << true << QByteArray("machine's own");
}

void TestConfigurationGroupFiles::transportFileCustomisation()
{
    QFETCH(bool, alreadyThere);
    QFETCH(QByteArray, expected);
    QString const theme = path->customizationFolderPath() + QStringLiteral("theme.json");
    QVERIFY(FileSystemFixture::writeFile(theme, "machine's own"));
    // A stored group of the same name makes the import fail, because replacing is not allowed in
    // the call below.
    if (alreadyThere)
        m_fixture->addGroup(QStringLiteral("Cafe"));

    QCOMPARE(manager()->importConfigurationGroup(outsideGroup(QStringLiteral("Cafe"), true), false), !alreadyThere);
    QCOMPARE(FileSystemFixture::readFile(theme), expected);
}

void TestConfigurationGroupFiles::customisationThatCannotReplaceIsKept_data()
{
    // A folder squats on the name that stands in the way.
    QTest::addColumn<QString>("squatted");
    QTest::addColumn<bool>("machineFileIsFolder");

    // The new file is first written under this hidden name beside its destination. A folder there
    // makes the copying fail, before the machine's file is touched.
    QTest::newRow("copy beside the machine's file") << QStringLiteral(".theme.json.import") << false;
    // Here the hidden copy can be written, but it cannot take the place of a folder.
    QTest::newRow("machine's file") << QStringLiteral("theme.json") << true;
}

void TestConfigurationGroupFiles::customisationThatCannotReplaceIsKept()
{
    QFETCH(QString, squatted);
    QFETCH(bool, machineFileIsFolder);
    QString const customizations = path->customizationFolderPath();
    QString const theme = customizations + QStringLiteral("theme.json");
    if (!machineFileIsFolder)
        QVERIFY(FileSystemFixture::writeFile(theme, "machine's own"));
    // The inner folder keeps the squatting one from being empty, so a plain directory removal or a
    // rename over it cannot succeed.
    QVERIFY(QDir().mkpath(customizations + squatted + QStringLiteral("/inside")));

    LogLineCatcher catcher;
    // The group itself is imported all the same.
    QVERIFY(manager()->importConfigurationGroup(outsideGroup(QStringLiteral("Cafe"), true), false));
    QCOMPARE(manager()->configurationGroup()->fileName(), QStringLiteral("Cafe.sqlite"));
    // The import returns true in spite of the customisation, so the log is where its failure
    // shows.
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // That file's line, and no other.
    QVERIFY2(errors.size() == 1, qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY(errors.first().contains(QLatin1String(": Failed to import the customisation file")));
    QVERIFY(errors.first().contains(QLatin1String("theme.json")));
    if (machineFileIsFolder)
        QVERIFY(QFileInfo(theme).isDir());
    else
        QCOMPARE(FileSystemFixture::readFile(theme), QByteArray("machine's own"));
    QVERIFY(QFileInfo::exists(customizations + squatted + QStringLiteral("/inside")));
    // Directories are not listed, so the squatting folder does not appear. Once theme.json is
    // taken out, anything left would be an abandoned working copy.
    QStringList leftovers = QDir(customizations).entryList(QDir::Files | QDir::Hidden);
    leftovers.removeAll(QStringLiteral("theme.json"));
    QCOMPARE(leftovers, QStringList());
}

void TestConfigurationGroupFiles::refusedNames_data()
{
    QTest::addColumn<QString>("name");

    // Each name would leave the groups folder or point below it if it were simply appended to the
    // folder's path.
    QTest::newRow("climbing") << QStringLiteral("../escaped");
    QTest::newRow("separator") << QStringLiteral("sub/escaped");
    QTest::newRow("back separator") << QStringLiteral("sub\\escaped");
    QTest::newRow("dots") << QStringLiteral("..");
}

void TestConfigurationGroupFiles::refusedNames()
{
    QFETCH(QString, name);
    makeCurrent(m_fixture->addGroup(QStringLiteral("Cafe")));
    // Directories are included so that a "sub" folder created along the way would also be noticed.
    QStringList const before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // The source is a valid group and replacing is allowed, which leaves the name as the reason
    // for the refusal.
    QVERIFY(!manager()->importConfigurationGroup(outsideGroup(QStringLiteral("Bar")), true, name));
    QCOMPARE(manager()->lastErrorString(), QStringLiteral("Import failed : The file name is not valid"));
    QVERIFY(!manager()->duplicateCurrentConfigurationGroup(name, QString()));
    // Duplication reports its general error, whereas the import names the invalid file name.
    QCOMPARE(manager()->lastErrorString(), QStringLiteral("Fail to duplicate current configuration group"));
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // "../escaped" would land one level above the groups folder, where the listing just compared
    // cannot show it.
    QVERIFY(!QFile::exists(QDir(folder()).absoluteFilePath(QStringLiteral("../escaped.sqlite"))));
}

void TestConfigurationGroupFiles::confinedDeletion()
{
    QString const group = folder() + m_fixture->addGroup(QStringLiteral("Cafe"));
    QString const backup = backupFolder() + QStringLiteral("Cafe_backup_2024-03-02_09_05_07.sqlite.backup");
    QString const elsewhere = m_outside->filePath(QStringLiteral("precious.sqlite"));
    // Begins with the groups folder's path but resolves to its parent, so a mere comparison of the
    // beginning would let it through.
    QString const climbing = folder() + QStringLiteral("../machine.sqlite");
    // The files have to exist; otherwise a refusal could simply mean that there was nothing to
    // delete.
    for (QString const &file : { backup, elsewhere, climbing })
        QVERIFY(FileSystemFixture::writeFile(file, "x"));

    for (QString const &file : { elsewhere, climbing }) {
        QVERIFY(!manager()->deleteConfigurationGroup(file));
        QVERIFY(QFile::exists(file));
        // Just the common start of the message is compared, as the rest depends on the reason.
        QVERIFY(manager()->lastErrorString().startsWith(QStringLiteral("Fail to remove configuration group : ")));
    }
    // Deletion covers two places: the groups folder and the backup folder.
    QVERIFY(manager()->deleteConfigurationGroup(group));
    QVERIFY(manager()->deleteConfigurationGroup(backup));
    QVERIFY(!QFile::exists(group) && !QFile::exists(backup));
    // A second deletion of the same group fails because its file is gone.
    QVERIFY(!manager()->deleteConfigurationGroup(group));
}

void TestConfigurationGroupFiles::groupDuplication()
{
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    makeCurrent(file);

    // The name serves twice: as the base of the file name, Twin.sqlite, and as the new group's
    // label.
    QVERIFY(manager()->duplicateCurrentConfigurationGroup(QStringLiteral("Twin"), QStringLiteral("A twin")));
    ConfigurationGroupInfo const original = ConfigurationGroupDatabase::loadInformationFromDatabase(folder() + file);
    ConfigurationGroupInfo const twin
        = ConfigurationGroupDatabase::loadInformationFromDatabase(folder() + QStringLiteral("Twin.sqlite"));
    QCOMPARE(twin.label, QStringLiteral("Twin"));
    QCOMPARE(twin.description, QStringLiteral("A twin"));
    // Signature, model and last configuration are carried over from the original; label and
    // description come from the arguments.
    QCOMPARE(twin.ztSignature, original.ztSignature);
    QCOMPARE(twin.modelName, original.modelName);
    QCOMPARE(twin.lastConfigurationId, original.lastConfigurationId);
    // Duplicating does not switch groups: the original stays current.
    QCOMPARE(manager()->configurationGroup()->fileName(), file);

    // An existing file of that name is never overwritten.
    QByteArray const twinBytes = FileSystemFixture::readFile(folder() + QStringLiteral("Twin.sqlite"));
    QVERIFY(!manager()->duplicateCurrentConfigurationGroup(QStringLiteral("Twin"), QStringLiteral("other")));
    QCOMPARE(FileSystemFixture::readFile(folder() + QStringLiteral("Twin.sqlite")), twinBytes);

    // A copy that cannot be flushed is not kept.
    QString const unflushed = folder() + QStringLiteral("Unflushed.sqlite");
    // The hook is asked for each file about to be flushed, and false makes that flush fail. The
    // other names still succeed, so the failure hits the duplicate alone.
    System::setSyncHook([unflushed](QString const &name) { return name != unflushed; });
    // The hook is static and would outlive this test. The guard clears it on every way out,
    // including the early return of a failing QVERIFY.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    QVERIFY(!manager()->duplicateCurrentConfigurationGroup(QStringLiteral("Unflushed"), QString()));
    QCOMPARE(manager()->lastErrorString(), QStringLiteral("Fail to duplicate current configuration group"));
    QVERIFY(!QFile::exists(unflushed));
}

void TestConfigurationGroupFiles::exportAndDecipher()
{
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    QString const customization = QStringLiteral("theme.json");
    // The export takes along the customisation file that the group's settings name. The row is
    // changed before the group is opened, so the group loads the new value.
    QVERIFY(
        execute(folder() + file, { QStringLiteral("UPDATE General_Settings SET customization_file='theme.json'") }));
    makeCurrent(file);
    QVERIFY(manager()->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QVERIFY(FileSystemFixture::writeFile(path->customizationFolderPath() + customization, "customised"));
    QString const exportFolder = m_outside->path() + QStringLiteral("/export/");
    QVERIFY(QDir().mkpath(exportFolder));

    // Takes the destination folder and the bare name of a stored group, not a full path.
    QVERIFY(manager()->exportConfigurationGroup(exportFolder, file));
    QString const transport = exportFolder + QStringLiteral("Cafe.") + c_suffix;
    QTemporaryDir unpacked;
    QVERIFY(tar({ "-x", "-f", transport, "-C", unpacked.path() }));
    // The archive must hold exactly two files: the enciphered group under the export name and the
    // customisation in its relative folder. This is the layout outsideGroup() builds by hand.
    QCOMPARE(FileSystemFixture::filesBelow(unpacked.path()),
        (QStringList { QStringLiteral("Cafe.") + c_suffix, QStringLiteral("share/customizations/") + customization }));

    // The member taken from the archive is enciphered by itself. Deciphering writes a plain copy
    // to the temporary folder and returns its path.
    QString const deciphered
        = manager()->decryptConfigurationGroup(unpacked.filePath(QStringLiteral("Cafe.") + c_suffix));
    QCOMPARE(deciphered, path->tempPath() + QStringLiteral("Cafe.sqlite.temp"));
    QCOMPARE(ConfigurationGroupDatabase::loadInformationFromDatabase(deciphered).label,
        manager()->configurationGroup()->label());
    // A group that is not enciphered gives an empty path.
    QCOMPARE(manager()->decryptConfigurationGroup(folder() + file), QString());
}

void TestConfigurationGroupFiles::backupCountPerSignature()
{
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    ConfigurationGroupFixture stranger;
    stranger.signature = QStringLiteral("OTHER-SIGNATURE");
    QString const other = m_fixture->addGroup(QStringLiteral("Stranger"), false, stranger);
    // These files lie in the same backup folder but carry another signature.
    for (int i = 0; i < 5; ++i)
        QVERIFY(QFile::copy(folder() + other, backupFolder() + QStringLiteral("Stranger_%1.sqlite.backup").arg(i)));
    makeCurrent(file);

    // Four backups of this group already; five of another group do not count.
    for (int i = 0; i < 4; ++i)
        QVERIFY(QFile::copy(folder() + file, backupFolder() + QStringLiteral("Cafe_%1.sqlite.backup").arg(i)));
    // As with configurations, true means there is room: four own backups allow a fifth.
    QVERIFY(manager()->isBackupLimitReached());
    QVERIFY(manager()->backupConfigurationGroup());
    QStringList const own = QDir(backupFolder()).entryList({ QStringLiteral("Cafe_backup_*.sqlite.backup") });
    QCOMPARE(own.size(), 1);
    // The name the manager gives must match the pattern for backup names. The hand-made copies do
    // not follow the "_backup_" form and are counted all the same.
    QVERIFY(AbstractDatabase::backupRegExp.match(own.constFirst()).hasMatch());
    // Five own backups are the limit, so the answer is now false and the error is set.
    QVERIFY(!manager()->isBackupLimitReached());
    QCOMPARE(manager()->lastErrorString(),
        QStringLiteral("Can't create backup, The limit of backup for this "
                       "group is reached"));
    QVERIFY(!manager()->backupConfigurationGroup());
    // Four copies and one real backup: the refused call left no sixth file.
    QCOMPARE(QDir(backupFolder()).entryList({ QStringLiteral("Cafe*") }).size(), 5);
}

void TestConfigurationGroupFiles::restoreIntoAnotherFile()
{
    QString const target = folder() + m_fixture->addGroup(QStringLiteral("Bar"));
    ConfigurationGroupFixture older;
    older.label = QStringLiteral("Older Bar");
    QString const backup = backupFolder() + QStringLiteral("Bar_backup_2024-03-02_09_05_07.sqlite.backup");
    // The older group is built in the groups folder and then moved out as the backup, so Bar is
    // the one group left there.
    QVERIFY(QFile::rename(folder() + m_fixture->addGroup(QStringLiteral("BarOld"), false, older), backup));
    // A journal left beside the target by its last writer would be applied to the
    // restored file.
    QVERIFY(execute(target,
        { QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA wal_autocheckpoint=0"),
            QStringLiteral("UPDATE ConfigurationGroup_Infos SET label='From the journal'") },
        true));
    // Closing the first connection already wrote "From the journal" into the file. This sets the
    // label back, so the file and the journal put beside it next disagree, and the label shows
    // whether the journal was applied.
    QVERIFY(execute(target, { QStringLiteral("UPDATE ConfigurationGroup_Infos SET label='Fixture group'") }));
    // Put back after the last connection has closed, since opening and closing the file would
    // consume or replace them.
    for (QString const &journal : { QStringLiteral("-wal"), QStringLiteral("-shm") })
        QVERIFY(QFile::rename(target + journal + QStringLiteral(".kept"), target + journal));
    QByteArray const targetBytes = FileSystemFixture::readFile(target);

    // With no source to copy, the target must stay untouched.
    QVERIFY(!manager()->restoreConfigurationGroup(m_outside->filePath(QStringLiteral("missing.backup")), target));
    QCOMPARE(manager()->lastErrorString(), QStringLiteral("Copy failed"));
    QCOMPARE(FileSystemFixture::readFile(target), targetBytes);
    {
        // The restored file in place cannot be flushed: the file it replaced comes back.
        System::setSyncHook([target](QString const &name) { return name != target; });
        // The enclosing block ends the hook's life here, so the restore further down can flush
        // normally.
        auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
        QVERIFY(!manager()->restoreConfigurationGroup(backup, target));
        QCOMPARE(manager()->lastErrorString(), QStringLiteral("Copy failed"));
        QCOMPARE(FileSystemFixture::readFile(target), targetBytes);
        // The rollback has to bring back the journal too, not just the database file.
        QVERIFY(QFile::exists(target + QStringLiteral("-wal")));
        QVERIFY(!manager()->hasConfigurationGroup());
    }

    // Everything from "_backup_" to ".sqlite" is dropped, which gives Bar.sqlite. The texts are
    // compared as they are: folder() already ends with a separator, and the returned path contains
    // a second one.
    QCOMPARE(manager()->filePathCleanedFromBackup(backup), folder() + QStringLiteral("/Bar.sqlite"));
    QVERIFY(manager()->restoreConfigurationGroupFromBackup(backup));
    // "Older Bar" and not "From the journal": the target's old journal was not applied to the
    // restored file.
    QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("Older Bar"));
    QCOMPARE(ConfigurationGroupDatabase::loadInformationFromDatabase(target).label, QStringLiteral("Older Bar"));
    // Working copies have hidden names starting with ".Bar"; none may remain.
    QCOMPARE(QDir(folder()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".Bar")), QStringList());
}

// A backup of an enciphered group maps back to the group's own file, so its restore replaces the group in place
// rather than writing a sibling named after the ".sqlite" the backup adds.
void TestConfigurationGroupFiles::backupOfEncipheredGroup()
{
    EncryptedConfig.set(true);
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"), true);
    QCOMPARE(file, QStringLiteral("Cafe.") + c_suffix);
    makeCurrent(file);
    QVERIFY(manager()->configurationGroup()->configurationCount() > 0);
    // This configuration is the witness of the test: it is deleted after the backup and has to
    // return with the restore. The check above makes sure the list is not empty when its first
    // entry is taken.
    int const id = manager()->configurationGroup()->configurations().constFirst()->id();
    QVERIFY(manager()->backupConfigurationGroup());
    QStringList const backups = QDir(backupFolder()).entryList({ QStringLiteral("*.backup") }, QDir::Files);
    QCOMPARE(backups.size(), 1);
    QString const backup = backupFolder() + backups.constFirst();
    QCOMPARE(manager()->filePathCleanedFromBackup(backup), folder() + QLatin1Char('/') + file);
    // Since the backup maps to the current group's file, restoring it is recognised as replacing
    // that group.
    QVERIFY(manager()->willBackupFileEraseActiveConfigurationGroup(backup));

    QVERIFY(manager()->deleteConfiguration(id));
    QVERIFY(!manager()->configurationGroup()->configurationExists(id));
    QVERIFY(manager()->restoreConfigurationGroupFromBackup(backup));
    QCOMPARE(manager()->configurationGroup()->fileName(), file);
    QVERIFY(manager()->configurationGroup()->configurationExists(id));
    // Exactly one file: neither a Cafe.sqlite beside the enciphered group nor a displaced copy of
    // it.
    QCOMPARE(QDir(folder()).entryList({ QStringLiteral("Cafe*") }, QDir::Files | QDir::Hidden), QStringList { file });
}

void TestConfigurationGroupFiles::restoreInPlace_data()
{
    QTest::addColumn<QString>("backupKind");
    QTest::addColumn<bool>("restored");

    QTest::newRow("good backup") << QStringLiteral("good") << true;
    // The two failures happen at different stages: a folder cannot be copied at all, while the
    // garbage is copied and then does not open, so the replaced file has to be put back.
    QTest::newRow("failing copy") << QStringLiteral("folder") << false;
    QTest::newRow("failing open") << QStringLiteral("garbage") << false;
}

void TestConfigurationGroupFiles::restoreInPlace()
{
    QFETCH(QString, backupKind);
    QFETCH(bool, restored);
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    makeCurrent(file);
    QString const current = folder() + file;
    // Remembered before the restore, to recognise the original group after a failed one.
    QString const label = manager()->configurationGroup()->label();
    QString const backup = backupFolder() + QStringLiteral("Cafe_backup_2024-03-02_09_05_07.sqlite.backup");
    if (backupKind == QLatin1String("good")) {
        ConfigurationGroupFixture older;
        older.label = QStringLiteral("Older Cafe");
        // The backup must have the machine's model, or it would be refused as incompatible.
        older.modelName = m_fixture->environment()->databaseModelName();
        QTemporaryDir scratch;
        QVERIFY(QFile::copy(older.build(scratch.path(), QStringLiteral("Older")).plain, backup));
    } else if (backupKind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(backup));
    } else {
        QVERIFY(FileSystemFixture::writeFile(backup, QByteArray(8192, 'g')));
    }
    // The name alone decides: this holds for all three rows, even where the backup is a folder or
    // garbage.
    QVERIFY(manager()->willBackupFileEraseActiveConfigurationGroup(backup));
    // The doubled separator must not matter, since the paths are the same once normalised.
    QVERIFY(manager()->isNamedLikeActiveConfigurationGroup(folder() + QStringLiteral("/") + file));

    QCOMPARE(manager()->restoreCurrentConfigurationGroup(backup, current), restored);
    QVERIFY(manager()->hasConfigurationGroup());
    QCOMPARE(manager()->configurationGroup()->filePath(), QDir::cleanPath(current));
    // Restoring in place replaces the file under an open group, so after a failure the old group
    // must be open again as well.
    QVERIFY(manager()->configurationGroup()->database()->dbConst().isOpen());
    QCOMPARE(manager()->configurationGroup()->label(), restored ? QStringLiteral("Older Cafe") : label);
    // The file set aside during the restore is cleaned up on success and on failure.
    QVERIFY(!QFile::exists(current + QStringLiteral("_copy")));
}

void TestConfigurationGroupFiles::restoreThatDoesNotOpenKeepsTheGroups_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("source");
    // "sameNamed" puts a Bar.sqlite with journals where the restore will write; "current" makes a
    // second group, Cafe, the current one.
    QTest::addColumn<bool>("sameNamed");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QString>("error");

    // Garbage fails with the first text. A readable database of another model gets as far as the
    // model check and fails with the second.
    QString const openError = QStringLiteral("Failed to set configuration group : update database error");
    QString const modelError = QStringLiteral("The configuration group isn't compatible with this model");
    QTest::newRow("no file of that name") << "restore"
                                          << "garbage" << false << false << openError;
    QTest::newRow("over a group") << "restore"
                                  << "garbage" << true << false << openError;
    QTest::newRow("over a group, another current") << "restore"
                                                   << "garbage" << true << true << openError;
    QTest::newRow("other model over a group, another current") << "restore"
                                                               << "other model" << true << true << modelError;
    QTest::newRow("backup over a group, another current") << "backup"
                                                          << "garbage" << true << true << openError;
    QTest::newRow("factory, no file of that name") << "factory"
                                                   << "garbage" << false << false << openError;
    QTest::newRow("factory over a group") << "factory"
                                          << "other model" << true << false << modelError;
}

// A restored file that does not open leaves nothing behind: the file it replaced, with its journals, is back,
// the current group stays, and the last error is the opening's.
void TestConfigurationGroupFiles::restoreThatDoesNotOpenKeepsTheGroups()
{
    QFETCH(QString, entry);
    QFETCH(QString, source);
    QFETCH(bool, sameNamed);
    QFETCH(bool, current);
    QFETCH(QString, error);
    QString const target = folder() + QStringLiteral("Bar.sqlite");
    if (sameNamed) {
        QCOMPARE(m_fixture->addGroup(QStringLiteral("Bar")), QStringLiteral("Bar.sqlite"));
        // The group's last writer left its journals beside it.
        QVERIFY(execute(target,
            { QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA wal_autocheckpoint=0"),
                QStringLiteral("UPDATE ConfigurationGroup_Infos SET label='In place'") },
            true));
        // The journals were deleted when the connection closed, so the kept copies are renamed
        // into their place.
        for (QString const &journal : { QStringLiteral("-wal"), QStringLiteral("-shm") })
            QVERIFY(QFile::rename(target + journal + QStringLiteral(".kept"), target + journal));
    }
    if (current)
        makeCurrent(m_fixture->addGroup(QStringLiteral("Cafe")));

    // Whichever entry point is used, the file name leads to Bar.sqlite in the groups folder as the
    // file to restore.
    QString file;
    if (entry == QLatin1String("backup")) {
        file = backupFolder() + QStringLiteral("Bar_backup_2024-03-02_09_05_07.sqlite.backup");
    } else if (entry == QLatin1String("factory")) {
        QDir().mkpath(path->configurationsFactoryPath());
        file = path->configurationsFactoryPath() + QStringLiteral("Bar.sqlite.factory");
    } else {
        file = m_outside->filePath(QStringLiteral("Bar.sqlite"));
    }
    if (source == QLatin1String("garbage")) {
        QVERIFY(FileSystemFixture::writeFile(file, QByteArray(8192, 'g')));
    } else {
        ConfigurationGroupFixture stranger;
        stranger.modelName = QStringLiteral("Not this machine");
        QTemporaryDir scratch;
        // A complete database that opens as SQLite and is refused for its model alone.
        QVERIFY(QFile::copy(stranger.build(scratch.path(), QStringLiteral("Stranger")).plain, file));
    }

    // Takes names and contents of everything with "Bar" in its name. The leading "*" also catches
    // hidden working copies such as ".Bar...".
    auto const barFiles = [this] {
        QMap<QString, QByteArray> files;
        for (QString const &name : QDir(folder()).entryList({ QStringLiteral("*Bar*") }, QDir::Files | QDir::Hidden))
            files.insert(name, FileSystemFixture::readFile(folder() + name));
        return files;
    };
    QMap<QString, QByteArray> const before = barFiles();
    // Three files: Bar.sqlite, its "-wal" and its "-shm". Without a group of that name there is
    // nothing.
    QCOMPARE(before.size(), sameNamed ? 3 : 0);
    // Covers the whole folder, to notice leftovers whose names do not contain "Bar".
    QStringList const names = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    // Becomes null if the group is destroyed, so the comparison below demands the same living
    // object. With no current group both sides are null.
    QPointer<ConfigurationGroup> const group = manager()->configurationGroup();
    // Created after makeCurrent(), so it counts changes made by the restore and not those of the
    // preparation.
    QSignalSpy groupChanged(manager(), &ConfigurationManager::configurationGroupChanged);

    bool restored = true;
    if (entry == QLatin1String("backup"))
        restored = manager()->restoreConfigurationGroupFromBackup(file);
    else if (entry == QLatin1String("factory"))
        restored = manager()->restoreConfigurationGroupFromFactoryAndOpen(file);
    else
        restored = manager()->restoreConfigurationGroup(file, target);

    QVERIFY(!restored);
    // Putting the old file back must not overwrite the reason the restore failed.
    QCOMPARE(manager()->lastErrorString(), error);
    QCOMPARE(manager()->configurationGroup(), group.data());
    QCOMPARE(manager()->hasConfigurationGroup(), current);
    // Listeners must not notice that another file was tried.
    QCOMPARE(groupChanged.count(), 0);
    // Contents are compared, not just names, so a journal altered during the attempt would show.
    QCOMPARE(barFiles(), before);
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), names);
    // Comes last because opening the group may change or remove the journals just compared.
    if (sameNamed) {
        QVERIFY(manager()->setConfigurationGroup(target));
        QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("In place"));
    }
}

void TestConfigurationGroupFiles::tooShortFileIsRefusedAsItIs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\x02", 1);
    // An SQLite header is 100 bytes long, so 99 is the longest content that is still too short.
    QTest::newRow("shorter than a database header") << QByteArray(99, 'g');
}

// SQLite takes an empty or one-byte file for a new database and writes one into it, even when the opening fails
// afterwards: a plain group file too short to be a database is refused before SQLite opens it.
void TestConfigurationGroupFiles::tooShortFileIsRefusedAsItIs()
{
    QFETCH(QByteArray, bytes);
    QString const file = folder() + QStringLiteral("Short.sqlite");
    QVERIFY(FileSystemFixture::writeFile(file, bytes));
    // Recorded beforehand, because an SQLite opening could leave journal files beside the group.
    QStringList const names = QDir(folder()).entryList(QDir::Files | QDir::Hidden);

    QVERIFY(!manager()->setConfigurationGroup(file));
    // This is the "open database error". The 8192 bytes of garbage in the restore tests are long
    // enough to pass this check and give the "update database error" instead.
    QCOMPARE(manager()->lastErrorString(), QStringLiteral("Failed to set configuration group : open database error"));
    QVERIFY(!manager()->hasConfigurationGroup());
    // The file must stay as short as it was, with no new database written into it.
    QCOMPARE(FileSystemFixture::readFile(file), bytes);
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), names);
}

void TestConfigurationGroupFiles::entryPointSignatureRules()
{
    QString const file = m_fixture->addGroup(QStringLiteral("Cafe"));
    makeCurrent(file);
    ConfigurationGroupFixture stranger;
    stranger.signature = QStringLiteral("OTHER-SIGNATURE");
    stranger.label = QStringLiteral("Stranger");
    // With the machine's model, the stranger cannot be refused as incompatible; its signature is
    // what sets it apart.
    stranger.modelName = m_fixture->environment()->databaseModelName();
    QTemporaryDir scratch;
    // The same file serves as backup here and as factory copy further down, so differing answers
    // come from the entry points.
    QString const strangerFile = stranger.build(scratch.path(), QStringLiteral("S")).plain;
    QString const backup = backupFolder() + QStringLiteral("Cafe_backup_2024-03-02_09_05_07.sqlite.backup");
    QVERIFY(QFile::copy(strangerFile, backup));

    // Over the current group a backup of another signature is refused ...
    QVERIFY(!manager()->restoreConfigurationGroupFromBackup(backup));
    QCOMPARE(manager()->lastErrorString(),
        QStringLiteral("Restoring to configuration group with a different "
                       "ZtSignature is forbidden"));
    // After the refusal the current group still carries its own label.
    QCOMPARE(manager()->configurationGroup()->label(), ConfigurationGroupFixture().label);
    // ... but the same backup may restore a file that is not current.
    QVERIFY(manager()->setConfigurationGroup(static_cast<ConfigurationGroup *>(nullptr)));
    // Cafe.sqlite still exists but is no longer current, so the backup replaces it and is then
    // opened.
    QVERIFY(manager()->restoreConfigurationGroupFromBackup(backup));
    QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("Stranger"));

    // A factory copy replaces the current group whatever its signature.
    makeCurrent(m_fixture->addGroup(QStringLiteral("Bar")));
    QString const factory = path->configurationsFactoryPath() + QStringLiteral("Bar.sqlite.factory");
    QDir().mkpath(path->configurationsFactoryPath());
    QVERIFY(QFile::copy(strangerFile, factory));
    // As with backups, the name decides: Bar.sqlite.factory belongs to the current Bar.sqlite.
    QVERIFY(manager()->willFactorySettingsFileEraseActiveConfigurationGroup(factory));
    QVERIFY(manager()->restoreConfigurationGroupFromFactory(factory));
    QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("Stranger"));

    // Restored and opened once: the group is current, no second opening is reported.
    QVERIFY(manager()->setConfigurationGroup(static_cast<ConfigurationGroup *>(nullptr)));
    // Spy and log catcher start after the group was dropped, so that change is not counted and the
    // single signal expected below is the opening's.
    QSignalSpy groupChanged(manager(), &ConfigurationManager::configurationGroupChanged);
    LogLineCatcher catcher;
    QVERIFY(manager()->restoreConfigurationGroupFromFactoryAndOpen(factory));
    QCOMPARE(manager()->configurationGroup()->label(), QStringLiteral("Stranger"));
    QCOMPARE(groupChanged.count(), 1);
    QCOMPARE(manager()->lastErrorString(), QString());
    QCOMPARE(manager()->lastErrorCode(), ConfigurationManager::NoError);
    for (LogLevel::Level level : { LogLevel::Critical, LogLevel::Error }) {
        // The caught lines become the failure message, so a failing run shows what was logged.
        QStringList const lines = caughtMessages(catcher, level);
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    }
    // The restored copy has no subtype yet and takes the machine's: the only warning.
    QStringList warnings = caughtMessages(catcher, LogLevel::Warning);
    // Takes out the expected lines about the subtype; whatever warning remains fails the test and
    // is printed.
    warnings.erase(std::remove_if(warnings.begin(), warnings.end(),
                       [](QString const &line) { return line.contains(QLatin1String("Updated subtype")); }),
        warnings.end());
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc output is included
// below because a Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestConfigurationGroupFiles)
#include "tst_configurationgroupfiles.moc"
