/*
 * Drives the customisation page and the general sugar page with clicks and keypad entries, and
 * checks the recipe objects, the texts shown and the stored database behind them. One root window
 * and one pages host, built in initTestCase, serve every case. A page case finds a recipe and one
 * of its customisations by name, builds the page on the two with createView, then works on its
 * rows. After each data row cleanup drops the page and discards the selected recipe's changes.
 * Payment, machine, model and direct-selection settings are outside that discard, so the cases
 * that change them put them back themselves. The selected customer package and the general sugar
 * sweep stay in place, which makes the order of the slots matter.
 */
#include "ConfigurationGroupFixture.h"
#include "ProgramModelSettings.h"
#include "RecipePagesGroup.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"
#include "TechnicalUser.h"

#include "BeveragesEditor.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/CoreSettings.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TechnicalSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "guipackage/GuiPackageManager.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "preselection/Preselection.h"
#include "product/Beverage.h"
#include "product/CustomizationChoice.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractCustomizationAdjustment.h"
#include "recipes/AbstractIngredient.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"
#include "translation/TranslationsManager.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

QString const ViewFile
    = QStringLiteral("qrc:/Zt/ServiceMenu/BeveragesEditor/EditorComponents/customizations/CustomizationView.qml");
// Used with row() through qPrintable, both to wait for the slider to appear and to prove that
// there is none.
QString const SliderObject = QStringLiteral("customizationSlider");
// These names are compared exactly with the names of the fixture's recipes. One that matches
// nothing gives a null recipe, which fails the case at its first check.
QString const SugarRecipe = QStringLiteral("Sugar Chocolate");
QString const EspressoRecipe = QStringLiteral("Espresso Classic");
QString const MilkRecipe = QStringLiteral("Milk Coffee");
QString const FreshBrewRecipe = QStringLiteral("Fresh Brew");
QString const SyrupRecipe = QStringLiteral("Vanilla Syrup Drink");
// The name the built package gets in the packages folder; selectPackage copies it there under this
// name whatever the source file is called.
QString const PackageFileName = QStringLiteral("libVeltaMiravelGuiPackage.so");

// The model settings' switch of the full-dose step, which the settings file sets.
struct HundredPercentSwitch : CoreSettings
{
    using CoreSettings::m_hasHundredPercentIndex;
};

QString text(QObject *item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

} // namespace

// The page of one customisation of a recipe (made standalone in the root window over the editor's recipes) with
// its rows per kind, cost variation, price table, preview and adjustment views, and the general sugar page that
// applies the sugar pre-selection to every recipe.
class TestTechnicalCustomizations : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order of their declaration: initTestCase once at the start,
    // cleanup after every case and every data row, cleanupTestCase once at the end.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Must stay the first case: it checks the page while no customer package is selected, then
    // selects one that remains selected. rowsPerKind relies on that package, as it expects the
    // preview to show.
    void preview();
    void rowsPerKind_data();
    void rowsPerKind();
    void stepCount_data();
    void stepCount();
    void stepCountResetsPowderMinimum();
    void names();
    void defaultValue();
    void costVariation_data();
    void costVariation();
    void priceTable();
    void adjustmentLimits_data();
    void adjustmentLimits();
    void hundredPercentIndex_data();
    void hundredPercentIndex();
    void ingredientCanister();
    void dosageWarning_data();
    void dosageWarning();
    void deleteCustomization_data();
    void deleteCustomization();
    // The sweep writes into the database and cleanup does not take it back: "Sugar Chocolate" goes
    // from five sugar steps to four. Cases that count on five, such as priceTable and the locked
    // row of stepCount, have to run before it.
    void generalSugar();
    void generalSugarAvailability();

private:
    // These accessors go through m_root at each call, so they can be used only between a
    // successful start of the root window and cleanupTestCase.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Payment *payment() const { return m_root->environment()->payment(); }
    QQuickItem *keypad() const { return m_root->item(QStringLiteral("globalKeypad")); }
    QQuickItem *keyboard() const { return m_root->item(QStringLiteral("globalKeyboard")); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *stringList() const { return m_root->item(QStringLiteral("globalStringListDialog")); }
    QQuickItem *waitDialog() const { return m_root->item(QStringLiteral("globalPleaseWaitDialog")); }
    // A machine-wide setting and not part of a recipe: discarding the recipe does not reset it, so
    // a case that switches it must switch it back.
    DirectSelectionSettings *directSelection() const
    {
        return configuration()->generalSettings()->directSelectionSettings();
    }

    // The list is built from the editor's model at each call, so a result kept across a change of
    // the model can be out of date.
    QList<Recipe *> recipes() const;
    // Gives null when no recipe has the name; callers check it before use.
    Recipe *recipeNamed(QString const &name) const;
    // The label is the unique name, not the translated display name. Null stands for an unknown
    // recipe as well as for an unknown label.
    RecipeCustomization *customizationNamed(QString const &recipe, QString const &label) const;
    // The editor selects the recipe: the case's changes go with its discard.
    Recipe *selectRecipe(QString const &name);
    // The page on one customisation of a recipe with its displayed adjustments, as the recipe editor shows it.
    std::unique_ptr<QQuickItem> createView(Recipe *recipe, RecipeCustomization *customization);
    // Searches below the current page, so m_view has to be set first. The result belongs to the
    // page and must not be used after m_view is reset.
    QQuickItem *row(char const *name) const
    {
        return RootWindowFixture::itemIn(m_view.get(), QString::fromLatin1(name));
    }
    // Moves the page so that the item shows in the window.
    void reveal(QQuickItem *item);
    // Tests of hidden rows use this rather than a null check, since a row can exist in the page
    // and still not show.
    bool shown(char const *name) const { return RootWindowFixture::isShown(row(name)); }
    void typeOnKeypad(QQuickItem *picker, QString const &typed);
    void confirm(bool accepted);
    // The recipe editor's instant powder strength customisation, made through the editor on the milk recipe.
    RecipeCustomization *instantStrength(Recipe *recipe);
    // Stages the built customer package in the root's packages folder and makes it the current package.
    bool selectPackage();

    // Members are destroyed in reverse order, so the page goes before the pages host and the host
    // before the root window it was built on. Keep this order of declaration.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<QQuickItem> m_view;
};

// Builds the shared window in dependent steps: the database statements, the start of the window,
// the visible editor with its recipes, the service pages, then the technician's login. A failed
// step ends the function, and Qt Test then skips the cases.
void TestTechnicalCustomizations::initTestCase()
{
    // The group function is handed over with the options and has to be set before the fixture is
    // built from them; it prepares the configuration that start() works with.
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) {
        // The recipe data come first and the payment statement is appended after them, so its
        // values are the ones that hold if both touch the same row.
        RecipePagesGroup::apply(group);
        // Prices in cents on the MDB line.
        group.statements << QStringLiteral("UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, "
                                           "executiveType = 0, executiveAlignmentType = 0");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(editor());
    // The editor is made visible before its products and recipes are checked as loaded; the cases
    // read the recipes from its model without waiting for them.
    editor()->setVisible(true);
    QVERIFY(editor()->productsAndRecipesLoaded());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    bool loggedIn = false;
    // Logs in with the password the configuration holds for the technician, so the test does not
    // depend on a fixed one. Without a technician, or with an empty password, loggedIn stays false
    // and the check below stops the run.
    for (TechnicalUser const *user : configuration()->technicalSettings()->users()) {
        if (user->id() == TechnicalUser::Technician && !user->password().isEmpty())
            loggedIn = m_pages->tree()->logWithPassword(user->password());
    }
    QVERIFY(loggedIn);
    // The model sets the full-dose step; the cases below switch it themselves.
    QVERIFY(m_root->settings()->hasHundredPercentIndex());
    // Comes from decimalPoint = 2 in the statement above. The price texts such as "1.20" and the
    // guard in costVariation, which sets two decimals again, rest on it.
    QCOMPARE(payment()->decimals(), 2);
    // Paid vend: the cost variation and the prices show.
    payment()->setFreeVend(false);
    QVERIFY(!payment()->freeVend());
    // The cases start from an empty list of warnings; cleanup checks the same list, so a warning
    // left here would be blamed on the first case.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Releases the three explicitly, dependants first, while the test object still exists, instead of
// leaving it to the destructor.
void TestTechnicalCustomizations::cleanupTestCase()
{
    m_view.reset();
    m_pages.reset();
    m_root.reset();
}

// Brings the shared window back to a state without dialog, page or selected recipe. It also runs
// after a failed case, which may have stopped with a dialog open or a recipe half edited.
void TestTechnicalCustomizations::cleanup()
{
    // The null check covers a dialog that cannot be found, for instance after an incomplete start.
    // Only visible dialogs are closed.
    for (QQuickItem *dialog : { keypad(), keyboard(), confirmDialog(), stringList() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    // The page goes before the discard, so none of its bindings is evaluated while the recipe is
    // put back.
    m_view.reset();
    // The discard acts on the editor's current recipe, so it needs one selected and has to come
    // before the selection is cleared.
    if (editor()->selectedRecipe())
        editor()->discardCurrentRecipe();
    editor()->selectRecipe(nullptr);
    RootWindowFixture::processEvents();
    // Checked after the pending events, so warnings raised while the page and the recipe go are
    // counted too. A failure here fails the case that has just run, even if its own checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// An object in the model that is no Recipe would become a null entry through qobject_cast.
// recipeNamed uses the entries without a check, so the model has to hold recipes only.
QList<Recipe *> TestTechnicalCustomizations::recipes() const
{
    QList<Recipe *> list;
    for (int row = 0; row < editor()->recipes()->rowCount(); ++row)
        list << qobject_cast<Recipe *>(editor()->recipes()->at(row));
    return list;
}

// Linear search that returns the first exact, case-sensitive match; with two recipes of one name
// the later one cannot be reached.
Recipe *TestTechnicalCustomizations::recipeNamed(QString const &name) const
{
    for (Recipe *recipe : recipes()) {
        if (recipe->name() == name)
            return recipe;
    }
    return nullptr;
}

// Looks up the recipe first and then walks its customisations, so it works without the recipe
// being selected in the editor; preview uses that for the espresso recipe.
RecipeCustomization *TestTechnicalCustomizations::customizationNamed(QString const &recipe, QString const &label) const
{
    Recipe *owner = recipeNamed(recipe);
    if (!owner)
        return nullptr;
    for (RecipeCustomization *customization : owner->customizations()) {
        if (customization->name() == label)
            return customization;
    }
    return nullptr;
}

// Returns the recipe the editor reports as selected after the call, not the pointer that was
// looked up. A case must edit this object, as it is the one cleanup discards.
Recipe *TestTechnicalCustomizations::selectRecipe(QString const &name)
{
    Recipe *recipe = recipeNamed(name);
    if (!recipe || !editor()->selectRecipe(recipe))
        return nullptr;
    return editor()->selectedRecipe();
}

// Builds the page in the order it needs: displayed adjustments of the recipe, the item, its two
// objects, the binding of the adjustments, then a rendered frame. Both pointers may be null, which
// stands for a page without customisation. The caller owns the result, and a null result means the
// item could not be made.
std::unique_ptr<QQuickItem> TestTechnicalCustomizations::createView(Recipe *recipe, RecipeCustomization *customization)
{
    // Fills the recipe's displayed adjustments for this customisation before the page binds to
    // them; otherwise the page would start on those of an earlier choice.
    if (recipe)
        recipe->updateDisplayedAdjustments(customization);
    std::unique_ptr<QQuickItem> view = m_pages->createItem(QUrl(ViewFile));
    if (!view)
        return view;
    // The page is made on its own, without the editor's layout around it to give it a width.
    view->setWidth(1000);
    // Both are passed as plain QObject pointers, the form in which QML takes objects; the cast
    // keeps a null pointer valid as a typed null.
    view->setProperty("recipe", QVariant::fromValue(static_cast<QObject *>(recipe)));
    view->setProperty("customization", QVariant::fromValue(static_cast<QObject *>(customization)));
    // The recipe editor binds the displayed adjustments of the recipe.
    QQmlExpression binding(qmlContext(view.get()), view.get(),
        QStringLiteral("adjustments = Qt.binding(function() { return recipe ? recipe.displayedAdjustments : [] })"));
    // Evaluating the assignment once installs a live binding. The page then follows later changes
    // of recipe.displayedAdjustments, which assigning the list itself would not do. With a null
    // recipe the binding gives an empty list.
    binding.evaluate();
    // A failing expression is only reported, not returned: the page is still handed back, but
    // without its adjustments.
    if (binding.hasError())
        qWarning().noquote() << binding.error().toString();
    // Lets the scene be laid out and drawn once, as callers test visibility and click as soon as
    // they have the page.
    m_root->waitForFrame();
    return view;
}

// Clicks go to positions in the window, so a row below the visible part has to be moved into it
// first. An item at y 340 of the page puts the page at -240 and so the item at 100.
void TestTechnicalCustomizations::reveal(QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(m_view);
    m_view->setY(0);
    // Mapped into the page's own coordinates, so the result holds for items nested at any depth.
    QPointF const at = item->mapToItem(m_view.get(), QPointF(0, 0));
    m_view->setY(100 - at.y());
    // Waits for the moved page to be drawn, so that a click that follows meets the item at its new
    // place.
    QVERIFY(m_root->waitForFrame());
}

// Opens the keypad by a click on the picker's value, sets the whole text at once and enters it, so
// the entry takes the picker's own path including its limits. A failed check in this helper
// returns from the helper alone; the calling case goes on, already marked as failed.
void TestTechnicalCustomizations::typeOnKeypad(QQuickItem *picker, QString const &typed)
{
    reveal(picker);
    QVERIFY(m_root->click(picker, QStringLiteral("pickerValue")));
    // The keypad may need some event loop turns to open. Text set before that could be replaced by
    // what the picker passes on opening.
    QTRY_VERIFY(keypad()->isVisible());
    // Replaces the full text instead of pressing keys, so signs, decimal points and numbers beyond
    // the limits are entered the same way.
    keypad()->setProperty("text", typed);
    RootWindowFixture::call(keypad(), "enter");
    // Waiting for the keypad to close lets callers compare the stored value right after this call.
    QTRY_VERIFY(!keypad()->isVisible());
}

// Answers a dialog that is open or about to open and waits until it is gone. The action that opens
// it is up to the caller.
void TestTechnicalCustomizations::confirm(bool accepted)
{
    QTRY_VERIFY(confirmDialog()->isVisible());
    QVERIFY(
        m_root->click(confirmDialog(), accepted ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QTRY_VERIFY(!confirmDialog()->isVisible());
}

// Reuses a customisation of this type if the recipe has one and creates it otherwise, so a second
// call on the same recipe does not add another.
RecipeCustomization *TestTechnicalCustomizations::instantStrength(Recipe *recipe)
{
    if (!recipe)
        return nullptr;
    if (RecipeCustomization *existing = recipe->customizationByType(RecipeCustomization::InstantPowderStrength))
        return existing;
    // The editor takes the position in its list of types, not the type's value. indexOf gives -1
    // if the type is not offered, which must not be passed on.
    int const index = editor()->customizationTypes().indexOf(RecipeCustomization::InstantPowderStrength);
    if (index < 0 || !editor()->createCustomizationForRecipe(index, recipe))
        return nullptr;
    // Creation reports success only, so the new object is fetched from the recipe by its type.
    return recipe->customizationByType(RecipeCustomization::InstantPowderStrength);
}

// Can be called again: a package that is already selected or already copied is accepted as it is.
bool TestTechnicalCustomizations::selectPackage()
{
    GuiPackageManager *packages = m_root->environment()->guiPackageManager();
    if (packages->packageName() == QLatin1String("VeltaMiravelGuiPackage"))
        return true;
    // The target is the path the application itself searches; mkpath also creates missing parent
    // folders and succeeds if the folder exists.
    QString const folder = Path::instance()->guiPackagesPath();
    QDir().mkpath(folder);
    QString const target = QDir(folder).filePath(PackageFileName);
    // QFile::copy does not overwrite and would fail on an existing target, hence the test for
    // existence. A file already there is used without comparing it with the built one.
    if (!QFile::exists(target) && !QFile::copy(QStringLiteral(ZT_PACKAGE_FILE), target))
        return false;
    // The list has to be read again after the copy, before the new package is selected by name.
    if (!packages->updatePackagesList())
        return false;
    return packages->select(QStringLiteral("VeltaMiravelGuiPackage"));
}

// Each kind shows its own rows: the two step counts it offers (none for a fixed count), the default value but for
// the cup kinds, the adjustment view of its adjustment kind and the cup-type rows for a cup type; no cup shows
// neither steps, preview nor adjustments.
void TestTechnicalCustomizations::rowsPerKind_data()
{
    // The column counts holds the step counts offered as check boxes, and fixedCount the text
    // shown in place of them. adjustmentRow names the one adjustment row expected to show.
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QString>("fixedCount");
    QTest::addColumn<bool>("defaultShown");
    QTest::addColumn<QString>("adjustmentRow");
    QTest::addColumn<bool>("cupTypeShown");

    // The sugar customisation of this recipe has five steps, yet the page offers four and six
    // only. Its present count is therefore not among the boxes.
    QTest::newRow("sugar") << SugarRecipe << "Sugar" << QStringList { "4", "6" } << "" << true << "powderMaximum"
                           << false;
    QTest::newRow("chocolate") << SugarRecipe << "Chocolate" << QStringList { "2", "3" } << "" << true
                               << "powderMaximum" << false;
    QTest::newRow("coffee strength") << EspressoRecipe << "Coffee strength" << QStringList() << "3" << true
                                     << "powderMaximum" << false;
    QTest::newRow("coffee water") << EspressoRecipe << "Coffee water" << QStringList() << "3" << true << "waterMaximum"
                                  << false;
    QTest::newRow("cup size") << EspressoRecipe << "Cup size" << QStringList() << "3" << false << "quantityVariation"
                              << false;
    // The empty adjustment row equals none of the four names tested, so all four rows must be
    // hidden.
    QTest::newRow("no cup") << EspressoRecipe << "No cup" << QStringList() << "" << false << "" << false;
    QTest::newRow("cup type") << FreshBrewRecipe << "Cup type" << QStringList() << "2" << false << "quantityVariation"
                              << true;
    // The recipe has two milk customisations: the one of four steps is adjusted by a powder range,
    // the one of two steps by a syrup dose.
    QTest::newRow("milk four steps") << MilkRecipe << "Milk four" << QStringList() << "4" << true << "powderMaximum"
                                     << false;
    QTest::newRow("milk step") << MilkRecipe << "Milk" << QStringList() << "2" << true << "syrupDose" << false;
}

// Compares what is visible on a page nobody has touched yet. The payment set in initTestCase, paid
// vend on MDB, decides which cost rows are expected.
void TestTechnicalCustomizations::rowsPerKind()
{
    QFETCH(QString, recipe);
    QFETCH(QString, label);
    QFETCH(QStringList, counts);
    QFETCH(QString, fixedCount);
    QFETCH(bool, defaultShown);
    QFETCH(QString, adjustmentRow);
    QFETCH(bool, cupTypeShown);
    Recipe *owner = selectRecipe(recipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(recipe, label);
    QVERIFY(customization);
    m_view = createView(owner, customization);
    QVERIFY(m_view);

    QVERIFY(shown("customizationDelete"));
    QCOMPARE(text(RootWindowFixture::itemIn(row("customizationUniqueName"), QStringLiteral("textFieldInput"))), label);
    // No cup is the one kind without steps, preview and adjustments, so the three checks on them
    // share this flag.
    bool const noCup = customization->type() == RecipeCustomization::NoCup;
    QCOMPARE(shown("customizationStepCount"), !noCup);
    if (!noCup)
        QCOMPARE(text(RootWindowFixture::itemIn(row("customizationStepCount"), QStringLiteral("rowText"))), fixedCount);
    // Collects the visible boxes in ascending order and compares the whole list, so a count
    // offered by mistake fails as well as a missing one.
    QStringList shownCounts;
    for (char const *count : { "2", "3", "4", "6" }) {
        if (shown(qPrintable(QStringLiteral("customizationStepCount") + QLatin1String(count))))
            shownCounts << QString::fromLatin1(count);
    }
    QCOMPARE(shownCounts, counts);
    QCOMPARE(shown("customizationDefaultValue"), defaultShown);
    // The two cost rows exclude each other: a price variation with its table under this payment, a
    // number of lines under the Executive variants tested in costVariation.
    QCOMPARE(shown("customizationCostVariation"), true);
    QCOMPARE(shown("customizationLineCostVariation"), false);
    QCOMPARE(shown("customizationPriceTable"), true);
    QCOMPARE(shown("customizationAdjustments"), !noCup);
    // The customer package is loaded (preview).
    QCOMPARE(shown("customizationPreview"), !noCup);
    // Goes through all four rows for each kind, so the expected one must show and the other three
    // must not.
    for (char const *name : { "powderMaximum", "waterMaximum", "quantityVariation", "syrupDose" })
        QCOMPARE(shown(name), adjustmentRow == QLatin1String(name));
    QCOMPARE(shown("customizationCupType"), cupTypeShown);
    QCOMPARE(shown("cupSliderType"), cupTypeShown);
}

// Checking a count sets it; the sugar counts stay locked while the direct selection uses the sugar pre-selection.
void TestTechnicalCustomizations::stepCount_data()
{
    // The column steps is the count expected after the click on the box named by checked. Where
    // the two differ, the click must have had no effect.
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("preselection");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("steps");

    QTest::newRow("sugar 6") << SugarRecipe << "Sugar" << false << "6" << 6;
    QTest::newRow("sugar 4") << SugarRecipe << "Sugar" << false << "4" << 4;
    // Six is clicked but five remains, the count the recipe starts with.
    QTest::newRow("sugar locked") << SugarRecipe << "Sugar" << true << "6" << 5;
    QTest::newRow("chocolate 2") << SugarRecipe << "Chocolate" << false << "2" << 2;
    // The lock concerns sugar alone, so chocolate changes to two although the pre-selection is in
    // use.
    QTest::newRow("chocolate with pre-selection") << SugarRecipe << "Chocolate" << true << "2" << 2;
    // An empty label makes the test create the instant powder strength, as the recipe is not
    // expected to bring one.
    QTest::newRow("instant powder 3") << MilkRecipe << "" << false << "3" << 3;
}

void TestTechnicalCustomizations::stepCount()
{
    QFETCH(QString, recipe);
    QFETCH(QString, label);
    QFETCH(bool, preselection);
    QFETCH(QString, checked);
    QFETCH(int, steps);
    Recipe *owner = selectRecipe(recipe);
    QVERIFY(owner);
    RecipeCustomization *customization = label.isEmpty() ? instantStrength(owner) : customizationNamed(recipe, label);
    QVERIFY(customization);
    // Set up before the setting changes, so it is reset even when a check below leaves the
    // function early.
    auto restore = qScopeGuard([this] { directSelection()->setUseSugarPreselection(false); });
    directSelection()->setUseSugarPreselection(preselection);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    QQuickItem *choice = row(qPrintable(QStringLiteral("customizationStepCount") + checked));
    QVERIFY(choice);
    reveal(choice);
    QVERIFY(m_root->click(choice, QStringLiteral("checkBoxBox")));
    QCOMPARE(customization->stepsCount(), steps);
    // The checked box follows the count.
    QQuickItem *box = RootWindowFixture::itemIn(choice, QStringLiteral("rowCheckBox"));
    QVERIFY(box);
    // For the locked row this compares 5 with 6 and expects an unchecked box: a click that is
    // refused must not leave a mark either.
    QCOMPARE(box->property("checked").toBool(), steps == checked.toInt());
    // A changed count makes the recipe differ from its stored state, a refused one leaves it
    // unmodified.
    QCOMPARE(owner->status() != DatabaseObject::NotModified, steps == checked.toInt());
}

// A new count of a chocolate customisation starts the powder minimum again from its default for three steps.
void TestTechnicalCustomizations::stepCountResetsPowderMinimum()
{
    // Moves the minimum away from its default first, then changes the count twice; without that
    // first step a missing reset could not be seen.
    Recipe *owner = selectRecipe(SugarRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(SugarRecipe, QStringLiteral("Chocolate"));
    QVERIFY(customization);
    // The clicks below end at three again, so the start at three shows that the detour through two
    // is a real change.
    QCOMPARE(customization->stepsCount(), 3);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    auto *adjustment
        = qobject_cast<PowderDosageAdjustment *>(owner->adjustmentsForCustomization(customization).value(0));
    QVERIFY(adjustment);
    // 90 differs from the default of 80 and is accepted by the picker, so the later 80 can come
    // from the reset only.
    typeOnKeypad(row("powderMinimum"), QStringLiteral("90"));
    QCOMPARE(adjustment->powderDeltaMin(), 90);
    // Three is already checked, so the way leads over two, where the minimum does not show, and
    // back to three.
    for (char const *count : { "customizationStepCount2", "customizationStepCount3" }) {
        QQuickItem *choice = row(count);
        reveal(choice);
        QVERIFY(m_root->click(choice, QStringLiteral("checkBoxBox")));
    }
    QCOMPARE(customization->stepsCount(), 3);
    QCOMPARE(adjustment->powderDeltaMin(), adjustment->defaultPowderDeltaMin());
    // The picker has to follow the reset too, not the adjustment alone.
    QCOMPARE(text(RootWindowFixture::itemIn(row("powderMinimum"), QStringLiteral("pickerText"))), QStringLiteral("80"));
    QVERIFY(shown("powderMinimum"));
}

// The unique name keeps 25 characters and becomes the translation too; the display name is the translation of the
// current language alone.
void TestTechnicalCustomizations::names()
{
    // Renames first by the unique name, then by the display name, and checks after each which of
    // the two has moved.
    Recipe *owner = selectRecipe(SugarRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(SugarRecipe, QStringLiteral("Chocolate"));
    QVERIFY(customization);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    QVERIFY(m_root->click(row("customizationUniqueName"), QStringLiteral("rowTextField")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Dark chocolate strength extra long")));
    // The 34 characters typed are cut after the 25th, the first "e" of "extra".
    QCOMPARE(customization->name(), QStringLiteral("Dark chocolate strength e"));
    QCOMPARE(customization->translatedName(), QStringLiteral("Dark chocolate strength e"));
    QCOMPARE(owner->status(), DatabaseObject::Modified);
    QVERIFY(m_root->click(row("customizationDisplayName"), QStringLiteral("rowTextField")));
    QVERIFY(m_pages->typeOnKeyboard(QStringLiteral("Cacao")));
    // The unique name is the key under which the translation is looked up, so a new display name
    // must leave it alone.
    QCOMPARE(customization->name(), QStringLiteral("Dark chocolate strength e"));
    TranslationsManager *translations
        = m_root->environment()->configurationManager()->configurationGroup()->translationsManager();
    // Reads the translation from the manager itself, by key, current language and the group of
    // customisation names, to show that the text was stored and is not held by the field alone.
    QCOMPARE(translations->translate(customization->name(), m_root->guiManager()->currentLanguage()->language(),
                 TypedString::CustomizationNames),
        QStringLiteral("Cacao"));
    QCOMPARE(text(RootWindowFixture::itemIn(row("customizationDisplayName"), QStringLiteral("textFieldInput"))),
        QStringLiteral("Cacao"));
}

// The default value stays among the steps.
void TestTechnicalCustomizations::defaultValue()
{
    // With three steps the valid values are 0 to 2. An entry of 7 comes back to 2, the last step,
    // while 0 is a valid first step and not an empty value.
    Recipe *owner = selectRecipe(SugarRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(SugarRecipe, QStringLiteral("Chocolate"));
    QVERIFY(customization);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    typeOnKeypad(row("customizationDefaultValue"), QStringLiteral("7"));
    QCOMPARE(customization->defaultValue(), 2);
    typeOnKeypad(row("customizationDefaultValue"), QStringLiteral("0"));
    QCOMPARE(customization->defaultValue(), 0);
    QCOMPARE(owner->status(), DatabaseObject::Modified);
}

// The cost variation is a price in the payment's decimals stored in minor units, a number of lines with the
// Executive variants that hold prices, nothing in free vend.
void TestTechnicalCustomizations::costVariation_data()
{
    // The customisation starts with 10 in both cost and lines. Each row changes one of them at
    // most, so the other must still read 10.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("freeVend");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<int>("cost");
    QTest::addColumn<int>("lines");

    // Held as int because the test data columns are int; the test casts them back to the payment's
    // types.
    int const mdb = Payment::GeneralProtocolMdb;
    int const exe = Payment::GeneralProtocolExe;
    // The entry is multiplied by ten to the power of the decimals: 0.15 with two decimals is
    // stored as 15.
    QTest::newRow("MDB 2 decimals") << mdb << int(Payment::ExecutiveTypeStandard) << 2 << false << "0.15"
                                    << "customizationCostVariation" << 15 << 10;
    QTest::newRow("MDB negative") << mdb << int(Payment::ExecutiveTypeStandard) << 2 << false << "-0.05"
                                  << "customizationCostVariation" << -5 << 10;
    // With one decimal the same rule gives 3 for 0.3.
    QTest::newRow("MDB 1 decimal") << mdb << int(Payment::ExecutiveTypeStandard) << 1 << false << "0.3"
                                   << "customizationCostVariation" << 3 << 10;
    QTest::newRow("Executive standard") << exe << int(Payment::ExecutiveTypeStandard) << 2 << false << "0.15"
                                        << "customizationCostVariation" << 15 << 10;
    // Lines are whole numbers and take no decimals: 12 is stored as 12, and the price variation
    // keeps its 10.
    QTest::newRow("Executive FAS") << exe << int(Payment::ExecutiveTypeFAS) << 2 << false << "12"
                                   << "customizationLineCostVariation" << 10 << 12;
    // 300 is above what the picker takes and comes back as 250.
    QTest::newRow("Executive price holding") << exe << int(Payment::ExecutiveTypePriceHolding) << 2 << false << "300"
                                             << "customizationLineCostVariation" << 10 << 250;
    // Without a picker nothing is typed, so both values have to stay as they were.
    QTest::newRow("free vend") << mdb << int(Payment::ExecutiveTypeStandard) << 2 << true << ""
                               << "" << 10 << 10;
}

// The payment is set completely before the page is made, which then shows either the price row
// with its table, the line row, or neither.
void TestTechnicalCustomizations::costVariation()
{
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    QFETCH(int, decimals);
    QFETCH(bool, freeVend);
    QFETCH(QString, typed);
    QFETCH(QString, picker);
    QFETCH(int, cost);
    QFETCH(int, lines);
    Payment *money = payment();
    // The protocol is remembered and put back as it was; the other values return to those set up
    // in initTestCase.
    Payment::PaymentGeneralProtocol const oldProtocol = money->generalProtocol();
    auto restore = qScopeGuard([money, oldProtocol] {
        money->setFreeVend(false);
        money->setExecutiveType(Payment::ExecutiveTypeStandard);
        money->setGeneralProtocol(oldProtocol);
        money->setDecimals(2, false);
    });
    QVERIFY(money->setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol)));
    money->setExecutiveType(Payment::ExecutiveType(executiveType));
    money->setDecimals(decimals, false);
    money->setFreeVend(freeVend);
    QCOMPARE(money->freeVend(), freeVend);
    Recipe *owner = selectRecipe(SugarRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(SugarRecipe, QStringLiteral("Chocolate"));
    QVERIFY(customization);
    // The base on which the untouched values in the data rest.
    QCOMPARE(customization->costVariationInt(), 10);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    bool const linePicker = picker == QLatin1String("customizationLineCostVariation");
    QCOMPARE(shown("customizationCostVariation"), !freeVend && !linePicker);
    QCOMPARE(shown("customizationLineCostVariation"), !freeVend && linePicker);
    QCOMPARE(shown("customizationPriceTable"), !freeVend && !linePicker);
    if (!picker.isEmpty()) {
        // The local name hides the method of the same name, hence the explicit this.
        QQuickItem *row = this->row(qPrintable(picker));
        if (!linePicker) {
            int const maximum = configuration()->paymentSettings()->maximumPrice();
            // The limits are in the unit the user types while the maximum price is in minor units.
            // The range is symmetric, so a variation can lower the price as well as raise it.
            QCOMPARE(row->property("max").toDouble(), maximum / std::pow(10.0, decimals));
            QCOMPARE(row->property("min").toDouble(), -maximum / std::pow(10.0, decimals));
        }
        typeOnKeypad(row, typed);
    }
    QCOMPARE(customization->costVariationInt(), cost);
    QCOMPARE(customization->lineCostVariationInt(), lines);
}

// Each beverage of the recipe shows its base price with each step's change, refreshed with the cost variation and
// the full-dose step.
void TestTechnicalCustomizations::priceTable()
{
    // Follows one beverage through three states: no variation, a variation of 0.10, and another
    // full-dose step. Each time the complete row is compared.
    Recipe *owner = selectRecipe(SugarRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(SugarRecipe, QStringLiteral("Sugar"));
    QVERIFY(customization);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    QList<QQuickItem *> rows;
    // Returns the beverage's name followed by its prices, read from the page at each call. A
    // missing row gives an empty list.
    auto cells = [this](int beverage) {
        QQuickItem *priceRow = row(qPrintable(QStringLiteral("priceTableRow%1").arg(beverage)));
        QStringList texts;
        if (!priceRow)
            return texts;
        texts << text(RootWindowFixture::itemIn(priceRow, QStringLiteral("priceTableName")));
        // Asks for more cells than the five steps used here and keeps those that exist, so a
        // superfluous column makes the list too long and fails the comparison.
        for (int step = 0; step < 8; ++step) {
            if (QQuickItem *cell = RootWindowFixture::itemIn(priceRow, QStringLiteral("priceTableCell%1").arg(step)))
                texts << text(cell);
        }
        return texts;
    };
    QString const beverage = RecipePagesGroup::beverageFor(SugarRecipe);
    // 120 in minor units is the "1.20" expected below with two decimals.
    QCOMPARE(RecipePagesGroup::beveragePrices(SugarRecipe).value(0), 120);
    QCOMPARE(customization->stepsCount(), 5);
    QCOMPARE(customization->hundredPercentIndex(), 1);
    // No cost variation: the base price at every step.
    QCOMPARE(cells(0), (QStringList { beverage, "1.20", "1.20", "1.20", "1.20", "1.20" }));
    // A single beverage uses the recipe, so there is no second row.
    QVERIFY(!row("priceTableRow1"));
    typeOnKeypad(row("customizationCostVariation"), QStringLiteral("0.10"));
    // Each step away from the full-dose step changes the price by the variation.
    QCOMPARE(cells(0), (QStringList { beverage, "1.10", "1.20", "1.30", "1.40", "1.50" }));
    // The price of a step is 1.20 + (step - full-dose step) * 0.10. With the full dose at 2, step
    // 0 costs 1.00 and step 4 costs 1.40. The index is set on the object and not typed, so the
    // table has to follow the change by itself.
    customization->setHundredPercentIndex(2);
    QCOMPARE(cells(0), (QStringList { beverage, "1.00", "1.10", "1.20", "1.30", "1.40" }));
    QQuickItem *header = row("priceTableHeader");
    QVERIFY(header);
    // The header numbers the steps from 0, as do the default value and the full-dose index.
    QCOMPARE(TechnicalPagesHost::visibleTexts(header), (QStringList { "Beverage Name", "0", "1", "2", "3", "4" }));
    // Brings the top of the page back into the window before the picture is taken, as the keypad
    // entry has moved it.
    reveal(row("customizationDelete"));
    QVERIFY(!m_pages->picture(QStringLiteral("customization"), m_view.get()).isEmpty());
}

// The pickers of the adjustments keep their limits and write the adjustment or the customisation.
void TestTechnicalCustomizations::adjustmentLimits_data()
{
    // The column property names the Qt property that receives the entry. It is read from the
    // customisation for "dose" and from the first adjustment otherwise.
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("stored");
    // An entry the limits bring back to the stored value changes nothing.
    QTest::addColumn<bool>("modified");

    QString const chocolate = QStringLiteral("Chocolate");
    QTest::newRow("powder minimum") << SugarRecipe << chocolate << "powderMinimum"
                                    << "85"
                                    << "powderDeltaMin" << 85 << true;
    // 10 is raised to 80, which is already stored, so the recipe must stay unmodified.
    QTest::newRow("powder minimum low") << SugarRecipe << chocolate << "powderMinimum"
                                        << "10"
                                        << "powderDeltaMin" << 80 << false;
    QTest::newRow("powder maximum") << SugarRecipe << chocolate << "powderMaximum"
                                    << "120"
                                    << "powderDeltaMax" << 120 << true;
    // 400 is lowered to 150, again the stored value. For sugar, below, the same entry ends at 300
    // and is a change.
    QTest::newRow("powder maximum high") << SugarRecipe << chocolate << "powderMaximum"
                                         << "400"
                                         << "powderDeltaMax" << 150 << false;
    QTest::newRow("sugar maximum") << SugarRecipe << "Sugar"
                                   << "powderMaximum"
                                   << "400"
                                   << "powderDeltaMax" << 300 << true;
    // The water range is bounded at 50 and 150: 40 becomes 50, and 170 in the next row becomes
    // 150.
    QTest::newRow("water minimum") << EspressoRecipe << "Coffee water"
                                   << "waterMinimum"
                                   << "40"
                                   << "waterDeltaMin" << 50 << true;
    QTest::newRow("water maximum") << EspressoRecipe << "Coffee water"
                                   << "waterMaximum"
                                   << "170"
                                   << "waterDeltaMax" << 150 << true;
    QTest::newRow("quantity") << EspressoRecipe << "Cup size"
                              << "quantityVariation"
                              << "10"
                              << "quantityVariation" << 10 << true;
    // 120 is cut to 100, and the result lands in the customisation, not in an adjustment.
    QTest::newRow("syrup dose") << MilkRecipe << "Milk"
                                << "syrupDose"
                                << "120"
                                << "dose" << 100 << true;
}

void TestTechnicalCustomizations::adjustmentLimits()
{
    QFETCH(QString, recipe);
    QFETCH(QString, label);
    QFETCH(QString, picker);
    QFETCH(QString, typed);
    QFETCH(QString, property);
    QFETCH(int, stored);
    QFETCH(bool, modified);
    Recipe *owner = selectRecipe(recipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(recipe, label);
    QVERIFY(customization);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    QQuickItem *row = this->row(qPrintable(picker));
    QVERIFY(row);
    // A locked picker would not open the keypad, so this gives the clearer failure.
    QVERIFY(row->isEnabled());
    typeOnKeypad(row, typed);
    // value(0) gives null for a customisation without adjustments, which the next check catches.
    QObject *target = property == QLatin1String("dose") ? static_cast<QObject *>(customization)
                                                        : owner->adjustmentsForCustomization(customization).value(0);
    QVERIFY(target);
    QCOMPARE(target->property(qPrintable(property)).toInt(), stored);
    // The picker's text may carry more after the number, so the part before the first space is
    // compared.
    QCOMPARE(text(RootWindowFixture::itemIn(row, QStringLiteral("pickerText"))).section(QLatin1Char(' '), 0, 0),
        QString::number(stored));
    QCOMPARE(owner->status() == DatabaseObject::Modified, modified);
}

// The full-dose step shows from three steps on models that set it and can be changed from four; the powder
// minimum shows from three steps, locked for milk in four steps and for sugar on machines without a sugar step.
void TestTechnicalCustomizations::hundredPercentIndex_data()
{
    // The minimum's enabled state is compared even where the row is hidden, so both columns count
    // for every powder row. For coffee water the two are placeholders: the test does not read them
    // there.
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("modelSetsIt");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("minimumShown");
    QTest::addColumn<bool>("minimumEnabled");

    QTest::newRow("two steps") << SugarRecipe << "Chocolate" << 2 << true << false << false << false << true;
    QTest::newRow("three steps") << SugarRecipe << "Chocolate" << 3 << true << true << false << true << true;
    QTest::newRow("not set by the model") << SugarRecipe << "Chocolate" << 3 << false << false << false << true << true;
    QTest::newRow("sugar six steps") << SugarRecipe << "Sugar" << 6 << true << true << true << true << false;
    QTest::newRow("milk four steps") << MilkRecipe << "Milk four" << 4 << true << true << true << true << false;
    QTest::newRow("coffee water") << EspressoRecipe << "Coffee water" << 3 << true << true << false << false << false;
}

void TestTechnicalCustomizations::hundredPercentIndex()
{
    QFETCH(QString, recipe);
    QFETCH(QString, label);
    QFETCH(int, steps);
    QFETCH(bool, modelSetsIt);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    QFETCH(bool, minimumShown);
    QFETCH(bool, minimumEnabled);
    CoreSettings *settings = m_root->settings();
    // The using declaration in HundredPercentSwitch makes the protected member nameable, while the
    // pointer taken through it still has the type bool CoreSettings::*. It can therefore be
    // applied to the real settings object. The guard puts back true, the value initTestCase has
    // checked.
    auto restore = qScopeGuard([settings] { settings->*(&HundredPercentSwitch::m_hasHundredPercentIndex) = true; });
    // A plain write to the member sends no signal, so it has to happen before the page is made and
    // reads it.
    settings->*(&HundredPercentSwitch::m_hasHundredPercentIndex) = modelSetsIt;
    Recipe *owner = selectRecipe(recipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(recipe, label);
    QVERIFY(customization);
    // Set directly on the object, as the boxes do not offer every count used here, such as three
    // steps for the coffee water.
    customization->setStepsCount(steps);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    // The water and powder adjustments have their own row for the full-dose step; the minimum is
    // examined for powder alone.
    bool const water = customization->type() == RecipeCustomization::CoffeeWaterQuantity;
    QQuickItem *hundred = row(water ? "waterHundredPercentIndex" : "powderHundredPercentIndex");
    QVERIFY(hundred);
    QCOMPARE(RootWindowFixture::isShown(hundred), shown);
    QCOMPARE(hundred->isEnabled(), enabled);
    if (!water) {
        QCOMPARE(this->shown("powderMinimum"), minimumShown);
        QCOMPARE(row("powderMinimum")->isEnabled(), minimumEnabled);
    }
    // A locked picker takes no entry, so the limits can be tried only where it is enabled.
    if (!enabled)
        return;
    // The last step cannot be the full dose. Six steps are numbered 0 to 5 and allow at most 4, so
    // the 6 typed next has to come back as 4.
    QCOMPARE(hundred->property("max").toInt(), steps - 2);
    typeOnKeypad(hundred, QString::number(steps));
    QCOMPARE(customization->hundredPercentIndex(), steps - 2);
}

// An instant powder strength takes its dose from one of the recipe's instant canisters.
void TestTechnicalCustomizations::ingredientCanister()
{
    // Starts from the canister the new customisation was given, chooses the other one in the list
    // and follows it into the adjustment.
    Recipe *owner = selectRecipe(MilkRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = instantStrength(owner);
    QVERIFY(customization);
    auto *adjustment
        = qobject_cast<PowderDosageAdjustment *>(owner->adjustmentsForCustomization(customization).value(0));
    QVERIFY(adjustment);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    // Exactly two canisters are needed: the current one and one other to change to.
    QStringList const canisters = owner->instantListNameOfCanistersNeeded();
    QCOMPARE(canisters.size(), 2);
    QQuickItem *combo = row("powderCanister");
    QVERIFY(RootWindowFixture::isShown(combo));
    QVERIFY(combo->isEnabled());
    // The adjustment holds an id and the list shows names, so the editor translates the id for the
    // comparison.
    QCOMPARE(
        combo->property("currentValue").toString(), editor()->canisterNameFromLogicalId(adjustment->canisterIdIndex()));
    QString const other
        = canisters.at(0) == combo->property("currentValue").toString() ? canisters.at(1) : canisters.at(0);
    // The name's position in the recipe's own list gives the logical id. The list must be the one
    // the names were taken from, or the index would point to another canister.
    int const expected = owner->canisterLogicalIdFromIndex(canisters.indexOf(other));
    reveal(combo);
    QVERIFY(m_root->click(combo, QStringLiteral("rowComboBox")));
    QVERIFY(m_pages->chooseInList(other));
    QCOMPARE(int(adjustment->canisterId()), expected);
    QCOMPARE(combo->property("currentValue").toString(), other);
    // Other kinds have no canister to choose.
    m_view.reset();
    // The milk customisation of four steps also shows a powder range, which proves that the
    // canister row depends on the kind and not on the powder view as a whole.
    m_view = createView(owner, customizationNamed(MilkRecipe, QStringLiteral("Milk four")));
    QVERIFY(m_view);
    QVERIFY(!shown("powderCanister"));
}

// The warning shows while the largest choice asks more than the step takes, and goes with a smaller change.
void TestTechnicalCustomizations::dosageWarning_data()
{
    // within is an entry at which the largest choice still fits into the step, beyond one at which
    // it no longer does.
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("stepKind");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("within");
    QTest::addColumn<QString>("beyond");
    // The large cup changes the quantity when the small one is the default.
    QTest::addColumn<int>("defaultValue");

    int const instant = AbstractPreparationStep::InstantPreparation;
    int const espresso = AbstractPreparationStep::EspressoPreparation;
    // The dose is set to the step's maximum, so a largest choice of 100 asks exactly that and is
    // allowed, while 120 exceeds it.
    QTest::newRow("powder") << SugarRecipe << "Chocolate" << instant << "powderDosageWarning"
                            << "powderMaximum"
                            << "100"
                            << "120" << 1;
    // Here the entry is a change of the quantity: 0 keeps the dose at the maximum, 10 goes beyond
    // it.
    QTest::newRow("total quantity") << EspressoRecipe << "Cup size" << espresso << "quantityDosageWarning"
                                    << "quantityVariation"
                                    << "0"
                                    << "10" << 0;
}

// Shows the warning in three states: present with the recipe's own adjustment, gone after the
// smaller entry, back after the larger one.
void TestTechnicalCustomizations::dosageWarning()
{
    QFETCH(QString, recipe);
    QFETCH(QString, label);
    QFETCH(int, stepKind);
    QFETCH(QString, warning);
    QFETCH(QString, picker);
    QFETCH(QString, within);
    QFETCH(QString, beyond);
    QFETCH(int, defaultValue);
    Recipe *owner = selectRecipe(recipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(recipe, label);
    QVERIFY(customization);
    AbstractPreparationStep *step = nullptr;
    // Runs to the end without stopping, so the last step of the kind is taken if there are
    // several.
    for (AbstractPreparationStep *candidate : owner->preparationStepsConst()) {
        if (candidate->type() == stepKind)
            step = candidate;
    }
    QVERIFY(step);
    // value(0) gives null for a step without ingredients instead of reading beyond the list.
    AbstractIngredient *ingredient = step->ingredients().value(0);
    QVERIFY(ingredient);
    // The dose at the step's maximum: the largest choice exceeds it.
    customization->setDefaultValue(defaultValue);
    // Set before the page is made, so the page has to find the excess when it opens and not only
    // after an entry.
    ingredient->setDose(step->maxIngredientDose());
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    QVERIFY(shown(qPrintable(warning)));
    QCOMPARE(text(row(qPrintable(warning))),
        QStringLiteral("Warning ! At least one customization leads to an\ningredient exceeding maximum quantity"));
    typeOnKeypad(row(qPrintable(picker)), within);
    QVERIFY(!shown(qPrintable(warning)));
    typeOnKeypad(row(qPrintable(picker)), beyond);
    QVERIFY(shown(qPrintable(warning)));
}

// Delete asks first; confirmed, the customisation leaves the recipe and the page says so; refused, nothing changes.
void TestTechnicalCustomizations::deleteCustomization_data()
{
    QTest::addColumn<bool>("accepted");

    QTest::newRow("confirmed") << true;
    QTest::newRow("refused") << false;
}

void TestTechnicalCustomizations::deleteCustomization()
{
    QFETCH(bool, accepted);
    Recipe *owner = selectRecipe(EspressoRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(EspressoRecipe, QStringLiteral("Coffee water"));
    QVERIFY(customization);
    // The later checks are relative to this size, so the test does not depend on how many
    // customisations the recipe has.
    int const before = owner->customizations().size();
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    // The string form of the signal is needed because deleted() is looked up on the page at run
    // time; there is no C++ class here whose member could be named. The spy must exist before the
    // click.
    QSignalSpy deleted(m_view.get(), SIGNAL(deleted()));
    reveal(row("customizationDelete"));
    QVERIFY(m_root->click(row("customizationDelete"), QStringLiteral("rowImageButton")));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Confirm delete"));
    QCOMPARE(confirmDialog()->property("text").toString(),
        QStringLiteral("You are going to delete the customization Coffee water.<br>Are you sure to delete  it ?"));
    confirm(accepted);
    QCOMPARE(deleted.count(), accepted ? 1 : 0);
    QCOMPARE(owner->customizations().size(), accepted ? before - 1 : before);
    // contains compares the pointer and does not follow it, so it may be used after the
    // customisation has been removed.
    QCOMPARE(owner->customizations().contains(customization), !accepted);
}

// The customer's slider shows the customisation once the customer package is loaded: none before it, none for no
// cup, and it follows the steps and the default.
void TestTechnicalCustomizations::preview()
{
    // Goes from no package, through the loaded package with a live slider, to the two pages that
    // have no slider even with the package.
    Recipe *owner = selectRecipe(SugarRecipe);
    QVERIFY(owner);
    RecipeCustomization *customization = customizationNamed(SugarRecipe, QStringLiteral("Chocolate"));
    QVERIFY(customization);
    m_view = createView(owner, customization);
    QVERIFY(m_view);
    // The precondition for the checks on the missing slider; it holds as long as no earlier case
    // calls selectPackage.
    QVERIFY(m_root->environment()->guiPackageManager()->packageName().isEmpty());
    QVERIFY(!row(qPrintable(SliderObject)));
    QVERIFY(!shown("customizationPreview"));
    // Checked here because the list is cleared further down, which would hide a warning raised
    // without the package.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));

    QVERIFY(selectPackage());
    QQuickItem *slider = nullptr;
    // The slider is created some time after the package is selected, so the lookup is repeated.
    // The assignment inside the condition keeps the item found for the checks that follow.
    QTRY_VERIFY((slider = row(qPrintable(SliderObject))) != nullptr);
    QVERIFY(shown("customizationPreview"));
    QCOMPARE(slider->property("isPreview").toBool(), true);
    QCOMPARE(slider->property("type").toInt(), int(RecipeCustomization::Chocolate));
    QCOMPARE(slider->property("steps").toInt(), 3);
    QCOMPARE(slider->property("label").toString(), customization->translatedName());
    QCOMPARE(slider->property("count").toInt(), 3);
    // From here the customisation is changed directly, and the slider has to follow through its
    // bindings without the page being made again.
    customization->setDefaultValue(2);
    QCOMPARE(slider->property("current").toInt(), 2);
    // Two steps leave 0 and 1 as valid values, so the default of 2 falls back to 1 and the slider
    // moves with it.
    customization->setStepsCount(2);
    QCOMPARE(slider->property("count").toInt(), 2);
    QCOMPARE(slider->property("current").toInt(), 1);
    // cleanup fails on any warning still listed, so those gathered since the package was selected
    // are dropped here; later ones count again.
    m_root->clearWarnings();

    m_view.reset();
    // Found but not selected: the page works on the recipe it is given, while the editor keeps the
    // chocolate recipe.
    Recipe *espresso = recipeNamed(EspressoRecipe);
    m_view.reset();
    m_view = createView(espresso, customizationNamed(EspressoRecipe, QStringLiteral("No cup")));
    QVERIFY(m_view);
    QVERIFY(!row(qPrintable(SliderObject)));
    QVERIFY(!shown("customizationPreview"));
    // Hidden by the recipe editor, the page has no customisation at all.
    m_view.reset();
    m_view = createView(nullptr, nullptr);
    QVERIFY(m_view);
    QVERIFY(!row(qPrintable(SliderObject)));
}

// General Sugar: the pre-selection's customisation without delete or prices; Apply to all asks, shows the wait
// message, copies it into every recipe with a dry-sugar step and says so.
void TestTechnicalCustomizations::generalSugar()
{
    // Opened through its menu entry and owned by the pages host, so m_view stays empty here. The
    // rows are looked up through the host, not with row().
    QQuickItem *body = m_pages->open(MenuItem::ActionBatchSugarView);
    QVERIFY(body);
    MenuItem *page = m_pages->entry(MenuItem::ActionBatchSugarView);
    QCOMPARE(page->property("title").toString(), QStringLiteral("General Sugar"));
    QCOMPARE(page->property("subtitle").toString(), QStringLiteral("Apply sugar customization to all recipes"));
    QCOMPARE(page->property("saveDiscardVisible").toBool(), false);
    QCOMPARE(page->property("isSaveAsVisible").toBool(), true);
    Preselection *preselection = editor()->sugarPreselection();
    QVERIFY(preselection);
    // This customisation belongs to the pre-selection and to no recipe. Its changes reach the
    // recipes only when they are applied.
    RecipeCustomization *sugar = preselection->customization();
    QQuickItem *view = TechnicalPagesHost::row(body, "batchSugarCustomization");
    QVERIFY(view);
    m_root->waitForFrame();
    QVERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(view, "customizationDelete")));
    QVERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(view, "customizationPriceTable")));
    QVERIFY(RootWindowFixture::isShown(TechnicalPagesHost::row(view, "powderMaximum")));
    // The pre-selection has its own count of six, while the recipe's sugar customisation still has
    // five.
    QCOMPARE(sugar->stepsCount(), 6);
    // The count follows the pre-selection's use.
    directSelection()->setUseSugarPreselection(true);
    QVERIFY(!TechnicalPagesHost::row(view, "customizationStepCount4")->isEnabled());
    directSelection()->setUseSugarPreselection(false);
    QVERIFY(TechnicalPagesHost::row(view, "customizationStepCount4")->isEnabled());
    QVERIFY(m_root->click(TechnicalPagesHost::row(view, "customizationStepCount4"), QStringLiteral("checkBoxBox")));
    QCOMPARE(sugar->stepsCount(), 4);
    auto *adjustment = qobject_cast<PowderDosageAdjustment *>(preselection->adjustments().value(0));
    QVERIFY(adjustment);
    // A value unlike that of the recipes, traced further down into the copied adjustment to prove
    // that the adjustments are copied along with the step count.
    adjustment->setPowderDeltaMax(200);
    QVERIFY(!m_pages->picture(QStringLiteral("generalsugarbody")).isEmpty());

    // Reads the recipes' names and step counts from the database, ordered by name so that the text
    // can be compared as a whole. Fields come back separated by "|", rows by line breaks.
    QString const stored = QStringLiteral(
        "SELECT r.name, c.step_count FROM Recipe r JOIN Customization_link_Recipe l ON l.id_recipe = r.id_recipe "
        "JOIN Customization c ON c.id_customization = l.id_customization WHERE c.value_type = 4 ORDER BY r.name");
    // The state before the sweep: a single recipe, with its own five steps, although the
    // pre-selection already has four.
    QCOMPARE(m_pages->stored(stored), QStringLiteral("Sugar Chocolate|5"));
    QQuickItem *apply = TechnicalPagesHost::row(body, "batchSugarApplyToAll");
    QVERIFY(apply);
    // Refused: nothing changes.
    QVERIFY(m_root->click(apply));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Confirm batch update"));
    QCOMPARE(confirmDialog()->property("text").toString(),
        QStringLiteral("You are about to apply customization settings to all recipes.<br> Do you want to proceed ?"));
    confirm(false);
    // Work queued by the dialog would run here, so a sweep started in spite of the refusal shows
    // in the query that follows.
    RootWindowFixture::processEvents();
    QCOMPARE(m_pages->stored(stored), QStringLiteral("Sugar Chocolate|5"));

    // The wait message shows before the sweep and goes after it: at each change of the message, whether the
    // ten-step recipe has its sugar customisation yet.
    Recipe *tenSteps = recipeNamed(RecipePagesGroup::tenStepRecipe());
    QVERIFY(tenSteps);
    // The recipe must start without sugar, or its customisation could not tell the time before the
    // sweep from the time after it.
    QVERIFY(!tenSteps->customizationByType(RecipeCustomization::Sugar));
    QList<QPair<bool, bool>> waits;
    QQuickItem *wait = waitDialog();
    // The lambda writes into the local list by reference, so it must be disconnected before the
    // list goes. The guard below is declared after the list and so runs before the list is
    // destroyed, on an early return too.
    QMetaObject::Connection const watch = connect(wait, &QQuickItem::visibleChanged, this, [&waits, wait, tenSteps] {
        waits << qMakePair(wait->isVisible(), tenSteps->customizationByType(RecipeCustomization::Sugar) != nullptr);
    });
    auto unwatch = qScopeGuard([watch] { disconnect(watch); });
    QVERIFY(m_root->click(apply));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Customizations updated"));
    QVERIFY(!wait->isVisible());
    // Exactly two changes are allowed: shown while the recipe had no sugar yet, hidden once it had
    // it. A message shown late or hidden early gives another pair.
    QCOMPARE(waits, (QList<QPair<bool, bool>> { { true, false }, { false, true } }));
    // Every recipe with a dry-sugar step that has room for it; "Strong Recipe" and "Spare Recipe" hold their four.
    QCOMPARE(m_pages->stored(stored), QStringLiteral("Sugar Chocolate|4\nTen Steps|4"));
    // Both recipes have the dry-sugar step and are still missing from the result, because the four
    // customisations they hold leave no room. The size shows that none was replaced either.
    for (char const *name : { "Strong Recipe", "Spare Recipe" }) {
        QVERIFY(recipeNamed(QString::fromLatin1(name))
                    ->containsPreparationStep(AbstractPreparationStep::DrySugarPreparation));
        QCOMPARE(recipeNamed(QString::fromLatin1(name))->customizations().size(), 4);
    }
    Recipe *sugarRecipe = recipeNamed(SugarRecipe);
    // Fetched again by type after the sweep, since the earlier object may have been replaced.
    RecipeCustomization *copied = sugarRecipe->customizationByType(RecipeCustomization::Sugar);
    QVERIFY(copied);
    auto *copiedAdjustment
        = qobject_cast<PowderDosageAdjustment *>(sugarRecipe->adjustmentsForCustomization(copied).value(0));
    QVERIFY(copiedAdjustment);
    QCOMPARE(copiedAdjustment->powderDeltaMax(), 200);

    // A refused store: the failure toast, not the update's, and the file as it was.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Customization")));
    // Lifts the refusal on every way out, so the next case can write again.
    auto allow = qScopeGuard([this] { m_pages->refuseWrites(QStringLiteral("Customization"), false); });
    // Six differs from the four now stored, so a write that got through in spite of the refusal
    // would show in the last query.
    sugar->setStepsCount(6);
    QVERIFY(m_root->click(apply));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Save failed"));
    // The wait message has to go after a failure too, or it would stay over the window.
    QVERIFY(!wait->isVisible());
    QCOMPARE(m_pages->stored(stored), QStringLiteral("Sugar Chocolate|4\nTen Steps|4"));
}

// Without sugar on the machine the page is not available and says so.
void TestTechnicalCustomizations::generalSugarAvailability()
{
    // The condition must hold before the machine is changed, or its later absence would prove
    // nothing.
    MenuItem *page = m_pages->entry(MenuItem::ActionBatchSugarView);
    QVERIFY(page);
    QVERIFY(page->availabilityCondition());
    PhysicalMachine *machine = configuration()->physicalMachine();
    // The machine is shared by all cases and is not covered by cleanup, so the guard makes it
    // fully automatic again.
    auto restore = qScopeGuard([machine] { machine->setIsSemiautomatic(false); });
    machine->setIsSemiautomatic(true);
    // Waits, as the condition may follow the machine's change with a delay.
    QTRY_VERIFY(!page->availabilityCondition());
    // Called directly in place of opening the page; the reason is expected as a toast.
    page->availabilityError();
    QCOMPARE(m_pages->toast(), QStringLiteral("Not available for this machine"));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalCustomizations)

#include "tst_technicalcustomizations.moc"
