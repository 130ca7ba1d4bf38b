#pragma once

#include "zthardwareclasses_export.h"

#include <QObject>
#include <QString>
#include <QVector>

// Decoder of the board controller's 8-byte SPI status frame: firmware version, DIP switch, the two cup-sensor
// raw values (little-endian) and a frame counter.
class ZTHARDWARECLASSES_EXPORT SpiProtocol : public QObject
{
    Q_OBJECT

public:
    static constexpr int FrameSize = 8;

    explicit SpiProtocol(QObject *parent = nullptr);

    QString versionString() const;
    quint8 version() const { return m_version; }
    quint8 counter() const { return m_counter; }
    quint8 dipSwitch() const { return m_dipSwitch; }
    quint16 cupSensor1() const { return m_cupSensor1; }
    quint16 cupSensor2() const { return m_cupSensor2; }

    void setVersion(quint8 version);
    void setCounter(quint8 counter);
    void setDipSwitch(quint8 dipSwitch);
    // True when the value differed from the recorded one.
    bool setCupSensor1(quint16 value);
    bool setCupSensor2(quint16 value);

signals:
    // Sensor 2 first, then sensor 1.
    void cupSensorRawValuesChanged(QVector<quint16> rawValues);
    void versionChanged();

public slots:
    // rx holds at least FrameSize bytes.
    void onDataChanged(quint8 *rx);

private:
    quint8 m_version = 0;
    quint8 m_counter = 0;
    quint8 m_dipSwitch = 0;
    quint16 m_cupSensor1 = 0;
    quint16 m_cupSensor2 = 0;
};
