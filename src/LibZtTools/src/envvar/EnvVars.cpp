#include "envvar/EnvVars.h"

// The desktop build encrypts its databases and is built for the New Fenzo model.
#if defined(PLATFORM_DESKTOP)
#ifndef ENCRYPTED_CONFIG
#define ENCRYPTED_CONFIG 1
#endif
#ifndef ENCRYPTED_MACHINE
#define ENCRYPTED_MACHINE 1
#endif
#ifndef MODEL_NEW_FENZO
#define MODEL_NEW_FENZO 1
#endif
#endif

// The value of the build definition bearing the name, or the name itself when the build does not define it.
#define ZT_ENVVAR_STRINGIFY(x) #x
#define ZT_ENVVAR_BUILD_TEXT(name) ZT_ENVVAR_STRINGIFY(name)

// One table in one translation unit: the definition order is the registration order.
namespace zttools::envvar::EnvVars {

EnvVarBool Debug(
    "ZT_DEBUG_MODE", "Enabled for debug build", Category::General, Flag::Visible, ZT_ENVVAR_BUILD_TEXT(ZT_DEBUG_MODE));
EnvVarBool PlatformBoard(
    "PLATFORM_BOARD", "Enabled on board build", Category::General, Flag::Visible, ZT_ENVVAR_BUILD_TEXT(PLATFORM_BOARD));
EnvVarBool PlatformDesktop("PLATFORM_DESKTOP", "Enabled on PC build", Category::General, Flag::Visible,
    ZT_ENVVAR_BUILD_TEXT(PLATFORM_DESKTOP));
EnvVarBool OsAndroid(
    "OS_ANDROID", "Enabled on Android", Category::General, Flag::Visible, ZT_ENVVAR_BUILD_TEXT(OS_ANDROID));
EnvVarBool OsLinux("OS_LINUX", "Enabled on Linux", Category::General, Flag::Visible, ZT_ENVVAR_BUILD_TEXT(OS_LINUX));
EnvVarBool OsWindows(
    "OS_WINDOWS", "Enabled on Windows", Category::General, Flag::Visible, ZT_ENVVAR_BUILD_TEXT(OS_WINDOWS));
EnvVarBool EncryptedConfig("ENCRYPTED_CONFIG", "Encrypt configuration database", Category::General, Flag::Visible,
    ZT_ENVVAR_BUILD_TEXT(ENCRYPTED_CONFIG));
EnvVarBool EncryptedMachine("ENCRYPTED_MACHINE", "Encrypt machine database", Category::General, Flag::Visible,
    ZT_ENVVAR_BUILD_TEXT(ENCRYPTED_MACHINE));
EnvVarBool ForceNativeGui("FORCE_NATIVE", "Force native gui", Category::General, Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(FORCE_NATIVE));
EnvVarBool ForceFullScreen(
    "FORCE_FULL_SCREEN", "Force full screen mode", Category::General, Flags(), ZT_ENVVAR_BUILD_TEXT(FORCE_FULL_SCREEN));
EnvVarBool ModelVeltaMiravel("MODEL_VELTAMIRAVEL", "Enabled on velta miravel build", Category::General, Flag::Visible,
    ZT_ENVVAR_BUILD_TEXT(MODEL_VELTAMIRAVEL));
EnvVarBool ModelTazzoPro("MODEL_TAZZO_PRO", "Enabled on Tazzo Pro build", Category::General, Flag::Visible,
    ZT_ENVVAR_BUILD_TEXT(MODEL_TAZZO_PRO));
EnvVarBool ModelTamber(
    "MODEL_TAMBER", "Enabled on tamber build", Category::General, Flag::Visible, ZT_ENVVAR_BUILD_TEXT(MODEL_TAMBER));
EnvVarBool ModelNewFenzo("MODEL_NEW_FENZO", "Enabled on new fenzo build", Category::General, Flag::Visible,
    ZT_ENVVAR_BUILD_TEXT(MODEL_NEW_FENZO));
EnvVarBool FieldTestLog("FIELD_TEST_LOG", "Enable field test logs", Category::Test,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(FIELD_TEST_LOG));
EnvVarBool LabTest("LAB_TEST", "Enable lab test feature", Category::Test,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(LAB_TEST));
EnvVarBool TamberVerboseSdk("TAMBER_VERBOSE_SDK", "Enable tamber sdk verbose output", Category::Test,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(TAMBER_VERBOSE_SDK));
EnvVarBool M4DumpToFile("DUMP_M4_TO_FILE", "Dump M4 debug to file", Category::Test,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(DUMP_M4_TO_FILE));
EnvVarBool SelfLearningTests("SELF_LEARNING_ENERGY_SAVING_TEST", "Enable Self Learning tests", Category::Test,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(SELF_LEARNING_ENERGY_SAVING_TEST));
EnvVarBool ForceVcanInterface("FORCE_VCAN_IFACE", "Force usage of virtual can interface", Category::CanBus,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(FORCE_VCAN_IFACE));
EnvVarBool CanBusSimulation("CANBUS_SIMULATION", "Enable CAN bus simulation", Category::CanBus,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CANBUS_SIMULATION));
EnvVarBool CanBusDisableNewManagement("DISABLE_CANBUS_NEW_MANAGEMENT", "Disable new canbus messages management",
    Category::CanBus, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(DISABLE_CANBUS_NEW_MANAGEMENT));
EnvVarBool CanBusDisableNewSnackAndFoodManagement("DISABLE_CANBUS_NEW_SNACK_AND_FOOD_MANAGEMENT",
    "Disable new canbus messages management", Category::CanBus, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(DISABLE_CANBUS_NEW_SNACK_AND_FOOD_MANAGEMENT));
EnvVarBool CanBusDumpToFile("CANBUS_DUMP_TO_FILE", "Dump can to log file", Category::CanBus,
    Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(CANBUS_DUMP_TO_FILE));
EnvVarBool CanBusDumpToDebug("CANBUS_DUMP_TO_DEBUG", "Dump can to debug output", Category::CanBus,
    Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(CANBUS_DUMP_TO_DEBUG));
EnvVarString CanBusInterfacePath("CANBUS_INTERFACE_PATH", "Set canbus interface path, e.g. can0 or /tmp/ttyS0",
    Category::CanBus, Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CANBUS_INTERFACE_PATH));
EnvVarBool ColdProductsSimulation("COLDPRODUCTS_SIMULATION", "Cold products simulation", Category::CanBus,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(COLDPRODUCTS_SIMULATION));
EnvVarBool CoffeeToGoProductsSimulation("COFFEETOGOPRODUCTS_SIMULATION", "CTG products simulation", Category::CanBus,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(COFFEETOGOPRODUCTS_SIMULATION));
EnvVarBool CanBusUseUsbAdapter("CANBUS_USE_USB_ADAPTER", "Use real CAN bus over USB adapter", Category::CanBus,
    Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CANBUS_USE_USB_ADAPTER));
EnvVarBool PaymentSimulationTcp("PAYMENT_SIMULATION_TCP", "Enable payment simulation over TCP interface",
    Category::Payment, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(PAYMENT_SIMULATION_TCP));
EnvVarBool PaymentVspProtocol("PAYMENT_VSP_PROTOCOL", "Enable payment over VSP protocol", Category::Payment,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(PAYMENT_VSP_PROTOCOL));
EnvVarBool PaymentSimulation("PAYMENT_SIMULATION", "Enable payment simulation", Category::Payment,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(PAYMENT_SIMULATION));
EnvVarString PaymentSimulationExeModel("EXE_MODEL", "Executive payment device simulator model (DEFAULT/UIC_180/MIZIP)",
    Category::Payment, Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(EXE_MODEL));
EnvVarString PaymentSimulationCashless0Model("CL_MODEL_0",
    "Cashless device 0 simulator model (Mizip/Microtronic/Nayax/AlwaysIdle/VendingCat/FakeAlwaysIdle/OPC",
    Category::Payment, Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CL_MODEL_0));
EnvVarString PaymentSimulationCashless1Model("CL_MODEL_1",
    "Cashless device 1 simulator model (Mizip/Microtronic/Nayax/AlwaysIdle/VendingCat/FakeAlwaysIdle/OPC",
    Category::Payment, Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CL_MODEL_1));
EnvVarBool PaymentNoThread("ZT_NO_PAYMENT_THREAD", "Run payment in main thread", Category::Payment,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(ZT_NO_PAYMENT_THREAD));
EnvVarBool PaymentHiAlwaysSendConfig("HI_ALWAYS_SEND_CONFIG", "Always send configuration to tavlo device",
    Category::Payment, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(HI_ALWAYS_SEND_CONFIG));
EnvVarBool PaymentDumpToFile("PAYMENT_DUMP_MDB_TO_FILE", "Dump payment logs to payment log file", Category::Payment,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(PAYMENT_DUMP_MDB_TO_FILE));
EnvVarBool PaymentDumpToLog("PAYMENT_DUMP_MDB_TO_LOG", "Dump payment logs to application output", Category::Payment,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(PAYMENT_DUMP_MDB_TO_LOG));
EnvVarBool PaymentDumpHiFilesToLog("PAYMENT_DUMP_HI_FILES_TO_LOG", "Dump payment Hi files to application output",
    Category::Payment, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(PAYMENT_DUMP_HI_FILES_TO_LOG));
EnvVarBool PaymentSelection("PAYMENT_SELECTION", "Provide explicit payment method selection", Category::Payment,
    Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(PAYMENT_SELECTION));
EnvVarBool DisableWatchdog("DISABLE_WATCHDOG", "Disable watchdog", Category::Watchdog,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(DISABLE_WATCHDOG));
EnvVarBool QmlScreenSaver("QML_SCREENSAVER", "Use QML screensaver", Category::ScreenSaver,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(QML_SCREENSAVER));
EnvVarBool CupSensorSimulation("CUPSENSOR_SIMULATION", "Enable cup sensors simulation", Category::CupSensor,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CUPSENSOR_SIMULATION));
EnvVarBool CupSensorSimulationExtendLifeTime("CUPSENSOR_SIMULATION_EXTEND_LIFETIME",
    "Enable extend lifetime feature in cup sensors simulation", Category::CupSensor,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CUPSENSOR_SIMULATION_EXTEND_LIFETIME));
EnvVarString CupSensorSimulationFilePath("CUPSENSOR_SIMULATION_PATH", "Cup sensors simulation file path",
    Category::CupSensor, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(CUPSENSOR_SIMULATION_PATH));
EnvVarBool CupSensorDumpToFile("CUPSENSOR_DUMP_TO_FILE", "Dump cupsensor logs to cupsensors log file",
    Category::CupSensor, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(CUPSENSOR_DUMP_TO_FILE));
EnvVarBool VL6180XSimulationDevice("VL6180X_SIMULATION_DEVICE",
    "VL6180X simulation on PC via I2C bus.\nIf disabled, default cup sensor is simulated.\n(NOTE: "
    "VL6180X_SIMULATION_DEVICE takes effect only if CUPSENSOR_SIMULATION is enabled)",
    Category::CupSensor, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(VL6180X_SIMULATION_DEVICE));
EnvVarBool NoPaymentVisible(
    "HIDE_PAYMENT", "Hide payment from technical menu", Category::General, Flags(), ZT_ENVVAR_BUILD_TEXT(HIDE_PAYMENT));
EnvVarBool I2cDumpToLog("DUMP_I2C_TO_LOG", "Dump I2C logs to logs", Category::I2c,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(DUMP_I2C_TO_LOG));
EnvVarBool I2cDumpToFile("DUMP_I2C_TO_FILE", "Dump I2C logs to application output", Category::I2c,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(DUMP_I2C_TO_FILE));
EnvVarBool ArdeaShowServerAndPort("SHOW_SERVER_ADDRESS_AND_PORT", "Show Ardea server address and port", Category::Ardea,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(SHOW_SERVER_ADDRESS_AND_PORT));
EnvVarBool ArdeaShowServerSwitch("SHOW_ARDEA_SERVER_SWITCH", "Show Ardea server switch", Category::Ardea,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(SHOW_ARDEA_SERVER_SWITCH));
EnvVarBool ArdeaDisableModemPublicIp("DISABLE_ARDEA_MODEM_PUBLIC_IP", "Disable Ardea modem public IP address",
    Category::Ardea, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(DISABLE_ARDEA_MODEM_PUBLIC_IP));
EnvVarBool ArdeaEnableApnOverride("ENABLE_APN_OVERRIDE", "Enable Ardea APN override", Category::Ardea,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(ENABLE_APN_OVERRIDE));
EnvVarBool TouchlessAppShowServerSwitch("SHOW_TOUCHLESS_APPLICATION_SERVER_SWITCH", "Show touchless server switch",
    Category::Touchless, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(SHOW_TOUCHLESS_APPLICATION_SERVER_SWITCH));
EnvVarBool SirkoPrimeForWindows("SIRKOPRIME_FOR_WINDOWS", "Use sirkoprime version for windows", Category::SirkoPrime,
    Flags(), ZT_ENVVAR_BUILD_TEXT(SIRKOPRIME_FOR_WINDOWS));
EnvVarBool SirkoPrimeDisableKeyboardBuzzer("SIRKOPRIME_DISABLE_KB_BUZZ", "Disable keyboard buzzer on sirko prime",
    Category::SirkoPrime, Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(SIRKOPRIME_DISABLE_KB_BUZZ));
EnvVarString SirkoPrimeStartupMenu("SIRKOPRIME_STARTUP_MENU",
    "Directly go to given menu (eg. 8.1.10) when entering sirkoprime technical menu", Category::SirkoPrime,
    Flag::Editable, ZT_ENVVAR_BUILD_TEXT(SIRKOPRIME_STARTUP_MENU));
EnvVarBool AndroidEmulator("ANDROID_EMULATOR", "Enabled on android emulator", Category::Android, Flag::Visible,
    ZT_ENVVAR_BUILD_TEXT(ANDROID_EMULATOR));
EnvVarBool AndroidForceAssetsCopy("FORCE_ASSETS_COPY", "Force android assets copy on startup", Category::Android,
    Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(FORCE_ASSETS_COPY));
EnvVarString AndroidApplicationPackageName("APPLICATION_PACKAGE_NAME", "Android application package name",
    Category::Android, Flag::Visible, ZT_ENVVAR_BUILD_TEXT(APPLICATION_PACKAGE_NAME));
EnvVarString AndroidApplicationActivity("APPLICATION_ACTIVITY", "Android application activity", Category::Android,
    Flag::Visible, ZT_ENVVAR_BUILD_TEXT(APPLICATION_ACTIVITY));
EnvVarBool AndroidNoLockTask("ANDROID_NO_LOCK_TASK", "Disable android task lock", Category::Android,
    Flag::Visible | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(ANDROID_NO_LOCK_TASK));
EnvVarBool VspProtocolDumpToLog("VSP_PROTOCOL_DUMP_TO_LOG", "Dump VSP protocol data to application output",
    Category::VspProtocol, Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(VSP_PROTOCOL_DUMP_TO_LOG));
EnvVarBool VspProtocolDumpToFile("VSP_PROTOCOL_DUMP_TO_FILE", "Dump VSP protocol data to log file",
    Category::VspProtocol, Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(VSP_PROTOCOL_DUMP_TO_FILE));
EnvVarBool VspProtocolErogation("VSP_PROTOCOL_EROGATION", "Use VSP protocol for erogation", Category::VspProtocol,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(VSP_PROTOCOL_EROGATION));
EnvVarString VspProtocolMasterInterface("VSP_PROTOCOL_MASTER_IFACE_PATH", "VSP master interface path on desktop",
    Category::VspProtocol, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(VSP_PROTOCOL_MASTER_IFACE_PATH));
EnvVarBool VspProtocolNoKeepAlive("VSP_PROTOCOL_NO_KEEP_ALIVE", "Disable power board keep alive", Category::VspProtocol,
    Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(VSP_PROTOCOL_NO_KEEP_ALIVE));
EnvVarBool PowerBoardSimulation("POWERBOARD_SIMULATION", "Enable power board simulation", Category::PowerBoard,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(POWERBOARD_SIMULATION));
EnvVarBool PowerBoardIgnoreErrorStatus("POWERBOARD_IGNORE_ERROR_STATUS", "Ignore power board error status",
    Category::PowerBoard, Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(POWERBOARD_IGNORE_ERROR_STATUS));
EnvVarBool PowerBoardNoTemperature("POWERBOARD_NO_TEMPERATURE", "Disable power board temperature reading",
    Category::PowerBoard, Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(POWERBOARD_NO_TEMPERATURE));
EnvVarBool ForceUseSocketCan("FORCE_USE_SOCKET_CAN", "Force using CAN interface also on desktop", Category::SocketCan,
    Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(FORCE_USE_SOCKET_CAN));
EnvVarBool No_UL_Limit_120(
    "NO_UL_LIMIT_120", "No_UL_Limit_120", Category::PowerBoard, Flags(), ZT_ENVVAR_BUILD_TEXT(NO_UL_LIMIT_120));
EnvVarString UsbStoragePath("USB_STORAGE_PATH", "Force USB storage path", Category::Debug,
    Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(USB_STORAGE_PATH));
EnvVarBool FillAllTranslationsWithSample("FILL_ALL_TRANSLATIONS_WITH_SAMPLE", "Fill all translations with sample",
    Category::Debug, Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(FILL_ALL_TRANSLATIONS_WITH_SAMPLE));
EnvVarBool FillMissingTranslationsWithSample("FILL_MISSING_TRANSLATIONS_WITH_SAMPLE",
    "Fill missing translations with sample", Category::Debug, Flag::Visible | Flag::Editable,
    ZT_ENVVAR_BUILD_TEXT(FILL_MISSING_TRANSLATIONS_WITH_SAMPLE));
EnvVarBool ModelVeltaMiravelTossani("MODEL_VELTAMIRAVEL_TOSSANI", "Indicate VeltaMiravel Tossani", Category::General,
    Flags(), ZT_ENVVAR_BUILD_TEXT(MODEL_VELTAMIRAVEL_TOSSANI));
EnvVarBool ModelTamberTossani("MODEL_TAMBER_TOSSANI", "Indicate Tamber Tossani", Category::General, Flags(),
    ZT_ENVVAR_BUILD_TEXT(MODEL_TAMBER_TOSSANI));
EnvVarBool ModelNewFenzoTossani("MODEL_NEW_FENZO_TOSSANI", "Indicate New Fenzo Tossani", Category::General, Flags(),
    ZT_ENVVAR_BUILD_TEXT(MODEL_NEW_FENZO_TOSSANI));
EnvVarBool M4SkipFirmwareLoad("M4_SKIP_FIRMWARE_LOAD", "Don't load M4 firmware on startup", Category::Debug,
    Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(M4_SKIP_FIRMWARE_LOAD));
EnvVarBool BluetoothNoStartStopDaemon("BLUETOOTH_NO_START_STOP_DAEMON", "Don't start and stop bluetooth daemon",
    Category::Bluetooth, Flag::Visible | Flag::Editable, ZT_ENVVAR_BUILD_TEXT(BLUETOOTH_NO_START_STOP_DAEMON));
EnvVarBool PreserveNetwork("PRESERVE_NETWORK", "Do not modify network configuration at runtime", Category::Network,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(PRESERVE_NETWORK));
EnvVarBool EthernetDebugMode("ETHERNET_DEBUG_MODE", "Enable ethernet debug mode", Category::Network, Flags(),
    ZT_ENVVAR_BUILD_TEXT(ETHERNET_DEBUG_MODE));
EnvVarBool Tivra("ZT_TIVRA", "Start machine in Tivra mode.", Category::General,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(ZT_TIVRA));
EnvVarBool EnableCustom1Management("ZT_CUSTOM_1_MANAGEMENT",
    "Enable feature conditioned to ZT_CUSTOM_1_MANAGEMENT variable", Category::CanBus,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(ZT_CUSTOM_1_MANAGEMENT));
EnvVarString DateTimeSimulationAddress("DATETIME_SIMULATION_SOCKET_NAME",
    "Connect to DateTimeSimulator using given simulation interface address", Category::DateTime,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(DATETIME_SIMULATION_SOCKET_NAME));
EnvVarBool IgnoreInternetDate("IGNORE_INTERNET_DATE", "Ignore data recived from ICB but apply the time component",
    Category::DateTime, Flag::Visible | Flag::Editable | Flag::NeedsRestart,
    ZT_ENVVAR_BUILD_TEXT(IGNORE_INTERNET_DATE));
EnvVarBool PistonPositionESFB("PISTON_POSITION_ESFB", "Piston Position Visible for ESFB with all canister.",
    Category::Dispensing, Flags(), ZT_ENVVAR_BUILD_TEXT(PISTON_POSITION_ESFB));
EnvVarString EvadtsUartInterfacePath("EVADTS_UART_INTERFACE_PATH", "Set a different port for EVADTS communication",
    Category::Test, Flags(), ZT_ENVVAR_BUILD_TEXT(EVADTS_UART_INTERFACE_PATH));
EnvVarString NimbexForcedDeviceId("NIMBEX_FORCED_DEVICE_ID", "Force Nimbex device ID", Category::Debug,
    Flag::Visible | Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(NIMBEX_FORCED_DEVICE_ID));
EnvVarBool NimbexTransactionManagerInhibited("NIMBEX_TRANSACTION_MANAGER_INHIBITED",
    "Inhibit Nimbex transaction manager", Category::Debug, Flag::Visible | Flag::Editable,
    ZT_ENVVAR_BUILD_TEXT(NIMBEX_TRANSACTION_MANAGER_INHIBITED));
EnvVarBool K40CoreForWindows("K40CORE_FOR_WINDOWS", "Indicate 40Core For Windows", Category::General, Flags(),
    ZT_ENVVAR_BUILD_TEXT(K40CORE_FOR_WINDOWS));
EnvVarString CapKeysStartupMenu("CAPKEYS_STARTUP_MENU", "Set startup menu for Cap Keys gui package", Category::CapKeys,
    Flag::Editable, ZT_ENVVAR_BUILD_TEXT(CAPKEYS_STARTUP_MENU));
EnvVarBool CapKeysKbSimulation("CAPKEYS_KB_SIMULATION", "Simulate capacitive keys keyboard", Category::CapKeys,
    Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CAPKEYS_KB_SIMULATION));
EnvVarBool CapKeysLedsSimulation("CAPKEYS_LEDS_SIMULATION", "Simulate capacitive keys leds", Category::CapKeys,
    Flag::Editable | Flag::NeedsRestart, ZT_ENVVAR_BUILD_TEXT(CAPKEYS_LEDS_SIMULATION));

} // namespace zttools::envvar::EnvVars
