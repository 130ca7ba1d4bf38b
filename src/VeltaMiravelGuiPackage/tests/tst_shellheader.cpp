/*
 * Brings payment, machine, door and settings objects of one running shell into a given situation
 * and checks what the header then shows and what its buttons and logo do. The simulated cup sensor
 * is steered through a file in a temporary folder, which is written before the fixture starts. The
 * fixture serves the whole run: init shows the prices and returns to the first page, and cleanup
 * takes back vend modes, reservation, card session, dispensing and message. Failures, door, web
 * pages and selection mode are not covered there, so the cases that touch them undo that
 * themselves. Changes that arrive late are polled, the others are compared directly.
 */
#include "Clock.h"
#include "CustomerPackageFixture.h"

#include "FailureCommonList.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "dadd/AbstractDoorDevice.h"
#include "dadd/DeliveryAreaDoorDeviceManager.h"
#include "erogation/ErogationManager.h"
#include "guicustomization/GuiCustomization.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/AbstractMultiCupDevice.h"
#include "machine/multicup/MultiCupDevice.h"
#include "machine/multicup/MulticupManager.h"
#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "userselection/UserSelectionManager.h"
#include "webview/HostRelativeUrl.h"
#include "webview/WebViews.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

// The shell's header: the credit by vend mode, the status lines, the clock, the logo held for the technician
// menu, the cashless messages and the buttons beside the logo.
class TestShellHeader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void creditText_data();
    void creditText();
    void creditFollowsTheCoins();
    void creditWithoutAPayment();
    void creditTapOpensTheSimulatorPanel_data();
    void creditTapOpensTheSimulatorPanel();
    void failureTicker();
    void changeLine_data();
    void changeLine();
    void statusLines_data();
    void statusLines();
    void cupClawLine();
    void webButton();
    void clock();
    void logoHeld_data();
    void logoHeld();
    void technicalButtonWithoutALogo();
    void cashlessMessageClearedAfterItsTimeout();
    void leftButton_data();
    void leftButton();
    void backButtonDuringAReservation();
    void openDoorButton();

private:
    Payment *payment() const { return m_package->payment(); }
    Machine *machine() const { return m_package->root().machine(); }
    GuiManager *gui() const { return m_package->root().guiManager(); }
    GeneralSettings *generalSettings() const { return m_package->configuration()->generalSettings(); }
    // Gives "<missing>" for an item that is not found, because several rows expect an empty text
    // and must not pass without the item. The text can be read while the item is hidden.
    QString text(QString const &objectName) const
    {
        QQuickItem *item = m_package->item(objectName);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    // Every vend mode back to paid vend.
    void paidVend();
    // Back to the customer interface with the door closed.
    void leaveTechnicianMenu();
    // The simulated cup sensor's distance: a cup stands in the delivery area or not.
    bool setCupPresent(bool present);
    // The first cashless device, the one the cases drive and cleanup ends the session of.
    CashlessDevice *reader() const { return payment()->cashlessDevice(0); }

    std::unique_ptr<CustomerPackageFixture> m_package;
    // Holds the cup sensor's file and the one-pixel logo. As the later member it is destroyed
    // before m_package, so cleanupTestCase resets the package while the folder still exists.
    QTemporaryDir m_folder;
};

void TestShellHeader::initTestCase()
{
    // The simulated cup sensor reads its distance from a file of the test.
    QVERIFY(m_folder.isValid());
    // There is no package yet, so this only writes the file. The file has to be in place before
    // the fixture starts with its path.
    QVERIFY(setCupPresent(false));
    CustomerPackageOptions options;
    // Adds one NAME=value line, ended by a line break so that further lines can follow.
    options.root.launcherEnvironment
        += "CUPSENSOR_SIMULATION_PATH=" + m_folder.filePath(QStringLiteral("cupsensor.txt")).toUtf8() + "\n";
    m_package = std::make_unique<CustomerPackageFixture>(options);
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
}

void TestShellHeader::cleanupTestCase() { m_package.reset(); }

void TestShellHeader::init()
{
    // Cases begin with the prices shown (the group's own default hides them).
    generalSettings()->setShowBeveragesPrice(true);
    m_package->callShell("initUi");
    QVERIFY(m_package->waitForIdleStack());
    // A depth of 1 means that only the first page is on the stack; the later depth checks count
    // from here.
    QCOMPARE(m_package->stackDepth(), 1);
}

// Also runs after a case that stopped at a failed check, so it takes back the shared payment and
// machine state whatever the case reached. The warnings are checked last, to include those raised
// by the resetting itself.
void TestShellHeader::cleanup()
{
    paidVend();
    if (payment()->isReservationActive())
        payment()->cancelVendByUser();
    // The cancelling does not have to be finished when the call returns, so the end of the
    // reservation is awaited before the next case can start a sale.
    QTRY_VERIFY(!payment()->isReservationActive());
    reader()->setCashlessSessionStarted(false);
    payment()->setCashlessPrivate(false);
    machine()->erogationManager()->setIsErogating(false);
    gui()->setShowMessage(false);
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

// The vend modes are separate flags, and paid vend is what remains when all of these are off. A
// mode added to the credit table needs its flag cleared here as well, or it would leak into the
// following rows.
void TestShellHeader::paidVend()
{
    payment()->setTestVend(false);
    payment()->setTestVendSingleVend(false);
    payment()->setFreeVend(false);
    payment()->setFreeVendSingleVend(false);
    payment()->setFreeVendToken(false);
    payment()->setExternalVend(false);
    QVERIFY(payment()->paidVend());
}

// Writes the distance and then waits for the machine to report the matching cup state. Returns
// false if the file cannot be opened or the state does not follow within five seconds. While the
// package does not exist or the sensor is off, it returns true straight after writing.
bool TestShellHeader::setCupPresent(bool present)
{
    QFile file(m_folder.filePath(QStringLiteral("cupsensor.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The short distance stands for a cup under the sensor, the long one for an empty delivery
    // area.
    file.write(present ? "20\n" : "200\n");
    // Closing flushes the text to the file; without it the sensor could go on reading the old or
    // an empty content during the wait below.
    file.close();
    // Without an active sensor the machine takes a cup as present.
    if (!m_package || !machine()->cupSensorActive())
        return true;
    Machine *hub = machine();
    // The simulated sensor picks up the file in its own time, so the event loop has to run while
    // the state is polled.
    return QTest::qWaitFor([hub, present] { return hub->cupPresent() == present; }, 5000);
}

// For the cases that opened the door: waits until it reports closed, asks for the customer
// interface and waits until the shell is visible, so that the next init finds the shell on screen.
void TestShellHeader::leaveTechnicianMenu()
{
    QTRY_VERIFY(!machine()->doorOpened());
    QVERIFY(QMetaObject::invokeMethod(gui(), "showUserSelection"));
    QTRY_VERIFY(m_package->shell()->isVisible());
}

void TestShellHeader::creditText_data()
{
    // Name of the payment setter to switch on, none for plain paid vend, or "hidden" for the
    // private card, which needs more than one call.
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("prices");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("label");
    QTest::newRow("paid vend") << QByteArray() << true << "<b>0.00</b> EUR" << true;
    QTest::newRow("prices not shown") << QByteArray() << false << "" << false;
    QTest::newRow("test vend") << QByteArray("setTestVend") << true << "Test Vend" << false;
    QTest::newRow("single test vend") << QByteArray("setTestVendSingleVend") << true << "Test Vend" << false;
    QTest::newRow("free-vend token") << QByteArray("setFreeVendToken") << true << "Free Vend Token" << false;
    QTest::newRow("free vend") << QByteArray("setFreeVend") << true << "Free Vend" << false;
    QTest::newRow("single free vend") << QByteArray("setFreeVendSingleVend") << true << "Single Free Vend" << false;
    QTest::newRow("external paid vend") << QByteArray("setExternalVend") << true << "" << false;
    QTest::newRow("credit of a private card") << QByteArray("hidden") << true << "-----" << true;
}

// The credit line by vend mode, in the table's order; the label under it only in plain paid vend.
void TestShellHeader::creditText()
{
    QFETCH(QByteArray, mode);
    QFETCH(bool, prices);
    QFETCH(QString, text);
    QFETCH(bool, label);
    generalSettings()->setShowBeveragesPrice(prices);
    // Turns the names of the table into member functions. A new mode needs an entry here, since
    // value() gives a null pointer for an unknown name and calling through that is undefined.
    // Static, so the map is built once for all rows.
    static QMap<QByteArray, void (Payment::*)(bool)> const setters { { "setTestVend", &Payment::setTestVend },
        { "setTestVendSingleVend", &Payment::setTestVendSingleVend },
        { "setFreeVendToken", &Payment::setFreeVendToken }, { "setFreeVend", &Payment::setFreeVend },
        { "setFreeVendSingleVend", &Payment::setFreeVendSingleVend },
        { "setExternalVend", &Payment::setExternalVend } };
    if (mode == "hidden") {
        // A card session whose credit the reader keeps private.
        payment()->setCashlessPrivate(true);
        reader()->setCashlessSessionStarted(true);
        // Gives the card a credit, so that there is an amount to hide: the line must show dashes
        // in its place.
        reader()->setCredit(250, 2);
        QVERIFY(payment()->displayHiddenCredit());
    } else if (!mode.isEmpty()) {
        (payment()->*setters.value(mode))(true);
    }
    // The fetched variable text hides the member function of the same name, hence this->.
    QTRY_COMPARE(this->text(QStringLiteral("creditText")), text);
    // The label stands under an amount or the dashes in its place, so the private card has it as
    // well as paid vend, while the named vend modes do not.
    QCOMPARE(m_package->isShown(QStringLiteral("creditLabel")), label);
    if (label)
        QCOMPARE(this->text(QStringLiteral("creditLabel")), QStringLiteral("CREDIT"));
}

// Coins raise the credit shown, with the payment's decimals and currency.
void TestShellHeader::creditFollowsTheCoins()
{
    // Coin values are in hundredths here: 100 shows as 1.00, and another 50 makes it 1.50.
    QVERIFY(m_package->insertCoin(100));
    QTRY_COMPARE(text(QStringLiteral("creditText")), QStringLiteral("<b>1.00</b> EUR"));
    QVERIFY(m_package->insertCoin(50));
    QTRY_COMPARE(text(QStringLiteral("creditText")), QStringLiteral("<b>1.50</b> EUR"));
    // The escrow lever pays it back.
    QVERIFY(payment()->debug_requestEscrow());
    // The credit itself is awaited before the text. It also has to be back at zero for the later
    // cases, as cleanup does not touch it.
    QTRY_COMPARE(payment()->credit(), 0);
    QTRY_COMPARE(text(QStringLiteral("creditText")), QStringLiteral("<b>0.00</b> EUR"));
}

// A header of the same shell in a scope without a payment object says so in place of the credit.
void TestShellHeader::creditWithoutAPayment()
{
    generalSettings()->setShowBeveragesPrice(true);
    QQmlEngine *engine = qmlEngine(m_package->shell());
    // A child of the shell's context: other names resolve as they do in the shell, and only
    // payment is overridden with null. Declared before the header, so that the header is destroyed
    // first and the context outlives it.
    QQmlContext scope(qmlContext(m_package->shell()));
    scope.setContextProperty(QStringLiteral("payment"), nullptr);
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/view/header/ShellHeader.qml")));
    // Creation is split in two so that the shell property can be set before completeCreate
    // finishes the object; the header thus has its shell when its creation ends.
    std::unique_ptr<QObject> header(component.beginCreate(&scope));
    QVERIFY2(header, qPrintable(component.errorString()));
    QVERIFY(header->setProperty("shell", QVariant::fromValue(m_package->shell())));
    component.completeCreate();
    QQuickItem *credit
        = RootWindowFixture::itemIn(qobject_cast<QQuickItem *>(header.get()), QStringLiteral("creditText"));
    QVERIFY(credit);
    QCOMPARE(credit->property("text").toString(), QStringLiteral("Error displaying payment mode"));
    QVERIFY(!RootWindowFixture::itemIn(qobject_cast<QQuickItem *>(header.get()), QStringLiteral("creditLabel"))
                 ->isVisible());
    // Without prices nothing at all.
    generalSettings()->setShowBeveragesPrice(false);
    // The setting is left switched off here, since init shows the prices again before the next
    // case.
    QCOMPARE(credit->property("text").toString(), QString());
}

void TestShellHeader::creditTapOpensTheSimulatorPanel_data()
{
    QTest::addColumn<bool>("freeVend");
    QTest::addColumn<bool>("shown");
    QTest::newRow("paid vend") << false << true;
    QTest::newRow("free vend") << true << false;
}

// With simulated payment devices, a tap on the credit opens their panel in paid vend only.
void TestShellHeader::creditTapOpensTheSimulatorPanel()
{
    QFETCH(bool, freeVend);
    QFETCH(bool, shown);
    QVERIFY(payment()->isSimulationEnabled());
    payment()->setFreeVend(freeVend);
    // Looked up through the root window's fixture and not among the package's items.
    QQuickItem *const panel = m_package->root().item(QStringLiteral("paymentsimulator"));
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    QVERIFY(m_package->click(QStringLiteral("creditText")));
    // Lets a panel that was asked for appear first, so that the row expecting none does not pass
    // merely by looking too early.
    RootWindowFixture::processEvents();
    QCOMPARE(panel->isVisible(), shown);
    // Closes the panel in both rows, and the wait after it keeps an open panel from covering the
    // header in the next one.
    RootWindowFixture::call(panel, "close");
    QTRY_VERIFY(!panel->isVisible());
}

// Each user-visible failure's name in turn; none without failures.
void TestShellHeader::failureTicker()
{
    QVERIFY(!m_package->isShown(QStringLiteral("failureTicker")));
    machine()->simulateFailure(FailureCommonList::FailureNoCoffee, true);
    QTRY_VERIFY(m_package->isShown(QStringLiteral("failureTicker")));
    // Only one failure is simulated, so the ticker has a single name to show and the comparison
    // does not depend on its turn.
    QCOMPARE(m_package->item(QStringLiteral("failureTicker"))->property("currentText").toString(),
        machine()->failure(FailureCommonList::FailureNoCoffee)->translatedName());
    machine()->simulateFailure(FailureCommonList::FailureNoCoffee, false);
    QTRY_VERIFY(!m_package->isShown(QStringLiteral("failureTicker")));
}

void TestShellHeader::changeLine_data()
{
    QTest::addColumn<bool>("exactChange");
    // 0 stands for no token; the case inserts one only for a greater value.
    QTest::addColumn<int>("valueToken");
    QTest::addColumn<bool>("singleFreeVend");
    QTest::addColumn<QString>("shown");
    QTest::newRow("change available") << false << 0 << false << "";
    QTest::newRow("no change") << true << 0 << false << "no change";
    QTest::newRow("no change in single free vend") << true << 0 << true << "";
    QTest::newRow("a value token") << false << 100 << false << "Token Vend";
    // The token wins over the missing change when both apply.
    QTest::newRow("a value token and no change") << true << 100 << false << "Token Vend";
}

// With the changer short of coins, or a value token as the credit, the header says so, in paid vend only.
void TestShellHeader::changeLine()
{
    QFETCH(bool, exactChange);
    QFETCH(int, valueToken);
    QFETCH(bool, singleFreeVend);
    QFETCH(QString, shown);
    // Calls the payment's own handlers for the change giver directly, so no coins have to be taken
    // out of a changer to reach the state.
    payment()->onChangeGiverExactChangeModeChanged(exactChange);
    QTRY_COMPARE(payment()->exactChangeMode(), exactChange);
    if (valueToken > 0) {
        payment()->onChangeGiverVendTokenInserted(valueToken);
        QVERIFY(payment()->tokenVend());
    }
    // Set after the token and the change mode, so the header has to take an existing message back
    // when the single free vend begins.
    payment()->setFreeVendSingleVend(singleFreeVend);
    QCOMPARE(m_package->isShown(QStringLiteral("changeStatus")), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(text(QStringLiteral("changeStatus")), shown);
    // Token and change mode are undone here, as cleanup does not reset them; the single free vend
    // is left to cleanup.
    payment()->resetValueTokenCredit();
    payment()->onChangeGiverExactChangeModeChanged(false);
}

void TestShellHeader::statusLines_data()
{
    // Words separated by spaces, which the case looks for with contains(). A new word must not
    // contain one of the others, or it would switch that one on too.
    QTest::addColumn<QString>("situation");
    // The visible lines as name=text, joined by spaces, in the form the case builds them.
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing to say") << "sensor"
                                    << "";
    QTest::newRow("a cup in the delivery area") << "sensor cup"
                                                << "cupStatus=Cup detected";
    QTest::newRow("a cup without an active sensor") << "cup"
                                                    << "";
    QTest::newRow("a cup waiting for its removal") << "sensor cup waiting"
                                                   << "";
    QTest::newRow("a cup while dispensing") << "sensor cup dispensing"
                                            << "";
    QTest::newRow("no cups to serve") << "sensor turret"
                                      << "cupStatus=Only own cup";
    QTest::newRow("no cups to serve, no sensor") << "turret"
                                                 << "";
    QTest::newRow("multi-cup module moving") << "moving"
                                             << "multicupMovingStatus=multicup moving";
    QTest::newRow("multi-cup module moving while dispensing") << "moving dispensing"
                                                              << "";
}

// The cup line (a cup to take away, or only the customer's own cup when the dispenser cannot serve) with an
// active cup sensor, and the multi-cup module moving while nothing is dispensed.
void TestShellHeader::statusLines()
{
    QFETCH(QString, situation);
    QFETCH(QString, shown);
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    // The rows drive the module's device directly, without the module being configured on the
    // machine.
    QVERIFY(!physical->hasMulticup());
    // Kept for the end of the row, since cleanup does not restore the sensor mode.
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    multicup::AbstractMultiCupDevice *main
        = machine()->multicupManager()->device()->subDevice(multicup::AbstractMultiCupDevice::MainDevice);
    QVERIFY(main);
    // A known start, so that only the rows with "moving" find the module in motion.
    main->setStatus(multicup::AbstractMultiCupDevice::Ready);
    physical->setCupSensorMode(
        situation.contains(QLatin1String("sensor")) ? PhysicalMachine::CupSensorON : PhysicalMachine::CupSensorOFF);
    // Has to follow the sensor mode, because setCupPresent waits for the machine's reading only
    // while the sensor is active.
    QVERIFY(setCupPresent(situation.contains(QLatin1String("cup"))));
    if (situation.contains(QLatin1String("turret"))) {
        // The failure reaches the machine's summary of cup failures with a delay, so that is
        // awaited before the lines are read.
        machine()->simulateFailure(FailureCommonList::FailureNoCups7oz, true);
        QTRY_VERIFY(machine()->isAnySingleCupFailureActive());
    }
    if (situation.contains(QLatin1String("waiting")))
        machine()->setIsWaitingCupRemoval(true);
    if (situation.contains(QLatin1String("dispensing")))
        machine()->erogationManager()->setIsErogating(true);
    if (situation.contains(QLatin1String("moving")))
        main->setStatus(multicup::AbstractMultiCupDevice::Moving);
    // Gathers whatever is visible among the three lines, for example "cupStatus=Cup detected". The
    // cup claw's line is included although no row expects it, so that its appearance fails the
    // row.
    auto lines = [this] {
        QStringList found;
        for (QString const &name : { QStringLiteral("cupStatus"), QStringLiteral("multicupMovingStatus"),
                 QStringLiteral("cupClawMovingStatus") }) {
            if (m_package->isShown(name))
                found << name + QLatin1Char('=') + text(name);
        }
        return found.join(QLatin1Char(' '));
    };
    QTRY_COMPARE(lines(), shown);

    // From here the row undoes its changes to the shared machine, before it checks that the header
    // has fallen silent.
    main->setStatus(multicup::AbstractMultiCupDevice::Ready);
    machine()->erogationManager()->setIsErogating(false);
    machine()->setIsWaitingCupRemoval(false);
    machine()->simulateFailure(FailureCommonList::FailureNoCups7oz, false);
    // Done while the sensor mode of the row still holds, so that with an active sensor the machine
    // is seen to notice the missing cup before the old mode returns.
    QVERIFY(setCupPresent(false));
    physical->setCupSensorMode(mode);
    QTRY_COMPARE(lines(), QString());
    // A cup failure may have taken the machine out of service for a while.
    QTRY_COMPARE_WITH_TIMEOUT(machine()->state(), CpuStateMachine::StateReady, 20000);
}

// The cup claw's refresh moves it to the nearest column: the line shows while it moves.
void TestShellHeader::cupClawLine()
{
    PhysicalMachine *physical = m_package->configuration()->physicalMachine();
    multicup::MulticupManager *multicup = machine()->multicupManager();
    // The refresh runs only on a machine with the module.
    physical->setHasMulticup(true);
    // Fetched once, as the connection below needs the item both as its context and for its
    // visibility.
    QQuickItem *line = m_package->item(QStringLiteral("cupClawMovingStatus"));
    QVERIFY(!line->isVisible());
    // Records the line's visibility at each change of the warning. The movement is short, and a
    // check made after the call could come too late to see the line.
    QList<bool> shown;
    QMetaObject::Connection const watch = connect(multicup, &multicup::MulticupManager::warningChanged, line,
        [&shown, line](bool) { shown << line->isVisible(); });
    multicup->onCupClawRefreshTimeout();
    // Exactly two entries are expected, shown at the start of the movement and hidden at its end.
    QTRY_COMPARE(shown, QList<bool>({ true, false }));
    // The recorder writes to a local list by reference, so it must not stay connected when the
    // case returns.
    disconnect(watch);
    // The line is hidden again by now, but its text can still be read.
    QCOMPARE(text(QStringLiteral("cupClawMovingStatus")), QStringLiteral("cup claw moving"));
    physical->setHasMulticup(false);
}

// The web button shows on the first page when the operator's pages have a valid address; it swaps the page stack
// for the web area and back, the back button closing it too.
void TestShellHeader::webButton()
{
    // The web views come as a property of the root window. The cast gives null for a property that
    // is missing or of another type, which the next check catches.
    auto *webViews = m_package->root().windowProperty("webViews").value<webview::WebViews *>();
    QVERIFY(webViews);
    webViews->setEnabled(true);
    webview::HostRelativeUrl page;
    page.setProtocol(webview::HostRelativeUrl::HTTP);
    // An address on the local host is enough to make the button appear; the content of the page is
    // not looked at.
    page.setPath(QStringLiteral("127.0.0.1:9/page.html"));
    webViews->setUrls({ &page });
    QTRY_VERIFY(m_package->isShown(QStringLiteral("webButton")));
    QQuickItem *button = m_package->item(QStringLiteral("webButton"));
    QCOMPARE(
        button->property("source").toUrl(), QUrl(QStringLiteral("qrc:/veltamiravelguipackage/images/web_enter.png")));
    QVERIFY(m_package->click(button));
    QVERIFY(m_package->isShown(QStringLiteral("webArea")));
    // The web area takes the place of the page stack and is not a page on it, so the depth does
    // not change while it is open.
    QVERIFY(!m_package->isShown(QStringLiteral("stack")));
    QCOMPARE(
        button->property("source").toUrl(), QUrl(QStringLiteral("qrc:/veltamiravelguipackage/images/web_leave.png")));
    // The back button shows here although the stack holds just its first page: the open web area
    // is what it goes back from.
    QVERIFY(m_package->isShown(QStringLiteral("backButton")));
    QVERIFY(m_package->click(button));
    QVERIFY(!m_package->isShown(QStringLiteral("webArea")));
    QVERIFY(m_package->isShown(QStringLiteral("stack")));
    QVERIFY(m_package->click(button));
    QVERIFY(m_package->click(QStringLiteral("backButton")));
    QVERIFY(!m_package->isShown(QStringLiteral("webArea")));
    // Back has closed the web area only and has taken no page off the stack.
    QCOMPARE(m_package->stackDepth(), 1);

    // Not beyond the first page, nor without a valid address.
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    QVERIFY(!m_package->isShown(QStringLiteral("webButton")));
    m_package->popSafe();
    QVERIFY(m_package->waitForIdleStack());
    QVERIFY(m_package->isShown(QStringLiteral("webButton")));
    // An address object with nothing set counts as not valid, so the button goes although the list
    // has an entry.
    webview::HostRelativeUrl empty;
    webViews->setUrls({ &empty });
    QTRY_VERIFY(!m_package->isShown(QStringLiteral("webButton")));
    // The list was given the addresses of local objects, so it is emptied before they go out of
    // scope.
    webViews->setUrls({});
    webViews->setEnabled(false);
}

// The date and time upper-cased with the bold time kept, shown by the general settings, its tick stopped under
// the screen saver.
void TestShellHeader::clock()
{
    generalSettings()->setShowTime(true);
    QTRY_VERIFY(m_package->isShown(QStringLiteral("clock")));
    QString shown = text(QStringLiteral("clock"));
    // The date's names have to be in the language the interface shows, not in that of the system
    // running the test.
    QLocale const locale(gui()->currentLanguage()->language());
    QDateTime const now = QDateTime::currentDateTime();
    // Only the date part is upper-cased. Upper-casing the whole string would turn the tags into
    // capitals as well.
    QString const expected = locale.toString(now, QStringLiteral("ddd. dd MMM yyyy - ")).toUpper()
        + QStringLiteral("<b>") + now.toString(QStringLiteral("HH:mm")) + QStringLiteral("</b>");
    // Leaves out the last six characters, the two minute digits and the closing tag:
    // "<b>14:07</b>" is compared up to "<b>14:". The minute may change between the clock's last
    // tick and the time taken above.
    QCOMPARE(shown.replace(QStringLiteral(".."), QStringLiteral(".")).left(expected.size() - 6),
        expected.left(expected.size() - 6));
    // These comparisons are case-sensitive, so they also prove that the tags were not upper-cased
    // with the date.
    QVERIFY(shown.contains(QLatin1String("<b>")));
    QVERIFY(shown.endsWith(QLatin1String("</b>")));

    QObject *source
        = m_package->shellObject(QStringLiteral("header"))->findChild<QObject *>(QStringLiteral("clockSource"));
    QVERIFY(source);
    // The plug-in's own copy of the type, of the same layout.
    QCOMPARE(QByteArray(source->metaObject()->className()).left(5), QByteArray("Clock"));
    // qobject_cast compares meta-objects and would refuse another copy of the type, so the class
    // name is checked and a static_cast follows. This holds only while both sides are built from
    // the same declaration of Clock.
    auto *tick = static_cast<Clock *>(source);
    QVERIFY(tick->isTicking());
    QVERIFY(QMetaObject::invokeMethod(gui(), "showScreenSaver"));
    // Coming back must start the tick again, which the check after showUserSelection covers;
    // otherwise the clock would stand still after the first screen saver.
    QTRY_VERIFY(!tick->isTicking());
    QVERIFY(QMetaObject::invokeMethod(gui(), "showUserSelection"));
    QTRY_VERIFY(tick->isTicking());

    generalSettings()->setShowTime(false);
    QTRY_VERIFY(!m_package->isShown(QStringLiteral("clock")));
    // Neither init nor cleanup touches this setting, so the case leaves the clock switched on for
    // the later ones.
    generalSettings()->setShowTime(true);
}

void TestShellHeader::logoHeld_data()
{
    // What happens while the logo is held: an early release, a reserved sale or a running
    // dispensing; none for an undisturbed hold.
    QTest::addColumn<QString>("during");
    QTest::addColumn<bool>("opened");
    QTest::newRow("held long enough") << "" << true;
    QTest::newRow("released after 900 ms") << "release" << false;
    QTest::newRow("during a reservation") << "reservation" << false;
    QTest::newRow("during a dispensing") << "dispensing" << false;
}

// Holding the logo for a second dims it, wipes its copy away and then opens the technician menu, starting the
// customer over; released earlier, or while a sale is reserved, nothing happens.
void TestShellHeader::logoHeld()
{
    QFETCH(QString, during);
    QFETCH(bool, opened);
    // Puts a second page on the stack, so that the depth tells the outcome: 1 when the customer
    // was started over, 2 when nothing happened.
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    if (during == QLatin1String("reservation")) {
        payment()->buySelectedProduct(150, 150, 0, 900);
        // The sale is reserved some time after the request, and the logo must not be pressed
        // before that.
        QTRY_VERIFY(payment()->isReservationActive());
    }
    if (during == QLatin1String("dispensing"))
        machine()->erogationManager()->setIsErogating(true);
    // Counts the door's changes instead of reading its state, since the door closes again by
    // itself.
    QSignalSpy door(machine(), &Machine::doorOpenedChanged);
    QQuickItem *logo = m_package->item(QStringLiteral("logo"));
    QQuickItem *wipe = m_package->item(QStringLiteral("logoWipe"));
    QVERIFY(RootWindowFixture::isShown(logo));
    QVERIFY(m_package->press(logo));
    QCOMPARE(logo->opacity(), 0.2);
    // Waits until the wipe is seen moving, visible and already narrower than the logo.
    QTRY_VERIFY(wipe->isVisible() && wipe->width() < logo->width());
    if (during == QLatin1String("release")) {
        // Waits 400 ms and not 900: reaching the wipe has used up part of the hold, taken as 500
        // ms, so the release falls before the full second.
        QTest::qWait(900 - 500);
    } else {
        // The wipe's end.
        QTRY_VERIFY(!wipe->isVisible());
    }
    QVERIFY(m_package->release(logo));
    // Reservation and dispensing hold the logo to the end of the wipe as well, so these rows prove
    // that the door stays shut for their own reason and not for an early release.
    QCOMPARE(door.count() > 0, opened);
    QCOMPARE(m_package->stackDepth(), opened ? 1 : 2);
    // The logo is back to full opacity in all rows, whether the technician menu opened or not.
    QCOMPARE(logo->opacity(), 1.0);
    QVERIFY(!wipe->isVisible());
    // During a dispensing the customer is asked to check the cup instead.
    QCOMPARE(gui()->showMessage(), during == QLatin1String("dispensing"));
    if (gui()->showMessage())
        QCOMPARE(gui()->showMessageText(), QStringLiteral("Please check if the cup is present and remove it!"));
    // The open technician menu would otherwise hide the shell from the next row.
    if (opened)
        leaveTechnicianMenu();
}

// A logo picture of one pixel gives a text button in its place that does the same.
void TestShellHeader::technicalButtonWithoutALogo()
{
    QString const file = m_folder.filePath(QStringLiteral("dot.png"));
    QImage dot(1, 1, QImage::Format_ARGB32);
    dot.fill(Qt::transparent);
    QVERIFY(dot.save(file));
    GuiCustomization *customization = m_package->root().environment()->guiCustomization();
    // setProperty returns true only for a declared property, so the check also catches a renamed
    // one.
    QVERIFY(customization->setProperty("logoSource", QUrl::fromLocalFile(file).toString()));
    // The picture has to be loaded before its size is known, so the change from logo to button is
    // polled.
    QTRY_VERIFY(m_package->isShown(QStringLiteral("technicalUiButton")));
    QVERIFY(!m_package->isShown(QStringLiteral("logo")));
    QCOMPARE(text(QStringLiteral("technicalUiButton")), QStringLiteral("Enter Technical UI"));
    QSignalSpy door(machine(), &Machine::doorOpenedChanged);
    QVERIFY(m_package->click(QStringLiteral("technicalUiButton")));
    QTRY_VERIFY(door.count() > 0);
    leaveTechnicianMenu();
    // Taking the file away again brings the logo back, which the other cases need for their
    // presses.
    QVERIFY(customization->setProperty("logoSource", QString()));
    QTRY_VERIFY(m_package->isShown(QStringLiteral("logo")));
    QVERIFY(!m_package->isShown(QStringLiteral("technicalUiButton")));
}

// A cashless device's message shows under the logo until its time-out.
void TestShellHeader::cashlessMessageClearedAfterItsTimeout()
{
    CashlessDevice *reader = payment()->cashlessDevice(0);
    QVERIFY(reader);
    // Set before the message, so that the short time-out is already in force when the message
    // starts to show; 300 ms keeps the disappearance within the default wait.
    reader->setDisplayMessageTimeout(300);
    reader->setDisplayMessage(QStringLiteral("Card accepted"));
    QTRY_VERIFY(m_package->isShown(QStringLiteral("cashlessMessage1")));
    QCOMPARE(text(QStringLiteral("cashlessMessage1")), QStringLiteral("Card accepted"));
    QTRY_VERIFY(!m_package->isShown(QStringLiteral("cashlessMessage1")));
    // The device's message itself is gone too, and not merely hidden by the header.
    QCOMPARE(reader->displayMessage(), QString());
}

void TestShellHeader::leftButton_data()
{
    // Words looked for with contains(), as in the status lines. Here "dispensing" pushes the
    // dispensing page and leaves the machine's dispensing flag alone.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first page by categories") << ""
                                              << "";
    QTest::newRow("a page pushed") << "pushed"
                                   << "backButton";
    QTest::newRow("the dispensing page") << "dispensing"
                                         << "";
    QTest::newRow("direct selection offered") << "mixed"
                                              << "directSelectionButton";
    QTest::newRow("door to open") << "door"
                                  << "openDoorButton";
    // Two buttons have a reason to show, and the back button wins.
    QTest::newRow("a page pushed and the door") << "pushed door"
                                                << "backButton";
}

// At most one button left of the logo, chosen in order: back, direct selection, open door.
void TestShellHeader::leftButton()
{
    QFETCH(QString, situation);
    QFETCH(QString, shown);
    DirectSelectionSettings *modes = generalSettings()->directSelectionSettings();
    core::dadd::DeliveryAreaDoorDeviceManager *door = machine()->erogationManager()->daddManager();
    if (situation.contains(QLatin1String("mixed"))) {
        modes->setSelectionModeSetup(DirectSelectionSettings::Mixed);
        // The mixed setup brings the interface into direct selection. The button leads there, so
        // it is offered only from the categories, and the mode is set back by hand.
        gui()->setSelectionMode(GuiManager::Category);
        QVERIFY(m_package->waitForPage(QStringLiteral("RootCategories")));
    }
    if (situation.contains(QLatin1String("door"))) {
        door->setEnabled(true);
        door->setShowOpenDoorButton(true);
    }
    if (situation.contains(QLatin1String("pushed"))) {
        m_package->pushSafe(QStringLiteral("productComponent"));
        QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    }
    if (situation.contains(QLatin1String("dispensing"))) {
        m_package->pushSafe(QStringLiteral("dispensingComponent"));
        QVERIFY(m_package->waitForPage(QStringLiteral("Dispensing")));
    }
    // Gathers all visible buttons. Two at once would give "backButton openDoorButton" and fail
    // against a single name.
    QStringList visible;
    for (QString const &name :
        { QStringLiteral("backButton"), QStringLiteral("directSelectionButton"), QStringLiteral("openDoorButton") }) {
        if (m_package->isShown(name))
            visible << name;
    }
    QCOMPARE(visible.join(QLatin1Char(' ')), shown);
    // The button found is also used once: back has to leave the first page, direct selection has
    // to lead to the product grid. The door button has a case of its own.
    if (shown == QLatin1String("backButton")) {
        QVERIFY(m_package->click(shown));
        QVERIFY(m_package->waitForIdleStack());
        QCOMPARE(m_package->stackDepth(), 1);
    } else if (shown == QLatin1String("directSelectionButton")) {
        QCOMPARE(text(QStringLiteral("openDoorText")), QStringLiteral("OPEN DOOR TO USE YOUR CUP"));
        QVERIFY(m_package->click(shown));
        QCOMPARE(gui()->selectionMode(), GuiManager::Direct);
        QVERIFY(m_package->waitForPage(QStringLiteral("ProductList")));
    }
    // Undone for all rows, whichever of the settings the row had changed.
    door->setShowOpenDoorButton(false);
    door->setEnabled(false);
    modes->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
    // Waits for the mode, so that the next row starts on the categories.
    QTRY_COMPARE(gui()->selectionMode(), GuiManager::Category);
}

// While a sale is reserved the back button stays but does not go back.
void TestShellHeader::backButtonDuringAReservation()
{
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
    payment()->buySelectedProduct(150, 150, 0, 900);
    QTRY_VERIFY(payment()->isReservationActive());
    // The same item is kept through the case, to see it disabled during the reservation and
    // enabled after it.
    QQuickItem *back = m_package->item(QStringLiteral("backButton"));
    QVERIFY(back->isVisible());
    QVERIFY(!back->isEnabled());
    // The check on the click says only that the tap was delivered. That the disabled button
    // ignored it is shown by the depth, which stays at 2.
    QVERIFY(m_package->click(back));
    QCOMPARE(m_package->stackDepth(), 2);
    payment()->cancelVendByUser();
    // The end of the reservation is what frees the button, with no change of page in between.
    QTRY_VERIFY(back->isEnabled());
}

// The door button asks a closed delivery-area door to open (the request makes the door's manager busy); while the
// door reports an error it is dimmed and takes no tap.
void TestShellHeader::openDoorButton()
{
    core::dadd::DeliveryAreaDoorDeviceManager *door = machine()->erogationManager()->daddManager();
    // The case sets error and status on the device itself, so there has to be one.
    QVERIFY(door->doorDevice());
    door->setEnabled(true);
    door->setShowOpenDoorButton(true);
    QTRY_VERIFY(m_package->isShown(QStringLiteral("openDoorButton")));
    QQuickItem *button = m_package->item(QStringLiteral("openDoorButton"));
    QTRY_VERIFY(door->isDoorClosed());
    QCOMPARE(m_package->item(QStringLiteral("openDoorIcon"))->property("source").toUrl(),
        QUrl(QStringLiteral("qrc:/veltamiravelguipackage/images/door_closed.png")));
    QCOMPARE(m_package->item(QStringLiteral("openDoorText"))->property("color").value<QColor>(),
        QColor(QStringLiteral("#00ffe4")));
    QVERIFY(door->readyForRequest());
    // A request makes the manager busy and so changes this property; the count of changes stands
    // for the requests made.
    QSignalSpy requests(door, &core::dadd::DeliveryAreaDoorDeviceManager::readyForRequestChanged);

    door->doorDevice()->setErrorActive(true);
    QTRY_VERIFY(door->doorErrorActive());
    QVERIFY(RootWindowFixture::isShown(button));
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->opacity(), 0.5);
    // The tap lands on a disabled button: the manager must stay ready and the count at zero.
    QVERIFY(m_package->click(button));
    QVERIFY(door->readyForRequest());
    QCOMPARE(requests.count(), 0);
    door->doorDevice()->setErrorActive(false);
    QTRY_VERIFY(button->isEnabled());
    QCOMPARE(button->opacity(), 1.0);

    QVERIFY(m_package->click(button));
    // At least one and not exactly one, because the manager may already be ready again, which
    // counts as a second change.
    QVERIFY(requests.count() >= 1);

    // An open door: its picture and colour, and a tap asks nothing.
    QTRY_VERIFY(button->isEnabled());
    // The status is set on the device by hand, so that the door is open without depending on the
    // request above.
    door->doorDevice()->setStatus(hardware::dadd::AbstractDoorDevice::OPEN_FULLY);
    QTRY_VERIFY(!door->isDoorClosed());
    QCOMPARE(m_package->item(QStringLiteral("openDoorIcon"))->property("source").toUrl(),
        QUrl(QStringLiteral("qrc:/veltamiravelguipackage/images/door_open.png")));
    QCOMPARE(m_package->item(QStringLiteral("openDoorText"))->property("color").value<QColor>(),
        QColor(QStringLiteral("lightblue")));
    // The earlier request has already been counted, so the tap on the open door is measured
    // against this number and not against zero.
    int const asked = requests.count();
    QVERIFY(m_package->click(button));
    QCOMPARE(requests.count(), asked);
    // The door is shared with the other cases, so it is closed, its button and its manager are
    // switched off, and the busy state left by the request is cleared.
    door->doorDevice()->setStatus(hardware::dadd::AbstractDoorDevice::CLOSED);
    QTRY_VERIFY(door->isDoorClosed());
    door->setShowOpenDoorButton(false);
    door->setEnabled(false);
    door->setReadyForRequest(true);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestShellHeader)
#include "tst_shellheader.moc"
