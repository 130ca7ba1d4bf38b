/*
 * Runs the backup manager against a simulated host, whose operating system, USB stick and free
 * space each test sets, and against small backup files made on the spot. Most tests come in pairs:
 * a _data function fills a table, and the function of the same name runs once per row. Each run
 * that needs a manager calls build() first, then mounts the stick or sets the free space if its
 * case needs that, and only then asks the manager. cleanup() discards the environment after every
 * row, while the temporary work folder stays for the whole run.
 */
#include "CompleteBackupBytes.h"
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"

#include "BackupManager.h"
#include "Path.h"
#include "SimpleCrypt.h"
#include "database/DatabaseSecrets.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Being qint64, it keeps products such as 100 * MiB in 64 bits and gives the table cells the type
// of their qint64 columns, which Qt Test checks.
qint64 const MiB = 1048576;

using Metadata = QMap<QString, QString>;

// A complete backup of the metadata, its data part the given number of zero bytes.
bool writeBackup(QString const &name, QByteArray const &metadata, qint64 dataSize)
{
    // The size is narrowed to int for QByteArray, so it must stay below 2 GiB.
    return FileSystemFixture::writeFile(name, completeBackupHeader(metadata) + QByteArray(int(dataSize), '\0'));
}

// A file of that many bytes: a complete backup of the metadata (0: its header alone), or without metadata
// bytes that are none.
bool writeBackupOfSize(QString const &name, QByteArray const &metadata, qint64 size)
{
    // Here empty metadata means no header at all, not a header with empty metadata.
    if (metadata.isEmpty())
        return FileSystemFixture::writeFile(name, QByteArray(int(size), 'x'));
    // The zeros are appended in full and the result is then cut, so the header counts towards the
    // size: with a header of 92 bytes and a size of 1 MiB, the file has exactly 1048576 bytes. A
    // header longer than the requested size would be cut too.
    QByteArray const header = completeBackupHeader(metadata);
    return size == 0 ? FileSystemFixture::writeFile(name, header)
                     : FileSystemFixture::writeFile(name, (header + QByteArray(int(size), '\0')).left(int(size)));
}

} // namespace

// Lets QVariant carry the map, which addColumn and QFETCH need. It specialises a Qt template and
// therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Metadata)

// The backup manager's quick checks: the metadata of complete backups, the version and free-space checks
// before an import or export, the toasts of a refused import, the diagnostic text and the archive tool.
class TestBackupManager : public QObject
{
    Q_OBJECT

private slots:
    // There is no matching init(): the operating system differs from row to row, so each test
    // calls build() itself.
    void cleanup();

    void metadataParsing_data();
    void metadataParsing();
    void headerOfTheFormat();
    void versionCheck_data();
    void versionCheck();
    void importSpaceCheck_data();
    void importSpaceCheck();
    void exportSpaceCheck_data();
    void exportSpaceCheck();
    void refusedImportToasts_data();
    void refusedImportToasts();
    void exportTools_data();
    void exportTools();
    void operationsInFlightCounted();

private:
    void build(HardwareEnvironment::OperatingSystem operatingSystem = HardwareEnvironment::Linux);
    void mountStick();
    // Usable only between build() and cleanup(), since it goes through the fixture pointer without
    // a check.
    BackupManager *manager() const { return m_fixture->environment()->backupManager(); }

    std::unique_ptr<FileSystemFixture> m_fixture;
    // Shared by all tests and removed with the test object. Rows of one test write to the same
    // file name again.
    QTemporaryDir m_work;
};

void TestBackupManager::build(HardwareEnvironment::OperatingSystem operatingSystem)
{
    // The operating system is set before the fixture is constructed from the host description.
    FileSystemHost host;
    host.operatingSystem = operatingSystem;
    m_fixture = std::make_unique<FileSystemFixture>(host);
    // The environment's own file-system utility, which knows the stick.
    m_fixture->environment()->instantiateCoreModules();
}

void TestBackupManager::mountStick()
{
    m_fixture->mountStick();
    // The utility looks for the stick again after mounting, so this has to follow build(), which
    // creates the core modules, and come before a test asks for the USB path.
    m_fixture->environment()->fileSystemUtility()->updateUsbPath();
}

// Also runs after tests that never called build(), where the pointer is already empty.
void TestBackupManager::cleanup() { m_fixture.reset(); }

void TestBackupManager::metadataParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Metadata>("expected");

    QTest::newRow("as written") << QStringLiteral("DBver=10413;spaceReq=1048576;BCK_VERS=001")
                                << Metadata { { "DBver", "10413" }, { "spaceReq", "1048576" }, { "BCK_VERS", "001" } };
    // An empty text gives an empty map, and stray semicolons at the start, in the middle or at the
    // end add no entries.
    QTest::newRow("empty") << QString() << Metadata();
    QTest::newRow("empty parts") << QStringLiteral(";a=1;;b=2;") << Metadata { { "a", "1" }, { "b", "2" } };
    // A part counts only if it has a key and an equals sign. Its value may be empty: "a=;b" keeps
    // a with an empty value and drops b.
    QTest::newRow("empty key") << QStringLiteral("=x;a=1") << Metadata { { "a", "1" } };
    QTest::newRow("later value wins") << QStringLiteral("a=1;a=2") << Metadata { { "a", "2" } };
    QTest::newRow("part without =") << QStringLiteral("a=;b") << Metadata { { "a", "" } };
    // The value stops at the next equals sign, so "a=1=2" yields "1" and the rest is lost. Values
    // must therefore contain neither "=" nor ";".
    QTest::newRow("second = ends the value") << QStringLiteral("a=1=2") << Metadata { { "a", "1" } };
}

void TestBackupManager::metadataParsing()
{
    QFETCH(QString, text);
    QFETCH(Metadata, expected);
    // A static call on plain text, so this test needs no environment.
    QCOMPARE(BackupManager::parseBackupMetada(text), expected);
}

// The example of the format: 41 bytes of metadata, data from byte 92, unpacked by the shown command.
void TestBackupManager::headerOfTheFormat()
{
    build();
    QByteArray const metadata("DBver=10413;spaceReq=1048576;BCK_VERS=001");
    QCOMPARE(metadata.size(), 41);
    QString const folder = m_work.filePath(QStringLiteral("header"));
    QVERIFY(FileSystemFixture::writeFile(folder + QStringLiteral("/member.txt"), "inside the archive"));
    QString const archive = m_work.filePath(QStringLiteral("data.tar"));
    // The -C option makes tar store the member without its folder, so it unpacks as plain
    // member.txt.
    QCOMPARE(QProcess::execute(QStringLiteral("tar"), { "-c", "-f", archive, "-C", folder, "member.txt" }), 0);
    QString const backup = m_work.filePath(QStringLiteral("example.completeBackup"));
    // The tar file follows the header directly and unchanged, which is what lets ordinary shell
    // tools unpack the data.
    QVERIFY(
        FileSystemFixture::writeFile(backup, completeBackupHeader(metadata) + FileSystemFixture::readFile(archive)));

    SimpleCrypt crypt(dbsecrets::completeBackupKey());
    // For these 41 bytes of metadata the whole header takes 92 bytes, so the data starts at offset
    // 92 counted from zero.
    QCOMPARE(crypt.getHeaderLength(backup), 92);
    QCOMPARE(crypt.getMetadataFromFile(backup), QString::fromLatin1(metadata));
    // tail counts bytes from one: +93 starts at the 93rd byte and so skips exactly the 92 bytes of
    // the header.
    QString const command = QStringLiteral("tail -c +93 '%1' | tar xvf - -C .").arg(backup);
    QCOMPARE(manager()->getAllInfo(backup),
        QStringLiteral("metadata: ") + metadata + QStringLiteral("\nheader size (bytes): 92\n")
            + QStringLiteral("command to uncompress data: ") + command + QLatin1Char('\n'));
    // The command unpacks into the current directory, so the shell runs in a folder of its own and
    // the result can't be confused with the member packed above.
    QTemporaryDir unpacked;
    QProcess shell;
    shell.setWorkingDirectory(unpacked.path());
    shell.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), command });
    QVERIFY(shell.waitForFinished());
    QCOMPARE(
        FileSystemFixture::readFile(unpacked.filePath(QStringLiteral("member.txt"))), QByteArray("inside the archive"));

    // A missing file gives a message with its path instead of the three lines of information.
    QString const missing = m_work.filePath(QStringLiteral("missing.completeBackup"));
    QCOMPARE(manager()->getAllInfo(missing), QStringLiteral("File path not valid: ") + missing);
}

void TestBackupManager::versionCheck_data()
{
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<bool>("headerWritten");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("assertions");

    // The running core library is 1.56.12.
    QTest::newRow("newer") << QByteArray("DBver=15613;BCK_VERS=001") << true << false << 0;
    // DBver is one number: 1.56.12 corresponds to 1 * 10000 + 56 * 100 + 12 = 15612. An equal or
    // lower value is accepted, and 15613 is already refused.
    QTest::newRow("same") << QByteArray("DBver=15612;BCK_VERS=001") << true << true << 0;
    QTest::newRow("older") << QByteArray("DBver=10413") << true << true << 0;
    // A missing or empty version doesn't block the import and raises no assertion.
    QTest::newRow("absent") << QByteArray("spaceReq=5;BCK_VERS=001") << true << true << 0;
    QTest::newRow("empty") << QByteArray("DBver=;BCK_VERS=001") << true << true << 0;
    // Text that isn't a number is accepted as well, but it is reported through one assertion.
    QTest::newRow("not a number") << QByteArray("DBver=1.57.0") << true << true << 1;
    // The file is 1 MiB of "x" without a header. The version check lets it pass; the space check
    // is the one that refuses such a file.
    QTest::newRow("no metadata") << QByteArray() << false << true << 0;
}

void TestBackupManager::versionCheck()
{
    QFETCH(QByteArray, metadata);
    QFETCH(bool, headerWritten);
    QFETCH(bool, accepted);
    QFETCH(int, assertions);
    build();
    QString const backup = m_work.filePath(QStringLiteral("version.completeBackup"));
    QVERIFY(headerWritten ? writeBackup(backup, metadata, MiB)
                          : FileSystemFixture::writeFile(backup, QByteArray(MiB, 'x')));

    QCOMPARE(manager()->checkDBversionBeforeImporting(backup), accepted);
    // Tells a silent acceptance from one that was reported, which the result alone doesn't show.
    QCOMPARE(m_fixture->assertions(), assertions);
}

void TestBackupManager::importSpaceCheck_data()
{
    // Enumeration values travel through the table as int, so the enumerations need no metatype
    // registration; the test casts them back.
    QTest::addColumn<int>("operatingSystem");
    QTest::addColumn<bool>("onStick");
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("machineFree");
    QTest::addColumn<qint64>("stickFree");
    QTest::addColumn<int>("expected");

    int const board = HardwareEnvironment::Linux;
    int const windows = HardwareEnvironment::Windows;
    // The machine's resources and customisations hold 10 MiB, which an import replaces.
    QByteArray const tenMiB("DBver=1;spaceReq=10485760;BCK_VERS=001");
    QByteArray const elevenMiB("DBver=1;spaceReq=11534336;BCK_VERS=001");
    QTest::newRow("one byte short of 1 MiB")
        << board << false << tenMiB << MiB - 1 << 100 * MiB << 0LL << int(BackupManager::FileSizeError);
    QTest::newRow("no metadata") << board << false << QByteArray() << MiB << 100 * MiB << 0LL
                                 << int(BackupManager::MetadataNotAvailble);
    // The padding alone is 1 MiB long, so the file is large enough as a whole. What is refused is
    // a header with no data after it.
    QTest::newRow("header only") << board << false << QByteArray("DBver=1;pad=") + QByteArray(int(MiB), 'p') << 0LL
                                 << 100 * MiB << 0LL << int(BackupManager::FileSizeError);
    // With no spaceReq there is nothing to compare, so even a machine without free space passes.
    QTest::newRow("no size given") << board << false << QByteArray("DBver=1;BCK_VERS=001") << MiB << 0LL << 0LL
                                   << int(BackupManager::NoError);
    // On Windows the space isn't compared: an enormous requirement passes with nothing free.
    QTest::newRow("desktop") << windows << false << QByteArray("spaceReq=999999999999") << MiB << 0LL << 0LL
                             << int(BackupManager::NoError);
    // A backup that isn't on the stick needs twice its spaceReq on the machine, 2 * 10 = 20 MiB.
    // The 10 MiB free and the 10 MiB to be replaced give exactly that, and an exact fit is enough.
    QTest::newRow("twice fits the machine")
        << board << false << tenMiB << MiB << 10 * MiB << 0LL << int(BackupManager::NoError);
    // Now 20 MiB less 1024 bytes are available for the same 20 MiB.
    QTest::newRow("twice does not fit") << board << false << tenMiB << MiB << 10 * MiB - 1024 << 0LL
                                        << int(BackupManager::NotEnoughSpaceOnMachine);
    // From the stick, the doubled amount is asked of the stick instead. It lacks 1024 bytes of 20
    // MiB, and the ample space on the machine doesn't make up for it.
    QTest::newRow("stick too full") << board << true << tenMiB << MiB << 100 * MiB << 20 * MiB - 1024
                                    << int(BackupManager::NotEnoughSpaceOnUSB);
    // The machine then needs the amount once: nothing free plus 10 MiB to be replaced covers the
    // 10 MiB.
    QTest::newRow("from the stick, once fits")
        << board << true << tenMiB << MiB << 0LL << 20 * MiB << int(BackupManager::NoError);
    // The stick holds twice 11 MiB, so the refusal comes from the machine: 11 MiB are needed and
    // only the replaced 10 MiB are available.
    QTest::newRow("from the stick, too big")
        << board << true << elevenMiB << MiB << 0LL << 22 * MiB << int(BackupManager::NotEnoughSpaceOnMachine);
}

void TestBackupManager::importSpaceCheck()
{
    QFETCH(int, operatingSystem);
    QFETCH(bool, onStick);
    QFETCH(QByteArray, metadata);
    QFETCH(qint64, fileSize);
    QFETCH(qint64, machineFree);
    QFETCH(qint64, stickFree);
    QFETCH(int, expected);
    build(HardwareEnvironment::OperatingSystem(operatingSystem));
    // These two files, 6 + 4 MiB, are the 10 MiB the table counts on. Changing a size here shifts
    // the exact limits in the rows.
    QVERIFY(FileSystemFixture::sparseFile(path->videosFolderPath() + QStringLiteral("clip.mp4"), 6 * MiB));
    QVERIFY(FileSystemFixture::sparseFile(path->customizationFolderPath() + QStringLiteral("theme.json"), 4 * MiB));
    mountStick();
    QString const folder = onStick ? m_fixture->stick() : m_work.path();
    QString const backup = folder + QStringLiteral("/space.completeBackup");
    QVERIFY(writeBackupOfSize(backup, metadata, fileSize));
    m_fixture->setFreeSpace(path->resFolderPath(), machineFree);
    // The import and export path is asked for only after mountStick(), which makes the utility
    // look for the stick.
    m_fixture->setFreeSpace(m_fixture->environment()->fileSystemUtility()->usbImportExportPath(), stickFree);

    QCOMPARE(int(manager()->checkSpaceBeforeImporting(backup)), expected);
}

void TestBackupManager::exportSpaceCheck_data()
{
    QTest::addColumn<int>("operatingSystem");
    QTest::addColumn<bool>("onStick");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("expected");

    int const board = HardwareEnvironment::Linux;
    // The four folders hold 8 MiB.
    QTest::newRow("stick holds twice") << board << true << 16 * MiB << true;
    // An export needs twice the 8 MiB at its destination, so 16 MiB are just enough and 1024 bytes
    // less are refused.
    QTest::newRow("stick too full") << board << true << 16 * MiB - 1024 << false;
    QTest::newRow("machine holds twice") << board << false << 16 * MiB << true;
    QTest::newRow("machine too full") << board << false << 16 * MiB - 1024 << false;
    QTest::newRow("desktop") << int(HardwareEnvironment::Windows) << false << 0LL << true;
}

void TestBackupManager::exportSpaceCheck()
{
    QFETCH(int, operatingSystem);
    QFETCH(bool, onStick);
    QFETCH(qint64, free);
    QFETCH(bool, expected);
    build(HardwareEnvironment::OperatingSystem(operatingSystem));
    // Each folder gets one file of 2 MiB, four folders making 8 MiB. The file lies in a subfolder,
    // so the total is right only if the sizes are collected recursively.
    for (QString const &folder : BackupManager::getBackupDirs())
        QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("sub/part.bin"), 2 * MiB));
    mountStick();
    // Only the place the row is about gets its free space set: the stick's path, or the root
    // folder for a destination on the machine.
    m_fixture->setFreeSpace(
        onStick ? m_fixture->environment()->fileSystemUtility()->usbImportExportPath() : path->rootFolderPath(), free);
    QString const destination = onStick ? m_fixture->stick() + QLatin1Char('/') : m_work.path() + QLatin1Char('/');

    QCOMPARE(manager()->checkSpaceBeforeExporting(destination), expected);
    QCOMPARE(m_fixture->assertions(), 0);
    // A destination that doesn't exist raises one assertion. The comparison before it shows that
    // the regular check raised none, so the one counted here belongs to this call.
    manager()->checkSpaceBeforeExporting(m_work.filePath(QStringLiteral("missing/")));
    QCOMPARE(m_fixture->assertions(), 1);
}

void TestBackupManager::refusedImportToasts_data()
{
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<QString>("toast");

    QTest::newRow("newer software") << QByteArray("DBver=99999") << MiB
                                    << QStringLiteral("Update the system before importing");
    // The 1000 bytes of data and the short header stay well below the minimum of 1 MiB.
    QTest::newRow("too small") << QByteArray("DBver=1") << 1000LL << QStringLiteral("File too small");
    QTest::newRow("no metadata") << QByteArray() << MiB << QStringLiteral("Impossible get size of importing data");
    // The requirement of 1 GiB exceeds the 100 MiB the test leaves free, even before it is
    // doubled.
    QTest::newRow("machine too full") << QByteArray("DBver=1;spaceReq=1073741824") << MiB
                                      << QStringLiteral("Not enough space on machine's memory");
    // An empty toast stands for an accepted import: twice 1024 bytes fit easily.
    QTest::newRow("fits") << QByteArray("DBver=1;spaceReq=1024") << MiB << QString();
}

void TestBackupManager::refusedImportToasts()
{
    QFETCH(QByteArray, metadata);
    QFETCH(qint64, dataSize);
    QFETCH(QString, toast);
    build();
    m_fixture->setFreeSpace(path->resFolderPath(), 100 * MiB);
    QString const backup = m_work.filePath(QStringLiteral("toast.completeBackup"));
    QVERIFY(metadata.isEmpty() ? FileSystemFixture::writeFile(backup, QByteArray(int(dataSize), 'x'))
                               : writeBackup(backup, metadata, dataSize));

    // The expected result follows from the toast column, so a row can't ask for a refusal without
    // a message.
    QCOMPARE(manager()->backupImportPossible(backup), toast.isEmpty());
    // Comparing the whole list also catches a second toast for the same refusal.
    QCOMPARE(m_fixture->environment()->toasts, toast.isEmpty() ? QStringList() : QStringList { toast });
}

void TestBackupManager::exportTools_data()
{
    QTest::addColumn<int>("operatingSystem");
    QTest::addColumn<bool>("sevenZipMissing");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QStringList>("runs");

    // On the board the answer is yes even with 7-Zip missing, and no program is run to find out.
    QTest::newRow("board") << int(HardwareEnvironment::Linux) << true << true << QStringList();
    // On Windows the manager finds the tool by running it with --help, so the call is recorded
    // whether or not the program exists.
    QTest::newRow("desktop with 7-Zip") << int(HardwareEnvironment::Windows) << false << true
                                        << QStringList { "7z.exe --help" };
    QTest::newRow("desktop without 7-Zip")
        << int(HardwareEnvironment::Windows) << true << false << QStringList { "7z.exe --help" };
}

void TestBackupManager::exportTools()
{
    QFETCH(int, operatingSystem);
    QFETCH(bool, sevenZipMissing);
    QFETCH(bool, expected);
    QFETCH(QStringList, runs);
    build(HardwareEnvironment::OperatingSystem(operatingSystem));
    if (sevenZipMissing)
        m_fixture->system.addMissingProgram(QStringLiteral("7z.exe"));
    // Drops whatever build() may have run, leaving only the commands of the question below.
    m_fixture->system.clearCalls();

    QCOMPARE(manager()->existsExportTools(), expected);
    QCOMPARE(m_fixture->system.commandLines(), runs);
}

// Started by the two signals, one completion each, in the order they started.
void TestBackupManager::operationsInFlightCounted()
{
    build();
    // The count each completion leaves, as a later receiver sees it.
    QList<int> left;
    // Direct connections run in the order they were made, so this lambda reads the count after
    // receivers that were connected earlier.
    connect(manager(), &BackupManager::operationCompleted, this,
        [this, &left] { left << manager()->operationsInFlight(); });
    QCOMPARE(manager()->operationsInFlight(), 0);
    // Neither path can be used, an export folder that isn't there and a missing backup file, yet
    // both operations must still report completion, or the count would never return to zero.
    emit manager()->emitExportBackup(m_work.filePath(QStringLiteral("unplugged/stick/")));
    emit manager()->emitImportBackup(m_work.filePath(QStringLiteral("missing.completeBackup")));
    // Both starts are counted as soon as the signals are emitted, before the event loop runs
    // again.
    QCOMPARE(manager()->operationsInFlight(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(left.size(), 2, 60000);
    // The first completion leaves the other operation in flight, the second leaves none.
    QCOMPARE(left, (QList<int> { 1, 0 }));
    // A completion that no start of the manager announced leaves nothing counted below zero.
    emit manager()->operationCompleted(false, QStringLiteral("relayed from elsewhere"));
    // The count was already 0 when the extra completion came, and it must stay there instead of
    // becoming -1.
    QCOMPARE(manager()->operationsInFlight(), 0);
}

QTEST_GUILESS_MAIN(TestBackupManager)
#include "tst_backupmanager.moc"
