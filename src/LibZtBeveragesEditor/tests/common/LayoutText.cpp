/*
 * Turns a line of words into boiler flags, pumps and canisters on a helper's machine, and writes
 * the machine's pumps and canisters back as text, so that a layout can be set up and compared as
 * plain strings. Words take effect one by one from left to right, so a cold pump must be written
 * before the canister that names it after "~". Loading a stored configuration fills the same
 * machine from the database instead, again with the pumps ahead of the canisters that refer to
 * them.
 */
#include "LayoutText.h"

#include "AbstractPhysicalLayoutHelper.h"

#include "PhysicalMachineBuilder.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "database/ConfigurationLoader.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

using IO = InputsOutputs;

namespace layouttext {

bool build(AbstractPhysicalLayoutHelper &helper, QString const &layout, QString *refused)
{
    // The anchors make the pattern cover the whole word, so "P2@81x" is refused. "P2@81>91"
    // captures 2, 81 and 91; without the ">" part the third capture is an empty string.
    static QRegularExpression const pumpWord(QStringLiteral("^P(\\d+)@(\\d+)(?:>(\\d+))?$"));
    static QRegularExpression const canisterWord(QStringLiteral("^C(\\d+)@(\\d+)(?:~(\\d+))?$"));
    PhysicalMachine *machine = helper.physicalMachine();
    // Repeated blanks are skipped, and an empty layout leaves the machine as it is and returns
    // true.
    for (QString const &word : layout.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool done = true;
        if (word == QLatin1String("instant")) {
            machine->setHasInstantBoiler(true);
            machine->setHasEspressoBoiler(false);
        } else if (word == QLatin1String("espresso")) {
            machine->setHasEspressoBoiler(true);
        } else if (word == QLatin1String("tea")) {
            machine->setHasTeaBrewer(true);
        } else if (QRegularExpressionMatch const pump = pumpWord.match(word); pump.hasMatch()) {
            int const id = pump.captured(1).toInt();
            // Both ends of the range count as cold. The test relies on the cold-water ids lying
            // next to each other in the enumeration.
            bool const cold = id >= IO::ColdWaterStill1 && id <= IO::ColdWaterCO2;
            Pump::WaterCycle const cycle = cold ? Pump::ColdCycle
                : id == IO::HotWaterPump        ? Pump::HotWaterWithExpBoilerCycle
                                                : Pump::SolubWithEspressoBoilerCycle;
            QString const mixer = pump.captured(3);
            done = physicalmachinebuilder::addPump(machine, IO::LogicalPumpId(id),
                       IO::InputsOutputsUUID(pump.captured(2).toInt()), cycle,
                       mixer.isEmpty() ? IO::NoInput : IO::InputsOutputsUUID(mixer.toInt()))
                != nullptr;
        } else if (QRegularExpressionMatch const canister = canisterWord.match(word); canister.hasMatch()) {
            Canister *added = physicalmachinebuilder::addCanister(machine,
                IO::InputsOutputsUUID(canister.captured(1).toInt()), IO::LogicalPumpId(canister.captured(2).toInt()),
                Canister::NoCanister, Canister::CanisterGroupId(1));
            done = added != nullptr;
            // "C51@2~12" puts the canister on output 51 with main pump 2, then looks up pump 12
            // for the cold side. The canister is in the machine by then, so a refused "~" part
            // leaves it there.
            if (added && !canister.captured(3).isEmpty()) {
                Pump *cold = machine->pump(IO::LogicalPumpId(canister.captured(3).toInt()));
                done = cold && cold->addCanister(added);
            }
        } else {
            done = false;
        }
        // The first refused word ends the build. The words before it stay applied, so after false
        // the machine is partly filled.
        if (!done) {
            if (refused)
                *refused = word;
            return false;
        }
    }
    return true;
}

QStringList pumps(AbstractPhysicalLayoutHelper const &helper)
{
    QStringList texts;
    for (Pump const *pump : helper.physicalMachine()->pumpsByLogicalId()) {
        QString text = QStringLiteral("%1@%2").arg(pump->logicalId()).arg(pump->output());
        if (pump->mixerPhysicalOutput() != IO::NoInput)
            text += QStringLiteral(">%1").arg(pump->mixerPhysicalOutput());
        texts.append(text);
    }
    return texts;
}

QStringList canisters(AbstractPhysicalLayoutHelper const &helper)
{
    QList<Canister *> all = helper.physicalMachine()->canistersByLogicalId();
    // The stable sort keeps canisters that share an output in logical-id order, which makes the
    // text repeatable.
    std::stable_sort(all.begin(), all.end(), [](Canister const *first, Canister const *second) {
        return first->physicalOutput() < second->physicalOutput();
    });
    QStringList texts;
    for (Canister const *canister : all) {
        QString text = QStringLiteral("%1@").arg(canister->physicalOutput());
        text += canister->mainPump() ? QString::number(canister->mainPump()->logicalId()) : QStringLiteral("-");
        if (canister->pumpCold())
            text += QStringLiteral("~%1").arg(canister->pumpCold()->logicalId());
        texts.append(text);
    }
    return texts;
}

bool loadConfigurationLayout(Configuration *configuration, AbstractPhysicalLayoutHelper &helper)
{
    if (!configuration)
        return false;
    ConfigurationLoader *loader = configuration->loader();
    PhysicalMachine *machine = helper.physicalMachine();
    if (!loader->loadPhysicalMachine(configuration->id(), machine))
        return false;
    for (int id : loader->getPumpsIds(machine->dbId)) {
        // The unique_ptr deletes the pump when the machine refuses it. Once addPump has accepted
        // it, release() gives up ownership so that it is not deleted twice.
        std::unique_ptr<Pump> pump(loader->loadPump(id, machine));
        if (!pump || !machine->addPump(pump.get()))
            return false;
        pump.release();
    }
    for (int id : loader->getCanistersIds(machine->dbId)) {
        int pumpId = IO::NoPump;
        int coldPumpId = IO::NoPump;
        std::unique_ptr<Canister> canister(loader->loadCanister(id, &pumpId, &coldPumpId));
        if (!canister || !machine->addCanister(canister.get(), IO::LogicalPumpId(pumpId)))
            return false;
        Canister *added = canister.release();
        // The same canister is added a second time under its cold pump; NoPump and -1 both mean
        // that it has none. It was released after the first addCanister, so a refusal here does
        // not delete a canister the machine already holds.
        if (coldPumpId != IO::NoPump && coldPumpId != -1 && !machine->addCanister(added, IO::LogicalPumpId(coldPumpId)))
            return false;
    }
    return true;
}

} // namespace layouttext
