// links: ZtTools1
#include "Log.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "LogRenderer.h"
#include "Path.h"
#include "RotatingLogFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Log files in a temporary tree; the console copy goes to /dev/null so the terminal is not measured.
QTemporaryDir &logTree()
{
    static QTemporaryDir s_dir;
    static bool const s_ready = [] {
        Path::instance()->setSystemRoot(s_dir.filePath(QStringLiteral("system")));
        Path::instance()->init(s_dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
        LogManager::initialize();
        LogManager::instance()->enableLogToFile(true);
        return std::freopen("/dev/null", "w", stderr) != nullptr;
    }();
    Q_UNUSED(s_ready)
    return s_dir;
}

} // namespace

// Lines per second through the whole path: formatter, routing, console copy, general log file.
static void BM_GeneralLogLine(benchmark::State &state)
{
    logTree();
    int value = 0;
    for (auto _ : state)
        LogFormatter(LogLevel::Info).log(Log::Global) << "void Bench::run()"
                                                      << ": value" << ++value << QStringLiteral("payload");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneralLogLine)->UseRealTime();

// A Debug line of a module whose debugging is switched off: dropped before any value is converted.
static void BM_SwitchedOffDebugLine(benchmark::State &state)
{
    logTree();
    LogManager::instance()->disableModuleDebugging(Log::Payment);
    int value = 0;
    for (auto _ : state)
        LogFormatter(LogLevel::Debug).log(Log::Payment) << "void Bench::run()"
                                                        << ": value" << ++value << QStringLiteral("payload");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SwitchedOffDebugLine);

// The file alone: the text of one general line above appended and flushed, with rotation at 1 MiB.
static void BM_RotatingLogFileWrite(benchmark::State &state)
{
    RotatingLogFile file(RotatingLogFileConfiguration { 1.0f, 1, false }, nullptr);
    file.setPrimaryFilename(logTree().filePath(QStringLiteral("raw.log")));
    file.openForAppend();
    QString const text = LogRenderer::formattedMessage(
        LogLevel::Info, QStringLiteral("void Bench::run() : value 123456 \"payload\" "));
    QByteArray const line = (text + QLatin1Char('\n')).toLocal8Bit();
    for (auto _ : state)
        benchmark::DoNotOptimize(file.write(line));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RotatingLogFileWrite)->UseRealTime();

BENCHMARK_MAIN();
