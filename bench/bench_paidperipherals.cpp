// links: ZtPayment1 Qt5::Test
#include "QtBenchmarkMain.h"

#include "LogNode.h"
#include "Path.h"
#include "TimerScale.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CciCsiDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"

#include "HardwareInterface.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>

namespace {

constexpr int Wait = 60000;
constexpr int Price = 150;
constexpr int ItemNumber = 7;
// The key the cashless simulator holds with 7.50 on it.
constexpr int KeyId = 2;

// Log lines go to a listener, not to the console, as in the application.
void muteConsoleLog()
{
    static QObject listener;
    QObject::connect(LogNode::instance(), &LogNode::logged, &listener,
        [](LogLevel::Level, Log::Modules const &, QString const &) {});
}

bool waitFor(std::function<bool()> const &condition) { return QTest::qWaitFor(condition, Wait); }

// One coin at a time, each counted before the next, as a customer's hand gives them.
bool insertTwoCoins(Payment &payment)
{
    for (int credit : { 100, 200 }) {
        if (!payment.debug_insertCoinWithValue(100) || !waitFor([&] { return payment.credit() == credit; }))
            return false;
    }
    return true;
}

// The payment object on the in-process simulated line with the protocols of one peripheral, started as the
// machine starts it, delays at the given fraction of the production ones.
class PaidVendRun
{
public:
    PaidVendRun(double timerScale, std::initializer_list<std::pair<Payment::PaymentProtocolType, int>> protocols,
        Payment::PaymentGeneralProtocol general)
    {
        TimerScale::setFactor(timerScale);
        Path::instance()->setSystemRoot(m_root.filePath(QStringLiteral("system")));
        Path::instance()->init(m_root.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
        Payment::setDestructionWaitLimitMs(1000);
        payment = std::make_unique<Payment>();
        for (auto const &protocol : protocols) {
            if (!payment->setup(HardwareInterface::TypeInProcessSimulator, QString(), protocol.first, protocol.second))
                m_error = "set-up failed";
        }
        payment->setFreeVend(false);
        payment->setMaxCashlessCredit(5000);
        payment->onMachineLeftInitState();
        if (!payment->setGeneralProtocol(general))
            m_error = "general protocol refused";
    }
    ~PaidVendRun()
    {
        payment.reset();
        TimerScale::setFactor(1);
    }
    PaidVendRun(PaidVendRun const &) = delete;
    PaidVendRun &operator=(PaidVendRun const &) = delete;

    char const *error() const { return m_error; }
    void fail(char const *what) { m_error = what; }

    // The MDB and Executive vend from the customer's purchase with enough credit: pre-authorisation, the
    // delivery, then the money settled as the end condition says. Milliseconds, or -1.
    double mdbVend(std::function<bool()> const &settled)
    {
        QSignalSpy answered(payment.get(), &Payment::preAuthorizeVendFinished);
        QElapsedTimer timer;
        timer.start();
        payment->buySelectedProduct(Price, Price, 0, ItemNumber, false);
        if (!waitFor([&] { return answered.count() > 0; }) || !answered.first().first().toBool())
            return -1;
        if (!payment->startVend())
            return -1;
        payment->onDeliveryFinished();
        payment->onAllDeliveryFinished();
        if (!waitFor([&] { return settled() && !payment->deliveryInProgress(); }))
            return -1;
        return timer.nsecsElapsed() / 1e6;
    }

    std::unique_ptr<Payment> payment;

private:
    QTemporaryDir m_root;
    char const *m_error = nullptr;
};

// The steps of one peripheral's vend; each answers what failed, or nullptr.
struct VendSteps {
    // The customer's credit going in (timed apart); may be empty.
    std::function<char const *()> credit;
    // The vend itself, in milliseconds, or -1.
    std::function<double()> vend;
    // After the vend, outside the timing; may be empty.
    std::function<char const *()> after;
};

void measure(benchmark::State &state, PaidVendRun &run, VendSteps const &steps)
{
    double total = 0;
    double credit = 0;
    for (auto _ : state) {
        if (run.error())
            break;
        QElapsedTimer timer;
        timer.start();
        if (steps.credit) {
            if (char const *failed = steps.credit()) {
                run.fail(failed);
                break;
            }
        }
        credit += timer.nsecsElapsed() / 1e6;
        double const ms = steps.vend();
        if (ms < 0) {
            run.fail("the vend did not end");
            break;
        }
        state.SetIterationTime(ms / 1e3);
        total += ms;
        if (steps.after) {
            if (char const *failed = steps.after()) {
                run.fail(failed);
                break;
            }
        }
    }
    if (run.error()) {
        state.SkipWithError(run.error());
        return;
    }
    double const runs = double(state.iterations());
    state.counters["vend_ms"] = total / runs;
    state.counters["credit_ms"] = credit / runs;
}

char const *twoCoins(Payment &payment) { return insertTwoCoins(payment) ? nullptr : "coins not counted"; }

} // namespace

// One paid vend per peripheral, through the payment object and the peripheral's simulator: the time from the
// customer's purchase (credit already in) to the vend's end with the money settled. The credit's own time is
// given apart. The machine-level coin-changer figure, with the board's dispensing, is bench_paidbeverage's.
static void BM_PaidVendCoinChanger(benchmark::State &state)
{
    muteConsoleLog();
    PaidVendRun run(state.range(0) / 100.0, { { Payment::ProtocolTypeMdbChangeGiver, 0 } }, Payment::GeneralProtocolMdb);
    ChangeGiverDevice *changer = run.payment->changeGiverDevice();
    if (!run.error() && !waitFor([&] { return changer->operational() && !changer->coins().isEmpty(); }))
        run.fail("changer not operational");
    measure(state, run,
        { [&] { return twoCoins(*run.payment); },
            [&] { return run.mdbVend([&] { return run.payment->totalCredit() == 0; }); }, {} });
}

static void BM_PaidVendBillValidator(benchmark::State &state)
{
    muteConsoleLog();
    PaidVendRun run(state.range(0) / 100.0,
        { { Payment::ProtocolTypeMdbChangeGiver, 0 }, { Payment::ProtocolTypeMdbBillValidator, 0 } },
        Payment::GeneralProtocolMdb);
    // The bill is held in escrow and stacked at the vend's end.
    run.payment->setBillEscrowPosition(true);
    BillValidatorDevice *validator = run.payment->billValidatorDevice();
    ChangeGiverDevice *changer = run.payment->changeGiverDevice();
    if (!run.error()
        && !waitFor([&] { return validator->operational() && !validator->bills().isEmpty() && changer->operational(); }))
        run.fail("bill validator not operational");
    auto bill = [&]() -> char const * {
        // Asked first, as a customer who chose before paying: the escrowed bill is then kept for the vend.
        run.payment->buySelectedProduct(Price, Price, 0, ItemNumber, false);
        // The validator takes a bill again once the last one is stacked and the bill types are enabled.
        if (!waitFor([&] { return run.payment->debug_insertBillWithValue(200); }))
            return "bill refused";
        return waitFor([&] { return run.payment->credit() == 200; }) ? nullptr : "bill not counted";
    };
    measure(state, run,
        { bill, [&] {
             return run.mdbVend([&] { return run.payment->totalCredit() == 0 && validator->escrowCredit(-1) == 0; });
         },
            {} });
}

// Reader 0 or 1 (second argument): the key goes in, the vend is approved for the price, the key comes out.
static void BM_PaidVendCashless(benchmark::State &state)
{
    muteConsoleLog();
    int const index = int(state.range(1));
    PaidVendRun run(state.range(0) / 100.0, { { Payment::ProtocolTypeMdbCashless, index } }, Payment::GeneralProtocolMdb);
    CashlessDevice *reader = run.payment->cashlessDevice(index);
    if (!run.error() && (!reader || !waitFor([&] { return reader->operational(); })))
        run.fail("reader not operational");
    auto key = [&]() -> char const * {
        bool const read = run.payment->debug_insertKey(index, KeyId)
            && waitFor([&] { return reader->isCashlessSessionStarted() && run.payment->credit() >= Price; });
        return read ? nullptr : "key not read";
    };
    auto vend = [&] {
        int const before = run.payment->credit();
        return run.mdbVend([&] { return run.payment->credit() == before - Price; });
    };
    auto out = [&]() -> char const * {
        bool const out
            = run.payment->debug_ejectKey(index, KeyId) && waitFor([&] { return !reader->isCashlessSessionStarted(); });
        return out ? nullptr : "key not taken out";
    };
    measure(state, run, { key, vend, out });
}

static void BM_PaidVendExecutive(benchmark::State &state)
{
    muteConsoleLog();
    PaidVendRun run(
        state.range(0) / 100.0, { { Payment::ProtocolTypeExecutiveChangeGiver, 0 } }, Payment::GeneralProtocolExe);
    ExecutiveChangeGiverDevice *executive = run.payment->executiveChangeGiverDevice();
    if (!run.error() && !waitFor([&] { return executive->operational(); }))
        run.fail("change giver not operational");
    measure(state, run,
        { [&] { return twoCoins(*run.payment); },
            [&] { return run.mdbVend([&] { return run.payment->credit() == 0; }); }, {} });
}

// The device holds the credit and authorises each vend at the price it aligned.
static void BM_PaidVendCciCsi(benchmark::State &state)
{
    muteConsoleLog();
    PaidVendRun run(state.range(0) / 100.0, { { Payment::ProtocolTypeCciCsi, 0 } }, Payment::GeneralProtocolCciCsi);
    CciCsiDevice *device = run.payment->cciCsiDevice();
    if (!run.error() && !waitFor([&] { return device->operational(); }))
        run.fail("device not operational");
    if (!run.error()) {
        run.payment->onDisplayedBeverageIdChanged({ ItemNumber });
        if (!waitFor([&] { return run.payment->cciPriceListSize() == 1 && !run.payment->cciPriceAlignmentInProgress(); }))
            run.fail("prices not aligned");
    }
    auto vend = [&]() -> double {
        int const before = run.payment->vendCount();
        QSignalSpy answered(run.payment.get(), &Payment::preAuthorizeVendFinished);
        QElapsedTimer timer;
        timer.start();
        run.payment->preAuthorizeVend(run.payment->cciPriceForItemNumber(ItemNumber), 0, ItemNumber, false);
        if (!waitFor([&] { return answered.count() > 0; }) || !answered.first().first().toBool()
            || !run.payment->startVend())
            return -1;
        run.payment->onDeliveryFinished();
        if (!waitFor([&] { return !run.payment->deliveryInProgress() && run.payment->vendCount() == before + 1; }))
            return -1;
        return timer.nsecsElapsed() / 1e6;
    };
    measure(state, run, { {}, vend, {} });
}

// At the production delays, and at a hundredth of them (what the code itself takes shows).
BENCHMARK(BM_PaidVendCoinChanger)->Arg(100)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaidVendBillValidator)->Arg(100)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaidVendCashless)
    ->Args({ 100, 0 })
    ->Args({ 100, 1 })
    ->Args({ 1, 0 })
    ->Args({ 1, 1 })
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaidVendExecutive)->Arg(100)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaidVendCciCsi)->Arg(100)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
