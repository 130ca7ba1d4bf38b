// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "BenchMemory.h"
#include "ConfigurationGroupFixture.h"
#include "QtBenchmarkMain.h"
#include "TestCoreEnvironment.h"

#include "BackupManager.h"
#include "Path.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/CoreSettings.h"
#include "envvar/EnvVars.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Times a complete backup written to a temporary directory that plays the stick, and the same
// backup read back, and records how far resident memory climbs meanwhile. BackupMachine lays out
// the whole data tree in its constructor, and both benchmarks ask ready() before any timing
// starts. They then note the resident size, reset the peak, run the loop and leave the figures to
// reportMemory, so this order must stay. Export removes its file after each pass, while import
// writes one backup outside the timing and reads that.
qint64 const kMiB = 1024 * 1024;
// About 1 GiB of media: 16 videos of 64 MiB.
int const kVideos = 16;
qint64 const kVideoSize = 64 * kMiB;

// QFile does not create missing folders, so the parent path is made first. Comparing the written
// count with the content's size turns a short write, as well as an error's -1, into false.
bool writeFile(QString const &name, QByteArray const &content)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// A file of the given size written in 1 MiB pieces, so that it never sits in memory whole.
bool writeLargeFile(QString const &name, qint64 size, int seed)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray chunk(int(kMiB), Qt::Uninitialized);
    // 131 is odd, so the bytes run through all 256 values before the pattern repeats, and the seed
    // shifts the pattern from file to file. With seed 2 the chunk starts 2, 133, 8, since 264 &
    // 0xFF is 8.
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 131 + seed) & 0xFF);
    // The counter advances by whole chunks and std::min trims the last one. A size of 2.5 MiB
    // takes three passes, the third writing half a MiB; a 64 MiB video takes 64 full ones.
    for (qint64 written = 0; written < size; written += chunk.size()) {
        if (file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - written)) < 0)
            return false;
    }
    return true;
}

// A machine of the core environment's path table: one group with its init file and a backup, the media and
// a customisation; the tools really run.
class BackupMachine
{
public:
    BackupMachine()
    {
        zttools::envvar::EnvVars::EncryptedConfig.set(false);
        // Read before the next line replaces it, so that the destructor can put the old suffix
        // back.
        m_previousSuffix = ConfigurationGroup::EncryptedFileSuffix;
        ConfigurationGroup::setEncryptedExtension(QStringLiteral("newfenzogroup"));
        CoreEnvironmentOptions options;
        options.coreModules = CoreEnvironment::ConfigurationManagerModule;
        options.recordPrograms = false;
        m_core = std::make_unique<CoreEnvironmentFixture>(options);
        m_core->environment()->coreSettings()->configurationGroupName = QStringLiteral("newfenzogroup");

        ConfigurationGroupFixture group;
        group.modelName = m_core->environment()->databaseModelName();
        QString const cafe = path->configurationsPath() + QStringLiteral("Cafe.sqlite");
        QDir().mkpath(path->configurationsPath());
        QDir().mkpath(path->configurationsBackupPath());
        // The chain stops at the first failure and leaves m_ready false, which also keeps the
        // video loop from starting. The group must come first because the backup is a copy of it.
        m_ready = group.writePlain(cafe)
            && QFile::copy(cafe,
                path->configurationsBackupPath() + QStringLiteral("Cafe_backup_2024-03-02_09_05_07.sqlite.backup"))
            && writeFile(path->configurationsPath() + QStringLiteral("init.ini"), "configurationGroup=Cafe.sqlite\n")
            && writeFile(path->customizationFolderPath() + QStringLiteral("theme.json"), "{}");
        for (int i = 0; m_ready && i < kVideos; ++i)
            m_ready = writeLargeFile(path->videosFolderPath() + QStringLiteral("clip%1.mp4").arg(i), kVideoSize, i);
        QDir().mkpath(stick());
    }
    ~BackupMachine()
    {
        // Members are destroyed only after this body, so without the explicit reset the core
        // environment would still be alive while the suffix and the switch change.
        m_core.reset();
        ConfigurationGroup::setEncryptedExtension(m_previousSuffix);
        zttools::envvar::EnvVars::EncryptedConfig.set(true);
    }

    bool ready() const { return m_ready; }
    QString stick() const { return m_stick.path() + QLatin1Char('/'); }
    // Gives the first matching name on the stick, or an empty string when there is none. The name
    // is looked up because exportBackup is given only the folder.
    QString backup() const
    {
        QStringList const written = QDir(stick()).entryList({ QStringLiteral("*.completeBackup") });
        return written.isEmpty() ? QString() : stick() + written.constFirst();
    }

private:
    QTemporaryDir m_stick;
    QString m_previousSuffix;
    std::unique_ptr<CoreEnvironmentFixture> m_core;
    bool m_ready = false;
};

// Call it after the loop, with the resident size read before it. A start of 204800 KiB and a peak
// of 307200 KiB give 300 and 100 MiB. The throughput counts the videos alone, 16 times 64 MiB or 1
// GiB a pass.
void reportMemory(benchmark::State &state, long rssBefore)
{
    long const peak = statusKiB("VmHWM");
    state.counters["peak_rss_MiB"] = double(peak) / 1024.0;
    state.counters["peak_over_start_MiB"] = double(peak - rssBefore) / 1024.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * kVideos * kVideoSize);
}

} // namespace

// A complete backup of a machine with about 1 GiB of media written to the stick.
static void BM_CompleteBackupExport(benchmark::State &state)
{
    BackupMachine machine;
    if (!machine.ready()) {
        state.SkipWithError("machine could not be written");
        return;
    }
    BackupManagerThread worker;
    // Read once the fixture stands, so memory it already holds is not reported as growth.
    long const rssBefore = statusKiB("VmRSS");
    resetPeak();
    for (auto _ : state) {
        if (!worker.exportBackup(machine.stick()))
            state.SkipWithError("export failed");
        state.PauseTiming();
        QFile::remove(machine.backup());
        state.ResumeTiming();
    }
    reportMemory(state, rssBefore);
}
// One pass already moves a GiB. Wall-clock time is used so that waiting for the disk counts in the
// rate.
BENCHMARK(BM_CompleteBackupExport)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The same backup read back into the machine.
static void BM_CompleteBackupImport(benchmark::State &state)
{
    BackupMachine machine;
    BackupManagerThread worker;
    // The export runs only on a machine that was fully written, and outside the loop, so its time
    // stays out of the import's figure.
    if (!machine.ready() || !worker.exportBackup(machine.stick())) {
        state.SkipWithError("backup could not be written");
        return;
    }
    QString const backup = machine.backup();
    long const rssBefore = statusKiB("VmRSS");
    resetPeak();
    for (auto _ : state) {
        if (!worker.importBackup(backup))
            state.SkipWithError("import failed");
    }
    reportMemory(state, rssBefore);
}
BENCHMARK(BM_CompleteBackupImport)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
