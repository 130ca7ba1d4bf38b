// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiBenchmarkMain.h"

#include "bridge/Bridge.h"
#include "bridge/connectivity/TamberImageHandler.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "kio/connectivity/Tamber.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <benchmark/benchmark.h>

#include <memory>

#include <sys/stat.h>

namespace benchtamberimages {

using bridge::LocalImageStore;

// The bridge over the real core with a group of 100 products current, and a Tamber accessor that has written
// the used products' images once.
std::unique_ptr<QObject> s_owner;
std::unique_ptr<BridgeTestEnvironment> s_environment;

// Before the application waits for its thread pool: the accessor, then the environment with its threads.
void tearDown()
{
    s_owner.reset();
    s_environment.reset();
}

BridgeTestEnvironment *environment()
{
    static bool const built = [] {
        s_environment = []() -> std::unique_ptr<BridgeTestEnvironment> {
            auto made = std::make_unique<BridgeTestEnvironment>();
            if (!made->error().isEmpty())
                return nullptr;
            ConfigurationGroupFixture group;
            group.modelName = made->gui().environment()->databaseModelName();
            group.loadable = true;
            group.products = 100;
            ConfigurationManager *const configurations = made->gui().configurationManager();
            QString const file = configurations->configurationGroupsFolder() + QStringLiteral("Hundred.sqlite");
            QString error;
            if (!group.writePlain(file, &error))
                qWarning("bench_tamberimages: %s", qPrintable(error));
            if (!error.isEmpty() || !configurations->setConfigurationGroup(file)
                || !configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId))
                return nullptr;
            s_owner = std::make_unique<QObject>();
            made->bridge().connectivityFactory->createImp(
                static_cast<kio::connectivity::Tamber *>(nullptr), s_owner.get());
            return made;
        }();
        qAddPostRoutine(&tearDown);
        return s_environment != nullptr;
    }();
    return built ? s_environment.get() : nullptr;
}

// Each beverage image file by its inode: a write replaces the file, and with it the inode.
QMap<QString, ino_t> beverageFiles()
{
    QString const folder = LocalImageStore::rootedFolder(LocalImageStore::BeverageFolder);
    QMap<QString, ino_t> files;
    for (QString const &name : QDir(folder).entryList(QDir::Files)) {
        struct stat status
        {
        };
        ::stat(QFile::encodeName(folder + name).constData(), &status);
        files.insert(name, status.st_ino);
    }
    return files;
}

int written(QMap<QString, ino_t> const &before, QMap<QString, ino_t> const &after)
{
    int count = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        count += before.value(it.key(), 0) != it.value() ? 1 : 0;
    return count;
}

// One rebuild of the used-product list, which the handler follows: database reads and checksums, no file
// written (target: under 100 ms).
void BM_UsedProductsRebuild(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    Configuration *const configuration = gCoreEnv->configuration();
    QMap<QString, ino_t> const before = beverageFiles();
    for (auto _ : state)
        configuration->updateProductUsability();
    state.counters["usedProducts"] = double(configuration->usedProducts().size());
    state.counters["imageFiles"] = double(before.size());
    state.counters["filesWritten"] = double(written(before, beverageFiles()));
}
BENCHMARK(BM_UsedProductsRebuild)->Unit(benchmark::kMillisecond);

// The handler's own part of it: every used product's image asked of the store.
void BM_HandlerRequests(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::connectivity::TamberImageHandler const *const handler
        = bridge::connectivity::TamberImageHandler::getInstatnce();
    QMap<QString, ino_t> const before = beverageFiles();
    for (auto _ : state)
        handler->saveProductsImage();
    state.counters["usedProducts"] = double(gCoreEnv->configuration()->usedProducts().size());
    state.counters["filesWritten"] = double(written(before, beverageFiles()));
}
BENCHMARK(BM_HandlerRequests)->Unit(benchmark::kMillisecond);

} // namespace benchtamberimages

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
