#include "payment/simulators/BillValidatorDeviceSimulator.h"

BillValidatorDeviceSimulator::BillValidatorDeviceSimulator(QObject *parent)
    : AbstractDeviceSimulator(parent)
{
}

bool BillValidatorDeviceSimulator::simulateBillInsertionWithValue(int, int) { return false; }

bool BillValidatorDeviceSimulator::simulateBillInsertionWithLine(int) { return false; }

bool BillValidatorDeviceSimulator::simulateSetBillsList(int) { return false; }
