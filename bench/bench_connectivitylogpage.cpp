// links: ZtTools1 ZtConnectivity1
// One page of 100 lines of the connectivity log as the cloud pages ask for it, newest lines first, read from the
// log's rotated files: the current file and four rotated ones of 2.5 MB each, 12.5 MB together (budget: 200 ms a
// page). The first page, one in the middle of the set and the oldest one.
#include "QtBenchmarkMain.h"
#include "RotatingLogFile.h"
#include "common/ConnectivityLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 FileBytes = connectivity::ConnectivityLog::MaximumSize;
// The current file and four rotated ones: 12.5 MB.
constexpr int FilledFiles = 5;
constexpr int SecondaryFiles = connectivity::ConnectivityLog::FileCount;
constexpr unsigned PageLines = 100;

struct LogSet
{
    QTemporaryDir dir;
    std::unique_ptr<RotatingLogFile> log;
    unsigned lines = 0;
};

// The connectivity log's lines: time stamp, category, then what the service said.
LogSet &logSet()
{
    static LogSet s_set;
    static bool const s_ready = [] {
        if (!s_set.dir.isValid())
            return false;
        s_set.log
            = std::make_unique<RotatingLogFile>(RotatingLogFileConfiguration { 2.5f, SecondaryFiles, false }, nullptr);
        s_set.log->maximumSize = FileBytes;
        s_set.log->secondaryFilesCount = SecondaryFiles;
        if (!s_set.log->setPrimaryFilename(s_set.dir.filePath(QStringLiteral("Connectivity.log"))))
            return false;
        QDateTime const first = QDateTime::currentDateTime().addDays(-20);
        unsigned line = 0;
        // The oldest file first, so that the time stamps grow towards the current file.
        for (int index = FilledFiles - 1; index >= 0; --index) {
            QFile file(s_set.log->filename(index));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            QByteArray chunk;
            while (chunk.size() < FileBytes - 200) {
                chunk += connectivity::ConnectivityLog::formatLine(
                    first.addSecs(qint64(line) * 15).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")),
                    QStringLiteral("Televend"),
                    QStringLiteral("Message sent to the remote server: action ack id %1, state %2")
                        .arg(line)
                        .arg(line % 7))
                             .toUtf8();
                ++line;
            }
            if (file.write(chunk) != chunk.size())
                return false;
        }
        s_set.lines = line;
        return s_set.log->openForAppend();
    }();
    if (!s_ready)
        std::abort();
    return s_set;
}

void BM_ConnectivityLogPage(benchmark::State &state)
{
    LogSet &set = logSet();
    unsigned const pages = set.lines / PageLines;
    unsigned const page = state.range(0) == 0 ? 0u : state.range(0) == 1 ? pages / 2 : pages - 1;
    int lines = 0;
    for (auto _ : state) {
        QString const text = set.log->pageContent(page, PageLines, RotatingLogFile::NewestFirst);
        lines = text.count(QLatin1Char('\n')) + 1;
        benchmark::DoNotOptimize(text.data());
    }
    if (lines != int(PageLines))
        state.SkipWithError("the page was not full");
    state.counters["page"] = page;
    state.counters["lines"] = lines;
    state.counters["setLines"] = set.lines;
    state.counters["budgetMs"] = 200;
}
// 0: the newest page, 1: a page in the middle of the set, 2: the oldest page.
BENCHMARK(BM_ConnectivityLogPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
