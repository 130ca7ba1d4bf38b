/*
 * Drives the snack and coffee-to-go forms and list pages inside a live root window and checks the
 * outcome in the editor's objects, the toast text and the Product table. One window, one editor
 * and one set of simulated machines are started once and shared by the whole run, so between rows
 * the dialogs are closed, the timer factor is reset and unsaved edits are discarded. Form cases
 * select a product, create a bare form over it and act through taps or the form's own functions.
 * List cases open a page, tap a row and follow the page between list_state and edition_state.
 * Saved and deleted products stay so for later cases, which makes the declared order count.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "TimerScale.h"
#include "canbus/CanZt.h"
#include "coffeetogo/AbstractCoffeeToGo.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coffeetogo/SimulationCoffeeToGo.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SimulationRemoteVendingManager.h"
#include "multimachines/SimulationSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Snack.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using MultiMachines::BaseSlaveMachine;
using MultiMachines::SlaveMachinesManager;

// Upper bound in milliseconds for waits on simulated machines and toasts. The waits end as soon as
// their condition holds, so a large value costs time only when a case fails.
int const Timeout = 10000;

QQuickItem *row(QQuickItem *body, char const *name) { return TechnicalPagesHost::row(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

} // namespace

// The snack and coffee-to-go pages of the product editor in the program's root window: their forms over the
// editor's selected product with their save checks, and their test dispensings through the simulated slave
// machines and the simulated coffee-to-go unit; what they store is read back from the configuration group file.
class TestTechnicalSnackPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in declaration order. A slot ending in _data fills the table
    // for the function of the same name, and init() and cleanup() run around each row of that
    // table, not once per function.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void snackIdRows();
    void snackSaveChecks_data();
    void snackSaveChecks();
    void snackSaveAs();
    void snackTestRefusals_data();
    void snackTestRefusals();
    void snackTestDispensing();
    void snackTestTimeout();
    void snackTestAnswers_data();
    void snackTestAnswers();

    void coffeeToGoLidRows();
    void coffeeToGoSaveChecks_data();
    void coffeeToGoSaveChecks();
    void coffeeToGoTestRefusals_data();
    void coffeeToGoTestRefusals();
    void coffeeToGoTestDispensing();
    void coffeeToGoTestRefusedByTheUnit_data();
    void coffeeToGoTestRefusedByTheUnit();
    void unavailableAfterTheQuestion_data();
    void unavailableAfterTheQuestion();

    void listPages_data();
    void listPages();
    void editFromTheList_data();
    void editFromTheList();
    void newProductFromTheList_data();
    void newProductFromTheList();
    void saveFromThePage();
    // Stays last: it removes Chocolate Bar and Mocha To Go from the group, and editFromTheList()
    // opens Mocha To Go by name.
    void deletion_data();
    void deletion();

private:
    // The accessors below go through m_root or m_pages on each call, so they work only between
    // initTestCase() and cleanupTestCase().
    Machine *machine() const { return m_root->machine(); }
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    SlaveMachinesManager *slaves() const { return machine()->slaveMachinesManager(); }
    CoffeeToGoMachine::CoffeeToGoManager *coffeeToGo() const { return machine()->coffeeToGoManager(); }
    QString toast() const { return m_pages->toast(); }
    // The dialogs belong to the root window and are shared by all pages. A name that is not found
    // gives null, which cleanup() and confirm() test for.
    QQuickItem *dialog(char const *name) const { return m_root->item(QString::fromLatin1(name)); }
    // A form component of the editor's pages over the editor's selected product, in the root window.
    std::unique_ptr<QQuickItem> createForm(QByteArray const &type);
    // The row of a snack or coffee-to-go product in the editor's list by its kind: the n-th one.
    Snack *snack(int index) const;
    CoffeeToGoProduct *coffeeToGoProduct(bool lid) const;
    // The product's JSON document as the group file holds it now.
    QJsonObject storedProduct(int id);
    // Waits for a toast with that text (the last one shown).
    bool toasted(QString const &text);
    // Answers the open question with yes. False when the dialog is not found, does not appear
    // within Timeout or its button cannot be clicked.
    bool confirm();
    bool tap(QQuickItem *item) { return m_root->click(item); }
    // Sets a picker row's value as the keypad would.
    void pick(QQuickItem *picker, int value);
    // Ticks a check row as a tap would.
    bool tick(QQuickItem *checkRow)
    {
        return m_root->click(RootWindowFixture::itemIn(checkRow, QStringLiteral("rowCheckBox")));
    }

    // The list page of that action, shown; its body.
    QQuickItem *openList(int action);
    // Null when the entry of that action is not a MenuPage. state() and the list cases use the
    // result directly, so they need an action that opens a page.
    MenuPage *page(int action) const { return qobject_cast<MenuPage *>(m_pages->entry(action)); }
    // The page reports list_state while it shows its rows and edition_state while a product's form
    // is open.
    QString state(int action) const { return page(action)->property("currentState").toString(); }
    // The names the rows of a list page show, in their order.
    QStringList rowNames(QQuickItem *body) const;
    QQuickItem *listRow(QQuickItem *body, QString const &name) const;
    // A tap on a row of the list (on one of its buttons when named).
    bool tapRow(QQuickItem *body, QString const &name, char const *button);
    // The names of the products of a kind in the editor's list: all, or the displayed ones.
    QStringList editorNames(ListModel *model, bool displayedOnly) const;
    QString storedCount(int type, QString const &name);

    // m_pages is built over *m_root, so it is declared second and thereby destroyed first.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalSnackPages::initTestCase()
{
    // The options are complete before the fixture is constructed from them, because the launcher
    // environment, the group and the modules have to be in place when start() runs.
    RootWindowOptions options;
    // The desktop run's slave machines and coffee-to-go unit are simulated.
    options.launcherEnvironment += QByteArrayLiteral("COLDPRODUCTS_SIMULATION=1\n"
                                                     "COFFEETOGOPRODUCTS_SIMULATION=1\n");
    options.group = [](ConfigurationGroupFixture &group) { EditorPagesGroup::apply(group); };
    // As the program enables them.
    options.beforeStart = [](TestPlatformEnvironment &environment) {
        environment.setCoreModuleEnabled(CoreEnvironment::MultiMachinesModule, true);
        environment.setCoreModuleEnabled(CoreEnvironment::CoffeeToGoModule, true);
        return true;
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    // A failed check in initTestCase() makes Qt Test skip all the cases, so each prerequisite is
    // verified here instead of surfacing later as an unrelated failure.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    QVERIFY(m_root->environment()->configuration());
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(editor());
    QVERIFY(slaves());
    QVERIFY(coffeeToGo());
    // Two simulated slave machines, as the slave machines page configures them.
    slaves()->setEnabled(true);
    // Both machines are needed: the timeout case vends on the second one, and the dispensing case
    // proves that a snack of the first leaves the second idle.
    QVERIFY(slaves()->configureSlaveMachine(
        BaseSlaveMachine::FirstSlaveMachine, CanZt::ChannelFirstSlaveMachine, 1313, QStringLiteral("Snacks")));
    QVERIFY(slaves()->configureSlaveMachine(
        BaseSlaveMachine::SecondSlaveMachine, CanZt::ChannelSecondSlaveMachine, 1314, QStringLiteral("Food")));
    // The machines become active some time after they are configured. The test button of a snack
    // stays off without an active slave machine, so the cases must not begin before this.
    QTRY_VERIFY_WITH_TIMEOUT(slaves()->isFirstSlaveMachineActive() && slaves()->isSecondSlaveMachineActive(), Timeout);
    // The first configuration uses the coffee-to-go unit.
    QTRY_VERIFY_WITH_TIMEOUT(coffeeToGo()->isCoffeeToGoMachineActive(), Timeout);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    editor()->setVisible(true);
    // The save and Save As cases edit the snack at index 0 and use the one at index 1 as the
    // product it clashes with.
    QVERIFY(editor()->snacks()->rowCount() >= 2);
    // coffeeToGoSaveChecks() runs on a lid as well as on a product, so the group must provide one
    // of both kinds.
    QVERIFY(coffeeToGoProduct(true) && coffeeToGoProduct(false));
    // Warnings collected during start-up fail here, so that cleanup() does not blame the first
    // case for them.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalSnackPages::cleanupTestCase()
{
    // The pages go before the window they were loaded into, the reverse of their creation.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalSnackPages::init() { QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory)); }

void TestTechnicalSnackPages::cleanup()
{
    // A failed QVERIFY leaves its case at once, possibly with a dialog still open. Closing the
    // shared dialogs here keeps such a dialog from covering the next row's form or from passing
    // for its question.
    for (char const *name : { "globalConfirmDialog", "globalStringListDialog", "globalKeyboard", "globalKeypad" }) {
        if (QQuickItem *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // The factor applies to the whole program. Cases set it to 0.05, 0.2 or 100 and leave the
    // reset to this line, which also runs after a failure.
    TimerScale::setFactor(1);
    // Nothing of a case stays edited for the next one.
    editor()->discardAll();
    // The editor ends visible, as initTestCase() left it, because the form cases select their
    // products without showing it first.
    editor()->setVisible(false);
    editor()->setVisible(true);
    // A warning collected while the case ran fails the row here even when its own checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Compiles a tiny QML document made of the type's name, so that a form can be tested without its
// page. For SnackEdition the text is two imports and SnackEdition { width: 900 }. The caller owns
// the form and gets null, with the errors logged, when it cannot be created.
std::unique_ptr<QQuickItem> TestTechnicalSnackPages::createForm(QByteArray const &type)
{
    QQuickWindow *window = m_root->window();
    // The source comes from setData(), so the URL needs no file behind it. It is the base for
    // relative imports: EditorComponents resolves to
    // qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents.
    QQmlComponent component(qmlEngine(window));
    // Beside the editor's pages, where their components resolve.
    component.setData("import QtQuick 2.15\nimport \"EditorComponents\"\n" + type + " { width: 900 }\n",
        QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/FormTest.qml")));
    // Created in the root window's own context, so the form sees the same context properties as
    // the program's pages. create() hands the object to the caller, and the unique_ptr takes it
    // over.
    std::unique_ptr<QQuickItem> form(qobject_cast<QQuickItem *>(component.create(qmlContext(window))));
    if (!form) {
        qWarning("%s", qPrintable(component.errorString()));
        return form;
    }
    // This sets the visual parent only, which is what brings the form into the window for
    // rendering and taps. Ownership stays with the unique_ptr, so the form leaves the window when
    // its case returns.
    form->setParentItem(m_root->mainItem());
    // Taps go to on-screen positions, so the form is laid out in a frame before the caller looks
    // for its rows.
    m_root->waitForFrame();
    return form;
}

// The index is a row of the editor's own list, not a position on a list page, where the rows are
// filtered and sorted by name.
Snack *TestTechnicalSnackPages::snack(int index) const { return qobject_cast<Snack *>(editor()->snacks()->at(index)); }

// Returns the first entry whose lid flag matches and null when there is none. Entries of another
// class cast to null and are passed over. The flag is read live, so a case that turns a product
// into a lid changes what the next search finds.
CoffeeToGoProduct *TestTechnicalSnackPages::coffeeToGoProduct(bool lid) const
{
    ListModel *products = editor()->coffeeToGoProducts();
    for (int row = 0; row < products->rowCount(); ++row) {
        auto *product = qobject_cast<CoffeeToGoProduct *>(products->at(row));
        if (product && product->isLid() == lid)
            return product;
    }
    return nullptr;
}

// Reads the row afresh on each call, which lets a case compare the document before and after a
// save. A row that is missing or holds no valid JSON gives an empty object, so looking up a value
// in it yields that type's default instead of failing.
QJsonObject TestTechnicalSnackPages::storedProduct(int id)
{
    QString const data = m_pages->stored(QStringLiteral("SELECT data FROM Product WHERE id_product = %1;").arg(id));
    return QJsonDocument::fromJson(data.toUtf8()).object();
}

// Runs the event loop until the current toast equals the text exactly, and returns at once when it
// already does. A toast that is replaced between two polls goes unnoticed; snackTestAnswers()
// therefore records toasts through the signal.
bool TestTechnicalSnackPages::toasted(QString const &text)
{
    return QTest::qWaitFor([&] { return toast() == text; }, Timeout);
}

bool TestTechnicalSnackPages::confirm()
{
    // The conditions are evaluated in order: a missing dialog ends the search before it is
    // dereferenced, and the button is clicked only after the question is visible.
    QQuickItem *question = dialog("globalConfirmDialog");
    return question && QTest::qWaitFor([question] { return question->isVisible(); }, Timeout)
        && m_root->click(RootWindowFixture::itemIn(question, QStringLiteral("confirmButton")));
}

// Goes through the keypad instead of writing the product, so the picker's own conversion takes
// part, such as the spiral of a coffee-to-go id. A failed check returns from this helper only; the
// row is marked as failed while the calling case runs on.
void TestTechnicalSnackPages::pick(QQuickItem *picker, int value)
{
    QVERIFY(picker);
    RootWindowFixture::call(picker, "openKeypad");
    QQuickItem *keypad = dialog("globalKeypad");
    QTRY_VERIFY(keypad->isVisible());
    // The keypad works on text, so the number is written as digits, and enter hands it to the
    // picker. Waiting for the keypad to close makes sure the value has arrived before the caller
    // compares it.
    keypad->setProperty("text", QString::number(value));
    RootWindowFixture::call(keypad, "enter");
    QTRY_VERIFY(!keypad->isVisible());
}

// The id rows of a snack: keeping the id unassigned hides the picker and stores -1, giving it back takes the
// picker's value, within the slave machines' limits.
void TestTechnicalSnackPages::snackIdRows()
{
    // The form works on the editor's selected product, so the selection comes before createForm()
    // here and in the other form cases.
    QVERIFY(editor()->selectSnack(0));
    Snack *selected = editor()->selectedSnack();
    QVERIFY(selected);
    std::unique_ptr<QQuickItem> form = createForm("SnackEdition");
    QVERIFY(form);
    QQuickItem *unassigned = row(form.get(), "snackKeepIdUnassigned");
    QQuickItem *picker = row(form.get(), "snackId");
    QVERIFY(unassigned && picker);
    // The limits are compared with the manager's values instead of literals, so the case follows
    // the slave machines' own range.
    QCOMPARE(picker->property("min").toInt(), slaves()->minValuePlanogramId());
    QCOMPARE(picker->property("max").toInt(), slaves()->maxValuePlanogramId());
    // Three above the minimum, so a picker that merely shows its lower limit cannot pass. With a
    // minimum of 10 the chosen id would be 13.
    int const chosen = slaves()->minValuePlanogramId() + 3;
    pick(picker, chosen);
    QCOMPARE(selected->planogramId(), chosen);
    // Picking a value must mark the snack as modified by itself; the case does not set the status.
    QCOMPARE(int(selected->status()), int(DatabaseObject::Modified));

    // The two ticks form a round trip. The first stores -1 while the hidden picker keeps its
    // value, and the second writes that value back, so the id returns without being entered again.
    QVERIFY(tick(unassigned));
    QCOMPARE(selected->planogramId(), -1);
    // The id changes while the tap is handled and is compared at once; the row's visibility may
    // follow later, so it is polled.
    QTRY_VERIFY(!shown(picker));
    QVERIFY(tick(unassigned));
    QCOMPARE(selected->planogramId(), chosen);
    QTRY_VERIFY(shown(picker));

    // This model supports a second slave machine: the snack's one is chosen in the list dialog.
    QVERIFY(m_root->settings()->hasSecondSlaveMachineSupport());
    QQuickItem *slave = row(form.get(), "snackSlaveMachine");
    QVERIFY(slave);
    // Starting from the first machine makes the later choice of the second one a real change.
    selected->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
    QTRY_VERIFY(shown(slave));
    QQuickItem *area = RootWindowFixture::itemIn(slave, QStringLiteral("comboArea"));
    // The form can be taller than the window, and an area outside the visible part cannot be
    // clicked. The list is then opened by calling the function directly.
    if (!m_root->click(area))
        RootWindowFixture::call(slave, "open");
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(), QStringLiteral("Select the Slave machine used"));
    QQuickItem *entry = nullptr;
    // The entries may appear after the dialog does, so the lookup itself is retried and assigns
    // entry on each try. Entries count from zero: listEntry1 is the second one, the second slave
    // machine.
    QTRY_VERIFY((entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry1"))));
    QVERIFY(m_root->click(entry));
    QTRY_COMPARE(selected->slaveMachineNumber(), BaseSlaveMachine::SecondSlaveMachine);
    // The label keeps at most 12 characters.
    QQuickItem *label = row(form.get(), "snackLabel");
    QVERIFY(label);
    QCOMPARE(label->property("maximumLength").toInt(), 12);
}

// The clash column names the field that snackSaveChecks() makes equal on both snacks. The last row
// makes none equal and expects the save to go through.
void TestTechnicalSnackPages::snackSaveChecks_data()
{
    QTest::addColumn<QString>("clash");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same code") << "code"
                               << "A snack product with same Code already exists.";
    QTest::newRow("same id") << "id"
                             << "A snack product with same Id already exists.";
    QTest::newRow("unique") << ""
                            << "Snack product saved";
}

// Saving a snack checks a changed code and a changed id against the other snacks before anything is stored.
void TestTechnicalSnackPages::snackSaveChecks()
{
    QFETCH(QString, clash);
    QFETCH(QString, expected);
    Snack *other = snack(1);
    QVERIFY(other);
    QVERIFY(editor()->selectSnack(0));
    Snack *selected = editor()->selectedSnack();
    QVERIFY(selected && selected != other);
    int const id = selected->dbId();
    // Taken before any edit, so that a refused save can be compared with the whole stored document
    // and not just with the label.
    QJsonObject const before = storedProduct(id);
    std::unique_ptr<QQuickItem> form = createForm("SnackEdition");
    QVERIFY(form);
    // Both snacks in the same slave machine, so that an equal id clashes.
    selected->setSlaveMachineNumber(other->slaveMachineNumber());
    // The other snack is changed in memory and not saved in this case. The clash must therefore be
    // found among the editor's snacks, since the stored rows do not show it.
    if (clash == QLatin1String("code")) {
        other->setCode(QStringLiteral("C-77"));
        selected->setCode(QStringLiteral("C-77"));
    } else if (clash == QLatin1String("id")) {
        // Here the second id goes through the picker: the other snack holds 40 and the keypad
        // enters 40 for the selected one, in the slave machine both now share.
        other->setPlanogramId(40);
        pick(row(form.get(), "snackId"), 40);
    }
    selected->setLabel(QStringLiteral("Label ETL"));
    // A known starting status gives the check at the end its meaning: a save turns Modified into
    // NotModified, a refusal leaves it as it is.
    selected->setStatus(DatabaseObject::Modified);
    // Calls the form's function by name, as its page would. invokeMethod() returns false when the
    // form has no such function, so a renamed one fails here.
    QVERIFY(QMetaObject::invokeMethod(form.get(), "saveSnack"));
    QVERIFY(toasted(expected));
    QJsonObject const after = storedProduct(id);
    if (clash.isEmpty()) {
        QCOMPARE(after.value("snack").toObject().value("label").toString(), QStringLiteral("Label ETL"));
        QCOMPARE(int(selected->status()), int(DatabaseObject::NotModified));
    } else {
        // The label was changed too, so equal documents prove that a refusal writes nothing at
        // all, not merely that the clashing field was held back.
        QCOMPARE(after, before);
        QCOMPARE(int(selected->status()), int(DatabaseObject::Modified));
    }
}

// Save As asks for a new unique name; a taken name is refused, a new one stores a copy under it.
void TestTechnicalSnackPages::snackSaveAs()
{
    QVERIFY(editor()->selectSnack(0));
    Snack *selected = editor()->selectedSnack();
    // Another snack's name, read from the editor, is certain to be taken whatever the group
    // contains.
    QString const otherName = snack(1)->name();
    std::unique_ptr<QQuickItem> form = createForm("SnackEdition");
    QVERIFY(form);
    QQuickItem *keyboard = dialog("globalKeyboard");
    QVERIFY(keyboard);
    QVERIFY(QMetaObject::invokeMethod(form.get(), "saveAsSnack"));
    QTRY_VERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Choose new name"));
    // The keyboard starts with the current name, so the user edits it instead of typing a new one
    // from scratch.
    QCOMPARE(keyboard->property("text").toString(), selected->name());
    keyboard->setProperty("text", otherName);
    // Setting the text alone changes nothing on the form; validateText accepts the entry as the
    // keyboard's confirmation does and triggers the uniqueness check.
    QVERIFY(QMetaObject::invokeMethod(keyboard, "validateText"));
    QVERIFY(toasted(QStringLiteral("A snack product with same name already exists.")));
    QCOMPARE(m_pages->stored(QStringLiteral(
                 "SELECT count(*) FROM Product WHERE json_extract(data, '$.product.name') = 'Snack copy';")),
        QStringLiteral("0"));

    // The question is asked afresh after the refusal, this time with a free name.
    QVERIFY(QMetaObject::invokeMethod(form.get(), "saveAsSnack"));
    QTRY_VERIFY(keyboard->isVisible());
    keyboard->setProperty("text", QStringLiteral("Snack copy"));
    QVERIFY(QMetaObject::invokeMethod(keyboard, "validateText"));
    QVERIFY(toasted(QStringLiteral("Snack product saved")));
    // Exactly one row must carry the new name. The copy remains in the group afterwards;
    // listPages() reads its expected names from the editor, so an additional snack does not
    // disturb it.
    QCOMPARE(m_pages->stored(QStringLiteral(
                 "SELECT count(*) FROM Product WHERE json_extract(data, '$.product.name') = 'Snack copy';")),
        QStringLiteral("1"));
}

// The enabled column is the state the test button must have under that condition: off without a
// slave machine, on for a snack that merely has no id.
void TestTechnicalSnackPages::snackTestRefusals_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no slave machine") << "slave" << false
                                      << "Warning: Invalid Slave machine ! Test snack product aborted.";
    QTest::newRow("id unassigned") << "id" << true << "Id not assigned yet";
}

// The test of a snack is refused without its slave machine and without an id, before any question.
void TestTechnicalSnackPages::snackTestRefusals()
{
    QFETCH(QString, condition);
    QFETCH(bool, enabled);
    QFETCH(QString, expected);
    QVERIFY(editor()->selectSnack(0));
    Snack *selected = editor()->selectedSnack();
    // One condition is broken per row, so the expected text can come from that check alone. The id
    // -1 means unassigned, the value snackIdRows() sees after ticking the row.
    if (condition == QLatin1String("slave"))
        selected->setSlaveMachineNumber(BaseSlaveMachine::NoSlaveMachine);
    else
        selected->setPlanogramId(-1);
    std::unique_ptr<QQuickItem> form = createForm("SnackEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), "snackTest");
    QVERIFY(button);
    // Without an active slave machine the button is off; the refusal stands behind it all the same.
    QTRY_COMPARE(button->isEnabled(), enabled);
    if (enabled)
        QVERIFY(tap(button));
    else
        QVERIFY(QMetaObject::invokeMethod(form.get(), "testSnack"));
    QVERIFY(toasted(expected));
    // Checked after the refusal's toast, so a question opened along with it would show here.
    QVERIFY(!dialog("globalConfirmDialog")->isVisible());
}

// A confirmed test asks the snack's slave machine for the selection; its answer dispenses the snack there.
void TestTechnicalSnackPages::snackTestDispensing()
{
    // A small factor shortens the scaled timers, so the simulated vend finishes well within
    // Timeout. cleanup() puts the factor back to 1.
    TimerScale::setFactor(0.05);
    QVERIFY(editor()->selectSnack(0));
    Snack *selected = editor()->selectedSnack();
    int const id = slaves()->minValuePlanogramId() + 1;
    selected->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
    selected->setPlanogramId(id);
    std::unique_ptr<QQuickItem> form = createForm("SnackEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), "snackTest");
    QVERIFY(button);
    QTRY_VERIFY(button->isEnabled());
    // The spy exists before the tap; with the shortened timers the start may follow the
    // confirmation so closely that a later spy could miss it.
    QSignalSpy started(slaves(), &SlaveMachinesManager::erogationStarted);
    QVERIFY(tap(button));
    QCOMPARE(dialog("globalConfirmDialog")->property("title").toString(), QStringLiteral("Test Snack product"));
    QVERIFY(confirm());
    // Compared without waiting, because the start of the test is announced while the click on the
    // confirm button is being handled.
    QCOMPARE(toast(), QStringLiteral("Snack product test started"));
    // The slave machine's answer dispenses the snack there.
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, Timeout);
    // Looks at the machines while the vend is running. The second one must stay idle, which shows
    // that the snack's slave machine number decides where it is dispensed.
    QVERIFY(slaves()->firstInstance()->isErogating());
    QVERIFY(!slaves()->secondInstance()->isErogating());
    // Waits for the vend to end, so that the next case does not begin with a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), Timeout);
}

// A slave machine that does not answer within 3000 ms fails the test.
void TestTechnicalSnackPages::snackTestTimeout()
{
    QVERIFY(editor()->selectSnack(0));
    Snack *selected = editor()->selectedSnack();
    int const id = slaves()->minValuePlanogramId() + 2;
    selected->setSlaveMachineNumber(BaseSlaveMachine::SecondSlaveMachine);
    selected->setPlanogramId(id);
    std::unique_ptr<QQuickItem> form = createForm("SnackEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), "snackTest");
    // The factor goes up only after the button is on, so the wait for it is not stretched.
    QTRY_VERIFY(button->isEnabled());
    // The slave machine answers far later than the page waits.
    TimerScale::setFactor(100);
    QSignalSpy started(slaves(), &SlaveMachinesManager::erogationStarted);
    QVERIFY(tap(button));
    QVERIFY(confirm());
    QCOMPARE(toast(), QStringLiteral("Snack product test started"));
    // The page's 3000 ms have to run unscaled: stretched a hundredfold they would take 300000 ms,
    // far beyond the 10000 ms that toasted() waits. The text carries the id, so a minimum of 10
    // gives 12 here.
    QVERIFY(toasted(QStringLiteral("Test of snack product %1 failed").arg(id)));
    QCOMPARE(started.count(), 0);
}

// The answered state travels through the table as an int and is cast back to the enum in the case.
void TestTechnicalSnackPages::snackTestAnswers_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<int>("answered");
    QTest::addColumn<QString>("expected");
    // The answer is set to Dispensing, so nothing but the lost connection can cause the refusal in
    // this row.
    QTest::newRow("no connection") << false << int(MultiMachines::Dispensing) << "No connection with Slave machine";
    QTest::newRow("not dispensing") << true << int(MultiMachines::NotDispensing) << "Test of snack product %1 failed";
    QTest::newRow("dispensing fault") << true << int(MultiMachines::DispensingFault)
                                      << "Test of snack product %1 failed";
}

// A slave machine that cannot be asked refuses the test at once; one that answers anything but dispensing fails
// it, with the id, for 5 s; nothing is dispensed either way.
void TestTechnicalSnackPages::snackTestAnswers()
{
    QFETCH(bool, reachable);
    QFETCH(int, answered);
    QFETCH(QString, expected);
    // Only the failure texts have a place for the id. Calling arg() on a text without one would
    // make Qt log a warning. With a minimum of 10 the id is 14, and the text reads Test of snack
    // product 14 failed.
    if (expected.contains(QLatin1String("%1")))
        expected = expected.arg(slaves()->minValuePlanogramId() + 4);
    TimerScale::setFactor(0.05);
    // The cast succeeds only on a simulated machine, so it depends on the simulation switched on
    // in initTestCase().
    auto *simulated = qobject_cast<MultiMachines::SimulationSlaveMachine *>(slaves()->firstInstance());
    QVERIFY(simulated);
    MultiMachines::SimulationRemoteVendingManager *answers = simulated->vendingManager();
    // The simulated machine is shared by the whole run. The guard makes it reachable and
    // dispensing again on each way out, including the early return of a failed check.
    auto restore = qScopeGuard([answers] {
        answers->setReachable(true);
        answers->setAnsweredState(MultiMachines::Dispensing);
    });
    answers->setReachable(reachable);
    answers->setAnsweredState(MultiMachines::SelectionDispensingState(answered));
    QVERIFY(editor()->selectSnack(0));
    Snack *selected = editor()->selectedSnack();
    int const id = slaves()->minValuePlanogramId() + 4;
    selected->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
    selected->setPlanogramId(id);
    std::unique_ptr<QQuickItem> form = createForm("SnackEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), "snackTest");
    QVERIFY(button);
    QTRY_VERIFY(button->isEnabled());
    QSignalSpy started(slaves(), &SlaveMachinesManager::erogationStarted);
    // Counts the slave machine's answers, so the case can tell that a failure followed an actual
    // answer and not a timeout.
    QSignalSpy statuses(slaves(), &SlaveMachinesManager::selectionStatusReceived);
    // Every toast shown: a quick slave's answer may replace the first one at once.
    QStringList toasts;
    // The lambda holds a reference to the local list, while its context object, the test itself,
    // outlives this function. The connection must therefore end before the list does.
    QMetaObject::Connection const collect
        = connect(m_root->guiManager(), &GuiManager::toastChanged, this, [this, &toasts] { toasts << toast(); });
    // Locals are destroyed in reverse order, so this guard, declared after the list, disconnects
    // before the list is gone.
    auto stopCollecting = qScopeGuard([collect] { disconnect(collect); });
    QVERIFY(tap(button));
    QVERIFY(confirm());
    if (reachable) {
        // Searches the collected toasts instead of the current one, which the failure may already
        // have replaced.
        QVERIFY2(toasts.contains(QStringLiteral("Snack product test started")), qPrintable(toasts.join(", ")));
        QTRY_COMPARE_WITH_TIMEOUT(statuses.count(), 1, Timeout);
    }
    QVERIFY(toasted(expected));
    // The interval is compared with the scaled 5000 ms, because the shortened factor is still in
    // force when the toast is shown.
    if (reachable)
        QCOMPARE(m_root->guiManager()->toastTimer()->interval(), TimerScale::scaled(5000));
    // Nothing is vended afterwards.
    QCOMPARE(started.count(), 0);
    QVERIFY(!simulated->isErogating());
}

// Checking "is Lid" makes the product a default lid without id or settling time rows; unchecking makes it a
// product again, whose id row shows the spiral (id + 10) and stores the id.
void TestTechnicalSnackPages::coffeeToGoLidRows()
{
    CoffeeToGoProduct *product = coffeeToGoProduct(false);
    QVERIFY(editor()->selectCoffeeToGo(product));
    std::unique_ptr<QQuickItem> form = createForm("CoffeeToGoEdition");
    QVERIFY(form);
    QQuickItem *lid = row(form.get(), "coffeeToGoIsLid");
    QQuickItem *picker = row(form.get(), "coffeeToGoId");
    QQuickItem *settling = row(form.get(), "coffeeToGoSettlingTime");
    QVERIFY(lid && picker && settling);
    // The row shows the spiral, not the id. Entering 33 below must therefore store 33 - 10 = 23.
    QCOMPARE(picker->property("value").toInt(), product->planogramId() + 10);
    pick(picker, 33);
    QCOMPARE(product->planogramId(), 23);

    // One tick changes several fields together: the lid type, the settling time, which becomes 0,
    // and the id, which reads 65535 afterwards, unlike the -1 of an unassigned snack.
    QVERIFY(tick(lid));
    QVERIFY(product->isLid());
    QCOMPARE(product->lidType(), CoffeeToGoProduct::DefaultLid);
    QCOMPARE(product->settlingTime(), 0);
    QCOMPARE(product->planogramId(), 65535);
    QTRY_VERIFY(!shown(picker) && !shown(settling));
    // The way back checks the lid type and the two rows; it makes no statement about the id or the
    // settling time the product then has.
    QVERIFY(tick(lid));
    QVERIFY(!product->isLid());
    QCOMPARE(product->lidType(), CoffeeToGoProduct::NoLid);
    QTRY_VERIFY(shown(picker) && shown(settling));
}

// The first and last rows use the same id of -1, so the lid flag alone decides between refusal and
// saving.
void TestTechnicalSnackPages::coffeeToGoSaveChecks_data()
{
    QTest::addColumn<bool>("lid");
    QTest::addColumn<int>("planogramId");
    QTest::addColumn<QString>("expected");
    QTest::newRow("product without id") << false << -1 << "A CoffeeToGo product id not assigned yet";
    QTest::newRow("product with id") << false << 40 << "CoffeeToGo product saved";
    QTest::newRow("lid without id") << true << -1 << "CoffeeToGo product saved";
}

// A coffee-to-go product needs an id to be saved; a lid does not.
void TestTechnicalSnackPages::coffeeToGoSaveChecks()
{
    QFETCH(bool, lid);
    QFETCH(int, planogramId);
    QFETCH(QString, expected);
    CoffeeToGoProduct *product = coffeeToGoProduct(lid);
    QVERIFY(editor()->selectCoffeeToGo(product));
    int const id = product->dbId();
    // The stored document before the edits is the reference for a refused save.
    QJsonObject const before = storedProduct(id);
    std::unique_ptr<QQuickItem> form = createForm("CoffeeToGoEdition");
    QVERIFY(form);
    // The product is edited directly, after the form is created, and marked as modified, so the
    // case tests the form's save check and not its pickers.
    product->setPlanogramId(planogramId);
    product->setSettlingTime(42);
    product->setStatus(DatabaseObject::Modified);
    QVERIFY(QMetaObject::invokeMethod(form.get(), "saveCoffeeToGo"));
    QVERIFY(toasted(expected));
    QJsonObject const stored = storedProduct(id).value("coffeeToGo").toObject();
    if (expected == QLatin1String("CoffeeToGo product saved")) {
        // The key is spelled with a space and a capital T in the stored document. An absent key
        // would read as 0 and fail against 42. The lid stores 42 as well: the settling time is
        // cleared by ticking the lid row, not by saving.
        QCOMPARE(stored.value("settling Time").toInt(), 42);
        QCOMPARE(stored.value("isLid").toBool(), lid);
    } else {
        // A refused save leaves the whole document as it was, including the settling time that was
        // set to 42 in memory.
        QCOMPARE(storedProduct(id), before);
    }
}

void TestTechnicalSnackPages::coffeeToGoTestRefusals_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no id") << "id"
                           << "Id not assigned yet";
    QTest::newRow("no unit") << "unit"
                             << "Warning: Invalid CoffeeToGo machine! Test CoffeeToGo product aborted.";
}

// The test of a coffee-to-go product is refused without the unit and without an id, before any question.
void TestTechnicalSnackPages::coffeeToGoTestRefusals()
{
    QFETCH(QString, condition);
    QFETCH(QString, expected);
    CoffeeToGoProduct *product = coffeeToGoProduct(false);
    QVERIFY(editor()->selectCoffeeToGo(product));
    std::unique_ptr<QQuickItem> form = createForm("CoffeeToGoEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), "coffeeToGoTest");
    QVERIFY(button);
    TimerScale::setFactor(0.05);
    // The unit leaves with the manager switched off, and comes back afterwards.
    auto restore = qScopeGuard([this] {
        // Runs after both rows, since the unit is shared with the later cases. Enabling the
        // manager may already bring the unit back, so it is configured again only when there is
        // none.
        coffeeToGo()->setEnabled(true);
        if (!coffeeToGo()->coffeeToGo())
            coffeeToGo()->configureCoffeeToGoMachine();
    });
    // Without the unit the button goes off and cannot be tapped, so the form's function is called
    // directly to reach its own refusal. Without an id the button stays on, and the refusal comes
    // from the tap.
    if (condition == QLatin1String("unit")) {
        coffeeToGo()->setEnabled(false);
        QTRY_VERIFY(!button->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(form.get(), "testCoffeeToGo"));
    } else {
        product->setPlanogramId(-1);
        QTRY_VERIFY(button->isEnabled());
        QVERIFY(tap(button));
    }
    QVERIFY(toasted(expected));
    QVERIFY(!dialog("globalConfirmDialog")->isVisible());
}

// A confirmed test dispenses the product on the simulated unit 150 ms later; its end opens the unit's door.
void TestTechnicalSnackPages::coffeeToGoTestDispensing()
{
    // Shortens the scaled timers, so the vend and its end fit into Timeout.
    TimerScale::setFactor(0.05);
    CoffeeToGoProduct *product = coffeeToGoProduct(false);
    QVERIFY(editor()->selectCoffeeToGo(product));
    product->setPlanogramId(12);
    std::unique_ptr<QQuickItem> form = createForm("CoffeeToGoEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), "coffeeToGoTest");
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Timeout);
    // Both spies are created before the tap, so neither the start nor the end can slip past them.
    QSignalSpy started(coffeeToGo(), &CoffeeToGoMachine::CoffeeToGoManager::erogationStarted);
    QSignalSpy done(machine(), &Machine::erogationDone);
    QVERIFY(tap(button));
    QCOMPARE(dialog("globalConfirmDialog")->property("title").toString(), QStringLiteral("Test CoffeeToGo product"));
    QVERIFY(confirm());
    QCOMPARE(toast(), QStringLiteral("CoffeeToGo product test started"));
    // 150 ms later the unit dispenses it; its end opens the unit's door.
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, Timeout);
    // Compares pointers: the manager must be vending the very object the editor has selected, with
    // its unsaved id 12, not a copy read from the group.
    QCOMPARE(coffeeToGo()->currentProduct(), product);
    // At least one end is required instead of exactly one, so a repeated signal does not fail the
    // case.
    QTRY_VERIFY_WITH_TIMEOUT(done.count() >= 1, Timeout);
    QVERIFY(toasted(QStringLiteral("Open Door, take your product")));
}

void TestTechnicalSnackPages::coffeeToGoTestRefusedByTheUnit_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("expected");
    QTest::newRow("selection unavailable") << false << "No connection with CoffeeToGo machine or product not available";
    // The text names the spiral: id 14 gives 14 + 10 = 24.
    QTest::newRow("unit dispensing") << true << "Test of CoffeeToGo product 24 failed";
}

// The unit refuses a selection it cannot serve once the test is confirmed; a unit that is dispensing when the
// test's turn comes 150 ms later fails the test with the spiral (id + 10), for 5 s. The product is not dispensed.
void TestTechnicalSnackPages::coffeeToGoTestRefusedByTheUnit()
{
    QFETCH(bool, busy);
    QFETCH(QString, expected);
    auto *unit = qobject_cast<CoffeeToGoMachine::SimulationCoffeeToGo *>(coffeeToGo()->coffeeToGo());
    QVERIFY(unit);
    int const id = 14;
    // Availability is kept in the shared unit by id, so the selection must be offered again
    // however the case ends.
    auto restore = qScopeGuard([unit, id] { unit->setSelectionAvailable(id, true); });
    CoffeeToGoProduct *product = coffeeToGoProduct(false);
    QVERIFY(editor()->selectCoffeeToGo(product));
    product->setPlanogramId(id);
    std::unique_ptr<QQuickItem> form = createForm("CoffeeToGoEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), "coffeeToGoTest");
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Timeout);
    QVERIFY(tap(button));
    QQuickItem *question = dialog("globalConfirmDialog");
    // The unit changes its state only once the question is open. The checks made at the tap have
    // then already passed, and the refusal must come from what is examined after the confirmation.
    QTRY_VERIFY(question->isVisible());
    if (busy) {
        // Another vend starts on the unit while the question is open; it lasts well past the test's turn.
        TimerScale::setFactor(0.2);
        QVERIFY(coffeeToGo()->erogateSelection(
            false, CoffeeToGoMachine::LidErogationNone, CoffeeToGoMachine::AbstractCoffeeToGo::LidUndefined, 11, 2, 5));
        // The other vend must really be running before the confirmation, or the test's turn would
        // find the unit free and dispense the product.
        QVERIFY(unit->isErogating());
    } else {
        unit->setSelectionAvailable(id, false);
    }
    // Created after the other vend was started, so that a start following the confirmation is what
    // would be counted.
    QSignalSpy started(coffeeToGo(), &CoffeeToGoMachine::CoffeeToGoManager::erogationStarted);
    QVERIFY(confirm());
    // A selection that is unavailable is refused at once, so the started toast is expected just
    // for the busy unit, whose failure comes later.
    if (busy)
        QCOMPARE(toast(), QStringLiteral("CoffeeToGo product test started"));
    QVERIFY(toasted(expected));
    if (busy)
        QCOMPARE(m_root->guiManager()->toastTimer()->interval(), TimerScale::scaled(5000));
    // A wrongly started vend would come 150 ms after the confirmation. Waiting for 300 ms gives it
    // time to show before the count is compared with 0.
    QTest::qWait(300);
    QCOMPARE(started.count(), 0);
    QVERIFY(coffeeToGo()->currentProduct() != product);
    // Lets the other vend finish, so the unit is idle for the next case.
    QTRY_VERIFY_WITH_TIMEOUT(!unit->isErogating() && !machine()->isErogating(), Timeout);
}

void TestTechnicalSnackPages::unavailableAfterTheQuestion_data()
{
    QTest::addColumn<bool>("snacks");
    QTest::addColumn<QString>("expected");
    QTest::newRow("snack") << true << "Snack product 12not available";
    // Both rows use id 12. The snack is named by the id itself, the coffee-to-go product by its
    // spiral, 12 + 10 = 22.
    QTest::newRow("coffee-to-go") << false << "CoffeeToGo Product 22not available";
}

// A product that is not available is refused once the test is confirmed, with its id (the spiral for a
// coffee-to-go product), and nothing is dispensed.
void TestTechnicalSnackPages::unavailableAfterTheQuestion()
{
    QFETCH(bool, snacks);
    QFETCH(QString, expected);
    // A pointer to the common base lets both kinds share the steps below, from the availability
    // switch to the checks.
    Product *product = nullptr;
    if (snacks) {
        QVERIFY(editor()->selectSnack(0));
        Snack *selected = editor()->selectedSnack();
        selected->setSlaveMachineNumber(BaseSlaveMachine::FirstSlaveMachine);
        selected->setPlanogramId(12);
        product = selected;
    } else {
        CoffeeToGoProduct *selected = coffeeToGoProduct(false);
        QVERIFY(editor()->selectCoffeeToGo(selected));
        selected->setPlanogramId(12);
        product = selected;
    }
    std::unique_ptr<QQuickItem> form = createForm(snacks ? "SnackEdition" : "CoffeeToGoEdition");
    QVERIFY(form);
    QQuickItem *button = row(form.get(), snacks ? "snackTest" : "coffeeToGoTest");
    QTRY_VERIFY(button->isEnabled());
    // Switched off after the button is on and before the tap. The question still opens, so
    // availability is examined when the test is confirmed.
    product->setIsAvailable(false);
    QSignalSpy slaveVends(slaves(), &SlaveMachinesManager::erogationStarted);
    QSignalSpy unitVends(coffeeToGo(), &CoffeeToGoMachine::CoffeeToGoManager::erogationStarted);
    QVERIFY(tap(button));
    QVERIFY(confirm());
    QVERIFY(toasted(expected));
    // Gives a vend that starts late the time to reach one of the two spies.
    QTest::qWait(300);
    QCOMPARE(slaveVends.count() + unitVends.count(), 0);
}

// Null when the page does not open, which the callers check. The frame lets the list lay out its
// rows before they are read or tapped.
QQuickItem *TestTechnicalSnackPages::openList(int action)
{
    QQuickItem *body = m_pages->open(action);
    if (body)
        m_root->waitForFrame();
    return body;
}

// Reads the names from the row items, not from the model, so the result is what the user sees. The
// view creates its rows as needed, so one without an item gets a placeholder such as <no row 3>,
// and a failed comparison then shows the position instead of a shorter list.
QStringList TestTechnicalSnackPages::rowNames(QQuickItem *body) const
{
    QStringList names;
    QQuickItem *view = RootWindowFixture::itemIn(body, QStringLiteral("productListView"));
    int const count = view ? view->property("count").toInt() : 0;
    for (int r = 0; r < count; ++r) {
        QQuickItem *item = RootWindowFixture::itemIn(body, QStringLiteral("productRow_%1").arg(r));
        names << (item ? item->property("labelText").toString() : QStringLiteral("<no row %1>").arg(r));
    }
    return names;
}

// Relies on rowNames() keeping one entry per row: with Apple Chips first and Crackers second,
// Crackers has index 1 and leads to productRow_1. Null when no row shows exactly that name.
QQuickItem *TestTechnicalSnackPages::listRow(QQuickItem *body, QString const &name) const
{
    int const index = rowNames(body).indexOf(name);
    return index < 0 ? nullptr : RootWindowFixture::itemIn(body, QStringLiteral("productRow_%1").arg(index));
}

// A null button means the row itself. A name that is not listed returns false, so the calling case
// fails at the tap.
bool TestTechnicalSnackPages::tapRow(QQuickItem *body, QString const &name, char const *button)
{
    QQuickItem *item = listRow(body, name);
    if (!item)
        return false;
    return m_root->click(button ? RootWindowFixture::itemIn(item, QString::fromLatin1(button)) : item);
}

// The names come in the editor's order, so callers that compare them with a page sort them first.
// Fake products are left out, as the expected list of a page must not contain them.
QStringList TestTechnicalSnackPages::editorNames(ListModel *model, bool displayedOnly) const
{
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row) {
        auto *product = qobject_cast<Product *>(model->at(row));
        if (product && !product->isFake() && (!displayedOnly || product->isDisplayed()))
            names << product->name();
    }
    return names;
}

// The type keeps products of another kind with the same name out of the count. The result is text,
// so callers compare it with 0 or 1 as strings.
QString TestTechnicalSnackPages::storedCount(int type, QString const &name)
{
    return m_pages->stored(
        QStringLiteral("SELECT COUNT(*) FROM Product WHERE type = %1 AND json_extract(data, '$.product.name') = '%2';")
            .arg(type)
            .arg(name));
}

void TestTechnicalSnackPages::listPages_data()
{
    using M = MenuItem;
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("snacks");
    QTest::addColumn<bool>("displayedOnly");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("newLabel");
    QTest::newRow("displayed snacks") << int(M::ActionSettingsSnacksDisplayedItem) << true << true << "Displayed snacks"
                                      << "New snack";
    QTest::newRow("available snacks") << int(M::ActionSettingsSnacksAvailableItem) << true << false
                                      << "Available snacks"
                                      << "New snack";
    QTest::newRow("displayed coffee-to-go")
        << int(M::ActionSettingsCoffeeToGoDisplayedItem) << false << true << "Displayed CoffeeToGo products"
        << "New CoffeeToGo";
    QTest::newRow("available coffee-to-go")
        << int(M::ActionSettingsCoffeeToGoAvailableItem) << false << false << "Available CoffeeToGo products"
        << "New CoffeeToGo";
}

// Each list page shows the editor's products of its kind through its filter, sorted by name, under the row for
// a new product; the search keeps the rows whose name holds the text.
void TestTechnicalSnackPages::listPages()
{
    QFETCH(int, action);
    QFETCH(bool, snacks);
    QFETCH(bool, displayedOnly);
    QFETCH(QString, title);
    QFETCH(QString, newLabel);
    QQuickItem *body = openList(action);
    QVERIFY(body);
    QCOMPARE(page(action)->title(), title);
    QCOMPARE(state(action), QStringLiteral("list_state"));
    // Save and discard belong to the form and must be absent while the page shows its list;
    // editFromTheList() checks that they appear there.
    QVERIFY(!page(action)->saveDiscardVisible());
    QStringList expected = editorNames(snacks ? editor()->snacks() : editor()->coffeeToGoProducts(), displayedOnly);
    // With nothing expected, an empty page would pass and the search below would have no name to
    // work with.
    QVERIFY(!expected.isEmpty());
    std::sort(expected.begin(), expected.end(),
        [](QString const &a, QString const &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Polled, because the rows may be filled in after the page has opened.
    QTRY_COMPARE(rowNames(body), expected);
    QQuickItem *newRow = RootWindowFixture::itemIn(body, QStringLiteral("listNewButton"));
    QVERIFY(shown(newRow));
    QCOMPARE(newRow->property("labelText").toString(), newLabel);

    // The search, case-insensitive, on the names.
    QQuickItem *search = RootWindowFixture::itemIn(body, QStringLiteral("listSearchField"));
    QVERIFY(search);
    QString const last = expected.last();
    // Takes four characters from the second on, in capitals: Crackers gives RACK. The hit shows
    // that the search looks inside the name and not just at its beginning, and that case does not
    // matter.
    search->setProperty("text", last.mid(1, 4).toUpper());
    QTRY_VERIFY(rowNames(body).contains(last));
    // The search may leave several rows; all that remain must hold the text.
    for (QString const &name : rowNames(body))
        QVERIFY(name.contains(last.mid(1, 4), Qt::CaseInsensitive));
    // Clearing the search must bring back the full list in its order.
    search->setProperty("text", QString());
    QTRY_COMPARE(rowNames(body), expected);
}

// A row without a button name taps the row itself. The duplicate row is the one that creates a
// product instead of opening the one shown.
void TestTechnicalSnackPages::editFromTheList_data()
{
    using M = MenuItem;
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("editing");
    QTest::newRow("snack row") << int(M::ActionSettingsSnacksAvailableItem) << "Crackers" << QByteArray()
                               << "Editing snack";
    QTest::newRow("snack edit button") << int(M::ActionSettingsSnacksAvailableItem) << "Apple Chips"
                                       << QByteArray("rowEditButton") << "Editing snack";
    QTest::newRow("coffee-to-go edit button") << int(M::ActionSettingsCoffeeToGoAvailableItem) << "Mocha To Go"
                                              << QByteArray("rowEditButton") << "Editing CoffeeToGo";
    QTest::newRow("coffee-to-go duplicate") << int(M::ActionSettingsCoffeeToGoAvailableItem) << "Latte To Go"
                                            << QByteArray("rowDuplicateButton") << "CoffeeToGo duplicated";
}

// A row opens the form on the product it shows, mapped back through the page's filters to the editor's list;
// Go Back returns to the list and clears the selection.
void TestTechnicalSnackPages::editFromTheList()
{
    QFETCH(int, action);
    QFETCH(QString, name);
    QFETCH(QByteArray, button);
    QFETCH(QString, editing);
    bool const duplicate = button == "rowDuplicateButton";
    QQuickItem *body = openList(action);
    QVERIFY(body);
    QVERIFY(tapRow(body, name, button.isEmpty() ? nullptr : button.constData()));
    QTRY_COMPARE(state(action), QStringLiteral("edition_state"));
    QCOMPARE(toast(), editing);
    bool const snacks = action == int(MenuItem::ActionSettingsSnacksAvailableItem);
    // Both branches are cast to the common base, since the conditional operator needs one type for
    // the two product classes.
    Product *selected = snacks ? static_cast<Product *>(editor()->selectedSnack())
                               : static_cast<Product *>(editor()->selectedCoffeeToGoProduct());
    QVERIFY(selected);
    // One comparison covers both outcomes: an edited product bears the name of the tapped row, a
    // duplicate must bear another one.
    QCOMPARE(selected->name() == name, !duplicate);
    QVERIFY(page(action)->saveDiscardVisible());
    QVERIFY(page(action)->isSaveAsVisible());
    QQuickItem *form = RootWindowFixture::itemIn(body, QStringLiteral("productFormLoader"));
    QVERIFY(form);
    QQuickItem *unique = RootWindowFixture::itemIn(form, QStringLiteral("uniqueNameRow"));
    QVERIFY(unique);
    QCOMPARE(unique->property("textFieldText").toString(), selected->name());
    if (duplicate) {
        // The copy is new: its title shows its state, Go Back drops it.
        QCOMPARE(int(selected->status()), int(DatabaseObject::New));
        QVERIFY(page(action)->contextTitle().contains(QStringLiteral("<i>(")));
    }
    // Go Back is open here for an unchanged product and for a fresh copy; saveFromThePage() shows
    // it closed for a stored product that was changed.
    QVERIFY(page(action)->isGoBackEnabled());
    // Counted while the copy is still in the editor's list, hence the expectation of one row fewer
    // after Go Back.
    int const rows = editor()->coffeeToGoProducts()->rowCount();
    QVERIFY(QMetaObject::invokeMethod(page(action), "goBack"));
    QTRY_COMPARE(state(action), QStringLiteral("list_state"));
    QVERIFY(snacks ? !editor()->selectedSnack() : !editor()->selectedCoffeeToGoProduct());
    if (duplicate)
        QCOMPARE(editor()->coffeeToGoProducts()->rowCount(), rows - 1);
}

void TestTechnicalSnackPages::newProductFromTheList_data()
{
    using M = MenuItem;
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("type");
    QTest::newRow("snack") << int(M::ActionSettingsSnacksAvailableItem) << int(Product::SnackType);
    QTest::newRow("coffee-to-go") << int(M::ActionSettingsCoffeeToGoDisplayedItem) << int(Product::CoffeeToGoType);
}

// The row for a new product opens the form on a new product; discarding it returns to the list without it.
void TestTechnicalSnackPages::newProductFromTheList()
{
    QFETCH(int, action);
    QFETCH(int, type);
    ListModel *model = type == int(Product::SnackType) ? editor()->snacks() : editor()->coffeeToGoProducts();
    // Counted before the page opens, as the reference for both the added row and its removal.
    int const rows = model->rowCount();
    QString const countSql = QStringLiteral("SELECT COUNT(*) FROM Product WHERE type = %1;").arg(type);
    QString const stored = m_pages->stored(countSql);
    QQuickItem *body = openList(action);
    QVERIFY(body);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, QStringLiteral("listNewButton"))));
    QTRY_COMPARE(state(action), QStringLiteral("edition_state"));
    // The new product joins the editor's list as soon as its form opens, while the Product table
    // must keep its count until a save.
    QCOMPARE(model->rowCount(), rows + 1);
    Product *selected = type == int(Product::SnackType) ? static_cast<Product *>(editor()->selectedSnack())
                                                        : static_cast<Product *>(editor()->selectedCoffeeToGoProduct());
    QVERIFY(selected);
    QCOMPARE(int(selected->status()), int(DatabaseObject::New));
    // A new product counts as modified from the start and still allows Go Back, unlike a stored
    // product with changes in saveFromThePage().
    QVERIFY(page(action)->pageModified());
    QVERIFY(page(action)->isGoBackEnabled());
    QVERIFY(page(action)->contextTitle().endsWith(QStringLiteral("</i>")));
    QVERIFY(QMetaObject::invokeMethod(page(action), "discard"));
    QTRY_COMPARE(state(action), QStringLiteral("list_state"));
    QCOMPARE(model->rowCount(), rows);
    // The stored count is the same as before the page was opened, so neither creating nor
    // discarding touched the group.
    QCOMPARE(m_pages->stored(countSql), stored);
}

// Saving from the page stores the form's change (the label in printable ASCII); a changed product may not be left
// with Go Back.
void TestTechnicalSnackPages::saveFromThePage()
{
    int const action = MenuItem::ActionSettingsSnacksAvailableItem;
    QQuickItem *body = openList(action);
    QVERIFY(body);
    QVERIFY(tapRow(body, QStringLiteral("Crackers"), "rowEditButton"));
    QTRY_COMPARE(state(action), QStringLiteral("edition_state"));
    Snack *selected = editor()->selectedSnack();
    QVERIFY(selected);
    QQuickItem *label = RootWindowFixture::itemIn(body, QStringLiteral("snackLabel"));
    QVERIFY(label);
    // A field below the window's edge is opened as its tap would.
    QQuickItem *field = RootWindowFixture::itemIn(label, QStringLiteral("rowTextField"));
    QVERIFY(field);
    if (!m_root->click(field))
        RootWindowFixture::call(field, "openKeyboard");
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    // The label keeps printable ASCII only.
    keyboard->setProperty("text", QStringLiteral("CRACK\u00e9-12"));
    QVERIFY(QMetaObject::invokeMethod(keyboard, "validateText"));
    // The accented letter is dropped, not replaced: nine characters go in and the eight of
    // CRACK-12 arrive, within the label's limit of 12.
    QTRY_COMPARE(selected->label(), QStringLiteral("CRACK-12"));
    QVERIFY(page(action)->pageModified());
    // With a stored product changed, the user has to save or discard before leaving the form.
    QVERIFY(!page(action)->isGoBackEnabled());
    QCOMPARE(page(action)->contextTitle(),
        selected->name() + QStringLiteral(" <i>(") + selected->readableStatus() + QStringLiteral(")</i>"));
    QVERIFY(QMetaObject::invokeMethod(page(action), "save"));
    QVERIFY(toasted(QStringLiteral("Snack product saved")));
    // Read back by the product's database id, so the check depends neither on its name nor on its
    // place in the list.
    QCOMPARE(storedProduct(selected->dbId()).value("snack").toObject().value("label").toString(),
        QStringLiteral("CRACK-12"));
    QTRY_VERIFY(!page(action)->pageModified());
    QVERIFY(page(action)->isGoBackEnabled());
    // Once the product is saved there is no status left to show, and the title beside the page's
    // own becomes empty.
    QCOMPARE(page(action)->contextTitle(), QString());
}

// The order of the rows matters. Each kept row comes before the one that deletes the same product,
// and the snack is deleted last because it takes the three promotions with it: 3 remain in the
// first three rows, 0 after the fourth.
void TestTechnicalSnackPages::deletion_data()
{
    using M = MenuItem;
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("done");
    QTest::addColumn<int>("promotionsLeft");
    QString const snackQuestion = QStringLiteral("This snack may be used in other configurations.\n"
                                                 "Dependent promotions will be removed as well!\n"
                                                 "Are you sure to delete this snack?");
    QString const coffeeToGoQuestion = QStringLiteral(
        "This CoffeeToGo may be used in other configurations. Are you sure to delete this CoffeeToGo ?");
    QTest::newRow("coffee-to-go kept") << int(M::ActionSettingsCoffeeToGoAvailableItem) << int(Product::CoffeeToGoType)
                                       << "Mocha To Go" << false << coffeeToGoQuestion << QString() << 3;
    QTest::newRow("coffee-to-go deleted")
        << int(M::ActionSettingsCoffeeToGoAvailableItem) << int(Product::CoffeeToGoType) << "Mocha To Go" << true
        << coffeeToGoQuestion << "CoffeeToGo deleted" << 3;
    QTest::newRow("snack kept") << int(M::ActionSettingsSnacksAvailableItem) << int(Product::SnackType)
                                << "Chocolate Bar" << false << snackQuestion << QString() << 3;
    QTest::newRow("snack with its promotions")
        << int(M::ActionSettingsSnacksAvailableItem) << int(Product::SnackType) << "Chocolate Bar" << true
        << snackQuestion << "Snack and dependent Promotions deleted" << 0;
}

// Deleting asks first, naming the promotions that go with the product (their ids in debug builds only); a
// refusal keeps the product (and clears a coffee-to-go selection), a confirmation deletes it from the group.
void TestTechnicalSnackPages::deletion()
{
    QFETCH(int, action);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, confirm);
    QFETCH(QString, question);
    QFETCH(QString, done);
    QFETCH(int, promotionsLeft);
    QQmlContext *context = m_root->environment()->rootContext();
    QVariant const debugMode = context->contextProperty("isDebugMode");
    // The old value is captured by copy, so the guard can restore it on each way out; the property
    // belongs to the root context that all pages share.
    auto restore = qScopeGuard([context, debugMode] { context->setContextProperty("isDebugMode", debugMode); });
    context->setContextProperty("isDebugMode", false);
    QQuickItem *body = openList(action);
    QVERIFY(body);
    QVERIFY(tapRow(body, name, "rowDeleteButton"));
    QQuickItem *box = dialog("globalConfirmDialog");
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->property("title").toString(), QStringLiteral("Confirm delete"));
    QCOMPARE(box->property("text").toString(), question);
    // Remembered so that a refusal can be shown to raise no toast of its own: the text must be the
    // same afterwards.
    QString const before = toast();
    // The local flag confirm hides the member function of that name, so the button is clicked
    // directly, with the flag choosing which one.
    QVERIFY(m_root->click(box, confirm ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QTRY_VERIFY(!box->isVisible());
    QCOMPARE(storedCount(type, name), confirm ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(m_pages->stored(
                 QStringLiteral("SELECT COUNT(*) FROM Product WHERE type = %1;").arg(int(Product::PromotionType))),
        QString::number(promotionsLeft));
    // The list follows the editor with a delay, so the row's presence is polled: gone after a
    // confirmation, still there after a refusal.
    QTRY_COMPARE(rowNames(body).contains(name), !confirm);
    QCOMPARE(toast(), confirm ? done : before);
    QCOMPARE(state(action), QStringLiteral("list_state"));
    // The cleared selection is checked for a refused coffee-to-go deletion alone; a snack's
    // selection is not examined here.
    if (type == int(Product::CoffeeToGoType) && !confirm)
        QVERIFY(!editor()->selectedCoffeeToGoProduct());
}

// Supplies the program's entry point for this class. The moc output is included after it because a
// Q_OBJECT class defined in a source file needs its generated code in the same translation unit.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalSnackPages)
#include "tst_technicalsnackpages.moc"
