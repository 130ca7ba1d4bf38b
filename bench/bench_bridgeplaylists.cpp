// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeLargeGroup.h"
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiBenchmarkMain.h"

#include "Path.h"
#include "bridge/interface/Dispensing.h"
#include "bridge/interface/Playlists.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "media/VideoPlaylist.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace benchbridgeplaylists {

using KioPlaylists = kio::interface::Playlists;
using Flat = kio::products::FlatRecipes;

// The bridge over the real core with the large group and 50 playlists of 20 media each.
BridgeTestEnvironment *environment()
{
    // The environment is built on the first call and shared by each benchmark here, so changes one
    // of them leaves in the group are there for the next. A null result is kept as well, and the
    // callers then skip instead of building again.
    static BridgeTestEnvironment *const built
        = keptUntilExit(makeLargeGroupEnvironment("bench_bridgeplaylists", [](ConfigurationGroupFixture &group) {
              // The last playlist copied 48 times, then 20 media in each playlist copied from the first media.
              group.statements.append(QStringLiteral(
                  "CREATE TEMP TABLE bench_playlist AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                  "WHERE i < 48) SELECT p.* FROM Playlist p, n WHERE p.id_playlist = (SELECT max(id_playlist) FROM "
                  "Playlist)"));
              // The temporary table numbers its rows from 1 to 48, so adding rowid gives free ids
              // above the highest: with a last id of 2, the copies get 3 to 50. Name and uuid take
              // the same number as a suffix to stay distinct.
              group.statements.append(QStringLiteral("UPDATE bench_playlist SET id_playlist = id_playlist + rowid, "
                                                     "name = name || ' ' || rowid, uuid = uuid || '-' || rowid"));
              group.statements.append(QStringLiteral("INSERT INTO Playlist SELECT * FROM bench_playlist"));
              // One media row is joined with each playlist and with n from 0 to 19, so 50
              // playlists give 1000 rows. This must follow the insert into Playlist, or the copied
              // playlists would get no media.
              group.statements.append(QStringLiteral(
                  "CREATE TEMP TABLE bench_media AS WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                  "WHERE i < 19) SELECT m.* FROM Playlist_Media m, Playlist p, n WHERE m.id_playlist_media = (SELECT "
                  "min(id_playlist_media) FROM Playlist_Media)"));
              // Integer division deals the rows out in blocks of 20. Row 45 has (45 - 1) / 20 = 2,
              // so it goes to the playlist with exactly two smaller ids, at order 44 % 20 = 4.
              // Ranking by count rather than by id keeps this right when the ids have gaps.
              group.statements.append(QStringLiteral(
                  "UPDATE bench_media SET id_playlist_media = id_playlist_media + rowid, id_playlist = (SELECT "
                  "p.id_playlist FROM Playlist p WHERE (SELECT count(*) FROM Playlist q WHERE q.id_playlist < "
                  "p.id_playlist) = (bench_media.rowid - 1) / 20), order_media = (rowid - 1) % 20, source = "
                  "'defaultVideos/clip-' || rowid || '.mp4', uuid = uuid || '-' || rowid"));
              // The old rows go only after they served as the pattern, and before the insert,
              // because the new ids start just above the smallest old one and could collide with
              // the rest.
              group.statements.append(QStringLiteral("DELETE FROM Playlist_Media"));
              group.statements.append(QStringLiteral("INSERT INTO Playlist_Media SELECT * FROM bench_media"));
          }));
    return built;
}

// A video added to one playlist of the set, which saves and reloads the whole set (target: under 300 ms).
void BM_CreateMedia(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    QList<VideoPlaylist *> const all = gCoreEnv->configuration()->playlists();
    if (all.isEmpty()) {
        state.SkipWithError("no playlists");
        return;
    }
    QString const file = Path::instance()->videosFolderPath() + QStringLiteral("bench-clip.mp4");
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        // The inner block ends the life of the QFile, so the five bytes are flushed and the file
        // is closed before createMedia is given its path.
        QFile clip(file);
        if (!clip.open(QIODevice::WriteOnly | QIODevice::Truncate) || clip.write("media", 5) != 5) {
            state.SkipWithError("cannot write the clip");
            return;
        }
    }
    bridge::interface::Playlists playlists(nullptr);
    kio::PlaylistDbId const target(static_cast<std::uint32_t>(all.last()->dbId()));
    KioPlaylists::Media media;
    media.type = KioPlaylists::MediaType::Video;
    media.file = QFileInfo(file);
    media.duration = 10;
    for (auto _ : state) {
        kio::PlaylistMediaDbId const id = playlists.createMedia(media, target, 0);
        // Only createMedia is timed. The check and the deletion run with the timer stopped.
        state.PauseTiming();
        // An id with all 32 bits set is taken as a refusal. SkipWithError does not leave the loop
        // body by itself, so the break keeps that id away from deleteMedia.
        if (id.get() == 0xFFFFFFFFu) {
            state.SkipWithError("createMedia refused");
            break;
        }
        // Taking the media out again keeps the playlist from growing, so a late iteration saves as
        // much as the first.
        playlists.deleteMedia(id);
        state.ResumeTiming();
    }
    state.counters["playlists"] = double(playlists.allPlaylists().size());
}
BENCHMARK(BM_CreateMedia)->Unit(benchmark::kMillisecond);

// Every playlist of the same set with its media.
void BM_AllPlaylists(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::interface::Playlists const playlists(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(playlists.allPlaylists());
    // The media are counted from a further call after the timed loop, so the adding up costs the
    // measurement nothing. 50 playlists of 20 media come to 1000.
    std::size_t media = 0;
    for (auto const &entry : playlists.allPlaylists())
        media += entry.second.mediaIds.size();
    state.counters["playlists"] = double(playlists.allPlaylists().size());
    state.counters["media"] = double(media);
}
BENCHMARK(BM_AllPlaylists)->Unit(benchmark::kMillisecond);

// A six-step water recipe handed over for dispensing.
void BM_PrepareRecipe(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    // The recipe is put together once, before the loop, so that the time covers the handover and
    // not the building of strings and steps.
    Flat::Recipe recipe;
    recipe.name = QStringLiteral("Six steps");
    for (int i = 0; i < 6; ++i) {
        Flat::Step step;
        step.type = kio::products::Recipes::StepType::WaterOnly;
        step.description = QStringLiteral("water %1").arg(i);
        step.waterVolume = 30;
        recipe.flatSteps.push_back(step);
    }
    bridge::interface::Dispensing dispensing(nullptr);
    for (auto _ : state)
        dispensing.prepareRecipe(recipe);
}
BENCHMARK(BM_PrepareRecipe)->Unit(benchmark::kMicrosecond);

} // namespace benchbridgeplaylists

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
