/*
 * Runs RotatingLogFile against real files in a temporary folder: rotation at the size limit,
 * compression, clearing, reading back by line and page, error reports and writing from several
 * threads. Most tests get their object from openFile, which sets the limit in bytes and opens the
 * file; those about names or about openForAppend build it themselves. For a primary file P, the
 * older contents are P.1, P.2 and so on, with higher numbers for older text, and the expected
 * contents are listed in that order. Several tests place files beside P by hand, to set up a state
 * without having to write until it arises.
 */
#include "ConsoleCapture.h"
#include "LogTestHelpers.h"
#include "RotatingLogFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// also calls QFile::exists.
QByteArray readAll(QString const &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Replaces the whole content without going through RotatingLogFile. A failed open marks the test
// as failed, but QVERIFY returns only from this helper and the caller carries on.
void writeRaw(QString const &name, QByteArray const &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

class TestRotatingLogFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees
    // files left by another.
    void init();

    void maximumSizeFromMiB();
    void names();
    void deletedNames();
    void notReadyRefusesWrites();
    void primaryNameFixedWhileOpen();

    void rotation_data();
    void rotation();
    void writeLongerThanLimit();
    void missingSecondariesAreNoError();
    void noSecondaryFileKeepsWithinLimit();
    void compressedRotationArchivesCurrentFile();
    void failedCompressionIsReported();

    void deleteFileSetsAside();
    void deleteFileWithoutStorage();
    void deleteFileThatStays_data();
    void deleteFileThatStays();

    void logLines_data();
    void logLines();
    void totalContent();
    void pageContent_data();
    void pageContent();

    void unwritableFolderReportedOnce();
    void fullDiskReportedOnce();
    void concurrentWritersKeepWholeLines();

private:
    // Returns an open file whose limit is given in bytes, which lets the rotation tests work with
    // a few short lines.
    std::unique_ptr<RotatingLogFile> openFile(
        QString const &name, qint64 maximumSize, int secondaries, bool compress = false);
    QString path(QString const &name) const { return m_dir->filePath(name); }

    // Replacing or destroying it deletes the folder with all files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRotatingLogFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

std::unique_ptr<RotatingLogFile> TestRotatingLogFile::openFile(
    QString const &name, qint64 maximumSize, int secondaries, bool compress)
{
    auto file
        = std::make_unique<RotatingLogFile>(RotatingLogFileConfiguration { 1.0f, secondaries, compress }, nullptr);
    // Overrides the 1 MiB from the configuration, as whole bytes are easier to count in the tests.
    file->maximumSize = maximumSize;
    // The name has to come before the open, since setPrimaryFilename refuses a file that is
    // already open. Opening in append mode also creates the file, so it exists with size 0 before
    // the first write.
    file->setPrimaryFilename(path(name));
    file->file.open(QIODevice::Append);
    return file;
}

void TestRotatingLogFile::maximumSizeFromMiB()
{
    RotatingLogFile file(RotatingLogFileConfiguration { 2.5f, 3, false }, nullptr);
    // 2.5 * 1048576 is exactly 2621440.
    QCOMPARE(file.maximumSize, qint64(2621440));
    QCOMPARE(file.secondaryFilesCount, 3);
    file.setMaximumSizeMiB(0.001);
    // 0.001 * 1048576 is 1048.576, and the fraction is dropped.
    QCOMPARE(file.maximumSize, qint64(1048));
    QVERIFY(!file.isReady());
}

// Names are worked out from text alone, so nothing needs to exist on disk. Without a primary name
// the result is empty, and a negative index gives the primary name.
void TestRotatingLogFile::names()
{
    RotatingLogFile file(RotatingLogFileConfiguration { 1.0f, 2, false }, nullptr);
    QCOMPARE(file.filename(0), QString());
    QCOMPARE(file.filename(2), QString());
    QVERIFY(file.setPrimaryFilename(QStringLiteral("a.log")));
    QCOMPARE(file.filename(-1), QStringLiteral("a.log"));
    QCOMPARE(file.filename(2), QStringLiteral("a.log.2"));
    QCOMPARE(file.filenames(RotatingLogFile::NewestFirst), (QStringList { "a.log", "a.log.1", "a.log.2" }));
    QCOMPARE(file.filenames(RotatingLogFile::OldestFirst), (QStringList { "a.log.2", "a.log.1", "a.log" }));
    // With a count of -1 even the primary name is left out of the list.
    file.secondaryFilesCount = -1;
    QVERIFY(file.filenames(RotatingLogFile::NewestFirst).isEmpty());
}

void TestRotatingLogFile::deletedNames()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("logs")));
    // The log is reached through a link, yet the expected names contain the folder behind it.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("logs")), m_dir->filePath(QStringLiteral("link"))));
    // Taken from QDir rather than built from m_dir, because the temporary folder may itself lie
    // behind a link.
    QString const canonical = QDir(m_dir->filePath(QStringLiteral("logs"))).canonicalPath();

    RotatingLogFile file(RotatingLogFileConfiguration { 1.0f, 1, false }, nullptr);
    file.setPrimaryFilename(m_dir->filePath(QStringLiteral("link/events.log")));
    QCOMPARE(file.deletedFilenames(RotatingLogFile::NewestFirst),
        (QStringList { canonical + "/events_deleted.log", canonical + "/events_deleted.log.1" }));

    RotatingLogFile plain(RotatingLogFileConfiguration { 1.0f, 0, false }, nullptr);
    plain.setPrimaryFilename(m_dir->filePath(QStringLiteral("logs/journal")));
    // Without a suffix the dot still follows "_deleted", so "journal" becomes "journal_deleted.".
    QCOMPARE(plain.deletedFilenames(RotatingLogFile::OldestFirst), QStringList { canonical + "/journal_deleted." });

    RotatingLogFile nowhere(RotatingLogFileConfiguration { 1.0f, 0, false }, nullptr);
    nowhere.setPrimaryFilename(m_dir->filePath(QStringLiteral("missing/x.log")));
    // The canonical path of a folder that does not exist is empty, which leaves only the slash in
    // front of the name.
    QCOMPARE(nowhere.deletedFilenames(RotatingLogFile::OldestFirst), QStringList { "/x_deleted.log" });
}

// Covers three reasons for a refusal, each answered with -1: no name, a closed file and a limit of
// zero.
void TestRotatingLogFile::notReadyRefusesWrites()
{
    RotatingLogFile unnamed(RotatingLogFileConfiguration { 1.0f, 1, false }, nullptr);
    QCOMPARE(unnamed.write("x"), qint64(-1));

    auto closed = openFile(QStringLiteral("closed.log"), 100, 1);
    closed->file.close();
    QCOMPARE(closed->write("x"), qint64(-1));

    // This file is open, so only the limit stands in the way. The refusal must come before any
    // rotation: the file stays empty and no secondary appears.
    auto zero = openFile(QStringLiteral("zero.log"), 0, 1);
    QCOMPARE(zero->write(QByteArray("x")), qint64(-1));
    QCOMPARE(QFileInfo(path(QStringLiteral("zero.log"))).size(), qint64(0));
    QVERIFY(!QFile::exists(path(QStringLiteral("zero.log.1"))));
}

void TestRotatingLogFile::primaryNameFixedWhileOpen()
{
    LogLineCatcher catcher;
    auto file = openFile(QStringLiteral("first.log"), 100, 1);
    QVERIFY(!file->setPrimaryFilename(path(QStringLiteral("second.log"))));
    QCOMPARE(file->filename(0), path(QStringLiteral("first.log")));
    // The whole message is compared, with the function signature in front and the space at the
    // end.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        QStringList { "bool RotatingLogFile::setPrimaryFilename(const QString&) File is already opened ! " });
    // Closing lifts the refusal, and the secondary names follow the new primary name at once.
    file->file.close();
    QVERIFY(file->setPrimaryFilename(path(QStringLiteral("second.log"))));
    QCOMPARE(file->filename(1), path(QStringLiteral("second.log.1")));
}

void TestRotatingLogFile::rotation_data()
{
    QTest::addColumn<int>("secondaries");
    QTest::addColumn<int>("writes");
    // An empty text also stands for a file that does not exist: after three writes P holds exactly
    // 30 bytes, nothing has rotated and there is no P.1.
    QTest::addColumn<QStringList>("expected"); // content of P, P.1, P.2 ... after the writes
    // Each write is 10 bytes into a file of 30: the fourth write rotates.
    QTest::newRow("at the limit") << 1 << 3 << QStringList { "000000000\n111111111\n222222222\n", "" };
    // The fourth write would make 40 bytes, so the first three lines move to P.1 and the fourth
    // starts a new P.
    QTest::newRow("one secondary") << 1 << 4 << QStringList { "333333333\n", "000000000\n111111111\n222222222\n" };
    QTest::newRow("oldest dropped") << 1 << 7 << QStringList { "666666666\n", "333333333\n444444444\n555555555\n" };
    // Writes 4, 7 and 10 rotate, and the three older files are just enough to keep everything.
    QTest::newRow("three secondaries") << 3 << 10
                                       << QStringList { "999999999\n", "666666666\n777777777\n888888888\n",
                                              "333333333\n444444444\n555555555\n",
                                              "000000000\n111111111\n222222222\n" };
}

void TestRotatingLogFile::rotation()
{
    QFETCH(int, secondaries);
    QFETCH(int, writes);
    QFETCH(QStringList, expected);
    auto file = openFile(QStringLiteral("r.log"), 30, secondaries);
    for (int i = 0; i < writes; ++i)
        QCOMPARE(file->write(QByteArray(9, char('0' + i)) + '\n'), qint64(10));
    for (int k = 0; k < expected.size(); ++k)
        QCOMPARE(QString::fromUtf8(readAll(file->filename(k))), expected.at(k));
    // Shows that the oldest content was dropped and not moved on to a further number.
    QVERIFY(!QFile::exists(file->filename(secondaries + 1)));
}

void TestRotatingLogFile::writeLongerThanLimit()
{
    auto file = openFile(QStringLiteral("long.log"), 2621440, 1);
    file->setMaximumSizeMiB(2.5);
    // 2621430 + 10 reaches the limit of 2621440 exactly and still fits; the 11 bytes after that do
    // not, so they cause the rotation.
    QByteArray const almost(2621430, 'a');
    QCOMPARE(file->write(almost), qint64(almost.size()));
    QCOMPARE(file->write(QByteArray(10, 'b')), qint64(10));
    QVERIFY(!QFile::exists(file->filename(1)));
    QCOMPARE(file->write(QByteArray(11, 'c')), qint64(11));
    QCOMPARE(QFileInfo(file->filename(1)).size(), qint64(2621440));

    // A limit lowered while the file is open applies to the next write. P holds 11 bytes, so the
    // 50 bytes rotate it and are then written whole, although they alone exceed 20. The following
    // short write moves them to P.1 in turn.
    file->maximumSize = 20;
    QByteArray const huge(50, 'h');
    QCOMPARE(file->write(huge), qint64(50));
    QCOMPARE(readAll(file->filename(0)), huge);
    QCOMPARE(readAll(file->filename(1)), QByteArray(11, 'c'));
    QCOMPARE(file->write("next"), qint64(4));
    QCOMPARE(readAll(file->filename(0)), QByteArray("next"));
    QCOMPARE(readAll(file->filename(1)), huge);
}

void TestRotatingLogFile::missingSecondariesAreNoError()
{
    LogLineCatcher catcher;
    auto file = openFile(QStringLiteral("m.log"), 5, 3);
    QCOMPARE(file->write("12345"), qint64(5));
    // Rotates while none of the three secondaries exists. Only P can be moved, and the absent
    // files must not lead to any log line.
    QCOMPARE(file->write("6"), qint64(1));
    QCOMPARE(readAll(file->filename(1)), QByteArray("12345"));
    QVERIFY(!QFile::exists(file->filename(2)));
    QVERIFY(!QFile::exists(file->filename(3)));
    QVERIFY(catcher.lines.isEmpty());
}

// With no secondary, text that no longer fits is discarded. Two writes of 6 bytes would make 12
// against a limit of 10, so each write replaces the one before and only the fifth remains.
void TestRotatingLogFile::noSecondaryFileKeepsWithinLimit()
{
    auto file = openFile(QStringLiteral("zero.log"), 10, 0);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(file->write(QByteArray::number(i) + "abcd\n"), qint64(6));
    QCOMPARE(readAll(file->filename(0)), QByteArray("4abcd\n"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList { "zero.log" });
}

void TestRotatingLogFile::compressedRotationArchivesCurrentFile()
{
    auto file = openFile(QStringLiteral("c.log"), 100, 2, true);
    QStringList written;
    for (int i = 0; i < 40; ++i) {
        // A line is 17 bytes, so five of them take 85 of the 100 bytes and a sixth calls for a
        // rotation.
        QByteArray const line = QByteArray("line ") + QByteArray::number(i).rightJustified(3, '0') + " of text\n";
        written.append(QString::fromUtf8(line));
        QCOMPARE(file->write(line), qint64(line.size()));
    }
    // Lets events queued for this thread run before the folder is inspected.
    QCoreApplication::processEvents();
    // The current file stays within its limit; older content sits in two archives, nothing uncompressed.
    QVERIFY(QFileInfo(file->filename(0)).size() <= 100);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList { "c.log", "c.log.1.tar.gz", "c.log.2.tar.gz" }));

    QProcess tar;
    // Unpacks the newest archive to standard output, so no extra file appears in the folder. The
    // test needs a tar program on the system.
    tar.start(QStringLiteral("tar"), { QStringLiteral("-xzOf"), file->filename(1) + QStringLiteral(".tar.gz") });
    QVERIFY(tar.waitForFinished());
    QString const newest = QString::fromUtf8(tar.readAllStandardOutput());
    QString const current = QString::fromUtf8(readAll(file->filename(0)));
    // The newest archive followed by the current file must be the unbroken end of all that was
    // written, so no line is lost or doubled between the two.
    QVERIFY2(written.join(QString()).endsWith(newest + current), qPrintable(newest));
    // Needed because an empty archive text would pass the check above unnoticed.
    QVERIFY(!newest.isEmpty());
}

void TestRotatingLogFile::failedCompressionIsReported()
{
    LogLineCatcher catcher;
    auto file = openFile(QStringLiteral("f.log"), 100, 1, true);
    QSignalSpy done(file.get(), &RotatingLogFile::workCompleted);
    QString const missing = path(QStringLiteral("absent.txt"));
    // Called directly on a file that does not exist. The signal still arrives, once, and carries
    // an empty text.
    RotatingLogFile::compressFile(missing, file.get());
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toString(), QString());
    // Only lines with this phrase are compared, so other errors logged on the way do not matter.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error).filter(QStringLiteral("Failed to compress")),
        QStringList { "static void RotatingLogFile::compressFile(const QString&, RotatingLogFile*) Failed to "
                      "compress  \""
            + missing + "\" " });

    // A compression that worked removes the archived file.
    writeRaw(path(QStringLiteral("done.txt")), "x\n");
    // The archive is named after the first secondary of the log file and not after the file that
    // was packed.
    RotatingLogFile::compressFile(path(QStringLiteral("done.txt")), file.get());
    QVERIFY(!QFile::exists(path(QStringLiteral("done.txt"))));
    QVERIFY(QFile::exists(path(QStringLiteral("f.log.1.tar.gz"))));
}

void TestRotatingLogFile::deleteFileSetsAside()
{
    auto file = openFile(QStringLiteral("events.log"), 10, 1);
    file->enableDeletedFilesStorage(true);
    // The second write would make 14 bytes against a limit of 10, so "first1" is in events.log.1
    // when the clearing starts and both files have to be set aside.
    QCOMPARE(file->write("first1\n"), qint64(7));
    QCOMPARE(file->write("first2\n"), qint64(7));
    QVERIFY(file->deleteFile());
    QCOMPARE(readAll(path(QStringLiteral("events_deleted.log"))), QByteArray("first2\n"));
    QCOMPARE(readAll(path(QStringLiteral("events_deleted.log.1"))), QByteArray("first1\n"));
    QVERIFY(file->isReady());
    QCOMPARE(QFileInfo(path(QStringLiteral("events.log"))).size(), qint64(0));

    // A second clearing replaces the set-aside copy with the content of that moment only.
    QCOMPARE(file->write("second\n"), qint64(7));
    QVERIFY(file->deleteFile());
    QCOMPARE(readAll(path(QStringLiteral("events_deleted.log"))), QByteArray("second\n"));
    // The second clearing found no secondary, yet the set-aside secondary of the first one has to
    // go too, or old and new text would stand side by side.
    QVERIFY(!QFile::exists(path(QStringLiteral("events_deleted.log.1"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("events.log.1"))));
    // Shows that writing goes on in a new events.log and not in the file that was renamed.
    QCOMPARE(file->write("after\n"), qint64(6));
    QCOMPARE(readAll(path(QStringLiteral("events.log"))), QByteArray("after\n"));
}

// Storage is not switched on here, so clearing removes the text: g.log.1 disappears and g.log is
// back, empty and open.
void TestRotatingLogFile::deleteFileWithoutStorage()
{
    auto file = openFile(QStringLiteral("g.log"), 5, 1, false);
    QCOMPARE(file->write("12345"), qint64(5));
    QCOMPARE(file->write("678"), qint64(3));
    // Made by hand beside a file that does not compress; clearing leaves it alone.
    writeRaw(path(QStringLiteral("g.log.1.tar.gz")), "archive");
    QVERIFY(file->deleteFile());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList { "g.log", "g.log.1.tar.gz" }));
    QCOMPARE(QFileInfo(path(QStringLiteral("g.log"))).size(), qint64(0));
    QVERIFY(file->isReady());
}

void TestRotatingLogFile::deleteFileThatStays_data()
{
    QTest::addColumn<bool>("setAside");
    QTest::addColumn<QString>("held"); // a folder under this name stops the clearing, even for root
    QTest::newRow("set aside") << true << "d_deleted.log";
    QTest::newRow("removed") << false << "d.log.1";
}

void TestRotatingLogFile::deleteFileThatStays()
{
    QFETCH(bool, setAside);
    QFETCH(QString, held);
    auto file = openFile(QStringLiteral("d.log"), 100, 1);
    file->enableDeletedFilesStorage(setAside);
    QCOMPARE(file->write("kept\n"), qint64(5));
    // The inner folder keeps the blocking one from being empty, so it can be neither replaced by a
    // file nor removed by a plain rmdir.
    QVERIFY(QDir().mkpath(path(held) + QStringLiteral("/inside")));
    QVERIFY(!file->deleteFile());
    // What could not go stays as it was, and the file goes on taking lines.
    QCOMPARE(readAll(path(QStringLiteral("d.log"))), setAside ? QByteArray("kept\n") : QByteArray());
    QVERIFY(QFileInfo(path(held)).isDir());
    QVERIFY(file->isReady());
    QCOMPARE(file->write("next\n"), qint64(5));
}

void TestRotatingLogFile::logLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("blank lines merge") << QByteArray("a\n\nb\n") << QStringList { "a", "b" };
    QTest::newRow("carriage return kept") << QByteArray("a\r\nb") << QStringList { "a\r", "b" };
    // The length is passed because the constructor would otherwise stop at the first zero byte.
    // Zero bytes act as line breaks, and a run of them counts as one.
    QTest::newRow("zero bytes break") << QByteArray("a\0\0b\n\0c", 7) << QStringList { "a", "b", "c" };
    // Blanks are cut only at the two ends of the whole text; those around the inner line break
    // stay.
    QTest::newRow("outer blanks trimmed") << QByteArray("  a \n b  \n\n") << QStringList { "a ", " b" };
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9\n") << QStringList { QString::fromUtf8("caf\xc3\xa9") };
    // An empty file gives one empty line, whereas a missing file gives no lines at all.
    QTest::newRow("empty file") << QByteArray() << QStringList { "" };
}

void TestRotatingLogFile::logLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    writeRaw(path(QStringLiteral("lines.log")), bytes);
    QCOMPARE(RotatingLogFile::getLogLines(path(QStringLiteral("lines.log"))), lines);
    QVERIFY(RotatingLogFile::getLogLines(path(QStringLiteral("none.log"))).isEmpty());
}

void TestRotatingLogFile::totalContent()
{
    auto file = openFile(QStringLiteral("t.log"), 1000, 2);
    // An existing empty file is one empty line.
    QCOMPARE(file->totalContent(RotatingLogFile::OldestFirst), QStringLiteral("\n"));
    writeRaw(path(QStringLiteral("t.log.1")), "a\nb\n");
    QCOMPARE(file->write("c\nd\n"), qint64(4));
    QCOMPARE(file->totalContent(RotatingLogFile::OldestFirst), QStringLiteral("a\nb\nc\nd\n"));
    // Newest first reverses the lines inside each file as well as the order of the files.
    QCOMPARE(file->totalContent(RotatingLogFile::NewestFirst), QStringLiteral("d\nc\nb\na\n"));
    writeRaw(path(QStringLiteral("t.log.2")), QByteArray());
    // The empty oldest file adds its one empty line, hence the line break at the front.
    QCOMPARE(file->totalContent(RotatingLogFile::OldestFirst), QStringLiteral("\na\nb\nc\nd\n"));
    file->file.close();
    // A closed file gives no content, although its files are still on disk.
    QCOMPARE(file->totalContent(RotatingLogFile::OldestFirst), QString());
}

void TestRotatingLogFile::pageContent_data()
{
    QTest::addColumn<uint>("page");
    QTest::addColumn<uint>("size");
    // Carried as int, a type the data table knows without registration, and cast back in
    // pageContent.
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("expected");
    // Lines 1..25 oldest first: 1..15 in P.1, 16..25 in P.
    auto range = [](int from, int to) {
        QStringList lines;
        for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
            lines.append(QString::number(i));
        return lines.join(QLatin1Char('\n'));
    };
    QTest::newRow("newest page") << 0u << 10u << int(RotatingLogFile::NewestFirst) << range(25, 16);
    QTest::newRow("newest spanning both") << 1u << 10u << int(RotatingLogFile::NewestFirst) << range(15, 6);
    QTest::newRow("oldest second page") << 1u << 10u << int(RotatingLogFile::OldestFirst) << range(11, 20);
    QTest::newRow("oldest spanning both") << 1u << 8u << int(RotatingLogFile::OldestFirst) << range(9, 16);
    // Two pages of ten are skipped, which leaves 5 of the 25 lines.
    QTest::newRow("last partial page") << 2u << 10u << int(RotatingLogFile::NewestFirst) << range(5, 1);
    // Skipping 30 of 25 lines gives an empty text.
    QTest::newRow("beyond the end") << 3u << 10u << int(RotatingLogFile::OldestFirst) << QString();
    QTest::newRow("size zero is everything") << 0u << 0u << int(RotatingLogFile::OldestFirst) << range(1, 25);
}

void TestRotatingLogFile::pageContent()
{
    QFETCH(uint, page);
    QFETCH(uint, size);
    QFETCH(int, order);
    QFETCH(QString, expected);
    auto file = openFile(QStringLiteral("p.log"), 1000, 1);
    QByteArray older;
    for (int i = 1; i <= 15; ++i)
        older += QByteArray::number(i) + '\n';
    writeRaw(path(QStringLiteral("p.log.1")), older);
    // Ten writes of 3 bytes stay far below the limit of 1000, so no rotation disturbs the P.1
    // written by hand.
    for (int i = 16; i <= 25; ++i)
        QCOMPARE(file->write(QByteArray::number(i) + '\n'), qint64(3));
    QCOMPARE(file->pageContent(page, size, static_cast<RotatingLogFile::Order>(order)), expected);
}

void TestRotatingLogFile::unwritableFolderReportedOnce()
{
    // A plain file stands where the folder should be, so opening fails for every user, root
    // included.
    writeRaw(path(QStringLiteral("plainfile")), "x");
    RotatingLogFile file(RotatingLogFileConfiguration { 1.0f, 1, false }, nullptr);
    file.setPrimaryFilename(path(QStringLiteral("plainfile/log.txt")));
    ConsoleCapture console;
    QVERIFY(!file.openForAppend());
    QVERIFY(!file.openForAppend());
    // The write fails too, but two failed opens and one failed write together may produce only a
    // single console line.
    QCOMPARE(file.write("lost\n"), qint64(-1));
    QStringList const lines = console.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("| Error    | RotatingLogFile : Cannot open \"")
                 + path(QStringLiteral("plainfile/log.txt")) + QStringLiteral("\" for appending")),
        qPrintable(lines.first()));
}

void TestRotatingLogFile::fullDiskReportedOnce()
{
    // Opening /dev/full succeeds, but each write to it fails as on a disk without space.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("No /dev/full on this system");
    RotatingLogFile file(RotatingLogFileConfiguration { 1.0f, 1, false }, nullptr);
    file.setPrimaryFilename(QStringLiteral("/dev/full"));
    QVERIFY(file.openForAppend());
    ConsoleCapture console;
    for (int i = 0; i < 3; ++i)
        QCOMPARE(file.write("no room\n"), qint64(-1));
    QStringList const lines = console.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(QStringLiteral("RotatingLogFile : Cannot write to \"/dev/full\"")),
        qPrintable(lines.first()));
    // A failed write does not close the file, so it still counts as ready.
    QVERIFY(file.isReady());
}

void TestRotatingLogFile::concurrentWritersKeepWholeLines()
{
    // Rotations happen while four threads write; enough secondaries keep every line.
    auto file = openFile(QStringLiteral("mt.log"), 4000, 40);
    int const threads = 4;
    int const perThread = 250;
    QList<QThread *> workers;
    // Failures are only counted in the workers and compared later in the test's own thread,
    // because QCOMPARE would merely return from the lambda.
    std::atomic<int> failedWrites { 0 };
    for (int t = 0; t < threads; ++t) {
        // The file is captured by reference and has to outlive the threads, while t is copied
        // because the loop goes on changing it.
        workers.append(QThread::create([&file, &failedWrites, t] {
            for (int i = 0; i < perThread; ++i) {
                QByteArray const line = QStringLiteral("thread %1 line %2 %3\n")
                                            .arg(t)
                                            .arg(i, 3, 10, QLatin1Char('0'))
                                            .arg(QString(40, QLatin1Char('x')))
                                            .toUtf8();
                if (file->write(line) != line.size())
                    ++failedWrites;
            }
        }));
        workers.last()->start();
    }
    for (QThread *worker : qAsConst(workers)) {
        // A QThread must not be deleted while it runs, so the delete is reached only after a
        // successful wait.
        QVERIFY(worker->wait(60000));
        delete worker;
    }
    QCOMPARE(failedWrites.load(), 0);
    QStringList const lines
        = file->totalContent(RotatingLogFile::OldestFirst).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), threads * perThread);
    // Anchored at both ends with a fixed count of x, so a line cut short or mixed with another
    // does not match.
    QRegularExpression const whole(QStringLiteral("^thread (\\d) line (\\d{3}) x{40}$"));
    QVector<int> next(threads, 0);
    for (QString const &line : lines) {
        auto const match = whole.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        int const t = match.captured(1).toInt();
        // Threads may interleave in any way, but the lines of each one must appear in the order
        // written, without gaps. next holds the number each thread is due to show.
        QCOMPARE(match.captured(2).toInt(), next[t]++);
    }
    // Files that were never created report size 0, so the loop can run over every possible name.
    for (int k = 0; k <= 40; ++k)
        QVERIFY(QFileInfo(file->filename(k)).size() <= 4000);
}

QTEST_GUILESS_MAIN(TestRotatingLogFile)
#include "tst_rotatinglogfile.moc"
