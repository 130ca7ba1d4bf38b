/*
 * Exports beverages with known doses to semicolon-separated files and compares the text with rows
 * written out by hand. Catalogue builds the recipes and steps and also gives the matching expected
 * rows, so a value set in its constructor and the row that shows it must be changed together.
 * ExportFixture supplies the configuration and the folders, and a fixed clock makes the time in
 * the file name predictable. The tests cover whole exports, single sections, cell escaping,
 * refused folders, failed writes and the sort order.
 */
#include "ExportFixture.h"
#include "TestClock.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "filesystemutility/FileSystemUtility.h"
#include "product/Beverage.h"
#include "product/BeveragesTableExporter.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/EspressoPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/SyrupPreparationStep.h"
#include "recipes/TeapreparationStep.h"
#include "recipes/WaterOnlyPreparationStep.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// A beverage the configuration lists as available without a machine behind its recipe.
class AvailableBeverage : public Beverage
{
public:
    using Beverage::Beverage;
    bool isValid() const override { return true; }
};

// Takes the unit text from the step itself, so the expected rows follow the step's unit instead of
// repeating it.
QString unit(AbstractPreparationStep const *step)
{
    return AbstractPreparationStep::doseUnityToString(step->doseUnity());
}

// Beverages with every step kind. Mocha: an instant step with a regular and a decaf powder, and a syrup step;
// Ristretto: an espresso step on current profile 0; Tea: a tea step and a water-only step; Empty: no step.
class Catalogue
{
public:
    Catalogue()
        : instantPump(makeTestPump(InputsOutputs::LogicalPumpId(1)))
    {
        Recipe *mocha = addRecipe(QStringLiteral("Mocha"), 150);
        // Steps and ingredients are kept in members because the expected rows later read units,
        // names and the water queue back from them.
        instant = new InstantPreparationStep(instantPump.get());
        instant->setDescription(QStringLiteral("Chocolate"));
        instant->setWater(120, 0);
        // Hundredths of a second, shown in whole seconds with the rest cut off: 250 gives 2 in
        // mochaRows().
        instant->setInitialDelay(250);
        // The rows show these numbers in tenths: 35 becomes a mix time of 3.5 s, 75 a mixer delay
        // of 7.5 s and 10 a water speed of 1.
        instant->setMixerSettings(35, InstantPreparationStep::MixerSpeedHigh, 75, true, 10);
        // Doses are in tenths of a gram: 85 is written as 8.5 and the decaf powder's 40 as 4,
        // without a decimal part.
        regular = new InstantIngredient(Canister::ChocolateCanister, 85);
        // Speed is in tenths and delay in hundredths: 12 is written as 1.2 g/s, and the 150 on the
        // next line as 1.5 s.
        regular->setPowderSpeed(12);
        regular->setPowderDelay(150);
        regular->setPowderSteps(3);
        regular->setPowderCycle(AbstractPowderIngredient::CycleRegular);
        // No delay or steps are set for this powder, and mochaRows() expects no rows for them,
        // unlike for the regular one.
        decaf = new InstantIngredient(Canister::MilkCanister, 40);
        decaf->setPowderSpeed(5);
        decaf->setPowderCycle(AbstractPowderIngredient::CycleDecaf);
        instant->addIngredient(regular);
        instant->addIngredient(decaf);
        mocha->addPreparationStep(instant);
        syrup = new SyrupPreparationStep(instantPump.get());
        syrup->setDescription(QStringLiteral("Vanilla"));
        syrup->setWater(20, 0);
        mocha->addPreparationStep(syrup);

        Recipe *ristretto = addRecipe(QStringLiteral("Ristretto"), 200);
        espresso = new EspressoPreparationStep(instantPump.get());
        espresso->setDescription(QStringLiteral("Coffee"));
        espresso->setWater(30, 0);
        // Just under one second, to pin down that the delay is cut and not rounded:
        // ristrettoRows() expects 0.
        espresso->setInitialDelay(99);
        // In the order of the rows: enabled, down force 40 %, rest force 20 %, start 60 %. The
        // start is among the advanced rows, the others are always expected.
        espresso->setSqueezeSettings(true, 40, 20, 60);
        // A dose of 5 ml, then a time in tenths of a second: 25 is written as 2.5 s.
        espresso->setPreInfusionSettings(5, 25);
        // Three different scales: 15 is written as a factor of 1.5, 70 as a plain percentage and
        // 250 as a period of 2.5 s.
        espresso->setPressureSettings(15, 70, 250);
        espresso->setLimitTachoVal(900);
        espresso->setLowPressureDose(8);
        espresso->setCurrentProfile(0);
        beans = new EspressoIngredient(Canister::EspressoCanister, 70);
        espresso->addIngredient(beans);
        ristretto->addPreparationStep(espresso);

        Recipe *tea = addRecipe(QStringLiteral("Tea"), 500);
        brewer = new TeapreparationStep(instantPump.get());
        brewer->setDescription(QStringLiteral("Brew"));
        brewer->setWater(180, 0);
        // Tenths of a second: 45 is written as 4.5 s.
        brewer->setinfusionTime(45);
        tea->addPreparationStep(brewer);
        water = new WaterOnlyPreparationStep();
        water->setDescription(QStringLiteral("Rinse"));
        water->setWater(60, 0);
        tea->addPreparationStep(water);

        // Has no steps, so a beverage using it is expected to give just its own name cell, with no
        // recipe cell or dripping time.
        addRecipe(QStringLiteral("Empty"), 100);
    }

    // The new beverage is a child of owner, so callers pass it on without deleting it. An id of -1
    // stands for a beverage that is not stored, which wholeFile() relies on.
    Beverage *beverage(QString const &name, Recipe *recipe, bool displayed, int id)
    {
        auto *beverage = new AvailableBeverage(&owner);
        beverage->setDbId(id);
        beverage->setName(name);
        beverage->setRecipe(recipe);
        beverage->setIsDisplayed(displayed);
        return beverage;
    }

    // Compares with the current name, so a renamed recipe is no longer found under its old one.
    // Gives null when nothing matches, and mochaRows() and teaRows() use the result unchecked, so
    // their recipes must still have their first names when they run.
    Recipe *recipe(QString const &name) const
    {
        for (Recipe *recipe : recipes) {
            if (recipe->name() == name)
                return recipe;
        }
        return nullptr;
    }

    // The rows the beverage blocks of the catalogue give, by recipe.
    QString mochaRows(QString const &beverageCell) const
    {
        // The caller passes the finished first cell, quotes and escaping included, so one recipe
        // can be expected under different beverage names. Each arg() call binds to the literal
        // just before it, so %1 can be used afresh in each row.
        Recipe const *mocha = recipe(QStringLiteral("Mocha"));
        return beverageCell + QStringLiteral(";\"Mocha recipe\";\"Dripping time\";;1.5;s\n")
            + QStringLiteral(";;\"Beverage volume\";;%1;ml\n").arg(mocha->volume())
            + QStringLiteral(";;\"Chocolate step\";\"Water dose\";120;%1\n").arg(unit(instant))
            + QStringLiteral(";;;\"Initial delay\";2;s\n") + QStringLiteral(";;;\"Mixer delay\";7.5;s\n")
            + QStringLiteral(";;;\"Absolute mix time\";true\n") + QStringLiteral(";;;\"Mix time\";3.5;s\n")
            + QStringLiteral(";;;\"Mixer speed\";%1\n")
                  .arg(InstantPreparationStep::mixerSpeedToString(InstantPreparationStep::MixerSpeedHigh))
            + QStringLiteral(";;;\"Water queue\";%1;ml\n").arg(instant->waterQueue())
            + QStringLiteral(";;;\"Water speed\";1\n")
            + QStringLiteral(";;;\"%1 ingredient\";8.5;gr\n").arg(regular->name())
            + QStringLiteral(";;;\"  Powder speed\";1.2;g/s\n") + QStringLiteral(";;;\"  Powder delay\";1.5;s\n")
            + QStringLiteral(";;;\"  Powder steps\";3\n") + QStringLiteral(";;;\"  Powder cycle\";CycleRegular\n")
            + QStringLiteral(";;;\"%1 ingredient\";4;gr\n").arg(decaf->name())
            + QStringLiteral(";;;\"  Powder speed\";0.5;g/s\n") + QStringLiteral(";;;\"  Powder cycle\";CycleDecaf\n")
            + QStringLiteral(";;\"Vanilla step\";\"Water dose\";20;%1\n").arg(unit(syrup));
    }

    QString ristrettoRows(QString const &beverageCell, bool advanced) const
    {
        // No beverage volume row is expected here, while the Mocha and Tea blocks have one after
        // the dripping time.
        QString rows = beverageCell + QStringLiteral(";\"Ristretto recipe\";\"Dripping time\";;2;s\n")
            + QStringLiteral(";;\"Coffee step\";\"Water dose\";30;%1\n").arg(unit(espresso))
            + QStringLiteral(";;;\"Initial delay\";0;s\n") + QStringLiteral(";;;\"Squeeze enabled\";true\n")
            + QStringLiteral(";;;\"Squeeze down force\";40;%\n") + QStringLiteral(";;;\"Squeeze rest force\";20;%\n")
            + QStringLiteral(";;;\"Pre infusion dose\";5;ml\n") + QStringLiteral(";;;\"Pre infusion time\";2.5;s\n")
            + QStringLiteral(";;;\"Current profile\";%1\n").arg(espresso->currentToStringWithEsOrFb(0));
        // The advanced rows come between the current profile and the ingredient, so the ingredient
        // row has to be added last.
        if (advanced)
            rows += QStringLiteral(";;;\"Squeeze start\";60;%\n") + QStringLiteral(";;;\"K conversion factor\";1.5\n")
                + QStringLiteral(";;;\"Valve open duty\";70;%\n") + QStringLiteral(";;;\"Valve open period\";2.5;s\n")
                + QStringLiteral(";;;\"Limit tacho value\";900\n") + QStringLiteral(";;;\"Low pressure dose\";8;ml\n");
        return rows + QStringLiteral(";;;\"%1 ingredient\";7;gr\n").arg(beans->name());
    }

    QString teaRows(QString const &beverageCell) const
    {
        Recipe const *tea = recipe(QStringLiteral("Tea"));
        // The infusion label has a space at both ends inside its quotes; the comparison is exact,
        // so they must stay.
        return beverageCell + QStringLiteral(";\"Tea recipe\";\"Dripping time\";;5;s\n")
            + QStringLiteral(";;\"Beverage volume\";;%1;ml\n").arg(tea->volume())
            + QStringLiteral(";;\"Brew step\";\"Water dose\";180;%1\n").arg(unit(brewer))
            + QStringLiteral(";;;\"Initial delay\";0;s\n") + QStringLiteral(";;;\" Infusion Time \";4.5;s\n")
            + QStringLiteral(";;\"Rinse step\";\"Water dose\";60;%1\n").arg(unit(water))
            + QStringLiteral(";;;\"Initial delay\";0;s\n");
    }

    // Parent given to the recipes and beverages when they are made, which ties their lifetime to
    // the catalogue.
    QObject owner;
    // The instant, syrup, espresso and tea steps all get this one pump as a raw pointer, while
    // ownership stays here. The water-only step takes no pump.
    std::unique_ptr<Pump> instantPump;
    QList<Recipe *> recipes;
    InstantPreparationStep *instant = nullptr;
    InstantIngredient *regular = nullptr;
    InstantIngredient *decaf = nullptr;
    SyrupPreparationStep *syrup = nullptr;
    EspressoPreparationStep *espresso = nullptr;
    EspressoIngredient *beans = nullptr;
    TeapreparationStep *brewer = nullptr;
    WaterOnlyPreparationStep *water = nullptr;

private:
    // The drip time is in hundredths of a second: 150 is written as 1.5 and 500 as 5.
    Recipe *addRecipe(QString const &name, int dripTimeCS)
    {
        auto *recipe = new Recipe(&owner);
        recipe->setName(name);
        recipe->setDripTimeCS(dripTimeCS);
        recipes.append(recipe);
        return recipe;
    }
};

// Combines the cleaned label with the time of the fixed clock. The label holds a slash in one test
// and a backslash in another, and both must end up as the underscore seen here.
QString const FileName = QStringLiteral("BeverageDoses-Fixture_label-2025-03-01_08_05_00.csv");

} // namespace

class TestDosesTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so all start from the same
    // time.
    void init();
    void wholeFile();
    void advancedRowsNeedFbCurrentModeAndProfile_data();
    void advancedRowsNeedFbCurrentModeAndProfile();
    void namesThatWouldBreakTheTable();
    void noDisplayedBeverage();
    void refusedFolders_data();
    void refusedFolders();
    void failedWrite();
    void nameOrder();

private:
    // Set to the moment that FileName spells out, 2025-03-01 08:05:00; the two must be changed
    // together.
    TestClock m_clock { QDateTime(QDate(2025, 3, 1), QTime(8, 5)) };
};

void TestDosesTable::init() { m_clock.set(QDateTime(QDate(2025, 3, 1), QTime(8, 5))); }

void TestDosesTable::wholeFile()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    Catalogue catalogue;
    Configuration *configuration = fixture.configuration();
    // The slash would split the file name into a folder and a file, so the export has to replace
    // it.
    configuration->setLabel(QStringLiteral("Fixture/label"));
    // In product order; each section is sorted by name.
    configuration->addProduct(catalogue.beverage(QStringLiteral("Tea"), catalogue.recipe("Tea"), false, 4));
    configuration->addProduct(catalogue.beverage(QStringLiteral("Ristretto"), catalogue.recipe("Ristretto"), true, 2));
    configuration->addProduct(catalogue.beverage(QStringLiteral("Empty"), catalogue.recipe("Empty"), false, 5));
    configuration->addProduct(catalogue.beverage(QStringLiteral("Mocha"), catalogue.recipe("Mocha"), true, 1));
    // Marked as displayed and given a valid recipe, so its id of -1 is what sets it apart from the
    // others.
    configuration->addProduct(catalogue.beverage(QStringLiteral("Unstored"), catalogue.recipe("Tea"), true, -1));
    configuration->loadAvailableBeverages();
    // Five products were added, but the one with id -1 is not taken up, and the expected text
    // below has no row for it.
    QCOMPARE(configuration->availableBeverageList().size(), 4);

    BeveragesTableExporter *exporter = fixture.recipes().environment()->fileSystemUtility()->beveragesTableExporter();
    QVERIFY(exporter->exportBeveragesToCSV(fixture.stick()));
    // Matching all names shows that the export leaves exactly one file on the stick, with no
    // helper file beside it.
    QCOMPARE(ExportFixture::files(fixture.stick(), QStringLiteral("*")), QStringList { FileName });
    // Sorting turns Ristretto, Mocha into Mocha, Ristretto, and Tea, Empty into Empty, Tea. A
    // blank line separates the two sections.
    QString const expected = QStringLiteral("\"Displayed Beverages\"\n")
        + catalogue.mochaRows(QStringLiteral("\"Mocha beverage\""))
        + catalogue.ristrettoRows(QStringLiteral("\"Ristretto beverage\""), true)
        + QStringLiteral("\n\"Available Beverages\"\n") + QStringLiteral("\"Empty beverage\"\n")
        + catalogue.teaRows(QStringLiteral("\"Tea beverage\""));
    QCOMPARE(QString::fromUtf8(ExportFixture::read(fixture.stick() + QLatin1Char('/') + FileName)), expected);

    // A second export within the same second starts the file again.
    QVERIFY(exporter->exportBeveragesToCSV(fixture.stick()));
    // The clock stands still, so both exports use the same name; appending would have given the
    // text twice.
    QCOMPARE(QString::fromUtf8(ExportFixture::read(fixture.stick() + QLatin1Char('/') + FileName)), expected);
}

void TestDosesTable::advancedRowsNeedFbCurrentModeAndProfile_data()
{
    QTest::addColumn<int>("currentMode");
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("advanced");
    // Both conditions must hold for the advanced rows; each of the other two rows breaks exactly
    // one of them.
    QTest::newRow("mode 3, profile 0") << 3 << 0 << true;
    QTest::newRow("mode 2, profile 0") << 2 << 0 << false;
    QTest::newRow("mode 3, profile 1") << 3 << 1 << false;
}

void TestDosesTable::advancedRowsNeedFbCurrentModeAndProfile()
{
    QFETCH(int, currentMode);
    QFETCH(int, profile);
    QFETCH(bool, advanced);
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    HardwareSettings *settings = hardwareSettings();
    // The current mode matters here for hardware with FB support, so the test stops at once if the
    // settings lack it.
    QVERIFY(settings && settings->hasFBSupport());
    settings->espressoCurrentMode = currentMode;
    Catalogue catalogue;
    catalogue.espresso->setCurrentProfile(profile);
    QString const file = fixture.stick() + QStringLiteral("/section.csv");
    BeveragesTableExporter exporter;
    // The second argument picks the section, not the beverage's own flag: this beverage is marked
    // as displayed, yet false puts it under the available heading.
    QVERIFY(exporter.writeListBeveragetoCSV(
        file, false, { catalogue.beverage(QStringLiteral("Ristretto"), catalogue.recipe("Ristretto"), true, 2) }));
    QString rows = catalogue.ristrettoRows(QStringLiteral("\"Ristretto beverage\""), advanced);
    // ristrettoRows() writes the text of profile 0, so it is exchanged for that of the profile in
    // use. With profile 0 this changes nothing.
    rows.replace(catalogue.espresso->currentToStringWithEsOrFb(0),
        catalogue.espresso->currentToStringWithEsOrFb(catalogue.espresso->currentProfile()));
    // The available section begins with its separating blank line even when it is written alone to
    // a new file.
    QCOMPARE(QString::fromUtf8(ExportFixture::read(file)), QStringLiteral("\n\"Available Beverages\"\n") + rows);
    // Puts back the mode that gives advanced rows, since wholeFile() expects them without setting
    // a mode itself.
    settings->espressoCurrentMode = 3;
}

void TestDosesTable::namesThatWouldBreakTheTable()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    Catalogue catalogue;
    QString const file = fixture.stick() + QStringLiteral("/names.csv");
    catalogue.recipe("Empty")->setName(QStringLiteral("=HYPERLINK(\"x\")"));
    BeveragesTableExporter exporter;
    QVERIFY(exporter.writeListBeveragetoCSV(file, true,
        { catalogue.beverage(QStringLiteral("Caf\u00e9 \"Noir\"; strong"), catalogue.recipe("Tea"), true, 1),
            catalogue.beverage(QStringLiteral("=1+2"), catalogue.recipe("Empty"), true, 2),
            catalogue.beverage(QStringLiteral("-cmd"), catalogue.recipe("Empty"), true, 3) }));
    // Quotes inside a cell are doubled, and the semicolon may stay because the cell is quoted. A
    // leading = or - gets an apostrophe in front, so a spreadsheet reads the cell as text and not
    // as a formula.
    QString const expected = QStringLiteral("\"Displayed Beverages\"\n")
        + catalogue.teaRows(QStringLiteral("\"Caf\u00e9 \"\"Noir\"\"; strong beverage\""))
        + QStringLiteral("\"'=1+2 beverage\"\n\"'-cmd beverage\"\n");
    QCOMPARE(QString::fromUtf8(ExportFixture::read(file)), expected);

    // With a step, the recipe cell is defused the same way.
    Recipe *tea = catalogue.recipe("Tea");
    // The pointer was fetched before this rename. From here on teaRows() would no longer find the
    // recipe, so the expected row is spelled out below.
    tea->setName(QStringLiteral("@SUM(A1)"));
    QVERIFY(exporter.writeListBeveragetoCSV(file, true, { catalogue.beverage(QStringLiteral("Tea"), tea, true, 1) }));
    QString const written = QString::fromUtf8(ExportFixture::read(file));
    QVERIFY2(written.contains(QStringLiteral("\"Tea beverage\";\"'@SUM(A1) recipe\";\"Dripping time\";;5;s\n")),
        qPrintable(written));
}

void TestDosesTable::noDisplayedBeverage()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    fixture.configuration()->setLabel(QStringLiteral("Fixture\\label"));
    BeveragesTableExporter *exporter = fixture.recipes().environment()->fileSystemUtility()->beveragesTableExporter();
    QVERIFY(exporter->exportBeveragesToCSV(fixture.stick()));
    // Both headings and the blank line between them are written even when there is nothing to
    // list.
    QCOMPARE(QString::fromUtf8(ExportFixture::read(fixture.stick() + QLatin1Char('/') + FileName)),
        QStringLiteral("\"Displayed Beverages\"\n\n\"Available Beverages\"\n"));
    // A tab and a slash in the label each become one underscore, and the parts of date and time
    // are padded with zeros, so 3:04:05 gives 03_04_05.
    QCOMPARE(BeveragesTableExporter::exportFileName(
                 QStringLiteral("/u"), QStringLiteral("a\tb/c"), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))),
        QStringLiteral("/u/BeverageDoses-a_b_c-2025-01-02_03_04_05.csv"));
}

void TestDosesTable::refusedFolders_data()
{
    QTest::addColumn<QString>("folder");
    // Its path begins with the same characters as the stick's, so comparing plain text prefixes
    // would wrongly accept it.
    QTest::newRow("sibling with the stick's name") << QStringLiteral("usb0");
    QTest::newRow("the folder around the stick") << QString();
    // Starts inside the stick's folder but leads to the sibling once the two dots are resolved.
    QTest::newRow("climbing out") << QStringLiteral("usb/../usb0");
}

void TestDosesTable::refusedFolders()
{
    QFETCH(QString, folder);
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    // An empty entry means the surrounding folder itself, passed without a trailing slash.
    QString const path = folder.isEmpty() ? fixture.outside() : fixture.outside() + QLatin1Char('/') + folder;
    BeveragesTableExporter *exporter = fixture.recipes().environment()->fileSystemUtility()->beveragesTableExporter();
    QVERIFY(!exporter->exportBeveragesToCSV(path));
    // A false result is not enough: neither the stick nor the folders around it may have received
    // a file.
    for (QString const &place : { fixture.outside(), fixture.stick(), fixture.sibling() })
        QVERIFY(ExportFixture::files(place, QStringLiteral("BeverageDoses*")).isEmpty());
}

void TestDosesTable::failedWrite()
{
    ExportFixture fixture;
    QVERIFY(fixture.isReady());
    BeveragesTableExporter exporter;
    // A folder that does not exist cannot take the file; a full device refuses the write itself.
    QVERIFY(!exporter.exportBeveragesToCSV(fixture.stick() + QStringLiteral("/missing")));
    // This Linux device can be opened, but writing to it fails for lack of space, which tests the
    // error path after a successful open. Systems without it skip this part.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        Catalogue catalogue;
        QVERIFY(!exporter.writeListBeveragetoCSV(QStringLiteral("/dev/full"), false,
            { catalogue.beverage(QStringLiteral("Tea"), catalogue.recipe("Tea"), true, 1) }));
    }
}

void TestDosesTable::nameOrder()
{
    Catalogue catalogue;
    Beverage *lower = catalogue.beverage(QStringLiteral("apple"), nullptr, true, 1);
    Beverage *upper = catalogue.beverage(QStringLiteral("Zebra"), nullptr, true, 2);
    // Upper case sorts before lower case, so Zebra comes before apple: the order goes by character
    // code, not by alphabet.
    QVERIFY(beverageNameOrder(upper, lower));
    QVERIFY(!beverageNameOrder(lower, upper));
    QVERIFY(recipeNameLessThan(catalogue.recipe("Empty"), catalogue.recipe("Mocha")));
    // A recipe is not less than itself, as the standard sort functions require of a comparison.
    QVERIFY(!recipeNameLessThan(catalogue.recipe("Mocha"), catalogue.recipe("Mocha")));
}

QTEST_GUILESS_MAIN(TestDosesTable)
#include "tst_dosestable.moc"
