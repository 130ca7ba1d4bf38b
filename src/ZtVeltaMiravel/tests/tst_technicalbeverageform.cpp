/*
 * Drives the beverage form through taps and typed text and judges the outcome on the selected
 * beverage, the toast and the group file. One root window, one editor and one form are built in
 * initTestCase and shared by the cases; init selects Cappuccino and cleanup closes dialogs, drops
 * an unsaved beverage and stops a running dispensing. What a case has stored outlives cleanup, so
 * the cases that save put the beverage back through scope guards, which run before cleanup. Rows
 * are looked up inside the form, while keyboard, keypad and dialogs are looked up in the root
 * window that they share.
 */
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "FailureCommonList.h"
#include "HardwareEnvironment.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "cupsensor/AbstractCupSensor.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "evadts/BaseEvadtsCustomizationSettings.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/Beverage.h"
#include "product/ProductFilter.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Recipe.h"
#include "translation/TranslationsManager.h"
#include "translation/TypedString.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The names must match the beverages in the configuration group. The expected results of the save
// cases list these three as the complete stored set, so another beverage in the group breaks those
// comparisons.
QString const Cappuccino = QStringLiteral("Cappuccino");
QString const Americano = QStringLiteral("Americano");
// The cases count on two properties of this beverage: it has quick-selection codes, and its recipe
// is invalid, which the "invalid recipe" row of testRefusals verifies before it taps.
QString const EspressoForte = QStringLiteral("Espresso Forte");
char const FormUrl[] = "qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/BeverageEdition.qml";

} // namespace

// The beverage form alone in the program's root window, over the editor's selected beverage: its rows, the save
// machinery with its checks, the attribute and quick-code dialogs, the images and the test dispensing on the
// simulated board. Saves are judged on the configuration group file.
class TestTechnicalBeverageForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the cases and cleanupTestCase once after them, while
    // init and cleanup surround each data row. A failure here keeps the cases from running.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data, and runs the slot once
    // for each row the latter adds. The cases run in the order of declaration.
    void uniqueNameSave_data();
    void uniqueNameSave();
    void unchangedNameSavesWithoutTheCheck();
    void displayNameFollowsTheLanguage();
    void saveAs_data();
    void saveAs();
    void discard_data();
    void discard();
    void recipeChoice();
    void pa6RowInHallvikMode_data();
    void pa6RowInHallvikMode();
    void jugCyclesBoundEachOther();
    void attributes_data();
    void attributes();
    void quickCodeOverflow_data();
    void quickCodeOverflow();
    void quickCodeRefusals_data();
    void quickCodeRefusals();
    void quickCodeStoreRefused_data();
    void quickCodeStoreRefused();
    void quickCodeRecipeStoreRefused();
    void imageChoice();
    void failedImageBecomesTheDefault();
    void imageDialogUsb();
    void testButton();
    void testRefusals_data();
    void testRefusals();
    void testReachesTheBoard_data();
    void testReachesTheBoard();
    void hidingClosesTheDialogs();
    void throughTheBeveragePage();

private:
    // Reads the editor from the root context at each call, so no pointer to it has to be kept. The
    // result is null when the context property is missing or holds another type, which
    // initTestCase checks once.
    BeveragesEditor *editor() const
    {
        return m_root->environment()->rootContext()->contextProperty("beveragesEditor").value<BeveragesEditor *>();
    }
    Machine *machine() const { return m_root->machine(); }
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    QQuickItem *form() const { return m_form.get(); }
    // Searches below the test's own form. A row of the form inside the beverages page has to be
    // looked up from that page instead, as throughTheBeveragePage does.
    QQuickItem *row(char const *name) const { return TechnicalPagesHost::row(form(), name); }
    // Searches the root window by object name, because the keyboard, the keypad and the dialogs
    // are not looked up as children of the form.
    QQuickItem *dialog(char const *name) const { return m_root->item(QString::fromLatin1(name)); }
    // Follows the editor's selection, so the pointer can change after select, a discard or a
    // deletion. Cases call this again instead of holding the result over such a step.
    Beverage *beverage() const { return editor()->selectedBeverage(); }
    // A new beverage, selected as the list page selects it.
    bool addBeverage() { return editor()->addNewBeverage() && editor()->selectBeverage(0); }
    // Selects the beverage of that name in the editor (the form follows the selection).
    Beverage *select(QString const &name);
    // Taps the text field of a row and enters the text on the shared keyboard or keypad.
    void enterText(char const *rowName, QString const &text, bool keypad = false);
    // Waits for the keyboard to be visible first, so the caller must already have done what opens
    // it: a tap on a text field, or Save As.
    void typeOnKeyboard(QString const &text);
    // Taps a row's combo box and the entry of that index in the shared list dialog.
    void choose(char const *rowName, int index);
    // Works on a list dialog that is opening or open, whoever opened it. It does not wait for the
    // dialog to close; callers that need that check it themselves.
    void chooseInList(int index);
    quickselection::QuickSelectionManager *quickSelection() const
    {
        return editor()->configuration()->generalSettings()->quickSelectionManager();
    }
    // Selects EspressoForte, the beverage with codes in the group, and enables the codes with its block active (an
    // earlier case may have disabled it); null when that fails. Letting the answer go allows the quick-selection
    // writes again and gives back the block, the used codes and the module's switch.
    std::shared_ptr<void> activateForteCodes();
    // Taps the middle of a whole row or button of the form. Where one part of a row must be hit,
    // such as its check box, the cases look up that part and click it directly.
    bool click(char const *name) { return m_root->click(row(name)); }
    QString toast() const { return m_pages->toast(); }
    QString storedBeverageNames() { return m_pages->stored(beverageNamesSql()); }
    static QString beverageNamesSql()
    {
        // ORDER BY 1 sorts by the first result column, the name, so the expected lists are written
        // in alphabetical order and do not depend on the order of insertion.
        return QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE type = 1 ORDER BY 1");
    }
    QString storedOf(QString const &name, QString const &path)
    {
        // Both values go into one arg call, which replaces the two places in a single pass. With
        // two chained calls, a percent sign and digit in the first value would be taken for a
        // place of the second.
        return m_pages->stored(QStringLiteral("SELECT json_extract(data, '%1') FROM Product WHERE type = 1 AND "
                                              "json_extract(data, '$.product.name') = '%2'")
                                   .arg(path, name));
    }
    void setCustomerApp(bool customer)
    {
        // Bindings that read the property are evaluated again when it changes, which is how
        // testButton sees the button disappear without reloading the form.
        context()->setContextProperty(QStringLiteral("isDesktopCustomerApp"), customer);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // form goes before the pages host and the host before the window and engine they live in.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Owned here, because the item is created from C++ and gets only a visual parent, which does
    // not take ownership.
    std::unique_ptr<QQuickItem> m_form;
    // Lives as long as the test object, so a picture file written there outlasts the case that
    // wrote it. The folder and its content are removed on destruction.
    QTemporaryDir m_images;
};

void TestTechnicalBeverageForm::initTestCase()
{
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) {
        // The editor pages' content comes first and the extra statement is appended to it, since
        // the update needs the filter rows to be there.
        EditorPagesGroup::apply(group);
        // The product filters name the attribute bits 0 to 3.
        group.statements << QStringLiteral("UPDATE Product_Filter SET property = (SELECT COUNT(*) FROM "
                                           "Product_Filter AS earlier WHERE earlier.id < Product_Filter.id)");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    // QVERIFY2 leaves the function on failure, so the steps below can count on a started window,
    // and the fixture's own error text is reported.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    Configuration *running = m_root->environment()->configuration();
    QVERIFY(running);
    // Switched off on the running configuration, before the pages are loaded and the factory user
    // logs in below.
    running->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // The test dispensing is offered outside the desktop customer application.
    setCustomerApp(false);
    // Test dispensing needs a configured board and a filled boiler. cleanup restores the boiler
    // after the cases that empty it; the board setting is made only here.
    machine()->erogationManager()->setActuatorBoardConfigured(true);
    machine()->setIsBoilerFilled(true);
    QVERIFY(editor());
    editor()->setVisible(true);
    QVERIFY(editor()->productsAndRecipesLoaded());
    // The selection comes before the form is created, because the form is built over the editor's
    // selected beverage.
    QVERIFY(select(Cappuccino));

    QQmlComponent component(qmlEngine(m_root->window()), QUrl(QString::fromLatin1(FormUrl)));
    // The form gets the window's own QML context, so it resolves the same context properties as
    // the program's pages. When creation fails the cast gives null, and the check below prints the
    // component's error.
    m_form.reset(qobject_cast<QQuickItem *>(component.create(qmlContext(m_root->window()))));
    QVERIFY2(m_form, qPrintable(component.errorString()));
    // This sets the visual parent only: it makes the item part of the scene, while the unique
    // pointer remains its owner.
    m_form->setParentItem(m_root->mainItem());
    m_form->setWidth(m_root->mainItem()->width());
    QVERIFY(m_root->waitForFrame());
    // Checked already here so that a warning from building the form is reported as such, and not
    // by the cleanup of the first case.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalBeverageForm::cleanupTestCase()
{
    // Teardown runs against the order of construction: the form first, while its engine and
    // context still exist, then the editor's visibility, the pages and at last the window.
    m_form.reset();
    if (editor())
        editor()->setVisible(false);
    m_pages.reset();
    // The pictures the form and the page showed leave the image cache with them.
    m_root->window()->releaseResources();
    // Lets the window process the release before it is destroyed.
    m_root->waitForFrame();
    m_root.reset();
}

void TestTechnicalBeverageForm::init()
{
    // Selected anew for each data row, since cases move the selection to other beverages or delete
    // the selected one. A case that needs another beverage selects it itself.
    QVERIFY(select(Cappuccino));
    // A mark in place of the last case's toast.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
    QVERIFY(m_root->waitForFrame());
}

void TestTechnicalBeverageForm::cleanup()
{
    // Undoes what testRefusals and testButton do to the machine. It is done here because a failed
    // check leaves a case early, and the next one would then start with an open door or an empty
    // boiler.
    machine()->setDoorOpened(false);
    machine()->setIsBoilerFilled(true);
    if (AbstractCupSensor *sensor = gHardwareEnv->cupSensor())
        sensor->setIsCupCarrierPositionHome(true);
    for (char const *name : { "globalKeyboard", "globalKeypad", "globalStringListDialog", "globalConfirmDialog",
             "productAttributeDialog", "productImageFileDialog" }) {
        // The dialogs are closed whether or not they are visible, so a case that failed with one
        // open does not leave it over the form, where it would take the next case's taps.
        if (QQuickItem *shown = dialog(name))
            QMetaObject::invokeMethod(shown, "close");
    }
    // The outcome is kept and checked further down. A failing check at this place would leave
    // cleanup at once, with a dispensing still running into the next case.
    bool released = true;
    // Goes by the selection and its status, not by name: after the refused rename of
    // uniqueNameSave two beverages in the list are called Americano. A new one is deleted because
    // it has no stored state to return to, a modified one is reloaded, and an unmodified one is
    // left alone.
    if (Beverage *current = beverage()) {
        if (current->status() == DatabaseObject::New)
            released = editor()->deleteSelectedProduct(Product::BeverageType);
        else if (current->status() == DatabaseObject::Modified)
            editor()->discardCurrentProduct(Product::BeverageType);
    }
    // The simulated board's dispensing ends here, not after the recipe's time.
    if (machine()->isErogating())
        machine()->erogationManager()->setIsErogating(false);
    // Ending the dispensing may take a while, so its end is awaited for up to 20 seconds before
    // the next case starts.
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), 20000);
    QVERIFY(released);
    // Comes last so that warnings raised by the case and by the steps above are both caught. A
    // case that expects a warning must clear it before it ends.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Goes through the list in order and selects the first beverage of that name. The result is null
// both when no beverage has the name and when the editor refuses the selection, so guards can use
// it to ask whether a beverage exists.
Beverage *TestTechnicalBeverageForm::select(QString const &name)
{
    ListModel *beverages = editor()->beverages();
    for (int row = 0; row < beverages->rowCount(); ++row) {
        auto *candidate = qobject_cast<Beverage *>(beverages->at(row));
        if (candidate && candidate->name() == name)
            return editor()->selectBeverage(row) ? candidate : nullptr;
    }
    return nullptr;
}

// The checks here leave only this helper. A failure is recorded, but the calling case runs on to
// its next check, as with the other helpers that use QVERIFY and return nothing.
void TestTechnicalBeverageForm::enterText(char const *rowName, QString const &text, bool keypad)
{
    QQuickItem *field = RootWindowFixture::itemIn(row(rowName), QStringLiteral("rowTextField"));
    QVERIFY(field);
    QVERIFY(m_root->click(field));
    if (!keypad) {
        typeOnKeyboard(text);
        return;
    }
    QQuickItem *pad = dialog("globalKeypad");
    QTRY_VERIFY(pad->isVisible());
    // The text is set as a whole instead of tapping keys, and then confirmed with the pad's own
    // function. This replaces what the field held before; nothing is appended.
    pad->setProperty("text", text);
    RootWindowFixture::call(pad, "enter");
    QTRY_VERIFY(!pad->isVisible());
}

void TestTechnicalBeverageForm::typeOnKeyboard(QString const &text)
{
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    keyboard->setProperty("text", text);
    RootWindowFixture::call(keyboard, "validate");
    // The keyboard must be gone before the caller goes on, because an open one could take the
    // following tap.
    QTRY_VERIFY(!keyboard->isVisible());
}

void TestTechnicalBeverageForm::chooseInList(int index)
{
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    // The entries are laid out with a frame; before that, the tap could miss the entry.
    QVERIFY(m_root->waitForFrame());
    QQuickItem *entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(index));
    QVERIFY(entry);
    QVERIFY(m_root->click(entry));
    // The shared dialog works in two ways. Without an OK label the tap on the entry is already the
    // choice; with a label the tap only marks the entry, and the OK button has to confirm it.
    if (list->property("buttonOkLabel").toString().isEmpty())
        return;
    QVERIFY(m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("okButton"))));
}

// The returned pointer serves as a scope guard that can be handed out of the function. It points
// at the test object without owning it, and the work is done by its deleter, which runs when the
// last copy goes.
std::shared_ptr<void> TestTechnicalBeverageForm::activateForteCodes()
{
    quickselection::QuickSelectionManager *codes = quickSelection();
    if (!codes || !select(EspressoForte))
        return nullptr;
    // The state is read before anything is changed, because the deleter puts back exactly these
    // values.
    bool const enabled = codes->enabled();
    int const used = codes->usedCodes();
    int const id = beverage()->dbId();
    // A non-null offset means that the beverage has an active block of codes.
    bool const active = codes->findActiveOffset(id) != nullptr;
    std::shared_ptr<void> putBack(static_cast<void *>(this), [this, codes, enabled, used, id, active](void *) {
        // Writes are allowed first: the cases refuse them while holding this guard, and the save
        // below could not store anything otherwise.
        bool const allowed = m_pages->refuseWrites(QStringLiteral("QuickSelection_Settings"), false);
        codes->selectProduct(id, active);
        bool const saved = codes->save();
        // The count and the switch follow the save, so the recorded values have the last word over
        // whatever the selection and the save changed.
        codes->setUsedCodes(used);
        codes->setEnabled(enabled);
        // Checked at the end so that a failure does not skip one of the steps above. It leaves
        // only the deleter, but it is still recorded against the running case.
        QVERIFY(allowed && saved);
    });
    codes->setEnabled(true);
    if (!active) {
        codes->selectProduct(id, true);
        if (!codes->save())
            return nullptr;
    }
    return codes->findActiveOffset(id) ? putBack : nullptr;
}

void TestTechnicalBeverageForm::choose(char const *rowName, int index)
{
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row(rowName), QStringLiteral("comboArea"))));
    chooseInList(index);
    // The row's new value is read by the caller right after this, so the dialog must have closed
    // first.
    QTRY_VERIFY(!dialog("globalStringListDialog")->isVisible());
}

// A renamed beverage saves under its new name; a name another beverage holds stops the save before anything is
// stored.
void TestTechnicalBeverageForm::uniqueNameSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("stored");
    // The toast and the stored names belong together: the free name replaces Cappuccino in the
    // file, while a refused one leaves the three original names.
    QTest::newRow("free name") << "Cappuccino Grande"
                               << "Beverage saved"
                               << "Americano\nCappuccino Grande\nEspresso Forte";
    QTest::newRow("another beverage's name") << Americano << "A beverage with same name already exists."
                                             << "Americano\nCappuccino\nEspresso Forte";
}

void TestTechnicalBeverageForm::uniqueNameSave()
{
    QFETCH(QString, name);
    QFETCH(QString, toast);
    QFETCH(QString, stored);
    auto restore = qScopeGuard([this] {
        // Finds a beverage only after the free name was entered. In the refused row the lookup
        // gives null and nothing is saved; cleanup then discards the edit.
        if (Beverage *renamed = select(QStringLiteral("Cappuccino Grande"))) {
            renamed->setName(Cappuccino);
            // The status is set by hand, so that the save treats the beverage as changed.
            renamed->setStatus(DatabaseObject::Modified);
            QVERIFY(editor()->saveCurrentProduct(Product::BeverageType));
        }
    });
    enterText("uniqueNameRow", name);
    QCOMPARE(beverage()->name(), name);
    QCOMPARE(beverage()->status(), DatabaseObject::Modified);
    // Only asks that the call returned a value, because this line serves the refused row as well.
    // The toast and the file below tell the two outcomes apart.
    QVERIFY(RootWindowFixture::call(form(), "saveBeverage").isValid());
    // The fetched variable hides the method of the same name, hence the explicit this.
    QCOMPARE(this->toast(), toast);
    QCOMPARE(storedBeverageNames(), stored);
}

// A beverage whose unique name did not change saves without the duplicate check.
void TestTechnicalBeverageForm::unchangedNameSavesWithoutTheCheck()
{
    auto restore = qScopeGuard([this] {
        if (select(Cappuccino)) {
            // The case leaves the stop feature off in the file, so the guard stores it again as
            // on, which is the state the case requires at its start.
            beverage()->setHasStopFeature(true);
            beverage()->setStatus(DatabaseObject::Modified);
            QVERIFY(editor()->saveCurrentProduct(Product::BeverageType));
        }
    });
    QVERIFY(RootWindowFixture::isShown(row("stopFeatureRow")));
    QVERIFY(beverage()->hasStopFeature());
    // Changes something other than the name, so the beverage is modified while its unique name
    // stays as stored.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row("stopFeatureRow"), QStringLiteral("rowCheckBox"))));
    QVERIFY(!beverage()->hasStopFeature());
    QCOMPARE(beverage()->status(), DatabaseObject::Modified);
    QVERIFY(RootWindowFixture::call(form(), "saveBeverage").toBool());
    QCOMPARE(toast(), QStringLiteral("Beverage saved"));
    // Read from the file and not from the object: JSON false comes out of json_extract as 0, so
    // this proves that the change was stored.
    QCOMPARE(storedOf(Cappuccino, QStringLiteral("$.product.stop_feature")), QStringLiteral("0"));
}

// The display name is the current language's: before the language changes, an edited text is stored for the old
// one, and the field then shows the new language's text.
void TestTechnicalBeverageForm::displayNameFollowsTheLanguage()
{
    GuiManager *gui = m_root->guiManager();
    GuiLanguage *first = gui->currentLanguage();
    QVERIFY(first);
    GuiLanguage *other = nullptr;
    for (GuiLanguage *language : gui->languages()) {
        if (language != first)
            other = language;
    }
    // A switch needs a second language. The skip comes before the guard, when nothing has been
    // changed yet.
    if (!other)
        QSKIP("The model offers one language");
    auto restore = qScopeGuard([gui, first] { gui->setCurrentLanguage(first); });
    QQuickItem *names = row("displayNameRow");
    QVERIFY(names);
    QString const label = names->property("label").toString();
    QVERIFY2(label.endsWith(QStringLiteral(" (") + first->name() + QLatin1Char(')')), qPrintable(label));
    // Read before the edit, to prove at the end that the entered text differs from the one shown
    // before.
    QString const otherText = beverage()->translatedName();
    enterText("displayNameRow", QStringLiteral("Cappuccino du jour"));
    QCOMPARE(beverage()->status(), DatabaseObject::Modified);
    QVERIFY(form()->property("displayNameModified").toBool());

    gui->setCurrentLanguage(other);
    QTRY_VERIFY(names->property("label").toString().endsWith(QStringLiteral(" (") + other->name() + QLatin1Char(')')));
    QCOMPARE(names->property("textFieldText").toString(), beverage()->translatedName());
    // The flag must fall with the switch. Left standing, it would mark the new language's text as
    // edited although nobody touched it.
    QVERIFY(!form()->property("displayNameModified").toBool());
    // The first language's edit waits in the group's translations for the save.
    TranslationsManager *translations
        = m_root->environment()->configurationManager()->configurationGroup()->translationsManager();
    QCOMPARE(translations->translate(Cappuccino, first->language(), TypedString::BeveragesNames),
        QStringLiteral("Cappuccino du jour"));
    // The edit belongs to one language only; the other one must keep its own text under the same
    // name.
    QVERIFY(translations->translate(Cappuccino, other->language(), TypedString::BeveragesNames)
        != QStringLiteral("Cappuccino du jour"));
    QVERIFY(otherText != QStringLiteral("Cappuccino du jour"));
}

// Save As asks the new name on the keyboard over a hidden field, the GUI environment's item in edition; a name
// that exists is refused, a new one saves a copy.
void TestTechnicalBeverageForm::saveAs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("stored");
    QTest::newRow("new name") << "Cappuccino Copy"
                              << "Beverage saved"
                              << "Americano\nCappuccino\nCappuccino Copy\nEspresso Forte";
    QTest::newRow("existing name") << EspressoForte << "A beverage with same name already exists."
                                   << "Americano\nCappuccino\nEspresso Forte";
}

void TestTechnicalBeverageForm::saveAs()
{
    QFETCH(QString, name);
    QFETCH(QString, toast);
    QFETCH(QString, stored);
    auto restore = qScopeGuard([this] {
        // Only the row with the new name leaves a copy to delete. In the refused row the lookup
        // gives null, and the guard does nothing.
        if (select(QStringLiteral("Cappuccino Copy")))
            QVERIFY(editor()->deleteSelectedProduct(Product::BeverageType, true));
    });
    RootWindowFixture::call(form(), "saveAsBeverage");
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Choose new name"));
    // The keyboard opens with the current name, which the typed name then replaces.
    QCOMPARE(keyboard->property("text").toString(), Cappuccino);
    QObject *edited = m_root->environment()->property("editionTextItem").value<QObject *>();
    QVERIFY(edited);
    QCOMPARE(edited->objectName(), QStringLiteral("saveAsField"));
    typeOnKeyboard(name);
    QCOMPARE(this->toast(), toast);
    QCOMPARE(storedBeverageNames(), stored);
}

// Discard: a new beverage is deleted, a modified one reloaded; the fields return to the stored texts.
void TestTechnicalBeverageForm::discard_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::newRow("modified") << false;
    QTest::newRow("new") << true;
}

void TestTechnicalBeverageForm::discard()
{
    QFETCH(bool, isNew);
    // Counted before the new beverage is added, so one expectation fits both rows: with three
    // beverages the list goes to four and back to three for the new one, and stays at three for
    // the modified one.
    int const count = editor()->beverages()->rowCount();
    if (isNew) {
        QVERIFY(addBeverage());
        QCOMPARE(beverage()->status(), DatabaseObject::New);
        QCOMPARE(editor()->beverages()->rowCount(), count + 1);
    }
    QString const name = beverage()->name();
    enterText("uniqueNameRow", QStringLiteral("Edited"));
    enterText("displayNameRow", QStringLiteral("Edited display"));
    RootWindowFixture::call(form(), "discardBeverage");
    QCOMPARE(editor()->beverages()->rowCount(), count);
    // The comparisons with the old name make sense only for the modified beverage. The new one is
    // gone after the discard, and its going is shown by the count.
    if (!isNew) {
        QCOMPARE(beverage()->name(), name);
        QCOMPARE(beverage()->status(), DatabaseObject::NotModified);
        QCOMPARE(row("uniqueNameRow")->property("textFieldText").toString(), name);
        QCOMPARE(row("displayNameRow")->property("textFieldText").toString(), beverage()->translatedName());
    }
    QCOMPARE(storedBeverageNames(), QStringLiteral("Americano\nCappuccino\nEspresso Forte"));
}

// The recipe row lists the valid recipes only; the warning icon shows while the beverage is invalid and tells why.
void TestTechnicalBeverageForm::recipeChoice()
{
    QQuickItem *recipes = row("recipeRow");
    QVERIFY(recipes);
    int valid = 0;
    // Counts the valid recipes independently of the form, to compare with the number of entries in
    // the row.
    for (int i = 0; i < editor()->recipes()->rowCount(); ++i)
        valid += qobject_cast<Recipe *>(editor()->recipes()->at(i))->isValid() ? 1 : 0;
    QCOMPARE(recipes->property("count").toInt(), valid);
    QQuickItem *warning = RootWindowFixture::itemIn(recipes, QStringLiteral("recipeWarning"));
    QVERIFY(warning);
    QCOMPARE(RootWindowFixture::isShown(warning), !beverage()->isValid());
    // The toast can be asked for only while the icon is shown, so a valid beverage ends the case
    // here.
    if (beverage()->isValid())
        return;
    QVERIFY(m_root->click(warning));
    QCOMPARE(toast(), QStringLiteral("Beverage is not available because it has no recipe, or its recipe is invalid"));
}

void TestTechnicalBeverageForm::pa6RowInHallvikMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shown");
    // The three modes are listed so that the row is seen to be hidden in both modes other than
    // Hallvik. The enum values are stored as int, the type of the column and of the value given to
    // the property.
    QTest::newRow("off") << int(BaseEvadtsCustomizationSettings::Off) << false;
    QTest::newRow("Hallvik") << int(BaseEvadtsCustomizationSettings::Hallvik) << true;
    QTest::newRow("Pa7ToLa1") << int(BaseEvadtsCustomizationSettings::Pa7ToLa1) << false;
}

// The PA6 id row only in the Hallvik mode, with the digits keypad and at most 8 characters.
void TestTechnicalBeverageForm::pa6RowInHallvikMode()
{
    QFETCH(int, mode);
    QFETCH(bool, shown);
    QObject *settings = editor()->configuration()->property("evadtsCustomizationSettings").value<QObject *>();
    QVERIFY(settings);
    QVariant const before = settings->property("customizationMode");
    // The mode belongs to the configuration shared by the cases, so it is put back even when a
    // check below fails.
    auto restore = qScopeGuard([settings, before] { settings->setProperty("customizationMode", before); });
    QVERIFY(settings->setProperty("customizationMode", mode));
    QVERIFY(m_root->waitForFrame());
    QCOMPARE(RootWindowFixture::isShown(row("pa6Row")), shown);
    if (!shown)
        return;
    QCOMPARE(row("pa6Row")->property("maximumLength").toInt(), 8);
    enterText("pa6Row", QStringLiteral("1234"), true);
    // The id is filled up with leading zeros to eight characters: the four digits 1234 get four
    // zeros in front.
    QCOMPARE(beverage()->PA6CustomProductIdString(), QStringLiteral("00001234"));
    QCOMPARE(beverage()->status(), DatabaseObject::Modified);
}

// The jug's minimum, maximum and default cycles bound each other: the default stays between the two, the maximum
// at most 10.
void TestTechnicalBeverageForm::jugCyclesBoundEachOther()
{
    if (!m_root->settings()->hasJugSupport())
        QSKIP("The model has no jug");
    // The starting point is set on the beverage directly, past the form: minimum 2, maximum 5,
    // default 3. resetRows then makes the rows take over these values.
    beverage()->setJugEnabled(true);
    beverage()->setMinNumberOfCycles(2);
    beverage()->setMaxNumberOfCycles(5);
    beverage()->setDefaultNumberOfCycles(3);
    beverage()->setStatus(DatabaseObject::Modified);
    RootWindowFixture::call(form(), "resetRows");
    QVERIFY(m_root->waitForFrame());
    QVERIFY(RootWindowFixture::isShown(row("minCyclesRow")));
    auto openPad = [this](char const *name) {
        return m_root->click(RootWindowFixture::itemIn(row(name), QStringLiteral("pickerValue")));
    };
    // Like the keypad branch of enterText, but without the tap on a text field, since the picker
    // rows open the pad from their value.
    auto enter = [this](QString const &text) {
        QQuickItem *pad = dialog("globalKeypad");
        QTRY_VERIFY(pad->isVisible());
        pad->setProperty("text", text);
        RootWindowFixture::call(pad, "enter");
        QTRY_VERIFY(!pad->isVisible());
    };
    // The maximum stops at 10.
    QVERIFY(openPad("maxCyclesRow"));
    enter(QStringLiteral("15"));
    QCOMPARE(beverage()->maxNumberOfCycles(), 10);
    // A minimum above the default carries the default along, up to the maximum.
    QVERIFY(openPad("minCyclesRow"));
    // The default was 3 and would lie below the new minimum of 6, so it has to rise to 6.
    enter(QStringLiteral("6"));
    QCOMPARE(beverage()->minNumberOfCycles(), 6);
    QCOMPARE(beverage()->defaultNumberOfCycles(), 6);
    QVERIFY(openPad("minCyclesRow"));
    // The maximum is still 10 from the first step, so an entry of 12 ends there.
    enter(QStringLiteral("12"));
    QCOMPARE(beverage()->minNumberOfCycles(), 10);
    // A maximum below the default takes it down; never below the minimum.
    QVERIFY(openPad("minCyclesRow"));
    // Lowering the minimum makes room below the default, which the earlier steps had raised, so
    // that the next maximum can pull the default down.
    enter(QStringLiteral("2"));
    QVERIFY(openPad("maxCyclesRow"));
    enter(QStringLiteral("4"));
    QCOMPARE(beverage()->maxNumberOfCycles(), 4);
    QCOMPARE(beverage()->defaultNumberOfCycles(), 4);
    QVERIFY(openPad("maxCyclesRow"));
    // The minimum is 2 at this point, so the entry of 1 stops there, and minimum and maximum
    // become equal.
    enter(QStringLiteral("1"));
    QCOMPARE(beverage()->maxNumberOfCycles(), 2);
    QVERIFY(openPad("defaultCyclesRow"));
    // With both bounds at 2 the default has a single possible value, whatever is entered.
    enter(QStringLiteral("9"));
    QCOMPARE(beverage()->defaultNumberOfCycles(), 2);
    QCOMPARE(row("defaultCyclesRow")->property("min").toInt(), 2);
}

void TestTechnicalBeverageForm::attributes_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

// The attribute dialog offers one row per available filter, checked by the product's mask; confirm writes the
// toggled bit, cancel leaves the mask.
void TestTechnicalBeverageForm::attributes()
{
    QFETCH(bool, confirm);
    ListModel *filters = editor()->configuration()->productFilters();
    QVERIFY(filters->rowCount() > 0);
    ProductFilter *first = nullptr;
    // The search ends at the first available filter, because the dialog leaves out unavailable
    // ones and its row 0 must stand for this filter.
    for (int i = 0; i < filters->rowCount() && !first; ++i) {
        auto *filter = qobject_cast<ProductFilter *>(filters->at(i));
        if (filter && filter->isAvailable())
            first = filter;
    }
    QVERIFY(first);
    int const bit = first->property();
    // The range keeps the shift below within a positive int.
    QVERIFY(bit >= 0 && bit < 31);
    int const mask = beverage()->productAttributeRole();
    QVERIFY(click("attributesButton"));
    QQuickItem *attributes = dialog("productAttributeDialog");
    QTRY_VERIFY(attributes->isVisible());
    QCOMPARE(attributes->property("title").toString(), QStringLiteral("Beverage's attributes"));
    QVERIFY(m_root->waitForFrame());
    QQuickItem *firstRow = RootWindowFixture::itemIn(attributes, QStringLiteral("attributeRow0"));
    QVERIFY(firstRow);
    QCOMPARE(firstRow->property("label").toString(), first->translatedName());
    QCOMPARE(firstRow->property("checked").toBool(), (mask & (1 << bit)) != 0);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(firstRow, QStringLiteral("rowCheckBox"))));
    QVERIFY(m_root->click(RootWindowFixture::itemIn(
        attributes, confirm ? QStringLiteral("attributeOkButton") : QStringLiteral("attributeCancelButton"))));
    QTRY_VERIFY(!attributes->isVisible());
    // The dialog lets go of the product when it closes, so it holds no pointer to a beverage that
    // may be deleted later.
    QVERIFY(!attributes->property("product").value<QObject *>());
    // One tap flips one bit, which is what the exclusive or computes. With bit 0 a mask of 5
    // becomes 4, and a mask of 4 becomes 5; the other bits stay as they were.
    QCOMPARE(beverage()->productAttributeRole(), confirm ? mask ^ (1 << bit) : mask);
}

void TestTechnicalBeverageForm::quickCodeOverflow_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("discard changes") << 0 << EspressoForte << true;
    QTest::newRow("disable codes") << 1 << EspressoForte << true;
    // Disabling left that beverage without codes: the regeneration on another one, the list opened as the
    // editor's signal opens it.
    QTest::newRow("regenerate codes") << 2 << Cappuccino << false;
}

// A save that overflows the quick-selection codes opens the three ways out: discard reloads the beverage, the
// other two save it again.
void TestTechnicalBeverageForm::quickCodeOverflow()
{
    QFETCH(int, choice);
    QFETCH(QString, name);
    QFETCH(bool, overflow);
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    QVERIFY(codes);
    bool const enabled = codes->enabled();
    int const used = codes->usedCodes();
    QVERIFY(select(name));
    // Kept as a pointer, both to see whether the recipe changed and to give the same recipe back
    // in the guard.
    Recipe *const original = beverage()->recipe();
    auto restore = qScopeGuard([this, codes, enabled, original, used, name] {
        // Back to the first recipe, with room for its codes.
        codes->setUsedCodes(0);
        bool restored = true;
        // After a discard the recipe is already the original one, and no save is needed.
        if (select(name) && beverage()->recipe() != original) {
            beverage()->setRecipe(original);
            beverage()->setStatus(DatabaseObject::Modified);
            restored = editor()->saveCurrentProduct(Product::BeverageType);
        }
        codes->setUsedCodes(used);
        codes->setEnabled(enabled);
        // Checked after the count and the switch are back, since a failing check would leave the
        // guard before them.
        QVERIFY(restored);
    });
    codes->setEnabled(true);
    // The codes used up to the last one but the limit's.
    codes->setUsedCodes(codes->codesLimit() - 1);
    if (overflow) {
        // Another recipe changes the combinations of a beverage with codes: a new block beyond the limit.
        choose("recipeRow", 0);
        QVERIFY(beverage()->recipe() != original);
        RootWindowFixture::call(form(), "saveBeverage");
        QCOMPARE(toast(), QStringLiteral("Failed to save beverage"));
    } else {
        QVERIFY(m_root->click(RootWindowFixture::itemIn(row("stopFeatureRow"), QStringLiteral("rowCheckBox"))));
        // A signal can be invoked by name like a slot. This opens the list without a real
        // overflow, over a beverage whose only change is its stop feature.
        QMetaObject::invokeMethod(editor(), "quickCodeExceededByBeverageChange");
    }
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(),
        QStringLiteral("QuickCode limit exceeded. Cannot save this item! Please choose appropriate action:"));
    QCOMPARE(list->property("model").toStringList(),
        QStringList(
            { QStringLiteral("Discard changes"), QStringLiteral("Disable Quick Selection code for all related items"),
                QStringLiteral("Regenerate ALL Quick Selection codes") }));
    chooseInList(choice);
    QTRY_VERIFY(!list->isVisible());
    // Holds for the three ways: the beverage was either reloaded from its stored state or saved.
    QCOMPARE(beverage()->status(), DatabaseObject::NotModified);
    if (choice == 0) {
        QCOMPARE(beverage()->recipe(), original);
        return;
    }
    QCOMPARE(toast(), QStringLiteral("Beverage saved"));
    // In the overflow row the new recipe must have survived the second save. In the regeneration
    // row the recipe was not touched, so it must still be the original.
    QCOMPARE(beverage()->recipe() != original, overflow);
    if (!overflow) {
        // The regeneration row stored the stop feature as off, and the scope guard looks only at
        // the recipe, so the feature is put back here.
        beverage()->setHasStopFeature(true);
        beverage()->setStatus(DatabaseObject::Modified);
        QVERIFY(editor()->saveCurrentProduct(Product::BeverageType));
    }
}

void TestTechnicalBeverageForm::quickCodeRefusals_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("disable") << 1;
    QTest::newRow("regenerate") << 2;
}

// The disable and regenerate ways need an enabled quick-selection module.
void TestTechnicalBeverageForm::quickCodeRefusals()
{
    QFETCH(int, choice);
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    bool const enabled = codes->enabled();
    // The switch is shared with the other quick-code cases, so its former value returns on leaving
    // the case.
    auto restore = qScopeGuard([codes, enabled] { codes->setEnabled(enabled); });
    codes->setEnabled(false);
    QObject *quickCode = form()->property("quickCodeDialog").value<QObject *>();
    QVERIFY(quickCode);
    // The signals are found by name at run time, which also works for signals declared in QML,
    // where there is no C++ member to point to.
    QSignalSpy disabled(quickCode, SIGNAL(disabled()));
    QSignalSpy regenerated(quickCode, SIGNAL(regenerated()));
    // Opens the dialog directly. The refusal depends on the switch alone, so no overflow has to be
    // produced first.
    RootWindowFixture::call(quickCode, "show");
    chooseInList(choice);
    QCOMPARE(toast(), QStringLiteral("Item save failed! Disabled QuickSelection module!"));
    // Counts cannot be negative, so a sum of zero shows that neither signal was sent.
    QCOMPARE(disabled.count() + regenerated.count(), 0);
}

void TestTechnicalBeverageForm::quickCodeStoreRefused_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("disable codes") << 1;
    QTest::newRow("regenerate codes") << 2;
}

// A refused store of the codes tells it and leaves the beverage modified and unsaved, for another try or a
// discard.
void TestTechnicalBeverageForm::quickCodeStoreRefused()
{
    QFETCH(int, choice);
    // Must come before the writes are refused, because activating the block may itself need a
    // save. Leaving the case destroys this guard, which allows the writes again.
    auto const forteCodes = activateForteCodes();
    QVERIFY(forteCodes);
    int const id = beverage()->dbId();
    // The file's value before the edit. Comparing with it later works whether the stop feature was
    // stored as on or off.
    QString const stored = storedOf(EspressoForte, QStringLiteral("$.product.stop_feature"));
    bool const stop = beverage()->hasStopFeature();
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row("stopFeatureRow"), QStringLiteral("rowCheckBox"))));
    QCOMPARE(beverage()->hasStopFeature(), !stop);
    QCOMPARE(beverage()->status(), DatabaseObject::Modified);
    // From here on a store of the codes fails, while the table can still be read.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("QuickSelection_Settings")));
    QObject *quickCode = form()->property("quickCodeDialog").value<QObject *>();
    QVERIFY(quickCode);
    QSignalSpy disabled(quickCode, SIGNAL(disabled()));
    QSignalSpy regenerated(quickCode, SIGNAL(regenerated()));
    QMetaObject::invokeMethod(editor(), "quickCodeExceededByBeverageChange");
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    chooseInList(choice);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(toast(), QStringLiteral("Save failed"));
    // The two signals report a completed action. Sent after a failed store, they would let the
    // form save the beverage as if the codes had been dealt with.
    QCOMPARE(disabled.count() + regenerated.count(), 0);
    QCOMPARE(beverage()->status(), DatabaseObject::Modified);
    QCOMPARE(beverage()->hasStopFeature(), !stop);
    QCOMPARE(storedOf(EspressoForte, QStringLiteral("$.product.stop_feature")), stored);
    // The block must still be active: a refused store may not leave the codes disabled in memory
    // but enabled in the file.
    QVERIFY(quickSelection()->findActiveOffset(id));
}

// The recipe's way out: a refused disabling of the codes of the beverages using it is told, and not reported as
// done.
void TestTechnicalBeverageForm::quickCodeRecipeStoreRefused()
{
    auto const forteCodes = activateForteCodes();
    QVERIFY(forteCodes);
    int const id = beverage()->dbId();
    Recipe *const previousRecipe = editor()->selectedRecipe();
    // This guard is created after the codes' guard and so runs before it. With no recipe selected
    // earlier there is nothing to select again.
    auto reselect = qScopeGuard([this, previousRecipe] {
        if (previousRecipe)
            editor()->selectRecipe(previousRecipe);
    });
    QVERIFY(beverage()->recipe());
    QVERIFY(editor()->selectRecipeById(beverage()->recipe()->dbId()));
    QQmlComponent component(qmlEngine(m_root->window()),
        QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/QSCodesLimitExceededDialog.qml")));
    // Creation is split in two so that both properties are set before the dialog completes;
    // handlers that run on completion already see them.
    std::unique_ptr<QObject> quickCode(component.beginCreate(qmlContext(m_root->window())));
    QVERIFY2(quickCode, qPrintable(component.errorString()));
    quickCode->setProperty("recipeEdition", true);
    // With this off, the dialog under test is opened by the show call below and not by the
    // editor's overflow signal, to which the form's own dialog reacts.
    quickCode->setProperty("openOnEditorSignal", false);
    component.completeCreate();
    QVERIFY(m_pages->refuseWrites(QStringLiteral("QuickSelection_Settings")));
    QSignalSpy disabled(quickCode.get(), SIGNAL(disabled()));
    RootWindowFixture::call(quickCode.get(), "show");
    // Entry 1 is the way that disables the codes, as in the rows of the beverage cases.
    chooseInList(1);
    QTRY_VERIFY(!dialog("globalStringListDialog")->isVisible());
    QCOMPARE(toast(), QStringLiteral("Save failed"));
    QCOMPARE(disabled.count(), 0);
    QVERIFY(quickSelection()->findActiveOffset(id));
}

// A picture chosen in the file dialog below the images folder goes to the tile's image and marks the beverage.
void TestTechnicalBeverageForm::imageChoice()
{
    QString const folder = context()->contextProperty("ImagesFolderPath").toString();
    // The folder may not exist yet. The picture is written before the dialog opens, so that it is
    // listed from the start.
    QVERIFY(QDir().mkpath(folder));
    QString const file = QDir(folder).filePath(QStringLiteral("formPicture.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(file));
    // The file lies in the program's images folder, not in the temporary one, so it has to be
    // removed explicitly.
    auto removeFile = qScopeGuard([file] { QFile::remove(file); });
    QQuickItem *tile = row("imageTile0");
    QVERIFY(tile);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(tile, QStringLiteral("imageTileArea"))));
    QQuickItem *files = dialog("productImageFileDialog");
    QTRY_VERIFY(files->isVisible());
    QCOMPARE(files->property("title").toString(), QStringLiteral("Choose an image for beverage Cappuccino"));
    QCOMPARE(files->property("rootFolder").toString(), folder);
    QVERIFY(!files->property("isPathVisible").toBool());
    QObject *browser = files->property("browser").value<QObject *>();
    QVERIFY(browser);
    // A tap on the file's entry.
    QQuickItem *entry = nullptr;
    QTRY_VERIFY(browser->property("count").toInt() > 0);
    QVERIFY(m_root->waitForFrame());
    // The entry is found by its visible text, since its position depends on what else the folder
    // holds. An index without an item gives null and is passed over.
    for (int i = 0; i < browser->property("count").toInt() && !entry; ++i) {
        QQuickItem *candidate = RootWindowFixture::itemIn(browser, QStringLiteral("fileEntry%1").arg(i));
        if (candidate && TechnicalPagesHost::visibleTexts(candidate).contains(QStringLiteral("formPicture.png")))
            entry = candidate;
    }
    QVERIFY(entry);
    QVERIFY(m_root->click(entry));
    // The selection has to reach the dialog before its OK button accepts anything.
    QTRY_VERIFY(files->property("canAccept").toBool());
    QVERIFY(m_root->click(RootWindowFixture::itemIn(files, QStringLiteral("okButton"))));
    QTRY_VERIFY(!files->isVisible());
    QVERIFY2(beverage()->mainImageHandler()->url().toString().endsWith(QStringLiteral("formPicture.png")),
        qPrintable(beverage()->mainImageHandler()->url().toString()));
    QCOMPARE(beverage()->status(), DatabaseObject::Modified);
    // The image loads after the choice, so the text is awaited. 40 x 30 is the size of the picture
    // made above, which proves that this file was loaded and not a default.
    QTRY_COMPARE(RootWindowFixture::itemIn(tile, QStringLiteral("imageTileCurrentSize"))->property("text").toString(),
        QStringLiteral("current size: 40 x 30"));
}

// A picture that does not load is replaced by the kind's default image, on the product too.
void TestTechnicalBeverageForm::failedImageBecomesTheDefault()
{
    QString const broken = m_images.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists and has a picture's name, but its content cannot be decoded, so the loading
    // itself fails.
    file.write("not a picture");
    file.close();
    QVERIFY(beverage()->mainImageHandler()->setUrl(QUrl::fromLocalFile(broken).toString()));
    // The failure arrives only after the loading was tried. The handler must then hold the default
    // address, so that a later save does not store the broken one.
    QTRY_COMPARE(
        beverage()->mainImageHandler()->url().toString(), QStringLiteral("qrc:/Zt/ServiceMenu/images/EmptyRecipe.png"));
    // The failed loading is expected to warn, and cleanup would fail the case over it. Clearing
    // comes last, after the replacement has been seen.
    m_root->clearWarnings();
}

// Outside the customer firm's editions the USB source is offered.
void TestTechnicalBeverageForm::imageDialogUsb()
{
    QQuickItem *files = dialog("productImageFileDialog");
    QVERIFY(files);
    // States the condition for the next check: the case says nothing about the USB source in those
    // two editions.
    QVERIFY(!m_root->environment()->isVeltaMiravelTossani() && !m_root->environment()->isNewFenzoTossani());
    QVERIFY(files->property("usbVisible").toBool());
}

// The test button: not in the desktop customer application; enabled while the machine is idle with its boiler
// filled.
void TestTechnicalBeverageForm::testButton()
{
    // Later cases tap this button, so it must be offered again even when a check here fails.
    auto restore = qScopeGuard([this] { setCustomerApp(false); });
    QQuickItem *button = row("testBeverageButton");
    QVERIFY(button);
    QCOMPARE(button->property("text").toString(), QStringLiteral("Test Beverage"));
    QVERIFY(RootWindowFixture::isShown(button));
    machine()->setIsBoilerFilled(true);
    QVERIFY(button->isEnabled());
    machine()->setIsBoilerFilled(false);
    QVERIFY(!button->isEnabled());
    machine()->setIsBoilerFilled(true);
    // Comes last, because the button is hidden from here on and its enabled state is no longer of
    // interest.
    setCustomerApp(true);
    QVERIFY(!RootWindowFixture::isShown(button));
}

void TestTechnicalBeverageForm::testRefusals_data()
{
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("toast");
    // The numbers select the branch in testRefusals that prepares the cause.
    QTest::newRow("door open") << 0 << "Please close the door before";
    QTest::newRow("cup carrier away") << 1 << "Please waiting cup carrier in home position";
    QTest::newRow("no recipe") << 2 << "No recipe found";
    QTest::newRow("invalid recipe") << 3 << "Recipe Not Valid";
}

// Each refusal of the test dispensing toasts and dispenses nothing.
void TestTechnicalBeverageForm::testRefusals()
{
    QFETCH(int, cause);
    QFETCH(QString, toast);
    AbstractCupSensor *sensor = gHardwareEnv->cupSensor();
    if (cause == 0) {
        machine()->setDoorOpened(true);
    } else if (cause == 1) {
        // A cup sensor is needed for this row alone, so a missing one fails only here.
        QVERIFY(sensor);
        sensor->setIsCupCarrierPositionHome(false);
    } else if (cause == 2) {
        QVERIFY(addBeverage());
        // A new beverage is used, so no stored one loses its recipe; cleanup deletes it again.
        beverage()->deleteRecipe();
        QCOMPARE(beverage()->validRecipesCount(), 0);
    } else {
        QVERIFY(select(EspressoForte));
        QVERIFY(beverage()->recipe());
        // Makes sure that the group really provides the invalid recipe, as the tap would otherwise
        // start a dispensing.
        QVERIFY(!beverage()->recipe()->isValid());
    }
    QVERIFY(m_root->waitForFrame());
    QVERIFY(click("testBeverageButton"));
    QCOMPARE(this->toast(), toast);
    // The refusal must come before the list of tests or a question is shown, not after one of them
    // was answered.
    QVERIFY(!dialog("globalStringListDialog")->isVisible());
    QVERIFY(!dialog("globalConfirmDialog")->isVisible());
    QVERIFY(!machine()->isErogating());
}

void TestTechnicalBeverageForm::testReachesTheBoard_data()
{
    QTest::addColumn<int>("test");
    QTest::newRow("complete") << int(AbstractErogationProtocol::ErogationTestComplete);
    QTest::newRow("only powders, later") << int(AbstractErogationProtocol::ErogationTestOnlyPowders);
}

// A valid beverage: the available tests are offered with the first selected; the chosen one dispenses on the
// simulated board, the powders alone 1500 ms later.
void TestTechnicalBeverageForm::testReachesTheBoard()
{
    QFETCH(int, test);
    QVERIFY(beverage()->recipe());
    QVERIFY(beverage()->recipe()->isValid());
    // The group's canister levels leave the first doser empty.
    machine()->simulateFailure(FailureCommonList::FailureEmptyDoser1, false);
    QVERIFY(click("testBeverageButton"));
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(), QStringLiteral("Available Tests"));
    QCOMPARE(list->property("selectedIndex").toInt(), 0);
    QCOMPARE(editor()->selectedRecipe(), beverage()->recipe());
    // The whole form waits while the list is open.
    QVERIFY(!form()->isEnabled());
    // The enum value is used as the index in the list, so the two tests must stand at the
    // positions that their values give.
    chooseInList(test);
    QTRY_VERIFY(!list->isVisible());
    QObject *timer = form()->property("powdersTimer").value<QObject *>();
    if (test == AbstractErogationProtocol::ErogationTestOnlyPowders) {
        // Checked right after the list has closed, while the delay is still running. A longer wait
        // before this point would miss it.
        QVERIFY(timer->property("running").toBool());
        QVERIFY(!machine()->isErogating());
    }
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Beverage test started"), 10000);
    // The toast tells only that the test was started; the machine's state shows that the
    // dispensing really runs. cleanup ends it.
    QTRY_VERIFY_WITH_TIMEOUT(machine()->isErogating(), 10000);
}

// Hiding the form closes its file dialog, its attribute dialog and the Save As keyboard.
void TestTechnicalBeverageForm::hidingClosesTheDialogs()
{
    // The form is shared, so a check that fails while it is hidden must not leave it hidden for
    // the next case.
    auto show = qScopeGuard([this] { form()->setVisible(true); });
    RootWindowFixture::call(form(), "saveAsBeverage");
    QTRY_VERIFY(dialog("globalKeyboard")->isVisible());
    form()->setVisible(false);
    QTRY_VERIFY(!dialog("globalKeyboard")->isVisible());
    // Shown again, since a tap on the image tile needs a visible form.
    form()->setVisible(true);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(row("imageTile0"), QStringLiteral("imageTileArea"))));
    QTRY_VERIFY(dialog("productImageFileDialog")->isVisible());
    form()->setVisible(false);
    QTRY_VERIFY(!dialog("productImageFileDialog")->isVisible());
}

// The form in the Available beverages page: the row's edit slides to it over the tapped beverage, and the page's
// save goes through the form.
void TestTechnicalBeverageForm::throughTheBeveragePage()
{
    // Hides the test's own form, so that it does not lie over the page, whose own form is used
    // here.
    form()->setVisible(false);
    auto restore = qScopeGuard([this] {
        form()->setVisible(true);
        if (select(Cappuccino)) {
            beverage()->setHasStopFeature(true);
            beverage()->setStatus(DatabaseObject::Modified);
            QVERIFY(editor()->saveCurrentProduct(Product::BeverageType));
        }
    });
    QQuickItem *body = m_pages->open(MenuItem::ActionDrinkSettingsBeveragesAvailableItem);
    QVERIFY(body);
    QVERIFY(m_root->waitForFrame());
    QQuickItem *cappuccino = nullptr;
    for (int i = 0; i < editor()->beverages()->rowCount() && !cappuccino; ++i) {
        QQuickItem *candidate = RootWindowFixture::itemIn(body, QStringLiteral("productRow_%1").arg(i));
        // A row without an item, or with another beverage's name, is passed over; the position of
        // Cappuccino in the list is not assumed.
        if (candidate && TechnicalPagesHost::visibleTexts(candidate).contains(Cappuccino))
            cappuccino = candidate;
    }
    QVERIFY(cappuccino);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(cappuccino, QStringLiteral("rowEditButton"))));
    QQuickItem *pageForm = nullptr;
    // The assignment sits inside the condition, so the lookup is repeated until the page has
    // created its form.
    QTRY_VERIFY((pageForm = RootWindowFixture::itemIn(body, QStringLiteral("beverageEdition"))) != nullptr);
    QTRY_VERIFY(RootWindowFixture::isShown(pageForm));
    QCOMPARE(beverage()->name(), Cappuccino);
    QCOMPARE(pageForm->property("beverageNameString").toString(), Cappuccino);
    QQuickItem *stop = TechnicalPagesHost::row(pageForm, "stopFeatureRow");
    QVERIFY(stop);
    // The tap is repeated until it succeeds, because the form may still be sliding in.
    QTRY_VERIFY(m_root->click(RootWindowFixture::itemIn(stop, QStringLiteral("rowCheckBox"))));
    QVERIFY(!beverage()->hasStopFeature());
    QVERIFY(body->property("modified").toBool());
    // The frame's save reaches the page, which saves through its form.
    QVERIFY(QMetaObject::invokeMethod(m_pages->entry(MenuItem::ActionDrinkSettingsBeveragesAvailableItem), "save"));
    QCOMPARE(toast(), QStringLiteral("Beverage saved"));
    QCOMPARE(storedOf(Cappuccino, QStringLiteral("$.product.stop_feature")), QStringLiteral("0"));
}

// The include that follows is needed because the Q_OBJECT class is declared in a source file: its
// generated code must be compiled here, after the class definition.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalBeverageForm)
#include "tst_technicalbeverageform.moc"
