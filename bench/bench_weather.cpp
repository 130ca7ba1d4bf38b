// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// The weather forecast: 1,000 starts of each kind (restarts, loads, activations, network switches) against a
// loopback server, after which the forecast must hold one timer and at most one pending reply; then the requests
// it makes per refresh period with the periods scaled down (goal: one), and the time one start takes.
#include "GuiBenchmarkMain.h"
#include "GuiManagerFixture.h"
#include "LoopbackPageServer.h"

#include "LogNode.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "weather/Weather.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

QByteArray answer()
{
    QByteArray list;
    // The days are 86,400 seconds apart and each is one degree warmer: the last has dt 1420934400
    // and 26 degrees. The comma comes before every entry but the first, which keeps the list valid
    // JSON.
    for (int day = 0; day < 7; ++day) {
        list += QByteArray(day ? "," : "") + "{\"dt\":" + QByteArray::number(1420416000 + day * 86400)
            + ",\"temp\":{\"day\":" + QByteArray::number(20 + day) + "},\"weather\":[{\"icon\":\"01d\"}]}";
    }
    return "{\"cod\":\"200\",\"city\":{\"name\":\"Roma\"},\"list\":[" + list + "]}";
}

// The GUI manager's fixture (machine, network manager, active configuration) with the forecast's settings
// pointing at the server.
struct StartBench
{
    StartBench()
    {
        fixture = std::make_unique<GuiManagerFixture>();
        // When the fixture is not ready the settings stay untouched, and runStarts() skips its
        // benchmark on this flag.
        ready = fixture->isReady();
        server.setAnswer(QStringLiteral("/forecast"), answer(), "application/json");
        if (ready) {
            GeneralSettings *general = fixture->configuration()->generalSettings();
            general->setWeatherAddresses({ server.address(QStringLiteral("/forecast?q=##city##")) });
            general->setWeatherIndex(0);
            general->setWeatherCity(QStringLiteral("Roma"));
            general->setWeatherEnabled(true);
        }
    }

    std::unique_ptr<GuiManagerFixture> fixture;
    LoopbackPageServer server;
    bool ready = false;
};

// Built on the first call and shared by all benchmarks that use it. The server's request count
// thus runs on from one to the next, so callers compare two readings instead of using the total.
StartBench &startBench()
{
    static StartBench s_bench;
    return s_bench;
}

// Looks at direct children only, so timers belonging to nested objects do not count as the
// forecast's own.
int activeTimers(Weather const &weather)
{
    int count = 0;
    for (QTimer const *timer : weather.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        count += timer->isActive() ? 1 : 0;
    return count;
}

// Searches all levels, since a reply is normally a child of its access manager. Finished replies
// that still wait for deletion are left out.
int runningReplies(Weather const &weather)
{
    int count = 0;
    for (QNetworkReply const *reply : weather.findChildren<QNetworkReply *>())
        count += reply->isRunning() ? 1 : 0;
    return count;
}

// Runs the event loop until the condition holds or the time is up. It does not report which
// happened, so callers read the state again afterwards.
void waitFor(std::function<bool()> const &done, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void runStarts(benchmark::State &state, std::function<void(Weather &)> const &start)
{
    StartBench &bench = startBench();
    if (!bench.ready) {
        state.SkipWithError("no configuration");
        return;
    }
    QString const path = QStringLiteral("/forecast");
    for (auto _ : state) {
        Weather weather;
        weather.load();
        // The first load has to be over before the count is read, or its requests would be added
        // to those of the starts.
        waitFor([&] { return weather.isValid() && runningReplies(weather) == 0; });
        int const before = bench.server.requestCount(path);
        int mostReplies = 0;
        int mostTimers = 0;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 1000; ++i) {
            start(weather);
            // Sampled right after each start, before events are delivered, so that replies
            // overlapping only briefly are seen too.
            mostReplies = std::max(mostReplies, runningReplies(weather));
            mostTimers = std::max(mostTimers, activeTimers(weather));
            // Let the event loop run now and then, as the program's would between user actions.
            if (i % 50 == 0)
                QCoreApplication::processEvents();
        }
        // Nanoseconds to microseconds, then per start: 5,000,000 ns in all give 5 us. The sampling
        // and the 20 event loop runs are included.
        double const startUs = double(clock.nsecsElapsed()) / 1e3 / 1000;
        // Waits for the server's side as well, so that requests still arriving are counted before
        // the difference is taken.
        waitFor([&] { return runningReplies(weather) == 0 && bench.server.openConnections() == 0; });
        state.counters["timers"] = activeTimers(weather);
        state.counters["pending"] = runningReplies(weather);
        state.counters["most_pending_during"] = mostReplies;
        state.counters["most_timers_during"] = mostTimers;
        state.counters["requests_during_starts"] = bench.server.requestCount(path) - before;
        state.counters["us_per_start"] = startUs;

        // The refresh period scaled to 50 ms: the requests of 20 periods.
        TimerScale::setFactor(50.0 / Weather::RefreshDelayMs);
        // Called after the factor is set, so that the refresh timer is started with the scaled
        // period.
        weather.init();
        waitFor([&] { return runningReplies(weather) == 0 && activeTimers(weather) == 1; });
        int const beforePeriods = bench.server.requestCount(path);
        QElapsedTimer periods;
        periods.start();
        // The condition never holds, so this simply runs the event loop for the full 1,000 ms.
        waitFor([] { return false; }, 20 * 50);
        // Uses the time that really passed: 20 requests in 1,010 ms are 20 over 20.2 periods,
        // about 0.99.
        double const elapsedPeriods = double(periods.elapsed()) / 50;
        state.counters["requests_per_period"] = (bench.server.requestCount(path) - beforePeriods) / elapsedPeriods;
        // The factor is a static setting that would outlast this benchmark, so it goes back to 1.
        // The forecast is then switched off and its connections drained, which leaves the shared
        // server idle for the next benchmark.
        TimerScale::setFactor(1);
        weather.setIsEnabled(false);
        waitFor([&] { return runningReplies(weather) == 0 && bench.server.openConnections() == 0; });
    }
}

void BM_Restarts(benchmark::State &state)
{
    runStarts(state, [](Weather &weather) { weather.init(); });
}
// One iteration already holds 1,000 starts and all the waiting, so the time of a single start is
// in us_per_start, not in the benchmark's own time.
BENCHMARK(BM_Restarts)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Loads(benchmark::State &state)
{
    runStarts(state, [](Weather &weather) { weather.load(); });
}
BENCHMARK(BM_Loads)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Activations(benchmark::State &state)
{
    runStarts(state, [](Weather &weather) {
        // Switched off first, so that the second call is a real activation each time.
        weather.setIsActive(false);
        weather.setIsActive(true);
    });
}
BENCHMARK(BM_Activations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_NetworkSwitches(benchmark::State &state)
{
    runStarts(state, [](Weather &) {
        // The switch reaches the forecast through the shared machine, not through a call on it.
        // 1,000 toggles are an even number, so ethernet ends as it began.
        NetworkParameters *ethernet = startBench().fixture->machine()->networkManager()->ethernetParameters();
        ethernet->setIsActive(!ethernet->isActive());
    });
}
BENCHMARK(BM_NetworkSwitches)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reading one answer of seven days.
void BM_ParseFirstShape(benchmark::State &state)
{
    QString const text = QString::fromUtf8(answer());
    Weather weather;
    for (auto _ : state) {
        weather.parseFirstUrl(text);
        benchmark::DoNotOptimize(weather.dayList().size());
        weather.init();
        // No event loop runs between passes, so objects released with deleteLater() would pile up
        // unless their deletion is delivered here. This and init() are part of the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ParseFirstShape)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // The fixture's root window is drawn without OpenGL.
    qputenv("QT_QUICK_BACKEND", "software");
    // Qt Quick reads the variable when it sets up its scene graph, so it must be set before this
    // call creates any window.
    return runGuiBenchmarks(argc, argv);
}
