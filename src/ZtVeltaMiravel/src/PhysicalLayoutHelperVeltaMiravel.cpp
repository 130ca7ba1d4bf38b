/*
 * Translates between pump layouts and the pumps themselves, and handles clicks on canister arrows
 * and on the door canister. No layout is stored: buildMixersLayout puts pumps on certain valves
 * and currentPumpsLayout recognises the layout from those valves and pump ids, so the two must
 * change together. getNextPump decides where an arrow click leads and is used both to perform the
 * click and to tell whether it is possible. The click handlers change the canisters first and emit
 * physicalLayoutChanged afterwards.
 */
#include "PhysicalLayoutHelperVeltaMiravel.h"

#include "FamilyLayoutRules.h"

#include "HardwareSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <QMap>

using IO = InputsOutputs;

namespace {

// The neighbouring mixers a canister arrow moves between, by canister output.
struct MixerPair
{
    // The left one of the two: getArrowDirectionPump shows Left for a canister on this mixer.
    IO::LogicalPumpId first;
    IO::LogicalPumpId second;
};

// Returns false for outputs without a pair, such as IOSoluble1Output, and then leaves the pair
// untouched, so callers must check the result before they read it.
bool mixerPairOf(int canisterOutput, MixerPair *pair)
{
    switch (canisterOutput) {
    case IO::IOSoluble2Output:
        *pair = { IO::Instant1Pump, IO::Instant2Pump };
        return true;
    case IO::IOSoluble3Output:
        *pair = { IO::Instant2Pump, IO::Instant3Pump };
        return true;
    case IO::IOSoluble4Output:
        *pair = { IO::Instant3Pump, IO::Instant4Pump };
        return true;
    default:
        return false;
    }
}

Machine::HydraulicCircuit hydraulicCircuit()
{
    // Without an environment or a machine the circuit is undefined, which sends
    // generateQ6100Config to its default values.
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine ? machine->hydraulicCircuit() : Machine::HydraulicCircuitUndefined;
}

} // namespace

PhysicalLayoutHelperVeltaMiravel::PhysicalLayoutHelperVeltaMiravel(QObject *parent)
    : AbstractPhysicalLayoutHelper(parent)
{
}

PhysicalLayoutHelperVeltaMiravel::~PhysicalLayoutHelperVeltaMiravel() = default;

bool PhysicalLayoutHelperVeltaMiravel::isRightGroupCanister(Canister const *canister) const
{
    // The null check comes first because a place in the group can be empty: a null canister would
    // otherwise equal an empty place and count as a member.
    return canister
        && (canister == rightGroupLeftCanister() || canister == rightGroupMiddleCanister()
            || canister == rightGroupRightCanister());
}

int PhysicalLayoutHelperVeltaMiravel::currentPumpsLayout() const
{
    // A hot-water pump is told from a mixer by having no mixer output. A missing pump is neither,
    // so both tests are false for null.
    auto hasMixer = [](Pump const *pump) { return pump && pump->mixerPhysicalOutput() != IO::NoInput; };
    auto isHotWater = [](Pump const *pump) { return pump && pump->mixerPhysicalOutput() == IO::NoInput; };
    // Only the layouts with four positions use IOValveMixer4; with three mixers, mixer D sits on
    // IOValveMixer3. A pump on this valve therefore separates the two kinds, and valves 2 and 3
    // then show which position, if either, is hot water.
    if (pumpByOutput(IO::IOValveMixer4)) {
        Pump const *second = pumpByOutput(IO::IOValveMixer2);
        Pump const *third = pumpByOutput(IO::IOValveMixer3);
        if (hasMixer(second) && hasMixer(third))
            return MixerABCD;
        if (isHotWater(second))
            return MixerAHwCD;
        if (isHotWater(third))
            return MixerABHwD;
        return MixerLayoutError;
    }
    // With three mixers, valves 2 and 3 are occupied in both layouts, so the pump ids have to tell
    // them apart: B with D is MixerABD, C with D is MixerACD.
    if (pump(IO::Instant2Pump) && pump(IO::Instant4Pump))
        return MixerABD;
    if (pump(IO::Instant3Pump) && pump(IO::Instant4Pump))
        return MixerACD;
    return MixerLayoutError;
}

QStringList PhysicalLayoutHelperVeltaMiravel::leftPossibleLayout()
{
    HardwareSettings const *settings = hardwareSettings();
    if (!settings)
        return {};
    LayoutOffer offer;
    // Holds when the settings give no canister limit, that is zero or less.
    offer.freePlaces = 3;
    if (settings->maxCanistersCount() > 0) {
        // Two places are set aside for the right group's middle and right canisters, and each one
        // that is absent gives its place back. With a limit of 7, a right canister and no middle
        // one, this is 7 - 2 + 1 + 0 = 6.
        offer.freePlaces = settings->maxCanistersCount() - 2 + (rightGroupMiddleCanister() ? 0 : 1)
            + (rightGroupRightCanister() ? 0 : 1);
    }
    offer.roastAndGround = settings->hasRoastAndGroundSupport();
    offer.horeca = settings->allowsLeftLayouts3And4;
    // Supporting full instant is not enough: the machine must also have the full-instant circuit,
    // or the actuator board must be simulated.
    offer.fullInstant = settings->hasFullInstantSupport()
        && (hydraulicCircuit() == Machine::VeltaMiravelPlusFullInstant
            || (gCoreEnv && gCoreEnv->isSimulatingActuatorBoard()));
    offer.brewerSizes = settings->hasEspressoBrewerSizes;
    return offeredLayouts(offer);
}

QString PhysicalLayoutHelperVeltaMiravel::pumpsLayoutToString(int layout) const
{
    // These texts are also parsed: pumpLayoutStringToLayout compares them whole, padding included,
    // and mixerHotWater searches them for the word HotWater. A reworded text can break either.
    switch (layout) {
    case MixerACD:
        return QStringLiteral("Mixer A |  Empty  | Mixer C | Mixer D");
    case MixerABD:
        return QStringLiteral("Mixer A | Mixer B |  Empty  | Mixer D");
    case MixerABCD:
        return QStringLiteral("Mixer A | Mixer B | Mixer C | Mixer D");
    case MixerAHwCD:
        return QStringLiteral("Mixer A | HotWater| Mixer C | Mixer D");
    case MixerABHwD:
        return QStringLiteral("Mixer A | Mixer B | HotWater| Mixer D");
    default:
        return QString();
    }
}

Canister *PhysicalLayoutHelperVeltaMiravel::doorCanister()
{
    // Instant-only machines have the door canister on IOSoluble9Output unless the settings move it
    // to IOSoluble6Output; other machines are looked up on IOSoluble6Output whatever the settings
    // say.
    if (isInstantOnly()) {
        HardwareSettings const *settings = hardwareSettings();
        bool const on56 = settings && settings->doorCanisterOnOutput56;
        return canisterByOutput(on56 ? IO::IOSoluble6Output : IO::IOSoluble9Output);
    }
    return canisterByOutput(IO::IOSoluble6Output);
}

Canister *PhysicalLayoutHelperVeltaMiravel::drySugarCanister() { return familylayout::drySugarCanister(*this); }

QString PhysicalLayoutHelperVeltaMiravel::getArrowDirection(int physicalOutput)
{
    return familylayout::arrowDirection(*this, physicalOutput, true);
}

QString PhysicalLayoutHelperVeltaMiravel::getArrowDirectionPump(
    IO::InputsOutputsUUID canisterOutput, IO::InputsOutputsUUID pumpOutput)
{
    Canister const *canister = canisterByOutput(canisterOutput);
    if (canister && canister == rightGroupLeftCanister())
        return QString::fromLatin1(arrowpictures::Right);
    if (canister && canister == rightGroupRightCanister())
        return QString::fromLatin1(arrowpictures::Left);
    MixerPair mixers {};
    // An output with no pair of mixers, such as IOSoluble1Output, has no side to point to and gets
    // the warning picture.
    if (!mixerPairOf(canisterOutput, &mixers))
        return QString::fromLatin1(arrowpictures::Warning);
    // For IOSoluble3Output the pair is Instant2Pump and Instant3Pump: on the output of the first
    // the arrow is Left, on anything else Right, also when the left mixer does not exist.
    Pump const *left = pump(mixers.first);
    return QString::fromLatin1(left && left->output() == pumpOutput ? arrowpictures::Left : arrowpictures::Right);
}

int PhysicalLayoutHelperVeltaMiravel::pumpLayoutStringToLayout(QString const &text)
{
    // The count includes MixerLayoutError, whose text is a null string, so pumpsPossibleLayout
    // carries an entry for it as well.
    return familylayout::pumpsLayoutFromText(*this, text, MixerLayoutError + 1);
}

bool PhysicalLayoutHelperVeltaMiravel::buildMixersLayout(int layout)
{
    // Mixer A belongs to each layout and is added before the choice; a layout without a case below
    // gets this mixer alone.
    bool built = addMixer(IO::Instant1Pump, IO::IOMixer1, IO::IOValveMixer1);
    switch (layout) {
    case MixerACD:
        // Valves are filled without a gap although mixer B is absent: C takes valve 2 and D valve
        // 3, while their motor outputs stay IOMixer3 and IOMixer4. currentPumpsLayout relies on
        // valve 4 staying unused here.
        built = addMixer(IO::Instant3Pump, IO::IOMixer3, IO::IOValveMixer2) && built;
        built = addMixer(IO::Instant4Pump, IO::IOMixer4, IO::IOValveMixer3) && built;
        break;
    case MixerABD:
        built = addMixer(IO::Instant2Pump, IO::IOMixer2, IO::IOValveMixer2) && built;
        built = addMixer(IO::Instant4Pump, IO::IOMixer4, IO::IOValveMixer3) && built;
        break;
    case MixerABCD:
        built = addMixer(IO::Instant2Pump, IO::IOMixer2, IO::IOValveMixer2) && built;
        built = addMixer(IO::Instant3Pump, IO::IOMixer3, IO::IOValveMixer3) && built;
        built = addMixer(IO::Instant4Pump, IO::IOMixer4, IO::IOValveMixer4) && built;
        break;
    case MixerAHwCD:
        // Hot water takes over the valve of the mixer it replaces, so C and D keep valves 3 and 4
        // and the layout still counts as one with four positions.
        built = addHotWaterPump(IO::IOValveMixer2) && built;
        built = addMixer(IO::Instant3Pump, IO::IOMixer3, IO::IOValveMixer3) && built;
        built = addMixer(IO::Instant4Pump, IO::IOMixer4, IO::IOValveMixer4) && built;
        break;
    case MixerABHwD:
        built = addMixer(IO::Instant2Pump, IO::IOMixer2, IO::IOValveMixer2) && built;
        built = addHotWaterPump(IO::IOValveMixer3) && built;
        built = addMixer(IO::Instant4Pump, IO::IOMixer4, IO::IOValveMixer4) && built;
        break;
    default:
        break;
    }
    // Only a complete build relinks the right group, since its canisters go to mixers A and D,
    // which must both have been added.
    if (built)
        familylayout::relinkRightGroup(*this);
    return built;
}

QStringList PhysicalLayoutHelperVeltaMiravel::pumpsPossibleLayout()
{
    return familylayout::pumpsLayoutTexts(*this, MixerLayoutError + 1);
}

// Finds the mixer a canister would move to, without moving it. Whenever no move is possible the
// current pump comes back, which can be null, so callers compare the result with the current pump
// to see whether anything would change.
Pump *PhysicalLayoutHelperVeltaMiravel::getNextPump(
    IO::InputsOutputsUUID canisterOutput, IO::InputsOutputsUUID currentPumpOutput)
{
    Pump *current = pumpByOutput(currentPumpOutput);
    Canister const *rightGroupRight = rightGroupRightCanister();
    // These canisters stay where they are: the first output has no pair of mixers, and the right
    // group's right canister is tied to mixer D by relinkRightGroup.
    if (canisterOutput == IO::IOSoluble1Output
        || (rightGroupRight && rightGroupRight->physicalOutput() == canisterOutput))
        return current;
    MixerPair mixers {};
    if (!mixerPairOf(canisterOutput, &mixers))
        return current;
    Pump *first = pump(mixers.first);
    Pump *second = pump(mixers.second);
    // A canister without a pump gets the left mixer of its pair, or the right one if the left does
    // not exist.
    if (currentPumpOutput == IO::NoInput)
        return first ? first : second;
    // The move needs both mixers. In MixerABD a canister on IOSoluble3Output has the pair B and C;
    // C is missing, so on B it falls through and stays on B.
    if (first && first->output() == currentPumpOutput && second)
        return second;
    if (second && second->output() == currentPumpOutput && first)
        return first;
    return current;
}

// Returns true and emits the signal for any canister that is not null, also for one of the right
// group, which is not moved.
bool PhysicalLayoutHelperVeltaMiravel::onCanisterArrowClicked(Canister *canister)
{
    if (!canister)
        return false;
    if (!isRightGroupCanister(canister)) {
        Pump const *current = canister->mainPump();
        Pump *next = getNextPump(canister->physicalOutput(), current ? current->output() : IO::NoInput);
        // The old cold pump is taken off before the move, and the one belonging to the new mixer
        // is set after it, so the canister does not keep a cold pump of the mixer it has left. The
        // target was worked out above, while the canister still had its old pump.
        canister->setPumpCold(nullptr);
        moveToPump(canister, next);
        canister->setPumpCold(pumpColdByMixerOutput(next ? next->output() : IO::NoInput));
    }
    emit physicalLayoutChanged();
    return true;
}

bool PhysicalLayoutHelperVeltaMiravel::isCanisterArrowClickable(Canister *canister)
{
    if (!canister)
        return false;
    Pump const *current = canister->mainPump();
    // A canister without a main pump is reported as clickable before the group is considered,
    // because a click can give it a first mixer.
    if (!current)
        return true;
    if (isRightGroupCanister(canister))
        return false;
    // Asks the same function the click uses. Getting the current pump back means a click would
    // change nothing, so the arrow is not clickable.
    Pump const *next = getNextPump(canister->physicalOutput(), current->output());
    return next && next->output() != current->output();
}

// Works as a switch: an existing door canister is removed, otherwise one is added. True means the
// layout changed; false means the canister could not be added.
bool PhysicalLayoutHelperVeltaMiravel::onCanisterDoorClicked()
{
    if (Canister *door = doorCanister()) {
        // The id is noted before the canister is deleted, as it is read from that object.
        // Canisters with an id of zero or less are not listed.
        if (door->dbId() > 0)
            m_removedCanisterIds.append(door->dbId());
        m_physicalMachine.deleteCanister(door);
        emit physicalLayoutChanged();
        return true;
    }
    HardwareSettings const *settings = hardwareSettings();
    bool const on56 = settings && settings->doorCanisterOnOutput56;
    bool const fullInstant = currentEspressoLayout() == FullInstant;
    // A tea brewer rules out a door canister, except in full instant or when the settings place it
    // on IOSoluble6Output.
    if (m_physicalMachine.hasTeaBrewer() && !fullInstant && !on56)
        return false;
    IO::InputsOutputsUUID const output
        = on56 ? IO::IOSoluble6Output : (fullInstant ? IO::IOSoluble9Output : IO::IOSoluble5Output);
    // The door canister of an espresso machine without the decaf option goes where no door canister is looked
    // for; a canister already there stays alone.
    if (canisterByOutput(output))
        return false;
    // Without settings both speed limits are 0 and the canister is still created.
    int const speedMin = settings ? settings->canisterDefaultSpeedCalibrationMin() : 0;
    int const speedMax = settings ? settings->canisterDefaultSpeedCalibrationMax() : 0;
    auto const group = Canister::CanisterGroupId(1);
    Canister *door = on56 ? new Canister(Canister::DecaffeinatedCanister, QStringLiteral("Decaf"), 100, 450, output,
                         group, speedMin, speedMax, Canister::MotorType220V, &m_physicalMachine)
                          : new Canister(Canister::NoCanister, QStringLiteral("Door"), 100, 200, output, group,
                              speedMin, speedMax, Canister::MotorTypePwm, &m_physicalMachine);
    door->setColor(on56 ? QStringLiteral("#885566") : QStringLiteral("#aaaaaa"));
    Pump const *mixer = pump(IO::Instant3Pump);
    // Without its mixer the machine keeps no door canister: nothing changes.
    if (!m_physicalMachine.addCanister(door, mixer ? mixer->logicalId() : IO::NoPump)) {
        // The canister was not taken over, so it is disposed of here; deleteLater postpones the
        // deletion until control is back in the event loop.
        door->deleteLater();
        return false;
    }
    emit physicalLayoutChanged();
    emit physicalLayoutModifiedByUser();
    return true;
}

// The same mixer onCanisterDoorClicked links a new door canister to. MixerABD and MixerABHwD do
// not add it, so with those layouts there may be none to return.
Pump *PhysicalLayoutHelperVeltaMiravel::doorCanisterMixer() { return pump(IO::Instant3Pump); }

Pump *PhysicalLayoutHelperVeltaMiravel::mixerHotWater()
{
    int const layout = currentPumpsLayout();
    // Layouts without hot water, and the error layout with its null text, stop here. That leaves
    // two layouts, so the choice of valve below needs a single comparison: valve 2 for MixerAHwCD,
    // valve 3 for MixerABHwD.
    if (!pumpsLayoutToString(layout).contains(QLatin1String("HotWater"), Qt::CaseInsensitive))
        return nullptr;
    return pumpByOutput(layout == MixerAHwCD ? IO::IOValveMixer2 : IO::IOValveMixer3);
}

int PhysicalLayoutHelperVeltaMiravel::generateQ6100Config(bool big) const
{
    // The big brewer and the standard one each have two possible values, chosen by circuit; a
    // circuit not named here, the undefined one included, takes the default pair.
    switch (hydraulicCircuit()) {
    case Machine::VeltaMiravelSTD:
    case Machine::VeltaMiravelPlus500:
    case Machine::VeltaMiravelDaily:
        return big ? 0xC083 : 2;
    default:
        return big ? 0xC081 : 0;
    }
}

QVariantList PhysicalLayoutHelperVeltaMiravel::possibleHotWaterValves() const
{
    // Built once and shared by later calls. Unlike the NewFenzo table, D is the fourth mixer's
    // valve and E adds the valve of the hot-water kit.
    static QMap<QString, IO::InputsOutputsUUID> const valves {
        { QStringLiteral("A"), IO::IOValveMixer1 },
        { QStringLiteral("B"), IO::IOValveMixer2 },
        { QStringLiteral("C"), IO::IOValveMixer3 },
        { QStringLiteral("D"), IO::IOValveMixer4 },
        { QStringLiteral("E"), IO::IOValveHotWaterKitVeltaMirPlus },
    };
    // The class name in front is needed: this override hides the base's overload that takes the
    // table.
    return AbstractPhysicalLayoutHelper::possibleHotWaterValves(valves);
}
