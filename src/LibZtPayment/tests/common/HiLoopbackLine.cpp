/*
 * Carries bytes between the code under test and a simulated device without any hardware. Written
 * bytes are appended to a mutex-guarded buffer and then handed one by one to the device; bytes the
 * device emits enter the reception of the base class. setDevice has to come before any traffic the
 * device should see.
 */
#include "HiLoopbackLine.h"

#include "TestDumpConfiguration.h"

#include "payment/hi/HiDeviceSimulator.h"

#include <QMutexLocker>

HiLoopbackLine::HiLoopbackLine()
    : PaymentInterfaceSimulator(QStringLiteral("HiLoopback"), testDumpConfiguration())
{
}

void HiLoopbackLine::setDevice(HiDeviceSimulator *device)
{
    m_pDevice = device;
    connect(
        device, &HiDeviceSimulator::writeByte, this,
        [this](uchar byte) { onExecutiveByteFromDevice(static_cast<quint8>(byte)); }, Qt::DirectConnection);
}

void HiLoopbackLine::deviceSends(QByteArray const &bytes)
{
    for (char const byte : bytes)
        onExecutiveByteFromDevice(static_cast<quint8>(byte));
}

QByteArray HiLoopbackLine::written()
{
    QMutexLocker locker(&m_lock);
    return m_written;
}

QByteArray HiLoopbackLine::takeWritten()
{
    QMutexLocker locker(&m_lock);
    QByteArray bytes;
    bytes.swap(m_written);
    return bytes;
}

bool HiLoopbackLine::writeByte(quint8 const &byte)
{
    if (refuseWrites)
        return false;
    record(QByteArray(1, static_cast<char>(byte)));
    return true;
}

bool HiLoopbackLine::writeBytes(QByteArray const &bytes)
{
    if (refuseWrites)
        return false;
    record(bytes);
    return true;
}

void HiLoopbackLine::record(QByteArray const &bytes)
{
    ++writeCalls;
    {
        // The inner scope releases the lock before the device is fed, so a device reaction that
        // writes or reads the buffer does not block on a mutex held here.
        QMutexLocker locker(&m_lock);
        m_written.append(bytes);
    }
    if (m_pDevice && toDevice.load()) {
        for (char const byte : bytes)
            m_pDevice->handleByte(static_cast<quint8>(byte));
    }
}
