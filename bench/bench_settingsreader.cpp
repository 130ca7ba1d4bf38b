// links: ZtHardware1 ZtTools1
#include "ActuatorBoardSettings.h"
#include "HardwareSettings.h"

#include <benchmark/benchmark.h>

namespace {

// Times two settings lookups by slash-separated path in a small JSON document, and one lookup in a
// filled actuator-board table. The settings benchmarks first pass the document to the static
// setSettings, then read it through a BenchSettings object, which supplies no hardware controller.
// Keys and tables are prepared before the loops, so only the lookups are timed.
class BenchSettings : public HardwareSettings
{
public:
    AbstractHardwareController *createHardwareController() const override { return nullptr; }
};

QByteArray document()
{
    return QByteArrayLiteral(R"({"hardware":{"usbPath":"/run/media","isWifiAvailable":true,"count":12},
        "core":{"statistics":{"supplierIdCode":"ZT","evadtsModelName":"NF"},"other":{"a":1,"b":2,"c":3}},
        "gui":{"layoutFile":"layout.json"}})");
}

// A settings read by path, as every subsystem does at start and on configuration changes.
void BM_StringSettingByPath(benchmark::State &state)
{
    AbstractSettings::setSettings(document());
    BenchSettings settings;
    QString const key = QStringLiteral("core/statistics/supplierIdCode");
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.stringSetting(key));
}
BENCHMARK(BM_StringSettingByPath);

void BM_BoolOptionalSettingPresent(benchmark::State &state)
{
    AbstractSettings::setSettings(document());
    BenchSettings settings;
    QString const key = QStringLiteral("hardware/isWifiAvailable");
    // The document holds true for this key and the fallback is false, so this is the case where
    // the value is found.
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.boolOptionalSetting(key, false));
}
BENCHMARK(BM_BoolOptionalSettingPresent);

// The actuator-board lookup behind every input/output number the dispensing protocol encodes.
void BM_ActuatorBoardIO(benchmark::State &state)
{
    ActuatorBoardSettings board;
    // Fills 119 entries, from 1 paired with 11 up to 119 paired with 129, so the lookup does not
    // run on an almost empty table.
    for (int uuid = 1; uuid < 120; ++uuid)
        board.addIO(InputsOutputs::InputsOutputsUUID(uuid), uuid + 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.io(InputsOutputs::IOEspresso1Output));
}
BENCHMARK(BM_ActuatorBoardIO);

} // namespace

BENCHMARK_MAIN();
