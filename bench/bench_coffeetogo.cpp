// links: ZtCore1 ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon
#include "QtBenchmarkMain.h"
#include "SelectionFixture.h"
#include "TestCoffeeToGo.h"

#include "canbus/CanMessage.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/CoffeeToGoProtocol.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"
#include "machine/Machine.h"
#include "product/CoffeeToGoProduct.h"

#include <memory>
#include <vector>

using namespace CoffeeToGoMachine;

// The user selection's refresh of 50 coffee-to-go products (every tenth a lid) on a unit with seven full trays,
// rotation on over seven groups of four spirals and every third spiral empty: each product's availability, and the
// rotation order of its spiral.
static void BM_RefreshCoffeeToGoProducts(benchmark::State &state)
{
    SelectionFixture fixture(CoreEnvironment::CoffeeToGoModule);
    CoffeeToGoManager *manager = fixture.machine()->coffeeToGoManager();
    manager->setEnabled(true);
    QHash<int, bool> statuses;
    for (int tray = 0; tray < 7; ++tray)
        for (int position = 0; position < 4; ++position)
            statuses.insert(tray * 10 + position, (tray * 4 + position) % 3 != 0);
    std::vector<std::unique_ptr<CoffeeToGoSpiralsGroup>> groups;
    QList<CoffeeToGoSpiralsGroup *> list;
    for (int tray = 0; tray < 7; ++tray) {
        groups.push_back(std::make_unique<CoffeeToGoSpiralsGroup>());
        for (int position = 0; position < 4; ++position)
            groups.back()->addSpiral(tray * 10 + position);
        groups.back()->setLastSpiralExecuted(tray * 10 + tray % 4);
        list.append(groups.back().get());
    }
    manager->setRotationSelectionEnabled(true);
    manager->setSpiralsGroups(list);
    TestCoffeeToGo *unit = attachTestCoffeeToGo(manager, statuses, true);
    manager->onCheckCofffeeToGoMachineActivation();
    QList<CoffeeToGoProduct *> products;
    for (int i = 0; i < 50; ++i) {
        auto *product = fixture.addProduct<CoffeeToGoProduct>(500 + i, QStringLiteral("Cup %1").arg(i));
        product->setPlanogramId((i % 7) * 10 + i % 4);
        product->setIsLid(i % 10 == 0);
        products.append(product);
    }
    UserSelectionManager *selection = fixture.manager();
    int ordered = 0;
    for (auto _ : state) {
        selection->updateCoffeeToGoProductsAvailability(true);
        for (CoffeeToGoProduct const *product : qAsConst(products))
            ordered += unit->getSpiralsListAvailableForThisSelection(product->planogramId()).size();
    }
    benchmark::DoNotOptimize(ordered);
}
BENCHMARK(BM_RefreshCoffeeToGoProducts)->Unit(benchmark::kMicrosecond);

// setModule with its 16 Info lines, for a unit of seven trays and four lids.
static void BM_SetModule(benchmark::State &state)
{
    TestCoffeeToGo unit;
    QList<int> const trays { 0xf, 0xf, 0xf, 0x7, 0x3, 0x1, 0xf };
    AbstractCoffeeToGo::LidStates const lids { { AbstractCoffeeToGo::LidOne, LidAvailable },
        { AbstractCoffeeToGo::LidTwo, LidAvailable }, { AbstractCoffeeToGo::LidThree, LidNotPresent },
        { AbstractCoffeeToGo::LidFour, LidAvailable } };
    AbstractCoffeeToGo::LidVersions const versions { { AbstractCoffeeToGo::LidOne, "1.2" },
        { AbstractCoffeeToGo::LidTwo, "1.2" }, { AbstractCoffeeToGo::LidThree, "0.0" },
        { AbstractCoffeeToGo::LidFour, "2.1" } };
    for (auto _ : state)
        unit.setModule(trays, lids, versions);
}
BENCHMARK(BM_SetModule)->Unit(benchmark::kMicrosecond);

// One board failure report through the running-phase decoder into the machine's manager.
static void BM_DecodeManagementFrame(benchmark::State &state)
{
    SelectionFixture fixture(CoreEnvironment::CoffeeToGoModule);
    attachTestCoffeeToGo(fixture.machine()->coffeeToGoManager(), {}, true);
    auto message = QSharedPointer<CanMessage>::create(0, 97);
    message->setSourceAddress(1054);
    for (int word : { 6, 3, 0 })
        message->appendDataUnsignedShort(static_cast<unsigned short>(word));
    CoffeeToGoProtocol protocol;
    for (auto _ : state)
        benchmark::DoNotOptimize(protocol.decodeCoffeeToGoManagementMessage(message));
}
BENCHMARK(BM_DecodeManagementFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
