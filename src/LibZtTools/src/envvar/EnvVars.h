#pragma once

#include "envvar/EnvVarBool.h"
#include "envvar/EnvVarString.h"
#include "zttools_export.h"

// The system's run-time switches and settings, constructed and registered in this order while the
// library loads. A boolean switch is read by calling it: EnvVars::PaymentSimulation().
namespace zttools::envvar::EnvVars {

extern ZTTOOLS_EXPORT EnvVarBool Debug;
extern ZTTOOLS_EXPORT EnvVarBool PlatformBoard;
extern ZTTOOLS_EXPORT EnvVarBool PlatformDesktop;
extern ZTTOOLS_EXPORT EnvVarBool OsAndroid;
extern ZTTOOLS_EXPORT EnvVarBool OsLinux;
extern ZTTOOLS_EXPORT EnvVarBool OsWindows;
extern ZTTOOLS_EXPORT EnvVarBool EncryptedConfig;
extern ZTTOOLS_EXPORT EnvVarBool EncryptedMachine;
extern ZTTOOLS_EXPORT EnvVarBool ForceNativeGui;
extern ZTTOOLS_EXPORT EnvVarBool ForceFullScreen;
extern ZTTOOLS_EXPORT EnvVarBool ModelVeltaMiravel;
extern ZTTOOLS_EXPORT EnvVarBool ModelTazzoPro;
extern ZTTOOLS_EXPORT EnvVarBool ModelTamber;
extern ZTTOOLS_EXPORT EnvVarBool ModelNewFenzo;
extern ZTTOOLS_EXPORT EnvVarBool FieldTestLog;
extern ZTTOOLS_EXPORT EnvVarBool LabTest;
extern ZTTOOLS_EXPORT EnvVarBool TamberVerboseSdk;
extern ZTTOOLS_EXPORT EnvVarBool M4DumpToFile;
extern ZTTOOLS_EXPORT EnvVarBool SelfLearningTests;
extern ZTTOOLS_EXPORT EnvVarBool ForceVcanInterface;
extern ZTTOOLS_EXPORT EnvVarBool CanBusSimulation;
extern ZTTOOLS_EXPORT EnvVarBool CanBusDisableNewManagement;
extern ZTTOOLS_EXPORT EnvVarBool CanBusDisableNewSnackAndFoodManagement;
extern ZTTOOLS_EXPORT EnvVarBool CanBusDumpToFile;
extern ZTTOOLS_EXPORT EnvVarBool CanBusDumpToDebug;
extern ZTTOOLS_EXPORT EnvVarString CanBusInterfacePath;
extern ZTTOOLS_EXPORT EnvVarBool ColdProductsSimulation;
extern ZTTOOLS_EXPORT EnvVarBool CoffeeToGoProductsSimulation;
extern ZTTOOLS_EXPORT EnvVarBool CanBusUseUsbAdapter;
extern ZTTOOLS_EXPORT EnvVarBool PaymentSimulationTcp;
extern ZTTOOLS_EXPORT EnvVarBool PaymentVspProtocol;
extern ZTTOOLS_EXPORT EnvVarBool PaymentSimulation;
extern ZTTOOLS_EXPORT EnvVarString PaymentSimulationExeModel;
extern ZTTOOLS_EXPORT EnvVarString PaymentSimulationCashless0Model;
extern ZTTOOLS_EXPORT EnvVarString PaymentSimulationCashless1Model;
extern ZTTOOLS_EXPORT EnvVarBool PaymentNoThread;
extern ZTTOOLS_EXPORT EnvVarBool PaymentHiAlwaysSendConfig;
extern ZTTOOLS_EXPORT EnvVarBool PaymentDumpToFile;
extern ZTTOOLS_EXPORT EnvVarBool PaymentDumpToLog;
extern ZTTOOLS_EXPORT EnvVarBool PaymentDumpHiFilesToLog;
extern ZTTOOLS_EXPORT EnvVarBool PaymentSelection;
extern ZTTOOLS_EXPORT EnvVarBool DisableWatchdog;
extern ZTTOOLS_EXPORT EnvVarBool QmlScreenSaver;
extern ZTTOOLS_EXPORT EnvVarBool CupSensorSimulation;
extern ZTTOOLS_EXPORT EnvVarBool CupSensorSimulationExtendLifeTime;
extern ZTTOOLS_EXPORT EnvVarString CupSensorSimulationFilePath;
extern ZTTOOLS_EXPORT EnvVarBool CupSensorDumpToFile;
extern ZTTOOLS_EXPORT EnvVarBool VL6180XSimulationDevice;
extern ZTTOOLS_EXPORT EnvVarBool NoPaymentVisible;
extern ZTTOOLS_EXPORT EnvVarBool I2cDumpToLog;
extern ZTTOOLS_EXPORT EnvVarBool I2cDumpToFile;
extern ZTTOOLS_EXPORT EnvVarBool ArdeaShowServerAndPort;
extern ZTTOOLS_EXPORT EnvVarBool ArdeaShowServerSwitch;
extern ZTTOOLS_EXPORT EnvVarBool ArdeaDisableModemPublicIp;
extern ZTTOOLS_EXPORT EnvVarBool ArdeaEnableApnOverride;
extern ZTTOOLS_EXPORT EnvVarBool TouchlessAppShowServerSwitch;
extern ZTTOOLS_EXPORT EnvVarBool SirkoPrimeForWindows;
extern ZTTOOLS_EXPORT EnvVarBool SirkoPrimeDisableKeyboardBuzzer;
extern ZTTOOLS_EXPORT EnvVarString SirkoPrimeStartupMenu;
extern ZTTOOLS_EXPORT EnvVarBool AndroidEmulator;
extern ZTTOOLS_EXPORT EnvVarBool AndroidForceAssetsCopy;
extern ZTTOOLS_EXPORT EnvVarString AndroidApplicationPackageName;
extern ZTTOOLS_EXPORT EnvVarString AndroidApplicationActivity;
extern ZTTOOLS_EXPORT EnvVarBool AndroidNoLockTask;
extern ZTTOOLS_EXPORT EnvVarBool VspProtocolDumpToLog;
extern ZTTOOLS_EXPORT EnvVarBool VspProtocolDumpToFile;
extern ZTTOOLS_EXPORT EnvVarBool VspProtocolErogation;
extern ZTTOOLS_EXPORT EnvVarString VspProtocolMasterInterface;
extern ZTTOOLS_EXPORT EnvVarBool VspProtocolNoKeepAlive;
extern ZTTOOLS_EXPORT EnvVarBool PowerBoardSimulation;
extern ZTTOOLS_EXPORT EnvVarBool PowerBoardIgnoreErrorStatus;
extern ZTTOOLS_EXPORT EnvVarBool PowerBoardNoTemperature;
extern ZTTOOLS_EXPORT EnvVarBool ForceUseSocketCan;
extern ZTTOOLS_EXPORT EnvVarBool No_UL_Limit_120;
extern ZTTOOLS_EXPORT EnvVarString UsbStoragePath;
extern ZTTOOLS_EXPORT EnvVarBool FillAllTranslationsWithSample;
extern ZTTOOLS_EXPORT EnvVarBool FillMissingTranslationsWithSample;
extern ZTTOOLS_EXPORT EnvVarBool ModelVeltaMiravelTossani;
extern ZTTOOLS_EXPORT EnvVarBool ModelTamberTossani;
extern ZTTOOLS_EXPORT EnvVarBool ModelNewFenzoTossani;
extern ZTTOOLS_EXPORT EnvVarBool M4SkipFirmwareLoad;
extern ZTTOOLS_EXPORT EnvVarBool BluetoothNoStartStopDaemon;
extern ZTTOOLS_EXPORT EnvVarBool PreserveNetwork;
extern ZTTOOLS_EXPORT EnvVarBool EthernetDebugMode;
extern ZTTOOLS_EXPORT EnvVarBool Tivra;
extern ZTTOOLS_EXPORT EnvVarBool EnableCustom1Management;
extern ZTTOOLS_EXPORT EnvVarString DateTimeSimulationAddress;
extern ZTTOOLS_EXPORT EnvVarBool IgnoreInternetDate;
extern ZTTOOLS_EXPORT EnvVarBool PistonPositionESFB;
extern ZTTOOLS_EXPORT EnvVarString EvadtsUartInterfacePath;
extern ZTTOOLS_EXPORT EnvVarString NimbexForcedDeviceId;
extern ZTTOOLS_EXPORT EnvVarBool NimbexTransactionManagerInhibited;
extern ZTTOOLS_EXPORT EnvVarBool K40CoreForWindows;
extern ZTTOOLS_EXPORT EnvVarString CapKeysStartupMenu;
extern ZTTOOLS_EXPORT EnvVarBool CapKeysKbSimulation;
extern ZTTOOLS_EXPORT EnvVarBool CapKeysLedsSimulation;

} // namespace zttools::envvar::EnvVars
