#include "EvadtsReportLines.h"
#include "JudgedReports.h"
#include "StatisticsFixture.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/Statistics.h"

#include <QMetaObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;
using Mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;

namespace {

// One LA array of the dictionary with what its rows pass: the list number, the device and price list, the
// method of LA104 and LA105 and the mode that enables it.
struct LaArray
{
    char const *tag;
    EvadtsExtr *rows;
    char const *list;
    int device;
    int priceList;
    char const *method;
    Mode mode;
};

QList<LaArray> const &laArrays()
{
    constexpr Mode La = BaseEvadtsCustomizationSettings::Pa7ToLa1;
    constexpr Mode La12 = BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2;
    static QList<LaArray> const arrays {
        { "22 coin", Evadts::evadtsBeverageSalesAsLACoinExtractors, "0", 0, 0, "getLAProductVends", La },
        { "23 cashless Q1", Evadts::evadtsBeverageSalesAsLACashlessFirstQuarterExtractors, "1", 1, 0,
            "getLAProductVends", La },
        { "24 cashless Q2", Evadts::evadtsBeverageSalesAsLACashlessSecondQuarterExtractors, "2", 1, 1,
            "getLAProductVends", La },
        { "25 cashless Q3", Evadts::evadtsBeverageSalesAsLACashlessThirdQuarterExtractors, "3", 1, 2,
            "getLAProductVends", La },
        { "26 cashless Q4", Evadts::evadtsBeverageSalesAsLACashlessFourthQuarterExtractors, "4", 1, 3,
            "getLAProductVends", La },
        { "27 duplicate coin", Evadts::evadtsBeverageSalesAsLADuplicateCoinExtractors, "0", 0, 0, "getLAProductVends",
            La12 },
        { "28 cashless 1 Q1", Evadts::evadtsBeverageSalesAsLACashless1FirstQuarterExtractors, "1", 1, 0,
            "getLAProductsVendCashLess1_2", La12 },
        { "29 cashless 1 Q2", Evadts::evadtsBeverageSalesAsLACashless1SecondQuarterExtractors, "2", 1, 1,
            "getLAProductsVendCashLess1_2", La12 },
        { "30 cashless 1 Q3", Evadts::evadtsBeverageSalesAsLACashless1ThirdQuarterExtractors, "3", 1, 2,
            "getLAProductsVendCashLess1_2", La12 },
        { "31 cashless 2 Q1", Evadts::evadtsBeverageSalesAsLACashless2FirstQuarterExtractors, "4", 2, 0,
            "getLAProductsVendCashLess1_2", La12 },
        { "32 cashless 2 Q2", Evadts::evadtsBeverageSalesAsLACashless2SecondQuarterExtractors, "5", 2, 1,
            "getLAProductsVendCashLess1_2", La12 },
        { "33 cashless 2 Q3", Evadts::evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors, "6", 2, 2,
            "getLAProductsVendCashLess1_2", La12 },
    };
    return arrays;
}

// The price-list number a cashless reader reports for a user group, price-list quarter and time band.
int cashlessList(int group, int quarter, int band) { return group * 16 + quarter * 4 + band + 1; }

// A paid vend on a device and price list.
struct Sale
{
    QString device;
    int priceList;
    int price;
};

// The sold product's vends before the reset of the resettable counters, then after it. Cashless lists: the first
// reader in quarters 0 (twice), 1, 2 and 3, the second in quarters 0, 1 (twice), 2 and 3; the coin mechanism's
// list 5 is left out of LA1 list 0. One more sale on the coin mechanism goes through the machine's statistics
// interface, on the list of time band 0 that the product's price announces: list 1.
QList<Sale> soldBeforeReset()
{
    return { { Payment::coinDeviceName, 1, 100 }, { Payment::cashless1DeviceName, cashlessList(0, 0, 0), 120 },
        { Payment::cashless2DeviceName, cashlessList(0, 1, 1), 130 } };
}

QList<Sale> soldAfterReset()
{
    return { { Payment::coinDeviceName, 3, 100 }, { Payment::coinDeviceName, 5, 100 },
        { Payment::cashless1DeviceName, cashlessList(0, 0, 0), 120 },
        { Payment::cashless1DeviceName, cashlessList(0, 0, 0), 120 },
        { Payment::cashless1DeviceName, cashlessList(1, 1, 2), 120 },
        { Payment::cashless1DeviceName, cashlessList(0, 2, 3), 120 },
        { Payment::cashless1DeviceName, cashlessList(4, 3, 1), 120 },
        { Payment::cashless2DeviceName, cashlessList(2, 0, 0), 130 },
        { Payment::cashless2DeviceName, cashlessList(0, 1, 1), 130 },
        { Payment::cashless2DeviceName, cashlessList(0, 1, 1), 130 },
        { Payment::cashless2DeviceName, cashlessList(3, 2, 3), 130 },
        { Payment::cashless2DeviceName, cashlessList(0, 3, 0), 130 } };
}

// Binds the row to the product as the walk binds an LA1 block, and evaluates it.
QString onProduct(EvadtsExtr *row, Product *product)
{
    row->resetFilters();
    row->setGenerator(product);
    QString const value = row->toString();
    row->setGenerator(nullptr);
    return value;
}

bool isLaRow(AbstractEvadtsExtr const *entry)
{
    for (LaArray const &array : laArrays()) {
        if (entry >= array.rows && entry < array.rows + 5)
            return true;
    }
    return false;
}

} // namespace

// The twelve LA1 arrays of the price-list customisation modes, the product slots they call by name, and the PA7
// and PA6 blocks of the same products, over one machine whose sales are recorded once by the hub.
class TestEvadtsLaArrays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void rows_data();
    void rows();
    void enabled_data();
    void enabled();
    void lookup();
    void values_data();
    void values();
    void withoutRows();
    void slotsByName();
    void report_data();
    void report();
    void productSales();
    void productIdentifier_data();
    void productIdentifier();

private:
    void setMode(Mode mode) { m_fixture->configuration()->evadtsCustomizationSettings()->setCustomizationMode(mode); }
    bool record(Product *product, Sale const &sale) const;
    // A paid sale of the product on the coin mechanism reported by the payment, as the machine sells it; its
    // price in *price.
    bool sellThroughInterface(Product *product, int *price) const;
    // The hub's report generated whole, now, and kept for the outside judge.
    QString generate(QString const &name) { return m_reports.generate(m_fixture->hub()->evadts(), this, name); }
    // What the judge must read for the product in the report generated last: the elements of its blocks of
    // that kind, found by the element holding the product's number.
    void expectJudged(
        QString const &block, int numberElement, Product const *product, QList<QStringList> const &elements);

    std::unique_ptr<StatisticsFixture> m_fixture;
    // The product sold on every device, one sold once, one never sold.
    Product *m_sold = nullptr;
    // The price of the sold product's sale through the statistics interface.
    int m_interfacePrice = -1;
    Product *m_other = nullptr;
    Product *m_unsold = nullptr;
    JudgedReports m_reports;
    struct Judged
    {
        QString report;
        int index;
        QString block;
        int numberElement;
        QString itemNumber;
        QList<QStringList> elements;
    };
    QList<Judged> m_judged;
};

void TestEvadtsLaArrays::initTestCase()
{
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    Payment *payment = gCoreEnv->payment();
    QVERIFY(payment);
    // MDB: the report looks at every price list of the cashless readers.
    payment->setGeneralProtocol(Payment::GeneralProtocolMdb);
    QList<Product *> reported;
    for (Product *product : m_fixture->configuration()->products()) {
        if ((product->isDisplayed() || product->productType() == Product::SnackType)
            && product->productType() != Product::UpsellingType)
            reported.append(product);
    }
    QVERIFY(reported.size() >= 3);
    m_sold = reported.at(0);
    m_other = reported.at(1);
    m_unsold = reported.at(2);
    m_sold->setItemNumber(901);
    m_other->setItemNumber(902);
    m_unsold->setItemNumber(903);
    // The sold product's prices per device and price list (user group 0, time band 0).
    using Price = BeveragePrice::Price;
    m_sold->setOrAddPrice(Price::Coin, 0, 0, 0, 110, 1);
    for (int list = 0; list < 4; ++list) {
        m_sold->setOrAddPrice(Price::CashLess1, 0, list, 0, 120 + list, 1);
        m_sold->setOrAddPrice(Price::CashLess2, 0, list, 0, 130 + list, 1);
    }

    Statistics *hub = m_fixture->hub();
    hub->evadts()->setupExtractors(hub->plugin());
    for (Sale const &sale : soldBeforeReset())
        QVERIFY(record(m_sold, sale));
    QVERIFY(record(m_other, { Payment::coinDeviceName, 2, 90 }));
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    for (Sale const &sale : soldAfterReset())
        QVERIFY(record(m_sold, sale));
    QVERIFY(sellThroughInterface(m_sold, &m_interfacePrice));
    QVERIFY(record(m_other, { Payment::cashless1DeviceName, cashlessList(1, 1, 2), 95 }));
}

void TestEvadtsLaArrays::cleanupTestCase()
{
    setMode(BaseEvadtsCustomizationSettings::Off);
    m_fixture.reset();
    // One run of the outside judge over every report of the cases.
    m_reports.judge();
    if (QTest::currentTestFailed())
        return;
    ReportChecker const &checker = m_reports.checker();
    for (Judged const &judged : qAsConst(m_judged)) {
        auto id = [&judged](int element) {
            return judged.block + QStringLiteral("%1").arg(element, 2, 10, QLatin1Char('0'));
        };
        QStringList const numbers = checker.values(judged.index, id(judged.numberElement));
        QList<QStringList> read;
        for (int i = 0; i < numbers.size(); ++i) {
            if (numbers.at(i) != judged.itemNumber)
                continue;
            QStringList elements;
            for (int element = 1; element <= judged.elements.value(0).size(); ++element)
                elements.append(checker.values(judged.index, id(element)).value(i));
            read.append(elements);
        }
        QVERIFY2(read == judged.elements, qPrintable(judged.report + QStringLiteral(", ") + judged.block));
    }
}

void TestEvadtsLaArrays::init() { setMode(BaseEvadtsCustomizationSettings::Off); }

bool TestEvadtsLaArrays::record(Product *product, Sale const &sale) const
{
    Statistics::VendEvent event = StatisticsFixture::paidVend(product, sale.price, sale.priceList);
    event.paymentDevice = sale.device;
    return m_fixture->hub()->logVendEvent(event);
}

bool TestEvadtsLaArrays::sellThroughInterface(Product *product, int *price) const
{
    Payment *payment = gCoreEnv->payment();
    Machine *machine = m_fixture->machine();
    // Without the payment module the machine sells for free; a paid sale as with it.
    bool const freeVend = payment->freeVend();
    payment->setFreeVend(false);
    // Handed to the machine, the product is not dispensed here: the machine keeps it as the product sold.
    machine->erogate(product, nullptr);
    bool const handed = machine->lastErogatedProduct() == product;
    *price = product->totalPrice();
    QSignalSpy recorded(m_fixture->hub(), &Statistics::notifyConnectivityVendEvent);
    if (handed)
        emit payment->notifyVendEvent({ true, Payment::coinDeviceName });
    machine->clearLastErogatedProduct();
    payment->setFreeVend(freeVend);
    return handed && recorded.count() == 1
        && recorded.first().first().value<Statistics::ConnectivityVendEvent>().paymentDevice == Payment::coinDeviceName;
}

void TestEvadtsLaArrays::expectJudged(
    QString const &block, int numberElement, Product const *product, QList<QStringList> const &elements)
{
    QString const report
        = QLatin1String(QTest::currentTestFunction()) + QLatin1Char(' ') + QLatin1String(QTest::currentDataTag());
    m_judged.append({ report, m_reports.last(), block, numberElement, product->itemNumberString(), elements });
}

void TestEvadtsLaArrays::rows_data()
{
    QTest::addColumn<int>("array");
    for (int i = 0; i < laArrays().size(); ++i)
        QTest::newRow(laArrays().at(i).tag) << i;
}

// Every array's five rows as written: the list constant, the product's slots with their literal arguments, the
// shared descriptions and the array's mode.
void TestEvadtsLaArrays::rows()
{
    QFETCH(int, array);
    LaArray const &la = laArrays().at(array);
    QStringList const names { "LA101", "LA102", "LA103", "LA104", "LA105" };
    QStringList const descriptions { "List number for which the following LA1 values are valid", "Product number",
        "Product price valid for this list number", "Number of vends since last reset",
        "Number of vends since last initialisation" };
    for (int i = 0; i < 5; ++i) {
        EvadtsExtr const &row = la.rows[i];
        QCOMPARE(row.name(), names.at(i));
        QCOMPARE(row.description(), descriptions.at(i));
        QCOMPARE(int(row.customizationMode()), int(la.mode));
        QCOMPARE(row.maxLength(), 0);
    }
    QCOMPARE(la.rows[0].extractorType(), AbstractEvadtsExtr::ExtractorTypeConstant);
    QCOMPARE(la.rows[0].constant(), QLatin1String(la.list));
    QCOMPARE(la.rows[1].extractorType(), AbstractEvadtsExtr::ExtractorTypeMethod);
    QCOMPARE(la.rows[1].methodName(), QStringLiteral("itemNumberString"));
    QCOMPARE(la.rows[1].argumentMode(), 0);
    QCOMPARE(la.rows[2].methodName(), QStringLiteral("getLA103PriceField"));
    QCOMPARE(la.rows[2].methodArguments(), (QVector<int> { la.device, la.priceList }));
    for (int i : { 3, 4 }) {
        QCOMPARE(la.rows[i].extractorType(), AbstractEvadtsExtr::ExtractorTypeMethod);
        QCOMPARE(la.rows[i].methodName(), QLatin1String(la.method));
        QCOMPARE(la.rows[i].methodArguments(), (QVector<int> { i == 3 ? 1 : 0, la.priceList, la.device }));
    }
}

void TestEvadtsLaArrays::enabled_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("arrays");
    QTest::newRow("Off") << int(BaseEvadtsCustomizationSettings::Off) << QStringList();
    QTest::newRow("Hallvik") << int(BaseEvadtsCustomizationSettings::Hallvik) << QStringList();
    QTest::newRow("Pa7ToLa1") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1)
                              << QStringList { "22", "23", "24", "25", "26" };
    QTest::newRow("Pa7ToLa1CashLess1_2") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2)
                                         << QStringList { "27", "28", "29", "30", "31", "32", "33" };
}

// The 60 LA rows enabled by the configured mode, array by array, and no other row of the dictionary
// depending on these modes.
void TestEvadtsLaArrays::enabled()
{
    QFETCH(int, mode);
    QFETCH(QStringList, arrays);
    setMode(Mode(mode));
    Evadts *evadts = m_fixture->hub()->evadts();
    QStringList enabled;
    int rows = 0;
    for (LaArray const &array : laArrays()) {
        int on = 0;
        for (int i = 0; i < 5; ++i) {
            ++rows;
            if (evadts->isExtractorEnabled(&array.rows[i]))
                ++on;
        }
        QVERIFY2(on == 0 || on == 5, array.tag);
        if (on == 5)
            enabled.append(QString::fromLatin1(array.tag).section(QLatin1Char(' '), 0, 0));
    }
    QCOMPARE(rows, 60);
    QCOMPARE(enabled, arrays);
    for (AbstractEvadtsExtr *entry : evadts->allExtractors()) {
        if (isLaRow(entry))
            continue;
        QVERIFY2(entry->customizationMode() != BaseEvadtsCustomizationSettings::Pa7ToLa1
                && entry->customizationMode() != BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2,
            qPrintable(entry->name()));
    }
}

// An identifier of the LA1 block reaches the row of array 22, the coin mechanism's list, in any mode.
void TestEvadtsLaArrays::lookup()
{
    Evadts *evadts = m_fixture->hub()->evadts();
    for (Mode mode : { BaseEvadtsCustomizationSettings::Off, BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2 }) {
        setMode(mode);
        for (int i = 0; i < 5; ++i) {
            QString const name = QStringLiteral("LA10%1").arg(i + 1);
            QCOMPARE(evadts->getExtractor(name), &Evadts::evadtsBeverageSalesAsLACoinExtractors[i]);
        }
    }
    setMode(BaseEvadtsCustomizationSettings::Pa7ToLa1);
    QCOMPARE(m_fixture->hub()->evadtsValue(QStringLiteral("LA101")), QStringLiteral("0"));
}

void TestEvadtsLaArrays::values_data()
{
    QTest::addColumn<int>("array");
    QTest::addColumn<QStringList>("sold");
    QTest::addColumn<QStringList>("other");
    // LA101 to LA105 of the product sold everywhere, and of the one sold on the coin mechanism before the reset
    // and on the first reader's quarter 1 after it (its LA103 set by the case). The Pa7ToLa1 cashless lists count both
    // readers; the Pa7ToLa1CashLess1_2 lists one reader each, with quarter 0 counting quarters 0 and 3.
    auto row = [](int array, QStringList const &sold, QStringList const &other) {
        QTest::newRow(laArrays().at(array).tag) << array << sold << other;
    };
    row(0, { "0", "901", "110", "2", "3" }, { "0", "902", "0", "0", "1" });
    row(1, { "1", "901", "120", "3", "4" }, { "1", "902", "0", "0", "0" });
    row(2, { "2", "901", "121", "3", "4" }, { "2", "902", "0", "1", "1" });
    row(3, { "3", "901", "122", "2", "2" }, { "3", "902", "0", "0", "0" });
    row(4, { "4", "901", "123", "2", "2" }, { "4", "902", "0", "0", "0" });
    row(5, { "0", "901", "110", "2", "3" }, { "0", "902", "0", "0", "1" });
    row(6, { "1", "901", "120", "3", "4" }, { "1", "902", "0", "0", "0" });
    row(7, { "2", "901", "121", "1", "1" }, { "2", "902", "0", "1", "1" });
    row(8, { "3", "901", "122", "1", "1" }, { "3", "902", "0", "0", "0" });
    row(9, { "4", "901", "130", "2", "2" }, { "4", "902", "0", "0", "0" });
    row(10, { "5", "901", "131", "2", "3" }, { "5", "902", "0", "0", "0" });
    row(11, { "6", "901", "132", "1", "1" }, { "6", "902", "0", "0", "0" });
}

// Each array's rows on a product, as the walk binds them, over the recorded sales and the product's prices.
void TestEvadtsLaArrays::values()
{
    QFETCH(int, array);
    QFETCH(QStringList, sold);
    QFETCH(QStringList, other);
    LaArray const &la = laArrays().at(array);
    setMode(la.mode);
    // The other product has no price of its own: the tables it falls back on give it.
    other[2] = QString::number(m_other->price(BeveragePrice::Price::PaymentType(la.device), 0, la.priceList, 0));
    QStringList soldValues;
    QStringList otherValues;
    for (int i = 0; i < 5; ++i) {
        soldValues.append(onProduct(&la.rows[i], m_sold));
        otherValues.append(onProduct(&la.rows[i], m_other));
    }
    QCOMPARE(soldValues, sold);
    QCOMPARE(otherValues, other);
}

// A product never sold: every count of every list is 0, its prices those of the tables it falls back on.
void TestEvadtsLaArrays::withoutRows()
{
    QStringList const rows = m_fixture->rows(
        QStringLiteral("SELECT COUNT(*) FROM Evadts_Beverages_Vends WHERE Id = %1").arg(m_unsold->dbId()));
    QCOMPARE(rows, QStringList { "0" });
    for (LaArray const &array : laArrays()) {
        setMode(array.mode);
        QCOMPARE(onProduct(&array.rows[0], m_unsold), QLatin1String(array.list));
        QCOMPARE(onProduct(&array.rows[1], m_unsold), QStringLiteral("903"));
        QCOMPARE(onProduct(&array.rows[2], m_unsold),
            QString::number(m_unsold->price(BeveragePrice::Price::PaymentType(array.device), 0, array.priceList, 0)));
        QCOMPARE(onProduct(&array.rows[3], m_unsold), QStringLiteral("0"));
        QCOMPARE(onProduct(&array.rows[4], m_unsold), QStringLiteral("0"));
    }
}

// The product's slots answer calls by name with integer arguments, as the dictionary makes them.
void TestEvadtsLaArrays::slotsByName()
{
    QString text;
    QVERIFY(QMetaObject::invokeMethod(
        m_sold, "getLA103PriceField", Qt::DirectConnection, Q_RETURN_ARG(QString, text), Q_ARG(int, 2), Q_ARG(int, 1)));
    QCOMPARE(text, QStringLiteral("131"));
    QVERIFY(QMetaObject::invokeMethod(m_sold, "getLAProductVends", Qt::DirectConnection, Q_RETURN_ARG(QString, text),
        Q_ARG(int, 0), Q_ARG(int, 1), Q_ARG(int, 2)));
    QCOMPARE(text, QStringLiteral("4"));
    int count = -1;
    QVERIFY(QMetaObject::invokeMethod(m_sold, "getLAProductsVendCashLess1_2", Qt::DirectConnection,
        Q_RETURN_ARG(int, count), Q_ARG(int, 0), Q_ARG(int, 1), Q_ARG(int, 2)));
    QCOMPARE(count, 3);
    QVERIFY(
        QMetaObject::invokeMethod(m_sold, "PA601itemNumberString", Qt::DirectConnection, Q_RETURN_ARG(QString, text)));
    QCOMPARE(text, QStringLiteral("901"));
}

void TestEvadtsLaArrays::report_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<QStringList>>("sold");
    QTest::addColumn<QList<QStringList>>("unsold");
    QTest::newRow("Pa7ToLa1") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1)
                              << QList<QStringList> { { "0", "901", "110", "2", "3" }, { "1", "901", "120", "3", "4" },
                                     { "2", "901", "121", "3", "4" }, { "3", "901", "122", "2", "2" },
                                     { "4", "901", "123", "2", "2" } }
                              << QList<QStringList> { { "0", "903" }, { "1", "903" }, { "2", "903" }, { "3", "903" },
                                     { "4", "903" } };
    QTest::newRow("Pa7ToLa1CashLess1_2") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2)
                                         << QList<QStringList> { { "0", "901", "110", "2", "3" },
                                                { "1", "901", "120", "3", "4" }, { "2", "901", "121", "1", "1" },
                                                { "3", "901", "122", "1", "1" }, { "4", "901", "130", "2", "2" },
                                                { "5", "901", "131", "2", "3" }, { "6", "901", "132", "1", "1" } }
                                         << QList<QStringList> { { "0", "903" }, { "1", "903" }, { "2", "903" },
                                                { "3", "903" }, { "4", "903" }, { "5", "903" }, { "6", "903" } };
}

// The whole report in a list mode: one LA1 block per product and list, array by array, no PA7; the judge
// reads the blocks' values the hub recorded.
void TestEvadtsLaArrays::report()
{
    QFETCH(int, mode);
    QFETCH(QList<QStringList>, sold);
    QFETCH(QList<QStringList>, unsold);
    setMode(Mode(mode));
    QString const text = generate(QStringLiteral("report ") + QLatin1String(QTest::currentDataTag()));
    QVERIFY(!text.isEmpty());
    QVERIFY(evadtsLinesStarting(text, QStringLiteral("PA7*")).isEmpty());
    QStringList const blocks = evadtsLinesStarting(text, QStringLiteral("LA1*"));
    QStringList soldBlocks;
    QStringList lists;
    for (QString const &block : blocks) {
        if (block.section(QLatin1Char('*'), 2, 2) == QLatin1String("901"))
            soldBlocks.append(block);
        QString const list = block.section(QLatin1Char('*'), 1, 1);
        if (lists.isEmpty() || lists.last() != list)
            lists.append(list);
    }
    QStringList expectedBlocks;
    QStringList expectedLists;
    for (QStringList const &elements : sold) {
        expectedBlocks.append(QStringLiteral("LA1*") + elements.join(QLatin1Char('*')));
        expectedLists.append(elements.first());
    }
    QCOMPARE(soldBlocks, expectedBlocks);
    QCOMPARE(lists, expectedLists);
    QCOMPARE(blocks.size() % sold.size(), 0);
    expectJudged(QStringLiteral("LA1"), 2, m_sold, sold);
    // The product never sold: its own price where the table gives one, and counts of 0.
    QList<QStringList> unsoldElements;
    for (int i = 0; i < unsold.size(); ++i) {
        LaArray const &la = laArrays().at((mode == BaseEvadtsCustomizationSettings::Pa7ToLa1 ? 0 : 5) + i);
        unsoldElements.append(unsold.at(i)
            + QStringList {
                QString::number(m_unsold->price(BeveragePrice::Price::PaymentType(la.device), 0, la.priceList, 0)), "0",
                "0" });
    }
    expectJudged(QStringLiteral("LA1"), 2, m_unsold, unsoldElements);
}

// Outside the list modes each product's sales come as one PA7 block per device and price list with sales,
// the devices in the order coin mechanism, first and second reader, the lists in increasing order.
void TestEvadtsLaArrays::productSales()
{
    setMode(BaseEvadtsCustomizationSettings::Off);
    QString const text = generate(QStringLiteral("product sales"));
    QVERIFY(evadtsLinesStarting(text, QStringLiteral("LA1*")).isEmpty());
    // Number, device, list, last price, count and value since initialisation, then since the last reset.
    QString const interfacePrice = QString::number(m_interfacePrice);
    QList<QStringList> const sold {
        { "901", "CA", "1", interfacePrice, "2", QString::number(100 + m_interfacePrice), "1", interfacePrice },
        { "901", "CA", "3", "100", "1", "100", "1", "100" },
        { "901", "CA", "5", "100", "1", "100", "1", "100" },
        { "901", "DA", QString::number(cashlessList(0, 0, 0)), "120", "3", "360", "2", "240" },
        { "901", "DA", QString::number(cashlessList(0, 2, 3)), "120", "1", "120", "1", "120" },
        { "901", "DA", QString::number(cashlessList(1, 1, 2)), "120", "1", "120", "1", "120" },
        { "901", "DA", QString::number(cashlessList(4, 3, 1)), "120", "1", "120", "1", "120" },
        { "901", "DB", QString::number(cashlessList(0, 1, 1)), "130", "3", "390", "2", "260" },
        { "901", "DB", QString::number(cashlessList(0, 3, 0)), "130", "1", "130", "1", "130" },
        { "901", "DB", QString::number(cashlessList(2, 0, 0)), "130", "1", "130", "1", "130" },
        { "901", "DB", QString::number(cashlessList(3, 2, 3)), "130", "1", "130", "1", "130" },
    };
    QStringList expected;
    for (QStringList const &elements : sold)
        expected.append(QStringLiteral("PA7*") + elements.join(QLatin1Char('*')));
    QStringList soldBlocks;
    for (QString const &block : evadtsLinesStarting(text, QStringLiteral("PA7*901*")))
        soldBlocks.append(block);
    QCOMPARE(soldBlocks, expected);
    QCOMPARE(evadtsLinesStarting(text, QStringLiteral("PA7*902*")),
        (QStringList {
            "PA7*902*CA*2*90*1*90*0*0", QStringLiteral("PA7*902*DA*%1*95*1*95*1*95").arg(cashlessList(1, 1, 2)) }));
    QVERIFY(evadtsLinesStarting(text, QStringLiteral("PA7*903*")).isEmpty());
    // Each block right after its product's blocks, before the next product's PA1.
    QStringList const lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    int const first = lines.indexOf(expected.first());
    int const last = lines.indexOf(expected.last());
    QCOMPARE(last - first, expected.size() - 1);
    int product = first;
    while (product >= 0 && !lines.at(product).startsWith(QLatin1String("PA1*")))
        --product;
    QVERIFY(product >= 0);
    QVERIFY(lines.at(product).startsWith(QLatin1String("PA1*901*")));
    expectJudged(QStringLiteral("PA7"), 1, m_sold, sold);
}

void TestEvadtsLaArrays::productIdentifier_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("Off") << int(BaseEvadtsCustomizationSettings::Off) << "901";
    QTest::newRow("Hallvik") << int(BaseEvadtsCustomizationSettings::Hallvik) << "00004711";
    QTest::newRow("Pa7ToLa1") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1) << "901";
}

// PA601: the product's own PA6 identifier (its eight-digit text) in the Hallvik mode, its item number in the
// others, from the product's slot and in the report.
void TestEvadtsLaArrays::productIdentifier()
{
    QFETCH(int, mode);
    QFETCH(QString, identifier);
    setMode(Mode(mode));
    int const previous = m_sold->PA6CustomProductId();
    m_sold->setPA6CustomProductId(4711);
    EvadtsExtr *row = &Evadts::evadtsBeverageExtractors[23];
    QCOMPARE(row->name(), QStringLiteral("PA601"));
    QCOMPARE(onProduct(row, m_sold), identifier);
    QString const text = generate(QStringLiteral("identifier ") + QLatin1String(QTest::currentDataTag()));
    m_sold->setPA6CustomProductId(previous);
    QStringList const lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    int const head = lines.indexOf(QRegularExpression(QStringLiteral("^PA1\\*901\\*.*")));
    QVERIFY(head >= 0);
    QString pa6;
    for (int i = head + 1; i < lines.size() && !lines.at(i).startsWith(QLatin1String("PA1*")) && pa6.isNull(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("PA6*")))
            pa6 = lines.at(i);
    }
    QCOMPARE(pa6.section(QLatin1Char('*'), 1, 1), identifier);
}

QTEST_GUILESS_MAIN(TestEvadtsLaArrays)
#include "tst_evadtslaarrays.moc"
