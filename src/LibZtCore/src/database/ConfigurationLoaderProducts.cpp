// Product rows of ConfigurationLoader: every kind is one "Product" row whose "data" holds the common
// "product" object and the kind's own object; rows become elements here, the kinds' objects are applied by
// the elements' produce operations.
#include "database/ConfigurationLoader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "database/ConfigurationLoaderRows.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/NutritionalInformation.h"
#include "product/ProductFactory.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QQmlEngine>

namespace db = configdb;

namespace {

QString key(char const *name) { return QLatin1String(name); }

// Values of a kind's object: a missing key or another JSON type reads as 0, false or empty.
int integer(QJsonObject const &object, char const *name) { return object.value(key(name)).toInt(); }
bool boolean(QJsonObject const &object, char const *name) { return object.value(key(name)).toBool(); }
QString text(QJsonObject const &object, char const *name) { return object.value(key(name)).toString(); }

// The image columns are tested in SQL, so that the pictures themselves are never read: "has_<column>" is 1
// when the column holds a non-empty text.
QStringList productColumns()
{
    QStringList columns { key(db::id_product), key(db::type), key(db::data), key(db::selection_number),
        key(db::source_hash), key(db::uuid) };
    for (char const *image : { db::source_custom, db::second_source_image, db::source_nutritional })
        columns.append(QStringLiteral("(IFNULL(length(%1), 0) > 0) AS has_%1").arg(key(image)));
    return columns;
}

bool hasContent(QSqlQuery const &row, char const *column)
{
    return row.value(QStringLiteral("has_") + key(column)).toBool();
}

// The element's product as the kind's class and the kind's object, or null with the kind's line.
template <typename Kind>
Kind *productOfKind(ConfigurationLoader::ProductElement const &element, char const *signature, char const *member,
    char const *castFailure, char const *missingObject, QJsonObject *object)
{
    if (!element.product)
        return nullptr;
    auto *product = qobject_cast<Kind *>(element.product);
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Database) << signature << castFailure << element.product->dbId();
        return nullptr;
    }
    *object = element.data.value(key(member)).toObject();
    if (object->isEmpty()) {
        LogFormatter(LogLevel::Error).log(Log::Database) << signature << missingObject << product->dbId();
        return nullptr;
    }
    return product;
}

template <typename Kind>
void addNutritionalEntries(
    Kind *product, QJsonObject const &object, QMap<int, NutritionalInformation *> const &definitions)
{
    QList<NutritionalInformation *> const entries = ConfigurationLoader::ProductElement::prepareNutritionalInformations(
        object, definitions, key(db::nutritional_information), key(db::nutritional_id), key(db::nutritional_value));
    for (NutritionalInformation *entry : entries)
        product->addNutritionalInformation(entry);
}

} // namespace

QMap<Product::ProductType, ProductFactory const *> const &ConfigurationLoader::productFactories()
{
    // Built on first use, so no order of static initialisation matters; the factories live as long as the
    // process.
    static BeverageFactory const beverages;
    static SnackFactory const snacks;
    static SpecialProductFactory const specialProducts;
    static PromotionFactory const promotions;
    static CoffeeToGoFactory const coffeeToGoProducts;
    static AbstractUpsellingItemFactory const upsellings;
    static QMap<Product::ProductType, ProductFactory const *> const factories {
        { Product::BeverageType, &beverages },
        { Product::SnackType, &snacks },
        { Product::SpecialType, &specialProducts },
        { Product::PromotionType, &promotions },
        { Product::CoffeeToGoType, &coffeeToGoProducts },
        { Product::UpsellingType, &upsellings },
    };
    return factories;
}

void ConfigurationLoader::ProductElement::clear()
{
    if (!product)
        return;
    product->deleteLater();
    product = nullptr;
}

QList<NutritionalInformation *> ConfigurationLoader::ProductElement::prepareNutritionalInformations(
    QJsonObject const &object, QMap<int, NutritionalInformation *> const &definitions, QString const &arrayKey,
    QString const &idKey, QString const &valueKey)
{
    QList<NutritionalInformation *> entries;
    QJsonArray const array = object.value(arrayKey).toArray();
    for (QJsonValue const &element : array) {
        QJsonObject const value = element.toObject();
        NutritionalInformation const *definition = definitions.value(value.value(idKey).toInt(), nullptr);
        if (!definition)
            continue;
        auto *entry = new NutritionalInformation(definition, nullptr);
        entry->setEditable(true);
        entry->setValue(QVariant(value.value(valueKey).toInt()));
        entries.append(entry);
    }
    return entries;
}

Beverage *ConfigurationLoader::ProductElement::produceBeverage() const
{
    QJsonObject object;
    Beverage *beverage
        = productOfKind<Beverage>(*this, Q_FUNC_INFO, db::beverage, "Casting to Beverage failed. Wrong product type #",
            "No JSON 'beverage' object found in data of product #", &object);
    if (!beverage)
        return nullptr;
    beverage->setUpsellingEnabled(boolean(object, db::upselling_enabled));
    beverage->setDispenseLid(boolean(object, db::dispense_lid));
    beverage->setLidId(integer(object, db::lid_id));
    beverage->setJugEnabled(boolean(object, db::jug_enabled));
    beverage->setJugDefaultValue(boolean(object, db::jug_default_value));
    beverage->setMinNumberOfCycles(integer(object, db::jug_min_number_of_cycles));
    beverage->setMaxNumberOfCycles(integer(object, db::jug_max_number_of_cycles));
    beverage->setDefaultNumberOfCycles(integer(object, db::jug_default_number_of_cycles));
    if (object.contains(key(db::drink_quantity_display_mode)))
        beverage->setDrinkQuantityDisplayMode(
            Beverage::DrinkQuantityDisplayModes(integer(object, db::drink_quantity_display_mode)));
    if (object.contains(key(db::forced_drink_quantity)))
        beverage->setForcedDrinkQuantity(integer(object, db::forced_drink_quantity));
    return beverage;
}

Snack *ConfigurationLoader::ProductElement::produceSnack(QMap<int, NutritionalInformation *> const &definitions) const
{
    if (!product)
        return nullptr;
    auto *snack = qobject_cast<Snack *>(product);
    if (snack && snack->hasNutritionalImage())
        snack->setNutritionalImage(snack->nutritionalImageFromDatabaseUrl());
    QJsonObject object;
    snack = productOfKind<Snack>(*this, Q_FUNC_INFO, db::snack, "Casting to Snack failed. Wrong product type #",
        "No JSON 'snack' object found in data of product #", &object);
    if (!snack)
        return nullptr;
    snack->setPlanogramId(integer(object, "id"));
    snack->setCode(text(object, db::code));
    snack->setLabel(text(object, db::label));
    snack->setBarCode(text(object, db::bar_code));
    snack->setProductLine(integer(object, db::product_line));
    snack->setErogationTime(integer(object, db::erogation_time));
    snack->setIngredientsListString(text(object, db::ingredients));
    snack->setAllergenicsListString(text(object, db::allergenics));
    snack->setSlaveMachineNumber(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber(integer(object, "slave_machine_number")));
    addNutritionalEntries(snack, object, definitions);
    return snack;
}

CoffeeToGoProduct *ConfigurationLoader::ProductElement::produceCoffeeToGo(
    QMap<int, NutritionalInformation *> const &definitions) const
{
    if (!product)
        return nullptr;
    auto *coffeeToGo = qobject_cast<CoffeeToGoProduct *>(product);
    if (coffeeToGo && coffeeToGo->hasNutritionalImage())
        coffeeToGo->setNutritionalImage(coffeeToGo->nutritionalImageFromDatabaseUrl());
    QJsonObject object;
    coffeeToGo = productOfKind<CoffeeToGoProduct>(*this, Q_FUNC_INFO, db::coffeeToGo,
        "Casting to CoffeeToGoProduct failed. Wrong product type #",
        "No JSON 'CoffeeToGo' object found in data of product #", &object);
    if (!coffeeToGo)
        return nullptr;
    coffeeToGo->setIsLid(boolean(object, db::isLid));
    coffeeToGo->setLidType(CoffeeToGoProduct::LidType(integer(object, db::lidType)));
    coffeeToGo->setPlanogramId(integer(object, "id"));
    coffeeToGo->setCode(text(object, db::code));
    coffeeToGo->setBarCode(text(object, db::bar_code));
    coffeeToGo->setErogationTime(integer(object, db::erogation_time));
    coffeeToGo->setIngredientsListString(text(object, db::ingredients));
    coffeeToGo->setAllergenicsListString(text(object, db::allergenics));
    coffeeToGo->setSettlingTime(integer(object, db::settling_Time));
    addNutritionalEntries(coffeeToGo, object, definitions);
    return coffeeToGo;
}

SpecialProduct *ConfigurationLoader::ProductElement::produceSpecialProduct() const
{
    QJsonObject object;
    SpecialProduct *special = productOfKind<SpecialProduct>(*this, Q_FUNC_INFO, db::specialProduct,
        "Casting to SpecialProduct failed. Wrong product type #",
        "No JSON 'Special Products' object found in data of product #", &object);
    if (!special)
        return nullptr;
    special->setSpecialProductType(integer(object, db::specialproduct_type));
    special->setCupUnit(integer(object, db::specialproduct_cup_drop_from_turret));
    return special;
}

Promotion *ConfigurationLoader::ProductElement::producePromotion() const
{
    QJsonObject object;
    Promotion *promotion = productOfKind<Promotion>(*this, Q_FUNC_INFO, db::promotion,
        "Casting to Promotion failed. Wrong product type #", "No JSON 'Promotions' object found in data of product #",
        &object);
    if (!promotion)
        return nullptr;
    promotion->setFirstProductType(integer(object, db::first_product_type));
    promotion->setFirstProductId(integer(object, db::first_product_id));
    promotion->setSecondProductType(integer(object, db::second_product_type));
    promotion->setSecondProductId(integer(object, db::second_product_id));
    promotion->setThirdProductType(integer(object, db::third_product_type));
    promotion->setThirdProductId(integer(object, db::third_product_id));
    return promotion;
}

ConfigurationLoader::ProductElements ConfigurationLoader::loadProducts(QList<Product::ProductType> types, int productId)
{
    ProductElements elements;
    AbstractDatabase::Conditions conditions;
    if (productId >= 0) {
        conditions.insert(key(db::id_product), productId);
    } else {
        for (Product::ProductType type : types)
            conditions.insert(key(db::type), int(type));
    }
    if (!checkReady(Q_FUNC_INFO))
        return elements;
    ZtSqlQuery rows = query(Q_FUNC_INFO);
    if (!AbstractDatabase::prepareSELECTQuery(
            rows, key(db::Product), productColumns(), conditions, AbstractDatabase::WhereOr)
        || !rows.exec()) {
        LogFormatter(LogLevel::Error).log(Log::Database | Log::Configuration)
            << Q_FUNC_INFO << ": Failed to load products";
        return elements;
    }
    QHash<int, BeveragePrice> const prices = loadPrices();

    while (rows.next()) {
        int const id = rows.value(key(db::id_product)).toInt();
        int const typeValue = rows.value(key(db::type)).toInt();
        // A kind without a factory is no value of the enumeration that keys the result: left out before use.
        if (typeValue < Product::BeverageType || typeValue > Product::UpsellingType) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "No product kind" << typeValue << "for product #" << id;
            continue;
        }
        auto const type = Product::ProductType(typeValue);
        QList<ProductElement *> &ofKind = elements[type];
        QByteArray const data = rows.value(key(db::data)).toByteArray();
        QJsonParseError error;
        QJsonDocument const document = JsonText::parse(data, &error);
        if (error.error != QJsonParseError::NoError) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "Failed to load data of product #" << id << " with error " << error.errorString()
                << ", data=" << QString::fromUtf8(data);
            continue;
        }
        QJsonObject const object = document.object();
        if (object.isEmpty()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "No JSON object found in data of product #" << id
                << ", data=" << QString::fromUtf8(data);
            continue;
        }
        int const subtype = type == Product::UpsellingType
            ? object.value(key(db::upselling)).toObject().value(key(db::type)).toInt()
            : -1;
        QJsonObject const common = object.value(key(db::product)).toObject();
        if (common.isEmpty()) {
            LogFormatter(LogLevel::Error).log(Log::Database)
                << Q_FUNC_INFO << "No JSON 'product' object found in data of product #" << id
                << ", data=" << QString::fromUtf8(data);
            continue;
        }
        ProductFactory const *factory = productFactories().value(type, nullptr);
        Product *product = factory->createProduct(subtype);
        QQmlEngine::setObjectOwnership(product, QQmlEngine::CppOwnership);
        product->setDbId(id);
        product->setSelectionNumber(rows.value(key(db::selection_number)).toInt());
        product->setName(common.value(key(db::name)).toString());
        product->setHasStopFeature(common.value(key(db::stop_feature)).toBool());
        product->setProductAttributeRole(common.value(key(db::product_attribute)).toInt());
        product->setIsAvailable(true);

        product->setImage(product->mainImageHandler()->urlFromDatabaseProvider(id));
        product->setImageHash(rows.value(key(db::source_hash)).toString());
        if (hasContent(rows, db::source_custom))
            product->setDispensingImage(product->dispensingImageHandler()->urlFromDatabaseProvider(id));
        else
            product->setDispensingImage(product->mainImageHandler()->urlFromDatabaseProvider(id));
        if (hasContent(rows, db::second_source_image))
            product->additionalImage()->updateUrlBasedOnDbId(id);
        if (hasContent(rows, db::source_nutritional))
            product->setHasNutritionalImage(true);

        std::optional<QString> const uuid = loaderrows::uuidFromColumn(rows.value(key(db::uuid)));
        if (uuid != product->uuid())
            product->setUuid(uuid);

        auto const price = prices.constFind(id);
        if (price != prices.constEnd()) {
            BeveragePrice table = price.value();
            for (int i = 0; i < table.count(); ++i)
                table.priceAtIndex(i)->appliedProductType = int(type);
            product->setPrices(table);
        }

        ofKind.append(new ProductElement { product, object });
    }
    return elements;
}

void ConfigurationLoader::deleteProductElements(ProductElements &elements)
{
    for (QList<ProductElement *> &ofKind : elements) {
        qDeleteAll(ofKind);
        ofKind.clear();
    }
    elements.clear();
}
