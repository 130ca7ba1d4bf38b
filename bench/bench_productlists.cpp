// links: ZtCore1 ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon
#include "ConfigurationGroupFixture.h"
#include "QtBenchmarkMain.h"
#include "TestCoreEnvironment.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "database/ConfigurationGroupDatabase.h"
#include "envvar/EnvVars.h"

#include <QTemporaryDir>

#include <memory>

namespace {

// A core environment whose active group is the fixture written with 500 products and 20 categories, and a
// configuration of it with its catalogue loaded.
struct Catalogue
{
    // A failed step leaves ready false and returns early, so a Catalogue can exist without a
    // usable configuration; loaded() is the check that callers go through.
    Catalogue()
        : core([] {
            // Only the configuration manager and the machine module are asked for. This runs in
            // the initialiser list, so the environment exists before the body below asks it for
            // its manager.
            CoreEnvironmentOptions options;
            options.coreModules = CoreEnvironment::ConfigurationManagerModule | CoreEnvironment::MachineModule;
            return options;
        }())
    {
        // Set before the group is opened, because the fixture writes its file plain.
        zttools::envvar::EnvVars::EncryptedConfig.set(false);
        ConfigurationGroupFixture fixture;
        fixture.products = 500;
        fixture.categories = 20;
        QString const file = folder.filePath(QStringLiteral("group.sqlite"));
        // The short circuit means a file that was not written is never opened. On this return
        // configuration is still null, which the destructor's reset accepts.
        if (!fixture.writePlain(file) || !group.open(file, AbstractDatabase::MustExist))
            return;
        // The manager is handed the address of a member of this object, so the destructor has to
        // take it back.
        core.environment()->configurationManager()->installConfigurationGroup(&group);
        configuration = std::make_unique<Configuration>(ConfigurationGroupFixture::FirstConfigurationId, &group);
        // The chain stops at the first load that fails. The configuration then exists but is only
        // partly filled, which is why loaded() tests ready and not the pointer.
        ready = configuration->loadRecipes() && configuration->loadPlaylists() && configuration->loadProducts()
            && configuration->loadProductFilters();
    }
    ~Catalogue()
    {
        // The configuration was built on the address of group, so it goes first. The manager is
        // then told to forget the group while both are still alive, since members are destroyed
        // only after this body.
        configuration.reset();
        core.environment()->configurationManager()->installConfigurationGroup(nullptr);
    }

    // Declared first and therefore destroyed last: the configuration, the group and the folder
    // with its file all go before the environment.
    CoreEnvironmentFixture core;
    QTemporaryDir folder;
    ConfigurationGroup group;
    std::unique_ptr<Configuration> configuration;
    bool ready = false;
};

// The loaded catalogue's configuration, or null after the state was told why.
Configuration *loaded(Catalogue &catalogue, benchmark::State &state)
{
    if (!catalogue.ready)
        state.SkipWithError("no catalogue");
    return catalogue.ready ? catalogue.configuration.get() : nullptr;
}

} // namespace

// The available and ordered lists of every kind rebuilt from the catalogue.
static void BM_AvailableAndOrderedLists(benchmark::State &state)
{
    // Built outside the timed loop, so writing and loading the 500 products is not measured. The
    // library may call this function several times to settle its iteration count, and each call
    // builds its own catalogue.
    Catalogue catalogue;
    Configuration *configuration = loaded(catalogue, state);
    if (!configuration)
        return;
    for (auto _ : state) {
        configuration->loadAvailableBeverages();
        configuration->loadAvailableSnacks();
        configuration->loadAvailableCoffeeToGoProducts();
        configuration->loadAvailableSpecialProducts();
        configuration->loadAvailablePromotions();
    }
    state.counters["products"] = configuration->products().size();
}
BENCHMARK(BM_AvailableAndOrderedLists)->Unit(benchmark::kMillisecond);

static void BM_SalesOrder(benchmark::State &state)
{
    Catalogue catalogue;
    Configuration *configuration = loaded(catalogue, state);
    if (!configuration)
        return;
    // Fills the list once, before timing, so that the loop measures the ordering alone.
    configuration->loadAvailableBeverages();
    for (auto _ : state)
        configuration->updateAvailableBeveragesModelOrderedBySalesCounter();
    state.counters["beverages"] = configuration->availableBeverageList().size();
}
BENCHMARK(BM_SalesOrder)->Unit(benchmark::kMillisecond);

// The categories property and the filter model, as QML reads them.
static void BM_CategoriesAndFilters(benchmark::State &state)
{
    Catalogue catalogue;
    Configuration *configuration = loaded(catalogue, state);
    if (!configuration)
        return;
    for (auto _ : state) {
        // A list property carries its count as a function pointer that takes the property's own
        // address, hence the named local.
        QQmlListProperty<Category> categories = configuration->categories();
        benchmark::DoNotOptimize(categories.count(&categories));
        benchmark::DoNotOptimize(configuration->productFilters()->count());
    }
    state.counters["categories"] = configuration->fullCategoryList().size();
}
BENCHMARK(BM_CategoriesAndFilters)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
