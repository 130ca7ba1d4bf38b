/*
 * Checks CoffeeToGoProduct as a list item: the values of a new product, its displayed name, its
 * roles, signals, failure list, validity text, copying and clearing. A slot ending in _data fills
 * the rows for the slot of the same name, which fetches them by column name. The slots share no
 * members; each builds its own products, and a RecipeFixture is added where a translator or a
 * machine is needed. Most checks follow one path: set a value, watch the signal through a
 * QSignalSpy, then read the value back through getter or role.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "LogManager.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "machine/Machine.h"
#include "product/CoffeeToGoProduct.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using CTG = CoffeeToGoProduct;

class tst_CoffeeToGoProduct : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void nameWithPosition_data();
    void nameWithPosition();
    void roles_data();
    void roles();
    void settersAndSignals();
    void possibleFailures();
    void validityText_data();
    void validityText();
    void copyAndClear();
    void nutritionalInformation();
};

void tst_CoffeeToGoProduct::defaults()
{
    // The two URLs given here must not show up again: image() and dispensingImage() are both
    // compared with DefaultImage below.
    CTG product(QStringLiteral("Muffin"), QUrl(QStringLiteral("qrc:/given.png")), QUrl(QStringLiteral("qrc:/d.png")));
    QCOMPARE(product.lidType(), CTG::NoLid);
    QVERIFY(!product.isLid());
    QCOMPARE(product.planogramId(), -1);
    QCOMPARE(product.settlingTime(), 25);
    QCOMPARE(product.erogationTime(), 10);
    QCOMPARE(product.defaultId(), -1);
    QCOMPARE(product.barCode(), QStringLiteral("0000000000000"));
    QCOMPARE(product.image(), CTG::DefaultImage);
    QCOMPARE(product.dispensingImage(), CTG::DefaultImage);
    QCOMPARE(product.productType(), Product::CoffeeToGoType);
    QCOMPARE(product.itemNumberOffset(), 400);
    QCOMPARE(product.translationRule(), QStringLiteral("$User:CoffeeToGoProduct"));
    // The number in brackets is the planogram id plus planogramToSpiralsOffset, so an id of -1
    // gives -1 + 10 = 9.
    QVERIFY(product.translatedName().endsWith(QLatin1String("(9)")));
    // The extra parentheses keep the commas of the braces from being read as further macro
    // arguments.
    QCOMPARE(CTG::NutritionalId, (QList<int> { 1, 2, 3, 6, 7 }));
    // These values are read by property name through the meta-object, so the compiler does not
    // check the strings.
    QCOMPARE(product.property("planogramToSpiralsOffset").toInt(), 10);
    QCOMPARE(product.property("undefinedPlanogramId").toInt(), 65535);
    QCOMPARE(product.property("defaultLidSettlingTime").toInt(), 0);
    QCOMPARE(product.property("defaultSnackSettlingTime").toInt(), 25);
    QCOMPARE(product.property("defaultSnackPlanogramId").toInt(), 0);
}

void tst_CoffeeToGoProduct::nameWithPosition_data()
{
    // Column names and types have to match the QFETCH calls in nameWithPosition().
    QTest::addColumn<int>("planogramId");
    QTest::addColumn<bool>("lid");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spiral 3") << 3 << false << "Muffin (13)";
    QTest::newRow("unassigned") << -1 << false << "Muffin (9)";
    // A lid shows its bare name, although planogram id 3 would give any other product the suffix
    // (13).
    QTest::newRow("lid") << 3 << true << "Muffin";
}

void tst_CoffeeToGoProduct::nameWithPosition()
{
    QFETCH(int, planogramId);
    QFETCH(bool, lid);
    QFETCH(QString, expected);
    CTG product;
    product.setName(QStringLiteral("Muffin"));
    // Name and lid flag are set before the spy exists, so whatever they emit is not counted below.
    product.setIsLid(lid);
    QSignalSpy names(&product, &CTG::nameChanged);
    product.setPlanogramId(planogramId);
    // A new product already holds -1, so that row changes nothing and emits nothing. The lid row
    // still expects one signal, although its displayed text stays the same.
    QCOMPARE(names.count(), planogramId == -1 ? 0 : 1);
    QCOMPARE(product.translatedName(), expected);
    QCOMPARE(product.data(Product::TranslatedNameRole).toString(), expected);
}

void tst_CoffeeToGoProduct::roles_data()
{
    // Each value must differ from the one a new product holds, for example 40 against the default
    // settling time of 25; otherwise the first setData() in roles() would return false.
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("planogram") << int(CTG::PlanogramIdRole) << QByteArray("planogramId") << QVariant(4);
    QTest::newRow("code") << int(CTG::CodeRole) << QByteArray("code") << QVariant(QStringLiteral("A1"));
    QTest::newRow("bar code") << int(CTG::BarCodeRole) << QByteArray("barCode")
                              << QVariant(QStringLiteral("4006381333931"));
    QTest::newRow("nutritional image") << int(CTG::NutritionalImageRole) << QByteArray("nutritionalImage")
                                       << QVariant(QUrl(QStringLiteral("image://nutritionalsimage/4.0")));
    QTest::newRow("lid") << int(CTG::IsLidRole) << QByteArray("isLid") << QVariant(true);
    QTest::newRow("settling time") << int(CTG::SettlingTime) << QByteArray("settlingTime") << QVariant(40);
}

void tst_CoffeeToGoProduct::roles()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    CTG product;
    QCOMPARE(product.roleNames().value(role), name);
    // The product's own roles are added to those of the base class and do not replace them.
    QVERIFY(product.roleNames().contains(Product::NameRole));

    QSignalSpy changes(&product, &AbstractListItem::dataChanged);
    QVERIFY(product.setData(value, role));
    QCOMPARE(product.data(role), value);
    // The spy is searched for this one role and not counted, so a setter may announce further
    // roles as well.
    QVERIFY(changes.contains(QVariantList { role }));

    // The same value again changes nothing and says nothing.
    changes.clear();
    QVERIFY(!product.setData(value, role));
    QVERIFY(changes.isEmpty());
    QCOMPARE(product.data(Product::NameRole).toString(), product.name());
}

void tst_CoffeeToGoProduct::settersAndSignals()
{
    // Declared before the product and therefore destroyed after it, so the translator outlives the
    // product that reacts to it.
    RecipeFixture fixture;
    CTG product;
    product.setName(QStringLiteral("Lid"));

    // A reader of the lid type inside its signal sees the new value.
    CTG::LidType seen = CTG::NoLid;
    int announced = 0;
    connect(&product, &CTG::lidTypeChanged, this, [&] {
        seen = product.lidType();
        ++announced;
    });
    product.setLidType(CTG::DefaultLid);
    // Repeating the value must stay silent, which keeps the counter at 1.
    product.setLidType(CTG::DefaultLid);
    QCOMPARE(announced, 1);
    QCOMPARE(seen, CTG::DefaultLid);

    QSignalSpy erogation(&product, &CTG::erogationTimeChanged);
    QSignalSpy defaults(&product, &CTG::defaultIdChanged);
    QSignalSpy texts(&product, &CTG::ingredientsListStringChanged);
    QVERIFY(product.setErogationTime(30));
    QVERIFY(!product.setErogationTime(30));
    product.setDefaultId(8);
    QVERIFY(product.setIngredientsListString(QStringLiteral("flour")));
    QVERIFY(!product.setIngredientsListString(QStringLiteral("flour")));
    QCOMPARE(erogation.count(), 1);
    // The signal carries the new id as its only argument.
    QCOMPARE(defaults.takeFirst(), QVariantList { 8 });
    QCOMPARE(texts.count(), 1);

    // A language change announces the name again: the translated name is a text of the catalogue.
    QSignalSpy names(&product, &CTG::nameChanged);
    fixture.environment()->translator()->updateTranslations();
    QCOMPARE(names.count(), 1);
    // The argument is the name as it was set, without the position suffix of translatedName().
    QCOMPARE(names.first().first().toString(), QStringLiteral("Lid"));
}

void tst_CoffeeToGoProduct::possibleFailures()
{
    // These four apply to a product whether or not it is a lid. QList compares element by element,
    // so their order is checked too, with the lid dispenser failure appended last.
    QList<FailureCommonList::FailureID> const common { FailureCommonList::FailureCoffeeToGoCommunicationFailed,
        FailureCommonList::FailureCoffeeToGoDoor, FailureCommonList::FailureCoffeeToGoInit,
        FailureCommonList::FailureCoffeeToGoTrapDoor };
    CTG product;
    product.setName(QStringLiteral("Muffin"));
    product.setDbId(12);
    QCOMPARE(product.possibleFailures(), common);
    product.setIsLid(true);
    QCOMPARE(product.possibleFailures(),
        common + QList<FailureCommonList::FailureID> { FailureCommonList::FailureCoffeeToGoLidDispenser });

    // The debug switch belongs to the shared LogManager, so it is turned on just for the two calls
    // and off again before the log is examined.
    LogManager::instance()->enableModuleDebugging(Log::Failure);
    LogCatcher catcher;
    QVERIFY(product.possibleFailuresContainsThisId(FailureCommonList::FailureCoffeeToGoLidDispenser));
    QVERIFY(!product.possibleFailuresContainsThisId(FailureCommonList::FailureEmptyWater));
    LogManager::instance()->disableModuleDebugging(Log::Failure);
    // The text is matched literally, including the two spaces before "return". 33005 is the
    // numeric value of FailureCoffeeToGoLidDispenser, the failure asked for first.
    QCOMPARE(catcher.count(QStringLiteral("CoffeeToGoProduct::possibleFailuresContainsThisId(FailureCommonList::"
                                          "FailureID) const CoffeeToGoProduct id: 12 CoffeeToGoProduct name: "
                                          "\"Muffin\" failure id: 33005  return: true"),
                 LogLevel::Debug),
        1);
    // The single "false" line comes from the FailureEmptyWater question.
    QCOMPARE(catcher.count(QStringLiteral(" return: false"), LogLevel::Debug), 1);
}

void tst_CoffeeToGoProduct::validityText_data()
{
    QTest::addColumn<bool>("machine");
    QTest::addColumn<bool>("moduleEnabled");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("invalid");
    // A product is invalid only when it is unavailable and the module is off as well; either one
    // being in order is enough to keep it valid.
    QTest::newRow("module on, unavailable") << true << true << false << false;
    QTest::newRow("module off, available") << true << false << true << false;
    QTest::newRow("module off, unavailable") << true << false << false << true;
    // Without a machine there is no manager to ask, and the result is that of a disabled module.
    QTest::newRow("no machine, unavailable") << false << false << false << true;
}

void tst_CoffeeToGoProduct::validityText()
{
    QFETCH(bool, machine);
    QFETCH(bool, moduleEnabled);
    QFETCH(bool, available);
    QFETCH(bool, invalid);
    RecipeFixture fixture(
        machine ? CoreEnvironment::MachineModule | CoreEnvironment::CoffeeToGoModule : CoreEnvironment::NoCoreModule);
    if (machine)
        fixture.machine()->coffeeToGoManager()->setEnabled(moduleEnabled);
    CTG product;
    product.setIsAvailable(available);
    // The leftover text shows that findInvalidString() also resets: rows that are valid expect an
    // empty string afterwards, not "stale".
    product.setIsInvalidString(QStringLiteral("stale"));

    QCOMPARE(product.findInvalidString(), invalid);
    QCOMPARE(product.isInvalidString(), invalid ? QStringLiteral("CoffeeToGo is not enabled") : QString());
}

void tst_CoffeeToGoProduct::copyAndClear()
{
    // The values set here differ from the known defaults, such as erogation time 40 against 10 and
    // planogram id 6 against -1, so a field the copy forgets would show.
    CTG source;
    source.setName(QStringLiteral("Cookie"));
    source.setDbId(5);
    source.setCode(QStringLiteral("C7"));
    source.setBarCode(QStringLiteral("123"));
    source.setErogationTime(40);
    source.setPlanogramId(6);
    source.setIsLid(true);
    source.setIngredientsListString(QStringLiteral("flour"));
    source.setAllergenicsListString(QStringLiteral("gluten"));
    source.addNutritionalInformation(new NutritionalInformation(1, 200, QStringLiteral("kcal"), QStringLiteral("E")));
    source.setNutritionalImage(QUrl(QStringLiteral("image://nutritionalsimage/5.0")));
    source.setSettlingTime(0);
    source.setLidType(CTG::CustomLid);
    source.setDefaultId(3);

    CTG copy(&source);
    QCOMPARE(copy.name(), QStringLiteral("Cookie"));
    QCOMPARE(copy.dbId(), 5);
    QCOMPARE(copy.code(), QStringLiteral("C7"));
    QCOMPARE(copy.barCode(), QStringLiteral("123"));
    QCOMPARE(copy.erogationTime(), 40);
    QCOMPARE(copy.planogramId(), 6);
    QVERIFY(copy.isLid());
    QCOMPARE(copy.ingredientsListString(), QStringLiteral("flour"));
    QCOMPARE(copy.allergenicsListString(), QStringLiteral("gluten"));
    QCOMPARE(copy.nutritionalImage(), source.nutritionalImage());
    QCOMPARE(copy.settlingTime(), 0);
    QCOMPARE(copy.nutritionalInformationList().count(), 1);
    // The entries are duplicated, not shared: equal value, different object. With shared pointers,
    // clearing one product would delete the entries of the other.
    QVERIFY(copy.nutritionalInformationList().first() != source.nutritionalInformationList().first());
    QCOMPARE(copy.nutritionalInformationList().first()->value().toInt(), 200);
    // Neither the lid type nor the default id comes along.
    QCOMPARE(copy.lidType(), CTG::NoLid);
    QCOMPARE(copy.defaultId(), -1);
    // The cast gives the null pointer a type for choosing the overload. Copying from null is
    // refused with false.
    QVERIFY(!copy.copy(static_cast<CTG const *>(nullptr)));

    QSignalSpy settling(&copy, &CTG::settlingTimeChanged);
    // The copied settling time is already 0, so it is raised to 25 to give clear() something to
    // change. Emptying the spy then drops this signal, and the one counted below comes from
    // clear().
    copy.setSettlingTime(25);
    settling.clear();
    copy.clear();
    QCOMPARE(copy.erogationTime(), 10);
    // Clearing does not restore a new product: planogram id and default id become 0 here, not -1,
    // and the settling time becomes 0, not 25.
    QCOMPARE(copy.planogramId(), 0);
    QVERIFY(!copy.isLid());
    QCOMPARE(copy.defaultId(), 0);
    QVERIFY(copy.barCode().isEmpty() && copy.code().isEmpty());
    QVERIFY(copy.ingredientsListString().isEmpty() && copy.allergenicsListString().isEmpty());
    QVERIFY(copy.nutritionalInformationList().isEmpty());
    QVERIFY(copy.nutritionalImage().isEmpty());
    QCOMPARE(copy.settlingTime(), 0);
    QCOMPARE(settling.count(), 1);
    // The name survives clear(), and so does the lid type checked next.
    QCOMPARE(copy.name(), QStringLiteral("Cookie"));
    copy.setLidType(CTG::DefaultLid);
    copy.clear();
    QCOMPARE(copy.lidType(), CTG::DefaultLid);
}

void tst_CoffeeToGoProduct::nutritionalInformation()
{
    CTG product;
    product.setDbId(9);
    QSignalSpy changes(&product, &CTG::nutritionalInformationsChanged);
    auto *energy = new NutritionalInformation(1, 100, QStringLiteral("kcal"), QStringLiteral("Energy"));
    product.addNutritionalInformation(energy);
    // Adding the entry makes the product its parent, so the test never deletes it.
    QCOMPARE(energy->parent(), &product);
    QCOMPARE(changes.count(), 1);

    // QPointer turns null when its object is destroyed, which makes the deletion visible.
    QPointer<NutritionalInformation> held = energy;
    product.clearNutritionalInformation();
    QCOMPARE(changes.count(), 2);
    QVERIFY(product.nutritionalInformationList().isEmpty());
    // The check runs the event loop while it waits, so a deletion that is deferred to the loop
    // also passes.
    QTRY_VERIFY(!held);
    // The URL is built from the database id: 9 gives "9.0".
    QCOMPARE(product.nutritionalImageFromDatabaseUrl(), QUrl(QStringLiteral("image://nutritionalsimage/9.0")));

    CTG left;
    CTG right;
    left.setPlanogramId(2);
    right.setPlanogramId(5);
    // The function works as a less-than test for sorting: 2 before 5 is true, 5 before 2 is false.
    QVERIFY(CTG::planogramIdFromLeftToRight(&left, &right));
    QVERIFY(!CTG::planogramIdFromLeftToRight(&right, &left));
}

// The tests run with a core application and no GUI, which still provides the event loop that
// QTRY_VERIFY needs.
QTEST_GUILESS_MAIN(tst_CoffeeToGoProduct)
#include "tst_coffeetogoproduct.moc"
