/*
 * Checks cups and the units that hold them, together with the multicup kinds derived from both. A
 * multicup cup is a cup whose id can change once it is stored, and a column is a unit whose id is
 * its column number, so both are also read through their base classes. Signal counts show that
 * setting an equal value stays silent. The last tests put recipes into a configuration and ask
 * columns whether a recipe uses them, an answer that is asked for again when the configuration
 * changes.
 */
#include "BeverageFixture.h"

#include "configuration/Configuration.h"
#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/ColumnConnection.h"
#include "machine/multicup/MulticupCup.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using core::cups::Cup;
using core::cups::CupUnit;
using multicup::ColumnConnection;

// Cup kinds and the units that hold them.
class TestCups : public QObject
{
    Q_OBJECT

private slots:
    void cupName();
    void unitCup();
    void multicupTypesAndColumns();
    void columnProperties();
    void connectionTexts_data();
    void connectionTexts();
    void connectionChange();
    void columnUse_data();
    void columnUse();
    void columnUseRefreshed();
};

void TestCups::cupName()
{
    Cup cup(QStringLiteral("Small"), 4);
    QCOMPARE(cup.id(), 4);
    QVERIFY(!cup.parent());
    QSignalSpy changed(&cup, &Cup::nameChanged);
    // Written by name, the way QML does it; the value equals the constructor's, so no signal
    // follows.
    cup.setProperty("name", QStringLiteral("Small"));
    QCOMPARE(changed.count(), 0);
    cup.setProperty("name", QStringLiteral("Grande ☕"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cup.property("name").toString(), QStringLiteral("Grande ☕"));
    // The id is fixed.
    QVERIFY(!cup.setProperty("id", 9));
    QCOMPARE(cup.id(), 4);
}

void TestCups::unitCup()
{
    Cup small(QStringLiteral("Small"), 1);
    // On the heap, so that it can be deleted further down while the unit still holds it.
    auto *large = new Cup(QStringLiteral("Large"), 2);
    CupUnit unit(3, &small);
    QCOMPARE(unit.id(), 3);
    QCOMPARE(unit.cup(), &small);
    QSignalSpy changed(&unit, &CupUnit::cupChanged);
    unit.setCup(&small);
    QCOMPARE(changed.count(), 0);
    unit.setCup(large);
    unit.setCup(large);
    QCOMPARE(changed.count(), 1);
    // Null is a legal value that empties the unit, and it counts as a change like any other cup.
    unit.setCup(nullptr);
    QCOMPARE(changed.count(), 2);
    QVERIFY(unit.setProperty("cup", QVariant::fromValue(static_cast<Cup *>(large))));
    QCOMPARE(unit.cup(), large);
    // A deleted cup is no longer held.
    delete large;
    // The unit does not own its cup but notices its deletion, so it answers null and not a
    // dangling pointer.
    QCOMPARE(unit.cup(), nullptr);
}

void TestCups::multicupTypesAndColumns()
{
    // The id -1 stands until the cup type is stored.
    multicup::MulticupCup cup(QStringLiteral("Espresso"), 1200, true, -1);
    core::cups::Cup *base = &cup;
    QCOMPARE(base->id(), -1);
    // Stored, the cup type takes its row's id: readers of the id hear of it.
    QSignalSpy id(base, &core::cups::Cup::idChanged);
    cup.setId(12);
    QCOMPARE(base->property("id").toInt(), 12);
    cup.setId(12);
    QCOMPARE(id.count(), 1);
    // metaObject() is virtual, so the property is looked up in MulticupCup even through the base
    // pointer. Without a notify signal, QML bindings to the id would keep the old value.
    QVERIFY(base->metaObject()->property(base->metaObject()->indexOfProperty("id")).hasNotifySignal());
    QSignalSpy gripper(&cup, &multicup::MulticupCup::gripperPositionChanged);
    // 1200 is the position given to the constructor, so this is no change.
    cup.setGripperPosition(1200);
    QCOMPARE(gripper.count(), 0);
    QVERIFY(cup.setProperty("gripperPosition", 1800));
    QCOMPARE(gripper.count(), 1);
    QVERIFY(cup.property("isReadOnly").toBool());

    // A column is the unit numbered by its column number; it holds a cup type while one is set.
    multicup::Column column(40, 3, &cup, QString(), false);
    // The unit's id is the column number 3, the second argument, and not the 40 before it.
    core::cups::CupUnit *unit = &column;
    QCOMPARE(unit->id(), 3);
    QCOMPARE(column.number(), 3);
    QCOMPARE(column.getMulticupCup(), &cup);
    QVERIFY(column.holdsCup());
    QSignalSpy changed(&column, &core::cups::CupUnit::cupChanged);
    column.setMulticupCup(nullptr);
    QVERIFY(!column.holdsCup());
    QCOMPARE(changed.count(), 1);
}

void TestCups::columnProperties()
{
    multicup::Column column(7, 2, nullptr, QString(), false);
    QSignalSpy electromagnet(&column, &multicup::Column::useElectromagnetChanged);
    QSignalSpy available(&column, &multicup::Column::availableChanged);
    QVERIFY(column.property("available").toBool());
    column.setAvailable(true);
    QVERIFY(!column.setProperty("available", false));
    column.setAvailable(false);
    column.setAvailable(false);
    // One change out of four attempts: true was already set, the write by name is refused because
    // the property is read only, the first false counts and the second repeats it.
    QCOMPARE(available.count(), 1);
    QVERIFY(!column.property("available").toBool());
    QVERIFY(column.setProperty("useElectromagnet", false));
    QCOMPARE(electromagnet.count(), 0);
    QVERIFY(column.setProperty("useElectromagnet", true));
    QCOMPARE(electromagnet.count(), 1);
    QVERIFY(column.useElectromagnet());
    // Without a configuration no column is used.
    QVERIFY(!column.isUsed());
}

void TestCups::connectionTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // From type 2 on, the number in the text is the type less one: type 5 gives ">=4".
    QTest::newRow("none") << 0 << "--";
    QTest::newRow("equal") << 1 << "==";
    QTest::newRow("at least 1") << 2 << ">=1";
    QTest::newRow("at least 2") << 3 << ">=2";
    QTest::newRow("at least 3") << 4 << ">=3";
    QTest::newRow("at least 4") << 5 << ">=4";
}

void TestCups::connectionTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    // Both directions are checked in each row, so the two conversions have to stay each other's
    // inverse.
    QCOMPARE(ColumnConnection::connectionTypeToString(ColumnConnection::ConnectionType(type)), text);
    QCOMPARE(int(ColumnConnection::stringToConnectionType(text)), type);
}

void TestCups::connectionChange()
{
    // Outside the table: no text, and any other text is no connection.
    QCOMPARE(ColumnConnection::connectionTypeToString(ColumnConnection::ConnectionType(6)), QString());
    // Texts are matched whole: a space inside or a newline at the end is enough to miss "==", and
    // ">=5" lies beyond the largest known number.
    for (char const *text : { "", ">=5", "= =", "==\n" })
        QCOMPARE(ColumnConnection::stringToConnectionType(QString::fromLatin1(text)), ColumnConnection::NoConnection);

    ColumnConnection connection(2, 3, ColumnConnection::AtLeast1);
    QCOMPARE(connection.property("column").toInt(), 2);
    QCOMPARE(connection.property("connectedColumn").toInt(), 3);
    QCOMPARE(connection.property("connection").toString(), QStringLiteral(">=1"));
    QSignalSpy changed(&connection, &ColumnConnection::connectionChanged);
    connection.setConnection(ColumnConnection::AtLeast1);
    QVERIFY(connection.setProperty("connection", QStringLiteral(">=1")));
    QCOMPARE(changed.count(), 0);
    QVERIFY(connection.setProperty("connection", QStringLiteral(">=4")));
    QCOMPARE(connection.connection(), ColumnConnection::AtLeast4);
    // The write itself succeeds, as the property accepts text; text it does not know ends the
    // connection. With the step to ">=4" before it, that makes two changes.
    QVERIFY(connection.setProperty("connection", QStringLiteral("more")));
    QCOMPARE(connection.connection(), ColumnConnection::NoConnection);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!connection.setProperty("column", 4));
}

void TestCups::columnUse_data()
{
    QTest::addColumn<int>("recipeColumn");
    QTest::addColumn<int>("alternative");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("used");
    // A recipe column of -1 and an alternative of 0 both mean that no column is asked for.
    QTest::newRow("recipe without a column") << -1 << 0 << true << QList<int> {};
    QTest::newRow("recipe on column 5") << 5 << 0 << true << QList<int> { 5 };
    QTest::newRow("recipe on column 10, modulo 5") << 10 << 0 << true << QList<int> { 5 };
    QTest::newRow("recipe on column 2") << 2 << 0 << true << QList<int> { 2 };
    QTest::newRow("alternative column of a customisation") << -1 << 3 << true << QList<int> { 3 };
    // Column numbers repeat every five: 9 falls on column 4, as 10 falls on 5 above, while 5
    // itself stays 5.
    QTest::newRow("recipe and alternative") << 1 << 9 << true << QList<int> { 1, 4 };
    // The columns 2 and 3 would both be used by a valid recipe; an invalid one claims none.
    QTest::newRow("invalid recipe") << 2 << 3 << false << QList<int> {};
}

void TestCups::columnUse()
{
    QFETCH(int, recipeColumn);
    QFETCH(int, alternative);
    QFETCH(bool, valid);
    QFETCH(QList<int>, used);
    BeverageFixture fixture;
    auto recipe = std::make_unique<Recipe>();
    // A stored recipe without steps is invalid.
    recipe->setDbId(8);
    // The copy brings the steps that make the recipe valid. The column is set after it, so the
    // copy cannot overwrite the row's value.
    if (valid)
        QVERIFY(recipe->copy(&fixture.recipe, true));
    recipe->setMulticupColumn(recipeColumn);
    auto *customization = new RecipeCustomization(RecipeCustomization::CupSize, QStringLiteral("Cup size"), 2, 0, 0, 0,
        0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconLevel, 0, alternative);
    recipe->addCustomization(customization);
    QCOMPARE(recipe->isValid(), valid);
    // The recipe is handed over only after its last check, so a check that fails earlier still
    // frees it.
    fixture.configuration()->appendLoadedRecipe(recipe.release());
    QList<int> found;
    // Each column is asked on its own in ascending order, so the list found compares directly with
    // the row's, such as 1 and 4.
    for (int number = 1; number <= 5; ++number) {
        multicup::Column column(number, number, nullptr, QString(), true);
        if (column.isUsed())
            found.append(number);
    }
    QCOMPARE(found, used);
}

void TestCups::columnUseRefreshed()
{
    BeverageFixture fixture;
    Configuration *configuration = fixture.configuration();
    multicup::Column column(4, 4, nullptr, QString(), true);
    // Asking is what connects the column to the configuration, so it has to be asked before the
    // recipe is added.
    QVERIFY(!column.isUsed());
    QSignalSpy changed(&column, &multicup::Column::isUsedChanged);
    // Asked again, the column connects once.
    QVERIFY(!column.isUsed());
    auto *recipe = new Recipe;
    QVERIFY(recipe->copy(&fixture.recipe, true));
    recipe->setMulticupColumn(4);
    configuration->appendLoadedRecipe(recipe);
    // Two questions were asked before, and a second connection would have made this 2.
    QCOMPARE(changed.count(), 1);
    QVERIFY(column.isUsed());
    // A change of the customisations asks again.
    recipe->setMulticupColumn(2);
    emit configuration->customizationsChanged();
    QCOMPARE(changed.count(), 2);
    QVERIFY(!column.isUsed());
    configuration->removeLoadedRecipe(recipe);
    // The answer was already false and stays so: the signal says that it should be read again, not
    // that it differs.
    QCOMPARE(changed.count(), 3);
    // Once removed, the recipe belongs to the test again, so it is deleted here and not before.
    delete recipe;
}

QTEST_GUILESS_MAIN(TestCups)
#include "tst_cups.moc"
