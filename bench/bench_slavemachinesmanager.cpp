// links: ZtCore1TestCommon
#include "QtBenchmarkMain.h"
#include "TestCoreEnvironment.h"

#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include "CanWire.h"
#include "Log.h"
#include "LogManager.h"

#include <QElapsedTimer>
#include <QSharedPointer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace MultiMachines;

namespace {

// Times how long one received frame takes to pass through the dispatch rules of a master with two
// slave machines configured. Master builds the core environment, works out the frame's time on the
// bus, creates the manager and gathers the rules; the benchmark then offers one shared frame to
// each rule in turn. The average and the slowest single call are reported beside the bus time, so
// the two can be compared. The bus and its channels are static objects, so Master tears things
// down in a fixed order.
constexpr int FirstSlave = 1313;
constexpr int SecondSlave = 1314;

// A pay-type notice of the second slave, as the bus delivers it: the payload length word, then the payload.
QByteArray const Payload = QByteArray::fromHex("0013 0003");

QSharedPointer<const CanMessage> receivedFrame()
{
    auto message = QSharedPointer<CanMessage>::create(CanZt::Address::cpuBoard(), CanZt::BatteryCommand);
    QByteArray data;
    // The length word goes high byte first: the four payload bytes get the prefix 00 04, six bytes
    // in all.
    data.append(char(Payload.size() >> 8)).append(char(Payload.size() & 0xff)).append(Payload);
    message->setData(data);
    message->setSourceAddress(SecondSlave);
    return message;
}

using canwire::frameBits;

// The frame's time on a 125 kbit/s bus, from the machine protocol's own framing.
double wireMicroseconds()
{
    CanBus *bus = CanBus::instance();
    bus->setup(CanBus::DummyInterface, CanBus::MachineProtocol);
    CanMessage message(CanZt::Address::cpuBoard(), CanZt::BatteryCommand);
    message.setSourceAddress(SecondSlave);
    // The bare payload goes in here, without the length word that receivedFrame() puts before it.
    message.setData(Payload);
    double bits = 0;
    for (CanFrame const &frame : bus->canProtocol()->encode(message))
        bits += frameBits(frame.data.size());
    return canwire::seconds(bits) * 1e6;
}

// A master with both slaves configured and initialised; every dispatch rule of the manager and of the slaves.
struct Master
{
    Master()
    {
        CoreEnvironmentOptions options;
        options.createModules = false;
        core = std::make_unique<CoreEnvironmentFixture>(options);
        LogManager::instance()->disableModuleDebugging(Log::MultiMachines);
        // This also sets the bus up on the dummy interface, so it runs before the manager is
        // created.
        wire = wireMicroseconds();
        manager = std::make_unique<SlaveMachinesManager>();
        manager->setEnabled(true);
        manager->configureSlaveMachine(
            BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, FirstSlave, QStringLiteral("one"));
        manager->configureSlaveMachine(
            BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, SecondSlave, QStringLiteral("two"));
        // The list holds plain pointers into the manager's object tree, so it must not be used
        // once the manager is reset.
        rules = manager->findChildren<CanDispatchRule *>();
        for (AbstractSlaveMachine *slave : { manager->firstInstance(), manager->secondInstance() }) {
            slave->setIsInitialized(true);
            rules += slave->findChildren<CanDispatchRule *>();
        }
    }
    ~Master()
    {
        // The manager and its rules go before the bus and the channels, and the core environment
        // goes last. Member destruction alone could not place the two static deletions between
        // them.
        manager.reset();
        CanBus::deleteInstance();
        CanBusChannel::deleteChannels();
        core.reset();
    }

    std::unique_ptr<CoreEnvironmentFixture> core;
    std::unique_ptr<SlaveMachinesManager> manager;
    QList<CanDispatchRule *> rules;
    double wire = 0;
};

} // namespace

// One command-90 frame of a slave offered to every dispatch rule of the master, as the bus does on reception.
static void BM_FrameToEveryRule(benchmark::State &state)
{
    Master master;
    QSharedPointer<const CanMessage> const frame = receivedFrame();
    double slowest = 0;
    qint64 total = 0;
    for (auto _ : state) {
        for (CanDispatchRule *rule : qAsConst(master.rules)) {
            QElapsedTimer timer;
            timer.start();
            rule->process(frame);
            qint64 const spent = timer.nsecsElapsed();
            total += spent;
            // Nanoseconds become microseconds here, the unit of the bus time.
            slowest = qMax(slowest, double(spent) / 1e3);
        }
    }
    state.counters["listeners"] = master.rules.size();
    // Total time over calls made: 80,000 ns in 10 iterations over 4 rules is 80 / 40 = 2
    // microseconds a call.
    state.counters["per_listener_us"] = double(total) / 1e3 / (double(state.iterations()) * master.rules.size());
    state.counters["slowest_listener_us"] = slowest;
    state.counters["wire_us"] = master.wire;
}
BENCHMARK(BM_FrameToEveryRule)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
