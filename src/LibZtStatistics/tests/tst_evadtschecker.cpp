#include "ReportChecker.h"

#include <QTest>

namespace {

// CRC-16/ARC, as the standard's G85 carries it.
quint16 crc16(QByteArray const &bytes)
{
    quint16 crc = 0;
    for (char const byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

// The report of the segments in this order, each ended by CR LF; a segment "G85" gets the CRC of the bytes from
// ST up to it, a segment "SE" the count of the segments from ST up to it, SE left out (as the machine counts).
QByteArray report(QList<QByteArray> const &segments)
{
    QByteArray text;
    int st = -1;
    int stOffset = 0;
    for (int index = 0; index < segments.size(); ++index) {
        QByteArray segment = segments.at(index);
        if (segment.startsWith("ST*") && st < 0) {
            st = index;
            stOffset = text.size();
        } else if (segment == "G85") {
            segment += '*' + QByteArray::number(crc16(text.mid(stOffset)), 16).rightJustified(4, '0').toUpper();
        } else if (segment == "SE") {
            segment += '*' + QByteArray::number(index - st) + "*0001";
        }
        text += segment + "\r\n";
    }
    return text;
}

// A report of the machine's usual shape around the body.
QByteArray framed(QList<QByteArray> const &body)
{
    return report(QList<QByteArray> { "DXS*ZT00000042*VA*V0/6*1", "ST*001*0001" } + body
        + QList<QByteArray> { "G85", "SE", "DXE*1*1" });
}

} // namespace

// The outside judge of report texts: what it accepts, each rule it enforces, and the summary it answers.
class tst_EvadtsChecker : public QObject
{
    Q_OBJECT

private slots:
    void acceptedReportAndItsSummary();
    void refusedReports_data();
    void refusedReports();
};

void tst_EvadtsChecker::acceptedReportAndItsSummary()
{
    ReportChecker checker;
    int const index = checker.add(QStringLiteral("accepted"),
        framed({ "ID1*ZT42*VeltaMiravel*11413*Hall 2**A-7*6*2", "ID4*2*978*EUR", "EA1*EJK*261231*0830*5*300000*",
            "EA2*EJK*1*4**1*5", "VA1*350*3*-20*1", "PA1*12*150*Espresso", "PA1*13", "PP1*4*-10*Sugar*-10*2*-20*1*-10",
            "MA5*LAST CLEANED*20261230*0815" }));
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
    QVERIFY(checker.passed(index));
    QVERIFY(checker.errors(index).isEmpty());
    QCOMPARE(checker.blocks(index),
        QStringList(
            { "DXS", "ST", "ID1", "ID4", "EA1", "EA2", "VA1", "PA1", "PA1", "PP1", "MA5", "G85", "SE", "DXE" }));
    QCOMPARE(checker.value(index, QStringLiteral("ID103")), QStringLiteral("11413"));
    QCOMPARE(checker.value(index, QStringLiteral("VA103")), QStringLiteral("-20"));
    QCOMPARE(checker.value(index, QStringLiteral("SE01")), QStringLiteral("11"));
    // One entry per block, null where a block is too short, empty where the element holds nothing.
    QStringList const names = checker.values(index, QStringLiteral("PA103"));
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.first(), QStringLiteral("Espresso"));
    QVERIFY(names.last().isNull());
    QVERIFY(!checker.value(index, QStringLiteral("ID105")).isNull());
    QVERIFY(checker.value(index, QStringLiteral("ID105")).isEmpty());
    QVERIFY(checker.value(index, QStringLiteral("CA101")).isNull());
    QVERIFY(checker.values(index, QStringLiteral("CA101")).isEmpty());
    // Nothing is answered for a report that was not collected.
    QVERIFY(!checker.passed(index + 1));
    QVERIFY(checker.blocks(index + 1).isEmpty());
}

void tst_EvadtsChecker::refusedReports_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("block outside the dictionary")
        << framed({ "ID1*ZT42", "ZZ1*1" }) << QStringLiteral("ZZ1 at byte 49 is not a block of the data dictionary");
    QTest::newRow("more elements than the layout")
        << framed({ "VA2*1*2*3*4*5" }) << QStringLiteral("VA2 at byte 39 has 5 elements, its layout holds 4");
    QTest::newRow("numeric element with a decimal point")
        << framed({ "VA1*3.50*3" }) << QStringLiteral("VA101 at byte 39 is not numeric");
    QTest::newRow("numeric element with letters")
        << framed({ "PA7*12*CA*0*150*2*30O" }) << QStringLiteral("PA706 at byte 39 is not numeric");
    QTest::newRow("numeric date with separators")
        << framed({ "EA1*EJK*2026-12-31*0830", "EA2*EJK*1*4" }) << QStringLiteral("EA102 at byte 39 is not numeric");
    QTest::newRow("EA1 without its EA2") << framed({ "EA1*EJK*261231*0830", "VA1*1*1" })
                                         << QStringLiteral("EA1 at byte 39 is not followed by EA2");
    QTest::newRow("EA1 last before the trailer")
        << framed({ "EA1*EJK*261231*0830" }) << QStringLiteral("EA1 at byte 39 is not followed by EA2");
    QTest::newRow("EA2 without its EA1") << framed({ "VA1*1*1", "EA2*EJK*1*4" })
                                         << QStringLiteral("EA2 at byte 48 does not follow an EA1");
    QTest::newRow("EA1 and EA2 of two events")
        << framed({ "EA1*EJK*261231*0830", "EA2*EGS*1*4" })
        << QStringLiteral("EA1 at byte 39 and the EA2 after it name different events");
    QTest::newRow("a block before ST") << report({ "DXS*ZT00000042*VA*V0/6*1", "ID1*ZT42", "ST*001*0001", "G85", "SE",
        "DXE*1*1" }) << QStringLiteral("ST must follow DXS");
    QTest::newRow("a block between G85 and SE")
        << report({ "DXS*ZT00000042*VA*V0/6*1", "ST*001*0001", "G85", "VA1*1*1", "SE", "DXE*1*1" })
        << QStringLiteral("G85 must be the last segment before SE");
    QTest::newRow("a second transmission header")
        << framed({ "VA1*1*1", "DXS*ZT00000042*VA*V0/6*1" }) << QStringLiteral("DXS and DXE must appear once each");
}

void tst_EvadtsChecker::refusedReports()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    ReportChecker checker;
    int const index = checker.add(QString::fromLatin1(QTest::currentDataTag()), bytes);
    QString output;
    QVERIFY2(!checker.check(&output), qPrintable(output));
    QVERIFY(!checker.passed(index));
    // Only the rule the case breaks is reported.
    QStringList const errors = checker.errors(index);
    QVERIFY2(errors.size() == 1 && errors.first().startsWith(error), qPrintable(errors.join(QLatin1Char('\n'))));
    QVERIFY(output.contains(error));
    // The summary still tells how the report read.
    QCOMPARE(checker.blocks(index).first(), QStringLiteral("DXS"));
}

QTEST_GUILESS_MAIN(tst_EvadtsChecker)

#include "tst_evadtschecker.moc"
