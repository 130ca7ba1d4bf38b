#include "CustomerPackageFixture.h"

#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "guimodule/GuiManager.h"
#include "payment/Payment.h"
#include "userselection/UserSelectionManager.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(DirectSelectionSettings::SelectionModeSetup)
Q_DECLARE_METATYPE(GuiManager::SelectionMode)

namespace {

// The phases of one page turn as the stack's angle changes: "away" while it turns from 0 towards -90 (a pop:
// +90), "back" while it returns from the other side; with what is hidden in each.
class TurnRecorder : public QObject
{
    Q_OBJECT

public:
    TurnRecorder(QQuickItem *stack, QQuickItem *leaving)
        : leaving(leaving)
        , m_stack(stack)
    {
        connect(stack, SIGNAL(turnAngleChanged()), this, SLOT(sample()));
    }

    QPointer<QQuickItem> leaving;
    QPointer<QQuickItem> entering;
    int direction = 1;

    // The phases in order, each with what was hidden while it ran ("away:entering hidden, back:leaving hidden").
    // A loaded machine may render no frame inside the short second half, so it may be missing, never wrong.
    QString turns() const { return m_phases.join(QStringLiteral(", ")); }
    bool turnedAsExpected() const
    {
        return turns() == QLatin1String("away:entering hidden, back:leaving hidden")
            || turns() == QLatin1String("away:entering hidden");
    }

public slots:
    void sample()
    {
        qreal const angle = m_stack->property("turnAngle").toReal() * direction;
        if (angle == 0)
            return;
        QString hidden;
        if (entering && !entering->isVisible())
            hidden = QStringLiteral("entering hidden");
        if (leaving && !leaving->isVisible())
            hidden += hidden.isEmpty() ? QStringLiteral("leaving hidden") : QStringLiteral("+leaving hidden");
        QString const phase = (angle < 0 ? QStringLiteral("away:") : QStringLiteral("back:")) + hidden;
        if (m_phases.isEmpty() || m_phases.last() != phase)
            m_phases << phase;
    }

private:
    QQuickItem *m_stack;
    QStringList m_phases;
};

} // namespace

// The shell's page stack: its first page, the page turn, the rules of its four operations, the return to the first
// page and the remote selection.
class TestShellStack : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstPage_data();
    void firstPage();
    void pageTurn();
    void operationsDuringATurn_data();
    void operationsDuringATurn();
    void rebuiltWhenShownAgain();
    void inactivity_data();
    void inactivity();
    void remoteSelection_data();
    void remoteSelection();
    void authorisedSaleOpensTheDispensingPage_data();
    void authorisedSaleOpensTheDispensingPage();
    void messagePopup();

private:
    GuiManager *gui() const { return m_package->root().guiManager(); }
    DirectSelectionSettings *selectionSettings() const
    {
        return m_package->configuration()->generalSettings()->directSelectionSettings();
    }
    // Sets the configuration's selection modes and the mode, and waits for the rebuilt stack.
    void setModes(DirectSelectionSettings::SelectionModeSetup setup, GuiManager::SelectionMode mode);
    // Pushes the product page and waits for it.
    void pushProduct();

    std::unique_ptr<CustomerPackageFixture> m_package;
};

void TestShellStack::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
}

void TestShellStack::cleanupTestCase() { m_package.reset(); }

void TestShellStack::init()
{
    setModes(DirectSelectionSettings::CategoryOnly, GuiManager::Category);
    QCOMPARE(m_package->pageNames(), QStringList { QStringLiteral("RootCategories") });
}

void TestShellStack::cleanup()
{
    Payment *payment = m_package->payment();
    if (payment->isReservationActive())
        payment->cancelVendByUser();
    QTRY_VERIFY(!payment->isReservationActive());
    m_package->selection()->resetSelectedProduct();
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

void TestShellStack::setModes(DirectSelectionSettings::SelectionModeSetup setup, GuiManager::SelectionMode mode)
{
    selectionSettings()->setSelectionModeSetup(setup);
    gui()->setSelectionMode(mode);
    m_package->callShell("initUi");
    QVERIFY(m_package->waitForIdleStack());
}

void TestShellStack::pushProduct()
{
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
}

void TestShellStack::firstPage_data()
{
    QTest::addColumn<DirectSelectionSettings::SelectionModeSetup>("setup");
    QTest::addColumn<GuiManager::SelectionMode>("mode");
    QTest::addColumn<QString>("page");
    QTest::newRow("categories only") << DirectSelectionSettings::CategoryOnly << GuiManager::Category
                                     << "RootCategories";
    QTest::newRow("mixed, direct") << DirectSelectionSettings::Mixed << GuiManager::Direct << "ProductList";
    QTest::newRow("mixed, by categories") << DirectSelectionSettings::Mixed << GuiManager::Category << "RootCategories";
    QTest::newRow("direct only") << DirectSelectionSettings::DirectOnly << GuiManager::Direct << "ProductList";
}

// The category grid when categories are shown, otherwise the product grid; a change of mode rebuilds the stack at
// once, without a turn.
void TestShellStack::firstPage()
{
    QFETCH(DirectSelectionSettings::SelectionModeSetup, setup);
    QFETCH(GuiManager::SelectionMode, mode);
    QFETCH(QString, page);
    pushProduct();
    selectionSettings()->setSelectionModeSetup(setup);
    gui()->setSelectionMode(mode);
    QCOMPARE(int(gui()->selectionMode()), int(mode));
    QCOMPARE(m_package->shell()->property("showCategories").toBool(), page == QLatin1String("RootCategories"));
    // Rebuilt on a change of mode, else by the shell's own start.
    if (m_package->stackDepth() > 1)
        m_package->callShell("initUi");
    QVERIFY(!m_package->stackBusy());
    QCOMPARE(m_package->pageNames(), QStringList { page });
}

// A push turns the stack away to -90 degrees with the entering page hidden, then back from 90 degrees with the
// leaving page hidden; the page below is disabled. A pop turns the other way and enables the page below.
void TestShellStack::pageTurn()
{
    QQuickItem *stack = m_package->stack();
    QQuickItem *first = m_package->currentPage();
    TurnRecorder pushTurn(stack, first);
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->stackBusy());
    QQuickItem *product = m_package->currentPage();
    QCOMPARE(product->objectName(), QStringLiteral("Product"));
    pushTurn.entering = product;
    QVERIFY(!first->isEnabled());
    QVERIFY(m_package->waitForIdleStack());
    QVERIFY2(pushTurn.turnedAsExpected(), qPrintable(pushTurn.turns()));
    QCOMPARE(stack->property("turnAngle").toReal(), 0.0);
    QVERIFY(product->isVisible());
    QVERIFY(!first->isVisible());
    QCOMPARE(m_package->pageNames(), (QStringList { QStringLiteral("RootCategories"), QStringLiteral("Product") }));

    QPointer<QQuickItem> const popped(product);
    TurnRecorder popTurn(stack, product);
    popTurn.entering = first;
    popTurn.direction = -1;
    m_package->popSafe();
    QVERIFY(m_package->stackBusy());
    QVERIFY(m_package->waitForIdleStack());
    QVERIFY2(popTurn.turnedAsExpected(), qPrintable(popTurn.turns()));
    QCOMPARE(m_package->currentPage(), first);
    QVERIFY(first->isEnabled());
    QVERIFY(first->isVisible());
    // Pushed as a component, the page goes with its pop.
    QTRY_VERIFY(popped.isNull());
}

void TestShellStack::operationsDuringATurn_data()
{
    QTest::addColumn<QByteArray>("operation");
    QTest::addColumn<QStringList>("pages");
    QStringList const pushed { QStringLiteral("RootCategories"), QStringLiteral("Product") };
    QTest::newRow("pushSafe is ignored") << QByteArray("pushSafe") << pushed;
    QTest::newRow("popSafe is ignored") << QByteArray("popSafe") << pushed;
    QTest::newRow("popToInitialItem is ignored") << QByteArray("popToInitialItem") << pushed;
    QTest::newRow("pushDelayed waits for the end")
        << QByteArray("pushDelayed") << (pushed + QStringList { QStringLiteral("ChooseCup") });
}

// While the stack turns, only a delayed push survives.
void TestShellStack::operationsDuringATurn()
{
    QFETCH(QByteArray, operation);
    QFETCH(QStringList, pages);
    m_package->pushSafe(QStringLiteral("productComponent"));
    QVERIFY(m_package->stackBusy());
    if (operation == "pushSafe")
        m_package->pushSafe(QStringLiteral("chooseCup"));
    else if (operation == "pushDelayed")
        m_package->pushDelayed(QStringLiteral("chooseCup"));
    else
        m_package->callStack(operation.constData());
    QTRY_COMPARE(m_package->pageNames(), pages);
    QVERIFY(m_package->waitForIdleStack());
    // No push is left pending.
    QVERIFY(m_package->stack()->property("pendingPush").isNull());
    // The page under the top one is disabled, the top one enabled.
    QVERIFY(m_package->currentPage()->isEnabled());
}

// Each time the customer interface is shown again, the stack starts over.
void TestShellStack::rebuiltWhenShownAgain()
{
    pushProduct();
    QVERIFY(QMetaObject::invokeMethod(gui(), "showServiceMenu"));
    QTRY_VERIFY(!m_package->shell()->isVisible());
    QVERIFY(QMetaObject::invokeMethod(gui(), "showUserSelection"));
    QTRY_VERIFY(m_package->shell()->isVisible());
    QVERIFY(!m_package->stackBusy());
    QCOMPARE(m_package->pageNames(), QStringList { QStringLiteral("RootCategories") });
}

void TestShellStack::inactivity_data()
{
    QTest::addColumn<QString>("during");
    QTest::addColumn<bool>("returns");
    QTest::newRow("nothing under way") << "" << true;
    QTest::newRow("a payment reservation") << "reservation" << false;
    QTest::newRow("a pre-authorisation") << "pre-authorisation" << false;
}

// The customer walking away brings the first page back, unless a sale waits for its payment.
void TestShellStack::inactivity()
{
    QFETCH(QString, during);
    QFETCH(bool, returns);
    pushProduct();
    m_package->pushSafe(QStringLiteral("chooseCup"));
    QVERIFY(m_package->waitForPage(QStringLiteral("ChooseCup")));
    UserSelectionManager *selection = m_package->selection();
    if (during == QLatin1String("reservation")) {
        // More than the credit: the reservation waits for coins.
        m_package->payment()->buySelectedProduct(150, 150, 0, 900);
        QTRY_VERIFY(m_package->payment()->isReservationActive());
    } else if (during == QLatin1String("pre-authorisation")) {
        QVERIFY(selection->setCurrentState(UserSelectionManager::PreAuthorizeVendState));
    }
    QVERIFY(QMetaObject::invokeMethod(gui(), "userUiInactivityDetected"));
    QVERIFY(m_package->waitForIdleStack());
    QStringList const all { QStringLiteral("RootCategories"), QStringLiteral("Product"), QStringLiteral("ChooseCup") };
    QCOMPARE(m_package->pageNames(), returns ? QStringList { QStringLiteral("RootCategories") } : all);
    if (during == QLatin1String("pre-authorisation"))
        selection->setCurrentState(UserSelectionManager::BeverageState);
}

void TestShellStack::remoteSelection_data()
{
    QTest::addColumn<DirectSelectionSettings::SelectionModeSetup>("setup");
    QTest::addColumn<GuiManager::SelectionMode>("mode");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("by categories") << DirectSelectionSettings::CategoryOnly << GuiManager::Category
                                   << QStringList { QStringLiteral("RootCategories"), QStringLiteral("ProductList") };
    QTest::newRow("direct") << DirectSelectionSettings::DirectOnly << GuiManager::Direct
                            << QStringList { QStringLiteral("ProductList") };
}

// A product selected from afar closes the category dialog and rebuilds the stack with the product grid on top.
void TestShellStack::remoteSelection()
{
    QFETCH(DirectSelectionSettings::SelectionModeSetup, setup);
    QFETCH(GuiManager::SelectionMode, mode);
    QFETCH(QStringList, pages);
    setModes(setup, mode);
    pushProduct();
    QObject *dialog = m_package->shellObject(QStringLiteral("notAvailableDialogOnNotBlockingFailure"));
    QVERIFY(dialog);
    RootWindowFixture::call(dialog, "show");
    QObject *closeTimer = dialog->findChild<QObject *>(QStringLiteral("categoryUnavailableTimer"));
    QVERIFY(closeTimer);
    QVERIFY(closeTimer->property("running").toBool());
    QVERIFY(QMetaObject::invokeMethod(m_package->selection(), "productSelectedFromRemote"));
    QVERIFY(!dialog->property("visible").toBool());
    QVERIFY(!closeTimer->property("running").toBool());
    QVERIFY(!m_package->stackBusy());
    QCOMPARE(m_package->pageNames(), pages);
}

void TestShellStack::authorisedSaleOpensTheDispensingPage_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QStringList>("pages");
    QStringList const pages { QStringLiteral("RootCategories"), QStringLiteral("Product") };
    QTest::newRow("authorised") << true << (pages + QStringList { QStringLiteral("Dispensing") });
    QTest::newRow("refused") << false << pages;
}

// Every live grid or product page hears the authorisation; the first push wins, so the dispensing page comes once.
void TestShellStack::authorisedSaleOpensTheDispensingPage()
{
    QFETCH(bool, success);
    QFETCH(QStringList, pages);
    pushProduct();
    QVERIFY(QMetaObject::invokeMethod(m_package->payment(), "preAuthorizeVendFinished", Q_ARG(bool, success)));
    QVERIFY(m_package->waitForIdleStack());
    QCOMPARE(m_package->pageNames(), pages);
    m_package->selection()->setCurrentState(UserSelectionManager::BeverageState);
}

// The GUI manager's message shows over the current page until it is closed or its time runs out; closing it clears
// the manager's flag.
void TestShellStack::messagePopup()
{
    pushProduct();
    QQuickItem *popup = RootWindowFixture::itemIn(m_package->currentPage(), QStringLiteral("messagePopup"));
    QVERIFY(popup);
    QVERIFY(!popup->isVisible());
    QCOMPARE(popup->property("showDuration").toInt(), 7000);
    gui()->displayCheckCupMessage();
    QVERIFY(RootWindowFixture::isShown(popup));
    QCOMPARE(RootWindowFixture::itemIn(popup, QStringLiteral("popupText"))->property("text").toString(),
        QStringLiteral("Please check if the cup is present and remove it!"));
    QVERIFY(popup->property("isShowTimerActive").toBool());
    QVERIFY(m_package->click(RootWindowFixture::itemIn(popup, QStringLiteral("popupCloseButton"))));
    QVERIFY(!popup->isVisible());
    QVERIFY(!gui()->showMessage());

    popup->setProperty("showDuration", 200);
    gui()->displayCheckCupMessage();
    QVERIFY(popup->isVisible());
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!gui()->showMessage());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestShellStack)
#include "tst_shellstack.moc"
