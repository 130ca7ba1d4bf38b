/*
 * Feeds hex text, raw bytes and typed numbers to a parser, a formatter and a printer, and compares
 * the exact text, bytes or exception message that comes back. Qt Test runs a slot once per row of
 * the table built by its partner ending in _data, and QFETCH picks the cells by column name, so
 * names and types must agree in both. Parsing and formatting share one class: built from a QString
 * it parses, built from a QByteArray it takes the bytes as they are. No state passes from one test
 * to the next.
 */
#include "BinaryDataFormatter.h"
#include "HexPrinter.h"
#include "WrongByteDataException.h"

#include <QTest>

namespace {

// The quint16 base type fixes the printed width: Reset comes out as four digits, 0x000B, in the
// last hexPrinter row.
enum class Command : quint16
{
    Reset = 0x0b
};

} // namespace

class TestBinaryData : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void parseErrors_data();
    void parseErrors();
    void failedConversionKeepsBytes();
    void format_data();
    void format();
    void exceptionMessage();
    void hexPrinter_data();
    void hexPrinter();
};

void TestBinaryData::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("0x prefixes and colons") << "0x01:0xAB:0xcd" << QByteArray("\x01\xab\xcd");
    QTest::newRow("dashes, mixed case") << "01-ab-CD" << QByteArray("\x01\xab\xcd");
    QTest::newRow("packed") << "01ABCD" << QByteArray("\x01\xab\xcd");
    // A prefix is dropped in mid-text too, even with no separator in front: 0X 0f 0X f0 leaves 0F
    // F0, two bytes.
    QTest::newRow("upper-case 0X") << "0X0f0Xf0" << QByteArray("\x0f\xf0");
    // Built by count, because a QByteArray made from a literal without a length stops at the first
    // NUL and would be empty.
    QTest::newRow("zero bytes") << "00:00" << QByteArray(2, '\0');
    QTest::newRow("empty") << "" << QByteArray();
    // Text that is empty once the separators are gone is valid input and yields no bytes rather
    // than an exception.
    QTest::newRow("separators only") << "::--" << QByteArray();
}

void TestBinaryData::parse()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(BinaryDataFormatter(text).data(), bytes);
}

void TestBinaryData::parseErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A space does not count as a separator. The message shows the text as given, then the text
    // after cleaning, which here are the same.
    QTest::newRow("space") << "01 AB"
                           << "WrongByteDataException details: \"Wrong format: \"01 AB\" -> \"01 AB\"\"";
    // Cleaning drops 0x and the colon and upper-cases the rest, so 0x0g:12 is reported as 0G12.
    QTest::newRow("shows the cleaned text")
        << "0x0g:12"
        << "WrongByteDataException details: \"Wrong format: \"0x0g:12\" -> \"0G12\"\"";
    QTest::newRow("odd count") << "ABC"
                               << "WrongByteDataException details: \"Odd number of hex characters\"";
    // Digits are counted over the whole cleaned text, not per group: 0x1:0x23 becomes 123, three
    // digits, and the 1 is not padded to 01.
    QTest::newRow("odd after cleaning") << "0x1:0x23"
                                        << "WrongByteDataException details: \"Odd number of hex characters\"";
    // With the line feed the text has four characters, so an even count alone would let it
    // through. A pattern ending in a plain $ would also match before a final line feed; the
    // expected message shows that the format check refuses it.
    QTest::newRow("final line feed") << "ABC\n"
                                     << "WrongByteDataException details: \"Wrong format: \"ABC\n\" -> \"ABC\n\"\"";
    // Upper-casing applies to letters outside ASCII as well, so the cleaned half shows the capital
    // form of the letter. parseErrors() decodes what() with the local 8-bit codec, so this row
    // needs a locale that can carry both letters.
    QTest::newRow("non-ASCII") << QString::fromUtf8("\xc3\xa9")
                               << QString::fromUtf8(
                                      "WrongByteDataException details: \"Wrong format: \"\xc3\xa9\" -> \"\xc3\x89\"\"");
}

void TestBinaryData::parseErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        BinaryDataFormatter formatter(text);
        // Reached when the constructor accepts the text. QFAIL records the failure with the parsed
        // bytes and returns from the slot; it does not throw, so the handler below is not
        // involved.
        QFAIL(qPrintable(QStringLiteral("no exception, bytes %1").arg(QString::fromLatin1(formatter.data().toHex()))));
    } catch (WrongByteDataException const &e) {
        QCOMPARE(QString::fromLocal8Bit(e.what()), message);
    }
}

void TestBinaryData::failedConversionKeepsBytes()
{
    BinaryDataFormatter formatter(QByteArray("\x12\x34"));
    // The two calls fail for different reasons, an odd count and wrong digits. Both must leave the
    // stored 12 34 alone, so the new bytes may replace the old ones only after the whole text has
    // been accepted.
    QVERIFY_EXCEPTION_THROWN(formatter.convertHexString(QStringLiteral("ABC")), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(formatter.convertHexString(QStringLiteral("zz")), WrongByteDataException);
    QCOMPARE(formatter.data(), QByteArray("\x12\x34"));
    // A successful conversion replaces the content and does not append: the result is ff, not 12
    // 34 ff.
    formatter.convertHexString(QStringLiteral("ff"));
    QCOMPARE(formatter.data(), QByteArray("\xff"));
}

void TestBinaryData::format_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    // The prefix is written once in front of the whole text, not per byte; the separator goes
    // between bytes and not after the last.
    QTest::newRow("space separator") << QByteArray("\x0a\xff") << "0x"
                                     << " "
                                     << "0x0A FF";
    // Upper-casing covers digits and separator but not the prefix: 0A x FF becomes 0AXFF, while
    // the leading 0x keeps its small x.
    QTest::newRow("separator upper-cased, prefix not") << QByteArray("\x0a\xff") << "0x"
                                                       << "x"
                                                       << "0x0AXFF";
    // The length 3 is needed because the literal starts with a NUL, which would otherwise end it
    // at once.
    QTest::newRow("leading zeros") << QByteArray("\x00\x01\x10", 3) << ""
                                   << ":"
                                   << "00:01:10";
    QTest::newRow("empty gives the prefix") << QByteArray() << "0x"
                                            << ", "
                                            << "0x";
}

void TestBinaryData::format()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, prefix);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(BinaryDataFormatter(bytes).format(prefix, separator), text);
}

void TestBinaryData::exceptionMessage()
{
    // An empty detail leaves just the class name, without the "details:" part.
    QCOMPARE(
        QString::fromLocal8Bit(WrongByteDataException(QString()).what()), QStringLiteral("WrongByteDataException"));
    try {
        // Caught by its standard base class, so callers that handle std::invalid_argument also see
        // the full message, with the detail in quotes.
        throw WrongByteDataException(QStringLiteral("x"));
    } catch (std::invalid_argument const &e) {
        QCOMPARE(QString::fromLocal8Bit(e.what()), QStringLiteral("WrongByteDataException details: \"x\""));
    }
}

void TestBinaryData::hexPrinter_data()
{
    QTest::addColumn<bool>("upperCase");
    // Selects the call made in hexPrinter(). The argument types and their number decide the
    // output, and a table column can hold neither.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("byte") << false << 0 << "0x0a";
    QTest::newRow("labelled byte") << false << 1 << "len: 0x0a";
    QTest::newRow("two bytes") << false << 2 << "0x01, 0x02";
    // The width follows the argument's type, not its value: 0xab as quint16 is padded to four
    // digits, as int to eight.
    QTest::newRow("16-bit checksum") << false << 3 << "0x00ab";
    QTest::newRow("two labelled 16-bit values") << false << 4 << "received: 0x12ef, computed: 0x00ab";
    QTest::newRow("int address") << false << 5 << "0x0001f2a0";
    QTest::newRow("upper case digits, prefix kept") << true << 5 << "0x0001F2A0";
    QTest::newRow("negative int") << false << 6 << "0xffffffff";
    // A char of -128 must print as its one byte, 80. Widening it to int with its sign would give
    // ffffff80.
    QTest::newRow("char byte") << false << 7 << "0x80";
    // Text arguments act as labels for the value after them, so "cmd" is followed by the label
    // separator, not by a comma. The three values show widths of 2, 4 and 16 digits in one call.
    QTest::newRow("mixed, enum") << true << 8 << "0xAB, cmd: 0x000B, 0x0000000000000010";
}

void TestBinaryData::hexPrinter()
{
    QFETCH(bool, upperCase);
    QFETCH(int, kind);
    QFETCH(QString, text);
    // The order is digit case, separator between values, separator after a label, prefix.
    zttools::HexPrinter const printer = zttools::hex(upperCase, ", ", ": ", "0x");
    QString actual;
    // A kind without a case leaves the text null, and the comparison at the end then fails, so a
    // new row needs its case here.
    switch (kind) {
    case 0:
        actual = printer.args(quint8(0x0a));
        break;
    case 1:
        actual = printer.args("len", quint8(0x0a));
        break;
    case 2:
        actual = printer.args(quint8(1), quint8(2));
        break;
    case 3:
        actual = printer.args(quint16(0xab));
        break;
    case 4:
        // One label is a character literal and the other a QString; both forms must be accepted in
        // the same call.
        actual = printer.args("received", quint16(0x12ef), QStringLiteral("computed"), quint16(0xab));
        break;
    case 5:
        actual = printer.args(0x1f2a0);
        break;
    case 6:
        actual = printer.args(-1);
        break;
    case 7:
        actual = printer.args(char(-128));
        break;
    case 8:
        actual = printer.args(quint8(0xab), "cmd", Command::Reset, quint64(16));
        break;
    }
    QCOMPARE(actual, text);
}

QTEST_GUILESS_MAIN(TestBinaryData)
#include "tst_binarydata.moc"
