// links: ZtTools1
#include "LogEventModule.h"
#include "LogManager.h"
#include "LogRenderer.h"
#include "Path.h"
#include "QtBenchmarkMain.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The size covers both files together. The rotated file is filled to half of it, 6.25 MB, and the
// current file takes the rest.
constexpr qint64 SetBytes = 12500000;
constexpr int EventsPerPage = 23;

// The event files of a machine that has logged for a month: the current file and the rotated one, 12.5 MB
// together, lines of several categories spread over 30 days (oldest first).
QTemporaryDir &eventFiles()
{
    static QTemporaryDir s_dir;
    // The initialiser of a function-local static runs once, so the first call builds the files and
    // later calls return the same directory. s_dir must stay declared above it, because the lambda
    // uses its path.
    static bool const s_ready = [] {
        Path::instance()->setSystemRoot(s_dir.filePath(QStringLiteral("system")));
        Path::instance()->init(s_dir.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
        LogManager::initialize();
        // The files are opened in append mode below, so old content would stay in front of the
        // generated lines.
        if (!LogManager::instance()->deleteEventFile())
            return false;
        LogEventModule::EventModule const categories[] = { LogEventModule::MenuAccess, LogEventModule::MenuParameter,
            LogEventModule::CleaningEvent, LogEventModule::DispensedDrinkEvent, LogEventModule::ConfigurationEvent };
        QString const primary = Path::instance()->eventLogsPath() + QStringLiteral("zt_events.log");
        QDateTime const first = QDateTime::currentDateTime().addDays(-30);
        // This is an estimate from 90 bytes a line, 138888 lines, and it only spaces the dates.
        // The loop below stops on bytes, not on this count.
        qint64 const lineCount = SetBytes / 90;
        qint64 written = 0;
        int line = 0;
        // The rotated file comes first, so line numbers and dates run on from it into the current
        // file.
        for (QString const &name : { primary + QStringLiteral(".1"), primary }) {
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
                return false;
            QByteArray chunk;
            // The written total carries over from the rotated file, and the pending chunk is added
            // because nothing reaches the disk until the loop ends.
            while (written + chunk.size() < (name == primary ? SetBytes : SetBytes / 2)) {
                // The product needs 64 bits: 829 * 2592000 already exceeds a 32-bit int.
                // Multiplying before dividing keeps the step of about 18.7 seconds a line, which
                // would otherwise be cut to 18.
                QDateTime const at = first.addSecs(qint64(line) * 30 * 86400 / lineCount);
                chunk += QStringLiteral("%1| %2| Recipe Saved \"Cappuccino %3\" by technician \n")
                             .arg(at.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz")),
                                 LogRenderer::eventToString(categories[line % 5]))
                             .arg(line)
                             .toUtf8();
                ++line;
            }
            written += chunk.size();
            file.write(chunk);
        }
        return written >= SetBytes;
    }();
    // The function returns a reference and has no way to report a failure, so the process ends
    // here.
    if (!s_ready)
        std::abort();
    return s_dir;
}

} // namespace

// One page of the event history as the technician page asks for it (page 0, 23 events) over the 12.5 MB set:
// every category, one category, every category between two dates (target: under 200 ms).
static void BM_EventHistoryPage(benchmark::State &state)
{
    // Called for its side effect: the files are built before the timed loop starts.
    eventFiles();
    LogManager *log = LogManager::instance();
    auto const filter = static_cast<LogManager::EventModuleFilter>(state.range(0));
    bool const dated = state.range(1) != 0;
    QDate const today = QDate::currentDate();
    // The dated window, from 20 to 10 days ago, lies inside the 30 days of lines, so there are
    // both older and newer lines to leave out.
    QString const start = dated ? today.addDays(-20).toString(QStringLiteral("dd/MM/yyyy")) : QString();
    QString const stop = dated ? today.addDays(-10).toString(QStringLiteral("dd/MM/yyyy")) : QString();
    for (auto _ : state) {
        log->updateEventsText(filter, start, stop, 0, EventsPerPage);
        benchmark::DoNotOptimize(log->eventsText().size());
    }
    // Checked once, on the text of the last iteration. It counts newlines, so it expects one after
    // each of the 23 events, the last included.
    if (log->eventsText().count(QLatin1Char('\n')) != EventsPerPage)
        state.SkipWithError("not a full page");
}
// The arguments are the filter and whether dates are given. Real time is reported, so that waiting
// for the disk counts too.
BENCHMARK(BM_EventHistoryPage)
    ->Args({ LogManager::AllEvent, 0 })
    ->Args({ LogManager::MenuParameterFilter, 0 })
    ->Args({ LogManager::AllEvent, 1 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
