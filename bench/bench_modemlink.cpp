// links: ZtCore1 ZtCore1TestCommon ZtTools1TestCommon ZtHardwareClasses1TestCommon
#include "QtBenchmarkMain.h"

#include "FakeModem.h"
#include "Path.h"
#include "PtyPair.h"

#include "machine/connectivity/modem3G/PppConfigurator.h"
#include "machine/connectivity/modem3G/SerialPort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

int const ExchangeTimeoutMs = 100;
QByteArray const Command("AT+CSQ\r");

} // namespace

// One AT exchange as the executor runs it (open, speed, RTS, write, read for the time-out, close) against a
// modem answering after the given delay in ms. "beyond_timeout_us" is what the exchange costs over its time-out;
// "wire_us" the time the command and the reply take on a 115200 bit/s line.
static void BM_AtExchange(benchmark::State &state)
{
    PtyPair pty;
    FakeModem modem;
    QByteArray const reply = FakeModem::answer("+CSQ: 17,99");
    if (!pty.start() || !modem.start(pty.second())) {
        state.SkipWithError("no pseudo-terminal pair");
        return;
    }
    modem.setReply("AT+CSQ", reply, FakeModem::Delayed, int(state.range(0)));
    qint64 totalNs = 0;
    qint64 complete = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        SerialPort port;
        port.open(pty.first());
        port.setUartBaudrate(115200);
        port.setUartRts(false);
        if (!port.write(Command)) {
            port.close();
            state.SkipWithError("the command was not written");
            return;
        }
        QByteArray answer;
        port.readAll(answer, ExchangeTimeoutMs);
        port.close();
        totalNs += timer.nsecsElapsed();
        complete += answer == reply ? 1 : 0;
        benchmark::DoNotOptimize(answer);
    }
    double const iterations = double(state.iterations());
    state.counters["beyond_timeout_us"] = (double(totalNs) / iterations - ExchangeTimeoutMs * 1e6) / 1e3;
    state.counters["wire_us"] = double(Command.size() + reply.size()) * 10 / 115200 * 1e6;
    state.counters["complete_replies"] = double(complete) / iterations;
}
BENCHMARK(BM_AtExchange)->Arg(0)->Arg(20)->Arg(80)->Iterations(20)->Unit(benchmark::kMillisecond);

// An application of unchanged settings: both texts built, compared with the files and, in updateFile's own
// check, found equal without a rewrite.
static void BM_PppFilesUnchanged(benchmark::State &state)
{
    QTemporaryDir root;
    Path::instance()->setSystemRoot(root.path());
    QDir().mkpath(root.filePath(QStringLiteral("etc/ppp/peers")));
    QString const chat = PppConfigurator::getChatScript(modem3Gnamespace::FibocomL830EB11, QStringLiteral("web"));
    QString const options = PppConfigurator::getPppdConfig(
        QStringLiteral("/dev/ttyACM0"), QStringLiteral("user"), QStringLiteral("secret"));
    if (!PppConfigurator::updateChat(chat) || !PppConfigurator::updatePppd(options)) {
        state.SkipWithError("the ppp files were not written");
        return;
    }
    for (auto _ : state) {
        QString const chatText
            = PppConfigurator::getChatScript(modem3Gnamespace::FibocomL830EB11, QStringLiteral("web"));
        QString const optionsText = PppConfigurator::getPppdConfig(
            QStringLiteral("/dev/ttyACM0"), QStringLiteral("user"), QStringLiteral("secret"));
        bool equal = PppConfigurator::isChatScriptEqualToLast(chatText);
        equal = PppConfigurator::isPppdConfigEqualToLast(optionsText) && equal;
        equal = PppConfigurator::updateChat(chatText) && equal;
        equal = PppConfigurator::updatePppd(optionsText) && equal;
        benchmark::DoNotOptimize(equal);
    }
    Path::instance()->setSystemRoot(QString());
}
BENCHMARK(BM_PppFilesUnchanged)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
