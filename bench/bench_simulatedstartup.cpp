// links: ZtCore1 ZtCore1TestCommon ZtHardware1
#include "LoadedGroupFixture.h"
#include "QtBenchmarkMain.h"
#include "SimulatedCanBus.h"
#include "TestVeltaMiravelProtocol.h"
#include "VeltaMiravelFixture.h"

#include "configuration/Configuration.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "erogation/ErogationManager.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/Failure.h"
#include "machine/Machine.h"

#include "CanWire.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanMessage.h"
#include "envvar/EnvVars.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

using canwire::BitRate;
using canwire::frameBits;

// The simulated board from configurationChanged to the ready phase, at the production delays: the start-up
// list is sent on the dummy interface, acknowledged one message at a time, then the boilers heat.
void simulatedStartUp(benchmark::State &state, bool everyFailure)
{
    // Switched on before the bus and the group are created. The error exits in the loop use break
    // rather than return, so that they still reach the reset at the end.
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    int messages = 0;
    int frames = 0;
    long bits = 0;
    for (auto _ : state) {
        // Declared before the group, so it is destroyed after it; each iteration starts with a new
        // bus and a new group.
        SimulatedCanBus bus;
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.prepareSettings = [](TestCoreSettings &settings) {
            VeltaMiravelFixture::addBoardTable(settings);
            settings.erogationProtocolFactory = []() { return new TestVeltaMiravelProtocol; };
            settings.localVirtualDatabaseFactory = []() { return new VeltaMiravelTamberLocalVirtualDatabase; };
        };
        LoadedGroupFixture group(options);
        group.environment()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
        Machine *machine = group.environment()->machine();
        machine->setIsFieldFirstStart(false);
        if (!group.isReady() || !group.configuration()->load()) {
            state.SkipWithError("factory group not loaded");
            break;
        }
        if (everyFailure) {
            // Covers every id in the range, both ends included. An id the machine does not have
            // yet is added first, with its number as text, so that a failure exists before its
            // state is set.
            for (int id = FailureCommonList::FailureEmptyWater; id <= FailureCommonList::FailureMaxUUID; ++id) {
                auto const known = FailureCommonList::FailureID(id);
                Failure *failure = machine->failure(known) ? machine->failure(known)
                                                           : machine->addFailure(known, QString::number(id));
                failure->appendMachineModel({ gHardwareEnv->machineModel() });
                machine->setFailureState(FailureCommonList::FailureID(id), 1, false);
            }
        }
        bool ready = false;
        // Connected before the configuration is made current, so that a signal sent during that
        // call is not missed.
        QObject::connect(
            machine->localVirtualDatabase(), &AbstractLocalVirtualDatabase::phaseReady, [&ready] { ready = true; });
        // Started only now, which keeps building the group, loading the configuration and setting
        // the failures out of the measured time.
        QElapsedTimer timer;
        timer.start();
        group.makeCurrent(group.configuration());
        // The wait processes events, which the start-up needs to advance, and gives up after 60 s.
        // It sleeps briefly between checks, so the time read below can run slightly past the
        // signal.
        if (!QTest::qWaitFor([&ready] { return ready; }, 60000)) {
            state.SkipWithError("ready phase not reached");
            break;
        }
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // The list is created again after the clock was read, just to be counted; these messages
        // belong to this function and are deleted below.
        QList<CanMessage *> const list = machine->erogationProtocol()->createInitParameters();
        messages = list.size();
        // Frames and bits restart at zero and messages is overwritten, so the counters describe
        // one start-up list, not the sum over the iterations.
        frames = 0;
        bits = 0;
        for (CanMessage const *message : list) {
            for (CanFrame const &frame : CanBus::instance()->canProtocol()->encode(*message)) {
                ++frames;
                bits += frameBits(frame.data.size());
            }
        }
        qDeleteAll(list);
        group.makeCurrent(nullptr);
    }
    state.counters["messages"] = messages;
    state.counters["frames"] = frames;
    state.counters["ack_wait_ms"] = messages * CanInterface_Dummy::ReplyDelay;
    // Bits divided by the bit rate give seconds, hence the factor: at 125 kbit/s, 12500 bits take
    // 100 ms.
    state.counters["wire_ms"] = bits / BitRate * 1e3;
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
}

} // namespace

static void BM_SimulatedStartUp(benchmark::State &state) { simulatedStartUp(state, false); }
// Manual time makes the library report the value given to SetIterationTime. The fixed count of two
// keeps it from repeating this long run to reach its minimum time.
BENCHMARK(BM_SimulatedStartUp)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// Differs from the run above only in the failures set before the clock starts, so the two can be
// compared counter by counter.
static void BM_SimulatedStartUpEveryFailure(benchmark::State &state) { simulatedStartUp(state, true); }
BENCHMARK(BM_SimulatedStartUpEveryFailure)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) { return runQtBenchmarks(argc, argv); }
