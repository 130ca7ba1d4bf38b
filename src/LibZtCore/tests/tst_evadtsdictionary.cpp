#include "ReportChecker.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

// The machine's own data dictionary in the report of a machine with sales: the identification, the totals of
// paid, test and free vends and each product's lines, since the start and since the last reset.
class TestEvadtsDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EncryptedMachine.set(false); }
    void init();
    void cleanup() { m_fixture.reset(); }
    void sales_data();
    void sales();
    void reset();
    void identification();
    void productValue();

private:
    // The hub's report generated whole, now.
    QString generate();
    // A product of the report other than the given one.
    Product *otherReportedProduct(Product const *product) const;
    // The line after the product's PA1 line that starts with the prefix, empty when there is none.
    static QString productLine(QString const &report, Product const *product, QString const &prefix);

    std::unique_ptr<StatisticsFixture> m_fixture;
};

void TestEvadtsDictionary::init()
{
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    m_fixture->hub()->evadts()->setupExtractors(m_fixture->hub()->plugin());
}

QString TestEvadtsDictionary::generate()
{
    Evadts *evadts = m_fixture->hub()->evadts();
    if (!evadts->lock(this))
        return QString();
    bool const generated = evadts->generate(this, 0);
    QString const text = evadts->toString();
    evadts->unlock(this);
    return generated ? text : QString();
}

Product *TestEvadtsDictionary::otherReportedProduct(Product const *product) const
{
    for (Product *candidate : m_fixture->configuration()->products()) {
        if (candidate != product && candidate->productType() != Product::UpsellingType
            && (candidate->isDisplayed() || candidate->productType() == Product::SnackType))
            return candidate;
    }
    return nullptr;
}

QString TestEvadtsDictionary::productLine(QString const &report, Product const *product, QString const &prefix)
{
    QStringList const lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QString const head = QStringLiteral("PA1*%1*%2").arg(product->itemNumberString()).arg(product->normalVendPrice());
    int const start = lines.indexOf(head);
    for (int i = start + 1; start >= 0 && i < lines.size() && !lines.at(i).startsWith(QLatin1String("PA1*")); ++i) {
        if (lines.at(i).startsWith(prefix))
            return lines.at(i);
    }
    return QString();
}

void TestEvadtsDictionary::sales_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("productBlock");
    // The totals and the product lines of paid vends give the value first, of test and free vends the number.
    QTest::newRow("paid") << int(Statistics::VendPaid) << "VA1*270*2*270*2"
                          << "PA2*2*270*2*270";
    QTest::newRow("test") << int(Statistics::VendTest) << "VA2*2*270*2*270"
                          << "PA3*2*270*2*270";
    QTest::newRow("free") << int(Statistics::VendFree) << "VA3*2*270*2*270"
                          << "PA4*2*270*2*270";
}

// Two vends of one kind, at 1.20 and 1.50: the totals count both, the product's lines too, the other kinds none.
void TestEvadtsDictionary::sales()
{
    QFETCH(int, vendType);
    QFETCH(QString, totals);
    QFETCH(QString, productBlock);
    Product *sold = m_fixture->configuration()->beverages().first();
    Product *other = otherReportedProduct(sold);
    QVERIFY(other);
    for (int price : { 120, 150 }) {
        Statistics::VendEvent event = StatisticsFixture::paidVend(sold, price, 1);
        event.vendType = Statistics::VendType(vendType);
        QVERIFY(m_fixture->hub()->logVendEvent(event));
    }

    QString const report = generate();
    QStringList const lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(totals), qPrintable(report));
    for (QString const &none :
        { QStringLiteral("VA1*0*0*0*0"), QStringLiteral("VA2*0*0*0*0"), QStringLiteral("VA3*0*0*0*0") }) {
        if (!none.startsWith(totals.left(3)))
            QVERIFY2(lines.contains(none), qPrintable(report));
    }
    QCOMPARE(productLine(report, sold, productBlock.left(3)), productBlock);
    QCOMPARE(productLine(report, other, productBlock.left(3)), productBlock.left(3) + QStringLiteral("*0*0*0*0"));
    // The date of the latest sale, as yyMMdd, on the product sold only.
    QRegularExpression const date(QStringLiteral("^PA5\\*\\d{6}\\*\\d{6}$"));
    QVERIFY2(productLine(report, sold, QStringLiteral("PA5*")).contains(date), qPrintable(report));
    QCOMPARE(productLine(report, other, QStringLiteral("PA5*")), QStringLiteral("PA5*0*0"));
    ReportChecker checker;
    checker.add(QStringLiteral("sales"), report.toLatin1());
    QString output;
    QVERIFY2(checker.check(&output), qPrintable(output));
}

// A reset clears the counts since the last reset and keeps those since the start.
void TestEvadtsDictionary::reset()
{
    Product *sold = m_fixture->configuration()->beverages().first();
    QVERIFY(m_fixture->hub()->logVendEvent(StatisticsFixture::paidVend(sold, 150, 1)));
    QVERIFY(m_fixture->hub()->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    QVERIFY(m_fixture->hub()->logVendEvent(StatisticsFixture::paidVend(sold, 90, 1)));

    QString const report = generate();
    QVERIFY2(report.split(QStringLiteral("\r\n")).contains(QStringLiteral("VA1*240*2*90*1")), qPrintable(report));
    QCOMPARE(productLine(report, sold, QStringLiteral("PA2*")), QStringLiteral("PA2*2*240*1*90"));
}

// The identification blocks right after the header, from the machine and the payment.
void TestEvadtsDictionary::identification()
{
    Evadts *evadts = m_fixture->hub()->evadts();
    QString const report = generate();
    QStringList const lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 5);
    // An empty value shows the header's default.
    auto const value
        = [](QString const &text, int length) { return text.isEmpty() ? QStringLiteral("0") : text.left(length); };
    QCOMPARE(lines.at(2),
        QStringLiteral("ID1*%1*%2*%3*%4**%5")
            .arg(value(evadts->machineSerialNumber(), 20), value(evadts->machineModelNumber(), 20),
                value(evadts->machineBuildStandard(), 4), value(evadts->machineLocation(), 30),
                value(evadts->machineAssetNumber(), 20)));
    QCOMPARE(lines.at(3),
        QStringLiteral("ID4*%1*%2*%3")
            .arg(value(evadts->decimalPointPosition(), 1), value(evadts->numericCurrencyCode(), 3),
                value(evadts->alphabeticCurrencyCode(), 3)));
    QRegularExpression const dateAndTime(QStringLiteral("^ID5\\*\\d{6}\\*\\d{4}$"));
    QVERIFY2(lines.at(4).contains(dateAndTime), qPrintable(lines.at(4)));
}

// A product's own reading of an element of the dictionary, as the sales order of the beverages uses it.
void TestEvadtsDictionary::productValue()
{
    Product *sold = m_fixture->configuration()->beverages().first();
    Product *other = otherReportedProduct(sold);
    QVERIFY(other);
    m_fixture->machine()->setEvadts(m_fixture->hub()->evadts());
    QVERIFY(m_fixture->hub()->logVendEvent(StatisticsFixture::paidVend(sold, 150, 1)));
    QVERIFY(m_fixture->hub()->logVendEvent(StatisticsFixture::paidVend(sold, 150, 1)));
    QCOMPARE(sold->evadtsValue(QStringLiteral("PA203")), QStringLiteral("2"));
    QCOMPARE(other->evadtsValue(QStringLiteral("PA203")), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestEvadtsDictionary)
#include "tst_evadtsdictionary.moc"
