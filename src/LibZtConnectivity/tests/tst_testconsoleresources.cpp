#include "FakeFactories.h"

#include "common/Manager.h"
#include "testconsole/Connector.h"
#include "testconsole/TestConsoleInterface.h"
#include "testconsole/resources/products/TestConsoleBeverages.h"
#include "testconsole/resources/products/TestConsoleCategories.h"
#include "testconsole/resources/products/TestConsoleCustomizations.h"
#include "testconsole/resources/products/TestConsoleRecipes.h"
#include "testconsole/resources/tavlo/TestConsoleTavlo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using connectivity::ConnectorId;
using kio::products::Categories;
using kio::products::Customizations;
using kio::products::Recipes;
using FileType = kio::payment::Tavlo::FileType;
using State = kio::misc::States::State;

namespace {

FakeCatalogue &data() { return FakeCatalogue::instance(); }

kio::Translation translation(QLocale::Language language, QString const &text)
{
    kio::Translation value;
    value.language = language;
    value.text = text;
    return value;
}

bool sameTranslations(std::vector<kio::Translation> const &actual, std::vector<kio::Translation> const &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].language != expected[i].language || actual[i].text != expected[i].text || actual[i].extra1
            || actual[i].extra2)
            return false;
    }
    return true;
}

} // namespace

// The console's five resources over the fakes, driven through the registry as the transport drives it.
class TestTestConsoleResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qunsetenv("KIO_ENABLE_TEST_CONSOLE");
        m_manager = std::make_unique<connectivity::Manager>(m_factories, nullptr);
        m_console = qobject_cast<testconsole::Connector *>(m_manager->connector(ConnectorId::TestConsole));
        QVERIFY(m_console);
        connectivity::Environment &environment = m_console->environment();
        using namespace testconsole::resources;
        m_recipes = std::make_unique<products::TestConsoleRecipes>(environment, *m_console);
        m_beverages = std::make_unique<products::TestConsoleBeverages>(environment, *m_console);
        m_customizations = std::make_unique<products::TestConsoleCustomizations>(environment, *m_console);
        m_categories = std::make_unique<products::TestConsoleCategories>(environment, *m_console);
        connect(&m_console->api(), &testconsole::TestConsoleApi::notifyString, this,
            [this](QString const &text) { m_replies += text.toLatin1(); });
        connect(&m_console->api(), &testconsole::TestConsoleApi::notifyResult, this,
            [this](bool ok, nonstd::optional<std::uint32_t> number) {
                m_replies += testconsole::TestConsoleInterface::encodeResult(ok, number);
            });
    }

    void init()
    {
        data().resetData();
        data().logLines.clear();
    }

    void recipeListings()
    {
        Recipes::Recipe latte;
        latte.name = QStringLiteral("Latte");
        latte.steps = { kio::RecipeStepDbId(5u), kio::RecipeStepDbId(99u) };
        latte.customizations = { kio::CustomizationDbId(8u), kio::CustomizationDbId(98u) };
        data().recipes[kio::RecipeDbId(3u)] = latte;
        Recipes::Step step;
        step.description = QStringLiteral("Milk");
        step.type = Recipes::StepType::Instant;
        step.ingredients = { kio::RecipeStepIngredientDbId(6u), kio::RecipeStepIngredientDbId(97u) };
        data().steps[kio::RecipeStepDbId(5u)] = step;
        data().water[kio::RecipeStepDbId(5u)] = qMakePair(-20, 150);
        Recipes::Ingredient ingredient;
        ingredient.name = QStringLiteral("Powder");
        ingredient.type = Recipes::IngredientType::InstantPowder;
        ingredient.ingredient = kio::products::Canisters::LogicalIngredient::NoCanister;
        ingredient.weight = 75;
        ingredient.maxWeight = 120;
        data().ingredients[kio::RecipeStepIngredientDbId(6u)] = ingredient;
        Customizations::Customization sugar;
        sugar.name = QStringLiteral("Sugar");
        sugar.type = Customizations::CustomizationType::Sugar;
        sugar.adjustments = { kio::CustomizationAdjustmentDbId(11u), kio::CustomizationAdjustmentDbId(96u) };
        data().customizations[kio::CustomizationDbId(8u)] = sugar;
        Customizations::Adjustment dose;
        dose.type = Customizations::AdjustmentType::PowderDosage;
        data().adjustments[kio::CustomizationAdjustmentDbId(11u)] = dose;

        QByteArray const ingredientText = " * Ingredient: \n    - id: 6\n    - name: Powder\n    - type: 2\n"
                                          "    - ingredient: 38\n    - weight (dg): 75\n    - max weight (dg): 120\n";
        QByteArray const adjustmentText = " * Adjustment: \n    - id: 11\n    - type: 1\n";
        QByteArray const recipeText = " * Recipe: \n    - id: 3\n    - name: Latte\n"
                                      "    * Step: \n       - id: 5\n       - desc: Milk\n       - type: 4\n"
                                      "       - water volume: -20\n       - water max volume: 150\n"
                                      "       * Ingredient: \n          - id: 6\n          - name: Powder\n"
                                      "          - type: 2\n          - ingredient: 38\n          - weight (dg): 75\n"
                                      "          - max weight (dg): 120\n"
                                      "    * Customization: \n       - id: 8\n       - name: Sugar\n       - type: 9\n"
                                      "       * Adjustment: \n          - id: 11\n          - type: 1\n";
        QCOMPARE(run("showRecipe 3"), recipeText);
        QCOMPARE(run("showRecipes"), recipeText);
        QCOMPARE(run("showIngredient 6"), ingredientText);
        QCOMPARE(run("showAdjustment 11"), adjustmentText);
        QCOMPARE(run("showCustomization 8"),
            QByteArray(" * Customization: \n    - id: 8\n    - name: Sugar\n    - type: 9\n"
                       "    * Adjustment: \n       - id: 11\n       - type: 1\n"));
        QVERIFY(run("showStep 5").startsWith(" * Step: \n    - id: 5\n    - desc: Milk\n"));
    }

    void absentObjects_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("showRecipe abc") << "showRecipe abc" << QByteArray("NOK\n");
        QTest::newRow("showStep") << "showStep 4" << QByteArray("NOK\n");
        QTest::newRow("showIngredient") << "showIngredient 4" << QByteArray("NOK\n");
        QTest::newRow("showCustomization text") << "showCustomization x" << QByteArray("NOK\n");
        QTest::newRow("showAdjustment") << "showAdjustment 4" << QByteArray("NOK\n");
        QTest::newRow("updateStep") << "updateStep 4 n 1 2" << QByteArray("NOK\n");
        QTest::newRow("updateIngredient") << "updateIngredient 4 1 n 2 3 4" << QByteArray("NOK\n");
        QTest::newRow("updateCategory") << "updateCategory 4 n 1 1 2 2 0" << QByteArray("NOK\n");
        QTest::newRow("showRecipes empty") << "showRecipes" << QByteArray();
        QTest::newRow("showCategories empty") << "showCategories" << QByteArray();
        QTest::newRow("showBeverages") << "showBeverages" << QByteArray();
        QTest::newRow("createBeverageJug") << "createBeverageJug a 1 1 1 2 1" << QByteArray();
        QTest::newRow("deleteCategory") << "deleteCategory 4" << QByteArray();
        QTest::newRow("deleteRecipe") << "deleteRecipe 4" << QByteArray("OK\n");
        QTest::newRow("deleteStep") << "deleteStep 4 7" << QByteArray("OK\n");
        QTest::newRow("deleteIngredient") << "deleteIngredient 4 5" << QByteArray("OK\n");
        QTest::newRow("deleteCustomization") << "deleteCustomization 4" << QByteArray("OK\n");
        QTest::newRow("deleteAdjustment") << "deleteAdjustment 4" << QByteArray("OK\n");
        QTest::newRow("reorderRecipeSteps") << "reorderRecipeSteps 4 3,1" << QByteArray("OK\n");
        QTest::newRow("updateRecipe") << "updateRecipe 4 n 0 0" << QByteArray("OK\n");
    }

    void absentObjects()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, reply);
        QCOMPARE(run(line), reply);
    }

    void creations_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("call");
        QTest::newRow("createRecipe") << "createRecipe Latte 0 0"
                                      << "createRecipe";
        QTest::newRow("createStep") << "createStep Milk 4 150 200 7"
                                    << "createStep";
        QTest::newRow("createIngredient") << "createIngredient Cocoa 5 2 3 70 90 50"
                                          << "createIngredient 5";
        QTest::newRow("createCustomization") << "createCustomization 9 1 0 Sugar 260 3 2 6"
                                             << "addCustomization 6";
        QTest::newRow("createPowderAdjustment") << "createPowderAdjustment 8 6 3 10 90"
                                                << "addAdjustment 8 6";
        QTest::newRow("createWaterAdjustment") << "createWaterAdjustment 8 6 4 20 80"
                                               << "addAdjustment 8 6";
        QTest::newRow("createCategory") << "createCategory Hot 1 1 2 3 3,,5"
                                        << "addCategory";
        QTest::newRow("createBeverage") << "createBeverage Mocha x"
                                        << "createBeverage";
    }

    void creations()
    {
        QFETCH(QString, line);
        QFETCH(QString, call);
        QCOMPARE(run(line), QByteArray("OK 42\n"));
        QCOMPARE(data().calls.value(0), call);
        data().calls.clear();
        data().nextId = nonstd::nullopt;
        QCOMPARE(run(line), QByteArray("NOK\n"));
        // A refusal thrown by the data model: "NOK" and a Warning line naming the command.
        data().nextId = 42u;
        data().throwOnCall = true;
        QCOMPARE(run(line), QByteArray("NOK\n"));
        QString const name = line.section(QLatin1Char(' '), 0, 0);
        QCOMPARE(data().linesWith(QStringLiteral("Command %1 refused by the data model").arg(name)).size(), 1);
    }

    void createdValues()
    {
        run("createRecipe Latte 0 0");
        QCOMPARE(data().lastRecipe.name, QStringLiteral("Latte"));
        QVERIFY(sameTranslations(data().lastRecipe.translations,
            { translation(QLocale::Spanish, "Latte-es"), translation(QLocale::Zulu, "Latte-zu") }));
        QVERIFY(!data().lastRecipe.hasStirrer);
        QVERIFY(data().lastRecipe.hasCup);
        QCOMPARE(data().lastRecipe.dripTime, std::int64_t(51));
        QVERIFY(data().lastRecipe.steps.empty() && data().lastRecipe.customizations.empty());
        QVERIFY(data().lastRecipe.isValid && data().lastRecipe.isValidForLayout);

        run("createStep Milk 4 150 200 7");
        QCOMPARE(data().lastStep.description, QStringLiteral("Milk"));
        QCOMPARE(data().lastStep.type, Recipes::StepType::Instant);
        QCOMPARE(data().lastStep.waterVolume, 150);
        QCOMPARE(data().lastStep.waterMaxVolume, 200);
        QCOMPARE(data().lastStep.waterSpeed, 7);
        QCOMPARE(data().lastStep.waterUnit, QStringLiteral("ml"));

        run("createCustomization 9 1 4 Sugar 260 3 2 6");
        Customizations::Customization const &custom = data().lastCustomization;
        QCOMPARE(custom.type, Customizations::CustomizationType::Sugar);
        QCOMPARE(custom.icon, Customizations::Icon::IconSugar);
        QCOMPARE(custom.orientation, 4);
        QCOMPARE(int(custom.stepsCount), 4);
        QCOMPARE(int(custom.defaultStep), 3);
        QCOMPARE(int(custom.hundredPercentStep), 3);
        QCOMPARE(int(custom.currentStep), 3);
        QCOMPARE(custom.cupSize, 2);
        QVERIFY(custom.isEnabled && custom.isAvailable && custom.extraFlag && custom.isAdjustmentRequired);

        run("createWaterAdjustment 8 6 4 20 80");
        QCOMPARE(data().lastAdjustment.type, Customizations::AdjustmentType::WaterDosage);
        QVERIFY(!data().lastAdjustment.powder);
        QVERIFY(data().lastAdjustment.water);
        QCOMPARE(data().lastAdjustment.water->stepType, Recipes::StepType::Instant);
        QCOMPARE(data().lastAdjustment.water->percentMax, 80);

        run("createCategory Hot 1 256 258 3 3,,5");
        Categories::Category const &category = data().lastCategory;
        QCOMPARE(category.name, QStringLiteral("Hot"));
        QVERIFY(!category.isDisplayed);
        QCOMPARE(int(category.rows), 2);
        QCOMPARE(category.products.size(), size_t(3));
        QVERIFY(category.products[0] && category.products[0]->get() == 3u && !category.products[1]);
        QVERIFY(category.isAvailable && category.translations.empty());

        run("createBeverage Mocha x");
        QCOMPARE(data().lastBeverage.recipe, nonstd::optional<kio::RecipeDbId>(kio::RecipeDbId(0u)));
        QVERIFY(!data().lastBeverage.jug);
        QCOMPARE(data().calls.last(), QStringLiteral("setBasics 42"));
        QCOMPARE(data().lastBasics.name, QStringLiteral("Mocha"));
        QVERIFY(sameTranslations(data().lastBasics.translations,
            { translation(QLocale::French, "Mocha-fr"), translation(QLocale::Italian, "Mocha-it") }));
        QVERIFY(data().lastBasics.isValid && data().lastBasics.isAvailable);
    }

    void updatesKeepOtherFields()
    {
        Recipes::Step step;
        step.type = Recipes::StepType::Espresso;
        step.waterSpeed = 33;
        step.waterUnit = QStringLiteral("pulses");
        step.preInfusionDose = 4;
        data().steps[kio::RecipeStepDbId(5u)] = step;
        QCOMPARE(run("updateStep 5 Strong 40 60"), QByteArray("OK 5\n"));
        QCOMPARE(data().lastStep.description, QStringLiteral("Strong"));
        QCOMPARE(data().lastStep.waterSpeed, 0);
        QCOMPARE(data().lastStep.waterVolume, 40);
        QCOMPARE(data().lastStep.waterMaxVolume, 60);
        QCOMPARE(data().lastStep.waterUnit, QStringLiteral("ml"));
        QCOMPARE(data().lastStep.type, Recipes::StepType::Espresso);
        QCOMPARE(data().lastStep.preInfusionDose, nonstd::optional<std::int32_t>(4));

        Recipes::Ingredient ingredient;
        ingredient.type = Recipes::IngredientType::Syrup;
        ingredient.minWeight = 9;
        data().ingredients[kio::RecipeStepIngredientDbId(6u)] = ingredient;
        QCOMPARE(run("updateIngredient 6 5 Caramel 3 70 90"), QByteArray("OK 6\n"));
        QCOMPARE(data().calls.last(), QStringLiteral("updateIngredient 6 5"));
        QCOMPARE(data().lastIngredient.name, QStringLiteral("Caramel"));
        QCOMPARE(int(data().lastIngredient.ingredient), 3);
        QCOMPARE(data().lastIngredient.weight, 70);
        QCOMPARE(data().lastIngredient.maxWeight, 90);
        QCOMPARE(data().lastIngredient.type, Recipes::IngredientType::Syrup);
        QCOMPARE(data().lastIngredient.minWeight, 9);

        QCOMPARE(run("reorderRecipeSteps 3 5,0,4"), QByteArray("OK\n"));
        QCOMPARE(data().lastRecipe.steps,
            (std::vector<kio::RecipeStepDbId> { kio::RecipeStepDbId(5u), kio::RecipeStepDbId(4u) }));
        QVERIFY(data().lastRecipe.name.isEmpty());
    }

    void categoryUpdates_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("call");
        QTest::newRow("stored id") << "7"
                                   << "updateCategory 7";
        QTest::newRow("zero") << "0"
                              << "updateCategory none";
        QTest::newRow("negative") << "-4"
                                  << "updateCategory none";
        QTest::newRow("text") << "abc"
                              << "updateCategory none";
    }

    void categoryUpdates()
    {
        QFETCH(QString, id);
        QFETCH(QString, call);
        Categories::Category stored;
        stored.name = QStringLiteral("Old");
        stored.isAvailable = false;
        stored.displayIndex = 2;
        stored.translations = { translation(QLocale::German, "Alt") };
        data().categories[kio::products::AnyCategoryId(kio::CategoryDbId(7u))] = stored;
        data().categories[kio::products::AnyCategoryId()] = stored;
        QCOMPARE(run(QStringLiteral("updateCategory %1 Cold 2 1 3 4 9").arg(id)), QByteArray("OK\n"));
        QCOMPARE(data().calls.last(), call);
        Categories::Category const &value = data().lastCategory;
        QCOMPARE(value.name, QStringLiteral("Cold"));
        QCOMPARE(value.type, Categories::Type::ColdProductType);
        QVERIFY(value.isDisplayed);
        QCOMPARE(int(value.rows), 3);
        QCOMPARE(int(value.columns), 4);
        QVERIFY(!value.isAvailable);
        QCOMPARE(value.displayIndex, nonstd::optional<std::uint8_t>(2));
        QVERIFY(sameTranslations(
            value.translations, { translation(QLocale::French, "Cold-fr"), translation(QLocale::Italian, "Cold-it") }));
    }

    void categoryListingFetchesProductsOnce()
    {
        Categories::Category hot;
        hot.name = QStringLiteral("Hot");
        hot.type = Categories::Type::BeverageType;
        hot.isDisplayed = true;
        hot.rows = 2;
        hot.columns = 3;
        hot.products = { kio::ProductDbId(3u), nonstd::nullopt, kio::ProductDbId(77u) };
        data().categories[kio::products::AnyCategoryId(kio::CategoryDbId(4u))] = hot;
        Categories::Category all;
        all.name = QStringLiteral("All");
        data().categories[kio::products::AnyCategoryId()] = all;
        data().products[kio::ProductDbId(3u)].name = QStringLiteral("Espresso");
        QCOMPARE(run("showCategories"),
            QByteArray(" * Category: \n    - id: nullopt\n    - name: All\n    - type: 0\n    - isDisplayed: false\n"
                       "    - rows: 0\n    - columns: 0\n    - isAvailable: false\n"
                       " * Category: \n    - id: 4\n    - name: Hot\n    - type: 1\n    - isDisplayed: true\n"
                       "    - rows: 2\n    - columns: 3\n    - isAvailable: false\n"
                       "    * Product: \n       - id: 3\n       - name: Espresso\n"
                       "    * Product: \n       - id: nullopt\n       - name: \n"
                       "    * Product: \n       - id: 77\n       - name: \n"));
        QCOMPARE(data().productFetches, 1);
    }

    void categoryConfiguration()
    {
        data().config.enabled = true;
        data().config.rows = 4;
        data().config.columns = 5;
        QCOMPARE(run("showCategoriesConfig"),
            QByteArray(" * Categories global configuration: \n    - enabled: true\n    - rows: 4\n    - columns: 5\n"));
        QCOMPARE(run("updateCategoriesConfig 256 260 3"), QByteArray("OK\n"));
        QVERIFY(!data().lastConfig.enabled);
        QCOMPARE(int(data().lastConfig.rows), 4);
        QCOMPARE(run("setDisplayedCategories 0"), QByteArray("OK\n"));
        QVERIFY(data().lastDisplayed.empty());
        QCOMPARE(run("setDisplayedCategories 3,-1,5"), QByteArray("OK\n"));
        QCOMPARE(data().lastDisplayed.size(), size_t(3));
        QVERIFY(data().lastDisplayed[0].id && !data().lastDisplayed[1].id && data().lastDisplayed[2].id);
    }

    void categoryImagePath()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("images/sub")));
        data().imagesFolder = root.path() + QStringLiteral("/images/");
        QFile inside(root.path() + QStringLiteral("/images/sub/cat.png"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        QFile outside(root.path() + QStringLiteral("/secret.db"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.close();
        QVERIFY(QFile::link(outside.fileName(), root.path() + QStringLiteral("/images/link.png")));

        QCOMPARE(run(QStringLiteral("setCategoryImage 4 %1/images/sub/cat.png").arg(root.path())), QByteArray("OK\n"));
        QCOMPARE(data().calls.last(), QStringLiteral("setImagePath 4"));
        QCOMPARE(data().lastImage.filePath(), QFileInfo(inside.fileName()).canonicalFilePath());
        data().calls.clear();
        for (QString const &refused :
            { root.path() + QStringLiteral("/secret.db"), root.path() + QStringLiteral("/images/../secret.db"),
                root.path() + QStringLiteral("/images/link.png"), root.path() + QStringLiteral("/images/sub"),
                root.path() + QStringLiteral("/images/missing.png"), QStringLiteral("relative.png") }) {
            QCOMPARE(run(QStringLiteral("setCategoryImage 4 ") + refused), QByteArray("NOK\n"));
        }
        QVERIFY(data().calls.isEmpty());
    }

    void syntaxReplies()
    {
        QCOMPARE(run("createStep a 1 2 3"),
            QByteArray("Invalid syntax for command createStep\nExpected:\ncreateStep\n    <name> <stepType> <waterVol> "
                       "<waterMaxVol> <speed>: Create a step\n"));
        QCOMPARE(run("showRecipes x"),
            QByteArray("Invalid syntax for command showRecipes\nExpected:\nshowRecipes\n    print all recipes\n"));
        QCOMPARE(run("createBeverage a"),
            QByteArray("Invalid syntax for command createBeverage\nExpected:\ncreateBeverage\n    <name> <recipeId>\n"
                       "created a beverage with jug disabled\n"));
        QByteArray const global = run("ShowRecipes");
        QVERIFY(global.startsWith("Invalid command received\nValid commands:\ncreateBeverage\n"));
        QCOMPARE(global.count("\n    "), 32);
        QVERIFY(global.contains("updateIngredient\n    <ingredientId> <stepId> <name> <logicalIngredient> <weight> "
                                "<maxWeight>: Update an ingredient\n"));
        QVERIFY(global.endsWith("updateStep\n    <stepId> <name> <waterVol> <waterMaxVol>: Update a step\n"));
    }

    void tavloSequences()
    {
        data().state = State::Ready;
        testconsole::resources::tavlo::TestConsoleTavlo tavlo(m_console->environment(), *m_console);
        QVERIFY(data().tavlo && data().states);
        QVERIFY(data().sentFiles.empty());

        // Leaving technical intervention before any prices table: a partial configuration.
        data().state = State::TechnicalIntervention;
        emit data().states->stateChanged();
        QVERIFY(data().sentFiles.empty());
        data().state = State::Ready;
        emit data().states->stateChanged();
        QCOMPARE(data().sentFiles.size(), size_t(1));
        QCOMPARE(data().sentFiles[0].first, FileType::PartialConfig);
        QByteArray const first = data().sentFiles[0].second;
        QVERIFY(first.startsWith("Configuration-"));
        uint const counter = first.mid(14).toUInt();
        QVERIFY(counter >= 1);
        QCOMPARE(data().linesWith(QStringLiteral("VMC left technical intervention, prices table is empty")).size(), 1);

        // Two prices tables: two complete configurations with consecutive numbers.
        emit data().tavlo->fileFromDevice(FileType::PricesTable, QByteArray("P1"));
        emit data().tavlo->fileFromDevice(FileType::PricesTable, QByteArray("P2"));
        QCOMPARE(data().sentFiles.size(), size_t(3));
        QCOMPARE(data().sentFiles[1].first, FileType::CompleteConfig);
        QCOMPARE(data().sentFiles[1].second, QStringLiteral("Configuration-%1P1").arg(counter + 1).toLatin1());
        QCOMPARE(data().sentFiles[2].second, QStringLiteral("Configuration-%1P2").arg(counter + 2).toLatin1());

        // Other state changes send nothing; leaving technical intervention now sends the table.
        data().state = State::Cleaning;
        emit data().states->stateChanged();
        data().state = State::TechnicalIntervention;
        emit data().states->stateChanged();
        emit data().states->stateChanged();
        QCOMPARE(data().sentFiles.size(), size_t(4));
        QCOMPARE(data().sentFiles[3].first, FileType::CompleteConfig);
        QCOMPARE(data().sentFiles[3].second, QStringLiteral("Configuration-%1P2").arg(counter + 3).toLatin1());

        // Unknown file types are only logged.
        emit data().tavlo->fileFromDevice(FileType::PartialConfig, QByteArray("x"));
        emit data().tavlo->fileFromDevice(static_cast<FileType>(9), QByteArray("x"));
        QCOMPARE(data().sentFiles.size(), size_t(4));
        QStringList const unhandled = data().linesWith(QStringLiteral("Unhandled file type"));
        QCOMPARE(unhandled.size(), 2);
        QCOMPARE(unhandled.at(1),
            QStringLiteral("void testconsole::resources::tavlo::TestConsoleTavlo::onFileFromDevice("
                           "kio::payment::Tavlo::FileType, const QByteArray&) Unhandled file type 9"));

        // Remote selections by item number: the lowest product id wins, products without number never match.
        data().products[kio::ProductDbId(9u)].itemNumber = 12;
        data().products[kio::ProductDbId(4u)].itemNumber = 12;
        data().products[kio::ProductDbId(2u)];
        kio::connectivity::RemoteSelection selection;
        selection.itemNumber = 12;
        emit data().tavlo->remoteSelection(selection);
        QCOMPARE(data().selections.size(), size_t(1));
        QCOMPARE(data().selections[0], nonstd::optional<kio::ProductDbId>(kio::ProductDbId(4u)));
        QCOMPARE(data().deliveries, 1);
        selection.itemNumber = 0;
        emit data().tavlo->remoteSelection(selection);
        QCOMPARE(data().selections.size(), size_t(1));
        QCOMPARE(data()
                     .linesWith(QStringLiteral("void testconsole::resources::tavlo::TestConsoleTavlo::"
                                               "onRemoteSelection(const kio::connectivity::RemoteSelection&) No "
                                               "product found for item number 0"))
                     .size(),
            1);

        // A refusal thrown by the device link is logged; the program runs on.
        data().throwOnCall = true;
        emit data().tavlo->fileFromDevice(FileType::PricesTable, QByteArray("P3"));
        QCOMPARE(data().linesWith(QStringLiteral("Refused by the data model")).size(), 1);
        data().throwOnCall = false;
    }

private:
    QByteArray run(QString const &line)
    {
        m_replies.clear();
        QStringList words = testconsole::TestConsoleInterface::splitLine(line.toUtf8());
        m_console->api().onCommandReceived(words);
        return m_replies;
    }
    QByteArray run(char const *line) { return run(QString::fromLatin1(line)); }

    FakeFactories m_factories;
    std::unique_ptr<connectivity::Manager> m_manager;
    testconsole::Connector *m_console = nullptr;
    std::unique_ptr<testconsole::resources::products::TestConsoleRecipes> m_recipes;
    std::unique_ptr<testconsole::resources::products::TestConsoleBeverages> m_beverages;
    std::unique_ptr<testconsole::resources::products::TestConsoleCustomizations> m_customizations;
    std::unique_ptr<testconsole::resources::products::TestConsoleCategories> m_categories;
    QByteArray m_replies;
};

QTEST_GUILESS_MAIN(TestTestConsoleResources)

#include "tst_testconsoleresources.moc"
