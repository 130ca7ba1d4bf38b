/*
 * Carries a configuration database through versions 139, 140 and 141 as chains of numbered steps
 * that add columns or tables, insert rows or correct existing data. The upgrade methods hand
 * applyOnce a step number and a lambda and join the calls with &&, so a step reported as failed
 * keeps the later ones from running. One ZtSqlQuery is shared by the whole chain, so helpers copy
 * the rows they need out of a result before they issue the next statement on it. Product documents
 * are JSON and are changed through rewriteProducts, whose callbacks build the replacement
 * document. The order of the steps matters, because some read columns or rows that earlier ones
 * created. No transaction is opened here, so a step that fails halfway has already issued its
 * earlier writes.
 */
#include "configurationupgrader/ConfigurationUpgrader.h"

#include "InputsOutputs.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/PaymentSettings.h"
#include "configurationupgrader/ProductDocumentRewrite.h"
#include "configurationupgrader/UpgradeStepTools.h"
#include "database/AbstractDatabase.h"
#include "media/VideoPlaylist.h"
#include "product/Product.h"
#include "webview/HostRelativeUrl.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <functional>

namespace db = configdb;
using upgradestep::addColumn;
using upgradestep::applyOnce;
using upgradestep::execPrepared;
using upgradestep::logItems;
using upgradestep::ProductRewriteTexts;
using upgradestep::rewriteProducts;
using upgradestep::setEveryRow;

namespace {

// These strings name the upgrade step a message belongs to, because the code that reports it sits
// in helpers and lambdas. They are plain text, so renaming a method does not update them.
char const *const Step139Signature = "bool ConfigurationUpgrader::upgradeDatabaseTo139(ZtSqlQuery&)";
char const *const TypeLambdaSignature = "ConfigurationUpgrader::upgradeDatabaseTo140(ZtSqlQuery&)::<lambda(int)>";
char const *const Step141Signature = "bool ConfigurationUpgrader::upgradeDatabaseTo141(ZtSqlQuery&)";

// Builds one column entry for createTable by joining name and definition with a space: a column
// named path with the definition TEXT gives "path TEXT".
QString entry(char const *column, QString const &definition)
{
    return QLatin1String(column) + QLatin1Char(' ') + definition;
}

// Sets columns to values in the rows that match the conditions (every row without conditions).
bool setRows(ZtSqlQuery &query, QString const &table, AbstractDatabase::Values const &values,
    AbstractDatabase::Conditions const &conditions = AbstractDatabase::Conditions())
{
    return execPrepared(query, AbstractDatabase::prepareUPDATEQuery(query, table, values, conditions));
}

// Adds a column that may exist already; an existing one is only logged (the caller flags the update anyway).
bool addColumnOrWarn(QString const &table, QString const &column, bool added)
{
    if (!added) {
        LogFormatter formatter(LogLevel::Warning);
        formatter.log(Log::Global).noquote() << "Column" << column << "already exists in table" << table;
    }
    return added;
}

// Appends one column of every row to values without clearing the list first. The result is read to
// its end before returning, so the caller may reuse the same query for writes while it walks the
// list. On a failed select the list stays as it was.
bool selectColumn(ZtSqlQuery &query, QString const &table, QString const &column, QList<QVariant> *values)
{
    if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, table)))
        return false;
    while (query.next())
        values->append(query.value(column));
    return true;
}

QByteArray compact(QJsonObject const &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

// A coffee-to-go product document: the "coffeeToGo" object and the product's name.
QByteArray coffeeToGoData(int id, bool lid, int lidType, QString const &name)
{
    // The key "settling Time" is written with a space and a capital T, so code that reads the
    // document must use exactly this spelling. A lid is created with lid true and lidType 0, the
    // ordinary products of step 13917 with lid false and lidType -1.
    QJsonObject const coffeeToGo { { QLatin1String(db::id), id }, { QLatin1String(db::isLid), lid },
        { QLatin1String(db::lidType), lidType }, { QStringLiteral("settling Time"), 0 } };
    QJsonObject const product { { QLatin1String(db::name), name }, { QLatin1String(db::stop_feature), false } };
    return compact({ { QLatin1String(db::coffeeToGo), coffeeToGo }, { QLatin1String(db::product), product } });
}

// Inserts a coffee-to-go product and links it to every configuration.
[[nodiscard]] bool insertCoffeeToGoProduct(ZtSqlQuery &query, QByteArray const &data)
{
    // Writes the product row first, because the link rows need its generated id. With no
    // configurations the product is still inserted, no link is written and the result is true. A
    // link that fails ends the loop with false, after the product and any earlier links have been
    // written.
    AbstractDatabase::Values values;
    values.insert(db::data, data);
    values.insert(db::type, static_cast<int>(Product::CoffeeToGoType));
    values.insert(db::source, QStringLiteral(""));
    values.insert(db::source_custom, QStringLiteral(""));
    values.insert(db::source_nutritional, QStringLiteral(""));
    if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Product, values)))
        return false;
    // Must be read before selectColumn runs, since that executes another statement on the same
    // query and the id of this insert would no longer be the one reported.
    QVariant const product = query.lastInsertId();
    QList<QVariant> configurations;
    if (!selectColumn(query, db::Configuration, QLatin1String(db::id_configuration), &configurations))
        return false;
    for (QVariant const &configuration : qAsConst(configurations)) {
        AbstractDatabase::Values link;
        link.insert(db::id_configuration, configuration);
        link.insert(db::id_product, product);
        // -1 stands for no playlist: resetLinksToMissingPlaylists leaves it alone and
        // convertPlaylistTypes skips it.
        link.insert(db::id_playlist, -1);
        link.insert(db::id_recipes_list, -1);
        if (!execPrepared(
                query, AbstractDatabase::prepareINSERTQuery(query, db::Configuration_link_Beverage_link_Recipe, link)))
            return false;
    }
    return true;
}

// The product object kept by the repairs: name, attribute and stop feature only.
QJsonObject keptProduct(QJsonObject const &product)
{
    // Other keys of the product object are dropped. The Qt conversions fill in what is absent or
    // has the wrong type, so an empty input object still gives all three keys: an empty name,
    // attribute 0 and stop feature false.
    return { { QLatin1String(db::name), product.value(QLatin1String(db::name)).toString() },
        { QLatin1String(db::product_attribute), product.value(QLatin1String(db::product_attribute)).toInt() },
        { QLatin1String(db::stop_feature), product.value(QLatin1String(db::stop_feature)).toBool() } };
}

// Gives lids that have the id 0 the id 65535, the same one that step 13913 uses for DefaultLid.
// The callback edits a copy of the coffeeToGo object, so its other fields survive, while top-level
// keys other than coffeeToGo and product are left out of the new document.
bool repairLids(ZtSqlQuery &query)
{
    ProductRewriteTexts const texts { Step139Signature, false,
        { QStringLiteral("Failed to load data of Lid product with error ") },
        { QStringLiteral("No JSON object found in data of Lid product, data=") },
        { QStringLiteral("No JSON 'product' object found in data of Lid product, data=") },
        QStringLiteral("Failed to update Lid CoffeeToGo sets") };
    return rewriteProducts(query, Product::CoffeeToGoType, texts, [](QJsonObject const &object, QJsonObject *repaired) {
        QJsonObject coffeeToGo = object.value(QLatin1String(db::coffeeToGo)).toObject();
        // toInt gives 0 for a missing id as well, so a lid without any id is also repaired. The
        // lid inserted by step 13913 already has 65535 and does not match, and neither does a
        // repaired one, so running this again changes nothing.
        if (!coffeeToGo.value(QLatin1String(db::isLid)).toBool()
            || coffeeToGo.value(QLatin1String(db::id)).toInt() != 0)
            return false;
        coffeeToGo.insert(QLatin1String(db::id), 65535);
        *repaired = { { QLatin1String(db::coffeeToGo), coffeeToGo },
            { QLatin1String(db::product), keptProduct(object.value(QLatin1String(db::product)).toObject()) } };
        return true;
    });
}

// Corrects the product type of the second and third promotion slot where the slot holds a product
// but its type is 0. The first slot is not examined.
bool repairPromotionSlots(ZtSqlQuery &query)
{
    ProductRewriteTexts const texts { Step139Signature, false,
        { QStringLiteral("Failed to load data of promotion"), QStringLiteral(" with error ") },
        { QStringLiteral("No JSON object found in data of promotion"), QStringLiteral(", data=") },
        { QStringLiteral("No JSON 'product' object found in data of promotion"), QStringLiteral(", data=") },
        QStringLiteral("Failed to update Promotion sets") };
    return rewriteProducts(query, Product::PromotionType, texts, [](QJsonObject const &object, QJsonObject *repaired) {
        QJsonObject promotion = object.value(QLatin1String(db::promotion)).toObject();
        bool changed = false;
        for (char const *slot : { "second", "third" }) {
            // The keys are composed from the slot name, giving "second_product_id" and
            // "second_product_type", then the same pair for "third".
            QString const idKey = QLatin1String(slot) + QStringLiteral("_product_id");
            QString const typeKey = QLatin1String(slot) + QStringLiteral("_product_type");
            int const type = promotion.value(typeKey).toInt();
            int const id = promotion.value(idKey).toInt();
            // An id of -1 marks an empty slot, whose type 0 is left alone. With type 0 and id 17
            // the type becomes 2; with type 0 and id -1, or type 1 and id 17, it stays. A missing
            // id reads as 0, which is not -1, so such a slot is repaired too.
            bool const repair = type == 0 && id != -1;
            // The type is written back even when it is unchanged, which adds the key as 0 where it
            // was absent. That reaches the new document only if one of the two slots needed a
            // repair.
            promotion.insert(typeKey, repair ? 2 : type);
            changed = changed || repair;
        }
        // Reports no change only after both slots have been looked at, so a document with one bad
        // slot is rewritten once with both slots in place.
        if (!changed)
            return false;
        *repaired = { { QLatin1String(db::promotion), promotion },
            { QLatin1String(db::product), keptProduct(object.value(QLatin1String(db::product)).toObject()) } };
        return true;
    });
}

// Sets the playlist of links to -1 where the playlist they name is not in the Playlist table. With
// playlists 1 and 2 and links -1, 2, 7 and 7, only 7 is missing, and a single update resets both
// of its links.
bool resetLinksToMissingPlaylists(ZtSqlQuery &query)
{
    QList<QVariant> playlists;
    QList<QVariant> links;
    // Both lists are loaded in full before any update, since the updates run on the same query. If
    // either select fails nothing has been changed yet.
    if (!selectColumn(query, db::Playlist, QLatin1String(db::id_playlist), &playlists)
        || !selectColumn(query, db::Configuration_link_Beverage_link_Recipe, QLatin1String(db::id_playlist), &links))
        return false;
    QSet<int> existing;
    for (QVariant const &id : qAsConst(playlists))
        existing.insert(id.toInt());
    QList<int> missing;
    for (QVariant const &link : qAsConst(links)) {
        int const id = link.toInt();
        // The check against missing keeps the list free of duplicates: one update by playlist id
        // already covers every link that shares it.
        if (id != -1 && !existing.contains(id) && !missing.contains(id))
            missing.append(id);
    }
    for (int id : qAsConst(missing)) {
        AbstractDatabase::Values values;
        values.insert(db::id_playlist, -1);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_playlist, id);
        if (!setRows(query, db::Configuration_link_Beverage_link_Recipe, values, conditions))
            return false;
    }
    return true;
}

bool upgradeTo139Part1(ZtSqlQuery &query)
{
    // Fills a newly added column with false in every row. The columns it serves are declared
    // without a default, so existing rows would otherwise hold NULL.
    auto falseEverywhere = [&query](char const *table, char const *column) {
        return setEveryRow(query, QLatin1String(table), QLatin1String(column), false);
    };
    return applyOnce(query, 13901, [&query] {
        if (!execPrepared(query, AbstractDatabase::prepareSELECTALLQuery(query, db::Pump)))
            return false;
        // The pump ids are collected first because setRows executes on the same query and would
        // end the loop over the select result.
        QList<QVariant> pumps;
        while (query.next()) {
            int const logical = query.value(db::logical_id).toInt();
            // The range is inclusive at both ends and relies on the numeric order of the
            // InputsOutputs enumerators. Inserting or moving a value between these two changes
            // which pumps are assigned to boiler 3.
            if (logical >= InputsOutputs::ColdWaterStill1 && logical <= InputsOutputs::ColdWaterCO2)
                pumps.append(query.value(db::id_pump));
        }
        for (QVariant const &pump : qAsConst(pumps)) {
            AbstractDatabase::Values values;
            values.insert(db::boiler, 3);
            AbstractDatabase::Conditions conditions;
            conditions.insert(db::id_pump, pump);
            if (!setRows(query, db::Pump, values, conditions))
                return false;
        }
        return true;
    }) && applyOnce(query, 13902, [&] {
        return addColumn(query, db::Physical_Machine, db::has_tossani_brewer, QStringLiteral("BOOLEAN"), 13902)
            && falseEverywhere(db::Physical_Machine, db::has_tossani_brewer);
    }) && applyOnce(query, 13903, [&query] {
        // The column and its foreign key form a single list entry, joined by the comma inside the
        // first literal. arg applies only to the second literal, where %1 occurs twice and
        // receives the same column name, so the key refers to the column of that name in
        // Preparation_Step.
        QStringList const entries { QLatin1String(db::id_preparation) + QStringLiteral(" INTEGER NOT NULL ,")
            + QStringLiteral("FOREIGN KEY(%1) REFERENCES %2(%1) ON DELETE CASCADE")
                  .arg(QLatin1String(db::id_preparation), QLatin1String(db::Preparation_Step)) };
        return AbstractDatabase::createTable(query, db::Tossani_Preparation_Step, entries, true, 13903);
    }) && applyOnce(query, 13904, [&] {
        return addColumn(query, db::Espresso_Settings, db::grinder_sensor_advanced, QStringLiteral("BOOLEAN"), 13904)
            && falseEverywhere(db::Espresso_Settings, db::grinder_sensor_advanced);
    }) && applyOnce(query, 13905, [&query] {
        return addColumn(query, db::Time_Cleaning, db::enabled_mixers, QStringLiteral("INTEGER"), 13905)
            && setEveryRow(query, db::Time_Cleaning, db::enabled_mixers, -1);
    }) && applyOnce(query, 13906, [&query] {
        // One update sets both columns, so it has to come after both addColumn calls; the
        // left-to-right evaluation of && ensures that. Without conditions it reaches every row of
        // Machine_Settings.
        AbstractDatabase::Values values;
        values.insert(db::maintenance_tossani_enable, false);
        values.insert(db::next_maintenance_tossani_count, 5000);
        return addColumn(query, db::Machine_Settings, db::maintenance_tossani_enable, QStringLiteral("BOOLEAN"), 13906)
            && addColumn(
                query, db::Machine_Settings, db::next_maintenance_tossani_count, QStringLiteral("INTEGER"), 13906)
            && setRows(query, db::Machine_Settings, values);
    }) && applyOnce(query, 13907, [&] {
        return addColumn(query, db::Machine_Settings, db::boost_tossani, QStringLiteral("BOOLEAN"), 13907)
            && falseEverywhere(db::Machine_Settings, db::boost_tossani);
    }) && applyOnce(query, 13908, [&query] {
        // When addColumn reports false, the step logs a warning and still succeeds, and it skips
        // the blanking below, so whatever an existing data column holds is kept. Only a newly
        // added column is filled with empty strings.
        if (!addColumnOrWarn(db::Playlist, QLatin1String(db::data),
                addColumn(query, db::Playlist, db::data, QStringLiteral("VARCHAR(1024)"), 13908)))
            return true;
        return setEveryRow(query, db::Playlist, db::data, QStringLiteral(""));
    });
}

bool upgradeTo139Part2(ZtSqlQuery &query)
{
    return applyOnce(query, 13909, [&query] {
        return addColumn(query, db::Canister, db::second_image_source, QStringLiteral("INTEGER"), 13909);
    }) && applyOnce(query, 13910, [&query] {
        // Rows of this link table depend on both a configuration and a product: ON DELETE CASCADE
        // removes them when either parent is deleted, provided the database enforces foreign keys.
        QStringList const entries { QStringLiteral("%1 integer (10) REFERENCES %2 ( %1) ON DELETE CASCADE NOT NULL")
                                        .arg(QLatin1String(db::id_configuration), QLatin1String(db::Configuration)),
            QStringLiteral("%1 integer (10) REFERENCES %2 ( %1) ON DELETE CASCADE NOT NULL")
                .arg(QLatin1String(db::id_product), QLatin1String(db::Product)),
            QLatin1String(db::id_upselling_list) + QStringLiteral(" integer (10) "),
            QLatin1String(db::pos_upselling_list) };
        return AbstractDatabase::createTable(
            query, db::Configuration_link_Beverage_link_Upselling, entries, true, 13910);
    }) && applyOnce(query, 13911, [&query] {
        return addColumn(query, db::General_Settings, db::show_recipe_nutritional_info, QStringLiteral("BOOL"), 13911)
            && setEveryRow(query, db::General_Settings, db::show_recipe_nutritional_info, true);
    }) && applyOnce(query, 13912, [&query] {
        return addColumn(query, db::Customization, db::syrupDose, QStringLiteral("int"), 13912);
    }) && applyOnce(query, 13913, [&query] {
        // Adds the default lid with id 65535 and links it to the configurations. It runs before
        // the lid repair of step 13915, which passes over it because its id is not 0.
        return insertCoffeeToGoProduct(query, coffeeToGoData(65535, true, 0, QStringLiteral("DefaultLid")));
    }) && applyOnce(query, 13915, [&query] {
        return repairLids(query);
    }) && applyOnce(query, 13916, [&query] {
        return repairPromotionSlots(query);
    }) && applyOnce(query, 13917, [&query] {
        // Creates twelve products in three groups of four. The number in the name is base + k and
        // the id is ten less: base 20 with k 1 gives "CoffeeToGo product 21" with id 11. The ids
        // are therefore 0 to 3, 10 to 13 and 20 to 23.
        for (int base : { 10, 20, 30 }) {
            for (int k = 0; k <= 3; ++k) {
                QString const name = QStringLiteral("CoffeeToGo product %1").arg(base + k);
                // Id 0 is valid for these products. They are stored with lid false, so the
                // condition in repairLids, which needs a lid, does not apply to them.
                if (!insertCoffeeToGoProduct(query, coffeeToGoData(base - 10 + k, false, -1, name)))
                    return false;
            }
        }
        return true;
    });
}

bool upgradeTo139Part3(ZtSqlQuery &query)
{
    return applyOnce(query, 13918, [&query] {
        // Both columns must exist before the update that sets them to true, which is why setRows
        // stands last in the && chain below.
        AbstractDatabase::Values values;
        values.insert(db::close_session_on_vend_denied_cashless1, true);
        values.insert(db::close_session_on_vend_denied_cashless2, true);
        return addColumn(query, db::Payment_Settings, db::close_session_on_vend_denied_cashless1,
                   QStringLiteral("BOOLEAN"), 13918)
            && addColumn(query, db::Payment_Settings, db::close_session_on_vend_denied_cashless2,
                QStringLiteral("BOOLEAN"), 13918)
            && setRows(query, db::Payment_Settings, values);
    }) && applyOnce(query, 13919, [&query] {
        AbstractDatabase::Values values;
        values.insert(db::default_customization_file, QStringLiteral("veltmirclient1.json.factory"));
        // Only rows that use this GUI package receive the file name. In other rows the new column
        // stays NULL, as it is declared without a default.
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::gui_package, QStringLiteral("libVeltMirClient1GuiPackage.so"));
        return addColumn(
                   query, db::General_Settings, db::default_customization_file, QStringLiteral("varchar(50)"), 13919)
            && setRows(query, db::General_Settings, values, conditions);
    }) && applyOnce(query, 13920, [&query] {
        return addColumn(query, db::General_Settings, db::show_tossani_footer_logo, QStringLiteral("BOOL"), 13920)
            && setEveryRow(query, db::General_Settings, db::show_tossani_footer_logo, false);
    }) && applyOnce(query, 13921, [&query] {
        return addColumn(query, db::General_Settings, db::global_allergens_info, QStringLiteral("TEXT"), 13921);
    }) && applyOnce(query, 13922, [&query] {
        // Changes data only and adds no column. It turns the validator off where the Exe protocol
        // is selected and the validator is on; validatorEnabled appears both as a condition and as
        // the new value, so rows that are already off are not touched.
        AbstractDatabase::Values values;
        values.insert(db::validatorEnabled, false);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::ProtocolSelection, PaymentSettings::protocolToString(Payment::GeneralProtocolExe));
        conditions.insert(db::validatorEnabled, true);
        return setRows(query, db::Payment_Settings, values, conditions);
    }) && applyOnce(query, 13923, [&query] { return resetLinksToMissingPlaylists(query); });
}

// The roles of the single playlist type of 1.40 as role flags.
bool convertPlaylistTypes(ZtSqlQuery &query)
{
    // Needs the type column that step 14001 adds. It reads the playlists into memory, rewrites
    // type from the old numbers to VideoPlaylist values, sets flag bits for screensavers and for
    // playlists linked to beverages, and finally drops type. The masks map carries the flags from
    // one pass to the next.
    if (!addColumn(query, db::Playlist, db::type_flag, QStringLiteral("INTEGER DEFAULT(0)"), 14002))
        return false;
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(
                query, db::Playlist, QStringList { db::type, db::type_flag, db::id_playlist })))
        return false;
    QList<int> ids;
    QMap<int, int> types;
    QMap<int, int> masks;
    while (query.next()) {
        // The indexes follow the column order of the select above: type is 0, type_flag is 1 and
        // id_playlist is 2. Reordering that list would silently mix up the values.
        int const id = query.value(2).toInt();
        ids.append(id);
        types.insert(id, query.value(0).toInt());
        masks.insert(id, query.value(1).toInt());
    }
    // Maps an old type number to its VideoPlaylist value, so 3 becomes BreakingNewsP1. An unknown
    // number is logged as an error and becomes 0, and the upgrade continues.
    auto convert = [](int type) {
        switch (type) {
        case 0:
            return 0;
        case 1:
            return static_cast<int>(VideoPlaylist::Screensaver);
        case 2:
            return static_cast<int>(VideoPlaylist::Dispensing);
        case 3:
            return static_cast<int>(VideoPlaylist::BreakingNewsP1);
        case 4:
            return static_cast<int>(VideoPlaylist::BreakingNewsP2);
        case 5:
            return static_cast<int>(VideoPlaylist::BreakingNewsP3);
        default:
            logItems(LogLevel::Error, Log::Configuration, TypeLambdaSignature,
                { QStringLiteral("Invalid type to convert !") });
            return 0;
        }
    };
    auto writePlaylist = [&query](int id, AbstractDatabase::Values const &values) {
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::id_playlist, id);
        return setRows(query, db::Playlist, values, conditions);
    };
    // All types are converted before the next select, which searches by the new Screensaver value.
    // Run on unconverted rows, it would compare that value with old numbers.
    for (int id : qAsConst(ids)) {
        AbstractDatabase::Values values;
        values.insert(db::type, convert(types.value(id)));
        if (!writePlaylist(id, values))
            return false;
    }

    AbstractDatabase::Conditions screenSavers;
    screenSavers.insert(db::type, static_cast<int>(VideoPlaylist::Screensaver));
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(
                query, db::Playlist, QStringList { db::type_flag, db::id_playlist }, screenSavers)))
        return false;
    QList<int> screenSaverIds;
    // Index 1 is the playlist id. The flags at index 0 are not read, because masks already holds
    // them.
    while (query.next())
        screenSaverIds.append(query.value(1).toInt());
    for (int id : qAsConst(screenSaverIds)) {
        // The bit is added with OR, so flags already present in the mask are kept.
        masks[id] |= VideoPlaylist::Screensaver;
        AbstractDatabase::Values values;
        values.insert(db::type_flag, masks.value(id));
        if (!writePlaylist(id, values))
            return false;
    }

    // Playlists linked to a beverage get the Dispensing flag, whatever their type was. The links
    // are read into a list first because writePlaylist reuses the query.
    QList<QVariant> links;
    if (!execPrepared(query,
            AbstractDatabase::prepareSELECTQuery(
                query, db::Configuration_link_Beverage_link_Recipe, QLatin1String(db::id_playlist))))
        return false;
    while (query.next())
        links.append(query.value(0));
    for (QVariant const &link : qAsConst(links)) {
        int const id = link.toInt();
        // Skips -1, the mark for no playlist, and also 0, which is what toInt gives for a NULL
        // link.
        if (id <= 0)
            continue;
        // Starts from the mask left by the screensaver pass, so a playlist used in both roles ends
        // with both bits set. A playlist linked several times is written again with the same mask,
        // which does no harm. For an id that is not in the map, operator[] starts at 0 and the
        // update then finds no row.
        masks[id] |= VideoPlaylist::Dispensing;
        AbstractDatabase::Values values;
        values.insert(db::type, static_cast<int>(VideoPlaylist::Dispensing));
        values.insert(db::type_flag, masks.value(id));
        if (!writePlaylist(id, values))
            return false;
    }
    // The drop comes last because the passes above still read and write type.
    return AbstractDatabase::dropColumn(query, db::Playlist, db::type, false, 14002);
}

// The special product document keeps the product's name, stop feature and attribute, and its special-product
// object with the cup drop from the turret.
bool rewriteSpecialProducts(ZtSqlQuery &query)
{
    ProductRewriteTexts const texts { Step141Signature, false,
        { QStringLiteral("Failed to load data of Special Product with error ") },
        { QStringLiteral("No JSON object found in data of Special Product, data=") },
        { QStringLiteral("No JSON 'product' object found in data of Special Product, data=") },
        QStringLiteral("Failed to update Special products set") };
    // Unlike the two repairs of 139, this callback returns true for every document it is given, so
    // there is no test for documents that need no change. Top-level keys other than product and
    // specialProduct are not carried over.
    return rewriteProducts(query, Product::SpecialType, texts, [](QJsonObject const &object, QJsonObject *rewritten) {
        // A missing specialProduct object reads as an empty one, so the new document then holds
        // just the cup drop entry set below. An existing cup drop value is overwritten with 1.
        QJsonObject special = object.value(QLatin1String(db::specialProduct)).toObject();
        special.insert(QLatin1String(db::specialproduct_cup_drop_from_turret), 1);
        *rewritten = { { QLatin1String(db::product), keptProduct(object.value(QLatin1String(db::product)).toObject()) },
            { QLatin1String(db::specialProduct), special } };
        return true;
    });
}

bool addWebViews(ZtSqlQuery &query)
{
    // Name and SQL type of each column for General_Settings. They are added one by one and the
    // first failure ends the step, before the common update below that names all five.
    QList<QPair<char const *, QString>> const columns { { db::is_webviews_enabled, QStringLiteral("BOOLEAN") },
        { db::is_webviews_show_on_all_erogation, QStringLiteral("BOOLEAN") },
        { db::is_webviews_screensaver_enabled, QStringLiteral("BOOLEAN") },
        { db::is_webview_url_screensaver, QStringLiteral("TEXT") },
        { db::is_rssfeeds_show_on_all_erogation, QStringLiteral("BOOLEAN") } };
    for (auto const &column : columns) {
        if (!addColumn(query, db::General_Settings, QLatin1String(column.first), column.second, 14105))
            return false;
    }
    AbstractDatabase::Values values;
    values.insert(db::is_webviews_enabled, false);
    values.insert(db::is_webviews_show_on_all_erogation, false);
    values.insert(db::is_webviews_screensaver_enabled, false);
    values.insert(db::is_webview_url_screensaver, QStringLiteral(""));
    values.insert(db::is_rssfeeds_show_on_all_erogation, false);
    if (!setRows(query, db::General_Settings, values))
        return false;
    QStringList const entries { entry(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
        entry(db::id_configuration,
            QStringLiteral("INTEGER REFERENCES Configuration ( id_configuration) ON DELETE CASCADE NOT NULL")),
        entry(db::protocol, QStringLiteral("INTEGER NOT NULL")), entry(db::path, QStringLiteral("TEXT")) };
    if (!AbstractDatabase::createTable(query, db::Webviews_Urls, entries, true, 14105))
        return false;
    // A failed select leaves the list empty and the update goes on.
    QList<QVariant> configurations;
    selectColumn(query, db::Configuration, QLatin1String(db::id_configuration), &configurations);
    for (QVariant const &configuration : qAsConst(configurations)) {
        // Each configuration gets three rows with HTTPS and an empty path, so two configurations
        // give six rows.
        for (int i = 0; i < 3; ++i) {
            AbstractDatabase::Values url;
            url.insert(db::id_configuration, configuration);
            url.insert(db::protocol, static_cast<int>(webview::HostRelativeUrl::HTTPS));
            url.insert(db::path, QStringLiteral(""));
            if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Webviews_Urls, url)))
                return false;
        }
    }
    // Each tab name is stored as a typed string and then passed to insertTranslation with the same
    // type and text, so both uses must keep the same spelling. Both languages show "Tab" for all
    // three names.
    for (char const *tab : { "Web Tab 1", "Web Tab 2", "Web Tab 3" }) {
        AbstractDatabase::Values text;
        text.insert(db::typed_strings, QLatin1String(tab));
        text.insert(db::string_type, static_cast<int>(TypedString::WebViewsNames));
        if (!execPrepared(query, AbstractDatabase::prepareINSERTQuery(query, db::Typed_Strings, text))
            || !ConfigurationUpgrader::insertTranslation(query, TypedString::WebViewsNames, QLatin1String(tab),
                { { QLocale::Italian, QStringLiteral("Tab") }, { QLocale::English, QStringLiteral("Tab") } }))
            return false;
    }
    // Here only the translation is inserted, in English alone, with no row added to Typed_Strings
    // by this function. Its result decides whether the whole step succeeded.
    return ConfigurationUpgrader::insertTranslation(query, TypedString::Questionnaire,
        QStringLiteral("Questionnaire Title"), { { QLocale::English, QStringLiteral("Questionnaire") } });
}

} // namespace

bool ConfigurationUpgrader::upgradeDatabaseTo139(ZtSqlQuery &query)
{
    // The parts must keep this order, which is that of their step numbers. Part 2 links new
    // products to the configurations, and part 3 ends by resetting links to playlists that do not
    // exist.
    return upgradeTo139Part1(query) && upgradeTo139Part2(query) && upgradeTo139Part3(query);
}

bool ConfigurationUpgrader::upgradeDatabaseTo140(ZtSqlQuery &query)
{
    // The step number comes first here, while addColumn takes it last; it must equal the number
    // given to the surrounding applyOnce. Most definitions carry a DEFAULT, which also fills
    // existing rows, so those steps need no update afterwards. Columns declared without one start
    // as NULL.
    auto add = [&query](int id, char const *table, char const *column, char const *definition) {
        return addColumn(query, QLatin1String(table), QLatin1String(column), QLatin1String(definition), id);
    };
    return applyOnce(query, 14001, [&] {
        // The update sets type, so it can run only after that column has been added. The column is
        // short-lived: step 14002 reads it, turns it into flags and drops it.
        AbstractDatabase::Values values;
        values.insert(db::type, 2);
        AbstractDatabase::Conditions conditions;
        conditions.insert(db::name, QStringLiteral("Screen Saver"));
        return add(14001, db::Playlist, db::active, "BOOLEAN DEFAULT(0)")
            && add(14001, db::Playlist, db::type, "INTEGER DEFAULT(0)")
            && setRows(query, db::Playlist, values, conditions);
    }) && applyOnce(query, 14002, [&query] {
        return convertPlaylistTypes(query);
    }) && applyOnce(query, 14003, [&] {
        return add(14003, db::General_Settings, db::homepage_playlist_id, "INTEGER DEFAULT(-1)");
    }) && applyOnce(query, 14004, [&] {
        return add(14004, db::Playlist, db::management_option, "INTEGER DEFAULT(0)");
    }) && applyOnce(query, 14005, [&] {
        return add(14005, db::General_Settings, db::disabilityUIAllowed, "BOOL DEFAULT(0)")
            && add(14005, db::General_Settings, db::disabilityUIIsDefault, "BOOL DEFAULT(0)");
    }) && applyOnce(query, 14006, [&] {
        return add(14006, db::Product, db::second_source_image, "BLOB");
    }) && applyOnce(query, 14007, [&] {
        return add(14007, db::General_Settings, db::disabled_mode_playlist_id, "INTEGER DEFAULT(-1)");
    }) && applyOnce(query, 14008, [&] {
        return add(14008, db::General_Settings, db::webui_customization_file, "VARCHAR(50)");
    }) && applyOnce(query, 14009, [&] {
        return add(14009, db::Tea_Brewer_Settings, db::tea_brewer_rest_position, "INTEGER DEFAULT(0)");
    }) && applyOnce(query, 14010, [&] {
        return add(14010, db::Espresso_Preparation_Step, db::isDoubleShot, "BOOL DEFAULT(0)");
    });
}

bool ConfigurationUpgrader::upgradeDatabaseTo141(ZtSqlQuery &query)
{
    return applyOnce(query, 14100, [&query] {
        return AbstractDatabase::addColumnDropDuplicate(
            query, db::General_Settings, db::qrcode_mode, QStringLiteral("INTEGER DEFAULT 0"), true, 14100);
    }) && applyOnce(query, 14101, [&query] {
        // The result is ignored on purpose of the return below: the step succeeds whether or not
        // the column was added, and a refusal leaves only a warning in the log. Step 13908 adds a
        // column of the same name as VARCHAR(1024); this one declares it as TEXT.
        addColumnOrWarn(db::Playlist, QLatin1String(db::data),
            AbstractDatabase::addColumnDropDuplicate(
                query, db::Playlist, db::data, QStringLiteral("TEXT"), true, 14101));
        return true;
    }) && applyOnce(query, 14102, [&query] {
        // Apart from id and uuid, every column is NOT NULL and has no default, so an insert has to
        // supply a value for each of them. Only uuid may be left out and stay NULL.
        QStringList const entries { entry(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
            entry(db::uuid, QStringLiteral("VARCHAR(36)")), entry(db::status, QStringLiteral("INTEGER NOT NULL")),
            entry(db::source, QStringLiteral("INTEGER NOT NULL")), entry(db::start, QStringLiteral("INTEGER NOT NULL")),
            entry(db::end, QStringLiteral("INTEGER NOT NULL")),
            entry(db::file_uuid, QStringLiteral("VARCHAR(36) NOT NULL")),
            entry(db::file_url, QStringLiteral("TEXT NOT NULL")),
            entry(db::file_destination, QStringLiteral("TEXT NOT NULL")),
            entry(db::file_size, QStringLiteral("INTEGER NOT NULL")),
            entry(db::file_type, QStringLiteral("INTEGER NOT NULL")),
            entry(db::chunk_size, QStringLiteral("INTEGER NOT NULL")),
            entry(db::chunks_states, QStringLiteral("TEXT NOT NULL")),
            entry(db::consumed_credits, QStringLiteral("INTEGER NOT NULL")),
            entry(db::credit_size, QStringLiteral("INTEGER NOT NULL")) };
        return AbstractDatabase::createTable(query, db::Connectivity_File_Download, entries, true, 14102);
    }) && applyOnce(query, 14103, [&query] {
        // Here every column except the generated id is NOT NULL without a default, so a row can be
        // inserted only when all its values are known; files and data need at least an empty text.
        QStringList const entries { entry(db::id, QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")),
            entry(db::status, QStringLiteral("INTEGER NOT NULL")),
            entry(db::source, QStringLiteral("INTEGER NOT NULL")),
            entry(db::object_uuid, QStringLiteral("VARCHAR(36) NOT NULL")),
            entry(db::object_type, QStringLiteral("INTEGER NOT NULL")),
            entry(db::files, QStringLiteral("TEXT NOT NULL")), entry(db::data, QStringLiteral("TEXT NOT NULL")) };
        return AbstractDatabase::createTable(query, db::Connectivity_Object_Download, entries, true, 14103);
    }) && applyOnce(query, 14104, [&query] {
        return rewriteSpecialProducts(query);
    }) && applyOnce(query, 14105, [&query] { return addWebViews(query); });
}
