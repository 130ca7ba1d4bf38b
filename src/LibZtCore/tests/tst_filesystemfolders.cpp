/*
 * Runs the helpers of FileSystemUtility against real files and folders and checks what they
 * return, what they leave on disk and what they log. A fresh FileSystemFixture per run supplies
 * the utility, a stick that has no folder path until mountStick(), and a count of raised
 * assertions that starts again from zero. The temporary folder m_files, by contrast, lives as long
 * as the test object, so files of an earlier test or data row are still there later and tests
 * rewrite the ones they use. Refusals are told from ordinary failures by that assertion count and
 * by the Error lines a LogLineCatcher picks up.
 */
#include "FileSystemFixture.h"
#include "LogTestHelpers.h"

#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// Test bytes whose order can be checked. i * 7 repeats every 256 bytes, so the added i / 1048576
// shifts the sequence by one per MiB: byte 0 is 0 and byte 1048576 is 1. A chunk copied twice or
// in the wrong place therefore shows up in a comparison. The size must fit an int, and 0 gives an
// empty array.
QByteArray pattern(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 1048576) & 0xff);
    return bytes;
}

} // namespace

// Folders of each folder type, creation and deletion confined to them, the small readers and the append
// and cut of files that the backup pieces rest on.
class TestFileSystemFolders : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around every test function and, for data-driven tests,
    // around every data row.
    void init();
    void cleanup();

    void containment_data();
    void containment();
    void linkOutOfTheFolderIsOutside();
    void folderTypesFollowThePathTableAndTheStick();

    void confinedOperations_data();
    void confinedOperations();
    void createFolderOnExistingFolderFails();
    void noStickRefusesEveryPath();

    void mergeAppendsInChunks_data();
    void mergeAppendsInChunks();
    void mergeReportsFailures();
    void cutCopiesTheRange_data();
    void cutCopiesTheRange();
    void cutReportsFailures();

    void smallReaders();

private:
    // Holds a fixture from init() to cleanup(), so assertion counts and the mounted stick never
    // carry over.
    std::unique_ptr<FileSystemFixture> m_fixture;
    // Shared by all tests of the run and removed with the test object.
    QTemporaryDir m_files;
};

void TestFileSystemFolders::init() { m_fixture = std::make_unique<FileSystemFixture>(); }

// Frees the fixture before the next init(). Without this, make_unique would build the new fixture
// while the old one was still alive, since the assignment releases the old one last.
void TestFileSystemFolders::cleanup() { m_fixture.reset(); }

void TestFileSystemFolders::containment_data()
{
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("inside");

    // No final slash here; the rows that need one add it themselves.
    QString const base = m_files.path() + QStringLiteral("/videos");
    QTest::newRow("equal folder") << base << base << true;
    QTest::newRow("equal with final slash") << base + QStringLiteral("/") << base << true;
    QTest::newRow("inside") << base + QStringLiteral("/a/b.mp4") << base << true;
    QTest::newRow("inside, folder with final slash")
        << base + QStringLiteral("/b.mp4") << base + QStringLiteral("/") << true;
    // ".../videosOld/b.mp4" starts with the text ".../videos", so a bare prefix comparison would
    // accept it. The match has to end at a path separator.
    QTest::newRow("sibling with common prefix") << base + QStringLiteral("Old/b.mp4") << base << false;
    // For a base of /tmp/x/videos this cleans to /tmp/etc/passwd, though the text as written
    // begins with the base.
    QTest::newRow("dot-dot escape") << base + QStringLiteral("/../../etc/passwd") << base << false;
    QTest::newRow("dot-dot back inside") << base + QStringLiteral("/a/../b.mp4") << base << true;
    QTest::newRow("parent") << m_files.path() << base << false;
    // An empty folder name contains nothing; it must not be read as the root or the working
    // folder.
    QTest::newRow("empty folder") << base + QStringLiteral("/b.mp4") << QString() << false;
    // The root already ends in its separator, so adding another before comparing would give "//"
    // and match nothing.
    QTest::newRow("root folder") << QStringLiteral("/anything") << QStringLiteral("/") << true;
    // Letters count exactly on Linux; only the Windows build compares them blindly.
    QTest::newRow("capitals") << m_files.path() + QStringLiteral("/VIDEOS/b.mp4") << base << false;
}

void TestFileSystemFolders::containment()
{
    QFETCH(QString, candidate);
    QFETCH(QString, folder);
    QFETCH(bool, inside);
    // Makes "a" real for the row that passes through it and back. The b.mp4 files are never
    // written, so containment is also judged for files that do not exist.
    QDir().mkpath(m_files.path() + QStringLiteral("/videos/a"));

    QCOMPARE(FileSystemUtility::isInFolder(candidate, folder), inside);
}

// Checks that links are resolved before paths are compared: by its text alone, share/escape/secret
// lies in share, but on disk it is outside/secret.
void TestFileSystemFolders::linkOutOfTheFolderIsOutside()
{
    QString const folder = m_files.path() + QStringLiteral("/share");
    QString const outside = m_files.path() + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(outside));
    // The first argument is the target and the second the name of the link, so "escape" inside the
    // folder points to the outside one.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/escape")));
    QVERIFY(FileSystemFixture::writeFile(outside + QStringLiteral("/secret")));

    QVERIFY(!FileSystemUtility::isInFolder(folder + QStringLiteral("/escape/secret"), folder));
    // A file not yet written behind the link is judged by the folder that would hold it.
    QVERIFY(!FileSystemUtility::isInFolder(folder + QStringLiteral("/escape/new/file"), folder));
    // A folder reached through a link of its own keeps what lies in it.
    QString const linkedFolder = m_files.path() + QStringLiteral("/linked");
    QVERIFY(QFile::link(outside, linkedFolder));
    // Candidate and folder run through the same link here, so both resolve to the outside folder
    // and still match. Resolving just one of them would break this case.
    QVERIFY(FileSystemUtility::isInFolder(linkedFolder + QStringLiteral("/secret"), linkedFolder));
}

void TestFileSystemFolders::folderTypesFollowThePathTableAndTheStick()
{
    FileSystemUtility *utility = m_fixture->utility();
    QCOMPARE(utility->folderPath(FileSystemUtility::ImageFolder), path->imagesFolderPath());
    QCOMPARE(utility->folderPath(FileSystemUtility::VideoFolder), path->videosFolderPath());
    QCOMPARE(utility->folderPath(FileSystemUtility::SimulatorFolder), path->simulatorScriptsPath());
    QCOMPARE(utility->folderPath(FileSystemUtility::WebuiCustomConfigFolder), path->webuiCustomConfigPath());
    // The final slash belongs to the value: createFolderOnExistingFolderFails() appends a bare
    // name to such a path.
    QVERIFY(path->videosFolderPath().endsWith(QLatin1String("share/res/videos/")));
    QVERIFY(QFileInfo(path->videosFolderPath()).isDir());
    QVERIFY(QFileInfo(path->imagesFolderPath()).isDir());

    // Asked before mountStick(), the stick has an empty path. This is an ordinary answer and
    // raises no assertion, as the count of 1 at the end of the test confirms.
    QCOMPARE(utility->folderPath(FileSystemUtility::USBFolder), QString());
    m_fixture->mountStick();
    QCOMPARE(utility->folderPath(FileSystemUtility::USBFolder), m_fixture->stick());

    // Set up just before the unknown folder type is asked for, so it has to be that call whose
    // Error line is found.
    LogLineCatcher catcher;
    QCOMPARE(utility->folderPath(FileSystemUtility::FolderType(9)), QString());
    QVERIFY(caughtMessages(catcher, LogLevel::Error)
                .join(QLatin1Char('\n'))
                .contains(QLatin1String("No path defined for")));
    QCOMPARE(m_fixture->assertions(), 1);
}

// A refused row names a target that the relative part carries out of its folder type;
// confinedOperations() runs creation, file deletion and folder deletion on it.
void TestFileSystemFolders::confinedOperations_data()
{
    QTest::addColumn<int>("folderType");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("image folder") << int(FileSystemUtility::ImageFolder) << QStringLiteral("new") << true;
    QTest::newRow("video folder") << int(FileSystemUtility::VideoFolder) << QStringLiteral("a/b") << true;
    QTest::newRow("simulator folder") << int(FileSystemUtility::SimulatorFolder) << QStringLiteral("s") << true;
    QTest::newRow("web-UI folder") << int(FileSystemUtility::WebuiCustomConfigFolder) << QStringLiteral("c") << true;
    QTest::newRow("stick") << int(FileSystemUtility::USBFolder) << QStringLiteral("export") << true;
    QTest::newRow("climbing out of images")
        << int(FileSystemUtility::ImageFolder) << QStringLiteral("../../../escaped") << false;
    // Cleans to ".../share/res/videosOld", a neighbour that shares its first letters with
    // ".../share/res/videos".
    QTest::newRow("sibling of videos") << int(FileSystemUtility::VideoFolder) << QStringLiteral("../videosOld")
                                       << false;
}

// Takes one target through createFolder(), deleteFile() and deleteFolder(), comparing return
// value, disk and assertion count after the steps. Refused targets are made by hand, so that the
// deletions have something real to leave alone.
void TestFileSystemFolders::confinedOperations()
{
    QFETCH(int, folderType);
    QFETCH(QString, relative);
    QFETCH(bool, allowed);
    FileSystemUtility *utility = m_fixture->utility();
    m_fixture->mountStick();
    auto const type = FileSystemUtility::FolderType(folderType);
    QString const base = utility->folderPath(type);
    // With an empty base the next lines would build a target such as "/new" at the root of the
    // file system, and the test would write there.
    QVERIFY(!base.isEmpty());
    // cleanPath() folds the double slash after the base and resolves "..", which gives the
    // spelling that the log lines are searched for below.
    QString const target = QDir::cleanPath(base + QStringLiteral("/") + relative);
    LogLineCatcher catcher;

    QCOMPARE(utility->createFolder(target, type), allowed);
    QCOMPARE(QFileInfo(target).isDir(), allowed);
    QCOMPARE(m_fixture->assertions(), allowed ? 0 : 1);

    // A folder and a file made by hand are deleted only inside the folder of the type.
    QVERIFY(QDir().mkpath(target));
    QString const file = target + QStringLiteral("/f.txt");
    QVERIFY(FileSystemFixture::writeFile(file, "x"));
    QCOMPARE(utility->deleteFile(file, type), allowed);
    QCOMPARE(QFileInfo::exists(file), !allowed);
    // An allowed deleteFile() has just removed the file. Writing it again means deleteFolder()
    // meets a folder that is not empty.
    QVERIFY(FileSystemFixture::writeFile(file, "x"));
    QCOMPARE(utility->deleteFolder(target, type), allowed);
    QCOMPARE(QFileInfo::exists(target), !allowed);
    // A refused row raises one assertion per operation: creation, file deletion and folder
    // deletion make 3.
    QCOMPARE(m_fixture->assertions(), allowed ? 0 : 3);
    if (!allowed) {
        QString const errors = caughtMessages(catcher, LogLevel::Error).join(QLatin1Char('\n'));
        // One opening per refused operation. The file message names target + "/f.txt", which still
        // matches because the search text ends with the target and has no closing quote.
        for (char const *item : { "Folder \"", "Folder path \"", "file path \"" })
            QVERIFY2(errors.contains(QLatin1String(item) + target), qPrintable(errors));
        QVERIFY(errors.contains(QLatin1String("is not in folder")));
        // deleteFolder() refused this folder, so it is still on disk outside the type's folder and
        // has to be removed directly.
        QDir(target).removeRecursively();
    }
}

// An existing folder makes createFolder() return false without raising an assertion, unlike a
// target outside the folder of its type.
void TestFileSystemFolders::createFolderOnExistingFolderFails()
{
    QString const target = path->imagesFolderPath() + QStringLiteral("existing");
    QVERIFY(QDir().mkpath(target));
    QVERIFY(!m_fixture->utility()->createFolder(target, FileSystemUtility::ImageFolder));
    QCOMPARE(m_fixture->assertions(), 0);
}

// The stick is deliberately not mounted, so its folder path is empty. As QDir takes an empty path
// for the working folder, targets in the working folder and relative ones are tried as well as one
// under the stick's own path.
void TestFileSystemFolders::noStickRefusesEveryPath()
{
    FileSystemUtility *utility = m_fixture->utility();
    QString const inWorkingFolder = QDir::currentPath() + QStringLiteral("/made-by-test");
    QVERIFY(!utility->createFolder(inWorkingFolder, FileSystemUtility::USBFolder));
    QVERIFY(!utility->createFolder(QStringLiteral("relative"), FileSystemUtility::USBFolder));
    QVERIFY(!utility->createFolder(m_fixture->stick() + QStringLiteral("/x"), FileSystemUtility::USBFolder));
    QVERIFY(!QFileInfo::exists(inWorkingFolder));
    QVERIFY(!QFileInfo::exists(m_fixture->stick() + QStringLiteral("/x")));
    // One assertion for each of the three refused calls.
    QCOMPARE(m_fixture->assertions(), 3);
}

void TestFileSystemFolders::mergeAppendsInChunks_data()
{
    QTest::addColumn<qint64>("existing");
    QTest::addColumn<qint64>("appended");

    QTest::newRow("empty input") << qint64(10) << qint64(0);
    // The input ends exactly where a chunk of 1048576 bytes does, so the read after it finds
    // nothing and must count as the end, not as an error.
    QTest::newRow("one chunk exactly") << qint64(0) << qint64(1048576);
    // 3145745 bytes: three full chunks and a rest of 17. The 3 bytes already in the output show
    // that writing starts at its end.
    QTest::newRow("across chunk boundaries") << qint64(3) << qint64(3 * 1048576 + 17);
}

void TestFileSystemFolders::mergeAppendsInChunks()
{
    QFETCH(qint64, existing);
    QFETCH(qint64, appended);
    QString const outName = m_files.filePath(QStringLiteral("out.part"));
    QString const inName = m_files.filePath(QStringLiteral("in.part"));
    QByteArray const head = pattern(existing);
    // Base64 text differs from the raw pattern of the head, so mixing up the two shows. It is
    // longer than its input (1048576 bytes become 1398104), so left() always has enough to cut to
    // exactly the wanted size.
    QByteArray const tail = pattern(appended).toBase64().left(int(appended));
    QVERIFY(FileSystemFixture::writeFile(outName, head));
    QVERIFY(FileSystemFixture::writeFile(inName, tail));

    // Both files are handed over closed; mergeFiles() opens them itself and closes the output
    // again, so the written bytes are on disk when the file is read back.
    QFile out(outName);
    QFile in(inName);
    QVERIFY(FileSystemUtility::mergeFiles(out, in));
    QVERIFY(!out.isOpen());
    QCOMPARE(FileSystemFixture::readFile(outName), head + tail);
}

// Covers an input that cannot be opened and an output that cannot be written. The second part
// needs /dev/full, a Linux device that opens normally but fails writes with "no space left";
// elsewhere the test is reported as skipped after the first part.
void TestFileSystemFolders::mergeReportsFailures()
{
    // The folder "missing" is never created, so opening this file fails.
    QFile missing(m_files.filePath(QStringLiteral("missing/in")));
    QFile out(m_files.filePath(QStringLiteral("out")));
    LogLineCatcher catcher;
    QVERIFY(!FileSystemUtility::mergeFiles(out, missing));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("Failed on merging file")));

    // A device that refuses every write: the piece is not reported whole.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    QString const inName = m_files.filePath(QStringLiteral("in"));
    // Two chunks are far more than QFile holds in its buffer, so the writes reach the device while
    // the merge is still running.
    QVERIFY(FileSystemFixture::writeFile(inName, pattern(2 * 1048576)));
    QFile full(QStringLiteral("/dev/full"));
    QFile in(inName);
    QVERIFY(!FileSystemUtility::mergeFiles(full, in));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("Failed writing")));
}

void TestFileSystemFolders::cutCopiesTheRange_data()
{
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("expectedSize");

    // A size of 0 means "up to the end": 2500000 - 1000 = 2499000 bytes.
    QTest::newRow("size 0 copies to the end") << qint64(2500000) << qint64(1000) << qint64(0) << qint64(2499000);
    // The range is cut at the end of the file: from 4000 just 1000 of the 99999 requested bytes
    // exist, and that still counts as success.
    QTest::newRow("size beyond the end") << qint64(5000) << qint64(4000) << qint64(99999) << qint64(1000);
    QTest::newRow("three whole chunks") << qint64(4 * 1048576) << qint64(1048576) << qint64(3145728) << qint64(3145728);
    // One full chunk followed by a single byte, the smallest rest a chunk loop can lose.
    QTest::newRow("chunk boundary plus one") << qint64(1048577) << qint64(0) << qint64(1048577) << qint64(1048577);
    QTest::newRow("empty input") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("offset at the end") << qint64(100) << qint64(100) << qint64(0) << qint64(0);
    // The offset is larger than 32 bits can hold, hence the LL literal and qint64 columns. Lying
    // past the end is no failure: the piece is simply empty.
    QTest::newRow("offset past 4 GiB of a small file") << qint64(100) << qint64(5000000000LL) << qint64(0) << qint64(0);
}

void TestFileSystemFolders::cutCopiesTheRange()
{
    QFETCH(qint64, fileSize);
    QFETCH(qint64, offset);
    QFETCH(qint64, size);
    QFETCH(qint64, expectedSize);
    QString const inName = m_files.filePath(QStringLiteral("whole"));
    QString const outName = m_files.filePath(QStringLiteral("piece"));
    QByteArray const whole = pattern(fileSize);
    QVERIFY(FileSystemFixture::writeFile(inName, whole));
    // The output starts with other content to show that a cut replaces it. The rows that expect 0
    // bytes would otherwise find this text still there.
    QVERIFY(FileSystemFixture::writeFile(outName, "stale content"));

    QFile in(inName);
    QFile out(outName);
    QVERIFY(FileSystemUtility::substractFile(in, out, offset, size));
    QVERIFY(!in.isOpen());
    QVERIFY(!out.isOpen());
    // min() keeps the offset within the file before it is narrowed to int: 5000000000 becomes 100,
    // and mid(100, 0) is empty like the expected piece.
    QCOMPARE(FileSystemFixture::readFile(outName), whole.mid(int(std::min(offset, fileSize)), int(expectedSize)));
}

void TestFileSystemFolders::cutReportsFailures()
{
    LogLineCatcher catcher;
    QFile missing(m_files.filePath(QStringLiteral("missing")));
    QFile out(m_files.filePath(QStringLiteral("out")));
    QVERIFY(!FileSystemUtility::substractFile(missing, out, 0, 0));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("Failed opening")));

    QString const inName = m_files.filePath(QStringLiteral("in"));
    QVERIFY(FileSystemFixture::writeFile(inName, pattern(100)));
    QFile in(inName);
    // A negative offset is refused with an assertion. The count of 1 also shows that the failed
    // opening above raised none.
    QVERIFY(!FileSystemUtility::substractFile(in, out, -1, 0));
    QCOMPARE(m_fixture->assertions(), 1);

    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    // The QFile "in" is bound to the name, not the content, so the same object reads the longer
    // file when substractFile() opens it again.
    QVERIFY(FileSystemFixture::writeFile(inName, pattern(1500000)));
    QFile full(QStringLiteral("/dev/full"));
    QVERIFY(!FileSystemUtility::substractFile(in, full, 0, 0));
    QVERIFY(caughtMessages(catcher, LogLevel::Error).join(QString()).contains(QLatin1String("Failed writing")));
}

void TestFileSystemFolders::smallReaders()
{
    FileSystemUtility *utility = m_fixture->utility();
    QString const crlf = m_files.filePath(QStringLiteral("crlf.txt"));
    QVERIFY(FileSystemFixture::writeFile(crlf, "first\r\nsecond\r\n"));
    // Just the line feed is taken off; the carriage return of a Windows line end stays in the
    // result.
    QCOMPARE(FileSystemUtility::readFirstLineOfFile(crlf), QStringLiteral("first\r"));

    QString const withZero = m_files.filePath(QStringLiteral("zero.txt"));
    static char const content[] = "v1.2\0junk\nnext \xc3\xa8\n";
    // The explicit length keeps the zero byte in the middle, where a plain C string would stop
    // after "v1.2"; the -1 drops the literal's own terminator.
    QVERIFY(FileSystemFixture::writeFile(withZero, QByteArray(content, sizeof(content) - 1)));
    QCOMPARE(FileSystemUtility::readFirstLineOfFile(withZero), QStringLiteral("v1.2"));
    // In a line with a zero byte the rest, including its line feed, is dropped, so the next line
    // follows directly. The bytes c3 a8 are UTF-8 for U+00E8.
    QCOMPARE(utility->readFileToString(withZero), QStringLiteral("v1.2next \u00e8\n"));

    QString const missing = m_files.filePath(QStringLiteral("missing.txt"));
    QCOMPARE(FileSystemUtility::readFirstLineOfFile(missing), QString());
    QCOMPARE(utility->readFileToString(missing), QString());
    // -1 tells a missing file from an empty one.
    QCOMPARE(FileSystemUtility::getFileSize(missing), qint64(-1));
    // "first\r\n" is 7 bytes and "second\r\n" 8, so both line ends are counted in full.
    QCOMPARE(FileSystemUtility::getFileSize(crlf), qint64(15));

    QVERIFY(FileSystemUtility::fileExists(crlf));
    // The two checks exclude each other: a folder is not a file, and a file is not a folder.
    QVERIFY(!FileSystemUtility::fileExists(m_files.path()));
    QVERIFY(FileSystemUtility::folderExists(m_files.path()));
    QVERIFY(!FileSystemUtility::folderExists(crlf));
    QVERIFY(!FileSystemUtility::folderExists(m_files.path() + QStringLiteral("/missing")));
    QVERIFY(FileSystemUtility::filenameAlreadyExists(QStringLiteral("crlf.txt"), m_files.path() + QStringLiteral("/")));
    // No separator is put between folder and name.
    QVERIFY(!FileSystemUtility::filenameAlreadyExists(QStringLiteral("crlf.txt"), m_files.path()));

    // A file URL has its percent escapes decoded, while the plain path below passes through
    // unchanged.
    QCOMPARE(utility->getFilenameFromPath(QStringLiteral("file:///media/My%20Stick/clip%20one.mp4")),
        QStringLiteral("clip one.mp4"));
    QCOMPARE(utility->getFilenameFromPath(QStringLiteral("/media/stick/plain.png")), QStringLiteral("plain.png"));
    // The result gains a final slash, so a file name can be appended directly.
    QCOMPARE(utility->toLocalFolder(QUrl::fromLocalFile(QStringLiteral("/media/My Stick"))),
        QStringLiteral("/media/My Stick/"));
}

QTEST_GUILESS_MAIN(TestFileSystemFolders)
#include "tst_filesystemfolders.moc"
