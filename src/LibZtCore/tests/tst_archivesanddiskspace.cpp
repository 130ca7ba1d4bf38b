/*
 * Runs the archive and disk-space functions of FileSystemUtility against a FileSystemFixture,
 * whose system records each command line. The real tar is let through, so archives are truly
 * written and unpacked, while the answers of df are set by the tests as text. Tests therefore
 * check two things: the result, and the commands or log lines that led to it. The fixture is new
 * for each test function and data row, but the work folder is shared by them all, so files left
 * there by one test are still present in the next.
 */
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"
#include "TarTestHelpers.h"

#include "filesystemutility/FileSystemUtility.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Typed as qint64 so that products such as 900 * MiB are computed in 64 bits.
qint64 const MiB = 1048576;

} // namespace

// Tar archives of configuration groups and backups with the system's tar, the refusal of hostile archives,
// free space read with "df", size sums, margins per destination and the warning limit of media copies.
class TestArchivesAndDiskSpace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void archiveRoundTrip_data();
    void archiveRoundTrip();
    void extractionOverwrites();
    void hostileArchiveRefused_data();
    void hostileArchiveRefused();
    void archiverFailureAndTimeLimit();

    void dfParsing_data();
    void dfParsing();
    void freeSpaceOnWindows();

    void totalSize();
    void marginPerDestination_data();
    void marginPerDestination();
    void folderFitsDestination();
    void warningLimit_data();
    void warningLimit();
    void warningLimitOfFolders();

private:
    // Made in init() and dropped in cleanup(), so recorded calls, set outputs and the assertion
    // count start afresh for each row.
    std::unique_ptr<FileSystemFixture> m_fixture;
    // Lives as long as the test object. Tests that need an empty folder make one of their own or
    // use a name that no other test uses.
    QTemporaryDir m_work;
};

// QtTest calls this before each test function and each data row. A skip here keeps the function
// from running, so without tar the df and size tests are skipped as well.
void TestArchivesAndDiskSpace::init()
{
    m_fixture = std::make_unique<FileSystemFixture>();
    m_fixture->system.setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    if (QStandardPaths::findExecutable(QStringLiteral("tar")).isEmpty())
        QSKIP("tar is not installed");
}

void TestArchivesAndDiskSpace::cleanup() { m_fixture.reset(); }

void TestArchivesAndDiskSpace::archiveRoundTrip_data()
{
    QTest::addColumn<QString>("excludePattern");
    QTest::addColumn<QStringList>("expected");

    // The names are in sorted order, with the dash before the letters, because the list is
    // compared whole with what filesBelow() returns.
    QStringList const all { "-dash.txt", "dir/keep.txt", "dir/sub/trace.log", "plain.txt", "quote\"d.txt",
        "with blank.txt" };
    // The null pattern stands for no exclusion, for which the test expects no --exclude switch at
    // all.
    QTest::newRow("everything") << QString() << all;
    QTest::newRow("logs excluded") << QStringLiteral(
        "*.log") << QStringList { "-dash.txt", "dir/keep.txt", "plain.txt", "quote\"d.txt", "with blank.txt" };
}

// Packs a tree, checks the command line that did it, unpacks the archive elsewhere and compares
// names and contents. The folder is local, so that no row finds the archive or the restored files
// of the row before.
void TestArchivesAndDiskSpace::archiveRoundTrip()
{
    QFETCH(QString, excludePattern);
    QFETCH(QStringList, expected);
    QTemporaryDir work;
    QString const source = work.filePath(QStringLiteral("source"));
    QStringList const files { "plain.txt", "with blank.txt", "quote\"d.txt", "-dash.txt", "dir/keep.txt",
        "dir/sub/trace.log" };
    // Each file holds its own name as content, so a file restored under a wrong name would show in
    // the last loop.
    for (QString const &name : files)
        QVERIFY(FileSystemFixture::writeFile(source + QLatin1Char('/') + name, name.toUtf8()));
    // Blanks, double quotes and a leading dash are names, never switches.
    QStringList const listed { "plain.txt", "with blank.txt", "quote\"d.txt", "-dash.txt", "dir" };

    // The archive path is taken relative to the source folder, so "../group.tar" lands beside that
    // folder and not inside it.
    QVERIFY(FileSystemUtility::createArchive(listed, QStringLiteral("../group.tar"), source, excludePattern));
    WindowsTools::Invocation const run = m_fixture->system.calls().constLast();
    QCOMPARE(run.program, QStringLiteral("tar"));
    // What follows "--" is read by tar as names, which is what keeps "-dash.txt" from being taken
    // for a switch. The names must come after it unchanged and in the given order.
    int const marker = run.arguments.indexOf(QStringLiteral("--"));
    QVERIFY(marker > 0);
    QCOMPARE(run.arguments.mid(marker + 1), listed);
    QCOMPARE(run.arguments.filter(QStringLiteral("--exclude")).size(), excludePattern.isEmpty() ? 0 : 1);
    // Still six files: packing neither removed a source file nor left the archive among them.
    QCOMPARE(FileSystemFixture::filesBelow(source).size(), files.size());

    QString const destination = work.filePath(QStringLiteral("restored"));
    QVERIFY(FileSystemUtility::extractFromArchive(work.filePath(QStringLiteral("group.tar")), destination));
    QCOMPARE(FileSystemFixture::filesBelow(destination), expected);
    for (QString const &name : expected)
        QCOMPARE(FileSystemFixture::readFile(destination + QLatin1Char('/') + name), name.toUtf8());
}

void TestArchivesAndDiskSpace::extractionOverwrites()
{
    QString const archive = m_work.filePath(QStringLiteral("a.tar"));
    // Type '5' is a directory and '0' a regular file in the tar format.
    QVERIFY(FileSystemFixture::writeFile(archive,
        tarMember("settings", '5') + tarMember("settings/init.ini", '0', "new") + tarMember("top.txt", '0', "top")
            + tarEnd()));
    QString const destination = m_work.filePath(QStringLiteral("machine"));
    // The old content has 14 bytes and the new one 3, so writing over it without truncating would
    // leave a tail that the comparison catches.
    QVERIFY(FileSystemFixture::writeFile(destination + QStringLiteral("/settings/init.ini"), "old and longer"));
    // This file is not in the archive. It must survive, since extraction merges into the
    // destination and does not replace the folder.
    QVERIFY(FileSystemFixture::writeFile(destination + QStringLiteral("/other.txt"), "stays"));

    QVERIFY(FileSystemUtility::extractFromArchive(archive, destination));
    QCOMPARE(FileSystemFixture::readFile(destination + QStringLiteral("/settings/init.ini")), QByteArray("new"));
    QCOMPARE(FileSystemFixture::readFile(destination + QStringLiteral("/top.txt")), QByteArray("top"));
    QCOMPARE(FileSystemFixture::readFile(destination + QStringLiteral("/other.txt")), QByteArray("stays"));
}

// Each row is one member that could write or point outside the destination. The types are '1' for
// a hard link, '2' for a symbolic link, '3' for a character device and '4' for a block device.
void TestArchivesAndDiskSpace::hostileArchiveRefused_data()
{
    QTest::addColumn<QByteArray>("member");

    QTest::newRow("absolute name") << tarMember("/tmp/zt-escaped", '0', "x");
    QTest::newRow("climbing name") << tarMember("../escaped", '0', "x");
    // The name does not begin with "..", yet it resolves to "../escaped": one step goes down into
    // "a" and two go up.
    QTest::newRow("climbing inside the name") << tarMember("a/../../escaped", '0', "x");
    QTest::newRow("symbolic link") << tarMember("link", '2', QByteArray(), "/etc");
    QTest::newRow("hard link") << tarMember("hard", '1', QByteArray(), "/etc/passwd");
    QTest::newRow("character device") << tarMember("null", '3');
    QTest::newRow("block device") << tarMember("disk", '4');
}

void TestArchivesAndDiskSpace::hostileArchiveRefused()
{
    QFETCH(QByteArray, member);
    QString const archive = m_work.filePath(QStringLiteral("hostile.tar"));
    // A harmless member comes first, so that the test can tell refusal of the whole archive from
    // skipping the bad member: "first.txt" must not appear either.
    QVERIFY(FileSystemFixture::writeFile(archive, tarMember("first.txt", '0', "harmless") + member + tarEnd()));
    // The destination lies one level below "inside", so a member that climbs one step would land
    // in "inside/escaped", where the checks below look for it.
    QString const destination = m_work.filePath(QStringLiteral("inside/destination"));
    QVERIFY(QDir().mkpath(destination));
    LogLineCatcher catcher;

    QVERIFY(!FileSystemUtility::extractFromArchive(archive, destination));
    QCOMPARE(FileSystemFixture::filesBelow(m_work.filePath(QStringLiteral("inside"))), QStringList());
    QVERIFY(!QFileInfo::exists(m_work.filePath(QStringLiteral("inside/escaped"))));
    // Two messages are expected, the refusal with its cause and the general failure to extract.
    QString const errors = caughtMessages(catcher, LogLevel::Error).join(QLatin1Char('\n'));
    QVERIFY(errors.contains(QLatin1String("Refused archive")));
    QVERIFY(errors.contains(QLatin1String("Failed to uncompress tar!")));
    // Only listings ran, no extraction.
    for (WindowsTools::Invocation const &call : m_fixture->system.calls())
        QVERIFY(!call.arguments.contains(QStringLiteral("-x")));
}

// Covers a missing archive and a missing source, which must both return false, and then the time
// limit handed to the archiver.
void TestArchivesAndDiskSpace::archiverFailureAndTimeLimit()
{
    LogLineCatcher catcher;
    QVERIFY(!FileSystemUtility::extractFromArchive(m_work.filePath(QStringLiteral("missing.tar")), m_work.path()));
    QVERIFY(!FileSystemUtility::createArchive(
        { QStringLiteral("missing") }, QStringLiteral("x.tar"), m_work.path(), QString()));
    QVERIFY(caughtMessages(catcher, LogLevel::Error)
                .join(QString())
                .contains(QLatin1String("Failed to create archive with commands: ")));

    // Every archiver run carries the time limit of the setting.
    int const previous = FileSystemUtility::archiveTimeLimit();
    FileSystemUtility::setArchiveTimeLimit(1234);
    // The earlier calls are dropped, so that the first recorded call below belongs to the
    // archiving that follows.
    m_fixture->system.clearCalls();
    // The result is ignored: the source is missing and the archiving fails, but the run is
    // recorded with its limit all the same.
    FileSystemUtility::createArchive({ QStringLiteral("missing") }, QStringLiteral("x.tar"), m_work.path(), QString());
    // The limit is static and outlives this test. It is put back before the comparisons, because a
    // failed QCOMPARE returns at once and would leave 1234 ms in force for later tests.
    FileSystemUtility::setArchiveTimeLimit(previous);
    QCOMPARE(m_fixture->system.calls().constFirst().timeoutMs, 1234);
    // The limit found at the start, in milliseconds, must be longer than one minute.
    QVERIFY(previous > 60000);
}

// df -k counts in blocks of 1024 bytes, so 1000 available blocks are expected as 1024000 bytes.
// Rows that cannot be parsed expect 0 and an error in the log.
void TestArchivesAndDiskSpace::dfParsing_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<qlonglong>("expected");
    QTest::addColumn<bool>("parsed");

    QByteArray const header("Filesystem     1K-blocks  Used Available Use% Mounted on\n");
    QTest::newRow("one data line") << header + "/dev/sda1 5000 4000 1000 80% /\n" << 1024000LL << true;
    // A long device name pushes the figures to the next line, and the available space must still
    // be found there.
    QTest::newRow("device on a line of its own")
        << header + "/dev/mapper/a-very-long-volume-group-name\n                 5000  4000  1000  80% /data\n"
        << 1024000LL << true;
    QTest::newRow("continuation line only") << header + "                 5000  4000  2000  80% /data\n"
                                            << 2048000LL << true;
    // The lengths are given because a byte array made from a plain literal would end at the zero
    // byte. The field is cut after "3", which gives 3 * 1024 = 3072. Joining the digits on both
    // sides would give 399 blocks.
    QTest::newRow("cut at a zero byte") << header + QByteArray("/dev/sda1 5000 4000 3", 21)
            + QByteArray("\0"
                         "99 x\n",
                6) << 3072LL << true;
    QTest::newRow("garbage") << QByteArray("df: /nowhere: No such file or directory\n") << 0LL << false;
    QTest::newRow("text in the field") << header + "/dev/sda1 5000 4000 lots 80% /\n" << 0LL << false;
    QTest::newRow("too few fields") << header + "/dev/sda1 5000\n" << 0LL << false;
    QTest::newRow("nothing") << QByteArray() << 0LL << false;
}

void TestArchivesAndDiskSpace::dfParsing()
{
    QFETCH(QByteArray, output);
    QFETCH(qlonglong, expected);
    QFETCH(bool, parsed);
    QString const folder = m_work.path();
    // The answer is tied to the exact command line, folder included.
    m_fixture->system.setOutput(QStringLiteral("df -k -- ") + folder, output);
    LogLineCatcher catcher;

    // A failed parse returns 0, just like a full disk, so only the logged error checked below
    // tells the two apart.
    QCOMPARE(FileSystemUtility::getRemainingDiskSpaceForPath(folder), expected);
    QCOMPARE(m_fixture->system.commandLines().constLast(), QStringLiteral("df -k -- ") + folder);
    QCOMPARE(
        caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("Error parsing df command")),
        !parsed);
}

void TestArchivesAndDiskSpace::freeSpaceOnWindows()
{
    // The old fixture is destroyed first. Assigning directly would build the new one while the old
    // one still existed.
    m_fixture.reset();
    FileSystemHost host;
    host.operatingSystem = HardwareEnvironment::Windows;
    m_fixture = std::make_unique<FileSystemFixture>(host);
    // The expected value is 2^62 - 1, whatever the path. The last check confirms that df was not
    // run for it.
    QCOMPARE(FileSystemUtility::getRemainingDiskSpaceForPath(QStringLiteral("C:/")), 4611686018427387903LL);
    QCOMPARE(FileSystemUtility::getRemainingDiskSpaceForPath(QStringLiteral("anything")), 4611686018427387903LL);
    QCOMPARE(m_fixture->system.commandLines().filter(QStringLiteral("df")), QStringList());
}

void TestArchivesAndDiskSpace::totalSize()
{
    QString const tree = m_work.filePath(QStringLiteral("tree"));
    QVERIFY(FileSystemFixture::writeFile(tree + QStringLiteral("/a.mp4"), QByteArray(100, 'a')));
    QVERIFY(FileSystemFixture::writeFile(tree + QStringLiteral("/sub/deeper/b.mp4"), QByteArray(20, 'b')));
    QVERIFY(FileSystemFixture::writeFile(tree + QStringLiteral("/sub/c.txt"), QByteArray(3, 'c')));
    // The hidden file is large enough to show at once in the sum if it were counted; the expected
    // totals leave it out.
    QVERIFY(FileSystemFixture::writeFile(tree + QStringLiteral("/.hidden.mp4"), QByteArray(1000, 'h')));
    QString const single = m_work.filePath(QStringLiteral("single.bin"));
    QVERIFY(FileSystemFixture::writeFile(single, QByteArray(7, 's')));
    LogLineCatcher catcher;

    // 100 + 20 + 3 = 123 bytes, subfolders included; with the filter below the text file drops out
    // and 120 remain.
    QCOMPARE(FileSystemUtility::getTotalFileAndDirSize({ tree }, {}), qint64(123));
    QCOMPARE(FileSystemUtility::getTotalFileAndDirSize({ tree }, { QStringLiteral("*.mp4") }), qint64(120));
    // The filter applies to files found in folders, not to a file named directly: 120 from the
    // tree plus 7 from "single.bin" gives 127. The missing path adds nothing.
    QCOMPARE(FileSystemUtility::getTotalFileAndDirSize(
                 { tree, single, m_work.filePath(QStringLiteral("missing")) }, { QStringLiteral("*.mp4") }),
        qint64(127));
    QVERIFY(caughtMessages(catcher, LogLevel::Info)
                .join(QString())
                .contains(QLatin1String("Total byte after parsing is:")));
}

// The space left after the copy must reach a margin that depends on the destination: 150 MiB for
// videos, 10 MiB for the stick, none for images. So 200 MiB with 300 MiB free fails for videos,
// where 100 MiB would remain, and passes for the stick. The short rows lack 1 KiB, the smallest
// step df -k can show.
void TestArchivesAndDiskSpace::marginPerDestination_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("freeSpace");
    QTest::addColumn<bool>("enough");

    QTest::newRow("video of 200 MiB, 300 MiB free in videos") << "<videos>clip.mp4" << 200 * MiB << 300 * MiB << false;
    QTest::newRow("videos: exactly the margin left") << "<videos>clip.mp4" << 200 * MiB << 350 * MiB << true;
    QTest::newRow("videos: one KiB short") << "<videos>clip.mp4" << 200 * MiB << 350 * MiB - 1024 << false;
    QTest::newRow("video of 200 MiB, 300 MiB free on the stick")
        << "<stick>/clip.mp4" << 200 * MiB << 300 * MiB << true;
    QTest::newRow("stick: exactly the margin left") << "<stick>/clip.mp4" << 20 * MiB << 30 * MiB << true;
    QTest::newRow("stick: one KiB short") << "<stick>/clip.mp4" << 20 * MiB << 30 * MiB - 1024 << false;
    QTest::newRow("images need no margin") << "<images>a.png" << 4 * MiB << 4 * MiB << true;
    QTest::newRow("images: one KiB short") << "<images>a.png" << 4 * MiB << 4 * MiB - 1024 << false;
}

void TestArchivesAndDiskSpace::marginPerDestination()
{
    QFETCH(QString, destination);
    QFETCH(qint64, fileSize);
    QFETCH(qint64, freeSpace);
    QFETCH(bool, enough);
    m_fixture->mountStick();
    // The rows hold placeholders because QtTest collects them before init() has made the fixture
    // that knows the paths. The videos and images folders are joined without a slash, the stick
    // with one.
    destination.replace(QStringLiteral("<videos>"), m_fixture->videos())
        .replace(QStringLiteral("<stick>"), m_fixture->stick())
        .replace(QStringLiteral("<images>"), m_fixture->images());
    QString const file = m_work.filePath(QStringLiteral("media.bin"));
    QVERIFY(FileSystemFixture::sparseFile(file, fileSize));
    // dfOutput() is given KiB, hence the division. The free sizes in the rows are whole KiB, so
    // nothing is lost by it.
    m_fixture->system.setOutput(
        QStringLiteral("df -k -- ") + destination, FileSystemFixture::dfOutput(freeSpace / 1024));

    QCOMPARE(m_fixture->utility()->isRemainingDiskSpaceEnoughForFile(file, destination), enough);
}

void TestArchivesAndDiskSpace::folderFitsDestination()
{
    m_fixture->mountStick();
    QString const folder = m_fixture->stick() + QStringLiteral("/clips");
    QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("/a.mp4"), 100 * MiB));
    QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("/sub/b.mov"), 50 * MiB));
    // Not a video by its extension, so its 900 MiB must not count; with them the first check would
    // fail.
    QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("/ignored.iso"), 900 * MiB));
    QString const destination = m_fixture->videos() + QStringLiteral("clips");
    // Videos of 100 + 50 MiB plus the videos folder's margin of 150 MiB need exactly 300 MiB,
    // which is 300 * 1024 KiB. The second answer is one KiB less and must be refused.
    m_fixture->system.setOutput(
        QStringLiteral("df -k -- ") + destination, FileSystemFixture::dfOutput(300 * 1024));

    QVERIFY(m_fixture->utility()->isRemainingDiskSpaceEnoughForDirectory(
        folder, destination, FileSystemUtility::VideoFile));
    m_fixture->system.setOutput(
        QStringLiteral("df -k -- ") + destination, FileSystemFixture::dfOutput(300 * 1024 - 1));
    QVERIFY(!m_fixture->utility()->isRemainingDiskSpaceEnoughForDirectory(
        folder, destination, FileSystemUtility::VideoFile));
}

// The limit is 100 MiB, and a file counts as over it only when it is larger, not when it is equal.
void TestArchivesAndDiskSpace::warningLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("over");

    QTest::newRow("exactly the limit") << qint64(104857600) << false;
    QTest::newRow("one byte more") << qint64(104857601) << true;
    QTest::newRow("empty") << qint64(0) << false;
}

void TestArchivesAndDiskSpace::warningLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, over);
    QString const file = m_work.filePath(QStringLiteral("big.mp4"));
    QVERIFY(FileSystemFixture::sparseFile(file, size));
    QCOMPARE(FileSystemUtility::isFileSizeOverWarningLimit(file), over);
    QCOMPARE(m_fixture->utility()->VideoFileSizeWarningLimit(), 104857600);
    // Checked before the missing file is asked for, so that the count of 1 at the end can come
    // only from that call.
    QCOMPARE(m_fixture->assertions(), 0);

    LogLineCatcher catcher;
    // A missing file gives false, the same as a small one; the log line and the assertion are what
    // mark the failure.
    QVERIFY(!FileSystemUtility::isFileSizeOverWarningLimit(m_work.filePath(QStringLiteral("missing.mp4"))));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("Could not open file")));
    QCOMPARE(m_fixture->assertions(), 1);
}

void TestArchivesAndDiskSpace::warningLimitOfFolders()
{
    QString const folder = m_work.filePath(QStringLiteral("clips"));
    // The two videos add up to 60 + 40 = 100 MiB, exactly the limit, so one byte more decides. The
    // text file's byte must not count, whereas the byte of "c.mov" added later tips the sum over.
    QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("/a.mp4"), 60 * MiB));
    QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("/sub/b.avi"), 40 * MiB));
    QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("/notes.txt"), 1));
    QVERIFY(!m_fixture->utility()->directorySizeOverWarningLimit(folder, FileSystemUtility::VideoFile));
    QVERIFY(FileSystemFixture::sparseFile(folder + QStringLiteral("/c.mov"), 1));
    QVERIFY(m_fixture->utility()->directorySizeOverWarningLimit(folder, FileSystemUtility::VideoFile));
    // The same folder holds no images, so the sum for that type stays under the limit.
    QVERIFY(!m_fixture->utility()->directorySizeOverWarningLimit(folder, FileSystemUtility::ImageFile));
}

QTEST_GUILESS_MAIN(TestArchivesAndDiskSpace)
#include "tst_archivesanddiskspace.moc"
