/*
 * Runs UI tests of ingredient, nutrition and allergen editing by driving real QML items with
 * clicks, keys and drags, then comparing the items, the edited objects and the rows stored in the
 * group. The root window and the page host are built once in initTestCase and shared by the test
 * cases, so what a case stores or changes in memory is seen by the ones after it. The dialog cases
 * create a QML file through createDialog, open it with show and type through typeInto or
 * typeOnKeypad. The page cases begin with openIngredients, reach rows through listRow and form,
 * and press the frame's buttons through pageCall. Cases that would disturb others undo their
 * changes by discarding, reloading or saving the old order again, and cleanup closes the global
 * dialogs and fails on an unexpected warning.
 */
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseObject.h"
#include "datamodels/ListModel.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "product/CanisterProduct.h"
#include "product/NutritionalInformation.h"
#include "product/Snack.h"
#include "recipes/Canister.h"
#include "translation/TranslationsManager.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// createDialog appends a bare file name to this, so the trailing slash is needed.
QString const Components = QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/");

// The nutritional catalogue of the group: the first two entries are the built-in ones that cannot be edited.
struct CatalogueEntry
{
    // Also the source of the stored values: the entry with id 4 gets the value 40 for a canister
    // product, so distinct ids give distinct values.
    int id;
    char const *name;
    char const *unit;
    // Stored as 1 or 0, and compared later with the visibility of the entry's delete button.
    bool editable;
};
// The position in this array is stored as the display index and is the row number the dialogs use,
// so "nutritionEntry3" is Sugars. The drag and edit cases rely on this order, and on rows 0 and 1
// being the locked ones. A new or moved entry means changing their expected lists too.
CatalogueEntry const Catalogue[] = { { 1, "Energy", "kcal", false }, { 2, "Fat", "g", false },
    { 3, "Carbohydrates", "g", true }, { 4, "Sugars", "g", true }, { 5, "Protein", "g", true },
    { 6, "Salt", "g", true }, { 7, "Fibre", "g", true } };
// The element count of the array, 7 here. It needs the array itself, as the division gives a wrong
// number for a pointer.
int const CatalogueSize = int(sizeof(Catalogue) / sizeof(Catalogue[0]));

// Replaces the fixture's nutritional catalogue by the one above, with a value of each entry for every canister
// product.
QStringList catalogueStatements()
{
    // The link rows go first because they refer to the entries by id. Both tables are emptied so
    // that the ids inserted below cannot meet existing ones.
    QStringList statements { QStringLiteral("DELETE FROM Canister_Product_link_Nutritional"),
        QStringLiteral("DELETE FROM Nutritional_information") };
    for (int i = 0; i < CatalogueSize; ++i) {
        CatalogueEntry const &entry = Catalogue[i];
        // The first arg fills %1, the two-string arg fills %2 and %3 in one pass, and the last two
        // fill %4 and %5. For i = 3 the values are (4, 'Sugars', 'g', 3, 1). The names are pasted
        // between quotes, so a name with an apostrophe would break the statement.
        statements.append(QStringLiteral("INSERT INTO Nutritional_information (id_nutritional, name, unit, "
                                         "display_index, editable) VALUES (%1, '%2', '%3', %4, %5)")
                              .arg(entry.id)
                              .arg(QLatin1String(entry.name), QLatin1String(entry.unit))
                              .arg(i)
                              .arg(entry.editable ? 1 : 0));
        // INSERT with SELECT makes one link row for each product already in the table when the
        // statement runs, so the products have to be inserted earlier. For Carbohydrates it
        // selects id 3 and value 30.
        statements.append(QStringLiteral("INSERT INTO Canister_Product_link_Nutritional (id_canister_product, "
                                         "id_nutritional, value) SELECT id_canister_product, %1, %2 FROM "
                                         "Canister_Product")
                              .arg(entry.id)
                              .arg(10 * entry.id));
    }
    return statements;
}

QString text(QObject *item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

} // namespace

// The ingredients page of the product editor and the dialogs that edit the nutritional values, ingredient
// lists and allergens of ingredients, snacks and canisters, in the program's root window over the editor.
class TestTechnicalIngredients : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the cases; when it fails, the cases are not run.
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs this after each case and after each data row, also when that one failed.
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data: the latter fills a table
    // and the former runs once for each of its rows. The two names have to be changed together.
    void ingredientsAndAllergens_data();
    void ingredientsAndAllergens();
    void nutritionPickers_data();
    void nutritionPickers();
    void ingredientNutritionDialog();
    void snackNutritionDialog();
    void canisterNutritionDialog();
    void nutritionEntriesAddAndDelete();
    void nutritionEntriesDrag_data();
    void nutritionEntriesDrag();
    void nutritionEntriesEditAndOrder();
    void ingredientsPage();
    void ingredientRowsShowNoProductIcons();
    void ingredientSave_data();
    void ingredientSave();
    void ingredientSaveAs_data();
    void ingredientSaveAs();
    void ingredientDiscard();
    void refusedDiscardKeepsTheNewIngredient();
    void ingredientDuplicateAndDelete();
    void ingredientTypeImageAndNutrition();

private:
    // The editor belongs to the environment of the root window, so the pointer must not be deleted
    // here or used after m_root is reset.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    // A dialog of the editor's components, created in the root window as the pages create theirs.
    // On the board platform when asked (in the dialog's own context: the root window keeps its desktop layout).
    std::unique_ptr<QQuickItem> createDialog(
        QString const &file, char const *objectProperty, QObject *object, bool board = false);
    void show(QQuickItem *dialog);
    // The canister the cases share. Its changes outlive a case unless that case reloads or
    // restores it.
    Canister *canister() const { return editor()->firstCanister(); }
    CanisterProduct *firstIngredient() const;
    Snack *firstSnack() const;
    QQuickItem *keypad() const { return m_root->item(QStringLiteral("globalKeypad")); }
    QQuickItem *keyboard() const { return m_root->item(QStringLiteral("globalKeyboard")); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    // Types into a text field of the dialogs: a tap, then the keys (the board's keyboard when it is offered).
    void typeInto(QQuickItem *field, QString const &typed);
    // The text is what the keypad hands over on enter, and may exceed the picker's range or
    // decimals.
    void typeOnKeypad(QQuickItem *picker, QString const &typed);
    // The names in the order of the canister's list, which is the order the drag cases compare.
    QStringList entryNames(Canister *canister) const;
    // Drags the handle of one entry of the editing dialog onto another with the mouse.
    void dragEntry(QQuickItem *dialog, int from, int to, bool checkFrames);

    // The ingredients page of the default definition, open on its list; its body.
    QQuickItem *openIngredients();
    MenuItem *ingredientsEntry() const { return m_pages->entry(MenuItem::ActionSettingsIngredientsItem); }
    QQuickItem *form() const;
    // The number is the row in the editor's product model, so row 1 shows
    // canisterProducts()->at(1). It is not const because it first waits for the slide to end.
    QQuickItem *listRow(int row);
    // The frame's buttons on the page.
    void pageCall(char const *signal) { QMetaObject::invokeMethod(ingredientsEntry(), signal); }
    void typeOnKeyboard(QString const &typed);
    // Taps the row's text field and types on the keyboard.
    void typeInRow(char const *row, QString const &typed);
    // The column is pasted into the SELECT as it stands, so callers can also pass an SQL
    // expression such as json_extract(...).
    QString storedProduct(QString const &column, int id);
    QString toast() const { return m_pages->toast(); }
    // The name the group's translations give the ingredient in the shown language.
    QString shownName(QString const &name) const
    {
        return m_root->environment()->configurationManager()->configurationGroup()->translationsManager()->translate(
            name, m_root->guiManager()->currentLanguage()->language(), TypedString::CanisterProductsNames);
    }
    // Waits for the list and the form to end their slide.
    void waitForSlide();

    // Declared before m_pages, because members are destroyed in reverse order and the host is
    // built on a reference to this fixture.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

// Builds the shared window, editor and page host, and checks what the later cases take for
// granted: a canister, an ingredient and a snack exist, so those cases use the pointers without
// testing them again.
void TestTechnicalIngredients::initTestCase()
{
    RootWindowOptions options;
    // The callback has to be in the options before the fixture is built from them. The catalogue
    // statements are appended after those of EditorPagesGroup, so their DELETE also clears entries
    // that those inserted.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        group.statements += catalogueStatements();
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(editor());
    // Built after start succeeded, since the host works on the running root window.
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    editor()->setVisible(true);
    QVERIFY(editor()->productsAndRecipesLoaded());
    // The canisters are loaded here if the editor has none yet, as the checks below need at least
    // one.
    if (editor()->canisterList().isEmpty())
        QVERIFY(editor()->loadCanisters());
    // On failure the message gives the address of the editor's configuration, the canister counts
    // of the editor's machine and of the environment's machine, and the logged warnings. Two
    // different counts tell that the two configurations are not the same.
    QVERIFY2(canister(),
        qPrintable(QStringLiteral("%1 %2 %3 %4")
                       .arg(quintptr(editor()->configuration()))
                       .arg(editor()->physicalMachine()->canistersByLogicalId().size())
                       .arg(m_root->environment()->configuration()->physicalMachine()->canistersByLogicalId().size())
                       .arg(m_root->logs(LogLevel::Warning).join("\n"))));
    QVERIFY(firstIngredient());
    QVERIFY(firstSnack());
    // A warning during the start fails the whole run here, rather than being blamed on the first
    // case by its cleanup.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalIngredients::cleanupTestCase()
{
    // The host goes before the fixture it refers to.
    m_pages.reset();
    m_root.reset();
}

// A case that stopped halfway can leave a keypad, keyboard or question open over the page, which
// would take the clicks of the next case. Closing them here keeps one failure from spreading.
void TestTechnicalIngredients::cleanup()
{
    for (QQuickItem *dialog : { keypad(), keyboard(), confirmDialog() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    // Lets the closing take effect, and lets warnings it causes arrive before they are checked.
    RootWindowFixture::processEvents();
    // A case that provokes a warning on purpose has to clear it before it ends, as
    // ingredientTypeImageAndNutrition does after its missing picture.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Returns null, with the component's errors in the test log, when the file gives no item, so
// callers verify the result. The caller owns the dialog, which disappears from the window when the
// pointer goes out of scope.
std::unique_ptr<QQuickItem> TestTechnicalIngredients::createDialog(
    QString const &file, char const *objectProperty, QObject *object, bool board)
{
    QQuickWindow *window = m_root->window();
    QQmlComponent component(qmlEngine(window), QUrl(Components + file));
    // A child of the window's context, so the dialog still sees the names the program publishes,
    // while the two properties set here hide those of the same name for this dialog alone. The
    // test object is the context's parent, which keeps the context alive longer than the dialog
    // created in it.
    auto *context = new QQmlContext(qmlContext(window), this);
    // Both platform flags are set before create, so the bindings of the dialog see them from their
    // first evaluation. They are opposites, so exactly one of them is true.
    context->setContextProperty(QStringLiteral("isBoardPlatform"), board);
    context->setContextProperty(QStringLiteral("isDesktopPlatform"), !board);
    std::unique_ptr<QQuickItem> dialog(qobject_cast<QQuickItem *>(component.create(context)));
    if (!dialog) {
        qWarning().noquote() << component.errorString();
        return dialog;
    }
    // This sets the visual parent, which puts the item in the window's scene. It does not take
    // over the ownership, which stays with the unique_ptr.
    dialog->setParentItem(m_root->mainItem());
    // The object is passed as a QObject pointer whatever its class, since the property name
    // differs between dialogs and a null name leaves the dialog without an object.
    if (objectProperty)
        dialog->setProperty(objectProperty, QVariant::fromValue(object));
    return dialog;
}

// Opens the dialog through its own QML method and waits until a frame is drawn. A failed QVERIFY
// in a helper such as this one returns from the helper alone: the calling case is marked as failed
// but runs on.
void TestTechnicalIngredients::show(QQuickItem *dialog)
{
    QMetaObject::invokeMethod(dialog, "show");
    QVERIFY(RootWindowFixture::isShown(dialog));
    QVERIFY(m_root->waitForFrame());
}

CanisterProduct *TestTechnicalIngredients::firstIngredient() const
{
    ListModel *products = editor()->canisterProducts();
    // The row count is tested first, so an empty list gives null rather than a read of row 0. An
    // entry of another class gives null as well.
    return products->rowCount() > 0 ? qobject_cast<CanisterProduct *>(products->at(0)) : nullptr;
}

Snack *TestTechnicalIngredients::firstSnack() const
{
    ListModel *snacks = editor()->snacks();
    return snacks->rowCount() > 0 ? qobject_cast<Snack *>(snacks->at(0)) : nullptr;
}

// Replaces the text of a field, by the way that the field offers. Both branches leave the typed
// text as the field's whole content, so callers compare it without the former text.
void TestTechnicalIngredients::typeInto(QQuickItem *field, QString const &typed)
{
    QVERIFY(field);
    QVERIFY(m_root->click(field));
    // A field without this property reads as false and takes the path of the physical keys.
    if (field->property("keyboardOffered").toBool()) {
        QVERIFY(m_pages->typeOnKeyboard(typed));
        return;
    }
    QQuickItem *input = RootWindowFixture::itemIn(field, QStringLiteral("nutritionTextInput"));
    QVERIFY(input);
    // The key events go to the window, which hands them to the item with the active focus. Typing
    // before the input has it would send the keys elsewhere.
    QTRY_VERIFY(input->hasActiveFocus());
    // Select all and delete first, or "cocoa" would be added to the "milk, sugar" already in the
    // field.
    QTest::keyClick(m_root->window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_root->window(), Qt::Key_Delete);
    m_root->typeText(typed);
}

// Opens the keypad from the picker's value, sets the keypad's text directly instead of tapping
// digits, and confirms. Waiting for it to hide again makes sure that the picker has the value when
// this returns.
void TestTechnicalIngredients::typeOnKeypad(QQuickItem *picker, QString const &typed)
{
    QVERIFY(picker);
    QVERIFY(m_root->click(picker, QStringLiteral("pickerValue")));
    QTRY_VERIFY(keypad()->isVisible());
    keypad()->setProperty("text", typed);
    RootWindowFixture::call(keypad(), "enter");
    QTRY_VERIFY(!keypad()->isVisible());
}

QStringList TestTechnicalIngredients::entryNames(Canister *canister) const
{
    QStringList names;
    for (NutritionalInformation const *entry : canister->nutritionalInformationList())
        names.append(entry->name());
    return names;
}

// The texts of an ingredient and a snack are edited on copies: confirming writes both back, cancelling
// leaves the object as it was. On the board the field opens the keyboard; elsewhere it takes the keys.
void TestTechnicalIngredients::ingredientsAndAllergens_data()
{
    // The ingredient rows use the desktop layout and the snack rows the board's, so the four rows
    // cover both objects, both ways of typing and both ends of the dialog.
    QTest::addColumn<bool>("snack");
    QTest::addColumn<bool>("board");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("ingredient confirmed") << false << false << true;
    QTest::newRow("ingredient cancelled") << false << false << false;
    QTest::newRow("snack confirmed on the board") << true << true << true;
    QTest::newRow("snack cancelled on the board") << true << true << false;
}

void TestTechnicalIngredients::ingredientsAndAllergens()
{
    QFETCH(bool, snack);
    QFETCH(bool, board);
    QFETCH(bool, confirm);
    // The casts give both branches the same type, which the conditional operator needs as Snack
    // and CanisterProduct are different classes.
    QObject *object = snack ? static_cast<QObject *>(firstSnack()) : static_cast<QObject *>(firstIngredient());
    // The texts are set again for each row, because a confirmed row leaves "cocoa" and "soy" in
    // the shared object.
    object->setProperty("ingredientsListString", QStringLiteral("milk, sugar"));
    object->setProperty("allergenicsListString", QStringLiteral("lactose"));
    auto dialog = createDialog(QStringLiteral("ZTIngredientsAndAllergenicsDialog.qml"), "objectToSet", object, board);
    QVERIFY(dialog);
    // The spies are attached before the dialog is shown, so a signal sent while opening would be
    // counted and make the exact counts below fail.
    QSignalSpy confirmed(dialog.get(), SIGNAL(confirmed()));
    QSignalSpy rejected(dialog.get(), SIGNAL(rejected()));
    show(dialog.get());
    QStringList const shown = TechnicalPagesHost::visibleTexts(dialog.get());
    for (char const *expected :
        { "Change ingredients", "Change allergenics", "milk, sugar", "lactose", "Ok", "Cancel" })
        QVERIFY2(shown.contains(QLatin1String(expected)), qPrintable(shown.join(QLatin1Char('|'))));
    QCOMPARE(dialog->property("ingredientListString").toString(), QStringLiteral("milk, sugar"));

    typeInto(TechnicalPagesHost::row(dialog.get(), "ingredientsText"), QStringLiteral("cocoa"));
    typeInto(TechnicalPagesHost::row(dialog.get(), "allergenicsText"), QStringLiteral("soy"));
    QCOMPARE(dialog->property("ingredientListString").toString(), QStringLiteral("cocoa"));
    QCOMPARE(dialog->property("allergenicListString").toString(), QStringLiteral("soy"));
    // Typing writes only the copies.
    QCOMPARE(object->property("ingredientsListString").toString(), QStringLiteral("milk, sugar"));

    // Either button has to hide the dialog at once, as there is no waiting for it. One signal is
    // expected from the button that was clicked and none from the other.
    QVERIFY(m_root->click(dialog.get(), confirm ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(confirmed.count(), confirm ? 1 : 0);
    QCOMPARE(rejected.count(), confirm ? 0 : 1);
    QCOMPARE(object->property("ingredientsListString").toString(),
        confirm ? QStringLiteral("cocoa") : QStringLiteral("milk, sugar"));
    QCOMPARE(object->property("allergenicsListString").toString(),
        confirm ? QStringLiteral("soy") : QStringLiteral("lactose"));

    // Opened again, the copies are the object's texts once more.
    show(dialog.get());
    // After a cancelled row this proves that the typed "cocoa" is gone from the dialog and "milk,
    // sugar" is back, so the copies are taken at each opening and not just at the first.
    QCOMPARE(dialog->property("ingredientListString").toString(), object->property("ingredientsListString").toString());
    QCOMPARE(text(TechnicalPagesHost::row(dialog.get(), "allergenicsText")),
        object->property("allergenicsListString").toString());
}

// Each dialog's pickers write what the keypad gives into the entry's value, held in 0..5000 with the dialog's
// decimals.
void TestTechnicalIngredients::nutritionPickers_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // The expected values show that extra decimals are cut and not rounded. 12.75 becomes 12
    // without decimals and 12.7 with one, where rounding would give 13 and 12.8. With two decimals
    // 12.758 becomes 12.75.
    QTest::newRow("ingredient: no decimals") << "IngredientNutritionInformationDialog.qml"
                                             << "12.75" << 12.0;
    QTest::newRow("ingredient: at most 5000") << "IngredientNutritionInformationDialog.qml"
                                              << "6000" << 5000.0;
    QTest::newRow("snack: one decimal") << "SnackNutritionalInformationDialog.qml"
                                        << "12.75" << 12.7;
    // A tenth above the limit, the smallest step this dialog can show, has to come back to 5000.
    QTest::newRow("snack: at most 5000") << "SnackNutritionalInformationDialog.qml"
                                         << "5000.1" << 5000.0;
    QTest::newRow("canister: two decimals") << "NutritionalInformationDialog.qml"
                                            << "12.758" << 12.75;
    QTest::newRow("canister: zero") << "NutritionalInformationDialog.qml"
                                    << "0" << 0.0;
}

void TestTechnicalIngredients::nutritionPickers()
{
    QFETCH(QString, dialog);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QObject *object = nullptr;
    char const *property = nullptr;
    // Keeps the row name alive for the constData() call below. The number at its end is the
    // entry's index and has to match the entries.at(2) that is checked.
    QByteArray picker;
    // The start of the file name selects the object, the dialog's property and the prefix of its
    // rows. The canister's file starts with neither word and falls through to the last branch.
    if (dialog.startsWith(QLatin1String("Ingredient"))) {
        object = firstIngredient();
        property = "ingredient";
        picker = "ingredientNutrition2";
    } else if (dialog.startsWith(QLatin1String("Snack"))) {
        object = firstSnack();
        property = "snack";
        picker = "snackNutrition2";
    } else {
        object = canister();
        property = "canister";
        picker = "canisterNutrition2";
    }
    auto item = createDialog(dialog, property, object);
    QVERIFY(item);
    show(item.get());
    // Reads the QML list property by name, so one piece of code serves the three unrelated
    // classes. It is taken after show, because the dialogs of the ingredient and the snack load a
    // list that was empty.
    QQmlListReference const entries(object, "nutritionalInformations");
    QVERIFY(entries.count() > 2);
    auto *entry = qobject_cast<NutritionalInformation *>(entries.at(2));
    QVERIFY(entry);
    typeOnKeypad(TechnicalPagesHost::row(item.get(), picker.constData()), typed);
    // QCOMPARE allows for the rounding of doubles, so 12.7 needs no exact binary match.
    QCOMPARE(entry->value().toDouble(), stored);
    QMetaObject::invokeMethod(item.get(), "close");
}

// The ingredient's dialog loads the list of an ingredient that holds none, labels each entry with its name and
// translated unit, and its sub-dialog's confirmation marks the ingredient modified; closing closes both.
void TestTechnicalIngredients::ingredientNutritionDialog()
{
    CanisterProduct *ingredient = firstIngredient();
    // An empty list and an unmodified status are the starting point: the entries found later must
    // have been loaded by the dialog, and a Modified status must come from the sub-dialog. Without
    // the reset an earlier case could make both checks pass.
    ingredient->clearNutritionalInformation();
    ingredient->setStatus(DatabaseObject::NotModified);
    auto dialog = createDialog(QStringLiteral("IngredientNutritionInformationDialog.qml"), "ingredient", ingredient);
    QVERIFY(dialog);
    dialog->setProperty("title", QStringLiteral("Nutritional Ingredient's properties"));
    QSignalSpy confirmed(dialog.get(), SIGNAL(confirmed()));
    QSignalSpy rejected(dialog.get(), SIGNAL(rejected()));
    show(dialog.get());
    QCOMPARE(ingredient->nutritionalInformationList().size(), CatalogueSize);
    // The rows are made from the loaded list, so a frame is awaited before they are looked up by
    // name.
    QVERIFY(m_root->waitForFrame());
    for (int i = 0; i < CatalogueSize; ++i) {
        QByteArray const name = "ingredientNutrition" + QByteArray::number(i);
        QQuickItem *row = TechnicalPagesHost::row(dialog.get(), name.constData());
        QVERIFY2(row, name.constData());
        NutritionalInformation const *entry = ingredient->nutritionalInformationList().at(i);
        // An entry named Energy with the unit kcal is expected as "Energy ( kcal x 100 gr.)". This
        // dialog has a space after the opening bracket, while those of the snack and the canister
        // have none.
        QCOMPARE(row->property("label").toString(), entry->name() + " ( " + entry->unit() + " x 100 gr.)");
    }
    QStringList const shown = TechnicalPagesHost::visibleTexts(dialog.get());
    // The space at the end belongs to the text; contains compares whole strings, so without it the
    // text is not found.
    QVERIFY(shown.contains(QStringLiteral("Edit Ingredient Components and Allergenics ")));
    QVERIFY(shown.contains(QStringLiteral("Change nutritional information")));

    // A new ingredient given to the open dialog gets its list too.
    CanisterProduct other;
    // The second ingredient is a local variable declared after the dialog, so it is destroyed
    // first. The dialog has to be given the former ingredient again before the function ends, and
    // the checks that follow need that one too.
    dialog->setProperty("ingredient", QVariant::fromValue(static_cast<QObject *>(&other)));
    QCOMPARE(other.nutritionalInformationList().size(), CatalogueSize);
    dialog->setProperty("ingredient", QVariant::fromValue(static_cast<QObject *>(ingredient)));

    QVERIFY(m_root->click(dialog.get(), QStringLiteral("ingredientComponentsButton")));
    QQuickItem *components = TechnicalPagesHost::row(dialog.get(), "ingredientComponentsDialog");
    QVERIFY(components);
    QVERIFY(RootWindowFixture::isShown(components));
    QCOMPARE(components->property("title").toString(), QStringLiteral("Ingredient's components and allergenics"));
    QVERIFY(m_root->click(components, QStringLiteral("cancelButton")));
    // Cancelling the sub-dialog must leave the ingredient unmodified. Confirming it marks the
    // ingredient as modified even though nothing was typed, and leaves the outer dialog open.
    QCOMPARE(ingredient->status(), DatabaseObject::NotModified);
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("ingredientComponentsButton")));
    QVERIFY(m_root->click(components, QStringLiteral("confirmButton")));
    QCOMPARE(ingredient->status(), DatabaseObject::Modified);
    QVERIFY(dialog->isVisible());

    QVERIFY(m_root->click(dialog.get(), QStringLiteral("confirmButton")));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(confirmed.count(), 1);
    show(dialog.get());
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("ingredientComponentsButton")));
    QVERIFY(RootWindowFixture::isShown(components));
    // Calling close directly, unlike the cancel button, sends no rejected signal: the count
    // checked below is 1 and comes from the cancel click alone.
    QMetaObject::invokeMethod(dialog.get(), "close");
    QVERIFY(!components->isVisible());
    show(dialog.get());
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("cancelButton")));
    QCOMPARE(rejected.count(), 1);
    // Undoes the Modified status and the cleared list of the shared ingredient for the later
    // cases.
    QVERIFY(editor()->discardCanisterProduct(ingredient));
}

// The snack's dialog loads the snack's fixed entries, labels them with the translated name and unit, and marks
// the snack modified when either sub-dialog confirms.
void TestTechnicalIngredients::snackNutritionDialog()
{
    Snack *snack = firstSnack();
    snack->clearNutritionalInformation();
    snack->setStatus(DatabaseObject::NotModified);
    auto dialog = createDialog(QStringLiteral("SnackNutritionalInformationDialog.qml"), "snack", snack);
    QVERIFY(dialog);
    show(dialog.get());
    // A snack's list has the fixed size given by its class, not that of the catalogue used for
    // ingredients and canisters.
    QCOMPARE(snack->nutritionalInformationList().size(), Snack::NutritionalId.size());
    QVERIFY(m_root->waitForFrame());
    NutritionalInformation const *entry = snack->nutritionalInformationList().first();
    QCOMPARE(TechnicalPagesHost::row(dialog.get(), "snackNutrition0")->property("label").toString(),
        entry->translatedName() + " (" + entry->unit() + " x 100 gr.)");
    QStringList const shown = TechnicalPagesHost::visibleTexts(dialog.get());
    QVERIFY(shown.contains(QStringLiteral("Edit Snack Attributes ")));
    QVERIFY(shown.contains(QStringLiteral("Edit Snack Ingredients and Allergenics ")));

    // The sub-dialog exists before it is opened, so the pointer can be taken once and used for the
    // several openings.
    QQuickItem *ingredients = TechnicalPagesHost::row(dialog.get(), "snackIngredientsDialog");
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("snackIngredientsButton")));
    QVERIFY(RootWindowFixture::isShown(ingredients));
    QCOMPARE(ingredients->property("title").toString(), QStringLiteral("Snack's ingredients and allergenics"));
    QVERIFY(m_root->click(ingredients, QStringLiteral("cancelButton")));
    QCOMPARE(snack->status(), DatabaseObject::NotModified);
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("snackIngredientsButton")));
    QVERIFY(m_root->click(ingredients, QStringLiteral("confirmButton")));
    QCOMPARE(snack->status(), DatabaseObject::Modified);

    // Reset again, because the ingredients sub-dialog has just left the snack modified and the
    // check after the attributes sub-dialog would pass without it doing anything.
    snack->setStatus(DatabaseObject::NotModified);
    // This sub-dialog is reached through a property of the outer dialog and not by its item name.
    auto *attributes = dialog->property("attributesDialog").value<QQuickItem *>();
    QVERIFY(attributes);
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("snackAttributesButton")));
    QVERIFY(RootWindowFixture::isShown(attributes));
    QCOMPARE(attributes->property("title").toString(), QStringLiteral("Snack's attributes"));
    QCOMPARE(attributes->property("description").toString(), QStringLiteral("Set Attributes for the selected Snack"));
    QVERIFY(m_root->click(attributes, QStringLiteral("attributeOkButton")));
    QVERIFY(!attributes->isVisible());
    QCOMPARE(snack->status(), DatabaseObject::Modified);

    // Closing the dialog closes an open sub-dialog.
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("snackIngredientsButton")));
    QMetaObject::invokeMethod(dialog.get(), "close");
    QVERIFY(!ingredients->isVisible());
    // Leaves the shared snack as stored for the cases that follow.
    QVERIFY(editor()->discardSnack(snack));
}

// The canister's dialog edits copies of its two texts (at most 250 characters) that the caller stores on
// confirmation; its values are written into the canister, and the caller's reload on cancel brings back the
// stored ones.
void TestTechnicalIngredients::canisterNutritionDialog()
{
    Canister *can = canister();
    // Loaded first so that the entries are those of the group and not what a former case left in
    // memory. The two texts are then set to known values.
    QVERIFY(editor()->loadNutritionalInformation(can));
    can->setIngredient(QStringLiteral("coffee"));
    can->setAllergenic(QStringLiteral("none"));
    auto dialog = createDialog(QStringLiteral("NutritionalInformationDialog.qml"), "canister", can);
    QVERIFY(dialog);
    QSignalSpy confirmed(dialog.get(), SIGNAL(confirmed()));
    QSignalSpy rejected(dialog.get(), SIGNAL(rejected()));
    show(dialog.get());
    QStringList const shown = TechnicalPagesHost::visibleTexts(dialog.get());
    for (char const *expected : { "Ingredients", "Allergens", "Change nutritional information", "coffee", "none" })
        QVERIFY2(shown.contains(QLatin1String(expected)), qPrintable(shown.join(QLatin1Char('|'))));
    NutritionalInformation const *entry = can->nutritionalInformationList().first();
    QCOMPARE(TechnicalPagesHost::row(dialog.get(), "canisterNutrition0")->property("label").toString(),
        entry->translatedName() + " (" + entry->unit() + " x 100 gr.)");
    QVERIFY(m_root->waitForFrame());
    QVERIFY(!m_pages->picture(QStringLiteral("nutritionaldialog"), dialog.get()).isEmpty());

    // 300 characters go in and the first 250 have to remain, which proves that the field cuts the
    // text instead of refusing it.
    QString const longText(300, QLatin1Char('x'));
    typeInto(TechnicalPagesHost::row(dialog.get(), "canisterIngredientText"), longText);
    QCOMPARE(dialog->property("canisterIngredient").toString(), longText.left(250));
    typeInto(TechnicalPagesHost::row(dialog.get(), "canisterAllergenText"), QStringLiteral("nuts"));
    QCOMPARE(dialog->property("canisterAllergenic").toString(), QStringLiteral("nuts"));
    // The canister still has its old text after typing, and it keeps it after the confirmation
    // below too, since storing the texts is left to whoever handles the confirmed signal.
    QCOMPARE(can->ingredient(), QStringLiteral("coffee"));
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("confirmButton")));
    QCOMPARE(confirmed.count(), 1);
    QVERIFY(!dialog->isVisible());

    // Values typed and then cancelled: the caller reloads the canister's nutrition.
    QVariant const storedValue = can->nutritionalInformationList().at(1)->value();
    show(dialog.get());
    // This case never stored the confirmed text, so the dialog opened again reads "coffee" from
    // the canister and drops the 250 characters.
    QCOMPARE(dialog->property("canisterIngredient").toString(), QStringLiteral("coffee"));
    typeOnKeypad(TechnicalPagesHost::row(dialog.get(), "canisterNutrition1"), QStringLiteral("4321"));
    // Unlike the texts, the value is in the canister before any button is pressed. That is why
    // cancelling alone does not undo it and the reload below is needed.
    QCOMPARE(can->nutritionalInformationList().at(1)->value().toDouble(), 4321.0);
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("cancelButton")));
    QCOMPARE(rejected.count(), 1);
    QVERIFY(editor()->loadNutritionalInformation(can));
    QCOMPARE(can->nutritionalInformationList().at(1)->value().toDouble(), storedValue.toDouble());
}

// Entries are added while fewer than ten exist and deleted after the question, in the group too; built-in
// entries offer no deletion.
void TestTechnicalIngredients::nutritionEntriesAddAndDelete()
{
    Canister *can = canister();
    QVERIFY(editor()->loadNutritionalInformation(can));
    auto dialog = createDialog(QStringLiteral("NutritionalInformationEdit.qml"), "canister", can);
    QVERIFY(dialog);
    QSignalSpy added(dialog.get(), SIGNAL(added()));
    QSignalSpy deleted(dialog.get(), SIGNAL(deleted()));
    show(dialog.get());
    QVERIFY(TechnicalPagesHost::visibleTexts(dialog.get())
                .contains(QStringLiteral("Change nutritional information Name and unit")));
    for (int i = 0; i < CatalogueSize; ++i) {
        QByteArray const name = "nutritionEntry" + QByteArray::number(i);
        // The button is looked up inside its own row, because each entry has a button of that
        // name. It has to exist in the locked rows 0 and 1 as well, but hidden there.
        QQuickItem *removal
            = TechnicalPagesHost::row(TechnicalPagesHost::row(dialog.get(), name.constData()), "nutritionDelete");
        QVERIFY(removal);
        QCOMPARE(removal->isVisible(), Catalogue[i].editable);
    }
    QQuickItem *add = TechnicalPagesHost::row(dialog.get(), "addNutritionalButton");
    // From 7 entries this clicks three times, for 7, 8 and 9. The button has to be shown before
    // each click and gone once there are ten, so the added count is 10 - 7 = 3.
    while (can->nutritionalInformationList().size() < 10) {
        QVERIFY(RootWindowFixture::isShown(add));
        QVERIFY(m_root->click(add));
    }
    QCOMPARE(added.count(), 10 - CatalogueSize);
    QVERIFY(!add->isVisible());
    // Adding stores the entry at once, without a confirmation of the dialog.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Nutritional_information")), QStringLiteral("10"));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(TechnicalPagesHost::row(dialog.get(), "nutritionEntry9"));

    // The last one deleted, after the question.
    int const id = can->nutritionalInformationList().last()->id();
    QQuickItem *last = TechnicalPagesHost::row(dialog.get(), "nutritionEntry9");
    QVERIFY(m_root->click(last, QStringLiteral("nutritionDelete")));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Delete"));
    QCOMPARE(text(confirmDialog()),
        QStringLiteral("Caution, you are going to delete this information. The operation can't be undone. Do you "
                       "want to confirm ?"));
    // Cancelled first: the question alone must delete nothing and send no signal. The same row is
    // then deleted in earnest.
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("cancelButton")));
    QCOMPARE(deleted.count(), 0);
    QCOMPARE(can->nutritionalInformationList().size(), 10);
    QVERIFY(m_root->click(last, QStringLiteral("nutritionDelete")));
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(can->nutritionalInformationList().size(), 9);
    QCOMPARE(m_pages->stored(
                 QStringLiteral("SELECT COUNT(*) FROM Nutritional_information WHERE id_nutritional = %1").arg(id)),
        QStringLiteral("0"));
    // With nine entries there is room again, so the add button has to come back.
    QTRY_VERIFY(RootWindowFixture::isShown(add));
    QVERIFY(!TechnicalPagesHost::row(dialog.get(), "nutritionEntry9"));

    // The others added go again, through the editor.
    while (can->nutritionalInformationList().size() > CatalogueSize)
        QVERIFY(editor()->deleteNutritionalInformationData(can->nutritionalInformationList().last()->id()));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Nutritional_information")),
        QString::number(CatalogueSize));
}

// Presses the source row's handle, moves in small steps to the height of the target row and
// releases there. With checkFrames it also verifies the dialog's state while the button is still
// down. Both rows have to be inside the window for the mouse to reach them.
void TestTechnicalIngredients::dragEntry(QQuickItem *dialog, int from, int to, bool checkFrames)
{
    QByteArray const source = "nutritionEntry" + QByteArray::number(from);
    QByteArray const target = "nutritionEntry" + QByteArray::number(to);
    QQuickItem *sourceRow = TechnicalPagesHost::row(dialog, source.constData());
    QQuickItem *targetRow = TechnicalPagesHost::row(dialog, target.constData());
    QVERIFY(sourceRow);
    QVERIFY(targetRow);
    QQuickItem *handle = TechnicalPagesHost::row(sourceRow, "nutritionHandle");
    QPoint const start = m_root->windowPoint(handle).toPoint();
    // The x of the handle is kept, so the mouse moves straight down or up and just the row under
    // it changes.
    QPoint const end(start.x(), m_root->windowPoint(targetRow).toPoint().y());
    QQuickWindow *window = m_root->window();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    int const steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // For a distance of 80 pixels the mouse goes to 10, 20 and so on up to 80; the last step,
        // 8 / 8, lands exactly on the end. The multiplication comes before the division to keep
        // the steps precise. Events are handled after each move so that the dialog follows the
        // drag row by row.
        QTest::mouseMove(window, start + (end - start) * i / steps);
        RootWindowFixture::processEvents();
    }
    // This has to happen before the release, since afterwards the drag index is back at -1.
    if (checkFrames) {
        QCOMPARE(dialog->property("dragIndex").toInt(), from);
        QCOMPARE(dialog->property("dropIndex").toInt(), to);
        // The border is a grouped property, so it is read as an object of its own and then asked
        // for its width and color.
        QCOMPARE(sourceRow->property("border").value<QObject *>()->property("width").toInt(), 2);
        QCOMPARE(sourceRow->property("border").value<QObject *>()->property("color").value<QColor>(), QColor("blue"));
        QCOMPARE(targetRow->property("border").value<QObject *>()->property("color").value<QColor>(), QColor("red"));
        QCOMPARE(targetRow->property("border").value<QObject *>()->property("width").toInt(), 2);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    RootWindowFixture::processEvents();
}

// Dragging an entry's handle onto another moves it there when both can be edited; the built-in entries neither
// move nor take a moved entry's place.
void TestTechnicalIngredients::nutritionEntriesDrag_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("names");
    // The catalogue's order, which the two refused drags have to leave untouched. Rows 0 and 1 are
    // the built-in entries.
    QStringList const stored { "Energy", "Fat", "Carbohydrates", "Sugars", "Protein", "Salt", "Fibre" };
    // Moving 2 to 5 takes Carbohydrates out, lets Sugars, Protein and Salt move up to 2, 3 and 4,
    // and puts it in at 5. The entry ends exactly at the target's index.
    QTest::newRow("down") << 2 << 5
                          << QStringList { "Energy", "Fat", "Sugars", "Protein", "Salt", "Carbohydrates", "Fibre" };
    // Moving 6 to 3 puts Fibre at 3 and pushes Sugars, Protein and Salt down to 4, 5 and 6.
    QTest::newRow("up") << 6 << 3
                        << QStringList { "Energy", "Fat", "Carbohydrates", "Fibre", "Sugars", "Protein", "Salt" };
    QTest::newRow("built-in entry dragged") << 0 << 4 << stored;
    QTest::newRow("onto a built-in entry") << 4 << 1 << stored;
}

void TestTechnicalIngredients::nutritionEntriesDrag()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, names);
    Canister *can = canister();
    // A drag changes the list in memory and this case saves nothing, so loading gives each row the
    // stored order to start from.
    QVERIFY(editor()->loadNutritionalInformation(can));
    QCOMPARE(can->nutritionalInformationList().size(), CatalogueSize);
    auto dialog = createDialog(QStringLiteral("NutritionalInformationEdit.qml"), "canister", can);
    QVERIFY(dialog);
    show(dialog.get());
    // The frames are checked for the refused drags as well: the dialog marks the source and the
    // target in either case, and the refusal shows in the unchanged order after the release.
    dragEntry(dialog.get(), from, to, true);
    QCOMPARE(entryNames(can), names);
    QCOMPARE(dialog->property("dragIndex").toInt(), -1);
    QVERIFY(m_root->waitForFrame());
    // The list shown is the canister's.
    for (int i = 0; i < names.size(); ++i) {
        QByteArray const row = "nutritionEntry" + QByteArray::number(i);
        QCOMPARE(text(TechnicalPagesHost::row(TechnicalPagesHost::row(dialog.get(), row.constData()), "nutritionName")),
            names.at(i));
    }
}

// Names and units are edited in place (at most 24 characters); the confirmation numbers the entries in their
// order, which the editor saves; cancelling only tells the caller.
void TestTechnicalIngredients::nutritionEntriesEditAndOrder()
{
    Canister *can = canister();
    QVERIFY(editor()->loadNutritionalInformation(can));
    auto dialog = createDialog(QStringLiteral("NutritionalInformationEdit.qml"), "canister", can);
    QVERIFY(dialog);
    QSignalSpy confirmed(dialog.get(), SIGNAL(confirmed()));
    QSignalSpy rejected(dialog.get(), SIGNAL(rejected()));
    show(dialog.get());
    QQuickItem *row = TechnicalPagesHost::row(dialog.get(), "nutritionEntry3");
    typeInto(TechnicalPagesHost::row(row, "nutritionName"), QStringLiteral("Sugars of which added sugars"));
    // The typed text has 28 characters and its first 24 are kept. The name is already in the
    // canister's entry, as this dialog works without copies.
    QCOMPARE(can->nutritionalInformationList().at(3)->name(), QStringLiteral("Sugars of which added su"));
    typeInto(TechnicalPagesHost::row(row, "nutritionUnit"), QStringLiteral("mg"));
    QCOMPARE(can->nutritionalInformationList().at(3)->unit(), QStringLiteral("mg"));
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("cancelButton")));
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog->isVisible());

    // Cancelling left the typed name and unit in the canister; this reload is what brings "Sugars"
    // back, as a caller of the dialog has to do.
    QVERIFY(editor()->loadNutritionalInformation(can));
    QCOMPARE(can->nutritionalInformationList().at(3)->name(), QStringLiteral("Sugars"));
    show(dialog.get());
    dragEntry(dialog.get(), 6, 2, false);
    QVERIFY(m_root->click(dialog.get(), QStringLiteral("confirmButton")));
    QCOMPARE(confirmed.count(), 1);
    // After the confirmation the numbers run from 0 without gaps in the order of the list, so
    // Fibre, dragged from 6 to 2, has 2 and Carbohydrates has 3. Saving without these numbers
    // would store the old order.
    for (int i = 0; i < can->nutritionalInformationList().size(); ++i)
        QCOMPARE(can->nutritionalInformationList().at(i)->displayIndex(), i);
    // The caller saves the order; the group holds it.
    QVERIFY(editor()->saveNutritionalInformationData(can));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT name FROM Nutritional_information ORDER BY display_index")),
        QStringLiteral("Energy\nFat\nFibre\nCarbohydrates\nSugars\nProtein\nSalt"));
    // Back to the stored order for the other cases.
    can->moveNutritionalInfo(2, 6);
    can->createNutritionalOrder();
    QVERIFY(editor()->saveNutritionalInformationData(can));
}

// Returns null when the definition cannot be loaded or the page does not open, so callers verify
// the result before using the page.
QQuickItem *TestTechnicalIngredients::openIngredients()
{
    // The definition is loaded when another one is in place, which spares the cases a reload of
    // the menu.
    if (m_pages->source() != QLatin1String(TechnicalPagesHost::ModuleDefinition)
        && !m_pages->load(TechnicalPagesHost::ModuleDefinition))
        return nullptr;
    QQuickItem *body = m_pages->open(MenuItem::ActionSettingsIngredientsItem);
    // Invoked by name on the page's entry, and skipped when the page did not open.
    if (body)
        QMetaObject::invokeMethod(ingredientsEntry(), "init");
    m_root->waitForFrame();
    return body;
}

// The list and the form stand side by side in one row that is moved sideways. Items clicked while
// it moves would be missed, so the helpers wait for its final place.
void TestTechnicalIngredients::waitForSlide()
{
    QQuickItem *body = m_pages->body(MenuItem::ActionSettingsIngredientsItem);
    QQuickItem *slider = TechnicalPagesHost::row(body, "listAndEdition");
    QQuickItem *row = TechnicalPagesHost::row(body, "listAndEditionRow");
    QVERIFY(slider);
    QVERIFY(row);
    bool const list = ingredientsEntry()->property("currentState").toString() == QLatin1String("list_state");
    // The list is in view at x = 0. For the form the row stands one slider width and 20 pixels to
    // the left: with a slider 800 wide the target is -820.
    qreal const target = list ? 0 : -slider->width() - 20;
    QTRY_COMPARE(row->x(), target);
    QVERIFY(m_root->waitForFrame());
}

QQuickItem *TestTechnicalIngredients::form() const
{
    return TechnicalPagesHost::row(m_pages->body(MenuItem::ActionSettingsIngredientsItem), "ingredientEdition");
}

QQuickItem *TestTechnicalIngredients::listRow(int row)
{
    waitForSlide();
    QByteArray const name = "ingredientRow_" + QByteArray::number(row);
    return TechnicalPagesHost::row(m_pages->body(MenuItem::ActionSettingsIngredientsItem), name.constData());
}

void TestTechnicalIngredients::typeOnKeyboard(QString const &typed) { QVERIFY(m_pages->typeOnKeyboard(typed)); }

// Uses the on-screen keyboard in each case, unlike typeInto, which first asks the field. The slide
// is awaited because the form may just have been opened by a click on the list.
void TestTechnicalIngredients::typeInRow(char const *row, QString const &typed)
{
    waitForSlide();
    QQuickItem *item = TechnicalPagesHost::row(form(), row);
    QVERIFY(item);
    QVERIFY(m_root->click(item, QStringLiteral("rowTextField")));
    typeOnKeyboard(typed);
}

QString TestTechnicalIngredients::storedProduct(QString const &column, int id)
{
    return m_pages->stored(
        QStringLiteral("SELECT %1 FROM Canister_Product WHERE id_canister_product = %2").arg(column).arg(id));
}

// The default definition places the page below the products; it lists every ingredient with its icon and
// translated name under the row for a new one, without the form's buttons.
void TestTechnicalIngredients::ingredientsPage()
{
    QQuickItem *body = openIngredients();
    QVERIFY(body);
    MenuItem *page = ingredientsEntry();
    QCOMPARE(page->title(), QStringLiteral("Ingredients"));
    QCOMPARE(page->subtitle(), QStringLiteral("Currently used"));
    QCOMPARE(page->description(), QStringLiteral("Ingredients displayed on end user screen"));
    QCOMPARE(page->iconSource(), QUrl(QStringLiteral("qrc:/com/zt/beverageseditor/gfx/canisterIcon.png")));
    // The parent is compared as a MenuNode, the type that parentMenu is compared in, hence the
    // cast.
    QCOMPARE(page->parentMenu(), qobject_cast<MenuNode *>(m_pages->entry(MenuItem::ActionProductsMenu)));
    // The canisters page keeps its own action.
    QVERIFY(m_pages->entry(MenuItem::ActionDrinkSettingsIngredientsItem) != page);
    QVERIFY(!page->property("saveDiscardVisible").toBool());
    QVERIFY(!page->property("isSaveAsVisible").toBool());
    QStringList const shown = TechnicalPagesHost::visibleTexts(body);
    QVERIFY(shown.contains(QStringLiteral("New ingredient")));
    QVERIFY(!shown.contains(QStringLiteral("No Ingredients")));
    ListModel *products = editor()->canisterProducts();
    for (int row = 0; row < products->rowCount(); ++row) {
        QQuickItem *item = listRow(row);
        QVERIFY(item);
        QCOMPARE(item->property("labelText").toString(), products->at(row)->property("translatedName").toString());
        QCOMPARE(item->property("iconSource").toUrl(),
            QUrl(QStringLiteral("qrc:/com/zt/beverageseditor/gfx/canisterIcon.png")));
    }
    // A tap on the row edits its ingredient.
    QVERIFY(m_root->click(listRow(1)));
    QCOMPARE(toast(), QStringLiteral("Editing ingredient"));
    QCOMPARE(editor()->selectedCanisterProduct(), products->at(1));
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("edition_state"));
    QVERIFY(page->property("saveDiscardVisible").toBool());
    QVERIFY(page->property("isSaveAsVisible").toBool());
    // Going back is allowed while nothing has been changed, and the context title stays empty.
    // ingredientSave checks the opposite for a modified stored ingredient.
    QVERIFY(page->property("isGoBackEnabled").toBool());
    QCOMPARE(page->contextTitle(), QString());
    QVERIFY(RootWindowFixture::isShown(form()));
    waitForSlide();
    QVERIFY(!m_pages->picture(QStringLiteral("ingredients")).isEmpty());
    // Going back also has to drop the editor's selection, not just show the list.
    pageCall("goBack");
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("list_state"));
    QVERIFY(!editor()->selectedCanisterProduct());
}

// An ingredient row is no product row: none warns of an unavailable product or shows the displayed icon.
void TestTechnicalIngredients::ingredientRowsShowNoProductIcons()
{
    QVERIFY(openIngredients());
    ListModel *products = editor()->canisterProducts();
    // Without a row the loop would check nothing and the case would pass.
    QVERIFY(products->rowCount() > 0);
    for (int row = 0; row < products->rowCount(); ++row) {
        QQuickItem *item = listRow(row);
        QVERIFY(item);
        for (char const *icon : { "rowWarningIcon", "rowDisplayedIcon" }) {
            QQuickItem *shown = RootWindowFixture::itemIn(item, QString::fromLatin1(icon));
            // The icon has to exist and be hidden. Testing for existence as well makes a renamed
            // item fail here, instead of passing as not shown.
            QVERIFY2(shown && !RootWindowFixture::isShown(shown), icon);
        }
    }
}

// Save refuses a new ingredient, or one renamed, whose unique name another holds; an unchanged or free name
// saves, with the displayed name.
void TestTechnicalIngredients::ingredientSave_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    // An empty name means that the unique name is not typed at all. "<other>" stands for the name
    // of another ingredient, which is read from the list when the case runs.
    QTest::newRow("unchanged name") << false << QString() << true;
    QTest::newRow("renamed to a free name") << false << "Hazelnut powder" << true;
    QTest::newRow("renamed to another's name") << false << "<other>" << false;
    QTest::newRow("new with a free name") << true << "Vanilla powder" << true;
    QTest::newRow("new with another's name") << true << "<other>" << false;
}

void TestTechnicalIngredients::ingredientSave()
{
    QFETCH(bool, isNew);
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QVERIFY(openIngredients());
    MenuItem *page = ingredientsEntry();
    ListModel *products = editor()->canisterProducts();
    // Rows saved by earlier cases stay in the group, so the checks compare with this count and not
    // with a fixed number.
    int const count = products->rowCount();
    // Taken from row 0, while the stored ingredient that is edited is in row 1, so the name
    // belongs to another one.
    QString const other = products->at(0)->property("name").toString();
    if (name == QLatin1String("<other>"))
        name = other;
    if (isNew) {
        QQuickItem *header
            = TechnicalPagesHost::row(m_pages->body(MenuItem::ActionSettingsIngredientsItem), "listNewButton");
        waitForSlide();
        QVERIFY(m_root->click(header));
        // A new ingredient is in the list from the moment it is created, before it is saved. That
        // is why discarding it has to bring the count down again.
        QCOMPARE(products->rowCount(), count + 1);
    } else {
        QVERIFY(m_root->click(listRow(1), QStringLiteral("rowEditButton")));
    }
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("edition_state"));
    auto *product = editor()->selectedCanisterProduct();
    QVERIFY(product);
    QCOMPARE(product->status(), isNew ? DatabaseObject::New : DatabaseObject::NotModified);
    QString const before = product->name();
    QCOMPARE(TechnicalPagesHost::row(form(), "ingredientDisplayName")->property("label").toString(),
        QStringLiteral("Display name (%1)").arg(m_root->guiManager()->currentLanguage()->name()));
    if (!name.isEmpty())
        typeInRow("ingredientUniqueName", name);
    // The count is part of the text: with 5 ingredients at the start it is "Shown 5". Typing it
    // also makes the row with the unchanged name count as modified.
    typeInRow("ingredientDisplayName", QStringLiteral("Shown ") + QString::number(count));
    // A new ingredient and a modified stored one have different statuses, so the check is for not
    // being unmodified.
    QVERIFY(product->status() != DatabaseObject::NotModified);
    QVERIFY(page->property("pageModified").toBool());
    QCOMPARE(page->contextTitle(), product->translatedName() + " <i>(" + product->readableStatus() + ")</i>");
    // A modified stored ingredient has to be saved or discarded before the page can be left, while
    // a new one leaves the way back open.
    QCOMPARE(page->property("isGoBackEnabled").toBool(), isNew);

    pageCall("save");
    if (!saved) {
        QCOMPARE(toast(), QStringLiteral("An ingredient with same name already exists."));
        QVERIFY(product->status() != DatabaseObject::NotModified);
        // Just a stored ingredient has a row to look at. The refused name must not have reached
        // it, although the object in memory has it.
        if (!isNew)
            QCOMPARE(storedProduct(QStringLiteral("json_extract(data, '$.canister_product.name')"), product->dbId()),
                before);
        pageCall("discard");
        QCOMPARE(products->rowCount(), count);
        // Discarding a new ingredient removes it and returns to the list, while a stored one stays
        // open in the form and goBack is needed to leave it.
        QCOMPARE(page->property("currentState").toString(),
            isNew ? QStringLiteral("list_state") : QStringLiteral("edition_state"));
        pageCall("goBack");
        return;
    }
    QCOMPARE(toast(), QStringLiteral("Ingredient saved"));
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QVERIFY(product->dbId() >= 0);
    QCOMPARE(storedProduct(QStringLiteral("json_extract(data, '$.canister_product.name')"), product->dbId()),
        name.isEmpty() ? before : name);
    // The displayed name is kept apart from the unique name, in the group's translations, so it is
    // asked for by the unique name the ingredient has after saving.
    QCOMPARE(shownName(product->name()), QStringLiteral("Shown ") + QString::number(count));
    QVERIFY(!page->property("pageModified").toBool());
}

// Save As asks a name on the keyboard: one that an ingredient holds is refused, a free one stores a copy under it.
void TestTechnicalIngredients::ingredientSaveAs_data()
{
    QTest::addColumn<bool>("used");
    QTest::newRow("a used name") << true;
    QTest::newRow("a free name") << false;
}

void TestTechnicalIngredients::ingredientSaveAs()
{
    QFETCH(bool, used);
    QVERIFY(openIngredients());
    ListModel *products = editor()->canisterProducts();
    int const count = products->rowCount();
    QString const stored = m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Canister_Product"));
    QVERIFY(m_root->click(listRow(0), QStringLiteral("rowEditButton")));
    QString const source = editor()->selectedCanisterProduct()->name();
    // The free name has the current time in milliseconds in it, so it does not meet a copy stored
    // earlier.
    QString const name = used ? products->at(1)->property("name").toString()
                              : QStringLiteral("Copy %1").arg(QDateTime::currentMSecsSinceEpoch());
    pageCall("saveAs");
    QTRY_VERIFY(keyboard()->isVisible());
    QCOMPARE(keyboard()->property("title").toString(), QStringLiteral("Choose new name"));
    typeOnKeyboard(name);
    if (used) {
        QCOMPARE(toast(), QStringLiteral("A ingredient with same name already exists."));
        QCOMPARE(products->rowCount(), count);
        // The refusal has to leave the list, the table and the selection as they were, so all
        // three are compared.
        QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Canister_Product")), stored);
        QCOMPARE(editor()->selectedCanisterProduct()->name(), source);
        return;
    }
    QCOMPARE(toast(), QStringLiteral("Ingredient saved"));
    QCOMPARE(products->rowCount(), count + 1);
    QCOMPARE(editor()->selectedCanisterProduct()->name(), name);
    QCOMPARE(m_pages->stored(QStringLiteral(
                 "SELECT COUNT(*) FROM Canister_Product WHERE json_extract(data, '$.canister_product.name') = '%1'")
                                 .arg(name)),
        QStringLiteral("1"));
    // The source still has its own row, which shows that the save made a copy and did not rename
    // the ingredient.
    QCOMPARE(m_pages->stored(QStringLiteral(
                 "SELECT COUNT(*) FROM Canister_Product WHERE json_extract(data, '$.canister_product.name') = '%1'")
                                 .arg(source)),
        QStringLiteral("1"));
}

// Discarding a new ingredient deletes it and goes back to the list; discarding a stored one reloads it in the
// form.
void TestTechnicalIngredients::ingredientDiscard()
{
    QVERIFY(openIngredients());
    MenuItem *page = ingredientsEntry();
    ListModel *products = editor()->canisterProducts();
    int const count = products->rowCount();
    QQuickItem *header
        = TechnicalPagesHost::row(m_pages->body(MenuItem::ActionSettingsIngredientsItem), "listNewButton");
    waitForSlide();
    QVERIFY(m_root->click(header));
    QCOMPARE(products->rowCount(), count + 1);
    QCOMPARE(editor()->selectedCanisterProduct()->name(), QStringLiteral("New ingredient"));
    pageCall("discard");
    QCOMPARE(products->rowCount(), count);
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("list_state"));

    QVERIFY(m_root->click(listRow(0), QStringLiteral("rowEditButton")));
    CanisterProduct *product = editor()->selectedCanisterProduct();
    QString const name = product->name();
    QString const type = product->readableType();
    typeInRow("ingredientUniqueName", QStringLiteral("Discarded name"));
    // Chooses a type that differs from the present one: type 1 becomes 2, and another becomes 1.
    // The next line makes sure that the shown name of the type differs too, or the check of the
    // form after the discard would prove nothing.
    product->setType(Canister::LogicalCanisterId(int(product->type()) == 1 ? 2 : 1));
    QVERIFY(product->readableType() != type);
    pageCall("discard");
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("edition_state"));
    // Asked for again, as the discard loads the ingredient anew and the former pointer may no
    // longer be the selected object.
    product = editor()->selectedCanisterProduct();
    QCOMPARE(product->name(), name);
    QCOMPARE(product->status(), DatabaseObject::NotModified);
    QQuickItem *typeRow = TechnicalPagesHost::row(form(), "ingredientType");
    QCOMPARE(typeRow->property("currentValue").toString(), type);
    // The form has to show the loaded name too. Checking the object alone would miss a field that
    // still has the typed text.
    QCOMPARE(TechnicalPagesHost::row(form(), "ingredientUniqueName")->property("textFieldText").toString(), name);
    pageCall("goBack");
}

// The removal of a new ingredient stores again the canisters holding no ingredient: when the file refuses it, the page
// says so and stays on the ingredient; once the file takes it, Discard removes it.
void TestTechnicalIngredients::refusedDiscardKeepsTheNewIngredient()
{
    Canister *empty = canister();
    QVERIFY(empty);
    int const held = empty->productId();
    // With no ingredient in it, this canister is one of those that the discard has to store, which
    // is what makes the refused write matter.
    empty->setProductId(-1);
    // Runs at the end of the function, also when a check fails before that. It allows writes again
    // and gives the canister its ingredient back, since both would spoil the later cases.
    auto restore = qScopeGuard([this, empty, held] {
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Canister"), false));
        empty->setProductId(held);
    });
    QVERIFY(openIngredients());
    MenuItem *page = ingredientsEntry();
    ListModel *products = editor()->canisterProducts();
    int const count = products->rowCount();
    waitForSlide();
    QVERIFY(m_root->click(
        TechnicalPagesHost::row(m_pages->body(MenuItem::ActionSettingsIngredientsItem), "listNewButton")));
    CanisterProduct *created = editor()->selectedCanisterProduct();
    QVERIFY(created);
    // Writes are refused after the new ingredient was created, so the discard is the step that
    // meets the refusal.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Canister")));
    pageCall("discard");
    QVERIFY(m_pages->toasted(QStringLiteral("Failed to restore previous settings")));
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("edition_state"));
    // The same object has to stay selected and in the list, so the user can try again without
    // losing the ingredient.
    QCOMPARE(editor()->selectedCanisterProduct(), created);
    QCOMPARE(products->rowCount(), count + 1);
    QCOMPARE(empty->productId(), -1);

    // The second discard runs the same path with writes allowed, which shows that the failed one
    // left nothing half done.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Canister"), false));
    pageCall("discard");
    QCOMPARE(products->rowCount(), count);
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("list_state"));
}

// Duplicate edits a copy; delete asks first and removes the ingredient from the group.
void TestTechnicalIngredients::ingredientDuplicateAndDelete()
{
    QVERIFY(openIngredients());
    MenuItem *page = ingredientsEntry();
    ListModel *products = editor()->canisterProducts();
    int const count = products->rowCount();
    QString const source = products->at(0)->property("name").toString();
    QVERIFY(m_root->click(listRow(0), QStringLiteral("rowDuplicateButton")));
    QCOMPARE(toast(), QStringLiteral("Ingredient duplicated"));
    QCOMPARE(products->rowCount(), count + 1);
    QCOMPARE(page->property("currentState").toString(), QStringLiteral("edition_state"));
    CanisterProduct *copy = editor()->selectedCanisterProduct();
    QVERIFY(copy);
    // The copy is in the list but not yet stored; it gets its row in the group with the save
    // below.
    QCOMPARE(copy->status(), DatabaseObject::New);
    typeInRow("ingredientUniqueName", QStringLiteral("Duplicated powder"));
    pageCall("save");
    QCOMPARE(toast(), QStringLiteral("Ingredient saved"));
    // Read after the save, which is what gives the copy its id in the group.
    int const id = copy->dbId();
    QCOMPARE(storedProduct(QStringLiteral("json_extract(data, '$.canister_product.name')"), id),
        QStringLiteral("Duplicated powder"));
    pageCall("goBack");

    // The copy is found by its id, so the case does not depend on the place the list gives it.
    int row = -1;
    for (int i = 0; i < products->rowCount(); ++i) {
        if (products->at(i)->property("dbId").toInt() == id)
            row = i;
    }
    QVERIFY(row >= 0);
    QVERIFY(m_root->click(listRow(row), QStringLiteral("rowDeleteButton")));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Confirm delete"));
    QCOMPARE(text(confirmDialog()),
        QStringLiteral(
            "This ingredient may be used in other configurations. Are you sure to delete this ingredient ?"));
    // Cancelled first to show that the question alone deletes nothing, then asked again and
    // confirmed.
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("cancelButton")));
    QCOMPARE(products->rowCount(), count + 1);
    QVERIFY(m_root->click(listRow(row), QStringLiteral("rowDeleteButton")));
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QCOMPARE(toast(), QStringLiteral("Ingredient deleted"));
    QCOMPARE(products->rowCount(), count);
    QCOMPARE(
        m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Canister_Product WHERE id_canister_product = %1").arg(id)),
        QStringLiteral("0"));
    // The ingredient that was copied is still in the first row, so the deletion took the copy and
    // not its source.
    QCOMPARE(products->at(0)->property("name").toString(), source);
}

// The type comes from the dialog of the kinds, the image from the images folder (removed again by its button), the
// values and texts from the nutrition dialog; Save stores them all in the group. Hiding the form closes its
// dialogs.
void TestTechnicalIngredients::ingredientTypeImageAndNutrition()
{
    QVERIFY(openIngredients());
    QVERIFY(m_root->click(listRow(0), QStringLiteral("rowEditButton")));
    CanisterProduct *product = editor()->selectedCanisterProduct();
    QVERIFY(product);
    QQuickItem *typeRow = TechnicalPagesHost::row(form(), "ingredientType");
    QCOMPARE(typeRow->property("currentValue").toString(), product->readableType());
    QCOMPARE(typeRow->property("label").toString(), QStringLiteral("Type : "));
    // A type other than the present one, 2 for type 1 and 1 otherwise, so that choosing it is a
    // real change. The same number is used as the row in the list of kinds.
    int const choice = int(product->type()) == 1 ? 2 : 1;
    waitForSlide();
    QVERIFY(m_root->click(typeRow, QStringLiteral("rowComboBox")));
    QQuickItem *list = m_root->item(QStringLiteral("globalStringListDialog"));
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(), QStringLiteral("Choose Ingredient type"));
    QQuickItem *entry = nullptr;
    // The assignment inside the lambda keeps the item that was found, and null counts as not yet
    // there. The entries can appear later than the dialog, so it is tried for up to 5 seconds.
    QVERIFY(QTest::qWaitFor(
        [&] { return (entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(choice))); }, 5000));
    QVERIFY(m_root->click(entry));
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(int(product->type()), choice);
    QCOMPARE(product->readableType(), CanisterProduct::logicalIdsToType().at(choice));
    QCOMPARE(product->status(), DatabaseObject::Modified);

    QQuickItem *nutrition = TechnicalPagesHost::row(form(), "ingredientNutritionDialog");
    waitForSlide();
    QVERIFY(m_root->click(form(), QStringLiteral("ingredientNutritionButton")));
    QVERIFY(RootWindowFixture::isShown(nutrition));
    QCOMPARE(nutrition->property("title").toString(), QStringLiteral("Nutritional Ingredient's properties"));
    QCOMPARE(nutrition->property("ingredient").value<QObject *>(), product);
    QVERIFY(m_root->waitForFrame());
    // Entry 0 gets 123, which is looked for as nutritional_information[0] in the stored data after
    // the save.
    typeOnKeypad(TechnicalPagesHost::row(nutrition, "ingredientNutrition0"), QStringLiteral("123"));
    QQuickItem *components = TechnicalPagesHost::row(nutrition, "ingredientComponentsDialog");
    QVERIFY(m_root->click(nutrition, QStringLiteral("ingredientComponentsButton")));
    QVERIFY(RootWindowFixture::isShown(components));
    typeInto(TechnicalPagesHost::row(components, "ingredientsText"), QStringLiteral("roasted barley"));
    QVERIFY(m_root->click(components, QStringLiteral("confirmButton")));
    QVERIFY(m_root->click(nutrition, QStringLiteral("confirmButton")));
    QVERIFY(!nutrition->isVisible());
    QCOMPARE(product->ingredientsListString(), QStringLiteral("roasted barley"));

    QQuickItem *images = TechnicalPagesHost::row(form(), "ingredientImageDialog");
    QCOMPARE(images->property("rootFolder").toString(),
        m_root->environment()->rootContext()->contextProperty("ImagesFolderPath").toString());
    QVERIFY(!images->property("usbVisible").toBool());
    QString const folder = images->property("rootFolder").toString();
    // The folder and the picture have to exist before the dialog is opened, so that the file is in
    // the list it shows. The size of 90 x 22 is what the form has to show later.
    QVERIFY(QDir().mkpath(folder));
    QString const file = QDir(folder).filePath(QStringLiteral("Ingredient.png"));
    QImage image(90, 22, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QVERIFY(image.save(file));
    QVERIFY(m_root->click(form(), QStringLiteral("ingredientImageArea")));
    QVERIFY(RootWindowFixture::isShown(images));
    QCOMPARE(images->property("title").toString(), QStringLiteral("Choose an image for ingredient ") + product->name());
    QQuickItem *fileEntry = nullptr;
    // The files can be listed after the dialog has opened, so the first entry is awaited before
    // the entries are searched.
    QTRY_VERIFY(RootWindowFixture::itemIn(images, QStringLiteral("fileEntry0")));
    // Goes through fileEntry0, fileEntry1 and so on until the file is found or an entry is
    // missing. The folder may have other files, so the position is not assumed.
    for (int index = 0; !fileEntry && RootWindowFixture::itemIn(images, QStringLiteral("fileEntry%1").arg(index));
         ++index) {
        QQuickItem *line = RootWindowFixture::itemIn(images, QStringLiteral("fileEntry%1").arg(index));
        if (TechnicalPagesHost::visibleTexts(line).contains(QStringLiteral("Ingredient.png")))
            fileEntry = line;
    }
    QVERIFY(fileEntry);
    QVERIFY(m_root->click(fileEntry));
    QVERIFY(m_root->click(images, QStringLiteral("okButton")));
    QTRY_VERIFY(!images->isVisible());
    // The canonical path resolves links in the folder's path, so the URL matches the one the
    // dialog gives. It needs an existing file, as Qt returns an empty path otherwise.
    QUrl const picture = QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath());
    QCOMPARE(product->image(), picture);
    QTRY_COMPARE(
        text(TechnicalPagesHost::row(form(), "ingredientImageSize")), QStringLiteral("current size ( 90 x 22 )"));
    QVERIFY(TechnicalPagesHost::row(form(), "removeIngredientImage")->isEnabled());
    QQuickItem *preview = TechnicalPagesHost::row(form(), "ingredientImage");
    QTRY_COMPARE(preview->property("source").toUrl(), picture);
    // A picture that does not load leaves the kind's image in its place.
    product->setImage(QUrl::fromLocalFile(m_root->rootPath() + QStringLiteral("/missing.png")));
    QTRY_COMPARE(
        preview->property("source").toUrl(), QUrl(QStringLiteral("qrc:/com/zt/beverageseditor/gfx/canisterIcon.png")));
    // The warning about the missing file is expected here. It is awaited before it is cleared,
    // because one that came later would fail the cleanup of this case.
    QTRY_VERIFY(m_root->warnings().text().contains(QStringLiteral("missing.png")));
    m_root->clearWarnings();
    // The valid picture is put back, so that the save below stores it and not the missing one.
    product->setImage(picture);
    // Saved with its type and picture.
    pageCall("save");
    QCOMPARE(toast(), QStringLiteral("Ingredient saved"));
    int const id = product->dbId();
    QCOMPARE(
        storedProduct(QStringLiteral("json_extract(data, '$.canister_product.type')"), id), QString::number(choice));
    // Gives 1 when the brand column has data and 0 when it is empty or null, since ifnull turns a
    // missing length into 0.
    QCOMPARE(storedProduct(QStringLiteral("ifnull(length(brand), 0) > 0"), id), QStringLiteral("1"));
    QCOMPARE(storedProduct(QStringLiteral("json_extract(data, '$.canister_product.ingredients')"), id),
        QStringLiteral("roasted barley"));
    QCOMPARE(storedProduct(QStringLiteral(
                               "json_extract(data, '$.canister_product.nutritional_information[0].nutritional_value')"),
                 id),
        QStringLiteral("123"));
    // Hiding the form closes its dialogs.
    QVERIFY(m_root->click(form(), QStringLiteral("ingredientImageArea")));
    QVERIFY(RootWindowFixture::isShown(images));
    pageCall("goBack");
    QVERIFY(!images->isVisible());
    QVERIFY(m_root->click(listRow(0), QStringLiteral("rowEditButton")));
    waitForSlide();
    QVERIFY(m_root->click(form(), QStringLiteral("removeIngredientImage")));
    // Removing the picture changes the ingredient in memory and disables the button. The stored
    // picture goes with the save below, after which the brand column is empty.
    QCOMPARE(product->image(), QUrl());
    QCOMPARE(product->status(), DatabaseObject::Modified);
    QVERIFY(!TechnicalPagesHost::row(form(), "removeIngredientImage")->isEnabled());
    pageCall("save");
    QCOMPARE(toast(), QStringLiteral("Ingredient saved"));
    QCOMPARE(storedProduct(QStringLiteral("ifnull(length(brand), 0) > 0"), id), QStringLiteral("0"));
    pageCall("goBack");
}

// The macro supplies the program's entry point for this class. The moc output is included after it
// because a class with Q_OBJECT is declared in this source file and not in a header.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalIngredients)
#include "tst_technicalingredients.moc"
