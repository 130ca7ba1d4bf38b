/*
 * Finds a machine's canisters and pumps by their physical outputs, derives the current layout from
 * what it finds, and changes the machine when another layout or accessory is chosen. The layout
 * itself is not stored here: currentEspressoLayout() works it out from flags and canisters in
 * m_physicalMachine, so a change has to leave both consistent. Changes act on the machine in
 * memory, and the database ids of removed parts are collected in two lists; the hot-water kit and
 * the fake sugar pump are the exceptions that go to the configuration at once. Layout names double
 * as keys, since texts chosen on a page are turned back into layouts and valves by comparing them.
 * Signals come after the changes, so that listeners read the new state.
 */
#include "AbstractPhysicalLayoutHelper.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include "configuration/Configuration.h"
#include "database/ConfigurationLoader.h"

#include <QPair>
#include <QVariantMap>

#include <algorithm>
#include <memory>
#include <tuple>

using IO = InputsOutputs;

namespace {

bool isTamberWithEsAndInstantBoiler()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine && machine->isTamberWithEsAndInstantBoiler();
}

// Goes by the hardware model, while the function above asks the machine object about its boilers.
// Both say false as long as their global object doesn't exist.
bool isTamber() { return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber; }

bool hasSmallAndBigEspressoBrewer()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasEspressoBrewerSizes;
}

// Returns -1 when there are no settings; the callers take that as no limit.
int maxCanistersCount()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings ? settings->maxCanistersCount() : -1;
}

bool hasRoastAndGroundSupport()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasRoastAndGroundSupport();
}

bool hasDrySugarSupport()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasDrySugarSupport();
}

int defaultSpeedMin()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings ? settings->canisterDefaultSpeedCalibrationMin() : 0;
}

int defaultSpeedMax()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings ? settings->canisterDefaultSpeedCalibrationMax() : 0;
}

Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

// The hot-water pump of the layout on that output, not yet in a machine.
Pump *newHotWaterPump(IO::InputsOutputsUUID output, QObject *parent)
{
    // Two separate conditions are mixed here: the boilers choose the pair 80/120 or 100/140, the
    // model chooses the cycle and the boiler number. The parent may be null, in which case the
    // caller owns the pump.
    bool const tamberBoilers = isTamberWithEsAndInstantBoiler();
    return new Pump(IO::HotWaterPump, AbstractPhysicalLayoutHelper::tr("Hot Water"), output,
        isTamber() ? Pump::HotWaterWithInstBoilerCycle : Pump::HotWaterWithExpBoilerCycle, IO::NoInput,
        tamberBoilers ? 80 : 100, tamberBoilers ? 120 : 140, isTamber() ? 1 : 0, Pump::White, parent);
}

// The cold valves in the order they are looked up by name.
constexpr IO::InputsOutputsUUID ColdValves[] = { IO::IOValveColdWaterStill1, IO::IOValveColdWaterStill2,
    IO::IOValveColdWaterStill3, IO::IOValveColdWaterCO2, IO::IOValveColdWaterStill1OneWay };

// IOValveColdWaterStill1 and IOValveColdWaterStill1OneWay both lead to ColdWaterStill1, so these
// two valves share one pump id. The default branch also takes any unrelated output, so NoInput has
// to be sorted out by the caller.
IO::LogicalPumpId coldPumpIdOfValve(IO::InputsOutputsUUID valve)
{
    switch (valve) {
    case IO::IOValveColdWaterStill2:
        return IO::ColdWaterStill2;
    case IO::IOValveColdWaterStill3:
        return IO::ColdWaterStill3;
    case IO::IOValveColdWaterCO2:
        return IO::ColdWaterCO2;
    default:
        return IO::ColdWaterStill1;
    }
}

// The first segment of a configuration name (before the first "+") and the rest, which keeps its "+".
QPair<QString, QString> splitConfigurationName(QString const &name)
{
    // "2B2C HRC+3IN" gives "2B2C HRC" and "+3IN"; "1B2C+1R&G+3IN" gives "1B2C" and "+1R&G+3IN". A
    // name without a plus has an empty rest.
    int const plus = name.indexOf(QLatin1Char('+'));
    if (plus < 0)
        return { name, QString() };
    return { name.left(plus), name.mid(plus) };
}

// The brewer word of a first segment: its first word, or the second when the first is "HRC".
QString brewerWord(QString const &segment)
{
    // "2B2C HRC" and "HRC 2B2C" both give "2B2C". value() returns an empty string for a missing
    // word, so a lone "HRC" is no problem.
    QStringList const words = segment.split(QLatin1Char(' '));
    if (words.value(0) == QLatin1String("HRC"))
        return words.value(1);
    return words.value(0);
}

} // namespace

AbstractPhysicalLayoutHelper::AbstractPhysicalLayoutHelper(QObject *parent)
    : QObject(parent)
{
    // Which valves can take the hot-water pump depends on the pumps present, so each change of the
    // pump list is passed on as a change of that choice.
    connect(&m_physicalMachine, &PhysicalMachine::pumpsListChanged, this,
        &AbstractPhysicalLayoutHelper::possibleHotWaterValvesChanged);
}

AbstractPhysicalLayoutHelper::~AbstractPhysicalLayoutHelper() = default;

// Returns the first canister on the output, or null when the place is empty. The place lookups
// below rest on this, so their results are null for an empty place too.
Canister *AbstractPhysicalLayoutHelper::canisterByOutput(int output) const
{
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        if (canister->physicalOutput() == output)
            return canister;
    }
    return nullptr;
}

// Works like canisterByOutput(). The fake sugar pump has NoInput as its output, so a lookup for
// NoInput can find that pump.
Pump *AbstractPhysicalLayoutHelper::pumpByOutput(int output) const
{
    for (Pump *pump : m_physicalMachine.pumpsByLogicalId()) {
        if (pump->output() == output)
            return pump;
    }
    return nullptr;
}

Pump *AbstractPhysicalLayoutHelper::pump(int logicalId) const
{
    // A page may ask for any number; only the enumeration's ids name a pump.
    if (logicalId < IO::NoPump || logicalId >= IO::PumpCount)
        return nullptr;
    // NoPump passes the range check on purpose: the fake sugar pump is kept under that id.
    return m_physicalMachine.pump(IO::LogicalPumpId(logicalId));
}

// Both flags count. setPhysicalMachineParameters() sets them to opposite values, but a machine
// with both boilers is not instant only.
bool AbstractPhysicalLayoutHelper::isInstantOnly() const
{
    return m_physicalMachine.hasInstantBoiler() && !m_physicalMachine.hasEspressoBoiler();
}

Canister *AbstractPhysicalLayoutHelper::rightGroupLeftCanister() const
{
    return canisterByOutput(IO::IOSoluble1Output);
}

Canister *AbstractPhysicalLayoutHelper::rightGroupMiddleCanister() const
{
    return canisterByOutput(IO::IOSoluble2Output);
}

// Except on the VeltaMiravel model, this is the same output as that of rightGroupLeftCanister(),
// so both places name the same canister.
Canister *AbstractPhysicalLayoutHelper::rightGroupRightCanister() const
{
    bool const veltaMiravel = gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel;
    return canisterByOutput(veltaMiravel ? IO::IOSoluble5Output : IO::IOSoluble1Output);
}

// Which output the place stands for depends on the boiler and doser flags. The canister of an old
// layout can therefore be found only before setPhysicalMachineParameters() writes the new flags;
// changeLeftLayout() keeps to that order.
Canister *AbstractPhysicalLayoutHelper::leftGroupLeftCanister() const
{
    if (isInstantOnly())
        return canisterByOutput(IO::IOSoluble6Output);
    return canisterByOutput(
        m_physicalMachine.hasRoastAndGroundDoser1 ? IO::IOZodezArevSXOutput : IO::IOEspresso1Output);
}

Canister *AbstractPhysicalLayoutHelper::leftGroupMiddleCanister() const
{
    if (isInstantOnly())
        return canisterByOutput(IO::IOSoluble5Output);
    return canisterByOutput(
        m_physicalMachine.hasRoastAndGroundDoser2 ? IO::IOZodezArevDXOutput : IO::IOEspresso2Output);
}

// Without roast and ground support this is IOEspresso2Output, which the middle place uses as well
// when there is no second doser. A caller that removes both must not keep the pointers from one
// lookup.
Canister *AbstractPhysicalLayoutHelper::leftGroupRightCanister() const
{
    if (isInstantOnly())
        return canisterByOutput(IO::IOSoluble4Output);
    return canisterByOutput(hasRoastAndGroundSupport() ? IO::IOSoluble6Output : IO::IOEspresso2Output);
}

// In the right group, the left pump sits on mixer valve 2 and the right pump on mixer valve 1.
Pump *AbstractPhysicalLayoutHelper::rightGroupLeftPump() const { return pumpByOutput(IO::IOValveMixer2); }

Pump *AbstractPhysicalLayoutHelper::rightGroupRightPump() const { return pumpByOutput(IO::IOValveMixer1); }

// The espresso valve comes first; mixer valve 4 is used when no pump is on it, as in the full
// instant layout that changeLeftLayout() builds.
Pump *AbstractPhysicalLayoutHelper::leftGroupLeftPump() const
{
    if (Pump *espresso = pumpByOutput(IO::IOValveBoilerEspresso))
        return espresso;
    return pumpByOutput(IO::IOValveMixer4);
}

Pump *AbstractPhysicalLayoutHelper::leftGroupRightPump() const
{
    if (Pump *soluble = pumpByOutput(IO::IOValveBoilerSolub))
        return soluble;
    return pumpByOutput(IO::IOValveMixer3);
}

// The argument is the valve output of the mixer, not its mixer output. The partner is the first
// other pump with the same mixer output; its cycle is not looked at.
Pump *AbstractPhysicalLayoutHelper::pumpColdByMixerOutput(int output) const
{
    Pump const *mixer = pumpByOutput(output);
    if (!mixer)
        return nullptr;
    for (Pump *pump : m_physicalMachine.pumpsByLogicalId()) {
        if (pump != mixer && pump->mixerPhysicalOutput() == mixer->mixerPhysicalOutput())
            return pump;
    }
    return nullptr;
}

// The order of the tests decides. Doser 1 leads to RG, RGRG or RGBC, depending on the middle
// canister and doser 2. Without doser 1, a middle canister means a double layout and no middle
// canister a single one. The Horeca flag is tested before the brewer size, so a big brewer with
// that flag counts as Horeca. BC is also the answer when the left group has no canister at all.
AbstractPhysicalLayoutHelper::PossibleLayout AbstractPhysicalLayoutHelper::currentEspressoLayout() const
{
    if (isInstantOnly())
        return FullInstant;
    Canister const *middle = leftGroupMiddleCanister();
    if (m_physicalMachine.hasRoastAndGroundDoser1) {
        if (!middle)
            return RG;
        return m_physicalMachine.hasRoastAndGroundDoser2 ? RGRG : RGBC;
    }
    bool const big = hasSmallAndBigEspressoBrewer() && m_physicalMachine.espressoBrewerType() != 0;
    if (middle) {
        if (m_physicalMachine.hasRoastAndGroundDoser2)
            return BCRG;
        Canister const *right = leftGroupRightCanister();
        // This layout has no flag of its own: a soluble canister in the right place, next to two
        // without dosers, is what marks it.
        if (right && right->isSoluble())
            return BCBCRG;
        if (m_physicalMachine.hasQ6100Horeca())
            return BCBCHoreca;
        return big ? BCBCBig : BCBC;
    }
    if (m_physicalMachine.hasQ6100Horeca())
        return BCHoreca;
    return big ? BCBig : BC;
}

// The texts are not translated, because leftLayoutStringToLayout() compares against them and they
// become part of the configuration name. compareConfigurationNames() also looks for the "HRC" in
// them. The suffix for the brewer size appears only where the hardware knows two sizes.
QString AbstractPhysicalLayoutHelper::espressoLayoutToString(PossibleLayout layout) const
{
    bool const sizes = hasSmallAndBigEspressoBrewer();
    switch (layout) {
    case BCRG:
        return QStringLiteral("1B2C+1R&G");
    case RGBC:
        return QStringLiteral("1R&G+1B2C");
    case RGRG:
        return QStringLiteral("2R&G");
    case BCBCHoreca:
        return QStringLiteral("2B2C HRC");
    case BCHoreca:
        return QStringLiteral("1B2C HRC");
    case BCBC:
        return sizes ? QStringLiteral("2B2C (SMALL ES)") : QStringLiteral("2B2C");
    case BC:
        return sizes ? QStringLiteral("1B2C (SMALL ES)") : QStringLiteral("1B2C");
    case RG:
        return QStringLiteral("1R&G");
    case BCBCRG:
        return QStringLiteral("2B2C+1R&G");
    case FullInstant:
        return QStringLiteral("Full Instant");
    case BCBig:
        return sizes ? QStringLiteral("1B2C (BIG ES)") : QString();
    case BCBCBig:
        return sizes ? QStringLiteral(" 2B2C (BIG ES)") : QString();
    }
    return QString();
}

// Gives an empty name for ids without a case here, such as the cold-water pumps, which are named
// after their valve in assignColdPumpsToMixer().
QString AbstractPhysicalLayoutHelper::mixerNameFromLogicalId(IO::LogicalPumpId logicalId) const
{
    switch (logicalId) {
    case IO::NoPump:
        //: no mixer is present in layout
        return tr("Empty");
    case IO::Instant1Pump:
        return tr("Mixer A");
    case IO::Instant2Pump:
        return tr("Mixer B");
    case IO::Instant3Pump:
        return tr("Mixer C");
    case IO::Instant4Pump:
        return tr("Mixer D");
    case IO::Instant5Pump:
        return tr("Mixer E");
    case IO::Instant6Pump:
        return tr("Mixer F");
    case IO::HotWaterPump:
        return tr("Hot Water");
    case IO::TeaBrewerPump:
        return tr("Tea Brewer");
    default:
        return QString();
    }
}

bool AbstractPhysicalLayoutHelper::addMixer(
    IO::LogicalPumpId logicalId, IO::InputsOutputsUUID mixerOutput, IO::InputsOutputsUUID output)
{
    bool const tamberBoilers = isTamberWithEsAndInstantBoiler();
    auto *mixer = new Pump(logicalId, mixerNameFromLogicalId(logicalId), output,
        tamberBoilers ? Pump::SolubWithSolubBoilerCycle : Pump::SolubWithEspressoBoilerCycle, mixerOutput,
        tamberBoilers ? 80 : 100, tamberBoilers ? 120 : 140, tamberBoilers ? 1 : 0, Pump::Magenta, &m_physicalMachine);
    if (!m_physicalMachine.addPump(mixer)) {
        // A refused pump isn't part of the machine, so it is dropped here; otherwise it would live
        // on as a child of m_physicalMachine.
        mixer->deleteLater();
        return false;
    }
    return true;
}

bool AbstractPhysicalLayoutHelper::addHotWaterPump(IO::InputsOutputsUUID output)
{
    Pump *hotWater = newHotWaterPump(output, &m_physicalMachine);
    if (!m_physicalMachine.addPump(hotWater)) {
        hotWater->deleteLater();
        return false;
    }
    return true;
}

// Offers the valves that are free and the one the hot-water pump already uses, and leaves out
// those taken by another pump. The entries come sorted by name, as QMap iterates by key. The flag
// isHotWaterPump marks the current choice, as any other pump has been skipped by then.
QVariantList AbstractPhysicalLayoutHelper::possibleHotWaterValves(
    QMap<QString, IO::InputsOutputsUUID> const &valves) const
{
    QVariantList list;
    for (auto it = valves.constBegin(); it != valves.constEnd(); ++it) {
        Pump const *onValve = pumpByOutput(it.value());
        if (onValve && onValve->logicalId() != IO::HotWaterPump)
            continue;
        QVariantMap entry;
        entry.insert(QStringLiteral("name"), it.key());
        entry.insert(QStringLiteral("output"), int(it.value()));
        entry.insert(QStringLiteral("isHotWaterPump"), onValve != nullptr);
        list.append(entry);
    }
    return list;
}

// Takes the canister off its old pump before it joins the new one, so that no two pumps list it. A
// null pump leaves the canister without one.
void AbstractPhysicalLayoutHelper::moveToPump(Canister *canister, Pump *pump)
{
    if (Pump *previous = canister->mainPump())
        std::ignore = previous->deleteCanister(canister); // in memory only; it fails only for a null canister
    if (pump)
        pump->addCanister(canister);
    else
        canister->setPump(nullptr);
}

// pumpLayoutStringToLayout() below gives the same value, so with these two answers a change by
// text stops at the first test in changePumpsLayout() and alters nothing.
int AbstractPhysicalLayoutHelper::currentPumpsLayout() const { return MixerLayoutError; }

// A cold pump without a mixer output feeds the cup outlet instead of a mixer. If several qualify,
// the first valve in this order wins.
Pump *AbstractPhysicalLayoutHelper::cupOutletPump()
{
    for (IO::InputsOutputsUUID output : { IO::IOValveColdWaterStill1, IO::IOValveColdWaterStill2,
             IO::IOValveColdWaterStill3, IO::IOValveColdWaterCO2, IO::IOValveColdWaterStill1OneWay }) {
        Pump *pump = pumpByOutput(output);
        if (pump && pump->mixerPhysicalOutput() == IO::NoInput)
            return pump;
    }
    return nullptr;
}

QString AbstractPhysicalLayoutHelper::pumpsLayoutToString(int) const { return QString(); }

// In an instant-only machine IOSoluble6Output belongs to the left place of the left group, so the
// door canister is looked up on IOSoluble9Output there, unless the settings put it on output 56.
Canister *AbstractPhysicalLayoutHelper::doorCanister()
{
    HardwareSettings const *settings = hardwareSettings();
    bool const on56 = settings && settings->doorCanisterOnOutput56;
    return canisterByOutput(isInstantOnly() && !on56 ? IO::IOSoluble9Output : IO::IOSoluble6Output);
}

Canister *AbstractPhysicalLayoutHelper::drySugarCanister() { return nullptr; }

QString AbstractPhysicalLayoutHelper::getArrowDirection(int) { return QString::fromLatin1(arrowpictures::Warning); }

QString AbstractPhysicalLayoutHelper::getArrowDirectionPump(IO::InputsOutputsUUID, IO::InputsOutputsUUID)
{
    return QString::fromLatin1(arrowpictures::Warning);
}

int AbstractPhysicalLayoutHelper::pumpLayoutStringToLayout(QString const &) { return MixerLayoutError; }

bool AbstractPhysicalLayoutHelper::buildMixersLayout(int) { return false; }

QStringList AbstractPhysicalLayoutHelper::pumpsPossibleLayout() { return {}; }

bool AbstractPhysicalLayoutHelper::onCanisterArrowClicked(Canister *) { return false; }

bool AbstractPhysicalLayoutHelper::isCanisterArrowClickable(Canister *) { return false; }

bool AbstractPhysicalLayoutHelper::onCanisterDoorClicked() { return false; }

Pump *AbstractPhysicalLayoutHelper::doorCanisterMixer() { return pump(IO::Instant3Pump); }

Pump *AbstractPhysicalLayoutHelper::mixerHotWater() { return nullptr; }

int AbstractPhysicalLayoutHelper::generateQ6100Config(bool) const { return 0; }

QVariantList AbstractPhysicalLayoutHelper::possibleHotWaterValves() const { return {}; }

int AbstractPhysicalLayoutHelper::currentCanistersLayout() { return MixerLayoutError; }

QString AbstractPhysicalLayoutHelper::canistersLayoutToString(int) const { return QString(); }

// Two canisters on the mixer give "+2IN", or "+2IN (Door)" when it is the door canister's mixer
// and that canister exists. A null mixer or one without canisters adds nothing to the name.
QString AbstractPhysicalLayoutHelper::configurationNameForMixer(Pump *mixer)
{
    int const count = getCanisterNumberForMixer(mixer);
    if (count < 1)
        return QString();
    QString name = QStringLiteral("+%1IN").arg(count);
    if (mixer == doorCanisterMixer() && doorCanister())
        name += QStringLiteral(" (Door)");
    return name;
}

// Builds the name from pieces that start with a plus. An espresso layout "2B2C" with a tea brewer
// and three canisters on one mixer becomes "2B2C+TeaFB+3IN".
QString AbstractPhysicalLayoutHelper::configurationName()
{
    QString name;
    if (currentEspressoLayout() == FullInstant) {
        if (Pump *left = leftGroupLeftPump()) {
            if (m_physicalMachine.hasTeaBrewer())
                name += QStringLiteral("+TeaFB");
            int count = 0;
            // The middle canister can belong to either mixer, so it is looked at for both and
            // counted where its main pump matches.
            for (Canister const *canister : { leftGroupLeftCanister(), leftGroupMiddleCanister() }) {
                if (canister && canister->mainPump() == left)
                    ++count;
            }
            if (count > 0)
                name += QStringLiteral("+%1IN").arg(count);
        }
        if (Pump *right = leftGroupRightPump()) {
            int count = 0;
            for (Canister const *canister : { leftGroupRightCanister(), leftGroupMiddleCanister() }) {
                if (canister && canister->mainPump() == right)
                    ++count;
            }
            if (count > 0)
                name += QStringLiteral("+%1IN").arg(count);
        }
    } else {
        name += currentEspressoLayoutString();
    }
    if (m_physicalMachine.hasTeaBrewer())
        name += QStringLiteral("+TeaFB");
    name += configurationNameSoluble();
    // A full instant name has no brewer text in front, so its first piece would leave a leading
    // plus.
    if (name.startsWith(QLatin1Char('+')))
        name.remove(0, 1);
    return name;
}

// The fixed order of the mixers matters, because compareConfigurationNames() compares this part as
// plain text.
QString AbstractPhysicalLayoutHelper::configurationNameSoluble()
{
    QString name;
    for (IO::LogicalPumpId mixer : { IO::Instant1Pump, IO::Instant2Pump, IO::Instant3Pump, IO::Instant4Pump }) {
        if (Pump *onMixer = pump(mixer))
            name += configurationNameForMixer(onMixer);
    }
    return name;
}

bool AbstractPhysicalLayoutHelper::canisterToMixer(int, int, bool) { return false; }

int AbstractPhysicalLayoutHelper::canistersLayoutStringToLayout(QString const &) { return MixerLayoutError; }

bool AbstractPhysicalLayoutHelper::changeCanistersLayout(int) { return false; }

bool AbstractPhysicalLayoutHelper::changeCanistersLayout(QString const &layout)
{
    return changeCanistersLayout(canistersLayoutStringToLayout(layout));
}

QStringList AbstractPhysicalLayoutHelper::canistersPossibleLayout() { return {}; }

bool AbstractPhysicalLayoutHelper::drySugarSelectable() { return true; }

QStringList AbstractPhysicalLayoutHelper::leftPossibleLayout()
{
    HardwareSettings const *settings = hardwareSettings();
    LayoutOffer offer;
    // Three places are enough for every layout that depends on free places; this stands when the
    // settings are missing or give no maximum.
    offer.freePlaces = 3;
    if (settings && settings->maxCanistersCount() > 0) {
        // A maximum of 4 with both right-group canisters present leaves 4 - 1 - 1 = 2 places:
        // enough for two coffee canisters, but not for the three of BCBCRG.
        offer.freePlaces = settings->maxCanistersCount() - (rightGroupRightCanister() ? 1 : 0)
            - (canisterByOutput(IO::IOSoluble2Output) ? 1 : 0);
    }
    offer.roastAndGround = settings && settings->hasRoastAndGroundSupport();
    offer.horeca = settings && settings->allowsLeftLayouts3And4;
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    // Full instant needs support in the settings and, on top, either the matching hydraulic
    // circuit or a simulated actuator board.
    offer.fullInstant = settings && settings->hasFullInstantSupport()
        && ((machine && machine->hydraulicCircuit() == Machine::VeltaMiravelPlusFullInstant)
            || (gCoreEnv && gCoreEnv->isSimulatingActuatorBoard()));
    offer.brewerSizes = hasSmallAndBigEspressoBrewer();
    return offeredLayouts(offer);
}

QStringList AbstractPhysicalLayoutHelper::offeredLayouts(LayoutOffer const &offer) const
{
    QStringList layouts;
    // Walks the enumeration from BCRG to BCBCBig, so a new layout has to lie between these two to
    // be offered. The order also fixes the positions that currentEspressoLayoutIndex() returns.
    for (int value = BCRG; value <= BCBCBig; ++value) {
        auto const layout = PossibleLayout(value);
        bool offered = false;
        switch (layout) {
        case BCRG:
        case RGBC:
        case RGRG:
            offered = offer.roastAndGround && offer.freePlaces > 1;
            break;
        case BCBCHoreca:
            offered = offer.horeca && offer.freePlaces > 1;
            break;
        case BCHoreca:
            offered = offer.horeca && offer.freePlaces >= 1;
            break;
        case BCBC:
            offered = offer.freePlaces > 1;
            break;
        case BC:
            offered = offer.freePlaces >= 1;
            break;
        case RG:
            offered = offer.roastAndGround && offer.freePlaces >= 1;
            break;
        case BCBCRG:
            offered = offer.roastAndGround && offer.freePlaces > 2;
            break;
        case FullInstant:
            offered = offer.fullInstant;
            break;
        case BCBig:
        case BCBCBig:
            offered = offer.brewerSizes;
            break;
        }
        if (offered)
            layouts.append(espressoLayoutToString(layout));
    }
    return layouts;
}

// Switches a canister between two neighbouring mixers. A canister on IOSoluble2Output with the
// pump of Instant1Pump gets Instant2Pump, and the next call takes it back. If one of the two
// mixers is missing, it keeps the pump it has.
Pump *AbstractPhysicalLayoutHelper::getNextPump(
    IO::InputsOutputsUUID canisterOutput, IO::InputsOutputsUUID currentPumpOutput)
{
    Pump *current = pumpByOutput(currentPumpOutput);
    Canister const *rightGroupRight = rightGroupRightCanister();
    // These canisters have no second mixer to go to, so they stay where they are.
    if (canisterOutput == IO::IOSoluble1Output
        || (rightGroupRight && rightGroupRight->physicalOutput() == canisterOutput))
        return current;
    IO::LogicalPumpId firstId = IO::NoPump;
    switch (canisterOutput) {
    case IO::IOSoluble2Output:
        firstId = IO::Instant1Pump;
        break;
    case IO::IOSoluble3Output:
        firstId = IO::Instant2Pump;
        break;
    case IO::IOSoluble4Output:
        firstId = IO::Instant3Pump;
        break;
    default:
        return current;
    }
    Pump *first = pump(firstId);
    // Counts on consecutive mixer ids: Instant1Pump pairs with Instant2Pump, Instant2Pump with
    // Instant3Pump, Instant3Pump with Instant4Pump.
    Pump *second = pump(firstId + 1);
    // NoInput means that the canister has no pump yet, as in repairPumpFromCanisters(); it gets
    // the first mixer of its pair that exists.
    if (currentPumpOutput == IO::NoInput)
        return first ? first : second;
    if (first && first->output() == currentPumpOutput && second)
        return second;
    if (second && second->output() == currentPumpOutput && first)
        return first;
    return current;
}

// Gives a new main pump to canisters whose pump is missing or no longer part of the machine, as
// happens after changePumpsLayout() has replaced the pumps. The pointers are compared, not just
// the ids, because a new pump may have taken over the old id.
void AbstractPhysicalLayoutHelper::repairPumpFromCanisters()
{
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        Pump const *main = canister->mainPump();
        // A pump deleted from the machine may still be alive until the event loop runs.
        if (main && m_physicalMachine.pump(main->logicalId()) == main)
            continue;
        moveToPump(canister, getNextPump(canister->physicalOutput(), IO::NoInput));
    }
}

// Writes the flags that currentEspressoLayout() reads back. The boilers follow from the brewers:
// with at least one brewer the machine has the espresso boiler and not the instant one, and with
// none it is the other way round, which makes isInstantOnly() true.
void AbstractPhysicalLayoutHelper::setPhysicalMachineParameters(
    bool hasBrewer1, bool hasBrewer2, bool roastAndGround1, bool roastAndGround2)
{
    m_physicalMachine.setHasBrewer1(hasBrewer1);
    m_physicalMachine.hasBrewer2 = hasBrewer2;
    m_physicalMachine.hasRoastAndGroundDoser2 = roastAndGround2;
    m_physicalMachine.hasRoastAndGroundDoser1 = roastAndGround1;
    m_physicalMachine.setHasEspressoBoiler(hasBrewer1 || hasBrewer2);
    m_physicalMachine.setHasInstantBoiler(!(hasBrewer1 || hasBrewer2));
}

// The two lists collect the database ids of removed parts and keep growing over several changes
// until they are emptied here.
void AbstractPhysicalLayoutHelper::clearRemovedIds()
{
    m_removedCanisterIds.clear();
    m_removedPumpIds.clear();
}

void AbstractPhysicalLayoutHelper::clearRemovedCanisterIds() { m_removedCanisterIds.clear(); }

Pump *AbstractPhysicalLayoutHelper::fakeDrySugar() const
{
    Pump *fake = pump(IO::NoPump);
    if (fake && fake->output() == IO::NoInput && fake->mixerPhysicalOutput() == IO::NoInput)
        return fake;
    return nullptr;
}

Pump *AbstractPhysicalLayoutHelper::coldPumpOfMixer(IO::LogicalPumpId logicalId) const
{
    Pump const *mixer = pump(logicalId);
    // The lookup wants the valve output of the mixer, so the id is turned into the pump first.
    return mixer ? pumpColdByMixerOutput(mixer->output()) : nullptr;
}

// Id and output both have to match the canister's main pump. Sugar canisters are the exception:
// they belong to the fake pump whatever their main pump is, though they need to have one.
bool AbstractPhysicalLayoutHelper::canisterBelongToMixer(int canisterOut, int mixerLogicalId)
{
    if (mixerLogicalId == IO::PumpCount || canisterOut == IO::NoInput)
        return false;
    Canister const *canister = canisterByOutput(canisterOut);
    Pump const *mixer = pump(mixerLogicalId);
    if (!canister || !mixer || !canister->mainPump())
        return false;
    if (mixer == fakeDrySugar() && canister->canisterGroup() == Canister::SugarGroup)
        return true;
    Pump const *main = canister->mainPump();
    return main->logicalId() == mixer->logicalId() && main->output() == mixer->output();
}

// Follows the same rule as canisterBelongToMixer(), so the two have to be changed together; the
// configuration name counts canisters through this list.
QList<Canister *> AbstractPhysicalLayoutHelper::getCanistersForMixer(Pump *mixer) const
{
    QList<Canister *> canisters;
    if (!mixer || mixer->logicalId() == IO::PumpCount)
        return canisters;
    bool const fake = mixer == fakeDrySugar();
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        Pump const *main = canister->mainPump();
        if (canister->physicalOutput() == IO::NoInput || !main)
            continue;
        if ((fake && canister->canisterGroup() == Canister::SugarGroup)
            || (main->logicalId() == mixer->logicalId() && main->output() == mixer->output()))
            canisters.append(canister);
    }
    return canisters;
}

int AbstractPhysicalLayoutHelper::getCanisterNumberForMixer(Pump *mixer) const
{
    return int(getCanistersForMixer(mixer).size());
}

QString AbstractPhysicalLayoutHelper::currentEspressoLayoutString() const
{
    return espressoLayoutToString(currentEspressoLayout());
}

int AbstractPhysicalLayoutHelper::currentEspressoLayoutIndex()
{
    // indexOf() gives -1 when the current layout is not among those offered, for instance when too
    // few places are free. The result is then 0, the first entry, and also 0 for an empty list.
    // The pump and canister versions below do the same.
    return std::max(0, int(leftPossibleLayout().indexOf(currentEspressoLayoutString())));
}

AbstractPhysicalLayoutHelper::PossibleLayout AbstractPhysicalLayoutHelper::leftLayoutStringToLayout(
    QString const &text) const
{
    for (int value = BCRG; value <= BCBCBig; ++value) {
        if (espressoLayoutToString(PossibleLayout(value)) == text)
            return PossibleLayout(value);
    }
    // An unknown text stands for the current layout, so changeLeftLayout() sees no difference and
    // returns false without touching the machine.
    return currentEspressoLayout();
}

int AbstractPhysicalLayoutHelper::currentPumpsLayoutIndex()
{
    return std::max(0, int(pumpsPossibleLayout().indexOf(currentPumpsLayoutString())));
}

int AbstractPhysicalLayoutHelper::currentCanistersLayoutIndex()
{
    return std::max(0, int(canistersPossibleLayout().indexOf(currentCanistersLayoutString())));
}

QString AbstractPhysicalLayoutHelper::currentPumpsLayoutString() const
{
    return pumpsLayoutToString(currentPumpsLayout());
}

QString AbstractPhysicalLayoutHelper::currentCanistersLayoutString()
{
    return canistersLayoutToString(currentCanistersLayout());
}

// These texts are stored as pump names and read back by coldPumpStringToIO(), so they are not
// translated.
QString AbstractPhysicalLayoutHelper::coldIOPumnpToString(IO::InputsOutputsUUID output) const
{
    switch (output) {
    case IO::IOValveColdWaterStill1OneWay:
        return QStringLiteral("EV Cold 1 (1 ways)");
    case IO::IOValveColdWaterStill1:
        return QStringLiteral("EV Cold 1 (3 ways)");
    case IO::IOValveColdWaterStill2:
        return QStringLiteral("EV Cold 2 (3 ways)");
    case IO::IOValveColdWaterStill3:
        return QStringLiteral("EV Cold 3 (3 ways)");
    case IO::IOValveColdWaterCO2:
        return QStringLiteral("EV Cold CO2");
    default:
        return QString();
    }
}

IO::InputsOutputsUUID AbstractPhysicalLayoutHelper::coldPumpStringToIO(QString const &text) const
{
    for (IO::InputsOutputsUUID valve : ColdValves) {
        if (coldIOPumnpToString(valve) == text)
            return valve;
    }
    // Any text that names no valve ends here, the translated "None" from coldPumpsPossibleList()
    // included. assignColdPumpsToMixer() takes NoInput as the wish to remove the cold pump.
    return IO::NoInput;
}

// Lists the still-water valves that no pump uses. The three-way ones are left out in the full
// instant layout, and "None" comes last in every case, so the list is never empty.
QStringList AbstractPhysicalLayoutHelper::coldPumpsPossibleList() const
{
    QStringList valves;
    if (currentEspressoLayout() != FullInstant) {
        for (IO::InputsOutputsUUID valve :
            { IO::IOValveColdWaterStill1, IO::IOValveColdWaterStill2, IO::IOValveColdWaterStill3 }) {
            if (!pumpByOutput(valve))
                valves.append(coldIOPumnpToString(valve));
        }
    }
    if (!pumpByOutput(IO::IOValveColdWaterStill1OneWay))
        valves.append(coldIOPumnpToString(IO::IOValveColdWaterStill1OneWay));
    valves.append(tr("None"));
    return valves;
}

bool AbstractPhysicalLayoutHelper::canAddCanister() const
{
    int const limit = maxCanistersCount();
    return limit < 0 || m_physicalMachine.canistersByLogicalId().size() < limit;
}

// Refused in one case only: a Horeca brewer together with a pump on mixer valve 2.
bool AbstractPhysicalLayoutHelper::canAddSeparateHotWater() const
{
    return !m_physicalMachine.hasQ6100Horeca() || !pumpByOutput(IO::IOValveMixer2);
}

// The brewer part counts only if the first name contains "HRC". "1B2C+3IN" therefore matches
// "2B2C+3IN", while "2B2C HRC+3IN" matches "2B2C+3IN" but not "1B2C+3IN". Only the first name is
// tested for "HRC", so swapping the arguments can change the answer.
bool AbstractPhysicalLayoutHelper::compareConfigurationNames(QString const &confName1, QString const &confName2) const
{
    QPair<QString, QString> const first = splitConfigurationName(confName1);
    QPair<QString, QString> const second = splitConfigurationName(confName2);
    if (!first.first.contains(QLatin1String("HRC")))
        return first.second == second.second;
    return brewerWord(first.first) == brewerWord(second.first) && first.second == second.second;
}

// Changes.

void AbstractPhysicalLayoutHelper::setModificationNeedRestart(bool needRestart)
{
    // The signal goes out only when the value really changes, so repeated calls of needRestart()
    // during one change notify once.
    if (m_modificationNeedRestart == needRestart)
        return;
    m_modificationNeedRestart = needRestart;
    emit modificationNeedRestartChanged();
}

void AbstractPhysicalLayoutHelper::needRestart() { setModificationNeedRestart(true); }

// Has to run while the canister still exists. Only ids above 0 are collected: a canister without
// one has no stored row to remove.
void AbstractPhysicalLayoutHelper::queueCanister(Canister const *canister)
{
    if (canister && canister->dbId() > 0)
        m_removedCanisterIds.append(canister->dbId());
}

void AbstractPhysicalLayoutHelper::queuePump(Pump const *pump)
{
    if (pump && pump->dbId() > 0)
        m_removedPumpIds.append(pump->dbId());
}

// The machine either takes the pump or the pump is scheduled for deletion, so a caller must not
// use its pointer after a false result.
bool AbstractPhysicalLayoutHelper::addNewPump(Pump *pump)
{
    if (m_physicalMachine.addPump(pump))
        return true;
    pump->deleteLater();
    return false;
}

// The main pump is handed over by its logical id, and a null pump becomes NoPump. As with
// addNewPump(), a refused canister must not be used afterwards.
bool AbstractPhysicalLayoutHelper::addNewCanister(Canister *canister, Pump *mainPump)
{
    if (m_physicalMachine.addCanister(canister, mainPump ? mainPump->logicalId() : IO::NoPump))
        return true;
    canister->deleteLater();
    return false;
}

// The machine keeps pumps by logical id, so the id and the machine's entry have to change
// together. changePump() needs the previous id to find the old entry; if it refuses, the pump gets
// that id back and nothing has changed.
bool AbstractPhysicalLayoutHelper::renumberPump(Pump *pump, IO::LogicalPumpId logicalId)
{
    IO::LogicalPumpId const previous = pump->logicalId();
    if (previous == logicalId)
        return true;
    pump->setLogicalId(logicalId);
    if (m_physicalMachine.changePump(pump, previous))
        return true;
    pump->setLogicalId(previous);
    return false;
}

bool AbstractPhysicalLayoutHelper::addTeaBrewerPump(IO::InputsOutputsUUID output, int boiler)
{
    return addNewPump(new Pump(IO::TeaBrewerPump, tr("Tea Brewer"), output, Pump::TeaBrewerCycle, IO::NoInput, 100, 140,
        boiler, Pump::TeaBrewerNozzle, &m_physicalMachine));
}

// Re-keyed first: a logical id the machine refuses leaves the pump as it was, still found under its id.
bool AbstractPhysicalLayoutHelper::hotWaterToMixer(Pump *pump, int mixerOutput, int logicalId)
{
    if (!pump || !renumberPump(pump, IO::LogicalPumpId(logicalId)))
        return false;
    pump->setMixerPhysicalOutput(IO::InputsOutputsUUID(mixerOutput));
    pump->setCycle(Pump::SolubWithEspressoBoilerCycle);
    pump->setName(mixerNameFromLogicalId(IO::LogicalPumpId(logicalId)));
    return true;
}

bool AbstractPhysicalLayoutHelper::mixerToHotWater(Pump *pump)
{
    if (!pump)
        return false;
    // Comes before the other changes, so that a refusal leaves the mixer with its canisters, name
    // and cycle.
    if (!renumberPump(pump, IO::HotWaterPump))
        return false;
    // Its canisters come off, on both sides (it no longer has their logical id).
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        if (canister->mainPump() == pump) {
            canister->resetPumpPointer();
            std::ignore = pump->deleteCanister(canister); // in memory only; it fails only for a null canister
        }
    }
    pump->setMixerPhysicalOutput(IO::NoInput);
    pump->setCycle(Pump::HotWaterWithExpBoilerCycle);
    pump->setName(tr("Hot Water"));
    return true;
}

// Unlike the other pumps made here, this one is saved at once. If there is no configuration or
// saving fails, it is taken out of the machine again and the caller gets null.
Pump *AbstractPhysicalLayoutHelper::addFakeDryPump()
{
    auto *fake = new Pump(IO::NoPump, QStringLiteral("fakeDrySugar"), IO::NoInput, Pump::Invalid, IO::NoInput, 0, 0, 0,
        Pump::Magenta, &m_physicalMachine);
    if (!addNewPump(fake))
        return nullptr;
    Configuration *configuration = currentConfiguration();
    if (!configuration || !configuration->savePump(fake)) {
        m_physicalMachine.deletePump(fake);
        return nullptr;
    }
    return fake;
}

// Only creates the canister. It is not part of the machine until addNewCanister() has accepted it,
// which leaves callers time to adjust speeds and thresholds. Both default speeds are 0 when there
// are no settings.
Canister *AbstractPhysicalLayoutHelper::createCanister(IO::InputsOutputsUUID output,
    Canister::LogicalCanisterId logicalId, QString const &name, QString const &color, Canister::CanisterGroupId groupId,
    int calibrationMin, int calibrationMax, Canister::CanisterMotorType motorType)
{
    auto *canister = new Canister(logicalId, name, calibrationMin, calibrationMax, output, groupId, defaultSpeedMin(),
        defaultSpeedMax(), motorType, &m_physicalMachine);
    canister->setColor(color);
    return canister;
}

bool AbstractPhysicalLayoutHelper::createDrySugarCanister()
{
    if (!hasDrySugarSupport())
        return false;
    Canister *sugar = createCanister(IO::IOSoluble9Output, Canister::SugarCanister, tr("Dry Sugar"),
        QStringLiteral("#ffff00"), Canister::SugarGroup, 600, 450, Canister::MotorTypePwm);
    sugar->threshold()->setWeightWhenFull(1500);
    sugar->threshold()->setGramsEmptyTreshold(500);
    // The fake pump need not exist: a null pump and the fake one both lead to the id NoPump.
    return addNewCanister(sugar, fakeDrySugar());
}

Canister *AbstractPhysicalLayoutHelper::createSyrupCanister(IO::InputsOutputsUUID output)
{
    bool const first = output == IO::IOSyrup1Output;
    Pump *fake = fakeDrySugar();
    if (!fake)
        fake = addFakeDryPump();
    Canister *syrup = createCanister(output, first ? Canister::SyrupGeneric1Canister : Canister::SyrupGeneric2Canister,
        first ? tr("Syrup 1") : tr("Syrup 2"), first ? QStringLiteral("#aaaaaa") : QStringLiteral("#ffffaa"),
        Canister::SyrupGroup, 0, 0, Canister::MotorTypePwm);
    // Overwrites the default speeds that createCanister() has taken from the settings.
    syrup->setCalibrationSpeedMin(0);
    syrup->setCalibrationSpeedMax(0);
    return addNewCanister(syrup, fake) ? syrup : nullptr;
}

bool AbstractPhysicalLayoutHelper::createInstantCanister(Pump *pump, bool first, bool second)
{
    // The first flag wins over the second: first means the left place, second the right one and
    // neither the middle one, matching the instant-only outputs in the leftGroup lookups.
    IO::InputsOutputsUUID const output
        = first ? IO::IOSoluble6Output : (second ? IO::IOSoluble4Output : IO::IOSoluble5Output);
    return createInstantCanister(
        pump, output, tr("Canister"), QStringLiteral("#aaaaaa"), Canister::NoCanister, Canister::CanisterGroupId(1));
}

bool AbstractPhysicalLayoutHelper::createInstantCanister(Pump *pump, IO::InputsOutputsUUID output, QString const &name,
    QString const &color, Canister::LogicalCanisterId logicalId, Canister::CanisterGroupId groupId)
{
    Canister *canister = createCanister(output, logicalId, name, color, groupId, 100, 200, Canister::MotorTypePwm);
    return addNewCanister(canister, pump);
}

// The flags choose name, output and logical id together. For roast and ground, third takes
// precedence over right: IOSoluble6Output, then IOSoluble8Output, else IOSoluble7Output. Beans
// know only two outputs, chosen by right. With no position flag the name stays plain, as for a
// single canister. Returns null if the machine refuses the canister.
Canister *AbstractPhysicalLayoutHelper::createEspressoCanister(
    Pump *pump, bool roastAndGround, bool left, bool right, bool third)
{
    HardwareSettings const *settings = hardwareSettings();
    QString name = roastAndGround ? tr("Coffee R&G") : tr("Coffee Beans");
    if (third)
        name += QLatin1Char(' ') + tr("Third");
    if (left)
        name += QLatin1Char(' ') + tr("Left");
    if (right)
        name += QLatin1Char(' ') + tr("Right");
    Canister *canister = nullptr;
    if (roastAndGround) {
        IO::InputsOutputsUUID const output
            = third ? IO::IOSoluble6Output : (right ? IO::IOSoluble8Output : IO::IOSoluble7Output);
        canister = createCanister(output, right ? Canister::RoastAndGround2Canister : Canister::RoastAndGroundCanister,
            name, QStringLiteral("#ddd9c3"), Canister::EspressoGroup, 100, 200, Canister::MotorTypePwm);
        if (settings) {
            canister->setCalibrationSpeedMin(settings->canisterDefaultSpeedCalibrationMinRG());
            canister->setCalibrationSpeedMax(settings->canisterDefaultSpeedCalibrationMaxRG());
        }
    } else {
        canister = createCanister(right ? IO::IOEspresso2Output : IO::IOEspresso1Output,
            right ? Canister::Espresso2Canister : Canister::EspressoCanister, name, QStringLiteral("#948a54"),
            Canister::EspressoGroup, 700, 1080, Canister::MotorType220V);
        // Machines with a volumetric doser have their own speed range for beans; the others keep
        // the defaults from createCanister().
        if (settings && m_physicalMachine.hasVolumetricDoser()) {
            canister->setCalibrationSpeedMin(settings->canisterDefaultSpeedCalibrationMinExpVol());
            canister->setCalibrationSpeedMax(settings->canisterDefaultSpeedCalibrationMaxExpVol());
        }
    }
    return addNewCanister(canister, pump) ? canister : nullptr;
}

bool AbstractPhysicalLayoutHelper::removeCanister(Canister *canister)
{
    if (!canister)
        return false;
    // The database id is read from the canister, so it has to be collected before the canister is
    // deleted.
    queueCanister(canister);
    m_physicalMachine.deleteCanister(canister);
    return true;
}

// A null pump counts as already removed, so callers can pass the result of a lookup without
// testing it. The order matters: the id is collected and the canisters let go of the pump while it
// still exists.
bool AbstractPhysicalLayoutHelper::removePump(Pump *pump)
{
    if (!pump)
        return true;
    queuePump(pump);
    deletePumpFromCanister(pump->logicalId());
    m_physicalMachine.deletePump(pump);
    return true;
}

bool AbstractPhysicalLayoutHelper::removeAllSolubleCanisters()
{
    // The outer loop makes the removal follow the output numbers and leaves out canisters on
    // NoInput. Sugar canisters stay.
    for (int output = 0; output < IO::NoInput; ++output) {
        for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
            if (canister->physicalOutput() == output && canister->isSoluble()
                && canister->canisterGroup() != Canister::SugarGroup)
                removeCanister(canister);
        }
    }
    return true;
}

bool AbstractPhysicalLayoutHelper::removeAllColdPumps()
{
    // Relies on the cold-water ids lying in one run from ColdWaterStill1 to ColdWaterCO2. pump()
    // returns null for an id without a pump, which removePump() accepts.
    for (int id = IO::ColdWaterStill1; id <= IO::ColdWaterCO2; ++id)
        removePump(pump(id));
    return true;
}

bool AbstractPhysicalLayoutHelper::removeAllInstantPumps()
{
    for (int id = IO::Instant1Pump; id <= IO::Instant6Pump; ++id)
        removePump(pump(id));
    return true;
}

// Clears the pointer on the canister's side only; the pump's own list doesn't matter, as the pump
// is deleted next.
void AbstractPhysicalLayoutHelper::deletePumpFromCanister(IO::LogicalPumpId logicalId)
{
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        if (canister->mainPump() && canister->mainPump()->logicalId() == logicalId)
            canister->resetPumpPointer();
    }
}

void AbstractPhysicalLayoutHelper::deleteColdPumpFromCanister(IO::InputsOutputsUUID output)
{
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        if (canister->pumpCold() && canister->pumpCold()->output() == output)
            canister->setPumpCold(nullptr);
    }
}

// Replaces the mixers, the cold pumps and the hot-water pump. The old ones go first, since the new
// pumps may need the same ids. The canisters stay and get their new pumps after the build, when
// there are pumps to choose from. A second hot-water pump is not touched. Asking for the current
// layout succeeds without signals.
bool AbstractPhysicalLayoutHelper::changePumpsLayout(int layout)
{
    if (layout == currentPumpsLayout())
        return true;
    removeAllInstantPumps();
    removeAllColdPumps();
    removePump(pump(IO::HotWaterPump));
    buildMixersLayout(layout);
    repairPumpFromCanisters();
    needRestart();
    emit physicalLayoutModifiedByUser();
    emit physicalLayoutChanged();
    return true;
}

bool AbstractPhysicalLayoutHelper::changePumpsLayout(QString const &layout)
{
    return changePumpsLayout(pumpLayoutStringToLayout(layout));
}

bool AbstractPhysicalLayoutHelper::changeLeftLayout(QString const &layout)
{
    return changeLeftLayout(leftLayoutStringToLayout(layout));
}

// Rebuilds the left group in stages: take off the accessories, remove the old canisters, swap
// pumps when full instant is entered or left, then create the new canisters and write the flags.
// The lookups go by the old flags until the switch below sets new ones, so removal has to come
// first. Returns false when the layout is already the current one.
bool AbstractPhysicalLayoutHelper::changeLeftLayout(PossibleLayout layout)
{
    PossibleLayout const current = currentEspressoLayout();
    if (layout == current)
        return false;
    m_physicalMachine.setHasQ6100Horeca(layout == BCBCHoreca || layout == BCHoreca);
    bool const big = layout == BCBig || layout == BCBCBig;
    bool const wasBig = current == BCBig || current == BCBCBig;
    m_physicalMachine.setEspressoBrewerType(
        big ? EspressoSettings::BrewerQ6100BigType : EspressoSettings::BrewerQ6100SmallType, generateQ6100Config(big));
    // Only a change between small and big brewer counts here; the moves into and out of full
    // instant ask for a restart further down.
    if (big != wasBig)
        needRestart();

    bool teaBrewer = m_physicalMachine.hasTeaBrewer();
    bool const door = doorCanister() != nullptr;
    bool drySugar = drySugarCanister() != nullptr;
    // Only what went is switched on again: a brewer the machine kept (its mixer id taken) stays as it is.
    if (teaBrewer) {
        onTeaBrewerPumpClicked();
        teaBrewer = !m_physicalMachine.hasTeaBrewer();
    }
    // The door canister's output depends on whether the machine is instant only, so it is taken
    // off while the old flags still hold.
    if (door)
        onCanisterDoorClicked();
    if (drySugar)
        drySugar = onDrySugarCanisterClicked();

    // Each place is looked up again: two places may name the same canister.
    removeCanister(leftGroupLeftCanister());
    removeCanister(leftGroupMiddleCanister());
    removeCanister(leftGroupRightCanister());

    // Adapts the two right-group mixers to the boiler now in use. The name for the right one is
    // the first argument. A boiler of -1 leaves the boiler number alone. A tea brewer on one of
    // the valves keeps the name and cycle that onTeaBrewerPumpClicked() gave it.
    auto renameValves = [this](QString const &right, QString const &left, Pump::WaterCycle cycle, int boiler) {
        if (Pump *onLeft = pumpByOutput(IO::IOValveMixer2); onLeft && !onLeft->isTeaBrewer()) {
            onLeft->setName(left);
            onLeft->setCycle(cycle);
            if (boiler >= 0)
                onLeft->setBoiler(boiler);
        }
        if (Pump *onRight = pumpByOutput(IO::IOValveMixer1); onRight && !onRight->isTeaBrewer()) {
            onRight->setName(right);
            onRight->setCycle(cycle);
            if (boiler >= 0)
                onRight->setBoiler(boiler);
        }
    };
    auto setHotWater = [this](Pump::WaterCycle cycle, int boiler) {
        for (IO::InputsOutputsUUID output : { IO::IOValveSecondHotWater, IO::IOValveBoilerWater }) {
            if (Pump *hotWater = pumpByOutput(output)) {
                hotWater->setCycle(cycle);
                hotWater->setBoiler(boiler);
            }
        }
    };
    bool built = true;
    // Leaving full instant replaces the two left-group mixers by one espresso pump. A change
    // between two espresso layouts takes neither branch and keeps its pumps.
    if (current == FullInstant) {
        removePump(leftGroupLeftPump());
        removePump(leftGroupRightPump());
        built = addNewPump(new Pump(IO::EspressoPump, tr("Espresso Group"), IO::IOValveBoilerEspresso,
            Pump::EspressoCycle, IO::NoInput, 0, 100, 0, Pump::Magenta, &m_physicalMachine));
        renameValves(tr("Right Mixer"), tr("Left Mixer"), Pump::SolubWithEspressoBoilerCycle, -1);
        setHotWater(Pump::HotWaterWithExpBoilerCycle, 0);
        needRestart();
    } else if (layout == FullInstant) {
        removePump(leftGroupLeftPump());
        removePump(leftGroupRightPump());
        built = addNewPump(new Pump(IO::Instant4Pump, tr("First Mixer"), IO::IOValveMixer4,
            Pump::SolubWithSolubBoilerCycle, IO::IOMixer4, 50, 100, 1, Pump::Magenta, &m_physicalMachine));
        // The call stands before "&& built", so that the second mixer is added even if the first
        // was refused.
        built = addNewPump(new Pump(IO::Instant3Pump, tr("Second Mixer"), IO::IOValveMixer3,
                    Pump::SolubWithSolubBoilerCycle, IO::IOMixer3, 50, 100, 1, Pump::Magenta, &m_physicalMachine))
            && built;
        renameValves(tr("Fourth Mixer"), tr("Third Mixer"), Pump::SolubWithSolubBoilerCycle, 1);
        setHotWater(Pump::HotWaterWithInstBoilerCycle, 1);
        needRestart();
    }

    // Looked up only now, as the pumps may just have been exchanged; pointers taken earlier could
    // belong to removed ones.
    Pump *left = leftGroupLeftPump();
    Pump *right = leftGroupRightPump();
    // Every coffee canister hangs on the left pump. The creation comes before "&& built", so one
    // refused canister doesn't keep the next from being created.
    auto espresso = [this, left, &built](bool roastAndGround, bool onLeft, bool onRight, bool third) {
        built = createEspressoCanister(left, roastAndGround, onLeft, onRight, third) != nullptr && built;
    };
    switch (layout) {
    case BCRG:
        espresso(false, true, false, false);
        espresso(true, false, true, false);
        setPhysicalMachineParameters(true, true, false, true);
        break;
    case RGBC:
        espresso(true, true, false, false);
        espresso(false, false, true, false);
        setPhysicalMachineParameters(true, true, true, false);
        break;
    case RGRG:
        espresso(true, true, false, false);
        espresso(true, false, true, false);
        setPhysicalMachineParameters(true, true, true, true);
        break;
    // These three build the same canisters; what tells them apart are the Horeca flag and the
    // brewer type set at the start.
    case BCBCHoreca:
    case BCBC:
    case BCBCBig:
        espresso(false, true, false, false);
        espresso(false, false, true, false);
        setPhysicalMachineParameters(true, true, false, false);
        break;
    case BCHoreca:
    case BC:
    case BCBig:
        espresso(false, false, false, false);
        setPhysicalMachineParameters(true, false, false, false);
        break;
    case RG:
        espresso(true, false, false, false);
        setPhysicalMachineParameters(true, false, true, false);
        break;
    case BCBCRG:
        espresso(false, true, false, false);
        espresso(false, false, true, false);
        espresso(true, false, false, true);
        // No doser flag is set for the third canister: currentEspressoLayout() tests those flags
        // first and would otherwise report one of the two-canister layouts.
        setPhysicalMachineParameters(true, true, false, false);
        break;
    case FullInstant:
        // The left mixer serves the left and the middle canister, the right mixer the right one.
        built = createInstantCanister(left, true, false) && built;
        built = createInstantCanister(left, false, false) && built;
        built = createInstantCanister(right, false, true) && built;
        setPhysicalMachineParameters(false, false, false, false);
        break;
    default:
        return false;
    }

    // The tea brewer goes first: outside full instant, switching it on calls
    // onCanisterDoorClicked() if it finds a door canister, so the door has to follow it. The
    // lookups now go by the new flags.
    if (teaBrewer)
        onTeaBrewerPumpClicked();
    if (door)
        onCanisterDoorClicked();
    if (drySugar)
        onDrySugarCanisterClicked();
    emit physicalLayoutModifiedByUser();
    emit physicalLayoutChanged();
    // False means that some part was refused; the other changes stay in place and have been
    // announced.
    return built;
}

// The tea brewer is no extra pump: the left mixer is re-keyed to TeaBrewerPump and back. It is the
// pump on mixer valve 2, or the left pump of the left group in full instant. If the new id is
// refused, the flag stays as it was and the signal makes listeners read the unchanged state;
// changeLeftLayout() compares that flag to see whether the switch worked.
void AbstractPhysicalLayoutHelper::onTeaBrewerPumpClicked()
{
    bool const fullInstant = currentEspressoLayout() == FullInstant;
    if (m_physicalMachine.hasTeaBrewer()) {
        Pump *brewer = fullInstant ? leftGroupLeftPump() : pumpByOutput(IO::IOValveMixer2);
        if (brewer) {
            if (!renumberPump(brewer, fullInstant ? IO::Instant4Pump : IO::Instant1Pump)) {
                emit physicalLayoutChanged();
                return;
            }
            brewer->setCycle(fullInstant ? Pump::SolubWithSolubBoilerCycle : Pump::SolubWithEspressoBoilerCycle);
            brewer->setName(fullInstant ? tr("First Mixer") : tr("Left Mixer"));
        }
        m_physicalMachine.setHasTeaBrewer(false);
    } else {
        Pump *brewer = fullInstant ? leftGroupLeftPump() : pumpByOutput(IO::IOValveMixer2);
        if (brewer && !renumberPump(brewer, IO::TeaBrewerPump)) {
            emit physicalLayoutChanged();
            return;
        }
        if (fullInstant) {
            // The middle canister can't stay on the tea brewer and moves to the other mixer, while
            // the left canister is linked to the brewer.
            Canister *middle = leftGroupMiddleCanister();
            if (middle && brewer && middle->mainPump() == brewer)
                moveToPump(middle, leftGroupRightPump());
            if (Canister *leftCanister = leftGroupLeftCanister(); leftCanister && brewer)
                moveToPump(leftCanister, brewer);
        } else {
            // Same move in the right group: the canister on IOSoluble2Output goes to mixer valve
            // 1, the one on IOSoluble1Output to the brewer.
            Canister *onMiddle = canisterByOutput(IO::IOSoluble2Output);
            if (onMiddle && brewer && onMiddle->mainPump() == brewer)
                moveToPump(onMiddle, pumpByOutput(IO::IOValveMixer1));
            if (doorCanister())
                onCanisterDoorClicked();
            if (Canister *onFirst = canisterByOutput(IO::IOSoluble1Output); onFirst && brewer)
                moveToPump(onFirst, brewer);
        }
        if (brewer) {
            brewer->setCycle(Pump::TeaBrewerCycle);
            brewer->setName(tr("Tea Brewer"));
        }
        m_physicalMachine.setHasTeaBrewer(true);
    }
    needRestart();
    emit physicalLayoutChanged();
}

void AbstractPhysicalLayoutHelper::dropColdPump(Pump *cold, int output)
{
    deleteColdPumpFromCanister(IO::InputsOutputsUUID(output));
    // No canister keeps the dropped pump until the event loop deletes it.
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        if (canister->pumpCold() == cold)
            canister->setPumpCold(nullptr);
    }
    // The id is collected before the pump is deleted, as in removePump().
    queuePump(cold);
    m_physicalMachine.deletePump(cold);
}

// An output of NoInput means the cup outlet instead of a mixer, and a text that names no valve
// means removal. So "None" for a mixer with a cold pump drops that pump, and "None" without one
// only sends the signal. Without a cold-water unit nothing happens, not even a signal.
void AbstractPhysicalLayoutHelper::assignColdPumpsToMixer(QString const &coldEvString, int output)
{
    IO::InputsOutputsUUID const valve = coldPumpStringToIO(coldEvString);
    if (!m_physicalMachine.hasColdWaterUnit())
        return;
    bool const cupOutlet = output == IO::NoInput;
    Pump *present = cupOutlet ? cupOutletPump() : pumpColdByMixerOutput(output);
    if (valve == IO::NoInput) {
        if (!present) {
            emit physicalLayoutChanged();
            return;
        }
        if (!cupOutlet) {
            for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
                if (canister->mainPump() && canister->mainPump()->output() == output)
                    canister->setPumpCold(nullptr);
            }
        }
        dropColdPump(present, output);
        emit physicalLayoutChanged();
        return;
    }
    Pump const *mixer = cupOutlet ? nullptr : pumpByOutput(output);
    IO::InputsOutputsUUID const mixerOutput = mixer ? mixer->mixerPhysicalOutput() : IO::NoInput;
    IO::LogicalPumpId const logicalId = coldPumpIdOfValve(valve);
    // A pump with this id is reused, not doubled. Changing from "EV Cold 1 (3 ways)" to "EV Cold 1
    // (1 ways)" keeps the pump ColdWaterStill1 and gives it the other valve and name.
    if (Pump *existing = pump(logicalId)) {
        existing->setName(coldEvString);
        existing->setPumpPhysicalOutput(valve);
        existing->setMixerPhysicalOutput(mixerOutput);
        emit physicalLayoutChanged();
        return;
    }
    // The mixer's former cold pump goes before the new one comes, so the lookup by mixer output
    // stays unambiguous.
    if (present)
        dropColdPump(present, output);
    auto *cold = new Pump(
        logicalId, coldEvString, valve, Pump::ColdCycle, mixerOutput, 100, 100, 1, Pump::Magenta, &m_physicalMachine);
    // Canisters are linked to the new pump only after the machine has taken it, and only those
    // whose main pump is this mixer; the cup outlet has none.
    if (addNewPump(cold) && !cupOutlet) {
        for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
            if (canister->mainPump() && canister->mainPump()->output() == output)
                cold->addCanister(canister);
        }
    }
    emit physicalLayoutChanged();
}

void AbstractPhysicalLayoutHelper::changeSyrupGroup(int syrupModeValue)
{
    for (IO::InputsOutputsUUID output : { IO::IOSyrup1Output, IO::IOSyrup2Output })
        queueCanister(m_physicalMachine.canisterBydbOutput(output));
    // SyrupOne fills the first output, SyrupTwo both, and any other value neither.
    if (syrupModeValue == PhysicalMachine::SyrupOne || syrupModeValue == PhysicalMachine::SyrupTwo)
        createSyrupCanister(IO::IOSyrup1Output);
    if (syrupModeValue == PhysicalMachine::SyrupTwo)
        createSyrupCanister(IO::IOSyrup2Output);
    emit physicalLayoutModifiedByUser();
    emit physicalLayoutChanged();
}

// Returns true for a removal as well as for an addition; false means that nothing was changed and
// no signal was sent.
bool AbstractPhysicalLayoutHelper::onDrySugarCanisterClicked()
{
    if (Canister *sugar = drySugarCanister()) {
        removeCanister(sugar);
        emit physicalLayoutChanged();
        return true;
    }
    if (!hasDrySugarSupport() || !createDrySugarCanister())
        return false;
    emit physicalLayoutChanged();
    emit physicalLayoutModifiedByUser();
    return true;
}

void AbstractPhysicalLayoutHelper::onHotWaterLeftPumpClicked()
{
    if (Pump *second = pumpByOutput(IO::IOValveSecondHotWater)) {
        removePump(second);
        m_physicalMachine.setHasHotWater2Pump(false);
    } else {
        bool const fullInstant = currentEspressoLayout() == FullInstant;
        if (addNewPump(new Pump(IO::SecondHotWater, tr("Hot Water"), IO::IOValveSecondHotWater,
                fullInstant ? Pump::HotWaterWithInstBoilerCycle : Pump::HotWaterWithExpBoilerCycle, IO::NoInput, 50,
                100, fullInstant ? 1 : 0, Pump::Magenta, &m_physicalMachine)))
            m_physicalMachine.setHasHotWater2Pump(true);
    }
    emit physicalLayoutChanged();
}

void AbstractPhysicalLayoutHelper::onColdWaterStillPumpClicked()
{
    if (m_physicalMachine.hasColdWaterStill()) {
        // The flag decides the direction, and removePump() copes with a pump that is already gone.
        removePump(pump(IO::ColdWaterStill1));
        m_physicalMachine.setHasColdWaterStill(false);
    } else if (addNewPump(new Pump(IO::ColdWaterStill1, tr("Cold Water Still"), IO::IOValveColdWaterStill1,
                   Pump::ColdCycle, IO::NoInput, 100, 100, 1, Pump::Magenta, &m_physicalMachine))) {
        m_physicalMachine.setHasColdWaterStill(true);
    }
    emit physicalLayoutChanged();
}

void AbstractPhysicalLayoutHelper::onColdWaterCo2PumpClicked()
{
    if (m_physicalMachine.hasColdWaterCo2()) {
        removePump(pump(IO::ColdWaterCO2));
        m_physicalMachine.setHasColdWaterCo2(false);
    } else if (addNewPump(new Pump(IO::ColdWaterCO2, tr("Cold Water Co2"), IO::IOValveColdWaterCO2, Pump::ColdCycle,
                   IO::NoInput, 100, 100, 1, Pump::Magenta, &m_physicalMachine))) {
        m_physicalMachine.setHasColdWaterCo2(true);
    }
    emit physicalLayoutChanged();
}

void AbstractPhysicalLayoutHelper::onDigitalOutputColdWaterPumpClicked()
{
    if (m_physicalMachine.hasColdWaterUnit()) {
        m_physicalMachine.setHasColdWaterUnit(false);
    } else {
        m_physicalMachine.setHasColdWaterUnit(true);
        m_physicalMachine.setColdUnitCanID(2432);
    }
    emit physicalLayoutChanged();
}

void AbstractPhysicalLayoutHelper::onRightGroupLeftPumpPumpClicked()
{
    Canister *middle = canisterByOutput(IO::IOSoluble2Output);
    if (Pump *onLeft = pumpByOutput(IO::IOValveMixer2)) {
        // The middle canister has to move to the right mixer before the left one goes, because
        // removePump() would leave it without a pump.
        if (middle && middle->mainPump() == onLeft)
            moveToPump(middle, pumpByOutput(IO::IOValveMixer1));
        removePump(onLeft);
    } else {
        auto *mixer = new Pump(IO::Instant1Pump, tr("Left Mixer"), IO::IOValveMixer2,
            Pump::SolubWithEspressoBoilerCycle, IO::IOMixer2, 50, 100, 0, Pump::Magenta, &m_physicalMachine);
        if (addNewPump(mixer) && middle)
            moveToPump(middle, mixer);
    }
    emit physicalLayoutChanged();
}

bool AbstractPhysicalLayoutHelper::onRightGroupMiddleCanisterClicked()
{
    return toggleRightGroupCanister(
        canisterByOutput(IO::IOSoluble2Output), IO::IOSoluble2Output, QStringLiteral("Middle"));
}

bool AbstractPhysicalLayoutHelper::onRightGroupRightCanisterClicked()
{
    return toggleRightGroupCanister(rightGroupRightCanister(), IO::IOSoluble1Output, QStringLiteral("Right"));
}

// The limit matters only for adding; a removal is possible at the limit too. A refusal returns
// before any signal. The left layouts are announced as well, because a canister in the right group
// takes a place that leftPossibleLayout() counts.
bool AbstractPhysicalLayoutHelper::toggleRightGroupCanister(
    Canister *existing, InputsOutputs::InputsOutputsUUID output, QString const &name)
{
    if (existing) {
        removeCanister(existing);
    } else {
        int const limit = maxCanistersCount();
        if (limit > 0 && m_physicalMachine.canistersByLogicalId().size() >= limit)
            return false;
        Canister *canister = createCanister(output, Canister::NoCanister, name, QStringLiteral("#aaaaaa"),
            Canister::CanisterGroupId(1), 100, 200, Canister::MotorTypePwm);
        if (!addNewCanister(canister, pumpByOutput(IO::IOValveMixer1)))
            return false;
    }
    emit physicalLayoutChanged();
    emit physicalLayoutModifiedByUser();
    emit leftPossibleLayoutChanged();
    return true;
}

bool AbstractPhysicalLayoutHelper::addHotWaterKitPump(int output)
{
    Configuration *configuration = currentConfiguration();
    if (!configuration)
        return false;
    // The stored kit changes as a whole: the old pump's row goes only together with the new pump's. The layout
    // takes the change only once it is stored, so that a refused kit is not saved with the layout later.
    ConfigurationLoader *loader = configuration->loader();
    Pump *previous = pump(IO::HotWaterPump);
    // Without a parent the pump belongs to this pointer, so each early return below frees it.
    std::unique_ptr<Pump> fresh(newHotWaterPump(IO::InputsOutputsUUID(output), nullptr));
    loader->startSharedTransaction();
    // The new pump is saved only if the old one could be deleted or there was none. The result
    // then decides how the transaction ends.
    bool const stored = (!previous || configuration->deletePump(previous)) && configuration->savePump(fresh.get());
    if (!loader->finishSharedTransaction(stored)) {
        // The page shows the valves again, with the old pump's.
        emit possibleHotWaterValvesChanged();
        return false;
    }
    removePump(previous);
    if (!m_physicalMachine.addPump(fresh.get()))
        return false;
    // Ownership passes on only after the machine has accepted the pump; releasing it earlier would
    // leak a refused one.
    fresh.release();
    return true;
}

bool AbstractPhysicalLayoutHelper::removeHotWaterKitPump()
{
    Pump *hotWater = pump(IO::HotWaterPump);
    if (!hotWater)
        return false;
    // A refused delete leaves the pump in place.
    Configuration *configuration = currentConfiguration();
    // The stored row goes first and the pump in memory after it, the same order as in
    // addHotWaterKitPump().
    if (!configuration || !configuration->deletePump(hotWater))
        return false;
    return removePump(hotWater);
}
