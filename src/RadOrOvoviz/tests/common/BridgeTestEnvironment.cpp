#include "BridgeTestEnvironment.h"

#include "ConfigurationGroupFixture.h"
#include "SimulatedCanBus.h"
#include "TestGuiEnvironment.h"
#include "TestVeltaMiravelProtocol.h"

#include "HardwareEnvironment.h"
#include "HardwareInterface.h"
#include "bridge/Bridge.h"
#include "canbus/CanBus.h"
#include "configuration/ConfigurationManager.h"
#include "cupsensor/AbstractCupSensor.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"

#include "LogManager.h"
#include "Path.h"
#include "database/MachineDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>

namespace bridgetestenvironment {

QtMessageHandler s_collector = nullptr;

// Framework messages become log lines, as under the core environment's own handler, and still reach the GUI
// fixture's collector of QML warnings.
void logAndCollect(QtMsgType type, QMessageLogContext const &context, QString const &message)
{
    LogManager::messageHandler(type, context, message);
    if (s_collector)
        s_collector(type, context, message);
}

// The simulated sensor's raw value: 200 reads as no cup, 20 as a cup at every sensibility.
bool writeSensorValue(QString const &file, bool cupPresent)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && out.write(cupPresent ? QByteArrayLiteral("20\n") : QByteArrayLiteral("200\n")) > 0 && out.flush();
}

QString sensorFile(QTemporaryDir const &folder) { return folder.filePath(QStringLiteral("cupsensor.txt")); }

} // namespace bridgetestenvironment

BridgeTestEnvironment::BridgeTestEnvironment(HardwareEnvironment::MachineModel model, bool dispensingProtocol,
    std::function<void(TestGuiSettings &)> const &prepareSettings, int extraCoreModules)
{
    // The offscreen platform has no OpenGL: the root window draws in software.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    // The machine talks to the simulated actuator board and creates the simulated cup sensor, which reads its
    // file (no cup at first).
    zttools::envvar::EnvVars::CanBusSimulation.set(true);
    if (!m_sensorFolder.isValid()
        || !bridgetestenvironment::writeSensorValue(bridgetestenvironment::sensorFile(m_sensorFolder), false)) {
        m_error = QStringLiteral("the cup sensor's file was not written");
        return;
    }
    zttools::envvar::EnvVars::CupSensorSimulationFilePath.set(bridgetestenvironment::sensorFile(m_sensorFolder));
    zttools::envvar::EnvVars::CupSensorSimulation.set(true);
    std::function<void(TestGuiSettings &)> prepare = prepareSettings;
    if (dispensingProtocol) {
        m_bus = std::make_unique<SimulatedCanBus>();
        prepare = [prepareSettings](TestGuiSettings &settings) {
            settings.m_hasActuatorBoardVeltaMiravelSirko = true;
            settings.erogationProtocolFactory = [] { return new TestVeltaMiravelProtocol; };
            if (prepareSettings)
                prepareSettings(settings);
        };
    }
    m_gui = std::make_unique<GuiManagerFixture>(
        prepare, GuiManagerFixture::defaultModelSettings(), model, extraCoreModules);
    if (!m_gui->isReady()) {
        m_error = QStringLiteral("the GUI environment did not start");
        return;
    }
    m_error = setUpPeripherals();
    if (!m_error.isEmpty())
        return;
    bridgetestenvironment::s_collector = qInstallMessageHandler(bridgetestenvironment::logAndCollect);
    // As the program does once the platform environment has loaded.
    m_bridge = std::make_unique<bridge::Bridge>();
}

BridgeTestEnvironment::~BridgeTestEnvironment()
{
    // The bridge goes before the environment, as in the program.
    m_bridge.reset();
    if (bridgetestenvironment::s_collector) {
        qInstallMessageHandler(bridgetestenvironment::s_collector);
        bridgetestenvironment::s_collector = nullptr;
    }
    m_gui.reset();
    m_bus.reset();
    zttools::envvar::EnvVars::CanBusSimulation.set(false);
    zttools::envvar::EnvVars::CupSensorSimulation.set(false);
    zttools::envvar::EnvVars::CupSensorSimulationFilePath.setStringValueOpt(
        zttools::envvar::EnvVar::ValueType::Env, {});
}

QString BridgeTestEnvironment::setUpPeripherals()
{
    // As the platform sets payment up at module initialisation, every protocol on the in-process line.
    HardwareInterface::Type const line = HardwareInterface::TypeInProcessSimulator;
    Payment *facade = payment();
    if (!facade || !facade->setup(line, QString(), Payment::ProtocolTypeMdbChangeGiver, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbCashless, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbCashless, 1)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbBillValidator, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeMdbAudit, 0)
        || !facade->setup(line, QString(), Payment::ProtocolTypeExecutiveChangeGiver, 0))
        return QStringLiteral("payment set-up failed");
    // As the user interface connects them.
    QObject::connect(m_gui->machine(), &Machine::leftInitState, facade, &Payment::onMachineLeftInitState);
    AbstractCupSensor const *sensor = cupSensor();
    if (!sensor || sensor->cupSensorType() != AbstractCupSensor::CupSensorTypeSimulated)
        return QStringLiteral("no simulated cup sensor");
    return QString();
}

Payment *BridgeTestEnvironment::payment() const { return m_gui->environment()->payment(); }

AbstractCupSensor *BridgeTestEnvironment::cupSensor() const { return m_gui->environment()->cupSensor(); }

bool BridgeTestEnvironment::setCupPresent(bool present)
{
    AbstractCupSensor const *sensor = cupSensor();
    // The sensor keeps the file open and reads it again from its start every second.
    return sensor && bridgetestenvironment::writeSensorValue(bridgetestenvironment::sensorFile(m_sensorFolder), present)
        && QTest::qWaitFor([sensor, present] { return sensor->isCupPresent() == present; }, 30000);
}

void BridgeTestEnvironment::setPlatform(int platform) { m_gui->environment()->setPlatform(platform); }

void BridgeTestEnvironment::setOperatingSystem(HardwareEnvironment::OperatingSystem system)
{
    m_gui->environment()->setOperatingSystem(system);
}

bool BridgeTestEnvironment::openMachineDatabase()
{
    MachineDatabase *database = m_gui->machine()->machineDatabase();
    if (database->dbConst().isOpen())
        return true;
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    QString const folder = Path::instance()->machineDatabasePath();
    return QDir().mkpath(folder)
        && database->open(folder + QStringLiteral("machine.sqlite"), AbstractDatabase::CreateIfMissing);
}

QString BridgeTestEnvironment::machineDatabaseFile() const
{
    return m_gui->machine()->machineDatabase()->fileInfoConst().absoluteFilePath();
}

bool BridgeTestEnvironment::load(QString const &file)
{
    ConfigurationManager *configurations = m_gui->configurationManager();
    return configurations->setConfigurationGroup(file)
        && configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId)
        && m_gui->configuration() != nullptr;
}

bool BridgeTestEnvironment::loadFirstGroup() { return load(m_gui->groupFile()); }

bool BridgeTestEnvironment::loadSecondGroup()
{
    if (m_secondGroupFile.isEmpty()) {
        ConfigurationGroupFixture group;
        group.modelName = m_gui->environment()->databaseModelName();
        group.loadable = true;
        QString const file
            = m_gui->configurationManager()->configurationGroupsFolder() + QStringLiteral("Second.sqlite");
        QString error;
        if (!group.writePlain(file, &error)) {
            qWarning("BridgeTestEnvironment: %s", qPrintable(error));
            return false;
        }
        m_secondGroupFile = file;
    }
    return load(m_secondGroupFile);
}

bool BridgeTestEnvironment::unloadGroup()
{
    m_gui->configurationManager()->resetConfigurationGroup();
    return m_gui->configuration() == nullptr && m_gui->configurationManager()->configurationGroup() == nullptr;
}

QString BridgeTestEnvironment::currentGroupFile() const
{
    ConfigurationManager const *configurations = m_gui->configurationManager();
    return configurations->configurationGroup()
        ? QFileInfo(configurations->configurationGroupPath().toLocalFile()).canonicalFilePath()
        : QString();
}

QString BridgeTestEnvironment::firstGroupFile() const { return QFileInfo(m_gui->groupFile()).canonicalFilePath(); }
