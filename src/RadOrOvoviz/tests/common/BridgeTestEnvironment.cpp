#include "BridgeTestEnvironment.h"

#include "ConfigurationGroupFixture.h"
#include "SimulatedCanBus.h"
#include "TestGuiEnvironment.h"
#include "TestVeltaMiravelProtocol.h"

#include "HardwareEnvironment.h"
#include "HardwareInterface.h"
#include "InputsOutputs.h"
#include "bridge/Bridge.h"
#include "canbus/CanBus.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/SerializedSetting.h"
#include "coreenvironment/CoreEnvironment.h"
#include "cupsensor/AbstractCupSensor.h"
#include "database/ConfigurationGroupDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Canister.h"

#include "LogManager.h"
#include "Path.h"
#include "database/MachineDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSqlError>
#include <QSqlQuery>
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
        prepare, GuiManagerFixture::defaultModelSettings(), model, extraCoreModules, machineFitStatements());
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

QStringList BridgeTestEnvironment::machineFitStatements()
{
    // The canister products by rank: 1 milk, 2 espresso, 3 sugar. Only the milk canister keeps a cold pump: a
    // canister takes a pump of a water cycle other than the cold one as its main pump.
    QString const rank
        = QStringLiteral("(SELECT COUNT(*) FROM Canister_Product cp WHERE cp.id_canister_product <= %1)");
    QString const productOfRank
        = QStringLiteral("(SELECT id_canister_product FROM Canister_Product ORDER BY id_canister_product LIMIT 1 "
                         "OFFSET %1)");
    QString const ingredientsOf = QStringLiteral("UPDATE Ingredient SET id_canister_product = %1 WHERE id_ingredient "
                                                 "IN (SELECT id_ingredient FROM %2)");
    QString const firstTea = QStringLiteral("(SELECT MIN(id_preparation) FROM Tea_Brewer_Preparation_Step)");
    QString const lastRecipe = QStringLiteral("(SELECT MAX(id_recipe) FROM Recipe_link_Preparation)");
    QString const lastRecipeWater
        = QStringLiteral("(SELECT MAX(o.id_preparation) FROM Only_Water_Preparation_Step o JOIN "
                         "Recipe_link_Preparation l ON l.id_preparation = o.id_preparation WHERE l.id_recipe = %1)")
              .arg(lastRecipe);
    return QStringList {
        // No pump of this machine serves a Tossani step: they go, each chain closed over them.
        QStringLiteral("UPDATE Recipe_link_Preparation SET previous_id_preparation = (SELECT "
                       "removed.previous_id_preparation FROM Recipe_link_Preparation removed WHERE "
                       "removed.id_preparation = Recipe_link_Preparation.previous_id_preparation) WHERE "
                       "previous_id_preparation IN (SELECT id_preparation FROM Tossani_Preparation_Step)"),
        QStringLiteral("DELETE FROM Recipe_link_Preparation WHERE id_preparation IN (SELECT id_preparation FROM "
                       "Tossani_Preparation_Step)"),
        QStringLiteral("DELETE FROM Preparation_Step_Adjustment WHERE id_preparation IN (SELECT id_preparation FROM "
                       "Tossani_Preparation_Step)"),
        QStringLiteral("DELETE FROM Preparation_Step WHERE id_preparation IN (SELECT id_preparation FROM "
                       "Tossani_Preparation_Step)"),
        QStringLiteral("DELETE FROM Tossani_Preparation_Step"),
        // Nor a tea step. The group keeps one, as its example of the kind, in the last recipe, which no fixture
        // beverage uses: the first tea step trades its kind with that recipe's water-only step; the other tea steps
        // become water-only steps.
        QStringLiteral("INSERT INTO Tea_Brewer_Preparation_Step (id_preparation, infusion_time) SELECT %1, "
                       "infusion_time FROM Tea_Brewer_Preparation_Step WHERE id_preparation = %2 AND %1 IS NOT NULL")
            .arg(lastRecipeWater, firstTea),
        QStringLiteral("DELETE FROM Only_Water_Preparation_Step WHERE id_preparation IN (SELECT id_preparation FROM "
                       "Tea_Brewer_Preparation_Step)"),
        QStringLiteral("INSERT INTO Only_Water_Preparation_Step (id_preparation, logical_id) SELECT id_preparation, "
                       "%1 FROM Tea_Brewer_Preparation_Step WHERE id_preparation NOT IN (SELECT id_preparation FROM "
                       "Recipe_link_Preparation WHERE id_recipe = %2)")
            .arg(int(InputsOutputs::Instant2Pump))
            .arg(lastRecipe),
        QStringLiteral("DELETE FROM Tea_Brewer_Preparation_Step WHERE id_preparation IN (SELECT id_preparation FROM "
                       "Only_Water_Preparation_Step)"),
        QStringLiteral("UPDATE Preparation_Step SET type = CASE WHEN id_preparation IN (SELECT id_preparation FROM "
                       "Tea_Brewer_Preparation_Step) THEN %1 ELSE %2 END WHERE id_preparation IN (SELECT "
                       "id_preparation FROM Tea_Brewer_Preparation_Step UNION SELECT id_preparation FROM "
                       "Only_Water_Preparation_Step)")
            .arg(int(AbstractPreparationStep::TeaBrewerPreparation))
            .arg(int(AbstractPreparationStep::WaterOnlyPreparation)),
        // The dry sugar drops first: a recipe's dry-sugar step moves to the head of its chain.
        QStringLiteral("UPDATE Recipe_link_Preparation SET previous_id_preparation = (SELECT s.previous_id_preparation "
                       "FROM Recipe_link_Preparation s WHERE s.id_preparation = "
                       "Recipe_link_Preparation.previous_id_preparation) WHERE previous_id_preparation IN (SELECT "
                       "s.id_preparation FROM Recipe_link_Preparation s JOIN Dry_Sugar_Preparation_Step d ON "
                       "d.id_preparation = s.id_preparation WHERE s.previous_id_preparation IS NOT NULL)"),
        QStringLiteral("UPDATE Recipe_link_Preparation SET previous_id_preparation = (SELECT s.id_preparation FROM "
                       "Recipe_link_Preparation s JOIN Dry_Sugar_Preparation_Step d ON d.id_preparation = "
                       "s.id_preparation WHERE s.id_recipe = Recipe_link_Preparation.id_recipe) WHERE "
                       "previous_id_preparation IS NULL AND id_recipe IN (SELECT s.id_recipe FROM "
                       "Recipe_link_Preparation s JOIN Dry_Sugar_Preparation_Step d ON d.id_preparation = "
                       "s.id_preparation WHERE s.previous_id_preparation IS NOT NULL)"),
        QStringLiteral("UPDATE Recipe_link_Preparation SET previous_id_preparation = NULL WHERE id_preparation IN "
                       "(SELECT id_preparation FROM Dry_Sugar_Preparation_Step)"),
        // Each new pump a copy of the machine's first instant pump under its own logical id.
        QStringLiteral("INSERT INTO Pump (id_physical_machine, logical_id, name, pump_output, mixer_physical_output, "
                       "calibration_min, calibration_max, boiler, nozzle, cycle) SELECT p.id_physical_machine, "
                       "v.column1, 'pump-' || v.column1, p.pump_output, p.mixer_physical_output, p.calibration_min, "
                       "p.calibration_max, p.boiler, p.nozzle, p.cycle FROM Pump p, (VALUES (%1), (%2)) v WHERE "
                       "p.logical_id = %3")
            .arg(int(InputsOutputs::NoPump))
            .arg(int(InputsOutputs::EspressoPump))
            .arg(int(InputsOutputs::Instant1Pump)),
        QStringLiteral("UPDATE Canister SET logical_id = CASE %1 WHEN 1 THEN %2 WHEN 2 THEN %3 ELSE %4 END, "
                       "logical_pump_id = CASE %1 WHEN 1 THEN %5 WHEN 2 THEN %6 ELSE %7 END, logical_cold_pump_id = "
                       "CASE %1 WHEN 1 THEN logical_cold_pump_id ELSE 0 END")
            .arg(rank.arg(QStringLiteral("Canister.id_canister_product")))
            .arg(int(Canister::MilkCanister))
            .arg(int(Canister::EspressoCanister))
            .arg(int(Canister::SugarCanister))
            .arg(int(InputsOutputs::Instant1Pump))
            .arg(int(InputsOutputs::EspressoPump))
            .arg(int(InputsOutputs::NoPump)),
        ingredientsOf.arg(productOfRank.arg(0), QStringLiteral("Instant_Ingredient")),
        ingredientsOf.arg(productOfRank.arg(1), QStringLiteral("Espresso_Ingredient")),
        ingredientsOf.arg(productOfRank.arg(2), QStringLiteral("Dry_Sugar_Ingredient")),
        ingredientsOf.arg(productOfRank.arg(2), QStringLiteral("Syrup_Ingredient")),
        QStringLiteral("UPDATE Ingredient SET id_canister = (SELECT logical_id FROM Canister c WHERE "
                       "c.id_canister_product = Ingredient.id_canister_product LIMIT 1)"),
        QStringLiteral("UPDATE Only_Water_Preparation_Step SET logical_id = %1").arg(int(InputsOutputs::Instant2Pump)),
    };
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
        group.statements = machineFitStatements();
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

QString BridgeTestEnvironment::openEncipheredVault(QTemporaryDir const &folder)
{
    ConfigurationManager *const manager = m_gui->configurationManager();
    ConfigurationGroupFixture group;
    group.modelName = m_gui->environment()->databaseModelName();
    group.loadable = true;
    ConfigurationGroupFixture::Files const built = group.build(folder.path(), QStringLiteral("Vault"), true, &m_error);
    if (built.enciphered.isEmpty())
        return QString();
    QString const vault
        = manager->configurationGroupsFolder() + QStringLiteral("Vault.") + ConfigurationGroup::EncryptedFileSuffix;
    QFile::remove(vault);
    if (!QFile::copy(built.enciphered, vault)) {
        m_error = QStringLiteral("%1 not copied to %2").arg(built.enciphered, vault);
        return QString();
    }
    zttools::envvar::EnvVars::EncryptedConfig.set(true);
    if (!manager->setConfigurationGroup(vault)
        || !manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId)) {
        m_error = QStringLiteral("%1 not opened").arg(vault);
        return QString();
    }
    return vault;
}

QString BridgeTestEnvironment::currentGroupFile() const
{
    ConfigurationManager const *configurations = m_gui->configurationManager();
    return configurations->configurationGroup()
        ? QFileInfo(configurations->configurationGroupPath().toLocalFile()).canonicalFilePath()
        : QString();
}

QString BridgeTestEnvironment::firstGroupFile() const { return QFileInfo(m_gui->groupFile()).canonicalFilePath(); }

bool BridgeTestEnvironment::runOnGroup(QStringList const &statements) const
{
    ConfigurationGroupDatabase *const group = gCoreEnv->configurationGroup();
    QSqlQuery query(group->db());
    for (QString const &statement : statements) {
        if (!query.exec(statement)) {
            qWarning() << statement << query.lastError().text();
            return false;
        }
    }
    group->queryExecuted();
    return true;
}

QStringList BridgeTestEnvironment::refuseWrites(QString const &table)
{
    QStringList statements;
    for (char const *event : { "INSERT", "UPDATE" }) {
        statements << QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, "
                                     "'refused'); END")
                          .arg(QLatin1String(event), table);
    }
    return statements;
}

QStringList BridgeTestEnvironment::allowWrites(QString const &table)
{
    return { QStringLiteral("DROP TRIGGER IF EXISTS refuse_INSERT_%1").arg(table),
        QStringLiteral("DROP TRIGGER IF EXISTS refuse_UPDATE_%1").arg(table) };
}

QStringList BridgeTestEnvironment::modulesUnlikeTheFile() const
{
    Configuration *const configuration = gCoreEnv->configuration();
    if (!configuration)
        return {};
    QStringList unlike;
    QSqlQuery query(gCoreEnv->configurationGroup()->db());
    query.prepare(QStringLiteral("SELECT module, data FROM Json_Persistent_Settings WHERE id_configuration = ?"));
    query.addBindValue(configuration->id());
    if (!query.exec())
        return { query.lastError().text() };
    while (query.next()) {
        QString const module = query.value(0).toString().section(QLatin1Char(':'), 1);
        QJsonObject const stored = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).object();
        if (configuration->serializedSetting(module)->content() != stored)
            unlike << module;
    }
    return unlike;
}
