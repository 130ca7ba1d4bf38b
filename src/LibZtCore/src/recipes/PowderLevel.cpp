/*
 * Tracks a canister's estimated content and derives from it whether the level is under the
 * threshold and whether it is empty. Level changes run through setCurrentDecimalGrams, which caps
 * the value, re-evaluates the empty state and then signals. Without a level sensor the threshold
 * state follows from the grams; with one, the sensor slots set it and move the estimate to match.
 */
#include "recipes/PowderLevel.h"

#include "ChangeValue.h"

PowderLevel::PowderLevel(QObject *parent)
    : QObject(parent)
{
}

int PowderLevel::percentOfSize() const
{
    // Avoids a division by zero; a canister with no capacity set reads as full.
    if (m_weightWhenFull == 0)
        return 100;
    // Integer arithmetic rounds down: 999 g of 1000 g gives 99.
    return currentGrams() * 100 / m_weightWhenFull;
}

void PowderLevel::setLevelSensorEnabled(bool enabled)
{
    if (!changeValue(m_levelSensorEnabled, enabled))
        return;
    emit levelSensorEnabledChanged();
}

void PowderLevel::setEmptyCheckEnabled(bool enabled)
{
    if (!changeValue(m_emptyCheckEnabled, enabled))
        return;
    emit emptyCheckEnabledChanged();
    // Switching the check off clears the empty state, since updateIsEmpty() then returns false;
    // the threshold state is left as it was.
    setIsEmpty(updateIsEmpty());
}

void PowderLevel::setWeightWhenFull(int grams)
{
    if (!changeValue(m_weightWhenFull, grams))
        return;
    // The level may not exceed the new capacity: with 800 g left, a change from 1000 g to 600 g
    // lowers the level to 6000 tenths.
    if (grams < currentGrams())
        setCurrentDecimalGrams(grams * 10);
    emit weightWhenFullChanged();
    emit percentOfSizeChanged();
}

void PowderLevel::setGramsEmptyTreshold(int grams)
{
    if (!changeValue(m_gramsEmptyTreshold, grams))
        return;
    emit gramsEmptyTresholdChanged();
}

void PowderLevel::setErogationsAllowedInThreshold(int count)
{
    if (!changeValue(m_erogationsAllowedInThreshold, count))
        return;
    emit erogationsAllowedInThresholdChanged();
}

void PowderLevel::setIsUnderThreshold(bool underThreshold)
{
    if (!changeValue(m_isUnderThreshold, underThreshold))
        return;
    emit isUnderThresholdChanged();
}

void PowderLevel::setIsEmpty(bool empty)
{
    if (!changeValue(m_isEmpty, empty))
        return;
    emit isEmptyChanged();
}

bool PowderLevel::updateIsEmpty()
{
    if (!m_emptyCheckEnabled)
        return false;
    // With a sensor the threshold state belongs to the sensor reports.
    if (m_levelSensorEnabled)
        return m_isUnderThreshold && m_currentDecimalGrams < 10;
    // Compares whole grams, so with a threshold of 50 a level of 50.9 g reads as 50 and is already
    // under it, while 51.0 g is not.
    if (currentGrams() > m_gramsEmptyTreshold) {
        setIsUnderThreshold(false);
        selectionsUnderThreshold = 0;
        return false;
    }
    setIsUnderThreshold(true);
    // Less than one whole gram counts as empty: 9 tenths is empty, 10 is not.
    return m_currentDecimalGrams < 10;
}

void PowderLevel::setCurrentDecimalGrams(int decimalGrams)
{
    if (m_currentDecimalGrams == decimalGrams)
        return;
    // Capped at the capacity; a negative level is kept.
    m_currentDecimalGrams = decimalGrams / 10 > m_weightWhenFull ? m_weightWhenFull * 10 : decimalGrams;
    // Evaluated before the level signals go out, so their listeners already see the matching empty
    // state.
    setIsEmpty(updateIsEmpty());
    emit currentGramsChanged();
    emit percentOfSizeChanged();
}

void PowderLevel::setCurrentGrams(int grams) { setCurrentDecimalGrams(grams * 10); }

void PowderLevel::subtractToCurrentDecimalGrams(int decimalGrams)
{
    if (!m_emptyCheckEnabled)
        return;
    if (m_levelSensorEnabled) {
        // Until the sensor reports low, the estimate stays at the threshold, as the sensor report sets it.
        setCurrentDecimalGrams(m_isUnderThreshold ? m_currentDecimalGrams - decimalGrams : m_gramsEmptyTreshold * 10);
        return;
    }
    // Stops at zero here, whereas the sensor branch can go negative: 5 tenths less a dose of 30
    // gives 0 here and -25 there.
    setCurrentDecimalGrams(decimalGrams >= m_currentDecimalGrams ? 0 : m_currentDecimalGrams - decimalGrams);
}

void PowderLevel::resetTreshold() { setCurrentDecimalGrams(m_weightWhenFull * 10); }

void PowderLevel::loadFromDB(bool levelSensorEnabled, bool emptyCheckEnabled, int weightWhenFull,
    int gramsEmptyTreshold, int erogationsAllowedInThreshold)
{
    m_levelSensorEnabled = levelSensorEnabled;
    m_emptyCheckEnabled = emptyCheckEnabled;
    m_weightWhenFull = weightWhenFull;
    m_gramsEmptyTreshold = gramsEmptyTreshold;
    m_erogationsAllowedInThreshold = erogationsAllowedInThreshold;
}

void PowderLevel::clone(PowderLevel const *other)
{
    if (!other)
        return;
    setLevelSensorEnabled(other->m_levelSensorEnabled);
    setEmptyCheckEnabled(other->m_emptyCheckEnabled);
    setWeightWhenFull(other->m_weightWhenFull);
    setGramsEmptyTreshold(other->m_gramsEmptyTreshold);
    setErogationsAllowedInThreshold(other->m_erogationsAllowedInThreshold);
    // Must follow the capacity, which caps it, and precede the count, which evaluating the level
    // may reset to 0. The two states come last so that the copied values replace whatever was
    // evaluated on the way.
    setCurrentDecimalGrams(other->m_currentDecimalGrams);
    selectionsUnderThreshold = other->selectionsUnderThreshold;
    setIsUnderThreshold(other->m_isUnderThreshold);
    setIsEmpty(other->m_isEmpty);
}

// Brings the states in line with settings and level, which loadFromDB() does not do. With a sensor
// they are left for its reports.
void PowderLevel::init()
{
    if (!m_emptyCheckEnabled) {
        setIsEmpty(false);
        setIsUnderThreshold(false);
        return;
    }
    if (m_levelSensorEnabled)
        return;
    if (currentGrams() > m_gramsEmptyTreshold) {
        setIsUnderThreshold(false);
        selectionsUnderThreshold = 0;
        return;
    }
    setIsUnderThreshold(true);
    if (m_currentDecimalGrams < 10)
        setIsEmpty(true);
}

void PowderLevel::slotSensorLevelOn()
{
    if (!m_levelSensorEnabled)
        return;
    // Set before the level, because updateIsEmpty() reads this state when a sensor is enabled.
    setIsUnderThreshold(true);
    setCurrentDecimalGrams(m_gramsEmptyTreshold * 10);
}

void PowderLevel::slotSensorLevelOff()
{
    if (!m_levelSensorEnabled)
        return;
    setIsUnderThreshold(false);
    // A sensor that no longer reports low is taken as a refill, so the estimate jumps to full
    // capacity.
    setCurrentDecimalGrams(m_weightWhenFull * 10);
}
