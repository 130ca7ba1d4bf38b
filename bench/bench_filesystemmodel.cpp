// links: ZtCore1
#include "QtBenchmarkMain.h"

#include "datamodels/FileSystemModel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Listing a folder of 1,000 entries (900 files, 100 folders) into the model, folders first.
static void BM_ListFolder(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    for (int i = 0; i < 1000; ++i) {
        QString const name = QStringLiteral("entry%1.dat").arg(i, 4, 10, QLatin1Char('0'));
        if (i % 10 == 0) {
            root.mkdir(name);
        } else {
            QFile file(root.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
    }
    FileSystemModel model;
    model.setDirectory(dir.path());
    if (model.rowCount() != 1000) {
        state.SkipWithError("folder not listed");
        return;
    }
    for (auto _ : state) {
        model.update();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
