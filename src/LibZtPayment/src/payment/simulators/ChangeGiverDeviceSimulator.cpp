#include "payment/simulators/ChangeGiverDeviceSimulator.h"

ChangeGiverDeviceSimulator::ChangeGiverDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
{
}

bool ChangeGiverDeviceSimulator::simulateCoinsInsertion(int, int) { return false; }

bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithValue(int, int) { return false; }

bool ChangeGiverDeviceSimulator::simulateCoinsInsertionWithLine(int) { return false; }

bool ChangeGiverDeviceSimulator::simulateSetCoinsList(int) { return false; }

bool ChangeGiverDeviceSimulator::simulateEscrowRequested() { return false; }
