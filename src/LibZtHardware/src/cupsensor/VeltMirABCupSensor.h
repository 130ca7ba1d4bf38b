#pragma once

#include "cupsensor/AbstractCupSensor.h"
#include "zthardware_export.h"

// The cup sensor of the actuator board: the board reports its value, which whoever receives the board's
// reports hands to onRawValueChangedFromProtocol(); any value but 0 is a cup.
class ZTHARDWARE_EXPORT VeltMirABCupSensor : public AbstractCupSensor
{
    Q_OBJECT

public:
    explicit VeltMirABCupSensor(QObject *parent);

    bool isCupPresent() const override;
    QString channelName() const override;
    QString valueString() const override;
    QString rawValueString() const override;
};
