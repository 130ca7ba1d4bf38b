// clang-format off
// links: ZtBridge1 ZtBridge1TestCommon ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// clang-format on
#include "BridgeLargeGroup.h"
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GuiBenchmarkMain.h"
#include "NoisePicture.h"
#include "SqliteShell.h"

#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/products/Categories.h"
#include "bridge/products/Products.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/Category.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/stat.h>

// Qt's table of object hooks: slot 3 is called as each QObject is constructed, slot 4 as it is destroyed.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace benchbridgeproducts {

using bridge::LocalImageStore;

// The bridge over the real core with a group of 200 products and 50 categories current.
BridgeTestEnvironment *environment()
{
    static BridgeTestEnvironment *const built = keptUntilExit(makeLargeGroupEnvironment("bench_bridgeproducts"));
    return built;
}

// Live QObjects of the main thread, counted through the hooks.
class LiveObjects
{
public:
    // Counting starts here. Thread and count are set before the hooks go in, so the first call
    // already finds them valid. They are static, so only one instance may live at a time, and it
    // must be made on the thread to be counted.
    LiveObjects()
    {
        s_thread = std::this_thread::get_id();
        s_live = 0;
        m_added = qtHookData[3];
        m_removed = qtHookData[4];
        qtHookData[3] = reinterpret_cast<quintptr>(&LiveObjects::added);
        qtHookData[4] = reinterpret_cast<quintptr>(&LiveObjects::removed);
    }
    // Puts back the hooks found at construction, so that Qt does not go on calling the counters
    // after the measurement.
    ~LiveObjects()
    {
        qtHookData[3] = m_added;
        qtHookData[4] = m_removed;
    }
    // A copy would restore the hooks a second time when destroyed, and could do so while the
    // original is still counting.
    LiveObjects(LiveObjects const &) = delete;
    LiveObjects &operator=(LiveObjects const &) = delete;

    // The balance since construction, not a total. It goes below zero when objects made earlier
    // are destroyed in the meantime.
    int change() const { return s_live.load(); }

private:
    // Qt calls the hook on whichever thread constructs the object, so other threads are filtered
    // out here. The signature has to match what Qt calls, since the table holds bare addresses and
    // the compiler cannot check them.
    static void added(QObject *)
    {
        if (std::this_thread::get_id() == s_thread)
            ++s_live;
    }
    static void removed(QObject *)
    {
        if (std::this_thread::get_id() == s_thread)
            --s_live;
    }

    static std::thread::id s_thread;
    static std::atomic<int> s_live;
    quintptr m_added;
    quintptr m_removed;
};

std::thread::id LiveObjects::s_thread;
std::atomic<int> LiveObjects::s_live { 0 };

// Every product of the large catalogue (target: under 50 ms).
void BM_Products(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::products::Products const products(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(products.products());
    state.counters["products"] = double(products.products().size());
    // The rows are counted by SQL straight in the group's file, after the timed loop, to show how
    // much text lies behind the products. The shell's answer is text, so it is trimmed before it
    // becomes a number.
    state.counters["typedStrings"] = sqliteshell::run(environment()->currentGroupFile(),
        QStringLiteral(
            "SELECT (SELECT count(*) FROM Typed_Strings) + (SELECT count(*) FROM Typed_Strings_Translations)"))
                                         .trimmed()
                                         .toDouble();
}
BENCHMARK(BM_Products)->Unit(benchmark::kMillisecond);

// The same measurement as BM_Products for the call that returns snacks too, with the count taken
// from that call's own result.
void BM_ProductsAndSnacks(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    bridge::products::Products const products(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(products.productsAndSnacks());
    state.counters["products"] = double(products.productsAndSnacks().size());
}
BENCHMARK(BM_ProductsAndSnacks)->Unit(benchmark::kMillisecond);

// The large group's file, written beside it with 500 categories instead of 50 (same products), made current.
bool useCategoryGroup(int categories)
{
    // The path is kept from the first call, which has to come while the large group is current.
    // Later calls may find the wide group current and still need the way back.
    static QString const large = environment() ? environment()->currentGroupFile() : QString();
    // Written once, on the first call, whichever size that call asks for. It relies on the path
    // above being set already, and a failed write leaves an empty path, so a request for 500 then
    // returns false.
    static QString const wide = [] {
        if (large.isEmpty())
            return QString();
        ConfigurationGroupFixture group;
        group.modelName = environment()->gui().environment()->databaseModelName();
        group.loadable = true;
        group.products = 200;
        group.categories = 500;
        QString const file
            = environment()->gui().configurationManager()->configurationGroupsFolder() + QStringLiteral("Wide.sqlite");
        QString error;
        if (!group.writePlain(file, &error)) {
            qWarning("bench_bridgeproducts: %s", qPrintable(error));
            return QString();
        }
        return file;
    }();
    QString const &file = categories == 500 ? wide : large;
    ConfigurationManager *const configurations = environment()->gui().configurationManager();
    if (file.isEmpty())
        return false;
    // A group that is already current is not loaded again, which makes the call for 50 cheap when
    // nothing was switched.
    if (environment()->currentGroupFile() == QFileInfo(file).canonicalFilePath())
        return true;
    return configurations->setConfigurationGroup(file)
        && configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId);
}

// One category's hash among 50 or 500 (target: under 5 ms a call, 500 within twice 50); then 1000 calls leave
// no object behind. The large group is current again afterwards.
void BM_CategoryImageHash(benchmark::State &state)
{
    // The argument is the number of categories, 50 or 500. The switch happens before the loop and
    // stays out of the time.
    if (!environment() || !useCategoryGroup(int(state.range(0)))) {
        state.SkipWithError("environment not ready");
        return;
    }
    {
        // The block makes sure that the accessor and the object counter are gone before the group
        // is switched back below.
        bridge::products::Categories const categories(nullptr);
        auto const all = categories.categories();
        // The last category in the map's order is asked for, so a search from the front would have
        // to pass all the others and the number of categories would show in the time.
        kio::CategoryDbId const id = *std::prev(all.end())->first.id;
        for (auto _ : state)
            benchmark::DoNotOptimize(categories.getImageHash(id));
        // What the group change left to delete goes first, in as many rounds as deletions post more.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::sendPostedEvents();
            // Deferred deletions are asked for by type, since the plain call leaves them waiting
            // when no event loop is running.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Configuration *const configuration = gCoreEnv->configuration();
        // The categories the configuration owns already are the baseline, so that the counter
        // below reports only those added by the 1000 calls.
        int const owned = configuration->findChildren<Category *>().size();
        // Counting begins only after the pending deletions are done. Otherwise objects from the
        // group change would be subtracted and could hide ones left behind.
        LiveObjects live;
        for (int i = 0; i < 1000; ++i)
            categories.getImageHash(id);
        // Objects released through deleteLater still count as live until this runs. What remains
        // in the counters afterwards was really kept.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.counters["categories"] = double(all.size());
        state.counters["liveObjectsAfter1000"] = double(live.change());
        state.counters["ownedCategoriesAfter1000"] = double(configuration->findChildren<Category *>().size() - owned);
    }
    // Benchmarks registered after this one take the current group as it stands, so the large group
    // has to be back before they run.
    if (!useCategoryGroup(50))
        state.SkipWithError("large group not current again");
}
BENCHMARK(BM_CategoryImageHash)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

QByteArray const &megabyte()
{
    // The picture is made and encoded on the first call, and later calls return the same text. The
    // loaders that return it by value only share its data, so no megabyte is copied.
    static QByteArray const text = noisePicture(510, 7).toBase64();
    return text;
}

// A cached hit on 1 MB of image text: a CRC, no decode (target: under 10 ms).
void BM_StoreCachedHit(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    LocalImageStore::CacheMap cache;
    auto const loader = [](LocalImageStore::Key const &) { return megabyte(); };
    LocalImageStore::Key const key { QStringLiteral("source"), 1 };
    // This first call misses and fills the cache. The calls in the loop use the same cache, key,
    // name and folder, so they can be answered from it.
    QString const path
        = LocalImageStore::getImage(cache, key, QStringLiteral("hit"), LocalImageStore::BeverageFolder, loader);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LocalImageStore::getImage(cache, key, QStringLiteral("hit"), LocalImageStore::BeverageFolder, loader));
    state.counters["textBytes"] = double(megabyte().size());
    QFile::remove(path);
}
BENCHMARK(BM_StoreCachedHit)->Unit(benchmark::kMillisecond);

// The same picture missed every time: decode and PNG encode.
void BM_StoreMiss(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    auto const loader = [](LocalImageStore::Key const &) { return megabyte(); };
    // Key and file name differ from those of the cached hit, so the two benchmarks do not touch
    // each other's image.
    LocalImageStore::Key const key { QStringLiteral("source"), 2 };
    for (auto _ : state) {
        // A new, empty cache in each iteration is what forces the miss.
        LocalImageStore::CacheMap cache;
        QString const path
            = LocalImageStore::getImage(cache, key, QStringLiteral("miss"), LocalImageStore::BeverageFolder, loader);
        state.PauseTiming();
        // The file is removed with the timer stopped, so that each iteration starts without an
        // image on disk as well as without a cache entry.
        QFile::remove(path);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreMiss)->Unit(benchmark::kMillisecond);

// 100 unchanged images asked again: the files written (expected none).
void BM_UnchangedImagesAgain(benchmark::State &state)
{
    if (!environment()) {
        state.SkipWithError("environment not ready");
        return;
    }
    QByteArray const text = noisePicture(40, 3).toBase64();
    auto const loader = [&text](LocalImageStore::Key const &) { return text; };
    LocalImageStore::CacheMap cache;
    QStringList paths;
    // The inode numbers of the first pass are kept to tell later whether a file was replaced: one
    // written anew and moved into place gets another inode, while an untouched file keeps its own.
    QList<ino_t> inodes;
    for (int id = 0; id < 100; ++id) {
        paths.append(LocalImageStore::getImage(
            cache, { std::nullopt, id }, QString::number(id), LocalImageStore::CategoryFolder, loader));
        // The structure starts zeroed, so a failed stat leaves inode 0 instead of a random value.
        struct stat status
        {
        };
        ::stat(QFile::encodeName(paths.last()).constData(), &status);
        inodes.append(status.st_ino);
    }
    for (auto _ : state) {
        for (int id = 0; id < 100; ++id)
            benchmark::DoNotOptimize(LocalImageStore::getImage(
                cache, { std::nullopt, id }, QString::number(id), LocalImageStore::CategoryFolder, loader));
    }
    int written = 0;
    for (int id = 0; id < 100; ++id) {
        struct stat status
        {
        };
        ::stat(QFile::encodeName(paths.at(id)).constData(), &status);
        // A differing inode counts as one written file. A file that has vanished counts too,
        // because its inode reads as 0. With 100 untouched images the sum stays 0.
        written += status.st_ino != inodes.at(id) ? 1 : 0;
        QFile::remove(paths.at(id));
    }
    state.counters["filesWritten"] = double(written);
}
BENCHMARK(BM_UnchangedImagesAgain)->Unit(benchmark::kMillisecond);

} // namespace benchbridgeproducts

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
