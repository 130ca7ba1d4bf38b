// links: ZtCore1 Qt5::Qml
#include "QtBenchmarkMain.h"

#include "datamodels/FileSystemModel.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// A folder of count entries, one in ten a folder, the others files; all names end in .dat.
bool fillFolder(QTemporaryDir const &dir, int count)
{
    QDir root(dir.path());
    for (int i = 0; i < count; ++i) {
        QString const name = QStringLiteral("entry%1.dat").arg(i, 5, 10, QLatin1Char('0'));
        if (i % 10 == 0) {
            if (!root.mkdir(name))
                return false;
        } else {
            QFile file(root.filePath(name));
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}

// One turn of the event loop, as the program has between two listings: the released items are deleted.
void turnEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the listings of a model from its construction on, before QML sets any property.
int s_listings = 0;

class CountedFileSystemModel : public FileSystemModel
{
    Q_OBJECT

public:
    explicit CountedFileSystemModel(QObject *parent = nullptr)
        : FileSystemModel(parent)
    {
        connect(this, &QAbstractItemModel::layoutChanged, this, [] { ++s_listings; });
    }
};

} // namespace

// Listing a folder into the model, folders first (1,000 entries as before, 2,000 against the 50 ms target).
static void BM_ListFolder(benchmark::State &state)
{
    int const count = int(state.range(0));
    QTemporaryDir dir;
    if (!fillFolder(dir, count)) {
        state.SkipWithError("folder not filled");
        return;
    }
    FileSystemModel model;
    model.setDirectory(dir.path());
    if (model.rowCount() != count) {
        state.SkipWithError("folder not listed");
        return;
    }
    for (auto _ : state) {
        model.update();
        benchmark::DoNotOptimize(model.rowCount());
        turnEventLoop();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ListFolder)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// One file browser created in QML with the model's properties bound as the technician's browser binds
// them, set up as the recovery screen sets it (folder and root one folder, name filters, files only), over
// 2,000 entries; "listings" is the number of listings its creation causes.
static void BM_CreateBrowser(benchmark::State &state)
{
    QTemporaryDir dir;
    if (!fillFolder(dir, 2000)) {
        state.SkipWithError("folder not filled");
        return;
    }
    qmlRegisterType<CountedFileSystemModel>("ZtBench.Models", 1, 0, "FileSystemModel");
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("benchFolder", dir.path());
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml 2.15
        import ZtBench.Models 1.0
        QtObject {
            id: root
            property string rootFolder: benchFolder
            property string folder: benchFolder
            property var nameFilters: ["*.dat"]
            property bool showFiles: true
            property bool showDirs: false
            property bool showDirsFirst: true
            property bool showDotAndDotDot: false
            property FileSystemModel files: FileSystemModel {
                rootFolder: root.rootFolder
                folder: root.folder
                nameFilters: root.nameFilters
                showFiles: root.showFiles
                showDirs: root.showDirs
                showDirsFirst: root.showDirsFirst
                showDotAndDotDot: root.showDotAndDotDot
            }
        })",
        QUrl(QStringLiteral("qrc:/BenchBrowser.qml")));
    int listings = 0;
    int rows = 0;
    for (auto _ : state) {
        s_listings = 0;
        std::unique_ptr<QObject> browser(component.create());
        if (!browser) {
            state.SkipWithError(qPrintable(component.errorString()));
            return;
        }
        auto *model = qobject_cast<FileSystemModel *>(browser->property("files").value<QObject *>());
        rows = model ? model->rowCount() : -1;
        listings = s_listings;
        browser.reset();
        turnEventLoop();
    }
    if (rows != 1800) {
        state.SkipWithError("browser did not list the files");
        return;
    }
    state.counters["listings"] = listings;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CreateBrowser)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }

#include "bench_filesystemmodel.moc"
