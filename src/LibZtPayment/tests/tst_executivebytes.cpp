/*
 * Checks how the bytes of the Executive protocol are put together bit by bit and which text each
 * command code gets. Qt Test runs a slot ending in _data first and then calls its partner once per
 * row, so the tables hold the cases and the bodies hold the calls. A further test chains the byte
 * functions the way a sender does, where the result of one call is the input of the next.
 */
#include "payment/Executive.h"

#include <QTest>

// The Executive byte: peripheral identifier in bits 5-7, command flag in bit 4, code or data nibble in bits 0-3.
class TestExecutiveBytes : public QObject
{
    Q_OBJECT

private slots:
    void byteFunctions_data();
    void byteFunctions();
    void commandBytes();
    void cmdCodeTexts_data();
    void cmdCodeTexts();
};

// The function goes into the table by name, so one body serves five functions. Most rows start
// from a byte with extra bits set, which shows the bits a function must leave alone as well as
// those it writes.
void TestExecutiveBytes::byteFunctions_data()
{
    // The function, the byte before, its argument, the byte after.
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("after");
    QTest::newRow("peripheral id into a clear byte") << "setPeripheralId" << 0x00 << 1 << 0x20;
    QTest::newRow("peripheral id keeps bits 0-4") << "setPeripheralId" << 0x1F << 1 << 0x3F;
    // 0xF5 is 111 1 0101: the upper three bits become 001 while flag and nibble stay, giving 001 1
    // 0101, or 0x35.
    QTest::newRow("peripheral id replaces bits 5-7") << "setPeripheralId" << 0xF5 << 1 << 0x35;
    QTest::newRow("command mode set") << "setCmdMode" << 0x2D << 1 << 0x3D;
    QTest::newRow("command mode set twice") << "setCmdMode" << 0x31 << 1 << 0x31;
    QTest::newRow("command mode cleared") << "setCmdMode" << 0x3F << 0 << 0x2F;
    QTest::newRow("command mode cleared on data") << "setCmdMode" << 0x25 << 0 << 0x25;
    QTest::newRow("command or data into a clear nibble") << "setCmdOrData" << 0x30 << 0x0D << 0x3D;
    // The old nibble is not cleared: 1 | 2 gives 3. A caller must therefore start from an empty
    // nibble, or old and new bits mix.
    QTest::newRow("command or data is ORed") << "setCmdOrData" << 0x31 << 0x02 << 0x33;
    QTest::newRow("command or data keeps bits 4-7") << "setCmdOrData" << 0xF0 << 0xA5 << 0xF5;
    QTest::newRow("command code sets the flag") << "setCmdCode" << 0x20 << int(Executive::CmdStatus) << 0x31;
    // Here the nibble is cleared first: F becomes D. A plain OR would have left 0x3F.
    QTest::newRow("command code replaces the nibble") << "setCmdCode" << 0x2F << int(Executive::CmdSwitchToHi) << 0x3D;
    QTest::newRow("command code keeps bits 5-7") << "setCmdCode" << 0xE0 << int(Executive::CmdVend) << 0xF3;
    QTest::newRow("command code into a clear byte")
        << "setCmdCode" << 0x00 << int(Executive::CmdNegativeAcknowledge) << 0x1F;
    QTest::newRow("data nibble clears the flag") << "setDataNibble" << 0x3F << 0x05 << 0x25;
    // The flag in bit 4 goes and the upper half of the argument is ignored: 0xE0 | 0x0A is 0xEA.
    QTest::newRow("data nibble keeps bits 5-7 only") << "setDataNibble" << 0xFF << 0xFA << 0xEA;
    QTest::newRow("data nibble zero") << "setDataNibble" << 0x2C << 0x00 << 0x20;
}

void TestExecutiveBytes::byteFunctions()
{
    QFETCH(QString, function);
    QFETCH(int, before);
    QFETCH(int, argument);
    QFETCH(int, after);
    auto byte = static_cast<unsigned char>(before);
    auto const value = static_cast<unsigned char>(argument);
    if (function == QLatin1String("setPeripheralId"))
        Executive::setPeripheralId(byte, static_cast<Executive::PeriphId>(value));
    else if (function == QLatin1String("setCmdMode"))
        Executive::setCmdMode(byte, argument != 0);
    else if (function == QLatin1String("setCmdOrData"))
        Executive::setCmdOrData(byte, value);
    else if (function == QLatin1String("setCmdCode"))
        Executive::setCmdCode(byte, static_cast<Executive::CmdCode>(value));
    else if (function == QLatin1String("setDataNibble"))
        Executive::setDataNibble(byte, value);
    else
        QFAIL(qPrintable(function));
    // Compared as hexadecimal text, so that a failure prints the digits in which the rows are
    // written.
    QCOMPARE(QString::number(byte, 16), QString::number(after, 16));
}

void TestExecutiveBytes::commandBytes()
{
    // The change giver's commands as they arrive on the line, built the two ways.
    unsigned char status = 0;
    Executive::setPeripheralId(status, Executive::PeriphIdChangeGiver);
    Executive::setCmdCode(status, Executive::CmdStatus);
    QCOMPARE(int(status), 0x31);
    unsigned char switchToHi = 0;
    Executive::setPeripheralId(switchToHi, Executive::PeriphIdChangeGiver);
    Executive::setCmdMode(switchToHi, true);
    // The OR is enough here because the byte began at 0: 0x20 | 0x10 | 0x0D is 0x3D.
    Executive::setCmdOrData(switchToHi, Executive::CmdSwitchToHi);
    QCOMPARE(int(switchToHi), 0x3D);
    // A data nibble after a command, for the same peripheral.
    Executive::setDataNibble(switchToHi, 0x07);
    QCOMPARE(int(switchToHi), 0x27);
}

// The rows cover all sixteen values of a nibble, the four without a command included.
void TestExecutiveBytes::cmdCodeTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "Status";
    QTest::newRow("2") << 2 << "Credit";
    QTest::newRow("3") << 3 << "Vend";
    QTest::newRow("4") << 4 << "Audit";
    QTest::newRow("5") << 5 << "Send audit address";
    QTest::newRow("6") << 6 << "Send audit data";
    QTest::newRow("7") << 7 << "Identify";
    QTest::newRow("8") << 8 << "Accept data";
    QTest::newRow("9") << 9 << "Data sync";
    QTest::newRow("12") << 12 << "Accept Selection";
    QTest::newRow("13") << 13 << "Switch to Hi";
    QTest::newRow("15") << 15 << "Negative acknowledge";
    QTest::newRow("0") << 0 << "Not used";
    QTest::newRow("10") << 10 << "Not used";
    QTest::newRow("11") << 11 << "Not used";
    QTest::newRow("14") << 14 << "Not used";
    // The code is not masked: 0x31 does not count as code 1, so callers must cut out the nibble
    // themselves.
    QTest::newRow("a whole byte") << 0x31 << "Not used";
}

void TestExecutiveBytes::cmdCodeTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(Executive::cmdCodeToString(static_cast<Executive::CmdCode>(code)), text);
}

QTEST_GUILESS_MAIN(TestExecutiveBytes)
#include "tst_executivebytes.moc"
