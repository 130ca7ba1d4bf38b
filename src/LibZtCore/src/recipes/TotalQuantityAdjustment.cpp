/*
 * Keeps a signed quantity variation together with a range that starts on one side of zero. The
 * constructors derive the range from the sign of the first variation, and setRangeSign later
 * rebuilds it from the extreme. The setters log first, return if nothing changes, and otherwise
 * store the value and emit their own signal followed by dataChanged.
 */
#include "recipes/TotalQuantityAdjustment.h"

#include "LogFormatter.h"

TotalQuantityAdjustment::TotalQuantityAdjustment(
    RecipeCustomization const *customization, int variation, int extreme, QObject *parent)
    : TotalQuantityAdjustment(TotalQuantity, customization, variation, extreme, parent)
{
}

// The sign of variation picks the side: -5 with an extreme of 20 gives -20 to 0, while 5 or 0
// gives 0 to 20. The variation is stored as given, without clamping.
TotalQuantityAdjustment::TotalQuantityAdjustment(
    AdjustmentType type, RecipeCustomization const *customization, int variation, int extreme, QObject *parent)
    : AbstractCustomizationAdjustment(type, customization, parent)
    , m_quantityVariation(variation)
    , m_extreme(extreme)
    , m_min(variation < 0 ? -extreme : 0)
    , m_max(variation < 0 ? 0 : extreme)
{
}

// Copies the bounds as they stand rather than deriving them again, since setMin and setMax may
// have moved them away from the extreme.
TotalQuantityAdjustment::TotalQuantityAdjustment(TotalQuantityAdjustment const *other, QObject *parent)
    : AbstractCustomizationAdjustment(other, parent)
    , m_quantityVariation(other->m_quantityVariation)
    , m_extreme(other->m_extreme)
    , m_min(other->m_min)
    , m_max(other->m_max)
{
}

void TotalQuantityAdjustment::logChange(
    char const *caller, char const *oldLabel, int oldValue, char const *newLabel, int value) const
{
    LogFormatter(LogLevel::Info).log(Log::Global) << caller
                                                  << qPrintable(QStringLiteral("object: %1%2%3%4%5")
                                                                    .arg(reinterpret_cast<quintptr>(this))
                                                                    .arg(QLatin1String(oldLabel))
                                                                    .arg(oldValue)
                                                                    .arg(QLatin1String(newLabel))
                                                                    .arg(value));
}

void TotalQuantityAdjustment::setQuantityVariation(int value)
{
    logChange(Q_FUNC_INFO, ", old var: ", m_quantityVariation, ", new var: ", value);
    if (value == m_quantityVariation)
        return;
    m_quantityVariation = value;
    emit quantityVariationChanged(value);
    emit dataChanged();
}

void TotalQuantityAdjustment::setMin(int value)
{
    logChange(Q_FUNC_INFO, ", old min: ", m_min, ", new min: ", value);
    if (value == m_min)
        return;
    m_min = value;
    emit minChanged();
    emit dataChanged();
}

void TotalQuantityAdjustment::setMax(int value)
{
    logChange(Q_FUNC_INFO, ", old max: ", m_max, ", new max: ", value);
    if (value == m_max)
        return;
    m_max = value;
    emit maxChanged();
    emit dataChanged();
}

void TotalQuantityAdjustment::setRangeSign(bool negative)
{
    // Moves only the bounds; the variation keeps its value. With an extreme of 20, going from
    // 0..20 to the negative side passes through -20..20 and emits dataChanged twice.
    setMin(negative ? -m_extreme : 0);
    setMax(negative ? 0 : m_extreme);
}
