/*
 * Drives the cup type page through clicks and its on-screen dialogs, then compares three views of
 * the result: the QML items, the editor's objects and the rows stored in the group. One root
 * window and one editor serve the whole run, so a case that changes cup types, settings or turrets
 * puts them back, and cleanup() closes dialogs and returns the page to its list. Most cases start
 * with openPage(), reach a row or the form through the helpers, trigger the page's save, discard
 * or saveAs, and read the database with the stored...() helpers. The last two cases leave the page
 * aside and build the slider component over objects of their own.
 */
#include "ConfigurationGroupFixture.h"
#include "MachineContentGroup.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"
#include "TechnicalUser.h"

#include "BeveragesEditor.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CupType.h"
#include "configuration/CupTypeSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TechnicalSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/DatabaseObject.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/ServiceMenuTree.h"
#include "product/RecipeCustomization.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/Recipe.h"
#include "translation/TranslationsManager.h"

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

QString const Components = QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/");
QString const DefaultIcon = QStringLiteral("qrc:/com/zt/beverageseditor/gfx/default_beverage.png");
int const ConfigurationId = ConfigurationGroupFixture::FirstConfigurationId;
// The customisation kind of the cup sizes as the group stores it.
int const CupSizeKind = int(RecipeCustomization::CupSize);

// The n-th cup type of the first configuration.
QString nthCupType(int n)
{
    // A subquery rather than a fixed id, so the statements work whatever ids the group gave. The
    // offset counts from zero; past the last row the subquery is NULL, and an UPDATE comparing
    // with it changes nothing.
    return QStringLiteral("(SELECT id_cup_type FROM Cup_Type WHERE id_configuration = %1 ORDER BY id_cup_type LIMIT 1 "
                          "OFFSET %2)")
        .arg(ConfigurationId)
        .arg(n);
}

// Position 0 here has to be the cup type that nthCupType(0) finds: cupTypeStatements() gives that
// one 8 oz and an icon, and the cases look for both under this name. The same holds for position
// 1, with 12 oz and no icon.
QString const SmallCup = MachineContentGroup::cupTypeNames().at(0);
QString const LargeCup = MachineContentGroup::cupTypeNames().at(1);

// Over the machine-content group: its two cup types at 8 oz with an icon and at 12 oz without one, the display
// settings with the icon shown, the name hidden and ounces, and a cup-size customisation on every recipe.
QStringList cupTypeStatements()
{
    // The cases rely on these values as their starting point: storedSettings() reads "1|0|0" from
    // them, and the cup type without an icon is what editionIcon() needs. The last statement turns
    // the customisation with the lowest id into a cup size, which cupSizeRemovalQuestion() later
    // removes.
    return { QStringLiteral("UPDATE Cup_Type SET quantity = 8, icon_source = '%1' WHERE id_cup_type = %2")
                 .arg(ConfigurationGroupFixture::pictureBase64(0), nthCupType(0)),
        QStringLiteral("UPDATE Cup_Type SET quantity = 12, icon_source = NULL WHERE id_cup_type = %1")
            .arg(nthCupType(1)),
        QStringLiteral(
            "UPDATE Cup_Type_Settings SET show_icon = 1, show_name = 0, unit = 0 WHERE id_configuration = %1")
            .arg(ConfigurationId),
        QStringLiteral(
            "UPDATE Customization SET value_type = %1 WHERE id_customization = (SELECT MIN(id_customization) "
            "FROM Customization)")
            .arg(CupSizeKind) };
}

QString text(QObject *item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

} // namespace

// The cup-type page of the product editor (list with the display settings, turrets on Tamber, the form of one
// cup type) and the cup-size slider component, in the program's root window over the editor.
class TestTechnicalCupTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void cupTypesPage();
    void availability_data();
    void availability();
    void cupSizeRemovalQuestion();
    void listSettings_data();
    void listSettings();
    void turretsOnTamber_data();
    void turretsOnTamber();
    void rowActions_data();
    void rowActions();
    void editionNamesAndQuantity_data();
    void editionNamesAndQuantity();
    void editionIcon();
    void discard_data();
    void discard();
    void saveAs_data();
    void saveAs();
    void emptyList();
    void sliderRows_data();
    void sliderRows();
    void alternativeColumn();

private:
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    // The root context of the window's engine, where the availability and turret cases replace
    // isModelTamber for a while.
    QQmlContext *rootContext() const { return qmlEngine(m_root->window())->rootContext(); }
    QQuickItem *keypad() const { return m_root->item(QStringLiteral("globalKeypad")); }
    QQuickItem *keyboard() const { return m_root->item(QStringLiteral("globalKeyboard")); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *stringList() const { return m_root->item(QStringLiteral("globalStringListDialog")); }
    QString toast() const { return m_pages->toast(); }

    // The cup-type page of the default definition, open on its list; its body.
    QQuickItem *openPage();
    MenuItem *page() const { return m_pages->entry(MenuItem::ActionDrinkSettingsCupTypeItem); }
    QQuickItem *body() const { return m_pages->body(MenuItem::ActionDrinkSettingsCupTypeItem); }
    QQuickItem *list() const { return TechnicalPagesHost::row(body(), "cupTypeList"); }
    QQuickItem *form() const { return TechnicalPagesHost::row(body(), "cupTypeEdition"); }
    QString state() const { return page()->property("currentState").toString(); }
    // Calls the page's signal by name, as in save, discard, saveAs or goBack. The page lives in
    // the test's thread, so the call is direct and directly connected handlers have run when it
    // returns. The result is dropped: a misspelt name shows up in the checks that follow.
    void pageCall(char const *signal) { QMetaObject::invokeMethod(page(), signal); }
    // Waits for the list and the form to end their slide.
    void waitForSlide();
    QQuickItem *listRow(int row);
    int rowOf(CupType const *cupType) const;
    CupType *cupTypeNamed(QString const &name) const;
    // Picks the entry of that label in a combo row's list dialog.
    void choose(QQuickItem *row, QString const &label);
    void typeOnKeyboard(QString const &typed);
    void typeInRow(char const *row, QString const &typed);
    void typeOnKeypad(QQuickItem *row, QString const &typed);
    void confirm(bool accepted);
    // The settings' save asks nothing once no recipe has a cup-size customisation.
    [[nodiscard]] bool removeCupSizeCustomizations()
    {
        // Works on the editor's recipes, not on the group: their stored rows stay until a recipe
        // is saved. Cases that save settings call it first, so that they also pass when run alone.
        return editor()->removeAllRecipeCustomizations(RecipeCustomization::CupSize);
    }
    QString storedCupType(QString const &column, int id);
    QString storedSettings();
    QString storedTurrets();
    // The recipes' cup-size customisations in the group, of every recipe or of the one named.
    QString storedCupSizeCustomizations(QString const &recipe = QString());
    // The cup-size component in the root window over a customisation and a recipe.
    std::unique_ptr<QQuickItem> createCustomization(RecipeCustomization *customization, Recipe *recipe);

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Ids for the SQL reads and the turrets. The objects themselves are looked up by name in each
    // case, because emptyList() makes the editor load its catalogue again.
    int m_small = -1;
    int m_large = -1;
};

void TestTechnicalCupTypes::initTestCase()
{
    RootWindowOptions options;
    // The order counts: the cup type updates apply to rows of the machine-content group, so they
    // come after it.
    options.group = [](ConfigurationGroupFixture &group) {
        MachineContentGroup::apply(group);
        group.statements += cupTypeStatements();
        // No beverage in the quick selection: a recipe's save is refused only where a case takes every code.
        group.statements << QStringLiteral("DELETE FROM QuickSelection_ProductCustomization")
                         << QStringLiteral("DELETE FROM QuickSelection_ProductOffset");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(editor());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    // Showing the editor loads its catalogue, as emptyList() also uses; the lookups by name below
    // need it loaded.
    editor()->setVisible(true);
    QVERIFY(editor()->productsAndRecipesLoaded());
    CupType *small = cupTypeNamed(SmallCup);
    CupType *large = cupTypeNamed(LargeCup);
    QVERIFY(small);
    QVERIFY(large);
    m_small = small->dbId();
    m_large = large->dbId();
    // The turrets hold the two cup types, the large one in the first.
    QVERIFY(configuration()->saveCupTypeInTurret(m_large, m_small));
    QCOMPARE(configuration()->cupTypeInTurret1()->name(), LargeCup);
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // The technician's pages: the tree keeps the user when it starts again (after a translation save).
    bool loggedIn = false;
    // Users without a password are passed over. If no technician with a password exists, loggedIn
    // stays false and the start fails here instead of later on a page that did not open.
    for (TechnicalUser const *user : configuration()->technicalSettings()->users()) {
        if (user->id() == TechnicalUser::Technician && !user->password().isEmpty())
            loggedIn = m_pages->tree()->logWithPassword(user->password());
    }
    QVERIFY(loggedIn);
    QCOMPARE(m_pages->tree()->currentUser()->id(), int(TechnicalUser::Technician));
    // From here on a warning belongs to the case during which it appears, as cleanup() checks
    // after each one.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalCupTypes::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalCupTypes::cleanup()
{
    // Runs after each data row, failed ones included. Dialogs go first, since one left open would
    // cover the page for the next case; the null checks cover a start that failed before the
    // dialogs existed.
    for (QQuickItem *dialog : { keypad(), keyboard(), confirmDialog(), stringList() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    // Going back leaves the edits in the cup type, so the cases undo those themselves.
    if (page() && state() != QLatin1String("list_state"))
        pageCall("goBack");
    // Settings left changed by a failed case go back to the stored ones.
    if (list())
        QMetaObject::invokeMethod(list(), "init");
    // Pending events are handled before the warnings are read, so that a late warning counts
    // against the case that caused it.
    RootWindowFixture::processEvents();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Loads the default definition again only when another one is in place. The two init calls bring
// the page and its list back to the stored state, so a case does not inherit edits from the one
// before. Returns null when the load or the opening fails, which the callers check.
QQuickItem *TestTechnicalCupTypes::openPage()
{
    if (m_pages->source() != QLatin1String(TechnicalPagesHost::ModuleDefinition)
        && !m_pages->load(TechnicalPagesHost::ModuleDefinition))
        return nullptr;
    QQuickItem *opened = m_pages->open(MenuItem::ActionDrinkSettingsCupTypeItem);
    if (opened) {
        QMetaObject::invokeMethod(page(), "init");
        QMetaObject::invokeMethod(list(), "init");
    }
    m_root->waitForFrame();
    return opened;
}

// Clicks go to positions on screen, so an item hit during the slide could be missed. As in the
// other void helpers, a failed check leaves the helper alone: the case is marked as failed but
// goes on with its next line.
void TestTechnicalCupTypes::waitForSlide()
{
    QQuickItem *slider = TechnicalPagesHost::row(body(), "listAndEdition");
    QQuickItem *row = TechnicalPagesHost::row(body(), "listAndEditionRow");
    QVERIFY(slider);
    QVERIFY(row);
    // List and form sit side by side in one row that moves sideways. With a slider 1000 wide the
    // row rests at 0 for the list and at -1020 for the form.
    qreal const target = state() == QLatin1String("list_state") ? 0 : -slider->width() - 20;
    QTRY_COMPARE(row->x(), target);
    QVERIFY(m_root->waitForFrame());
}

QQuickItem *TestTechnicalCupTypes::listRow(int row)
{
    waitForSlide();
    // Kept in a variable because the wait below uses its characters on each try.
    QByteArray const name = "cupTypeRow_" + QByteArray::number(row);
    QQuickItem *item = nullptr;
    // The view may create its rows later than the model changes, hence the wait of up to five
    // seconds. Its result is dropped on purpose: after a timeout item is still null, and that is
    // what the caller gets.
    static_cast<void>(
        QTest::qWaitFor([&] { return (item = TechnicalPagesHost::row(list(), name.constData())); }, 5000));
    return item;
}

int TestTechnicalCupTypes::rowOf(CupType const *cupType) const
{
    // Reads the same list property the cases take their counts from, so the index matches the
    // number in the row's object name. The pointer is compared and not followed, so a cup type
    // that was just deleted may be passed; it gives -1.
    QQmlListReference const cupTypes(editor(), "cupTypeList");
    for (int row = 0; row < cupTypes.count(); ++row) {
        if (cupTypes.at(row) == cupType)
            return row;
    }
    return -1;
}

CupType *TestTechnicalCupTypes::cupTypeNamed(QString const &name) const
{
    // Takes the first cup type of that name, or null. Names are compared exactly and are the
    // unique ones, not the translated ones shown in the rows.
    QQmlListReference const cupTypes(editor(), "cupTypeList");
    for (int row = 0; row < cupTypes.count(); ++row) {
        auto *cupType = qobject_cast<CupType *>(cupTypes.at(row));
        if (cupType && cupType->name() == name)
            return cupType;
    }
    return nullptr;
}

void TestTechnicalCupTypes::choose(QQuickItem *row, QString const &label)
{
    QVERIFY(row);
    QVERIFY(m_root->click(row, QStringLiteral("comboArea")));
    QTRY_VERIFY(stringList()->isVisible());
    // The dialog is shared by the combo rows, so its title proves that it was opened for this one.
    QCOMPARE(stringList()->property("title").toString(), row->property("dialogTitle").toString());
    // The entries are named by position, so the label is first turned into its index. A label that
    // is not offered fails with the whole list in the message.
    int const index = stringList()->property("model").toStringList().indexOf(label);
    QVERIFY2(index >= 0, qPrintable(stringList()->property("model").toStringList().join(QLatin1Char('|'))));
    // Filled by the wait: the entry may not exist yet when the dialog becomes visible.
    QQuickItem *entry = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (entry = RootWindowFixture::itemIn(stringList(), QStringLiteral("listEntry%1").arg(index))); },
        5000));
    QVERIFY(m_root->click(entry));
    QTRY_VERIFY(!stringList()->isVisible());
}

void TestTechnicalCupTypes::typeOnKeyboard(QString const &typed) { QVERIFY(m_pages->typeOnKeyboard(typed)); }

void TestTechnicalCupTypes::typeInRow(char const *row, QString const &typed)
{
    // The form has to be at rest before its text field is clicked. The field opens the shared
    // keyboard, which typeOnKeyboard() then fills and confirms.
    waitForSlide();
    QQuickItem *item = TechnicalPagesHost::row(form(), row);
    QVERIFY(item);
    QVERIFY(m_root->click(item, QStringLiteral("rowTextField")));
    typeOnKeyboard(typed);
}

void TestTechnicalCupTypes::typeOnKeypad(QQuickItem *row, QString const &typed)
{
    QVERIFY(row);
    QVERIFY(m_root->click(row, QStringLiteral("pickerValue")));
    QTRY_VERIFY(keypad()->isVisible());
    // The text is set at once instead of key by key; enter then takes the usual path, so the
    // quantity's limit still applies: "75" ends as 50.
    keypad()->setProperty("text", typed);
    RootWindowFixture::call(keypad(), "enter");
    QTRY_VERIFY(!keypad()->isVisible());
}

void TestTechnicalCupTypes::confirm(bool accepted)
{
    // Waits for the question first and for its end afterwards, so that the caller checks the state
    // after the answer and not during it.
    QTRY_VERIFY(confirmDialog()->isVisible());
    QVERIFY(
        m_root->click(confirmDialog(), accepted ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QTRY_VERIFY(!confirmDialog()->isVisible());
}

QString TestTechnicalCupTypes::storedCupType(QString const &column, int id)
{
    // The column is put into the statement as it stands, so an expression works too, such as
    // COUNT(*) or name || '|' || quantity.
    return m_pages->stored(QStringLiteral("SELECT %1 FROM Cup_Type WHERE id_cup_type = %2").arg(column).arg(id));
}

QString TestTechnicalCupTypes::storedSettings()
{
    // The columns come back joined by a bar: "1|0|0" means icon shown, name hidden and ounces, and
    // "1|0|1" the same with millilitres.
    return m_pages->stored(
        QStringLiteral("SELECT show_icon, show_name, unit FROM Cup_Type_Settings WHERE id_configuration = %1")
            .arg(ConfigurationId));
}

QString TestTechnicalCupTypes::storedTurrets()
{
    // The turrets are not columns but two ids inside a JSON record of the configuration. The
    // result reads first turret, bar, second turret.
    return m_pages->stored(QStringLiteral("SELECT json_extract(data, '$.cupTypeTurret1'), json_extract(data, "
                                          "'$.cupTypeTurret2') FROM Json_Persistent_Settings WHERE module LIKE "
                                          "'%cupDispenserSettings' AND id_configuration = %1")
                               .arg(ConfigurationId));
}

QString TestTechnicalCupTypes::storedCupSizeCustomizations(QString const &recipe)
{
    // Counts links between recipes and customisations, so one customisation used by three recipes
    // counts as three. The name goes into the statement unescaped and must not contain a quote.
    QString const named = recipe.isEmpty() ? QString() : QStringLiteral(" AND Recipe.name = '%1'").arg(recipe);
    return m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe JOIN Customization USING "
                                          "(id_customization) JOIN Recipe USING (id_recipe) WHERE value_type = %1%2")
                               .arg(CupSizeKind)
                               .arg(named));
}

// The default definition places the page in the machine content; its list shows each cup type with its icon and
// name under the row for a new one and the display settings as stored, without the turrets.
void TestTechnicalCupTypes::cupTypesPage()
{
    QQuickItem *opened = openPage();
    QVERIFY(opened);
    MenuItem *entry = page();
    QCOMPARE(entry->title(), QStringLiteral("Cup Types"));
    QCOMPARE(entry->subtitle(), QStringLiteral("Cup sizes management"));
    QCOMPARE(entry->iconSource(), QUrl(QStringLiteral("qrc:/com/zt/beverageseditor/gfx/cupTypeIcon.png")));
    QCOMPARE(entry->parentMenu(), qobject_cast<MenuNode *>(m_pages->entry(MenuItem::ActionMachineContentMenu)));
    QVERIFY(entry->property("saveDiscardVisible").toBool());
    // Save As belongs to the form of one cup type; rowActions() checks that it appears there and
    // goes away again with the list.
    QVERIFY(!entry->property("isSaveAsVisible").toBool());
    QVERIFY(!entry->property("pageModified").toBool());
    QCOMPARE(entry->contextTitle(), QString());

    QStringList const shown = TechnicalPagesHost::visibleTexts(opened);
    for (char const *expected : { "Show Icon in customization choice screen",
             "Show Name in customization choice screen", "Unit", "oz", "New Cup Type" })
        QVERIFY2(shown.contains(QLatin1String(expected)), qPrintable(shown.join(QLatin1Char('|'))));
    for (QString const &name : { SmallCup, LargeCup })
        QVERIFY2(shown.contains(name), qPrintable(name));
    for (char const *absent : { "Cup type in turret 1", "Cup type in turret 2", "No Cup" })
        QVERIFY2(!shown.contains(QLatin1String(absent)), absent);
    QVERIFY(TechnicalPagesHost::row(list(), "cupTypeIconVisible")->property("checked").toBool());
    QVERIFY(!TechnicalPagesHost::row(list(), "cupTypeNameVisible")->property("checked").toBool());

    QQmlListReference const cupTypes(editor(), "cupTypeList");
    QCOMPARE(cupTypes.count(), 2);
    // The rows have to follow the editor's list in order, because rowOf() and listRow() rely on
    // the two indexes being the same.
    for (int row = 0; row < cupTypes.count(); ++row) {
        auto *cupType = qobject_cast<CupType *>(cupTypes.at(row));
        QQuickItem *item = listRow(row);
        QVERIFY(item);
        QCOMPARE(item->property("labelText").toString(), cupType->translatedName());
        QCOMPARE(item->property("iconSource").toUrl(), cupType->iconSource());
    }
    // The stored icon comes from the group; the cup type without one shows none, its name in line with the others.
    QObject *icon = listRow(rowOf(cupTypeNamed(SmallCup)))->property("icon").value<QObject *>();
    // The picture may still be loading when its row already exists, so the status is waited for.
    QTRY_COMPARE(icon->property("status").toInt(), 1);
    QVERIFY(listRow(rowOf(cupTypeNamed(LargeCup)))->property("iconSource").toUrl().isEmpty());
    // The labels sit in different rows, so their positions are compared in scene coordinates. A
    // missing label gives -1, which the check for a positive value below catches.
    auto labelX = [this](QString const &name) {
        auto *label = listRow(rowOf(cupTypeNamed(name)))->property("label").value<QQuickItem *>();
        return label ? label->mapToScene(QPointF()).x() : -1.0;
    };
    QVERIFY(labelX(SmallCup) > 0);
    QCOMPARE(labelX(LargeCup), labelX(SmallCup));
    QVERIFY(!m_pages->picture(QStringLiteral("cuptypes")).isEmpty());
}

// Available with a configuration; on Tamber only with the two cup turrets, asking for a configuration otherwise.
void TestTechnicalCupTypes::availability_data()
{
    QTest::addColumn<bool>("tamber");
    QTest::addColumn<bool>("dualCup");
    QTest::addColumn<bool>("available");
    // The condition amounts to "not Tamber, or dual cup": the first row passes although it has no
    // turrets, and the last one is the single combination that fails.
    QTest::newRow("other model without turrets") << false << false << true;
    QTest::newRow("Tamber with turrets") << true << true << true;
    QTest::newRow("Tamber without turrets") << true << false << false;
}

void TestTechnicalCupTypes::availability()
{
    QFETCH(bool, tamber);
    QFETCH(bool, dualCup);
    QFETCH(bool, available);
    PhysicalMachine *machine = configuration()->physicalMachine();
    // The machine and the context property are shared with the later cases. The guard puts both
    // back on each way out, including the early return of a failed check.
    bool const dual = machine->hasDualCup();
    QVariant const model = rootContext()->contextProperty(QStringLiteral("isModelTamber"));
    auto restore = qScopeGuard([this, machine, dual, model] {
        machine->setHasDualCup(dual);
        rootContext()->setContextProperty(QStringLiteral("isModelTamber"), model);
    });
    machine->setHasDualCup(dualCup);
    rootContext()->setContextProperty(QStringLiteral("isModelTamber"), tamber);
    QTRY_COMPARE(page()->availabilityCondition(), available);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    // Called directly, so the message is checked in the rows where the page is available as well.
    page()->availabilityError();
    QCOMPARE(toast(), QStringLiteral("Please select a configuration"));
}

// With cup-size customisations anywhere, saving the settings asks first: cancelled, nothing is stored; confirmed,
// they go from every recipe with the settings stored. Without any, the save asks nothing.
void TestTechnicalCupTypes::cupSizeRemovalQuestion()
{
    // Test functions run in the order of their declaration. This one needs the cup-size
    // customisations still in the editor, so it stands before the cases that call
    // removeCupSizeCustomizations().
    QVERIFY(openPage());
    QString const customizations = storedCupSizeCustomizations();
    QVERIFY(customizations.toInt() > 0);
    QCOMPARE(storedCupSizeCustomizations(QStringLiteral("Milk Recipe")), QStringLiteral("1"));
    QVERIFY(editor()->anyRecipeCustomizations(RecipeCustomization::CupSize));
    QString const settings = storedSettings();
    QCOMPARE(settings, QStringLiteral("1|0|0"));
    QQuickItem *nameRow = TechnicalPagesHost::row(list(), "cupTypeNameVisible");
    // Switches the name from hidden to shown, so the pending settings are "1|1|0" against the
    // stored "1|0|0". The refusal and the retry below still carry this one edit.
    QVERIFY(m_root->click(nameRow, QStringLiteral("rowCheckBox")));
    QVERIFY(page()->property("pageModified").toBool());

    pageCall("save");
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Confirm deletion"));
    QCOMPARE(
        text(confirmDialog()), QStringLiteral("All cup size customizations will be erased. Do you want to continue ?"));
    // Cancelling has to keep three things: the stored settings, the customisations in the editor
    // and in the group, and the edit on the page.
    confirm(false);
    QCOMPARE(storedSettings(), settings);
    QCOMPARE(storedCupSizeCustomizations(), customizations);
    QVERIFY(editor()->anyRecipeCustomizations(RecipeCustomization::CupSize));
    QVERIFY(page()->property("pageModified").toBool());

    // With every quick-selection code taken each recipe's save is refused: the settings wait, still modified, and
    // the recipes keep their stored rows.
    quickselection::QuickSelectionManager *codes
        = editor()->configuration()->generalSettings()->quickSelectionManager();
    // The number of used codes is shared with the whole editor. It is kept here and put back by
    // the guard if a check below fails, since with every code taken later cases could not save a
    // recipe.
    int const used = codes->usedCodes();
    codes->setUsedCodes(quickselection::QuickSelectionManager::codesLimit());
    auto freeCodes = qScopeGuard([codes, used] { codes->setUsedCodes(used); });
    pageCall("save");
    confirm(true);
    // The recipes are saved ahead of the settings, and a refused recipe stops the save there. The
    // editor's recipes have lost their customisations by then while the stored rows remain, which
    // is why the retry asks no question.
    QCOMPARE(toast(), QStringLiteral("Save failed"));
    QCOMPARE(storedSettings(), settings);
    QCOMPARE(storedCupSizeCustomizations(), customizations);
    QVERIFY(page()->property("pageModified").toBool());

    // Once codes are free the next save stores the recipes' removal and the settings, without asking again: the
    // recipes no longer hold the customisations.
    codes->setUsedCodes(used);
    // The codes have just been freed by hand, so the guard has nothing left to do.
    freeCodes.dismiss();
    QVERIFY(!editor()->anyRecipeCustomizations(RecipeCustomization::CupSize));
    pageCall("save");
    QVERIFY(!confirmDialog()->isVisible());
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    // The name's edit from the start of the case arrives now: "1|0|0" has become "1|1|0".
    QCOMPARE(storedSettings(), QStringLiteral("1|1|0"));
    QCOMPARE(storedCupSizeCustomizations(), QStringLiteral("0"));
    QCOMPARE(storedCupSizeCustomizations(QStringLiteral("Milk Recipe")), QStringLiteral("0"));
    QVERIFY(!editor()->anyRecipeCustomizations(RecipeCustomization::CupSize));
    QVERIFY(!page()->property("pageModified").toBool());

    // None left: the next save asks nothing.
    QVERIFY(m_root->click(nameRow, QStringLiteral("rowCheckBox")));
    // The second click on the same row hides the name again, so this save also returns the group
    // to the "1|0|0" that the next cases start from.
    pageCall("save");
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    QVERIFY(!confirmDialog()->isVisible());
    QCOMPARE(storedSettings(), settings);
}

// Each setting row stores its value on Save and takes the stored one back on Discard; the unit is stored as the
// index of the chosen unit.
void TestTechnicalCupTypes::listSettings_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("save");
    // Expected content after the action, as icon, name and unit, starting from "1|0|0". Clicking
    // the icon row and saving gives "0|0|0", choosing ml gives "1|0|1", and a discard leaves
    // "1|0|0". The word "refused" stands in for a value where the database rejects the write.
    QTest::addColumn<QString>("stored");
    QTest::newRow("icon hidden, saved") << "cupTypeIconVisible" << true << "0|0|0";
    QTest::newRow("name shown, saved") << "cupTypeNameVisible" << true << "1|1|0";
    QTest::newRow("millilitres, saved") << "cupTypeUnit" << true << "1|0|1";
    QTest::newRow("icon hidden, discarded") << "cupTypeIconVisible" << false << "1|0|0";
    QTest::newRow("millilitres, discarded") << "cupTypeUnit" << false << "1|0|0";
    // Refused by the file: nothing stored, the settings as stored, the row as edited.
    QTest::newRow("icon hidden, refused") << "cupTypeIconVisible" << true << "refused";
    QTest::newRow("millilitres, refused") << "cupTypeUnit" << true << "refused";
}

void TestTechnicalCupTypes::listSettings()
{
    QFETCH(QString, row);
    QFETCH(bool, save);
    QFETCH(QString, stored);
    CupTypeSettings *settings = editor()->cupTypeSettings();
    // Puts the settings object back when a check fails or the refused rows return early. It does
    // not save; the rows that did store something do that at the end.
    auto restore = qScopeGuard([settings] {
        settings->setIconVisible(true);
        settings->setNameVisible(false);
        settings->setUnit(CupTypeSettings::oz);
    });
    // Without this the save would stop at the question about cup-size customisations, and the
    // toast checked below would not come.
    QVERIFY(removeCupSizeCustomizations());
    QVERIFY(openPage());
    QCOMPARE(storedSettings(), QStringLiteral("1|0|0"));
    QQuickItem *item = TechnicalPagesHost::row(list(), row.toLatin1().constData());
    QVERIFY(item);
    if (row == QLatin1String("cupTypeUnit")) {
        // The unit is picked from a list dialog, the other two rows are plain check boxes; the
        // checks after this are common to both.
        choose(item, QStringLiteral("ml"));
        QCOMPARE(item->property("currentValue").toString(), QStringLiteral("ml"));
    } else {
        QVERIFY(m_root->click(item, QStringLiteral("rowCheckBox")));
    }
    QVERIFY(page()->property("pageModified").toBool());
    QVERIFY(!page()->property("isSaveAsVisible").toBool());
    if (stored == QLatin1String("refused")) {
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Cup_Type_Settings")));
        // Writes are allowed again as soon as this block is left, also after a failed check, or
        // later cases could not save the settings.
        auto allow = qScopeGuard([this] { m_pages->refuseWrites(QStringLiteral("Cup_Type_Settings"), false); });
        pageCall("save");
        QCOMPARE(toast(), QStringLiteral("Save failed"));
        QCOMPARE(storedSettings(), QStringLiteral("1|0|0"));
        // After a refusal the settings object matches the database again while the row keeps the
        // user's edit, so another save can be tried. The row itself is brought back by the list's
        // init in cleanup().
        QVERIFY(settings->iconVisible() && !settings->nameVisible());
        QCOMPARE(int(settings->unit()), int(CupTypeSettings::oz));
        QVERIFY(page()->property("pageModified").toBool());
        QVERIFY(item->property("modified").toBool());
        return;
    }
    pageCall(save ? "save" : "discard");
    QCOMPARE(toast(), save ? QStringLiteral("Save successful") : QStringLiteral("Previous settings restored"));
    QVERIFY(!confirmDialog()->isVisible());
    QCOMPARE(storedSettings(), stored);
    QVERIFY(!page()->property("pageModified").toBool());
    // The stored text also tells what the rows must show: "1|0|1" splits into icon checked, name
    // unchecked and the unit ml.
    QStringList const values = stored.split(QLatin1Char('|'));
    QCOMPARE(TechnicalPagesHost::row(list(), "cupTypeIconVisible")->property("checked").toBool(), values.at(0) == "1");
    QCOMPARE(TechnicalPagesHost::row(list(), "cupTypeNameVisible")->property("checked").toBool(), values.at(1) == "1");
    QCOMPARE(TechnicalPagesHost::row(list(), "cupTypeUnit")->property("currentValue").toString(),
        values.at(2) == "1" ? QStringLiteral("ml") : QStringLiteral("oz"));
    if (save) {
        // Back to the group's settings for the next case.
        QVERIFY(editor()->cupTypeSettings());
        // The same values are set below and saved this time, because a saved row has changed the
        // group as well as the object.
        restore.dismiss();
        settings->setIconVisible(true);
        settings->setNameVisible(false);
        settings->setUnit(CupTypeSettings::oz);
        QVERIFY(editor()->saveCupTypeSettings());
    }
}

// On Tamber only the turret rows show, each on the configuration's cup type; Save stores both turrets' cup types
// when both rows name one, and never only one of them.
void TestTechnicalCupTypes::turretsOnTamber_data()
{
    QTest::addColumn<bool>("secondHeld");
    QTest::addColumn<QString>("turret1");
    QTest::addColumn<QString>("turret2");
    QTest::addColumn<bool>("storesTurrets");
    QTest::newRow("swapped") << true << SmallCup << LargeCup << true;
    QTest::newRow("the same in both") << true << LargeCup << LargeCup << true;
    // An empty second name means that the row is left alone. The first turret is changed, yet
    // nothing is stored, since a pair with one cup type missing is not written.
    QTest::newRow("second turret without cup type") << false << SmallCup << "" << false;
}

void TestTechnicalCupTypes::turretsOnTamber()
{
    QFETCH(bool, secondHeld);
    QFETCH(QString, turret1);
    QFETCH(QString, turret2);
    QFETCH(bool, storesTurrets);
    PhysicalMachine *machine = configuration()->physicalMachine();
    bool const dual = machine->hasDualCup();
    QVariant const model = rootContext()->contextProperty(QStringLiteral("isModelTamber"));
    // The turrets are stored in the group, so they are saved back; the dual cup flag and the model
    // are set back in memory.
    auto restore = qScopeGuard([this, machine, dual, model] {
        QVERIFY(configuration()->saveCupTypeInTurret(m_large, m_small));
        machine->setHasDualCup(dual);
        rootContext()->setContextProperty(QStringLiteral("isModelTamber"), model);
    });
    // A turret whose cup type is not among the configuration's holds none.
    int const second = secondHeld ? m_small : 0;
    QVERIFY(configuration()->saveCupTypeInTurret(m_large, second));
    // Taken from the ids set above, so that storedTurrets() can be checked before the edits and,
    // in the row that stores nothing, after them.
    QString const before = QStringLiteral("%1|%2").arg(m_large).arg(second);
    machine->setHasDualCup(true);
    rootContext()->setContextProperty(QStringLiteral("isModelTamber"), true);
    QVERIFY(removeCupSizeCustomizations());
    QVERIFY(openPage());
    QVERIFY(page()->availabilityCondition());
    QStringList const shown = TechnicalPagesHost::visibleTexts(list());
    QVERIFY(shown.contains(QStringLiteral("Cup type in turret 1")));
    QVERIFY(shown.contains(QStringLiteral("Cup type in turret 2")));
    for (char const *absent : { "Show Icon in customization choice screen", "Show Name in customization choice screen",
             "Unit", "New Cup Type", "No Cup" })
        QVERIFY2(!shown.contains(QLatin1String(absent)), absent);
    QVERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(list(), "cupTypeListView")));
    QQuickItem *first = TechnicalPagesHost::row(list(), "cupTypeTurret1");
    QQuickItem *other = TechnicalPagesHost::row(list(), "cupTypeTurret2");
    QCOMPARE(first->property("currentValue").toString(), LargeCup);
    QCOMPARE(other->property("currentValue").toString(), secondHeld ? SmallCup : QString());
    QCOMPARE(storedTurrets(), before);
    if (secondHeld)
        QVERIFY(!m_pages->picture(QStringLiteral("cuptypes-tamber")).isEmpty());

    // A row already showing the wanted name is left alone. From large and small, "swapped" changes
    // both rows, while "the same in both" changes the second one only; each data row makes at
    // least one edit, which the modified check needs.
    if (turret1 != first->property("currentValue").toString())
        choose(first, turret1);
    if (!turret2.isEmpty() && turret2 != other->property("currentValue").toString())
        choose(other, turret2);
    QVERIFY(page()->property("pageModified").toBool());
    // The list holds the cup type object behind the chosen label, not just its name.
    QCOMPARE(list()->property("cupTypeTurret1").value<QObject *>(), cupTypeNamed(turret1));
    pageCall("save");
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    // "swapped" turns the ids of large and small into small and large. With the second turret
    // empty the save still reports success, but the pair stays as it was before.
    QCOMPARE(storedTurrets(),
        storesTurrets ? QStringLiteral("%1|%2").arg(cupTypeNamed(turret1)->dbId()).arg(cupTypeNamed(turret2)->dbId())
                      : before);
    QCOMPARE(configuration()->cupTypeInTurret1()->name(), storesTurrets ? turret1 : LargeCup);
    // The rows show what is stored again.
    QCOMPARE(first->property("currentValue").toString(), configuration()->cupTypeInTurret1()->name());
    QVERIFY(!page()->property("pageModified").toBool());
}

// A row's label and edit button open its cup type's form; duplicate opens the form of a new copy; delete asks
// and removes the cup type from the group.
void TestTechnicalCupTypes::rowActions_data()
{
    // An empty name stands for a click on the row itself. The second column matters for the delete
    // button alone.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("label") << "" << false;
    QTest::newRow("edit") << "rowEditButton" << false;
    QTest::newRow("duplicate") << "rowDuplicateButton" << false;
    QTest::newRow("delete cancelled") << "rowDeleteButton" << false;
    QTest::newRow("delete confirmed") << "rowDeleteButton" << true;
}

void TestTechnicalCupTypes::rowActions()
{
    QFETCH(QString, button);
    QFETCH(bool, confirmed);
    QVERIFY(openPage());
    bool const deleting = button == QLatin1String("rowDeleteButton");
    // Deletion works on a stored cup type of its own.
    CupType *cupType = cupTypeNamed(SmallCup);
    // A spare cup type keeps the group's two out of danger. It is saved, so that there is a stored
    // row to delete, and the selection is cleared again because the list, not the form, is under
    // test.
    if (deleting) {
        QVERIFY(editor()->addNewCupType());
        cupType = editor()->selectedCupType();
        cupType->setName(QStringLiteral("Spare"));
        QVERIFY(editor()->saveCupType(cupType));
        QVERIFY(editor()->selectCupType(nullptr));
    }
    // The reference reads the property on each call, so count() follows later changes of the list;
    // the number before the action is kept separately.
    QQmlListReference const cupTypes(editor(), "cupTypeList");
    int const count = cupTypes.count();
    // Read ahead of the click, since the object is not to be used once the deletion is confirmed.
    int const id = cupType->dbId();
    QQuickItem *row = listRow(rowOf(cupType));
    QVERIFY(row);
    QVERIFY(button.isEmpty() ? m_root->click(row) : m_root->click(row, button));
    if (deleting) {
        QTRY_VERIFY(confirmDialog()->isVisible());
        QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Confirm delete"));
        QCOMPARE(text(confirmDialog()),
            QStringLiteral("This cup type may be used in other configurations. Are you sure you want to delete it ?"));
        confirm(confirmed);
        QCOMPARE(state(), QStringLiteral("list_state"));
        // With the spare there are three cup types: confirming leaves two in the list and no
        // stored row for its id, cancelling leaves three and one row.
        QCOMPARE(cupTypes.count(), confirmed ? count - 1 : count);
        QCOMPARE(storedCupType(QStringLiteral("COUNT(*)"), id), confirmed ? QStringLiteral("0") : QStringLiteral("1"));
        if (confirmed) {
            QCOMPARE(toast(), QStringLiteral("Cup type removed"));
            QCOMPARE(rowOf(cupType), -1);
        } else {
            // The cancelled row still has its spare, which must go so that the next case finds two
            // cup types.
            QVERIFY(editor()->deleteCupType(cupType));
        }
        return;
    }
    QCOMPARE(state(), QStringLiteral("edition_state"));
    // An open form counts as modified even before the first edit, which keeps Save and Discard
    // within reach.
    QVERIFY(page()->property("pageModified").toBool());
    QVERIFY(page()->property("isSaveAsVisible").toBool());
    CupType *edited = editor()->selectedCupType();
    QVERIFY(edited);
    QCOMPARE(form()->property("cupType").value<QObject *>(), edited);
    if (button == QLatin1String("rowDuplicateButton")) {
        QCOMPARE(toast(), QStringLiteral("Cup Type duplicated"));
        QCOMPARE(cupTypes.count(), count + 1);
        // The copy is an object of its own that exists in the editor but not in the group, hence
        // its New status, which the page title adds after the name.
        QVERIFY(edited != cupType);
        QCOMPARE(edited->name(), SmallCup + QStringLiteral(" copy"));
        QCOMPARE(edited->maximumQuantity(), cupType->maximumQuantity());
        QCOMPARE(edited->status(), DatabaseObject::New);
        QCOMPARE(page()->contextTitle(), edited->translatedName() + " <i>(" + edited->readableStatus() + ")</i>");
        pageCall("goBack");
        // Going back does not drop the copy, so it is deleted here; otherwise the list would keep
        // three cup types.
        QVERIFY(editor()->deleteCupType(edited));
    } else {
        QCOMPARE(toast(), QStringLiteral("Editing Cup Type"));
        QCOMPARE(edited, cupType);
        QCOMPARE(page()->contextTitle(), cupType->translatedName());
        pageCall("goBack");
    }
    QCOMPARE(state(), QStringLiteral("list_state"));
    QVERIFY(!editor()->selectedCupType());
    QVERIFY(!page()->property("isSaveAsVisible").toBool());
    QCOMPARE(page()->contextTitle(), QString());
}

// The form edits the unique name, the displayed name in the shown language and the maximum quantity (at most 50
// ounces, with its millilitres); Save stores them and goes back to the list.
void TestTechnicalCupTypes::editionNamesAndQuantity_data()
{
    QTest::addColumn<QString>("typed");
    // The quantity the cup type must hold after typing: 16 is taken as it is and 75 is cut to 50.
    // The last row makes sure that zero is accepted and not treated as missing.
    QTest::addColumn<int>("ounces");
    QTest::newRow("16 oz") << "16" << 16;
    QTest::newRow("above the maximum") << "75" << 50;
    QTest::newRow("none") << "0" << 0;
}

void TestTechnicalCupTypes::editionNamesAndQuantity()
{
    QFETCH(QString, typed);
    QFETCH(int, ounces);
    QVERIFY(openPage());
    CupType *cupType = cupTypeNamed(LargeCup);
    QVERIFY(m_root->click(listRow(rowOf(cupType)), QStringLiteral("rowEditButton")));
    QCOMPARE(editor()->selectedCupType(), cupType);
    waitForSlide();
    GuiLanguage const *language = m_root->guiManager()->currentLanguage();
    QQuickItem *displayName = TechnicalPagesHost::row(form(), "cupTypeDisplayName");
    QCOMPARE(displayName->property("label").toString(), QStringLiteral("Display name (%1)").arg(language->name()));
    QCOMPARE(displayName->property("textFieldText").toString(), cupType->translatedName());
    QQuickItem *quantity = TechnicalPagesHost::row(form(), "cupTypeMaximumQuantity");
    QCOMPARE(quantity->property("value").toInt(), 12);
    // The millilitres are the ounces times 29.57 with the fraction dropped: 12 gives 354.84, shown
    // as 354.
    QCOMPARE(quantity->property("unitText").toString(), QStringLiteral(" oz (354ml)"));

    // The typed number makes the name differ between the data rows, so no row meets a translation
    // entered by an earlier one.
    QString const name = LargeCup + QLatin1Char(' ') + typed;
    typeInRow("cupTypeUniqueName", name);
    QCOMPARE(cupType->name(), name);
    QCOMPARE(cupType->status(), DatabaseObject::Modified);
    QCOMPARE(page()->contextTitle(), cupType->translatedName() + QStringLiteral(" <i>(Modified)</i>"));
    typeInRow("cupTypeDisplayName", QStringLiteral("Grande ") + typed);
    TranslationsManager *translations
        = m_root->environment()->configurationManager()->configurationGroup()->translationsManager();
    // Translations are looked up by the unique name, so the display name is typed after the rename
    // and has to be found under the new name.
    QCOMPARE(translations->translate(name, language->language(), TypedString::CupTypeName),
        QStringLiteral("Grande ") + typed);
    typeOnKeypad(quantity, typed);
    QCOMPARE(cupType->maximumQuantity(), ounces);
    // Follows the limited value, not the typed one: 75 becomes 50 oz and shows 1478 ml, the whole
    // part of 1478.5.
    QCOMPARE(quantity->property("unitText").toString(), QStringLiteral(" oz (%1ml)").arg(int(ounces * 29.57)));

    pageCall("save");
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    QCOMPARE(state(), QStringLiteral("list_state"));
    QCOMPARE(cupType->status(), DatabaseObject::NotModified);
    // One expression reads both columns, for example the large cup's new name, a bar and 16.
    QCOMPARE(storedCupType(QStringLiteral("name || '|' || quantity"), m_large),
        QStringLiteral("%1|%2").arg(name).arg(ounces));
    // Back to the group's cup type for the next case.
    cupType->setName(LargeCup);
    cupType->setMaximumQuantity(12);
    QVERIFY(editor()->saveCupType(cupType));
}

// A cup type without an icon shows the default image, as does one whose icon does not load; the file dialog
// rooted at the images folder sets the icon, which Save stores.
void TestTechnicalCupTypes::editionIcon()
{
    QVERIFY(openPage());
    CupType *cupType = cupTypeNamed(LargeCup);
    // The premise of the case: cupTypeStatements() leaves the large cup without an icon.
    QVERIFY(cupType->iconSource().isEmpty());
    QVERIFY(m_root->click(listRow(rowOf(cupType)), QStringLiteral("rowEditButton")));
    waitForSlide();
    QQuickItem *icon = TechnicalPagesHost::row(form(), "cupTypeIcon");
    QCOMPARE(icon->property("source").toUrl(), QUrl(DefaultIcon));
    QCOMPARE(
        TechnicalPagesHost::row(form(), "cupTypeIconRow")->property("label").toString(), QStringLiteral("icon : "));

    QQuickItem *images = TechnicalPagesHost::row(form(), "cupTypeImageDialog");
    // The dialog's root comes from the context property, so the test picture has to be saved in
    // that very folder to be listed.
    QString const folder = rootContext()->contextProperty(QStringLiteral("ImagesFolderPath")).toString();
    QCOMPARE(images->property("rootFolder").toString(), folder);
    QVERIFY(!images->property("isPathVisible").toBool());
    QVERIFY(QDir().mkpath(folder));
    QString const file = QDir(folder).filePath(QStringLiteral("CupIcon.png"));
    // A real picture is needed because the form loads it; a file that does not decode would show
    // the default image instead.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(file));
    QVERIFY(m_root->click(form(), QStringLiteral("cupTypeIconArea")));
    QVERIFY(RootWindowFixture::isShown(images));
    QCOMPARE(images->property("title").toString(), QStringLiteral("Choose an image for cup type  ") + LargeCup);
    QQuickItem *fileEntry = nullptr;
    // The folder is read after the dialog opens, so the first entry is waited for before the
    // search.
    QTRY_VERIFY(RootWindowFixture::itemIn(images, QStringLiteral("fileEntry0")));
    // The folder may hold other files, so the entry is found by its text. The loop ends at the
    // match or at the first index without an item.
    for (int index = 0; !fileEntry && RootWindowFixture::itemIn(images, QStringLiteral("fileEntry%1").arg(index));
         ++index) {
        QQuickItem *line = RootWindowFixture::itemIn(images, QStringLiteral("fileEntry%1").arg(index));
        if (TechnicalPagesHost::visibleTexts(line).contains(QStringLiteral("CupIcon.png")))
            fileEntry = line;
    }
    QVERIFY(fileEntry);
    QVERIFY(m_root->click(fileEntry));
    QVERIFY(m_root->click(images, QStringLiteral("okButton")));
    QTRY_VERIFY(!images->isVisible());
    // The icon is expected under the path with links resolved. canonicalFilePath() is empty for a
    // missing file, so this works only after the picture has been saved.
    QUrl const picture = QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath());
    QCOMPARE(cupType->iconSource(), picture);
    QCOMPARE(cupType->status(), DatabaseObject::Modified);
    QTRY_COMPARE(icon->property("source").toUrl(), picture);

    // A picture that does not load leaves the default image in its place.
    cupType->setIconSource(QUrl::fromLocalFile(m_root->rootPath() + QStringLiteral("/missing.png")));
    QTRY_COMPARE(icon->property("source").toUrl(), QUrl(DefaultIcon));
    // The failed load is meant to warn. The warning is awaited and then cleared, because cleanup()
    // would otherwise fail the case for it.
    QTRY_VERIFY(m_root->warnings().text().contains(QStringLiteral("missing.png")));
    m_root->clearWarnings();
    cupType->setIconSource(picture);
    QVERIFY(!m_pages->picture(QStringLiteral("cuptype-edition")).isEmpty());
    pageCall("save");
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    // The picture is kept in the group itself, so a length above zero is enough to show that it
    // was stored.
    QCOMPARE(storedCupType(QStringLiteral("length(icon_source) > 0"), m_large), QStringLiteral("1"));
    QCOMPARE(cupType->iconSource(), picture);
    // Back to no icon for the other cases.
    cupType->setIconSource(QUrl());
    QVERIFY(editor()->saveCupType(cupType));
    QVERIFY(editor()->discardCupType(cupType));
}

// Discard asks only for a changed cup type: a new one confirmed goes away unsaved, a stored one takes its stored
// values back; cancelled, the edits stay in the form. An unchanged one just goes back to the list.
void TestTechnicalCupTypes::discard_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("new, confirmed") << true << true << true;
    QTest::newRow("new, cancelled") << true << true << false;
    QTest::newRow("stored and changed, confirmed") << false << true << true;
    QTest::newRow("stored and changed, cancelled") << false << true << false;
    QTest::newRow("stored and unchanged") << false << false << false;
}

void TestTechnicalCupTypes::discard()
{
    QFETCH(bool, isNew);
    QFETCH(bool, changed);
    QFETCH(bool, confirmed);
    QVERIFY(openPage());
    QQmlListReference const cupTypes(editor(), "cupTypeList");
    int const count = cupTypes.count();
    // Stays the same in each of the data rows: a new cup type is not stored before a save, and a
    // discard does not delete a stored one.
    QString const storedCount = m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Cup_Type"));
    CupType *cupType = nullptr;
    if (isNew) {
        waitForSlide();
        QVERIFY(m_root->click(TechnicalPagesHost::row(list(), "listNewButton")));
        cupType = editor()->selectedCupType();
        QVERIFY(cupType);
        QCOMPARE(cupType->name(), QStringLiteral("New Cup Type"));
        QCOMPARE(cupType->status(), DatabaseObject::New);
        // The new cup type joins the editor's list at once, two becoming three, although the group
        // still holds two.
        QCOMPARE(cupTypes.count(), count + 1);
    } else {
        cupType = cupTypeNamed(SmallCup);
        QVERIFY(m_root->click(listRow(rowOf(cupType)), QStringLiteral("rowEditButton")));
    }
    QCOMPARE(state(), QStringLiteral("edition_state"));
    if (changed)
        typeInRow("cupTypeUniqueName", QStringLiteral("Discarded"));
    // Created after the form is open, since opening it shows a toast of its own; the unchanged row
    // then expects no toast from the discard.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    pageCall("discard");
    if (!changed) {
        QVERIFY(!confirmDialog()->isVisible());
        QCOMPARE(state(), QStringLiteral("list_state"));
        QVERIFY(toasts.isEmpty());
        return;
    }
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Discard"));
    QCOMPARE(text(confirmDialog()), QStringLiteral("Discard all modifications ?"));
    confirm(confirmed);
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Cup_Type")), storedCount);
    // After a cancel the edit is still in the object. Going back does not undo it, so the new cup
    // type is deleted and the stored one takes its stored values back before the next row.
    if (!confirmed) {
        QCOMPARE(state(), QStringLiteral("edition_state"));
        QCOMPARE(cupType->name(), QStringLiteral("Discarded"));
        QVERIFY(cupType->status() != DatabaseObject::NotModified);
        pageCall("goBack");
        if (isNew)
            QVERIFY(editor()->deleteCupType(cupType));
        else
            QVERIFY(editor()->discardCupType(cupType));
        return;
    }
    QCOMPARE(state(), QStringLiteral("list_state"));
    if (isNew) {
        QCOMPARE(cupTypes.count(), count);
        // Looked up by name, because the object behind cupType is not to be used after the discard
        // removed it.
        QVERIFY(!cupTypeNamed(QStringLiteral("Discarded")));
        return;
    }
    QCOMPARE(toast(), QStringLiteral("Previous settings restored"));
    QCOMPARE(cupType->name(), SmallCup);
    QCOMPARE(cupType->status(), DatabaseObject::NotModified);
}

// Save As asks a name on the keyboard with the unique name: a stored cup type gets a stored copy under the new
// name and keeps its stored values; a new one is stored under the name; an empty name stores nothing.
void TestTechnicalCupTypes::saveAs_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<QString>("name");
    QTest::newRow("stored cup type") << false << "Medium";
    QTest::newRow("new cup type") << true << "Tall";
    QTest::newRow("empty name") << false << "";
}

void TestTechnicalCupTypes::saveAs()
{
    QFETCH(bool, isNew);
    QFETCH(QString, name);
    QVERIFY(openPage());
    QQmlListReference const cupTypes(editor(), "cupTypeList");
    int const count = cupTypes.count();
    QString const storedCount = m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Cup_Type"));
    CupType *source = nullptr;
    if (isNew) {
        waitForSlide();
        QVERIFY(m_root->click(TechnicalPagesHost::row(list(), "listNewButton")));
        source = editor()->selectedCupType();
    } else {
        source = cupTypeNamed(SmallCup);
        QVERIFY(m_root->click(listRow(rowOf(source)), QStringLiteral("rowEditButton")));
        waitForSlide();
        // Changes the quantity from 8 to 10 before saving, so that the copy and its source can be
        // told apart afterwards.
        typeOnKeypad(TechnicalPagesHost::row(form(), "cupTypeMaximumQuantity"), QStringLiteral("10"));
    }
    QString const sourceName = source->name();
    pageCall("saveAs");
    QTRY_VERIFY(keyboard()->isVisible());
    QCOMPARE(keyboard()->property("title").toString(), QStringLiteral("Choose new name"));
    // The keyboard starts with the present name, so the user can extend it instead of typing it
    // anew.
    QCOMPARE(keyboard()->property("text").toString(), sourceName);
    typeOnKeyboard(name);
    // An empty name leaves the form open with its edit. The discard then brings the source from 10
    // back to 8, which the other cases expect.
    if (name.isEmpty()) {
        QCOMPARE(state(), QStringLiteral("edition_state"));
        QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Cup_Type")), storedCount);
        pageCall("goBack");
        QVERIFY(editor()->discardCupType(source));
        return;
    }
    QCOMPARE(toast(), QStringLiteral("Save successful"));
    QCOMPARE(state(), QStringLiteral("list_state"));
    CupType *saved = cupTypeNamed(name);
    QVERIFY(saved);
    // A new cup type gets its database id when it is stored, so the id is checked before it is
    // used in the query below.
    QVERIFY(saved->dbId() >= 0);
    QCOMPARE(saved->status(), DatabaseObject::NotModified);
    QCOMPARE(cupTypes.count(), count + 1);
    QCOMPARE(
        m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Cup_Type")), QString::number(storedCount.toInt() + 1));
    // The copy takes the edited values: "Medium|10". The new cup type had no quantity set and
    // gives "Tall|0".
    QCOMPARE(storedCupType(QStringLiteral("name || '|' || quantity"), saved->dbId()),
        QStringLiteral("%1|%2").arg(name).arg(isNew ? 0 : 10));
    if (!isNew) {
        QCOMPARE(storedCupType(QStringLiteral("name || '|' || quantity"), m_small), SmallCup + QStringLiteral("|8"));
        // The edit went to the copy alone: the source is back at its stored 8 oz in memory too,
        // and no longer modified.
        QCOMPARE(source->maximumQuantity(), 8);
        QCOMPARE(source->status(), DatabaseObject::NotModified);
    }
    // Removes the saved cup type from the editor and the group, so that the following cases start
    // with two again.
    QVERIFY(editor()->deleteCupType(saved));
}

// Without cup types the list names none; loading the catalogue again lists the group's.
void TestTechnicalCupTypes::emptyList()
{
    QVERIFY(openPage());
    QQuickItem *empty = TechnicalPagesHost::row(list(), "cupTypeListEmpty");
    QVERIFY(!RootWindowFixture::isShown(empty));
    // Taken out of the editor's list only: a new cup type is never deleted from the group.
    for (QString const &name : { SmallCup, LargeCup }) {
        // With the status set to New, the deletion takes the cup type out of the list without
        // touching its row in the group; the stored count below confirms it for the small cup.
        CupType *cupType = cupTypeNamed(name);
        QVERIFY(cupType);
        cupType->setStatus(DatabaseObject::New);
        QVERIFY(editor()->deleteCupType(cupType));
    }
    QTRY_VERIFY(RootWindowFixture::isShown(empty));
    QCOMPARE(text(empty), QStringLiteral("No Cup"));
    QVERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(list(), "cupTypeListView")));
    QVERIFY(RootWindowFixture::isShown(TechnicalPagesHost::row(list(), "listNewButton")));
    QCOMPARE(storedCupType(QStringLiteral("COUNT(*)"), m_small), QStringLiteral("1"));

    // Hiding and showing the editor loads the catalogue from the group again. Cup types found
    // before this point are no longer the listed ones, so they are looked up anew.
    editor()->setVisible(false);
    editor()->setVisible(true);
    QVERIFY(cupTypeNamed(SmallCup));
    QVERIFY(cupTypeNamed(LargeCup));
    QTRY_VERIFY(!RootWindowFixture::isShown(empty));
    QVERIFY(listRow(1));
}

std::unique_ptr<QQuickItem> TestTechnicalCupTypes::createCustomization(
    RecipeCustomization *customization, Recipe *recipe)
{
    QQuickWindow *window = m_root->window();
    QQmlComponent component(qmlEngine(window), QUrl(Components + QStringLiteral("CupTypeCustomization.qml")));
    // Created in two steps so that the customisation, the recipe and the width are in place before
    // the component completes. It uses the window's context, where the shared dialogs it opens are
    // known. Errors are logged and give a null pointer.
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem *>(component.beginCreate(qmlContext(window))));
    if (!item) {
        qWarning().noquote() << component.errorString();
        return item;
    }
    item->setProperty("customization", QVariant::fromValue(static_cast<QObject *>(customization)));
    item->setProperty("recipe", QVariant::fromValue(static_cast<QObject *>(recipe)));
    item->setWidth(1000);
    component.completeCreate();
    // The visual parent makes the item appear in the window; the returned pointer remains its
    // owner and removes it at the end of the case.
    item->setParentItem(m_root->mainItem());
    return item;
}

// The slider type and the default icon are stored together as 2 x the slider row's entry + the default row's
// entry; a new slider type starts at its first default, and each row shows the entries of the current type.
void TestTechnicalCupTypes::sliderRows_data()
{
    QTest::addColumn<int>("sliderType");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("defaultShown");
    // Worked through: 1 is 2 x 0 + 1, paper/plastic with PLASTIC as default. Choosing SMALL/BIG
    // gives 2 x 1 + 0 = 2 and the default SMALL, not the second entry that was set before. In the
    // third row, 2 with BIG gives 2 x 1 + 1 = 3.
    QTest::newRow("paper/plastic to small/big") << 1 << "cupSliderType"
                                                << "SMALL/BIG" << 2 << "SMALL";
    QTest::newRow("big/small to paper/plastic") << 3 << "cupSliderType"
                                                << "PAPER/PLASTIC" << 0 << "PAPER";
    QTest::newRow("small to big") << 2 << "cupSliderDefaultIcon"
                                  << "BIG" << 3 << "BIG";
    QTest::newRow("plastic to paper") << 1 << "cupSliderDefaultIcon"
                                      << "PAPER" << 0 << "PAPER";
}

void TestTechnicalCupTypes::sliderRows()
{
    QFETCH(int, sliderType);
    QFETCH(QString, row);
    QFETCH(QString, choice);
    QFETCH(int, stored);
    QFETCH(QString, defaultShown);
    // The last two arguments are the slider type, which varies here, and the alternative column,
    // which the next case uses.
    RecipeCustomization customization(RecipeCustomization::CupSize, QStringLiteral("Cup size"), 2, 0, 0, 0.0f, 0,
        RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), sliderType, 0);
    Recipe recipe;
    // Declared after the two objects it shows, so it is destroyed before them.
    auto item = createCustomization(&customization, &recipe);
    QVERIFY(item);
    QVERIFY(m_root->waitForFrame());
    QQuickItem *typeRow = TechnicalPagesHost::row(item.get(), "cupSliderType");
    QQuickItem *defaultRow = TechnicalPagesHost::row(item.get(), "cupSliderDefaultIcon");
    QCOMPARE(typeRow->property("label").toString(), QStringLiteral("Slider type"));
    QCOMPARE(typeRow->property("dialogTitle").toString(), QStringLiteral("Select slider type"));
    QCOMPARE(defaultRow->property("label").toString(), QStringLiteral("Default icon"));
    QCOMPARE(typeRow->property("currentValue").toString(),
        sliderType > 1 ? QStringLiteral("SMALL/BIG") : QStringLiteral("PAPER/PLASTIC"));
    // The remainder by two is the default's position among the current type's ends, and a value
    // above one means small/big. For 3 that is position 1 of small/big.
    QCOMPARE(defaultRow->property("currentValue").toString(), customization.sliderDefaultValue().at(sliderType % 2));

    choose(TechnicalPagesHost::row(item.get(), row.toLatin1().constData()), choice);
    QCOMPARE(customization.sliderType(), stored);
    QCOMPARE(defaultRow->property("currentValue").toString(), defaultShown);
    QCOMPARE(typeRow->property("currentValue").toString(),
        stored > 1 ? QStringLiteral("SMALL/BIG") : QStringLiteral("PAPER/PLASTIC"));
    // The default row lists the current type's ends.
    QVERIFY(m_root->click(defaultRow, QStringLiteral("comboArea")));
    QTRY_VERIFY(stringList()->isVisible());
    // Checked after the choice, so a row still offering the ends of the former type would fail.
    // The dialog is left open and cleanup() closes it.
    QCOMPARE(stringList()->property("model").toStringList(), customization.sliderDefaultValue());
}

// The alternative column is offered only on a recipe with a multicup column, from the columns other than the
// recipe's, and stores the chosen column; without one the missing column is named instead.
void TestTechnicalCupTypes::alternativeColumn()
{
    // Starts with alternative column 4, which the row must show once it appears.
    RecipeCustomization customization(RecipeCustomization::CupSize, QStringLiteral("Cup size"), 2, 0, 0, 0.0f, 0,
        RecipeCustomization::Parameter(0), RecipeCustomization::IconType(0), 0, 4);
    Recipe recipe;
    auto item = createCustomization(&customization, &recipe);
    QVERIFY(item);
    QQuickItem *column = TechnicalPagesHost::row(item.get(), "cupAlternativeColumn");
    QQuickItem *missing = TechnicalPagesHost::row(item.get(), "cupAlternativeColumnMissing");
    // A new recipe has no multicup column, so there is nothing to be an alternative to and the
    // hint takes the row's place.
    QVERIFY(!RootWindowFixture::isShown(column));
    QVERIFY(RootWindowFixture::isShown(missing));
    QCOMPARE(missing->property("label").toString(), QStringLiteral("Please choose default column for recipe"));
    QCOMPARE(
        missing->property("description").toString(), QStringLiteral("Not enough data to display alternative columns"));

    // Setting the column on the recipe is enough: the component follows the change without being
    // created again.
    recipe.setMulticupColumn(2);
    QTRY_VERIFY(RootWindowFixture::isShown(column));
    QVERIFY(!RootWindowFixture::isShown(missing));
    QCOMPARE(column->property("label").toString(), QStringLiteral("Column for alternative "));
    QCOMPARE(column->property("currentValue").toString(), QStringLiteral("4"));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(m_root->click(column, QStringLiteral("comboArea")));
    QTRY_VERIFY(stringList()->isVisible());
    QCOMPARE(stringList()->property("title").toString(), QStringLiteral("Select column for alternative"));
    // Columns 1 to 5 without the recipe's own column 2.
    QCOMPARE(stringList()->property("model").toStringList(), (QStringList { "1", "3", "4", "5" }));
    // Closed here because choose() opens the dialog by itself.
    QMetaObject::invokeMethod(stringList(), "close");
    choose(column, QStringLiteral("5"));
    // The column number is stored, not the position in the list: "5" is the fourth entry, at index
    // 3, since column 2 is left out.
    QCOMPARE(customization.alternativeColumn(), 5);
    QCOMPARE(column->property("currentValue").toString(), QStringLiteral("5"));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalCupTypes)

#include "tst_technicalcuptypes.moc"
