/*
 * Runs the bridge's selection accessor and delivery statistics against a real core environment and
 * compares their answers, signals, log lines and payment attempts with expected values. One
 * environment and one set of products and recipes are built at the start and shared by the cases.
 * Before each case or data row the products are put into the loaded configuration if absent, and a
 * fresh accessor and fresh payment spies are made; afterwards payment and user selection are put
 * back. The expected codes, item numbers and ingredient lists follow from that shared set, so a
 * change to a product, recipe or code block moves expectations in several cases. The case that
 * unloads the configuration has to run last, because the products are destroyed with it.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "RecipeFixture.h"
#include "TestDatabase.h"
#include "TestGuiSettings.h"

#include "FailureCommonList.h"
#include "LogLevel.h"
#include "bridge/interface/Selection.h"
#include "bridge/statistics/Delivery.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "quickselection/QuickSelectionManager.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/InstantIngredient.h"
#include "recipes/InstantPreparationStep.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "statistics/Statistics.h"
#include "userselection/UserSelectionManager.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using kio::interface::Selection;
using SelectionResult = kio::interface::Selection::SelectionResult;

// Lets QVariant carry the enum, which the "expected" column of the quick-code table needs. The
// macro has to stand at global scope and before the first use of the type in a column.
Q_DECLARE_METATYPE(SelectionResult)

namespace bridgeselection {

// The interface signals of the selection accessor, by name, in the order they came.
class SignalLog : public QObject
{
public:
    // The connections use this object as context, so they end when the log goes out of scope, even
    // though the selection lives on. Signals sent before construction are not recorded, which is
    // why the cases create the log after their preparation.
    explicit SignalLog(Selection *selection)
    {
        // The inner lambda takes no arguments, so one helper serves signals with different
        // parameters; Qt drops the values. A signal whose value matters needs its own connection,
        // like the last one here.
        auto const add = [this, selection](auto signal, QString const &name) {
            connect(selection, signal, this, [this, name] { names.append(name); });
        };
        add(&Selection::selectionChanged, QStringLiteral("selectionChanged"));
        add(&Selection::selectionPriceChanged, QStringLiteral("selectionPriceChanged"));
        add(&Selection::waitingForCupChanged, QStringLiteral("waitingForCupChanged"));
        add(&Selection::invalidCupCarrierPosition, QStringLiteral("invalidCupCarrierPosition"));
        connect(selection, &Selection::unavailableSelection, this,
            [this](kio::ProductDbId id) { names.append(QStringLiteral("unavailable %1").arg(id.get())); });
    }

    // Public, so that a case can clear it halfway and check just what comes afterwards.
    QStringList names;
};

// Database identifiers of the test products, used also as keys in the data tables. The item number
// is the identifier minus 900, so Latte is item 1 and Sized item 10. The quick codes of Latte,
// Hidden and Broken are counted from Latte, so these three must stay consecutive.
enum Key
{
    // Means "no product" in the data tables: nothing to select beforehand, an empty argument, or
    // an empty selection afterwards. No test product may use 0.
    None = 0,
    Latte = 901,
    Hidden = 902,
    Broken = 903,
    Crisps = 904,
    Gone = 905,
    Menu = 906,
    Plain = 907,
    OwnCup = 908,
    Sweet = 909,
    Sized = 910,
    // No test product carries this identifier, so looking it up must fail.
    Unknown = 999
};

} // namespace bridgeselection

using namespace bridgeselection;

// Remote selection, quick codes, the delivery start and the delivery events, on the real core.
class TestBridgeSelection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in declaration order, and init() and cleanup() around each
    // case and each of its data rows. Slots ending in _data fill the table for the case of the
    // same name.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectByIdentifier_data();
    void selectByIdentifier();
    void selectionWithQrCodeAndCustomizations();
    void quickCodes_data();
    void quickCodes();
    void resultMessages();
    void selectionFromQuickCodeAndBack();
    void quickCodeCustomizations();
    void quickCodeChoiceThatCannotApply();
    void startDelivery_data();
    void startDelivery();
    void cupWaitBuysOnce();
    void promotionPriceFollowed();
    void deliveryEvents_data();
    void deliveryEvents();
    void infusionTimes();
    void deliveryCounters();
    void storedDeliveryCounters_data();
    void storedDeliveryCounters();
    // Last: the configuration it unloads takes the test products with it.
    void withoutConfiguration();

private:
    UserSelectionManager *manager() const { return gCoreEnv->userSelectionManager(); }
    // Asked from the core at each call and not kept, because loading a group again can put another
    // configuration in its place.
    Configuration *configuration() const { return gCoreEnv->configuration(); }
    // Returns null for a key that no test product has. It reads the products themselves, so it may
    // be called only while the configuration that took them over is still loaded.
    Product *product(int key) const;
    // Adds the test products and their quick-selection codes to the loaded configuration, once per configuration.
    void install();
    // The recipe is the plain drink; callers that need another one replace it on the returned
    // object. The beverage also goes into m_products, so install() picks it up.
    Beverage *beverage(int dbId, QString const &name, bool displayed);
    // The buy attempts payment has answered since the spies were made.
    int buys() const;

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    std::unique_ptr<bridge::interface::Selection> m_selection;
    // Parent of the products until something else deletes them. A deleted QObject leaves its
    // parent's child list, so the children found here at the end are the survivors.
    QObject m_owner;
    // Plain pointers, in creation order. The first entry also serves install() as the sign that
    // the whole set is already in the configuration, so products are to be added or left out
    // together.
    QList<Product *> m_products;
    // With a milk-steam step and an instant step of two ingredients, for the delivery events.
    std::unique_ptr<Recipe> m_recipe;
    // The instant steps of the selectable recipes point to this pump. It is declared before those
    // recipes, so it is destroyed after them.
    std::unique_ptr<Pump> m_pump;
    std::unique_ptr<Recipe> m_drinkRecipe;
    // The same drink in the customer's own cup.
    std::unique_ptr<Recipe> m_ownCupRecipe;
    // The drink with a sugar and a coffee-strength choice, for the codes that carry choices.
    std::unique_ptr<Recipe> m_sweetRecipe;
    // The drink in a small and a big cup.
    std::unique_ptr<Recipe> m_sizedRecipe;
    // Payment answers a buy attempt with one of these three signals, depending on credit. The
    // cases care about the number of attempts and not about the answer, so buys() adds them up.
    // The spies are made anew in init() and thus start at zero for each row.
    std::unique_ptr<QSignalSpy> m_notEnough;
    std::unique_ptr<QSignalSpy> m_checkNoCancel;
    std::unique_ptr<QSignalSpy> m_checkWithCancel;
};

// Builds the recipes first and the products after them, since the products are handed recipe
// pointers. Nothing enters the configuration yet; install() does that when init() runs.
void TestBridgeSelection::initTestCase()
{
    // The model manages the customer's own cup; the configuration's cup sensor mode decides whether it is used.
    m_environment = std::make_unique<BridgeTestEnvironment>(
        HardwareEnvironment::NewFenzo, false, [](TestGuiSettings &settings) { settings.m_hasOwnCupManagement = true; });
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    m_recipe = std::make_unique<Recipe>();
    m_recipe->setDbId(960);
    m_recipe->setName(QStringLiteral("Latte recipe"));
    auto *steam = new InstantPreparationStep();
    steam->setType(AbstractPreparationStep::MilkSteamPreparation);
    steam->setDescription(QStringLiteral("Steamed milk"));
    // This water comes out of a delivery event as an ingredient of its own: "Steamed milk", 120,
    // in ml.
    steam->setWater(120, 10);
    m_recipe->addPreparationStep(steam);
    auto *instant = new InstantPreparationStep();
    instant->setDescription(QStringLiteral("Instant"));
    // The water of an instant step is not reported. Its two ingredients are, with 45 and 12 in dg,
    // so with the milk the event for this recipe lists three entries, in step order.
    instant->setWater(80, 10);
    instant->addIngredient(new InstantIngredient(Canister::MilkCanister, 45));
    instant->addIngredient(new InstantIngredient(Canister::ChocolateCanister, 12));
    m_recipe->addPreparationStep(instant);
    // What the selectable beverages make: one instant step, as the machine can run it.
    m_pump = makeTestPump(InputsOutputs::Instant1Pump);
    m_drinkRecipe = std::make_unique<Recipe>();
    m_drinkRecipe->setDbId(961);
    m_drinkRecipe->setName(QStringLiteral("Drink"));
    auto *water = new InstantPreparationStep(static_cast<Pump const *>(m_pump.get()));
    water->setDescription(QStringLiteral("instant"));
    water->setWater(100, 10);
    m_drinkRecipe->addPreparationStep(water);
    m_ownCupRecipe = std::make_unique<Recipe>();
    m_ownCupRecipe->setDbId(962);
    m_ownCupRecipe->setName(QStringLiteral("Own cup drink"));
    auto *ownWater = new InstantPreparationStep(static_cast<Pump const *>(m_pump.get()));
    ownWater->setDescription(QStringLiteral("instant"));
    ownWater->setWater(100, 10);
    m_ownCupRecipe->addPreparationStep(ownWater);
    // The one difference from the plain drink apart from identifier and name. It makes the
    // selection wait for a cup when the sensor is in use.
    m_ownCupRecipe->setOwnCup(true);
    m_sweetRecipe = std::make_unique<Recipe>();
    m_sweetRecipe->setDbId(963);
    m_sweetRecipe->setName(QStringLiteral("Sweet drink"));
    auto *sweetWater = new InstantPreparationStep(static_cast<Pump const *>(m_pump.get()));
    sweetWater->setDescription(QStringLiteral("instant"));
    sweetWater->setWater(100, 10);
    m_sweetRecipe->addPreparationStep(sweetWater);
    // Four sugar steps and three strength steps make 4 x 3 = 12 combinations, which is why Sweet's
    // code block runs from 60 to 71. Changing either number changes the block length and the
    // arithmetic in quickCodeCustomizations().
    for (auto const &choice :
        { qMakePair(RecipeCustomization::Sugar, 4), qMakePair(RecipeCustomization::CoffeeStrength, 3) }) {
        auto *customization
            = new RecipeCustomization(choice.first, RecipeCustomization::typeToString(choice.first), choice.second, 0,
                0, 0.f, 0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 1);
        m_sweetRecipe->addCustomization(customization);
        // The selection's copy of a recipe takes the customisations that adjust something.
        m_sweetRecipe->addCustomizationAdjustment(new TotalQuantityAdjustment(customization, 20, 50));
    }

    m_sizedRecipe = std::make_unique<Recipe>();
    m_sizedRecipe->setDbId(964);
    m_sizedRecipe->setName(QStringLiteral("Sized drink"));
    auto *sizedWater = new InstantPreparationStep(static_cast<Pump const *>(m_pump.get()));
    sizedWater->setDescription(QStringLiteral("instant"));
    sizedWater->setWater(100, 10);
    m_sizedRecipe->addPreparationStep(sizedWater);
    // Two choices, so two codes: 80 gives step 0, the small cup, and 81 gives step 1, the big one.
    auto *cupSize = new RecipeCustomization(RecipeCustomization::CupSize,
        RecipeCustomization::typeToString(RecipeCustomization::CupSize), 2, 0, 0, 0.f, 0,
        RecipeCustomization::DosageAdjustment, RecipeCustomization::IconStrength, 0, 1);
    m_sizedRecipe->addCustomization(cupSize);
    m_sizedRecipe->addCustomizationAdjustment(new TotalQuantityAdjustment(cupSize, 20, 50));

    // Latte has to be created first, because install() looks for the first product to see whether
    // the set is present.
    beverage(Latte, QStringLiteral("Latte"), true);
    beverage(Hidden, QStringLiteral("Hidden"), false);
    // Displayed but not available, the opposite of Hidden. That keeps the two reasons for refusing
    // a quick code apart.
    beverage(Broken, QStringLiteral("Broken"), true)->setIsAvailable(false);
    beverage(Plain, QStringLiteral("Plain"), true);
    beverage(OwnCup, QStringLiteral("Own cup"), true)->setRecipe(m_ownCupRecipe.get());
    beverage(Sweet, QStringLiteral("Sweet"), true)->setRecipe(m_sweetRecipe.get());
    beverage(Sized, QStringLiteral("Sized"), true)->setRecipe(m_sizedRecipe.get());
    auto *crisps = new Snack(QStringLiteral("Crisps"), QUrl(), QUrl(), &m_owner);
    crisps->setDbId(Crisps);
    // Snack codes are 10000 plus the planogram number, so Crisps answers to 10001.
    crisps->setPlanogramId(1);
    crisps->setIsAvailable(true);
    crisps->setIsDisplayed(true);
    auto *gone = new Snack(QStringLiteral("Gone"), QUrl(), QUrl(), &m_owner);
    gone->setDbId(Gone);
    // Number 3 leaves 2 unused, which gives both a code without a snack (10002) and a code with an
    // unavailable one (10003).
    gone->setPlanogramId(3);
    gone->setIsAvailable(false);
    auto *menu = new Promotion(QStringLiteral("Menu"), QUrl(), QUrl(), &m_owner);
    menu->setDbId(Menu);
    menu->setFirstProductType(Product::BeverageType);
    // The promotion refers to Latte by identifier. promotionPriceFollowed() relies on this link: a
    // new Latte price must be announced while Menu is selected.
    menu->setFirstProductId(Latte);
    menu->setIsAvailable(true);
    menu->setIsDisplayed(true);
    m_products << crisps << gone << menu;
}

Beverage *TestBridgeSelection::beverage(int dbId, QString const &name, bool displayed)
{
    auto *created = new Beverage(name, QUrl(), QUrl(), &m_owner);
    created->setDbId(dbId);
    // 901 becomes item 1, 907 item 7. The counter cases compute the expected item number with the
    // same subtraction.
    created->setItemNumber(dbId - 900);
    created->setRecipe(m_drinkRecipe.get());
    created->setIsAvailable(true);
    created->setIsDisplayed(displayed);
    m_products << created;
    return created;
}

// Does nothing when the loaded configuration already lists the products, so init() can call it
// before each row without adding duplicates.
void TestBridgeSelection::install()
{
    Configuration *const loaded = configuration();
    if (!loaded->products().contains(m_products.first())) {
        for (Product *each : qAsConst(m_products))
            loaded->addProduct(each);
        // Both calls work on the configuration's products, so they come after the loop, when the
        // list is complete.
        loaded->updateProductUsability();
        loaded->loadAvailableSnacks();
        // One code per beverage without customisations: Latte 50, Hidden 51, Broken 52; Sweet's twelve
        // combinations from 60; Sized's two cup sizes from 80.
        quickselection::QuickSelectionManager::Blocks blocks;
        // The code is 50 plus the distance from Latte: Hidden is 50 + 902 - 901 = 51. The cast to
        // Beverage holds because the three keys are beverages; a snack or promotion key must not
        // be added to this list.
        for (int key : { int(Latte), int(Hidden), int(Broken) })
            blocks.insert(key,
                new quickselection::QuickSelectionProduct(
                    key, 50 + key - int(Latte), true, static_cast<Beverage *>(product(key))));
        blocks.insert(
            Sweet, new quickselection::QuickSelectionProduct(Sweet, 60, true, static_cast<Beverage *>(product(Sweet))));
        blocks.insert(
            Sized, new quickselection::QuickSelectionProduct(Sized, 80, true, static_cast<Beverage *>(product(Sized))));
        // Comes last, because the manager is given the configuration's product list, which must
        // already contain the beverages that the blocks name.
        loaded->generalSettings()->quickSelectionManager()->load(blocks, loaded->products());
    }
}

Product *TestBridgeSelection::product(int key) const
{
    // A plain search through ten products. The None key finds nothing and gives null, which the
    // delivery event without a product depends on.
    for (Product *each : m_products)
        if (each->dbId() == key)
            return each;
    return nullptr;
}

int TestBridgeSelection::buys() const
{
    return m_notEnough->count() + m_checkNoCancel->count() + m_checkWithCancel->count();
}

// The order matters: a loaded configuration, the products in it, an empty selection, the
// availability flags, then the accessor, and the payment spies at the end so that nothing sent
// during preparation is counted.
void TestBridgeSelection::init()
{
    // Loads the first group again if another one, or none, is current, so a row does not depend on
    // where the previous one ended.
    if (m_environment->currentGroupFile() != m_environment->firstGroupFile())
        QVERIFY(m_environment->loadFirstGroup());
    install();
    manager()->resetSelectedProduct();
    // The core works availability out from the machine; these stand for what it found.
    for (int key : { int(Latte), int(Hidden), int(Plain), int(OwnCup), int(Sized), int(Crisps), int(Menu) })
        product(key)->setIsAvailable(true);
    for (int key : { int(Broken), int(Gone) })
        product(key)->setIsAvailable(false);
    // A new accessor for each row, so no start still waiting for a cup and no price connection
    // carries over from the row before.
    m_selection = std::make_unique<bridge::interface::Selection>(nullptr);
    Payment *const payment = m_environment->payment();
    m_notEnough = std::make_unique<QSignalSpy>(payment, &Payment::notEnoughCredit);
    m_checkNoCancel = std::make_unique<QSignalSpy>(payment, &Payment::checkCreditNoCancel);
    m_checkWithCancel = std::make_unique<QSignalSpy>(payment, &Payment::checkCreditWithCancel);
}

// The accessor goes first, so it does not react to the resets that follow. Rows that set the
// delivery flag leave it on; if it stayed set, the next row's selection would be refused as a vend
// in progress.
void TestBridgeSelection::cleanup()
{
    m_selection.reset();
    Payment *const payment = m_environment->payment();
    payment->setDeliveryInProgress(false);
    payment->cancelVendByUser();
    payment->setIsReservationActive(false);
    manager()->resetSelectedProduct();
    manager()->setCurrentState(UserSelectionManager::BeverageState);
}

void TestBridgeSelection::cleanupTestCase()
{
    // The accessor works on the core that the environment keeps running, so it has to go before
    // the environment does.
    m_selection.reset();
    m_environment.reset();
    // The products go with the configuration that listed them when it is unloaded.
    for (Beverage *drink : m_owner.findChildren<Beverage *>(QString(), Qt::FindDirectChildrenOnly))
        drink->deleteRecipe();
}

// Runs the same five situations through both setters, ten rows in all, and then one row per setter
// for the unavailable product, where their answers differ. "before" is selected ahead of the call,
// "after" is what must be selected once it returns.
void TestBridgeSelection::selectByIdentifier_data()
{
    QTest::addColumn<bool>("updateUI");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("vending");
    QTest::addColumn<int>("argument");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("signalsInOrder");

    QStringList const none;
    QStringList const changed { "selectionChanged" };
    QStringList const twice { "selectionChanged", "selectionChanged" };
    for (bool const updateUI : { false, true }) {
        char const *const form = updateUI ? "updating the screen: " : "by identifier: ";
        // Prefixes the row name with the setter in use, so the rows of both forms stay distinct in
        // the results. The name is a temporary string, which is enough because newRow copies it.
        auto const row
            = [form](char const *name) -> QTestData & { return QTest::newRow(qPrintable(QString(form) + name)); };
        // An empty argument is a valid request to clear: it answers true, drops Latte and signals
        // once.
        row("empty argument") << updateUI << int(Latte) << false << int(None) << true << int(None) << changed;
        // The answer is false, yet the old selection does not survive: Latte goes, nothing takes
        // its place, and the change is signalled once.
        row("unknown identifier") << updateUI << int(Latte) << false << int(Unknown) << false << int(None) << changed;
        row("available product") << updateUI << int(None) << false << int(Latte) << true << int(Latte) << changed;
        // Replacing Plain by Latte signals one change through setSelection() and two through
        // setSelectionUpdateUI(). From an empty selection both signal once, as in the row before.
        row("another product before") << updateUI << int(Plain) << false << int(Latte) << true << int(Latte)
                                      << (updateUI ? twice : changed);
        // A paid vend between pre-authorisation and dispensing is not cancelled from outside.
        row("vend pre-authorised") << updateUI << int(Plain) << true << int(Latte) << false << int(Plain) << none;
    }
    // Checked here; left to the manager when the screen follows.
    QTest::newRow("by identifier: unavailable product")
        << false << int(Plain) << false << int(Broken) << false << int(Plain) << none;
    // The same request that setSelection() refuses, keeping Plain, is accepted here: the answer is
    // true, Broken becomes the selection and two changes are signalled.
    QTest::newRow("updating the screen: unavailable product")
        << true << int(Plain) << false << int(Broken) << true << int(Broken)
        << QStringList { "selectionChanged", "selectionChanged" };
}

void TestBridgeSelection::selectByIdentifier()
{
    QFETCH(bool, updateUI);
    QFETCH(int, before);
    QFETCH(bool, vending);
    QFETCH(int, argument);
    QFETCH(bool, result);
    QFETCH(int, after);
    QFETCH(QStringList, signalsInOrder);

    // The starting product is chosen before the vend flag is set, since the accessor would refuse
    // it afterwards, and before the log exists, so its signals do not count.
    if (before != None)
        QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(before))));
    if (vending)
        m_environment->payment()->setDeliveryInProgress(true);
    SignalLog log(m_selection.get());
    LogCatcher lines;
    // Stays empty for None, which is how a caller asks for no selection at all.
    nonstd::optional_lite::optional<kio::ProductDbId> id;
    if (argument != None)
        id = kio::ProductDbId(std::uint32_t(argument));
    bool const answered = updateUI ? m_selection->setSelectionUpdateUI(id) : m_selection->setSelection(id);
    QCOMPARE(answered, result);
    auto const current = m_selection->selection();
    // An empty selection is turned into None, so one integer column can describe both outcomes.
    QCOMPARE(current ? int(current->productId.get()) : int(None), after);
    // Price changes have their own case.
    QStringList const names = log.names.filter(QRegularExpression("^(?!selectionPriceChanged)"));
    // Compares the whole list, so an extra, a missing or a misplaced signal fails the row. On
    // failure the names received are printed.
    QVERIFY2(names == signalsInOrder, qPrintable(names.join(',')));
    // Works in both directions: the warning must be there in the vending rows and must be absent
    // in the others.
    QCOMPARE(lines.contains(QStringLiteral("A vend is in progress. Operation canceled."), LogLevel::Warning), vending);
}

void TestBridgeSelection::selectionWithQrCodeAndCustomizations()
{
    // init() has reset the manager, so nothing is selected and there is no recipe to read
    // customizations from.
    QVERIFY(!m_selection->selection());
    QVERIFY(m_selection->selectionCustomizations().empty());
    QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(Latte))));
    auto const chosen = m_selection->selection();
    QVERIFY(chosen);
    QCOMPARE(chosen->productId.get(), std::uint32_t(Latte));
    QVERIFY(!chosen->reserved1 && !chosen->reserved2 && !chosen->reserved3);
    // Taken from the machine and not fixed here, so the case holds with and without a QR code
    // object; the part below needs one.
    bool const hasQrCode = m_environment->gui().machine()->selectionQrCode() != nullptr;
    QCOMPARE(bool(chosen->qrCode), hasQrCode);
    if (hasQrCode) {
        m_selection->setSelectionQRCode(kio::QRCodeData { 41, QStringLiteral("https://pay.example/s") });
        auto const withCode = m_selection->selection();
        QCOMPARE(withCode->qrCode->id, 41);
        QCOMPARE(withCode->qrCode->url, QStringLiteral("https://pay.example/s"));
    }
    // The manager's report of an unavailable product, and none for a null one.
    SignalLog log(m_selection.get());
    // Sent by hand in the manager's name, to check the translation alone: Broken arrives as
    // identifier 903, and null arrives as no signal.
    emit manager()->unavailableProductSelected(product(Broken));
    emit manager()->unavailableProductSelected(nullptr);
    QCOMPARE(log.names, QStringList { "unavailable 903" });
    // The recipe carries no customisation.
    QVERIFY(m_selection->selectionCustomizations().empty());
}

// Codes up to 10000 are looked up among the beverage blocks, higher ones among the snacks. The
// rows around that border, 10000 and 10001, pin it down.
void TestBridgeSelection::quickCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<SelectionResult>("expected");
    QTest::newRow("code of a displayed available beverage") << 50 << SelectionResult::Success;
    // Hidden is available, so the missing display flag alone leads to the refusal. It counts as an
    // invalid code and not as an unavailable product.
    QTest::newRow("code of a product not displayed") << 51 << SelectionResult::InvalidQuickCode;
    QTest::newRow("code of an unavailable beverage") << 52 << SelectionResult::ProductNotAvailable;
    QTest::newRow("code without entry") << 53 << SelectionResult::InvalidQuickCode;
    // 10000 is still a quick-selection code: no snack is looked for.
    QTest::newRow("last quick-selection code") << 10000 << SelectionResult::InvalidQuickCode;
    QTest::newRow("snack of planogram 1") << 10001 << SelectionResult::Success;
    QTest::newRow("snack code without snack") << 10002 << SelectionResult::ProductNotAvailable;
    QTest::newRow("unavailable snack") << 10003 << SelectionResult::ProductNotAvailable;
}

// The question must not depend on a selection, so nothing is selected beforehand.
void TestBridgeSelection::quickCodes()
{
    QFETCH(int, code);
    QFETCH(SelectionResult, expected);
    QCOMPARE(m_selection->quickCodeSelectionAvailable(Selection::QuickCodeId(std::uint32_t(code))), expected);
}

// The message is optional: there is none for success, nor for the number 5 cast to the enum, and a
// fixed text for each of the four failures checked here.
void TestBridgeSelection::resultMessages()
{
    QVERIFY(!m_selection->resultMessage(SelectionResult::Success));
    QVERIFY(!m_selection->resultMessage(SelectionResult(5)));
    QCOMPARE(*m_selection->resultMessage(SelectionResult::SelectionFailed), QStringLiteral("Selection failed"));
    QCOMPARE(*m_selection->resultMessage(SelectionResult::CustomizationFailed),
        QStringLiteral("Setting customization failed"));
    QCOMPARE(
        *m_selection->resultMessage(SelectionResult::ProductNotAvailable), QStringLiteral("Product not available"));
    QCOMPARE(
        *m_selection->resultMessage(SelectionResult::InvalidQuickCode), QStringLiteral("Invalid quick code selection"));
}

// Goes from code to selection and back for a beverage, then tries a snack, an unknown code, a
// product without codes and a running vend. The steps build on each other, so their order matters.
void TestBridgeSelection::selectionFromQuickCodeAndBack()
{
    // 0 is the answer for "no code", here because nothing is selected.
    QCOMPARE(m_selection->getQuickCodeForSelection().get(), 0u);
    m_selection->setSelectionFromQuickCode(Selection::QuickCodeId(50u));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Latte));
    QCOMPARE(m_selection->getQuickCodeForSelection().get(), 50u);
    // Having a block is what counts: Latte has one, Plain was deliberately given none in
    // install().
    QVERIFY(m_selection->quickSelectionAvailableForProduct(kio::ProductDbId(std::uint32_t(Latte))));
    QVERIFY(!m_selection->quickSelectionAvailableForProduct(kio::ProductDbId(std::uint32_t(Plain))));
    // Applying the code's choices keeps the selection.
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(50u));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Latte));

    m_selection->setSelectionFromQuickCode(Selection::QuickCodeId(10001u));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Crisps));
    // A code that names nothing changes nothing.
    m_selection->setSelectionFromQuickCode(Selection::QuickCodeId(77u));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Crisps));

    // A beverage without an active entry has no code, not a large number that looks like one.
    QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(Plain))));
    // Made after Plain is selected, so the lines checked next come from asking for its code. It
    // stays active for the vend at the end of the case.
    LogCatcher lines;
    QCOMPARE(m_selection->getQuickCodeForSelection().get(), 0u);
    QVERIFY(lines.contains(QStringLiteral("no active quick selection code"), LogLevel::Warning));
    QVERIFY(!lines.contains(QStringLiteral("Expected valid identifier")));

    // While a vend runs the code does not move the selection.
    m_environment->payment()->setDeliveryInProgress(true);
    // Code 50 would select Latte, as it did at the start of the case. With the vend flag set Plain
    // must stay, and the warning has to name the refusing method.
    m_selection->setSelectionFromQuickCode(Selection::QuickCodeId(50u));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Plain));
    QVERIFY(lines.contains(QStringLiteral("setSelectionFromQuickCode"), LogLevel::Warning));
}

// The sugar and coffee-strength steps of the selection as read through the accessor, -1 where missing.
static QPair<int, int> sugarAndStrength(Selection const &selection)
{
    // Real steps start at 0, so -1 cannot be mistaken for one, and a customization that is missing
    // makes the comparison fail.
    QPair<int, int> steps(-1, -1);
    for (auto const &customization : selection.selectionCustomizations()) {
        if (customization.type == kio::products::Customizations::CustomizationType::Sugar)
            steps.first = customization.currentStep;
        else if (customization.type == kio::products::Customizations::CustomizationType::CoffeeStrength)
            steps.second = customization.currentStep;
    }
    return steps;
}

// Selecting by code and applying the choices of a code are two separate calls; the case checks
// them one after the other on Sweet's block.
void TestBridgeSelection::quickCodeCustomizations()
{
    QCOMPARE(m_selection->quickCodeSelectionAvailable(Selection::QuickCodeId(65u)), SelectionResult::Success);
    m_selection->setSelectionFromQuickCode(Selection::QuickCodeId(65u));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Sweet));
    // Code 65 stands for particular choices, but setSelectionFromQuickCode() takes just the
    // product from it. The steps remain at 0, so the selection reads back as 60, the first code of
    // the block.
    QCOMPARE(sugarAndStrength(*m_selection), qMakePair(0, 0));
    QCOMPARE(m_selection->getQuickCodeForSelection().get(), 60u);

    // Coffee strength counts first, sugar in threes: 65 is strength 2 with sugar 1, 71 the last of both.
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(65u));
    // 65 - 60 = 5 = 1 x 3 + 2, hence sugar 1 and strength 2. For 71 it is 11 = 3 x 3 + 2, hence
    // sugar 3 and strength 2, the highest of each.
    QCOMPARE(sugarAndStrength(*m_selection), qMakePair(1, 2));
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(71u));
    QCOMPARE(sugarAndStrength(*m_selection), qMakePair(3, 2));
    // Every code of the block comes back as the code of the choice it made, each a different choice.
    QSet<QPair<int, int>> seen;
    // Goes through the block from 60 to 71 and reads each code back. The set catches two codes
    // that lead to the same steps, which the read-back alone would not describe.
    for (std::uint32_t code = 60; code < 72; ++code) {
        m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(code));
        QCOMPARE(m_selection->getQuickCodeForSelection().get(), code);
        seen.insert(sugarAndStrength(*m_selection));
    }
    QCOMPARE(seen.size(), 12);
    // The choices act on the selection's own recipe, not on the beverage's.
    QCOMPARE(m_sweetRecipe->customizationByType(RecipeCustomization::Sugar)->currentChoiceIndex(), 0);
    QCOMPARE(m_sweetRecipe->customizationByType(RecipeCustomization::CoffeeStrength)->currentChoiceIndex(), 0);

    // A code of a beverage without choices, and one outside every block, leave the choices as they are.
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(50u));
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(77u));
    QCOMPARE(sugarAndStrength(*m_selection), qMakePair(3, 2));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Sweet));

    // While a vend runs a code's choices are refused.
    m_environment->payment()->setDeliveryInProgress(true);
    LogCatcher lines;
    // Code 60 would set both steps to 0, so unchanged steps show that it was refused.
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(60u));
    QCOMPARE(sugarAndStrength(*m_selection), qMakePair(3, 2));
    QVERIFY(lines.contains(QStringLiteral("setSelectionCustomizationsFromQuickCode"), LogLevel::Warning));
}

// The cup-size step of the selection as read through the accessor, -1 where missing.
static int cupSizeStep(Selection const &selection)
{
    for (auto const &customization : selection.selectionCustomizations())
        if (customization.type == kio::products::Customizations::CustomizationType::CupSize)
            return customization.currentStep;
    return -1;
}

// A code can be known and its product available while one of its choices is impossible. The small
// cup is made impossible by a cup failure, chosen after the turret that the recipe's small cup
// comes from.
void TestBridgeSelection::quickCodeChoiceThatCannotApply()
{
    Machine *const machine = m_environment->gui().machine();
    // The turret the small cups drop from runs empty.
    FailureCommonList::FailureID const empty
        = m_sizedRecipe->getSmallCup() == 1 ? FailureCommonList::FailureNoCups7oz : FailureCommonList::FailureVuotoBic2;
    // Runs when the case ends, also when a failed check leaves it early. Without it the cup
    // failure would stay on the machine and disturb later cases.
    auto const repaired = qScopeGuard([machine, empty] { machine->setFailureState(empty, 0, false); });
    m_selection->setSelectionFromQuickCode(Selection::QuickCodeId(81u));
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Sized));
    // Starts from the big cup, so that a wrongly applied code 80 would show as a change from step
    // 1 to 0.
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(81u));
    QCOMPARE(cupSizeStep(*m_selection), 1);

    machine->setFailureState(empty, 1, false);
    // Confirms that the failure raised is the one that affects this recipe's small cup; otherwise
    // the refusal below would prove nothing.
    QVERIFY(m_sizedRecipe->isSmallCupInError());
    SelectionResult const answer = m_selection->quickCodeSelectionAvailable(Selection::QuickCodeId(80u));
    QCOMPARE(answer, SelectionResult::CustomizationFailed);
    QCOMPARE(*m_selection->resultMessage(answer), QStringLiteral("Setting customization failed"));
    LogCatcher lines;
    // Created after the product and size are set, so it must stay empty: a refused code may not
    // announce any change.
    SignalLog log(m_selection.get());
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(80u));
    // Nothing of the code is applied: the selection keeps its product and its size.
    QCOMPARE(cupSizeStep(*m_selection), 1);
    QCOMPARE(m_selection->selection()->productId.get(), std::uint32_t(Sized));
    QCOMPARE(m_selection->getQuickCodeForSelection().get(), 81u);
    QVERIFY(log.names.isEmpty());
    // Counts the full line, method signature included, so a second warning for the same call fails
    // as well. Renaming the method or changing its parameter type changes the expected text.
    QCOMPARE(lines.count(QStringLiteral("virtual void bridge::interface::Selection::"
                                        "setSelectionCustomizationsFromQuickCode(const QuickCodeId&) A "
                                        "customization of the quick code cannot be applied. Operation canceled."),
                 LogLevel::Warning),
        1);

    // Repaired, the small cup applies again.
    machine->setFailureState(empty, 0, false);
    // The refusal is not remembered: as soon as the failure is cleared, the same code is accepted
    // and sets step 0.
    QCOMPARE(m_selection->quickCodeSelectionAvailable(Selection::QuickCodeId(80u)), SelectionResult::Success);
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(80u));
    QCOMPARE(cupSizeStep(*m_selection), 0);
}

// A start leads to a buy attempt just when something is selected and no vend is running.
void TestBridgeSelection::startDelivery_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("vending");
    QTest::addColumn<int>("expectedBuys");
    QTest::newRow("nothing selected") << int(None) << false << 0;
    QTest::newRow("direct buy") << int(Latte) << false << 1;
    QTest::newRow("during a vend") << int(Latte) << true << 0;
}

void TestBridgeSelection::startDelivery()
{
    QFETCH(int, selected);
    QFETCH(bool, vending);
    QFETCH(int, expectedBuys);
    // Selected before the vend flag is set, as the flag would make the accessor refuse the
    // selection and the row would then test an empty one.
    if (selected != None)
        QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(selected))));
    if (vending)
        m_environment->payment()->setDeliveryInProgress(true);
    m_selection->startDelivery();
    // Read without waiting, so for a product that needs no cup the payment's answer must come
    // within startDelivery().
    QCOMPARE(buys(), expectedBuys);
}

void TestBridgeSelection::cupWaitBuysOnce()
{
    // The sensor in use and reporting no cup: the product that expects the customer's own cup waits for it.
    PhysicalMachine *const physical = configuration()->physicalMachine();
    // Kept to be put back at the end, as the configuration is shared with the cases that follow.
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    QVERIFY(m_environment->setCupPresent(false));
    // The machine has to take in the missing cup before the product is selected, because
    // waitingForCup() is checked right after the selection.
    QVERIFY(m_environment->gui().waitForSteadyState());
    QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(OwnCup))));
    QVERIFY(m_selection->waitingForCup());
    SignalLog log(m_selection.get());
    // Asking three times must leave one pending start and not three, otherwise the cup's arrival
    // would buy three times.
    for (int i = 0; i < 3; ++i)
        m_selection->startDelivery();
    QCOMPARE(buys(), 0);
    // The cup arrives: one purchase, however often the start was asked.
    QVERIFY(m_environment->setCupPresent(true));
    // The cup's arrival reaches the selection through the event loop, so both checks poll, for up
    // to ten seconds, instead of reading once.
    QTRY_VERIFY_WITH_TIMEOUT(!m_selection->waitingForCup(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(buys(), 1, 10000);
    QCOMPARE(log.names.count(QStringLiteral("waitingForCupChanged")), 1);
    // Ends the first purchase and its reservation, so the second part starts from an idle payment.
    // The spies keep counting, so the total stays 1.
    m_environment->payment()->cancelVendByUser();
    m_environment->payment()->setIsReservationActive(false);

    manager()->resetSelectedProduct();
    manager()->setCurrentState(UserSelectionManager::BeverageState);

    // A new wait that ends still waiting: the handler is gone, nothing is bought when the cup comes.
    QVERIFY(m_environment->setCupPresent(false));
    QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(OwnCup))));
    QVERIFY(m_selection->waitingForCup());
    m_selection->startDelivery();
    // Sent by hand while the cup is still missing. The pending start treats it as the end of its
    // wait, sees that the selection is still waiting, and gives up without buying.
    emit manager()->waitingForCupChanged();
    QVERIFY(m_environment->setCupPresent(true));
    QTRY_VERIFY_WITH_TIMEOUT(!m_selection->waitingForCup(), 10000);
    // A purchase that must not happen cannot be polled for, so late events get 50 ms to arrive
    // before the count is read.
    QTest::qWait(50);
    // The one attempt is that of the first part; the second has added none.
    QCOMPARE(buys(), 1);
    physical->setCupSensorMode(mode);
    // Leaves the machine without a cup, as the case had set it at its start.
    QVERIFY(m_environment->setCupPresent(false));
}

// The price signals are sent by hand, so no price really changes; what is tested is which products
// the accessor listens to.
void TestBridgeSelection::promotionPriceFollowed()
{
    QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(Menu))));
    SignalLog log(m_selection.get());
    // Latte is not selected itself. It counts because it is the first product of the selected
    // promotion.
    emit product(Latte)->priceChanged();
    QCOMPARE(log.names, QStringList { "selectionPriceChanged" });
    emit product(Menu)->priceChanged();
    QCOMPARE(log.names.count(QStringLiteral("selectionPriceChanged")), 2);
    // Moving to another product must end the connections to Menu and to its first product; a
    // leftover one would show up in the log below.
    QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(Plain))));
    // Removes what the change of selection itself has logged, so the list holds nothing but what
    // the next signals cause.
    log.names.clear();
    emit product(Latte)->priceChanged();
    emit product(Menu)->priceChanged();
    QVERIFY(log.names.isEmpty());
    emit product(Plain)->priceChanged();
    QCOMPARE(log.names, QStringList { "selectionPriceChanged" });
}

// "delivered" tells whether an event comes out, "recipePart" whether it carries a recipe. A
// beverage needs a recipe to be reported, a snack or promotion does not, and a failed delivery is
// reported like a successful one.
void TestBridgeSelection::deliveryEvents_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("withRecipe");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<bool>("recipePart");
    QTest::newRow("paid beverage") << int(Latte) << true << true << true << true;
    QTest::newRow("failed delivery") << int(Latte) << false << true << true << true;
    QTest::newRow("beverage without recipe") << int(Latte) << true << false << false << false;
    QTest::newRow("snack") << int(Crisps) << true << false << true << false;
    QTest::newRow("promotion") << int(Menu) << true << false << true << false;
    // Has a recipe but no product, so the refusal has to come from the product check.
    QTest::newRow("no product") << int(None) << true << true << false << false;
}

void TestBridgeSelection::deliveryEvents()
{
    QFETCH(int, key);
    QFETCH(bool, success);
    QFETCH(bool, withRecipe);
    QFETCH(bool, delivered);
    QFETCH(bool, recipePart);

    // Made before the statistics signal is sent, since it hears the vend through that signal. Each
    // row has its own object, so an event is received once.
    bridge::statistics::Delivery delivery(nullptr);
    std::vector<kio::statistics::Delivery::ProductDeliveryEvent> events;
    connect(&delivery, &kio::statistics::Delivery::productDelivered, this,
        [&events](kio::statistics::Delivery::ProductDeliveryEvent const &event) { events.push_back(event); });
    Statistics::ConnectivityVendEvent event;
    event.success = success;
    // Null for the row without a product.
    event.product = product(key);
    event.price = 135;
    event.paymentDevice = QStringLiteral("CA");
    // A time far in the past. The outgoing event must not repeat it, as the check of its time
    // below shows.
    event.dateTime = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    event.recipe = withRecipe ? m_recipe.get() : nullptr;
    LogCatcher lines;
    QDateTime const before = QDateTime::currentDateTime();
    emit m_environment->gui().machine()->statistics()->notifyConnectivityVendEvent(event);
    // Checked right after the signal, so the event has to be passed on directly. It also protects
    // front() below, because a wrong count leaves the case here.
    QCOMPARE(int(events.size()), delivered ? 1 : 0);
    if (!delivered) {
        // The warning tells which part was missing, and the row's key tells which of the two texts
        // to expect.
        QVERIFY(lines.contains(
            key == None ? QStringLiteral("Null or invalid product") : QStringLiteral("Null or invalid recipe"),
            LogLevel::Warning));
        return;
    }
    auto const &out = events.front();
    QCOMPARE(out.success, success);
    QCOMPARE(out.productId.get(), std::uint32_t(key));
    QCOMPARE(out.price, 135);
    QCOMPARE(out.paymentDevice, QStringLiteral("CA"));
    // The event carries the time at which it was passed on. One second of slack allows for a time
    // stored without fractions.
    QVERIFY(out.dateTime >= before.addSecs(-1));
    QCOMPARE(bool(out.recipe), recipePart);
    if (recipePart) {
        QCOMPARE(out.recipe->id.get(), 960u);
        QCOMPARE(out.recipe->name, QStringLiteral("Latte recipe"));
        // One entry for the steamed milk and two for the instant ingredients, in the order in
        // which the recipe was built.
        QCOMPARE(int(out.recipe->ingredients.size()), 3);
        QCOMPARE(out.recipe->ingredients[0].name, QStringLiteral("Steamed milk"));
        QCOMPARE(out.recipe->ingredients[0].quantity, 120);
        QCOMPARE(out.recipe->ingredients[0].unit, QStringLiteral("ml"));
        QCOMPARE(out.recipe->ingredients[1].quantity, 45);
        QCOMPARE(out.recipe->ingredients[1].unit, QStringLiteral("dg"));
        QCOMPARE(out.recipe->ingredients[2].quantity, 12);
        QCOMPARE(out.recipe->ingredients[2].unit, QStringLiteral("dg"));
        // The two ingredients come from different canisters and must be told apart by name; the
        // names themselves are not fixed here.
        QVERIFY(out.recipe->ingredients[1].name != out.recipe->ingredients[2].name);
    }
}

// Item number and time are passed on as they are, except that a time below zero becomes 0: 42
// stays 42, and -5 arrives as 0. The second event is still delivered and not dropped.
void TestBridgeSelection::infusionTimes()
{
    bridge::statistics::Delivery delivery(nullptr);
    std::vector<kio::statistics::Delivery::InfusionTimeEvent> events;
    connect(&delivery, &kio::statistics::Delivery::infusionTimeRecorded, this,
        [&events](kio::statistics::Delivery::InfusionTimeEvent const &event) { events.push_back(event); });
    Statistics *const statistics = m_environment->gui().machine()->statistics();
    emit statistics->notifyConnectivityInfusionTimeEvent({ 7, 42 });
    emit statistics->notifyConnectivityInfusionTimeEvent({ 8, -5 });
    QCOMPARE(int(events.size()), 2);
    QCOMPARE(events[0].itemNumber, 7u);
    QCOMPARE(events[0].infusionTime, 42);
    QCOMPARE(events[1].itemNumber, 8u);
    QCOMPARE(events[1].infusionTime, 0);
}

void TestBridgeSelection::deliveryCounters()
{
    bridge::statistics::Delivery delivery(nullptr);
    auto const counters = delivery.productsDeliveryStatistics();
    // One entry per identifier; a second product of the same identifier does not replace the first.
    QVERIFY(counters.count(kio::ProductDbId(std::uint32_t(Latte))) == 1);
    auto const &latte = counters.at(kio::ProductDbId(std::uint32_t(Latte)));
    QCOMPARE(latte.itemNumber, std::uint32_t(Latte - 900));
    QVERIFY(latte.deliveryCount >= 0);
    // The total is the machine's own delivery count and not the sum over the products, so it does
    // not depend on the configuration.
    QCOMPARE(delivery.totalDeliveryCount(), std::int64_t(m_environment->gui().machine()->erogationCount()));
}

// The strings are pasted into the SQL as they stand, so the inner quotes decide the stored type: 3
// is written as a number, 'many' as a text, and NULL as no value.
void TestBridgeSelection::storedDeliveryCounters_data()
{
    // The counts of paid, test and free vends since the last reset, as the statistics file holds them.
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("numbers") << QStringList { "3", "4", "5" } << qint64(12);
    // Texts count as 0, the empty one too, and do not spoil the numbers beside them: 3 + 0 + 0 =
    // 3.
    QTest::newRow("a number beside texts") << QStringList { "3", "'many'", "''" } << qint64(3);
    // A text that begins with a digit is not read as a number: '7 cups' adds 0 and not 7.
    QTest::newRow("no number at all") << QStringList { "'x'", "'7 cups'", "NULL" } << qint64(0);
    // Past 32 bits: the sum does not wrap.
    QTest::newRow("large counters") << QStringList { "3000000000", "3000000000", "1" } << qint64(6000000001);
}

// Writes counter rows for Plain straight into the machine's database file, checks what was stored,
// and then reads them through the delivery statistics.
void TestBridgeSelection::storedDeliveryCounters()
{
    QFETCH(QStringList, counts);
    QFETCH(qint64, expected);
    QVERIFY(m_environment->openMachineDatabase());
    QString const file = m_environment->machineDatabaseFile();
    {
        // Written beside the machine's own connection, as another program would write the file.
        TestDatabase writer(file, QStringLiteral("Counters"));
        // Clears the rows left by the previous data row; otherwise old and new counts would mix.
        QStringList statements { QStringLiteral("DELETE FROM Evadts_Beverages WHERE Id = %1").arg(int(Plain)) };
        // Writes six rows, a resettable and a non-resettable one for each of three types. The
        // non-resettable ones hold 99, so including them would show at once: the first data row
        // would give 12 + 297 = 309 instead of 12.
        for (int type = 1; type <= 3; ++type) {
            for (int resettable = 0; resettable <= 1; ++resettable)
                statements << QStringLiteral("INSERT INTO Evadts_Beverages (Id, Price, Name, Type, Count, Value, "
                                             "Resettable, LVDate, LVTime) VALUES (%1, 100, 'Plain', %2, %3, 0, %4, "
                                             "'261231', '235900')")
                                  .arg(int(Plain))
                                  .arg(type)
                                  .arg(resettable ? counts.at(type - 1) : QStringLiteral("99"))
                                  .arg(resettable);
        }
        QVERIFY(writer.run(statements));
        // Closed before the file is read from outside and by the statistics, so the written rows
        // are complete by then.
        writer.close();
    }
    // What the file holds now, read by the outside judge: texts stay texts.
    QStringList const stored = sqliteCli(file,
        QStringLiteral("SELECT typeof(Count) FROM Evadts_Beverages WHERE Id = %1 AND Resettable = 1 ORDER BY Type")
            .arg(int(Plain)));
    // One resettable row per type; the non-resettable ones are left out of the query.
    QCOMPARE(stored.size(), 3);
    // A quote in the joined counts means that at least one text was written, and exactly then the
    // file must report one. This makes sure the text rows really test texts and not numbers
    // converted on the way in.
    QCOMPARE(stored.contains(QStringLiteral("text")), counts.join(QString()).contains(QLatin1Char('\'')));

    bridge::statistics::Delivery delivery(nullptr);
    auto const counters = delivery.productsDeliveryStatistics();
    auto const &plain = counters.at(kio::ProductDbId(std::uint32_t(Plain)));
    QCOMPARE(plain.deliveryCount, expected);
    // '261231' is read as year, month and day with a two-digit year that falls in the 2000s, and
    // '235900' as hours, minutes and seconds.
    QCOMPARE(plain.lastDelivery, QDateTime(QDate(2026, 12, 31), QTime(23, 59)));
    QCOMPARE(plain.itemNumber, std::uint32_t(Plain - 900));
}

// Calls the accessor and the statistics without a configuration. They have to answer "nothing" or
// "refused" and log it instead of reaching into a configuration that is gone.
void TestBridgeSelection::withoutConfiguration()
{
    // A product is selected and the statistics object is created while the configuration is still
    // there, so both live through the unloading.
    QVERIFY(m_selection->setSelection(kio::ProductDbId(std::uint32_t(Latte))));
    bridge::statistics::Delivery delivery(nullptr);
    QVERIFY(m_environment->unloadGroup());
    LogCatcher lines;
    QString const refusal = QStringLiteral("Configuration is not loaded. Operation canceled.");
    QCOMPARE(m_selection->quickCodeSelectionAvailable(Selection::QuickCodeId(50u)), SelectionResult::InvalidQuickCode);
    QVERIFY(!m_selection->quickSelectionAvailableForProduct(kio::ProductDbId(std::uint32_t(Latte))));
    QVERIFY(!m_selection->setSelection(kio::ProductDbId(std::uint32_t(Latte))));
    QVERIFY(!m_selection->selection());
    QVERIFY(!m_selection->setSelectionUpdateUI(kio::ProductDbId(std::uint32_t(Latte))));
    m_selection->setSelectionCustomizationsFromQuickCode(Selection::QuickCodeId(50u));
    QCOMPARE(m_selection->getQuickCodeForSelection().get(), 0u);
    QVERIFY(delivery.productsDeliveryStatistics().empty());
    // Still answered, because the count comes from the machine and not from the configuration.
    QCOMPARE(delivery.totalDeliveryCount(), std::int64_t(m_environment->gui().machine()->erogationCount()));
    // Each of these methods must have logged the refusal under its own signature. The texts
    // contain full type names, so renaming a method, parameter type or return type means changing
    // them here.
    for (char const *signature :
        { "virtual kio::interface::Selection::SelectionResult "
          "bridge::interface::Selection::quickCodeSelectionAvailable(const QuickCodeId&) const",
            "virtual void bridge::interface::Selection::setSelectionCustomizationsFromQuickCode(const QuickCodeId&)",
            "virtual bool bridge::interface::Selection::quickSelectionAvailableForProduct(kio::ProductDbId) const",
            "Product* bridge::interface::Selection::coreProductByDbId(kio::ProductDbId) const",
            "virtual std::map<kio::priv::NewType<kio::priv::tag::ProductDbId, unsigned int>, "
            "kio::statistics::Delivery::ProductDeliveryStatistics> "
            "bridge::statistics::Delivery::productsDeliveryStatistics() const" })
        QVERIFY2(lines.contains(QString(signature) + ' ' + refusal, LogLevel::Warning),
            qPrintable(lines.messages().filter(refusal).join('\n')));
    QVERIFY(lines.contains(QStringLiteral("Configuration is not loaded. Abort.")));
    QVERIFY(lines.contains(QStringLiteral("selection")));
    // A code names nothing and logs nothing without a configuration.
    lines.clear();
    // The log was emptied just before, so any accessor line found now comes from this one call.
    m_selection->setSelectionFromQuickCode(Selection::QuickCodeId(50u));
    QVERIFY(lines.messages().filter(QStringLiteral("bridge::interface::Selection")).isEmpty());
    // Loads a configuration again, so that cleanup() and the closing of the environment do not
    // start from an unloaded core.
    QVERIFY(m_environment->loadFirstGroup());
}

// Creates the application object with its event loop, which the polling checks need, and runs the
// class. The moc output is included below it because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(TestBridgeSelection)
#include "tst_bridgeselection.moc"
