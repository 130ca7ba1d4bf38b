// links: ZtCore1 ZtCore1TestCommon
#include "LoadedGroupFixture.h"
#include "QtBenchmarkMain.h"
#include "TestErogationProtocol.h"

#include "coreenvironment/CoreEnvironment.h"
#include "erogation/CanBusNodeFix.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanZt.h"

#include "CanWire.h"
#include "envvar/EnvVars.h"

#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using canwire::frameBits;

QList<TestErogationProtocol::Message> initList(int count)
{
    // Each message differs from the others: i = 5 gives { 3, { 105, 5 } }. A count of zero gives
    // an empty list.
    QList<TestErogationProtocol::Message> list;
    for (int i = 0; i < count; ++i)
        list.append({ 3, { 100 + i, i } });
    return list;
}

} // namespace

// The simulated start-up from the configuration event to initializationDone through the dummy interface,
// whose boards acknowledge each message after a fixed delay. Counters: the dummy's delays alone for the
// list, and the wire time of the same frames (with their acknowledgements) at 125 kbit/s.
static void BM_SimulatedStartUp(benchmark::State &state)
{
    int const parameters = int(state.range(0));
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    CanBus *bus = CanBus::instance();
    bus->setup(CanBus::DummyInterface, CanBus::MachineProtocol);
    // The cast relies on the setup call above having chosen the dummy interface.
    qobject_cast<CanInterface_Dummy *>(bus->canInterface())->setSimulationEnabled(true);
    LoadedGroupFixture::Options options;
    options.core.coreModules = CoreEnvironment::MachineModule;
    options.prepareSettings = [](TestCoreSettings &settings) {
        // The manager gets the test protocol from this factory, which is what lets the cast below
        // succeed and the list of messages be set.
        settings.erogationProtocolFactory = []() { return new TestErogationProtocol; };
    };
    auto fixture = std::make_unique<LoadedGroupFixture>(options);
    fixture->makeCurrent(fixture->configuration());
    Machine *machine = fixture->environment()->machine();
    machine->setIsFieldFirstStart(false);
    machine->setIsFactoryFirstStart(false);
    ErogationManager *manager = machine->erogationManager();
    auto *protocol = qobject_cast<TestErogationProtocol *>(manager->erogationProtocol());
    protocol->initParameters = initList(parameters);

    double wireBits = 0;
    for (int i = 0; i < parameters; ++i) {
        // The message is used only to count bits and is deleted at the end of the pass. Encoding
        // may give several frames, so their bits are summed.
        CanMessage *message = TestErogationProtocol::toBoard(protocol->initParameters.at(i));
        message->setSourceAddress(bus->canProtocol()->address());
        for (CanFrame const &frame : bus->canProtocol()->encode(*message))
            wireBits += frameBits(frame.data.size());
        // The acknowledgement, counted as one frame of 6 data bytes for each message.
        wireBits += frameBits(6);
        delete message;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the uninitialized state, so every iteration goes through the whole start-up. The
        // short wait lets pending events run outside the measured time.
        manager->setState(ErogationManager::StateNotInitialized, true);
        QTest::qWait(10);
        state.ResumeTiming();
        manager->onConfigurationChanged();
        // Runs the event loop until the flag is set, for 60 seconds at most.
        if (!QTest::qWaitFor([manager]() { return manager->actuatorBoardConfigured(); }, 60000)) {
            state.SkipWithError("start-up did not end");
            break;
        }
        state.PauseTiming();
        // Cleared for the next iteration, whose wait could otherwise end at once on this run's
        // flag.
        manager->setActuatorBoardConfigured(false);
        state.ResumeTiming();
    }
    state.counters["dummy_ack_ms"] = double(CanInterface_Dummy::ReplyDelay) * parameters;
    // Bits over bits per second, then to milliseconds: 12,500 bits would give 100 ms.
    state.counters["wire_125k_ms"] = wireBits / 125000.0 * 1000.0;
    // The machine goes before the bus it works on. The bus and channels are deleted too, so the
    // next argument starts with new ones.
    fixture.reset();
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}
// Real time, because the start-up is mostly waiting, which CPU time would not show.
BENCHMARK(BM_SimulatedStartUp)->Arg(60)->Arg(120)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The node's own cost for one group of one message: queue, copy and hand-over to the bus (retrying node),
// against the plain node's hand-over.
static void BM_NodeGroup(benchmark::State &state)
{
    bool const retrying = state.range(0) != 0;
    CanBus *bus = CanBus::instance();
    bus->setup(CanBus::DummyInterface, CanBus::MachineProtocol);
    std::unique_ptr<CanBusNode> node(retrying ? new CanBusNodeFix(1) : new CanBusNode(1));
    CanBusChannel *channel = CanBusChannel::channel(1);
    for (auto _ : state) {
        // Allocating the message is part of the measured cost, for both kinds of node.
        QList<CanMessage *> messages { new CanMessage(1075, 3, QList<unsigned char> { 0, 1, 0, 2 }) };
        node->send(bus, messages);
        // Delivers what the retrying node may have posted, so that its hand-over falls within the
        // measured time.
        if (retrying)
            QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        state.PauseTiming();
        // Nothing here waits for an answer, so the channel is put back to idle by hand: no pending
        // message, no awaited answer, no node. Each iteration then starts alike, and the channel
        // holds no pointer to the node when it is destroyed below.
        bus->clearPendingMessagesToSend(channel);
        channel->setIsWaitingForAnswer(false);
        channel->setCanBusNode(nullptr);
        state.ResumeTiming();
    }
    node.reset();
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
}
BENCHMARK(BM_NodeGroup)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
