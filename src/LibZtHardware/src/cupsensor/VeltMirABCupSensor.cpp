/*
 * Takes a non-zero stored value as a cup and runs no measuring loop, so presence changes only when
 * a value is handed in.
 */
#include "cupsensor/VeltMirABCupSensor.h"

VeltMirABCupSensor::VeltMirABCupSensor(QObject *parent)
    : AbstractCupSensor(parent, CupSensorTypeVeltMirAB, false)
{
}

bool VeltMirABCupSensor::isCupPresent() const { return rawValue() != 0; }

QString VeltMirABCupSensor::channelName() const { return QStringLiteral("AB Cup Sensor"); }

// The base declares this pure but also defines it, so the plain number has to be asked for by
// name.
QString VeltMirABCupSensor::valueString() const { return AbstractCupSensor::valueString(); }

QString VeltMirABCupSensor::rawValueString() const { return QString(); }
