#include "PaidBeverageFixture.h"

#include "LogCatcher.h"
#include "PreparedRecipes.h"

#include "LogLevel.h"
#include "bridge/interface/Dispensing.h"
#include "bridge/interface/Selection.h"
#include "bridge/payment/Payments.h"
#include "bridge/payment/RemoteSelectorMdb.h"
#include "bridge/payment/Tavlo.h"
#include "bridge/statistics/Delivery.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/HiDeviceSimulator.h"
#include "payment/hi/HiManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

using MoneyEvent = kio::payment::Payments::MoneyEvent;
using MoneyEventType = kio::payment::Payments::MoneyEventType;

namespace {
constexpr double Scale = 0.02;
constexpr int Wait = 15000;

// The money events of the payment accessor, and whether each came on the main thread.
class MoneyEvents : public QObject
{
public:
    explicit MoneyEvents(kio::payment::Payments *payments)
    {
        connect(payments, &kio::payment::Payments::moneyEvent, this, [this](MoneyEvent const &event) {
            events.push_back(event);
            onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    }
    std::vector<MoneyEvent> ofType(MoneyEventType type) const
    {
        std::vector<MoneyEvent> found;
        for (MoneyEvent const &event : events)
            if (event.type == type)
                found.push_back(event);
        return found;
    }

    // The events of the bill validator and the cashless readers, each as "type device quantity token value count".
    QStringList readerTexts() const
    {
        QStringList texts;
        for (MoneyEvent const &event : events) {
            if (int(event.type) >= int(payment::CmeType::BillStacked))
                texts << QStringLiteral("%1 %2 %3 %4 %5 %6")
                             .arg(int(event.type))
                             .arg(event.deviceIndex)
                             .arg(event.quantity)
                             .arg(event.tokenIndex)
                             .arg(event.tokenValue)
                             .arg(event.tokenCount);
        }
        return texts;
    }

    std::vector<MoneyEvent> events;
    bool onMainThread = true;
};

// How the customer's money goes in, and where it ends.
enum class ReaderMoney
{
    // A bill of 200 held in escrow, stacked once the beverage is made.
    BillStacked,
    // A bill of 200 held in escrow, given back on the changer's coin return lever.
    BillReturned,
    // A key on the second reader: a coin revalued onto it, then the beverage bought with it, then the key out.
    KeyRevalueAndVend
};
} // namespace

Q_DECLARE_METATYPE(ReaderMoney)

// One paid beverage walked through the machine by a remote caller: selected and started through the selection
// accessor, paid with coins on the simulated changer, dispensed on the simulated board, and seen through the
// delivery accessor once the statistics recorded the sale.
class TestBridgePaidBeverage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void paidBeverageDelivered();
    void promotionDispensedProducts();
    void countersOfDuplicateIdentifiers();
    void readerMoneyEventsReachTheMainThread_data();
    void readerMoneyEventsReachTheMainThread();
    void mdbRemoteSelections_data();
    void mdbRemoteSelections();
    // Last: the line changes to the Executive protocol.
    void tavloOverTheExecutiveLine();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    bool settle() const;
    // The first reader's simulator state, read on the line's thread.
    int readerState() const;
    // The Hi device's price table, or the last file it read from the machine, read on the line's thread.
    QByteArray hiDevice(bool prices) const;

    std::unique_ptr<PaidBeverageFixture> m_fixture;
};

void TestBridgePaidBeverage::initTestCase()
{
    qRegisterMetaType<Statistics::ConnectivityVendEvent>();
    PaidBeverageFixture::startFastRun(Scale);
    // With the bill validator and the two cashless readers on the line beside the coin changer.
    m_fixture = std::make_unique<PaidBeverageFixture>(
        0, PaidBeverageFixture::PeripheralBillValidator | PaidBeverageFixture::PeripheralCashlessReaders);
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
}

void TestBridgePaidBeverage::cleanupTestCase()
{
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
}

bool TestBridgePaidBeverage::settle() const
{
    return QTest::qWaitFor(
        [this] {
            return !machine()->isErogating() && !payment()->deliveryInProgress() && payment()->totalCredit() == 0;
        },
        Wait);
}

void TestBridgePaidBeverage::paidBeverageDelivered()
{
    QVERIFY(settle());
    bridge::interface::Selection selection(nullptr);
    bridge::statistics::Delivery delivery(nullptr);
    std::vector<kio::statistics::Delivery::ProductDeliveryEvent> events;
    connect(&delivery, &kio::statistics::Delivery::productDelivered, this,
        [&events](kio::statistics::Delivery::ProductDeliveryEvent const &event) { events.push_back(event); });
    kio::ProductDbId const mocha(std::uint32_t(m_fixture->beverage()->dbId()));
    std::int64_t const countBefore = delivery.productsDeliveryStatistics().at(mocha).deliveryCount;
    std::int64_t const totalBefore = delivery.totalDeliveryCount();
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    bridge::payment::Payments payments(nullptr);
    MoneyEvents money(&payments);

    QVERIFY(selection.setSelection(mocha));
    QCOMPARE(selection.selection()->productId.get(), mocha.get());
    QDateTime const start = QDateTime::currentDateTime();
    selection.startDelivery();
    QVERIFY(payment()->isReservationActive());
    // While payment waits for the coins the reserved product stays the selected one: a remote selection of
    // another product, or a reset, is refused with the vend Warning; asked again, the purchase is not.
    if (!m_fixture->configuration()->product(930))
        m_fixture->addProduct<Beverage>(930, QStringLiteral("Other"), 40)->setRecipe(&m_fixture->recipe);
    kio::ProductDbId const other(930u);
    bridge::interface::Dispensing prepared(nullptr);
    {
        LogCatcher lines;
        QVERIFY(!selection.setSelection(other));
        QVERIFY(!selection.setSelectionUpdateUI(other));
        QVERIFY(!selection.setSelection(nonstd::optional_lite::optional<kio::ProductDbId>()));
        QCOMPARE(lines.count(QStringLiteral("A vend is in progress. Operation canceled."), LogLevel::Warning), 3);
        selection.startDelivery();
        QCOMPARE(lines.count(QStringLiteral("A vend is in progress. Operation canceled."), LogLevel::Warning), 3);
        // A recipe a service prepares does not take the reserved product's place either.
        prepared.prepareRecipe(preparedrecipes::instantRecipe(*m_fixture->configuration(), QStringLiteral("Remote")));
        QCOMPARE(lines.count(QStringLiteral("A vend is running: the recipe is not prepared"), LogLevel::Warning), 1);
        QVERIFY(!prepared.preparedBeverage());
        QCOMPARE(selection.selection()->productId.get(), mocha.get());
        QCOMPARE(m_fixture->selection()->selectedProduct(), m_fixture->beverage());
        QVERIFY(payment()->isReservationActive());
    }
    // While the board dispenses, remote selections change nothing and answer false.
    struct Attempt
    {
        bool updateUI = true;
        bool plain = true;
        Product const *before = nullptr;
        Product const *after = nullptr;
    };
    std::vector<Attempt> attempts;
    UserSelectionManager *const manager = m_fixture->selection();
    connect(machine(), &Machine::isErogatingChanged, this, [&] {
        if (!machine()->isErogating())
            return;
        Attempt attempt;
        attempt.before = manager->selectedProduct();
        attempt.updateUI = selection.setSelectionUpdateUI(nonstd::optional_lite::optional<kio::ProductDbId>());
        attempt.plain = selection.setSelection(mocha);
        attempt.after = manager->selectedProduct();
        attempts.push_back(attempt);
    });
    QString const paid = m_fixture->insertTwoCoins(Wait);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    QTRY_COMPARE_WITH_TIMEOUT(vends.count(), 1, Wait);
    QVERIFY(settle());
    disconnect(machine(), &Machine::isErogatingChanged, this, nullptr);
    QCOMPARE(int(attempts.size()), 1);
    QVERIFY(!attempts.front().updateUI);
    QVERIFY(!attempts.front().plain);
    QVERIFY(attempts.front().before == attempts.front().after);

    QCOMPARE(int(events.size()), 1);
    auto const &event = events.front();
    QVERIFY(event.success);
    QCOMPARE(event.productId.get(), mocha.get());
    QCOMPARE(event.price, PaidBeverageFixture::Price);
    QCOMPARE(event.paymentDevice, Payment::coinDeviceName);
    QVERIFY(event.dateTime >= start.addSecs(-1));
    QVERIFY(event.recipe);
    QCOMPARE(event.recipe->id.get(), std::uint32_t(m_fixture->recipe.dbId()));
    QCOMPARE(event.recipe->name, m_fixture->recipe.name());

    // The counters read through the accessor follow the recorded sale.
    auto const after = delivery.productsDeliveryStatistics();
    QCOMPARE(after.at(mocha).deliveryCount, countBefore + 1);
    QCOMPARE(after.at(mocha).itemNumber, std::uint32_t(m_fixture->beverage()->itemNumber()));
    QVERIFY(after.at(mocha).lastDelivery.isValid());
    QCOMPARE(delivery.totalDeliveryCount(), totalBefore + 1);
    // The change of the second coin is paid out by the simulated tubes.
    QTRY_COMPARE_WITH_TIMEOUT(payment()->totalCredit(), 0, Wait);

    // The changer's money events, as the master saw them on the line: two coins of 100 in, 50 paid out.
    std::vector<MoneyEvent> coins = money.ofType(MoneyEventType::CoinToTubes);
    for (MoneyEvent const &event : money.ofType(MoneyEventType::CoinToCashBox))
        coins.push_back(event);
    QCOMPARE(int(coins.size()), 2);
    ChangeGiverDevice const *const changer = m_fixture->changer();
    for (MoneyEvent const &coin : coins) {
        QCOMPARE(coin.quantity, 1);
        QCOMPARE(coin.tokenValue, 100);
        QVERIFY(coin.tokenIndex >= 0 && coin.tokenIndex < changer->coins().size());
        QCOMPARE(changer->coins().at(coin.tokenIndex)->value(), 100);
        QCOMPARE(coin.deviceIndex, 0);
    }
    std::vector<MoneyEvent> const toTubes = money.ofType(MoneyEventType::CoinToTubes);
    // A coin routed to the tubes carries the tube's count after it fell in.
    if (toTubes.size() == 2 && toTubes[0].tokenIndex == toTubes[1].tokenIndex)
        QCOMPARE(toTubes[1].tokenCount, toTubes[0].tokenCount + 1);
    auto const paidOut = [&money] {
        int sum = 0;
        for (MoneyEvent const &change : money.ofType(MoneyEventType::ChangePaidOut))
            // An event without its coin type spoils the sum.
            sum += change.tokenIndex >= 0 ? change.quantity * change.tokenValue : -100000;
        return sum;
    };
    QTRY_COMPARE_WITH_TIMEOUT(paidOut(), 200 - PaidBeverageFixture::Price, Wait);
    QVERIFY(money.onMainThread);
    // The sale over, the same recipe is prepared: only the reservation refused it.
    prepared.prepareRecipe(preparedrecipes::instantRecipe(*m_fixture->configuration(), QStringLiteral("Remote")));
    QVERIFY(prepared.preparedBeverage());
    QCOMPARE(m_fixture->selection()->selectedProduct(), prepared.preparedBeverage());
}

void TestBridgePaidBeverage::promotionDispensedProducts()
{
    QVERIFY(settle());
    auto *second = m_fixture->addProduct<Beverage>(921, QStringLiteral("Second"), 120);
    second->setRecipe(&m_fixture->recipe);
    auto *promotion = m_fixture->addProduct<Promotion>(920, QStringLiteral("Duo"), PaidBeverageFixture::Price);
    promotion->setFirstProductId(m_fixture->beverage()->dbId());
    promotion->setSecondProductId(second->dbId());
    promotion->setFirstProductType(Product::BeverageType);
    promotion->setSecondProductType(Product::BeverageType);
    bridge::interface::Selection selection(nullptr);
    QVERIFY(!selection.currentDispensedProduct());

    // The product the board makes at each start of dispensing, as a remote caller reads it then.
    QList<int> dispensed;
    connect(machine(), &Machine::erogationStarted, this, [&] {
        auto const current = selection.currentDispensedProduct();
        dispensed.append(current ? int(current->get()) : -1);
    });
    QSignalSpy all(machine(), &Machine::allErogationDone);
    QVERIFY(selection.setSelection(kio::ProductDbId(std::uint32_t(promotion->dbId()))));
    selection.startDelivery();
    QString const paid = m_fixture->insertTwoCoins(Wait);
    QVERIFY2(paid.isEmpty(), qPrintable(paid));
    QTRY_COMPARE_WITH_TIMEOUT(all.count(), 1, Wait);
    QVERIFY(settle());
    disconnect(machine(), &Machine::erogationStarted, this, nullptr);
    QCOMPARE(dispensed, (QList<int> { m_fixture->beverage()->dbId(), second->dbId() }));
    // Once the promotion is made nothing is being dispensed.
    QVERIFY(!selection.currentDispensedProduct());
}

void TestBridgePaidBeverage::countersOfDuplicateIdentifiers()
{
    bridge::statistics::Delivery delivery(nullptr);
    kio::ProductDbId const mocha(std::uint32_t(m_fixture->beverage()->dbId()));
    auto const before = delivery.productsDeliveryStatistics();
    QVERIFY(before.count(mocha) == 1);
    // A second product of the same identifier comes later in the list and does not replace the first.
    auto *twin = m_fixture->addProduct<Beverage>(m_fixture->beverage()->dbId(), QStringLiteral("Twin"), 100);
    twin->setItemNumber(77);
    auto const after = delivery.productsDeliveryStatistics();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.at(mocha).itemNumber, before.at(mocha).itemNumber);
    QCOMPARE(after.at(mocha).deliveryCount, before.at(mocha).deliveryCount);
}

int TestBridgePaidBeverage::readerState() const
{
    return m_fixture->onLine<int>(
        [this] { return int(m_fixture->router()->cashlessDeviceSimulatorAtIndex(0)->state()); });
}

void TestBridgePaidBeverage::readerMoneyEventsReachTheMainThread_data()
{
    QTest::addColumn<ReaderMoney>("money");
    // The validator's and the readers' events as the accessor gives them: the bill of type 0 and the key of id 0
    // (the reader's index is not carried).
    QTest::addColumn<QStringList>("events");
    QTest::newRow("bill held, stacked at the vend")
        << ReaderMoney::BillStacked << QStringList { "10 0 1 0 200 0", "9 0 1 0 200 0" };
    QTest::newRow("bill held, returned on the coin return lever")
        << ReaderMoney::BillReturned << QStringList { "10 0 1 0 200 0", "11 0 1 0 200 0" };
    // The session with the key's funds, the coin's revalue, the vend at the price, the end with what is left.
    QTest::newRow("key session with a revalue and a vend")
        << ReaderMoney::KeyRevalueAndVend
        << QStringList { "12 0 1 0 250 0", "14 0 1 0 100 0", "16 0 1 0 150 0", "13 0 1 0 200 0" };
}

void TestBridgePaidBeverage::readerMoneyEventsReachTheMainThread()
{
    QFETCH(ReaderMoney, money);
    QFETCH(QStringList, events);
    QVERIFY(settle());
    constexpr int Reader = 1;
    constexpr int KeyId = 0;
    UserSelectionManager *const selection = m_fixture->selection();
    bridge::payment::Payments payments(nullptr);
    MoneyEvents seen(&payments);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    payment()->setCashlessRevalue(money == ReaderMoney::KeyRevalueAndVend);
    auto const restore = qScopeGuard([this] {
        payment()->setCashlessRevalue(false);
        if (m_fixture->reader(Reader)->isCashlessSessionStarted())
            payment()->debug_ejectKey(Reader, KeyId);
    });

    if (money == ReaderMoney::KeyRevalueAndVend) {
        CashlessDevice *const reader = m_fixture->reader(Reader);
        m_fixture->setKeyCredit(KeyId, 250);
        QVERIFY(payment()->debug_insertKey(Reader, KeyId));
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->isCashlessSessionStarted() && reader->isRevalueLimitAvailable() && payment()->credit() == 250,
            Wait);
        // The coin goes onto the key.
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->acceptsCoins(), Wait);
        QVERIFY(payment()->debug_insertCoinWithValue(100));
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->keyCredit(KeyId), 350, Wait);
        selection->setSelectedProduct(m_fixture->beverage());
        selection->buySelectedProduct();
        QTRY_COMPARE_WITH_TIMEOUT(vends.count(), 1, Wait);
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture->keyCredit(KeyId), 200, Wait);
        QVERIFY(settle());
        QVERIFY(payment()->debug_ejectKey(Reader, KeyId));
        QTRY_VERIFY_WITH_TIMEOUT(!reader->isCashlessSessionStarted(), Wait);
    } else {
        BillValidatorDevice const *const validator = m_fixture->billValidator();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->acceptsBill(200), Wait);
        if (money == ReaderMoney::BillStacked) {
            selection->setSelectedProduct(m_fixture->beverage());
            selection->buySelectedProduct();
        }
        QVERIFY(payment()->debug_insertBillWithValue(200));
        QTRY_VERIFY_WITH_TIMEOUT(payment()->credit() == 200 && validator->escrowCredit(-1) == 200, Wait);
        if (money == ReaderMoney::BillStacked) {
            selection->buySelectedProduct();
            QTRY_COMPARE_WITH_TIMEOUT(vends.count(), 1, Wait);
        } else {
            QVERIFY(payment()->debug_requestEscrow());
        }
        QVERIFY(settle());
        QTRY_COMPARE_WITH_TIMEOUT(validator->escrowCredit(-1), 0, Wait);
    }
    QTRY_COMPARE_WITH_TIMEOUT(seen.readerTexts(), events, Wait);
    QVERIFY(seen.onMainThread);
}

void TestBridgePaidBeverage::mdbRemoteSelections_data()
{
    QTest::addColumn<int>("itemNumber");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("available product") << 41 << true;
    QTest::newRow("unavailable product") << 42 << false;
    // Denied as well, instead of leaving the reader to its own time-out.
    QTest::newRow("no product of that item number") << 99 << false;
}

void TestBridgePaidBeverage::mdbRemoteSelections()
{
    QFETCH(int, itemNumber);
    QFETCH(bool, emitted);
    QVERIFY(settle());
    if (!m_fixture->configuration()->product(8141)) {
        m_fixture->addProduct<Snack>(8141, QStringLiteral("Sold"), 100)->setItemNumber(41);
        m_fixture->addProduct<Snack>(8142, QStringLiteral("Sold out"), 100)->setItemNumber(42);
    }
    m_fixture->configuration()->product(8142)->setIsAvailable(false);
    // The first reader offers remote selection and the machine takes it: the master enables the feature again.
    CashlessDevice *const reader = m_fixture->reader(0);
    payment()->setCashless1RemoteSelection(true);
    if (!(m_fixture->onLine<quint32>([this] {
            return m_fixture->router()->cashlessDeviceSimulatorAtIndex(0)->enabledOptions();
        }) & PaymentProtocol_Cashless::FeatureRemoteVend))
        QVERIFY(payment()->debug_setCashlessModel(0, CashlessDeviceSimulator::RemoteSel));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->onLine<quint32>([this] {
        return m_fixture->router()->cashlessDeviceSimulatorAtIndex(0)->enabledOptions();
    }) & PaymentProtocol_Cashless::FeatureRemoteVend,
        Wait);
    QTRY_VERIFY_WITH_TIMEOUT(reader->operational(), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(readerState(), int(CashlessDeviceSimulator::StateEnabled), Wait);

    bridge::payment::RemoteSelectorMdb selector(nullptr);
    QList<QPair<int, quint32>> received;
    connect(&selector, &kio::payment::RemoteSelectorMdb::remoteSelectionMdb, this,
        [&received](kio::payment::RemoteSelectionMdb &selection) {
            received.append({ selection.itemNumber, selection.itemOptions });
        });
    PaymentProtocol_Cashless *const protocol = payment()->mdbCashlessProtocol(0);
    auto const waiting = [protocol] {
        return Payment::callOnThreadOf<bool>(protocol, [protocol] { return protocol->isInSelectionRequestedState(); });
    };
    LogCatcher lines;
    // The reader asks for the product on the line, as a customer's phone would make it.
    QVERIFY(m_fixture->onLine<bool>([this, itemNumber] {
        return m_fixture->router()->simulateRemoteSelectionRequest(0, quint16(itemNumber), 0x00A1B2C3);
    }));
    if (emitted) {
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, Wait);
        QCOMPARE(received.first(), qMakePair(itemNumber, quint32(0x00A1B2C3)));
        // Nothing is denied: the reader waits for the machine's vend request.
        QCOMPARE(readerState(), int(CashlessDeviceSimulator::StateRSWaiting1stVendReq));
        QVERIFY(waiting());
        QCOMPARE(payment()->sendRemoteSelectionDenied(), 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            lines.contains(QStringLiteral("product item number %1").arg(itemNumber), LogLevel::Info), Wait);
        QVERIFY(received.isEmpty());
        QCOMPARE(
            lines.contains(QStringLiteral("product not found for item number: %1").arg(itemNumber), LogLevel::Warning),
            itemNumber == 99);
    }
    // The reader took the denial (VEND SELECTION DENIED, the only command that ends its wait) and is back to
    // waiting for a customer.
    QTRY_COMPARE_WITH_TIMEOUT(readerState(), int(CashlessDeviceSimulator::StateEnabled), Wait);
    QVERIFY(!waiting());
    QVERIFY(!reader->remoteSelectionPending);
    QVERIFY(!lines.contains(QStringLiteral("Vend command not handled")));
    QVERIFY(!lines.contains(QStringLiteral("No remote selection waits for an answer")));
}

QByteArray TestBridgePaidBeverage::hiDevice(bool prices) const
{
    return m_fixture->onLine<QByteArray>([this, prices] {
        HiDeviceSimulator &device = m_fixture->router()->executiveChangeGiverDeviceSimulator()->hiDeviceSimulator();
        return prices ? device.pricesTable() : device.receivedFile();
    });
}

void TestBridgePaidBeverage::tavloOverTheExecutiveLine()
{
    QVERIFY(settle());
    // The Executive changer on the line, its simulator carrying the Hi device.
    payment::hi::HiManager *const hi = payment()->hiManager();
    hi->setEnabled(true);
    QVERIFY(payment()->setGeneralProtocol(Payment::GeneralProtocolExe));
    ExecutiveChangeGiverDevice *const executive = payment()->executiveChangeGiverDevice();
    QVERIFY(executive);
    QTRY_VERIFY_WITH_TIMEOUT(executive->operational(), Wait);

    using FileType = kio::payment::Tavlo::FileType;
    bridge::payment::Tavlo tavlo(nullptr);
    QList<QPair<int, QByteArray>> from;
    QList<QPair<int, QByteArray>> sent;
    connect(&tavlo, &kio::payment::Tavlo::fileFromDevice, this, [&from](FileType type, QByteArray const &data) {
        from.append({ int(type), data });
    });
    connect(&tavlo, &kio::payment::Tavlo::fileSentToDevice, this, [&sent](FileType type, QByteArray const &data) {
        sent.append({ int(type), data });
    });
    QList<bool> flags;
    // An accessor built while a transfer runs sees it at once.
    QList<bool> builtDuring;
    connect(&tavlo, &kio::payment::Tavlo::fileTransferInProgressChanged, this, [&flags, &builtDuring, &tavlo] {
        flags.append(tavlo.isFileTransferInProgress());
        bridge::payment::Tavlo during(nullptr);
        builtDuring.append(during.isFileTransferInProgress());
    });

    // A configuration for the device: the machine asks for the line, the device reads the file in packets.
    QByteArray first;
    for (int i = 0; i < 300; ++i)
        first.append(char(i * 7));
    tavlo.fileToDevice(FileType::CompleteConfig, first);
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 1, Wait);
    QCOMPARE(sent.first(), qMakePair(int(FileType::CompleteConfig), first));
    QCOMPARE(hiDevice(false), first);
    QTRY_VERIFY_WITH_TIMEOUT(!tavlo.isFileTransferInProgress(), Wait);
    QCOMPARE(flags, (QList<bool> { true, false }));
    QVERIFY(from.isEmpty());
    // The master holds the line for Hi until the device hands it back; a file given before would wait for a
    // later exchange.
    PaymentProtocol_ExecutiveChangeGiver *const master = payment()->executiveChangeGiverProtocol();
    QTRY_VERIFY_WITH_TIMEOUT(
        Payment::callOnThreadOf<bool>(master,
            [master] { return master->state() != PaymentProtocol_ExecutiveChangeGiver::StateHiExtensionActive; }),
        Wait);

    // The device has its price table to give: it writes it in the next exchange, then reads the configuration
    // still waiting for it in the one after.
    QVERIFY(payment()->debug_tavloSendPrices());
    QByteArray const second = QByteArrayLiteral("second configuration");
    tavlo.fileToDevice(FileType::CompleteConfig, second);
    QTRY_COMPARE_WITH_TIMEOUT(from.size(), 1, Wait);
    QCOMPARE(from.first().first, int(FileType::PricesTable));
    QCOMPARE(from.first().second, hiDevice(true));
    QVERIFY(from.first().second.startsWith("NL1*1*"));
    QTRY_COMPARE_WITH_TIMEOUT(sent.size(), 2, Wait);
    QCOMPARE(sent.last(), qMakePair(int(FileType::CompleteConfig), second));
    QCOMPARE(hiDevice(false), second);
    QTRY_VERIFY_WITH_TIMEOUT(!tavlo.isFileTransferInProgress(), Wait);
    QCOMPARE(flags, (QList<bool> { true, false, true, false, true, false }));
    QCOMPARE(builtDuring, flags);
    QTRY_COMPARE_WITH_TIMEOUT(hi->state(), payment::hi::HiManager::Idle, Wait);
    QCOMPARE(from.size(), 1);

    // A product chosen on the device reaches the accessor through the Executive master and the Hi manager.
    QList<int> selected;
    connect(&tavlo, &kio::payment::Tavlo::remoteSelection, this,
        [&selected](kio::connectivity::RemoteSelection &selection) { selected.append(selection.itemNumber); });
    QTRY_VERIFY_WITH_TIMEOUT(
        Payment::callOnThreadOf<bool>(master,
            [master] { return master->state() != PaymentProtocol_ExecutiveChangeGiver::StateHiExtensionActive; }),
        Wait);
    QVERIFY(m_fixture->onLine<bool>(
        [this] { return m_fixture->router()->executiveChangeGiverDeviceSimulator()->simulateRemoteSelection(12); }));
    QTRY_COMPARE_WITH_TIMEOUT(selected, QList<int> { 12 }, Wait);
}

QTEST_GUILESS_MAIN(TestBridgePaidBeverage)
#include "tst_bridgepaidbeverage.moc"
