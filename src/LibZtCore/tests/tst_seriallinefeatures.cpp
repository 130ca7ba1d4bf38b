#include "LogTestHelpers.h"
#include "TestHardware.h"

#include "AbstractSettings.h"
#include "uart/UARTManager.h"
#include "uart/VSPProtocolSerialSettings.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(HardwareEnvironment::MachineModel)
Q_DECLARE_METATYPE(HardwareEnvironment::OperatingSystem)

class TestSerialLineFeatures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void priorityOfTheWantedFeatures_data();
    void priorityOfTheWantedFeatures();
    void oneSignalPerChangeOfTheOwner();
    void technicalInterventionIsOnlyRecorded();
    void providerBelongsToTheManager();
    void remoteSelectionPort_data();
    void remoteSelectionPort();
    void remoteSelectionPortOfThisBuild();

private:
    QTemporaryDir m_root;
};

void TestSerialLineFeatures::initTestCase()
{
    QVERIFY(m_root.isValid());
    initTestPaths(m_root);
    AbstractSettings::setSettings(QByteArrayLiteral("{\"hardware\":{\"qrcodeModemSerialPath\":\"/dev/ttymxc3\"}}"));
}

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

    auto provider = std::make_unique<UARTEnvironmentProvider>();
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
    auto provider = std::make_unique<UARTEnvironmentProvider>();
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
    auto provider = std::make_unique<UARTEnvironmentProvider>();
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
    auto provider = std::make_unique<UARTEnvironmentProvider>();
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

    TestHardwareSettings settings;
    TestHardwareEnvironment environment(model, &settings);
    environment.setPlatform(platform);
    environment.setOperatingSystem(os);
    VSPProtocolSerialSettings serial;
    QVERIFY(serial.portName().isEmpty());
    QCOMPARE(serial.baudRate(), 115200);
    serial.initFromSettings();
    QCOMPARE(serial.portName(), portName);
    QCOMPARE(serial.baudRate(), baudRate);
}

void TestSerialLineFeatures::remoteSelectionPortOfThisBuild()
{
    {
        TestHardwareSettings settings;
        TestHardwareEnvironment environment(HardwareEnvironment::NewFenzo, &settings);
        VSPProtocolSerialSettings serial;
        serial.initFromSettings();
        QCOMPARE(serial.portName(), QStringLiteral("/tmp/ttyS0"));
        QCOMPARE(serial.baudRate(), 9600);
    }
    // Without an environment nothing is known.
    VSPProtocolSerialSettings serial;
    serial.initFromSettings();
    QVERIFY(serial.portName().isEmpty());
    QCOMPARE(serial.baudRate(), 115200);
}

QTEST_GUILESS_MAIN(TestSerialLineFeatures)
#include "tst_seriallinefeatures.moc"
