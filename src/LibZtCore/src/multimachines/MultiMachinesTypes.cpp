#include "multimachines/MultiMachinesTypes.h"

namespace MultiMachines {

QString machineTypeToString(int type)
{
    switch (type) {
    case MachineTypeHotAndCold:
        return QStringLiteral("Hot and Cold");
    case MachineTypeSnackAndFood:
        return QStringLiteral("Snack and Food");
    default:
        return QString();
    }
}

QString machineModeToString(int mode)
{
    switch (mode) {
    case MachineModeMaster:
        return QStringLiteral("Master");
    case MachineModeSlaveRQ6XX:
        return QStringLiteral("Slave RQ 6XX");
    case MachineModeSlaveRQ4XX:
        return QStringLiteral("Slave RQ 4XX");
    case MachineModeSlaveRQXX:
        return QStringLiteral("Slave RQ XX");
    default:
        return QString();
    }
}

QString selectionStatusToString(int status)
{
    switch (status) {
    case SelectionStatusSucceeded:
        return QStringLiteral("succeeded");
    case SelectionStatusFailed:
        return QStringLiteral("failed");
    default:
        return QString();
    }
}

QString selectionDispensingStateToString(int state)
{
    switch (state) {
    case DispensingFault:
        return QStringLiteral("dispensing fault");
    case Dispensing:
        return QStringLiteral("dispensing");
    case NotDispensing:
        return QStringLiteral("not dispensing");
    default:
        return QString();
    }
}

QString paymentSystemTypeToString(int type)
{
    switch (type) {
    case PaymentSystemValidator:
        return QStringLiteral("validator");
    case PaymentSystemExecutive:
        return QStringLiteral("executive");
    case PaymentSystemBDV:
        return QStringLiteral("BDV");
    case PaymentSystemMDB:
        return QStringLiteral("MDB");
    case PaymentSystemFreeVend:
        return QStringLiteral("Free Vend Mode");
    case PaymentSystemNone:
        return QStringLiteral("no payment system");
    default:
        return QString();
    }
}

QString dataTransmissionTypeToString(int type)
{
    switch (type) {
    case ReceiveSetup:
        return QStringLiteral("ReceiveSetup");
    case SendSetup:
        return QStringLiteral("SendSetup");
    case SendStatistics:
        return QStringLiteral("SendStatistics");
    case SendSlavePhLineToMaster:
        return QStringLiteral("SendSlavePhLineToMaster");
    case ReceiveSlavePhPrices:
        return QStringLiteral("ReceiveSlavePhPrices");
    case SendRangeTemperatureTest:
        return QStringLiteral("SendRangeTemperatureTest");
    case SendTemperatureTest:
        return QStringLiteral("SendTemperatureTest");
    case SendSelectionsStatusToMaster:
        return QStringLiteral("SendSelectionsStatusToMaster");
    case ReceivePricesZeroBandOnCan:
        return QStringLiteral("ReceivePricesZeroBandOnCan");
    case SendMotorsStatusToMasterOnCan:
        return QStringLiteral("SendMotorsStatusToMasterOnCan");
    case ReceiveSelectionsNamesOnCan:
        return QStringLiteral("ReceiveSelectionsNamesOnCan");
    default:
        return QStringLiteral("Undefined");
    }
}

} // namespace MultiMachines
