// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "QtBenchmarkMain.h"

#include "ActiveConfigurationFixture.h"
#include "FileSystemFixture.h"

#include "Path.h"
#include "configuration/Configuration.h"
#include "media/PlaylistMedia.h"
#include "media/PlaylistSettings.h"
#include "media/PlaylistUsbImport.h"
#include "media/VideoPlaylist.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// Measures two playlist jobs: importing a large archive from a stick, and saving playlists after a
// small change. For the import, packLargeArchive builds the archive before the timed loop, and
// each pass then runs an event loop until the import reports its end, while a timer records how
// long the main thread was held up. The save benchmark fills 20 playlists once and renames one of
// them before each timed save.
int const c_files = 8;
qint64 const c_fileSize = 25 * 1024 * 1024;

// 200 MB of media in eight videos, with their description, packed by the real tar.
bool packLargeArchive(QString const &work, QString const &archive)
{
    QJsonArray steps;
    QStringList names;
    QByteArray block(1024 * 1024, '\0');
    // 131 and 251 share no factor, so the bytes run through 251 different values (0, 131, 11, ...)
    // before they repeat, instead of being one constant value.
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 131) % 251);
    for (int file = 0; file < c_files; ++file) {
        QString const name = QStringLiteral("clip%1.mp4").arg(file);
        QFile media(work + QLatin1Char('/') + name);
        if (!media.open(QIODevice::WriteOnly))
            return false;
        // The file size is a whole multiple of the block, so 25 writes of 1 MiB give exactly
        // c_fileSize; another size would be rounded up to the next block.
        for (qint64 written = 0; written < c_fileSize; written += block.size())
            media.write(block);
        names.append(name);
        steps.append(QJsonObject { { QStringLiteral("url"), name }, { QStringLiteral("type"), 1 } });
    }
    QFile description(work + QStringLiteral("/list.json"));
    if (!description.open(QIODevice::WriteOnly))
        return false;
    description.write(QJsonDocument(QJsonArray { QJsonObject { { QStringLiteral("id"), QStringLiteral("p1") },
                                        { QStringLiteral("steps"), steps } } })
                          .toJson());
    // Closing flushes the buffered text to disk before tar reads it. The media files are closed by
    // their destructors at the end of each loop pass.
    description.close();
    names.append(QStringLiteral("list.json"));
    QProcess tar;
    // With -C the names are stored relative to the work folder, so they match the urls in
    // list.json. The arguments go to tar as a list, with no shell to quote for.
    tar.start(QStringLiteral("tar"),
        QStringList { QStringLiteral("-czf"), archive, QStringLiteral("-C"), work, QStringLiteral("--") } + names);
    // -1 waits without a time limit. The wait also returns false when tar could not be started, so
    // the exit code is read only after a real run.
    return tar.waitForFinished(-1) && tar.exitCode() == 0;
}

} // namespace

// The import of an archive of 200 MB of media from the stick: total time, and the longest gap of a 10 ms timer
// of the main thread while the import runs.
static void BM_PlaylistUsbImport(benchmark::State &state)
{
    FileSystemFixture fixture;
    fixture.system.setRealProgram(QStringLiteral("tar"), QStringLiteral("tar"));
    fixture.setFreeSpace(path->videosFolderPath(), Q_INT64_C(64) * 1024 * 1024 * 1024);
    QTemporaryDir work;
    if (!packLargeArchive(work.path(), fixture.stick() + QStringLiteral("/playlist.tgz"))) {
        state.SkipWithError("archive not made");
        return;
    }
    PlaylistUsbImport import(fixture.utility());
    fixture.mountStick();
    qint64 longestStall = 0;
    for (auto _ : state) {
        // Removes what the previous pass imported, so each pass starts without these media. This
        // happens inside the timed region and counts towards the result.
        QDir(path->videosFolderPath() + QStringLiteral("playlistMedia")).removeRecursively();
        QEventLoop loop;
        // The loop is the receiver, so the connection ends with it at the end of the pass and
        // connections do not pile up on the import object, which lives through all passes.
        QObject::connect(&import, &PlaylistUsbImport::importProcessFinished, &loop, &QEventLoop::quit);
        QElapsedTimer gap;
        QTimer ticks;
        ticks.setInterval(10);
        // restart() returns the milliseconds since the last tick and begins the next gap. An idle
        // main thread gives about 10; one blocked for 80 ms gives at least 80. The maximum is kept
        // over all passes.
        QObject::connect(&ticks, &QTimer::timeout, [&] { longestStall = qMax(longestStall, gap.restart()); });
        gap.start();
        ticks.start();
        import.startImport();
        loop.exec();
        ticks.stop();
        // Counts the stretch from the last tick to the end of the import, which no further tick
        // would measure.
        longestStall = qMax(longestStall, gap.elapsed());
        if (!import.playlistImportSuccessfull()) {
            state.SkipWithError("import failed");
            return;
        }
    }
    state.counters["longest_stall_ms"] = double(longestStall);
    state.SetBytesProcessed(int64_t(state.iterations()) * c_files * c_fileSize);
}
BENCHMARK(BM_PlaylistUsbImport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Save, reload and a new working set of 20 playlists of 20 items each, on a real configuration-group file.
static void BM_PlaylistSaveReloadInit(benchmark::State &state)
{
    ActiveConfigurationFixture fixture;
    // Empties the tables and then reloads, so that the configuration holds no playlists from the
    // group's file and the set below is exactly 20 by 20.
    fixture.run({ QStringLiteral("DELETE FROM Playlist_Media"), QStringLiteral("DELETE FROM Playlist") });
    fixture.configuration()->loadPlaylists();
    PlaylistSettings settings;
    settings.init();
    for (int p = 0; p < 20; ++p) {
        settings.addPlaylist(QStringLiteral("playlist %1").arg(p));
        VideoPlaylist *playlist = settings.playlists().constLast();
        for (int m = 0; m < 20; ++m) {
            auto *media = new PlaylistMedia(playlist);
            media->setSource(QStringLiteral("image%1-%2.png").arg(p).arg(m));
            media->setTimeInSec(5 + m);
            playlist->addMedia(media);
        }
    }
    if (!settings.save()) {
        state.SkipWithError("first save failed");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        // Gives each save a real change: round 0 renames playlist 0, round 9 playlist 9. The
        // playlist is fetched anew each round instead of keeping a pointer from before the last
        // save.
        settings.playlists().at(round % 20)->setName(QStringLiteral("renamed %1").arg(round));
        ++round;
        if (!settings.save()) {
            state.SkipWithError("save failed");
            return;
        }
        // No event loop runs here, so objects released with deleteLater() would pile up from round
        // to round; this deletes them within the timed pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // 400 is 20 playlists times 20 items, the whole set and not just the renamed playlist.
    state.SetItemsProcessed(int64_t(state.iterations()) * 400);
}
BENCHMARK(BM_PlaylistSaveReloadInit)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
