#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

ExecutiveChangeGiverDeviceSimulator::ExecutiveChangeGiverDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
{
}

void ExecutiveChangeGiverDeviceSimulator::handleByte(quint8) { }

bool ExecutiveChangeGiverDeviceSimulator::simulateCoinsInsertionWithValue(int, int) { return false; }

bool ExecutiveChangeGiverDeviceSimulator::simulateEscrowRequested() { return false; }

bool ExecutiveChangeGiverDeviceSimulator::simulateHiFileTransfer() { return false; }

bool ExecutiveChangeGiverDeviceSimulator::simulatePricesChanged() { return false; }

bool ExecutiveChangeGiverDeviceSimulator::simulateRemoteSelection(int) { return false; }

bool ExecutiveChangeGiverDeviceSimulator::simulateSetExactChange(bool) { return false; }

bool ExecutiveChangeGiverDeviceSimulator::simulateKeyInsertion(int) { return false; }

bool ExecutiveChangeGiverDeviceSimulator::simulateKeyEjection(int) { return false; }
