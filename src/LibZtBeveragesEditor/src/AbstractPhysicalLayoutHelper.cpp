#include "AbstractPhysicalLayoutHelper.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <QVariantMap>

using IO = InputsOutputs;

namespace {

bool isTamberWithEsAndInstantBoiler()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    return machine && machine->isTamberWithEsAndInstantBoiler();
}

bool isTamber() { return gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::Tamber; }

bool hasSmallAndBigEspressoBrewer()
{
    HardwareSettings const *settings = hardwareSettings();
    return settings && settings->hasEspressoBrewerSizes;
}

} // namespace

AbstractPhysicalLayoutHelper::AbstractPhysicalLayoutHelper(QObject *parent)
    : QObject(parent)
{
    connect(&m_physicalMachine, &PhysicalMachine::pumpsListChanged, this,
        &AbstractPhysicalLayoutHelper::possibleHotWaterValvesChanged);
}

AbstractPhysicalLayoutHelper::~AbstractPhysicalLayoutHelper() = default;

Canister *AbstractPhysicalLayoutHelper::canisterByOutput(int output) const
{
    for (Canister *canister : m_physicalMachine.canistersByLogicalId()) {
        if (canister->physicalOutput() == output)
            return canister;
    }
    return nullptr;
}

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
    return m_physicalMachine.pump(IO::LogicalPumpId(logicalId));
}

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

Canister *AbstractPhysicalLayoutHelper::rightGroupRightCanister() const
{
    bool const veltaMiravel = gHardwareEnv && gHardwareEnv->machineModel() == HardwareEnvironment::VeltaMiravel;
    return canisterByOutput(veltaMiravel ? IO::IOSoluble5Output : IO::IOSoluble1Output);
}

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

Canister *AbstractPhysicalLayoutHelper::leftGroupRightCanister() const
{
    if (isInstantOnly())
        return canisterByOutput(IO::IOSoluble4Output);
    HardwareSettings const *settings = hardwareSettings();
    bool const roastAndGround = settings && settings->hasRoastAndGroundSupport();
    return canisterByOutput(roastAndGround ? IO::IOSoluble6Output : IO::IOEspresso2Output);
}

Pump *AbstractPhysicalLayoutHelper::rightGroupLeftPump() const { return pumpByOutput(IO::IOValveMixer2); }

Pump *AbstractPhysicalLayoutHelper::rightGroupRightPump() const { return pumpByOutput(IO::IOValveMixer1); }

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
        mixer->deleteLater();
        return false;
    }
    return true;
}

bool AbstractPhysicalLayoutHelper::addHotWaterPump(IO::InputsOutputsUUID output)
{
    bool const tamberBoilers = isTamberWithEsAndInstantBoiler();
    auto *hotWater = new Pump(IO::HotWaterPump, tr("Hot Water"), output,
        isTamber() ? Pump::HotWaterWithInstBoilerCycle : Pump::HotWaterWithExpBoilerCycle, IO::NoInput,
        tamberBoilers ? 80 : 100, tamberBoilers ? 120 : 140, isTamber() ? 1 : 0, Pump::White, &m_physicalMachine);
    if (!m_physicalMachine.addPump(hotWater)) {
        hotWater->deleteLater();
        return false;
    }
    return true;
}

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

void AbstractPhysicalLayoutHelper::moveToPump(Canister *canister, Pump *pump)
{
    if (Pump *previous = canister->mainPump())
        previous->deleteCanister(canister);
    if (pump)
        pump->addCanister(canister);
    else
        canister->setPump(nullptr);
}

int AbstractPhysicalLayoutHelper::currentPumpsLayout() const { return MixerLayoutError; }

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

// The model offers the left layouts its machine can take; without its rules none is offered.
QStringList AbstractPhysicalLayoutHelper::leftPossibleLayout() { return {}; }

QString AbstractPhysicalLayoutHelper::pumpsLayoutToString(int) const { return QString(); }

// Only a model with a door canister has one.
Canister *AbstractPhysicalLayoutHelper::doorCanister() { return nullptr; }

Canister *AbstractPhysicalLayoutHelper::drySugarCanister() { return nullptr; }

QString AbstractPhysicalLayoutHelper::getArrowDirection(int) { return QString::fromLatin1(arrowpictures::Warning); }

QString AbstractPhysicalLayoutHelper::getArrowDirectionPump(IO::InputsOutputsUUID, IO::InputsOutputsUUID)
{
    return QString::fromLatin1(arrowpictures::Warning);
}

int AbstractPhysicalLayoutHelper::pumpLayoutStringToLayout(QString const &) { return MixerLayoutError; }

bool AbstractPhysicalLayoutHelper::buildMixersLayout(int) { return false; }

QStringList AbstractPhysicalLayoutHelper::pumpsPossibleLayout() { return {}; }

// Without the model's rules an arrow leaves the canister on its pump.
Pump *AbstractPhysicalLayoutHelper::getNextPump(IO::InputsOutputsUUID, IO::InputsOutputsUUID currentPumpOutput)
{
    return pumpByOutput(currentPumpOutput);
}

bool AbstractPhysicalLayoutHelper::onCanisterArrowClicked(Canister *) { return false; }

bool AbstractPhysicalLayoutHelper::isCanisterArrowClickable(Canister *) { return false; }

bool AbstractPhysicalLayoutHelper::onCanisterDoorClicked() { return false; }

Pump *AbstractPhysicalLayoutHelper::doorCanisterMixer() { return pump(IO::Instant3Pump); }

Pump *AbstractPhysicalLayoutHelper::mixerHotWater() { return nullptr; }

int AbstractPhysicalLayoutHelper::generateQ6100Config(bool) const { return 0; }

QVariantList AbstractPhysicalLayoutHelper::possibleHotWaterValves() const { return {}; }
