/*
 * Answers the layout questions for a machine with a single pump layout, so most answers are
 * constants or fixed tables rather than read from the pumps. Texts, arrows, the dry-sugar canister
 * and the right group's links go through the familylayout functions, which call back into the
 * overrides here. buildMixersLayout is the one method here that adds pumps.
 */
#include "PhysicalLayoutHelperNewFenzo.h"

#include "FamilyLayoutRules.h"

#include "HardwareSettings.h"

#include <QMap>

using IO = InputsOutputs;

PhysicalLayoutHelperNewFenzo::PhysicalLayoutHelperNewFenzo(QObject *parent)
    : AbstractPhysicalLayoutHelper(parent)
{
}

PhysicalLayoutHelperNewFenzo::~PhysicalLayoutHelperNewFenzo() = default;

// Being constant, this is also what pumpLayoutStringToLayout returns for a text it does not know.
int PhysicalLayoutHelperNewFenzo::currentPumpsLayout() const { return MixerABCHw; }

QStringList PhysicalLayoutHelperNewFenzo::leftPossibleLayout()
{
    QStringList layouts { espressoLayoutToString(BC) };
    HardwareSettings const *settings = hardwareSettings();
    if (settings && settings->hasEspressoBrewerSizes)
        layouts.append(espressoLayoutToString(BCBig));
    return layouts;
}

QString PhysicalLayoutHelperNewFenzo::pumpsLayoutToString(int layout) const
{
    // The text is compared as a whole when it is turned back into a layout, so the space at its
    // end counts.
    if (layout == MixerABCHw)
        return QStringLiteral("Mixer A | Mixer B | Mixer C | HotWater ");
    return QString();
}

Canister *PhysicalLayoutHelperNewFenzo::doorCanister() { return nullptr; }

Canister *PhysicalLayoutHelperNewFenzo::drySugarCanister() { return familylayout::drySugarCanister(*this); }

QString PhysicalLayoutHelperNewFenzo::getArrowDirection(int physicalOutput)
{
    // False skips the door canister rule, in line with doorCanister() returning null.
    return familylayout::arrowDirection(*this, physicalOutput, false);
}

QString PhysicalLayoutHelperNewFenzo::getArrowDirectionPump(IO::InputsOutputsUUID canisterOutput, IO::InputsOutputsUUID)
{
    Canister const *canister = canisterByOutput(canisterOutput);
    // The right group goes first, so its left canister points Right even on IOSoluble4Output,
    // where the switch below would answer Left.
    if (canister && canister == rightGroupLeftCanister())
        return QString::fromLatin1(arrowpictures::Right);
    if (canister && canister == rightGroupRightCanister())
        return QString::fromLatin1(arrowpictures::Left);
    switch (canisterOutput) {
    case IO::IOSoluble1Output:
    case IO::IOSoluble2Output:
    case IO::IOSoluble4Output:
    case IO::IOSoluble5Output:
        return QString::fromLatin1(arrowpictures::Left);
    case IO::IOSoluble3Output:
        return QString::fromLatin1(arrowpictures::Right);
    default:
        return QString::fromLatin1(arrowpictures::Warning);
    }
}

int PhysicalLayoutHelperNewFenzo::pumpLayoutStringToLayout(QString const &text)
{
    return familylayout::pumpsLayoutFromText(*this, text, MixerLayoutError + 1);
}

bool PhysicalLayoutHelperNewFenzo::buildMixersLayout(int layout)
{
    bool built = true;
    if (layout == MixerABCHw) {
        built = addMixer(IO::Instant1Pump, IO::IOMixer1, IO::IOValveMixer1);
        // The call stands before "&& built" so that a failed mixer does not stop the next ones
        // from being added; the other way round, the short circuit would skip them.
        built = addMixer(IO::Instant2Pump, IO::IOMixer2, IO::IOValveMixer2) && built;
        built = addMixer(IO::Instant3Pump, IO::IOMixer3, IO::IOValveMixer3) && built;
        built = addHotWaterPump(IO::IOValveBoilerWater) && built;
    }
    // The links are made last because relinkRightGroup looks the mixers up by pump id, and they
    // must exist by then.
    if (built)
        familylayout::relinkRightGroup(*this);
    return built;
}

QStringList PhysicalLayoutHelperNewFenzo::pumpsPossibleLayout()
{
    return familylayout::pumpsLayoutTexts(*this, MixerLayoutError + 1);
}

Pump *PhysicalLayoutHelperNewFenzo::mixerHotWater() { return nullptr; }

int PhysicalLayoutHelperNewFenzo::generateQ6100Config(bool big) const { return big ? 0xC083 : 2; }

QVariantList PhysicalLayoutHelperNewFenzo::possibleHotWaterValves() const
{
    // Here D is the boiler's water valve, not a fourth mixer valve as in
    // PhysicalLayoutHelperVeltaMiravel.
    static QMap<QString, IO::InputsOutputsUUID> const valves {
        { QStringLiteral("A"), IO::IOValveMixer1 },
        { QStringLiteral("B"), IO::IOValveMixer2 },
        { QStringLiteral("C"), IO::IOValveMixer3 },
        { QStringLiteral("D"), IO::IOValveBoilerWater },
    };
    return AbstractPhysicalLayoutHelper::possibleHotWaterValves(valves);
}
