#include "payment/simulators/ParallelCoinValidatorDeviceSimulator.h"

ParallelCoinValidatorDeviceSimulator::ParallelCoinValidatorDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
{
}

bool ParallelCoinValidatorDeviceSimulator::simulateCoinInsertionWithValue(int) { return false; }
