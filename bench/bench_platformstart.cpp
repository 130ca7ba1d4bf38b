// links: ZtStandardPlatform1 ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon
// ZtTools1TestCommon Qt5::Quick
#include "DeathTest.h"
#include "PlatformChild.h"
#include "StagedPlatformRoot.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Times several whole platform starts and reports the median of three stages. The program has two
// roles: with ZT_DEATH_CASE set, main does one start and ends with its exit code; otherwise it
// runs the benchmark, which reads the stage times from the log lines of each start. Of five values
// the median is the third smallest, so one slow start does not move it.
constexpr int Starts = 5;

// In the child: one whole start with the window and the factory configuration group.
void startCase()
{
    PlatformChild child;
    // The exit codes keep the failures apart: 3 for a configuration that could not be staged, 2
    // for a load that failed, 0 for a complete start.
    if (!PlatformChild::stageLastConfiguration())
        std::exit(3);
    std::exit(child.environment()->loadAll(true) ? 0 : 2);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values, not their mean: 10, 20, 30,
    // 40 gives 30.
    return values[values.size() / 2];
}

// The stages as the start's own "Loading time" lines give them, median of several starts, each in a process
// of its own (one environment per process).
void BM_LoadAllStages(benchmark::State &state)
{
    std::vector<double> initialize;
    std::vector<double> environment;
    std::vector<double> data;
    // Captures the digits that follow a colon, with or without spaces between: "- load data: 412"
    // gives 412.
    QRegularExpression const number(QStringLiteral(":\\s*(\\d+)"));
    for (auto _ : state) {
        for (int start = 0; start < Starts; ++start) {
            StagedPlatformRoot root(QByteArray(""), QString());
            if (!root.run(QStringLiteral("start"))) {
                state.SkipWithError("the start failed");
                return;
            }
            for (QString const &line : root.logs(LogLevel::Debug)) {
                QRegularExpressionMatch const match = number.match(line);
                if (!match.hasMatch())
                    continue;
                double const value = match.captured(1).toDouble();
                if (line.contains(QLatin1String("- initialize environment")))
                    initialize.push_back(value);
                else if (line.contains(QLatin1String("- load environment")))
                    environment.push_back(value);
                else if (line.contains(QLatin1String("- load data")))
                    data.push_back(value);
            }
        }
    }
    state.counters["initialize_ms"] = median(initialize);
    state.counters["load_gui_ms"] = median(environment);
    state.counters["load_data_ms"] = median(data);
}
BENCHMARK(BM_LoadAllStages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while QGuiApplication is constructed, so it has to be in the
    // environment before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("ZT_DEATH_CASE")) {
        startCase();
        return 99;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
