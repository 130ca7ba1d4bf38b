/*
 * Checks how upselling items fill themselves from JSON, decide whether they can be offered,
 * announce changes and copy each other. A coffee-to-go item points to its product by id and asks
 * the configuration about it, while a syrup item holds a canister picked from a list passed in.
 * Both share a base with the name, active flag, lid flag and second image. Most tests attach
 * signal spies before acting, because repeated values must stay silent. The canisters belong to a
 * local helper, so items refer to them without owning them.
 */
#include "LogCatcher.h"
#include "RecipeFixture.h"

#include "product/CTGUpsellingItem.h"
#include "product/CoffeeToGoProduct.h"
#include "product/SyrupUpsellingItem.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Text that does not parse gives a null document and so an empty object, which the items read just
// like "{}". A typo in a test string therefore shows up as default values, not as a parse error.
QJsonObject json(char const *text) { return QJsonDocument::fromJson(text).object(); }

// Two syrup canisters and an instant one, with database ids 40, 41 and 42.
struct Canisters
{
    // The canisters are built by the member initialisers before this body runs, so the pointers
    // can be used here. The ids start at 40 to stay clear of 0, the value an absent JSON key reads
    // as.
    Canisters()
    {
        vanilla->setDbId(40);
        caramel->setDbId(41);
        cocoa->setDbId(42);
    }
    // The order matters: a fill takes the first match, so vanilla wins over caramel when both
    // match. The pointers are borrowed and last only as long as this struct.
    QList<Canister *> list() const { return { vanilla.get(), caramel.get(), cocoa.get() }; }

    // The fill tests reach this canister by logical id 22 as well as by database id 40.
    std::unique_ptr<Canister> vanilla
        = makeTestCanister(Canister::SyrupVanillaCanister, InputsOutputs::IOSoluble1Output, 100, Canister::SyrupGroup);
    std::unique_ptr<Canister> caramel
        = makeTestCanister(Canister::SyrupCaramelCanister, InputsOutputs::IOSoluble2Output, 100, Canister::SyrupGroup);
    // No group is passed here, unlike for the two syrups. syrupFromOtherGroup needs a canister
    // outside the syrup group, which it reaches by logical id 3.
    std::unique_ptr<Canister> cocoa = makeTestCanister(Canister::ChocolateCanister, InputsOutputs::IOSoluble3Output);
};

} // namespace

class tst_UpsellingItem : public QObject
{
    Q_OBJECT

private slots:
    void fixedAnswers();
    void fillCoffeeToGo_data();
    void fillCoffeeToGo();
    void fillSyrup_data();
    void fillSyrup();
    void syrupFromOtherGroup();
    void coffeeToGoAvailability();
    void syrupValidity_data();
    void syrupValidity();
    void destroyedCanister();
    void activation();
    void copies();
    void lidFlag();
    void secondImage();
};

// Pins the values of freshly built items. Later tests build on them, for example when a product id
// of -1 shows that nothing was copied.
void tst_UpsellingItem::fixedAnswers()
{
    AbstractUpsellingItem plain;
    CTGUpsellingItem coffeeToGo;
    SyrupUpsellingItem syrup;
    QCOMPARE(plain.type(), AbstractUpsellingItem::Undefined);
    QCOMPARE(coffeeToGo.type(), AbstractUpsellingItem::CTG);
    QCOMPARE(syrup.type(), AbstractUpsellingItem::Syrup);
    // The braced list needs a single element type, hence the casts to the base pointer. Going
    // through the base also checks that the answers hold without knowing the concrete kind.
    for (AbstractUpsellingItem const *item :
        { &plain, static_cast<AbstractUpsellingItem *>(&coffeeToGo), static_cast<AbstractUpsellingItem *>(&syrup) }) {
        QCOMPARE(item->productType(), Product::UpsellingType);
        QCOMPARE(item->itemNumberOffset(), -1);
        QCOMPARE(item->translationRule(), QStringLiteral("$User:UpsellingProduct"));
        QVERIFY(!item->isActive());
        QVERIFY(!item->isCTGLid());
    }
    QCOMPARE(coffeeToGo.productId(), -1);
    QCOMPARE(syrup.dose(), -1);
    QVERIFY(!syrup.canister());

    syrup.setName(QStringLiteral("Vanilla shot"));
    QCOMPARE(syrup.translatedJustName(), QStringLiteral("Vanilla shot"));
}

void tst_UpsellingItem::fillCoffeeToGo_data()
{
    QTest::addColumn<QByteArray>("upselling");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("lid");
    QTest::newRow("complete") << QByteArray(R"({"type":0,"productID":17,"isCTGLid":true})") << 0 << 17 << true;
    QTest::newRow("snack") << QByteArray(R"({"type":0,"productID":5,"isCTGLid":false})") << 0 << 5 << false;
    // Absent keys read as 0 and false, so the product id becomes 0 rather than keeping its initial
    // -1.
    QTest::newRow("absent keys") << QByteArray("{}") << 0 << 0 << false;
}

void tst_UpsellingItem::fillCoffeeToGo()
{
    QFETCH(QByteArray, upselling);
    QFETCH(int, type);
    QFETCH(int, productId);
    QFETCH(bool, lid);
    CTGUpsellingItem item;
    QSignalSpy ids(&item, &CTGUpsellingItem::productIdChanged);
    QSignalSpy availability(&item, &Product::isAvailableChanged);
    item.fillConcreteUpsellingData(json(upselling.constData()), {});
    QCOMPARE(int(item.type()), type);
    QCOMPARE(item.productId(), productId);
    QCOMPARE(item.isCTGLid(), lid);
    // One announcement is expected in each row, even for "{}": there the id goes from -1 to 0,
    // which counts as a change. Availability depends on the product id, so it is announced along
    // with it.
    QCOMPARE(ids.count(), 1);
    QCOMPARE(availability.count(), 1);
    // Validity needs an id above 0, so the 0 read from an absent key is as invalid as the initial
    // -1.
    QCOMPARE(item.isValid(), productId > 0);

    // The same product again announces nothing.
    item.fillConcreteUpsellingData(json(upselling.constData()), {});
    QCOMPARE(ids.count(), 1);
    QCOMPARE(availability.count(), 1);
}

void tst_UpsellingItem::fillSyrup_data()
{
    QTest::addColumn<QByteArray>("upselling");
    QTest::addColumn<int>("dose");
    QTest::addColumn<int>("canister");
    // Older data carry only the database id; the absent logical id reads 0, which no canister has.
    QTest::newRow("by database id") << QByteArray(R"({"type":1,"dose":30,"canister_id":41})") << 30 << 41;
    // Here the database id is the absent one and reads 0, which matches none of 40, 41 and 42.
    // Only logical id 22 decides, and it leads to vanilla.
    QTest::newRow("by logical id") << QByteArray(R"({"type":1,"dose":30,"canister_logical_id":22})") << 30 << 40;
    // The two keys point to different canisters: 41 is caramel, 22 is vanilla. The list is walked
    // once and either key counts as a match, so vanilla at the front is taken before caramel is
    // reached.
    QTest::newRow("first of the list wins")
        << QByteArray(R"({"type":1,"dose":30,"canister_id":41,"canister_logical_id":22})") << 30 << 40;
    QTest::newRow("no such canister") << QByteArray(R"({"type":1,"dose":30,"canister_logical_id":-1})") << 30 << -1;
    // The dose becomes 0 instead of the initial -1, and neither id reading of 0 finds a canister,
    // so the item stays invalid on both counts.
    QTest::newRow("absent keys") << QByteArray("{}") << 0 << -1;
}

void tst_UpsellingItem::fillSyrup()
{
    QFETCH(QByteArray, upselling);
    QFETCH(int, dose);
    QFETCH(int, canister);
    Canisters canisters;
    SyrupUpsellingItem item;
    QSignalSpy canisterChanges(&item, &SyrupUpsellingItem::canisterChanged);
    item.fillConcreteUpsellingData(json(upselling.constData()), canisters.list());
    QCOMPARE(item.dose(), dose);
    // The value -1 stands for "no canister" in the expected column, since a null pointer has no id
    // to compare.
    QCOMPARE(item.canister() ? item.canister()->dbId() : -1, canister);
    // A fill without a match leaves the canister alone, so it has nothing to announce.
    QCOMPARE(canisterChanges.count(), canister == -1 ? 0 : 1);
    QCOMPARE(item.isValid(), canister != -1 && dose > 0);
    // A syrup item needs no configuration to be available, unlike a coffee-to-go item: a canister
    // and a positive dose are enough.
    QCOMPARE(item.isAvailable(), item.isValid());

    // Without a match the canister held stays.
    item.setCanister(canisters.caramel.get());
    item.fillConcreteUpsellingData(json(R"({"type":1,"dose":30,"canister_logical_id":-1})"), canisters.list());
    QCOMPARE(item.canister(), canisters.caramel.get());
}

// A canister outside the syrup group is reported in the log but still taken. The message is a
// warning to the reader of the log, not a refusal.
void tst_UpsellingItem::syrupFromOtherGroup()
{
    Canisters canisters;
    SyrupUpsellingItem item;
    // The catcher has to exist before the fill, or the message would pass unseen.
    LogCatcher catcher;
    item.fillConcreteUpsellingData(json(R"({"type":1,"dose":10,"canister_logical_id":3})"), canisters.list());
    QCOMPARE(catcher.count(QStringLiteral("Canister for syrup upselling is not a syrup canister")), 1);
    QCOMPARE(item.canister(), canisters.cocoa.get());
}

// Walks one item through the conditions for being offered: a configuration, a product in it with
// the same id, and that product being available itself.
void tst_UpsellingItem::coffeeToGoAvailability()
{
    CTGUpsellingItem item;
    item.setProductId(7);
    QVERIFY(!item.isAvailable());

    RecipeFixture fixture(CoreEnvironment::NoCoreModule);
    CoffeeToGoProduct offered;
    offered.setDbId(7);
    // A product with the right id is not enough while it is missing from the configuration.
    QVERIFY(!item.isAvailable());
    fixture.configuration()->addProduct(&offered);
    QVERIFY(item.isAvailable());
    // The item is not touched between these checks, so its answer has to follow the current state
    // of the product instead of a value remembered earlier.
    offered.setIsAvailable(false);
    QVERIFY(!item.isAvailable());
    offered.setIsAvailable(true);
    item.setProductId(-1);
    QVERIFY(!item.isAvailable());
    QVERIFY(!item.isValid());
    item.setProductId(0);
    QVERIFY(!item.isValid());
}

// Each invalid row breaks one condition only, so a failing row names the condition that was lost.
// The doses 0 and -1 sit directly below the smallest valid one.
void tst_UpsellingItem::syrupValidity_data()
{
    QTest::addColumn<int>("dose");
    QTest::addColumn<bool>("withCanister");
    QTest::addColumn<bool>("valid");
    QTest::newRow("dose and canister") << 20 << true << true;
    QTest::newRow("dose 0") << 0 << true << false;
    QTest::newRow("dose -1") << -1 << true << false;
    QTest::newRow("no canister") << 20 << false << false;
}

void tst_UpsellingItem::syrupValidity()
{
    QFETCH(int, dose);
    QFETCH(bool, withCanister);
    QFETCH(bool, valid);
    Canisters canisters;
    SyrupUpsellingItem item;
    item.setDose(dose);
    if (withCanister)
        item.setCanister(canisters.vanilla.get());
    QCOMPARE(item.isValid(), valid);
    QCOMPARE(item.isAvailable(), valid);
}

void tst_UpsellingItem::destroyedCanister()
{
    // Held by pointer so that the canisters can be destroyed while the item lives on.
    auto canisters = std::make_unique<Canisters>();
    SyrupUpsellingItem item;
    item.setDose(20);
    QSignalSpy changes(&item, &SyrupUpsellingItem::canisterChanged);
    item.setCanister(canisters->vanilla.get());
    // The same canister again changes nothing.
    item.setCanister(canisters->vanilla.get());
    QCOMPARE(changes.count(), 1);
    QVERIFY(item.isAvailable());

    canisters.reset();
    // The item notices the destruction by itself: it reads as having no canister, and validity and
    // availability follow, although the dose is still 20.
    QVERIFY(!item.canister());
    QVERIFY(!item.isValid());
    QVERIFY(!item.isAvailable());
    // Setting none onto a destroyed canister still announces it.
    item.setCanister(nullptr);
    QCOMPARE(changes.count(), 2);
}

void tst_UpsellingItem::activation()
{
    SyrupUpsellingItem item;
    QStringList order;
    // Both handlers write to one list, which records the order between two signals; separate spies
    // would only give counts. The second call with the same value must add nothing, so exactly two
    // entries remain.
    connect(&item, &AbstractUpsellingItem::isActiveChanged, this, [&order] { order.append("active"); });
    connect(&item, &Product::priceChanged, this, [&order] { order.append("price"); });
    item.setIsActive(true);
    item.setIsActive(true);
    QCOMPARE(order, (QStringList { "active", "price" }));
    QVERIFY(item.isActive());
}

void tst_UpsellingItem::copies()
{
    Canisters canisters;
    SyrupUpsellingItem syrup;
    syrup.setName(QStringLiteral("Vanilla"));
    syrup.setDose(25);
    syrup.setCanister(canisters.vanilla.get());
    syrup.setIsActive(true);
    syrup.setSecondImageSource(QUrl(QStringLiteral("image://upsellingsimage/3.0")));

    SyrupUpsellingItem syrupCopy(&syrup);
    QCOMPARE(syrupCopy.name(), QStringLiteral("Vanilla"));
    QCOMPARE(syrupCopy.dose(), 25);
    // The copy refers to the very same canister, so both items lose it when it is destroyed.
    QCOMPARE(syrupCopy.canister(), canisters.vanilla.get());
    QVERIFY(syrupCopy.isActive());
    QCOMPARE(syrupCopy.secondImageSource(), syrup.secondImageSource());

    // Across kinds only the common fields come along, the type among them.
    CTGUpsellingItem coffeeToGo;
    coffeeToGo.setName(QStringLiteral("Lid"));
    coffeeToGo.setProductId(17);
    coffeeToGo.setIsCTGLid(true);
    SyrupUpsellingItem target;
    target.setDose(5);
    target.copy(&coffeeToGo);
    QCOMPARE(target.name(), QStringLiteral("Lid"));
    // The type is stored data and is overwritten by the copy, so a syrup object can report CTG
    // afterwards. The dose of 5 survives because the source has none to give.
    QCOMPARE(target.type(), AbstractUpsellingItem::CTG);
    QCOMPARE(target.dose(), 5);
    QVERIFY(!target.canister());
    // The source has the lid flag set, but a syrup item does not take it on; lidFlag checks the
    // same for the setter.
    QVERIFY(!target.isCTGLid());

    // Built from the other kind, the item takes the shared name but keeps its own initial product
    // id of -1.
    CTGUpsellingItem fromSyrup(&syrup);
    QCOMPARE(fromSyrup.productId(), -1);
    QCOMPARE(fromSyrup.name(), QStringLiteral("Vanilla"));

    CTGUpsellingItem coffeeToGoCopy(&coffeeToGo);
    QCOMPARE(coffeeToGoCopy.productId(), 17);
    QVERIFY(coffeeToGoCopy.isCTGLid());

    // Copying from null is allowed and leaves the target as it was. The cast gives the null a
    // definite pointer type.
    target.copy(static_cast<AbstractUpsellingItem const *>(nullptr));
    QCOMPARE(target.name(), QStringLiteral("Lid"));
}

void tst_UpsellingItem::lidFlag()
{
    CTGUpsellingItem coffeeToGo;
    bool seen = false;
    // The handler reads the flag back instead of trusting the signal, which proves that the value
    // is stored before the change is announced.
    connect(&coffeeToGo, &AbstractUpsellingItem::isCTGLidChanged, this, [&] { seen = coffeeToGo.isCTGLid(); });
    QSignalSpy changes(&coffeeToGo, &AbstractUpsellingItem::isCTGLidChanged);
    coffeeToGo.setIsCTGLid(true);
    coffeeToGo.setIsCTGLid(true);
    QVERIFY(seen);
    QCOMPARE(changes.count(), 1);
    QVERIFY(coffeeToGo.property("isCTGLid").toBool());

    SyrupUpsellingItem syrup;
    QSignalSpy syrupChanges(&syrup, &AbstractUpsellingItem::isCTGLidChanged);
    syrup.setIsCTGLid(true);
    // setProperty returns true because the property exists and accepts a bool; it does not tell
    // whether the value was kept. The next check shows that it was not.
    QVERIFY(syrup.setProperty("isCTGLid", true));
    QVERIFY(!syrup.isCTGLid());
    QVERIFY(syrupChanges.isEmpty());
}

void tst_UpsellingItem::secondImage()
{
    CTGUpsellingItem item;
    item.setDbId(12);
    // Starting from NotModified makes the later Modified status attributable to setData alone.
    item.setStatus(DatabaseObject::NotModified);
    QCOMPARE(item.roleNames().value(AbstractUpsellingItem::SecondImageSourceRole), QByteArray("secondImageSource"));
    // The additional role must extend the inherited names, not replace them.
    QCOMPARE(item.roleNames().value(Product::NameRole), QByteArray("name"));

    QSignalSpy images(&item, &AbstractUpsellingItem::secondImageSourceChanged);
    QSignalSpy data(&item, &AbstractListItem::dataChanged);
    QUrl const stored = item.secondImageFromDatabaseUrl();
    QCOMPARE(stored, QUrl(QStringLiteral("image://upsellingsimage/12.0")));
    // The return value tells whether something changed: true for the new address, false for the
    // same one again. The single image signal below confirms that the repeat stayed silent.
    QVERIFY(item.setData(stored, AbstractUpsellingItem::SecondImageSourceRole));
    QVERIFY(!item.setData(stored, AbstractUpsellingItem::SecondImageSourceRole));
    QCOMPARE(item.data(AbstractUpsellingItem::SecondImageSourceRole).toUrl(), stored);
    QCOMPARE(images.count(), 1);
    QCOMPARE(data.takeFirst(), QVariantList { int(Product::DbIdRole) });
    QCOMPARE(item.status(), DatabaseObject::Modified);
    QCOMPARE(item.data(Product::DbIdRole).toInt(), 12);
}

QTEST_GUILESS_MAIN(tst_UpsellingItem)
#include "tst_upsellingitem.moc"
