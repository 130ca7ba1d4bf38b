// links: ZtTools1
#include "BenchMemory.h"
#include "SimpleCrypt.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

quint64 const kKey = Q_UINT64_C(0x0123456789ABCDEF);
qint64 const kMiB = 1024 * 1024;

// A file of the given size written in 1 MiB pieces, so that the input itself never sits in memory whole.
bool writeInput(QString const &name, qint64 size)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(int(kMiB), Qt::Uninitialized);
    for (int i = 0; i < chunk.size(); ++i)
        chunk[i] = char((i * 131 + 7) & 0xFF);
    for (qint64 written = 0; written < size; written += chunk.size()) {
        if (file.write(chunk.constData(), std::min<qint64>(chunk.size(), size - written)) < 0)
            return false;
    }
    return true;
}

struct Files
{
    QTemporaryDir dir;
    QString plain = dir.filePath("plain.bin");
    QString cypher = dir.filePath("cypher.bin");
    QString back = dir.filePath("back.bin");
};

// Runs the file operation once per iteration over size bytes and reports its throughput and peak memory.
template <typename Operation>
void measureFileOperation(benchmark::State &state, qint64 size, Operation operation, char const *failure)
{
    long const rssBefore = statusKiB("VmRSS");
    resetPeak();
    for (auto _ : state) {
        if (!operation())
            state.SkipWithError(failure);
    }
    long const peak = statusKiB("VmHWM");
    state.counters["peak_rss_MiB"] = double(peak) / 1024.0;
    state.counters["peak_over_start_MiB"] = double(peak - rssBefore) / 1024.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

} // namespace

// Streaming encipherment of a file with the default settings (SHA-1 of the whole file: two passes).
static void BM_EncryptFileSmart(benchmark::State &state)
{
    qint64 const size = state.range(0) * kMiB;
    Files files;
    if (!writeInput(files.plain, size)) {
        state.SkipWithError("input file could not be written");
        return;
    }
    SimpleCrypt crypt(kKey);
    measureFileOperation(
        state, size, [&] { return crypt.encryptFileSmart(files.plain, files.cypher); }, "encipherment failed");
}
BENCHMARK(BM_EncryptFileSmart)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_DecryptFileSmart(benchmark::State &state)
{
    qint64 const size = state.range(0) * kMiB;
    Files files;
    SimpleCrypt crypt(kKey);
    if (!writeInput(files.plain, size) || !crypt.encryptFileSmart(files.plain, files.cypher)) {
        state.SkipWithError("input file could not be written");
        return;
    }
    measureFileOperation(
        state, size, [&] { return crypt.decryptFileSmart(files.cypher, files.back); }, "decipherment failed");
}
BENCHMARK(BM_DecryptFileSmart)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole-file form, for comparison: the file is held in memory.
static void BM_EncryptFileWhole(benchmark::State &state)
{
    qint64 const size = state.range(0) * kMiB;
    Files files;
    if (!writeInput(files.plain, size)) {
        state.SkipWithError("input file could not be written");
        return;
    }
    SimpleCrypt crypt(kKey);
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    measureFileOperation(
        state, size, [&] { return crypt.encryptFile(files.plain, files.cypher); }, "encipherment failed");
}
BENCHMARK(BM_EncryptFileWhole)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
