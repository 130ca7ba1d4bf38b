#include "payment/simulators/CashlessDeviceSimulator.h"

CashlessDeviceSimulator::CashlessDeviceSimulator(int index, QObject *parent)
    : AbstractDeviceSimulator(parent)
    , m_index(index)
{
}

QStringList CashlessDeviceSimulator::modelStrings() { return QStringList(); }

bool CashlessDeviceSimulator::simulateKeyInsertion(CashlessKey *) { return false; }

bool CashlessDeviceSimulator::simulateKeyEjection(CashlessKey *) { return false; }

bool CashlessDeviceSimulator::simulateRemoteSelection(quint16, quint32) { return false; }

bool CashlessDeviceSimulator::simulateFAIStartVendSession() { return false; }
