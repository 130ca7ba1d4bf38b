#pragma once

#include "ztcore_export.h"

// The powder quantity of a canister in decigrams.
class ZTCORE_EXPORT PowderLevel
{
public:
    int currentDecimalGrams() const { return m_currentDecimalGrams; }
    void setCurrentDecimalGrams(int decigrams)
    {
        if (m_weightWhenFull > 0 && decigrams > m_weightWhenFull * 10)
            decigrams = m_weightWhenFull * 10;
        m_currentDecimalGrams = decigrams;
    }
    void setWeightWhenFull(int grams) { m_weightWhenFull = grams; }
    void init()
    {
        if (m_currentDecimalGrams > m_thresholdDecimalGrams)
            selectionsUnderThreshold = 0;
    }

    int selectionsUnderThreshold = 0;

private:
    int m_currentDecimalGrams = 0;
    int m_weightWhenFull = 0;
    int m_thresholdDecimalGrams = 0;
};
