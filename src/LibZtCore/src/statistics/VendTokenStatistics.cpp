/*
 * Holds the figures of one token value; each setter stores the number before it signals, so a
 * handler already reads the new one, and writing 5 over 5 signals nothing.
 */
#include "statistics/VendTokenStatistics.h"

VendTokenStatistics::VendTokenStatistics(QObject *parent)
    : QObject(parent)
{
}

void VendTokenStatistics::setValue(int value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void VendTokenStatistics::setAcceptedCount(int count)
{
    if (m_acceptedCount == count)
        return;
    m_acceptedCount = count;
    emit acceptedCountChanged();
}

void VendTokenStatistics::setAcceptedCountSinceReset(int count)
{
    if (m_acceptedCountSinceReset == count)
        return;
    m_acceptedCountSinceReset = count;
    emit acceptedCountSinceResetChanged();
}
