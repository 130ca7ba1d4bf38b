/*
 * Plays the actuator board towards the machine's local database: SetParameter messages go in
 * through the protocol, and the tests read back the machine's state, the database's signals and
 * the debug log. The reads test takes the other direction and inspects the message the protocol
 * builds for the board. A test first prepares the machine, then attaches its spies and log
 * catcher, and only then sends the report, so that what it counts comes from the report alone. The
 * tables of stores and reads carry functions as well as numbers, so one test body serves many
 * parameters.
 */
#include "ErogationProtocolVeltaMiravel.h"
#include "FailureManagerAndConverterVeltaMiravel.h"
#include "VeltaMiravelLocalVirtualDatabase.h"

#include "BoardCommands.h"
#include "FamilyBoardFixture.h"
#include "LoadedBoardFixture.h"
#include "LogCatcher.h"
#include "TestCoreSettings.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "erogation/VacuumManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupManager.h"

#include "ActuatorBoardSettings.h"
#include "HardwareSettings.h"
#include "LogLevel.h"
#include "LogManager.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using F = FailureCommonList;
using IO = InputsOutputs;
using V = VirtualDB;
using multicup::AbstractMultiCupDevice;
using Database = VeltaMiravelLocalVirtualDatabase;
// Prepares the configuration and the machine before a store.
using Setup = std::function<void(Configuration *, Machine *)>;
// What a store changed, read back as a number.
using Probe = std::function<int(Machine *)>;

// QtTest keeps row values as meta-type data, so both function types must be declared before they
// can be columns. The declarations have to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Probe)

namespace {

constexpr int BoardSyrup1 = familyboard::Syrup1Output;
constexpr int BoardSyrup2 = familyboard::Syrup2Output;

// The fixture's loaded configuration on the fake board, the machine's database, protocol and failure converter
// the family's, made by the model settings' factories.
class FamilyBoard
{
public:
    FamilyBoard()
        : board(familyboard::make())
    {
    }

    Machine *machine() const { return board->machine(); }
    Configuration *configuration() const { return board->group->configuration(); }
    PhysicalMachine *physical() const { return board->physical(); }
    // The cast gives null if the machine holds a database of another class. createdByTheModel
    // checks for that; the other tests use the pointer directly.
    Database *database() const { return qobject_cast<Database *>(machine()->localVirtualDatabase()); }
    ErogationProtocolVeltaMiravel *protocol() const
    {
        return qobject_cast<ErogationProtocolVeltaMiravel *>(board->protocol());
    }
    multicup::MulticupManager *multicup() const { return machine()->multicupManager(); }

    // A SetParameter message of the board, decoded by the family's protocol as the stack delivers it (the
    // length word, then the parameter and its value).
    void report(int parameter, int value) const
    {
        // Each word goes out high byte first. The leading 4 is the size in bytes of the two words
        // after it, so a value of 0x0307 gives 00 04, the two parameter bytes, then 03 07.
        // Anything above 16 bits is cut off.
        QByteArray data;
        for (int word : { 4, parameter, value })
            data.append(char((word >> 8) & 0xFF)).append(char(word & 0xFF));
        auto message = QSharedPointer<CanMessage>::create(CanZt::Address::cpuBoard(), boardcommand::SetParameter);
        message->setSourceAddress(CanZt::Address::actuatorBoard());
        message->setData(data);
        // A failed QVERIFY leaves only this helper: the test is marked as failed, but its caller
        // runs on. The database has acted by the time this returns, so callers compare at once
        // without running an event loop.
        QVERIFY(protocol()->decodeCanMessage(message));
    }

    // Public because some tests reach past the accessors, to the bench for sending over the bus
    // and to the group for changing the current configuration.
    std::unique_ptr<LoadedBoardFixture> board;
};

// Returns the status as an int so that a Probe can pass it on. There is no null check: the
// multi-cup device and the asked sub-device must exist.
int subDeviceStatus(Machine *machine, AbstractMultiCupDevice::AbstractMultiCupDevicesType type)
{
    return int(machine->multicupManager()->device()->subDevice(type)->status());
}

} // namespace

// Holds no fixture of its own: every test, and every row of a table, builds a new FamilyBoard, so
// a stored value or raised failure cannot leak into the next one.
class TestVeltaMiravelLocalVirtualDatabase : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy keeps signal arguments as QVariants, so the pointer type timeToClean carries has
    // to be registered before a spy records it.
    void initTestCase() { qRegisterMetaType<TimeCleaning *>(); }
    void createdByTheModel();
    void cupPresence_data();
    void cupPresence();
    void syrupSplash_data();
    void syrupSplash();
    void stores_data();
    void stores();
    void storedThroughTheBus();
    void otherParametersToTheBase();
    void failureReports_data();
    void failureReports();
    void nothingBeforeAConfiguration();
    void reads_data();
    void reads();
};

// The machine owns the family's database, built with its two syrup rinse timers.
void TestVeltaMiravelLocalVirtualDatabase::createdByTheModel()
{
    FamilyBoard fixture;
    Database *database = fixture.database();
    QVERIFY(database);
    QCOMPARE(database->syrup1RinseTimer()->module(), CleaningSettings::RinsingSyrup);
    QCOMPARE(database->syrup2RinseTimer()->module(), CleaningSettings::RinsingSyrup);
    // Both timers report the same module, so only their component lists tell them apart. Each is
    // checked for its own output and against the other's, which would reveal swapped timers.
    QVERIFY(database->syrup1RinseTimer()->isComponentInCleaningList(IO::IOSyrup1Output));
    QVERIFY(!database->syrup1RinseTimer()->isComponentInCleaningList(IO::IOSyrup2Output));
    QVERIFY(database->syrup2RinseTimer()->isComponentInCleaningList(IO::IOSyrup2Output));
    QVERIFY(!database->syrup2RinseTimer()->isComponentInCleaningList(IO::IOSyrup1Output));
    // Without a QObject parent, the timer's lifetime does not come from Qt's object tree.
    QCOMPARE(database->syrup1RinseTimer()->parent(), nullptr);
}

void TestVeltaMiravelLocalVirtualDatabase::cupPresence_data()
{
    QTest::addColumn<bool>("multicup");
    QTest::addColumn<bool>("blockedBefore");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("blockedAfter");
    // The cup presence line and signal; empty: neither.
    QTest::addColumn<QString>("presence");
    QTest::newRow("no cup, no multi-cup") << false << false << 0 << false << "Cup Not Present";
    QTest::newRow("cup, no multi-cup") << false << false << 1 << false << "Cup Present";
    // Without the multi-cup unit the two high bits have no meaning of their own: 0x200 is simply a
    // value other than zero, so a cup is present and the blocked state stays as it was.
    QTest::newRow("blocked bit, no multi-cup") << false << false << 0x200 << false << "Cup Present";
    QTest::newRow("released bit, no multi-cup") << false << true << 0x400 << true << "Cup Present";
    // The cup bit is set here as well (0x201 is 0x200 plus 1), yet no presence is expected: a
    // blocked or released bit uses up the report.
    QTest::newRow("multi-cup blocks") << true << false << 0x201 << true << "";
    QTest::newRow("multi-cup releases") << true << true << 0x401 << false << "";
    // 0x600 holds both 0x200 and 0x400, and blocked takes precedence.
    QTest::newRow("multi-cup, both bits: blocked") << true << false << 0x600 << true << "";
    // With neither bit set the value is read as the cup sensor's, and a block set earlier remains.
    QTest::newRow("multi-cup, neither bit") << true << true << 1 << true << "Cup Present";
    QTest::newRow("multi-cup, no cup") << true << false << 0 << false << "Cup Not Present";
}

// The cup presence parameter: the multi-cup unit's blocked and released bits, or else the cup sensor's value.
void TestVeltaMiravelLocalVirtualDatabase::cupPresence()
{
    QFETCH(bool, multicup);
    QFETCH(bool, blockedBefore);
    QFETCH(int, value);
    QFETCH(bool, blockedAfter);
    QFETCH(QString, presence);
    FamilyBoard fixture;
    fixture.physical()->setHasMulticup(multicup);
    fixture.multicup()->setCupBlockedInMulticup(blockedBefore);
    QSignalSpy sensor(fixture.database(), &Database::cupSensorValueChanged);
    LogCatcher log;
    fixture.report(V::VDB_ePbi, value);
    QCOMPARE(fixture.multicup()->isCupBlockedInMulticup(), blockedAfter);
    // The text is matched as it is logged, spelling included. This shorter form counts both
    // outcomes; the check below adds a second space and the outcome.
    QCOMPARE(log.count(QStringLiteral("VDB ePbi Recevied: "), LogLevel::Debug), presence.isEmpty() ? 0 : 1);
    QCOMPARE(sensor.count(), presence.isEmpty() ? 0 : 1);
    // first() must not be called on an empty spy. The comparison above has already left the test
    // if the count was wrong.
    if (!presence.isEmpty()) {
        QVERIFY(log.contains(QStringLiteral("VDB ePbi Recevied:  ") + presence, LogLevel::Debug));
        // The signal carries the raw word, not a yes or no: 0x400 without a multi-cup unit arrives
        // as 0x400.
        QCOMPARE(sensor.first().first().value<ushort>(), ushort(value));
    }
}

void TestVeltaMiravelLocalVirtualDatabase::syrupSplash_data()
{
    QTest::addColumn<int>("value");
    // 1 or 2 the syrup timer, 0 none.
    QTest::addColumn<int>("timer");
    QTest::newRow("syrup 1") << BoardSyrup1 << 1;
    QTest::newRow("syrup 2") << BoardSyrup2 << 2;
    // Neither 59 nor 0 is one of the two syrup outputs, so no rinse is asked for.
    QTest::newRow("another output") << 59 << 0;
    QTest::newRow("zero") << 0 << 0;
}

// A syrup splash asks for the rinse of the syrup on that board output.
void TestVeltaMiravelLocalVirtualDatabase::syrupSplash()
{
    QFETCH(int, value);
    QFETCH(int, timer);
    FamilyBoard fixture;
    Database *database = fixture.database();
    QSignalSpy clean(database, &Database::timeToClean);
    fixture.report(V::VDB_eAttivatoSchizzoSciroppi, value);
    QCOMPARE(clean.count(), timer ? 1 : 0);
    if (timer) {
        // The pointer itself is compared, because both timers share the same cleaning module and
        // comparing modules would not notice the wrong syrup.
        TimeCleaning *expected = timer == 1 ? database->syrup1RinseTimer() : database->syrup2RinseTimer();
        QCOMPARE(clean.first().first().value<TimeCleaning *>(), expected);
    }
}

void TestVeltaMiravelLocalVirtualDatabase::stores_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<int>("expected");
    // Wrapped in Setup because a bare lambda has a type of its own, which would not match the
    // column. The same holds for the Probe objects in the rows.
    auto const none = Setup([](Configuration *, Machine *) {});
    // The id is captured by value: the probe runs from the table after this function has returned,
    // when a reference would dangle.
    auto const failure
        = [](F::FailureID id) { return Probe([id](Machine *m) { return int(m->failure(id)->isActive()); }); };
    // Raises the failure beforehand, so the row that reports 0 has something to clear. On a
    // machine without the failure it would pass even if the report were ignored.
    auto const raised
        = Setup([](Configuration *, Machine *m) { m->setFailureState(F::FailureNoCups7ozCheck, 1, true); });
    QTest::newRow("cup dispenser empty") << int(V::VDB_e1Mac) << 16 << none << failure(F::FailureNoCups7ozCheck) << 1;
    QTest::newRow("cup dispenser full") << int(V::VDB_e1Mac) << 0 << raised << failure(F::FailureNoCups7ozCheck) << 0;
    QTest::newRow("brewer initialising") << int(V::VDB_SetQ6100Phase) << int(Machine::Q6100_INIT_IN_PROGRESS) << none
                                         << Probe([](Machine *m) { return int(m->q6100Phase()); })
                                         << int(Machine::Q6100_INIT_IN_PROGRESS);
    QTest::newRow("brewer waiting") << int(V::VDB_SetQ6100Phase) << int(Machine::Q6100_WAIT_FOR_INIT) << none
                                    << Probe([](Machine *m) { return int(m->q6100Phase()); })
                                    << int(Machine::Q6100_WAIT_FOR_INIT);
    QTest::newRow("multi-cup main device")
        << int(V::VDB_eMCD_Sts_Gen_MCD) << int(AbstractMultiCupDevice::Moving) << none
        << Probe([](Machine *m) { return int(m->multicupManager()->device()->status()); })
        << int(AbstractMultiCupDevice::Moving);
    // Ties each status parameter to the sub-device it should reach. All four rows send the same
    // status, so they differ only in that routing.
    struct SubDevice
    {
        char const *name;
        V::VDB_Parameter parameter;
        AbstractMultiCupDevice::AbstractMultiCupDevicesType type;
    };
    for (SubDevice const &device :
        { SubDevice { "cup column", V::VDB_eMCD_Sts_ColBicch, AbstractMultiCupDevice::CupColumn },
            SubDevice { "cup claw", V::VDB_eMCD_Sts_Pinza, AbstractMultiCupDevice::CupClaw },
            SubDevice { "cup drop", V::VDB_eMCD_Sts_SgBicch, AbstractMultiCupDevice::CupDrop },
            SubDevice { "block column", V::VDB_eMCD_Sts_BlkCol, AbstractMultiCupDevice::BlockColumn } }) {
        // Copied out because device refers to a list that is gone after the loop, while the probe
        // that captures the type runs later.
        auto const type = device.type;
        // addRow formats its name, giving "multi-cup cup claw" and the like, where newRow takes a
        // finished string.
        QTest::addRow("multi-cup %s", device.name)
            << int(device.parameter) << int(AbstractMultiCupDevice::ErrorMotorBlocked) << none
            << Probe([type](Machine *m) { return subDeviceStatus(m, type); })
            << int(AbstractMultiCupDevice::ErrorMotorBlocked);
    }
    // One bit per column, the lowest for column 0: 0b10101 marks columns 0, 2 and 4.
    QTest::newRow("multi-cup columns")
        << int(V::VDB_eMCD_Sts_VuotoColBicch) << 0b10101 << none << Probe([](Machine *m) {
               auto const *column = m->multicupManager()->device()->subDevice<multicup::MultiCupCupColumnDevice>(
                   AbstractMultiCupDevice::CupColumn);
               // Packs the five states back into one number, column index into bit index: 1 | 4 |
               // 16 gives 21, which is 0b10101 again.
               int bits = 0;
               for (int index = 0; index < 5; ++index)
                   bits |= int(column->columnStates().at(std::size_t(index))) << index;
               return bits;
           })
        << 0b10101;
    // The high byte is a letter and the low byte a number whose two decimal digits are split by a
    // point: 'B' and 23 become "2.3B". A probe can only return a number, so it answers 1 when the
    // text matches.
    QTest::newRow("multi-cup version") << int(V::VDB_eMCD_MCD_Sw_Version) << (('B' << 8) | 23) << none
                                       << Probe([](Machine *m) {
                                              return int(m->multicupManager()->version() == QStringLiteral("2.3B"));
                                          })
                                       << 1;
    // Here both bytes are numbers, high byte first: 0x0307 reads as "3.7".
    QTest::newRow("vacuum version") << int(V::VDB_VacuumVersion) << 0x0307 << none << Probe([](Machine *m) {
        return int(m->vacuumManager()->firmwareVersion() == QStringLiteral("3.7"));
    }) << 1;
    QTest::newRow("vacuum pressure") << int(V::VDB_VacuumStatusPressure) << 6 << none
                                     << Probe([](Machine *m) { return m->vacuumManager()->vacuumPressureStatus(); })
                                     << 6;
    // Turns the multi-cup option off and still reads the claw's status, so the sub-device object
    // has to exist whatever the option says.
    QTest::newRow("multi-cup status without the unit")
        << int(V::VDB_eMCD_Sts_Pinza) << int(AbstractMultiCupDevice::Ready)
        << Setup([](Configuration *c, Machine *) { c->physicalMachine()->setHasMulticup(false); })
        << Probe([](Machine *m) { return subDeviceStatus(m, AbstractMultiCupDevice::CupClaw); })
        << int(AbstractMultiCupDevice::Ready);
}

// Each parameter of the family's own, as the board reports it, acts on the machine.
void TestVeltaMiravelLocalVirtualDatabase::stores()
{
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Setup, setup);
    QFETCH(Probe, probe);
    QFETCH(int, expected);
    FamilyBoard fixture;
    // Runs before the log catcher is created, so lines written by the preparation are not caught.
    setup(fixture.configuration(), fixture.machine());
    LogCatcher log;
    fixture.report(parameter, value);
    QCOMPARE(probe(fixture.machine()), expected);
    // The expected line starts with the full signature of storeLocalValue, so it must follow any
    // change to that logged text. The value is written in decimal: the vacuum version 0x0307
    // appears as 775.
    QVERIFY(log.contains(QStringLiteral("virtual void VeltaMiravelLocalVirtualDatabase::storeLocalValue(VirtualDB::"
                                        "VDB_Parameter, int) store parameter= %1 \"%2\" value = %3")
                             .arg(parameter)
                             .arg(CanZt::vdbToString(parameter))
                             .arg(value),
        LogLevel::Debug));
}

// The whole road: the board's message over the CAN stack to the dispensing manager and the protocol.
void TestVeltaMiravelLocalVirtualDatabase::storedThroughTheBus()
{
    FamilyBoard fixture;
    fixture.board->bench.sendFromBoard(boardcommand::SetParameter, { V::VDB_VacuumStatusPressure, 5 });
    // Delivery over the bus needs the event loop, so this comparison retries until the value
    // arrives or the time limit passes. A 5 cannot be a leftover, as the status is 0 when no
    // report has been stored.
    QTRY_COMPARE(fixture.machine()->vacuumManager()->vacuumPressureStatus(), 5);
}

// A parameter the family does not handle is the base's: the supply voltage reaches the machine.
void TestVeltaMiravelLocalVirtualDatabase::otherParametersToTheBase()
{
    FamilyBoard fixture;
    fixture.report(V::VdbCountrySupplyVoltage, 2);
    QCOMPARE(int(fixture.machine()->supplyVoltage()), 2);
}

void TestVeltaMiravelLocalVirtualDatabase::failureReports_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("detail");
    QTest::addColumn<bool>("active");
    // The failure's number doubles as the parameter number of the report. A detail other than
    // zero, 3 or 1 here, makes the failure active, and 0 clears it.
    QTest::newRow("solid waste full") << int(F::FailureWasteSolidFull) << 3 << true;
    QTest::newRow("solid waste cleared") << int(F::FailureWasteSolidFull) << 0 << false;
    QTest::newRow("vacuum pressure") << int(F::FailureVacuumPressure) << 1 << true;
    QTest::newRow("vacuum pressure at rest") << int(F::FailureVacuumPressure) << 0 << false;
}

// A board failure goes through the family's converter, which is its base's, into the machine's failure.
void TestVeltaMiravelLocalVirtualDatabase::failureReports()
{
    QFETCH(int, number);
    QFETCH(int, detail);
    QFETCH(bool, active);
    FamilyBoard fixture;
    auto *converter
        = qobject_cast<FailureManagerAndConverterVeltaMiravel *>(fixture.machine()->failureManagerAndConverter());
    QVERIFY(converter);
    auto const id = F::FailureID(number);
    // Starts from the opposite of the expected state: cleared when the report should raise the
    // failure, raised when it should clear it. A report without effect therefore fails the row.
    fixture.machine()->setFailureState(id, active ? 0 : 1, true);
    fixture.report(number, detail);
    QCOMPARE(fixture.machine()->failure(id)->isActive(), active);
}

// Before a configuration exists every report is dropped without a line and every read answers -1.
void TestVeltaMiravelLocalVirtualDatabase::nothingBeforeAConfiguration()
{
    FamilyBoard fixture;
    fixture.physical()->setHasMulticup(false);
    // The fixture comes with a loaded configuration, so the state without one is made by taking
    // the current one away. The database and the machine stay in use afterwards.
    fixture.board->group->makeCurrent(nullptr);
    Database *database = fixture.database();
    Machine *machine = fixture.machine();
    QSignalSpy sensor(database, &Database::cupSensorValueChanged);
    QSignalSpy clean(database, &Database::timeToClean);
    LogCatcher log;
    // Each of these parameters has a visible effect in the tests above when a configuration is
    // current, so the unchanged state below means the reports were dropped. They still count as
    // decoded: report() verifies that the protocol accepts each message.
    fixture.report(V::VDB_ePbi, 1);
    fixture.report(V::VDB_eAttivatoSchizzoSciroppi, BoardSyrup1);
    fixture.report(V::VDB_SetQ6100Phase, Machine::Q6100_INIT_IN_PROGRESS);
    fixture.report(V::VDB_VacuumStatusPressure, 6);
    fixture.report(V::VDB_eMCD_MCD_Sw_Version, 0x4117);
    QCOMPARE(sensor.count(), 0);
    QCOMPARE(clean.count(), 0);
    QCOMPARE(machine->q6100Phase(), Machine::Q6100_READY);
    QCOMPARE(machine->vacuumManager()->vacuumPressureStatus(), 0);
    // No level is given, so a line naming the class at any level fails the test. A stored
    // parameter would have logged one, as stores() expects.
    QVERIFY(!log.contains(QStringLiteral("VeltaMiravelLocalVirtualDatabase")));
    // Covers the family's own parameter and two of the base's. With a configuration, reads() gets
    // 204 and 2 for settings of those last two.
    for (V::VDB_Parameter parameter : { V::VDB_SetQ6100Phase, V::VdbCupSettlingTime, V::VdbEnableCupSensor })
        QCOMPARE(database->readLocalValue(parameter), -1);
}

void TestVeltaMiravelLocalVirtualDatabase::reads_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("expected");
    // True where the log should also say that the parameter is supported but gave no value.
    QTest::addColumn<bool>("withoutValue");
    // The one row where a value is sent, 1, and the log still says that none was returned.
    QTest::newRow("brewer phase") << int(V::VDB_SetQ6100Phase) << Setup([](Configuration *, Machine *) {}) << 1 << true;
    // The board gets the time in steps of ten milliseconds: 2040 ms is sent as 204.
    QTest::newRow("cup settling time, the base's") << int(
        V::VdbCupSettlingTime) << Setup([](Configuration *c, Machine *) {
        c->machineSettings()->cupDispenserSettings()->setMilliseconds(CupDispenserSettings::CupSettling, 2040);
    }) << 204 << false;
    QTest::newRow("cup sensor, the base's") << int(V::VdbEnableCupSensor) << Setup([](Configuration *c, Machine *) {
        c->physicalMachine()->setCupSensorMode(PhysicalMachine::CupSensorNotBlockingFailure);
    }) << 2 << false;
}

// What the board is sent for a parameter, through the protocol's SetParameter message.
void TestVeltaMiravelLocalVirtualDatabase::reads()
{
    QFETCH(int, parameter);
    QFETCH(Setup, setup);
    QFETCH(int, expected);
    QFETCH(bool, withoutValue);
    FamilyBoard fixture;
    setup(fixture.configuration(), fixture.machine());
    LogCatcher log;
    // The protocol hands over a raw pointer, and the unique_ptr deletes the message even when a
    // comparison leaves the test early.
    std::unique_ptr<CanMessage> message(fixture.protocol()->createSetParameterMessage(V::VDB_Parameter(parameter)));
    // The positions are byte offsets: the parameter fills bytes 0 and 1, the value bytes 2 and 3.
    // There is no leading length word as in the data report() builds.
    QCOMPARE(message->dataUnsignedShortAt(0), parameter);
    QCOMPARE(message->dataUnsignedShortAt(2), expected);
    QString const name = QStringLiteral("\"%1\"").arg(CanZt::vdbToString(parameter));
    QVERIFY(log.contains(QStringLiteral("virtual int VeltaMiravelLocalVirtualDatabase::readLocalValue(VirtualDB::"
                                        "VDB_Parameter) set parameter= %1 %2")
                             .arg(parameter)
                             .arg(name),
        LogLevel::Debug));
    // Compares the search result with the flag instead of just verifying it, so the rows with a
    // real value also prove that the line is absent.
    QCOMPARE(
        log.contains(
            QStringLiteral("AB requested parameter %1 %2 supported, but no value returned").arg(parameter).arg(name),
            LogLevel::Debug),
        withoutValue);
}

// Provides the QCoreApplication whose event loop storedThroughTheBus needs while it waits.
QTEST_GUILESS_MAIN(TestVeltaMiravelLocalVirtualDatabase)
#include "tst_veltamiravellocalvirtualdatabase.moc"
