// links: ZtVeltaMiravelFamilyTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// A 100 MB image exported from the NewFenzo technician menu's Images page to a folder standing for the USB stick
// (offscreen, software scene graph), against "cp" of the same file. The page's turn starts at the touch on "Export
// file" and ends when the copy is on the stick and the please-wait dialog, shown first, is closed again (counter
// "waitShows": the dialog's showings, one a turn); the file's selection and the removal of the copy are not timed.
// The file system's "sync" is recorded, not run, in both.
#include "TechnicianPagesBench.h"

#include "SystemRootFixture.h"

#include "Path.h"
#include "filesystemutility/FileSystemUtility.h"
#include "menu/MenuItem.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

RootWindowFixture *root = nullptr;

// 100 MB: below the size warning (100 MiB), the copy starts at the touch.
qint64 const FileBytes = 100 * 1000 * 1000;
char const FileName[] = "large.png";
// The listing role of a file's name.
int const FileNameRole = 257;

// The system root with a mounted stick, and the 100 MB file in the machine's images folder.
class StickBench
{
public:
    StickBench()
    {
        m_system.setRealProgram(QStringLiteral("df"), QStringLiteral("df"));
        QDir().mkpath(stick());
        m_system.setOutput(QStringLiteral("mount -t vfat"),
            (QStringLiteral("/dev/sdb1 on ") + stick() + QStringLiteral(" type vfat (rw)\n")).toLocal8Bit());
        root->environment()->fileSystemUtility()->updateUsbPath();
        QDir().mkpath(images());
        QFile file(source());
        QByteArray const block(1000 * 1000, 'x');
        m_ready = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 written = 0; m_ready && written < FileBytes; written += block.size())
            m_ready = file.write(block) == block.size();
    }
    ~StickBench() { QFile::remove(source()); }

    bool ready() const
    {
        return m_ready
            && QDir(root->environment()->fileSystemUtility()->folderPath(FileSystemUtility::USBFolder)).absolutePath()
            == QDir(stick()).absolutePath();
    }
    QString stick() const { return m_system.path(QStringLiteral("/run/media/STICK")); }
    QString images() const { return QDir(Path::instance()->imagesFolderPath()).absolutePath(); }
    QString source() const { return images() + QLatin1Char('/') + QLatin1String(FileName); }
    QString copy() const { return stick() + QLatin1Char('/') + QLatin1String(FileName); }
    bool copied() const { return QFileInfo(copy()).size() == FileBytes; }

private:
    SystemRootFixture m_system;
    bool m_ready = false;
};

bool choose(QQuickItem *browser, QString const &name)
{
    auto *model = browser ? browser->property("fileModel").value<QAbstractItemModel *>() : nullptr;
    if (!model)
        return false;
    static_cast<void>(QTest::qWaitFor([&] { return model->rowCount() > 0; }, 5000));
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->data(model->index(i, 0), FileNameRole).toString() == name) {
            RootWindowFixture::call(browser, "choose", { i });
            return true;
        }
    }
    return false;
}

void BM_ImagesPageExport(benchmark::State &state)
{
    StickBench stick;
    auto pages = technicianPages(state, *root);
    if (!pages)
        return;
    if (!stick.ready()) {
        state.SkipWithError("the stick or the file is not ready");
        return;
    }
    QObject *wait = root->find(QStringLiteral("globalPleaseWaitDialog"));
    QQuickItem *body = pages->open(MenuItem::ActionImageImportExport);
    QQuickItem *left = body ? TechnicalPagesHost::row(body, "leftBrowser") : nullptr;
    QQuickItem *exportButton = body ? TechnicalPagesHost::row(body, "exportFileButton") : nullptr;
    if (!wait || !left || !exportButton || !root->waitForFrame()) {
        state.SkipWithError("the page did not open");
        return;
    }
    // Shown and closed again in every turn.
    QSignalSpy waitChanges(wait, SIGNAL(visibleChanged()));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(stick.copy());
        if (!choose(left, QLatin1String(FileName))) {
            state.SkipWithError("the file is not listed");
            return;
        }
        state.ResumeTiming();
        if (!root->click(exportButton)
            || !QTest::qWaitFor([&] { return !wait->property("visible").toBool() && stick.copied(); }, 60000)) {
            state.SkipWithError("the copy did not end");
            return;
        }
        if (pages->dialogShown("globalConfirmDialog")) {
            state.SkipWithError("a question stopped the copy");
            return;
        }
    }
    state.counters["waitShows"] = double(waitChanges.count()) / 2;
    state.counters["MB"] = double(FileBytes) / (1000 * 1000);
}
BENCHMARK(BM_ImagesPageExport)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CpSameFile(benchmark::State &state)
{
    StickBench stick;
    if (!stick.ready()) {
        state.SkipWithError("the stick or the file is not ready");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(stick.copy());
        state.ResumeTiming();
        if (QProcess::execute(QStringLiteral("cp"), { stick.source(), stick.copy() }) != 0 || !stick.copied()) {
            state.SkipWithError("cp failed");
            return;
        }
    }
    state.counters["MB"] = double(FileBytes) / (1000 * 1000);
}
BENCHMARK(BM_CpSameFile)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) { return runTechnicianBenchmarks(argc, argv, root); }
