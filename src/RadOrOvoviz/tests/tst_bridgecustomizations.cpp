/*
 * Drives the bridge's customisation converter and accessor against a group loaded by the test
 * environment, and judges each call by what it returns, by the core objects in the loaded
 * configuration and by the rows of the SQLite group file. The file is read and changed beside the
 * core's own connection, so a stored change and a loaded one can be told apart. The tests share
 * one environment and one accessor, and what they add to or take out of the group stays there for
 * those that follow, so their order matters. Refused stores are produced by temporary triggers in
 * the file, and log lines are caught to count the messages of a call.
 */
#include "BridgeTestEnvironment.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/Bridge.h"
#include "bridge/products/CustomizationConverter.h"
#include "bridge/products/Customizations.h"
#include "bridge/products/CustomizationsHelper.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "kio/products/Customizations.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "product/Beverage.h"
#include "product/RecipeCustomization.h"
#include "recipes/PowderDosageAdjustment.h"
#include "recipes/Recipe.h"
#include "recipes/TotalQuantityAdjustment.h"
#include "recipes/WaterDosageAdjustment.h"
#include "userselection/UserSelectionManager.h"

#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <sqlite3.h>

using KioCustomizations = kio::products::Customizations;
using Type = KioCustomizations::CustomizationType;
using Core = RecipeCustomization;
namespace conv = bridge::products;

namespace bridgecustomizations {

// Counts the caught lines that match in level, module and text together; the text may be any part
// of the message. Callers compare with an exact number, so a message logged twice fails a test
// just as a missing one does. Lines are counted from the moment the LogCatcher was made, not since
// the last check.
int logged(LogCatcher const &log, QString const &text, LogLevel::Level level, LogModule const &module)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(module) && line.message.contains(text))
            ++count;
    }
    return count;
}

// Turns the outcome of a call into a string that QCOMPARE can judge: the message of a
// std::invalid_argument, or an empty string if the call returned normally. Comparing with a
// non-empty text therefore also proves that something was thrown. An exception of another type is
// not caught here and passes on to the caller.
template <typename Call> QString thrown(Call call)
{
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Runs one statement on the group file beside the core's own connection.
bool write(QString const &path, QString const &statement)
{
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path makes the open fail instead of leaving a new, empty
    // database behind.
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite wants the handle closed even when opening failed, and accepts a null handle, so this
    // runs on both outcomes.
    sqlite3_close(db);
    return ok;
}

// The core keeps ids as signed int while the kio id types hold unsigned 32-bit numbers. A negative
// id would wrap, -1 becoming 4294967295, so these three helpers are meant for ids from 0 up.
kio::CustomizationDbId cid(int id) { return kio::CustomizationDbId(static_cast<std::uint32_t>(id)); }
kio::CustomizationAdjustmentDbId aid(int id)
{
    return kio::CustomizationAdjustmentDbId(static_cast<std::uint32_t>(id));
}
kio::RecipeDbId rid(int id) { return kio::RecipeDbId(static_cast<std::uint32_t>(id)); }

} // namespace bridgecustomizations

using namespace bridgecustomizations;

// The customisation conversion and the customisations accessor on the fixture's loaded group, its stored rows
// judged in the group file.
class TestBridgeCustomizations : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs initTestCase before the tests and cleanupTestCase after them; the other slots
    // run in the order in which they are declared here. A slot whose name ends in _data is no test
    // itself but supplies the rows for the test it is named after. Moving a declaration therefore
    // moves the test: one that looks for the chocolate customisation, for example, has to stay
    // ahead of deleteCustomizationFromEveryRecipe.
    void initTestCase();
    void cleanupTestCase();

    void typeTables_data();
    void typeTables();
    void customizationMembers();
    void lowBitsAndCosts_data();
    void lowBitsAndCosts();
    void adjustmentKinds();
    void adjustmentsAcrossRecipes();

    void readPresentAndAbsent();
    void addCustomization();
    void addCustomizationStoreFails();
    void updateCustomizationRowOnly();
    void nameTranslationsRefused_data();
    void nameTranslationsRefused();
    void deleteCustomizationFromEveryRecipe();
    void addAdjustment_data();
    void addAdjustment();
    void addAdjustmentStoreFails();
    void updateAdjustment();
    void deleteAdjustment();
    void storesRefused_data();
    void storesRefused();
    void powderLimits();
    void cupCustomizationsHiddenWithActiveSensor();
    void currentCustomizations();
    void choicesRefusedWhileVending_data();
    void choicesRefusedWhileVending();
    void commonCustomizations();
    void commonCustomizationModifiedOncePerChange();

    void withoutConfiguration();

private:
    // The null pointer is never followed; its static type is what tells createImp which interface
    // is wanted. The result becomes a child of m_parent and must not be given a second owner.
    template <typename Interface> Interface *create()
    {
        return m_environment->bridge().productsFactory->createImp(static_cast<Interface *>(nullptr), &m_parent);
    }
    // Reads the file through the SQLite shell, so the answer is what is stored and not what the
    // core has loaded. The result is text with columns parted by a vertical bar and rows by line
    // breaks, for example "Rewritten tea|5"; trimming drops the closing line break so that it
    // compares equal to such a literal.
    QString sql(QString const &statement) const
    {
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    // Asked from gCoreEnv at each use instead of being kept in a member, because several tests
    // load another group in between.
    Configuration *configuration() const { return gCoreEnv->configuration(); }
    UserSelectionManager *selection() const { return gCoreEnv->userSelectionManager(); }
    Core *firstOfType(Core::CustomizationType type, Recipe **holder = nullptr) const;
    Recipe *recipeWithCustomizations() const;
    bool refuse(QString const &table, QString const &event);
    bool allowAgain(QString const &table, QString const &event);
    bool selectBeverage();

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Qt parent of the accessors made by create(): they are deleted with it, unless a test deletes
    // its own earlier.
    QObject m_parent;
    // Made once in initTestCase and used through the later reloads; owned by m_parent.
    KioCustomizations *m_customizations = nullptr;
};

// Loads the group, creates the shared accessor, then rewrites the rows in the file and loads the
// group once more so that the configuration holds the new kinds. If a check fails here, QtTest
// runs none of the tests.
void TestBridgeCustomizations::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
    m_customizations = create<KioCustomizations>();
    // The cast succeeds only for the bridge's own implementation, so this shows that the factory
    // did not return some other class behind the interface.
    QVERIFY(qobject_cast<conv::Customizations *>(m_customizations));
    QCOMPARE(m_customizations->parent(), &m_parent);
    // The group's customisations (one per adjustment table, listed by every recipe) get real kinds:
    // chocolate, tea, sugar and cup size, with a water-only step and the sugar canister in their adjustments.
    QString const file = m_environment->gui().groupFile();
    // Gives a row its position by id: the number of rows whose id is not greater than its own. Ids
    // 10, 20, 30 and 40 would get 1, 2, 3 and 4, whatever the gaps between them. The update does
    // not touch the ids, so the positions hold while rows are being rewritten.
    QString const rank = QStringLiteral("(SELECT COUNT(*) FROM Customization c WHERE c.id_customization <= "
                                        "Customization.id_customization)");
    // The single arg() call fills both places of %1. The row at position 1 gets kind 6 and icon 0,
    // position 2 gets 9 and 1, position 3 gets 4 and 2, and rows from position 4 on get kind 22
    // with their position less one as icon. Three steps leave room for choosing a step other than
    // the current one.
    QVERIFY(write(file,
        QStringLiteral("UPDATE Customization SET value_type = CASE %1 WHEN 1 THEN 6 WHEN 2 THEN 9 WHEN 3 THEN 4 "
                       "ELSE 22 END, icon_type = %1 - 1, step_count = 3, default_value = 1, hundred_percent_index = 1")
            .arg(rank)));
    QVERIFY(write(file, QStringLiteral("UPDATE Water_Dosage_Adjustment SET preparation_step_type = 4")));
    QVERIFY(write(file, QStringLiteral("UPDATE Powder_Dosage_Adjustment SET ingredient_type = 7")));
    // The rows were changed behind the core's back, so the loaded configuration still has the old
    // ones. Going to the second group and back makes the first one be read from the file again.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    // Many tests use the result of firstOfType as given; a group that lacks one of these kinds is
    // stopped here, before they run.
    QVERIFY(firstOfType(Core::Sugar) && firstOfType(Core::Tea) && firstOfType(Core::Chocolate)
        && firstOfType(Core::CupSize));
}

void TestBridgeCustomizations::cleanupTestCase() { m_environment.reset(); }

// Searches the recipes in configuration order and returns the first match, with its recipe in
// holder if asked for. Without a match it returns null and leaves holder untouched, which is why
// callers start it at nullptr. The pointers belong to the loaded configuration and must not be
// used after a reload.
Core *TestBridgeCustomizations::firstOfType(Core::CustomizationType type, Recipe **holder) const
{
    for (Recipe *recipe : configuration()->recipes()) {
        for (Core *customization : recipe->customizations()) {
            if (customization->type() == type) {
                if (holder)
                    *holder = recipe;
                return customization;
            }
        }
    }
    return nullptr;
}

// Finds the first recipe that has at least one customisation and one adjustment, so that first()
// on either list is allowed; null if there is none.
Recipe *TestBridgeCustomizations::recipeWithCustomizations() const
{
    for (Recipe *recipe : configuration()->recipes()) {
        if (!recipe->customizations().isEmpty() && !recipe->adjustments().isEmpty())
            return recipe;
    }
    return nullptr;
}

// Makes the group file reject one kind of statement on one table. refuse("Customization",
// "DELETE") creates the trigger refuse_Customization_DELETE, which is part of the file and so also
// hits the core's own connection. It fires for each affected row, so a statement that touches no
// row still succeeds. A second call for the same pair fails until allowAgain has dropped the
// trigger, since the name is then taken.
bool TestBridgeCustomizations::refuse(QString const &table, QString const &event)
{
    // RAISE(ABORT) takes back the failing statement alone and leaves an open transaction open.
    // What earlier statements of the same transaction wrote goes away only if the code under test
    // rolls it back, and the row comparisons in the tests look for just that.
    QString const statement
        = QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
              .arg(table, event);
    return write(m_environment->gui().groupFile(), statement);
}

// Drops the trigger made by refuse for the same table and event; the two names must match exactly.
// The trigger would otherwise outlive the test, as it is stored in the group file, and make later
// stores fail.
bool TestBridgeCustomizations::allowAgain(QString const &table, QString const &event)
{
    return write(m_environment->gui().groupFile(), QStringLiteral("DROP TRIGGER refuse_%1_%2").arg(table, event));
}

// Selects the first beverage whose recipe has customisations and makes sure that the custom recipe
// carries them. Returns false if no such beverage exists or the copy fails, so after true a caller
// may use first() on the custom recipe's customisations. The selection stays until the caller
// resets it.
bool TestBridgeCustomizations::selectBeverage()
{
    Recipe *const custom = selection()->selectedCustomRecipe();
    for (Product *product : configuration()->products()) {
        auto *const beverage = qobject_cast<Beverage *>(product);
        if (beverage && beverage->recipe() && !beverage->recipe()->customizations().isEmpty()) {
            selection()->setSelectedProduct(beverage);
            // The group's beverages do not pass the validity check: the custom recipe is then taken over as
            // a selection would.
            if (custom->customizations().isEmpty() && !custom->copy(beverage->recipe(), true))
                return false;
            // Reports what the custom recipe really holds, not merely that a product was selected.
            return !custom->customizations().isEmpty();
        }
    }
    return false;
}

// Holds the kinds that convert both ways, as plain int because the enums are not registered with
// Qt's meta types. Four-step milk is left out: it converts to Milk, but Milk converts back to the
// ordinary kind, so the round trip in typeTables would fail for it.
void TestBridgeCustomizations::typeTables_data()
{
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("kio");
    QTest::newRow("chocolate") << int(Core::Chocolate) << int(Type::Chocolate);
    QTest::newRow("coffee strength") << int(Core::CoffeeStrength) << int(Type::CoffeeStrength);
    QTest::newRow("coffee water") << int(Core::CoffeeWaterQuantity) << int(Type::CoffeeWaterQuantity);
    QTest::newRow("instant coffee") << int(Core::InstantCoffee) << int(Type::InstantCoffee);
    QTest::newRow("instant strength") << int(Core::InstantPowderStrength) << int(Type::InstantPowderStrength);
    QTest::newRow("milk") << int(Core::Milk) << int(Type::Milk);
    QTest::newRow("soup") << int(Core::Soup) << int(Type::Soup);
    QTest::newRow("sugar") << int(Core::Sugar) << int(Type::Sugar);
    QTest::newRow("syrup 1") << int(Core::Syrup1) << int(Type::Syrup1);
    QTest::newRow("syrup 2") << int(Core::Syrup2) << int(Type::Syrup2);
    QTest::newRow("caramel") << int(Core::SyrupCaramel) << int(Type::SyrupCaramel);
    QTest::newRow("choice") << int(Core::SyrupChoice) << int(Type::SyrupChoice);
    QTest::newRow("generic") << int(Core::SyrupGeneric) << int(Type::SyrupGeneric);
    QTest::newRow("hazelnut") << int(Core::SyrupHazelnut) << int(Type::SyrupHazelnut);
    QTest::newRow("vanilla") << int(Core::SyrupVanilla) << int(Type::SyrupVanilla);
    QTest::newRow("tea") << int(Core::Tea) << int(Type::Tea);
    QTest::newRow("type count") << int(Core::TypeCount) << int(Type::TypeCount);
    QTest::newRow("lid") << int(Core::upsellingCustomizationLid) << int(Type::upsellingCustomizationLid);
    QTest::newRow("position 1") << int(Core::upsellingCustomizationPosition1)
                                << int(Type::upsellingCustomizationPosition1);
    QTest::newRow("position 2") << int(Core::upsellingCustomizationPosition2)
                                << int(Type::upsellingCustomizationPosition2);
    QTest::newRow("position 3") << int(Core::upsellingCustomizationPosition3)
                                << int(Type::upsellingCustomizationPosition3);
    QTest::newRow("cup size") << int(Core::CupSize) << int(Type::CupSize);
    QTest::newRow("no cup") << int(Core::NoCup) << int(Type::NoCup);
    QTest::newRow("cup type") << int(Core::CupType) << int(Type::CupType);
    QTest::newRow("no stirrer") << int(Core::NoStirrer) << int(Type::NoStirrer);
}

// Checks each pair in both directions, so two kinds that were mapped to the same counterpart by
// mistake would show up in the way back.
void TestBridgeCustomizations::typeTables()
{
    QFETCH(int, core);
    QFETCH(int, kio);
    QCOMPARE(int(conv::CustomizationTypeConverter::toExternalOrThrow(Core::CustomizationType(core))), kio);
    QCOMPARE(int(conv::CustomizationTypeConverter::toInternalOrThrow(Type(kio))), core);
}

// Pins the size and the edges of the conversion tables, then compares a converted customisation
// with its core object member by member. Adding a kind, an icon or an adjustment type to a
// converter changes the counts here.
void TestBridgeCustomizations::customizationMembers()
{
    // The sets are exact: four-step milk reads as milk, nothing converts back to it, 255 and the gaps refused.
    QCOMPARE(conv::CustomizationTypeConverter::convertibleInternalValues().size(), std::size_t(26));
    // One fewer than on the core side, since ordinary milk and four-step milk share one external
    // kind.
    QCOMPARE(conv::CustomizationTypeConverter::convertibleExternalValues().size(), std::size_t(25));
    QCOMPARE(conv::CustomizationTypeConverter::toExternalOrThrow(Core::MilkFourSteps), Type::Milk);
    // The Opt forms answer an unknown value with an empty result where the OrThrow forms throw, so
    // these values can be probed without catching anything.
    for (int gap : { 3, 6, 18, 28, 29 })
        QVERIFY(!conv::CustomizationTypeConverter::toInternalOpt(Type(gap)));
    QVERIFY(!conv::CustomizationTypeConverter::toExternalOpt(Core::NoTypeCustomization));
    for (int gap : { 5, 6 })
        QVERIFY(!conv::IconConverter::toInternalOpt(KioCustomizations::Icon(gap)));
    QCOMPARE(conv::IconConverter::convertibleInternalValues().size(), std::size_t(5));
    QCOMPARE(conv::AdjustmentTypeConverter::convertibleExternalValues().size(), std::size_t(4));

    Recipe *holder = nullptr;
    Core *const sugar = firstOfType(Core::Sugar, &holder);
    QVERIFY(sugar);
    // The identifier is set for the conversion and removed right after it, before the first
    // comparison. A failing QCOMPARE leaves the function at once and would otherwise leave the
    // identifier on the shared configuration object.
    sugar->setUuid(QStringLiteral("sugar-uuid"));
    KioCustomizations::Customization const kio
        = conv::CustomizationConverter::coreCustomizationToKioCustomization(*sugar);
    sugar->setUuid(std::nullopt);
    QCOMPARE(kio.type, Type::Sugar);
    QCOMPARE(int(kio.icon), int(sugar->iconType()));
    QCOMPARE(kio.isEnabled, sugar->isEnabled());
    QCOMPARE(kio.isAvailable, sugar->isAvailable());
    QCOMPARE(kio.isAdjustmentRequired, sugar->isAdjustmentRequired());
    QCOMPARE(kio.name, sugar->name());
    QCOMPARE(int(kio.stepsCount), sugar->stepsCount());
    QCOMPARE(int(kio.defaultStep), sugar->defaultValue());
    QCOMPARE(int(kio.hundredPercentStep), sugar->hundredPercentIndex());
    // The external step is a single byte. An unset choice of -1 therefore arrives as 255, and the
    // mask brings the core's value into the same form; choices from 0 to 255 are not altered by
    // it.
    QCOMPARE(int(kio.currentStep), sugar->currentChoiceIndex() & 0xff);
    // The sizes are compared first because the loop below indexes the converted list by the core's
    // count; on a mismatch QCOMPARE returns before that.
    QCOMPARE(kio.stepsCountsAvailable.size(), std::size_t(sugar->stepsCountsAvailable().size()));
    for (int i = 0; i < sugar->stepsCountsAvailable().size(); ++i)
        QCOMPARE(kio.stepsCountsAvailable[std::size_t(i)], sugar->stepsCountsAvailable().at(i));
    // These three members get nothing from the core customisation and are expected to stay at
    // false and 0.
    QVERIFY(!kio.extraFlag);
    QCOMPARE(kio.orientation, 0);
    QCOMPARE(kio.cupSize, 0);
    QCOMPARE(*kio.uuid, QStringLiteral("sugar-uuid"));

    // Four-step milk, and the step counts that a customisation with settable steps can be given.
    Core fourSteps(
        Core::MilkFourSteps, QStringLiteral("Milk 4"), 4, 1, 1, 0.0f, 0, Core::DosageAdjustment, Core::IconMilk, 0, 0);
    // This customisation stands alone and is in no recipe, which the conversion accepts: it needs
    // the object itself and searches the loaded recipes just for adjustments.
    KioCustomizations::Customization const milk
        = conv::CustomizationConverter::coreCustomizationToKioCustomization(fourSteps);
    QCOMPARE(milk.type, Type::Milk);
    QCOMPARE(milk.icon, KioCustomizations::Icon::IconMilk);
    QCOMPARE(milk.stepsCountsAvailable.size(), std::size_t(fourSteps.stepsCountsAvailable().size()));
    // No identifier was set on the core object, so the optional stays empty rather than holding an
    // empty string.
    QVERIFY(!milk.uuid);

    Core none(Core::NoTypeCustomization, QStringLiteral("None"), 3, 0, 1, 0.0f, 0, Core::DosageAdjustment,
        Core::IconStrength, 0, 0);
    // The message is compared whole: it names the refused number, here 255 for
    // NoTypeCustomization, and the converter that refused it, which tells a failing kind from a
    // failing icon.
    QCOMPARE(thrown([&] { conv::CustomizationConverter::coreCustomizationToKioCustomization(none); }),
        QStringLiteral("Invalid internal enum value 255 (%1)").arg(conv::CustomizationTypeConverter::converter()));
}

// Inputs that do not fit the external form, each with the expected outcome. Costs are first cut to
// whole numbers toward zero and then reduced to their low 8 bits, and the current step is reduced
// in the same way.
void TestBridgeCustomizations::lowBitsAndCosts_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("choice");
    QTest::addColumn<float>("cost");
    QTest::addColumn<int>("lineCost");
    QTest::addColumn<int>("currentStep");
    QTest::addColumn<int>("costVariation");
    QTest::addColumn<int>("lineCostVariation");
    // With no steps there is nothing to choose, so the index stays -1 and is seen as 255. The cost
    // 2.9 loses its fraction and becomes 2, not 3.
    QTest::newRow("unset choice") << 0 << -1 << 2.9f << 4 << 255 << 2 << 4;
    // -1 is stored as 256 - 1 = 255, for the cost and the line cost alike.
    QTest::newRow("negative cost") << 3 << 1 << -1.0f << -1 << 1 << 255 << 255;
    // -2.9 is cut to -2, not -3, and gives 256 - 2 = 254. The line cost 300 is 256 + 44, of which
    // 44 remains.
    QTest::newRow("truncated toward zero") << 3 << 2 << -2.9f << 300 << 2 << 254 << 44;
}

void TestBridgeCustomizations::lowBitsAndCosts()
{
    QFETCH(int, steps);
    QFETCH(int, choice);
    QFETCH(float, cost);
    QFETCH(int, lineCost);
    QFETCH(int, currentStep);
    QFETCH(int, costVariation);
    QFETCH(int, lineCostVariation);
    Core core(
        Core::Tea, QStringLiteral("Tea"), steps, 0, 0, cost, lineCost, Core::DosageAdjustment, Core::IconLevel, 0, 0);
    // A choice of -1 in the row means that the setter is not called and the constructor's own
    // unset state is tested.
    if (choice >= 0)
        core.setCurrentChoiceIndex(choice);
    // Makes sure that the core accepted the choice, so that a wrong currentStep below can be
    // blamed on the conversion.
    QCOMPARE(core.currentChoiceIndex(), choice);
    KioCustomizations::Customization const kio
        = conv::CustomizationConverter::coreCustomizationToKioCustomization(core);
    QCOMPARE(int(kio.currentStep), currentStep);
    QCOMPARE(kio.costVariation, costVariation);
    QCOMPARE(kio.lineCostVariation, lineCostVariation);
}

// Converts one adjustment of each type and checks that the matching part is filled and the others
// stay empty. Consumers tell the kinds apart by type and by these optional parts, so a part left
// over from another kind would mislead them.
void TestBridgeCustomizations::adjustmentKinds()
{
    // Declared ahead of the adjustments that point to it, so it is destroyed after them.
    Core owner(Core::Sugar, QStringLiteral("Sugar"), 3, 1, 1, 0.0f, 0, Core::DosageAdjustment, Core::IconSugar, 0, 0);
    PowderDosageAdjustment powder(&owner, Canister::SugarCanister, 70, 210);
    powder.setUuid(QStringLiteral("powder-uuid"));
    KioCustomizations::Adjustment kio = conv::CustomizationConverter::coreAdjustmentToKioAdjustment(powder);
    QCOMPARE(kio.type, KioCustomizations::AdjustmentType::PowderDosage);
    QVERIFY(kio.powder && !kio.water && !kio.quantityVariation);
    QCOMPARE(kio.powder->ingredient, kio::products::Canisters::LogicalIngredient::DrySugar);
    // Compared with what the core object reports, not with the 70 and 210 given to it, so the
    // check covers the conversion and not how the core treats its limits.
    QCOMPARE(kio.powder->percentMin, powder.powderDeltaMin());
    QCOMPARE(kio.powder->percentMax, powder.powderDeltaMax());
    QCOMPARE(*kio.uuid, QStringLiteral("powder-uuid"));

    WaterDosageAdjustment water(&owner, AbstractPreparationStep::TeaBrewerPreparation, 80, 120);
    // The whole value is assigned anew, so nothing of the powder adjustment may remain, its
    // identifier included.
    kio = conv::CustomizationConverter::coreAdjustmentToKioAdjustment(water);
    QCOMPARE(kio.type, KioCustomizations::AdjustmentType::WaterDosage);
    QVERIFY(kio.water && !kio.powder && !kio.quantityVariation && !kio.uuid);
    QCOMPARE(kio.water->stepType, kio::products::Recipes::StepType::TeaBrewer);
    QCOMPARE(kio.water->percentMin, water.waterDeltaMin());
    QCOMPARE(kio.water->percentMax, water.waterDeltaMax());

    TotalQuantityAdjustment total(&owner, 300, 0);
    kio = conv::CustomizationConverter::coreAdjustmentToKioAdjustment(total);
    QCOMPARE(kio.type, KioCustomizations::AdjustmentType::TotalQuantity);
    QVERIFY(kio.quantityVariation && !kio.powder && !kio.water);
    // Only the low 8 bits of the quantity are kept: 300 - 256 = 44.
    QCOMPARE(int(*kio.quantityVariation), 44);

    // Uses the same class as the total quantity but another type. The conversion goes by the type,
    // so the 5 given here does not appear as a quantity variation.
    TotalQuantityAdjustment step(AbstractCustomizationAdjustment::PreparationStep, &owner, 5, 0);
    kio = conv::CustomizationConverter::coreAdjustmentToKioAdjustment(step);
    QCOMPARE(kio.type, KioCustomizations::AdjustmentType::PreparationStep);
    QVERIFY(!kio.powder && !kio.water && !kio.quantityVariation);

    WaterDosageAdjustment invalid(&owner, AbstractPreparationStep::InvalidPreparation, 80, 120);
    // The invalid step kind has the number 0 and no external counterpart, so the conversion throws
    // instead of passing a zero on. The name of the converter after the bracket is not compared.
    QVERIFY(thrown([&] {
        conv::CustomizationConverter::coreAdjustmentToKioAdjustment(invalid);
    }).startsWith(QStringLiteral("Invalid internal enum value 0 (")));
}

// A converted customisation carries the ids of its adjustments, gathered over the recipes of the
// configuration and not taken from one recipe alone. The test counts them by hand, adds one in
// another recipe and expects the list to grow by one.
void TestBridgeCustomizations::adjustmentsAcrossRecipes()
{
    Recipe *const holder = recipeWithCustomizations();
    QVERIFY(holder);
    AbstractCustomizationAdjustment *const adjustment = holder->adjustments().first();
    // The adjustment hands out its customisation as const, while the constructor of the second
    // adjustment below takes a non-const pointer.
    auto *const owner = const_cast<Core *>(adjustment->customization());
    QVERIFY(owner);
    KioCustomizations::Customization kio = conv::CustomizationConverter::coreCustomizationToKioCustomization(*owner);
    int listed = 0;
    for (Recipe const *recipe : configuration()->recipes()) {
        // Matched by id and not by pointer, because the adjustments of different recipes can refer
        // to the same customisation through different objects. Adjustments without a customisation
        // are passed over.
        for (AbstractCustomizationAdjustment const *candidate : recipe->adjustments())
            listed += candidate->customization() && candidate->customization()->dbId() == owner->dbId() ? 1 : 0;
    }
    QCOMPARE(kio.adjustments.size(), std::size_t(listed));
    std::size_t const before = kio.adjustments.size();

    // A second recipe lists an adjustment with the same id: it is listed once per recipe.
    Recipe *other = nullptr;
    // Ends with the last recipe that is not the holder; any other recipe would do.
    for (Recipe *recipe : configuration()->recipes()) {
        if (recipe != holder)
            other = recipe;
    }
    QVERIFY(other);
    auto *const twin = new PowderDosageAdjustment(owner, Canister::MilkCanister, 90, 110);
    // The id is copied on purpose, to make two recipes list adjustments that differ in their
    // contents but not in their id.
    twin->setDbId(adjustment->dbId());
    other->addCustomizationAdjustment(twin);
    kio = conv::CustomizationConverter::coreCustomizationToKioCustomization(*owner);
    // Removed before the comparisons, so that a failing one does not leave the extra adjustment in
    // the configuration used by later tests.
    QVERIFY(other->deleteCustomizationAdjustment(twin));
    QCOMPARE(kio.adjustments.size(), before + 1);
    // The list holds ids, so the same one is expected twice, once for holder and once for other.
    // An implementation that dropped duplicates would give 1 here and leave the size at its old
    // value.
    QCOMPARE(std::count(kio.adjustments.begin(), kio.adjustments.end(), aid(adjustment->dbId())), 2);

    // None anywhere: an empty list.
    Core alone(Core::Soup, QStringLiteral("Soup"), 3, 1, 1, 0.0f, 0, Core::DosageAdjustment, Core::IconLevel, 0, 0);
    QVERIFY(conv::CustomizationConverter::coreCustomizationToKioCustomization(alone).adjustments.empty());
}

// Reads that find something, then reads and changes that name an unknown id. 987654 stands for an
// id that the group does not use. One LogCatcher covers the whole test, so its counts add up from
// call to call.
void TestBridgeCustomizations::readPresentAndAbsent()
{
    LogCatcher log;
    Core *const sugar = firstOfType(Core::Sugar);
    QVERIFY(sugar);
    auto const found = m_customizations->customization(cid(sugar->dbId()));
    QVERIFY(found);
    QCOMPARE(found->name, sugar->name());
    QVERIFY(!m_customizations->customization(cid(987654)));

    Recipe *const holder = recipeWithCustomizations();
    AbstractCustomizationAdjustment const *const adjustment = holder->adjustments().first();
    auto const kio = m_customizations->adjustment(aid(adjustment->dbId()));
    QVERIFY(kio);
    // Compares the bare numbers, which works because both enums number the adjustment types alike.
    QCOMPARE(int(kio->type), int(adjustment->type()));
    QVERIFY(!m_customizations->adjustment(aid(987654)));
    QVERIFY(!m_customizations->powderMinLimits(aid(987654)));
    QVERIFY(!m_customizations->powderMaxLimits(aid(987654)));

    // Changes of nothing: logged, nothing done.
    m_customizations->updateCustomization(cid(987654), KioCustomizations::Customization());
    QCOMPARE(logged(log, QStringLiteral("can't find requested customization"), LogLevel::Error, Log::Customization), 1);
    // The recipe is looked up before the value is converted or stored; two warnings are expected,
    // one naming the method and one the reason.
    QVERIFY(!m_customizations->addCustomization(KioCustomizations::Customization(), rid(987654)));
    QCOMPARE(logged(log, QStringLiteral("addCustomization("), LogLevel::Warning, Log::Customization), 1);
    QCOMPARE(
        logged(log, QStringLiteral("Recipe not found in configuration"), LogLevel::Warning, Log::Customization), 1);
    // The recipe exists here and the customisation does not; the next call turns this round, so
    // each lookup is shown to refuse by itself.
    QVERIFY(!m_customizations->addAdjustment(KioCustomizations::Adjustment(), cid(987654), rid(holder->dbId())));
    QCOMPARE(
        logged(log, QStringLiteral("Customization not found in configuration"), LogLevel::Warning, Log::Customization),
        1);
    QVERIFY(!m_customizations->addAdjustment(KioCustomizations::Adjustment(), cid(sugar->dbId()), rid(987654)));
    // The second such line in this test: the first came from addCustomization with an unknown
    // recipe.
    QCOMPARE(
        logged(log, QStringLiteral("Recipe not found in configuration"), LogLevel::Warning, Log::Customization), 2);
    QString const rows = sql(QStringLiteral("SELECT COUNT(*) FROM Customization"));
    // Deleting an unknown id is expected to do nothing at all, so the row count is compared with
    // the one taken before.
    m_customizations->deleteCustomization(cid(987654));
    m_customizations->deleteAdjustment(aid(987654));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Customization")), rows);
    QVERIFY(!m_customizations->commonCustomizations());
    m_customizations->applyCustomizations();
    // Shows that the refusals above came from the ids and not from a missing configuration, which
    // is also answered with empty results.
    QCOMPARE(log.count(QStringLiteral("Configuration is not loaded")), 0);
}

// Adds a customisation to the last recipe and follows it into the recipe, the customisation row
// and the link row. It is not removed afterwards, so later tests find this recipe with one more
// tea customisation.
void TestBridgeCustomizations::addCustomization()
{
    Recipe *const recipe = configuration()->recipes().last();
    int const count = recipe->customizations().size();
    KioCustomizations::Customization value;
    value.type = Type::Tea;
    value.icon = KioCustomizations::Icon::IconLevel;
    value.name = QStringLiteral("Added tea");
    value.isEnabled = true;
    value.isAvailable = false;
    value.isAdjustmentRequired = true;
    value.stepsCount = 4;
    value.defaultStep = 2;
    value.hundredPercentStep = 1;
    value.currentStep = 3;
    value.costVariation = 7;
    value.lineCostVariation = 5;
    value.uuid = QStringLiteral("added-uuid");
    auto const id = m_customizations->addCustomization(value, rid(recipe->dbId()));
    QVERIFY(id);
    QCOMPARE(recipe->customizations().size(), count + 1);
    // A new customisation is appended, so it is the last in the recipe's list.
    Core const *const added = recipe->customizations().last();
    QCOMPARE(added->dbId(), int(id->get()));
    // The recipe as Qt parent means that the new object is deleted together with it.
    QCOMPARE(added->parent(), recipe);
    QCOMPARE(added->type(), Core::Tea);
    QVERIFY(!added->isAvailable());
    // The external value has no member for this; an added customisation is expected to come out as
    // a dosage adjustment.
    QCOMPARE(added->parameter(), Core::DosageAdjustment);
    // The columns follow the order of the SELECT: the label, 4 steps, default 2, hundred-percent
    // step 1, kind 9 for Tea, icon 2 for IconLevel and line cost 5.
    QCOMPARE(sql(QStringLiteral("SELECT label, step_count, default_value, hundred_percent_index, value_type, "
                                "icon_type, line_cost_variation FROM Customization WHERE id_customization = %1")
                     .arg(id->get())),
        QStringLiteral("Added tea|4|2|1|9|2|5"));
    // The answer must be this one recipe id; a second link would add another line to the text and
    // fail the comparison.
    QCOMPARE(sql(QStringLiteral("SELECT id_recipe FROM Customization_link_Recipe WHERE id_customization = %1")
                     .arg(id->get())),
        QString::number(recipe->dbId()));

    // Kinds and icons without counterpart throw before anything is stored.
    QString const rows = sql(QStringLiteral("SELECT COUNT(*) FROM Customization"));
    value.icon = KioCustomizations::Icon(5);
    QCOMPARE(thrown([&] { m_customizations->addCustomization(value, rid(recipe->dbId())); }),
        QStringLiteral("Invalid external enum value 5 (%1)").arg(conv::IconConverter::converter()));
    // The icon is made valid again before the kind is broken, so that the next call can fail for
    // the kind alone.
    value.icon = KioCustomizations::Icon::IconLevel;
    value.type = Type(18);
    QCOMPARE(thrown([&] { m_customizations->addCustomization(value, rid(recipe->dbId())); }),
        QStringLiteral("Invalid external enum value 18 (%1)").arg(conv::CustomizationTypeConverter::converter()));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Customization")), rows);
    // Still one more than at the start: the valid addition stays, the two refused ones left
    // nothing in the recipe.
    QCOMPARE(recipe->customizations().size(), count + 1);
}

// Only the link between customisation and recipe is refused, not the customisation's own row. The
// search for the label therefore shows that a half-finished addition is taken back as a whole, and
// the recipe's count that the object was not kept in memory either.
void TestBridgeCustomizations::addCustomizationStoreFails()
{
    Recipe *const recipe = configuration()->recipes().last();
    int const count = recipe->customizations().size();
    KioCustomizations::Customization value;
    value.type = Type::Soup;
    value.name = QStringLiteral("Refused soup");
    LogCatcher log;
    QVERIFY(refuse(QStringLiteral("Customization_link_Recipe"), QStringLiteral("INSERT")));
    QVERIFY(!m_customizations->addCustomization(value, rid(recipe->dbId())));
    QVERIFY(allowAgain(QStringLiteral("Customization_link_Recipe"), QStringLiteral("INSERT")));
    QCOMPARE(
        logged(log, QStringLiteral("Failed saving customization to database"), LogLevel::Warning, Log::Customization),
        1);
    QCOMPARE(recipe->customizations().size(), count);
    QCOMPARE(
        sql(QStringLiteral("SELECT COUNT(*) FROM Customization WHERE label = 'Refused soup'")), QStringLiteral("0"));
}

// An update goes to the file and not to the loaded objects. From here on the file says "Rewritten
// tea" with 5 steps while the configuration keeps the former name, until a later test loads the
// group again.
void TestBridgeCustomizations::updateCustomizationRowOnly()
{
    Recipe *holder = nullptr;
    Core *const tea = firstOfType(Core::Tea, &holder);
    QVERIFY(tea);
    QString const name = tea->name();
    // Sorted by recipe, so that the texts before and after the update can be compared directly.
    QString const links = sql(QStringLiteral("SELECT id_recipe FROM Customization_link_Recipe WHERE "
                                             "id_customization = %1 ORDER BY id_recipe")
                                  .arg(tea->dbId()));
    // Starts from the current state, so that the update differs in the two members set below and
    // nothing else.
    KioCustomizations::Customization value = *m_customizations->customization(cid(tea->dbId()));
    value.name = QStringLiteral("Rewritten tea");
    value.stepsCount = 5;
    m_customizations->updateCustomization(cid(tea->dbId()), value);
    QCOMPARE(
        sql(QStringLiteral("SELECT label, step_count FROM Customization WHERE id_customization = %1").arg(tea->dbId())),
        QStringLiteral("Rewritten tea|5"));
    // The link of the real recipe stays, and no link names a recipe -1.
    QCOMPARE(sql(QStringLiteral("SELECT id_recipe FROM Customization_link_Recipe WHERE id_customization = %1 "
                                "ORDER BY id_recipe")
                     .arg(tea->dbId())),
        links);
    QCOMPARE(
        sql(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe WHERE id_recipe < 0")), QStringLiteral("0"));
    // Until it is reloaded, the configuration keeps the old values.
    QCOMPARE(m_customizations->customization(cid(tea->dbId()))->name, name);
}

// Both ways of storing a name are tried with the same refusal, since adding and updating each have
// to take back what they wrote.
void TestBridgeCustomizations::nameTranslationsRefused_data()
{
    QTest::addColumn<bool>("add");
    QTest::newRow("add") << true;
    QTest::newRow("update") << false;
}

// Names whose translations the group refuses: no customisation row is added or rewritten, with one Error line.
void TestBridgeCustomizations::nameTranslationsRefused()
{
    QFETCH(bool, add);
    Recipe *holder = nullptr;
    Core *const tea = firstOfType(Core::Tea, &holder);
    QVERIFY(tea);
    int const count = holder->customizations().size();
    // A picture of the customisation rows, ordered by id so that it compares as plain text. It
    // catches an added row as well as a changed label or step count.
    QString const rows = sql(QStringLiteral("SELECT id_customization, label, step_count FROM Customization ORDER BY "
                                            "id_customization"));
    QString const links = sql(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe"));
    KioCustomizations::Customization value = *m_customizations->customization(cid(tea->dbId()));
    value.name = QStringLiteral("Refused tea");
    value.stepsCount = value.stepsCount + 1;
    kio::Translation translation;
    translation.language = QLocale::German;
    translation.text = QStringLiteral("Abgelehnter Tee");
    // The trigger fires per inserted row, so the name needs at least one translation for the
    // refusal to take effect.
    value.translations = { translation };
    QVERIFY(refuse(QStringLiteral("Typed_Strings_Translations"), QStringLiteral("INSERT")));
    LogCatcher log;
    if (add)
        QVERIFY(!m_customizations->addCustomization(value, rid(holder->dbId())));
    else
        m_customizations->updateCustomization(cid(tea->dbId()), value);
    QVERIFY(allowAgain(QStringLiteral("Typed_Strings_Translations"), QStringLiteral("INSERT")));
    QCOMPARE(
        logged(log, QStringLiteral("The name's translations were not stored"), LogLevel::Error, Log::Customization), 1);
    QCOMPARE(holder->customizations().size(), count);
    QCOMPARE(sql(QStringLiteral("SELECT id_customization, label, step_count FROM Customization ORDER BY "
                                "id_customization")),
        rows);
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe")), links);
    // Looks for the text itself, so a translation left over without its customisation would be
    // noticed too.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Typed_Strings_Translations WHERE typed_strings_translation = "
                                "'Abgelehnter Tee'")),
        QStringLiteral("0"));
}

// Tries the deletion twice, first refused by the file and then allowed. The second one is final:
// after this test the group has lost its chocolate customisation, in the file as well as in
// memory.
void TestBridgeCustomizations::deleteCustomizationFromEveryRecipe()
{
    Recipe *holder = nullptr;
    Core *const chocolate = firstOfType(Core::Chocolate, &holder);
    QVERIFY(chocolate);
    // Copied now, because the object goes away with the deletion while its id is still needed to
    // look for leftovers.
    int const id = chocolate->dbId();
    // Every recipe lists a customisation with that id.
    int holders = 0;
    for (Recipe const *recipe : configuration()->recipes()) {
        for (Core const *customization : recipe->customizations())
            holders += customization->dbId() == id ? 1 : 0;
    }
    // With a single holder the test could not tell a deletion from every recipe from a deletion
    // from the first one.
    QVERIFY(holders > 1);
    // Refused at its row, the deletion changes nothing: every recipe keeps it, loaded and linked.
    QString const links
        = QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe WHERE id_customization = %1").arg(id);
    QString const linked = sql(links);
    // The refusal sits on the customisation row. Links removed before that row is reached must
    // come back, which the comparison of the link count checks further down.
    QVERIFY(refuse(QStringLiteral("Customization"), QStringLiteral("DELETE")));
    {
        // Limited to this block, so that the count covers the refused deletion and not the
        // successful one that follows.
        LogCatcher log;
        m_customizations->deleteCustomization(cid(id));
        QCOMPARE(log.count(QStringLiteral("Failed deleting customization"), LogLevel::Warning), 1);
    }
    QVERIFY(allowAgain(QStringLiteral("Customization"), QStringLiteral("DELETE")));
    int kept = 0;
    for (Recipe const *recipe : configuration()->recipes()) {
        for (Core const *customization : recipe->customizations())
            kept += customization->dbId() == id ? 1 : 0;
    }
    QCOMPARE(kept, holders);
    QCOMPARE(sql(links), linked);
    QVERIFY(m_customizations->customization(cid(id)));

    m_customizations->deleteCustomization(cid(id));
    for (Recipe const *recipe : configuration()->recipes()) {
        for (Core const *customization : recipe->customizations())
            QVERIFY(customization->dbId() != id);
        // Adjustments that pointed to the deleted customisation have to go with it, or they would
        // refer to an object that no longer exists. Adjustments without a customisation are
        // allowed to stay.
        for (AbstractCustomizationAdjustment const *adjustment : recipe->adjustments())
            QVERIFY(!adjustment->customization() || adjustment->customization()->dbId() != id);
    }
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Customization WHERE id_customization = %1").arg(id)),
        QStringLiteral("0"));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Customization_link_Recipe WHERE id_customization = %1").arg(id)),
        QStringLiteral("0"));
    QVERIFY(!m_customizations->customization(cid(id)));
}

void TestBridgeCustomizations::addAdjustment_data()
{
    QTest::addColumn<int>("part");
    QTest::newRow("powder") << 1;
    QTest::newRow("water") << 2;
    QTest::newRow("neither") << 0;
}

// The part that is filled decides which kind of adjustment is made: the type is TotalQuantity in
// each row, and still a powder or a water adjustment results. With neither part filled there is
// nothing to build, and the call returns no id.
void TestBridgeCustomizations::addAdjustment()
{
    QFETCH(int, part);
    Recipe *holder = nullptr;
    Core *const sugar = firstOfType(Core::Sugar, &holder);
    QVERIFY(sugar);
    int const count = holder->adjustments().size();
    QString const rows = sql(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment"));
    KioCustomizations::Adjustment value;
    value.type = KioCustomizations::AdjustmentType::TotalQuantity; // not consulted
    if (part == 1)
        value.powder
            = KioCustomizations::Adjustment::Powder { kio::products::Canisters::LogicalIngredient::DrySugar, 60, 180 };
    if (part == 2)
        value.water = KioCustomizations::Adjustment::Water { kio::products::Recipes::StepType::WaterOnly, 85, 115 };
    value.uuid = QStringLiteral("adjustment-uuid");
    auto const id = m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId()));
    if (part == 0) {
        QVERIFY(!id);
        QCOMPARE(holder->adjustments().size(), count);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment")), rows);
        // Ends the row without a part here, since the checks below need an id.
        return;
    }
    QVERIFY(id);
    QCOMPARE(holder->adjustments().size(), count + 1);
    AbstractCustomizationAdjustment const *const added = holder->adjustments().last();
    QCOMPARE(added->dbId(), int(id->get()));
    QCOMPARE(added->parent(), holder);
    // The very object found in this recipe, not another one with the same id from a different
    // recipe.
    QCOMPARE(added->customization(), sugar);
    QCOMPARE(*added->uuid(), QStringLiteral("adjustment-uuid"));
    QCOMPARE(sql(QStringLiteral("SELECT id_customization, id_recipe FROM Customization_Adjustment WHERE "
                                "id_customization_adjustment = %1")
                     .arg(id->get())),
        QStringLiteral("%1|%2").arg(sugar->dbId()).arg(holder->dbId()));
    // Reads the new adjustment back through the accessor, so the part given must return as the
    // same part and no other.
    auto const back = m_customizations->adjustment(*id);
    QVERIFY(back);
    QCOMPARE(bool(back->powder), part == 1);
    QCOMPARE(bool(back->water), part == 2);
}

// A refused insert must leave neither an id nor an adjustment in the recipe. The size is compared
// as well as the ids, because an unstored adjustment left in the list would be offered like a real
// one.
void TestBridgeCustomizations::addAdjustmentStoreFails()
{
    Recipe *holder = nullptr;
    Core *const sugar = firstOfType(Core::Sugar, &holder);
    int const count = holder->adjustments().size();
    KioCustomizations::Adjustment value;
    value.water = KioCustomizations::Adjustment::Water { kio::products::Recipes::StepType::WaterOnly, 85, 115 };
    QVERIFY(refuse(QStringLiteral("Customization_Adjustment"), QStringLiteral("INSERT")));
    auto const id = m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId()));
    QVERIFY(allowAgain(QStringLiteral("Customization_Adjustment"), QStringLiteral("INSERT")));
    QVERIFY(!id);
    QCOMPARE(holder->adjustments().size(), count);
    // Ids given by the database are not negative, so a negative one here would belong to an
    // adjustment that was never stored.
    for (AbstractCustomizationAdjustment const *adjustment : holder->adjustments())
        QVERIFY(adjustment->dbId() >= 0);

    // A step kind without counterpart throws before anything is stored.
    value.water->stepType = kio::products::Recipes::StepType(5);
    // The limits of the water part are still valid; only its step kind is changed, so the message
    // must name the number 5 and the converter of the step kinds.
    QCOMPARE(thrown([&] { m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId())); }),
        QStringLiteral("Invalid external enum value 5 (%1)")
            .arg(kuvim::SecureEnumConverter<AbstractPreparationStep::PreparationStepType,
                kio::products::Recipes::StepType>::converter()));
    QCOMPARE(holder->adjustments().size(), count);
}

// Updates a powder adjustment twice, first with a powder part and then with a water part. An
// update changes limits and identifier but cannot turn an adjustment into another kind.
void TestBridgeCustomizations::updateAdjustment()
{
    // A tea customisation of three steps: its lower powder limit can change.
    Recipe *holder = nullptr;
    Core *const sugar = firstOfType(Core::Tea, &holder);
    QVERIFY(sugar && sugar->stepsCount() >= 3);
    KioCustomizations::Adjustment value;
    value.powder
        = KioCustomizations::Adjustment::Powder { kio::products::Canisters::LogicalIngredient::DrySugar, 60, 180 };
    auto const powderId = m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId()));
    QVERIFY(powderId);
    // Fetches the loaded object behind the id, to look at members that the accessor does not hand
    // out in this form. The cast gives null if the adjustment is not a powder one.
    auto *const powder = qobject_cast<PowderDosageAdjustment *>(
        conv::Customizations::getCoreAdjustment(powderId->get(), *configuration()));
    QVERIFY(powder);

    // Matching kind: the limits and the identifier, not the canister; the new limits lie in the allowed ranges.
    // Inside the allowed ranges.
    int const newMin = 90;
    int const newMax = 250;
    // Another ingredient is passed along with the limits, to show that it is ignored: the
    // adjustment was made for sugar and its canister must still be SugarCanister afterwards.
    value.powder
        = KioCustomizations::Adjustment::Powder { kio::products::Canisters::LogicalIngredient::Milk, newMin, newMax };
    value.uuid = QStringLiteral("updated-uuid");
    m_customizations->updateAdjustment(*powderId, value);
    QCOMPARE(powder->powderDeltaMin(), newMin);
    QCOMPARE(powder->powderDeltaMax(), newMax);
    QCOMPARE(powder->canisterId(), Canister::SugarCanister);
    QCOMPARE(*powder->uuid(), QStringLiteral("updated-uuid"));
    QCOMPARE(sql(QStringLiteral("SELECT uuid FROM Customization_Adjustment WHERE id_customization_adjustment = %1")
                     .arg(powderId->get())),
        QStringLiteral("updated-uuid"));

    // Mismatching kind: logged, unsaved, the new identifier kept in memory.
    KioCustomizations::Adjustment water;
    water.water = KioCustomizations::Adjustment::Water { kio::products::Recipes::StepType::WaterOnly, 1, 2 };
    water.uuid = QStringLiteral("memory-only");
    LogCatcher log;
    m_customizations->updateAdjustment(*powderId, water);
    QCOMPARE(logged(log, QStringLiteral("Cannot update adjustment %1").arg(powderId->get()), LogLevel::Error,
                 Log::Customization),
        1);
    QCOMPARE(powder->powderDeltaMin(), newMin);
    QCOMPARE(*powder->uuid(), QStringLiteral("memory-only"));
    QCOMPARE(sql(QStringLiteral("SELECT uuid FROM Customization_Adjustment WHERE id_customization_adjustment = %1")
                     .arg(powderId->get())),
        QStringLiteral("updated-uuid"));
}

void TestBridgeCustomizations::deleteAdjustment()
{
    Recipe *holder = nullptr;
    Core *const sugar = firstOfType(Core::Sugar, &holder);
    KioCustomizations::Adjustment value;
    value.water = KioCustomizations::Adjustment::Water { kio::products::Recipes::StepType::Instant, 90, 110 };
    auto const id = m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId()));
    QVERIFY(id);
    // Counted after the addition, so the deletion has to bring the recipe back to one less than
    // this.
    int const count = holder->adjustments().size();
    m_customizations->deleteAdjustment(*id);
    QCOMPARE(holder->adjustments().size(), count - 1);
    QVERIFY(!m_customizations->adjustment(*id));
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Customization_Adjustment WHERE id_customization_adjustment = %1")
                     .arg(id->get())),
        QStringLiteral("0"));
}

// Each row names the table and event to refuse and the text of the error line expected. The row's
// name is used as well: storesRefused picks the call to make by it, and a name it does not know
// ends in the deletion.
void TestBridgeCustomizations::storesRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("error");
    QTest::newRow("update customization") << "Customization"
                                          << "UPDATE"
                                          << "was not stored, it is left as it was";
    QTest::newRow("update adjustment") << "Customization_Adjustment"
                                       << "UPDATE"
                                       << "was not stored, it is left as it was";
    QTest::newRow("delete adjustment") << "Customization_Adjustment"
                                       << "DELETE"
                                       << "was not deleted, it is left as it was";
}

// A store the group refuses leaves the loaded customisation and adjustment as the file holds them, with one
// Error line.
void TestBridgeCustomizations::storesRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, event);
    QFETCH(QString, error);
    QString const tag = QString::fromLatin1(QTest::currentDataTag());
    Recipe *holder = nullptr;
    Core *const tea = firstOfType(Core::Tea, &holder);
    QVERIFY(tea && tea->stepsCount() >= 3);
    KioCustomizations::Adjustment value;
    value.powder
        = KioCustomizations::Adjustment::Powder { kio::products::Canisters::LogicalIngredient::DrySugar, 85, 180 };
    // Each row works on an adjustment of its own, which is deleted at the end, so the rows do not
    // depend on one another.
    auto const id = m_customizations->addAdjustment(value, cid(tea->dbId()), rid(holder->dbId()));
    QVERIFY(id);
    auto *const powder
        = qobject_cast<PowderDosageAdjustment *>(conv::Customizations::getCoreAdjustment(id->get(), *configuration()));
    QVERIFY(powder);
    int const count = holder->adjustments().size();
    // Copies of the state before the refused call. The pointers above cannot serve for this, as
    // the object could be changed by the call and is gone after the reload.
    int const min = powder->powderDeltaMin();
    int const max = powder->powderDeltaMax();
    std::optional<QString> const uuid = powder->uuid();
    // Two statements in one run, whose outputs follow each other in a single text. Taking all
    // columns of the adjustment means that a change to any of them is noticed.
    QString const rows = QStringLiteral("SELECT label, step_count FROM Customization WHERE id_customization = %1; "
                                        "SELECT * FROM Customization_Adjustment WHERE id_customization_adjustment = %2")
                             .arg(tea->dbId())
                             .arg(id->get());
    QString const stored = sql(rows);
    // The loaded customisation keeps its values until a reload: the file's name is the one read again.
    QString const name
        = sql(QStringLiteral("SELECT label FROM Customization WHERE id_customization = %1").arg(tea->dbId()));

    QVERIFY(refuse(table, event));
    LogCatcher log;
    if (tag == QLatin1String("update customization")) {
        KioCustomizations::Customization changed = *m_customizations->customization(cid(tea->dbId()));
        changed.name = QStringLiteral("Refused tea");
        changed.stepsCount = 5;
        m_customizations->updateCustomization(cid(tea->dbId()), changed);
    } else if (tag == QLatin1String("update adjustment")) {
        // The limits are within the ranges that updateAdjustment shows to be accepted, so it is
        // the file that refuses and not a check of the values.
        value.powder
            = KioCustomizations::Adjustment::Powder { kio::products::Canisters::LogicalIngredient::Milk, 90, 250 };
        value.uuid = QStringLiteral("refused-uuid");
        m_customizations->updateAdjustment(*id, value);
    } else {
        m_customizations->deleteAdjustment(*id);
    }
    // Dropped before the results are judged: the deletion at the end has to work, and two rows
    // with the same table and event could not create the trigger again.
    QVERIFY(allowAgain(table, event));
    QCOMPARE(logged(log, error, LogLevel::Error, Log::Customization), 1);
    QCOMPARE(sql(rows), stored);
    QCOMPARE(holder->adjustments().size(), count);
    // The same object must still be in the list; a new one built with equal values would not do.
    QVERIFY(holder->adjustments().contains(powder));
    QCOMPARE(powder->powderDeltaMin(), min);
    QCOMPARE(powder->powderDeltaMax(), max);
    QCOMPARE(powder->uuid(), uuid);
    QVERIFY(m_customizations->adjustment(*id));
    // The reload replaces the configuration's objects, so tea, holder and powder must not be used
    // below; the ids and the copies carry the test on.
    int const teaId = tea->dbId();

    // The file read again: the customisation and the adjustment as they were.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    auto const customization = m_customizations->customization(cid(teaId));
    QVERIFY(customization);
    QCOMPARE(customization->name, name);
    auto const adjustment = m_customizations->adjustment(*id);
    QVERIFY(adjustment);
    QVERIFY(adjustment->powder);
    QCOMPARE(adjustment->powder->percentMin, min);
    QCOMPARE(adjustment->powder->percentMax, max);
    // Whether there is an identifier is compared first, so that both optionals hold a value when
    // they are read.
    QCOMPARE(bool(adjustment->uuid), bool(uuid));
    if (uuid)
        QCOMPARE(*adjustment->uuid, *uuid);
    m_customizations->deleteAdjustment(*id);
    QVERIFY(!m_customizations->adjustment(*id));
}

// The limits that a powder adjustment may be given depend on its canister. Three adjustments on
// the same customisation show this: sugar, milk, and a water adjustment, which has no powder
// limits at all.
void TestBridgeCustomizations::powderLimits()
{
    Recipe *holder = nullptr;
    Core *const sugar = firstOfType(Core::Sugar, &holder);
    KioCustomizations::Adjustment value;
    value.powder
        = KioCustomizations::Adjustment::Powder { kio::products::Canisters::LogicalIngredient::DrySugar, 60, 180 };
    auto const onSugar = m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId()));
    value.powder->ingredient = kio::products::Canisters::LogicalIngredient::Milk;
    auto const onMilk = m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId()));
    // Emptied before the water part is set, so that the value describes one kind of adjustment.
    value.powder.reset();
    value.water = KioCustomizations::Adjustment::Water { kio::products::Recipes::StepType::Instant, 90, 110 };
    auto const onWater = m_customizations->addAdjustment(value, cid(sugar->dbId()), rid(holder->dbId()));
    QVERIFY(onSugar && onMilk && onWater);

    using Pair = QPair<std::int32_t, std::int32_t>;
    // The same 60 to 180 was stored for both powders, yet the upper limit may go up to 300 for
    // sugar and to 150 for milk.
    QCOMPARE(*m_customizations->powderMaxLimits(*onSugar), Pair(100, 300));
    QCOMPARE(*m_customizations->powderMaxLimits(*onMilk), Pair(100, 150));
    QVERIFY(!m_customizations->powderMaxLimits(*onWater));
    QVERIFY(!m_customizations->powderMinLimits(*onWater));
    auto *const core = qobject_cast<PowderDosageAdjustment *>(
        conv::Customizations::getCoreAdjustment(onMilk->get(), *configuration()));
    QVariantMap const map = core->powderMinLimits();
    auto const minimum = m_customizations->powderMinLimits(*onMilk);
    // The core answers with a map that may lack its entries. The accessor has to give a pair
    // exactly when both "min" and "max" are present, so the test follows the core's answer instead
    // of fixed numbers.
    QCOMPARE(bool(minimum), map.contains(QStringLiteral("min")) && map.contains(QStringLiteral("max")));
    if (minimum)
        QCOMPARE(*minimum, Pair(map.value(QStringLiteral("min")).toInt(), map.value(QStringLiteral("max")).toInt()));
}

// With an active cup sensor the cup-size customisation is hidden from readers and writers,
// although it is still part of the configuration. The same id is therefore asked for with the
// sensor off and on.
void TestBridgeCustomizations::cupCustomizationsHiddenWithActiveSensor()
{
    Core *const cupSize = firstOfType(Core::CupSize);
    QVERIFY2(cupSize, "the fixture has a cup-size customisation");
    PhysicalMachine *const physical = configuration()->physicalMachine();
    PhysicalMachine::CupSensorMode const mode = physical->cupSensorMode();
    physical->setCupSensorMode(PhysicalMachine::CupSensorOFF);
    QVERIFY(!gCoreEnv->machine()->cupSensorActive());
    QVERIFY(m_customizations->customization(cid(cupSize->dbId())));
    physical->setCupSensorMode(PhysicalMachine::CupSensorON);
    // The sensor counts as active with the mode switched on and the cup reported as present, which
    // the next line confirms before anything is concluded from it.
    QVERIFY(m_environment->setCupPresent(true));
    QVERIFY(gCoreEnv->machine()->cupSensorActive());
    QVERIFY(!m_customizations->customization(cid(cupSize->dbId())));
    LogCatcher log;
    m_customizations->updateCustomization(cid(cupSize->dbId()), KioCustomizations::Customization());
    // A hidden customisation is treated like an unknown id, down to the same error line.
    QCOMPARE(logged(log, QStringLiteral("can't find requested customization"), LogLevel::Error, Log::Customization), 1);
    physical->setCupSensorMode(mode);
}

// The current customisations are those of the custom recipe in the selection, in the same order.
// Setting a step acts on that recipe and finds its target by the kind in the value.
void TestBridgeCustomizations::currentCustomizations()
{
    QVERIFY(selectBeverage());
    Recipe *const custom = selection()->selectedCustomRecipe();
    auto const current = m_customizations->currentCustomizations();
    QVERIFY(current);
    QCOMPARE(current->size(), std::size_t(custom->customizations().size()));
    for (int i = 0; i < custom->customizations().size(); ++i)
        QCOMPARE(current->at(std::size_t(i)).name, custom->customizations().at(i)->name());

    // Choosing a step: chosen and forced in the selection, nothing else.
    Core *const first = custom->customizations().first();
    KioCustomizations::Customization value = current->front();
    // Takes a step that differs from the present one: 1 if 0 is chosen, otherwise 0, also when
    // nothing is chosen yet. Without a real change the check below would prove nothing.
    int const step = first->currentChoiceIndex() == 0 ? 1 : 0;
    value.currentStep = std::uint8_t(step);
    m_customizations->setCurrentCustomizationStep(value);
    QCOMPARE(first->currentChoiceIndex(), step);
    QCOMPARE(first->forcedIndex(), step);
    // A kind the recipe does not customise changes nothing; one without counterpart throws.
    KioCustomizations::Customization other = value;
    other.type = Type::upsellingCustomizationPosition3;
    // Step 2 can be neither of the two used above, so a step applied to the wrong customisation
    // would be visible.
    other.currentStep = 2;
    m_customizations->setCurrentCustomizationStep(other);
    QCOMPARE(first->currentChoiceIndex(), step);
    other.type = Type(28);
    QVERIFY(thrown([&] { m_customizations->setCurrentCustomizationStep(other); }).startsWith("Invalid external"));
    selection()->resetSelectedProduct();
}

// Two ways of choosing times three states give six rows, with names such as "common step: refused
// while vending".
void TestBridgeCustomizations::choicesRefusedWhileVending_data()
{
    QTest::addColumn<bool>("common");
    // Payment's reservation of the product (its price fixed) or the vend itself; neither for the plain change.
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<bool>("vending");
    for (bool const common : { false, true }) {
        char const *const form = common ? "common step: " : "current step: ";
        // The return type is written out because a plain lambda would return the row by value, and
        // QTestData cannot be copied. newRow keeps its own copy of the name, so the temporary
        // string may end with the statement.
        auto const row
            = [form](char const *name) -> QTestData & { return QTest::newRow(qPrintable(QString(form) + name)); };
        row("changed") << common << false << false;
        row("refused while reserved") << common << true << false;
        row("refused while vending") << common << false << true;
    }
}

// Once the price is fixed the customer's choices stay those paid for, with the vend Warning.
void TestBridgeCustomizations::choicesRefusedWhileVending()
{
    QFETCH(bool, common);
    QFETCH(bool, reserved);
    QFETCH(bool, vending);
    DirectSelectionSettings *const direct = configuration()->generalSettings()->directSelectionSettings();
    Payment *const payment = m_environment->payment();
    // Runs however the function is left, also when a check fails and returns early. Payment flags
    // that stayed set would make the choices of the following tests be refused.
    auto const restore = qScopeGuard([this, direct, payment] {
        payment->setIsReservationActive(false);
        payment->setDeliveryInProgress(false);
        selection()->resetSelectedProduct();
        direct->setUseSugarPreselection(false);
    });
    Core *target = nullptr;
    if (common) {
        // Switched off and on again, so that a fresh pre-selection exists whatever the setting was
        // before.
        direct->setUseSugarPreselection(false);
        direct->setUseSugarPreselection(true);
        target = selection()->sugarPreselection();
    } else {
        QVERIFY(selectBeverage());
        target = selection()->selectedCustomRecipe()->customizations().first();
    }
    // Three steps are needed because the step chosen below is 1 or 2.
    QVERIFY(target && target->stepsCount() >= 3);
    int const chosen = target->currentChoiceIndex();
    int const forced = target->forcedIndex();
    // Chooses 2 if 1 is set and 1 in other cases, so an accepted choice always shows as a change.
    int const step = chosen == 1 ? 2 : 1;
    KioCustomizations::Customization value = conv::CustomizationConverter::coreCustomizationToKioCustomization(*target);
    value.currentStep = std::uint8_t(step);
    // The flags are set after the target has been selected and its state noted, so they act on the
    // choice under test and not on its preparation.
    payment->setIsReservationActive(reserved);
    payment->setDeliveryInProgress(vending);
    LogCatcher log;
    if (common)
        m_customizations->setCommonCustomizationStep(Type::Sugar, std::uint8_t(step));
    else
        m_customizations->setCurrentCustomizationStep(value);
    bool const refused = reserved || vending;
    QCOMPARE(target->currentChoiceIndex(), refused ? chosen : step);
    // The forced index is compared for the current recipe alone, where an accepted choice also
    // forces the step.
    if (!common)
        QCOMPARE(target->forcedIndex(), refused ? forced : step);
    // This warning is logged under the global module, unlike the messages of the accessor's own
    // lookups; the plain change must not produce it.
    QCOMPARE(logged(log, QStringLiteral("A vend is in progress. Operation canceled."), LogLevel::Warning, Log::Global),
        refused ? 1 : 0);
}

// Common customisations are the pre-selections made without a selected product: sugar, which a
// setting turns on and off, and the cup, which may be absent. A kind without a pre-selection reads
// as empty, and setting a step for it must simply return.
void TestBridgeCustomizations::commonCustomizations()
{
    DirectSelectionSettings *const direct = configuration()->generalSettings()->directSelectionSettings();
    direct->setUseSugarPreselection(false);
    direct->setUseSugarPreselection(true);
    QVERIFY(selection()->sugarPreselection());
    auto sugar = m_customizations->commonCustomization(Type::Sugar);
    QVERIFY(sugar);
    QCOMPARE(sugar->type, Type::Sugar);
    QCOMPARE(int(sugar->stepsCount), selection()->sugarPreselection()->stepsCount());
    m_customizations->setCommonCustomizationStep(Type::Sugar, 2);
    QCOMPARE(selection()->sugarPreselection()->currentChoiceIndex(), 2);
    QVERIFY(!m_customizations->commonCustomization(Type::Milk));
    m_customizations->setCommonCustomizationStep(Type::Tea, 1);

    // Whether there is a cup pre-selection depends on the loaded group, so the accessor is
    // compared with the selection instead of a fixed expectation.
    bool const hasCup = selection()->cupPreselection() != nullptr;
    QCOMPARE(bool(m_customizations->commonCustomization(Type::NoCup)), hasCup);
    if (hasCup) {
        m_customizations->setCommonCustomizationStep(Type::NoCup, 1);
        QCOMPARE(selection()->cupPreselection()->currentChoiceIndex(), 1);
        QCOMPARE(m_customizations->commonCustomization(Type::NoCup)->type, Type::NoCup);
    }

    direct->setUseSugarPreselection(false);
    QVERIFY(!selection()->sugarPreselection());
    QVERIFY(!m_customizations->commonCustomization(Type::Sugar));
    // The pre-selection no longer exists here, so the call has to cope with a missing object.
    m_customizations->setCommonCustomizationStep(Type::Sugar, 1);
}

// The accessor follows the sugar pre-selection and reports its changes. Each change must be
// reported once, however often the pre-selection was announced and also after it was replaced.
void TestBridgeCustomizations::commonCustomizationModifiedOncePerChange()
{
    DirectSelectionSettings *const direct = configuration()->generalSettings()->directSelectionSettings();
    direct->setUseSugarPreselection(false);
    direct->setUseSugarPreselection(true);
    Core *const sugar = selection()->sugarPreselection();
    QVERIFY(sugar);
    // A new accessor, and the same pre-selection announced several times.
    auto *const accessor = create<KioCustomizations>();
    // If each announcement added a connection to the same object, one change would be reported
    // several times below instead of once.
    for (int i = 0; i < 3; ++i)
        emit selection()->sugarPreselectionChanged();
    // The argument type is not registered: the signal is counted directly.
    QList<Type> spy;
    connect(accessor, &KioCustomizations::commonCustomizationModified, this, [&spy](Type type) { spy.append(type); });
    // Sets 2 if 1 is chosen and 1 otherwise, so that the value really changes.
    sugar->setCurrentChoiceIndex(sugar->currentChoiceIndex() == 1 ? 2 : 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first(), Type::Sugar);
    spy.clear();
    // A change of availability counts as a modification as well, not just a new choice.
    sugar->setIsAvailable(!sugar->isAvailable());
    QCOMPARE(spy.count(), 1);

    // A replaced pre-selection: the new one is followed.
    spy.clear();
    direct->setUseSugarPreselection(false);
    direct->setUseSugarPreselection(true);
    Core *const replaced = selection()->sugarPreselection();
    QVERIFY(replaced);
    replaced->setCurrentChoiceIndex(replaced->currentChoiceIndex() == 1 ? 2 : 1);
    // The list was emptied before the pre-selection was replaced, so this single entry comes from
    // the new choice, and the replacement itself has added none.
    QCOMPARE(spy.count(), 1);
    // Ends the connection that writes into the local list before the setting is changed once more
    // and the list goes out of scope.
    delete accessor;
    direct->setUseSugarPreselection(false);
}

// Unloads the group and calls the accessor's methods one after the other: each must return without
// a result and leave one warning. The group is loaded again at the end.
void TestBridgeCustomizations::withoutConfiguration()
{
    Core standalone(Core::Tea, QStringLiteral("Tea"), 3, 1, 1, 0.0f, 0, Core::DosageAdjustment, Core::IconLevel, 0, 0);
    QVERIFY(m_environment->unloadGroup());
    LogCatcher log;
    QVERIFY(!m_customizations->customization(cid(1)));
    QVERIFY(!m_customizations->addCustomization(KioCustomizations::Customization(), rid(1)));
    m_customizations->updateCustomization(cid(1), KioCustomizations::Customization());
    m_customizations->deleteCustomization(cid(1));
    QVERIFY(!m_customizations->adjustment(aid(1)));
    QVERIFY(!m_customizations->addAdjustment(KioCustomizations::Adjustment(), cid(1), rid(1)));
    m_customizations->updateAdjustment(aid(1), KioCustomizations::Adjustment());
    m_customizations->deleteAdjustment(aid(1));
    QVERIFY(!m_customizations->powderMinLimits(aid(1)));
    QVERIFY(!m_customizations->powderMaxLimits(aid(1)));
    // Called directly on the helper, past the accessor, to show that it checks for a configuration
    // by itself.
    conv::CustomizationsHelper::deleteCustomizationImp(cid(1));
    QString const notLoaded = QStringLiteral("Configuration is not loaded. Operation canceled.");
    // Ten calls on the accessor and one on the helper, with one line each; a method that checked
    // twice or not at all would change the sum.
    QCOMPARE(logged(log, notLoaded, LogLevel::Warning, Log::Global), 11);
    // The lines name the function that logged them. The helper appears once, for the direct call,
    // so the accessor's own deletion had already stopped before reaching it.
    QCOMPARE(log.count(QStringLiteral("deleteCustomizationImp(kio::CustomizationDbId)")), 1);
    QCOMPARE(
        log.count(QStringLiteral("bridge::products::Customizations::customization(kio::CustomizationDbId) const")), 1);

    // The conversion goes on without configuration, with the soft assertion and no adjustments.
    KioCustomizations::Customization const kio
        = conv::CustomizationConverter::coreCustomizationToKioCustomization(standalone);
    QCOMPARE(kio.name, QStringLiteral("Tea"));
    QVERIFY(kio.adjustments.empty());
    // A different text from the one counted above: the conversion reports the missing
    // configuration but still returns a value, as the members come from the customisation itself
    // and just the adjustments need the recipes.
    QCOMPARE(log.count(QStringLiteral("Configuration is not loaded. Abort.")), 1);
    QVERIFY(m_environment->loadFirstGroup());
}

// Supplies main() with an application object for the test class. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBridgeCustomizations)
#include "tst_bridgecustomizations.moc"
