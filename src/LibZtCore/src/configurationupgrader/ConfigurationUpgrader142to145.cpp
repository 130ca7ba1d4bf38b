#include "configurationupgrader/ConfigurationUpgrader.h"

#include "configuration/ConfigurationDatabaseNames.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "product/Product.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QVariantMap>

#include <tuple>
#include <unordered_map>

namespace db = configdb;
using upgradestep::addColumn;
using upgradestep::addColumnKeepingValues;
using upgradestep::applyOnce;
using upgradestep::execPrepared;
using upgradestep::setEveryRow;

namespace {

char const *const Step143Signature = "bool ConfigurationUpgrader::upgradeDatabaseTo143(ZtSqlQuery&)";
char const *const SelectionNumbersSignature = "std::unordered_map<int, int> productSelectionNumbers(ZtSqlQuery&)";

bool addColumnDropDuplicate(
    ZtSqlQuery &query, QString const &table, QString const &column, QString const &definition, int id)
{
    return AbstractDatabase::addColumnDropDuplicate(query, table, column, definition, true, id);
}

// The payment names, optional: the update goes on whether or not they could be added.
void insertPaymentNames(ZtSqlQuery &query)
{
    for (char const *name : { "coin", "cashless1", "cashless2" })
        std::ignore
            = ConfigurationUpgrader::insertTranslation(query, TypedString::PaymentNames, QLatin1String(name), {});
}

// Recipe links and screen savers that name a playlist that no longer exists name none (-1).
bool resetMissingPlaylists(ZtSqlQuery &query)
{
    QString const statement = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 != %3 AND %2 NOT IN (SELECT %2 FROM %4)");
    for (char const *table : { db::Configuration_link_Beverage_link_Recipe, db::ScreenSaver }) {
        if (!query.prepare(statement.arg(QLatin1String(table), QLatin1String(db::id_playlist), QString::number(-1),
                QLatin1String(db::Playlist)))) {
            query.logError();
            return false;
        }
        if (!query.exec())
            return false;
    }
    return true;
}

[[nodiscard]] bool insertCustomizationNames(ZtSqlQuery &query)
{
    struct Name
    {
        char const *text;
        QStringList translations; // Italian, English, Spanish, French, Catalan, Portuguese, Basque, German
    };
    QList<Name> const names {
        { "Sugar strength",
            { QStringLiteral("Zucchero"), QStringLiteral("Sugar"),
                QString::fromUtf8("Az\xc3\xba"
                                  "car"),
                QStringLiteral("Sucre"), QStringLiteral("Sucre"),
                QString::fromUtf8("A\xc3\xa7\xc3\xba"
                                  "car"),
                QStringLiteral("Azukre"), QStringLiteral("Zucker") } },
        { "Milk strength",
            { QStringLiteral("Latte"), QStringLiteral("Milk"), QStringLiteral("Leche"), QStringLiteral("Lait"),
                QStringLiteral("Llet"), QStringLiteral("Leite"), QStringLiteral("Esnea"), QStringLiteral("Milch") } },
        { "Chocolate strength",
            { QStringLiteral("Cioccolata"), QStringLiteral("Chocolate"), QStringLiteral("Chocolate"),
                QStringLiteral("Chocolat"), QStringLiteral("Xocolata"), QStringLiteral("Chocolate"),
                QStringLiteral("Txokolatea"), QStringLiteral("Schokolade") } },
        { "Coffee water quantity",
            { QString::fromUtf8("Livello caff\xc3\xa8"), QStringLiteral("Coffee level"),
                QString::fromUtf8("Nivel de caf\xc3\xa8"), QString::fromUtf8("Niveau du Caf\xc3\xa9"),
                QString::fromUtf8("Nivell de caf\xc3\xa8"), QString::fromUtf8("N\xc3\xadvel de caf\xc3\xa9"),
                QStringLiteral("Kafearen maila"), QStringLiteral("Kaffeestand") } },
        { "Coffee strength",
            { QString::fromUtf8("Caff\xc3\xa8"), QStringLiteral("Coffee"), QString::fromUtf8("Caf\xc3\xa9"),
                QString::fromUtf8("Caf\xc3\xa9"), QString::fromUtf8("Caf\xc3\xa8"), QString::fromUtf8("Caf\xc3\xa9"),
                QStringLiteral("Kafea"), QStringLiteral("Kaffee") } },
    };
    QList<QLocale::Language> const languages { QLocale::Italian, QLocale::English, QLocale::Spanish, QLocale::French,
        QLocale::Catalan, QLocale::Portuguese, QLocale::Basque, QLocale::German };
    for (Name const &name : names) {
        QMap<QLocale::Language, QString> translations;
        for (int i = 0; i < languages.size(); ++i)
            translations.insert(languages.at(i), name.translations.at(i));
        if (!ConfigurationUpgrader::insertTranslation(
                query, TypedString::CustomizationNames, QLatin1String(name.text), translations))
            return false;
    }
    return true;
}

// Promotions name their products with a type; a type that differs from the product's own is corrected.
bool repairPromotions(ZtSqlQuery &query)
{
    QStringList const columns { db::id_product, db::type };
    QStringList const referable { QString::number(Product::BeverageType), QString::number(Product::SnackType),
        QString::number(Product::CoffeeToGoType) };
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
                        .arg(columns.join(QLatin1Char(',')), QLatin1String(db::Product), QLatin1String(db::type),
                            referable.join(QLatin1Char(',')))))
        return false;
    QMap<int, int> types;
    while (query.next())
        types.insert(query.value(0).toInt(), query.value(1).toInt());

    AbstractDatabase::Conditions conditions;
    conditions.insert(db::type, static_cast<int>(Product::PromotionType));
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(
                query, db::Product, QStringList { db::id_product, db::data }, conditions)))
        return false;
    QList<QPair<int, QString>> promotions;
    while (query.next())
        promotions.append({ query.value(0).toInt(), query.value(1).toString() });

    auto logError = [](QStringList const &items) {
        LogFormatter formatter(LogLevel::Error);
        formatter.log(Log::Database) << Step143Signature;
        formatter.noquote();
        for (QString const &item : items)
            formatter << item;
    };
    QMap<int, QByteArray> repaired;
    for (auto const &promotion : qAsConst(promotions)) {
        QString const id = QString::number(promotion.first);
        QString const enclosed = QStringLiteral("(\"%1\")").arg(promotion.second);
        QJsonParseError error;
        QJsonDocument const document = JsonText::parse(promotion.second.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) {
            logError({ QStringLiteral("Wrong json in Product.data for Product with id: "), id, enclosed });
            continue;
        }
        QJsonObject object = document.object();
        if (!object.contains(QLatin1String(db::promotion))) {
            logError({ QStringLiteral("Missing promotion json key in Product data with id: "), id, enclosed });
            continue;
        }
        QVariantMap members = object.value(QLatin1String(db::promotion)).toObject().toVariantMap();
        bool changed = false;
        for (char const *pair : { "first", "second", "third" }) {
            QString const idKey = QLatin1String(pair) + QStringLiteral("_product_id");
            QString const typeKey = QLatin1String(pair) + QStringLiteral("_product_type");
            int const productId = members.value(idKey, -1).toInt();
            int const storedType = members.value(typeKey, -1).toInt();
            if (productId == -1 || storedType == -1)
                continue;
            if (!types.contains(productId)) {
                logError({ QStringLiteral("Not existing product dbId="), QString::number(productId),
                    QStringLiteral(" (Snack, Beverage or CTG) for promotion: "), id });
                continue;
            }
            int const realType = types.value(productId);
            if (storedType == realType)
                continue;
            LogFormatter formatter(LogLevel::Warning);
            formatter.log(Log::Database) << Step143Signature;
            formatter.noquote() << QStringLiteral("Corrupted promotion with dbId: ") << id
                                << QStringLiteral(" detected!") << QStringLiteral(" Wrong ") << typeKey
                                << QStringLiteral(" = ") << storedType << QStringLiteral("!")
                                << QStringLiteral("Expected type: ") << realType;
            members.insert(typeKey, realType);
            changed = true;
        }
        if (!changed)
            continue;
        object.insert(QLatin1String(db::promotion), QJsonObject::fromVariantMap(members));
        repaired.insert(promotion.first, QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    for (auto it = repaired.cbegin(); it != repaired.cend(); ++it) {
        AbstractDatabase::Values values;
        values.insert(db::data, it.value());
        AbstractDatabase::Conditions filter;
        filter.insert(db::id_product, it.key());
        // A failed correction is logged and the others go on.
        if (!execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Product, values, filter)))
            logError({ QStringLiteral("Failed to correct corrupted Promotion: "), QString::number(it.key()) });
    }
    return true;
}

// The selection number stored in a product document, -1 when it holds none.
int storedSelectionNumber(QByteArray const &data)
{
    QJsonParseError error;
    QJsonObject const object = JsonText::parse(data, &error).object();
    if (error.error != QJsonParseError::NoError || object.isEmpty())
        return -1;
    QJsonObject const product = object.value(QLatin1String(db::product)).toObject();
    if (product.isEmpty() || !product.contains(QLatin1String(db::selection_number)))
        return -1;
    return product.value(QLatin1String(db::selection_number)).toInt();
}

// The selection number of every product: those stored in the documents, or the products' positions when the
// first product holds none. failed tells a failed select from an empty catalogue.
std::unordered_map<int, int> productSelectionNumbers(ZtSqlQuery &query, bool *failed)
{
    std::unordered_map<int, int> numbers;
    *failed = false;
    // Only the two columns read: the pictures of every row would pass through the query for nothing.
    if (!AbstractDatabase::prepareSELECTQuery(query, db::Product,
            QStringList { QLatin1String(db::id_product), QLatin1String(db::data) }, AbstractDatabase::Conditions(),
            AbstractDatabase::WhereAnd, QLatin1String(db::id_product))
        || !query.exec()) {
        LogFormatter formatter(LogLevel::Error);
        formatter.log(Log::Database | Log::Configuration) << SelectionNumbersSignature;
        formatter.noquote() << QStringLiteral(": Failed to load products");
        *failed = true;
        return numbers;
    }
    bool numbering = false;
    for (int position = 1; query.next(); ++position) {
        int const id = query.value(db::id_product).toInt();
        if (position == 1)
            numbering = storedSelectionNumber(query.value(db::data).toByteArray()) == -1;
        numbers[id] = numbering ? position : storedSelectionNumber(query.value(db::data).toByteArray());
    }
    return numbers;
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo142(ZtSqlQuery &query)
{
    return applyOnce(query, 14201, [&query] {
        for (char const *column : { db::infusion_powderdose_grinder1, db::infusion_powderdose_grinder2,
                 db::infusion_current_grinder1, db::infusion_current_grinder2 }) {
            if (!addColumn(query, db::Espresso_Settings, QLatin1String(column), QStringLiteral("INTEGER"), 14201))
                return false;
        }
        AbstractDatabase::Values values;
        values.insert(db::infusion_powderdose_grinder1, 0);
        values.insert(db::infusion_powderdose_grinder2, 0);
        values.insert(db::infusion_current_grinder1, 2);
        values.insert(db::infusion_current_grinder2, 2);
        return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, db::Espresso_Settings, values));
    }) && applyOnce(query, 14202, [&query] {
        // Added without a journal row.
        return AbstractDatabase::addColumn(
            query, db::Payment_Settings, db::always_send_mdb_cashsale, QStringLiteral("BOOLEAN"), false, 14202);
    }) && applyOnce(query, 14203, [&query] {
        return addColumn(
            query, db::General_Settings, db::deliveries_before_showing_questionnaire, QStringLiteral("INTEGER"), 14203);
    }) && applyOnce(query, 14204, [&query] {
        return addColumnDropDuplicate(
            query, db::General_Settings, db::enable_orbix, QStringLiteral("BOOL DEFAULT(0)"), 14204);
    }) && applyOnce(query, 14205, [&query] {
        return insertTranslation(query, TypedString::Questionnaire, QStringLiteral("Questionnaire String"), {});
    }) && applyOnce(query, 14206, [&query] {
        return addColumn(query, db::General_Settings, db::webui_appimage_file, QStringLiteral("VARCHAR(50)"), 14206);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo143(ZtSqlQuery &query)
{
    return applyOnce(query, 14301, [&query] { return resetMissingPlaylists(query); })
        && applyOnce(query, 14302, [&query] { return insertCustomizationNames(query); })
        && applyOnce(query, 14303, [&query] { return repairPromotions(query); })
        && applyOnce(query, 14304,
            [&query] { return addColumn(query, db::Recipe, db::own_cup, QStringLiteral("BOOLEAN DEFAULT 0"), 14304); })
        && applyOnce(query, 14305, [&query] {
               return addColumn(query, db::Machine_Settings, db::contrast, QStringLiteral("INTEGER(3)"), 14305)
                   && setEveryRow(query, db::Machine_Settings, db::contrast, 100);
           });
}

bool ConfigurationUpgrader::upgradeDatabaseTo144(ZtSqlQuery &query)
{
    return applyOnce(query, 14401, [&query] {
        if (!addColumnDropDuplicate(
                query, db::General_Settings, db::price_ui_visibility, QStringLiteral("INTEGER DEFAULT(0)"), 14401))
            return false;
        insertPaymentNames(query);
        return true;
    }) && applyOnce(query, 14402, [&query] {
        return addColumn(
            query, db::Payment_Settings, db::audit_device_enabled, QStringLiteral("BOOLEAN DEFAULT false"), 14402);
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo145(ZtSqlQuery &query)
{
    return applyOnce(query, 14501, [&query] {
        if (!addColumnDropDuplicate(
                query, db::General_Settings, db::price_ui_visibility, QStringLiteral("INTEGER DEFAULT(0)"), 14501))
            return false;
        insertPaymentNames(query);
        return true;
    }) && applyOnce(query, 14502, [&query] {
        // A catalogue without products gets the column too; only a failed select fails the update.
        bool failed = false;
        std::unordered_map<int, int> const numbers = productSelectionNumbers(query, &failed);
        if (failed)
            return false;
        if (!addColumn(query, db::Product, db::selection_number, QStringLiteral("INTEGER DEFAULT(-1)"), 14502))
            return false;
        if (numbers.empty())
            return true;
        // Prepared once for every product.
        if (!query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                               .arg(QLatin1String(db::Product), QLatin1String(db::selection_number),
                                   QLatin1String(db::id_product)))) {
            query.logError();
            return false;
        }
        for (auto const &number : numbers) {
            query.addBindValue(number.second);
            query.addBindValue(number.first);
            if (!query.exec())
                return false;
        }
        return true;
    }) && applyOnce(query, 14503, [&query] {
        return addColumnDropDuplicate(
                   query, db::General_Settings, db::product_name_mode, QStringLiteral("INTEGER"), 14503)
            && setEveryRow(query, db::General_Settings, db::product_name_mode, 1);
    }) && applyOnce(query, 14504, [&query] {
        // What files have stored since 14402 (and, below, since 14206) is kept.
        return addColumnKeepingValues(query, db::Payment_Settings, db::audit_device_enabled,
            QStringLiteral("BOOLEAN DEFAULT false"), true, 14504);
    }) && applyOnce(query, 14505, [&query] {
        return addColumnKeepingValues(
            query, db::General_Settings, db::webui_appimage_file, QStringLiteral("VARCHAR(50)"), true, 14505);
    });
}
