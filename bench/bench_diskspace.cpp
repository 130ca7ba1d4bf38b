// links: ZtBridge1 ZtKio1 ZtHardware1 ZtTools1 ZtHardware1TestCommon ZtGui1TestCommon
#include "QtBenchmarkMain.h"
#include "TestHardware.h"

#include "AbstractSettings.h"
#include "HardwareEnvironment.h"
#include "bridge/hardware/DiskSpace.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

char const *const Pipeline = "df -P | grep mmcblk0p7 | tr -s ' ' | cut -d' ' -f 2-4 | tr -d '\\n'";

// The board's hardware environment, once for the program.
void boardEnvironment()
{
    static std::unique_ptr<TestHardwareSettings> settings;
    static std::unique_ptr<TestHardwareEnvironment> environment;
    if (environment)
        return;
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    settings = std::make_unique<TestHardwareSettings>();
    environment = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::NewFenzo, settings.get());
    environment->setPlatform(HardwareEnvironment::PlatformBoard);
}

} // namespace

// The time the calling thread is blocked by one read on the board branch, with Debian's bash and df.
static void BM_DiskSpaceRead(benchmark::State &state)
{
    boardEnvironment();
    bridge::hardware::DiskSpace disk(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(disk.read());
}
BENCHMARK(BM_DiskSpaceRead)->Unit(benchmark::kMillisecond);

// The same pipeline run directly by a shell, as a floor.
static void BM_PipelineByShell(benchmark::State &state)
{
    for (auto _ : state) {
        QByteArray output;
        if (FILE *pipe = popen(Pipeline, "r")) {
            char buffer[256];
            size_t read = 0;
            while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
                output.append(buffer, int(read));
            pclose(pipe);
        }
        benchmark::DoNotOptimize(output);
    }
}
BENCHMARK(BM_PipelineByShell)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
