// links: ZtGui1 ZtGui1TestCommon ZtCore1TestCommon ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
// The news feeds: parsing an RSS document of about 1 MB against a plain QXmlStreamReader pass over the same text,
// and 1,000 starts of each kind (loads, activations, mode changes) against a loopback server, after which the
// object must hold one timer, at most one pending reply, and ask once per period.
#include "GuiBenchmarkMain.h"
#include "ConfigurationGroupFixture.h"
#include "LoopbackPageServer.h"
#include "TestGuiEnvironment.h"

#include "LogNode.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "envvar/EnvVars.h"
#include "media/Feed.h"
#include "newsfeeds/NewsFeeds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// About 1 MB of items with CDATA, references and zone words, as the feeds write them.
QString const &document()
{
    static QString s_document;
    // The text is built on the first call and kept, so both parsing benchmarks read the same
    // string and neither times its construction once document() has returned.
    if (s_document.isEmpty()) {
        QByteArray text
            = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Bench</title>";
        // The size is tested before each item is added, so the text ends at most one item and the
        // closing tags beyond 1,048,576 bytes.
        for (int item = 0; text.size() < 1024 * 1024; ++item) {
            // The ampersand is itself escaped: an XML reader turns "&amp;#233;" into the literal
            // text "&#233;", which leaves a second reference inside the description. The title
            // mixes plain text with a CDATA section holding markup.
            text += "<item><title>Headline number " + QByteArray::number(item)
                + " <![CDATA[with <b>markup</b>]]></title><description>Caf&amp;#233; news of the day, item "
                + QByteArray::number(item)
                + ", told at some length so that the description weighs what real ones do.</description>"
                  "<pubDate>Sat, 19 Dec 2026 08:00:00 GMT</pubDate></item>\n";
        }
        text += "</channel></rss>";
        s_document = QString::fromUtf8(text);
    }
    return s_document;
}

void BM_ParseRss(benchmark::State &state)
{
    QString const &text = document();
    int items = 0;
    for (auto _ : state) {
        // A new object for each pass keeps items of the previous pass out of the count. Its
        // construction and destruction are part of the time.
        NewsFeeds news;
        news.parseXml(text);
        items = news.rssFeeds().size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = items;
    // Bytes are counted as held in memory, two for each QChar. The text is plain ASCII, so 1 MB of
    // source counts as about 2 MB, here and in the plain pass alike, which keeps the two rates
    // comparable.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * int64_t(sizeof(QChar)));
}
BENCHMARK(BM_ParseRss)->Unit(benchmark::kMillisecond);

void BM_PlainReaderPass(benchmark::State &state)
{
    QString const &text = document();
    for (auto _ : state) {
        QXmlStreamReader reader(text);
        int tokens = 0;
        // The pass only steps through the tokens and keeps nothing, so it gives the cost of
        // reading the XML alone, to set against BM_ParseRss.
        while (!reader.atEnd() && !reader.hasError()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * int64_t(sizeof(QChar)));
}
BENCHMARK(BM_PlainReaderPass)->Unit(benchmark::kMillisecond);

// One GUI environment with a loaded configuration whose feed address is the server's.
struct StartBench
{
    StartBench()
    {
        // Set before the environment is created, since the group file below is written with
        // writePlain().
        zttools::envvar::EnvVars::EncryptedConfig.set(false);
        fixture = std::make_unique<GuiEnvironmentFixture>(false);
        TestGuiEnvironment *environment = fixture->environment();
        environment->setCoreModules(CoreEnvironment::ConfigurationManagerModule);
        environment->createEnvironment();
        ConfigurationManager *configurations = environment->configurationManager();
        ConfigurationGroupFixture group;
        group.modelName = environment->databaseModelName();
        group.loadable = true;
        QString const file = configurations->configurationGroupsFolder() + QStringLiteral("Bench.sqlite");
        QString error;
        // Each step runs only if the one before succeeded: write the file, open it as the group,
        // then select its configuration. A failure leaves ready false, and runStarts() skips the
        // benchmark.
        ready = group.writePlain(file, &error) && configurations->setConfigurationGroup(file)
            && configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId);
        server.setAnswer(QStringLiteral("/news"), "<rss><channel><item><title>One</title></item></channel></rss>",
            "application/rss+xml");
        if (ready) {
            GeneralSettings *general = environment->configuration()->generalSettings();
            general->setUseRss(true);
            general->setFeedAddresses({ server.address(QStringLiteral("/news")) });
            general->setFeedsIndex(0);
        }
    }

    std::unique_ptr<GuiEnvironmentFixture> fixture;
    LoopbackPageServer server;
    bool ready = false;
};

StartBench &startBench()
{
    // Built on the first call and shared by the three start benchmarks. The server's request count
    // therefore carries over between them, which is why runStarts() works with differences.
    static StartBench s_bench;
    return s_bench;
}

int activeTimers(NewsFeeds const &news)
{
    int count = 0;
    // Only direct children are looked at, so a timer owned by a child object, such as a network
    // reply, is not counted.
    for (QTimer const *timer : news.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        count += timer->isActive() ? 1 : 0;
    return count;
}

void waitFor(std::function<bool()> const &done)
{
    QElapsedTimer clock;
    clock.start();
    // The wait gives up after 10 seconds without telling the caller, so the counters show whatever
    // state was reached by then.
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void runStarts(benchmark::State &state, std::function<void(NewsFeeds &)> const &start)
{
    StartBench &bench = startBench();
    if (!bench.ready) {
        state.SkipWithError("no configuration");
        return;
    }
    QString const path = QStringLiteral("/news");
    for (auto _ : state) {
        NewsFeeds news;
        news.load();
        // The first load is completed before the count is taken, so its request is not among those
        // of the starts.
        waitFor([&] { return news.isValid(); });
        int const before = bench.server.requestCount(path);
        QElapsedTimer clock;
        clock.start();
        // This loop processes no events between the starts, so they come as one burst.
        for (int i = 0; i < 1000; ++i)
            start(news);
        // Nanoseconds to milliseconds, then divided by the 1,000 starts: 5,000,000 ns in all gives
        // 0.005 ms per start.
        double const startMs = double(clock.nsecsElapsed()) / 1e6 / 1000;
        waitFor([&] { return !news.pendingReply() && bench.server.openConnections() == 0; });
        int const timers = activeTimers(news);
        int const pending = news.pendingReply() ? 1 : 0;
        int const requests = bench.server.requestCount(path) - before;
        // The period cut short: the requests of one period.
        int const beforePeriod = bench.server.requestCount(path);
        // Restarting a running timer with an interval of 0 makes it fire at the next event
        // processing, instead of after the feed period. Stopped timers are left alone, since
        // starting them would cause activity the object had not planned.
        for (QTimer *timer : news.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (timer->isActive())
                timer->start(0);
        }
        // Both conditions are needed: the request must have reached the server, and its reply must
        // be finished before the count is read.
        waitFor([&] { return bench.server.requestCount(path) > beforePeriod && !news.pendingReply(); });
        state.counters["timers"] = timers;
        state.counters["pending"] = pending;
        state.counters["requests_during_starts"] = requests;
        state.counters["requests_per_period"] = bench.server.requestCount(path) - beforePeriod;
        state.counters["ms_per_start"] = startMs;
    }
}

void BM_Loads(benchmark::State &state)
{
    runStarts(state, [](NewsFeeds &news) { news.load(); });
}
// One iteration already holds 1,000 starts. The reported time also includes the waits around them,
// so the cost of a start is the ms_per_start counter.
BENCHMARK(BM_Loads)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Activations(benchmark::State &state)
{
    runStarts(state, [](NewsFeeds &news) {
        // One start is the pair of calls, off and then on, so ms_per_start covers both.
        news.setIsActive(false);
        news.setIsActive(true);
    });
}
BENCHMARK(BM_Activations)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ModeChanges(benchmark::State &state)
{
    runStarts(state, [](NewsFeeds &news) {
        // The mode goes there and back, so each start makes two changes and ends in the mode that
        // is not fixed.
        news.setIsFixedFeed(true);
        news.setIsFixedFeed(false);
    });
}
BENCHMARK(BM_ModeChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
