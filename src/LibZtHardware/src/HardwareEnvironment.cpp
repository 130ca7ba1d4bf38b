#include "HardwareEnvironment.h"

#include "AbstractHardwareController.h"
#include "LogFormatter.h"
#include "Path.h"
#include "VersionNumber.h"
#include "ZtAssert.h"
#include "cupsensor/SimulatedCupSensor.h"
#include "cupsensor/VeltMirABCupSensor.h"
#include "physicalbuttons/PhysicalButtons.h"
#include "system/SystemRoot.h"

#include <QFile>
#include <QMetaEnum>
#include <QTextStream>
#include <QtDebug>

#include <cstdlib>

HardwareEnvironment *gHardwareEnv = nullptr;

HardwareSettings *hardwareSettings() { return gHardwareEnv ? gHardwareEnv->hardwareSettingsNonConst() : nullptr; }

namespace {

// Board files are read below the path table's system root, which tests point at a temporary folder.
QString boardFile(QString const &name) { return Path::instance()->systemRoot() + name; }

VersionNumber &cachedSystemKeyVersion()
{
    static VersionNumber version;
    return version;
}

} // namespace

HardwareEnvironment::HardwareEnvironment(MachineModel model, HardwareSettings *settings)
    : AbstractEnvironment(settings)
    , m_machineModel(model)
{
    if (gHardwareEnv) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "HardwareEnvironment::HardwareEnvironment(HardwareEnvironment::MachineModel, HardwareSettings*)"
            << "HardwareEnvironment already created !";
        std::exit(1);
    }
    gHardwareEnv = this;
    m_platform = getPlatformVariable();
    m_operatingSystem = getOperatingSystemVariable();
    m_debugMode = getDebugModeVariable();
    m_desktopCustomerApp = getDesktopCustomerAppVariable();
    m_standaloneMode = getStandaloneModeVariable();
}

HardwareEnvironment::~HardwareEnvironment()
{
    // The levels above unload the modules; whatever they left is still owned here. The cup sensor's loop reads on
    // a thread of its own: it is joined before anything else goes.
    delete m_pCupSensor;
    delete m_pPhysicalButtons;
    delete m_pHardwareController;
    if (gHardwareEnv == this)
        gHardwareEnv = nullptr;
}

void HardwareEnvironment::initialize() { AbstractEnvironment::initialize(); }

void HardwareEnvironment::instantiateModules()
{
    AbstractEnvironment::instantiateModules();
    LogFormatter(LogLevel::Info).log(Log::Global) << "[Hardware modules]----------------------";
    LogFormatter(LogLevel::Info).log(Log::Global) << "           Hardware controller [" << modelName() << "]";
    logModules("HardwareModules", int(m_hardwareModules));
    instantiateHardwareModules();
}

void HardwareEnvironment::logModules(char const *enumName, int flags) const
{
    int const modulesEnumIndex = metaObject()->indexOfEnumerator(enumName);
    if (modulesEnumIndex == -1) {
        printAssertMsg("modulesEnumIndex != -1", "Modules enumeration not found", __FILE__, __LINE__);
        return;
    }
    QMetaEnum const modules = metaObject()->enumerator(modulesEnumIndex);
    for (int i = 0; i < modules.keyCount(); ++i) {
        int const value = modules.value(i);
        if (value == 0)
            continue;
        QString const format = (flags & value) == value ? QStringLiteral("%1 [ ON  ]") : QStringLiteral("%1 [ OFF ]");
        LogFormatter(LogLevel::Info).log(Log::Global).noquote() << format.arg(QString::fromLatin1(modules.key(i)), 30);
    }
}

void HardwareEnvironment::instantiateHardwareModules()
{
    m_pHardwareController = hardwareSettings()->createHardwareController();
    if (!m_pHardwareController) {
        printReleaseAssertMsg("m_pHardwareController", "Hardware controller is null", __FILE__, __LINE__);
        std::exit(1);
    }
    connect(
        m_pHardwareController, &AbstractHardwareController::buttonPressed, this, &HardwareEnvironment::buttonPressed);
    connect(m_pHardwareController, &AbstractHardwareController::buttonLongPressed, this,
        &HardwareEnvironment::buttonLongPressed);
    connect(m_pHardwareController, &AbstractHardwareController::gpioRising, this, &HardwareEnvironment::gpioRising);
    connect(m_pHardwareController, &AbstractHardwareController::gpioFalling, this, &HardwareEnvironment::gpioFalling);

    if (isHardwareModuleEnabled(BoardDigitalOutputModule)) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "enabling BoardDigitalOutputModule";
        m_pHardwareController->createBoardDigitalIOController();
    }
    if (isHardwareModuleEnabled(PhysicalButtonsModule) && !m_pPhysicalButtons) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "enabling PhysicalButtonsModule";
        m_pPhysicalButtons = PhysicalButtons::instance();
    }
    if (isHardwareModuleEnabled(I2CModule)) {
        // No I2C interface exists for this host.
        printReleaseAssertMsg("false", "I2C is not available under Windows", __FILE__, __LINE__);
        std::exit(1);
    }
    if (isHardwareModuleEnabled(DodivevavModule) && !m_pDodivevav) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "enabling Dodivevav Module";
        if (m_platform == PlatformDesktop)
            setDodivevav(new Dodivevav(QStringLiteral("127.0.0.1"), Dodivevav::ModeLocal, this));
        else
            setDodivevav(new Dodivevav(QStringLiteral("198.18.18.8"), Dodivevav::ModeDodivevavBoard, this));
    }
}

void HardwareEnvironment::initializeModules()
{
    AbstractEnvironment::initializeModules();
    if (isHardwareModuleEnabled(DodivevavModule) && m_pDodivevav)
        m_pDodivevav->init(true);
}

void HardwareEnvironment::unloadModules()
{
    // The cup sensor's loop thread reports into the modules: it ends, joined by the sensor, before they go.
    if (m_pCupSensor) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "unloading CupSensor";
        delete m_pCupSensor;
        m_pCupSensor = nullptr;
    }
    if (m_pPhysicalButtons) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "unloading PhysicalButtons";
        delete m_pPhysicalButtons;
        m_pPhysicalButtons = nullptr;
    }
    if (m_pHardwareController) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "unloading HardwareController";
        delete m_pHardwareController;
        m_pHardwareController = nullptr;
    }
}

HardwareSettings *HardwareEnvironment::hardwareSettings() const { return static_cast<HardwareSettings *>(settings()); }

HardwareSettings *HardwareEnvironment::hardwareSettingsNonConst()
{
    return static_cast<HardwareSettings *>(settings());
}

QString HardwareEnvironment::modelName() const { return hardwareSettings()->modelName; }

QString HardwareEnvironment::databaseModelName() const
{
    QString const name = hardwareSettings()->databaseModelName;
    return name.isEmpty() ? modelName() : name;
}

HardwareSettings::MachineModelSubtype HardwareEnvironment::modelSubtype() const
{
    return hardwareSettings()->modelSubtype();
}

void HardwareEnvironment::setModelSubtype(HardwareSettings::MachineModelSubtype subtype)
{
    HardwareSettings *settings = hardwareSettings();
    settings->setModelSubtype(subtype);
    if ((m_machineModel == VeltaMiravel && subtype == HardwareSettings::SubtypeVeltaMiravelTossani)
        || (m_machineModel == NewFenzo && subtype == HardwareSettings::SubtypeNewFenzoTossani))
        settings->m_hasJugSupport = false;
    if (m_machineModel == VeltaMiravel && subtype == HardwareSettings::SubtypeVeltaMiravelFullInstant)
        settings->m_hasParallelStepSupport = true;
}

void HardwareEnvironment::setHardwareModuleEnabled(HardwareModule module, bool enabled)
{
    m_hardwareModules.setFlag(module, enabled);
}

bool HardwareEnvironment::isHardwareModuleEnabled(HardwareModule module) const
{
    return module != NoHardwareModule && m_hardwareModules.testFlag(module);
}

void HardwareEnvironment::setDodivevav(Dodivevav *dodivevav)
{
    if (m_pDodivevav == dodivevav)
        return;
    m_pDodivevav = dodivevav;
    emit dodivevavChanged();
}

bool HardwareEnvironment::isVeltaMiravel() const { return m_machineModel == VeltaMiravel; }

bool HardwareEnvironment::isVeltaMiravelTossani() const
{
    return isVeltaMiravel() && modelSubtype() == HardwareSettings::SubtypeVeltaMiravelTossani;
}

bool HardwareEnvironment::isVeltaMiravelPlus() const
{
    return isVeltaMiravel() && modelSubtype() == HardwareSettings::SubtypeVeltaMiravelPlus;
}

bool HardwareEnvironment::isVeltaMiravel_Plus500() const
{
    return isVeltaMiravel() && modelSubtype() == HardwareSettings::SubtypeVeltaMiravelPlus500;
}

bool HardwareEnvironment::isVeltaMiravelFullInstant() const
{
    return isVeltaMiravel() && modelSubtype() == HardwareSettings::SubtypeVeltaMiravelFullInstant;
}

bool HardwareEnvironment::isVeltaMiravelStd() const
{
    return isVeltaMiravel() && modelSubtype() == HardwareSettings::SubtypeVeltaMiravelStd;
}

bool HardwareEnvironment::isTamberTossani() const
{
    return isTamber() && modelSubtype() == HardwareSettings::SubtypeTamberTossani;
}

bool HardwareEnvironment::isNewFenzo() const { return m_machineModel == NewFenzo; }

bool HardwareEnvironment::isNewFenzoTossani() const
{
    return isNewFenzo() && modelSubtype() == HardwareSettings::SubtypeNewFenzoTossani;
}

bool HardwareEnvironment::isNewFenzoStd() const
{
    return isNewFenzo() && modelSubtype() == HardwareSettings::SubtypeNewFenzoStd;
}

bool HardwareEnvironment::isTamber() const { return m_machineModel == Tamber; }

bool HardwareEnvironment::setParallelCoinValidatorDeviceEnabled(bool enabled)
{
    return m_pHardwareController && m_pHardwareController->setParallelCoinValidatorDeviceEnabled(enabled);
}

bool HardwareEnvironment::setDeviceEnabled(Output output, bool enabled)
{
    return m_pHardwareController && m_pHardwareController->setDeviceEnabled(output, enabled);
}

int HardwareEnvironment::deviceSetting(DeviceSetting setting) const
{
    return m_pHardwareController ? m_pHardwareController->deviceSetting(setting) : 0;
}

bool HardwareEnvironment::setDeviceSetting(DeviceSetting setting, int value)
{
    return m_pHardwareController && m_pHardwareController->setDeviceSetting(setting, value);
}

std::pair<int, int> HardwareEnvironment::settingScale(DeviceSetting setting) const
{
    return m_pHardwareController ? m_pHardwareController->settingScale(setting) : std::pair<int, int>(0, 0);
}

int HardwareEnvironment::gpioTamber(OutputTamber output) const
{
    switch (output) {
    case OutputTamberDispensingLight:
        return 9;
    case OutputTamberMechanicalCounter:
        return 10;
    case OutputTamberLed1:
        return 11;
    case OutputTamberLed2:
        return 12;
    case OutputTamberSpare:
        return 13;
    }
    printAssertMsg("", "Device unknown, impossible get gpio", __FILE__, __LINE__);
    return -1;
}

bool HardwareEnvironment::setOutputEnabled(OutputTamber output, bool enabled)
{
    int const gpio = gpioTamber(output);
    if (gpio >= 0 && gHardwareEnv && gHardwareEnv->platform() == PlatformBoard && m_pDodivevav)
        m_pDodivevav->setOutputEnabled(gpio, enabled);
    return true;
}

bool HardwareEnvironment::setBlinkOutputEnabled(OutputTamber output, bool enabled)
{
    int const gpio = gpioTamber(output);
    if (gpio >= 0 && gHardwareEnv && gHardwareEnv->platform() == PlatformBoard && m_pDodivevav)
        m_pDodivevav->setBlinkOutput(gpio, enabled);
    return true;
}

void HardwareEnvironment::setDispensingLightIdleStatus(bool status)
{
    hardwareSettings()->dispensingLightIdleStatus = status;
}

int HardwareEnvironment::actuatorBoardIO(InputsOutputs::InputsOutputsUUID uuid) const
{
    ActuatorBoardSettings const *board = hardwareSettings()->actuatorBoard();
    return board ? board->io(uuid) : ActuatorBoardSettings::UnknownIO;
}

int HardwareEnvironment::actuatorBoardDigitalIO(InputsOutputs::InputsOutputsUUID uuid) const
{
    ActuatorBoardSettings const *board = hardwareSettings()->actuatorBoard();
    return board ? board->digitalIO(uuid) : ActuatorBoardSettings::UnknownIO;
}

int HardwareEnvironment::actuatorBoardUUID(int io) const
{
    ActuatorBoardSettings const *board = hardwareSettings()->actuatorBoard();
    return board ? board->uuid(io) : ActuatorBoardSettings::UnknownIO;
}

int HardwareEnvironment::getPlatformVariable()
{
#ifdef PLATFORM_BOARD
    return PlatformBoard;
#else
    return PlatformDesktop;
#endif
}

HardwareEnvironment::OperatingSystem HardwareEnvironment::getOperatingSystemVariable()
{
#if defined(OS_LINUX)
    return Linux;
#elif defined(OS_WINDOWS)
    return Windows;
#else
    return UnknownOS;
#endif
}

bool HardwareEnvironment::getDebugModeVariable() { return false; }

bool HardwareEnvironment::getDesktopCustomerAppVariable() { return true; }

bool HardwareEnvironment::getStandaloneModeVariable() { return false; }

int HardwareEnvironment::systemKeyFamily() { return 2; }

void HardwareEnvironment::forgetSystemKeyVersion() { cachedSystemKeyVersion() = VersionNumber(); }

VersionNumber HardwareEnvironment::systemKeyVersion()
{
    VersionNumber &cache = cachedSystemKeyVersion();
    if (cache.size() != 0)
        return cache;

    // The system key is the board's own image: a desktop without a system root has none.
    if (!zttools::system::SystemRoot::systemFilesReachable()) {
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "No system key on this platform";
        return VersionNumber();
    }
    QFile file(Path::instance()->systemKeyVersionsFile());
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed opening systemkey versions file " << file.fileName();
        return VersionNumber();
    }
    while (true) {
        QByteArray const line = file.readLine();
        if (line.isEmpty()) {
            qWarning() << "Reached end of file, no core version found !";
            return VersionNumber();
        }
        if (!line.contains("core"))
            continue;
        QString text = QString::fromUtf8(line);
        text.remove(QLatin1Char('\n'));
        QStringList const parts = text.split(QLatin1Char('_'));
        if (parts.size() == 2) {
            QString version = parts.at(1);
            version.replace(QLatin1Char('-'), QLatin1Char('.'));
            if (version.split(QLatin1Char('.')).size() == 4) {
                cache = VersionNumber(version);
                return cache;
            }
        }
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Invalid version string format:" << text;
        return VersionNumber();
    }
}

QString HardwareEnvironment::revisionString()
{
    QFile file(boardFile(QStringLiteral("/proc/cpuinfo")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "QString HardwareEnvironment::revisionString()"
                                                       << "Could not open the /proc/cpuinfo file.";
        return QString();
    }
    QByteArray content = file.readAll();
    int const nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    QStringList const lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    for (QString const &line : lines) {
        if (!line.contains(QLatin1String("Revision")))
            continue;
        int const colon = line.indexOf(QLatin1Char(':'));
        return colon >= 0 ? line.mid(colon + 1).trimmed() : QString();
    }
    return QString();
}

bool HardwareEnvironment::hasCpuInfoUpdated() const
{
    VersionNumber const version = systemKeyVersion();
    return version.size() != 0 && version >= VersionNumber(QStringLiteral("1.0.15.1"));
}

bool HardwareEnvironment::createCupSensor(AbstractCupSensor::CupSensorType type, int)
{
    char const *const signature = "bool HardwareEnvironment::createCupSensor(AbstractCupSensor::CupSensorType, int)";
    if (m_pCupSensor) {
        LogFormatter(LogLevel::Error).log(Log::Hardware) << signature << ": Cup sensor already created !";
        return false;
    }
    switch (type) {
    case AbstractCupSensor::CupSensorTypeVeltMirAB:
        LogFormatter(LogLevel::Info).log(Log::Hardware) << signature << "Created Cup sensor of type VeltaMir !";
        m_pCupSensor = new VeltMirABCupSensor(this);
        return true;
    case AbstractCupSensor::CupSensorTypeSimulated:
        LogFormatter(LogLevel::Info).log(Log::Hardware) << signature << "Created simulated Cup sensor!";
        m_pCupSensor = new SimulatedCupSensor(this);
        return true;
    default:
        LogFormatter(LogLevel::Error).log(Log::Hardware) << signature << "Invalid cup sensor type !";
        return false;
    }
}
