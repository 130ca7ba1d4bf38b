// links: ZtGui1 ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"

#include "LogManager.h"
#include "LogNode.h"
#include "configuration/Configuration.h"
#include "configuration/TechnicalSettings.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Children per entry at each of the five levels: 592 entries, pages at the bottom.
int const s_fanOut[] = { 4, 3, 3, 3, 4 };
int const s_levels = 5;
int const s_first = ConfigurationGroupFixture::FirstConfigurationId;

// The technician menu's tree over a stored configuration whose technician has 28 favourites.
struct GeneratedMenu
{
    GeneratedMenu()
    {
        // ZT_DEBUG_DATAMODEL=1 measures the favourites' sort with its Debug lines.
        LogManager::instance()->enableModulesDebuggingFromEnvVars();
        Configuration *configuration = fixture.configuration();
        fixture.run({ QStringLiteral("DELETE FROM Users_Settings WHERE id_configuration = %1").arg(s_first),
            QStringLiteral("INSERT INTO Users_Settings (id_configuration, id_user, user_label, user_password) "
                           "VALUES (%1, 2, 'Technician', '2468'), (%1, 4, 'Filler', '4444')")
                .arg(s_first) });
        configuration->clearMenuFavoriteItems(2);
        for (int action = 40; action < 68; ++action)
            configuration->saveTechMenuFavoriteItems(action, true, 2);
        configuration->loadSettings();
        int action = MenuItem::ActionDailyAction;
        addLevel(&root, 0, QString(), action);
        tree.setMenuRoot(&root);
        tree.setCheckActions(false);
        tree.init();
    }

    void addLevel(QQuickItem *parent, int level, QString const &prefix, int &action)
    {
        for (int i = 1; i <= s_fanOut[level]; ++i) {
            bool const leaf = level == s_levels - 1;
            MenuItem *entry = leaf ? static_cast<MenuItem *>(new MenuPage) : new MenuNode;
            entry->setParent(&root);
            entry->setAction(static_cast<MenuItem::Action>(action++ % 300 + 2));
            QString const index
                = prefix.isEmpty() ? QString::number(i) : prefix + QLatin1Char('.') + QString::number(i);
            entry->setTitle(QStringLiteral("Réglage %1").arg(index));
            entry->setParentItem(parent);
            if (!leaf)
                addLevel(entry, level + 1, index, action);
        }
    }

    ActiveConfigurationFixture fixture;
    QQuickItem root;
    ServiceMenuTree tree;
};

GeneratedMenu &menu()
{
    static GeneratedMenu generated;
    return generated;
}

// Access applied to every entry and the favourites rebuilt and sorted, alternating two users.
void BM_LogIn(benchmark::State &state)
{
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
    ServiceMenuTree &tree = menu().tree;
    for (auto _ : state) {
        QQmlListProperty<MenuItem> list = tree.userAccessMenuList();
        benchmark::DoNotOptimize(list.count(&list));
    }
}
BENCHMARK(BM_UserAccessMenuList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    LogNode::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
