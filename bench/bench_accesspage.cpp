// links: ZtStandardPlatform1TestCommon Qt5::Quick Qt5::Test
// The "User Access" page in the started root window (offscreen, software scene graph) over a generated menu of
// about 300 entries and the configuration's five technical users: the time from the tree's move to the page until
// its rights table is shown and rendered.
#include "RootWindowBench.h"
#include "TechnicalPagesHost.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/TechnicalSettings.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QFile>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

int const Nodes = 15;
int const PagesPerNode = 19;
// The definition: fifteen nodes of nineteen pages, a spare page, and the System node with the access page; the
// entries take the menu's actions in turn (the access page's and the System node's left out).
QByteArray generatedDefinition(int &spareAction)
{
    QMetaEnum const actions = QMetaEnum::fromType<MenuItem::Action>();
    QList<int> usable;
    for (int i = 0; i < actions.keyCount(); ++i) {
        int const value = actions.value(i);
        if (value > MenuItem::ActionRoot && value != MenuItem::ActionUserAccess && value != MenuItem::ActionSystem)
            usable.append(i);
    }
    int next = 0;
    auto nextAction = [&actions, &usable, &next](int *value = nullptr) {
        int const index = usable.at(next++ % usable.size());
        if (value)
            *value = actions.value(index);
        return QByteArray("MenuItem.") + actions.key(index);
    };
    QByteArray qml = "import QtQuick 2.15\nimport com.zt 1.0\nimport Zt.ServiceMenu 1.0\n\nItem {\n";
    for (int node = 1; node <= Nodes; ++node) {
        qml += "    MenuNode {\n        action: " + nextAction() + "\n        title: \"Node " + QByteArray::number(node)
            + "\"\n";
        for (int page = 1; page <= PagesPerNode; ++page) {
            qml += "        MenuPage { action: " + nextAction() + "; title: \"Setting " + QByteArray::number(node) + "."
                + QByteArray::number(page) + "\" }\n";
        }
        qml += "    }\n";
    }
    qml += "    MenuPage { action: " + nextAction(&spareAction) + "; title: \"Spare\" }\n";
    qml += "    SystemMenu {\n        AccessView {}\n    }\n}\n";
    return qml;
}

void BM_OpenUserAccessPage(benchmark::State &state)
{
    QTemporaryDir folder;
    QString const file = folder.filePath(QStringLiteral("GeneratedDefinition.qml"));
    QFile out(file);
    int spare = 0;
    if (!out.open(QIODevice::WriteOnly) || out.write(generatedDefinition(spare)) < 0) {
        state.SkipWithError("the definition was not written");
        return;
    }
    out.close();
    TechnicalPagesHost pages(*root);
    QByteArray const source = QUrl::fromLocalFile(file).toString().toUtf8();
    if (!pages.load(source.constData())) {
        state.SkipWithError(qPrintable(pages.error() + QLatin1Char(' ') + root->warnings().text()));
        return;
    }
    pages.tree()->setMaxPagesLoaded(1);
    // The rights as the frame's tree reads them when the menu opens.
    pages.tree()->loadUserAccess();
    if (!pages.tree()->logWithUserId(TechnicalUser::Factory)) {
        state.SkipWithError("no factory user");
        return;
    }
    for (auto _ : state) {
        QQuickItem *body = pages.open(MenuItem::ActionUserAccess);
        if (!body || !root->waitForFrame()) {
            state.SkipWithError("the page did not open");
            return;
        }
        state.PauseTiming();
        // Another page in its place unloads it.
        pages.tree()->goToWithAction(spare);
        RootWindowFixture::processEvents();
        if (pages.body(MenuItem::ActionUserAccess)) {
            state.SkipWithError("the page stayed loaded");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["entries"] = pages.tree()->menuList().count();
    state.counters["users"] = root->environment()->configuration()->technicalSettings()->users().count();
}
BENCHMARK(BM_OpenUserAccessPage)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) { return runTechnicianBenchmarks(argc, argv, root); }
