#pragma once

#include "payment/interface/PaymentInterfaceSimulator.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>

class HiDeviceSimulator;

// The payment line between the machine and a simulated Hi device: every byte the machine writes, alone or in a
// block, is recorded and, while the device listens, goes to its handleByte; every byte the device writes is
// queued as received, for the real reception loop.
class HiLoopbackLine : public PaymentInterfaceSimulator
{
    Q_OBJECT

public:
    HiLoopbackLine();

    // Not owned; lives on the thread that writes to the line.
    void setDevice(HiDeviceSimulator *device);
    // Bytes as a device sends them.
    void deviceSends(QByteArray const &bytes);
    QByteArray written();
    QByteArray takeWritten();

    bool writeByte(quint8 const &byte) override;
    bool writeBytes(QByteArray const &bytes) override;
    using PaymentInterfaceSimulator::writeByte;

    // Whether the machine's bytes reach the device.
    std::atomic<bool> toDevice { true };
    // Counted machine writes: single bytes and blocks.
    std::atomic<int> writeCalls { 0 };
    // The machine's writes fail, as on a line whose adapter is gone; nothing is recorded.
    std::atomic<bool> refuseWrites { false };

private:
    void record(QByteArray const &bytes);

    QMutex m_lock;
    QByteArray m_written;
    HiDeviceSimulator *m_pDevice = nullptr;
};
