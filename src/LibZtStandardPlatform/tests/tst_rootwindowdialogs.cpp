/*
 * Drives the application-wide dialogs through their QML properties and through clicks on their
 * keys and buttons. A typical test builds a small QML target with create(), hands it to a dialog
 * through a property, opens the dialog, clicks by objectName and then reads the counters or the
 * list of calls the target kept. The dialogs belong to the one window and are used again by later
 * tests, so settings are made anew before an opening, and hiding is what clears them. cleanup()
 * closes the dialogs after each row and then expects no warning and no topmost dialog.
 */
#include "ConsoleLines.h"
#include "RootWindowFixture.h"

#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"

#include <QColor>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// A target of the dialogs that records which of its functions were called.
QByteArray const recordingTarget = QByteArrayLiteral(R"(import QtQuick 2.15
QtObject {
    property var calls: []
    function record(call) { calls = calls.concat([call]) }
    function confirmed() { record("confirmed") }
    function rejected() { record("rejected") }
    function discarded() { record("discarded") }
    function onItemSelected(index, label) { record("selected " + index + " " + label) }
}
)");

// Has no rejected(), discarded() or onItemSelected(). The rows that use it for those calls expect
// the dialog to skip a function its target lacks; calls exists all the same, so the test reads an
// empty list.
QByteArray const confirmOnlyTarget = QByteArrayLiteral(R"(import QtQuick 2.15
QtObject {
    property var calls: []
    function confirmed() { calls = calls.concat(["confirmed"]) }
}
)");

// A picker and a text field of the shared controls, as screens hand them to the keypad.
QByteArray const pickerTarget = QByteArrayLiteral(R"(import QtQuick 2.15
import com.zt.controls 1.0
ZTPickerWithKeypad {
    property int userChanges: 0
    property int enters: 0
    property int cancels: 0
    function keyboardEnter() { enters++; value = clamp(result) }
    function keyboardCancel() { cancels++; result = value }
    onValueChangedByUser: userChanges++
}
)");

// keyboardCancel() takes the old text from textBeforeEdition itself. After a cancel the old text
// therefore shows that the dialog called the function, not that the dialog restored anything.
QByteArray const textFieldTarget = QByteArrayLiteral(R"(import QtQuick 2.15
import com.zt.controls 1.0
ZTTextField {
    property int enters: 0
    property int cancels: 0
    property int userChanges: 0
    onTextChangedByUser: userChanges++
    function keyboardEnter() { enters++ }
    function keyboardCancel() { cancels++; text = textBeforeEdition }
}
)");

} // namespace

// The application-wide dialogs of the root window: what they call on their targets, and the defaults every
// setting returns to when they hide.
class TestRootWindowDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Runs after each row, so the dialogs are also closed between two rows of the same test.
    void cleanup();

    void confirmDialogCallsItsTarget_data();
    void confirmDialogCallsItsTarget();
    void confirmDialogKeptOpenOnConfirm();
    void keypadNumberRule_data();
    void keypadNumberRule();
    void keypadFillsThePicker_data();
    void keypadFillsThePicker();
    void keypadPeriodKeyFollowsThePicker();
    void keypadFillsTheTextField();
    void keypadWithoutTarget();
    void keypadDefaultsOnHide();
    void keyboardServesTheEditedItem_data();
    void keyboardServesTheEditedItem();
    void keyboardCallsItsTarget_data();
    void keyboardCallsItsTarget();
    void stringListCallsItsTarget_data();
    void stringListCallsItsTarget();
    void stringListDefaultsOnHide();
    void secondStringListDefaultsOnHide();
    void pleaseWaitBox();

private:
    // The caller owns the object and has to keep it for as long as a dialog may call it. The
    // result is null if the QML does not load.
    std::unique_ptr<QObject> create(QByteArray const &qml);
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    // Clicks the dialog's key or button of that objectName.
    void clickIn(QObject *dialog, QString const &name) { QVERIFY2(m_root->click(dialog, name), qPrintable(name)); }
    // Needs the keypad to be open, because the characters are entered by clicking its keys and not
    // by setting its text.
    void typeOnKeypad(QString const &text);

    std::unique_ptr<RootWindowFixture> m_root;
};

void TestRootWindowDialogs::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // Reports a warning from loading the window here; otherwise the first cleanup() would put it
    // down to a test.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestRootWindowDialogs::cleanupTestCase() { m_root.reset(); }

// Closing comes before the checks, so a test that stopped at a failed check leaves no open dialog
// to the next row, and a warning raised by closing is caught as well.
void TestRootWindowDialogs::cleanup()
{
    for (char const *name : { "globalConfirmDialog", "globalKeypad", "globalKeyboard", "globalStringListDialog",
             "globalStringListDialog2", "globalPleaseWaitDialog" })
        RootWindowFixture::call(dialog(name), "close");
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
    QCOMPARE(m_root->guiManager()->topMostDialog(), nullptr);
}

std::unique_ptr<QObject> TestRootWindowDialogs::create(QByteArray const &qml)
{
    // In the window's context, as a screen loaded into the window sees its ids.
    QQmlComponent component(m_root->environment()->viewer());
    component.setData(qml, QUrl());
    // create() passes the ownership to the caller, hence the unique_ptr. The setParentItem() below
    // sets just the visual parent, which does not own the item; the item leaves the scene when the
    // pointer deletes it.
    std::unique_ptr<QObject> object(component.create(qmlContext(m_root->window())));
    if (!object)
        qWarning("%s", qPrintable(component.errorString()));
    // Items are shown in the content item, where the dialogs are.
    if (auto *item = qobject_cast<QQuickItem *>(object.get()))
        item->setParentItem(m_root->mainItem());
    return object;
}

// The names of the digit keys end in the digit, while the point and the minus have names of their
// own: "-.5" clicks keyMinus, keyPeriod and key5.
void TestRootWindowDialogs::typeOnKeypad(QString const &text)
{
    QObject *keypad = dialog("globalKeypad");
    for (QChar const character : text) {
        if (character == QLatin1Char('.'))
            clickIn(keypad, QStringLiteral("keyPeriod"));
        else if (character == QLatin1Char('-'))
            clickIn(keypad, QStringLiteral("keyMinus"));
        else
            clickIn(keypad, QStringLiteral("key") + character);
    }
}

// The last column is what the target recorded, joined by commas. A rejection reaches the target if
// rejectedFunction is set and the target has a rejected(); two of the cancelButton rows expect no
// call, one for each missing condition.
void TestRootWindowDialogs::confirmDialogCallsItsTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("rejectedFunction");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("calls");
    QTest::newRow("confirmed") << "full" << false << "confirmButton"
                               << "confirmed";
    QTest::newRow("confirmed with rejection asked") << "full" << true << "confirmButton"
                                                    << "confirmed";
    QTest::newRow("rejected, rejection not asked") << "full" << false << "cancelButton"
                                                   << "";
    QTest::newRow("rejected, rejection asked") << "full" << true << "cancelButton"
                                               << "rejected";
    QTest::newRow("rejected, target without rejected()") << "confirm only" << true << "cancelButton"
                                                         << "";
    QTest::newRow("confirmed without target") << "none" << false << "confirmButton"
                                              << "";
}

// The buttons call the target's functions as asked; afterwards every setting is back to its default.
void TestRootWindowDialogs::confirmDialogCallsItsTarget()
{
    QFETCH(QString, target);
    QFETCH(bool, rejectedFunction);
    QFETCH(QString, button);
    QFETCH(QString, calls);
    std::unique_ptr<QObject> object;
    // With "none" the pointer stays null and goes to the dialog as a null target. That row shows
    // that the button still closes the dialog and resets it.
    if (target != QLatin1String("none"))
        object = create(target == QLatin1String("full") ? recordingTarget : confirmOnlyTarget);
    QObject *confirm = dialog("globalConfirmDialog");
    // These settings are moved away from their defaults so that the checks after the click prove a
    // reset: the label from Ok to Reset, the size from the layout's 450 x 350 to 700 x 500.
    confirm->setProperty("title", QStringLiteral("Reset counters"));
    confirm->setProperty("text", QStringLiteral("Are you sure?"));
    confirm->setProperty("target", QVariant::fromValue(object.get()));
    confirm->setProperty("rejectedFunction", rejectedFunction);
    confirm->setProperty("confirmLabel", QStringLiteral("Reset"));
    confirm->setProperty("width", 700);
    confirm->setProperty("height", 500);
    RootWindowFixture::call(confirm, "show");
    // The GUI manager has to know the open dialog as the topmost one; cleanup() checks that this
    // ends with the closing.
    QCOMPARE(m_root->guiManager()->topMostDialog(), confirm);
    clickIn(confirm, button);
    QCOMPARE(confirm->property("visible").toBool(), false);
    if (object)
        QCOMPARE(object->property("calls").toStringList().join(QLatin1Char(',')), calls);
    // Defaults: no caller inherits the target or the settings.
    QCOMPARE(confirm->property("target").value<QObject *>(), nullptr);
    QCOMPARE(confirm->property("rejectedFunction").toBool(), false);
    QCOMPARE(confirm->property("showConfirmButton").toBool(), true);
    QCOMPARE(confirm->property("showCancelButton").toBool(), true);
    QCOMPARE(confirm->property("closeOnConfirm").toBool(), true);
    QCOMPARE(confirm->property("confirmLabel").toString(), QStringLiteral("Ok"));
    QCOMPARE(confirm->property("title").toString(), QString());
    QCOMPARE(confirm->property("text").toString(), QString());
    // The size goes back to the layout's values, which are read from the layout here, so the check
    // also holds for other numbers there.
    QCOMPARE(confirm->property("width").toReal(), m_root->layout()->property("initWidth").toReal());
    QCOMPARE(confirm->property("height").toReal(), m_root->layout()->property("initHeight").toReal());
}

// Without closing on confirm the dialog stays up after calling its target; closing it resets it.
void TestRootWindowDialogs::confirmDialogKeptOpenOnConfirm()
{
    std::unique_ptr<QObject> target = create(recordingTarget);
    QObject *confirm = dialog("globalConfirmDialog");
    confirm->setProperty("target", QVariant::fromValue(target.get()));
    confirm->setProperty("closeOnConfirm", false);
    confirm->setProperty("showCancelButton", false);
    RootWindowFixture::call(confirm, "show");
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(confirm, QStringLiteral("cancelButton"))));
    clickIn(confirm, QStringLiteral("confirmButton"));
    QCOMPARE(confirm->property("visible").toBool(), true);
    // One entry in the list: the click made one call although the dialog is still open.
    QCOMPARE(target->property("calls").toStringList(), QStringList { QStringLiteral("confirmed") });
    RootWindowFixture::call(confirm, "close");
    // This and the next setting were false above, so closing by call resets them just as closing
    // by button does.
    QCOMPARE(confirm->property("closeOnConfirm").toBool(), true);
    QCOMPARE(confirm->property("showCancelButton").toBool(), true);
    QCOMPARE(confirm->property("target").value<QObject *>(), nullptr);
}

// The text is read as a number, surplus decimals are cut, and the result is then held between
// minimum and maximum. "12.345" with 2 decimals becomes 12.34 and then 10; "3.149" becomes 3.14,
// where rounding would give 3.15; "-20" becomes -10. An empty text and "1.2.3" are no numbers, but
// a point alone counts as 0.
void TestRootWindowDialogs::keypadNumberRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    // NaN: no number, the picker keeps its value.
    QTest::addColumn<double>("expected");
    QTest::newRow("leading point") << ".5" << 1 << 0.0 << 10.0 << 0.5;
    QTest::newRow("decimals cut, then held at the maximum") << "12.345" << 2 << 0.0 << 10.0 << 10.0;
    QTest::newRow("decimals cut, not rounded") << "3.149" << 2 << 0.0 << 100.0 << 3.14;
    QTest::newRow("no decimals: the point and after go") << "7.9" << 0 << 0.0 << 10.0 << 7.0;
    QTest::newRow("trailing point") << "7." << 1 << 0.0 << 10.0 << 7.0;
    QTest::newRow("below the minimum") << "5" << 0 << 10.0 << 20.0 << 10.0;
    QTest::newRow("negative with a leading point") << "-.5" << 1 << -10.0 << 10.0 << -0.5;
    QTest::newRow("negative below the minimum") << "-20" << 0 << -10.0 << 10.0 << -10.0;
    QTest::newRow("cut to zero") << "0.05" << 1 << 0.0 << 10.0 << 0.0;
    QTest::newRow("in range unchanged") << "42" << 0 << 0.0 << 100.0 << 42.0;
    QTest::newRow("empty") << "" << 1 << 0.0 << 10.0 << qQNaN();
    QTest::newRow("a point alone is zero") << "." << 1 << 0.0 << 10.0 << 0.0;
    QTest::newRow("two points") << "1.2.3" << 2 << 0.0 << 10.0 << qQNaN();
}

// The keypad's rule for a picker's entry, called as QML calls it.
void TestRootWindowDialogs::keypadNumberRule()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, expected);
    // The function is called without opening the keypad or setting a target, so the rule is
    // checked apart from the keys, which keypadFillsThePicker() covers.
    double const value
        = RootWindowFixture::call(dialog("globalKeypad"), "normalizedNumber", { text, decimals, minimum, maximum })
              .toDouble();
    // NaN is not equal to itself, so it gets a test of its own. For an expected 0.0, as in "cut to
    // zero", QCOMPARE leaves no tolerance, because its fuzzy comparison is relative to the values.
    if (std::isnan(expected))
        QVERIFY2(std::isnan(value), qPrintable(QString::number(value)));
    else
        QCOMPARE(value, expected);
}

// A few cases of the number rule, this time through the keys. Each character needs a key that is
// shown, so a row with a point must have decimals above 0; keypadPeriodKeyFollowsThePicker()
// checks why.
void TestRootWindowDialogs::keypadFillsThePicker_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::newRow("leading point on one decimal") << ".5" << 1 << 10.0 << 0.5;
    QTest::newRow("two decimals over the maximum") << "12.345" << 2 << 10.0 << 10.0;
    QTest::newRow("whole number") << "8" << 0 << 10.0 << 8.0;
}

// Typed on the keypad's keys: Enter stores the normalised value as the picker's result and calls its
// keyboardEnter() and valueChangedByUser(); Cancel calls keyboardCancel() only.
void TestRootWindowDialogs::keypadFillsThePicker()
{
    QFETCH(QString, typed);
    QFETCH(int, decimals);
    QFETCH(double, maximum);
    QFETCH(double, value);
    std::unique_ptr<QObject> picker = create(pickerTarget);
    QVERIFY(picker);
    // decimalPoint decides both whether the period key is shown and how many decimals Enter keeps.
    picker->setProperty("decimalPoint", decimals);
    picker->setProperty("min", 0);
    picker->setProperty("max", maximum);
    // 3 is none of the expected values 0.5, 10 and 8, so a picker that Enter did not fill would be
    // noticed.
    picker->setProperty("initialValue", 3);
    QObject *keypad = dialog("globalKeypad");
    keypad->setProperty("targetPicker", QVariant::fromValue(picker.get()));
    RootWindowFixture::call(keypad, "show");
    typeOnKeypad(typed);
    // The display keeps what was typed, "12.345" in full; cutting the decimals and holding the
    // value at the maximum come with Enter.
    QCOMPARE(keypad->property("text").toString(), typed);
    clickIn(keypad, QStringLiteral("keyEnter"));
    // Hiding clears targetPicker, so the cancel part below has to set it again before it opens the
    // keypad.
    QCOMPARE(keypad->property("visible").toBool(), false);
    // The keypad writes result, and the target's keyboardEnter() derives value from it with
    // clamp(). The order matters: were keyboardEnter() called before result is stored, value would
    // come from the old result.
    QCOMPARE(picker->property("result").toDouble(), value);
    QCOMPARE(picker->property("value").toDouble(), value);
    QCOMPARE(picker->property("enters").toInt(), 1);
    QCOMPARE(picker->property("userChanges").toInt(), 1);
    QCOMPARE(picker->property("cancels").toInt(), 0);

    // Cancel leaves the picker as it was.
    keypad->setProperty("targetPicker", QVariant::fromValue(picker.get()));
    RootWindowFixture::call(keypad, "show");
    typeOnKeypad(QStringLiteral("9"));
    clickIn(keypad, QStringLiteral("keyCancel"));
    // The typed 9 must not arrive. value keeps what Enter left, and the counters of enters and
    // user changes stay at 1 from the first part.
    QCOMPARE(picker->property("value").toDouble(), value);
    QCOMPARE(picker->property("cancels").toInt(), 1);
    QCOMPARE(picker->property("enters").toInt(), 1);
    QCOMPARE(picker->property("userChanges").toInt(), 1);
}

// The period key shows only for a picker with decimals, and again for whoever comes next.
void TestRootWindowDialogs::keypadPeriodKeyFollowsThePicker()
{
    std::unique_ptr<QObject> picker = create(pickerTarget);
    QObject *keypad = dialog("globalKeypad");
    // Looked up once before the loop, as the key stays part of the keypad and is merely shown or
    // hidden.
    QQuickItem *period = RootWindowFixture::itemIn(keypad, QStringLiteral("keyPeriod"));
    // 0 comes before 2, so the second pass shows that a key hidden for one opening comes back for
    // the next.
    for (int decimals : { 0, 2 }) {
        picker->setProperty("decimalPoint", decimals);
        keypad->setProperty("targetPicker", QVariant::fromValue(picker.get()));
        RootWindowFixture::call(keypad, "show");
        QCOMPARE(keypad->property("showPeriodKey").toBool(), decimals > 0);
        QCOMPARE(RootWindowFixture::isShown(period), decimals > 0);
        RootWindowFixture::call(keypad, "close");
        // True again after both passes; left at false by the picker without decimals, it would
        // hide the key from a text field that opens the keypad next.
        QCOMPARE(keypad->property("showPeriodKey").toBool(), true);
    }
}

// With a text field the typed text is copied and the field's keyboardEnter() called; Cancel calls its
// keyboardCancel().
void TestRootWindowDialogs::keypadFillsTheTextField()
{
    std::unique_ptr<QObject> field = create(textFieldTarget);
    QVERIFY(field);
    // Both properties are set because the target's cancel function copies textBeforeEdition into
    // text. Enter changes text to 4711 and leaves textBeforeEdition at 12, so the cancel at the
    // end has to bring back 12.
    field->setProperty("text", QStringLiteral("12"));
    field->setProperty("textBeforeEdition", QStringLiteral("12"));
    QObject *keypad = dialog("globalKeypad");
    keypad->setProperty("targetTextField", QVariant::fromValue(field.get()));
    RootWindowFixture::call(keypad, "show");
    typeOnKeypad(QStringLiteral("4711"));
    clickIn(keypad, QStringLiteral("keyEnter"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("4711"));
    QCOMPARE(field->property("enters").toInt(), 1);
    QCOMPARE(field->property("cancels").toInt(), 0);
    // Set anew, because the target was cleared when Enter hid the keypad.
    keypad->setProperty("targetTextField", QVariant::fromValue(field.get()));
    RootWindowFixture::call(keypad, "show");
    typeOnKeypad(QStringLiteral("5"));
    clickIn(keypad, QStringLiteral("keyCancel"));
    QCOMPARE(field->property("cancels").toInt(), 1);
    QCOMPARE(field->property("text").toString(), QStringLiteral("12"));
}

// Without a target Enter only writes its console line.
void TestRootWindowDialogs::keypadWithoutTarget()
{
    // Set up before the click that writes the line; the static lines() then gives what was
    // collected.
    ConsoleLines console;
    QObject *keypad = dialog("globalKeypad");
    RootWindowFixture::call(keypad, "show");
    typeOnKeypad(QStringLiteral("3"));
    clickIn(keypad, QStringLiteral("keyEnter"));
    QCOMPARE(keypad->property("visible").toBool(), false);
    // The line is expected on the console but must not be among the fixture's warnings, or
    // cleanup() would fail this test.
    QVERIFY2(ConsoleLines::lines().contains(QStringLiteral("QML warning: no target set")),
        qPrintable(ConsoleLines::lines().join(QLatin1Char('|'))));
    // Cancel without target calls nothing either.
    RootWindowFixture::call(keypad, "show");
    clickIn(keypad, QStringLiteral("keyCancel"));
    QCOMPARE(keypad->property("visible").toBool(), false);
}

// Every setting a caller made is gone once the keypad hides.
void TestRootWindowDialogs::keypadDefaultsOnHide()
{
    std::unique_ptr<QObject> picker = create(pickerTarget);
    std::unique_ptr<QObject> field = create(textFieldTarget);
    QObject *keypad = dialog("globalKeypad");
    // Both kinds of target are set at once, which works here because no key is clicked: opening
    // and closing alone must bring the reset.
    keypad->setProperty("targetPicker", QVariant::fromValue(picker.get()));
    keypad->setProperty("targetTextField", QVariant::fromValue(field.get()));
    keypad->setProperty("title", QStringLiteral("PIN"));
    // The switches get the opposite of their defaults, and the length gets 4 where the default is
    // 32; a value equal to its default would prove nothing after the reset.
    keypad->setProperty("showPeriodKey", false);
    keypad->setProperty("showPlusKey", true);
    keypad->setProperty("showMinusKey", true);
    keypad->setProperty("showCancelKey", false);
    keypad->setProperty("maximumLength", 4);
    keypad->setProperty("passwordField", true);
    RootWindowFixture::call(keypad, "show");
    RootWindowFixture::call(keypad, "close");
    QCOMPARE(keypad->property("targetPicker").value<QObject *>(), nullptr);
    QCOMPARE(keypad->property("targetTextField").value<QObject *>(), nullptr);
    QCOMPARE(keypad->property("title").toString(), QString());
    QCOMPARE(keypad->property("text").toString(), QString());
    QCOMPARE(keypad->property("showPeriodKey").toBool(), true);
    QCOMPARE(keypad->property("showPlusKey").toBool(), false);
    QCOMPARE(keypad->property("showMinusKey").toBool(), false);
    QCOMPARE(keypad->property("showCancelKey").toBool(), true);
    QCOMPARE(keypad->property("maximumLength").toInt(), 32);
    QCOMPARE(keypad->property("passwordField").toBool(), false);
}

// Both rows type x and y behind the item's abc. They differ in whether the keyboard's abcxy is
// written back or the item keeps abc.
void TestRootWindowDialogs::keyboardServesTheEditedItem_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("validated") << "keyOk"
                               << "abcxy";
    QTest::newRow("cancelled") << "keyCancel"
                               << "abc";
}

// The GUI level's edited item opens the keyboard with its text; validation writes the text back, and both
// buttons end the edition.
void TestRootWindowDialogs::keyboardServesTheEditedItem()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    std::unique_ptr<QObject> input = create("import QtQuick 2.15\nTextInput { text: \"abc\" }\n");
    auto *item = qobject_cast<QQuickItem *>(input.get());
    QVERIFY(item);
    QObject *keyboard = dialog("globalKeyboard");
    GuiEnvironment *environment = m_root->environment();
    // Setting the edited item is what opens the keyboard; show() is not called. The item is owned
    // by input, which lives until the test returns, after the edition has ended.
    environment->setEditionTextItem(item);
    QCOMPARE(keyboard->property("visible").toBool(), true);
    QCOMPARE(keyboard->property("text").toString(), QStringLiteral("abc"));
    clickIn(keyboard, QStringLiteral("key_x"));
    clickIn(keyboard, QStringLiteral("key_y"));
    QCOMPARE(keyboard->property("text").toString(), QStringLiteral("abcxy"));
    // Until validation the item keeps its text.
    QCOMPARE(item->property("text").toString(), QStringLiteral("abc"));
    clickIn(keyboard, button);
    QCOMPARE(keyboard->property("visible").toBool(), false);
    QCOMPARE(item->property("text").toString(), text);
    // Either button has to release the edited item; left set, it would refer to an item the test
    // deletes on its return.
    QCOMPARE(environment->editionTextItem(), nullptr);
    QCOMPARE(keyboard->property("text").toString(), QString());
}

// The field starts with "a" and the click on key_b adds a letter. Validation gives "ab" and one
// keyboardEnter(). Cancel gives one keyboardCancel(), in which the target copies its
// textBeforeEdition back, so "a" is expected.
void TestRootWindowDialogs::keyboardCallsItsTarget_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("enters");
    QTest::addColumn<int>("cancels");
    QTest::newRow("validated") << "keyOk"
                               << "ab" << 1 << 0;
    QTest::newRow("cancelled") << "keyCancel"
                               << "a" << 0 << 1;
}

// A text field opening the keyboard: validation copies the text and calls keyboardEnter(), cancel calls
// keyboardCancel(); the echo mode is back to normal afterwards.
void TestRootWindowDialogs::keyboardCallsItsTarget()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, enters);
    QFETCH(int, cancels);
    std::unique_ptr<QObject> field = create(textFieldTarget);
    field->setProperty("text", QStringLiteral("a"));
    // 2 has to differ from 0, the value expected after closing, so that both the hand-over to the
    // keyboard and the reset can be seen.
    field->setProperty("echoMode", 2);
    // The field opens the keyboard and becomes its target by itself. Unlike
    // keypadFillsTheTextField(), this test does not set textBeforeEdition, so the old text after a
    // cancel depends on the field having stored it.
    RootWindowFixture::call(field.get(), "openKeyboard");
    QObject *keyboard = dialog("globalKeyboard");
    QCOMPARE(keyboard->property("visible").toBool(), true);
    QCOMPARE(keyboard->property("target").value<QObject *>(), field.get());
    QCOMPARE(keyboard->property("echoMode").toInt(), 2);
    clickIn(keyboard, QStringLiteral("key_b"));
    clickIn(keyboard, button);
    QCOMPARE(field->property("text").toString(), text);
    QCOMPARE(field->property("enters").toInt(), enters);
    QCOMPARE(field->property("cancels").toInt(), cancels);
    QCOMPARE(keyboard->property("target").value<QObject *>(), nullptr);
    QCOMPARE(keyboard->property("echoMode").toInt(), 0);
    QCOMPARE(m_root->environment()->editionTextItem(), nullptr);
}

// The name of an entry carries its index: listEntry1 is the second of Espresso and Latte, and the
// target records "selected 1 Latte". Discarding reaches the target if discardFunction is set and
// there is a discarded() to call; the first row shows that choosing an entry does not need that
// flag.
void TestRootWindowDialogs::stringListCallsItsTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("discardFunction");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("calls");
    QTest::newRow("entry chosen") << "full" << false << "listEntry1"
                                  << "selected 1 Latte";
    QTest::newRow("discarded, asked") << "full" << true << "discardButton"
                                      << "discarded";
    QTest::newRow("discarded, not asked") << "full" << false << "discardButton"
                                          << "";
    QTest::newRow("entry chosen, target without the function") << "confirm only" << true << "listEntry0"
                                                               << "";
    QTest::newRow("discarded, target without the function") << "confirm only" << true << "discardButton"
                                                            << "";
}

void TestRootWindowDialogs::stringListCallsItsTarget()
{
    QFETCH(QString, target);
    QFETCH(bool, discardFunction);
    QFETCH(QString, button);
    QFETCH(QString, calls);
    std::unique_ptr<QObject> object = create(target == QLatin1String("full") ? recordingTarget : confirmOnlyTarget);
    QObject *list = dialog("globalStringListDialog");
    list->setProperty("model", QStringList { QStringLiteral("Espresso"), QStringLiteral("Latte") });
    list->setProperty("target", QVariant::fromValue(object.get()));
    list->setProperty("discardFunction", discardFunction);
    RootWindowFixture::call(list, "show");
    // The entries need not exist as soon as show() returns, because a view may create its
    // delegates later. QTRY_VERIFY keeps processing events and tries again until the button is
    // found or its time is up.
    QTRY_VERIFY(RootWindowFixture::itemIn(list, button));
    clickIn(list, button);
    QCOMPARE(list->property("visible").toBool(), false);
    QStringList const recorded = object->property("calls").toStringList();
    QCOMPARE(recorded.join(QLatin1Char(',')), calls);
    // Checked in each row: choosing and discarding must both clear the target, even where the
    // target lacks the function.
    QCOMPARE(list->property("target").value<QObject *>(), nullptr);
    QCOMPARE(list->property("discardFunction").toBool(), false);
}

// Every setting is gone when the list hides; its size is the layout's dialog size, 300 x 400 without a layout.
void TestRootWindowDialogs::stringListDefaultsOnHide()
{
    std::unique_ptr<QObject> target = create(recordingTarget);
    QObject *list = dialog("globalStringListDialog");
    list->setProperty("model", QStringList { QStringLiteral("One") });
    list->setProperty("target", QVariant::fromValue(target.get()));
    list->setProperty("useTranslatedName", true);
    list->setProperty("title", QStringLiteral("Choose"));
    // 200 x 100 differs from both sizes expected below, 972 x 1728 and 300 x 400.
    list->setProperty("width", 200);
    list->setProperty("height", 100);
    RootWindowFixture::call(list, "show");
    RootWindowFixture::call(list, "close");
    QCOMPARE(list->property("target").value<QObject *>(), nullptr);
    // A count of 0 shows that the model is dropped too, so the next caller does not start with
    // these entries.
    QCOMPARE(list->property("count").toInt(), 0);
    QCOMPARE(list->property("useTranslatedName").toBool(), false);
    QCOMPARE(list->property("title").toString(), QString());
    QCOMPARE(list->property("width").toReal(), 972.0);
    QCOMPARE(list->property("height").toReal(), 1728.0);
    // The pointer is kept before appLayout is set to null, so that the same layout can be put back
    // at the end.
    QObject *layout = m_root->layout();
    m_root->window()->setProperty("appLayout", QVariant::fromValue<QObject *>(nullptr));
    // The size follows the layout without another opening of the dialog. Hiding must therefore
    // have restored a live binding; the plain numbers 972 and 1728 would stay as they are here.
    QCOMPARE(list->property("width").toReal(), 300.0);
    QCOMPARE(list->property("height").toReal(), 400.0);
    // Gives the window its layout back for the tests that follow; the width returning to 972 shows
    // that the binding still works.
    m_root->window()->setProperty("appLayout", QVariant::fromValue(layout));
    QCOMPARE(list->property("width").toReal(), 972.0);
}

void TestRootWindowDialogs::secondStringListDefaultsOnHide()
{
    QObject *list = dialog("globalStringListDialog2");
    QVariantList model;
    // The entries of this model are maps with a name, where the tests of the first list use plain
    // strings.
    model << QVariantMap { { QStringLiteral("name"), QStringLiteral("First") } };
    list->setProperty("model", model);
    list->setProperty("title", QStringLiteral("Second generation"));
    list->setProperty("width", 200);
    RootWindowFixture::call(list, "show");
    // Waits for the entry so that close() has a filled list to clear; otherwise the count of 0
    // below would prove little.
    QTRY_VERIFY(RootWindowFixture::itemIn(list, QStringLiteral("listEntry0")));
    RootWindowFixture::call(list, "close");
    QCOMPARE(list->property("count").toInt(), 0);
    QCOMPARE(list->property("title").toString(), QString());
    QCOMPARE(list->property("width").toReal(), 972.0);
    QCOMPARE(list->property("height").toReal(), 1728.0);
}

// A modal white box, 80 % opaque, 100 high and 100 wider than its text.
void TestRootWindowDialogs::pleaseWaitBox()
{
    QObject *wait = dialog("globalPleaseWaitDialog");
    // Opened and later closed through visible instead of show() and close(); the GUI manager has
    // to take notice of this way as well.
    wait->setProperty("visible", true);
    QCOMPARE(m_root->guiManager()->topMostDialog(), wait);
    QQuickItem *box = RootWindowFixture::itemIn(wait, QStringLiteral("pleaseWaitBox"));
    QVERIFY(RootWindowFixture::isShown(box));
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(box->opacity(), 0.8);
    QCOMPARE(box->height(), 100.0);
    // value(0) gives null for an empty list, which the next check reports. The text has to be the
    // first child of the box.
    QQuickItem *text = box->childItems().value(0);
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Please Wait"));
    // Compared with the text's implicit width and not with a fixed number, since that width
    // depends on the font.
    QCOMPARE(box->width(), text->property("implicitWidth").toReal() + 100);
    QRectF const shown = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    // The middle of a 1080 x 1920 window in scene coordinates, so the check needs the window at
    // the layout's size.
    QCOMPARE(shown.center(), QPointF(540, 960));
    wait->setProperty("visible", false);
    QCOMPARE(m_root->guiManager()->topMostDialog(), nullptr);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestRootWindowDialogs)
#include "tst_rootwindowdialogs.moc"
