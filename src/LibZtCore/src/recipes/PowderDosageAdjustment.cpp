/*
 * Holds the lower and upper powder percentages of one canister and decides which values they may
 * take. The limits are not stored: each call works them out, the lower ones from the linked
 * customisation's type, its step count and the core settings, the upper ones from the canister.
 * The setters check a value against these limits, log and drop it when it lies outside, and
 * otherwise store it and emit their own signal followed by dataChanged.
 */
#include "recipes/PowderDosageAdjustment.h"

#include "LogFormatter.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"

#include <utility>

namespace {

QVariantMap limits(int min, int max) { return { { QStringLiteral("min"), min }, { QStringLiteral("max"), max } }; }

// The "min" and "max" of a limits map.
std::pair<int, int> bounds(QVariantMap const &range)
{
    // A missing key reads as 0, because toInt() on an invalid QVariant gives 0.
    return { range.value(QStringLiteral("min")).toInt(), range.value(QStringLiteral("max")).toInt() };
}

bool hasNoSugarStep()
{
    CoreSettings const *settings = coreSettings();
    // Without settings the no-sugar step counts as present, which gives sugar the wide 0 to 100
    // range.
    return !settings || settings->hasNoSugarStep();
}

} // namespace

// The percentages are stored as given; the limits are applied in the setters alone.
PowderDosageAdjustment::PowderDosageAdjustment(RecipeCustomization const *customization,
    Canister::LogicalCanisterId canisterId, int powderDeltaMin, int powderDeltaMax, QObject *parent)
    : AbstractCustomizationAdjustment(PowderDosage, customization, parent)
    , m_canisterId(canisterId)
    , m_powderDeltaMin(powderDeltaMin)
    , m_powderDeltaMax(powderDeltaMax)
{
}

PowderDosageAdjustment::PowderDosageAdjustment(PowderDosageAdjustment const *other, QObject *parent)
    : AbstractCustomizationAdjustment(other, parent)
    , m_canisterId(other->m_canisterId)
    , m_powderDeltaMin(other->m_powderDeltaMin)
    , m_powderDeltaMax(other->m_powderDeltaMax)
{
}

QVariantMap PowderDosageAdjustment::powderMinLimits() const
{
    RecipeCustomization const *link = customization();
    // Without a customisation the limits of any other type apply.
    if (!link)
        return limits(80, 100);
    switch (link->type()) {
    case RecipeCustomization::Sugar:
        return hasNoSugarStep() ? limits(0, 100) : limits(80, 100);
    case RecipeCustomization::InstantPowderStrength:
    case RecipeCustomization::Chocolate:
        // With two steps the range shrinks to the single value 100, so 99 is rejected as out of
        // range.
        return link->stepsCount() == 2 ? limits(100, 100) : limits(80, 100);
    case RecipeCustomization::MilkFourSteps:
        return limits(0, 100);
    default:
        return limits(80, 100);
    }
}

QVariantMap PowderDosageAdjustment::powderMaxLimits() const
{
    // The sugar canister may go up to 300, other canisters up to 150: a maximum of 200 passes for
    // sugar only.
    return m_canisterId == Canister::SugarCanister ? limits(100, 300) : limits(100, 150);
}

bool PowderDosageAdjustment::canUpdatePowderDeltaMin() const
{
    RecipeCustomization const *link = customization();
    // Without a customisation the minimum stays as loaded.
    if (!link || link->stepsCount() < 3)
        return false;
    // Sugar with a no-sugar step keeps its minimum fixed, even though powderMinLimits() then
    // reports 0 to 100.
    if (link->type() == RecipeCustomization::Sugar)
        return !hasNoSugarStep();
    return true;
}

void PowderDosageAdjustment::setPowderDeltaMax(int value)
{
    auto const [min, max] = bounds(powderMaxLimits());
    if (value < min || value > max) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO
            << qPrintable(
                   QStringLiteral("New powder delta max is out of ranges (%1,%2). Won't update m_powderDeltaMax.")
                       .arg(min)
                       .arg(max));
        return;
    }
    if (value == m_powderDeltaMax)
        return;
    m_powderDeltaMax = value;
    emit powderDeltaMaxChanged();
    emit dataChanged();
}

void PowderDosageAdjustment::setPowderDeltaMin(int value)
{
    auto const [min, max] = bounds(powderMinLimits());
    if (value < min || value > max) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO
            << qPrintable(
                   QStringLiteral("New powder delta min %1 is out of ranges (%2,%3). Won't update m_powderDeltaMin.")
                       .arg(value)
                       .arg(min)
                       .arg(max));
        return;
    }
    // Reached only by values within the limits. A fixed minimum is kept silently, with no log
    // entry: with two steps, even a permitted 100 changes nothing.
    if (!canUpdatePowderDeltaMin() || value == m_powderDeltaMin)
        return;
    m_powderDeltaMin = value;
    emit powderDeltaMinChanged();
    emit dataChanged();
}

void PowderDosageAdjustment::setCanister(Canister::LogicalCanisterId canisterId)
{
    if (m_canisterId == canisterId)
        return;
    m_canisterId = canisterId;
    emit canisterIdChanged();
    emit dataChanged();
}
