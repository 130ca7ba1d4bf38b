/*
 * Tests the CAN message class: which command numbers it takes, how its constructors and setters
 * treat each field, and how numbers are appended to and read from its data bytes. The last tests
 * cover the decoded form of a message and the small frame and answer types. Values go in through
 * one method and are compared through another or against literal bytes. Nothing is shared between
 * the tests, and a log catcher is set up where an error line is expected or ruled out.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "canbus/CanAnswer.h"
#include "canbus/CanFrame.h"
#include "canbus/CanMessage.h"

#include <QTest>

namespace {

// Makes the message data comparable with the hex literals used in the tests.
QByteArray bytesOf(QList<unsigned char> const &list)
{
    QByteArray bytes;
    for (unsigned char const byte : list)
        bytes.append(char(byte));
    return bytes;
}

// Counts lines and not occurrences: a line that holds the text twice adds one.
int countContaining(QStringList const &lines, QString const &text)
{
    int count = 0;
    for (QString const &line : lines)
        count += line.contains(text) ? 1 : 0;
    return count;
}

} // namespace

class TestCanMessage : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void setCommand_data();
    void setCommand();
    void constructorsGoThroughSetCommand();
    void copyFromPointerDropsSourceAndMark();
    void initKeepsData();
    void setDataForms();
    void appendAndReadBigEndian();
    void readers_data();
    void readers();
    void readerOutsideData_data();
    void readerOutsideData();
    void dataToString_data();
    void dataToString();
    void decodedMessageKeepsLengthFirst();
    void frameAndAnswer();
};

// The value -1 stands for not set, because 0 is a valid command, as setCommand_data() shows.
void TestCanMessage::defaults()
{
    CanMessage const message;
    QCOMPARE(message.sourceAddress(), -1);
    QCOMPARE(message.destinationAddress(), -1);
    QCOMPARE(message.command(), -1);
    QCOMPARE(message.dataSize(), 0);
    QVERIFY(!message.isSimulated());
}

// Commands have 11 bits, so 2047 is the highest and 2048 the first one refused. A refused number
// is stored as -1 and logged. Passing -1 itself is the normal way to unset the command and logs
// nothing, while -2 is an error.
void TestCanMessage::setCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("logged");
    QTest::newRow("zero") << 0 << 0 << false;
    QTest::newRow("highest") << 2047 << 2047 << false;
    QTest::newRow("unset") << -1 << -1 << false;
    QTest::newRow("above 11 bits") << 2048 << -1 << true;
    QTest::newRow("below unset") << -2 << -1 << true;
    QTest::newRow("large") << 70000 << -1 << true;
}

void TestCanMessage::setCommand()
{
    QFETCH(int, command);
    QFETCH(int, stored);
    QFETCH(bool, logged);
    // Starts with command 5, so a refused number that left the old command in place would be
    // noticed.
    CanMessage message(1051, 5, QList<unsigned char> { 1, 2 });
    message.setSourceAddress(1198);
    // Created after the message, so that it sees the lines of the call under test alone.
    LogLineCatcher catcher;
    message.setCommand(command);
    QCOMPARE(message.command(), stored);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    if (logged) {
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("void CanMessage::setCommand(int) Invalid command ")),
            qPrintable(errors.first()));
        QVERIFY(errors.first().contains(QString::number(command)));
    } else {
        QVERIFY(errors.isEmpty());
    }
    // The rest of the message stays.
    QCOMPARE(message.sourceAddress(), 1198);
    QCOMPARE(message.destinationAddress(), 1051);
    QCOMPARE(message.dataSize(), 2);
}

// The range check holds for constructors too: 4096 ends as -1 with one error, and the data given
// with it is kept. The valid message adds no error, so the count over both is 1.
void TestCanMessage::constructorsGoThroughSetCommand()
{
    LogLineCatcher catcher;
    CanMessage const valid(1051, 3);
    QCOMPARE(valid.destinationAddress(), 1051);
    QCOMPARE(valid.command(), 3);
    QCOMPARE(valid.sourceAddress(), -1);
    CanMessage const invalid(1051, 4096, QList<unsigned char> { 7 });
    QCOMPARE(invalid.command(), -1);
    QCOMPARE(invalid.dataSize(), 1);
    QCOMPARE(countContaining(caughtMessages(catcher, LogLevel::Error), QStringLiteral("Invalid command")), 1);
}

void TestCanMessage::copyFromPointerDropsSourceAndMark()
{
    CanMessage original(1051, 10, QList<unsigned char> { 0xAA, 0xBB });
    original.setSourceAddress(1192);
    original.setSimulated(true);
    // Taking the address picks a constructor of its own, which copies destination, command and
    // data but neither the source nor the simulated mark. Leaving out the ampersand gives the
    // ordinary copy tested below, so the two are easy to confuse.
    CanMessage const copy(&original);
    QCOMPARE(copy.sourceAddress(), -1);
    QCOMPARE(copy.destinationAddress(), 1051);
    QCOMPARE(copy.command(), 10);
    QCOMPARE(copy.data(), original.data());
    QVERIFY(!copy.isSimulated());

    // The ordinary copy keeps all five fields.
    CanMessage const plain(original);
    QVERIFY(plain == original);
    QCOMPARE(plain.sourceAddress(), 1192);
    QVERIFY(plain.isSimulated());
}

// init() resets the addresses, the command and the simulated mark but leaves the data. Bytes
// appended to a message reused this way go behind the old ones.
void TestCanMessage::initKeepsData()
{
    CanMessage message(1051, 10, QList<unsigned char> { 1, 2, 3 });
    message.setSourceAddress(1198);
    message.setSimulated(true);
    message.init();
    QCOMPARE(message.sourceAddress(), -1);
    QCOMPARE(message.destinationAddress(), -1);
    QCOMPARE(message.command(), -1);
    QVERIFY(!message.isSimulated());
    QCOMPARE(message.dataSize(), 3);
}

void TestCanMessage::setDataForms()
{
    CanMessage fromText(1051, 37, "AB");
    QCOMPARE(bytesOf(fromText.data()), QByteArray("AB"));
    // An empty text clears the data and does not leave the old bytes.
    fromText.setData("");
    QCOMPARE(fromText.dataSize(), 0);

    // Every byte of a byte array is kept, zeros and the last byte included.
    QByteArray const raw("\x00\x01\xff", 3);
    CanMessage const fromBytes(1051, 37, raw);
    QCOMPARE(bytesOf(fromBytes.data()), raw);
    // Starts longer than the new data, so bytes left over from the old content would show.
    CanMessage replaced(1051, 37, QList<unsigned char> { 9, 9, 9, 9 });
    replaced.setData(QByteArray("\x05", 1));
    QCOMPARE(bytesOf(replaced.data()), QByteArray("\x05", 1));
}

// The index of a reader is a byte offset and not a count of values: the short takes bytes 0 and 1,
// the int bytes 2 to 5 and the char byte 6. The highest byte comes first.
void TestCanMessage::appendAndReadBigEndian()
{
    CanMessage message;
    message.appendDataUnsignedShort(0x1234);
    message.appendDataUnsignedInt(0x12345678u);
    message.appendDataUnsignedChar(0x9A);
    QCOMPARE(bytesOf(message.data()), QByteArray::fromHex("1234123456789a"));
    QCOMPARE(message.dataUnsignedShortAt(0), 0x1234);
    QCOMPARE(message.dataUnsignedIntAt(2), 0x12345678u);
    QCOMPARE(message.dataUnsignedCharAt(6), 0x9A);

    // A value with the top bit set must come back unchanged, without turning negative on the way.
    CanMessage top;
    top.appendDataUnsignedInt(0xFFFFFFFEu);
    QCOMPARE(top.dataUnsignedIntAt(0), 0xFFFFFFFEu);
}

// The char columns depend on the first byte alone: ff reads as 255 or -1, and 80 as 128 or -128.
void TestCanMessage::readers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("unsignedChar");
    QTest::addColumn<int>("signedChar");
    QTest::addColumn<int>("unsignedShort");
    QTest::addColumn<int>("signedShort");
    QTest::newRow("ff fe") << QByteArray::fromHex("fffe") << 255 << -1 << 65534 << 65534;
    QTest::newRow("80 00") << QByteArray::fromHex("8000") << 128 << -128 << 32768 << 32768;
    QTest::newRow("7f ff") << QByteArray::fromHex("7fff") << 127 << 127 << 32767 << 32767;
    QTest::newRow("00 01") << QByteArray::fromHex("0001") << 0 << 0 << 1 << 1;
}

void TestCanMessage::readers()
{
    QFETCH(QByteArray, bytes);
    CanMessage const message(1051, 3, bytes);
    // QTEST compares with the named column of the current data row.
    QTEST(message.dataUnsignedCharAt(0), "unsignedChar");
    QTEST(message.dataSignedCharAt(0), "signedChar");
    QTEST(message.dataUnsignedShortAt(0), "unsignedShort");
    QTEST(message.dataSignedShortAt(0), "signedShort");
}

// The data has four bytes, and a value must fit in completely. A short at 3 would need byte 4, and
// so would an int at 1. For the huge index, adding 3 goes beyond the range of int, so a check on
// the sum could wrap round and let it pass.
void TestCanMessage::readerOutsideData_data()
{
    QTest::addColumn<int>("reader"); // 0 char, 1 signed char, 2 short, 3 signed short, 4 int
    QTest::addColumn<int>("index");
    QTest::newRow("char below") << 0 << -1;
    QTest::newRow("char at size") << 0 << 4;
    QTest::newRow("signed char at size") << 1 << 4;
    QTest::newRow("short last byte") << 2 << 3;
    QTest::newRow("signed short last byte") << 3 << 3;
    QTest::newRow("int one short") << 4 << 1;
    QTest::newRow("int huge index") << 4 << 2147483646;
    QTest::newRow("short negative") << 2 << -2;
}

void TestCanMessage::readerOutsideData()
{
    QFETCH(int, reader);
    QFETCH(int, index);
    CanMessage const message(1051, 3, QByteArray::fromHex("01020304"));
    LogLineCatcher catcher;
    // A value that none of these calls should give, so the 0 below is known to come from the
    // reader.
    long long value = -7;
    switch (reader) {
    case 0:
        value = message.dataUnsignedCharAt(index);
        break;
    case 1:
        value = message.dataSignedCharAt(index);
        break;
    case 2:
        value = message.dataUnsignedShortAt(index);
        break;
    case 3:
        value = message.dataSignedShortAt(index);
        break;
    default:
        value = message.dataUnsignedIntAt(index);
        break;
    }
    QCOMPARE(value, 0LL);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    // One error per call, even where several bytes of the value lie outside, as for the short at
    // -2.
    QCOMPARE(errors.size(), 1);
    // The text is that of a failed assertion, but the program goes on and the reader returns 0.
    QVERIFY(errors.first().startsWith(QStringLiteral("ASSERT failure:")));
    QVERIFY2(errors.first().contains(QStringLiteral("Reading invalid index (%1) from CAN message").arg(index)),
        qPrintable(errors.first()));
    QVERIFY(errors.first().contains(QStringLiteral("index >= 0 && index < dataSize()")));
}

// Two lower case hex digits for each byte with a single space between them, and none at the end.
void TestCanMessage::dataToString_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("one") << QByteArray::fromHex("00") << QStringLiteral("0x00");
    QTest::newRow("two") << QByteArray::fromHex("0aff") << QStringLiteral("0x0a 0xff");
    QTest::newRow("eight") << QByteArray::fromHex("0200030004012c00")
                           << QStringLiteral("0x02 0x00 0x03 0x00 0x04 0x01 0x2c 0x00");
}

void TestCanMessage::dataToString()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(CanMessage(1, 3, bytes).dataToString(), text);
    // The frame is filled byte by byte and must give the same text as the message.
    CanFrame frame;
    for (char const byte : bytes)
        frame.appendData(byte);
    QCOMPARE(frame.dataToString(), text);
}

// The appended 2 counts the payload bytes that follow it. In a decoded message the first parameter
// is therefore at offset 2, while offset 0 gives the length.
void TestCanMessage::decodedMessageKeepsLengthFirst()
{
    // A message as the protocol decodes it from the wire payload 00 05: the length word first.
    CanMessage decoded(1198, 3);
    decoded.appendDataUnsignedShort(2);
    decoded.appendDataUnsignedChar(0x00);
    decoded.appendDataUnsignedChar(0x05);
    QCOMPARE(decoded.dataToString(), QStringLiteral("0x00 0x02 0x00 0x05"));
    QCOMPARE(decoded.dataUnsignedShortAt(0), 2);
    QCOMPARE(decoded.dataUnsignedShortAt(2), 5);
}

void TestCanMessage::frameAndAnswer()
{
    CanFrame const frame;
    QCOMPARE(frame.id, 0u);
    QVERIFY(frame.data.isEmpty());

    QCOMPARE(CanAnswer().type(), CanAnswer::NoAnswer);
    QCOMPARE(CanAnswer(CanAnswer::Timeout).type(), CanAnswer::Timeout);
    // The numbers are written out so that reordering the enumerators, or adding one in between,
    // fails here.
    QCOMPARE(int(CanAnswer::NoAnswer), 0);
    QCOMPARE(int(CanAnswer::Acknowledged), 1);
    QCOMPARE(int(CanAnswer::SendingError), 2);
    QCOMPARE(int(CanAnswer::NotAcknowledged), 3);
    QCOMPARE(int(CanAnswer::Timeout), 4);
    // Pins the size of the type along with its values.
    QCOMPARE(sizeof(CanAnswer::AnswerType), size_t(4));
}

QTEST_GUILESS_MAIN(TestCanMessage)
#include "tst_canmessage.moc"
