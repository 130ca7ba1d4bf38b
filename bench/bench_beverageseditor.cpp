// links: ZtBeveragesEditor1 ZtCore1 ZtCore1TestCommon ZtTools1TestCommon
#include "EditorBench.h"
#include "GuiBenchmarkMain.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "ConfigurationManagerFixture.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"

#include <QCoreApplication>

namespace benchbeverageseditor {

// Configuration 7's machine grown to twelve pumps (logical ids 2 to 13 on outputs 81 onward) and twenty
// canisters (logical ids 3 onward on the soluble outputs, the powder group, on the first pump).
ConfigurationGroupFixture largeMachineGroup()
{
    int const id = ConfigurationGroupFixture::FirstConfigurationId;
    QString const machine
        = QStringLiteral("(SELECT id_physical_machine FROM Physical_Machine WHERE id_configuration = %1)").arg(id);
    ConfigurationGroupFixture group;
    // One pump and one canister kept, copied up to twelve and twenty.
    group.statements << QStringLiteral("DELETE FROM Pump WHERE id_physical_machine = %1 AND id_pump > "
                                       "(SELECT MIN(id_pump) FROM Pump WHERE id_physical_machine = %1)")
                            .arg(machine)
                     << QStringLiteral("DELETE FROM Canister WHERE id_physical_machine = %1 AND id_canister > "
                                       "(SELECT MIN(id_canister) FROM Canister WHERE id_physical_machine = %1)")
                            .arg(machine)
                     << QStringLiteral(
                            "CREATE TEMP TABLE pump_copy AS SELECT * FROM Pump WHERE id_physical_machine = %1")
                            .arg(machine)
                     << QStringLiteral("UPDATE pump_copy SET id_pump = NULL")
                     << QStringLiteral(
                            "CREATE TEMP TABLE canister_copy AS SELECT * FROM Canister WHERE id_physical_machine = %1")
                            .arg(machine)
                     << QStringLiteral("UPDATE canister_copy SET id_canister = NULL");
    for (int i = 0; i < 11; ++i)
        group.statements << QStringLiteral("INSERT INTO Pump SELECT * FROM pump_copy");
    for (int i = 0; i < 19; ++i)
        group.statements << QStringLiteral("INSERT INTO Canister SELECT * FROM canister_copy");
    QString const pumpRank = QStringLiteral("(SELECT COUNT(*) FROM Pump p WHERE p.id_physical_machine = "
                                            "Pump.id_physical_machine AND p.id_pump < Pump.id_pump)");
    QString const canisterRank
        = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                         "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    // Six mixers, hot water, tea brewer, second hot water, two cold still waters and CO2; the canisters on the
    // sixteen listed outputs and four more, spread over the six mixers.
    group.statements
        << QStringLiteral("UPDATE Pump SET logical_id = (SELECT column2 FROM (VALUES (0, 2), (1, 3), (2, 4), (3, 5), "
                          "(4, 6), (5, 7), (6, 9), (7, 10), (8, 11), (9, 12), (10, 13), (11, 15)) WHERE column1 = %1), "
                          "pump_output = 81 + %1 WHERE id_physical_machine = %2")
               .arg(pumpRank, machine)
        << QStringLiteral("UPDATE Canister SET logical_pump_id = 2 + %1 % 6, logical_cold_pump_id = 0, canister_group "
                          "= 1, motor_type = 0, logical_id = 3 + %1, output = (SELECT column2 FROM (VALUES (0, 59), "
                          "(1, 60), (2, 61), (3, 62), (4, 51), (5, 52), (6, 53), (7, 54), (8, 55), (9, 56), (10, 57), "
                          "(11, 58), (12, 63), (13, 168), (14, 169), (15, 255), (16, 64), (17, 65), (18, 66), "
                          "(19, 67)) WHERE column1 = %1) WHERE id_physical_machine = %2")
               .arg(canisterRank, machine);
    return group;
}

using Setup = EditorBenchSetup;

Setup *setup()
{
    static Setup *kept = editorBenchSetup(QStringLiteral("Large"), largeMachineGroup());
    return kept;
}

} // namespace benchbeverageseditor

// The editor's reaction to a configuration change: the edited machine refilled from the database, pumps,
// canisters and groups rebuilt, with every signal the pages follow.
static void BM_ConfigurationChange(benchmark::State &state)
{
    benchbeverageseditor::Setup *setup = benchbeverageseditor::setup();
    if (!setup->ready) {
        state.SkipWithError("the large machine could not be opened");
        return;
    }
    BeveragesEditor *editor = setup->editor.get();
    Configuration const *configuration = setup->fixture->manager()->configuration();
    for (auto _ : state) {
        QMetaObject::invokeMethod(
            editor, "onConfigurationChanged", Qt::DirectConnection, Q_ARG(const Configuration *, configuration));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["pumps"] = editor->physicalMachine()->pumpsByLogicalId().size();
    state.counters["canisters"] = editor->physicalMachine()->canistersByLogicalId().size();
    state.counters["listed"] = editor->canisterList().size();
}
BENCHMARK(BM_ConfigurationChange)->Unit(benchmark::kMillisecond);

// Which canisters fit the step being edited: an instant step on the first pump that already uses one canister.
static void BM_UpdateVisibleCanister(benchmark::State &state)
{
    benchbeverageseditor::Setup *setup = benchbeverageseditor::setup();
    if (!setup->ready) {
        state.SkipWithError("the large machine could not be opened");
        return;
    }
    BeveragesEditor *editor = setup->editor.get();
    Pump *pump = editor->pump(InputsOutputs::Instant1Pump);
    Canister *used = editor->firstCanister();
    if (!pump || !used) {
        state.SkipWithError("no pump or canister");
        return;
    }
    InstantPreparationStep step(pump);
    auto *ingredient = new InstantIngredient(&step);
    ingredient->setCanister(used);
    step.addIngredient(ingredient);
    StepWizardHelper *wizard = editor->stepWizardHelper();
    wizard->setMode(StepWizardHelper::StepEditionMode);
    wizard->setStep(&step);
    for (auto _ : state)
        benchmark::DoNotOptimize(editor->updateVisibleCanister());
    wizard->setStep(nullptr);
    wizard->reset();
}
BENCHMARK(BM_UpdateVisibleCanister)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv) { return runGuiBenchmarks(argc, argv); }
