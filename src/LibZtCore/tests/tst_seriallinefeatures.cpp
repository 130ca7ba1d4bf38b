#include "LogTestHelpers.h"
#include "TestCoreEnvironment.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/ConfigurationGroupDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "uart/UARTManager.h"
#include "uart/VSPProtocolSerialSettings.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(HardwareEnvironment::MachineModel)
Q_DECLARE_METATYPE(HardwareEnvironment::OperatingSystem)

namespace {

using Env = CoreEnvironment;

// A core environment whose machine holds the serial-line manager, with one active configuration.
struct MachineWithConfiguration
{
    MachineWithConfiguration()
        : fixture(options())
    {
        fixture.environment()->configurationManager()->installConfigurationGroup(&group);
    }

    static CoreEnvironmentOptions options()
    {
        CoreEnvironmentOptions options;
        options.coreModules = Env::ConfigurationManagerModule | Env::MachineModule | Env::PaymentModule;
        return options;
    }

    // The selection QR code is active with its mode on, on a machine that takes money.
    void setSelectionQrCode(Configuration &configuration, bool on) const
    {
        configuration.physicalMachine()->setHasCoin(true);
        configuration.generalSettings()->setQrcodeMode(on ? GeneralSettings::QRCodeOn : GeneralSettings::QRCodeOff);
        machine()->onSelectionQrCodeModeChanged();
    }

    Machine *machine() const { return fixture.environment()->machine(); }
    UARTManager *manager() const { return machine()->uartManager(); }
    void activate(Configuration *configuration) const
    {
        fixture.environment()->configurationManager()->installConfiguration(configuration);
    }

    ConfigurationGroup group;
    CoreEnvironmentFixture fixture;
};

// The reports of one provider, as "feature:enabled" texts.
class ProviderReports : public QObject
{
public:
    explicit ProviderReports(UARTEnvironmentProvider &provider)
    {
        connect(&provider, &UARTEnvironmentProvider::featureEnabled, this,
            [this](UARTSupportedFeature feature, bool enabled) {
                features << QStringLiteral("%1:%2").arg(int(feature)).arg(enabled);
            });
        connect(&provider, &UARTEnvironmentProvider::underTechnicalInterventionChanged, this,
            [this](bool under) { interventions << under; });
    }

    QStringList features;
    QList<bool> interventions;
};

} // namespace

class TestSerialLineFeatures : public QObject
{
    Q_OBJECT

private slots:
    void priorityOfTheWantedFeatures_data();
    void priorityOfTheWantedFeatures();
    void oneSignalPerChangeOfTheOwner();
    void technicalInterventionIsOnlyRecorded();
    void providerBelongsToTheManager();
    void providerReportsOnEachConfiguration();
    void providerFollowsTheMachineAndTheAuditSettings();
    void tivraTakesTheLineFromTheAudit();
    void remoteSelectionPort_data();
    void remoteSelectionPort();
    void remoteSelectionPortOfThisBuild();
};

void TestSerialLineFeatures::priorityOfTheWantedFeatures_data()
{
    QTest::addColumn<QList<int>>("wanted");
    QTest::addColumn<int>("active");

    QTest::newRow("none") << QList<int> {} << int(UARTFeatureNone);
    QTest::newRow("audit") << QList<int> { UARTFeatureAudit } << int(UARTFeatureAudit);
    QTest::newRow("qr code") << QList<int> { UARTFeatureSelectionQrCode } << int(UARTFeatureSelectionQrCode);
    QTest::newRow("tivra") << QList<int> { UARTFeatureTivra } << int(UARTFeatureTivra);
    QTest::newRow("audit and qr code") << QList<int> { UARTFeatureAudit, UARTFeatureSelectionQrCode }
                                       << int(UARTFeatureSelectionQrCode);
    QTest::newRow("audit and tivra") << QList<int> { UARTFeatureAudit, UARTFeatureTivra } << int(UARTFeatureTivra);
    QTest::newRow("tivra and qr code") << QList<int> { UARTFeatureTivra, UARTFeatureSelectionQrCode }
                                       << int(UARTFeatureTivra);
    QTest::newRow("all") << QList<int> { UARTFeatureSelectionQrCode, UARTFeatureAudit, UARTFeatureTivra }
                         << int(UARTFeatureTivra);
    QTest::newRow("none reported") << QList<int> { UARTFeatureNone, UARTFeatureAudit } << int(UARTFeatureAudit);
}

void TestSerialLineFeatures::priorityOfTheWantedFeatures()
{
    QFETCH(QList<int>, wanted);
    QFETCH(int, active);

    CoreEnvironmentFixture fixture;
    auto provider = std::make_unique<UARTEnvironmentProvider>(*fixture.environment());
    UARTEnvironmentProvider *reporter = provider.get();
    UARTManager manager(std::move(provider));
    QCOMPARE(manager.activeFeature(), UARTFeatureNone);
    for (int feature : wanted)
        emit reporter->featureEnabled(UARTSupportedFeature(feature), true);
    QCOMPARE(int(manager.activeFeature()), active);
    QVERIFY(!manager.isFeatureEnabled(UARTFeatureNone));
    for (int feature : wanted) {
        if (feature != UARTFeatureNone)
            QVERIFY(manager.isFeatureEnabled(UARTSupportedFeature(feature)));
    }
}

void TestSerialLineFeatures::oneSignalPerChangeOfTheOwner()
{
    CoreEnvironmentFixture fixture;
    auto provider = std::make_unique<UARTEnvironmentProvider>(*fixture.environment());
    UARTEnvironmentProvider *reporter = provider.get();
    UARTManager manager(std::move(provider));
    QSignalSpy changed(&manager, &UARTManager::activeFeatureChanged);

    // Selection by QR code and audit: the QR code owns the line; without it the audit takes it over.
    emit reporter->featureEnabled(UARTFeatureSelectionQrCode, true);
    emit reporter->featureEnabled(UARTFeatureAudit, true);
    QCOMPARE(manager.activeFeature(), UARTFeatureSelectionQrCode);
    QCOMPARE(changed.count(), 1);
    emit reporter->featureEnabled(UARTFeatureSelectionQrCode, false);
    QCOMPARE(manager.activeFeature(), UARTFeatureAudit);
    QCOMPARE(changed.count(), 2);

    // Reported twice, one entry; disabling what is not there re-runs the choice without a signal.
    emit reporter->featureEnabled(UARTFeatureAudit, true);
    emit reporter->featureEnabled(UARTFeatureTivra, false);
    QCOMPARE(changed.count(), 2);
    emit reporter->featureEnabled(UARTFeatureAudit, false);
    QCOMPARE(manager.activeFeature(), UARTFeatureNone);
    QVERIFY(!manager.isFeatureEnabled(UARTFeatureAudit));
    QCOMPARE(changed.count(), 3);

    manager.setActiveFeature(UARTFeatureNone);
    QCOMPARE(changed.count(), 3);
    manager.setActiveFeature(UARTFeatureTivra);
    QCOMPARE(changed.count(), 4);
}

void TestSerialLineFeatures::technicalInterventionIsOnlyRecorded()
{
    CoreEnvironmentFixture fixture;
    auto provider = std::make_unique<UARTEnvironmentProvider>(*fixture.environment());
    UARTEnvironmentProvider *reporter = provider.get();
    UARTManager manager(std::move(provider));
    emit reporter->featureEnabled(UARTFeatureAudit, true);
    QSignalSpy changed(&manager, &UARTManager::activeFeatureChanged);

    emit reporter->underTechnicalInterventionChanged(true);
    QVERIFY(manager.isUnderTechnicalIntervention());
    QCOMPARE(manager.activeFeature(), UARTFeatureAudit);
    emit reporter->underTechnicalInterventionChanged(false);
    QVERIFY(!manager.isUnderTechnicalIntervention());
    QCOMPARE(changed.count(), 0);
}

void TestSerialLineFeatures::providerBelongsToTheManager()
{
    CoreEnvironmentFixture fixture;
    auto provider = std::make_unique<UARTEnvironmentProvider>(*fixture.environment());
    QPointer<UARTEnvironmentProvider> watched(provider.get());
    auto manager = std::make_unique<UARTManager>(std::move(provider));
    QVERIFY(watched);
    QVERIFY(!watched->parent());
    manager.reset();
    QVERIFY(!watched);
}

void TestSerialLineFeatures::remoteSelectionPort_data()
{
    QTest::addColumn<HardwareEnvironment::MachineModel>("model");
    QTest::addColumn<int>("platform");
    QTest::addColumn<HardwareEnvironment::OperatingSystem>("os");
    QTest::addColumn<QString>("portName");
    QTest::addColumn<int>("baudRate");

    QTest::newRow("windows desktop") << HardwareEnvironment::NewFenzo << HardwareEnvironment::PlatformDesktop
                                     << HardwareEnvironment::Windows << "COM2" << 9600;
    QTest::newRow("linux desktop") << HardwareEnvironment::VeltaMiravel << HardwareEnvironment::PlatformDesktop
                                   << HardwareEnvironment::Linux << "/tmp/ttyS0" << 9600;
    QTest::newRow("board") << HardwareEnvironment::VeltaMiravel << HardwareEnvironment::PlatformBoard
                           << HardwareEnvironment::Linux << "/dev/ttymxc3" << 9600;
    QTest::newRow("tamber desktop") << HardwareEnvironment::Tamber << HardwareEnvironment::PlatformDesktop
                                    << HardwareEnvironment::Linux << QString() << 115200;
    QTest::newRow("tamber board") << HardwareEnvironment::Tamber << HardwareEnvironment::PlatformBoard
                                  << HardwareEnvironment::Linux << QString() << 115200;
}

void TestSerialLineFeatures::remoteSelectionPort()
{
    QFETCH(HardwareEnvironment::MachineModel, model);
    QFETCH(int, platform);
    QFETCH(HardwareEnvironment::OperatingSystem, os);
    QFETCH(QString, portName);
    QFETCH(int, baudRate);

    CoreEnvironmentOptions options;
    options.model = model;
    options.platform = platform;
    options.operatingSystem = os;
    options.coreModules = Env::MachineModule;
    CoreEnvironmentFixture fixture(options,
        std::make_unique<TestCoreSettings>(
            QByteArrayLiteral(R"({ "hardware": { "qrcodeModemSerialPath": "/dev/ttymxc3" } })")));
    VSPProtocolSerialSettings serial;
    QVERIFY(serial.portName().isEmpty());
    QCOMPARE(serial.baudRate(), 115200);
    serial.initFromSettings();
    QCOMPARE(serial.portName(), portName);
    QCOMPARE(serial.baudRate(), baudRate);

    // The machine hub reads them when it is made.
    VSPProtocolSerialSettings *machineSerial = fixture.environment()->machine()->vspProtocolSerialSettings();
    QCOMPARE(machineSerial->portName(), portName);
    QCOMPARE(machineSerial->baudRate(), baudRate);
}

void TestSerialLineFeatures::remoteSelectionPortOfThisBuild()
{
    // This build is a Linux desktop: its machine takes the Linux desktop port.
    QCOMPARE(HardwareEnvironment::getPlatformVariable(), HardwareEnvironment::PlatformDesktop);
    QCOMPARE(HardwareEnvironment::getOperatingSystemVariable(), HardwareEnvironment::Linux);

    // Without an environment nothing is known.
    VSPProtocolSerialSettings serial;
    serial.initFromSettings();
    QVERIFY(serial.portName().isEmpty());
    QCOMPARE(serial.baudRate(), 115200);
}

void TestSerialLineFeatures::providerReportsOnEachConfiguration()
{
    MachineWithConfiguration hub;
    UARTEnvironmentProvider provider(*hub.fixture.environment());
    ProviderReports reports(provider);
    QSignalSpy changed(hub.manager(), &UARTManager::activeFeatureChanged);

    // Made with the machine, before any configuration: nothing wanted.
    QCOMPARE(hub.manager()->activeFeature(), UARTFeatureNone);
    QVERIFY(reports.features.isEmpty());

    Configuration first(1, nullptr);
    first.statsAuditSettings()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    hub.activate(&first);
    // The three features in their order: QR code, Tivra, audit.
    QCOMPARE(reports.features, (QStringList { "1:0", "2:0", "0:1" }));
    QCOMPARE(hub.manager()->activeFeature(), UARTFeatureAudit);
    QCOMPARE(changed.count(), 1);

    // The machine re-announces its QR-code state on a configuration change: the provider's own report comes last.
    Configuration second(2, nullptr);
    hub.activate(&second);
    QCOMPARE(reports.features.mid(reports.features.size() - 3), (QStringList { "1:0", "2:0", "0:0" }));
    QCOMPARE(hub.manager()->activeFeature(), UARTFeatureNone);
    QCOMPARE(changed.count(), 2);

    // The intervention is reported once per machine signal, however many configurations came.
    emit hub.machine()->technicalInterventionStarted();
    QCOMPARE(reports.interventions, QList<bool> { true });
    QVERIFY(hub.manager()->isUnderTechnicalIntervention());
    emit hub.machine()->technicalInterventionFinished();
    QCOMPARE(reports.interventions, (QList<bool> { true, false }));
    QVERIFY(!hub.manager()->isUnderTechnicalIntervention());
    QCOMPARE(changed.count(), 2);

    qsizetype const reported = reports.features.size();
    hub.activate(nullptr);
    QCOMPARE(reports.features.size(), reported);
}

void TestSerialLineFeatures::providerFollowsTheMachineAndTheAuditSettings()
{
    MachineWithConfiguration hub;
    Configuration configuration(1, nullptr);
    configuration.statsAuditSettings()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
    hub.activate(&configuration);
    QSignalSpy changed(hub.manager(), &UARTManager::activeFeatureChanged);

    // Selection by QR code and audit: the QR code owns the line; without it the audit takes it over.
    hub.setSelectionQrCode(configuration, true);
    QVERIFY(hub.machine()->isSelectionQrCodeActive());
    QCOMPARE(hub.manager()->activeFeature(), UARTFeatureSelectionQrCode);
    QCOMPARE(changed.count(), 1);
    configuration.statsAuditSettings()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    QCOMPARE(hub.manager()->activeFeature(), UARTFeatureSelectionQrCode);
    QVERIFY(!hub.manager()->isFeatureEnabled(UARTFeatureAudit));
    QCOMPARE(changed.count(), 1);
    configuration.statsAuditSettings()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolEddcmp);
    hub.setSelectionQrCode(configuration, false);
    QCOMPARE(hub.manager()->activeFeature(), UARTFeatureAudit);
    QCOMPARE(changed.count(), 2);

    // A second activation of the same configuration connects nothing twice.
    UARTEnvironmentProvider provider(*hub.fixture.environment());
    ProviderReports reports(provider);
    hub.activate(&configuration);
    qsizetype const reported = reports.features.size();
    QVERIFY(reported >= 3);
    configuration.statsAuditSettings()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    QCOMPARE(reports.features.size(), reported + 3);
    emit hub.machine()->technicalInterventionStarted();
    QCOMPARE(reports.interventions, QList<bool> { true });
}

void TestSerialLineFeatures::tivraTakesTheLineFromTheAudit()
{
    zttools::envvar::EnvVars::Tivra.set(true);
    MachineWithConfiguration hub;
    Configuration configuration(1, nullptr);
    configuration.statsAuditSettings()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    hub.activate(&configuration);
    hub.setSelectionQrCode(configuration, true);
    zttools::envvar::EnvVars::Tivra.set(false);
    QCOMPARE(hub.manager()->activeFeature(), UARTFeatureTivra);
    QVERIFY(hub.manager()->isFeatureEnabled(UARTFeatureAudit));
    QVERIFY(hub.manager()->isFeatureEnabled(UARTFeatureSelectionQrCode));
}

QTEST_GUILESS_MAIN(TestSerialLineFeatures)
#include "tst_seriallinefeatures.moc"
