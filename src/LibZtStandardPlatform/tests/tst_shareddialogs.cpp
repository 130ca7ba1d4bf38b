#include "GuiTestMain.h"
#include "SharedQmlFixture.h"

#include "dialog/ModalItem.h"
#include "guimodule/GuiManager.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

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

    void shownDialogStacks_data();
    void shownDialogStacks();
    void boundVisibilityStacks();
    void stackOrderAndLevels();
    void maskFollowsTopDialog();
    void confirmDialog_data();
    void confirmDialog();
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

private:
    ModalItem *top() const { return m_fixture->manager()->topMostDialog(); }
    QQuickItem *create(QByteArray const &qml) { return m_fixture->create(Imports + qml + "\n"); }
    QQuickItem *find(QObject *root, char const *name) const
    {
        return SharedQmlFixture::find(root, QString::fromLatin1(name));
    }

    static QByteArray const Imports;
    std::unique_ptr<SharedQmlFixture> m_fixture;
};

QByteArray const TestSharedDialogs::Imports
    = "import QtQuick 2.15\nimport com.zt 1.0\nimport com.zt.controls 1.0\nimport com.zt.dialogs 1.0\n";

void TestSharedDialogs::initTestCase()
{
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
    m_fixture->clear();
    QCOMPARE(m_fixture->manager()->dialogs(), QList<ModalItem *>());
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
}

void TestSharedDialogs::shownDialogStacks_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("type");
    for (char const *type :
        { "ZTModalItem", "ZTDialogBase", "ZTConfirmDialog", "ZTMessageDialog", "ZTThreeChoiceDialog", "ZTValueDialog",
            "ZTProgressDialog", "ZTKeypadDialog", "ZTEditDialog", "ZTListStringChoiceDialog" })
        QTest::newRow(type) << QByteArray("com.zt.dialogs 1.0") << QByteArray(type);
    QTest::newRow("ZTListStringChoiceDialog 2.0")
        << QByteArray("com.zt.dialogs 2.0") << QByteArray("ZTListStringChoiceDialog");
}

// show() makes the dialog the top-most one under the main item; close() and destruction take it off.
void TestSharedDialogs::shownDialogStacks()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, type);
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport " + module + "\nItem { " + type
        + " { objectName: \"dialog\"; title: \"Title\" } }\n");
    QVERIFY(host);
    auto *dialog = qobject_cast<ModalItem *>(find(host, "dialog"));
    QVERIFY(dialog);
    QSignalSpy opened(dialog, SIGNAL(opened()));
    QSignalSpy closed(dialog, SIGNAL(closed()));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(top(), nullptr);

    SharedQmlFixture::evaluate(dialog, "show()");
    QVERIFY(dialog->isVisible());
    QCOMPARE(top(), dialog);
    QCOMPARE(dialog->parentItem(), m_fixture->mainItem());
    QCOMPARE(opened.count(), 1);
    // Showing again does not stack twice.
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(m_fixture->manager()->dialogs(), QList<ModalItem *>({ dialog }));

    SharedQmlFixture::evaluate(dialog, "close()");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(top(), nullptr);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 1);

    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(top(), dialog);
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
    QCOMPARE(top(), dialog);
    QVERIFY(host->setProperty("flag", false));
    QCOMPARE(top(), nullptr);
    QVERIFY(host->setProperty("flag", true));
    QCOMPARE(top(), dialog);
}

// The last shown is on top and alone enabled; a high-level dialog stays above later normal ones; closing the
// top one gives the stack back to the one below.
void TestSharedDialogs::stackOrderAndLevels()
{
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
    QCOMPARE(m_fixture->manager()->dialogs(), QList<ModalItem *>({ first, last, high }));
    QCOMPARE(top(), high);
    QVERIFY(high->isEnabled());
    QVERIFY(!last->isEnabled());
    QVERIFY(!first->isEnabled());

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
    QQuickItem *host = create("Item {\n"
                              "ZTDialogBase { objectName: \"plain\" }\n"
                              "ZTDialogBase { objectName: \"blue\"; modalMaskColor: \"#336699\"; "
                              "animateDialog: false } }");
    QVERIFY(host);
    auto *plain = qobject_cast<ModalItem *>(find(host, "plain"));
    auto *blue = qobject_cast<ModalItem *>(find(host, "blue"));
    QVERIFY(plain && blue);
    QObject *mask = m_fixture->gui()->qmlObject(QStringLiteral("modalMask"));
    QVERIFY(mask);
    QCOMPARE(plain->modalMaskOpacity(), 0.9F);
    QCOMPARE(plain->modalMaskColor(), QColor("black"));
    QVERIFY(plain->animateDialog());
    QVERIFY(!blue->animateDialog());
    QVERIFY(!mask->property("visible").toBool());

    SharedQmlFixture::evaluate(plain, "show()");
    QVERIFY(mask->property("visible").toBool());
    QCOMPARE(mask->property("color").value<QColor>(), QColor("black"));
    QCOMPARE(mask->property("opacity").toDouble(), double(0.9F));
    SharedQmlFixture::evaluate(blue, "show()");
    QCOMPARE(mask->property("color").value<QColor>(), QColor("#336699"));
    SharedQmlFixture::evaluate(blue, "close()");
    QCOMPARE(mask->property("color").value<QColor>(), QColor("black"));
    SharedQmlFixture::evaluate(plain, "close()");
    QVERIFY(!mask->property("visible").toBool());
}

void TestSharedDialogs::confirmDialog_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("confirmed");
    QTest::addColumn<int>("rejected");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("confirm closes") << QByteArray() << QByteArray("confirmButton") << 1 << 0 << false;
    QTest::newRow("confirm without closing")
        << QByteArray("closeOnConfirm: false") << QByteArray("confirmButton") << 1 << 0 << true;
    QTest::newRow("cancel closes") << QByteArray("closeOnConfirm: false") << QByteArray("cancelButton") << 0 << 1
                                   << false;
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
    QQuickItem *host = create(
        "Item { ZTConfirmDialog { objectName: \"dialog\"; title: \"Confirm\"; text: \"Sure?\"; " + settings + " } }");
    QVERIFY(host);
    QQuickItem *dialog = find(host, "dialog");
    QSignalSpy confirmedSpy(dialog, SIGNAL(confirmed()));
    QSignalSpy rejectedSpy(dialog, SIGNAL(rejected()));
    SharedQmlFixture::evaluate(dialog, "show()");
    QCOMPARE(find(dialog, "dialogText")->property("text").toString(), QStringLiteral("Sure?"));
    QCOMPARE(find(dialog, "dialogTitle")->property("text").toString(), QStringLiteral("Confirm"));
    QCOMPARE(find(dialog, "confirmButton")->property("text").toString(), QStringLiteral("Ok"));
    QVERIFY(m_fixture->click(find(dialog, button.constData())));
    QCOMPARE(confirmedSpy.count(), confirmed);
    QCOMPARE(rejectedSpy.count(), rejected);
    QCOMPARE(dialog->isVisible(), staysOpen);
    QCOMPARE(top() == dialog, staysOpen);
}

// The keys edit the text within its length, hidden for a password; a hidden period key cannot be used; Enter
// and Cancel emit their signals and close the pad.
void TestSharedDialogs::keypad()
{
    QQuickItem *host = create("Item { ZTKeypadDialog { objectName: \"keypad\"; maximumLength: 4; "
                              "showPeriodKey: false } }");
    QVERIFY(host);
    QQuickItem *keypad = find(host, "keypad");
    QSignalSpy enter(keypad, SIGNAL(enterPressed()));
    QSignalSpy cancel(keypad, SIGNAL(cancelPressed()));
    SharedQmlFixture::evaluate(keypad, "show()");
    for (char const *key : { "key1", "key2", "keyPeriod", "key3", "key4", "key5" })
        m_fixture->click(find(keypad, key));
    QCOMPARE(keypad->property("text").toString(), QStringLiteral("1234"));
    QVERIFY(m_fixture->click(find(keypad, "keyBackspace")));
    QCOMPARE(keypad->property("text").toString(), QStringLiteral("123"));
    QVERIFY(keypad->setProperty("passwordField", true));
    QCOMPARE(find(keypad, "keypadText")->property("text").toString(), QStringLiteral("\u2022\u2022\u2022"));
    QVERIFY(m_fixture->click(find(keypad, "keyEnter")));
    QCOMPARE(enter.count(), 1);
    QVERIFY(!keypad->isVisible());
    QCOMPARE(top(), nullptr);

    QVERIFY(keypad->setProperty("showCancelKey", false));
    SharedQmlFixture::evaluate(keypad, "show()");
    QVERIFY(!find(keypad, "keyCancel")->isVisible());
    QVERIFY(keypad->setProperty("showCancelKey", true));
    QVERIFY(m_fixture->click(find(keypad, "keyCancel")));
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(enter.count(), 1);
    QVERIFY(!keypad->isVisible());
}

// A tap on a picker opens the window's keypad on it (period key by its decimals); the keypad's entry becomes
// the picker's value as a user's edit, and the keypad leaves the stack.
void TestSharedDialogs::pickerThroughKeypad()
{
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
    QCOMPARE(keypad->property("text").toString(), QStringLiteral("2.0"));
    QVERIFY(keypad->property("showPeriodKey").toBool());
    QCOMPARE(keypad->property("targetPicker").value<QObject *>(), picker);
    SharedQmlFixture::evaluate(keypad, "clear()");
    for (char const *key : { "key7", "keyPeriod", "key5" })
        QVERIFY(m_fixture->click(find(keypad, key)));
    QVERIFY(m_fixture->click(find(keypad, "keyEnter")));
    QCOMPARE(picker->property("value").toDouble(), 7.5);
    QVERIFY(picker->property("modified").toBool());
    QCOMPARE(user.count(), 1);
    QCOMPARE(top(), nullptr);
}

// The keyboard's keys (with shift for one capital) edit the text; OK emits validated, Cancel cancel.
void TestSharedDialogs::editDialog()
{
    QQuickItem *host = create("Item { ZTEditDialog { objectName: \"keyboard\"; text: \"ab\" } }");
    QVERIFY(host);
    QQuickItem *keyboard = find(host, "keyboard");
    QSignalSpy validated(keyboard, SIGNAL(validated()));
    QSignalSpy cancel(keyboard, SIGNAL(cancel()));
    SharedQmlFixture::evaluate(keyboard, "show()");
    QCOMPARE(top(), keyboard);
    for (char const *key : { "keyShift", "key_c", "key_d", "keySpace", "key_1", "keyBackspace" })
        QVERIFY(m_fixture->click(find(keyboard, key)));
    QCOMPARE(keyboard->property("text").toString(), QStringLiteral("abCd "));
    QVERIFY(m_fixture->click(find(keyboard, "keyOk")));
    QCOMPARE(validated.count(), 1);
    QCOMPARE(top(), nullptr);
    QVERIFY(keyboard->setProperty("echoMode", 2));
    SharedQmlFixture::evaluate(keyboard, "show()");
    QCOMPARE(find(keyboard, "editText")->property("echoMode").toInt(), 2);
    QVERIFY(m_fixture->click(find(keyboard, "keyCancel")));
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(validated.count(), 1);
    QVERIFY(!keyboard->isVisible());
}

// The entries' texts by the kind of model and the flags.
void TestSharedDialogs::listLabels_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("labels");
    QByteArray const objects = "model: [{ name: \"Cafe\", translatedName: \"Caffe\", text: \"C\" }, "
                               "{ name: \"Tea\", translatedName: \"Te\", text: \"T\" }]";
    QTest::newRow("texts") << QByteArray("1.0") << QByteArray("model: [\"One\", \"Two\"]")
                           << QStringList { "One", "Two" };
    QTest::newRow("objects: names") << QByteArray("1.0") << objects << QStringList { "Cafe", "Tea" };
    QTest::newRow("objects: translated") << QByteArray("1.0") << objects + "; useTranslatedName: true"
                                         << QStringList { "Caffe", "Te" };
    QTest::newRow("objects: texts") << QByteArray("1.0") << objects + "; useModelDataText: true"
                                    << QStringList { "C", "T" };
    QTest::newRow("list model") << QByteArray("1.0")
                                << QByteArray("listModel: ListModel { ListElement { name: \"A\" } "
                                              "ListElement { name: \"B\" } }")
                                << QStringList { "A", "B" };
    QTest::newRow("second generation") << QByteArray("2.0") << objects + "; labelPropertyName: \"text\""
                                       << QStringList { "C", "T" };
}

void TestSharedDialogs::listLabels()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, labels);
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport com.zt.dialogs " + module
        + "\nItem { ZTListStringChoiceDialog { objectName: \"list\"; width: 400; height: 500; " + settings + " } }\n");
    QVERIFY(host);
    QQuickItem *list = find(host, "list");
    SharedQmlFixture::evaluate(list, "show()");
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
    QCOMPARE(clicked.first(), (QList<QVariant> { 1, QStringLiteral("Two") }));
    QCOMPARE(list->property("selectedLabel").toString(), QStringLiteral("Two"));
    QVERIFY(!list->isVisible());

    QVERIFY(list->setProperty("buttonOkLabel", QStringLiteral("Install")));
    QVERIFY(list->setProperty("selectedIndex", -1));
    SharedQmlFixture::evaluate(list, "show()");
    QVERIFY(!find(list, "okButton")->isEnabled());
    QTRY_VERIFY(find(list, "listEntry2"));
    QVERIFY(m_fixture->click(find(list, "listEntry2")));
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
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(top(), nullptr);
}

// A document imports both generations of the dialogs, the second under a qualifier.
void TestSharedDialogs::bothGenerations()
{
    QQuickItem *host = m_fixture->create("import QtQuick 2.15\nimport com.zt.dialogs 1.0\n"
                                         "import com.zt.dialogs 2.0 as Dialogs2\n"
                                         "Item { ZTListStringChoiceDialog { objectName: \"first\" }\n"
                                         "Dialogs2.ZTListStringChoiceDialog { objectName: \"second\" }\n"
                                         "ZTConfirmDialog { objectName: \"confirm\" } }\n");
    QVERIFY(host);
    QCOMPARE(find(host, "first")->property("labelPropertyName").toString(), QString());
    QCOMPARE(find(host, "second")->property("labelPropertyName").toString(), QStringLiteral("name"));
    QVERIFY(find(host, "confirm"));
}

void TestSharedDialogs::textFieldThroughKeyboard_data()
{
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<bool>("validate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("userEdits");
    QTest::newRow("keyboard, validated") << false << true << "Cafe Bar" << 1;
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
    QQuickItem *dialog = find(host, decimal ? "keypad" : "keyboard");
    QSignalSpy user(field, SIGNAL(textChangedByUser()));
    QVERIFY(m_fixture->click(field));
    QCOMPARE(top(), dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Machine Name"));
    QCOMPARE(dialog->property("text").toString(), QStringLiteral("Cafe"));
    QCOMPARE(dialog->property(decimal ? "targetTextField" : "target").value<QObject *>(), field);
    if (!decimal)
        QCOMPARE(m_fixture->gui()->environment()->editionTextItem(), field);
    QVERIFY(dialog->setProperty("text", text));
    QVERIFY(m_fixture->click(find(dialog, validate ? (decimal ? "keyEnter" : "keyOk") : "keyCancel")));
    QCOMPARE(top(), nullptr);
    QCOMPARE(field->property("text").toString(), validate ? text : QStringLiteral("Cafe"));
    QCOMPARE(field->property("modified").toBool(), validate && text != QStringLiteral("Cafe"));
    QCOMPARE(user.count(), userEdits);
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
    QVERIFY(progress->setProperty("currentValue", 50));
    QCOMPARE(fill->width(), (bar->width() - 4) / 2);
    QVERIFY(progress->setProperty("currentValue", 150));
    QCOMPARE(fill->width(), bar->width() - 4);
    QVERIFY(progress->setProperty("barColor", QColor("red")));
    QCOMPARE(fill->property("color").value<QColor>(), QColor("red"));

    QQuickItem *toast = find(host, "toast");
    QVERIFY(!toast->isVisible());
    QVERIFY(toast->setProperty("displayed", true));
    QVERIFY(toast->isVisible());
    QCOMPARE(find(toast, "toastText")->property("text").toString(), QStringLiteral("Cleaning in progress"));
}

ZT_GUI_TEST_MAIN(TestSharedDialogs)
#include "tst_shareddialogs.moc"
