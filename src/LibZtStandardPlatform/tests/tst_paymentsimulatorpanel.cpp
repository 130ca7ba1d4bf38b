#include "ConfigurationGroupFixture.h"
#include "RootWindowFixture.h"

#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "guimodule/InitModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Executive.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/CashlessKey.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/protocol/mdb/PaymentProtocol_Cashless.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include <functional>
#include <memory>
#include <numeric>

namespace {

constexpr int ReadyWaitMs = 60000;
constexpr int DeviceWaitMs = 40000;
constexpr int HeatingSpellMs = 3000;

// MDB with the coin changer, the bill validator (its bills credit the machine, not only a key's revalue) and the
// first reader without a pause between its messages, the second reader off; the parallel validator on with three
// coins out of order.
QStringList statements()
{
    int const configuration = ConfigurationGroupFixture::FirstConfigurationId;
    QStringList list { QStringLiteral("UPDATE Espresso_Settings SET brewer_init_on_boot = 0"),
        QStringLiteral("UPDATE Energy_Saving_State SET energy_mode = 0"),
        QStringLiteral("UPDATE Physical_Machine SET has_coin = 1"),
        QStringLiteral("UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, currency = 'EUR', "
                       "immediateChange = 0, multivend = 0, obligationToBuy = 0, overpayReset = 0, "
                       "reservationTime = 600, maximumChange = 5000, maximumCashCredit = 5000, "
                       "maximumCashlessCredit = 5000, exactChangeAlgorithm = 0, validatorEnabled = 1, "
                       "cashlessSecondDevice = 0, alternativePayout = 0, executiveType = 0, "
                       "executiveAlignmentType = 0, billRevalueOnly = 0, cashlessMinMsgDelay = 0") };
    QList<int> const parallel { 50, 10, 20 };
    for (int line = 0; line < parallel.size(); ++line) {
        list << QStringLiteral("INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, tokenId, tokenValue, "
                               "tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) "
                               "VALUES (%1, %2, %3, %4, 1, 0, 0, 1)")
                    .arg(configuration)
                    .arg(int(Token::TokenTypeParallel))
                    .arg(line)
                    .arg(parallel.at(line));
    }
    return list;
}

// The label of a changer's coin button.
QString coinLabel(Token const *token)
{
    if (!token->isVendToken())
        return QString::number(token->value());
    return token->value() == 0 ? QStringLiteral("FT") : QStringLiteral("T:%1").arg(token->value());
}

} // namespace

// The simulator panel of the root window on the in-process simulated payment line, tapped as a user does; the
// hooks' answers show in the toasts, their effects in the simulators and the credit.
class TestPaymentSimulatorPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void paymentModeLine_data();
    void paymentModeLine();
    void paymentModeWithoutAPayment();
    void mdbStatusLines();
    void disconnectAndConnect_data();
    void disconnectAndConnect();
    void changerCoinButtons();
    void coinsListReplacesTheChanger();
    void escrowAnswers_data();
    void escrowAnswers();
    void cashlessKeys();
    void readerModels();
    void optionWord_data();
    void optionWord();
    void remoteSelectionRequest();
    void billSection();
    void vendPaidOnThePanel_data();
    void vendPaidOnThePanel();
    void creditSetter();
    void executiveSection();
    void parallelWithoutProtocol();
    void sectionsByProtocol_data();
    void sectionsByProtocol();

private:
    Payment *payment() const { return m_root->environment()->payment(); }
    PaymentSettings *settings() const { return gCoreEnv->configuration()->paymentSettings(); }
    QQuickItem *panel() const { return m_root->item(QStringLiteral("paymentDeviceSimulator")); }
    QQuickItem *item(QString const &name) const { return RootWindowFixture::itemIn(panel(), name); }
    QString text(QString const &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    QString toast() const { return m_root->guiManager()->toastText(); }
    // Scrolls the panel to the item and taps it; false when it is missing, hidden or disabled.
    bool tap(QString const &name);
    // Taps the item and returns the toast it gave (empty when none).
    QString tapForToast(QString const &name);
    void setProtocol(Payment::PaymentGeneralProtocol protocol);
    QStringList coinLabels() const;
    // The far end of the simulated line, and a call on its thread.
    InterfaceReaderSimulator *router() const
    {
        auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
        return line ? &line->router() : nullptr;
    }
    template <typename R> R onLine(std::function<R()> const &call) const
    {
        return Payment::callOnThreadOf<R>(router(), call);
    }
    CashlessDeviceSimulator *reader() const { return router()->cashlessDeviceSimulatorAtIndex(0); }
    // The simulated changer takes coins: its master enabled some coin type.
    bool acceptsCoins() const
    {
        return m_root->machine()->state() == CpuStateMachine::StateReady
            && payment()->changeGiverDevice()->operational()
            && !router()->changeGiverDeviceSimulator()->device()->isInhibited();
    }
    // The first reader's master has taken what the reader owed it (the JUST RESET of a new model: a new set-up and
    // identification) and polls it, operational. Read in one go on the protocols thread, between two exchanges:
    // a reset the simulator has answered is by then handled by the master, which has left its polling for it.
    bool readerSettled() const
    {
        PaymentProtocol_Cashless *const master = payment()->mdbCashlessProtocol(0);
        return Payment::callOnThreadOf<bool>(master, [this, master] {
            return !master->isWaitingForAnswer() && !reader()->isJustReset()
                && master->state() == PaymentProtocol_Cashless::StatePoll
                && payment()->cashlessDevice(0)->operational();
        });
    }
    // The simulator a Disconnect/Connect toggle reaches.
    AbstractDeviceSimulator *simulatorOf(QString const &prefix) const;
    // The bill values the validator's master took from the last set-up, once the validator is up again; empty
    // while it is not. The bills are read first: the master drops them before its set-up and brings the validator
    // up only after it.
    QList<int> validatorBills() const
    {
        BillValidatorDevice const *const validator = payment()->billValidatorDevice();
        QList<int> values;
        for (Token const *bill : validator->bills())
            values << bill->value();
        return validator->operational() ? values : QList<int>();
    }
    // The simulated validator has told its master that it was reset.
    bool validatorResetTold() const
    {
        return !onLine<bool>([this] { return router()->billValidatorDeviceSimulator()->isJustReset(); });
    }
    // Pays back the credit earlier cases left, to its last coin: a case that inserts money starts with the whole
    // room below the maximum credit.
    void payBackCredit();

    std::unique_ptr<RootWindowFixture> m_root;
};

void TestPaymentSimulatorPanel::initTestCase()
{
    // The audit device stays operational under its master to the end: the program's end waits for it no longer.
    Payment::setDestructionWaitLimitMs(1000);
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) { group.statements << statements(); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QVERIFY(payment()->isSimulationEnabled());
    QVERIFY(router());
    QCOMPARE(int(payment()->generalProtocol()), int(Payment::GeneralProtocolMdb));

    // Leaving its initial state, the machine enables the payment devices: the changer master starts.
    Machine *machine = m_root->machine();
    machine->setIsFactoryFirstStart(false);
    machine->setIsFieldFirstStart(false);
    m_root->guiManager()->initLoadingModule()->initModule()->nextStep();
    auto ready = [machine] { return machine->state() == CpuStateMachine::StateReady; };
    QTRY_VERIFY_WITH_TIMEOUT(ready(), ReadyWaitMs);
    // The simulated boilers heat once more just after the first ready state; the cases begin after it.
    if (QTest::qWaitFor([machine] { return machine->state() == CpuStateMachine::StateHeating; }, HeatingSpellMs))
        QTRY_VERIFY_WITH_TIMEOUT(ready(), ReadyWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(payment()->changeGiverDevice()->operational(), ReadyWaitMs);
    // The validator's and the first reader's masters bring their simulated devices up on the same line.
    QTRY_VERIFY_WITH_TIMEOUT(payment()->billValidatorDevice()->operational(), ReadyWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(payment()->cashlessDevice(0)->operational(), ReadyWaitMs);
    payment()->setFreeVend(false);
    payment()->setTestVend(false);
}

void TestPaymentSimulatorPanel::cleanupTestCase() { m_root.reset(); }

void TestPaymentSimulatorPanel::init()
{
    m_root->environment()->rootContext()->setContextProperty(QStringLiteral("isDesktopCustomerApp"), false);
    RootWindowFixture::call(m_root->find(QStringLiteral("paymentsimulator")), "show");
    QVERIFY(panel()->isVisible());
}

void TestPaymentSimulatorPanel::cleanup()
{
    // A case that failed midway leaves no simulated device cut off for the next ones.
    QStringList const prefixes { QStringLiteral("changer"), QStringLiteral("cashless1"), QStringLiteral("bill") };
    if (payment()->generalProtocol() == Payment::GeneralProtocolMdb) {
        for (QString const &prefix : prefixes) {
            if (text(prefix + QStringLiteral("ConnectionButton")) == QLatin1String("Connect"))
                tap(prefix + QStringLiteral("ConnectionButton"));
        }
    }
    RootWindowFixture::call(m_root->find(QStringLiteral("paymentsimulator")), "close");
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

bool TestPaymentSimulatorPanel::tap(QString const &name)
{
    // Items a model change replaced go first.
    if (!m_root->waitForFrame())
        return false;
    QQuickItem *target = item(name);
    if (!target || !RootWindowFixture::isShown(target) || !target->isEnabled())
        return false;
    auto *flickable = qobject_cast<QQuickItem *>(m_root->find(QStringLiteral("paymentSimulatorFlickable")));
    if (!flickable)
        return false;
    // The target's top in the content, then the view moved so that it is inside.
    QQuickItem *content = flickable->property("contentItem").value<QQuickItem *>();
    qreal const top = target->mapToItem(content, QPointF(0, 0)).y();
    qreal const contentY = flickable->property("contentY").toReal();
    if (top < contentY || top + target->height() > contentY + flickable->height()) {
        qreal const highest = qMax<qreal>(0, content->height() - flickable->height());
        flickable->setProperty("contentY", qBound<qreal>(0, top - flickable->height() / 2, highest));
        if (!m_root->waitForFrame())
            return false;
        target = item(name);
    }
    return target && m_root->click(target);
}

QString TestPaymentSimulatorPanel::tapForToast(QString const &name)
{
    // A mark in place of the last toast, so that only a new one counts.
    QString const mark = QStringLiteral("-");
    m_root->guiManager()->displayToast(mark);
    m_root->guiManager()->hideToast();
    if (!tap(name))
        return QStringLiteral("<%1 not tapped>").arg(name);
    return toast() == mark ? QString() : toast();
}

void TestPaymentSimulatorPanel::setProtocol(Payment::PaymentGeneralProtocol protocol)
{
    settings()->setProtocol(int(protocol));
    QVERIFY(settings()->applyPaymentSettings());
}

AbstractDeviceSimulator *TestPaymentSimulatorPanel::simulatorOf(QString const &prefix) const
{
    if (prefix == QLatin1String("changer"))
        return router()->changeGiverDeviceSimulator();
    if (prefix == QLatin1String("cashless1"))
        return reader();
    if (prefix == QLatin1String("bill"))
        return router()->billValidatorDeviceSimulator();
    return router()->executiveChangeGiverDeviceSimulator();
}

QStringList TestPaymentSimulatorPanel::coinLabels() const
{
    QStringList labels;
    for (int n = 0; QQuickItem *button = item(QStringLiteral("changerCoinButton%1").arg(n)); ++n)
        labels << button->property("text").toString();
    return labels;
}

void TestPaymentSimulatorPanel::paymentModeLine_data()
{
    QTest::addColumn<bool>("testVend");
    QTest::addColumn<bool>("freeVend");
    QTest::addColumn<QString>("line");

    QTest::newRow("credit") << false << false << QString();
    QTest::newRow("free vend") << false << true << QStringLiteral("Free Vend");
    QTest::newRow("test vend") << true << false << QStringLiteral("Test Vend");
}

// The first line reads the vend mode, or the credit of a paid vend.
void TestPaymentSimulatorPanel::paymentModeLine()
{
    QFETCH(bool, testVend);
    QFETCH(bool, freeVend);
    QFETCH(QString, line);

    payment()->setTestVend(testVend);
    payment()->setFreeVend(freeVend);
    if (line.isEmpty())
        line = QStringLiteral("Credit:") + payment()->creditString();
    QCOMPARE(text(QStringLiteral("paymentModeText")), line);
    payment()->setTestVend(false);
    payment()->setFreeVend(false);
}

// Each device line reads its state: the changer, the first reader and the bill validator are up, the second
// reader is off in the configuration.
// A panel in a scope without a payment object says so in place of the payment mode.
void TestPaymentSimulatorPanel::paymentModeWithoutAPayment()
{
    QQmlContext scope(qmlContext(panel()));
    scope.setContextProperty(QStringLiteral("payment"), nullptr);
    QQmlComponent component(
        qmlEngine(panel()), QUrl(QStringLiteral("qrc:/qml/Dialogs/PaymentDevicesSimulatorDialog.qml")));
    std::unique_ptr<QObject> other(component.beginCreate(&scope));
    QVERIFY2(other, qPrintable(component.errorString()));
    qobject_cast<QQuickItem *>(other.get())->setParentItem(panel()->parentItem());
    component.completeCreate();
    QQuickItem *line
        = RootWindowFixture::itemIn(qobject_cast<QQuickItem *>(other.get()), QStringLiteral("paymentModeText"));
    QVERIFY(line);
    QCOMPARE(line->property("text").toString(), QStringLiteral("Error displaying payment mode"));
}

void TestPaymentSimulatorPanel::mdbStatusLines()
{
    QVERIFY(RootWindowFixture::isShown(item(QStringLiteral("mdbSection"))));
    QVERIFY(!RootWindowFixture::isShown(item(QStringLiteral("executiveSection"))));
    QVERIFY(!RootWindowFixture::isShown(item(QStringLiteral("parallelOnlySection"))));
    // A device that missed answers on a loaded machine is set up again first.
    QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("changerStatus")), QStringLiteral("Change giver (OK)"), DeviceWaitMs);
    QCOMPARE(text(QStringLiteral("mdbParallelStatus")), QStringLiteral("Parallel (OK)"));
    QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("cashless1Status")), QStringLiteral("Cashless 1 (OK)"), DeviceWaitMs);
    QCOMPARE(text(QStringLiteral("cashless2Status")), QStringLiteral("Cashless 2 (Disabled)"));
    QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("billStatus")), QStringLiteral("Bill validator (OK)"), DeviceWaitMs);

    // A line follows its device. The reader's master writes the device on the protocols thread: the flips are
    // made there, once it polls a settled reader (not in a set-up that would flip it back), and the line is told
    // of them through its thread's queue.
    QTRY_VERIFY_WITH_TIMEOUT(readerSettled(), DeviceWaitMs);
    PaymentProtocol_Cashless *const master = payment()->mdbCashlessProtocol(0);
    auto setOperational = [this, master](bool operational) {
        Payment::callOnThreadOf<bool>(master, [this, operational] {
            payment()->cashlessDevice(0)->setOperational(operational);
            return true;
        });
    };
    setOperational(false);
    QTRY_COMPARE(text(QStringLiteral("cashless1Status")), QStringLiteral("Cashless 1 (KO)"));
    setOperational(true);
    QTRY_COMPARE(text(QStringLiteral("cashless1Status")), QStringLiteral("Cashless 1 (OK)"));
}

void TestPaymentSimulatorPanel::disconnectAndConnect_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");

    QTest::newRow("changer") << QStringLiteral("changer") << QStringLiteral("Change giver");
    QTest::newRow("cashless") << QStringLiteral("cashless1") << QStringLiteral("Cashless 1");
    QTest::newRow("bill validator") << QStringLiteral("bill") << QStringLiteral("Bill validator");
}

// Disconnect cuts the simulated device off the line until Connect; its line goes KO, then OK again. With the
// changer cut the validator and the reader still pay; with all three cut the machine goes out of service and the
// panel stays usable over its dialog.
void TestPaymentSimulatorPanel::disconnectAndConnect()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);

    AbstractDeviceSimulator *simulator = simulatorOf(prefix);
    auto cut = [this, simulator] { return onLine<bool>([simulator] { return simulator->isCommTimeoutActive(); }); };
    QString const button = prefix + QStringLiteral("ConnectionButton");
    QString const status = prefix + QStringLiteral("Status");
    QCOMPARE(text(button), QStringLiteral("Disconnect"));
    QVERIFY(tap(button));
    QCOMPARE(text(button), QStringLiteral("Connect"));
    QTRY_VERIFY(cut());
    QTRY_COMPARE_WITH_TIMEOUT(text(status), name + QStringLiteral(" (KO)"), DeviceWaitMs);
    auto outOfService = [this] { return m_root->guiManager()->property("outOfServiceDialogVisible").toBool(); };
    if (prefix == QLatin1String("changer")) {
        QVERIFY(!outOfService());
        QStringList const others { QStringLiteral("bill"), QStringLiteral("cashless1") };
        for (QString const &other : others) {
            QVERIFY(tap(other + QStringLiteral("ConnectionButton")));
            QTRY_VERIFY(onLine<bool>([this, other] { return simulatorOf(other)->isCommTimeoutActive(); }));
        }
        // Without a device that pays, the machine goes out of service; its dialog stays under the panel.
        QTRY_VERIFY_WITH_TIMEOUT(outOfService(), ReadyWaitMs);
        QVERIFY(panel()->isEnabled());
        for (QString const &other : others) {
            QVERIFY(tap(other + QStringLiteral("ConnectionButton")));
            QTRY_VERIFY(!onLine<bool>([this, other] { return simulatorOf(other)->isCommTimeoutActive(); }));
        }
    }
    QVERIFY(cut());
    QVERIFY(tap(button));
    QCOMPARE(text(button), QStringLiteral("Disconnect"));
    QTRY_VERIFY(!cut());
    QTRY_COMPARE_WITH_TIMEOUT(text(status), name + QStringLiteral(" (OK)"), DeviceWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("changerStatus")), QStringLiteral("Change giver (OK)"), DeviceWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("billStatus")), QStringLiteral("Bill validator (OK)"), DeviceWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(text(QStringLiteral("cashless1Status")), QStringLiteral("Cashless 1 (OK)"), DeviceWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!outOfService(), DeviceWaitMs);
}

void TestPaymentSimulatorPanel::changerCoinButtons()
{
    QList<Token *> const coins = settings()->displayedCoinsList();
    QStringList expected;
    for (Token const *coin : coins)
        expected << coinLabel(coin);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(coinLabels(), expected);

    int coin = -1;
    int token = -1;
    for (int n = 0; n < coins.size(); ++n) {
        if (coins.at(n)->isVendToken() && token < 0)
            token = n;
        if (!coins.at(n)->isVendToken() && coins.at(n)->value() > 0)
            coin = n;
    }
    QVERIFY(coin >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(acceptsCoins(), ReadyWaitMs);
    int const value = coins.at(coin)->value();
    int const before = payment()->credit();
    QCOMPARE(tapForToast(QStringLiteral("changerCoinButton%1").arg(coin)),
        QStringLiteral("Inserted coin of type %1 (value %2)").arg(coin).arg(value));
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), before + value, DeviceWaitMs);

    if (token >= 0) {
        int const line = coins.at(token)->line();
        QString const answer = tapForToast(QStringLiteral("changerCoinButton%1").arg(token));
        QVERIFY2(answer == QStringLiteral("Inserted coin of type %1 (line %2)").arg(token).arg(line)
                || answer == QStringLiteral("Coin of type %1 (line %2) rejected").arg(token).arg(line),
            qPrintable(answer));
    }
}

// A coins list swaps the simulated changer for one with those coins.
void TestPaymentSimulatorPanel::coinsListReplacesTheChanger()
{
    auto simulatorCoins = [this] {
        return onLine<QList<int>>([this] {
            QList<int> values;
            for (Token const *coin : router()->changeGiverDeviceSimulator()->coins())
                values << coin->value();
            return values;
        });
    };
    QList<int> const oneToTwoHundred = simulatorCoins();
    QCOMPARE(tapForToast(QStringLiteral("coinsList1")), QStringLiteral("Simulating change giver replacement"));
    QVERIFY(item(QStringLiteral("coinsList1"))->property("checked").toBool());
    QList<int> const fiveToTwoHundred { 5, 10, 20, 50, 100, 200 };
    QTRY_COMPARE(simulatorCoins(), fiveToTwoHundred);
    QCOMPARE(tapForToast(QStringLiteral("coinsList0")), QStringLiteral("Simulating change giver replacement"));
    QVERIFY(!item(QStringLiteral("coinsList1"))->property("checked").toBool());
    QTRY_COMPARE(simulatorCoins(), oneToTwoHundred);
    QTRY_VERIFY_WITH_TIMEOUT(payment()->changeGiverDevice()->operational(), DeviceWaitMs);
}

void TestPaymentSimulatorPanel::escrowAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toast");

    QTest::newRow("changer") << QStringLiteral("changerEscrowButton") << QStringLiteral("Escrow");
    QTest::newRow("cashless") << QStringLiteral("cashless1EscrowButton") << QStringLiteral("Not implemented yet");
    QTest::newRow("bill validator") << QStringLiteral("billEscrowButton") << QStringLiteral("Not implemented yet");
}

void TestPaymentSimulatorPanel::escrowAnswers()
{
    QFETCH(QString, button);
    QFETCH(QString, toast);
    QSignalSpy pressed(payment(), &Payment::changeGiverDeviceEscrowButtonPressed);
    QCOMPARE(tapForToast(button), toast);
    if (button != QLatin1String("changerEscrowButton"))
        return;
    // The changer reports the request at a poll of its master, and the machine pays back and takes money again;
    // a request left pending would hold the devices back in a later case.
    QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, DeviceWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->escrowRequested() && !payment()->deliveryInProgress()
            && !payment()->billValidatorDevice()->isInhibited() && !payment()->changeGiverDevice()->isInhibited(),
        DeviceWaitMs);
}

// A key toggle puts a key into the simulated reader and takes it out, only while the reader is operational; while
// the reader holds one key, the other toggle waits.
void TestPaymentSimulatorPanel::cashlessKeys()
{
    CashlessDevice *device = payment()->cashlessDevice(0);
    QString const key0 = QStringLiteral("cashless1KeyButton0");
    QString const key1 = QStringLiteral("cashless1KeyButton1");
    QCOMPARE(text(key0), QStringLiteral("Ins. key 0"));
    QCOMPARE(text(key1), QStringLiteral("Ins. key 1"));
    // The reader's master brought it up; a reader that is down takes no key.
    QVERIFY(device->operational());
    QVERIFY(item(key0)->isEnabled() && item(key1)->isEnabled());
    device->setOperational(false);
    QVERIFY(!item(key0)->isEnabled() && !item(key1)->isEnabled());
    device->setOperational(true);
    QVERIFY(item(key0)->isEnabled() && item(key1)->isEnabled());
    auto inserted
        = [this] { return onLine<int>([this] { return reader()->currentKey() ? reader()->currentKey()->id : -1; }); };
    QCOMPARE(inserted(), -1);
    QCOMPARE(tapForToast(key1), QStringLiteral("Simulating key insertion"));
    QCOMPARE(text(key1), QStringLiteral("Rem. key 1"));
    QCOMPARE(inserted(), 1);
    // The reader opens the key's session; its master takes the key id from it. The panel hears of the id from the
    // master's thread, through its event loop.
    QTRY_COMPARE_WITH_TIMEOUT(device->keyId(), 1, DeviceWaitMs);
    QTRY_VERIFY(!item(key0)->isEnabled());
    QVERIFY(item(key1)->isEnabled());

    QCOMPARE(tapForToast(key1), QStringLiteral("Simulating key ejection"));
    QCOMPARE(text(key1), QStringLiteral("Ins. key 1"));
    // The reader marks the key taken out until its master ends the session, then lets the key go: read at once,
    // one of the two shows that the ejection reached it.
    QVERIFY(onLine<bool>([this] { return reader()->isKeyRemoved() || !reader()->currentKey(); }));
    // The reader asks to end the session of the key taken out; its master ends it, dropping the key id, and the
    // reader lets the key go.
    QTRY_COMPARE_WITH_TIMEOUT(device->keyId(), -1, DeviceWaitMs);
    QTRY_VERIFY(item(key0)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(inserted(), -1, DeviceWaitMs);
}

// The reader-model choice lists the simulator's models with the reader's own chosen; choosing one changes the
// simulated reader, the fake always-idle one offering its session start and the remote-selection one its request.
void TestPaymentSimulatorPanel::readerModels()
{
    QStringList const models = payment()->debug_cashlessModelStrings();
    int const original = payment()->debug_cashlessModel(0);
    QStringList labels;
    for (int n = 0; QQuickItem *button = item(QStringLiteral("cashless1Model%1").arg(n)); ++n) {
        labels << button->property("text").toString();
        QCOMPARE(button->property("checked").toBool(), n == original);
    }
    QCOMPARE(labels, models);
    QVERIFY(!RootWindowFixture::isShown(item(QStringLiteral("cashless1StartSessionButton"))));
    QVERIFY(!RootWindowFixture::isShown(item(QStringLiteral("cashless1RemoteSelection"))));

    int const fake = int(models.indexOf(QStringLiteral("FakeAlwaysIdle")));
    QVERIFY(tap(QStringLiteral("cashless1Model%1").arg(fake)));
    QCOMPARE(payment()->debug_cashlessModel(0), fake);
    QVERIFY(item(QStringLiteral("cashless1Model%1").arg(fake))->property("checked").toBool());
    QVERIFY(RootWindowFixture::isShown(item(QStringLiteral("cashless1StartSessionButton"))));
    // The reader is up: its session can start.
    QTRY_VERIFY(item(QStringLiteral("cashless1StartSessionButton"))->isEnabled());
    QVERIFY(!RootWindowFixture::isShown(item(QStringLiteral("cashless1RemoteSelection"))));

    int const remote = int(models.indexOf(QStringLiteral("RemoteSel")));
    QVERIFY(tap(QStringLiteral("cashless1Model%1").arg(remote)));
    QCOMPARE(payment()->debug_cashlessModel(0), remote);
    QVERIFY(!RootWindowFixture::isShown(item(QStringLiteral("cashless1StartSessionButton"))));
    QVERIFY(RootWindowFixture::isShown(item(QStringLiteral("cashless1RemoteSelection"))));

    // The standalone application has no model choice.
    QQmlContext *context = m_root->environment()->rootContext();
    bool const standalone = context->contextProperty(QStringLiteral("isStandaloneApp")).toBool();
    context->setContextProperty(QStringLiteral("isStandaloneApp"), true);
    QVERIFY(!RootWindowFixture::isShown(item(QStringLiteral("cashless1ModelChoice"))));
    context->setContextProperty(QStringLiteral("isStandaloneApp"), standalone);
    QVERIFY(RootWindowFixture::isShown(item(QStringLiteral("cashless1ModelChoice"))));

    // Shown again, the choice reads the simulator.
    QVERIFY(payment()->debug_setCashlessModel(0, original));
    QTRY_VERIFY_WITH_TIMEOUT(readerSettled(), DeviceWaitMs);
    RootWindowFixture::call(m_root->find(QStringLiteral("paymentsimulator")), "close");
    RootWindowFixture::call(m_root->find(QStringLiteral("paymentsimulator")), "show");
    QVERIFY(item(QStringLiteral("cashless1Model%1").arg(original))->property("checked").toBool());
    QVERIFY(!item(QStringLiteral("cashless1Model%1").arg(remote))->property("checked").toBool());
}

void TestPaymentSimulatorPanel::optionWord_data()
{
    QTest::addColumn<bool>("noLid");
    QTest::addColumn<int>("sugar");
    QTest::addColumn<int>("cupSize");
    QTest::addColumn<int>("strength");
    QTest::addColumn<int>("option1");
    QTest::addColumn<int>("option2");
    QTest::addColumn<int>("option3");
    QTest::addColumn<int>("word");

    QTest::newRow("nothing") << false << 0 << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("no lid") << true << 0 << 0 << 0 << 0 << 0 << 0 << 2;
    QTest::newRow("sugar 3, cup size 2, no lid") << true << 3 << 2 << 0 << 0 << 0 << 0 << 78;
    QTest::newRow("strength 7") << false << 0 << 0 << 7 << 0 << 0 << 0 << (7 << 7);
    QTest::newRow("option 1") << false << 0 << 0 << 0 << 5 << 0 << 0 << (5 << 10);
    QTest::newRow("option 2") << false << 0 << 0 << 0 << 0 << 6 << 0 << (6 << 13);
    QTest::newRow("option 3") << false << 0 << 0 << 0 << 0 << 0 << 7 << (7 << 16);
    QTest::newRow("everything at most") << true << 7 << 3 << 7 << 7 << 7 << 7 << 0x7fffe;
}

// The option word of the pickers: bit 1 no lid, 2-4 sugar, 5-6 cup size, 7-9 strength, then three options of
// three bits each; bit 0 stays clear.
void TestPaymentSimulatorPanel::optionWord()
{
    QFETCH(bool, noLid);
    QFETCH(int, sugar);
    QFETCH(int, cupSize);
    QFETCH(int, strength);
    QFETCH(int, option1);
    QFETCH(int, option2);
    QFETCH(int, option3);
    QFETCH(int, word);

    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(panel(), "optionWord", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, noLid),
        Q_ARG(QVariant, sugar), Q_ARG(QVariant, cupSize), Q_ARG(QVariant, strength), Q_ARG(QVariant, option1),
        Q_ARG(QVariant, option2), Q_ARG(QVariant, option3)));
    QCOMPARE(result.toInt(), word);
}

// A remote selection set on the pickers goes to the simulated reader, which announces it to the machine.
void TestPaymentSimulatorPanel::remoteSelectionRequest()
{
    QStringList const models = payment()->debug_cashlessModelStrings();
    int const original = payment()->debug_cashlessModel(0);
    // The master takes a remote selection only from a reader configured for it.
    bool const remoteSelection = settings()->cashless1RemoteSelection();
    settings()->setCashless1RemoteSelection(true);
    QVERIFY(settings()->applyPaymentSettings());
    auto restore = qScopeGuard([this, remoteSelection] {
        settings()->setCashless1RemoteSelection(remoteSelection);
        QVERIFY(settings()->applyPaymentSettings());
    });
    QVERIFY(tap(QStringLiteral("cashless1Model%1").arg(models.indexOf(QStringLiteral("RemoteSel")))));
    QString const request = QStringLiteral("cashless1RequestSelectionButton");
    QVERIFY(RootWindowFixture::isShown(item(request)));
    // The new reader answers its first poll with JUST RESET, as a reader put in its place would: its master sets it
    // up and identifies it again, and only a reader that took the remote selection feature offers it.
    CashlessDevice *device = payment()->cashlessDevice(0);
    QTRY_VERIFY_WITH_TIMEOUT(readerSettled(), DeviceWaitMs);
    QVERIFY(device->hasCapability(AbstractPaymentDevice::CapabilityRemoteVend));
    auto ready = [this] {
        return onLine<bool>([this] {
            return reader()->state() == CashlessDeviceSimulator::StateEnabled
                || reader()->state() == CashlessDeviceSimulator::StateIdle;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(ready(), DeviceWaitMs);
    // The request waits for an operational reader.
    device->setOperational(false);
    QVERIFY(!item(request)->isEnabled());
    device->setOperational(true);
    QVERIFY(item(request)->isEnabled());
    int announced = 0;
    QMetaObject::Connection const connection
        = connect(payment(), &Payment::mdbRemoteSelection, this, [&announced] { ++announced; });
    auto disconnectLater = qScopeGuard([connection] { QObject::disconnect(connection); });
    for (int n = 0; n < 4; ++n)
        QVERIFY(tap(QStringLiteral("cashless1ItemNumberPlus")));
    for (int n = 0; n < 3; ++n)
        QVERIFY(tap(QStringLiteral("cashless1SugarPlus")));
    for (int n = 0; n < 3; ++n)
        QVERIFY(tap(QStringLiteral("cashless1CupSizePlus")));
    // The cup size stops at its largest.
    QVERIFY(!tap(QStringLiteral("cashless1CupSizePlus")));
    QVERIFY(tap(QStringLiteral("cashless1CupSizeMinus")));
    QVERIFY(tap(QStringLiteral("cashless1NoLid")));
    QCOMPARE(text(QStringLiteral("cashless1ItemNumberValue")), QStringLiteral("5"));
    QCOMPARE(text(QStringLiteral("cashless1SugarValue")), QStringLiteral("3"));
    QCOMPARE(text(QStringLiteral("cashless1CupSizeValue")), QStringLiteral("2"));
    QVERIFY(item(QStringLiteral("cashless1NoLid"))->property("checked").toBool());

    QVERIFY(tap(request));
    // The reader holds the request until its master polls it out.
    auto const state = onLine<int>([this] { return int(reader()->state()); });
    QVERIFY2(state == CashlessDeviceSimulator::StateRSPendingSelectionRequest
            || state == CashlessDeviceSimulator::StateRSWaiting1stVendReq
            || state == CashlessDeviceSimulator::StateRSWaiting2ndVendReq,
        qPrintable(QString::number(state)));
    QCOMPARE(onLine<int>([this] { return int(reader()->remoteSelection().itemNumber); }), 5);
    QCOMPARE(onLine<int>([this] { return int(reader()->remoteSelection().itemOptions); }), 78);

    // The master announces it to the machine; denied, the reader goes back to waiting.
    QTRY_COMPARE_WITH_TIMEOUT(announced, 1, DeviceWaitMs);
    QCOMPARE(payment()->sendRemoteSelectionDenied(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(ready(), DeviceWaitMs);
    // The reader put back is set up again.
    QVERIFY(payment()->debug_setCashlessModel(0, original));
    QTRY_VERIFY_WITH_TIMEOUT(readerSettled(), DeviceWaitMs);
}

void TestPaymentSimulatorPanel::payBackCredit()
{
    auto changeGiven = [](QSignalSpy const &spy) {
        int given = 0;
        for (QList<QVariant> const &arguments : spy) {
            auto const event = arguments.first().value<Payment::PaymentEvent>();
            if (event.type == Payment::PaymentEventChangeGiven)
                given += event.amount;
        }
        return given;
    };
    // A device being set up shows none of the credit it holds, and only a changer that is up takes the bills'
    // credit to pay it.
    QTRY_VERIFY_WITH_TIMEOUT(
        payment()->changeGiverDevice()->operational() && payment()->billValidatorDevice()->operational(), DeviceWaitMs);
    if (int const left = payment()->totalCredit()) {
        QSignalSpy back(payment(), &Payment::notifyPaymentEvent);
        payment()->giveChange(false);
        QTRY_COMPARE_WITH_TIMEOUT(changeGiven(back), left, DeviceWaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(payment()->totalCredit(), 0, DeviceWaitMs);
}

// One button per displayed bill, the validator's bills as its master reports them; the bills list swaps the
// simulated validator, which its master sets up again, the credit kept.
void TestPaymentSimulatorPanel::billSection()
{
    payBackCredit();
    if (QTest::currentTestFailed())
        return;
    // The validator's master reported the simulator's bills.
    QList<int> values;
    for (Token const *bill : settings()->displayedBillsList())
        values << bill->value();
    QVERIFY(!values.isEmpty());
    for (int n = 0; n < values.size(); ++n)
        QCOMPARE(text(QStringLiteral("billButton%1").arg(n)), QString::number(values.at(n)));
    QVERIFY(!item(QStringLiteral("billButton%1").arg(values.size())));

    // The bills of the type the simulator took in: waiting for its master's next poll, or already counted by it.
    auto insertedBills = [this](int type) {
        return onLine<int>([this, type] {
            Token const *const bill = router()->billValidatorDeviceSimulator()->bills().at(type);
            return bill->insertedCount() + bill->count();
        });
    };
    // The validator takes the bill once its master enabled the bill's type.
    auto typeEnabled = [this] {
        return onLine<bool>([this] { return router()->billValidatorDeviceSimulator()->bills().at(1)->accepted(); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(typeEnabled(), DeviceWaitMs);
    int const before = insertedBills(1);
    int const credit = payment()->credit();
    QCOMPARE(tapForToast(QStringLiteral("billButton1")), QStringLiteral("Inserted coin of type 1 (value 500)"));
    QCOMPARE(insertedBills(1), before + 1);
    // Held in the escrow position, then stacked: the bill's value is the machine's credit.
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), credit + 500, DeviceWaitMs);

    auto simulatorBills = [this] {
        return onLine<QList<int>>([this] {
            QList<int> values;
            for (Token const *bill : router()->billValidatorDeviceSimulator()->bills())
                values << bill->value();
            return values;
        });
    };
    QList<int> const fiveToTen = simulatorBills();
    QList<int> const reported = validatorBills();
    QVERIFY(!reported.isEmpty());
    QCOMPARE(tapForToast(QStringLiteral("billsList1")), QStringLiteral("Simulating bill validator replacement"));
    QVERIFY(item(QStringLiteral("billsList1"))->property("checked").toBool());
    QTRY_VERIFY(simulatorBills() != fiveToTen);
    // The new validator tells its master at the next poll that it was reset; the master sets it up and takes its
    // bills; while it sets it up, the validator shows none of its credit.
    QTRY_VERIFY_WITH_TIMEOUT(
        validatorResetTold() && !validatorBills().isEmpty() && validatorBills() != reported, DeviceWaitMs);
    QCOMPARE(payment()->credit(), credit + 500);
    QCOMPARE(tapForToast(QStringLiteral("billsList0")), QStringLiteral("Simulating bill validator replacement"));
    QVERIFY(!item(QStringLiteral("billsList1"))->property("checked").toBool());
    QTRY_COMPARE(simulatorBills(), fiveToTen);
    QTRY_VERIFY_WITH_TIMEOUT(validatorResetTold() && validatorBills() == reported, DeviceWaitMs);
    // The stacked bill stays the customer's credit through both set-ups.
    QCOMPARE(payment()->credit(), credit + 500);
}

void TestPaymentSimulatorPanel::vendPaidOnThePanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    // What the button credits.
    QTest::addColumn<int>("credit");

    QTest::newRow("bill of 200, change from the changer")
        << QStringLiteral("billButton0") << QStringLiteral("Inserted coin of type 0 (value 200)") << 200;
    QTest::newRow("key 0 on the first reader, approved")
        << QStringLiteral("cashless1KeyButton0") << QStringLiteral("Simulating key insertion") << 250;
}

// A vend of 150 paid with what a button of the panel put in: the bill's 50 left comes back from the changer; the
// reader takes the price off the key, and the key taken out on the panel closes its session.
void TestPaymentSimulatorPanel::vendPaidOnThePanel()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(int, credit);
    constexpr int Price = 150;
    bool const key = button.startsWith(QLatin1String("cashless1"));

    // The amounts of a spy's payment events of one type, and the change they gave.
    auto amounts = [](QSignalSpy const &spy, int type) {
        QList<int> found;
        for (QList<QVariant> const &arguments : spy) {
            auto const event = arguments.first().value<Payment::PaymentEvent>();
            if (event.type == type)
                found << event.amount;
        }
        return found;
    };
    auto changeGiven = [&amounts](QSignalSpy const &spy) {
        QList<int> const given = amounts(spy, Payment::PaymentEventChangeGiven);
        return std::accumulate(given.cbegin(), given.cend(), 0);
    };
    payBackCredit();
    if (QTest::currentTestFailed())
        return;
    CashlessDevice *const device = payment()->cashlessDevice(0);
    if (key) {
        QTRY_VERIFY_WITH_TIMEOUT(readerSettled(), DeviceWaitMs);
        onLine<bool>([this, credit] {
            router()->cashlessKeyWithId(0)->setCredit(credit);
            return true;
        });
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            onLine<bool>([this] { return router()->billValidatorDeviceSimulator()->bills().at(0)->accepted(); }),
            DeviceWaitMs);
    }
    QSignalSpy answered(payment(), &Payment::preAuthorizeVendFinished);
    QSignalSpy events(payment(), &Payment::notifyPaymentEvent);

    QCOMPARE(tapForToast(button), answer);
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), credit, DeviceWaitMs);
    payment()->buySelectedProduct(Price, Price, 0, 7, false);
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, DeviceWaitMs);
    QVERIFY(answered.first().first().toBool());
    QVERIFY(payment()->startVend());
    payment()->onDeliveryFinished();
    payment()->onAllDeliveryFinished();
    QTRY_VERIFY_WITH_TIMEOUT(!payment()->deliveryInProgress(), DeviceWaitMs);
    if (!key) {
        // Paid in one payout or more, as the tubes hold the coins.
        QTRY_COMPARE_WITH_TIMEOUT(changeGiven(events), credit - Price, DeviceWaitMs);
        QCOMPARE(amounts(events, Payment::PaymentEventCashInVend), QList<int> { Price });
        QCOMPARE(payment()->billValidatorDevice()->escrowCredit(-1), 0);
        QCOMPARE(payment()->totalCredit(), 0);
        return;
    }
    QCOMPARE(amounts(events, Payment::PaymentEventCashlessVendApproved), QList<int> { Price });
    QTRY_COMPARE_WITH_TIMEOUT(
        onLine<int>([this] { return router()->cashlessKeyWithId(0)->credit; }), credit - Price, DeviceWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), credit - Price, DeviceWaitMs);
    QCOMPARE(text(button), QStringLiteral("Rem. key 0"));
    QCOMPARE(tapForToast(button), QStringLiteral("Simulating key ejection"));
    QTRY_VERIFY_WITH_TIMEOUT(!device->isCashlessSessionStarted(), DeviceWaitMs);
    QCOMPARE(payment()->credit(), 0);
}

// The desktop customer application's credit setter moves the credit by 20 on the simulated changer.
void TestPaymentSimulatorPanel::creditSetter()
{
    QObject *simulator = m_root->find(QStringLiteral("paymentsimulator"));
    RootWindowFixture::call(simulator, "close");
    m_root->environment()->rootContext()->setContextProperty(QStringLiteral("isDesktopCustomerApp"), true);
    RootWindowFixture::call(simulator, "show");
    QVERIFY(m_root->item(QStringLiteral("paymentCreditSetter"))->isVisible());
    QVERIFY(!panel()->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(acceptsCoins(), ReadyWaitMs);
    int const before = payment()->credit();
    QVERIFY(m_root->click(QStringLiteral("increaseCreditButton")));
    QCOMPARE(toast(), QStringLiteral("Inserted credit (value 20)"));
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), before + 20, DeviceWaitMs);
    QVERIFY(m_root->click(QStringLiteral("decreaseCreditButton")));
    QCOMPARE(toast(), QStringLiteral("Decrease credit (value 20)"));
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), before, DeviceWaitMs);
    RootWindowFixture::call(simulator, "close");
    QVERIFY(!m_root->item(QStringLiteral("paymentCreditSetter"))->isVisible());
}

void TestPaymentSimulatorPanel::sectionsByProtocol_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<bool>("executive");
    QTest::addColumn<bool>("mdb");
    QTest::addColumn<bool>("parallelOnly");

    QTest::newRow("Executive") << int(Payment::GeneralProtocolExe) << true << false << false;
    QTest::newRow("none") << int(Payment::GeneralProtocolNone) << false << false << true;
    QTest::newRow("CCI/CSI") << int(Payment::GeneralProtocolCciCsi) << false << false << false;
    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb) << false << true << false;
}

// The configuration's general protocol chooses the section under the payment mode.
void TestPaymentSimulatorPanel::sectionsByProtocol()
{
    QFETCH(int, protocol);
    QFETCH(bool, executive);
    QFETCH(bool, mdb);
    QFETCH(bool, parallelOnly);

    setProtocol(Payment::PaymentGeneralProtocol(protocol));
    QCOMPARE(int(payment()->generalProtocol()), protocol);
    QVERIFY(RootWindowFixture::isShown(item(QStringLiteral("paymentModeText"))));
    QCOMPARE(RootWindowFixture::isShown(item(QStringLiteral("executiveSection"))), executive);
    QCOMPARE(RootWindowFixture::isShown(item(QStringLiteral("mdbSection"))), mdb);
    QCOMPARE(RootWindowFixture::isShown(item(QStringLiteral("parallelOnlySection"))), parallelOnly);
    if (parallelOnly)
        QCOMPARE(text(QStringLiteral("parallelStatus")), QStringLiteral("Parallel (OK)"));
}

// Without a protocol the parallel validator stands alone: its coins by value, in order, paying the credit.
void TestPaymentSimulatorPanel::parallelWithoutProtocol()
{
    setProtocol(Payment::GeneralProtocolNone);
    QVERIFY(RootWindowFixture::isShown(item(QStringLiteral("parallelOnlySection"))));
    QCOMPARE(text(QStringLiteral("parallelStatus")), QStringLiteral("Parallel (OK)"));
    QCOMPARE(text(QStringLiteral("parallelCoinButton0")), QStringLiteral("10"));
    QCOMPARE(text(QStringLiteral("parallelCoinButton1")), QStringLiteral("20"));
    QCOMPARE(text(QStringLiteral("parallelCoinButton2")), QStringLiteral("50"));
    QVERIFY(!item(QStringLiteral("parallelCoinButton3")));

    int const before = payment()->credit();
    QCOMPARE(tapForToast(QStringLiteral("parallelCoinButton1")), QStringLiteral("Inserted coin of type 1 (value 20)"));
    QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), before + 20, DeviceWaitMs);
    setProtocol(Payment::GeneralProtocolMdb);
}

// The Executive section: fixed coins labelled in the changer's unit, escrow, the keys, the price change and the
// changer's connection, each reaching the Executive simulator.
void TestPaymentSimulatorPanel::executiveSection()
{
    setProtocol(Payment::GeneralProtocolExe);
    ExecutiveChangeGiverDeviceSimulator *executive = router()->executiveChangeGiverDeviceSimulator();
    auto flags = [this, executive] { return onLine<int>([executive] { return int(executive->nibble8FromDevice()); }); };
    QCOMPARE(text(QStringLiteral("executiveStatus")), QStringLiteral("Executive change giver (KO)"));
    int const decimals = payment()->executiveChangeGiverDevice()->decimals();
    QList<int> const values { 5, 10, 20, 50, 100, 200 };
    for (int n = 0; n < values.size(); ++n) {
        QCOMPARE(text(QStringLiteral("executiveCoinButton%1").arg(n)),
            QString::number(values.at(n) / std::pow(10.0, decimals), 'f', decimals));
    }

    // The simulator takes the coin and the escrow request.
    QCOMPARE(tapForToast(QStringLiteral("executiveCoinButton2")), QStringLiteral("Inserted coin of type 2 (value 20)"));
    QCOMPARE(tapForToast(QStringLiteral("executiveEscrowButton")), QStringLiteral("Escrow"));

    QCOMPARE(text(QStringLiteral("executiveKeyButton")), QStringLiteral("Insert key 0"));
    QCOMPARE(tapForToast(QStringLiteral("executiveKeyButton")), QStringLiteral("Simulating key insertion"));
    QCOMPARE(text(QStringLiteral("executiveKeyButton")), QStringLiteral("Remove key 0"));
    QCOMPARE(flags() & 0x0c, 0x08);
    QCOMPARE(tapForToast(QStringLiteral("executiveKeyButton")), QStringLiteral("Simulating key ejection"));
    QCOMPARE(flags() & 0x0c, 0);
    QCOMPARE(text(QStringLiteral("executiveBKeyButton")), QStringLiteral("Insert B key "));
    QCOMPARE(tapForToast(QStringLiteral("executiveBKeyButton")), QStringLiteral("Simulating key insertion"));
    QCOMPARE(text(QStringLiteral("executiveBKeyButton")), QStringLiteral("Remove B key"));
    QCOMPARE(flags() & 0x0c, 0x0c);
    QCOMPARE(tapForToast(QStringLiteral("executiveBKeyButton")), QStringLiteral("Simulating key ejection"));
    QCOMPARE(flags() & 0x0c, 0);

    // The simulator raises its modified-prices flag until its next accepted-data block carries it to the master:
    // the bytes it sends tell that the block went out. Shared: a byte queued before the disconnection may still
    // arrive after the case.
    auto const sent = std::make_shared<QList<uchar>>();
    QMetaObject::Connection const written = connect(
        executive, &ExecutiveChangeGiverDeviceSimulator::executiveByteWritten, this,
        [sent](uchar byte) { *sent << byte; }, Qt::QueuedConnection);
    auto const disconnectWritten = qScopeGuard([written] { QObject::disconnect(written); });
    auto pricesFlagSent = [sent] {
        using Simulator = ExecutiveChangeGiverDeviceSimulator;
        // Accept data, four nibbles of amount, two of scaling factor, one of decimals, the flags, data sync.
        int const flagsAt = 8;
        for (int n = 0; n + flagsAt + 1 < sent->size(); ++n) {
            if (sent->at(n) != Simulator::forgeCmdByte(Executive::CmdAcceptData)
                || sent->at(n + flagsAt + 1) != Simulator::forgeCmdByte(Executive::CmdDataSync))
                continue;
            for (quint8 nibble = 0; nibble < 16; ++nibble) {
                if ((nibble & 0x02) != 0 && sent->at(n + flagsAt) == Simulator::forgeDataByte(nibble))
                    return true;
            }
        }
        return false;
    };
    QVERIFY(tap(QStringLiteral("executivePricesButton")));
    QTRY_VERIFY_WITH_TIMEOUT(pricesFlagSent(), DeviceWaitMs);
    // Carried once, the flag is down again.
    QCOMPARE(flags() & 0x02, 0);

    auto cut = [this, executive] { return onLine<bool>([executive] { return executive->isCommTimeoutActive(); }); };
    QVERIFY(tap(QStringLiteral("executiveConnectionButton")));
    QCOMPARE(text(QStringLiteral("executiveConnectionButton")), QStringLiteral("Connect"));
    QTRY_VERIFY(cut());
    QVERIFY(tap(QStringLiteral("executiveConnectionButton")));
    QCOMPARE(text(QStringLiteral("executiveConnectionButton")), QStringLiteral("Disconnect"));
    QTRY_VERIFY(!cut());
    setProtocol(Payment::GeneralProtocolMdb);
    QTRY_VERIFY_WITH_TIMEOUT(payment()->changeGiverDevice()->operational(), DeviceWaitMs);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestPaymentSimulatorPanel)
#include "tst_paymentsimulatorpanel.moc"
