/*
 * Shows the shared QML dialogs in a real engine and drives them with simulated taps, checking both
 * the dialog and the GUI manager's stack of open dialogs. A test creates a host item holding the
 * dialog and, where needed, the control that opens it, finds the parts by objectName, taps them
 * and compares signals, properties and the top-most dialog. Some hosts carry handlers like those
 * of a root window, so that the way from a control to a window-wide dialog and back is covered as
 * well. All tests share one fixture; cleanup() clears its items after each test or row and
 * requires an empty stack and no QML warnings.
 */
#include "GuiTestMain.h"
#include "SharedQmlFixture.h"

#include "dialog/ModalItem.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiManager.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using gui::dialog::ModalItem;

// The shared dialogs in a real engine over the real GUI manager: a shown dialog stacks itself and leaves the
// stack when it closes or goes away, the root window's mask follows the top-most one, and each dialog's keys and
// buttons end in its signals.
class TestSharedDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // The tests with a table share one body among several types or settings; those without follow
    // a single dialog through several showings, where later steps depend on what earlier ones left
    // behind.
    void shownDialogStacks_data();
    void shownDialogStacks();
    void boundVisibilityStacks();
    void stackOrderAndLevels();
    void maskFollowsTopDialog();
    void confirmDialog_data();
    void confirmDialog();
    void titleWrapsInItsBar_data();
    void titleWrapsInItsBar();
    void keypad();
    void pickerThroughKeypad();
    void editDialog();
    void listLabels_data();
    void listLabels();
    void listChoice();
    void bothGenerations();
    void textFieldThroughKeyboard_data();
    void textFieldThroughKeyboard();
    void progressAndToast();
    void comboBoxWithDialog_data();
    void comboBoxWithDialog();
    void comboBoxThroughTargetDialog();
    void technicalComboRowStyle();
    void fileDialog();
    void fileDialogUsb();
    void colorDialog();
    void datePickerDialog();
    void timePickerDialog();
    void statisticReset();
    void configurationChooser();

private:
    // Builds the object name from prefix and index: "listEntry" and 2 give "listEntry2". The
    // result is null while the entry has not been created, so callers wait for it with QTRY_VERIFY
    // after a dialog opens.
    QQuickItem *entry(QQuickItem *dialog, char const *prefix, int index) const
    {
        return SharedQmlFixture::find(dialog, QString::fromLatin1(prefix) + QString::number(index));
    }

    // Null when no dialog is open, which the tests use as proof that a closed dialog has left the
    // stack.
    ModalItem *top() const { return m_fixture->manager()->topMostDialog(); }
    // For texts that need the first generation of the dialogs only. Tests that choose the module
    // version or import another module go to the fixture directly.
    QQuickItem *create(QByteArray const &qml) { return m_fixture->create(Imports + qml + "\n"); }
    // Looks below the given root, so parts that occur several times under one name, such as the
    // plus button of each picker, are told apart by finding their owner first.
    QQuickItem *find(QObject *root, char const *name) const
    {
        return SharedQmlFixture::find(root, QString::fromLatin1(name));
    }

    static QByteArray const Imports;
    // Holds the engine, the GUI manager and the created items for the whole class. Each test has
    // to leave the manager's stack as it found it, because the next one uses the same manager.
    std::unique_ptr<SharedQmlFixture> m_fixture;
};

// Defined outside the class because a static member of this type cannot be initialised inside it
// without inline.
QByteArray const TestSharedDialogs::Imports
    = "import QtQuick 2.15\nimport com.zt 1.0\nimport com.zt.controls 1.0\nimport com.zt.dialogs 1.0\n";

void TestSharedDialogs::initTestCase()
{
    // Must come before the fixture, which needs a window: Qt does not change the backend once a
    // Quick window exists.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<SharedQmlFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestSharedDialogs::cleanupTestCase()
{
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestSharedDialogs::cleanup()
{
    // Also removes dialogs a test left open, on purpose or because it stopped at a failed check.
    m_fixture->clear();
    // A dialog destroyed while shown has to take itself off the stack. A leftover here would be a
    // dangling pointer in the manager and would disturb the next test.
    QCOMPARE(m_fixture->manager()->dialogs(), QList<ModalItem *>());
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
}

void TestSharedDialogs::shownDialogStacks_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("type");
    // A type in this list must be a ModalItem with a title, show(), close() and the signals opened
    // and closed, as the test body uses all of them. The toast and the combo boxes are therefore
    // not in it.
    for (char const *type :
        { "ZTModalItem", "ZTDialogBase", "ZTConfirmDialog", "ZTMessageDialog", "ZTThreeChoiceDialog", "ZTValueDialog",
            "ZTProgressDialog", "ZTKeypadDialog", "ZTEditDialog", "ZTListStringChoiceDialog", "ZTFileDialog",
            "ZTColorDialog", "ZTDatePickerDialog", "ZTTimePickerDialog", "ZTStatisticReset", "ZTConfigurationChooser" })
        QTest::newRow(type) << QByteArray("com.zt.dialogs 1.0") << QByteArray(type);
    // The second generation brings its own version of this dialog, which must stack in the same
    // way.
    QTest::newRow("ZTListStringChoiceDialog 2.0")
        << QByteArray("com.zt.dialogs 2.0") << QByteArray("ZTListStringChoiceDialog");
}

// show() makes the dialog the top-most one under the main item; close() and destruction take it off.
void TestSharedDialogs::shownDialogStacks()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, type);
    // Built without the common imports, so the row's module has to be enough for the dialog to
    // load.
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport " + module + "\nItem { " + type
        + " { objectName: \"dialog\"; title: \"Title\" } }\n");
    QVERIFY(host);
    // The cast gives null for a missing dialog as well as for one of another class, so the check
    // after it covers both.
    auto *dialog = qobject_cast<ModalItem *>(find(host, "dialog"));
    QVERIFY(dialog);
    QSignalSpy opened(dialog, SIGNAL(opened()));
    QSignalSpy closed(dialog, SIGNAL(closed()));
    // Merely creating a dialog neither shows nor stacks it.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(top(), nullptr);

    SharedQmlFixture::evaluate(dialog, "show()");
    QVERIFY(dialog->isVisible());
    QCOMPARE(top(), dialog);
    // Showing moves the dialog from its host to the main item, so that it lies above the page it
    // was declared in.
    QCOMPARE(dialog->parentItem(), m_fixture->mainItem());
    QCOMPARE(opened.count(), 1);
    // Showing again does not stack twice.
    SharedQmlFixture::evaluate(dialog, "show()");
    // The whole list is compared, since a second entry of the same dialog could not be seen from
    // the top one alone.
    QCOMPARE(m_fixture->manager()->dialogs(), QList<ModalItem *>({ dialog }));

    SharedQmlFixture::evaluate(dialog, "close()");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(top(), nullptr);
    QCOMPARE(closed.count(), 1);
    // Still 1: neither the repeated show() nor close() emitted opened again.
    QCOMPARE(opened.count(), 1);

    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(top(), dialog);
    // This time the dialog is destroyed while it is open, without a close().
    m_fixture->clear();
    QCOMPARE(m_fixture->manager()->dialogs(), QList<ModalItem *>());
}

// A dialog whose visibility is bound stacks itself when created visible and follows the binding.
void TestSharedDialogs::boundVisibilityStacks()
{
    // By id: a shown dialog moves to the main item.
    QQuickItem *host = create("Item { id: host; property bool flag: true\n"
                              "ZTDialogBase { objectName: \"dialog\"; visible: host.flag } }");
    QVERIFY(host);
    auto *dialog = qobject_cast<ModalItem *>(find(host, "dialog"));
    QVERIFY(dialog);
    // The dialog was visible from creation, so it must be stacked although show() was never
    // called.
    QCOMPARE(top(), dialog);
    QVERIFY(host->setProperty("flag", false));
    QCOMPARE(top(), nullptr);
    // This works only if the dialog leaves the binding on visible intact while it hides; an
    // assignment to visible inside it would cut the link to the flag.
    QVERIFY(host->setProperty("flag", true));
    QCOMPARE(top(), dialog);
}

// The last shown is on top and alone enabled; a high-level dialog stays above later normal ones; closing the
// top one gives the stack back to the one below.
void TestSharedDialogs::stackOrderAndLevels()
{
    // The high-level dialog is deliberately shown second, so that a normal one comes after it and
    // has to be placed below it.
    QQuickItem *host = create("Item {\n"
                              "ZTConfirmDialog { objectName: \"first\" }\n"
                              "ZTConfirmDialog { objectName: \"high\"; modalityLevel: ModalItem.High }\n"
                              "ZTKeypadDialog { objectName: \"last\" } }");
    QVERIFY(host);
    auto *first = qobject_cast<ModalItem *>(find(host, "first"));
    auto *high = qobject_cast<ModalItem *>(find(host, "high"));
    auto *last = qobject_cast<ModalItem *>(find(host, "last"));
    QVERIFY(first && high && last);

    SharedQmlFixture::evaluate(first, "show()");
    SharedQmlFixture::evaluate(high, "show()");
    SharedQmlFixture::evaluate(last, "show()");
    // The list runs from bottom to top. The dialogs were shown as first, high, last, yet last goes
    // in beneath high.
    QCOMPARE(m_fixture->manager()->dialogs(), QList<ModalItem *>({ first, last, high }));
    QCOMPARE(top(), high);
    // Only the top dialog takes input, so a tap cannot reach a dialog that is covered by another.
    QVERIFY(high->isEnabled());
    QVERIFY(!last->isEnabled());
    QVERIFY(!first->isEnabled());

    // The stack shrinks from the top, and each dialog must be enabled again when its turn comes;
    // otherwise it would stay visible but dead.
    SharedQmlFixture::evaluate(high, "close()");
    QCOMPARE(top(), last);
    QVERIFY(last->isEnabled());
    SharedQmlFixture::evaluate(last, "close()");
    QCOMPARE(top(), first);
    QVERIFY(first->isEnabled());
    SharedQmlFixture::evaluate(first, "close()");
    QCOMPARE(top(), nullptr);
}

// The root window's mask takes the top-most dialog's colour and opacity and hides with the last dialog.
void TestSharedDialogs::maskFollowsTopDialog()
{
    // One dialog keeps the defaults and the other sets a colour of its own, so a change of the
    // mask shows which of the two it follows.
    QQuickItem *host = create("Item {\n"
                              "ZTDialogBase { objectName: \"plain\" }\n"
                              "ZTDialogBase { objectName: \"blue\"; modalMaskColor: \"#336699\"; "
                              "animateDialog: false } }");
    QVERIFY(host);
    auto *plain = qobject_cast<ModalItem *>(find(host, "plain"));
    auto *blue = qobject_cast<ModalItem *>(find(host, "blue"));
    QVERIFY(plain && blue);
    // The mask belongs to the root window and not to the dialogs, so it is asked for by name.
    QObject *mask = m_fixture->gui()->qmlObject(QStringLiteral("modalMask"));
    QVERIFY(mask);
    // These defaults are read before anything is shown, because the mask is compared with them
    // below.
    QCOMPARE(plain->modalMaskOpacity(), 0.9F);
    QCOMPARE(plain->modalMaskColor(), QColor("black"));
    QVERIFY(plain->animateDialog());
    QVERIFY(!blue->animateDialog());
    QVERIFY(!mask->property("visible").toBool());

    SharedQmlFixture::evaluate(plain, "show()");
    QVERIFY(mask->property("visible").toBool());
    QCOMPARE(mask->property("color").value<QColor>(), QColor("black"));
    // The dialog holds the opacity as a float and the mask as a double. 0.9F widened to double is
    // about 0.89999998, which a plain 0.9 would not match.
    QCOMPARE(mask->property("opacity").toDouble(), double(0.9F));
    SharedQmlFixture::evaluate(blue, "show()");
    QCOMPARE(mask->property("color").value<QColor>(), QColor("#336699"));
    // The dialog below does not show itself again; its colour has to come back only because it is
    // now the top one.
    SharedQmlFixture::evaluate(blue, "close()");
    QCOMPARE(mask->property("color").value<QColor>(), QColor("black"));
    SharedQmlFixture::evaluate(plain, "close()");
    QVERIFY(!mask->property("visible").toBool());
}

void TestSharedDialogs::confirmDialog_data()
{
    // "settings" is QML text put into the dialog and may be empty; the two numbers are how often
    // each signal must have fired after a single tap on "button".
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("confirmed");
    QTest::addColumn<int>("rejected");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("confirm closes") << QByteArray() << QByteArray("confirmButton") << 1 << 0 << false;
    // With closeOnConfirm off the owner decides when to close, for example after checking the
    // input, so the dialog must stay on the stack.
    QTest::newRow("confirm without closing")
        << QByteArray("closeOnConfirm: false") << QByteArray("confirmButton") << 1 << 0 << true;
    // closeOnConfirm concerns the confirming button alone: cancelling closes the dialog all the
    // same.
    QTest::newRow("cancel closes") << QByteArray("closeOnConfirm: false") << QByteArray("cancelButton") << 0 << 1
                                   << false;
    // Closing by the title bar's button is neither a confirmation nor a rejection, so an owner
    // waiting for one of the two hears nothing.
    QTest::newRow("close button") << QByteArray("canBeClosed: true") << QByteArray("dialogCloseButton") << 0 << 0
                                  << false;
}

void TestSharedDialogs::confirmDialog()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, button);
    QFETCH(int, confirmed);
    QFETCH(int, rejected);
    QFETCH(bool, staysOpen);
    // The settings come last in the object, so an empty string still leaves valid QML.
    QQuickItem *host = create(
        "Item { ZTConfirmDialog { objectName: \"dialog\"; title: \"Confirm\"; text: \"Sure?\"; " + settings + " } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "dialog");
    QSignalSpy confirmedSpy(dialog, SIGNAL(confirmed()));
    QSignalSpy rejectedSpy(dialog, SIGNAL(rejected()));
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(find(dialog, "dialogText")->property("text").toString(), QStringLiteral("Sure?"));
    QCOMPARE(find(dialog, "dialogTitle")->property("text").toString(), QStringLiteral("Confirm"));
    // The button's text was not set, so this is its default label.
    QCOMPARE(find(dialog, "confirmButton")->property("text").toString(), QStringLiteral("Ok"));
    QVERIFY(m_fixture->click(find(dialog, button.constData())));
    QCOMPARE(confirmedSpy.count(), confirmed);
    QCOMPARE(rejectedSpy.count(), rejected);
    QCOMPARE(dialog->isVisible(), staysOpen);
    // Visibility and stack are checked separately, as a dialog could be hidden and still block the
    // one below. A dialog left open here is removed by cleanup().
    QCOMPARE(top() == dialog, staysOpen);
}

// A title too long for the dialog's width wraps whole and the title bar grows to hold it, the body below; a
// short one keeps the bar's height.
void TestSharedDialogs::titleWrapsInItsBar_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lines");
    // The shortest case fixes the normal height of the bar, against which the wrapped one is
    // measured.
    QTest::newRow("one line") << QStringLiteral("Recipe Selection") << 1;
    QString const quickCodes
        = QStringLiteral("QuickCode limit exceeded. Cannot save this item! Please choose appropriate action:");
    QTest::newRow("two lines") << quickCodes << 2;
}

void TestSharedDialogs::titleWrapsInItsBar()
{
    QFETCH(QString, title);
    QFETCH(int, lines);
    QQuickItem *host = create("Item { width: 1080; height: 1920; ZTListStringChoiceDialog { objectName: \"dialog\"; "
                              "width: 700; height: 600; model: [\"Discard changes\"] } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "dialog");
    // Set on the finished dialog and not in the QML text, so the bar has to follow a title that
    // changes after creation.
    QVERIFY(dialog->setProperty("title", title));
    SharedQmlFixture::evaluate(dialog, "show()");
    QQuickItem *text = find(dialog, "dialogTitle");
    QQuickItem *bar = find(dialog, "dialogTitleBar");
    QQuickItem *body = find(dialog, "dialogBody");
    QVERIFY(text && bar && body);
    QTRY_VERIFY(text->isVisible());
    QCOMPARE(text->property("text").toString(), title);
    // An elided title would also fit the bar, so the test insists that nothing was cut off.
    QVERIFY(!text->property("truncated").toBool());
    QCOMPARE(text->property("lineCount").toInt(), lines);
    // Bar, text and body have different parents, so their rectangles are brought into the dialog's
    // coordinates before they are compared.
    QRectF const barBox = bar->mapRectToItem(dialog, QRectF(0, 0, bar->width(), bar->height()));
    QRectF const textBox = text->mapRectToItem(dialog, QRectF(0, 0, text->width(), text->height()));
    QVERIFY(barBox.contains(textBox));
    // One line must keep the bar at exactly 60. For two lines only growth is asked for, since the
    // exact height depends on the font.
    if (lines == 1)
        QCOMPARE(bar->height(), 60.0);
    else
        QVERIFY(bar->height() > 60);
    // Equal is allowed: the body may begin right at the bar's lower edge, but a grown bar must
    // push it down and not cover it.
    QVERIFY(body->mapRectToItem(dialog, QRectF(0, 0, body->width(), body->height())).top() >= barBox.bottom());
    SharedQmlFixture::evaluate(dialog, "close()");
}

// The keys edit the text within its length, hidden for a password; a hidden period key cannot be used; Enter
// and Cancel emit their signals and close the pad.
void TestSharedDialogs::keypad()
{
    // Four characters and no period key: the sequence tapped below runs into both limits.
    QQuickItem *host = create("Item { ZTKeypadDialog { objectName: \"keypad\"; maximumLength: 4; "
                              "showPeriodKey: false } }");
    QVERIFY(host);
    QQuickItem *keypad = find(host, "keypad");
    QSignalSpy enter(keypad, SIGNAL(enterPressed()));
    QSignalSpy cancel(keypad, SIGNAL(cancelPressed()));
    SharedQmlFixture::evaluate(keypad, "show()");
    // The result of click() is left unchecked here, because the period key is hidden and its tap
    // is meant to do nothing. Of the digits, 1 to 4 fill the length and 5 is refused, which leaves
    // "1234".
    for (char const *key : { "key1", "key2", "keyPeriod", "key3", "key4", "key5" })
        m_fixture->click(find(keypad, key));
    QCOMPARE(keypad->property("text").toString(), QStringLiteral("1234"));
    QVERIFY(m_fixture->click(find(keypad, "keyBackspace")));
    QCOMPARE(keypad->property("text").toString(), QStringLiteral("123"));
    QVERIFY(keypad->setProperty("passwordField", true));
    // One bullet per character of "123": only what is displayed changes for a password.
    QCOMPARE(find(keypad, "keypadText")->property("text").toString(), QStringLiteral("\u2022\u2022\u2022"));
    // Nobody else closes the pad, so the two checks on visibility and stack show that Enter does
    // it itself.
    QVERIFY(m_fixture->click(find(keypad, "keyEnter")));
    QCOMPARE(enter.count(), 1);
    QVERIFY(!keypad->isVisible());
    QCOMPARE(top(), nullptr);

    // The key is switched off and on again on the same pad, so its visibility has to follow the
    // property at any time and not just at creation.
    QVERIFY(keypad->setProperty("showCancelKey", false));
    SharedQmlFixture::evaluate(keypad, "show()");
    QVERIFY(!find(keypad, "keyCancel")->isVisible());
    QVERIFY(keypad->setProperty("showCancelKey", true));
    QVERIFY(m_fixture->click(find(keypad, "keyCancel")));
    QCOMPARE(cancel.count(), 1);
    // Cancel must not be reported as Enter too, so the count from the first showing stays at 1.
    QCOMPARE(enter.count(), 1);
    QVERIFY(!keypad->isVisible());
}

// A tap on a picker opens the window's keypad on it (period key by its decimals); the keypad's entry becomes
// the picker's value as a user's edit, and the keypad leaves the stack.
void TestSharedDialogs::pickerThroughKeypad()
{
    // The picker gets no reference to the keypad, so the id globalKeypad and the property
    // targetPicker are part of what is tested: they are the names a window has to offer. The
    // handler returns the number in the order the picker expects: result, keyboardEnter(), then
    // the signal.
    QQuickItem *host
        = create("Item {\n"
                 "  ZTKeypadDialog {\n"
                 "    id: globalKeypad\n"
                 "    objectName: \"keypad\"\n"
                 "    property var targetPicker: null\n"
                 "    onEnterPressed: { targetPicker.result = Number(text); targetPicker.keyboardEnter();\n"
                 "                      targetPicker.valueChangedByUser() }\n"
                 "  }\n"
                 "  ZTPickerWithKeypad { objectName: \"picker\"; width: 300; height: 60; decimalPoint: 1; max: 10;\n"
                 "                       initialValue: 2; keypadTitle: \"Dose\" }\n"
                 "}");
    QVERIFY(host);
    QQuickItem *keypad = find(host, "keypad");
    QQuickItem *picker = find(host, "picker");
    QSignalSpy user(picker, SIGNAL(valueChangedByUser()));
    QVERIFY(m_fixture->click(find(picker, "pickerValue")));
    QCOMPARE(top(), keypad);
    QCOMPARE(keypad->property("title").toString(), QStringLiteral("Dose"));
    // The value 2 is handed over as "2.0", with the picker's one decimal.
    QCOMPARE(keypad->property("text").toString(), QStringLiteral("2.0"));
    // One decimal place needs a period key, so the picker has to switch it on for the shared pad.
    QVERIFY(keypad->property("showPeriodKey").toBool());
    // Without the right target the handler would write the number to another picker or to none.
    QCOMPARE(keypad->property("targetPicker").value<QObject *>(), picker);
    // The pad opens with the old value in it; without clearing, the new digits would be added
    // behind "2.0".
    SharedQmlFixture::evaluate(keypad, "clear()");
    for (char const *key : { "key7", "keyPeriod", "key5" })
        QVERIFY(m_fixture->click(find(keypad, key)));
    QVERIFY(m_fixture->click(find(keypad, "keyEnter")));
    // The keys 7, period and 5 give the text "7.5", which Number() in the handler turns into the
    // value.
    QCOMPARE(picker->property("value").toDouble(), 7.5);
    QVERIFY(picker->property("modified").toBool());
    // The handler emits the signal itself, so a count of 1 also shows that keyboardEnter() adds
    // none of its own.
    QCOMPARE(user.count(), 1);
    QCOMPARE(top(), nullptr);
}

// The keyboard's keys (with shift for one capital) edit the text; OK emits validated, Cancel cancel.
void TestSharedDialogs::editDialog()
{
    // The dialog starts with a text, so the keys have to append to it and not replace it.
    QQuickItem *host = create("Item { ZTEditDialog { objectName: \"keyboard\"; text: \"ab\" } }");
    QVERIFY(host);
    QQuickItem *keyboard = find(host, "keyboard");
    QSignalSpy validated(keyboard, SIGNAL(validated()));
    QSignalSpy cancel(keyboard, SIGNAL(cancel()));
    SharedQmlFixture::evaluate(keyboard, "show()");
    QCOMPARE(top(), keyboard);
    // Shift and c add "C", then d adds a small letter because Shift holds for one key. The space
    // and 1 follow, and the backspace removes the 1, so the result ends in a space.
    for (char const *key : { "keyShift", "key_c", "key_d", "keySpace", "key_1", "keyBackspace" })
        QVERIFY(m_fixture->click(find(keyboard, key)));
    QCOMPARE(keyboard->property("text").toString(), QStringLiteral("abCd "));
    QVERIFY(m_fixture->click(find(keyboard, "keyOk")));
    QCOMPARE(validated.count(), 1);
    QCOMPARE(top(), nullptr);
    // Set while the dialog is closed; at the next showing the mode has to have reached the inner
    // text field.
    QVERIFY(keyboard->setProperty("echoMode", 2));
    SharedQmlFixture::evaluate(keyboard, "show()");
    QCOMPARE(find(keyboard, "editText")->property("echoMode").toInt(), 2);
    QVERIFY(m_fixture->click(find(keyboard, "keyCancel")));
    QCOMPARE(cancel.count(), 1);
    // Cancelling must not validate as well, so the count from the first showing is unchanged.
    QCOMPARE(validated.count(), 1);
    QVERIFY(!keyboard->isVisible());
}

// The entries' texts by the kind of model and the flags.
void TestSharedDialogs::listLabels_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("labels");
    // The three texts of an entry differ from each other, so a label taken from the wrong property
    // cannot pass by chance.
    QByteArray const objects = "model: [{ name: \"Cafe\", translatedName: \"Caffe\", text: \"C\" }, "
                               "{ name: \"Tea\", translatedName: \"Te\", text: \"T\" }]";
    QTest::newRow("texts") << QByteArray("1.0") << QByteArray("model: [\"One\", \"Two\"]")
                           << QStringList { "One", "Two" };
    // With no flag set the first generation falls back on the name.
    QTest::newRow("objects: names") << QByteArray("1.0") << objects << QStringList { "Cafe", "Tea" };
    QTest::newRow("objects: translated") << QByteArray("1.0") << objects + "; useTranslatedName: true"
                                         << QStringList { "Caffe", "Te" };
    QTest::newRow("objects: texts") << QByteArray("1.0") << objects + "; useModelDataText: true"
                                    << QStringList { "C", "T" };
    // A ListModel goes into a property of its own, listModel, while arrays go into model; both
    // must give the same kind of entries.
    QTest::newRow("list model") << QByteArray("1.0")
                                << QByteArray("listModel: ListModel { ListElement { name: \"A\" } "
                                              "ListElement { name: \"B\" } }")
                                << QStringList { "A", "B" };
    // Here a property name takes the place of the flags, so text is chosen by name.
    QTest::newRow("second generation") << QByteArray("2.0") << objects + "; labelPropertyName: \"text\""
                                       << QStringList { "C", "T" };
}

void TestSharedDialogs::listLabels()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, labels);
    // The dialog gets a size because a list view creates items only for the entries that lie in
    // its visible area.
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport com.zt.dialogs " + module
        + "\nItem { ZTListStringChoiceDialog { objectName: \"list\"; width: 400; height: 500; " + settings + " } }\n");
    QVERIFY(host);
    QQuickItem *list = find(host, "list");
    SharedQmlFixture::evaluate(list, "show()");
    // The count can be right before the entries exist, so each one is waited for again below.
    QTRY_COMPARE(list->property("count").toInt(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        QTRY_VERIFY(find(list, qPrintable(QStringLiteral("listEntry%1").arg(i))));
        QCOMPARE(
            find(list, qPrintable(QStringLiteral("listEntry%1").arg(i)))->property("label").toString(), labels.at(i));
    }
}

// Without an OK label a tap chooses and closes; with one a tap selects and OK chooses; Discard says so.
void TestSharedDialogs::listChoice()
{
    // No OK label is set at first, which puts the dialog in the mode where a single tap decides.
    QQuickItem *host = create("Item { ZTListStringChoiceDialog { objectName: \"list\"; width: 400; height: 500; "
                              "model: [\"One\", \"Two\", \"Three\"] } }");
    QVERIFY(host);
    QQuickItem *list = find(host, "list");
    QSignalSpy clicked(list, SIGNAL(itemClicked(int, QString)));
    QSignalSpy discard(list, SIGNAL(discard()));
    SharedQmlFixture::evaluate(list, "show()");
    QTRY_VERIFY(find(list, "listEntry1"));
    QVERIFY(m_fixture->click(find(list, "listEntry1")));
    QCOMPARE(clicked.count(), 1);
    // The signal carries both index and label, so a receiver does not need the model to know what
    // was chosen.
    QCOMPARE(clicked.first(), (QList<QVariant> { 1, QStringLiteral("Two") }));
    QCOMPARE(list->property("selectedLabel").toString(), QStringLiteral("Two"));
    QVERIFY(!list->isVisible());

    // Giving the OK button a label switches the same dialog to the mode with selection and
    // confirmation.
    QVERIFY(list->setProperty("buttonOkLabel", QStringLiteral("Install")));
    // Puts the earlier choice aside; with index 1 still selected the OK button would have
    // something to confirm from the start.
    QVERIFY(list->setProperty("selectedIndex", -1));
    SharedQmlFixture::evaluate(list, "show()");
    // With nothing selected there is nothing to hand back, so OK has to be off until an entry is
    // tapped.
    QVERIFY(!find(list, "okButton")->isEnabled());
    QTRY_VERIFY(find(list, "listEntry2"));
    QVERIFY(m_fixture->click(find(list, "listEntry2")));
    // The tap only selected the entry: no second signal and, as checked next, no closing.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(list->isVisible());
    QCOMPARE(find(list, "okButton")->property("text").toString(), QStringLiteral("Install"));
    QVERIFY(m_fixture->click(find(list, "okButton")));
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.last(), (QList<QVariant> { 2, QStringLiteral("Three") }));
    QVERIFY(!list->isVisible());

    SharedQmlFixture::evaluate(list, "show()");
    QVERIFY(m_fixture->click(find(list, "discardButton")));
    QCOMPARE(discard.count(), 1);
    // Discard reports itself alone. The entry selected in the previous showing must not be sent
    // along as a choice.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(top(), nullptr);
}

// A document imports both generations of the dialogs, the second under a qualifier.
void TestSharedDialogs::bothGenerations()
{
    // The qualifier is needed because both versions define a type of the same name; without it the
    // later import would hide the first one.
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport com.zt.dialogs 1.0\n"
                                         "import com.zt.dialogs 2.0 as Dialogs2\n"
                                         "Item { ZTListStringChoiceDialog { objectName: \"first\" }\n"
                                         "Dialogs2.ZTListStringChoiceDialog { objectName: \"second\" }\n"
                                         "ZTConfirmDialog { objectName: \"confirm\" } }\n");
    QVERIFY(host);
    // The default of labelPropertyName tells the generations apart: empty in the first, "name" in
    // the second. So the check proves that each name led to its own version.
    QCOMPARE(find(host, "first")->property("labelPropertyName").toString(), QString());
    QCOMPARE(find(host, "second")->property("labelPropertyName").toString(), QStringLiteral("name"));
    QVERIFY(find(host, "confirm"));
}

void TestSharedDialogs::textFieldThroughKeyboard_data()
{
    // "decimal" chooses between keypad and keyboard, "validate" between accepting and cancelling,
    // and "userEdits" is the number of change signals the field must have sent in the end.
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("validate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("userEdits");
    QTest::newRow("keyboard, validated") << false << true << "Cafe Bar" << 1;
    // Accepting an unchanged text closes the keyboard like any other but is no edit, so no signal
    // is expected.
    QTest::newRow("keyboard, same text") << false << true << "Cafe" << 0;
    QTest::newRow("keyboard, cancelled") << false << false << "Cafe Bar" << 0;
    QTest::newRow("keypad, validated") << true << true << "12.5" << 1;
    QTest::newRow("keypad, cancelled") << true << false << "12.5" << 0;
}

// A tap on a text field opens the window's keyboard (the GUI level's edited item being the field) or, for a
// decimal field, its keypad, with the field as target, its text and title; what the dialog hands back is the
// field's new text and a user's edit, a cancel puts the old text back.
void TestSharedDialogs::textFieldThroughKeyboard()
{
    QFETCH(bool, decimal);
    QFETCH(bool, validate);
    QFETCH(QString, text);
    QFETCH(int, userEdits);
    // The handlers do what a root window would do. Their order counts: the new text goes into the
    // field first, and only then does keyboardEnter() or keyboardCancel() tell the field that the
    // edit is over.
    QQuickItem *host = create("Item {\n"
                              "  ZTEditDialog {\n"
                              "    id: globalKeyboard\n"
                              "    objectName: \"keyboard\"\n"
                              "    property var target: null\n"
                              "    onValidated: { if (gGuiEnv.editionTextItem) { gGuiEnv.editionTextItem.text = text;\n"
                              "                   gGuiEnv.editionTextItem = null }\n"
                              "                   target.keyboardEnter() }\n"
                              "    onCancel: { gGuiEnv.editionTextItem = null; target.keyboardCancel() }\n"
                              "  }\n"
                              "  ZTKeypadDialog {\n"
                              "    id: globalKeypad\n"
                              "    objectName: \"keypad\"\n"
                              "    property var targetTextField: null\n"
                              "    onEnterPressed: { targetTextField.text = text; targetTextField.keyboardEnter() }\n"
                              "    onCancelPressed: targetTextField.keyboardCancel()\n"
                              "  }\n"
                              "  ZTTextField { objectName: \"field\"; width: 300; height: 60; initialValue: \"Cafe\";\n"
                              "                keyboardTitle: \"Machine Name\"; isDecimalKeyboard: "
        + QByteArray(decimal ? "true" : "false")
        + " }\n"
          "}");
    QVERIFY(host);
    QQuickItem *field = find(host, "field");
    // Both dialogs are present in each row, so the field has to choose the right one by its
    // isDecimalKeyboard.
    QQuickItem *dialog = find(host, decimal ? "keypad" : "keyboard");
    QSignalSpy user(field, SIGNAL(textChangedByUser()));
    QVERIFY(m_fixture->click(field));
    QCOMPARE(top(), dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Machine Name"));
    QCOMPARE(dialog->property("text").toString(), QStringLiteral("Cafe"));
    // The two dialogs name their target differently, and the field has to fill in the property
    // that belongs to the one it opened.
    QCOMPARE(dialog->property(decimal ? "targetTextField" : "target").value<QObject *>(), field);
    // Only the way through the keyboard uses the environment's edited item; the keypad's handler
    // writes to its target directly.
    if (!decimal)
        QCOMPARE(m_fixture->gui()->environment()->editionTextItem(), field);
    // The text is assigned and not typed, as the keys have tests of their own and only the way
    // back is of interest here.
    QVERIFY(dialog->setProperty("text", text));
    // The accepting key is called keyEnter on the keypad and keyOk on the keyboard, while the
    // cancelling key has the same name on both.
    QVERIFY(m_fixture->click(find(dialog, validate ? (decimal ? "keyEnter" : "keyOk") : "keyCancel")));
    QCOMPARE(top(), nullptr);
    QCOMPARE(field->property("text").toString(), validate ? text : QStringLiteral("Cafe"));
    // Modified needs both an accepted edit and a different text. A cancelled "Cafe Bar" and an
    // accepted "Cafe" both leave the field unmodified.
    QCOMPARE(field->property("modified").toBool(), validate && text != QStringLiteral("Cafe"));
    QCOMPARE(user.count(), userEdits);
    // Holds for each row, cancelled ones included; an item left behind here would receive the text
    // of the next edit.
    QCOMPARE(m_fixture->gui()->environment()->editionTextItem(), nullptr);
}

// The progress bar fills to the value within 0 to 100; the toast shows its message while displayed.
void TestSharedDialogs::progressAndToast()
{
    QQuickItem *host = create("Item {\n"
                              "ZTProgressDialog { objectName: \"progress\"; width: 500; text: \"Cleaning\" }\n"
                              "ZTToast { objectName: \"toast\"; message: \"Cleaning in progress\" } }");
    QVERIFY(host);
    QQuickItem *progress = find(host, "progress");
    SharedQmlFixture::evaluate(progress, "show()");
    QQuickItem *fill = find(progress, "progressFill");
    QQuickItem *bar = find(progress, "progressBar");
    // The width of the fill is proportional: 50 of 100 gives half of the full fill, which is the
    // bar's width less 4.
    QVERIFY(progress->setProperty("currentValue", 50));
    QCOMPARE(fill->width(), (bar->width() - 4) / 2);
    // A value above the range is cut to 100, so the fill stops at its full width and does not run
    // out of the bar.
    QVERIFY(progress->setProperty("currentValue", 150));
    QCOMPARE(fill->width(), bar->width() - 4);
    QVERIFY(progress->setProperty("barColor", QColor("red")));
    QCOMPARE(fill->property("color").value<QColor>(), QColor("red"));

    QQuickItem *toast = find(host, "toast");
    QVERIFY(!toast->isVisible());
    // The toast has no show() here: the property alone controls it, and it does not join the stack
    // of dialogs.
    QVERIFY(toast->setProperty("displayed", true));
    QVERIFY(toast->isVisible());
    QCOMPARE(find(toast, "toastText")->property("text").toString(), QStringLiteral("Cleaning in progress"));
}

void TestSharedDialogs::comboBoxWithDialog_data()
{
    // "labels" are the texts the list must show in order, and "initialIndex" is where the stored
    // text has to be found among them, with -1 for not found.
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("initialIndex");
    // Each entry has a different text in each property, and the values are numbers, so the label
    // shown tells which property was read.
    QByteArray const objects = "model: [{ name: \"Cafe\", translatedName: \"Caffe\", text: \"C\", value: 10 }, "
                               "{ name: \"Tea\", translatedName: \"Te\", text: \"T\", value: 20 }, "
                               "{ name: \"Milk\", translatedName: \"Latte\", text: \"M\", value: 30 }]";
    QByteArray const combo("ZTComboBoxWithDialog");
    QByteArray const row("ZTComboBoxWithDialogRow");
    QTest::newRow("texts") << QByteArray("1.0") << combo
                           << QByteArray("model: [\"Small\", \"Medium\", \"Large\"]; initialValue: \"Medium\"")
                           << QStringList { "Small", "Medium", "Large" } << 1;
    QTest::newRow("objects: data names") << QByteArray("1.0") << combo
                                         << objects + "; useDataName: true; initialValue: \"Milk\""
                                         << QStringList { "Cafe", "Tea", "Milk" } << 2;
    QTest::newRow("objects: translated") << QByteArray("1.0") << combo
                                         << objects + "; useTranslatedName: true; initialValue: \"Te\""
                                         << QStringList { "Caffe", "Te", "Latte" } << 1;
    // The row type is mixed in among the plain ones, since it has to pass settings, signal and
    // reset() through to its combo box.
    QTest::newRow("objects: texts") << QByteArray("1.0") << row
                                    << objects + "; useModelDataText: true; initialValue: \"C\""
                                    << QStringList { "C", "T", "M" } << 0;
    // The numbers serve as labels here, so the stored text "30" has to match the number 30.
    QTest::newRow("objects: underlying values")
        << QByteArray("1.0") << combo << objects + "; useUnderlyingValue: true; initialValue: \"30\""
        << QStringList { "10", "20", "30" } << 2;
    // An unknown stored text selects nothing, but it must still be displayed, so that opening a
    // page does not silently change a setting.
    QTest::newRow("text not among the entries")
        << QByteArray("1.0") << combo << objects + "; useDataName: true; initialValue: \"Soup\""
        << QStringList { "Cafe", "Tea", "Milk" } << -1;
    // The second generation reads its label property before the flags.
    QTest::newRow("2.0: names") << QByteArray("2.0") << combo
                                << objects + "; useModelDataText: true; initialValue: \"Tea\""
                                << QStringList { "Cafe", "Tea", "Milk" } << 1;
    // The property named here is used both for the labels and for finding the stored text: "Latte"
    // is the third translated name.
    QTest::newRow("2.0 row: label property")
        << QByteArray("2.0") << row << objects + "; labelPropertyName: \"translatedName\"; initialValue: \"Latte\""
        << QStringList { "Caffe", "Te", "Latte" } << 2;
}

// The stored text picks the entry; a tap opens the dialog on the entries' texts with the title, a user's tap on
// another entry chooses it (once signalled), the same entry or a change by code is no user's choice; the dialog
// leaves the stack with its fields back to their defaults; reset() returns to the stored text.
void TestSharedDialogs::comboBoxWithDialog()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, labels);
    QFETCH(int, initialIndex);
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport com.zt.dialogs " + module + "\nItem { " + type
        + " { objectName: \"combo\"; width: 500; height: 60; dialogTitle: \"Choose\"; " + settings + " } }\n");
    QVERIFY(host);
    QQuickItem *combo = find(host, "combo");
    QVERIFY(combo);
    // Taken from the control and not from the table, as the table holds it only inside the QML
    // text.
    QString const initial = combo->property("initialValue").toString();
    QSignalSpy user(combo, SIGNAL(selectionChangedByUser(int)));
    QCOMPARE(combo->property("count").toInt(), labels.size());
    QCOMPARE(combo->property("currentIndex").toInt(), initialIndex);
    // Also true for index -1: for "Soup" the control shows the stored text although no entry
    // carries it.
    QCOMPARE(combo->property("currentValue").toString(), initial);
    QCOMPARE(find(combo, "comboText")->property("text").toString(), initial);
    // A text that is not found is no edit either.
    QVERIFY(!combo->property("modified").toBool());

    // Picks an entry that differs from the initial one, as the tap must be a change: 0 leads to 2,
    // while 1, 2 and -1 lead to 0.
    int const chosen = initialIndex == 0 ? 2 : 0;
    QVERIFY(m_fixture->click(find(combo, "comboArea")));
    auto *dialog = qobject_cast<ModalItem *>(find(combo, "comboDialog"));
    QVERIFY(dialog);
    QCOMPARE(top(), dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Choose"));
    // The dialog gets its model only when the combo box is tapped, so the entries are waited for.
    QTRY_COMPARE(dialog->property("count").toInt(), labels.size());
    for (int i = 0; i < labels.size(); ++i) {
        QTRY_VERIFY(entry(dialog, "listEntry", i));
        QCOMPARE(entry(dialog, "listEntry", i)->property("label").toString(), labels.at(i));
    }
    QVERIFY(m_fixture->click(entry(dialog, "listEntry", chosen)));
    QCOMPARE(top(), nullptr);
    QCOMPARE(user.count(), 1);
    // The signal carries the index of the new entry, not the one before it.
    QCOMPARE(user.first().first().toInt(), chosen);
    QCOMPARE(combo->property("currentIndex").toInt(), chosen);
    QCOMPARE(combo->property("currentValue").toString(), labels.at(chosen));
    QCOMPARE(find(combo, "comboText")->property("text").toString(), labels.at(chosen));
    QVERIFY(combo->property("modified").toBool());
    // The table has no column for this, so the kind of model is read from how the settings text
    // begins. A new row with an object model has to begin the same way.
    bool const objectModel = settings.startsWith("model: [{");
    // For an object model currentModelItem is the whole entry, whatever serves as the label: in
    // the translated row the label is "Caffe" while the entry's name is "Cafe".
    QCOMPARE(SharedQmlFixture::evaluate(combo, objectModel ? "currentModelItem.name" : "currentModelItem"),
        QVariant(objectModel ? QStringList { "Cafe", "Tea", "Milk" }.at(chosen) : labels.at(chosen)));
    // Title, selection and model are taken back on closing, so a dialog used by several combo
    // boxes carries nothing over from one to the next.
    QCOMPARE(dialog->property("title").toString(), QString());
    QCOMPARE(dialog->property("selectedIndex").toInt(), -1);
    QCOMPARE(dialog->property("count").toInt(), 0);

    // The entry already chosen, a discard and a change by code are no user's choice.
    QVERIFY(m_fixture->click(find(combo, "comboArea")));
    // The entries have to be built afresh, because closing emptied the dialog's model.
    QTRY_VERIFY(entry(dialog, "listEntry", chosen));
    QVERIFY(m_fixture->click(entry(dialog, "listEntry", chosen)));
    QVERIFY(m_fixture->click(find(combo, "comboArea")));
    QVERIFY(m_fixture->click(find(dialog, "discardButton")));
    // The entry chosen before was 0 or 2, so 1 is a real change, made by code and therefore not to
    // be signalled.
    QVERIFY(combo->setProperty("currentIndex", 1));
    QCOMPARE(user.count(), 1);
    QCOMPARE(top(), nullptr);

    // Undoes the tap and the change by code alike. For "Soup" the index returns to -1 with the
    // stored text on display.
    SharedQmlFixture::evaluate(combo, "reset()");
    QCOMPARE(combo->property("currentIndex").toInt(), initialIndex);
    QCOMPARE(combo->property("currentValue").toString(), initial);
    QVERIFY(!combo->property("modified").toBool());

    // These rows have the values 10, 20 and 30. A number and its text must find the same entry,
    // the answer comes as the label in use, and a value that does not occur gives an empty text.
    if (objectModel) {
        QCOMPARE(SharedQmlFixture::evaluate(combo, "findTextBasedOnValue(20)").toString(), labels.at(1));
        QCOMPARE(SharedQmlFixture::evaluate(combo, "findTextBasedOnValue(\"30\")").toString(), labels.at(2));
        QCOMPARE(SharedQmlFixture::evaluate(combo, "findTextBasedOnValue(99)").toString(), QString());
    }
}

// With the root window's string-list dialog (which calls its target's onItemSelected) the choice comes back once.
void TestSharedDialogs::comboBoxThroughTargetDialog()
{
    // The dialog is declared outside the combo box and handed over through its dialog property.
    // Its handler clears target as soon as it hides, so onItemSelected() is reached only if the
    // click is reported before that.
    QQuickItem *host = create("Item {\n"
                              "  ZTListStringChoiceDialog {\n"
                              "    id: globalStringListDialog\n"
                              "    objectName: \"global\"; width: 400; height: 500\n"
                              "    property var target: null\n"
                              "    onItemClicked: if (target) target.onItemSelected(index, label)\n"
                              "    onVisibleChanged: if (!visible) { target = null; model = []; title = \"\" }\n"
                              "  }\n"
                              "  ZTComboBoxWithDialogRow { objectName: \"row\"; width: 600; label: \"Size\";\n"
                              "    dialog: globalStringListDialog; dialogTitle: \"Cup size\";\n"
                              "    model: [\"Small\", \"Large\"]; initialValue: \"Small\" }\n"
                              "}");
    QVERIFY(host);
    QQuickItem *row = find(host, "row");
    QQuickItem *global = find(host, "global");
    QSignalSpy user(row, SIGNAL(selectionChangedByUser(int)));
    QVERIFY(m_fixture->click(find(row, "comboArea")));
    QCOMPARE(top(), global);
    QCOMPARE(global->property("title").toString(), QStringLiteral("Cup size"));
    // The target is the combo box inside the row, not the row itself, because that is the object
    // whose onItemSelected() the handler calls.
    QCOMPARE(global->property("target").value<QObject *>(), find(row, "rowComboBox"));
    QTRY_VERIFY(entry(global, "listEntry", 1));
    QVERIFY(m_fixture->click(entry(global, "listEntry", 1)));
    // The choice could arrive by two ways, the dialog's own itemClicked signal and the handler's
    // call of onItemSelected(). The user's signal must still come once.
    QCOMPARE(user.count(), 1);
    QCOMPARE(row->property("currentValue").toString(), QStringLiteral("Large"));
    QVERIFY(row->property("modified").toBool());
    QCOMPARE(top(), nullptr);
}

// The technician row takes its font and colours from the technician style.
void TestSharedDialogs::technicalComboRowStyle()
{
    // Uses the environment's engine, since the style and the row that reads it have to live in the
    // same one.
    QQmlComponent styleComponent(m_fixture->gui()->environment()->engine());
    // Colours and size are picked for this test, so that a control which ignores the technician
    // style and keeps its defaults shows a difference.
    styleComponent.setData("import com.zt.controls 1.0\nZTStyle { darkColor1: \"#123456\"; lightColor1: \"#fedcba\"; "
                           "body1FontPixelSize: 33 }\n",
        QUrl(QStringLiteral("file:///sharedqmltest/Style.qml")));
    // create() gives its caller an object without a parent, so the unique_ptr is its only owner.
    std::unique_ptr<QObject> techStyle(styleComponent.create());
    QVERIFY2(techStyle, qPrintable(styleComponent.errorString()));
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport Zt.ServiceMenu 1.0\n"
                                         "import \"qrc:/Zt/ServiceMenu/Components\"\n"
                                         "Item { TechnicalComboBoxWithDialogRow { objectName: \"row\"; width: 600;\n"
                                         "  label: \"Size\"; model: [\"Small\"]; initialValue: \"Small\" } }\n",
        { { QStringLiteral("techStyle"), QVariant::fromValue(techStyle.get()) } });
    QVERIFY(host);
    QQuickItem *row = find(host, "row");
    QObject *style = techStyle.get();
    // The same object is required, not an equal copy, so later changes of the style reach the row
    // too.
    QCOMPARE(row->property("technicalStyle").value<QObject *>(), style);
    QQuickItem *combo = find(row, "comboBox");
    // The expected values are read from the style object, so the colours and the size are written
    // down only once.
    QCOMPARE(row->property("labelPixelSize").toInt(), style->property("body1FontPixelSize").toInt());
    QCOMPARE(find(row, "rowLabel")->property("color").value<QColor>(), style->property("darkColor1").value<QColor>());
    QCOMPARE(find(row, "comboText")->property("color").value<QColor>(), style->property("darkColor1").value<QColor>());
    QCOMPARE(find(row, "comboText")->property("font").value<QFont>().pixelSize(),
        style->property("body1FontPixelSize").toInt());
    // The colour sits in the grouped property border, which property() cannot reach by a dotted
    // name, so it is evaluated as a script.
    QCOMPARE(SharedQmlFixture::evaluate(combo, "border.color").value<QColor>(),
        style->property("darkColor1").value<QColor>());
    QCOMPARE(combo->property("color").value<QColor>(), style->property("lightColor1").value<QColor>());
    // Opening the dialog once makes it load and draw with this style, so that a warning it raises
    // is seen as well.
    QVERIFY(m_fixture->click(find(row, "comboArea")));
    QVERIFY(top());
    SharedQmlFixture::evaluate(top(), "close()");
    // The items go before techStyle is destroyed at the end of the function. Left to cleanup(),
    // which runs later, their bindings would meet a style that no longer exists.
    m_fixture->clear();
}

namespace {

// Creates or empties the file and writes one byte; false when either step fails. The file is
// closed by the destructor, so it is complete on disk when the function returns.
bool touch(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

// The owner of a file dialog that removes what the dialog asks to delete.
class FileRemover : public QObject
{
    Q_OBJECT

public:
    // The URLs in the order received, kept so that the test can check what the dialog sent apart
    // from what happened on disk.
    QList<QUrl> removed;

public slots:
    // toLocalFile() undoes the URL's escaping, which a name with a space, # or % needs before it
    // is a path again.
    void remove(QUrl const &url)
    {
        removed.append(url);
        QFile::remove(url.toLocalFile());
    }
};

// Files filtered by name below the root; a tap on a folder opens it, ".." goes back; OK takes the selected file,
// or with folder selection the shown folder; Delete hands the file to its owner and lists the folder again;
// closing goes back to the root without a selection.
void TestSharedDialogs::fileDialog()
{
    QTemporaryDir folder;
    // The subfolder must exist before the files are written, since opening sub/c.png does not
    // create it.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    for (char const *name : { "a.png", "b #1%.png", "notes.txt", "sub/c.png" })
        QVERIFY(touch(folder.filePath(QString::fromLatin1(name))));
    QQuickItem *host = create("Item { ZTFileDialog { objectName: \"files\"; title: \"Image\"; "
                              "nameFilters: [\"*.png\"]; showDeleteButton: true } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "files");
    QQuickItem *browser = find(dialog, "fileBrowser");
    QSignalSpy accepted(dialog, SIGNAL(accepted()));
    FileRemover owner;
    // Connected by text, as the signal is declared in QML. The dialog itself deletes nothing;
    // without this receiver the file would stay.
    QVERIFY(connect(dialog, SIGNAL(deleted(QUrl)), &owner, SLOT(remove(QUrl))));
    QVERIFY(dialog->setProperty("rootFolder", folder.path()));
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(top(), dialog);
    // The folder and the two pictures.
    QTRY_COMPARE(browser->property("count").toInt(), 3);
    // OK and Delete both act on a selected file, so both are off until there is one.
    QVERIFY(!find(dialog, "okButton")->isEnabled());
    QVERIFY(!find(dialog, "deleteButton")->isEnabled());
    QVERIFY(!find(dialog, "usbButton")->isVisible());

    // Folders come before files and both are in name order, so 0 is sub, 1 is a.png and 2 is the
    // file with the special characters.
    QTRY_VERIFY(entry(browser, "fileEntry", 2));
    QVERIFY(m_fixture->click(entry(browser, "fileEntry", 2)));
    QCOMPARE(browser->property("selectedFilename").toString(), QStringLiteral("b #1%.png"));
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(accepted.count(), 1);
    // fromLocalFile() escapes # and %, so the comparison fails for a URL built without escaping.
    QCOMPARE(dialog->property("fileUrl").toUrl(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("b #1%.png"))));
    QCOMPARE(top(), nullptr);

    // A file is deleted by its owner and leaves the list.
    SharedQmlFixture::evaluate(dialog, "show()");
    // The selection of the previous showing is gone; otherwise Delete would act at once on a file
    // the user did not tap this time.
    QVERIFY(!browser->property("isFileSelected").toBool());
    QTRY_VERIFY(entry(browser, "fileEntry", 1));
    QVERIFY(m_fixture->click(entry(browser, "fileEntry", 1)));
    QVERIFY(m_fixture->click(find(dialog, "deleteButton")));
    // The exact list is compared, so one tap must ask for one deletion and name the tapped file.
    QCOMPARE(owner.removed, QList<QUrl>({ QUrl::fromLocalFile(folder.filePath(QStringLiteral("a.png"))) }));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("a.png"))));
    // The dialog has to read the folder again by itself: three entries become two.
    QTRY_COMPARE(browser->property("count").toInt(), 2);
    QVERIFY(dialog->isVisible());
    // The selected file no longer exists, so there is nothing left to delete until the next tap.
    QVERIFY(!find(dialog, "deleteButton")->isEnabled());

    // Into the folder and back up; without folder selection a folder is no choice.
    QVERIFY(m_fixture->click(entry(browser, "fileEntry", 0)));
    // Entry 0 is the subfolder and holds only c.png. The count going from 2 to 1 shows that the
    // tap opened it.
    QTRY_COMPARE(browser->property("count").toInt(), 1);
    // The path is shown relative to the root, so the user does not see where the root lies on the
    // machine.
    QCOMPARE(find(dialog, "pathText")->property("text").toString(), QStringLiteral("/sub"));
    QVERIFY(!find(dialog, "okButton")->isEnabled());
    QVERIFY(m_fixture->click(find(dialog, "upButton")));
    QTRY_COMPARE(browser->property("count").toInt(), 2);
    QCOMPARE(find(dialog, "pathText")->property("text").toString(), QStringLiteral("/"));
    // At the root the way up ends, which keeps the user within the given folder.
    QVERIFY(!find(dialog, "upButton")->isEnabled());

    // The same tap on the folder now leads to a valid choice, because OK takes the folder being
    // shown when no file is selected.
    QVERIFY(dialog->setProperty("allowFolderSelection", true));
    QVERIFY(m_fixture->click(entry(browser, "fileEntry", 0)));
    QTRY_COMPARE(browser->property("count").toInt(), 1);
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(dialog->property("fileUrl").toUrl(), QUrl::fromLocalFile(folder.filePath(QStringLiteral("sub"))));
    // Closed, it is back at the root.
    QCOMPARE(QDir(dialog->property("folder").toString()), QDir(folder.path()));

    // Hiding the path also removes the up button, which belongs to it.
    QVERIFY(dialog->setProperty("isPathVisible", false));
    SharedQmlFixture::evaluate(dialog, "show()");
    QVERIFY(!find(dialog, "upButton")->isVisible());
    QVERIFY(m_fixture->click(find(dialog, "cancelButton")));
    // Cancel closes without accepting, so the count stays at the two earlier choices.
    QCOMPARE(accepted.count(), 2);
    QCOMPARE(top(), nullptr);
}

// The USB button switches to the stick's folder while one is present; a USB-only dialog without a stick says so
// and offers nothing.
void TestSharedDialogs::fileDialogUsb()
{
    // One file on the machine's side and two on the stick's, so the number of entries tells which
    // folder is being shown.
    QTemporaryDir machine;
    QTemporaryDir usb;
    QVERIFY(touch(machine.filePath(QStringLiteral("m.png"))));
    QVERIFY(touch(usb.filePath(QStringLiteral("u1.png"))));
    QVERIFY(touch(usb.filePath(QStringLiteral("u2.png"))));
    QQuickItem *host = create("Item { ZTFileDialog { objectName: \"files\"; usbVisible: true; usbAvailable: false; "
                              "nameFilters: [\"*.png\"] } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "files");
    QQuickItem *browser = find(dialog, "fileBrowser");
    QVERIFY(dialog->setProperty("rootFolder", machine.path()));
    QVERIFY(dialog->setProperty("usbFolder", usb.path()));
    SharedQmlFixture::evaluate(dialog, "show()");
    QTRY_COMPARE(browser->property("count").toInt(), 1);
    QQuickItem *usbButton = find(dialog, "usbButton");
    // Two properties play a part: usbVisible shows the button and usbAvailable enables it, so
    // without a stick it is seen but cannot be used.
    QVERIFY(usbButton->isVisible());
    QVERIFY(!usbButton->isEnabled());

    // The stick appears while the dialog is open, and the button has to become usable without a
    // new showing.
    QVERIFY(dialog->setProperty("usbAvailable", true));
    QVERIFY(m_fixture->click(usbButton));
    QTRY_COMPARE(browser->property("count").toInt(), 2);
    QTRY_VERIFY(entry(browser, "fileEntry", 1));
    QVERIFY(m_fixture->click(entry(browser, "fileEntry", 1)));
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(dialog->property("fileUrl").toUrl(), QUrl::fromLocalFile(usb.filePath(QStringLiteral("u2.png"))));
    // Closed, it shows the machine's folder again.
    SharedQmlFixture::evaluate(dialog, "show()");
    QTRY_COMPARE(browser->property("count").toInt(), 1);
    // The button must agree with the folder on display; left checked, it would claim that the
    // stick is still shown.
    QVERIFY(!usbButton->property("checked").toBool());
    SharedQmlFixture::evaluate(dialog, "close()");

    // In this mode the stick is the only source, so with no stick the dialog has neither a list
    // nor a folder to fall back on.
    QVERIFY(dialog->setProperty("isOnlyUsb", true));
    QVERIFY(dialog->setProperty("usbAvailable", false));
    SharedQmlFixture::evaluate(dialog, "show()");
    // The button switches between two places, and here there is just one.
    QVERIFY(!usbButton->isVisible());
    QVERIFY(find(dialog, "noUsbText")->isVisible());
    QVERIFY(!browser->isVisible());
    QVERIFY(!find(dialog, "okButton")->isEnabled());
    // The stick's files have to appear in the open dialog, without a tap and without showing it
    // again.
    QVERIFY(dialog->setProperty("usbAvailable", true));
    QVERIFY(!find(dialog, "noUsbText")->isVisible());
    QTRY_COMPARE(browser->property("count").toInt(), 2);
    SharedQmlFixture::evaluate(dialog, "close()");
}

// The colour shown is colorString; the palette and the channel pickers edit a copy that OK hands back and
// cancel forgets.
void TestSharedDialogs::colorDialog()
{
    // Written in capitals on purpose: the display below uses small letters, so the stored text and
    // the shown one can be told apart.
    QQuickItem *host = create("Item { ZTColorDialog { objectName: \"colour\"; colorString: \"#3A6EA5\" } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "colour");
    QSignalSpy validated(dialog, SIGNAL(validated(QString)));
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(top(), dialog);
    QCOMPARE(find(dialog, "colorText")->property("text").toString(), QStringLiteral("#3a6ea5"));
    // The pickers show the channels as numbers: 0x3a is 58 for red and 0xa5 is 165 for blue.
    QCOMPARE(find(dialog, "pickerRed")->property("value").toInt(), 0x3a);
    QCOMPARE(find(dialog, "pickerBlue")->property("value").toInt(), 0xa5);
    QVERIFY(m_fixture->click(find(dialog, "swatch0")));
    QCOMPARE(find(dialog, "colorText")->property("text").toString(), QStringLiteral("#000000"));
    // The swatch and the pickers work on the same copy, so a tap on black also sets the red picker
    // to 0.
    QCOMPARE(find(dialog, "pickerRed")->property("value").toInt(), 0);
    QVERIFY(m_fixture->click(find(dialog, "cancelButton")));
    QCOMPARE(validated.count(), 0);
    // Still in capitals, which shows that the property was not touched, not even rewritten with an
    // equal colour.
    QCOMPARE(dialog->property("colorString").toString(), QStringLiteral("#3A6EA5"));
    QCOMPARE(top(), nullptr);

    SharedQmlFixture::evaluate(dialog, "show()");
    // The copy is made anew from colorString at each showing, so the black of the cancelled edit
    // does not return.
    QCOMPARE(find(dialog, "colorText")->property("text").toString(), QStringLiteral("#3a6ea5"));
    QVERIFY(m_fixture->click(find(find(dialog, "pickerGreen"), "pickerPlus")));
    // One step is 5: green goes from 0x6e, which is 110, to 115 or 0x73, while the two other
    // channels keep their values.
    QCOMPARE(find(dialog, "colorText")->property("text").toString(), QStringLiteral("#3a73a5"));
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(validated.count(), 1);
    QCOMPARE(validated.first().first().toString(), QStringLiteral("#3a73a5"));
    // OK stores the result in the dialog as well, so the next showing starts from it.
    QCOMPARE(dialog->property("colorString").toString(), QStringLiteral("#3a73a5"));
    QCOMPARE(top(), nullptr);

    // A text that is no colour shows black.
    QVERIFY(dialog->setProperty("colorString", QStringLiteral("teal-ish")));
    SharedQmlFixture::evaluate(dialog, "show()");
    // A text that cannot be read as a colour must not raise an error; the copy just starts from
    // black.
    QCOMPARE(find(dialog, "colorText")->property("text").toString(), QStringLiteral("#000000"));
    SharedQmlFixture::evaluate(dialog, "close()");
}

// The date starts at the initial one; the day keeps within the month and the year within its range; OK hands
// the date back and keeps it (modified), cancel forgets the edit, reset() returns to the initial date.
void TestSharedDialogs::datePickerDialog()
{
    // The start is chosen for the corner cases: the 31st, followed by a shorter month, and a year
    // next to a leap year that is also the last one allowed.
    QQuickItem *host = create("Item { ZTDatePickerDialog { objectName: \"date\"; initialDay: 31; initialMonth: 1; "
                              "initialYear: 2023; minYear: 2020; maxYear: 2024 } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "date");
    QSignalSpy validate(dialog, SIGNAL(validate(int, int, int)));
    auto text = [&] { return find(dialog, "dateText")->property("text").toString(); };
    // Each picker has a button named pickerPlus, so the picker is found first and the button
    // within it.
    auto plus = [&](char const *picker) { return m_fixture->click(find(find(dialog, picker), "pickerPlus")); };
    QCOMPARE(dialog->property("day").toInt(), 31);
    QVERIFY(!dialog->property("modified").toBool());
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(top(), dialog);
    QCOMPARE(text(), QStringLiteral("31/01/2023"));
    QVERIFY(plus("pickerMonth"));
    // February 2023 has 28 days, so the day is brought down from 31 along with the month.
    QCOMPARE(text(), QStringLiteral("28/02/2023"));
    QVERIFY(plus("pickerYear"));
    // Possible only after the year has changed: in 2023 the 28th is the last day, whereas 2024 is
    // a leap year and lets the day go to 29.
    QVERIFY(plus("pickerDay"));
    QCOMPARE(text(), QStringLiteral("29/02/2024"));
    // At the last day of the month and the last year the pickers stop.
    QVERIFY(!find(find(dialog, "pickerDay"), "pickerPlus")->isEnabled());
    QVERIFY(!find(find(dialog, "pickerYear"), "pickerPlus")->isEnabled());
    // The steps above changed the dialog's copy. Its day property keeps the 31 until OK is tapped.
    QCOMPARE(dialog->property("day").toInt(), 31);
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(validate.count(), 1);
    // The signal carries day, month and year in this order.
    QCOMPARE(validate.first(), (QList<QVariant> { 29, 2, 2024 }));
    QCOMPARE(top(), nullptr);
    QCOMPARE(dialog->property("day").toInt(), 29);
    QCOMPARE(dialog->property("month").toInt(), 2);
    QCOMPARE(dialog->property("year").toInt(), 2024);
    // OK makes the edited date the dialog's value while the initial date stays as it was, and the
    // difference between them is what modified reports.
    QVERIFY(dialog->property("modified").toBool());

    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(text(), QStringLiteral("29/02/2024"));
    QVERIFY(m_fixture->click(find(find(dialog, "pickerMonth"), "pickerMinus")));
    // The day stays at 29 because January has room for it. It does not go back to the 31 it once
    // was.
    QCOMPARE(text(), QStringLiteral("29/01/2024"));
    QVERIFY(m_fixture->click(find(dialog, "cancelButton")));
    QCOMPARE(validate.count(), 1);
    // The cancelled step back to January is forgotten, so the month is still the February accepted
    // by OK.
    QCOMPARE(dialog->property("month").toInt(), 2);
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(text(), QStringLiteral("29/02/2024"));
    SharedQmlFixture::evaluate(dialog, "close()");

    // Returns to the initial date, not to the last accepted one.
    SharedQmlFixture::evaluate(dialog, "reset()");
    QCOMPARE(dialog->property("day").toInt(), 31);
    QCOMPARE(dialog->property("month").toInt(), 1);
    QCOMPARE(dialog->property("year").toInt(), 2023);
    QVERIFY(!dialog->property("modified").toBool());
    // Reset, it follows new initial values again.
    QVERIFY(dialog->setProperty("initialYear", 2021));
    // Only initialYear was set, so the year has to follow it, as it did before the first edit.
    QCOMPARE(dialog->property("year").toInt(), 2021);
}

// Hours and minutes within their ranges, seconds only when shown; OK hands the time back, cancel forgets.
void TestSharedDialogs::timePickerDialog()
{
    // The start is the last minute of the day, so the hour picker is at its end from the
    // beginning, and no second is given.
    QQuickItem *host
        = create("Item { ZTTimePickerDialog { objectName: \"time\"; initialHour: 23; initialMinute: 59 } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "time");
    QSignalSpy validate(dialog, SIGNAL(validate(int, int, int)));
    auto text = [&] { return find(dialog, "timeText")->property("text").toString(); };
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(top(), dialog);
    QCOMPARE(text(), QStringLiteral("23:59"));
    QVERIFY(!find(dialog, "pickerSecond")->isVisible());
    // At 23 the hour stops; it does not wrap round to 0.
    QVERIFY(!find(find(dialog, "pickerHour"), "pickerPlus")->isEnabled());
    QVERIFY(m_fixture->click(find(find(dialog, "pickerMinute"), "pickerMinus")));
    QCOMPARE(text(), QStringLiteral("23:58"));
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(validate.count(), 1);
    // The signal has three numbers even when the seconds are not shown; the third is then 0.
    QCOMPARE(validate.first(), (QList<QVariant> { 23, 58, 0 }));
    QVERIFY(dialog->property("modified").toBool());
    QCOMPARE(top(), nullptr);

    // Set on the closed dialog, which keeps the accepted 23:58 and now shows its seconds as well.
    QVERIFY(dialog->setProperty("showSecond", true));
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(text(), QStringLiteral("23:58:00"));
    QVERIFY(find(dialog, "pickerSecond")->isVisible());
    QVERIFY(m_fixture->click(find(find(dialog, "pickerSecond"), "pickerPlus")));
    QVERIFY(m_fixture->click(find(find(dialog, "pickerHour"), "pickerMinus")));
    // Second and hour have moved independently: one more second, one hour less, the same minute.
    QCOMPARE(text(), QStringLiteral("22:58:01"));
    QVERIFY(m_fixture->click(find(dialog, "cancelButton")));
    QCOMPARE(validate.count(), 1);
    SharedQmlFixture::evaluate(dialog, "show()");
    // Both steps were cancelled, so the dialog is back at the accepted time and not at the initial
    // 23:59.
    QCOMPARE(text(), QStringLiteral("23:58:00"));
    QVERIFY(m_fixture->click(find(find(dialog, "pickerSecond"), "pickerPlus")));
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(validate.last(), (QList<QVariant> { 23, 58, 1 }));
    // From 23:58:01 the reset returns all three parts to their start; the second goes to 0, its
    // default.
    SharedQmlFixture::evaluate(dialog, "reset()");
    QCOMPARE(dialog->property("hour").toInt(), 23);
    QCOMPARE(dialog->property("minute").toInt(), 59);
    QCOMPARE(dialog->property("second").toInt(), 0);
    QVERIFY(!dialog->property("modified").toBool());
}

// The chosen counters come with OK; the boxes are unchecked once the dialog closes; hidden ones are not reset.
void TestSharedDialogs::statisticReset()
{
    QQuickItem *host = create("Item { ZTStatisticReset { objectName: \"reset\"; text: \"Reset the counters?\" } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "reset");
    // The three flags are statistics, maintenance and calibrations, as the taps and checks below
    // show. They are plain booleans, so swapping two would not be noticed by the compiler.
    QSignalSpy confirmed(dialog, SIGNAL(confirmed(bool, bool, bool)));
    QSignalSpy rejected(dialog, SIGNAL(rejected()));
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(top(), dialog);
    QCOMPARE(find(dialog, "dialogText")->property("text").toString(), QStringLiteral("Reset the counters?"));
    QVERIFY(m_fixture->click(find(dialog, "statisticsBox")));
    QVERIFY(m_fixture->click(find(dialog, "calibrationsBox")));
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(confirmed.count(), 1);
    // The middle box was not tapped, so only the outer two are set, which also fixes the order of
    // the arguments.
    QCOMPARE(confirmed.first(), (QList<QVariant> { true, false, true }));
    QCOMPARE(top(), nullptr);
    // The marks are cleared after OK. A box still checked at the next showing could reset a
    // counter nobody asked for.
    QVERIFY(!dialog->property("resetStatistics").toBool());
    QVERIFY(!dialog->property("resetCalibrations").toBool());

    QVERIFY(dialog->setProperty("showMaintenance", false));
    SharedQmlFixture::evaluate(dialog, "show()");
    QVERIFY(!find(dialog, "maintenanceBox")->isVisible());
    // The flag is set by code although its box is hidden. OK must still report false for it, since
    // the user could neither see nor undo it.
    QVERIFY(dialog->setProperty("resetMaintenance", true));
    QVERIFY(m_fixture->click(find(dialog, "okButton")));
    QCOMPARE(confirmed.last(), (QList<QVariant> { false, false, false }));

    SharedQmlFixture::evaluate(dialog, "show()");
    QVERIFY(m_fixture->click(find(dialog, "statisticsBox")));
    QVERIFY(m_fixture->click(find(dialog, "cancelButton")));
    QCOMPARE(rejected.count(), 1);
    // Two confirmations from the showings before; the cancelled one adds none, and its mark is
    // cleared as well.
    QCOMPARE(confirmed.count(), 2);
    QVERIFY(!dialog->property("resetStatistics").toBool());
}

// A tap selects a configuration and OK chooses it by id and name (from a list or a list model); the
// selection is forgotten on close.
void TestSharedDialogs::configurationChooser()
{
    // The two choosers differ in the names of their data: the array has id and name, the list
    // model dbId and label. Both have to end in the same signal.
    QQuickItem *host = create("Item {\n"
                              "ZTConfigurationChooser { objectName: \"list\"; groupName: \"Cafe\"; currentId: 7;\n"
                              "  model: [{ id: 3, name: \"Morning\" }, { id: 7, name: \"Evening\" }] }\n"
                              "ZTConfigurationChooser { objectName: \"model\";\n"
                              "  model: ListModel { ListElement { dbId: 4; label: \"Standard\" }\n"
                              "                     ListElement { dbId: 9; label: \"Promotion\" } } } }");
    QVERIFY(host);
    QQuickItem *chooser = find(host, "list");
    QSignalSpy chosen(chooser, SIGNAL(configurationChosen(int, QString)));
    SharedQmlFixture::evaluate(chooser, "show()");
    QCOMPARE(top(), chooser);
    QVERIFY(find(chooser, "groupText")->property("text").toString().contains(QStringLiteral("Cafe")));
    // currentId names the configuration in use, but it is not a selection: OK stays off until the
    // user taps an entry.
    QVERIFY(!find(chooser, "okButton")->isEnabled());
    // Entry 1 is awaited although entry 0 is tapped, so the list is complete by the time of the
    // tap.
    QTRY_VERIFY(entry(chooser, "configuration", 1));
    QVERIFY(m_fixture->click(entry(chooser, "configuration", 0)));
    QVERIFY(m_fixture->click(find(chooser, "okButton")));
    QCOMPARE(chosen.count(), 1);
    // The id 3 is reported and not the index 0, so the receiver does not depend on the order of
    // the list.
    QCOMPARE(chosen.first(), (QList<QVariant> { 3, QStringLiteral("Morning") }));
    QCOMPARE(top(), nullptr);
    QCOMPARE(chooser->property("selectedIndex").toInt(), -1);
    SharedQmlFixture::evaluate(chooser, "show()");
    // Cancelled without a tap on an entry; the count of 1 below shows that the earlier choice is
    // not sent again.
    QVERIFY(m_fixture->click(find(chooser, "cancelButton")));
    QCOMPARE(chosen.count(), 1);

    QQuickItem *model = find(host, "model");
    QSignalSpy modelChosen(model, SIGNAL(configurationChosen(int, QString)));
    SharedQmlFixture::evaluate(model, "show()");
    // No groupName was given, so the line for it must disappear and not stand there empty.
    QVERIFY(!find(model, "groupText")->isVisible());
    QTRY_VERIFY(entry(model, "configuration", 1));
    QVERIFY(m_fixture->click(entry(model, "configuration", 1)));
    QVERIFY(m_fixture->click(find(model, "okButton")));
    // The second entry gives 9 and its label, read from dbId and label where the array had id and
    // name.
    QCOMPARE(modelChosen.first(), (QList<QVariant> { 9, QStringLiteral("Promotion") }));
}

// FileRemover and the test class both carry Q_OBJECT in this source file, so the .moc include
// below has to come after both definitions.
ZT_GUI_TEST_MAIN(TestSharedDialogs)
#include "tst_shareddialogs.moc"
