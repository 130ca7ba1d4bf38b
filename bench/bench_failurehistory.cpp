// links: ZtCore1
#include "Path.h"
#include "QtBenchmarkMain.h"
#include "configuration/TimeCleaning.h"
#include "machine/CleaningTimer.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/Machine.h"
#include "machine/WarningCleaning.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using F = FailureCommonList;

constexpr int FailureCount = 50;
constexpr int EventCount = 10000;

// Path is one instance for the whole process, so dir has to outlive everything that still resolves
// paths through it.
void initPaths(QTemporaryDir &dir)
{
    Path::instance()->init(dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
}

} // namespace

// The technician's failure page over 10,000 events spread over 50 failures, unfiltered (target: under 200 ms).
static void BM_FailuresHistory(benchmark::State &state)
{
    QTemporaryDir dir;
    initPaths(dir);
    // Declared after dir, so the machine is destroyed before the temporary folder is removed.
    Machine machine;
    qint64 const start = QDateTime(QDate(2026, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
    QList<Failure *> failures;
    for (int i = 0; i < FailureCount; ++i) {
        // The identifiers are taken consecutively from FailureEmptyWater, up to FailureEmptyWater
        // + 49.
        auto const id = static_cast<F::FailureID>(F::FailureEmptyWater + i);
        // A failure the machine already holds is reused; only a missing identifier is added.
        failures << (machine.failure(id) ? machine.failure(id) : machine.addFailure(id, QStringLiteral("F%1").arg(i)));
    }
    // Events are dealt round robin, one a minute: failure 0 gets events 0, 50, 100 and so on, 200
    // in all. As 50 is even, a failure gets the same flag each time, true at even positions and
    // false at odd ones.
    for (int i = 0; i < EventCount; ++i)
        failures.at(i % FailureCount)->addToHistory(start + qint64(i) * 60000, i % 2 == 0, 0);
    for (auto _ : state) {
        QStringList const lines = machine.failuresHistory(F::FailureMaxUUID, QString(), QString());
        benchmark::DoNotOptimize(lines.size());
    }
    // Items are events, so the reported rate is events per second, not lists per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * EventCount);
}
BENCHMARK(BM_FailuresHistory)->Unit(benchmark::kMillisecond);

// Building the timers of 20 automatic cleanings and of a warning for every module, as a rebuild does (without
// the machine database).
static void BM_CleaningTimersRebuild(benchmark::State &state)
{
    std::vector<std::unique_ptr<TimeCleaning>> cleanings;
    for (int i = 0; i < 20; ++i) {
        auto cleaning = std::make_unique<TimeCleaning>();
        cleaning->setDay(1 + i % 10);
        cleaning->setHour(i % 24);
        cleaning->setMinute((i * 7) % 60);
        cleanings.push_back(std::move(cleaning));
    }
    std::vector<std::unique_ptr<WarningCleaning>> warnings;
    // The bound is inclusive and the index is cast to the enum, so the module values must run
    // without gaps from 0 to RinsingMulticup.
    for (int module = 0; module <= CleaningSettings::RinsingMulticup; ++module) {
        auto warning = std::make_unique<WarningCleaning>();
        warning->setModule(CleaningSettings::RinsingType(module));
        warning->setDeltaTime(24 + module);
        warning->setDeltaCup(100);
        warning->setEnable(true);
        warnings.push_back(std::move(warning));
    }
    for (auto _ : state) {
        // Parent of the iteration's timers: it deletes them when the iteration ends, so the timing
        // covers destruction as well as construction. The cleanings and warnings they point to
        // live outside the loop.
        QObject owner;
        for (auto const &cleaning : cleanings)
            new CleaningTimer(cleaning.get(), &owner);
        for (auto const &warning : warnings) {
            auto *timer = new CleaningWarningTimer(warning.get(), &owner);
            timer->armTimer(warning->enable(), warning->deltaTime(), 0);
        }
        benchmark::DoNotOptimize(owner.children().size());
    }
}
BENCHMARK(BM_CleaningTimersRebuild)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
