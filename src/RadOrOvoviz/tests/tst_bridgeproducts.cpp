/*
 * Qt Test program that drives the bridge's Products and Beverages accessors against a loaded
 * configuration group and checks three views of each edit: the value the accessor returns, the
 * core object in memory, and the row in the group's SQLite file. The two accessors are created
 * once in initTestCase and shared, together with the open group, by the slots that follow. Slots
 * run in declaration order and many edit the first product of a kind, so a later slot can meet
 * values an earlier one stored. Slots that load another group, or unload it, load the first group
 * again before they end.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "LogLevel.h"
#include "Path.h"
#include "bridge/Bridge.h"
#include "bridge/maintenance/FailureIdConverter.h"
#include "bridge/products/BeverageConverter.h"
#include "bridge/products/Beverages.h"
#include "bridge/products/ProductConverter.h"
#include "bridge/products/Products.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "machine/Machine.h"
#include "media/VideoPlaylist.h"
#include "product/Beverage.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

using KioProducts = kio::products::Products;
using KioBeverages = kio::products::Beverages;
using Attribute = KioProducts::Attribute;

namespace bridgeproducts {

// The cast wraps negative numbers instead of rejecting them: pid(-1) is 4294967295 and pid(-4) is
// 4294967292. A result of firstOfKind therefore has to be known to be positive before it says
// anything about a real product.
kio::ProductDbId pid(int id) { return kio::ProductDbId(static_cast<std::uint32_t>(id)); }

// The id of the first product of that kind in the configuration.
int firstOfKind(Product::ProductType type)
{
    // Products are scanned in the configuration's own order, so repeated calls give the same
    // product as long as the list is unchanged. That is how separate slots come to work on the
    // same beverage or snack.
    for (Product const *product : gCoreEnv->configuration()->products()) {
        if (product->productType() == type)
            return product->dbId();
    }
    // No product of that kind. Callers pass the result straight to pid() or product(), so the
    // fixture has to hold each kind they ask for; kinds() checks this with id > 0 before it goes
    // on.
    return -1;
}

} // namespace bridgeproducts

using namespace bridgeproducts;

// The products and beverages accessors on the fixture's loaded group: every kind of product, stored edits
// judged in the group file, availability from the machine's failures.
class TestBridgeProducts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots, and a failed check in it keeps them from running.
    // They can rely on an open group and on both accessors being set.
    void initTestCase();
    void cleanupTestCase();

    void lists();
    void negativeAndRepeatedIds();
    // A slot ending in _data fills the rows for the slot of the same name, which then runs once
    // per row.
    void kinds_data();
    void kinds();
    void absentIds();
    void setBasicsStores();
    void setBasicsKeepsAndRemoves();
    void setBasicsUnknownAttribute();
    void attributeFlags_data();
    void attributeFlags();
    void failuresOfAnUnavailableProduct();
    void images();
    void setImagePath();
    void refusedStoreKeepsTheProduct_data();
    void refusedStoreKeepsTheProduct();
    void availabilitySignals();
    void notImplemented();

    void beverageConversion();
    void updateStores();
    void refusedUpdateKeepsTheBeverage();
    void createStoresAndAppends();
    void beverageFromProduct();
    void configureDispensing();
    void beveragesChangedFollowsTheConfiguration();

    // Declared last because it unloads the group the other slots work on.
    void withoutConfiguration();

private:
    // The null pointer carries only a type: it selects the createImp overload for the wanted
    // interface and is never dereferenced here. The accessor gets m_parent as its parent. A test
    // may still hold one in a unique_ptr, since deleting a QObject child first takes it out of its
    // parent's list.
    template <typename Interface> Interface *create()
    {
        return m_environment->bridge().productsFactory->createImp(static_cast<Interface *>(nullptr), &m_parent);
    }
    // Reads the group file by way of SqliteShell instead of the accessors or the core objects, so
    // a comparison with it shows what was really stored. Columns come back joined by a vertical
    // bar, and trimming drops the newline at the end, so a single value can be compared directly.
    QString sql(QString const &statement) const
    {
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    // Asked for anew on each call because tests switch groups. A Configuration or Product pointer
    // taken before loadSecondGroup, loadFirstGroup or unloadGroup must not be used after it.
    Configuration *configuration() const { return gCoreEnv->configuration(); }
    // Statements on the open group's own connection, which sees them at once.
    bool runOnGroup(QStringList const &statements) const
    {
        // Stops at the first statement that fails and returns false; the statements before it stay
        // in effect, because no transaction is opened here.
        ConfigurationGroup *const group = m_environment->gui().configurationManager()->configurationGroup();
        QSqlQuery query(group->database()->db());
        for (QString const &statement : statements) {
            if (!query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                return false;
            }
        }
        group->database()->queryExecuted();
        return true;
    }

    // Holds the running core environment and the open group. It is released in cleanupTestCase,
    // earlier than the other members, which go with the test object.
    std::unique_ptr<BridgeTestEnvironment> m_environment;
    QObject m_parent;
    // Not owned through this pointer, and neither is m_beverages: both were created with m_parent
    // as their parent. They stay the same objects across group changes, so they also have to work
    // on a group loaded after they were made.
    KioProducts *m_products = nullptr;
    KioBeverages *m_beverages = nullptr;
};

void TestBridgeProducts::initTestCase()
{
    // The environment comes first because create() goes through its bridge, and the group is
    // loaded before the accessors so that they start with a configuration.
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
    m_products = create<KioProducts>();
    m_beverages = create<KioBeverages>();
    // The factory returns the interface type; the casts make sure the bridge's own implementations
    // are under test and not some other one.
    QVERIFY(qobject_cast<bridge::products::Products *>(m_products));
    QVERIFY(qobject_cast<bridge::products::Beverages *>(m_beverages));
}

void TestBridgeProducts::cleanupTestCase() { m_environment.reset(); }

void TestBridgeProducts::lists()
{
    auto const all = m_products->products();
    // The sizes are compared as well as the names: at() would reveal a product missing from the
    // map, but not one too many.
    QList<Product *> const core = configuration()->products();
    QCOMPARE(all.size(), std::size_t(core.size()));
    for (Product const *product : core)
        QCOMPARE(all.at(pid(product->dbId())).name, product->name());

    // One product neither displayed nor a snack: out of productsAndSnacks, still in products.
    Product *const special = configuration()->product(firstOfKind(Product::SpecialType));
    // The product is hidden just while productsAndSnacks is read and shown again before the
    // results are compared. QVERIFY and QCOMPARE leave the slot on failure, so comparing first
    // could leave it hidden for the slots after this one.
    QVERIFY(special->setIsDisplayed(false));
    auto const shown = m_products->productsAndSnacks();
    QVERIFY(special->setIsDisplayed(true));
    QCOMPARE(shown.count(pid(special->dbId())), std::size_t(0));
    // Exactly one less than all products, which also requires every other product of the fixture
    // to be displayed or a snack.
    QCOMPARE(shown.size(), all.size() - 1);

    auto const used = m_products->usedProducts();
    QCOMPARE(used.size(), std::size_t(configuration()->usedProducts().size()));
    for (Product const *product : configuration()->usedProducts())
        QCOMPARE(used.count(pid(product->dbId())), std::size_t(1));
}

void TestBridgeProducts::negativeAndRepeatedIds()
{
    // Stand-ins the configuration releases with its catalogue, as its children.
    auto *const unstored = new Snack(configuration());
    unstored->setName(QStringLiteral("unstored"));
    // Cast to the unsigned id, -4 would become 4294967292 and look like an ordinary key, so the
    // accessor has to drop such a product before it converts the id.
    unstored->setDbId(-4);
    auto *const repeated = new Snack(configuration());
    int const firstId = configuration()->products().first()->dbId();
    QString const firstName = configuration()->products().first()->name();
    repeated->setName(QStringLiteral("repeated"));
    repeated->setDbId(firstId);
    configuration()->addProduct(unstored);
    configuration()->addProduct(repeated);
    // Both maps are copies, so they can still be checked after the configuration they were read
    // from is gone.
    auto const all = m_products->products();
    auto const shown = m_products->productsAndSnacks();
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());

    for (auto const &map : { all, shown }) {
        QCOMPARE(map.at(pid(firstId)).name, firstName);
        for (auto const &entry : map)
            QVERIFY(entry.second.name != QLatin1String("unstored"));
    }
}

void TestBridgeProducts::kinds_data()
{
    // The enum values travel as int, a type Qt Test can store and print without further
    // registration. The planogram column says whether basics() must give a planogram id, which is
    // so for snacks and coffee to go only.
    QTest::addColumn<int>("coreType");
    QTest::addColumn<int>("kioType");
    QTest::addColumn<bool>("planogram");
    QTest::newRow("beverage") << int(Product::BeverageType) << int(KioProducts::ProductType::BeverageType) << false;
    QTest::newRow("snack") << int(Product::SnackType) << int(KioProducts::ProductType::SnackType) << true;
    QTest::newRow("special") << int(Product::SpecialType) << int(KioProducts::ProductType::SpecialType) << false;
    QTest::newRow("promotion") << int(Product::PromotionType) << int(KioProducts::ProductType::PromotionType) << false;
    QTest::newRow("coffee to go") << int(Product::CoffeeToGoType) << int(KioProducts::ProductType::CoffeeToGoType)
                                  << true;
    QTest::newRow("upselling") << int(Product::UpsellingType) << int(KioProducts::ProductType::UpsellingType) << false;
}

// Each kind's common fields, its special fields and the string type of its translations.
void TestBridgeProducts::kinds()
{
    QFETCH(int, coreType);
    QFETCH(int, kioType);
    QFETCH(bool, planogram);
    int const id = firstOfKind(Product::ProductType(coreType));
    QVERIFY(id > 0);
    Product const *const core = configuration()->product(id);
    auto const basics = m_products->basics(pid(id));
    QVERIFY(basics);
    QCOMPARE(int(basics->type), kioType);
    QCOMPARE(basics->name, core->name());
    QCOMPARE(basics->isValid, core->isValid());
    QCOMPARE(basics->isAvailable, core->isAvailable());
    // The role is masked to its low eight bits because the external set has just the eight
    // attributes 0 to 7; higher bits of the core value have no counterpart and would make the
    // comparison fail.
    QCOMPARE(bridge::products::ProductConverter::kioAttributesToCoreAttributes(basics->attributes),
        core->productAttributeRole() & 0xff);
    // A negative item number in the core means that there is none and must arrive as an empty
    // optional, while 0 is a real number and is passed on.
    QCOMPARE(basics->itemNumber.has_value(), core->itemNumber() >= 0);
    if (basics->itemNumber)
        QCOMPARE(*basics->itemNumber, core->itemNumber());
    QCOMPARE(basics->planogramId.has_value(), planogram);
    QCOMPARE(basics->playlist.has_value(), core->playlist() != nullptr);
    QCOMPARE(m_products->isProductDisplayed(pid(id)), core->isDisplayed());
    QCOMPARE(m_products->customizationAvailable(pid(id)), core->customizationAvailable());
    auto const special = m_products->specials(pid(id));
    // specials() has to answer for special products alone; for every other kind, the id exists and
    // the result is still empty.
    QCOMPARE(special.has_value(), coreType == Product::SpecialType);
    if (special) {
        QCOMPARE(special->basics.name, core->name());
        // Just the low byte of the core's cup unit is expected. A unit of -1, for example, would
        // have to arrive as 255.
        QCOMPARE(int(*special->cupTurret), qobject_cast<::SpecialProduct const *>(core)->cupUnit() & 0xff);
    }
    auto const stringType
        = bridge::products::ProductConverter::stringTypeForProductType(Product::ProductType(coreType));
    QVERIFY(stringType);
    // Special products share the string type of beverages; the other kinds each have their own.
    static QMap<int, int> const expected { { Product::BeverageType, TypedString::BeveragesNames },
        { Product::SnackType, TypedString::SnacksNames }, { Product::SpecialType, TypedString::BeveragesNames },
        { Product::PromotionType, TypedString::PromotionsNames },
        { Product::CoffeeToGoType, TypedString::CoffeeToGoNames },
        { Product::UpsellingType, TypedString::UpsellingNames } };
    QCOMPARE(int(*stringType), expected.value(coreType));
    QCOMPARE(m_products->statusInfo(pid(id)), core->statusInfo());
}

void TestBridgeProducts::absentIds()
{
    kio::ProductDbId const absent = pid(987654);
    LogCatcher log;
    QVERIFY(!m_products->basics(absent));
    QVERIFY(!m_products->specials(absent));
    QVERIFY(!m_products->isProductDisplayed(absent));
    QVERIFY(!m_products->customizationAvailable(absent));
    QVERIFY(m_products->activeFailures(absent).empty());
    QCOMPARE(m_products->statusInfo(absent), QString());
    // An unknown id and a missing configuration both give empty results. The log tells them apart:
    // with a group open, the message about the configuration must not appear.
    QCOMPARE(log.count(QStringLiteral("Configuration is not loaded")), 0);
    // The id exists here, but belongs to a beverage, so the answer must be just as empty as for an
    // unknown id.
    QVERIFY(!m_products->specials(pid(firstOfKind(Product::BeverageType))));
}

void TestBridgeProducts::setBasicsStores()
{
    int const id = firstOfKind(Product::SnackType);
    Product *const core = configuration()->product(id);
    // Starts from the current values because setBasics takes the whole struct: a member left empty
    // has a meaning of its own, which for the uuid and the playlist is removal.
    KioProducts::BasicProduct value = *m_products->basics(pid(id));
    value.name = QStringLiteral("Renamed snack");
    value.attributes = { Attribute::Organic, Attribute::GlutenFree };
    value.uuid = QStringLiteral("uuid-of-the-snack");
    value.itemNumber = 4321;
    value.playlist.reset();
    // Read-only members take no effect.
    value.type = KioProducts::ProductType::PromotionType;
    value.isAvailable = !value.isAvailable;
    m_products->setBasics(pid(id), value);

    QCOMPARE(core->name(), value.name);
    // An exact comparison: the new set replaces the old attributes and is not added to them.
    QCOMPARE(core->productAttributeRole(), int(Product::Biologic | Product::GlutenFree));
    QCOMPARE(core->itemNumber(), 4321);
    QVERIFY(!core->playlist());
    QCOMPARE(core->productType(), Product::SnackType);
    QString const row = sql(QStringLiteral("SELECT uuid, data FROM Product WHERE id_product = %1").arg(id));
    // The query names uuid first, so the row starts with it, followed by the bar that separates
    // the columns. Reading both columns shows that the uuid is stored in a column of its own and
    // the name inside data.
    QVERIFY2(row.startsWith(QLatin1String("uuid-of-the-snack|")), qPrintable(row));
    QVERIFY2(row.contains(QLatin1String("Renamed snack")), qPrintable(row));
}

void TestBridgeProducts::setBasicsKeepsAndRemoves()
{
    int const id = firstOfKind(Product::BeverageType);
    Product *const core = configuration()->product(id);
    QVERIFY(core->setItemNumber(777));
    core->setUuid(QStringLiteral("to be removed"));
    KioProducts::BasicProduct value = *m_products->basics(pid(id));
    // Two empty optionals with different results: without an item number the product keeps its
    // 777, while without a uuid the stored one is removed. A caller therefore cannot clear an item
    // number by leaving it out.
    value.itemNumber.reset();
    value.uuid.reset();
    m_products->setBasics(pid(id), value);
    QCOMPARE(core->itemNumber(), 777);
    QVERIFY(!core->uuid());

    LogCatcher log;
    // An unknown product is no exception and no silent success: the call returns after a single
    // warning.
    m_products->setBasics(pid(987654), value);
    QCOMPARE(log.count(QStringLiteral("Product not found in configuration"), int(LogLevel::Warning)), 1);
}

void TestBridgeProducts::setBasicsUnknownAttribute()
{
    int const id = firstOfKind(Product::PromotionType);
    Product *const core = configuration()->product(id);
    int const attributes = core->productAttributeRole();
    QString const stored = sql(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id));
    KioProducts::BasicProduct value = *m_products->basics(pid(id));
    value.name = QStringLiteral("Renamed before the throw");
    // One past 7, the highest attribute that attributeFlags_data lists, so the conversion to core
    // flags has no match for it and throws.
    value.attributes.insert(Attribute(8));
    try {
        m_products->setBasics(pid(id), value);
        QFAIL("no exception");
    } catch (std::invalid_argument const &error) {
        QVERIFY2(QString::fromLatin1(error.what()).startsWith(QLatin1String("Invalid external enum value 8 (")),
            error.what());
    }
    // Pins the order of steps in setBasics. The name is already set in memory when the attribute
    // conversion throws, the attributes are not yet replaced, and nothing has been written to the
    // file. Moving the conversion or the store changes these three results.
    QCOMPARE(core->name(), value.name);
    QCOMPARE(core->productAttributeRole(), attributes);
    QCOMPARE(sql(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id)), stored);
}

void TestBridgeProducts::attributeFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("attributes");
    QTest::newRow("none") << 0 << QList<int>();
    QTest::newRow("each") << 255 << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 };
    QTest::newRow("organic and salty") << (Product::Biologic | Product::SaltySnacks) << QList<int> { 1, 5 };
    // 0x300 sets bits 8 and 9, above the eight known ones. They must vanish on the way out, so
    // only attribute 3 remains, and the way back gives the flags without them.
    QTest::newRow("unknown bits ignored") << (0x300 | Product::Energetic) << QList<int> { 3 };
}

void TestBridgeProducts::attributeFlags()
{
    QFETCH(int, flags);
    QFETCH(QList<int>, attributes);
    QList<int> converted;
    for (Attribute const attribute :
        bridge::products::ProductConverter::coreAttributesToKioAttributes(Product::ProductAttribute(flags)))
        converted.append(int(attribute));
    // Lists are compared in order, so the attributes must come out ascending, as the rows write
    // them.
    QCOMPARE(converted, attributes);
    std::set<Attribute> back;
    for (int const attribute : attributes)
        back.insert(Attribute(attribute));
    // The reverse conversion is built from the expected list and not from the converted one, so a
    // mistake that cancels itself out over a round trip is still found.
    QCOMPARE(bridge::products::ProductConverter::kioAttributesToCoreAttributes(back), flags & 0xff);
}

void TestBridgeProducts::failuresOfAnUnavailableProduct()
{
    Machine *const machine = gCoreEnv->machine();
    Product *chosen = nullptr;
    FailureCommonList::FailureID failure {};
    for (Product *product : configuration()->usedProducts()) {
        for (FailureCommonList::FailureID const possible : product->possibleFailures()) {
            // Only a failure with an external id will do, since activeFailures reports external
            // ids. The test on chosen keeps the first match while the loops run on; it also makes
            // the later dereference of toExternalOpt(failure) valid.
            if (bridge::maintenance::FailureIdConverter::toExternalOpt(possible) && !chosen) {
                chosen = product;
                failure = possible;
            }
        }
    }
    if (!chosen)
        QSKIP("no product of the fixture names a failure");
    machine->setFailureState(failure, 1, true);
    // Availability need not change within the setFailureState call, so the event loop is given up
    // to ten seconds to bring it about.
    QTRY_VERIFY_WITH_TIMEOUT(!chosen->isAvailable(), 10000);
    // Failures and status are read while the failure is still set, and it is cleared before they
    // are checked. A failed check would otherwise leave the machine with an active failure for the
    // remaining slots.
    auto const failures = m_products->activeFailures(pid(chosen->dbId()));
    QString const status = m_products->statusInfo(pid(chosen->dbId()));
    machine->setFailureState(failure, 0, true);
    QVERIFY(
        std::find(failures.begin(), failures.end(), *bridge::maintenance::FailureIdConverter::toExternalOpt(failure))
        != failures.end());
    QVERIFY(!status.isEmpty());
}

void TestBridgeProducts::images()
{
    int const id = firstOfKind(Product::BeverageType);
    QString const stored = sql(QStringLiteral("SELECT source FROM Product WHERE id_product = %1").arg(id));
    QCOMPARE(QString::fromLatin1(m_products->getImageBase64(pid(id))), stored);
    // The accessor hands out a file that exists on disk although the picture itself is stored as
    // base64 in the row. The product id in the file name keeps the files of different products
    // apart.
    QFileInfo const path = m_products->getImagePath(pid(id));
    QVERIFY(path.exists());
    QVERIFY(path.fileName().startsWith(QStringLiteral("source_%1_").arg(id)));
    QFileInfo const additional = m_products->getAdditionalImagePath(pid(id));
    QVERIFY(additional.fileName().startsWith(QStringLiteral("second_source_image_%1_").arg(id)));
    QCOMPARE(m_products->getImageHash(pid(id)),
        sql(QStringLiteral("SELECT source_hash FROM Product WHERE id_product = %1").arg(id)));

    LogCatcher log;
    QString const unknown = m_products->getImageHash(pid(987654));
    // An unknown product gives a null string. With no configuration the same method returns an
    // empty string that is not null, as withoutConfiguration checks, so callers can tell the two
    // cases apart.
    QVERIFY(unknown.isNull());
    // The message may have one or two spaces before the id, as QDebug adds a space of its own
    // between streamed items. Adding the counts accepts either spelling and still demands exactly
    // one message.
    QCOMPARE(log.count(QStringLiteral("No product found with id:  987654"), int(LogLevel::Error))
            + log.count(QStringLiteral("No product found with id: 987654"), int(LogLevel::Error)),
        1);
}

void TestBridgeProducts::setImagePath()
{
    int const id = firstOfKind(Product::BeverageType);
    Product *const core = configuration()->product(id);
    QUrl const before = core->image();

    // Not an image: refused by the loader's image rule, nothing changes.
    QDir().mkpath(Path::instance()->tempPath());
    QString const refused = Path::instance()->tempPath() + QStringLiteral("refused.png");
    {
        QFile file(refused);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture at all");
    }
    LogCatcher log;
    m_products->setImagePath(pid(id), QFileInfo(refused));
    QCOMPARE(core->image(), before);
    QCOMPARE(log.count(QStringLiteral("Image file refused"), int(LogLevel::Warning)), 1);
    QFile::remove(refused);

    // In the temporary folder: taken as main and dispensing image, and stored.
    QString const accepted = Path::instance()->tempPath() + QStringLiteral("accepted.png");
    {
        QDir().mkpath(Path::instance()->tempPath());
        QFile file(accepted);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64(ConfigurationGroupFixture::pictureBase64(1).toLatin1()));
    }
    m_products->setImagePath(pid(id), QFileInfo(accepted));
    QVERIFY(core->image() != before);
    QString const source = sql(QStringLiteral("SELECT source FROM Product WHERE id_product = %1").arg(id));
    // Compares the sizes of the decoded pictures and not the base64 text, so the stored picture
    // may be encoded differently from the file.
    QCOMPARE(QImage::fromData(QByteArray::fromBase64(source.toLatin1())).size(),
        QImage::fromData(QByteArray::fromBase64(ConfigurationGroupFixture::pictureBase64(1).toLatin1())).size());
    QFile::remove(accepted);
}

void TestBridgeProducts::refusedStoreKeepsTheProduct_data()
{
    QTest::addColumn<bool>("basics");
    QTest::addColumn<QString>("table");
    // The playlist row refuses a write to another table than Product. The Product row must then be
    // unchanged too, so a store that is only partly refused must not leave its other part behind.
    QTest::newRow("basics, product row") << true << "Product";
    QTest::newRow("basics, playlist row") << true << "Playlist";
    QTest::newRow("image, product row") << false << "Product";
}

// A refused store leaves the product in memory and in the file as it was.
void TestBridgeProducts::refusedStoreKeepsTheProduct()
{
    QFETCH(bool, basics);
    QFETCH(QString, table);
    int const id = firstOfKind(Product::SnackType);
    Product *const core = configuration()->product(id);
    QVERIFY(!configuration()->playlists().isEmpty());
    VideoPlaylist *const playlist = configuration()->playlists().first();
    // Starts without a playlist so that the playlist in the edit below is a real change. In the
    // snapshot this reads as -1, and it has to be -1 again after the refusal.
    core->setVideoPlaylist(nullptr);
    // Flattens every member that setBasics and setImagePath can change into one string, so a
    // single comparison covers them all and a failure shows which one differs. The last two
    // placeholders are filled by one arg call, so a percent sign in the first URL is not taken for
    // the second placeholder.
    auto const live = [core] {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(core->name())
            .arg(core->productAttributeRole())
            .arg(core->uuid().value_or(QStringLiteral("none")))
            .arg(core->itemNumber())
            .arg(core->playlist() ? core->playlist()->dbId() : -1)
            .arg(core->image().toString(), core->dispensingImage().toString());
    };
    QString const row = QStringLiteral("SELECT * FROM Product WHERE id_product = %1").arg(id);
    QString const before = live();
    QString const stored = sql(row);
    QString const playlists = sql(QStringLiteral("SELECT * FROM Playlist"));

    QString const image = Path::instance()->tempPath() + QStringLiteral("refused-store.png");
    QDir().mkpath(Path::instance()->tempPath());
    {
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromBase64(ConfigurationGroupFixture::pictureBase64(2).toLatin1()));
    }
    auto const removeImage = qScopeGuard([image] { QFile::remove(image); });
    // Set up only after the snapshots are taken and the image is written. From here until
    // allowWrites, writes to the chosen table are refused on the group's connection.
    QVERIFY(m_environment->runOnGroup(BridgeTestEnvironment::refuseWrites(table)));
    // Covers the early returns of failing checks. On the normal path allowWrites has already run
    // when this guard repeats it, so the result of the second run is ignored.
    auto const allow
        = qScopeGuard([this, table] { m_environment->runOnGroup(BridgeTestEnvironment::allowWrites(table)); });
    LogCatcher log;
    if (basics) {
        KioProducts::BasicProduct value = *m_products->basics(pid(id));
        value.name = QStringLiteral("Refused snack name");
        value.attributes = { Attribute::Organic };
        value.uuid = QStringLiteral("refused-uuid");
        value.itemNumber = 9876;
        value.playlist = kio::PlaylistDbId(std::uint32_t(playlist->dbId()));
        m_products->setBasics(pid(id), value);
    } else {
        m_products->setImagePath(pid(id), QFileInfo(image));
    }
    // Writes are allowed again before the comparisons, so the file is read in its normal state.
    QVERIFY(m_environment->runOnGroup(BridgeTestEnvironment::allowWrites(table)));
    QCOMPARE(log.count(basics ? QStringLiteral("The product was not stored, it is left as it was")
                              : QStringLiteral("The product was not stored, it keeps its images"),
                 int(LogLevel::Error)),
        1);
    QCOMPARE(live(), before);
    QCOMPARE(sql(row), stored);
    QCOMPARE(sql(QStringLiteral("SELECT * FROM Playlist")), playlists);
}

void TestBridgeProducts::availabilitySignals()
{
    // Uses an accessor of its own instead of m_products, so that the lambdas below are
    // disconnected with it when the slot ends.
    std::unique_ptr<KioProducts> products(create<KioProducts>());
    std::vector<std::uint32_t> available;
    std::vector<std::uint32_t> sub;
    std::vector<std::uint32_t> failures;
    connect(
        products.get(), &KioProducts::availabilityChanged, [&](kio::ProductDbId id) { available.push_back(id.get()); });
    connect(products.get(), &KioProducts::subProductsAvailabilityChanged,
        [&](kio::ProductDbId id) { sub.push_back(id.get()); });
    connect(products.get(), &KioProducts::multipleFailures, [&](kio::ProductDbId id) { failures.push_back(id.get()); });
    QSignalSpy changed(products.get(), &KioProducts::changed);
    configuration()->updateProductUsability();
    configuration()->updateProductUsability();
    // Two updates must give two signals: they are passed on one by one, not merged, even if the
    // second changed nothing.
    QCOMPARE(changed.count(), 2);

    Product *const product = configuration()->usedProducts().first();
    auto const id = static_cast<std::uint32_t>(product->dbId());
    // Brings the product to a known state first. Both calls after the clear are then real changes,
    // and exactly two signals are expected whatever the availability was before.
    product->setIsAvailable(false);
    available.clear();
    product->setIsAvailable(true);
    product->setIsAvailable(false);
    QCOMPARE(available.size(), std::size_t(2));
    QCOMPARE(available.front(), id);
    // Availability changes also reach the promotions that hold the product: only the emitted signals count.
    sub.clear();
    failures.clear();
    // The 3 is the argument of the core signal and must not be passed on: what arrives has to be
    // the id of the product that emitted it.
    emit product->subProductAvailabilityChanged(3, true);
    emit product->mulitipleFailures();
    QCOMPARE(sub, std::vector<std::uint32_t> { id });
    QCOMPARE(failures, std::vector<std::uint32_t> { id });
}

void TestBridgeProducts::notImplemented()
{
    LogCatcher log;
    QVERIFY(m_products->touchlessProducts().empty());
    QVERIFY(!m_beverages->setCurrentUsedRecipe(pid(1), kio::RecipeDbId(1u)));
    QCOMPARE(log.count(QStringLiteral("bridge::products::Products::touchlessProducts() const is not implemented."),
                 int(LogLevel::Warning)),
        1);
    // The text ends at the opening parenthesis, so the check does not depend on how the compiler
    // spells the parameter list.
    QCOMPARE(
        log.count(QStringLiteral("bridge::products::Beverages::setCurrentUsedRecipe("), int(LogLevel::Warning)), 1);
}

// Field by field, both ways: the jug, a recipe with id 0, the lid.
void TestBridgeProducts::beverageConversion()
{
    Beverage beverage;
    auto recipe = std::make_unique<Recipe>();
    recipe->setDbId(0);
    beverage.setRecipe(recipe.get());
    beverage.setJugEnabled(true);
    beverage.setJugDefaultValue(true);
    beverage.setMinNumberOfCycles(2);
    // Too large for the 8-bit cycle count of the external jug. The conversion keeps the low byte,
    // 258 - 256 = 2, which is what the check on maxCycles expects; it does not clamp to 255.
    beverage.setMaxNumberOfCycles(258);
    beverage.setDefaultNumberOfCycles(4);
    beverage.setDispenseLid(true);
    beverage.setLidId(31);
    KioBeverages::Beverage value;
    bridge::products::BeverageConverter::toKio(beverage, value);
    // The recipe object exists, but its id 0 does not count as a recipe id, so the external value
    // has none.
    QVERIFY(!value.recipe);
    QVERIFY(value.jug);
    QCOMPARE(value.jug->byDefault, true);
    QCOMPARE(int(value.jug->minCycles), 2);
    QCOMPARE(int(value.jug->maxCycles), 2);
    QCOMPARE(int(value.jug->defaultCycles), 4);
    QCOMPARE(value.lid, nonstd::make_optional(pid(31)));
    QVERIFY(!value.extra1 && !value.extra2);

    beverage.setJugEnabled(false);
    beverage.setDispenseLid(false);
    KioBeverages::Beverage none;
    bridge::products::BeverageConverter::toKio(beverage, none);
    // Jug and lid depend on their switches alone: the cycle counts and lid id 31 are still set in
    // the core object, yet neither optional is filled.
    QVERIFY(!none.jug && !none.lid);

    // Back: a present jug sets every member; an absent one only switches it off.
    Recipe *const stored = configuration()->recipes().first();
    KioBeverages::Beverage edit;
    edit.recipe = kio::RecipeDbId(static_cast<std::uint32_t>(stored->dbId()));
    edit.jug = KioBeverages::Jug { false, 1, 6, 3 };
    edit.lid = pid(99);
    Beverage target;
    bridge::products::BeverageConverter::toCore(edit, target);
    QCOMPARE(target.recipe(), stored);
    QVERIFY(target.jugEnabled());
    QCOMPARE(target.minNumberOfCycles(), 1);
    QCOMPARE(target.maxNumberOfCycles(), 6);
    QCOMPARE(target.defaultNumberOfCycles(), 3);
    // The lid goes one way only: lid 99 in the edit does not switch on lid dispensing in the core.
    QVERIFY(!target.dispenseLid());
    edit.jug.reset();
    bridge::products::BeverageConverter::toCore(edit, target);
    QVERIFY(!target.jugEnabled());
    // Without a jug the edit carries no cycle counts, so the maximum of 6 from the conversion
    // before is kept.
    QCOMPARE(target.maxNumberOfCycles(), 6);
    // The local recipe was declared after the beverage and is destroyed before it, so the beverage
    // must let go of the pointer first.
    beverage.setRecipe(nullptr);
}

void TestBridgeProducts::updateStores()
{
    int const id = firstOfKind(Product::BeverageType);
    Beverage *const core = configuration()->beverage(id);
    Recipe *const recipe = core->recipe();
    QVERIFY(recipe);
    KioBeverages::Beverage value = *m_beverages->beverage(pid(id));
    // A missing recipe is reported as an error but does not stop the update: the old recipe stays,
    // and the jug from the same edit is still applied and stored.
    value.recipe.reset();
    value.jug = KioBeverages::Jug { true, 2, 5, 3 };
    LogCatcher log;
    m_beverages->update(pid(id), value);
    QCOMPARE(log.count(QStringLiteral("Recipe id is invalid:  \"nullopt\""), int(LogLevel::Error)), 1);
    QCOMPARE(core->recipe(), recipe);
    QVERIFY(core->jugEnabled());
    QCOMPARE(core->maxNumberOfCycles(), 5);
    QString const row = sql(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id));
    QVERIFY2(
        row.contains(QLatin1String("\"jug_enabled\":true")) || row.contains(QLatin1String("true")), qPrintable(row));
    auto const back = m_beverages->beverage(pid(id));
    QVERIFY(back && back->jug);
    QCOMPARE(int(back->jug->maxCycles), 5);
}

void TestBridgeProducts::refusedUpdateKeepsTheBeverage()
{
    int const id = firstOfKind(Product::BeverageType);
    Beverage *const core = configuration()->beverage(id);
    QVERIFY(core && core->recipe());
    bool const jugBefore = core->jugEnabled();
    int const maxBefore = core->maxNumberOfCycles();
    QString const rowBefore = sql(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id));
    QStringList triggers;
    // All three events are blocked because a save may insert, update or replace the row. SQLite
    // offers only OLD in a delete trigger and only NEW in an insert trigger, hence the choice of
    // row. For DELETE and id 5 the text reads BEFORE DELETE ON Product WHEN OLD.id_product = 5, so
    // other products can still be written.
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE") }) {
        QString const row = event == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        triggers << QStringLiteral("CREATE TRIGGER refuse_product_%1 BEFORE %1 ON Product WHEN %2.id_product = %3 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(event, row)
                        .arg(id);
    }
    QVERIFY(runOnGroup(triggers));
    auto const dropTriggers = qScopeGuard([this] {
        runOnGroup({ QStringLiteral("DROP TRIGGER refuse_product_INSERT"),
            QStringLiteral("DROP TRIGGER refuse_product_UPDATE"),
            QStringLiteral("DROP TRIGGER refuse_product_DELETE") });
    });
    KioBeverages::Beverage value = *m_beverages->beverage(pid(id));
    // Differs from the present state in both the switch and the maximum. After updateStores the
    // jug is on with a maximum of 5, so this edit asks for it to be off with a maximum of 6.
    value.jug = KioBeverages::Jug { !jugBefore, 1, std::uint8_t(maxBefore + 1), 1 };
    LogCatcher log;
    m_beverages->update(pid(id), value);
    QCOMPARE(log.count(QStringLiteral("Failed saving beverage"), int(LogLevel::Error)), 1);
    QCOMPARE(core->jugEnabled(), jugBefore);
    // The maximum is compared only if the jug was on, because an external beverage without a jug
    // carries no cycle counts.
    if (jugBefore)
        QCOMPARE(core->maxNumberOfCycles(), maxBefore);
    QCOMPARE(sql(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(id)), rowBefore);
}

void TestBridgeProducts::createStoresAndAppends()
{
    int const before = configuration()->products().size();
    KioBeverages::Beverage value;
    value.recipe = kio::RecipeDbId(static_cast<std::uint32_t>(configuration()->recipes().first()->dbId()));
    auto const id = m_beverages->create(value);
    QVERIFY(id);
    // The new beverage must be in the open configuration as soon as create returns, with the id of
    // its stored row and without a reload. Only a recipe was given, so its name is empty.
    QCOMPARE(configuration()->products().size(), before + 1);
    QVERIFY(configuration()->beverage(int(id->get())));
    QCOMPARE(
        sql(QStringLiteral("SELECT count(*) FROM Product WHERE id_product = %1").arg(id->get())), QStringLiteral("1"));
    QVERIFY(m_beverages->beverages().count(*id));
    QCOMPARE(m_products->basics(*id)->name, QString());
}

void TestBridgeProducts::beverageFromProduct()
{
    int const beverage = firstOfKind(Product::BeverageType);
    int const snack = firstOfKind(Product::SnackType);
    // A beverage answers with its own id, while a snack and an unknown id have no beverage behind
    // them.
    QCOMPARE(m_beverages->beverageFromProduct(pid(beverage)), nonstd::make_optional(pid(beverage)));
    QVERIFY(!m_beverages->beverageFromProduct(pid(snack)));
    QVERIFY(!m_beverages->beverageFromProduct(pid(987654)));
    auto *const promotion = qobject_cast<Promotion *>(configuration()->product(firstOfKind(Product::PromotionType)));
    QVERIFY(promotion);
    int const firstId = promotion->firstProductId();
    int const firstType = promotion->firstProductType();
    // A promotion is led by its first product, described by id and type, which are always set as a
    // pair here. Led by a beverage it answers with that beverage's id; led by a snack it has none.
    promotion->setFirstProductId(beverage);
    promotion->setFirstProductType(Product::BeverageType);
    auto const ledByBeverage = m_beverages->beverageFromProduct(pid(promotion->dbId()));
    promotion->setFirstProductId(snack);
    promotion->setFirstProductType(Product::SnackType);
    auto const ledBySnack = m_beverages->beverageFromProduct(pid(promotion->dbId()));
    // The original first product is put back before the two captured results are checked, so a
    // failed check cannot leave the promotion changed.
    promotion->setFirstProductId(firstId);
    promotion->setFirstProductType(firstType);
    QCOMPARE(ledByBeverage, nonstd::make_optional(pid(beverage)));
    QVERIFY(!ledBySnack);
}

void TestBridgeProducts::configureDispensing()
{
    UserSelectionManager *const selection = gCoreEnv->userSelectionManager();
    selection->resetSelectedProduct();
    // With nothing selected there is no beverage to configure, and the call simply has to return.
    m_beverages->configureDispensing({ std::uint8_t(3) });
    Beverage *const beverage = configuration()->beverage(firstOfKind(Product::BeverageType));
    // Only a valid beverage stays selected: the stored recipe fits this machine.
    Recipe *const recipe = beverage->recipe();
    QVERIFY(recipe && recipe->stepCount() > 0 && recipe->dbId() > 0);
    QVERIFY(beverage->isValid());
    selection->setSelectedProduct(beverage);
    QCOMPARE(selection->selectedBeverage(), beverage);
    m_beverages->configureDispensing({ std::uint8_t(3) });
    QVERIFY(beverage->jugActivated());
    QCOMPARE(beverage->currentNumberOfCycles(), 3);
    // An empty argument turns the jug off for this drink. jugActivated is separate from
    // jugEnabled, the setting that update stores.
    m_beverages->configureDispensing({});
    QVERIFY(!beverage->jugActivated());
    selection->resetSelectedProduct();
}

void TestBridgeProducts::beveragesChangedFollowsTheConfiguration()
{
    std::unique_ptr<KioBeverages> beverages(create<KioBeverages>());
    QSignalSpy changed(beverages.get(), &KioBeverages::changed);
    emit configuration()->beveragesChanged(configuration()->beverages());
    QCOMPARE(changed.count(), 1);
    // After the change of group the signal comes from the newly loaded configuration, so the
    // accessor must have connected to it by itself.
    QVERIFY(m_environment->loadSecondGroup());
    // Drops the signals sent while the group was loading. Exactly one must follow, so the accessor
    // is connected to the new configuration once, neither missing it nor connected twice.
    changed.clear();
    emit configuration()->beveragesChanged(configuration()->beverages());
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_environment->loadFirstGroup());
}

void TestBridgeProducts::withoutConfiguration()
{
    QVERIFY(m_environment->unloadGroup());
    LogCatcher log;
    QVERIFY(m_products->products().empty());
    QVERIFY(m_products->productsAndSnacks().empty());
    QVERIFY(m_products->usedProducts().empty());
    QVERIFY(!m_products->basics(pid(1)));
    QVERIFY(!m_products->isProductDisplayed(pid(1)));
    QVERIFY(!m_products->specials(pid(1)));
    QVERIFY(m_products->activeFailures(pid(1)).empty());
    QVERIFY(!m_products->customizationAvailable(pid(1)));
    QVERIFY(m_products->getImageBase64(pid(1)).isNull());
    QString const hash = m_products->getImageHash(pid(1));
    QVERIFY(hash.isEmpty() && !hash.isNull());
    QCOMPARE(m_products->statusInfo(pid(1)), QString());
    QCOMPARE(m_products->getImagePath(pid(1)).filePath(), QString());
    // With no group open the setters must return without an effect. There is nothing to read back
    // here, so the log lines checked below are their only trace.
    m_products->setBasics(pid(1), {});
    m_products->setImagePath(pid(1), QFileInfo(QStringLiteral("/tmp/x.png")));
    QVERIFY(!m_beverages->beverage(pid(1)));
    m_beverages->update(pid(1), {});
    QVERIFY(!m_beverages->create({}));
    QVERIFY(m_beverages->beverages().empty());
    QVERIFY(!m_beverages->beverageFromProduct(pid(1)));
    // Created while the log is being caught: the list below expects a line from
    // trackUsedProductsAvailability, which this slot does not call by name.
    std::unique_ptr<KioProducts> fresh(create<KioProducts>());
    // Each cancelled call logs this sentence together with its own signature. Filtering the lines
    // by signature shows which methods reported it, and QVERIFY2 prints the one that is absent.
    QStringList const lines = log.messages().filter(QStringLiteral("Configuration is not loaded. Operation canceled."));
    for (char const *signature :
        { "bridge::products::Products::products() const", "bridge::products::Products::productsAndSnacks() const",
            "bridge::products::Products::usedProducts() const",
            "bridge::products::Products::coreProductByDbId(kio::ProductDbId) const",
            "bridge::products::Products::setBasics(", "bridge::products::Products::getImageBase64(",
            "bridge::products::Products::getImageHash(", "bridge::products::Products::setImagePath(",
            "void bridge::products::Products::trackUsedProductsAvailability()", "bridge::products::Beverages::update(",
            "bridge::products::Beverages::create(", "bridge::products::Beverages::beverages() const",
            "bridge::products::Beverages::beverageFromProduct(" })
        QVERIFY2(!lines.filter(QString::fromLatin1(signature)).isEmpty(), signature);
    // Counts the warnings alone and requires at least as many as there are lines, so none of these
    // messages may be logged at another level.
    QVERIFY(log.count(QStringLiteral("Configuration is not loaded"), int(LogLevel::Warning)) >= lines.size());
    QVERIFY(m_environment->loadFirstGroup());
}

QTEST_MAIN(TestBridgeProducts)
#include "tst_bridgeproducts.moc"
