// links: ZtStandardPlatform1TestCommon Qt5::Quick Qt5::Test
// The technician-menu plug-in in the started root window (offscreen, software scene graph): registering the
// module's types from its library (the resource collection's initialisation and every registration, under a
// module name of the benchmark's own), and opening a page of the module whose body lists 300 rows against a
// bare Item page with the same rows in the same engine.
#include "RootWindowBench.h"
#include "SharedQmlModules.h"

#include "menu/MenuPage.h"

#include <QDeadlineTimer>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

QByteArray const Rows = "Column { Repeater { model: 300; Text { text: \"Row \" + index; height: 40 } } }";

QByteArray pageDocument(bool moduleView)
{
    if (!moduleView)
        return "import QtQuick 2.15\nItem { width: 800; height: 1200\n" + Rows + " }\n";
    return "import QtQuick 2.15\nimport Zt.ServiceMenu 1.0\nBaseView { width: 800; height: 1200\n"
           "content: Component { TechnicalPageContent {\n"
        + Rows + " } } }\n";
}

bool waitFor(std::function<bool()> const &condition, int milliseconds = 20000)
{
    QDeadlineTimer const deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void BM_RegisterTypes(benchmark::State &state)
{
    QPluginLoader loader(builtQmlPluginsFolder() + QStringLiteral("/Zt/ServiceMenu/libZtServiceMenu.so"));
    auto *plugin = qobject_cast<QQmlExtensionPlugin *>(loader.instance());
    if (!plugin) {
        state.SkipWithError("no plug-in");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        QByteArray const uri = "Bench.ServiceMenu" + QByteArray::number(++round);
        plugin->registerTypes(uri.constData());
    }
}
BENCHMARK(BM_RegisterTypes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenPage(benchmark::State &state)
{
    bool const moduleView = state.range(0) != 0;
    state.SetLabel(moduleView ? "BaseView" : "bare Item");
    QQmlEngine *engine = qmlEngine(root->mainItem());
    QQmlComponent component(engine);
    component.setData(pageDocument(moduleView), QUrl(QStringLiteral("qrc:/bench_servicemenuplugin/page.qml")));
    if (!component.isReady()) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QObject> object(component.beginCreate(engine->rootContext()));
        auto *page = qobject_cast<QQuickItem *>(object.get());
        if (!page) {
            state.SkipWithError("no page");
            return;
        }
        page->setParentItem(root->mainItem());
        component.completeCreate();
        // As the tree asks a shown page for its body.
        if (auto *menuPage = qobject_cast<MenuPage *>(page))
            menuPage->setLoadPage(true);
        if (!waitFor([&] { return (moduleView ? page->property("contentItem").value<QObject *>() : page) != nullptr; })
            || !root->waitForFrame()) {
            state.SkipWithError("the page did not open");
            return;
        }
        // The tree then shows the body; both pages are measured up to a frame with the rows shown.
        if (moduleView) {
            QMetaObject::invokeMethod(page, "showPageContent");
            root->waitForFrame();
        }
        state.PauseTiming();
        object.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) { return runRootWindowBenchmarks(argc, argv, root); }
