// links: ZtGui1 ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "MenuBench.h"

#include "LogManager.h"
#include "configuration/Configuration.h"
#include "configuration/TechnicalSettings.h"
#include "menu/ServiceMenuTree.h"

#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times log-ins and reads of the user's menu list on one ServiceMenuTree shared by both
// benchmarks. The tree is built once, over a configuration whose users and favourites are replaced
// first, and each benchmark checks that the favourites were stored before it times anything. State
// left on the tree by the log-ins carries over into the list benchmark when both run in one
// process.
int const s_first = ConfigurationGroupFixture::FirstConfigurationId;

// The technician menu's tree over a stored configuration whose technician has 28 favourites.
struct GeneratedMenu
{
    GeneratedMenu()
    {
        // ZT_DEBUG_DATAMODEL=1 measures the favourites' sort with its Debug lines.
        LogManager::instance()->enableModulesDebuggingFromEnvVars();
        Configuration *configuration = fixture.configuration();
        // QString::arg replaces every %1, so one argument fills both rows. User 2 receives the
        // favourites below, and the two passwords must match the codes in BM_LogIn.
        fixture.run({ QStringLiteral("DELETE FROM Users_Settings WHERE id_configuration = %1").arg(s_first),
            QStringLiteral("INSERT INTO Users_Settings (id_configuration, id_user, user_label, user_password) "
                           "VALUES (%1, 2, 'Technician', '2468'), (%1, 4, 'Filler', '4444')")
                .arg(s_first) });
        configuration->clearMenuFavoriteItems(2);
        // Actions 40 to 67 make the 28 favourites. The call stands before "&& ready", so one
        // failed store does not skip the rest.
        for (int action = 40; action < 68; ++action)
            ready = configuration->saveTechMenuFavoriteItems(action, true, 2) && ready;
        configuration->loadSettings();
        benchmenu::addMenu(&root);
        tree.setMenuRoot(&root);
        tree.setCheckActions(false);
        tree.init();
    }

    // Members are destroyed in reverse order: the tree goes before the root item it was given, and
    // the fixture goes last.
    ActiveConfigurationFixture fixture;
    QQuickItem root;
    ServiceMenuTree tree;
    bool ready = true; // every favourite stored
};

GeneratedMenu &menu()
{
    // Built on the first call, which each benchmark makes ahead of its loop, so the set-up is not
    // timed.
    static GeneratedMenu generated;
    return generated;
}

// Access applied to every entry and the favourites rebuilt and sorted, alternating two users.
void BM_LogIn(benchmark::State &state)
{
    if (!menu().ready) {
        state.SkipWithError("the favourites were not stored");
        return;
    }
    ServiceMenuTree &tree = menu().tree;
    QString const codes[] = { QStringLiteral("2468"), QStringLiteral("4444") };
    int i = 0;
    for (auto _ : state) {
        if (!tree.logWithPassword(codes[i++ % 2]))
            state.SkipWithError("log-in refused");
    }
    state.counters["entries"] = tree.menuList().count();
}
BENCHMARK(BM_LogIn)->Unit(benchmark::kMillisecond);

void BM_UserAccessMenuList(benchmark::State &state)
{
    if (!menu().ready) {
        state.SkipWithError("the favourites were not stored");
        return;
    }
    ServiceMenuTree &tree = menu().tree;
    for (auto _ : state) {
        // Asking for the count as well covers a getter that does its filtering only when the list
        // is read.
        QQmlListProperty<MenuItem> list = tree.userAccessMenuList();
        benchmark::DoNotOptimize(list.count(&list));
    }
}
BENCHMARK(BM_UserAccessMenuList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
