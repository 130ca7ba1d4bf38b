/*
 * Tests databases that are kept enciphered on disk and worked on in memory, beside the copy,
 * export and backup rules of plain ones. The tests share one pattern: open a database in a fresh
 * temporary directory, commit or provoke a failure, then compare the file's bytes and reopen it to
 * see what was kept. Failures come from a refused sync, a small file-size limit, a blocking
 * directory or an open transaction. The EncryptedMachine setting, the sync hook and the limit are
 * process-wide, so they have to be put back before the next test. Started with "--writer", the
 * same executable is instead the child process that the kill test ends during its commits.
 */
#include "LoaderFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "RawFile.h"
#include "TestDatabase.h"
#include "TestPhysicalDatabase.h"

#include "LogLevel.h"
#include "LogNode.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "System.h"
#include "configuration/SerializedSetting.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "database/Transaction.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>
#include <signal.h>
#include <sys/resource.h>

#include <csignal>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// A SQLite database file begins with this text, so the first bytes tell a plain file from an
// enciphered one without opening it. Empty content counts as not plain.
bool isPlainSqlite(QString const &name) { return readFileBytes(name).startsWith("SQLite format 3"); }

// Objects of every kind a schema holds, beside the database's own tables: a table with an autoincrement
// sequence, an index, a view and a trigger that counts the notes.
QStringList const NoteStatements {
    QStringLiteral("CREATE TABLE Notes (id INTEGER PRIMARY KEY AUTOINCREMENT, text TEXT, data BLOB, amount REAL)"),
    QStringLiteral("CREATE INDEX NotesText ON Notes(text)"),
    QStringLiteral("CREATE TABLE NoteCount (n INTEGER)"),
    QStringLiteral("INSERT INTO NoteCount VALUES (0)"),
    QStringLiteral("CREATE TRIGGER CountNotes AFTER INSERT ON Notes BEGIN UPDATE NoteCount SET n = n + 1; END"),
    QStringLiteral("CREATE VIEW LongNotes AS SELECT text FROM Notes WHERE length(text) > 3"),
    QStringLiteral("INSERT INTO Notes (text, data, amount) VALUES ('caf\u00e9 cr\u00e8me', x'00ff10', 2.5)"),
    QStringLiteral("INSERT INTO Notes (text, data, amount) VALUES ('gone', NULL, NULL)"),
    QStringLiteral("INSERT INTO Notes (text, data, amount) VALUES ('ok', NULL, -1)"),
    QStringLiteral("DELETE FROM Notes WHERE text = 'gone'"),
};

// Stops at the first statement that fails and leaves the earlier ones in effect, so a caller that
// wants all or nothing has to open a transaction around it. An empty list succeeds.
bool runAll(QSqlDatabase const &db, QStringList const &statements)
{
    for (QString const &statement : statements) {
        ZtSqlQuery query(db, "note statement");
        if (!query.exec(statement))
            return false;
    }
    return true;
}

// The notes of a plain file as the sqlite3 tool reads them.
QStringList notesOf(QString const &plainFile)
{
    // A sound file answers the integrity check with the single line "ok", which is why the
    // expected list starts with it. A damaged file gives other lines and so fails the same
    // comparison.
    QStringList lines = sqliteCli(plainFile, QStringLiteral("PRAGMA integrity_check;"));
    // The selects that can return several rows are ordered by name or id, so the lines can be
    // compared as one list. The autoincrement sequence is read too, because losing it would show
    // only later, when an id is given twice.
    for (QString const &select : { QStringLiteral("SELECT type, name FROM sqlite_master WHERE name LIKE '%Note%' "
                                                  "OR name = 'sqlite_sequence' ORDER BY name;"),
             QStringLiteral("SELECT id, text, hex(data), amount FROM Notes ORDER BY id;"),
             QStringLiteral("SELECT * FROM sqlite_sequence WHERE name = 'Notes';"),
             QStringLiteral("SELECT * FROM NoteCount;"), QStringLiteral("SELECT * FROM LongNotes;") })
        lines += sqliteCli(plainFile, select);
    return lines;
}

// The values follow from the statements above. The deleted note had id 2, so ids 1 and 3 remain
// and the sequence stands at 3. The trigger counted three inserts and does not count back on a
// delete, hence 3. A NULL prints as nothing and the amount -1, stored as REAL, prints as -1.0.
// "ok" has two characters, so the view, which wants more than three, lists only the first note.
QStringList const ExpectedNotes { QStringLiteral("ok"), QStringLiteral("trigger|CountNotes"),
    QStringLiteral("view|LongNotes"), QStringLiteral("table|NoteCount"), QStringLiteral("table|Notes"),
    QStringLiteral("index|NotesText"), QStringLiteral("table|sqlite_sequence"),
    QStringLiteral("1|caf\u00e9 cr\u00e8me|00FF10|2.5"), QStringLiteral("3|ok||-1.0"), QStringLiteral("Notes|3"),
    QStringLiteral("3"), QStringLiteral("caf\u00e9 cr\u00e8me") };

// Gives folder names, not paths, of all matching folders in the system's temporary directory.
// Other processes may own some of them, so a test compares with a list taken earlier or filters by
// a process id.
QStringList privateFolders()
{
    return QDir(QDir::tempPath()).entryList({ QStringLiteral("zt-db-*") }, QDir::Dirs | QDir::NoDotAndDotDot);
}

// Child process: commits increasing solid-waste counts to an enciphered machine database and prints
// each count once its commit has returned.
int runWriter(QString const &file)
{
    LogNode::instance();
    EncryptedMachine.set(true);
    Machine machine;
    MachineDatabase *db = machine.machineDatabase();
    // The first writer creates the file and later ones go on with it, but the count starts at 1
    // again in each process. Exit code 2 stands for a failed opening, 3 for a failed save.
    if (!db->open(file, AbstractDatabase::CreateIfMissing))
        return 2;
    // The loop has no end of its own: it runs until a save fails or the parent kills the process.
    for (int count = 1;; ++count) {
        machine.setSolidWasteCount(count);
        if (!db->saveSolidWaste(&machine))
            return 3;
        // The order matters: the number goes out only after the save has returned, so each number
        // the parent reads stands for a finished commit. Output to a pipe is buffered, and without
        // the flush the numbers of finished commits would be lost with the killed process.
        std::printf("%d\n", count);
        std::fflush(stdout);
    }
}

// Opens a plain file the way an enciphered database opens its deciphered copy; the stand-in deciphering copies the
// file into the private folder, then lets the test put something beside the copy.
class PlainCopyDatabase : public TestPhysicalDatabase
{
public:
    using TestPhysicalDatabase::TestPhysicalDatabase;

    // The path is handed to the base class as the database's file, but the callback ignores it and
    // takes its content from plainSource. The callback holds its captures by reference, so it may
    // only run during this call. An empty function for beside means that nothing is added.
    bool openCopyOf(QString const &plainSource, QString const &path, std::function<void(QString const &)> const &beside,
        OpenDatabaseError *error)
    {
        return openDecipheredCopy(
            path, QStringLiteral("copy.sqlite"),
            [&](QString const &, QString const &plain) {
                // QFile::copy does not overwrite, so a file already standing under the copy's name
                // fails here as well, and is reported like a failed deciphering.
                if (!QFile::copy(plainSource, plain))
                    return false;
                if (beside)
                    beside(plain);
                return true;
            },
            ": The copy cannot be deciphered:", error);
    }
    // Lets a test learn the folder before the opening, so that an update step can list it while
    // the opening is still under way.
    QString folder() { return privateFolder(); }
};

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each test function, so a
// row never sees the files of another. A slot whose name ends in _data fills the table for the
// slot of the same name without that ending.
class TestEncipheredStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void copyRules_data();
    void copyRules();
    void exportPlainDatabase();
    void backupAndDelete();
    void refusedExportAndBackup_data();
    void refusedExportAndBackup();

    void newEncipheredMachineDatabase();
    void commitWritesBackRollbackDoesNot();
    void corruptFileIsRefusedAndKept();
    void missingFileIsNotCreatedWithoutPermission();
    void failedWriteBackKeepsTheFile_data();
    void failedWriteBackKeepsTheFile();
    void openingThatCannotBeStoredIsRefused();
    void encipheredExportCopiesTheFile();
    void killDuringWriteBackKeepsLastCommit();
    void plainCopyGoesBeforeTheUpdate_data();
    void plainCopyGoesBeforeTheUpdate();
    void databaseImages_data();
    void databaseImages();
    void writeBackKeepsTheWholeDatabase_data();
    void writeBackKeepsTheWholeDatabase();

private:
    // Only builds the path and creates nothing. It needs the directory made by init(), so it
    // cannot be used from initTestCase().
    QString file(QString const &name) const { return m_dir->filePath(name); }
    void touch(QString const &name, QByteArray const &content = "x");

    // Lives as long as the test object, because the paths set up from it in initTestCase() serve
    // all tests, while m_dir is replaced for each row.
    QTemporaryDir m_root;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestEncipheredStorage::initTestCase()
{
    LogNode::instance();
    initTestPaths(m_root);
}

void TestEncipheredStorage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The setting is reset both here and in cleanup(), so a test that enciphers has to switch it
    // on itself and a test that stops at a failed check does not leave it on for the next one.
    EncryptedMachine.set(false);
}

void TestEncipheredStorage::cleanup()
{
    EncryptedMachine.set(false);
    m_dir.reset();
}

// Replaces the content of an existing file, since opening for writing only truncates it. A failed
// check returns from this helper alone: the calling test is marked as failed but runs on.
void TestEncipheredStorage::touch(QString const &name, QByteArray const &content)
{
    QFile out(file(name));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
}

void TestEncipheredStorage::copyRules_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    // The number is cast to FileCopyRule in the test. As the rows show, 0 refuses an existing
    // destination, 1 replaces it and 2 looks for a free numbered name.
    QTest::addColumn<int>("rule");
    // Empty when the copy has to fail, in which case copy() must return an empty string.
    QTest::addColumn<QString>("written");
    // A "%1" in the text is replaced by the test's directory, which is not known while the table
    // is filled.
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("unsynced"); // a file whose sync the storage refuses
    QTest::newRow("suffix added to both") << QStringList { "a.sqlite" } << "a"
                                          << "dest" << 0 << "dest.sqlite"
                                          << ""
                                          << "";
    QTest::newRow("missing source names both") << QStringList {} << "a"
                                               << "dest" << 0 << ""
                                               << ": Files \"%1/a\" and \"%1/a.sqlite\" does not exists"
                                               << "";
    QTest::newRow("refused") << QStringList { "a.sqlite", "x.sqlite" } << "a.sqlite"
                             << "x.sqlite" << 0 << ""
                             << ": Destination file already exists. Aborting"
                             << "";
    // Both x.sqlite and x1.sqlite are taken, so the number goes before the suffix and the first
    // free name is x2.sqlite.
    QTest::newRow("next free number") << QStringList { "a.sqlite", "x.sqlite", "x1.sqlite" } << "a.sqlite"
                                      << "x.sqlite" << 2 << "x2.sqlite"
                                      << ""
                                      << "";
    QTest::newRow("overwrite") << QStringList { "a.sqlite", "x.sqlite" } << "a.sqlite"
                               << "x.sqlite" << 1 << "x.sqlite"
                               << ""
                               << "";
    // The source has to be checked before the destination is touched, or a mistyped source name
    // would cost the existing file.
    QTest::newRow("overwrite without source keeps destination") << QStringList { "x.sqlite" } << "b.sqlite"
                                                                << "x.sqlite" << 1 << ""
                                                                << ": File \"%1/b.sqlite\" does not exists"
                                                                << "";
    // An overwrite first writes beside the destination, under the name ending in ".copying".
    // Refusing the sync of that file must therefore leave x.sqlite as it was. The next row has no
    // old file to protect, and there the sync is refused under the final name itself.
    QTest::newRow("overwrite by an unsynced copy") << QStringList { "a.sqlite", "x.sqlite" } << "a.sqlite"
                                                   << "x.sqlite" << 1 << ""
                                                   << ": Failed to copy"
                                                   << "x.sqlite.copying";
    QTest::newRow("unsynced new copy") << QStringList { "a.sqlite" } << "a.sqlite"
                                       << "dest" << 0 << ""
                                       << ": Failed to copy"
                                       << "dest.sqlite";
}

void TestEncipheredStorage::copyRules()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, rule);
    QFETCH(QString, written);
    QFETCH(QString, warning);
    QFETCH(QString, unsynced);
    // Each file holds its own name as content, so a later comparison shows which file the bytes
    // came from.
    for (QString const &name : existing)
        touch(name, name.toUtf8());

    LogCatcher log;
    // The hook answers false for the one named file and true for others, so only that sync fails.
    // It refers to local variables of this test and must not outlive them.
    if (!unsynced.isEmpty())
        System::setSyncHook([&](QString const &name) { return name != file(unsynced); });
    // Clears the hook on every way out, including the early return of a failed check. Being
    // declared after the variables the hook refers to, the guard runs before they are destroyed.
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });
    QString const result
        = AbstractPhysicalDatabase::copy(file(source), file(destination), AbstractDatabase::FileCopyRule(rule));
    QCOMPARE(result, written.isEmpty() ? QString() : file(written));
    // A source given without its suffix, such as "a", does not exist itself, so the bytes are
    // compared with those of a.sqlite, the file that was really copied.
    if (!written.isEmpty())
        QCOMPARE(readFileBytes(result), readFileBytes(QFileInfo::exists(file(source)) ? file(source) : file(source + ".sqlite")));
    if (!warning.isEmpty()) {
        QString const line = warning.contains(QLatin1String("%1")) ? warning.arg(m_dir->path()) : warning;
        QVERIFY2(log.contains(line, LogLevel::Warning), qPrintable(log.messages().join('\n')));
    }
    // A destination that was not written keeps its content.
    if (written.isEmpty() && existing.contains(destination))
        QCOMPARE(readFileBytes(file(destination)), destination.toUtf8());
    // Whether the copy succeeded or was refused, the intermediate file must be gone.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).filter(QStringLiteral(".copying")), QStringList());
    // Nothing unsynced stays under the destination's name.
    if (!unsynced.isEmpty() && !existing.contains(unsynced))
        QVERIFY(!QFileInfo::exists(file(unsynced)));
}

void TestEncipheredStorage::exportPlainDatabase()
{
    TestPhysicalDatabase db;
    QVERIFY(db.open(file(QStringLiteral("plain")), AbstractDatabase::CreateIfMissing));
    {
        Transaction transaction(&db);
        ZtSqlQuery query(db.db(), "insert");
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Item (name) VALUES ('exported')")));
        QVERIFY(transaction.commit());
    }
    // QDir only holds the path here. The directory does not exist yet, which the first export
    // relies on to get its error.
    QDir const target(file(QStringLiteral("out")));
    QString error;
    QVERIFY(!db.exportDB(target, 42, &error));
    QCOMPARE(error, QStringLiteral("Export failed! ") + target.absolutePath() + QStringLiteral(" does not exists"));

    QVERIFY(QDir().mkpath(target.absolutePath()));
    QVERIFY(db.exportDB(target, 42, &error));
    QVERIFY(error.isEmpty());
    // The export carries the name given to open(), without the ".sqlite" that the database file
    // itself has.
    QString const exported = target.filePath(QStringLiteral("plain"));
    QVERIFY(!isPlainSqlite(exported));
    // Deciphering with the export's key and reading the row back proves that the committed data is
    // in the export, not only that some file was written.
    QVERIFY(AbstractPhysicalDatabase::decipherFile(exported, file(QStringLiteral("back.sqlite")), 42));
    TestPhysicalDatabase reader;
    QVERIFY(reader.open(file(QStringLiteral("back.sqlite")), AbstractDatabase::MustExist));
    QCOMPARE(reader.scalar(QStringLiteral("SELECT name FROM Item")).toString(), QStringLiteral("exported"));
    // The wrong key does not give the database back.
    QVERIFY(!AbstractPhysicalDatabase::decipherFile(exported, file(QStringLiteral("wrong.sqlite")), 43));

    // A plain database's export does not replace an existing file, so the bytes are kept to show
    // that the refused second export left the first one alone.
    QByteArray const before = readFileBytes(exported);
    QVERIFY(!db.exportDB(target, 42, &error));
    QCOMPARE(error, QStringLiteral("Export failed! There is already a file with the same name"));
    QCOMPARE(readFileBytes(exported), before);
}

void TestEncipheredStorage::backupAndDelete()
{
    TestPhysicalDatabase db;
    // Nothing has been opened yet, so there is no file to back up and the call has to answer
    // false.
    QVERIFY(!db.backupDB(m_dir->path()));
    QVERIFY(db.open(file(QStringLiteral("a")), AbstractDatabase::CreateIfMissing));
    QDir const backups(file(QStringLiteral("backups")));
    QVERIFY(QDir().mkpath(backups.absolutePath()));

    // Two backups in the same second: the second finds its name taken.
    bool second = true;
    QDateTime start;
    // The backup's name is exact to the second, so the collision happens only when both calls fall
    // into the same one. If the clock passes from 10.9 to 11.1 seconds in between, both may
    // succeed and the attempt says nothing, so it is repeated.
    do {
        // Backups of an earlier attempt would break the count of files below, and could themselves
        // take a name.
        for (QString const &name : backups.entryList(QDir::Files))
            QFile::remove(backups.filePath(name));
        start = QDateTime::currentDateTime();
        QVERIFY(db.backupDB(backups.absolutePath()));
        second = db.backupDB(backups.absolutePath());
    } while (QDateTime::currentDateTime().toSecsSinceEpoch() != start.toSecsSinceEpoch());
    QVERIFY(!second);
    QStringList const names = backups.entryList(QDir::Files);
    QCOMPARE(names.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^a_backup_\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.sqlite\\.backup$"))
                .match(names.first())
                .hasMatch());
    // The name must also match the expression that the database class offers for recognising
    // backups, so the two cannot drift apart.
    QVERIFY(AbstractDatabase::backupRegExp.match(names.first()).hasMatch());
    QVERIFY(isPlainSqlite(backups.filePath(names.first())));

    // Deleting also closes the connection. The second call then finds no file, answers false and
    // leaves a warning.
    QVERIFY(db.deleteDB());
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("a.sqlite"))));
    QVERIFY(!db.dbConst().isOpen());
    LogCatcher log;
    QVERIFY(!db.deleteDB());
    QVERIFY(log.contains(QStringLiteral(" does not exists"), LogLevel::Warning));
}

void TestEncipheredStorage::refusedExportAndBackup_data()
{
    QTest::addColumn<bool>("backup"); // else the export
    QTest::addColumn<bool>("openWrite"); // a write transaction open on the database: its checkpoint fails
    // The message expected in the log. The row names say which step fails: the checkpoint before
    // the copy, or the sync after it.
    QTest::addColumn<QString>("error");
    QTest::newRow("export without checkpoint") << false << true << ": Cannot checkpoint the database before exporting";
    QTest::newRow("backup without checkpoint") << true << true << ": Cannot checkpoint the database before its backup";
    QTest::newRow("backup not synced") << true << false << ": Cannot sync the backup";
}

void TestEncipheredStorage::refusedExportAndBackup()
{
    QFETCH(bool, backup);
    QFETCH(bool, openWrite);
    QFETCH(QString, error);
    TestPhysicalDatabase db;
    QVERIFY(db.open(file(QStringLiteral("a")), AbstractDatabase::CreateIfMissing));
    QDir const out(file(QStringLiteral("out")));
    QVERIFY(QDir().mkpath(out.absolutePath()));
    if (openWrite) {
        // SQLite refuses a checkpoint on a connection that has a write transaction open. The
        // insert is needed because a transaction that has only begun holds no write lock yet.
        QVERIFY(db.db().transaction());
        ZtSqlQuery query(db.db(), "pending");
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Item (name) VALUES ('pending')")));
    } else {
        // Only names with the backup extension are refused, so other syncs go through and the
        // failure belongs to the backup alone.
        System::setSyncHook(
            [](QString const &name) { return !name.endsWith(AbstractPhysicalDatabase::BACKUP_FILE_EXT); });
    }
    auto const restore = qScopeGuard([] { System::setSyncHook(nullptr); });

    LogCatcher log;
    QString text;
    QVERIFY(backup ? !db.backupDB(out.absolutePath()) : !db.exportDB(out, 42, &text));
    QVERIFY2(log.contains(error, LogLevel::Error), qPrintable(log.messages().join('\n')));
    if (!backup)
        QCOMPARE(
            text, QStringLiteral("Export failed ! Failed to open db source database, or to write to destination file"));
    // A refused export or backup must not leave a partial file that could later be taken for a
    // good one.
    QCOMPARE(out.entryList(QDir::Files), QStringList());
    if (openWrite)
        QVERIFY(db.db().rollback());
}

void TestEncipheredStorage::newEncipheredMachineDatabase()
{
    EncryptedMachine.set(true);
    // Taken before the opening, because other processes may have folders of the same kind. The
    // test looks only at what is added to this list and what is gone again at the end.
    QStringList const foldersBefore = privateFolders();
    QString const path = file(QStringLiteral("machine") + MachineDatabase::EncryptedFileExtension);
    {
        Machine machine;
        bool created = false;
        // Starts as an error, so the comparison after the opening proves that open() itself set
        // NoError. The tests of refused openings start from NoError for the same reason.
        AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::OpenError;
        QVERIFY(machine.machineDatabase()->open(path, AbstractDatabase::CreateIfMissing, &error, &created));
        QCOMPARE(error, AbstractPhysicalDatabase::NoError);
        QVERIFY(created);
        QCOMPARE(machine.machineDatabase()->fileInfoConst().absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(machine.machineDatabase()->version(), machine.machineDatabase()->latestVersion());
        // Nothing plain lies beside the enciphered file.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({ "machine.machinedb" }));
        QVERIFY(!isPlainSqlite(path));
        // The plain copies live in a private folder that only the owner can enter.
        QStringList newFolders = privateFolders();
        // Removing the folders known from before leaves the one that belongs to this database.
        for (QString const &folder : foldersBefore)
            newFolders.removeAll(folder);
        QCOMPARE(newFolders.size(), 1);
        QFileDevice::Permissions const permissions = QFileInfo(QDir::temp().filePath(newFolders.first())).permissions();
        // Masking keeps only the bits of group and others. An empty result means that nobody but
        // the owner can read, write or enter, whatever the owner's own bits are.
        QCOMPARE(permissions
                & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                    | QFileDevice::WriteOther | QFileDevice::ExeOther),
            QFileDevice::Permissions());

        machine.setSolidWasteCount(17);
        machine.setMachineName(QStringLiteral("Enciphered"));
        QVERIFY(machine.machineDatabase()->saveSolidWaste(&machine));
        QVERIFY(machine.machineDatabase()->saveGeneralInformation(&machine));
        QVERIFY(machine.machineDatabase()->close());
    }
    // Checked outside the block, when the database is closed and its Machine destroyed: by then
    // the private folder must have been removed.
    QCOMPARE(privateFolders(), foldersBefore);

    // A second Machine has none of the first one's values, so what it loads can only have come
    // from the file.
    Machine reopened;
    QVERIFY(reopened.machineDatabase()->open(path, AbstractDatabase::MustExist));
    QVERIFY(reopened.machineDatabase()->loadSolidWaste(&reopened));
    QVERIFY(reopened.machineDatabase()->loadGeneralInformation(&reopened));
    QCOMPARE(reopened.solidWasteCount(), 17);
    QCOMPARE(reopened.machineName(), QStringLiteral("Enciphered"));
    QCOMPARE(reopened.machineDatabase()->dbConst().databaseName(), QStringLiteral(":memory:"));

    // The file is the tools cipher's format under the machine database key.
    SimpleCrypt crypt(dbsecrets::machineDatabaseKey());
    QVERIFY(crypt.decryptFileSmart(path, file(QStringLiteral("check.sqlite"))));
    QVERIFY(isPlainSqlite(file(QStringLiteral("check.sqlite"))));
}

void TestEncipheredStorage::commitWritesBackRollbackDoesNot()
{
    EncryptedMachine.set(true);
    QString const path = file(QStringLiteral("machine.machinedb"));
    Machine machine;
    MachineDatabase *db = machine.machineDatabase();
    QVERIFY(db->open(path, AbstractDatabase::CreateIfMissing));
    // The content after the opening, not an empty file, is the reference: creating the database
    // has already stored it once.
    QByteArray const opened = readFileBytes(path);
    {
        Transaction transaction(db);
        ZtSqlQuery query(db->db(), "rolled back");
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Solid_Waste_Level VALUES (1, 99)")));
        QVERIFY(transaction.rollback());
    }
    QCOMPARE(readFileBytes(path), opened);
    {
        Transaction outer(db);
        machine.setSolidWasteCount(5);
        QVERIFY(db->saveSolidWaste(&machine)); // joins the outer transaction: nothing written yet
        QCOMPARE(readFileBytes(path), opened);
        QVERIFY(outer.commit());
    }
    // Only the outer commit changes the file. Together with the two comparisons before it, this
    // shows that neither a rollback nor a joined inner save writes anything.
    QVERIFY(readFileBytes(path) != opened);
    QVERIFY(db->close()); // closing writes nothing further

    Machine reopened;
    QVERIFY(reopened.machineDatabase()->open(path, AbstractDatabase::MustExist));
    QVERIFY(reopened.machineDatabase()->loadSolidWaste(&reopened));
    QCOMPARE(reopened.solidWasteCount(), 5);
}

void TestEncipheredStorage::corruptFileIsRefusedAndKept()
{
    EncryptedMachine.set(true);
    QString const path = file(QStringLiteral("machine.machinedb"));
    {
        Machine machine;
        QVERIFY(machine.machineDatabase()->open(path, AbstractDatabase::CreateIfMissing));
    }
    QByteArray content = readFileBytes(path);
    // XOR with a value other than zero changes the byte whatever it was, and the file keeps its
    // length. The middle lies in the body of the file, so the damage is in the content rather than
    // in the first bytes.
    content[content.size() / 2] = char(content.at(content.size() / 2) ^ 0x5A);
    touch(QStringLiteral("machine.machinedb"), content);

    LogCatcher log;
    Machine machine;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    // CreateIfMissing is used on purpose: a file that exists but cannot be deciphered must not
    // count as missing, or a new empty database would replace it.
    QVERIFY(!machine.machineDatabase()->open(path, AbstractDatabase::CreateIfMissing, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
    QVERIFY(log.contains(QStringLiteral(": The machine database cannot be deciphered:"), LogLevel::Error));
    QCOMPARE(readFileBytes(path), content);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({ "machine.machinedb" }));

    // The second case has no valid form at all, unlike the first, where one byte of a real file is
    // wrong. It too must be left as found.
    touch(QStringLiteral("machine.machinedb"), "not a database at all");
    QVERIFY(!machine.machineDatabase()->open(path, AbstractDatabase::MustExist, &error));
    QCOMPARE(readFileBytes(path), QByteArray("not a database at all"));
}

void TestEncipheredStorage::missingFileIsNotCreatedWithoutPermission()
{
    EncryptedMachine.set(true);
    Machine machine;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    QVERIFY(!machine.machineDatabase()->open(
        file(QStringLiteral("machine.machinedb")), AbstractDatabase::MustExist, &error));
    QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
    // The refusal must come before anything is created, so not even an empty file may appear.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList());
}

void TestEncipheredStorage::failedWriteBackKeepsTheFile_data()
{
    QTest::addColumn<bool>("group"); // else the machine database
    QTest::newRow("machine database") << false;
    QTest::newRow("configuration group") << true;
}

// A store whose write-back fails answers false, the file keeps its last content byte for byte, the database in memory
// goes back to it, and a later store, once the file can be written, stores itself alone.
void TestEncipheredStorage::failedWriteBackKeepsTheFile()
{
    QFETCH(bool, group);
    // The fixture or the Machine owns the database and db only borrows it, so both are declared
    // out here to live through the whole test. Only one of them is filled in each row.
    std::unique_ptr<LoaderFixture> fixture;
    std::unique_ptr<Machine> machine;
    AbstractPhysicalDatabase *db = nullptr;
    QString path;
    unsigned long long key = 0;
    if (group) {
        fixture = std::make_unique<LoaderFixture>(true);
        QVERIFY2(fixture->isReady(), qPrintable(fixture->error()));
        db = fixture->database();
        path = fixture->file();
        key = dbsecrets::configurationGroupKey();
    } else {
        EncryptedMachine.set(true);
        machine = std::make_unique<Machine>();
        path = file(QStringLiteral("machine.machinedb"));
        QVERIFY(machine->machineDatabase()->open(path, AbstractDatabase::CreateIfMissing));
        db = machine->machineDatabase();
        key = dbsecrets::machineDatabaseKey();
    }
    // A refused store and a later one, of the database's own settings.
    auto const store = [&](QString const &name) {
        // Each name makes a separate entry, so the refused store and the later one can be counted
        // apart. The result of the save is the answer under test.
        SerializedSetting *setting = db->serializedSetting(name);
        setting->setValue(QStringLiteral("value"), 1);
        return db->saveSerializedSetting(setting, -1);
    };
    // What the database in memory holds of the two stores.
    auto const held = [](AbstractDatabase *database) {
        // Gives both counts as one text, refused first: "0|1" means that only the later store is
        // held. A failed query gives "unread", which equals no expected value and so cannot pass
        // as empty.
        ZtSqlQuery query(database->db(), "held");
        return query.exec(QStringLiteral(
                   "SELECT (SELECT count(*) FROM Json_Persistent_Settings WHERE module LIKE '%Refused'), "
                   "(SELECT count(*) FROM Json_Persistent_Settings WHERE module LIKE '%Later')"))
                && query.first()
            ? query.value(0).toString() + '|' + query.value(1).toString()
            : QStringLiteral("unread");
    };
    QCOMPARE(held(db), QStringLiteral("0|0"));
    QByteArray const before = readFileBytes(path);
    // Listed before the plain copy for the size check is made. That copy is removed again below,
    // so the two listings can be equal.
    QStringList const filesBefore = QFileInfo(path).dir().entryList(QDir::Files);

    // A file-size limit just above the plain database lets its plain copy be read back but not the enciphered file be
    // written, also for a privileged user.
    QString const plain = file(QStringLiteral("size.sqlite"));
    QVERIFY(AbstractPhysicalDatabase::decipherFile(path, plain, key));
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error, which is the case the test needs.
    auto const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so that the soft one can be raised
    // again without privileges. A plain size of 40960 bytes, for example, gives a limit of 40961:
    // a file of the plain size fits, one larger by two bytes or more does not.
    rlimit const small { rlim_t(QFileInfo(plain).size() + 1), previous.rlim_max };
    QVERIFY(QFile::remove(plain));
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCatcher log;
    bool const saved = store(QStringLiteral("Refused"));
    // Put back before any check, because a failed check returns at once and would leave the limit
    // and the ignored signal in force for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!saved);
    QCOMPARE(log.count(QStringLiteral(": The committed transaction could not be stored"), LogLevel::Error), 1);
    QVERIFY(!log.contains(QStringLiteral(": The database in memory cannot be put back"), LogLevel::Error));
    QCOMPARE(readFileBytes(path), before);
    QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files), filesBefore);
    // The memory must agree with the file again. If it kept the refused entry, the next commit
    // would store a change that the caller was told had failed.
    QCOMPARE(held(db), QStringLiteral("0|0"));

    // The next store writes the whole database again, without the refused change.
    QVERIFY(store(QStringLiteral("Later")));
    QCOMPARE(held(db), QStringLiteral("0|1"));
    // Reading through a new opening shows what the file holds, not just the memory of the database
    // that wrote it.
    if (group) {
        QVERIFY(fixture->reopen());
        QCOMPARE(held(fixture->database()), QStringLiteral("0|1"));
    } else {
        QVERIFY(machine->machineDatabase()->close());
        Machine reopened;
        QVERIFY(reopened.machineDatabase()->open(path, AbstractDatabase::MustExist));
        QCOMPARE(held(reopened.machineDatabase()), QStringLiteral("0|1"));
    }
}

// The opening ends with a write-back of what it opened: when the file cannot take it, the opening is refused.
void TestEncipheredStorage::openingThatCannotBeStoredIsRefused()
{
    EncryptedMachine.set(true);
    QString const path = file(QStringLiteral("machine.machinedb"));
    {
        Machine machine;
        QVERIFY(machine.machineDatabase()->open(path, AbstractDatabase::CreateIfMissing));
    }
    QByteArray const before = readFileBytes(path);
    QString const plain = file(QStringLiteral("size.sqlite"));
    QVERIFY(AbstractPhysicalDatabase::decipherFile(path, plain, dbsecrets::machineDatabaseKey()));
    // Worked out before the opening under test, from a plain copy that is removed again, so that
    // the directory holds only the enciphered file in the last check.
    rlim_t const limit = rlim_t(QFileInfo(plain).size() + 1);
    QVERIFY(QFile::remove(plain));

    Machine machine;
    MachineDatabase *db = machine.machineDatabase();
    // Made before the opening, since a spy records only signals sent while it exists.
    QSignalSpy failed(db, &AbstractPhysicalDatabase::openFailed);
    rlimit previous {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    auto const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit const small { limit, previous.rlim_max };
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCatcher log;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    bool const opened = db->open(path, AbstractDatabase::MustExist, &error);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(!opened);
    QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
    QCOMPARE(log.count(QStringLiteral(": Failed to store the opened database in"), LogLevel::Error), 1);
    QCOMPARE(failed.count(), 0); // as for any refused in-memory opening
    QVERIFY(!db->dbConst().isOpen());
    // The refused opening must also take back its named connection. The Machine still exists here,
    // so its destructor cannot have done the tidying.
    QCOMPARE(QSqlDatabase::connectionNames().filter(QStringLiteral("machine-db.sqlite")), QStringList());
    QCOMPARE(readFileBytes(path), before);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList({ "machine.machinedb" }));
}

void TestEncipheredStorage::encipheredExportCopiesTheFile()
{
    EncryptedMachine.set(true);
    QString const path = file(QStringLiteral("machine.machinedb"));
    Machine machine;
    QVERIFY(machine.machineDatabase()->open(path, AbstractDatabase::CreateIfMissing));
    QDir const out(file(QStringLiteral("usb")));
    QVERIFY(QDir().mkpath(out.absolutePath()));
    // Unlike the plain export, which refuses an existing file, this one has to replace it.
    touch(QStringLiteral("usb/export.machinedb"), "older export");
    // The key given here leaves no trace: the export is byte for byte the stored file, already
    // enciphered under the database's own key.
    QVERIFY(machine.machineDatabase()->exportDB(out, QStringLiteral("export.machinedb"), 1234));
    QCOMPARE(readFileBytes(out.filePath(QStringLiteral("export.machinedb"))), readFileBytes(path));

    QDir const backups(file(QStringLiteral("backups")));
    QVERIFY(QDir().mkpath(backups.absolutePath()));
    QVERIFY(machine.machineDatabase()->backupDB(backups.absolutePath()));
    QStringList const names = backups.entryList(QDir::Files);
    QCOMPARE(names.size(), 1);
    // The whole file name with its extension stands before "_backup_", where a plain database's
    // backup starts with the bare name.
    QVERIFY(names.first().startsWith(QStringLiteral("machine.machinedb_backup_")));
    QCOMPARE(readFileBytes(backups.filePath(names.first())), readFileBytes(path));
}

void TestEncipheredStorage::killDuringWriteBackKeepsLastCommit()
{
    QString const path = file(QStringLiteral("machine.machinedb"));
    // The moment of the kill is random, so several rounds raise the chance of hitting the
    // write-back itself. All rounds use the same file, so each writer also opens what a killed one
    // left behind.
    for (int round = 0; round < 6; ++round) {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--writer"), path });
        QVERIFY(writer.waitForStarted());
        // The upper bound is excluded, so the kill comes after 2 to 24 commits.
        int const killAfter = int(QRandomGenerator::global()->bounded(2, 25));
        int last = 0;
        QByteArray pending;
        QElapsedTimer timer;
        timer.start();
        // Ends when enough commits are seen, after a minute, or when the writer stops by itself.
        // The check after the loop tells the first case from the other two.
        while (last < killAfter && timer.elapsed() < 60000 && writer.state() == QProcess::Running) {
            writer.waitForReadyRead(200);
            pending += writer.readAllStandardOutput();
            // A read can end in the middle of a number, so only complete lines are taken. From
            // "3\n4\n1" the loop takes 3 and 4, and the "1" waits for the rest of its line.
            while (pending.contains('\n')) {
                int const end = pending.indexOf('\n');
                last = pending.left(end).toInt();
                pending.remove(0, end + 1);
            }
        }
        QVERIFY2(last >= killAfter, qPrintable(QStringLiteral("writer stopped at %1").arg(last)));
        // A random extra delay moves the kill across the write-back of the next commit.
        QThread::usleep(QRandomGenerator::global()->bounded(0, 3000));
        // Read before the kill, because QProcess gives 0 once the process has ended, and the
        // number is needed below to find the writer's folder.
        qint64 const writerPid = writer.processId();
        ::kill(pid_t(writerPid), SIGKILL);
        QVERIFY(writer.waitForFinished());
        // Commits may have finished between the last read and the kill. Their numbers are still in
        // the pipe and must count, or the stored value could be ahead by more than one.
        pending += writer.readAllStandardOutput();
        for (QByteArray const &line : pending.split('\n')) {
            if (!line.isEmpty())
                last = line.toInt();
        }

        // The writer set this only in its own process, so this one has to set it for its own
        // opening.
        EncryptedMachine.set(true);
        Machine machine;
        QVERIFY2(machine.machineDatabase()->open(path, AbstractDatabase::MustExist),
            qPrintable(QStringLiteral("round %1").arg(round)));
        QVERIFY(machine.machineDatabase()->loadSolidWaste(&machine));
        // Every commit that returned is in the file; the one under way may be there too.
        QVERIFY2(machine.solidWasteCount() == last || machine.solidWasteCount() == last + 1,
            qPrintable(QStringLiteral("stored %1, last commit %2").arg(machine.solidWasteCount()).arg(last)));
        // The killed writer's private folder, which may hold a plain copy, was swept by the reopen.
        QVERIFY(privateFolders().filter(QStringLiteral("zt-db-%1-").arg(writerPid)).isEmpty());
        QVERIFY(machine.machineDatabase()->close());
        EncryptedMachine.set(false);
    }
}

void TestEncipheredStorage::plainCopyGoesBeforeTheUpdate_data()
{
    QTest::addColumn<bool>("stuckBeside"); // a part of the copy that cannot be removed
    QTest::newRow("removed") << false;
    QTest::newRow("a part stays") << true;
}

void TestEncipheredStorage::plainCopyGoesBeforeTheUpdate()
{
    QFETCH(bool, stuckBeside);
    QString const source = file(QStringLiteral("source.sqlite"));
    {
        // Made at version 1, while the database under test wants version 2, so opening the copy
        // has to run the one update step.
        TestPhysicalDatabase old(1);
        QVERIFY(old.open(source, AbstractDatabase::CreateIfMissing));
        QVERIFY(old.close());
    }
    // In the rollback-journal mode the driver never looks at a "-shm" beside the file.
    QCOMPARE(runOnFile(source, {}, QStringLiteral("PRAGMA journal_mode=DELETE")), QStringList { "delete" });

    PlainCopyDatabase db(2);
    QString const folder = db.folder();
    QVERIFY(!folder.isEmpty());
    // A value that no folder listing gives here. It keeps "the step never ran" apart from "the
    // step ran and found the folder empty".
    QStringList const notRun { QStringLiteral("not run") };
    QStringList duringUpdate = notRun;
    db.addStep(2, [&](ZtSqlQuery &) {
        // Hidden and system entries are included, so no leftover of the copy can escape the
        // listing.
        duringUpdate = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        return true;
    });
    // Puts a directory with something in it where the copy's "-shm" file would be. Neither
    // removing a file nor removing an empty directory gets rid of it, which makes the clean-up
    // fail even for a privileged user.
    auto const stick = [](QString const &plain) { QVERIFY(QDir().mkpath(plain + QStringLiteral("-shm/held"))); };

    LogCatcher log;
    AbstractPhysicalDatabase::OpenDatabaseError error = AbstractPhysicalDatabase::NoError;
    bool const opened = db.openCopyOf(source, file(QStringLiteral("group.confGroup")),
        stuckBeside ? std::function<void(QString const &)>(stick) : nullptr, &error);
    QCOMPARE(opened, !stuckBeside);
    if (stuckBeside) {
        // Refused before anything ran on the copy, and no connection stays.
        QCOMPARE(error, AbstractPhysicalDatabase::OpenError);
        QVERIFY(log.contains(QStringLiteral(": Cannot remove the plain copy"), LogLevel::Error));
        QVERIFY(!db.dbConst().isOpen());
        QCOMPARE(duringUpdate, notRun);
        QCOMPARE(QSqlDatabase::connectionNames().filter(QStringLiteral("copy.sqlite")), QStringList());
        // The copy itself must be gone although its neighbour could not be removed: one failed
        // removal must not keep the others from being tried.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/copy.sqlite")));
    } else {
        // The update runs on the pages in memory, with no plain copy left on disk.
        QCOMPARE(error, AbstractPhysicalDatabase::NoError);
        QCOMPARE(duringUpdate, QStringList());
        QCOMPARE(db.dbConst().databaseName(), QStringLiteral(":memory:"));
        QCOMPARE(db.version(), 2);
        QCOMPARE(log.count(QString(), LogLevel::Error), 0);
    }
}

void TestEncipheredStorage::databaseImages_data()
{
    QTest::addColumn<bool>("serialized");
    QTest::addColumn<bool>("stuckBeside"); // a part of the scratch copy that cannot be removed
    QTest::newRow("serialized by the library") << true << false;
    QTest::newRow("copied through the driver") << false << false;
    QTest::newRow("copied, a part of the copy stays") << false << true;
}

void TestEncipheredStorage::databaseImages()
{
    QFETCH(bool, serialized);
    QFETCH(bool, stuckBeside);
    QString const name = QStringLiteral("image-source");
    QByteArray image;
    bool taken = false;
    // In the rollback-journal mode of the scratch copy the driver never looks at a "-shm" beside it.
    if (stuckBeside)
        QVERIFY(QDir().mkpath(file(QStringLiteral("scratch.sqlite-shm/held"))));
    LogCatcher log;
    {
        // The handle lives in its own block because removeDatabase() expects that no QSqlDatabase
        // object still uses the connection.
        QSqlDatabase memory = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        memory.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(memory.open());
        QVERIFY(runAll(memory, NoteStatements));
        // Both ways start from the same database and must end in the same notes. The second goes
        // through a scratch file and a connection of its own, and the checks below want both gone.
        taken = serialized ? AbstractPhysicalDatabase::serializedImage(memory, &image)
                           : AbstractPhysicalDatabase::copiedImage(
                               memory, file(QStringLiteral("scratch.sqlite")), QStringLiteral("image-copy"), &image);
        memory.close();
    }
    QSqlDatabase::removeDatabase(name);
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("image-copy")));
    if (stuckBeside) {
        // The database would stay in the clear beside the image: it is refused.
        QVERIFY(!taken);
        QVERIFY(log.contains(QStringLiteral(": Cannot remove the plain copy"), LogLevel::Error));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("scratch.sqlite"))));
        return;
    }
    QVERIFY(taken);
    QVERIFY(!QFileInfo::exists(file(QStringLiteral("scratch.sqlite"))));

    // Written out as a file so that the sqlite3 tool, independent of the code that made the image,
    // can judge it.
    touch(QStringLiteral("image.sqlite"), image);
    QCOMPARE(notesOf(file(QStringLiteral("image.sqlite"))), ExpectedNotes);
}

void TestEncipheredStorage::writeBackKeepsTheWholeDatabase_data()
{
    QTest::addColumn<bool>("compressedFile");
    QTest::newRow("file created here") << false;
    // The form that earlier builds wrote at every commit: the whole file compressed before enciphering.
    QTest::newRow("compressed file of an earlier build") << true;
}

void TestEncipheredStorage::writeBackKeepsTheWholeDatabase()
{
    QFETCH(bool, compressedFile);
    QString const path = file(QStringLiteral("machine.machinedb"));
    unsigned long long const key = dbsecrets::machineDatabaseKey();
    // The setting is still off here, as init() left it, so the Machine makes a plain file at the
    // given path, which is then enciphered in the compressed form.
    if (compressedFile) {
        QString const plain = file(QStringLiteral("earlier.sqlite"));
        {
            Machine machine;
            QVERIFY(machine.machineDatabase()->open(plain, AbstractDatabase::CreateIfMissing));
            QVERIFY(machine.machineDatabase()->close());
        }
        QVERIFY(AbstractPhysicalDatabase::writeEnciphered(plain, path, key));
        // The second byte holds the form's flags and 0x01 marks compression. Without this check
        // the row could silently test the same form as the other one.
        QVERIFY(readFileBytes(path).at(1) & 0x01);
        QVERIFY(QFile::remove(plain));
    }

    EncryptedMachine.set(true);
    {
        Machine machine;
        MachineDatabase *db = machine.machineDatabase();
        // In one row this creates the file, in the other it opens the compressed one. From here on
        // both rows have to give the same results.
        QVERIFY(db->open(path, AbstractDatabase::CreateIfMissing));
        Transaction transaction(db);
        QVERIFY(runAll(db->db(), NoteStatements));
        QVERIFY(transaction.commit());

        // At rest: the cipher's file form (version 4, the SHA-1 digest, nothing compressed) of the whole file.
        QByteArray const atRest = readFileBytes(path);
        QCOMPARE(int(atRest.at(0)), 4);
        // Equality, not a bit test: the compression bit must be off, so a compressed file has
        // changed to the uncompressed form by now.
        QCOMPARE(int(atRest.at(1)), 0x04);
        SimpleCrypt crypt(key);
        QVERIFY(crypt.decryptFileSmart(path, file(QStringLiteral("check.sqlite"))));
        QCOMPARE(notesOf(file(QStringLiteral("check.sqlite"))), ExpectedNotes);
        // Deciphering from memory and from file must give the same bytes.
        QCOMPARE(crypt.decryptToByteArray(atRest), readFileBytes(file(QStringLiteral("check.sqlite"))));
        QVERIFY(db->close());
    }

    // Reopened, the trigger still counts and the sequence goes on.
    Machine reopened;
    MachineDatabase *db = reopened.machineDatabase();
    QVERIFY(db->open(path, AbstractDatabase::MustExist));
    QVERIFY(runAll(db->db(), { QStringLiteral("INSERT INTO Notes (text) VALUES ('again')") }));
    ZtSqlQuery query(db->db(), "notes");
    QVERIFY(
        query.exec(QStringLiteral("SELECT (SELECT n FROM NoteCount), (SELECT max(id) FROM Notes), "
                                  "(SELECT group_concat(text, '/') FROM (SELECT text FROM LongNotes ORDER BY text))")));
    QVERIFY(query.first());
    // The trigger had counted 3 and the new insert makes 4. The new id is also 4, since the
    // sequence stood at 3 and the deleted id 2 is not used again. "again" has five characters, so
    // the view lists it, and it sorts before the other long note.
    QCOMPARE(query.value(0).toInt(), 4);
    QCOMPARE(query.value(1).toInt(), 4);
    QCOMPARE(query.value(2).toString(), QStringLiteral("again/caf\u00e9 cr\u00e8me"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Decided before Qt Test sees the arguments, as it would not know this option. The count is
    // checked first, so argv[2] exists when it is read.
    if (argc >= 3 && qstrcmp(argv[1], "--writer") == 0) {
        // The writer gets its own root for the test paths, so the child and the waiting parent do
        // not share them. Only the database file is common to both.
        QTemporaryDir root;
        initTestPaths(root);
        return runWriter(QString::fromLocal8Bit(argv[2]));
    }
    TestEncipheredStorage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_encipheredstorage.moc"
