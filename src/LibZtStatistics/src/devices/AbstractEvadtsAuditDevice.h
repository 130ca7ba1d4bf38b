#pragma once

#include "devices/AbstractAuditDevice.h"
#include "ztstatistics_export.h"

#include <QByteArray>
#include <QPointer>

#include <atomic>

class AbstractEvadts;

// An audit device whose report comes from an EVA-DTS generator: the device locks the generator, has the report
// generated and copies its bytes into a buffer of its own.
class ZTSTATISTICS_EXPORT AbstractEvadtsAuditDevice : public AbstractAuditDevice
{
    Q_OBJECT

public:
    AbstractEvadtsAuditDevice(AbstractMachineInterface *machineInterface, QObject *parent);
    ~AbstractEvadtsAuditDevice() override;

    void releaseDataBuffer() override;
    // Null when there is none; a zero byte follows the dataLen() report bytes.
    char const *dataBuffer() const override;
    int dataLen() const override { return m_dataLength; }
    int listNumber() const { return m_listNumber; }

    // The generator is not owned.
    AbstractEvadts *evadts() const { return m_pEvadts; }
    void setEvadts(AbstractEvadts *evadts) { m_pEvadts = evadts; }

    void lockEvadts();
    void unlockEvadts();
    void connectToEvadts();
    void disconnectFromEvadts();
    // Copies the first length bytes of the generator's text; the caller holds its string lock when other
    // threads may render.
    bool generateDataBufferFromEvadts(AbstractEvadts *evadts, bool terminated, int length);
    bool setupDataBufferAuditCollection(int chunkSize, int listNumber);
    // Report bytes written into the buffer since construction.
    qint64 copiedBytes() const { return m_copiedBytes.load(std::memory_order_relaxed); }

public slots:
    void onDataGenerationProgressChanged(bool bTerminated, int length) override;

private:
    QByteArray m_dataBuffer;
    bool m_hasBuffer = false;
    int m_dataLength = 0;
    int m_listNumber = 0;
    QPointer<AbstractEvadts> m_pEvadts;
    // The buffer holds the start of the text of the chunked read-out in progress: later copies append to it.
    bool m_extendBuffer = false;
    std::atomic<qint64> m_copiedBytes { 0 };
};
