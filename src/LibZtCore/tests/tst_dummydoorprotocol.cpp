#include "LogCatcher.h"

#include "dadd/DoorDeviceFactory.h"
#include "dadd/DummyDoorProtocol.h"
#include "dadd/FakeDoorProtocol.h"

#include "LogLevel.h"
#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using core::dadd::DoorDeviceProtocolFactory;
using core::dadd::DummyDoorProtocol;
using Protocol = hardware::dadd::DoorDeviceProtocol;
using Call = std::function<void(Protocol &)>;
Q_DECLARE_METATYPE(Call)

namespace {

QString const NotSupported = QStringLiteral(" operation not supported on this platform!");

// The factory's protocol with the simulation switch as given; the switch and the protocol are reset after.
struct FactoryProtocol
{
    explicit FactoryProtocol(bool simulated)
    {
        zttools::envvar::EnvVars::CanBusSimulation.set(simulated);
        DoorDeviceProtocolFactory::resetForTests();
    }
    ~FactoryProtocol()
    {
        DoorDeviceProtocolFactory::resetForTests();
        zttools::envvar::EnvVars::CanBusSimulation.set(false);
    }
    Protocol *get() const { return DoorDeviceProtocolFactory::getDoorDeviceProtocol(); }
};

} // namespace

// The door protocol of a platform without a door controller: every request only logged, the firmware "N/A".
class TestDummyDoorProtocol : public QObject
{
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void firmwareVersion();
    void simulatedInstead();
};

void TestDummyDoorProtocol::operations_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("signature");

    QTest::newRow("microswitches") << Call([](Protocol &protocol) { protocol.microswitchesStatus(); })
                                   << "virtual void core::dadd::DummyDoorProtocol::microswitchesStatus()";
    QTest::newRow("start motor")
        << Call([](Protocol &protocol) {
               protocol.startMotor(hardware::dadd::DIRECTION_OPEN, { 80, 1500, 80, 500 });
           })
        << "virtual void core::dadd::DummyDoorProtocol::startMotor(hardware::dadd::MotorRotationDirection, const "
           "hardware::dadd::MovementProfile&)";
    QTest::newRow("stop motor") << Call([](Protocol &protocol) { protocol.stopMotor(); })
                                << "virtual void core::dadd::DummyDoorProtocol::stopMotor()";
    QTest::newRow("motor status") << Call([](Protocol &protocol) { protocol.motorStatus(); })
                                  << "virtual void core::dadd::DummyDoorProtocol::motorStatus()";
    // Nothing is supported, so a caller that sets only supported parameters sets none.
    QTest::newRow("supported parameters")
        << Call([](Protocol &protocol) { QVERIFY(protocol.supportedParameters().isEmpty()); })
        << "virtual std::vector<hardware::dadd::DeviceParameterType> "
           "core::dadd::DummyDoorProtocol::supportedParameters() const";
    QTest::newRow("set parameter")
        << Call([](Protocol &protocol) { protocol.setParameter(hardware::dadd::DeviceParameterType(0), 3, 250); })
        << "virtual void core::dadd::DummyDoorProtocol::setParameter(hardware::dadd::DeviceParameterType, "
           "hardware::dadd::DeviceParameterNumber, hardware::dadd::DeviceParameterValue)";
}

void TestDummyDoorProtocol::operations()
{
    QFETCH(Call, call);
    QFETCH(QString, signature);

    DummyDoorProtocol protocol;
    QSignalSpy firmware(&protocol, &Protocol::firmwareVersion);
    LogCatcher catcher;
    call(protocol);
    QStringList const lines = catcher.messages().filter(NotSupported);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().trimmed(), signature + NotSupported);
    QCOMPARE(catcher.count(signature + NotSupported, LogLevel::Info), 1);
    QCOMPARE(firmware.count(), 0);
}

void TestDummyDoorProtocol::firmwareVersion()
{
    FactoryProtocol factory(false);
    auto *protocol = qobject_cast<DummyDoorProtocol *>(factory.get());
    QVERIFY(protocol);
    QSignalSpy firmware(protocol, &Protocol::firmwareVersion);
    LogCatcher catcher;
    // Announced within each call, without a log line.
    protocol->fetchFirmwareVersion();
    QCOMPARE(firmware.count(), 1);
    protocol->fetchFirmwareVersion();
    QCOMPARE(firmware.count(), 2);
    QCOMPARE(firmware.at(1).at(0).toString(), QStringLiteral("N/A"));
    QVERIFY(catcher.messages().filter(NotSupported).isEmpty());
}

void TestDummyDoorProtocol::simulatedInstead()
{
    FactoryProtocol factory(true);
    Protocol *protocol = factory.get();
    QVERIFY(qobject_cast<core::dadd::FakeDoorProtocol *>(protocol));
    LogCatcher catcher;
    protocol->microswitchesStatus();
    protocol->motorStatus();
    protocol->fetchFirmwareVersion();
    QVERIFY(catcher.messages().filter(NotSupported).isEmpty());
}

QTEST_GUILESS_MAIN(TestDummyDoorProtocol)
#include "tst_dummydoorprotocol.moc"
