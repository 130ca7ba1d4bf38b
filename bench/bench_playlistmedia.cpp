// links: ZtCore1 ZtTools1
#include "QtBenchmarkMain.h"

#include "Path.h"
#include "WindowsTools.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

// Times reading the preview of each video in a playlist, with the frames missing or already there.
// While a PreviewBench lives, its runner takes the place of the WindowsTools one, counts the calls
// and delivers a ready picture, so no video is decoded. The benchmark reads all previews once
// untimed, and before each timed pass either deletes the frames or leaves them.
int const c_videos = 50;

// A path table on a temporary application folder with a playlist of 50 videos, and a stand-in for "ffmpeg"
// that answers at once: in the process, or as a child process that copies a ready frame.
class PreviewBench
{
public:
    explicit PreviewBench(bool realProcess)
    {
        // The path table has to point into the temporary folder before videosFolderPath() is first
        // used below.
        Path::instance()->setSystemRoot(m_root.filePath(QStringLiteral("system")));
        Path::instance()->init(m_root.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
        QDir().mkpath(Path::instance()->videosFolderPath());
        for (int i = 0; i < c_videos; ++i) {
            QString const name = QStringLiteral("clip%1.mp4").arg(i);
            QFile file(Path::instance()->videosFolderPath() + name);
            file.open(QIODevice::WriteOnly);
            file.write("video");
            auto *media = new PlaylistMedia(&playlist);
            media->setType(PlaylistMedia::Video);
            media->setSource(name);
            playlist.addMedia(media);
        }
        QString const frame = m_root.filePath(QStringLiteral("frame.png"));
        QImage picture(160, 90, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(frame);
        QString const script = m_root.filePath(QStringLiteral("ffmpeg"));
        QFile tool(script);
        tool.open(QIODevice::WriteOnly);
        // The loop leaves the last argument in "last", and the ready frame is copied there: called
        // with "-i clip0.mp4 out.png", the script writes out.png.
        tool.write(
            "#!/bin/sh\nfor argument; do last=\"$argument\"; done\ncp '" + frame.toLocal8Bit() + "' \"$last\"\n");
        // Closed before it is run: the text has to be on disk, and Linux refuses to execute a file
        // that is still open for writing.
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The runner outlives this constructor, so frame and script are captured by value; "this"
        // stays valid because the destructor takes the runner out again.
        WindowsTools::setRunner([this, realProcess, frame, script](WindowsTools::Invocation const &invocation) {
            ++runs;
            if (realProcess) {
                WindowsTools::Invocation real = invocation;
                real.program = script;
                return WindowsTools::startAndWait(real);
            }
            // The last argument is taken as the output file, as in the script. QFile::copy does
            // not overwrite, so a frame that already exists stays as it is.
            QFile::copy(frame, invocation.arguments.constLast());
            WindowsTools::Outcome outcome;
            outcome.started = true;
            outcome.exitCode = 0;
            return outcome;
        });
    }
    ~PreviewBench()
    {
        // The runner holds a pointer to this object and must be gone before the members are
        // destroyed.
        WindowsTools::setRunner(nullptr);
        Path::instance()->setSystemRoot(QString());
    }

    void removePreviews()
    {
        for (PlaylistMedia const *media : playlist.playlistMedias())
            QFile::remove(Path::instance()->videosFolderPath() + media->previewName());
    }

    void readPreviews()
    {
        for (PlaylistMedia const *media : playlist.playlistMedias())
            benchmark::DoNotOptimize(media->preview());
    }

    VideoPlaylist playlist;
    // Atomic, so the count holds even when the runner is called from several threads.
    std::atomic<int> runs { 0 };

private:
    QTemporaryDir m_root;
};

} // namespace

// The technician menu's list of a 50-video playlist reads each item's preview: the first pass makes the
// frames (one tool run per video), the second finds them beside the videos (no run).
static void BM_PlaylistPreviews(benchmark::State &state)
{
    bool const secondPass = state.range(0) != 0;
    PreviewBench bench(state.range(1) != 0);
    // Makes all frames before timing starts, so that the second-pass case finds them from its
    // first iteration on.
    bench.readPreviews();
    int runsOfAPass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!secondPass)
            bench.removePreviews();
        // Reset for each pass, so the counter shows the last pass alone: 50 runs for 50 videos
        // give 1 run per video, no run gives 0.
        bench.runs = 0;
        state.ResumeTiming();
        bench.readPreviews();
        runsOfAPass = bench.runs;
    }
    state.counters["runsPerVideo"] = double(runsOfAPass) / c_videos;
    state.SetItemsProcessed(int64_t(state.iterations()) * c_videos);
}
// Four runs, one for each pair of values: range(0) chooses the pass, range(1) the child process
// instead of the in-process copy.
BENCHMARK(BM_PlaylistPreviews)
    ->ArgsProduct({ { 0, 1 }, { 0, 1 } })
    ->ArgNames({ "secondPass", "process" })
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
