/*
 * Drives the ingredient information page in a running package window and compares what it shows
 * with the configuration behind it. canisterStatements() prepares the database rows before the
 * fixture starts, and initTestCase() then fills in the operator's data through the settings
 * object. init() brings up a fresh page before each test and each data row, and cleanup() fails
 * the test if QML warnings were collected. The configuration and the customisation are shared by
 * all tests, so a test that changes them puts the old values back at its end.
 */
#include "ConfigurationGroupFixture.h"
#include "CustomerPackageFixture.h"
#include "InputsOutputs.h"

#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "guicustomization/GuiCustomization.h"
#include "product/NutritionalInformation.h"
#include "recipes/Canister.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {

// The group's canisters (one per ingredient of its catalogue, each with its allergens and nutritional values) on the
// first soluble outputs, so that the machine lists them, with names a customer reads.
QStringList canisterStatements()
{
    // Counts the canisters of the same machine with a smaller id, which numbers them from 0
    // without gaps: ids 4, 7 and 9 get ranks 0, 1 and 2. The updates below change no id, so the
    // rank is the same in both statements.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Canister c WHERE c.id_physical_machine = "
                                        "Canister.id_physical_machine AND c.id_canister < Canister.id_canister)");
    // The outputs follow each other from the first soluble one, so rank 2 lands two places after
    // it. Each canister of a machine gets an output of its own. In the second statement ELSE takes
    // rank 2 and anything above.
    return { QStringLiteral("UPDATE Canister SET output = %1 + %2").arg(int(InputsOutputs::IOSoluble1Output)).arg(rank),
        QStringLiteral("UPDATE Canister SET name = CASE %1 WHEN 0 THEN 'Cocoa' WHEN 1 THEN 'Milk powder' "
                       "ELSE 'Vanilla' END")
            .arg(rank) };
}

} // namespace

// The ingredient information page: the canister grid, the operator's details while no canister is selected, and a
// selected canister's two pages with their arrows, texts and nutritional values.
class TestInfoPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void canisterGrid();
    void operatorDetails();
    void canisterPages();
    void noneTexts_data();
    void noneTexts();

private:
    QList<Canister *> canisters() const { return m_package->configuration()->physicalMachine()->canisters(); }
    GeneralSettings *settings() const { return m_package->configuration()->generalSettings(); }
    QQuickItem *page() const { return m_package->currentPage(); }
    // Searches below the current page only, so the page has to be up. text() uses the result at
    // once and therefore needs a name that exists on the page.
    QQuickItem *item(QString const &name) const { return RootWindowFixture::itemIn(page(), name); }
    QString text(QString const &name) const { return item(name)->property("text").toString(); }
    bool shown(QString const &name) const { return RootWindowFixture::isShown(item(name)); }
    int pageIndex() const { return page()->property("pageIndex").toInt(); }
    // Clicks the button at this position in the grid; canisterGrid() checks that the positions
    // match canisters(). Returns false when there is no such button or the click fails.
    bool selectCanister(int index);

    std::unique_ptr<CustomerPackageFixture> m_package;
};

void TestInfoPage::initTestCase()
{
    CustomerPackageOptions options;
    // Has to be set before the fixture is built from the options; the fixture hands the group to
    // this function, which adds the SQL statements.
    options.group = [](ConfigurationGroupFixture &group) { group.statements << canisterStatements(); };
    m_package = std::make_unique<CustomerPackageFixture>(options);
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
    // The number the other tests count on: one canister for each of the three names, and a second
    // one for canisterPages() to select.
    QCOMPARE(canisters().size(), 3);
    // operatorDetails() and canisterPages() compare the page with these very texts, so a change
    // here has to be repeated there.
    settings()->setTechnicianName(QStringLiteral("Anna Bellini"));
    settings()->setSocietyName(QStringLiteral("Velta Caffe"));
    settings()->setSocietyAddress(QStringLiteral("Via Roma 12, Torino"));
    settings()->setServiceNumber(QStringLiteral("011 555 0199"));
    settings()->setGlobalAllergensInfo(QStringLiteral("May contain traces of nuts"));
    settings()->setShowNutritionalInfo(true);
}

void TestInfoPage::cleanupTestCase() { m_package.reset(); }

// Qt Test calls this before each test function and each data row, and skips the test if a check
// fails here. The stack must be idle before the click, otherwise the button could still be moving
// with its page.
void TestInfoPage::init()
{
    m_package->callShell("initUi");
    QVERIFY(m_package->waitForIdleStack());
    QVERIFY(m_package->click(QStringLiteral("infoButton")));
    QVERIFY(m_package->waitForPage(QStringLiteral("CanisterView")));
}

void TestInfoPage::cleanup()
{
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

bool TestInfoPage::selectCanister(int index)
{
    // Looked up anew for each call, because init() opens the page again for each test. The bounds
    // check comes first, as at() must not be called past the end.
    QList<QQuickItem *> const buttons = m_package->items(QStringLiteral("canisterButton"));
    return index < buttons.size() && m_package->click(buttons.at(index));
}

// One button per canister (nine at most), labelled with its name, under them the hint; a black background.
void TestInfoPage::canisterGrid()
{
    QList<QQuickItem *> const buttons = m_package->items(QStringLiteral("canisterButton"));
    QCOMPARE(buttons.size(), std::min<int>(canisters().size(), 9));
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->size(), QSizeF(327, 181));
        // Each button holds a text item of the same name, so the search starts from the button and
        // not from the page.
        QCOMPARE(RootWindowFixture::itemIn(buttons.at(i), QStringLiteral("canisterButtonText"))->property("text"),
            QVariant(canisters().at(i)->name()));
    }
    // Three in a row.
    QCOMPARE(buttons.at(1)->y(), buttons.at(0)->y());
    // The distance equals the button's width: the grid leaves no gap, and three buttons take 981
    // pixels.
    QCOMPARE(buttons.at(1)->x() - buttons.at(0)->x(), 327.0);
    QVERIFY(shown(QStringLiteral("selectIngredient")));
    QCOMPARE(text(QStringLiteral("selectIngredientText")), QStringLiteral("Select ingredient"));

    // Black, unless the customisation wants the background seen through.
    GuiCustomization *customization = m_package->root().environment()->guiCustomization();
    QVERIFY(shown(QStringLiteral("canisterBackground")));
    customization->setProperty("backgroundCustomizationTransparent", true);
    QVERIFY(!shown(QStringLiteral("canisterBackground")));
    // Back to the former value, as the tests that follow use the same customisation object.
    customization->setProperty("backgroundCustomizationTransparent", false);
}

// Without a selected canister: the technician in capitals, the society, its address, the telephone and the logo.
void TestInfoPage::operatorDetails()
{
    QVERIFY(shown(QStringLiteral("operatorDetails")));
    QVERIFY(!shown(QStringLiteral("canisterPages")));
    // The setting holds mixed case. The text property itself has to be in capitals; a font that
    // merely draws capitals would leave it unchanged.
    QCOMPARE(text(QStringLiteral("technicianNameText")), QStringLiteral("ANNA BELLINI"));
    QCOMPARE(text(QStringLiteral("societyNameText")), QStringLiteral("Velta Caffe"));
    QCOMPARE(text(QStringLiteral("societyAddressText")), QStringLiteral("Via Roma 12, Torino"));
    // The page adds the "Tel. " prefix; the setting holds the bare number.
    QCOMPARE(text(QStringLiteral("serviceNumberText")), QStringLiteral("Tel. 011 555 0199"));
    GuiCustomization *customization = m_package->root().environment()->guiCustomization();
    // Compared as strings, so that the two properties need not have the same type.
    QCOMPARE(item(QStringLiteral("operatorLogo"))->property("source").toString(),
        customization->property("logoSource").toString());
}

// A selected canister: its texts on the first page, its non-zero values per 100 g on the second, reached by the
// arrows or a swipe; the operator button returns to the first page and to the operator's details.
void TestInfoPage::canisterPages()
{
    Canister *canister = canisters().at(1);
    QList<NutritionalInformation *> const values = canister->nutritionalInformationList();
    // Two are needed: the first is set to zero to be left out, and the second then has to be the
    // first row shown.
    QVERIFY(values.size() >= 2);
    QVariant const kept = values.first()->value();
    values.first()->setValue(0);

    QVERIFY(selectCanister(1));
    // The details appear some time after the click, so this check waits; the ones after it rely on
    // the page being there.
    QTRY_VERIFY(shown(QStringLiteral("canisterPages")));
    QVERIFY(!shown(QStringLiteral("operatorDetails")));
    QCOMPARE(pageIndex(), 0);
    QCOMPARE(text(QStringLiteral("canisterNameText")), canister->name());
    QCOMPARE(text(QStringLiteral("ingredientsTitle")), QStringLiteral("INGREDIENTS"));
    QCOMPARE(text(QStringLiteral("ingredientsText")), canister->translatedIngredient());
    QCOMPARE(text(QStringLiteral("allergensTitle")), QStringLiteral("ALLERGENS"));
    QCOMPARE(text(QStringLiteral("allergensText")), canister->translatedAllergenic());
    QCOMPARE(text(QStringLiteral("globalAllergensTitle")), QStringLiteral("GLOBAL ALLERGENS"));
    QCOMPARE(text(QStringLiteral("globalAllergensText")), QStringLiteral("May contain traces of nuts"));
    // There is nothing before page 0, so the arrow back is disabled.
    QVERIFY(!item(QStringLiteral("previousPageArrow"))->isEnabled());

    QVERIFY(m_package->click(item(QStringLiteral("nextPageArrow"))));
    QTRY_COMPARE(pageIndex(), 1);
    QCOMPARE(text(QStringLiteral("nutritionTitle")), QStringLiteral("NUTRITIONAL INFORMATION"));
    QCOMPARE(text(QStringLiteral("perHundredGramsText")), canister->name() + QStringLiteral(" - per 100g"));
    QList<QQuickItem *> const rows = m_package->items(QStringLiteral("nutritionValue"));
    // The zeroed value is the one missing: eight values would give seven rows.
    QCOMPARE(rows.size(), values.size() - 1);
    NutritionalInformation const *second = values.at(1);
    // Two decimals, then the unit: 12.5 with the unit g reads "12.50 g".
    QCOMPARE(rows.first()->property("text").toString(),
        QStringLiteral("%1 %2").arg(second->value().toDouble(), 0, 'f', 2).arg(second->unit()));
    QCOMPARE(m_package->items(QStringLiteral("nutritionName")).first()->property("text").toString(),
        second->translatedName());

    // A swipe from left to right turns back.
    QQuickItem *list = item(QStringLiteral("canisterPageList"));
    // Waits until the page change has come to rest, so that the press starts a new drag.
    QTRY_VERIFY(!list->property("moving").toBool());
    // In window coordinates, since the mouse events go to the window. The drag starts at 20 % of
    // the list's width and covers 60 %, ending at 80 % and thus inside the list.
    QPointF const start = m_package->root().windowPoint(list, QPointF(list->width() * 0.2, list->height() / 2));
    QTest::mousePress(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
    // Ten moves of 6 % each, 16 ms apart, let the list follow as it would a finger. A single jump
    // would not have the course of a swipe.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(m_package->root().window(), (start + QPointF(step * list->width() * 0.06, 0)).toPoint(), 16);
    QTest::mouseRelease(m_package->root().window(), Qt::LeftButton, Qt::NoModifier,
        (start + QPointF(list->width() * 0.6, 0)).toPoint(), 16);
    QTRY_COMPARE(pageIndex(), 0);
    QTRY_VERIFY(!list->property("moving").toBool());

    // Forward again, so that the operator button is pressed on page 1 and its return to page 0 can
    // be seen.
    QVERIFY(m_package->click(item(QStringLiteral("nextPageArrow"))));
    QTRY_COMPARE(pageIndex(), 1);
    QCOMPARE(text(QStringLiteral("operatorButtonText")), QStringLiteral("Operator\n Information"));
    QVERIFY(m_package->click(item(QStringLiteral("operatorButton"))));
    QTRY_VERIFY(shown(QStringLiteral("operatorDetails")));
    QVERIFY(!shown(QStringLiteral("canisterPages")));
    QCOMPARE(pageIndex(), 0);
    values.first()->setValue(kept);
}

void TestInfoPage::noneTexts_data()
{
    QTest::addColumn<QString>("ingredient");
    QTest::addColumn<QString>("allergen");
    QTest::addColumn<QString>("global");
    // One row with everything given, one for each single empty text and one with all three empty,
    // so that a section depending on a neighbour's text would show.
    QTest::newRow("all given") << "Cocoa, sugar"
                               << "Milk"
                               << "Nuts";
    QTest::newRow("no ingredients") << ""
                                    << "Milk"
                                    << "Nuts";
    QTest::newRow("no allergens") << "Cocoa, sugar"
                                  << ""
                                  << "Nuts";
    QTest::newRow("no global allergens") << "Cocoa, sugar"
                                         << "Milk"
                                         << "";
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
}

// An empty section reads "none".
void TestInfoPage::noneTexts()
{
    QFETCH(QString, ingredient);
    QFETCH(QString, allergen);
    QFETCH(QString, global);
    Canister *canister = canisters().first();
    // Kept before the change: the next row and later tests read the same canister and settings.
    QString const keptIngredient = canister->ingredient();
    QString const keptAllergen = canister->allergenic();
    QString const keptGlobal = settings()->globalAllergensInfo();
    canister->setIngredient(ingredient);
    canister->setAllergenic(allergen);
    settings()->setGlobalAllergensInfo(global);
    QVERIFY(selectCanister(0));
    QTRY_VERIFY(shown(QStringLiteral("canisterPages")));
    // Decides by the text that was set and not by its translation. In the row "no allergens" the
    // middle section must read "none", while the other two show the translated "Cocoa, sugar" and
    // "Nuts".
    auto const orNone = [](QString const &given, QString const &translated) {
        return given.isEmpty() ? QStringLiteral("none") : translated;
    };
    QCOMPARE(text(QStringLiteral("ingredientsText")), orNone(ingredient, canister->translatedIngredient()));
    QCOMPARE(text(QStringLiteral("allergensText")), orNone(allergen, canister->translatedAllergenic()));
    QCOMPARE(text(QStringLiteral("globalAllergensText")), orNone(global, settings()->translatedGlobalAllergensInfo()));
    canister->setIngredient(keptIngredient);
    canister->setAllergenic(keptAllergen);
    settings()->setGlobalAllergensInfo(keptGlobal);
}

// Provides main() for a test with a root window. The moc output follows because the Q_OBJECT class
// is declared in this .cpp file.
ZT_ROOT_WINDOW_TEST_MAIN(TestInfoPage)
#include "tst_infopage.moc"
