#include "spi/SpiProtocol.h"

#include "Log.h"
#include "LogFormatter.h"

SpiProtocol::SpiProtocol(QObject *parent)
    : QObject(parent)
{
}

QString SpiProtocol::versionString() const { return QStringLiteral("%1.%2").arg(m_version >> 4).arg(m_version & 0x0f); }

void SpiProtocol::setVersion(quint8 version)
{
    if (version == m_version)
        return;
    m_version = version;
    LogFormatter(LogLevel::Info).log(Log::Hardware).noquote()
        << Q_FUNC_INFO << QStringLiteral(": Got PIC version over SPI: %1").arg(versionString());
    emit versionChanged();
}

void SpiProtocol::setCounter(quint8 counter) { m_counter = counter; }

void SpiProtocol::setDipSwitch(quint8 dipSwitch) { m_dipSwitch = dipSwitch; }

bool SpiProtocol::setCupSensor1(quint16 value)
{
    bool const changed = value != m_cupSensor1;
    m_cupSensor1 = value;
    return changed;
}

bool SpiProtocol::setCupSensor2(quint16 value)
{
    bool const changed = value != m_cupSensor2;
    m_cupSensor2 = value;
    return changed;
}

void SpiProtocol::onDataChanged(quint8 *rx)
{
    setVersion(rx[0]);
    setDipSwitch(rx[1]);

    auto const sensor1 = static_cast<quint16>(rx[2] + 256 * rx[3]);
    auto const sensor2 = static_cast<quint16>(rx[4] + 256 * rx[5]);
    bool const changed1 = setCupSensor1(sensor1);
    bool const changed2 = setCupSensor2(sensor2);
    if (changed1 || changed2)
        emit cupSensorRawValuesChanged(QVector<quint16> { sensor2, sensor1 });

    if (rx[7] == m_counter)
        LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO << ": spi not increment counter";
    else
        setCounter(rx[7]);

    LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO << ": ---------------------------";
    LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO << ": analog1" << m_cupSensor1;
    LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO << ": analog2" << m_cupSensor2;
    LogFormatter(LogLevel::Debug).log(Log::Machine) << Q_FUNC_INFO << ": counter" << m_counter;
}
