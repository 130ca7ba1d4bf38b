#include "payment/simulators/CciCsiDeviceSimulator.h"

CciCsiDeviceSimulator::CciCsiDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
{
}

void CciCsiDeviceSimulator::handleRawBytes(QByteArray const &) { }
