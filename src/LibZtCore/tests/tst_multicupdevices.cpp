/*
 * Exercises the multicup device tree first as lone objects and then inside a machine on a board
 * fixture. In the first part the tests call setters directly and compare the signals, texts and
 * JSON that result. With the fixture, values enter through the machine's local virtual database or
 * a request to the machine, and the tests follow them to device states, queued sounds or sent
 * words. In a new tree a device's position in the list equals its type number, which several tests
 * use as an index. Connection texts count columns from 1, while lists and status bits count from
 * 0.
 */
#include "CanWords.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "MulticupReportingDatabase.h"
#include "VeltaMiravelBoardFixture.h"

#include "configuration/PhysicalMachine.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MultiCupCupColumnDevice.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupManager.h"
#include "sound/SoundEmitter.h"

#include <QSignalSpy>
#include <QTest>

using multicup::AbstractMultiCupDevice;
using multicup::MultiCupCupColumnDevice;
using multicup::MultiCupDevice;
using Device = AbstractMultiCupDevice;
using VDB = VirtualDB;

// The multicup module's device tree, its columns' connections and the board reports that feed them.
class TestMulticupDevices : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, initTestCase once before the rest,
    // and pairs a test with its table by the _data suffix. A table renamed without its test would
    // leave the QFETCH lines with no data.
    void initTestCase();
    void deviceNames_data();
    void deviceNames();
    void statusTexts_data();
    void statusTexts();
    void treeAndStatuses();
    void columnStates();
    void clawBuzzerAndInactivity();
    void startUpParameters();
    void parametersSentOnRequest();
    void connectionsText_data();
    void connectionsText();
    void connectionsWrittenBack();
    void boardReports();
};

// The enums travel as signal arguments. QSignalSpy can record them, and value() can read them
// back, when Qt knows the types; the lookup goes by name, hence the fully qualified names.
void TestMulticupDevices::initTestCase()
{
    // As the GUI environment does.
    qRegisterMetaType<Device::AbstractMultiCupDevicesType>(
        "multicup::AbstractMultiCupDevice::AbstractMultiCupDevicesType");
    qRegisterMetaType<Device::AbstractMultiCupDeviceStatus>(
        "multicup::AbstractMultiCupDevice::AbstractMultiCupDeviceStatus");
    qRegisterMetaType<MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumns>(
        "multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumns");
    qRegisterMetaType<MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumnsState>(
        "multicup::MultiCupCupColumnDevice::MultiCupCupColumnDeviceColumnsState");
}

// Types 0 to 4 have a name; 5 and -1 lie just outside that range and must give an empty text.
void TestMulticupDevices::deviceNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("main") << 0 << "MultiCup module";
    QTest::newRow("drop") << 1 << "Cup Drop module";
    QTest::newRow("claw") << 2 << "Cup Claw module";
    QTest::newRow("columns") << 3 << "Cup Columns module";
    QTest::newRow("block") << 4 << "Cup Block Columns module";
    QTest::newRow("count is no device") << 5 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestMulticupDevices::deviceNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QCOMPARE(AbstractMultiCupDevice::typeToString(type), name);
    // Rows 5 and -1 stop here, since QList::at() must not get an index outside the list. For the
    // others the name property of the real device has to agree with the static lookup.
    if (type >= 0 && type < Device::CupSubDevicesNumber) {
        MultiCupDevice main;
        QCOMPARE(main.subDevices().at(type)->property("name").toString(), name);
    }
}

// The status numbers have gaps: 3 and 28 are the first values past two runs of known ones and must
// give an empty text.
void TestMulticupDevices::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Undefined";
    QTest::newRow("1") << 1 << "Not Present";
    QTest::newRow("2") << 2 << "Not Configured";
    QTest::newRow("3 unknown") << 3 << "";
    QTest::newRow("10") << 10 << "Ready";
    QTest::newRow("11") << 11 << "Moving";
    QTest::newRow("20") << 20 << "Error";
    QTest::newRow("21") << 21 << "Motor Error";
    QTest::newRow("22") << 22 << "Motor Over Current Error";
    QTest::newRow("23") << 23 << "Motor Blocked";
    QTest::newRow("24") << 24 << "Encoder Error";
    QTest::newRow("25") << 25 << "Timeout Error";
    QTest::newRow("26") << 26 << "Home Switch Error";
    QTest::newRow("27") << 27 << "Position Switch Error";
    QTest::newRow("28 unknown") << 28 << "";
}

void TestMulticupDevices::statusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    AbstractMultiCupDevice device;
    QString answer;
    // The call goes by name through the meta-object, so it works only while statusToString is a
    // slot or marked invokable; a plain C++ call would not notice that loss.
    QVERIFY(QMetaObject::invokeMethod(&device, "statusToString", Q_RETURN_ARG(QString, answer), Q_ARG(int, status)));
    QCOMPARE(answer, text);
}

// Works through one tree in sequence, and the later sizes build on the earlier ones: 5 devices at
// first, still 5 after the refused type 7, 6 after the second block.
void TestMulticupDevices::treeAndStatuses()
{
    MultiCupDevice main;
    QList<AbstractMultiCupDevice *> const devices = main.subDevices();
    QCOMPARE(devices.size(), 5);
    // The root lists itself first, so a loop over subDevices() handles the main device as well.
    QCOMPARE(devices.first(), &main);
    for (int type = 0; type < Device::CupSubDevicesNumber; ++type) {
        QCOMPARE(int(devices.at(type)->type()), type);
        QCOMPARE(main.subDevice(Device::AbstractMultiCupDevicesType(type)), devices.at(type));
        QCOMPARE(main.subDeviceId(type), type);
        QCOMPARE(devices.at(type)->status(), Device::Undefined);
    }
    // The typed lookup gives null when the device exists but is of another class, as the claw does
    // here.
    QVERIFY(main.subDevice<MultiCupCupColumnDevice>(Device::CupColumn));
    QVERIFY(!main.subDevice<MultiCupCupColumnDevice>(Device::CupClaw));

    // A status is announced with the device's type, once per change.
    AbstractMultiCupDevice *drop = main.subDevice(Device::CupDrop);
    // Three calls make two signals: Ready is a change from Undefined, the second Ready changes
    // nothing, ErrorMotor is a change again. Entry 1 of the spy is therefore ErrorMotor, with the
    // device type as argument 0 and the status as argument 1.
    QSignalSpy changed(drop, &AbstractMultiCupDevice::statusChanged);
    drop->setStatus(Device::Ready);
    drop->setStatus(Device::Ready);
    drop->setStatus(Device::ErrorMotor);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).value<Device::AbstractMultiCupDevicesType>(), Device::CupDrop);
    QCOMPARE(changed.at(1).at(1).value<Device::AbstractMultiCupDeviceStatus>(), Device::ErrorMotor);
    QCOMPARE(drop->property("status").toInt(), int(Device::ErrorMotor));

    // In place before the two calls that must fail. The messages are compared as a whole list, so
    // an extra Error line would fail the test too.
    LogCatcher catcher;
    QCOMPARE(main.subDeviceId(Device::CupSubDevicesNumber), -1);
    QSignalSpy listChanged(&main, &MultiCupDevice::multicupSubDevicesStatusListChanged);
    main.addSubDevice(7);
    QCOMPARE(listChanged.count(), 0);
    QCOMPARE(main.subDevices().size(), 5);
    QCOMPARE(caughtMessages(catcher, LogLevel::Error),
        (QStringList { "int multicup::MultiCupDevice::subDeviceId(int) const Device of given type not found ",
            "void multicup::MultiCupDevice::addSubDevice(int) Wrong Multi Cup device 7 " }));
    // A second block is kept and freed with the tree.
    main.addSubDevice(Device::BlockColumn);
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(main.subDevices().size(), 6);
    // Two devices now share this type, at positions 4 and 5. The lookup answers the first one.
    QCOMPARE(main.subDeviceId(Device::BlockColumn), 4);
}

void TestMulticupDevices::columnStates()
{
    // Column states arrive as one bit field with bit 0 as the first column. The device compares it
    // with the states it holds and signals the columns that differ.
    MultiCupCupColumnDevice device;
    QSignalSpy changed(&device, &MultiCupCupColumnDevice::columnsStatusChanged);
    // Returns the column and state pairs signalled since the last call and empties the spy, so a
    // comparison sees one setColumnStatus() call.
    auto reported = [&changed] {
        QList<QPair<int, int>> list;
        for (QList<QVariant> const &arguments : qAsConst(changed))
            list.append({ arguments.at(0).toInt(), arguments.at(1).toInt() });
        changed.clear();
        return list;
    };
    device.setColumnStatus(0b00101);
    QCOMPARE(reported(), (QList<QPair<int, int>> { { 0, 1 }, { 2, 1 } }));
    device.setColumnStatus(0b00101);
    QCOMPARE(reported(), (QList<QPair<int, int>> {}));
    // Bits above the fifth column are not columns.
    device.setColumnStatus(0b1111111100);
    // The low five bits are 11100. Against the earlier 00101, column 0 goes off, 3 and 4 come on,
    // and 2 stays on without a signal.
    QCOMPARE(reported(), (QList<QPair<int, int>> { { 0, 0 }, { 3, 1 }, { 4, 1 } }));
    MultiCupCupColumnDevice::ColumnStates const states = device.columnStates();
    QList<bool> read;
    // Index 5 is one past the last column and must read as false.
    for (int index = 0; index < 6; ++index)
        read.append(MultiCupCupColumnDevice::columnsStatusFromBit(index, states));
    QCOMPARE(read, (QList<bool> { false, false, true, true, true, false }));
}

// The claw's status drives both the beeps queued at the sound emitter and the resetInactivityTimer
// signal. Moving and NonConfigured queue beeps, Ready and an error clear them, and the two changes
// to Ready are the ones that give the timer signal.
void TestMulticupDevices::clawBuzzerAndInactivity()
{
    VeltaMiravelBoardFixture fixture;
    Machine *machine = fixture.machine();
    SoundEmitter *emitter = machine->soundEmitter();
    QVERIFY(emitter);
    MultiCupDevice *main = machine->multicupManager()->device();
    AbstractMultiCupDevice *claw = main->subDevice(Device::CupClaw);
    QSignalSpy inactivity(claw, &AbstractMultiCupDevice::resetInactivityTimer);

    // Moving beeps; the worker may already be playing the first of the 60.
    claw->setStatus(Device::Moving);
    QVERIFY(emitter->queuedSounds() >= 59);
    QCOMPARE(inactivity.count(), 0);
    claw->setStatus(Device::Ready);
    QCOMPARE(emitter->queuedSounds(), 0);
    QCOMPARE(inactivity.count(), 1);
    claw->setStatus(Device::NonConfigured);
    QVERIFY(emitter->queuedSounds() >= 59);
    claw->setStatus(Device::ErrorMotorBlocked);
    QCOMPARE(emitter->queuedSounds(), 0);

    // Another device's change stops the beeps instead.
    claw->handleBuzzerNotification(true);
    QVERIFY(emitter->queuedSounds() >= 59);
    // The handler is called without any status change of the drop device, so the emptied queue is
    // the handler's own work.
    main->subDevice(Device::CupDrop)->handleStatusChanged();
    QCOMPARE(emitter->queuedSounds(), 0);

    // During a dispensing the claw moves silently.
    QVERIFY(machine->cpuStateMachine()->setState(CpuStateMachine::StateBeverageErogation, true));
    // A true from setState() does not mean that the state is reached yet, so the test waits for it
    // before moving the claw.
    QTRY_COMPARE(machine->cpuStateMachine()->state(), int(CpuStateMachine::StateBeverageErogation));
    claw->setStatus(Device::Moving);
    QCOMPARE(emitter->queuedSounds(), 0);
    claw->setStatus(Device::Ready);
    QCOMPARE(inactivity.count(), 2);
}

void TestMulticupDevices::startUpParameters()
{
    VeltaMiravelBoardFixture fixture;
    MultiCupDevice *main = fixture.machine()->multicupManager()->device();
    QList<QList<int>> expected;
    // A message is two words, the parameter's number and its value. The expected value is
    // LocalOffset plus that number, so a value read from the wrong parameter is noticed. Messages
    // are appended, and expected keeps those of earlier calls.
    auto add = [&expected](QList<VDB::VDB_Parameter> const &parameters) {
        for (VDB::VDB_Parameter parameter : parameters)
            expected.append({ int(parameter), NumberedDatabase::LocalOffset + int(parameter) });
    };
    add({ VDB::VDB_disableCupCatcher, VDB::VDB_eMCD_Set_TimePrelBicch, VDB::VDB_eMCD_Set_ValidData,
        VDB::VDB_eMCD_CupCatcherMotor_Pwm, VDB::VDB_eMCD_Set_BestPosition });
    QCOMPARE(canwords::take(main->createInitParameters()), expected);
    add({ VDB::VDB_eMCD_TEMForcellaCadutaBicchC1, VDB::VDB_eMCD_TEMForcellaCadutaBicchC2,
        VDB::VDB_eMCD_TEMForcellaCadutaBicchC3, VDB::VDB_eMCD_TEMForcellaCadutaBicchC4,
        VDB::VDB_eMCD_TEMForcellaCadutaBicchC5, VDB::VDB_eMCD_TDelayEMForcellaCadutaBicch });
    add({ VDB::VDB_eMCD_Set_TipoColBicch_Col1, VDB::VDB_eMCD_Set_TipoColBicch_Col2, VDB::VDB_eMCD_Set_TipoColBicch_Col3,
        VDB::VDB_eMCD_Set_TipoColBicch_Col4, VDB::VDB_eMCD_Set_TipoColBicch_Col5 });
    // These two devices add no messages of their own, although the full list of 5 + 6 + 5 = 16
    // messages does hold five parameters that differ by column.
    QVERIFY(main->subDevice(Device::CupColumn)->createInitParameters().isEmpty());
    QVERIFY(main->subDevice(Device::BlockColumn)->createInitParameters().isEmpty());
    QCOMPARE(canwords::take(main->createInitDeviceParameters()), expected);
    // The family protocol sends the same at start-up.
    QCOMPARE(canwords::take(fixture.protocol()->createInitMultiCupParameters()), expected);
}

void TestMulticupDevices::parametersSentOnRequest()
{
    VeltaMiravelBoardFixture fixture;
    Machine *machine = fixture.machine();
    multicup::MulticupManager *manager = machine->multicupManager();
    // Taken with the command word, because the fixture records sent messages with theirs. An empty
    // list would match right after forget() and prove nothing, so that is ruled out first.
    canwords::Words const expected = canwords::takeWithCommand(fixture.protocol()->createInitMultiCupParameters());
    QVERIFY(!expected.isEmpty());
    fixture.forget();
    QVERIFY(machine->updateMulticupDeviceParameters());
    QTRY_COMPARE(fixture.sent(), expected);

    // Saved settings applied on the board: the same messages again.
    fixture.forget();
    manager->setTimeAfterRemoveCup(321);
    QVERIFY(manager->saveSettings());
    QCOMPARE(manager->timeAfterRemoveCup(), 321);
    QTRY_COMPARE(fixture.sent(), expected);
}

// The texts are read for column 3, and entry i of types belongs to column i + 1. By default a
// column has type 1 to itself and 0 to the others, hence 0, 0, 1, 0, 0. A text that is not a
// readable array falls back as a whole; a bad element or member is passed over or becomes 0 by
// itself.
void TestMulticupDevices::connectionsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("types");
    QList<int> const defaults { 0, 0, 1, 0, 0 };
    QTest::newRow("empty text") << "" << defaults;
    QTest::newRow("empty array") << "[]" << defaults;
    QTest::newRow("invalid JSON") << "[{\"1\":2}" << defaults;
    QTest::newRow("an object") << "{\"1\":2}" << defaults;
    QTest::newRow("a number") << "3" << defaults;
    QTest::newRow("set") << "[{\"1\":0},{\"2\":2},{\"3\":1},{\"4\":5},{\"5\":3}]" << QList<int> { 0, 2, 1, 5, 3 };
    QTest::newRow("in any order, some left out") << "[{\"5\":4},{\"1\":1}]" << QList<int> { 1, 0, 1, 0, 4 };
    // An explicit 0 overrides the column's own default of 1, unlike an entry that is left out.
    QTest::newRow("the column itself cut") << "[{\"3\":0}]" << QList<int> { 0, 0, 0, 0, 0 };
    QTest::newRow("empty objects and other elements skipped")
        << "[{},7,\"x\",null,[{\"2\":3}],{\"2\":3}]" << QList<int> { 0, 3, 1, 0, 0 };
    QTest::newRow("names outside 1 to 5 or not numbers")
        << "[{\"0\":2},{\"6\":2},{\"-1\":2},{\"two\":2},{\"\":2},{\"4\":2}]" << QList<int> { 0, 0, 1, 2, 0 };
    QTest::newRow("a type that is no number is none") << "[{\"1\":\"2\"},{\"2\":true}]" << defaults;
    // The highest type accepted in this table is 5, in the row named set. Here 6, -1 and a number
    // too large for a 32-bit int become 0.
    QTest::newRow("a type outside the table is none") << "[{\"1\":6},{\"2\":-1},{\"4\":99999999999}]" << defaults;
    // A member named again after one holding an object or array: the parser would lose that object's memory,
    // so the whole text counts as damaged.
    QTest::newRow("a name repeated after an object, then damage")
        << QString::fromUtf8("[{\"\":{\"\":0},\"\":3},{\"\":\"\"{\xde\xe7:0}]") << defaults;
    // The second element alone would give column 2 a 3; it reads 0 because the whole text is given
    // up.
    QTest::newRow("a name repeated after an array") << "[{\"1\":[2],\"1\":2},{\"2\":3}]" << defaults;
}

void TestMulticupDevices::connectionsText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, types);
    multicup::Column column(1, 3, nullptr, text, false);
    QList<int> read;
    QList<multicup::ColumnConnection *> const connections = column.connectionList();
    QCOMPARE(connections.size(), 5);
    for (int index = 0; index < connections.size(); ++index) {
        QCOMPARE(connections.at(index)->column(), 3);
        QCOMPARE(connections.at(index)->connectedColumn(), index + 1);
        read.append(connections.at(index)->connection());
    }
    QCOMPARE(read, types);
    QCOMPARE(column.property("connections").toList().size(), 5);
    // Written back and read again, the connections stay.
    multicup::Column again(1, 3, nullptr, column.connectionsToJson(), false);
    // The two outputs are compared with each other and not with the input, which may be incomplete
    // or damaged.
    QCOMPARE(again.connectionsToJson(), column.connectionsToJson());
}

// The written form names the five columns in order, zeros included, whatever was left out of the
// text that was read.
void TestMulticupDevices::connectionsWrittenBack()
{
    multicup::Column fourth(1, 4, nullptr, QString(), false);
    QCOMPARE(fourth.connectionsToJson(), QStringLiteral("[{\"1\":0},{\"2\":0},{\"3\":0},{\"4\":1},{\"5\":0}]"));
    multicup::Column second(1, 2, nullptr, QString(), false);
    QSignalSpy changed(second.connectionList().at(2), &multicup::ColumnConnection::connectionChanged);
    // The property takes a text, and this one is stored as type 2. Entry 2 of the list is column
    // 3, so the 2 appears under the name 3.
    QVERIFY(second.connectionList().at(2)->setProperty("connection", QStringLiteral(">=1")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(second.connectionsToJson(), QStringLiteral("[{\"1\":0},{\"2\":1},{\"3\":2},{\"4\":0},{\"5\":0}]"));
    // Loading again replaces the connection objects and says so.
    QSignalSpy replaced(&second, &multicup::Column::connectionsChanged);
    // The object watched by changed leaves the list here, so connection pointers must be fetched
    // again after a load. An empty text brings back the defaults.
    second.setConnectionsFromJson(QString());
    QCOMPARE(replaced.count(), 1);
    QCOMPARE(second.connection(3), 0);
}

void TestMulticupDevices::boardReports()
{
    VeltaMiravelBoardFixture fixture;
    Machine *machine = fixture.machine();
    // The machine owns the new database. It is replaced before the raw pointer is taken, which
    // would otherwise point to the old one.
    machine->setLocalVirtualDatabase(std::make_unique<MulticupReportingDatabase>());
    AbstractLocalVirtualDatabase *database = machine->localVirtualDatabase();
    multicup::MulticupManager *manager = machine->multicupManager();
    MultiCupDevice *main = manager->device();
    // A change of the module reloads the manager's wiring: the spies come after it.
    fixture.physical()->setHasMulticup(true);
    struct Report
    {
        VDB::VDB_Parameter parameter;
        Device::AbstractMultiCupDevicesType device;
    };
    QList<Report> const reports { { VDB::VDB_eMCD_Sts_Gen_MCD, Device::MainDevice },
        { VDB::VDB_eMCD_Sts_ColBicch, Device::CupColumn }, { VDB::VDB_eMCD_Sts_Pinza, Device::CupClaw },
        { VDB::VDB_eMCD_Sts_SgBicch, Device::CupDrop }, { VDB::VDB_eMCD_Sts_BlkCol, Device::BlockColumn } };
    // The status alternates between 1 and 24, so neighbours in the table differ and a report that
    // lands on the wrong neighbour is noticed.
    int status = Device::NotPresent;
    for (Report const &report : reports) {
        database->storeLocalValue(report.parameter, status);
        QCOMPARE(int(main->subDevice(report.device)->status()), status);
        status = status == Device::NotPresent ? Device::ErrorEncoder : Device::NotPresent;
    }
    auto *columns = main->subDevice<MultiCupCupColumnDevice>(Device::CupColumn);
    database->storeLocalValue(VDB::VDB_eMCD_Sts_VuotoColBicch, 0b10010);
    // Bits 1 and 4 are set, which are the second and fifth columns.
    QCOMPARE(columns->columnStates(), (MultiCupCupColumnDevice::ColumnStates { { false, true, false, false, true } }));
    QSignalSpy version(manager, &multicup::MulticupManager::versionChanged);
    database->storeLocalValue(VDB::VDB_eMCD_MCD_Sw_Version, 0x4123);
    // The high byte 0x41 is the letter A and the low byte 0x23 is 35 tenths, hence 3.5A.
    QCOMPARE(manager->version(), QStringLiteral("3.5A"));

    // The cup-presence flags reach the manager only on a machine with the module.
    QSignalSpy blocked(manager, &multicup::MulticupManager::isCupBlockedInMulticupChanged);
    database->storeLocalValue(VDB::VDB_ePbi, 0x201);
    QVERIFY(manager->isCupBlockedInMulticup());
    // Of the values stored here, 0x201 sets the flag, 0x400 clears it and 0x001 leaves it as it
    // was. That makes two changes.
    database->storeLocalValue(VDB::VDB_ePbi, 0x001);
    QVERIFY(manager->isCupBlockedInMulticup());
    database->storeLocalValue(VDB::VDB_ePbi, 0x400);
    QVERIFY(!manager->isCupBlockedInMulticup());
    QCOMPARE(blocked.count(), 2);
    QCOMPARE(version.count(), 1);
    // The flag is false at this point, so a 0x200 that still got through would turn it true and be
    // seen.
    fixture.physical()->setHasMulticup(false);
    database->storeLocalValue(VDB::VDB_ePbi, 0x200);
    QVERIFY(!manager->isCupBlockedInMulticup());
}

// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestMulticupDevices)
#include "tst_multicupdevices.moc"
