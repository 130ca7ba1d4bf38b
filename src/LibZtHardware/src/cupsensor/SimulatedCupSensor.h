#pragma once

#include "cupsensor/AbstractCupSensor.h"
#include "zthardware_export.h"

#include <QFile>

// A cup sensor for desktops: the distance in millimetres is the first number of the first line of the
// file named by "CUPSENSOR_SIMULATION_PATH", re-read every second, and the cup carrier's home position the
// first number of the same name followed by ".cc". Without that variable the values come from the user
// interface through the protocol slots.
class ZTHARDWARE_EXPORT SimulatedCupSensor : public AbstractCupSensor
{
    Q_OBJECT

public:
    explicit SimulatedCupSensor(QObject *parent);
    ~SimulatedCupSensor() override;

    // Largest distance in millimetres that counts as a cup, for the current sensibility.
    int thresholdValue() const;

    bool isCupPresent() const override;
    QString channelName() const override;
    QString valueString() const override;
    QString rawValueString() const override;

protected:
    quint16 readRawValuesFromDevice(bool &error) override;

private:
    void updateCupCarrierPositionFromFile();

    QFile m_valuesFile;
    QFile m_carrierFile;
};
