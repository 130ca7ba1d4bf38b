/*
 * Exercises ScreenSaverModule, TaskRunnerModule and PlaylistController through their public calls,
 * and judges them by returned values, signal counts and exact log text. Signal spies and log
 * catchers are created just before the step they observe, so their position in a test decides what
 * is counted. The playlist tests work on real files in a temporary folder, and the player test
 * runs a real child process, so these cases depend on the file system and the event loop as well
 * as on the classes.
 */
#include "ConfigurationManagerFixture.h"
#include "TestCoreEnvironment.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "Path.h"
#include "envvar/EnvVars.h"
#include "guimodule/PlaylistController.h"
#include "guimodule/ScreenSaverModule.h"
#include "guimodule/TaskRunnerModule.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using zttools::envvar::EnvVars::QmlScreenSaver;

// The screen saver's choice and its watching of the player, the task runner and the playlist controller.
class TestGuiModules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot ending in _data with the slot of the same name: the first fills the
    // table, the second runs once per row. Renaming one without the other breaks the pair.
    void screenSaverChoice_data();
    void screenSaverChoice();
    void playerOutput_data();
    void playerOutput();
    void screenSaverLeavesVisibility();

    void taskRunner();

    void playlistInOrder_data();
    void playlistInOrder();
    void playlistRandom();
    void playlistRememberedIndex();
    void emptyPlaylist();
};

namespace {

// Videos of the playlist in the videos folder of a temporary path table: one per flag, its file present or
// missing.
struct MediaFolder
{
    // The position of a flag is also the index of its medium in the playlist. For { false, true,
    // true } the playlist gets media0.mp4, media1.mp4 and media2.mp4, but only the last two exist
    // on disk.
    explicit MediaFolder(QList<bool> const &present)
    {
        // Comes first because the videos folder path read below is taken from the table set up
        // here.
        initTestPaths(folder);
        QDir().mkpath(Path::instance()->videosFolderPath());
        for (int i = 0; i < present.size(); ++i) {
            QString const name = QStringLiteral("media%1.mp4").arg(i);
            if (present.at(i)) {
                // The file object is local to this block, so it is flushed and closed before its
                // medium joins the playlist.
                QFile out(Path::instance()->videosFolderPath() + name);
                out.open(QIODevice::WriteOnly);
                out.write("video");
            }
            auto *media = new PlaylistMedia(&playlist);
            media->setType(PlaylistMedia::Video);
            media->setSource(name);
            playlist.addMedia(media);
        }
    }

    // Declared before the playlist and therefore destroyed after it: the directory stays on disk
    // for as long as the playlist lives.
    QTemporaryDir folder;
    VideoPlaylist playlist;
};

} // namespace

void TestGuiModules::screenSaverChoice_data()
{
    // The values streamed into a row must follow the order and types of these columns. The enum
    // values are stored as int and the model is cast back in the test.
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("qmlSwitch");
    QTest::addColumn<bool>("useQml");
    QTest::addColumn<bool>("switchLine");
    int const board = HardwareEnvironment::PlatformBoard;
    int const desktop = HardwareEnvironment::PlatformDesktop;
    // The same model without the switch expects the opposite result on the board, so this row
    // shows that the platform counts and not the model alone.
    QTest::newRow("desktop") << desktop << int(HardwareEnvironment::NewFenzo) << false << true << false;
    QTest::newRow("board, Mursa") << board << int(HardwareEnvironment::Mursa) << false << false << false;
    QTest::newRow("board, VeltaMiravel") << board << int(HardwareEnvironment::VeltaMiravel) << false << false << false;
    QTest::newRow("board, SirkoTouch") << board << int(HardwareEnvironment::SirkoTouch) << false << false << false;
    QTest::newRow("board, SirkoCapacitiveKeys")
        << board << int(HardwareEnvironment::SirkoCapacitiveKeys) << false << false << false;
    QTest::newRow("board, NewFenzo") << board << int(HardwareEnvironment::NewFenzo) << false << false << false;
    // Differs from the row above in the switch alone, which turns the choice to QML and is also
    // the one case that expects the log line. The two models below use QML without the switch and
    // so log nothing about it.
    QTest::newRow("board, NewFenzo, switch") << board << int(HardwareEnvironment::NewFenzo) << true << true << true;
    QTest::newRow("board, Tamber") << board << int(HardwareEnvironment::Tamber) << false << true << false;
    QTest::newRow("board, Hallvik2300") << board << int(HardwareEnvironment::Hallvik2300) << false << true << false;
}

void TestGuiModules::screenSaverChoice()
{
    QFETCH(int, platform);
    QFETCH(int, model);
    QFETCH(bool, qmlSwitch);
    QFETCH(bool, useQml);
    QFETCH(bool, switchLine);
    CoreEnvironmentOptions options;
    options.platform = platform;
    options.model = HardwareEnvironment::MachineModel(model);
    // Must exist before the module is built, since the module makes its choice for the platform
    // and model set here.
    CoreEnvironmentFixture fixture(options);
    // The switch is shared by the whole process. It is put back right after the module is
    // constructed and before the first QCOMPARE, because a failing QCOMPARE returns at once and
    // would leave the changed value to the following rows.
    bool const previous = QmlScreenSaver();
    QmlScreenSaver.set(qmlSwitch);
    LogLineCatcher log;
    ScreenSaverModule module;
    QmlScreenSaver.set(previous);
    QCOMPARE(module.useQmlScreenSaver(), useQml);
    // Reads the same value by name through the meta-object system, the way QML reaches it.
    QCOMPARE(module.property("useQmlScreenSaver").toBool(), useQml);
    QCOMPARE(anyContains(trimmedMessages(log, LogLevel::Info),
                 QStringLiteral("ScreenSaverModule::ScreenSaverModule(QObject*) QML_SCREENSAVER env variable is set "
                                "to 1, using qml screensaver")),
        switchLine);
}

// Each row gives the raw bytes of one stream, the lines expected in the log and whether they count
// as a failure. The markers belong to a stream: ERROR in capitals is a failure on stderr, but an
// ordinary line on stdout.
void TestGuiModules::playerOutput_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("failure");
    QTest::newRow("error in capitals") << "stderr" << QByteArray("decoding\nvpu ERROR 3\n")
                                       << QStringList { "decoding", "vpu ERROR 3" } << true;
    QTest::newRow("error in small letters")
        << "stderr" << QByteArray("decoding\nvpu error 3\n") << QStringList { "decoding", "vpu error 3" } << false;
    QTest::newRow("segmentation fault") << "stderr" << QByteArray("Caught SIGSEGV in main\n")
                                        << QStringList { "Caught SIGSEGV in main" } << true;
    // Empty lines are dropped, so three line feeds leave no log entry at all.
    QTest::newRow("only line feeds") << "stderr" << QByteArray("\n\n\n") << QStringList() << false;
    // The length is given because a QByteArray built from a plain literal would end at the zero
    // byte: 6 bytes for "first\n", 1 for the zero and 6 for "ERROR\n" make 13. The marker behind
    // the zero is neither logged nor taken as a failure.
    QTest::newRow("text after a zero byte")
        << "stderr" << QByteArray("first\n\0ERROR\n", 13) << QStringList { "first" } << false;
    QTest::newRow("g2d failure") << "stdout" << QByteArray("g2d_open: fail with status -27\n")
                                 << QStringList { "g2d_open: fail with status -27" } << true;
    QTest::newRow("allocation failure") << "stdout" << QByteArray("memory alloc size 4096\nalloc failed\n")
                                        << QStringList { "memory alloc size 4096", "alloc failed" } << true;
    // The size message alone is harmless; the row above becomes a failure with the added "alloc
    // failed" line.
    QTest::newRow("allocation without failure")
        << "stdout" << QByteArray("memory alloc size 4096\n") << QStringList { "memory alloc size 4096" } << false;
    QTest::newRow("error marker on stdout") << "stdout" << QByteArray("ERROR\n") << QStringList { "ERROR" } << false;
    QTest::newRow("only line feeds on stdout") << "stdout" << QByteArray("\n\n") << QStringList() << false;
}

// The output of a real program run in the module's process object.
void TestGuiModules::playerOutput()
{
    QFETCH(QString, stream);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, lines);
    QFETCH(bool, failure);
    bool const onError = stream == QLatin1String("stderr");
    ScreenSaverModule module;
    QSignalSpy exited(&module, &ScreenSaverModule::exited);
    LogLineCatcher log;
    // The bytes travel as hex because a program argument cannot carry a zero byte. Two line feeds,
    // for example, are passed as "0a0a".
    module.videoProcess().start(QStringLiteral(ZT_OUTPUT_WRITER), { stream, QString::fromLatin1(text.toHex()) });
    QVERIFY(module.videoProcess().waitForStarted());
    // The macro keeps the event loop running while it waits, which lets the module's read slots
    // receive the output.
    QTRY_VERIFY_WITH_TIMEOUT(module.videoProcess().state() == QProcess::NotRunning, 20000);
    // Delivers what is still queued when the process state has already changed to NotRunning.
    QCoreApplication::processEvents();

    // Log messages start with the signature of the logging function, so the expected text also
    // proves which slot handled the stream.
    QString const caller = onError ? QStringLiteral("void ScreenSaverModule::onProcessStderrReadyRead()")
                                   : QStringLiteral("void ScreenSaverModule::onProcessStdoutReadyRead()");
    QStringList expected;
    for (QString const &line : lines)
        expected.append(caller + QLatin1Char(' ') + line);
    // The whole list is compared, so a missing, extra or reordered line at this level fails.
    // Output from stderr is logged as Error, output from stdout as Info.
    QCOMPARE(trimmedMessages(log, onError ? LogLevel::Error : LogLevel::Info), expected);
    QStringList const warnings = trimmedMessages(log, LogLevel::Warning);
    QCOMPARE(exited.count(), failure ? 1 : 0);
    if (failure) {
        QString const warning = onError
            ? caller + QStringLiteral(" Detected failure from video process, will exit screensaver module !")
            : caller + QStringLiteral(" Detected failure from video process, will exit scrensaver module !");
        QCOMPARE(warnings, QStringList { warning });
        // The warning follows the lines.
        QCOMPARE(log.lines.last().level, LogLevel::Warning);
    } else {
        QVERIFY(warnings.isEmpty());
    }
}

// Covers two ways of leaving: exit() emits exited once, and destroying a module that is still
// visible announces the change to hidden.
void TestGuiModules::screenSaverLeavesVisibility()
{
    auto module = std::make_unique<ScreenSaverModule>();
    QSignalSpy exited(module.get(), &ScreenSaverModule::exited);
    module->exit();
    QCOMPARE(exited.count(), 1);
    module->setVisible(true);
    int hidden = 0;
    // The lambda runs while reset() is deleting the module. By then the unique_ptr already holds
    // null, so the object has to be reached through this separate pointer.
    GuiModule *raw = module.get();
    // Adds 1 only if visible() already returns false when the signal arrives, so the state must
    // change before the signal is emitted.
    connect(raw, &GuiModule::visibleChanged, this, [&hidden, raw] { hidden += raw->visible() ? 0 : 1; });
    module.reset();
    QCOMPARE(hidden, 1);
}

// Each hidden-to-visible change runs the real queue once, 100 ms later.
void TestGuiModules::taskRunner()
{
    ConfigurationManagerFixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    TaskRunnerModule module;
    QSignalSpy finished(&module, &TaskRunnerModule::finished);
    int runs = 0;
    manager->enqueueTask([&runs] { ++runs; });
    QVERIFY(module.hasPendingTasks());

    module.setVisible(true);
    // Showing a module that is already visible is no change and must not schedule a second run.
    module.setVisible(true);
    // Nothing has finished yet: setVisible() returns before the queue is run.
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(runs, 1);
    QVERIFY(!module.hasPendingTasks());
    // Waits longer than the 100 ms delay, so a second run started by the repeated call would show
    // up in the count.
    QTest::qWait(150);
    QCOMPARE(finished.count(), 1);

    // Queued while the module is visible, then hidden: neither step starts a run, and the task
    // waits until the module is shown again.
    manager->enqueueTask([&runs] { ++runs; });
    module.setVisible(false);
    QTest::qWait(150);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(runs, 1);
    module.setVisible(true);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(runs, 2);
}

// From an index, next() with the media present or missing.
void TestGuiModules::playlistInOrder_data()
{
    QTest::addColumn<QList<bool>>("present");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("current");
    // From 2 the next index would be 3, past the end of three media, so the step goes to 0.
    QTest::newRow("wraps around") << QList<bool> { true, true, true } << 2 << 0 << true;
    // From 2 the step wraps to 0, finds that file missing and moves on to 1.
    QTest::newRow("skips a missing file") << QList<bool> { false, true, true } << 2 << 1 << true;
    // With no file present the index still moves, from 1 to 0, but there is no current medium.
    QTest::newRow("nothing valid") << QList<bool> { false, false, false } << 1 << 0 << false;
    QTest::newRow("one medium") << QList<bool> { true } << 0 << 0 << true;
}

void TestGuiModules::playlistInOrder()
{
    QFETCH(QList<bool>, present);
    QFETCH(int, start);
    QFETCH(int, next);
    QFETCH(bool, current);
    MediaFolder media(present);
    media.playlist.setIsRandom(false);
    // Set on the playlist before the controller sees it; the controller is expected to take its
    // start index from there.
    media.playlist.setCurrentVideoIndex(start);
    PlaylistController controller;
    QSignalSpy playlistChanged(&controller, &PlaylistController::playlistChanged);
    QSignalSpy mediaChanged(&controller, &PlaylistController::mediaChanged);
    controller.setPlaylist(&media.playlist);
    // Setting the same playlist again must emit nothing, hence the counts of 1 below.
    controller.setPlaylist(&media.playlist);
    QCOMPARE(playlistChanged.count(), 1);
    QCOMPARE(mediaChanged.count(), 1);
    QCOMPARE(controller.size(), present.size());
    QCOMPARE(controller.currentVideoIndex(), start);

    controller.nextMedia();
    QCOMPARE(controller.currentVideoIndex(), next);
    QCOMPARE(media.playlist.currentVideoIndex(), next);
    // One signal comes from setPlaylist() and a second only if the step changes the index. With
    // one medium the step goes from 0 to 0 and the count stays 1; with nothing valid it goes from
    // 1 to 0 and the count is 2, even though the current medium is null.
    QCOMPARE(mediaChanged.count(), next == start ? 1 : 2);
    QCOMPARE(controller.currentMedia(), current ? media.playlist.playlistMedias().at(next) : nullptr);
    QCOMPARE(controller.property("currentMedia").value<PlaylistMedia *>(), controller.currentMedia());
}

void TestGuiModules::playlistRandom()
{
    // Only index 1 has a file, which makes the result of a random step predictable. From the
    // second round on, the step also starts at the sole valid medium and has to stay there.
    MediaFolder media({ false, true, false, false });
    media.playlist.setIsRandom(true);
    PlaylistController controller;
    controller.setPlaylist(&media.playlist);
    // Only one medium is valid: every random step lands on it.
    for (int i = 0; i < 5; ++i) {
        controller.nextMedia();
        QCOMPARE(controller.currentVideoIndex(), 1);
        QCOMPARE(controller.currentMedia(), media.playlist.playlistMedias().at(1));
    }
    QCOMPARE(media.playlist.currentVideoIndex(), 1);
}

// A new playlist has no current media until the first step; the index is remembered across controllers.
void TestGuiModules::playlistRememberedIndex()
{
    MediaFolder media({ true, true, true });
    media.playlist.setIsRandom(false);
    PlaylistController controller;
    controller.setPlaylist(&media.playlist);
    // An index of -1 means that no step was made yet; the first step in order then leads to 0.
    QCOMPARE(controller.currentVideoIndex(), -1);
    QCOMPARE(controller.currentMedia(), nullptr);
    controller.nextMedia();
    QCOMPARE(controller.currentVideoIndex(), 0);
    // The index is written through to the playlist, which is what lets another controller pick it
    // up later.
    controller.setCurrentVideoIndex(2);
    QCOMPARE(media.playlist.currentVideoIndex(), 2);

    QSignalSpy cleared(&controller, &PlaylistController::playlistChanged);
    // Detaches the playlist from the controller but leaves the playlist's own index at 2, as the
    // second controller shows.
    controller.clearActualPlayslist();
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(controller.playlist(), nullptr);
    QCOMPARE(controller.currentMedia(), nullptr);

    PlaylistController other;
    other.setPlaylist(&media.playlist);
    QCOMPARE(other.currentMedia(), media.playlist.playlistMedias().at(2));
    // A medium whose file is gone is never current.
    PlaylistMedia *third = media.playlist.playlistMedias().at(2);
    // The file disappears without a step or a new playlist, so currentMedia() has to check the
    // disk when it is called.
    QVERIFY(QFile::remove(third->absoluteSource()));
    QCOMPARE(other.currentMedia(), nullptr);
    // An empty source is never current: it names the media folder itself.
    third->setSource(QString());
    QCOMPARE(other.currentMedia(), nullptr);
    // Nor is a folder: no medium type is one.
    third->setSource(QStringLiteral("folder.mp4"));
    // Creates a directory under a video's name: neither existence nor the suffix is enough to make
    // a medium valid.
    QVERIFY(QDir().mkpath(third->absoluteSource()));
    QCOMPARE(other.currentMedia(), nullptr);
}

void TestGuiModules::emptyPlaylist()
{
    // Without a playlist the steps and the index setter change nothing, and the index reads 0. Of
    // these four calls only nextRandom() logs a warning.
    PlaylistController controller;
    LogLineCatcher log;
    controller.nextMedia();
    controller.next();
    controller.setCurrentVideoIndex(3);
    controller.nextRandom();
    QCOMPARE(controller.currentVideoIndex(), 0);
    QCOMPARE(trimmedMessages(log, LogLevel::Warning),
        QStringList { "void PlaylistController::nextRandom() Playlist is empty" });

    VideoPlaylist empty;
    empty.setIsRandom(false);
    controller.setPlaylist(&empty);
    // Created after setPlaylist(), so that only signals from the steps on the empty playlist are
    // counted.
    QSignalSpy mediaChanged(&controller, &PlaylistController::mediaChanged);
    controller.nextMedia();
    // An empty playlist has no valid index: the request for 2 is ignored and the index stays -1.
    controller.setCurrentVideoIndex(2);
    empty.setIsRandom(true);
    controller.nextMedia();
    QCOMPARE(mediaChanged.count(), 0);
    QCOMPARE(controller.currentMedia(), nullptr);
    QCOMPARE(empty.currentVideoIndex(), -1);
    // The first warning comes from the direct nextRandom() call, the second from nextMedia() once
    // random order is on. The step in order on the empty playlist adds none.
    QCOMPARE(trimmedMessages(log, LogLevel::Warning).size(), 2);
}

// The moc include that follows is needed because the class with Q_OBJECT is defined in a source
// file instead of a header.
ZT_GUI_TEST_MAIN(TestGuiModules)
#include "tst_guimodules.moc"
