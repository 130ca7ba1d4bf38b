#include "EvadtsReportLines.h"
#include "JudgedReports.h"
#include "StatisticsFixture.h"
#include "TestClock.h"

#include "HardwareInterface.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Product.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/EvadtsWalkObjects.h"
#include "statistics/SatisfactionStatistics.h"
#include "statistics/Statistics.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTranslator>

#include <iterator>
#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;
using Mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;

namespace {

// Answers every text of the "Evadts" context with the language, the disambiguation and the source text.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(QString const &language)
        : m_language(language)
    {
    }

    bool isEmpty() const override { return false; }

    QString translate(char const *context, char const *sourceText, char const *disambiguation, int /*n*/) const override
    {
        if (qstrcmp(context, "Evadts") != 0)
            return QString();
        return m_language + QLatin1Char('|') + QLatin1String(disambiguation) + QLatin1Char('|')
            + QString::fromUtf8(sourceText);
    }

private:
    QString m_language;
};

struct ArrayView
{
    EvadtsExtr *first;
    int size;
};

template <int N> ArrayView view(EvadtsExtr (&array)[N]) { return { array, N }; }

// The arrays of the machine's own blocks.
ArrayView machineArray(QString const &name)
{
    if (name == QLatin1String("header"))
        return view(Evadts::evadtsHeaderExtractors);
    if (name == QLatin1String("sales"))
        return view(Evadts::evadtsSalesExtractors);
    if (name == QLatin1String("audit device"))
        return view(Evadts::evadtsAuditDeviceExtractors);
    if (name == QLatin1String("events"))
        return view(Evadts::evadtsEventsExtractors);
    if (name == QLatin1String("trailer"))
        return view(Evadts::evadtsTrailerExtractors);
    if (name == QLatin1String("satisfaction"))
        return view(Evadts::evadtsSatisfactionExtractors);
    return { nullptr, 0 };
}

QStringList const &machineArrayNames()
{
    static QStringList const names { QStringLiteral("header"), QStringLiteral("sales"), QStringLiteral("audit device"),
        QStringLiteral("events"), QStringLiteral("trailer"), QStringLiteral("satisfaction") };
    return names;
}

EvadtsExtr *findIn(ArrayView array, QString const &id)
{
    for (int i = 0; i < array.size; ++i) {
        if (array.first[i].name() == id)
            return &array.first[i];
    }
    return nullptr;
}

// Binds the extractor as the walk does, every filter reset, and evaluates it.
QString evaluate(AbstractEvadtsExtr *extractor, QObject *target, QString const &eventName = QString())
{
    extractor->setGenerator(target);
    extractor->setFirstId(-1);
    extractor->setSecondId(-1);
    extractor->setPriceListNumber(-1);
    extractor->setArrayIndex(-1);
    extractor->setPaymentDevice(QString());
    extractor->setFirstName(QString());
    extractor->setSecondName(eventName);
    QString const value = extractor->toString();
    extractor->setGenerator(nullptr);
    return value;
}

// The price of every payment type, user group, price list and time band.
void priceEverywhere(Product &product, int price)
{
    for (int type = BeveragePrice::Price::Coin; type <= BeveragePrice::Price::Executive; ++type) {
        for (int group = 0; group < 5; ++group) {
            for (int list = 0; list < 4; ++list) {
                for (int band = 0; band < 4; ++band)
                    product.setOrAddPrice(type, group, list, band, price, 1);
            }
        }
    }
}

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

} // namespace

// The machine's own data dictionary: the catalogue of the arrays and the rows of the header, sales, audit
// device, event, trailer and satisfaction blocks, evaluated on what the hub recorded.
class TestEvadtsDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    // The cases on the machine they share.
    void catalogue_data();
    void catalogue();
    void rows_data();
    void rows();
    void duplicates_data();
    void duplicates();
    void sales_data();
    void sales();
    void salesCounts_data();
    void salesCounts();
    void reset();
    void identification();
    void events_data();
    void events();
    void longDuration();
    void eventBlocks();
    void trailer();
    void descriptions_data();
    void descriptions();
    void productValue();
    void dictionaryRows_data();
    void dictionaryRows();
    void cashOperations_data();
    void cashOperations();
    void tokensAccepted();
    void tubeBlocks();
    void discounts();
    void productVends_data();
    void productVends();
    void productWithoutRows();
    void customTotals_data();
    void customTotals();
    void unrecordedKinds_data();
    void unrecordedKinds();
    // The cases on a machine of their own.
    void header_data();
    void header();
    void readStatistics();
    void auditDevice();
    void auditDeviceOnMdb();
    void satisfaction_data();
    void satisfaction();
    void modes_data();
    void modes();
    void tokenVends_data();
    void tokenVends();

private:
    // The configuration's last snack; null without one.
    Product *lastSnack() const;
    // A vend of the product at the price, of one vend type, recorded by the hub.
    bool vendOfType(Product *product, int price, int vendType) const;
    // The hub's report generated whole, now, and kept for the outside judge.
    QString generate(QString const &name) { return m_reports.generate(m_fixture->hub()->evadts(), this, name); }
    // A product of the report other than the given one.
    Product *otherReportedProduct(Product const *product) const;
    // The line after the product's PA1 line that starts with the prefix, empty when there is none.
    static QString productLine(QString const &report, Product const *product, QString const &prefix);
    void setMode(Mode mode) { m_fixture->configuration()->evadtsCustomizationSettings()->setCustomizationMode(mode); }
    // A vend of the product paid with a token of that value (0: a free-vend token) on payment's road: the token
    // from the coin changer, the product handed to the machine, payment's vend event; false when it was not
    // recorded as such a vend.
    bool tokenVend(Product *product, int tokenValue);
    // The DOOR event of the events cases, after the steps up to the phase, with another event before it.
    void recordDoorEvent(int phase);

    // The statistics store as the machine created it, kept beside it; then put back in its place, read again.
    bool keepCreatedStore();
    bool restoreCreatedStore();
    // The dictionary's statements kept on the database's connection, dropped before it closes.
    void releaseStatements() const;

    std::unique_ptr<StatisticsFixture> m_fixture;
    // The case owning the machine, empty for the shared one.
    QString m_machineCase;
    // The case the store was last put back for.
    QString m_storeCase;
    // The case whose rows read what its first row recorded.
    QString m_recordedCase;
    QString m_createdStore;
    Mode m_createdMode = BaseEvadtsCustomizationSettings::Off;
    std::unique_ptr<TestClock> m_clock;
    JudgedReports m_reports;
};

void TestEvadtsDictionary::initTestCase()
{
    TestClock::useZoneWithoutSummerTime();
    EncryptedMachine.set(false);
}

void TestEvadtsDictionary::cleanupTestCase()
{
    m_fixture.reset();
    // One run of the outside judge over every report of the cases.
    m_reports.judge();
}

void TestEvadtsDictionary::init()
{
    // Building a machine takes long: the cases share one, each starting on the statistics store the machine
    // created, except the cases that change the machine or the payment themselves, which have one of their own.
    // The rows of one case share its store, unless each row records anew.
    QString const function = QLatin1String(QTest::currentTestFunction());
    static QStringList const ownMachine { QStringLiteral("header"), QStringLiteral("readStatistics"),
        QStringLiteral("auditDevice"), QStringLiteral("auditDeviceOnMdb"), QStringLiteral("satisfaction"),
        QStringLiteral("modes"), QStringLiteral("tokenVends") };
    static QStringList const recordingRows { QStringLiteral("sales"), QStringLiteral("salesCounts"),
        QStringLiteral("events"), QStringLiteral("cashOperations"), QStringLiteral("productVends"),
        QStringLiteral("customTotals"), QStringLiteral("unrecordedKinds") };
    QString const machineCase = ownMachine.contains(function) ? function : QString();
    if (!m_fixture || machineCase != m_machineCase) {
        m_fixture.reset();
        m_storeCase.clear();
        m_recordedCase.clear();
        m_fixture = std::make_unique<StatisticsFixture>();
        m_machineCase = machineCase;
        QVERIFY(m_fixture->opened);
        QVERIFY(keepCreatedStore());
    } else if (function != m_storeCase || recordingRows.contains(function)) {
        m_recordedCase.clear();
        QVERIFY(restoreCreatedStore());
    }
    m_storeCase = function;
    m_fixture->hub()->evadts()->setupExtractors(m_fixture->hub()->plugin());
}

bool TestEvadtsDictionary::keepCreatedStore()
{
    m_createdMode = m_fixture->configuration()->evadtsCustomizationSettings()->customizationMode();
    m_createdStore = QFileInfo(m_fixture->file).absolutePath() + QStringLiteral("/created-store.sqlite");
    MachineDatabase *database = m_fixture->machine()->machineDatabase();
    QFile::remove(m_createdStore);
    releaseStatements();
    return database->close() && QFile::copy(m_fixture->file, m_createdStore)
        && database->open(m_fixture->file, AbstractDatabase::MustExist);
}

void TestEvadtsDictionary::releaseStatements() const
{
    for (AbstractEvadtsExtr *entry : m_fixture->hub()->evadts()->allExtractors())
        static_cast<EvadtsExtr *>(entry)->releaseStatement();
}

bool TestEvadtsDictionary::restoreCreatedStore()
{
    MachineDatabase *database = m_fixture->machine()->machineDatabase();
    Statistics *hub = m_fixture->hub();
    releaseStatements();
    if (!database->close())
        return false;
    for (QString const &suffix :
        { QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal") })
        QFile::remove(m_fixture->file + suffix);
    if (!QFile::copy(m_createdStore, m_fixture->file) || !database->open(m_fixture->file, AbstractDatabase::MustExist))
        return false;
    // The documents the plug-in keeps from the last case, and the hub's lists, read again from the file.
    hub->plugin()->loadSerializedSettings(-1);
    setMode(m_createdMode);
    return hub->reloadIngredientStatistics() && hub->reloadVendTokenStatistics();
}

void TestEvadtsDictionary::cleanup() { m_clock.reset(); }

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
    QString const head = QStringLiteral("PA1*%1*%2*").arg(product->itemNumberString()).arg(product->normalVendPrice());
    int start = -1;
    for (int i = 0; i < lines.size() && start < 0; ++i) {
        if (lines.at(i).startsWith(head))
            start = i;
    }
    for (int i = start + 1; start >= 0 && i < lines.size() && !lines.at(i).startsWith(QLatin1String("PA1*")); ++i) {
        if (lines.at(i).startsWith(prefix))
            return lines.at(i);
    }
    return QString();
}

void TestEvadtsDictionary::catalogue_data()
{
    QTest::addColumn<quintptr>("array");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("elements");
    QTest::addColumn<int>("start");
    // The lookup order: arrays 1 to 4, 6 to 20, then 5, then 21 to 33.
    auto row = [](char const *name, ArrayView array, int elements, int start) {
        QTest::newRow(name) << quintptr(array.first) << array.size << elements << start;
    };
    row("header", view(Evadts::evadtsHeaderExtractors), 38, 0);
    row("sales", view(Evadts::evadtsSalesExtractors), 12, 38);
    row("cash", view(Evadts::evadtsCashExtractors), 37, 50);
    row("cash coins", view(Evadts::evadtsCashCoinsExtractors), 20, 87);
    row("vend-token vends", view(Evadts::evadtsVendTokenVendsExtractors), 12, 107);
    row("vend-token accepted", view(Evadts::evadtsVendTokenAcceptedExtractors), 3, 119);
    row("vend-token identification", view(Evadts::evadtsVendTokenIdentificationExtractors), 2, 122);
    row("bills", view(Evadts::evadtsBillsExtractors), 3, 124);
    row("cashless DA", view(Evadts::evadtsCashlessDAExtractors), 19, 127);
    row("cashless DB", view(Evadts::evadtsCashlessDBExtractors), 19, 146);
    row("beverage", view(Evadts::evadtsBeverageExtractors), 25, 165);
    row("beverage sale", view(Evadts::evadtsBeverageSaleExtractors), 8, 190);
    row("customisation", view(Evadts::evadtsCustomizationExtractors), 8, 198);
    row("upsellings", view(Evadts::evadtsUpsellingsExtractors), 8, 206);
    row("ingredient", view(Evadts::evadtsIngredientExtractors), 3, 214);
    row("audit device", view(Evadts::evadtsAuditDeviceExtractors), 3, 217);
    row("events", view(Evadts::evadtsEventsExtractors), 12, 220);
    row("trailer", view(Evadts::evadtsTrailerExtractors), 5, 232);
    row("custom", view(Evadts::evadtsCustomExtractors), 41, 237);
    row("coins manual inventory", view(Evadts::evadtsCoinsManualInventExtractors), 5, 278);
    row("satisfaction", view(Evadts::evadtsSatisfactionExtractors), 6, 283);
    row("LA coin", view(Evadts::evadtsBeverageSalesAsLACoinExtractors), 5, 289);
    row("LA cashless Q1", view(Evadts::evadtsBeverageSalesAsLACashlessFirstQuarterExtractors), 5, 294);
    row("LA cashless Q2", view(Evadts::evadtsBeverageSalesAsLACashlessSecondQuarterExtractors), 5, 299);
    row("LA cashless Q3", view(Evadts::evadtsBeverageSalesAsLACashlessThirdQuarterExtractors), 5, 304);
    row("LA cashless Q4", view(Evadts::evadtsBeverageSalesAsLACashlessFourthQuarterExtractors), 5, 309);
    row("LA duplicate coin", view(Evadts::evadtsBeverageSalesAsLADuplicateCoinExtractors), 5, 314);
    row("LA cashless 1 Q1", view(Evadts::evadtsBeverageSalesAsLACashless1FirstQuarterExtractors), 5, 319);
    row("LA cashless 1 Q2", view(Evadts::evadtsBeverageSalesAsLACashless1SecondQuarterExtractors), 5, 324);
    row("LA cashless 1 Q3", view(Evadts::evadtsBeverageSalesAsLACashless1ThirdQuarterExtractors), 5, 329);
    row("LA cashless 2 Q1", view(Evadts::evadtsBeverageSalesAsLACashless2FirstQuarterExtractors), 5, 334);
    row("LA cashless 2 Q2", view(Evadts::evadtsBeverageSalesAsLACashless2SecondQuarterExtractors), 5, 339);
    row("LA cashless 2 Q3", view(Evadts::evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors), 5, 344);
}

// Each array at its size and its place in the list of all extractors.
void TestEvadtsDictionary::catalogue()
{
    QFETCH(quintptr, array);
    QFETCH(int, size);
    QFETCH(int, elements);
    QFETCH(int, start);
    QCOMPARE(size, elements);
    QList<AbstractEvadtsExtr *> const all = m_fixture->hub()->evadts()->allExtractors();
    QCOMPARE(all.size(), 349);
    auto *const first = reinterpret_cast<EvadtsExtr *>(array);
    for (int i = 0; i < elements; ++i)
        QVERIFY2(all.at(start + i) == first + i, qPrintable(QStringLiteral("element %1").arg(i)));
    if (first == Evadts::evadtsHeaderExtractors) {
        QVector<AbstractEvadtsExtr *> const header = m_fixture->hub()->evadts()->headerExtractors();
        QCOMPARE(header.size(), elements);
        QCOMPARE(header.first(), all.first());
        QCOMPARE(header.last(), all.at(elements - 1));
    }
    if (first == Evadts::evadtsTrailerExtractors) {
        QVector<AbstractEvadtsExtr *> const trailer = m_fixture->hub()->evadts()->trailerExtractors();
        QCOMPARE(trailer.size(), elements);
        QCOMPARE(trailer.first(), all.at(start));
        QCOMPARE(trailer.last(), all.at(start + elements - 1));
    }
}

void TestEvadtsDictionary::rows_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<QStringList>("identifiers");
    QTest::newRow("header") << "header"
                            << QStringList { "DXS01", "DXS02", "DXS03", "DXS04", "ST01", "ST02", "ID101", "ID102",
                                   "ID103", "ID104", "ID106", "ID107", "ID108", "ID401", "ID402", "ID403", "ID501",
                                   "ID502", "ID504", "CB103", "EA301", "EA302", "EA303", "EA304", "EA305", "EA306",
                                   "EA307", "EA310", "EA401", "EA402", "EA601", "EA602", "MA101", "MA102", "MA201",
                                   "MA501", "MA502", "MA503" };
    QTest::newRow("sales") << "sales"
                           << QStringList { "VA101", "VA102", "VA103", "VA104", "VA201", "VA202", "VA203", "VA204",
                                  "VA301", "VA302", "VA303", "VA304" };
    QTest::newRow("audit device") << "audit device" << QStringList { "AM101", "AM102", "AM103" };
    QTest::newRow("events") << "events"
                            << QStringList { "EA101", "EA102", "EA103", "EA104", "EA105", "EA106", "EA201", "EA202",
                                   "EA203", "EA204", "EA205", "EA206" };
    QTest::newRow("trailer") << "trailer" << QStringList { "G8501", "SE01", "SE02", "DXE01", "DXE02" };
    QTest::newRow("satisfaction") << "satisfaction"
                                  << QStringList { "MA501", "MA502", "MA503", "MA504", "MA505", "MA506" };
}

// The rows in order; mode Off and no length limit, except the header's cleaning block (Hallvik) and EA105 (12).
void TestEvadtsDictionary::rows()
{
    QFETCH(QString, array);
    QFETCH(QStringList, identifiers);
    ArrayView const rows = machineArray(array);
    QStringList names;
    for (int i = 0; i < rows.size; ++i) {
        EvadtsExtr const &row = rows.first[i];
        names.append(row.name());
        bool const cleaning = array == QLatin1String("header") && row.name().startsWith(QLatin1String("MA5"));
        QCOMPARE(int(row.customizationMode()),
            int(cleaning ? BaseEvadtsCustomizationSettings::Hallvik : BaseEvadtsCustomizationSettings::Off));
        QCOMPARE(row.maxLength(), row.name() == QLatin1String("EA105") ? 12 : 0);
    }
    QCOMPARE(names, identifiers);
}

void TestEvadtsDictionary::duplicates_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<quintptr>("expected");
    // The header's cleaning rows come first; the satisfaction rows of the same names only through the walk.
    QTest::newRow("MA501") << "MA501" << quintptr(&Evadts::evadtsHeaderExtractors[35]);
    QTest::newRow("MA502") << "MA502" << quintptr(&Evadts::evadtsHeaderExtractors[36]);
    QTest::newRow("MA503") << "MA503" << quintptr(&Evadts::evadtsHeaderExtractors[37]);
    QTest::newRow("MA504") << "MA504" << quintptr(&Evadts::evadtsSatisfactionExtractors[3]);
    QTest::newRow("EA201") << "EA201" << quintptr(&Evadts::evadtsEventsExtractors[6]);
    QTest::newRow("SE02") << "SE02" << quintptr(&Evadts::evadtsTrailerExtractors[2]);
    QTest::newRow("unknown") << "VA105" << quintptr(0);
}

// A lookup gives the first extractor of the lookup order with that identifier, enabled or not.
void TestEvadtsDictionary::duplicates()
{
    QFETCH(QString, id);
    QFETCH(quintptr, expected);
    setMode(BaseEvadtsCustomizationSettings::Off);
    Evadts *evadts = m_fixture->hub()->evadts();
    QCOMPARE(quintptr(evadts->getExtractor(id)), expected);
    if (id == QLatin1String("MA501")) {
        QVERIFY(!evadts->isExtractorEnabled(evadts->getExtractor(id)));
        QCOMPARE(m_fixture->hub()->evadtsValue(id), QStringLiteral("LAST CLEANED"));
    }
    if (!expected)
        QCOMPARE(m_fixture->hub()->evadtsValue(id), QStringLiteral("0"));
    // Of the families written twice, the earlier array comes first in the lookup order.
    QList<AbstractEvadtsExtr *> const all = evadts->allExtractors();
    QVERIFY(all.indexOf(&Evadts::evadtsCashCoinsExtractors[0]) < all.indexOf(&Evadts::evadtsCashCoinsExtractors[10]));
    QVERIFY(
        all.indexOf(&Evadts::evadtsCustomizationExtractors[0]) < all.indexOf(&Evadts::evadtsUpsellingsExtractors[0]));
    QVERIFY(all.indexOf(&Evadts::evadtsBeverageSalesAsLACoinExtractors[0])
        < all.indexOf(&Evadts::evadtsBeverageSalesAsLADuplicateCoinExtractors[0]));
}

void TestEvadtsDictionary::header_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("pattern");
    auto exactly = [](char const *id, QString const &value) {
        QTest::newRow(id) << id << QStringLiteral("^%1$").arg(QRegularExpression::escape(value));
    };
    exactly("DXS01", QStringLiteral("ZTX0000000"));
    exactly("DXS02", QStringLiteral("VA"));
    exactly("DXS03", QStringLiteral("V0/6"));
    exactly("DXS04", QStringLiteral("1"));
    exactly("ST01", QStringLiteral("001"));
    exactly("ST02", QStringLiteral("0001"));
    exactly("ID101", QStringLiteral("ZTXSN-4711"));
    exactly("ID102", QString());
    exactly("ID103", QStringLiteral("1413"));
    exactly("ID104", QStringLiteral("Hall 3"));
    exactly("ID106", QStringLiteral("A-77"));
    exactly("ID107", QStringLiteral("6"));
    exactly("ID108", QStringLiteral("2"));
    exactly("ID401", QStringLiteral("2"));
    exactly("ID402", QStringLiteral("978"));
    exactly("ID403", QStringLiteral("EUR"));
    QTest::newRow("ID501") << "ID501"
                           << "^\\d{6}$";
    QTest::newRow("ID502") << "ID502"
                           << "^\\d{6}$";
    exactly("ID504", QStringLiteral("OFF"));
    exactly("CB103", QStringLiteral("1413"));
    QTest::newRow("EA302") << "EA302"
                           << "^\\d{6}$";
    QTest::newRow("EA303") << "EA303"
                           << "^\\d{6}$";
    exactly("EA304", QStringLiteral("0000"));
    exactly("EA305", QStringLiteral("240102"));
    exactly("EA306", QStringLiteral("030405"));
    exactly("EA401", QStringLiteral("20230506"));
    exactly("EA402", QStringLiteral("070809"));
    exactly("EA601", QStringLiteral("20230607"));
    exactly("EA602", QStringLiteral("080910"));
    exactly("MA101", QStringLiteral("ZTXSN-4711"));
    exactly("MA102", QStringLiteral("1"));
    exactly("MA201", QStringLiteral("ZTXSN-4711"));
    exactly("MA501", QStringLiteral("LAST CLEANED"));
    exactly("MA502", QStringLiteral("20240203"));
    exactly("MA503", QStringLiteral("0405"));
}

// Each header row on the report generator, as the walk binds it, over a machine with known values.
void TestEvadtsDictionary::header()
{
    QFETCH(QString, id);
    QFETCH(QString, pattern);
    Machine *machine = m_fixture->machine();
    Payment *payment = gCoreEnv->payment();
    QVERIFY(payment);
    gCoreEnv->setApplicationVersion(1, 4, 13);
    machine->setMachineSerialNumber(QStringLiteral("SN-4711"));
    machine->setMachineName(QStringLiteral("Hall 3"));
    machine->setMachineAssetNumber(QStringLiteral("A-77"));
    machine->setInstallationDate(utc(2023, 5, 6, 7, 8, 9));
    machine->setLastMaintenanceTime(utc(2023, 6, 7, 8, 9, 10));
    machine->setLastCleaningTime(utc(2024, 2, 3, 4, 5, 6));
    machine->setAndSaveLastReadoutDate(utc(2024, 1, 2, 3, 4, 5), QStringLiteral("4321"));
    payment->setDecimals(2, false);
    payment->setCurrency(QString::fromUtf8("\xe2\x82\xac"));
    payment->setMultivend(true);

    Evadts *evadts = m_fixture->hub()->evadts();
    EvadtsExtr *row = findIn(view(Evadts::evadtsHeaderExtractors), id);
    QVERIFY(row);
    QDate const before = QDate::currentDate();
    QString const value = evaluate(row, evadts);
    QVERIFY2(QRegularExpression(pattern).match(value).hasMatch(), qPrintable(value));
    if (id == QLatin1String("ID501") || id == QLatin1String("EA302"))
        QVERIFY(value == before.toString(QStringLiteral("yyMMdd"))
            || value == QDate::currentDate().toString(QStringLiteral("yyMMdd")));
}

// The read-out statistics of the header: their defaults, then the values the hub's resets and the read-out wrote.
void TestEvadtsDictionary::readStatistics()
{
    Statistics *hub = m_fixture->hub();
    QCOMPARE(hub->evadtsValue(QStringLiteral("EA301")), QStringLiteral("0"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("EA307")), QStringLiteral("0000"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("EA310")), QStringLiteral("0"));
    // A reset after a read-out and one of its own.
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, true));
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    m_fixture->machine()->setAndSaveLastReadoutDate(utc(2024, 1, 2, 3, 4, 5), QStringLiteral("4321"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("EA301")), QStringLiteral("1"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("EA307")), QStringLiteral("4321"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("EA310")), QStringLiteral("2"));
    QString const report = generate(QStringLiteral("read statistics"));
    QVERIFY2(evadtsLinesStarting(report, QStringLiteral("EA3*1*")).size() == 1, qPrintable(report));
    QRegularExpression const ea3(
        QStringLiteral("^EA3\\*1\\*\\d{6}\\*\\d{6}\\*0000\\*240102\\*030405\\*4321\\*\\*\\*2$"));
    QVERIFY2(evadtsLinesStarting(report, QStringLiteral("EA3*")).value(0).contains(ea3), qPrintable(report));
    m_reports.expect(QStringLiteral("EA307"), { QStringLiteral("4321") });
    m_reports.expect(QStringLiteral("EA310"), { QStringLiteral("2") });
}

void TestEvadtsDictionary::sales_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("productBlock");
    // The totals give the value first; the product lines of paid vends too, of test and free vends the number.
    QTest::newRow("paid") << int(Statistics::VendPaid) << "VA1*270*2*270*2"
                          << "PA2*2*270*2*270*0*0*0*0";
    QTest::newRow("test") << int(Statistics::VendTest) << "VA2*270*2*270*2"
                          << "PA3*2*270*2*270";
    QTest::newRow("free") << int(Statistics::VendFree) << "VA3*270*2*270*2"
                          << "PA4*2*270*2*270*0*0";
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

    QString const report = generate(QStringLiteral("sales ") + QLatin1String(QTest::currentDataTag()));
    QStringList const lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(lines.contains(totals), qPrintable(report));
    // The kinds without a vend have no row: the walk writes its default.
    for (QString const &none :
        { QStringLiteral("VA1*0*0*0*0"), QStringLiteral("VA2*0*0*0*0"), QStringLiteral("VA3*0*0*0*0") }) {
        if (!none.startsWith(totals.left(3)))
            QVERIFY2(lines.contains(none), qPrintable(report));
    }
    QCOMPARE(productLine(report, sold, productBlock.left(3)), productBlock);
    QCOMPARE(productLine(report, other, productBlock.left(3)),
        QString(productBlock).replace(QRegularExpression(QStringLiteral("\\*\\d+")), QStringLiteral("*0")));
    // The date of the latest sale, as yyMMdd, on the product sold only.
    QRegularExpression const date(QStringLiteral("^PA5\\*\\d{6}\\*\\d{6}$"));
    QVERIFY2(productLine(report, sold, QStringLiteral("PA5*")).contains(date), qPrintable(report));
    QCOMPARE(productLine(report, other, QStringLiteral("PA5*")), QStringLiteral("PA5*0*0"));
}

void TestEvadtsDictionary::salesCounts_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<QString>("block");
    QTest::newRow("paid") << int(Statistics::VendPaid) << "VA1";
    QTest::newRow("test") << int(Statistics::VendTest) << "VA2";
    QTest::newRow("free") << int(Statistics::VendFree) << "VA3";
}

// Vends of one kind of two product types, a reset, more vends: each row reads its kind and generation of the
Product *TestEvadtsDictionary::lastSnack() const
{
    Product *snack = nullptr;
    for (Product *product : m_fixture->configuration()->products()) {
        if (product->productType() == Product::SnackType)
            snack = product;
    }
    return snack;
}

bool TestEvadtsDictionary::vendOfType(Product *product, int price, int vendType) const
{
    Statistics::VendEvent event = StatisticsFixture::paidVend(product, price, 1);
    event.vendType = Statistics::VendType(vendType);
    return m_fixture->hub()->logVendEvent(event);
}

// totals of every product type; the rows of the other kinds have none.
void TestEvadtsDictionary::salesCounts()
{
    QFETCH(int, vendType);
    QFETCH(QString, block);
    Statistics *hub = m_fixture->hub();
    Product *beverage = m_fixture->configuration()->beverages().first();
    Product *snack = lastSnack();
    QVERIFY(snack);
    auto vend = [&](Product *product, int price) { return vendOfType(product, price, vendType); };
    QVERIFY(vend(snack, 100));
    QVERIFY(vend(beverage, 120));
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    QVERIFY(vend(beverage, 90));
    QVERIFY(vend(snack, 40));
    QVERIFY(vend(snack, 5));

    for (QString const &kind : { QStringLiteral("VA1"), QStringLiteral("VA2"), QStringLiteral("VA3") }) {
        bool const sold = kind == block;
        // Value and number since initialisation, then since the last reset.
        QStringList const expected = sold ? QStringList { "355", "5", "135", "3" } : QStringList { "0", "0", "0", "0" };
        for (int element = 1; element <= 4; ++element) {
            QString const id = kind + QStringLiteral("0%1").arg(element);
            QCOMPARE(hub->evadtsValue(id), expected.at(element - 1));
        }
    }
    // Without any row the request's text is null, not empty.
    if (block != QLatin1String("VA3"))
        QVERIFY(evaluate(&Evadts::evadtsSalesExtractors[8], nullptr).isNull());
    QString const report = generate(QStringLiteral("sales counts ") + QLatin1String(QTest::currentDataTag()));
    QVERIFY2(
        evadtsLinesStarting(report, block + QLatin1Char('*')) == QStringList { block + QStringLiteral("*355*5*135*3") },
        qPrintable(report));
    m_reports.expect(block + QStringLiteral("01"), { QStringLiteral("355") });
    m_reports.expect(block + QStringLiteral("04"), { QStringLiteral("3") });
}

// A reset clears the counts since the last reset and keeps those since the start.
void TestEvadtsDictionary::reset()
{
    Product *sold = m_fixture->configuration()->beverages().first();
    QVERIFY(m_fixture->hub()->logVendEvent(StatisticsFixture::paidVend(sold, 150, 1)));
    QVERIFY(m_fixture->hub()->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    QVERIFY(m_fixture->hub()->logVendEvent(StatisticsFixture::paidVend(sold, 90, 1)));

    QString const report = generate(QStringLiteral("reset"));
    QVERIFY2(report.split(QStringLiteral("\r\n")).contains(QStringLiteral("VA1*240*2*90*1")), qPrintable(report));
    QCOMPARE(productLine(report, sold, QStringLiteral("PA2*")), QStringLiteral("PA2*2*240*1*90*0*0*0*0"));
}

// The identification blocks right after the header, from the machine and the payment.
void TestEvadtsDictionary::identification()
{
    Evadts *evadts = m_fixture->hub()->evadts();
    QString const report = generate(QStringLiteral("identification"));
    QStringList const lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 6);
    // An empty value shows the header's default.
    auto const value = [](QString const &text) { return text.isEmpty() ? QStringLiteral("0") : text; };
    QCOMPARE(lines.at(2),
        QStringLiteral("ID1*%1*%2*%3*%4**%5*6*2")
            .arg(value(evadts->machineSerialNumber()), value(evadts->machineModelNumber()),
                value(evadts->machineBuildStandard()), value(evadts->machineLocation()),
                value(evadts->machineAssetNumber())));
    QCOMPARE(lines.at(3),
        QStringLiteral("ID4*%1*%2*%3")
            .arg(value(evadts->decimalPointPosition()), value(evadts->numericCurrencyCode()),
                value(evadts->alphabeticCurrencyCode())));
    QRegularExpression const dateAndTime(QStringLiteral("^ID5\\*\\d{6}\\*\\d{6}\\*\\*OFF$"));
    QVERIFY2(lines.at(4).contains(dateAndTime), qPrintable(lines.at(4)));
    QCOMPARE(lines.at(5), QStringLiteral("CB1***%1").arg(value(evadts->machineBuildStandard())));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("MA1*")),
        QStringList { QStringLiteral("MA1*%1*0").arg(value(evadts->machineSerialNumber())) });
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("MA2*")),
        QStringList { QStringLiteral("MA2*%1").arg(value(evadts->machineSerialNumber())) });
}

// The audit device's identification, on the device the walk binds, and its block in the report.
void TestEvadtsDictionary::auditDevice()
{
    AuditDevice *device = gCoreEnv->payment()->auditDevice();
    QVERIFY(device);
    device->setManufacturerCode(QStringLiteral("ZTA"));
    device->setSerialNumber(QStringLiteral("000000123"));
    device->setModelNumber(QStringLiteral("AUD-7"));
    device->setSoftwareVersion(4, 1);
    device->setOperational(true);
    QCOMPARE(evaluate(&Evadts::evadtsAuditDeviceExtractors[0], device), QStringLiteral("ZTA000000123"));
    QCOMPARE(evaluate(&Evadts::evadtsAuditDeviceExtractors[1], device), QStringLiteral("AUD-7"));
    QCOMPARE(evaluate(&Evadts::evadtsAuditDeviceExtractors[2], device), QStringLiteral("14"));
    QString const report = generate(QStringLiteral("audit device"));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("AM1*")), QStringList { "AM1*ZTA000000123*AUD-7*14" });
    m_reports.expect(QStringLiteral("AM103"), { QStringLiteral("14") });
    device->setOperational(false);
}

// The audit device identified by the MDB audit simulator on the payment's simulated line.
void TestEvadtsDictionary::auditDeviceOnMdb()
{
    Payment *payment = gCoreEnv->payment();
    QVERIFY(payment->setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    QVERIFY(payment->setGeneralProtocol(Payment::GeneralProtocolMdb));
    AuditDevice *device = payment->auditDevice();
    // Identified once the protocol has read the peripheral's identification.
    QTRY_VERIFY_WITH_TIMEOUT(
        device->operational() && device->serialNumberWithPrefix() == QLatin1String("KSTCGKST000SIMU"), 20000);
    QCOMPARE(evaluate(&Evadts::evadtsAuditDeviceExtractors[0], device), QStringLiteral("KSTCGKST000SIMU"));
    QString const model = evaluate(&Evadts::evadtsAuditDeviceExtractors[1], device);
    QVERIFY2(model.startsWith(QLatin1String("Simulated")), qPrintable(model));
    QString const version = evaluate(&Evadts::evadtsAuditDeviceExtractors[2], device);
    QString const report = generate(QStringLiteral("audit device on MDB"));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("AM1*")),
        QStringList { QStringLiteral("AM1*KSTCGKST000SIMU*%1*%2").arg(model, version) });
    m_reports.expect(QStringLiteral("AM101"), { QStringLiteral("KSTCGKST000SIMU") });
}

void TestEvadtsDictionary::recordDoorEvent(int phase)
{
    Statistics *hub = m_fixture->hub();
    m_clock = std::make_unique<TestClock>();
    // Another event's row first: the rows have no fixed condition, the event's name selects its own.
    m_clock->set(utc(2024, 3, 1, 1, 2, 3));
    QVERIFY(
        hub->logTelemetryEvent({ QStringLiteral("PUMP"), true, false, QStringLiteral("p1"), QStringLiteral("p2") }));
    m_clock->set(utc(2024, 3, 4, 5, 6, 7, 125));
    QVERIFY(
        hub->logTelemetryEvent({ QStringLiteral("DOOR"), true, false, QStringLiteral("u1"), QStringLiteral("u2") }));
    // Open for 2 min 30.25 s.
    m_clock->set(utc(2024, 3, 4, 5, 8, 37, 375));
    QVERIFY(
        hub->logTelemetryEvent({ QStringLiteral("DOOR"), false, false, QStringLiteral("e1"), QStringLiteral("e2") }));
    if (phase < 1)
        return;
    m_clock->set(utc(2024, 3, 5, 6, 7, 8));
    QVERIFY(
        hub->logTelemetryEvent({ QStringLiteral("DOOR"), true, false, QStringLiteral("s1"), QStringLiteral("s2") }));
    if (phase < 2)
        return;
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    m_clock->set(utc(2024, 3, 5, 6, 10, 8));
    QVERIFY(
        hub->logTelemetryEvent({ QStringLiteral("DOOR"), false, false, QStringLiteral("t1"), QStringLiteral("t2") }));
    m_clock->set(utc(2024, 3, 6, 7, 8, 9));
    QVERIFY(
        hub->logTelemetryEvent({ QStringLiteral("DOOR"), true, false, QStringLiteral("r1"), QStringLiteral("r2") }));
}

void TestEvadtsDictionary::events_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<QStringList>("values");
    // EA101 to EA106, then EA201 to EA206.
    QTest::newRow("ended") << 0
                           << QStringList { "DOOR", "240304", "050607", "2", "150250", "e1", "DOOR", "1", "1", "e2",
                                  "0", "2" };
    QTest::newRow("started again") << 1
                                   << QStringList { "DOOR", "240305", "060708", "2", "150250", "s1", "DOOR", "2", "2",
                                          "s2", "1", "2" };
    // Ended again after a reset (3 min more in total), started once more.
    QTest::newRow("after a reset") << 2
                                   << QStringList { "DOOR", "240306", "070809", "3", "180000", "r1", "DOOR", "1", "3",
                                          "r2", "1", "5" };
}

// Each event element on the event record and the event's name, as the walk binds them.
void TestEvadtsDictionary::events()
{
    QFETCH(int, phase);
    QFETCH(QStringList, values);
    recordDoorEvent(phase);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(values.size(), 12);
    EvadtsEventObject record(QStringLiteral("DOOR"), m_fixture->hub()->plugin());
    QStringList read;
    for (EvadtsExtr &row : Evadts::evadtsEventsExtractors)
        read.append(evaluate(&row, &record, QStringLiteral("DOOR")));
    QCOMPARE(read, values);

    // An event without a row: its name, and null texts from the rows and the record.
    EvadtsEventObject missing(QStringLiteral("NONE"), m_fixture->hub()->plugin());
    for (EvadtsExtr &row : Evadts::evadtsEventsExtractors) {
        QString const value = evaluate(&row, &missing, QStringLiteral("NONE"));
        if (row.methodName() == QLatin1String("eventName")
            && row.extractorType() == AbstractEvadtsExtr::ExtractorTypeMethod)
            QCOMPARE(value, QStringLiteral("NONE"));
        else
            QVERIFY2(value.isNull(), qPrintable(row.name() + QStringLiteral(": ") + value));
    }
}

// A duration of 13 digits in milliseconds is written with its first 12.
void TestEvadtsDictionary::longDuration()
{
    Statistics *hub = m_fixture->hub();
    m_clock = std::make_unique<TestClock>(utc(2000, 1, 1, 0, 0, 0));
    QVERIFY(hub->logTelemetryEvent({ QStringLiteral("LONG"), true, false, QString(), QString() }));
    m_clock->set(utc(2035, 1, 1, 0, 0, 0));
    QVERIFY(hub->logTelemetryEvent({ QStringLiteral("LONG"), false, false, QString(), QString() }));
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT DurationMs FROM Evadts_Telemetry WHERE Name = 'LONG'")),
        QStringList { "1104537600000" });
    EvadtsEventObject record(QStringLiteral("LONG"), hub->plugin());
    QCOMPARE(
        evaluate(&Evadts::evadtsEventsExtractors[4], &record, QStringLiteral("LONG")), QStringLiteral("110453760000"));
    // The minutes are not cut.
    QCOMPARE(evaluate(&Evadts::evadtsEventsExtractors[3], &record, QStringLiteral("LONG")), QStringLiteral("18408960"));
}

// The events in the report: one EA1 and EA2 pair per event.
void TestEvadtsDictionary::eventBlocks()
{
    recordDoorEvent(0);
    if (QTest::currentTestFailed())
        return;
    QString const report = generate(QStringLiteral("events"));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("EA1*")),
        (QStringList { "EA1*PUMP*240301*010203***p1", "EA1*DOOR*240304*050607*2*150250*e1" }));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("EA2*")),
        (QStringList { "EA2*PUMP*1*1*p2*1*", "EA2*DOOR*1*1*e2*0*2" }));
    m_reports.expect(QStringLiteral("EA102"), { QStringLiteral("240301"), QStringLiteral("240304") });
    m_reports.expect(QStringLiteral("EA105"), { QStringLiteral(""), QStringLiteral("150250") });
    m_reports.expect(QStringLiteral("EA205"), { QStringLiteral("1"), QStringLiteral("0") });
}

// The closing segments: their constants, and the count and checksum the outside judge checks.
void TestEvadtsDictionary::trailer()
{
    Statistics *hub = m_fixture->hub();
    QCOMPARE(hub->evadtsValue(QStringLiteral("SE02")), QStringLiteral("0001"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("DXE01")), QStringLiteral("1"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("DXE02")), QStringLiteral("1"));
    QString const report = generate(QStringLiteral("trailer"));
    QStringList const lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 3);
    QVERIFY2(lines.at(lines.size() - 3).contains(QRegularExpression(QStringLiteral("^G85\\*[0-9A-Fa-f]{4}$"))),
        qPrintable(report));
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("SE*%1*0001").arg(lines.size() - 3));
    QCOMPARE(lines.last(), QStringLiteral("DXE*1*1"));
}

void TestEvadtsDictionary::satisfaction_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("value");
    // Answers 0 (none) once, 1 (very unhappy) twice, ... 4 (very happy) five times.
    QTest::newRow("MA501") << "MA501"
                           << "SATISFACTION";
    QTest::newRow("very happy") << "MA502"
                                << "5";
    QTest::newRow("happy") << "MA503"
                           << "4";
    QTest::newRow("unhappy") << "MA504"
                             << "3";
    QTest::newRow("very unhappy") << "MA505"
                                  << "2";
    QTest::newRow("no answer") << "MA506"
                               << "1";
}

// The answer counts as the hub saved and loaded them again.
void TestEvadtsDictionary::satisfaction()
{
    QFETCH(QString, id);
    QFETCH(QString, value);
    Statistics *hub = m_fixture->hub();
    SatisfactionStatistics *statistics = hub->satisfactionStatistics();
    statistics->reset();
    for (int answer = 0; answer < SatisfactionStatistics::AnswerCount; ++answer) {
        for (int n = 0; n <= answer; ++n)
            statistics->addAnswer(answer);
    }
    QVERIFY(hub->saveSatisfactionStatistics());
    // Other counts in memory: the values are the saved ones, loaded again.
    statistics->setCounts({ 9, 9, 9, 9, 9 });
    QVERIFY(hub->reloadSatisfactionStatistics());
    EvadtsExtr *row = findIn(view(Evadts::evadtsSatisfactionExtractors), id);
    QVERIFY(row);
    QCOMPARE(evaluate(row, statistics), value);
    if (id == QLatin1String("MA501")) {
        QString const report = generate(QStringLiteral("satisfaction"));
        QCOMPARE(evadtsLinesStarting(report, QStringLiteral("MA5*")), QStringList { "MA5*SATISFACTION*5*4*3*2*1" });
        m_reports.expect(QStringLiteral("MA502"), { QStringLiteral("5") });
        m_reports.expect(QStringLiteral("MA506"), { QStringLiteral("1") });
    }
}

void TestEvadtsDictionary::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("cleaning");
    QTest::newRow("Off") << int(BaseEvadtsCustomizationSettings::Off) << false;
    QTest::newRow("Hallvik") << int(BaseEvadtsCustomizationSettings::Hallvik) << true;
    QTest::newRow("Pux_Ira") << int(BaseEvadtsCustomizationSettings::Pux_Ira) << false;
    QTest::newRow("Pa7ToLa1") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1) << false;
    QTest::newRow("Pa7ToLa1CashLess1_2") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2) << false;
}

// The header's cleaning block only in the Hallvik mode; every other row of the machine's blocks always.
void TestEvadtsDictionary::modes()
{
    QFETCH(int, mode);
    QFETCH(bool, cleaning);
    setMode(Mode(mode));
    m_fixture->machine()->setProperty("lastCleaningTime", QDateTime());
    Evadts *evadts = m_fixture->hub()->evadts();
    for (QString const &name : machineArrayNames()) {
        ArrayView const rows = machineArray(name);
        for (int i = 0; i < rows.size; ++i) {
            bool const hallvik = rows.first[i].customizationMode() == BaseEvadtsCustomizationSettings::Hallvik;
            QCOMPARE(evadts->isExtractorEnabled(&rows.first[i]), !hallvik || cleaning);
        }
    }
    QCOMPARE(m_fixture->hub()->evadtsValue(QStringLiteral("MA501")), QStringLiteral("LAST CLEANED"));
    QString const report = generate(QStringLiteral("mode ") + QLatin1String(QTest::currentDataTag()));
    QStringList expected;
    if (cleaning)
        expected.append(QStringLiteral("MA5*LAST CLEANED*00000101*0000"));
    expected.append(QStringLiteral("MA5*SATISFACTION*0*0*0*0*0"));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("MA5*")), expected);
    m_reports.expect(QStringLiteral("MA501"),
        cleaning ? QStringList { "LAST CLEANED", "SATISFACTION" } : QStringList { "SATISFACTION" });
}

void TestEvadtsDictionary::descriptions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    auto row = [](char const *id, char const *text) { QTest::newRow(id) << id << text; };
    row("VA101", "Value of all paid vends since initialization");
    row("VA102", "Number of all paid vends since initialization");
    row("VA103", "Value of all paid vends since last reset");
    row("VA104", "Number of all paid vends since last reset");
    row("VA201", "Value of test vends since initialization");
    row("VA202", "Number of test vends since initialisation");
    row("VA203", "Value of test vends since last reset");
    row("VA204", "Number of test vends since last reset");
    row("VA301", "Value of free vends since initialisation");
    row("VA302", "Number of free vends since initialisation");
    row("VA303", "Value of free vends since last reset");
    row("VA304", "Number of free vends since last reset");
    row("AM101", "Audit device serial number");
    row("AM102", "Audit device model number");
    row("AM103", "Audit device software revision number");
    row("EA101", "Event name");
    row("EA102", "Event occurence data");
    row("EA103", "Event occurence time");
    row("EA104", "Event duration in minutes");
    row("EA105", "Event duration in milliseconds");
    row("EA106", "Event user defined data");
    row("EA201", "Event name");
    row("EA202", "Event occurences since last reset");
    row("EA203", "Event occurences since initialization");
    row("EA204", "Event user defined data");
    row("EA205", "Event activity");
    row("EA206", "Event state 2 duration in minutes");
    // The satisfaction rows, reached by the walk only.
    row("satisfaction MA502", "Number of questionnaires responded with Very Happy answer");
    row("satisfaction MA503", "Number of questionnaires responded with Happy answer");
    row("satisfaction MA504", "Number of questionnaires responded with Unhappy answer");
    row("satisfaction MA505", "Number of questionnaires responded with Very Unhappy answer");
    row("satisfaction MA506", "Number of not answered quetionnnaires");
    // No description, or an empty one, in every language.
    row("DXS01", "");
    row("ID101", "");
    row("MA501", "");
    row("MA503", "");
    row("G8501", "");
    row("satisfaction MA501", "");
}

// A description in each language installed, with its element's disambiguation, and the source text without one.
void TestEvadtsDictionary::descriptions()
{
    QFETCH(QString, id);
    QFETCH(QString, text);
    bool const satisfaction = id.startsWith(QLatin1String("satisfaction "));
    QString const element = satisfaction ? id.mid(13) : id;
    EvadtsExtr *row = satisfaction ? findIn(view(Evadts::evadtsSatisfactionExtractors), element)
                                   : static_cast<EvadtsExtr *>(m_fixture->hub()->evadts()->getExtractor(element));
    QVERIFY(row);
    auto described = [&] { return satisfaction ? row->description() : m_fixture->hub()->evadtsDescription(element); };
    QCOMPARE(described(), text);
    for (QString const &language : { QStringLiteral("de"), QStringLiteral("fr") }) {
        MarkingTranslator translator(language);
        QCoreApplication::installTranslator(&translator);
        QString const expected
            = text.isEmpty() ? QString() : QStringLiteral("%1|%2 evadts description|%3").arg(language, element, text);
        QString const translated = described();
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(translated, expected.isNull() ? QStringLiteral("") : expected);
    }
    QCOMPARE(described(), text);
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

namespace dictionarytests {

QStringList ids(char const *spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' ')); }

// Evaluates the row for one payment device, as the walk binds the device's block.
QString onDevice(EvadtsExtr *row, QString const &device)
{
    row->resetFilters();
    row->setGenerator(nullptr);
    row->setPaymentDevice(device);
    QString const value = row->toString();
    row->resetFilters();
    return value;
}

// Evaluates the row on one product, as the walk binds a product's blocks.
QString onProduct(EvadtsExtr *row, Product *product)
{
    row->resetFilters();
    row->setGenerator(product);
    row->setFirstId(product->dbId());
    QString const value = row->toString();
    row->setGenerator(nullptr);
    row->resetFilters();
    return value;
}

QString onItem(EvadtsExtr *row, int item)
{
    row->resetFilters();
    row->setGenerator(nullptr);
    row->setArrayIndex(item);
    QString const value = row->toString();
    row->resetFilters();
    return value;
}

} // namespace dictionarytests

void TestEvadtsDictionary::dictionaryRows_data()
{
    using dictionarytests::ids;
    QTest::addColumn<quintptr>("array");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("identifiers");
    QTest::addColumn<int>("mode");
    auto row = [](char const *name, ArrayView array, QStringList const &identifiers, Mode mode) {
        QTest::newRow(name) << quintptr(array.first) << array.size << identifiers << int(mode);
    };
    Mode const off = BaseEvadtsCustomizationSettings::Off;
    row("cash", view(Evadts::evadtsCashExtractors),
        ids("CA101 CA102 CA103 CA201 CA202 CA203 CA204 CA301 CA302 CA303 CA304 CA305 CA306 CA307 CA308 CA309 CA310 "
            "CA311 CA312 CA401 CA402 CA403 CA404 CA405 CA408 CA406 CA409 CA407 CA410 CA801 CA802 CA901 CA902 CA1001 "
            "CA1002 CA1003 CA1004"),
        off);
    row("cash coins", view(Evadts::evadtsCashCoinsExtractors),
        ids("CA1501 CA1502 CA1503 CA1504 CA1505 CA1506 CA1507 CA1508 CA1509 CA1510 CA1501 CA1502 CA1503 CA1504 CA1505 "
            "CA1506 CA1507 CA1508 CA1509 CA1510"),
        off);
    row("manual invent", view(Evadts::evadtsCoinsManualInventExtractors), ids("CA1701 CA1702 CA1703 CA1704 CA1705"),
        off);
    row("token vends", view(Evadts::evadtsVendTokenVendsExtractors),
        ids("TA201 TA202 TA203 TA204 TA205 TA206 TA207 TA208 TA301 TA302 TA501 TA502"), off);
    row("tokens accepted", view(Evadts::evadtsVendTokenAcceptedExtractors), ids("TA701 TA702 TA705"), off);
    row("token identification", view(Evadts::evadtsVendTokenIdentificationExtractors), ids("TA1001 TA1002"), off);
    row("bills", view(Evadts::evadtsBillsExtractors), ids("BA101 BA102 BA103"), off);
    row("cashless DA", view(Evadts::evadtsCashlessDAExtractors),
        ids("DA101 DA102 DA103 DA201 DA202 DA203 DA204 DA301 DA302 DA401 DA402 DA501 DA502 DA503 DA504 DA505 DA506 "
            "DA507 DA508"),
        off);
    row("cashless DB", view(Evadts::evadtsCashlessDBExtractors),
        ids("DB101 DB102 DB103 DB201 DB202 DB203 DB204 DB301 DB302 DB401 DB402 DB501 DB502 DB503 DB504 DB505 DB506 "
            "DB507 DB508"),
        off);
    row("beverage", view(Evadts::evadtsBeverageExtractors),
        ids("PA101 PA102 PA103 PA201 PA202 PA203 PA204 PA205 PA206 PA207 PA208 PA301 PA302 PA303 PA304 PA401 PA402 "
            "PA403 PA404 PA405 PA406 PA501 PA502 PA601 PA602"),
        off);
    row("beverage sale", view(Evadts::evadtsBeverageSaleExtractors),
        ids("PA701 PA702 PA703 PA704 PA705 PA706 PA707 PA708"), off);
    row("customisation", view(Evadts::evadtsCustomizationExtractors),
        ids("PP101 PP102 PP103 PP104 PP105 PP106 PP107 PP108"), off);
    row("upsellings", view(Evadts::evadtsUpsellingsExtractors), ids("PP101 PP102 PP103 PP104 PP105 PP106 PP107 PP108"),
        off);
    row("ingredient", view(Evadts::evadtsIngredientExtractors), ids("SA201 SA202 SA203"), off);
    QStringList custom { QStringLiteral("CA1501_ALL") };
    for (char const *element : { "VA101", "VA102", "VA103", "VA104", "VA202", "VA204", "VA302", "VA304" }) {
        for (char const *kind : { "_beverages", "_specialtypes", "_snacks", "_promotions", "_coffeetogos" })
            custom.append(QLatin1String(element) + QLatin1String(kind));
    }
    row("custom", view(Evadts::evadtsCustomExtractors), custom, off);
}

// The payment and product rows in order, with their mode, no length limit and a description marked for
// translation under their own identifier.
void TestEvadtsDictionary::dictionaryRows()
{
    QFETCH(quintptr, array);
    QFETCH(int, size);
    QFETCH(QStringList, identifiers);
    QFETCH(int, mode);
    auto *const first = reinterpret_cast<EvadtsExtr *>(array);
    QStringList names;
    for (int i = 0; i < size; ++i) {
        EvadtsExtr const &row = first[i];
        names.append(row.name());
        QCOMPARE(int(row.customizationMode()), mode);
        QCOMPARE(row.maxLength(), 0);
        QVERIFY2(!row.description().isEmpty(), qPrintable(row.name()));
        MarkingTranslator translator(QStringLiteral("de"));
        QCoreApplication::installTranslator(&translator);
        QString const translated = row.description();
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(
            translated.startsWith(QStringLiteral("de|%1 evadts description|").arg(row.name())), qPrintable(translated));
    }
    QCOMPARE(names, identifiers);
}

void TestEvadtsDictionary::cashOperations_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("count");
    QTest::addColumn<bool>("resettable");
    auto row = [](char const *id, int operation, bool count, bool resettable) {
        QTest::newRow(id) << QString::fromLatin1(id) << operation << count << resettable;
    };
    row("CA201", 2, false, false);
    row("CA202", 2, true, false);
    row("CA203", 2, false, true);
    row("CA204", 2, true, true);
    row("CA301", 64, false, true);
    row("CA302", 128, false, true);
    row("CA303", 256, false, true);
    row("CA304", 512, false, true);
    row("CA305", 64, false, false);
    row("CA306", 128, false, false);
    row("CA307", 256, false, false);
    row("CA308", 512, false, false);
    row("CA309", 512, false, true);
    row("CA310", 512, false, false);
    row("CA311", 1024, false, true);
    row("CA312", 1024, false, false);
    row("CA401", 8192, false, true);
    row("CA402", 16384, false, true);
    row("CA403", 8192, false, false);
    row("CA404", 16384, false, false);
    row("CA405", 32768, false, true);
    row("CA406", 65536, false, true);
    row("CA407", 131072, false, true);
    row("CA408", 32768, false, false);
    row("CA409", 65536, false, false);
    row("CA410", 131072, false, false);
    row("CA801", 2048, false, true);
    row("CA802", 2048, false, false);
    row("CA901", 4096, false, true);
    row("CA902", 4096, false, false);
    row("CA1001", 262144, false, true);
    row("CA1002", 262144, false, false);
    row("CA1003", 524288, false, true);
    row("CA1004", 524288, false, false);
    row("TA301", 1048576, false, true);
    row("TA302", 1048576, false, false);
    row("TA501", 8388608, false, true);
    row("TA502", 8388608, false, false);
    row("DA201", 4, false, false);
    row("DA202", 4, true, false);
    row("DA203", 4, false, true);
    row("DA204", 4, true, true);
    row("DA301", 8, false, false);
    row("DA302", 8, false, true);
    row("DA401", 16, false, false);
    row("DA402", 16, false, true);
    row("DB201", 4, false, false);
    row("DB204", 4, true, true);
    row("DB302", 8, false, true);
    row("DB401", 16, false, false);
}

// One operation recorded on the three devices, a reset, once more: the row reads the device it is bound to, of
// its own operation and period; another operation's rows stay without value.
void TestEvadtsDictionary::cashOperations()
{
    QFETCH(QString, id);
    QFETCH(int, operation);
    QFETCH(bool, count);
    QFETCH(bool, resettable);
    Statistics *hub = m_fixture->hub();
    QStringList const devices { Payment::coinDeviceName, Payment::cashless1DeviceName, Payment::cashless2DeviceName };
    QCOMPARE(devices, (QStringList { "CA", "DA", "DB" }));
    auto record = [&](int scale) {
        for (int k = 1; k <= devices.size(); ++k) {
            Statistics::CashEvent event;
            event.type = operation;
            event.paymentDevice = devices.at(k - 1);
            event.value = quint32(k * scale);
            if (!hub->logCashEvent(event))
                return false;
        }
        return true;
    };
    QVERIFY(record(10));
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    QVERIFY(record(1));

    auto *row = static_cast<EvadtsExtr *>(hub->evadts()->getExtractor(id));
    QVERIFY(row);
    for (int k = 1; k <= devices.size(); ++k) {
        QString const expected = count ? QString::number(resettable ? 1 : 2) : QString::number(resettable ? k : 11 * k);
        QCOMPARE(dictionarytests::onDevice(row, devices.at(k - 1)), expected);
    }
    // No row of that device.
    QVERIFY(dictionarytests::onDevice(row, QStringLiteral("BA")).isNull());
    // The cash vends' row of the device reads nothing of another operation.
    if (operation != 2)
        QVERIFY(dictionarytests::onDevice(&Evadts::evadtsCashExtractors[3], QStringLiteral("CA")).isNull());
    // CA309 and CA310 read the rows of CA304 and CA308.
    if (operation == 512) {
        QCOMPARE(dictionarytests::onDevice(&Evadts::evadtsCashExtractors[15], QStringLiteral("DA")),
            dictionarytests::onDevice(&Evadts::evadtsCashExtractors[10], QStringLiteral("DA")));
        QCOMPARE(dictionarytests::onDevice(&Evadts::evadtsCashExtractors[16], QStringLiteral("DB")),
            dictionarytests::onDevice(&Evadts::evadtsCashExtractors[14], QStringLiteral("DB")));
    }
}

// Tokens accepted per value: the item of the value, an empty text for a value without item.
void TestEvadtsDictionary::tokensAccepted()
{
    Statistics *hub = m_fixture->hub();
    for (quint32 value : { 50u, 50u, 20u }) {
        Statistics::CashEvent event;
        event.type = 1048576;
        event.paymentDevice = Payment::coinDeviceName;
        event.value = value;
        QVERIFY(hub->logCashEvent(event));
    }

    EvadtsExtr *accepted = Evadts::evadtsVendTokenAcceptedExtractors;
    QCOMPARE(dictionarytests::onItem(&accepted[0], 50), QStringLiteral("50"));
    QCOMPARE(dictionarytests::onItem(&accepted[1], 50), QStringLiteral("2"));
    QCOMPARE(dictionarytests::onItem(&accepted[2], 50), QStringLiteral("2"));
    QCOMPARE(dictionarytests::onItem(&accepted[0], 20), QStringLiteral("20"));
    QCOMPARE(dictionarytests::onItem(&accepted[2], 20), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i) {
        QString const none = dictionarytests::onItem(&accepted[i], 70);
        QVERIFY(none.isEmpty());
        QVERIFY(!none.isNull());
    }
    // The value of all tokens accepted, since the reset and since initialisation.
    QCOMPARE(dictionarytests::onDevice(&Evadts::evadtsVendTokenVendsExtractors[8], Payment::coinDeviceName),
        QStringLiteral("120"));
    QCOMPARE(dictionarytests::onDevice(&Evadts::evadtsVendTokenVendsExtractors[9], Payment::coinDeviceName),
        QStringLiteral("120"));
}

// The two tube blocks: their block numbers, their tubes, and the lookup reaching the first block.
void TestEvadtsDictionary::tubeBlocks()
{
    EvadtsExtr *tubes = Evadts::evadtsCashCoinsExtractors;
    QCOMPARE(tubes[1].toString(), QStringLiteral("1"));
    QCOMPARE(tubes[11].toString(), QStringLiteral("2"));
    for (int block = 0; block < 2; ++block) {
        QCOMPARE(tubes[10 * block].methodName(), QStringLiteral("valueOfTubeContents"));
        QCOMPARE(tubes[10 * block].methodArgument(), block + 1);
        for (int tube = 0; tube < 8; ++tube) {
            EvadtsExtr const &row = tubes[10 * block + 2 + tube];
            QCOMPARE(row.methodName(), QStringLiteral("coinCountInTube"));
            QCOMPARE(row.methodArgument(), 8 * block + tube);
        }
    }
    Evadts *evadts = m_fixture->hub()->evadts();
    QCOMPARE(quintptr(evadts->getExtractor(QStringLiteral("CA1503"))), quintptr(&tubes[2]));
    QCOMPARE(
        quintptr(evadts->getExtractor(QStringLiteral("CA1501_ALL"))), quintptr(&Evadts::evadtsCustomExtractors[0]));
    QCOMPARE(Evadts::evadtsCustomExtractors[0].methodArgument(), 0);
    // PP1 looked up by identifier reaches the customisations, never the upsellings.
    QCOMPARE(
        quintptr(evadts->getExtractor(QStringLiteral("PP101"))), quintptr(&Evadts::evadtsCustomizationExtractors[0]));
    QCOMPARE(Evadts::evadtsUpsellingsExtractors[1].methodName(), QStringLiteral("totalPrice"));
    QCOMPARE(Evadts::evadtsCustomizationExtractors[1].methodName(), QStringLiteral("costVariationInt"));
}

// Discounts and surcharges of each reader, recorded by the hub; none recorded reads 0.
void TestEvadtsDictionary::discounts()
{
    Statistics *hub = m_fixture->hub();
    EvadtsExtr *da = Evadts::evadtsCashlessDAExtractors;
    EvadtsExtr *db = Evadts::evadtsCashlessDBExtractors;
    QCOMPARE(da[11].toString(), QStringLiteral("0"));
    Product *sold = m_fixture->configuration()->beverages().first();
    auto vend = [&](QString const &device, int amount) {
        Statistics::VendEvent event = StatisticsFixture::paidVend(sold, 100, 1);
        event.paymentDevice = device;
        event.cashlessDiscountAmount = amount;
        return hub->saveDiscountStatistics(event);
    };
    QVERIFY(vend(Payment::cashless1DeviceName, 15));
    QVERIFY(vend(Payment::cashless1DeviceName, 5));
    QVERIFY(vend(Payment::cashless2DeviceName, -7));
    // Discounts of the first reader: value and count since the reset, then since initialisation.
    QCOMPARE(da[11].toString(), QStringLiteral("20"));
    QCOMPARE(da[12].toString(), QStringLiteral("2"));
    QCOMPARE(da[13].toString(), QStringLiteral("20"));
    QCOMPARE(da[14].toString(), QStringLiteral("2"));
    QCOMPARE(da[15].toString(), QStringLiteral("0"));
    // The second reader's surcharge.
    QCOMPARE(db[11].toString(), QStringLiteral("0"));
    QCOMPARE(db[15].toString(), QStringLiteral("7"));
    QCOMPARE(db[16].toString(), QStringLiteral("1"));
    QCOMPARE(db[17].toString(), QStringLiteral("7"));
    QCOMPARE(db[18].toString(), QStringLiteral("1"));
}

void TestEvadtsDictionary::productVends_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<QStringList>("elements");
    // Count and value since initialisation, then since the last reset.
    QTest::newRow("paid") << int(Statistics::VendPaid) << QStringList { "PA201", "PA202", "PA203", "PA204" };
    QTest::newRow("test") << int(Statistics::VendTest) << QStringList { "PA301", "PA302", "PA303", "PA304" };
    QTest::newRow("free") << int(Statistics::VendFree) << QStringList { "PA401", "PA402", "PA403", "PA404" };
}

// Vends of one kind of a product, a reset, one more: its rows read that product's counts of each period.
void TestEvadtsDictionary::productVends()
{
    QFETCH(int, vendType);
    QFETCH(QStringList, elements);
    Statistics *hub = m_fixture->hub();
    Product *sold = m_fixture->configuration()->beverages().first();
    Product *other = otherReportedProduct(sold);
    QVERIFY(other);
    auto vend = [&](int price) {
        Statistics::VendEvent event = StatisticsFixture::paidVend(sold, price, 1);
        event.vendType = Statistics::VendType(vendType);
        return hub->logVendEvent(event);
    };
    QVERIFY(vend(120));
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    QVERIFY(vend(150));
    QStringList const expected { "2", "270", "1", "150" };
    Evadts *evadts = hub->evadts();
    for (int i = 0; i < elements.size(); ++i) {
        auto *row = static_cast<EvadtsExtr *>(evadts->getExtractor(elements.at(i)));
        QVERIFY(row);
        QCOMPARE(dictionarytests::onProduct(row, sold), expected.at(i));
        QVERIFY(dictionarytests::onProduct(row, other).isNull());
    }
    // Discounted paid vends and free vends without cup are kinds the hub does not record.
    for (int i : { 7, 8, 9, 10, 19, 20 })
        QVERIFY(dictionarytests::onProduct(&Evadts::evadtsBeverageExtractors[i], sold).isNull());
    // The most recent sale, whatever its kind.
    QVERIFY(!dictionarytests::onProduct(&Evadts::evadtsBeverageExtractors[21], sold).isEmpty());
    QVERIFY(!dictionarytests::onProduct(&Evadts::evadtsBeverageExtractors[22], sold).isEmpty());
    QCOMPARE(dictionarytests::onProduct(&Evadts::evadtsBeverageExtractors[0], sold), sold->itemNumberString());
}

// A product without any row: null texts, shown by the product as 0.
void TestEvadtsDictionary::productWithoutRows()
{
    Product *product = m_fixture->configuration()->beverages().first();
    for (int i = 3; i <= 22; ++i) {
        QVERIFY2(dictionarytests::onProduct(&Evadts::evadtsBeverageExtractors[i], product).isNull(),
            qPrintable(Evadts::evadtsBeverageExtractors[i].name()));
    }
    m_fixture->machine()->setEvadts(m_fixture->hub()->evadts());
    QCOMPARE(product->evadtsValue(QStringLiteral("PA201")), QStringLiteral("0"));
    QCOMPARE(product->evadtsValue(QStringLiteral("PA501")), QStringLiteral("0"));
}

void TestEvadtsDictionary::customTotals_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("paid") << int(Statistics::VendPaid)
                          << QStringList { "VA101_beverages", "VA102_beverages", "VA103_beverages", "VA104_beverages",
                                 "VA101_snacks", "VA102_snacks", "VA103_snacks", "VA104_snacks", "VA101_promotions",
                                 "VA104_coffeetogos", "VA202_beverages" }
                          << QStringList { "210", "2", "90", "1", "100", "1", "0", "0", "0", "0", "0" };
    QTest::newRow("test") << int(Statistics::VendTest)
                          << QStringList { "VA202_beverages", "VA204_beverages", "VA202_snacks", "VA204_snacks",
                                 "VA204_promotions", "VA102_beverages", "VA302_beverages" }
                          << QStringList { "2", "1", "1", "0", "0", "0", "0" };
    QTest::newRow("free") << int(Statistics::VendFree)
                          << QStringList { "VA302_beverages", "VA304_beverages", "VA302_snacks", "VA304_snacks",
                                 "VA304_specialtypes", "VA202_beverages" }
                          << QStringList { "2", "1", "1", "0", "0", "0" };
}

// The per-kind totals the technician menu reads by identifier, on vends of a beverage and a snack.
void TestEvadtsDictionary::customTotals()
{
    QFETCH(int, vendType);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, values);
    Statistics *hub = m_fixture->hub();
    Product *beverage = m_fixture->configuration()->beverages().first();
    Product *snack = lastSnack();
    QVERIFY(snack);
    auto vend = [&](Product *product, int price) { return vendOfType(product, price, vendType); };
    QVERIFY(vend(beverage, 120));
    QVERIFY(vend(snack, 100));
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    QVERIFY(vend(beverage, 90));
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY2(hub->evadtsValue(ids.at(i)) == values.at(i),
            qPrintable(ids.at(i) + QStringLiteral(": ") + hub->evadtsValue(ids.at(i))));
}

void TestEvadtsDictionary::unrecordedKinds_data()
{
    QTest::addColumn<int>("vendType");
    QTest::addColumn<QStringList>("elements");
    QTest::newRow("discounted paid") << int(Statistics::VendPaidDiscounted)
                                     << QStringList { "PA205", "PA206", "PA207", "PA208" };
    QTest::newRow("free without cup") << int(Statistics::VendFreeWithoutCup) << QStringList { "PA405", "PA406" };
}

// Discounted paid vends and free vends without cup are read by the product rows but refused by the hub: the
// product sold before keeps its counts, and the rows of the kind stay without value.
void TestEvadtsDictionary::unrecordedKinds()
{
    QFETCH(int, vendType);
    QFETCH(QStringList, elements);
    Statistics *hub = m_fixture->hub();
    Product *sold = m_fixture->configuration()->beverages().first();
    QVERIFY(vendOfType(sold, 120, Statistics::VendPaid));
    QVERIFY(!vendOfType(sold, 90, vendType));
    QCOMPARE(m_fixture->rows(QStringLiteral("SELECT count(*) FROM Evadts_Beverages WHERE Type = %1 UNION ALL SELECT "
                                            "count(*) FROM Evadts_Global_Vends WHERE Type = %1")
                                 .arg(vendType)),
        (QStringList { "0", "0" }));
    for (QString const &element : elements) {
        auto *row = static_cast<EvadtsExtr *>(hub->evadts()->getExtractor(element));
        QVERIFY(row);
        QVERIFY2(dictionarytests::onProduct(row, sold).isNull(), qPrintable(element));
    }
    QCOMPARE(dictionarytests::onProduct(&Evadts::evadtsBeverageExtractors[4], sold), QStringLiteral("120"));
    QCOMPARE(hub->evadtsValue(QStringLiteral("VA101")), QStringLiteral("120"));
}

bool TestEvadtsDictionary::tokenVend(Product *product, int tokenValue)
{
    Payment *payment = gCoreEnv->payment();
    Machine *machine = m_fixture->machine();
    payment->onChangeGiverVendTokenInserted(tokenValue);
    bool const paidWithToken
        = payment->vendMode() == (tokenValue > 0 ? Payment::VendModeValueToken : Payment::VendModeFreeToken);
    // Without the coffee-to-go and slave-machine modules nothing is dispensed: the machine keeps the product as sold.
    machine->erogate(product, nullptr);
    bool const handed = machine->lastErogatedProduct() == product;
    QSignalSpy recorded(m_fixture->hub(), &Statistics::notifyConnectivityVendEvent);
    if (paidWithToken && handed)
        emit payment->notifyVendEvent({ true, Payment::coinDeviceName });
    payment->setFreeVendToken(false);
    if (payment->valueTokenCredit() > 0)
        payment->resetValueTokenCredit();
    machine->clearLastErogatedProduct();
    return paidWithToken && handed && recorded.count() == 1
        && recorded.first().first().value<Statistics::ConnectivityVendEvent>().paymentDevice
        == Payment::tokenDeviceName;
}

void TestEvadtsDictionary::tokenVends_data()
{
    QTest::addColumn<QString>("id");
    // The token value of the item read, -1 for none.
    QTest::addColumn<int>("item");
    // The value read: so many times the coffee-to-go product's price, the snack's price, and a number.
    QTest::addColumn<int>("coffees");
    QTest::addColumn<int>("snacks");
    QTest::addColumn<int>("number");
    auto row = [](char const *id, int item, int coffees, int snacks, int number) {
        QTest::newRow(id) << QString::fromLatin1(id).section(QLatin1Char(' '), 0, 0) << item << coffees << snacks
                          << number;
    };
    // Free-vend token vends: the coffee-to-go product and the snack, a reset, the snack.
    row("TA201", -1, 1, 2, 0);
    row("TA202", -1, 0, 0, 3);
    row("TA203", -1, 0, 1, 0);
    row("TA204", -1, 0, 0, 1);
    // Value-token vends: the coffee-to-go product, a reset, the snack and the coffee-to-go product.
    row("TA205", -1, 2, 1, 0);
    row("TA206", -1, 0, 0, 3);
    row("TA207", -1, 1, 1, 0);
    row("TA208", -1, 0, 0, 2);
    // The tokens themselves: three free-vend tokens (value 0) and three of 50, two of them after the reset.
    row("TA301", -1, 0, 0, 100);
    row("TA302", -1, 0, 0, 150);
    // A reset leaves the tokens accepted per value as they are.
    row("TA701 of 0", 0, 0, 0, 0);
    row("TA702 of 0", 0, 0, 0, 3);
    row("TA705 of 0", 0, 0, 0, 3);
    row("TA701 of 50", 50, 0, 0, 50);
    row("TA702 of 50", 50, 0, 0, 3);
    row("TA705 of 50", 50, 0, 0, 3);
    // Token vends are paid vends: all six since initialisation, three since the reset.
    row("VA102", -1, 0, 0, 6);
    row("VA103", -1, 1, 2, 0);
}

// Vends paid with free-vend and value tokens on payment's road, a reset between them: each token element read
// by identifier as the technician menu reads it, and in the report.
void TestEvadtsDictionary::tokenVends()
{
    QFETCH(QString, id);
    QFETCH(int, item);
    QFETCH(int, coffees);
    QFETCH(int, snacks);
    QFETCH(int, number);
    Statistics *hub = m_fixture->hub();
    QList<CoffeeToGoProduct *> const coffeeToGos = m_fixture->configuration()->coffeeToGoProducts();
    QVERIFY(!coffeeToGos.isEmpty());
    Product *coffee = coffeeToGos.first();
    Product *snack = lastSnack();
    QVERIFY(snack);
    // Prices apart, so that each sum tells which vends it holds.
    int const coffeePrice = 130;
    int const snackPrice = 45;
    priceEverywhere(*coffee, coffeePrice);
    priceEverywhere(*snack, snackPrice);
    QCOMPARE(coffee->totalPrice(), coffeePrice);
    QCOMPARE(snack->totalPrice(), snackPrice);
    if (m_recordedCase != QLatin1String(QTest::currentTestFunction())) {
        // This machine runs without the payment module, and so with free vends, which come before tokens.
        gCoreEnv->payment()->setFreeVend(false);
        QVERIFY(tokenVend(coffee, 0));
        QVERIFY(tokenVend(snack, 0));
        QVERIFY(tokenVend(coffee, 50));
        QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
        QVERIFY(tokenVend(snack, 0));
        QVERIFY(tokenVend(snack, 50));
        QVERIFY(tokenVend(coffee, 50));
        m_recordedCase = QLatin1String(QTest::currentTestFunction());

        QString const report = generate(QStringLiteral("token vends"));
        QString const free = QStringLiteral("%1*3*%2*1").arg(coffeePrice + 2 * snackPrice).arg(snackPrice);
        QString const value
            = QStringLiteral("%1*3*%2*2").arg(2 * coffeePrice + snackPrice).arg(coffeePrice + snackPrice);
        QCOMPARE(evadtsLinesStarting(report, QStringLiteral("TA2*")), QStringList { "TA2*" + free + "*" + value });
        QCOMPARE(evadtsLinesStarting(report, QStringLiteral("TA3*")), QStringList { "TA3*100*150" });
        m_reports.expect(QStringLiteral("TA201"), { QString::number(coffeePrice + 2 * snackPrice) });
        m_reports.expect(QStringLiteral("TA208"), { QStringLiteral("2") });
        m_reports.expect(QStringLiteral("TA701"), { QStringLiteral("0"), QStringLiteral("50") });
        m_reports.expect(QStringLiteral("TA702"), { QStringLiteral("3"), QStringLiteral("3") });
    }
    QString const expected = QString::number(coffees * coffeePrice + snacks * snackPrice + number);
    if (item < 0) {
        QCOMPARE(hub->evadtsValue(id), expected);
    } else {
        EvadtsExtr *row = findIn(view(Evadts::evadtsVendTokenAcceptedExtractors), id);
        QVERIFY(row);
        QCOMPARE(dictionarytests::onItem(row, item), expected);
    }
}

QTEST_GUILESS_MAIN(TestEvadtsDictionary)
#include "tst_evadtsdictionary.moc"
