/*
 * Checks a special product on its own and then against a recipe fixture that holds cup types,
 * dispenser settings and machine failures. The tests on defaults, roles, type texts, validity and
 * copying need only a product. The turret tests first build a TurretFixture and never pass it to
 * the product, so the settings and failure state it puts in place are what the product's answers
 * depend on. Data-driven tests take their rows from the function of the same name ending in _data.
 */
#include "RecipeFixture.h"

#include "configuration/CupDispenserSettings.h"
#include "configuration/CupType.h"
#include "configuration/SerializedSetting.h"
#include "machine/Machine.h"
#include "product/SpecialProduct.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using F = FailureCommonList;

// Lists are compared as a whole, so the order of the failures counts as well as their presence.
QList<F::FailureID> const turret1Failures { F::FailureNoCups7oz, F::FailureReleaseCup7oz, F::FailureNoCups7ozCheck,
    F::FailureDropCup7oz };
QList<F::FailureID> const turret2Failures { F::FailureVuotoBic2, F::FailureSgancioBic2 };

// Two typed turrets with the cup switch on; turret 1 in error when asked.
struct TurretFixture
{
    explicit TurretFixture(bool dualCup, bool firstInError)
        : small(QStringLiteral("Small"), 8)
        , large(QStringLiteral("Large"), 12)
    {
        Configuration *configuration = recipe.configuration();
        // The ids tie the settings to the cup types: turret 1 stores 1 and so means Small, turret
        // 2 stores 2 and means Large. Changing an id here without its setting breaks the names
        // expected in cupText.
        small.setDbId(1);
        large.setDbId(2);
        configuration->setCupTypes({ &small, &large });
        SerializedSetting *cups = configuration->serializedSetting(QStringLiteral("cupDispenserSettings"));
        cups->setValue(QStringLiteral("cupTypeTurret1"), 1);
        cups->setValue(QStringLiteral("cupTypeTurret2"), 2);
        configuration->machineSettings()->cupDispenserSettings()->setCupSwitch(true);
        configuration->physicalMachine()->setHasDualCup(dualCup);
        Machine *machine = recipe.machine();
        // One failure out of turret1Failures is enough to put turret 1 in error; 0 leaves it
        // clear.
        machine->setFailureState(F::FailureReleaseCup7oz, firstInError ? 1 : 0, true);
    }

    RecipeFixture recipe { CoreEnvironment::MachineModule };
    CupType small;
    CupType large;
};

} // namespace

class tst_SpecialProduct : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void roles();
    void typeTexts_data();
    void typeTexts();
    void validity();
    void turretChoice_data();
    void turretChoice();
    void cupText_data();
    void cupText();
    void copy();
};

void tst_SpecialProduct::construction()
{
    // The image passed in is not kept: both image getters are expected to return DefaultImage,
    // whether a URL was given or left empty.
    SpecialProduct product(QStringLiteral("Cup"), QUrl("qrc:/given.png"), QUrl());
    QCOMPARE(product.productType(), Product::SpecialType);
    QCOMPARE(product.specialProductType(), int(SpecialProduct::DispenseJustCup));
    QCOMPARE(product.cupUnit(), int(Product::CupFromTurret1));
    QCOMPARE(product.image(), SpecialProduct::DefaultImage);
    QCOMPARE(product.dispensingImage(), SpecialProduct::DefaultImage);
    QCOMPARE(product.erogationTime(), 0);
    QCOMPARE(product.itemNumberOffset(), 500);
    product.setIsInvalidString(QStringLiteral("kept"));
    // For the default type the search reports success and leaves the text set before untouched.
    QVERIFY(product.findInvalidString());
    QCOMPARE(product.isInvalidString(), QStringLiteral("kept"));
}

void tst_SpecialProduct::roles()
{
    SpecialProduct product;
    QCOMPARE(product.roleNames().value(SpecialProduct::SpecialProductsTypeRole), QByteArray("specialProductsType"));
    QCOMPARE(product.roleNames().value(SpecialProduct::SpecialProductsCupDropFromTurretRole),
        QByteArray("specialProductsCupDropFromTurretRole"));
    // Starting from NotModified makes the later Modified status attributable to setData alone.
    product.setStatus(DatabaseObject::NotModified);
    QSignalSpy roles(&product, &AbstractListItem::dataChanged);
    QSignalSpy cups(&product, &SpecialProduct::cupUnitChanged);
    QVERIFY(product.setData(2, SpecialProduct::SpecialProductsCupDropFromTurretRole));
    QCOMPARE(product.data(SpecialProduct::SpecialProductsCupDropFromTurretRole).toInt(), 2);
    QCOMPARE(cups.count(), 1);
    QCOMPARE(roles.count(), 1);
    QCOMPARE(product.status(), DatabaseObject::Modified);
    // The same value is accepted and announces nothing.
    QVERIFY(product.setData(2, SpecialProduct::SpecialProductsCupDropFromTurretRole));
    QCOMPARE(cups.count(), 1);
    QCOMPARE(roles.count(), 1);

    QSignalSpy types(&product, &SpecialProduct::specialProductTypeChanged);
    QVERIFY(product.setData(1, SpecialProduct::SpecialProductsTypeRole));
    QCOMPARE(product.data(SpecialProduct::SpecialProductsTypeRole).toInt(), 1);
    QCOMPARE(types.count(), 1);
    // The signal carries the new type as its first argument.
    QCOMPARE(types.at(0).at(0).toInt(), 1);
    // Changing the special type to 1 leaves the general product type as it was; the two roles are
    // independent.
    QCOMPARE(product.data(Product::ProductTypeRole).toInt(), int(Product::SpecialType));
}

void tst_SpecialProduct::typeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("its own text") << QStringLiteral("Dispense Only Cup");
    QTest::newRow("any other text") << QStringLiteral("Dispense a sandwich");
    QTest::newRow("empty") << QString();
}

void tst_SpecialProduct::typeTexts()
{
    QFETCH(QString, text);
    SpecialProduct product;
    // A new product already has type DispenseJustCup, so the type is moved to 1 first; otherwise a
    // setter that did nothing would pass too.
    product.setSpecialProductType(1);
    // The text is not matched against anything: every row, even the empty one, is accepted and
    // leads back to DispenseJustCup.
    QVERIFY(product.setSpecialProductType(text));
    QCOMPARE(product.specialProductType(), int(SpecialProduct::DispenseJustCup));
    QCOMPARE(product.readableSpecialProductType(), QStringLiteral("Dispense Only Cup"));
    QCOMPARE(SpecialProduct::specialProductTypeToString(1), QString());
}

// Validity and the failure list both follow the special type: type 1 makes the product invalid and
// empties the list, so a failure found a moment before is no longer reported.
void tst_SpecialProduct::validity()
{
    SpecialProduct product;
    QVERIFY(product.isValid());
    QCOMPARE(product.possibleFailures(), turret1Failures);
    QVERIFY(product.possibleFailuresContainsThisId(F::FailureDropCup7oz));
    product.setSpecialProductType(1);
    QVERIFY(!product.isValid());
    QVERIFY(product.possibleFailures().isEmpty());
    QVERIFY(!product.possibleFailuresContainsThisId(F::FailureDropCup7oz));
}

// Turret 2 is expected only when both flags are true. With a single dispenser an error in turret 1
// changes nothing, as there is no other turret to fall back on.
void tst_SpecialProduct::turretChoice_data()
{
    QTest::addColumn<bool>("dualCup");
    QTest::addColumn<bool>("firstInError");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<F::FailureID>>("failures");
    QTest::newRow("dual, turret 1 fine") << true << false << 1 << turret1Failures;
    QTest::newRow("dual, turret 1 in error") << true << true << 2 << turret2Failures;
    QTest::newRow("single, turret 1 in error") << false << true << 1 << turret1Failures;
}

void tst_SpecialProduct::turretChoice()
{
    QFETCH(bool, dualCup);
    QFETCH(bool, firstInError);
    QFETCH(int, expected);
    QFETCH(QList<F::FailureID>, failures);
    TurretFixture fixture(dualCup, firstInError);
    SpecialProduct product;
    // Turret 1 is requested in each row, so an expected 2 can only come from the fallback. The
    // failure list follows the turret that will be used, not the one requested.
    product.setCupUnit(Product::CupFromTurret1);
    QCOMPARE(product.expectedCupUnit(), expected);
    QCOMPARE(product.possibleFailures(), failures);
}

void tst_SpecialProduct::cupText_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("turret 1") << 1 << QStringLiteral("Cup Turret 1 (Small)");
    QTest::newRow("turret 2") << 2 << QStringLiteral("Cup Turret 2 (Large)");
    // Units on either side of the range 1 to 2 give an empty text rather than a label without a
    // cup name.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("3") << 3 << QString();
}

void tst_SpecialProduct::cupText()
{
    QFETCH(int, unit);
    QFETCH(QString, text);
    TurretFixture fixture(true, false);
    // The function is static, so the cup names come from the fixture's configuration and not from
    // a product.
    QCOMPARE(SpecialProduct::cupToDropToString(unit), text);
}

void tst_SpecialProduct::copy()
{
    SpecialProduct source(QStringLiteral("Cup"), QUrl(), QUrl());
    source.setDbId(3);
    // Type 1 and turret 2 both differ from the defaults, so a member the copy forgot would show.
    source.setSpecialProductType(1);
    source.setCupUnit(2);
    SpecialProduct copy(&source, nullptr);
    QCOMPARE(copy.name(), QStringLiteral("Cup"));
    QCOMPARE(copy.dbId(), 3);
    QCOMPARE(copy.specialProductType(), 1);
    QCOMPARE(copy.cupUnit(), 2);
    // Copying from a null source is refused with false; the cast picks the overload for special
    // products.
    QVERIFY(!copy.copy(static_cast<SpecialProduct const *>(nullptr)));
}

// Runs with a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_SpecialProduct)
#include "tst_specialproduct.moc"
