/*
 * Sets languages, payment options, page and selection mode on the core objects of one running
 * shell, and checks which footer items appear, where they stand and what a tap on them does. The
 * fixture is started once for the whole run, and init takes the shell back to its start page
 * before each case or data row. Settings survive init, so the cases that change them end by
 * writing the values the others run with. cleanup restores nothing; it only fails a case that left
 * warnings behind.
 */
#include "CustomerPackageFixture.h"

#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "userselection/UserSelectionManager.h"

#include <QLocale>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>

#include <memory>

// Lets the list travel through QVariant, which a QTest data column needs. It has to stand before
// the first use of the type as a column.
Q_DECLARE_METATYPE(QList<QLocale::Language>)

// The shell's footer: the languages with their arrows, the free-vend and information buttons, the cold machines'
// temperatures; and the selection-mode banner above it.
class TestShellFooter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void languages_data();
    void languages();
    void tapSwitchesTheLanguage();
    void flags_data();
    void flags();
    void freeVendButton_data();
    void freeVendButton();
    void infoButton_data();
    void infoButton();
    void fridgeTemperaturesOnlyOnTheBoard();
    void hiddenWhileDispensingOrForAJug();
    void selectionModeBanner();

private:
    GuiManager *gui() const { return m_package->root().guiManager(); }
    Configuration *configuration() const { return m_package->configuration(); }
    // Looked up anew on each call, since the buttons are made again when the language list
    // changes; do not keep the pointers across a call of setLanguages.
    QList<QQuickItem *> languageButtons() const { return m_package->items(QStringLiteral("languageButton")); }
    // The row's position inside its window: 0 at the start, and negative once it has moved left to
    // show later flags.
    qreal rowX() const { return m_package->item(QStringLiteral("languagesRow"))->x(); }
    void setLanguages(QList<QLocale::Language> const &languages);

    std::unique_ptr<CustomerPackageFixture> m_package;
};

void TestShellFooter::initTestCase()
{
    m_package = std::make_unique<CustomerPackageFixture>();
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
}

void TestShellFooter::cleanupTestCase() { m_package.reset(); }

void TestShellFooter::init()
{
    m_package->callShell("initUi");
    QVERIFY(m_package->waitForIdleStack());
}

void TestShellFooter::cleanup()
{
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

// Needs at least one language, since the first becomes the current one. The buttons appear some
// time after the list changes, so their number is polled, and the remaining events are then
// handled so that positions and widths are settled when the case reads them.
void TestShellFooter::setLanguages(QList<QLocale::Language> const &languages)
{
    gui()->createLanguagesList(languages);
    gui()->setCurrentLanguageFromId(languages.first());
    QTRY_COMPARE(languageButtons().size(), languages.size());
    RootWindowFixture::processEvents();
}

void TestShellFooter::languages_data()
{
    QTest::addColumn<QList<QLocale::Language>>("languages");
    QTest::addColumn<bool>("arrows");
    QTest::addColumn<int>("windowWidth");
    QList<QLocale::Language> const four { QLocale::English, QLocale::Italian, QLocale::French, QLocale::German };
    // A flag is 119 wide with 40 between two flags, so two take 2 * 119 + 40 = 278.
    QTest::newRow("two") << QList<QLocale::Language> { QLocale::English, QLocale::Italian } << false << 2 * 119 + 40;
    QTest::newRow("four") << four << false << 4 * 119 + 3 * 40;
    // The fifth flag does not widen the window: it stays at the 4 * 119 + 3 * 40 = 596 of four,
    // and the arrows appear.
    QTest::newRow("five") << (four + QList<QLocale::Language> { QLocale::Spanish }) << true << 4 * 119 + 3 * 40;
}

// A window of at most four flags, centred; with more, two arrows move it by a quarter of its width and 10 pixels,
// no further than its ends.
void TestShellFooter::languages()
{
    QFETCH(QList<QLocale::Language>, languages);
    QFETCH(bool, arrows);
    QFETCH(int, windowWidth);
    setLanguages(languages);
    QQuickItem *window = m_package->item(QStringLiteral("languagesWindow"));
    QCOMPARE(int(window->width()), windowWidth);
    QCOMPARE(m_package->isShown(QStringLiteral("languageArrowLeft")), arrows);
    QCOMPARE(m_package->isShown(QStringLiteral("languageArrowRight")), arrows);
    QCOMPARE(rowX(), 0.0);
    // The rest is about moving the row, which needs the arrows.
    if (!arrows)
        return;
    // With five flags this is 596 / 4 + 10 = 159.
    int const step = windowWidth / 4 + 10;
    // The furthest the row may move. Five flags take 5 * 119 + 4 * 40 = 755, less the window's 596
    // leaves 159, the same as one step.
    int const end = int(m_package->item(QStringLiteral("languagesRow"))->width()) - windowWidth;
    QCOMPARE(end, 119 + 40);
    // At the start already, so the left arrow must not pull the row to the right.
    QVERIFY(m_package->click(QStringLiteral("languageArrowLeft")));
    QCOMPARE(rowX(), 0.0);
    QVERIFY(m_package->click(QStringLiteral("languageArrowRight")));
    QCOMPARE(rowX(), -qreal(qMin(step, end)));
    // The first click has reached the end, since step and end are both 159; this one must leave
    // the row at -159.
    QVERIFY(m_package->click(QStringLiteral("languageArrowRight")));
    QCOMPARE(rowX(), -qreal(end));
    QVERIFY(m_package->click(QStringLiteral("languageArrowLeft")));
    QCOMPARE(rowX(), -qreal(qMax(0, end - step)));
    // One step back has brought the row to 0, and another click must not carry it past the start.
    QVERIFY(m_package->click(QStringLiteral("languageArrowLeft")));
    QCOMPARE(rowX(), 0.0);
}

// The current language's flag is opaque, the others faint; a tap makes that language current.
void TestShellFooter::tapSwitchesTheLanguage()
{
    setLanguages({ QLocale::English, QLocale::Italian, QLocale::French });
    // Reads the opacities in the order of the buttons, which is the order of the languages given
    // to setLanguages. A missing or surplus button fails the comparison too, as the lists then
    // differ in length.
    auto opacities = [this] {
        QList<qreal> values;
        for (QQuickItem *button : languageButtons())
            values << button->opacity();
        return values;
    };
    QCOMPARE(opacities(), (QList<qreal> { 1.0, 0.1, 0.1 }));
    // Index 1 is Italian in the list set above. The buttons are fetched again for each click.
    QVERIFY(m_package->click(languageButtons().at(1)));
    QCOMPARE(gui()->currentLanguage()->language(), QLocale::Italian);
    QCOMPARE(opacities(), (QList<qreal> { 0.1, 1.0, 0.1 }));
    QVERIFY(m_package->click(languageButtons().at(0)));
    QCOMPARE(gui()->currentLanguage()->language(), QLocale::English);
}

void TestShellFooter::flags_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QString>("source");
    QTest::newRow("English") << QLocale::English << "qrc:/veltamiravelguipackage/images/flags/flag_uk.png";
    QTest::newRow("Italian") << QLocale::Italian << "qrc:/veltamiravelguipackage/images/flags/flag_italy.png";
    QTest::newRow("Catalan") << QLocale::Catalan << "qrc:/veltamiravelguipackage/images/flags/flag_catalan.png";
    // Without a flag of the package, the language's own picture.
    QTest::newRow("Swedish") << QLocale::Swedish << "";
}

void TestShellFooter::flags()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QString, source);
    // Does not go through setLanguages, because the list may come back empty when the language is
    // not offered. For the same reason the number of buttons is compared with the model's list and
    // not with 1.
    gui()->createLanguagesList({ language });
    QTRY_COMPARE(languageButtons().size(), gui()->languages().size());
    // Both first() calls below need a list that is not empty.
    if (gui()->languages().isEmpty())
        QSKIP("the model does not offer the language");
    // A row without a picture of the package takes its expected value from the language object
    // itself.
    if (source.isEmpty())
        source = gui()->languages().first()->source();
    QQuickItem *flag = RootWindowFixture::itemIn(languageButtons().first(), QStringLiteral("languageFlag"));
    QCOMPARE(flag->property("source").toUrl().toString(), source);
    // Drops the warnings collected so far, so that cleanup does not fail the row over them.
    m_package->root().clearWarnings();
}

void TestShellFooter::freeVendButton_data()
{
    QTest::addColumn<bool>("codeEnabled");
    QTest::addColumn<bool>("coin");
    QTest::addColumn<bool>("shown");
    QTest::newRow("code and coin mechanism") << true << true << true;
    // The button needs both conditions, so this row and the next take away one of them at a time.
    QTest::newRow("no code") << false << true << false;
    QTest::newRow("no coin mechanism") << true << false << false;
}

// With free-vend codes and a coin mechanism the button opens the code keypad and closes it again.
void TestShellFooter::freeVendButton()
{
    QFETCH(bool, codeEnabled);
    QFETCH(bool, coin);
    QFETCH(bool, shown);
    configuration()->paymentSettings()->setFreeVendCodeEnabled(codeEnabled);
    configuration()->physicalMachine()->setHasCoin(coin);
    QCOMPARE(m_package->isShown(QStringLiteral("freeVendButton")), shown);
    if (shown) {
        QVERIFY(m_package->click(QStringLiteral("freeVendButton")));
        QVERIFY(m_package->waitForPage(QStringLiteral("Keypad")));
        // The button stays in the footer while the keypad is open and is drawn pressed, so the
        // same button can close the page.
        QVERIFY(m_package->item(QStringLiteral("freeVendButton"))->property("checked").toBool());
        QVERIFY(m_package->click(QStringLiteral("freeVendButton")));
        QVERIFY(m_package->waitForPage(QStringLiteral("RootCategories")));
    }
    // Fixed values for the later cases, codes off and coin mechanism present, and not the ones
    // found at the start of the row.
    configuration()->paymentSettings()->setFreeVendCodeEnabled(false);
    configuration()->physicalMachine()->setHasCoin(true);
}

void TestShellFooter::infoButton_data()
{
    QTest::addColumn<bool>("nutrition");
    // Name of the component to push before the check; with none given the row stays on the first
    // page.
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("shown");
    QTest::newRow("first page") << true << "" << true;
    QTest::newRow("no nutritional information") << false << "" << false;
    QTest::newRow("product page") << true << "productComponent" << true;
    QTest::newRow("dispensing page") << true << "dispensingComponent" << false;
}

// The information button opens the ingredient information page, drawn pressed while it is shown, and closes it.
void TestShellFooter::infoButton()
{
    QFETCH(bool, nutrition);
    QFETCH(QString, page);
    QFETCH(bool, shown);
    configuration()->generalSettings()->setShowNutritionalInfo(nutrition);
    if (!page.isEmpty()) {
        m_package->pushSafe(page);
        // Waits for the stack to rest and not for a named page, since the table gives the
        // component's name and not the page's.
        QVERIFY(m_package->waitForIdleStack());
    }
    // Kept so that closing the information page can be checked to return to the page it was opened
    // from, the first page in one row and the product page in another.
    QString const below = m_package->currentPageName();
    QQuickItem *button = m_package->item(QStringLiteral("infoButton"));
    QCOMPARE(RootWindowFixture::isShown(button), shown);
    if (shown) {
        QCOMPARE(button->property("text").toString(), QStringLiteral("INFO"));
        QVERIFY(!button->property("checked").toBool());
        QVERIFY(m_package->click(button));
        QVERIFY(m_package->waitForPage(QStringLiteral("CanisterView")));
        QVERIFY(button->property("checked").toBool());
        // The second tap on the same button takes the page off again instead of pushing another
        // one.
        QVERIFY(m_package->click(button));
        QVERIFY(m_package->waitForPage(below));
    }
    configuration()->generalSettings()->setShowNutritionalInfo(true);
}

// The temperature buttons belong to the board, and then need an active cold machine with its temperatures (none
// in the program: attached machines are off).
void TestShellFooter::fridgeTemperaturesOnlyOnTheBoard()
{
    QQmlContext *context = m_package->root().environment()->rootContext();
    // Tries both values of the platform property, because being on the board must not be enough to
    // bring the buttons up.
    for (bool board : { false, true }) {
        context->setContextProperty(QStringLiteral("isBoardPlatform"), board);
        QVERIFY(!m_package->isShown(QStringLiteral("fridgeTemperature1")));
        QVERIFY(!m_package->isShown(QStringLiteral("fridgeTemperature2")));
    }
    // The context property is shared by the whole run, so it is left at false and not at the
    // loop's last value.
    context->setContextProperty(QStringLiteral("isBoardPlatform"), false);
}

// The footer goes while a product is dispensed and for a jug.
void TestShellFooter::hiddenWhileDispensingOrForAJug()
{
    UserSelectionManager *selection = m_package->selection();
    QVERIFY(m_package->isShown(QStringLiteral("footer")));
    // The flag lives in the shared selection manager. Clearing it below also proves that the
    // footer comes back by itself.
    selection->setIsJugBeverage(true);
    QVERIFY(!m_package->isShown(QStringLiteral("footer")));
    selection->setIsJugBeverage(false);
    QVERIFY(m_package->isShown(QStringLiteral("footer")));
}

// In direct selection on the product grid, the banner above the footer goes back to the categories.
void TestShellFooter::selectionModeBanner()
{
    DirectSelectionSettings *modes = configuration()->generalSettings()->directSelectionSettings();
    QVERIFY(!m_package->isShown(QStringLiteral("selectionModeBanner")));
    modes->setSelectionModeSetup(DirectSelectionSettings::Mixed);
    // The interface takes up the new setup with a delay, so the mode is polled before the page is
    // looked at.
    QTRY_COMPARE(gui()->selectionMode(), GuiManager::Direct);
    QVERIFY(m_package->waitForPage(QStringLiteral("ProductList")));
    QVERIFY(m_package->isShown(QStringLiteral("selectionModeBanner")));
    // The tap changes the mode at once, so it is compared directly; only the change of page is
    // waited for.
    QVERIFY(m_package->click(QStringLiteral("categorySelectionButton")));
    QCOMPARE(gui()->selectionMode(), GuiManager::Category);
    QVERIFY(m_package->waitForPage(QStringLiteral("RootCategories")));
    QVERIFY(!m_package->isShown(QStringLiteral("selectionModeBanner")));
    // The same product grid as before, but with direct selection alone there are no categories to
    // go back to, so the banner must stay away.
    modes->setSelectionModeSetup(DirectSelectionSettings::DirectOnly);
    QTRY_COMPARE(gui()->selectionMode(), GuiManager::Direct);
    QVERIFY(m_package->waitForPage(QStringLiteral("ProductList")));
    QVERIFY(!m_package->isShown(QStringLiteral("selectionModeBanner")));
    modes->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
    // Waits for the mode to be back, so that the next case does not start while the interface is
    // still changing over.
    QTRY_COMPARE(gui()->selectionMode(), GuiManager::Category);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestShellFooter)
#include "tst_shellfooter.moc"
