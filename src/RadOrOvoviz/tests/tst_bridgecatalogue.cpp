/*
 * Runs the bridge's canister, category, filter and cup accessors against a loaded configuration
 * group and an open machine database. What they return is compared with the core's objects, and
 * what they store with rows read straight from the database files. The slots share one
 * environment, one canister accessor and one category accessor, and run in the order of their
 * declaration, each starting from the state the former ones left. Tests of refused stores install
 * SQL triggers that abort a write, then check that memory and file both kept the old values. The
 * last slot unloads the group to see how each accessor answers without one.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "FileSystemFixture.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "Path.h"
#include "bridge/Bridge.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/Categories.h"
#include "bridge/products/Cups.h"
#include "bridge/products/Filters.h"
#include "configuration/Configuration.h"
#include "configuration/CupType.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/MachineDatabase.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "product/Category.h"
#include "product/Product.h"
#include "product/ProductFilter.h"
#include "recipes/PowderLevel.h"

#include <QDir>
#include <QImage>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

using kio::products::AnyCategoryId;
using KioCanisters = kio::products::Canisters;
using KioCategories = kio::products::Categories;
using LogicalIngredient = KioCanisters::LogicalIngredient;
using bridge::products::LogicalIngredientConverter;

namespace bridgecatalogue {

// The identifiers are unsigned, so a negative core id would wrap: -1 would become 4294967295.
// Callers sort out objects without an id before they convert, as categoryList does.
kio::CategoryDbId cid(int id) { return kio::CategoryDbId(static_cast<std::uint32_t>(id)); }
kio::CanisterDbId canid(int id) { return kio::CanisterDbId(static_cast<std::uint32_t>(id)); }

} // namespace bridgecatalogue

using namespace bridgecatalogue;

// Canisters, categories, filters and cups on the fixture's loaded group and the real machine.
class TestBridgeCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void logicalIngredients_data();
    void logicalIngredients();
    void ingredientsWithoutCounterpart();
    void canisterList();
    void levelsAndCalibrations();
    void refusedCalibrationsKeepTheCanisters();
    void refusedLevelsKeepTheCanisters_data();
    void refusedLevelsKeepTheCanisters();
    void canisterImagesAndAllergens();
    void splitString_data();
    void splitString();

    void categoryList();
    void updateAddRemove();
    void titleTranslationsRefused_data();
    void titleTranslationsRefused();
    void categoryStoresRefused_data();
    void categoryStoresRefused();
    void displayedCategories();
    void subCategories_data();
    void subCategories();
    void categoryImagesAndConfig();
    void noCategoryLeftBehind();

    void filters();
    void turrets();

    // Stays behind the other slots, as it takes away the group whose canisters, categories and
    // products they work on.
    void withoutConfiguration();

private:
    // The null pointer only carries the interface's type into createImp. A test may hold the
    // result in a unique_ptr although a parent is given: a QObject deleted early takes itself out
    // of its parent's children.
    template <typename Interface> Interface *create()
    {
        return m_environment->bridge().productsFactory->createImp(static_cast<Interface *>(nullptr), &m_parent);
    }
    // Reads the file beside the core's connection, so it shows what was really stored and not what
    // memory holds. The trimming removes the line end, which lets single values be compared
    // directly.
    QString sql(QString const &statement) const
    {
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    Configuration *configuration() const { return gCoreEnv->configuration(); }
    bool runOnGroup(QStringList const &statements) const { return m_environment->runOnGroup(statements); }
    // The settings half of a level, which lives in the group file; the content lives in the
    // machine database. The columns come joined by bars in this order, for instance
    // "1|0|321|4000", and the tests compare that text or cut it by position, so the order matters.
    QString storedLevel(int canisterId) const
    {
        return sql(QStringLiteral("SELECT pl_empty_check_enabled, pl_level_sensor_enabled, pl_empty_threshold, "
                                  "pl_weight_when_full FROM Canister WHERE id_canister = %1")
                       .arg(canisterId));
    }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    QTemporaryDir m_machineFolder;
    QObject m_parent;
    // Created once in initTestCase and used by most slots. They outlive the group that was loaded
    // then: withoutConfiguration calls them after it is unloaded.
    KioCanisters *m_canisters = nullptr;
    KioCategories *m_categories = nullptr;
};

// The environment comes first, since the accessors come from its bridge, and the group is loaded
// before a slot asks for the configuration. A failure here makes Qt Test skip the other slots, so
// they use the members without checking them.
void TestBridgeCatalogue::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
    m_canisters = create<KioCanisters>();
    m_categories = create<KioCategories>();
    // The machine database in a folder of the test's own.
    zttools::envvar::EnvVars::EncryptedMachine.set(false);
    // Encryption is switched off before the database is opened, because the level tests read its
    // file through sqliteshell.
    QVERIFY(m_machineFolder.isValid());
    QVERIFY(gCoreEnv->machine()->machineDatabase()->open(
        m_machineFolder.filePath(QStringLiteral("machine")), AbstractDatabase::CreateIfMissing));
}

void TestBridgeCatalogue::cleanupTestCase() { m_environment.reset(); }

// One row for each pair that converts in both directions, "none" included: 37 in all, the number
// that ingredientsWithoutCounterpart expects of the converter. A new pair needs a row here and a
// higher count there. The enumerators travel as int, which a test column takes without a metatype
// declaration.
void TestBridgeCatalogue::logicalIngredients_data()
{
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("api");
    struct Pair
    {
        char const *name;
        Canister::LogicalCanisterId core;
        LogicalIngredient api;
    };
    using L = LogicalIngredient;
    for (Pair const &pair :
        std::initializer_list<Pair> { { "barley", Canister::BarleyCanister, L::Barley },
            { "biscotto", Canister::BiscottoCanister, L::Biscotto },
            { "chamomile", Canister::ChamomileCanister, L::Chamomile },
            { "chocolate", Canister::ChocolateCanister, L::Chocolate },
            { "cioccolatino", Canister::CioccolatinoCanister, L::Cioccolatino },
            { "decaffeinated", Canister::DecaffeinatedCanister, L::Decaffeinated },
            { "dry sugar", Canister::SugarCanister, L::DrySugar },
            { "espresso", Canister::EspressoCanister, L::Espresso },
            { "espresso 2", Canister::Espresso2Canister, L::Espresso2 },
            { "espresso TSI", Canister::EspressoTSICanister, L::EspressoTSI },
            { "generic instant", Canister::GenericInstantCanister, L::GenericInstant },
            { "generic instant 2", Canister::GenericInstantCanister2, L::GenericInstant2 },
            { "generic instant 3", Canister::GenericInstantCanister3, L::GenericInstant3 },
            { "ginseng", Canister::GinsengCanister, L::Ginseng },
            { "instant coffee", Canister::InstantCoffeeCanister, L::InstantCoffee },
            { "instant sugar", Canister::InstantSugarCanister, L::InstantSugar },
            { "irish", Canister::IrishCanister, L::Irish }, { "madelein", Canister::MadeleinCanister, L::Madelein },
            { "milk", Canister::MilkCanister, L::Milk }, { "nut", Canister::NutCanister, L::Nut },
            { "roast and ground", Canister::RoastAndGroundCanister, L::RoastAndGround },
            { "roast and ground 2", Canister::RoastAndGround2Canister, L::RoastAndGround2 },
            { "soup", Canister::SoupCanister, L::Soup },
            { "syrup caramel", Canister::SyrupCaramelCanister, L::SyrupCaramel },
            { "syrup generic 1", Canister::SyrupGeneric1Canister, L::SyrupGeneric1 },
            { "syrup generic 2", Canister::SyrupGeneric2Canister, L::SyrupGeneric2 },
            { "syrup hazelnut", Canister::SyrupHazelnutCanister, L::SyrupHazelnut },
            { "syrup vanilla", Canister::SyrupVanillaCanister, L::SyrupVanilla },
            { "tea", Canister::TeaCanister, L::Tea }, { "topping oreo", Canister::ToppingOreoCanister, L::ToppingOreo },
            { "topping vermicelly", Canister::ToppingVermicellyCanister, L::ToppingVermicelly },
            { "accessory 1", Canister::UpsellingAccessory1Canister, L::UpsellingAccessory1 },
            { "accessory 2", Canister::UpsellingAccessory2Canister, L::UpsellingAccessory2 },
            { "accessory 3", Canister::UpsellingAccessory3Canister, L::UpsellingAccessory3 },
            { "lid", Canister::UpsellingLidCanister, L::UpsellingLid },
            { "vanilla", Canister::VanillaCanister, L::Vanilla }, { "none", Canister::NoCanister, L::NoCanister } })
        QTest::newRow(pair.name) << int(pair.core) << int(pair.api);
}

// Both directions are checked for each pair, so two core values mapped to one external value would
// show up when converting back.
void TestBridgeCatalogue::logicalIngredients()
{
    QFETCH(int, core);
    QFETCH(int, api);
    QCOMPARE(int(LogicalIngredientConverter::toExternalOrThrow(Canister::LogicalCanisterId(core))), api);
    QCOMPARE(int(LogicalIngredientConverter::toInternalOrThrow(LogicalIngredient(api))), core);
}

// The external enumeration has values that no core canister stands for. For these the optional
// form answers empty and the throwing form raises invalid_argument.
void TestBridgeCatalogue::ingredientsWithoutCounterpart()
{
    QCOMPARE(LogicalIngredientConverter::convertibleInternalValues().size(), std::size_t(37));
    QCOMPARE(LogicalIngredientConverter::convertibleExternalValues().size(), std::size_t(37));
    for (LogicalIngredient const api : { LogicalIngredient::Chokyccino, LogicalIngredient::FreshMilk }) {
        QVERIFY(!LogicalIngredientConverter::toInternalOpt(api));
        QVERIFY_EXCEPTION_THROWN(LogicalIngredientConverter::toInternalOrThrow(api), std::invalid_argument);
    }
    // A plain try block, because the text of the exception is checked and not just its type.
    // CanisterCount has the value 37, one of the numbers that convert to nothing, and the message
    // must name it.
    try {
        LogicalIngredientConverter::toExternalOrThrow(Canister::CanisterCount);
        QFAIL("no exception");
    } catch (std::invalid_argument const &error) {
        QVERIFY2(QByteArray(error.what()).startsWith("Invalid internal enum value 37 ("), error.what());
    }
}

// Logical-id order; ingredient, presence, syrup group and allergens from the core canister.
void TestBridgeCatalogue::canisterList()
{
    // The last canister in logical-id order is given a known ingredient text and allergen list
    // before the accessor is asked, so the values compared at the end can only come from the core
    // object as it is now.
    PhysicalMachine *const machine = configuration()->physicalMachine();
    QList<Canister *> const core = machine->canistersByLogicalId();
    QVERIFY(core.size() >= 2);
    Canister *const milk = core.last();
    Canister::LogicalCanisterId const logical = milk->logicalId();
    QString const allergens = milk->allergenic();
    milk->setIngredient(QStringLiteral("Milk powder"));
    milk->setAllergenic(QStringLiteral("milk, soy,,nuts,"));

    auto const list = m_canisters->canisters();
    QCOMPARE(list.size(), std::size_t(core.size()));
    for (int index = 0; index < core.size(); ++index) {
        KioCanisters::Canister const &value = list.at(std::size_t(index));
        QCOMPARE(value.id.get(), std::uint32_t(core.at(index)->dbId()));
        QCOMPARE(value.name, core.at(index)->name());
        QCOMPARE(value.isSyrup, core.at(index)->isSyrupCanister());
        QCOMPARE(value.isAvailable, core.at(index)->isAvailable());
        // Presence is asked of the machine by logical id; it is a separate answer from the
        // canister's own availability.
        QCOMPARE(value.isPresent, machine->canisterByType(core.at(index)->logicalId()) != nullptr);
        // A canister with the logical id NoCanister is listed too, but without an ingredient, so
        // the optional has to be tested before it is read.
        QCOMPARE(value.ingredient.has_value(), core.at(index)->logicalId() != Canister::NoCanister);
        if (value.ingredient)
            QCOMPARE(int(value.ingredient->logicalIngredient),
                int(LogicalIngredientConverter::toExternalOrThrow(core.at(index)->logicalId())));
    }
    KioCanisters::Canister const &last = list.back();
    // "milk, soy,,nuts," gives four pieces: the blank before soy and the empty piece between two
    // commas are kept, while the last comma adds nothing.
    QCOMPARE(last.allergens, (std::vector<QString> { "milk", " soy", "", "nuts" }));
    if (last.ingredient)
        QCOMPARE(last.ingredient->text, QStringLiteral("Milk powder"));
    // The allergen text goes back to what it was, since the canister object is shared with the
    // slots that follow.
    milk->setAllergenic(allergens);
    QCOMPARE(logical, milk->logicalId());
}

// Follows a level through the accessor and back. The settings go to the canister's row of the
// group file, the content to the machine database, and the calibrations to the machine database as
// well. Each part sets core values, calls the accessor, then compares both the core object and the
// stored row.
void TestBridgeCatalogue::levelsAndCalibrations()
{
    Machine *const machine = gCoreEnv->machine();
    Canister *const canister = configuration()->physicalMachine()->canistersByLogicalId().first();
    PowderLevel *const level = canister->threshold();
    QVERIFY(level);
    level->setWeightWhenFull(5000);
    // The core counts tenths of a gram and the accessor whole grams, cut and not rounded: 129 is
    // read as 12.
    level->setCurrentDecimalGrams(129);
    auto const levels = m_canisters->levels();
    QCOMPARE(levels.front().id.get(), std::uint32_t(canister->dbId()));
    QCOMPARE(levels.front().currentGrams, 12);
    QCOMPARE(levels.front().weightWhenFull, 5000);

    KioCanisters::CanisterLevel edit = levels.front();
    edit.emptyCheckEnabled = !edit.emptyCheckEnabled;
    edit.levelSensorEnabled = !edit.levelSensorEnabled;
    edit.gramsEmptyThreshold = 321;
    edit.weightWhenFull = 4000;
    // The content cannot be set through setLevels: 999 is ignored and the core still holds 129
    // afterwards.
    edit.currentGrams = 999;
    // An id that no canister has is put first in the list, to show that it is passed over and that
    // the entry behind it is still applied.
    KioCanisters::CanisterLevel unknown = edit;
    unknown.id = canid(987654);
    m_canisters->setLevels({ unknown, edit });
    QCOMPARE(level->gramsEmptyTreshold(), 321);
    QCOMPARE(level->weightWhenFull(), 4000);
    QCOMPARE(level->emptyCheckEnabled(), edit.emptyCheckEnabled);
    QCOMPARE(level->currentDecimalGrams(), 129);
    // The settings are stored in the canister's row of the group.
    QCOMPARE(storedLevel(canister->dbId()),
        QStringLiteral("%1|%2|321|4000").arg(int(edit.emptyCheckEnabled)).arg(int(edit.levelSensorEnabled)));
    // Stored at once, judged in the machine database's file.
    QString const file = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    QString const stored
        = QStringLiteral("SELECT Canister_dGrams FROM Canister_Level WHERE Canister_ID = %1").arg(canister->dbId());
    QCOMPARE(sqliteshell::run(file, stored).trimmed(), QStringLiteral("129"));
    // A full weight below the content caps it, and the capped content is stored.
    edit.weightWhenFull = 10;
    m_canisters->setLevels({ edit });
    QCOMPARE(level->currentDecimalGrams(), 100);
    QCOMPARE(sqliteshell::run(file, stored).trimmed(), QStringLiteral("100"));

    auto calibrations = m_canisters->calibrations();
    QCOMPARE(calibrations.size(), levels.size());
    QCOMPARE(calibrations.front().calibrationMin, canister->calibrationMin());
    calibrations.front().calibrationMin = 17;
    calibrations.front().calibrationMax = 1717;
    KioCanisters::CanisterCalibration unknownCalibration = calibrations.front();
    unknownCalibration.id = canid(987654);
    m_canisters->setCalibrations({ unknownCalibration, calibrations.front() });
    // Memory is overwritten with other values before the load, so 17 and 1717 can only have come
    // from the database.
    canister->setCalibrationMin(1);
    canister->setCalibrationMax(2);
    QVERIFY(machine->machineDatabase()->loadCanisterCalibration(canister));
    QCOMPARE(canister->calibrationMin(), 17);
    QCOMPARE(canister->calibrationMax(), 1717);

    // An empty list still stores every canister's calibration.
    canister->setCalibrationMin(18);
    m_canisters->setCalibrations({});
    // The same way of proving it: 18 was set in memory only, and comes back after 1 has replaced
    // it, so the call with the empty list must have stored it.
    canister->setCalibrationMin(1);
    QVERIFY(machine->machineDatabase()->loadCanisterCalibration(canister));
    QCOMPARE(canister->calibrationMin(), 18);
}

// The calibrations are stored all together or not at all. The first canister is given a new
// calibration while the row of the last one is refused; the first must then show 21 and 2121
// again, in memory and in the database.
void TestBridgeCatalogue::refusedCalibrationsKeepTheCanisters()
{
    Machine *const machine = gCoreEnv->machine();
    Canister *const canister = configuration()->physicalMachine()->canistersByLogicalId().first();
    canister->setCalibrationMin(21);
    canister->setCalibrationMax(2121);
    // Stores the 21 and 2121 just set as the starting point, using the rule that an empty list
    // stores what the canisters hold.
    m_canisters->setCalibrations({});
    // The machine database refuses the last canister's calibration row from now on: the first one's row,
    // stored before it, must not stay either.
    Canister const *const refusedCanister = configuration()->physicalMachine()->canistersByLogicalId().last();
    // With a single canister the refused row and the edited one would be the same, and nothing
    // would be stored before the refusal.
    QVERIFY(refusedCanister->logicalId() != canister->logicalId());
    QSqlQuery query(machine->machineDatabase()->db());
    QString const when = QStringLiteral(" WHEN NEW.logical_id = %1 ").arg(int(refusedCanister->logicalId()));
    // Two triggers, so the store is refused whether it inserts a new row or updates an existing
    // one. The condition on the logical id lets the rows of the other canisters through.
    QStringList const refuse
        = { QStringLiteral("CREATE TRIGGER refuse_calibration_insert BEFORE INSERT ON Canister_Calibration") + when
                  + QStringLiteral("BEGIN SELECT RAISE(ABORT, 'refused'); END"),
              QStringLiteral("CREATE TRIGGER refuse_calibration_update BEFORE UPDATE ON Canister_Calibration") + when
                  + QStringLiteral("BEGIN SELECT RAISE(ABORT, 'refused'); END") };
    for (QString const &statement : refuse)
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    // A failing check returns from the slot at once; the guard still drops the triggers, which
    // would otherwise refuse the stores of later slots.
    auto const dropTriggers = qScopeGuard([machine] {
        QSqlQuery drop(machine->machineDatabase()->db());
        drop.exec(QStringLiteral("DROP TRIGGER refuse_calibration_insert"));
        drop.exec(QStringLiteral("DROP TRIGGER refuse_calibration_update"));
    });

    auto calibrations = m_canisters->calibrations();
    calibrations.front().calibrationMin = 33;
    calibrations.front().calibrationMax = 3333;
    LogCatcher log;
    // Only the first canister is in the list, yet the refusal of the last one's row matters,
    // because the call stores the calibration of each canister.
    m_canisters->setCalibrations({ calibrations.front() });
    QCOMPARE(log.count(QStringLiteral("The calibrations were not stored"), int(LogLevel::Error)), 1);
    QCOMPARE(canister->calibrationMin(), 21);
    QCOMPARE(canister->calibrationMax(), 2121);
    // What the machine database holds is what the canister shows.
    QVERIFY(machine->machineDatabase()->loadCanisterCalibration(canister));
    QCOMPARE(canister->calibrationMin(), 21);
    QCOMPARE(canister->calibrationMax(), 2121);
}

// A level is spread over two files, and either may refuse its part: the settings row in the group,
// or the content row in the machine database. Each row of this table refuses one, and the other
// file must not keep the new value either.
void TestBridgeCatalogue::refusedLevelsKeepTheCanisters_data()
{
    QTest::addColumn<bool>("groupRefuses");
    QTest::newRow("canister row refused") << true;
    QTest::newRow("content row refused") << false;
}

// A refused store leaves the level as both files hold it; the other entries of the list are stored.
void TestBridgeCatalogue::refusedLevelsKeepTheCanisters()
{
    QFETCH(bool, groupRefuses);
    Machine *const machine = gCoreEnv->machine();
    QList<Canister *> const canisters = configuration()->physicalMachine()->canistersByLogicalId();
    Canister *const refused = canisters.first();
    Canister *const accepted = canisters.last();
    QVERIFY(refused != accepted && refused->threshold() && accepted->threshold());
    // Both canisters start from a full weight of 3000 grams and a content of 2500 tenths, which is
    // 250 grams. The later full weight of 200 grams lies below that, so the edit touches the
    // settings and the content at once.
    for (Canister *const canister : { refused, accepted }) {
        canister->threshold()->setWeightWhenFull(3000);
        canister->threshold()->setCurrentDecimalGrams(2500);
    }
    // Handing the current levels straight back writes them to both files, which gives the later
    // comparisons a known stored state.
    m_canisters->setLevels(m_canisters->levels());
    PowderLevel *const level = refused->threshold();
    QString const groupBefore = storedLevel(refused->dbId());
    QString const machineFile = machine->machineDatabase()->fileInfoConst().absoluteFilePath();
    QString const content
        = QStringLiteral("SELECT Canister_dGrams FROM Canister_Level WHERE Canister_ID = %1").arg(refused->dbId());
    QCOMPARE(sqliteshell::run(machineFile, content).trimmed(), QStringLiteral("2500"));

    // %1 appears twice, in the trigger's name and as its event, giving names such as
    // refuse_level_INSERT. The first arg call fills %1 to %3 in one pass and leaves %4 for the
    // canister's id. As the condition names that id, the rows of other canisters are still
    // accepted.
    QString const trigger = QStringLiteral("CREATE TRIGGER refuse_level_%1 BEFORE %1 ON %2 WHEN NEW.%3 = %4 "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QStringList statements;
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE") }) {
        statements.append(groupRefuses
                ? trigger.arg(event, QStringLiteral("Canister"), QStringLiteral("id_canister")).arg(refused->dbId())
                : trigger.arg(event, QStringLiteral("Canister_Level"), QStringLiteral("Canister_ID"))
                      .arg(refused->dbId()));
    }
    QStringList const drops
        = { QStringLiteral("DROP TRIGGER refuse_level_INSERT"), QStringLiteral("DROP TRIGGER refuse_level_UPDATE") };
    // Each trigger is created over the connection of the file it guards: the group's through the
    // environment, the machine database's through its own handle.
    if (groupRefuses) {
        QVERIFY(m_environment->runOnGroup(statements));
    } else {
        QSqlQuery query(machine->machineDatabase()->db());
        for (QString const &statement : qAsConst(statements))
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    // The guard holds references to locals declared before it, which live until it has run. It has
    // to take the same branch as the creation, because the triggers exist in one of the two files
    // only.
    auto const dropTriggers = qScopeGuard([&] {
        if (groupRefuses) {
            m_environment->runOnGroup(drops);
            return;
        }
        QSqlQuery drop(machine->machineDatabase()->db());
        for (QString const &statement : drops)
            drop.exec(statement);
    });

    // Each entry is changed and not just the refused one, so the list mixes a canister that must
    // stay as it was with others that must take the new values.
    auto entries = m_canisters->levels();
    for (KioCanisters::CanisterLevel &entry : entries) {
        entry.emptyCheckEnabled = !entry.emptyCheckEnabled;
        entry.levelSensorEnabled = !entry.levelSensorEnabled;
        entry.gramsEmptyThreshold = 77;
        // Below the content: the content is capped as well.
        entry.weightWhenFull = 200;
    }
    // The values in memory are noted just before the call, since the flags depend on what earlier
    // slots left.
    bool const emptyCheck = level->emptyCheckEnabled();
    bool const sensor = level->levelSensorEnabled();
    int const threshold = level->gramsEmptyTreshold();
    LogCatcher log;
    m_canisters->setLevels(entries);
    // Exactly one line is expected, which names the refused canister; the others in the list are
    // stored without an error.
    QCOMPARE(
        log.count(
            QStringLiteral(": The level of canister %1 was not stored: it keeps its previous one").arg(refused->dbId()),
            int(LogLevel::Error)),
        1);
    QCOMPARE(level->emptyCheckEnabled(), emptyCheck);
    QCOMPARE(level->levelSensorEnabled(), sensor);
    QCOMPARE(level->gramsEmptyTreshold(), threshold);
    // Full weight and content are back at the starting values, although the edit would have
    // lowered them to 200 grams and 2000 tenths.
    QCOMPARE(level->weightWhenFull(), 3000);
    QCOMPARE(level->currentDecimalGrams(), 2500);
    QCOMPARE(storedLevel(refused->dbId()), groupBefore);
    QCOMPARE(sqliteshell::run(machineFile, content).trimmed(), QStringLiteral("2500"));
    // The accepted canister holds and stores its new level.
    QCOMPARE(accepted->threshold()->weightWhenFull(), 200);
    QCOMPARE(accepted->threshold()->gramsEmptyTreshold(), 77);
    // Cutting from the third field on leaves out the two flags, whose values depend on earlier
    // slots.
    QCOMPARE(storedLevel(accepted->dbId()).section(QLatin1Char('|'), 2), QStringLiteral("77|200"));
}

// The encoded pictures are compared with the columns of the canister's row. The paths must name
// files that carry the canister's id, as in "brand_5_" or "image_5_" for id 5, and the first
// picture's file must exist once its path has been asked for.
void TestBridgeCatalogue::canisterImagesAndAllergens()
{
    int const id = configuration()->physicalMachine()->canistersByLogicalId().first()->dbId();
    QCOMPARE(QString::fromLatin1(m_canisters->getFirstImageBase64(canid(id))),
        sql(QStringLiteral("SELECT brand_source FROM Canister WHERE id_canister = %1").arg(id)));
    QCOMPARE(QString::fromLatin1(m_canisters->getSecondImageBase64(canid(id))),
        sql(QStringLiteral("SELECT second_image_source FROM Canister WHERE id_canister = %1").arg(id)));
    QVERIFY(m_canisters->getFirstImagePath(canid(id)).fileName().startsWith(QStringLiteral("brand_%1_").arg(id)));
    QVERIFY(m_canisters->getSecondImagePath(canid(id)).fileName().startsWith(QStringLiteral("image_%1_").arg(id)));
    QVERIFY(m_canisters->getFirstImagePath(canid(id)).exists());
    QCOMPARE(m_canisters->getGlobalAllergens(), configuration()->generalSettings()->globalAllergensInfo());
    QVERIFY(!m_canisters->getGlobalAllergens().isEmpty());
}

// The rows fix the splitting rule: pieces are neither trimmed nor dropped when empty, but nothing
// follows a last comma. An empty text therefore gives no piece and a lone comma gives one empty
// piece. A zero character ends its piece, and the characters up to the next comma are lost: "ab",
// zero, "cd,ef" gives "ab" and "ef".
void TestBridgeCatalogue::splitString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one") << "milk" << QStringList { "milk" };
    QTest::newRow("two") << "milk,soy" << QStringList { "milk", "soy" };
    QTest::newRow("blank kept") << "milk, soy" << QStringList { "milk", " soy" };
    QTest::newRow("two commas") << "milk,,soy" << QStringList { "milk", "", "soy" };
    QTest::newRow("trailing comma") << "milk,soy," << QStringList { "milk", "soy" };
    QTest::newRow("leading comma") << ",milk" << QStringList { "", "milk" };
    QTest::newRow("only a comma") << "," << QStringList { "" };
    QTest::newRow("non-ASCII") << QStringLiteral(u"lait \u00e9cr\u00e9m\u00e9,noix")
                               << QStringList { QStringLiteral(u"lait \u00e9cr\u00e9m\u00e9"), "noix" };
    QTest::newRow("zero cuts the piece") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd,ef")
                                         << QStringList { "ab", "ef" };
}

void TestBridgeCatalogue::splitString()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    // Called on the implementing class itself, as a static function, so this test depends on no
    // canister data.
    std::vector<QString> const split = bridge::products::Canisters::splitString(text);
    QCOMPARE(QStringList(split.begin(), split.end()), pieces);
}

// Compares the accessor's map with the categories the core loads. Those with a negative database
// id have no identifier outside and share a single key, so the map can be smaller than the list:
// five loaded categories, two of them without id, make four entries.
void TestBridgeCatalogue::categoryList()
{
    auto const all = m_categories->categories();
    QList<Category *> const loaded = configuration()->getAllCategories(false);
    int displayed = 0;
    int withoutId = 0;
    for (Category const *category : loaded) {
        // Left out before the conversion to an unsigned id, and counted for the size check below.
        if (category->dbId() < 0) {
            ++withoutId;
            continue;
        }
        KioCategories::Category const &value = all.at(AnyCategoryId(cid(category->dbId())));
        QCOMPARE(value.name, category->title());
        QCOMPARE(value.isDisplayed, category->isDisplayed());
        QCOMPARE(value.displayIndex.has_value(), category->isDisplayed());
        QCOMPARE(int(value.type), category->categoryType());
        QCOMPARE(int(value.products.size()), category->productsId().size());
        // The display index counts the displayed categories only, in the order in which the core
        // loads them, starting at 0.
        if (category->isDisplayed())
            QCOMPARE(int(*value.displayIndex), displayed++);
    }
    // The list returned by getAllCategories belongs to the caller. The checks above still read
    // from it, so it is deleted only here; its size is used once more, which does not touch the
    // deleted objects.
    qDeleteAll(loaded);
    QCOMPARE(all.size(), std::size_t(loaded.size() - withoutId + (withoutId > 0 ? 1 : 0)));
    QCOMPARE(all.count(AnyCategoryId()), std::size_t(withoutId > 0 ? 1 : 0));
    // The key without id sorts first.
    if (withoutId)
        QVERIFY(!all.begin()->first.id);
    QVERIFY(AnyCategoryId() < AnyCategoryId(cid(0)));
    QVERIFY(AnyCategoryId(cid(3)) < AnyCategoryId(cid(7)));
    QVERIFY(AnyCategoryId() == AnyCategoryId());
}

// Takes a category through its whole life: an existing one is edited, a copy of it is added under
// a new id, then removed. An accessor of the test's own is used, so the spy sees the signals of
// these calls alone.
void TestBridgeCatalogue::updateAddRemove()
{
    std::unique_ptr<KioCategories> categories(create<KioCategories>());
    QSignalSpy changed(categories.get(), &KioCategories::changed);
    auto const before = categories->categories();
    // The entry without id sorts first when there is one, so it is stepped over; the dereferenced
    // id below needs a key that has one.
    auto const first = std::next(before.begin(), before.count(AnyCategoryId()) ? 1 : 0);
    KioCategories::Category edit = first->second;
    edit.name = QStringLiteral("Edited title");
    edit.rows = 4;
    edit.columns = 3;
    edit.uuid = QStringLiteral("category-uuid");
    // A product list may hold places without a product. The empty entry has to come back in its
    // position, along with the id before it.
    edit.products = { kio::ProductDbId(5u), nonstd::nullopt };
    categories->updateCategory(first->first, edit);
    // At least one signal is asked for, without fixing how many an operation may send.
    QVERIFY(changed.count() >= 1);
    QString const row = sql(QStringLiteral("SELECT title, uuid FROM Product_Category WHERE product_category_id = %1")
                                .arg(first->first.id->get()));
    QVERIFY2(row.contains(QLatin1String("Edited title")), qPrintable(row));
    auto const edited = categories->categories().at(first->first);
    QCOMPARE(edited.name, edit.name);
    QCOMPARE(int(edited.rows), 4);
    QCOMPARE(edited.uuid, edit.uuid);
    QCOMPARE(edited.products, edit.products);

    // Added: last in the displayed-categories record.
    changed.clear();
    // The copy still carries the edited category's uuid, which is removed here so that the two do
    // not share one.
    KioCategories::Category added = edit;
    added.name = QStringLiteral("Added category");
    added.isDisplayed = true;
    added.uuid.reset();
    auto const id = categories->addCategory(added);
    QVERIFY(id);
    QVERIFY(changed.count() >= 1);
    auto const withAdded = categories->categories();
    QCOMPARE(withAdded.at(AnyCategoryId(*id)).name, added.name);
    // Entries without a display index are skipped; the new category must hold the highest index of
    // those that have one.
    int lastIndex = -1;
    for (auto const &entry : withAdded) {
        if (entry.second.displayIndex)
            lastIndex = std::max(lastIndex, int(*entry.second.displayIndex));
    }
    QCOMPARE(int(*withAdded.at(AnyCategoryId(*id)).displayIndex), lastIndex);

    // An unknown type throws before anything changes.
    KioCategories::Category wrong = added;
    wrong.type = KioCategories::Type(9);
    QVERIFY_EXCEPTION_THROWN(categories->updateCategory(AnyCategoryId(*id), wrong), std::invalid_argument);

    changed.clear();
    categories->removeCategory(*id);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(categories->categories().count(AnyCategoryId(*id)), std::size_t(0));
    QCOMPARE(sql(QStringLiteral("SELECT count(*) FROM Product_Category WHERE product_category_id = %1").arg(id->get())),
        QStringLiteral("0"));
    // Removing an id that does not exist has to pass without an exception.
    categories->removeCategory(cid(987654));
}

void TestBridgeCatalogue::titleTranslationsRefused_data()
{
    QTest::addColumn<bool>("add");
    QTest::newRow("update") << false;
    QTest::newRow("add") << true;
}

// Titles whose translations the group refuses: no category row is added or rewritten, with one Error line.
void TestBridgeCatalogue::titleTranslationsRefused()
{
    // The title and its translations are stored together: when the translations are refused, the
    // new title must not remain either. The same edit is sent once as an update and once as an
    // addition, with the rows of the table noted beforehand.
    QFETCH(bool, add);
    std::unique_ptr<KioCategories> categories(create<KioCategories>());
    auto const before = categories->categories();
    auto const first = std::next(before.begin(), before.count(AnyCategoryId()) ? 1 : 0);
    QString const rows
        = sql(QStringLiteral("SELECT product_category_id, title FROM Product_Category ORDER BY product_category_id"));
    KioCategories::Category value = first->second;
    value.name = QStringLiteral("Refused title");
    kio::Translation translation;
    translation.language = QLocale::German;
    translation.text = QStringLiteral("Abgelehnter Titel");
    value.translations = { translation };
    // Refusing the inserts of translations is enough here, because the German text is new to the
    // table.
    QVERIFY(runOnGroup({ QStringLiteral("CREATE TRIGGER refuse_titles BEFORE INSERT ON Typed_Strings_Translations "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END") }));
    LogCatcher log;
    if (add)
        QVERIFY(!categories->addCategory(value));
    else
        categories->updateCategory(first->first, value);
    // Dropped before the comparisons, so that one of them failing does not leave the group
    // refusing translations.
    QVERIFY(runOnGroup({ QStringLiteral("DROP TRIGGER refuse_titles") }));
    QCOMPARE(log.count(QStringLiteral("The name's translations were not stored"), int(LogLevel::Error)), 1);
    QCOMPARE(sql(QStringLiteral("SELECT product_category_id, title FROM Product_Category ORDER BY "
                                "product_category_id")),
        rows);
    auto const after = categories->categories();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.at(first->first).name, first->second.name);
    // The German text is searched for in the whole table, as a translation left without its
    // category would not show in the category list.
    QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM Typed_Strings_Translations WHERE typed_strings_translation = "
                                "'Abgelehnter Titel'")),
        QStringLiteral("0"));
}

// An operation may write to two tables: the category's own row, and the Configuration row that
// records which categories are displayed. Each row of this table refuses one of them. The test
// picks the operation by the row's name, so renaming a row can change what it runs, and a name it
// does not know ends up in the configuration branch.
void TestBridgeCatalogue::categoryStoresRefused_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("error");
    QString const row = QStringLiteral("BEFORE UPDATE ON Product_Category");
    QString const display = QStringLiteral("BEFORE UPDATE ON Configuration");
    QTest::newRow("update: the category's row") << row << "The category was not stored, it is left as it was";
    QTest::newRow("update: the display") << display
                                         << "The displayed categories were not stored, they are left as they were";
    QTest::newRow("add") << display << "The displayed categories were not stored, the category is not added";
    QTest::newRow("remove") << display << "was not removed, it is left as it was";
    QTest::newRow("displayed categories")
        << display << "The displayed categories were not stored, they are left as they were";
    QTest::newRow("configuration") << display << "The categories configuration was not stored, it is left as it was";
}

// A store the group refuses: the categories, their display and configuration stay as the file holds them, with
// one Error line and, for an addition, no identifier.
void TestBridgeCatalogue::categoryStoresRefused()
{
    QFETCH(QString, trigger);
    QFETCH(QString, error);
    QString const tag = QString::fromLatin1(QTest::currentDataTag());
    // Turns the categories into lines such as "7 Coffee 1 2x3", for id, name, displayed, rows and
    // columns. They can be compared in one step, and a difference is readable in the test's
    // output. A category without id is written as -1.
    auto const describe = [](std::map<AnyCategoryId, KioCategories::Category> const &all) {
        QStringList lines;
        for (auto const &entry : all) {
            lines << QStringLiteral("%1 %2 %3 %4x%5")
                         .arg(entry.first.id ? int(entry.first.id->get()) : -1)
                         .arg(entry.second.name)
                         .arg(entry.second.isDisplayed)
                         .arg(entry.second.rows)
                         .arg(entry.second.columns);
        }
        return lines;
    };
    // Two queries in one text, covering both tables the operations write to, so one comparison
    // afterwards judges the whole stored state.
    QString const rows = QStringLiteral("SELECT * FROM Product_Category ORDER BY 1; SELECT categories_displayed FROM "
                                        "Configuration ORDER BY 1");
    QString const stored = sql(rows);
    auto const before = m_categories->categories();
    KioCategories::Config const config = m_categories->config();
    // The removal needs an identifier, so the first entry that has one is chosen.
    auto const first
        = std::find_if(before.begin(), before.end(), [](auto const &entry) { return entry.first.id.has_value(); });
    QVERIFY(first != before.end());

    // The table's text supplies timing, event and table, which makes for instance "CREATE TRIGGER
    // refuse_category BEFORE UPDATE ON Configuration BEGIN ...".
    QVERIFY(runOnGroup({ QStringLiteral("CREATE TRIGGER refuse_category %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(trigger) }));
    LogCatcher log;
    KioCategories::Category value = first->second;
    // A changed row count alters the category's own row and a switched display flag alters the
    // displayed-categories record, so an update has something to write in both places and reaches
    // whichever trigger is set.
    value.rows = static_cast<std::uint8_t>(value.rows + 1);
    value.isDisplayed = !value.isDisplayed;
    if (tag.startsWith(QLatin1String("update"))) {
        m_categories->updateCategory(first->first, value);
    } else if (tag == QLatin1String("add")) {
        value.name = QStringLiteral("Refused category");
        QVERIFY(!m_categories->addCategory(value));
    } else if (tag == QLatin1String("remove")) {
        m_categories->removeCategory(*first->first.id);
    } else if (tag == QLatin1String("displayed categories")) {
        m_categories->setDisplayedCategories({});
    } else {
        // Changed in both the row count and the enabled flag, the two values compared with the
        // earlier configuration at the end.
        KioCategories::Config changed = config;
        changed.rows = static_cast<std::uint8_t>(config.rows + 1);
        changed.enabled = !config.enabled;
        m_categories->setConfig(changed);
    }
    QVERIFY(runOnGroup({ QStringLiteral("DROP TRIGGER refuse_category") }));
    QCOMPARE(log.count(error, int(LogLevel::Error)), 1);
    // First the file, then what the accessor answers: both must be as before the call.
    QCOMPARE(sql(rows), stored);
    QCOMPARE(describe(m_categories->categories()), describe(before));
    QCOMPARE(m_categories->config().rows, config.rows);
    QCOMPARE(m_categories->config().enabled, config.enabled);
}

// setDisplayedCategories takes a set of keys, not an order. The positions come from the order of
// the category list, and a category missing from the set is hidden.
void TestBridgeCatalogue::displayedCategories()
{
    auto const all = m_categories->categories();
    std::vector<AnyCategoryId> keys;
    for (auto const &entry : all) {
        if (entry.first.id)
            keys.push_back(entry.first);
    }
    QVERIFY(keys.size() >= 2);
    // Reversed and repeated keys: the list order counts, not theirs.
    m_categories->setDisplayedCategories({ keys.back(), keys.front(), keys.back() });
    auto const shown = m_categories->categories();
    QCOMPARE(int(*shown.at(keys.front()).displayIndex), 0);
    QCOMPARE(int(*shown.at(keys.back()).displayIndex), 1);
    // Visits the keys between the first and the last, which were not in the list; with just two
    // keys it checks nothing.
    for (std::size_t index = 1; index + 1 < keys.size(); ++index)
        QVERIFY(!shown.at(keys.at(index)).isDisplayed);

    m_categories->setDisplayedCategories({});
    for (auto const &entry : m_categories->categories())
        QVERIFY(!entry.second.isDisplayed);
    // Ends with each category that has an id displayed, which is the state the following slots
    // start from.
    m_categories->setDisplayedCategories(keys);
    for (auto const &key : keys)
        QVERIFY(m_categories->categories().at(key).isDisplayed);
}

// The expected lists follow from the five categories built in subCategories. Without a root, the
// top level holds each displayed category that has an id: 1, 2 and 3. Once category 1 is a root,
// the cold products move beneath it, so the top level is 1 and 3 and the root holds 2. A category
// of another type has nothing beneath it.
void TestBridgeCatalogue::subCategories_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("rootShown");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("top without root") << "none" << false << QList<int> { 1, 2, 3 };
    QTest::newRow("top with root") << "none" << true << QList<int> { 1, 3 };
    QTest::newRow("root") << "root" << true << QList<int> { 2 };
    QTest::newRow("other with id") << "beverage" << true << QList<int>();
}

void TestBridgeCatalogue::subCategories()
{
    QFETCH(QString, parent);
    QFETCH(bool, rootShown);
    QFETCH(QList<int>, expected);
    using T = KioCategories::Type;
    auto make = [](T type, bool displayed) {
        KioCategories::Category category;
        category.type = type;
        category.isDisplayed = displayed;
        return category;
    };
    // The categories are made by hand, so the result does not depend on the loaded group. The
    // entry without id and the hidden category 4 belong in none of the results; an entry without
    // id would show up as -1.
    std::map<AnyCategoryId, KioCategories::Category> all {
        { AnyCategoryId(), make(T::BeverageType, true) },
        { AnyCategoryId(cid(1)), make(rootShown ? T::RootType : T::BeverageType, true) },
        { AnyCategoryId(cid(2)), make(T::ColdProductType, true) },
        { AnyCategoryId(cid(3)), make(T::BeverageType, true) },
        { AnyCategoryId(cid(4)), make(T::ColdProductType, false) },
    };
    // The key without id, together with AnyType, asks for the top level.
    std::pair<AnyCategoryId, KioCategories::Category> const chosen = parent == QLatin1String("none")
        ? std::make_pair(AnyCategoryId(), make(T::AnyType, true))
        : parent == QLatin1String("root") ? std::make_pair(AnyCategoryId(cid(1)), make(T::RootType, true))
                                          : std::make_pair(AnyCategoryId(cid(3)), make(T::BeverageType, true));
    QList<int> ids;
    for (auto const &entry : m_categories->subCategories(chosen, all))
        ids.append(entry.first.id ? int(entry.first.id->get()) : -1);
    QCOMPARE(ids, expected);
}

// Reads the picture, path and hash of categories, replaces one picture, then changes the
// categories configuration and puts it back.
void TestBridgeCatalogue::categoryImagesAndConfig()
{
    auto const all = m_categories->categories();
    // The key without id sorts first, so the last entry is one that has an id.
    kio::CategoryDbId const id = *std::prev(all.end())->first.id;
    QCOMPARE(QString::fromLatin1(m_categories->getImageBase64(id)),
        sql(QStringLiteral("SELECT image FROM Product_Category WHERE product_category_id = %1").arg(id.get())));
    QVERIFY(m_categories->getImagePath(id).exists());
    // Each category answers its own stored hash.
    QString const hashOf = QStringLiteral("SELECT image_hash FROM Product_Category WHERE product_category_id = %1");
    // The hashes are kept by id, to show later that a new picture changes the hash of its own
    // category alone.
    QMap<quint32, QString> hashes;
    for (auto const &entry : all) {
        if (!entry.first.id)
            continue;
        quint32 const each = entry.first.id->get();
        hashes.insert(each, m_categories->getImageHash(*entry.first.id));
        QVERIFY(!hashes.value(each).isEmpty());
        QCOMPARE(hashes.value(each), sql(hashOf.arg(each)));
    }
    // With one category only, the check that the others keep their hash would test nothing.
    QVERIFY(hashes.size() > 1);
    LogCatcher log;
    // An unknown id gives a null string and one Error line. Without a configuration the answer is
    // an empty string that is not null, as withoutConfiguration checks, so the two cases can be
    // told apart.
    QVERIFY(m_categories->getImageHash(cid(987654)).isNull());
    QCOMPARE(log.count(
                 QStringLiteral("Returning empty hash for the image linked to the category id:"), int(LogLevel::Error)),
        1);

    // Setting the image: a file that is no image is refused, a picture in the temporary folder taken and stored.
    QDir().mkpath(Path::instance()->tempPath());
    QString const refused = Path::instance()->tempPath() + QStringLiteral("category.txt");
    QString const accepted = Path::instance()->tempPath() + QStringLiteral("category.png");
    QVERIFY(FileSystemFixture::writeFile(refused, "no picture"));
    QVERIFY(FileSystemFixture::writeFile(
        accepted, QByteArray::fromBase64(ConfigurationGroupFixture::pictureBase64(2).toLatin1())));
    QString const image
        = QStringLiteral("SELECT image FROM Product_Category WHERE product_category_id = %1").arg(id.get());
    QString const storedBefore = sql(image);
    log.clear();
    m_categories->setImagePath(id, QFileInfo(refused));
    QCOMPARE(log.count(QStringLiteral("Image file refused"), int(LogLevel::Warning)), 1);
    QCOMPARE(sql(image), storedBefore);
    m_categories->setImagePath(id, QFileInfo(accepted));
    QString const storedAfter = sql(image);
    QVERIFY(storedAfter != storedBefore);
    // The decoded pictures are compared by size and not byte by byte, so the test does not require
    // the stored encoding to equal the file's.
    QCOMPARE(QImage::fromData(QByteArray::fromBase64(storedAfter.toLatin1())).size(),
        QImage::fromData(QByteArray::fromBase64(ConfigurationGroupFixture::pictureBase64(2).toLatin1())).size());
    // The new image's hash is answered at once; the other categories keep theirs.
    QString const changed = m_categories->getImageHash(id);
    QVERIFY(changed != hashes.value(id.get()));
    QCOMPARE(changed, sql(hashOf.arg(id.get())));
    for (auto it = hashes.cbegin(); it != hashes.cend(); ++it) {
        if (it.key() != id.get())
            QCOMPARE(m_categories->getImageHash(cid(int(it.key()))), it.value());
    }
    QFile::remove(refused);
    QFile::remove(accepted);

    KioCategories::Config const before = m_categories->config();
    // The values stand in the order enabled, rows, columns; 3 and 7 differ, so swapped dimensions
    // would be noticed.
    m_categories->setConfig({ !before.enabled, 3, 7 });
    KioCategories::Config const after = m_categories->config();
    QCOMPARE(after.enabled, !before.enabled);
    QCOMPARE(int(after.rows), 3);
    QCOMPARE(int(after.columns), 7);
    m_categories->setConfig(before);
}

// Every operation deletes the categories it loaded.
void TestBridgeCatalogue::noCategoryLeftBehind()
{
    // Loaded categories are children of the configuration, so one that an operation forgot to
    // delete raises this count.
    int const before = configuration()->findChildren<Category *>().size();
    auto const all = m_categories->categories();
    kio::CategoryDbId const id = *std::prev(all.end())->first.id;
    // Repeated, so a category left behind by one call would add up over the rounds.
    for (int round = 0; round < 5; ++round) {
        m_categories->categories();
        m_categories->getImageHash(id);
        m_categories->updateCategory(AnyCategoryId(id), all.at(AnyCategoryId(id)));
    }
    // Objects released with deleteLater go only when their deferred-delete event is delivered. No
    // event loop runs inside a slot, so the events are sent by hand before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(gCoreEnv->configuration()->findChildren<Category *>().size(), before);
}

// Gives the first filter a known property and each product the Energetic role, hides one product
// and reads the filters. The filter must then list the products in the core's order, without the
// hidden one.
void TestBridgeCatalogue::filters()
{
    std::unique_ptr<kio::products::Filters> accessor(create<kio::products::Filters>());
    QList<ProductFilter *> const core = configuration()->productFilterList();
    QVERIFY(!core.isEmpty());
    ProductFilter *const filter = core.first();
    int const property = filter->property();
    filter->setProperty(3 + 32);
    Product *const hidden = configuration()->products().first();
    bool const shown = hidden->isDisplayed();
    // The bit is added to the roles a product already has, so those stay set.
    for (Product *product : configuration()->products())
        product->setProductAttributeRole(product->productAttributeRole() | Product::Energetic);
    hidden->setIsDisplayed(false);
    auto const list = accessor->filters();
    // The result is already taken, so the product and the filter are restored before the first
    // check that could end the slot early.
    hidden->setIsDisplayed(shown);
    filter->setProperty(property);

    QCOMPARE(list.size(), std::size_t(core.size()));
    kio::products::Filters::Filter const &first = list.front();
    std::vector<kio::ProductDbId> expected;
    for (Product const *product : configuration()->products()) {
        // Being hidden does not take a snack out of the list, so the expected list keeps the
        // product if it is one.
        if (product != hidden || hidden->productType() == Product::SnackType)
            expected.emplace_back(std::uint32_t(product->dbId()));
    }
    QCOMPARE(first.products, expected);
    QCOMPARE(first.name, filter->name());
    QCOMPARE(*first.property, 3 + 32);
    QCOMPARE(*first.position, filter->filterPosition());
    QVERIFY(first.isAvailable && first.displayed && first.translations);
    QVERIFY(QFileInfo::exists(first.imagePath));
}

// The accessor answers with two places, one per turret, and a place stays empty when no cup type
// has the id that the machine settings name. The fixture's first cup type is lent the id of turret
// 1 for one call to fill that place.
void TestBridgeCatalogue::turrets()
{
    std::unique_ptr<kio::products::Cups> cups(create<kio::products::Cups>());
    auto const none = cups->turrets();
    QCOMPARE(none.size(), std::size_t(2));
    int const turret1 = configuration()->machineSettings()->cupTypeIdInTurretN(true);
    CupType *const cupType = configuration()->cupTypes().first();
    int const id = cupType->dbId();
    int const quantity = cupType->maximumQuantity();
    if (turret1 < 0)
        QSKIP("the fixture's turret 1 names no cup type id");
    // The first place may be filled beforehand only if the cup type already has that id.
    QVERIFY(!none.at(0) || cupType->dbId() == turret1);
    cupType->setDbId(turret1);
    cupType->setMaximumQuantity(300);
    auto const loaded = cups->turrets();
    // Put back before the comparisons, since the cup type belongs to the shared configuration.
    cupType->setDbId(id);
    cupType->setMaximumQuantity(quantity);
    QCOMPARE(loaded.size(), std::size_t(2));
    QVERIFY(loaded.at(0));
    // The quantity comes back in eight bits: 300 - 256 = 44.
    QCOMPARE(int(loaded.at(0)->maximumQuantity), 44);
    // The second place is filled as well just when both turrets name the same cup type.
    QCOMPARE(loaded.at(1).has_value(), configuration()->machineSettings()->cupTypeIdInTurretN(false) == turret1);
}

// Each accessor has to cope with a group that is not loaded: reads answer empty, writes do
// nothing, and a warning with the method's signature is logged. The first part makes the calls,
// the last part looks for the signatures among the caught lines.
void TestBridgeCatalogue::withoutConfiguration()
{
    QVERIFY(m_environment->unloadGroup());
    std::unique_ptr<kio::products::Filters> filters(create<kio::products::Filters>());
    std::unique_ptr<kio::products::Cups> cups(create<kio::products::Cups>());
    LogCatcher log;
    QVERIFY(m_canisters->levels().empty());
    // One default entry, so the call has something to store and still has to stop at the missing
    // configuration.
    m_canisters->setLevels({ {} });
    QVERIFY(m_canisters->calibrations().empty());
    m_canisters->setCalibrations({});
    QVERIFY(m_canisters->canisters().empty());
    QVERIFY(m_canisters->getFirstImageBase64(canid(1)).isNull());
    QVERIFY(m_canisters->getSecondImageBase64(canid(1)).isNull());
    QCOMPARE(m_canisters->getGlobalAllergens(), QString());
    QCOMPARE(m_canisters->getFirstImagePath(canid(1)).filePath(), QString());
    QVERIFY(m_categories->categories().empty());
    m_categories->updateCategory({}, {});
    QVERIFY(!m_categories->addCategory({}));
    m_categories->removeCategory(cid(1));
    m_categories->setDisplayedCategories({});
    QVERIFY(m_categories->getImageBase64(cid(1)).isNull());
    QString const hash = m_categories->getImageHash(cid(1));
    // Empty but not null, unlike the pictures above, which are null.
    QVERIFY(hash.isEmpty() && !hash.isNull());
    m_categories->setImagePath(cid(1), QFileInfo(QStringLiteral("/tmp/x.png")));
    KioCategories::Config const config = m_categories->config();
    QVERIFY(!config.enabled && config.rows == 0 && config.columns == 0);
    m_categories->setConfig({ true, 1, 1 });
    QVERIFY(filters->filters().empty());
    QVERIFY(cups->turrets().empty());
    QStringList const lines = log.messages().filter(QStringLiteral("Configuration is not loaded. Operation canceled."));
    // The signatures are matched as parts of a line, with "const" added for some of the methods
    // without arguments. A further operation needs a call above and its signature here.
    for (char const *signature :
        { "Canisters::levels() const", "Canisters::setLevels(", "Canisters::calibrations() const",
            "Canisters::setCalibrations(", "Canisters::canisters() const", "Canisters::getFirstImageBase64(",
            "Canisters::getSecondImageBase64(", "Canisters::getGlobalAllergens() const",
            "Categories::categories() const", "Categories::updateCategory(", "Categories::addCategory(",
            "Categories::removeCategory(", "Categories::setDisplayedCategories(", "Categories::getImageBase64(",
            "Categories::getImageHash(", "Categories::setImagePath(", "Categories::config() const",
            "Categories::setConfig(", "Filters::filters() const", "Cups::turrets() const" })
        QVERIFY2(!lines.filter(QString::fromLatin1(signature)).isEmpty(), signature);
    // The group is loaded again, so the environment is left as the other slots had it.
    QVERIFY(m_environment->loadFirstGroup());
}

QTEST_MAIN(TestBridgeCatalogue)
#include "tst_bridgecatalogue.moc"
