#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"
#include "machine/multicup/Column.h"
#include "machine/multicup/MulticupCup.h"

#include <QSignalSpy>
#include <QTest>

using core::cups::Cup;
using core::cups::CupUnit;

// Cup kinds and the units that hold them.
class TestCups : public QObject
{
    Q_OBJECT

private slots:
    void cupName();
    void unitCup();
    void multicupTypesAndColumns();
};

void TestCups::cupName()
{
    Cup cup(QStringLiteral("Small"), 4);
    QCOMPARE(cup.id(), 4);
    QVERIFY(!cup.parent());
    QSignalSpy changed(&cup, &Cup::nameChanged);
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
    unit.setCup(nullptr);
    QCOMPARE(changed.count(), 2);
    QVERIFY(unit.setProperty("cup", QVariant::fromValue(static_cast<Cup *>(large))));
    QCOMPARE(unit.cup(), large);
    // A deleted cup is no longer held.
    delete large;
    QCOMPARE(unit.cup(), nullptr);
}

void TestCups::multicupTypesAndColumns()
{
    multicup::MulticupCup cup(QStringLiteral("Espresso"), 1200, true, -1);
    core::cups::Cup *base = &cup;
    QCOMPARE(base->id(), -1);
    // Stored, the cup type takes its row's id: readers of the id hear of it.
    QSignalSpy id(base, &core::cups::Cup::idChanged);
    cup.setId(12);
    QCOMPARE(base->property("id").toInt(), 12);
    cup.setId(12);
    QCOMPARE(id.count(), 1);
    QVERIFY(base->metaObject()->property(base->metaObject()->indexOfProperty("id")).hasNotifySignal());
    QSignalSpy gripper(&cup, &multicup::MulticupCup::gripperPositionChanged);
    cup.setGripperPosition(1200);
    QCOMPARE(gripper.count(), 0);
    QVERIFY(cup.setProperty("gripperPosition", 1800));
    QCOMPARE(gripper.count(), 1);
    QVERIFY(cup.property("isReadOnly").toBool());

    // A column is the unit numbered by its column number; it holds a cup type while one is set.
    multicup::Column column(40, 3, &cup, QString(), false);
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

QTEST_GUILESS_MAIN(TestCups)
#include "tst_cups.moc"
