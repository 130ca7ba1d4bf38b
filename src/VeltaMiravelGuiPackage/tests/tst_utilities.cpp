#include "Utilities.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSysInfo>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The deployment key of this test program, set before the first password is asked for.
QByteArray const KeyText = QByteArrayLiteral("0123456789abcdefFEDC");

QBitArray bitsOf(QString const &text)
{
    QBitArray bits(text.size());
    for (int i = 0; i < text.size(); ++i)
        bits.setBit(i, text.at(i) == QLatin1Char('1'));
    return bits;
}

QString textOf(QBitArray const &bits)
{
    QString text;
    for (int i = 0; i < bits.size(); ++i)
        text += bits.testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

} // namespace

// The package's utility set, with a valid password key in the environment.
class TestUtilities : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bytesToBits_data();
    void bytesToBits();
    void bitsToBytes_data();
    void bitsToBytes();
    void appFullName_data();
    void appFullName();
    void passwordForName_data();
    void passwordForName();
    void passwordKeyFromText_data();
    void passwordKeyFromText();
    void trimToLength_data();
    void trimToLength();
    void setTimer();
    void parseVariantMap_data();
    void parseVariantMap();
};

void TestUtilities::initTestCase() { qputenv("ZT_GUI_PACKAGE_PASSWORD_KEY", KeyText); }

void TestUtilities::bytesToBits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("count");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("bits");

    QTest::newRow("every bit, least significant first")
        << QByteArray::fromHex("0180") << 0u << false << QStringLiteral("1000000000000001");
    QTest::newRow("three bits") << QByteArray::fromHex("05") << 3u << false << QStringLiteral("101");
    QTest::newRow("bytes beyond the count ignored")
        << QByteArray::fromHex("05ff") << 3u << false << QStringLiteral("101");
    QTest::newRow("nine bits") << QByteArray::fromHex("ff01") << 9u << false << QStringLiteral("111111111");
    QTest::newRow("no bytes") << QByteArray() << 0u << true << QString();
    QTest::newRow("too few bytes") << QByteArray::fromHex("01") << 9u << true << QString();
    QTest::newRow("set bit beyond the count") << QByteArray::fromHex("0d") << 3u << true << QString();
}

void TestUtilities::bytesToBits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, count);
    QFETCH(bool, empty);
    QFETCH(QString, bits);

    QBitArray const result = ::bytesToBits(bytes, count);
    QCOMPARE(result.isEmpty(), empty);
    QCOMPARE(textOf(result), bits);
}

void TestUtilities::bitsToBytes_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("none") << QString() << QByteArray();
    QTest::newRow("three bits") << QStringLiteral("101") << QByteArray::fromHex("05");
    QTest::newRow("two bytes") << QStringLiteral("1000000000000001") << QByteArray::fromHex("0180");
    QTest::newRow("nine bits, high bits zero") << QStringLiteral("111111111") << QByteArray::fromHex("ff01");
}

void TestUtilities::bitsToBytes()
{
    QFETCH(QString, bits);
    QFETCH(QByteArray, bytes);

    QCOMPARE(::bitsToBytes(bitsOf(bits)), bytes);
    // The count argument changes nothing.
    QCOMPARE(::bitsToBytes(bitsOf(bits), 3), bytes);
    // And back again.
    QCOMPARE(textOf(::bytesToBits(bytes, uint(bits.size()))), bits);
}

void TestUtilities::appFullName_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QStringLiteral("VeltaMiravel") << QStringLiteral("1.4.13")
                           << QStringLiteral("Zeta VeltaMiravel 1.4.13");
    QTest::newRow("hyphens") << QStringLiteral("Velta-Miravel-Test") << QStringLiteral("1.4.13-rc2-7")
                             << QStringLiteral("Zeta Velta_Miravel_Test 1.4.13");
}

void TestUtilities::appFullName()
{
    QFETCH(QString, application);
    QFETCH(QString, version);
    QFETCH(QString, expected);

    QCoreApplication::setOrganizationName(QStringLiteral("Zeta"));
    QCoreApplication::setApplicationName(application);
    QCoreApplication::setApplicationVersion(version);
    QCOMPARE(::appFullName(), expected + QLatin1Char(' ') + QSysInfo::machineHostName());
}

void TestUtilities::passwordForName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("password");

    // MD5 of the name followed by the ten key bytes, worked out outside the code.
    QTest::newRow("empty name") << QByteArray() << QStringLiteral("8acf23c8987f2d9f07d3cb7edcda84cb");
    QTest::newRow("technician") << QByteArrayLiteral("technician")
                                << QStringLiteral("556f376cf29edaeb61ae7fb6bf7d0a38");
    QTest::newRow("with a blank") << QByteArrayLiteral("Operatore 1")
                                  << QStringLiteral("44f133a0233903df983b506145d4449d");
}

void TestUtilities::passwordForName()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, password);

    QCOMPARE(::passwordForName(name), password);
    // Read once: a later change of the environment changes nothing.
    qputenv("ZT_GUI_PACKAGE_PASSWORD_KEY", "ffffffffffffffffffff");
    QCOMPARE(::passwordForName(name), password);
    qputenv("ZT_GUI_PACKAGE_PASSWORD_KEY", KeyText);
}

void TestUtilities::passwordKeyFromText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("key");

    QTest::newRow("20 digits") << KeyText << QByteArray::fromHex(KeyText);
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("19 digits") << KeyText.left(19) << QByteArray();
    QTest::newRow("21 digits") << KeyText + '0' << QByteArray();
    QTest::newRow("not hexadecimal") << QByteArrayLiteral("0123456789abcdefFEDG") << QByteArray();
    QTest::newRow("blank inside") << QByteArrayLiteral("0123456789 abcdefFED") << QByteArray();
    QTest::newRow("line end") << KeyText + '\n' << QByteArray();
}

void TestUtilities::passwordKeyFromText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, key);

    QByteArray const result = ::passwordKeyFromText(text);
    QCOMPARE(result, key);
    QVERIFY(result.isEmpty() || result.size() == 10);
}

void TestUtilities::trimToLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trimmed") << QStringLiteral("  hello \t") << 10 << QStringLiteral("hello");
    QTest::newRow("at the limit") << QStringLiteral("abcd") << 4 << QStringLiteral("abcd");
    QTest::newRow("cut") << QStringLiteral("abcdefghijkl") << 8 << QStringLiteral("abcde...");
    QTest::newRow("two lines") << QStringLiteral("first line\nsecond") << 100 << QStringLiteral("first line...");
    QTest::newRow("carriage return") << QStringLiteral("first\r\nsecond\nthird") << 100 << QStringLiteral("first...");
    QTest::newRow("cut, then first line")
        << QStringLiteral("line1\nline2 long text") << 10 << QStringLiteral("line1...");
    QTest::newRow("limit below 3") << QStringLiteral(" abc def ") << 2 << QStringLiteral("abc def...");
}

void TestUtilities::trimToLength()
{
    QFETCH(QString, text);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);

    QCOMPARE(::trimToLength(text, maxLength), expected);
}

void TestUtilities::setTimer()
{
    auto parent = std::make_unique<QObject>();
    int runs = 0;
    QPointer<QTimer> const timer = ::setTimer(parent.get(), 5, [&runs]() { ++runs; });
    QVERIFY(timer);
    QCOMPARE(runs, 1);
    QCOMPARE(timer->parent(), parent.get());
    QCOMPARE(timer->interval(), 5);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());
    QTRY_VERIFY(runs >= 3);
    parent.reset();
    QVERIFY(timer.isNull());
}

void TestUtilities::parseVariantMap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("four lines") << QStringLiteral("name: \"Velta\"\nno colon here\n: starts with the colon\ncount: 2")
                                << QVariantMap { { QStringLiteral("name"), QStringLiteral("Velta") },
                                       { QStringLiteral("count"), QStringLiteral("2") } };
    QTest::newRow("later line wins") << QStringLiteral("a: 1\r\n\r\na: 2")
                                     << QVariantMap { { QStringLiteral("a"), QStringLiteral("2") } };
    QTest::newRow("first separator") << QStringLiteral("  url :  http://host:80/a: b  ")
                                     << QVariantMap { { QStringLiteral("url"),
                                            QStringLiteral("http://host:80/a: b") } };
    QTest::newRow("colon without blank") << QStringLiteral("key:value") << QVariantMap();
    QTest::newRow("empty quotes") << QStringLiteral("k: \"\"") << QVariantMap { { QStringLiteral("k"), QString() } };
    QTest::newRow("three quotes kept") << QStringLiteral("k: \"a\"b\"")
                                       << QVariantMap { { QStringLiteral("k"), QStringLiteral("\"a\"b\"") } };
    QTest::newRow("one quote kept") << QStringLiteral("k: \"")
                                    << QVariantMap { { QStringLiteral("k"), QStringLiteral("\"") } };
    QTest::newRow("empty") << QString() << QVariantMap();
}

void TestUtilities::parseVariantMap()
{
    QFETCH(QString, text);
    QFETCH(QVariantMap, expected);

    QVariantMap const result = ::parseVariantMap(text);
    QCOMPARE(result, expected);
    for (QVariant const &value : result)
        QCOMPARE(value.userType(), int(QMetaType::QString));
}

QTEST_GUILESS_MAIN(TestUtilities)
#include "tst_utilities.moc"
