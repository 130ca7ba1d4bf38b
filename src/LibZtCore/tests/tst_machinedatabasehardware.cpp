#include "LogTestHelpers.h"

#include "AbstractSettings.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogNode.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The settings of a model without a hardware controller.
class ModelSettings : public HardwareSettings
{
public:
    ModelSettings() { modelName = QStringLiteral("veltamiravel"); }
    AbstractHardwareController *createHardwareController() const override { return nullptr; }
};

} // namespace

// The machine database against a real hardware environment: model name, Dodivevav module, model
// subtype and supply voltage.
class TestMachineDatabaseHardware : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newFileFollowsTheHardware();
    void generalInformationSetsSubtypeAndVoltage();

private:
    QTemporaryDir m_root;
    std::unique_ptr<ModelSettings> m_settings;
    std::unique_ptr<HardwareEnvironment> m_environment;
};

void TestMachineDatabaseHardware::initTestCase()
{
    LogNode::instance();
    initTestPaths(m_root);
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{}}"));
    m_settings = std::make_unique<ModelSettings>();
    m_environment = std::make_unique<HardwareEnvironment>(HardwareEnvironment::VeltaMiravel, m_settings.get());
    m_environment->setHardwareModuleEnabled(HardwareEnvironment::DodivevavModule, true);
}

void TestMachineDatabaseHardware::cleanupTestCase()
{
    m_environment.reset();
    m_settings.reset();
}

void TestMachineDatabaseHardware::newFileFollowsTheHardware()
{
    Machine machine;
    QVERIFY(machine.machineDatabase()->open(
        m_root.filePath(QStringLiteral("hw/machine")), AbstractDatabase::CreateIfMissing));
    QSqlQuery query(machine.machineDatabase()->db());
    QVERIFY(
        query.exec(QStringLiteral("SELECT is_enabled, is_dhcp, ip_adress, bluetooth_name FROM Network_Informations")));
    QVERIFY(query.first());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toInt(), 0);
    QCOMPARE(query.value(2).toString(), QStringLiteral("192.168.0.10"));
    QCOMPARE(query.value(3).toString(), QStringLiteral("veltamiravel"));
}

void TestMachineDatabaseHardware::generalInformationSetsSubtypeAndVoltage()
{
    Machine machine;
    MachineDatabase *db = machine.machineDatabase();
    QVERIFY(db->open(m_root.filePath(QStringLiteral("general/machine")), AbstractDatabase::CreateIfMissing));
    m_settings->setModelSubtype(HardwareSettings::SubtypeVeltaMiravelPlus);
    QVERIFY(db->loadGeneralInformation(&machine));
    // No circuit is known to the model: the subtype is undefined and the factory set-up is due.
    QCOMPARE(m_settings->modelSubtype(), HardwareSettings::SubtypeUndefined);
    QVERIFY(machine.isFactoryFirstStart());
    // A VeltaMiravel with a voltage choice and no stored voltage runs on 230 V.
    QCOMPARE(machine.supplyVoltage(), 230);
}

QTEST_GUILESS_MAIN(TestMachineDatabaseHardware)
#include "tst_machinedatabasehardware.moc"
