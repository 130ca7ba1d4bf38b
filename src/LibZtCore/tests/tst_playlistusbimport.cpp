/*
 * Runs whole playlist imports against a simulated stick and checks what each one leaves behind. A
 * test first puts an archive on the stick, packed by the real tar or written byte by byte, then
 * importToTheEnd() mounts the stick, starts the import and waits for its finished signal. The test
 * then compares the status text, the success flag, the media folders and the download folder. The
 * fixture, the import and the work folder are built anew for each test function and data row, so
 * the archive has to be written within the test and before the stick is mounted.
 */
#include "FileSystemFixture.h"
#include "TarTestHelpers.h"

#include "LogTestHelpers.h"
#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"
#include "media/PlaylistUsbImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

// Four GiB. Q_INT64_C makes the whole product 64-bit, since 4 * 1024 * 1024 * 1024 = 4294967296
// does not fit in a 32-bit int.
qint64 const c_plentyOfSpace = Q_INT64_C(4) * 1024 * 1024 * 1024;

// Anything that is not an array is written as an object, so a plain string or number would come
// out as an empty object.
QByteArray json(QJsonValue const &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
}

// The three steps cover three ways to name a file: a full address with type 1, a bare name with
// type 2, and a path without a type. The last part of the url is the file name, so the archive
// must hold clip.mp4, pic.png and logo.jpg. clip.mp4 is expected in the videos folder and the
// other two in the images folder, which means that a .jpg without a type still counts as an image.
QJsonArray validDescription()
{
    return QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("p1") },
        { QStringLiteral("name"), QStringLiteral("Morning") },
        { QStringLiteral("steps"),
            QJsonArray { QJsonObject { { QStringLiteral("url"), QStringLiteral("http://cloud/x/clip.mp4") },
                             { QStringLiteral("type"), 1 } },
                QJsonObject { { QStringLiteral("url"), QStringLiteral("pic.png") }, { QStringLiteral("type"), 2 } },
                QJsonObject { { QStringLiteral("url"), QStringLiteral("b/logo.jpg") } } } } } };
}

} // namespace

// The import of a playlist archive from a USB stick, with the real tar, hostile archives written here and the
// media folders of a temporary path table.
class TestPlaylistUsbImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void presenceFollowsTheDevice();
    void endings_data();
    void endings();
    void successCopiesAndHandsOnTheMessage();
    void existingFilesAreLeftAlone();
    void failingTar_data();
    void failingTar();
    void runsOffTheMainThreadOnce();
    void stepFileNames_data();
    void stepFileNames();

private:
    // Put together on each call because the stick's folder changes with the fixture. It needs
    // m_fixture to be set.
    QString archive() const { return m_fixture->stick() + QStringLiteral("/playlist.tgz"); }
    // A gzip archive made by the real tar from the files (name and content).
    bool packArchive(QMap<QString, QByteArray> const &files);
    // Mounts the stick and runs one import to its end.
    bool importToTheEnd();
    // Plain files directly in the download folder. QDir::Files without QDir::Hidden leaves out
    // subfolders and names that begin with a dot.
    QStringList downloadFiles() const;
    // Files below the resources folder outside the download folder and the two "playlistMedia/" folders.
    QStringList filesOutsideMedia() const;

    // Must outlive m_import, which is built on its utility().
    std::unique_ptr<FileSystemFixture> m_fixture;
    std::unique_ptr<PlaylistUsbImport> m_import;
    // Scratch folder for the files to pack, for the fake tar script and for the "outsider" path
    // that a hostile archive tries to reach.
    std::unique_ptr<QTemporaryDir> m_work;
};

// Qt Test calls this before each test function and again before each data row, so changes to the
// tar mapping or the free space do not carry over. The archive time limit is not part of the
// fixture and has to be restored by the test that changes it.
void TestPlaylistUsbImport::init()
{
    m_fixture = std::make_unique<FileSystemFixture>();
    m_work = std::make_unique<QTemporaryDir>();
    // The import's calls to tar reach the real program by default. failingTar() and
    // runsOffTheMainThreadOnce() replace this mapping.
    m_fixture->system.setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    // Enough room for the small archives of these tests. The "large" row of endings() lowers the
    // value again.
    m_fixture->setFreeSpace(path->videosFolderPath(), c_plentyOfSpace);
    m_import = std::make_unique<PlaylistUsbImport>(m_fixture->utility());
    // downloadFiles() and filesOutsideMedia() build on this folder. A failure here makes Qt Test
    // skip the test function.
    QCOMPARE(m_import->downloadFolder(), path->resFolderPath() + QStringLiteral("playlistUpdate/"));
}

void TestPlaylistUsbImport::cleanup()
{
    // The import goes first because it was constructed with the fixture's utility.
    m_import.reset();
    m_fixture.reset();
    m_work.reset();
}

// Writes the files into m_work and lets tar pack them from there. Returns false when a file cannot
// be written or tar fails, so callers wrap it in QVERIFY or keep the result. It starts tar through
// QProcess directly, so a fake tar set in the fixture does not affect it.
bool TestPlaylistUsbImport::packArchive(QMap<QString, QByteArray> const &files)
{
    QStringList names;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // Joined by hand: QDir would read a name that begins with ":" as a resource.
        if (!FileSystemFixture::writeFile(m_work->path() + QLatin1Char('/') + it.key(), it.value()))
            return false;
        names.append(it.key());
    }
    QProcess tar;
    // -C makes tar change to the work folder first, so the members carry the bare names from the
    // map and not absolute paths. The "--" ends the options, so a name that begins with a dash is
    // still read as a file.
    tar.start(QStringLiteral("tar"),
        QStringList { QStringLiteral("-czf"), archive(), QStringLiteral("-C"), m_work->path(), QStringLiteral("--") }
            + names);
    // exitCode() means something only after a normal exit, so the exit status is tested before it.
    return tar.waitForFinished() && tar.exitStatus() == QProcess::NormalExit && tar.exitCode() == 0;
}

// The archive must already be on the stick, as its presence is noted at the mount. False means
// that no playlist was seen, that the import did not start, or that it did not finish exactly once
// within 20 seconds. True says nothing about success: a refused archive also ends properly, and
// the caller checks the status text.
bool TestPlaylistUsbImport::importToTheEnd()
{
    m_fixture->mountStick();
    if (!m_import->containsPlaylist())
        return false;
    // Connected before the start, so that an early signal is not missed.
    QSignalSpy finished(m_import.get(), &PlaylistUsbImport::importProcessFinished);
    m_import->startImport();
    // startImport() must have raised the flag by the time it returns. The work itself goes on
    // while finished.wait() turns the event loop.
    if (!m_import->importInProgress())
        return false;
    if (!finished.wait(20000) || finished.count() != 1)
        return false;
    return !m_import->importInProgress();
}

QStringList TestPlaylistUsbImport::downloadFiles() const
{
    return QDir(m_import->downloadFolder()).entryList(QDir::Files);
}

// The names are relative to the resources folder. endings() takes this list before and after an
// import and compares the two, so files that were there from the start do no harm.
QStringList TestPlaylistUsbImport::filesOutsideMedia() const
{
    QString const resources = path->resFolderPath();
    QStringList outside;
    for (QString const &file : FileSystemFixture::filesBelow(resources)) {
        QString const absolute = resources + file;
        // A comparison of path prefixes. The closing slash in "playlistMedia/" matters: a plain
        // file named "playlistMedia", as the "copy" row creates, does not match and is listed as
        // outside.
        if (!absolute.startsWith(m_import->downloadFolder())
            && !absolute.startsWith(path->videosFolderPath() + QStringLiteral("playlistMedia/"))
            && !absolute.startsWith(path->imagesFolderPath() + QStringLiteral("playlistMedia/")))
            outside.append(file);
    }
    return outside;
}

void TestPlaylistUsbImport::presenceFollowsTheDevice()
{
    QSignalSpy presence(m_import.get(), &PlaylistUsbImport::containsPlaylistChanged);
    m_fixture->mountStick();
    // A mount without an archive still emits the signal once, with false, although the value was
    // false before.
    QVERIFY(!m_import->containsPlaylist());
    QCOMPARE(presence.count(), 1);
    QCOMPARE(presence.at(0).at(0).toBool(), false);
    // Without a playlist the start is ignored: the flag stays down and tar is not called, not even
    // to list the archive.
    m_import->startImport();
    QVERIFY(!m_import->importInProgress());
    QVERIFY(!m_fixture->system.commandLines().join(QLatin1Char('\n')).contains(QStringLiteral("tar")));

    // Written while the stick is still mounted, yet the presence changes only at the next mount.
    // The content is no archive at all, which shows that the name of the file is enough for
    // containsPlaylist().
    QVERIFY(FileSystemFixture::writeFile(archive(), "not looked into"));
    // Taking the stick away emits nothing here, so the count stays at 1.
    m_fixture->mountStick(false);
    QCOMPARE(presence.count(), 1);
    QVERIFY(!m_import->containsPlaylist());
    m_fixture->mountStick();
    QCOMPARE(presence.count(), 2);
    QCOMPARE(presence.at(1).at(0).toBool(), true);
    QVERIFY(m_import->containsPlaylist());
}

// The kind selects the archive that endings() builds and the status is the exact text expected at
// the end. A new row needs a branch of its own there, as an unknown kind leaves "written" false
// and fails.
void TestPlaylistUsbImport::endings_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("status");

    QString const uncompression = QStringLiteral("Error during uncompression of the archive; import stopped.");
    QString const badJson = QStringLiteral("Json file not correctly formed.");
    QTest::newRow("empty description") << QByteArray("empty")
                                       << QStringLiteral("Playlists and medias successfully imported");
    QTest::newRow("top level object") << QByteArray("object") << badJson;
    QTest::newRow("playlist without steps") << QByteArray("no steps") << badJson;
    QTest::newRow("playlist without id") << QByteArray("no id") << badJson;
    QTest::newRow("not json") << QByteArray("garbled") << badJson;
    QTest::newRow("no description") << QByteArray("no json") << QStringLiteral("Json file impossible to find.");
    QTest::newRow("step naming a missing file") << QByteArray("missing") << QStringLiteral("File not found.");
    QTest::newRow("step naming a hidden file") << QByteArray("hidden") << QStringLiteral("File not found.");
    QTest::newRow("step naming the parent") << QByteArray("parent") << QStringLiteral("File not found.");
    QTest::newRow("step naming a folder") << QByteArray("folder") << QStringLiteral("File not found.");
    // Qt would read the name as a resource: the file is still the one unpacked.
    QTest::newRow("name that reads as a resource")
        << QByteArray("colon") << QStringLiteral("Playlists and medias successfully imported");
    QTest::newRow("copy refused") << QByteArray("copy") << QStringLiteral("File copy failed. Import stopped.");
    QTest::newRow("absolute member") << QByteArray("absolute") << uncompression;
    QTest::newRow("climbing member") << QByteArray("climbing") << uncompression;
    QTest::newRow("symbolic link") << QByteArray("symlink") << uncompression;
    QTest::newRow("hard link") << QByteArray("hardlink") << uncompression;
    QTest::newRow("device") << QByteArray("device") << uncompression;
    QTest::newRow("larger than the free space") << QByteArray("large") << uncompression;
    QTest::newRow("not an archive") << QByteArray("not tar") << uncompression;
}

// The aftermath is the same for all rows: the download folder is empty and nothing new lies
// outside the media folders. Just the "colon" row may leave a media file.
void TestPlaylistUsbImport::endings()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, status);

    // A bare playlist object. Used as it is, it makes the "top level object" row; wrapped in an
    // array it is the valid description that most refused archives carry, so that their ending
    // comes from the bad member and not from the json.
    QJsonObject const playlist { { QStringLiteral("id"), QStringLiteral("p") },
        { QStringLiteral("steps"),
            QJsonArray { QJsonObject { { QStringLiteral("url"), QStringLiteral("a.png") } } } } };
    QByteArray const described = json(QJsonArray { playlist });
    // Named by the absolute member and by the target of the symbolic link. It must not exist after
    // the import.
    QString const outsider = m_work->filePath(QStringLiteral("outsider"));
    auto withStep = [](QString const &url) {
        return json(QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("p") },
            { QStringLiteral("steps"), QJsonArray { QJsonObject { { QStringLiteral("url"), url } } } } } });
    };
    // Stores the given bytes as the archive, for members that packArchive() does not produce. The
    // type characters are those of the tar format: '0' is a regular file, '1' a hard link, '2' a
    // symbolic link and '3' a character device.
    auto raw = [this](QByteArray const &bytes) { return FileSystemFixture::writeFile(archive(), bytes); };
    QByteArray const a("a");
    bool written = false;
    // Several rows pack a near miss. "no json" holds a valid description, but under the name
    // d.json.txt. "hidden" asks for x/.a.png, whose last part is .a.png, while a.png is in the
    // archive and must not be taken instead. "parent" asks for a.png/.., whose last part is "..".
    // "folder" names sub, which exists after unpacking but is not a file.
    if (kind == "empty")
        written = packArchive({ { QStringLiteral("d.json"), "[]" } });
    else if (kind == "object")
        written = packArchive({ { QStringLiteral("d.json"), json(playlist) }, { QStringLiteral("a.png"), a } });
    else if (kind == "no steps")
        written = packArchive(
            { { QStringLiteral("d.json"), json(QJsonArray { QJsonObject { { QStringLiteral("id"), 1 } } }) } });
    else if (kind == "no id")
        written = packArchive({ { QStringLiteral("d.json"),
            json(QJsonArray { QJsonObject { { QStringLiteral("steps"), QJsonArray() } } }) } });
    else if (kind == "garbled")
        written = packArchive({ { QStringLiteral("d.json"), "[{\"id\": " } });
    else if (kind == "no json")
        written = packArchive({ { QStringLiteral("a.png"), a }, { QStringLiteral("d.json.txt"), described } });
    else if (kind == "missing")
        written = packArchive({ { QStringLiteral("d.json"), described } });
    else if (kind == "hidden")
        written = packArchive(
            { { QStringLiteral("d.json"), withStep(QStringLiteral("x/.a.png")) }, { QStringLiteral("a.png"), a } });
    else if (kind == "parent")
        written = packArchive(
            { { QStringLiteral("d.json"), withStep(QStringLiteral("a.png/..")) }, { QStringLiteral("a.png"), a } });
    else if (kind == "folder")
        written = packArchive(
            { { QStringLiteral("d.json"), withStep(QStringLiteral("sub")) }, { QStringLiteral("sub/a.png"), a } });
    else if (kind == "absolute")
        written = raw(tarMember("d.json", '0', described) + tarMember(outsider.toUtf8(), '0', a) + tarEnd());
    else if (kind == "climbing")
        written = raw(tarMember("d.json", '0', described) + tarMember("../../../outsider", '0', a) + tarEnd());
    else if (kind == "symlink")
        written = raw(
            tarMember("d.json", '0', described) + tarMember("a.png", '2', QByteArray(), outsider.toUtf8()) + tarEnd());
    else if (kind == "hardlink")
        written = raw(tarMember("d.json", '0', described) + tarMember("a.png", '1', QByteArray(), "d.json") + tarEnd());
    else if (kind == "device")
        written = raw(tarMember("d.json", '0', described) + tarMember("a.png", '3') + tarEnd());
    else if (kind == "large") {
        // Free space of the media file system: the margin and one KiB.
        qint64 const margin = m_fixture->utility()->remainingDiskSpaceMargin(path->videosFolderPath());
        // Once the margin is taken off, 1024 bytes are left for unpacking. The member a.png alone
        // has 2048, so the archive is refused before anything reaches the media folders.
        m_fixture->setFreeSpace(path->videosFolderPath(), margin + 1024);
        written = raw(tarMember("d.json", '0', described) + tarMember("a.png", '0', QByteArray(2048, 'x')) + tarEnd());
    } else if (kind == "colon") {
        written = packArchive(
            { { QStringLiteral("d.json"), withStep(QStringLiteral(":a.png")) }, { QStringLiteral(":a.png"), a } });
    } else if (kind == "copy") {
        // A file where the images' "playlistMedia/" folder belongs.
        written = FileSystemFixture::writeFile(path->imagesFolderPath() + QStringLiteral("playlistMedia"), a)
            && packArchive({ { QStringLiteral("d.json"), described }, { QStringLiteral("a.png"), a } });
    } else if (kind == "not tar")
        written = raw(QByteArray(4096, 'z'));
    // Without this check a row whose archive could not be written would fail later with a
    // misleading message.
    QVERIFY(written);
    // Taken after the archive and the blocking file of the "copy" row are in place, so both lists
    // contain them.
    QStringList const outside = filesOutsideMedia();

    QVERIFY(importToTheEnd());
    QCOMPARE(m_import->importFinishedStatus(), status);
    // Derived from the kind and not from the status text, so that flag and text are checked
    // independently.
    bool const success = kind == "empty" || kind == "colon";
    QCOMPARE(m_import->playlistImportSuccessfull(), success);
    QVERIFY(downloadFiles().isEmpty());
    QVERIFY(!QFileInfo::exists(outsider));
    QVERIFY(!QFileInfo::exists(path->resFolderPath() + QStringLiteral("outsider")));
    QCOMPARE(filesOutsideMedia(), outside);
    QVERIFY(FileSystemFixture::filesBelow(path->videosFolderPath() + QStringLiteral("playlistMedia")).isEmpty());
    // The copied file keeps its colon. In the "copy" row this path is a regular file, and the list
    // is expected to be empty as well.
    QCOMPARE(FileSystemFixture::filesBelow(path->imagesFolderPath() + QStringLiteral("playlistMedia")),
        kind == "colon" ? QStringList { QStringLiteral(":a.png") } : QStringList());
}

void TestPlaylistUsbImport::successCopiesAndHandsOnTheMessage()
{
    QJsonArray const description = validDescription();
    QVERIFY(packArchive({ { QStringLiteral("list.json"), json(description) }, { QStringLiteral("clip.mp4"), "video" },
        { QStringLiteral("pic.png"), "picture" }, { QStringLiteral("logo.jpg"), "logo" } }));
    QSignalSpy message(m_import.get(), &PlaylistUsbImport::simulateNewMessageIncomming);
    QSignalSpy finished(m_import.get(), &PlaylistUsbImport::importProcessFinished);
    // The message follows the end, after the download folder has been emptied.
    QStringList seenAtMessage;
    // Records the state at the moment of the signal: the names left in the download folder,
    // followed by the number of finished signals so far. The expected list { "1" } therefore means
    // no files left and the finished signal already sent.
    connect(m_import.get(), &PlaylistUsbImport::simulateNewMessageIncomming, this,
        [&] { seenAtMessage = downloadFiles() << QString::number(finished.count()); });
    QVERIFY(importToTheEnd());

    QCOMPARE(m_import->importFinishedStatus(), QStringLiteral("Playlists and medias successfully imported"));
    QVERIFY(m_import->playlistImportSuccessfull());
    QCOMPARE(seenAtMessage, QStringList { QStringLiteral("1") });
    QCOMPARE(FileSystemFixture::readFile(path->videosFolderPath() + QStringLiteral("playlistMedia/clip.mp4")),
        QByteArray("video"));
    QCOMPARE(FileSystemFixture::readFile(path->imagesFolderPath() + QStringLiteral("playlistMedia/pic.png")),
        QByteArray("picture"));
    QCOMPARE(FileSystemFixture::readFile(path->imagesFolderPath() + QStringLiteral("playlistMedia/logo.jpg")),
        QByteArray("logo"));
    QVERIFY(downloadFiles().isEmpty());

    QCOMPARE(message.count(), 1);
    QByteArray const text = message.at(0).at(0).toByteArray();
    QJsonParseError error;
    QJsonDocument const document = QJsonDocument::fromJson(text, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The indented form of QJsonDocument puts four spaces before a top level key.
    QVERIFY(text.contains("\n    \"payload"));
    QJsonObject const object = document.object();
    // QJsonObject returns its keys sorted, so the order in this list is fixed.
    QCOMPARE(object.keys(), (QStringList { QStringLiteral("payload"), QStringLiteral("payloadUUID") }));
    QCOMPARE(object.value(QStringLiteral("payloadUUID")).toString(), QStringLiteral("PLAYLIST_DOWNLOAD"));
    QString const payload = object.value(QStringLiteral("payload")).toString();
    QCOMPARE(payload, QString::fromUtf8(QJsonDocument(description).toJson(QJsonDocument::Indented)));

    // A device change clears the success.
    m_fixture->mountStick(false);
    QVERIFY(!m_import->playlistImportSuccessfull());
}

// A media file that is already there is neither overwritten nor treated as an error. The import
// still succeeds and copies the other files.
void TestPlaylistUsbImport::existingFilesAreLeftAlone()
{
    QString const existing = path->imagesFolderPath() + QStringLiteral("playlistMedia/pic.png");
    QVERIFY(FileSystemFixture::writeFile(existing, "already here"));
    QVERIFY(packArchive(
        { { QStringLiteral("list.json"), json(validDescription()) }, { QStringLiteral("clip.mp4"), "video" },
            { QStringLiteral("pic.png"), "new picture" }, { QStringLiteral("logo.jpg"), "logo" } }));
    QVERIFY(importToTheEnd());
    QVERIFY(m_import->playlistImportSuccessfull());
    QCOMPARE(FileSystemFixture::readFile(existing), QByteArray("already here"));
    QCOMPARE(FileSystemFixture::readFile(path->imagesFolderPath() + QStringLiteral("playlistMedia/logo.jpg")),
        QByteArray("logo"));
}

void TestPlaylistUsbImport::failingTar_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: the program cannot start
    // Milliseconds; -1 keeps the limit that is in force.
    QTest::addColumn<int>("timeLimitMs");

    QTest::newRow("cannot start") << QByteArray() << -1;
    QTest::newRow("non-zero exit") << QByteArray("#!/bin/sh\nexit 2\n") << -1;
    // The shell sends the signal to itself, so the process ends by a crash and not with an exit
    // code.
    QTest::newRow("crash") << QByteArray("#!/bin/sh\nkill -SEGV $$\n") << -1;
    // exec replaces the shell, so ending the process ends the sleep too and leaves no child
    // behind. The 60 seconds exceed the 20 that importToTheEnd() waits, so the row passes only if
    // the limit of 300 ms takes effect.
    QTest::newRow("past its limit") << QByteArray("#!/bin/sh\nexec sleep 60\n") << 300;
}

void TestPlaylistUsbImport::failingTar()
{
    QFETCH(QByteArray, script);
    QFETCH(int, timeLimitMs);

    // The archive is valid and would import successfully, so the error can come from the program
    // alone.
    QVERIFY(packArchive({ { QStringLiteral("d.json"), "[]" } }));
    QString const program = m_work->filePath(QStringLiteral("fake-tar"));
    if (script.isEmpty()) {
        m_fixture->system.removeRealProgram(QStringLiteral("tar"));
        m_fixture->system.addMissingProgram(QStringLiteral("tar"));
    } else {
        QVERIFY(FileSystemFixture::writeFile(program, script));
        // The script needs the execute permission to be started as a program.
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_fixture->system.setRealProgram(QStringLiteral("tar"), program);
    }
    // The limit is static and shared by the whole process, so the old value is kept here.
    int const previousLimit = FileSystemUtility::archiveTimeLimit();
    if (timeLimitMs > 0)
        FileSystemUtility::setArchiveTimeLimit(timeLimitMs);
    // Stored and checked after the limit is restored: a failing QVERIFY returns at once and would
    // leave the short limit to later tests.
    bool const ended = importToTheEnd();
    FileSystemUtility::setArchiveTimeLimit(previousLimit);
    QVERIFY(ended);
    QCOMPARE(
        m_import->importFinishedStatus(), QStringLiteral("Error during uncompression of the archive; import stopped."));
    QVERIFY(!m_import->playlistImportSuccessfull());
}

// Holds the import inside its first tar call and checks that the main thread stays free and that
// further starts are ignored. The outcome of the import is not checked, because the action that
// replaces tar unpacks nothing.
void TestPlaylistUsbImport::runsOffTheMainThreadOnce()
{
    QVERIFY(packArchive({ { QStringLiteral("d.json"), "[]" } }));
    m_fixture->system.removeRealProgram(QStringLiteral("tar"));
    QSemaphore entered;
    QSemaphore release;
    // exchange() returns the previous value, so the first tar call finds false and waits, while
    // later calls find true and pass. It is atomic, like onMainThread, because the action runs on
    // another thread than the checks.
    std::atomic<bool> held { false };
    QThread *const mainThread = QThread::currentThread();
    std::atomic<bool> onMainThread { false };
    m_fixture->system.setAction(QStringLiteral("tar"), [&](WindowsTools::Invocation const &) {
        if (QThread::currentThread() == mainThread)
            onMainThread = true;
        if (!held.exchange(true)) {
            entered.release();
            release.acquire();
        }
    });
    m_fixture->mountStick();
    QVERIFY(m_import->containsPlaylist());
    QSignalSpy finished(m_import.get(), &PlaylistUsbImport::importProcessFinished);
    m_import->startImport();
    // The second start comes before the event loop has turned, the third one below while tar is
    // held. Both must have no effect.
    m_import->startImport();
    // Blocks the main thread without turning its events, so the import has to reach tar without
    // help from the main event loop.
    QVERIFY(entered.tryAcquire(1, 20000));
    // The main thread's events turn while tar is held.
    bool ticked = false;
    QTimer::singleShot(0, this, [&ticked] { ticked = true; });
    QTRY_VERIFY(ticked);
    m_import->startImport();
    QVERIFY(m_import->importInProgress());
    QCOMPARE(finished.count(), 0);
    // Must come before the wait, as the import cannot end while its thread sits in acquire().
    release.release();
    QVERIFY(finished.wait(20000));
    QVERIFY(!onMainThread);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!m_import->importInProgress());
    int extractions = 0;
    for (WindowsTools::Invocation const &call : m_fixture->system.calls()) {
        // Counts unpacking only. Tar calls without -x are left out.
        if (call.program == QLatin1String("tar") && call.arguments.contains(QStringLiteral("-x")))
            ++extractions;
    }
    QCOMPARE(extractions, 1);
}

void TestPlaylistUsbImport::stepFileNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QStringLiteral("clip.mp4") << QStringLiteral("clip.mp4");
    QTest::newRow("address") << QStringLiteral("https://host/a/b/clip.mp4") << QStringLiteral("clip.mp4");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("trailing slash") << QStringLiteral("a/b/") << QString();
    QTest::newRow("dot") << QStringLiteral("a/.") << QString();
    QTest::newRow("dot dot") << QStringLiteral("..") << QString();
    QTest::newRow("hidden") << QStringLiteral(".profile") << QString();
    QTest::newRow("backslash") << QStringLiteral("..\\..\\etc") << QString();
}

void TestPlaylistUsbImport::stepFileNames()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(PlaylistUsbImport::stepFileName(url), name);
}

// Creates an application object without a GUI, which is enough for the event loop that the signals
// and timers need.
QTEST_GUILESS_MAIN(TestPlaylistUsbImport)
#include "tst_playlistusbimport.moc"
