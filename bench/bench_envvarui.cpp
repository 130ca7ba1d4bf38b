// links: ZtGui1
// The technician menu's editor of the environment variables over the catalogue and the debug switches the platform
// registers (about 150 variables): building its list, a variable registered after it was built, and an edit of
// every editable entry dropped again.
#include "QtBenchmarkMain.h"

#include "LogModules.h"
#include "envvar/EnvVarBool.h"
#include "envvar/EnvVarStore.h"
#include "envvarui/EnvVarStoreUi.h"
#include "envvarui/EnvVarUi.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using ztgui::envvarui::EnvVarStoreUi;
using ztgui::envvarui::EnvVarUi;
using zttools::envvar::Category;
using zttools::envvar::EnvVarBool;
using zttools::envvar::EnvVarStore;
using zttools::envvar::Flag;

// The switch of all debug modules and one per log module, as the platform registers them at start.
void registerDebugSwitches()
{
    static std::vector<std::unique_ptr<EnvVarBool>> s_switches;
    if (!s_switches.empty())
        return;
    s_switches.push_back(std::make_unique<EnvVarBool>(
        "ZT_DEBUG_ALL", "Enable all debug modules", Category::Debug, Flag::Visible | Flag::Editable, nullptr));
    for (QString const &name : LogModules::getEnvVars()) {
        QByteArray const latin = name.toLatin1();
        s_switches.push_back(std::make_unique<EnvVarBool>(
            latin.constData(), "Enable debug module", Category::Debug, Flag::Visible | Flag::Editable, nullptr));
    }
}

void BM_BuildEditorList(benchmark::State &state)
{
    registerDebugSwitches();
    for (auto _ : state) {
        EnvVarStoreUi editor;
        benchmark::DoNotOptimize(editor.envVars().size());
    }
    state.counters["variables"] = static_cast<double>(EnvVarStore::instance()->envVars().size());
}
BENCHMARK(BM_BuildEditorList)->Unit(benchmark::kMicrosecond);

void BM_LateVariable(benchmark::State &state)
{
    registerDebugSwitches();
    EnvVarStoreUi editor;
    for (auto _ : state) {
        // Registered and gone again: the entry is placed in the sorted list, then removed.
        EnvVarBool late("TST_BENCH_LATE", "Registered later", Category::Test, Flag::Visible | Flag::Editable, nullptr);
        benchmark::DoNotOptimize(editor.envVars().size());
    }
    state.counters["variables"] = static_cast<double>(editor.envVars().size());
}
BENCHMARK(BM_LateVariable)->Unit(benchmark::kMicrosecond);

void BM_EditEveryEntryAndDiscard(benchmark::State &state)
{
    registerDebugSwitches();
    EnvVarStoreUi editor;
    int edited = 0;
    for (auto _ : state) {
        edited = 0;
        for (EnvVarUi *entry : editor.envVars()) {
            if (!entry->editable())
                continue;
            QString const text = entry->type() == EnvVarUi::String ? QStringLiteral("x") : QStringLiteral("0");
            edited += entry->setNewStringValueEnv(text) ? 1 : 0;
        }
        benchmark::DoNotOptimize(editor.modified());
        editor.discardChanges();
    }
    state.counters["edited"] = edited;
}
BENCHMARK(BM_EditEveryEntryAndDiscard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
