#include "envvar/EnvVarBool.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVarString.h"
#include "envvar/EnvVars.h"

#include <QTest>

using namespace zttools::envvar;
using ValueType = EnvVar::ValueType;

namespace {

struct Entry
{
    EnvVar *object;
    char const *name;
    Type type;
    int category;
    int flags;
    char const *buildValue; // null: the build does not define the name
};

// The catalogue in registration order, with the build values of the desktop Linux build.
QVector<Entry> const &catalogue()
{
    static QVector<Entry> const entries {
        { &EnvVars::Debug, "ZT_DEBUG_MODE", Type::Boolean, 0, 1, nullptr },
        { &EnvVars::PlatformBoard, "PLATFORM_BOARD", Type::Boolean, 0, 1, nullptr },
        { &EnvVars::PlatformDesktop, "PLATFORM_DESKTOP", Type::Boolean, 0, 1, "1" },
        { &EnvVars::OsAndroid, "OS_ANDROID", Type::Boolean, 0, 1, nullptr },
        { &EnvVars::OsLinux, "OS_LINUX", Type::Boolean, 0, 1, "1" },
        { &EnvVars::OsWindows, "OS_WINDOWS", Type::Boolean, 0, 1, nullptr },
        { &EnvVars::EncryptedConfig, "ENCRYPTED_CONFIG", Type::Boolean, 0, 1, "1" },
        { &EnvVars::EncryptedMachine, "ENCRYPTED_MACHINE", Type::Boolean, 0, 1, "1" },
        { &EnvVars::ForceNativeGui, "FORCE_NATIVE", Type::Boolean, 0, 6, nullptr },
        { &EnvVars::ForceFullScreen, "FORCE_FULL_SCREEN", Type::Boolean, 0, 0, nullptr },
        { &EnvVars::ModelVeltaMiravel, "MODEL_VELTAMIRAVEL", Type::Boolean, 0, 1, nullptr },
        { &EnvVars::ModelTazzoPro, "MODEL_TAZZO_PRO", Type::Boolean, 0, 1, nullptr },
        { &EnvVars::ModelTamber, "MODEL_TAMBER", Type::Boolean, 0, 1, nullptr },
        { &EnvVars::ModelNewFenzo, "MODEL_NEW_FENZO", Type::Boolean, 0, 1, "1" },
        { &EnvVars::FieldTestLog, "FIELD_TEST_LOG", Type::Boolean, 1, 7, nullptr },
        { &EnvVars::LabTest, "LAB_TEST", Type::Boolean, 1, 7, nullptr },
        { &EnvVars::TamberVerboseSdk, "TAMBER_VERBOSE_SDK", Type::Boolean, 1, 7, nullptr },
        { &EnvVars::M4DumpToFile, "DUMP_M4_TO_FILE", Type::Boolean, 1, 7, nullptr },
        { &EnvVars::SelfLearningTests, "SELF_LEARNING_ENERGY_SAVING_TEST", Type::Boolean, 1, 7, nullptr },
        { &EnvVars::ForceVcanInterface, "FORCE_VCAN_IFACE", Type::Boolean, 2, 7, nullptr },
        { &EnvVars::CanBusSimulation, "CANBUS_SIMULATION", Type::Boolean, 2, 7, nullptr },
        { &EnvVars::CanBusDisableNewManagement, "DISABLE_CANBUS_NEW_MANAGEMENT", Type::Boolean, 2, 7, nullptr },
        { &EnvVars::CanBusDisableNewSnackAndFoodManagement, "DISABLE_CANBUS_NEW_SNACK_AND_FOOD_MANAGEMENT",
            Type::Boolean, 2, 7, nullptr },
        { &EnvVars::CanBusDumpToFile, "CANBUS_DUMP_TO_FILE", Type::Boolean, 2, 3, nullptr },
        { &EnvVars::CanBusDumpToDebug, "CANBUS_DUMP_TO_DEBUG", Type::Boolean, 2, 3, nullptr },
        { &EnvVars::CanBusInterfacePath, "CANBUS_INTERFACE_PATH", Type::String, 2, 7, nullptr },
        { &EnvVars::ColdProductsSimulation, "COLDPRODUCTS_SIMULATION", Type::Boolean, 2, 7, nullptr },
        { &EnvVars::CoffeeToGoProductsSimulation, "COFFEETOGOPRODUCTS_SIMULATION", Type::Boolean, 2, 7, nullptr },
        { &EnvVars::CanBusUseUsbAdapter, "CANBUS_USE_USB_ADAPTER", Type::Boolean, 2, 4, nullptr },
        { &EnvVars::PaymentSimulationTcp, "PAYMENT_SIMULATION_TCP", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentVspProtocol, "PAYMENT_VSP_PROTOCOL", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentSimulation, "PAYMENT_SIMULATION", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentSimulationExeModel, "EXE_MODEL", Type::String, 3, 7, nullptr },
        { &EnvVars::PaymentSimulationCashless0Model, "CL_MODEL_0", Type::String, 3, 7, nullptr },
        { &EnvVars::PaymentSimulationCashless1Model, "CL_MODEL_1", Type::String, 3, 7, nullptr },
        { &EnvVars::PaymentNoThread, "ZT_NO_PAYMENT_THREAD", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentHiAlwaysSendConfig, "HI_ALWAYS_SEND_CONFIG", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentDumpToFile, "PAYMENT_DUMP_MDB_TO_FILE", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentDumpToLog, "PAYMENT_DUMP_MDB_TO_LOG", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentDumpHiFilesToLog, "PAYMENT_DUMP_HI_FILES_TO_LOG", Type::Boolean, 3, 7, nullptr },
        { &EnvVars::PaymentSelection, "PAYMENT_SELECTION", Type::Boolean, 3, 3, nullptr },
        { &EnvVars::DisableWatchdog, "DISABLE_WATCHDOG", Type::Boolean, 4, 7, nullptr },
        { &EnvVars::QmlScreenSaver, "QML_SCREENSAVER", Type::Boolean, 5, 7, nullptr },
        { &EnvVars::CupSensorSimulation, "CUPSENSOR_SIMULATION", Type::Boolean, 6, 7, nullptr },
        { &EnvVars::CupSensorSimulationExtendLifeTime, "CUPSENSOR_SIMULATION_EXTEND_LIFETIME", Type::Boolean, 6, 7,
            nullptr },
        { &EnvVars::CupSensorSimulationFilePath, "CUPSENSOR_SIMULATION_PATH", Type::String, 6, 7, nullptr },
        { &EnvVars::CupSensorDumpToFile, "CUPSENSOR_DUMP_TO_FILE", Type::Boolean, 6, 7, nullptr },
        { &EnvVars::VL6180XSimulationDevice, "VL6180X_SIMULATION_DEVICE", Type::Boolean, 6, 7, nullptr },
        { &EnvVars::NoPaymentVisible, "HIDE_PAYMENT", Type::Boolean, 0, 0, nullptr },
        { &EnvVars::I2cDumpToLog, "DUMP_I2C_TO_LOG", Type::Boolean, 7, 7, nullptr },
        { &EnvVars::I2cDumpToFile, "DUMP_I2C_TO_FILE", Type::Boolean, 7, 7, nullptr },
        { &EnvVars::ArdeaShowServerAndPort, "SHOW_SERVER_ADDRESS_AND_PORT", Type::Boolean, 9, 7, nullptr },
        { &EnvVars::ArdeaShowServerSwitch, "SHOW_ARDEA_SERVER_SWITCH", Type::Boolean, 9, 7, nullptr },
        { &EnvVars::ArdeaDisableModemPublicIp, "DISABLE_ARDEA_MODEM_PUBLIC_IP", Type::Boolean, 9, 7, nullptr },
        { &EnvVars::ArdeaEnableApnOverride, "ENABLE_APN_OVERRIDE", Type::Boolean, 9, 7, nullptr },
        { &EnvVars::TouchlessAppShowServerSwitch, "SHOW_TOUCHLESS_APPLICATION_SERVER_SWITCH", Type::Boolean, 10, 7,
            nullptr },
        { &EnvVars::SirkoPrimeForWindows, "SIRKOPRIME_FOR_WINDOWS", Type::Boolean, 11, 0, nullptr },
        { &EnvVars::SirkoPrimeDisableKeyboardBuzzer, "SIRKOPRIME_DISABLE_KB_BUZZ", Type::Boolean, 11, 6, nullptr },
        { &EnvVars::SirkoPrimeStartupMenu, "SIRKOPRIME_STARTUP_MENU", Type::String, 11, 2, nullptr },
        { &EnvVars::AndroidEmulator, "ANDROID_EMULATOR", Type::Boolean, 12, 1, nullptr },
        { &EnvVars::AndroidForceAssetsCopy, "FORCE_ASSETS_COPY", Type::Boolean, 12, 6, nullptr },
        { &EnvVars::AndroidApplicationPackageName, "APPLICATION_PACKAGE_NAME", Type::String, 12, 1, nullptr },
        { &EnvVars::AndroidApplicationActivity, "APPLICATION_ACTIVITY", Type::String, 12, 1, nullptr },
        { &EnvVars::AndroidNoLockTask, "ANDROID_NO_LOCK_TASK", Type::Boolean, 12, 5, nullptr },
        { &EnvVars::VspProtocolDumpToLog, "VSP_PROTOCOL_DUMP_TO_LOG", Type::Boolean, 8, 3, nullptr },
        { &EnvVars::VspProtocolDumpToFile, "VSP_PROTOCOL_DUMP_TO_FILE", Type::Boolean, 8, 3, nullptr },
        { &EnvVars::VspProtocolErogation, "VSP_PROTOCOL_EROGATION", Type::Boolean, 8, 7, nullptr },
        { &EnvVars::VspProtocolMasterInterface, "VSP_PROTOCOL_MASTER_IFACE_PATH", Type::String, 8, 7, nullptr },
        { &EnvVars::VspProtocolNoKeepAlive, "VSP_PROTOCOL_NO_KEEP_ALIVE", Type::Boolean, 8, 3, nullptr },
        { &EnvVars::PowerBoardSimulation, "POWERBOARD_SIMULATION", Type::Boolean, 14, 7, nullptr },
        { &EnvVars::PowerBoardIgnoreErrorStatus, "POWERBOARD_IGNORE_ERROR_STATUS", Type::Boolean, 14, 3, nullptr },
        { &EnvVars::PowerBoardNoTemperature, "POWERBOARD_NO_TEMPERATURE", Type::Boolean, 14, 3, nullptr },
        { &EnvVars::ForceUseSocketCan, "FORCE_USE_SOCKET_CAN", Type::Boolean, 21, 3, nullptr },
        { &EnvVars::No_UL_Limit_120, "NO_UL_LIMIT_120", Type::Boolean, 14, 0, nullptr },
        { &EnvVars::UsbStoragePath, "USB_STORAGE_PATH", Type::String, 13, 3, nullptr },
        { &EnvVars::FillAllTranslationsWithSample, "FILL_ALL_TRANSLATIONS_WITH_SAMPLE", Type::Boolean, 13, 3, nullptr },
        { &EnvVars::FillMissingTranslationsWithSample, "FILL_MISSING_TRANSLATIONS_WITH_SAMPLE", Type::Boolean, 13, 3,
            nullptr },
        { &EnvVars::ModelVeltaMiravelTossani, "MODEL_VELTAMIRAVEL_TOSSANI", Type::Boolean, 0, 0, nullptr },
        { &EnvVars::ModelTamberTossani, "MODEL_TAMBER_TOSSANI", Type::Boolean, 0, 0, nullptr },
        { &EnvVars::ModelNewFenzoTossani, "MODEL_NEW_FENZO_TOSSANI", Type::Boolean, 0, 0, nullptr },
        { &EnvVars::M4SkipFirmwareLoad, "M4_SKIP_FIRMWARE_LOAD", Type::Boolean, 13, 4, nullptr },
        { &EnvVars::BluetoothNoStartStopDaemon, "BLUETOOTH_NO_START_STOP_DAEMON", Type::Boolean, 15, 3, nullptr },
        { &EnvVars::PreserveNetwork, "PRESERVE_NETWORK", Type::Boolean, 16, 7, nullptr },
        { &EnvVars::EthernetDebugMode, "ETHERNET_DEBUG_MODE", Type::Boolean, 16, 0, nullptr },
        { &EnvVars::Tivra, "ZT_TIVRA", Type::Boolean, 0, 7, nullptr },
        { &EnvVars::EnableCustom1Management, "ZT_CUSTOM_1_MANAGEMENT", Type::Boolean, 2, 7, nullptr },
        { &EnvVars::DateTimeSimulationAddress, "DATETIME_SIMULATION_SOCKET_NAME", Type::String, 17, 7, nullptr },
        { &EnvVars::IgnoreInternetDate, "IGNORE_INTERNET_DATE", Type::Boolean, 17, 7, nullptr },
        { &EnvVars::PistonPositionESFB, "PISTON_POSITION_ESFB", Type::Boolean, 18, 0, nullptr },
        { &EnvVars::EvadtsUartInterfacePath, "EVADTS_UART_INTERFACE_PATH", Type::String, 1, 0, nullptr },
        { &EnvVars::NimbexForcedDeviceId, "NIMBEX_FORCED_DEVICE_ID", Type::String, 13, 7, nullptr },
        { &EnvVars::NimbexTransactionManagerInhibited, "NIMBEX_TRANSACTION_MANAGER_INHIBITED", Type::Boolean, 13, 3,
            nullptr },
        { &EnvVars::K40CoreForWindows, "K40CORE_FOR_WINDOWS", Type::Boolean, 0, 0, nullptr },
        { &EnvVars::CapKeysStartupMenu, "CAPKEYS_STARTUP_MENU", Type::String, 20, 2, nullptr },
        { &EnvVars::CapKeysKbSimulation, "CAPKEYS_KB_SIMULATION", Type::Boolean, 20, 6, nullptr },
        { &EnvVars::CapKeysLedsSimulation, "CAPKEYS_LEDS_SIMULATION", Type::Boolean, 20, 6, nullptr },
    };
    return entries;
}

} // namespace

class TestEnvVarCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void registeredInOrder();
    void entries_data();
    void entries();
    void desktopDefaults();
    void descriptions();
};

void TestEnvVarCatalogue::registeredInOrder()
{
    QVector<EnvVar *> const registered = EnvVarStore::instance()->envVars();
    QCOMPARE(registered.size(), 96);
    int booleans = 0;
    for (int i = 0; i < registered.size(); ++i) {
        QCOMPARE(registered.at(i), catalogue().at(i).object);
        if (registered.at(i)->type() == Type::Boolean)
            ++booleans;
    }
    QCOMPARE(booleans, 82);
}

void TestEnvVarCatalogue::entries_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < catalogue().size(); ++i)
        QTest::newRow(catalogue().at(i).name) << i;
}

void TestEnvVarCatalogue::entries()
{
    QFETCH(int, index);
    Entry const &entry = catalogue().at(index);
    EnvVar const *envVar = entry.object;
    QCOMPARE(envVar->name(), QString::fromLatin1(entry.name));
    QCOMPARE(envVar->type(), entry.type);
    QCOMPARE(int(envVar->category()), entry.category);
    QCOMPARE(int(envVar->flags()), entry.flags);
    QVERIFY(!envVar->description().isEmpty());
    optional<QString> const expected
        = entry.buildValue ? optional<QString>(QString::fromLatin1(entry.buildValue)) : optional<QString>();
    QCOMPARE(envVar->stringValueOpt(ValueType::Define), expected);
    QCOMPARE(EnvVarStore::instance()->findEnvVar(envVar->name()), entry.object);
}

void TestEnvVarCatalogue::desktopDefaults()
{
    // Without an environment file and with none of the names in the process environment.
    for (Entry const &entry : catalogue()) {
        if (qEnvironmentVariableIsSet(entry.name))
            continue;
        QVERIFY2(!entry.object->stringValueOpt(ValueType::Env), entry.name);
        if (auto const *flag = qobject_cast<EnvVarBool const *>(entry.object))
            QCOMPARE((*flag)(), entry.buildValue != nullptr);
        else
            QVERIFY2((*qobject_cast<EnvVarString const *>(entry.object))().isNull(), entry.name);
    }
    QVERIFY(EnvVars::OsLinux());
    QVERIFY(!EnvVars::OsWindows());
    QVERIFY(EnvVars::PlatformDesktop());
    QVERIFY(!EnvVars::PlatformBoard());
}

void TestEnvVarCatalogue::descriptions()
{
    QCOMPARE(EnvVars::Debug.description(), QStringLiteral("Enabled for debug build"));
    QCOMPARE(EnvVars::CanBusDisableNewManagement.description(),
        EnvVars::CanBusDisableNewSnackAndFoodManagement.description());
    QCOMPARE(EnvVars::VL6180XSimulationDevice.description(),
        QStringLiteral("VL6180X simulation on PC via I2C bus.\nIf disabled, default cup sensor is simulated.\n"
                       "(NOTE: VL6180X_SIMULATION_DEVICE takes effect only if CUPSENSOR_SIMULATION is enabled)"));
    QCOMPARE(EnvVars::PaymentSimulationCashless1Model.description(),
        QStringLiteral("Cashless device 1 simulator model "
                       "(Mizip/Microtronic/Nayax/AlwaysIdle/VendingCat/FakeAlwaysIdle/OPC"));
    QCOMPARE(EnvVars::IgnoreInternetDate.description(),
        QStringLiteral("Ignore data recived from ICB but apply the time component"));
    QCOMPARE(EnvVars::CapKeysLedsSimulation.description(), QStringLiteral("Simulate capacitive keys leds"));
}

QTEST_GUILESS_MAIN(TestEnvVarCatalogue)
#include "tst_envvarcatalogue.moc"
