/*
 * Pins the numbers and names that CanZt hands out: board addresses by model and subtype, accepted
 * board versions, and the texts for addresses, commands and parameters. Many tests come in pairs,
 * where a _data method fills a table and its namesake runs once per row. Calls with an unknown
 * model end the process, so they run in a forked child and the parent checks the exit code.
 * Parameter names are tested twice, by samples and by a sweep over a wide number range against a
 * separate list of ranges.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "canbus/CanZt.h"

#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// HardwareEnvironment::MachineModel
enum Model
{
    // The values are written out because they reach CanZt as plain int; the compiler would not
    // notice if they drifted from the enum named above.
    Hallvik2300 = 0,
    Mursa = 1,
    VeltaMiravel = 2,
    SirkoTouch = 3,
    SirkoCapacitiveKeys = 4,
    Tamber = 5,
    NewFenzo = 6
};

// The numbers that have a parameter name.
bool isNamedParameter(int number)
{
    struct Range
    {
        int first;
        int last;
    };
    // Both ends of a range are inclusive, and the ranges do not overlap. Their widths add up to 65
    // + 152 + 1 + 40 + 1 + 12 + 18 + 1 + 7 + 1 + 2 = 300, the total that
    // exactlyThreeHundredParametersNamed expects.
    static Range const ranges[] = { { 0, 64 }, { 66, 217 }, { 220, 220 }, { 257, 296 }, { 347, 347 }, { 375, 386 },
        { 391, 408 }, { 414, 414 }, { 420, 426 }, { 437, 437 }, { 454, 455 } };
    for (Range const &range : ranges) {
        if (number >= range.first && number <= range.last)
            return true;
    }
    return false;
}

// Runs the call in a child process; its exit code, or -1 when it did not exit.
int exitCodeOf(std::function<void()> const &call)
{
    // The child works on a copy of this process, so the call can end it or change its memory
    // without touching the parent.
    pid_t const child = fork();
    if (child == 0) {
        call();
        // Reached when the call returns. Without it the child would go on with the remaining tests
        // as a second test run. _exit also skips exit handlers and static destructors, which
        // belong to the parent.
        _exit(0);
    }
    int status = 0;
    // -1 covers a failed fork, a failed wait and a child killed by a signal, for example by
    // abort(). Exit codes lie between 0 and 255, so the two cannot be confused. The fork result is
    // tested first, because waitpid(-1) would wait for any child.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

class TestCanZt : public QObject
{
    Q_OBJECT

private slots:
    void actuatorBoard_data();
    void actuatorBoard();
    void cpuBoard_data();
    void cpuBoard();
    void fixedBoards();
    void acceptedVersion_data();
    void acceptedVersion();
    void withoutHardwareEnvironment();
    void unknownModelEndsTheProcess_data();
    void unknownModelEndsTheProcess();
    void addressNames_data();
    void addressNames();
    void commandNames_data();
    void commandNames();
    void parameterNames_data();
    void parameterNames();
    void exactlyThreeHundredParametersNamed();
};

void TestCanZt::actuatorBoard_data()
{
    // A row value must have exactly the type of its column, hence the int() casts around the enum
    // values.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("address");
    QTest::newRow("2300") << int(Hallvik2300) << -1 << 1049;
    QTest::newRow("Mursa") << int(Mursa) << 4 << 1050;
    // VeltaMiravel spreads over three addresses: 1051 for this list, 1052 for 3, 7, 8 and 14, and
    // 1073 for 6. Subtype -1 is ordinary input here and lands in the first group.
    for (int subtype : { -1, 1, 2, 4, 5, 9, 10, 11, 12, 13, 15 })
        QTest::addRow("VeltaMiravel %d", subtype) << int(VeltaMiravel) << subtype << 1051;
    for (int subtype : { 3, 7, 8, 14 })
        QTest::addRow("VeltaMiravel %d", subtype) << int(VeltaMiravel) << subtype << 1052;
    QTest::newRow("VeltaMiravel 6") << int(VeltaMiravel) << 6 << 1073;
    // Both Sirko models share address 1053.
    QTest::newRow("SirkoTouch") << int(SirkoTouch) << 2 << 1053;
    QTest::newRow("SirkoCapacitiveKeys") << int(SirkoCapacitiveKeys) << -1 << 1053;
    for (int subtype : { -1, 5, 9, 11 })
        QTest::addRow("Tamber %d", subtype) << int(Tamber) << subtype << 1072;
    // Subtype 10 leaves the common Tamber address 1072, just as subtype 12 leaves 1075 for
    // NewFenzo.
    QTest::newRow("Tamber 10") << int(Tamber) << 10 << 1074;
    for (int subtype : { -1, 11, 13, 14 })
        QTest::addRow("NewFenzo %d", subtype) << int(NewFenzo) << subtype << 1075;
    QTest::newRow("NewFenzo 12") << int(NewFenzo) << 12 << 1076;
}

void TestCanZt::actuatorBoard()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    // QTEST fetches the expected column of the current row itself, so address needs no QFETCH.
    QTEST(CanZt::Address::actuatorBoard(model, subtype), "address");
}

void TestCanZt::cpuBoard_data()
{
    // The CPU board address depends on the model alone, so there is no subtype column.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("address");
    QTest::newRow("2300") << int(Hallvik2300) << 1192;
    QTest::newRow("Mursa") << int(Mursa) << 1197;
    QTest::newRow("VeltaMiravel") << int(VeltaMiravel) << 1198;
    QTest::newRow("SirkoTouch") << int(SirkoTouch) << 1199;
    QTest::newRow("SirkoCapacitiveKeys") << int(SirkoCapacitiveKeys) << 1199;
    QTest::newRow("Tamber") << int(Tamber) << 1201;
    QTest::newRow("NewFenzo") << int(NewFenzo) << 1208;
}

void TestCanZt::cpuBoard()
{
    QFETCH(int, model);
    QTEST(CanZt::Address::cpuBoard(model), "address");
}

void TestCanZt::fixedBoards()
{
    QCOMPARE(CanZt::Address::coffeeToGoBoard(), 1054);
    QCOMPARE(CanZt::Address::daddBoard(), 1825);
    QVERIFY(CanZt::Address::isCoffeeToGo(1054));
    QVERIFY(!CanZt::Address::isCoffeeToGo(1825));
    QVERIFY(CanZt::Address::isDadd(1825));
    QVERIFY(!CanZt::Address::isDadd(1054));
    // The broadcast address 769 must not be filtered, while 1797 must be.
    QVERIFY(CanZt::Address::isReceivedAddressFiltered(1797));
    QVERIFY(!CanZt::Address::isReceivedAddressFiltered(769));
    QCOMPARE(CanZt::BroadcastAddress, 769);
}

void TestCanZt::acceptedVersion_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("version");
    QTest::newRow("VeltaMiravel 2") << int(VeltaMiravel) << 2 << 13;
    // Versions do not follow the board address: subtypes 3, 7, 8 and 14 share address 1052, yet 14
    // expects version 1 and the others 15.
    for (int subtype : { 3, 7, 8 })
        QTest::addRow("VeltaMiravel %d", subtype) << int(VeltaMiravel) << subtype << 15;
    QTest::newRow("VeltaMiravel 6") << int(VeltaMiravel) << 6 << 5;
    QTest::newRow("VeltaMiravel 14") << int(VeltaMiravel) << 14 << 1;
    // These subtypes yield 0 and return normally, whereas an unknown model ends the process.
    for (int subtype : { -1, 1, 4, 10, 12 })
        QTest::addRow("VeltaMiravel %d", subtype) << int(VeltaMiravel) << subtype << 0;
    for (int subtype : { 5, 9 })
        QTest::addRow("Tamber %d", subtype) << int(Tamber) << subtype << 10;
    QTest::newRow("Tamber 10") << int(Tamber) << 10 << 11;
    QTest::newRow("Tamber -1") << int(Tamber) << -1 << 0;
    // Subtype 12 has its own address, 1076, but the same version as its neighbours on 1075.
    for (int subtype : { 11, 12, 13, 15 })
        QTest::addRow("NewFenzo %d", subtype) << int(NewFenzo) << subtype << 21;
    QTest::newRow("NewFenzo 14") << int(NewFenzo) << 14 << 0;
}

void TestCanZt::acceptedVersion()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QTEST(CanZt::ABAcceptedVersion::actuatorBoardAcceptedVersion(model, subtype), "version");
}

void TestCanZt::withoutHardwareEnvironment()
{
    // Must exist before the calls below, since it collects the lines they log.
    LogLineCatcher catcher;
    // The calls without arguments depend on gHardwareEnv, which is null here. They are expected to
    // log an error and return 0, not to end the process.
    QCOMPARE(CanZt::Address::actuatorBoard(), 0);
    QCOMPARE(CanZt::Address::cpuBoard(), 0);
    QCOMPARE(CanZt::ABAcceptedVersion::actuatorBoardAcceptedVersion(), 0);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // One error per call. Checked before the loop, because an empty list would pass the loop
    // without a single check.
    QCOMPARE(errors.size(), 3);
    for (QString const &line : errors) {
        QVERIFY2(line.startsWith(QStringLiteral("ASSERT failure: Hardware environment is null ( gHardwareEnv )")),
            qPrintable(line));
    }
}

void TestCanZt::unknownModelEndsTheProcess_data()
{
    QTest::addColumn<int>("which");
    // The number selects a call in the switch of the test; 3 reaches its default branch.
    QTest::newRow("actuator board") << 0;
    QTest::newRow("cpu board") << 1;
    QTest::newRow("accepted version") << 2;
    QTest::newRow("accepted version of 2300") << 3;
}

void TestCanZt::unknownModelEndsTheProcess()
{
    QFETCH(int, which);
    // Run directly, the first of these calls would end the whole test program.
    int const code = exitCodeOf([which] {
        switch (which) {
        case 0:
            CanZt::Address::actuatorBoard(7, 0);
            break;
        case 1:
            CanZt::Address::cpuBoard(-1);
            break;
        case 2:
            CanZt::ABAcceptedVersion::actuatorBoardAcceptedVersion(42, 2);
            break;
        default:
            // 2300 has a board address, but asking for its accepted version ends the process as
            // well.
            CanZt::ABAcceptedVersion::actuatorBoardAcceptedVersion(Hallvik2300, 2);
            break;
        }
    });
    // 1 is distinct from 0, which means the call returned, and from -1, which means the child did
    // not exit normally.
    QCOMPARE(code, 1);
    // A known model returns normally.
    QCOMPARE(exitCodeOf([] { CanZt::Address::cpuBoard(NewFenzo); }), 0);
}

void TestCanZt::addressNames_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("name");
    QTest::newRow("1035") << 1035 << "ActuatorBoardSirko_Old";
    QTest::newRow("1038") << 1038 << "ActuatorBoardVeltaMiravel_Old";
    QTest::newRow("1049") << 1049 << "ActuatorBoard2300";
    QTest::newRow("1050") << 1050 << "ActuatorBoardMursa";
    QTest::newRow("1051") << 1051 << "ActuatorBoardVeltaMiravel_Touch";
    // An address without a name comes back as its decimal digits. actuatorBoard does return 1052
    // and 1073, so an address in use need not have a name.
    QTest::newRow("1052") << 1052 << "1052";
    QTest::newRow("1053") << 1053 << "ActuatorBoardSirkoPrime";
    QTest::newRow("1054") << 1054 << "CoffeeToGo";
    QTest::newRow("1072") << 1072 << "ActuatorBoardTamber";
    QTest::newRow("1073") << 1073 << "1073";
    QTest::newRow("1074") << 1074 << "ActuatorBoardTamberTossani";
    QTest::newRow("1075") << 1075 << "ActuatorBoardNewFenzoTouch";
    QTest::newRow("1076") << 1076 << "ActuatorBoardNewFenzoTouchTossani";
    QTest::newRow("1173") << 1173 << "CpuBoardSirko_Old";
    QTest::newRow("1177") << 1177 << "CpuBoardVeltaMiravel_Old";
    QTest::newRow("1192") << 1192 << "CpuBoard2300";
    QTest::newRow("1197") << 1197 << "CpuBoardMursa";
    QTest::newRow("1198") << 1198 << "CpuBoardVeltaMiravelTouch";
    QTest::newRow("1199") << 1199 << "CpuBoardSirkoPrime";
    QTest::newRow("1201") << 1201 << "CpuBoardTamber";
    QTest::newRow("1208") << 1208 << "CpuBoardNewFenzo";
    QTest::newRow("1825") << 1825 << "DADD";
    QTest::newRow("broadcast") << 769 << "769";
    QTest::newRow("unset") << -1 << "-1";
}

void TestCanZt::addressNames()
{
    QFETCH(int, address);
    QTEST(CanZt::Address::toString(address), "name");
}

void TestCanZt::commandNames_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "PowerOn";
    QTest::newRow("1") << 1 << "Ack";
    QTest::newRow("2") << 2 << "Nack";
    QTest::newRow("3") << 3 << "SetParameter";
    QTest::newRow("4") << 4 << "GetParameter";
    QTest::newRow("13") << 13 << "ErrorFrame";
    QTest::newRow("26") << 26 << "VendSuspens";
    QTest::newRow("39") << 39 << "ConfigurationSlave";
    QTest::newRow("43") << 43 << "RVirtualPrice";
    QTest::newRow("53") << 53 << "StringsSend2";
    QTest::newRow("59") << 59 << "SetRecipeWaterExtra";
    QTest::newRow("64") << 64 << "Traslator";
    QTest::newRow("66") << 66 << "Command2300";
    QTest::newRow("90") << 90 << "BatteryCommand";
    QTest::newRow("93") << 93 << "CoffeeToGoPowerOnMachine";
    QTest::newRow("128") << 128 << "ChillerConfig";
    QTest::newRow("135") << 135 << "ChillerPowerOn";
    QTest::newRow("349") << 349 << "RezOriVovovo";
    // The fallback text keeps the number in decimal and in lower-case hex: 91 is 5 * 16 + 11,
    // hence 0x5b.
    QTest::newRow("67") << 67 << "Unknown command 67 (0x43)";
    QTest::newRow("70") << 70 << "Unknown command 70 (0x46)";
    QTest::newRow("91") << 91 << "Unknown command 91 (0x5b)";
    QTest::newRow("2047") << 2047 << "Unknown command 2047 (0x7ff)";
}

void TestCanZt::commandNames()
{
    QFETCH(int, command);
    QTEST(CanZt::commandCanToString(command), "name");
}

void TestCanZt::parameterNames_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "VdbActuatorBoardPhase";
    QTest::newRow("13") << 13 << "VdbMachineConfiguration";
    QTest::newRow("14") << 14 << "VdbTeaBrewerPWMvalueOpen";
    QTest::newRow("15") << 15 << "VdbTeaBrewerPWMvalueClose";
    QTest::newRow("103") << 103 << "VDBFanDuration";
    // The trailing blanks are part of the name: 10 visible characters plus 11 blanks give the 21
    // checked in parameterNames.
    QTest::newRow("106") << 106 << QStringLiteral("VDB_ePal3:") + QString(11, QLatin1Char(' '));
    QTest::newRow("116") << 116 << "VDB_eC4:";
    QTest::newRow("117") << 117 << "VDB_eC5:";
    QTest::newRow("119") << 119 << "VDB_eC7:";
    QTest::newRow("296") << 296 << "VDB_eTemporiposizionamento_bic2";
    QTest::newRow("455") << 455 << "VDB_VacuumEnableInit";
    // The text failure means that there is no name. 65, 218 and 456 come directly after ranges
    // that end at 64, 217 and 455.
    QTest::newRow("65") << 65 << "failure";
    QTest::newRow("218") << 218 << "failure";
    QTest::newRow("456") << 456 << "failure";
    QTest::newRow("32768") << 32768 << "failure";
    QTest::newRow("32770") << 32770 << "failure";
    QTest::newRow("-1") << -1 << "failure";
    QTest::newRow("1000") << 1000 << "failure";
}

void TestCanZt::parameterNames()
{
    QFETCH(int, parameter);
    QFETCH(QString, name);
    QCOMPARE(CanZt::vdbToString(parameter), name);
    if (parameter == 106)
        QCOMPARE(name.size(), 21);
}

void TestCanZt::exactlyThreeHundredParametersNamed()
{
    int named = 0;
    // Starts below zero and runs past 32768 to catch stray names outside the known ranges.
    for (int number = -10; number < 33000; ++number) {
        bool const hasName = CanZt::vdbToString(number) != QLatin1String("failure");
        // Fails for a missing name as well as for an extra one. The first mismatch ends the test,
        // and the message tells which number it was.
        QVERIFY2(hasName == isNamedParameter(number), qPrintable(QString::number(number)));
        named += hasName ? 1 : 0;
    }
    // Also guards the range list: a name added to both CanZt and the list would pass the loop but
    // make 301 here.
    QCOMPARE(named, 300);
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCanZt)
#include "tst_canzt.moc"
