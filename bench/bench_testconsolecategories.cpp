// links: ZtConnectivity1 ZtConnectivity1TestCommon ZtTools1TestCommon
// The test console's showCategories over fakes of the interface API: 50 categories of 50 entries with 300
// products, through the registry as a client's line reaches it.
#include "FakeFactories.h"
#include "QtBenchmarkMain.h"

#include "common/Manager.h"
#include "testconsole/Connector.h"
#include "testconsole/resources/products/TestConsoleCategories.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times one console command from its word list to its reply text, with no socket between. The
// first call of bench() builds the manager, the console's categories resource and the fake
// catalogue, and later calls share them. The benchmark hands the words to the console's api, whose
// notifyString signal brings the text back and leaves its size in replyBytes.
struct CategoriesBench
{
    FakeFactories factories;
    std::unique_ptr<connectivity::Manager> manager;
    std::unique_ptr<testconsole::resources::products::TestConsoleCategories> categories;
    int replyBytes = 0;
};

CategoriesBench &bench()
{
    // Built on first use and never deleted, so the pointer the reply lambda captures stays valid
    // until exit.
    static CategoriesBench *const built = [] {
        auto *created = new CategoriesBench;
        qunsetenv("KIO_ENABLE_TEST_CONSOLE");
        created->manager = std::make_unique<connectivity::Manager>(created->factories, nullptr);
        auto *const console = qobject_cast<testconsole::Connector *>(
            created->manager->connector(connectivity::ConnectorId::TestConsole));
        created->categories = std::make_unique<testconsole::resources::products::TestConsoleCategories>(
            console->environment(), *console);
        // Each notified string overwrites the size, so the last one counts; it stays 0 if none is
        // notified.
        QObject::connect(&console->api(), &testconsole::TestConsoleApi::notifyString,
            [created](QString const &text) { created->replyBytes = text.toLatin1().size(); });
        FakeCatalogue &data = FakeCatalogue::instance();
        for (std::uint32_t product = 1; product <= 300; ++product)
            data.products[kio::ProductDbId(product)].name = QStringLiteral("Product %1").arg(product);
        for (std::uint32_t category = 1; category <= 50; ++category) {
            kio::products::Categories::Category value;
            value.name = QStringLiteral("Category %1").arg(category);
            // A window of 50 consecutive ids, wrapping after 300: category 1 holds 8 to 57,
            // category 40 holds 281 to 300 and then 1 to 30. No id repeats within a category, and
            // neighbours share 43.
            for (std::uint32_t entry = 0; entry < 50; ++entry)
                value.products.push_back(kio::ProductDbId(1 + (category * 7 + entry) % 300));
            data.categories[kio::products::AnyCategoryId(kio::CategoryDbId(category))] = value;
        }
        return created;
    }();
    return *built;
}

void BM_ShowCategories(benchmark::State &state)
{
    // Fetched before the loop, so the building is not timed.
    CategoriesBench &fixture = bench();
    auto *const console
        = qobject_cast<testconsole::Connector *>(fixture.manager->connector(connectivity::ConnectorId::TestConsole));
    for (auto _ : state) {
        QStringList words { QStringLiteral("showCategories") };
        console->api().onCommandReceived(words);
        benchmark::DoNotOptimize(fixture.replyBytes);
    }
    state.counters["reply_bytes"] = fixture.replyBytes;
}
BENCHMARK(BM_ShowCategories)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
