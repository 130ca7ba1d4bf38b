/*
 * Works out pump layout texts, canister arrows and the right group's pump links by calling the
 * layout helper passed in. It keeps no state, so the answers follow the helper's canisters, pumps
 * and overrides at the moment of the call. The text functions call back into pumpsLayoutToString,
 * and arrowDirection ends in getArrowDirectionPump when no rule of its own applies.
 */
#include "FamilyLayoutRules.h"

#include "HardwareSettings.h"

using IO = InputsOutputs;

namespace familylayout {

QStringList pumpsLayoutTexts(AbstractPhysicalLayoutHelper const &helper, int count)
{
    QStringList texts;
    for (int layout = 0; layout < count; ++layout)
        texts.append(helper.pumpsLayoutToString(layout));
    return texts;
}

int pumpsLayoutFromText(AbstractPhysicalLayoutHelper const &helper, QString const &text, int count)
{
    for (int layout = 0; layout < count; ++layout) {
        if (helper.pumpsLayoutToString(layout) == text)
            return layout;
    }
    // With a count of 2, an unknown text fails the comparison for layouts 0 and 1 and ends here.
    return helper.currentPumpsLayout();
}

QString arrowDirection(AbstractPhysicalLayoutHelper &helper, int output, bool withDoorCanister)
{
    // NoInput is caught before the lookup, and a canister without a main pump also gets the
    // warning picture, so the steps below can use mainPump() without a check.
    Canister *canister = output == IO::NoInput ? nullptr : helper.canisterByOutput(output);
    if (!canister || !canister->mainPump())
        return QString::fromLatin1(arrowpictures::Warning);
    bool const fullInstant = helper.currentEspressoLayout() == AbstractPhysicalLayoutHelper::FullInstant;
    Canister const *middle = helper.leftGroupMiddleCanister();
    Canister const *right = helper.leftGroupRightCanister();
    if (canister == helper.leftGroupLeftCanister()) {
        return QString::fromLatin1(!middle && !fullInstant ? arrowpictures::Bottom : arrowpictures::Right);
    }
    Pump const *leftPump = helper.leftGroupLeftPump();
    Pump const *rightPump = helper.leftGroupRightPump();
    // Outside full instant, a middle canister on the left pump gets Bottom when there is a right
    // canister and Left when there is none.
    if (canister == right || (canister == middle && leftPump && canister->mainPump() == leftPump))
        return QString::fromLatin1(!fullInstant && right ? arrowpictures::Bottom : arrowpictures::Left);
    if (canister == middle && rightPump && canister->mainPump() == rightPump)
        return QString::fromLatin1(arrowpictures::Right);
    if (withDoorCanister && canister == helper.doorCanister())
        return QString::fromLatin1(arrowpictures::Top);
    return helper.getArrowDirectionPump(canister->physicalOutput(), canister->mainPump()->output());
}

void relinkRightGroup(AbstractPhysicalLayoutHelper &helper)
{
    auto relink = [&helper](Canister *canister, IO::LogicalPumpId pumpId) {
        if (!canister)
            return;
        // The cold pump is dropped even when the mixer lookup below finds nothing.
        canister->setPumpCold(nullptr);
        // A mixer the layout does not have leaves the canister on the pump it has.
        if (Pump *mixer = helper.pump(pumpId))
            AbstractPhysicalLayoutHelper::moveToPump(canister, mixer);
    };
    relink(helper.rightGroupLeftCanister(), IO::Instant1Pump);
    relink(helper.rightGroupRightCanister(), IO::Instant4Pump);
}

Canister *drySugarCanister(AbstractPhysicalLayoutHelper const &helper)
{
    HardwareSettings const *settings = hardwareSettings();
    bool const drySugar = settings && settings->hasDrySugarSupport();
    return helper.canisterByOutput(drySugar ? IO::IOSoluble9Output : IO::NoInput);
}

} // namespace familylayout
