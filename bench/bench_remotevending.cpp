// links: ZtCore1TestCommon Qt5::Quick
#include "GuiBenchmarkMain.h"
#include "ScriptedSlaveMachine.h"
#include "SlaveLink.h"
#include "TestCoreEnvironment.h"

#include "datamodels/ListModel.h"
#include "multimachines/CharItem.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/RemoteVendingManager.h"

#include "CanWire.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

using namespace MultiMachines;
using namespace canwire;

namespace {

// The one address both benchmarks use: as the remote machine of the display and of the manager, as
// the source of the display messages and as the scripted slave's own.
constexpr int Slave = 1315;

// Declared first in each benchmark, so the core environment is up before any object that may need
// it and is torn down after them.
struct Environment
{
    Environment()
    {
        CoreEnvironmentOptions options;
        options.createModules = false;
        core = std::make_unique<CoreEnvironmentFixture>(options);
    }
    std::unique_ptr<CoreEnvironmentFixture> core;
};

} // namespace

// An 8-row display frame from its delivery by the dispatch rule to its last cell, with a GridView drawing the
// cells' texts.
static void BM_DisplayFrame(benchmark::State &state)
{
    Environment environment;
    // Must come before setData, because the QML below imports com.zt.
    qmlRegisterType<ListModel>("com.zt", 1, 0, "ZTListModel");
    RemoteDisplay display(CanZt::ChannelSecondSlaveMachine);
    display.setRemoteMachineAddress(Slave);
    QQmlEngine engine;
    // The view's model binding reads this name, so it is set before the component is created. The
    // display is declared ahead of the engine and therefore outlives the view bound to it.
    engine.rootContext()->setContextProperty(QStringLiteral("display"), &display);
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick 2.15
import com.zt 1.0
GridView {
    width: 220; height: 160; cellWidth: 10; cellHeight: 20
    model: display.model
    delegate: Text { text: character; color: command === 2000 ? "white" : "black" }
})",
        QUrl());
    std::unique_ptr<QObject> view(component.create());
    if (!view) {
        state.SkipWithError("no view");
        return;
    }
    QList<QSharedPointer<const CanMessage>> frames;
    // Two frames that differ in every character and in the command: variant 0 holds rows of A to H
    // shown normally, variant 1 rows of a to h shown inverted, which also flips the delegate's
    // text colour.
    for (int variant = 0; variant < 2; ++variant) {
        QList<ScriptedSlaveMachine::DisplayRow> rows;
        for (int r = 0; r < 8; ++r) {
            ScriptedSlaveMachine::DisplayRow row;
            row.row = r;
            row.lcdCommand = variant ? RemoteDisplay::CmdStrShowInv : RemoteDisplay::CmdStrShow;
            row.text = QByteArray(21, char((variant ? 'a' : 'A') + r));
            rows.append(row);
        }
        QByteArray const payload = ScriptedSlaveMachine::displayPayload(ScriptedSlaveMachine::CommandWriteRows, rows);
        auto message = QSharedPointer<CanMessage>::create(-1, CanZt::BatteryCommand);
        // The data begins with a word holding the payload's length, followed by the payload
        // itself.
        message->setData(ScriptedSlaveMachine::words({ int(payload.size()) }) + payload);
        message->setSourceAddress(Slave);
        frames.append(message);
    }
    int frame = 0;
    for (auto _ : state) {
        // Alternate frames, so that every cell changes each time.
        emit display.dispatchRule()->messageMatched(frames.at(frame++ % 2));
    }
    // Counting 22 cells to a row, the last row starts at 7 * 22 = 154, and 8 * 22 - 2 = 174 is its
    // cell 20, the last of the 21 characters sent. Either case is accepted, since the number of
    // rounds decides which frame came last.
    QString const last = display.model()->data(display.model()->index(8 * 22 - 2), CharItem::CharacterRole).toString();
    if (last != QStringLiteral("h") && last != QStringLiteral("H"))
        state.SkipWithError("frame not applied");
}
BENCHMARK(BM_DisplayFrame)->Unit(benchmark::kMicrosecond);

// One vend exchange with a scripted slave in this process: the thread time includes the slave and the board.
static void BM_VendExchange(benchmark::State &state)
{
    Environment environment;
    SlaveLink link;
    link.addSlave(Slave);
    if (!link.open()) {
        state.SkipWithError("link not up");
        return;
    }
    RemoteVendingManager manager(CanZt::ChannelSecondSlaveMachine);
    manager.setRemoteMachineAddress(Slave);
    manager.init();
    int done = 0;
    QObject::connect(&manager, &AbstractRemoteVendingManager::vendSucceeded, [&done](int) { ++done; });
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        // Reset before each start, because the wait below looks for exactly one success.
        done = 0;
        QElapsedTimer timer;
        timer.start();
        double const start = threadSeconds();
        manager.startVendSequence(12, 250);
        // Waiting this way keeps the event loop running, which the slave in this process needs in
        // order to answer. A vend that takes over 30 seconds ends the benchmark before any counter
        // is set.
        if (!QTest::qWaitFor([&done]() { return done == 1; }, 30000)) {
            state.SkipWithError("vend did not end");
            return;
        }
        cpu += threadSeconds() - start;
        wall += timer.nsecsElapsed() / 1e9;
    }
    double const vends = double(state.iterations());
    // Direct vend (2), request (8), approval (4), report (10): payload bytes after the sub-command word.
    double const wire = (messageBits(2 + 2) + messageBits(2 + 6) + messageBits(2 + 4) + messageBits(2 + 8)) / 125000.0;
    state.counters["total_ms_per_vend"] = wall / vends * 1e3;
    state.counters["thread_ms_per_vend"] = cpu / vends * 1e3;
    // Calculated from the message sizes at 125000 bits per second, not measured, so it is the
    // share of the total that the bus alone accounts for.
    state.counters["wire_ms_per_vend"] = wire * 1e3;
}
BENCHMARK(BM_VendExchange)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
