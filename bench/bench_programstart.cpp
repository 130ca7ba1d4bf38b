// links: ZtTools1 Qt5::Core ZtVeltaMiravelFamilyTestCommon
// The desktop program from its start to "Application started" and to the end of the simulated board's
// initialisation, and its peak resident memory; each start in a root of its own, staged as a machine past its
// first start with the factory configuration group, with the simulators of run.sh (the program is built beside
// the benchmarks).
#include "PastFirstStartRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An odd number, so the median is a measured value: the third of the five when sorted.
constexpr int Starts = 5;

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values, for example index 2 of 4, and an empty list gives 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The kernel's high-water mark of the process's resident memory, or -1 when the status file cannot
// be read or has no such line. The process must still be running, as an ended one has no memory
// lines.
long peakKiB(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 matches only at the start of the line. The label is six characters
        // long, and stol then skips the blanks and stops before the unit: "VmHWM:   20480 kB"
        // gives 20480.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

bool stage(QTemporaryDir const &root)
{
    // The built program is looked for in a machine folder next to the benchmark's own folder.
    QString const machine = QCoreApplication::applicationDirPath() + QStringLiteral("/../machine");
    QString const bin = root.filePath(QStringLiteral("app/bin"));
    QDir().mkpath(bin);
    QDir().mkpath(root.filePath(QStringLiteral("share")));
    QDir().mkpath(root.filePath(QStringLiteral("launcher")));
    // A real copy and not a link: on Linux a running program's own path resolves through symbolic
    // links, so a linked binary would see the build folder instead of this root.
    if (!QFile::copy(machine + QStringLiteral("/app/bin/ZtVeltaMiravel"), bin + QStringLiteral("/ZtVeltaMiravel")))
        return false;
    QFile::link(machine + QStringLiteral("/app/bin/plugins"), bin + QStringLiteral("/plugins"));
    QFile::link(machine + QStringLiteral("/app/bin/guipackages"), bin + QStringLiteral("/guipackages"));
    QFile::link(machine + QStringLiteral("/share/fonts"), root.filePath(QStringLiteral("share/fonts")));
    QFile environment(root.filePath(QStringLiteral("launcher/environment")));
    if (!environment.open(QIODevice::WriteOnly))
        return false;
    environment.write("DISABLE_WATCHDOG=1\nCANBUS_SIMULATION=1\nPAYMENT_SIMULATION=1\nFORCE_NATIVE=1\n");
    // Closing flushes the text to disk before the program is started on this root.
    environment.close();
    return PastFirstStartRoot::stage(root.path(), true);
}

void BM_ProgramStart(benchmark::State &state)
{
    std::vector<double> started;
    std::vector<double> initialised;
    std::vector<double> peak;
    // The timed loop runs once and holds all five starts, staging and shutdown included. The
    // figures to read are therefore the counters set at the end, not the benchmark's own time.
    for (auto _ : state) {
        for (int start = 0; start < Starts; ++start) {
            // Declared before the process, so the folder is removed only after the process object
            // is gone.
            QTemporaryDir root;
            if (!stage(root)) {
                state.SkipWithError("the program is not built or its root could not be staged");
                return;
            }
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
            QProcess process;
            process.setProcessEnvironment(environment);
            // Both output channels arrive in one stream, so the markers are found whichever one
            // the program writes them to.
            process.setProcessChannelMode(QProcess::MergedChannels);
            QElapsedTimer timer;
            // Started before the process, so creating it counts towards the time.
            timer.start();
            process.start(root.filePath(QStringLiteral("app/bin/ZtVeltaMiravel")), QStringList());
            QByteArray output;
            double up = -1;
            double boardReady = -1;
            // The 60 seconds limit each wait for new output, not the whole start. The loop also
            // ends when the program exits without reaching the second marker.
            while (boardReady < 0 && process.waitForReadyRead(60000)) {
                // Kept whole rather than searched piece by piece, because a marker can be split
                // between two reads.
                output += process.readAll();
                double const now = double(timer.nsecsElapsed()) / 1e6;
                if (up < 0 && output.contains("=========== Application started ============="))
                    up = now;
                // Counts only once the first marker has been seen, so up is set whenever
                // boardReady is. If both texts arrive in one read, both get the same time.
                if (up >= 0 && output.contains("end init, Ack received for all the init Can messages"))
                    boardReady = now;
            }
            if (boardReady < 0) {
                process.kill();
                process.waitForFinished();
                state.SkipWithError("the program did not start or the board did not initialise");
                return;
            }
            started.push_back(up);
            initialised.push_back(boardReady);
            // Let the first screens settle before the peak is read.
            process.waitForFinished(2000);
            // Read before the process is told to end, while its status file still has the figure;
            // KiB become MiB here.
            peak.push_back(double(peakKiB(process.processId())) / 1024.0);
            ::kill(pid_t(process.processId()), SIGTERM);
            // Waits for the exit so that the program no longer uses its root when the folder is
            // removed.
            process.waitForFinished(60000);
        }
    }
    state.counters["to_application_started_ms"] = median(started);
    state.counters["to_board_initialised_ms"] = median(initialised);
    state.counters["peak_rss_mib"] = median(peak);
}
BENCHMARK(BM_ProgramStart)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Needed before the benchmarks run: stage() asks for the application's folder, which Qt knows
    // only once this object exists.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
