#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"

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

QTEST_GUILESS_MAIN(TestCups)
#include "tst_cups.moc"
