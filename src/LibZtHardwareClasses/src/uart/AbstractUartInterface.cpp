#include "uart/AbstractUartInterface.h"

AbstractUartInterface::AbstractUartInterface(QString name, QString dumpFileName, LogModule module,
    RotatingLogFileConfiguration const &configuration, QObject *parent)
    : AbstractHardwareInterface(std::move(name), std::move(dumpFileName), std::move(module), configuration, parent)
{
}

bool AbstractUartInterface::setDatabits(int count)
{
    if (count == m_databits)
        return true;
    bool const applied = onSetDatabits(count);
    if (applied)
        m_databits = count;
    return applied;
}

bool AbstractUartInterface::setBaudrate(int rate)
{
    if (rate == m_baudrate)
        return true;
    bool const applied = onSetBaudrate(rate);
    if (applied)
        m_baudrate = rate;
    return applied;
}

bool AbstractUartInterface::writeBytes(QByteArray const &bytes)
{
    for (char const byte : bytes) {
        if (!writeByte(static_cast<quint8>(byte)))
            return false;
    }
    return true;
}

bool AbstractUartInterface::writeBytes(QVector<QPair<bool, quint8>> const &bytes)
{
    for (auto const &pair : bytes) {
        if (!writeByte(pair.second, pair.first))
            return false;
    }
    return true;
}
