#pragma once

#include "AbstractEnvironment.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "cupsensor/AbstractCupSensor.h"
#include "dodivevav/Dodivevav.h"
#include "zthardware_export.h"

#include <QFlags>
#include <QString>

#include <utility>

class AbstractHardwareController;
class PhysicalButtons;
class VersionNumber;

// Lowest level of the environment chain: the machine model and subtype, the host (platform, operating
// system, run modes), the hardware modules and the operations through which the system reaches the
// hardware. Exactly one exists in the process, reached through gHardwareEnv.
class ZTHARDWARE_EXPORT HardwareEnvironment : public AbstractEnvironment
{
    Q_OBJECT
    Q_PROPERTY(Dodivevav *dodivevav READ dodivevav NOTIFY dodivevavChanged)

public:
    enum OperatingSystem
    {
        UnknownOS = 0,
        Linux = 1,
        Windows = 2
    };
    Q_ENUM(OperatingSystem)

    enum MachineModel
    {
        Hallvik2300 = 0,
        Mursa = 1,
        VeltaMiravel = 2,
        SirkoTouch = 3,
        SirkoCapacitiveKeys = 4,
        Tamber = 5,
        NewFenzo = 6
    };
    Q_ENUM(MachineModel)

    enum HardwareModule
    {
        NoHardwareModule = 0,
        PhysicalButtonsModule = 1,
        SpiModule = 2,
        BoardDigitalOutputModule = 4,
        I2CModule = 8,
        DodivevavModule = 16
    };
    Q_DECLARE_FLAGS(HardwareModules, HardwareModule)
    Q_FLAG(HardwareModules)

    // Device outputs of the hardware controller.
    enum Output
    {
        OutputDispensingLight = 0,
        OutputMechanicalCounter = 4,
        OutputBuzzer = 6,
        OutputCupLightDevice = 9,
        OutputStatisticsRts = 10 // emulated RTS line of the statistics serial port
    };
    Q_ENUM(Output)

    enum DeviceSetting
    {
        DeviceSettingBrightness = 0, // percent, 0 to 100
        DeviceSettingBuzzerPeriod = 1,
        DeviceSettingContrast = 2,
        DeviceSettingSpeakerVolume = 3
    };
    Q_ENUM(DeviceSetting)

    // Outputs of the Dodivevav board (GPIO 9 to 13).
    enum OutputTamber
    {
        OutputTamberDispensingLight = 0,
        OutputTamberMechanicalCounter = 1,
        OutputTamberLed1 = 2,
        OutputTamberLed2 = 3,
        OutputTamberSpare = 4
    };
    Q_ENUM(OutputTamber)

    static constexpr int PlatformDesktop = 1;
    static constexpr int PlatformBoard = 2;

    // A second hardware environment ends the process.
    HardwareEnvironment(MachineModel model, HardwareSettings *settings);
    ~HardwareEnvironment() override;

    void initialize() override;
    void instantiateModules() override;
    void initializeModules() override;
    virtual void unloadModules();

    HardwareSettings *hardwareSettings() const;
    HardwareSettings *hardwareSettingsNonConst();

    MachineModel machineModel() const { return m_machineModel; }
    QString modelName() const;
    QString databaseModelName() const;
    HardwareSettings::MachineModelSubtype modelSubtype() const;
    void setModelSubtype(HardwareSettings::MachineModelSubtype subtype);

    HardwareModules hardwareModules() const { return m_hardwareModules; }
    void setHardwareModules(HardwareModules modules) { m_hardwareModules = modules; }
    void setHardwareModuleEnabled(HardwareModule module, bool enabled);
    bool isHardwareModuleEnabled(HardwareModule module) const;

    int platform() const { return m_platform; }
    OperatingSystem operatingSystem() const { return m_operatingSystem; }
    bool isDebugMode() const { return m_debugMode; }
    bool isDesktopCustomerApp() const { return m_desktopCustomerApp; }
    bool isStandaloneMode() const { return m_standaloneMode; }

    AbstractHardwareController *hardwareController() const { return m_pHardwareController; }
    PhysicalButtons *physicalButtons() const { return m_pPhysicalButtons; }
    AbstractCupSensor *cupSensor() const { return m_pCupSensor; }
    // Creates the one cup sensor of the machine, owned by the environment; the integer is not used.
    bool createCupSensor(AbstractCupSensor::CupSensorType type, int unused = 0);
    Dodivevav *dodivevav() const { return m_pDodivevav; }
    void setDodivevav(Dodivevav *dodivevav);

    Q_INVOKABLE bool isVeltaMiravel() const;
    Q_INVOKABLE bool isVeltaMiravelTossani() const;
    Q_INVOKABLE bool isVeltaMiravelPlus() const;
    Q_INVOKABLE bool isVeltaMiravel_Plus500() const;
    Q_INVOKABLE bool isVeltaMiravelFullInstant() const;
    Q_INVOKABLE bool isVeltaMiravelStd() const;
    Q_INVOKABLE bool isTamberTossani() const;
    Q_INVOKABLE bool isNewFenzo() const;
    Q_INVOKABLE bool isNewFenzoTossani() const;
    Q_INVOKABLE bool isNewFenzoStd() const;
    Q_INVOKABLE bool isTamber() const;

    bool setDeviceEnabled(Output output, bool enabled);
    int deviceSetting(DeviceSetting setting) const;
    bool setDeviceSetting(DeviceSetting setting, int value);
    std::pair<int, int> settingScale(DeviceSetting setting) const;

    // The Dodivevav GPIO of a board output; -1 (after an assertion) for an unknown one.
    int gpioTamber(OutputTamber output) const;
    bool setOutputEnabled(OutputTamber output, bool enabled);
    bool setBlinkOutputEnabled(OutputTamber output, bool enabled);

    void setDispensingLightIdleStatus(bool status);

    // Lookups in the current subtype's actuator board; 255 when none is registered for it.
    int actuatorBoardIO(InputsOutputs::InputsOutputsUUID uuid) const;
    int actuatorBoardDigitalIO(InputsOutputs::InputsOutputsUUID uuid) const;
    int actuatorBoardUUID(int io) const;

    static int getPlatformVariable();
    static OperatingSystem getOperatingSystemVariable();
    static bool getDebugModeVariable();
    static bool getDesktopCustomerAppVariable();
    static bool getStandaloneModeVariable();

    static int systemKeyFamily();
    // The core version of the system image's versions file; empty when it cannot be read.
    static VersionNumber systemKeyVersion();
    // Tests: the next systemKeyVersion() reads the versions file again.
    static void forgetSystemKeyVersion();
    // The board revision of the processor information; empty when none is found.
    static QString revisionString();
    bool hasCpuInfoUpdated() const;

public slots:
    bool setParallelCoinValidatorDeviceEnabled(bool enabled);

signals:
    void buttonPressed(int buttonId);
    void buttonLongPressed(int buttonId);
    void gpioRising(int buttonId);
    void gpioFalling(int buttonId);
    void dodivevavChanged();

protected:
    virtual void instantiateHardwareModules();
    // Lets a test or a board build stand for another host.
    void setPlatform(int platform) { m_platform = platform; }
    void setOperatingSystem(OperatingSystem operatingSystem) { m_operatingSystem = operatingSystem; }
    void setDebugMode(bool debugMode) { m_debugMode = debugMode; }
    void setMachineModel(MachineModel model) { m_machineModel = model; }
    // One "%1 [ ON  ]" or "%1 [ OFF ]" line per non-zero enumerator of the named flag enumeration.
    void logModules(char const *enumName, int flags) const;

    AbstractCupSensor *m_pCupSensor = nullptr;

private:
    HardwareModules m_hardwareModules = NoHardwareModule;
    MachineModel m_machineModel;
    int m_platform = PlatformDesktop;
    OperatingSystem m_operatingSystem = Windows;
    bool m_debugMode = false;
    bool m_desktopCustomerApp = true;
    bool m_standaloneMode = false;
    AbstractHardwareController *m_pHardwareController = nullptr;
    PhysicalButtons *m_pPhysicalButtons = nullptr;
    Dodivevav *m_pDodivevav = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(HardwareEnvironment::HardwareModules)

// The one hardware environment of the process; null until it is constructed.
extern ZTHARDWARE_EXPORT HardwareEnvironment *gHardwareEnv;

// The model's hardware description: the settings of gHardwareEnv (null before it exists).
ZTHARDWARE_EXPORT HardwareSettings *hardwareSettings();
