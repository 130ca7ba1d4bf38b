// links: ZtCore1 ZtTools1
#include "QtBenchmarkMain.h"

#include "Path.h"
#include "WindowsTools.h"
#include "filesystemutility/FileSystemUtility.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// "mount -t vfat" of a machine with a memory card and two sticks, one of them with blanks in its label.
QByteArray mountOutput()
{
    return "/dev/mmcblk0p1 on /run/media/mmcblk0p1 type vfat (rw,relatime,fmask=0022,dmask=0022,codepage=437)\n"
           "/dev/sda1 on /run/media/sda1 type vfat (rw,relatime,fmask=0022,dmask=0022,codepage=437)\n"
           "/dev/sdb1 on /run/media/MY STICK type vfat (rw,nosuid,nodev,relatime,uid=0,gid=0,fmask=0022)\n";
}

} // namespace

// Size of a media tree of 10,000 files in 100 folders, as the media pages ask before a copy.
static void BM_TotalFileAndDirSize(benchmark::State &state)
{
    QTemporaryDir root;
    for (int folder = 0; folder < 100; ++folder) {
        QString const name = root.filePath(QStringLiteral("folder%1").arg(folder));
        QDir().mkpath(name);
        for (int file = 0; file < 100; ++file) {
            QFile media(name + QStringLiteral("/clip%1.mp4").arg(file));
            media.open(QIODevice::WriteOnly);
            media.write("0123456789");
        }
    }
    QStringList const filters { QStringLiteral("*.mp4"), QStringLiteral("*.mov"), QStringLiteral("*.avi") };
    for (auto _ : state)
        benchmark::DoNotOptimize(FileSystemUtility::getTotalFileAndDirSize({ root.path() }, filters));
    state.SetItemsProcessed(int64_t(state.iterations()) * 10000);
}
BENCHMARK(BM_TotalFileAndDirSize)->Unit(benchmark::kMillisecond);

// One stick detection: "mount" answered by the replaceable runner in memory (parse alone), or by a real
// child process that prints the same output (program run and parse).
static void BM_UsbDetection(benchmark::State &state)
{
    bool const realProcess = state.range(0) != 0;
    QTemporaryDir systemRoot;
    Path::instance()->setSystemRoot(systemRoot.path());
    QDir().mkpath(systemRoot.filePath(QStringLiteral("dev")));
    QByteArray const output = mountOutput();
    WindowsTools::setRunner([realProcess, output](WindowsTools::Invocation const &invocation) {
        if (realProcess) {
            WindowsTools::Invocation printer = invocation;
            printer.program = QStringLiteral("printf");
            printer.arguments = QStringList { QStringLiteral("%s"), QString::fromLocal8Bit(output) };
            return WindowsTools::startAndWait(printer);
        }
        WindowsTools::Outcome outcome;
        outcome.started = true;
        outcome.exitCode = 0;
        outcome.standardOutput = output;
        return outcome;
    });
    {
        FileSystemUtility utility;
        for (auto _ : state)
            benchmark::DoNotOptimize(utility.linuxMountedUsbPath());
    }
    WindowsTools::setRunner(nullptr);
    Path::instance()->setSystemRoot(QString());
}
BENCHMARK(BM_UsbDetection)->Arg(0)->Arg(1)->ArgName("process")->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
