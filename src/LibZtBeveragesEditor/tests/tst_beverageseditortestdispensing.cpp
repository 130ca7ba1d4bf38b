/*
 * Runs the beverages editor's test dispensing against a fake actuator board and judges it by the
 * commands that board received. Each dispensing test builds a BoardEditor, puts a step in a local
 * recipe, asks the editor to dispense and then reads the board's list of sent commands. Refusals
 * are checked the other way round: the editor returns false and the list stays empty. One further
 * test needs no board: it follows a recipe's translated name from the editor into the
 * configuration group file and reads the rows back. A fixture has to report ready before a test
 * touches anything it holds.
 */
#include "BoardCommands.h"
#include "ConfigurationGroupFixture.h"
#include "GuiManagerFixture.h"
#include "GuiTestMain.h"
#include "LoadedBoardFixture.h"
#include "TestDatabase.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"

#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "datamodels/ListModel.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"
#include "translation/TranslationsManager.h"

#include <QTest>

#include <memory>

namespace tst_beverageseditortestdispensing {

using Step = AbstractPreparationStep;

// Serves both as the language chosen in the manager and, cast to int, as the language_id that
// starts a stored row.
QLocale::Language const French = QLocale::French;

// Makes a failure message readable: the commands 3, 7 and 12 give "3 7 12", and an empty list
// gives an empty text.
QString listed(QList<int> const &commands)
{
    QStringList texts;
    for (int command : commands)
        texts.append(QString::number(command));
    return texts.join(QLatin1Char(' '));
}

// The machine on the fake actuator board, with an editor beside it.
struct BoardEditor
{
    // Leaves ready false when the board's group did not come up, so a test checks ready before it
    // uses the machine. The module is loaded in both cases and switched off only after the board
    // has settled; the refusals are then caused by the switch and not by a machine that was never
    // built.
    explicit BoardEditor(bool machineModuleOn)
        : board(options())
    {
        if (!board.group->isReady())
            return;
        board.machine()->setIsBoilerFilled(true);
        board.settle();
        // The pump belongs to this struct and not to the machine. Steps get both its address and
        // its logical id, so the id is set before addWater can be called.
        hotWater.setLogicalId(InputsOutputs::LogicalPumpId(2));
        if (!machineModuleOn)
            board.group->environment()->setCoreModuleEnabled(CoreEnvironment::MachineModule, false);
        ready = true;
    }
    ~BoardEditor()
    {
        // The stop below goes through the machine, which is used only when the constructor got to
        // its end.
        if (!ready)
            return;
        // Ends whatever a test started and keeps events running for up to 20 seconds until the
        // machine is idle, so that the members are not destroyed in the middle of a dispensing. A
        // timeout gives a warning and leaves the test's result as it is.
        board.machine()->erogationManager()->setIsErogating(false);
        if (!QTest::qWaitFor([this] { return !board.machine()->isErogating(); }, 20000))
            qWarning("The machine is still dispensing");
    }

    static LoadedBoardFixture::Options options()
    {
        LoadedBoardFixture::Options options;
        options.coreModules = CoreEnvironment::MachineModule;
        return options;
    }

    // A step of 40 ml of hot water, in the recipe.
    WaterOnlyPreparationStep *addWater(Recipe *recipe) const
    {
        // Null means that the recipe did not take the step. Callers verify the result, so no
        // dispensing check runs on an empty recipe by accident.
        auto *water = new WaterOnlyPreparationStep(&hotWater, hotWater.logicalId(), recipe);
        water->setDoseFromVolume(40);
        return recipe->addPreparationStep(water) ? water : nullptr;
    }

    // Members are destroyed in reverse order: the pump and the editor go first and the board last,
    // so the editor never outlives the machine it works with.
    LoadedBoardFixture board;
    BeveragesEditor editor { new AbstractPhysicalLayoutHelper };
    Pump hotWater;
    bool ready = false;
};

} // namespace tst_beverageseditortestdispensing

using namespace tst_beverageseditortestdispensing;

// Qt Test runs the slots in this order and feeds a slot with the rows of the one that adds _data
// to its name. There is no init slot: each test builds its own fixture and drops it at its end.
class TestBeveragesEditorTestDispensing : public QObject
{
    Q_OBJECT

private slots:
    void recipeTranslatedName();
    void testRecipe_data();
    void testRecipe();
    void testRecipeModuleOff();
    void testStep_data();
    void testStep();
};

// Takes one recipe through four steps: saving its unchanged text, saving a new French text,
// writing the recipe to the file, and saving the same text again. The recipe's status, the number
// of typed strings and the rows in the file show which steps changed something.
void TestBeveragesEditorTestDispensing::recipeTranslatedName()
{
    auto fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(fixture->isReady());
    ConfigurationManager *configurations = fixture->configurationManager();
    ConfigurationGroupFixture group;
    group.modelName = fixture->environment()->databaseModelName();
    group.loadable = true;
    group.products = 12;
    group.recipes = 3;
    // No quick-selection codes: a recipe save is never refused for them.
    group.statements = QStringList { QStringLiteral("DELETE FROM QuickSelection_ProductCustomization"),
        QStringLiteral("DELETE FROM QuickSelection_ProductOffset") };
    QString const groupFile = configurations->configurationGroupsFolder() + QStringLiteral("RecipeNames.sqlite");
    QString error;
    QVERIFY2(group.writePlain(groupFile, &error), qPrintable(error));
    // Held by pointer, like the fixture, so that both can be dropped in a chosen order at the end.
    auto editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    editor->initialize();
    QVERIFY(configurations->setConfigurationGroup(groupFile));
    QVERIFY(configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    QVERIFY(editor->configurationOpened());
    // The languages are set before French is chosen. The comparison that follows matters because
    // the later saves are expected under the current language alone.
    fixture->setLanguages({ 31, 37 }, 31, 31);
    fixture->manager()->setCurrentLanguageFromId(French);
    QCOMPARE(fixture->manager()->currentLanguage()->language(), French);
    editor->setVisible(true);
    QVERIFY(editor->productsAndRecipesLoaded());
    TranslationsManager *translations = configurations->configurationGroup()->translationsManager();

    QVERIFY(editor->recipes()->rowCount() > 0);
    auto *recipe = qobject_cast<Recipe *>(editor->recipes()->at(0));
    QVERIFY(editor->selectRecipe(recipe));
    // The name is the key under which translations are looked up; the translated text changes
    // below while this key stays the same.
    QString const key = recipe->name();
    // The English text and the number of strings are noted before any save, to prove later that
    // they did not change.
    QString const english = translations->translate(key, QLocale::English, TypedString::RecipesNames);
    int const strings = translations->typedStrings().size();

    // The selected recipe's own text: nothing changes.
    editor->saveCurrentRecipeTranslatedName();
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    QCOMPARE(translations->typedStrings().size(), strings);

    // A new text: stored for French only, the recipe marked.
    QString const text = QStringLiteral("Café allongé d'essai");
    editor->setCurrentRecipeTranslatedName(text);
    // Putting the status back makes sure that the Modified found below comes from the save and not
    // from setting the text.
    recipe->setStatus(DatabaseObject::NotModified);
    editor->saveCurrentRecipeTranslatedName();
    QCOMPARE(recipe->status(), DatabaseObject::Modified);
    QCOMPARE(translations->translate(key, French, TypedString::RecipesNames), text);
    QCOMPARE(translations->translate(key, QLocale::English, TypedString::RecipesNames), english);
    // Translations are kept apart by type, so the same key asked for as a beverage name must not
    // give the recipe's text.
    QVERIFY(translations->translate(key, French, TypedString::BeveragesNames) != text);

    // Saved, the file holds it.
    QVERIFY(editor->saveCurrentRecipe());
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    // A single quote would end the SQL text early, so it is doubled: d'orzo becomes d''orzo.
    QString quotedKey = key;
    quotedKey.replace(QLatin1Char('\''), QLatin1String("''"));
    QString const stored = QStringLiteral("SELECT language_id, typed_strings_translation FROM Typed_Strings NATURAL "
                                          "JOIN Typed_Strings_Translations WHERE typed_strings = '%1' AND "
                                          "string_type = %2 ORDER BY language_id")
                               .arg(quotedKey)
                               .arg(int(TypedString::RecipesNames));
    QStringList const rows = sqliteCli(groupFile, stored);
    QVERIFY2(
        rows.contains(QStringLiteral("%1|%2").arg(int(French)).arg(text)), qPrintable(rows.join(QLatin1Char('\n'))));
    // The prefix includes the bar, so a language whose number merely begins with the same digits
    // is not taken for French. Rows of the other languages must not end with the new text.
    for (QString const &row : rows) {
        if (!row.startsWith(QString::number(int(French)) + QLatin1Char('|')))
            QVERIFY(!row.endsWith(text));
    }

    // The same text again changes nothing, neither the recipe nor the file.
    editor->saveCurrentRecipeTranslatedName();
    QCOMPARE(recipe->status(), DatabaseObject::NotModified);
    QCOMPARE(sqliteCli(groupFile, stored), rows);

    // The editor goes before the fixture whose managers it uses. Deferred deletions are delivered
    // in between, while those managers still exist.
    editor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fixture.reset();
}

// The first row calls erogateTestRecipe, which takes no type; its testType is used only for the
// null recipe at the end of the test.
void TestBeveragesEditorTestDispensing::testRecipe_data()
{
    QTest::addColumn<int>("testType");
    QTest::addColumn<bool>("viaDefault");
    QTest::newRow("plain call") << int(AbstractErogationProtocol::ErogationTestComplete) << true;
    QTest::newRow("complete") << int(AbstractErogationProtocol::ErogationTestComplete) << false;
    QTest::newRow("only waters") << int(AbstractErogationProtocol::ErogationTestOnlyWaters) << false;
    QTest::newRow("without accessory") << int(AbstractErogationProtocol::ErogationTestWithoutAccessory) << false;
}

void TestBeveragesEditorTestDispensing::testRecipe()
{
    QFETCH(int, testType);
    QFETCH(bool, viaDefault);
    BoardEditor bench(true);
    QVERIFY2(bench.ready, qPrintable(bench.board.group->error()));
    // Declared after the bench and so destroyed before it, while the pump that its water step
    // points to still exists.
    Recipe recipe;
    QVERIFY(bench.addWater(&recipe));

    bool const started = viaDefault ? bench.editor.erogateTestRecipe(&recipe)
                                    : bench.editor.erogateTestRecipeOfType(testType, &recipe);
    QVERIFY(started);
    // The recipe's water and then its start reach the board.
    QTRY_VERIFY_WITH_TIMEOUT(bench.board.bench.commandsSent().contains(boardcommand::StartRecipeDispensing), 20000);
    // One copy of the list serves the order and the counts, so that commands arriving meanwhile
    // cannot make the checks disagree.
    QList<int> const sent = bench.board.bench.commandsSent();
    QVERIFY2(sent.contains(boardcommand::SetRecipeWater), qPrintable(listed(sent)));
    // indexOf gives -1 for a missing command, which would pass this comparison; the contains check
    // before it rules that out.
    QVERIFY(sent.indexOf(boardcommand::SetRecipeWater) < sent.indexOf(boardcommand::StartRecipeDispensing));

    // One water message for the one step, one start.
    QCOMPARE(sent.count(boardcommand::SetRecipeWater), 1);
    QCOMPARE(sent.count(boardcommand::StartRecipeDispensing), 1);

    // Nothing to dispense.
    QVERIFY(!bench.editor.erogateTestRecipeOfType(testType, nullptr));
}

void TestBeveragesEditorTestDispensing::testRecipeModuleOff()
{
    BoardEditor bench(false);
    QVERIFY2(bench.ready, qPrintable(bench.board.group->error()));
    Recipe recipe;
    QVERIFY(bench.addWater(&recipe));
    QVERIFY(!bench.editor.erogateTestRecipe(&recipe));
    QVERIFY(!bench.editor.erogateTestRecipeOfType(AbstractErogationProtocol::ErogationTestOnlyWaters, &recipe));
    QVERIFY(!bench.editor.erogateTestStep(recipe.preparationStepAt(0)));
    // Events run for 200 ms, because a command sent later from the event loop would escape an
    // immediate look at the list.
    QTest::qWait(200);
    QCOMPARE(bench.board.bench.commandsSent(), QList<int>());
    QVERIFY(!bench.board.machine()->isErogating());
}

// Milk steam is the refused type: the editor has to return false and the board must receive
// nothing.
void TestBeveragesEditorTestDispensing::testStep_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("dispensed");
    QTest::newRow("water") << int(Step::WaterOnlyPreparation) << true;
    QTest::newRow("espresso") << int(Step::EspressoPreparation) << true;
    QTest::newRow("milk steam") << int(Step::MilkSteamPreparation) << false;
}

void TestBeveragesEditorTestDispensing::testStep()
{
    QFETCH(int, type);
    QFETCH(bool, dispensed);
    BoardEditor bench(true);
    QVERIFY2(bench.ready, qPrintable(bench.board.group->error()));
    Recipe recipe;
    Step *step = nullptr;
    if (type == Step::EspressoPreparation) {
        step = new EspressoPreparationStep(Step::EspressoPreparation);
        QVERIFY(recipe.addPreparationStep(step));
    } else {
        step = bench.addWater(&recipe);
        QVERIFY(step);
        // The milk steam row is a water step with another type set, so its class is the same as in
        // the water row and the type makes the difference.
        step->setType(Step::PreparationStepType(type));
    }

    QCOMPARE(bench.editor.erogateTestStep(step), dispensed);
    if (dispensed) {
        QTRY_VERIFY_WITH_TIMEOUT(bench.board.bench.commandsSent().contains(boardcommand::StartRecipeDispensing), 20000);
        // One step: one recipe description, started once.
        QList<int> const sent = bench.board.bench.commandsSent();
        QCOMPARE(sent.count(boardcommand::StartRecipeDispensing), 1);
        // Counted for the water row only; for espresso the test asks just for the single start.
        if (type == Step::WaterOnlyPreparation)
            QCOMPARE(bench.board.bench.wordsSent(boardcommand::SetRecipeWater).size(), 1);
    } else {
        QTest::qWait(200);
        QCOMPARE(bench.board.bench.commandsSent(), QList<int>());
        QVERIFY(!bench.board.machine()->isErogating());
    }
    // The source step stays in its recipe.
    QCOMPARE(recipe.preparationStepAt(0), step);
    QCOMPARE(recipe.stepCount(), 1);
}

ZT_GUI_TEST_MAIN(TestBeveragesEditorTestDispensing)
#include "tst_beverageseditortestdispensing.moc"
