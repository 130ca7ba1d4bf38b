/*
 * Checks that numeric codes of the multi-machine protocol map to fixed texts and that enumerators
 * keep fixed values. Two of the tests are data-driven: a data function fills a table of numbers
 * with expected texts, and the test of the same name runs once for each row. The rows for the
 * smaller enumerations share one table, where a selector column tells the dispatcher which text
 * function to call. The two remaining tests have no table and compare enumerators directly,
 * through Qt's meta-objects or as C++ constants. No state is kept between tests.
 */
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/MultiMachinesTypes.h"
#include "multimachines/RemoteDisplay.h"

#include "canbus/CanZt.h"

#include <QMetaEnum>
#include <QTest>

using namespace MultiMachines;

namespace {

// The text function of each enumeration of the multi-machine frames.
enum Enumeration
{
    // Counting starts at 0 here, and the number appears in the row names. Reordering these entries
    // renames rows but changes no result, since the same enumeration is used to write and to read
    // the column.
    MachineTypes,
    MachineModes,
    SelectionStatuses,
    DispensingStates,
    PaymentSystems,
    DataTransmissions,
    SelectionLayouts,
    Keys,
    LcdCommands
};

// Lets one test body serve functions with different parameter types. The value travels as a plain
// int and is cast only where the function takes an enumeration, so rows can also hold numbers that
// no enumerator has.
QString textOf(Enumeration enumeration, int value)
{
    switch (enumeration) {
    case MachineTypes:
        return machineTypeToString(value);
    case MachineModes:
        return machineModeToString(value);
    case SelectionStatuses:
        return selectionStatusToString(value);
    case DispensingStates:
        return selectionDispensingStateToString(value);
    case PaymentSystems:
        return paymentSystemTypeToString(value);
    case DataTransmissions:
        return dataTransmissionTypeToString(value);
    case SelectionLayouts:
        return BaseSlaveMachine::slaveSelectionTypeToString(BaseSlaveMachine::SlaveSelectionType(value));
    case Keys:
        return RemoteDisplay::keyCodeToString(RemoteDisplay::KeyCode(value));
    case LcdCommands:
        return RemoteDisplay::lcdCommandToString(RemoteDisplay::LCDCommand(value));
    }
    // Reached only with a selector outside the enumeration. A new enumerator without its own case
    // would end here and give an empty text for each of its rows.
    return QString();
}

} // namespace

// QTest runs the private slots as tests, in the order of declaration. A slot ending in _data is
// not a test itself: it is called before the slot with the same stem to supply its rows.
class TestMultiMachinesTexts : public QObject
{
    Q_OBJECT

private slots:
    void subCommandTexts_data();
    void subCommandTexts();
    void enumerationTexts_data();
    void enumerationTexts();
    void enumerationsSeenByQml();
    void sharedCanNames();
};

void TestMultiMachinesTexts::subCommandTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    // The position in the list is the sub-command number, so the order matters: an entry added or
    // dropped in the middle shifts the expected text of all that follow. Entry 0 holds two names
    // because two enumerators share that value.
    QStringList const texts = { "COMANDI_BATTERIA_PAGAMENTI | BANK_CREDIT", "BANK_VEND_REQUEST", "BANK_VEND_DENIED",
        "BANK_VEND_APPROVED", "BANK_VEND_SUCCESS", "BANK_VEND_FAILURE", "BANK_VEND_SUSPEND", "BANK_VEND_NOT_SUSPEND",
        "BANK_CHECK_SELECTION", "BANK_SELECTION_STATE", "BANK_PREZZO_PRICE_HOLDING", "BANK_INVIO_STRINGA",
        "BANK_INVIO_TASTO", "BANK_CONFIGURATION_SLAVE", "BANK_AB_STRINGS_ON_CAN", "BANK_CALL_PROCEDURE",
        "BANK_VIRTUAL_SELECT", "BANK_R_VIRTUAL_PRICE", "BANK_VEND_COMB2", "BANK_SLAVE_PAY_TYPE", "BANK_UPDATE_CREDIT",
        "BANK_OK_PRICE", "BANK_COMM_PARAMETER", "BANK_EVADTS_COMMAND", "BANK_COMMAND_SET_PRICE_LIST",
        "BANK_COMMAND_COMBINATA", "BANK_GET_MACHINES_ON_CAN", "BANK_GET_MACHINES_ON_CAN_REQ", "BANK_SLAVE_STARTUP",
        "BANK_COMB3", "BANK_VEND_REQUEST_2", "BANK_WRITE_GRAF_REMOTE", "BANK_WRITE_PRG_GRAF_REMOTE",
        "BANK_SLAVE_SW_REV_REQ", "BANK_SLAVE_SW_REV_RES", "BANK_COMMAND_SET_MDB", "BANK_REQ_KEYBOARD_AND_DISPLAY",
        "BANK_VEND_SELECTION_NAME", "BANK_OPEN_DATA_TRANSMISSION", "BANK_DATA_TRANSMISSION",
        "BANK_CLOSE_DATA_TRANSMISSION", "BANK_VIRTUAL_SELECT_RESULT", "BANK_SLAVE_POWER_ON",
        "BANK_AB_STRINGHE_TEMPERATURE", "BANK_SLAVE_PH_PRICE_LINE_TX_REQ", "BANK_MODE",
        "BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ", "BANK_MASTER_4XX_6XX_SLAVES_TYPES",
        "BANK_MASTER_PH_PRICE_MANAGEMENT_UPDATE_STATUS_REQ", "BANK_MASTER_PH_PRICE_MANAGEMENT_UPDATE_STATUS",
        "BANK_SLAVE_PH_FAS_MANAGEMENT_UPDATE", "BANK_SIMULATOR_REMOTE_UPKEY_STATUS_REQ",
        "BANK_SIMULATOR_REMOTE_UPKEY_STATUS_RES", "BANK_EROGATE_SELECTION_DIRECT",
        "BANK_UPLOAD_SELECTIONS_STATUS_REQUEST", "BANK_UPLOAD_SELECTIONS_STATUS",
        "BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK", "BANK_UPLOAD_COLD_MACHINE_STATUS_REQUEST",
        "BANK_UPLOAD_COLD_MACHINE_STATUS", "BANK_COLD_MECHANICAL_LAYOUT_REQUEST", "BANK_COLD_MECHANICAL_LAYOUT",
        "BANK_NOTIFY_DATABASE_IS_AUTO_INITIALISING", "BANK_REMOTE_TEMPERATURE_REQ", "BANK_REMOTE_TEMPERATURE",
        "BANK_DEFAULT_STP_STA_SLAVES_NAMES_REQ", "BANK_DEFAULT_STP_SLAVES_NAMES", "BANK_DEFAULT_STA_SLAVES_NAMES",
        "BANK_MINISLAVE_BOOT_CODE_AND_TYPE_MACHINE_REQ", "BANK_MINISLAVE_BOOT_CODE_AND_TYPE_MACHINE",
        "BANK_NOTIFY_UPDATE_DB_RESULT", "BANK_SLAVE_IMMEDIATE_CHANGE_STATUS", "BANK_FORCE_EXIT_FROM_ENERGY_SAVING" };
    // Guards the table itself. On a mismatch QCOMPARE leaves the function at once, before any row
    // is added. A new sub-command needs its text in the list, this count raised, and the first
    // number past the end moved on from 72.
    QCOMPARE(texts.size(), 72);
    QTest::newRow("-1") << -1 << "NO BANK COMMAND";
    for (int id = 0; id < texts.size(); ++id)
        QTest::addRow("%d", id) << id << texts.at(id);
    // Numbers just outside the known range, 72 above and -2 below, must give an empty text. 65535
    // has the same low 16 bits as -1 but must not be taken for it: only -1 gives "NO BANK
    // COMMAND".
    QTest::newRow("72") << 72 << QString();
    QTest::newRow("-2") << -2 << QString();
    QTest::newRow("65535") << 65535 << QString();
}

void TestMultiMachinesTexts::subCommandTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(MultiMachinesProtocol::commmandToString(id), text);
    // The same number passed as the enumeration type must give the same text as the plain int,
    // also for the rows outside the range.
    QCOMPARE(MultiMachinesProtocol::commmandToString(CanZt::CommandBatterySub(id)), text);
}

void TestMultiMachinesTexts::enumerationTexts_data()
{
    // The selector is stored as int, a type QTest columns accept directly, and is cast back in the
    // test.
    QTest::addColumn<int>("enumeration");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Values must be streamed in the order in which the columns were added. The first two are both
    // int, so swapping them would not show up as a type error. The row name joins both numbers:
    // 0x4843 under MachineTypes becomes "0: 18499".
    auto row = [](Enumeration enumeration, int value, QString const &text) {
        QTest::addRow("%d: %d", int(enumeration), value) << int(enumeration) << value << text;
    };
    row(MachineTypes, 0x4843, "Hot and Cold");
    row(MachineTypes, 0x5346, "Snack and Food");
    row(MachineTypes, 0x4844, "");
    row(MachineTypes, -1, "");
    row(MachineModes, 0x2020, "Master");
    row(MachineModes, 0x5336, "Slave RQ 6XX");
    row(MachineModes, 0x5334, "Slave RQ 4XX");
    row(MachineModes, 0x535F, "Slave RQ XX");
    row(MachineModes, 0x5331, "");
    row(SelectionStatuses, 0, "succeeded");
    row(SelectionStatuses, 128, "failed");
    // Only the exact values 0 and 128 have a text; other numbers are not rounded to success or
    // failure.
    row(SelectionStatuses, 1, "");
    row(DispensingStates, 0, "dispensing fault");
    row(DispensingStates, 1, "dispensing");
    row(DispensingStates, 2, "not dispensing");
    row(DispensingStates, 3, "");
    row(DispensingStates, -1, "");
    row(PaymentSystems, 0, "validator");
    row(PaymentSystems, 1, "executive");
    row(PaymentSystems, 2, "BDV");
    row(PaymentSystems, 3, "MDB");
    row(PaymentSystems, 4, "Free Vend Mode");
    row(PaymentSystems, 5, "no payment system");
    row(PaymentSystems, 6, "");
    QStringList const transmissions = { "ReceiveSetup", "SendSetup", "SendStatistics", "SendSlavePhLineToMaster",
        "ReceiveSlavePhPrices", "SendRangeTemperatureTest", "SendTemperatureTest", "SendSelectionsStatusToMaster",
        "ReceivePricesZeroBandOnCan", "SendMotorsStatusToMasterOnCan", "ReceiveSelectionsNamesOnCan" };
    // The index is the transmission type. Eleven entries cover 0 to 10, so 11 is the first number
    // past the end.
    for (int value = 0; value < transmissions.size(); ++value)
        row(DataTransmissions, value, transmissions.at(value));
    // The result for an unknown number depends on the function: "Undefined" here, a text starting
    // with INVALID for keys and LCD commands, and an empty string for the other enumerations.
    row(DataTransmissions, 11, "Undefined");
    row(DataTransmissions, -1, "Undefined");
    row(SelectionLayouts, 0, "");
    row(SelectionLayouts, 1, "XX");
    row(SelectionLayouts, 2, "6XX");
    row(SelectionLayouts, 3, "4XX");
    row(SelectionLayouts, 4, "");
    row(Keys, -1, "INVALID KEY");
    for (int key = 0; key <= 9; ++key)
        row(Keys, key, QStringLiteral("Key %1").arg(key));
    row(Keys, 10, "Key Remote Key management OFF");
    row(Keys, 11, "Key Remote Key management ON");
    row(Keys, 90, "Key Enter");
    row(Keys, 91, "Key Escape");
    // 12 and 89 are the two ends of the gap between the codes 11 and 90.
    row(Keys, 12, "INVALID KEY");
    row(Keys, 89, "INVALID KEY");
    // The numbers have gaps and follow no single rule, so each is written out with its text. 1001
    // is the OK form of 1000, yet the OK form of 12000 is 11240, and 12001 must be invalid.
    QList<QPair<int, QString>> const commands = { { 0, "Off" }, { 1, "Init" }, { 2, "Reset" }, { 3, "Clear line" },
        { 4, "Empty line" }, { 5, "Clear menu area" }, { 6, "Clear display" }, { 1000, "Show string" },
        { 1001, "Show string OK" }, { 1100, "DGraf_Cmd_STR_DA_VISUAL_2ndL" },
        { 1101, "DGraf_Cmd_STR_DA_VISUAL_2ndL_OK" }, { 2000, "Show string inverted" },
        { 2001, "Show string inverted OK" }, { 3000, "Blink string" }, { 3001, "Blink string OK" },
        { 4000, "DGraf_Cmd_STR_DA_VISUAL_PRENOTA" }, { 4001, "DGraf_Cmd_STR_DA_VISUAL_PRENOTA_OK" },
        { 4500, "DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16" }, { 4501, "DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_OK" },
        { 4600, "DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_TEMP" }, { 4601, "DGraf_Cmd_STR_DA_VISUAL_TESTO_5x16_TEMP_OK" },
        { 5000, "DGraf_Cmd_STR_DA_VISUAL_EROGAZ" }, { 5001, "DGraf_Cmd_STR_DA_VISUAL_EROGAZ_OK" },
        { 5200, "DGraf_Cmd_STR_DA_VISUAL_EROGAZ_BLINK" }, { 5201, "DGraf_Cmd_STR_DA_VISUAL_EROGAZ_BLINK_OK" },
        { 5500, "DGraf_Cmd_STR_DA_VISUAL_EROGAZ_END" }, { 5501, "DGraf_Cmd_STR_DA_VISUAL_EROGAZ_END_OK" },
        { 6000, "User input" }, { 6001, "DGraf_Cmd_STR_DA_VISUAL_PRG_OK" }, { 7000, "DGraf_Cmd_STR_DA_VISUAL_PRG_INV" },
        { 7001, "DGraf_Cmd_STR_DA_VISUAL_PRG_INV_OK" }, { 8000, "Show fixed string" },
        { 8001, "DGraf_Cmd_STR_DA_VISUAL_PRG_FIX_OK" }, { 10000, "DGraf_Cmd_ANIMAZ_DA_VISUAL" },
        { 10001, "DGraf_Cmd_ANIMAZ_DA_VISUAL_RUN" }, { 11000, "DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL_RUN" },
        { 11001, "DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL" }, { 11002, "DGraf_Cmd_ANIMAZ_BARRA_DA_VISUAL_END" },
        { 12000, "DGraf_Cmd_IMMAGINE_DA_VISUAL" }, { 11240, "DGraf_Cmd_IMMAGINE_DA_VISUAL_OK" },
        { 12001, "INVALID COMMAND" }, { 7, "INVALID COMMAND" }, { -1, "INVALID COMMAND" } };
    for (auto const &command : commands)
        row(LcdCommands, command.first, command.second);
}

void TestMultiMachinesTexts::enumerationTexts()
{
    QFETCH(int, enumeration);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(textOf(Enumeration(enumeration), value), text);
}

// QML reads the layouts, slots, keys, fonts and LCD commands by name from their classes.
void TestMultiMachinesTexts::enumerationsSeenByQml()
{
    // The static meta-object gives access to the enumerators by name without creating a machine.
    QMetaObject const &slave = BaseSlaveMachine::staticMetaObject;
    QMetaEnum const layouts = slave.enumerator(slave.indexOfEnumerator("SlaveSelectionType"));
    // indexOfEnumerator gives -1 for an unknown name, and the enumerator fetched with it is
    // invalid. Checking first makes a renamed or unregistered enumeration fail here rather than as
    // a wrong value below.
    QVERIFY(layouts.isValid());
    QCOMPARE(layouts.keyToValue("SlaveSelectionTypeUndefined"), 0);
    QCOMPARE(layouts.keyToValue("SlaveSelectionTypeXX"), 1);
    QCOMPARE(layouts.keyToValue("SlaveSelectionType6XX"), 2);
    QCOMPARE(layouts.keyToValue("SlaveSelectionType4XX"), 3);
    QMetaEnum const positions = slave.enumerator(slave.indexOfEnumerator("SlaveMachinesNumber"));
    // keyToValue also returns -1 for a name it cannot find, so it is the 2 on the next line that
    // shows the enumeration was found.
    QCOMPARE(positions.keyToValue("NoSlaveMachine"), -1);
    QCOMPARE(positions.keyToValue("NumberOfSlaveMachines"), 2);

    QMetaObject const &display = RemoteDisplay::staticMetaObject;
    QMetaEnum const keys = display.enumerator(display.indexOfEnumerator("KeyCode"));
    // An invalid enumerator has no keys, so the count also proves that the enumeration exists.
    // Adding or removing a key fails here until the number is changed.
    QCOMPARE(keys.keyCount(), 15);
    QCOMPARE(keys.keyToValue("KeyEscape"), 91);
    QMetaEnum const fonts = display.enumerator(display.indexOfEnumerator("Font"));
    QCOMPARE(fonts.keyCount(), 5);
    QCOMPARE(fonts.keyToValue("Huge"), 4);
    QMetaEnum const commands = display.enumerator(display.indexOfEnumerator("LCDCommand"));
    // Equals the number of valid commands in the text table, which ends with three invalid ones. A
    // new command needs both a row there and a higher count here.
    QCOMPARE(commands.keyCount(), 40);
    QCOMPARE(commands.keyToValue("CmdIMMAGINE_DA_VISUAL_OK"), 11240);
}

void TestMultiMachinesTexts::sharedCanNames()
{
    QCOMPARE(CanZt::BatteryCommand, 90);
    QCOMPARE(CanZt::commandCanToString(CanZt::BatteryCommand), QStringLiteral("BatteryCommand"));
    // The casts give QCOMPARE two operands of the same type, which it requires. This name and the
    // next share 0, hence the joined text for that number in the sub-command table.
    QCOMPARE(int(CanZt::COMANDI_BATTERIA_PAGAMENTI), 0);
    QCOMPARE(int(CanZt::BANK_CREDIT), 0);
    QCOMPARE(int(CanZt::NO_BANK_COMMAND), -1);
    // The highest sub-command in the text table, whose 72 entries run from 0 to 71.
    QCOMPARE(int(CanZt::BANK_FORCE_EXIT_FROM_ENERGY_SAVING), 71);
    QCOMPARE(int(CanZt::ChannelFirstSlaveMachine), 2);
    QCOMPARE(int(CanZt::ChannelSecondSlaveMachine), 3);
}

// Supplies main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMultiMachinesTexts)
#include "tst_multimachinestexts.moc"
