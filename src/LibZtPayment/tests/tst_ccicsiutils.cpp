#include "CciCsiFrames.h"

#include "payment/protocol/ccicsi/CciCsiProtocolTranslator.h"
#include "payment/protocol/ccicsi/CciCsiUtils.h"

#include <QTest>

// The CCI/CSI helpers the protocol and the simulator build their frames with.
class TestCciCsiUtils : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void blockText_data();
    void blockText();
    void productId_data();
    void productId();
    void failureReasons_data();
    void failureReasons();
};

void TestCciCsiUtils::checksum_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("digits");
    // The digits are worked out by hand; the frame built here checks them once more.
    QTest::newRow("inquiry answer") << 'I' << QByteArray("1") << QByteArray("7B");
    QTest::newRow("status poll") << 'S' << QByteArray() << QByteArray("50");
    QTest::newRow("leading zero") << 'S' << QByteArray("Z") << QByteArray("0A");
    QTest::newRow("zero") << 'X' << QByteArray("[") << QByteArray("00");
    QTest::newRow("price query") << 'C' << QByteArray("0071") << QByteArray("46");
    QTest::newRow("status answer") << 'S' << QByteArray("1\x9C?0") << QByteArray("F2");
    QTest::newRow("machine mode") << 'M' << QByteArray("10\x80") << QByteArray("CF");
}

void TestCciCsiUtils::checksum()
{
    QFETCH(char, letter);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, digits);
    QByteArray const frame = ccicsiframes::frame(letter, data);
    QCOMPARE(frame.mid(frame.size() - 3, 2), digits);
    // From the command letter through ETX, as the frame carries them.
    QByteArray const letterThroughEtx = frame.mid(1, frame.size() - 4);
    QCOMPARE(letterThroughEtx.back(), ccicsiframes::etx);
    QCOMPARE(CciCsi::utils::createChecksum(letterThroughEtx), digits);
    // The master's request frame is the same frame.
    QCOMPARE(CciCsiProtocolTranslator::requestFrame(letter, data), frame);
}

void TestCciCsiUtils::blockText_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("printable") << QByteArray("S1?0") << QStringLiteral("S1?0");
    QTest::newRow("answer frame") << QByteArray("\x06\x02S1\x03\x46\x32\x17") << QStringLiteral("<06><02>S1<03>F2<17>");
    QTest::newRow("edges of the printable") << QByteArray(" !~\x7f", 4) << QStringLiteral("<20>!~<7f>");
    QTest::newRow("high and zero bytes") << QByteArray("\x9c\x00\xff", 3) << QStringLiteral("<9c><00><ff>");
}

void TestCciCsiUtils::blockText()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, text);
    QCOMPARE(CciCsiProtocolTranslator::blockText(block), text);
}

void TestCciCsiUtils::productId_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("digits");
    QTest::newRow("one digit") << 7 << QByteArray("007");
    QTest::newRow("zero") << 0 << QByteArray("000");
    QTest::newRow("two digits") << 12 << QByteArray("012");
    QTest::newRow("three digits") << 345 << QByteArray("345");
    QTest::newRow("the largest") << 999 << QByteArray("999");
    QTest::newRow("beyond") << 1000 << QByteArray("999");
    QTest::newRow("far beyond") << 123456 << QByteArray("999");
    QTest::newRow("negative") << -4 << QByteArray("000");
}

void TestCciCsiUtils::productId()
{
    QFETCH(int, product);
    QFETCH(QByteArray, digits);
    QCOMPARE(CciCsi::utils::formatProductId(product), digits);
}

void TestCciCsiUtils::failureReasons_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("FFFFFC") << QByteArray("FFFFFC") << "Exec value invalid";
    QTest::newRow("FFFFFD") << QByteArray("FFFFFD") << "Price of item cannot be calculated";
    QTest::newRow("FFFFFE") << QByteArray("FFFFFE") << "Product is locked";
    QTest::newRow("FFFFFF") << QByteArray("FFFFFF") << "Product index overflow";
    QTest::newRow("other") << QByteArray("FFFFFB") << "Unhandled code: FFFFFB";
    QTest::newRow("lower case") << QByteArray("fffffc") << "Unhandled code: fffffc";
}

void TestCciCsiUtils::failureReasons()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, text);
    QCOMPARE(CciCsi::utils::getCreditFailureReasonMessage(code), text);
}

QTEST_GUILESS_MAIN(TestCciCsiUtils)

#include "tst_ccicsiutils.moc"
