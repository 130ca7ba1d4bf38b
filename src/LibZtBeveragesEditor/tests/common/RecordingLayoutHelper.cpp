/*
 * Keeps a list of the virtual operations called on a layout helper, as texts with their arguments,
 * so that a test can compare which ones ran and in what order. Each override but the text form of
 * changeCanistersLayout appends its entry first and then either answers with a fixed value or
 * passes the call to the base class. Entries made by nested calls therefore follow the entry of
 * the operation that caused them. The fixed answers fit together: pump layout 7 goes with "seven"
 * and canister layout 3 with "three", in both directions.
 */
#include "RecordingLayoutHelper.h"

using IO = InputsOutputs;

int RecordingLayoutHelper::currentPumpsLayout() const
{
    // A const method cannot append to calls directly, so it goes through record().
    record().append(QStringLiteral("currentPumpsLayout"));
    return pumpsLayout;
}

int RecordingLayoutHelper::currentCanistersLayout()
{
    calls.append(QStringLiteral("currentCanistersLayout"));
    return canistersLayout;
}

Pump *RecordingLayoutHelper::cupOutletPump()
{
    calls.append(QStringLiteral("cupOutletPump"));
    return AbstractPhysicalLayoutHelper::cupOutletPump();
}

QStringList RecordingLayoutHelper::leftPossibleLayout()
{
    calls.append(QStringLiteral("leftPossibleLayout"));
    return { espressoLayoutToString(BCBC), espressoLayoutToString(BC) };
}

QString RecordingLayoutHelper::pumpsLayoutToString(int layout) const
{
    record().append(QStringLiteral("pumpsLayoutToString(%1)").arg(layout));
    // Any other layout gives an empty name, the counterpart of MixerLayoutError in
    // pumpLayoutStringToLayout.
    return layout == 7 ? QStringLiteral("seven") : QString();
}

QString RecordingLayoutHelper::canistersLayoutToString(int layout) const
{
    record().append(QStringLiteral("canistersLayoutToString(%1)").arg(layout));
    return layout == 3 ? QStringLiteral("three") : QString();
}

QString RecordingLayoutHelper::configurationNameForMixer(Pump *mixer)
{
    // A null mixer is recorded as -1. The cast to int makes the entry show the id as a number.
    calls.append(QStringLiteral("configurationNameForMixer(%1)").arg(mixer ? int(mixer->logicalId()) : -1));
    return AbstractPhysicalLayoutHelper::configurationNameForMixer(mixer);
}

Canister *RecordingLayoutHelper::doorCanister()
{
    calls.append(QStringLiteral("doorCanister"));
    return AbstractPhysicalLayoutHelper::doorCanister();
}

Canister *RecordingLayoutHelper::drySugarCanister()
{
    calls.append(QStringLiteral("drySugarCanister"));
    // Looks the canister up by its output and does not ask the base, so the result depends on what
    // stands on that output in the machine.
    return canisterByOutput(IO::IOSoluble9Output);
}

QString RecordingLayoutHelper::configurationNameSoluble()
{
    calls.append(QStringLiteral("configurationNameSoluble"));
    return AbstractPhysicalLayoutHelper::configurationNameSoluble();
}

int RecordingLayoutHelper::pumpLayoutStringToLayout(QString const &text)
{
    calls.append(QStringLiteral("pumpLayoutStringToLayout(%1)").arg(text));
    return text == QLatin1String("seven") ? 7 : MixerLayoutError;
}

int RecordingLayoutHelper::canistersLayoutStringToLayout(QString const &text)
{
    calls.append(QStringLiteral("canistersLayoutStringToLayout(%1)").arg(text));
    return text == QLatin1String("three") ? 3 : MixerLayoutError;
}

bool RecordingLayoutHelper::buildMixersLayout(int layout)
{
    calls.append(QStringLiteral("buildMixersLayout(%1)").arg(layout));
    // Layout 7 alone reaches addMixer; for any other number the && stops first and the machine is
    // left untouched.
    return layout == 7 && addMixer(IO::Instant1Pump, IO::IOMixer1, IO::IOValveMixer1);
}

bool RecordingLayoutHelper::changeCanistersLayout(int layout)
{
    calls.append(QStringLiteral("changeCanistersLayout(%1)").arg(layout));
    // Accepts layout 3 without changing the machine, so a test can follow the control flow apart
    // from the canisters.
    return layout == 3;
}

bool RecordingLayoutHelper::changeCanistersLayout(QString const &layout)
{
    // Adds no entry of its own. A test sees only what the base's version calls in turn.
    return AbstractPhysicalLayoutHelper::changeCanistersLayout(layout);
}

QStringList RecordingLayoutHelper::pumpsPossibleLayout()
{
    calls.append(QStringLiteral("pumpsPossibleLayout"));
    // The first entry is an empty name, so callers are also tried with a layout that has no text.
    return { QString(), QStringLiteral("seven") };
}

QStringList RecordingLayoutHelper::canistersPossibleLayout()
{
    calls.append(QStringLiteral("canistersPossibleLayout"));
    return { QStringLiteral("one"), QStringLiteral("three") };
}

Pump *RecordingLayoutHelper::getNextPump(IO::InputsOutputsUUID canisterOutput, IO::InputsOutputsUUID currentPumpOutput)
{
    calls.append(QStringLiteral("getNextPump(%1,%2)").arg(canisterOutput).arg(currentPumpOutput));
    return AbstractPhysicalLayoutHelper::getNextPump(canisterOutput, currentPumpOutput);
}

void RecordingLayoutHelper::repairPumpFromCanisters()
{
    calls.append(QStringLiteral("repairPumpFromCanisters"));
    AbstractPhysicalLayoutHelper::repairPumpFromCanisters();
}

bool RecordingLayoutHelper::onCanisterDoorClicked()
{
    calls.append(QStringLiteral("onCanisterDoorClicked"));
    // Answers false without asking the base, so the base's door handling does not run.
    return false;
}

void RecordingLayoutHelper::onTeaBrewerPumpClicked()
{
    calls.append(QStringLiteral("onTeaBrewerPumpClicked"));
    AbstractPhysicalLayoutHelper::onTeaBrewerPumpClicked();
}

Pump *RecordingLayoutHelper::doorCanisterMixer()
{
    calls.append(QStringLiteral("doorCanisterMixer"));
    return AbstractPhysicalLayoutHelper::doorCanisterMixer();
}

int RecordingLayoutHelper::generateQ6100Config(bool big) const
{
    // The bool is written as a number: generateQ6100Config(true) is recorded as
    // "generateQ6100Config(1)" and returns 77.
    record().append(QStringLiteral("generateQ6100Config(%1)").arg(big));
    return big ? 77 : 11;
}

void RecordingLayoutHelper::setPhysicalMachineParameters(
    bool hasBrewer1, bool hasBrewer2, bool roastAndGround1, bool roastAndGround2)
{
    calls.append(QStringLiteral("setPhysicalMachineParameters(%1,%2,%3,%4)")
                     .arg(hasBrewer1)
                     .arg(hasBrewer2)
                     .arg(roastAndGround1)
                     .arg(roastAndGround2));
    AbstractPhysicalLayoutHelper::setPhysicalMachineParameters(
        hasBrewer1, hasBrewer2, roastAndGround1, roastAndGround2);
}
