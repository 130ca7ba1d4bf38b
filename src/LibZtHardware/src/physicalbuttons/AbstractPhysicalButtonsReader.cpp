#include "physicalbuttons/AbstractPhysicalButtonsReader.h"

#include <QTimer>

AbstractPhysicalButtonsReader::AbstractPhysicalButtonsReader()
    : QObject(nullptr)
{
}

AbstractPhysicalButtonsReader::~AbstractPhysicalButtonsReader() = default;

void AbstractPhysicalButtonsReader::setReadInterval(int milliseconds)
{
    if (milliseconds >= 0)
        m_readInterval = milliseconds;
}

void AbstractPhysicalButtonsReader::startReading()
{
    if (m_reading)
        return;
    m_reading = true;
    QTimer::singleShot(0, this, &AbstractPhysicalButtonsReader::readInput);
}
