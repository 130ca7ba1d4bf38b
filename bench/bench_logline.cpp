// links: ZtTools1
#include "Log.h"
#include "LogFormatter.h"
#include "LogNode.h"
#include "LogRenderer.h"

#include <benchmark/benchmark.h>

// Times an Info line twice: built and logged through LogFormatter, and only rendered from a
// finished text by LogRenderer.
static void BM_BuildInfoLine(benchmark::State &state)
{
    // Called ahead of the loop, so that first-use work is not timed.
    LogNode::instance();
    for (auto _ : state)
        LogFormatter(LogLevel::Info).log(Log::Global) << "void Bench::run()" << ": value" << 42 << QStringLiteral("x");
}
BENCHMARK(BM_BuildInfoLine);

static void BM_RenderLine(benchmark::State &state)
{
    QString const message = QStringLiteral("void Bench::run() : value 42 \"x\" ");
    for (auto _ : state)
        benchmark::DoNotOptimize(LogRenderer::formattedMessage(LogLevel::Info, message));
}
BENCHMARK(BM_RenderLine);

BENCHMARK_MAIN();
