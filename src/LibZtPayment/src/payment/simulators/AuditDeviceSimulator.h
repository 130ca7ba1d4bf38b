#pragma once

#include "payment/devices/AuditDevice.h"
#include "payment/simulators/AbstractDeviceSimulator.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QList>

// The MDB audit device at address 0x18, with a fixed simulated identity. It answers whether enabled or not.
// Asked to, it requests the audit file at its next poll and takes the blocks that follow, in order; a block
// shorter than a whole one ends the file. A block's frame carries no length: a shorter one ends with the
// silence after it, as on the bus, and is then reported with frameEndedBySilence.
class ZTPAYMENT_EXPORT AuditDeviceSimulator : public AbstractDeviceSimulator
{
    Q_OBJECT

public:
    explicit AuditDeviceSimulator(QObject *parent = nullptr);

    AbstractPaymentDevice *device() override { return &m_device; }
    AuditDevice *auditDevice() { return &m_device; }

    bool handleResetCommand(MdbMessage const &frame);
    bool handleSetupCommand(MdbMessage const &frame);
    bool handlePollCommand(MdbMessage const &frame);
    bool handleExpansionCommand(MdbMessage const &frame);
    // Exactly size bytes: the text in Latin-1, cut or padded with 0x00.
    void appendStringFixedSize(QString const &text, int size);

    // The next poll asks the machine for the audit file.
    bool simulateFileRequest();
    // The file's bytes taken so far, the numbers of their blocks, and whether its last block came.
    QByteArray receivedFile() const { return m_receivedFile; }
    QList<int> receivedBlockNumbers() const { return m_blockNumbers; }
    bool isFileReceived() const { return m_fileReceived; }

signals:
    // A block whose end the silence showed has been taken; its answer is ready.
    void frameEndedBySilence();

protected:
    void onSimulateCommTimeout(int durationMs) override;
    bool onHandleCommand(MdbMessage frame, bool *ok) override;

private:
    bool handleSendBlock(MdbMessage const &frame);
    void takeBlock(MdbMessage const &frame);
    void onSilence();

    int m_featureLevel = 3;
    int m_maxResponseTime = 5000;
    AuditDevice m_device;
    bool m_fileRequested = false;
    bool m_receivingFile = false;
    bool m_fileReceived = false;
    QByteArray m_receivedFile;
    QList<int> m_blockNumbers;
    // A shorter block whose checksum matches, complete unless more bytes follow at once.
    MdbMessage m_candidate;
    QTimer *m_pSilenceTimer;
};
