// links: VeltaMiravelGuiPackageTypesTestCommon ZtStandardPlatform1TestCommon ZtGui1TestCommon ZtCore1TestCommon
// ZtHardware1TestCommon ZtTools1TestCommon Qt5::Quick
#include "CustomerPackageFixture.h"
#include "DispensingPageDriver.h"
#include "RootWindowBench.h"

#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "machine/Machine.h"
#include "Path.h"
#include "media/PlaylistMedia.h"
#include "media/VideoPlaylist.h"
#include "product/Beverage.h"
#include "userselection/UserSelectionManager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

CustomerPackageFixture *s_package = nullptr;

// Frames the window swaps in 3 s while the dispensing page's progress runs (the simulated board's 5 s) and its
// video tab plays the beverage's dispensing playlist (full-screen pictures, a new one every second); run it with
// QT_QUICK_BACKEND=software on two cores (taskset -c 0,1) to compare with the display's 60.
void BM_DispensingPageProgress(benchmark::State &state)
{
    DispensingPageDriver driver(*s_package);
    Beverage *beverage = driver.addBeverage(9100, QStringLiteral("Mocha"), 150);
    VideoPlaylist playlist(VideoPlaylist::Dispensing);
    playlist.setIsRandom(false);
    QDir().mkpath(Path::instance()->imagesFolderPath());
    for (int i = 0; i < 3; ++i) {
        QImage picture(1080, 900, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 100, 200, 200));
        QString const name = QStringLiteral("clip%1.png").arg(i);
        if (!picture.save(Path::instance()->imagesFolderPath() + name)) {
            state.SkipWithError("no pictures");
            return;
        }
        auto *medium = new PlaylistMedia(&playlist);
        medium->setType(PlaylistMedia::Image);
        medium->setSource(name);
        medium->setShowingTime(QTime(0, 0, 1));
        playlist.addMedia(medium);
    }
    playlist.setCurrentVideoIndex(0);
    if (!beverage) {
        state.SkipWithError("no beverage");
        return;
    }
    beverage->setVideoPlaylist(&playlist);
    if (!driver.open(beverage)) {
        beverage->setVideoPlaylist(nullptr);
        state.SkipWithError("no dispensing page");
        return;
    }
    QQuickWindow *window = s_package->root().window();
    int frames = 0;
    QMetaObject::Connection const counting
        = QObject::connect(window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    double seconds = 0;
    for (auto _ : state) {
        frames = 0;
        // Dispensed at once on the simulated board, as after the payment's authorisation.
        s_package->selection()->setCurrentState(UserSelectionManager::ErogationState);
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        seconds = elapsed.elapsed() / 1000.0;
    }
    QObject::disconnect(counting);
    state.counters["fps"] = frames / seconds;
    state.counters["display_fps"] = 60;
    state.counters["progress_shown"] = driver.isShown(QStringLiteral("dispensingProgressBar")) ? 1 : 0;
    state.counters["video_tab"] = driver.property("tabs").toStringList().contains(QStringLiteral("video")) ? 1 : 0;
    driver.close();
    beverage->setVideoPlaylist(nullptr);
}

// A paid beverage with the credit already inserted: from CONFIRM on the product page to the dispensing page shown
// and still (the authorisation's round trip on the simulated MDB line and the 200 ms page turn), and from the
// machine's report of the cup taken away to the first page shown and still.
void BM_ConfirmToDispensingAndCupRemovalToFirstPage(benchmark::State &state)
{
    DispensingPageDriver driver(*s_package);
    Beverage *beverage = driver.addBeverage(9400, QStringLiteral("Latte"), 150);
    if (!driver.close()) {
        state.SkipWithError("no first page");
        return;
    }
    double confirmMs = 0;
    double firstPageMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!s_package->insertCoin(100) || !s_package->insertCoin(100)) {
            state.SkipWithError("no credit");
            return;
        }
        s_package->selection()->setSelectedProduct(beverage);
        driver.evaluateInShell(QStringLiteral("stack.pushSafe(productComponent)"));
        if (!s_package->waitForPage(QStringLiteral("Product"))) {
            state.SkipWithError("no product page");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer elapsed;
        elapsed.start();
        s_package->click(QStringLiteral("confirmButton"));
        if (!s_package->waitForPage(QStringLiteral("Dispensing"), 30000)) {
            state.SkipWithError("no dispensing page");
            return;
        }
        confirmMs = elapsed.nsecsElapsed() / 1e6;
        // The board reports the take-cup and the end; without a cup under the outlet the machine reports it gone.
        QSignalSpy removed(driver.machine(), &Machine::erogationDoneCupRemoved);
        if (!QTest::qWaitFor([&removed] { return removed.count() > 0; }, 30000)) {
            state.SkipWithError("the cup was never reported removed");
            return;
        }
        elapsed.restart();
        if (!QTest::qWaitFor([&driver] { return driver.onFirstPage(); }, 30000)) {
            state.SkipWithError("no first page after the dispensing");
            return;
        }
        firstPageMs = elapsed.nsecsElapsed() / 1e6;
    }
    state.counters["confirm_to_dispensing_ms"] = confirmMs;
    state.counters["cup_removed_to_first_page_ms"] = firstPageMs;
    state.counters["page_turn_ms"] = 200;
}

BENCHMARK(BM_DispensingPageProgress)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfirmToDispensingAndCupRemovalToFirstPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runStartedBenchmarks<CustomerPackageFixture>(
        argc, argv, s_package, [] { return std::make_unique<CustomerPackageFixture>(); },
        [](CustomerPackageFixture &package) {
            // No receipt code to wait for at the end of a sale.
            package.configuration()->paymentSettings()->setReceiptQrCodeEnabled(false);
        });
}
