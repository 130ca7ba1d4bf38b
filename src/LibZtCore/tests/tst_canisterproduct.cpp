/*
 * Runs canister products and their manager through their public interface and checks values,
 * signals, status and ownership. Slots share no fixture: each builds the products or manager it
 * needs, mostly on the stack. Signal spies are attached before the calls they count, so the order
 * of lines in a slot is part of the check. Where an object is released for later deletion, the
 * slot delivers the deferred deletes by hand, because control does not return to an event loop
 * between its statements.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "product/CanisterProduct.h"
#include "product/CanisterProductManager.h"
#include "recipes/Canister.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Returns an entry without a parent. The tests pass it straight to addNutritionalInformation,
// which makes the product its parent, so no test deletes it. For example, nutrition(2, 20) carries
// id 2, value 20 and the text "N2".
NutritionalInformation *nutrition(int id, int value)
{
    return new NutritionalInformation(id, value, QStringLiteral("g"), QStringLiteral("N%1").arg(id));
}

} // namespace

class tst_CanisterProduct : public QObject
{
    Q_OBJECT

private slots:
    void roles_data();
    void roles();
    void refusedRoles();
    void statusRules();
    void nutritionalEntries();
    void copyAndClear();
    void canisterLink();
    void managerAddDuplicateDelete();
    void managerLookups();
};

// Qt Test finds this table by the _data suffix and runs roles() once per row. Column names and
// types must match the QFETCH lines there, as a mismatch shows up at run time and not when
// compiling.
void tst_CanisterProduct::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("marksModified");
    // Values in this table must differ from what a fresh product holds, because roles() expects
    // the first write to count as a change.
    QTest::newRow("type") << int(CanisterProduct::TypeRole) << QByteArray("type")
                          << QVariant(int(Canister::ChocolateCanister)) << true;
    QTest::newRow("name") << int(CanisterProduct::NameRole) << QByteArray("name") << QVariant("Cocoa") << true;
    // The texts announce only their own signals, no list-item change.
    QTest::newRow("ingredients") << int(CanisterProduct::IngredientsListStringRole)
                                 << QByteArray("ingredientsListString") << QVariant("sugar, cocoa") << false;
    QTest::newRow("allergens") << int(CanisterProduct::AllergenicsListStringRole) << QByteArray("allergenicsListString")
                               << QVariant("milk") << false;
}

void tst_CanisterProduct::roles()
{
    QFETCH(int, role);
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, marksModified);
    CanisterProduct product;
    QCOMPARE(product.roleNames().value(role), name);
    QVERIFY(product.setData(value, role));
    // Writing the same value again returns false, so the result of setData tells whether something
    // changed, not merely whether the role is writable.
    QVERIFY(!product.setData(value, role));
    QCOMPARE(product.data(role), value);
    QCOMPARE(product.status(), marksModified ? DatabaseObject::Modified : DatabaseObject::NotModified);
}

void tst_CanisterProduct::refusedRoles()
{
    CanisterProduct product;
    product.setType(Canister::ChocolateCanister);
    // The setType call above has already touched the status. It is put back here so that the check
    // near the end can show that refused writes leave it alone.
    product.setStatus(DatabaseObject::NotModified);
    // The role number goes into the failure message, since the line alone would not tell which
    // pass of the loop accepted a write.
    for (int role : { int(CanisterProduct::DbIdRole), int(CanisterProduct::ReadableTypeRole),
             int(CanisterProduct::TranslatedNameRole), int(CanisterProduct::ImageRole), 8 })
        QVERIFY2(!product.setData(QStringLiteral("x"), role), qPrintable(QString::number(role)));
    // The image role is closed in both directions and has no name for QML either, so the picture
    // is not reachable through the model roles.
    QVERIFY(!product.data(CanisterProduct::ImageRole).isValid());
    QVERIFY(!product.data(8).isValid());
    QVERIFY(!product.roleNames().contains(CanisterProduct::ImageRole));
    // The readable type cannot be written, yet it can be read: its text is the one that belongs to
    // the current type.
    QCOMPARE(product.data(CanisterProduct::ReadableTypeRole).toString(),
        Canister::LogicalIdToString(Canister::ChocolateCanister));
    QCOMPARE(product.status(), DatabaseObject::NotModified);
    QCOMPARE(CanisterProduct::logicalIdsToType().size(), 18);
    QCOMPARE(product.translationRule(), QStringLiteral("$User:Ingredients"));
}

void tst_CanisterProduct::statusRules()
{
    CanisterProduct product;
    QCOMPARE(product.status(), DatabaseObject::NotModified);
    // A Modified request overrides New without the force flag.
    product.setStatus(DatabaseObject::New);
    product.setImage(QUrl("qrc:/c.png"));
    QCOMPARE(product.status(), DatabaseObject::Modified);

    // From here on, setters end at New where setImage above ended at Modified. The spy is attached
    // after the flag is set, so the two signals counted below come from the two setters and not
    // from the flag.
    product.setForceNewStatus(true);
    QSignalSpy status(&product, &DatabaseObject::statusChanged);
    product.setType(Canister::MilkCanister);
    product.setName(QStringLiteral("Milk"));
    QCOMPARE(product.status(), DatabaseObject::New);
    QCOMPARE(status.count(), 2);
}

void tst_CanisterProduct::nutritionalEntries()
{
    CanisterProduct product;
    QSignalSpy changed(&product, &CanisterProduct::nutritionalInformationsChanged);
    NutritionalInformation *energy = nutrition(1, 10);
    product.addNutritionalInformation(energy);
    product.addNutritionalInformation(nutrition(2, 20));
    // Id 1 is used a second time on purpose. The product accepts duplicates and keeps them as
    // separate entries, so the ids now read 1, 2, 1.
    product.addNutritionalInformation(nutrition(1, 30));
    QCOMPARE(energy->parent(), &product);
    QCOMPARE(changed.count(), 3);
    // The write reaches both entries with id 1, at rows 0 and 2, and passes over row 1. The change
    // signal stays at 3, one for each addition, so listeners are not told of a value edit through
    // it.
    product.setNutritionalInformationValueById(1, 99);
    QCOMPARE(product.nutritionalInformationList().at(0)->value().toInt(), 99);
    QCOMPARE(product.nutritionalInformationList().at(2)->value().toInt(), 99);
    QCOMPARE(product.nutritionalInformationList().at(1)->value().toInt(), 20);
    QCOMPARE(changed.count(), 3);

    QPointer<NutritionalInformation> gone = energy;
    QVERIFY(product.deleteNutrionalInformation(energy));
    // A second removal of the same pointer returns false, because the entry is no longer in the
    // list.
    QVERIFY(!product.deleteNutrionalInformation(energy));
    QCOMPARE(product.nutritionalInformationList().size(), 2);
    // Deferred deletes need an event loop or this explicit delivery. Without it the QPointer could
    // still be set although the entry was released correctly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
}

void tst_CanisterProduct::copyAndClear()
{
    // Kept on the heap so that it can be destroyed before the copy's entries are inspected. A copy
    // that shared the entries with its source would then hold dangling pointers.
    auto source = std::make_unique<CanisterProduct>();
    source->setType(Canister::SugarCanister);
    source->setName(QStringLiteral("Sugar"));
    source->setImage(QUrl("qrc:/s.png"));
    source->setIngredientsListString(QStringLiteral("sucrose"));
    source->setAllergenicsListString(QStringLiteral("none"));
    for (int id = 1; id <= 3; ++id)
        source->addNutritionalInformation(nutrition(id, id * 10));

    CanisterProduct copy(source.get(), nullptr);
    QCOMPARE(copy.type(), Canister::SugarCanister);
    QCOMPARE(copy.name(), QStringLiteral("Sugar"));
    QCOMPARE(copy.image(), QUrl("qrc:/s.png"));
    QCOMPARE(copy.ingredientsListString(), QStringLiteral("sucrose"));
    QCOMPARE(copy.allergenicsListString(), QStringLiteral("none"));
    // The source was changed through its setters, but the copy starts out as NotModified: the
    // status is not carried over.
    QCOMPARE(copy.status(), DatabaseObject::NotModified);
    source.reset();
    QCOMPARE(copy.nutritionalInformationList().size(), 3);
    // The copied entries must belong to the copy, otherwise nothing would tie their lifetime to
    // the product that lists them.
    for (NutritionalInformation *information : copy.nutritionalInformationList())
        QCOMPARE(information->parent(), &copy);
    // Row 2 was built from id 3, so its value is 3 * 10 = 30.
    QCOMPARE(copy.nutritionalInformationList().at(2)->value().toInt(), 30);
    QVERIFY(!copy.copy(nullptr));

    QSignalSpy ingredients(&copy, &CanisterProduct::ingredientsListStringChanged);
    QSignalSpy allergens(&copy, &CanisterProduct::allergenicsListStringChanged);
    QSignalSpy nutritional(&copy, &CanisterProduct::nutritionalInformationsChanged);
    // Clearing empties both texts without announcing them, while the nutritional list is announced
    // once for its three entries. Code that listens for the text signals does not hear of a clear.
    copy.clear();
    QCOMPARE(copy.type(), Canister::NoCanister);
    QCOMPARE(copy.name(), QString());
    QCOMPARE(copy.image(), QUrl());
    QCOMPARE(copy.ingredientsListString(), QString());
    QCOMPARE(copy.allergenicsListString(), QString());
    QCOMPARE(ingredients.count(), 0);
    QCOMPARE(allergens.count(), 0);
    QCOMPARE(nutritional.count(), 1);
    QVERIFY(copy.nutritionalInformationList().isEmpty());
}

void tst_CanisterProduct::canisterLink()
{
    Canister canister;
    canister.setLogicalId(Canister::MilkCanister);
    canister.setProductId(7);
    // Kind and product id are set, but no configured products exist yet, so the canister has
    // nothing to link to.
    QVERIFY(!canister.isValid());
    {
        // Declared before the products, so it is destroyed after them when the block ends.
        RecipeFixture fixture(CoreEnvironment::NoCoreModule);
        CanisterProduct otherKind;
        otherKind.setDbId(7);
        otherKind.setType(Canister::SugarCanister);
        CanisterProduct firstMilk;
        firstMilk.setDbId(3);
        firstMilk.setType(Canister::MilkCanister);
        CanisterProduct ownMilk;
        ownMilk.setDbId(7);
        ownMilk.setType(Canister::MilkCanister);
        QVERIFY(!canister.isValid());
        fixture.configuration()->setCanisterProducts({ &otherKind, &firstMilk });
        // The id matches only a product of another kind: the first of the canister's kind answers.
        QCOMPARE(canister.canisterProductById(), nullptr);
        QCOMPARE(canister.canisterProduct(), &firstMilk);
        // With a product that matches both id 7 and the milk kind, that one wins over firstMilk,
        // although firstMilk comes earlier in the list.
        fixture.configuration()->setCanisterProducts({ &otherKind, &firstMilk, &ownMilk });
        QCOMPARE(canister.canisterProduct(), &ownMilk);
        QVERIFY(canister.isValid());
        // No configured product is of this kind, so the fallback to the first of the kind finds
        // nothing and the canister is invalid again.
        canister.setLogicalId(Canister::ChocolateCanister);
        QVERIFY(!canister.isValid());
        // The configuration was given pointers to products on this block's stack, and those go
        // before the fixture does. The list is emptied first so that no pointer outlives its
        // product.
        fixture.configuration()->setCanisterProducts({});
    }
    // The kind is back to one that had matches, but the fixture is gone: the lookup has to cope
    // without it.
    canister.setLogicalId(Canister::MilkCanister);
    QVERIFY(!canister.isValid());
}

void tst_CanisterProduct::managerAddDuplicateDelete()
{
    CanisterProductManager manager;
    ListModel *list = manager.canisterProducts();
    QSignalSpy proxies(list, &ListModel::invalidateProxies);
    QVERIFY(manager.addNewCanisterProduct());
    auto *added = qobject_cast<CanisterProduct *>(list->get(0));
    QVERIFY(added);
    QCOMPARE(added->parent(), &manager);
    QCOMPARE(added->name(), QStringLiteral("New ingredient"));
    QCOMPARE(added->status(), DatabaseObject::New);
    added->setIngredientsListString(QStringLiteral("water"));
    added->setType(Canister::TeaCanister);
    // Unlike the bare product in statusRules(), a product added by the manager stays New when its
    // type is edited.
    QCOMPARE(added->status(), DatabaseObject::New);
    QCOMPARE(proxies.count(), 1);

    // Gives the original a database id, so that the -1 expected on the duplicate below shows that
    // the id is not copied.
    added->setDbId(12);
    QCOMPARE(manager.duplicateCanisterProduct(nullptr), nullptr);
    QVERIFY(!manager.duplicateSelectedCanisterProduct());
    manager.setSelectedCanisterProduct(added);
    QVERIFY(manager.duplicateSelectedCanisterProduct());
    // The duplicate is put in front at row 0 and the original moves to row 1. The selection moves
    // to the duplicate as well, and no further proxy invalidation is sent.
    auto *copy = qobject_cast<CanisterProduct *>(list->get(0));
    QCOMPARE(manager.selectedCanisterProduct(), copy);
    QCOMPARE(copy->name(), QStringLiteral("New ingredient copy"));
    QCOMPARE(copy->dbId(), -1);
    QCOMPARE(copy->status(), DatabaseObject::New);
    QCOMPARE(copy->type(), Canister::TeaCanister);
    QCOMPARE(proxies.count(), 1);
    QCOMPARE(list->count(), 2);

    // Duplicate names: the edited product is itself in the list.
    QVERIFY(!manager.checkCanisterProductDuplicateName(QStringLiteral("New ingredient")));
    // Now two products carry the name. A single match counts as the edited product itself, so it
    // takes a second one to report a duplicate.
    copy->setName(QStringLiteral("New ingredient"));
    QVERIFY(manager.checkCanisterProductDuplicateName(QStringLiteral("New ingredient")));
    LogCatcher log;
    // The comparison is case-sensitive, so this spelling matches no product. That is logged as an
    // error, and the answer is false.
    QVERIFY(!manager.checkCanisterProductDuplicateName(QStringLiteral("new ingredient")));
    QVERIFY(log.contains(
        QStringLiteral("Failed to check Name duplicate for canister product: \"new ingredient\""), LogLevel::Error));

    manager.setSelectedCanisterProduct(added);
    QCOMPARE(manager.findIndexOfCanisterProductToDelete(), 0);
    // The new name sets the selected product apart from the copy in row 0, so the lookup now gives
    // its own row, 1, for the deletion.
    added->setName(QStringLiteral("Tea"));
    int const row = manager.findIndexOfCanisterProductToDelete();
    QCOMPARE(row, 1);
    QPointer<CanisterProduct> deleted = added;
    QVERIFY(manager.deleteCanisterProduct(row));
    QCOMPARE(list->count(), 1);
    QCOMPARE(proxies.count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!deleted);
    manager.unloadSelectedCanisterProduct();
    // Without a selection the answer is -1, which is not a row of the list.
    QCOMPARE(manager.findIndexOfCanisterProductToDelete(), -1);
}

void tst_CanisterProduct::managerLookups()
{
    CanisterProductManager manager;
    manager.addNewCanisterProduct();
    auto *product = qobject_cast<CanisterProduct *>(manager.canisterProducts()->get(0));
    product->setDbId(21);
    product->setName(QStringLiteral("Cocoa"));
    product->setType(Canister::ChocolateCanister);
    QCOMPARE(manager.canisterProductNameFromId(21), QStringLiteral("Cocoa"));
    QCOMPARE(manager.canisterProductReadableTypeFromId(21), Canister::LogicalIdToString(Canister::ChocolateCanister));
    // Created after the successful lookups, so the two lines counted below belong to the two
    // misses, one from each method.
    LogCatcher log;
    QVERIFY(manager.canisterProductNameFromId(22).isNull());
    QVERIFY(manager.canisterProductReadableTypeFromId(22).isNull());
    QCOMPARE(log.count(QStringLiteral("No Canister Product Found With Id : 22"), LogLevel::Info), 2);
}

// A core application without GUI is enough here, and it must exist for the posted deletes to be
// delivered.
QTEST_GUILESS_MAIN(tst_CanisterProduct)
#include "tst_canisterproduct.moc"
