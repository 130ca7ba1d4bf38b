/*
 * Checks what the bridge answers about upselling items, promotions, coffees to go and nutritional
 * values against the core objects behind those answers. Setup edits the group's SQLite file, has
 * the group loaded again and creates the bridge objects; the tests then query them by product id
 * and compare the results with the configuration and user selection held by gCoreEnv. The ids
 * gathered during setup, the loaded configuration and the selection are shared by the tests, so a
 * change left by one test is seen by the next. Small helpers turn log lines, exceptions and
 * picture files into values that can be compared. The last test unloads the group to see that
 * queries then come back empty.
 */
#include "BridgeTestEnvironment.h"
#include "ConfigurationGroupFixture.h"
#include "GroupRowCopies.h"
#include "LogCatcher.h"
#include "SqliteShell.h"

#include "Log.h"
#include "LogLevel.h"
#include "bridge/Bridge.h"
#include "bridge/products/Canisters.h"
#include "bridge/products/CoffeesToGo.h"
#include "bridge/products/CustomizationConverter.h"
#include "bridge/products/NutritionalInformation.h"
#include "bridge/products/NutritionalInformationConverter.h"
#include "bridge/products/Promotions.h"
#include "bridge/products/Upsellings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "kio/products/CoffeesToGo.h"
#include "kio/products/NutritionalInformation.h"
#include "kio/products/Promotions.h"
#include "kio/products/Upsellings.h"
#include "product/Beverage.h"
#include "product/CTGUpsellingItem.h"
#include "product/NutritionalInformation.h"
#include "product/Promotion.h"
#include "product/RecipeCustomization.h"
#include "product/Snack.h"
#include "product/SyrupUpsellingItem.h"
#include "recipes/Recipe.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTest>

#include <png.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using KioUpsellings = kio::products::Upsellings;
using KioNutrition = kio::products::NutritionalInformation;
using LogicalIngredient = kio::products::Canisters::LogicalIngredient;
namespace conv = bridge::products;

namespace bridgenutrition {

// Counts the caught lines that match in all three respects. The text only has to occur within the
// message, so a line with further details around it counts too, while the same text at another
// level or from another module does not.
int logged(LogCatcher const &log, QString const &text, LogLevel::Level level, LogModule const &module)
{
    int count = 0;
    for (LogLineCatcher::Line const &line : log.lines) {
        if (line.level == level && line.modules.contains(module) && line.message.contains(text))
            ++count;
    }
    return count;
}

// Returns the message of the std::invalid_argument thrown by the call, or a null string when
// nothing is thrown, so that comparing with the expected message also fails if no exception came.
// An exception of another type passes through to the caller.
template <typename Call> QString thrown(Call call)
{
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// The cast makes the id unsigned: an id still at its initial -1 would become 4294967295, which is
// why setup checks that the ids it gathers are positive.
kio::ProductDbId pid(int id) { return kio::ProductDbId(static_cast<std::uint32_t>(id)); }

// libpng's verdict on a file: the PNG signature and a complete decode.
bool judgePng(QString const &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return false;
    }
    QByteArray const bytes = file.readAll();
    // The size is tested first because png_sig_cmp() reads eight bytes from the buffer and a
    // shorter file would be read past its end.
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) != 0) {
        *error = QStringLiteral("no PNG signature");
        return false;
    }
    png_image image {};
    // libpng's simplified API needs a zeroed png_image with the version filled in before the first
    // call; otherwise it refuses the structure.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.constData(), static_cast<std::size_t>(bytes.size()))) {
        *error = QString::fromLatin1(image.message);
        return false;
    }
    // The format has to be set before the buffer is sized, since PNG_IMAGE_SIZE derives the byte
    // count from it. RGBA takes four bytes a pixel, so a picture of 10 by 5 pixels needs 200
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    // Reading the header is not enough, as a truncated file can still have a good one; this call
    // decodes the pixel data. The row stride of 0 stands for rows packed without gaps.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        *error = QString::fromLatin1(image.message);
        png_image_free(&image);
        return false;
    }
    return image.width > 0 && image.height > 0;
}

// Reduces the entries to their scaled integers in the same order, so two answers can be compared
// with one QCOMPARE and without comparing floating-point values. Names, units and decimals are not
// part of that comparison.
QList<std::int32_t> fixedValues(std::vector<KioNutrition::InformationBit> const &bits)
{
    QList<std::int32_t> values;
    for (KioNutrition::InformationBit const &bit : bits)
        values << bit.fixedValue;
    return values;
}

} // namespace bridgenutrition

using namespace bridgenutrition;

// Upsellings, promotions, coffees to go and the nutritional information on the fixture's group, reshaped with
// a lid, another coffee-to-go item and syrup items in a beverage's upselling layout, a promotion led by a
// snack and two canisters of one logical ingredient.
class TestBridgeNutrition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void factoryRows();
    void upsellingItems();
    void position_data();
    void position();
    void activation();
    void promotions();
    void coffeesToGo();

    void rounding_data();
    void rounding();
    void ingredients();
    void canisterIngredients();
    void products();
    void customizedBeverage();
    void selectedBeverage();
    void globalAllergens();
    void recipeAtStep();

    // Qt Test runs the slots in the order of their declaration, so this one, which unloads the
    // group, comes after the tests that need it loaded.
    void withoutConfiguration();

private:
    template <typename Interface> Interface *create()
    {
        // The null pointer carries no object; its type alone selects the createImp() overload for
        // the interface. The result can be null, as factoryRows() shows with FlatRecipes, so a new
        // use has to check it.
        return m_environment->bridge().productsFactory->createImp(static_cast<Interface *>(nullptr), &m_parent);
    }
    QString sql(QString const &statement) const
    {
        // Reads the group's file, not the loaded configuration, so it sees an edit at once while
        // the core objects see it only after the group is loaded again. Trimming removes the final
        // line break, which would otherwise add an empty element when the output is split into
        // lines.
        return sqliteshell::run(m_environment->gui().groupFile(), statement).trimmed();
    }
    // toInt() gives 0 for empty or non-numeric text, for example when MIN() finds no row. The
    // checks for ids above 0 in setup rely on that.
    int number(QString const &statement) const { return sql(statement).toInt(); }
    QString file() const { return m_environment->gui().groupFile(); }
    Configuration *configuration() const { return gCoreEnv->configuration(); }
    UserSelectionManager *selection() const { return gCoreEnv->userSelectionManager(); }

    std::unique_ptr<BridgeTestEnvironment> m_environment;
    // Qt parent passed for the objects made by create(), which therefore stay until the test
    // object itself is destroyed. By then cleanupTestCase() has already released the environment.
    QObject m_parent;
    KioUpsellings *m_upsellings = nullptr;
    KioNutrition *m_nutrition = nullptr;
    int m_beverage = -1; // with the layout
    int m_otherBeverage = -1; // same recipe, no layout
    int m_unfitBeverage = -1; // on the recipe whose ingredient no canister holds
    int m_snack = -1;
    int m_special = -1;
    int m_promotion = -1; // led by the beverage
    int m_snackPromotion = -1;
    int m_lidProduct = -1;
    int m_otherCoffeeToGo = -1;
    int m_lid = -1;
    int m_coffeeToGoItem = -1;
    int m_syrup = -1; // with its canister
    int m_bareSyrup = -1; // without
};

void TestBridgeNutrition::initTestCase()
{
    m_environment = std::make_unique<BridgeTestEnvironment>();
    QVERIFY2(m_environment->error().isEmpty(), qPrintable(m_environment->error()));
    QVERIFY(m_environment->loadFirstGroup());
    // Product types are plain numbers in the table. Taking the lowest id of a type makes the
    // choice repeatable, and the copies made later do not change it because these lookups run
    // before them.
    auto const ofType = [this](int type) {
        return number(QStringLiteral("SELECT MIN(id_product) FROM Product WHERE type = %1").arg(type));
    };
    m_beverage = ofType(1);
    m_snack = ofType(2);
    m_special = ofType(3);
    m_promotion = ofType(4);
    m_lidProduct = ofType(5);
    m_bareSyrup = ofType(6);
    QVERIFY(m_beverage > 0 && m_snack > 0 && m_special > 0 && m_promotion > 0 && m_lidProduct > 0 && m_bareSyrup > 0);
    QString const f = file();
    // Chocolate on the first canister product, milk on the two others; the ingredients follow their canister,
    // but for the last one, of instant coffee, which no canister holds.
    QStringList const products
        = sql(QStringLiteral("SELECT id_canister_product FROM Canister_Product ORDER BY 1")).split(QLatin1Char('\n'));
    // The edits below count on three rows: first() becomes chocolate, and the two others give milk
    // two canisters, which ingredients() and canisterIngredients() need to see which one wins.
    QCOMPARE(products.size(), 3);
    QVERIFY(grouprows::write(f,
        QStringLiteral("UPDATE Canister SET logical_id = CASE id_canister_product WHEN %1 THEN 3 ELSE 2 END")
            .arg(products.first())));
    QVERIFY(grouprows::write(f,
        QStringLiteral("UPDATE Ingredient SET id_canister = (SELECT logical_id FROM Canister c WHERE "
                       "c.id_canister_product = Ingredient.id_canister_product LIMIT 1)")));
    // Has to follow the general update above. In the other order, that update would look for a
    // canister of product -1 and overwrite the 5 set here with NULL when it finds none.
    QVERIFY(grouprows::write(f,
        QStringLiteral("UPDATE Ingredient SET id_canister = 5, id_canister_product = -1 WHERE id_ingredient = "
                       "(SELECT MAX(id_ingredient) FROM Ingredient)")));
    QVERIFY(grouprows::write(f, QStringLiteral("UPDATE Espresso_Preparation_Step SET current_press = 1")));
    // Customisations of real kinds: chocolate, tea, sugar and cup size.
    QVERIFY(grouprows::write(f,
        QStringLiteral("UPDATE Customization SET value_type = CASE (SELECT COUNT(*) FROM Customization c WHERE "
                       "c.id_customization <= Customization.id_customization) WHEN 1 THEN 6 WHEN 2 THEN 9 WHEN 3 "
                       "THEN 4 ELSE 22 END, icon_type = 0, step_count = 3, default_value = 1, "
                       "hundred_percent_index = 1")));
    // The coffee-to-go product's nutritional image.
    QVERIFY(grouprows::write(f,
        QStringLiteral("UPDATE Product SET source_nutritional = '%1' WHERE id_product = %2")
            .arg(ConfigurationGroupFixture::pictureBase64(0))
            .arg(m_lidProduct)));
    m_otherCoffeeToGo = grouprows::copyProduct(f, m_lidProduct,
        { { QStringLiteral("data"), QStringLiteral("json_set(data, '$.coffeeToGo.isLid', json('false'))") },
            { QStringLiteral("source_nutritional"), QStringLiteral("NULL") } });
    // The second canister product is one of the two turned into milk above, which is why
    // upsellingItems() expects the syrup to report Milk.
    int const canister = number(
        QStringLiteral("SELECT MIN(id_canister) FROM Canister WHERE id_canister_product = %1").arg(products.at(1)));
    m_syrup = grouprows::copyProduct(f, m_bareSyrup,
        { { QStringLiteral("data"), QStringLiteral("json_set(data, '$.upselling.canister_id', %1)").arg(canister) } });
    // The item is made from a syrup by changing fields in its JSON data. json('true') stores a
    // JSON boolean, whereas a plain 'true' would be stored as a string.
    m_lid = grouprows::copyProduct(f, m_bareSyrup,
        { { QStringLiteral("data"),
            QStringLiteral("json_set(data, '$.upselling.type', 0, '$.upselling.isCTGLid', json('true'), "
                           "'$.upselling.productID', %1)")
                .arg(m_lidProduct) } });
    // Refers to the copied coffee to go, so that product has to exist before this item is made.
    m_coffeeToGoItem = grouprows::copyProduct(f, m_bareSyrup,
        { { QStringLiteral("data"),
            QStringLiteral("json_set(data, '$.upselling.type', 0, '$.upselling.isCTGLid', json('false'), "
                           "'$.upselling.productID', %1)")
                .arg(m_otherCoffeeToGo) } });
    m_otherBeverage = grouprows::copyProduct(f, m_beverage);
    // Follows the last ingredient, the one without a canister, back through its preparation to the
    // recipe that uses it. A beverage on that recipe cannot be made on this machine.
    int const unfitRecipe = number(QStringLiteral(
        "SELECT l.id_recipe FROM Recipe_link_Preparation l JOIN Ingredient i ON i.id_preparation = l.id_preparation "
        "WHERE i.id_ingredient = (SELECT MAX(id_ingredient) FROM Ingredient)"));
    QVERIFY(unfitRecipe > 0);
    // The empty third argument leaves the product's own columns as they are; the overrides after
    // it replace the recipe list, which is stored as text and therefore put in quotes.
    m_unfitBeverage = grouprows::copyProduct(
        f, m_beverage, {}, { { QStringLiteral("id_recipes_list"), QStringLiteral("'%1'").arg(unfitRecipe) } });
    m_snackPromotion = grouprows::copyProduct(f, m_promotion,
        { { QStringLiteral("data"),
            QStringLiteral("json_set(data, '$.promotion.first_product_id', %1, '$.promotion.first_product_type', 2, "
                           "'$.promotion.second_product_id', 0)")
                .arg(m_snack) } });
    QVERIFY(m_otherCoffeeToGo > 0 && m_syrup > 0 && m_lid > 0 && m_coffeeToGoItem > 0 && m_otherBeverage > 0
        && m_unfitBeverage > 0 && m_snackPromotion > 0);
    // The beverage's layout: the lid in the last slot, the other coffee-to-go item in slot 3, the syrup in 4.
    QVERIFY(grouprows::write(f,
        QStringLiteral("UPDATE Configuration_link_Beverage_link_Upselling SET id_upselling_list = '%1;%2;%3', "
                       "pos_upselling_list = '5;3;4' WHERE id_product = %4")
            .arg(m_lid)
            .arg(m_coffeeToGoItem)
            .arg(m_syrup)
            .arg(m_beverage)));
    // The first group was loaded before its file was edited. Switching to the second group and
    // back makes it load again with the new rows.
    QVERIFY(m_environment->loadSecondGroup());
    QVERIFY(m_environment->loadFirstGroup());
    // Positive ids only show that the rows were written. These lookups confirm that the
    // configuration took over the copies the later tests depend on.
    QVERIFY(configuration()->beverage(m_otherBeverage));
    QVERIFY(configuration()->beverage(m_unfitBeverage));
    QVERIFY(configuration()->promotion(m_snackPromotion));
    // Created after the last load and kept for all tests, including the one that unloads the group
    // and loads it again.
    m_upsellings = create<KioUpsellings>();
    m_nutrition = create<KioNutrition>();
}

void TestBridgeNutrition::cleanupTestCase() { m_environment.reset(); }

void TestBridgeNutrition::factoryRows()
{
    QVERIFY(qobject_cast<conv::Upsellings *>(m_upsellings));
    QVERIFY(qobject_cast<conv::NutritionalInformation *>(m_nutrition));
    auto *const promotions = create<kio::products::Promotions>();
    auto *const coffeesToGo = create<kio::products::CoffeesToGo>();
    QVERIFY(qobject_cast<conv::Promotions *>(promotions));
    QVERIFY(qobject_cast<conv::CoffeesToGo *>(coffeesToGo));
    QCOMPARE(promotions->parent(), &m_parent);
    QCOMPARE(coffeesToGo->parent(), &m_parent);
    // An interface the factory has no implementation for gives null rather than an object of
    // another kind.
    QVERIFY(!create<kio::products::FlatRecipes>());
}

void TestBridgeNutrition::upsellingItems()
{
    // With a canister, the item takes its ingredient and text from that canister and counts as
    // valid. The product id stays empty because a syrup does not stand for another product.
    auto const syrup = m_upsellings->upselling(pid(m_syrup));
    QVERIFY(syrup);
    auto const *const core = qobject_cast<SyrupUpsellingItem *>(configuration()->product(m_syrup));
    QVERIFY(core && core->canister());
    QCOMPARE(syrup->type, KioUpsellings::UpsellingType::Syrup);
    QVERIFY(syrup->syrup);
    QCOMPARE(syrup->syrup->logicalIngredient, LogicalIngredient::Milk);
    QCOMPARE(syrup->syrup->text, core->canister()->name());
    QVERIFY(syrup->syrup->translations.empty());
    QCOMPARE(syrup->dose, nonstd::make_optional(core->dose()));
    QVERIFY(syrup->isValid);
    QVERIFY(!syrup->productId);

    // Without a canister there is nothing to describe the syrup, so that part is empty and the
    // item is invalid. The dose belongs to the item itself and is still answered.
    auto const bare = m_upsellings->upselling(pid(m_bareSyrup));
    QVERIFY(bare);
    QVERIFY(!bare->syrup);
    QVERIFY(bare->dose);
    QVERIFY(!bare->isValid);

    // A coffee-to-go item is the reverse of a syrup: it names the product it sells and has neither
    // syrup nor dose. The lid flag is what tells the two items of this kind apart.
    auto const lid = m_upsellings->upselling(pid(m_lid));
    QVERIFY(lid);
    QCOMPARE(lid->type, KioUpsellings::UpsellingType::CTG);
    QVERIFY(lid->isCTGLid);
    QCOMPARE(lid->productId, nonstd::make_optional(pid(m_lidProduct)));
    QVERIFY(!lid->syrup && !lid->dose);
    auto const item = m_upsellings->upselling(pid(m_coffeeToGoItem));
    QVERIFY(item && !item->isCTGLid);
    QCOMPARE(item->productId, nonstd::make_optional(pid(m_otherCoffeeToGo)));

    // An id of an existing product that is no upselling item gets the same empty answer as an id
    // that does not exist.
    QVERIFY(!m_upsellings->upselling(pid(m_beverage)));
    QVERIFY(!m_upsellings->upselling(pid(999999)));

    // A type outside the converter's table is not mapped to some default but raises an exception.
    // The expected message holds the internal number, -1, and the converter's name.
    CTGUpsellingItem undefined;
    undefined.setType(AbstractUpsellingItem::Undefined);
    QCOMPARE(thrown([&] { conv::Upsellings::toKio(undefined); }),
        QStringLiteral("Invalid internal enum value -1 (%1)").arg(conv::UpsellingTypeConverter::converter()));
}

void TestBridgeNutrition::position_data()
{
    // Qt Test calls this after initTestCase(), so the ids used in the rows are already set.
    QTest::addColumn<int>("beverage");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("warning");
    // The stored slot is not always the answer: slot 5 gives 0 for the lid and slot 3 gives 1 for
    // the other coffee-to-go item, while the syrup in slot 4 gives 4.
    QTest::newRow("lid in the last slot") << m_beverage << m_lid << 0 << QString();
    QTest::newRow("other coffee-to-go item") << m_beverage << m_coffeeToGoItem << 1 << QString();
    QTest::newRow("syrup") << m_beverage << m_syrup << 4 << QString();
    // Position 0 is both a real answer, as for the lid above, and the fallback when none is found,
    // so the warning column is needed to tell them apart. A syrup outside the layout gives 0
    // without a warning.
    QTest::newRow("lid not in the layout") << m_otherBeverage << m_lid << 0 << "Failed computing position";
    QTest::newRow("syrup not in the layout") << m_otherBeverage << m_syrup << 0 << QString();
    QTest::newRow("unknown beverage") << 999999 << m_lid << 0 << "Beverage or upselling not found";
    QTest::newRow("unknown item") << m_beverage << 999999 << 0 << "Beverage or upselling not found";
    QTest::newRow("a beverage as item") << m_beverage << m_beverage << 0 << "Beverage or upselling not found";
}

void TestBridgeNutrition::position()
{
    QFETCH(int, beverage);
    QFETCH(int, item);
    QFETCH(int, expected);
    QFETCH(QString, warning);
    LogCatcher log;
    QCOMPARE(int(m_upsellings->position(pid(beverage), pid(item))), expected);
    // Each known warning is counted in each row, so an unexpected one fails the test as well as a
    // missing one. A row with an empty warning requires all three counts to be 0.
    for (QString const &text : { QStringLiteral("Failed computing position"),
             QStringLiteral("Beverage or upselling not found"), QStringLiteral("Invalid upselling type") })
        QCOMPARE(logged(log, text, LogLevel::Warning, Log::Product), text == warning ? 1 : 0);
}

void TestBridgeNutrition::activation()
{
    auto *const syrup = qobject_cast<AbstractUpsellingItem *>(configuration()->product(m_syrup));
    auto *const bare = qobject_cast<AbstractUpsellingItem *>(configuration()->product(m_bareSyrup));
    QVERIFY(syrup->isAvailable());
    QVERIFY(!bare->isAvailable());
    QString const data = sql(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(m_syrup));
    // Switches on, off and on again, so at least two of the calls have to change something
    // whatever the state was at the start. Both the core item and a new bridge answer must follow.
    for (bool const active : { true, false, true }) {
        m_upsellings->activateUpselling(pid(m_syrup), active);
        QCOMPARE(syrup->isActive(), active);
        QCOMPARE(m_upsellings->upselling(pid(m_syrup))->isActive, active);
    }
    // Activation changes the loaded item only: the product's stored data is the same text as
    // before the loop.
    QCOMPARE(sql(QStringLiteral("SELECT data FROM Product WHERE id_product = %1").arg(m_syrup)), data);
    // Asks for the opposite of the current state, so the comparison shows that the request was
    // ignored for an item that is not available and not merely that it changed nothing.
    bool const before = bare->isActive();
    m_upsellings->activateUpselling(pid(m_bareSyrup), !before);
    QCOMPARE(bare->isActive(), before);
    m_upsellings->activateUpselling(pid(m_syrup), false);
    // There is nothing to compare for an unknown id; the call just has to return without an
    // exception.
    m_upsellings->activateUpselling(pid(999999), true);
}

void TestBridgeNutrition::promotions()
{
    auto *const promotions = create<kio::products::Promotions>();
    auto const led = promotions->promotion(pid(m_promotion));
    QVERIFY(led);
    QVector<int> menu;
    // menuIds(true) can hold 0 for a place without a product. The bridge leaves those out, so they
    // are dropped here before the two lists are compared.
    for (int const id : configuration()->promotion(m_promotion)->menuIds(true)) {
        if (id > 0)
            menu << id;
    }
    QVector<int> answered;
    for (kio::ProductDbId const id : led->products)
        answered << int(id.get());
    QCOMPARE(answered, menu);
    // Pins the order as well as the content: the leading product first, then the second one, then
    // the third.
    QCOMPARE(answered.mid(0, 3), QVector<int>({ m_beverage, m_snack, m_special }));

    // Led by a snack, with no second product: 0 is left out.
    auto const bySnack = promotions->promotion(pid(m_snackPromotion));
    QVERIFY(bySnack);
    // Makes sure that the core list really contains a 0; otherwise the comparison below would not
    // show that the bridge removes it.
    QVERIFY(configuration()->promotion(m_snackPromotion)->menuIds(true).contains(0));
    answered.clear();
    for (kio::ProductDbId const id : bySnack->products)
        answered << int(id.get());
    QCOMPARE(answered, QVector<int>({ m_snack, m_special }));

    QVERIFY(!promotions->promotion(pid(m_beverage)));
    QVERIFY(!promotions->promotion(pid(999999)));
    // Creating is refused even for a promotion the bridge has just returned itself, so the refusal
    // does not come from bad data.
    QVERIFY(!promotions->create(*led));
}

void TestBridgeNutrition::coffeesToGo()
{
    auto *const coffeesToGo = create<kio::products::CoffeesToGo>();
    auto const lid = coffeesToGo->coffeeToGo(pid(m_lidProduct));
    auto const other = coffeesToGo->coffeeToGo(pid(m_otherCoffeeToGo));
    QVERIFY(lid && other);
    QVERIFY(lid->isLid);
    QVERIFY(!other->isLid);
    // A product of another type is no coffee to go and gives an empty answer, although its id
    // exists.
    QVERIFY(!coffeesToGo->coffeeToGo(pid(m_snack)));
    QVERIFY(!coffeesToGo->create(*lid));
}

void TestBridgeNutrition::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("fixed");
    // The fixed value is the value times ten to the power of the decimals, rounded with halves
    // going away from zero. So 12.34 with one decimal becomes 123, 2.5 with none becomes 3, and
    // -7.125 with two is -712.5 and becomes -713.
    QTest::newRow("12.34") << 12.34 << 1 << 123;
    QTest::newRow("half up") << 0.05 << 1 << 1;
    QTest::newRow("half down") << -0.05 << 1 << -1;
    QTest::newRow("below half") << -0.04 << 1 << 0;
    QTest::newRow("2.5 whole") << 2.5 << 0 << 3;
    QTest::newRow("-2.5 whole") << -2.5 << 0 << -3;
    QTest::newRow("two decimals") << -7.125 << 2 << -713;
    QTest::newRow("zero") << 0.0 << 1 << 0;
}

void TestBridgeNutrition::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(int, fixed);
    ::NutritionalInformation const entry(17, value, QStringLiteral("kcal"), QStringLiteral("Energy"));
    KioNutrition::InformationBit const bit
        = conv::NutritionalInformationConverter::coreInformationToKioInformation(&entry, std::uint32_t(decimals));
    QCOMPARE(bit.fixedValue, fixed);
    // Only the fixed value is rounded. The original value is passed on in full beside it, with the
    // number of decimals needed to read the fixed one.
    QCOMPARE(bit.value, value);
    QCOMPARE(bit.decimals, std::uint32_t(decimals));
    QCOMPARE(bit.id, 17u);
    QCOMPARE(bit.unit, QStringLiteral("kcal"));
    QCOMPARE(bit.name, entry.translatedName());
}

void TestBridgeNutrition::ingredients()
{
    auto const all = m_nutrition->allIngredients();
    // The last ingredient of each logical ingredient decides.
    QMap<int, AbstractIngredient const *> last;
    // Each assignment replaces the earlier one under the same key, so the map ends up with the
    // last ingredient of each kind, the result expected from the bridge. An id without an external
    // counterpart would throw here.
    for (AbstractIngredient const *ingredient : configuration()->ingredients())
        last[int(conv::LogicalIngredientConverter::toExternalOrThrow(ingredient->canisterId()))] = ingredient;
    QCOMPARE(int(all.size()), last.size());
    // value() gives null for a missing key, so the check on the next line covers both a kind that
    // is absent and one that unexpectedly has a canister.
    AbstractIngredient const *const without = last.value(int(LogicalIngredient::InstantCoffee));
    QVERIFY(without && !without->canister());
    AbstractIngredient const *const milk = last.value(int(LogicalIngredient::Milk));
    QVERIFY(milk && milk->canister());
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        KioNutrition::Information const &information = all.at(LogicalIngredient(it.key()));
        Canister const *const canister = it.value()->canister();
        if (!canister) {
            // A kind without a canister keeps its entry in the map, but with nothing in it. A
            // caller therefore cannot take the presence of a key as a sign that there are values.
            QVERIFY(information.bits.empty() && information.image.isEmpty() && information.allergens.empty());
            continue;
        }
        QCOMPARE(information.allergens, std::vector<QString> { canister->allergenic() });
        QCOMPARE(int(information.bits.size()), canister->nutritionalInformationList().size());
        QCOMPARE(information.image, canister->sourceImage().toString());
        for (KioNutrition::InformationBit const &bit : information.bits)
            QCOMPARE(bit.decimals, 1u);
    }
    // Milk comes from two canisters: the later ingredient's one answers.
    QVERIFY(std::count_if(configuration()->ingredients().cbegin(), configuration()->ingredients().cend(),
                [milk](AbstractIngredient const *ingredient) {
                    return ingredient->canisterId() == milk->canisterId() && ingredient->canister()
                        && ingredient->canister()->allergenic() != milk->canister()->allergenic();
                })
        > 0);
    // The single lookup has to choose the same canister as the full map. Tea has no ingredient in
    // this group, so it gets no answer at all, unlike instant coffee, which has an empty one in
    // the map.
    auto const one = m_nutrition->forIngredient(LogicalIngredient::Milk);
    QVERIFY(one);
    QCOMPARE(one->allergens, all.at(LogicalIngredient::Milk).allergens);
    QVERIFY(!m_nutrition->forIngredient(LogicalIngredient::Tea));
}

void TestBridgeNutrition::canisterIngredients()
{
    auto const all = m_nutrition->allIngredientsFromCanisters();
    QList<Canister *> const canisters = configuration()->physicalMachine()->canistersByLogicalId();
    Canister const *lastMilk = nullptr;
    QSet<QString> milkAllergens;
    for (Canister const *canister : canisters) {
        // The loop keeps the last milk canister in the list's order, the one expected to answer,
        // and collects the distinct allergen texts. Two different texts are needed for the
        // comparison below to show which canister was used.
        if (canister->logicalId() == Canister::MilkCanister) {
            lastMilk = canister;
            milkAllergens << canister->allergenic();
        }
    }
    QVERIFY(lastMilk);
    QCOMPARE(milkAllergens.size(), 2);
    // Here the canisters decide which kinds exist, so only chocolate and milk appear. Instant
    // coffee, which allIngredients() lists through its ingredient, is missing and gives an empty
    // lookup.
    QCOMPARE(int(all.size()), 2);
    QCOMPARE(all.at(LogicalIngredient::Milk).allergens, std::vector<QString> { lastMilk->allergenic() });
    QCOMPARE(int(all.at(LogicalIngredient::Milk).bits.size()), lastMilk->nutritionalInformationList().size());
    QList<NutritionalInformation *> const entries = lastMilk->nutritionalInformationList();
    // Compared by index, so the bridge has to keep the order of the canister's entries as well as
    // their values.
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(all.at(LogicalIngredient::Milk).bits.at(std::size_t(i)).value, entries.at(i)->value().toDouble());
    QVERIFY(m_nutrition->forCanisterIngredient(LogicalIngredient::Chocolate));
    QVERIFY(!m_nutrition->forCanisterIngredient(LogicalIngredient::InstantCoffee));
}

void TestBridgeNutrition::products()
{
    auto const all = m_nutrition->allProducts();
    // Each configured product has an entry, even when it has no values; the other coffee to go and
    // the special are checked below as such cases.
    QCOMPARE(int(all.size()), configuration()->products().size());

    KioNutrition::Information const &lid = all.at(pid(m_lidProduct));
    QVERIFY(lid.bits.empty() && lid.allergens.empty());
    QVERIFY(!lid.image.isEmpty());
    QString error;
    // The answer is a path to a picture file, not the base64 text stored in the table, so the file
    // is opened and decoded.
    QVERIFY2(judgePng(lid.image, &error), qPrintable(error));
    QCOMPARE(m_nutrition->forProduct(pid(m_lidProduct))->image, lid.image);
    // Products without a stored nutritional image answer none.
    QVERIFY(all.at(pid(m_otherCoffeeToGo)).image.isEmpty());

    auto const *const snack = qobject_cast<Snack *>(configuration()->product(m_snack));
    KioNutrition::Information const &snackValues = all.at(pid(m_snack));
    QCOMPARE(snackValues.allergens, std::vector<QString> { snack->allergenicsListString() });
    QCOMPARE(int(snackValues.bits.size()), snack->nutritionalInformationList().size());
    QVERIFY(!snackValues.bits.empty());
    QCOMPARE(snackValues.bits.front().value, snack->nutritionalInformationList().first()->value().toDouble());
    QCOMPARE(snackValues.bits.front().decimals, 1u);

    KioNutrition::Information const &special = all.at(pid(m_special));
    QVERIFY(special.bits.empty() && special.allergens.empty());

    // A beverage's values come from its recipe's ingredients: chocolate and milk have values. A recipe that does
    // not fit the machine has none.
    QVERIFY(configuration()->beverage(m_beverage)->isValid());
    KioNutrition::Information const &beverage = all.at(pid(m_beverage));
    QVERIFY(!beverage.bits.empty());
    QVERIFY(!beverage.allergens.empty());
    QCOMPARE(fixedValues(m_nutrition->forProduct(pid(m_beverage))->bits), fixedValues(beverage.bits));
    // Both beverages share the recipe, so their values must agree; the upselling layout that only
    // one of them has plays no part.
    QCOMPARE(fixedValues(all.at(pid(m_otherBeverage)).bits), fixedValues(beverage.bits));
    QVERIFY(!configuration()->beverage(m_unfitBeverage)->isValid());
    QVERIFY(all.at(pid(m_unfitBeverage)).bits.empty());
    QVERIFY(!m_nutrition->forProduct(pid(999999)));
}

void TestBridgeNutrition::customizedBeverage()
{
    // The beverage's custom recipe carries its customisations: its values are those at the default choices, call
    // after call, with the temporaries of the call before gone or still waiting for the event loop.
    Beverage *const beverage = configuration()->beverage(m_beverage);
    std::unique_ptr<Recipe> const custom = selection()->createCustomRecipe(beverage);
    QVERIFY(!custom->adjustments().isEmpty());
    // The fixture's chocolate and milk at the default choices.
    QList<std::int32_t> const expected { 6897, 6999, 7100 };
    // Delivers the pending deferred deletions, so the first query starts with no temporaries left
    // from earlier calls. None are delivered between the two queries, so the second runs while
    // objects released by the first may still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Taken by value, so the entry does not depend on the lifetime of the map that allProducts()
    // returns.
    KioNutrition::Information const first = m_nutrition->allProducts().at(pid(m_beverage));
    QCOMPARE(fixedValues(first.bits), expected);
    KioNutrition::Information const second = m_nutrition->allProducts().at(pid(m_beverage));
    QCOMPARE(fixedValues(second.bits), expected);
    QCOMPARE(second.allergens, first.allergens);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fixedValues(m_nutrition->forProduct(pid(m_beverage))->bits), expected);
}

void TestBridgeNutrition::selectedBeverage()
{
    Beverage *const beverage = configuration()->beverage(m_beverage);
    // Only a valid beverage stays selected.
    QVERIFY(beverage->isValid());
    // Read while nothing is selected, as the reference for the default values. The selected
    // beverage has to differ from it and the other beverage has to match it.
    QList<std::int32_t> const unselected = fixedValues(m_nutrition->forProduct(pid(m_beverage))->bits);
    QVERIFY(!unselected.isEmpty());
    selection()->setSelectedProduct(beverage);
    QCOMPARE(selection()->beverageFromSelection(), beverage);
    // The customer's choice: more of the first ingredient.
    Recipe *const custom = selection()->selectedCustomRecipe();
    AbstractIngredient *const first = custom->ingredients().first();
    int const dose = first->storedDose();
    // The dose is changed on the selection's custom recipe, not on the recipe in the
    // configuration. That is why it may affect the selected beverage but not the other one that
    // shares the recipe.
    first->setDose(dose + 2000);
    QList<std::int32_t> const chosen = fixedValues(m_nutrition->forProduct(pid(m_beverage))->bits);
    QList<std::int32_t> const inMap = fixedValues(m_nutrition->allProducts().at(pid(m_beverage)).bits);
    QList<std::int32_t> const other = fixedValues(m_nutrition->forProduct(pid(m_otherBeverage))->bits);
    // Dose and selection are restored before the results are checked, because a failing QVERIFY or
    // QCOMPARE returns from the function at once and would leave the changed state to the tests
    // that follow.
    first->setDose(dose);
    selection()->resetSelectedProduct();
    QVERIFY(chosen != unselected);
    QCOMPARE(inMap, chosen);
    QCOMPARE(other, unselected);
}

void TestBridgeNutrition::globalAllergens()
{
    GeneralSettings *const settings = configuration()->generalSettings();
    QString const before = settings->globalAllergensInfo();
    settings->setGlobalAllergensInfo(QStringLiteral("Milk, nuts"));
    // Changed after the bridge object was created, so the answer has to be read from the settings
    // at the time of the call.
    QCOMPARE(m_nutrition->globalAllergensInfo(), QStringLiteral("Milk, nuts"));
    settings->setGlobalAllergensInfo(before);
}

void TestBridgeNutrition::recipeAtStep()
{
    ::Recipe *const recipe = configuration()->beverage(m_beverage)->recipe();
    QVERIFY(!recipe->customizations().isEmpty());
    RecipeCustomization const *const customization = recipe->customizations().first();
    auto const type = conv::CustomizationTypeConverter::toExternalOrThrow(customization->type());
    kio::RecipeDbId const id(static_cast<std::uint32_t>(recipe->dbId()));
    // Kept to show afterwards that asking for the values at another step does not move the choice
    // of the loaded recipe, which the beverages share.
    int const choice = customization->currentChoiceIndex();
    for (std::int32_t const step : { 0, 1, 2 }) {
        std::vector<KioNutrition::InformationBit> const bits
            = m_nutrition->getRecipeCustomizationStepInformation(id, type, step);
        QVERIFY(!bits.empty());
        for (KioNutrition::InformationBit const &bit : bits) {
            QCOMPARE(bit.decimals, 1u);
            // Ties the two numbers together whatever the step gives: with one decimal, 12.34 has
            // to come with 123.
            QCOMPARE(double(bit.fixedValue), std::round(bit.value * 10));
        }
    }
    // The loaded recipe keeps its own choice.
    QCOMPARE(customization->currentChoiceIndex(), choice);

    LogCatcher log;
    QVERIFY(m_nutrition->getRecipeCustomizationStepInformation(kio::RecipeDbId(999999u), type, 0).empty());
    QCOMPARE(logged(log, QStringLiteral("Recipe does not exist"), LogLevel::Warning, Log::Product), 1);
    // A kind the recipe has none of.
    for (int value = 0; value < 64; ++value) {
        auto const other
            = conv::CustomizationTypeConverter::toInternalOpt(kio::products::Customizations::CustomizationType(value));
        if (!other || recipe->customizationByType(*other))
            continue;
        QVERIFY(
            m_nutrition
                ->getRecipeCustomizationStepInformation(id, kio::products::Customizations::CustomizationType(value), 1)
                .empty());
        QCOMPARE(
            logged(log, QStringLiteral("Recipe has no customization of type"), LogLevel::Warning, Log::Product), 1);
        // One such kind is enough, and stopping here keeps the expected count at 1, since the same
        // log catcher would go on collecting warnings.
        break;
    }
    // An undefined kind raises an exception, whereas one the recipe merely lacks gives an empty
    // list. Only the start of the message is compared because more text follows the number.
    QVERIFY(thrown([&] {
        m_nutrition->getRecipeCustomizationStepInformation(id, kio::products::Customizations::CustomizationType(-7), 1);
    }).startsWith(QStringLiteral("Invalid external enum value -7")));
}

void TestBridgeNutrition::withoutConfiguration()
{
    // The bridge objects from setup stay in use, so the queries below also show that they do not
    // hold on to configuration objects from before the unloading.
    QVERIFY(m_environment->unloadGroup());
    LogCatcher log;
    auto *const promotions = create<kio::products::Promotions>();
    auto *const coffeesToGo = create<kio::products::CoffeesToGo>();
    QVERIFY(!m_upsellings->upselling(pid(m_syrup)));
    // The result is a plain number and cannot be empty, so 0 is the answer here too.
    QCOMPARE(int(m_upsellings->position(pid(m_beverage), pid(m_syrup))), 0);
    m_upsellings->activateUpselling(pid(m_syrup), true);
    QVERIFY(!promotions->promotion(pid(m_promotion)));
    QVERIFY(!coffeesToGo->coffeeToGo(pid(m_lidProduct)));
    QVERIFY(m_nutrition->allIngredients().empty());
    QVERIFY(m_nutrition->allIngredientsFromCanisters().empty());
    QVERIFY(m_nutrition->allProducts().empty());
    QVERIFY(!m_nutrition->forIngredient(LogicalIngredient::Milk));
    QVERIFY(!m_nutrition->forCanisterIngredient(LogicalIngredient::Milk));
    QVERIFY(!m_nutrition->forProduct(pid(m_snack)));
    QVERIFY(m_nutrition->globalAllergensInfo().isEmpty());
    QVERIFY(m_nutrition
                ->getRecipeCustomizationStepInformation(
                    kio::RecipeDbId(1u), kio::products::Customizations::CustomizationType(0), 0)
                .empty());
    // A lower bound and not an exact count: thirteen queries are made above, and one call may
    // write the line more than once.
    QVERIFY(
        logged(log, QStringLiteral("Configuration is not loaded. Operation canceled."), LogLevel::Warning, Log::Global)
        >= 14);
    QCOMPARE(logged(log, QStringLiteral("Beverage or upselling not found"), LogLevel::Warning, Log::Product), 1);
    // Loads the group again so that the environment is released with a group present, as it was
    // before this test.
    QVERIFY(m_environment->loadFirstGroup());
}

QTEST_MAIN(TestBridgeNutrition)
#include "tst_bridgenutrition.moc"
