// links: ZtCore1 ZtCore1TestCommon ZtHardware1 ZtPayment1
#include "PaidBeverageFixture.h"
#include "QtBenchmarkMain.h"

#include "machine/Machine.h"
#include "payment/Payment.h"
#include "userselection/UserSelectionManager.h"

#include "LogNode.h"
#include "TimerScale.h"
#include "envvar/EnvVars.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

constexpr int Wait = 60000;

// Log lines go to a listener, not to the console, as in the application.
void muteConsoleLog()
{
    static QObject listener;
    QObject::connect(LogNode::instance(), &LogNode::logged, &listener,
        [](LogLevel::Level, Log::Modules const &, QString const &) {});
}

} // namespace

// A paid beverage on the desktop, with the delays at the argument's hundredths of the production ones, from the
// customer's purchase with enough credit to the change: payment (pre-authorisation up to the start of the dispensing),
// dispensing (the simulated board's take-cup and end reports) and closing (the price taken, the change paid from the
// simulated tubes and the selection back at its beverage state). The two coins go in before the purchase; their time is
// given apart.
static void BM_PaidBeverage(benchmark::State &state)
{
    muteConsoleLog();
    PaidBeverageFixture::startFastRun(state.range(0) / 100.0);
    auto fixture = std::make_unique<PaidBeverageFixture>();
    if (!fixture->error().isEmpty()) {
        state.SkipWithError(qPrintable(fixture->error()));
        return;
    }
    Machine *machine = fixture->machine();
    Payment *payment = fixture->payment();
    UserSelectionManager *selection = fixture->selection();
    qint64 started = 0;
    qint64 dispensed = 0;
    qint64 changed = 0;
    QElapsedTimer timer;
    QObject::connect(machine, &Machine::erogationStarted, [&] {
        if (!started)
            started = timer.nsecsElapsed();
    });
    QObject::connect(machine, &Machine::erogationDone, [&] { dispensed = timer.nsecsElapsed(); });
    QObject::connect(payment, &Payment::notifyPaymentEvent, [&](Payment::PaymentEvent const &event) {
        if (event.type == Payment::PaymentEventChangeGiven)
            changed = timer.nsecsElapsed();
    });
    double credit = 0;
    double paying = 0;
    double dispensing = 0;
    double closing = 0;
    for (auto _ : state) {
        started = dispensed = changed = 0;
        if (!QTest::qWaitFor([&] { return fixture->acceptsCoins() && !payment->deliveryInProgress(); }, Wait)) {
            state.SkipWithError("the changer takes no coin");
            break;
        }
        selection->setSelectedProduct(fixture->beverage());
        QElapsedTimer coins;
        coins.start();
        for (int amount : { 100, 200 }) {
            if (!payment->debug_insertCoinWithValue(100)
                || !QTest::qWaitFor([&] { return payment->credit() == amount; }, Wait)) {
                state.SkipWithError("coin not counted");
                return;
            }
        }
        credit += coins.nsecsElapsed() / 1e6;
        timer.start();
        selection->buySelectedProduct();
        bool const ended = QTest::qWaitFor(
            [&] { return changed && dispensed && selection->currentState() == UserSelectionManager::BeverageState; },
            Wait);
        qint64 const end = timer.nsecsElapsed();
        if (!ended || !started) {
            state.SkipWithError("the vend did not end");
            break;
        }
        state.SetIterationTime(end / 1e9);
        paying += started / 1e6;
        dispensing += (dispensed - started) / 1e6;
        closing += (end - dispensed) / 1e6;
    }
    double const runs = double(state.iterations());
    state.counters["coins_ms"] = credit / runs;
    state.counters["payment_ms"] = paying / runs;
    state.counters["dispensing_ms"] = dispensing / runs;
    state.counters["closing_ms"] = closing / runs;
    fixture.reset();
    PaidBeverageFixture::endFastRun();
}
// At the production delays, and at a hundredth of them (what the code itself takes shows).
BENCHMARK(BM_PaidBeverage)->Arg(100)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
