#include "gpio/GpioReader.h"

GpioReader::GpioReader(QObject *parent)
    : QObject(parent)
{
}
