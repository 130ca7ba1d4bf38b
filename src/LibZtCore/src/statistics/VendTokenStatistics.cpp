#include "statistics/VendTokenStatistics.h"

void VendTokenStatistics::setValue(int value)
{
    m_value = value;
    emit valueChanged();
}

void VendTokenStatistics::setAcceptedCount(int count)
{
    m_acceptedCount = count;
    emit acceptedCountChanged();
}

void VendTokenStatistics::setAcceptedCountSinceReset(int count)
{
    m_acceptedCountSinceReset = count;
    emit acceptedCountSinceResetChanged();
}
