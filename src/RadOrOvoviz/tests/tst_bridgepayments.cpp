/*
 * Exercises the bridge classes against a running core: a test sets state on the core payment
 * object or emits one of its signals, then checks what the bridge returns, relays or logs. One
 * environment serves the whole run, while init() builds a new bridge::payment::Payments ahead of
 * each test row and cleanup() destroys it and returns the shared payment object to a baseline.
 * State outside that baseline, such as currency, Executive type or multivend, is put back by the
 * test that changes it. This often happens ahead of the checks, because a failing QTest check
 * returns from the method at once. Several expected log texts contain full method signatures, so
 * changing such a signature means changing the text here too.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "bridge/payment/Payments.h"
#include "bridge/payment/PaymentsConverters.h"
#include "bridge/payment/RemoteSelectorMdb.h"
#include "bridge/payment/Tavlo.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/hi/HiManager.h"
#include "product/Snack.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsConfigurationReportHandler.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>

using kio::payment::Payments;
using FreeVendStatus = kio::payment::Payments::FreeVendStatus;
using Protocol = kio::payment::Payments::Protocol;
using GeneralProtocol = kio::payment::Payments::GeneralProtocol;
using FileType = kio::payment::Tavlo::FileType;
using Hi = payment::hi::HiManager;

// QTest stores column values by metatype, so an enum must be declared before it can serve as a
// column type, as FreeVendStatus does in freeVendStatus_data() and PaymentGeneralProtocol in
// coinSlot_data().
Q_DECLARE_METATYPE(FreeVendStatus)
Q_DECLARE_METATYPE(Protocol)
Q_DECLARE_METATYPE(GeneralProtocol)
Q_DECLARE_METATYPE(Payment::PaymentGeneralProtocol)
Q_DECLARE_METATYPE(Payment::ExecutiveType)

// The payment view, its money events, the Tavlo link and the MDB remote selections, on the real payment object.
class TestBridgePayments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // QTest runs a slot once for every row its _data partner creates, with init() and cleanup()
    // around each row, so rows do not see each other's payment state.
    void coinSlot_data();
    void coinSlot();
    void protocolAndSlots_data();
    void protocolAndSlots();
    void currencies_data();
    void currencies();
    void cashlessSessionRecord();
    void freeVendStatus_data();
    void freeVendStatus();
    void setFreevendMode_data();
    void setFreevendMode();
    void queriesFollowThePaymentObject();
    void priceListNumbers();
    void generalProtocols();
    void externalVendAuthorisation();
    void freeVendCodes();
    void relayedSignals();
    void moneyEvents();
    void tavloFiles();
    void tavloTransferFlag();
    void executiveSelections_data();
    void executiveSelections();
    void mdbSelections();
    // QTest runs slots in declaration order. This one unloads the group that the others work on,
    // so it stands last.
    void withoutConfiguration();

private:
    // Fetched from the environment on every call instead of being kept in a member, so a test that
    // reloads the group does not go on with an old pointer.
    Payment *payment() const { return m_environment->payment(); }
    // Can be null as far as the type goes; tavloFiles() checks it before use.
    Hi *hi() const { return payment()->hiManager(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Declared after m_environment and therefore destroyed before it, should cleanup() not have
    // emptied it already.
    std::unique_ptr<bridge::payment::Payments> m_payments;
    // Parent of the products that mdbSelections() creates. They have to outlive that method,
    // because the configuration still lists them when it returns.
    QObject m_owner;
};

// A failure here makes QTest skip all test slots, which matters because payment() dereferences the
// environment without a check.
void TestBridgePayments::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
}

void TestBridgePayments::init()
{
    // Loading a group is repeated only when a test has left another one, or none, as the current
    // group; otherwise the loaded one is shared.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    // Built after the group check, so the bridge object starts on the group the test will use.
    m_payments = std::make_unique<bridge::payment::Payments>(nullptr);
}

// Runs after every row, also after a failed or skipped one, so a test may leave the flags reset
// here as they are.
void TestBridgePayments::cleanup()
{
    // Must come first. relayedSignals() and moneyEvents() connect lambdas that hold references to
    // their local lists, and those lists are gone by now. Destroying the sender drops the
    // connections before the setters below can emit, for example when setFreeVend(false) ends the
    // free vend left on by relayedSignals().
    m_payments.reset();
    payment()->cancelVendByUser();
    payment()->setDeliveryInProgress(false);
    payment()->setIsReservationActive(false);
    payment()->setFreeVendSingleVend(false);
    payment()->setFreeVend(false);
    payment()->setTestVend(false);
    payment()->setExternalVend(false);
    // MDB is the baseline because tests such as cashlessSessionRecord() expect a reader in the
    // description without choosing a protocol, and the bill and cashless slots are filled under
    // MDB only.
    payment()->setGeneralProtocol(Payment::GeneralProtocolMdb);
    // coinSlot() switches coin devices off in the configuration; a device left off would change
    // the coin slot seen by later tests.
    for (AbstractPaymentDevice *device : payment()->devices())
        device->setConfigEnabled(true);
}

// cleanup() has already destroyed the last bridge object, so nothing of the bridge is still
// connected to the core when the environment goes.
void TestBridgePayments::cleanupTestCase() { m_environment.reset(); }

// The rows fix the choice of coin device: under MDB the changer wins, then the parallel validator;
// under Executive the Executive changer wins. An expected type of 0 means the coin slot stays
// empty.
void TestBridgePayments::coinSlot_data()
{
    QTest::addColumn<Payment::PaymentGeneralProtocol>("protocol");
    QTest::addColumn<bool>("changer");
    QTest::addColumn<bool>("executiveChanger");
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<int>("expectedType");
    QTest::newRow("MDB changer") << Payment::GeneralProtocolMdb << true << true << true
                                 << int(PaymentDevice::TypeChangeGiver);
    // The Executive changer counts only under the Executive protocol.
    QTest::newRow("MDB, changer off, Executive changer on")
        << Payment::GeneralProtocolMdb << false << true << false << 0;
    QTest::newRow("MDB, changer off, parallel validator on")
        << Payment::GeneralProtocolMdb << false << true << true << int(PaymentDevice::TypeParallelCoinValidator);
    QTest::newRow("Executive changer") << Payment::GeneralProtocolExe << true << true << true
                                       << int(PaymentDevice::TypeExecutiveChangeGiver);
    QTest::newRow("no protocol, parallel validator")
        << Payment::GeneralProtocolNone << true << true << true << int(PaymentDevice::TypeParallelCoinValidator);
    // Neither changer counts under CCI/CSI although both are on, and the validator is off, so no
    // device is left to fill the slot.
    QTest::newRow("CCI/CSI, nothing enabled") << Payment::GeneralProtocolCciCsi << true << true << false << 0;
}

// Enables the devices as the row says, takes one description from the bridge and compares its coin
// slot with the device that should have been chosen. The changer is compared in full, the other
// devices only by which records they lack.
void TestBridgePayments::coinSlot()
{
    QFETCH(Payment::PaymentGeneralProtocol, protocol);
    QFETCH(bool, changer);
    QFETCH(bool, executiveChanger);
    QFETCH(bool, parallel);
    QFETCH(int, expectedType);
    // Both pointers are dereferenced below without another check.
    QVERIFY(payment()->changeGiverDevice() && payment()->executiveChangeGiverDevice());
    payment()->setGeneralProtocol(protocol);
    payment()->changeGiverDevice()->setConfigEnabled(changer);
    payment()->executiveChangeGiverDevice()->setConfigEnabled(executiveChanger);
    // The validator is optional. Without one, a row that expects it is skipped, while the
    // remaining rows still run, since they only need it to be absent or not chosen.
    if (ParallelCoinValidatorDevice *const validator = payment()->parallelCoinValidatorDevice())
        validator->setConfigEnabled(parallel);
    else if (expectedType == int(PaymentDevice::TypeParallelCoinValidator))
        QSKIP("no parallel coin validator on this line");
    auto const description = m_payments->payment();
    QCOMPARE(bool(description.coins), expectedType != 0);
    if (expectedType == int(PaymentDevice::TypeChangeGiver)) {
        ChangeGiverDevice const *const device = payment()->changeGiverDevice();
        QCOMPARE(int(description.coins->decimals), device->decimals());
        QCOMPARE(description.coins->credit, device->credit(-1));
        QVERIFY(description.coins->cashInfo);
        // Sizes are compared first because the loop indexes tokens by the changer's coin count;
        // with fewer tokens it would read past the end.
        QCOMPARE(int(description.coins->cashInfo->tokens.size()), device->coins().size());
        for (int i = 0; i < device->coins().size(); ++i) {
            QCOMPARE(description.coins->cashInfo->tokens[size_t(i)].value, device->coins()[i]->value());
            QCOMPARE(description.coins->cashInfo->tokens[size_t(i)].count, device->coins()[i]->count());
        }
        QVERIFY(!description.coins->cashlessInfo);
    } else if (expectedType != 0) {
        // A coin device other than the MDB changer fills the slot but supplies neither a coin list
        // nor a session record.
        QVERIFY(!description.coins->cashInfo && !description.coins->cashlessInfo);
    }
}

// Executive types 0 to 3 become four separate interface protocols, while None and MDB ignore the
// type. In the expected column, -1 stands for a description without a protocol, which is the
// result for CCI/CSI.
void TestBridgePayments::protocolAndSlots_data()
{
    QTest::addColumn<Payment::PaymentGeneralProtocol>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("mdbSlots");
    QTest::newRow("none") << Payment::GeneralProtocolNone << 0 << int(Protocol::None) << false;
    QTest::newRow("MDB") << Payment::GeneralProtocolMdb << 0 << int(Protocol::Mdb) << true;
    QTest::newRow("Executive standard") << Payment::GeneralProtocolExe << 0 << int(Protocol::ExecutiveStandard)
                                        << false;
    QTest::newRow("Executive price holding with display")
        << Payment::GeneralProtocolExe << 1 << int(Protocol::ExecutivePriceHoldingPriceDisplay) << false;
    QTest::newRow("Executive FAS") << Payment::GeneralProtocolExe << 2 << int(Protocol::ExecutiveFas) << false;
    QTest::newRow("Executive price holding")
        << Payment::GeneralProtocolExe << 3 << int(Protocol::ExecutivePriceHolding) << false;
    QTest::newRow("CCI/CSI") << Payment::GeneralProtocolCciCsi << 0 << -1 << false;
}

// Checks which protocol the description names and which device slots it fills. Example: the row
// Executive FAS sets type 2, expects ExecutiveFas and expects the bill and both cashless slots to
// be empty, even where such devices exist.
void TestBridgePayments::protocolAndSlots()
{
    QFETCH(Payment::PaymentGeneralProtocol, protocol);
    QFETCH(int, executiveType);
    QFETCH(int, expected);
    QFETCH(bool, mdbSlots);
    payment()->setGeneralProtocol(protocol);
    Payment::ExecutiveType const before = payment()->executiveType();
    payment()->setExecutiveType(Payment::ExecutiveType(executiveType));
    // Confirms that the payment object took the type; otherwise a mismatch further down would be
    // blamed on the bridge's conversion.
    QCOMPARE(payment()->executiveType(), Payment::ExecutiveType(executiveType));
    LogCatcher lines;
    auto const description = m_payments->payment();
    // The description is a snapshot, so putting the type back does not change the values compared
    // below.
    payment()->setExecutiveType(before);
    QCOMPARE(description.protocol ? int(*description.protocol) : -1, expected);
    // The error line belongs to an Executive type that cannot be converted. CCI/CSI also gives no
    // protocol, but silently, which is why the condition asks for Executive as well as for -1.
    QCOMPARE(lines.contains(QStringLiteral(" Got an ExecutiveType out of range: "), LogLevel::Error),
        protocol == Payment::GeneralProtocolExe && expected == -1);
    // A slot needs both MDB and the device itself, so a missing second reader leaves cashless2
    // empty and the row still passes.
    QCOMPARE(bool(description.bills), mdbSlots && payment()->billValidatorDevice());
    QCOMPARE(bool(description.cashless1), mdbSlots && payment()->cashlessDevice(0));
    QCOMPARE(bool(description.cashless2), mdbSlots && payment()->cashlessDevice(1));
    QVERIFY(!description.texts);
    // The description carries the decimals in eight bits, so the core's int is cut to its low byte
    // before comparing.
    QCOMPARE(int(description.decimals), payment()->decimals() & 0xFF);
    QCOMPARE(description.currencySymbolBefore, payment()->currencySymbolBefore());
    if (mdbSlots) {
        // A reader without an open session gives its decimals and credit, and no session record.
        CashlessDevice const *const reader = payment()->cashlessDevice(0);
        QVERIFY(!reader->isCashlessSessionStarted());
        QCOMPARE(int(description.cashless1->decimals), reader->decimals());
        QCOMPARE(description.cashless1->credit, reader->credit(-1));
        QVERIFY(!description.cashless1->cashlessInfo);
    }
}

// The codes are the ISO 4217 numbers, 978 for the euro and 840 for the US dollar; 0 means that no
// code is known.
void TestBridgePayments::currencies_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("symbolBefore");
    QTest::newRow("euro") << QStringLiteral("\u20ac") << 978 << false;
    QTest::newRow("dollar, in front") << QStringLiteral("$") << 840 << true;
    // A symbol the payment library does not know has no code, not the last known one.
    QTest::newRow("unknown symbol") << QStringLiteral("Zq") << 0 << false;
}

void TestBridgePayments::currencies()
{
    QFETCH(QString, symbol);
    QFETCH(int, code);
    QFETCH(bool, symbolBefore);
    QString const before = payment()->currency();
    // Starting from the dollar gives the unknown symbol something to inherit by mistake: with Zq
    // set next, a leftover code would show as 840 instead of the expected 0.
    payment()->setCurrency(QStringLiteral("$"));
    payment()->setCurrency(symbol);
    auto const description = m_payments->payment();
    payment()->setCurrency(before);
    QCOMPARE(int(description.currencyCode), code);
    QCOMPARE(description.currencySymbolBefore, symbolBefore);
}

// Opens a session on the first reader and checks that the description then carries the session
// record that protocolAndSlots() expects to be absent without one.
void TestBridgePayments::cashlessSessionRecord()
{
    CashlessDevice *const reader = payment()->cashlessDevice(0);
    QVERIFY(reader);
    reader->setPriceListNumber(3);
    reader->setCashlessSessionStarted(true);
    auto const description = m_payments->payment();
    // The expected values are read while the session is still open, from the same state the
    // description was taken from. The session is then closed ahead of the checks, since cleanup()
    // does not close it.
    int const userGroup = reader->userGroup();
    int const priceList = reader->priceListNumber();
    reader->setCashlessSessionStarted(false);
    QVERIFY(description.cashless1 && description.cashless1->cashlessInfo);
    // The record holds the user group and the price list number as single bytes, hence the masks;
    // readerValue3 is expected to be 0.
    QCOMPARE(int(description.cashless1->cashlessInfo->readerValue1), userGroup & 0xFF);
    QCOMPARE(int(description.cashless1->cashlessInfo->priceListNumber), priceList & 0xFF);
    QCOMPARE(int(description.cashless1->cashlessInfo->readerValue3), 0);
    QVERIFY(!description.cashless1->cashInfo);
}

// Single vend takes precedence when both flags are set, and a test vend reports Off even though
// free vend was switched on.
void TestBridgePayments::freeVendStatus_data()
{
    QTest::addColumn<bool>("singleVend");
    QTest::addColumn<bool>("freeVend");
    QTest::addColumn<bool>("testVend");
    QTest::addColumn<FreeVendStatus>("expected");
    QTest::newRow("paid") << false << false << false << FreeVendStatus::Off;
    QTest::newRow("single vend and free vend") << true << true << false << FreeVendStatus::SingleVend;
    QTest::newRow("free vend") << false << true << false << FreeVendStatus::FreeVend;
    QTest::newRow("free vend during test vend") << false << true << true << FreeVendStatus::Off;
}

void TestBridgePayments::freeVendStatus()
{
    QFETCH(bool, singleVend);
    QFETCH(bool, freeVend);
    QFETCH(bool, testVend);
    QFETCH(FreeVendStatus, expected);
    payment()->setTestVend(testVend);
    payment()->setFreeVend(freeVend);
    payment()->setFreeVendSingleVend(singleVend);
    QCOMPARE(m_payments->payment().freeVendStatus, expected);
    // Compared with the payment object's own answer and not with the row's column, because this
    // getter must agree with the core whatever a test vend does to the flag.
    QCOMPARE(m_payments->freeVend(), payment()->freeVend());
    QCOMPARE(m_payments->freeVendSingleVend(), singleVend);
}

// The columns give both flags before the call, the mode passed in, both flags expected afterwards
// and the history text. An empty text means that no event may be logged.
void TestBridgePayments::setFreevendMode_data()
{
    QTest::addColumn<bool>("singleBefore");
    QTest::addColumn<bool>("freeBefore");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("free");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("delivering");
    QTest::newRow("paid clears both") << true << true << 0 << false << false << "paid vend" << false;
    QTest::newRow("single vend") << false << false << 1 << true << false << "free vend for a single vend" << false;
    QTest::newRow("free vend") << false << false << 2 << false << true << "free vend" << false;
    // Mode 3 has no counterpart, so the flags stay as they were: the single vend set beforehand is
    // still on and nothing is logged.
    QTest::newRow("out of range") << true << false << 3 << true << false << QString() << false;
    // No change, no event in the history.
    QTest::newRow("paid while paid") << false << false << 0 << false << false << QString() << false;
    // A running delivery blocks the change, so the flag stays off and no event claims otherwise.
    QTest::newRow("free vend during a delivery") << false << false << 2 << false << false << QString() << true;
}

// Sets the starting flags on the payment object, then changes the mode through the bridge alone,
// so the flags read back show what the bridge call did.
void TestBridgePayments::setFreevendMode()
{
    QFETCH(bool, singleBefore);
    QFETCH(bool, freeBefore);
    QFETCH(int, mode);
    QFETCH(bool, single);
    QFETCH(bool, free);
    QFETCH(QString, event);
    QFETCH(bool, delivering);
    payment()->setFreeVendSingleVend(singleBefore);
    payment()->setFreeVend(freeBefore);
    payment()->setDeliveryInProgress(delivering);
    LogCatcher lines;
    // The cast lets a row pass a number outside the enum, as the out of range row does with 3.
    m_payments->setFreevendMode(FreeVendStatus(mode));
    QCOMPARE(payment()->freeVendSingleVend(), single);
    QCOMPARE(payment()->freeVend(), free);
    QStringList const events = lines.messages().filter(QStringLiteral("Free vend mode set remotely to"));
    if (event.isEmpty()) {
        QVERIFY(events.isEmpty());
    } else {
        // A change must leave exactly one history line. The level is checked separately below,
        // because messages() was filtered by text alone.
        QCOMPARE(events.size(), 1);
        QVERIFY2(events.first().contains(QStringLiteral("set remotely to ") + event), qPrintable(events.first()));
        QCOMPARE(lines.count(QStringLiteral("Free vend mode set remotely to"), LogLevel::Event), 1);
    }
}

// Reads the same values through the bridge and the payment object and expects them to agree. It
// holds whatever the loaded group configures, since no absolute values are assumed.
void TestBridgePayments::queriesFollowThePaymentObject()
{
    Payment *const facade = payment();
    QCOMPARE(m_payments->totalCredit(), facade->totalCredit());
    QCOMPARE(m_payments->credit(), facade->credit());
    QCOMPARE(m_payments->deliveryInProgress(), facade->deliveryInProgress());
    // m_payments was built before this change, so a true answer shows that the bridge does not
    // stay with the value from its construction.
    facade->setDeliveryInProgress(true);
    QVERIFY(m_payments->deliveryInProgress());
    facade->setDeliveryInProgress(false);
    QCOMPARE(m_payments->isReservationActive(), facade->isReservationActive());
    QCOMPARE(m_payments->freeVendToken(), facade->freeVendToken());
    QCOMPARE(m_payments->tokenVend(), facade->tokenVend());
    // The sense is inverted: the core says whether credit is hidden, the bridge whether it is
    // shown.
    QCOMPARE(m_payments->showCredit(), !facade->displayHiddenCredit());
    QCOMPARE(m_payments->exactChangeMode(), facade->exactChangeMode());
    QCOMPARE(m_payments->displayCustomizationPrice(), facade->isCustomizationPriceVisible());
    // Goes the other way, from the bridge into the payment object.
    m_payments->setOrderNumber(QStringLiteral("A-17"));
    QCOMPARE(facade->orderNumber(), QStringLiteral("A-17"));
    Payments::Settings const settings = m_payments->settings();
    PaymentSettings const *const stored = gCoreEnv->configuration()->paymentSettings();
    // The reservation time is carried in 16 bits, so only the low 16 bits of the stored value are
    // comparable.
    QCOMPARE(int(settings.reservationTime), stored->reservationTime() & 0xFFFF);
    QCOMPARE(settings.freeVendCodeEnabled, stored->freeVendCodeEnabled());
}

// The core counts price lists from 1 and the bridge from 0, so 2 becomes 1 and 4 becomes 3. Both 0
// and 5 lie outside the core's range 1 to 4 and give 0, the same result as list 1.
void TestBridgePayments::priceListNumbers()
{
    int const before = payment()->priceListNumber();
    QList<QPair<int, int>> const table { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 2 }, { 4, 3 }, { 5, 0 } };
    for (auto const &row : table) {
        payment()->setPriceListNumber(row.first);
        // The payment object may report another number than the one just set. The expected value
        // belongs to the row's number, so such a row is passed over.
        if (payment()->priceListNumber() != row.first)
            continue;
        QCOMPARE(m_payments->priceListNumber(), row.second);
    }
    payment()->setPriceListNumber(before);
}

// Checks the list of general protocols on offer, whose order counts in the comparison, and the
// folding of detailed protocols into general ones. Bdv can come out of the conversion although it
// is not on offer.
void TestBridgePayments::generalProtocols()
{
    QCOMPARE(m_payments->availableGeneralProtocols(),
        (std::vector<GeneralProtocol> { GeneralProtocol::None, GeneralProtocol::Mdb, GeneralProtocol::Executive }));
    // Protocols 3 to 6 are Executive variants and all fold into Executive; 0 to 2 map one to one.
    QList<QPair<int, GeneralProtocol>> const table { { 0, GeneralProtocol::None }, { 1, GeneralProtocol::Mdb },
        { 2, GeneralProtocol::Bdv }, { 3, GeneralProtocol::Executive }, { 4, GeneralProtocol::Executive },
        { 5, GeneralProtocol::Executive }, { 6, GeneralProtocol::Executive } };
    LogCatcher lines;
    for (auto const &row : table)
        QCOMPARE(m_payments->getGeneralProtocolFromProtocol(Protocol(row.first)), row.second);
    // Has to stand before the call with 7, which adds exactly this error to the same catcher.
    QVERIFY(!lines.contains(QStringLiteral("Failed converting protocol")));
    QCOMPARE(m_payments->getGeneralProtocolFromProtocol(Protocol(7)), GeneralProtocol::None);
    QVERIFY(lines.contains(QStringLiteral("virtual kio::payment::Payments::GeneralProtocol "
                                          "bridge::payment::Payments::getGeneralProtocolFromProtocol(const "
                                          "kio::payment::Payments::Protocol&) const Failed converting protocol into "
                                          "general protocol 7"),
        LogLevel::Error));
}

// Follows an external vend from request to answer. A request comes from the payment object and is
// relayed by the bridge; authorizeExternalVend() answers it and moves the user selection on, but
// only while a request is waiting. The spy counts and log counts accumulate over the whole method.
void TestBridgePayments::externalVendAuthorisation()
{
    UserSelectionManager *const selection = gCoreEnv->userSelectionManager();
    QSignalSpy answers(payment(), &Payment::externalVendAnswer);
    QSignalSpy requests(m_payments.get(), &Payments::externalVendRequest);
    LogCatcher lines;
    // Nothing asked: nothing answered, the selection stays.
    m_payments->authorizeExternalVend();
    QCOMPARE(answers.count(), 0);
    QVERIFY(selection->currentState() != UserSelectionManager::PreAuthorizeVendState);
    QCOMPARE(lines.count(QStringLiteral("No external vend request is waiting for an answer"), LogLevel::Warning), 1);

    // cleanup() does not restore multivend, so it is remembered here and put back at the end.
    bool const multivend = payment()->multivend();
    payment()->setMultivend(false);
    payment()->setFreeVendSingleVend(false);
    payment()->setFreeVend(false);
    payment()->setTestVend(false);
    // The external request is tested for a paid vend, so the flags above are cleared and the
    // resulting mode is confirmed before anything is asked.
    QCOMPARE(payment()->vendMode(), int(Payment::VendModePaid));
    payment()->setExternalVend(true);
    payment()->preAuthorizeVend(10, 0, 1, false);
    // The request may arrive later through the event loop, so the check is retried for up to ten
    // seconds. On failure the message shows the caught payment lines.
    QTRY_VERIFY2_WITH_TIMEOUT(
        requests.count() == 1, qPrintable(lines.messages().filter(QStringLiteral("Payment")).join('\n')), 10000);
    QVERIFY(payment()->externalVendAwaitingAnswer());
    // A cancel ends the request: a late authorisation answers nothing.
    m_payments->cancelVendRequest();
    m_payments->authorizeExternalVend();
    QCOMPARE(answers.count(), 0);

    payment()->preAuthorizeVend(10, 0, 1, false);
    // The count is 2 because the cancelled request was also relayed and the spy still holds it.
    QTRY_COMPARE_WITH_TIMEOUT(requests.count(), 2, 10000);
    m_payments->authorizeExternalVend();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.first().first().toBool(), true);
    QCOMPARE(selection->currentState(), UserSelectionManager::PreAuthorizeVendState);
    // Once per request.
    m_payments->authorizeExternalVend();
    QCOMPARE(answers.count(), 1);
    // Three calls found nothing waiting: the one at the start, the one after the cancel and the
    // one after the answer. The successful call adds no warning.
    QCOMPARE(lines.count(QStringLiteral("No external vend request is waiting for an answer"), LogLevel::Warning), 3);
    payment()->cancelVendByUser();
    payment()->setDeliveryInProgress(false);
    payment()->setIsReservationActive(false);
    payment()->setMultivend(multivend);
    // The authorisation moved the selection to PreAuthorizeVendState and cleanup() leaves it
    // alone, so later tests would start from there.
    selection->setCurrentState(UserSelectionManager::BeverageState);
}

// Covers the code entry in sequence: switched off, empty, the two valid codes, three wrong ones,
// the lock and its end. The steps build on each other, since the lock depends on wrong codes in a
// row.
void TestBridgePayments::freeVendCodes()
{
    PaymentSettings *const settings = gCoreEnv->configuration()->paymentSettings();
    settings->setFreeVendCode(QStringLiteral("4711"));
    settings->setFreeVendSingleCode(QStringLiteral("0815"));
    settings->setFreeVendCodeMaxAttempts(3);
    settings->setFreeVendCodeLockoutSeconds(60);
    // Scales the 60 second lock to 0.6 seconds, well inside the 20 second limit of the wait below.
    TimerScale::setFactor(0.01);
    LogCatcher lines;
    settings->setFreeVendCodeEnabled(false);
    QVERIFY(!m_payments->processFreeVendCode(QStringLiteral("4711")));
    settings->setFreeVendCodeEnabled(true);
    // Refused on its own. Two accepted codes follow, so the run that leads to the lock consists of
    // 471, 47110 and 1234.
    QVERIFY(!m_payments->processFreeVendCode(QString()));
    QVERIFY(m_payments->processFreeVendCode(QStringLiteral("4711")));
    QVERIFY(payment()->freeVend());
    // Which of the two codes matches decides the mode: the first switched on free vend, this one
    // switches on the single vend.
    QVERIFY(m_payments->processFreeVendCode(QStringLiteral("0815")));
    QVERIFY(payment()->freeVendSingleVend());
    // A code that shares the right one's beginning, or is longer, is wrong.
    QVERIFY(!m_payments->processFreeVendCode(QStringLiteral("471")));
    QVERIFY(!m_payments->processFreeVendCode(QStringLiteral("47110")));
    QVERIFY(!m_payments->processFreeVendCode(QStringLiteral("1234")));
    // The third wrong code in a row locks the entry: even the right code is refused meanwhile.
    QVERIFY(!m_payments->processFreeVendCode(QStringLiteral("4711")));
    QVERIFY(lines.contains(QStringLiteral("Free vend code refused: code entry locked")));
    // The minute passes, scaled.
    QTRY_VERIFY_WITH_TIMEOUT(m_payments->processFreeVendCode(QStringLiteral("4711")), 20000);
    // Timers run at normal speed again before the log checks, which may leave the method early.
    TimerScale::setFactor(1.0);
    // Neither accepted nor refused codes may appear in a caught log message, at any level.
    for (QString const &line : lines.messages())
        for (char const *code : { "4711", "0815", "47110", "1234" })
            QVERIFY2(!line.contains(QLatin1String(code)), qPrintable(line));
    settings->setFreeVendCodeEnabled(false);
}

// Records the name of each bridge signal as it fires and then triggers the core signals one by
// one. The list is cleared between steps, so a name left from an earlier step cannot satisfy a
// later check.
void TestBridgePayments::relayedSignals()
{
    QStringList names;
    // The generic parameter lets one helper connect signals with different argument lists, since
    // the connected lambda takes none of the arguments. The name is copied into the lambda, but
    // the list is held by reference.
    auto const add = [this, &names](auto signal, QString const &name) {
        connect(m_payments.get(), signal, this, [&names, name] { names.append(name); });
    };
    add(&Payments::vendModeChanged, QStringLiteral("vendModeChanged"));
    add(&Payments::priceChanged, QStringLiteral("priceChanged"));
    add(&Payments::creditChanged, QStringLiteral("creditChanged"));
    add(&Payments::exactChangeModeChanged, QStringLiteral("exactChangeModeChanged"));
    add(&Payments::terminateVendRequest, QStringLiteral("terminateVendRequest"));
    // Each of the three price sources.
    emit payment()->priceUpdateRequested();
    QVERIFY(names.contains(QStringLiteral("priceChanged")));
    names.clear();
    emit payment()->beveragePriceDeviceChanged();
    QVERIFY(names.contains(QStringLiteral("priceChanged")));
    names.clear();
    emit gCoreEnv->machine()->statistics()->evadts()->configurationReportHandler()->pricesChanged();
    // Compared as a whole list: this source must give one priceChanged and no other relayed
    // signal.
    QCOMPARE(names, QStringList { "priceChanged" });
    names.clear();
    emit payment()->creditChanged();
    QVERIFY(names.contains(QStringLiteral("creditChanged")));
    emit payment()->exactChangeModeChanged();
    QVERIFY(names.contains(QStringLiteral("exactChangeModeChanged")));
    names.clear();
    payment()->setFreeVend(true);
    QVERIFY(names.contains(QStringLiteral("vendModeChanged")));
    names.clear();
    // Only the end of the reservation asks to terminate the vend request.
    payment()->setIsReservationActive(true);
    QVERIFY(!names.contains(QStringLiteral("terminateVendRequest")));
    payment()->setIsReservationActive(false);
    QCOMPARE(names.count(QStringLiteral("terminateVendRequest")), 1);
}

// Sends one event of every convertible type, 0 to 16, through the payment object and checks each
// field after conversion, then sends one type beyond the range.
void TestBridgePayments::moneyEvents()
{
    std::vector<Payments::MoneyEvent> events;
    connect(m_payments.get(), &Payments::moneyEvent, this,
        [&events](Payments::MoneyEvent const &event) { events.push_back(event); });
    for (int type = 0; type <= 16; ++type) {
        payment::Cme event;
        event.type = payment::CmeType(type);
        // Set to 1 so that the 0 expected below cannot come from simply passing the index on.
        event.sourceDeviceIndex = 1;
        // The fields get different formulas so that a mix-up shows. Type 7, for example, carries
        // quantity 8, token index 2, amount 70 and token count 107, and the amount must arrive as
        // tokenValue.
        event.quantity = type + 1;
        event.tokenIndex = type % 5;
        event.amount = 10 * type;
        event.tokenCount = 100 + type;
        emit payment()->connectivityMoneyEvent(event);
    }
    // Also protects the indexing in the next loop. The events are here already, because the emits
    // run through direct connections in this thread.
    QCOMPARE(int(events.size()), 17);
    for (int type = 0; type <= 16; ++type) {
        Payments::MoneyEvent const &event = events[size_t(type)];
        QCOMPARE(int(event.type), type);
        // Not carried.
        QCOMPARE(event.deviceIndex, 0);
        QCOMPARE(event.quantity, type + 1);
        QCOMPARE(event.tokenIndex, type % 5);
        QCOMPARE(event.tokenValue, 10 * type);
        QCOMPARE(event.tokenCount, 100 + type);
    }
    LogCatcher lines;
    payment::Cme unknown;
    // The first number after the last convertible type. It must add no event and leave one kind of
    // trace, the error line.
    unknown.type = payment::CmeType(17);
    emit payment()->connectivityMoneyEvent(unknown);
    QCOMPARE(int(events.size()), 17);
    QVERIFY(lines.contains(QStringLiteral("void bridge::payment::Payments::onPaymentMoneyEvent(const payment::Cme&) "
                                          "Failed converting payment event type 17"),
        LogLevel::Error));
    // Ties the loop bounds to the converter: a type added there fails here until the 16, the 17
    // and the unknown type above are raised as well.
    QCOMPARE(int(bridge::payment::MoneyEventTypeConverter::convertibleInternalValues().size()), 17);
}

// Sends files both ways between the Hi manager and the Tavlo bridge and checks that the file type
// is converted and the data arrives unchanged. The interface types are recorded as numbers:
// PricesTable gives 0 and PartialConfig gives 2.
void TestBridgePayments::tavloFiles()
{
    QVERIFY(hi());
    bridge::payment::Tavlo tavlo(nullptr);
    QList<QPair<int, QByteArray>> from;
    QList<QPair<int, QByteArray>> sent;
    connect(&tavlo, &kio::payment::Tavlo::fileFromDevice, this, [&from](FileType type, QByteArray const &data) {
        from.append({ int(type), data });
    });
    connect(&tavlo, &kio::payment::Tavlo::fileSentToDevice, this, [&sent](FileType type, QByteArray const &data) {
        sent.append({ int(type), data });
    });
    QSignalSpy toDevice(hi(), &Hi::fileToDevice);
    bool const wasEnabled = hi()->isEnabled();
    hi()->setEnabled(true);
    hi()->onFileFromDevice(Hi::PricesTable, QByteArrayLiteral("prices"));
    hi()->onFileSentToDevice(Hi::PartialConfig, QByteArrayLiteral("partial"));
    // Each list holds just its own entry, so this also shows that received and sent files are not
    // reported through each other's signal.
    QCOMPARE(from, (QList<QPair<int, QByteArray>> { { 0, "prices" } }));
    QCOMPARE(sent, (QList<QPair<int, QByteArray>> { { 2, "partial" } }));
    tavlo.fileToDevice(FileType::CompleteConfig, QByteArrayLiteral("complete"));
    QCOMPARE(toDevice.count(), 1);
    QCOMPARE(toDevice.first().at(0).value<Hi::FileType>(), Hi::CompleteConfig);
    QCOMPARE(toDevice.first().at(1).toByteArray(), QByteArrayLiteral("complete"));
    // An interface type without counterpart sends nothing.
    QVERIFY_EXCEPTION_THROWN(tavlo.fileToDevice(FileType(3), QByteArrayLiteral("x")), std::invalid_argument);
    QCOMPARE(toDevice.count(), 1);
    // A core type without counterpart is an Error line, not an exception inside the Hi manager's signal.
    LogCatcher lines;
    hi()->onFileFromDevice(Hi::FileType(5), QByteArrayLiteral("odd"));
    // The list still holds only the prices file from before.
    QCOMPARE(from.size(), 1);
    QVERIFY(lines.contains(QStringLiteral("Invalid internal enum value 5"), LogLevel::Error));
    hi()->setEnabled(wasEnabled);

    QSignalSpy alignment(&tavlo, &kio::payment::Tavlo::executiveAlignmentPendingChanged);
    // The flag is flipped from whatever it was, so there is a real change to report. The count is
    // checked before the flag is put back, because that is a change too.
    bool const pending = hi()->executiveAlignmentPending();
    hi()->setExecutiveAlignmentPending(!pending);
    QCOMPARE(tavlo.isExecutiveAlignmentPending(), !pending);
    QCOMPARE(alignment.count(), 1);
    hi()->setExecutiveAlignmentPending(pending);
}

// Several states of the Hi manager fold into one flag: sending and receiving both count as a
// transfer, idle does not. The change signal must therefore fire only when the flag itself flips,
// twice in this whole sequence.
void TestBridgePayments::tavloTransferFlag()
{
    bridge::payment::Tavlo tavlo(nullptr);
    QVERIFY(!tavlo.isFileTransferInProgress());
    QSignalSpy changes(&tavlo, &kio::payment::Tavlo::fileTransferInProgressChanged);
    // The protocol's progress drives the Hi states: sending, then idle at the end.
    hi()->onFileTransferProgress(0, 100, false);
    QCOMPARE(hi()->state(), Hi::Sending);
    QVERIFY(tavlo.isFileTransferInProgress());
    QCOMPARE(changes.count(), 1);
    {
        // Built during a transfer: the flag is set at once.
        bridge::payment::Tavlo during(nullptr);
        QVERIFY(during.isFileTransferInProgress());
    }
    hi()->onFileTransferProgress(50, 100, false);
    QCOMPARE(changes.count(), 1);
    // Goes from sending straight to receiving without idle between them. The state changes but the
    // flag stays true, so the count stays at 1.
    hi()->onFileTransferProgress(0, 100, true);
    QCOMPARE(hi()->state(), Hi::Receiving);
    QVERIFY(tavlo.isFileTransferInProgress());
    QCOMPARE(changes.count(), 1);
    // Reaching the total, 100 of 100, ends the transfer.
    hi()->onFileTransferProgress(100, 100, true);
    QCOMPARE(hi()->state(), Hi::Idle);
    QVERIFY(!tavlo.isFileTransferInProgress());
    QCOMPARE(changes.count(), 2);
}

void TestBridgePayments::executiveSelections_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("values");
    // Triples of kind, code and value, in key order.
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<bool>("emitted");
    // The kind is in the two lowest bits of a key and the code starts at bit 4. Key 0x0002 gives
    // kind 2, code 0 with value 9; key 0x0011 gives kind 1, code 1 with value 7. The keys are
    // listed in descending order to show that the result is sorted by key.
    QTest::newRow("key order, kind and code bits")
        << 12 << QList<int> { 0x0011, 0x0002 } << QList<int> { 7, 9 } << QList<int> { 2, 0, 9, 1, 1, 7 } << true;
    // With all bits set the kind is 3 and the code 0x0FFF, the upper twelve bits; the two bits
    // between them reach neither.
    QTest::newRow("bits 2 and 3 not carried")
        << 3 << QList<int> { 0xFFFF } << QList<int> { 65535 } << QList<int> { 3, 0x0FFF, 65535 } << true;
    // A selection without customisations is still a valid selection, and item number 0 is
    // accepted.
    QTest::newRow("no customisation") << 0 << QList<int>() << QList<int>() << QList<int>() << true;
    QTest::newRow("negative item number") << -1 << QList<int> { 1 } << QList<int> { 1 } << QList<int>() << false;
}

// Feeds an Executive selection into the Hi manager and compares what the Tavlo bridge emits. The
// selection arrives by reference, so the lambda keeps a copy for the checks after the signal.
void TestBridgePayments::executiveSelections()
{
    QFETCH(int, item);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, expected);
    QFETCH(bool, emitted);
    bridge::payment::Tavlo tavlo(nullptr);
    QList<kio::connectivity::RemoteSelection> received;
    connect(&tavlo, &kio::payment::Tavlo::remoteSelection, this,
        [&received](kio::connectivity::RemoteSelection &selection) { received.append(selection); });
    Executive::RemoteSelection selection;
    selection.productId = item;
    for (int i = 0; i < keys.size(); ++i)
        selection.customisations.insert(quint16(keys[i]), quint16(values[i]));
    LogCatcher lines;
    hi()->onRemoteSelection(selection);
    QCOMPARE(received.size(), emitted ? 1 : 0);
    // Nothing was received for a refused item, so the method ends before first() is called on an
    // empty list. The text names -1 because that is the only refused row.
    if (!emitted) {
        QCOMPARE(lines.count(QStringLiteral("Invalid product item number -1"), LogLevel::Warning), 1);
        return;
    }
    QCOMPARE(received.first().itemNumber, item);
    // Flattened to plain numbers so that one comparison covers the order, the count and all three
    // fields.
    QList<int> got;
    for (auto const &preselection : received.first().preselections)
        got << preselection.kind << preselection.code << preselection.value;
    QCOMPARE(got, expected);
}

// Sends MDB item numbers 81, 82 and 99 and expects just the first to be passed on: 81 is
// available, 82 leads to an unavailable product and 99 to none.
void TestBridgePayments::mdbSelections()
{
    bridge::payment::RemoteSelectorMdb selector(nullptr);
    QList<QPair<int, quint32>> received;
    connect(&selector, &kio::payment::RemoteSelectorMdb::remoteSelectionMdb, this,
        [&received](kio::payment::RemoteSelectionMdb &selection) {
            received.append({ selection.itemNumber, selection.itemOptions });
        });
    auto *const on = new Snack(QStringLiteral("On"), QUrl(), QUrl(), &m_owner);
    on->setDbId(880);
    on->setItemNumber(81);
    auto *const off = new Snack(QStringLiteral("Off"), QUrl(), QUrl(), &m_owner);
    off->setDbId(881);
    off->setItemNumber(82);
    // The second product of the same item number is never reached.
    auto *const shadow = new Snack(QStringLiteral("Shadow"), QUrl(), QUrl(), &m_owner);
    shadow->setDbId(882);
    shadow->setItemNumber(82);
    Configuration *const configuration = gCoreEnv->configuration();
    configuration->addProduct(on);
    configuration->addProduct(off);
    configuration->addProduct(shadow);
    on->setIsAvailable(true);
    off->setIsAvailable(false);
    // The shadow product is available on purpose. If the search went on past the unavailable one,
    // the request for 82 would be passed on and the final count would be 2.
    shadow->setIsAvailable(true);

    LogCatcher lines;
    Mdb::SelectionRequest request;
    request.itemNumber = 81;
    // Bytes with different values show that the options are passed on whole and in the same order.
    request.itemOptions = 0x00010203;
    emit payment()->mdbRemoteSelection(request);
    QCOMPARE(received, (QList<QPair<int, quint32>> { { 81, 0x00010203u } }));
    QVERIFY(lines.contains(QStringLiteral("void bridge::payment::RemoteSelectorMdb::onRemoteSelectionMdb(const "
                                          "Mdb::SelectionRequest&) product item number 81"),
        LogLevel::Info));
    request.itemNumber = 82;
    emit payment()->mdbRemoteSelection(request);
    request.itemNumber = 99;
    emit payment()->mdbRemoteSelection(request);
    // Covers both requests, 82 and 99; the count is still the one from 81.
    QCOMPARE(received.size(), 1);
    QCOMPARE(lines.count(QStringLiteral("product not found for item number: 99"), LogLevel::Warning), 1);
}

// Checks that calls needing the configuration fall back to neutral results with a warning while no
// group is loaded, and that other queries go on working.
void TestBridgePayments::withoutConfiguration()
{
    bridge::payment::RemoteSelectorMdb selector(nullptr);
    int received = 0;
    connect(&selector, &kio::payment::RemoteSelectorMdb::remoteSelectionMdb, this,
        [&received](kio::payment::RemoteSelectionMdb &) { ++received; });
    // The selector and m_payments already exist at this point, so both have to cope with a
    // configuration that goes away during their lifetime.
    QVERIFY(m_environment->unloadGroup());
    LogCatcher lines;
    Payments::Settings const settings = m_payments->settings();
    QCOMPARE(int(settings.reservationTime), 0);
    QVERIFY(!settings.freeVendCodeEnabled);
    QVERIFY(!m_payments->processFreeVendCode(QStringLiteral("4711")));
    Mdb::SelectionRequest request;
    request.itemNumber = 81;
    emit payment()->mdbRemoteSelection(request);
    QCOMPARE(received, 0);
    QString const refusal = QStringLiteral(" Configuration is not loaded. Operation canceled.");
    // One signature for each refused operation above. The last is not called directly; the emitted
    // MDB selection reaches it through the product search.
    for (char const *signature :
        { "virtual kio::payment::Payments::Settings bridge::payment::Payments::settings() const",
            "virtual bool bridge::payment::Payments::processFreeVendCode(const QString&) const",
            "Product* bridge::payment::RemoteSelectorMdb::coreProductByItemNumber(quint16) const" })
        QVERIFY2(lines.contains(QLatin1String(signature) + refusal, LogLevel::Warning),
            qPrintable(lines.messages().filter(refusal).join('\n')));
    // The rest needs no configuration.
    QCOMPARE(m_payments->credit(), payment()->credit());
    // Leaves the environment with a loaded group again, as init() would otherwise have to do.
    QVERIFY(m_environment->loadFirstGroup());
}

// The Q_OBJECT class is defined in a source file and not in a header, so its generated moc code
// must be included after it; without that include its meta-object is missing at link time.
QTEST_MAIN(TestBridgePayments)
#include "tst_bridgepayments.moc"
