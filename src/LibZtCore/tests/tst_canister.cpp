/*
 * Checks Canister alone and together with the pumps, powder level and nutritional entries attached
 * to it: texts and classifications derived from ids, change signals, pump links, copying and entry
 * order. The cases work on plain objects, except where a result depends on the configuration or
 * the hardware settings, for which a RecipeFixture is built. fill() and ids() write and read
 * entries in one compact text form, so that a list's order and its display indexes can be compared
 * in a single check.
 */
#include "PhysicalMachineBuilder.h"
#include "RecipeFixture.h"

#include "configuration/PhysicalMachine.h"
#include "product/NutritionalInformation.h"
#include "recipes/Canister.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Lists the entries in their current order, so "3@0" in first place means that the entry with id 3
// and display index 0 comes first.
QStringList ids(Canister const &canister)
{
    QStringList result;
    for (NutritionalInformation const *entry : canister.nutritionalInformationList())
        result << QStringLiteral("%1@%2").arg(entry->id()).arg(entry->displayIndex());
    return result;
}

// Entries given as id@displayIndex.
void fill(Canister &canister, QStringList const &entries)
{
    for (QString const &text : entries) {
        // The name repeats the whole text, so "3@0" gives id 3 and the name "Entry 3@0", which
        // copy() uses to recognise an entry.
        auto *entry = new NutritionalInformation(
            text.section('@', 0, 0).toInt(), 1, QStringLiteral("g"), QStringLiteral("Entry ") + text);
        entry->setDisplayIndex(text.section('@', 1, 1).toInt());
        // The canister takes the entry over and releases it later, so nothing is deleted here.
        canister.addNutritionalInformation(entry);
    }
}

} // namespace

class TestCanister : public QObject
{
    Q_OBJECT

private slots:
    void logicalIdTexts_data();
    void logicalIdTexts();
    void genericSyrupNames_data();
    void genericSyrupNames();
    void outputs_data();
    void outputs();
    void classifications();
    void setters();
    void pumpLinks();
    void pumpsAreGuarded();
    void copy();
    void nutritionalListEditing();
    void sortById();
    void sortByDisplayOrder();
};

void TestCanister::logicalIdTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");

    // The position in the list is the numeric id, so the order must follow the enum. Some texts
    // appear twice because two ids share them: "Sugar" at 7 and 19, "Vanilla" at 10 and 22.
    QStringList const keys { "Nothing", "Coffee Beans", "Milk", "Chocolate", "Coffee Roast & Ground", "Instant Coffee",
        "Tea", "Sugar", "Soup", "Coffee Beans 2", "Vanilla", "Generic Instant", "Coffee Roast & Ground 2", "Barley",
        "Ginseng", "Chamomile", "Nut", "Irish", "Decaff", "Sugar", "Generic Instant 2", "Generic Instant 3", "Vanilla",
        "Caramel", "Coffee TSI", "Hazelnut", "Topping Vermicelly", "Topping Oreo", "Upselling Accessory 1",
        "Upselling Accessory 2", "Upselling Accessory 3", "Upselling Lid", "Syrup Generic 1", "Syrup Generic 2",
        "Biscotto", "Cioccolatino", "Madelein" };
    // valueToKey() returns null for a number without an enumerator, so each id from 0 to 36 needs
    // one to get a row name.
    QMetaEnum const meta = QMetaEnum::fromType<Canister::LogicalCanisterId>();
    for (int id = 0; id < keys.size(); ++id)
        QTest::newRow(meta.valueToKey(id)) << id << keys.at(id);
    // The count is the first number past the 37 keys and is no canister itself. It gets the same
    // fallback text as a negative or a far too large id.
    QTest::newRow("CanisterCount") << 37 << "Not Code";
    QTest::newRow("-1") << -1 << "Not Code";
    QTest::newRow("1000") << 1000 << "Not Code";
}

void TestCanister::logicalIdTexts()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    auto const logicalId = static_cast<Canister::LogicalCanisterId>(id);
    QCOMPARE(Canister::logicalIdToTranslationKey(logicalId), key);
    QCOMPARE(Canister::LogicalIdToString(logicalId), key); // no catalogue: the key itself
    // The property and the member function must give the same text as the static lookups above.
    Canister canister;
    canister.setLogicalId(logicalId, true);
    QCOMPARE(canister.property("readableId").toString(), key);
    QCOMPARE(canister.humanReadableLogicalId(), key);
}

void TestCanister::genericSyrupNames_data()
{
    // The two flags separate the conditions: a canister's own name replaces the generic text only
    // when an environment exists and its configuration is loaded. The second syrup has no canister
    // in any row, so its generic text stays.
    QTest::addColumn<bool>("environment");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    QTest::newRow("no core environment") << false << false << "Syrup Generic 1"
                                         << "Syrup Generic 2";
    QTest::newRow("configuration not loaded") << true << false << "Syrup Generic 1"
                                              << "Syrup Generic 2";
    QTest::newRow("configuration canister") << true << true << "Mint"
                                            << "Syrup Generic 2";
}

void TestCanister::genericSyrupNames()
{
    QFETCH(bool, environment);
    QFETCH(bool, loaded);
    // Held outside the block below, because the static lookups at the end need the environment to
    // be alive still.
    std::unique_ptr<RecipeFixture> fixture;
    if (environment) {
        fixture = std::make_unique<RecipeFixture>(CoreEnvironment::NoCoreModule);
        PhysicalMachine *physical = fixture->configuration()->physicalMachine();
        QVERIFY(physicalmachinebuilder::addPump(physical, InputsOutputs::Instant1Pump));
        Canister *mint = physicalmachinebuilder::addCanister(
            physical, InputsOutputs::IOSyrup1Output, InputsOutputs::Instant1Pump, Canister::SyrupGeneric1Canister);
        QVERIFY(mint);
        mint->setName(QStringLiteral("Mint"));
        // The named canister is already in place here, so the row with false proves that a
        // configuration not yet loaded is ignored, not merely empty.
        fixture->configuration()->setLoaded(loaded);
    }
    QTEST(Canister::logicalIdToTranslationKey(Canister::SyrupGeneric1Canister), "first");
    QTEST(Canister::LogicalIdToString(Canister::SyrupGeneric1Canister), "first");
    QTEST(Canister::logicalIdToTranslationKey(Canister::SyrupGeneric2Canister), "second");
}

void TestCanister::outputs_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("boiler"); // of the main pump; -1 without a pump
    QTest::addColumn<bool>("soluble");
    QTest::addColumn<bool>("roastAndGround");
    QTest::addColumn<bool>("grinder");
    // For the rows 51 to 58 the index is the output minus 50, so 56 gives 6. Output 63 gives 9,
    // and 255 marks an output without an index, which then also shows up in the type text.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("type");

    QTest::newRow("51") << 51 << 1 << true << false << false << 1 << "Canister 1";
    QTest::newRow("55 on the espresso boiler") << 55 << 0 << true << false << false << 5 << "Canister 5";
    // The same output is roast and ground on boiler 0 but an ordinary canister on boiler 1: the
    // output alone does not decide.
    QTest::newRow("56 on the espresso boiler") << 56 << 0 << true << true << false << 6 << "R&G";
    QTest::newRow("56 on the instant boiler") << 56 << 1 << true << false << false << 6 << "Canister 6";
    QTest::newRow("58 without a pump") << 58 << -1 << true << false << false << 8 << "Canister 8";
    QTest::newRow("59 on the espresso boiler") << 59 << 0 << false << false << true << 255 << "B2C";
    QTest::newRow("60 on the espresso boiler") << 60 << 0 << false << false << true << 255 << "B2C";
    // Without a pump on the espresso boiler, output 59 is no grinder, and its text falls back to
    // the index 255.
    QTest::newRow("59 without a pump") << 59 << -1 << false << false << false << 255 << "Canister 255";
    QTest::newRow("61") << 61 << 0 << false << false << false << 255 << "Canister 255";
    QTest::newRow("62") << 62 << 0 << false << false << false << 255 << "Canister 255";
    QTest::newRow("63") << 63 << 0 << true << false << false << 9 << "Canister 9";
    QTest::newRow("64") << 64 << 0 << false << false << false << 255 << "Canister 255";
    QTest::newRow("50") << 50 << 0 << false << false << false << 255 << "Canister 255";
}

void TestCanister::outputs()
{
    QFETCH(int, output);
    QFETCH(int, boiler);
    auto const uuid = static_cast<InputsOutputs::InputsOutputsUUID>(output);
    Canister canister;
    // A false result is accepted for IOSoluble1Output alone, which fits a setter that reports a
    // change and a canister that starts on that output.
    QVERIFY(canister.setPhysicalOutput(uuid) || output == InputsOutputs::IOSoluble1Output);
    // Declared after the canister and therefore destroyed first, so the canister briefly outlives
    // its pump; pumpsAreGuarded() covers that case.
    Pump pump;
    if (boiler >= 0) {
        pump.setBoiler(boiler);
        canister.setPump(&pump);
    }
    QTEST(canister.isSoluble(), "soluble");
    QTEST(canister.isRoastAndGround(), "roastAndGround");
    QTEST(canister.isGrinderCanister(), "grinder");
    QTEST(Canister::physicalOutputToIndex(uuid), "index");
    QTEST(canister.canisterTypeToString(), "type");
}

void TestCanister::classifications()
{
    Canister canister(Canister::EspressoTSICanister, QStringLiteral("Beans"), 80, 120, InputsOutputs::IOEspresso1Output,
        Canister::EspressoGroup, 200, 500, Canister::MotorType220V);
    QVERIFY(canister.isEspressoCanister());
    QVERIFY(!canister.isDrySugarCanister());
    QVERIFY(!canister.isSyrupCanister());
    QVERIFY(canister.is220VCanister());
    QVERIFY(canister.isTossaniCanister());
    QVERIFY(!canister.isFakeLidCanister());
    QCOMPARE(canister.calibrationMin(), 80);
    QCOMPARE(canister.calibrationSpeedMax(), 500);
    QCOMPARE(canister.color(), QStringLiteral("#00ffff"));
    // The suffix keeps both sides float; 0.32 as a double is a different value.
    QCOMPARE(canister.doseConversionFactor(), 0.32f);
    // Neither id is a constructor argument, and -1 is what they read until they are set.
    QCOMPARE(canister.productId(), -1);
    QCOMPARE(canister.dbId(), -1);

    // The answers follow the current group, not the one given at construction: each change of
    // group moves the canister into another class.
    canister.setCanisterGroup(Canister::SugarGroup);
    QVERIFY(canister.isDrySugarCanister());
    canister.setCanisterGroup(Canister::SyrupGroup);
    QVERIFY(canister.property("isSyrupCanister").toBool());
    canister.setCanisterGroup(static_cast<Canister::CanisterGroupId>(7)); // kept, compared with nothing
    QCOMPARE(int(canister.canisterGroup()), 7);
    QVERIFY(!canister.isEspressoCanister() && !canister.isDrySugarCanister() && !canister.isSyrupCanister());
    // The lid is recognised by its logical id; the group is still the unknown 7 at this point.
    canister.setLogicalId(Canister::UpsellingLidCanister, false);
    QVERIFY(canister.isFakeLidCanister());

    // Without hardware settings the default speed ranges read 0.
    Canister plain;
    // These limits belong to the canister itself and have values from the start, unlike the
    // default ranges checked next.
    QCOMPARE(plain.calibrationSpeedMin(), 150);
    QCOMPARE(plain.calibrationSpeedMax(), 600);
    QCOMPARE(plain.defaultSpeedCalibrationMin(), 0);
    {
        // The same canister that read 0 now reads 150, so the default ranges are looked up at the
        // time of the call and not stored at construction. The fixture goes away with the block.
        RecipeFixture fixture(CoreEnvironment::NoCoreModule);
        QCOMPARE(plain.defaultSpeedCalibrationMin(), 150);
        QCOMPARE(plain.defaultSpeedCalibrationMax(), 600);
        QCOMPARE(plain.defaultSpeedCalibrationMinRG(), 380);
        QCOMPARE(plain.defaultSpeedCalibrationMaxRG(), 870);
        QCOMPARE(plain.defaultSpeedCalibrationMinExpVol(), 0);
        QCOMPARE(plain.defaultSpeedCalibrationMaxExpVol(), 25);
    }
}

void TestCanister::setters()
{
    Canister canister;
    QSignalSpy logicalId(&canister, &Canister::logicalIdChanged);
    canister.setLogicalId(Canister::MilkCanister, false); // stored silently
    QCOMPARE(canister.logicalId(), Canister::MilkCanister);
    QCOMPARE(logicalId.count(), 0);
    // Writing through the property does announce the change, in contrast to the silent call above.
    QVERIFY(canister.setProperty("logicalId", int(Canister::TeaCanister)));
    QCOMPARE(logicalId.count(), 1);

    QSignalSpy color(&canister, &Canister::colorChanged);
    // The setter returns whether the value changed, and the second call with the same colour
    // neither returns true nor emits.
    QVERIFY(canister.setColor(QStringLiteral("#ff0000")));
    QVERIFY(!canister.setColor(QStringLiteral("#ff0000")));
    QCOMPARE(color.count(), 1);

    QSignalSpy visible(&canister, &Canister::isVisibleChanged);
    // A new canister is visible already, so setting true changes nothing.
    QVERIFY(!canister.setIsVisible(true));
    QVERIFY(canister.setIsVisible(false));
    QCOMPARE(canister.property("isVisible").toInt(), 0);
    QCOMPARE(visible.count(), 1);

    QVERIFY(canister.setCalibrationMin(70));
    QVERIFY(!canister.setCalibrationMin(70));
    QVERIFY(canister.setCalibrationSpeedMax(900));
    QVERIFY(!canister.setCalibrationSpeedMax(900));

    QSignalSpy motor(&canister, &Canister::motorTypeChanged);
    canister.setmotorType(Canister::MotorTypePwm);
    canister.setmotorType(Canister::MotorTypePwm);
    QCOMPARE(motor.count(), 1);

    // The translated texts write the plain ones.
    QSignalSpy ingredient(&canister, &Canister::ingredientChanged);
    QVERIFY(canister.setProperty("translatedIngredient", QStringLiteral("Milk powder")));
    QCOMPARE(canister.ingredient(), QStringLiteral("Milk powder"));
    QVERIFY(canister.setProperty("translatedAllergenic", QStringLiteral("Lactose")));
    QCOMPARE(canister.allergenic(), QStringLiteral("Lactose"));
    // The text was already stored through the translated property, so this call must not emit and
    // the count stays at 1.
    canister.setIngredient(QStringLiteral("Milk powder"));
    QCOMPARE(ingredient.count(), 1);
    canister.setName(QStringLiteral("Milk"));
    // No translation is loaded, so the translated name is the name itself.
    QCOMPARE(canister.translatedName(), QStringLiteral("Milk"));
}

void TestCanister::pumpLinks()
{
    Pump mixer(InputsOutputs::Instant1Pump, QStringLiteral("Mixer"), InputsOutputs::IOSoluble1Output,
        Pump::SolubWithSolubBoilerCycle, InputsOutputs::NoInput, 0, 0, 1, Pump::Magenta);
    // The cold cycle is what sends this pump to the canister's cold link; both pumps are added
    // through the same addCanister().
    Pump cold(InputsOutputs::ColdWaterStill1, QStringLiteral("Cold"), InputsOutputs::NoInput, Pump::ColdCycle,
        InputsOutputs::NoInput, 0, 0, 1, Pump::Magenta);
    Canister canister;
    QSignalSpy pumpChanged(&canister, &Canister::pumpChanged);
    QSignalSpy coldChanged(&canister, &Canister::pumpColdChanged);

    QVERIFY(mixer.addCanister(&canister));
    QVERIFY(cold.addCanister(&canister));
    QCOMPARE(canister.pump(), &mixer);
    QCOMPARE(canister.pumpOfType(Canister::MainPump), &mixer);
    QCOMPARE(canister.pumpOfType(Canister::ColdPump), &cold);
    // A value outside the two known pump types gives null and not the main pump.
    QCOMPARE(canister.pumpOfType(static_cast<Canister::PumpType>(2)), nullptr);
    QCOMPARE(canister.pumpLogicalId(), InputsOutputs::Instant1Pump);
    QCOMPARE(canister.pumpColdLogicalId(), InputsOutputs::ColdWaterStill1);
    QVERIFY(canister.hasColdWaterPump());
    QCOMPARE(pumpChanged.count(), 1);
    QCOMPARE(coldChanged.count(), 1);
    QCOMPARE(canister.property("pump").value<Pump *>(), &mixer);

    // A null main pump: the pointer goes, the id stays, nothing is announced.
    canister.setPump(nullptr);
    QCOMPARE(canister.pump(), nullptr);
    QCOMPARE(canister.pumpLogicalId(), InputsOutputs::Instant1Pump);
    QCOMPARE(pumpChanged.count(), 1);

    // Links the main pump again, so that resetPumpPointer() has a pointer to drop.
    canister.setPump(&mixer);
    canister.resetPumpPointer();
    QCOMPARE(canister.pump(), nullptr);
    QVERIFY(!canister.hasColdWaterPump());
    // The reset treats the two links differently: the main pump's id survives, while the cold id
    // returns to NoPump and is announced, taking the count from 1 to 2.
    QCOMPARE(canister.pumpLogicalId(), InputsOutputs::Instant1Pump);
    QCOMPARE(canister.pumpColdLogicalId(), InputsOutputs::NoPump);
    QCOMPARE(coldChanged.count(), 2);

    canister.setPumpCold(nullptr); // always announced
    QCOMPARE(coldChanged.count(), 3);
}

void TestCanister::pumpsAreGuarded()
{
    Canister canister;
    auto pump = std::make_unique<Pump>();
    // The canister counts as roast and ground only through its pump's boiler, so the answer shows
    // whether the pump is still reached.
    pump->setBoiler(InputsOutputs::EspressoBoiler);
    canister.setPhysicalOutput(InputsOutputs::IOSoluble7Output);
    pump->addCanister(&canister);
    QVERIFY(canister.isRoastAndGround());
    pump.reset();
    // The destroyed pump reads as none.
    QCOMPARE(canister.pump(), nullptr);
    QVERIFY(!canister.isRoastAndGround());

    // And a destroyed canister as none in its pump.
    Pump mixer;
    auto listed = std::make_unique<Canister>();
    listed->setColor(QStringLiteral("#123456"));
    mixer.addCanister(listed.get());
    // The pump takes its colour from its listed canister and falls back to white once that
    // canister is gone.
    QCOMPARE(mixer.color(), QStringLiteral("#123456"));
    listed.reset();
    QCOMPARE(mixer.color(), QStringLiteral("white"));
    QVERIFY(mixer.constCanisters().isEmpty());
}

void TestCanister::copy()
{
    Pump mixer;
    Pump cold;
    cold.setCycle(Pump::ColdCycle);
    Canister source(Canister::ChocolateCanister, QStringLiteral("Choco"), 90, 110, InputsOutputs::IOSoluble3Output,
        Canister::NoGroup, 160, 610, Canister::MotorTypePwm);
    source.setDbId(12);
    source.setProductId(4);
    source.setSourceBrand(QUrl(QStringLiteral("image://brand/4")));
    // Set only to show that the copy does not take this image over, unlike the brand image.
    source.setSourceImage(QUrl(QStringLiteral("image://second/4")));
    source.setIngredient(QStringLiteral("Cocoa"));
    mixer.addCanister(&source);
    cold.addCanister(&source);
    source.threshold()->loadFromDB(false, true, 1000, 100, 5);
    // Levels are in tenths of a gram: 800 is 80 g, below the threshold of 100 g, so source and
    // copy are both under it.
    source.threshold()->setCurrentDecimalGrams(800);
    source.threshold()->selectionsUnderThreshold = 2;
    fill(source, { "3@0", "1@1" });

    // Created on the heap so that it can be destroyed before the source, which must come through
    // unharmed.
    auto copy = std::make_unique<Canister>(&source);
    QCOMPARE(copy->dbId(), 12);
    QCOMPARE(copy->logicalId(), Canister::ChocolateCanister);
    QCOMPARE(copy->name(), QStringLiteral("Choco"));
    QCOMPARE(copy->calibrationMax(), 110);
    QCOMPARE(copy->physicalOutput(), InputsOutputs::IOSoluble3Output);
    QCOMPARE(copy->productId(), 4);
    QCOMPARE(copy->sourceBrand(), source.sourceBrand());
    QVERIFY(copy->sourceImage().isEmpty());
    QCOMPARE(copy->ingredient(), QStringLiteral("Cocoa"));
    QCOMPARE(copy->calibrationSpeedMin(), 160);
    QCOMPARE(copy->motorType(), Canister::MotorTypePwm);
    // The pumps are shared with the source, whereas the powder level and the nutritional entries
    // are separate objects with equal values.
    QCOMPARE(copy->pump(), &mixer);
    QCOMPARE(copy->pumpCold(), &cold);
    QVERIFY(copy->threshold() != source.threshold());
    QCOMPARE(copy->threshold()->currentDecimalGrams(), 800);
    QCOMPARE(copy->threshold()->selectionsUnderThreshold, 2);
    QVERIFY(copy->threshold()->isUnderThreshold());

    // Own nutritional entries: each canister releases its own.
    QCOMPARE(ids(*copy), ids(source));
    QVERIFY(copy->nutritionalInformationList().first() != source.nutritionalInformationList().first());
    QCOMPARE(copy->nutritionalInformationList().first()->parent(), copy.get());
    copy.reset();
    // No event loop runs here, so deletions requested with deleteLater() would stay pending and
    // the checks below would prove nothing about them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ids(source), QStringList({ "3@0", "1@1" }));
    QCOMPARE(source.nutritionalInformationList().first()->name(), QStringLiteral("Entry 3@0"));
}

void TestCanister::nutritionalListEditing()
{
    Canister canister;
    QVERIFY(canister.nutritionalInformationsValid()); // empty list
    QSignalSpy changed(&canister, &Canister::nutritionalInformationsChanged);
    fill(canister, { "1@0", "2@0", "3@0" });
    QCOMPARE(changed.count(), 3);

    QVERIFY(canister.moveUpNutritionalInfo(0)); // nothing to do, still true
    QVERIFY(canister.moveDownNutritionalInfo(2));
    QCOMPARE(changed.count(), 3);
    // Swaps with the entry above: 1, 2, 3 becomes 1, 3, 2. Moving the first entry down then gives
    // 3, 1, 2.
    QVERIFY(canister.moveUpNutritionalInfo(2));
    QCOMPARE(ids(canister), QStringList({ "1@0", "3@0", "2@0" }));
    QVERIFY(canister.moveDownNutritionalInfo(0));
    QCOMPARE(ids(canister), QStringList({ "3@0", "1@0", "2@0" }));
    canister.moveNutritionalInfo(0, 3); // to the count: nothing
    canister.moveNutritionalInfo(-1, 0);
    // Three additions and two real moves make 5; the calls that had nothing to do added none.
    QCOMPARE(changed.count(), 5);
    // The target is the final position, so entry 3 ends up last and the others close up.
    canister.moveNutritionalInfo(0, 2);
    QCOMPARE(ids(canister), QStringList({ "1@0", "2@0", "3@0" }));

    // Writes each entry's position into its display index, so the three zeros become 0, 1 and 2.
    canister.createNutritionalOrder();
    QCOMPARE(ids(canister), QStringList({ "1@0", "2@1", "3@2" }));

    QPointer<NutritionalInformation> second = canister.nutritionalInformationList().at(1);
    // One entry without a name makes the whole list invalid, until that entry is removed.
    second->setName(QString());
    QVERIFY(!canister.nutritionalInformationsValid());
    QVERIFY(canister.deleteNutrionalInformation(second));
    // The object still exists here, as its deletion is deferred, but it is no longer in the list
    // and so is refused.
    QVERIFY(!canister.deleteNutrionalInformation(second));
    QVERIFY(canister.nutritionalInformationsValid());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.isNull());

    changed.clear();
    QPointer<NutritionalInformation> first = canister.nutritionalInformationList().at(0);
    canister.clearNutritionalInformation();
    // Two entries go with one signal, not one per entry.
    QCOMPARE(changed.count(), 1);
    QVERIFY(canister.nutritionalInformationList().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

void TestCanister::sortById()
{
    Canister canister;
    fill(canister, { "5@0", "2@1", "5@2", "1@3", "2@4" });
    QSignalSpy changed(&canister, &Canister::nutritionalInformationsChanged);
    canister.sortNutritionalInformationById();
    // Stable: equal ids keep their order.
    QCOMPARE(ids(canister), QStringList({ "1@3", "2@1", "2@4", "5@0", "5@2" }));
    // The moves are 2@1 ahead of 5@0, then 1@3 to the front, then 2@4 behind 2@1. Entry 5@2 is
    // never moved by itself.
    QCOMPARE(changed.count(), 3); // one per move
}

void TestCanister::sortByDisplayOrder()
{
    Canister canister;
    // Entries 1 and 3 both claim index 2. A plain stable sort would put 3@2 directly behind 1@2,
    // ahead of 2@5.
    fill(canister, { "1@2", "2@5", "3@2", "4@0" });
    QSignalSpy changed(&canister, &Canister::nutritionalInformationsChanged);
    canister.sortNutritionalInformationByDisplayOrder();
    // The second index 2 goes behind the largest index so far (5); the indexes themselves stay.
    QCOMPARE(ids(canister), QStringList({ "4@0", "1@2", "2@5", "3@2" }));
    // The list is reordered as a whole and announced once, unlike the sort by id.
    QCOMPARE(changed.count(), 1);
}

QTEST_GUILESS_MAIN(TestCanister)

#include "tst_canister.moc"
