// links: ZtBeveragesEditor1 ZtBeveragesEditor1TestCommon ZtCore1TestCommon ZtTools1TestCommon
#include "GuiBenchmarkMain.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "LayoutEditorFixture.h"
#include "LayoutText.h"

#include "configuration/PhysicalMachine.h"

#include <QCoreApplication>
#include <QMetaProperty>

namespace benchphysicallayout {

// Twelve canisters and eight pumps with a cold unit: the espresso group with two brewers and four grinder
// places, three canisters on two mixers, hot water on two valves, cold still and CO2 valves, and the dry sugar
// and two syrups on the placeholder pump.
QString const FullMachine = QStringLiteral(
    "espresso P0@255 P1@86 P2@81>71 P3@82>72 P9@87 P11@96 P12@92>71 P15@95 C51@2 C52@3 C53@3 C57@1 C58@1 C59@1 "
    "C60@1 C61@1 C62@1 C63@0 C168@0 C169@0");

LayoutEditorFixture *fixture()
{
    static LayoutEditorFixture *kept = keptUntilExit(std::make_unique<LayoutEditorFixture>());
    return kept;
}

} // namespace benchphysicallayout

// What a page does after a change of the espresso side: the switch (between two brewers and instant only, the
// heaviest rebuild), the proposed configuration name and every property the layout page reads. The machine's
// deferred deletes run in the same frame.
static void BM_LeftLayoutChangeAndPageRead(benchmark::State &state)
{
    LayoutEditorFixture *fixture = benchphysicallayout::fixture();
    if (!fixture->isReady()) {
        state.SkipWithError("no loadable fixture");
        return;
    }
    fixture->reset();
    fixture->settings()->m_maxCanistersCount = -1;
    fixture->settings()->m_hasRoastAndGroundSupport = false;
    AbstractPhysicalLayoutHelper helper;
    if (!layouttext::build(helper, benchphysicallayout::FullMachine)) {
        state.SkipWithError("the full machine was refused");
        return;
    }
    helper.physicalMachine()->setHasColdWaterUnit(true);
    helper.changeLeftLayout(AbstractPhysicalLayoutHelper::BCBC);
    QMetaObject const *meta = helper.metaObject();
    int reads = 0;
    for (auto _ : state) {
        bool const instant = helper.isFullInstant();
        helper.changeLeftLayout(
            instant ? AbstractPhysicalLayoutHelper::BCBC : AbstractPhysicalLayoutHelper::FullInstant);
        QString const name = helper.configurationName();
        benchmark::DoNotOptimize(name);
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            QVariant const value = meta->property(i).read(&helper);
            benchmark::DoNotOptimize(value);
            ++reads;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["properties"] = double(meta->propertyCount() - meta->propertyOffset());
    state.counters["canisters"] = double(helper.physicalMachine()->canistersByLogicalId().size());
    state.counters["pumps"] = double(helper.physicalMachine()->pumpsByLogicalId().size());
    benchmark::DoNotOptimize(reads);
}
BENCHMARK(BM_LeftLayoutChangeAndPageRead)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
