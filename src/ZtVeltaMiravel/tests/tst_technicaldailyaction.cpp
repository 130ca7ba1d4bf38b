/*
 * Qt Test suite that drives the technician's daily action, user manual and licence pages as a user
 * would, clicking items found by object name in one root window shared by all the tests.
 * initTestCase() starts the program on a prepared configuration, waits for the machine and the
 * coin changer, then loads the menu pages; the test functions follow in the order of their
 * declaration. A typical test puts the machine or the configuration in a known state, opens a page
 * by its menu action, touches it, then compares what is displayed with the program's objects, the
 * stored database values, the toast and the event log. Because machine, configuration and menu
 * persist between tests, whatever a test changes is either put back by a scope guard or set again
 * by the next test that depends on it. The manual tests come last, since they switch the host to
 * another menu.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "FailureCommonList.h"
#include "HardwareSettings.h"
#include "MachineContentGroup.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "TimerScale.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/protocol/mdb/PaymentProtocol_ChangeGiver.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "usermanual/QRCodeWithTitle.h"
#include "usermanual/UserManual.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using FC = FailureCommonList;

namespace {

// Waits on the simulated changer (declared gone after its silence outlasts the master's retries) and on the
// simulated board: generous, as a busy machine slows the payment line's thread and the board's timers alike.
int const DeviceTimeout = 30000;
// The licence browser's folder listings are read on the folder model's own thread.
int const ListingTimeout = 20000;

// Finds a named item below the given one. A null result means that no such item exists, and
// several tests rely on this to assert that a canister column was not created.
QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

// Differs from a lookup: an item can exist, and its properties can be read, while this returns
// false, as for the title of a QR code that has none.
bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// The button of a button row.
QQuickItem *rowButton(QQuickItem *body, QString const &name)
{
    // Two lookups, because the row carries the distinguishing name (such as emptyTube0) while the
    // clickable part inside it is called rowButton.
    return RootWindowFixture::itemIn(row(body, name), QStringLiteral("rowButton"));
}

} // namespace

// The menu frame's flag that the canisters were filled, which the filling page sets (the frame reads it when the
// technician leaves the menu).
class FrameFlags : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isCanisterFilled MEMBER m_canisterFilled NOTIFY isCanisterFilledChanged)

public:
    bool canisterFilled() const { return m_canisterFilled; }
    // Returns the flag to false between tests, or between two actions of one test. The signal goes
    // out even if the flag was false already, so bindings are evaluated again in either case.
    void clear()
    {
        m_canisterFilled = false;
        emit isCanisterFilledChanged();
    }

signals:
    // Besides clear(), a write to the property from QML raises this signal: for a MEMBER property
    // with NOTIFY, Qt emits it when the written value differs from the current one.
    void isCanisterFilledChanged();

private:
    bool m_canisterFilled = false;
};

// The daily action, user manual and licence pages in the program's root window: the cash page over the simulated
// payment line with its changer, the canister levels kept in the machine database, the cleanings on the simulated
// board, the manual's QR codes stored in the configuration group and the licence texts in the program's folder.
class TestTechnicalDailyAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void availability_data();
    void availability();

    void cashManualFillMode();
    void cashTubeLevelsAndEmptying();

    void solidWasteLevel_data();
    void solidWasteLevel();
    void solidWasteReset();

    void fillingColumns();
    void fillingQuantityButtons_data();
    void fillingQuantityButtons();
    void fillingChange_data();
    void fillingChange();
    void fillingWithoutWeight();
    void fillingAllAndEmptyAll();
    void fillingWithoutLevelManagement();

    void cleaningPage();

    void licenses();

    void manualQrCodes();
    void manualQrCodeSettings();
    void manualQrCodeSettingsDiscard();

private:
    // This and the other accessors go through m_root at each call instead of keeping pointers, so
    // they can be used from the construction of the fixture in initTestCase() until
    // cleanupTestCase() resets it.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Machine *machine() const { return m_root->machine(); }
    Payment *payment() const { return m_root->environment()->payment(); }
    ChangeGiverDevice *changer() const { return payment()->changeGiverDevice(); }
    ProgramModelSettings *model() const { return m_root->settings(); }
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    // Joins the event lines into one text, so that a test can look for a fragment without knowing
    // which line holds it or what else that line contains.
    QString events() const { return m_root->logs(LogLevel::Event).join(QLatin1Char('\n')); }
    // The canisters of the configuration, the first ones counted with the level given, the others not counted.
    QList<Canister *> canisters() const { return configuration()->physicalMachine()->canisters(); }
    // Each pair is the full weight and the current content in grams, in the order of the
    // canisters; a canister beyond the end of the list is switched to not counted.
    void setLevels(QList<QPair<int, int>> const &fullAndCurrent);
    // The canister's content as text, read from the machine database and not from the object, in
    // tenths of a gram: 500 g gives "5000".
    QString storedGrams(Canister const *canister);
    QString licensesFolder() const;
    // The VeltaMiravel menu, which places the user manual's pages.
    void useVeltaMiravel()
    {
        // Loads the menu only when another one is in place, so the manual tests share a single
        // load and each can still be run alone. The menu stays loaded afterwards.
        if (m_pages->source() != QLatin1String(TechnicalPagesHost::VeltaMiravel))
            QVERIFY2(m_pages->load(TechnicalPagesHost::VeltaMiravel), qPrintable(m_pages->error()));
    }

    // The pages are built on a reference to the root fixture, so the declaration order matters:
    // members are destroyed in reverse, the pages before the root window they use.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    FrameFlags m_frame;
};

// Brings the program to the state from which every test starts. The steps depend on one another:
// configuration, start, machine ready, changer operational, and the pages last. A failed check
// here makes Qt Test skip all the test functions.
void TestTechnicalDailyAction::initTestCase()
{
    RootWindowOptions options;
    // The callback has to be in the options before the fixture is constructed from them, as the
    // fixture is what prepares the configuration group.
    options.group = [](ConfigurationGroupFixture &group) {
        // The machine's canisters, and a coin changer on the MDB line, prices in cents.
        MachineContentGroup::apply(group);
        // Appended after the content group was applied, so these statements stand behind any that
        // it put in the list itself.
        group.statements << QStringLiteral("UPDATE Physical_Machine SET has_coin = 1")
                         << QStringLiteral("UPDATE General_Settings SET qrcode_mode = 0")
                         << QStringLiteral("UPDATE Espresso_Settings SET brewer_init_on_boot = 0")
                         << QStringLiteral("UPDATE Energy_Saving_State SET energy_mode = 0")
                         << QStringLiteral("UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, "
                                           "currency = 'EUR', validatorEnabled = 0, executiveType = 0");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The payment line's master starts once the machine is ready.
    machine()->setIsFactoryFirstStart(false);
    // Both first start flags are lowered before the loading module is moved on, so that the start
    // heads for the ready state that is awaited next.
    machine()->setIsFieldFirstStart(false);
    m_root->guiManager()->initLoadingModule()->initModule()->nextStep();
    // Kept as a lambda because it is awaited twice: after the start, and again after the heating
    // spell if there is one.
    auto ready = [this] { return machine()->state() == CpuStateMachine::StateReady; };
    QVERIFY(QTest::qWaitFor(ready, 60000));
    // The simulated board heats once shortly after: its dialog covers the pages for that spell.
    if (QTest::qWaitFor([this] { return machine()->state() == CpuStateMachine::StateHeating; }, 3000))
        QVERIFY(QTest::qWaitFor(ready, 60000));
    QVERIFY(payment()->isSimulationEnabled());
    // The changer answers on the payment line's own time, so its operational state is polled
    // before the protocol object is required and before any cash test runs.
    QVERIFY(QTest::qWaitFor([this] { return changer()->operational(); }, DeviceTimeout));
    QVERIFY(payment()->mdbChangeGiverProtocol());
    // Cleanings start once the board took its configuration, which the root window's start does not wait for.
    machine()->erogationManager()->setActuatorBoardConfigured(true);
    // The solid waste entry is hidden for a model without solid waste. This is the base value to
    // which availability() returns after its own change.
    model()->setHasSolidWaste(true);
    // Set before the pages are loaded, so that the name already resolves when their bindings are
    // first evaluated. The object is a member of the test and therefore outlives the root window,
    // which cleanupTestCase() resets.
    m_root->environment()->rootContext()->setContextProperty(QStringLiteral("serviceMenuBase"), &m_frame);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // Warnings gathered during the start and the loading fail the setup at once, instead of being
    // blamed on the first test.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Explicit resets keep the same order as the members' destruction and take the window down while
// the test object, with the flag object that QML refers to, still exists.
void TestTechnicalDailyAction::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
}

// Runs before each test function and, for the data driven ones, before each row. The technician is
// logged in again, and flag, logs and toast mark are renewed, so that the traces of one row do not
// satisfy the checks of the next.
void TestTechnicalDailyAction::init()
{
    QVERIFY(configuration());
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    m_frame.clear();
    m_root->clearLogs();
    m_pages->markToast();
}

// Runs after a failed test too. A failed check returns from the middle of a test, which can leave
// a dialog or the keyboard over the pages, where it would take the clicks of the next test.
void TestTechnicalDailyAction::cleanup()
{
    for (char const *name : { "globalConfirmDialog", "globalKeyboard", "globalKeypad", "cleaningConfirmationDialog",
             "licenseTextDialog" }) {
        // A dialog that was not created is not found and is passed over. close is invoked by name,
        // since these items come from QML and are known here only as QObject.
        if (QObject *item = m_root->find(QString::fromLatin1(name)))
            QMetaObject::invokeMethod(item, "close");
    }
    // A warning fails the test even when all of its own checks held, which brings out binding
    // errors with no visible effect.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Example: { {2000, 500}, {1000, 1000} } leaves canister 0 a quarter full and canister 1 full,
// both counted, and the remaining ones not counted with zero weights. An empty list leaves no
// canister counted.
void TestTechnicalDailyAction::setLevels(QList<QPair<int, int>> const &fullAndCurrent)
{
    QList<Canister *> const list = canisters();
    // A check that fails in a helper returns from the helper alone; the test is marked as failed,
    // but its next statement still runs.
    QVERIFY(list.size() >= fullAndCurrent.size());
    // Goes through all the canisters, not just those given, because the levels of earlier tests
    // persist and would otherwise add columns to the filling page.
    for (int index = 0; index < list.size(); ++index) {
        PowderLevel *level = list.at(index)->threshold();
        bool const counted = index < fullAndCurrent.size();
        level->setEmptyCheckEnabled(counted);
        level->setWeightWhenFull(counted ? fullAndCurrent.at(index).first : 0);
        level->setCurrentGrams(counted ? fullAndCurrent.at(index).second : 0);
        // The threshold within the full weight, as the level settings page keeps it.
        level->setGramsEmptyTreshold(qMin(level->gramsEmptyTreshold(), level->weightWhenFull()));
    }
    // Lets queued work and deferred bindings settle before the test opens a page or reads the
    // database.
    RootWindowFixture::processEvents();
}

QString TestTechnicalDailyAction::storedGrams(Canister const *canister)
{
    return m_pages->storedMachine(
        QStringLiteral("SELECT Canister_dGrams FROM Canister_Level WHERE Canister_ID = %1;").arg(canister->dbId()));
}

QString TestTechnicalDailyAction::licensesFolder() const
{
    // Taken from the context property that QML itself sees, so test and pages look at the same
    // folder. An unset property gives an empty string, which licenses() rules out before it
    // touches the disk.
    return m_root->environment()->rootContext()->contextProperty(QStringLiteral("LicensesPath")).toString();
}

// The cash page is listed twice because two menu actions, one for the daily action and one for the
// payment menu, must show the same texts.
void TestTechnicalDailyAction::entries_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("daily action") << int(MenuItem::ActionDailyAction) << "Daily Action"
                                  << "Cleaning, Filling, Reset levels";
    QTest::newRow("cash, daily") << int(MenuItem::ActionCashAction) << "Cash action"
                                 << "Fill and Empty tubes";
    QTest::newRow("cash, payment") << int(MenuItem::ActionCashActionPaymentMenu) << "Cash action"
                                   << "Fill and Empty tubes";
    QTest::newRow("solid waste") << int(MenuItem::ActionSolidWasteEmpty) << "Empty Solid Waste"
                                 << "Emptying solid waste";
    QTest::newRow("filling") << int(MenuItem::ActionFilling) << "Filling"
                             << "Put ingredients in canisters";
    QTest::newRow("cleaning") << int(MenuItem::ActionCleaning) << "Cleaning / Rinsing"
                              << "Cleaning / Rinsing machine elements";
    QTest::newRow("licenses") << int(MenuItem::ActionLicensesMenu) << "Licenses"
                              << "";
}

// Checks the menu entries alone, without opening their pages. For the icon it is enough that a
// source is set; which picture it is does not matter here.
void TestTechnicalDailyAction::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    MenuItem *item = m_pages->entry(action);
    QVERIFY(item);
    QCOMPARE(item->title(), title);
    QCOMPARE(item->property("subtitle").toString(), subtitle);
    QVERIFY(!item->property("iconSource").toString().isEmpty());
}

// What keeps a page closed, and the reason the technician reads when touching it.
void TestTechnicalDailyAction::availability_data()
{
    // The condition column is a set of words searched with contains(), so one row can combine
    // several: "board boiler" raises the board failure and also reports the boiler as not filled.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("refusal");
    using M = MenuItem;
    QTest::newRow("cash") << int(M::ActionCashAction) << "" << true << false << "";
    QTest::newRow("cash, free vend") << int(M::ActionCashActionPaymentMenu) << "free vend" << false << false
                                     << "Payment module is disabled";
    QTest::newRow("solid waste") << int(M::ActionSolidWasteEmpty) << "" << true << false << "";
    QTest::newRow("solid waste, counter not used")
        << int(M::ActionSolidWasteEmpty) << "waste counter off" << false << false
        << "Solid waste counter management is disabled. Please enable it";
    // Hidden and unavailable are separate answers: for a model without solid waste the entry
    // disappears, yet its availability condition still holds and touching it raises no toast.
    QTest::newRow("solid waste, model without")
        << int(M::ActionSolidWasteEmpty) << "no solid waste" << true << true << "";
    QTest::newRow("cleaning") << int(M::ActionCleaning) << "" << true << false << "";
    QTest::newRow("cleaning, board failure") << int(M::ActionCleaning) << "board" << false << false
                                             << "Not available because of Machine control board error";
    QTest::newRow("cleaning, boiler filling")
        << int(M::ActionCleaning) << "boiler" << false << false
        << "Not available because boiler installation is running, wait until procedure finish";
    // The counterpart of the cleaning rows: the same two conditions that close the cleaning page
    // leave the filling page open.
    QTest::newRow("filling") << int(M::ActionFilling) << "board boiler" << true << false << "";
    // Needs no condition word, because the licence folder does not exist until licenses() creates
    // it; the test body checks this before it goes on.
    QTest::newRow("licenses, no folder") << int(M::ActionLicensesMenu) << "" << false << false
                                         << "Missing licenses info.";
}

void TestTechnicalDailyAction::availability()
{
    QFETCH(int, action);
    QFETCH(QString, condition);
    QFETCH(bool, available);
    QFETCH(bool, hidden);
    QFETCH(QString, refusal);
    MachineSettings *settings = configuration()->machineSettings();
    int const bucket = settings->wasteBucketFull();
    // Created before the first check, so the base state comes back however the test ends. It
    // resets everything a condition can change, whether or not this row changed it, and needs the
    // bucket size read beforehand.
    auto restore = qScopeGuard([this, settings, bucket] {
        payment()->setPaidVend(true);
        settings->setWasteBucketFull(bucket);
        model()->setHasSolidWaste(true);
        machine()->setFailure(FC::FailureActuatorBoard, 0);
        machine()->setIsBoilerFilled(true);
        RootWindowFixture::processEvents();
    });
    // Preconditions: none of the obstacles may be present from the start. If the bucket size
    // already equalled the "not used" value, for instance, the plain solid waste row could not be
    // told from the one with the counter off.
    QVERIFY(machine()->isBoilerFilled());
    QVERIFY(bucket != settings->solidWasteCountNotUsed());
    QVERIFY(!QDir(licensesFolder()).exists());
    if (condition.contains(QLatin1String("free vend")))
        payment()->setPaidVend(false);
    if (condition.contains(QLatin1String("waste counter off")))
        settings->setWasteBucketFull(settings->solidWasteCountNotUsed());
    if (condition.contains(QLatin1String("no solid waste")))
        model()->setHasSolidWaste(false);
    if (condition.contains(QLatin1String("board")))
        machine()->setFailure(FC::FailureActuatorBoard, 1);
    if (condition.contains(QLatin1String("boiler")))
        machine()->setIsBoilerFilled(false);
    // The conditions reach the menu entries through signals and bindings, so pending events are
    // handled before the entry is asked.
    RootWindowFixture::processEvents();
    MenuItem *page = m_pages->entry(action);
    QVERIFY(page);
    QCOMPARE(page->availabilityCondition(), available);
    QCOMPARE(page->isHidden(), hidden);
    // The spy starts after the conditions have settled, so it counts just the toast caused by the
    // request on the next line and none raised by the failure or the boiler change.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    page->availabilityError();
    // Without a signal the toast text is not read at all, so a message left from an earlier row
    // cannot pass for this entry's refusal.
    QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), refusal);
}

// The cash page puts payment into manual fill mode while it is shown, the changer accepting coins into its tubes,
// and leaves it when the technician goes elsewhere.
void TestTechnicalDailyAction::cashManualFillMode()
{
    // The mode must be off at the start, otherwise the first wait below would succeed without the
    // page having done anything.
    PaymentProtocol_ChangeGiver *protocol = payment()->mdbChangeGiverProtocol();
    QVERIFY(!protocol->manualFillMode());
    // Both menu actions are tried, and the second pass also shows that the mode can be entered
    // again after it was left.
    for (int action : { int(MenuItem::ActionCashAction), int(MenuItem::ActionCashActionPaymentMenu) }) {
        QQuickItem *body = open(action);
        QVERIFY(body);
        // The request travels over the payment line, so the mode is polled; the inhibition is read
        // once the protocol has reported the change. The same order applies to the way out.
        QTRY_VERIFY_WITH_TIMEOUT(protocol->manualFillMode(), DeviceTimeout);
        QVERIFY(!changer()->isInhibited());
        // Opening another page is what ends the cash page here; there is no separate step for
        // closing it.
        QVERIFY(open(MenuItem::ActionFilling));
        QTRY_VERIFY_WITH_TIMEOUT(!protocol->manualFillMode(), DeviceTimeout);
        QVERIFY(changer()->isInhibited());
    }
}

// The tube levels and total as the changer reports them, and the emptying of one tube then of all of them on the
// simulated changer.
void TestTechnicalDailyAction::cashTubeLevelsAndEmptying()
{
    QQuickItem *body = open(MenuItem::ActionCashAction);
    QVERIFY(body);
    // The expected texts come from the changer and not from constants, so the test does not depend
    // on the simulated coin set. The list must not be empty, or the loop below would check
    // nothing.
    QStringList const levels = changer()->tubesLevelString();
    QVERIFY(!levels.isEmpty());
    QStringList const texts = TechnicalPagesHost::visibleTexts(body);
    for (QString const &level : levels)
        QVERIFY2(texts.contains(level), qPrintable(level + " in " + texts.join('|')));
    QVERIFY(texts.contains(changer()->tubesTotalContentString()));
    QStringList const tubes = changer()->tubeString();
    QVERIFY(!tubes.isEmpty());
    QVERIFY(texts.contains(QStringLiteral("Empty tubes")));
    // The coin type of each tube row, and a tube that holds coins.
    QList<int> types;
    // The rows of the page are numbered without gaps while coin types are not, so this list
    // translates a row into its type. If type 0 is not routable and types 1 and 2 are, the list is
    // {1, 2} and row 0 stands for type 1.
    for (int type = 0; type < changer()->coinTypeValues().size(); ++type) {
        ChangeGiverDevice::CoinTypeValue const coin = changer()->coinTypeValues().at(type);
        if (coin.routable && coin.value != 0 && coin.value != 255)
            types.append(type);
    }
    // Confirms that the filter picks as many types as the changer names tubes. Without this, the
    // indexes used below could point at the wrong coin.
    QCOMPARE(types.size(), tubes.size());
    // -1 stands for "none found"; the loop stops at the first tube with coins, as emptying one
    // that is already empty would prove nothing.
    int tube = -1;
    for (int index = 0; index < tubes.size() && tube < 0; ++index) {
        if (changer()->coinCountInTube(types.at(index)) > 0)
            tube = index;
    }
    QVERIFY2(tube >= 0, "the simulated changer has no coins in its tubes");
    QVERIFY(texts.contains(tubes.at(tube)));
    QVERIFY(m_root->click(rowButton(body, QStringLiteral("emptyTube%1").arg(tube))));
    QVERIFY(m_pages->toasted(QStringLiteral("Emptying selected tube")));
    // The toast confirms the request; the coins leave the simulated changer later, so the count is
    // polled.
    QTRY_COMPARE_WITH_TIMEOUT(changer()->coinCountInTube(types.at(tube)), 0, DeviceTimeout);
    // True while at least one tube other than the selected one still holds coins. It asks the
    // changer at each call, so it can serve as a wait condition.
    auto othersFull = [this, tube, &types] {
        for (int index = 0; index < types.size(); ++index) {
            if (index != tube && changer()->coinCountInTube(types.at(index)) > 0)
                return true;
        }
        return false;
    };
    // Shows that the single emptying left other coins alone, and also that the emptying of all
    // tubes still has something to do.
    QVERIFY(othersFull());
    m_pages->markToast();
    // The changer takes a new emptying once the last one is over: the technician touches again until it starts.
    for (int attempt = 0; attempt < 10 && othersFull(); ++attempt) {
        QVERIFY(m_root->click(rowButton(body, QStringLiteral("emptyTubes"))));
        QVERIFY(m_pages->toasted(QStringLiteral("Emptying tubes")));
        if (QTest::qWaitFor([&] { return !othersFull(); }, 3000))
            break;
    }
    // An emptying that started late in the touches may still be running.
    QTRY_VERIFY_WITH_TIMEOUT(!othersFull(), DeviceTimeout);
    // The page follows the changer's report.
    QTRY_VERIFY_WITH_TIMEOUT(
        TechnicalPagesHost::visibleTexts(body).contains(changer()->tubesTotalContentString()), DeviceTimeout);
}

void TestTechnicalDailyAction::solidWasteLevel_data()
{
    // The warning and full flags are tried separately because either one alone must turn the text
    // dark red. The colours are written in lower case, the form in which QColor::name() returns
    // them.
    QTest::addColumn<bool>("warning");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("colour");
    QTest::newRow("normal") << false << false << "#006400";
    QTest::newRow("warning") << true << false << "#8b0000";
    QTest::newRow("full") << false << true << "#8b0000";
}

// The bin's level in percent, dark red once the waste warns or is full.
void TestTechnicalDailyAction::solidWasteLevel()
{
    QFETCH(bool, warning);
    QFETCH(bool, full);
    QFETCH(QString, colour);
    // Both flags are lowered whichever was raised, so the next row and the reset test start from a
    // normal bin.
    auto restore = qScopeGuard([this] {
        machine()->setIsSolidWasteWarning(false);
        machine()->setIsSolidWasteFull(false);
    });
    machine()->setIsSolidWasteWarning(warning);
    machine()->setIsSolidWasteFull(full);
    QQuickItem *body = open(MenuItem::ActionSolidWasteEmpty);
    QVERIFY(body);
    QQuickItem *percent = row(body, QStringLiteral("solidWastePercent"));
    QVERIFY(shown(percent));
    // The expected number is taken from the machine at this moment, since this test sets the flags
    // and not the counter.
    QCOMPARE(percent->property("text").toString(), QStringLiteral("%1%").arg(machine()->percentOfSolidWaste()));
    QCOMPARE(percent->property("color").value<QColor>().name(), colour);
    // Compared with the model's own answer, so the check holds for models with and without the
    // coffee pad waste.
    QCOMPARE(shown(row(body, QStringLiteral("coffeePad"))), model()->isCoffeePadWasteVisible());
}

// The reset empties the counter, writes its event line and says so.
void TestTechnicalDailyAction::solidWasteReset()
{
    MachineSettings *settings = configuration()->machineSettings();
    // A bucket size of 1 would not do: halved as an integer it gives 0 and the bin would start
    // empty. A size of 40 gives a count of 20.
    QVERIFY(settings->wasteBucketFull() > 1);
    machine()->setSolidWasteCount(settings->wasteBucketFull() / 2);
    QVERIFY(machine()->percentOfSolidWaste() > 0);
    QQuickItem *body = open(MenuItem::ActionSolidWasteEmpty);
    QVERIFY(body);
    QQuickItem *percent = row(body, QStringLiteral("solidWastePercent"));
    // The text is checked before the click as well, so that the 0% afterwards is known to be a
    // change on the page.
    QCOMPARE(percent->property("text").toString(), QStringLiteral("%1%").arg(machine()->percentOfSolidWaste()));
    QVERIFY(m_root->click(row(body, QStringLiteral("resetSolidWaste"))));
    QVERIFY(m_pages->toasted(QStringLiteral("Solid waste reset succeed")));
    QCOMPARE(machine()->solidWasteCount(), 0);
    QCOMPARE(percent->property("text").toString(), QStringLiteral("0%"));
    QVERIFY2(events().contains(QStringLiteral("Reset solid waste")), qPrintable(events()));
}

// One column per counted canister: its name, level and grams against the full weight.
void TestTechnicalDailyAction::fillingColumns()
{
    // 500 g of 2000 g is the 25 % expected below, and 1000 g of 1000 g the 100 %. Two counted
    // canisters must give columns 0 and 1, and no column 2.
    setLevels({ { 2000, 500 }, { 1000, 1000 } });
    QQuickItem *body = open(MenuItem::ActionFilling);
    QVERIFY(body);
    QList<Canister *> const list = canisters();
    QVERIFY(shown(row(body, QStringLiteral("fillingCanister0"))));
    QVERIFY(shown(row(body, QStringLiteral("fillingCanister1"))));
    QVERIFY(!row(body, QStringLiteral("fillingCanister2")));
    QQuickItem *first = row(body, QStringLiteral("fillingCanister0"));
    QStringList const texts = TechnicalPagesHost::visibleTexts(first);
    QVERIFY2(texts.contains(list.at(0)->name()), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("25 %")));
    QVERIFY(texts.contains(QStringLiteral("500 gr. / 2000 gr.")));
    QVERIFY(TechnicalPagesHost::visibleTexts(row(body, QStringLiteral("fillingCanister1")))
                .contains(QStringLiteral("100 %")));
    QVERIFY(shown(row(body, QStringLiteral("fillAll"))));
    QVERIFY(shown(row(body, QStringLiteral("emptyAll"))));
    QVERIFY(!shown(row(body, QStringLiteral("enableLevelManagement"))));
    // A level changed elsewhere shows at once.
    list.at(0)->threshold()->setCurrentGrams(1500);
    // Read from the same column item as before, without opening the page again: the text must
    // follow the level object by itself.
    QVERIFY(TechnicalPagesHost::visibleTexts(first).contains(QStringLiteral("1500 gr. / 2000 gr.")));
}

void TestTechnicalDailyAction::fillingQuantityButtons_data()
{
    // The limits are inclusive: 400 g allows neither button, 800 g just the half kilogram, and
    // exactly 1000 g allows both.
    QTest::addColumn<int>("full");
    QTest::addColumn<bool>("half");
    QTest::addColumn<bool>("one");
    QTest::newRow("400 g") << 400 << false << false;
    QTest::newRow("800 g") << 800 << true << false;
    QTest::newRow("1000 g") << 1000 << true << true;
}

// The quantity buttons need the weight they preset; "Full" presets the full weight.
void TestTechnicalDailyAction::fillingQuantityButtons()
{
    QFETCH(int, full);
    QFETCH(bool, half);
    QFETCH(bool, one);
    // The canister starts empty, so the full weight is also the quantity that is missing.
    setLevels({ { full, 0 } });
    QQuickItem *body = open(MenuItem::ActionFilling);
    QVERIFY(body);
    QQuickItem *column = row(body, QStringLiteral("fillingCanister0"));
    QVERIFY(column);
    QQuickItem *quantity = row(column, QStringLiteral("quantity"));
    QVERIFY(shown(quantity));
    // The selector's range follows the canister's full weight, whereas its step of 50 is the same
    // in all rows.
    QCOMPARE(quantity->property("max").toInt(), full);
    QCOMPARE(quantity->property("stepValue").toInt(), 50);
    QCOMPARE(row(column, QStringLiteral("halfKilogram"))->isEnabled(), half);
    QCOMPARE(row(column, QStringLiteral("oneKilogram"))->isEnabled(), one);
    QQuickItem *add = row(column, QStringLiteral("addQuantity"));
    // Clicked just where the button is enabled. Choosing a quantity changes the selector and the
    // button captions; the canister itself is changed by the add and subtract buttons.
    if (half) {
        QVERIFY(m_root->click(row(column, QStringLiteral("halfKilogram"))));
        QCOMPARE(quantity->property("value").toInt(), 500);
        QCOMPARE(add->property("text").toString(), QStringLiteral("+0.5kgr."));
    }
    QVERIFY(shown(row(column, QStringLiteral("fullWeight"))));
    QVERIFY(m_root->click(row(column, QStringLiteral("fullWeight"))));
    QCOMPARE(quantity->property("value").toInt(), full);
    // The caption is in kilograms. Dividing by 1000.0 keeps the fraction, and arg() drops trailing
    // zeros: 400 gives "+0.4kgr." and 1000 gives "+1kgr.".
    QCOMPARE(add->property("text").toString(), QStringLiteral("+%1kgr.").arg(full / 1000.0));
    QCOMPARE(row(column, QStringLiteral("subtractQuantity"))->property("text").toString(),
        QStringLiteral("-%1kgr.").arg(full / 1000.0));
}

void TestTechnicalDailyAction::fillingChange_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QByteArray>("quantityButton");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("event");
    // 300 - 500 would be -200 and is held at 0; two rows below, 1800 + 1000 would be 2800 and is
    // held at the full 2000. In both cases toast and event name the quantity chosen, not the
    // smaller amount really moved.
    QTest::newRow("subtract, not below 0") << 300 << QByteArray("halfKilogram") << false << 0 << "Subtract 0.5kgr. %1"
                                           << "Emptying %1 canister: -0.5kgr.";
    QTest::newRow("subtract") << 1800 << QByteArray("oneKilogram") << false << 800 << "Subtract 1kgr. %1"
                              << "Emptying %1 canister: -1kgr.";
    QTest::newRow("add") << 300 << QByteArray("halfKilogram") << true << 800 << "Add 0.5kgr. %1"
                         << "Filling %1 canister: +0.5kgr.";
    QTest::newRow("add, not above full") << 1800 << QByteArray("oneKilogram") << true << 2000 << "Add 1kgr. %1"
                                         << "Filling %1 canister: +1kgr.";
    // An empty button name means that no quantity is picked. The level must then stay as it was,
    // and the empty event column tells the test to expect neither an event line nor the filled
    // flag.
    QTest::newRow("no quantity") << 300 << QByteArray() << true << 300 << "Select quantity first"
                                 << "";
}

// Adding or taking away the chosen quantity: the level kept in the machine database, the toast, the event line
// and the menu's filled flag.
void TestTechnicalDailyAction::fillingChange()
{
    QFETCH(int, current);
    QFETCH(QByteArray, quantityButton);
    QFETCH(bool, adding);
    QFETCH(int, expected);
    QFETCH(QString, toast);
    QFETCH(QString, event);
    setLevels({ { 2000, current } });
    Canister *canister = canisters().at(0);
    // The levels set by the test must be in the database already, in tenths of a gram (300 g as
    // 3000), so that the later comparison shows the effect of the click alone.
    QCOMPARE(storedGrams(canister), QString::number(current * 10));
    QQuickItem *body = open(MenuItem::ActionFilling);
    QVERIFY(body);
    QQuickItem *column = row(body, QStringLiteral("fillingCanister0"));
    QVERIFY(column);
    if (!quantityButton.isEmpty())
        QVERIFY(m_root->click(row(column, QString::fromLatin1(quantityButton))));
    // Cleared after the page is open, so the event checks see what the click writes and not lines
    // from the preparation.
    m_root->clearLogs();
    QVERIFY(m_root->click(row(column, adding ? QStringLiteral("addQuantity") : QStringLiteral("subtractQuantity"))));
    // The message without an event has no place marker for the name, and arg() on such a text
    // would make Qt print a warning, so it is compared as it stands.
    QVERIFY(m_pages->toasted(event.isEmpty() ? toast : toast.arg(canister->name())));
    // The level object and the database are checked separately: the first is what the page
    // displays, the second what remains after a restart.
    QCOMPARE(canister->threshold()->currentGrams(), expected);
    QCOMPARE(storedGrams(canister), QString::number(expected * 10));
    // The flag is expected for subtracting as well as for adding; a touch without a chosen
    // quantity must leave it down.
    QCOMPARE(m_frame.canisterFilled(), !event.isEmpty());
    if (event.isEmpty())
        QVERIFY(!events().contains(QStringLiteral("canister")));
    else
        QVERIFY2(events().contains(event.arg(canister->name())), qPrintable(events()));
}

// Without a full weight the column sends the technician to the canister level settings; nothing to pick.
void TestTechnicalDailyAction::fillingWithoutWeight()
{
    // The canister is counted but has a full weight of 0, so its column exists, unlike that of a
    // canister that is not counted.
    setLevels({ { 0, 0 } });
    QQuickItem *body = open(MenuItem::ActionFilling);
    QVERIFY(body);
    QQuickItem *column = row(body, QStringLiteral("fillingCanister0"));
    QVERIFY(column);
    QVERIFY(!shown(row(column, QStringLiteral("quantity"))));
    QVERIFY(!shown(row(column, QStringLiteral("fullWeight"))));
    // The half kilogram button is still found but disabled, while the selector and the "Full"
    // button are not shown.
    QVERIFY(!row(column, QStringLiteral("halfKilogram"))->isEnabled());
    QStringList const texts = TechnicalPagesHost::visibleTexts(column);
    QVERIFY2(texts.contains(QStringLiteral("Set weight of canister before")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("Error: weight of canister=0!")));
    QVERIFY(m_root->click(row(column, QStringLiteral("weightError"))));
    // The click leads to another menu entry, and the tree's current item is polled until it has
    // moved there.
    QTRY_COMPARE(m_pages->tree()->currentItem(), m_pages->entry(MenuItem::ActionCanisterLevelSettings));
}

// Filling or emptying every counted canister at once, kept in the machine database.
void TestTechnicalDailyAction::fillingAllAndEmptyAll()
{
    // Different full weights and contents, so that filling has to use each canister's own weight:
    // the results must be 2000 g and 1000 g.
    setLevels({ { 2000, 500 }, { 1000, 100 } });
    QList<Canister *> const list = canisters();
    QQuickItem *body = open(MenuItem::ActionFilling);
    QVERIFY(body);
    QVERIFY(m_root->click(row(body, QStringLiteral("fillAll"))));
    QCOMPARE(list.at(0)->threshold()->currentGrams(), 2000);
    QCOMPARE(list.at(1)->threshold()->currentGrams(), 1000);
    // 1000 g in tenths of a gram.
    QCOMPARE(storedGrams(list.at(1)), QStringLiteral("10000"));
    QVERIFY(m_frame.canisterFilled());
    QVERIFY(TechnicalPagesHost::visibleTexts(row(body, QStringLiteral("fillingCanister0")))
                .contains(QStringLiteral("100 %")));
    // Lowered between the two actions; otherwise the flag set by filling would still be up and the
    // check after emptying would pass by itself.
    m_frame.clear();
    QVERIFY(m_root->click(row(body, QStringLiteral("emptyAll"))));
    QCOMPARE(list.at(0)->threshold()->currentGrams(), 0);
    QCOMPARE(list.at(1)->threshold()->currentGrams(), 0);
    QCOMPARE(storedGrams(list.at(0)), QStringLiteral("0"));
    QVERIFY(m_frame.canisterFilled());
}

// No counted canister: the page offers the canister level management instead of the columns.
void TestTechnicalDailyAction::fillingWithoutLevelManagement()
{
    // With an empty list every canister is switched to not counted, so there is no column to build
    // and the button for filling all is not shown.
    setLevels({});
    QQuickItem *body = open(MenuItem::ActionFilling);
    QVERIFY(body);
    QVERIFY(!row(body, QStringLiteral("fillingCanister0")));
    QVERIFY(!shown(row(body, QStringLiteral("fillAll"))));
    QQuickItem *enable = row(body, QStringLiteral("enableLevelManagement"));
    QVERIFY(shown(enable));
    QCOMPARE(enable->property("text").toString(), QStringLiteral("Enable canister level management"));
    QVERIFY(m_root->click(enable));
    QTRY_COMPARE(m_pages->tree()->currentItem(), m_pages->entry(MenuItem::ActionCanisterLevelSettings));
}

// The cleaning page holds the shared cleaning buttons: a mixer rinsing runs on the simulated board. Save and
// Discard only where the model lets the doses be set.
void TestTechnicalDailyAction::cleaningPage()
{
    // The cast gives null if the entry is not a page, so the check below covers both a missing
    // entry and one of another type.
    auto *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionCleaning));
    QVERIFY(page);
    QCOMPARE(page->saveDiscardVisible(), model()->hasCleaningDoseSettable());
    QQuickItem *body = open(MenuItem::ActionCleaning);
    QVERIFY(body);
    m_root->waitForFrame();
    QQuickItem *mixer = row(body, QStringLiteral("mixerRinsing"));
    QVERIFY(shown(mixer));
    QVERIFY(TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("Click on an icon to start")));
    QVERIFY(m_root->click(mixer));
    // The click on the icon does not start the rinsing; it opens a confirmation, and the cleaning
    // begins with its confirm button.
    QVERIFY(m_pages->dialogShown("cleaningConfirmationDialog"));
    QQuickItem *dialog = m_root->item(QStringLiteral("cleaningConfirmationDialog"));
    // Shortens the scaled timers for the cleaning. It is set just before the confirmation and
    // stays in force through all the waits below; the guard sets the factor back to 1 even if one
    // of them fails.
    TimerScale::setFactor(0.05);
    auto restore = qScopeGuard([] { TimerScale::setFactor(1); });
    QVERIFY(m_root->click(dialog, QStringLiteral("confirmButton")));
    QVERIFY(m_pages->toasted(QStringLiteral("Cleaning in progress")));
    // Read right after the toast, without polling: the rinsing state must be set by the time the
    // message is out.
    QVERIFY(machine()->isRinsing());
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), DeviceTimeout);
    // Not dispensing yet is not done: the board may not have begun the rinse. The cleaning runs until its last
    // dispensing, with the root window's cleaning dialog over the pages; the pages are free again once the machine
    // is back at ready, still at the scaled times.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isCleaningRunning(), DeviceTimeout);
    // The cast makes both sides an int, since QCOMPARE needs operands of one type.
    QTRY_COMPARE_WITH_TIMEOUT(machine()->state(), int(CpuStateMachine::StateReady), DeviceTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown("cleaningDialog"), DeviceTimeout);
    machine()->setModule(CleaningSettings::RinsingNotValid);
}

// The licence texts of the program's folder: folders to open, a file's text in a closable dialog titled with its
// folder, the browser back at the folder's root each time the page shows.
void TestTechnicalDailyAction::licenses()
{
    // The path check that follows compares cleaned paths and adds a slash to the root, so a
    // sibling folder whose name merely begins like the root's does not count as lying inside it.
    QString const folder = licensesFolder();
    QVERIFY(!folder.isEmpty());
    // The test's own application folder.
    QVERIFY2(
        QDir::cleanPath(folder).startsWith(QDir::cleanPath(m_root->rootPath()) + QLatin1Char('/')), qPrintable(folder));
    // Registered after the path check, because it deletes recursively. The path is captured by
    // value, and the guard removes the files even when a later check fails.
    auto removeFolder = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/libexample1")));
    {
        // The inner block ends the life of both files before the browser runs: their destructors
        // close them and flush the text. Opening the second one for writing is enough to create it
        // with no content.
        QFile text(folder + QStringLiteral("/libexample1/copyright"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nLicense: LGPL-3\n");
        QFile empty(folder + QStringLiteral("/libexample1/empty"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    // The folder is looked for again once the technician moves in the menu.
    QVERIFY(open(MenuItem::ActionFilling));
    MenuItem *entry = m_pages->entry(MenuItem::ActionLicensesMenu);
    // The entry was refused while the folder was missing; its condition turns true once the folder
    // has been found, which is polled.
    QTRY_VERIFY(entry->availabilityCondition());
    QQuickItem *body = open(MenuItem::ActionLicensesMenu);
    QVERIFY(body);
    QQuickItem *browser = row(body, QStringLiteral("licensesBrowser"));
    QVERIFY(shown(browser));
    m_root->waitForFrame();
    QTRY_VERIFY_WITH_TIMEOUT(row(browser, QStringLiteral("fileEntry0")), ListingTimeout);
    // An exact comparison: at the root there is one entry, in brackets as a folder, and no ".." to
    // climb above the licence folder.
    QCOMPARE(TechnicalPagesHost::visibleTexts(browser), QStringList { QStringLiteral("[libexample1]") });
    QVERIFY(m_root->click(row(browser, QStringLiteral("fileEntry0"))));
    QTRY_VERIFY_WITH_TIMEOUT(
        TechnicalPagesHost::visibleTexts(browser).contains(QStringLiteral("copyright")), ListingTimeout);
    // The entries: "..", then the files by name (the folder's own "." entry hidden).
    QCOMPARE(TechnicalPagesHost::visibleTexts(browser).indexOf(QStringLiteral("copyright")), 1);
    // Finds an entry by its text, as its index depends on sorting. It counts up from fileEntry0,
    // stops at the first missing number and returns null if no entry carries the name; the whole
    // text must match, not a part of it.
    auto const fileEntry = [this, browser](QString const &name) -> QQuickItem * {
        for (int i = 0; QQuickItem *item = row(browser, QStringLiteral("fileEntry%1").arg(i)); ++i) {
            if (TechnicalPagesHost::visibleTexts(item).contains(name))
                return item;
        }
        return nullptr;
    };
    QVERIFY(fileEntry(QStringLiteral("copyright")));
    QVERIFY(m_root->click(fileEntry(QStringLiteral("copyright"))));
    QTRY_VERIFY(m_pages->dialogShown("licenseTextDialog"));
    QQuickItem *dialog = m_root->item(QStringLiteral("licenseTextDialog"));
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("libexample1/copyright"));
    QQuickItem *text = m_root->item(QStringLiteral("licenseText"));
    QVERIFY(text->property("text").toString().contains(QStringLiteral("License: LGPL-3")));
    QVERIFY(text->property("readOnly").toBool());
    // The browser's selection goes with the dialog: set while the text is open, and cleared once
    // the dialog is closed.
    QVERIFY(browser->property("isFileSelected").toBool());
    QVERIFY(m_root->click(dialog, QStringLiteral("dialogCloseButton")));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!browser->property("isFileSelected").toBool());
    // A file without text.
    QVERIFY(m_root->click(fileEntry(QStringLiteral("empty"))));
    // The dialog item found earlier is used again: it was hidden by the close button, not
    // destroyed.
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("libexample1/empty"));
    QCOMPARE(text->property("text").toString(), QStringLiteral("No content loaded"));
    // Shown again, the page is back at the folder's root without the dialog.
    QVERIFY(open(MenuItem::ActionFilling));
    // The dialog was left open on purpose, so this shows that leaving the page closes it.
    QVERIFY(!dialog->isVisible());
    // Page and browser are looked up again rather than reusing the earlier pointers, which belong
    // to the previous showing of the page.
    body = open(MenuItem::ActionLicensesMenu);
    QVERIFY(body);
    browser = row(body, QStringLiteral("licensesBrowser"));
    QTRY_COMPARE_WITH_TIMEOUT(
        TechnicalPagesHost::visibleTexts(browser), QStringList { QStringLiteral("[libexample1]") }, ListingTimeout);
    // Gone again: the entry says so.
    removeFolder.dismiss();
    // Done by hand here, with the guard dismissed, because the entry still has to be checked after
    // the folder is gone.
    QDir(folder).removeRecursively();
    QVERIFY(open(MenuItem::ActionFilling));
    QTRY_VERIFY(!entry->availabilityCondition());
}

// The manual's QR codes, each under its title when it has one, from the VeltaMiravel menu that places them.
void TestTechnicalDailyAction::manualQrCodes()
{
    useVeltaMiravel();
    UserManual *manual = m_root->environment()->userManual();
    QVERIFY(manual);
    // Three codes for three cases: title and address, address alone, and title alone. A cell is
    // expected for each, with the absent part not shown.
    manual->setQRCodes(
        { new QRCodeWithTitle(QStringLiteral("Cleaning"), QStringLiteral("https://manual.example/clean")),
            new QRCodeWithTitle(QString(), QStringLiteral("https://manual.example/index")),
            new QRCodeWithTitle(QStringLiteral("Spare parts"), QString()) });
    QVERIFY(manual->save());
    MenuItem *entry = m_pages->entry(MenuItem::ActionManualQRCode);
    QVERIFY(entry);
    QCOMPARE(entry->title(), QStringLiteral("Manual QR Code"));
    QCOMPARE(m_pages->entry(MenuItem::ActionDocumentation)->title(), QStringLiteral("Manual"));
    QCOMPARE(m_pages->entry(MenuItem::ActionDocumentation)->property("subtitle").toString(),
        QStringLiteral("Technical documentation"));
    QQuickItem *body = open(MenuItem::ActionManualQRCode);
    QVERIFY(body);
    struct Cell
    {
        QString title;
        QString data;
    };
    // The same three codes in the same order, as the cells are numbered by their position in the
    // list.
    QList<Cell> const cells { { QStringLiteral("Cleaning"), QStringLiteral("https://manual.example/clean") },
        { QString(), QStringLiteral("https://manual.example/index") }, { QStringLiteral("Spare parts"), QString() } };
    for (int index = 0; index < cells.size(); ++index) {
        QQuickItem *cell = row(body, QStringLiteral("qrCodeCell%1").arg(index));
        QVERIFY(cell);
        QQuickItem *title = row(cell, QStringLiteral("qrCodeTitle"));
        QQuickItem *image = row(cell, QStringLiteral("qrCodeImage"));
        QCOMPARE(shown(title), !cells.at(index).title.isEmpty());
        // Checked for the untitled code too: the title item exists in its cell but is not shown,
        // and its text is empty.
        QCOMPARE(title->property("text").toString(), cells.at(index).title);
        QCOMPARE(shown(image), !cells.at(index).data.isEmpty());
        if (!cells.at(index).data.isEmpty()) {
            QCOMPARE(
                image->property("source").toUrl(), QUrl(QStringLiteral("image://qrcodeimage/") + cells.at(index).data));
            // 1 is the Ready status of a QML Image. It is polled because an image can still be
            // loading when its source is already set; reaching it shows that the provider
            // delivered a picture.
            QTRY_COMPARE(image->property("status").toInt(), 1);
        }
    }
    m_root->waitForFrame();
    QVERIFY(!m_pages->picture(QStringLiteral("manualqrcode")).isEmpty());
}

// Editing a title and an address: the page is modified until saved; Save stores the codes in the group.
void TestTechnicalDailyAction::manualQrCodeSettings()
{
    useVeltaMiravel();
    UserManual *manual = m_root->environment()->userManual();
    manual->setQRCodes(
        { new QRCodeWithTitle(QStringLiteral("Cleaning"), QStringLiteral("https://manual.example/clean")),
            new QRCodeWithTitle(QStringLiteral("Index"), QStringLiteral("https://manual.example/index")) });
    QVERIFY(manual->save());
    QQuickItem *body = open(MenuItem::ActionManualQRCodeSettings);
    QVERIFY(body);
    // Fields are numbered from 0, and so are their labels, so this is the second code; editing it
    // shows that the first one is left alone.
    QQuickItem *title = row(body, QStringLiteral("qrCodeTitle1"));
    QQuickItem *url = row(body, QStringLiteral("qrCodeUrl1"));
    QVERIFY(shown(title) && shown(url));
    QCOMPARE(title->property("label").toString(), QStringLiteral("Title 1"));
    QCOMPARE(url->property("label").toString(), QStringLiteral("URL 1"));
    QCOMPARE(title->property("textFieldText").toString(), QStringLiteral("Index"));
    QCOMPARE(url->property("maximumLength").toInt(), 255);
    // Must be false on opening, so that the true value after typing comes from the edit.
    QVERIFY(!body->property("modified").toBool());
    QVERIFY(m_root->click(row(title, QStringLiteral("rowTextField"))));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Parts")));
    QVERIFY(body->property("modified").toBool());
    QVERIFY(m_root->click(row(url, QStringLiteral("rowTextField"))));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("https://manual.example/parts")));
    // Still the old rows: the edits live in the page until it is saved. The result has one line
    // per row with the columns parted by "|", and ordering by rowid keeps the order in which the
    // codes were stored.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT title, data FROM UserManual_QRCodes ORDER BY rowid;")),
        QStringLiteral("Cleaning|https://manual.example/clean\nIndex|https://manual.example/index"));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT title, data FROM UserManual_QRCodes ORDER BY rowid;")),
        QStringLiteral("Cleaning|https://manual.example/clean\nParts|https://manual.example/parts"));
    // Saving updates the manual's objects as well as the table, so other pages see the new title
    // without reloading.
    QCOMPARE(manual->codes().at(1)->title(), QStringLiteral("Parts"));
    QVERIFY(!body->property("modified").toBool());
}

// Discard puts the fields back; nothing is stored.
void TestTechnicalDailyAction::manualQrCodeSettingsDiscard()
{
    useVeltaMiravel();
    UserManual *manual = m_root->environment()->userManual();
    manual->setQRCodes(
        { new QRCodeWithTitle(QStringLiteral("Cleaning"), QStringLiteral("https://manual.example/clean")) });
    // The code is stored before the page opens, so the last query has a known row to compare with.
    QVERIFY(manual->save());
    QQuickItem *body = open(MenuItem::ActionManualQRCodeSettings);
    QVERIFY(body);
    QQuickItem *title = row(body, QStringLiteral("qrCodeTitle0"));
    QVERIFY(m_root->click(row(title, QStringLiteral("rowTextField"))));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Changed")));
    QVERIFY(body->property("modified").toBool());
    // Invoked by name, because the function belongs to the QML page.
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(title->property("textFieldText").toString(), QStringLiteral("Cleaning"));
    // The field, the manual's object and the stored row are checked one after the other, since the
    // edit must have reached none of them for good.
    QCOMPARE(manual->codes().at(0)->title(), QStringLiteral("Cleaning"));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT title FROM UserManual_QRCodes;")), QStringLiteral("Cleaning"));
}

// Both classes with Q_OBJECT are defined in this source file and not in a header, so the code that
// moc generates for them has to be included here, after their definitions.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalDailyAction)
#include "tst_technicaldailyaction.moc"
