// clang-format off
// links: ZtBridge1
// clang-format on
#include "bridge/maintenance/FailureIdConverter.h"

#include <benchmark/benchmark.h>

#include <vector>

// The failure-id converter searches its table of 335 pairs on every call: the cost of one conversion each way,
// near the table's start and at its end, and of one refusal (a scan of the whole table).
namespace benchfailureidconverter {

using Converter = bridge::maintenance::FailureIdConverter;

void toExternal(benchmark::State &state)
{
    std::vector<FailureCommonList::FailureID> const ids { FailureCommonList::FailureActuatorBoard,
        FailureCommonList::FailureVacuumPressureBlocked };
    FailureCommonList::FailureID const id = ids.at(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Converter::toExternalOpt(id));
}
BENCHMARK(toExternal)->Arg(0)->Arg(1);

void toInternal(benchmark::State &state)
{
    auto const id = static_cast<kio::maintenance::FailureId>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Converter::toInternalOpt(id));
}
BENCHMARK(toInternal)->Arg(0)->Arg(334);

void refused(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Converter::toExternalOpt(FailureCommonList::FailureMaxUUID));
}
BENCHMARK(refused);

// All 335 identifiers once, as a full list of active failures would convert them.
void wholeList(benchmark::State &state)
{
    for (auto _ : state) {
        for (int value = 0; value < 335; ++value)
            benchmark::DoNotOptimize(Converter::toInternalOpt(static_cast<kio::maintenance::FailureId>(value)));
    }
}
BENCHMARK(wholeList);

} // namespace benchfailureidconverter

BENCHMARK_MAIN();
