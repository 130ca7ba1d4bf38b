#include "LoopRecorder.h"

LoopRecorder::LoopRecorder(AbstractHardwareInterface *interface)
{
    connect(
        interface, &AbstractHardwareInterface::pollDataReady, this, [this]() { m_reports.append(DataReady); },
        Qt::QueuedConnection);
    connect(
        interface, &AbstractHardwareInterface::pollTimeout, this, [this]() { m_reports.append(Timeout); },
        Qt::QueuedConnection);
    connect(
        interface, &AbstractHardwareInterface::pollError, this, [this]() { m_reports.append(Error); },
        Qt::QueuedConnection);
}
