// links: ZtPayment1 ZtPayment1TestCommon
#include "MdbTokenLists.h"
#include "QtBenchmarkMain.h"

#include "LogNode.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Log lines go to a listener, not to the console, as in the application.
void muteConsoleLog()
{
    static QObject listener;
    QObject::connect(LogNode::instance(), &LogNode::logged, &listener,
        [](LogLevel::Level, Log::Modules const &, QString const &) {});
}

// A changer reporting sixteen coin types, each routable and accepted, with coins in every tube.
void sixteenCoinChanger(ChangeGiverDevice &changer)
{
    QList<Token *> coins;
    for (int type = 0; type < 16; ++type) {
        auto *coin = new Token;
        coin->setTokenType(Token::TokenTypeCoin);
        coin->setValue(5 * (type + 1));
        coin->setCount(type % 5);
        coins.append(coin);
    }
    changer.setCoinsFromMDB(coins);
    changer.setOperational(true);
    changer.exactChangeAlgorithm = 29;
}

void BM_ExactChangeAndTubeView(benchmark::State &state)
{
    muteConsoleLog();
    ChangeGiverDevice changer;
    sixteenCoinChanger(changer);
    for (auto _ : state) {
        changer.updateExactChangeMode();
        benchmark::DoNotOptimize(changer.tubesLevelString());
    }
}
BENCHMARK(BM_ExactChangeAndTubeView);

// One poll's worth of protocol writes on the changer: every tube count, the exact-change decision, the tube
// announcement and the credit. The share of the 100 ms MDB poll period is reported as "pollShare%".
void BM_ChangerPollWrites(benchmark::State &state)
{
    muteConsoleLog();
    ChangeGiverDevice changer;
    sixteenCoinChanger(changer);
    QList<Token *> const coins = changer.coins();
    int round = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto const start = std::chrono::steady_clock::now();
        for (int i = 0; i < coins.size(); ++i)
            coins.at(i)->setCount((round + i) % 20);
        changer.updateExactChangeMode();
        changer.emitTubesLevelChanged();
        changer.setCredit(round % 300, -1);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++round;
    }
    state.counters["pollShare%"] = benchmark::Counter(seconds / double(state.iterations()) / 0.1 * 100.0);
}
BENCHMARK(BM_ChangerPollWrites);

void BM_RecyclableCredit(benchmark::State &state)
{
    muteConsoleLog();
    BillValidatorDevice validator;
    QList<Token *> bills;
    for (int type = 0; type < 16; ++type) {
        auto *bill = new Token;
        bill->setTokenType(Token::TokenTypeBill);
        bill->setValue(100 * (type + 1));
        bill->setCount(3);
        bills.append(bill);
    }
    validator.setBillsFromMDB(bills);
    validator.setOperational(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(validator.getRecyclableCredit(7350, -1));
}
BENCHMARK(BM_RecyclableCredit);

} // namespace

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
