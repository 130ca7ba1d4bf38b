// links: ZtHardware1
#include "CanWire.h"
#include "QtBenchmarkMain.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanInterface_Dummy.h"

#include <benchmark/benchmark.h>

#include <tuple>

namespace {

constexpr int Cpu = 1198;
constexpr int Board = 1051;

using canwire::frameBits;

} // namespace

// One message from a board through the dummy interface: encode, frames, reassembly, checksum, the
// acknowledgement written back and the dispatch to a matching rule. Compared with the time the same frames
// (and the acknowledgement) take on a 125 kbit/s bus.
static void BM_MessageThroughStack(benchmark::State &state)
{
    int const dataSize = int(state.range(0));
    CanBus *bus = CanBus::instance();
    if (!bus->setup(CanBus::DummyInterface, CanBus::MachineProtocol)) {
        state.SkipWithError("bus set-up failed");
        return;
    }
    auto *dummy = qobject_cast<CanInterface_Dummy *>(bus->canInterface());
    dummy->setSimulationEnabled(true);
    AbstractCanProtocol *protocol = bus->canProtocol();
    protocol->setAddress(Cpu);

    CanDispatchRule rule({ 40 });
    rule.setSourceAddressList(Board);
    long matched = 0;
    QObject::connect(&rule, &CanDispatchRule::messageMatched, [&matched]() { ++matched; });
    bus->addDispatchRule(&rule);

    CanMessage message(Cpu, 40);
    message.setSourceAddress(Board);
    for (int i = 0; i < dataSize; ++i)
        message.appendDataUnsignedChar(static_cast<unsigned char>(i));

    double wireBits = frameBits(6); // the acknowledgement
    for (CanFrame const &frame : protocol->encode(message))
        wireBits += frameBits(frame.data.size());

    for (auto _ : state) {
        QList<CanFrame> const frames = protocol->encode(message);
        for (CanFrame const &frame : frames)
            dummy->simulateIncomingFrame(frame);
    }
    if (matched != long(state.iterations()))
        state.SkipWithError("messages lost");

    double const wireSeconds = wireBits / 125000.0;
    state.counters["messages"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["wire_messages"] = 1.0 / wireSeconds;
    state.counters["wire_us"] = wireSeconds * 1e6;
    std::ignore = bus->removeDispatchRule(&rule); // teardown: the bus goes next, with whatever rules it keeps
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
}
BENCHMARK(BM_MessageThroughStack)->Arg(2)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
