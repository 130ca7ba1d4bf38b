#include "evadts/EvadtsReport.h"

#include <QTest>

// Blocks as "identifier|name|number|element values separated by ," for compact comparisons; "~" is a null value.
static QString describe(EvadtsBlock *block)
{
    QStringList values;
    for (auto const &element : block->elements())
        values.append(QStringLiteral("%1=%2")
                          .arg(element->id())
                          .arg(element->value().isNull() ? QStringLiteral("~") : element->value()));
    return QStringLiteral("%1|%2|%3").arg(block->name()).arg(block->number()).arg(values.join(QLatin1Char(',')));
}

class tst_EvadtsReport : public QObject
{
    Q_OBJECT

private slots:
    void renderBlock_data();
    void renderBlock();
    void renderIsKept();
    void parse_data();
    void parse();
    void parseRendersBack_data();
    void parseRendersBack();
    void repeatedIdentifiers();
    void readWriteRead_data();
    void readWriteRead();
    void readWorkLinearInLength_data();
    void readWorkLinearInLength();
    void elementToInt_data();
    void elementToInt();
};

void tst_EvadtsReport::renderBlock_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    // Element ids and values, set in this order.
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("line");

    QTest::newRow("gap kept") << "PA" << 1 << QList<int> { 1, 3 } << QStringList { "12", "150" } << "PA1*12**150";
    QTest::newRow("no number") << "SE" << 0 << QList<int> { 1, 2 } << QStringList { "4", "0001" } << "SE*4*0001";
    QTest::newRow("set out of order") << "CA" << 15 << QList<int> { 2, 1 } << QStringList { "b", "a" } << "CA15*a*b";
    QTest::newRow("first missing") << "PA" << 1 << QList<int> { 2 } << QStringList { "150" } << "PA1**150";
    QTest::newRow("empty and null values")
        << "EA" << 2 << QList<int> { 1, 2, 4 } << QStringList { "", QString(), "x" } << "EA2****x";
    QTest::newRow("set twice") << "ID" << 1 << QList<int> { 1, 1 } << QStringList { "old", "new" } << "ID1*new";
    QTest::newRow("no elements") << "DXE" << 0 << QList<int> {} << QStringList {} << "DXE*";
    QTest::newRow("negative number") << "ST" << -3 << QList<int> { 1 } << QStringList { "001" } << "ST*001";
}

void tst_EvadtsReport::renderBlock()
{
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, values);
    QFETCH(QString, line);

    EvadtsBlock block(name, number);
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY(block.setDataElement(ids.at(i), values.at(i)));
    QVERIFY(!block.isRendered());
    QCOMPARE(block.toString(), line);
    QVERIFY(block.isRendered());
}

void tst_EvadtsReport::renderIsKept()
{
    EvadtsBlock block("PA", 2);
    block.setDataElement(1, QStringLiteral("5"));
    QCOMPARE(block.toString(), QStringLiteral("PA2*5"));
    // Changes after the first rendering reach the elements but not the line.
    block.setDataElement(1, QStringLiteral("6"));
    block.setDataElement(2, QStringLiteral("7"));
    QCOMPARE(block.findDataElement(1)->toString(), QStringLiteral("6"));
    QCOMPARE(block.toString(), QStringLiteral("PA2*5"));

    // addDataElement keeps order and does not look for an element of the same id.
    EvadtsBlock twice("VA", 1);
    twice.addDataElement(3)->setValue(QStringLiteral("c"));
    twice.addDataElement(1)->setValue(QStringLiteral("a"));
    twice.addDataElement(3)->setValue(QStringLiteral("d"));
    QCOMPARE(twice.elements().size(), size_t(3));
    QCOMPARE(twice.findDataElement(2), nullptr);
    QCOMPARE(twice.toString(), QStringLiteral("VA1*a**c*d"));
}

void tst_EvadtsReport::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("blocks");

    QTest::newRow("name is two characters")
        << QByteArray("DXS*X*VA*V0/6*1") << QStringList { "DX|0|1=X,2=VA,3=V0/6,4=1" };
    QTest::newRow("number after two characters")
        << QByteArray("G85*0a1f\r\nCA15*3") << QStringList { "G8|5|1=0a1f", "CA|15|1=3" };
    QTest::newRow("empty field kept") << QByteArray("PA1**150") << QStringList { "PA|1|1=,2=150" };
    QTest::newRow("final line end") << QByteArray("ST*001\r\n") << QStringList { "ST|0|1=001", "|0|" };
    QTest::newRow("lone CR, CR LF") << QByteArray("ST*1\r\r\nSE*1") << QStringList { "ST|0|1=1", "|0|", "SE|0|1=1" };
    QTest::newRow("lone LF") << QByteArray("ST*1\nSE*2") << QStringList { "ST|0|1=1", "SE|0|1=2" };
    QTest::newRow("bytes after a zero byte")
        << QByteArray("ST*1\r\nSE*2\0PA1*9", 17) << QStringList { "ST|0|1=1", "SE|0|1=2" };
    QTest::newRow("identifier not a number") << QByteArray("EA1X*a") << QStringList { "EA|0|1=a" };
    QTest::newRow("negative number") << QByteArray("PA-1*a") << QStringList { "PA|0|1=a" };
    QTest::newRow("name with a character outside the BMP")
        << QByteArray("\x0e\xf0\x9f\x98\x80" "1*x") << QStringList { QString::fromUtf8("\x0e\xf0\x9f\x98\x80|1|1=x") };
    QTest::newRow("UTF-8") << QByteArray("PA1*1*Caf\xc3\xa9")
                           << QStringList { QString::fromUtf8("PA|1|1=1,2=Caf\xc3\xa9") };
    QTest::newRow("empty") << QByteArray() << QStringList { "|0|" };
}

void tst_EvadtsReport::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, blocks);

    EvadtsReport report;
    report.parseReport(QByteArray("OLD*1\r\nOLD*2"));
    report.parseReport(text);
    QStringList parsed;
    for (EvadtsBlock *block : report.getBlockList())
        parsed.append(describe(block));
    QCOMPARE(parsed, blocks);
    QVERIFY(report.getBlocks(QStringLiteral("OLD")).isEmpty());
}

void tst_EvadtsReport::parseRendersBack_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("rendered");

    // A three-letter identifier without digits loses its third letter on the way back. The lines are written
    // as they were read, separated by CR LF: a last line end comes back as the empty last line it ended.
    QTest::newRow("DXS") << QByteArray("DXS*X*VA*V0/6*1") << "DX*X*VA*V0/6*1";
    QTest::newRow("G85") << QByteArray("G85*0a1f") << "G85*0a1f";
    QTest::newRow("gap") << QByteArray("PA1**150") << "PA1**150";
    QTest::newRow("final line end") << QByteArray("SE*3*0001\r\n") << "SE*3*0001\r\n";
    QTest::newRow("line without fields") << QByteArray("PA1\r\nSE*1") << "PA1\r\nSE*1";
}

void tst_EvadtsReport::parseRendersBack()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, rendered);

    EvadtsReport report;
    report.parseReport(text);
    QCOMPARE(report.toString(), rendered);
}

void tst_EvadtsReport::repeatedIdentifiers()
{
    EvadtsReport report;
    report.parseReport(QByteArray("DXS*A\r\nPA1*first\r\nPA2*x\r\nPA1*second\r\n"));
    QList<EvadtsBlock *> const pa1 = report.getBlocks(QStringLiteral("PA1"));
    QCOMPARE(pa1.size(), 2);
    QCOMPARE(pa1.at(0)->findDataElement(1)->toString(), QStringLiteral("second"));
    QCOMPARE(pa1.at(1)->findDataElement(1)->toString(), QStringLiteral("first"));
    // The identifier as written, case-sensitive; the empty last line is found under the empty identifier.
    QCOMPARE(report.getBlocks(QStringLiteral("DXS")).size(), 1);
    QVERIFY(report.getBlocks(QStringLiteral("DX")).isEmpty());
    QVERIFY(report.getBlocks(QStringLiteral("pa1")).isEmpty());
    QCOMPARE(report.getBlocks(QString()).size(), 1);
    QCOMPARE(report.getBlocks(QString()).first()->toString(), QStringLiteral("*"));

    report.clear();
    QVERIFY(report.getBlockList().isEmpty());
    QVERIFY(report.getBlocks(QStringLiteral("PA1")).isEmpty());
}

void tst_EvadtsReport::readWriteRead_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("final line end") << QByteArray("DXS*A\r\nSE*3*0001\r\n");
    QTest::newRow("lines without fields") << QByteArray("PA1\r\n\r\nSE*1\r\n\r\n");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("negative number") << QByteArray("PA-1*5\r\nPA-0*6");
    // The fuzzer's: a name of a control character and a character outside the BMP.
    QTest::newRow("character outside the BMP in the name")
        << QByteArray("PA1*1*Caf\xc3\xa9\r\x0e\xf0\x9f\x98\x80" "1*x");
    QTest::newRow("lone CR, CR LF, LF") << QByteArray("ST*1\r\r\nSE*1\nG85*ab\r");
}

// What a received report's text is written back as reads as the same blocks, and is written the same again.
void tst_EvadtsReport::readWriteRead()
{
    QFETCH(QByteArray, text);

    EvadtsReport report;
    report.parseReport(text);
    QString const written = report.toString();
    EvadtsReport again;
    again.parseReport(written.toUtf8());
    QStringList first;
    for (EvadtsBlock *block : report.getBlockList())
        first.append(describe(block));
    QStringList second;
    for (EvadtsBlock *block : again.getBlockList())
        second.append(describe(block));
    QCOMPARE(second, first);
    QCOMPARE(again.toString(), written);
}

void tst_EvadtsReport::readWorkLinearInLength_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("one line of 20000 empty fields") << QByteArray("PA1") + QByteArray(20000, '*');
    QByteArray many;
    for (int i = 0; i < 2000; ++i)
        many += "PA1*1*2*3*4*5*6*7*8*9*10\r\n";
    QTest::newRow("2000 lines of ten fields") << many;
}

// The element lookups of a read grow with the report's length, not with its square.
void tst_EvadtsReport::readWorkLinearInLength()
{
    QFETCH(QByteArray, text);

    EvadtsReport report;
    quint64 const before = EvadtsBlock::lookupSteps();
    report.parseReport(text);
    quint64 const steps = EvadtsBlock::lookupSteps() - before;
    QVERIFY2(steps <= quint64(2 * text.size()), qPrintable(QString::number(steps)));
    // The lookups that extractors make stay short too: the last element of the long line.
    EvadtsBlock const *block = report.getBlockList().first();
    quint64 const lookup = EvadtsBlock::lookupSteps();
    int const last = int(block->elements().size());
    QCOMPARE(block->findDataElement(last)->id(), last);
    QVERIFY(EvadtsBlock::lookupSteps() - lookup <= 20);
}

void tst_EvadtsReport::elementToInt_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("number");

    QTest::newRow("number") << "150" << 150;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("leading zeros") << "0042" << 42;
    QTest::newRow("trailing letter") << "12a" << 0;
    QTest::newRow("hexadecimal") << "0x1f" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("null") << QString() << 0;
}

void tst_EvadtsReport::elementToInt()
{
    QFETCH(QString, value);
    QFETCH(int, number);

    EvadtsDataElement element(1);
    element.setValue(value);
    QCOMPARE(element.toInt(), number);
}

QTEST_GUILESS_MAIN(tst_EvadtsReport)

#include "tst_evadtsreport.moc"
