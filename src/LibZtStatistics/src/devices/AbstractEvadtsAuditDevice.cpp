/*
 * Turns the text of an EVA-DTS generator into a byte buffer held by the device.
 * setupDataBufferAuditCollection() locks the generator and starts it; each progress report then
 * reaches onDataGenerationProgressChanged(), which copies the text under the generator's string
 * lock and signals the progress. The report with bTerminated true disconnects the device and gives
 * the generator's lock back, so the lock is held from a successful start until that report.
 */
#include "devices/AbstractEvadtsAuditDevice.h"

#include "AbstractEvadts.h"
#include "LogFormatter.h"

AbstractEvadtsAuditDevice::AbstractEvadtsAuditDevice(AbstractMachineInterface *machineInterface, QObject *parent)
    : AbstractAuditDevice(machineInterface, parent)
{
}

AbstractEvadtsAuditDevice::~AbstractEvadtsAuditDevice()
{
    // A read-out cut short must not leave the generator locked by a device that is gone.
    if (m_pEvadts) {
        disconnectFromEvadts();
        m_pEvadts->unlock(this);
    }
}

void AbstractEvadtsAuditDevice::releaseDataBuffer()
{
    if (!m_hasBuffer) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Data buffer is already NULL !";
        return;
    }
    m_dataLength = 0;
    setComplete(false);
    setDataState(DataStateNone);
    m_dataBuffer = QByteArray();
    m_hasBuffer = false;
    m_extendBuffer = false;
}

// The flag decides, not the length, so an empty report still gives a non-null pointer. The next
// copy or release may invalidate the pointer.
char const *AbstractEvadtsAuditDevice::dataBuffer() const { return m_hasBuffer ? m_dataBuffer.constData() : nullptr; }

void AbstractEvadtsAuditDevice::lockEvadts()
{
    if (m_pEvadts)
        m_pEvadts->lock(this);
}

void AbstractEvadtsAuditDevice::unlockEvadts()
{
    if (m_pEvadts)
        m_pEvadts->unlock(this);
}

void AbstractEvadtsAuditDevice::connectToEvadts()
{
    if (m_pEvadts) {
        // Qt::UniqueConnection keeps a repeated call from adding a second connection, which would
        // handle each chunk twice.
        connect(m_pEvadts.data(), &AbstractEvadts::generationProgressChanged, this,
            &AbstractEvadtsAuditDevice::onDataGenerationProgressChanged, Qt::UniqueConnection);
    }
}

void AbstractEvadtsAuditDevice::disconnectFromEvadts()
{
    if (m_pEvadts) {
        disconnect(m_pEvadts.data(), &AbstractEvadts::generationProgressChanged, this,
            &AbstractEvadtsAuditDevice::onDataGenerationProgressChanged);
    }
}

bool AbstractEvadtsAuditDevice::generateDataBufferFromEvadts(AbstractEvadts *evadts, bool terminated, int length)
{
    setComplete(terminated);
    QString const &text = evadts->safeString();
    // The reported length is clamped to the text: 500 reported for a text of 300 gives 300, and a
    // negative length gives 0.
    int const available = qBound(0, length, text.size());
    // The text only grows during one generation: a later chunk needs only the bytes beyond the buffer.
    if (m_extendBuffer && evadts == m_pEvadts && m_hasBuffer && available >= m_dataLength) {
        // Latin-1 gives one byte per character, so the byte count serves as the text offset: with
        // 100 bytes held and 250 available, characters 100 to 249 are appended.
        m_dataBuffer.append(text.midRef(m_dataLength, available - m_dataLength).toLatin1());
        m_copiedBytes.fetch_add(available - m_dataLength, std::memory_order_relaxed);
    } else {
        m_dataBuffer = text.leftRef(available).toLatin1();
        m_copiedBytes.fetch_add(available, std::memory_order_relaxed);
    }
    m_hasBuffer = true;
    m_dataLength = available;
    return true;
}

bool AbstractEvadtsAuditDevice::setupDataBufferAuditCollection(int chunkSize, int listNumber)
{
    AbstractEvadts *evadts = m_pEvadts;
    if (!evadts || !evadts->lock(this)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed locking evadts !";
        return false;
    }
    // Cleared so that the first chunk replaces whatever an earlier read-out left in the buffer.
    m_extendBuffer = false;
    if (chunkSize != 0) {
        // Connected for this read-out only: until its last chunk, or now when it does not start.
        connectToEvadts();
        if (evadts->generate(this, chunkSize)) {
            setDataState(DataStateAuditCollection);
            m_listNumber = listNumber;
            return true;
        }
        disconnectFromEvadts();
    } else if (evadts->generate(this, 0)) {
        setDataState(DataStateAuditCollection);
        m_listNumber = listNumber;
        // This path connects no signal, so the handler is called directly; it copies the whole
        // text and also releases the lock.
        onDataGenerationProgressChanged(true, evadts->cStringLength());
        return true;
    }
    evadts->unlock(this);
    LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "failed in Evadts::generate (async) !";
    return false;
}

void AbstractEvadtsAuditDevice::onDataGenerationProgressChanged(bool bTerminated, int length)
{
    AbstractEvadts *evadts = m_pEvadts;
    if (!evadts) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Failed to get EVADTS pointer !";
        return;
    }
    evadts->lockSafeString();
    generateDataBufferFromEvadts(evadts, bTerminated, length);
    evadts->unlockSafeString();
    m_extendBuffer = !bTerminated;
    if (bTerminated) {
        disconnectFromEvadts();
        evadts->unlock(this);
    }
    emit dataGenerationProgressChanged(bTerminated, length);
}
