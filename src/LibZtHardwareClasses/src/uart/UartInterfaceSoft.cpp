#include "uart/UartInterfaceSoft.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QMutexLocker>

namespace zthardwareclasses {
namespace uart {

using byte::Byte;
using byte::ByteVector;

UartInterfaceSoft::UartInterfaceSoft(QString name, QString dumpFileName, LogModule module,
    RotatingLogFileConfiguration const &configuration, QObject *parent)
    : AbstractUartInterface(std::move(name), std::move(dumpFileName), std::move(module), configuration, parent)
{
    ByteVector::registerMetaType();
}

UartInterfaceSoft::~UartInterfaceSoft() { stopReceptionForDestruction(); }

int UartInterfaceSoft::interfaceType() const { return HardwareInterface::TypeUart; }

bool UartInterfaceSoft::open(QString const &)
{
    if (isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Already opened";
        return false;
    }
    m_opened = true;
    return true;
}

bool UartInterfaceSoft::close()
{
    if (!isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware) << Q_FUNC_INFO << ": Already closed";
        return false;
    }
    m_opened = false;
    return true;
}

bool UartInterfaceSoft::isOpen() { return m_opened; }

void UartInterfaceSoft::clearIncomingData()
{
    QMutexLocker locker(&m_bytesMutex);
    m_bytes.clear();
}

void UartInterfaceSoft::onBytesFromRemote(ByteVector const &bytes)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return;
    {
        QMutexLocker locker(&m_bytesMutex);
        m_bytes.append(bytes);
    }
    // Under the wait mutex, so that the loop cannot miss the wake between its look at the queue and its wait.
    QMutexLocker locker(&m_waitMutex);
    m_waitCondition.wakeAll();
}

bool UartInterfaceSoft::takeByte(int dataBits, Byte &byte)
{
    QMutexLocker locker(&m_bytesMutex);
    if (m_bytes.isEmpty() || m_databits != dataBits)
        return false;
    byte = m_bytes.takeFirst();
    return true;
}

bool UartInterfaceSoft::readByte(quint8 &value)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    Byte byte;
    if (!takeByte(8, byte))
        return false;
    value = byte.value();
    return true;
}

bool UartInterfaceSoft::readByte(quint8 &value, bool &ninthBit)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    Byte byte;
    if (!takeByte(9, byte))
        return false;
    value = byte.value();
    ninthBit = byte.ninthBit();
    return true;
}

bool UartInterfaceSoft::writeByte(quint8 const &value)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    if (m_databits != 8)
        return false;
    emit bytesToRemote(ByteVector::fromUint8(value));
    return true;
}

bool UartInterfaceSoft::writeByte(quint8 const &value, bool const &ninthBit)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    if (m_databits != 9)
        return false;
    emit bytesToRemote(ByteVector::fromBoolUint8(qMakePair(ninthBit, value)));
    return true;
}

bool UartInterfaceSoft::writeBytes(QByteArray const &bytes)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    if (m_databits != 8)
        return false;
    emit bytesToRemote(ByteVector::fromUint8ByteArray(bytes));
    return true;
}

bool UartInterfaceSoft::writeBytes(QVector<QPair<bool, quint8>> const &pairs)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    if (m_databits != 9)
        return false;
    emit bytesToRemote(ByteVector::fromBoolUint8Vector(pairs));
    return true;
}

bool UartInterfaceSoft::onSetDatabits(int count)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    QMutexLocker locker(&m_bytesMutex);
    bool const mixed
        = std::any_of(m_bytes.cbegin(), m_bytes.cend(), [count](Byte const &byte) { return byte.dataBits() != count; });
    if (mixed) {
        LogFormatter(LogLevel::Warning).log(Log::Hardware)
            << Q_FUNC_INFO << ": m_bytes contains data with previous databits count, flushing data";
        m_bytes.clear();
    }
    return true;
}

bool UartInterfaceSoft::onSetBaudrate(int)
{
    if (!isOpenOrWarn(Q_FUNC_INFO))
        return false;
    return true;
}

bool UartInterfaceSoft::isOpenOrWarn(char const *signature)
{
    if (isOpen())
        return true;
    LogFormatter(LogLevel::Warning).log(Log::Hardware) << signature << ": Not opened";
    return false;
}

void UartInterfaceSoft::wakeReceptionLoop()
{
    QMutexLocker locker(&m_waitMutex);
    m_waitCondition.wakeAll();
}

void UartInterfaceSoft::pollingLoop()
{
    QMutexLocker waitLocker(&m_waitMutex);
    while (isRunning()) {
        int queued;
        {
            QMutexLocker locker(&m_bytesMutex);
            queued = m_bytes.size();
        }
        if (queued != 0) {
            // Bytes already waiting are reported even when the deadline has passed.
            if (claimRunning()) {
                waitLocker.unlock();
                emit pollDataReady();
            }
            return;
        }
        qint64 const remaining = remainingTime();
        if (remaining <= 0) {
            if (claimRunning()) {
                waitLocker.unlock();
                emit pollTimeout();
            }
            return;
        }
        m_waitCondition.wait(&m_waitMutex, static_cast<unsigned long>(qMin(remaining, WaitSliceMs)));
    }
}

} // namespace uart
} // namespace zthardwareclasses
