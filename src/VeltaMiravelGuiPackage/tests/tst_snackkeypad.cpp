/*
 * Drives the snack sub-categories page in the real root window and checks where typed keys, taps
 * and machine answers lead. One package fixture and one driver are made in initTestCase and shared
 * by every test, and init sends the application home before each test or data row. A typical test
 * gives snacks their planogram numbers, attaches the first machine with a table from selection
 * number to status, opens the page and types. It then reads the result from the driver's list of
 * checks, the event lines, the unavailable-selection dialog or the page now on the stack. Two
 * tests build the page by hand instead, to give it a missing configuration or hidden categories.
 */
#include "ConsoleLines.h"
#include "CustomerPackageFixture.h"
#include "QmlEvaluate.h"
#include "SnackKeypadDriver.h"

#include "configuration/Configuration.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "product/Category.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include <QColor>
#include <QFont>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using MultiMachines::AbstractSlaveMachine;
using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;

namespace {

// Kept as int so that they fit the int test columns, and so that a row can negate XX to say that
// the machines are off.
int const XX = BaseSlaveMachine::SlaveSelectionTypeXX;
int const ZeroXX = BaseSlaveMachine::SlaveSelectionType6XX;
int const NineXX = BaseSlaveMachine::SlaveSelectionType4XX;
// The answer a machine gives a selection that is not in its table: none.
int const NoAnswer = -1;

// These texts must be complete: typing() looks for them inside an event line, but as one whole
// entry in the console's list.
QString const No0XX = QStringLiteral("Warning: No 0XX slave machine present ! Check selection aborted.");
QString const No9XX = QStringLiteral("Warning: No 9XX slave machine present ! Check selection aborted.");
QString const EightRefused
    = QStringLiteral("Warning: '8' is not a right S&F selection prefix ! Check selection aborted.");
QString const NoXX
    = QStringLiteral("Warning: first digit is not right for a S&F selection for a XX! Check selection aborted.");

QQuickItem *childNamed(QQuickItem *within, QString const &objectName)
{
    return RootWindowFixture::itemIn(within, objectName);
}

// Walks the visual tree depth first, the item itself before its children, so the result follows
// the order of childItems(). Tests rely on that order when they pair the n-th name, image or cell
// with the n-th entry expected.
QList<QQuickItem *> childrenNamed(QQuickItem *item, QString const &objectName)
{
    QList<QQuickItem *> found;
    // A null item gives an empty list, so a missing parent shows up as a wrong count in the
    // caller.
    if (!item)
        return found;
    if (item->objectName() == objectName)
        found << item;
    for (QQuickItem *child : item->childItems())
        found << childrenNamed(child, objectName);
    return found;
}

} // namespace

// The snack sub-categories page of the customer package in the real root window, with one attached machine (the
// first) driven by the test: its grid, the keypad, the selection typed on it, the machine's answer and the
// unavailable-selection dialog.
class TestSnackKeypad : public QObject
{
    Q_OBJECT

private slots:
    // Starting the package happens once for the whole run, while init and cleanup run around each
    // test and each data row. Whatever a test changes in the package therefore outlives it unless
    // home() or the test itself puts it back.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void keypadOfThePage();
    void keypadElement();
    void typing_data();
    void typing();
    void lookUpWaits();
    void answer_data();
    void answer();
    void dialogClosesThePage_data();
    void dialogClosesThePage();
    void keypadBackAfterReservation();
    void subCategoryGrid();
    void subCategoryTaps_data();
    void subCategoryTaps();
    void builtInSubCategories();
    void noSubCategoryDisplayed();

private:
    // The snack of planogram 15 on the first machine, available, and the page open.
    bool openWithSnack(int type, QHash<int, int> table);
    // The expression runs in the item's own context with the item as scope object, so a bare
    // assignment such as "model = ..." writes that item's property.
    QVariant evaluate(QObject *scope, QString const &expression) const
    {
        return evaluateQml(qmlContext(scope), expression, scope);
    }
    // The caller owns the page. The context must outlive it, so a local context has to be declared
    // before the page.
    std::unique_ptr<QObject> createPage(QQmlContext *context);

    // The driver is built on the package, so it is declared second and goes first when the members
    // are destroyed.
    std::unique_ptr<CustomerPackageFixture> m_package;
    std::unique_ptr<SnackKeypadDriver> m_driver;
};

void TestSnackKeypad::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>(SnackKeypadDriver::options());
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    QCOMPARE(m_package->currentPageName(), QStringLiteral("RootCategories"));
    m_driver = std::make_unique<SnackKeypadDriver>(*m_package);
    // Tests address snacks by index through the driver, so the number in the configuration has to
    // match before any of them runs.
    QCOMPARE(m_package->configuration()->snacks().size(), int(SnackKeypadDriver::SnackCount));
}

// Needed although cleanup also goes home: a failed warning check there returns before its call to
// home(), and the next test would then begin on the page left open.
void TestSnackKeypad::init() { QVERIFY(m_driver->home()); }

void TestSnackKeypad::cleanup()
{
    // A test passes only if the interface stayed quiet, so unexpected warnings are charged to the
    // test that raised them. They are read before going home, and those raised on the way home are
    // not in this list.
    QString const warnings = m_package->takeWarningsButTheMaskOpacity();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
    QVERIFY(m_driver->home());
}

void TestSnackKeypad::cleanupTestCase()
{
    m_driver.reset();
    m_package.reset();
}

// Snack 0 gets number 15, and the table, taken by value, gains 15 as Dispensing, which replaces an
// entry the caller may have made for 15. Returns false without opening the page when the snack
// does not become available, so callers must check the result. Tests that need another number
// change it after this call.
bool TestSnackKeypad::openWithSnack(int type, QHash<int, int> table)
{
    Snack *snack = m_driver->snack(0);
    snack->setPlanogramId(15);
    table.insert(15, AbstractSlaveMachine::Dispensing);
    m_driver->attach(BaseSlaveMachine::FirstSlaveMachine, type, table);
    return snack->isAvailable() && m_driver->openPage();
}

// Builds the page outside the page stack, in the given context. On a load error it prints the
// reason and returns null.
std::unique_ptr<QObject> TestSnackKeypad::createPage(QQmlContext *context)
{
    QQmlComponent component(qmlEngine(m_package->shell()), QUrl(QStringLiteral("qrc:/view/pages/SubCategories.qml")));
    // Creation is split in two so that the page already has its visual parent when its bindings
    // and completion handlers run.
    std::unique_ptr<QObject> object(component.beginCreate(context));
    if (!object) {
        qWarning("%s", qPrintable(component.errorString()));
        return object;
    }
    // This sets the visual parent only, for showing and clicking; the unique_ptr remains the
    // owner.
    qobject_cast<QQuickItem *>(object.get())->setParentItem(m_package->currentPage());
    component.completeCreate();
    return object;
}

void TestSnackKeypad::keypadOfThePage()
{
    QVERIFY(m_driver->openPage());
    QQuickItem *keypad = m_driver->keypad();
    QVERIFY(RootWindowFixture::isShown(keypad));
    QCOMPARE(keypad->y(), 603.0);
    QCOMPARE(keypad->property("cellWidth").toInt(), 326);
    QCOMPARE(keypad->property("cellHeight").toInt(), 180);
    // Twelve keys in rows of three: 1 to 9, the blank key, 0, C; all enabled.
    QStringList const order
        = { "1", "2", "3", "4", "5", "6", "7", "8", "9", QString(), QStringLiteral("0"), QStringLiteral("C") };
    QList<QQuickItem *> const texts = childrenNamed(keypad, QStringLiteral("keypadKeyText"));
    QCOMPARE(texts.size(), order.size());
    for (int k = 0; k < order.size(); ++k) {
        QQuickItem *key = m_driver->key(order.at(k));
        QVERIFY2(key, qPrintable(order.at(k)));
        // The position comes from the index: "0" is key 10, so column 10 % 3 = 1 gives x = 326 and
        // row 10 / 3 = 3 gives y = 540.
        QCOMPARE(key->x(), qreal(326 * (k % 3)));
        QCOMPARE(key->y(), qreal(180 * (k / 3)));
        QVERIFY(key->isEnabled());
        QQuickItem *text = childNamed(key, QStringLiteral("keypadKeyText"));
        QCOMPARE(text->property("text").toString(), order.at(k));
        QCOMPARE(text->opacity(), 1.0);
        auto const font = text->property("font").value<QFont>();
        QCOMPARE(font.pixelSize(), 65);
        QCOMPARE(font.weight(), int(QFont::DemiBold));
    }
    // Thin lines between the keys, none after the last column and the last row.
    for (QString const &line : { QStringLiteral("keypadColumnLine"), QStringLiteral("keypadRowLine") }) {
        QList<QQuickItem *> const lines = childrenNamed(keypad, line);
        QCOMPARE(lines.size(), order.size());
        int shown = 0;
        for (QQuickItem *item : lines)
            shown += item->isVisible() ? 1 : 0;
        // Each of the twelve keys has both line items, and only some are visible: 12 less the 4
        // keys of the last column leaves 8, and 12 less the 3 keys of the last row leaves 9.
        QCOMPARE(shown, line == QLatin1String("keypadColumnLine") ? 8 : 9);
    }
    QQuickItem *display = childNamed(keypad, QStringLiteral("keypadDisplay"));
    QCOMPARE(display->property("color").value<QColor>(), QColor(QStringLiteral("#a2d701")));
    QCOMPARE(display->property("font").value<QFont>().pixelSize(), 80);
    QVERIFY(display->property("font").value<QFont>().bold());

    // The selection length follows the machine: two digits, three.
    m_driver->attach(BaseSlaveMachine::FirstSlaveMachine, XX, {});
    QCOMPARE(keypad->property("maxLength").toInt(), 2);
    // The type changes on the attached instance while the page is open, so the length has to
    // follow a change of type and not only a new machine.
    m_driver->manager()
        ->instance(BaseSlaveMachine::FirstSlaveMachine)
        ->setSelectionsType(BaseSlaveMachine::SlaveSelectionType4XX);
    QCOMPARE(keypad->property("maxLength").toInt(), 3);

    // A key turns grey while pressed.
    QQuickItem *five = m_driver->key(QStringLiteral("5"));
    QVERIFY(m_package->press(five));
    QTRY_COMPARE(five->property("color").value<QColor>(), QColor(QStringLiteral("#808080")));
    QVERIFY(m_package->release(five));
    // Only the alpha is compared: a key at rest is fully transparent, whatever its other colour
    // components are.
    QTRY_COMPARE(five->property("color").value<QColor>().alpha(), 0);
}

void TestSnackKeypad::keypadElement()
{
    // The element alone, with keys of its own: a disabled digit, a disabled "C" (enabled all the same) and "X".
    QQmlComponent component(qmlEngine(m_package->shell()), QUrl(QStringLiteral("qrc:/view/pages/elements/Keypad.qml")));
    std::unique_ptr<QObject> object(component.beginCreate(qmlContext(m_package->shell())));
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *keypad = qobject_cast<QQuickItem *>(object.get());
    // Above the shell's items.
    keypad->setParentItem(m_package->shell());
    keypad->setY(600);
    // Completed only after the parent and position are set. The length checked next is the
    // element's own default, as no page has set one.
    component.completeCreate();
    QCOMPARE(keypad->property("maxLength").toInt(), 2);
    // The model is a list of script objects, so it is assigned through an expression. digit_data
    // is the enabled flag of a key, which "C" disregards.
    evaluate(keypad,
        QStringLiteral("model = [{ digit: '1', digit_data: true }, { digit: '2', digit_data: false }, "
                       "{ digit: 'C', digit_data: false }, { digit: 'X', digit_data: true }]"));
    QQuickItem *one = childNamed(keypad, QStringLiteral("keypadKey_1"));
    QQuickItem *two = childNamed(keypad, QStringLiteral("keypadKey_2"));
    QQuickItem *clear = childNamed(keypad, QStringLiteral("keypadKey_C"));
    QQuickItem *exit = childNamed(keypad, QStringLiteral("keypadKey_X"));
    QVERIFY(one && two && clear && exit);
    QVERIFY(!two->isEnabled());
    QCOMPARE(childNamed(two, QStringLiteral("keypadKeyText"))->opacity(), 0.2);
    QVERIFY(clear->isEnabled());
    QVERIFY(exit->isEnabled());

    // The signals are declared in QML and have no C++ member to point to, so the spies take them
    // by their text signature.
    QSignalSpy completed(keypad, SIGNAL(numberCompleted(QVariant)));
    QSignalSpy pressed(keypad, SIGNAL(digitPressed(QString)));
    QSignalSpy exited(keypad, SIGNAL(exitKeypad()));
    // The tap itself succeeds, but a disabled key must not report it as a digit.
    QVERIFY(m_package->click(two));
    QVERIFY(pressed.isEmpty());
    QVERIFY(m_package->click(one));
    QCOMPARE(keypad->property("number").toString(), QStringLiteral("1"));
    QVERIFY(completed.isEmpty());
    // With a length of 2 the second digit completes the entry, so numberCompleted comes exactly
    // here.
    QVERIFY(m_package->click(one));
    QCOMPARE(keypad->property("number").toString(), QStringLiteral("11"));
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.first().first().toBool(), true);
    // No digit past the length.
    QVERIFY(m_package->click(one));
    QCOMPARE(keypad->property("number").toString(), QStringLiteral("11"));
    QCOMPARE(completed.size(), 1);
    // "X" only asks to leave: it emits exitKeypad and keeps the entry, whereas "C" empties it.
    QVERIFY(m_package->click(exit));
    QCOMPARE(exited.size(), 1);
    QCOMPARE(keypad->property("number").toString(), QStringLiteral("11"));
    QVERIFY(m_package->click(clear));
    QCOMPARE(keypad->property("number").toString(), QString());
    // Five presses are "1", "1", "1", "X", "C". The third "1" counts although the entry was full
    // and did not take it, which is why "X" stands at index 3; the tap on the disabled "2" is
    // absent.
    QCOMPARE(pressed.size(), 5);
    QCOMPARE(pressed.at(0).first().toString(), QStringLiteral("1"));
    QCOMPARE(pressed.at(3).first().toString(), QStringLiteral("X"));
    QCOMPARE(pressed.at(4).first().toString(), QStringLiteral("C"));

    // A page may hide the display; the entry is emptied each time the keypad is shown.
    QQuickItem *display = qvariant_cast<QQuickItem *>(keypad->property("selection"));
    QCOMPARE(display, childNamed(keypad, QStringLiteral("keypadDisplay")));
    QVERIFY(m_package->click(one));
    QCOMPARE(display->property("text").toString(), QStringLiteral("1"));
    keypad->setVisible(false);
    // Hiding keeps the entry; it is the return to visible that empties it.
    QCOMPARE(keypad->property("number").toString(), QStringLiteral("1"));
    keypad->setVisible(true);
    QCOMPARE(keypad->property("number").toString(), QString());
}

void TestSnackKeypad::typing_data()
{
    // The sign carries the on/off state, so the row with -XX works only while XX is greater than
    // zero.
    QTest::addColumn<int>("type"); // of the first machine; negative: the machines off
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("asked"); // the selection checked with the machine, -1: none
    QTest::addColumn<QString>("eventLine");
    QTest::addColumn<bool>("dialog");

    int const none = -1;
    QTest::newRow("XX: 1, 5 asks for 15") << XX << "15" << 15 << QString() << false;
    // "3" is entered and wiped by "C", then "1" is followed by the blank key, which adds nothing,
    // and "5" completes 15.
    QTest::newRow("XX: C and the blank key") << XX << "3C1 5" << 15 << QString() << false;
    // A wrong first digit is refused on the key itself, so one key is enough for these rows and no
    // dialog follows.
    QTest::newRow("XX: 9 first") << XX << "9" << none << No9XX << false;
    QTest::newRow("XX: 0 first") << XX << "0" << none << No0XX << false;
    QTest::newRow("XX: 8 first") << XX << "8" << none << EightRefused << false;
    QTest::newRow("XX: no snack of that number") << XX << "16" << none << QString() << true;
    // The leading 9 picks the machine and is not part of the question: 912 is typed, 12 is asked.
    QTest::newRow("9XX: 9, 1, 2 asks for 12") << NineXX << "912" << 12 << QString() << false;
    QTest::newRow("9XX: 1 first") << NineXX << "1" << none << NoXX << false;
    QTest::newRow("9XX: 8 first") << NineXX << "8" << none << EightRefused << false;
    // The limits apply to the number behind the prefix. 985 leaves 85, which is over 79, so the
    // dialog opens without a question to the machine and without a warning line.
    QTest::newRow("9XX: 985 is 85, above 79") << NineXX << "985" << none << QString() << true;
    QTest::newRow("0XX: 0, 4, 5 asks for 45") << ZeroXX << "045" << 45 << QString() << false;
    QTest::newRow("0XX: 9 first") << ZeroXX << "9" << none << No9XX << false;
    QTest::newRow("0XX: 085 is above 79") << ZeroXX << "085" << none << QString() << true;
    QTest::newRow("0XX: 005 is below 10") << ZeroXX << "005" << none << QString() << true;
    // The machines off: their snacks are not on sale.
    QTest::newRow("XX, machines off") << -XX << "15" << none << QString() << true;
}

void TestSnackKeypad::typing()
{
    QFETCH(int, type);
    QFETCH(QString, keys);
    QFETCH(int, asked);
    QFETCH(QString, eventLine);
    QFETCH(bool, dialog);

    // The snacks of the selections the rows ask for, each with a table entry that answers nothing.
    QHash<int, int> table;
    // Snacks 0, 1 and 2 take these numbers. Each table entry holds Dispensing, so a check of 15,
    // 12 or 45 gets a yes, while 16 belongs to no snack here.
    int const numbers[] = { 15, 12, 45 };
    for (int s = 0; s < 3; ++s) {
        m_driver->snack(s)->setPlanogramId(numbers[s]);
        table.insert(numbers[s], AbstractSlaveMachine::Dispensing);
    }
    // qAbs() drops the marker for machines off. That row still has a machine with 15 on Dispensing
    // and differs from the first row only in the manager's switch.
    m_driver->attach(BaseSlaveMachine::FirstSlaveMachine, qAbs(type), table);
    if (type < 0)
        m_driver->manager()->setEnabled(false);
    QVERIFY(m_driver->openPage());
    // Set-up lines are dropped here, because the refusal rows below expect exactly one warning.
    m_package->root().clearLogs();

    ConsoleLines console;
    QVERIFY(m_driver->type(keys));
    if (asked >= 0) {
        // The check is recorded as machine number, space, selection. It comes after the look-up
        // delay, hence the wait.
        QTRY_COMPARE(m_driver->checks(), QStringList { QStringLiteral("0 %1").arg(asked) });
        // The machine's yes: the product page with the typed text.
        QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
        // The product page shows the text as typed, prefix included: "912" stays "912" although 12
        // was asked. "3C1 5" loses its blank to become "3C15", and its last two characters give
        // "15".
        QCOMPARE(m_package->currentPage()->property("requestedSelection").toString(),
            QString(keys).remove(QLatin1Char(' ')).right(qAbs(type) == XX ? 2 : 3));
        QVERIFY(m_driver->eventLines().filter(QStringLiteral("Warning:")).isEmpty());
        return;
    }
    if (dialog) {
        // The dialog may come only after the look-up delay, as for 16, which is a valid number
        // without a snack, so it is waited for.
        QTRY_VERIFY(m_driver->dialogShown());
        QString const typed = keys.right(qAbs(type) == XX ? 2 : 3);
        QCOMPARE(
            childNamed(m_driver->dialog(), QStringLiteral("selectionUnavailableText"))->property("text").toString(),
            QStringLiteral("Selection %1 is not available").arg(typed));
    } else {
        // No wait is needed, since a refusal is decided while the key is handled. The keypad must
        // stay usable for another try.
        QVERIFY(!m_driver->dialogShown());
        QVERIFY(m_driver->keypadEnabled());
    }
    // A refusal or a number of no product: the entry cleared, nothing asked.
    QCOMPARE(m_driver->number(), QString());
    QVERIFY(m_driver->checks().isEmpty());
    QStringList const lines = m_driver->eventLines();
    if (eventLine.isEmpty()) {
        QVERIFY2(lines.filter(QStringLiteral("Warning:")).isEmpty(), qPrintable(lines.join('\n')));
    } else {
        // Exactly one line: the single refused key must not be reported twice.
        QCOMPARE(lines.filter(QStringLiteral("Warning:")).size(), 1);
        QVERIFY2(lines.filter(QStringLiteral("Warning:")).first().contains(eventLine), qPrintable(lines.join('\n')));
        QVERIFY2(console.lines().contains(eventLine), qPrintable(console.lines().join('\n')));
    }
}

// Checks the state between the last digit and the question to the machine. Everything up to the
// final wait has to run within the timer's 200 ms, or the check would already be recorded.
void TestSnackKeypad::lookUpWaits()
{
    QVERIFY(openWithSnack(XX, {}));
    QObject *timer = m_driver->page()->findChild<QObject *>(QStringLiteral("snackLookupTimer"));
    QVERIFY(timer);
    QCOMPARE(timer->property("interval").toInt(), 200);
    QVERIFY(m_driver->type(QStringLiteral("15")));
    // Completed: the product is looked up a moment later, with the keys held meanwhile.
    QVERIFY(timer->property("running").toBool());
    QVERIFY(m_driver->checks().isEmpty());
    // The machine and the number are settled when the entry completes, before any product has been
    // looked up.
    QCOMPARE(m_driver->pageProperty("slaveMachineSelection").toInt(), 15);
    QCOMPARE(m_driver->pageProperty("selectedSlaveMachine").toInt(), int(BaseSlaveMachine::FirstSlaveMachine));
    QVERIFY(!m_driver->keypadEnabled());
    QTRY_COMPARE(m_driver->checks(), QStringList { QStringLiteral("0 15") });
}

void TestSnackKeypad::answer_data()
{
    QTest::addColumn<int>("status"); // the machine's answer to the check
    QTest::addColumn<bool>("skipCustomization");
    QTest::addColumn<QString>("outcome"); // "product page", "purchase" or "dialog"

    QTest::newRow("dispensing: the product page") << int(AbstractSlaveMachine::Dispensing) << false << "product page";
    QTest::newRow("dispensing, no customisation: the purchase")
        << int(AbstractSlaveMachine::Dispensing) << true << "purchase";
    QTest::newRow("not dispensing") << int(AbstractSlaveMachine::NotDispensing) << false << "dialog";
    QTest::newRow("dispensing fault") << int(AbstractSlaveMachine::DispensingFault) << false << "dialog";
    QTest::newRow("no answer: the wait ends") << NoAnswer << false << "dialog";
}

void TestSnackKeypad::answer()
{
    QFETCH(int, status);
    QFETCH(bool, skipCustomization);
    QFETCH(QString, outcome);

    // The snack is available by the table; its machine answers the check with the table's status for its current
    // number, which the list has not caught up with.
    Snack *snack = m_driver->snack(0);
    // Example for the "not dispensing" row: the table is 15 Dispensing and 16 NotDispensing. The
    // page opens with the snack available at 15, then the snack moves to 16, and typing 16 finds
    // it and gets the refusal.
    QHash<int, int> table;
    if (status != NoAnswer && status != AbstractSlaveMachine::Dispensing)
        table.insert(16, status);
    QVERIFY(openWithSnack(XX, table));
    // 17 has no entry in the table, so the question is asked and never answered.
    if (status == NoAnswer)
        snack->setPlanogramId(17);
    else if (status != AbstractSlaveMachine::Dispensing)
        snack->setPlanogramId(16);
    m_package->configuration()->slaveMachinesSettings()->setSkipProductCustomization(skipCustomization);
    QObject *timer = m_driver->page()->findChild<QObject *>(QStringLiteral("snackAnswerTimer"));
    // The default is checked first and then replaced before typing, so the new value governs the
    // whole wait. At 60000 the timer cannot open the dialog within the test's own waits, so a
    // dialog there comes from the machine's answer. At 300 the row without an answer ends quickly.
    QCOMPARE(timer->property("interval").toInt(), 3000);
    // Shortened when it is the wait's end that decides, lengthened otherwise.
    timer->setProperty("interval", status == NoAnswer ? 300 : 60000);

    // Read after the renumbering above, so it is 15, 16 or 17 depending on the row.
    QString const typed = QString::number(snack->planogramId());
    // Kept because another page may be on top later, while the checks at the end still concern
    // this one.
    QQuickItem *page = m_driver->page();
    QVERIFY(m_driver->type(typed));
    QTRY_COMPARE(m_driver->checks(), QStringList { QStringLiteral("0 ") + typed });
    // The page holds the product from the look-up on, before the answer has decided anything.
    QCOMPARE(page->property("productSelected").value<QObject *>(), snack);
    QCOMPARE(page->property("keypadNumber").toString(), typed);

    if (outcome == QLatin1String("product page")) {
        QVERIFY(m_package->waitForPage(QStringLiteral("Product")));
        QCOMPARE(m_package->currentPage()->property("requestedSelection").toString(), typed);
        QCOMPARE(m_package->selection()->selectedProduct(), snack);
        // Back on the page, the keypad takes keys again.
        m_package->popSafe();
        QVERIFY(m_package->waitForPage(QString()));
        QCOMPARE(m_driver->page(), page);
        QVERIFY(m_driver->keypadEnabled());
        QCOMPARE(m_driver->number(), QString());
    } else if (outcome == QLatin1String("purchase")) {
        // With customisation skipped, a yes starts the reservation from this page. No product page
        // opens, and the keys stay disabled while the reservation is active.
        QTRY_VERIFY(m_package->payment()->isReservationActive());
        QCOMPARE(m_package->selection()->selectedProduct(), snack);
        QVERIFY(m_driver->page());
        QVERIFY(!m_driver->keypadEnabled());
    } else {
        QTRY_VERIFY(m_driver->dialogShown());
        QCOMPARE(
            childNamed(m_driver->dialog(), QStringLiteral("selectionUnavailableText"))->property("text").toString(),
            QStringLiteral("Selection %1 is not available").arg(typed));
        // A refused product must not remain as the customer's selection, even though the page had
        // found it.
        QVERIFY(!m_package->selection()->isProductSelected());
        QVERIFY(!timer->property("running").toBool());
    }
    // Whatever the outcome, the page lets go of the machine, so the next entry starts without one.
    QCOMPARE(page->property("selectedSlaveMachine").toInt(), int(BaseSlaveMachine::NoSlaveMachine));
    // Puts back the value that the check near the top of this test expects.
    timer->setProperty("interval", 3000);
}

void TestSnackKeypad::dialogClosesThePage_data()
{
    QTest::addColumn<bool>("byButton");

    QTest::newRow("close button") << true;
    QTest::newRow("after its time") << false;
}

// Closing the dialog also leaves the snack page, whether by the button or when its time runs out.
void TestSnackKeypad::dialogClosesThePage()
{
    QFETCH(bool, byButton);

    // 85 is above the machines' planogram.
    QVERIFY(openWithSnack(ZeroXX, {}));
    // Two digits of three must not trigger anything. The third completes 085, and the dialog is
    // expected at once, since a number out of range needs no look-up.
    QVERIFY(m_driver->type(QStringLiteral("08")));
    QVERIFY(!m_driver->dialogShown());
    QVERIFY(m_driver->type(QStringLiteral("5")));
    QVERIFY(m_driver->dialogShown());
    QQuickItem *dialog = m_driver->dialog();
    QCOMPARE(dialog->property("closeInterval").toInt(), 5000);
    QCOMPARE(dialog->y(), 240.0);
    QCOMPARE(dialog->width(), 900.0);
    QCOMPARE(dialog->height(), 600.0);
    QCOMPARE(childNamed(dialog, QStringLiteral("selectionUnavailableText"))->property("text").toString(),
        QStringLiteral("Selection 085 is not available"));
    QVERIFY(RootWindowFixture::isShown(childNamed(dialog, QStringLiteral("selectionUnavailableIcon"))));
    // In the timed case the interval is shortened while the dialog is already open, so this relies
    // on the new value taking effect during a wait.
    if (byButton)
        QVERIFY(m_package->click(childNamed(dialog, QStringLiteral("selectionUnavailableCloseButton"))));
    else
        dialog->setProperty("closeInterval", 100);
    QVERIFY(m_package->waitForPage(QStringLiteral("RootCategories")));
    // Depth 1 shows that the snack page was removed, not covered by another root page.
    QCOMPARE(m_package->stackDepth(), 1);
}

void TestSnackKeypad::keypadBackAfterReservation()
{
    QVERIFY(openWithSnack(XX, {}));
    // Makes a yes for 15 lead straight to the reservation, with the snack page still current.
    m_package->configuration()->slaveMachinesSettings()->setSkipProductCustomization(true);
    QVERIFY(m_driver->type(QStringLiteral("15")));
    QTRY_VERIFY(m_package->payment()->isReservationActive());
    QVERIFY(!m_driver->keypadEnabled());
    // The customer cancels on the credit prompt: the keypad takes keys again.
    QVERIFY(m_package->isShown(QStringLiteral("creditPopup")));
    // The result of the call is not looked at; if it fails, the wait on the next line runs out.
    QMetaObject::invokeMethod(m_package->payment(), "cancelVendByUser");
    QTRY_VERIFY(!m_package->payment()->isReservationActive());
    QVERIFY(m_driver->keypadEnabled());
    QVERIFY(m_driver->page());
    // An entry of "1" shows both that the key is accepted and that the earlier 15 is gone.
    QVERIFY(m_driver->type(QStringLiteral("1")));
    QCOMPARE(m_driver->number(), QStringLiteral("1"));
}

void TestSnackKeypad::subCategoryGrid()
{
    QVERIFY(m_driver->openPage());
    QQuickItem *page = m_driver->page();
    QCOMPARE(page->property("delegate_type").toString(), QStringLiteral("subcategory"));
    // Two by two gives four places, of which the configuration fills three.
    QCOMPARE(page->property("colCount").toInt(), 2);
    QCOMPARE(page->property("rowCount").toInt(), 2);
    // The configuration's cold-product categories, in its order.
    QList<QQuickItem *> const names = childrenNamed(page, QStringLiteral("subCategoryName"));
    QCOMPARE(names.size(), 3);
    for (int c = 0; c < names.size(); ++c) {
        // The driver's category indexes run on from FirstSnacks in the order of the grid, so cell
        // c shows category FirstSnacks + c.
        QCOMPARE(names.at(c)->property("text").toString(),
            m_driver->category(SnackKeypadDriver::FirstSnacks + c)->translatedName());
    }
    QVERIFY(!m_package->isShown(QStringLiteral("typeSelectionNumberText")));
}

void TestSnackKeypad::subCategoryTaps_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("available");

    QTest::newRow("snacks on sale: the product grid") << int(SnackKeypadDriver::FirstSnacks) << true;
    QTest::newRow("nothing on sale: the category dialog") << int(SnackKeypadDriver::BeverageOnly) << false;
}

void TestSnackKeypad::subCategoryTaps()
{
    QFETCH(int, index);
    QFETCH(bool, available);

    QVERIFY(openWithSnack(XX, {}));
    Category *category = m_driver->category(index);
    QCOMPARE(category->isAvailable(), available);
    QQuickItem *page = m_driver->page();
    QSignalSpy selected(page, SIGNAL(categorySelected(QVariant)));
    QList<QQuickItem *> const cells = childrenNamed(page, QStringLiteral("delegate"));
    // The grid starts at FirstSnacks, so subtracting it turns a category index into a cell index.
    // value() gives a null pointer for an index outside the list.
    QVERIFY(m_package->click(cells.value(index - SnackKeypadDriver::FirstSnacks)));
    // The tapped category becomes current in both cases; only an available one goes on to emit
    // categorySelected and open the product list.
    QCOMPARE(m_package->selection()->currentCategory(), category);
    if (available) {
        QVERIFY(m_package->waitForPage(QStringLiteral("ProductList")));
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().value<QObject *>(), category);
    } else {
        // Shown dialogs move to the main window's layer.
        QTRY_VERIFY(RootWindowFixture::isShown(
            m_package->root().item(QStringLiteral("notAvailableDialogOnNotBlockingFailure"))));
        QVERIFY(selected.isEmpty());
        QVERIFY(m_driver->page());
    }
}

void TestSnackKeypad::builtInSubCategories()
{
    // Without a configuration: four entries of the package, all available.
    QQmlContext context(qmlContext(m_package->shell()));
    // Hides the configuration in this child context only, so the rest of the running interface
    // keeps the real one.
    context.setContextProperty(QStringLiteral("currentConfig"), QVariant::fromValue<QObject *>(nullptr));
    std::unique_ptr<QObject> page = createPage(&context);
    QVERIFY(page);
    auto *item = qobject_cast<QQuickItem *>(page.get());
    QTRY_COMPARE(childrenNamed(item, QStringLiteral("subCategoryName")).size(), 4);
    QList<QQuickItem *> const names = childrenNamed(item, QStringLiteral("subCategoryName"));
    QList<QQuickItem *> const images = childrenNamed(item, QStringLiteral("subCategoryImage"));
    QStringList const expected = { "Sweet Snacks", "Drink Cans", "Salty Snacks", "Bottled Drinks" };
    for (int e = 0; e < expected.size(); ++e) {
        QCOMPARE(names.at(e)->property("text").toString(), expected.at(e));
        QTRY_COMPARE(images.at(e)->property("status").toInt(), 1); // Image.Ready
    }
    for (QQuickItem *cell : childrenNamed(item, QStringLiteral("delegate")))
        QVERIFY(cell->property("itemAvailable").toBool());
    QVERIFY(!childNamed(item, QStringLiteral("typeSelectionNumberText"))->isVisible());
    // A tap opens nothing: no category stands behind an entry.
    Category *current = m_package->selection()->currentCategory();
    // Compared with the category from before the tap, not with null, so the test does not depend
    // on what earlier tests left current.
    QVERIFY(m_package->click(childrenNamed(item, QStringLiteral("delegate")).first()));
    QCOMPARE(m_package->selection()->currentCategory(), current);
    QVERIFY(!m_package->stackBusy());
    QCOMPARE(m_package->stackDepth(), 1);
}

void TestSnackKeypad::noSubCategoryDisplayed()
{
    // Only the snack group displayed: the invitation to type stands in place of the grid.
    QList<Category *> const cold = m_package->configuration()->coldCategoryList();
    for (Category *category : cold)
        category->setIsDisplayed(false);
    QVERIFY(!m_package->configuration()->isAnySubCategoryDisplayed());
    // The categories are shown again straight after creation, ahead of the check on the page, so a
    // page that fails to load does not leave them hidden. The checks below still expect the
    // invitation, so they rely on the page having made its choice while it was created.
    std::unique_ptr<QObject> page = createPage(qmlContext(m_package->shell()));
    for (Category *category : cold)
        category->setIsDisplayed(true);
    QVERIFY(page);
    auto *item = qobject_cast<QQuickItem *>(page.get());
    QQuickItem *text = childNamed(item, QStringLiteral("typeSelectionNumberText"));
    QVERIFY(text->isVisible());
    QCOMPARE(text->property("text").toString(), QStringLiteral("Type the selection number"));
    QCOMPARE(text->width(), 700.0);
    // The middle of the text lies at a quarter of the page height: on a page 1920 high, a text 100
    // high would start at 430.
    QCOMPARE(text->y() + text->height() / 2, item->height() / 4);
    QVERIFY(!childNamed(item, QStringLiteral("pageList"))->isVisible());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestSnackKeypad)
#include "tst_snackkeypad.moc"
