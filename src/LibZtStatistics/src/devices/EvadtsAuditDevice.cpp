/*
 * Fills the inherited buffer in two ways. A read-out goes through the device's shared generator
 * and reports its progress by signal, while an event report is built on a temporary generator and
 * is complete when the call returns, without a progress signal.
 */
#include "devices/EvadtsAuditDevice.h"

#include "AbstractEvadts.h"
#include "LogFormatter.h"
#include "devices/AbstractMachineInterface.h"

#include <QThread>

EvadtsAuditDevice::EvadtsAuditDevice(AbstractMachineInterface *machineInterface, QObject *parent)
    : AbstractEvadtsAuditDevice(machineInterface, parent)
{
}

bool EvadtsAuditDevice::setupDataBuffer(int listNumber, int asyncGenerationBlockSize)
{
    if (dataBuffer()) {
        // The next copy replaces it.
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "data buffer is already set !";
    }
    setComplete(false);
    // Both numbers start the same generation; the number is only remembered for listNumber().
    if (listNumber == 1 || listNumber == 2)
        return setupDataBufferAuditCollection(asyncGenerationBlockSize, listNumber);
    LogFormatter(LogLevel::Warning).log(Log::Statistics)
        << Q_FUNC_INFO << "list number" << listNumber << "not implemented !";
    return false;
}

bool EvadtsAuditDevice::setupDataBufferFromEvent(QMap<QString, QVariant> const &event)
{
    AbstractMachineInterface *machine = machineInterface();
    if (!machine || !machine->hasStatistics()) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed to get statistics !";
        return false;
    }
    // A generator of its own: the device's generator may be busy with a read-out.
    AbstractEvadts *evadts = machine->createEvadts();
    if (!evadts) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed to create evadts !";
        return false;
    }
    // The order of the calls makes the report: header first, then the event's blocks, then the
    // trailer.
    evadts->generateTelemetryHeader();
    for (EvadtsBlock *block : machine->blocksFromEvent(event))
        evadts->appendBlock(block);
    evadts->generateTrailer();
    setDataState(DataStateEvent);
    int const length = evadts->cStringLength();
    evadts->lockSafeString();
    generateDataBufferFromEvadts(evadts, true, length);
    evadts->unlockSafeString();
    // A QObject may be deleted directly only from its own thread; otherwise deleteLater() leaves
    // the deletion to the event loop of the generator's thread.
    if (evadts->thread() == QThread::currentThread())
        delete evadts;
    else
        evadts->deleteLater();
    return true;
}
