#pragma once

#include "ztcore_export.h"

#include <QString>

// The values that the frames between the master and its slave machines carry, with their texts.
namespace MultiMachines {

// A slave's machine type: two ASCII letters in one 16-bit word.
enum MachineType : int
{
    MachineTypeHotAndCold = 0x4843, // "HC"
    MachineTypeSnackAndFood = 0x5346 // "SF"
};

// The role a machine announces: two ASCII characters in one 16-bit word.
enum MachineMode : int
{
    MachineModeMaster = 0x2020, // two blanks
    MachineModeSlaveRQ6XX = 0x5336, // "S6"
    MachineModeSlaveRQ4XX = 0x5334, // "S4"
    MachineModeSlaveRQXX = 0x535F // "S_"
};

// The outcome of a remote vend.
enum SelectionStatus : int
{
    SelectionStatusSucceeded = 0,
    SelectionStatusFailed = 0x80
};

// The state of a selection on a slave.
enum SelectionDispensingState : int
{
    DispensingFault = 0,
    Dispensing = 1,
    NotDispensing = 2
};

enum PaymentSystemType : int
{
    PaymentSystemValidator = 0,
    PaymentSystemExecutive = 1,
    PaymentSystemBDV = 2,
    PaymentSystemMDB = 3,
    PaymentSystemFreeVend = 4,
    PaymentSystemNone = 5
};

// What a block transfer carries, named from the slave's side: "Send" blocks come from the slave, "Receive"
// blocks go to it.
enum DataTransmissionType : int
{
    ReceiveSetup = 0,
    SendSetup = 1,
    SendStatistics = 2,
    SendSlavePhLineToMaster = 3,
    ReceiveSlavePhPrices = 4,
    SendRangeTemperatureTest = 5,
    SendTemperatureTest = 6,
    SendSelectionsStatusToMaster = 7,
    ReceivePricesZeroBandOnCan = 8,
    SendMotorsStatusToMasterOnCan = 9,
    ReceiveSelectionsNamesOnCan = 10
};

// The sequence an RQ slave's setup manager runs, and its outcome.
enum RqSetupDirection : int
{
    RqSetupDirectionNone = 0,
    RqSetupDirectionExport = 1,
    RqSetupDirectionImport = 2
};

enum RqSetupManagementDataResult : int
{
    RqSetupResultNone = 0, // none yet, or running
    RqSetupResultSucceeded = 1,
    RqSetupResultFailed = 2
};

// Empty for a value outside the enumeration.
ZTCORE_EXPORT QString machineTypeToString(int type);
ZTCORE_EXPORT QString machineModeToString(int mode);
ZTCORE_EXPORT QString selectionStatusToString(int status);
ZTCORE_EXPORT QString selectionDispensingStateToString(int state);
ZTCORE_EXPORT QString paymentSystemTypeToString(int type);
// "Undefined" for a value outside the enumeration.
ZTCORE_EXPORT QString dataTransmissionTypeToString(int type);

} // namespace MultiMachines
